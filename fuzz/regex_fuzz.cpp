// rgx_match, the match iterator, rgx_split, rgx_join and rgx_subn against
// PCRE2 called directly and a model of the splitting and replacement rules.
//
// Input: a count byte pair, then the pattern, the replacement and the join
// separator as NUL-terminated texts, then the subject (the rest, NULs kept).
#define PCRE2_CODE_UNIT_WIDTH 8
#include <pcre2.h>

#include <climits>
#include <cstring>
#include <string>
#include <vector>

#include "cow/cow_List.h"
#include "cow/cow_String.h"
#include "fuzz_target.h"
#include "nex/nex_TextException.h"
#include "rgx/rgx_ReIterator.h"
#include "rgx/rgx_funcs.h"

namespace {

// Below the matcher's default limit, so that a search the model finishes
// is one the library finishes too, and runaway backtracking stays cheap.
constexpr uint32_t kModelMatchLimit = 200000;

std::string Bytes(cow_String const& s) { return std::string(s.c_str(), static_cast<size_t>(s.Length())); }
cow_String Text(std::string const& s) { return cow_String(s.data(), static_cast<int32_t>(s.size())); }

// One compiled pattern, matched the way the library matches: from the start
// of a text of its own, no options.
class Oracle {
 public:
  explicit Oracle(std::string const& pattern) {
    int error = 0;
    PCRE2_SIZE offset = 0;
    m_Code = pcre2_compile(reinterpret_cast<PCRE2_SPTR>(pattern.c_str()), PCRE2_ZERO_TERMINATED, 0, &error, &offset,
                           nullptr);
    if (!m_Code) {
      PCRE2_UCHAR reason[256];
      if (pcre2_get_error_message(error, reason, sizeof reason) < 0) reason[0] = 0;
      m_Error = "rgx_match: error in regex at offset " + std::to_string(offset) + ": " +
                reinterpret_cast<char const*>(reason);
      return;
    }
    m_Data = pcre2_match_data_create_from_pattern(m_Code, nullptr);
    m_Context = pcre2_match_context_create(nullptr);
    pcre2_set_match_limit(m_Context, kModelMatchLimit);
  }
  ~Oracle() {
    pcre2_match_context_free(m_Context);
    pcre2_match_data_free(m_Data);
    pcre2_code_free(m_Code);
  }
  Oracle(Oracle const&) = delete;
  Oracle& operator=(Oracle const&) = delete;

  std::string const& Error() const { return m_Error; }

  // The offsets of a match of text up to its first NUL (empty when none);
  // false when the search ran into a limit.
  bool Match(std::string const& text, std::vector<int>& offsets) {
    offsets.clear();
    int const rc = pcre2_match(m_Code, reinterpret_cast<PCRE2_SPTR>(text.c_str()), std::strlen(text.c_str()), 0, 0,
                               m_Data, m_Context);
    if (rc == PCRE2_ERROR_NOMATCH) return true;
    if (rc <= 0) return false;
    PCRE2_SIZE const* ov = pcre2_get_ovector_pointer(m_Data);
    for (int i = 0; i < 2 * rc; ++i) offsets.push_back(ov[i] == PCRE2_UNSET ? -1 : static_cast<int>(ov[i]));
    return true;
  }

