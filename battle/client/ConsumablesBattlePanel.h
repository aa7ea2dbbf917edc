#pragma once
// The offer of battle consumables before the fight: a grid of the offered
// supports, the time left to choose, the player's balance, the selected
// one's name, description and price, a buy and a cancel button. The panel
// only records the choice; the consumables phase sends it once the panel
// has been hidden. Prices are shown in bracelets whenever the player has
// enough of them, else in gold.
#include <cstdint>
#include <string>
#include <vector>

#include "battle/client/BattlePanel.h"
#include "tuning/ConsumableType.h"

namespace engine::ui {
class Button;
class Label;
class Sprite;
class Widget;
}  // namespace engine::ui

namespace VozazaradAderaz {
class BattleSimulation;
}

namespace ZarizadirEzoder {

class ClientBattle;
class UIGridExtended;

class ConsumablesBattlePanel : public BattlePanel {
 public:
  struct ConsumableItem {
    engine::Handle<engine::SceneObject> Transform;
    engine::Handle<engine::ui::Sprite> Icon;
    engine::Handle<engine::ui::Sprite> Highlight;
    ConsumableType Type = ConsumableType::None;
    int32_t Cost = 0;
    int32_t BraceletCost = 0;
  };

  ConsumablesBattlePanel(ClientBattle& clientBattle, engine::SceneObject& panelObject);

  void Show(const std::vector<ConsumableType>& consumables, int32_t goldAmount, int32_t braceletAmount,
            VozazaradAderaz::BattleSimulation* simulation);
  using BattlePanel::Show;
  // The time left to choose, in seconds.
  void Time(float seconds);
  ConsumableType ChosenConsumable() const { return m_chosenConsumable; }

  void OnConsumableButtonClicked(engine::SceneObject& button);
  void OnBuyButtonClicked();
  void OnBuyButtonClickedWhenDisabled();
  void OnCancelButtonClicked();

  static std::string GetConsumableName(ConsumableType type);
  static std::string GetConsumableDescription(ConsumableType type);

  const std::vector<ConsumableItem>& Items() const { return m_consumables; }
  const ConsumableItem* Selected() const { return m_selected < 0 ? nullptr : &m_consumables[static_cast<size_t>(m_selected)]; }

 private:
  void AddItem(ConsumableType type);
  void SetLabel(engine::ui::Label* label, const std::string& text) const;

  ClientBattle& m_clientBattle;
  ConsumableType m_chosenConsumable = ConsumableType::None;
  engine::ui::Widget* m_panelWidget = nullptr;
  engine::ui::Widget* m_timerWidget = nullptr;
  engine::ui::Widget* m_infoWidget = nullptr;
  engine::ui::Widget* m_cancelWidget = nullptr;
  engine::ui::Widget* m_gridWidget = nullptr;
  engine::ui::Widget* m_buyButtonWidget = nullptr;
  engine::ui::Sprite* m_braceletSprite = nullptr;
  engine::ui::Label* m_goldLabel = nullptr;
  engine::ui::Label* m_consumableTitle = nullptr;
  engine::ui::Label* m_consumableDescription = nullptr;
  engine::ui::Label* m_timerValue = nullptr;
  engine::ui::Label* m_buyValueLabel = nullptr;
  engine::ui::Button* m_buyButton = nullptr;
  UIGridExtended* m_grid = nullptr;
  engine::SceneObject* m_consumableDefaultItem = nullptr;
  std::vector<ConsumableItem> m_consumables;
  VozazaradAderaz::BattleSimulation* m_simulation = nullptr;
  int32_t m_userCurrentGoldAmount = 0;
  int32_t m_userCurrentBraceletAmount = 0;
  int m_selected = -1;
};

}  // namespace ZarizadirEzoder
