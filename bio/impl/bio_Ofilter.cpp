/*
 * Moves bytes to the output device window by window, and builds text and complex numbers from the
 * Put calls of the derived filters. The movers need no test for an empty window, because
 * bio_Odevice::Window throws when there is no room.
 */
#include "bio/bio_Ofilter.h"

#include <algorithm>
#include <cstring>

#include "bio/impl/bio_Errors.h"
#include "vessik/omi_FatalError.h"

bio_Ofilter::bio_Ofilter(bio_Odevice* device) : m_ObjectIds(2047), m_NextId(1), m_Device(device) {}

bio_Ofilter::~bio_Ofilter() {}

void bio_Ofilter::longMove(char const* bytes, unsigned n) {
  while (n > 0) {
    char* at = nullptr;
    unsigned const k = std::min(m_Device->Window(at), n);
    std::memcpy(at, bytes, k);
    m_Device->Advance(k);
    bytes += k;
    n -= k;
  }
}

void bio_Ofilter::shortMove(char const* bytes, unsigned n) {
  while (n > 0) {
    char* at = nullptr;
    unsigned const k = std::min({m_Device->Window(at), n, 8u});
    std::memcpy(at, bytes, k);
    m_Device->Advance(k);
    bytes += k;
    n -= k;
  }
}

// Sends the bytes last one first, so for n = 4 the order is bytes[3] to bytes[0]. The pointer
// stays put, as the shrinking n marks what is left.
void bio_Ofilter::shortSwap(char const* bytes, unsigned n) {
  while (n > 0) {
    char* at = nullptr;
    unsigned const k = std::min({m_Device->Window(at), n, 8u});
    for (unsigned i = 0; i < k; ++i) at[i] = bytes[n - 1 - i];
    m_Device->Advance(k);
    n -= k;
  }
}

// Writes the length as an int and then the characters without their terminator, as the text
// operator of bio_Ifilter expects.
void bio_Ofilter::PutText(char const* text) {
  if (!text) throw omi_FatalError("bio_Ofilter: a null text", 0);
  size_t const length = std::strlen(text);
  if (length > INT32_MAX) bio_ThrowSizeOverflow();
  int const n = static_cast<int>(length);
  Put(n);
  longMove(text, static_cast<unsigned>(n));
}

bio_Ofilter& bio_Ofilter::operator<<(int const& value) {
  Put(value);
  return *this;
}

bio_Ofilter& bio_Ofilter::operator<<(double const& value) {
  Put(value);
  return *this;
}

bio_Ofilter& operator<<(bio_Ofilter& filter, omi_complex const& c) {
  // The form goes out first, so that the reader knows whether the two doubles are real and
  // imaginary part (form 0) or modulus and argument.
  int const form = c.GetForm();
  double first, second;
  if (form == 0) {
    first = c.GetReal();
    second = c.GetImag();
  } else if (form == 1) {
    first = c.GetModulus();
    second = c.GetArgument();
  } else {
    first = c.ConvertedModulus();
    second = c.ConvertedArgument();
  }
  filter.Put(form);
  filter.Put(first);
  filter.Put(second);
  return filter;
}
