#ifndef COW_COW_LIST_H
#define COW_COW_LIST_H

#include <algorithm>
#include <concepts>
#include <cstdint>
#include <cstring>
#include <new>
#include <type_traits>

#include "cow/cow_ListBlock.h"
#include "cow/cow_ListSortOrder.h"
#include "cow/cow_String.h"
#include "cow/cow_abort.h"
#include "typ/plintor_api.h"
#include "vessik/atr_NaturalOrder.h"
#include "vessik/atr_String.h"
#include "vessik/mem_Alloc.h"

// Tag of the constructor that takes a size hint; its value is never read.
enum cow_ListConstruct { cow_ListWithHint };

template <class T>
class cow_ListIter;

// Element types whose lists offer the searching members.
template <class T>
concept cow_ListEquality = requires(T const& a, T const& b) {
  { a == b } -> std::convertible_to<bool>;
};

// Element types whose lists can be sorted.
template <class T>
concept cow_ListOrdered = requires(T const& a) {
  { cow_ListSortOrder<T>::Compare(a, a, false) } -> std::same_as<int>;
};

// Copy-on-write list of T in blocks of 2^shift cells behind a slot table.
//
// Copies share the slot table and its share counter; a write first gives the
// writer its own table and then its own copy of each block it touches (each
// block counts the tables that point at it). Element i sits at the absolute
// position offset + i; appending adds blocks at the back and a front offset
// leaves room before element 0, so both ends are cheap, and inserting or
// removing in the middle moves the shorter side.
//
// Plain element types (trivially copyable) are copied as bytes; other types
// are copy-constructed into raw cells, assigned when moved and destroyed when
// they leave. A checked index out of range ends the process with no message.
// Counts are plain integers: list values copied from one another, and their
// iterators, belong to one thread at a time.
template <class T>
class cow_List {
 public:
  cow_List();
  cow_List(cow_ListConstruct, int hint);
  cow_List(cow_List const& o);
  ~cow_List();
  cow_List& operator=(cow_List const& o);

  // Sizes the slot table for n elements (n >= 0) and shortens the list to n
  // if it is longer; never lengthens it. 0 empties the list and frees the
  // table.
  cow_List& Resize(int n);

  int CheckIndex(int i) const {
    if (i < 0 || i >= m_Length) RaiseOutOfRange(i);
    return i;
  }
  int Length() const noexcept { return m_Length; }

  cow_List& Append(T const& v);
  cow_List& Prepend(T const& v);
  // i from 0 to the length; v may be an element of this list.
  cow_List& InsertIndex(int i, T const& v);
  cow_List& RemoveIndex(int i);
  cow_List& RemoveLast() { return RemoveIndex(m_Length - 1); }
  // A copy of the last element, which is removed.
  T Pop();
  T const& Last() const { return Cell(CheckIndex(m_Length - 1)); }

  // Writable element: unshares the table and the element's block first.
  T& Get(int i);
  T const& ConstGet(int i) const;
  T const& operator[](int i) const;
  T const& UncheckedConstGet(int i) const;

  // Grows the list to n elements with copies of v; never shortens it.
  cow_List& Fill(int n, T const& v);
  // Appends copies of other's elements; other may be this list.
  cow_List& Concatenate(cow_List const& other);
  // The contents become copies of p[0..n-1].
  cow_List& SetFromArray(T const* p, int n);
  // A new array of copies of the elements; n receives the length. A plain
  // element type's array is released with mem_Free, any other with delete[].
  T* GetCArray(int& n) const
    requires(std::is_trivially_copyable_v<T> || std::is_default_constructible_v<T>);
  // The elements [a, b) clamped to [0, length).
  cow_List Slice(int a, int b) const;
  // Ascending by cow_ListSortOrder<T>; not stable. The natural-order flag is
  // read once per sort.
  cow_List& Sort()
    requires cow_ListOrdered<T>;

