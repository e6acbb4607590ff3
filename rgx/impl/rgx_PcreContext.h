#ifndef RGX_IMPL_RGX_PCRECONTEXT_H
#define RGX_IMPL_RGX_PCRECONTEXT_H

#define PCRE2_CODE_UNIT_WIDTH 8
#include <pcre2.h>

#include "typ/plintor_api.h"

// The matcher library's contexts, shared by the whole process and made on
// first use: every block the matcher allocates comes from mem_Malloc and goes
// back through mem_Free (all but the JIT compiler's executable memory, which
// the matcher maps itself; JIT code runs on the 32 KiB it takes from the
// machine stack by default, so matching allocates no JIT stack). The hooks return null when memory runs out (nothing
// may be thrown through the library's C frames); callers turn the library's
// no-memory results into std::bad_alloc once the call has returned.
class PLINTOR_HIDDEN rgx_PcreContext {
 public:
  static pcre2_general_context* General();
  static pcre2_compile_context* Compile();
  static pcre2_match_context* Match();
  // A general context of the same allocator that also raises *largest to
  // the size of every block it hands out; null when memory runs out.
  static pcre2_general_context* NewMeasuring(size_t* largest);
  // Whether patterns are also compiled to machine code: when the matcher
  // library has a JIT compiler, unless PLINTOR_RGX_NO_JIT is set (read once,
  // so that tests can run the interpreter alone).
  static bool UseJit();
};

#endif
