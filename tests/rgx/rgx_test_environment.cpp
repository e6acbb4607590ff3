#include "plintor_test_environment.h"

namespace {

// Regular expressions need the library up: the exception classes raised on a
// bad pattern and the main thread's compile cache.
::testing::Environment* const g_Environment = ::testing::AddGlobalTestEnvironment(new PlintorTestEnvironment);

}  // namespace
