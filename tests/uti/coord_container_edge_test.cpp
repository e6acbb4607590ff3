/*
 * Exercises a container of 3D points that keeps them either in one flat float array or in a list,
 * and moves between the two as it grows or is asked for its array. Helpers build a container with
 * a chosen amount of spare room and read its points back for comparison. As the storage cannot be
 * queried directly, it is inferred from equality, which takes spare room into account for flat
 * arrays only. Many tests run the same steps on both storages, because callers should see no
 * difference.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <initializer_list>
#include <vector>

#include "uti/uti_CoordCont3D.h"
#include "uti_library_test.h"
#include "vessik/mem_Alloc.h"

namespace {

class CoordContainer : public UtiLibraryTest {};

typedef std::vector<std::array<float, 3>> Points;

// The memory comes from mem_Malloc because the container takes the array over; the tests do not
// free it themselves.
float* Buffer(std::initializer_list<float> values, size_t spare = 0) {
  float* p = static_cast<float*>(mem_Malloc((values.size() + spare) * sizeof(float)));
  std::memcpy(p, values.begin(), values.size() * sizeof(float));
  std::memset(p + values.size(), 0, spare * sizeof(float));
  return p;
}

// Reads point by point and not through GetCArray, which would turn list storage into a flat array
// and so change the very thing some tests examine.
Points Of(uti_CoordCont3D const& c) {
  Points out;
  for (int i = 0; i < c.GetNumCoord(); ++i) {
    float x, y, z;
    EXPECT_TRUE(c.GetCoord(i, x, y, z));
    out.push_back({x, y, z});
  }
  return out;
}

// A flat container of the points whose array has room for spare more
// points (spare + points below 100).
uti_CoordCont3D Flat(Points const& points, int spare) {
  size_t const n = 3 * points.size();
  // The extra float keeps the request above zero bytes when there are no points. The container is
  // told only n, so it does not count as spare room.
  float* p = static_cast<float*>(mem_Malloc((n + 1) * sizeof(float)));
  for (size_t i = 0; i < points.size(); ++i) std::memcpy(p + 3 * i, points[i].data(), 3 * sizeof(float));
  uti_CoordCont3D c(p, static_cast<int>(n), 3);
  // Grow takes the total number of points, not the number to add: 3 points with 1 spare need
  // Grow(4). From 100 on, a container with points would leave flat storage.
  if (spare > 0) c.Grow(static_cast<int>(points.size()) + spare);
  return c;
}

// Only a container in list storage equals both a flat container of its
// points without spare room and one with spare room.
bool InListStorage(uti_CoordCont3D const& c) { return c == Flat(Of(c), 0) && c == Flat(Of(c), 1); }

// Point i is (i, 10i, -i), so point 2 is (2, 20, -2). The three axes differ from point 1 on, which
// exposes swapped coordinates as well as misplaced points.
Points Numbered(int n) {
  Points out;
  for (int i = 0; i < n; ++i) out.push_back({float(i), float(10 * i), float(-i)});
  return out;
}

TEST_F(CoordContainer, HandedInBufferIsTheFlatArray) {
  float* data = Buffer({1, 2, 3, 4, 5, 6, 7, 8, 9});
  uti_CoordCont3D c(data, 9, 3);
  EXPECT_EQ(c.GetNumCoord(), 3);
  // The same pointer comes back: the buffer is taken over, not copied.
  EXPECT_EQ(c.GetCArray(), data);
  EXPECT_EQ(Of(c), (Points{{1, 2, 3}, {4, 5, 6}, {7, 8, 9}}));

  // With dimension 2 the values are read in pairs and z is set to 0.
  uti_CoordCont3D pairs(Buffer({1, 2, 3, 4}), 4, 2);
  EXPECT_EQ(Of(pairs), (Points{{1, 2, 0}, {3, 4, 0}}));
  // An odd value count ignores the last value.
  uti_CoordCont3D odd(Buffer({1, 2, 3, 4, 5}), 5, 2);
  EXPECT_EQ(Of(odd), (Points{{1, 2, 0}, {3, 4, 0}}));

  float xy[2][2] = {{1, 2}, {3, 4}};
  // Here the count is of pairs, 2 for four floats, while the constructor above counts floats.
  uti_CoordCont3D fromPairs(xy, 2);
  EXPECT_EQ(Of(fromPairs), (Points{{1, 2, 0}, {3, 4, 0}}));

  // A count of zero or less gives an empty container without an array, even though a buffer was
  // handed in.
  for (int n : {0, -4}) {
    uti_CoordCont3D none(Buffer({1, 2, 3}), n, 3);
    EXPECT_EQ(none.GetNumCoord(), 0);
    EXPECT_EQ(none.GetCArray(), nullptr);
  }
}

TEST_F(CoordContainer, FullFlatArrayMovesToTheListAndBack) {
  float* data = Buffer({1, 2, 3, 4, 5, 6});
  uti_CoordCont3D c(data, 6, 3);
  // Six floats hold exactly two points, so the third has no room and moves everything to the list.
  c.Append(7, 8, 9);
  EXPECT_TRUE(InListStorage(c));
  // This call changes the storage back to flat, so the list check has to come before it.
  float const* back = c.GetCArray();
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(std::vector<float>(back, back + 9), (std::vector<float>{1, 2, 3, 4, 5, 6, 7, 8, 9}));
  // Flat again, with exactly the room of its points.
  EXPECT_FALSE(InListStorage(c));
  EXPECT_TRUE(c == Flat(Of(c), 0));
  EXPECT_EQ(c.GetCArray(), back);
}

// An array whose length is no multiple of three has room for part of a
// point: appending must not write past it.
TEST_F(CoordContainer, AppendNeverWritesPastAnArrayWithPartialRoom) {
  // Room is left for one or two floats: 10 values are three points and one float over. A check
  // that asked only whether the array was full would let Append write two floats past the end.
  for (int n : {4, 5, 10, 11}) {
    SCOPED_TRACE(n);
    float* data = static_cast<float*>(mem_Malloc(static_cast<size_t>(n) * sizeof(float)));
    for (int k = 0; k < n; ++k) data[k] = float(k);
    uti_CoordCont3D c(data, n, 3);
    c.Append(100, 101, 102);
    float const xyz[3] = {200, 201, 202};
    c.Append(uti_Coord3D(xyz));
    Points expected = Numbered(0);
    // Leftover values belong to no point and must not show up: with 10 values, the points use 0 to
    // 8 and 9 is dropped.
    for (int p = 0; p < n / 3; ++p) expected.push_back({float(3 * p), float(3 * p + 1), float(3 * p + 2)});
    expected.push_back({100, 101, 102});
    expected.push_back({200, 201, 202});
    EXPECT_EQ(Of(c), expected);
  }
}

TEST_F(CoordContainer, GrowStaysFlatBelowAHundredPoints) {
  Points points = Numbered(10);
  uti_CoordCont3D c = Flat(points, 0);
  ASSERT_TRUE(c.Grow(50));
  EXPECT_EQ(c.GetNumCoord(), 10);
  EXPECT_TRUE(c == Flat(points, 40));  // room for 150 floats, zeroed
  // Taken after Grow, which may move the array. The 40 appends that follow must then leave it
  // where it is.
  float const* array = c.GetCArray();
  for (int i = 10; i < 50; ++i) {
    c.Append(float(i), float(10 * i), float(-i));
    points.push_back({float(i), float(10 * i), float(-i)});
  }
  EXPECT_EQ(c.GetCArray(), array);  // filled in place
  EXPECT_EQ(Of(c), points);
  // At 100 points a container that already holds some switches to the list, with its points
  // unchanged.
  ASSERT_TRUE(c.Grow(100));
  EXPECT_EQ(Of(c), points);
  EXPECT_TRUE(InListStorage(c));

  // An empty container gets a flat array of any size.
  uti_CoordCont3D empty(nullptr, 0, 3);
  ASSERT_TRUE(empty.Grow(200));
  EXPECT_NE(empty.GetCArray(), nullptr);
  EXPECT_EQ(empty.GetNumCoord(), 0);
}

TEST_F(CoordContainer, GrowToFewerPointsTruncates) {
  for (bool list : {false, true}) {
    SCOPED_TRACE(list);
    uti_CoordCont3D c = Flat(Numbered(5), 0);
    // 150 is past the flat limit, so the second round runs on list storage.
    if (list) c.Remove(static_cast<int const*>(nullptr), 0), c.Grow(150);
    EXPECT_EQ(c[4][0], 4.0f);  // cached
    // A size below the current count drops the points at the end, here 3 and 4, and a negative
    // size drops them all. The container can be appended to after either.
    ASSERT_TRUE(c.Grow(3));
    EXPECT_EQ(Of(c), Numbered(3));
    c.Append(7, 7, 7);
    EXPECT_EQ(c[3][0], 7.0f);  // not the forgotten point 4
    ASSERT_TRUE(c.Grow(-2));
    EXPECT_EQ(c.GetNumCoord(), 0);
    c.Append(1, 2, 3);
    EXPECT_EQ(Of(c), (Points{{1, 2, 3}}));
  }
}

TEST_F(CoordContainer, AreCoordsEqualComparesTheSquaredDistance) {
  uti_CoordCont3D c = Flat({{0, 0, 0}, {0.5f, 0, 0}, {1, 0, 0}, {0, 0.6f, 0.8f}}, 0);
  struct Case {
    int i, j;
    float tol;
    bool equal;
  } const cases[] = {
      {0, 0, 0, false}, {0, 1, 1, true}, {0, 2, 1, false}, {0, 3, 1, false}, {0, 1, -1, true},
      {0, 2, 1.01f, true}, {-1, 0, 5, false}, {0, 4, 5, false}, {4, 4, 5, false},
  };
  for (Case const& k : cases)
    EXPECT_EQ(c.AreCoordsEqual(k.i, k.j, k.tol), k.equal) << k.i << " " << k.j << " " << k.tol;
}

TEST_F(CoordContainer, EqualityAcrossStoragesAndCapacities) {
  Points const points = Numbered(3);
  uti_CoordCont3D flat = Flat(points, 0);
  uti_CoordCont3D list(nullptr, 0, 3);
  float const xyz[3][3] = {{0, 0, 0}, {1, 10, -1}, {2, 20, -2}};
  list.Append(xyz, 3);
  EXPECT_TRUE(flat == list);
  EXPECT_TRUE(list == flat);
  // Two flat arrays must agree in room as well as in points: 9 floats against 12 here.
  EXPECT_TRUE(flat != Flat(points, 1));  // spare room takes part
  EXPECT_TRUE(flat == Flat(points, 0));
  EXPECT_TRUE(list != Flat(Numbered(2), 0));
  list.SetCoord(2, 9, 9, 9);
  EXPECT_TRUE(flat != list);
}

// The upper limits differ: SetCoord accepts an index equal to the count and appends there, whereas
// Remove needs an existing point.
TEST_F(CoordContainer, SetCoordAndRemoveCheckBothEnds) {
  for (bool list : {false, true}) {
    SCOPED_TRACE(list);
    uti_CoordCont3D c = Flat(Numbered(5), 0);
    if (list) c.Grow(100);
    EXPECT_FALSE(c.SetCoord(-1, 1, 1, 1));
    EXPECT_FALSE(c.SetCoord(6, 1, 1, 1));
    EXPECT_FALSE(c.Remove(5));
    EXPECT_FALSE(c.Remove(-1));
    // One bad index refuses the whole call, so the valid index 1 must not be removed either.
    int const bad[] = {1, 5};
    EXPECT_FALSE(c.Remove(bad, 2));
    EXPECT_EQ(Of(c), Numbered(5));
    // This read caches point 1, so the SetCoord that follows has a stale value to get rid of.
    EXPECT_EQ(c[1][1], 10.0f);
    EXPECT_TRUE(c.SetCoord(1, 8, 8, 8));
    EXPECT_EQ(c[1][1], 8.0f);  // the cached point was forgotten
    EXPECT_TRUE(c.SetCoord(5, 5, 50, -5));  // at the count: appends
    EXPECT_EQ(c.GetNumCoord(), 6);
    // Indices may be unsorted and repeated, and they refer to the points as they were before the
    // call. Points 1 and 3 go once each, leaving four of six.
    int const gone[] = {3, 1, 3};
    EXPECT_TRUE(c.Remove(gone, 3));
    EXPECT_EQ(Of(c), (Points{{0, 0, 0}, {2, 20, -2}, {4, 40, -4}, {5, 50, -5}}));
  }
  uti_CoordCont3D five = Flat(Numbered(5), 0);
  cow_List<int> indices;
  indices.Append(1);
  indices.Append(3);
  EXPECT_TRUE(five.Remove(indices));
  EXPECT_EQ(Of(five), (Points{{0, 0, 0}, {2, 20, -2}, {4, 40, -4}}));
}

TEST_F(CoordContainer, BulkAppendsIgnoreWhatIsNoWholePoint) {
  uti_CoordCont3D c = Flat(Numbered(1), 10);
  float const v[7] = {1, 2, 3, 4, 5, 6, 7};
  // Only dimensions 2 and 3 append anything; others are ignored without an error.
  for (int dim : {0, 1, 4, -3}) c.Append(v, 7, dim);
  c.Append(v, -3, 3);
  EXPECT_EQ(Of(c), Numbered(1));
  c.Append(v, 7, 3);  // two points; the seventh value is ignored
  c.Append(v, 5, 2);  // two pairs
  EXPECT_EQ(Of(c), (Points{{0, 0, 0}, {1, 2, 3}, {4, 5, 6}, {1, 2, 0}, {3, 4, 0}}));
  // The source grows while it is read, so the number of points to copy must be fixed first. Five
  // points become ten, and c[9] is a copy of c[4], which is (3, 4, 0).
  c.Append(c);
  EXPECT_EQ(c.GetNumCoord(), 10);
  EXPECT_EQ(c[9][1], 4.0f);
}

TEST_F(CoordContainer, CopiesAreIndependentAndShareTheIdentity) {
  uti_CoordCont3D flat = Flat(Numbered(4), 2);
  uti_CoordCont3D list = Flat(Numbered(4), 0);
  list.Grow(100);
  for (uti_CoordCont3D* original : {&flat, &list}) {
    uti_CoordCont3D copy(*original);
    // A copy keeps the identity of its original but has its own points, so equal identities do not
    // mean equal contents once either has changed.
    EXPECT_EQ(copy.GetUid().GetEntry(), original->GetUid().GetEntry());
    EXPECT_TRUE(copy == *original);
    copy.SetCoord(0, 9, 9, 9);
    copy.Append(1, 1, 1);
    EXPECT_EQ(Of(*original), Numbered(4));
    uti_CoordCont3D assigned(nullptr, 0, 3);
    assigned = *original;
    // Self-assignment must keep the points, so the old storage cannot be released before it has
    // been read.
    assigned = assigned;
    EXPECT_TRUE(assigned == *original);
    EXPECT_EQ(assigned.GetUid().GetEntry(), original->GetUid().GetEntry());
    assigned.Remove(0);
    EXPECT_EQ(Of(*original), Numbered(4));
  }
  // SetCArray frees the flat array and takes the new one.
  float* data = Buffer({1, 2, 3, 4, 5, 6, 7});
  flat.SetCArray(data, 7, 3);
  EXPECT_EQ(Of(flat), (Points{{1, 2, 3}, {4, 5, 6}}));
  EXPECT_EQ(flat.GetCArray(), data);
  // Three values in pairs make one point, and the third value is ignored.
  list.SetCArray(Buffer({1, 2, 3}), 3, 2);
  EXPECT_EQ(Of(list), (Points{{1, 2, 0}}));
}

TEST_F(CoordContainer, IndexedPointIsTheCachedScratchPoint) {
  uti_CoordCont3D c = Flat(Numbered(3), 0);
  uti_Coord3D const a = c[2];
  uti_Coord3D const b = c[2];
  // Both copies carry the same identity, so both reads went through one scratch point and did not
  // create a new one each time.
  EXPECT_EQ(a.GetUid().GetEntry(), b.GetUid().GetEntry());
  EXPECT_EQ(a[2], -2.0f);
  float x, y;
  EXPECT_TRUE(c.GetCoord(1, x, y));
  EXPECT_EQ(y, 10.0f);
}

TEST(CoordContainerDeathTest, IndexOutsideThePointsEndsTheProcess) {
  // In this style the child process runs the test again from its start, which avoids forking in
  // the middle of a program that may have threads.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  // The first container has flat room for five points but holds three, so c[3] lies inside the
  // array and must still be refused: the limit is the count, not the room. The empty pattern
  // accepts any output, so only the end of the process is checked.
  for (bool list : {false, true}) {
    EXPECT_DEATH(
        {
          uti_CoordCont3D c = Flat(Numbered(3), 2);
          if (list) c.Grow(100);
          (void)c[3];
        },
        "");
    EXPECT_DEATH(
        {
          uti_CoordCont3D c = Flat(Numbered(3), 0);
          if (list) c.Grow(100);
          (void)c[-1];
        },
        "");
  }
  EXPECT_DEATH((void)uti_Coord3D()[3], "");
}

}  // namespace
