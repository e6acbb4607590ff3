// rgx_split and rgx_subn on 1 KiB and 1 MiB of comma-separated fields of
// about 8 characters, against absl::StrSplit (when available), a split loop
// over PCRE2 called directly, and pcre2_substitute with a global replacement
// into an output buffer sized once. Throughput per subject byte shows whether
// the long subjects cost more per byte than the short ones. rgx_subn and
// pcre2_substitute also expand replacements of 40,000 and 640,000 "$1"
// references against one match: the rate per reference shows whether long
// replacements cost more per reference than short ones.
#include <benchmark/benchmark.h>

#include <climits>
#include <cstdint>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#define PCRE2_CODE_UNIT_WIDTH 8
#include <pcre2.h>

#ifdef PLINTOR_BENCH_HAVE_ABSL
#include "absl/strings/str_split.h"
#include "absl/strings/string_view.h"
#endif

#include "bench/plintor_bench_main.h"
#include "cow/cow_List.h"
#include "cow/cow_String.h"
#include "rgx/rgx_funcs.h"

namespace {

// Fields of 3 to 5 letters followed by 3 to 5 digits, joined by commas, cut
// to exactly size bytes; the last byte is never a comma.
std::string MakeFields(int64_t size) {
  std::mt19937 rng(7);
  std::uniform_int_distribution<int> part(3, 5);
  std::uniform_int_distribution<int> letter('a', 'z');
  std::uniform_int_distribution<int> digit('0', '9');
  std::string text;
  while (static_cast<int64_t>(text.size()) < size) {
    if (!text.empty()) text += ',';
    for (int i = part(rng); i > 0; --i) text += static_cast<char>(letter(rng));
    for (int i = part(rng); i > 0; --i) text += static_cast<char>(digit(rng));
  }
  text.resize(static_cast<size_t>(size));
  if (text.back() == ',') text.back() = 'z';
  return text;
}

cow_String ToCow(std::string const& s) { return cow_String(s.data(), static_cast<int32_t>(s.size())); }

// A compiled pattern and match data sized for its groups, both reused.
class Pcre2Pattern {
 public:
  explicit Pcre2Pattern(char const* pattern) {
    int error = 0;
    PCRE2_SIZE offset = 0;
    m_Code = pcre2_compile(reinterpret_cast<PCRE2_SPTR>(pattern), PCRE2_ZERO_TERMINATED, 0, &error, &offset,
                           nullptr);
    m_Data = m_Code ? pcre2_match_data_create_from_pattern(m_Code, nullptr) : nullptr;
  }
  ~Pcre2Pattern() {
    pcre2_match_data_free(m_Data);
    pcre2_code_free(m_Code);
  }
  Pcre2Pattern(Pcre2Pattern const&) = delete;
  Pcre2Pattern& operator=(Pcre2Pattern const&) = delete;

  bool IsValid() const { return m_Data != nullptr; }
  pcre2_code* Code() const { return m_Code; }
  pcre2_match_data* Data() const { return m_Data; }

