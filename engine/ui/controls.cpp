/*
 * Turns pointer events into the look and value of buttons, toggles, bars and sliders. The handlers
 * lead to set_state or set_value, which store the new state and redraw; for toggles and bars the
 * change callbacks run last, when value and visuals already agree. Button colours pass through
 * apply_state, which tints the target with tweens and which Button extends with sprites and child
 * tinting. While callbacks run, a pointer shared by the file names the control raising them, and
 * the static current() functions return it.
 */
#include "engine/ui/controls.h"

#include <algorithm>
#include <cmath>

#include "engine/render/camera.h"
#include "engine/ui/label.h"
#include "engine/ui/sprite.h"
#include "engine/ui/tween.h"

namespace engine::ui {

ENGINE_COMPONENT(ButtonColors, "ui::ButtonColors", engine::Behaviour);
ENGINE_COMPONENT(Button, "ui::Button", ButtonColors);
ENGINE_COMPONENT(Toggle, "ui::Toggle", engine::Behaviour);
ENGINE_COMPONENT(ProgressBar, "ui::ProgressBar", engine::Behaviour);
ENGINE_COMPONENT(Slider, "ui::Slider", ProgressBar);
ENGINE_COMPONENT(ScrollBar, "ui::ScrollBar", ProgressBar);

namespace {
Button* g_current_button = nullptr;
Toggle* g_current_toggle = nullptr;
ProgressBar* g_current_bar = nullptr;

// Fills a slot while callbacks run and puts the old value back afterwards, so nested runs work. If
// toggle A's callback switches toggle B, current() is B inside B's callbacks and A again after
// them.
template <class T>
struct CurrentScope {
  T*& slot;
  T* saved;
  CurrentScope(T*& s, T* now) : slot(s), saved(s) { slot = now; }
  ~CurrentScope() { slot = saved; }
};

void run_callbacks(const std::vector<std::function<void()>>& list) {
  auto copy = list;  // a callback may change the list
  for (auto& cb : copy)
    if (cb) cb();
}
}  // namespace

// ---- button colours ---------------------------------------------------------------------

SceneObject* ButtonColors::target() const {
  if (SceneObject* t = tween_target.get()) return t;
  return scene_object();
}

void ButtonColors::init() {
  // The colour is read once only. Later the widget may hold a hover or pressed tint, and reading
  // that would make it the default.
  if (initialised_) return;
  initialised_ = true;
  if (SceneObject* t = target())
    if (auto* w = t->get_component<Widget>()) {
      default_color = w->color;
      default_overbright_ = w->overbright();
    }
}

void ButtonColors::on_create() { init(); }

void ButtonColors::on_enable() {
  init();
  set_state(hovered_ ? ButtonState::hover : ButtonState::normal, true);
}

void ButtonColors::on_disable() {
  init();
  // A disabled button shows it; other colour components go back to normal.
  set_state(dynamic_cast<Button*>(this) ? ButtonState::disabled : ButtonState::normal, true);
}

void ButtonColors::on_press(bool down) {
  set_state(down ? ButtonState::pressed : (hovered_ ? ButtonState::hover : ButtonState::normal), false);
}

void ButtonColors::on_hover(bool over) {
  hovered_ = over;
  // While pressed, only the flag changes; the release in on_press then picks hover or normal from
  // it.
  if (state_ != ButtonState::pressed) set_state(over ? ButtonState::hover : ButtonState::normal, false);
}

void ButtonColors::on_drag_out(SceneObject*) { set_state(ButtonState::normal, false); }

void ButtonColors::set_state(ButtonState s, bool instant) {
  init();
  // An instant call goes on even for the same state, so on_enable repaints a button whose state is
  // already normal.
  if (s == state_ && !instant) return;
  state_ = s;
  apply_state(instant);
}

void ButtonColors::tween_object(SceneObject& o, Color c, float overbright, bool immediate) {
  ColorTween& ct = ColorTween::begin(o, duration, c);
  // An immediate change samples the tween at its end and switches it off, so nothing keeps
  // animating in later frames.
  if (immediate && ct.enabled()) {
    ct.sample(1, true);
    ct.set_enabled(false);
  }
  if (OverbrightTween* ot = OverbrightTween::begin(o, duration, overbright); ot && immediate && ot->enabled()) {
    ot->sample(1, true);
    ot->set_enabled(false);
  }
}

void ButtonColors::apply_state(bool instant) {
  SceneObject* t = target();
  if (!t) return;
  Color c = default_color;
  float o = default_overbright_;
  switch (state_) {
    case ButtonState::normal: break;
    case ButtonState::hover: c = hover_color, o = hover_overbright; break;
    case ButtonState::pressed: c = pressed_color, o = pressed_overbright; break;
    case ButtonState::disabled: c = disabled_color, o = disabled_overbright; break;
  }
  tween_object(*t, c, o, instant);
  apply_to_children(*t, c, o, instant);
}

// Paints a look without changing state_, so state() still reports the old one and the next state
// change that is applied paints over this.
void ButtonColors::update_target_color_and_overbright(bool should_be_enabled, bool immediate) {
  init();
  SceneObject* t = target();
  if (!t) return;
  Color c = should_be_enabled ? default_color : disabled_color;
  float o = should_be_enabled ? default_overbright_ : disabled_overbright;
  tween_object(*t, c, o, immediate);
  apply_to_children(*t, c, o, immediate);
}

// ---- button --------------------------------------------------------------------------

Button* Button::current() { return g_current_button; }

void Button::set_is_enabled(bool e) { set_enabled(e); }

void Button::on_click() {
  // A disabled button keeps its collider and can still be sent clicks; they stop here.
  if (!is_active_and_enabled()) return;
  CurrentScope scope(g_current_button, this);
  run_callbacks(on_click_callbacks);
}

void Button::apply_state(bool instant) {
  ButtonColors::apply_state(instant);
  if (override_sprite_control) return;
  SceneObject* t = target();
  auto* sprite = t ? t->get_component<Sprite>() : nullptr;
  if (!sprite) return;
  // A state with no sprite name of its own uses the normal one, and if that is empty too the
  // sprite stays as it is.
  const std::string* name = &normal_sprite;
  if (state_ == ButtonState::hover && !hover_sprite.empty()) name = &hover_sprite;
  if (state_ == ButtonState::pressed && !pressed_sprite.empty()) name = &pressed_sprite;
  if (state_ == ButtonState::disabled && !disabled_sprite.empty()) name = &disabled_sprite;
  if (!name->empty()) sprite->set_sprite_name(*name);
}

void Button::apply_to_children(SceneObject& o, Color c, float overbright, bool immediate) {
  if (!recursive_child_color_tweening) return;
  Transform& t = o.transform();
  for (int i = 0; i < t.child_count(); ++i) {
    SceneObject& child = *t.get_child(i)->scene_object();
    // Skipping a child skips its whole branch, because the recursion below is not reached either.
    // The same holds for labels.
    if (auto* w = child.get_component<Widget>(); w && w->ignore_parent_color) continue;
    if (exclude_label_color_tweening && child.get_component<Label>()) continue;
    tween_object(child, c, overbright, immediate);
    apply_to_children(child, c, overbright, immediate);
  }
}

// ---- toggle --------------------------------------------------------------------------

Toggle* Toggle::current() { return g_current_toggle; }

void Toggle::on_create() { show(); }

void Toggle::on_start() {
  // Switched on without telling anyone, as if authored that way.
  if (starts_active && !value) {
    value = true;
    show();
  }
}

void Toggle::on_click() {
  if (group != 0 && value) return;  // a radio button stays on until another takes over
  set_value(!value);
}

void Toggle::set_value(bool v) {
  if (v == value) return;
  // The others go off before this one goes on, so their on_change callbacks run while this
  // toggle's value is still false. The nested calls pass false and so never enter this loop.
  if (v && group != 0)
    for (Toggle* other : find_all<Toggle>(true))
      if (other != this && other->group == group && other->value) other->set_value(false);
  value = v;
  show();
  CurrentScope scope(g_current_toggle, this);
  run_callbacks(on_change);
}

void Toggle::show() {
  if (Widget* w = active_sprite.get()) w->set_alpha(value ? 1.0f : 0.0f);
}

// ---- progress bar and slider -----------------------------------------------------------

ProgressBar* ProgressBar::current() { return g_current_bar; }

float ProgressBar::stepped(float v) const {
  v = std::clamp(v, 0.0f, 1.0f);
  // The steps count positions, both ends included. With 5 steps n is 4, so 0.6 becomes round(2.4)
  // / 4 = 0.5. Zero or one step leaves the value continuous.
  if (number_of_steps > 1) {
    float n = static_cast<float>(number_of_steps - 1);
    v = std::round(v * n) / n;
  }
  return v;
}

void ProgressBar::set_value(float v) {
  v = stepped(v);
  // Compared after snapping, so pointer moves within one step run no callbacks.
  if (v == value) return;
  value = v;
  update_visuals();
  CurrentScope scope(g_current_bar, this);
  run_callbacks(on_change);
}

void ProgressBar::on_start() { update_visuals(); }

void ProgressBar::update_visuals() {
  Widget* fg = foreground.get();
  if (fg) {
    if (auto* s = dynamic_cast<Sprite*>(fg); s && s->type == SpriteType::filled) {
      s->fill_direction = is_horizontal() ? FillDirection::horizontal : FillDirection::vertical;
      s->invert_fill = is_inverted();
      s->set_fill_amount(value);
      s->mark_as_changed();
    } else {
      // Measured at the first redraw only, since later the widget has its reduced size. For a full
      // width of 200, value 0.25 gives 50 and value 0 gives the minimum of 2.
      if (full_size_ < 0) full_size_ = is_horizontal() ? fg->width() : fg->height();
      int size = std::max(2, static_cast<int>(std::lround(static_cast<float>(full_size_) * value)));
      if (is_horizontal())
        fg->set_width(size);
      else
        fg->set_height(size);
    }
  }
  Widget* track = background.get() ? background.get() : fg;
  if (Transform* th = thumb.get(); th && track) {
    auto c = track->corners_world();  // bottom left, top left, top right, bottom right
    // The thumb runs between the midpoints of the track's two end edges; an inverted bar swaps
    // them.
    Vector3 from = is_horizontal() ? (c[0] + c[1]) * 0.5f : (c[0] + c[3]) * 0.5f;
    Vector3 to = is_horizontal() ? (c[3] + c[2]) * 0.5f : (c[1] + c[2]) * 0.5f;
    if (is_inverted()) std::swap(from, to);
    th->set_position(lerp(from, to, value));
  }
}

// Null when the bar raising callbacks is not a slider.
Slider* Slider::current() { return dynamic_cast<Slider*>(g_current_bar); }

// Casts a ray through the screen point onto the track's plane and measures the hit along the
// track's rectangle in local space. Without a track, camera or hit it returns the current value.
// With r.x = -100 and r.z = 200, a hit at x = -50 gives 0.25, or 0.75 when inverted.
float Slider::value_at(Vector2 screen_point) const {
  Widget* track = background.get() ? background.get() : get_component<Widget>();
  if (!track) return value;
  Camera* cam = nullptr;
  for (EventCamera* ec : EventCamera::all())
    if (ec->event_receiver_mask.contains(scene_object()->layer)) {
      cam = ec->camera();
      break;
    }
  if (!cam) return value;
  Ray ray = cam->screen_ray({screen_point.x, screen_point.y, 0});
  Plane plane(track->transform()->forward(), track->transform()->position());
  float enter = 0;
  if (!plane.raycast(ray, enter)) return value;
  Vector3 local = track->transform()->inverse_transform_point(ray.at(enter));
  Vector4 r = track->draw_rect();
  float v = is_horizontal() ? (local.x - r.x) / std::max(r.z, 1.0f) : (local.y - r.y) / std::max(r.w, 1.0f);
  return std::clamp(is_inverted() ? 1 - v : v, 0.0f, 1.0f);
}

void Slider::on_press(bool down) {
  if (down) set_value(value_at(EventCamera::last_event_position));
}

// Uses the pointer's position and not the delta, so small moves are not lost when the value snaps
// to steps.
void Slider::on_drag(Vector2) { set_value(value_at(EventCamera::last_event_position)); }

// ---- scroll bar ----------------------------------------------------------------------

void ScrollBar::set_bar_size(float s) {
  s = std::clamp(s, 0.0f, 1.0f);
  if (s == bar_size) return;
  bar_size = s;
  update_visuals();
}

void ScrollBar::update_visuals() {
  Widget* fg = foreground.get();
  Widget* bg = background.get();
  if (!fg || !bg) return;
  Vector4 r = bg->draw_rect();
  float span = is_horizontal() ? r.z : r.w;
  // The bar travels only over the space it leaves free. With span 200, bar_size 0.25 and value 0.5
  // it is 50 long at offset (200 - 50) * 0.5 = 75; at value 1 it ends flush with the track.
  float bar = std::max(2.0f, span * bar_size);
  float offset = (span - bar) * (is_inverted() ? 1 - value : value);
  Vector2 p = pivot_offset(fg->pivot);
  Vector3 pos = fg->transform()->local_position();
  if (is_horizontal()) {
    fg->set_width(static_cast<int>(std::lround(bar)));
    // The local position is that of the pivot, so the pivot's share of the width just set is added
    // to the left edge. The rectangle is in the background's local space, so the foreground's
    // parent space has to line up with it.
    pos.x = r.x + offset + p.x * static_cast<float>(fg->width());
  } else {
    fg->set_height(static_cast<int>(std::lround(bar)));
    // Vertical bars run from the top.
    pos.y = r.y + r.w - offset - (1 - p.y) * static_cast<float>(fg->height());
  }
  fg->transform()->set_local_position(pos);
}

}  // namespace engine::ui
