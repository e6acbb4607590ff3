#ifndef CLS_CLS_SIMPLEARRAYPRIM_H
#define CLS_CLS_SIMPLEARRAYPRIM_H

#include "cls/cls_Agent.h"
#include "cls/cls_PC.h"
#include "cls/cls_ReadVisitor.h"
#include "cls/cls_Uid.h"
#include "cls/cls_WriteVisitor.h"
#include "typ/plintor_api.h"

// A persistent array of int or float without element storage of its own:
// Write and Read move runs of elements straight through the list agent at
// a current position, like a file. Without an agent (before the first
// DBWrite) Write reports and does nothing and Read reports and answers 0.
//
// An array made with a caller's uid assigns its own identity to that uid
// when it is destroyed: the uid must outlive the array. One thread at a
// time.
template <class T>
class cls_SimpleArrayPrim : public cls_PC {
 public:
  typedef cls_AgentListPrim<T> Agent;

  // No agent; n is the size the storage back end is given when DBWrite
  // creates the agent. A new identity.
  explicit cls_SimpleArrayPrim(int n);
  // The other's agent, position and size; a new identity.
  cls_SimpleArrayPrim(cls_SimpleArrayPrim const& o);
  // Shares uid's identity and writes it back into uid when destroyed.
  cls_SimpleArrayPrim(cls_Uid& uid, int n);
  cls_SimpleArrayPrim(cls_Uid& uid, cls_SimpleArrayPrim const& o);
  // The stored array the visitor reads; out, when not null, receives the
  // identity when the array is destroyed.
  cls_SimpleArrayPrim(cls_ReadVisitor const& v, cls_Uid* out);
  // A failure of the last flush is reported on the error stream.
  ~cls_SimpleArrayPrim() override;
  cls_SimpleArrayPrim& operator=(cls_SimpleArrayPrim const& o);

  // EndFlush on an agent that is not read-only.
  void Flush() const override;
  // Gives up the agent share; the last holder flushes, deletes the agent
  // and takes a new identity.
  void Detach() override;
  virtual void DBWrite(cls_WriteVisitor const& v) const;
  virtual unsigned DynTypeId() const;

  // Elements in storage; 0 without an agent.
  int Size() const;
  // Writes n elements at the position and moves behind them.
  void Write(T const* p, int n);
  // Reads up to n elements from the position into p, moves by the count
  // read and answers it.
  int Read(T* p, int n);
  // Sets the position, clamped to 0 .. Size().
  void Seek(int n);
  bool IsStale() const;

  static unsigned TypeId() { return 0x230001; }
  // A new array made with the read constructor and no uid to write back,
  // for class metadata.
  static void* Create(cls_ReadVisitor const& v);

 private:
  mutable Agent* m_Agent;
  int m_Pos;
  int m_InitialSize;
  cls_Uid m_Uid;
  cls_Uid* m_UidOut;
};

extern template class PLINTOR_API cls_SimpleArrayPrim<int>;
extern template class PLINTOR_API cls_SimpleArrayPrim<float>;

#endif
