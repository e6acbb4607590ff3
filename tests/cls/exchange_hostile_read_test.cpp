#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "cls/cls_ReadVisitor.h"
#include "cls/cls_xp1DArrayListDouble.h"
#include "cls/cls_xp1DArrayListString.h"
#include "cls/cls_xp2DArrayDouble.h"
#include "cls/cls_xp2DArrayFloat.h"
#include "cls/cls_xp2DArrayInt.h"
#include "cls/cls_xpListDouble.h"
#include "cls/cls_xpListInt.h"
#include "hostile_list_reader.h"

namespace {

struct ListCase {
  int m_Size;
  int64_t m_Values;
};

// Whatever Size a damaged record claims, a list holds the values it hands
// out, in order, and the reader goes.
TEST(ExchangeHostileRead, ListsHoldWhatTheReaderHandsOut) {
  ListCase const cases[] = {{-5, 3}, {INT_MIN, 2}, {0, 4}, {INT_MAX, 3}, {1, 40}, {100000, 1}};
  for (ListCase const& c : cases) {
    SCOPED_TRACE(std::to_string(c.m_Size) + " / " + std::to_string(c.m_Values));
    hostile_MementoRead memento({c.m_Size, 1, c.m_Values});
    cls_ReadVisitor visitor(&memento);
    cls_Uid out;
    cls_xp1DArrayListDouble const doubles(visitor, &out);
    cls_xpListDouble const reserved(visitor);
    cls_xpListInt const plain(visitor);
    cls_xp1DArrayListString const texts(visitor, nullptr);
    for (int i = 0; i < c.m_Values; ++i) {
      EXPECT_EQ(doubles.GetCow().ConstGet(i), double(i + 1));
      EXPECT_EQ(reserved.GetCow().ConstGet(i), double(i + 1));
      EXPECT_EQ(plain.GetCow().ConstGet(i), i + 1);
      EXPECT_EQ(texts.GetCow().ConstGet(i), cow_String(i + 1));
    }
    EXPECT_EQ(doubles.GetCow().Length(), c.m_Values);
    EXPECT_EQ(texts.GetCow().Length(), c.m_Values);
    EXPECT_EQ(memento.m_Counters.m_LiveReaders, 0);
    EXPECT_EQ(memento.m_Counters.m_Taken, 4 * c.m_Values);
  }
}

struct GridCase {
  int m_Size;
  int m_PerRow;
  int64_t m_Values;
  int m_Rows;
  int m_Cols;
  int64_t m_Taken;  // values drained from the reader
};

template <class V>
void CheckGrid(GridCase const& c) {
  hostile_MementoRead memento({c.m_Size, c.m_PerRow, c.m_Values});
  cls_ReadVisitor visitor(&memento);
  V const value = [&] {
    if constexpr (std::is_same_v<V, cls_xp2DArrayDouble>)
      return V(visitor, nullptr);
    else
      return V(visitor);
  }();
  ASSERT_EQ(value.GetCow().NumRows(), c.m_Rows);
  ASSERT_EQ(value.GetCow().NumCols(), c.m_Cols);
  // Elements past the values handed out stay as made (not initialised).
  for (int64_t k = 0; k < int64_t(c.m_Rows) * c.m_Cols && k < c.m_Values; ++k)
    EXPECT_EQ(value.GetCow()(int(k / c.m_Cols), int(k % c.m_Cols)), k + 1);
  EXPECT_EQ(memento.m_Counters.m_LiveReaders, 0);
  EXPECT_EQ(memento.m_Counters.m_Taken, c.m_Taken);
}

// Columns or rows of 0 or below give 0 x 0 and leave the values unread;
// values beyond rows x columns are read and dropped.
TEST(ExchangeHostileRead, ArraysKeepToTheStoredShape) {
  GridCase const cases[] = {
      {6, 3, 6, 2, 3, 6},         {6, 3, 20, 2, 3, 20},  {7, 3, 7, 2, 3, 7},      {6, 3, 2, 2, 3, 2},
      {6, 0, 6, 0, 0, 0},         {6, -3, 6, 0, 0, 0},   {-6, 3, 6, 0, 0, 0},     {2, 3, 2, 0, 0, 0},
      {INT_MIN, -1, 5, 0, 0, 0},  {INT_MIN, 1, 5, 0, 0, 0}, {5, INT_MIN, 5, 0, 0, 0}, {5, INT_MAX, 5, 0, 0, 0},
  };
  for (GridCase const& c : cases) {
    SCOPED_TRACE(std::to_string(c.m_Size) + " / " + std::to_string(c.m_PerRow) + " / " + std::to_string(c.m_Values));
    CheckGrid<cls_xp2DArrayDouble>(c);
    CheckGrid<cls_xp2DArrayFloat>(c);
    CheckGrid<cls_xp2DArrayInt>(c);
  }
}

// Without a memento there is nothing to read: an empty value with a new
// identity.
TEST(ExchangeHostileRead, NoMementoGivesAnEmptyValue) {
  cls_ReadVisitor visitor(static_cast<cls_MementoRead*>(nullptr));
  cls_Uid out;
  cls_UidCatalogEntry const* const before = out.GetEntry();
  {
    cls_xp1DArrayListDouble const list(visitor, &out);
    EXPECT_EQ(list.GetCow().Length(), 0);
    cls_xp2DArrayInt const grid(visitor);
    EXPECT_EQ(grid.GetCow().NumRows(), 0);
  }
  EXPECT_NE(out.GetEntry(), before);
}

}  // namespace
