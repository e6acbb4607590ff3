// The persistent block array and its five element types.
#include "cls/cls_ArrayPrim.h"

#include <algorithm>

#include "cls/cls_CollectionType.h"
#include "cls/cls_MementoRead.h"
#include "cls/cls_MementoWrite.h"
#include "cls/impl/cls_AgentShare.h"
#include "cls/impl/cls_ArrayReport.h"
#include "cow/cow_List.h"

namespace {

// New tries are adopted by their holder; the trie goes if the holder's
// count cannot be allocated.
template <class Trie>
cow_CountedHld<Trie> NewTrieHolder() {
  Trie* trie = new Trie;
  try {
    return cow_CountedHld<Trie>(trie);
  } catch (...) {
    delete trie;
    throw;
  }
}

}  // namespace

// The texts are data handed to the Reporting methods, so one body of code can report under another
// caller's wording; Get, ConstGet, Append and AppendBlock pass this set.
template <class T>
typename cls_ArrayPrim<T>::Messages const cls_ArrayPrim<T>::s_Messages = {
    "In cls_ArrayPrim::Get() Index out of range.",
    "In cls_ArrayPrim::ConstGet() Index out of range.",
    "In cls_ArrayPrim::GetBuffer() Missing agent.",
    "cls_ArrayPrim::AppendBlock: Collection must be associated with a database for this method.",
};

template <class T>
cls_ArrayPrim<T>::cls_ArrayPrim()
    : m_Blocks(NewTrieHolder<BlockTrie>()), m_Agent(nullptr), m_Size(0), m_Uid(cls_Uid::AllocateUid()) {}

// The copy keeps the uid, shares the block trie through the counted holder and takes its own share
// of the agent. m_Agent starts null because TakeAgent fills it.
template <class T>
cls_ArrayPrim<T>::cls_ArrayPrim(cls_ArrayPrim const& o)
    : cls_PC(o), m_Blocks(o.m_Blocks), m_Agent(nullptr), m_Size(o.m_Size), m_Uid(o.m_Uid) {
  if (o.m_Agent) TakeAgent(o.m_Agent);
}

// Only the count is read here; the elements come in block by block when GetBufferReporting first
// needs them. Without a memento or an agent the array stays empty, under the visitor's uid.
template <class T>
cls_ArrayPrim<T>::cls_ArrayPrim(cls_ReadVisitor const& v)
    : m_Blocks(NewTrieHolder<BlockTrie>()), m_Agent(nullptr), m_Size(0), m_Uid(v.GetUid()) {
  cls_MementoRead* memento = v.GetMemento();
  Agent* agent = memento ? memento->GetAgentListPrim(static_cast<T*>(nullptr)) : nullptr;
  if (!agent) return;
  try {
    m_Size = agent->Size();
    TakeAgent(agent);
  } catch (...) {
    // The destructor does not run for a constructor that throws, so the agent has to be deleted
    // here.
    m_Agent = nullptr;
    delete agent;
    throw;
  }
}

template <class T>
cls_ArrayPrim<T>::~cls_ArrayPrim() {
  if (m_Agent) {
    try {
      // False names this class's own Flush, since the derived part is already gone by now. A
      // storage failure is reported and goes no further, because a destructor must not throw.
      GiveUpAgent(false);
    } catch (...) {
      cls_ArrayReportCaught("cls_ArrayPrim: storage failed while the array was destroyed");
    }
  }
  Unlink();
}

template <class T>
cls_ArrayPrim<T>& cls_ArrayPrim<T>::operator=(cls_ArrayPrim const& o) {
  if (this == &o) return *this;
  Unlink();
  // This has to come before the blocks and the count are replaced: Flush reads both to write the
  // old contents to the old agent.
  if (m_Agent) GiveUpAgent(true);
  m_Blocks = o.m_Blocks;
  m_Size = o.m_Size;
  m_Uid = o.m_Uid;
  if (o.m_Agent) TakeAgent(o.m_Agent);
  return *this;
}

