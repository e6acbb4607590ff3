// A match that the machine code cannot finish within its own limits is run
// again by the interpreter: the result is the one without the JIT compiler.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "pcre2_oracle.h"
#include "rgx/rgx_funcs.h"
#include "rgx_test_support.h"

namespace {

// pcre2_match's result for the machine code of the pattern on its default
// 32 KiB stack, or 1 when the library makes no machine code for it.
int JitResult(char const* pattern, std::string const& subject) {
  int error = 0;
  PCRE2_SIZE offset = 0;
  pcre2_code* code =
      pcre2_compile(reinterpret_cast<PCRE2_SPTR>(pattern), PCRE2_ZERO_TERMINATED, 0, &error, &offset, nullptr);
  if (!code) return 1;
  int result = 1;
  if (pcre2_jit_compile(code, PCRE2_JIT_COMPLETE) == 0) {
    pcre2_match_data* data = pcre2_match_data_create_from_pattern(code, nullptr);
    result = pcre2_match(code, reinterpret_cast<PCRE2_SPTR>(subject.c_str()), subject.size(), 0, 0, data, nullptr);
    pcre2_match_data_free(data);
  }
  pcre2_code_free(code);
  return result;
}

TEST(JitFallbackTest, MachineStackOverflowGivesTheInterpretersMatch) {
  // Every repetition of the group leaves a backtracking point on the stack.
  std::string subject;
  for (int i = 0; i < 20000; ++i) subject += "ab";
  subject += "c";
  for (char const* pattern : {"(?:(a)|b)*c", "^(?:(a)|(b))*+c$", "((?:a|b)*?)c"}) {
    SCOPED_TRACE(pattern);
    OracleResult const expected = OracleMatch(pattern, subject.c_str());
    ASSERT_GT(expected.m_Result, 0);
    rgx_ReIterator const it = rgx_match(Text(pattern), subject.c_str());
    EXPECT_EQ(OffsetsOf(it), expected.m_Offsets);
  }
}

TEST(JitFallbackTest, TheFirstPatternOverflowsTheMachineStack) {
  std::string subject;
  for (int i = 0; i < 20000; ++i) subject += "ab";
  subject += "c";
  uint32_t jit = 0;
  if (pcre2_config(PCRE2_CONFIG_JIT, &jit) < 0 || jit != 1) GTEST_SKIP() << "the library has no JIT compiler";
  // The case above exercises the fallback only while this holds.
  EXPECT_EQ(JitResult("(?:(a)|b)*c", subject), PCRE2_ERROR_JIT_STACKLIMIT);
}

}  // namespace
