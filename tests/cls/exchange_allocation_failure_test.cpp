// A read or write of an exchange value that fails on an allocation leaves
// no reader, writer or memento behind and reports no identity.
#include "allocation_failure.h"

#ifdef PLINTOR_TEST_HOOKS

#include <gtest/gtest.h>

#include "cls/cls_xoMap.h"
#include "cls/cls_xp1DArrayListFloat.h"
#include "cls/cls_xp2DArrayDouble.h"
#include "exchange_value_io.h"
#include "fake_backend.h"

namespace {

cow_List<float> Floats(int n) {
  cow_List<float> list;
  for (int i = 0; i < n; ++i) list.Append(float(i));
  return list;
}

TEST(ExchangeAllocationFailure, FailedReadReleasesEverythingAndReportsNoIdentity) {
  cls_Uid out;
  cls_UidCatalogEntry const* const before = out.GetEntry();
  fake_Store lists;
  // The store is filled before the walk starts, so the failures hit only the read.
  exchange_Write(lists, cls_xp1DArrayListFloatFromCow(Floats(100)));
  // The first lambda is the work that is made to fail; the second holds what must be true after a
  // failed attempt.
  AllocationFailureWalk const walk = FailEachAllocation([&] { exchange_Read<cls_xp1DArrayListFloat>(lists, &out); },
                     [&] {
                       EXPECT_EQ(lists.m_Live, 0);
                       EXPECT_EQ(out.GetEntry(), before) << "a failed read reports no identity";
                     });
  // Without at least one failure the checks above would prove nothing.
  EXPECT_GT(walk.failures, 0);
  // The read that finally succeeds returns a temporary, and its destruction hands the stored
  // identity to out.
  EXPECT_EQ(out.GetEntry(), lists.m_Root.m_Children.at("value")->m_Uid->GetEntry());
}

TEST(ExchangeAllocationFailure, FailedWriteReleasesTheWriter) {
  cls_xoMap<cow_String, cls_xp1DArrayListFloat> map;
  map.GetCow().Insert(cow_String("a"), cls_xp1DArrayListFloatFromCow(Floats(5)));
  cls_xp2DArrayDouble const grid = cls_xp2DArrayDoubleFromCow(cow_2DArray<double>(3, 3, 1.0));
  // Round 0 writes a map whose entry is a list, round 1 a two-dimensional array.
  for (int k = 0; k < 2; ++k) {
    AllocationFailureWalk const walk = FailEachAllocation(
        [&] {
          // A new store for each attempt keeps the leftovers of a failed write out of the next
          // one.
          fake_Store store;
          if (k == 0)
            exchange_Write(store, map);
          else
            exchange_Write(store, grid);
          EXPECT_EQ(store.m_Live, 0);
        },
        [] {});
    EXPECT_GT(walk.failures, 0);
  }
}

}  // namespace

#endif