  // Same length and pairwise equal elements; cells in a shared block are
  // equal without comparing them.
  bool IsEqual(cow_List const& other) const
    requires cow_ListEquality<T>;
  // Index of the first element equal to v, or -1.
  int FindMember(T const& v) const
    requires cow_ListEquality<T>;
  bool IsMember(T const& v) const
    requires cow_ListEquality<T>;
  cow_List& RemoveMember(T const& v)
    requires cow_ListEquality<T>;
  cow_List& AppendUnlessMember(T const& v)
    requires cow_ListEquality<T>;
  // The elements of this list that are not in other, in order.
  cow_List Difference(cow_List const& other) const
    requires cow_ListEquality<T>;

 private:
  friend class cow_ListIter<T>;
  friend struct cow_ListProbe;
  using Block = cow_ListBlock<T>;
  static constexpr bool kPlain = std::is_trivially_copyable_v<T> && std::is_trivially_destructible_v<T>;

  void Initialize(int hint);
  [[noreturn]] void RaiseOutOfRange(int i) const;
  static int SortCmp(void const* a, void const* b)
    requires cow_ListOrdered<T>;
  void InitializeBlock(T const* src, int start, int count);
  T& UncheckedGet(int i);
  // Move the elements [from, from + count) one cell towards the back (Up)
  // or the front (Down) onto cells that hold elements: one run per block and
  // one cell carried across each block boundary; plain elements as bytes,
  // others by move assignment.
  void MoveUp(int32_t from, int32_t count);
  void MoveDown(int32_t from, int32_t count);

  // Element equality and order, and the search, for the searching and
  // sorting members, which are their only callers. They carry no
  // constraint, so that compilers that compile every constrained member of
  // an explicit instance (clang before 15) still build the lists whose
  // elements have neither.
  static bool SameValue(T const& x, T const& y) {
    if constexpr (cow_ListEquality<T>)
      return x == y;
    else
      return false;
  }
  static int Order(T const& x, T const& y, bool natural) {
    if constexpr (cow_ListOrdered<T>)
      return cow_ListSortOrder<T>::Compare(x, y, natural);
    else
      return 0;
  }
  int IndexOf(T const& v) const;

  void CopyArray();
  void IsolateRange(int a, int b);
  void Isolate(int i) { IsolateRange(i, i); }
  void Prefix();
  void Put(int i, T const& v) { ::new (static_cast<void*>(&Cell(i))) T(v); }
  void Destroy(int i) noexcept {
    if constexpr (!std::is_trivially_destructible_v<T>) Cell(i).~T();
  }

  int32_t BlockSize() const noexcept { return int32_t(1) << m_Shift; }
  // The cell of element i (i may be -1 or the length).
  T& Cell(int i) const noexcept {
    // Positions are never negative; unsigned, they index without widening.
    uint32_t const p = static_cast<uint32_t>(m_Offset + i);
    return Block::CellsOf(m_Slots[p >> m_Shift])[p & ((uint32_t(1) << m_Shift) - 1)];
  }
  static int32_t* NewCounter() {
    int32_t* counter = static_cast<int32_t*>(mem_OperatorNewTinyThrow(sizeof(int32_t)));
    *counter = 1;
    return counter;
  }
  // An uninitialised array of n slots; when it cannot be had, the counter
  // made for the new array is freed before std::bad_alloc goes on. Called
  // only by out-of-line members, so it stays out of the exported interface.
  PLINTOR_HIDDEN static Block** NewSlots(int32_t n, int32_t* counter) {
    try {
      return static_cast<Block**>(mem_OperatorNewThrow(static_cast<size_t>(n) * sizeof(Block*)));
    } catch (...) {
      mem_Free(counter);
      throw;
    }
  }
  // Slots for absolute positions below end (end >= 0): whole steps of 16.
  int32_t SlotsFor(int64_t end) const noexcept {
    int32_t const stepShift = m_Shift + 4;
    return static_cast<int32_t>(((end + (int64_t(1) << stepShift) - 1) >> stepShift) << 4);
  }
  void ReleaseSlot(int32_t s) noexcept;
  void UnshareSlot(int32_t s);
  void SlideDown() noexcept;
  void DropShare() noexcept;

