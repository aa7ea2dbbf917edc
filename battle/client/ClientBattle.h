#pragma once
// The controller of every battle scene. It keeps the one channel to the
// battle server (the acknowledged message layer of its base): the client's
// lines are stamped with the simulation's step, collected while a message is
// in flight and sent together as the next message, so at most one message
// is ever unacknowledged. It reads the server's messages line by line and
// hands every message type but the live-ops text to the current phase;
// runs the phases (connecting, consumables, battle, victory) and their
// hand-over; pauses the battle; routes touches and button clicks; shows and
// hides the surrender panel; and at the end asks the login server for the
// realm server's address and goes back to the realm.
//
// The login server's reply has its own path: its "SESSION" and "REALM_BOX"
// lines are read only from the reply to the address request this scene
// made. The battle server's stream never sets the session or the realm
// server's address.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "account/login/LoginClient.h"
#include "battle/client/BattleMessageTypes.h"
#include "battle/client/BattlePanel.h"
#include "battle/client/ClientBattlePhase.h"
#include "battle/client/ClientBattleScene.h"
#include "battle/setup/BattleScene.h"
#include "battle/setup/BattleViewHook.h"
#include "battle/setup/ClientBattleSetup.h"
#include "battle/sim/BattleOrderDescription.h"
#include "battle/sim/BattleSimulation.h"
#include "battle/sim/Fixed32.h"
#include "battle/sim/Vector2D.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "realm/client/settings/ClientSceneSetups.h"
#include "shell/ClientComponent.h"
#include "quests/shared/PVPRank.h"
#include "quests/shared/PortraitConfig.h"
#include "shell/DynamicTexture.h"
#include "text/LocalizedStringID.h"
#include "tuning/ConsumableType.h"
#include "tuning/CrestConfig.h"
#include "tuning/PowerType.h"
#include "tuning/SeasonType.h"

class TextReader;

namespace VozazaradAderaz {
class UnitModel;
}

namespace ZarizadirEzoder {

class BattleCameraManager;
class BattleTutorial;
class ClientSharedUISetup;
class IArmyView;
class LanguageManager;
class OutcomeBattlePanel;
class PlayersInfoPanel;
class ZoomBattlePanel;

class ClientBattle : public ClientComponent {
 public:
  enum class PhaseType : int32_t { Connecting = 0, Consumables = 1, Battle = 2, Victory = 3 };

  // Click ids of the battle buttons the tutorial points at.
  static constexpr int32_t UnitOptionsChangeSlotButtonID = 1;
  static constexpr int32_t UnitOptionsStartRangeButtonID = 2;
  static constexpr int32_t UnitOptionsTauntButtonID = 3;
  static constexpr int32_t TakeAimPowerButtonID = 4;
  static constexpr int32_t UnitOptionsActiveSkillButtonID = 5;

  // Added to the position of every icon projected on the ground.
  static constexpr engine::Vector3 ProjectorOffset = ProjectedIconOffset;
  // The time of a phase that waits without limit.
  static constexpr float UnlimitedPhaseTime = 100000000;
  // Failed realm-address requests repeated before giving up.
  static constexpr int32_t MaximumRealmServerAddressRetries = 5;
  // Extra display time of a live-ops text.
  static constexpr float LiveOpsMessageExtraTime = 10;

  // The battle's settings (loaded once per run under the client's settings
  // holder), season and projected-icons group; the view reads them through
  // the scene it is handed (Scene()).
  static inline BattleSceneRecord SceneRecord;
  // The record's fields by their class-wide names.
  static inline SeasonType& Season = SceneRecord.Season;
  static inline engine::Handle<ClientBattleSetup>& BattleSettings = SceneRecord.BattleSettings;
  static inline engine::Handle<ClientBattleWindSetup>& BattleWindSettings = SceneRecord.BattleWindSettings;
  static inline engine::Handle<ClientWindSetup>& WindSettings = SceneRecord.WindSettings;
  static inline engine::Handle<ClientBattleCameraSetup>& CameraSettings = SceneRecord.CameraSettings;
  static inline engine::Handle<engine::SceneObject>& UI3DGroup = SceneRecord.UI3DGroup;

  ClientBattle();
  ~ClientBattle() override;

  // ---- the active battle controller and shared lookups
  // The application's active controller when it is a battle's; else null.
  static ClientBattle* Instance();
  static ::ZarizadirEzoder::LanguageManager& LanguageManager();
  static ClientSharedUISetup* UISettings();
  // Loads the battle settings when they are not loaded yet.
  static void CreateSetup();

