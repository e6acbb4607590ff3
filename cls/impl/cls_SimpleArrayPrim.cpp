// The sequential persistent array of int and float.
#include "cls/cls_SimpleArrayPrim.h"

#include <algorithm>

#include "cls/cls_CollectionType.h"
#include "cls/cls_MementoRead.h"
#include "cls/cls_MementoWrite.h"
#include "cls/impl/cls_AgentShare.h"
#include "cls/impl/cls_ArrayReport.h"

// The array starts without an agent, so Size gives 0; n is handed to the memento when DBWrite
// creates one.
template <class T>
cls_SimpleArrayPrim<T>::cls_SimpleArrayPrim(int n)
    : m_Agent(nullptr), m_Pos(0), m_InitialSize(n), m_Uid(), m_UidOut(nullptr) {}

// The copy shares the agent and starts at the same position, but has a new uid and no address to
// write it back to.
template <class T>
cls_SimpleArrayPrim<T>::cls_SimpleArrayPrim(cls_SimpleArrayPrim const& o)
    : cls_PC(o), m_Agent(nullptr), m_Pos(o.m_Pos), m_InitialSize(o.m_InitialSize), m_Uid(), m_UidOut(nullptr) {
  if (o.m_Agent) cls_TakeAgentShare(m_Agent, o.m_Agent, this);
}

// The address of uid is kept and the destructor writes through it, so uid must outlive the array.
template <class T>
cls_SimpleArrayPrim<T>::cls_SimpleArrayPrim(cls_Uid& uid, int n)
    : m_Agent(nullptr), m_Pos(0), m_InitialSize(n), m_Uid(uid), m_UidOut(&uid) {}

template <class T>
cls_SimpleArrayPrim<T>::cls_SimpleArrayPrim(cls_Uid& uid, cls_SimpleArrayPrim const& o)
    : m_Agent(nullptr), m_Pos(o.m_Pos), m_InitialSize(o.m_InitialSize), m_Uid(uid), m_UidOut(&uid) {
  if (o.m_Agent) cls_TakeAgentShare(m_Agent, o.m_Agent, this);
}

template <class T>
cls_SimpleArrayPrim<T>::cls_SimpleArrayPrim(cls_ReadVisitor const& v, cls_Uid* out)
    : m_Agent(nullptr), m_Pos(0), m_InitialSize(0), m_Uid(v.GetUid()), m_UidOut(out) {
  cls_MementoRead* memento = v.GetMemento();
  Agent* agent = memento ? memento->GetAgentListPrim(static_cast<T*>(nullptr)) : nullptr;
  if (!agent) return;
  try {
    m_InitialSize = agent->SizeAtAttach();
    cls_TakeAgentShare(m_Agent, agent, this);
  } catch (...) {
    // A constructor that throws gets no destructor call, so the agent is deleted here before the
    // exception goes on.
    m_Agent = nullptr;
    delete agent;
    throw;
  }
}

template <class T>
cls_SimpleArrayPrim<T>::~cls_SimpleArrayPrim() {
  if (m_Agent) {
    try {
      // An exception leaving a destructor would end the program, so a storage failure is caught
      // and reported instead.
      cls_GiveUpAgentShare(m_Agent, [this] { cls_SimpleArrayPrim::Flush(); });
    } catch (...) {
      cls_ArrayReportCaught("cls_SimpleArrayPrim: storage failed while the array was destroyed");
    }
  }
  Unlink();
  // Done last, so the caller receives the identity the array ended with, including one renewed by
  // Detach.
  if (m_UidOut) *m_UidOut = m_Uid;
}

template <class T>
cls_SimpleArrayPrim<T>& cls_SimpleArrayPrim<T>::operator=(cls_SimpleArrayPrim const& o) {
  if (this == &o) return *this;
  Unlink();
  // If this throws, position, size and uid still have their old values, though the array has
  // already left its ring.
  if (m_Agent) cls_GiveUpAgentShare(m_Agent, [this] { Flush(); });
  m_Pos = o.m_Pos;
  m_InitialSize = o.m_InitialSize;
  m_Uid = o.m_Uid;
  m_UidOut = o.m_UidOut;
  if (o.m_Agent) cls_TakeAgentShare(m_Agent, o.m_Agent, this);
  return *this;
}

