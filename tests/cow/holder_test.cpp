// Counted and copy-on-write holders: sharing, adoption, unsharing writes,
// path copying, polymorphic copies and release hooks.
#include <gtest/gtest.h>

#include <stdexcept>
#include <type_traits>

#include "cls/cls_ClassMetadataHld.h"
#include "cow/cow_COW.h"
#include "cow/cow_CountedHld.h"
#include "cow/cow_Direct.h"
#include "cow/cow_ReleaseHolder.h"
#include "cow/cow_Virtual.h"
#include "typ/mem_AllocationOperators.h"

namespace {

// Counts its constructions and destructions; allocated through the library.
struct Tracked : mem_AllocationOperators {
  // Both constructors add and the destructor subtracts, so a leak leaves the count above zero and
  // a double delete takes it below.
  static inline int s_Live = 0;
  static inline int s_Copies = 0;
  int m_Value;
  explicit Tracked(int v) : m_Value(v) { ++s_Live; }
  Tracked(Tracked const& o) : m_Value(o.m_Value) {
    ++s_Live;
    ++s_Copies;
  }
  ~Tracked() { --s_Live; }
};

using TrackedCOW = cow_COW<Tracked, cow_Direct<Tracked>>;

// TearDown runs after the test body's holders are gone, so any object still counted has lost its
// owner. Node and Shape keep counts of their own, which their tests reset and check themselves
// around an inner scope.
class HolderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Tracked::s_Live = 0;
    Tracked::s_Copies = 0;
  }
  void TearDown() override { EXPECT_EQ(Tracked::s_Live, 0) << "a referent was leaked or deleted twice"; }
};

TEST(HolderLayout, EveryHolderIsTwoWordsOverTheCommonBase) {
  static_assert(sizeof(cow_CountedHld<int>) == 2 * sizeof(void*));
  static_assert(sizeof(TrackedCOW) == 2 * sizeof(void*));
  static_assert(sizeof(cls_ClassMetadataHld) == 2 * sizeof(void*));
  static_assert(std::is_base_of_v<cow_CountedHldBase, cow_COW<double, cow_Direct<double>>>);
  static_assert(std::is_base_of_v<cow_CountedHld<cls_ClassMetadata>, cls_ClassMetadataHld>);
  // A virtual function would add a hidden pointer to the object, so the two-word size depends on
  // there being none.
  static_assert(!std::is_polymorphic_v<cow_COW<int, cow_Direct<int>>>);
}

// An empty holder still owns a count, which starts at 1. Copying it raises that to 2 although
// there is no referent, and the end of the inner scope brings it back.
TEST_F(HolderTest, EmptyHolderHasACountThatCopiesShare) {
  cow_COW<int, cow_Direct<int>> a;
  EXPECT_FALSE(a.HasValue());
  EXPECT_TRUE(a.Exclusive());
  EXPECT_EQ(a.GetPtr(), nullptr);
  {
    cow_COW<int, cow_Direct<int>> b(a);
    EXPECT_EQ(a.GetCount(), 2u);
    EXPECT_FALSE(b.HasValue());
    EXPECT_FALSE(a.Exclusive());
  }
  EXPECT_EQ(a.GetCount(), 1u);
}

TEST_F(HolderTest, AdoptingAssignmentOnASharedEmptyHolderGivesItItsOwnCount) {
  TrackedCOW a;
  TrackedCOW b(a);
  // Both holders share one count for nothing at this point. If b put the new object under that
  // count, a would seem to hold it too.
  b = new Tracked(7);
  EXPECT_EQ(b.GetCount(), 1u);
  EXPECT_EQ(b.ConstGet().m_Value, 7);
  EXPECT_EQ(a.GetCount(), 1u);
  EXPECT_FALSE(a.HasValue());
}

TEST_F(HolderTest, AdoptingAssignmentOnAnExclusiveHolderReplacesTheReferent) {
  TrackedCOW a(new Tracked(1));
  a = new Tracked(2);
  EXPECT_EQ(Tracked::s_Live, 1);
  EXPECT_EQ(a.ConstGet().m_Value, 2);
  // Assigning null deletes the sole referent and leaves an empty holder behind.
  a = nullptr;
  EXPECT_EQ(Tracked::s_Live, 0);
  EXPECT_FALSE(a.HasValue());
}

TEST_F(HolderTest, AdoptingItsOwnReferentChangesNothing) {
  TrackedCOW a(new Tracked(3));
  Tracked* own = a.GetPtr();
  // Replacing the referent here would delete the very object being adopted and leave the holder
  // with a dangling pointer.
  a = own;
  EXPECT_EQ(a.GetPtr(), own);
  EXPECT_EQ(a.ConstGet().m_Value, 3);
  TrackedCOW b(a);
  // The shared case fails differently: if b left the group and took a fresh count for the same
  // object, two groups would each delete it.
  b = own;
  EXPECT_EQ(a.GetCount(), 2u);
  EXPECT_EQ(b.GetPtr(), own);
}

