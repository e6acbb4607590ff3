// String editing (cow_String and the atr_StringBase members under it)
// against std::string: four string values, some sharing a text, edited with
// arguments that come from the input, from a value's own text or from
// another value's text, and compared with their models after every step.
//
// Input: operations until the end, each an operation byte, a value byte,
// and the operation's arguments (position and count bytes, source bytes
// with texts).
#include <climits>
#include <cstring>
#include <deque>
#include <stdexcept>
#include <string>

#include "cow/cow_String.h"
#include "fuzz_target.h"
#include "vessik/atr_String.h"
#include "vessik/mem_Alloc.h"

namespace {

// Value bytes are reduced modulo this count, so an arbitrary input byte picks a valid index into
// the arrays of State.
constexpr int kValues = 4;
// The models give this constant no special case. SliceModel takes it as an ordinary count, so it
// must be at least as large as a text for "the rest" to come out.
constexpr int32_t kAll = atr_StringBase::All;
// A value longer than this is cleared before it is edited again, so that
// repeated self-appends stay small.
constexpr size_t kMaxModel = 1 << 14;

// Built from Length() rather than from the first NUL, so embedded zero bytes take part in the
// comparisons.
std::string Bytes(cow_String const& s) { return std::string(s.c_str(), static_cast<size_t>(s.Length())); }

// The 64-bit parameters let sizes and int32_t positions be compared without wrapping. The result
// fits as long as both bounds fit int32_t.
int32_t Clamp(int64_t v, int64_t lo, int64_t hi) { return static_cast<int32_t>(v < lo ? lo : v > hi ? hi : v); }

// m_Models[i] holds the bytes m_Values[i] must have. Step edits both sides together and then
// compares all pairs.
struct State {
  cow_String m_Values[kValues];
  std::string m_Models[kValues];
  // A deque because push_back leaves existing elements in place. A vector could move its strings
  // when it grows, and pointers from earlier c_str() calls would dangle.
  std::deque<std::string> m_Texts;  // outside texts, alive for the run (borrowed ones too)
};

// An argument text: its pointer, the byte count handed over with it, and the
// bytes the call must see, read before the call.
struct Source {
  // May point into the very value being edited, so the call can change or free what it points to.
  // The models therefore work from m_Seen alone.
  char const* m_Ptr = nullptr;
  // Can be negative, and can be nonzero beside a null pointer. In both cases m_Seen stays empty.
  int32_t m_Count = 0;
  std::string m_Seen;
};

class Input {
 public:
  Input(uint8_t const* data, size_t size) : m_In(data, size) {}
  bool AtEnd() const { return m_In.AtEnd(); }
  uint8_t Byte() { return m_In.Byte(); }

  // A position or count: mostly small, sometimes at the edges of the range.
  int32_t Int() {
    // One byte picks the class: 0 to 199 give -3 to 36 (45 gives 45 % 40 - 3 = 2), the next ranges
    // give kAll, INT32_MIN and -1, and 235 and up read a full 32-bit number of either sign.
    uint8_t const b = m_In.Byte();
    if (b < 200) return static_cast<int32_t>(b % 40) - 3;
    if (b < 215) return kAll;
    if (b < 225) return INT32_MIN;
    if (b < 235) return -1;
    return static_cast<int32_t>(static_cast<uint32_t>(m_In.Number(UINT32_MAX)));
  }

