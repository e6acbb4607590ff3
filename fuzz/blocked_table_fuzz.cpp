// The blocked integer tables and the blocked bit vector against std::map and
// std::set. The first byte picks the subject (unsigned table, int table, bit
// vector, blocked array), the rest is a program of operations on it and on
// deep copies of it; after each operation the subject is compared with its
// model, and every walk (both directions, block skips, sorted walks)
// reproduces the model's order.

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <memory>
#include <set>
#include <string>

#include "cow/cow_String.h"
#include "fuzz/fuzz_program.h"
#include "typ/omi_IntTableIterator.h"
#include "typ/omi_UintTableIterator.h"
#include "vessik/omi_BlkBitVect.h"
#include "vessik/omi_BlockedArray.h"

namespace {

typedef std::map<unsigned, std::string> UintModel;
typedef std::map<int, std::string> IntModel;

bool Same(cow_String const* got, std::string const& want) {
  return got && std::string(got->c_str(), size_t(got->Length())) == want;
}

// Table parameters that keep every chunk, chunk table and occupancy vector
// small: block bits 8 to 16, at most 2^16 chunks a block, at most 2^10
// cells a chunk.
struct TableShape {
  unsigned m_BlockBits = 12;
  unsigned m_ChunkBits = 10;
  unsigned m_Step = 24;
};

TableShape ReadShape(plintor_fuzz_Reader& in) {
  TableShape s;
  if (!in.Flag()) return s;
  s.m_BlockBits = 8 + unsigned(in.Number(8));
  unsigned const cellBits = 32 - s.m_BlockBits;
  unsigned const lowShift = cellBits > 17 ? cellBits - 16 : 1;
  unsigned const highShift = std::max(lowShift, std::min(cellBits, 10u));
  unsigned const chunkShift = lowShift + unsigned(in.Number(highShift - lowShift));
  s.m_ChunkBits = cellBits - chunkShift;
  s.m_Step = unsigned(in.Number(64));
  return s;
}

std::string Value(plintor_fuzz_Reader& in) { return plintor_fuzz_Bytes(in, 6); }

// Extreme keys make tables of up to 2^20 slots, which whole walks, copies
// and bit-vector traversal steps across a gap go through slot by slot: an
// input gets a few of those, and the final check.
// Keys of a run: the full 32 bits in one run of fullOneIn, else the low 8
// to widest bits of each key, the lower widths more often, so that most
// runs stay small and fast. A bit vector's walks take one step per 4096 bits
// of its range: over the full range a walk across a gap takes 2^20 steps.
class Keys {
 public:
  explicit Keys(plintor_fuzz_Reader& in, unsigned widest = 30, unsigned fullOneIn = 16) : m_In(in) {
    unsigned const more = widest - 8;
    unsigned const bits = in.Byte() % fullOneIn == 0 ? 32 : 8 + unsigned(std::min(in.Number(more), in.Number(more)));
    m_Mask = bits >= 32 ? UINT32_MAX : (1u << bits) - 1;
  }
  unsigned Uint() { return plintor_fuzz_Key32(m_In) & m_Mask; }
  bool Full() const { return m_Mask == UINT32_MAX; }
  // The magnitude is masked; the most negative int stays in full runs.
  int Int() {
    int const k = plintor_fuzz_Int(m_In);
    if (m_Mask == UINT32_MAX) return k;
    unsigned const magnitude = (k < 0 ? 0u - unsigned(k) : unsigned(k)) & (m_Mask >> 1);
    return k < 0 ? -int(magnitude) : int(magnitude);
  }

 private:
  plintor_fuzz_Reader& m_In;
  unsigned m_Mask;
};

class Budget {
 public:
  // Fewer in runs over the full key range, where each costs the most.
  explicit Budget(Keys const& keys) : m_Left(keys.Full() ? 2 : 6) {}
  bool Spend() { return m_Left > 0 && m_Left-- > 0; }

