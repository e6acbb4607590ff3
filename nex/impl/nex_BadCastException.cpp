/*
 * Instantiates nex_TextLayer for nex_BadCastException; the layer supplies storage and metadata,
 * and the constructors here only forward to it.
 */
#include "nex/nex_BadCastException.h"

#include "nex/impl/nex_TextLayerMembers.h"

template class nex_TextLayer<nex_BadCastException>;

nex_BadCastException::nex_BadCastException(atr_String const& value) : nex_TextLayer(value) {}

nex_BadCastException::nex_BadCastException(nex_BadCastException const& o) : nex_TextLayer(o) {}

nex_BadCastException::nex_BadCastException(cls_ReadVisitor const& visitor) : nex_TextLayer(visitor) {}

nex_BadCastException::~nex_BadCastException() {}