  // A source: an outside text, a place in one of the values' texts, or null.
  // counted: the call takes a byte count, at most what can be read there;
  // otherwise the text is read up to its NUL.
  Source Take(State& st, bool counted) {
    Source src;
    // The low two bits pick the kind of source, and the bits above them pick the value for kind 2.
    // A byte of 6 gives 6 % 4 = 2 and 6 >> 2 = 1, a place in value 1.
    uint8_t const kind = m_In.Byte();
    switch (kind % 4) {
      case 0:
      case 1: {
        st.m_Texts.push_back(m_In.Text());
        src.m_Ptr = st.m_Texts.back().c_str();
        size_t const avail = st.m_Texts.back().size();
        // The upper bound keeps the call from reading past the text, so kAll becomes its size.
        // Negative counts survive down to -2 to exercise that case.
        src.m_Count = counted ? Clamp(Int(), -2, static_cast<int64_t>(avail)) : static_cast<int32_t>(avail);
        break;
      }
      case 2: {
        cow_String const& v = st.m_Values[(kind >> 2) % kValues];
        // The offset may equal the length, which points at the terminator and gives an empty text.
        int32_t const off = Clamp(Int(), 0, v.Length());
        src.m_Ptr = v.c_str() + off;
        // A counted source can run across embedded NULs. An uncounted one ends at the first NUL
        // after the offset.
        src.m_Count = counted ? Clamp(Int(), -2, v.Length() - off) : static_cast<int32_t>(std::strlen(src.m_Ptr));
        break;
      }
      default:
        // The pointer stays null, so the count needs no clamping and can be any number.
        src.m_Count = counted ? Int() : 0;
        break;
    }
    if (src.m_Ptr && src.m_Count > 0) src.m_Seen.assign(src.m_Ptr, static_cast<size_t>(src.m_Count));
    if (src.m_Ptr && !counted) src.m_Seen = src.m_Ptr;
    return src;
  }