TEST_F(HolderTest, SelfAssignmentAndAssignmentWithinAGroupKeepTheCount) {
  TrackedCOW a(new Tracked(4));
  TrackedCOW b(a);
  TrackedCOW& alias = a;
  a = alias;
  EXPECT_EQ(a.GetCount(), 2u);
  // Both sides already use the same count, so the share gained and the share given up cancel out.
  a = b;
  EXPECT_EQ(a.GetCount(), 2u);
  EXPECT_EQ(a.GetPtr(), b.GetPtr());
  EXPECT_EQ(Tracked::s_Live, 1);
}

TEST_F(HolderTest, SharingAssignmentReleasesTheOldReferentWithItsLastHolder) {
  TrackedCOW a(new Tracked(1));
  TrackedCOW b(new Tracked(2));
  a = b;
  EXPECT_EQ(Tracked::s_Live, 1);
  EXPECT_EQ(b.GetCount(), 2u);
  EXPECT_EQ(a.ConstGet().m_Value, 2);
}

// A tree-like node whose children are holders of the same kind.
struct Node : mem_AllocationOperators {
  static inline int s_Live = 0;
  int m_Key;
  // Node is still incomplete here, so the holder type must be usable as a member without knowing
  // the size of its referent.
  cow_COW<Node, cow_Direct<Node>> m_Left, m_Right;
  explicit Node(int key) : m_Key(key) { ++s_Live; }
  // Copying the holders shares the children, so copying a node creates one node and not a whole
  // subtree.
  Node(Node const& o) : m_Key(o.m_Key), m_Left(o.m_Left), m_Right(o.m_Right) { ++s_Live; }
  ~Node() { --s_Live; }
};
using NodeCOW = cow_COW<Node, cow_Direct<Node>>;

TEST_F(HolderTest, AssignmentFromAChildInsideTheLastOwnedReferent) {
  Node::s_Live = 0;
  {
    NodeCOW root(new Node(1));
    root.Get().m_Left = new Node(2);
    root.Get().m_Left.Get().m_Right = new Node(3);
    // The source holder lies inside node 1, which root alone owns. Its share has to be taken
    // before the old referent is released, or node 2 would go with node 1. The live count drops
    // from 3 to 2, and node 2 ends with root as its one holder.
    root = root.ConstGet().m_Left;  // the old root, and the holder read from it, go
    EXPECT_EQ(Node::s_Live, 2);
    EXPECT_EQ(root.GetCount(), 1u);
    EXPECT_EQ(root.ConstGet().m_Key, 2);
    EXPECT_EQ(root.ConstGet().m_Right.ConstGet().m_Key, 3);
  }
  EXPECT_EQ(Node::s_Live, 0);
}

TEST_F(HolderTest, GetCopiesOnlyWhenShared) {
  TrackedCOW a(new Tracked(5));
  Tracked* original = a.GetPtr();
  EXPECT_EQ(&a.Get(), original);
  EXPECT_EQ(Tracked::s_Copies, 0);

  TrackedCOW b(a);
  EXPECT_EQ(&b.ConstGet(), original);
  EXPECT_EQ(Tracked::s_Copies, 0);

  // The first write through a shared holder makes the one copy. b moves to it, so a is alone with
  // the original object and pointers into a stay good.
  b.Get().m_Value = 6;
  EXPECT_EQ(Tracked::s_Copies, 1);
  EXPECT_TRUE(a.Exclusive());
  EXPECT_TRUE(b.Exclusive());
  EXPECT_EQ(a.GetPtr(), original);
  EXPECT_EQ(a.ConstGet().m_Value, 5);
  EXPECT_EQ(b.ConstGet().m_Value, 6);
}

TEST_F(HolderTest, GetOnASharedNodeCopiesThatNodeAndSharesItsChildren) {
  Node::s_Live = 0;
  {
    NodeCOW a(new Node(1));
    a.Get().m_Left = new Node(2);
    a.Get().m_Right = new Node(3);
    NodeCOW b(a);
    b.Get().m_Key = 10;
    // Three nodes and the copied root make four, and the children now have one share from each
    // root.
    EXPECT_EQ(Node::s_Live, 4);
    EXPECT_NE(a.GetPtr(), b.GetPtr());
    EXPECT_EQ(a.ConstGet().m_Left.GetPtr(), b.ConstGet().m_Left.GetPtr());
    EXPECT_EQ(a.ConstGet().m_Left.GetCount(), 2u);
    EXPECT_EQ(a.ConstGet().m_Right.GetCount(), 2u);
    EXPECT_EQ(a.ConstGet().m_Key, 1);

    // Writing down the left path copies the left child alone.
    b.Get().m_Left.Get().m_Key = 20;
    // Only the left child was copied, which makes five.
    EXPECT_EQ(Node::s_Live, 5);
    EXPECT_EQ(a.ConstGet().m_Left.ConstGet().m_Key, 2);
    EXPECT_EQ(a.ConstGet().m_Right.GetCount(), 2u);
  }
  EXPECT_EQ(Node::s_Live, 0);
}

