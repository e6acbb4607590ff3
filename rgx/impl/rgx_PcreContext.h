#ifndef RGX_IMPL_RGX_PCRECONTEXT_H
#define RGX_IMPL_RGX_PCRECONTEXT_H

#define PCRE2_CODE_UNIT_WIDTH 8
#include <pcre2.h>

#include "typ/plintor_api.h"

// The matcher library's contexts, shared by the whole process and made on
// first use: every block the matcher allocates comes from mem_Malloc and goes
// back through mem_Free. The hooks return null when memory runs out (nothing
// may be thrown through the library's C frames); callers turn the library's
// no-memory results into std::bad_alloc once the call has returned.
class PLINTOR_HIDDEN rgx_PcreContext {
 public:
  static pcre2_general_context* General();
  static pcre2_compile_context* Compile();
  static pcre2_match_context* Match();
};

#endif