 private:
  int m_Left;
};

// sort-walk order: descending keys.
int DescendingKeys(void const* a, void const* b) {
  auto const* x = *static_cast<omi_UintTableEntry<cow_String> const* const*>(a);
  auto const* y = *static_cast<omi_UintTableEntry<cow_String> const* const*>(b);
  return x->m_Key < y->m_Key ? 1 : x->m_Key > y->m_Key ? -1 : 0;
}

void CheckUintTable(omi_UintTable<cow_String> const& t, UintModel const& m, unsigned blockShift) {
  PLINTOR_FUZZ_CHECK(t.Count() == int(m.size()));
  {
    omi_UintTableIterator<cow_String> it(t);
    auto want = m.begin();
    for (it.First(); !it.IsDone(); it.Next(), ++want) {
      PLINTOR_FUZZ_CHECK(want != m.end());
      PLINTOR_FUZZ_CHECK(it.CurrentKey() == want->first);
      PLINTOR_FUZZ_CHECK(Same(&it.CurrentValue(), want->second));
    }
    PLINTOR_FUZZ_CHECK(want == m.end());
    auto back = m.rbegin();
    for (it.Last(); !it.IsDone(); it.Prev(), ++back) {
      PLINTOR_FUZZ_CHECK(back != m.rend());
      PLINTOR_FUZZ_CHECK(it.CurrentKey() == back->first);
    }
    PLINTOR_FUZZ_CHECK(back == m.rend());
  }
  {
    // NextBlock from each block's first entry lands on the next block's.
    omi_UintTableIterator<cow_String> it(t);
    it.First();
    auto want = m.begin();
    while (!it.IsDone()) {
      PLINTOR_FUZZ_CHECK(want != m.end() && it.CurrentKey() == want->first);
      uint64_t const nextBlock = (uint64_t(want->first >> blockShift) + 1) << blockShift;
      want = nextBlock > UINT32_MAX ? m.end() : m.lower_bound(unsigned(nextBlock));
      if (!it.NextBlock()) break;
    }
    PLINTOR_FUZZ_CHECK(want == m.end());
  }
  {
    omi_UintTableIterator<cow_String> it(t, DescendingKeys);
    auto back = m.rbegin();
    for (it.First(); !it.IsDone(); it.Next(), ++back) {
      PLINTOR_FUZZ_CHECK(back != m.rend());
      PLINTOR_FUZZ_CHECK(it.CurrentKey() == back->first);
      PLINTOR_FUZZ_CHECK(Same(&it.CurrentValue(), back->second));
    }
    PLINTOR_FUZZ_CHECK(back == m.rend());
  }
}

void RunUintTable(plintor_fuzz_Reader& in) {
  Keys keys(in);
  TableShape const s = ReadShape(in);
  auto table = std::make_unique<omi_UintTable<cow_String>>(s.m_BlockBits, s.m_ChunkBits, s.m_Step);
  unsigned const blockShift = 32 - s.m_BlockBits;
  UintModel model;
  std::unique_ptr<omi_UintTable<cow_String>> clone;
  UintModel cloneModel;
  Budget budget(keys);
  for (int op = 0; op < 512 && !in.AtEnd(); ++op) {
    switch (in.Byte() % 8) {
      case 0:
      case 1: {
        unsigned const key = keys.Uint();
        std::string const v = Value(in);
        bool const added = table->Insert(key, cow_String(v.data(), int32_t(v.size())));
        PLINTOR_FUZZ_CHECK(added == (model.count(key) == 0));
        model[key] = v;
        break;
      }
      case 2: {
        unsigned const key = in.Flag() && !model.empty() ? model.begin()->first : keys.Uint();
        PLINTOR_FUZZ_CHECK(table->Remove(key) == (model.erase(key) == 1));
        PLINTOR_FUZZ_CHECK(table->Find(key) == nullptr);
        break;
      }
      case 3: {
        unsigned const key = keys.Uint();
        auto const found = model.find(key);
        cow_String const* got = table->Find(key);
        PLINTOR_FUZZ_CHECK(found == model.end() ? got == nullptr : Same(got, found->second));
        // A key's block is there exactly while a key of its range is.
        auto const near = model.lower_bound(key >> blockShift << blockShift);
        bool const blockWanted = near != model.end() && (near->first >> blockShift) == (key >> blockShift);
        PLINTOR_FUZZ_CHECK((table->GetBlock(key) != nullptr) == blockWanted);
        break;
      }
      case 4:
        if (budget.Spend()) {
          clone.reset(table->Clone());
          cloneModel = model;
        }
        break;
      case 5:
        if (clone && budget.Spend()) {
          CheckUintTable(*clone, cloneModel, blockShift);
          table = std::move(clone);
          model.swap(cloneModel);
        }
        break;
      case 6:
        if (in.Byte() % 8 == 0) {
          table->Clear();
          model.clear();
        }
        break;
      default:
        if (budget.Spend()) CheckUintTable(*table, model, blockShift);
        break;
    }
  }
  CheckUintTable(*table, model, blockShift);
  if (clone) CheckUintTable(*clone, cloneModel, blockShift);
}

// omi_IntTable's copy constructor is protected: Clone is the copy.
void CheckIntTable(omi_IntTable<cow_String> const& t, IntModel const& m) {
  PLINTOR_FUZZ_CHECK(t.Count() == int(m.size()));
  omi_IntTableIterator<cow_String> it(t);
  auto want = m.begin();
  for (it.First(); !it.IsDone(); it.Next(), ++want) {
    PLINTOR_FUZZ_CHECK(want != m.end());
    PLINTOR_FUZZ_CHECK(it.CurrentKey() == want->first);
    PLINTOR_FUZZ_CHECK(Same(&it.CurrentValue(), want->second));
  }
  PLINTOR_FUZZ_CHECK(want == m.end());
  it.Last();
  if (m.empty() || m.rbegin()->first < 0) {
    PLINTOR_FUZZ_CHECK(it.IsDone());
  } else {
    PLINTOR_FUZZ_CHECK(!it.IsDone() && it.CurrentKey() == m.rbegin()->first);
  }
}

void RunIntTable(plintor_fuzz_Reader& in) {
  Keys keys(in);
  TableShape const s = ReadShape(in);
  auto table = std::make_unique<omi_IntTable<cow_String>>(s.m_BlockBits, s.m_ChunkBits, s.m_Step);
  IntModel model;
  std::unique_ptr<omi_IntTable<cow_String>> clone;
  IntModel cloneModel;
  Budget budget(keys);
  for (int op = 0; op < 512 && !in.AtEnd(); ++op) {
    switch (in.Byte() % 7) {
      case 0:
      case 1: {
        int const key = keys.Int();
        std::string const v = Value(in);
        bool const added = table->Insert(key, cow_String(v.data(), int32_t(v.size())));
        PLINTOR_FUZZ_CHECK(added == (model.count(key) == 0));
        model[key] = v;
        break;
      }
      case 2: {
        int const key = keys.Int();
        PLINTOR_FUZZ_CHECK(table->Remove(key) == (model.erase(key) == 1));
        break;
      }
      case 3: {
        int const key = keys.Int();
        auto const found = model.find(key);
        cow_String const* got = table->Find(key);
        PLINTOR_FUZZ_CHECK(found == model.end() ? got == nullptr : Same(got, found->second));
        break;
      }
      case 4:
        if (budget.Spend()) {
          clone.reset(table->Clone());
          cloneModel = model;
        }
        break;
      case 5:
        if (clone && budget.Spend()) {
          CheckIntTable(*clone, cloneModel);
          table = std::move(clone);
          model.swap(cloneModel);
        }
        break;
      default:
        if (budget.Spend()) CheckIntTable(*table, model);
        break;
    }
  }
  CheckIntTable(*table, model);
  if (clone) CheckIntTable(*clone, cloneModel);
}

void CheckBitVect(omi_BlkBitVect const& v, std::set<unsigned> const& m) {
  PLINTOR_FUZZ_CHECK(v.Count() == m.size());
  omi_BlkBitVectTrav trav(v);
  unsigned bit = 0;
  auto want = m.begin();
  for (bool on = trav.First(bit); on; on = trav.Next(bit), ++want) {
    PLINTOR_FUZZ_CHECK(want != m.end() && bit == *want);
    PLINTOR_FUZZ_CHECK(v.IsSet(bit));
  }
  PLINTOR_FUZZ_CHECK(want == m.end());
  auto back = m.rbegin();
  for (bool on = trav.Last(bit); on; on = trav.Prev(bit), ++back) PLINTOR_FUZZ_CHECK(back != m.rend() && bit == *back);
  PLINTOR_FUZZ_CHECK(back == m.rend());
}

unsigned ModelWord(std::set<unsigned> const& m, unsigned index) {
  unsigned word = 0;
  for (auto it = m.lower_bound(index * 32u); it != m.end() && (*it >> 5) == index; ++it) word |= 1u << (*it & 31);
  return word;
}

// Single-bit and whole-word writes, copies and a traversal kept across
// changes: Next and Prev go from the traversal's last bit over the vector
// as it is now.
void RunBitVect(plintor_fuzz_Reader& in) {
  Keys keys(in, 24, 64);
  omi_BlkBitVect v;
  std::set<unsigned> model;
  omi_BlkBitVect copy;
  std::set<unsigned> copyModel;
  omi_BlkBitVectTrav trav(v);
  bool placed = false;
  unsigned position = 0;
  Budget budget(keys);
  for (int op = 0; op < 256 && !in.AtEnd(); ++op) {
    switch (in.Byte() % 10) {
      case 0:
      case 1: {
        unsigned const bit = keys.Uint();
        v.SetBit(bit);
        model.insert(bit);
        break;
      }
      case 2: {
        unsigned const bit = in.Flag() && !model.empty() ? *model.rbegin() : keys.Uint();
        v.UnsetBit(bit);
        model.erase(bit);
        PLINTOR_FUZZ_CHECK(!v.IsSet(bit));
        break;
      }
      case 3: {
        unsigned const index = keys.Uint() >> 5;
        unsigned const word = uint32_t(in.Number(UINT32_MAX));
        v.SetWord(index, word);
        for (unsigned b = 0; b < 32; ++b) {
          model.erase(index * 32u + b);
          if (word >> b & 1u) model.insert(index * 32u + b);
        }
        break;
      }
      case 4: {
        unsigned const index = keys.Uint() >> 5;
        PLINTOR_FUZZ_CHECK(v.GetWord(index) == ModelWord(model, index));
        break;
      }
      case 5:
        if (!budget.Spend()) {
        } else if (in.Flag()) {
          copy = v;
          copyModel = model;
        } else {
          omi_BlkBitVect made(v);
          CheckBitVect(made, model);
        }
        break;
      case 6: {
        if (!budget.Spend()) break;
        unsigned bit = 12345;
        int const how = in.Byte() % 4;
        bool found;
        std::set<unsigned>::const_iterator want;
        if (how == 0 || (how == 2 && !placed)) {
          found = trav.First(bit);
          want = model.begin();
        } else if (how == 1 || (how == 3 && !placed)) {
          found = trav.Last(bit);
          want = model.empty() ? model.end() : std::prev(model.end());
        } else if (how == 2) {
          found = trav.Next(bit);
          want = model.upper_bound(position);
        } else {
          found = trav.Prev(bit);
          want = model.lower_bound(position);
          want = want == model.begin() ? model.end() : std::prev(want);
        }
        PLINTOR_FUZZ_CHECK(found == (want != model.end()));
        if (found) {
          PLINTOR_FUZZ_CHECK(bit == *want);
          placed = true;
          position = bit;
        } else {
          PLINTOR_FUZZ_CHECK(bit == 12345);
        }
        break;
      }
      case 7:
        if (in.Byte() % 8 == 0) {
          v.Clear();
          model.clear();
        }
        break;
      case 8:
        if (budget.Spend()) CheckBitVect(copy, copyModel);
        break;
      default:
        if (budget.Spend()) CheckBitVect(v, model);
        break;
    }
  }
  CheckBitVect(v, model);
  CheckBitVect(copy, copyModel);
}

// A blocked array of words: a cell reads as written, as 0 in a chunk that
// holds only other writes, and is absent in a chunk never written since the
// last Clear.
struct ArrayModel {
  std::map<unsigned, unsigned> m_Cells;
  std::set<unsigned> m_Chunks;
};

void CheckArray(omi_BlockedArray<unsigned> const& a, ArrayModel const& m, unsigned index) {
  unsigned const* cell = a.GetCell(index);
  unsigned const chunk = index >> a.GetChunkShift();
  PLINTOR_FUZZ_CHECK((cell != nullptr) == (m.m_Chunks.count(chunk) == 1));
  if (cell) {
    auto const found = m.m_Cells.find(index);
    PLINTOR_FUZZ_CHECK(*cell == (found == m.m_Cells.end() ? 0u : found->second));
  }
}

void CheckArrayWhole(omi_BlockedArray<unsigned> const& a, ArrayModel const& m) {
  for (auto const& [index, value] : m.m_Cells) {
    unsigned const* cell = a.GetCell(index);
    PLINTOR_FUZZ_CHECK(cell && *cell == value);
  }
  for (unsigned chunk : m.m_Chunks) CheckArray(a, m, chunk << a.GetChunkShift());
}

void RunBlockedArray(plintor_fuzz_Reader& in) {
  Keys keys(in);
  // Chunks of 2^12 to 2^14 cells: the chunk table stays within 2^20 slots.
  unsigned const shift = 12 + unsigned(in.Number(2));
  unsigned const step = unsigned(in.Number(255));
  omi_BlockedArray<unsigned> a(step, shift);
  PLINTOR_FUZZ_CHECK(a.GetStep() == (step == 0 ? 128u : step));
  ArrayModel model;
  omi_BlockedArray<unsigned> other(unsigned(in.Number(8)), 12 + unsigned(in.Number(2)));
  ArrayModel otherModel;
  Budget budget(keys);
  for (int op = 0; op < 256 && !in.AtEnd(); ++op) {
    switch (in.Byte() % 6) {
      case 0:
      case 1: {
        unsigned const index = keys.Uint();
        unsigned const value = uint32_t(in.Number(UINT32_MAX));
        a.SetCell(index, value);
        model.m_Cells[index] = value;
        model.m_Chunks.insert(index >> shift);
        PLINTOR_FUZZ_CHECK(a.GetChunkTableSize() > (index >> shift));
        PLINTOR_FUZZ_CHECK(a.GetChunkTableSize() % a.GetStep() == 0 || a.GetChunkTableSize() == UINT32_MAX);
        break;
      }
      case 2:
        CheckArray(a, model, keys.Uint());
        break;
      case 3:
        if (!budget.Spend()) {
        } else if (in.Flag()) {
          other = a;
          otherModel = model;
        } else {
          omi_BlockedArray<unsigned> made(a);
          CheckArrayWhole(made, model);
        }
        break;
      case 4:
        if (in.Byte() % 8 == 0) {
          a.Clear();
          model = ArrayModel();
        }
        break;
      default:
        if (budget.Spend()) CheckArrayWhole(other, otherModel);
        break;
    }
  }
  CheckArrayWhole(a, model);
}

}  // namespace

int plintor_fuzz_blocked_table(uint8_t const* data, size_t size) {
  plintor_fuzz_start();
  plintor_fuzz_Reader in(data, size);
  switch (in.Byte() % 4) {
    case 0: RunUintTable(in); break;
    case 1: RunIntTable(in); break;
    case 2: RunBitVect(in); break;
    default: RunBlockedArray(in); break;
  }
  return 0;
}

PLINTOR_FUZZ_MAIN(plintor_fuzz_blocked_table)
