/*
 * Checks at compile time the type widths and byte order that the stream format rests on, and gives
 * the filters one place to throw their shared errors.
 */
#include "bio/impl/bio_Errors.h"

#include <cerrno>

#include "vessik/omi_FatalError.h"

static_assert(sizeof(int) == 4 && sizeof(unsigned) == 4 && sizeof(short) == 2 && sizeof(bool) == 1,
              "the stream's int, unsigned, short and bool widths");
static_assert(sizeof(float) == 4 && sizeof(double) == 8, "the stream's IEEE 754 widths");
static_assert(__BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__, "values go onto the stream in memory order");

void bio_ThrowBrokenConnection() {
  throw omi_FatalError("The other side of the connection exited breaking the socket connection", errno);
}

void bio_ThrowSizeOverflow() { throw omi_FatalError("bio: a length or size beyond 32 bits", 0); }

uint32_t bio_ByteCount(uint64_t count, uint64_t size) {
  // Both factors are below 2^32 at every call, so the product cannot wrap.
  uint64_t const bytes = count * size;
  // For 8-byte values a count of 536870911 passes with 4294967288 bytes; one more makes 2^32 and
  // throws.
  if (bytes > UINT32_MAX) bio_ThrowSizeOverflow();
  return static_cast<uint32_t>(bytes);
}
