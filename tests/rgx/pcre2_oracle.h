#ifndef TESTS_RGX_PCRE2_ORACLE_H
#define TESTS_RGX_PCRE2_ORACLE_H

// Direct calls of the matcher library, with its default contexts: the
// reference that rgx_match's results are checked against.

#define PCRE2_CODE_UNIT_WIDTH 8
#include <pcre2.h>

#include <cstring>
#include <string>
#include <vector>

struct OracleResult {
  std::string m_CompileError;  // "" when the pattern compiled
  int m_Result = 0;            // pcre2_match's result
  std::vector<int> m_Offsets;  // 2 * result entries, unset as -1
};

// Compiles the pattern (options 0) and matches the subject up to its first
// NUL from offset 0, with match data sized for every group.
inline OracleResult OracleMatch(char const* pattern, char const* subject) {
  OracleResult r;
  int error = 0;
  PCRE2_SIZE offset = 0;
  pcre2_code* code =
      pcre2_compile(reinterpret_cast<PCRE2_SPTR>(pattern), PCRE2_ZERO_TERMINATED, 0, &error, &offset, nullptr);
  if (!code) {
    PCRE2_UCHAR reason[256];
    pcre2_get_error_message(error, reason, sizeof reason);
    r.m_CompileError = "rgx_match: error in regex at offset " + std::to_string(offset) + ": " +
                       reinterpret_cast<char const*>(reason);
    return r;
  }
  pcre2_match_data* data = pcre2_match_data_create_from_pattern(code, nullptr);
  r.m_Result = pcre2_match(code, reinterpret_cast<PCRE2_SPTR>(subject), std::strlen(subject), 0, 0, data, nullptr);
  PCRE2_SIZE const* ovector = pcre2_get_ovector_pointer(data);
  for (int i = 0; i < 2 * r.m_Result; ++i)
    r.m_Offsets.push_back(ovector[i] == PCRE2_UNSET ? -1 : static_cast<int>(ovector[i]));
  pcre2_match_data_free(data);
  pcre2_code_free(code);
  return r;
}

#endif
