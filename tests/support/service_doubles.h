#pragma once
// Recording stand-ins for the services the client shell and the realm scene
// ask of the layers above them (shell/ClientServices.h,
// realm/client/RealmSceneServices.h). A test installs the ones it needs with
// the slot's Use and resets the registry when it is done.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/object.h"
#include "engine/ui/events.h"
#include "net/WebRequest.h"
#include "realm/client/ClientRealm.h"
#include "realm/client/RealmSceneServices.h"
#include "realm/client/settings/IRealmModelLoader.h"
#include "realm/display/ClientStructure.h"
#include "realm/display/RealmDisplayFactory.h"
#include "realm/grid/ClientHexGrid.h"
#include "shell/ClientServices.h"
#include "shell/StringHelpers.h"

namespace test_support {

// Records what would be sent. With a pool, everything goes through it
// instead of being kept; ReportsDisconnected makes every connection count as
// gone.
class RecordingTransport : public ZarizadirEzoder::ITransport {
 public:
  void Send(const std::string& url, ZarizadirEzoder::IoCompletedDelegate onError,
            ZarizadirEzoder::IoCompletedDelegate onReceive) override {
    Sent.push_back(url);
    if (Pool) {
      Pool->Send(url, std::move(onError), std::move(onReceive), nullptr);
      return;
    }
    LastOnError = std::move(onError);
    LastOnReceive = std::move(onReceive);
  }
  void DisconnectAll() override {
    ++Disconnects;
    if (Pool) Pool->DisconnectAll();
  }
  bool IsConnected(const std::string& url) override { return !ReportsDisconnected && Pool && Pool->IsConnected(url); }
  void Disconnect(const std::string& hostAndPort) override {
    Dropped.push_back(hostAndPort);
    if (Pool) Pool->Disconnect(hostAndPort);
  }

  ZarizadirEzoder::ConnectionPool* Pool = nullptr;
  bool ReportsDisconnected = false;
  std::vector<std::string> Sent;
  ZarizadirEzoder::IoCompletedDelegate LastOnError, LastOnReceive;
  int Disconnects = 0;
  // The "host:port" of every single connection dropped.
  std::vector<std::string> Dropped;
};

// A login scene that keeps its messages; no user, no stored language.
class RecordingLoginAccount : public ZarizadirEzoder::ILoginAccount {
 public:
  void SetLoginInitialMessage(const std::string& message) override { LoginMessages.push_back(message); }
  void SetLoggedOutInRealm() override { ++LoggedOutInRealm; }
  std::string UserName() override { return User; }
  ZarizadirEzoder::Language StoredLanguage() override { return Stored; }
  void CreateCrossPromoHandler() override { ++CrossPromoHandlers; }

  std::string User;
  ZarizadirEzoder::Language Stored = ZarizadirEzoder::Language::None;
  std::vector<std::string> LoginMessages;
  int LoggedOutInRealm = 0;
  int CrossPromoHandlers = 0;
};

// A toolkit whose pointer state is set by hand; otherwise it acts as the
// engine's toolkit does (the fall-through object, unlocalised durations).
class RecordingToolkit : public ZarizadirEzoder::IInterfaceToolkit {
 public:
  void ResetUIScale() override { ++Resets; }
  void SetFallThroughReceiver(engine::SceneObject& receiver) override {
    engine::ui::EventCamera::fall_through = engine::Handle<engine::SceneObject>(&receiver);
  }
  void FixUIRootHeight(engine::Transform&, int height) override { FixedHeights.push_back(height); }
  std::optional<float> UIRootActiveHeight(engine::Transform&) override { return ActiveHeight; }
  ZarizadirEzoder::PointerState CurrentPointer() override { return Pointer; }
  std::string FormatTimePartial(float seconds, TimeHelpers::TimeFormat format) override {
    return StringHelpers::FormatTimePartialUnlocalized(seconds, format);
  }

  int Resets = 0;
  std::vector<int> FixedHeights;
  std::optional<float> ActiveHeight;
  ZarizadirEzoder::PointerState Pointer;
};

// Hands out the one loading overlay the test made, and message bars that
// count their frame steps.
class TestOverlays : public ZarizadirEzoder::IOverlays {
 public:
  struct CountingBar : ZarizadirEzoder::IMessageBar {
    explicit CountingBar(int* steps) : Steps(steps) {}
    void FramestepUpdate(float) override { ++*Steps; }
    int* Steps;
  };

  std::shared_ptr<ZarizadirEzoder::ILoadingPanel> CreateLoadingPanel(engine::SceneObject&) override {
    return LoadingPanel;
  }
  std::shared_ptr<ZarizadirEzoder::IMessageBar> CreateMessageBar(engine::Transform& node) override {
    BarNodes.push_back(node.scene_object()->name());
    return std::make_shared<CountingBar>(&BarSteps);
  }

