/*
 * Instantiates nex_TextLayer for nex_TextException, whose constructors pass the text, the source
 * object or the visitor on to the layer.
 */
#include "nex/nex_TextException.h"

#include "nex/impl/nex_TextLayerMembers.h"

template class nex_TextLayer<nex_TextException>;

nex_TextException::nex_TextException(atr_String const& value) : nex_TextLayer(value) {}

nex_TextException::nex_TextException(nex_TextException const& o) : nex_TextLayer(o) {}

nex_TextException::nex_TextException(cls_ReadVisitor const& visitor) : nex_TextLayer(visitor) {}

nex_TextException::~nex_TextException() {}
