// The persistence read side: a stored record built by the fake back end from
// the input (values of any type under the classes' field names and under
// others, enumerations, nested base parts, children, missing fields) is read
// by every registered class's read constructor. Each object read is
// written, read again from what was written and written once more: both
// writes hold the same record. After each input every memento, reader and
// agent the back end handed out is gone (its live count is 0), whether the
// library or the store releases them.

#include <cstdint>
#include <cstring>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "cls/cls_AttributeMetadata.h"
#include "cls/cls_ClassMetadata.h"
#include "cls/cls_ClassMetadataList.h"
#include "cls/cls_ClassRegistrar.h"
#include "cls/cls_MetadataRegistrar.h"
#include "cls/cls_ReadVisitor.h"
#include "cls/cls_WriteVisitor.h"
#include "cls/cls_xpString.h"
#include "cls/cls_xpTrString.h"
#include "fake_backend.h"
#include "fuzz/fuzz_program.h"
#include "uti/uti_Coord3D.h"
#include "uti/uti_CoordCont3D.h"

namespace {

cls_FieldHandle const g_Slot("obj", 0);

// The coordinate classes register plain metadata, which neither writes nor
// deletes their objects; coord_read_fuzz reads them through their own types.
bool WrittenByItsMetadata(cls_ClassMetadata const& md) {
  return md.GetClassId() != uti_Coord3D::TypeId() && md.GetClassId() != uti_CoordCont3D::TypeId();
}

// Every class version of the three registrars, and the field names their
// attributes give with a few that no class has.
struct Classes {
  std::vector<cls_ClassMetadata const*> m_Metadata;
  std::vector<std::string> m_Names;
};

Classes const& Registered() {
  static Classes const classes = [] {
    Classes c;
    std::set<std::string> names = {"m_Value", "m_Msg", "m_Err", "m_FromFile", "m_FromLine", "", "obj", "m_Uid"};
    std::set<cls_ClassMetadata const*> seen;
    for (int r = 0; r < cls_MetadataRegistrar::e_RegistrarCount; ++r) {
      cls_ClassMetadataList const list = cls_MetadataRegistrar::Instance().GetRegistrar(r).GetHistoryMDList();
      for (cow_ListIter<cls_ClassMetadataHld> it(list); it.NotDone(); it.Next()) {
        cls_ClassMetadata const* md = it.CurrentItem().GetPtr();
        if (!md || !WrittenByItsMetadata(*md) || !seen.insert(md).second) continue;
        c.m_Metadata.push_back(md);
        cls_AttributeTreeIterator attr(md->GetAttributes());
        for (attr.First(); !attr.IsDone(); attr.Next()) names.insert(attr.CurrentValue().GetField().GetName().c_str());
      }
    }
    c.m_Names.assign(names.begin(), names.end());
    return c;
  }();
  return classes;
}

fake_Value MakeValue(plintor_fuzz_Reader& in) {
  switch (in.Byte() % 10) {
    case 0: return fake_Value(plintor_fuzz_Bytes(in, 12));
    case 1: {
      uint64_t const bits = in.Number(UINT64_MAX);
      double d;
      std::memcpy(&d, &bits, sizeof d);
      return fake_Value(d);
    }
    case 2: {
      uint32_t const bits = uint32_t(in.Number(UINT32_MAX));
      float f;
      std::memcpy(&f, &bits, sizeof f);
      return fake_Value(f);
    }
    case 3: return fake_Value(unsigned(plintor_fuzz_Key32(in)));
    case 4: return fake_Value(plintor_fuzz_Int(in));
    case 5: return fake_Value(static_cast<unsigned short>(in.Number(0xffff)));
    case 6: return fake_Value(static_cast<short>(in.Number(0xffff)));
    case 7: return fake_Value(static_cast<unsigned char>(in.Byte()));
    case 8: return fake_Value(static_cast<char>(in.Byte()));
    default: return fake_Value(in.Flag());
  }
}

std::string FieldName(plintor_fuzz_Reader& in) {
  std::vector<std::string> const& names = Registered().m_Names;
  if (in.Byte() % 8 == 0) return plintor_fuzz_Bytes(in, 8);
  return names[size_t(in.Number(names.size() - 1))];
}

// A record as a store could hold it. Its identity is new, the parent's (a
// base part shares the object's), or absent.
void Build(plintor_fuzz_Reader& in, fake_Record& r, fake_Record const* parent, int depth) {
  r.m_ClassId = in.Flag() ? unsigned(in.Number(UINT32_MAX)) : 0x1f0000u + unsigned(in.Number(15));
  switch (in.Byte() % 3) {
    case 0: r.m_Uid.emplace(); break;
    case 1:
      if (parent && parent->m_Uid) r.m_Uid = parent->m_Uid;
      break;
    default: break;
  }
  for (uint64_t n = in.Number(6); n > 0; --n) r.m_Values[FieldName(in)] = MakeValue(in);
  for (uint64_t n = in.Number(2); n > 0; --n) r.m_Enums[FieldName(in)] = plintor_fuzz_Int(in);
  if (depth < 4 && in.Flag()) {
    r.m_Base = std::make_unique<fake_Record>();
    Build(in, *r.m_Base, &r, depth + 1);
  }
  if (depth < 4 && in.Byte() % 4 == 0) {
    auto child = std::make_unique<fake_Record>();
    Build(in, *child, nullptr, depth + 1);
    r.m_Children[FieldName(in)] = std::move(child);
  }
}

bool Same(fake_Record const* a, fake_Record const* b);

bool SameValues(std::map<std::string, fake_Value> const& a, std::map<std::string, fake_Value> const& b) {
  if (a.size() != b.size()) return false;
  for (auto i = a.begin(), j = b.begin(); i != a.end(); ++i, ++j)
    // By text, so that a NaN read back equals itself.
    if (i->first != j->first || fake_Format(i->second) != fake_Format(j->second)) return false;
  return true;
}

bool Same(fake_Record const* a, fake_Record const* b) {
  if (!a || !b) return a == b;
  if (a->m_ClassId != b->m_ClassId || a->m_Uid.has_value() != b->m_Uid.has_value()) return false;
  if (a->m_Uid && a->m_Uid->GetEntry() != b->m_Uid->GetEntry()) return false;
  if (!SameValues(a->m_Values, b->m_Values) || a->m_Enums != b->m_Enums) return false;
  if (a->m_ValuesPerRow != b->m_ValuesPerRow || a->m_Blob != b->m_Blob) return false;
  if (a->m_List.size() != b->m_List.size() || a->m_Map.size() != b->m_Map.size()) return false;
  if (a->m_Objects.size() != b->m_Objects.size() || a->m_Children.size() != b->m_Children.size()) return false;
  for (size_t i = 0; i < a->m_List.size(); ++i)
    if (fake_Format(a->m_List[i]) != fake_Format(b->m_List[i])) return false;
  for (size_t i = 0; i < a->m_Map.size(); ++i)
    if (fake_Format(a->m_Map[i].first) != fake_Format(b->m_Map[i].first) ||
        fake_Format(a->m_Map[i].second) != fake_Format(b->m_Map[i].second))
      return false;
  for (size_t i = 0; i < a->m_Objects.size(); ++i)
    if (fake_Format(a->m_Objects[i].first) != fake_Format(b->m_Objects[i].first) ||
        !Same(a->m_Objects[i].second.get(), b->m_Objects[i].second.get()))
      return false;
  for (auto i = a->m_Children.begin(), j = b->m_Children.begin(); i != a->m_Children.end(); ++i, ++j)
    if (i->first != j->first || !Same(i->second.get(), j->second.get())) return false;
  return Same(a->m_Base.get(), b->m_Base.get());
}

// What the reader took from the stored record comes back when the object is
// written: a written field that the record held with a value of the written
// type has that value, a written enumeration the stored one, and the
// identity is the stored one; the same holds for each base part.
void CheckKept(fake_Record const& stored, fake_Record const& written) {
  if (stored.m_Uid) PLINTOR_FUZZ_CHECK(written.m_Uid && written.m_Uid->GetEntry() == stored.m_Uid->GetEntry());
  for (auto const& [name, value] : written.m_Values) {
    auto const it = stored.m_Values.find(name);
    if (it != stored.m_Values.end() && it->second.index() == value.index())
      PLINTOR_FUZZ_CHECK(fake_Format(it->second) == fake_Format(value));
  }
  for (auto const& [name, value] : written.m_Enums) {
    auto const it = stored.m_Enums.find(name);
    PLINTOR_FUZZ_CHECK(value == (it == stored.m_Enums.end() ? 0 : it->second));
  }
  if (stored.m_Base && written.m_Base) CheckKept(*stored.m_Base, *written.m_Base);
}

// The object of the root record's "obj" field, through the class's reader.
void* Read(fake_Store& store, cls_ClassMetadata const& md) {
  cls_ReadVisitor root(new fake_MementoRead(store, store.m_Root));
  cls_ReadVisitor field(root, g_Slot);
  return md.Ctor(field);
}

// The identity of an object of a text value class, whose objects write a
// field into the record their owner started and no record of their own;
// null for any other class.
cls_Uid const* TextValueUid(cls_ClassMetadata const& md, void const* object) {
  if (md.GetClassId() == cls_xpString::TypeId()) return &static_cast<cls_xpString const*>(object)->GetUid();
  if (md.GetClassId() == cls_xpTrString::TypeId()) return &static_cast<cls_xpTrString const*>(object)->GetUid();
  return nullptr;
}

// Writes the object as the root record's "obj" field; for a text value the
// field's record is started for it, as its owner would.
void Write(fake_Store& store, cls_ClassMetadata const& md, void const* object) {
  cls_WriteVisitor root(new fake_MementoWrite(store, store.m_Root));
  cls_WriteVisitor field(root, g_Slot, nullptr, object);
  if (cls_Uid const* uid = TextValueUid(md, object)) field.StartWrite(md.GetClassId(), *uid);
  md.DBWrite(object, field);
}

// Every memento and agent is released, by the library or by the store.
void CheckReleased(fake_Store& store) {
  store.DropKept();
  PLINTOR_FUZZ_CHECK(store.m_Live == 0);
}

}  // namespace