 private:
  pcre2_code* m_Code;
  pcre2_match_data* m_Data;
};

void SetThroughput(benchmark::State& state) {
  state.SetBytesProcessed(state.iterations() * state.range(0));
}

void BM_SplitRgx(benchmark::State& state) {
  std::string const text = MakeFields(state.range(0));
  cow_String const subject = ToCow(text);
  cow_String const pattern(",");
  for (auto _ : state) {
    cow_List<cow_String> pieces = rgx_split(pattern, subject);
    benchmark::DoNotOptimize(pieces);
  }
  SetThroughput(state);
}

// The same pieces as rgx_split gives for these subjects: each match is looked
// for in the rest after the previous one.
void BM_SplitPcre2Loop(benchmark::State& state) {
  std::string const text = MakeFields(state.range(0));
  Pcre2Pattern const comma(",");
  if (!comma.IsValid()) {
    state.SkipWithError("the pattern does not compile");
    return;
  }
  auto const subject = reinterpret_cast<PCRE2_SPTR>(text.data());
  for (auto _ : state) {
    std::vector<std::string> pieces;
    size_t position = 0;
    while (pcre2_match(comma.Code(), subject + position, text.size() - position, 0, 0, comma.Data(), nullptr) > 0) {
      PCRE2_SIZE const* pair = pcre2_get_ovector_pointer(comma.Data());
      if (pair[0] > 0) pieces.emplace_back(text, position, pair[0]);
      position += pair[1];
    }
    pieces.emplace_back(text, position);
    benchmark::DoNotOptimize(pieces.data());
  }
  SetThroughput(state);
}

#ifdef PLINTOR_BENCH_HAVE_ABSL
void BM_SplitAbsl(benchmark::State& state) {
  std::string const text = MakeFields(state.range(0));
  absl::string_view const subject(text.data(), text.size());  // not std::string_view in every Abseil build
  if (static_cast<size_t>(rgx_split(",", ToCow(text)).Length()) !=
      std::vector<std::string>(absl::StrSplit(subject, ',')).size()) {
    state.SkipWithError("absl::StrSplit and rgx_split disagree on the number of pieces");
    return;
  }
  for (auto _ : state) {
    std::vector<std::string> pieces = absl::StrSplit(subject, ',');
    benchmark::DoNotOptimize(pieces.data());
  }
  SetThroughput(state);
}
#endif

struct Substitution {
  char const* pattern;
  char const* replacement;
  bool sameText;  // whether rgx_subn and pcre2_substitute give the same text
};

// Every comma becomes a semicolon.
Substitution const kCommas = {",", ";", true};
// Every digit group is bracketed. rgx_subn expands "$1" once, against the
// first match, while pcre2_substitute expands it for each match: the work per
// match is alike, the texts differ.
Substitution const kDigits = {"([0-9]+)", "[$1]", false};

void SubnRgx(benchmark::State& state, char const* pattern, std::string const& replacement, std::string const& text) {
  cow_String const subject = ToCow(text);
  cow_String const compiled(pattern);
  cow_String const replacing = ToCow(replacement);
  for (auto _ : state) {
    cow_String out = rgx_subn(compiled, replacing, subject, INT_MAX);
    benchmark::DoNotOptimize(out);
  }
}

// pcre2_substitute with a global replacement and its default (not extended)
// replacement syntax.
void SubnPcre2(benchmark::State& state, char const* pattern, std::string const& replacement, std::string const& text,
               bool sameText) {
  Pcre2Pattern const compiled(pattern);
  if (!compiled.IsValid()) {
    state.SkipWithError("the pattern does not compile");
    return;
  }
  auto const subject = reinterpret_cast<PCRE2_SPTR>(text.data());
  auto const replacing = reinterpret_cast<PCRE2_SPTR>(replacement.data());
  auto substitute = [&](PCRE2_UCHAR* out, PCRE2_SIZE& length, uint32_t options) {
    return pcre2_substitute(compiled.Code(), subject, text.size(), 0, PCRE2_SUBSTITUTE_GLOBAL | options,
                            compiled.Data(), nullptr, replacing, replacement.size(), out, &length);
  };
  // The first call only measures the output, terminating NUL included.
  PCRE2_SIZE needed = 0;
  PCRE2_UCHAR probe = 0;
  substitute(&probe, needed, PCRE2_SUBSTITUTE_OVERFLOW_LENGTH);
  std::vector<PCRE2_UCHAR> buffer(needed);
  for (auto _ : state) {
    PCRE2_SIZE length = buffer.size();
    int replaced = substitute(buffer.data(), length, 0);
    benchmark::DoNotOptimize(replaced);
    benchmark::DoNotOptimize(buffer.data());
  }
  if (substitute(buffer.data(), needed, 0) < 0) {
    state.SkipWithError("pcre2_substitute failed");
  } else if (sameText) {
    cow_String const ours = rgx_subn(pattern, ToCow(replacement), ToCow(text), INT_MAX);
    if (std::string_view(ours.c_str(), static_cast<size_t>(ours.Length())) !=
        std::string_view(reinterpret_cast<char const*>(buffer.data()), needed)) {
      state.SkipWithError("pcre2_substitute and rgx_subn disagree");
    }
  }
}

void SubnFieldsRgx(benchmark::State& state, Substitution const& s) {
  SubnRgx(state, s.pattern, s.replacement, MakeFields(state.range(0)));
  SetThroughput(state);
}

void SubnFieldsPcre2(benchmark::State& state, Substitution const& s) {
  SubnPcre2(state, s.pattern, s.replacement, MakeFields(state.range(0)), s.sameText);
  SetThroughput(state);
}

void BM_SubnCommasRgx(benchmark::State& state) { SubnFieldsRgx(state, kCommas); }
void BM_SubnCommasPcre2(benchmark::State& state) { SubnFieldsPcre2(state, kCommas); }
void BM_SubnDigitsRgx(benchmark::State& state) { SubnFieldsRgx(state, kDigits); }
void BM_SubnDigitsPcre2(benchmark::State& state) { SubnFieldsPcre2(state, kDigits); }

// One match and a replacement of range(0) "$1" references: the cost of
// expanding the replacement, per reference. The subject has one match, so
// both give the same text.
std::string ManyReferences(int64_t count) {
  std::string replacement;
  for (int64_t i = 0; i < count; ++i) replacement += "$1";
  return replacement;
}

void SetReferenceThroughput(benchmark::State& state) {
  state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_SubnReferencesRgx(benchmark::State& state) {
  SubnRgx(state, "(b)", ManyReferences(state.range(0)), "abc");
  SetReferenceThroughput(state);
}

void BM_SubnReferencesPcre2(benchmark::State& state) {
  SubnPcre2(state, "(b)", ManyReferences(state.range(0)), "abc", true);
  SetReferenceThroughput(state);
}

#define SUBJECT_SIZES(f) BENCHMARK(f)->Arg(1 << 10)->Arg(1 << 20)->Unit(benchmark::kMicrosecond)

SUBJECT_SIZES(BM_SplitRgx);
SUBJECT_SIZES(BM_SplitPcre2Loop);
#ifdef PLINTOR_BENCH_HAVE_ABSL
SUBJECT_SIZES(BM_SplitAbsl);
#endif
SUBJECT_SIZES(BM_SubnCommasRgx);
SUBJECT_SIZES(BM_SubnCommasPcre2);
SUBJECT_SIZES(BM_SubnDigitsRgx);
SUBJECT_SIZES(BM_SubnDigitsPcre2);

#define REFERENCE_COUNTS(f) BENCHMARK(f)->Arg(40000)->Arg(640000)->Unit(benchmark::kMillisecond)

REFERENCE_COUNTS(BM_SubnReferencesRgx);
REFERENCE_COUNTS(BM_SubnReferencesPcre2);

}  // namespace

int main(int argc, char** argv) { return PlintorBenchMain(argc, argv); }
