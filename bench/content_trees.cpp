// Reading prefab documents into object trees: a chain (every object the only
// child of the one above, up to the deepest tree a file may hold) and a flat
// tree of the same number of objects. Reading costs time in proportion to
// the number of objects, however they nest: the chain's cost per object
// ("ns_per_object") stays level as the depth grows, and close to the flat
// tree's.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/core/prefab.h"
#include "engine/testing/world.h"

namespace {

std::string Chain(int objects) {
  std::string text = R"({"format":"engine.prefab/1","root":)";
  for (int i = 1; i < objects; ++i) text += R"({"name":"n","children":[)";
  text += R"({"name":"leaf"})";
  for (int i = 1; i < objects; ++i) text += "]}";
  return text + "}";
}

std::string Flat(int objects) {
  std::string text = R"({"format":"engine.prefab/1","root":{"name":"root","children":[)";
  for (int i = 1; i < objects; ++i) text += std::string(i > 1 ? "," : "") + R"({"name":"n"})";
  return text + "]}}";
}

void Read(benchmark::State& state, const std::string& text) {
  engine::testing::World world;
  const engine::Json doc = engine::parse_json_text(text, "bench.prefab.json");
  for (auto _ : state) {
    auto prefab = engine::Prefab::from_json(doc, "bench.prefab.json");
    benchmark::DoNotOptimize(prefab.get());
  }
  state.SetComplexityN(state.range(0));
  // Objects read per nanosecond, inverted: nanoseconds per object.
  state.counters["ns_per_object"] =
      benchmark::Counter(static_cast<double>(state.iterations()) * static_cast<double>(state.range(0)) * 1e-9,
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_ReadChain(benchmark::State& state) { Read(state, Chain(static_cast<int>(state.range(0)))); }
void BM_ReadFlat(benchmark::State& state) { Read(state, Flat(static_cast<int>(state.range(0)))); }

BENCHMARK(BM_ReadChain)->RangeMultiplier(2)->Range(32, engine::kMaxTreeDepth)->Complexity(benchmark::oN);
BENCHMARK(BM_ReadFlat)->RangeMultiplier(2)->Range(32, engine::kMaxTreeDepth)->Complexity(benchmark::oN);

}  // namespace
