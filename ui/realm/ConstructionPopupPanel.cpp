/*
 * Fills, places and confirms one card that asks the player to approve a building, an upgrade, a
 * herd purchase or an action between two cells. A show request stores its cells, type and
 * callback, then fills in the title, costs, time and confirm label. After that,
 * PanelFrameStepUpdate keeps the confirm button, the bonus section and the position current from
 * those fields, the selected cell and the realm, so the fields must all describe the same request.
 * A confirming tap passes the cell or herd type to the callback, plays a sound and hides the card.
 */
#include "ui/realm/ConstructionPopupPanel.h"

#include "audio/SoundEngine.h"
#include "engine/physics/collider.h"
#include "engine/ui/controls.h"
#include "engine/ui/label.h"
#include "engine/ui/sprite.h"
#include "quests/client/GameActionClient.h"
#include "realm/client/ClientRealmState.h"
#include "realm/grid/ClientGridCell.h"
#include "realm/model/GridCell.h"
#include "realm/model/GridCellTypeInfo.h"
#include "realm/rules/CellWork.h"
#include "realm/rules/NeighbourBonuses.h"
#include "shell/Client.h"
#include "shell/ClientDisplaySetup.h"
#include "shell/UIButtonClick.h"
#include "text/LocalizedStringIDNames.h"
#include "ui/framework/Localize.h"
#include "ui/framework/TransformHelpers.h"
#include "ui/framework/UIGridExtended.h"
#include "ui/framework/VistraHelpers.h"
#include "ui/panels/GamePanelManager.h"
#include "ui/realm/CellInfoPanel.h"
#include "ui/realm/UIManager.h"

