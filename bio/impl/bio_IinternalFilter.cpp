/*
 * Reads values as the raw bytes of their types in memory, so the data must come from a writer with
 * the same type sizes and byte order. Single values go through shortMove and arrays through
 * longMove, which fill the caller's memory directly. Only bools need a further step, since a byte
 * other than 0 or 1 is no valid bool.
 */
#include "bio/bio_IinternalFilter.h"

#include "bio/impl/bio_Bools.h"
#include "bio/impl/bio_Errors.h"

template <class T>
void bio_IinternalFilter::GetValue(T& value) {
  shortMove(reinterpret_cast<char*>(&value), sizeof value);
}

// No count is read from the data, so the caller must know it. If the data ends early, the elements
// that came before stay in values.
template <class T>
void bio_IinternalFilter::GetValues(T* values, unsigned count) {
  longMove(reinterpret_cast<char*>(values), bio_ByteCount(count, sizeof(T)));
}

void bio_IinternalFilter::GetChars(char*& buffer, unsigned n) { longMove(buffer, n); }
void bio_IinternalFilter::Get(double& value) { GetValue(value); }
void bio_IinternalFilter::Get(float& value) { GetValue(value); }
void bio_IinternalFilter::Get(unsigned& value) { GetValue(value); }
void bio_IinternalFilter::Get(int& value) { GetValue(value); }
void bio_IinternalFilter::Get(unsigned short& value) { GetValue(value); }
void bio_IinternalFilter::Get(short& value) { GetValue(value); }
void bio_IinternalFilter::Get(unsigned char& value) { GetValue(value); }
void bio_IinternalFilter::Get(char& value) { GetValue(value); }

// Goes through an unsigned char, so that a byte such as 2 is tested as a number and becomes true.
void bio_IinternalFilter::Get(bool& value) {
  unsigned char byte = 0;
  GetValue(byte);
  value = byte != 0;
}

void bio_IinternalFilter::GetArray(double* values, unsigned count) { GetValues(values, count); }
void bio_IinternalFilter::GetArray(float* values, unsigned count) { GetValues(values, count); }
void bio_IinternalFilter::GetArray(unsigned* values, unsigned count) { GetValues(values, count); }
void bio_IinternalFilter::GetArray(int* values, unsigned count) { GetValues(values, count); }
void bio_IinternalFilter::GetArray(unsigned short* values, unsigned count) { GetValues(values, count); }
void bio_IinternalFilter::GetArray(short* values, unsigned count) { GetValues(values, count); }
void bio_IinternalFilter::GetArray(unsigned char* values, unsigned count) { GetValues(values, count); }
void bio_IinternalFilter::GetArray(char* values, unsigned count) { GetValues(values, count); }

void bio_IinternalFilter::GetArray(bool* values, unsigned count) {
  // The raw bytes land in the bool array itself, so they must be normalised before the caller sees
  // them, even when the read fails part way.
  try {
    GetValues(values, count);
  } catch (...) {
    bio_NormaliseBools(values, count);  // the bytes that did arrive
    throw;
  }
  bio_NormaliseBools(values, count);
}
