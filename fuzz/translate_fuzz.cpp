// Message translation and filling (atr_translate, atr_SubstituteFormat,
// atr_TranslateFormat) against a model of the placeholder rules.
//
// Input: the format text, three texts for atr_TranslateFormat, then value
// settings until the end: a kind byte, an argument-number byte (with its
// high bit, four more bytes give the number), and the value (a text, or four
// bytes for a number).
#include <cstring>
#include <map>
#include <string>

#include "cow/cow_String.h"
#include "fuzz_target.h"
#include "typ/atr_TranslateFormat.h"
#include "vessik/atr_String.h"
#include "vessik/atr_translate.h"

namespace {

// Argument numbers a placeholder can name.
constexpr long kMaxArgument = 9999;

std::string Bytes(atr_String const& s) { return std::string(s.c_str(), static_cast<size_t>(s.Length())); }

// The format with "%%" made '%' and each placeholder '%' [n '$'] ['l'] s|d|i|u
// (n from 1 to kMaxArgument, no leading 0) replaced by the value it names:
// value n, or for an unnumbered one the next of 1, 2, 3 ... A placeholder
// without a value, and any other '%', stays as written.
std::string FillModel(std::string const& format, std::map<long, std::string> const& values) {
  std::string out;
  long next = 1;
  size_t i = 0;
  while (i < format.size()) {
    if (format[i] != '%') {
      out += format[i++];
      continue;
    }
    if (format.compare(i, 2, "%%") == 0) {
      out += '%';
      i += 2;
      continue;
    }
    size_t j = i + 1;
    long number = 0;
    bool numbered = false;
    if (j < format.size() && format[j] >= '1' && format[j] <= '9') {
      size_t k = j;
      while (k < format.size() && format[k] >= '0' && format[k] <= '9') ++k;
      if (k < format.size() && format[k] == '$' && k - j <= 4 && std::stol(format.substr(j, k - j)) <= kMaxArgument) {
        number = std::stol(format.substr(j, k - j));
        numbered = true;
        j = k + 1;
      } else {
        out += format[i++];  // not a placeholder: the '%' is text
        continue;
      }
    }
    if (j < format.size() && format[j] == 'l') ++j;
    if (j >= format.size() || std::strchr("sdiu", format[j]) == nullptr || format[j] == 0) {
      out += format[i++];
      continue;
    }
    ++j;
    long const arg = numbered ? number : next++;
    auto const found = values.find(arg);
    out += found != values.end() ? found->second : format.substr(i, j - i);
    i = j;
  }
  return out;
}

}  // namespace

int plintor_fuzz_translate(uint8_t const* data, size_t size) {
  plintor_fuzz_start();
  plintor_fuzz_Reader in(data, size);
  std::string const format = in.Text();
  std::string const a1 = in.Text(), a2 = in.Text(), a3 = in.Text();

  // The fixed forms: arguments 1, 2, 3 from their texts.
  PLINTOR_FUZZ_CHECK(Bytes(atr_TranslateFormat(format.c_str())) == FillModel(format, {}));
  PLINTOR_FUZZ_CHECK(Bytes(atr_TranslateFormat(format.c_str(), a1.c_str())) == FillModel(format, {{1, a1}}));
  PLINTOR_FUZZ_CHECK(Bytes(atr_TranslateFormat(format.c_str(), cow_String(a1.data(), static_cast<int32_t>(a1.size())))) ==
                     FillModel(format, {{1, a1}}));
  PLINTOR_FUZZ_CHECK(Bytes(atr_TranslateFormat(format.c_str(), a1.c_str(), nullptr)) ==
                     FillModel(format, {{1, a1}, {2, ""}}));
  PLINTOR_FUZZ_CHECK(Bytes(atr_TranslateFormat(format.c_str(), a1.c_str(), a2.c_str(), a3.c_str())) ==
                     FillModel(format, {{1, a1}, {2, a2}, {3, a3}}));

  // Values given one by one, any number, of every kind; a later value for
  // the same number replaces the earlier one.
  atr_translate t(format.c_str());
  std::map<long, std::string> values;
  while (!in.AtEnd()) {
    uint8_t const kind = in.Byte();
    uint8_t const small = in.Byte();
    int32_t const n = (small & 0x80) ? static_cast<int32_t>(static_cast<uint32_t>(in.Number(UINT32_MAX)))
                                     : static_cast<int32_t>(small) - 2;
    std::string value;
    switch (kind % 5) {
      case 0:
        value = in.Text();
        atr_SubstituteFormat(t, n, value.c_str());
        break;
      case 1:
        value = in.Text();
        value += '\0';  // a value keeps every byte it is given
        value += in.Text();
        atr_SubstituteFormat(t, n, atr_String(value.data(), static_cast<int32_t>(value.size())));
        break;
      case 2: {
        int const v = static_cast<int>(static_cast<uint32_t>(in.Number(UINT32_MAX)));
        value = std::to_string(v);
        atr_SubstituteFormat(t, n, v);
        break;
      }
      case 3: {
        unsigned const v = static_cast<unsigned>(in.Number(UINT32_MAX));
        value = std::to_string(v);
        atr_SubstituteFormat(t, n, v);
        break;
      }
      default:
        atr_SubstituteFormat(t, n, static_cast<char const*>(nullptr));
        break;
    }
    if (n >= 1 && n <= kMaxArgument) values[n] = value;
  }
  PLINTOR_FUZZ_CHECK(Bytes(t.Result()) == FillModel(format, values));
  PLINTOR_FUZZ_CHECK(Bytes(t.Result()) == FillModel(format, values));  // Result leaves the translator as it was
  return 0;
}

PLINTOR_FUZZ_MAIN(plintor_fuzz_translate)
