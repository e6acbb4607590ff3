/*
 * Class metadata is driven here without a real visitor or store. Sample stands for a persistent
 * class: it counts its live objects and remembers which visitor read or wrote it, so the tests can
 * follow construction, virtual writing and deletion through the untyped pointers that the metadata
 * passes around. The adapters take their behaviour from the class, while plain metadata depends on
 * the reader and destructor hook it is given. The later tests check the attribute tree, the
 * largest field id, shared field names, and the end of the process when a class names itself as
 * its base.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cls/cls_ClassMetadata.h"
#include "cls/cls_TypeAdapter.h"
#include "cow/cow_COW.h"
#include "cow/cow_Direct.h"
#include "typ/mem_AllocationOperators.h"

namespace {

// The readers and writers are only passed through here; a token stands in
// for them.
struct VisitorToken {
  // Only a token used as a writer has its tag read back, by Sample::Tag; reader tokens are told
  // apart by address.
  int m_Tag;
};
// The reference only carries the token's address. No visitor method may be called on it, since
// there is no visitor behind it, and the token must outlive its use.
cls_ReadVisitor const& AsReader(VisitorToken const& t) { return *reinterpret_cast<cls_ReadVisitor const*>(&t); }
cls_WriteVisitor const& AsWriter(VisitorToken const& t) { return *reinterpret_cast<cls_WriteVisitor const*>(&t); }

// A persistent class as the registered classes are shaped.
class Sample : public mem_AllocationOperators {
 public:
  // All constructors, the copying one included, raise this and the destructor lowers it. The tests
  // expect absolute values such as 1, so each test must end with no Sample left alive.
  static int s_Live;
  static uint32_t TypeId() { return 0x23007a; }

  Sample() : m_ReadFrom(nullptr) { ++s_Live; }
  // Keeps the visitor's address, so a test can prove that the very reader given to Ctor reached
  // the class.
  explicit Sample(cls_ReadVisitor const& v) : m_ReadFrom(&v) { ++s_Live; }
  Sample(Sample const& o) : m_ReadFrom(o.m_ReadFrom) { ++s_Live; }
  virtual ~Sample() { --s_Live; }
  virtual void DBWrite(cls_WriteVisitor const& v) const { m_WrittenBy.push_back("Sample " + Tag(v)); }

  // Casts back to the token, which is valid only for a writer made by AsWriter.
  static std::string Tag(cls_WriteVisitor const& v) {
    return std::to_string(reinterpret_cast<VisitorToken const*>(&v)->m_Tag);
  }

  cls_ReadVisitor const* m_ReadFrom;
  // Mutable because DBWrite is const yet has to leave its trace here.
  mutable std::vector<std::string> m_WrittenBy;
};
int Sample::s_Live = 0;

// Leaves a different trace than Sample, which shows whether a write through metadata for Sample
// still reaches the override.
class DerivedSample : public Sample {
 public:
  void DBWrite(cls_WriteVisitor const& v) const override { m_WrittenBy.push_back("Derived " + Tag(v)); }
};

TEST(TypeAdapter, ClassIdComesFromTheTypeAndBaseFromTheConstructor) {
  cls_TypeAdapter<Sample> adapter("sample", 203, 0x1f0001);
  EXPECT_EQ(adapter.GetClassId(), 0x23007au);
  EXPECT_EQ(adapter.GetBaseClassId(), 0x1f0001u);
  EXPECT_EQ(adapter.GetVersion(), 203);
  EXPECT_EQ(adapter.GetClassName(), "sample");
  EXPECT_EQ(adapter.GetReader(), nullptr);
  EXPECT_EQ(adapter.GetDtor(), nullptr);
  EXPECT_EQ(adapter.GetExtentQuantum(), 4);

  // The name and base differ from those above but the class id stays 0x23007a, as it comes from
  // Sample::TypeId.
  cls_AbsTypeAdapter<Sample> abstractAdapter("other name", 1, 1);
  EXPECT_EQ(abstractAdapter.GetClassId(), 0x23007au);
  EXPECT_EQ(abstractAdapter.GetBaseClassId(), 1u);
}

TEST(TypeAdapter, OperationsReachTheClassThroughTheBase) {
  cls_TypeAdapter<Sample> typed("sample", 800, 1);
  cls_AbsTypeAdapter<Sample> abstractOnly("sample", 800, 1);
  cls_ClassMetadata const& md = typed;
  cls_ClassMetadata const& amd = abstractOnly;
  VisitorToken reader{1}, writer{2};

  void* built = md.Ctor(AsReader(reader));
  ASSERT_NE(built, nullptr);
  EXPECT_EQ(Sample::s_Live, 1);
  EXPECT_EQ(static_cast<Sample*>(built)->m_ReadFrom, &AsReader(reader));
  // The abstract adapter cannot build: it returns null, and the live count stays at 1.
  EXPECT_EQ(amd.Ctor(AsReader(reader)), nullptr);
  EXPECT_EQ(Sample::s_Live, 1);

  DerivedSample derived;
  // Converted to Sample* first, because the metadata takes an untyped pointer and the adapter
  // knows only Sample.
  Sample* asBase = &derived;
  md.DBWrite(asBase, AsWriter(writer));
  amd.DBWrite(built, AsWriter(writer));
  EXPECT_EQ(derived.m_WrittenBy, std::vector<std::string>{"Derived 2"});
  EXPECT_EQ(static_cast<Sample*>(built)->m_WrittenBy, std::vector<std::string>{"Sample 2"});

  // A null object is accepted. Deleting built then takes the live count from 2 to 1.
  md.Delete(nullptr);
  md.Delete(built);
  EXPECT_EQ(Sample::s_Live, 1);  // the derived sample on the stack
  // The adapter that cannot build can still delete: the count rises to 2 for the new object and
  // falls back to 1.
  amd.Delete(new DerivedSample);
  EXPECT_EQ(Sample::s_Live, 1);
}

// The pointer becomes void* as a Sample*, so the tests must cast it back to exactly that type.
void* ReadSample(cls_ReadVisitor const& v) { return new Sample(v); }

TEST(ClassMetadata, PlainMetadataBuildsThroughItsReaderOnly) {
  VisitorToken reader{3};
  cls_ClassMetadata withReader("plain", 0x2001c, 203, &ReadSample, 1);
  cls_ClassMetadata withoutReader("plain", 0x2001c, 203, nullptr, 1);
  EXPECT_EQ(withReader.GetReader(), &ReadSample);
  void* built = withReader.Ctor(AsReader(reader));
  ASSERT_NE(built, nullptr);
  EXPECT_EQ(static_cast<Sample*>(built)->m_ReadFrom, &AsReader(reader));
  // Deleted by hand, because Delete on plain metadata leaves the object alone.
  delete static_cast<Sample*>(built);
  EXPECT_EQ(withoutReader.Ctor(AsReader(reader)), nullptr);
  // The base writes and deletes nothing.
  Sample s;
  withReader.DBWrite(&s, AsWriter(reader));
  withReader.Delete(&s);
  EXPECT_TRUE(s.m_WrittenBy.empty());
  EXPECT_EQ(Sample::s_Live, 1);
}

typedef cow_COW<Sample, cow_Direct<Sample>> SampleCow;

TEST(ClassMetadata, DestructorHookReleasesTheHolderItWasMadeFor) {
  cls_ClassMetadata md("held", 0x2001d, 203, nullptr, 1);
  SampleCow kept(new Sample);
  // The heap holder shares the object with kept, hence the count of 2. Whether the hook ran can
  // then be read from kept.
  SampleCow* heap = new SampleCow(kept);
  ASSERT_EQ(kept.GetCount(), 2u);

  // No hook: nothing happens to the holder.
  md.DeleteCow(cls_ToCowCarrier(heap));
  EXPECT_EQ(kept.GetCount(), 2u);

  EXPECT_EQ(&md.AddDtor(&cls_ReleaseCowHook<SampleCow>), &md);
  EXPECT_EQ(md.GetDtor(), &cls_ReleaseCowHook<SampleCow>);
  // With the hook set, the heap holder's share is given up and the count drops from 2 to 1. The
  // object lives on through kept; heap must not be used after this.
  md.DeleteCow(cls_ToCowCarrier(heap));
  EXPECT_EQ(kept.GetCount(), 1u);
  EXPECT_EQ(Sample::s_Live, 1);
  // With a hook installed, a null holder must still be accepted.
  md.DeleteCow(nullptr);

  // The last share deletes the object.
  md.DeleteCow(cls_ToCowCarrier(new SampleCow(new Sample)));
  EXPECT_EQ(Sample::s_Live, 1);
}

TEST(ClassMetadata, AddersChainAndTheFirstAttributeOfANameWins) {
  // The third call repeats "numCoord" with id 7, another type and another collection. It must
  // change nothing, so the tree counts two attributes and the lookup gives the first one with id
  // -1.
  cls_ClassMetadata md("rec", 0x2001d, 203, nullptr, 1);
  cls_ClassMetadata& chained = md.AddTableExtentQuantum(512)
                                   .AddAttribute(cls_FieldHandle("numCoord", -1), cls_AttrInt, 1, cls_NoCollection)
                                   .AddAttribute(cls_FieldHandle(cow_String("tempCoord"), -1), cls_AttrReference,
                                                 0x230001, cls_CollectionType(53))
                                   .AddAttribute(cls_FieldHandle("numCoord", 7), cls_AttrString, 9,
                                                 cls_CollectionType(55));
  EXPECT_EQ(&chained, &md);
  EXPECT_EQ(md.GetExtentQuantum(), 512);
  cls_AttributeTree const& attrs = md.GetAttributes();
  EXPECT_EQ(attrs.Count(), 2);

  cls_AttributeMetadata const& num = attrs.ConstGet("numCoord");
  EXPECT_EQ(num.GetField().GetId(), -1);
  EXPECT_EQ(num.GetType(), cls_AttrInt);
  EXPECT_EQ(num.GetSize(), 1u);
  EXPECT_EQ(num.GetCollection(), cls_NoCollection);

  cls_AttributeMetadata const& temp = attrs.ConstGet("tempCoord");
  EXPECT_EQ(temp.GetField().GetName(), "tempCoord");
  EXPECT_EQ(temp.GetType(), cls_AttrReference);
  EXPECT_EQ(temp.GetSize(), 0x230001u);
  EXPECT_EQ(temp.GetCollection(), 53);

  // An absent name gives the default attribute.
  cls_AttributeMetadata const& missing = attrs.ConstGet("c");
  EXPECT_EQ(missing.GetField().GetId(), -1);
  EXPECT_TRUE(missing.GetField().GetName().IsEmpty());
  EXPECT_EQ(missing.GetType(), cls_AttrNone);
  EXPECT_EQ(missing.GetSize(), 1u);
  EXPECT_EQ(missing.GetCollection(), cls_NoCollection);
}

TEST(ClassMetadata, AttributesWalkInAscendingNameOrder) {
  cls_ClassMetadata md("rec", 0x2001d, 203, nullptr, 1);
  for (char const* name : {"m_Value", "c", "m_Err", "a", "z", "m_ArgStr2", "m_ArgStr1"})
    md.AddAttribute(cls_FieldHandle(name, -1), cls_AttrInt, 1, cls_NoCollection);
  std::vector<std::string> names;
  cls_AttributeTreeIterator it(md.GetAttributes());
  // First has to position the iterator before IsDone and the Current calls are used.
  for (it.First(); !it.IsDone(); it.Next()) {
    EXPECT_EQ(it.CurrentKey(), it.CurrentValue().GetField().GetName());
    names.push_back(it.CurrentKey().c_str());
  }
  EXPECT_EQ(names, (std::vector<std::string>{"a", "c", "m_ArgStr1", "m_ArgStr2", "m_Err", "m_Value", "z"}));
}

TEST(ClassMetadata, MaxFieldIdIsTheLargestSignedId) {
  struct Case {
    std::vector<std::pair<char const*, int32_t>> fields;
    int32_t expected;
  };
  // The result starts from -1 and never goes below it: no fields give -1, and so does a lone -7.
  // The ids 2, 3, -1, 0 give 3; compared as unsigned numbers, -1 would have won.
  Case const cases[] = {
      {{}, -1},
      {{{"m_Value", -1}}, -1},
      {{{"m_Msg", -1}, {"m_Err", -1}}, -1},
      {{{"m_FromFile", 0}, {"m_FromLine", 1}}, 1},
      {{{"a", 1}, {"b", 0}}, 1},
      {{{"m_Reason", 0}}, 0},
      {{{"z", 2}, {"y", 3}, {"x", -1}, {"w", 0}}, 3},
      {{{"neg", -7}}, -1},
  };
  for (Case const& c : cases) {
    // The base id must differ from the class id, or the constructor ends the process.
    cls_ClassMetadata md("rec", 0x20019, 800, nullptr, 0x1f0003);
    for (auto const& [name, id] : c.fields) md.AddAttribute(cls_FieldHandle(name, id), cls_AttrInt, 1, cls_NoCollection);
    EXPECT_EQ(md.MaxFieldID(), c.expected) << c.fields.size() << " fields";
  }
}

TEST(FieldHandle, HoldsIdAndSharedName) {
  cls_FieldHandle none;
  EXPECT_EQ(none.GetId(), -1);
  EXPECT_TRUE(none.GetName().IsEmpty());
  cow_String name("m_Value");
  cls_FieldHandle h(name, 3);
  cls_FieldHandle copy(h);
  none = h;
  EXPECT_EQ(copy.GetId(), 3);
  EXPECT_EQ(none.GetId(), 3);
  // Both sides are char pointers, so this compares addresses: the handle shares the name's buffer
  // instead of holding equal text.
  EXPECT_EQ(none.GetName().c_str(), name.c_str());
}

using ClassMetadataDeathTest = ::testing::Test;

TEST_F(ClassMetadataDeathTest, BaseEqualToClassIdEndsTheProcess) {
  // In this style the child process runs the test binary afresh up to the death statement, which
  // keeps it independent of threads in the parent.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_DEATH(cls_ClassMetadata("broken_Class", 0x1f0001, 800, nullptr, 0x1f0001),
               "ODB metadat for class: broken_Class\n  Is incorrectly defined\\.  The base class ID is\n"
               "  the same as the class ID\\.  Please correct this\\.\n");
  // The adapter takes its class id from Sample::TypeId, so passing the same value as the base
  // triggers the same end.
  EXPECT_DEATH(cls_TypeAdapter<Sample>("broken_Adapter", 800, Sample::TypeId()), "broken_Adapter");
}

}  // namespace