  int32_t m_Length;
  int32_t m_NumSlots;
  int32_t m_Shift;
  int32_t m_Offset;
  int32_t* m_Counter;
  Block** m_Slots;
};

template <class T>
  requires cow_ListEquality<T>
bool operator==(cow_List<T> const& a, cow_List<T> const& b) {
  return a.IsEqual(b);
}

template <class T>
  requires cow_ListEquality<T>
bool operator!=(cow_List<T> const& a, cow_List<T> const& b) {
  return !a.IsEqual(b);
}

// ---- representation ------------------------------------------------------

template <class T>
cow_List<T>::cow_List() {
  Initialize(0);
}

template <class T>
cow_List<T>::cow_List(cow_ListConstruct, int hint) {
  Initialize(hint);
}

template <class T>
inline cow_List<T>::cow_List(cow_List const& o)
    : m_Length(o.m_Length),
      m_NumSlots(o.m_NumSlots),
      m_Shift(o.m_Shift),
      m_Offset(o.m_Offset),
      m_Counter(o.m_Counter),
      m_Slots(o.m_Slots) {
  ++*m_Counter;
}

template <class T>
inline cow_List<T>::~cow_List() {
  // A copy that shares the table, such as an iterator's, only counts down.
  if (*m_Counter > 1) {
    --*m_Counter;
    return;
  }
  // The last share goes through a copy, whose destructor does not run, so
  // that no call sees this object's address: a caller's loop over an
  // iterator or a local list can then keep their fields in registers.
  union Last {
    explicit Last(cow_List const& l) : m_List(l) {}
    ~Last() {}
    cow_List m_List;
  } last(*this);
  --*m_Counter;
  last.m_List.DropShare();
}

template <class T>
void cow_List<T>::DropShare() noexcept {
  if (--*m_Counter == 0) {
    Resize(0);
    mem_Free(m_Counter);
  }
  m_Length = 0;
  m_NumSlots = 0;
  m_Shift = 4;
  m_Offset = 0;
  m_Counter = nullptr;
  m_Slots = nullptr;
}

template <class T>
cow_List<T>& cow_List<T>::operator=(cow_List const& o) {
  if (this == &o) return *this;
  // o's share is taken and its fields read before this list drops its own,
  // so o may live inside an element of this list.
  ++*o.m_Counter;
  int32_t const length = o.m_Length, numSlots = o.m_NumSlots, shift = o.m_Shift, offset = o.m_Offset;
  int32_t* const counter = o.m_Counter;
  Block** const slots = o.m_Slots;
  DropShare();
  m_Length = length;
  m_NumSlots = numSlots;
  m_Shift = shift;
  m_Offset = offset;
  m_Counter = counter;
  m_Slots = slots;
  return *this;
}

template <class T>
void cow_List<T>::Initialize(int hint) {
  m_Length = 0;
  m_NumSlots = 0;
  m_Shift = 4;
  m_Offset = 0;
  m_Slots = nullptr;
  m_Counter = NewCounter();
  if (hint == 0) return;
  // The hint as a float: its exponent picks the block size for hints of 256
  // and more (an eighth of the hint's highest power of two), its leading
  // mantissa bits the number of blocks it needs.
  float const rounded = static_cast<float>(hint);
  int32_t w;
  std::memcpy(&w, &rounded, sizeof w);
  int32_t const e = (w >> 23) - 130;
  if (e > 4) {
    m_NumSlots = ((w & 0x7FFFFF) + 0x8FFFFF) >> 20;
    m_Shift = e;
  }
  m_NumSlots += 16;
  m_Slots = NewSlots(m_NumSlots, m_Counter);
  std::fill_n(m_Slots, m_NumSlots, nullptr);
}

