#ifndef PLAT_PLAT_ABORT_H
#define PLAT_PLAT_ABORT_H

// Ends the process at once with the abort signal: no message, no clean-up.
[[noreturn]] void plat_abortProcess() noexcept;

#endif
