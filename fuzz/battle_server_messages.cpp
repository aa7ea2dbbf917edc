// The battle scene's controller on whatever the battle server and the login
// server answer: message type lines and their payloads, live-ops texts and
// the login server's key lines. The first byte picks the way in: bit 0 clear
// hands the rest to ProcessServerMessage as a message of the battle server,
// bit 0 set returns it from the login server (bit 1: as a failure, bit 2: as
// the answer to another operation) for the next frame step; bits 3 and 4
// pick the phase it arrives in, and bit 5 starts the return to the realm
// first. The battle server's stream must never change the session or the
// realm server's address; the controller stays usable, and is rebuilt when
// an input made it leave the scene.
#include "hexmarch_source_dir.h"
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <deque>
#include <memory>
#include <string>

#include "base/FormatError.h"
#include "battle/client/BattleSceneServices.h"
#include "battle/client/ClientBattle.h"
#include "engine/core/device.h"
#include "engine/core/object.h"
#include "engine/core/object_world.h"
#include "engine/core/preferences.h"
#include "engine/core/resources.h"
#include "engine/core/screen.h"
#include "engine/testing/world.h"
#include "fuzz/FuzzPrologue.h"
#include "shell/Client.h"
#include "shell/ClientServices.h"
#include "tests/support/service_doubles.h"

namespace {

using namespace ZarizadirEzoder;

constexpr const char* kSession = "fuzz-session";
constexpr const char* kRealmBox = "127.0.0.1:9";

// A login server whose next answer the harness sets.
class ScriptedLogin final : public LoginClient {
 public:
  std::deque<std::unique_ptr<LoginCallResult>> Next;
  std::unique_ptr<LoginCallResult> Update() override {
    if (Next.empty()) return nullptr;
    auto result = std::move(Next.front());
    Next.pop_front();
    return result;
  }
  void GetRealmServerAddress(const std::string&) override {}
  void StartTrial() override {}
  void ContinueTrial(const std::string&) override {}
  void Login(const AccountDetails&, bool) override {}
  void Validate(const std::string&, const std::string&) override {}
  void GetBattleServerAddress(const std::string&) override {}
  void RefreshSession(const std::string&) override {}
  void ResendActivationEmail(const std::string&) override {}
  void LoginAndLink(OperationType, const std::string&, const std::string&, const std::string&, bool) override {}
  void RegisterAndLink(OperationType, const std::string&, const std::string&, const std::string&, bool) override {}
};

class LoginFactory final : public IBattleLoginClientFactory {
 public:
  std::shared_ptr<ScriptedLogin> Login = std::make_shared<ScriptedLogin>();
  std::shared_ptr<LoginClient> CreateLoginClient() override { return Login; }
};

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
    BattleSceneServices::Reset();
    BattleSceneServices::Get().Login.Use(login);
    Build();
  }

  void Build() {
    if (battle.get()) engine::destroy_now(*battle.get()->scene_object());
    ResetSettings();
    auto& object = engine::SceneObject::create("Battle");
    battle = engine::Handle<ClientBattle>(&object.add_component<ClientBattle>());
    world.frame();
    Settle();
  }

  static void ResetSettings() {
    Client::ClientSettings()->SessionID = kSession;
    Client::ClientSettings()->RealmBoxAddress = kRealmBox;
    Client::ClientSettings()->BattleBoxAddress = "127.0.0.1:8";
  }

  // Forgets what an input asked of the rest of the client.
  void Settle() {
    engine::ObjectWorld::get().scene_requests.clear();
    TransitionScene::NextSceneName.clear();
    transport.Sent.clear();
    account.LoginMessages.clear();
    login.Login->Next.clear();
    world.clear_logs();
  }

  engine::testing::World world;
  test_support::RecordingTransport transport;
  test_support::RecordingLoginAccount account;
  LoginFactory login;
  engine::Handle<ClientBattle> battle;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::Prologue(data, size);
  if (size == 0) return 0;
  static Harness harness;
  const std::string text(reinterpret_cast<const char*>(data) + 1, size - 1);
  ClientBattle* battle = harness.battle.get();
  const auto phase = static_cast<ClientBattle::PhaseType>((data[0] >> 3) & 3);
  const bool fromBattleServer = (data[0] & 1) == 0;
  try {
    if (phase != battle->CurrentPhaseType()) battle->StartPhase(phase, 30);
    if (data[0] & 32) battle->StartRealm();
    if (fromBattleServer) {
      battle->ProcessServerMessage(text);
    } else {
      auto result = std::make_unique<LoginClient::LoginCallResult>(
          (data[0] & 2) ? LoginClient::ReturnCode::TimeOut : LoginClient::ReturnCode::Success,
          (data[0] & 4) ? LoginClient::OperationType::RefreshSession
                        : LoginClient::OperationType::GetRealmServerAddress);
      if (!(data[0] & 2)) result->ReturnValue = text;
      harness.login.Login->Next.push_back(std::move(result));
      battle->FrameStepUpdate(0.1f, 0.0f);
    }
  } catch (const FormatError&) {
  }
  if (fromBattleServer && (Client::ClientSettings()->SessionID != kSession ||
                           Client::ClientSettings()->RealmBoxAddress != kRealmBox))
    std::abort();
  battle = harness.battle.get();
  const bool leaving = !battle || battle->Destroyed || battle->MustExitToRealm() ||
                       battle->RequestingRealmServerAddress() ||
                       !engine::ObjectWorld::get().scene_requests.empty();
  harness.Settle();
  if (leaving) harness.Build();
  return 0;
}
