// The read constructors of the persistent point and point container over a
// stored record built from the input: the point's "c" list of any length,
// the container's "numCoord" of any type and value and its "tempCoord"
// array of any length, with values of the wrong type among them. A point
// reads the stored floats and zeros for the missing ones; a container holds
// the smaller of the stored count and a third of the floats, reads every
// point as stored, takes appends without leaving its array, and writes and
// reads back the same points. Every memento and agent is released.

#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

#include "cls/cls_ClassMetadata.h"
#include "cls/cls_MetadataRegistrar.h"
#include "cls/cls_ReadVisitor.h"
#include "cls/cls_WriteVisitor.h"
#include "fake_backend.h"
#include "fuzz/fuzz_program.h"
#include "uti/uti_Coord3D.h"
#include "uti/uti_CoordCont3D.h"

namespace {

cls_FieldHandle const g_Slot("obj", 0);

bool SameBits(float a, float b) { return std::memcmp(&a, &b, sizeof a) == 0; }

// A stored value: mostly a float of any bits, sometimes an int.
fake_Value StoredValue(plintor_fuzz_Reader& in, float& model) {
  if (in.Byte() % 8 == 0) {
    model = 0.0f;
    return fake_Value(plintor_fuzz_Int(in));
  }
  uint32_t const bits = uint32_t(in.Number(UINT32_MAX));
  std::memcpy(&model, &bits, sizeof model);
  return fake_Value(model);
}

std::vector<float> StoreList(plintor_fuzz_Reader& in, fake_Record& r, uint64_t max) {
  std::vector<float> model;
  for (uint64_t n = in.Number(max); n > 0; --n) {
    float f;
    r.m_List.push_back(StoredValue(in, f));
    model.push_back(f);
  }
  return model;
}

void* Read(fake_Store& store, uint32_t classId) {
  cls_ReadVisitor root(new fake_MementoRead(store, store.m_Root));
  cls_ReadVisitor field(root, g_Slot);
  return cls_MetadataRegistrar::Instance().GetRegistrar(2).ConstGet(classId).Ctor(field);
}

template <class T>
void Write(fake_Store& store, T const& object) {
  cls_WriteVisitor root(new fake_MementoWrite(store, store.m_Root));
  cls_WriteVisitor field(root, g_Slot, nullptr, &object);
  object.DBWrite(field);
}

void CheckReleased(fake_Store& store) {
  store.DropKept();
  PLINTOR_FUZZ_CHECK(store.m_Live == 0);
}

void CheckPoints(uti_CoordCont3D const& c, std::vector<float> const& model) {
  PLINTOR_FUZZ_CHECK(c.GetNumCoord() * size_t(3) == model.size());
  for (int i = 0; i < c.GetNumCoord(); ++i) {
    float p[3];
    PLINTOR_FUZZ_CHECK(c.GetCoord(i, p[0], p[1], p[2]));
    for (int k = 0; k < 3; ++k) PLINTOR_FUZZ_CHECK(SameBits(p[k], model[3 * size_t(i) + k]));
  }
}

void FuzzPoint(plintor_fuzz_Reader& in, bool deletion) {
  fake_Store store;
  store.m_NeedsDeletion = deletion;
  auto record = std::make_unique<fake_Record>();
  record->m_ClassId = uti_Coord3D::TypeId();
  if (in.Flag()) record->m_Uid.emplace();
  std::vector<float> stored;
  if (in.Flag()) {
    auto c = std::make_unique<fake_Record>();
    stored = StoreList(in, *c, 6);
    record->m_Children["c"] = std::move(c);
  }
  store.m_Root.m_Children["obj"] = std::move(record);
  std::unique_ptr<uti_Coord3D> p(static_cast<uti_Coord3D*>(Read(store, uti_Coord3D::TypeId())));
  CheckReleased(store);
  PLINTOR_FUZZ_CHECK(p != nullptr);
  for (int k = 0; k < 3; ++k) PLINTOR_FUZZ_CHECK(SameBits((*p)[k], k < int(stored.size()) ? stored[k] : 0.0f));

  fake_Store written;
  Write(written, *p);
  CheckReleased(written);
  std::unique_ptr<uti_Coord3D> again(static_cast<uti_Coord3D*>(Read(written, uti_Coord3D::TypeId())));
  CheckReleased(written);
  for (int k = 0; k < 3; ++k) PLINTOR_FUZZ_CHECK(SameBits((*again)[k], (*p)[k]));
}

void FuzzContainer(plintor_fuzz_Reader& in, bool deletion) {
  fake_Store store;
  store.m_NeedsDeletion = deletion;
  auto record = std::make_unique<fake_Record>();
  record->m_ClassId = uti_CoordCont3D::TypeId();
  if (in.Flag()) record->m_Uid.emplace();
  int count = 0;
  switch (in.Byte() % 4) {
    case 0: break;  // no count stored
    case 1: record->m_Values["numCoord"] = fake_Value(float(plintor_fuzz_Int(in))); break;
    default:
      count = plintor_fuzz_Int(in);
      record->m_Values["numCoord"] = fake_Value(count);
      break;
  }
  std::vector<float> stored;
  if (in.Flag()) {
    auto array = std::make_unique<fake_Record>();
    stored = StoreList(in, *array, 40);
    record->m_Children["tempCoord"] = std::move(array);
  }
  store.m_Root.m_Children["obj"] = std::move(record);
  std::unique_ptr<uti_CoordCont3D> c(static_cast<uti_CoordCont3D*>(Read(store, uti_CoordCont3D::TypeId())));
  CheckReleased(store);
  PLINTOR_FUZZ_CHECK(c != nullptr);
  int const points = std::min(std::max(count, 0), int(stored.size() / 3));
  std::vector<float> model(stored.begin(), stored.begin() + 3 * points);
  CheckPoints(*c, model);

  // Appends land after the points read, in the array or in the list.
  for (uint64_t n = in.Number(4); n > 0; --n) {
    float const v = float(in.Byte());
    c->Append(v, -v, 1.0f);
    model.insert(model.end(), {v, -v, 1.0f});
  }
  CheckPoints(*c, model);
  float const* array = c->GetCArray();
  if (!model.empty()) {
    PLINTOR_FUZZ_CHECK(array != nullptr);
    for (size_t k = 0; k < model.size(); ++k) PLINTOR_FUZZ_CHECK(SameBits(array[k], model[k]));
  }

  fake_Store written;
  Write(written, *c);
  CheckReleased(written);
  std::unique_ptr<uti_CoordCont3D> again(static_cast<uti_CoordCont3D*>(Read(written, uti_CoordCont3D::TypeId())));
  CheckReleased(written);
  CheckPoints(*again, model);
}

}  // namespace

int plintor_fuzz_coord_read(uint8_t const* data, size_t size) {
  plintor_fuzz_start();
  plintor_fuzz_Reader in(data, size);
  uint8_t const deletion = in.Byte();
  FuzzPoint(in, (deletion & 1) == 0);
  FuzzContainer(in, (deletion & 2) == 0);
  return 0;
}

PLINTOR_FUZZ_MAIN(plintor_fuzz_coord_read)
