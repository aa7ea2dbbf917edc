/*
 * Offers the actions for the herd on the selected cell as buttons and turns clicks on them into
 * orders to the server. The evaluator's Capable flag decides which capabilities get a button, its
 * CanPerform flag whether that button is enabled. SetupAndShow records the cell and SetupButtons
 * pairs the list of capabilities with the row of buttons, storing the capability on each one. A
 * click reads it back and sends the order, and the order's number waits in m_wait until
 * PostRealmDeserialization finds it released. Each such call also sets up the buttons again from
 * the current realm state.
 */
#include "ui/realm/GrazerOptionsPanel.h"

#include "audio/SoundEngine.h"
#include "base/CompositeFormat.h"
#include "engine/ui/widget.h"
#include "realm/client/ClientRealm.h"
#include "realm/client/ClientRealmState.h"
#include "realm/client/RealmClientOrderType.h"
#include "realm/model/GridCell.h"
#include "realm/rules/CellWork.h"
#include "realm/rules/PlayerActionEvaluator.h"
#include "shell/Client.h"
#include "shell/ClientDisplaySetup.h"
#include "shell/UIButtonClick.h"
#include "ui/framework/Localize.h"
#include "ui/framework/TransformHelpers.h"
#include "ui/framework/UIGridExtended.h"
#include "ui/panels/GamePanelManager.h"
#include "ui/realm/UIManager.h"

