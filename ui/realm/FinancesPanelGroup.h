#pragma once
// The tabbed frame around the realm's money panels: the shop, the gold
// exchange and the voucher code entry. The group keeps the current tab,
// shows its panel, and keeps the previous tab's panel up until the new one
// has been fully visible for a second frame.
#include <cstdint>
#include <string>

#include "engine/core/object.h"
#include "ui/framework/GamePanel.h"
#include "ui/panels/PanelInitialisers.h"
#include "ui/realm/PanelTabGroup.h"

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
  void SetButtonImages() { m_tabs.SetButtonImages(static_cast<int32_t>(m_currentTab)); }

  Tab m_currentTab = Tab::Shop;
  PanelTabGroup m_tabs;
};

}  // namespace ZarizadirEzoder
