#include "plat/plat_Abort.h"

#include <cstdlib>

void plat_Abort() noexcept { std::abort(); }