  // ---- overrides of the controller base
  void GlobalOnButtonClicked(engine::SceneObject* button) override;
  bool IsConnectedToServer() const override { return LocalClientID >= 0; }
  void FrameStepPostUpdate() override {}
  void ApplicationQuit() override {}
  void Destroy() override;
  void Initialise() override;
  // Reads the battle server's message; always false.
  bool ProcessServerMessage(const std::string& message) override;
  using ClientComponent::ProcessServerMessage;
  void FrameStepUpdate(float deltaRealtime, float addedTime) override;
  void InitialiseUI() override;
  void OnFingerDown(engine::Vector2 position, int touchID) override;
  void OnFingerUp(engine::Vector2 position, int touchID, bool drag) override;
  void OnFingerDragged(engine::Vector2 delta, int touchID) override;
  void OnFingerScroll(engine::Vector2 position, float delta) override;
  ControllerKind Kind() const override { return ControllerKind::Battle; }

  // ---- the battle setup and the start of the fight
  // Reads the SetupBattle payload, builds the simulation and the view, and
  // queues SetupBattleDone. Throws on a malformed payload (nothing is kept).
  void ProcessServerBattleSetup(TextReader& reader);
  // Reads the StartBattle payload: the enemy's and then the local player's
  // consumable, each set on its army.
  void ProcessStartBattleServerMessage(TextReader& reader);
  // One consumable from one line; a missing or empty line is None, any other
  // text must name a consumable exactly (after trimming) or it throws.
  static ConsumableType ParseConsumable(TextReader& reader);
  // In a duel an absent opponent is told in the message bar.
  void OpponentConnected(bool connected);
  // The rank-stars sprite of a computer opponent's rank; none past rank 3.
  static std::optional<std::string> GetRankSpriteName(int32_t rank);
  // Whether a battle animation clip name from the setup names a clip of the
  // packaged resources ("Battle/AllAnims/" + name): a plain file name, no
  // folders, well-formed, and in the resource index.
  static bool IsPackagedBattleClip(std::string_view name);

  bool IsTutorialBattle() const { return m_tutorialBattle; }
  int32_t GoldAmount() const { return m_goldAmount; }
  int32_t BraceletAmount() const { return m_braceletAmount; }
  const std::string& LeftName() const { return m_leftName; }
  const std::string& RightName() const { return m_rightName; }
  // The opponent's name as the message bar and labels show it (markup escaped).
  std::string OpponentDisplayName() const;
  const CrestConfig* LeftCrestConfig() const { return m_leftCrestConfig.get(); }
  const CrestConfig* RightCrestConfig() const { return m_rightCrestConfig.get(); }
  const PVPRank& LeftPvPRank() const { return m_leftPvPRank; }
  const PVPRank& RightPvPRank() const { return m_rightPvPRank; }
  // What the setup settled for the view (sides, season, colours, crests).
  const BattleViewSetup& ViewSetup() const { return m_viewSetup; }
  // The local player's consumable from StartBattle.
  ConsumableType LocalConsumable() const { return m_localConsumable; }

  // ---- outgoing lines
  // Queues one line: the simulation's step (0 without one), ",", the message.
  void SendClientMessageASAP(const std::string& message);
  // Queues the Connect line with the realm side's information for this battle.
  void StartConnectToBattleServer();
  const std::string& WaitingClientMessage() const { return m_waitingClientMessage; }
  // Lines wait to be sent or a sent message waits for its acknowledgement.
  bool MessageInProgress() const { return HasPendingMessage() || !m_waitingClientMessage.empty(); }

  // ---- orders (each queued as an Order line; in a mission also carried out
  // at once for the local army)
  void IssueOrder(const std::string& orderDescription, bool isReplayOrder = false);
  void IssueOrder(const VozazaradAderaz::BattleOrderDescription& order);
  void IssueApplyPowerOrder(PowerType powerType, int32_t targetUnitID);
  void IssueApplyPowerOrder(PowerType powerType);
  // Without a target the unit stops its ranged attack.
  void IssueRangeAttackOrder(const VozazaradAderaz::UnitModel& sourceUnit, const VozazaradAderaz::UnitModel* targetUnit);
  void IssueChangeSlotOrder(int32_t uniqueUnitID, int32_t slotX, int32_t slotY);
  void IssueChargeBoostOrder(int32_t unitID);
  void IssueFireArtilleryOrder(int32_t artilleryID, const Vector2D& globalTargetPosition);
  void IssueTauntOrder(const VozazaradAderaz::UnitModel& sourceUnit, const VozazaradAderaz::UnitModel& targetUnit);
  void IssueStartActiveSkillOrder(int32_t unitID);
  void IssueSetArmiesWaitTimeOrder(Fixed32 waitTime);
  void IssueEnableAIPlayersOrder(bool enable);
  void IssueInfoMessage(const std::string& text);

