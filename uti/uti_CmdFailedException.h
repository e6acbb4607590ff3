#ifndef UTI_UTI_CMDFAILEDEXCEPTION_H
#define UTI_UTI_CMDFAILEDEXCEPTION_H

#include <cstdint>

#include "uti/uti_ValueLayer.h"

class uti_CmdFailedException;
extern template class PLINTOR_API uti_ValueLayer<uti_CmdFailedException>;

// A command that failed. The text is "uti_CmdFailed" for the value 0 and
// empty for any other value.
class PLINTOR_API uti_CmdFailedException : public uti_ValueLayer<uti_CmdFailedException> {
 public:
  explicit uti_CmdFailedException(int value);
  uti_CmdFailedException(uti_CmdFailedException const& o);
  // The value is what the memento answers for it (no default).
  explicit uti_CmdFailedException(cls_ReadVisitor const& visitor);
  ~uti_CmdFailedException() override;

  atr_String AsString() const override;

  static uint32_t TypeId() { return 0x2001A; }
  static char const* ClassName() { return "uti_CmdFailedException"; }
};

#endif
