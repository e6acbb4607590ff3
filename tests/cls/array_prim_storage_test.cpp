/*
 * Pins down when an array reads, writes and drops its blocks of 2048 elements by comparing the
 * agent calls that a fake store logs. An array gets its agent from a read visitor or from its
 * first DBWrite. After that, element access loads blocks as needed, and changed ones go back on
 * Flush, before another block is loaded, or when the last sharer lets go. Copies share blocks and
 * agent. AgentCalls() gives the calls since its last use, so a test may call it and ignore the
 * result just to drop earlier ones.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>

#include "array_support.h"
#include "cls/cls_ArrayPrim.h"

namespace {

typedef ArrayStoreTest ArrayPrimStorage;

TEST_F(ArrayPrimStorage, NewArrayWritesEveryBlockOnItsFirstDBWrite) {
  cls_ArrayPrim<int> a;
  // 3000 elements fill one block of 2048 and 952 places of a second, which gives the two
  // WriteBlock calls below.
  for (int k = 0; k < 3000; ++k) a.Append(k * 3);
  EXPECT_EQ(a.Size(), 3000);
  ::testing::internal::CaptureStderr();
  Write(a);
  EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
  EXPECT_EQ(AgentCalls(), (Calls{"la2 = mw1.MakeAgentListPrim(i:1)", "la2.Attach", "la2.SetOwner",
                                 "la2.WriteBlock(0, 2048)", "la2.WriteBlock(2048, 952)", "la2.EndFlush"}));
  ASSERT_EQ(m_Record.m_List.size(), 3000u);
  for (int k = 0; k < 3000; k += 7) ASSERT_EQ(Stored<int>(k), k * 3);

  // Attached now: another DBWrite touches no agent.
  Write(a);
  EXPECT_EQ(AgentCalls(), Calls{});
}

TEST_F(ArrayPrimStorage, EmptyNewArrayTakesOverTheStoredLength) {
  StoreList<double>(70);
  cls_ArrayPrim<double> a;
  ::testing::internal::CaptureStderr();
  Write(a);
  EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
  EXPECT_EQ(a.Size(), 70);
  EXPECT_EQ(AgentCalls(), (Calls{"la2 = mw1.MakeAgentListPrim(d:1)", "la2.Attach", "la2.SetOwner"}));
  // The read asks for 70 elements, not 2048: the count is cut at the array's length.
  EXPECT_EQ(a.ConstGet(69), 69.0);
  EXPECT_EQ(AgentCalls(), Calls{"la2.ReadBlock(0, 70) -> 70"});
}

TEST_F(ArrayPrimStorage, WritingIntoAFilledListReportsTheConflictAndWritesAnyway) {
  StoreList<int>(5);
  cls_ArrayPrim<int> a;
  a.Append(-1);
  a.Append(-2);
  ::testing::internal::CaptureStderr();
  Write(a);
  EXPECT_EQ(::testing::internal::GetCapturedStderr(), "cls_ArrayPrim::DBWrite: Index conflicts(s) in list.");
  EXPECT_EQ(Stored<int>(0), -1);
  EXPECT_EQ(Stored<int>(1), -2);
  // Only the array's two elements are overwritten; the rest of the old list stays, and the array
  // does not take over its length of 5.
  EXPECT_EQ(Stored<int>(2), 2);
  EXPECT_EQ(a.Size(), 2);
}

TEST_F(ArrayPrimStorage, ReadArrayKeepsOneBlockAndDropsCleanOnesUnwritten) {
  StoreList<int>(5000);
  std::unique_ptr<cls_ReadVisitor> v(NewReader());
  cls_ArrayPrim<int> a(*v);
  v.reset();
  EXPECT_EQ(a.Size(), 5000);
  EXPECT_EQ(AgentCalls(), (Calls{"la2 = mr1.GetAgentListPrim(i:)", "la2.Attach", "la2.SetOwner"}));
  // Index 4999 is in the block that starts at 4096, where 5000 - 4096 = 904 elements are left.
  // Going to index 0 drops that block without a write, since nothing changed it.
  EXPECT_EQ(a.ConstGet(4999), 4999);
  EXPECT_EQ(AgentCalls(), Calls{"la2.ReadBlock(4096, 904) -> 904"});
  EXPECT_EQ(a.ConstGet(0), 0);
  EXPECT_EQ(AgentCalls(), Calls{"la2.ReadBlock(0, 2048) -> 2048"});
  EXPECT_EQ(a.ConstGet(2047), 2047);
  EXPECT_EQ(AgentCalls(), Calls{});
}

TEST_F(ArrayPrimStorage, ChangedBlockIsWrittenBackBeforeAnotherBlockIsRead) {
  StoreList<int>(5000);
  std::unique_ptr<cls_ReadVisitor> v(NewReader());
  cls_ArrayPrim<int> a(*v);
  v.reset();
  AgentCalls();
  // Get hands out a plain reference and cannot see whether it is assigned to, so it has to mark
  // the block as changed. ConstGet does not, which is why the later moves between blocks only
  // read.
  a.Get(10) = 1010;
  EXPECT_EQ(a.ConstGet(3000), 3000);
  EXPECT_EQ(AgentCalls(),
            (Calls{"la2.ReadBlock(0, 2048) -> 2048", "la2.WriteBlock(0, 2048)", "la2.ReadBlock(2048, 2048) -> 2048"}));
  EXPECT_EQ(Stored<int>(10), 1010);
  EXPECT_EQ(a.ConstGet(5), 5);
  EXPECT_EQ(a.ConstGet(3000), 3000);
  EXPECT_EQ(AgentCalls(), (Calls{"la2.ReadBlock(0, 2048) -> 2048", "la2.ReadBlock(2048, 2048) -> 2048"}));
}

TEST_F(ArrayPrimStorage, IndicesOutOfRangeReportAndAnswerAScratchElement) {
  cls_ArrayPrim<int> a;
  a.Append(1);
  a.Append(2);
  ::testing::internal::CaptureStderr();
  // An index equal to Size() is accepted without a message and gives the place behind the last
  // element, here index 2. The length does not grow; only indices beyond that, or below 0, are
  // reported.
  int& behind = a.Get(2);
  std::string err = ::testing::internal::GetCapturedStderr();
  EXPECT_EQ(err, "");
  EXPECT_EQ(behind, 0);
  EXPECT_EQ(a.Size(), 2);
  EXPECT_EQ(&behind, &a.Get(1) + 1);

  ::testing::internal::CaptureStderr();
  int& low = a.Get(-1);
  low = 99;
  int const& high = a.ConstGet(3);
  err = ::testing::internal::GetCapturedStderr();
  EXPECT_EQ(err, "In cls_ArrayPrim::Get() Index out of range.In cls_ArrayPrim::ConstGet() Index out of range.");
  // The scratch element belongs to no index: the write went nowhere.
  EXPECT_EQ(high, 0);
  EXPECT_EQ(a.ConstGet(0), 1);
  EXPECT_EQ(a.ConstGet(1), 2);
}

TEST_F(ArrayPrimStorage, MissingAgentIsReportedAndNoAgentIsCalled) {
  StoreList<int>(3000);
  std::unique_ptr<cls_ReadVisitor> v(NewReader());
  cls_ArrayPrim<int> a(*v);
  v.reset();
  // Nothing was read before Detach, so index 2500 has neither a block in memory nor an agent to
  // load it. The access answers 0, and the length stays at 3000.
  a.Detach();
  AgentCalls();
  ::testing::internal::CaptureStderr();
  EXPECT_EQ(a.ConstGet(2500), 0);
  int const values[2] = {1, 2};
  a.AppendBlock(values, 2);
  std::string const err = ::testing::internal::GetCapturedStderr();
  EXPECT_EQ(err,
            "In cls_ArrayPrim::GetBuffer() Missing agent."
            "cls_ArrayPrim::AppendBlock: Collection must be associated with a database for this method.");
  EXPECT_EQ(a.Size(), 3000);
  EXPECT_EQ(AgentCalls(), Calls{});
}

TEST_F(ArrayPrimStorage, FlushSkipsBlocksAtOrBehindTheEnd) {
  StoreList<int>(5000);
  std::unique_ptr<cls_ReadVisitor> v(NewReader());
  cls_ArrayPrim<int> a(*v);
  v.reset();
  a.Get(4500) = 7;
  // The changed block starts at 4096, behind the new end of 4000, so Flush passes over it but
  // still calls EndFlush. It stays marked: at length 4600, the next Flush writes 4600 - 4096 = 504
  // elements, and the one after that writes none.
  a.SetLength(4000);
  AgentCalls();
  a.Flush();
  EXPECT_EQ(AgentCalls(), Calls{"la2.EndFlush"});
  a.SetLength(4600);
  a.Flush();
  EXPECT_EQ(AgentCalls(), (Calls{"la2.WriteBlock(4096, 504)", "la2.EndFlush"}));
  a.Flush();
  EXPECT_EQ(AgentCalls(), Calls{"la2.EndFlush"});
}

TEST_F(ArrayPrimStorage, OnlyTheLastOfTwoSharersFlushesAndDeletesTheAgent) {
  StoreList<int>(100);
  std::unique_ptr<cls_ReadVisitor> v(NewReader());
  auto* first = new cls_ArrayPrim<int>(*v);
  v.reset();
  auto* second = new cls_ArrayPrim<int>(*first);
  // The change is made through the second array, yet deleting the first one writes nothing: the
  // shared block goes to storage with the last holder, which also deletes the agent.
  second->Get(3) = 33;
  EXPECT_EQ(first->ConstGet(3), 33);
  AgentCalls();
  delete first;
  EXPECT_EQ(AgentCalls(), Calls{"la2.Detach"});
  delete second;
  EXPECT_EQ(AgentCalls(), (Calls{"la2.Detach", "la2.WriteBlock(0, 100)", "la2.EndFlush", "la2.~"}));
  EXPECT_EQ(Stored<int>(3), 33);
  EXPECT_EQ(m_Store.m_Live, 0);
}

TEST_F(ArrayPrimStorage, DetachOfTheLastHolderTakesANewIdentity) {
  fake_Record root;
  auto writeAsField = [&](cls_ArrayPrim<int> const& a) {
    cls_WriteVisitor parent(new fake_MementoWrite(m_Store, root));
    // The array's address goes into the field visitor, so the log gets a MakeWriteObjWithPtr line
    // with the identity that lastUid looks for.
    cls_WriteVisitor field(parent, cls_FieldHandle("values", -1), nullptr, &a);
    a.DBWrite(field);
  };
  auto lastUid = [&]() {
    // Searches from the newest entry back and cuts out the two characters behind the class id;
    // "0x230001, " is 10 characters long. Without a matching entry the result is empty.
    for (auto it = m_Store.m_Log.rbegin(); it != m_Store.m_Log.rend(); ++it)
      if (it->find("MakeWriteObjWithPtr") != std::string::npos) return it->substr(it->find("0x230001, ") + 10, 2);
    return std::string();
  };
  cls_ArrayPrim<int> a;
  a.Append(5);
  writeAsField(a);
  std::string const before = lastUid();
  cls_ArrayPrim<int> copy(a);
  copy.Detach();  // not the last holder: the identity stays
  writeAsField(copy);
  EXPECT_EQ(lastUid(), before);
  AgentCalls();
  a.Detach();
  // Its element went to storage with the first DBWrite; the block is clean.
  EXPECT_EQ(AgentCalls(), (Calls{"la3.Detach", "la3.EndFlush", "la3.~"}));
  writeAsField(a);
  EXPECT_NE(lastUid(), before);
  EXPECT_EQ(a.ConstGet(0), 5);
}

TEST_F(ArrayPrimStorage, DetachWithoutAgentOnlyLeavesTheList) {
  cls_ArrayPrim<float> a, b;
  a.Link(&b);
  ASSERT_EQ(a.GetNext(), &b);
  b.Append(1.5f);
  // With no agent there is nothing to flush. b leaves the ring, so each array is its own neighbour
  // again, and b keeps its element in memory.
  b.Detach();
  EXPECT_EQ(a.GetNext(), &a);
  EXPECT_EQ(b.GetNext(), &b);
  EXPECT_EQ(b.Size(), 1);
  EXPECT_EQ(b.ConstGet(0), 1.5f);
}

TEST_F(ArrayPrimStorage, AppendBlockDropsTheBlockItOverlaps) {
  StoreList<int>(10);
  std::unique_ptr<cls_ReadVisitor> v(NewReader());
  cls_ArrayPrim<int> a(*v);
  v.reset();
  a.Get(9) = 90;
  AgentCalls();
  int const values[3] = {100, 101, 102};
  // The block in memory covers indices 0 to 2047, so it also covers the new places 10 to 12. It is
  // written back for the 90, then dropped; kept, it would hide the values that go straight to
  // storage. The next access reads all 13.
  a.AppendBlock(values, 3);
  EXPECT_EQ(AgentCalls(), (Calls{"la2.WriteBlock(0, 10)", "la2.EndFlush", "la2.WriteBlock(10, 3)", "la2.EndFlush"}));
  EXPECT_EQ(a.Size(), 13);
  EXPECT_EQ(a.ConstGet(11), 101);
  EXPECT_EQ(a.ConstGet(9), 90);
  EXPECT_EQ(AgentCalls(), Calls{"la2.ReadBlock(0, 13) -> 13"});
}

TEST_F(ArrayPrimStorage, RefreshTakesTheStoredLengthOfAStaleList) {
  StoreList<int>(10);
  fake_AgentListPrim<int>* agent = nullptr;
  std::unique_ptr<cls_ReadVisitor> v(NewReader(agent));
  cls_ArrayPrim<int> a(*v);
  v.reset();
  ASSERT_NE(agent, nullptr);
  a.Get(4) = 44;
  EXPECT_FALSE(a.Refresh());
  for (int k = 10; k < 20; ++k) m_Record.m_List.push_back(fake_Value(k));
  agent->m_Stale = true;
  AgentCalls();
  // The changed block is written before the blocks are dropped, so the 44 survives, and only then
  // does the array take the stored length of 20. Without m_Stale, the call above returned false.
  EXPECT_TRUE(a.Refresh());
  EXPECT_EQ(a.Size(), 20);
  EXPECT_EQ(AgentCalls(), Calls{"la2.WriteBlock(0, 10)"});
  EXPECT_EQ(a.ConstGet(15), 15);
  EXPECT_EQ(a.ConstGet(4), 44);
}

TEST_F(ArrayPrimStorage, ReadOnlyAgentIsNeverFlushed) {
  StoreList<int>(10);
  fake_AgentListPrim<int>* agent = nullptr;
  std::unique_ptr<cls_ReadVisitor> v(NewReader(agent));
  auto* a = new cls_ArrayPrim<int>(*v);
  v.reset();
  agent->m_ReadOnly = 1;
  // The change stays in memory: neither Flush nor the destructor writes through a read-only agent,
  // so storage still has 1 at the end.
  a->Get(1) = 5;
  AgentCalls();
  a->Flush();
  EXPECT_EQ(AgentCalls(), Calls{});
  delete a;
  EXPECT_EQ(AgentCalls(), (Calls{"la2.Detach", "la2.~"}));
  EXPECT_EQ(Stored<int>(1), 1);
}

// The agent made by the write memento's factory, which throws on every
// write once armed.
class ThrowingAgent : public fake_AgentListPrim<double> {
 public:
  using fake_AgentListPrim<double>::fake_AgentListPrim;
  void WriteBlock(int start, int count, double const* values) override {
    if (m_Armed) throw std::runtime_error("storage gone");
    fake_AgentListPrim<double>::WriteBlock(start, count, values);
  }
  bool m_Armed = false;
};

class ThrowingMementoWrite : public fake_MementoWrite {
 public:
  ThrowingMementoWrite(fake_Store& store, fake_Record& record, ThrowingAgent*& made)
      : fake_MementoWrite(store, record), m_Made(made), m_Record(record) {}
  using fake_MementoWrite::MakeAgentListPrim;
  // Replaces the factory for double only, while the using-declaration keeps the overloads for
  // other element types visible. The agent is also handed out through m_Made, so that a test can
  // arm it later.
  cls_AgentListPrim<double>* MakeAgentListPrim(double*, int) override { return m_Made = new ThrowingAgent(m_Store, m_Record); }

 private:
  ThrowingAgent*& m_Made;
  fake_Record& m_Record;
};

TEST_F(ArrayPrimStorage, ThrowingFlushIsReportedByTheDestructorAndStopsAssignment) {
  ThrowingAgent* agent = nullptr;
  auto* a = new cls_ArrayPrim<double>;
  a->Append(1.0);
  {
    cls_WriteVisitor w(new ThrowingMementoWrite(m_Store, m_Record, agent));
    a->DBWrite(w);
  }
  ASSERT_NE(agent, nullptr);
  // The first DBWrite has stored the 1.0 and left the block clean. This change makes it dirty
  // again, so that the destructor has something to write when the agent is armed.
  a->Get(0) = 2.0;
  agent->m_Armed = true;
  ::testing::internal::CaptureStderr();
  // An exception leaving a destructor would end the program, so the failure is only printed. The
  // agent is deleted nonetheless, as m_Live shows.
  delete a;
  EXPECT_EQ(::testing::internal::GetCapturedStderr(),
            "cls_ArrayPrim: storage failed while the array was destroyed: storage gone\n");
  EXPECT_EQ(m_Store.m_Live, 0);

  // Assignment and Detach delete the agent and go on without it.
  cls_ArrayPrim<double> b, other;
  b.Append(3.0);
  {
    cls_WriteVisitor w(new ThrowingMementoWrite(m_Store, m_Record, agent));
    b.DBWrite(w);
  }
  b.Get(0) = 4.0;
  agent->m_Armed = true;
  // The flush of b's old agent throws before b takes anything from other. b loses the agent but
  // keeps its 4.0 in memory, and the DBWrite below can attach it to a new one.
  EXPECT_THROW(b = other, std::runtime_error);
  EXPECT_EQ(m_Store.m_Live, 0);
  EXPECT_EQ(b.ConstGet(0), 4.0);
  {
    cls_WriteVisitor w(new ThrowingMementoWrite(m_Store, m_Record, agent));
    b.DBWrite(w);
  }
  b.Get(0) = 5.0;
  agent->m_Armed = true;
  EXPECT_THROW(b.Detach(), std::runtime_error);
  EXPECT_EQ(m_Store.m_Live, 0);
}

TEST_F(ArrayPrimStorage, MementoWithoutAgentGivesAnEmptyArrayInMemory) {
  cls_ReadVisitor v(new fake_MementoReadNoop);
  cls_ArrayPrim<cow_String> a(v);
  EXPECT_EQ(a.Size(), 0);
  a.Append(cow_String("x"));
  EXPECT_EQ(a.ConstGet(0), cow_String("x"));
  cls_ArrayPrim<int> none(cls_ReadVisitor(nullptr));
  EXPECT_EQ(none.Size(), 0);
  // A write memento without agents leaves the array as it was.
  cls_WriteVisitor w(new fake_MementoWriteNoop);
  a.DBWrite(w);
  ::testing::internal::CaptureStderr();
  // The missing agent is reported even for a null pointer and a count of 0, which also shows that
  // the DBWrite above attached nothing.
  a.AppendBlock(nullptr, 0);
  EXPECT_EQ(::testing::internal::GetCapturedStderr(),
            "cls_ArrayPrim::AppendBlock: Collection must be associated with a database for this method.");
}

TEST_F(ArrayPrimStorage, EachElementTypeWritesItsCollectionType) {
  WriteAsField(cls_ArrayPrim<int>());
  WriteAsField(cls_ArrayPrim<float>());
  WriteAsField(cls_ArrayPrim<double>());
  WriteAsField(cls_ArrayPrim<bool>());
  WriteAsField(cls_ArrayPrim<cow_String>());
  // The codes come in the order of the writes: int 54, float 53, double 52, bool 51, string 55.
  EXPECT_EQ(CheckedTypes(), (std::vector<int>{54, 53, 52, 51, 55}));
  EXPECT_EQ(cls_ArrayPrim<bool>::TypeId(), 0x230001u);
  EXPECT_EQ(m_Store.m_Live, 0);
}

TEST_F(ArrayPrimStorage, StringAndBoolArraysReachStorage) {
  cls_ArrayPrim<cow_String> s;
  cls_ArrayPrim<bool> b;
  // 2100 elements reach into a second block, so the indices from 2050 on test the block change as
  // well. 2097 is 3 * 699 and therefore true.
  for (int k = 0; k < 2100; ++k) {
    s.Append(cow_String(std::to_string(k).c_str()));
    b.Append(k % 3 == 0);
  }
  Write(s);
  EXPECT_EQ(Stored<cow_String>(2099), cow_String("2099"));
  // Emptied so that the bool array does not write into the list of strings.
  m_Record.m_List.clear();
  Write(b);
  EXPECT_TRUE(Stored<bool>(2097));
  EXPECT_FALSE(Stored<bool>(2098));
  std::unique_ptr<cls_ReadVisitor> v(NewReader());
  cls_ArrayPrim<bool> read(*v);
  EXPECT_EQ(read.Size(), 2100);
  EXPECT_TRUE(read.ConstGet(3));
  EXPECT_FALSE(read.ConstGet(2050));
}

}  // namespace
