/*
 * Writes values as the raw bytes they have in memory, the counterpart of bio_IinternalFilter.
 * Single values go to shortMove and arrays to longMove, with no change of width: a short takes
 * sizeof(short) bytes here, but 4 in bio_OexternalMemFilter. Both sides must therefore agree on
 * type sizes and byte order.
 */
#include "bio/bio_OinternalFilter.h"

#include "bio/impl/bio_Errors.h"

template <class T>
void bio_OinternalFilter::PutValue(T const& value) {
  shortMove(reinterpret_cast<char const*>(&value), sizeof value);
}

// The elements go out as one run of bytes with no count in front, so the reader must learn the
// count in another way. Three doubles of 8 bytes make 24 bytes.
template <class T>
void bio_OinternalFilter::PutValues(T const* values, unsigned count) {
  longMove(reinterpret_cast<char const*>(values), bio_ByteCount(count, sizeof(T)));
}

// Unlike a char array, text carries its length: "abc" becomes the int 3 and then 3 bytes.
void bio_OinternalFilter::Put(char const* text) { PutText(text); }
void bio_OinternalFilter::Put(double const& value) { PutValue(value); }
void bio_OinternalFilter::Put(float const& value) { PutValue(value); }
void bio_OinternalFilter::Put(unsigned const& value) { PutValue(value); }
void bio_OinternalFilter::Put(int const& value) { PutValue(value); }
void bio_OinternalFilter::Put(unsigned short const& value) { PutValue(value); }
void bio_OinternalFilter::Put(short const& value) { PutValue(value); }
void bio_OinternalFilter::Put(unsigned char const& value) { PutValue(value); }
void bio_OinternalFilter::Put(char const& value) { PutValue(value); }
void bio_OinternalFilter::Put(bool const& value) { PutValue(value); }

void bio_OinternalFilter::PutArray(double const* values, unsigned count) { PutValues(values, count); }
void bio_OinternalFilter::PutArray(float const* values, unsigned count) { PutValues(values, count); }
void bio_OinternalFilter::PutArray(unsigned const* values, unsigned count) { PutValues(values, count); }
void bio_OinternalFilter::PutArray(int const* values, unsigned count) { PutValues(values, count); }
void bio_OinternalFilter::PutArray(unsigned short const* values, unsigned count) { PutValues(values, count); }
void bio_OinternalFilter::PutArray(short const* values, unsigned count) { PutValues(values, count); }
void bio_OinternalFilter::PutArray(unsigned char const* values, unsigned count) { PutValues(values, count); }
void bio_OinternalFilter::PutArray(char const* values, unsigned count) { PutValues(values, count); }
void bio_OinternalFilter::PutArray(bool const* values, unsigned count) { PutValues(values, count); }