 private:
  pcre2_code* m_Code = nullptr;
  pcre2_match_data* m_Data = nullptr;
  pcre2_match_context* m_Context = nullptr;
  std::string m_Error;
};

// What NthString(n) must give for a match of subject (read to its first NUL).
std::string NthModel(std::string const& subject, std::vector<int> const& ov, long n) {
  std::string const text = subject.c_str();
  auto slice = [&](int s, int e) { return s < 0 || e <= s ? std::string() : text.substr(s, e - s); };
  if (ov.empty()) return "";
  if (n == -2) return slice(0, ov[0]);
  if (n == -1) return slice(ov[1], static_cast<int>(text.size()));
  if (n < 0 || n >= static_cast<long>(ov.size() / 2)) return "";
  return slice(ov[2 * n], ov[2 * n + 1]);
}

// The group number a reference's digits name, saturated so a huge one names none.
long ReferenceNumber(std::string const& digits) {
  long v = 0;
  for (char c : digits) {
    v = v * 10 + (c - '0');
    if (v > INT_MAX) return INT_MAX;
  }
  return v;
}

// The replacement with "$" + digits 1-9, "$&", "$'" and "$`" replaced by the
// first match's texts; everything else literal.
std::string ExpandModel(std::string const& replacement, std::string const& subject, std::vector<int> const& ov) {
  std::string out;
  for (size_t i = 0; i < replacement.size();) {
    if (replacement[i] == '$' && i + 1 < replacement.size()) {
      char const c = replacement[i + 1];
      if (c == '&' || c == '\'' || c == '`') {
        out += NthModel(subject, ov, c == '&' ? 0 : c == '\'' ? -1 : -2);
        i += 2;
        continue;
      }
      size_t j = i + 1;
      while (j < replacement.size() && replacement[j] >= '1' && replacement[j] <= '9') ++j;
      if (j > i + 1) {
        out += NthModel(subject, ov, ReferenceNumber(replacement.substr(i + 1, j - i - 1)));
        i = j;
        continue;
      }
    }
    out += replacement[i++];
  }
  return out;
}

// The matches of the successive rests of subject, each rest a subject of its
// own: (position of the rest, start, end) within it. An empty match at the
// start of a non-empty rest steps over one character. Stops after limit
// matches (or none); false when the oracle ran into its limit.
struct Step {
  size_t m_Rest;
  int m_Start;
  int m_End;
};
bool StepsModel(Oracle& oracle, std::string const& subject, long limit, std::vector<Step>& steps, size_t& tail) {
  std::vector<int> ov;
  size_t pos = 0;
  for (;;) {
    tail = pos;
    if (limit >= 0 && static_cast<long>(steps.size()) == limit) return true;
    if (!oracle.Match(subject.substr(pos), ov)) return false;
    if (ov.empty()) return true;
    steps.push_back({pos, ov[0], ov[1]});
    if (pos == subject.size()) {
      tail = pos;
      return true;
    }
    pos += ov[1] == 0 ? 1 : static_cast<size_t>(ov[1]);
  }
}

void CheckIterator(rgx_ReIterator it, std::string const& subject, std::vector<int> const& ov) {
  PLINTOR_FUZZ_CHECK(it.IsMatched() == !ov.empty());
  PLINTOR_FUZZ_CHECK(it.PairCount() == static_cast<int32_t>(ov.size() / 2));
  // The pair count is the highest group that took part plus one.
  if (!ov.empty()) PLINTOR_FUZZ_CHECK(ov[ov.size() - 2] >= 0 && ov[ov.size() - 1] >= 0);
  std::string const text = subject.c_str();
  int pair = 0;
  for (it.First(); !it.IsDone(); ++pair) {
    PLINTOR_FUZZ_CHECK(pair < it.PairCount());
    PLINTOR_FUZZ_CHECK(it.StartOffset() == ov[2 * pair] && it.EndOffset() == ov[2 * pair + 1]);
    std::string const piece = NthModel(subject, ov, pair);
    PLINTOR_FUZZ_CHECK(Bytes(it.String()) == piece);
    long long number = std::strtoll(piece.c_str(), nullptr, 10);
    number = number > INT_MAX ? INT_MAX : number < INT_MIN ? INT_MIN : number;
    if (piece == "&" || piece == "'" || piece == "`") number = piece == "&" ? 0 : piece == "'" ? -1 : -2;
    PLINTOR_FUZZ_CHECK(it.StringAsGroupNum() == number);
    PLINTOR_FUZZ_CHECK(it.Next() == pair);
  }
  PLINTOR_FUZZ_CHECK(pair == it.PairCount());
  PLINTOR_FUZZ_CHECK(it.Next() == pair);  // stays at the end
  for (int n = -4; n <= it.PairCount() + 1; ++n) PLINTOR_FUZZ_CHECK(Bytes(it.NthString(n)) == NthModel(subject, ov, n));
  PLINTOR_FUZZ_CHECK(Bytes(it.NthString(INT32_MIN)).empty() && Bytes(it.NthString(INT32_MAX)).empty());
}

}  // namespace

