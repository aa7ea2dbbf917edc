/*
 * Steps the client through a battle: waiting for the server's setup, choosing a consumable,
 * fighting, and showing the result. A phase draws its frame in Update and counts m_timeLeft down;
 * OnPhaseDurationEnded then hands over to the shared ClientBattle. Server messages come in through
 * ProcessServerMessage, which may set the time left or end a wait early. In a duel the fight runs
 * the server's orders at their stamped simulation steps, by queue or by rollback, and learns the
 * winner from the server. In other battles it finds the winner itself, and the victory phase
 * reports the outcome and waits for the acknowledgement.
 */
#include "battle/client/ClientBattlePhase.h"

#include <algorithm>
#include <string>

#include "base/FormatError.h"
#include "base/ParsingHelpers.h"
#include "base/TextReader.h"
#include "battle/client/BattleCameraManager.h"
#include "battle/client/BattleContextualAdvice.h"
#include "battle/client/BattleOrderInput.h"
#include "battle/client/BattleSceneServices.h"
#include "battle/client/BattleInfoPanels.h"
#include "battle/client/ButtonsBattlePanel.h"
#include "battle/client/ClientBattle.h"
#include "battle/client/ConsumablesBattlePanel.h"
#include "battle/client/UnitBattlePanels.h"
#include "battle/setup/BattlefieldViews.h"
#include "battle/sim/ArmyModel.h"
#include "battle/sim/BattlefieldModel.h"
#include "engine/core/log.h"
#include "engine/core/preferences.h"
#include "engine/platform/input.h"
#include "shell/ClientServices.h"
#include "tuning/BattleSystemSetup.h"
#include "tuning/UnitTypeInfo.h"
#include "ui/framework/TransformHelpers.h"

