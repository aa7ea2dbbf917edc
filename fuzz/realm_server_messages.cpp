// The realm scene's controller on whatever the realm server and the login
// server answer: the key lines (SESSION=, REALM_BOX=, GUID=, ...), every
// message type and its body, and a second realm layout. The first byte picks
// the way in: bit 0 clear hands the rest to ProcessServerMessage as a reply
// of the realm server, bit 0 set returns it from the login server (bit 1:
// as a failure) for the next frame step. A malformed message may only be a
// FormatError; the controller stays usable, and is rebuilt when a reply made
// it leave the scene.
#include "hexmarch_source_dir.h"
#include <cstddef>
#include <cstdint>
#include <fstream>
#include <memory>
#include <optional>
#include <sstream>
#include <string>

#include "engine/core/device.h"
#include "engine/core/object.h"
#include "engine/core/object_world.h"
#include "engine/core/preferences.h"
#include "engine/core/resources.h"
#include "engine/core/screen.h"
#include "engine/testing/world.h"
#include "fuzz/FuzzPrologue.h"
#include "realm/client/ClientRealm.h"
#include "realm/client/ClientRealmState.h"
#include "realm/client/RealmSceneServices.h"
#include "shell/Client.h"
#include "shell/ClientServices.h"
#include "base/FormatError.h"
#include "tests/support/null_realm_scene.h"
#include "tests/support/service_doubles.h"

namespace {

using namespace ZarizadirEzoder;

// A login server whose next answer the harness sets.
class ScriptedLogin final : public test_support::NullRealmLoginClient {
 public:
  std::optional<LoginResult> Next;
  std::optional<LoginResult> Update() override {
    std::optional<LoginResult> result = std::move(Next);
    Next.reset();
    return result;
  }
};

class Accounts final : public IRealmAccountServices {
 public:
  std::shared_ptr<ScriptedLogin> Login = std::make_shared<ScriptedLogin>();
  std::shared_ptr<IRealmLoginClient> CreateLoginClient() override { return Login; }
  std::unique_ptr<ILegalServiceUpdater> CreateLegalServiceUpdater() override { return nullptr; }
};

std::string Layout() {
  std::ifstream in(std::string(HEXMARCH_SOURCE_DIR) + "/tests/fixtures/realm/layout_mid_game_realm.txt",
                   std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

struct Harness {
  Harness() {
    engine::Resources::init(HEXMARCH_SOURCE_DIR "/content");
    engine::Preferences::bind_shared(world.persistent_dir());
    engine::DeviceProfile profile;
    profile.system_memory_mb = 8192;
    profile.graphics_memory_mb = 2048;
    profile.language = "English";
    engine::Device::set_profile(profile);
    engine::Screen::reset();
    engine::Screen::set_size(1280, 720);
    ClientServices::Reset();
    ClientServices::Get().Transport.Use(transport);
    ClientServices::Get().Account.Use(account);
    RealmSceneServices::Reset();
    RealmSceneServices::Get().Displays.Use(displays);
    RealmSceneServices::Get().Clock.Use(clock);
    RealmSceneServices::Get().Account.Use(accounts);
    Build();
  }

  void Build() {
    if (realm.get()) engine::destroy_now(*realm.get()->scene_object());
    ClientSettingsReset();
    auto& object = engine::SceneObject::create("Realm");
    realm = engine::Handle<ClientRealm>(&object.add_component<ClientRealm>());
    world.frame();
    realm.get()->ProcessServerMessage("ClientRealm\n" + layout + "\n");
    Settle();
  }

  static void ClientSettingsReset() {
    Client::ClientSettings()->SessionID = "fuzz-session";
    Client::ClientSettings()->RealmBoxAddress = "127.0.0.1:9";
  }

  // Forgets what a reply asked of the rest of the client (scene switches,
  // sent orders, log lines), so that nothing piles up from input to input.
  void Settle() {
    engine::ObjectWorld::get().scene_requests.clear();
    TransitionScene::NextSceneName.clear();
    transport.Sent.clear();
    account.LoginMessages.clear();
    world.clear_logs();
  }

  engine::testing::World world;
  test_support::RecordingTransport transport;
  test_support::RecordingLoginAccount account;
  test_support::TestDisplayFactory displays;
  test_support::ManualClock clock{1.9e9};
  Accounts accounts;
  std::string layout = Layout();
  engine::Handle<ClientRealm> realm;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::Prologue(data, size);
  if (size == 0) return 0;
  static Harness harness;
  const std::string text(reinterpret_cast<const char*>(data) + 1, size - 1);
  ClientRealm* realm = harness.realm.get();
  try {
    if ((data[0] & 1) == 0) {
      realm->ProcessServerMessage(text);
    } else {
      LoginResult result;
      result.Result = (data[0] & 2) ? 1 : 0;
      result.LastOperation = (data[0] & 4) ? LoginOperationType::RefreshSession : LoginOperationType::None;
      result.ReturnValue = text;
      result.ErrorTexts = {text};
      harness.accounts.Login->Next = std::move(result);
      harness.clock.Seconds += 0.1;
      realm->FrameStepUpdate(0.1f, 0.0f);
    }
  } catch (const FormatError&) {
  }
  realm = harness.realm.get();
  const bool leaving = !realm || realm->Destroyed || !realm->RealmState() ||
                       !engine::ObjectWorld::get().scene_requests.empty() ||
                       text.find("REALM_BOX") != std::string::npos || text.find("BATTLE_BOX") != std::string::npos;
  harness.Settle();
  if (leaving) harness.Build();
  return 0;
}
