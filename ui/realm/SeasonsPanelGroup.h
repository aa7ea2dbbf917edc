#pragma once
// The two-tab window around the season panels: the season information and
// the choice of the next season. It always opens on the information tab.
#include <cstdint>
#include <string>

#include "engine/core/enum_names.h"
#include "ui/framework/GamePanel.h"
#include "ui/realm/PanelTabGroup.h"

#define SEASONS_PANEL_GROUP_TAB_TYPE_VALUES(V, A) A(None, -1) A(SeasonInfo, 0) A(SetSeason, 1) A(Count, 2)
ENGINE_ENUM(SeasonsPanelGroupTabType, int32_t, SEASONS_PANEL_GROUP_TAB_TYPE_VALUES)

namespace ZarizadirEzoder {

class SeasonsPanelGroup : public GamePanel {
 public:
  using Tab = SeasonsPanelGroupTabType;

  explicit SeasonsPanelGroup(::ZarizadirEzoder::PanelManager& manager);

  static std::string GetIconHighlightSpriteName(Tab tab);
  static std::string GetIconSpriteName(Tab tab);
  static GamePanelType PanelTypeOf(Tab tab);

  Tab CurrentTab() const { return m_currentTab; }
  bool HasVisiblePanel() const { return m_tabs.HasVisiblePanel(); }

  void FirstPostRealmDeserialization() override;
  void PostRealmDeserialization(int32_t ackID) override;
  void Show(bool fade) override;
  void Hide(bool fade) override;
  bool PanelStateUpdate(float deltaTime) override;
  void PanelFrameStepUpdate(float deltaTime) override;

  void OnTabClicked(engine::SceneObject& icon);
  // The tab's panel, fetched on first use; none while its type cannot be made.
  GamePanel* TabPanel(Tab tab) { return m_tabs.Panel(static_cast<int32_t>(tab)); }
  const PanelTabGroup& Tabs() const { return m_tabs; }

 private:
  void SetButtonImages() { m_tabs.SetButtonImages(static_cast<int32_t>(m_currentTab)); }

  Tab m_currentTab = Tab::SeasonInfo;
  PanelTabGroup m_tabs;
};

}  // namespace ZarizadirEzoder
