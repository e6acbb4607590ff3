/*
 * Hands out storage type ids from one atomic counter, starting at 1.
 */
#include "cls/cls_StorageTypeId.h"

#include <atomic>

namespace {
std::atomic<int32_t> s_LastId{0};
}

int32_t cls_StorageTypeId::AllocateId() { return s_LastId.fetch_add(1, std::memory_order_relaxed) + 1; }
