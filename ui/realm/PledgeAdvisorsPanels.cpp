/*
 * Drives two building panels that turn button clicks into realm orders and redraw themselves from
 * the client realm state. Setup stores or rewrites what changes rarely, then runs the same drawing
 * code as the frame step, so the first frame is already correct. Clicks only issue orders; the new
 * situation shows once a later frame reads it from the state. The same cost helpers feed the
 * displayed price, the affordability test and the shortage message in the church panel, so these
 * agree with one another. Realm state, services and tuning may all be absent, and each reader
 * falls back to a neutral value.
 */
#include "ui/realm/PledgeAdvisorsPanels.h"

#include <string>

#include "engine/ui/controls.h"
#include "engine/ui/label.h"
#include "engine/ui/sprite.h"
#include "realm/client/ClientRealmServices.h"
#include "realm/client/ClientRealmState.h"
#include "realm/client/ClientRealmTuning.h"
#include "realm/model/GridCell.h"
#include "shell/LocalizedText.h"
#include "tuning/BattleSystemSetup.h"
#include "tuning/MilitaryConfig.h"
#include "ui/framework/Localize.h"
#include "ui/framework/PanelNodes.h"
#include "ui/realm/UIManager.h"

namespace ZarizadirEzoder {

namespace {

using L = LocalizedStringID;
using PanelNodes::ComponentAt;
using PanelNodes::Find;
using PanelNodes::ShowNode;

// A missing node or a node without a label is skipped, so callers can pass the result of Find
// unchecked.
void SetText(engine::Transform* node, const std::string& text) {
  if (auto* label = node ? node->scene_object()->get_component<engine::ui::Label>() : nullptr) label->set_text(text);
}

std::string TimeText(float seconds) { return UIManager::FormatTimePartial(seconds, TimeHelpers::TimeFormat::Dynamic); }

}  // namespace

// ---- the church's pledge ----------------------------------------------------------------------------

ChurchPledgePanel::ChurchPledgePanel(::ZarizadirEzoder::PanelManager& manager)
    : GamePanel(manager, GamePanelType::ChurchPledgePanel) {
  SetTitle(L::Church_Title_Pledge);
  InitialiseLabel("PledgesMadeTitle", L::Church_Header_Pledge_PledgesMade);
  InitialiseLabel("OrderBonusTitle", L::Church_Header_Pledge_OrderBonus);
  InitialiseLabel("Text", L::Church_Description_Pledge);
  // Kept because the frame step formats it again each frame with the current bonus; only the
  // number changes.
  m_orderBonusFormatString = Localize(L::Church_Info_Pledge_OrderBonus);
  InitialiseConstructionCostLabels();
  // The handle is kept because the frame step changes this one button between pledging and
  // cancelling, with its label, icon and enabled state.
  m_confirmButton = InitialiseButton(
      "PledgeButton", [this](engine::SceneObject&) { OnConfirmClicked(); },
      [this](engine::SceneObject& button) { OnConfirmClickedDisabled(button); }, std::nullopt);
  InitialiseButton("Exit", [this](engine::SceneObject&) { HideCurrentPanel(); }, nullptr, std::nullopt);
}

// An initialiser of another type still opens the panel, but with no church: Pledging() is then
// false and OnConfirmClicked does nothing.
bool ChurchPledgePanel::SetupFrom(const GamePanelInitialiser& initialiser) {
  const auto* own = dynamic_cast<const ChurchPledgePanelInitialiser*>(&initialiser);
  Setup(own ? own->m_cell : nullptr);
  return true;
}

// The zero-length step draws the texts and button state at once instead of leaving the previous
// church's until the next frame.
void ChurchPledgePanel::Setup(VorudizovEdade::GridCell* church) {
  m_churchCell = church;
  PanelFrameStepUpdate(0.0f);
}

// Any missing link from state to tuning gives a default-constructed cost.
VorudizovEdade::ConstructionCost ChurchPledgePanel::PledgeCost() const {
  const ::ZarizadirEzoder::ClientRealmState* state = ClientRealmState();
  const ClientRealmServices* services = state ? state->Services() : nullptr;
  const ClientRealmTuning* tuning = services ? services->Tuning() : nullptr;
  return tuning ? tuning->ChurchPledgeCost() : VorudizovEdade::ConstructionCost();
}

// Asks the cell itself every time, so the drawing and the click handler choose their branch by the
// same test.
bool ChurchPledgePanel::Pledging() const { return m_churchCell && m_churchCell->IsPledging(); }

// Draws one of two layouts, running pledge or offer. The same nodes serve both, so whatever one
// branch changes (title, button label, icon, cost, timer) the other must set back.
void ChurchPledgePanel::PanelFrameStepUpdate(float deltaTime) {
  GamePanel::PanelFrameStepUpdate(deltaTime);
  const ::ZarizadirEzoder::ClientRealmState* state = ClientRealmState();
  if (!state) return;
  InitialiseLabel("PledgesMadeCount", std::to_string(state->PledgeCount));
  // Without a military configuration the bonus line reads 0 percent.
  const int32_t bonus = state->MilitaryConfig ? state->MilitaryConfig->PowerCooldownReductionPercent() : 0;
  InitialiseLabel("OrderBonusInfo", FormatLocalizedText(m_orderBonusFormatString, bonus));
  engine::ui::Button* button = m_confirmButton.get();
  engine::Transform* icon = Find(button ? button->transform() : nullptr, "Icon");
  engine::Transform* timeLeft = Find(Transform(), "TimeRemainingInfo");
  if (Pledging()) {
    InitialiseLabel("PledgeCostTitle", L::Church_Header_Pledge_TimeRemaining);
    SetButtonlabel(button, L::Structure_Action_CancelPledge);
    if (auto* sprite = icon ? icon->scene_object()->get_component<engine::ui::Sprite>() : nullptr)
      sprite->set_sprite_name("RE_icon_cross");
    HideConstructionCost();
    // The offer branch may have left the button disabled for lack of resources; cancelling needs
    // no such test, so it is switched on again here.
    if (button) button->set_is_enabled(true);
    ShowNode(timeLeft, true);
    const VorudizovEdade::CellAction* action = state->GetCellAction(m_churchCell, CellActionType::Pledging);
    // The pledging flag is on the cell while the timer is on the action in the realm state; when
    // either the action or its timer is missing, the time shown is that of 0 seconds.
    SetText(timeLeft, TimeText(action && action->EventTimer ? action->EventTimer->Seconds : 0.0f));
    return;
  }
  InitialiseLabel("PledgeCostTitle", L::Church_Header_Pledge_PledgeCost);
  SetButtonlabel(button, L::Structure_Action_Pledge);
  if (auto* sprite = icon ? icon->scene_object()->get_component<engine::ui::Sprite>() : nullptr)
    sprite->set_sprite_name("RE_icon_pledge");
  // One copy of the price serves both the display and the affordability test below.
  const VorudizovEdade::ConstructionCost cost = PledgeCost();
  ShowConstructionCost(cost);
  ShowNode(timeLeft, false);
  if (button) button->set_is_enabled(state->CanAfford(&cost));
}

// Whether the click pledges or cancels is decided from the cell at the moment of the click, not
// from the label last drawn.
void ChurchPledgePanel::OnConfirmClicked() {
  ::ZarizadirEzoder::ClientRealmState* state = ClientRealmState();
  if (!state || !m_churchCell) return;
  if (Pledging())
    state->IssueCancelChurchPledgeOrder(m_churchCell);
  else
    state->IssueChurchPledgeOrder(m_churchCell);
}

// Reached only from the offer layout, since a running pledge keeps the button enabled.
void ChurchPledgePanel::OnConfirmClickedDisabled(engine::SceneObject& button) {
  ShowInsufficientResourcesMessage(&button, PledgeCost(), false, false);
}

// ---- the court's advisors ---------------------------------------------------------------------------

CourtAdvisorsPanel::CourtAdvisorsPanel(::ZarizadirEzoder::PanelManager& manager)
    : GamePanel(manager, GamePanelType::CourtAdvisorsPanel) {
  InitialiseLabel("Title", L::Advisors_Title);
  InitialiseLabel("Benefits", L::Advisors_Header_Benefits);
  m_advisorTimeLeft = GetLabel("TimeLeft");
  m_buyButtons = Find(Transform(), "BuyButtons");
  InitialiseButton("Exit", [this](engine::SceneObject&) { HideCurrentPanel(); }, nullptr, std::nullopt);
  // Each offer button's node name is its offer index: a child named "2" buys offer 2 wherever it
  // stands in the list. Children whose names do not start with a number are skipped.
  if (engine::Transform* buttons = m_buyButtons.get())
    for (int32_t p = 0; p < buttons->child_count(); ++p) {
      engine::Transform* child = buttons->get_child(p);
      int32_t index = -1;
      try {
        index = std::stoi(child->scene_object()->name());
      } catch (const std::exception&) {
        continue;
      }
      if (auto* click = child->scene_object()->get_component<UIButtonClick>()) {
        // The index is captured by value because the loop variable is gone by the time of a click.
        click->OnClicked = [this, index](engine::SceneObject&) { OnBuyClicked(index); };
        click->OnClickedDisabled = [this, index](engine::SceneObject& b) { OnBuyClickedDisabled(b, index); };
      }
    }
}

// Returns 0 when the tuning has not arrived or the index lies outside the tuned list, so the label
// can be written either way.
int32_t CourtAdvisorsPanel::DurationSeconds(int32_t durationIndex) const {
  const ::ZarizadirEzoder::ClientRealmState* state = ClientRealmState();
  const BattleSystemSetup* setup = state ? state->BattleSystemSettings() : nullptr;
  if (!setup || !setup->AdvisorDurations || durationIndex < 0 ||
      durationIndex >= static_cast<int32_t>(setup->AdvisorDurations->size()))
    return 0;
  return (*setup->AdvisorDurations)[static_cast<size_t>(durationIndex)];
}

// The offer index is added to the first advisor cost type, so 0 gives Advisor1Day and 2 gives the
// type two places after it. This needs the advisor entries to be consecutive and in offer order.
// An index outside 0 to OfferCount - 1 gets a default cost.
VorudizovEdade::ConstructionCost CourtAdvisorsPanel::AdvisorCost(int32_t durationIndex) const {
  const ::ZarizadirEzoder::ClientRealmState* state = ClientRealmState();
  VorudizovEdade::ConstructionCost cost;
  if (state && durationIndex >= 0 && durationIndex < OfferCount)
    cost.Gold = state->GetGoldCost(static_cast<GoldCostType>(durationIndex + static_cast<int32_t>(GoldCostType::Advisor1Day)));
  return cost;
}

// The initialiser carries nothing this panel needs, so any type is accepted.
bool CourtAdvisorsPanel::SetupFrom(const GamePanelInitialiser&) {
  Setup();
  return true;
}

void CourtAdvisorsPanel::Setup() {
  // The tuning record may arrive after the panel is made: the texts that
  // read it are written at each setup.
  const ::ZarizadirEzoder::ClientRealmState* state = ClientRealmState();
  const BattleSystemSetup* setup = state ? state->BattleSystemSettings() : nullptr;
  // Missing tuning shows each benefit as 0 percent.
  auto percent = [setup](AdvisorEffectType type) { return setup ? setup->GetAdvisorEffectPercent(type) : 0; };
  InitialiseLabel("BenefitsList",
                  "<BULLET> " + FormatLocalizedText(Localize(L::Advisors_Benefit1), percent(AdvisorEffectType::Military)) +
                      "\n<BULLET> " +
                      FormatLocalizedText(Localize(L::Advisors_Benefit2), percent(AdvisorEffectType::Economic)) +
                      "\n<BULLET> " +
                      FormatLocalizedText(Localize(L::Advisors_Benefit3), percent(AdvisorEffectType::Political)));
  if (engine::Transform* buttons = m_buyButtons.get())
    for (int32_t p = 0; p < buttons->child_count(); ++p) {
      engine::Transform* child = buttons->get_child(p);
      int32_t index = 0;
      try {
        index = std::stoi(child->scene_object()->name());
      } catch (const std::exception&) {
        continue;
      }
      // The first offer is one day long: the singular text.
      const L text = index == 0 ? L::Advisors_Duration_Day : L::Advisors_Duration_Days;
      // Integer division gives whole days: 604800 seconds / 86400 = 7, and a missing duration
      // shows 0.
      SetText(Find(child, "Label"), FormatLocalizedText(Localize(text), DurationSeconds(index) / SecondsPerDay));
      SetText(Find(child, "Cost"), std::to_string(AdvisorCost(p).Gold));
    }
  Refresh();
}

void CourtAdvisorsPanel::PanelFrameStepUpdate(float deltaTime) {
  GamePanel::PanelFrameStepUpdate(deltaTime);
  Refresh();
}

// Switches between offers and countdown. It runs every frame because both the advisor's state and
// the player's gold can change while the panel is open.
void CourtAdvisorsPanel::Refresh() {
  const ::ZarizadirEzoder::ClientRealmState* state = ClientRealmState();
  const bool active = state && state->HasActiveAdvisor();
  ShowNode(m_buyButtons.get(), !active);
  if (engine::Transform* buttons = m_buyButtons.get())
    for (int32_t p = 0; p < buttons->child_count(); ++p) {
      engine::Transform* child = buttons->get_child(p);
      int32_t index = 0;
      try {
        index = std::stoi(child->scene_object()->name());
      } catch (const std::exception&) {
        continue;
      }
      if (auto* button = child->scene_object()->get_component<engine::ui::Button>()) {
        const VorudizovEdade::ConstructionCost cost = AdvisorCost(index);
        // A missing state disables the offer, and so does an active advisor.
        button->set_is_enabled(!active && state && state->CanAfford(&cost));
      }
    }
  InitialiseLabel("Duration", active ? L::Advisors_Header_TimeRemaining : L::Advisors_Header_Duration);
  ShowNode(m_advisorTimeLeft.get(), active);
  // An active advisor implies a non-null state, so the time can be read without another test.
  if (active)
    if (engine::ui::Label* label = m_advisorTimeLeft.get()) label->set_text(TimeText(state->AdvisorTimeRemaining()));
}

void CourtAdvisorsPanel::OnBuyClicked(int32_t durationIndex) {
  if (::ZarizadirEzoder::ClientRealmState* state = ClientRealmState()) state->IssueBuyAdvisorOrder(durationIndex);
}

// A button can also be disabled because an advisor is active or the state is missing; the shortage
// message appears only when the price really is the obstacle.
void CourtAdvisorsPanel::OnBuyClickedDisabled(engine::SceneObject& button, int32_t durationIndex) {
  const ::ZarizadirEzoder::ClientRealmState* state = ClientRealmState();
  const VorudizovEdade::ConstructionCost cost = AdvisorCost(durationIndex);
  if (state && !state->CanAfford(&cost)) ShowInsufficientResourcesMessage(&button, cost, false, false);
}

}  // namespace ZarizadirEzoder