namespace ZarizadirEzoder {

using G = VorudizovEdade::GrazerCapability;
using BT = SelectionOptionsButtonType;

// The table is built on the first call and shared afterwards, so it holds only what is the same
// for every cell. Sound and cost are filled into a copy by GetCapabilityButtonDetails.
const std::map<G, GrazerOptionsPanel::GrazerButtonDetails>& GrazerOptionsPanel::CapabilityButtonDetails() {
  static const std::map<G, GrazerButtonDetails> details = [] {
    std::map<G, GrazerButtonDetails> d;
    d[G::Clear] = {BT::Clear, LocalizedStringID::Structure_Action_Clear};
    d[G::Complete] = {BT::Complete, LocalizedStringID::Structure_Action_SpeedupConstruction};
    // The five cancelling capabilities look alike on screen; only the capability stored on the
    // button tells them apart when it is clicked.
    for (G cancel : {G::CancelClear, G::CancelShearing, G::CancelButchering, G::CancelSkinning, G::CancelTrading})
      d[cancel] = {BT::Cancel, LocalizedStringID::Structure_Action_Cancel};
    return d;
  }();
  return details;
}

// Uses the same order type and field builder as IssueServerGrazerOrder, so a change to the fields
// there must be made here too.
std::string GrazerOptionsPanel::GrazerOrderLine(G capability, const VorudizovEdade::GridCell& primaryCell,
                                                const VorudizovEdade::GridCell* secondaryCell) {
  return ::ZarizadirEzoder::ClientRealmState::OrderLine(
      VorudizovEdade::RealmClientOrderType::GrazerAction,
      CellOrderFields(engine::EnumNames<G>::name(capability), primaryCell, secondaryCell));
}

GrazerOptionsPanel::GrazerOptionsPanel(GamePanelManager& manager)
    : SelectionOptionsPanel(manager, GamePanelType::GrazerOptionsPanel) {
  // Both handlers capture this, so the buttons must not fire after the panel is gone. Clicks on
  // disabled buttons get their own handler, which explains the refusal instead of sending an
  // order.
  BuildOptionsButtons(
      "GrazerOptionsPanel", [this](engine::SceneObject& node) { OnButtonClicked(node); },
      [this](engine::SceneObject& node) { OnButtonClickedDisabled(node); });
}

// Without a UI manager no button counts as disabled here.
bool GrazerOptionsPanel::IsRealmButtonDisabled(const engine::SceneObject& node) const {
  const ::ZarizadirEzoder::UIManager* ui = UIManager();
  return ui && ui->IsRealmButtonDisabled(node);
}

// Only Capable is read, so the panel can take a cell even when CanPerform is false.
bool GrazerOptionsPanel::CanHandle(VorudizovEdade::GridCell& cell) {
  return VorudizovEdade::PlayerActionEvaluator::EvaluateGrazerAction(ClientRealmState(), &cell, G::None).Capable;
}

void GrazerOptionsPanel::SetupAndShow(VorudizovEdade::GridCell& cell) {
  SetPanelStateDirect(::ZarizadirEzoder::PanelState::Main);
  m_activeCapability = G::None;
  HideConstructionPopup();
  Show(false);
  // The cell must be recorded before SetupButtons, which reads the selected cell through
  // GetCapabilities.
  RecordSelectedCell(cell);
  SetupButtons();
}

std::vector<G> GrazerOptionsPanel::GetCapabilities() const {
  std::vector<G> capabilities;
  if (!m_selectedCell) return capabilities;
  // None serves as the end of the range: a capability with a value above it would not be offered.
  // The ascending walk also fixes the order of the buttons.
  for (int32_t value = 0; value < static_cast<int32_t>(G::None); ++value) {
    const auto capability = static_cast<G>(value);
    if (VorudizovEdade::PlayerActionEvaluator::EvaluateGrazerAction(ClientRealmState(), m_selectedCell, capability)
            .Capable)
      capabilities.push_back(capability);
  }
  return capabilities;
}

void GrazerOptionsPanel::SetupButtons() {
  const std::vector<G> capabilities = GetCapabilities();
  // Button i takes capability i. With three capabilities and five buttons, 0 to 2 are initialised
  // and 3 and 4 are switched off; capabilities beyond the last button are not shown.
  for (size_t i = 0; i < m_optionsButtons.size(); ++i) {
    if (i < capabilities.size())
      InitialiseButton(m_optionsButtons[i], capabilities[i]);
    else
      m_optionsButtons[i].SetActive(false);
  }
  // The grid is laid out only after the loop, when each button has its final active state.
  if (UIGridExtended* grid = m_buttonGrid.get()) grid->Reposition();
  SetDarkBackground();
}

std::optional<GrazerOptionsPanel::GrazerButtonDetails> GrazerOptionsPanel::GetCapabilityButtonDetails(
    G capability) const {
  const auto& table = CapabilityButtonDetails();
  auto it = table.find(capability);
  if (it == table.end()) return std::nullopt;
  // Works on a copy, so that the cost of one cell does not leak into the shared table.
  GrazerButtonDetails details = it->second;
  details.ButtonCount = 0;
  details.ButtonSound = SoundEngine::GetGrazerActionButtonSound(engine::EnumNames<G>::name(capability));
  details.ActionCost.reset();
  if (capability == G::Complete && m_selectedCell) {
    // GetSpeedupCost reports the resource through this variable. If it is still None afterwards,
    // the details carry no cost and the button shows an amount of 0.
    ResourceType resource = ResourceType::None;
    const int32_t amount = VorudizovEdade::CellWork::GetSpeedupCost(*m_selectedCell, resource);
    if (resource != ResourceType::None) details.ActionCost = VorudizovEdade::ConstructionCost(resource, amount);
  }
  return details;
}

void GrazerOptionsPanel::InitialiseButton(SelectedCellOptionsButton& button, G capability) {
  // The click handlers cast this number back to the capability, so it must be set before the
  // button can be used.
  button.Capability = static_cast<int32_t>(capability);
  const VorudizovEdade::PlayerActionEvaluatorResult result =
      VorudizovEdade::PlayerActionEvaluator::EvaluateGrazerAction(ClientRealmState(), m_selectedCell, capability);
  button.SetActive(result.Capable);
  if (!result.Capable) return;
  const std::optional<GrazerButtonDetails> details = GetCapabilityButtonDetails(capability);
  if (!details) return;
  ResourceType resource = ResourceType::None;
  int32_t amount = 0;
  if (details->ActionCost) {
    // The button has room for one resource, so only the first item of the cost is shown.
    const auto items = details->ActionCost->Items();
    if (!items.empty()) {
      resource = items.front().first;
      amount = details->ActionCost->Amount(resource);
    }
  }
  button.SetCost(amount, resource, SmallScreen());
  button.SetName(Localize(details->ButtonLabel));
  button.SetButtonType(details->ButtonType);
  button.SetCount(0);
  button.SetLocked(false);
  const engine::SceneObject* node = button.Obzet();
  // Three conditions must hold: the button has a node, the realm has not disabled it, and the
  // evaluator lets the action be performed now.
  button.SetEnabled(node && !IsRealmButtonDisabled(*node) && result.CanPerform);
}

// Lighter than SetupButtons: it renews the enabled state and hides surplus buttons, but leaves
// labels, costs and stored capabilities alone. It does not bring a hidden button back; that takes
// SetupButtons.
void GrazerOptionsPanel::UpdateButtonStates() {
  const std::vector<G> capabilities = GetCapabilities();
  for (size_t i = 0; i < m_optionsButtons.size(); ++i) {
    SelectedCellOptionsButton& button = m_optionsButtons[i];
    if (i >= capabilities.size()) {
      button.SetActive(false);
      continue;
    }
    const engine::SceneObject* node = button.Obzet();
    bool enabled = node && !IsRealmButtonDisabled(*node);
    if (enabled)
      enabled = VorudizovEdade::PlayerActionEvaluator::EvaluateGrazerAction(ClientRealmState(), m_selectedCell,
                                                                            capabilities[i])
                    .CanPerform;
    button.SetEnabled(enabled);
  }
}

// Matches by the address of the node, not by its name. The result points into m_optionsButtons and
// is null for a node that belongs to none of them.
SelectedCellOptionsButton* GrazerOptionsPanel::FindOptionsButton(const engine::SceneObject& buttonObject) {
  for (SelectedCellOptionsButton& button : m_optionsButtons)
    if (button.Obzet() == &buttonObject) return &button;
  return nullptr;
}

void GrazerOptionsPanel::OnButtonClicked(engine::SceneObject& buttonObject) {
  if (SelectedCellOptionsButton* button = FindOptionsButton(buttonObject))
    IssueServerGrazerOrder(static_cast<G>(button->Capability), m_selectedCell, m_secondaryCell);
}

void GrazerOptionsPanel::OnButtonClickedDisabled(engine::SceneObject& buttonObject) {
  SelectedCellOptionsButton* button = FindOptionsButton(buttonObject);
  if (!button || !m_selectedCell) return;
  // The action is evaluated again at the click, so the reason shown fits the present state and not
  // the one from when the button was set up.
  const VorudizovEdade::PlayerActionEvaluatorResult result = VorudizovEdade::PlayerActionEvaluator::EvaluateGrazerAction(
      ClientRealmState(), m_selectedCell, static_cast<G>(button->Capability));
  ShowPlayerActionEvaluatorBlocker(&buttonObject, result, false, false);
  MarkTerrainBlockingCells(result, result.BlockingLower, true);
}

void GrazerOptionsPanel::IssueServerGrazerOrder(G capability, VorudizovEdade::GridCell* primaryCell,
                                                VorudizovEdade::GridCell* secondaryCell) {
  if (!primaryCell) return;
  ::ZarizadirEzoder::ClientRealm* realm = ClientRealm();
  ::ZarizadirEzoder::ClientRealmState* state = ClientRealmState();
  // Without a realm or its state no order is sent and the current wait is left untouched.
  if (realm && state) {
    const std::optional<int32_t> sent =
        state->SendOrder(VorudizovEdade::RealmClientOrderType::GrazerAction,
                         CellOrderFields(engine::EnumNames<G>::name(capability), *primaryCell, secondaryCell));
    // If SendOrder gives no number, NotWaitingAck takes its place, both in the field and in the
    // wait.
    m_waitingAckID = sent.value_or(NotWaitingAck);
    m_wait.Begin(m_waitingAckID, realm->MessageLayer());
  }
  if (const auto details = GetCapabilityButtonDetails(capability); details && details->ButtonSound &&
                                                                   !details->ButtonSound->empty())
    SoundEngine::TriggerUISound(std::string_view(*details->ButtonSound));
  UpdateButtonStates();
}

void GrazerOptionsPanel::PostRealmDeserialization(int32_t messageID) {
  const ::ZarizadirEzoder::ClientRealm* realm = ClientRealm();
  if (m_wait.ReleasedBy(messageID, realm ? realm->MessageLayer() : nullptr)) m_wait.Clear();
  // m_waitingAckID mirrors m_wait, so it is derived again after a possible Clear and the two
  // cannot disagree.
  m_waitingAckID = m_wait.Waiting() ? m_wait.MessageID() : NotWaitingAck;
  SetupButtons();
}

}  // namespace ZarizadirEzoder
