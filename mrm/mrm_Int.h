#ifndef MRM_MRM_INT_H
#define MRM_MRM_INT_H

#include <cstdint>

// An integer tree key of the memory resource manager: a block id.
enum mrm_Int : uint32_t {};

#endif
