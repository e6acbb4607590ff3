/*
 * Writes values into blocks of memory that the filter allocates itself, without moving bytes
 * through a device. The blocks form a chain from the newest back to the first, and only the newest
 * is written to. Single values take a short path in PutValue; arrays and raw bytes go through
 * PutElements, which adds a block when the current one is full. GetBuffer joins the chain into one
 * piece, after which writing can go on. The total, counted without headers, is kept within
 * UINT32_MAX.
 */
#include "bio/bio_OexternalMemFilter.h"

#include <algorithm>
#include <cstring>
#include <type_traits>

#include "bio/impl/bio_Errors.h"
#include "bio/impl/bio_SharedDevices.h"
#include "vessik/mem_Alloc.h"

namespace {

// Sits at the front of each block. m_Bytes is brought up to date only when a block is left or
// about to be joined; until then the write position tells how much the newest block holds.
struct BlockHeader {
  char* m_Previous;
  uint32_t m_Bytes;
};
static_assert(sizeof(BlockHeader) == bio_OexternalMemFilter::e_BlockHeaderSize, "the block header's size");

BlockHeader* Header(char* block) { return reinterpret_cast<BlockHeader*>(block); }

// Rounds up to a whole number of quanta. If q were 100, 100 would stay 100 and 101 would become
// 200.
uint64_t RoundToQuantum(uint64_t n) {
  uint64_t const q = bio_OexternalMemFilter::e_BlockQuantum;
  return (n + q - 1) / q * q;
}

// A block of size bytes with an empty header linking back to previous.
char* MakeBlock(uint64_t size, char* previous) {
  char* block = static_cast<char*>(mem_OperatorNewThrow(static_cast<size_t>(size)));
  *Header(block) = BlockHeader{previous, 0};
  return block;
}

}  // namespace

bio_OexternalMemFilter::bio_OexternalMemFilter(unsigned size)
    : bio_Ofilter(bio_SharedExternalOutput()), m_Block(nullptr), m_BlockEnd(nullptr), m_WritePosition(nullptr),
      m_EarlierBytes(0) {
  // The size includes the header, so the room for data is e_BlockHeaderSize less than the rounded
  // size. A size of 0 gives one quantum.
  uint64_t const blockSize = size ? RoundToQuantum(size) : e_BlockQuantum;
  m_Block = MakeBlock(blockSize, nullptr);
  m_BlockEnd = m_Block + blockSize;
  m_WritePosition = m_Block + e_BlockHeaderSize;
}

// The link lies inside the block, so it must be read before the block is freed. Memory handed out
// by GetBuffer goes too.
bio_OexternalMemFilter::~bio_OexternalMemFilter() {
  for (char* block = m_Block; block;) {
    char* previous = Header(block)->m_Previous;
    mem_Free(block);
    block = previous;
  }
}

// Data bytes in the newest block alone. Added to m_EarlierBytes, which covers the older blocks,
// they give the total.
unsigned bio_OexternalMemFilter::CurrentBytes() const {
  return static_cast<unsigned>(m_WritePosition - (m_Block + e_BlockHeaderSize));
}

// The new block must already link back to m_Block, or the older blocks would be lost. The held
// bytes are taken first because CurrentBytes measures from m_Block, which changes below.
void bio_OexternalMemFilter::LeaveBlockFor(char* block, uint64_t size) {
  unsigned const held = CurrentBytes();
  Header(m_Block)->m_Bytes = held;
  m_EarlierBytes += held;
  m_Block = block;
  m_BlockEnd = block + size;
  m_WritePosition = block + e_BlockHeaderSize;
}

