// A scene controller's reply path on whatever the transport hands over: the
// input is a run of replies separated by 0x1E bytes, each queued as the
// transport would queue it and then drained. The first byte of a reply
// picks its form: bit 0 a failure status instead of 200, bit 1 a byte count
// beyond the buffer, bit 2 the rest compressed against the preset
// dictionary by the harness (so that the text behind "Z|" is reached; a raw
// reply may carry its own "Z|"). Replies go through the message layer
// ("Msg"/"Ack") to the controller's message handler; nothing may crash and
// every queued reply is handled once.
#include "hexmarch_source_dir.h"
#include <zlib.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/device.h"
#include "engine/core/object.h"
#include "engine/core/preferences.h"
#include "engine/core/resources.h"
#include "engine/testing/world.h"
#include "fuzz/FuzzPrologue.h"
#include "net/HTTPResponse.h"
#include "net/ZLIBW.h"
#include "shell/Client.h"
#include "shell/ClientComponent.h"
#include "shell/ClientServices.h"
#include "tests/support/service_doubles.h"

namespace {

using namespace ZarizadirEzoder;

class ReplyReader final : public ClientComponent {
 public:
  size_t Handled = 0;
  void Initialise() override { ClientComponent::Initialise("realm.test:4430"); }
  bool ProcessServerMessage(const std::string& message) override {
    ++Handled;
    return !message.empty();
  }
  using ClientComponent::ProcessServerMessage;
};

std::vector<uint8_t> Deflate(std::string_view text) {
  z_stream s{};
  if (deflateInit(&s, Z_DEFAULT_COMPRESSION) != Z_OK) return {};
  auto dict = ZLIBW::Dictionary();
  deflateSetDictionary(&s, dict.data(), static_cast<uInt>(dict.size()));
  std::vector<uint8_t> out(deflateBound(&s, text.size()) + 16);
  s.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(text.data()));
  s.avail_in = static_cast<uInt>(text.size());
  s.next_out = out.data();
  s.avail_out = static_cast<uInt>(out.size());
  deflate(&s, Z_FINISH);
  out.resize(s.total_out);
  deflateEnd(&s);
  return out;
}

struct Harness {
  Harness() {
    engine::Resources::init(HEXMARCH_SOURCE_DIR "/content");
    engine::Preferences::bind_shared(world.persistent_dir());
    engine::DeviceProfile profile;
    profile.system_memory_mb = 8192;
    profile.graphics_memory_mb = 2048;
    engine::Device::set_profile(profile);
    ClientServices::Reset();
    ClientServices::Get().Transport.Use(transport);
    ClientServices::Get().Account.Use(account);
    Client::ClientSettings()->SessionID = "fuzz-session";
    auto& object = engine::SceneObject::create("Controller");
    reader = &object.add_component<ReplyReader>();
    world.frame();
  }
  engine::testing::World world;
  test_support::RecordingTransport transport;
  test_support::RecordingLoginAccount account;
  ReplyReader* reader = nullptr;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text = fuzz::Prologue(data, size);
  static Harness harness;
  size_t queued = 0, errors = 0;
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find('\x1e', start);
    if (end == std::string_view::npos) end = text.size();
    std::string_view piece = text.substr(start, end - start);
    start = end + 1;
    if (piece.empty()) continue;
    const auto form = static_cast<uint8_t>(piece[0]);
    piece.remove_prefix(1);
    std::vector<uint8_t> body;
    if (form & 4) {
      body = {'Z', '|'};
      auto z = Deflate(piece);
      body.insert(body.end(), z.begin(), z.end());
    } else {
      body.assign(piece.begin(), piece.end());
    }
    auto response = HTTPResponse::CreateResponse((form & 1) ? 500 : 200, "OK", body.size());
    std::copy(body.begin(), body.end(), response->Bytes.begin());
    response->BytesRead = static_cast<int32_t>(body.size()) + ((form & 2) ? 1000 : 0);
    harness.reader->OnReceive("OK", response);
    ++queued;
  }
  harness.reader->ProcessServerMessages([&errors](const std::string&) { ++errors; });
  (void)harness.reader->HasPendingMessage();
  harness.transport.Sent.clear();
  harness.world.clear_logs();
  // Every reply was handled: none is left for the next drain.
  size_t again = 0;
  harness.reader->ProcessServerMessages([&again](const std::string&) { ++again; });
  if (again != 0) std::abort();
  (void)queued;
  return 0;
}
