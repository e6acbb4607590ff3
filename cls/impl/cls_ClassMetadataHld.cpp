#include "cls/cls_ClassMetadataHld.h"

#include "cls/cls_ClassMetadata.h"

// The base's destructor drops this handle's share; the last one deletes the
// metadata, complete here.
cls_ClassMetadataHld::~cls_ClassMetadataHld() = default;

cls_ClassMetadataHld& cls_ClassMetadataHld::operator=(cls_ClassMetadataHld const& o) noexcept {
  cow_CountedHld<cls_ClassMetadata>::operator=(o);
  return *this;
}
