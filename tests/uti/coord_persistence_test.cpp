/*
 * Writes points and coordinate containers into a fake store, inspects the records left there, and
 * reads objects back from them. Some tests build the records by hand instead, to present short,
 * missing or contradictory data to the readers. The last tests leave the store aside and check the
 * class metadata: which registrars know the two classes, which fields are listed, and how the
 * release hook frees a holder. The store's m_Live counter is checked to be back at zero after
 * writes and reads.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "cls/cls_ClassMetadata.h"
#include "cls/cls_MetadataRegistrar.h"
#include "cls/cls_WriteVisitor.h"
#include "fake_backend.h"
#include "fake_field_io.h"
#include "uti/uti_CoordCont3D.h"
#include "uti/uti_CoordHolders.h"
#include "uti_library_test.h"
#include "vessik/mem_Alloc.h"

namespace {

class CoordPersistence : public UtiLibraryTest {};

typedef std::vector<std::array<float, 3>> Points;

// Copies the points out through GetCoord, so that containers can be compared by their points
// whatever storage they use.
Points Of(uti_CoordCont3D const& c) {
  Points out;
  for (int i = 0; i < c.GetNumCoord(); ++i) {
    float x, y, z;
    EXPECT_TRUE(c.GetCoord(i, x, y, z));
    out.push_back({x, y, z});
  }
  return out;
}

std::vector<float> Floats(fake_Record const& r) {
  std::vector<float> out;
  for (fake_Value const& v : r.m_List) {
    float f = -1;
    EXPECT_TRUE(fake_FromValue(v, f));
    out.push_back(f);
  }
  return out;
}

// The number of values need not be a multiple of three: ten floats give three points and an unused
// float. A spare above zero asks Grow for room beyond the present points, which does not change
// their number.
uti_CoordCont3D FlatOf(std::vector<float> const& values, int spare = 0) {
  float* p = static_cast<float*>(mem_Malloc((values.size() + 1) * sizeof(float)));
  if (!values.empty()) std::memcpy(p, values.data(), values.size() * sizeof(float));
  uti_CoordCont3D c(p, static_cast<int>(values.size()), 3);
  if (spare > 0) c.Grow(c.GetNumCoord() + spare);
  return c;
}

// The helpers store the object under "err". The reference lives no longer than the store, and at()
// throws if nothing was written.
fake_Record& Stored(fake_Store& store) { return *store.m_Root.m_Children.at("err"); }

// A write memento whose objects never start.
class RefusingMementoWrite : public fake_MementoWrite {
 public:
  using fake_MementoWrite::fake_MementoWrite;
  // Returning null is how this memento declines the object; the visitor built on it then has
  // nothing to write to.
  cls_MementoWrite* MakeWriteObjWithPtr(cls_FieldHandle const&, unsigned, cls_Uid const&, void const*) override {
    return nullptr;
  }
};

TEST_F(CoordPersistence, PointWritesItsCoordinatesUnderANewIdentityEachTime) {
  float const xyz[3] = {1.5f, -2, 8};
  uti_Coord3D const p(xyz);
  fake_Store first, second;
  fake_WriteAsField(first, p);
  fake_WriteAsField(second, p);
  fake_Record const& a = Stored(first);
  EXPECT_EQ(a.m_ClassId, 0x2001Cu);
  EXPECT_EQ(a.m_Uid->GetEntry(), p.GetUid().GetEntry());
  fake_Record const& c = *a.m_Children.at("c");
  EXPECT_EQ(c.m_ClassId, 0x230001u);
  EXPECT_EQ(c.m_ValuesPerRow, 1);
  EXPECT_EQ(Floats(c), (std::vector<float>{1.5f, -2, 8}));
  // The coordinate array gets a new identity with each write, unlike the point, whose own entry is
  // stored and restored.
  EXPECT_NE(c.m_Uid->GetEntry(), Stored(second).m_Children.at("c")->m_Uid->GetEntry());
  EXPECT_NE(c.m_Uid->GetEntry(), p.GetUid().GetEntry());

  std::unique_ptr<uti_Coord3D> back(static_cast<uti_Coord3D*>(fake_ReadAsField(first, uti_Coord3D::TypeId())));
  ASSERT_TRUE(back);
  EXPECT_TRUE(*back == p);
  EXPECT_EQ(back->GetUid().GetEntry(), p.GetUid().GetEntry());
  EXPECT_EQ(first.m_Live, 0);
}

TEST_F(CoordPersistence, ShortOrMissingCoordinatesReadAsZero) {
  // m_Present tells an empty coordinate array from one that is absent; both read as zeros. Two
  // stored floats leave z at zero, and of five the first three are used.
  struct Case {
    std::vector<float> m_Stored;
    bool m_Present;
    std::array<float, 3> m_Read;
  } const cases[] = {
      {{4, 5}, true, {4, 5, 0}}, {{}, true, {0, 0, 0}}, {{1, 2, 3, 4, 5}, true, {1, 2, 3}}, {{}, false, {0, 0, 0}}};
  for (Case const& k : cases) {
    fake_Store store;
    auto record = std::make_unique<fake_Record>();
    record->m_ClassId = 0x2001C;
    record->m_Uid.emplace();
    if (k.m_Present) {
      auto c = std::make_unique<fake_Record>();
      for (float f : k.m_Stored) c->m_List.push_back(fake_Value(f));
      record->m_Children["c"] = std::move(c);
    }
    store.m_Root.m_Children["err"] = std::move(record);
    std::unique_ptr<uti_Coord3D> p(static_cast<uti_Coord3D*>(fake_ReadAsField(store, uti_Coord3D::TypeId())));
    ASSERT_TRUE(p);
    EXPECT_EQ((std::array<float, 3>{(*p)[0], (*p)[1], (*p)[2]}), k.m_Read) << k.m_Stored.size();
    EXPECT_EQ(store.m_Live, 0);
  }
}

TEST_F(CoordPersistence, ContainerWritesFromEitherStorageAndReadsBackFlat) {
  std::vector<float> const values = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10};  // three points and a spare float
  for (bool list : {false, true}) {
    SCOPED_TRACE(list);
    uti_CoordCont3D c = FlatOf(values);
    // Asking for more room moves the points from the flat array to list storage, and the record
    // must come out with the same contents.
    if (list) c.Grow(100);
    fake_Store store;
    fake_WriteAsField(store, c);
    fake_Record const& r = Stored(store);
    EXPECT_EQ(r.m_ClassId, 0x2001Du);
    EXPECT_EQ(r.m_Uid->GetEntry(), c.GetUid().GetEntry());
    EXPECT_EQ(fake_Format(r.m_Values.at("numCoord")), "i:3");
    fake_Record const& array = *r.m_Children.at("tempCoord");
    EXPECT_EQ(array.m_ClassId, 0x230001u);
    // The tenth float belongs to no complete point and is not written: three points give nine
    // values.
    EXPECT_EQ(Floats(array), (std::vector<float>{1, 2, 3, 4, 5, 6, 7, 8, 9}));
    int blocks = 0;
    // The comparison yields 0 or 1, so the sum counts the log lines that write a block.
    for (std::string const& line : store.m_Log) blocks += line.find(".WriteBlock(") != std::string::npos;
    EXPECT_EQ(blocks, list ? 9 : 1);  // one value at a time from the list
    EXPECT_EQ(store.m_Live, 0);

    std::unique_ptr<uti_CoordCont3D> back(
        static_cast<uti_CoordCont3D*>(fake_ReadAsField(store, uti_CoordCont3D::TypeId())));
    ASSERT_TRUE(back);
    EXPECT_EQ(Of(*back), Of(c));
    EXPECT_EQ(back->GetUid().GetEntry(), c.GetUid().GetEntry());
    // Flat, with exactly the room of its points.
    EXPECT_TRUE(*back == FlatOf({1, 2, 3, 4, 5, 6, 7, 8, 9}));
    EXPECT_FALSE(*back == FlatOf({1, 2, 3, 4, 5, 6, 7, 8, 9}, 1));
    // The stored array's identity is written again with the next write.
    fake_Store again;
    fake_WriteAsField(again, *back);
    EXPECT_EQ(Stored(again).m_Children.at("tempCoord")->m_Uid->GetEntry(), array.m_Uid->GetEntry());
    EXPECT_EQ(store.m_Live, 0);
  }
}

TEST_F(CoordPersistence, StoredCountIsClampedToTheFloatsRead) {
  // The expected points are the smaller of the stored count and the complete triples: 10 with 7
  // floats gives 2, and 2147483647 with 4 floats gives 1. A negative count or one stored as a
  // string gives 0.
  struct Case {
    fake_Value m_Count;
    int m_Floats;
    int m_Points;
  } const cases[] = {
      {fake_Value(10), 7, 2}, {fake_Value(-5), 9, 0}, {fake_Value(2), 9, 2}, {fake_Value(3), 0, 0},
      {fake_Value(std::string("3")), 9, 0}, {fake_Value(2147483647), 4, 1},
  };
  for (Case const& k : cases) {
    SCOPED_TRACE(fake_Format(k.m_Count) + " " + std::to_string(k.m_Floats));
    fake_Store store;
    auto record = std::make_unique<fake_Record>();
    record->m_ClassId = 0x2001D;
    record->m_Uid.emplace();
    record->m_Values["numCoord"] = k.m_Count;
    auto array = std::make_unique<fake_Record>();
    for (int i = 0; i < k.m_Floats; ++i) array->m_List.push_back(fake_Value(float(i)));
    record->m_Children["tempCoord"] = std::move(array);
    store.m_Root.m_Children["err"] = std::move(record);
    std::unique_ptr<uti_CoordCont3D> c(
        static_cast<uti_CoordCont3D*>(fake_ReadAsField(store, uti_CoordCont3D::TypeId())));
    ASSERT_TRUE(c);
    ASSERT_EQ(c->GetNumCoord(), k.m_Points);
    // The floats are stored as 0, 1, 2 and so on, so the z of point i is 3 * i + 2; point 1 ends
    // in 5.
    for (int i = 0; i < k.m_Points; ++i) EXPECT_EQ(c->operator[](i)[2], float(3 * i + 2));
    // Appending after a clamped read stays inside the array.
    c->Append(-1, -1, -1);
    EXPECT_EQ(c->GetNumCoord(), k.m_Points + 1);
    EXPECT_EQ(store.m_Live, 0);
  }
}

TEST_F(CoordPersistence, NothingIsWrittenWhenTheObjectDoesNotStart) {
  uti_CoordCont3D const c = FlatOf({1, 2, 3});
  float const xyz[3] = {1, 2, 3};
  uti_Coord3D const p(xyz);
  fake_Store store;
  {
    // The inner scope destroys the visitors before the checks, so that whatever they do on closing
    // is already in the log and m_Live has settled.
    cls_WriteVisitor root(new RefusingMementoWrite(store, store.m_Root));
    cls_WriteVisitor field(root, fake_ObjectField(), nullptr, &c);
    c.DBWrite(field);
    cls_WriteVisitor other(root, fake_ObjectField(), nullptr, &p);
    p.DBWrite(other);
  }
  EXPECT_TRUE(store.m_Root.m_Children.empty());
  EXPECT_TRUE(store.m_Root.m_Values.empty());
  for (std::string const& line : store.m_Log) EXPECT_EQ(line.find("Agent"), std::string::npos) << line;
  EXPECT_EQ(store.m_Live, 0);
}

TEST_F(CoordPersistence, MetadataIsInTheRegistrarsAndListsTheMasksSelect) {
  struct Expected {
    uint32_t m_Id;
    char const* m_Name;
    // One flag per registrar index. The point class is expected to be missing from registrar 0.
    bool m_In[3];
    std::vector<std::string> m_Fields;  // name/id/kind/size/collection, in name order
  } const classes[] = {
      {0x2001C, "uti_Coord3D", {false, true, true}, {"c/-1/16/1/0"}},
      {0x2001D, "uti_CoordCont3D", {true, true, true}, {"numCoord/-1/5/1/0", "tempCoord/-1/15/2293761/53"}},
  };
  for (Expected const& e : classes) {
    SCOPED_TRACE(e.m_Name);
    for (int r = 0; r < 3; ++r) {
      cls_ClassRegistrar const& registrar = cls_MetadataRegistrar::Instance().GetRegistrar(r);
      ASSERT_EQ(registrar.ClassIsPresent(e.m_Id), e.m_In[r]) << r;
      // An absent class has no metadata to look up.
      if (!e.m_In[r]) continue;
      cls_ClassMetadata const& md = registrar.ConstGet(e.m_Id);
      EXPECT_STREQ(md.GetClassName().c_str(), e.m_Name);
      EXPECT_EQ(md.GetVersion(), 203);
      EXPECT_EQ(md.GetBaseClassId(), 1u);
      EXPECT_NE(md.GetReader(), nullptr);
      EXPECT_NE(md.GetDtor(), nullptr);
      std::vector<std::string> fields;
      cls_AttributeTreeIterator it(md.GetAttributes());
      for (it.First(); !it.IsDone(); it.Next()) {
        cls_AttributeMetadata const& a = it.CurrentValue();
        fields.push_back(std::string(a.GetField().GetName().c_str()) + "/" + std::to_string(a.GetField().GetId()) +
                         "/" + std::to_string(a.GetType()) + "/" + std::to_string(a.GetSize()) + "/" +
                         std::to_string(a.GetCollection()));
      }
      EXPECT_EQ(fields, e.m_Fields);
    }
  }
  // Mask 7 remembers the container in the first list; both masks remember
  // their class in the second.
  cls_ClassRegistrar first, second;
  // Filling two new local registrars checks the selection by mask itself, apart from the
  // registrars the singleton already holds.
  cls_MetadataRegistrar::Instance().initMetadata(&first, cls_MetadataRegistrar::e_Registrar0);
  cls_MetadataRegistrar::Instance().initMetadata(&second, cls_MetadataRegistrar::e_Registrar1);
  EXPECT_FALSE(first.ClassIsPresent(0x2001C));
  EXPECT_TRUE(first.ClassIsPresent(0x2001D));
  EXPECT_TRUE(second.ClassIsPresent(0x2001C));
  EXPECT_TRUE(second.ClassIsPresent(0x2001D));
}

TEST_F(CoordPersistence, ReleaseHookDropsTheHoldersShareAndFreesIt) {
  cls_ClassRegistrar const& registrar = cls_MetadataRegistrar::Instance().GetRegistrar(2);
  cls_ClassMetadata const& point = registrar.ConstGet(uti_Coord3D::TypeId());
  cls_ClassMetadata const& cont = registrar.ConstGet(uti_CoordCont3D::TypeId());
  // The hook is called with null too, which must do no harm.
  point.DeleteCow(nullptr);
  cont.DeleteCow(nullptr);

  uti_Coord3DCow const kept(new uti_Coord3D());
  // This holder is a second share of the point. The hook destroys it, so the test must not delete
  // it; the count falling from 2 to 1 shows that the share was given back.
  auto* heap = new uti_Coord3DCow(kept);
  ASSERT_EQ(kept.GetCount(), 2u);
  point.DeleteCow(cls_ToCowCarrier(heap));
  EXPECT_EQ(kept.GetCount(), 1u);

  // The last share deletes the container (the sanitizers see a leak or a
  // double free otherwise).
  cont.DeleteCow(cls_ToCowCarrier(new uti_CoordCont3DCow(new uti_CoordCont3D(nullptr, 0, 3))));
}

}  // namespace
