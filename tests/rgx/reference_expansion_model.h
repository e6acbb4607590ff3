#ifndef TESTS_RGX_REFERENCE_EXPANSION_MODEL_H
#define TESTS_RGX_REFERENCE_EXPANSION_MODEL_H

#include <algorithm>
#include <climits>
#include <string>

#include "rgx/rgx_ReIterator.h"
#include "rgx_test_support.h"

// rgx_subn's replacement expanded against a match, scanned by hand byte by
// byte. Up to the replacement's first NUL, "$&", "$'" and "$`" stand for
// the match, the text after it and the text before it, and "$" with the run
// of digits 1-9 after it for the group of that number (saturated at
// INT_MAX); every other byte, and everything from the first NUL on, is kept.
inline std::string ReferenceExpand(std::string const& replacement, rgx_ReIterator const& match) {
  size_t const scanned = std::min(replacement.find('\0'), replacement.size());
  std::string out;
  size_t i = 0;
  for (; i < scanned; ++i) {
    char const next = i + 1 < scanned ? replacement[i + 1] : '\0';
    if (replacement[i] != '$' || !(next == '&' || next == '\'' || next == '`' || (next >= '1' && next <= '9'))) {
      out += replacement[i];
      continue;
    }
    int n = 0;
    if (next == '&' || next == '\'' || next == '`') {
      n = next == '&' ? 0 : next == '\'' ? -1 : -2;
      i += 1;
    } else {
      long long value = 0;
      while (i + 1 < scanned && replacement[i + 1] >= '1' && replacement[i + 1] <= '9') {
        value = value > INT_MAX ? value : value * 10 + (replacement[i + 1] - '0');
        ++i;
      }
      n = value > INT_MAX ? INT_MAX : static_cast<int>(value);
    }
    out += Bytes(match.NthString(n));
  }
  return out + replacement.substr(i);
}

#endif
