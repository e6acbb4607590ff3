#ifndef UTL_UTL_PROCESSORINFO_H
#define UTL_UTL_PROCESSORINFO_H

#include <cstdint>

#include "typ/plintor_api.h"

// Plain entry points for callers in other languages: the machine's memory
// and the processor's identification. The caller gives the text buffers:
// 1024 bytes for the memory texts, 48 for the model, 13 for the vendor.
// Where the processor has no identification instruction (anything but x86
// and x86-64) the texts are zero-filled and the tests answer 0.
extern "C" {

// 0 and the physical memory in bytes through bytes; -1 when it cannot be
// read (bytes untouched).
PLINTOR_API int utl_getPhysicalMemoryInBytes(uint64_t* bytes);
// "<n> MB" with the physical memory in mebibytes; empty when unknown.
PLINTOR_API char* utl_getPhysicalMemoryBase(char* buffer);
// "<n> MB" with the process's virtual address space in mebibytes (its
// address-space limit when one is set); empty when unknown.
PLINTOR_API char* utl_getVirtualMemoryBase(char* buffer);
// The 48-byte brand string as the processor gives it, NUL-padded, with no
// terminator added; 48 NUL bytes when the processor has no brand string.
PLINTOR_API char* utl_getProcessorModel(char* buffer);
// The 12-character vendor string and a NUL.
PLINTOR_API char* utl_getVendorId(char* buffer);

// 1 or 0.
PLINTOR_API int utl_isIntelCore();
PLINTOR_API int utl_isAMDCore();
PLINTOR_API int utl_hasSSEsupport();
PLINTOR_API int utl_hasSSE2support();
PLINTOR_API int utl_hasSSE3support();
// An AMD processor that reports the 3DNow! instructions (the vendor alone is
// not enough: current AMD processors no longer have them).
PLINTOR_API int utl_has3DNOWsupport();
// The same as utl_hasSSE2support.
PLINTOR_API int utl_isP4Compat();

}  // extern "C"

#endif
