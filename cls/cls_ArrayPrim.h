#ifndef CLS_CLS_ARRAYPRIM_H
#define CLS_CLS_ARRAYPRIM_H

#include "cls/cls_Agent.h"
#include "cls/cls_ArrayPrimBuffer.h"
#include "cls/cls_PC.h"
#include "cls/cls_PTrie.h"
#include "cls/cls_ReadVisitor.h"
#include "cls/cls_Uid.h"
#include "cls/cls_WriteVisitor.h"
#include "cow/cow_CountedHld.h"
#include "cow/cow_String.h"
#include "typ/plintor_api.h"

// A persistent, growable array of int, float, double, bool or cow_String.
// The elements live in the host's storage behind a list agent; in memory
// they are kept in blocks of 2048 in a trie keyed by block start.
//
// - Without an agent (a new array) every block that was filled stays in
//   memory; DBWrite obtains an agent and stores every element.
// - With an agent (read from storage, or written once) at most one block
//   is in memory: before another block is reached the changed blocks are
//   written back and every other block is dropped.
//
// Copies share the blocks (not copy-on-write) and the agent; each copy has
// its own element count. The array that gives up the last share of the
// agent flushes and deletes it. Errors are reported on the error stream and
// the operation goes on; an index out of range answers a scratch element
// that belongs to no index. References from Get and ConstGet stay valid
// until their block is dropped. One thread at a time.
template <class T>
class cls_ArrayPrim : public cls_PC {
 public:
  typedef cls_ArrayPrimBuffer<T> Buffer;
  typedef cls_PTrie<int, Buffer, 1> BlockTrie;
  typedef cls_AgentListPrim<T> Agent;

  // Empty, in memory only, with a new identity.
  cls_ArrayPrim();
  // Shares the other's blocks, agent, count and identity.
  cls_ArrayPrim(cls_ArrayPrim const& o);
  // The stored array the visitor reads: its agent and length; no element
  // is read yet. Without an agent from the memento the array is empty.
  explicit cls_ArrayPrim(cls_ReadVisitor const& v);
  // A failure of the last flush is reported on the error stream.
  ~cls_ArrayPrim() override;
  // Gives up this array's agent share (the last one flushes and deletes
  // the agent, also when the flush throws) and shares the other's state.
  cls_ArrayPrim& operator=(cls_ArrayPrim const& o);

  // Writes back the changed blocks, then the agent's EndFlush; nothing
  // without an agent or on a read-only one.
  void Flush() const override;
  // Gives up the agent share; the last holder flushes, deletes the agent
  // and takes a new identity. Blocks in memory and the count stay.
  void Detach() override;
  // Starts the write, checks the collection type and writes the body.
  virtual void DBWrite(cls_WriteVisitor const& v) const;
  virtual unsigned DynTypeId() const;

  int Size() const { return m_Size; }
  // Sets the count and nothing else.
  void SetLength(int n) { m_Size = n; }

  // Element i, 0 <= i <= Size() (Size() is the place behind the last);
  // marks its block changed.
  T& Get(int i);
  T const& ConstGet(int i) const;
  // Adds x at index Size().
  void Append(T const& x);
  // Adds n elements straight to storage; needs an agent. Blocks in memory
  // that overlap them are dropped.
  void AppendBlock(T const* p, int n);
  // With an agent: writes back the changed blocks and drops all blocks.
  void Release() const;
  // When the stored list changed behind the array: releases all blocks
  // (writing back the changed ones), takes the stored length and answers
  // true.
  bool Refresh();

  // Without an agent: obtains one from the write memento and stores every
  // element. An empty array takes over the stored length instead.
  void DBWriteBody(cls_WriteVisitor const& v) const;

  static unsigned TypeId() { return 0x230001; }
  // A new array made with the read constructor, for class metadata.
  static void* Create(cls_ReadVisitor const& v);

 protected:
  // The texts each class prints.
  struct Messages {
    char const* m_Get;
    char const* m_ConstGet;
    char const* m_GetBuffer;
    char const* m_AppendBlock;
  };

  // The block that holds element i, loaded when needed; null when i is
  // out of range.
  Buffer* GetBuffer(int i) const;
  Buffer* GetBufferReporting(int i, char const* missingAgent) const;
  T& GetReporting(int i, Messages const& texts);
  T const& ConstGetReporting(int i, Messages const& texts) const;
  void AppendReporting(T const& x, Messages const& texts);
  void AppendBlockReporting(T const* p, int n, Messages const& texts);
  // The element that answers an index out of range, reset to T().
  static T& Scratch();
  cls_Uid const& Uid() const { return m_Uid; }

 private:
  static Messages const s_Messages;

  BlockTrie& Blocks() const { return *m_Blocks.GetPtr(); }
  // Writes back the changed blocks other than the one that holds keep
  // (none skipped for a negative keep) and drops them; nothing without an
  // agent.
  void ReleaseBlocks(int keep) const;
  // Drops the blocks that hold any of the indices first .. end - 1.
  void DropBlocks(int first, int end) const;
  // A new block under start.
  Buffer* InsertBlock(int start) const;
  // Gives up the agent share; the last holder flushes (through the
  // virtual Flush, or this class's) and deletes it. The array is without
  // agent afterwards, also when the flush throws. True for the last holder.
  bool GiveUpAgent(bool virtualFlush);
  // Takes a share of agent as this array's.
  void TakeAgent(Agent* agent);

  cow_CountedHld<BlockTrie> m_Blocks;
  mutable Agent* m_Agent;
  mutable int m_Size;
  cls_Uid m_Uid;
};

extern template class PLINTOR_API cls_ArrayPrim<int>;
extern template class PLINTOR_API cls_ArrayPrim<float>;
extern template class PLINTOR_API cls_ArrayPrim<double>;
extern template class PLINTOR_API cls_ArrayPrim<bool>;
extern template class PLINTOR_API cls_ArrayPrim<cow_String>;

#endif
