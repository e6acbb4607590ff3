/*
 * Keeps a byte queue in one heap block, with every Put and Get reduced to a raw copy. Writes,
 * strings included, end in Write, which calls Grow when the free room is too small; reads end in
 * Read, which stops at the write position. The four pointers keep the order m_Start <=
 * m_ReadPosition <= m_WritePosition <= m_End. Bytes already read are not reclaimed, so the block
 * grows with the total written, not with what is still unread.
 */
#include "bio/bio_IOmemFilter.h"

#include <cstring>

#include "bio/impl/bio_Bools.h"
#include "bio/impl/bio_Errors.h"
#include "bio/impl/bio_SharedDevices.h"
#include "vessik/mem_Alloc.h"

// Both bases take a device, but the six movers are overridden to work on the block. The quantum is
// never 0, which Grow relies on when it divides by it.
bio_IOmemFilter::bio_IOmemFilter(unsigned size)
    : bio_Ofilter(bio_SharedIOmemOutput()), bio_Ifilter(bio_SharedIOmemInput()), m_Quantum(size ? size : 4096) {
  m_Start = static_cast<char*>(mem_OperatorNewThrow(m_Quantum));
  m_End = m_Start + m_Quantum;
  m_WritePosition = m_Start;
  m_ReadPosition = m_Start;
}

bio_IOmemFilter::~bio_IOmemFilter() { mem_Free(m_Start); }

void bio_IOmemFilter::Grow(uint64_t n) {
  uint64_t const capacity = static_cast<uint64_t>(m_End - m_Start);
  // Adds all of n to the capacity, not just the shortfall, so the write fits even if no byte was
  // free. With capacity and quantum 4096 and n = 100, 8291 / 4096 gives 2, so 8192 bytes.
  uint64_t const wanted = (capacity + n + m_Quantum - 1) / m_Quantum * m_Quantum;
  if (wanted > UINT32_MAX) bio_ThrowSizeOverflow();
  // No member has changed yet, so if this throws the filter keeps its old block and contents.
  char* block = static_cast<char*>(mem_OperatorNewThrow(static_cast<size_t>(wanted)));
  std::memcpy(block, m_Start, static_cast<size_t>(capacity));
  // Both positions are carried over as offsets from the old start, so this must come before
  // m_Start is replaced.
  m_WritePosition = block + (m_WritePosition - m_Start);
  m_ReadPosition = block + (m_ReadPosition - m_Start);
  mem_Free(m_Start);
  m_Start = block;
  m_End = block + wanted;
}

inline void bio_IOmemFilter::Write(void const* bytes, uint64_t n) {
  // Compares sizes rather than forming m_WritePosition + n, which could point beyond the block.
  if (n > static_cast<uint64_t>(m_End - m_WritePosition)) Grow(n);
  if (n == 0) return;  // bytes may be null
  std::memcpy(m_WritePosition, bytes, static_cast<size_t>(n));
  m_WritePosition += n;
}

inline void bio_IOmemFilter::Read(void* bytes, uint64_t n) {
  // Checked before the copy, so a failed read leaves both the destination and the read position as
  // they were.
  if (n > static_cast<uint64_t>(m_WritePosition - m_ReadPosition)) bio_ThrowBrokenConnection();
  if (n == 0) return;  // bytes may be null
  std::memcpy(bytes, m_ReadPosition, static_cast<size_t>(n));
  m_ReadPosition += n;
}

// Lets the string reader reject a length larger than the unread bytes before it allocates.
uint64_t bio_IOmemFilter::Available() const { return static_cast<uint64_t>(m_WritePosition - m_ReadPosition); }

void bio_IOmemFilter::longMove(char const* bytes, unsigned n) { Write(bytes, n); }
void bio_IOmemFilter::shortMove(char const* bytes, unsigned n) { Write(bytes, n); }
// No bytes are reversed here: all the movers keep memory order, so what one writes any other can
// read.
void bio_IOmemFilter::shortSwap(char const* bytes, unsigned n) { Write(bytes, n); }
void bio_IOmemFilter::longMove(char* bytes, unsigned n) { Read(bytes, n); }
void bio_IOmemFilter::shortMove(char* bytes, unsigned n) { Read(bytes, n); }
void bio_IOmemFilter::shortSwap(char* bytes, unsigned n) { Read(bytes, n); }

