#include "utl/utl_BlkBitUtils.h"

#include <cstdint>
#include <cstdio>

namespace {

// Words a 32-bit bit number reaches.
constexpr uint64_t s_WordLimit = uint64_t(1) << 27;

// Items a line holds.
constexpr int s_ItemsPerLine = 7;

// Writes the runs of equal words as items over lines.
class MaskWriter {
 public:
  // Adds count words of value after those added so far.
  void Add(unsigned value, unsigned count) {
    if (count == 0) return;
    if (m_Count != 0 && value == m_Value) {
      m_Count += count;
      return;
    }
    Item();
    m_Value = value;
    m_Count = count;
  }

  cow_List<cow_String> Finish() {
    Item();
    m_Line += " ]";
    m_Lines.Append(m_Line);
    return m_Lines;
  }

 private:
  // Writes the pending run, if any.
  void Item() {
    if (m_Count == 0) return;
    char text[32];
    int n = m_Count > 1 ? std::snprintf(text, sizeof text, "#%x:%u", m_Value, m_Count)
                        : std::snprintf(text, sizeof text, "#%x", m_Value);
    if (m_Items == 0) {
      m_Line = "[";
    } else {
      if (m_Items % s_ItemsPerLine == 0) {
        m_Lines.Append(m_Line);
        m_Line = cow_String();
      }
      m_Line += " ";
    }
    m_Line.append(text, n);
    ++m_Items;
  }

  cow_List<cow_String> m_Lines;
  cow_String m_Line;
  unsigned m_Items = 0;
  unsigned m_Value = 0;
  unsigned m_Count = 0;
};

bool IsHexDigit(char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }

unsigned HexValue(char c) { return c <= '9' ? c - '0' : (c | 0x20) - 'a' + 10; }

bool EndsItem(char c) { return c == '\0' || c == ' ' || c == '#' || c == ']'; }

// Reads the item after a '#': its value and count, and where it ends.
// False when the item cannot be read.
bool ReadItem(char const*& s, unsigned& value, uint64_t& count) {
  uint64_t v = 0;
  char const* start = s;
  for (; IsHexDigit(*s); ++s) {
    v = v * 16 + HexValue(*s);
    if (v > UINT32_MAX) return false;
  }
  if (s == start) return false;
  value = static_cast<unsigned>(v);
  count = 1;
  if (*s == ':') {
    start = ++s;
    uint64_t n = 0;
    for (; *s >= '0' && *s <= '9'; ++s) {
      n = n * 10 + static_cast<unsigned>(*s - '0');
      if (n > UINT32_MAX) return false;
    }
    if (s == start) return false;
    count = n;
  }
  return EndsItem(*s);
}

}  // namespace

cow_List<cow_String> utl_BlkBitUtils::GetMaskString(omi_BlkBitVect const& vect) {
  MaskWriter writer;
  // Word by word over the set bits only, so that a sparse vector costs its
  // set bits, not its span.
  omi_BlkBitVectTrav trav(vect);
  unsigned bit = 0;
  unsigned next = 0;  // the first word not written yet
  for (bool found = trav.First(bit); found; found = trav.Next(bit)) {
    unsigned const word = bit / 32;
    if (word < next) continue;
    writer.Add(0, word - next);
    writer.Add(vect.GetWord(word), 1);
    next = word + 1;
  }
  if (next == 0) writer.Add(0, 1);
  return writer.Finish();
}

void utl_BlkBitUtils::GetMaskFromString(cow_List<cow_String> const& lines, omi_BlkBitVect& vect) {
  uint64_t index = 0;
  for (int l = 0; l < lines.Length(); ++l) {
    char const* s = lines.ConstGet(l).c_str();
    while (*s) {
      if (*s++ != '#') continue;
      unsigned value = 0;
      uint64_t count = 0;
      if (!ReadItem(s, value, count)) {
        while (!EndsItem(*s)) ++s;
        continue;
      }
      if (index + count > s_WordLimit) continue;
      if (value != 0)
        for (uint64_t w = index; w < index + count; ++w) vect.SetWord(static_cast<unsigned>(w), value);
      index += count;
    }
  }
}
