#pragma once
// The realm scene's controller. It connects to the realm server with the
// Connect order, reads the server's replies into the client realm (the
// layout creates the grids and the client realm state; the tuning message
// fills the tuning tables; state streams go to the state), runs the realm
// frame in a fixed order, keeps the session alive with pings, forgives one
// server error right after the application regains focus, checks and
// recovers the connection through the login server, tells the server once
// that the client has its realm, and hands the scene over to battles, scene
// reloads and the log-out behind the loading overlay.
#include <array>
#include <cstdint>
#include <initializer_list>
#include <list>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include <tsl/ordered_map.h>

#include "quests/shared/PortraitConfig.h"
#include "realm/client/ClientRealmServices.h"
#include "realm/client/ClientRealmTuning.h"
#include "realm/client/RealmClientOrderType.h"
#include "realm/client/RealmSceneContext.h"
#include "realm/client/RealmSceneParts.h"
#include "realm/client/RealmServerMessageType.h"
#include "realm/client/settings/ClientRealmSettingsObjects.h"
#include "realm/client/settings/ClientRenderSetups.h"
#include "realm/client/settings/ClientScenerySetups.h"
#include "realm/model/RealmModeType.h"
#include "realm/model/RegionGrid.h"
#include "shell/ClientComponent.h"
#include "tuning/BattlefieldType.h"
#include "tuning/CrestConfig.h"
#include "tuning/SeasonType.h"
#include "text/LocalizedStringID.h"

class MilitaryConfig;
class TextReader;

namespace engine {
class Light;
class Material;
class SceneObject;
class Texture;
}

namespace VorudizovEdade {
class HexGrid;
}

namespace ZarizadirEzoder {

class ClientRealmState;

// The realm's rectangle of regions as the layout message gives it: one
// closed region per position, row by row.
class ClientRealmRegionGrid final : public VorudizovEdade::RegionGrid {
 public:
  ClientRealmRegionGrid(int32_t regionCellCountX, int32_t regionCellCountY, int32_t regionCountX,
                        int32_t regionCountY);
};

class ClientRealm : public ClientComponent {
 public:
  static constexpr int32_t PingInterval = 300;
  static constexpr int32_t IgnoreServerConnectionErrorTimeout = 2;
  static constexpr size_t MaxPingHistoryLength = 10;

  ClientRealm();
  ~ClientRealm() override;

  // ---- overrides of the controller base
  void GlobalOnButtonClicked(engine::SceneObject* button) override;
  void OnApplicationFocus(bool focus) override;
  bool IsConnectedToServer() const override { return m_clientRealmState != nullptr; }
  void Destroy() override;
  void Initialise() override;
  // Reads one reply; true when it held the realm layout.
  bool ProcessServerMessage(const std::string& message) override;
  using ClientComponent::ProcessServerMessage;
  void FrameStepUpdate(float deltaRealtime, float addedTime) override;
  void InitialiseUI() override;
  void ApplicationQuit() override;
  ControllerKind Kind() const override { return ControllerKind::Realm; }

  // ---- connection
  // Drops the pooled connection to the realm server and sends Connect.
  void StartConnectToRealmServer();
  // The Connect order line; empty (after a warning) when the account id or
  // the shop information would split it (see OrderTextProblem).
  std::string ConnectLine() const;
  // The device name with every character other than ASCII letters, digits,
  // "(", ")", "-" and blank removed.
  static std::string SanitiseDeviceName(std::string_view name);
  // The order line of the type's name alone; answers its message number.
  int SendClientMessage(VorudizovEdade::RealmClientOrderType type,
                        AckSendReceive::SendCompleteCallback sendCompleteCallback = {});
  using ClientComponent::SendClientMessage;
  bool ConnectedToServer() const;