void bio_IOmemFilter::Put(char const* text) { PutText(text); }
void bio_IOmemFilter::Put(double const& value) { Write(&value, sizeof value); }
void bio_IOmemFilter::Put(float const& value) { Write(&value, sizeof value); }
void bio_IOmemFilter::Put(unsigned const& value) { Write(&value, sizeof value); }
void bio_IOmemFilter::Put(int const& value) { Write(&value, sizeof value); }
void bio_IOmemFilter::Put(unsigned short const& value) { Write(&value, sizeof value); }
void bio_IOmemFilter::Put(short const& value) { Write(&value, sizeof value); }
void bio_IOmemFilter::Put(unsigned char const& value) { Write(&value, sizeof value); }
void bio_IOmemFilter::Put(char const& value) { Write(&value, sizeof value); }
void bio_IOmemFilter::Put(bool const& value) { Write(&value, sizeof value); }

// The byte count is worked out first, so an oversized array throws before anything is written.
void bio_IOmemFilter::PutArray(double const* values, unsigned count) { Write(values, bio_ByteCount(count, sizeof *values)); }
void bio_IOmemFilter::PutArray(float const* values, unsigned count) { Write(values, bio_ByteCount(count, sizeof *values)); }
void bio_IOmemFilter::PutArray(unsigned const* values, unsigned count) { Write(values, bio_ByteCount(count, sizeof *values)); }
void bio_IOmemFilter::PutArray(int const* values, unsigned count) { Write(values, bio_ByteCount(count, sizeof *values)); }
void bio_IOmemFilter::PutArray(unsigned short const* values, unsigned count) {
  Write(values, bio_ByteCount(count, sizeof *values));
}
void bio_IOmemFilter::PutArray(short const* values, unsigned count) { Write(values, bio_ByteCount(count, sizeof *values)); }
// One-byte elements need no bio_ByteCount, since the count is already the byte count.
void bio_IOmemFilter::PutArray(unsigned char const* values, unsigned count) { Write(values, count); }
void bio_IOmemFilter::PutArray(char const* values, unsigned count) { Write(values, count); }
void bio_IOmemFilter::PutArray(bool const* values, unsigned count) { Write(values, count); }

void bio_IOmemFilter::GetChars(char*& buffer, unsigned n) { Read(buffer, n); }
void bio_IOmemFilter::Get(double& value) { Read(&value, sizeof value); }
void bio_IOmemFilter::Get(float& value) { Read(&value, sizeof value); }
void bio_IOmemFilter::Get(unsigned& value) { Read(&value, sizeof value); }
void bio_IOmemFilter::Get(int& value) { Read(&value, sizeof value); }
void bio_IOmemFilter::Get(unsigned short& value) { Read(&value, sizeof value); }
void bio_IOmemFilter::Get(short& value) { Read(&value, sizeof value); }
void bio_IOmemFilter::Get(unsigned char& value) { Read(&value, sizeof value); }
void bio_IOmemFilter::Get(char& value) { Read(&value, sizeof value); }

void bio_IOmemFilter::Get(bool& value) {
  // Goes through an unsigned char because a bool may only hold 0 or 1, while the stream byte can
  // be anything. If Read throws, value is untouched.
  unsigned char byte = 0;
  Read(&byte, 1);
  value = byte != 0;
}

void bio_IOmemFilter::GetArray(double* values, unsigned count) { Read(values, bio_ByteCount(count, sizeof *values)); }
void bio_IOmemFilter::GetArray(float* values, unsigned count) { Read(values, bio_ByteCount(count, sizeof *values)); }
void bio_IOmemFilter::GetArray(unsigned* values, unsigned count) { Read(values, bio_ByteCount(count, sizeof *values)); }
void bio_IOmemFilter::GetArray(int* values, unsigned count) { Read(values, bio_ByteCount(count, sizeof *values)); }
void bio_IOmemFilter::GetArray(unsigned short* values, unsigned count) {
  Read(values, bio_ByteCount(count, sizeof *values));
}
void bio_IOmemFilter::GetArray(short* values, unsigned count) { Read(values, bio_ByteCount(count, sizeof *values)); }
void bio_IOmemFilter::GetArray(unsigned char* values, unsigned count) { Read(values, count); }
void bio_IOmemFilter::GetArray(char* values, unsigned count) { Read(values, count); }

void bio_IOmemFilter::GetArray(bool* values, unsigned count) {
  Read(values, count);
  // Must follow the raw copy and precede any use of the values: a stream byte of 7, for example,
  // becomes true here.
  bio_NormaliseBools(values, count);
}
