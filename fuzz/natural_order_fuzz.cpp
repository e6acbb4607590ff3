// strnatcmp against a model of natural order (texts read as a sequence of
// digit runs and single bytes, leading-zero counts breaking ties), and the
// order's properties over three fuzzed texts: antisymmetric, transitive, 0
// only for identical texts, plain numbers in numeric order.
//
// Input: two 8-byte numbers and their leading-zero counts, then three
// NUL-terminated texts.
#include <cstdio>
#include <string>
#include <vector>

#include "fuzz_target.h"
#include "vessik/atr_NaturalOrder.h"

namespace {

int Sign(long v) { return (v > 0) - (v < 0); }

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// One piece of a text: a digit run (its significant digits and its leading
// zeros) or a single other byte.
struct Token {
  bool m_Number;
  std::string m_Digits;  // without leading zeros; "" for the value 0
  size_t m_Zeros;
  unsigned char m_Byte;  // the byte, or a run's first character
};

std::vector<Token> Tokens(std::string const& text) {
  std::vector<Token> out;
  for (size_t i = 0; i < text.size();) {
    if (!IsDigit(text[i])) {
      out.push_back({false, "", 0, static_cast<unsigned char>(text[i])});
      ++i;
      continue;
    }
    size_t j = i;
    while (j < text.size() && IsDigit(text[j])) ++j;
    std::string const run = text.substr(i, j - i);
    size_t const zeros = run.find_first_not_of('0') == std::string::npos ? run.size() : run.find_first_not_of('0');
    out.push_back({true, run.substr(zeros), zeros, static_cast<unsigned char>(run[0])});
    i = j;
  }
  return out;
}

// Runs compare by value; a run against a byte, and bytes, as unsigned bytes
// (a run by its first character); a text that runs out first sorts first;
// then the first pair of runs with different zero counts, fewer first.
int ModelCompare(std::string const& a, std::string const& b) {
  std::vector<Token> const ta = Tokens(a), tb = Tokens(b);
  int zero_tie = 0;
  for (size_t i = 0;; ++i) {
    if (i == ta.size() || i == tb.size()) {
      if (ta.size() != tb.size()) return i == ta.size() ? -1 : 1;
      return zero_tie;
    }
    Token const& x = ta[i];
    Token const& y = tb[i];
    if (x.m_Number && y.m_Number) {
      if (x.m_Digits.size() != y.m_Digits.size()) return x.m_Digits.size() < y.m_Digits.size() ? -1 : 1;
      int const c = x.m_Digits.compare(y.m_Digits);
      if (c != 0) return Sign(c);
      if (zero_tie == 0 && x.m_Zeros != y.m_Zeros) zero_tie = x.m_Zeros < y.m_Zeros ? -1 : 1;
      continue;
    }
    if (x.m_Byte != y.m_Byte) return x.m_Byte < y.m_Byte ? -1 : 1;
  }
}

int Natural(std::string const& a, std::string const& b) { return Sign(strnatcmp(a.c_str(), b.c_str())); }

std::string NumberText(unsigned long long v, size_t zeros) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%llu", v);
  return std::string(zeros, '0') + buf;
}

}  // namespace

int plintor_fuzz_natural_order(uint8_t const* data, size_t size) {
  plintor_fuzz_Reader in(data, size);
  unsigned long long const u = in.Number(UINT64_MAX), v = in.Number(UINT64_MAX);
  size_t const zu = in.Byte() % 4, zv = in.Byte() % 4;
  std::string const t[3] = {in.Text(), in.Text(), in.Text()};

  for (std::string const& a : t) {
    PLINTOR_FUZZ_CHECK(Natural(a, a) == 0);
    for (std::string const& b : t) {
      int const ab = Natural(a, b);
      PLINTOR_FUZZ_CHECK(ab == ModelCompare(a, b));
      PLINTOR_FUZZ_CHECK(ab == -Natural(b, a));
      PLINTOR_FUZZ_CHECK((ab == 0) == (a == b));
      for (std::string const& c : t)
        if (ab <= 0 && Natural(b, c) <= 0) PLINTOR_FUZZ_CHECK(Natural(a, c) <= 0 && (Natural(a, c) < 0 || ab == 0));
    }
  }
  PLINTOR_FUZZ_CHECK(Sign(strnatcmp(nullptr, t[0].c_str())) == Natural("", t[0]));
  PLINTOR_FUZZ_CHECK(Sign(strnatcmp(t[0].c_str(), nullptr)) == Natural(t[0], ""));

  // Plain numbers: by value, then fewer leading zeros first; and the same
  // inside a text, between equal surroundings.
  int const by_value = u < v ? -1 : u > v ? 1 : zu < zv ? -1 : zu > zv ? 1 : 0;
  std::string const nu = NumberText(u, zu), nv = NumberText(v, zv);
  PLINTOR_FUZZ_CHECK(Natural(nu, nv) == by_value);
  PLINTOR_FUZZ_CHECK(Natural(t[1] + nu + t[2], t[1] + nv + t[2]) == by_value ||
                     (!t[1].empty() && IsDigit(t[1].back())) || (!t[2].empty() && IsDigit(t[2][0])));
  return 0;
}

PLINTOR_FUZZ_MAIN(plintor_fuzz_natural_order)
