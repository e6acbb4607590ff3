#ifndef UTL_UTL_COMMANDLINEENTRYPOINTS_H
#define UTL_UTL_COMMANDLINEENTRYPOINTS_H

#include <cstddef>

#include "typ/plintor_api.h"

// Plain entry points to the command-line store for callers in C and other
// languages. None of them raises for a missing option.
extern "C" {

// Copies the option's value and its NUL into buffer, of bufferLength bytes,
// and returns the value's length. A missing option, or a value that does not
// fit with its NUL, gives 0 and leaves the buffer untouched.
PLINTOR_API int utl_getArgs(char const* name, char* buffer, size_t bufferLength);

// Copies the option's value without a terminator to the start of buffer,
// fills the rest of its length with blanks and returns the value's length.
// A missing option, or a value longer than length, gives 0 and leaves the
// buffer untouched.
PLINTOR_API int utl_CommandLineStringC(char const* name, char* buffer, int length);

// The Fortran calling convention of Linux: every argument by reference, the
// lengths of the character arguments appended by value in argument order.
// Names are blank-padded, not NUL-terminated: blanks on both sides are
// trimmed before the lookup. Each is exported also under the name a Fortran
// compiler gives an external procedure (utl_commandlineinteger_ ...).

// The option's integer value, or 0 when it is missing. A value that is not
// an integer raises utl_CmdLineArgFormatException.
PLINTOR_API void UTL_COMMANDLINEINTEGER(char const* name, int* result, size_t nameLength);
// 0 when the option is present, 1 when it is not.
PLINTOR_API void UTL_COMMANDLINEISMEMBER(char const* name, int* result, size_t nameLength);
// What utl_CommandLineStringC gives for the name and the buffer.
PLINTOR_API void UTL_COMMANDLINESTRING(char const* name, char* buffer, int* result, size_t nameLength,
                                       size_t bufferLength);

PLINTOR_API void utl_commandlineinteger_(char const* name, int* result, size_t nameLength);
PLINTOR_API void utl_commandlineismember_(char const* name, int* result, size_t nameLength);
PLINTOR_API void utl_commandlinestring_(char const* name, char* buffer, int* result, size_t nameLength,
                                        size_t bufferLength);
}

#endif
