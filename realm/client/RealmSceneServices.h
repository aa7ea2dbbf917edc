#pragma once
// What the realm scene controller needs of layers above it: the display
// layer's client grid, model loaders and pickups, the account's login-server
// client and legal updater, the shop, the realm renderer with the season's frame
// step and the creature sprites, the realm sound, the realm interface's scene
// parts and install attribution; and of the platform, the clock and the
// unloading of unused assets. Each subsystem implements one interface; the
// application installs them at start-up in one place (app/). Until one is
// installed its slot answers with a stand-in that makes nothing, and says so
// once in the log (without a client grid a realm layout cannot be read). The
// clock's stand-in is the system clock and the unloader's the engine's
// resources; both are complete as they are.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include <tsl/ordered_set.h>

#include "realm/client/RealmSceneParts.h"
#include "realm/client/settings/IRealmModelLoader.h"
#include "realm/rules/SharedHuntingPrey.h"
#include "shell/ServiceSlot.h"
#include "tuning/SeasonType.h"

class TextReader;

namespace VorudizovEdade {
class GridCell;
class HexGrid;
class RegionGrid;
}  // namespace VorudizovEdade

namespace ZarizadirEzoder {

class ClientRealm;
class ClientRealmState;
class RealmSceneContext;

// The display layer's factories.
class IRealmDisplayFactory {
 public:
  virtual ~IRealmDisplayFactory() = default;
  // The client grid: cell counts and the region grid it files its cells in.
  // The grid must read the state stream's grid section
  // (VorudizovEdade::GridSectionReader).
  virtual std::unique_ptr<VorudizovEdade::HexGrid> CreateGrid(int32_t cellCountX, int32_t cellCountY,
                                                              VorudizovEdade::RegionGrid& regionGrid) = 0;
  // The on-demand model loader of the ruined towns (kind "Town") or buildings
  // (kind "Structures") for a folder; none when there is no such loader.
  virtual std::unique_ptr<IRealmModelLoader> CreateModelLoader(std::string_view kind, const std::string& folder) = 0;
  // The on-demand model loader of a season and quality folder ("HQ" or
  // "LQ"): kind "Structures", "Town" or "Perimeters"; none when there is no
  // such loader.
  virtual std::unique_ptr<IRealmModelLoader> CreateSeasonModelLoader(std::string_view kind, SeasonType season,
                                                                     const std::string& quality) = 0;
  // At the end of a realm state message: the structure and herd displays
  // that are dirty or stand on a changed cell are rebuilt, then every
  // structure display hears that the message ended. The cells rebuilt join
  // the changed cells.
  virtual void RebuildDisplays(VorudizovEdade::HexGrid& grid,
                               tsl::ordered_set<VorudizovEdade::GridCell*>& changedCells) = 0;
  // The pickups over the realm's cells, unless the realm interface's parts
  // bring their own; none when the display layer makes none.
  virtual std::unique_ptr<IRealmPickups> CreatePickups(ClientRealmState& state) = 0;
  // The region grid of the realm layout: closed regions, row by row.
  virtual std::unique_ptr<VorudizovEdade::RegionGrid> CreateRegionGrid(int32_t regionCellCountX,
                                                                       int32_t regionCellCountY,
                                                                       int32_t regionCountX,
                                                                       int32_t regionCountY) = 0;
  // The realm's display side as the realm state drives it, unless the realm
  // interface's parts bring their own; none when the display layer makes none.
  virtual std::unique_ptr<IRealmDisplays> CreateDisplays(RealmSceneContext& context, ClientRealmState& state) = 0;
  // One prey spawn read from the hunting section, drawn by the display
  // layer; none leaves the reading to the realm state's headless spawn.
  virtual std::unique_ptr<VorudizovEdade::SharedHuntingPrey> CreateHuntingPrey(TextReader& reader,
                                                                               ClientRealmState& state) = 0;
};

// A login client whose calls are never answered: the realm scene's own
// when the account's services make none.
class UnansweredLoginClient final : public IRealmLoginClient {
 public:
  std::optional<LoginResult> Update() override { return std::nullopt; }
  void RefreshSession(const std::string&) override {}
  void GetBattleServerAddress(const std::string&) override {}
};

// The account's clients of the realm scene.
class IRealmAccountServices {
 public:
  virtual ~IRealmAccountServices() = default;
  virtual std::shared_ptr<IRealmLoginClient> CreateLoginClient() = 0;
  // Instantiates "Legal/LegalServiceUpdaters"; none when there is none.
  virtual std::unique_ptr<ILegalServiceUpdater> CreateLegalServiceUpdater() = 0;
};

// The economy panels' shop.
class IRealmShopFactory {
 public:
  virtual ~IRealmShopFactory() = default;
  virtual std::unique_ptr<IRealmShop> CreateShop(ClientRealm& realm, const std::string& languageCode) = 0;
};

// The realm's rendering.
class IRealmRendering {
 public:
  virtual ~IRealmRendering() = default;
  // The realm renderer, made by the first season the realm state reports.
  virtual std::unique_ptr<IRealmRenderer> CreateRenderer(RealmSceneContext& context, SeasonType season) = 0;
  // The sprite batch of one creature model set.
  virtual std::unique_ptr<IRealmCreatureSprites> CreateCreatureSprites(std::string_view modelSet,
                                                                       std::string_view shader) = 0;
  // The realm camera over the scene's main camera, unless the realm
  // interface's parts bring their own; none when the rendering makes none.
  virtual std::unique_ptr<IRealmCamera> CreateCamera(RealmSceneContext& context, ClientRealmState& state) = 0;
};

// The realm's audio driver.
class IRealmSoundFactory {
 public:
  virtual ~IRealmSoundFactory() = default;
  virtual std::unique_ptr<IRealmSound> CreateSound(ClientRealm& realm) = 0;
};

// The realm interface's parts of the scene.
class IRealmInterfaceFactory {
 public:
  virtual ~IRealmInterfaceFactory() = default;
  virtual ClientRealmSceneParts CreateSceneParts(RealmSceneContext& context, ClientRealmState& state) = 0;
};

class IInstallAttribution {
 public:
  virtual ~IInstallAttribution() = default;
  // Starts install attribution (in a Normal realm, once it is drawn).
  virtual void StartInstallAttribution() = 0;
};

class IAssetUnloader {
 public:
  virtual ~IAssetUnloader() = default;
  virtual void UnloadUnusedAssets() = 0;
};

class IRealmClock {
 public:
  virtual ~IRealmClock() = default;
  // Seconds since 1970-01-01 UTC with fractions.
  virtual double Now() = 0;
};

class RealmSceneServices {
 public:
  ServiceSlot<IRealmDisplayFactory> Displays;
  ServiceSlot<IRealmAccountServices> Account;
  ServiceSlot<IRealmShopFactory> Shop;
  ServiceSlot<IRealmRendering> Rendering;
  ServiceSlot<IRealmSoundFactory> Sound;
  ServiceSlot<IRealmInterfaceFactory> Interface;
  ServiceSlot<IInstallAttribution> InstallAttribution;
  // Default: the engine's resources.
  ServiceSlot<IAssetUnloader> Assets;
  // Default: the system clock.
  ServiceSlot<IRealmClock> Clock;

  static RealmSceneServices& Get();
  // Every slot empty again, each of them logging anew (tests).
  static void Reset();

 private:
  RealmSceneServices();
};

}  // namespace ZarizadirEzoder
