// Random scripts of typed values through every filter pair, and random
// bytes through every reader (run under AddressSanitizer and
// UndefinedBehaviorSanitizer by the sanitizer build).
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "fuzz/bio_filters_script.h"

namespace {

std::string RandomBytes(std::mt19937& rng, size_t maxLength) {
  std::string bytes(rng() % (maxLength + 1), '\0');
  for (char& c : bytes) c = static_cast<char>(rng());
  return bytes;
}

TEST(RandomStreamsTest, ScriptsOfTypedValuesReadBackThroughEveryPair) {
  std::mt19937 rng(20261219);
  for (int pair = 0; pair < bio_fuzz_PairCount; ++pair) {
    for (int run = 0; run < 300; ++run) {
      std::string const script = RandomBytes(rng, 600);
      plintor_fuzz_Reader in(reinterpret_cast<uint8_t const*>(script.data()), script.size());
      bio_fuzz_RoundTrip(in, pair);  // aborts on a difference
    }
  }
}

TEST(RandomStreamsTest, RandomBytesRaiseNothingButTheFiltersError) {
  std::mt19937 rng(7);
  for (int pair = 0; pair < bio_fuzz_PairCount; ++pair) {
    for (int run = 0; run < 2000; ++run) {
      std::string const ops = RandomBytes(rng, 40);
      std::string const stream = RandomBytes(rng, 200);
      EXPECT_NO_THROW(bio_fuzz_ReadArbitrary(ops, stream, pair)) << pair << " " << run;
    }
  }
}

}  // namespace
