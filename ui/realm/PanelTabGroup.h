#pragma once
// The tab mechanics the realm's tabbed panel groups share: the tab buttons
// found under the group's node ("Tab0", "Tab1", ... each with "Background"
// and "Icon"), their sprites for the current and the other tabs, the tab
// panels fetched from the panel manager on first use, the showing of the
// current tab's panel, and the hiding of the previous tab's panel once the
// new one has been visible for a second frame. Tab types are the indices
// 0 .. count - 1 of the group's own tab enumeration.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/object.h"
#include "ui/framework/GamePanel.h"

namespace engine::ui {
class Button;
class Sprite;
}  // namespace engine::ui

namespace ZarizadirEzoder {

class PanelTabGroup {
 public:
  struct TabSpec {
    GamePanelType PanelType = GamePanelType::None;
    std::string IconHighlightSprite;  // the icon of the current tab
    std::string IconSprite;           // the icon of any other tab
  };
  struct TabButton {
    int32_t Type = -1;
    engine::Handle<engine::Transform> Transform;
    engine::Handle<engine::ui::Sprite> BackgroundSprite;
    engine::Handle<engine::ui::Sprite> ButtonSprite;
    engine::Handle<engine::ui::Button> Button;
  };
  using Clicked = std::function<void(engine::SceneObject&)>;

  static constexpr const char* SelectedBackground = "RE_panel_tab_select";
  static constexpr const char* DeselectedBackground = "RE_panel_tab_deselect";

  // Binds "Tab" + i under the group's node for every tab; the icons' clicks
  // go to the handlers (a handler may be empty).
  PanelTabGroup(GamePanel& group, std::vector<TabSpec> tabs, Clicked onTabClicked, Clicked onTabClickedDisabled);

  int32_t Count() const { return static_cast<int32_t>(m_specs.size()); }
  bool IsTab(int32_t tab) const { return tab >= 0 && tab < Count(); }
  // The tab of a node named "Tab" + i; -1 for any other node.
  int32_t TabOfNode(const engine::SceneObject* node) const;
  // The tab of a clicked icon, by its parent node's name.
  int32_t TabOfIcon(engine::SceneObject& icon) const;
  GamePanelType PanelTypeOf(int32_t tab) const { return IsTab(tab) ? m_specs[tab].PanelType : GamePanelType::None; }
  const std::string& IconHighlightSprite(int32_t tab) const;
  const std::string& IconSprite(int32_t tab) const;

  // The tab's panel, fetched from the panel manager on first use; none for
  // a type the manager cannot make (asked again next time).
  GamePanel* Panel(int32_t tab);
  // The tab's panel when it has been fetched.
  GamePanel* Fetched(int32_t tab) const { return IsTab(tab) ? m_panels[tab] : nullptr; }
  bool Contains(int32_t tab) const { return Fetched(tab) != nullptr; }
  // One of the fetched tab panels is Visible.
  bool HasVisiblePanel() const;

  const TabButton* Button(int32_t tab) const;
  // Background and icon sprites by whether each tab is the current one; the
  // buttons leave their sprites to this.
  void SetButtonImages(int32_t current);
  // Every tab node active and its button enabled; the tab grid laid out again.
  void UpdateTabs();
  // "TabNode" activated, and the tab nodes shown or hidden.
  void ShowTabs(bool show);

  // The current tab's panel shown with the fade, its change mark cleared in
  // the realm state, and the visible-frame count restarted; the panel shown
  // (or none).
  GamePanel* ShowCurrent(int32_t current, bool fade);
  // Counts a frame in which the current tab's panel is visible; on the second
  // such frame every other visible tab panel is hidden without fade.
  void CountVisibleFrame(int32_t current);
  // Counts every frame; on the second, when the current tab's panel is
  // visible, every other visible tab panel is hidden without fade.
  void CountFrame(int32_t current);
  int32_t VisibleFrames() const { return m_updatePanelVisibility; }

  // Every fetched tab panel that is not hidden is hidden with the fade: a
  // switch's previous panel may still be up beside the current one.
  void HideFetched(bool fade);

  void ForwardFirstPostRealmDeserialization();
  void ForwardPostRealmDeserialization(int32_t current, int32_t ackID);

 private:
  void HideOthers(int32_t current);

  GamePanel& m_group;
  std::vector<TabSpec> m_specs;
  std::vector<GamePanel*> m_panels;
  std::vector<TabButton> m_tabs;
  engine::Handle<engine::Transform> m_tabGrid;
  int32_t m_updatePanelVisibility = 0;
};

}  // namespace ZarizadirEzoder
