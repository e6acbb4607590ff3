// rgx_match on a pattern the thread has already compiled, against PCRE2
// called directly (compiled code and match data reused; interpreted, and
// JIT-compiled where the library has a JIT compiler), std::regex and,
// when available, RE2 and Boost.Regex. Every engine reports the whole match
// and each group of the same pattern on the same subject.
#include <benchmark/benchmark.h>

#include <cstring>
#include <regex>
#include <string>
#include <vector>

// Times every pairing of a pattern case with a regex engine. RegisterAll walks both tables and
// registers one benchmark per pair, handing the case to the engine's run function. Each run
// function prepares its pattern, checks once that the outcome is the one the case expects, and
// then times repeated matches. The width must be defined before pcre2.h is included, because the
// header uses it to map generic names such as pcre2_match to the 8-bit functions.
#define PCRE2_CODE_UNIT_WIDTH 8
#include <pcre2.h>

#ifdef PLINTOR_BENCH_HAVE_RE2
#include <re2/re2.h>
#endif
#ifdef PLINTOR_BENCH_HAVE_BOOST
#include <boost/regex.hpp>
#endif

#include "bench/plintor_bench_main.h"
#include "cow/cow_String.h"
#include "rgx/rgx_funcs.h"

namespace {

struct Case {
  char const* name;
  char const* pattern;
  char const* subject;
  bool matches;
};

// The word stands near the end of a 64-byte text.
char const kText64[] = "Pack my box with five dozen liquor jugs, then find the needle...";
// sizeof counts the terminating NUL, hence the minus 1.
static_assert(sizeof kText64 - 1 == 64);

Case const kCases[] = {
    {"Literal", "needle", kText64, true},
    {"Url", "^([a-zA-Z\\+\\.-]+)://([^/]*)(/.*)?$", "https://www.example.com/path/to/some/resource.html?q=1", true},
    {"NoMatch", "[0-9]{4}-[0-9]{2}-[0-9]{2}", kText64, false},
};

// An engine that gives the wrong answer is reported as an error instead of a time: once
// SkipWithError has been called, the timed loop that follows runs no iterations.
void CheckMatched(benchmark::State& state, Case const& c, bool matched) {
  if (matched != c.matches) state.SkipWithError("the engine disagrees on whether the pattern matches");
}

void BM_Rgx(benchmark::State& state, Case const& c) {
  cow_String const pattern(c.pattern);
  CheckMatched(state, c, rgx_match(pattern, c.subject).IsMatched());  // compiles into the cache
  for (auto _ : state) {
    rgx_ReIterator it = rgx_match(pattern, c.subject);
    benchmark::DoNotOptimize(it);
  }
}

void RunPcre2(benchmark::State& state, Case const& c, bool jit) {
  int error = 0;
  PCRE2_SIZE offset = 0;
  pcre2_code* code = pcre2_compile(reinterpret_cast<PCRE2_SPTR>(c.pattern), PCRE2_ZERO_TERMINATED, 0, &error,
                                   &offset, nullptr);
  if (!code) {
    state.SkipWithError("the pattern does not compile");
    return;
  }
  // Zero means success. From then on the same pcre2_match call runs the machine code, so both
  // PCRE2 variants can share one loop.
  if (jit && pcre2_jit_compile(code, PCRE2_JIT_COMPLETE) != 0) {
    pcre2_code_free(code);
    state.SkipWithError("no JIT compiler for the pattern");
    return;
  }
  pcre2_match_data* data = pcre2_match_data_create_from_pattern(code, nullptr);
  auto const subject = reinterpret_cast<PCRE2_SPTR>(c.subject);
  size_t const length = std::strlen(c.subject);
  // pcre2_match returns one more than the highest group that was set: 1 for Literal, 4 for Url
  // with its three groups. No match and errors are negative. Zero would mean too few offset pairs,
  // which data sized from the pattern rules out.
  CheckMatched(state, c, pcre2_match(code, subject, length, 0, 0, data, nullptr) > 0);
  for (auto _ : state) {
    int pairs = pcre2_match(code, subject, length, 0, 0, data, nullptr);
    benchmark::DoNotOptimize(pairs);
    benchmark::DoNotOptimize(pcre2_get_ovector_pointer(data));
  }
  pcre2_match_data_free(data);
  pcre2_code_free(code);
}

void BM_Pcre2(benchmark::State& state, Case const& c) { RunPcre2(state, c, false); }

void BM_Pcre2Jit(benchmark::State& state, Case const& c) { RunPcre2(state, c, true); }

// std::regex and boost::regex alike: regex_search is found by the types.
template <class Regex, class Match>
void BM_Search(benchmark::State& state, Case const& c) {
  // A malformed pattern throws from this constructor, so there is no validity test as in the other
  // engines.
  Regex const re(c.pattern);
  Match m;
  CheckMatched(state, c, regex_search(c.subject, m, re));
  for (auto _ : state) {
    bool matched = regex_search(c.subject, m, re);
    benchmark::DoNotOptimize(matched);
    benchmark::DoNotOptimize(m);
  }
}

#ifdef PLINTOR_BENCH_HAVE_RE2
void BM_Re2(benchmark::State& state, Case const& c) {
  RE2 const re(c.pattern);
  if (!re.ok()) {
    state.SkipWithError("the pattern does not compile");
    return;
  }
  // Slot 0 receives the whole match and the rest one group each, so Url needs 1 + 3 = 4 slots.
  std::vector<re2::StringPiece> groups(1 + static_cast<size_t>(re.NumberOfCapturingGroups()));
  re2::StringPiece const subject(c.subject);
  int const n = static_cast<int>(groups.size());
  CheckMatched(state, c, re.Match(subject, 0, subject.size(), RE2::UNANCHORED, groups.data(), n));
  for (auto _ : state) {
    bool matched = re.Match(subject, 0, subject.size(), RE2::UNANCHORED, groups.data(), n);
    benchmark::DoNotOptimize(matched);
    benchmark::DoNotOptimize(groups.data());
  }
}
#endif

struct Engine {
  char const* name;
  void (*run)(benchmark::State&, Case const&);
};

Engine const kEngines[] = {
    {"rgx", &BM_Rgx},
    {"pcre2", &BM_Pcre2},
    {"pcre2_jit", &BM_Pcre2Jit},
    {"std_regex", &BM_Search<std::regex, std::cmatch>},
#ifdef PLINTOR_BENCH_HAVE_RE2
    {"re2", &BM_Re2},
#endif
#ifdef PLINTOR_BENCH_HAVE_BOOST
    {"boost_regex", &BM_Search<boost::regex, boost::cmatch>},
#endif
};

void RegisterAll() {
  for (Case const& c : kCases) {
    for (Engine const& e : kEngines) {
      // Gives names such as BM_Match/Url/pcre2_jit, which a benchmark filter can select by case or
      // by engine.
      std::string const name = std::string("BM_Match/") + c.name + "/" + e.name;
      benchmark::RegisterBenchmark(name.c_str(), e.run, c);
    }
  }
}

}  // namespace

int main(int argc, char** argv) {
  // Registration has to come first, since PlintorBenchMain runs only what is registered by then.
  RegisterAll();
  return PlintorBenchMain(argc, argv);
}