// Makes no check of its own: the caller must have seen to it that count elements fit in the
// current block.
template <class Wire, class T>
void bio_OexternalMemFilter::Store(T const* values, unsigned count) {
  if (count == 0) return;  // values may be null
  if constexpr (std::is_same_v<Wire, T>) {
    std::memcpy(m_WritePosition, values, size_t(count) * sizeof(Wire));
  } else {
    for (unsigned i = 0; i < count; ++i) {
      Wire const w = static_cast<Wire>(values[i]);
      // The write position need not be aligned for Wire, for example after a single char, hence
      // memcpy instead of an assignment.
      std::memcpy(m_WritePosition + size_t(i) * sizeof(Wire), &w, sizeof w);
    }
  }
  m_WritePosition += size_t(count) * sizeof(Wire);
}

template <class Wire, class T>
void bio_OexternalMemFilter::PutElements(T const* values, unsigned count) {
  // Worked out in 64 bits so that it cannot wrap: 2^30 doubles make 2^33 bytes, which the next
  // line refuses before anything is written.
  uint64_t const bytes = uint64_t(count) * sizeof(Wire);
  if (uint64_t(m_EarlierBytes) + CurrentBytes() + bytes > UINT32_MAX) bio_ThrowSizeOverflow();
  // Counts whole elements: 10 bytes left hold two of 4 bytes, and the last 2 stay unused. A
  // block's m_Bytes can therefore be less than its room.
  uint64_t const room = static_cast<uint64_t>(m_BlockEnd - m_WritePosition) / sizeof(Wire);
  if (count <= room) {
    Store<Wire>(values, count);
    return;
  }
  // The elements that fit stay in this block, the rest go to a new one big
  // enough for all of them; it is made before any byte moves.
  unsigned const fit = static_cast<unsigned>(room);
  // With 10 elements of 4 bytes and room for 3, the new block needs its header and 7 * 4 = 28
  // bytes, rounded up.
  uint64_t const size = RoundToQuantum(e_BlockHeaderSize + uint64_t(count - fit) * sizeof(Wire));
  char* block = MakeBlock(size, m_Block);
  Store<Wire>(values, fit);
  LeaveBlockFor(block, size);
  Store<Wire>(values + fit, count - fit);
}

// One value of sizeof(Wire) bytes, taken from unaligned memory.
template <class Wire>
static Wire Unaligned(char const* bytes) {
  Wire w;
  std::memcpy(&w, bytes, sizeof w);
  return w;
}

// One value: a fixed-size copy when it fits the block and the total.
template <class Wire, class T>
void bio_OexternalMemFilter::PutValue(T const& value) {
  if (static_cast<size_t>(m_BlockEnd - m_WritePosition) >= sizeof(Wire) &&
      uint64_t(m_EarlierBytes) + CurrentBytes() + sizeof(Wire) <= UINT32_MAX) {
    Wire const w = static_cast<Wire>(value);
    std::memcpy(m_WritePosition, &w, sizeof w);
    m_WritePosition += sizeof w;
  } else {
    // Either the block is full or the total would pass its limit. PutElements tells the two apart,
    // and adds a block or throws.
    PutElements<Wire>(&value, 1);
  }
}

void bio_OexternalMemFilter::Put(char const* text) { PutText(text); }
void bio_OexternalMemFilter::Put(double const& value) { PutValue<double>(value); }
void bio_OexternalMemFilter::Put(float const& value) { PutValue<float>(value); }
void bio_OexternalMemFilter::Put(unsigned const& value) { PutValue<unsigned>(value); }
void bio_OexternalMemFilter::Put(int const& value) { PutValue<int>(value); }
void bio_OexternalMemFilter::Put(unsigned short const& value) { PutValue<uint32_t>(value); }
void bio_OexternalMemFilter::Put(short const& value) { PutValue<int32_t>(value); }
void bio_OexternalMemFilter::Put(unsigned char const& value) { PutValue<unsigned char>(value); }
void bio_OexternalMemFilter::Put(char const& value) { PutValue<char>(value); }
void bio_OexternalMemFilter::Put(bool const& value) { PutValue<unsigned char>(value); }