int plintor_fuzz_regex(uint8_t const* data, size_t size) {
  plintor_fuzz_start();
  plintor_fuzz_Reader in(data, size);
  int const count = static_cast<int>(static_cast<int8_t>(in.Byte()));
  std::string const pattern = in.Text();
  std::string const replacement = in.Text();
  std::string const separator = in.Text();
  std::string const subject = in.Rest();

  Oracle oracle(pattern);
  if (!oracle.Error().empty()) {
    std::string raised;
    try {
      rgx_match(Text(pattern), Text(subject));
    } catch (nex_TextException const& e) {
      raised = e.AsString().c_str();
    }
    PLINTOR_FUZZ_CHECK(raised == oracle.Error());
    return 0;
  }

  // The model first: an input whose searches run into the oracle's limit is
  // left alone.
  std::vector<int> first;
  std::vector<Step> splits, subs;
  size_t split_tail = 0, subn_tail = 0;
  if (!oracle.Match(subject, first) || !StepsModel(oracle, subject, -1, splits, split_tail) ||
      !StepsModel(oracle, subject, count < 1 ? 0 : count, subs, subn_tail))
    return -1;

  cow_String const cpattern = Text(pattern), csubject = Text(subject), creplacement = Text(replacement);
  CheckIterator(rgx_match(cpattern, csubject), subject, first);
  CheckIterator(rgx_match(cpattern, subject.c_str()), subject, first);

  // Split: the text before each match that does not start its rest, the
  // first character for an empty match at the start, then the tail.
  std::vector<std::string> pieces;
  for (Step const& s : splits) {
    if (s.m_Start > 0)
      pieces.push_back(subject.substr(s.m_Rest, s.m_Start));
    else if (s.m_End == 0 && s.m_Rest < subject.size())
      pieces.push_back(subject.substr(s.m_Rest, 1));
  }
  pieces.push_back(subject.substr(split_tail));
  cow_List<cow_String> const split = rgx_split(cpattern, csubject);
  PLINTOR_FUZZ_CHECK(split.Length() == static_cast<int>(pieces.size()));
  std::string joined_model;
  for (size_t i = 0; i < pieces.size(); ++i) {
    PLINTOR_FUZZ_CHECK(Bytes(split.ConstGet(static_cast<int>(i))) == pieces[i]);
    joined_model += (i ? separator : std::string()) + pieces[i];
  }
  PLINTOR_FUZZ_CHECK(Bytes(rgx_join(split, Text(separator))) == joined_model);

  // Substitution: each match's text (the text before it kept) replaced by
  // the replacement expanded against the first match.
  std::string subn_model;
  if (first.empty() || count < 1) {
    subn_model = subject;
  } else {
    std::string const expanded = ExpandModel(replacement, subject, first);
    for (Step const& s : subs) {
      subn_model += subject.substr(s.m_Rest, s.m_Start) + expanded;
      if (s.m_Start == 0 && s.m_End == 0 && s.m_Rest < subject.size()) subn_model += subject[s.m_Rest];
    }
    subn_model += subject.substr(subn_tail);
  }
  PLINTOR_FUZZ_CHECK(Bytes(rgx_subn(cpattern, creplacement, csubject, count)) == subn_model);
  // The arguments are left as they were.
  PLINTOR_FUZZ_CHECK(Bytes(cpattern) == pattern && Bytes(csubject) == subject && Bytes(creplacement) == replacement);
  return 0;
}

PLINTOR_FUZZ_MAIN(plintor_fuzz_regex)
