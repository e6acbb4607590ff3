#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "allocation_failure.h"
#include "utl/utl_BlkBitUtils.h"

namespace {

std::vector<std::string> Lines(cow_List<cow_String> const& list) {
  std::vector<std::string> out;
  for (int i = 0; i < list.Length(); ++i) out.push_back(list.ConstGet(i).c_str());
  return out;
}

cow_List<cow_String> List(std::vector<std::string> const& lines) {
  cow_List<cow_String> list;
  for (std::string const& line : lines) list.Append(cow_String(line.c_str()));
  return list;
}

omi_BlkBitVect Words(std::vector<unsigned> const& words) {
  omi_BlkBitVect vect;
  for (unsigned i = 0; i < words.size(); ++i) vect.SetWord(i, words[i]);
  return vect;
}

// The vector's words up to count, and its count of set bits.
std::vector<unsigned> Read(omi_BlkBitVect const& vect, unsigned count) {
  std::vector<unsigned> words;
  for (unsigned i = 0; i < count; ++i) words.push_back(vect.GetWord(i));
  return words;
}

unsigned Bits(std::vector<unsigned> const& words) {
  unsigned n = 0;
  for (unsigned w : words) n += static_cast<unsigned>(__builtin_popcount(w));
  return n;
}

TEST(BitMaskText, WritesRunsItemsAndLines) {
  using L = std::vector<std::string>;
  EXPECT_EQ(Lines(utl_BlkBitUtils::GetMaskString(Words({5, 5, 5, 7}))), L{"[#5:3 #7 ]"});
  std::vector<unsigned> twenty(20, 0);
  twenty[19] = 0x80000000u;
  EXPECT_EQ(Lines(utl_BlkBitUtils::GetMaskString(Words(twenty))), L{"[#0:19 #80000000 ]"});
  EXPECT_EQ(Lines(utl_BlkBitUtils::GetMaskString(Words({1, 2, 3, 4, 5, 6, 7, 8, 9}))),
            (L{"[#1 #2 #3 #4 #5 #6 #7", " #8 #9 ]"}));
  EXPECT_EQ(Lines(utl_BlkBitUtils::GetMaskString(omi_BlkBitVect())), L{"[#0 ]"});
  // Fourteen items fill two lines; the fifteenth starts a third.
  std::vector<unsigned> fifteen;
  for (unsigned i = 1; i <= 15; ++i) fifteen.push_back(i % 2 ? 0xabcu : 0);
  EXPECT_EQ(Lines(utl_BlkBitUtils::GetMaskString(Words(fifteen))),
            (L{"[#abc #0 #abc #0 #abc #0 #abc", " #0 #abc #0 #abc #0 #abc #0", " #abc ]"}));
  // The top word a bit number reaches.
  omi_BlkBitVect top;
  top.SetBit(0xffffffffu);
  EXPECT_EQ(Lines(utl_BlkBitUtils::GetMaskString(top)), L{"[#0:134217727 #80000000 ]"});
}

TEST(BitMaskText, RandomVectorsReadBackIntoEmptyVectors) {
  std::mt19937 random(29);
  for (int round = 0; round < 200; ++round) {
    unsigned const count = 1 + random() % 40;
    std::vector<unsigned> words(count);
    // Few distinct values, so that runs form.
    for (unsigned& w : words) w = random() % 3 == 0 ? 0 : (random() % 4 == 0 ? random() : 1u << (random() % 3));
    words.back() |= 1;
    omi_BlkBitVect const vect = Words(words);
    cow_List<cow_String> const text = utl_BlkBitUtils::GetMaskString(vect);
    omi_BlkBitVect back;
    utl_BlkBitUtils::GetMaskFromString(text, back);
    EXPECT_EQ(Read(back, count + 2), Read(vect, count + 2)) << round;
    EXPECT_EQ(back.Count(), Bits(words)) << round;
  }
}

TEST(BitMaskText, ZeroRunsKeepTheOldBits) {
  omi_BlkBitVect vect = Words({0xf0, 0xf0, 0xf0});
  utl_BlkBitUtils::GetMaskFromString(List({"[#0:2 #1 ]"}), vect);
  EXPECT_EQ(Read(vect, 3), (std::vector<unsigned>{0xf0, 0xf0, 1}));
  EXPECT_EQ(vect.Count(), 9u);
  // The word index runs on across lines.
  omi_BlkBitVect lines;
  utl_BlkBitUtils::GetMaskFromString(List({"[#1 #2", " #3:2 ]"}), lines);
  EXPECT_EQ(Read(lines, 5), (std::vector<unsigned>{1, 2, 3, 3, 0}));
}

TEST(BitMaskText, MalformedItemsAndHugeRunsChangeNothing) {
  char const* const malformed[] = {
      "[# ]",          "[#g ]",         "[#5x ]",          "[#5: ]",      "[#5:x ]",       "[#-5 ]",
      "[#+5 ]",        "[#0x5 ]",       "[#123456789 ]",   "[#5:4294967296 ]", "[#5:3z ]", "[#5::3 ]",
      "[#1:4294967295 ]", "[#1:134217729 ]", "[#0:134217729 ]", "[#ffffffff:999999999 ]",
  };
  for (char const* line : malformed) {
    omi_BlkBitVect vect;
    utl_BlkBitUtils::GetMaskFromString(List({line, " #7 ]"}), vect);
    // The item is skipped, so the next one lands in word 0.
    EXPECT_EQ(Read(vect, 3), (std::vector<unsigned>{7, 0, 0})) << line;
    EXPECT_EQ(vect.Count(), 3u) << line;
  }
  // A run that ends exactly at the limit is read: 2^27 - 1 zero words, then
  // the top word.
  omi_BlkBitVect top;
  utl_BlkBitUtils::GetMaskFromString(List({"[#0:134217727 #80000000 ]"}), top);
  EXPECT_TRUE(top.IsSet(0xffffffffu));
  EXPECT_EQ(top.Count(), 1u);
  // Eight digits with leading zeros and upper case read; items may close on
  // the bracket or the next '#'.
  omi_BlkBitVect loose;
  utl_BlkBitUtils::GetMaskFromString(List({"[#0000000A#B:2]"}), loose);
  EXPECT_EQ(Read(loose, 4), (std::vector<unsigned>{10, 11, 11, 0}));
}

#ifdef PLINTOR_TEST_HOOKS
TEST(BitMaskText, AHugeRunAllocatesNothing) {
  cow_List<cow_String> const huge = List({"[#1:4294967295 #ffffffff:134217729 ]"});
  omi_BlkBitVect vect;
  EXPECT_EQ(CountAllocations([&] { utl_BlkBitUtils::GetMaskFromString(huge, vect); }), 0u);
  EXPECT_EQ(vect.Count(), 0u);
}
#endif

}  // namespace
