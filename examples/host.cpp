// A minimal host: starts the core library, uses it and tears it down.
#include <cstdio>

#include "uti/UTI_Plintor.h"
#include "vessik/UTI_Vessik.h"

int main() {
  int counter = 0;
  UTI_Vessik_initialize(counter);
  std::printf("core library up (counter %d)\n", counter);
  UTI_Vessik_finalize(counter);
  std::printf("core library down (counter %d)\n", counter);

  // The library's start-up pair: the counter rises by one per pair that
  // really starts, and the matching tear-down brings it back.
  int libraryCounter = 0;
  UTI_Plintor_initialize(libraryCounter);
  std::printf("library up (counter %d)\n", libraryCounter);
  UTI_Plintor_finalize(libraryCounter);
  std::printf("library down (counter %d)\n", libraryCounter);
  return 0;
}
