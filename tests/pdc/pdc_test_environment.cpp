#include "plintor_test_environment.h"

namespace {

// The exception classes' metadata and the debug printer exist while the
// library is up.
::testing::Environment* const g_Environment = ::testing::AddGlobalTestEnvironment(new PlintorTestEnvironment);

}  // namespace
