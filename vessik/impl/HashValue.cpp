#include "vessik/HashValue.h"

#include <cstdint>

namespace {

// The 64-bit finaliser of SplitMix64: every key bit reaches every output bit.
uint64_t mix(uint64_t x) {
  x ^= x >> 30;
  x *= 0xbf58476d1ce4e5b9ull;
  x ^= x >> 27;
  x *= 0x94d049bb133111ebull;
  x ^= x >> 31;
  return x;
}

// Maps the top 32 bits of the mixed key onto [0, buckets).
unsigned bucketOf(uint64_t key, unsigned buckets) {
  return unsigned(((mix(key) >> 32) * uint64_t(buckets)) >> 32);
}

}  // namespace

unsigned HashValue(unsigned const& key, unsigned buckets) { return bucketOf(key, buckets); }

unsigned HashValue(void* const& key, unsigned buckets) { return bucketOf(reinterpret_cast<uintptr_t>(key), buckets); }