template <class T>
void cls_ArrayPrim<T>::TakeAgent(Agent* agent) {
  cls_TakeAgentShare(m_Agent, agent, this);
}

// The result reaches Detach, which takes a new uid when it is true; the flush is passed along as a
// callback for the share code to run.
template <class T>
bool cls_ArrayPrim<T>::GiveUpAgent(bool virtualFlush) {
  return cls_GiveUpAgentShare(m_Agent, [this, virtualFlush] {
    if (virtualFlush)
      Flush();
    else
      cls_ArrayPrim::Flush();
  });
}

template <class T>
void cls_ArrayPrim<T>::Detach() {
  bool last = false;
  try {
    if (m_Agent) last = GiveUpAgent(true);
  } catch (...) {
    // The array is unlinked on the failing path too, before the exception goes on to the caller.
    Unlink();
    throw;
  }
  if (last) m_Uid.NewUid();
  Unlink();
}

// Writes the changed blocks but keeps them in memory, unlike ReleaseBlocks. Without an agent, or
// with a read-only one, the blocks stay as they are, marks included.
template <class T>
void cls_ArrayPrim<T>::Flush() const {
  if (!m_Agent || m_Agent->IsReadOnly()) return;
  typename BlockTrie::Iter it(Blocks());
  for (it.First(); !it.IsDone(); it.Next()) {
    Buffer const& block = it.CurrentValue();
    if (!block.IsDirty()) continue;
    int const start = it.CurrentKey();
    // The last block is usually only partly used, so the write stops at the count: with 10
    // elements and a longer block at 0, n is 10. A block starting at or past the count has nothing
    // to store.
    int const n = std::min(Buffer::Length, m_Size - start);
    if (n <= 0) continue;
    m_Agent->WriteBlock(start, n, block.Data());
    // The mark goes only after the write has returned, so a write that throws leaves the block
    // marked as changed.
    block.ClearDirty();
  }
  m_Agent->EndFlush();
}

// Drops the blocks from memory except the one that covers index keep; a negative keep drops them
// all. Without an agent nothing is dropped, because memory then holds the only copy.
template <class T>
void cls_ArrayPrim<T>::ReleaseBlocks(int keep) const {
  if (!m_Agent) return;
  BlockTrie& blocks = Blocks();
  int const keepStart = keep < 0 ? -1 : Buffer::BlockStart(keep);
  // The usual case, the kept block alone in memory, needs no walk.
  if (blocks.Size() == 0 || (keep >= 0 && blocks.Size() == 1 && blocks.ConstGetPtr(keepStart))) return;
  // The starts are collected first and removed after the walk, so that the iterator never stands
  // on a removed entry.
  cow_List<int> dropped;
  typename BlockTrie::Iter it(blocks);
  for (it.First(); !it.IsDone(); it.Next()) {
    int const start = it.CurrentKey();
    if (start == keepStart) continue;
    Buffer const& block = it.CurrentValue();
    if (block.IsDirty()) {
      int const n = std::min(Buffer::Length, m_Size - start);
      if (n > 0) m_Agent->WriteBlock(start, n, block.Data());
    }
    dropped.Append(start);
  }
  for (int k = 0; k < dropped.Length(); ++k) blocks.Remove(dropped.UncheckedConstGet(k));
}

// Discards, without writing, the blocks that overlap the range from first up to but not including
// end. If Length were 8, the range 10 to 12 would drop block 8 (16 > 10 and 8 < 12) but neither 0
// nor 16.
template <class T>
void cls_ArrayPrim<T>::DropBlocks(int first, int end) const {
  BlockTrie& blocks = Blocks();
  cow_List<int> dropped;
  typename BlockTrie::Iter it(blocks);
  for (it.First(); !it.IsDone(); it.Next()) {
    int const start = it.CurrentKey();
    if (start + Buffer::Length > first && start < end) dropped.Append(start);
  }
  for (int k = 0; k < dropped.Length(); ++k) blocks.Remove(dropped.UncheckedConstGet(k));
}