  // ---- phases
  void StartPhase(PhaseType newPhase, float duration = 0);
  void OnPhaseDurationEnded();
  PhaseType CurrentPhaseType() const { return m_currentPhaseType; }
  ClientBattlePhase* CurrentPhase() const { return m_currentPhase.get(); }

  // ---- the end of the battle and errors
  // Asks the login server for the realm server's address, once.
  void StartRealm();
  // The login client's finished call: the reply to this scene's own address
  // request is read; a failure is repeated up to five times.
  void ParseLoginClientResult(const LoginClient::LoginCallResult& result);
  void OnProcessServerMessageError(const std::string& message);
  // A failed reply of the battle server: the error path, unless the scene is
  // already returning to the realm.
  void OnBattleServerReplyError(const std::string& message);
  bool RequestingRealmServerAddress() const { return m_requestingRealmServerAddress; }
  bool MustExitToRealm() const { return m_mustExitToRealm; }
  bool ServerMessageError() const { return m_serverMessageError; }
  int32_t RealmServerAddressRetries() const { return m_getRealmServerAddressRetries; }

  // ---- pause, messages, surrender, zoom, buttons
  void Pause(bool pause);
  bool Paused() const { return m_paused; }
  // The text in the message bar with extra display time; nothing for an empty text.
  void ShowMessage(LocalizedStringID stringID, float extraTime);
  void ShowMessage(const std::string& text, float extraTime);
  void ToggleSurrenderPanel();
  void OnSurrenderButtonClicked(engine::SceneObject& button) { ToggleSurrenderPanel(); }
  void OnSurrenderPanelAction(bool surrender);
  bool IsSurrenderPanelVisible() const;
  void OnZoomButtonClicked(engine::SceneObject& button);
  // Registers a battle button once.
  void AddButton(BattleButton& button);
  const std::vector<engine::Handle<BattleButton>>& BattleButtons() const { return m_battleButtons; }
  BattlePanelManager& GetBattlePanelManager() { return *m_panelManager; }

  // ---- the scene's own panels (null while the scene has no such node)
  ZoomBattlePanel* ZoomPanel() const { return m_zoomPanel; }
  OutcomeBattlePanel* OutcomePanel() const { return m_outcomePanel; }
  PlayersInfoPanel* PlayersInfo() const { return m_playersInfoPanel.get(); }
  // The players-info panel's surrender button and consumable.
  void ShowSurrenderButton(bool show);
  bool IsSurrenderButtonVisible() const;
  void FlashSurrenderButton(bool flash);
  void ShowConsumable(ConsumableType consumable);
  // The two commanders in the players-info panel, the local one on the left.
  void ShowPortraits();
  void HidePortraits();
  // The buttons panel hides while the zoom camera is on.
  void EnableZoom(bool enable);
  void DeselectZoomButton();

  // ---- the battle tutorial's button gating: while highlighting is on only
  // the registered buttons whose click id is the highlighted one take clicks.
  bool IsTutorial() const { return m_tutorial != nullptr; }
  BattleTutorial* Tutorial() const { return m_tutorial.get(); }
  void TutorialStartHighlighting();
  void TutorialHighlightButton(int32_t buttonID);
  BattleButton* TutorialGetButton(int32_t buttonID) const;
  void TutorialUpdateButtons();
  void TutorialFinishHighlighting();
  int32_t TutorialHighlightButtonID() const { return m_tutorialHighlightButtonID; }
  bool TutorialButtonHighlighting() const { return m_tutorialButtonHighlighting; }

  // ---- state
  bool ShowBanners = false;
  int32_t LocalClientID = -1;
  bool PlayerZoomEnabled = false;
  bool KeyboardEnabled = false;
  bool IsPvP = false;
  VozazaradAderaz::BattleSimulation* Simulation() const { return m_simulation.get(); }
  // The battle's drawing; null before the setup and when none is installed.
  IBattlefieldView* BattlefieldView() const { return m_battlefieldView.get(); }
  // This scene as its view reads it: the settings record and the live answers.
  IBattleScene& Scene() { return m_scene; }
  const IBattleScene& Scene() const { return m_scene; }
  // The battle's cameras; none before the setup and without a drawn battlefield.
  BattleCameraManager* CameraManager() const { return m_cameraManager.get(); }
  // Makes the cameras for the drawn battlefield (the intro path held until
  // the consumables phase allows it to move on).
  void CreateCameraManager();
  // The view's frame step (see BattleViewHook.h); nothing without a view.
  void ViewFrameStep(bool timeLineJumpOccurred, float zoom);
  void ViewAfterSimulationStep();
  // The battle's sound driver; null before the setup and when none is installed.
  IBattleSound* BattleSound() const { return m_battleSound.get(); }
  // Tells the sound driver the outcome: won when the winner is the local client.
  void SoundBattleEnded(int32_t winningClientID);
  engine::SceneObject* NonModalUIRoot() const { return m_nonModalUIRoot.get(); }
  // The local player's army view and the other one; null without a drawn view.
  IArmyView* ClientArmyView() const;
  IArmyView* EnemyArmyView() const;
  // The uniform scale of the battle interface's "Modal" and "NonModal" nodes.
  static float BattleInterfaceScale();