  // ---- upkeep
  void SendKeepalive();
  void SendServerPing();
  float AveragePingTime() const;
  float LastPingTime = 0;
  double LastPingSendTime = 0;
  const std::list<double>& PingTimeHistory() const { return m_pingTimeHistory; }
  void OnProcessServerMessageError(const std::string& message);
  // Seconds since 1970-01-01 UTC with fractions, from the realm scene's clock.
  static double Now();
  // The warning panel with the text, or the disconnect panel, through the
  // realm state's panel manager; false when there is none.
  bool TryShowErrorPanel(LocalizedStringID text);
  bool TryShowDisconnectPanel();

  // ---- battle hand-over
  void StartPvEBattle(const std::string& missionName, const std::string& encryptedRealmInfo);
  void StartPvPBattle(const std::string& battleServerAddress, const std::string& opponentName,
                      const PortraitConfig* opponentPortrait, const MilitaryConfig* opponentArmy,
                      const std::string& encryptedRealmInfo, int32_t randomMapNumber);
  // The battle gate loads the battlefield kept in the client settings; the
  // duel's also drops the connections and the message in progress.
  void LoadPvPBattleLevel();
  void LoadBattleLevel();

  // ---- device orders
  void SendPushNotificationToken();
  void SetUserDeviceIdentifier(const std::string& identifier);
  void QueueTransactionAuthorizationResultMessage(bool authorised);
  static auto& UserDeviceIdentifier() { return Player().UserDeviceIdentifier; }

  // ---- season
  // The realm state reported a season: the first one sets the season up and
  // creates the renderer (when one is installed); a later one is shown
  // behind a screenshot of the old season and waits in PendingSeasonChange
  // for the next frame's season step.
  void SetSeason(SeasonType season);
  SeasonType PendingSeasonChange() const { return m_pendingSeasonChange; }
  // Sets the season up: its settings objects and model loaders, the cliffs
  // and waterfalls, the weather particles, its light and the camera's look.
  // Returns the season's light; none for None or when the scene lacks it.
  engine::Light* CreateSetupSeason(SeasonType season);
  // The frame's season steps: the screenshot's fade, then a pending change
  // (or, once the fade is over, the season panel it leaves to show).
  void CrossDissolve(float frameTime);
  void ChangeSeason();
  // A screenshot of the main camera (and, with the interface, the interface
  // camera over it) becomes the screen texture shown opaque over the scene
  // by the cross-dissolve widget, which fades it out from the next frame.
  std::shared_ptr<IRenderTexture> TakeScreenShot(bool withInterface);
  // Finds the four season lights ("Directional light <season>") not yet
  // found, scales their intensity by the quality's factor and turns them off.
  void CreateSeasonLights();
  // Only the season's light is on; the season's render settings apply.
  engine::Light* SeasonLightEnable(SeasonType season);
  // The lower-case name of the realm state's season; empty without one.
  std::string CurrentSeasonName() const;
  bool IsChangingSeason() const { return m_pendingSeasonChange != SeasonType::None; }
  // A screenshot is on the screen, opaque or fading.
  bool IsFadingSeason() const { return m_screenTextureBlend > 0; }
  float ScreenTextureBlend() const { return m_screenTextureBlend; }
  void OnCrossDissolveComplete();
  // A building's new model takes the device's alpha form: on high quality,
  // cut-out materials are drawn in two passes where the device affords it
  // and two-pass ones as plain cut-outs elsewhere; flag materials ("RE_flags")
  // become the crest flags material, which shows the player's flag. The whole
  // tree of the object, in child order; nothing for none.
  static void MaterialSetAlphaMode(engine::SceneObject* object);
  static void MaterialSetAlphaMode(engine::Material& material);
  // High quality and a shader of one of the two forms.
  static bool HasAlphaForms(const engine::Material& material);
  // "Realm/Seasons/<season>/ClientCloudShadowSettings".
  static auto& ClientCloudShadowSettings() { return SceneSettings().ClientCloudShadowSettings; }

