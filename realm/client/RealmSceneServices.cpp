/*
 * Supplies the default implementation behind each service slot of the realm scene, so the scene
 * can run with nothing installed. Most factories here answer with null or do nothing, while the
 * region grid, the login client, the asset unloader and the clock give working objects. The
 * constructor puts one default in each slot, and Get hands out the single shared instance that
 * Reset later overwrites in place. Code that takes an object from these factories must therefore
 * be ready for null.
 */
#include "realm/client/RealmSceneServices.h"

#include <chrono>

#include "engine/core/resources.h"
#include "realm/client/ClientRealm.h"
#include "realm/client/settings/IRealmModelLoader.h"
#include "realm/model/HexGrid.h"

namespace ZarizadirEzoder {

namespace {

class NoDisplayFactory final : public IRealmDisplayFactory {
 public:
  // Null means that no grid exists, and the region grid passed in is left untouched.
  std::unique_ptr<VorudizovEdade::HexGrid> CreateGrid(int32_t, int32_t, VorudizovEdade::RegionGrid&) override {
    return nullptr;
  }
  std::unique_ptr<IRealmModelLoader> CreateModelLoader(std::string_view, const std::string&) override {
    return nullptr;
  }
  std::unique_ptr<IRealmModelLoader> CreateSeasonModelLoader(std::string_view, SeasonType,
                                                             const std::string&) override {
    return nullptr;
  }
  // Adds nothing to the changed cells, so the caller's set comes back exactly as it went in.
  void RebuildDisplays(VorudizovEdade::HexGrid&, tsl::ordered_set<VorudizovEdade::GridCell*>&) override {}
  std::unique_ptr<IRealmPickups> CreatePickups(ClientRealmState&) override { return nullptr; }
  std::unique_ptr<VorudizovEdade::RegionGrid> CreateRegionGrid(int32_t regionCellCountX,
                                                               int32_t regionCellCountY, int32_t regionCountX,
                                                               int32_t regionCountY) override {
    // A real object even without a display layer, unlike the other factory methods of this class,
    // which return null or do nothing.
    return std::make_unique<ClientRealmRegionGrid>(regionCellCountX, regionCellCountY, regionCountX,
                                                   regionCountY);
  }
  std::unique_ptr<IRealmDisplays> CreateDisplays(RealmSceneContext&, ClientRealmState&) override { return nullptr; }
  std::unique_ptr<VorudizovEdade::SharedHuntingPrey> CreateHuntingPrey(TextReader&,
                                                                       ClientRealmState&) override {
    return nullptr;
  }
};

// An inert login client: no call is ever answered.
class NoAccountServices final : public IRealmAccountServices {
 public:
  std::shared_ptr<IRealmLoginClient> CreateLoginClient() override {
    // Not null, so callers may poll it like a real client; its Update returns no result however
    // often it is called.
    return std::make_shared<UnansweredLoginClient>();
  }
  std::unique_ptr<ILegalServiceUpdater> CreateLegalServiceUpdater() override { return nullptr; }
};

class NoShop final : public IRealmShopFactory {
 public:
  std::unique_ptr<IRealmShop> CreateShop(ClientRealm&, const std::string&) override { return nullptr; }
};

class NoRendering final : public IRealmRendering {
 public:
  std::unique_ptr<IRealmRenderer> CreateRenderer(RealmSceneContext&, SeasonType) override { return nullptr; }
  std::unique_ptr<IRealmCreatureSprites> CreateCreatureSprites(std::string_view, std::string_view) override {
    return nullptr;
  }
  std::unique_ptr<IRealmCamera> CreateCamera(RealmSceneContext&, ClientRealmState&) override { return nullptr; }
};

class NoRealmSound final : public IRealmSoundFactory {
 public:
  std::unique_ptr<IRealmSound> CreateSound(ClientRealm&) override { return nullptr; }
};

class NoRealmInterface final : public IRealmInterfaceFactory {
 public:
  // Value-initialized parts, so the caller gets a default scene description and not a null
  // pointer.
  ClientRealmSceneParts CreateSceneParts(RealmSceneContext&, ClientRealmState&) override { return {}; }
};

class NoInstallAttribution final : public IInstallAttribution {
 public:
  void StartInstallAttribution() override {}
};

class EngineAssetUnloader final : public IAssetUnloader {
 public:
  void UnloadUnusedAssets() override { engine::Resources::unload_unused(); }
};

class SystemClock final : public IRealmClock {
 public:
  double Now() override {
    // The cast to a double duration keeps the fraction: 1500 milliseconds after the epoch gives
    // 1.5. This is wall-clock time, so it can jump when the system time is adjusted and is no
    // basis for measuring frame intervals.
    return std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch()).count();
  }
};

}  // namespace

// The slots whose default leaves something undone carry a message saying what is lacking; Assets
// and Clock take none because their defaults do the full job.
RealmSceneServices::RealmSceneServices()
    : Displays(std::make_unique<NoDisplayFactory>(), "No client grid factory installed: a realm layout cannot be read"),
      Account(std::make_unique<NoAccountServices>(),
              "No login-server client installed: sessions are not refreshed and legal documents not updated"),
      Shop(std::make_unique<NoShop>(), "No shop installed: the realm has no store"),
      Rendering(std::make_unique<NoRendering>(), "No realm renderer installed: the realm is not drawn"),
      Sound(std::make_unique<NoRealmSound>(), "No realm sound installed: the realm is silent"),
      Interface(std::make_unique<NoRealmInterface>(),
                "No realm interface installed: the realm has no camera, panels or displays"),
      InstallAttribution(std::make_unique<NoInstallAttribution>(),
                         "No install attribution installed: the install is not attributed"),
      Assets(std::make_unique<EngineAssetUnloader>()),
      Clock(std::make_unique<SystemClock>()) {}

RealmSceneServices& RealmSceneServices::Get() {
  // Built on the first call, which C++ guarantees to happen once even with several threads
  // calling.
  static RealmSceneServices services;
  return services;
}

// Assigns into the existing object, so references obtained from Get stay valid while the slots
// behind them are replaced.
void RealmSceneServices::Reset() { Get() = RealmSceneServices(); }

}  // namespace ZarizadirEzoder
