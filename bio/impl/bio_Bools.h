#ifndef BIO_IMPL_BIO_BOOLS_H
#define BIO_IMPL_BIO_BOOLS_H

#include <cstring>

// Bools copied in as raw stream bytes hold any byte; only 0 and 1 are
// bools, so every byte but 0 becomes true before anyone reads them.
inline void bio_NormaliseBools(bool* values, unsigned count) {
  for (unsigned i = 0; i < count; ++i) {
    unsigned char byte;
    std::memcpy(&byte, values + i, 1);
    values[i] = byte != 0;
  }
}

#endif
