#include "cls/cls_ClassMetadataList.h"

#include "cls/cls_ClassMetadata.h"

template class cow_ListBlock<cls_ClassMetadataHld>;
template class cow_List<cls_ClassMetadataHld>;
template class cow_ListIter<cls_ClassMetadataHld>;
