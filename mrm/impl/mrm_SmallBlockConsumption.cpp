/*
 * Starts a small-block pool's consumption at zero bytes and zero allocations.
 */
#include "mrm/mrm_SmallBlockConsumption.h"

mrm_SmallBlockConsumption::mrm_SmallBlockConsumption() : m_BytesOutToClient(0.0), m_AllocationCount(0) {}
