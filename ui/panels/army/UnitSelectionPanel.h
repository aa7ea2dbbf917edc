#pragma once
// The panel of a military building whose cell holds a recruit to collect:
// the unit types the building trains, one picked at a time, collected as
// that type through the confirm button (free types) or the buy button (types
// with a gold price), and a shortcut to craft the picked type at the best
// blacksmith. Nothing is sent before the player confirms or buys; the
// pickup then sends its order when its take animation ends.
#include <cstdint>
#include <string>
#include <vector>

#include "tuning/UnitType.h"
#include "ui/framework/GamePanel.h"
#include "ui/panels/PanelInitialisers.h"

namespace engine::ui {
class Button;
class Label;
class Sprite;
}  // namespace engine::ui

namespace ZarizadirEzoder {

class GamePanelManager;

class UnitSelectionPanel : public GamePanel, public IInitialisedPanel {
 public:
  struct UnitItem {
    ::UnitType UnitType = ::UnitType::None;
    engine::Transform* Transform = nullptr;
    engine::ui::Button* Button = nullptr;
    engine::ui::Sprite* PortraitSprite = nullptr;
    engine::ui::Sprite* HighlightSprite = nullptr;
    engine::Transform* GoldCostSection = nullptr;
    engine::ui::Label* GoldCostLabel = nullptr;
  };

  explicit UnitSelectionPanel(GamePanelManager& manager);

  bool SetupFrom(const GamePanelInitialiser& initialiser) override;
  void Setup(GridCell* cell);
  void PanelFrameStepUpdate(float deltaTime) override;

  void OnUnitClicked(engine::SceneObject& node);
  void OnUnitClickedWhenDisabled(engine::SceneObject& node);
  void OnBuyButtonClicked(engine::SceneObject& node);
  void OnBuyButtonClickedWhenDisabled(engine::SceneObject& node);
  void OnConfirmClicked(engine::SceneObject& node);
  void OnConfirmClickedWhenDisabled(engine::SceneObject& node);
  void OnCraftButtonClicked(engine::SceneObject& node);
  void OnCraftButtonClickedWhenDisabled(engine::SceneObject& node);
  void OnCancelClicked(engine::SceneObject& node);

  // The text of a reached unit limit: a unique type already in the army, or
  // one being crafted.
  std::string UnitLimitReachedErrorStringID(::UnitType type) const;
  int32_t GetPurchaseGoldCost(::UnitType type) const;

  // ---- what the tests read
  ::UnitType SelectedUnitType() const { return m_selectedUnitType; }
  const std::vector<UnitItem>& Items() const { return m_unitItems; }
  GridCell* Cell() const { return m_cell; }

 private:
  void AddItem(::UnitType type);
  void UpdateHighlights();
  void UpdateCraftButton();
  bool WithinLimit(::UnitType type) const;
  void Collect();
  void Say(const std::string& text) const;

  GamePanelManager& m_manager;
  GridCell* m_cell = nullptr;
  ::UnitType m_selectedUnitType = ::UnitType::None;
  std::vector<UnitItem> m_unitItems;

  engine::ui::Label *m_headerTitle = nullptr, *m_nameLabel = nullptr, *m_infoLabel = nullptr,
                    *m_buyValue = nullptr, *m_craftLabel = nullptr;
  engine::Transform *m_unitsGrid = nullptr, *m_template = nullptr, *m_uniqueLabel = nullptr, *m_grid = nullptr,
                    *m_craftNode = nullptr, *m_craftPadlock = nullptr;
  engine::ui::Button *m_buyButton = nullptr, *m_confirmButton = nullptr, *m_craftButton = nullptr;
};

}  // namespace ZarizadirEzoder