 protected:
  // The phase object of a type.
  virtual std::unique_ptr<ClientBattlePhase> CreatePhase(PhaseType type, float duration);

  // The scene's parts that the battle setup makes.
  std::unique_ptr<VozazaradAderaz::BattleSimulation> m_simulation;
  std::unique_ptr<IBattlefieldView> m_battlefieldView;
  std::unique_ptr<BattleCameraManager> m_cameraManager;
  std::unique_ptr<IBattleSound> m_battleSound;
  // The surrender panel; none while the scene has none.
  BattlePanel* m_surrenderPanel = nullptr;
  std::shared_ptr<LoginClient> m_loginClient;
  // The battle setup's tutorial flag.
  bool m_tutorialBattle = false;
  // The tutorial of a tutorial battle, made with the battle setup.
  std::unique_ptr<BattleTutorial> m_tutorial;
  void CreateTutorial();
  // Draws the crest textures of both sides when both crests are present.
  void CrestCreate();
  void CrestDestroy();
  std::shared_ptr<IRenderTexture> CreatePortrait(bool left);
  std::shared_ptr<IRenderTexture> CreateCrest(bool left);

 private:
  // The battle server's lines of one message.
  void ProcessServerLines(TextReader& reader);
  void ProcessLiveOpsMessage(TextReader& reader);
  // The login server's reply to the address request.
  void ProcessLoginReply(const std::string& reply);
  void RequestRealmServerAddress();
  void SendWaitingClientMessage();

  std::vector<engine::Handle<BattleButton>> m_battleButtons;
  int32_t m_tutorialHighlightButtonID = -1;
  bool m_tutorialButtonHighlighting = false;
  ZoomBattlePanel* m_zoomPanel = nullptr;
  OutcomeBattlePanel* m_outcomePanel = nullptr;
  std::unique_ptr<PlayersInfoPanel> m_playersInfoPanel;
  bool m_showingPortraits = false;
  std::string m_leftName;
  std::string m_rightName;
  PVPRank m_leftPvPRank;
  PVPRank m_rightPvPRank;
  std::unique_ptr<CrestConfig> m_leftCrestConfig;
  std::unique_ptr<CrestConfig> m_rightCrestConfig;
  std::unique_ptr<PortraitConfig> m_leftPortraitConfig;
  std::unique_ptr<PortraitConfig> m_rightPortraitConfig;
  BattleViewSetup m_viewSetup;
  DynamicTexture* m_leftCrest = nullptr;
  DynamicTexture* m_rightCrest = nullptr;
  DynamicTexture* m_leftPortrait = nullptr;
  DynamicTexture* m_rightPortrait = nullptr;
  std::shared_ptr<IRenderTexture> m_leftPortraitTexture;
  std::shared_ptr<IRenderTexture> m_rightPortraitTexture;
  ConsumableType m_localConsumable = ConsumableType::None;
  std::string m_waitingClientMessage;
  bool m_requestingRealmServerAddress = false;
  int32_t m_goldAmount = 0;
  int32_t m_braceletAmount = 0;
  PhaseType m_currentPhaseType = PhaseType::Connecting;
  std::unique_ptr<ClientBattlePhase> m_currentPhase;
  // Phases that ended during this frame step; freed once nothing runs in them.
  std::vector<std::unique_ptr<ClientBattlePhase>> m_endedPhases;
  engine::Handle<engine::SceneObject> m_nonModalUIRoot;
  std::unique_ptr<BattlePanelManager> m_panelManager;
  bool m_mustExitToRealm = false;
  int32_t m_winningClientID = -1;
  bool m_sendPvEOutcomeMessage = false;
  int32_t m_pveVictoryTimestep = -1;
  int32_t m_surrenderClientID = -1;
  std::shared_ptr<ArmyExperience> m_experience;
  ClientBattleScene m_scene{*this};
  bool m_paused = false;
  bool m_serverMessageError = false;
  int32_t m_getRealmServerAddressRetries = 0;
};

}  // namespace ZarizadirEzoder
