// The two ciphers on stored (outside) bytes: deciphering arbitrary data,
// round trips both ways, and the rotor's in-place form on a buffer of
// exactly length + 1 bytes, so that a write past it is caught.
//
// Input: an operation byte, a key text (up to its NUL), then the data:
//   0 Blowfish under the key          1 the six-rotor handle under the key
//   2 a machine of 1 to 8 rotors (one more byte) fed in two pieces
#include <cstring>
#include <memory>
#include <string>

#include "cow/cow_String.h"
#include "fuzz_target.h"
#include "nex/nex_TextException.h"
#include "uti/uti_Blowfish.h"
#include "uti/uti_Rotor.h"
#include "uti/uti_Rotorobj.h"

namespace {

std::string Bytes(cow_String const& s) { return std::string(s.c_str(), static_cast<size_t>(s.Length())); }

cow_String Cow(std::string const& s) { return cow_String(s.data(), static_cast<int32_t>(s.size())); }

void Blowfish(std::string const& key, std::string const& data) {
  uti_Blowfish b;
  b.Set_Passwd(Cow(key));
  if (data.size() % 8 != 0) {
    bool refused = false;
    try {
      b.Decrypt(Cow(data));
    } catch (nex_TextException const& e) {
      refused = std::strcmp(e.GetValue().c_str(), "Blowfish requires the input to be a multiple of 8 bytes.") == 0;
    }
    PLINTOR_FUZZ_CHECK(refused);
  } else {
    std::string const clear = Bytes(b.Decrypt(Cow(data)));
    PLINTOR_FUZZ_CHECK(clear.size() == data.size());
    PLINTOR_FUZZ_CHECK(Bytes(b.Encrypt(Cow(clear))) == data);
  }
  std::string padded = data;
  padded.resize((data.size() + 7) / 8 * 8, '\0');
  std::string const cipher = Bytes(b.Encrypt(Cow(data)));
  PLINTOR_FUZZ_CHECK(cipher.size() == padded.size());
  PLINTOR_FUZZ_CHECK(Bytes(b.Decrypt(Cow(cipher))) == padded);
}

void Rotor(std::string const& key, std::string const& data) {
  uti_Rotor rotor(Cow(key));
  std::string const cipher = Bytes(rotor.Encrypt(Cow(data)));
  PLINTOR_FUZZ_CHECK(cipher.size() == data.size());
  PLINTOR_FUZZ_CHECK(Bytes(rotor.Decrypt(Cow(cipher))) == data);
  std::string const clear = Bytes(rotor.Decrypt(Cow(data)));
  PLINTOR_FUZZ_CHECK(Bytes(rotor.Encrypt(Cow(clear))) == data);

  // In place: the text up to its first zero byte, then a terminator.
  size_t const n = data.size();
  auto buffer = std::make_unique<char[]>(n + 1);
  std::memcpy(buffer.get(), data.data(), n);
  buffer[n] = 'x';
  rotor.Decrypt(buffer.get(), static_cast<int>(n));
  size_t const end = clear.find('\0') == std::string::npos ? n : clear.find('\0');
  PLINTOR_FUZZ_CHECK(std::memcmp(buffer.get(), clear.data(), end) == 0);
  PLINTOR_FUZZ_CHECK(buffer[end] == '\0');
  PLINTOR_FUZZ_CHECK(std::memcmp(buffer.get() + end + 1, data.data() + end + 1, n - std::min(n, end + 1)) == 0);
}

// Continuing without starting again equals one run over the whole data.
void Machine(int rotors, std::string const& key, std::string const& data, size_t split) {
  uti_Rotorobj whole(rotors, Cow(key)), pieces(rotors, Cow(key));
  std::string once = data, twice = data;
  auto* a = reinterpret_cast<unsigned char*>(once.data());
  auto* b = reinterpret_cast<unsigned char*>(twice.data());
  int const n = static_cast<int>(data.size()), first = static_cast<int>(split % (data.size() + 1));
  whole.Encipher(a, n, true);
  pieces.Encipher(b, first, true);
  pieces.Encipher(b + first, n - first, false);
  PLINTOR_FUZZ_CHECK(once == twice);
  whole.Decipher(a, n, true);
  PLINTOR_FUZZ_CHECK(once == data);
}

}  // namespace

int plintor_fuzz_ciphers(uint8_t const* data, size_t size) {
  plintor_fuzz_start();
  plintor_fuzz_Reader in(data, size);
  uint8_t const op = in.Byte() % 3;
  int const rotors = op == 2 ? 1 + in.Byte() % 8 : 6;
  size_t const split = op == 2 ? in.Byte() : 0;
  std::string const key = in.Text();
  std::string const rest = in.Rest().substr(0, 1 << 16);
  if (op == 0)
    Blowfish(key, rest);
  else if (op == 1)
    Rotor(key, rest);
  else
    Machine(rotors, key, rest, split);
  return 0;
}

PLINTOR_FUZZ_MAIN(plintor_fuzz_ciphers)
