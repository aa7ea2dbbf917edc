#pragma once
// The tabbed frame around the player's records: the hero chronicle and the
// friend list. The group opens on the heroes tab, shows the current tab's
// panel, and makes the friends tab blink while the friends panel has news
// the player has not seen.
#include <cstdint>
#include <string>

#include "ui/framework/GamePanel.h"
#include "ui/panels/PanelInitialisers.h"
#include "ui/realm/PanelTabGroup.h"

namespace ZarizadirEzoder {

class RecordsPanelGroup : public GamePanel, public IRecordsPanelGroup, public IInitialisedPanel {
 public:
  using Tab = RecordsPanelGroupTabType;

  explicit RecordsPanelGroup(::ZarizadirEzoder::PanelManager& manager);

  static std::string GetIconHighlightSpriteName(Tab tab);
  static std::string GetIconSpriteName(Tab tab);
  static GamePanelType PanelTypeOf(Tab tab);

  // Another tab than None becomes current; the current tab's panel is
  // fetched and the tabs shown; the panel type of the current tab's panel.
  GamePanelType Setup(Tab tab);
  // The records initialiser opens the group on the heroes tab.
  bool SetupFrom(const GamePanelInitialiser&) override {
    Setup(Tab::Heroes);
    return true;
  }
  void ShowTabs(bool show) override { m_tabs.ShowTabs(show); }
  bool HasVisiblePanel() const override { return m_tabs.HasVisiblePanel(); }
  Tab CurrentTab() const override { return m_currentTab; }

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
  bool FriendsTabHighlighted() const { return m_friendsHighlighted; }

 private:
  void SetButtonImages() { m_tabs.SetButtonImages(static_cast<int32_t>(m_currentTab)); }
  void UpdateFriendsHighlight();

  Tab m_currentTab = Tab::Heroes;
  PanelTabGroup m_tabs;
  bool m_friendsHighlighted = false;
};

}  // namespace ZarizadirEzoder