int plintor_fuzz_persistent_read(uint8_t const* data, size_t size) {
  plintor_fuzz_start();
  plintor_fuzz_Reader in(data, size);
  uint8_t const deletion = in.Byte();
  fake_Store source;
  source.m_NeedsDeletion = (deletion & 1) == 0;
  if (in.Flag()) {
    auto record = std::make_unique<fake_Record>();
    Build(in, *record, nullptr, 0);
    source.m_Root.m_Children[in.Byte() % 8 == 0 ? FieldName(in) : "obj"] = std::move(record);
  }
  for (cls_ClassMetadata const* md : Registered().m_Metadata) {
    void* object = Read(source, *md);
    CheckReleased(source);
    if (!object) continue;
    fake_Store first;
    first.m_NeedsDeletion = (deletion & 2) == 0;
    Write(first, *md, object);
    CheckReleased(first);
    PLINTOR_FUZZ_CHECK(first.m_Root.m_Children.count("obj") == 1);
    auto const stored = source.m_Root.m_Children.find("obj");
    if (stored != source.m_Root.m_Children.end()) CheckKept(*stored->second, *first.m_Root.m_Children["obj"]);
    void* again = Read(first, *md);
    CheckReleased(first);
    PLINTOR_FUZZ_CHECK(again != nullptr);
    fake_Store second;
    second.m_NeedsDeletion = (deletion & 4) == 0;
    Write(second, *md, again);
    CheckReleased(second);
    PLINTOR_FUZZ_CHECK(Same(&first.m_Root, &second.m_Root));
    md->Delete(again);
    md->Delete(object);
  }
  return 0;
}

PLINTOR_FUZZ_MAIN(plintor_fuzz_persistent_read)