  // ---- settings objects and interface set-up ----
  // The run's settings record, which every realm scene's context holds; each
  // settings object below is one of its fields by the field's name.
  static RealmSceneSettings& SceneSettings() { return RealmSceneSettings::Shared(); }
  static auto& RealmSettings() { return SceneSettings().RealmSettings; }
  static auto& RealmUISettings() { return SceneSettings().RealmUISettings; }
  static auto& FireSettings() { return SceneSettings().FireSettings; }
  static auto& ParticleSettings() { return SceneSettings().ParticleSettings; }
  // The particle settings' effect infos by name (a later one of a name replaces an earlier one).
  static auto& ParticleEffectsInfo() { return SceneSettings().ParticleEffectsInfo; }
  static auto& TerrainSettings() { return SceneSettings().TerrainSettings; }
  static auto& CameraSettings() { return SceneSettings().CameraSettings; }
  static auto& CloudSettings() { return SceneSettings().CloudSettings; }
  // The display layer's loaders of the folder "Ruined"; none without a loader factory.
  static auto& TownSettingsRuined() { return SceneSettings().TownSettingsRuined; }
  static auto& RuinedStructureSettings() { return SceneSettings().RuinedStructureSettings; }
  // The display layer's loaders of the current season and quality folder
  // (buildings, town fillers, perimeter walls), made anew at every season
  // set-up; none without a loader factory.
  static auto& StructureSettings() { return SceneSettings().StructureSettings; }
  static auto& TownSettings() { return SceneSettings().TownSettings; }
  static auto& PerimeterSettings() { return SceneSettings().PerimeterSettings; }
  // Makes the three season loaders above for the season and the client's quality folder.
  static void CreateSeasonModelLoaders(SeasonType season);
  static auto& PathSettings() { return SceneSettings().PathSettings; }
  static auto& BoatsSettings() { return SceneSettings().BoatsSettings; }
  static auto& CelebrationSettings() { return SceneSettings().CelebrationSettings; }
  static auto& GrassSettings() { return SceneSettings().GrassSettings; }
  static auto& ClientNaturalFoodSettings() { return SceneSettings().ClientNaturalFoodSettings; }
  static auto& WindSettings() { return SceneSettings().WindSettings; }
  static auto& ProgressBarSettings() { return SceneSettings().ProgressBarSettings; }
  static auto& CellLevelColorsSettings() { return SceneSettings().CellLevelColorsSettings; }
  static auto& MasterBannerSettings() { return SceneSettings().MasterBannerSettings; }
  static auto& BurningSettings() { return SceneSettings().BurningSettings; }
  static auto& WaterfallParticlesSettings() { return SceneSettings().WaterfallParticlesSettings; }
  static auto& PositionSettings() { return SceneSettings().PositionSettings; }
  static auto& VikingsBoatsSettings() { return SceneSettings().VikingsBoatsSettings; }
  static auto& ClientCreatureAnimalsSettings() { return SceneSettings().ClientCreatureAnimalsSettings; }
  static auto& ClientCreaturePeopleSettings() { return SceneSettings().ClientCreaturePeopleSettings; }
  static auto& ClientCreaturesMiscSettings() { return SceneSettings().ClientCreaturesMiscSettings; }
  // ---- the season's render settings (made by LoadSeasonRenderSettings)
  // "Realm/Seasons/<season>/ClientTerrainMaterial HQ" or " LQ"; with the
  // quality's grass terrain its material is a copy with the grass shader.
  static auto& TerrainMaterialSettings() { return SceneSettings().TerrainMaterialSettings; }
  // "Realm/Seasons/<season>/ClientWaterSettings" and the same + " LQ Batch",
  // " HQ" or " MQ" by the water quality.
  static auto& WaterSettings() { return SceneSettings().WaterSettings; }
  static auto& WaterSettingsQuality() { return SceneSettings().WaterSettingsQuality; }
  // "Realm/Seasons/<season>/ClientRenderSettings".
  static auto& RealmRenderSettings() { return SceneSettings().RealmRenderSettings; }
  // Destroys the previous season's render settings and loads the season's.
  static void LoadSeasonRenderSettings(SeasonType season);
  static void DestroySeasonRenderSettings();
  // ---- the season's scenery settings (made by LoadSeasonScenerySettings,
  // which LoadSeasonRenderSettings runs): "Realm/Seasons/<season>/" +
  // "ClientVegetationSettings", "ClientBankContourSettings" and each of them
  // and "ClientPathSettings" + " " + the quality postfix.
  static auto& VegetationSettings() { return SceneSettings().VegetationSettings; }
  static auto& VegetationSettingsQuality() { return SceneSettings().VegetationSettingsQuality; }
  static auto& BankContourSettings() { return SceneSettings().BankContourSettings; }
  static auto& BankContourSettingsQuality() { return SceneSettings().BankContourSettingsQuality; }
  static auto& PathSettingsQuality() { return SceneSettings().PathSettingsQuality; }
  static void LoadSeasonScenerySettings(SeasonType season);
  static void DestroySeasonScenerySettings();
  // The shader the grass terrain material is given.
  static constexpr std::string_view GrassTerrainShader = "Tarvo/TerrainMultiTexGrass";
  // "Realm/ClientParticleSettings " + "HQ" when the quality record asks for
  // high-quality realm particles, else + "LQ".
  static std::string ParticleSettingsResourceName();
  // The same by quality ("HQ", "LQ"); the season's path settings by
  // quality; the waterfall particle and the position settings.
  static std::string ParticleSettingsResourceName(std::string_view quality);
  static std::string PathSettingsResourceName(SeasonType season, std::string_view quality);
  static constexpr const char* WaterfallParticlesSettingsResourceName = "Realm/ClientWaterfallParticlesSettings";
  static constexpr const char* PositionSettingsResourceName = "Realm/ClientPositionSettings";
  // The folder of the ruined buildings' and town fillers' models.
  static constexpr const char* RuinedModelsFolder = "Ruined";
  // The screenshot being cross-dissolved; none when there is none.
  std::shared_ptr<IRenderTexture> ScreenTexture;

