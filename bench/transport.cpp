// Inflating and dispatching one large compressed realm-state reply, against
// bare zlib inflation of the same bytes in the same run. The counter
// "dispatch_vs_bare" is the throughput ratio (1.0 = no overhead over zlib).
#include <benchmark/benchmark.h>

#include <zlib.h>

#include <chrono>
#include <random>
#include <string>
#include <vector>

#include "net/AckSendReceive.h"
#include "net/ZLIBW.h"

using ZarizadirEzoder::ZLIBW;

namespace {

// About 200 KB of text shaped like the realm state stream: cell records of
// type names, states and numbers, each word followed by a blank.
std::string realm_state_packet() {
  static const char* kWords[] = {"Grass", "Sand", "Sea", "Slope", "Riverbed", "PineForest", "DecidForest", "Path",
                                 "OuterWall", "Structure", "Houses", "Mansions", "Market", "Church", "BlackSmith",
                                 "Producing", "Collector", "Grazer", "Sheep", "None", "True", "False", "Food", "Wood"};
  std::mt19937 rng(7);
  std::string text = "Msg 7\nState ";
  while (text.size() < 200 * 1024) {
    text += "Cell ";
    text += std::to_string(rng() % 64) + " " + std::to_string(rng() % 64) + " ";
    for (int i = 0; i < 6; ++i) {
      text += kWords[rng() % std::size(kWords)];
      text += ' ';
    }
    text += std::to_string(rng() % 1000) + " " + std::to_string(rng() % 10) + " \n";
  }
  return text;
}

std::vector<uint8_t> compressed_reply(const std::string& text) {
  z_stream zs{};
  deflateInit(&zs, 6);
  auto dict = ZLIBW::Dictionary();
  deflateSetDictionary(&zs, dict.data(), static_cast<uInt>(dict.size()));
  std::vector<uint8_t> out(deflateBound(&zs, static_cast<uLong>(text.size())) + 2);
  out[0] = 'Z';
  out[1] = '|';
  zs.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(text.data()));
  zs.avail_in = static_cast<uInt>(text.size());
  zs.next_out = out.data() + 2;
  zs.avail_out = static_cast<uInt>(out.size() - 2);
  deflate(&zs, Z_FINISH);
  out.resize(zs.total_out + 2);
  deflateEnd(&zs);
  return out;
}

struct Fixture {
  std::string text = realm_state_packet();
  std::vector<uint8_t> reply = compressed_reply(text);
};

const Fixture& fixture() {
  static const Fixture f;
  return f;
}

// zlib alone: inflate with the dictionary into a buffer sized for the text.
size_t bare_inflate(const std::vector<uint8_t>& reply, std::vector<uint8_t>& out) {
  z_stream zs{};
  inflateInit(&zs);
  zs.next_in = const_cast<Bytef*>(reply.data() + 2);
  zs.avail_in = static_cast<uInt>(reply.size() - 2);
  zs.next_out = out.data();
  zs.avail_out = static_cast<uInt>(out.size());
  int rc = inflate(&zs, Z_NO_FLUSH);
  if (rc == Z_NEED_DICT) {
    auto dict = ZLIBW::Dictionary();
    inflateSetDictionary(&zs, dict.data(), static_cast<uInt>(dict.size()));
    rc = inflate(&zs, Z_NO_FLUSH);
  }
  size_t produced = zs.total_out;
  inflateEnd(&zs);
  return rc == Z_STREAM_END ? produced : 0;
}

// The client's path: decode the reply (inflate, read as UTF-8) and hand the
// packet to the message layer, which acknowledges it and returns its body.
size_t dispatch(const std::vector<uint8_t>& reply) {
  size_t acks = 0;
  AckSendReceive layer(0, 4.0f, [&acks](int, const std::string&) { ++acks; });
  std::string text = ZarizadirEzoder::DecodeReplyText(reply);
  auto body = layer.ReceiveMessage(text);
  return (body ? body->size() : 0) + acks;
}

void BM_BareZlibInflate(benchmark::State& state) {
  const Fixture& f = fixture();
  std::vector<uint8_t> out(ZLIBW::MaximumInflatedSize);
  for (auto _ : state) benchmark::DoNotOptimize(bare_inflate(f.reply, out));
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * f.text.size()));
}
BENCHMARK(BM_BareZlibInflate);

void BM_InflateAndDispatch(benchmark::State& state) {
  const Fixture& f = fixture();
  for (auto _ : state) benchmark::DoNotOptimize(dispatch(f.reply));
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * f.text.size()));
}
BENCHMARK(BM_InflateAndDispatch);

// Both paths interleaved in one loop, so the ratio compares like with like.
void BM_DispatchVersusBareZlib(benchmark::State& state) {
  using Clock = std::chrono::steady_clock;
  const Fixture& f = fixture();
  std::vector<uint8_t> out(ZLIBW::MaximumInflatedSize);
  Clock::duration bare{}, full{};
  for (auto _ : state) {
    auto t0 = Clock::now();
    benchmark::DoNotOptimize(bare_inflate(f.reply, out));
    auto t1 = Clock::now();
    benchmark::DoNotOptimize(dispatch(f.reply));
    auto t2 = Clock::now();
    bare += t1 - t0;
    full += t2 - t1;
  }
  double bare_s = std::chrono::duration<double>(bare).count();
  double full_s = std::chrono::duration<double>(full).count();
  state.counters["compressed_bytes"] = static_cast<double>(f.reply.size());
  state.counters["inflated_bytes"] = static_cast<double>(f.text.size());
  state.counters["dispatch_vs_bare"] = full_s > 0 ? bare_s / full_s : 0.0;
}
BENCHMARK(BM_DispatchVersusBareZlib);

}  // namespace
