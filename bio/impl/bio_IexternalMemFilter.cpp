/*
 * Reads values straight from a block of memory given by the caller, without moving bytes through a
 * device. Reads of values, arrays and raw bytes end in GetValue or GetElements, which check the
 * bytes left before they copy and then move the one read position on. Shorts and bools have a wire
 * type other than their own, so the widths here must match those in bio_OexternalMemFilter.
 */
#include "bio/bio_IexternalMemFilter.h"

#include <cstring>
#include <type_traits>

#include "bio/impl/bio_Errors.h"
#include "bio/impl/bio_SharedDevices.h"
#include "vessik/omi_FatalError.h"

// The filter keeps pointers into data rather than a copy, so that memory must stay valid while
// values are read.
bio_IexternalMemFilter::bio_IexternalMemFilter(char* data, unsigned size)
    : bio_Ifilter(bio_SharedExternalInput()), m_Start(data), m_End(data + size), m_ReadPosition(data) {
  if (!data && size != 0) throw omi_FatalError("bio_IexternalMemFilter: null data", 0);
}

uint64_t bio_IexternalMemFilter::Available() const { return static_cast<uint64_t>(m_End - m_ReadPosition); }

template <class Wire, class T>
void bio_IexternalMemFilter::GetValue(T& value) {
  // Checked before the copy, so a failed read changes neither the value nor the position.
  if (Available() < sizeof(Wire)) bio_ThrowBrokenConnection();
  Wire w;
  std::memcpy(&w, m_ReadPosition, sizeof w);
  m_ReadPosition += sizeof w;
  if constexpr (std::is_same_v<T, bool>)
    value = w != 0;
  else
    value = static_cast<T>(w);  // a short keeps the low 16 bits
}

// The whole array is checked first, so a short one moves nothing.
template <class Wire, class T>
void bio_IexternalMemFilter::GetElements(T* values, unsigned count) {
  // Counted in wire bytes, not bytes in memory: three shorts take 3 * 4 = 12 bytes here.
  uint64_t const bytes = bio_ByteCount(count, sizeof(Wire));
  if (bytes > Available()) bio_ThrowBrokenConnection();
  if (bytes == 0) return;  // values may be null
  if constexpr (std::is_same_v<Wire, T>) {
    std::memcpy(values, m_ReadPosition, static_cast<size_t>(bytes));
    m_ReadPosition += bytes;
  } else {
    // Wire and memory types differ in width or meaning, so the elements are converted one at a
    // time. The check above already covers them all.
    for (unsigned i = 0; i < count; ++i) GetValue<Wire>(values[i]);
  }
}

void bio_IexternalMemFilter::Take(char* bytes, unsigned n) { GetElements<char>(bytes, n); }

void bio_IexternalMemFilter::GetChars(char*& buffer, unsigned n) { Take(buffer, n); }
void bio_IexternalMemFilter::Get(double& value) { GetValue<double>(value); }
void bio_IexternalMemFilter::Get(float& value) { GetValue<float>(value); }
void bio_IexternalMemFilter::Get(unsigned& value) { GetValue<unsigned>(value); }
void bio_IexternalMemFilter::Get(int& value) { GetValue<int>(value); }
void bio_IexternalMemFilter::Get(unsigned short& value) { GetValue<uint32_t>(value); }
void bio_IexternalMemFilter::Get(short& value) { GetValue<int32_t>(value); }
void bio_IexternalMemFilter::Get(unsigned char& value) { GetValue<unsigned char>(value); }
void bio_IexternalMemFilter::Get(char& value) { GetValue<char>(value); }
void bio_IexternalMemFilter::Get(bool& value) { GetValue<unsigned char>(value); }

void bio_IexternalMemFilter::GetArray(double* values, unsigned count) { GetElements<double>(values, count); }
void bio_IexternalMemFilter::GetArray(float* values, unsigned count) { GetElements<float>(values, count); }
void bio_IexternalMemFilter::GetArray(unsigned* values, unsigned count) { GetElements<unsigned>(values, count); }
void bio_IexternalMemFilter::GetArray(int* values, unsigned count) { GetElements<int>(values, count); }
void bio_IexternalMemFilter::GetArray(unsigned short* values, unsigned count) {
  GetElements<uint32_t>(values, count);
}
void bio_IexternalMemFilter::GetArray(short* values, unsigned count) { GetElements<int32_t>(values, count); }
void bio_IexternalMemFilter::GetArray(unsigned char* values, unsigned count) {
  GetElements<unsigned char>(values, count);
}
void bio_IexternalMemFilter::GetArray(char* values, unsigned count) { GetElements<char>(values, count); }
void bio_IexternalMemFilter::GetArray(bool* values, unsigned count) { GetElements<unsigned char>(values, count); }

void bio_IexternalMemFilter::longMove(char* bytes, unsigned n) { Take(bytes, n); }
void bio_IexternalMemFilter::shortMove(char* bytes, unsigned n) { Take(bytes, n); }

// Mirrors shortSwap of bio_OexternalMemFilter: 2, 4 or 8 bytes are copied in their stored order,
// and another nonzero n moves one byte.
void bio_IexternalMemFilter::shortSwap(char* bytes, unsigned n) {
  if (n == 2 || n == 4 || n == 8)
    Take(bytes, n);
  else if (n > 0)
    Take(bytes, 1);
}
