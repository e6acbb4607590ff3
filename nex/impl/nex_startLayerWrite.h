#ifndef NEX_IMPL_NEX_STARTLAYERWRITE_H
#define NEX_IMPL_NEX_STARTLAYERWRITE_H

#include <cstdint>

#include "cls/cls_WriteVisitor.h"
#include "nex/nex_Exception.h"

// Opens the layer of class classId under its own uid and writes the part of
// the persistent base class Base through a base-part visitor of Base's id;
// the layer's own fields follow. False when there is nothing to write to.
template <class Base>
inline bool nex_startLayerWriteOver(cls_WriteVisitor const& visitor, uint32_t classId, cls_Uid const& uid,
                                    Base const& object) {
  if (!visitor.StartWrite(classId, uid)) return false;
  cls_WriteVisitor base(visitor, Base::TypeId());
  object.Base::DBWrite(base);
  return true;
}

// The same for a layer directly over nex_Exception.
inline bool nex_startLayerWrite(cls_WriteVisitor const& visitor, uint32_t classId, cls_Uid const& uid,
                                nex_Exception const& exception) {
  return nex_startLayerWriteOver<nex_Exception>(visitor, classId, uid, exception);
}

#endif