namespace ZarizadirEzoder {

namespace {

// Marks an amount the realm cannot cover.
constexpr engine::Color kShortColour{1.0f, 0.25f, 0.2f, 1.0f};
constexpr engine::Color kGrey{0.5f, 0.5f, 0.5f, 1.0f};

// The resource icons of the interface atlas.
std::string ResourceSpriteName(ResourceType type) {
  switch (type) {
    case ResourceType::Gold: return "RE_resource_gold";
    case ResourceType::Silver: return "RE_resource_silver";
    case ResourceType::Food: return "RE_resource_food";
    case ResourceType::Stone: return "RE_resource_stone";
    case ResourceType::Wood: return "RE_resource_wood";
    case ResourceType::CraftingMaterial: return "UI_icon_crafting_material";
    case ResourceType::Honour: return "UI_icon_honour";
    // A resource without an icon of its own gets the plain slot picture.
    default: return "UI_slot";
  }
}

// Gives null both when the node is missing and when it lacks the component. The constructor stores
// such results as empty handles, which is why the methods test a handle before using it.
template <class W>
W* Find(engine::Transform* root, std::string_view name) {
  engine::Transform* node = TransformHelpers::FindIncludingInactive(root, name);
  return node ? node->scene_object()->get_component<W>() : nullptr;
}

// Accepts null, so callers can pass a handle's content without testing it first.
void SetShown(engine::Component* widget, bool shown) {
  if (widget) VistraHelpers::SetActive(*widget->scene_object(), shown);
}

}  // namespace

ConstructionPopupPanel::ConstructionPopupPanel(GamePanelManager& manager)
    : GamePanel(manager, GamePanelType::ConstructionPopupPanel), m_manager(manager) {
  engine::Transform* root = Transform();
  // Without a root the handles and m_slots stay empty; Slot then finds no node to copy and
  // ShowCosts draws nothing.
  if (!root) return;
  m_background = engine::Handle<engine::ui::Widget>(Find<engine::ui::Widget>(root, "Background"));
  m_nameLabel = engine::Handle<engine::ui::Label>(Find<engine::ui::Label>(root, "Title"));
  m_timeLabel = engine::Handle<engine::ui::Label>(Find<engine::ui::Label>(root, "TimeLabel"));
  m_timeIcon = engine::Handle<engine::ui::Sprite>(Find<engine::ui::Sprite>(root, "TimeIcon"));
  m_iconGrid = engine::Handle<UIGridExtended>(Find<UIGridExtended>(root, "IconGrid"));
  // Both entries are added even if their widgets are missing, so indexes 0 and 1 exist whenever
  // there is a root, and index 1 can serve as the model for further slots.
  for (const char* slot : {"Resource1", "Resource2"})
    m_slots.emplace_back(
        engine::Handle<engine::ui::Label>(Find<engine::ui::Label>(root, std::string(slot) + "Label")),
        engine::Handle<engine::ui::Sprite>(Find<engine::ui::Sprite>(root, std::string(slot) + "Icon")));
  m_bonusesLabel = engine::Handle<engine::ui::Label>(Find<engine::ui::Label>(root, "Bonuses"));
  if (engine::Transform* bonus = TransformHelpers::FindIncludingInactive(root, "BonusButton")) {
    m_bonusButton = engine::Handle<engine::SceneObject>(bonus->scene_object());
    if (auto* click = bonus->scene_object()->get_component<UIButtonClick>())
      click->OnClicked = [this](engine::SceneObject& button) { OnToggleBonusSection(&button); };
    // A finger needs a larger target on a small screen.
    if (Client::IsSmallScreen())
      if (const ClientDisplaySetup* display = Client::DisplaySettings())
        if (auto* box = bonus->scene_object()->get_component<engine::BoxCollider>()) {
          // Widens the touch area in x and y but keeps its depth.
          const float k = display->SmallScreenSettings.AdditionalConstructionBonusesScale;
          box->size = engine::Vector3{box->size.x * k, box->size.y * k, box->size.z};
        }
  }
  if (engine::Transform* arrow = TransformHelpers::FindIncludingInactive(root, "BottomArrow"))
    m_bottomArrow = engine::Handle<engine::SceneObject>(arrow->scene_object());
  if (engine::Transform* confirm = TransformHelpers::FindIncludingInactive(root, "ActionConfirm")) {
    m_buildButton = engine::Handle<engine::ui::Button>(confirm->scene_object()->get_component<engine::ui::Button>());
    if (auto* click = confirm->scene_object()->get_component<UIButtonClick>()) {
      click->OnClicked = [this](engine::SceneObject&) { OnConfirmClicked(); };
      // A tap on the disabled button does nothing.
      click->OnClickedDisabled = [](engine::SceneObject&) {};
    }
  }
}

ConstructionPopupPanel::~ConstructionPopupPanel() = default;

VorudizovEdade::GridCell* ConstructionPopupPanel::SelectedCell() const {
  const ::ZarizadirEzoder::ClientRealmState* state = ClientRealmState();
  return state ? state->SelectedCell() : nullptr;
}

// Worked out anew from the current selection at each call, not stored with the request. The card
// is an upgrade when the selected cell already has the requested type and the realm knows an
// upgrade cost for it. A true result also guarantees a selected cell and a realm state, which
// callers rely on when they use either without a test. m_cellType must therefore be set before
// this is asked.
bool ConstructionPopupPanel::ShownForUpgrade() const {
  if (m_cellType == ::GridCellType::None) return false;
  const VorudizovEdade::GridCell* selected = SelectedCell();
  const ::ZarizadirEzoder::ClientRealmState* state = ClientRealmState();
  return selected && state && selected->CellType == m_cellType && state->HasUpgradeCost(selected);
}

// These types get the confirmation label instead of the build label, and UpdateBonusSection shows
// no bonus for them.
bool ConstructionPopupPanel::IsConfirmAction() const {
  switch (m_cellType) {
    case ::GridCellType::Clearing:
    case ::GridCellType::Path:
    case ::GridCellType::Raising:
    case ::GridCellType::Lowering: return true;
    default: return false;
  }
}

// ---- the show requests ------------------------------------------------------------------------------

void ConstructionPopupPanel::Show(VorudizovEdade::GridCell* sourceCell, ::GridCellType cellType,
                                  BuildClickedCallback callback, int32_t direction,
                                  VorudizovEdade::GridCell* cellProxy) {
  m_sourceCell = sourceCell;
  // Target and cost are cleared because an earlier request may have left them set; the card would
  // otherwise sit between two cells or show a foreign price.
  m_targetCell = nullptr;
  m_providedCost.reset();
  CommonShow(cellType, std::move(callback), direction, cellProxy);
}

void ConstructionPopupPanel::Show(VorudizovEdade::GridCell* sourceCell, VorudizovEdade::GridCell* targetCell,
                                  ::GridCellType cellType, BuildClickedCallback callback, int32_t direction,
                                  VorudizovEdade::GridCell* cellProxy, const VorudizovEdade::ConstructionCost* cost) {
  m_sourceCell = sourceCell;
  m_targetCell = targetCell;
  if (cost)
    m_providedCost = *cost;
  else
    m_providedCost.reset();
  CommonShow(cellType, std::move(callback), direction, cellProxy);
}

void ConstructionPopupPanel::CommonShow(::GridCellType cellType, BuildClickedCallback callback, int32_t direction,
                                        VorudizovEdade::GridCell* cellProxy) {
  // Forgetting the last contributors makes the next bonus update count as a change, so the text
  // and icons are rebuilt even if the same neighbours contribute to the new type.
  m_previousBonusNeighbours.reset();
  // A test left over from ShowBetween would otherwise decide about this building's confirm button.
  m_isActionEnabled = nullptr;
  m_cellProxy = cellProxy;
  m_clickedCallback = std::move(callback);
  m_direction = direction;
  m_mobileType = VorudizovEdade::MobileType::None;
  // Must precede the calls below: ShownForUpgrade, the costs, the bonus and the label all read
  // m_cellType.
  m_cellType = cellType;

  const ::ZarizadirEzoder::ClientRealmState* state = ClientRealmState();
  const VorudizovEdade::ConstructionCost* cost = nullptr;
  // An upgrade cost wins over a cost given by the caller, and that one wins over the realm's usual
  // cost for the type. With none of them the pointer stays null and the card shows no resources.
  if (ShownForUpgrade())
    cost = state->UpgradeCost(SelectedCell());
  else if (m_providedCost)
    cost = &*m_providedCost;
  else if (state)
    cost = state->GetConstructionCost(m_cellType);
  SetupTextAndIcons(cost, VorudizovEdade::MobileType::None);

  // The bonus section is offered for a new building that profits from its
  // neighbours on the selected cell.
  bool expand = false;
  if (!ShownForUpgrade())
    if (const VorudizovEdade::GridCell* selected = SelectedCell())
      expand = VorudizovEdade::NeighbousBonusDetails(*selected, m_cellType).BonusType() !=
               VorudizovEdade::NeighboursBonusType::None;
  ShowExpandButton(expand);

  if (ShownForUpgrade())
    SetConfirmLabel(LocalizedStringID::Structure_Action_Upgrade);
  else if (IsConfirmAction())
    SetConfirmLabel(LocalizedStringID::Action_Confirmation);
  else
    SetConfirmLabel(LocalizedStringID::Structure_Build);
  // A step of zero time fills the bonus section before the card is shown, instead of one frame
  // later.
  PanelFrameStepUpdate(0);
  GamePanel::Show(false);
  // The realm is told which building's card was opened, after it is shown; a request for no type
  // sends nothing.
  if (m_cellType != ::GridCellType::None)
    if (::ZarizadirEzoder::ClientRealmState* realm = ClientRealmState()) {
      const ClientGameActionConstructionPopup action(m_cellType);
      realm->HandleGameAction(&action);
    }
  // The frame step places the card only when there is a source cell. This call also covers a
  // request without one, whose card goes to the zero position with no arrow.
  SetPosition();
}

void ConstructionPopupPanel::Show(VorudizovEdade::GridCell* farmCell, VorudizovEdade::MobileType mobileType,
                                  BuildClickedCallback callback) {
  m_targetCell = nullptr;
  m_isActionEnabled = nullptr;
  m_previousBonusNeighbours.reset();
  m_providedCost.reset();
  m_sourceCell = farmCell;
  // BuildButtonEnabled needs the farm here: a herd purchase without a proxy cell is refused.
  m_cellProxy = farmCell;
  m_mobileType = mobileType;
  // With no cell type, ShownForUpgrade is false whatever cell is selected, and the herd type alone
  // decides title, time and sound.
  m_cellType = ::GridCellType::None;
  m_direction = 0;
  m_clickedCallback = std::move(callback);
  const ::ZarizadirEzoder::ClientRealmState* state = ClientRealmState();
  SetupTextAndIcons(state ? state->GetConstructionCost(mobileType) : nullptr, mobileType);
  SetConfirmLabel(LocalizedStringID::Action_Confirmation);
  SetPosition();
  ShowExpandButton(false);
  GamePanel::Show(false);
}

// Shows a card for an action that has neither a cell type nor a herd type. Title, cost, time and
// label come from the caller instead of being looked up, and the callback receives the number of
// the empty cell type.
void ConstructionPopupPanel::ShowBetween(VorudizovEdade::GridCell* sourceCell, VorudizovEdade::GridCell* targetCell,
                                         LocalizedStringID title, const VorudizovEdade::ConstructionCost& cost,
                                         int32_t seconds, LocalizedStringID confirmLabel, IsActionEnabled enabledTest,
                                         BuildClickedCallback callback) {
  m_sourceCell = sourceCell;
  m_targetCell = targetCell;
  // When given, this test alone decides whether the confirm button is enabled; the building and
  // herd rules are not asked.
  m_isActionEnabled = std::move(enabledTest);
  m_previousBonusNeighbours.reset();
  m_mobileType = VorudizovEdade::MobileType::None;
  m_cellType = ::GridCellType::None;
  m_providedCost = cost;
  if (engine::ui::Label* name = m_nameLabel.get()) name->set_localised_text(Localize(title));
  ShowCosts(&cost);
  ShowSeconds(seconds);
  SetConfirmLabel(confirmLabel);
  PanelFrameStepUpdate(0);
  SetPosition();
  m_clickedCallback = std::move(callback);
  m_direction = 0;
  ShowExpandButton(false);
  GamePanel::Show(false);
}

// ---- what the card shows ---------------------------------------------------------------------------------

void ConstructionPopupPanel::SetupTextAndIcons(const VorudizovEdade::ConstructionCost* cost,
                                               VorudizovEdade::MobileType mobileType) {
  const ::ZarizadirEzoder::ClientRealmState* state = ClientRealmState();
  // The title.
  LocalizedStringID title = LocalizedStringID::None;
  switch (mobileType) {
    case VorudizovEdade::MobileType::Cattle: title = LocalizedStringID::Structure_Action_BuyCattle; break;
    case VorudizovEdade::MobileType::Sheep: title = LocalizedStringID::Structure_Action_BuySheep; break;
    default: {
      const VorudizovEdade::GridCell* selected = SelectedCell();
      // An upgrade is named after the cell itself, a new building after its type alone.
      title = ShownForUpgrade() && selected ? ClientGridCell::GetLocalizedNameID(*selected)
                                            : ClientGridCell::GetLocalizedNameID(m_cellType, false, ResourceType::None);
    }
  }
  if (engine::ui::Label* name = m_nameLabel.get()) name->set_localised_text(Localize(title));

  ShowCosts(cost);

  // The time.
  int32_t seconds = 0;
  if (mobileType != VorudizovEdade::MobileType::None) {
    seconds = HerdPurchaseSeconds;
  } else if (state) {
    const VorudizovEdade::GridCell* selected = SelectedCell();
    // The next tier's time counts: a cell of tier 1 asks for the time of tier 2. The selected cell
    // is not null here, because ShownForUpgrade has tested it.
    if (ShownForUpgrade())
      seconds = state->GetConstructionSeconds(selected->CellType, selected->Tier() + 1);
    else if (!selected || selected->CellType != m_cellType)
      seconds = state->GetConstructionSeconds(m_cellType, 0);
  }
  ShowSeconds(seconds);
}

// Returns the label and icon for a position, making slots until that position exists. Both can be
// null, when there is no second slot to copy or the widgets are missing, so the caller tests each
// of them. Slots are never removed; ShowCosts hides the spare ones and uses them again.
std::pair<engine::ui::Label*, engine::ui::Sprite*> ConstructionPopupPanel::Slot(size_t index) {
  while (m_slots.size() <= index) {
    // A further slot is a copy of the second one's node, named after its number.
    engine::ui::Label* model = m_slots.size() >= 2 ? m_slots[1].first.get() : nullptr;
    engine::Transform* group = model ? model->transform()->parent() : nullptr;
    engine::SceneObject* copy = group ? engine::instantiate(*group->scene_object(), group->parent()) : nullptr;
    if (!copy) return {nullptr, nullptr};
    const std::string name = "Resource" + std::to_string(m_slots.size() + 1);
    copy->set_name(name);
    // Copies line up directly behind the second slot: with two slots present the third goes one
    // place after it, and with three present the fourth goes two places after it.
    copy->transform().set_child_index(group->child_index() + static_cast<int>(m_slots.size()) - 1);
    // The children of the copy still carry the second slot's names, so they are looked up by those
    // before being renamed.
    auto* label = Find<engine::ui::Label>(&copy->transform(), "Resource2Label");
    auto* icon = Find<engine::ui::Sprite>(&copy->transform(), "Resource2Icon");
    if (label) label->scene_object()->set_name(name + "Label");
    if (icon) icon->scene_object()->set_name(name + "Icon");
    m_slots.emplace_back(engine::Handle<engine::ui::Label>(label), engine::Handle<engine::ui::Sprite>(icon));
  }
  return {m_slots[index].first.get(), m_slots[index].second.get()};
}

void ConstructionPopupPanel::ShowCosts(const VorudizovEdade::ConstructionCost* cost) {
  // Every resource the cost asks for has a slot of its own, in type order.
  m_shownCosts.clear();
  // Without a realm no amount is marked as short.
  const VorudizovEdade::RealmState* realm = ClientRealmState();
  if (cost)
    for (int32_t type = 0; type < static_cast<int32_t>(ResourceType::Count); ++type) {
      const auto resource = static_cast<ResourceType>(type);
      const int32_t amount = cost->Amount(resource);
      // Amounts of zero or less take no slot, so the slots fill without gaps: a cost naming only
      // the first and fourth resource uses slots 0 and 1.
      if (amount < 1) continue;
      // A price of 120 against a stock of 100 is short; a stock of exactly 120 is enough.
      m_shownCosts.push_back({resource, amount, realm && realm->GetResourceAmount(resource) < amount});
    }
  for (size_t i = 0; i < m_shownCosts.size(); ++i) {
    auto [label, icon] = Slot(i);
    const CostSlot& slot = m_shownCosts[i];
    if (label) {
      SetShown(label, true);
      // The node may have been switched off by an earlier, shorter cost, so it is switched on
      // again along with its label.
      if (engine::Transform* group = label->transform()->parent()) VistraHelpers::SetActive(*group->scene_object(), true);
      label->set_text(std::to_string(slot.Amount));
      label->set_color(slot.Short ? kShortColour : engine::Color::white());
    }
    if (icon) {
      SetShown(icon, true);
      icon->set_sprite_name(ResourceSpriteName(slot.Resource));
    }
  }
  // Clears what an earlier cost left behind. After three resources, a cost of one hides slots 1
  // and 2, and a null cost hides them all.
  for (size_t i = m_shownCosts.size(); i < m_slots.size(); ++i) {
    engine::ui::Label* label = m_slots[i].first.get();
    SetShown(label, false);
    SetShown(m_slots[i].second.get(), false);
    // Slots beyond the first two go with their node.
    if (i >= 2 && label)
      if (engine::Transform* group = label->transform()->parent()) VistraHelpers::SetActive(*group->scene_object(), false);
  }
  // Comes last, once it is settled which slots are visible.
  if (UIGridExtended* grid = m_iconGrid.get()) grid->Reposition();
}

// A time of zero or less hides the label but keeps the icon, in grey.
void ConstructionPopupPanel::ShowSeconds(int32_t seconds) {
  m_shownSeconds = seconds;
  if (engine::ui::Label* label = m_timeLabel.get()) {
    SetShown(label, seconds > 0);
    if (seconds > 0)
      label->set_localised_text(::ZarizadirEzoder::UIManager::FormatTimePartial(
          static_cast<float>(seconds), TimeHelpers::TimeFormat::Dynamic));
  }
  if (engine::ui::Sprite* icon = m_timeIcon.get()) {
    SetShown(icon, true);
    icon->set_color(seconds > 0 ? engine::Color::white() : kGrey);
  }
  if (UIGridExtended* grid = m_iconGrid.get()) grid->Reposition();
}

void ConstructionPopupPanel::SetConfirmLabel(LocalizedStringID id) {
  m_confirmLabel = id;
  if (engine::ui::Button* button = m_buildButton.get())
    if (auto* click = button->scene_object()->get_component<UIButtonClick>()) click->SetButtonName(Localize(id));
}

// ---- every frame ------------------------------------------------------------------------------------------

bool ConstructionPopupPanel::BuildButtonEnabled() const {
  ::ZarizadirEzoder::ClientRealmState* state = ClientRealmState();
  // Asked before the realm state is tested, so a caller's test decides even without one.
  if (m_isActionEnabled) return m_isActionEnabled();
  const engine::ui::Button* button = m_buildButton.get();
  const ::ZarizadirEzoder::UIManager* ui = UIManager();
  const bool declaredDisabled = button && ui && ui->IsRealmButtonDisabled(*button->scene_object());
  if (!state) return false;
  if (m_cellType != ::GridCellType::None) {
    // An upgrade ignores the interface's list of disabled buttons, unlike the two cases below.
    if (ShownForUpgrade()) return state->CanUpgrade(SelectedCell());
    // The proxy stands in for the selected cell when the request named one.
    VorudizovEdade::GridCell* cell = m_cellProxy ? m_cellProxy : SelectedCell();
    return VorudizovEdade::CellWork::CanConstruct(cell, m_cellType, m_direction) && !declaredDisabled;
  }
  // A herd needs both the price and a farm through which it can be placed.
  return !declaredDisabled && state->CanAfford(m_mobileType) && m_cellProxy &&
         VorudizovEdade::CellWork::CanConstructVia(*m_cellProxy, m_mobileType);
}

// The button is tested again on each step, so a card left open follows changes in the realm, such
// as resources that arrive or are spent meanwhile.
void ConstructionPopupPanel::PanelFrameStepUpdate(float deltaTime) {
  GamePanel::PanelFrameStepUpdate(deltaTime);
  engine::Transform* node = Transform();
  // While the card's node is inactive, the confirm button keeps its last state.
  if (node && VistraHelpers::GetActive(*node->scene_object()))
    if (engine::ui::Button* button = m_buildButton.get()) button->set_is_enabled(BuildButtonEnabled());
  UpdateBonusSection();
  // Placed again on each step, because the cell's point on the screen moves with the view. Without
  // a source cell the card stays where the show request put it.
  if (m_sourceCell) SetPosition();
}

void ConstructionPopupPanel::Hide(bool fade) {
  // Hiding a card that is already hidden skips the base class and leaves the given cost alone, but
  // the highlight on the bonus button is ended in either case.
  if (State() != StateType::Hidden) {
    m_providedCost.reset();
    GamePanel::Hide(fade);
  }
  if (engine::SceneObject* bonus = m_bonusButton.get())
    if (::ZarizadirEzoder::UIManager* ui = UIManager()) ui->HighlightWidget(*bonus, false, -1.0f, 0.0f, 1.0f);
}

// ---- the neighbour-bonus section ---------------------------------------------------------------------

bool ConstructionPopupPanel::IsBonusSectionOpen() const {
  const engine::ui::Widget* background = m_background.get();
  return background && background->height() == BackgroundHeightOpen;
}

bool ConstructionPopupPanel::ExpandButtonShown() const {
  const engine::SceneObject* bonus = m_bonusButton.get();
  return bonus && bonus->self_active();
}

// Gives the text only while its label is switched on, and an empty string otherwise.
std::string ConstructionPopupPanel::BonusesText() const {
  const engine::ui::Label* label = m_bonusesLabel.get();
  return label && label->scene_object()->self_active() ? label->text : std::string();
}

void ConstructionPopupPanel::SetBackgroundHeight(int height) {
  if (engine::ui::Widget* background = m_background.get()) background->set_height(height);
}

void ConstructionPopupPanel::ShowExpandButton(bool show) {
  // The tutorial's cards always open closed, and leave the choice closed.
  if (const ::ZarizadirEzoder::ClientRealmState* state = ClientRealmState(); state && state->TutorialActive())
    ms_startOpen = false;
  // ms_startOpen holds the choice from the last toggle, and the toggle is used here only if the
  // card differs from it. Say the player opened the section, then a road's card closed it by
  // height alone: the choice is still open, so the next building with a bonus opens it again.
  if (show) {
    if (IsBonusSectionOpen() != ms_startOpen) OnToggleBonusSection(nullptr);
  } else if (IsBonusSectionOpen()) {
    // Sets the height without the toggle, so that a card with no bonus does not overwrite the
    // player's choice.
    SetBackgroundHeight(BackgroundHeightClosed);
  }
  if (engine::SceneObject* bonus = m_bonusButton.get()) VistraHelpers::SetActive(*bonus, show);
}

// Called with the tapped button, or with null from ShowExpandButton, in which case no highlight is
// ended. Either way the new state becomes the choice for later cards.
void ConstructionPopupPanel::OnToggleBonusSection(engine::SceneObject* button) {
  const bool open = !IsBonusSectionOpen();
  SetBackgroundHeight(open ? BackgroundHeightOpen : BackgroundHeightClosed);
  SetShown(m_bonusesLabel.get(), open);
  UpdateBonusSection();
  ms_startOpen = open;
  if (button)
    if (::ZarizadirEzoder::UIManager* ui = UIManager()) ui->HighlightWidget(*button, false, -1.0f, 0.0f, 1.0f);
  // The card's position depends on the background height that was just changed.
  SetPosition();
}

void ConstructionPopupPanel::UpdateBonusSection() {
  // Upgrades, clearings, roads, landscape changes and actions between two
  // cells have no bonus to show.
  const bool wanted = !ShownForUpgrade() && !IsConfirmAction() && !IsShowingBetweenCells();
  // Must run before the state is read below, since it can change the height.
  ShowNeighbourBonuses(wanted);
  const bool open = IsBonusSectionOpen();
  // The height has the last word: ShowNeighbourBonuses may have switched the label on for its
  // text, but a closed card hides it again.
  SetShown(m_bonusesLabel.get(), open);
  if (engine::SceneObject* bonus = m_bonusButton.get())
    if (auto* arrow = Find<engine::ui::Sprite>(&bonus->transform(), "Arrow"))
      arrow->set_sprite_name(open ? "RE_arrow_contract" : "RE_arrow_expand");
  // The collider follows the drawn size, so that it covers the card both open and closed.
  if (engine::ui::Widget* background = m_background.get())
    if (auto* box = background->scene_object()->get_component<engine::BoxCollider>())
      box->size = engine::Vector3{static_cast<float>(background->width()), static_cast<float>(background->height()),
                                  box->size.z};
}

// Asking also stores the answer: a second call with the same neighbours returns false, so one
// update may ask only once. After a reset the first call returns true even when no neighbour
// contributes. The sets compare which cells contribute, not how much each one gives.
bool ConstructionPopupPanel::HaveNeighbourBonusesChanged(const VorudizovEdade::GridCell& cell) {
  const VorudizovEdade::NeighbousBonusDetails details(cell, m_cellType);
  std::set<const VorudizovEdade::GridCell*> contributors(details.ContributingNeighbours().begin(),
                                                         details.ContributingNeighbours().end());
  const bool changed = !m_previousBonusNeighbours || *m_previousBonusNeighbours != contributors;
  m_previousBonusNeighbours = std::move(contributors);
  return changed;
}

void ConstructionPopupPanel::ShowNeighbourBonuses(bool wanted) {
  VorudizovEdade::GridCell* selected = SelectedCell();
  // Leaves early while the contributors stay the same, so the icons and text are not rebuilt on
  // each frame.
  if (!selected || !HaveNeighbourBonusesChanged(*selected)) return;
  if (::ZarizadirEzoder::UIManager* ui = UIManager()) ui->ShowNeighbourBonusIcons(selected, m_cellType, wanted);
  int32_t activeValue = 0;
  const std::string text =
      wanted ? BufferedCellInfoPanel::NeighbourBonusText(*selected, m_cellType, activeValue) : std::string();
  const bool shown = !text.empty();
  SetShown(m_bonusesLabel.get(), shown);
  // An empty text closes the section even if the player's choice is open; a text opens it only
  // when that choice says so.
  SetBackgroundHeight(shown && ms_startOpen ? BackgroundHeightOpen : BackgroundHeightClosed);
  if (engine::ui::Label* label = m_bonusesLabel.get()) label->set_localised_text(text);
}

// ---- placement --------------------------------------------------------------------------------------------------

bool ConstructionPopupPanel::BottomArrowShown() const {
  if (!m_sourceCell) return false;
  const int32_t maxRow = GridCellTypeInfo::IsTown(m_cellType) ? 23 : 25;
  return m_sourceCell->Y <= maxRow;
}

engine::Vector3 ConstructionPopupPanel::PopupPosition() const {
  auto cellPoint = [](const VorudizovEdade::GridCell* cell) {
    const auto* client = ClientGridCell::Of(cell);
    if (!client) return engine::Vector3{};
    engine::Vector3 world = client->Position;
    // Measured at the top of the ground plus any water, so the card points at the visible surface.
    world.y = client->Height() + client->WaterPoolHeight();
    return VistraHelpers::WorldToScreenPosition(world);
  };
  engine::Vector3 p = cellPoint(m_sourceCell);
  // An action between two cells is placed halfway between their screen points.
  if (m_targetCell) {
    const engine::Vector3 q = cellPoint(m_targetCell);
    p = {(p.x + q.x) * 0.5f, (p.y + q.y) * 0.5f, (p.z + q.z) * 0.5f};
  }
  const engine::Transform* node = Transform();
  const engine::Transform* parent = node ? node->parent() : nullptr;
  float s = parent ? parent->local_scale().x : 1.0f;
  // A zero scale, here or in the aspect below, is replaced by 1 because both are divisors.
  if (s == 0) s = 1.0f;
  const float h = m_background.get() ? static_cast<float>(m_background->height()) : BackgroundHeightClosed;
  const ::ZarizadirEzoder::UIManager* ui = UIManager();
  float k = ui ? ui->ScaleAspect() : 1.0f;
  if (k == 0) k = 1.0f;
  // The factors k and s cancel against the divisions below, so the card rises by half its extra
  // height in its own units: a background 100 taller than the closed one lifts it by 50.
  p.y += k * s * ((h - BackgroundHeightClosed) * 0.5f);
  p.x /= s;
  p.y /= s;
  return {p.x / k, p.y / k, 10.0f};
}

void ConstructionPopupPanel::SetPosition() {
  const bool arrow = BottomArrowShown();
  if (engine::SceneObject* bottom = m_bottomArrow.get()) VistraHelpers::SetActive(*bottom, arrow);
  // Without the arrow the card does not follow the cell and sits at its parent's origin.
  if (engine::Transform* node = Transform()) node->set_local_position(arrow ? PopupPosition() : engine::Vector3{});
}

// ---- confirmation ------------------------------------------------------------------------------------------------

std::string ConstructionPopupPanel::ConfirmSound() const {
  // The herd type is tested first, as OnConfirmClicked does, so the sound matches the kind of
  // number given to the callback.
  if (m_mobileType != VorudizovEdade::MobileType::None) return "realm_ui_action_build_mobile_confirm";
  return ShownForUpgrade() ? "realm_ui_action_upgrade_confirm" : "realm_ui_action_build_confirm";
}

void ConstructionPopupPanel::OnConfirmClicked() {
  // Without a callback a tap has no effect: no sound is played and the card stays open.
  if (!m_clickedCallback) return;
  // The callback may open another request on this card: keep this one's.
  BuildClickedCallback callback = m_clickedCallback;
  // The callback gets a bare number, a herd type or a cell type depending on the request, so it
  // must match the kind of request it was given to.
  if (m_mobileType == VorudizovEdade::MobileType::None)
    callback(static_cast<int32_t>(m_cellType));
  else
    callback(static_cast<int32_t>(m_mobileType));
  // The string made by ConfirmSound lives until the end of this statement, which is as long as the
  // view on it is valid.
  SoundEngine::TriggerUISound(std::string_view(ConfirmSound()));
  Hide(false);
}

}  // namespace ZarizadirEzoder
