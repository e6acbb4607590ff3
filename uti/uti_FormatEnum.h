#ifndef UTI_UTI_FORMATENUM_H
#define UTI_UTI_FORMATENUM_H

#include <cstdint>

// The kinds of number text of uti_NumFormat.
enum uti_FormatEnum : int32_t {
  uti_Automatic = 0,    // the G conversion, always with a decimal point
  uti_Engineering = 1,  // exponent a multiple of three, points in one column
  uti_Scientific = 2    // the E conversion
};

#endif
