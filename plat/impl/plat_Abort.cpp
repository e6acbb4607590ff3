/*
 * Ends the process through SIGABRT, running no destructors or atexit handlers.
 */
#include "plat/plat_Abort.h"

#include <cstdlib>

void plat_abortProcess() noexcept { std::abort(); }
