#ifndef TESTS_CLS_ARRAY_SUPPORT_H
#define TESTS_CLS_ARRAY_SUPPORT_H

// A fake store with one stored list for the persistent arrays: fills the
// list, reads and writes arrays through the fake mementos, and hands out
// the agent calls logged since the last look.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cls/cls_ReadVisitor.h"
#include "cls/cls_WriteVisitor.h"
#include "fake_backend.h"

// A read memento that tells which agent it handed out.
template <class T>
class fake_KeepingMementoRead : public fake_MementoRead {
 public:
  fake_KeepingMementoRead(fake_Store& store, fake_Record const& record, fake_AgentListPrim<T>*& made)
      : fake_MementoRead(store, record), m_Made(made) {}
  using fake_MementoRead::GetAgentListPrim;
  cls_AgentListPrim<T>* GetAgentListPrim(T* tag) override {
    cls_AgentListPrim<T>* agent = fake_MementoRead::GetAgentListPrim(tag);
    m_Made = static_cast<fake_AgentListPrim<T>*>(agent);
    return agent;
  }

 private:
  fake_AgentListPrim<T>*& m_Made;
};

// A write memento that tells which agent it made.
template <class T>
class fake_KeepingMementoWrite : public fake_MementoWrite {
 public:
  fake_KeepingMementoWrite(fake_Store& store, fake_Record& record, fake_AgentListPrim<T>*& made)
      : fake_MementoWrite(store, record), m_Made(made) {}
  using fake_MementoWrite::MakeAgentListPrim;
  cls_AgentListPrim<T>* MakeAgentListPrim(T* tag, int count) override {
    cls_AgentListPrim<T>* agent = fake_MementoWrite::MakeAgentListPrim(tag, count);
    m_Made = static_cast<fake_AgentListPrim<T>*>(agent);
    return agent;
  }

 private:
  fake_AgentListPrim<T>*& m_Made;
};

class ArrayStoreTest : public ::testing::Test {
 protected:
  // The stored list holds n values: T(k) for k = 0 .. n - 1.
  template <class T>
  void StoreList(int n) {
    m_Record.m_List.clear();
    for (int k = 0; k < n; ++k) m_Record.m_List.push_back(fake_ToValue(T(k)));
  }

  // The stored value at k as T.
  template <class T>
  T Stored(int k) const {
    T out{};
    EXPECT_TRUE(fake_FromValue(m_Record.m_List.at(k), out));
    return out;
  }

  // A read visitor over the stored list (the visitor deletes its memento).
  cls_ReadVisitor* NewReader() { return new cls_ReadVisitor(new fake_MementoRead(m_Store, m_Record)); }
  // The same, telling which agent the array takes.
  template <class T>
  cls_ReadVisitor* NewReader(fake_AgentListPrim<T>*& agent) {
    return new cls_ReadVisitor(new fake_KeepingMementoRead<T>(m_Store, m_Record, agent));
  }

  // The array's DBWrite through a root visitor over the stored list.
  template <class A>
  void Write(A const& array) {
    cls_WriteVisitor v(new fake_MementoWrite(m_Store, m_Record));
    array.DBWrite(v);
  }

  // The array's DBWrite as the field "values" of an object written through
  // a root visitor over m_Parent.
  template <class A>
  void WriteAsField(A const& array) {
    cls_WriteVisitor parent(new fake_MementoWrite(m_Store, m_Parent));
    cls_WriteVisitor field(parent, cls_FieldHandle("values", -1), nullptr, &array);
    array.DBWrite(field);
  }

  // The same, telling which agent the write made (unchanged when none).
  template <class A, class T>
  void Write(A const& array, fake_AgentListPrim<T>*& agent) {
    cls_WriteVisitor v(new fake_KeepingMementoWrite<T>(m_Store, m_Record, agent));
    array.DBWrite(v);
  }

  // The agent calls ("la...") logged since the last call, then forgets the log.
  std::vector<std::string> AgentCalls() {
    std::vector<std::string> calls;
    for (std::string const& line : m_Store.m_Log)
      if (line.compare(0, 2, "la") == 0) calls.push_back(line);
    m_Store.m_Log.clear();
    return calls;
  }

  // The collection types the log shows checked, in order.
  std::vector<int> CheckedTypes() const {
    std::vector<int> codes;
    for (std::string const& line : m_Store.m_Log) {
      size_t const at = line.find(".CheckCollectionType(");
      if (at != std::string::npos) codes.push_back(std::stoi(line.substr(at + 21)));
    }
    return codes;
  }

  fake_Store m_Store;
  fake_Record m_Record;
  fake_Record m_Parent;
};

typedef std::vector<std::string> Calls;

#endif
