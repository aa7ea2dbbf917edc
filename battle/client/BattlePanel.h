#pragma once
// The battle interface's panels, separate from the realm's panel framework.
// A BattlePanel wraps one panel object of the battle scene's interface: it
// shows and hides the object, fades a shown panel in over 0.2 s, and finds
// and initialises the widgets and buttons below it. The BattlePanelManager
// keeps the scene's registered panels, fades the visible ones every frame,
// hides them all or by type, and shrinks the whole battle interface on
// screens narrower than its minimum aspect. BattleButton is the battle
// interface's button; a button of this class registers with the battle
// scene controller when a panel initialises it, so the tutorial can find it.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/object.h"
#include "shell/UIButtonClick.h"
#include "text/LocalizedStringID.h"

namespace engine::ui {
class Button;
class Label;
class Panel;
class Sprite;
class TextureWidget;
class Widget;
}  // namespace engine::ui

namespace ZarizadirEzoder {

class LanguageManager;
class UIGridExtended;

class BattleButton : public FlashingButton {
 public:
  template <class V>
  void visit(V& v) {
    FlashingButton::visit(v);
  }
};

class BattlePanel {
 public:
  // The factor on an army colour shown as a house-colour sprite.
  static constexpr float HouseColourScale = 0.7f;

  explicit BattlePanel(engine::SceneObject& panelObject);
  virtual ~BattlePanel() = default;
  BattlePanel(const BattlePanel&) = delete;
  BattlePanel& operator=(const BattlePanel&) = delete;

  // The panel's object; null once the scene destroyed it.
  engine::SceneObject* Obzet() const { return m_obzet.get(); }
  // The object is active in the scene hierarchy.
  bool IsVisible() const;
  // Showing a hidden panel restarts its fade from alpha 0; showing a shown
  // panel or hiding a hidden one changes nothing.
  void Show(bool show);
  virtual void Hide() { Show(false); }
  // The fade-in: alpha rises by five times the step (at most 0.2 s of it)
  // up to 1.
  void FramestepUpdate(float deltaTime);
  // The fade of the panel, 1 without a panel component.
  float Alpha() const;

  // Sets the button's id and handlers (either may be empty); a label text
  // goes to the first label on the button or below it; a BattleButton
  // registers with the battle scene controller. Answers the object's
  // toolkit button (null when it has none).
  static engine::ui::Button* InitialiseButton(UIButtonClick& buttonClick, UIButtonClick::Clicked onClicked,
                                              UIButtonClick::Clicked onClickedDisabled,
                                              const std::optional<std::string>& labelName, int32_t buttonID);

 protected:
  ::ZarizadirEzoder::LanguageManager& LanguageManager() const;

  // Descendants of the panel object by name, inactive ones included, and
  // their component of the kind; null when either is missing.
  engine::ui::Widget* GetWidget(std::string_view widgetName) const;
  engine::ui::Label* GetLabel(std::string_view labelName) const;
  engine::ui::TextureWidget* GetTexture(std::string_view obzetName) const;
  UIGridExtended* GetGrid(std::string_view obzetName) const;
  // Below searchStartTransform when given, else below the panel object.
  engine::ui::Sprite* GetSprite(std::string_view obzetName, engine::Transform* searchStartTransform = nullptr) const;

  // InitialiseButton for the button behaviour of the named descendant; null
  // when there is none.
  engine::ui::Button* InitialiseButton(std::string_view obzetName, UIButtonClick::Clicked onClicked,
                                       UIButtonClick::Clicked onClickedDisabled,
                                       const std::optional<std::string>& labelName, int32_t buttonID) const;
  // The same with the text of the id in the battle's language and id 0.
  engine::ui::Button* InitialiseButton(std::string_view obzetName, UIButtonClick::Clicked onClicked,
                                       UIButtonClick::Clicked onClickedDisabled, LocalizedStringID labelID) const;
  // The named descendant's label, its text set when one is given.
  engine::ui::Label* InitialiseLabel(std::string_view obzetName, const std::optional<std::string>& labelText) const;
  engine::ui::Label* InitialiseLabel(std::string_view obzetName, LocalizedStringID labelID) const;

  engine::SceneObject* Find(std::string_view name, engine::Transform* start = nullptr) const;

 private:
  engine::Handle<engine::SceneObject> m_obzet;
  engine::Handle<engine::ui::Panel> m_panel;
};

class BattlePanelManager {
 public:
  BattlePanelManager() = default;
  BattlePanelManager(const BattlePanelManager&) = delete;
  BattlePanelManager& operator=(const BattlePanelManager&) = delete;

  // Registers the panel, which lives as long as the manager from now on.
  // Registration order is the search order of GetPanel and the update order.
  template <class T>
  T& AddPanel(std::unique_ptr<T> panel) {
    T& added = *panel;
    m_panels.push_back(std::move(panel));
    return added;
  }
  // The aspect rule on the interface, then the fade of every visible panel.
  void FramestepUpdate(float deltaRealtime);
  // Hide on every registered panel but the one to ignore (which may be null).
  void HideAllPanels(const BattlePanel* panelToIgnore = nullptr);

  template <class T>
  T* GetPanel() const {
    for (const auto& panel : m_panels)
      if (auto* typed = dynamic_cast<T*>(panel.get())) return typed;
    return nullptr;
  }
  template <class T>
  void HidePanel() {
    if (T* panel = GetPanel<T>()) panel->Hide();
  }
  template <class T>
  void ShowPanel() {
    if (T* panel = GetPanel<T>()) panel->Show(true);
  }

  // Screen aspect over the minimum aspect on narrower screens, else 1.
  float ScaleAspect() const;
  static float ScaleAspect(float screenWidth, float screenHeight, float minAspect);
  float MinAspect() const { return m_minAspect; }
  size_t PanelCount() const { return m_panels.size(); }

 private:
  // "UIRoot/UICamera/GameUI", when it exists, gets the uniform ScaleAspect.
  void AspectSizeAdjustment();

  float m_minAspect = 1.7f;
  std::vector<std::unique_ptr<BattlePanel>> m_panels;
};

}  // namespace ZarizadirEzoder
