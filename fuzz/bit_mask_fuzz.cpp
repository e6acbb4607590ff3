// Bit-mask texts: reading any text against a model of the items (a '#',
// hexadecimal digits below 2^32, optionally ':' and a decimal count below
// 2^32, closed by a blank, '#', ']' or the line's end; anything else skips
// the item, as does a run past 2^27 words), and the round trip of the
// vector read through writing and reading again.
//
// Input: the lines of a text, separated by newlines. Texts whose runs would
// write more than a few thousand non-zero words are not read (they are
// valid, only slow); every run past the word limit still is, and must write
// nothing.
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "fuzz_target.h"
#include "utl/utl_BlkBitUtils.h"

namespace {

constexpr unsigned long long s_WordLimit = 1ull << 27;
constexpr unsigned long long s_MaxWrites = 4096;

bool IsHex(char c) { return std::string("0123456789abcdefABCDEF").find(c) != std::string::npos; }

// A number of the given digits below 2^32, or -1.
long long Number(std::string const& digits, int base) {
  if (digits.empty()) return -1;
  for (char c : digits)
    if (base == 16 ? !IsHex(c) : (c < '0' || c > '9')) return -1;
  std::string const significant = digits.substr(std::min(digits.find_first_not_of('0'), digits.size()));
  if (significant.size() > 10) return -1;
  unsigned long long const v = significant.empty() ? 0 : std::strtoull(significant.c_str(), nullptr, base);
  return v > 0xffffffffull ? -1 : static_cast<long long>(v);
}

struct Model {
  std::map<unsigned long long, unsigned> m_Words;
  unsigned long long m_Writes = 0;
};

Model Read(std::vector<std::string> const& lines) {
  Model model;
  unsigned long long index = 0;
  for (std::string const& line : lines) {
    for (size_t at = line.find('#'); at != std::string::npos; at = line.find('#', at + 1)) {
      size_t const end = std::min(line.find_first_of(" #]", at + 1), line.size());
      std::string const item = line.substr(at + 1, end - at - 1);
      size_t const colon = item.find(':');
      long long const value = Number(item.substr(0, colon), 16);
      long long const count = colon == std::string::npos ? 1 : Number(item.substr(colon + 1), 10);
      if (value < 0 || count < 0 || index + count > s_WordLimit) continue;
      if (value != 0) {
        model.m_Writes += count;
        for (unsigned long long w = index; w < index + count && model.m_Writes <= s_MaxWrites; ++w)
          model.m_Words[w] = static_cast<unsigned>(value);
      }
      index += count;
    }
  }
  return model;
}

cow_List<cow_String> List(std::vector<std::string> const& lines) {
  cow_List<cow_String> list;
  for (std::string const& line : lines) list.Append(cow_String(line.c_str()));
  return list;
}

}  // namespace

int plintor_fuzz_bit_mask(uint8_t const* data, size_t size) {
  plintor_fuzz_start();
  plintor_fuzz_Reader in(data, size);
  std::string const rest = in.Rest();
  std::vector<std::string> lines;
  for (size_t start = 0; start <= rest.size();) {
    size_t const end = std::min(rest.find('\n', start), rest.size());
    lines.push_back(rest.substr(start, end - start));
    lines.back() = lines.back().substr(0, lines.back().find('\0'));
    start = end + 1;
  }

  Model const model = Read(lines);
  if (model.m_Writes > s_MaxWrites) return 0;
  omi_BlkBitVect vect;
  utl_BlkBitUtils::GetMaskFromString(List(lines), vect);
  unsigned bits = 0;
  for (auto const& [w, v] : model.m_Words) {
    PLINTOR_FUZZ_CHECK(vect.GetWord(static_cast<unsigned>(w)) == v);
    bits += static_cast<unsigned>(__builtin_popcount(v));
  }
  PLINTOR_FUZZ_CHECK(vect.Count() == bits);

  cow_List<cow_String> const text = utl_BlkBitUtils::GetMaskString(vect);
  omi_BlkBitVect back;
  utl_BlkBitUtils::GetMaskFromString(text, back);
  PLINTOR_FUZZ_CHECK(back.Count() == bits);
  for (auto const& [w, v] : model.m_Words) PLINTOR_FUZZ_CHECK(back.GetWord(static_cast<unsigned>(w)) == v);
  cow_List<cow_String> const again = utl_BlkBitUtils::GetMaskString(back);
  PLINTOR_FUZZ_CHECK(again.Length() == text.Length());
  for (int i = 0; i < text.Length(); ++i) PLINTOR_FUZZ_CHECK(again.ConstGet(i) == text.ConstGet(i));
  for (int i = 0; i < text.Length(); ++i) PLINTOR_FUZZ_CHECK(text.ConstGet(i).Length() <= 7 * 21 + 3);
  return 0;
}

PLINTOR_FUZZ_MAIN(plintor_fuzz_bit_mask)
