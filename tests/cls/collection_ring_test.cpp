/*
 * Checks the circular list that cls_PC objects form through their next and previous links. The
 * cases join stack objects with Link, then compare the order Ring collects or read single links
 * directly. Because members leave the list when they are destroyed, the scopes in these tests are
 * part of what is tested.
 */
#include <gtest/gtest.h>

#include <vector>

#include "cls/cls_PC.h"

namespace {

// The empty overrides stand in for base versions that end the process, and the using lines let the
// tests call Reset and Unlink.
class Collection : public cls_PC {
 public:
  void Flush() const override {}
  void Detach() override {}
  using cls_PC::Reset;
  using cls_PC::Unlink;
};

// The members of the list starting at start, following next; checks that
// previous runs the same way back.
std::vector<cls_PC const*> Ring(cls_PC const* start) {
  std::vector<cls_PC const*> members;
  cls_PC const* p = start;
  // An object on its own is its own next, so it yields one member. The cap of 100 stops the walk
  // if damaged links never lead back to start.
  do {
    members.push_back(p);
    EXPECT_EQ(p->GetNext()->GetPrev(), p);
    p = p->GetNext();
  } while (p != start && members.size() < 100);
  return members;
}

typedef std::vector<cls_PC const*> Members;

TEST(CollectionRing, LinkAppendsAtTheEndOfTheList) {
  Collection a, b, c;
  EXPECT_EQ(Ring(&a), Members{&a});
  a.Link(&b);
  a.Link(&c);
  EXPECT_EQ(Ring(&a), (Members{&a, &b, &c}));
}

TEST(CollectionRing, LinkTakesTheOtherOutOfItsListFirst) {
  Collection a, b, x, y;
  x.Link(&b);
  x.Link(&y);
  ASSERT_EQ(Ring(&x), (Members{&x, &b, &y}));
  a.Link(&b);
  EXPECT_EQ(Ring(&x), (Members{&x, &y}));
  EXPECT_EQ(Ring(&a), (Members{&a, &b}));
  // Moving within one list puts it at the end.
  a.Link(&x);
  a.Link(&b);
  EXPECT_EQ(Ring(&a), (Members{&a, &x, &b}));
  EXPECT_EQ(Ring(&y), Members{&y});
}

TEST(CollectionRing, DestroyingAMemberClosesTheGap) {
  Collection a, c;
  {
    Collection b;
    a.Link(&b);
    a.Link(&c);
  }
  EXPECT_EQ(Ring(&a), (Members{&a, &c}));
  a.Unlink();
  EXPECT_EQ(Ring(&a), Members{&a});
  EXPECT_EQ(Ring(&c), Members{&c});
}

TEST(CollectionRing, ResetLeavesTheNeighboursPointingAtIt) {
  Collection a, b, c;
  a.Link(&b);
  a.Link(&c);
  // Reset rewrites only b's own two links, so a and c still point at it.
  b.Reset();
  EXPECT_EQ(b.GetNext(), &b);
  EXPECT_EQ(b.GetPrev(), &b);
  EXPECT_EQ(a.GetNext(), &b);
  EXPECT_EQ(c.GetPrev(), &b);
  // Only the others' own resets repair them here.
  a.Reset();
  c.Reset();
}

TEST(CollectionRing, CopiesStartAloneAndAssignmentKeepsTheLinks) {
  Collection a, b, d;
  a.Link(&b);
  Collection copy(b);
  EXPECT_EQ(Ring(&copy), Members{&copy});
  EXPECT_EQ(Ring(&a), (Members{&a, &b}));

  d = b;
  EXPECT_EQ(Ring(&d), Members{&d});
  // Assignment leaves links alone in both directions: b stays in a's list although d is alone.
  b = d;
  EXPECT_EQ(Ring(&a), (Members{&a, &b}));
}

using CollectionRingDeathTest = ::testing::Test;

TEST_F(CollectionRingDeathTest, BaseFlushAndDetachEndTheProcess) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  cls_PC plain;
  cls_PC const& constPlain = plain;
  EXPECT_DEATH(constPlain.Flush(), "^Can't flush non-specialized cls_PC object\\.\n$");
  EXPECT_DEATH(plain.Detach(), "^Can't detach non-specialized cls_PC object\\.\n$");
}

}  // namespace
