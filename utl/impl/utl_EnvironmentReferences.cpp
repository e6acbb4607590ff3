/*
 * Replaces environment references in a text in two passes, percent form first, both drawing on one
 * Budget. A $NAME inside a percent value is therefore still expanded, but a %NAME% brought in by a
 * dollar value is not.
 */
#include "utl/impl/utl_EnvironmentReferences.h"

#include <cctype>
#include <optional>

#include "plat/plat_Environment.h"

namespace {

constexpr int kMaxSubstitutions = 256;
constexpr size_t kMaxLength = 64 * 1024;
constexpr size_t kMaxNameLength = 255;

// How much more of the text may still be substituted.
struct Budget {
  int m_Left = kMaxSubstitutions;
  // Checked before each substitution, so the last value inserted may carry the text past the
  // limit.
  bool Spent(std::string const& text) const { return m_Left <= 0 || text.size() > kMaxLength; }
};

std::optional<std::string> Lookup(std::string const& name) {
  if (name.size() > kMaxNameLength) return std::nullopt;
  return plat_getEnvironment(name.c_str());
}

void ExpandPercent(std::string& text, Budget& budget) {
  size_t from = 0;
  while (!budget.Spent(text)) {
    size_t const open = text.find('%', from);
    if (open == std::string::npos) return;
    size_t const close = text.find('%', open + 1);
    if (close == std::string::npos) return;
    if (auto value = Lookup(text.substr(open + 1, close - open - 1))) {
      text.replace(open, close - open + 1, *value);
      --budget.m_Left;
      from = 0;
    } else {
      // Both percent signs are used up: in "%A%B%" with A unset, the search goes on after the
      // second sign and B is not looked up.
      from = close + 1;
    }
  }
}

bool IsLetter(char c) { return std::isalpha(static_cast<unsigned char>(c)) != 0; }
bool IsNameChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '_'; }

void ExpandDollar(std::string& text, Budget& budget) {
  size_t from = 0;
  while (!budget.Spent(text)) {
    size_t const dollar = text.find('$', from);
    if (dollar == std::string::npos || dollar + 1 == text.size()) return;
    if (!IsLetter(text[dollar + 1])) {
      from = dollar + 1;
      continue;
    }
    // Takes the longest possible name: "$HOME_DIR/x" looks up HOME_DIR, not HOME.
    size_t end = dollar + 2;
    while (end < text.size() && IsNameChar(text[end])) ++end;
    if (auto value = Lookup(text.substr(dollar + 1, end - dollar - 1))) {
      text.replace(dollar, end - dollar, *value);
      --budget.m_Left;
      from = 0;
    } else {
      from = end;
    }
  }
}

}  // namespace

void utl_expandEnvironmentReferences(std::string& text) {
  Budget budget;
  ExpandPercent(text, budget);
  ExpandDollar(text, budget);
}
