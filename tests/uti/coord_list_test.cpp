/*
 * Checks points and lists of points for two separate notions: the identity carried by a uid entry,
 * which copies share, and equality, which compares coordinates. Points built separately by the
 * helper get different identities, even with the same coordinates. The last test turns to
 * copy-on-write holders and shows that writing through one holder leaves the other's value alone.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "uti/uti_Coord3DList.h"
#include "uti/uti_CoordHolders.h"
#include "uti_library_test.h"

namespace {

class CoordList : public UtiLibraryTest {};

uti_Coord3D Point(float x, float y, float z) {
  float const xyz[3] = {x, y, z};
  return uti_Coord3D(xyz);
}

TEST_F(CoordList, PointCopiesShareTheIdentityAndCompareCoordinates) {
  uti_Coord3D a = Point(1, 2, 3);
  uti_Coord3D const b = Point(1, 2, 3);
  EXPECT_NE(a.GetUid().GetEntry(), b.GetUid().GetEntry());
  EXPECT_TRUE(a == b);
  uti_Coord3D copy(a);
  EXPECT_EQ(copy.GetUid().GetEntry(), a.GetUid().GetEntry());
  a.SetXYZ(Point(4, 5, 6));
  EXPECT_EQ(a.GetUid().GetEntry(), copy.GetUid().GetEntry());  // SetXYZ keeps the identity
  EXPECT_EQ(a[0], 4.0f);
  copy = b;
  EXPECT_EQ(copy.GetUid().GetEntry(), b.GetUid().GetEntry());
  copy = copy;
  EXPECT_TRUE(copy == b);
  EXPECT_TRUE(uti_Coord3D() == Point(0, 0, 0));
  uti_Coord3D const nan = Point(std::numeric_limits<float>::quiet_NaN(), 0, 0);
  EXPECT_TRUE(nan != nan);
  EXPECT_EQ(a.DynTypeId(), 0x2001Cu);
}

TEST_F(CoordList, CArrayOfPointsSharesTheirIdentities) {
  cow_List<uti_Coord3D> empty;
  // Starts at -1 so that the zero must come from the call. The empty list still yields an array,
  // which the caller deletes.
  int n = -1;
  uti_Coord3D* none = empty.GetCArray(n);
  EXPECT_NE(none, nullptr);
  EXPECT_EQ(n, 0);
  delete[] none;

  cow_List<uti_Coord3D> list;
  for (int i = 0; i < 3; ++i) list.Append(Point(float(i), 1, 2));
  uti_Coord3D* array = list.GetCArray(n);
  ASSERT_EQ(n, 3);
  for (int i = 0; i < 3; ++i) {
    EXPECT_TRUE(array[i] == list.ConstGet(i));
    EXPECT_EQ(array[i].GetUid().GetEntry(), list.ConstGet(i).GetUid().GetEntry());
    // The list's element, the array's and nothing else hold it.
    EXPECT_EQ(array[i].GetUid().GetEntry()->GetCount(), 2);
  }
  delete[] array;
}

TEST_F(CoordList, EqualityIgnoresIdentitiesAndNeverMatchesNaN) {
  cow_List<uti_Coord3D> a, b;
  for (int i = 0; i < 4; ++i) {
    a.Append(Point(float(i), 0, 0));
    b.Append(Point(float(i), 0, 0));
  }
  EXPECT_TRUE(a.IsEqual(b));
  EXPECT_FALSE(a != b);
  b.Get(3) = Point(9, 0, 0);
  EXPECT_FALSE(a.IsEqual(b));

  uti_Coord3D const nan = Point(0, std::nanf(""), 0);
  a.Append(nan);
  cow_List<uti_Coord3D> const shared(a);
  EXPECT_TRUE(a.IsEqual(shared));  // the same cells
  // Going through an array gives the copy cells of its own, so the comparison reaches the NaN and
  // fails.
  cow_List<uti_Coord3D> copied;
  int n = 0;
  uti_Coord3D* array = a.GetCArray(n);
  copied.SetFromArray(array, n);
  delete[] array;
  EXPECT_FALSE(a.IsEqual(copied));
  EXPECT_EQ(a.FindMember(nan), -1);
  EXPECT_FALSE(a.IsMember(nan));
  EXPECT_EQ(a.FindMember(Point(2, 0, 0)), 2);
}

TEST_F(CoordList, DifferenceKeepsUnmatchedPointsWithTheirDuplicates) {
  cow_List<uti_Coord3D> a, b;
  for (float x : {1.0f, 2.0f, 1.0f, 3.0f, 2.0f, 4.0f}) a.Append(Point(x, 0, 0));
  b.Append(Point(2, 0, 0));
  b.Append(Point(4, 0, 0));
  // Taking {2, 4} from {1, 2, 1, 3, 2, 4} drops both twos and the four and keeps the order of the
  // rest.
  cow_List<uti_Coord3D> const d = a.Difference(b);
  ASSERT_EQ(d.Length(), 3);
  EXPECT_EQ(d.ConstGet(0)[0], 1.0f);
  EXPECT_EQ(d.ConstGet(1)[0], 1.0f);
  EXPECT_EQ(d.ConstGet(2)[0], 3.0f);
  // One of the two ones goes, leaving five points. The 3 is already there, and the 5 is added,
  // which makes six.
  a.RemoveMember(Point(1, 0, 0));
  EXPECT_EQ(a.Length(), 5);
  a.AppendUnlessMember(Point(3, 0, 0));
  a.AppendUnlessMember(Point(5, 0, 0));
  EXPECT_EQ(a.Length(), 6);
}

TEST_F(CoordList, HoldersCopyWithTheCopyConstructors) {
  uti_Coord3DCow point(new uti_Coord3D(Point(1, 2, 3)));
  uti_Coord3DCow const other(point);
  uti_Coord3D& own = point.Get();  // shared: a copy first
  EXPECT_NE(&own, &other.ConstGet());
  // The separated copy is another object but keeps the identity of the point it was copied from.
  EXPECT_EQ(own.GetUid().GetEntry(), other.ConstGet().GetUid().GetEntry());
  EXPECT_TRUE(own == other.ConstGet());

  float* data = static_cast<float*>(mem_Malloc(3 * sizeof(float)));
  data[0] = data[1] = data[2] = 7;
  uti_CoordCont3DCow cont(new uti_CoordCont3D(data, 3, 3));
  uti_CoordCont3DCow const shared(cont);
  // Get separates the shared container before the append, so the other holder still sees one
  // point.
  cont.Get().Append(1, 1, 1);
  EXPECT_EQ(cont.ConstGet().GetNumCoord(), 2);
  EXPECT_EQ(shared.ConstGet().GetNumCoord(), 1);
}

}  // namespace
