#ifndef PLAT_PLAT_HELPERPROGRAM_H
#define PLAT_PLAT_HELPERPROGRAM_H

#include <cstddef>
#include <cstdint>
#include <string>

// Helper programs of the desktop, started from an argument vector (never
// through a shell). argv is null-terminated; argv[0] is the program, in the
// system's form, a bare name searched on PATH as plat_startChild does.

// Runs the program in a session of its own with its input and error on
// /dev/null and reads what it writes to its output. True when it exited 0
// within timeoutMs having written at most maxBytes, and out holds that
// output; false otherwise. A helper still running at the limit is killed
// with its whole process group, so a grandchild holding the output open
// cannot keep the caller waiting.
bool plat_runForOutput(char const* const* argv, int64_t timeoutMs, std::size_t maxBytes, std::string& out);

// Starts the program in a session of its own with its three streams on
// /dev/null and leaves it running; nobody waits for it, and the process
// service collects it once it has ended. 0 when it started, else an error
// number (ENOENT when the program is not found).
int plat_startDetached(char const* const* argv);

#endif
