#ifndef TESTS_UTI_CIPHER_TEST_SUPPORT_H
#define TESTS_UTI_CIPHER_TEST_SUPPORT_H

#include <gtest/gtest.h>

#include <cstdio>
#include <optional>
#include <random>
#include <string>

#include "command_output.h"
#include "cow/cow_String.h"
#include "hex_text.h"
#include "uti/UTI_Plintor.h"

// The library up for the tests of one suite. The start-up tests of this
// program need it down between suites, so no global environment is used.
class LibraryUpTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { UTI_Plintor_initialize(s_Counter); }
  static void TearDownTestSuite() { UTI_Plintor_finalize(s_Counter); }

 private:
  static inline int s_Counter = 0;
};

inline std::string Bytes(cow_String const& s) { return std::string(s.c_str(), static_cast<size_t>(s.Length())); }

inline cow_String Cow(std::string const& s) { return cow_String(s.data(), static_cast<int32_t>(s.size())); }

inline std::string ToHex(std::string const& bytes) { return plintor_ToHex(bytes); }

inline std::string FromHex(std::string const& hex) { return plintor_FromHex(hex); }

// n random bytes; without zero bytes when asked.
inline std::string RandomBytes(std::mt19937& rng, size_t n, bool noZero = false) {
  std::uniform_int_distribution<int> byte(noZero ? 1 : 0, 255);
  std::string out(n, '\0');
  for (char& c : out) c = static_cast<char>(byte(rng));
  return out;
}

// The standard output of a shell command; the test fails unless it exits 0.
inline std::string CommandOutput(std::string const& command) {
  std::optional<std::string> out = plintor_CommandOutput(command);
  EXPECT_TRUE(out.has_value()) << "the oracle failed: " << command;
  return out.value_or("");
}

#endif
