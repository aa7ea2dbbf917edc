/*
 * Runs a battle scene from the connection to the battle server until the way back to the realm or
 * the login. FrameStepUpdate drives it: it takes in server messages, sends the gathered client
 * lines, then steps camera, phase, sound, tutorial and panels. StartPhase and OnPhaseDurationEnded
 * lead from Connecting through Consumables and Battle to Victory. Orders and other client lines
 * share one outgoing buffer, stamped with the simulation's timestep. At the end the login server
 * is asked for the realm server's address, and the realm scene is loaded once the answer is in.
 */
#include "battle/client/ClientBattle.h"

#include <algorithm>
#include <exception>

#include "base/TextReader.h"
#include "battle/setup/BattleSettingsNames.h"
#include "battle/client/BattleCameraManager.h"
#include "battle/client/BattleInfoPanels.h"
#include "battle/client/BattleSceneServices.h"
#include "battle/client/BattleTutorial.h"
#include "battle/client/ButtonsBattlePanel.h"
#include "battle/client/UnitBattlePanels.h"
#include "battle/setup/BattlefieldViews.h"
#include "battle/sim/UnitModel.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/platform/input.h"
#include "engine/ui/controls.h"
#include "shell/Client.h"
#include "shell/ClientServices.h"
#include "shell/EngineRenderTexture.h"
#include "shell/LanguageManager.h"
#include "shell/LocalizedText.h"
#include "ui/framework/TransformHelpers.h"
#include "ui/framework/VistraHelpers.h"

