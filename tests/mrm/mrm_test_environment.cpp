#include "plintor_test_environment.h"

namespace {

// Labels print through the manager's printers, registered at start-up.
::testing::Environment* const g_Environment = ::testing::AddGlobalTestEnvironment(new PlintorTestEnvironment);

}  // namespace
