#ifndef UTL_UTL_BASE64_H
#define UTL_UTL_BASE64_H

#include "cow/cow_String.h"
#include "typ/plintor_api.h"

// Base64 with the alphabet of RFC 4648 but '!' in place of '/' (value 63),
// padded with '='. Errors are utl_Base64CodecError.

// The Base64 text of every byte of data (embedded NULs included). With
// lineBreaks, a newline follows every 76 characters and ends the text; an
// empty input gives the empty text either way. Throws "memory allocation
// failure" when the text cannot be allocated (or would be longer than a
// string can hold).
PLINTOR_API cow_String utl_base64Encode(cow_String const& data, bool lineBreaks);

// The bytes of a Base64 text. First removes the newlines at both ends of
// text itself (the caller's string changes). A NUL ends the text. Bytes
// outside the alphabet (blanks, inner newlines, '/') are skipped, or with
// strict end decoding with "strict checking failure". Padding must complete
// a group: "=" at the third or fourth place of a group of four ("==" at the
// third), and the text may not end inside a group; otherwise "padding
// error". Whatever follows the padding is ignored. "malloc failure" when
// the result cannot be allocated.
PLINTOR_API cow_String utl_base64Decode(cow_String& text, bool strict);

#endif