namespace ZarizadirEzoder {

namespace {

// Limits the step given to the loading panel and the camera: a frame of 0.5 seconds moves them by
// 0.1. The phase, sound, tutorial and panels get the full time.
constexpr float kMaximumFrameStep = 0.1f;

using Order = VozazaradAderaz::BattleOrderDescription;

// The text after the first "=", or none when the line has none.
std::optional<std::string> AfterEquals(std::string_view line) {
  // Splitting at the first "=" keeps later ones in the value: "A=b=c" gives "b=c". "A=" gives an
  // empty text, which is not the same as none.
  const size_t at = line.find('=');
  if (at == std::string_view::npos) return std::nullopt;
  return std::string(line.substr(at + 1));
}

void SetUniformScale(engine::Transform* node, float scale) {
  if (node) node->set_local_scale({scale, scale, scale});
}

}  // namespace

// Defined here because the owned panels, cameras and tutorial must be complete types where their
// unique_ptr members are destroyed.
ClientBattle::ClientBattle() = default;
ClientBattle::~ClientBattle() = default;

// ---- shared lookups -----------------------------------------------------------------

ClientBattle* ClientBattle::Instance() {
  // Null when there is no client and also when the active scene component is not a battle, so
  // callers have to check.
  if (!Client::HasInstance()) return nullptr;
  return dynamic_cast<ClientBattle*>(Client::Instance().ActiveComponent.get());
}

::ZarizadirEzoder::LanguageManager& ClientBattle::LanguageManager() {
  return Client::Instance().LanguageManager();
}

ClientSharedUISetup* ClientBattle::UISettings() {
  return Client::Instance().SharedUISettings();
}

void ClientBattle::CreateSetup() {
  // Both InitialiseUI and Initialise come here; a live BattleSettings handle stands for all four
  // setups having been created.
  if (BattleSettings.get()) return;
  BattleSettings = engine::Handle<ClientBattleSetup>(
      ClientComponent::CreateSetup<ClientBattleSetup>(BattleSettingsNames::SettingsResource));
  BattleWindSettings = engine::Handle<ClientBattleWindSetup>(
      ClientComponent::CreateSetup<ClientBattleWindSetup>("Battle/ClientBattleWindSettings"));
  WindSettings =
      engine::Handle<ClientWindSetup>(ClientComponent::CreateSetup<ClientWindSetup>("Battle/ClientWindSettings"));
  CameraSettings = engine::Handle<ClientBattleCameraSetup>(
      ClientComponent::CreateSetup<ClientBattleCameraSetup>("Battle/ClientBattleCameraSettings"));
}

float ClientBattle::BattleInterfaceScale() {
  // A scale of 1 is used on normal screens and also when the display settings are missing.
  if (!Client::ShouldUseSmallScreenScaling()) return 1;
  const ClientDisplaySetup* display = Client::DisplaySettings();
  return display ? display->SmallScreenSettings.BattleUIGlobalScale : 1;
}

// ---- creation and start ---------------------------------------------------------------

void ClientBattle::InitialiseUI() {
  ClientComponent::InitialiseUI();
  CreateSetup();
  // The checks for existing objects here and below let this method run again without building a
  // panel or a group twice.
  if (!m_panelManager) m_panelManager = std::make_unique<BattlePanelManager>();
  if (!UI3DGroup.get()) UI3DGroup = engine::Handle<engine::SceneObject>(&engine::SceneObject::create("UI3D"));

  const float scale = BattleInterfaceScale();
  if (engine::Transform* gameUI = TransformHelpers::FindIncludingInactive(UIRoot.get(), "GameUI")) {
    SetUniformScale(TransformHelpers::FindIncludingInactive(gameUI, "Modal"), scale);
    engine::Transform* nonModal = TransformHelpers::FindIncludingInactive(gameUI, "NonModal");
    SetUniformScale(nonModal, scale);
    // Kept because ToggleSurrenderPanel switches this whole branch off while the surrender
    // question is open.
    m_nonModalUIRoot = engine::Handle<engine::SceneObject>(nonModal ? nonModal->scene_object() : nullptr);
  }

  // The panels that live for the whole scene.
  engine::Transform* root = UIRoot.get();
  // A scene may lack some of these nodes. The matching panel then stays null, which is why the
  // other methods test the panel pointers before use.
  auto node = [root](std::string_view name) -> engine::SceneObject* {
    engine::Transform* found = TransformHelpers::FindIncludingInactive(root, name);
    return found ? found->scene_object() : nullptr;
  };
  // The panel manager owns the zoom, surrender and outcome panels, and the members are plain
  // pointers into it. The players info panel is owned directly, so it is hidden and stepped
  // separately.
  if (engine::SceneObject* zoom = node("ZoomPanel"); zoom && !m_zoomPanel)
    m_zoomPanel = &m_panelManager->AddPanel(std::make_unique<ZoomBattlePanel>(
        *zoom, [this](engine::SceneObject& button) { OnZoomButtonClicked(button); }));
  if (engine::SceneObject* surrender = node("SurrenderPanel"); surrender && !m_surrenderPanel) {
    auto& panel = m_panelManager->AddPanel(std::make_unique<SurrenderBattlePanel>(*surrender));
    panel.OnAction.add([this](bool confirmed) { OnSurrenderPanelAction(confirmed); });
    m_surrenderPanel = &panel;
  }
  if (engine::SceneObject* players = node("PlayersInfoPanel"); players && !m_playersInfoPanel) {
    m_playersInfoPanel = std::make_unique<PlayersInfoPanel>(
        *players, [this](engine::SceneObject& button) { OnSurrenderButtonClicked(button); });
    m_playersInfoPanel->Hide();
  }
  if (engine::SceneObject* outcome = node("OutcomePanel"); outcome && !m_outcomePanel)
    m_outcomePanel = &m_panelManager->AddPanel(std::make_unique<OutcomeBattlePanel>(*outcome));
  m_panelManager->HideAllPanels();
}

void ClientBattle::Initialise() {
  ShowBanners = true;
  PlayerZoomEnabled = true;
  KeyboardEnabled = true;
  // The ID is -1 until the local side is known. The army lookups treat 1 as the right side and any
  // other value as the left.
  LocalClientID = -1;
  CreateSetup();
  m_loginClient = BattleSceneServices::Get().Login->CreateLoginClient();
  if (const ClientBattleSetup* settings = BattleSettings.get())
    m_resendMessageSeconds = static_cast<float>(settings->ResendMessageSeconds);
  const ClientSetup& clientSettings = *Client::ClientSettings();
  ClientComponent::Initialise(clientSettings.BattleBoxAddress);
  StartConnectToBattleServer();
  // The Connect line leaves now rather than with the first frame's lines: a
  // fresh connection takes nothing before the channel's first message, and
  // the first frame's keep-alive would otherwise go first, be refused, and
  // end the battle before it began.
  SendWaitingClientMessage();
  StartPhase(PhaseType::Connecting, static_cast<float>(clientSettings.ServerConnectTimeout));
}

// ---- outgoing lines -----------------------------------------------------------------

void ClientBattle::SendClientMessageASAP(const std::string& message) {
  // Lines gather here, parted by line breaks, and each starts with the timestep at which it was
  // added. Orders A and B issued at steps 120 and 121 become "120,Order,A" and "121,Order,B".
  // Before there is a simulation the step is 0.
  if (!m_waitingClientMessage.empty()) m_waitingClientMessage += "\n";
  const int32_t step = m_simulation ? m_simulation->TimestepIndex() : 0;
  m_waitingClientMessage += std::to_string(step);
  m_waitingClientMessage += ",";
  m_waitingClientMessage += message;
}

void ClientBattle::StartConnectToBattleServer() {
  // The enumerator's name is itself the word sent, so renaming it would change what the server
  // receives.
  SendClientMessageASAP(std::string(engine::EnumNames<BattleClientMessageType>::name(BattleClientMessageType::Connect)) +
                        "," + Client::ClientSettings()->EncryptedRealmInfo);
}

void ClientBattle::SendWaitingClientMessage() {
  // One message is under way at a time. While it is pending, new lines go on gathering and leave
  // together later; after a server error nothing more is sent from here.
  if (m_serverMessageError || m_waitingClientMessage.empty() || HasPendingMessage()) return;
  std::string message;
  // The swap empties the buffer before the send, so a line added during the send waits for the
  // next message instead of being lost.
  message.swap(m_waitingClientMessage);
  SendClientMessage(message);
}

// ---- orders ---------------------------------------------------------------------------

void ClientBattle::IssueOrder(const std::string& orderDescription, bool /*isReplayOrder*/) {
  // Outside PvP the local simulation carries out the order at once and the server is told as well.
  // In PvP the order is just queued for the server here.
  if (!IsPvP && m_simulation) m_simulation->ExecuteOrder(orderDescription, LocalClientID == 0, false);
  SendClientMessageASAP("Order," + orderDescription);
}

void ClientBattle::IssueOrder(const VozazaradAderaz::BattleOrderDescription& order) {
  IssueOrder(order.Write());
}

void ClientBattle::IssueApplyPowerOrder(PowerType powerType, int32_t targetUnitID) {
  IssueOrder(Order{Order::Power{powerType, targetUnitID}});
}

void ClientBattle::IssueApplyPowerOrder(PowerType powerType) {
  IssueOrder(Order{Order::Power{powerType, std::nullopt}});
}

void ClientBattle::IssueRangeAttackOrder(const VozazaradAderaz::UnitModel& sourceUnit,
                                         const VozazaradAderaz::UnitModel* targetUnit) {
  // A target ID of -1 means no target; the power order uses an empty optional for the same
  // purpose.
  IssueOrder(Order{Order::RangeAttack{sourceUnit.UniqueID, targetUnit ? targetUnit->UniqueID : -1}});
}

void ClientBattle::IssueChangeSlotOrder(int32_t uniqueUnitID, int32_t slotX, int32_t slotY) {
  IssueOrder(Order{Order::ChangeSlot{uniqueUnitID, slotX, slotY}});
}

void ClientBattle::IssueChargeBoostOrder(int32_t unitID) {
  IssueOrder(Order{Order::ChargeBoost{unitID}});
}

void ClientBattle::IssueFireArtilleryOrder(int32_t artilleryID, const Vector2D& globalTargetPosition) {
  IssueOrder(Order{Order::FireArtillery{artilleryID, globalTargetPosition}});
}

void ClientBattle::IssueTauntOrder(const VozazaradAderaz::UnitModel& sourceUnit,
                                   const VozazaradAderaz::UnitModel& targetUnit) {
  IssueOrder(Order{Order::Taunt{sourceUnit.UniqueID, targetUnit.UniqueID}});
}

void ClientBattle::IssueStartActiveSkillOrder(int32_t unitID) {
  IssueOrder(Order{Order::StartActiveSkill{unitID}});
}

void ClientBattle::IssueSetArmiesWaitTimeOrder(Fixed32 waitTime) {
  IssueOrder(Order{Order::ArmiesWaitTime{waitTime}});
}

void ClientBattle::IssueEnableAIPlayersOrder(bool enable) {
  IssueOrder(Order{Order::EnableAIPlayers{enable}});
}

void ClientBattle::IssueInfoMessage(const std::string& text) {
  SendClientMessageASAP("Info," + text);
}

// ---- the battle server's messages ------------------------------------------------------

bool ClientBattle::ProcessServerMessage(const std::string& message) {
  if (message.empty() || Destroyed) return false;
  // The reader works on the message's own text, so the message has to stay alive until all its
  // lines are processed.
  TextViewReader reader(message);
  ProcessServerLines(reader);
  return false;
}

void ClientBattle::ProcessServerLines(TextReader& reader) {
  // A type line is followed by its payload, and the phase's handler reads that payload from this
  // same reader. A handler that leaves payload lines unread makes the loop see them as type lines,
  // and those that name no type are skipped.
  while (std::optional<std::string> line = reader.ReadLine()) {
    // Handling the previous line may have ended the scene, so this is checked again for each line.
    if (Destroyed) return;
    if (line->empty()) continue;
    // Session and server-address lines come from the login server only, in
    // the reply to this scene's own request; in the battle server's stream
    // they are ignored.
    if (line->starts_with("SESSION") || line->find("_SESSION=") != std::string::npos ||
        line->starts_with("REALM_BOX")) {
      engine::log::warning("ClientBattle: a login-server line in the battle server's stream was ignored");
      continue;
    }
    // Numbers are refused so that a stray payload line such as "3" is not taken for the type with
    // that value.
    const std::optional<BattleServerMessageType> type =
        engine::EnumNames<BattleServerMessageType>::parse(*line, {.accept_numbers = false});
    if (!type) continue;
    if (*type == BattleServerMessageType::LiveOpsMessage) {
      ProcessLiveOpsMessage(reader);
      continue;
    }
    // Fetched anew for each line, because the previous message may have started another phase.
    ClientBattlePhase* phase = m_currentPhase.get();
    bool handled = false;
    try {
      handled = phase && phase->ProcessServerMessage(*type, reader);
    } catch (const std::exception& e) {
      // A malformed payload loses only its own message type.
      engine::log::warning("ClientBattle: {} could not be read: {}", *line, WithoutSession(e.what()));
      continue;
    }
    // A type the phase does not handle ends the message.
    if (!handled) return;
  }
}

void ClientBattle::ProcessLiveOpsMessage(TextReader& reader) {
  // The payload is one line. It is read even when there is no bar to show it, so that the loop
  // goes on at the next type line.
  std::optional<std::string> line = reader.ReadLine();
  if (!line) return;
  // The bar shows table texts; the server's own text keeps its "_".
  std::string text = KeepLowLines(*line);
  // A line that names a LocalizedStringID, in whatever case, is replaced by its text in the
  // player's language; other text is shown as the server sent it.
  if (auto id = engine::EnumNames<LocalizedStringID>::parse(*line, {.ignore_case = true, .accept_numbers = false}))
    text = std::string(LanguageManager().GetLocalizedString(*id));
  if (!text.empty() && LiveOpsMessageBar) LiveOpsMessageBar->ShowMessage(text, false, LiveOpsMessageExtraTime, false);
}

// ---- the frame ----------------------------------------------------------------------------

void ClientBattle::FrameStepUpdate(float deltaRealtime, float addedTime) {
  ClientComponent::FrameStepUpdate(deltaRealtime, addedTime);
  if (m_ackSendReceive) KeepMobileConnectionsAlive();

  // The login client is polled in every phase, but its answer counts just while the realm server's
  // address is being asked for.
  if (m_loginClient)
    if (std::unique_ptr<LoginClient::LoginCallResult> result = m_loginClient->Update())
      ParseLoginClientResult(*result);
  if (Destroyed) return;

  const float deltaTime = std::min(kMaximumFrameStep, deltaRealtime);
  if (ILoadingPanel* overlay = LoadingPanel()) overlay->FramestepUpdate(deltaTime);

  ProcessServerMessages([this](const std::string& error) { OnBattleServerReplyError(error); });
  // No phase method is running at this point, so phases that ended while messages were processed
  // can be freed. The same is done after the phase's update below.
  m_endedPhases.clear();
  if (Destroyed) return;

  // After a server error the battle stands still: nothing is sent or stepped any more, and the
  // loading panel covers the scene.
  if (m_serverMessageError) {
    if (ILoadingPanel* overlay = LoadingPanel(); overlay && overlay->IsHidden())
      overlay->Show(LoadingPanelIcon::Banner, false);
    return;
  }

  // This comes before the phase's update, so an order issued during that update leaves in the next
  // frame at the earliest.
  SendWaitingClientMessage();

  if (m_cameraManager) m_cameraManager->Update(deltaTime);

  // The phase gets the real time and the battle time. A pause sets the battle time to 0 while the
  // real time goes on.
  if (ClientBattlePhase* phase = m_currentPhase.get()) phase->Update(deltaRealtime, m_paused ? 0 : deltaRealtime);
  m_endedPhases.clear();
  if (Destroyed) return;

  if (m_battleSound && m_battlefieldView) m_battleSound->FramestepUpdate(deltaRealtime);
  // The type is read after the phase's update, which may have ended the battle. Real time is
  // passed on so that the script goes on while the battle is paused and can resume it.
  if (m_tutorial && m_currentPhaseType == PhaseType::Battle) m_tutorial->Update(deltaRealtime);

  if (m_panelManager) m_panelManager->FramestepUpdate(deltaRealtime);
  if (m_playersInfoPanel && m_playersInfoPanel->IsVisible()) m_playersInfoPanel->FramestepUpdate(deltaRealtime);

  // Leaving takes several frames: the first one shows the loading panel, the next ones wait until
  // it covers the screen, and then the realm scene is loaded. Without a loading panel the scene is
  // loaded at once.
  if (m_mustExitToRealm) {
    ILoadingPanel* overlay = LoadingPanel();
    if (overlay && overlay->IsHidden()) {
      overlay->Show(LoadingPanelIcon::Banner, true);
    } else if (!overlay || overlay->IsFullyVisible()) {
      Client& client = Client::Instance();
      client.LoadScene(client.RealmSceneName());
    }
  }
}

// ---- phases ---------------------------------------------------------------------------------

void ClientBattle::StartPhase(PhaseType newPhase, float duration) {
  // The phase that ends may be the caller: it lives on until the frame step
  // is past it.
  if (m_currentPhase) {
    // The old phase is destroyed before the new one is built, so its clean-up cannot undo what the
    // new phase sets up. The move leaves m_currentPhase null while CreatePhase runs.
    m_currentPhase->Destroy();
    m_endedPhases.push_back(std::move(m_currentPhase));
  }
  if (newPhase == PhaseType::Consumables) ResetTimeSinceConnect();
  m_currentPhase = CreatePhase(newPhase, duration);
  if (newPhase == PhaseType::Battle) {
    // An empty left name means that there are no player details to show yet.
    if (!m_leftName.empty()) ShowPortraits();
    ShowConsumable(m_localConsumable);
    if (m_zoomPanel)
      if (BattleButton* zoom = m_zoomPanel->ZoomButton()) VistraHelpers::SetActive(*zoom->scene_object(), false);
  } else if (newPhase == PhaseType::Victory) {
    ShowConsumable(ConsumableType::None);
  }
  if (m_tutorial) m_tutorial->CurrentPhase(m_currentPhase.get());
  // Set last, so code called while the new phase is built or the tutorial is told of it still sees
  // the previous type.
  m_currentPhaseType = newPhase;
}

std::unique_ptr<ClientBattlePhase> ClientBattle::CreatePhase(PhaseType type, float duration) {
  // InitialiseUI makes the panel manager, so it must have run before the first phase is started.
  BattlePanelManager& panels = *m_panelManager;
  switch (type) {
    case PhaseType::Connecting:
      return std::make_unique<ClientBattleConnectingPhase>(*this, panels, duration);
    case PhaseType::Consumables:
      return std::make_unique<ClientBattleConsumablesPhase>(*this, panels, duration, m_goldAmount, m_braceletAmount,
                                                            !m_tutorialBattle);
    case PhaseType::Battle:
      return std::make_unique<ClientBattleBattlePhase>(*this, panels, duration);
    case PhaseType::Victory:
      return std::make_unique<ClientBattleVictoryPhase>(*this, panels, m_pveVictoryTimestep, m_winningClientID,
                                                        m_surrenderClientID, m_sendPvEOutcomeMessage, m_experience);
  }
  return nullptr;
}

void ClientBattle::OnPhaseDurationEnded() {
  switch (m_currentPhaseType) {
    case PhaseType::Connecting: {
      const auto* connecting = m_currentPhase ? m_currentPhase->AsConnecting() : nullptr;
      // The Connecting phase can also end by running out of time. Without a connection the player
      // goes back to the login.
      if (connecting && connecting->Connected())
        StartPhase(PhaseType::Consumables, static_cast<float>(connecting->ConsumablesDuration()));
      else
        Client::Instance().GotoLogin();
      break;
    }
    case PhaseType::Consumables:
      // The battle has no time limit of its own; it ends when its phase reports the end.
      StartPhase(PhaseType::Battle, UnlimitedPhaseTime);
      break;
    case PhaseType::Battle:
      // The results have to be copied now, because StartPhase destroys the battle phase before
      // CreatePhase passes them to the victory phase. The PvE outcome is dropped in PvP.
      if (const auto* battle = m_currentPhase ? m_currentPhase->AsBattle() : nullptr) {
        m_pveVictoryTimestep = battle->PvEVictoryTimestep();
        m_surrenderClientID = battle->SurrenderClientID();
        m_winningClientID = battle->WinningClientID();
        m_experience = battle->Experience();
        m_sendPvEOutcomeMessage = battle->SendPvEOutcomeMessage() && !IsPvP;
      }
      StartPhase(PhaseType::Victory);
      break;
    case PhaseType::Victory:
      StartRealm();
      break;
  }
}

// ---- the end of the battle and errors ---------------------------------------------------------

void ClientBattle::StartRealm() {
  // A second call while the address is awaited or already known does nothing, so one exit sends
  // one chain of requests.
  if (m_requestingRealmServerAddress || m_mustExitToRealm) return;
  m_requestingRealmServerAddress = true;
  RequestRealmServerAddress();
}

void ClientBattle::RequestRealmServerAddress() {
  if (m_loginClient) m_loginClient->GetRealmServerAddress(Client::ClientSettings()->SessionID);
}

void ClientBattle::ParseLoginClientResult(const LoginClient::LoginCallResult& result) {
  // Only the answer to this scene's own request is read.
  if (!m_requestingRealmServerAddress || result.LastOperation != LoginClient::OperationType::GetRealmServerAddress)
    return;
  if (result.ReturnValue && !result.ReturnValue->empty()) {
    ProcessLoginReply(*result.ReturnValue);
    // ProcessLoginReply returns nothing; it shows that it found the address by clearing this flag.
    if (!m_requestingRealmServerAddress) {
      m_getRealmServerAddressRetries = 0;
      return;
    }
    // A reply without the address answers nothing: it counts as a failure,
    // so a login server that never names the realm server cannot hold the
    // scene for ever.
    engine::log::warning("ClientBattle: the login server's reply named no realm server");
  }
  // Failed calls, empty replies and replies without an address all count here. After the first
  // request up to MaximumRealmServerAddressRetries more are sent, and then the error is reported.
  if (m_getRealmServerAddressRetries < MaximumRealmServerAddressRetries) {
    ++m_getRealmServerAddressRetries;
    RequestRealmServerAddress();
    return;
  }
  OnProcessServerMessageError(std::string(LanguageManager().GetLocalizedString(LocalizedStringID::UNABLE_TO_LOAD_REALM)));
  // Cleared after the error call on purpose: with the flag still set, OnProcessServerMessageError
  // goes to the login. Cleared earlier, an error in the Connecting or Victory phase would call
  // StartRealm and begin the requests again.
  m_requestingRealmServerAddress = false;
}

void ClientBattle::ProcessLoginReply(const std::string& reply) {
  TextViewReader reader(reply);
  while (std::optional<std::string> line = reader.ReadLine()) {
    // Reading stops once the address is taken, so a SESSION line has an effect only if it comes
    // before the REALM_BOX line.
    if (!m_requestingRealmServerAddress) return;
    if (line->starts_with("SESSION")) {
      if (std::optional<std::string> session = AfterEquals(*line)) Client::ClientSettings()->SessionID = *session;
    } else if (line->find("_SESSION=") != std::string::npos) {
      // Other session lines, such as one with a prefix before "_SESSION=", are passed over and do
      // not touch the stored session.
      continue;
    } else if (line->starts_with("REALM_BOX")) {
      std::optional<std::string> address = AfterEquals(*line);
      // An address line without "=" leaves the request open, and the caller then counts the reply
      // as a failure.
      if (!address) continue;
      m_requestingRealmServerAddress = false;
      Client::ClientSettings()->RealmBoxAddress = *address;
      // The battle server's connection is closed and its message state reset before the realm is
      // entered. The scene itself is loaded later by FrameStepUpdate, which waits for
      // m_mustExitToRealm.
      ClientServices::Get().Transport->Disconnect(AckSendReceiveAddress);
      ResetAcksendReceive();
      m_mustExitToRealm = true;
    }
  }
}

void ClientBattle::OnBattleServerReplyError(const std::string& message) {
  // Once the scene is on its way back to the realm the battle server is done
  // with: its connection failing then (the message layer's resends, the
  // keep-alive) is no reason to send the player to the login scene instead.
  if (m_requestingRealmServerAddress || m_mustExitToRealm) {
    engine::log::info("ClientBattle: battle server reply error ignored on the way to the realm: {}",
                      WithoutSession(message));
    return;
  }
  OnProcessServerMessageError(message);
}

void ClientBattle::OnProcessServerMessageError(const std::string& message) {
  engine::log::warning("ClientBattle: server message error in phase {}: {}", static_cast<int>(m_currentPhaseType),
                       WithoutSession(message));
  LocalClientID = -1;
  // An error while connecting or after the battle still leads to the realm. In the other phases,
  // or when the realm request itself has failed, the player gets the message and returns to the
  // login.
  if (!m_requestingRealmServerAddress &&
      (m_currentPhaseType == PhaseType::Connecting || m_currentPhaseType == PhaseType::Victory)) {
    m_serverMessageError = false;
    StartRealm();
    return;
  }
  m_serverMessageError = true;
  ReturnToLogin(message);
}

// ---- pause, messages, surrender, zoom, buttons --------------------------------------------------

void ClientBattle::Pause(bool pause) {
  if (m_simulation) m_simulation->Paused(pause);
  engine::Time::set_time_scale(pause ? 0 : 1);
  // The flag makes FrameStepUpdate hand the phase a battle time of 0. The engine's time scale
  // stops just what runs on scaled time, so the simulation and the sound are told separately.
  m_paused = pause;
  if (m_battleSound) m_battleSound->SetPauseState(pause);
}

void ClientBattle::ShowMessage(LocalizedStringID stringID, float extraTime) {
  ShowMessage(std::string(LanguageManager().GetLocalizedString(stringID)), extraTime);
}

void ClientBattle::ShowMessage(const std::string& text, float extraTime) {
  // An empty text is not shown, so a string without a translation does not open an empty bar.
  if (text.empty() || !MessageBar) return;
  MessageBar->ShowMessage(text, false, extraTime, false);
}

bool ClientBattle::IsSurrenderPanelVisible() const {
  return m_surrenderPanel && m_surrenderPanel->IsVisible();
}

void ClientBattle::ToggleSurrenderPanel() {
  if (!m_surrenderPanel) return;
  // Read once before anything changes. The non-modal interface and the 3-D icons are active
  // exactly when the panel is not, so the old state of the panel is their new state.
  const bool showing = m_surrenderPanel->IsVisible();
  if (showing) m_surrenderPanel->Hide();
  if (engine::SceneObject* nonModal = m_nonModalUIRoot.get()) VistraHelpers::SetActive(*nonModal, showing);
  if (engine::SceneObject* icons = UI3DGroup.get()) VistraHelpers::SetActive(*icons, showing);
  if (!showing) m_surrenderPanel->Show(true);
}

void ClientBattle::OnSurrenderPanelAction(bool surrender) {
  // The panel closes and the normal interface returns before the phase hears the answer, whether
  // the player surrenders or not.
  ToggleSurrenderPanel();
  if (m_currentPhase) m_currentPhase->OnSurrenderPanelAction(surrender);
}

void ClientBattle::OnZoomButtonClicked(engine::SceneObject& button) {
  if (m_currentPhase) m_currentPhase->OnZoomButtonClicked();
  if (m_cameraManager) m_cameraManager->ZoomScroll(-1000);
  VistraHelpers::SetActive(button, false);
}

void ClientBattle::AddButton(BattleButton& button) {
  // Adding the same button twice has no effect.
  for (const auto& known : m_battleButtons)
    if (known.get() == &button) return;
  m_battleButtons.emplace_back(&button);
  // A button made while the tutorial is gating clicks must be gated too, or it would accept clicks
  // out of turn.
  if (m_tutorialButtonHighlighting) TutorialUpdateButtons();
}

// ---- the tutorial's button gating --------------------------------------------------------------

void ClientBattle::TutorialUpdateButtons() {
  // The list holds handles, so buttons destroyed in the meantime are skipped and need not be taken
  // out.
  for (const auto& handle : m_battleButtons)
    if (BattleButton* button = handle.get()) button->EnableClicks(button->ID == m_tutorialHighlightButtonID);
}

void ClientBattle::TutorialStartHighlighting() {
  m_tutorialButtonHighlighting = true;
  m_tutorialHighlightButtonID = -1;
  TutorialUpdateButtons();
}

void ClientBattle::TutorialHighlightButton(int32_t buttonID) {
  // The old button is looked up by the stored ID, so that ID may be overwritten only after its
  // flash has been stopped. Asking for the same ID again does not stop the flash.
  if (BattleButton* current = TutorialGetButton(m_tutorialHighlightButtonID); current && buttonID != m_tutorialHighlightButtonID)
    current->StopTutorialFlash();
  if (BattleButton* next = TutorialGetButton(buttonID)) next->StartTutorialFlash();
  m_tutorialHighlightButtonID = buttonID;
  TutorialUpdateButtons();
}

BattleButton* ClientBattle::TutorialGetButton(int32_t buttonID) const {
  // If several buttons share an ID the first one added is returned, and null if there is none.
  for (const auto& handle : m_battleButtons)
    if (BattleButton* button = handle.get(); button && button->ID == buttonID) return button;
  return nullptr;
}

void ClientBattle::TutorialFinishHighlighting() {
  for (const auto& handle : m_battleButtons)
    if (BattleButton* button = handle.get()) button->EnableClicks(true);
  // With the flag off, AddButton no longer gates buttons that are added later.
  m_tutorialButtonHighlighting = false;
}

void ClientBattle::CreateTutorial() {
  if (!m_tutorialBattle || m_tutorial) return;
  // The tutorial keeps the view it is given here, so the battlefield view should exist by now if
  // units are to be indicated.
  m_tutorial = std::make_unique<BattleTutorial>(*this, m_battlefieldView ? m_battlefieldView->View() : nullptr);
}

// ---- the scene's own panels ----------------------------------------------------------------------

void ClientBattle::ShowSurrenderButton(bool show) {
  if (m_playersInfoPanel) m_playersInfoPanel->ShowSurrenderButton(show);
}

bool ClientBattle::IsSurrenderButtonVisible() const {
  return m_playersInfoPanel && m_playersInfoPanel->IsSurrenderButtonVisible();
}

void ClientBattle::FlashSurrenderButton(bool flash) {
  if (m_playersInfoPanel) m_playersInfoPanel->FlashSurrenderButton(flash);
}

void ClientBattle::ShowConsumable(ConsumableType consumable) {
  if (m_playersInfoPanel) m_playersInfoPanel->ShowConsumable(consumable);
}

namespace {

std::shared_ptr<engine::Texture> EngineTexture(const std::shared_ptr<IRenderTexture>& texture) {
  // Another kind of render texture, or none, gives null, and the portrait is then passed on
  // without a picture.
  auto* drawn = dynamic_cast<EngineRenderTexture*>(texture.get());
  if (!drawn || !drawn->Texture()) return nullptr;
  // The result points to the inner engine texture but shares ownership of the render texture,
  // which therefore lives as long as the panel holds the portrait.
  return std::shared_ptr<engine::Texture>(texture, drawn->Texture());
}

}  // namespace

void ClientBattle::ShowPortraits() {
  if (!m_playersInfoPanel) return;
  // In PvP the local player's details are passed first whichever side they fight on: with
  // LocalClientID 1 the right name, rank and colour come before the left ones.
  const bool localRight = LocalClientID == 1;
  const BattleViewSetup& view = m_viewSetup;
  if (IsPvP) {
    const PVPRank& local = localRight ? m_rightPvPRank : m_leftPvPRank;
    const PVPRank& other = localRight ? m_leftPvPRank : m_rightPvPRank;
    const std::shared_ptr<IRenderTexture>& localPortrait = localRight ? m_rightPortraitTexture : m_leftPortraitTexture;
    const std::shared_ptr<IRenderTexture>& otherPortrait = localRight ? m_leftPortraitTexture : m_rightPortraitTexture;
    m_playersInfoPanel->ShowPvPPortraits(localRight ? m_rightName : m_leftName, OpponentDisplayName(),
                                         EngineTexture(localPortrait), EngineTexture(otherPortrait),
                                         local.Rank(), other.Rank(), local.MedalIndex(),
                                         localRight ? view.RightArmyColour : view.LeftArmyColour,
                                         localRight ? view.LeftArmyColour : view.RightArmyColour, other.MedalIndex());
  } else {
    int32_t tier = 0;
    // The army's tier is turned into a rank counted from 0: tier 3 gives 2, while tiers 1 and 0
    // both give 0. Without a simulation the rank is 0 too.
    if (m_simulation) tier = std::max(0, m_simulation->Battlefield().RightArmy->AITier - 1);
    const std::string leftName =
        m_tutorialBattle ? std::string(LanguageManager().GetLocalizedString(LocalizedStringID::Advisor_Name)) : m_leftName;
    // The opponent's name serves as a text key: "Old Guard" is looked up as "Old_Guard", ignoring
    // case. A name without such a text leaves the shown name empty.
    std::string key = m_rightName;
    std::replace(key.begin(), key.end(), ' ', '_');
    std::string rightName;
    if (auto id = engine::EnumNames<LocalizedStringID>::parse(key, {.ignore_case = true, .accept_numbers = false}))
      rightName = std::string(LanguageManager().GetLocalizedString(*id));
    // In the tutorial battle the advisor takes the player's place, so the advisor's name is shown
    // and no player portrait.
    m_playersInfoPanel->ShowPvEPortrait(leftName, rightName, view.LeftArmyColour, view.RightArmyColour,
                                        m_tutorialBattle ? nullptr : EngineTexture(m_leftPortraitTexture),
                                        EngineTexture(view.RightCrest), GetRankSpriteName(tier));
  }
  m_showingPortraits = true;
}

void ClientBattle::HidePortraits() {
  if (m_playersInfoPanel) m_playersInfoPanel->Hide();
  m_showingPortraits = false;
}

void ClientBattle::EnableZoom(bool enable) {
  // Zooming and the row of power buttons exclude each other, which is why enabling the zoom hides
  // the panel.
  if (enable)
    m_panelManager->HidePanel<ButtonsBattlePanel>();
  else
    m_panelManager->ShowPanel<ButtonsBattlePanel>();
}

void ClientBattle::DeselectZoomButton() {
  if (m_zoomPanel)
    if (BattleButton* zoom = m_zoomPanel->ZoomButton()) zoom->StopFlash();
}

IArmyView* ClientBattle::ClientArmyView() const {
  IBattlefield* view = m_battlefieldView ? m_battlefieldView->View() : nullptr;
  if (!view) return nullptr;
  // An ID of -1 falls to the left army here, and to the right army in EnemyArmyView, so the two do
  // not return the same side.
  return LocalClientID == 1 ? view->RightArmy() : view->LeftArmy();
}

IArmyView* ClientBattle::EnemyArmyView() const {
  IBattlefield* view = m_battlefieldView ? m_battlefieldView->View() : nullptr;
  if (!view) return nullptr;
  return LocalClientID == 1 ? view->LeftArmy() : view->RightArmy();
}

void ClientBattle::GlobalOnButtonClicked(engine::SceneObject* button) {
  if (!button) return;
  // A click on a disabled toolkit button stops here. A button without a toolkit control is passed
  // on.
  if (const auto* toolkitButton = button->get_component<engine::ui::Button>(); toolkitButton && !toolkitButton->is_enabled())
    return;
  if (m_currentPhaseType != PhaseType::Battle) return;
  if (auto* battle = m_currentPhase ? m_currentPhase->AsBattle() : nullptr) battle->OnButtonClicked(*button);
}

// ---- touches ------------------------------------------------------------------------------------

void ClientBattle::OnFingerDown(engine::Vector2 /*position*/, int /*touchID*/) {
  if (m_currentPhase) m_currentPhase->OnFingerDown();
  if (MessageBar) MessageBar->Hide();
}

void ClientBattle::OnFingerUp(engine::Vector2 position, int /*touchID*/, bool drag) {
  // A drag moves the camera, and a finger lifted while several touches are down belongs to a
  // gesture, so neither counts as a tap on the battlefield.
  if (drag || engine::Input::touch_count() > 1 || m_currentPhaseType != PhaseType::Battle) return;
  if (m_currentPhase) m_currentPhase->OnFingerUp(position);
}

void ClientBattle::OnFingerDragged(engine::Vector2 delta, int /*touchID*/) {
  if (m_cameraManager) m_cameraManager->Drag(delta);
}

void ClientBattle::OnFingerScroll(engine::Vector2 /*position*/, float delta) {
  // Zooming is limited to the battle phase and can be switched off through PlayerZoomEnabled,
  // whereas dragging works whenever there is a camera manager.
  if (m_currentPhaseType == PhaseType::Battle && PlayerZoomEnabled && m_cameraManager)
    m_cameraManager->ZoomScroll(delta);
}

// ---- the battlefield view ----------------------------------------------------------------------

void ClientBattle::CreateCameraManager() {
  // Dropped before the view is checked, so that a missing view does not leave a manager that
  // refers to an earlier one.
  m_cameraManager.reset();
  IBattlefield* view = m_battlefieldView ? m_battlefieldView->View() : nullptr;
  if (!view) return;
  m_cameraManager = std::make_unique<BattleCameraManager>(*this, *view, nullptr);
  m_cameraManager->SetState(BattleCameraManager::StateType::MyArmy);
  m_cameraManager->SetAllowPathTransitions(false);
}

void ClientBattle::ViewFrameStep(bool timeLineJumpOccurred, float zoom) {
  if (m_battlefieldView) m_battlefieldView->FrameStep(timeLineJumpOccurred, zoom);
}

void ClientBattle::ViewAfterSimulationStep() {
  if (m_battlefieldView) m_battlefieldView->AfterSimulationStep();
}

void ClientBattle::SoundBattleEnded(int32_t winningClientID) {
  if (m_battleSound) m_battleSound->BattleEnded(winningClientID == LocalClientID);
}

// ---- the end of the scene -----------------------------------------------------------------------

void ClientBattle::Destroy() {
  // Destroy may be called from inside a phase, so the phase is moved to the ended ones instead of
  // being deleted while its own method is still running.
  if (m_currentPhase) {
    m_currentPhase->Destroy();
    m_endedPhases.push_back(std::move(m_currentPhase));
  }
  // The cameras, the tutorial and the view read the simulation: they go first.
  m_cameraManager.reset();
  m_tutorial.reset();
  m_battlefieldView.reset();
  if (m_simulation) {
    // The simulation is told to shut down before it is freed, once its readers above are gone.
    m_simulation->Destroy();
    m_simulation.reset();
  }
  m_battleButtons.clear();
  if (m_battleSound) {
    m_battleSound->Release();
    m_battleSound.reset();
  }
  // The base class comes last, after this class has let go of everything it built on top of it.
  ClientComponent::Destroy();
}

}  // namespace ZarizadirEzoder
