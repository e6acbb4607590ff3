#ifndef PLAT_PLAT_THREAD_H
#define PLAT_PLAT_THREAD_H

#include <atomic>
#include <cstdint>

// Operating-system threads, thread-local slots and thread suspension.
// Internal to the library; nothing here is exported.

// Handle of a started thread; 0 names no thread.
using plat_ThreadHandle = uint64_t;

// Starts routine(arg) on a new joinable thread with the default stack.
// Returns 0 when the thread could not be started.
plat_ThreadHandle plat_startThread(void (*routine)(void*), void* arg);
// Waits until the thread has ended, at most timeoutMs milliseconds; true when
// it has ended, and the handle is then closed.
bool plat_joinThread(plat_ThreadHandle handle, int timeoutMs);
// Closes the handle without waiting; the thread runs on by itself.
void plat_detachThread(plat_ThreadHandle handle);
// True when handle names the calling thread.
bool plat_isCurrentThread(plat_ThreadHandle handle);
// Ends the calling thread with the exit code; the stack is unwound.
[[noreturn]] void plat_exitThread(int code);
// Ends the process at once with the exit code, as the system does when every
// thread is stopped: buffered standard output is flushed, static objects are
// not destroyed.
[[noreturn]] void plat_exitProcess(int code);

// Suspends the thread until plat_resumeThread and returns once it is
// suspended. The thread stops wherever it is, possibly holding locks. Returns
// false when the thread could not be reached: it has blocked the suspend
// signal on its way out (see plat_blockSuspendInThread) and stillRunning
// went false, or the signal could not be sent.
bool plat_suspendThread(plat_ThreadHandle handle, std::atomic<bool> const& stillRunning);
// Resumes a thread suspended by plat_suspendThread.
void plat_resumeThread(plat_ThreadHandle handle);
// Makes the calling thread deaf to suspension for the rest of its life.
void plat_blockSuspendInThread();

// Thread-local slots: one value per thread, null until set. A slot has no
// destructor: values are cleaned up by explicit calls only.
// Returns false when no slot is left.
bool plat_allocateThreadSlot(uint32_t* key);
void plat_freeThreadSlot(uint32_t key);
void* plat_getThreadSlotValue(uint32_t key);
void plat_setThreadSlotValue(uint32_t key, void* value);

#endif