  std::shared_ptr<ZarizadirEzoder::ILoadingPanel> LoadingPanel;
  // The names of the nodes bars were made for.
  std::vector<std::string> BarNodes;
  // The frame steps of every bar made.
  int BarSteps = 0;
};

// Render textures that hold no picture; what was applied is kept.
class RecordingGraphicsDevice : public ZarizadirEzoder::IGraphicsDevice {
 public:
  void ApplyGraphicsQuality(const ZarizadirEzoder::GraphicsQualitySettings& settings) override {
    ++Applications;
    Applied.push_back(settings);
  }
  void SetVSync(bool on) override { VSync.push_back(on); }
  std::shared_ptr<ZarizadirEzoder::IRenderTexture> CreateRenderTexture(int width, int height) override {
    return std::make_shared<ZarizadirEzoder::HeadlessRenderTexture>(width, height);
  }
  void ClearRenderTarget() override {
    ++Clears;
    if (OnClear) OnClear();
  }

  int Applications = 0;
  std::vector<ZarizadirEzoder::GraphicsQualitySettings> Applied;
  std::vector<bool> VSync;
  int Clears = 0;
  std::function<void()> OnClear;
};

// Keeps the listener volumes and the sound set-up calls ("init",
// "language <name>", "banks").
class RecordingSoundFacade : public ZarizadirEzoder::ISoundFacade {
 public:
  void SetListenerMusicPercent(int percent) override { MusicPercents.push_back(percent); }
  void SetListenerSoundPercent(int percent) override { SoundPercents.push_back(percent); }
  void InitialiseSound() override { Calls.push_back("init"); }
  void SetSoundLanguage(std::string_view name) override { Calls.push_back("language " + std::string(name)); }
  void LoadGlobalSoundBanks() override { Calls.push_back("banks"); }
  void TriggerUISound(std::string_view event) override { Calls.push_back("ui " + std::string(event)); }
  void TriggerOneShotSound(std::string_view event, engine::Vector3) override {
    Calls.push_back("one-shot " + std::string(event));
  }
  void StopLoopingSounds(engine::SceneObject&) override { Calls.push_back("stop loops"); }

  std::vector<int> MusicPercents;
  std::vector<int> SoundPercents;
  std::vector<std::string> Calls;
};

// Client grids with the default terrain measures and the display layer's
// pickups; the model loaders asked for are kept ("kind folder") and made
// when MakesLoaders is set.
class TestDisplayFactory : public ZarizadirEzoder::IRealmDisplayFactory {
 public:
  std::unique_ptr<VorudizovEdade::HexGrid> CreateGrid(int32_t cellCountX, int32_t cellCountY,
                                                      VorudizovEdade::RegionGrid& regionGrid) override {
    return std::make_unique<ZarizadirEzoder::ClientHexGrid>(
        cellCountX, cellCountY, regionGrid, ZarizadirEzoder::ClientTerrainSetup{}, nullptr,
        std::make_unique<ZarizadirEzoder::ClientDisplayFactory>());
  }
  std::unique_ptr<ZarizadirEzoder::IRealmModelLoader> CreateModelLoader(std::string_view kind,
                                                                        const std::string& folder) override {
    Loaders.push_back(std::string(kind) + " " + folder);
    return MakesLoaders ? std::make_unique<ZarizadirEzoder::IRealmModelLoader>() : nullptr;
  }
  std::unique_ptr<ZarizadirEzoder::IRealmPickups> CreatePickups(ZarizadirEzoder::ClientRealmState& state) override {
    return ZarizadirEzoder::RealmDisplayFactory().CreatePickups(state);
  }
  // The rest as a display layer that makes no displays: the plain region
  // grid, no season loaders, no drawn prey, nothing rebuilt.
  std::unique_ptr<ZarizadirEzoder::IRealmModelLoader> CreateSeasonModelLoader(std::string_view, SeasonType,
                                                                              const std::string&) override {
    return nullptr;
  }
  void RebuildDisplays(VorudizovEdade::HexGrid&, tsl::ordered_set<VorudizovEdade::GridCell*>&) override {}
  std::unique_ptr<VorudizovEdade::RegionGrid> CreateRegionGrid(int32_t regionCellCountX,
                                                               int32_t regionCellCountY, int32_t regionCountX,
                                                               int32_t regionCountY) override {
    return std::make_unique<ZarizadirEzoder::ClientRealmRegionGrid>(regionCellCountX, regionCellCountY,
                                                                    regionCountX, regionCountY);
  }
  std::unique_ptr<ZarizadirEzoder::IRealmDisplays> CreateDisplays(
      ZarizadirEzoder::RealmSceneContext&, ZarizadirEzoder::ClientRealmState&) override {
    return nullptr;
  }
  std::unique_ptr<VorudizovEdade::SharedHuntingPrey> CreateHuntingPrey(
      TextReader&, ZarizadirEzoder::ClientRealmState&) override {
    return nullptr;
  }

  bool MakesLoaders = false;
  std::vector<std::string> Loaders;
};

// A clock set by hand.
class ManualClock : public ZarizadirEzoder::IRealmClock {
 public:
  explicit ManualClock(double seconds = 0) : Seconds(seconds) {}
  double Now() override { return Seconds; }
  double Seconds;
};

}  // namespace test_support