template <class T>
void cow_List<T>::RaiseOutOfRange(int) const {
  cow_abort();
}

template <class T>
void cow_List<T>::CopyArray() {
  if (*m_Counter < 2) return;
  int32_t* counter = NewCounter();
  Block** slots = nullptr;
  if (m_NumSlots != 0) {
    slots = NewSlots(m_NumSlots, counter);
    std::copy_n(m_Slots, m_NumSlots, slots);
    for (int32_t s = 0; s < m_NumSlots; ++s)
      if (slots[s]) ++slots[s]->m_RefCount;
  }
  --*m_Counter;
  m_Counter = counter;
  m_Slots = slots;
}

template <class T>
void cow_List<T>::UnshareSlot(int32_t s) {
  Block* old = m_Slots[s];
  int32_t const b = BlockSize();
  Block* fresh = Block::New(b);
  int32_t const first = s * b - m_Offset;
  int32_t const lo = std::max(first, 0);
  int32_t const hi = std::min(first + b, m_Length) - 1;
  m_Slots[s] = fresh;
  if (lo <= hi) {
    try {
      InitializeBlock(Block::CellsOf(old) + (lo - first), lo, hi - lo + 1);
    } catch (...) {
      m_Slots[s] = old;
      delete fresh;
      throw;
    }
  }
  --old->m_RefCount;
}

template <class T>
void cow_List<T>::IsolateRange(int a, int b) {
  int32_t const sf = (m_Offset + a) >> m_Shift;
  int32_t const sl = (m_Offset + b) >> m_Shift;
  // The table stays where it is while its slots are filled.
  Block** const slots = m_Slots;
  for (int32_t s = sf; s <= sl; ++s) {
    Block* const block = slots[s];
    if (block && block->m_RefCount <= 1) continue;
    if (!block)
      slots[s] = Block::New(BlockSize());
    else
      UnshareSlot(s);
  }
}

template <class T>
void cow_List<T>::ReleaseSlot(int32_t s) noexcept {
  Block* block = m_Slots[s];
  if (!block) return;
  m_Slots[s] = nullptr;
  if (--block->m_RefCount == 0) {
    if constexpr (!std::is_trivially_destructible_v<T>) {
      int32_t const b = BlockSize();
      int32_t const first = s * b - m_Offset;
      int32_t const lo = std::max(first, 0);
      T* const cells = Block::CellsOf(block);
      for (int32_t i = std::min(first + b, m_Length) - 1; i >= lo; --i) cells[i - first].~T();
    }
    delete block;
  }
}

// Called when the table would grow. Whole blocks before element 0 hold
// nothing; when they make up half the table or more, half of them are
// dropped and the live slots move down by as many, so that a list used as a
// queue reuses its table while the other half stays room in front.
template <class T>
void cow_List<T>::SlideDown() noexcept {
  int32_t const lead = m_Offset >> m_Shift;
  if (lead == 0 || 2 * lead < m_NumSlots) return;
  int32_t const by = lead - lead / 2;
  for (int32_t s = 0; s < by; ++s) ReleaseSlot(s);
  std::copy(m_Slots + by, m_Slots + m_NumSlots, m_Slots);
  std::fill(m_Slots + (m_NumSlots - by), m_Slots + m_NumSlots, nullptr);
  m_Offset -= by << m_Shift;
}

