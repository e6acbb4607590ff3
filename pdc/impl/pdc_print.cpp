/*
 * Shared output helpers of the printing writers: text with escape characters made visible,
 * indented blocks and NULL entries. Each pdc_openBlock needs one pdc_closeBlock, or later lines
 * stay indented.
 */
#include "pdc/pdc_print.h"

#include <cstring>

#include "cls/cls_ClassRegistrar.h"

namespace {

constexpr char kEsc = '\x1b';
constexpr char kVisibleEsc[] = "\\x1b";

}  // namespace

void pdc_printText(pnt_PrettyPrint& p, cow_String const& text) {
  char const* s = text.c_str();
  size_t const n = size_t(text.Length());
  // The common text, free of escape and NUL bytes, goes in one piece.
  if (!std::memchr(s, kEsc, n) && std::strlen(s) == n) {
    p.Print(s);
    return;
  }
  // Goes by Length, so bytes after an embedded NUL print too. The three bytes a, ESC, b come out
  // as a\x1bb.
  for (size_t i = 0; i < n; ++i) pdc_printChar(p, s[i]);
}

void pdc_printChar(pnt_PrettyPrint& p, char c) {
  if (c == kEsc) {
    p.Print(kVisibleEsc);
  } else {
    p.Print(c);
  }
}

void pdc_openBlock(pnt_PrettyPrint& p, char const* bracket) {
  p << pnt_PrettyPrint::NewLine << bracket << pnt_PrettyPrint::Indent << pnt_PrettyPrint::NewLine;
}

void pdc_closeBlock(pnt_PrettyPrint& p, char const* bracket) {
  p << pnt_PrettyPrint::Unindent << bracket << pnt_PrettyPrint::NewLine;
}

void pdc_printNull(pnt_PrettyPrint& p, cls_ClassRegistrar const& registrar, unsigned classId) {
  p << "NULL";
  // The class name is added only when registered; otherwise the line is a bare NULL.
  if (registrar.ClassIsPresent(classId)) p << " (" << registrar.ConstGet(classId).GetClassName().c_str() << ")";
  p << pnt_PrettyPrint::NewLine;
}
