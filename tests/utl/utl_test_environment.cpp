#include "plintor_test_environment.h"

namespace {

// The URL questions match regular expressions, which need the library up.
::testing::Environment* const g_Environment = ::testing::AddGlobalTestEnvironment(new PlintorTestEnvironment);

}  // namespace
