#pragma once
// Everything one realm scene works with, in one place: the realm's settings
// records, the player's own records and the scene's services. The realm
// scene controller builds the context when the scene loads and hands it by
// reference to the factories that make the scene's renderer, displays and
// interface.
#include <memory>
#include <string>

#include <tsl/ordered_map.h>

#include "quests/shared/PortraitConfig.h"
#include "realm/client/settings/ClientRealmSettingsObjects.h"
#include "realm/client/settings/ClientRenderSetups.h"
#include "realm/client/settings/ClientScenerySetups.h"
#include "realm/client/settings/IRealmModelLoader.h"
#include "tuning/CrestConfig.h"

namespace ZarizadirEzoder {

class ClientRealm;
class RealmSceneServices;

// The realm's settings objects, instantiated under the client's settings
// holder and shared by every realm scene of the run; each handle reads null
// once its holder is gone. The per-season ones come with the season set-up.
struct RealmSceneSettings {
  engine::Handle<ClientRealmSetup> RealmSettings;
  engine::Handle<ClientRealmUISetup> RealmUISettings;
  engine::Handle<ClientFireSetup> FireSettings;
  engine::Handle<ClientParticleSetup> ParticleSettings;
  // The particle settings' effect infos by name (a later one of a name replaces an earlier one).
  tsl::ordered_map<std::string, ParticleEffectInfo> ParticleEffectsInfo;
  // The resource the particle settings were loaded from.
  std::string ParticleSettingsResourceName;
  engine::Handle<ClientTerrainSetup> TerrainSettings;
  engine::Handle<ClientCameraSetup> CameraSettings;
  engine::Handle<ClientCloudSetup> CloudSettings;
  // The display layer's loaders of the folder "Ruined"; none without a loader factory.
  std::unique_ptr<IRealmModelLoader> TownSettingsRuined;
  std::unique_ptr<IRealmModelLoader> RuinedStructureSettings;
  // The display layer's loaders of the current season and quality folder
  // (buildings, town fillers, perimeter walls), made anew at every season
  // set-up; none without a loader factory.
  std::unique_ptr<IRealmModelLoader> StructureSettings;
  std::unique_ptr<IRealmModelLoader> TownSettings;
  std::unique_ptr<IRealmModelLoader> PerimeterSettings;
  engine::Handle<ClientPathSetup> PathSettings;
  engine::Handle<ClientBoatsSetup> BoatsSettings;
  engine::Handle<ClientCelebrationSetup> CelebrationSettings;
  engine::Handle<ClientGrassSetup> GrassSettings;
  engine::Handle<ClientNaturalFoodSetup> ClientNaturalFoodSettings;
  engine::Handle<ClientWindSetup> WindSettings;
  engine::Handle<ClientProgressBarSetup> ProgressBarSettings;
  engine::Handle<ClientCellLevelColorsSetup> CellLevelColorsSettings;
  engine::Handle<ClientMasterBannerSetup> MasterBannerSettings;
  engine::Handle<ClientBurningSetup> BurningSettings;
  engine::Handle<ClientWaterfallParticlesSetup> WaterfallParticlesSettings;
  engine::Handle<ClientPositionSetup> PositionSettings;
  engine::Handle<ClientVikingsBoatsSetup> VikingsBoatsSettings;
  engine::Handle<ClientCreaturesSetup> ClientCreatureAnimalsSettings;
  engine::Handle<ClientCreaturesSetup> ClientCreaturePeopleSettings;
  engine::Handle<ClientCreaturesMiscSetup> ClientCreaturesMiscSettings;
  // ---- the season's render settings
  // "Realm/Seasons/<season>/ClientTerrainMaterial HQ" or " LQ"; with the
  // quality's grass terrain its material is a copy with the grass shader.
  engine::Handle<ClientTerrainMaterialSetup> TerrainMaterialSettings;
  // "Realm/Seasons/<season>/ClientWaterSettings" and the same + " LQ Batch",
  // " HQ" or " MQ" by the water quality.
  engine::Handle<ClientWaterSetup> WaterSettings;
  engine::Handle<ClientWaterSetupQuality> WaterSettingsQuality;
  // "Realm/Seasons/<season>/ClientRenderSettings".
  engine::Handle<ClientRenderSetup> RealmRenderSettings;
  // ---- the season's scenery settings: "Realm/Seasons/<season>/" +
  // "ClientVegetationSettings", "ClientBankContourSettings" and each of them
  // and "ClientPathSettings" + " " + the quality postfix, and the cloud shadows.
  engine::Handle<ClientVegetationSetup> VegetationSettings;
  engine::Handle<ClientVegetationSetupQuality> VegetationSettingsQuality;
  engine::Handle<ClientBankContourSetup> BankContourSettings;
  engine::Handle<ClientBankContourSetupQuality> BankContourSettingsQuality;
  engine::Handle<ClientPathSetupQuality> PathSettingsQuality;
  // "Realm/Seasons/<season>/ClientCloudShadowSettings".
  engine::Handle<ClientCloudShadowSetup> ClientCloudShadowSettings;

  // The run's one record: the settings objects live under the client's
  // settings holder, which outlives every scene.
  static RealmSceneSettings& Shared();
};

// What the realm knows of its own player across the scenes of a run: the
// avatar's portrait and crest, whether the account is registered, and the
// device identifier last sent to the server.
struct RealmPlayer {
  PortraitConfig AvatarPortraitConfig;
  CrestConfig AvatarCrestConfig;
  bool IsRegistered = false;
  std::string UserDeviceIdentifier;

  // The run's one record.
  static RealmPlayer& Shared();
};

class RealmSceneContext {
 public:
  RealmSceneContext(ClientRealm& realm, RealmSceneSettings& settings, RealmPlayer& player,
                    RealmSceneServices& services)
      : m_realm(realm), m_settings(settings), m_player(player), m_services(services) {}
  RealmSceneContext(const RealmSceneContext&) = delete;
  RealmSceneContext& operator=(const RealmSceneContext&) = delete;

  // The scene's controller.
  ClientRealm& Realm() const { return m_realm; }
  RealmSceneSettings& Settings() const { return m_settings; }
  RealmPlayer& Player() const { return m_player; }
  // The factories and platform services the scene makes its parts with.
  RealmSceneServices& Services() const { return m_services; }

 private:
  ClientRealm& m_realm;
  RealmSceneSettings& m_settings;
  RealmPlayer& m_player;
  RealmSceneServices& m_services;
};

}  // namespace ZarizadirEzoder