namespace ZarizadirEzoder {

namespace {

// The name goes out as the first word of the lines sent to the server, so what EnumNames returns
// for these types is part of the message format.
std::string MessageTypeName(BattleClientMessageType type) {
  return std::string(engine::EnumNames<BattleClientMessageType>::name(type));
}

// Only an absent line throws; a line that is present but empty is returned as it is. The caller's
// wording for the missing part ends up in the error text.
std::string RequiredLine(TextReader& reader, std::string_view what) {
  std::optional<std::string> line = reader.ReadLine();
  if (!line) throw FormatError("the message ends before " + std::string(what));
  return *line;
}

// The military advisor's experience bonus the report shows; a battle
// setup whose record has no advisors' table gives none (reading it would
// throw, and an exception in the frame step ends the whole client).
int32_t MilitaryAdvisorBonusPercent(const BattleSystemSetup* tuning) {
  const auto index = static_cast<size_t>(AdvisorEffectType::Military);
  if (!tuning) return 0;
  // The table is indexed by advisor type, so it needs at least index + 1 entries: for an index of
  // 2, a table of 2 is too short and one of 3 is enough.
  if (!tuning->AdvisorEffectPercentages || tuning->AdvisorEffectPercentages->size() <= index) {
    engine::log::warning("ClientBattle: the battle setup has no advisors' bonuses; the report shows none");
    return 0;
  }
  return tuning->GetAdvisorEffectPercent(AdvisorEffectType::Military);
}

// Uses up one whole line per number, so consecutive calls must follow the order in which the
// message lists its fields.
int32_t RequiredInt(TextReader& reader, std::string_view what) {
  return ParsingHelpers::ParseInt32(std::string_view(RequiredLine(reader, what)));
}

}  // namespace

// Counts real time only; game time has no effect on how long a phase lasts. With 0.01 s left, a
// frame of 0.016 s gives -0.006 and ends the phase. The end is signalled again on every further
// frame while the time stays at or below zero, so overrides of OnPhaseDurationEnded must bear
// repeated calls.
void ClientBattlePhase::Update(float deltaRealtime, float /*deltaGameTime*/) {
  m_timeLeft -= deltaRealtime;
  if (m_timeLeft <= 0) OnPhaseDurationEnded();
}

void ClientBattlePhase::OnPhaseDurationEnded() {
  m_clientBattle.OnPhaseDurationEnded();
}

// ---- connecting ------------------------------------------------------------------------------

void ClientBattleConnectingPhase::Update(float deltaRealtime, float deltaGameTime) {
  m_clientBattle.ViewFrameStep(false, 1);
  // A step of 1 or more is not counted, so a single long frame cannot use up the delay. A value at
  // or below zero means no message is due, which also makes the message appear once per setup.
  if (deltaGameTime < 1 && m_timeToPvPWaitMessage > 0) {
    m_timeToPvPWaitMessage -= deltaGameTime;
    if (m_timeToPvPWaitMessage <= 0)
      m_clientBattle.ShowMessage(LocalizedStringID::Battle_Message_WaitingForDuelOpponent, m_timeLeft);
  }
  ClientBattlePhase::Update(deltaRealtime, deltaGameTime);
}

// The return value tells the caller whether this phase took the message; types that belong to
// other phases give false.
bool ClientBattleConnectingPhase::ProcessServerMessage(BattleServerMessageType type, TextReader& reader) {
  switch (type) {
    case BattleServerMessageType::SetupBattle:
      m_clientBattle.ProcessServerBattleSetup(reader);
      m_connected = true;
      // After the setup the wait has no limit of its own; StartConsumables is what ends it, by
      // setting the time to zero.
      m_timeLeft = ClientBattle::UnlimitedPhaseTime;
      // Only a duel has an opponent to wait for; -1 keeps the countdown in Update from starting.
      m_timeToPvPWaitMessage = m_clientBattle.IsPvP ? PvPWaitMessageDelay : -1;
      return true;
    case BattleServerMessageType::StartConsumables: {
      const std::string line = RequiredLine(reader, "the consumables time");
      TextViewReader words(line);
      // Both values stand on one line and come from the same reader, so the seconds must be read
      // before the connection flag.
      const int32_t seconds = ParsingHelpers::ParseInt32(ParsingHelpers::ReadWord(words));
      const bool opponentConnected = ParsingHelpers::ParseBool(ParsingHelpers::ReadWord(words));
      m_consumablesDuration = seconds;
      m_clientBattle.OpponentConnected(opponentConnected);
      if (m_clientBattle.MessageBar) m_clientBattle.MessageBar->Hide();
      // The phase is not ended inside the handler; the countdown in the next Update finds no time
      // left and ends it there.
      m_timeLeft = 0;
      return true;
    }
    // The fight cannot start before the consumables step, so this goes to the battle's error path
    // and is reported as not handled.
    case BattleServerMessageType::StartBattle:
      m_clientBattle.OnProcessServerMessageError("StartBattle received in connecting phase");
      return false;
    default:
      return false;
  }
}

// ---- consumables -------------------------------------------------------------------------------

ClientBattleConsumablesPhase::ClientBattleConsumablesPhase(ClientBattle& clientBattle, BattlePanelManager& panelManager,
                                                           float duration, int32_t goldAmount, int32_t braceletAmount,
                                                           bool showConsumablesPanel)
    : ClientBattlePhase(clientBattle, panelManager, duration) {
  if (BattleCameraManager* cameras = clientBattle.CameraManager()) cameras->SetAllowPathTransitions(true);
  engine::Transform* root = ClientBattle::UIRoot.get();
  // The manager takes ownership and the phase keeps a plain pointer. In a scene without this node
  // the pointer stays null, and Update sends None as the choice.
  if (engine::Transform* node = TransformHelpers::FindIncludingInactive(root, "ConsumablesPanel")) {
    m_consumablesPanel =
        &panelManager.AddPanel(std::make_unique<ConsumablesBattlePanel>(clientBattle, *node->scene_object()));
  }
  VozazaradAderaz::BattleSimulation* simulation = clientBattle.Simulation();
  // If the panel is not shown here, the first Update that finds no message in progress sends the
  // choice straight away, since it waits only for a visible panel.
  if (m_consumablesPanel && showConsumablesPanel && simulation) {
    const VozazaradAderaz::BattlefieldModel& field = simulation->Battlefield();
    // Client 1 commands the right army and client 0 the left; the fight phase uses the same rule.
    const VozazaradAderaz::ArmyModel& local = clientBattle.LocalClientID == 1 ? *field.RightArmy : *field.LeftArmy;
    // Three offers are fixed; the fourth depends on the kind of mercenaries the local army has.
    const std::vector<ConsumableType> offer = {ConsumableType::TacticalAdvisor, ConsumableType::FlamingArrows,
                                               ConsumableType::FieldBlacksmith,
                                               UnitTypeInfo::MercenariesConsumableType(local.MercenariesType)};
    m_consumablesPanel->Show(offer, goldAmount, braceletAmount, simulation);
  }
}

// The choice goes out once, after the panel has closed and no other message is under way. It makes
// no difference whether the player closed the panel or the time ran out, because both paths hide
// it and leave the sending to this method.
void ClientBattleConsumablesPhase::Update(float deltaRealtime, float deltaGameTime) {
  if (!m_clientBattle.IsTutorialBattle() && engine::Input::key_down(engine::Key::Escape)) Advance();
  const bool panelVisible = m_consumablesPanel && m_consumablesPanel->IsVisible();
  if (panelVisible) {
    // The clamp keeps a negative rest, left by the last frame of the countdown, off the display.
    m_consumablesPanel->Time(std::max(0.0f, m_timeLeft));
  } else if (!m_sentConsumableChosenMessage && !m_clientBattle.MessageInProgress()) {
    const ConsumableType chosen = m_consumablesPanel ? m_consumablesPanel->ChosenConsumable() : ConsumableType::None;
    m_clientBattle.SendClientMessageASAP(MessageTypeName(BattleClientMessageType::ConsumableChosen) + "," +
                                         std::string(engine::EnumNames<ConsumableType>::name(chosen)));
    m_sentConsumableChosenMessage = true;
  }
  m_clientBattle.ViewFrameStep(false, 1);
  ClientBattlePhase::Update(deltaRealtime, deltaGameTime);
}

// Escape works in two stages: the first press closes an open panel, and a press with no panel open
// tells the server the player is ready, just as the zoom button does.
void ClientBattleConsumablesPhase::Advance() {
  if (m_consumablesPanel && m_consumablesPanel->IsVisible())
    m_consumablesPanel->Hide();
  else
    OnZoomButtonClicked();
}

void ClientBattleConsumablesPhase::OnZoomButtonClicked() {
  // Repeated clicks send the message once, though they set the time to zero again.
  if (!m_sentConsumablesEndMessage) {
    m_clientBattle.SendClientMessageASAP(MessageTypeName(BattleClientMessageType::ConsumablesEnd));
    m_sentConsumablesEndMessage = true;
  }
  // This alone does not leave the phase: OnPhaseDurationEnded holds it until StartBattle has
  // arrived.
  m_timeLeft = 0;
}

bool ClientBattleConsumablesPhase::ProcessServerMessage(BattleServerMessageType type, TextReader& reader) {
  if (type != BattleServerMessageType::StartBattle) return false;
  m_clientBattle.ProcessStartBattleServerMessage(reader);
  m_timeLeft = 0;
  // Must be set before the call below, which would otherwise only hide the panel and leave the
  // phase waiting.
  m_allowEndState = true;
  OnPhaseDurationEnded();
  return true;
}

// Runs on every frame once the time is up. Until the server's StartBattle sets m_allowEndState it
// does no more than keep the panel hidden, so the client cannot enter the fight ahead of the
// server.
void ClientBattleConsumablesPhase::OnPhaseDurationEnded() {
  if (m_consumablesPanel) m_consumablesPanel->Hide();
  if (m_allowEndState) m_clientBattle.OnPhaseDurationEnded();
}

// ---- the fight --------------------------------------------------------------------------------------

ClientBattleBattlePhase::ClientBattleBattlePhase(ClientBattle& clientBattle, BattlePanelManager& panelManager,
                                                 float duration)
    : ClientBattlePhase(clientBattle, panelManager, duration), m_simulation(clientBattle.Simulation()) {
  // Without a simulation the phase still runs, but steps nothing; the other methods test the
  // pointer for this reason.
  if (m_simulation) {
    m_simulation->Paused(false);
    m_timeTired = m_simulation->GlobalSettings.TimeToTired;
  }
  // The order of construction matters: the advice takes the panel pointers, and
  // ConnectOrdersToPanels takes both the panels and the advice.
  CreatePanels();
  m_contextualAdvice = std::make_unique<BattleContextualAdvice>(clientBattle, engine::Preferences::shared(),
                                                                m_buttonsPanel, m_unitActionsPanel);
  // With no battlefield view there is nothing to tap, so m_orders stays null and the input methods
  // do nothing.
  if (IBattlefieldView* hook = clientBattle.BattlefieldView())
    if (IBattlefield* view = hook->View()) {
      m_orders = std::make_unique<BattleOrderInput>(clientBattle, *view);
      ConnectOrdersToPanels();
    }
  if (BattleCameraManager* cameras = clientBattle.CameraManager()) {
    cameras->SetState(BattleCameraManager::StateType::Main);
    if (ZoomBattlePanel* zoom = clientBattle.ZoomPanel())
      if (BattleButton* button = zoom->ZoomButton()) cameras->SetZoomButton(button->scene_object());
  }
  // Hiding comes first because it covers the panels just added; the buttons panel is then shown
  // again.
  panelManager.HideAllPanels();
  if (m_buttonsPanel) m_buttonsPanel->Show(true);
  clientBattle.ShowSurrenderButton(!clientBattle.IsTutorialBattle());
}

// Each panel is created only if its node is in the scene. A missing one leaves a null pointer, and
// the code that uses the panel skips it.
void ClientBattleBattlePhase::CreatePanels() {
  engine::Transform* root = ClientBattle::UIRoot.get();
  // Inactive nodes must be searched too, since a panel may be switched off in the scene until it
  // is shown.
  auto node = [root](std::string_view name) -> engine::SceneObject* {
    engine::Transform* found = TransformHelpers::FindIncludingInactive(root, name);
    return found ? found->scene_object() : nullptr;
  };
  if (engine::SceneObject* actions = node("UnitActionsPanel"))
    m_unitActionsPanel = &m_panelManager.AddPanel(std::make_unique<UnitActionsBattlePanel>(*actions, m_clientBattle));
  // The buttons are built from the local army, so this panel needs the army view as well as its
  // node.
  if (IArmyView* army = m_clientBattle.ClientArmyView())
    if (engine::SceneObject* buttons = node("ButtonsPanel"))
      m_buttonsPanel = &m_panelManager.AddPanel(std::make_unique<ButtonsBattlePanel>(*buttons, *army));
  if (engine::SceneObject* info = node("UnitInfoPanel"))
    m_unitInfoPanel = &m_panelManager.AddPanel(std::make_unique<UnitInfoBattlePanel>(*info));
  if (engine::SceneObject* power = node("PowerInfoPanel"))
    m_powerInfoPanel = &m_panelManager.AddPanel(std::make_unique<PowerInfoBattlePanel>(*power));
}

namespace {

// The order input's view of the fight's panels.
class PhaseOrderPanels final : public BattleOrderPanels {
 public:
  // Holds borrowed pointers, any of which may be null; a method whose panel is missing does
  // nothing or answers false, None or null. The order input can therefore call it without knowing
  // which panels the scene has.
  PhaseOrderPanels(ClientBattle& clientBattle, ButtonsBattlePanel* buttons, UnitActionsBattlePanel* actions,
                   UnitInfoBattlePanel* info, PowerInfoBattlePanel* power, BattleContextualAdvice* advice)
      : m_clientBattle(clientBattle), m_buttons(buttons), m_actions(actions), m_info(info), m_power(power),
        m_advice(advice) {}
  bool ContextualAdvisorVisible() const override { return m_advice && m_advice->IsVisible(); }
  bool ClippedOrderAdviceDue() const override { return m_advice && m_advice->ClippedOrderAdviceDue(); }
  void ShowClippedOrderAdvice(IUnitView& target) override {
    if (m_advice) m_advice->ShowClippedOrderAdvice(target);
  }
  PowerType SelectedButtonPower() const override {
    // A missing panel and a panel with no selected button give the same answer, so the caller has
    // one case to handle.
    const ButtonsBattlePanelButton* b = m_buttons ? m_buttons->SelectedButton() : nullptr;
    return b ? b->PowerType() : PowerType::None;
  }
  IArtilleryView* SelectedButtonArtillery() const override {
    const ButtonsBattlePanelButton* b = m_buttons ? m_buttons->SelectedButton() : nullptr;
    return b ? b->Artillery() : nullptr;
  }
  void DeselectButtonsPanel() override {
    if (m_buttons) m_buttons->Deselect();
  }
  void DeselectUnitActionsPanel() override {
    if (m_actions) m_actions->Deselect();
  }
  void StopZoomButtonFlashing() override { m_clientBattle.DeselectZoomButton(); }
  void HideUnitInfoPanel() override {
    if (m_info) m_info->Hide();
  }
  void UpdateUnitActionsPanel(ITroopView* friendlySelection) override {
    if (m_actions) m_actions->FramestepUpdate(friendlySelection);
  }
  void UpdateUnitInfoPanel(ITroopView* troop) override {
    if (m_info) m_info->FrameStepUpdate(troop);
  }
  void UpdatePowerInfoPanel(const VozazaradAderaz::Power* power, IArmyView* army) override {
    if (m_power) m_power->FrameStepUpdate(power, army);
  }

