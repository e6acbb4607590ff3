/*
 * Checks that a map agent request passes memento requests on to its agent together with the key it
 * was built with. A caller or a write visitor asks the request, the request calls the agent, and
 * RecordingMapAgent logs the arguments and returns a new memento that the asking side must delete.
 * The request keeps its own key but does not own the agent. The store's m_Live count shows at the
 * end of each test that no memento was left over.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "cls/cls_AgentRequestMapKey2Obj.h"
#include "cls/cls_WriteVisitor.h"
#include "fake_backend.h"

namespace {

// A map agent that records each memento request with its key, class id,
// uid and object, and hands out a memento of the store.
template <class K>
class RecordingMapAgent : public cls_AgentMapKey2Obj<K> {
 public:
  RecordingMapAgent(fake_Store& store, int& destroyed) : m_Store(store), m_Destroyed(destroyed) {}
  // Counts destructions, so that a test can tell whether a request deleted the agent it was given.
  ~RecordingMapAgent() override { ++m_Destroyed; }
  void Slot1() override {}
  void Slot2() override {}
  void Slot3() override {}
  void Slot4() override {}
  void Slot5() override {}
  void Slot6() override {}
  void Slot7() override {}
  void Slot8() override {}
  void Slot9() override {}
  void Slot10() override {}
  cls_MementoWrite* MakeWriteObj(K const& key, unsigned classId, cls_Uid const& uid) override {
    return Made("MakeWriteObj", key, classId, uid, nullptr);
  }
  cls_MementoWrite* MakeWriteObjWithPtr(K const& key, unsigned classId, cls_Uid const& uid,
                                        void const* object) override {
    return Made("MakeWriteObjWithPtr", key, classId, uid, object);
  }
  void Slot13() override {}
  void Slot14() override {}
  void Slot15() override {}
  void Slot16() override {}
  void Slot17() override {}
  void Slot18() override {}
  void Slot19() override {}

  struct Call {
    std::string m_What;
    std::string m_Key;
    unsigned m_ClassId;
    cls_UidCatalogEntry const* m_Uid;
    void const* m_Object;
  };
  std::vector<Call> m_Calls;

 private:
  // The key is turned into text during the call, so the log stays valid after the key is gone. For
  // the uid its entry pointer is kept, which lets a test check that the very same identity
  // arrived.
  cls_MementoWrite* Made(char const* what, K const& key, unsigned classId, cls_Uid const& uid, void const* object) {
    m_Calls.push_back({what, fake_Format(fake_ToValue(key)), classId, uid.GetEntry(), object});
    return new fake_MementoWrite(m_Store, m_Store.m_Root);
  }

  fake_Store& m_Store;
  int& m_Destroyed;
};

TEST(AgentRequestMapKey, ForwardsBothRequestsWithItsKey) {
  fake_Store store;
  int destroyed = 0;
  RecordingMapAgent<int> agent(store, destroyed);
  cls_AgentRequestMapKey2Obj<int> const request(&agent, -42);
  cls_Uid uid;
  int const object = 0;
  // The memento belongs to the caller, hence the delete; without it m_Live would not return to 0.
  delete request.MakeMemento(0x230001, uid);
  delete request.MakeMementoWithPtr(0x7003, uid, &object);
  ASSERT_EQ(agent.m_Calls.size(), 2u);
  EXPECT_EQ(agent.m_Calls[0].m_What, "MakeWriteObj");
  EXPECT_EQ(agent.m_Calls[0].m_Key, "i:-42");
  EXPECT_EQ(agent.m_Calls[0].m_ClassId, 0x230001u);
  EXPECT_EQ(agent.m_Calls[0].m_Uid, uid.GetEntry());
  EXPECT_EQ(agent.m_Calls[1].m_What, "MakeWriteObjWithPtr");
  EXPECT_EQ(agent.m_Calls[1].m_ClassId, 0x7003u);
  EXPECT_EQ(agent.m_Calls[1].m_Object, &object);

  // A write visitor over the request gets its memento there.
  {
    // The visitor was given the object's address, so StartWrite takes the variant with the
    // pointer. The block ends the visitor's life, and with it the memento's, before m_Live is
    // checked.
    cls_WriteVisitor element(request, &object);
    EXPECT_EQ(element.StartWrite(0x230002, uid), 1);
  }
  ASSERT_EQ(agent.m_Calls.size(), 3u);
  EXPECT_EQ(agent.m_Calls[2].m_What, "MakeWriteObjWithPtr");
  EXPECT_EQ(agent.m_Calls[2].m_ClassId, 0x230002u);
  EXPECT_EQ(store.m_Live, 0);
}

TEST(AgentRequestMapKey, TemporaryKeySurvivesAndAgentOutlivesTheRequest) {
  fake_Store store;
  int destroyed = 0;
  RecordingMapAgent<cow_String> agent(store, destroyed);
  std::unique_ptr<cls_AgentRequest> request;
  {
    std::string const built = std::string("temporary ") + "key";
    // The key is on the heap and deleted before the request is used, so a request that kept only a
    // reference would read freed memory here.
    auto* temporary = new cow_String(built.c_str());
    request = std::make_unique<cls_AgentRequestMapKey2Obj<cow_String>>(&agent, *temporary);
    delete temporary;
  }
  cls_Uid uid;
  delete request->MakeMemento(5, uid);
  // The agent is a local variable: a request that deleted it would free stack memory, and the
  // requests below could not use it.
  request.reset();
  EXPECT_EQ(destroyed, 0);
  ASSERT_EQ(agent.m_Calls.size(), 1u);
  EXPECT_EQ(agent.m_Calls[0].m_Key, "s:temporary key");
  // The agent still serves other requests.
  cls_AgentRequestMapKey2Obj<cow_String> const next(&agent, cow_String("next"));
  delete next.MakeMemento(6, uid);
  EXPECT_EQ(agent.m_Calls.back().m_Key, "s:next");
  EXPECT_EQ(store.m_Live, 0);
}

}  // namespace
