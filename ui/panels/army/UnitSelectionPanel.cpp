/*
 * Lists the unit types a building produces, lets the player pick one, and passes the pick on to be
 * collected or crafted. Setup() rebuilds the items from the cell's type, and a click on an item
 * only records the type in m_selectedUnitType. PanelFrameStepUpdate() then derives the visible and
 * enabled state of the buy, confirm and craft buttons from that field and the realm state. The
 * actions copy the cell and the type, hide the panel and then hand over to the realm state or the
 * panel manager. Each button that can be disabled has a second handler that tells the player why.
 */
#include "ui/panels/army/UnitSelectionPanel.h"

#include "base/CompositeFormat.h"
#include "engine/ui/controls.h"
#include "engine/ui/label.h"
#include "engine/ui/sprite.h"
#include "realm/client/ClientRealmState.h"
#include "realm/model/GatedContent.h"
#include "realm/model/GridCell.h"
#include "realm/rules/PlayerActionEvaluator.h"
#include "realm/rules/RealmTuningQueries.h"
#include "shell/UIButtonClick.h"
#include "tuning/BattleSystemSetup.h"
#include "tuning/MilitaryConfig.h"
#include "tuning/UnitTypeInfo.h"
#include "ui/framework/Localize.h"
#include "ui/framework/PanelNodes.h"
#include "ui/framework/UIGridExtended.h"
#include "ui/panels/GamePanelManager.h"

