// Starts the library, fills the command-line store and lets the Fortran
// routine check the entry points against it.
#include <cstdio>

#include "utl/utl_CommandLineSetup.h"
#include "uti/UTI_Plintor.h"

extern "C" void check_entry_points(int* failures);

int main() {
  int counter = 0;
  UTI_Plintor_initialize(counter);
  char const* const argv[] = {"fortran", "-count", "42", "-name", "abcde", "-flag"};
  utl_CommandLineSetup(6, argv);
  int failures = -1;
  check_entry_points(&failures);
  UTI_Plintor_finalize(counter);
  std::printf("%d failed checks\n", failures);
  return failures == 0 ? 0 : 1;
}
