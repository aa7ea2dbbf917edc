#pragma once
// The tabbed frame around the realm's money panels: the shop, the gold
// exchange and the voucher code entry. The group keeps the current tab,
// shows its panel, and keeps the previous tab's panel up until the new one
// has been fully visible for a second frame.
#include <array>
#include <cstdint>
#include <string>

#include <tsl/ordered_map.h>

#include "engine/core/object.h"
#include "ui/framework/GamePanel.h"
#include "ui/panels/PanelInitialisers.h"

namespace engine::ui {
class Button;
class Sprite;
}  // namespace engine::ui

namespace ZarizadirEzoder {

class FinancesPanelGroup : public GamePanel, public IFinancesPanelGroup {
 public:
  using Tab = FinancesPanelGroupTabType;

  explicit FinancesPanelGroup(::ZarizadirEzoder::PanelManager& manager);

  static std::string GetIconHighlightSpriteName(Tab tab);
  static std::string GetIconSpriteName(Tab tab);
  static GamePanelType PanelTypeOf(Tab tab);

  // The flag is not used: the tabs always show.
  void Setup(Tab tab, bool flag) override;
  bool HasVisiblePanel() const override;
  Tab CurrentTab() const override { return m_currentTab; }

  void FirstPostRealmDeserialization() override;
  void PostRealmDeserialization(int32_t ackID) override;
  void Show(bool fade) override;
  void Hide(bool fade) override;
  bool PanelStateUpdate(float deltaTime) override;
  void PanelFrameStepUpdate(float deltaTime) override;

  void OnTabClicked(engine::SceneObject& icon);
  void OnTabClickedDisabled(engine::SceneObject& icon);
  // The tab's panel, made on first use.
  GamePanel* TabPanel(Tab tab);

 private:
  struct TabButton {
    Tab Type = Tab::None;
    engine::Handle<engine::Transform> Transform;
    engine::Handle<engine::ui::Sprite> BackgroundSprite;
    engine::Handle<engine::ui::Sprite> ButtonSprite;
    engine::Handle<engine::ui::Button> Button;
  };
  void UpdateTabs();
  void ShowTabs(bool show);
  void SetButtonImages();
  static Tab TabOfNode(const engine::SceneObject* node);

  Tab m_currentTab = Tab::Shop;
  int32_t m_updatePanelVisibility = 0;
  engine::Handle<engine::Transform> m_tabGrid;
  std::array<GamePanel*, 3> m_panels{};
  tsl::ordered_map<Tab, TabButton> m_tabs;
};

}  // namespace ZarizadirEzoder