namespace ZarizadirEzoder {

namespace {

using L = LocalizedStringID;
using VorudizovEdade::PlayerActionEvaluator;
using VorudizovEdade::StructureCapability;
using PanelNodes::ComponentAt;
using PanelNodes::Find;
using PanelNodes::SetText;
using PanelNodes::ShowNode;
namespace Queries = VorudizovEdade::RealmTuningQueries;

// A null node gives a null component, so a lookup that found nothing can be passed straight in.
template <class C>
C* On(engine::Transform* node) {
  return node ? node->scene_object()->get_component<C>() : nullptr;
}
// Leaving out the second callback keeps whatever disabled handler the button already has. A node
// without a UIButtonClick is skipped.
void Hook(engine::Transform* node, UIButtonClick::Clicked clicked, UIButtonClick::Clicked disabled = nullptr) {
  if (auto* click = On<UIButtonClick>(node)) {
    click->OnClicked = std::move(clicked);
    if (disabled) click->OnClickedDisabled = std::move(disabled);
  }
}
// Called every frame by the panel, so the setter runs only when the state really changes.
void Enable(engine::ui::Button* button, bool enable) {
  if (button && button->is_enabled() != enable) button->set_is_enabled(enable);
}
void Reposition(engine::Transform* node) {
  if (auto* grid = On<UIGridExtended>(node)) grid->Reposition();
}

// The default branch also serves a panel without a cell, for which Setup() passes the type None.
L BuildingName(::GridCellType type) {
  switch (type) {
    case ::GridCellType::Barracks: return L::Barracks_Name;
    case ::GridCellType::ArcheryRange: return L::Archery_Range_Name;
    case ::GridCellType::Stables: return L::Stables_Name;
    case ::GridCellType::KnightsQuarters: return L::Knights_Quarters_Name;
    case ::GridCellType::Workshop: return L::Workshop_Name;
    case ::GridCellType::VikingBarracks: return L::VikingBarracks_Name;
    default: return L::None;
  }
}

}  // namespace

UnitSelectionPanel::UnitSelectionPanel(GamePanelManager& manager)
    : GamePanel(manager, GamePanelType::UnitSelectionPanel), m_manager(manager) {
  engine::Transform* root = Transform();
  // Without a root no node is looked up and the widget pointers stay null; AddItem() then adds
  // nothing, because it needs the template and the grid.
  if (!root) return;
  m_headerTitle = ComponentAt<engine::ui::Label>(root, "HeaderTitle");
  Hook(Find(root, "Cancel"), [this](engine::SceneObject& n) { OnCancelClicked(n); });
  m_unitsGrid = Find(root, "Units");
  // The template itself stays hidden; AddItem() copies it and switches each copy on.
  m_template = Find(m_unitsGrid, "Unit");
  ShowNode(m_template, false);
  m_nameLabel = ComponentAt<engine::ui::Label>(root, "UnitNameLabel");
  m_infoLabel = ComponentAt<engine::ui::Label>(root, "UnitInfoLabel");

  engine::Transform* buy = Find(root, "Buy");
  m_buyButton = On<engine::ui::Button>(buy);
  m_buyValue = ComponentAt<engine::ui::Label>(root, "BuyValueLabel");
  SetText(ComponentAt<engine::ui::Label>(root, "BuyLabel"), Localize(L::UI_Action_Buy));
  Hook(buy, [this](engine::SceneObject& n) { OnBuyButtonClicked(n); },
       [this](engine::SceneObject& n) { OnBuyButtonClickedWhenDisabled(n); });

  engine::Transform* confirm = Find(root, "Confirm");
  m_confirmButton = On<engine::ui::Button>(confirm);
  Hook(confirm, [this](engine::SceneObject& n) { OnConfirmClicked(n); },
       [this](engine::SceneObject& n) { OnConfirmClickedWhenDisabled(n); });

  m_craftNode = Find(root, "CraftButton");
  m_craftButton = On<engine::ui::Button>(m_craftNode);
  m_craftLabel = ComponentAt<engine::ui::Label>(m_craftNode, "Label");
  m_craftPadlock = Find(m_craftNode, "Padlock");
  SetText(m_craftLabel, Localize(L::Crafting_Action_Craft));
  Hook(m_craftNode, [this](engine::SceneObject& n) { OnCraftButtonClicked(n); },
       [this](engine::SceneObject& n) { OnCraftButtonClickedWhenDisabled(n); });

  m_grid = Find(root, "Grid");
  m_uniqueLabel = Find(root, "UniqueLabel");
  SetText(On<engine::ui::Label>(m_uniqueLabel), Localize(L::UnitSelection_Description_Unique));
}

// ---- helpers -----------------------------------------------------------------------------------------

void UnitSelectionPanel::Say(const std::string& text) const {
  // The type is written with its full namespace because a method named ClientRealmState hides the
  // class name inside this class. Empty texts are dropped.
  if (::ZarizadirEzoder::ClientRealmState* state = ClientRealmState(); state && !text.empty())
    state->ShowMessage(text);
}

// Without a realm state the answer is false, so the buttons that depend on it stay disabled.
bool UnitSelectionPanel::WithinLimit(::UnitType type) const {
  const ::ZarizadirEzoder::ClientRealmState* state = ClientRealmState();
  return state && !Queries::MilitaryUnitLimitReached(*state, type);
}

// Reads the price from the type's setup at index 0, and gives 0 when the state, the tuning or the
// setup is missing. The label on an item takes its number from MilitaryUnitGoldCost() instead, so
// a change to pricing has to consider both.
int32_t UnitSelectionPanel::GetPurchaseGoldCost(::UnitType type) const {
  const ::ZarizadirEzoder::ClientRealmState* state = ClientRealmState();
  const BattleSystemSetup* tuning = state ? state->BattleSystemSettings() : nullptr;
  const BattleSystemSetup::UnitSetup* setup = tuning ? tuning->GetUnitSetup(type, 0) : nullptr;
  return setup ? setup->PurchaseCost : 0;
}

// Returns the localised text, not an id. It does not test the limit itself: a type that is not in
// the army gets the crafting message, so call it only after WithinLimit() has answered false.
std::string UnitSelectionPanel::UnitLimitReachedErrorStringID(::UnitType type) const {
  const ::ZarizadirEzoder::ClientRealmState* state = ClientRealmState();
  const bool inArmy = state && state->MilitaryConfig && state->MilitaryConfig->HasUnit(type);
  return Localize(inArmy ? L::UnitSelection_Description_Unique : L::Crafting_Message_AlreadyCraftingUnit);
}

// ---- setup -------------------------------------------------------------------------------------------

bool UnitSelectionPanel::SetupFrom(const GamePanelInitialiser& initialiser) {
  // An initialiser meant for another panel fails the cast, and the panel is left as it was.
  const auto* init = dynamic_cast<const UnitSelectionPanelInitialiser*>(&initialiser);
  if (!init) return false;
  Setup(init->m_cell);
  return true;
}

// Can run again on the same panel: the selection, the texts and the old items are reset before new
// items are added.
void UnitSelectionPanel::Setup(GridCell* cell) {
  m_selectedUnitType = ::UnitType::None;
  m_cell = cell;
  const ::GridCellType type = cell ? cell->CellType : ::GridCellType::None;
  SetText(m_headerTitle, Localize(BuildingName(type)));
  SetText(m_nameLabel, Localize(L::UnitSelection_UnitRecruitment));
  ShowNode(m_nameLabel, true);
  SetText(m_infoLabel, "-");
  SetText(m_buyValue, "-");
  ShowNode(m_infoLabel, false);
  // While nothing is picked the frame step leaves this button alone, so it has to be hidden here.
  ShowNode(m_buyButton, false);

  // The items hold plain pointers to scene objects, so the objects are destroyed before the list
  // is cleared; afterwards nothing here could reach them.
  for (const UnitItem& item : m_unitItems)
    if (item.Transform) engine::destroy_now(item.Transform->scene_object());
  m_unitItems.clear();
  if (auto produced = VorudizovEdade::GridCell::GetProducedUnits(type))
    for (::UnitType unit : *produced) {
      // None ends the list rather than being skipped: two types followed by None give two items,
      // and anything after the None is ignored.
      if (unit == ::UnitType::None) break;
      AddItem(unit);
    }
  UpdateHighlights();
  Reposition(m_unitsGrid);
  // A step of zero time brings the buttons in line with the empty selection at once, without
  // waiting for the next frame.
  PanelFrameStepUpdate(0);
}

void UnitSelectionPanel::AddItem(::UnitType type) {
  if (!m_template || !m_unitsGrid) return;
  engine::SceneObject* copy = engine::instantiate(*m_template->scene_object(), m_unitsGrid);
  if (!copy) return;
  // The number is the list's size before this item is added, so the first copy is Unit0 and the
  // second Unit1.
  copy->set_name("Unit" + std::to_string(m_unitItems.size()));
  copy->set_active(true);
  UnitItem item;
  item.UnitType = type;
  // This pointer is the item's identity: the click handlers compare it with the clicked node to
  // find the type.
  item.Transform = &copy->transform();
  item.Button = copy->get_component<engine::ui::Button>();
  item.PortraitSprite = ComponentAt<engine::ui::Sprite>(item.Transform, "Portrait");
  item.HighlightSprite = ComponentAt<engine::ui::Sprite>(item.Transform, "Highlight");
  item.GoldCostSection = Find(item.Transform, "GoldCostSection");
  item.GoldCostLabel = ComponentAt<engine::ui::Label>(item.Transform, "GoldCostValue");
  if (item.PortraitSprite)
    item.PortraitSprite->set_sprite_name(UnitTypeInfo::GetPortraitSpriteName(type, true).value_or(""));
  Hook(item.Transform, [this](engine::SceneObject& n) { OnUnitClicked(n); },
       [this](engine::SceneObject& n) { OnUnitClickedWhenDisabled(n); });
  const ::ZarizadirEzoder::ClientRealmState* state = ClientRealmState();
  const bool premium = state && state->IsPremiumMilitaryUnit(type);
  ShowNode(item.GoldCostSection, premium);
  // premium can only be true when state is not null, which is what allows the dereference here.
  if (premium) SetText(item.GoldCostLabel, std::to_string(state->MilitaryUnitGoldCost(type)));
  m_unitItems.push_back(item);
}

void UnitSelectionPanel::UpdateHighlights() {
  // The second test keeps every highlight off while nothing is picked.
  for (const UnitItem& item : m_unitItems)
    ShowNode(item.HighlightSprite, item.UnitType == m_selectedUnitType && m_selectedUnitType != ::UnitType::None);
}

// ---- frame step --------------------------------------------------------------------------------------

void UnitSelectionPanel::PanelFrameStepUpdate(float deltaTime) {
  // Everything below is worked out afresh each frame, so a change in gold, limits or selection
  // shows up without the click handlers touching the buttons.
  GamePanel::PanelFrameStepUpdate(deltaTime);
  UpdateHighlights();
  const ::ZarizadirEzoder::ClientRealmState* state = ClientRealmState();
  const bool tutorial = state && state->TutorialActive();
  for (size_t i = 0; i < m_unitItems.size(); ++i) {
    const UnitItem& item = m_unitItems[i];
    // During the tutorial the position alone counts: of three items the first is enabled and the
    // other two are not, whatever their limits. Otherwise a type is enabled while its limit is not
    // reached.
    Enable(item.Button, tutorial ? i == 0 : item.UnitType != ::UnitType::None && WithinLimit(item.UnitType));
  }
  const bool picked = m_selectedUnitType != ::UnitType::None;
  const BattleSystemSetup* tuning = state ? state->BattleSystemSettings() : nullptr;
  const BattleSystemSetup::UnitSetup* setup = picked && tuning ? tuning->GetUnitSetup(m_selectedUnitType, 0) : nullptr;
  ShowNode(m_uniqueLabel, setup && setup->Unique);
  const bool premium = picked && state && state->IsPremiumMilitaryUnit(m_selectedUnitType);
  const bool within = picked && WithinLimit(m_selectedUnitType);
  if (picked) {
    const int32_t price = GetPurchaseGoldCost(m_selectedUnitType);
    SetText(m_buyValue, std::to_string(price) + " <Gold>");
    // Gold equal to the price is enough. With a price of 500, the button is enabled at 500 gold
    // and disabled at 499, and in both cases only if the type is within its limit.
    Enable(m_buyButton, within && state && state->GetResourceAmount(ResourceType::Gold) >= price);
    ShowNode(m_buyButton, premium);
  }
  // Confirm and buy take turns: a premium type shows buy and hides confirm, a free type does the
  // reverse. With nothing picked, confirm is shown but disabled, so that a click on it can still
  // prompt the player to choose.
  ShowNode(m_confirmButton, !picked || !premium);
  Enable(m_confirmButton, picked && within && !premium);
  UpdateCraftButton();
  // Comes last because the calls above may have shown or hidden nodes that the grid arranges.
  Reposition(m_grid);
}

void UnitSelectionPanel::UpdateCraftButton() {
  ::ZarizadirEzoder::ClientRealmState* state = ClientRealmState();
  const bool shown = state && m_selectedUnitType != ::UnitType::None &&
                     state->IsCraftableMilitaryUnit(m_selectedUnitType);
  ShowNode(m_craftNode, shown);
  if (!shown) return;
  VorudizovEdade::GridCell* active = Queries::ActiveCraftingCell(*state);
  VorudizovEdade::GridCell* blacksmith = Queries::GetBestCraftingBlacksmith(*state);
  // Crafting already under way blocks the button unless it runs in the selected cell. The
  // blacksmith is tested before the evaluator call, so the evaluator is never asked about a null
  // cell.
  const bool enabled =
      (!active || active == state->SelectedCell()) && blacksmith &&
      Queries::CanCraftItem(*state, CraftingItemType::MilitaryUnit, m_selectedUnitType) &&
      PlayerActionEvaluator::EvaluateStructureAction(state, blacksmith, StructureCapability::CraftMenu, false).Capable;
  Enable(m_craftButton, enabled);
  const VorudizovEdade::GatedContent* gates = state->GatedContent();
  // Missing gate data counts as unlocked, here and in OnCraftButtonClickedWhenDisabled(); the two
  // must agree, or the button would show a padlock and then give a different reason.
  const bool unlocked = !gates || gates->IsUnlocked(GatedContentType::Crafting);
  if (m_craftLabel) {
    // While the padlock shows, the label is 34 high and sits at y -16; otherwise it is 66 high at
    // y 0. Both cases are written out, so the label returns to full size if crafting unlocks while
    // the panel is open. Only y is altered, and x and z keep the template's values.
    m_craftLabel->set_height(unlocked ? 66 : 34);
    engine::Transform& node = m_craftLabel->scene_object()->transform();
    engine::Vector3 position = node.local_position();
    position.y = unlocked ? 0.0f : -16.0f;
    node.set_local_position(position);
  }
  ShowNode(m_craftPadlock, !unlocked);
  if (m_craftNode) Reposition(m_craftNode->parent());
}

// ---- clicks ------------------------------------------------------------------------------------------

void UnitSelectionPanel::OnUnitClicked(engine::SceneObject& node) {
  // Cleared first, so a node that matches no item leaves nothing picked and hides the name and
  // description below. The buy, confirm and craft buttons follow at the next frame step.
  m_selectedUnitType = ::UnitType::None;
  for (const UnitItem& item : m_unitItems)
    if (item.Transform == &node.transform()) m_selectedUnitType = item.UnitType;
  const bool picked = m_selectedUnitType != ::UnitType::None;
  ShowNode(m_nameLabel, picked);
  ShowNode(m_infoLabel, picked);
  if (const ::ZarizadirEzoder::ClientRealmState* state = ClientRealmState(); state && picked) {
    SetText(m_nameLabel, state->GetUnitNameString(m_selectedUnitType));
    SetText(m_infoLabel, state->GetUnitDescriptionString(m_selectedUnitType));
  }
  UpdateHighlights();
}

void UnitSelectionPanel::OnUnitClickedWhenDisabled(engine::SceneObject& node) {
  for (const UnitItem& item : m_unitItems)
    if (item.Transform == &node.transform() && item.UnitType != ::UnitType::None)
      Say(UnitLimitReachedErrorStringID(item.UnitType));
}

void UnitSelectionPanel::Collect() {
  // The cell and the type are copied before the panel is hidden, so the pickup does not depend on
  // what hiding does to the members. The limit and the price are not tested here: the frame step
  // does that by enabling or disabling the two buttons that lead here.
  GridCell* cell = m_cell;
  const ::UnitType type = m_selectedUnitType;
  HideCurrentPanel();
  if (::ZarizadirEzoder::ClientRealmState* state = ClientRealmState(); state && cell) state->OnPickedUp(*cell, type);
}

void UnitSelectionPanel::OnBuyButtonClicked(engine::SceneObject&) { Collect(); }
void UnitSelectionPanel::OnConfirmClicked(engine::SceneObject&) { Collect(); }

void UnitSelectionPanel::OnBuyButtonClickedWhenDisabled(engine::SceneObject& node) {
  const ::ZarizadirEzoder::ClientRealmState* state = ClientRealmState();
  if (!state || m_selectedUnitType == ::UnitType::None) return;
  // The limit is reported ahead of the price, so a player who has reached the limit and also lacks
  // the gold hears only about the limit.
  if (!WithinLimit(m_selectedUnitType)) {
    Say(UnitLimitReachedErrorStringID(m_selectedUnitType));
    return;
  }
  const int32_t price = GetPurchaseGoldCost(m_selectedUnitType);
  if (state->GetResourceAmount(ResourceType::Gold) < price) ShowInsufficientResourcesMessage(&node, price, false);
}

void UnitSelectionPanel::OnConfirmClickedWhenDisabled(engine::SceneObject& node) {
  // With nothing picked, the recruitment text serves as the prompt. With a type picked, the
  // reasons are the same as for the buy button.
  if (m_selectedUnitType == ::UnitType::None) {
    Say(Localize(L::UnitSelection_UnitRecruitment));
    return;
  }
  OnBuyButtonClickedWhenDisabled(node);
}

void UnitSelectionPanel::OnCraftButtonClicked(engine::SceneObject&) {
  ::ZarizadirEzoder::ClientRealmState* state = ClientRealmState();
  if (!state || m_selectedUnitType == ::UnitType::None) return;
  VorudizovEdade::GridCell* blacksmith = Queries::GetBestCraftingBlacksmith(*state);
  // The conditions are tested again at the click, since the button's state dates from the last
  // frame step.
  if (!blacksmith || !Queries::CanCraftItem(*state, CraftingItemType::MilitaryUnit, m_selectedUnitType)) return;
  const auto result =
      PlayerActionEvaluator::EvaluateStructureAction(state, blacksmith, StructureCapability::CraftMenu, false);
  if (!result.Capable) return;
  // A pickup the evaluator asks for is taken before the panel closes and the crafting menu opens.
  if (result.ForcePickup) state->TryTakePickups(*result.ForcePickup);
  // Saved before hiding, as in Collect(), because the crafting menu is given both values
  // afterwards.
  GridCell* cell = m_cell;
  const auto type = static_cast<int32_t>(m_selectedUnitType);
  HideCurrentPanel();
  m_manager.TryShowCraftingItemMenuPanel(blacksmith, true, CraftingItemType::MilitaryUnit, type, nullptr, cell);
}

void UnitSelectionPanel::OnCraftButtonClickedWhenDisabled(engine::SceneObject& node) {
  ::ZarizadirEzoder::ClientRealmState* state = ClientRealmState();
  if (!state) return;
  const VorudizovEdade::GatedContent* gates = state->GatedContent();
  // The reasons are tried in a fixed order and one is reported. A locked feature comes first,
  // since none of the others matter until it is unlocked; the requirement's number, say 5, is
  // filled into its text.
  if (gates && !gates->IsUnlocked(GatedContentType::Crafting)) {
    int32_t value = 0;
    const L id = gates->UnlockRequirementsInfo(GatedContentType::Crafting, value);
    Say(StringFormat(Localize(id), value));
    return;
  }
  VorudizovEdade::GridCell* active = Queries::ActiveCraftingCell(*state);
  // Next comes the unit limit, then crafting under way in another cell, then whatever stops the
  // best blacksmith, and last that there is no such blacksmith. A player at the limit whose other
  // cell is also crafting is told about the limit.
  if (m_selectedUnitType != ::UnitType::None && !WithinLimit(m_selectedUnitType)) {
    Say(Localize(L::UnitSelection_Description_Unique));
  } else if (active && active != state->SelectedCell()) {
    Say(Localize(L::Crafting_Message_AlreadyCrafting));
  } else if (VorudizovEdade::GridCell* blacksmith = Queries::GetBestCraftingBlacksmith(*state)) {
    ShowPlayerActionEvaluatorBlocker(
        &node, PlayerActionEvaluator::EvaluateStructureAction(state, blacksmith, StructureCapability::CraftMenu, false),
        false, false);
  } else {
    Say(Localize(L::Crafting_Message_NoActiveBlacksmith));
  }
}

void UnitSelectionPanel::OnCancelClicked(engine::SceneObject&) { HideCurrentPanel(); }

}  // namespace ZarizadirEzoder
