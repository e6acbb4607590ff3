/*
 * Gives the input filters their byte movers over a device, and the stream operators built on the
 * Get calls of the derived filters. A mover takes the window the device offers, copies what it can
 * use and advances the device by that much, until n bytes have come. An empty window means that
 * the data has ended, and raises the broken connection error.
 */
#include "bio/bio_Ifilter.h"

#include <algorithm>
#include <cstring>

#include "bio/impl/bio_Errors.h"
#include "vessik/mem_Alloc.h"

bio_Ifilter::bio_Ifilter(bio_Idevice* device) : m_ObjectAddresses(2047), m_Device(device) {}

bio_Ifilter::~bio_Ifilter() {}

void bio_Ifilter::longMove(char* bytes, unsigned n) {
  while (n > 0) {
    char* at = nullptr;
    // A window may end in the middle of a value: a read of 10 bytes with 4 left in the buffer
    // takes those 4, then 6 from the next one.
    unsigned const k = std::min(m_Device->Window(at), n);
    if (k == 0) bio_ThrowBrokenConnection();
    std::memcpy(bytes, at, k);
    m_Device->Advance(k);
    bytes += k;
    n -= k;
  }
}

void bio_Ifilter::shortMove(char* bytes, unsigned n) {
  while (n > 0) {
    char* at = nullptr;
    unsigned const k = std::min({m_Device->Window(at), n, 8u});
    if (k == 0) bio_ThrowBrokenConnection();
    std::memcpy(bytes, at, k);
    m_Device->Advance(k);
    bytes += k;
    n -= k;
  }
}

// Fills the destination from its end. With n = 4 and a window of 3 bytes, bytes[3], bytes[2] and
// bytes[1] are set first; n is then 1 and the next window gives bytes[0].
void bio_Ifilter::shortSwap(char* bytes, unsigned n) {
  while (n > 0) {
    char* at = nullptr;
    unsigned const k = std::min({m_Device->Window(at), n, 8u});
    if (k == 0) bio_ThrowBrokenConnection();
    for (unsigned i = 0; i < k; ++i) bytes[n - 1 - i] = at[i];
    m_Device->Advance(k);
    n -= k;
  }
}

// The largest value stands for an unknown amount, and the text operator below tests for it. A
// filter that knows what is left answers with the real number.
uint64_t bio_Ifilter::Available() const { return UINT64_MAX; }

bio_Ifilter& bio_Ifilter::operator>>(bool& value) {
  Get(value);
  return *this;
}

bio_Ifilter& bio_Ifilter::operator>>(char& value) {
  Get(value);
  return *this;
}

bio_Ifilter& bio_Ifilter::operator>>(unsigned char& value) {
  Get(value);
  return *this;
}

bio_Ifilter& bio_Ifilter::operator>>(short& value) {
  Get(value);
  return *this;
}

bio_Ifilter& bio_Ifilter::operator>>(unsigned short& value) {
  Get(value);
  return *this;
}

bio_Ifilter& bio_Ifilter::operator>>(int& value) {
  Get(value);
  return *this;
}

bio_Ifilter& bio_Ifilter::operator>>(unsigned& value) {
  Get(value);
  return *this;
}

bio_Ifilter& bio_Ifilter::operator>>(float& value) {
  Get(value);
  return *this;
}

bio_Ifilter& bio_Ifilter::operator>>(double& value) {
  Get(value);
  return *this;
}

// Text arrives as an int length and then that many characters without a terminator. The caller's
// pointer is set only after the whole text has been read, and the copy is then the caller's to
// free.
bio_Ifilter& bio_Ifilter::operator>>(char*& text) {
  int length = 0;
  Get(length);
  if (length < 0 || static_cast<uint64_t>(length) > Available()) bio_ThrowBrokenConnection();
  // A device-based filter cannot tell how much is coming: the copy grows
  // with the bytes that really arrive, so a false length costs no more
  // memory than the data behind it.
  size_t const total = static_cast<size_t>(length);
  size_t const firstChunk = 64 * 1024;
  size_t capacity = Available() == UINT64_MAX ? std::min(total, firstChunk) : total;
  char* copy = static_cast<char*>(mem_OperatorNewThrow(capacity + 1));
  size_t done = 0;
  try {
    // For 200000 bytes from a device, the capacity goes from 65536 to 131072 to 200000, and each
    // round reads only the bytes between done and capacity.
    for (;;) {
      char* at = copy + done;
      GetChars(at, static_cast<unsigned>(capacity - done));
      done = capacity;
      if (done == total) break;
      capacity = std::min(total, 2 * capacity);
      // If this allocation throws, copy still names the old block, which the handler frees.
      char* grown = static_cast<char*>(mem_OperatorNewThrow(capacity + 1));
      std::memcpy(grown, copy, done);
      mem_Free(copy);
      copy = grown;
    }
  } catch (...) {
    mem_Free(copy);
    throw;
  }
  copy[total] = '\0';
  text = copy;
  return *this;
}

namespace {

// Leaves p null unless the value was read in full; after a failed read the new object is freed
// before the exception goes on.
template <class T>
bio_Ifilter& ReadNew(bio_Ifilter& filter, T*& p) {
  p = nullptr;
  T* value = ::new (mem_OperatorNewThrow(sizeof(T))) T();
  try {
    filter.Get(*value);
  } catch (...) {
    mem_Free(value);
    throw;
  }
  p = value;
  return filter;
}

}  // namespace

bio_Ifilter& operator>>(bio_Ifilter& filter, bool*& p) { return ReadNew(filter, p); }

bio_Ifilter& operator>>(bio_Ifilter& filter, short*& p) { return ReadNew(filter, p); }

bio_Ifilter& operator>>(bio_Ifilter& filter, unsigned short*& p) { return ReadNew(filter, p); }

bio_Ifilter& operator>>(bio_Ifilter& filter, int*& p) { return ReadNew(filter, p); }

bio_Ifilter& operator>>(bio_Ifilter& filter, unsigned*& p) { return ReadNew(filter, p); }

bio_Ifilter& operator>>(bio_Ifilter& filter, float*& p) { return ReadNew(filter, p); }

bio_Ifilter& operator>>(bio_Ifilter& filter, double*& p) { return ReadNew(filter, p); }

bio_Ifilter& operator>>(bio_Ifilter& filter, omi_complex& c) {
  int form = 0;
  double first = 0.0, second = 0.0;
  // The order must match operator<< for omi_complex. c is assigned only after the three reads have
  // succeeded.
  filter.Get(form);
  filter.Get(first);
  filter.Get(second);
  c = omi_complex(first, second, form);
  return filter;
}
