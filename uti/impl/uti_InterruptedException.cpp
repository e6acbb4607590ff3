/*
 * Names the cause of an interruption from the integer kept in its uti_ValueLayer base.
 */
#include "uti/uti_InterruptedException.h"

#include "typ/atr_TranslateFormat.h"
#include "uti/impl/uti_ValueLayerMembers.h"

template class uti_ValueLayer<uti_InterruptedException>;

uti_InterruptedException::uti_InterruptedException(int value) : uti_ValueLayer(value) {}

uti_InterruptedException::uti_InterruptedException(uti_InterruptedException const& o) : uti_ValueLayer(o) {}

uti_InterruptedException::uti_InterruptedException(cls_ReadVisitor const& visitor) : uti_ValueLayer(visitor) {}

uti_InterruptedException::~uti_InterruptedException() {}

atr_String uti_InterruptedException::AsString() const {
  static char const* const s_Causes[] = {"uti_Signal", "uti_Keyboard", "uti_Stop"};
  // The unsigned cast lets one comparison reject negatives too: -1 becomes a huge number and
  // yields a default atr_String, as 3 does, while 1 selects "uti_Keyboard".
  unsigned const value = static_cast<unsigned>(GetValue());
  return value < sizeof(s_Causes) / sizeof(s_Causes[0]) ? atr_TranslateFormat(s_Causes[value]) : atr_String();
}
