// Reading the recorded mid-game realm state stream into a client realm state
// against two bare whitespace tokenizers over the same bytes, measured
// interleaved in the same run: the client's own word reader (the character
// source and ReadWord every stream reader stands on, doing nothing with the
// words) and a plain byte loop that splits at white space and copies each
// word into a string. "state_vs_word_reader" and "state_vs_byte_loop" are the
// throughput ratios (1.0 = the state reader is as fast as the tokenizer).
// The first read into a fresh state, what a connect costs, is measured
// against a warm read of the same bytes: "first_vs_warm" is their time ratio.
#include "hexmarch_source_dir.h"
#include <benchmark/benchmark.h>

#include <chrono>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "realm/client/ClientRealmServices.h"
#include "realm/client/ClientRealmState.h"
#include "realm/display/ClientStructure.h"
#include "realm/grid/ClientHexGrid.h"
#include "base/ParsingHelpers.h"
#include "base/TextReader.h"
#include "tests/support/null_realm_scene.h"
#include "tests/support/test_realm_state.h"

namespace {

using namespace ZarizadirEzoder;

const std::string& Fixture() {
  static const std::string text = [] {
    std::ifstream in(std::string(HEXMARCH_SOURCE_DIR) + "/tests/fixtures/realm/mid_game_state.txt", std::ios::binary);
    std::stringstream buffer;
    buffer << in.rdbuf();
    return buffer.str();
  }();
  return text;
}

// The tokenizers are kept out of line at a fixed alignment, so that their
// speed does not move with the layout of the code around them.
#define BENCH_BASELINE __attribute__((noinline, aligned(64)))

BENCH_BASELINE size_t BareTokenize(const std::string& text) {
  size_t words = 0;
  std::string word;
  for (char c : text) {
    if (c == ' ' || c == '\n' || c == '\r' || c == '\t') {
      if (!word.empty()) {
        ++words;
        benchmark::DoNotOptimize(word.data());
        word.clear();
      }
    } else {
      word += c;
    }
  }
  return words + (word.empty() ? 0 : 1);
}

BENCH_BASELINE size_t WordReaderTokenize(const std::string& text) {
  TextViewReader reader(text);
  size_t words = 0;
  while (auto word = ParsingHelpers::ReadWord(reader)) {
    benchmark::DoNotOptimize(word->data());
    ++words;
  }
  return words;
}

struct Realm {
  // The recorded realm: 40 x 40 cells in 5 x 5 regions, on the client grid
  // (which reads the stream's grid section), with the realm's own readers of
  // every section.
  Realm()
      : Regions(8, 8, 5, 5),
        Grid(40, 40, Regions, ClientTerrainSetup{}, nullptr, std::make_unique<ClientDisplayFactory>()),
        State(&Services, ::RealmModeType::Normal, Grid) {}
  // Like the tokenizers, the readers work on the bytes where they lie.
  size_t Read(const std::string& text) {
    TextViewReader reader(text);
    return State.DeserializeState(reader).size() + (State.LastStreamError() ? 1 : 0);
  }
  test_support::NullRealmServices Services;
  testing_realm::TestRegionGrid Regions;
  ClientHexGrid Grid;
  ClientRealmState State;
};

void BM_BareTokenizer(benchmark::State& state) {
  const std::string& text = Fixture();
  for (auto _ : state) benchmark::DoNotOptimize(BareTokenize(text));
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_BareTokenizer);

void BM_WordReader(benchmark::State& state) {
  const std::string& text = Fixture();
  for (auto _ : state) benchmark::DoNotOptimize(WordReaderTokenize(text));
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_WordReader);

void BM_ReadStateStream(benchmark::State& state) {
  const std::string& text = Fixture();
  Realm realm;
  for (auto _ : state) benchmark::DoNotOptimize(realm.Read(text));
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_ReadStateStream);

void BM_StateVersusTokenizer(benchmark::State& state) {
  using Clock = std::chrono::steady_clock;
  const std::string& text = Fixture();
  Realm realm;
  Clock::duration bytes{}, words{}, full{};
  for (auto _ : state) {
    auto t0 = Clock::now();
    benchmark::DoNotOptimize(BareTokenize(text));
    auto t1 = Clock::now();
    benchmark::DoNotOptimize(WordReaderTokenize(text));
    auto t2 = Clock::now();
    benchmark::DoNotOptimize(realm.Read(text));
    auto t3 = Clock::now();
    bytes += t1 - t0;
    words += t2 - t1;
    full += t3 - t2;
  }
  auto seconds = [](Clock::duration d) { return std::chrono::duration<double>(d).count(); };
  state.counters["stream_bytes"] = static_cast<double>(text.size());
  state.counters["state_vs_word_reader"] = seconds(full) > 0 ? seconds(words) / seconds(full) : 0.0;
  state.counters["state_vs_byte_loop"] = seconds(full) > 0 ? seconds(bytes) / seconds(full) : 0.0;
  state.counters["rejected"] = realm.State.LastStreamError() ? 1.0 : 0.0;
}
BENCHMARK(BM_StateVersusTokenizer);

void BM_FirstReadVersusWarmRead(benchmark::State& state) {
  using Clock = std::chrono::steady_clock;
  const std::string& text = Fixture();
  Clock::duration first{}, warm{};
  for (auto _ : state) {
    state.PauseTiming();
    auto realm = std::make_unique<Realm>();
    state.ResumeTiming();
    auto t0 = Clock::now();
    benchmark::DoNotOptimize(realm->Read(text));
    auto t1 = Clock::now();
    benchmark::DoNotOptimize(realm->Read(text));
    auto t2 = Clock::now();
    first += t1 - t0;
    warm += t2 - t1;
    state.PauseTiming();
    realm.reset();
    state.ResumeTiming();
  }
  auto seconds = [](Clock::duration d) { return std::chrono::duration<double>(d).count(); };
  const double n = static_cast<double>(state.iterations());
  state.counters["first_read_ms"] = n > 0 ? 1000 * seconds(first) / n : 0.0;
  state.counters["warm_read_ms"] = n > 0 ? 1000 * seconds(warm) / n : 0.0;
  state.counters["first_vs_warm"] = seconds(warm) > 0 ? seconds(first) / seconds(warm) : 0.0;
}
BENCHMARK(BM_FirstReadVersusWarmRead);

}  // namespace