template <class T>
typename cls_ArrayPrim<T>::Buffer* cls_ArrayPrim<T>::InsertBlock(int start) const {
  Buffer const block;
  // The caller needs the trie's own copy of the block, not the local one, since elements are
  // written through the pointer.
  return const_cast<Buffer*>(&Blocks().Insert(start, block));
}

template <class T>
typename cls_ArrayPrim<T>::Buffer* cls_ArrayPrim<T>::GetBuffer(int i) const {
  return GetBufferReporting(i, s_Messages.m_GetBuffer);
}

// Finds or loads the block that covers i, and answers null when i is out of range. Index m_Size is
// accepted because AppendReporting asks for the slot after the last element. With an agent, the
// other blocks leave memory first, so a reference from Get or ConstGet must not be kept across an
// access to another block.
template <class T>
typename cls_ArrayPrim<T>::Buffer* cls_ArrayPrim<T>::GetBufferReporting(int i, char const* missingAgent) const {
  if (i < 0 || i > m_Size) return nullptr;
  ReleaseBlocks(i);
  int const start = Buffer::BlockStart(i);
  // The trie's values are its own, not const: the lookup only answers them
  // through a const pointer.
  if (Buffer const* found = Blocks().ConstGetPtr(start)) return const_cast<Buffer*>(found);
  // The slot opens a new block right at the end of the array, so storage has nothing to read for
  // it.
  if (i == start && i == m_Size) return InsertBlock(start);
  if (!m_Agent) {
    cls_ArrayReport(missingAgent);
    return InsertBlock(start);
  }
  Buffer* const block = InsertBlock(start);
  // Only stored elements are read: if Length were 8, index 10 of a 10-element array would load
  // block 8 with 2 elements.
  m_Agent->ReadBlock(start, std::min(Buffer::Length, m_Size - start), block->Data());
  return block;
}

// Stands in for an element when an index is refused. There is one object per thread and element
// type, reset at each call, so a value written through an earlier reference does not show up
// later.
template <class T>
T& cls_ArrayPrim<T>::Scratch() {
  static thread_local T scratch;
  scratch = T();
  return scratch;
}

template <class T>
T& cls_ArrayPrim<T>::GetReporting(int i, Messages const& texts) {
  Buffer* const block = GetBufferReporting(i, texts.m_GetBuffer);
  if (!block) {
    cls_ArrayReport(texts.m_Get);
    return Scratch();
  }
  // The caller may write through the reference at any time after the return, so the block is
  // marked now. A mere read through Get therefore also causes a later write; ConstGet avoids that.
  block->SetDirty();
  return block->Data()[Buffer::BlockOffset(i)];
}

template <class T>
T const& cls_ArrayPrim<T>::ConstGetReporting(int i, Messages const& texts) const {
  Buffer const* const block = GetBufferReporting(i, texts.m_GetBuffer);
  if (!block) {
    cls_ArrayReport(texts.m_ConstGet);
    return Scratch();
  }
  return block->Data()[Buffer::BlockOffset(i)];
}

template <class T>
T& cls_ArrayPrim<T>::Get(int i) {
  return GetReporting(i, s_Messages);
}

template <class T>
T const& cls_ArrayPrim<T>::ConstGet(int i) const {
  return ConstGetReporting(i, s_Messages);
}

template <class T>
void cls_ArrayPrim<T>::AppendReporting(T const& x, Messages const& texts) {
  // Only a negative count (SetLength) has no place to append at.
  Buffer* const block = GetBufferReporting(m_Size, texts.m_GetBuffer);
  if (!block) return;
  block->Data()[Buffer::BlockOffset(m_Size)] = x;
  block->SetDirty();
  // The count grows last, since the lookup and the offset above both use the old count as the new
  // element's index.
  ++m_Size;
}

