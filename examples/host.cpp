// A minimal host: starts the core library, uses it and tears it down.
#include <cstdio>

#include "vessik/UTI_Vessik.h"

int main() {
  int counter = 0;
  UTI_Vessik_initialize(counter);
  std::printf("core library up (counter %d)\n", counter);
  UTI_Vessik_finalize(counter);
  std::printf("core library down (counter %d)\n", counter);
  return 0;
}
