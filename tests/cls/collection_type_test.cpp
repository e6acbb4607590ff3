/*
 * Pins two rules about collection type codes with tables of plain numbers. cls_CollectionTypeFix
 * combines a general code with an element type to give a typed code, and cls_CollectionsMatch
 * tells whether a stored code is acceptable where another is expected.
 */
#include <gtest/gtest.h>

#include <vector>

#include "cls/cls_CollectionType.h"
#include "cow/cow_String.h"

namespace {

struct FixRow {
  int32_t code;
  int32_t asBool, asDouble, asFloat, asInt, asString, asUnsigned;
};

// The pointers are null because only their static type matters: it selects the overload for the
// element type.
void ExpectFix(FixRow const& r) {
  cls_CollectionType const c = cls_CollectionType(r.code);
  EXPECT_EQ(cls_CollectionTypeFix(c, static_cast<bool*>(nullptr)), r.asBool) << r.code;
  EXPECT_EQ(cls_CollectionTypeFix(c, static_cast<double*>(nullptr)), r.asDouble) << r.code;
  EXPECT_EQ(cls_CollectionTypeFix(c, static_cast<float*>(nullptr)), r.asFloat) << r.code;
  EXPECT_EQ(cls_CollectionTypeFix(c, static_cast<int*>(nullptr)), r.asInt) << r.code;
  EXPECT_EQ(cls_CollectionTypeFix(c, static_cast<cow_String*>(nullptr)), r.asString) << r.code;
  EXPECT_EQ(cls_CollectionTypeFix(c, static_cast<unsigned int*>(nullptr)), r.asUnsigned) << r.code;
}

TEST(CollectionTypeFix, ShapesBecomeTypedCodes) {
  // The typed code is not a fixed offset for unsigned: 50 gives 57 and 80 gives 87, but 60 gives
  // 66. Code 5 changes only for int, to 3, and for cow_String, to 2.
  FixRow const rows[] = {
      {5, 5, 5, 5, 3, 2, 5},
      {50, 51, 52, 53, 54, 55, 57},
      {60, 61, 62, 63, 64, 65, 66},
      {70, 71, 72, 73, 74, 75, 76},
      {80, 81, 82, 83, 84, 85, 87},
      {90, 91, 92, 93, 94, 95, 96},
      {100, 101, 102, 103, 104, 105, 106},
  };
  for (FixRow const& r : rows) ExpectFix(r);
}

TEST(CollectionTypeFix, OtherCodesPassThrough) {
  int32_t const codes[] = {0, 1, 2, 3, 4, 6, 10, 40, 45, 51, 53, 57, 66, 87, 99, 101, 106, 110, 120, -50, 1000};
  for (int32_t code : codes) ExpectFix({code, code, code, code, code, code, code});
}

TEST(CollectionsMatch, ObjectMapsAcceptTheirStoredForms) {
  // The range runs past both typed blocks, so their edges are covered: 96 matches 2 but 97 does
  // not, and 106 matches 3 but 107 does not.
  for (int32_t stored = -1; stored <= 130; ++stored) {
    bool const asStringKeyed = stored == 2 || stored == 4 || (stored >= 90 && stored <= 96);
    bool const asIntKeyed = stored == 3 || (stored >= 100 && stored <= 106);
    EXPECT_EQ(cls_CollectionsMatch(cls_CollectionType(stored), cls_CollectionType(2)), asStringKeyed) << stored;
    EXPECT_EQ(cls_CollectionsMatch(cls_CollectionType(stored), cls_CollectionType(3)), asIntKeyed) << stored;
  }
}

TEST(CollectionsMatch, OtherwiseOnlyEqualCodes) {
  struct Pair {
    int32_t stored, expected;
    bool match;
  };
  // The match is one way: stored 93 is accepted for 2 above, but stored 2 is refused for 93.
  Pair const pairs[] = {
      {53, 53, true}, {5, 5, true},     {0, 0, true},     {53, 54, false}, {4, 5, false},
      {2, 93, false}, {2, 4, false},    {3, 104, false},  {93, 3, false},  {104, 2, false},
      {97, 2, false}, {107, 3, false},  {94, 5, false},   {2, 3, false},   {3, 2, false},
  };
  for (Pair const& p : pairs)
    EXPECT_EQ(cls_CollectionsMatch(cls_CollectionType(p.stored), cls_CollectionType(p.expected)), p.match)
        << p.stored << " as " << p.expected;
}

}  // namespace
