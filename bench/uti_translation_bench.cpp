// Finding a key from its label: the translation map's linear walk against a
// std::unordered_map reverse index from label to key, over 10, 1,000 and
// 100,000 entries. Each iteration looks up the next label of a fixed
// shuffled sequence, so every entry is asked for in turn.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <random>
#include <string>
#include <unordered_map>
#include <vector>

#include "bench/plintor_bench_main.h"
#include "uti/uti_TranslationMap.h"

namespace {

std::vector<std::string> Labels(int count) {
  std::vector<std::string> labels;
  labels.reserve(static_cast<size_t>(count));
  for (int i = 0; i < count; ++i) labels.push_back("Quantity label " + std::to_string(i * 7919));
  return labels;
}

// The order in which the labels are asked for.
std::vector<std::string> Queries(std::vector<std::string> labels) {
  std::mt19937 random(12345);
  std::shuffle(labels.begin(), labels.end(), random);
  return labels;
}

void BM_TranslationMapLabelKey(benchmark::State& state) {
  std::vector<std::string> const labels = Labels(static_cast<int>(state.range(0)));
  uti_TranslationMap map;
  for (size_t i = 0; i < labels.size(); ++i)
    map.Insert(static_cast<unsigned>(i), atr_String(labels[i].c_str()), cow_String(labels[i].c_str()));
  std::vector<atr_String> queries;
  for (std::string const& q : Queries(labels)) queries.emplace_back(q.c_str());
  size_t next = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(map.LabelKey(queries[next]));
    if (++next == queries.size()) next = 0;
  }
}
BENCHMARK(BM_TranslationMapLabelKey)->Arg(10)->Arg(1000)->Arg(100000);

void BM_UnorderedMapLabelKey(benchmark::State& state) {
  std::vector<std::string> const labels = Labels(static_cast<int>(state.range(0)));
  std::unordered_map<std::string, unsigned> index;
  for (size_t i = 0; i < labels.size(); ++i) index.emplace(labels[i], static_cast<unsigned>(i));
  std::vector<std::string> const queries = Queries(labels);
  size_t next = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(index.find(queries[next])->second);
    if (++next == queries.size()) next = 0;
  }
}
BENCHMARK(BM_UnorderedMapLabelKey)->Arg(10)->Arg(1000)->Arg(100000);

}  // namespace

int main(int argc, char** argv) { return PlintorBenchMain(argc, argv); }
