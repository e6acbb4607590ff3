/*
 * Writes list, array, map and tree exchange values into a fake store, reads them back, and
 * compares records, log lines and identities. List and array values start from a built value and
 * go through RoundTrip; map and tree values start from a hand-made record and go through
 * ReadThenWrite. Both fill an Outcome, which the table-driven test checks against one Row per
 * value type. The Elements overloads turn containers and records into the same kind of text list,
 * so that any two of them compare with a plain equality. Each run uses fresh stores, because the
 * checks read the store's whole log.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "cls/cls_xp1DArrayInt.h"
#include "cls/cls_xp1DArrayListDouble.h"
#include "cls/cls_xp1DArrayListFloat.h"
#include "cls/cls_xp1DArrayListInt.h"
#include "cls/cls_xp1DArrayListString.h"
#include "cls/cls_xp1DArrayListUint.h"
#include "cls/cls_xp2DArrayDouble.h"
#include "cls/cls_xp2DArrayFloat.h"
#include "cls/cls_xp2DArrayInt.h"
#include "cls/cls_xpBtreeString2Uint.h"
#include "cls/cls_xpListDouble.h"
#include "cls/cls_xpListFloat.h"
#include "cls/cls_xpListInt.h"
#include "cls/cls_xpListString.h"
#include "cls/cls_xpMapString2Float.h"
#include "cls/cls_xpMapString2String.h"
#include "cow/cow_BtreeIterator.h"
#include "cow/cow_ConstMapIterator.h"
#include "exchange_value_io.h"
#include "fake_backend.h"

namespace {

typedef std::vector<std::string> Texts;

// The text carries a type letter before the value, such as "i:10" for an int and "u:1" for an
// unsigned, so an element stored with the wrong type shows up as a difference even when the number
// is the same.
template <class T>
std::string Text(T const& v) {
  return fake_Format(fake_ToValue(v));
}

template <class T>
Texts Elements(cow_List<T> const& list) {
  Texts out;
  for (int i = 0; i < list.Length(); ++i) out.push_back(Text(list.ConstGet(i)));
  return out;
}
// Walks row by row, which is the order the record's flat list is expected to have.
template <class T>
Texts Elements(cow_2DArray<T> const& array) {
  Texts out;
  for (int i = 0; i < array.NumRows(); ++i)
    for (int j = 0; j < array.NumCols(); ++j) out.push_back(Text(array(i, j)));
  return out;
}
// Gives entries as key=value in the order the map's own iterator yields them, which need not be
// sorted. Callers that compare with another source must sort both sides or build an equal map.
template <class V>
Texts Elements(cow_Map<cow_String, V> const& map) {
  Texts out;
  cow_ConstMapIterator<cow_String, V> it(map);
  for (it.First(); !it.IsDone(); it.Next()) out.push_back(Text(it.CurrentKey()) + "=" + Text(it.CurrentValue()));
  return out;
}
template <class V>
Texts Elements(cow_Btree<cow_String, V> const& tree) {
  Texts out;
  cow_BtreeIterator<cow_String, V> it(tree);
  for (it.First(); !it.IsDone(); it.Next()) out.push_back(Text(it.CurrentKey()) + "=" + Text(it.CurrentValue()));
  return out;
}
// Both containers are walked, and the one a record leaves empty adds nothing. A list record so
// yields plain values and a map record yields key=value texts, in the same format as the overloads
// above.
Texts Elements(fake_Record const& r) {
  Texts out;
  for (fake_Value const& v : r.m_List) out.push_back(fake_Format(v));
  for (auto const& [k, v] : r.m_Map) out.push_back(fake_Format(k) + "=" + fake_Format(v));
  return out;
}

// What one write and read of a value showed.
struct Outcome {
  unsigned m_ClassId = 0;
  bool m_RecordUid = false;     // the record carries the value's uid
  Texts m_Code;                 // the collection-type checks
  Texts m_Made;                 // how the writer was made
  // The -1 here and in m_Live matches no row, so a field that was never filled in fails the
  // comparison.
  int m_ValuesPerRow = -1;
  Texts m_Written;              // what the record holds, in order
  Texts m_Expected;             // the value's elements, in the order the shape writes
  Texts m_ReadBack;             // the elements of the value read back
  bool m_ReadUid = false;       // the value read back has the stored uid
  int m_Live = -1;              // back-end objects alive afterwards
};

// This returns void because ASSERT_NE can only be used in such a function. On a null record it
// leaves the Outcome at its defaults, and the caller goes on; the class id of 0 then fails the
// row's check.
template <class V>
void Observe(fake_Store& store, V const& value, fake_Record const* record, Outcome& o) {
  ASSERT_NE(record, nullptr);
  o.m_ClassId = record->m_ClassId;
  // Identity is compared by catalog entry, so the record must carry the very uid of the value and
  // not just some uid.
  o.m_RecordUid = record->m_Uid && record->m_Uid->GetEntry() == value.GetUid().GetEntry();
  o.m_Code = exchange_Lines(store, "CheckCollectionType");
  // The search text matches both the list and the map writer lines. Cutting at the first dot drops
  // the name of the logging object and leaves, for example, ".MakeWriteListPrim(i:1)".
  for (std::string const& line : exchange_Lines(store, "Prim(")) o.m_Made.push_back(line.substr(line.find('.')));
  o.m_ValuesPerRow = record->m_ValuesPerRow;
  o.m_Written = Elements(*record);
  o.m_Expected = Elements(value.GetCow());
}

// A list or array value written, then read back with the extra arguments.
template <class V, class... Extra>
Outcome RoundTrip(V const& value, Extra... extra) {
  fake_Store store;
  Outcome o;
  // The write runs while the arguments are evaluated, so the log is complete when Observe reads
  // it, and nothing has been read from the store yet.
  Observe(store, value, exchange_Write(store, value), o);
  {
    // The inner block ends the life of the value read back before the live objects are counted
    // below; otherwise anything it still held could be counted too.
    V const back = exchange_Read<V>(store, extra...);
    o.m_ReadBack = Elements(back.GetCow());
    o.m_ReadUid = back.GetUid().GetEntry() == value.GetUid().GetEntry();
  }
  o.m_Live = store.m_Live;
  return o;
}

// A map or tree value read from a stored record of the entries, then
// written: what it wrote is what it holds, in the shape's order.
template <class V>
Outcome ReadThenWrite(std::vector<std::pair<fake_Value, fake_Value>> const& entries) {
  fake_Store stored;
  auto& record = stored.m_Root.m_Children["value"];
  record = std::make_unique<fake_Record>();
  record->m_ClassId = 0x230002;
  // Gives the stored record an identity of its own, which the value read from it must take over.
  record->m_Uid.emplace();
  record->m_Map = entries;
  Outcome o;
  V const value = exchange_Read<V>(stored);
  o.m_ReadUid = value.GetUid().GetEntry() == record->m_Uid->GetEntry();
  // A second store keeps the log that Observe searches free of anything the read did on the first
  // one.
  fake_Store store;
  Observe(store, value, exchange_Write(store, value), o);
  // Here the field holds the stored entries and not a value read back, so the later comparison
  // sets what was written against what was first stored.
  o.m_ReadBack = Elements(*record);
  o.m_Live = store.m_Live + stored.m_Live;
  return o;
}

// A braced list gives no type to deduce, so calls such as ListOf<int>({3, -1, 7}) name T, while
// ListOf(kTexts) can leave it out.
template <class T>
cow_List<T> ListOf(std::vector<T> const& values) {
  cow_List<T> list;
  for (T const& v : values) list.Append(v);
  return list;
}

// Cell (i, j) holds 10 * i + j, so a 2 x 3 grid reads 0, 1, 2, 10, 11, 12. With at most ten
// columns each cell is distinct, and swapped rows and columns become visible.
template <class T>
cow_2DArray<T> Grid(int rows, int cols) {
  cow_2DArray<T> a(rows, cols);
  for (int i = 0; i < rows; ++i)
    for (int j = 0; j < cols; ++j) a(i, j) = T(10 * i + j);
  return a;
}

// One line of the test table: the run to make, then the class id, collection code, writer call and
// values per row that the record and the log must show.
struct Row {
  char const* m_Name;
  // Deferred so that the run happens inside the loop, where the trace already names the row if an
  // assertion in Observe fails.
  std::function<Outcome()> m_Run;
  unsigned m_ClassId;
  int m_Code;
  char const* m_Made;
  int m_ValuesPerRow;
};

// The empty string sits between two others, so that dropping it would shift the last element.
std::vector<cow_String> const kTexts = {cow_String("alpha"), cow_String(""), cow_String("c")};
std::vector<std::pair<fake_Value, fake_Value>> const kFloatEntries = {
    {fake_Value(std::string("b")), fake_Value(2.5f)},
    {fake_Value(std::string("a")), fake_Value(-1.0f)},
    {fake_Value(std::string("zz")), fake_Value(0.0f)}};
std::vector<std::pair<fake_Value, fake_Value>> const kTextEntries = {
    {fake_Value(std::string("k1")), fake_Value(std::string("v1"))},
    {fake_Value(std::string("")), fake_Value(std::string("empty key"))}};
// The keys are deliberately out of order, and 4000000000 is above the largest int, so a detour
// through a signed type would show.
std::vector<std::pair<fake_Value, fake_Value>> const kUintEntries = {
    {fake_Value(std::string("m")), fake_Value(3u)},
    {fake_Value(std::string("b")), fake_Value(4000000000u)},
    {fake_Value(std::string("x")), fake_Value(0u)},
    {fake_Value(std::string("a")), fake_Value(1u)}};

TEST(ExchangeValueRoundTrip, EveryValueWritesItsRecordAndReadsItBack) {
  // Handed by address to the read constructors that take a further argument. The lambdas capture
  // it by reference and run later, so it must outlive the table.
  cls_Uid out;
  // The collection code depends on both shape and element type: int is 54 in a list and 84 in a 2D
  // array. For a 2D array the number in the writer call is its column count, so the 2 x 3 grid
  // expects "d:3" and 3 values per row.
  std::vector<Row> const rows = {
      {"1DArrayListInt", [&] { return RoundTrip(cls_xp1DArrayListIntFromCow(ListOf<int>({3, -1, 7})), &out); },
       0x230001, 54, ".MakeWriteListPrim(i:1)", 1},
      {"1DArrayListUint",
       [&] { return RoundTrip(cls_xp1DArrayListUintFromCow(ListOf<unsigned>({4000000000u, 0u})), &out); }, 0x230001,
       57, ".MakeWriteListPrim(u:1)", 1},
      {"1DArrayListFloat",
       [&] { return RoundTrip(cls_xp1DArrayListFloatFromCow(ListOf<float>({1.5f, -0.25f})), &out); }, 0x230001, 53,
       ".MakeWriteListPrim(f:1)", 1},
      {"1DArrayListDouble",
       [&] { return RoundTrip(cls_xp1DArrayListDoubleFromCow(ListOf<double>({1e300, -2.0, 0.5})), &out); },
       0x230001, 52, ".MakeWriteListPrim(d:1)", 1},
      {"1DArrayListString", [&] { return RoundTrip(cls_xp1DArrayListStringFromCow(ListOf(kTexts)), &out); },
       0x230001, 55, ".MakeWriteListPrim(s:1)", 1},
      {"1DArrayInt", [] { return RoundTrip(cls_xp1DArrayIntFromCow(ListOf<int>({9, 8}))); }, 0x230001, 54,
       ".MakeWriteListPrim(i:1)", 1},
      {"ListInt", [] { return RoundTrip(cls_xpListIntFromCow(ListOf<int>({1, 2, 3, 4}))); }, 0x230001, 54,
       ".MakeWriteListPrim(i:1)", 1},
      {"ListFloat", [] { return RoundTrip(cls_xpListFloatFromCow(ListOf<float>({0.125f}))); }, 0x230001, 53,
       ".MakeWriteListPrim(f:1)", 1},
      {"ListDouble", [] { return RoundTrip(cls_xpListDoubleFromCow(ListOf<double>({-3.5, 2.25}))); }, 0x230001, 52,
       ".MakeWriteListPrim(d:1)", 1},
      {"ListString", [] { return RoundTrip(cls_xpListStringFromCow(ListOf(kTexts))); }, 0x230001, 55,
       ".MakeWriteListPrim(s:1)", 1},
      {"2DArrayDouble", [&] { return RoundTrip(cls_xp2DArrayDoubleFromCow(Grid<double>(2, 3)), &out); }, 0x230001,
       82, ".MakeWriteListPrim(d:3)", 3},
      {"2DArrayFloat", [] { return RoundTrip(cls_xp2DArrayFloatFromCow(Grid<float>(3, 2))); }, 0x230001, 83,
       ".MakeWriteListPrim(f:2)", 2},
      {"2DArrayInt", [] { return RoundTrip(cls_xp2DArrayIntFromCow(Grid<int>(1, 4))); }, 0x230001, 84,
       ".MakeWriteListPrim(i:4)", 4},
      {"MapString2Float", [] { return ReadThenWrite<cls_xpMapString2Float>(kFloatEntries); }, 0x230002, 63,
       ".MakeWriteMapString2Prim(f:)", 0},
      {"MapString2String", [] { return ReadThenWrite<cls_xpMapString2String>(kTextEntries); }, 0x230002, 65,
       ".MakeWriteMapString2Prim(s:)", 0},
      {"BtreeString2Uint", [] { return ReadThenWrite<cls_xpBtreeString2Uint>(kUintEntries); }, 0x230002, 66,
       ".MakeWriteMapString2Prim(u:)", 0},
  };
  for (Row const& row : rows) {
    SCOPED_TRACE(row.m_Name);
    Outcome const o = row.m_Run();
    EXPECT_EQ(o.m_ClassId, row.m_ClassId);
    EXPECT_TRUE(o.m_RecordUid);
    // Comparing whole vectors also demands exactly one such log line, so a missing or repeated
    // check fails.
    EXPECT_EQ(o.m_Code, Texts{"mw1.CheckCollectionType(" + std::to_string(row.m_Code) + ", value)"});
    EXPECT_EQ(o.m_Made, Texts{row.m_Made});
    EXPECT_EQ(o.m_ValuesPerRow, row.m_ValuesPerRow);
    // Two empty lists would compare equal, so this makes sure that the next check has something to
    // compare.
    EXPECT_FALSE(o.m_Expected.empty());
    EXPECT_EQ(o.m_Written, o.m_Expected);
    EXPECT_TRUE(o.m_ReadUid);
    EXPECT_EQ(o.m_Live, 0);
    Texts written = o.m_Written, read = o.m_ReadBack;
    if (row.m_ClassId == 0x230002) {
      // A map writes in its node order, not in the stored order.
      std::sort(written.begin(), written.end());
      std::sort(read.begin(), read.end());
    }
    EXPECT_EQ(written, read);
  }
}

TEST(ExchangeValueRoundTrip, ShapesWriteInTheirOrder) {
  // Row-major: row 0, then row 1.
  Outcome const grid = RoundTrip(cls_xp2DArrayIntFromCow(Grid<int>(2, 3)));
  EXPECT_EQ(grid.m_Written, (Texts{"i:0", "i:1", "i:2", "i:10", "i:11", "i:12"}));
  // The tree ascending whatever the stored order; the map in its node order.
  Outcome const tree = ReadThenWrite<cls_xpBtreeString2Uint>(kUintEntries);
  EXPECT_EQ(tree.m_Written, (Texts{"s:a=u:1", "s:b=u:4000000000", "s:m=u:3", "s:x=u:0"}));
  cow_Map<cow_String, float> map;
  // The same entries go in, in the stored order, so walking this map gives the expected node order
  // without spelling it out.
  for (auto const& [k, v] : kFloatEntries) map.Insert(cow_String(std::get<std::string>(k).c_str()), std::get<float>(v));
  EXPECT_EQ(ReadThenWrite<cls_xpMapString2Float>(kFloatEntries).m_Written, Elements(map));
}

TEST(ExchangeValueRoundTrip, EmptyListGetsAWriterWithoutValues) {
  fake_Store store;
  cls_xpListInt const empty;
  fake_Record const* record = exchange_Write(store, empty);
  ASSERT_NE(record, nullptr);
  EXPECT_TRUE(record->m_List.empty());
  // Even with no elements one list writer is made, with one value per row, and no value line
  // follows it.
  EXPECT_EQ(exchange_Lines(store, ".MakeWriteListPrim(i:1)").size(), 1u);
  EXPECT_TRUE(exchange_Lines(store, ".WriteValue").empty());
  cls_xpListInt const back = exchange_Read<cls_xpListInt>(store);
  EXPECT_EQ(back.GetCow().Length(), 0);
  // The identity must survive the round trip even when there is no element to carry.
  EXPECT_EQ(back.GetUid().GetEntry(), empty.GetUid().GetEntry());
}

}  // namespace
