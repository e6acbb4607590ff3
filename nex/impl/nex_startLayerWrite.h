#ifndef NEX_IMPL_NEX_STARTLAYERWRITE_H
#define NEX_IMPL_NEX_STARTLAYERWRITE_H

#include <cstdint>

#include "cls/cls_WriteVisitor.h"
#include "nex/nex_Exception.h"

// Opens the layer of class classId under its own uid and writes the
// nex_Exception part as its base; the layer's own fields follow. False when
// there is nothing to write to.
inline bool nex_startLayerWrite(cls_WriteVisitor const& visitor, uint32_t classId, cls_Uid const& uid,
                                nex_Exception const& exception) {
  if (!visitor.StartWrite(classId, uid)) return false;
  cls_WriteVisitor base(visitor, nex_Exception::TypeId());
  exception.nex_Exception::DBWrite(base);
  return true;
}

#endif
