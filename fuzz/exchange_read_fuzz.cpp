// Exchange values read from damaged stored records: a list reader that
// claims any Size and values per row and hands out any number of values,
// and stored maps whose entries hold values of any type under any keys.
// Lists hold exactly the values handed out, in order; arrays have the
// shape the stored Size and values per row give (0 x 0 when either is 0 or
// below) and hold the first values; maps hold what std::map's
// insert_or_assign makes of the entries (the tree what emplace makes); the
// map of float lists holds each key's last list. Every reader goes, and
// every memento the back end handed out is released.
//
// The array shape is trusted, so the target keeps the claimed element
// count of arrays within 2^20; lists may claim any Size.

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "cls/cls_ReadVisitor.h"
#include "cls/cls_xoMap.h"
#include "cls/cls_xp1DArrayListDouble.h"
#include "cls/cls_xp1DArrayListFloat.h"
#include "cls/cls_xp1DArrayListString.h"
#include "cls/cls_xp1DArrayListUint.h"
#include "cls/cls_xp2DArrayDouble.h"
#include "cls/cls_xp2DArrayFloat.h"
#include "cls/cls_xp2DArrayInt.h"
#include "cls/cls_xpBtreeString2Uint.h"
#include "cls/cls_xpListInt.h"
#include "cls/cls_xpListString.h"
#include "cls/cls_xpMapString2Float.h"
#include "cls/cls_xpMapString2String.h"
#include "cow/cow_BtreeIterator.h"
#include "cow/cow_ConstMapIterator.h"
#include "fake_backend.h"
#include "fuzz/fuzz_program.h"
#include "hostile_list_reader.h"

