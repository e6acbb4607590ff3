#ifndef UTI_UTI_INTERRUPTEDEXCEPTION_H
#define UTI_UTI_INTERRUPTEDEXCEPTION_H

#include <cstdint>

#include "uti/uti_ValueLayer.h"

class uti_InterruptedException;
extern template class PLINTOR_API uti_ValueLayer<uti_InterruptedException>;

// An interruption: the text names its cause, "uti_Signal" (0),
// "uti_Keyboard" (1) or "uti_Stop" (2); any other value gives the empty
// text.
class PLINTOR_API uti_InterruptedException : public uti_ValueLayer<uti_InterruptedException> {
 public:
  explicit uti_InterruptedException(int value);
  uti_InterruptedException(uti_InterruptedException const& o);
  // The value is what the memento answers for it (no default).
  explicit uti_InterruptedException(cls_ReadVisitor const& visitor);
  ~uti_InterruptedException() override;

  atr_String AsString() const override;

  static uint32_t TypeId() { return 0x2001B; }
  static char const* ClassName() { return "uti_InterruptedException"; }
};

#endif
