/*
 * Builds one clickable grid entry for each offered consumable that has a price, by cloning a
 * hidden template item, and remembers the clicked entry as an index into the entry list. Show
 * stores the balances and the simulation first, because building the entries reads prices from it,
 * then rebuilds the grid and clears the selection. A click on an entry sets the index and decides
 * from both balances whether the buy button is enabled. The buy handlers read that same selection,
 * and buying or cancelling stores a consumable type before hiding the panel, so the result is
 * ready once the panel is gone.
 */
#include "battle/client/ConsumablesBattlePanel.h"

#include <cmath>
#include <exception>

#include "base/CompositeFormat.h"
#include "battle/client/ClientBattle.h"
#include "battle/sim/BattleSimulation.h"
#include "engine/core/log.h"
#include "engine/ui/controls.h"
#include "engine/ui/label.h"
#include "engine/ui/sprite.h"
#include "engine/ui/widget.h"
#include "shell/LanguageManager.h"
#include "tuning/BattleSystemSetup.h"
#include "tuning/ConsumableTypeInfo.h"
#include "ui/framework/UIGridExtended.h"
#include "ui/framework/VistraHelpers.h"

namespace ZarizadirEzoder {

namespace {

// Half brightness at full opacity, given to the icons that were not picked. Fresh entries keep the
// template's own colour until the first click.
constexpr engine::Color kUnselectedTint{0.5f, 0.5f, 0.5f, 1};
// Appended after the number in the price text, so a price of 150 is passed to the label as "150
// <Gold>".
constexpr std::string_view kGoldToken = "<Gold>";
constexpr std::string_view kBraceletToken = "<Bracelet>";

std::string Text(LocalizedStringID id) {
  return std::string(ClientBattle::LanguageManager().GetLocalizedString(id));
}

// The lookups in the constructor can come back empty, so a null widget is skipped here rather than
// at the call site.
void RefreshLayout(engine::ui::Widget* widget) {
  if (!widget) return;
  widget->update_anchors();
  widget->mark_as_changed();
}

}  // namespace

ConsumablesBattlePanel::ConsumablesBattlePanel(ClientBattle& clientBattle, engine::SceneObject& panelObject)
    : BattlePanel(panelObject), m_clientBattle(clientBattle) {
  m_panelWidget = panelObject.get_component<engine::ui::Widget>();
  m_timerWidget = GetWidget("TimeSection");
  m_infoWidget = GetWidget("InfoSection");
  m_cancelWidget = GetWidget("CancelButton");
  m_gridWidget = GetWidget("ConsumableGrid");
  m_grid = GetGrid("ConsumableGrid");
  m_buyButtonWidget = GetWidget("BuyButton");
  m_braceletSprite = GetSprite("BraceletSprite");
  m_goldLabel = GetLabel("GoldLabel");
  m_consumableTitle = GetLabel("ConsumableTitle");
  m_consumableDescription = GetLabel("ConsumableDescription");
  m_timerValue = GetLabel("TimerValue");
  m_buyValueLabel = GetLabel("BuyValue");

  // Both handlers capture this, so the panel has to stay alive for as long as the button can fire
  // them.
  m_buyButton = InitialiseButton(
      "BuyButton", [this](engine::SceneObject&) { OnBuyButtonClicked(); },
      [this](engine::SceneObject&) { OnBuyButtonClickedWhenDisabled(); }, std::nullopt, 0);

  SetLabel(m_timerValue, "");
  InitialiseLabel("TimerLabel", LocalizedStringID::Battle_Consumable_TimeLeft);
  InitialiseLabel("BuyLabel", LocalizedStringID::UI_Action_Buy);

  if (engine::SceneObject* cancel = Find("CancelButton"))
    if (auto* click = cancel->get_component<UIButtonClick>())
      click->OnClicked = [this](engine::SceneObject&) { OnCancelButtonClicked(); };

  // The item under the grid is the template for AddItem. It stays hidden, so the grid shows its
  // copies alone. Without a grid or item the pointer stays null and AddItem adds nothing.
  if (engine::SceneObject* grid = Find("ConsumableGrid")) m_consumableDefaultItem = Find("Item", &grid->transform());
  if (m_consumableDefaultItem) VistraHelpers::SetActive(*m_consumableDefaultItem, false);
}

void ConsumablesBattlePanel::SetLabel(engine::ui::Label* label, const std::string& text) const {
  if (label) label->set_localised_text(text);
}

void ConsumablesBattlePanel::Show(const std::vector<ConsumableType>& consumables, int32_t goldAmount,
                                  int32_t braceletAmount, VozazaradAderaz::BattleSimulation* simulation) {
  // The panel becomes visible before its contents are rebuilt, so the layout passes below work on
  // an active panel.
  BattlePanel::Show(true);
  m_userCurrentGoldAmount = goldAmount;
  m_userCurrentBraceletAmount = braceletAmount;
  m_simulation = simulation;
  // Selected() indexes the entry list without a bounds check, so the index has to be dropped
  // before the list is cleared.
  m_selected = -1;

  // Old copies are destroyed at once, not left for later, so that they no longer take up cells
  // when the grid is repositioned below. Entries whose object is already gone give a null handle
  // and are skipped.
  for (ConsumableItem& item : m_consumables)
    if (engine::SceneObject* object = item.Transform.get()) engine::destroy_now(object);
  m_consumables.clear();
  for (ConsumableType type : consumables) AddItem(type);

  // Nested anchors settle over several passes.
  for (int pass = 0; pass < 5; ++pass)
    for (engine::ui::Widget* widget :
         {m_panelWidget, m_cancelWidget, m_timerWidget, m_gridWidget, m_infoWidget, m_buyButtonWidget})
      RefreshLayout(widget);
  // Runs after the anchor passes, because the grid's own widget is among those refreshed.
  if (m_grid) m_grid->Reposition();

  if (m_braceletSprite) VistraHelpers::SetActive(*m_braceletSprite->scene_object(), braceletAmount > 0);
  // One bracelet is enough to switch the balance to bracelets: 2 bracelets and 500 gold show "2",
  // while 0 bracelets and 500 gold show "500".
  SetLabel(m_goldLabel, std::to_string(braceletAmount > 0 ? braceletAmount : goldAmount));
  // Nothing is selected yet; OnConsumableButtonClicked enables the button once an affordable entry
  // is picked.
  if (m_buyButton) m_buyButton->set_is_enabled(false);
  SetLabel(m_buyValueLabel, "0 " + std::string(braceletAmount > 0 ? kBraceletToken : kGoldToken));
  SetLabel(m_consumableTitle, Text(LocalizedStringID::Battle_ConsumablesPanel_Title));
  SetLabel(m_consumableDescription, Text(LocalizedStringID::Battle_Consumable_MakeSelection));
}

void ConsumablesBattlePanel::AddItem(ConsumableType type) {
  if (!m_consumableDefaultItem) return;
  // With no simulation or no settings the entry is still offered, with a gold cost of 0 and a
  // bracelet cost of 1.
  const BattleSystemSetup* tuning = m_simulation ? m_simulation->BattleSystemSettings.get() : nullptr;
  int32_t cost = 0;
  try {
    if (tuning) cost = tuning->GetConsumableCost(type);
  } catch (const std::exception& e) {
    // The tuning record comes from the server: a consumable it has no price
    // for is not offered.
    engine::log::warning("ConsumablesBattlePanel: no price for {}: {}", engine::EnumNames<ConsumableType>::name(type),
                         e.what());
    // Leaving before the template is cloned means that no half-filled copy remains in the grid.
    return;
  }
  engine::Transform* grid = m_consumableDefaultItem->transform().parent();
  engine::SceneObject* copy = engine::instantiate(*m_consumableDefaultItem, grid);
  if (!copy) return;
  // The name uses the list size before the entry is added, so numbering starts at 0 and has no
  // gaps for skipped consumables.
  copy->set_name("Consumable " + std::to_string(m_consumables.size()));
  // The template is inactive and its copy starts out the same, so it has to be switched on.
  VistraHelpers::SetActive(*copy, true);
  ConsumableItem item;
  item.Transform = engine::Handle<engine::SceneObject>(copy);
  item.Icon = engine::Handle<engine::ui::Sprite>(GetSprite("Icon", &copy->transform()));
  item.Highlight = engine::Handle<engine::ui::Sprite>(GetSprite("Highlight", &copy->transform()));
  item.Type = type;
  item.Cost = cost;
  item.BraceletCost = tuning ? tuning->GetConsumableBraceletCost(type) : 1;
  // A type without a battle icon name keeps the template's sprite.
  if (engine::ui::Sprite* icon = item.Icon.get())
    if (auto name = ConsumableTypeInfo::ConsumableBattleIconName(type)) icon->set_sprite_name(*name);
  if (engine::ui::Sprite* highlight = item.Highlight.get()) VistraHelpers::SetActive(*highlight->scene_object(), false);
  if (auto* click = copy->get_component<UIButtonClick>())
    click->OnClicked = [this](engine::SceneObject& button) { OnConsumableButtonClicked(button); };
  m_consumables.push_back(std::move(item));
}

// Finds the entry by comparing object addresses and updates every entry in one pass, so the
// previous highlight goes out as the new one lights up. Clicking the selected entry again leaves
// it selected.
void ConsumablesBattlePanel::OnConsumableButtonClicked(engine::SceneObject& button) {
  m_selected = -1;
  for (size_t i = 0; i < m_consumables.size(); ++i) {
    ConsumableItem& item = m_consumables[i];
    const bool selected = item.Transform.get() == &button;
    if (selected) m_selected = static_cast<int>(i);
    if (engine::ui::Sprite* highlight = item.Highlight.get())
      VistraHelpers::SetActive(*highlight->scene_object(), selected);
    if (engine::ui::Sprite* icon = item.Icon.get()) icon->set_color(selected ? engine::Color::white() : kUnselectedTint);
  }
  const ConsumableItem* selected = Selected();
  // Either currency is enough on its own. With 100 gold and no bracelets, an entry costing 150
  // gold or 1 bracelet is not affordable; with 1 bracelet it is.
  const bool affordable = selected && (m_userCurrentGoldAmount >= selected->Cost ||
                                       m_userCurrentBraceletAmount >= selected->BraceletCost);
  if (m_buyButton) m_buyButton->set_is_enabled(affordable);
  if (!selected) return;
  SetLabel(m_consumableTitle, GetConsumableName(selected->Type));
  SetLabel(m_consumableDescription, GetConsumableDescription(selected->Type));
  // An entry that neither balance covers falls through to its gold price, which matches the gold
  // test behind the insufficient funds message.
  if (m_userCurrentBraceletAmount >= selected->BraceletCost)
    SetLabel(m_buyValueLabel, std::to_string(selected->BraceletCost) + " " + std::string(kBraceletToken));
  else
    SetLabel(m_buyValueLabel, std::to_string(selected->Cost) + " " + std::string(kGoldToken));
}

void ConsumablesBattlePanel::OnBuyButtonClicked() {
  const ConsumableItem* selected = Selected();
  if (!selected) return;
  // Stored before Hide, since the choice is read once the panel has been hidden.
  m_chosenConsumable = selected->Type;
  Hide();
}

void ConsumablesBattlePanel::OnBuyButtonClickedWhenDisabled() {
  const ConsumableItem* selected = Selected();
  // The button is disabled either because nothing is selected or because both balances fall short.
  // A selected entry therefore has too little gold here, and the other message covers the case of
  // no selection.
  m_clientBattle.ShowMessage(selected && m_userCurrentGoldAmount < selected->Cost
                                 ? LocalizedStringID::Cost_Message_InsufficientFunds
                                 : LocalizedStringID::Battle_Message_SelectConsumable,
                             0);
}

void ConsumablesBattlePanel::OnCancelButtonClicked() {
  // None is what tells a cancelled offer from a bought one.
  m_chosenConsumable = ConsumableType::None;
  Hide();
}

void ConsumablesBattlePanel::Time(float seconds) {
  // Halves go to the even neighbour: 9.5 and 10.5 both show 10.
  const auto whole = static_cast<int64_t>(std::nearbyint(static_cast<double>(seconds)));
  // The number is put into the localised seconds pattern, so word order and unit come from the
  // translation.
  SetLabel(m_timerValue, StringFormat(ClientBattle::LanguageManager().GetLocalizedString(LocalizedStringID::Infopanel_Seconds),
                                      std::to_string(whole)));
}

std::string ConsumablesBattlePanel::GetConsumableName(ConsumableType type) {
  return Text(ConsumableTypeInfo::ConsumableNameStringID(type));
}

std::string ConsumablesBattlePanel::GetConsumableDescription(ConsumableType type) {
  return Text(ConsumableTypeInfo::ConsumableDescriptionStringID(type));
}

}  // namespace ZarizadirEzoder
