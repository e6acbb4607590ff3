#include "plintor_test_environment.h"

namespace {

// The exception classes' metadata, type table and shared out-of-memory
// texts exist while the library is up.
::testing::Environment* const g_Environment = ::testing::AddGlobalTestEnvironment(new PlintorTestEnvironment);

}  // namespace