 private:
  ClientBattle& m_clientBattle;
  ButtonsBattlePanel* m_buttons;
  UnitActionsBattlePanel* m_actions;
  UnitInfoBattlePanel* m_info;
  PowerInfoBattlePanel* m_power;
  BattleContextualAdvice* m_advice;
};

// Translates the panel's interactions to those of the order input. There is no default case, so a
// compiler can warn when a new interaction is left out; a value outside the list gives None.
ClientBattlePhaseInteractionType OrderInteraction(UnitActionsBattlePanel::Interaction interaction) {
  using From = UnitActionsBattlePanel::Interaction;
  using To = ClientBattlePhaseInteractionType;
  switch (interaction) {
    case From::SelectingSwapSlot: return To::SelectingSwapSlot;
    case From::SelectingRangeEnemy: return To::SelectingRangeEnemy;
    case From::StopRangeAttack: return To::StopRangeAttack;
    case From::SelectingTauntEnemy: return To::SelectingTauntEnemy;
    case From::StartActiveSkill: return To::StartActiveSkill;
  }
  return To::None;
}

}  // namespace

void ClientBattleBattlePhase::ConnectOrdersToPanels() {
  m_orderPanels = std::make_unique<PhaseOrderPanels>(m_clientBattle, m_buttonsPanel, m_unitActionsPanel,
                                                     m_unitInfoPanel, m_powerInfoPanel, m_contextualAdvice.get());
  // The order input gets a plain pointer to an object the phase owns; Destroy takes it back.
  m_orders->SetPanels(m_orderPanels.get());
  // No token is kept here, as m_orders belongs to this phase. The panel subscriptions below do
  // need tokens, because their handlers capture this and the panels outlast the phase.
  m_orders->TroopClickedEvent.add([this](ITroopView* troop) { TroopClickedEvent(troop); });
  if (m_buttonsPanel)
    m_buttonsClickToken = m_buttonsPanel->OnButtonClicked.add([this](ButtonsBattlePanelButton& button) {
      // The click is passed on as a copy of the button's state at this moment, so the order input
      // does not depend on the button itself.
      if (m_orders)
        m_orders->OnButtonsPanelButtonClicked(ButtonsPanelClick{button.PowerType(), button.Artillery(),
                                                                button.RechargeProgress(), button.IsEnabled(),
                                                                button.Selected()});
    });
  if (m_unitActionsPanel)
    m_unitActionsToken = m_unitActionsPanel->OnStartInteraction.add([this](UnitActionsBattlePanel::Interaction interaction) {
      if (m_orders) m_orders->StartInteraction(OrderInteraction(interaction));
    });
  if (m_unitInfoPanel)
    m_unitInfoToken = m_unitInfoPanel->OnPowerIconClicked.add([this](IUnitView* unit) {
      if (m_orders && unit) m_orders->OnUnitInfoPanelPowerIconClicked(*unit);
    });
}

ITroopView* ClientBattleBattlePhase::SelectedTroop() const { return m_orders ? m_orders->SelectedTroop() : nullptr; }

void ClientBattleBattlePhase::ClearSelection() {
  if (m_orders) m_orders->ClearSelection();
}

// Copies the recharge state from the army to the buttons on every frame, so a rollback that
// changes it is shown without any special handling.
void ClientBattleBattlePhase::UpdateRecharges() {
  IArmyView* army = m_clientBattle.ClientArmyView();
  if (!m_buttonsPanel || !army) return;
  for (const auto& power : army->Model().Powers)
    m_buttonsPanel->SetPowerRechargeProgress(power->Type(), static_cast<float>(power->RechargeProgress()));
  for (const auto& artillery : army->ArtilleryViews())
    m_buttonsPanel->SetArtilleryRechargeProgress(*artillery, static_cast<float>(artillery->Model().ReloadProgress()));
}

void ClientBattleBattlePhase::OnButtonClicked(engine::SceneObject& button) {
  const auto* click = button.get_component<UIButtonClick>();
  // A button without a UIButtonClick component is reported with the ID 0.
  ButtonClickedEvent(click ? click->ID : 0);
}

ClientBattleBattlePhase::~ClientBattleBattlePhase() = default;

void ClientBattleBattlePhase::Destroy() {
  // The panels stay with the scene's panel manager after the phase.
  if (m_buttonsPanel && m_buttonsClickToken) m_buttonsPanel->OnButtonClicked.remove(m_buttonsClickToken);
  if (m_unitActionsPanel && m_unitActionsToken) m_unitActionsPanel->OnStartInteraction.remove(m_unitActionsToken);
  if (m_unitInfoPanel && m_unitInfoToken) m_unitInfoPanel->OnPowerIconClicked.remove(m_unitInfoToken);
  // Clearing the tokens makes a second call remove nothing.
  m_buttonsClickToken = m_unitActionsToken = m_unitInfoToken = 0;
  // The order input must let go of the panels before the object that stands for them is destroyed.
  if (m_orders) m_orders->SetPanels(nullptr);
}

void ClientBattleBattlePhase::OnFingerDown() {
  if (!m_orders) return;
  // The tutorial limits which troop reacts to taps.
  m_orders->ClickableTroopID = ClickableTroopID;
  m_orders->OnFingerDown(ClientServices::Get().Toolkit->CurrentPointer().LastPosition);
}

void ClientBattleBattlePhase::OnFingerUp(engine::Vector2 position) {
  if (!m_orders) return;
  m_orders->ClickableTroopID = ClickableTroopID;
  // The flag is true once a battle other than a duel has been decided at a step above zero; duels
  // do not set m_pveVictoryTimestep.
  m_orders->OnFingerUp(position, m_pveVictoryTimestep > 0);
}

void ClientBattleBattlePhase::OnZoomButtonClicked() {
  if (m_orders) m_orders->OnZoomButtonClicked();
}

// Input and selection come first, then the view, the simulation, the countdown to the outcome, the
// advice, and last the base countdown. That last place matters: a time set to zero earlier in the
// method ends the phase in the same frame.
void ClientBattleBattlePhase::Update(float deltaRealtime, float deltaGameTime) {
  if (!m_clientBattle.IsTutorialBattle()) {
    TiredMessage();
    // The back key opens (and closes) the surrender question while the
    // player may surrender.
    if (engine::Input::key_down(engine::Key::Escape) && m_clientBattle.IsSurrenderButtonVisible())
      m_clientBattle.ToggleSurrenderPanel();
  }

  // A surrender, of either side, skips the simulation and the delay before the victory phase. The
  // phase is ended here directly, and the return keeps the base Update from ending it a second
  // time in this frame.
  if (m_surrenderClientID >= 0) {
    m_timeLeft = -deltaRealtime;
    OnPhaseDurationEnded();
    DisableSoldierEffectIcons();
    return;
  }

  if (m_orders) {
    m_orders->UpdateSelectionDisplay(deltaRealtime);
    m_orders->UpdateCurrentInteraction();
  }
  UpdateRecharges();

  const BattleCameraManager* cameras = m_clientBattle.CameraManager();
  // A rollback since the last frame makes the view take this one step as a jump in time; the flag
  // is then cleared so that the next frame moves normally. Without a camera the zoom counts as 1.
  m_clientBattle.ViewFrameStep(m_timeLineJumpOccurred, cameras ? cameras->Zoom : 1);
  m_timeLineJumpOccurred = false;

  if (m_simulation) {
    // A duel needs the callback on its steps to carry out queued orders and save states for
    // rollbacks. Other battles have no server orders to place, so their callback is empty.
    if (m_clientBattle.IsPvP)
      m_simulation->Update([this] { OnPvPSimulationTimestep(); }, true);
    else
      m_simulation->Update([] {}, false);
    m_clientBattle.ViewAfterSimulationStep();

    // Only battles other than duels look for a winner here; a duel's winner comes with
    // StartVictory. A negative m_pveVictoryTimestep means undecided, so the block runs once.
    if (!m_clientBattle.IsPvP && m_pveVictoryTimestep < 0 && !m_simulation->Paused()) {
      bool leftSideWon = false;
      if (m_simulation->Battlefield().DoWeHaveAWinner(leftSideWon)) {
        // The left side is client 0 and the right side client 1.
        m_winningClientID = leftSideWon ? 0 : 1;
        m_pveVictoryTimestep = m_simulation->TimestepIndex();
        // Marks the battle as fought out, so that Update keeps running through the outcome delay
        // instead of leaving at once.
        m_surrenderClientID = -1;
        m_sendPvEOutcomeMessage = true;
        FinishBattlePhase();
      }
    }
  }

  if (m_startVictoryDelay > 0) {
    const float before = m_startVictoryDelay;
    m_startVictoryDelay -= deltaRealtime;
    // Fires in the one frame that crosses the mark. If the mark were 3, a frame going from 3.01 to
    // 2.99 would show the outcome, and the next one, starting at 2.99, would not.
    if (before > OutcomeShowTime && m_startVictoryDelay <= OutcomeShowTime) {
      if (OutcomeBattlePanel* outcome = m_clientBattle.OutcomePanel())
        outcome->ShowOutcome(m_winningClientID == m_clientBattle.LocalClientID);
      DisableSoldierEffectIcons();
    }
    if (m_startVictoryDelay <= 0) m_timeLeft = 0;
  }

  if (m_contextualAdvice) {
    if (m_simulation && m_contextualAdvice->SurrenderAdviceDue()) {
      VozazaradAderaz::BattlefieldModel& field = m_simulation->Battlefield();
      const bool localRight = m_clientBattle.LocalClientID == 1;
      // The local army goes first and the enemy's second; swapped, the advice would weigh the
      // battle from the opponent's side.
      m_contextualAdvice->CheckSurrenderAdvice(localRight ? *field.RightArmy : *field.LeftArmy,
                                               localRight ? *field.LeftArmy : *field.RightArmy);
    }
    m_contextualAdvice->Update(deltaRealtime);
  }

  ClientBattlePhase::Update(deltaRealtime, deltaGameTime);
}

void ClientBattleBattlePhase::DisableSoldierEffectIcons() {
  if (IBattlefieldView* hook = m_clientBattle.BattlefieldView())
    if (IBattlefield* view = hook->View()) view->DisableSoldierEffectIcons();
}

// Announces tiredness once per interval of battle time, taking time from the step count, so pauses
// and frame rate do not shift it.
void ClientBattleBattlePhase::TiredMessage() {
  if (!m_simulation) return;
  // Battle time in milliseconds: the step count times the step length,
  // without the fixed-point range (which ends at 32767 steps).
  const VozazaradAderaz::BattleSimulationGlobalSetup& global = m_simulation->GlobalSettings;
  // The cast comes before the multiplication, so the product is formed in 64 bits and cannot
  // overflow in a long battle.
  const int64_t battleMs = static_cast<int64_t>(m_simulation->TimestepIndex()) * global.TimestepMsec;
  const int32_t tiredEvery = global.TimeToTired;
  // With steps of 50 ms and an interval of 60 s, step 1200 is exactly 60000 ms and still silent;
  // step 1201 shows the first message and moves the mark to 120 s. From step 2401 on, the second
  // text is used. An interval of zero or less turns the messages off.
  if (tiredEvery <= 0 || battleMs <= static_cast<int64_t>(m_timeTired) * 1000) return;
  m_clientBattle.ShowMessage(
      m_timeTired == tiredEvery ? LocalizedStringID::Battle_Tired : LocalizedStringID::Battle_Exhausted, 3.5f);
  m_timeTired += tiredEvery;
}

bool ClientBattleBattlePhase::ProcessServerMessage(BattleServerMessageType type, TextReader& reader) {
  switch (type) {
    case BattleServerMessageType::TimeSync:
      SyncSimulationToServer(RequiredInt(reader, "the server's step"));
      return true;
    case BattleServerMessageType::StartVictory: {
      // The whole message is read before any member changes, so one that breaks off early throws
      // without leaving the phase half finished.
      const int32_t winner = RequiredInt(reader, "the winner");
      const int32_t surrenderer = RequiredInt(reader, "the surrendering client");
      std::shared_ptr<ArmyExperience> experience;
      // The experience line is optional; without it the pointer stays null and the victory phase
      // starts no countdown to the statistics.
      if (std::optional<std::string> line = reader.ReadLine()) experience = ArmyExperience::Deserialize(*line);
      m_winningClientID = winner;
      m_surrenderClientID = surrenderer;
      // The server announced this result, so the victory phase need not report it back.
      m_sendPvEOutcomeMessage = false;
      m_experience = std::move(experience);
      FinishBattlePhase();
      return true;
    }
    case BattleServerMessageType::BattleOrder: {
      // The client's line is not used, but must be read so that the step, side and order that
      // follow are taken from the right lines.
      RequiredLine(reader, "the order's client");
      VozazaradAderaz::BattleOrder order;
      order.TimeStamp = RequiredInt(reader, "the order's step");
      order.LeftSide = ParsingHelpers::ParseBool(RequiredLine(reader, "the order's side"));
      order.Description = RequiredLine(reader, "the order");
      ProcessBattleOrder(order);
      return true;
    }
    default:
      return false;
  }
}

void ClientBattleBattlePhase::ProcessBattleOrder(const VozazaradAderaz::BattleOrder& order) {
  if (!m_simulation) return;
  // TimestepIndex is the next step to compute. At index 120 an order stamped 120 or later waits in
  // the queue, while one stamped 119 needs a rollback.
  if (order.TimeStamp >= m_simulation->TimestepIndex()) {
    // After a finished fight nothing more is queued for execution.
    if (m_startVictoryDelay > 0 || m_surrenderClientID >= 0) return;
    // By rising stamp, after every order of the same stamp: an order the
    // server stamped earlier but that arrived later is not held up behind a
    // later one.
    auto at = std::upper_bound(m_storedFutureOrders.begin(), m_storedFutureOrders.end(), order.TimeStamp,
                               [](int32_t stamp, const VozazaradAderaz::BattleOrder& queued) {
                                 return stamp < queued.TimeStamp;
                               });
    // With stamps 10, 20, 20 and 30 waiting, a new 20 goes in just before the 30.
    // OnPvPSimulationTimestep relies on this order, as it looks only at the head of the queue.
    m_storedFutureOrders.insert(at, order);
    return;
  }
  // The step is already computed: roll back, carry the order out at its
  // step and replay to the present.
  const int32_t reached = m_simulation->TimestepIndex();
  // Fails when no saved state is old enough to start the replay from. How far back an order can
  // reach thus depends on the states that OnPvPSimulationTimestep saves.
  if (m_simulation->ProcessPastOrder(order)) {
    m_timeLineJumpOccurred = true;
    ReportReplayedSteps(order, reached);
    return;
  }
  // Older than every saved state: this client's battle can no longer match
  // the server's, and there is no way to ask for the server's state. The
  // duel is left through the error path rather than played on out of step.
  ++m_lostLateOrders;
  engine::log::error(
      "ClientBattle: the order \"{}\" stamped {} came after step {} and before every saved state; "
      "the battle has left the server's time line",
      order.Description, order.TimeStamp, m_simulation->TimestepIndex());
  m_clientBattle.OnProcessServerMessageError("a battle order arrived too late to be replayed");
}

// Only catches up and does not step back: at local step 480, a server step of 500 computes the
// missing steps at once, and one of 470 is ignored. The usual callback runs with them, so queued
// orders still take effect at their own steps.
void ClientBattleBattlePhase::SyncSimulationToServer(int32_t timestepIndexFromServer) {
  if (!m_simulation || m_simulation->TimestepIndex() >= timestepIndexFromServer) return;
  m_simulation->Update(timestepIndexFromServer, [this] { OnPvPSimulationTimestep(); });
}

void ClientBattleBattlePhase::ReportReplayedSteps(const VozazaradAderaz::BattleOrder& order, int32_t reached) {
  IBattleStepObserver& steps = BattleSceneServices::Get().Steps.Get();
  // Computing the steps again is costly and serves only the observer, so it is skipped when nobody
  // watches.
  if (!steps.Watching()) return;
  steps.OnRollback(order.TimeStamp, reached);
  steps.OnOrder(order.TimeStamp, order.LeftSide, order.Description);
  // The replay computed its steps without callbacks. They are computed once
  // more from the state saved at the order's step, only to be reported; the
  // battle then gets back the very state the rollback left.
  const std::vector<VozazaradAderaz::TimelineInfo>& saved = m_simulation->SavedStates();
  // The second run must start from exactly the order's step. If the newest saved state belongs to
  // another step, the rollback and the order have been reported but the replayed steps are not.
  if (saved.empty() || saved.back().State.TimestepIndex != order.TimeStamp) return;
  const VozazaradAderaz::TimelineInfo present = m_simulation->GetTimelineInfo();
  const uint64_t presentHash = m_simulation->StateHash();
  m_simulation->SetState(saved.back());
  while (m_simulation->TimestepIndex() < reached)
    m_simulation->TimestepUpdateOne([this, &steps, &order] {
      const int32_t step = m_simulation->TimestepIndex();
      // Hashes are reported only for steps after the order's own, those whose result the late
      // order may have changed.
      if (step > order.TimeStamp) steps.OnStep(step, m_simulation->StateHash());
    });
  // The same start must lead to the same hash; a difference means the simulation is not
  // deterministic, which a duel depends on.
  if (m_simulation->StateHash() != presentHash)
    engine::log::error("ClientBattle: replaying from step {} to {} a second time gave another state",
                       order.TimeStamp, reached);
  // Restored even when the hashes differ, so that watching has no influence on the battle.
  m_simulation->SetState(present);
}

void ClientBattleBattlePhase::OnPvPSimulationTimestep() {
  const int32_t step = m_simulation->TimestepIndex();
  IBattleStepObserver& steps = BattleSceneServices::Get().Steps.Get();
  // Reported before the orders below run, so the hash describes the state without this step's
  // orders.
  if (steps.Watching()) steps.OnStep(step, m_simulation->StateHash());
  // Several orders may share a step; they are carried out in queue order, and equal stamps keep
  // the order in which they arrived.
  while (!m_storedFutureOrders.empty() && m_storedFutureOrders.front().TimeStamp <= step) {
    VozazaradAderaz::BattleOrder order = std::move(m_storedFutureOrders.front());
    m_storedFutureOrders.pop_front();
    // The queue only takes orders for steps not computed yet, so its head is
    // never behind; should one be, it is carried out now rather than block
    // every later order.
    if (order.TimeStamp < step)
      engine::log::warning("ClientBattle: the order stamped {} is carried out late, at step {}", order.TimeStamp, step);
    if (steps.Watching()) steps.OnOrder(step, order.LeftSide, order.Description);
    m_simulation->ExecuteOrder(order.Description, order.LeftSide, true);
    // Counts the step as stored, so the periodic save below is skipped when an order has just been
    // carried out.
    m_lastStoredStateTimestamp = step;
  }
  if (m_lastStoredStateTimestamp == step) return;
  const ClientBattleSetup* settings = ClientBattle::BattleSettings.get();
  const int32_t every = settings ? settings->PvpSaveStateTimesteps : 100;
  // With the fallback of 100, step 300 is saved and step 301 is not. An interval of zero or less
  // turns periodic saving off, and testing it first also prevents a remainder by zero. A longer
  // interval saves less often but leaves more steps to replay after a late order.
  if (every > 0 && step % every == 0) {
    m_simulation->SaveState();
    m_lastStoredStateTimestamp = step;
  }
}

// Shared end of the fight for a won battle, a surrender and the server's verdict. Callers must set
// m_winningClientID and m_surrenderClientID first, because both are read here.
void ClientBattleBattlePhase::FinishBattlePhase() {
  // A positive delay also marks the fight as finished: ProcessBattleOrder then queues no further
  // orders.
  m_startVictoryDelay = VictoryDelay;
  // The music turns to the outcome as the fight ends, not when the phase
  // does five seconds later.
  m_clientBattle.SoundBattleEnded(m_winningClientID);
  if (m_clientBattle.IsSurrenderPanelVisible()) m_clientBattle.ToggleSurrenderPanel();
  m_clientBattle.ShowSurrenderButton(false);
  ClearSelection();
  if (m_orders) m_orders->Clear();
  if (m_contextualAdvice) m_contextualAdvice->HideContextualAdvisor(false);
  m_panelManager.HideAllPanels();
  m_storedFutureOrders.clear();
  if (!m_simulation) return;
  // The simulation goes on stepping during the outcome delay, and without their AI players the
  // armies get no new commands from it.
  m_simulation->DestroyAllAIPlayers();
  // Without a surrender the armies need no notice. Otherwise both are told, each from its own
  // side.
  if (m_surrenderClientID < 0) return;
  VozazaradAderaz::BattlefieldModel& field = m_simulation->Battlefield();
  VozazaradAderaz::ArmyModel& local = m_clientBattle.LocalClientID == 1 ? *field.RightArmy : *field.LeftArmy;
  VozazaradAderaz::ArmyModel& enemy = m_clientBattle.LocalClientID == 1 ? *field.LeftArmy : *field.RightArmy;
  if (m_surrenderClientID == m_clientBattle.LocalClientID) {
    local.Surrendered();
    enemy.EnemySurrendered();
  } else {
    enemy.Surrendered();
    local.EnemySurrendered();
  }
}

void ClientBattleBattlePhase::OnSurrenderPanelAction(bool surrendered) {
  if (!surrendered) return;
  // In a duel the client only asks. The phase goes on until the server answers with StartVictory,
  // which names the winner and the surrendering client to both players.
  if (m_clientBattle.IsPvP) {
    m_clientBattle.SendClientMessageASAP(MessageTypeName(BattleClientMessageType::Surrender));
    return;
  }
  m_surrenderClientID = m_clientBattle.LocalClientID;
  // The client numbers are 0 and 1, so 1 - id is the opponent: 0 gives 1 and 1 gives 0.
  m_winningClientID = 1 - m_clientBattle.LocalClientID;
  m_pveVictoryTimestep = m_simulation ? m_simulation->TimestepIndex() : 0;
  m_sendPvEOutcomeMessage = true;
  FinishBattlePhase();
}

void ClientBattleBattlePhase::OnPhaseDurationEnded() {
  // The camera's finish is left out after a surrender, where the phase breaks off without the
  // outcome delay.
  if (m_surrenderClientID < 0)
    if (BattleCameraManager* cameras = m_clientBattle.CameraManager()) cameras->Finish();
  m_clientBattle.OnPhaseDurationEnded();
}

// ---- victory ----------------------------------------------------------------------------------------

ClientBattleVictoryPhase::ClientBattleVictoryPhase(ClientBattle& clientBattle, BattlePanelManager& panelManager,
                                                   int32_t pveVictoryTimeStep, int32_t winningClientID,
                                                   int32_t surrenderClientID, bool sendPvEOutcomeMessage,
                                                   std::shared_ptr<ArmyExperience> experience)
    : ClientBattlePhase(clientBattle, panelManager, Duration),
      m_pveVictoryTimeStep(pveVictoryTimeStep),
      m_winningClientID(winningClientID),
      m_surrenderClientID(surrenderClientID),
      m_sendPvEOutcomeMessage(sendPvEOutcomeMessage),
      m_experience(experience) {
  // With nothing to report, the message counts as sent from the start.
  m_sentOutcomeMessage = !sendPvEOutcomeMessage;
  if (engine::Transform* node = TransformHelpers::FindIncludingInactive(ClientBattle::UIRoot.get(), "StatisticsPanel"))
    m_statsPanel = &panelManager.AddPanel(std::make_unique<StatisticsBattlePanel>(this, *node->scene_object()));
  // The outcome panel is spared because the fight has already opened it; it stays up until the
  // statistics replace it.
  panelManager.HideAllPanels(clientBattle.OutcomePanel());
  clientBattle.ShowSurrenderButton(false);
  ApplyVictory(winningClientID, surrenderClientID, std::move(experience), false);
}

// Runs once from the constructor with what the fight knew, and again when the server's
// StartVictory arrives, whose values replace the first ones. The sound is left alone the second
// time, as it has already turned to the outcome.
void ClientBattleVictoryPhase::ApplyVictory(int32_t winningClientID, int32_t surrenderClientID,
                                            std::shared_ptr<ArmyExperience> experience, bool fromServer) {
  if (!fromServer) m_clientBattle.SoundBattleEnded(winningClientID);
  m_experience = std::move(experience);
  m_localClientWon = winningClientID == m_clientBattle.LocalClientID;
  m_someoneSurrendered = surrenderClientID >= 0;
  m_localClientSurrender = surrenderClientID == m_clientBattle.LocalClientID;
  // The countdown to the report needs a record to show. Without one, -1 keeps it stopped until the
  // server's message brings the experience and starts it.
  m_delayToShowStats = m_experience ? StatsDelay : -1;
  // Only the side that did not give up is told. With local client 0, a surrendering client of 1
  // shows the message, while 0 or -1 does not.
  if (m_someoneSurrendered && !m_localClientSurrender)
    m_clientBattle.ShowMessage(LocalizedStringID::Battle_Message_OpponentSurrendered, 5);
}

void ClientBattleVictoryPhase::Update(float deltaRealtime, float deltaGameTime) {
  // After a surrender the armies are still in motion, so the simulation keeps running behind the
  // panels; no callback is needed, as no orders are placed any more.
  if (m_someoneSurrendered)
    if (VozazaradAderaz::BattleSimulation* simulation = m_clientBattle.Simulation()) simulation->Update(nullptr, false);
  m_clientBattle.ViewFrameStep(false, 1);

  if (m_sendPvEOutcomeMessage) {
    // The message waits until the connection is idle, because idleness afterwards is read as the
    // acknowledgement. The else branch can therefore be reached in a later frame at the earliest.
    if (!m_sentOutcomeMessage && !m_clientBattle.MessageInProgress()) {
      // After the type and a comma come the result, whether the local player surrendered, the
      // deciding step and a fixed last word, for example Win False 1250 NoRecording.
      m_clientBattle.SendClientMessageASAP(MessageTypeName(BattleClientMessageType::BattleEnd) + "," +
                                           (m_localClientWon ? "Win" : "Lose") + " " +
                                           (m_localClientSurrender ? "True" : "False") + " " +
                                           std::to_string(m_pveVictoryTimeStep) + " NoRecording");
      m_sentOutcomeMessage = true;
    } else if (m_sentOutcomeMessage && !m_outcomeAcknowledged && !m_clientBattle.MessageInProgress()) {
      // The line left with the next message and nothing is in flight any
      // more: the server has acknowledged it.
      m_outcomeAcknowledged = true;
    }
  }

  if (m_delayToShowStats > 0) {
    m_delayToShowStats -= deltaRealtime;
    // The delay is not positive any more after this frame, so the report opens once for each
    // countdown that ApplyVictory starts.
    if (m_delayToShowStats <= 0) {
      if (OutcomeBattlePanel* outcome = m_clientBattle.OutcomePanel()) outcome->Hide();
      VozazaradAderaz::BattleSimulation* simulation = m_clientBattle.Simulation();
      const BattleSystemSetup* tuning = simulation ? simulation->BattleSystemSettings.get() : nullptr;
      if (m_statsPanel && m_experience)
        m_statsPanel->Show(m_localClientWon, *m_experience, MilitaryAdvisorBonusPercent(tuning));
      else
        // A scene without the report: the statistics count as seen once due.
        m_closedStatsPanel = true;
    }
  }

  const bool outcomeDone = !m_sendPvEOutcomeMessage || m_outcomeAcknowledged;
  // Three things must hold before the phase may end early: the outcome is acknowledged or needs no
  // report, the statistics have been closed, and no message is under way. The base Update below
  // then ends the phase in this same frame.
  if (outcomeDone && m_closedStatsPanel && !m_clientBattle.MessageInProgress()) m_timeLeft = 0;

  // The phase's 30 s bound the wait for the server's record; once the report
  // is up, only its confirmation closes it: the player reads it as long as
  // he likes.
  if (!m_closedStatsPanel && m_statsPanel && m_statsPanel->IsVisible()) return;
  ClientBattlePhase::Update(deltaRealtime, deltaGameTime);
}

// Accepts the same layout as the fight's StartVictory, and likewise reads the message to its end
// before applying it.
bool ClientBattleVictoryPhase::ProcessServerMessage(BattleServerMessageType type, TextReader& reader) {
  if (type != BattleServerMessageType::StartVictory) return false;
  const int32_t winner = RequiredInt(reader, "the winner");
  const int32_t surrenderer = RequiredInt(reader, "the surrendering client");
  std::shared_ptr<ArmyExperience> experience;
  if (std::optional<std::string> line = reader.ReadLine()) experience = ArmyExperience::Deserialize(*line);
  ApplyVictory(winner, surrenderer, std::move(experience), true);
  return true;
}

// Closing the report does not end the phase by itself; Update does so once the outcome is settled
// and the connection is idle.
void ClientBattleVictoryPhase::OnStatPanelCloseButtonClicked() {
  if (m_statsPanel) m_statsPanel->Hide();
  m_closedStatsPanel = true;
  m_clientBattle.HidePortraits();
}

void ClientBattleVictoryPhase::OnPhaseDurationEnded() {
  // The time may stay at zero for several frames, each calling this method, so the flag limits the
  // log to one entry. A missing acknowledgement does not hold the player back: the phase ends all
  // the same.
  if (m_sendPvEOutcomeMessage && !m_outcomeAcknowledged && !m_reportedOutcomeFailure) {
    m_reportedOutcomeFailure = true;
    engine::log::error("ClientBattle: the battle server did not acknowledge the battle's outcome ({}) within {} s",
                       m_sentOutcomeMessage ? "sent" : "never sent", static_cast<int>(Duration));
  }
  if (m_statsPanel) m_statsPanel->Hide();
  if (OutcomeBattlePanel* outcome = m_clientBattle.OutcomePanel()) outcome->Hide();
  m_clientBattle.OnPhaseDurationEnded();
}

}  // namespace ZarizadirEzoder