  // ---- touch routing and the held finger cell ----
  // Touches of the realm scene, in screen pixels; nothing before the realm
  // state exists.
  void OnFingerDown(engine::Vector2 position, int touchID) override;
  void OnFingerUp(engine::Vector2 position, int touchID, bool drag) override;
  void OnFingerDragged(engine::Vector2 delta, int touchID) override;
  void OnFingerScroll(engine::Vector2 position, float delta) override;
  // The cell the finger went down on, with the game-time seconds it has been
  // held; none and 0 without one, and while a tutorial runs that does not
  // wait for a held finger.
  VorudizovEdade::GridCell* FingerHeldCell(float& secondsHeld) const;
  void ClearFingerHeldCell();

  // ---- the scene's context: built with the controller, handed to the
  // factories of the renderer, the displays and the interface.
  RealmSceneContext& Context() { return m_context; }

  // ---- what the layout made
  ClientRealmState* RealmState() const { return m_clientRealmState.get(); }
  VorudizovEdade::HexGrid* Grid() const { return m_clientHexGrid.get(); }
  VorudizovEdade::RegionGrid* RegionGrid() const { return m_regionGrid.get(); }
  const ClientRealmTuning& Tuning() const { return m_tuning; }
  RealmModeType RealmMode() const { return m_realmMode; }
  CurrencyType Currency() const { return m_currency; }
  bool UnlockContent = false;
  bool ReloadRealm = false;
  // Return to the login scene at the next scene gate (the game menu's log-out).
  bool Logout = false;
  bool TryReconnectRealm = false;
  // Parents of the mobile displays ("Mobiles") and of effects ("Effects"):
  // parentless scene objects made on first use and kept.
  engine::SceneObject& MobilesGroupNode();
  engine::SceneObject& EffectsGroupNode();
  IRealmShop* Shop() const { return m_shop.get(); }
  IRealmRenderer* RealmRenderer() const { return m_realmRenderer.get(); }
  IRealmSound* RealmSound() const { return m_realmSound.get(); }
  IRealmLoginClient* LoginClient() const { return m_loginClient.get(); }
  // The two creature sprite batches, by the model set they draw.
  const tsl::ordered_map<std::string, IRealmCreatureSprites*>& ClientSpritesMap() const { return m_clientSpritesMap; }
  // The realm state's panel manager, when the realm state, its interface
  // manager and the panel manager exist.
  IRealmPanelManager* PanelManager() const;
  // The run's record of the player: its fields are the three below and UserDeviceIdentifier.
  static RealmPlayer& Player() { return RealmPlayer::Shared(); }
  static auto& AvatarPortraitConfig() { return Player().AvatarPortraitConfig; }
  static auto& AvatarCrestConfig() { return Player().AvatarCrestConfig; }
  // Keeps the crest and draws the realm flag from it into a texture of the
  // base's dynamic textures (drawn again when lost), the crest flags
  // material's "_MainTex"; the raider boats' sails take the crest colours.
  void CreateFlagTexture(const CrestConfig& crest);
  DynamicTexture* FlagRenderTexture() const { return m_flagRenderTexture; }
  static auto& IsRegistered() { return Player().IsRegistered; }
  // ConnectCompleted has been sent in this scene.
  bool ConnectCompletedSent() const { return m_connectCompletedSent; }
  bool ServerMessageError() const { return m_serverMessageError; }
  BattlefieldType BattlefieldToLoad() const { return m_battlefieldToLoad; }
  bool BattleIsPVP() const { return m_battleIsPVP; }
  bool RequestingBattleServerAddress() const { return m_requestingBattleServerAddress; }

