#pragma once
// Interactive components: button colours and buttons, toggles, progress
// bars, sliders and scroll bars.
#include <functional>
#include <string>
#include <vector>

#include "engine/ui/events.h"
#include "engine/ui/widget.h"

namespace engine::ui {

#define ENGINE_UI_BUTTON_STATE_VALUES(V, A) V(normal) V(hover) V(pressed) V(disabled)
ENGINE_ENUM(ButtonState, int, ENGINE_UI_BUTTON_STATE_VALUES)

// Tints a target widget by state, with a colour tween and (when the target
// carries an OverbrightTween) an overbright tween of `duration` seconds.
class ButtonColors : public Behaviour, public PointerHandler {
 public:
  Handle<SceneObject> tween_target;  // none: this object
  Color default_color = Color::white();
  Color hover_color{225 / 255.0f, 200 / 255.0f, 150 / 255.0f, 1};
  Color pressed_color{183 / 255.0f, 163 / 255.0f, 123 / 255.0f, 1};
  Color disabled_color{0.5f, 0.5f, 0.5f, 1};
  float duration = 0.2f;
  float hover_overbright = 0, pressed_overbright = 0;

  ButtonState state() const { return state_; }
  void set_state(ButtonState s, bool instant);
  // Taken from the target with its colour when the component initialises.
  float default_overbright() const { return default_overbright_; }
  static constexpr float disabled_overbright = 0;
  SceneObject* target() const;
  // Colour and overbright for the enabled (default) or disabled look,
  // applied to the target and, when asked, down its children.
  void update_target_color_and_overbright(bool should_be_enabled, bool immediate);

  template <class V>
  void visit(V& v) {
    v("tween_target", tween_target);
    v("default_color", default_color);
    v("hover_color", hover_color);
    v("pressed_color", pressed_color);
    v("disabled_color", disabled_color);
    v("duration", duration);
    v("hover_overbright", hover_overbright);
    v("pressed_overbright", pressed_overbright);
  }

  void on_create() override;
  void on_enable() override;
  void on_disable() override;
  void on_press(bool down) override;
  void on_hover(bool over) override;
  void on_drag_out(SceneObject* dragged) override;

 protected:
  void init();
  virtual void apply_state(bool instant);
  // Starts (or, when immediate, finishes) the colour and overbright tweens on one object.
  void tween_object(SceneObject& o, Color c, float overbright, bool immediate);
  virtual void apply_to_children(SceneObject& o, Color c, float overbright, bool immediate) {}
  ButtonState state_ = ButtonState::normal;
  float default_overbright_ = 0;
  bool initialised_ = false;
  bool hovered_ = false;
};

class Button : public ButtonColors {
 public:
  std::string normal_sprite, hover_sprite, pressed_sprite, disabled_sprite;
  bool override_sprite_control = false;
  bool ignore_input_when_underbright = false;
  bool recursive_child_color_tweening = false;
  bool exclude_label_color_tweening = false;
  std::vector<std::function<void()>> on_click_callbacks;

  // The behaviour's enabled flag: false shows the disabled look but keeps
  // the collider, so other handlers on the object still get clicks.
  bool is_enabled() const { return enabled(); }
  void set_is_enabled(bool e);
  // The button raising the current click callbacks.
  static Button* current();

  template <class V>
  void visit(V& v) {
    v("normal_sprite", normal_sprite);
    v("hover_sprite", hover_sprite);
    v("pressed_sprite", pressed_sprite);
    v("disabled_sprite", disabled_sprite);
    v("override_sprite_control", override_sprite_control);
    v("ignore_input_when_underbright", ignore_input_when_underbright);
    v("recursive_child_color_tweening", recursive_child_color_tweening);
    v("exclude_label_color_tweening", exclude_label_color_tweening);
  }

  void on_click() override;

 protected:
  void apply_state(bool instant) override;
  void apply_to_children(SceneObject& o, Color c, float overbright, bool immediate) override;
};

// A check box or radio button (toggles sharing a non-zero group).
class Toggle : public Behaviour, public PointerHandler {
 public:
  bool value = false;
  int group = 0;
  bool starts_active = false;
  Handle<Widget> active_sprite;  // shown while the toggle is on
  std::vector<std::function<void()>> on_change;

  void set_value(bool v);
  static Toggle* current();

  template <class V>
  void visit(V& v) {
    v("value", value);
    v("group", group);
    v("starts_active", starts_active);
    v("active_sprite", active_sprite);
  }
  void on_create() override;
  void on_start() override;
  void on_click() override;

 private:
  void show();
};

#define ENGINE_UI_BAR_DIRECTION_VALUES(V, A) V(left_to_right) V(right_to_left) V(bottom_to_top) V(top_to_bottom)
ENGINE_ENUM(BarDirection, int, ENGINE_UI_BAR_DIRECTION_VALUES)

class ProgressBar : public Behaviour {
 public:
  float value = 1;  // 0..1
  Handle<Widget> foreground;
  Handle<Widget> background;
  Handle<Transform> thumb;
  BarDirection fill_direction = BarDirection::left_to_right;
  int number_of_steps = 0;  // 0: continuous
  std::vector<std::function<void()>> on_change;

  void set_value(float v);
  // The bar raising the current change callbacks.
  static ProgressBar* current();
  // Redraws the foreground and moves the thumb.
  virtual void update_visuals();

  template <class V>
  void visit(V& v) {
    v("value", value);
    v("foreground", foreground);
    v("background", background);
    v("thumb", thumb);
    v("fill_direction", fill_direction);
    v("number_of_steps", number_of_steps);
  }
  void on_start() override;

 protected:
  float stepped(float v) const;
  bool is_horizontal() const {
    return fill_direction == BarDirection::left_to_right || fill_direction == BarDirection::right_to_left;
  }
  bool is_inverted() const {
    return fill_direction == BarDirection::right_to_left || fill_direction == BarDirection::top_to_bottom;
  }
  // Width or height of the foreground at full value.
  int full_size_ = -1;
};

// A progress bar the pointer moves: presses and drags on the object (or the
// background it shares the object with) set the value under the pointer.
class Slider : public ProgressBar, public PointerHandler {
 public:
  static Slider* current();
  void on_press(bool down) override;
  void on_drag(Vector2 delta) override;
  // The value under a screen point (through the UI camera).
  float value_at(Vector2 screen_point) const;
};

// A scroll view's bar: the foreground is `bar_size` of the background and
// sits at `value` along it.
class ScrollBar : public ProgressBar {
 public:
  float bar_size = 1;
  void set_bar_size(float s);
  template <class V>
  void visit(V& v) {
    v("bar_size", bar_size);
  }
  void update_visuals() override;
};

}  // namespace engine::ui
