#include "rgx/rgx_funcs.h"

#include <climits>
#include <cstdint>
#include <cstring>
#include <memory>
#include <new>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "nex/nex_TextException.h"
#include "rgx/impl/rgx_PcreContext.h"
#include "rgx/rgx_ReCompileCache.h"
#include "typ/atr_TranslateFormat.h"

namespace {

// The length of a text that is to become a string; past the strings' limit
// it raises std::length_error with the message, as the strings do, instead
// of being cut.
int32_t StringLength(int64_t length, char const* message) {
  if (length > INT32_MAX) throw std::length_error(message);
  return static_cast<int32_t>(length);
}

rgx_ReCompileCache& Cache() { return thr_ThreadSingleton<rgx_ReCompileCache>::Instance(); }

// Matches one compiled pattern of the thread's cache, from the start of each
// subject it is given, with no options, in the thread's match data, which
// grows when the matcher reports it too small.
class Matcher {
 public:
  Matcher(rgx_ReCompileCache& cache, cow_String const& pattern)
      : m_Cache(cache), m_Code(cache.Get(pattern)), m_Data(cache.MatchData()) {}
  ~Matcher() { m_Cache.TrimMatchData(); }
  Matcher(Matcher const&) = delete;
  Matcher& operator=(Matcher const&) = delete;

  // The number of pairs of a match of the first length bytes of subject, or
  // -1 when there is none.
  int Run(char const* subject, size_t length) {
    uint32_t options = 0;
    for (;;) {
      int result = pcre2_match(m_Code, reinterpret_cast<PCRE2_SPTR>(subject), length, 0, options, m_Data,
                               rgx_PcreContext::Match());
      if (result > 0 || result == PCRE2_ERROR_NOMATCH) return result;
      if (result == 0) {
        m_Data = m_Cache.GrowMatchData(m_Code);
        continue;
      }
      if (options == 0 && IsJitLimit(result)) {
        options = PCRE2_NO_JIT;
        continue;
      }
      if (result == PCRE2_ERROR_NOMEMORY) throw std::bad_alloc();
      nex_TextException(atr_TranslateFormat("rgx_match: exec error: %s", std::to_string(result).c_str()))
          .Throw(__FILE__, __LINE__);
    }
  }

  // Start or end offset i of the last match; -1 for a group that took no part.
  int Offset(int i) const { return AsOffset(pcre2_get_ovector_pointer(m_Data)[i]); }

  // The start and end offsets of the last match's first pairs pairs.
  cow_List<int> Offsets(int pairs) const {
    PCRE2_SIZE const* ovector = pcre2_get_ovector_pointer(m_Data);
    int const n = 2 * pairs;
    int local[2 * kLocalPairs];
    std::unique_ptr<int[]> more;
    int* values = local;
    if (pairs > kLocalPairs) {
      more.reset(new int[static_cast<size_t>(n)]);
      values = more.get();
    }
    for (int i = 0; i < n; ++i) values[i] = AsOffset(ovector[i]);
    cow_List<int> offsets(cow_ListWithHint, n);
    offsets.SetFromArray(values, n);
    return offsets;
  }

 private:
  static constexpr int kLocalPairs = 16;

  static int AsOffset(PCRE2_SIZE offset) { return offset == PCRE2_UNSET ? -1 : static_cast<int>(offset); }

  // Whether the result is a limit of the machine code, which counts its
  // work otherwise than the interpreter does: the interpreter's result
  // stands, so that results and errors do not depend on the JIT.
  bool IsJitLimit(int result) const {
    if (result == PCRE2_ERROR_JIT_STACKLIMIT) return true;
    if (result != PCRE2_ERROR_MATCHLIMIT) return false;
    size_t jitSize = 0;
    return pcre2_pattern_info(m_Code, PCRE2_INFO_JITSIZE, &jitSize) == 0 && jitSize != 0;
  }

