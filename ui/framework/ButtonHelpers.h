#pragma once
// Small helpers beside the button behaviours: a button with a cost label, a
// node that keeps its pixel size whatever the interface's scale, and the
// value callbacks of sliders and toggles.
#include <functional>
#include <string>
#include <string_view>

#include "engine/core/object.h"
#include "text/LocalizedStringID.h"

namespace engine::ui {
class Button;
class Label;
class Root;
}  // namespace engine::ui

namespace ZarizadirEzoder {

class UIButtonClick;

// The button's name (its "Label") in the player's language; nothing for None.
void SetLocalizedButtonName(UIButtonClick& click, LocalizedStringID id);

// Makes a click open a web page with the platform's opener. Only https
// addresses are opened; when the address is refused or no program opens it,
// notOpened gets the notice to show the player (with the address to open
// elsewhere). In a web build the page itself handles the press.
using URLNotOpened = std::function<void(const std::string& notice)>;
void MakeURLButton(UIButtonClick& click, const std::string& url, URLNotOpened notOpened);
// The notice for a page that was not opened, in the player's language.
std::string URLNotOpenedNotice(const std::string& address, bool refused);

// A toolkit button and the label below it that shows its cost.
class UICostButton {
 public:
  // The label is the first node of that name below the button, inactive
  // nodes included.
  UICostButton(engine::ui::Button* button, std::string_view valueLabelName);
  void SetValue(const std::string& text);
  engine::ui::Button* Button() const;

 private:
  engine::Handle<engine::ui::Button> m_button;
  engine::Handle<engine::ui::Label> m_valueLabel;
};

// Keeps the node at its pixel size: its scale undoes the interface root's.
class UIFixedScale : public engine::Behaviour {
 public:
  void on_start() override;
  void on_update() override;
  template <class V>
  void visit(V&) {}

 private:
  engine::Handle<engine::ui::Root> m_uiRoot;
};

// Hands the slider's value on to a callback whenever it changes.
class UISliderHandle : public engine::Behaviour {
 public:
  using SliderChanged = std::function<void(float)>;
  SliderChanged OnSliderChanged;
  void on_start() override;
  void OnSliderChange();
  template <class V>
  void visit(V&) {}
};

// Hands the toggle's checked state on to a callback whenever it changes.
class UIToggleClick : public engine::Behaviour {
 public:
  using ToggleClicked = std::function<void(bool)>;
  ToggleClicked OnToggleClicked;
  void on_start() override;
  void OnToggleClick();
  template <class V>
  void visit(V&) {}
};

}  // namespace ZarizadirEzoder
