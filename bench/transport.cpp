// Inflating and dispatching one large compressed realm-state reply the way
// the client does (a controller's ProcessServerMessage: inflation, decoding,
// the message layer's acknowledgement and the body handed to the scene),
// against bare zlib inflation of the same bytes in the same run. The counter
// "dispatch_vs_bare" is the throughput ratio (1.0 = no overhead over zlib).
#include "hexmarch_source_dir.h"
#include <benchmark/benchmark.h>

#include <zlib.h>

#include <chrono>
#include <memory>
#include <random>
#include <span>
#include <string>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/preferences.h"
#include "engine/core/resources.h"
#include "engine/testing/world.h"
#include "net/ZLIBW.h"
#include "shell/Client.h"
#include "shell/ClientComponent.h"
#include "shell/ClientServices.h"
#include "tests/support/service_doubles.h"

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

// A scene controller that takes the bodies and does nothing with them.
class BodySink : public ZarizadirEzoder::ClientComponent {
 public:
  size_t bodyBytes = 0;
  void Initialise() override { ClientComponent::Initialise("realm.bench:4430"); }
  bool ProcessServerMessage(const std::string& message) override {
    bodyBytes += message.size();
    return false;
  }
  using ClientComponent::ProcessServerMessage;
};

// The client's world for one controller: the shipped settings, preferences in
// a scratch folder and a transport that only records the acknowledgements.
struct ControllerWorld {
  ControllerWorld() {
    engine::Resources::init(HEXMARCH_SOURCE_DIR "/content");
    engine::Preferences::bind_shared(world.persistent_dir());
    ZarizadirEzoder::ClientServices::Reset();
    ZarizadirEzoder::ClientServices::Get().Transport.Use(transport);
    auto& object = engine::SceneObject::create("Controller");
    sink = &object.add_component<BodySink>();
    world.frame();  // on_start: Initialise
  }
  ~ControllerWorld() {
    ZarizadirEzoder::Client::DestroyInstance();
    ZarizadirEzoder::ClientServices::Reset();
    engine::Preferences::bind_shared({});
  }
  engine::testing::World world;
  test_support::RecordingTransport transport;
  BodySink* sink = nullptr;
};

// The client's path, through the controller. The message layer is restarted
// first so the same numbered message counts as new each time.
size_t dispatch(ControllerWorld& w, const std::vector<uint8_t>& reply) {
  w.sink->ResetAcksendReceive();
  w.transport.Sent.clear();
  w.sink->bodyBytes = 0;
  w.sink->ProcessServerMessage("", std::span<const uint8_t>(reply.data(), reply.size()));
  return w.sink->bodyBytes + w.transport.Sent.size();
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
  ControllerWorld w;
  for (auto _ : state) benchmark::DoNotOptimize(dispatch(w, f.reply));
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * f.text.size()));
}
BENCHMARK(BM_InflateAndDispatch);

// Both paths interleaved in one loop, so the ratio compares like with like.
void BM_DispatchVersusBareZlib(benchmark::State& state) {
  using Clock = std::chrono::steady_clock;
  const Fixture& f = fixture();
  std::vector<uint8_t> out(ZLIBW::MaximumInflatedSize);
  ControllerWorld w;
  Clock::duration bare{}, full{};
  for (auto _ : state) {
    auto t0 = Clock::now();
    benchmark::DoNotOptimize(bare_inflate(f.reply, out));
    auto t1 = Clock::now();
    benchmark::DoNotOptimize(dispatch(w, f.reply));
    auto t2 = Clock::now();
    bare += t1 - t0;
    full += t2 - t1;
  }
  double bare_s = std::chrono::duration<double>(bare).count();
  double full_s = std::chrono::duration<double>(full).count();
  state.counters["compressed_bytes"] = static_cast<double>(f.reply.size());
  state.counters["inflated_bytes"] = static_cast<double>(f.text.size());
  state.counters["dispatch_vs_bare"] = full_s > 0 ? bare_s / full_s : 0.0;
  state.counters["body_bytes"] = static_cast<double>(w.sink->bodyBytes);
}
BENCHMARK(BM_DispatchVersusBareZlib);

}  // namespace