template <class T>
void cls_SimpleArrayPrim<T>::Detach() {
  bool last = false;
  try {
    if (m_Agent) last = cls_GiveUpAgentShare(m_Agent, [this] { Flush(); });
  } catch (...) {
    // The ring is left on failure as well, before the caller sees the exception.
    Unlink();
    throw;
  }
  // The identity is renewed only if giving up the share reported the last one; otherwise the uid
  // stays.
  if (last) m_Uid.NewUid();
  Unlink();
}

template <class T>
void cls_SimpleArrayPrim<T>::Flush() const {
  // The flush goes to the shared agent, and a read-only one is left alone.
  if (m_Agent && m_Agent->IsReadOnly() == 0) m_Agent->EndFlush();
}

template <class T>
int cls_SimpleArrayPrim<T>::Size() const {
  return m_Agent ? m_Agent->Size() : 0;
}

template <class T>
bool cls_SimpleArrayPrim<T>::IsStale() const {
  return m_Agent && m_Agent->IsStale();
}

// Consecutive calls continue where the last one ended: at position 10 with n = 4, the block starts
// at 10 and the position becomes 14.
template <class T>
void cls_SimpleArrayPrim<T>::Write(T const* p, int n) {
  if (!m_Agent) {
    cls_ArrayReport("cls_SimpleArrayPrim::AppendBlock: Collection must be associated with a database for this method.");
    return;
  }
  if (n <= 0) return;
  m_Agent->WriteBlock(m_Pos, n, p);
  m_Pos += n;
}

// Returns the count read, 0 if there is no agent. With 8 asked for, an agent result of 5 moves the
// position by 5, and a result of -1 leaves it in place.
template <class T>
int cls_SimpleArrayPrim<T>::Read(T* p, int n) {
  if (!m_Agent) {
    cls_ArrayReport("cls_SimpleArrayPrim::ReadBlock: Collection must be associated with a database for this method.");
    return 0;
  }
  if (n < 1) return 0;
  // The position moves only by what can have been read.
  int const r = std::clamp(m_Agent->ReadBlock(m_Pos, n, p), 0, n);
  m_Pos += r;
  return r;
}

template <class T>
void cls_SimpleArrayPrim<T>::Seek(int n) {
  // The end itself is a legal position: with size 10, Seek(15) goes to 10 and Seek(-3) to 0.
  // Without an agent the result is 0.
  m_Pos = std::clamp(n, 0, std::max(Size(), 0));
}

template <class T>
void cls_SimpleArrayPrim<T>::DBWrite(cls_WriteVisitor const& v) const {
  if (!v.StartWrite(TypeId(), m_Uid)) return;
  v.CheckCollectionType(cls_CollectionTypeFix(static_cast<cls_CollectionType>(50), static_cast<T*>(nullptr)));
  // An array that already has storage keeps it; its values are not copied to the visitor's memento
  // here.
  if (m_Agent) return;
  cls_MementoWrite* const memento = v.GetMemento();
  Agent* const agent = memento ? memento->MakeAgentListPrim(static_cast<T*>(nullptr), m_InitialSize) : nullptr;
  if (!agent) return;
  try {
    // Writing attaches the array: later Read and Write calls use this agent. The cast is needed
    // because DBWrite is const.
    cls_TakeAgentShare(m_Agent, agent, const_cast<cls_SimpleArrayPrim*>(this));
  } catch (...) {
    m_Agent = nullptr;
    delete agent;
    throw;
  }
  Flush();
}

template <class T>
unsigned cls_SimpleArrayPrim<T>::DynTypeId() const {
  return TypeId();
}

template <class T>
void* cls_SimpleArrayPrim<T>::Create(cls_ReadVisitor const& v) {
  return new cls_SimpleArrayPrim(v, nullptr);
}

template class cls_SimpleArrayPrim<int>;
template class cls_SimpleArrayPrim<float>;
