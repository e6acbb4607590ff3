#ifndef PDC_PDC_PRINT_H
#define PDC_PDC_PRINT_H

#include "cow/cow_String.h"
#include "pnt/pnt_PrettyPrint.h"
#include "typ/plintor_api.h"

class cls_ClassRegistrar;

// The pieces every printing writer is made of. The printer reads an escape
// byte followed by a letter as a control code, so text that comes from data
// (field values, string keys and values, char values) goes through
// pdc_printText or pdc_printChar: each escape byte of it prints as the four
// characters \x1b and every other byte as it is. Names from code (field and
// class names) are printed unchanged.

// The whole text, its length counted (an embedded NUL prints too).
PLINTOR_API void pdc_printText(pnt_PrettyPrint& p, cow_String const& text);
PLINTOR_API void pdc_printChar(pnt_PrettyPrint& p, char c);

// A collection element or entry value as the printer's output operators
// print it (bool as T or F); text through the escaping step.
template <class T>
void pdc_printValue(pnt_PrettyPrint& p, T const& value) {
  p << value;
}
inline void pdc_printValue(pnt_PrettyPrint& p, cow_String const& value) { pdc_printText(p, value); }

// Forced break, the bracket, one level in, forced break.
PLINTOR_API void pdc_openBlock(pnt_PrettyPrint& p, char const* bracket);
// One level out, the bracket, forced break.
PLINTOR_API void pdc_closeBlock(pnt_PrettyPrint& p, char const* bracket);

// "NULL", then " (" class name ")" when the class is registered, then a
// forced break.
PLINTOR_API void pdc_printNull(pnt_PrettyPrint& p, cls_ClassRegistrar const& registrar, unsigned classId);

#endif
