// A minimal host: starts the library, uses it and tears it down.
#include <cstdio>

#include "cow/cow_KeyCompare.h"
#include "cow/cow_String.h"
#include "typ/atr_TranslateFormat.h"
#include "uti/UTI_Plintor.h"
#include "vessik/atr_NaturalOrder.h"

static void useStrings() {
  cow_String x9("x9");
  cow_String x10("x10");
  cow_String shared = x10;
  std::printf("\"%s\" is shared by %d values\n", x10.c_str(), x10.GetRefCount());
  shared += " (edited)";
  std::printf("after writing one copy: \"%s\" (%d), \"%s\" (%d)\n", x10.c_str(), x10.GetRefCount(),
              shared.c_str(), shared.GetRefCount());

  for (int natural = 0; natural <= 1; ++natural) {
    atr_setNaturalOrder(natural);
    bool x9First = cow_KeyCompare(x9, x10) > 0;
    std::printf("natural order %s: %s sorts first\n", natural ? "on" : "off", x9First ? "x9" : "x10");
  }
  atr_setNaturalOrder(0);
  atr_String message = atr_TranslateFormat("%2$s before %1$s", x10.c_str(), x9.c_str());
  std::printf("message: %s\n", message.c_str());
}

int main() {
  // The counter rises by one per pair that really starts (the core library's
  // and each facility's), and the matching tear-down brings it back.
  int counter = 0;
  UTI_Plintor_initialize(counter);
  std::printf("library up (counter %d)\n", counter);
  useStrings();
  UTI_Plintor_finalize(counter);
  std::printf("library down (counter %d)\n", counter);
  return 0;
}
