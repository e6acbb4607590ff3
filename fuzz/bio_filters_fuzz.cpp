// The bio filter pairs against the script model, and their readers on
// arbitrary bytes.
//
// Input: a mode byte (bit 0: round trip or arbitrary bytes; the rest
// chooses the pair), then either a script of typed values or an operation
// text (NUL-terminated) and the stream bytes. See bio_filters_script.h.
#include "fuzz/bio_filters_script.h"
#include "fuzz_target.h"

int plintor_fuzz_bio_filters(uint8_t const* data, size_t size) {
  plintor_fuzz_start();
  plintor_fuzz_Reader in(data, size);
  unsigned const mode = in.Byte();
  int const pair = static_cast<int>((mode >> 1) % bio_fuzz_PairCount);
  if (mode & 1) {
    std::string const ops = in.Text();
    bio_fuzz_ReadArbitrary(ops, in.Rest(), pair);
  } else {
    bio_fuzz_RoundTrip(in, pair);
  }
  return 0;
}

PLINTOR_FUZZ_MAIN(plintor_fuzz_bio_filters)
