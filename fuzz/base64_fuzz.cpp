// The Base64 codec against a model decoder written from the rules (the '!'
// alphabet, skipping or refusing bytes outside it, padding only at the third
// or fourth place of a group, a NUL or the padding ending the text), and the
// round trip of any bytes through encoding and decoding.
//
// Input: one byte of flags (bit 0 strict, bit 1 line breaks), then the rest
// both as a text to decode and as bytes to encode.
#include <string>

#include "fuzz_target.h"
#include "utl/utl_Base64.h"
#include "utl/utl_Base64CodecError.h"

namespace {

std::string const s_Alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+!";

cow_String Bytes(std::string const& s) { return cow_String(s.data(), static_cast<int32_t>(s.size())); }

std::string Std(cow_String const& s) { return std::string(s.c_str(), static_cast<size_t>(s.Length())); }

// The decoded bytes, or "!" and the error's message.
std::string ModelDecode(std::string text, bool strict) {
  size_t const first = text.find_first_not_of('\n');
  text = first == std::string::npos ? "" : text.substr(first, text.find_last_not_of('\n') + 1 - first);
  text = text.substr(0, text.find('\0'));
  std::string values;  // the 6-bit values of the alphabet bytes read
  size_t pad = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '=') {
      size_t const place = values.size() % 4;
      if (place < 2 || (place == 2 && (i + 1 >= text.size() || text[i + 1] != '='))) return "!padding error";
      pad = 4 - place;
      break;
    }
    size_t const v = s_Alphabet.find(text[i]);
    if (v == std::string::npos) {
      if (strict) return "!strict checking failure";
      continue;
    }
    values += static_cast<char>(v);
  }
  if (pad == 0 && values.size() % 4 != 0) return "!padding error";
  values.append(pad, '\0');
  std::string out;
  for (size_t g = 0; g < values.size(); g += 4) {
    unsigned long bits = 0;
    for (size_t k = 0; k < 4; ++k) bits = bits << 6 | static_cast<unsigned char>(values[g + k]);
    for (int k = 2; k >= 0; --k) out += static_cast<char>(bits >> (8 * k));
  }
  out.resize(out.size() - pad);
  return out;
}

std::string Decode(std::string const& text, bool strict) {
  cow_String s = Bytes(text);
  try {
    return Std(utl_base64Decode(s, strict));
  } catch (utl_Base64CodecError const& e) {
    return std::string("!") + e.AsString().c_str();
  }
}

}  // namespace

int plintor_fuzz_base64(uint8_t const* data, size_t size) {
  plintor_fuzz_start();
  plintor_fuzz_Reader in(data, size);
  uint8_t const flags = in.Byte();
  bool const strict = flags & 1, lineBreaks = flags & 2;
  std::string const rest = in.Rest();

  PLINTOR_FUZZ_CHECK(Decode(rest, strict) == ModelDecode(rest, strict));

  std::string const encoded = Std(utl_base64Encode(Bytes(rest), lineBreaks));
  PLINTOR_FUZZ_CHECK(encoded.size() == (rest.size() + 2) / 3 * 4 + (lineBreaks ? (rest.size() + 56) / 57 : 0));
  PLINTOR_FUZZ_CHECK(encoded.find_first_not_of(s_Alphabet + (lineBreaks ? "=\n" : "=")) == std::string::npos);
  PLINTOR_FUZZ_CHECK(Decode(encoded, !lineBreaks) == rest);
  PLINTOR_FUZZ_CHECK(ModelDecode(encoded, !lineBreaks) == rest);
  return 0;
}

PLINTOR_FUZZ_MAIN(plintor_fuzz_base64)