template <class T>
cow_List<T>& cow_List<T>::Resize(int n) {
  CopyArray();
  int32_t target = n == 0 ? 0 : SlotsFor(int64_t(m_Offset) + n);
  bool const shortened = n < m_Length;
  if (shortened) {
    int32_t const oldLength = m_Length;
    if constexpr (!std::is_trivially_destructible_v<T>) {
      for (int32_t k = oldLength - 1; k >= n; --k) {
        int32_t const p = m_Offset + k;
        if (m_Slots[p >> m_Shift]->m_RefCount == 1) Destroy(k);
      }
    }
    m_Length = n;
    if (n > 0) {
      // A shared block keeps the leaving elements for its other holders. So
      // that this list never holds elements it does not count as its own,
      // it drops its share of every such block past its new end and takes a
      // private copy of the one its new last element shares with them.
      int32_t const lastSlot = (m_Offset + n - 1) >> m_Shift;
      int32_t const oldLastSlot = (m_Offset + oldLength - 1) >> m_Shift;
      for (int32_t s = lastSlot + 1; s <= oldLastSlot; ++s)
        if (m_Slots[s]->m_RefCount > 1) ReleaseSlot(s);
      if (((m_Offset + n) >> m_Shift) == lastSlot && m_Slots[lastSlot]->m_RefCount > 1) UnshareSlot(lastSlot);
    }
  }
  if (target > m_NumSlots && m_NumSlots > 0) {
    SlideDown();
    target = SlotsFor(int64_t(m_Offset) + n);
  }
  if (target > m_NumSlots) {
    void* grown = mem_Realloc(m_Slots, static_cast<size_t>(target) * sizeof(Block*));
    if (!grown) throw std::bad_alloc();
    m_Slots = static_cast<Block**>(grown);
    std::fill(m_Slots + m_NumSlots, m_Slots + target, nullptr);
  } else if (target < m_NumSlots) {
    for (int32_t s = target; s < m_NumSlots; ++s) ReleaseSlot(s);
    if (target == 0) {
      mem_Free(m_Slots);
      m_Slots = nullptr;
    } else if (void* shrunk = mem_Realloc(m_Slots, static_cast<size_t>(target) * sizeof(Block*))) {
      m_Slots = static_cast<Block**>(shrunk);
    }
  }
  m_NumSlots = target;
  if (n == 0) {
    // Without a table there is no room in front either.
    m_Offset = 0;
    if (shortened) m_Shift = 4;
  }
  return *this;
}

template <class T>
void cow_List<T>::Prefix() {
  if (m_Offset != 0) {
    CopyArray();
    return;
  }
  int32_t const b = BlockSize();
  int32_t const used = (m_Length + b - 1) >> m_Shift;
  if (used == m_NumSlots)
    Resize(used * b + 1);
  else
    CopyArray();
  int32_t const spare = m_NumSlots - used;
  for (int32_t s = used; s < m_NumSlots; ++s) ReleaseSlot(s);
  for (int32_t k = used - 1; k >= 0; --k) m_Slots[k + spare] = m_Slots[k];
  std::fill(m_Slots, m_Slots + spare, nullptr);
  m_Offset = spare * b;
}

template <class T>
void cow_List<T>::InitializeBlock(T const* src, int start, int count) {
  if (count < 1) return;
  T* cells = &Cell(start);
  if constexpr (kPlain) {
    std::memcpy(static_cast<void*>(cells), src, static_cast<size_t>(count) * sizeof(T));
  } else {
    int k = 0;
    try {
      for (; k < count; ++k) ::new (static_cast<void*>(cells + k)) T(src[k]);
    } catch (...) {
      while (k > 0) cells[--k].~T();
      throw;
    }
  }
}

// ---- element access ------------------------------------------------------

template <class T>
inline T& cow_List<T>::UncheckedGet(int i) {
  return Cell(i);
}

template <class T>
inline T const& cow_List<T>::UncheckedConstGet(int i) const {
  return Cell(i);
}

template <class T>
inline T const& cow_List<T>::ConstGet(int i) const {
  return Cell(CheckIndex(i));
}

template <class T>
inline T const& cow_List<T>::operator[](int i) const {
  return Cell(CheckIndex(i));
}

template <class T>
inline T& cow_List<T>::Get(int i) {
  CheckIndex(i);
  // A table and block of this list's own need no unsharing.
  if (*m_Counter != 1 || m_Slots[(m_Offset + i) >> m_Shift]->m_RefCount != 1) {
    CopyArray();
    Isolate(i);
  }
  return Cell(i);
}

