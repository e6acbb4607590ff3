/*
 * Forwards aborts to the platform layer.
 */
#include "cow/cow_abort.h"

#include "plat/plat_Abort.h"

// Being noexcept, no exception can reach the caller.
void cow_abort() noexcept { plat_abortProcess(); }
