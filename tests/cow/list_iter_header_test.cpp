// The iterator's header on its own brings the list and the declarations of
// its exported instances, lists of lists among them.
#include "cow/cow_ListIter.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

TEST(ListIterHeader, IsEnoughToWalkAListOfLists) {
  cow_List<int> inner;
  inner.Append(3).Append(4);
  cow_List<cow_List<int>> outer;
  outer.Append(inner).Append(inner);
  std::vector<int> seen;
  for (cow_ListIter<cow_List<int>> it(outer); it.NotDone(); it.Next())
    for (cow_ListIter<int> in(it.CurrentItem()); in.NotDone(); in.Next()) seen.push_back(in.CurrentItem());
  EXPECT_EQ(seen, (std::vector<int>{3, 4, 3, 4}));
}

}  // namespace