// ---- adding and removing -------------------------------------------------

template <class T>
inline cow_List<T>& cow_List<T>::Append(T const& v) {
  // With a table of its own that already has the size Resize would give it
  // (SlotsFor(p + 1) == m_NumSlots: a multiple of 16 slots whose last 16
  // hold the next cell), only the next cell's block may need making: the
  // cell is written in place when that block is this list's alone.
  uint32_t const p = static_cast<uint32_t>(m_Offset + m_Length);
  int32_t const s = static_cast<int32_t>(p >> m_Shift);
  if (*m_Counter == 1 && (m_NumSlots & 15) == 0 && static_cast<uint32_t>(s - (m_NumSlots - 16)) < 16u) {
    Block* block = m_Slots[s];
    if (!block) block = m_Slots[s] = Block::New(BlockSize());
    if (block->m_RefCount == 1) {
      ::new (static_cast<void*>(Block::CellsOf(block) + (p & (uint32_t(BlockSize()) - 1)))) T(v);
      ++m_Length;
      return *this;
    }
  }
  Resize(m_Length + 1);
  IsolateRange(m_Length, m_Length);
  Put(m_Length, v);
  ++m_Length;
  return *this;
}

template <class T>
cow_List<T>& cow_List<T>::Prepend(T const& v) {
  Prefix();
  IsolateRange(-1, -1);
  Put(-1, v);
  --m_Offset;
  ++m_Length;
  return *this;
}

template <class T>
cow_List<T>& cow_List<T>::InsertIndex(int i, T const& v) {
  if (i == m_Length) return Append(v);
  if (i == 0) return Prepend(v);
  CheckIndex(i);
  T const value(v);  // v may be a cell that the shift below overwrites
  int32_t const length = m_Length;
  if (i >= length - i) {
    Resize(length + 1);
    IsolateRange(i, length);
    Put(length, Cell(length - 1));
    ++m_Length;
    MoveUp(i, length - 1 - i);
  } else {
    Prefix();
    IsolateRange(-1, i);
    Put(-1, Cell(0));
    --m_Offset;
    ++m_Length;
    MoveDown(2, i - 1);
  }
  Cell(i) = value;
  return *this;
}

template <class T>
cow_List<T>& cow_List<T>::RemoveIndex(int i) {
  CheckIndex(i);
  CopyArray();
  int32_t const b = BlockSize();
  if (i >= m_Length - i) {
    IsolateRange(i, m_Length - 1);
    --m_Length;
    MoveDown(i + 1, m_Length - i);
    Destroy(m_Length);
    int32_t const end = m_Offset + m_Length;
    if ((end & (b - 1)) == 0) ReleaseSlot(end >> m_Shift);
  } else {
    IsolateRange(0, i);
    --m_Length;
    MoveUp(0, i);
    Destroy(0);
    ++m_Offset;
    if ((m_Offset & (b - 1)) == 0) ReleaseSlot((m_Offset - 1) >> m_Shift);
  }
  return *this;
}

template <class T>
void cow_List<T>::MoveUp(int32_t from, int32_t count) {
  if (count <= 0) return;
  int32_t const shift = m_Shift;
  int32_t const mask = BlockSize() - 1;
  Block* const* const slots = m_Slots;
  int32_t const first = m_Offset + from;
  int32_t const last = first + count - 1;
  int32_t const firstSlot = first >> shift;
  int32_t const lastSlot = last >> shift;
  // Blocks from the last down; above is the cells of the block after the
  // current one, whose first cell takes the current block's last.
  T* above = (last & mask) == mask ? Block::CellsOf(slots[lastSlot + 1]) : nullptr;
  for (int32_t s = lastSlot; s >= firstSlot; --s) {
    T* const cells = Block::CellsOf(slots[s]);
    int32_t const lo = s == firstSlot ? first & mask : 0;
    int32_t hi = s == lastSlot ? last & mask : mask;  // inclusive
    if (hi == mask) {
      above[0] = std::move(cells[mask]);
      --hi;
    }
    if constexpr (kPlain)
      std::memmove(static_cast<void*>(cells + lo + 1), cells + lo, static_cast<size_t>(hi + 1 - lo) * sizeof(T));
    else
      std::move_backward(cells + lo, cells + hi + 1, cells + hi + 2);
    above = cells;
  }
}

