/*
 * Reports memory exhaustion on stderr, flushes it and returns, without throwing or ending the
 * process.
 */
#include "cam/cam_MemoryErrorHandler.h"

#include <cstdio>

cam_MemoryErrorHandler::~cam_MemoryErrorHandler() = default;

void cam_MemoryErrorHandler::OutOfMemory() {
  std::fputs("Error: program out of memory!\n", stderr);
  std::fputs("       please set a break point at cam_MemoryErrorHandler::OutOfMemory() for more information\n",
             stderr);
  std::fflush(stderr);
}