TEST_F(HolderTest, IntReferentIsCopiedIntoCoreStorage) {
  // The holder takes over this block and releases it. Tracked gets the library's allocation from
  // its base class, but an int has no such base, so the storage is requested by hand.
  int* raw = static_cast<int*>(mem_Malloc(sizeof(int)));
  *raw = 41;
  cow_COW<int, cow_Direct<int>> a(raw);
  cow_COW<int, cow_Direct<int>> b(a);
  ++b.Get();
  EXPECT_EQ(a.ConstGet(), 41);
  EXPECT_EQ(b.ConstGet(), 42);
  cow_COW<int, cow_Direct<int>> fromValue(7);
  EXPECT_EQ(fromValue.ConstGet(), 7);
  EXPECT_TRUE(fromValue.Exclusive());
}

// A copy policy that fails: the holder keeps what it had and nothing leaks.
struct FailingCopy {
  // It throws before it allocates anything, so a live object left over could only come from the
  // holder.
  static Tracked* Copy(Tracked const&) { throw std::runtime_error("no copy"); }
};

TEST_F(HolderTest, AFailingCopyLeavesTheHolderAsItWas) {
  cow_COW<Tracked, FailingCopy> a(new Tracked(1));
  cow_COW<Tracked, FailingCopy> b(a);
  // The copy has to succeed before b gives up its share, which is why the pointer and the count
  // are unchanged.
  EXPECT_THROW(b.Get(), std::runtime_error);
  EXPECT_EQ(b.GetPtr(), a.GetPtr());
  EXPECT_EQ(a.GetCount(), 2u);
  Tracked value(2);
  // The extra parentheses keep the macro from splitting its argument at the comma between the
  // template arguments.
  EXPECT_THROW((cow_COW<Tracked, FailingCopy>(value)), std::runtime_error);
}

// A polymorphic referent copied through its virtual Copy.
struct Shape : mem_AllocationOperators {
  static inline int s_DerivedLive = 0;
  virtual ~Shape() = default;
  virtual Shape* Copy() const = 0;
  virtual int Corners() const = 0;
};
struct Square : Shape {
  int m_Side = 1;
  Square() { ++s_DerivedLive; }
  Square(Square const& o) : Shape(o), m_Side(o.m_Side) { ++s_DerivedLive; }
  ~Square() override { --s_DerivedLive; }
  // The static type is known here, so the whole Square is copied even when the caller only has a
  // Shape. The new object belongs to the caller.
  Shape* Copy() const override { return new Square(*this); }
  int Corners() const override { return 4; }
};

TEST_F(HolderTest, VirtualPolicyCopiesAndDeletesTheMostDerivedClass) {
  Shape::s_DerivedLive = 0;
  {
    cow_COW<Shape, cow_Virtual<Shape>> a(new Square);
    cow_COW<Shape, cow_Virtual<Shape>> b(a);
    // Shape is abstract and cannot be copied directly, so the policy has to go through the virtual
    // Copy; the dynamic_cast below confirms that the result is a Square.
    Shape& mine = b.Get();
    EXPECT_EQ(Shape::s_DerivedLive, 2);
    EXPECT_EQ(mine.Corners(), 4);
    EXPECT_NE(dynamic_cast<Square*>(&mine), nullptr);
    EXPECT_NE(&mine, a.GetPtr());
  }
  EXPECT_EQ(Shape::s_DerivedLive, 0);
}

TEST_F(HolderTest, ReleaseHookDropsOneShareAndFreesTheHeapHolder) {
  cow_ReleaseHolderFn hook = &cow_ReleaseHolder<TrackedCOW>;
  // The hook must accept null and do nothing.
  hook(nullptr);

  TrackedCOW kept(new Tracked(8));
  // The base has no virtual destructor, so deleting through this pointer would be undefined. The
  // hook is instantiated with the real holder type and can delete the holder as what it is.
  cow_CountedHldBase* heap = new TrackedCOW(kept);
  EXPECT_EQ(heap->GetCount(), 2u);
  hook(heap);
  EXPECT_EQ(kept.GetCount(), 1u);
  EXPECT_EQ(Tracked::s_Live, 1);

  // This holder is the only owner of its object, so the hook frees both and the one object left is
  // the one in kept.
  hook(new TrackedCOW(new Tracked(9)));
  EXPECT_EQ(Tracked::s_Live, 1);
}

}  // namespace
