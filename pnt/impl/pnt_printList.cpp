/*
 * Four typed overloads forward to one template, which writes the values and break codes into the
 * caller's printer.
 */
#include "pnt/pnt_printList.h"

namespace {

template <class T>
void PrintValues(pnt_PrettyPrint& p, char const* separator, T const* values, unsigned count) {
  p << pnt_PrettyPrint::OpenIndentedGroup << "[";
  for (unsigned i = 0; i < count; ++i) {
    // The separator precedes each value but the first: 1, 2, 3 with "," gives "[1, 2, 3]", and a
    // count of 0 gives "[]" without reading values.
    if (i > 0) p << separator << pnt_PrettyPrint::SpaceBreak;
    p << values[i];
  }
  p << "]" << pnt_PrettyPrint::CloseIndentedGroup;
}

}  // namespace

void pnt_printList(pnt_PrettyPrint& p, char const* separator, int const* values, unsigned count) {
  PrintValues(p, separator, values, count);
}

void pnt_printList(pnt_PrettyPrint& p, char const* separator, unsigned int const* values, unsigned count) {
  PrintValues(p, separator, values, count);
}

void pnt_printList(pnt_PrettyPrint& p, char const* separator, float const* values, unsigned count) {
  PrintValues(p, separator, values, count);
}

void pnt_printList(pnt_PrettyPrint& p, char const* separator, double const* values, unsigned count) {
  PrintValues(p, separator, values, count);
}
