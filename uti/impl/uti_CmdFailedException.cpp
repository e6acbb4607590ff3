/*
 * An exception built on uti_ValueLayer, which handles its construction, copying and reading and
 * leaves the message text to this class.
 */
#include "uti/uti_CmdFailedException.h"

#include "typ/atr_TranslateFormat.h"
#include "uti/impl/uti_ValueLayerMembers.h"

template class uti_ValueLayer<uti_CmdFailedException>;

uti_CmdFailedException::uti_CmdFailedException(int value) : uti_ValueLayer(value) {}

uti_CmdFailedException::uti_CmdFailedException(uti_CmdFailedException const& o) : uti_ValueLayer(o) {}

uti_CmdFailedException::uti_CmdFailedException(cls_ReadVisitor const& visitor) : uti_ValueLayer(visitor) {}

uti_CmdFailedException::~uti_CmdFailedException() {}

// Value 0 alone has a text; other values give a default-constructed string.
atr_String uti_CmdFailedException::AsString() const {
  return GetValue() == 0 ? atr_TranslateFormat("uti_CmdFailed") : atr_String();
}
