// Every string comparison against a byte-by-byte model of strcmp on the
// NUL-terminated texts, over random texts with embedded NULs, shared
// representations and lengths around the word and block sizes a fast
// comparison may read at a time.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "cow/cow_KeyCompare.h"
#include "cow/cow_String.h"
#include "vessik/atr_NaturalOrder.h"
#include "natural_order_flag.h"

namespace {

// strcmp's answer (its sign) on the texts up to their first NUL.
int ModelCompare(char const* a, char const* b) {
  for (;; ++a, ++b) {
    unsigned char const x = static_cast<unsigned char>(*a), y = static_cast<unsigned char>(*b);
    if (x != y) return x < y ? -1 : 1;
    if (x == 0) return 0;
  }
}

int Sign(int c) { return (c > 0) - (c < 0); }

// Texts from a small alphabet, so that prefixes, equal texts and NULs at
// every place are common; a few grow long past a common prefix.
std::vector<cow_String> RandomTexts(std::mt19937& rng, int count) {
  static char const alphabet[] = {'\0', '\1', 'a', 'b', '\x7f', '\x80', '\xff'};
  std::vector<cow_String> out;
  std::string const prefix(80, 'p');
  for (int i = 0; i < count; ++i) {
    std::string t;
    int const kind = static_cast<int>(rng() % 8);
    if (kind == 0) t = prefix.substr(0, rng() % prefix.size());
    int const n = static_cast<int>(rng() % (kind == 1 ? 70 : 20));
    for (int k = 0; k < n; ++k) t += alphabet[rng() % sizeof alphabet];
    if (kind == 2) {
      out.push_back(out.empty() ? cow_String() : out[rng() % out.size()]);  // a shared text
      continue;
    }
    if (kind == 3 && t.empty()) {
      out.emplace_back();  // no representation
      continue;
    }
    out.emplace_back(t.data(), static_cast<int32_t>(t.size()));
  }
  return out;
}


TEST(CowStringCompareModel, EveryComparisonIsStrcmpOnTheTerminatedTexts) {
  NaturalOrderFlag off(0);
  std::mt19937 rng(11);
  std::vector<cow_String> const texts = RandomTexts(rng, 400);
  int equalPairs = 0, nulPairs = 0;
  for (size_t i = 0; i < texts.size(); ++i) {
    for (size_t j = 0; j < texts.size(); j += 1 + rng() % 3) {
      cow_String const& a = texts[i];
      cow_String const& b = texts[j];
      int const m = ModelCompare(a.c_str(), b.c_str());
      equalPairs += m == 0 && a.Length() != b.Length();
      nulPairs += std::string(a.c_str()).size() != static_cast<size_t>(a.Length());
      SCOPED_TRACE(testing::Message() << "texts " << i << " and " << j);
      ASSERT_EQ(a == b, m == 0);
      ASSERT_EQ(a != b, m != 0);
      ASSERT_EQ(a < b, m < 0);
      ASSERT_EQ(a > b, m > 0);
      ASSERT_EQ(a.compare(b), m);
      ASSERT_EQ(a.compare(b.c_str()), m);
      ASSERT_EQ(a == b.c_str(), m == 0);
      ASSERT_EQ(a != b.c_str(), m != 0);
      ASSERT_EQ(cow_KeyCompare(a, b), -m);
    }
  }
  // The table reached the cases where lengths and bytes disagree with strcmp.
  EXPECT_GT(equalPairs, 100);
  EXPECT_GT(nulPairs, 1000);
}

TEST(CowStringCompareModel, NaturalOrderKeyCompareIsStrnatcmpOfTheTexts) {
  NaturalOrderFlag on(1);
  std::mt19937 rng(12);
  std::vector<cow_String> const texts = RandomTexts(rng, 150);
  for (cow_String const& a : texts)
    for (cow_String const& b : texts) ASSERT_EQ(Sign(cow_KeyCompare(a, b)), Sign(strnatcmp(b.c_str(), a.c_str())));
}

TEST(CowStringCompareModel, NullTextComparesAsEmpty) {
  std::mt19937 rng(13);
  for (cow_String const& a : RandomTexts(rng, 100)) {
    int const m = ModelCompare(a.c_str(), "");
    EXPECT_EQ(a.compare(static_cast<char const*>(nullptr)), m);
    EXPECT_EQ(a == static_cast<char const*>(nullptr), m == 0);
    EXPECT_EQ(a != static_cast<char const*>(nullptr), m != 0);
  }
}

}  // namespace