void bio_OexternalMemFilter::PutArray(double const* values, unsigned count) { PutElements<double>(values, count); }
void bio_OexternalMemFilter::PutArray(float const* values, unsigned count) { PutElements<float>(values, count); }
void bio_OexternalMemFilter::PutArray(unsigned const* values, unsigned count) { PutElements<unsigned>(values, count); }
void bio_OexternalMemFilter::PutArray(int const* values, unsigned count) { PutElements<int>(values, count); }
void bio_OexternalMemFilter::PutArray(unsigned short const* values, unsigned count) {
  PutElements<uint32_t>(values, count);
}
void bio_OexternalMemFilter::PutArray(short const* values, unsigned count) { PutElements<int32_t>(values, count); }
void bio_OexternalMemFilter::PutArray(unsigned char const* values, unsigned count) {
  PutElements<unsigned char>(values, count);
}
void bio_OexternalMemFilter::PutArray(char const* values, unsigned count) { PutElements<char>(values, count); }
void bio_OexternalMemFilter::PutArray(bool const* values, unsigned count) {
  PutElements<unsigned char>(values, count);
}

void bio_OexternalMemFilter::longMove(char const* bytes, unsigned n) { PutElements<char>(bytes, n); }
void bio_OexternalMemFilter::shortMove(char const* bytes, unsigned n) { PutElements<char>(bytes, n); }

// Passing the value as one element of n bytes keeps it whole in a single block, where longMove
// could split it between two. The byte order is not changed.
void bio_OexternalMemFilter::shortSwap(char const* bytes, unsigned n) {
  if (n == 2) {
    uint16_t const v = Unaligned<uint16_t>(bytes);
    PutElements<uint16_t>(&v, 1);
  } else if (n == 4) {
    uint32_t const v = Unaligned<uint32_t>(bytes);
    PutElements<uint32_t>(&v, 1);
  } else if (n == 8) {
    uint64_t const v = Unaligned<uint64_t>(bytes);
    PutElements<uint64_t>(&v, 1);
  } else if (n > 0) {
    PutElements<char>(bytes, 1);
  }
}

// The result points into the filter's own memory. It stays valid until a later call has to join
// blocks again or the filter is destroyed.
char const* bio_OexternalMemFilter::GetBuffer(unsigned& size) {
  uint64_t const total = uint64_t(m_EarlierBytes) + CurrentBytes();
  if (!Header(m_Block)->m_Previous) {
    size = static_cast<unsigned>(total);
    return m_Block + e_BlockHeaderSize;
  }
  uint64_t const joinedSize = RoundToQuantum(total + e_BlockHeaderSize);
  // Allocated before the chain is touched, so a failure here leaves the written data as it was.
  char* joined = MakeBlock(joinedSize, nullptr);
  // The newest block's header has not been kept up to date while writing, and the loop below
  // relies on m_Bytes in each block.
  Header(m_Block)->m_Bytes = CurrentBytes();
  // The chain runs from the newest block back: fill the joined block from
  // its end.
  uint64_t at = total;
  for (char* block = m_Block; block;) {
    BlockHeader const* h = Header(block);
    // With blocks of 100, 50 and 20 bytes, oldest first, the total is 170 and the copies go to
    // offsets 150, 100 and 0, newest block first.
    at -= h->m_Bytes;
    std::memcpy(joined + e_BlockHeaderSize + at, block + e_BlockHeaderSize, h->m_Bytes);
    char* previous = h->m_Previous;
    mem_Free(block);
    block = previous;
  }
  // The joined block is now the whole chain, so nothing counts as earlier and the next write
  // follows the data.
  m_Block = joined;
  m_BlockEnd = joined + joinedSize;
  m_WritePosition = joined + e_BlockHeaderSize + total;
  m_EarlierBytes = 0;
  size = static_cast<unsigned>(total);
  return m_Block + e_BlockHeaderSize;
}
