/*
 * Instantiates nex_TextLayer for nex_InvalidObjException; the constructors forward to the layer,
 * which keeps the text and handles storage and metadata.
 */
#include "nex/nex_InvalidObjException.h"

#include "nex/impl/nex_TextLayerMembers.h"

template class nex_TextLayer<nex_InvalidObjException>;

nex_InvalidObjException::nex_InvalidObjException(atr_String const& value) : nex_TextLayer(value) {}

nex_InvalidObjException::nex_InvalidObjException(nex_InvalidObjException const& o) : nex_TextLayer(o) {}

nex_InvalidObjException::nex_InvalidObjException(cls_ReadVisitor const& visitor) : nex_TextLayer(visitor) {}

nex_InvalidObjException::~nex_InvalidObjException() {}