template <class T>
void cow_List<T>::MoveDown(int32_t from, int32_t count) {
  if (count <= 0) return;
  int32_t const shift = m_Shift;
  int32_t const mask = BlockSize() - 1;
  Block* const* const slots = m_Slots;
  int32_t const first = m_Offset + from;
  int32_t const last = first + count - 1;
  int32_t const firstSlot = first >> shift;
  int32_t const lastSlot = last >> shift;
  // Blocks from the first on; below is the cells of the block before the
  // current one, whose last cell takes the current block's first.
  T* below = (first & mask) == 0 ? Block::CellsOf(slots[firstSlot - 1]) : nullptr;
  for (int32_t s = firstSlot; s <= lastSlot; ++s) {
    T* const cells = Block::CellsOf(slots[s]);
    int32_t lo = s == firstSlot ? first & mask : 0;
    int32_t const hi = s == lastSlot ? last & mask : mask;  // inclusive
    if (lo == 0) {
      below[mask] = std::move(cells[0]);
      lo = 1;
    }
    if constexpr (kPlain)
      std::memmove(static_cast<void*>(cells + lo - 1), cells + lo, static_cast<size_t>(hi + 1 - lo) * sizeof(T));
    else
      std::move(cells + lo, cells + hi + 1, cells + lo - 1);
    below = cells;
  }
}

template <class T>
T cow_List<T>::Pop() {
  T last(Cell(CheckIndex(m_Length - 1)));
  RemoveIndex(m_Length - 1);
  return last;
}

template <class T>
cow_List<T>& cow_List<T>::Fill(int n, T const& v) {
  if (n <= m_Length) return *this;
  Resize(n);
  IsolateRange(m_Length, n - 1);
  while (m_Length < n) {
    Put(m_Length, v);
    ++m_Length;
  }
  return *this;
}

template <class T>
cow_List<T>& cow_List<T>::Concatenate(cow_List const& other) {
  int32_t const count = other.m_Length;
  Resize(m_Length + count);
  if (count > 0) IsolateRange(m_Length, m_Length + count - 1);
  for (int32_t k = 0; k < count; ++k) {
    Put(m_Length, other.ConstGet(k));
    ++m_Length;
  }
  return *this;
}

template <class T>
cow_List<T>& cow_List<T>::SetFromArray(T const* p, int n) {
  Resize(n);
  if (n == 0) {
    m_Length = 0;
    return *this;
  }
  IsolateRange(0, n - 1);
  int32_t const b = BlockSize();
  for (int32_t k = 0; k < n;) {
    int32_t const p0 = m_Offset + k;
    int32_t const run = std::min(b - (p0 - ((p0 >> m_Shift) << m_Shift)), n - k);
    T* cells = &Cell(k);
    if constexpr (kPlain) {
      std::memmove(static_cast<void*>(cells), p + k, static_cast<size_t>(run) * sizeof(T));
    } else {
      for (int32_t j = 0; j < run; ++j) {
        if (k + j < m_Length) {
          cells[j] = p[k + j];
        } else {
          ::new (static_cast<void*>(cells + j)) T(p[k + j]);
          ++m_Length;
        }
      }
    }
    k += run;
  }
  m_Length = n;
  return *this;
}

// ---- whole-list operations -----------------------------------------------

