#ifndef BIO_IMPL_BIO_ERRORS_H
#define BIO_IMPL_BIO_ERRORS_H

#include <cstdint>

// The filters' errors, each thrown as omi_FatalError by value.

// A read found no more bytes: the other side is gone (number: errno).
[[noreturn]] void bio_ThrowBrokenConnection();

// A length or size does not fit the 32 bits of the filter interfaces.
[[noreturn]] void bio_ThrowSizeOverflow();

// count * size as a 32-bit byte count, computed without wrapping.
uint32_t bio_ByteCount(uint64_t count, uint64_t size);

#endif
