// Texts past the string length limit (0x7FFFFFFF bytes) raise
// std::length_error, as the library's strings do, instead of being cut.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <new>
#include <stdexcept>
#include <string>

#include "cow/cow_List.h"
#include "cow/cow_String.h"
#include "rgx/rgx_funcs.h"
#include "rgx_test_support.h"

// The sanitizers' shadow of a 2 GiB block is more than these runs afford.
#if defined(__SANITIZE_ADDRESS__)
#define RGX_TEST_SANITIZED 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define RGX_TEST_SANITIZED 1
#endif
#endif

namespace {

constexpr int64_t kLimit = INT32_MAX;

TEST(SubjectLengthTest, MatchRefusesASubjectPastTheLimit) {
#ifdef RGX_TEST_SANITIZED
  GTEST_SKIP() << "a 2 GiB subject under the address sanitizer";
#else
  // 'a' * (limit + 17) with a 'b' past the limit; cut to 32 bits, its
  // offsets turn negative.
  size_t const size = static_cast<size_t>(kLimit) + 17;
  std::unique_ptr<char[]> subject(new (std::nothrow) char[size + 1]);
  if (!subject) GTEST_SKIP() << "no room for a 2 GiB subject";
  std::memset(subject.get(), 'a', size);
  subject[size] = '\0';
  subject[size - 10] = 'b';
  EXPECT_THROW(rgx_match("(b)", subject.get()), std::length_error);
  // A bad pattern does not hide the length: it is checked first.
  EXPECT_THROW(rgx_match("(b", subject.get()), std::length_error);
  // Exactly the limit is still a subject (no match, so no copy of it).
  subject[kLimit] = '\0';
  EXPECT_FALSE(rgx_match("c", subject.get()).IsMatched());
#endif
}

TEST(SubjectLengthTest, JoinRefusesATextPastTheLimit) {
  // Shares of one 1 MiB text: 2^31 bytes joined, counted either in the
  // elements or in the separators, without building any of it.
  cow_String const mib = Text(std::string(1 << 20, 'x'));
  cow_List<cow_String> elements, gaps;
  for (int i = 0; i < 2048; ++i) elements.Append(mib);
  for (int i = 0; i < 2049; ++i) gaps.Append(cow_String());
  EXPECT_THROW(rgx_join(elements, cow_String()), std::length_error);
  EXPECT_THROW(rgx_join(gaps, mib), std::length_error);
}

}  // namespace