template <class T>
void cls_ArrayPrim<T>::Append(T const& x) {
  AppendReporting(x, s_Messages);
}

template <class T>
void cls_ArrayPrim<T>::AppendBlockReporting(T const* p, int n, Messages const& texts) {
  if (!m_Agent) {
    cls_ArrayReport(texts.m_AppendBlock);
    return;
  }
  // A negative count would shorten the array.
  if (n <= 0) return;
  // Changed blocks go to storage first, because those that overlap the new elements are dropped
  // below without being written.
  Flush();
  int const first = m_Size;
  m_Agent->WriteBlock(first, n, p);
  // No block is marked any more, so this second flush serves to call EndFlush after the direct
  // write. The count is raised only after it, so a failed write leaves the array at its old
  // length.
  Flush();
  m_Size = first + n;
  // Storage now holds the appended elements; a block in memory that
  // covers any of them holds older contents (written just before).
  DropBlocks(first, first + n);
}

template <class T>
void cls_ArrayPrim<T>::AppendBlock(T const* p, int n) {
  AppendBlockReporting(p, n, s_Messages);
}

template <class T>
void cls_ArrayPrim<T>::Release() const {
  ReleaseBlocks(-1);
}

// True means the count was read again from storage; the elements follow on their next access, as
// no block stays in memory.
template <class T>
bool cls_ArrayPrim<T>::Refresh() {
  if (!m_Agent || !m_Agent->IsStale()) return false;
  // The changed blocks go back with the count they were filled for: with
  // the stored count they would carry their unread tails over elements
  // stored behind the array's back.
  ReleaseBlocks(-1);
  m_Size = m_Agent->Size();
  return true;
}

template <class T>
void cls_ArrayPrim<T>::DBWrite(cls_WriteVisitor const& v) const {
  if (!v.StartWrite(TypeId(), m_Uid)) return;
  // Code 50 is turned into the code for the element type, for example 54 for int and 51 for bool.
  v.CheckCollectionType(cls_CollectionTypeFix(static_cast<cls_CollectionType>(50), static_cast<T*>(nullptr)));
  DBWriteBody(v);
}

// Moves an array that lives only in memory onto a new agent. One that already has an agent returns
// at once, as its changes reach storage through Flush and ReleaseBlocks.
template <class T>
void cls_ArrayPrim<T>::DBWriteBody(cls_WriteVisitor const& v) const {
  if (m_Agent) return;
  cls_MementoWrite* const memento = v.GetMemento();
  Agent* const agent = memento ? memento->MakeAgentListPrim(static_cast<T*>(nullptr), 1) : nullptr;
  if (!agent) return;
  cls_ArrayPrim* const self = const_cast<cls_ArrayPrim*>(this);
  try {
    self->TakeAgent(agent);
  } catch (...) {
    m_Agent = nullptr;
    delete agent;
    throw;
  }
  int const stored = agent->Size();
  // An empty array has nothing to write and takes over the count that storage already holds.
  if (m_Size <= 0) {
    m_Size = stored;
    return;
  }
  if (stored != 0) cls_ArrayReport("cls_ArrayPrim::DBWrite: Index conflicts(s) in list.");
  // This writes and drops the blocks other than the one at the end of the array; Flush then writes
  // that last one and closes with EndFlush.
  ReleaseBlocks(m_Size);
  Flush();
}

template <class T>
unsigned cls_ArrayPrim<T>::DynTypeId() const {
  return TypeId();
}

// The caller owns the new array. The signature fits the reader call in cls_ClassMetadata::Ctor.
template <class T>
void* cls_ArrayPrim<T>::Create(cls_ReadVisitor const& v) {
  return new cls_ArrayPrim(v);
}

// The member definitions are in this source file, so another element type needs its own line here.
template class cls_ArrayPrim<int>;
template class cls_ArrayPrim<float>;
template class cls_ArrayPrim<double>;
template class cls_ArrayPrim<bool>;
template class cls_ArrayPrim<cow_String>;