  rgx_ReCompileCache& m_Cache;
  pcre2_code* m_Code;
  pcre2_match_data* m_Data;
};

// The offsets of a match of the pattern against the first length bytes of
// subject, pair by pair; nothing when there is none.
std::optional<cow_List<int>> MatchOffsets(cow_String const& pattern, char const* subject, int32_t length) {
  Matcher matcher(Cache(), pattern);
  int pairs = matcher.Run(subject, static_cast<size_t>(length));
  if (pairs < 0) return std::nullopt;
  return matcher.Offsets(pairs);
}

// What is left of a subject after the matches so far, read in place. The
// matcher sees the rest up to its first NUL, as it would a fresh subject;
// the pieces taken from the rest keep every byte.
class Rest {
 public:
  explicit Rest(cow_String const& text)
      : m_Text(text.c_str()), m_Length(text.Length()), m_Position(0), m_Nul(NulFrom(0)) {}

  char const* Text() const { return m_Text + m_Position; }
  int32_t Length() const { return m_Length - m_Position; }
  bool IsEmpty() const { return m_Position == m_Length; }
  void Skip(int32_t n) { m_Position += n; }
  cow_String Head(int32_t n) const { return cow_String(Text(), n); }
  cow_String All() const { return cow_String(Text(), Length()); }

  // Start s and end e of the next match in the rest, if there is one.
  bool Find(Matcher& matcher, int32_t& s, int32_t& e) {
    if (m_Position > m_Nul) m_Nul = NulFrom(m_Position);
    if (matcher.Run(Text(), static_cast<size_t>(m_Nul - m_Position)) < 0) return false;
    s = matcher.Offset(0);
    e = matcher.Offset(1);
    return true;
  }

 private:
  int32_t NulFrom(int32_t from) const {
    void const* nul = std::memchr(m_Text + from, 0, static_cast<size_t>(m_Length - from));
    return nul ? static_cast<int32_t>(static_cast<char const*>(nul) - m_Text) : m_Length;
  }

  char const* m_Text;
  int32_t m_Length;
  int32_t m_Position;
  int32_t m_Nul;  // the first NUL at or after the position, or the length
};

// The reference that the '$' at p (before end) starts: sets group to the
// number of the match's text it names and gives the byte after it, or null
// when there is none. Only digits 1-9 form a number, saturated at INT_MAX so
// that a huge number names no group.
char const* ReadReference(char const* p, char const* end, int& group) {
  if (++p == end) return nullptr;
  switch (*p) {
    case '&': group = 0; return p + 1;
    case '\'': group = -1; return p + 1;
    case '`': group = -2; return p + 1;
    default: break;
  }
  int64_t number = 0;
  char const* digits = p;
  for (; p != end && *p >= '1' && *p <= '9'; ++p)
    if (number <= INT_MAX) number = number * 10 + (*p - '0');
  if (p == digits) return nullptr;
  group = number > INT_MAX ? INT_MAX : static_cast<int>(number);
  return p;
}

// The match's texts by number (as rgx_ReIterator::NthString numbers them),
// each copied out of the match once, when it is first asked for.
class MatchTexts {
 public:
  explicit MatchTexts(rgx_ReIterator const& match)
      : m_Match(match), m_Texts(static_cast<size_t>(match.PairCount()) + kFirst) {}

  cow_String const& Get(int n) {
    if (n < -kFirst || n >= m_Match.PairCount()) return m_None;
    std::optional<cow_String>& text = m_Texts[static_cast<size_t>(n + kFirst)];
    if (!text) text = m_Match.NthString(n);
    return *text;
  }

 private:
  static constexpr int kFirst = 2;  // the texts before (-2) and after (-1) the match

