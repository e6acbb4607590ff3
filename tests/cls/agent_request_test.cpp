/*
 * Checks which maker ends up producing an element's memento when an object is written through a
 * request. The visitor asks its request, the request calls the variant with the object's address
 * on its target, and the base class passes that on to the plain MakeWriteObj overridden here. Each
 * override logs a line in the shared Calls, so one vector shows the order and arguments of all the
 * calls. The targets refer to Calls, which has to outlive them.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cls/cls_Agent.h"
#include "cls/cls_AgentRequest.h"
#include "fake_backend.h"
#include "persistent_sample.h"

namespace {

// Records which slot made each element memento, with its key.
struct Calls {
  fake_Store& store;
  std::vector<std::string> made;
  // The new memento goes to whoever asked for it, who has to delete it.
  cls_MementoWrite* Make(std::string what) {
    made.push_back(std::move(what));
    return new fake_MementoWrite(store, store.m_Root);
  }
};

class ListAgent : public cls_AgentListObj {
 public:
  explicit ListAgent(Calls& c) : m_Calls(c) {}
  void Slot1() override {}
  void Slot2() override {}
  void Slot3() override {}
  void Slot4() override {}
  void Slot5() override {}
  void Slot6() override {}
  // Only the plain maker is overridden. A call with the object's address therefore lands here
  // through the base class, with index and class id unchanged.
  cls_MementoWrite* MakeWriteObj(int index, unsigned classId, cls_Uid const&) override {
    return m_Calls.Make("agent " + std::to_string(index) + " " + std::to_string(classId));
  }
  void Slot9() override {}
  void Slot10() override {}
  void Slot11() override {}
  void Slot12() override {}
  void Slot13() override {}
  void Slot14() override {}

 private:
  Calls& m_Calls;
};

template <class K>
class MapAgent : public cls_AgentMapKey2Obj<K> {
 public:
  explicit MapAgent(Calls& c) : m_Calls(c) {}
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
  cls_MementoWrite* MakeWriteObj(K const&, unsigned classId, cls_Uid const&) override {
    return m_Calls.Make("map " + std::to_string(classId));
  }
  void Slot13() override {}
  void Slot14() override {}
  void Slot15() override {}
  void Slot16() override {}
  void Slot17() override {}
  void Slot18() override {}
  void Slot19() override {}

 private:
  Calls& m_Calls;
};

class IntMapWriter : public cls_WriteMapInt2Obj {
 public:
  explicit IntMapWriter(Calls& c) : m_Calls(c) {}
  cls_MementoWrite* MakeWriteObj(int const& key, unsigned classId, cls_Uid const&) override {
    return m_Calls.Make("int map " + std::to_string(key) + " " + std::to_string(classId));
  }
  void WriteNull(int const&, unsigned) override {}

 private:
  Calls& m_Calls;
};

// Each request reaches its writer's or agent's address-taking slot, whose
// base falls back to the plain maker with the same key and class id.
TEST(AgentRequest, ElementMementosComeFromTheRequestsTarget) {
  fake_Store store;
  Calls calls{store, {}};
  ListAgent agent(calls);
  IntMapWriter intMap(calls);
  MapAgent<int> intAgent(calls);
  MapAgent<cow_String> textAgent(calls);
  cls_AgentRequestListObj listRequest(&agent, 3);
  cls_WriteRequestMapInt2Obj intRequest(&intMap, -8);
  sample_Leaf leaf("x");
  // The casts give both entries one type; a braced list of two different pointer types would not
  // compile in this loop.
  for (cls_AgentRequest const* request : {static_cast<cls_AgentRequest const*>(&listRequest),
                                          static_cast<cls_AgentRequest const*>(&intRequest)}) {
    cls_WriteVisitor element(*request, &leaf);
    // DBWrite supplies the class id, so sample_Leaf::kId appears in the log although no request
    // names it.
    leaf.DBWrite(element);
  }
  cls_Uid uid;
  // Called without a request: the base's variant with the address must drop &leaf and reach
  // MakeWriteObj with class id 5.
  delete intAgent.MakeWriteObjWithPtr(1, 5, uid, &leaf);
  delete textAgent.MakeWriteObjWithPtr(cow_String("k"), 6, uid, &leaf);
  std::vector<std::string> expected = {"agent 3 " + std::to_string(sample_Leaf::kId),
                                       "int map -8 " + std::to_string(sample_Leaf::kId), "map 5", "map 6"};
  EXPECT_EQ(calls.made, expected);
  EXPECT_EQ(store.m_Live, 0);
}

}  // namespace