 private:
  class SceneServices;
  SceneServices& Scene() const;
  // The contextual advisor goes before the realm state it advises.
  void DestroyAdvisor();
  // A currency the server names becomes the realm's and the shop's; None
  // changes nothing.
  void SetCurrency(CurrencyType currency);

  // Bodies of the three realm messages.
  void DeserializeClientRealm(TextReader& reader);
  void DeserializeClientRealmState(TextReader& reader);
  void CreateRealm(RealmModeType realmMode, int32_t cellCountX, int32_t cellCountY);
  // Reads one message body of a type other than the layout.
  void ProcessMessage(VorudizovEdade::RealmServerMessageType type, TextReader& reader);
  // Once the layout and a first state are both read and the realm is drawn:
  // install attribution, the initial camera, ConnectCompleted and the
  // push-notification token, once per scene.
  void TrySendConnectCompleted();
  void OnPingCompleted();
  // The realm layout has made the realm state: the realm sound and the
  // scene's parts follow.
  void OnRealmCreated();
  // The realm exists and, when a rendering is installed, its first season
  // made the renderer (or the rendering made none).
  bool IsDrawn() const;
  // Step 3 of the frame: a finished login-server call. False when the frame ends.
  bool HandleLoginResult(const LoginResult& result);
  // The gates of the frame that leave the scene; true when the frame ends.
  bool BattleOrReloadGate();
  bool SceneReloadOrLogoutGate();
  // The scene switch a reply asked for, once the reply has been read.
  bool TrySwitchAfterReplies();
  void SaveRealmCamera();
  void DestroyParts();
  // The order line of the type and the fields; false (nothing sent, a
  // warning logged) when a field would split the line.
  bool SendOrderLine(VorudizovEdade::RealmClientOrderType type, std::initializer_list<std::string_view> fields);