  rgx_ReIterator const& m_Match;
  std::vector<std::optional<cow_String>> m_Texts;
  cow_String const m_None;
};

// The replacement with each reference replaced by the match's text for it,
// in one pass. References are read up to the replacement's first NUL; the
// bytes from there on are kept as they are.
cow_String Expand(cow_String const& replacement, rgx_ReIterator const& match) {
  char const* const text = replacement.c_str();
  char const* const end = text + replacement.Length();
  char const* const nul = static_cast<char const*>(std::memchr(text, 0, static_cast<size_t>(end - text)));
  char const* const scanned = nul ? nul : end;
  MatchTexts texts(match);
  cow_String expanded;
  char const* kept = text;  // the first byte not yet in expanded
  for (char const* p = text;;) {
    char const* dollar = static_cast<char const*>(std::memchr(p, '$', static_cast<size_t>(scanned - p)));
    if (!dollar) break;
    int group = 0;
    char const* after = ReadReference(dollar, scanned, group);
    p = after ? after : dollar + 1;
    if (!after) continue;
    expanded.append(kept, static_cast<int32_t>(dollar - kept));
    expanded.append(texts.Get(group));
    kept = after;
  }
  if (kept == text) return replacement;
  expanded.append(kept, static_cast<int32_t>(end - kept));
  return expanded;
}

}  // namespace

rgx_ReIterator rgx_match(cow_String const& pattern, char const* subject) {
  if (!subject) subject = "";
  int32_t const length =
      StringLength(static_cast<int64_t>(std::strlen(subject)), "rgx_match: subject longer than 0x7FFFFFFF bytes");
  std::optional<cow_List<int>> const offsets = MatchOffsets(pattern, subject, length);
  if (!offsets) return rgx_ReIterator();
  return rgx_ReIterator(cow_String(subject, length), *offsets);
}

rgx_ReIterator rgx_match(cow_String const& pattern, cow_String const& subject) {
  char const* const text = subject.c_str();
  // A string's text up to its first NUL is no longer than the string.
  int32_t const length = static_cast<int32_t>(std::strlen(text));
  std::optional<cow_List<int>> const offsets = MatchOffsets(pattern, text, length);
  if (!offsets) return rgx_ReIterator();
  // The iterator shares the subject, unless its text ends at an embedded NUL.
  return rgx_ReIterator(length == subject.Length() ? subject : cow_String(text, length), *offsets);
}

cow_List<cow_String> rgx_split(cow_String const& pattern, cow_String const& subject) {
  cow_List<cow_String> pieces;
  Matcher matcher(Cache(), pattern);
  Rest rest(subject);
  int32_t s = 0;
  int32_t e = 0;
  while (rest.Find(matcher, s, e)) {
    if (s > 0) {
      pieces.Append(rest.Head(s));
    } else if (e == 0) {
      // An empty match at the start: the first character is a piece.
      if (rest.IsEmpty()) break;
      pieces.Append(rest.Head(1));
      e = 1;
    }
    rest.Skip(e);
  }
  pieces.Append(rest.All());
  return pieces;
}

cow_String rgx_join(cow_List<cow_String> const& list, cow_String const& separator) {
  int n = list.Length();
  int64_t length = n > 1 ? static_cast<int64_t>(n - 1) * separator.Length() : 0;
  for (int i = 0; i < n; ++i) length += list.ConstGet(i).Length();
  cow_String joined(StringLength(length, "rgx_join: text longer than 0x7FFFFFFF bytes"), cow_String::PreSize);
  for (int i = 0; i < n; ++i) {
    if (i > 0) joined.append(separator);
    joined.append(list.ConstGet(i));
  }
  return joined;
}

cow_String rgx_subn(cow_String const& pattern, cow_String const& replacement, cow_String const& subject,
                    int count) {
  rgx_ReIterator first = rgx_match(pattern, subject);
  if (!first.IsMatched() || count < 1) return subject;
  cow_String const expanded = Expand(replacement, first);
  Matcher matcher(Cache(), pattern);
  Rest rest(subject);
  cow_String out;
  first.First();
  int32_t s = first.StartOffset();
  int32_t e = first.EndOffset();
  for (int done = 0;;) {
    if (s > 0) {
      out.append(rest.Text(), s);
      out.append(expanded);
    } else if (e == 0 && !rest.IsEmpty()) {
      // An empty match at the start: step over the first character.
      out.append(expanded);
      out.append(rest.Text(), 1);
      e = 1;
    } else {
      out.append(expanded);
    }
    if (rest.IsEmpty()) break;
    rest.Skip(e);
    if (++done == count || !rest.Find(matcher, s, e)) break;
  }
  out.append(rest.Text(), rest.Length());
  return out;
}
