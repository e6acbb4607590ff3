#ifndef COW_COW_ABORT_H
#define COW_COW_ABORT_H

#include "typ/plintor_api.h"

// The runtime's abort: ends the process with no message. Templates compiled
// in callers end the process through this one exported function.
[[noreturn]] PLINTOR_API void cow_abort() noexcept;

#endif
