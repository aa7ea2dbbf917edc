#pragma once
// The tabbed frame around the setup panels of the player's own forces and
// heraldry: army, battle powers, portrait, crest and masters. The group owns
// the tab strip and the header; each tab is a panel of its own that the
// group sets up, shows and hides. The previous tab's panel stays up until
// the new one has been visible for a second frame, and the whole group
// darkens while the army tab has a popup open.
#include <array>
#include <cstdint>
#include <string>

#include <tsl/ordered_map.h>

#include "engine/core/object.h"
#include "ui/framework/GamePanel.h"
#include "ui/panels/PanelInitialisers.h"

namespace engine::ui {
class Button;
class Label;
class Sprite;
}  // namespace engine::ui

namespace ZarizadirEzoder {

class ArmySetupPanel;
class CrestSetupPanel;
class GamePanelManager;
class PortraitSetupPanel;
class PowerSetupPanel;

class SetupsPanelGroup : public GamePanel, public ISetupsPanelGroup {
 public:
  using Tab = ::SetupsPanelGroupTabType;
  static constexpr float PopupOverbright = -0.33f;
  static constexpr float PopupOverbrightSpeed = 3.3f;

  explicit SetupsPanelGroup(GamePanelManager& manager);

  // "Tab0" .. "Tab4"; empty for a value without a tab.
  static std::string TabName(Tab tab);
  static Tab TabOfNodeName(std::string_view name);
  static GamePanelType PanelTypeOf(Tab tab);
  static std::string GetIconHighlightSpriteName(Tab tab, bool female);
  static std::string GetIconSpriteName(Tab tab, bool female);

  // ---- ISetupsPanelGroup
  GamePanelType Setup(Tab tab, bool hideTabs) override;
  void SetupArmySetupPanel() override;
  void SetupPowerSetupPanel(GridCell* cell) override;
  void SetupPortraitSetupPanel() override;
  void SetupCrestSetupPanel() override;
  void SetupMastersSetupPanel() override;
  void ShowTabs(bool show) override;
  bool HasVisiblePanel() const override;
  Tab CurrentTab() const override { return m_currentTab; }
  std::string ArmySetupPanelSwordsmenItemName() const override;

  void SetHeaderTitle(LocalizedStringID text);
  void SetHeaderTitle(const std::string& text);
  std::string HeaderTitle() const;

  // The tab's panel, fetched from the panel manager on first use; none when
  // the panel cannot be made (a tab whose panel is not part of this build).
  GamePanel* TabPanel(Tab tab);
  ::ZarizadirEzoder::ArmySetupPanel* ArmySetupPanel();
  ::ZarizadirEzoder::PowerSetupPanel* PowerSetupPanel();
  ::ZarizadirEzoder::PortraitSetupPanel* PortraitSetupPanel();
  ::ZarizadirEzoder::CrestSetupPanel* CrestSetupPanel();
  GamePanel* MastersSetupPanel() { return TabPanel(Tab::Masters); }

  bool UserMustClose() const override;
  void FirstPostRealmDeserialization() override;
  void PostRealmDeserialization(int32_t ackID) override;
  void Show(bool fade) override;
  void Hide(bool fade) override;
  bool PanelStateUpdate(float deltaTime) override;
  void PanelFrameStepUpdate(float deltaTime) override;

  void OnTabClicked(engine::SceneObject& icon);
  void OnTabClickedDisabled(engine::SceneObject& icon);

  // The tab's node, none when the template lacks it.
  engine::Transform* TabNode(Tab tab) const;

 private:
  struct TabButton {
    Tab Type = Tab::None;
    engine::Handle<engine::Transform> Transform;
    engine::Handle<engine::ui::Sprite> BackgroundSprite;
    engine::Handle<engine::ui::Sprite> ButtonSprite;
    engine::Handle<engine::ui::Button> Button;
    engine::Handle<engine::Transform> Icon;
  };
  static bool IsTab(Tab tab);
  void SetButtonImages();
  void UpdateTabVisibility();
  void UpdateTabHighlighting();
  void RunTabSetup(Tab tab, GridCell* cell);
  bool PortraitIsFemale() const;
  GamePanel* CachedTabPanel(Tab tab) const;

  GamePanelManager& m_manager;
  bool m_hideTabs = false;
  Tab m_currentTab = Tab::Army;
  int32_t m_updatePanelVisibility = 0;
  engine::Handle<engine::Transform> m_tabGrid;
  std::array<GamePanel*, 5> m_panels{};
  // Tabs whose panel the manager could not make; not asked again.
  std::array<bool, 5> m_unavailable{};
  engine::Handle<engine::ui::Label> m_headerLabel;
  tsl::ordered_map<Tab, TabButton> m_tabs;
};

}  // namespace ZarizadirEzoder