 private:
  plintor_fuzz_Reader m_In;
};

// The slice rules: positions clamped to the text, negative counts 0.
void SliceModel(std::string const& text, int32_t pos, int32_t count, size_t& p, size_t& n) {
  // Clamping the start does not shorten the count: in a text of 5, position -3 with count 2 gives
  // p = 0 and n = 2, while position 9 gives p = 5 and n = 0.
  p = static_cast<size_t>(Clamp(pos, 0, static_cast<int64_t>(text.size())));
  // p is at most the size, so the subtraction cannot wrap. Position and count are not added, since
  // that sum could overflow with kAll.
  n = count < 0 ? 0 : std::min<size_t>(static_cast<size_t>(count), text.size() - p);
}

// A failed search gives the text's length, not -1. An empty needle is found at start itself, so at
// the end of the text the two results coincide.
int32_t FindModel(std::string const& text, std::string const& needle, int32_t start) {
  int32_t const len = static_cast<int32_t>(text.size());
  if (start < 0) start = 0;
  if (start > len) return len;
  size_t const at = text.find(needle, static_cast<size_t>(start));
  return at == std::string::npos ? len : static_cast<int32_t>(at);
}

// The last occurrence that begins at or before start.
int32_t RfindModel(std::string const& text, std::string const& needle, int32_t start) {
  // Without this test a negative start would turn into a huge size_t and search the whole text.
  // For "abab" and "ab", start 1 gives 0 and start 2 gives 2.
  if (start < 0) return static_cast<int32_t>(text.size());
  size_t const at = text.rfind(needle, static_cast<size_t>(start));
  return at == std::string::npos ? static_cast<int32_t>(text.size()) : static_cast<int32_t>(at);
}

int SubstituteModel(std::string& text, std::string const& a, std::string const& b, int32_t n) {
  // An empty needle matches at every position, so it is defined to replace nothing. A limit of
  // zero or less also replaces nothing, because the loop never starts.
  if (a.empty()) return 0;
  int done = 0;
  for (size_t at = 0; done < n; ++done) {
    at = text.find(a, at);
    if (at == std::string::npos) break;
    text.replace(at, a.size(), b);
    // Continuing behind the inserted text keeps replacements from being searched again: "a" to
    // "aa" turns "aa" into "aaaa" and stops.
    at += b.size();
  }
  return done;
}

// chars is removed as a whole unit, not as a set of characters. The right end goes first, which
// matters when matches overlap: trimming "aba" from both ends of "ababa" leaves "ab", whereas left
// first would leave "ba".
void TrimModel(std::string& text, std::string const& chars, bool left, bool right) {
  // An empty unit would match forever without shortening the text.
  if (chars.empty()) return;
  while (right && text.size() >= chars.size() && text.compare(text.size() - chars.size(), chars.size(), chars) == 0)
    text.erase(text.size() - chars.size());
  while (left && text.compare(0, chars.size(), chars) == 0) text.erase(0, chars.size());
}

// strcmp promises only the sign of its result, while Step expects compare to return exactly -1, 0
// or 1.
int Sign(int c) { return (c > 0) - (c < 0); }

// NUL-terminated comparison as unsigned bytes.
int CompareModel(std::string const& a, std::string const& b) {
  return Sign(std::strcmp(std::string(a.c_str()).c_str(), std::string(b.c_str()).c_str()));
}

// Runs one operation on a value and its model. Arguments are drawn first, the library call
// follows, and the model is edited from the copied bytes, so a source inside the edited text
// cannot mislead it.
void Step(State& st, Input& in) {
  uint8_t const op = in.Byte();
  int const i = in.Byte() % kValues;
  cow_String& s = st.m_Values[i];
  std::string& m = st.m_Models[i];
  if (m.size() > kMaxModel) {
    s.Clear();
    m.clear();
  }
  std::string const before = m;
  size_t p = 0, n = 0;
  switch (op % 24) {
    case 0: {  // share another value's text
      int const j = in.Byte() % kValues;
      s = st.m_Values[j];
      m = st.m_Models[j];
      // Assignment must share the representation rather than copy it. j may equal i, which makes
      // this a self-assignment.
      PLINTOR_FUZZ_CHECK(s.GetRep() == st.m_Values[j].GetRep());
      break;
    }
    case 1: {
      Source const src = in.Take(st, true);
      // Draws stand in separate declarators because those are evaluated left to right. As function
      // arguments their order would be unspecified, and so would the meaning of an input.
      int32_t const from = in.Int(), count = in.Int();
      s.append(src.m_Ptr, src.m_Count, from, count);
      if (src.m_Ptr && src.m_Count > 0) {
        SliceModel(src.m_Seen, from, count, p, n);
        m += src.m_Seen.substr(p, n);
      }
      break;
    }
    case 2: {
      int32_t const pos = in.Int();
      Source const src = in.Take(st, true);
      int32_t const from = in.Int(), count = in.Int();
      s.insert(pos, src.m_Ptr, src.m_Count, from, count);
      if (src.m_Ptr && src.m_Count > 0) {
        SliceModel(src.m_Seen, from, count, p, n);
        size_t const at = static_cast<size_t>(Clamp(pos, 0, static_cast<int64_t>(m.size())));
        m.insert(at, src.m_Seen.substr(p, n));
      }
      break;
    }
    case 3: {
      int32_t const pos = in.Int();
      Source const src = in.Take(st, false);
      int32_t const count = in.Int();
      s.insert(pos, src.m_Ptr, count);
      size_t const at = static_cast<size_t>(Clamp(pos, 0, static_cast<int64_t>(m.size())));
      // The source is read to its NUL here, so count only limits how much of it is inserted. With
      // position 0, p is 0 and n is the smaller of count and length.
      SliceModel(src.m_Seen, 0, count, p, n);
      m.insert(at, src.m_Seen.substr(0, n));
      break;
    }
    case 4: {
      int32_t const pos = in.Int(), count = in.Int();
      s.Erase(pos, count);
      SliceModel(m, pos, count, p, n);
      m.erase(p, n);
      break;
    }
    case 5: {
      int32_t const pos = in.Int(), count = in.Int();
      Source const src = in.Take(st, true);
      s.Replace(pos, count, src.m_Ptr, src.m_Count);
      SliceModel(m, pos, count, p, n);
      // A null source or a negative count leaves m_Seen empty, so the replacement amounts to an
      // erase.
      m.replace(p, n, src.m_Seen);
      break;
    }
    case 6: {
      int32_t const pos = in.Int(), count = in.Int();
      Source const src = in.Take(st, false);
      s.replace(pos, count, src.m_Ptr);
      SliceModel(m, pos, count, p, n);
      m.replace(p, n, src.m_Seen);
      break;
    }
    case 7: {
      Source const a = in.Take(st, false);
      Source const b = in.Take(st, false);
      int32_t const limit = in.Int();
      int32_t const done = (op & 0x80) ? s.substitute(a.m_Ptr, b.m_Ptr, limit) : s.substitute(a.m_Ptr, b.m_Ptr);
      // SubstituteModel edits m inside the check, so the expression has to be evaluated exactly
      // once. Without the high bit of op, the call's default limit must act like kAll.
      PLINTOR_FUZZ_CHECK(done == SubstituteModel(m, a.m_Seen, b.m_Seen, (op & 0x80) ? limit : kAll));
      break;
    }
    case 8:
    case 9:
    case 10: {
      // Drawn even when the default is used, so the high bit of op does not shift the rest of the
      // input.
      Source const chars = in.Take(st, false);
      bool const plain = (op & 0x80) != 0;  // the default " "
      std::string const seen = plain ? " " : chars.m_Seen;
      int const which = op % 24 - 8;
      if (which == 0) plain ? s.LeftTrim() : s.LeftTrim(chars.m_Ptr);
      if (which == 1) plain ? s.RightTrim() : s.RightTrim(chars.m_Ptr);
      if (which == 2) plain ? s.Trim() : s.Trim(chars.m_Ptr);
      TrimModel(m, seen, which != 1, which != 0);
      break;
    }
    case 11:
    case 12: {
      bool const lower = op % 24 == 11;
      lower ? s.ToLower() : s.ToUpper();
      for (char& c : m) {
        if (lower && c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        if (!lower && c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
      }
      break;
    }
    case 13: {
      int32_t const at = in.Int();
      char const c = static_cast<char>(in.Byte());
      bool const inside = at >= 0 && static_cast<size_t>(at) < m.size();
      // The cast selects the const operator, which gives '\0' outside the text. The writable one
      // below must throw instead, and the position equal to the length counts as outside for both.
      PLINTOR_FUZZ_CHECK(static_cast<cow_String const&>(s)[at] == (inside ? m[static_cast<size_t>(at)] : '\0'));
      bool thrown = false;
      try {
        s[at] = c;
      } catch (std::out_of_range const&) {
        thrown = true;
      }
      PLINTOR_FUZZ_CHECK(thrown == !inside);
      if (inside) m[static_cast<size_t>(at)] = c;
      break;
    }
    case 14: {
      Source const src = in.Take(st, false);
      s = src.m_Ptr;
      m = src.m_Seen;
      break;
    }
    case 15: {
      Source const src = in.Take(st, false);
      if (op & 0x80)
        s += src.m_Ptr;
      else
        s.append(src.m_Ptr);
      m += src.m_Seen;
      break;
    }
    case 16: {
      int const j = in.Byte() % kValues;
      std::string const other = st.m_Models[j];
      if (op & 0x80)
        s += st.m_Values[j];
      else
        s.append(st.m_Values[j]);
      m += other;
      break;
    }
    case 17: {
      Source const src = in.Take(st, true);
      s.append(src.m_Ptr, src.m_Count);
      m += src.m_Seen;
      break;
    }
    case 18: {  // searches
      Source const needle = in.Take(st, false);
      int32_t const start = in.Int();
      PLINTOR_FUZZ_CHECK(s.find(needle.m_Ptr, start) == FindModel(m, needle.m_Seen, start));
      PLINTOR_FUZZ_CHECK(s.Find(needle.m_Ptr, start) == FindModel(m, needle.m_Seen, start));
      PLINTOR_FUZZ_CHECK(s.rfind(needle.m_Ptr, start) == RfindModel(m, needle.m_Seen, start));
      PLINTOR_FUZZ_CHECK(s.rfind(needle.m_Ptr) == RfindModel(m, needle.m_Seen, kAll));
      Source const counted = in.Take(st, true);
      int32_t const back = in.Int();
      std::string const seen = counted.m_Ptr && counted.m_Count > 0 ? counted.m_Seen : std::string();
      PLINTOR_FUZZ_CHECK(s.rfind(counted.m_Ptr, counted.m_Count, back) == RfindModel(m, seen, back));
      int const j = in.Byte() % kValues;
      // The needle is cut at its first NUL, but the searched text m keeps all its bytes.
      PLINTOR_FUZZ_CHECK(s.find(st.m_Values[j], start) == FindModel(m, st.m_Models[j].c_str(), start));
      break;
    }
    case 19: {  // slices
      int32_t const pos = in.Int(), count = in.Int();
      SliceModel(m, pos, count, p, n);
      PLINTOR_FUZZ_CHECK(s.Substr(pos, count) == static_cast<int32_t>(n));
      cow_String const sub = s.Substring(pos, count);
      PLINTOR_FUZZ_CHECK(Bytes(sub) == m.substr(p, n));
      break;
    }
    case 20: {  // comparisons
      int const j = in.Byte() % kValues;
      cow_String const& o = st.m_Values[j];
      int const c = CompareModel(m, st.m_Models[j]);
      PLINTOR_FUZZ_CHECK(s.compare(o) == c && s.compare(o.c_str()) == c);
      PLINTOR_FUZZ_CHECK((s == o) == (c == 0) && (s != o) == (c != 0) && (s == o.c_str()) == (c == 0));
      PLINTOR_FUZZ_CHECK((s < o) == (c < 0) && (s > o) == (c > 0) && (s != o.c_str()) == (c != 0));
      // Adding a cow_String keeps bytes behind an embedded NUL, while adding a pointer stops
      // there.
      PLINTOR_FUZZ_CHECK(Bytes(s + o) == m + st.m_Models[j] && Bytes(s + o.c_str()) == m + st.m_Models[j].c_str());
      break;
    }
    case 21: {  // fresh texts of every kind of construction
      Source const src = in.Take(st, true);
      uint8_t const how = in.Byte();
      if (how % 4 == 0) {
        s = cow_String(src.m_Ptr, src.m_Count);
        m = src.m_Seen;
      } else if (how % 4 == 1) {
        // Borrowed: only an outside text stays unchanged for the run.
        st.m_Texts.push_back(src.m_Seen);
        s = cow_String(st.m_Texts.back().c_str(), 0, cow_String::Borrow);
        // m_Seen may hold NULs, and the borrowed text is expected to end at the first one although
        // the count passed is 0.
        m = st.m_Texts.back().c_str();
      } else if (how % 4 == 2) {
        // The extra byte is room for the terminator, which is not written here. The string adopts
        // the buffer, so it is not freed in this function.
        char* buffer = static_cast<char*>(mem_Malloc(src.m_Seen.size() + 1));
        std::memcpy(buffer, src.m_Seen.data(), src.m_Seen.size());
        s = cow_String(buffer, static_cast<int32_t>(src.m_Seen.size()), cow_String::Adopt);
        m = src.m_Seen;
      } else {
        // Room asked for is allocated at once: keep it small.
        s = cow_String(Clamp(src.m_Count, INT32_MIN, 1 << 12), cow_String::PreSize);
        // Reserved room is not content: the value must be empty whatever size was requested,
        // negative ones included.
        m.clear();
      }
      break;
    }
    case 22:
      s.Clear();
      m.clear();
      break;
    default: {
      int32_t const pos = in.Int();
      s.erase(pos);
      // Erasing without a count removes everything from pos on, so a negative pos empties the
      // text.
      SliceModel(m, pos, kAll, p, n);
      m.erase(p, n);
      break;
    }
  }
  // A value whose text changed owns it alone.
  if (m != before && !m.empty() && op % 24 != 0) PLINTOR_FUZZ_CHECK(s.GetRefCount() == 1 || op % 24 == 21);
  // All values are compared, not just the edited one, so an edit that leaks through a shared text
  // into another value is caught at this step.
  for (int k = 0; k < kValues; ++k) {
    PLINTOR_FUZZ_CHECK(Bytes(st.m_Values[k]) == st.m_Models[k]);
    PLINTOR_FUZZ_CHECK(st.m_Values[k].c_str()[st.m_Values[k].Length()] == '\0');
  }
}

}  // namespace

int plintor_fuzz_string_edit(uint8_t const* data, size_t size) {
  plintor_fuzz_start();
  State st;
  Input in(data, size);
  while (!in.AtEnd()) Step(st, in);
  return 0;
}

PLINTOR_FUZZ_MAIN(plintor_fuzz_string_edit)
