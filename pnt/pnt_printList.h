#ifndef PNT_PNT_PRINTLIST_H
#define PNT_PNT_PRINTLIST_H

#include "pnt/pnt_PrettyPrint.h"
#include "typ/plintor_api.h"

// Prints count values as "[v0<sep> v1<sep> v2]" in an indented group, with
// an optional break after each separator and its space. A null separator
// counts as "".
PLINTOR_API void pnt_printList(pnt_PrettyPrint& p, char const* separator, int const* values, unsigned count);
PLINTOR_API void pnt_printList(pnt_PrettyPrint& p, char const* separator, unsigned int const* values, unsigned count);
PLINTOR_API void pnt_printList(pnt_PrettyPrint& p, char const* separator, float const* values, unsigned count);
PLINTOR_API void pnt_printList(pnt_PrettyPrint& p, char const* separator, double const* values, unsigned count);

#endif
