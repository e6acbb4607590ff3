#ifndef MRM_MRM_TEST_H
#define MRM_MRM_TEST_H

#include "typ/plintor_api.h"

// Writes a greeting and a job-phase label to the error stream; returns 0.
// The arguments are not used.
PLINTOR_API int mrm_test(int argc, char** argv);

#endif