namespace {

cls_FieldHandle const g_Field("value", 0);

template <class V, class... Extra>
void CheckList(hostile_ListShape const& shape, Extra... extra) {
  hostile_MementoRead memento(shape);
  {
    cls_ReadVisitor visitor(&memento);
    V const value(visitor, extra...);
    auto const& list = value.GetCow();
    PLINTOR_FUZZ_CHECK(list.Length() == shape.m_Values);
    using E = std::decay_t<decltype(list.ConstGet(0))>;
    for (int i = 0; i < list.Length(); ++i) PLINTOR_FUZZ_CHECK(list.ConstGet(i) == E(i + 1));
  }
  PLINTOR_FUZZ_CHECK(memento.m_Counters.m_LiveReaders == 0);
}

template <class V, class... Extra>
void CheckArray(hostile_ListShape const& shape, Extra... extra) {
  hostile_MementoRead memento(shape);
  int const cols = shape.m_ValuesPerRow > 0 ? shape.m_ValuesPerRow : 0;
  int const rows = cols > 0 && shape.m_Size / cols > 0 ? shape.m_Size / cols : 0;
  {
    cls_ReadVisitor visitor(&memento);
    V const value(visitor, extra...);
    auto const& array = value.GetCow();
    PLINTOR_FUZZ_CHECK(array.NumRows() == (rows ? rows : 0));
    PLINTOR_FUZZ_CHECK(array.NumCols() == (rows ? cols : 0));
    int64_t const held = int64_t(rows) * cols;
    for (int64_t k = 0; k < held && k < shape.m_Values; ++k)
      PLINTOR_FUZZ_CHECK(array(int(k / cols), int(k % cols)) == std::decay_t<decltype(array(0, 0))>(k + 1));
  }
  PLINTOR_FUZZ_CHECK(memento.m_Counters.m_LiveReaders == 0);
  PLINTOR_FUZZ_CHECK(memento.m_Counters.m_Taken == (rows ? shape.m_Values : 0));
}

// A short text key without NULs: the map's keys compare up to the first NUL
// (cow_Map), which std::map's do not.
std::string Key(plintor_fuzz_Reader& in) {
  std::string key = plintor_fuzz_Bytes(in, 3);
  for (char& c : key)
    if (c == '\0') c = '@';
  return key;
}

fake_Value AnyValue(plintor_fuzz_Reader& in) {
  switch (in.Byte() % 4) {
    case 0: return fake_Value(Key(in));
    case 1: return fake_Value(float(plintor_fuzz_Int(in)) / 4);
    case 2: return fake_Value(unsigned(plintor_fuzz_Key32(in)));
    default: return fake_Value(plintor_fuzz_Int(in));
  }
}

// The model of a stored map: a value of another type reads as the reader's
// buffer was, V().
template <class V, bool FirstStays>
std::map<std::string, std::string> Model(std::vector<std::pair<fake_Value, fake_Value>> const& entries) {
  std::map<std::string, std::string> model;
  for (auto const& [k, v] : entries) {
    cow_String key;
    fake_FromValue(k, key);
    V value = V();
    fake_FromValue(v, value);
    std::string const text = fake_Format(fake_ToValue(value));
    std::string const name(key.c_str(), key.Length());
    if (FirstStays)
      model.emplace(name, text);
    else
      model.insert_or_assign(name, text);
  }
  return model;
}

template <class It, class C>
std::map<std::string, std::string> Contents(C const& container) {
  std::map<std::string, std::string> out;
  It it(container);
  for (it.First(); !it.IsDone(); it.Next())
    out[std::string(it.CurrentKey().c_str(), it.CurrentKey().Length())] = fake_Format(fake_ToValue(it.CurrentValue()));
  return out;
}

template <class V>
V ReadField(fake_Store& store) {
  cls_ReadVisitor root(new fake_MementoRead(store, store.m_Root));
  cls_ReadVisitor field(root, g_Field);
  return V(field);
}

void CheckMaps(plintor_fuzz_Reader& in) {
  fake_Store store;
  store.m_NeedsDeletion = in.Flag();
  auto& record = store.m_Root.m_Children["value"];
  record = std::make_unique<fake_Record>();
  for (int n = int(in.Number(24)); n > 0 && !in.AtEnd(); --n) {
    fake_Value key = in.Byte() % 8 ? fake_Value(Key(in)) : AnyValue(in);
    record->m_Map.emplace_back(key, AnyValue(in));
  }
  {
    auto const floats = ReadField<cls_xpMapString2Float>(store);
    PLINTOR_FUZZ_CHECK((Contents<cow_ConstMapIterator<cow_String, float>>(floats.GetCow()) ==
                        Model<float, false>(record->m_Map)));
    auto const texts = ReadField<cls_xpMapString2String>(store);
    PLINTOR_FUZZ_CHECK((Contents<cow_ConstMapIterator<cow_String, cow_String>>(texts.GetCow()) ==
                        Model<cow_String, false>(record->m_Map)));
    auto const tree = ReadField<cls_xpBtreeString2Uint>(store);
    PLINTOR_FUZZ_CHECK((Contents<cow_BtreeIterator<cow_String, unsigned int>>(tree.GetCow()) ==
                        Model<unsigned int, true>(record->m_Map)));
  }
  store.DropKept();
  PLINTOR_FUZZ_CHECK(store.m_Live == 0);
}

// Stored entries of float lists under texts; each key keeps its last list.
void CheckFloatListMap(plintor_fuzz_Reader& in) {
  fake_Store store;
  store.m_NeedsDeletion = in.Flag();
  auto& record = store.m_Root.m_Children["value"];
  record = std::make_unique<fake_Record>();
  std::map<std::string, size_t> last;
  for (int n = int(in.Number(12)); n > 0 && !in.AtEnd(); --n) {
    std::string const key = Key(in);
    auto entry = std::make_unique<fake_Record>();
    for (int k = int(in.Number(6)); k > 0; --k) entry->m_List.push_back(AnyValue(in));
    if (in.Flag()) entry->m_Uid.emplace();
    last[key] = record->m_Objects.size();
    record->m_Objects.emplace_back(fake_Value(key), std::move(entry));
  }
  {
    auto const map = ReadField<cls_xoMap<cow_String, cls_xp1DArrayListFloat>>(store);
    PLINTOR_FUZZ_CHECK(map.GetCow().Length() == int(last.size()));
    for (auto const& [key, index] : last) {
      cow_String const name(key.c_str(), int32_t(key.size()));
      PLINTOR_FUZZ_CHECK(map.GetCow().IsMember(name));
      fake_Record const& stored = *record->m_Objects[index].second;
      cls_xp1DArrayListFloat const& list = map.GetCow().ConstGet(name);
      PLINTOR_FUZZ_CHECK(list.GetCow().Length() == int(stored.m_List.size()));
      for (size_t i = 0; i < stored.m_List.size(); ++i) {
        float expected = 0.0f;
        fake_FromValue(stored.m_List[i], expected);
        float const got = list.GetCow().ConstGet(int(i));
        PLINTOR_FUZZ_CHECK(fake_Format(fake_Value(got)) == fake_Format(fake_Value(expected)));
      }
      if (stored.m_Uid) PLINTOR_FUZZ_CHECK(list.GetUid().GetEntry() == stored.m_Uid->GetEntry());
    }
  }
  store.DropKept();
  PLINTOR_FUZZ_CHECK(store.m_Live == 0);
}

}  // namespace

int plintor_fuzz_exchange_read(uint8_t const* data, size_t size) {
  plintor_fuzz_start();
  plintor_fuzz_Reader in(data, size);
  hostile_ListShape shape;
  shape.m_Size = plintor_fuzz_Int(in);
  shape.m_ValuesPerRow = plintor_fuzz_Int(in);
  shape.m_Values = int64_t(in.Number(4096));
  cls_Uid out;
  CheckList<cls_xp1DArrayListDouble>(shape, &out);
  CheckList<cls_xp1DArrayListUint>(shape, nullptr);
  CheckList<cls_xpListInt>(shape);
  CheckList<cls_xpListString>(shape);
  CheckList<cls_xp1DArrayListString>(shape, &out);
  hostile_ListShape bounded = shape;
  if (bounded.m_ValuesPerRow > 0 && bounded.m_Size > 0 && bounded.m_Size / bounded.m_ValuesPerRow > 0 &&
      int64_t(bounded.m_Size / bounded.m_ValuesPerRow) * bounded.m_ValuesPerRow > (int64_t(1) << 20))
    bounded.m_Size = bounded.m_Size % (1 << 20);
  CheckArray<cls_xp2DArrayDouble>(bounded, &out);
  CheckArray<cls_xp2DArrayFloat>(bounded);
  CheckArray<cls_xp2DArrayInt>(bounded);
  CheckMaps(in);
  CheckFloatListMap(in);
  return 0;
}

PLINTOR_FUZZ_MAIN(plintor_fuzz_exchange_read)
