#ifndef PLAT_PLAT_ERRORTEXT_H
#define PLAT_PLAT_ERRORTEXT_H

#include <cstdint>
#include <string>

// Error texts of the runtime library and of the operating system. Both are
// safe to call from several threads at once.

// The runtime library's text for an error number (strerror's text).
std::string plat_getRuntimeErrorText(int errorNumber);

// The operating system's message for a native error code. On Linux the
// native codes are error numbers, so this is the runtime text of the code
// read as a signed number; a code with no message reads "Unknown error N".
std::string plat_getSystemErrorText(uint32_t code);

#endif
