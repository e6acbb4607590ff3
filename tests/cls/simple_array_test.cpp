/*
 * Checks that a primitive array keeps its own position and passes block reads and writes to a list
 * agent. An array gets its agent from a read visitor, from another array or from its first write
 * to the store; before that, reads and writes only report an error. Copies and assigned arrays
 * share one agent, and the last holder to let go ends it. The tests compare the logged agent calls
 * with the expected ones, and since AgentCalls also empties what it returns, a bare call to it
 * discards the setup.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "array_support.h"
#include "cls/cls_SimpleArrayPrim.h"

namespace {

typedef ArrayStoreTest SimpleArray;

// Answers what it is told instead of what it read.
class MiscountingAgent : public fake_AgentListPrim<int> {
 public:
  using fake_AgentListPrim<int>::fake_AgentListPrim;
  // The real read still fills the buffer and logs its true count; only the returned count is
  // replaced.
  int ReadBlock(int start, int count, int* buffer) override {
    fake_AgentListPrim<int>::ReadBlock(start, count, buffer);
    return m_Answer;
  }
  int m_Answer = 0;
};

class MiscountingMementoRead : public fake_MementoRead {
 public:
  MiscountingMementoRead(fake_Store& store, fake_Record& record, MiscountingAgent*& made)
      : fake_MementoRead(store, record), m_Record(record), m_Made(made) {}
  using fake_MementoRead::GetAgentListPrim;
  // Stores the new agent in the test's pointer as well, so the test can change its answer while
  // the array is using it.
  cls_AgentListPrim<int>* GetAgentListPrim(int*) override { return m_Made = new MiscountingAgent(m_Store, m_Record); }

 private:
  fake_Record& m_Record;
  MiscountingAgent*& m_Made;
};

TEST_F(SimpleArray, WithoutAgentNothingMovesAndBothDirectionsReport) {
  cls_SimpleArrayPrim<int> a(8);
  EXPECT_EQ(a.Size(), 0);
  EXPECT_FALSE(a.IsStale());
  a.Seek(5);
  int values[3] = {1, 2, 3};
  ::testing::internal::CaptureStderr();
  a.Write(values, 3);
  EXPECT_EQ(a.Read(values, 3), 0);
  EXPECT_EQ(::testing::internal::GetCapturedStderr(),
            "cls_SimpleArrayPrim::AppendBlock: Collection must be associated with a database for this method."
            "cls_SimpleArrayPrim::ReadBlock: Collection must be associated with a database for this method.");
  // The first DBWrite makes the agent with the initial size and flushes.
  Write(a);
  // The 8 given to the constructor arrives here as the initial size of the agent.
  EXPECT_EQ(AgentCalls(), (Calls{"la2 = mw1.MakeAgentListPrim(i:8)", "la2.Attach", "la2.SetOwner", "la2.EndFlush"}));
  // Seek on the empty array left the position at 0.
  a.Write(values, 3);
  EXPECT_EQ(AgentCalls(), Calls{"la2.WriteBlock(0, 3)"});
  EXPECT_EQ(a.Size(), 3);
  // The agent exists by now, so a further write to the store makes no agent calls.
  Write(a);
  EXPECT_EQ(AgentCalls(), Calls{});
}

TEST_F(SimpleArray, SeekClampsAndReadsMoveByWhatWasRead) {
  StoreList<int>(1000);
  std::unique_ptr<cls_ReadVisitor> v(NewReader());
  cls_SimpleArrayPrim<int> a(*v, nullptr);
  // The array goes on reading through its agent after the visitor is gone.
  v.reset();
  AgentCalls();
  int buffer[100] = {};
  // A negative position becomes 0 and one beyond the end becomes the size, as the starts 0 and
  // 1000 in the log show.
  a.Seek(-3);
  EXPECT_EQ(a.Read(buffer, 1), 1);
  a.Seek(a.Size() + 10);
  EXPECT_EQ(a.Read(buffer, 1), 0);
  EXPECT_EQ(AgentCalls(), (Calls{"la2.ReadBlock(0, 1) -> 1", "la2.ReadBlock(1000, 1) -> 0"}));
  // Only 50 values remain from 950, so the position moves by 50 and not by the 100 asked for. Each
  // stored value equals its index, which makes the last one 999.
  a.Seek(950);
  EXPECT_EQ(a.Read(buffer, 100), 50);
  EXPECT_EQ(buffer[49], 999);
  // Counts of zero or less stop in the array: none of these three calls shows up in the agent's
  // log.
  EXPECT_EQ(a.Read(buffer, 0), 0);
  a.Write(buffer, 0);
  a.Write(buffer, -2);
  EXPECT_EQ(a.Read(buffer, 5), 0);
  EXPECT_EQ(AgentCalls(), (Calls{"la2.ReadBlock(950, 100) -> 50", "la2.ReadBlock(1000, 5) -> 0"}));
  // The position is at the end after the reads, so this write appends and the size grows to 1002.
  a.Write(buffer, 2);
  EXPECT_EQ(AgentCalls(), Calls{"la2.WriteBlock(1000, 2)"});
  EXPECT_EQ(a.Size(), 1002);
}

TEST_F(SimpleArray, ReadClampsTheAgentsAnswer) {
  StoreList<int>(10);
  MiscountingAgent* agent = nullptr;
  cls_ReadVisitor v(new MiscountingMementoRead(m_Store, m_Record, agent));
  cls_SimpleArrayPrim<int> a(v, nullptr);
  int buffer[4] = {};
  // Four values are asked for, so an answer is held between 0 and 4. Starting from 3, the next
  // reads begin at 3, 7 and 5.
  struct Case {
    int answer, read;
  } const cases[] = {{-7, 0}, {9, 4}, {2, 2}};
  for (Case const& c : cases) {
    a.Seek(3);
    agent->m_Answer = c.answer;
    EXPECT_EQ(a.Read(buffer, 4), c.read);
    // The next read starts where the clamped count left the position.
    agent->m_Answer = 0;
    m_Store.m_Log.clear();
    a.Read(buffer, 1);
    EXPECT_EQ(m_Store.m_Log.front(), "la2.ReadBlock(" + std::to_string(3 + c.read) + ", 1) -> 1") << c.answer;
  }
}

TEST_F(SimpleArray, CallersUidReceivesTheArraysIdentity) {
  cls_Uid uid;
  cls_UidCatalogEntry* const original = uid.GetEntry();
  {
    cls_SimpleArrayPrim<int> a(uid, 4);
    // A copy has an identity of its own and writes nothing back.
    { cls_SimpleArrayPrim<int> copy(a); }
    // The caller's uid is still untouched while the array lives, even after a copy has come and
    // gone.
    EXPECT_EQ(uid.GetEntry(), original);
    Write(a);
    a.Detach();  // the last holder takes a new identity
  }
  EXPECT_NE(uid.GetEntry(), original);
  // The array has released its share, leaving the caller as the only holder of the new identity.
  EXPECT_EQ(uid.GetEntry()->GetCount(), 1);

  // Made with a uid and another array: the other's agent, this uid.
  cls_Uid second;
  cls_UidCatalogEntry* const secondEntry = second.GetEntry();
  {
    cls_SimpleArrayPrim<int> a(7);
    Write(a);
    cls_SimpleArrayPrim<int> b(second, a);
    AgentCalls();
  }
  // Both arrays detach from the one agent, but it is flushed and destroyed once, after the second
  // of them.
  EXPECT_EQ(AgentCalls(), (Calls{"la4.Detach", "la4.Detach", "la4.EndFlush", "la4.~"}));
  EXPECT_EQ(second.GetEntry(), secondEntry);
  EXPECT_EQ(m_Store.m_Live, 0);
}

TEST_F(SimpleArray, ReadArrayHandsTheStoredIdentityOut) {
  StoreList<float>(3);
  cls_Uid out;
  {
    std::unique_ptr<cls_ReadVisitor> v(NewReader());
    cls_SimpleArrayPrim<float> a(*v, &out);
    v.reset();
    EXPECT_EQ(a.Size(), 3);
    float f[3] = {};
    EXPECT_EQ(a.Read(f, 3), 3);
    EXPECT_EQ(f[2], 2.0f);
  }
  ASSERT_TRUE(m_Record.m_Uid.has_value());
  // The caller receives the very entry kept in the record, not a new identity.
  EXPECT_EQ(out.GetEntry(), m_Record.m_Uid->GetEntry());
}

TEST_F(SimpleArray, DBWriteWithAnAgentOnlyStartsAndChecks) {
  cls_SimpleArrayPrim<float> a(2);
  WriteAsField(a);
  WriteAsField(a);
  // Both writes leave a checked type, yet the loop below finds that the agent was made only once.
  EXPECT_EQ(CheckedTypes(), (std::vector<int>{53, 53}));
  int made = 0;
  for (std::string const& line : m_Store.m_Log) made += line.find("MakeAgentListPrim(f:2)") != std::string::npos;
  EXPECT_EQ(made, 1);
  cls_SimpleArrayPrim<int> i(0);
  WriteAsField(i);
  EXPECT_EQ(CheckedTypes().back(), 54);
  EXPECT_EQ(i.DynTypeId(), 0x230001u);
}

TEST_F(SimpleArray, AssignmentFlushesTheLastShareAndTakesTheOthersState) {
  StoreList<int>(6);
  // Each reader reports the agent it makes through its pointer, so the two arrays have separate
  // agents over the same record.
  fake_AgentListPrim<int>* first = nullptr;
  fake_AgentListPrim<int>* second = nullptr;
  std::unique_ptr<cls_ReadVisitor> v(NewReader(first));
  cls_SimpleArrayPrim<int> a(*v, nullptr);
  v.reset(NewReader(second));
  cls_SimpleArrayPrim<int> b(*v, nullptr);
  v.reset();
  // With the agent read-only, the expected log shows it detached and destroyed without an EndFlush
  // between.
  first->m_ReadOnly = 1;
  b.Seek(4);
  AgentCalls();
  a = b;
  EXPECT_EQ(AgentCalls(), (Calls{"la2.Detach", "la2.~", "la4.Attach", "la4.SetOwner"}));
  int x = 0;
  // Assignment carries over the position too: the read starts at 4, where b was, and finds the
  // value 4.
  EXPECT_EQ(a.Read(&x, 1), 1);
  EXPECT_EQ(x, 4);
}

}  // namespace