template <class T>
T* cow_List<T>::GetCArray(int& n) const
  requires(std::is_trivially_copyable_v<T> || std::is_default_constructible_v<T>)
{
  n = m_Length;
  if constexpr (kPlain) {
    T* array = static_cast<T*>(mem_OperatorNewThrow(static_cast<size_t>(m_Length) * sizeof(T)));
    for (int32_t k = 0; k < m_Length; ++k) std::memcpy(static_cast<void*>(array + k), &ConstGet(k), sizeof(T));
    return array;
  } else {
    T* array = new T[m_Length];
    try {
      for (int32_t k = 0; k < m_Length; ++k) array[k] = ConstGet(k);
    } catch (...) {
      delete[] array;
      throw;
    }
    return array;
  }
}

template <class T>
cow_List<T> cow_List<T>::Slice(int a, int b) const {
  int32_t const a0 = std::max(a, 0);
  int32_t const b0 = std::min(std::max(b, a0), m_Length);
  int32_t const a1 = std::min(a0, b0);
  int32_t const n = b0 - a1;
  cow_List result(cow_ListWithHint, n);
  if (n > 0) {
    result.IsolateRange(0, n - 1);
    for (int32_t k = 0; k < n; ++k) {
      result.Put(k, Cell(a1 + k));
      ++result.m_Length;
    }
  }
  return result;
}

template <class T>
int cow_List<T>::SortCmp(void const* a, void const* b)
  requires cow_ListOrdered<T>
{
  return Order(*static_cast<T const*>(a), *static_cast<T const*>(b), atr_getNaturalOrder() != 0);
}

template <class T>
cow_List<T>& cow_List<T>::Sort()
  requires cow_ListOrdered<T>
{
  if (m_Length < 1) return *this;
  int n = 0;
  T* array = GetCArray(n);
  struct Release {
    T* m_Array;
    ~Release() {
      if constexpr (kPlain)
        mem_Free(m_Array);
      else
        delete[] m_Array;
    }
  } release{array};
  bool const natural = atr_getNaturalOrder() != 0;
  std::sort(array, array + n,
            [natural](T const& x, T const& y) { return Order(x, y, natural) < 0; });
  CopyArray();
  IsolateRange(0, m_Length - 1);
  for (int32_t k = 0; k < m_Length; ++k) Cell(k) = array[k];
  return *this;
}

template <class T>
bool cow_List<T>::IsEqual(cow_List const& other) const
  requires cow_ListEquality<T>
{
  if (m_Length != other.m_Length) return false;
  for (int32_t k = 0; k < m_Length; ++k) {
    T const& x = Cell(k);
    T const& y = other.Cell(k);
    if (&x != &y && !SameValue(x, y)) return false;
  }
  return true;
}

template <class T>
int cow_List<T>::IndexOf(T const& v) const {
  for (cow_ListIter<T> it(*this); it.NotDone(); it.Next())
    if (SameValue(it.CurrentItem(), v)) return it.ArrayIndex();
  return -1;
}

template <class T>
int cow_List<T>::FindMember(T const& v) const
  requires cow_ListEquality<T>
{
  return IndexOf(v);
}

template <class T>
bool cow_List<T>::IsMember(T const& v) const
  requires cow_ListEquality<T>
{
  return IndexOf(v) >= 0;
}

template <class T>
cow_List<T>& cow_List<T>::RemoveMember(T const& v)
  requires cow_ListEquality<T>
{
  int const i = IndexOf(v);
  if (i >= 0) RemoveIndex(i);
  return *this;
}

template <class T>
cow_List<T>& cow_List<T>::AppendUnlessMember(T const& v)
  requires cow_ListEquality<T>
{
  if (IndexOf(v) < 0) Append(v);
  return *this;
}

template <class T>
cow_List<T> cow_List<T>::Difference(cow_List const& other) const
  requires cow_ListEquality<T>
{
  cow_List result;
  for (cow_ListIter<T> it(*this); it.NotDone(); it.Next())
    if (other.IndexOf(it.CurrentItem()) < 0) result.Append(it.CurrentItem());
  return result;
}

// The iterator, and after it the exported instances of the list, its blocks
// and its iterator.
#include "cow/cow_ListIter.h"

#endif