  RealmSceneContext m_context;
  std::unique_ptr<ClientRealmServices> m_services;
  std::shared_ptr<IRealmLoginClient> m_loginClient;
  std::unique_ptr<IRealmShop> m_shop;
  std::unique_ptr<IRealmRenderer> m_realmRenderer;
  // The installed rendering made no renderer for the first season.
  bool m_noRenderer = false;
  engine::Handle<engine::SceneObject> m_mobilesGroupNode;
  engine::Handle<engine::SceneObject> m_effectsGroupNode;
  std::unique_ptr<IRealmSound> m_realmSound;
  std::unique_ptr<IRealmCreatureSprites> m_clientSpritesPeople;
  std::unique_ptr<IRealmCreatureSprites> m_clientSpritesAnimals;
  tsl::ordered_map<std::string, IRealmCreatureSprites*> m_clientSpritesMap;
  std::unique_ptr<ILegalServiceUpdater> m_legalServiceChecker;
  // A checker that has finished: its finish call may still be on the stack,
  // so it is freed later.
  std::unique_ptr<ILegalServiceUpdater> m_finishedLegalServiceChecker;
  ClientRealmSceneParts m_sceneParts;
  SeasonType m_pendingSeasonChange = SeasonType::None;
  bool m_pendingShowSeasonPanel = false;
  // A season has been set up in this scene (the reconnect's fade waits for it).
  bool m_borderLoaded = false;
  // By SeasonType.
  std::array<engine::Handle<engine::SceneObject>, 4> m_seasonLights;
  float m_time2UnloadUnusedAssets = 0;
  ClientRealmTuning m_tuning;
  std::unique_ptr<VorudizovEdade::RegionGrid> m_regionGrid;
  std::unique_ptr<VorudizovEdade::HexGrid> m_clientHexGrid;
  std::unique_ptr<ClientRealmState> m_clientRealmState;
  RealmModeType m_realmMode = RealmModeType::Normal;
  CurrencyType m_currency = CurrencyType::None;
  std::list<double> m_pingTimeHistory;
  bool m_requestingBattleServerAddress = false;
  BattlefieldType m_battlefieldToLoad = BattlefieldType::None;
  bool m_serverMessageError = false;
  bool m_battleIsPVP = false;
  bool m_checkConnectionStatus = false;
  int32_t m_ignoreServerConnectionErrorTimestamp = 0;
  DynamicTexture* m_flagRenderTexture = nullptr;
  bool m_firstPanelSetup = true;
  // The layout and a first realm state have been read; ConnectCompleted
  // follows in the frame in which both hold, once.
  bool m_layoutRead = false;
  bool m_firstStateRead = false;
  bool m_connectCompletedSent = false;
  // A reply named a new realm server: the scene reloads after the frame's
  // replies, never while one is being read.
  bool m_gotoRealmAfterReplies = false;

  // ---- settings objects and interface set-up ----
  // Loads the settings objects: the particle settings when their resource
  // name changed, the once-per-run objects while the realm settings are not
  // loaded, and the three creature settings every time.
  void LoadSettings();
  // Releases the people's and the animals' model name maps and destroys the
  // three creature settings objects.
  void DestroySceneSettings();
  // Clears the main texture of the realm settings' crest flags material.
  void ClearCrestFlagsTexture();
  // The engine texture of a render texture the renderer made; none for a headless one.
  static std::shared_ptr<engine::Texture> EngineTexture(const std::shared_ptr<IRenderTexture>& texture);
  // The interface's cross-dissolve texture widget; none when the interface has none.
  engine::Handle<engine::ui::TextureWidget> m_UITextureScreenBlend;
  // Above 1 the screenshot is held opaque, from 1 to 0 it fades.
  float m_screenTextureBlend = 0;

  // ---- touch routing ----
  // The cell under the finger becomes the held cell; the realm state starts
  // a drag there and takes the finger going down on it.
  void StartDrag();
  IRealmCamera* Camera() const;
  VorudizovEdade::GridCell* m_fingerHeldCell = nullptr;
  // The engine's game time when the finger went down.
  double m_fingerHeldTime = 0.0;
};

}  // namespace ZarizadirEzoder
