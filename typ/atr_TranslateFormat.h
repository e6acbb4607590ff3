#ifndef TYP_ATR_TRANSLATEFORMAT_H
#define TYP_ATR_TRANSLATEFORMAT_H

#include "typ/plintor_api.h"
#include "vessik/atr_String.h"

class cow_String;

// Message texts: each form translates format, fills arguments 1, 2, 3 from
// its texts in order (null reads "") and returns the result. Placeholders
// are those of atr_translate ("%s", "%1$s", "%d", "%%" ...).
PLINTOR_API atr_String atr_TranslateFormat(char const* format);
PLINTOR_API atr_String atr_TranslateFormat(char const* format, char const* a1);
// The whole text, embedded NULs included. Defined beside cow_String
// (cow/impl/cow_StringTranslateFormat.cpp).
PLINTOR_API atr_String atr_TranslateFormat(char const* format, cow_String a1);
PLINTOR_API atr_String atr_TranslateFormat(char const* format, char const* a1, char const* a2);
PLINTOR_API atr_String atr_TranslateFormat(char const* format, char const* a1, char const* a2,
                                           char const* a3);

#endif
