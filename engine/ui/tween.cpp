/*
 * Advances values over time and writes them to widgets, lights, renderers or transforms. Each
 * frame the base tween picks a clock, moves its linear factor, bends it through the easing curve
 * and hands the result to the subclass's two-argument on_update, which blends between its end
 * values. The static begin functions fill in those end values before calling restart, because
 * restart may sample at once. The spring stands apart: it has no duration and closes in on its
 * target until it is near enough to snap.
 */
#include "engine/ui/tween.h"

#include <algorithm>
#include <cmath>

#include "engine/core/time.h"
#include "engine/render/light.h"
#include "engine/render/renderer.h"
#include "engine/ui/widget.h"

namespace engine::ui {

ENGINE_COMPONENT(Tween, "ui::Tween", engine::Behaviour);
ENGINE_COMPONENT(ColorTween, "ui::ColorTween", Tween);
ENGINE_COMPONENT(AlphaTween, "ui::AlphaTween", Tween);
ENGINE_COMPONENT(PositionTween, "ui::PositionTween", Tween);
ENGINE_COMPONENT(ScaleTween, "ui::ScaleTween", Tween);
ENGINE_COMPONENT(RotationTween, "ui::RotationTween", Tween);
ENGINE_COMPONENT(OverbrightTween, "ui::OverbrightTween", Tween);
ENGINE_COMPONENT(PositionSpring, "ui::PositionSpring", engine::Behaviour);

namespace {
constexpr float kPi = 3.14159265358979f;

// Four parabola pieces, each continuing where the previous one ends. The later pieces shift v to
// their own low point and add its height: v = 0.545454 gives 0.75, and v = 1 comes out at about 1.
float bounce_logic(float v) {
  if (v < 0.363636f) return 7.5685f * v * v;
  if (v < 0.727272f) {
    v -= 0.545454f;
    return 7.5625f * v * v + 0.75f;
  }
  if (v < 0.90909f) {
    v -= 0.818181f;
    return 7.5625f * v * v + 0.9375f;
  }
  v -= 0.9545454f;
  return 7.5625f * v * v + 0.984375f;
}
}  // namespace

// Input outside 0..1 is clamped first. At f = 0.5 ease_in gives about 0.29 and ease_out about
// 0.71.
float tween_curve(TweenMethod method, float f) {
  f = std::clamp(f, 0.0f, 1.0f);
  switch (method) {
    case TweenMethod::linear: return f;
    case TweenMethod::ease_in: return 1 - std::sin(0.5f * kPi * (1 - f));
    case TweenMethod::ease_out: return std::sin(0.5f * kPi * f);
    case TweenMethod::ease_in_out: {
      // Subtracting one full sine period flattens both ends: f = 0.25 gives about 0.09 while 0.5
      // stays 0.5. The clamp removes rounding spill at the ends.
      float v = f - std::sin(f * 2 * kPi) / (2 * kPi);
      return std::clamp(v, 0.0f, 1.0f);
    }
    // The bounce_out curve mirrored in both time and value, so the small bounces come first.
    case TweenMethod::bounce_in: return 1 - bounce_logic(1 - f);
    case TweenMethod::bounce_out: return bounce_logic(f);
  }
  return f;
}

// ---- tween ---------------------------------------------------------------------------

void Tween::on_enable() {
  // The delay is loaded only on the first enable after a reset, so disabling and re-enabling a
  // tween halfway does not make it wait again.
  if (!started_) {
    started_ = true;
    delay_left_ = start_delay;
  }
}

// Leaves factor_ alone, so reversing a tween halfway runs it back from where it stands.
void Tween::play(bool forward) {
  forward_ = forward;
  set_enabled(true);
}

void Tween::reset_to_beginning() {
  factor_ = forward_ ? 0.0f : 1.0f;
  // Lets the next on_enable load start_delay again.
  started_ = false;
}

void Tween::restart(float d) {
  duration = d;
  forward_ = true;
  factor_ = 0;
  started_ = true;
  delay_left_ = start_delay;
  // The end value is written immediately, without waiting for start_delay. The callbacks in
  // on_finished are run by advance, so they are not called on this path.
  if (d <= 0) {
    sample(1, true);
    set_enabled(false);
    return;
  }
  set_enabled(true);
}

void Tween::sample(float f, bool finished) { on_update(tween_curve(method, std::clamp(f, 0.0f, 1.0f)), finished); }

void Tween::on_update() {
  advance(static_cast<float>(use_real_time ? Time::unscaled_delta_time() : Time::delta_time()));
}

// Uses up the delay, moves the factor in the current direction, applies the style's wrap-around
// and samples.
void Tween::advance(float dt) {
  if (delay_left_ > 0) {
    delay_left_ -= dt;
    if (delay_left_ > 0) return;
    // Time beyond the delay counts towards the tween: with 0.1 s left and dt 0.25, the remaining
    // 0.15 s moves the factor in this same call.
    dt = -delay_left_;
    delay_left_ = 0;
  }
  // Without a positive duration one call covers the whole range.
  float step = duration > 0 ? dt / duration : 1.0f;
  factor_ += forward_ ? step : -step;
  if (style == TweenStyle::loop) {
    // Overshoot is kept so that loops stay in time: 1.25 becomes 0.25, and running backwards -0.25
    // becomes 0.75.
    if (factor_ > 1) factor_ -= std::floor(factor_);
    if (factor_ < 0) factor_ += std::ceil(-factor_);
  } else if (style == TweenStyle::ping_pong) {
    if (factor_ > 1) {
      // Reflects the overshoot at the end: 1.25 becomes 0.75 and the direction flips; at the start
      // -0.25 becomes 0.25.
      factor_ = 1 - (factor_ - std::floor(factor_));
      forward_ = !forward_;
    } else if (factor_ < 0) {
      factor_ = -factor_ - std::floor(-factor_);
      forward_ = !forward_;
    }
  }
  if (style == TweenStyle::once && ((forward_ && factor_ >= 1) || (!forward_ && factor_ <= 0))) {
    factor_ = forward_ ? 1.0f : 0.0f;
    sample(factor_, true);
    // Disabled before the callbacks run, so a callback that plays or restarts this tween is not
    // undone afterwards. The list is copied because a callback may change on_finished while it is
    // being walked.
    set_enabled(false);
    auto callbacks = on_finished;
    for (auto& cb : callbacks)
      if (cb) cb();
    return;
  }
  sample(factor_, false);
}

// ---- the value tweens -----------------------------------------------------------------

Color ColorTween::value() const {
  if (auto* w = get_component<Widget>()) return w->color;
  if (auto* l = get_component<Light>()) return l->color;
  if (auto* r = get_component<Renderer>(); r && r->shared_material()) return r->shared_material()->color();
  return Color::white();
}

void ColorTween::set_value(Color c) {
  if (auto* w = get_component<Widget>()) {
    // Goes through the setter so the widget is marked for rebuilding; writing the field alone
    // would not do that.
    w->set_color(c);
  } else if (auto* l = get_component<Light>()) {
    l->color = c;
  } else if (auto* r = get_component<Renderer>()) {
    if (Material* m = r->material()) m->set_color(c);
  }
}

void ColorTween::on_update(float f, bool) {
  set_value({from.r + (to.r - from.r) * f, from.g + (to.g - from.g) * f, from.b + (to.b - from.b) * f,
             from.a + (to.a - from.a) * f});
}

ColorTween& ColorTween::begin(SceneObject& object, float duration, Color color) {
  ColorTween* t = object.get_component<ColorTween>();
  if (!t) t = &object.add_component<ColorTween>();
  // Reads the current colour, so calling begin again in mid-run continues from what is shown
  // instead of jumping. The same component is reused.
  t->from = t->value();
  t->to = color;
  t->restart(duration);
  return *t;
}

float AlphaTween::value() const {
  auto* r = get_component<RectBase>();
  return r ? r->alpha() : 1.0f;
}

void AlphaTween::set_value(float a) {
  if (auto* r = get_component<RectBase>()) r->set_alpha(a);
}

void AlphaTween::on_update(float f, bool) { set_value(from + (to - from) * f); }

AlphaTween& AlphaTween::begin(SceneObject& object, float duration, float alpha) {
  AlphaTween* t = object.get_component<AlphaTween>();
  if (!t) t = &object.add_component<AlphaTween>();
  t->from = t->value();
  t->to = alpha;
  t->restart(duration);
  return *t;
}

void PositionTween::on_update(float f, bool) {
  Vector3 p = lerp_unclamped(from, to, f);
  // The end values are read in the space chosen by world_space, so begin captures from in that
  // same space.
  if (world_space)
    transform()->set_position(p);
  else
    transform()->set_local_position(p);
}

PositionTween& PositionTween::begin(SceneObject& object, float duration, Vector3 position, bool world_space) {
  PositionTween* t = object.get_component<PositionTween>();
  if (!t) t = &object.add_component<PositionTween>();
  t->world_space = world_space;
  t->from = world_space ? object.transform().position() : object.transform().local_position();
  t->to = position;
  t->restart(duration);
  return *t;
}

void ScaleTween::on_update(float f, bool) { transform()->set_local_scale(lerp_unclamped(from, to, f)); }

ScaleTween& ScaleTween::begin(SceneObject& object, float duration, Vector3 scale) {
  ScaleTween* t = object.get_component<ScaleTween>();
  if (!t) t = &object.add_component<ScaleTween>();
  t->from = object.transform().local_scale();
  t->to = scale;
  t->restart(duration);
  return *t;
}

void RotationTween::on_update(float f, bool) {
  // Blends each Euler angle separately and does not look for the shortest turn: from 350 to 10
  // degrees passes through 180 at the midpoint.
  transform()->set_local_rotation(Quaternion::euler(lerp_unclamped(from, to, f)));
}

RotationTween& RotationTween::begin(SceneObject& object, float duration, Vector3 euler) {
  RotationTween* t = object.get_component<RotationTween>();
  if (!t) t = &object.add_component<RotationTween>();
  t->from = object.transform().local_euler_angles();
  t->to = euler;
  t->restart(duration);
  return *t;
}

float OverbrightTween::value() const {
  auto* w = get_component<Widget>();
  return w ? w->overbright() : 0.0f;
}

void OverbrightTween::set_value(float o) {
  if (auto* w = get_component<Widget>()) w->set_overbright(o);
}

void OverbrightTween::on_update(float f, bool) { set_value(from + (to - from) * std::clamp(f, 0.0f, 1.0f)); }

OverbrightTween* OverbrightTween::begin(SceneObject& object, float duration, float overbright) {
  OverbrightTween* t = object.get_component<OverbrightTween>();
  // Callers must handle null, in which case nothing was started.
  if (!t) return nullptr;
  t->from = t->value();
  t->to = overbright;
  t->restart(duration);
  return t;
}

// ---- spring --------------------------------------------------------------------------

PositionSpring& PositionSpring::begin(SceneObject& object, Vector3 position, float strength) {
  PositionSpring* s = object.get_component<PositionSpring>();
  if (!s) s = &object.add_component<PositionSpring>();
  // Only target and strength are replaced. world_space keeps its value, local on a newly added
  // spring, so the position must be given in that space.
  s->target = position;
  s->strength = strength;
  s->set_enabled(true);
  return *s;
}

void PositionSpring::on_update() { step(static_cast<float>(Time::unscaled_delta_time())); }

void PositionSpring::step(float dt) {
  Vector3 now = world_space ? transform()->position() : transform()->local_position();
  // Frame-rate independent exponential approach.
  float k = 1 - std::exp(-std::max(strength, 0.0f) * std::max(dt, 0.0f));
  Vector3 next = now + (target - now) * k;
  bool done = (target - next).magnitude() < 0.001f;
  // The approach alone would never quite arrive, so the last bit is snapped to the exact target.
  if (done) next = target;
  if (world_space)
    transform()->set_position(next);
  else
    transform()->set_local_position(next);
  if (done) {
    // As in Tween::advance, disabling first and copying the list lets a callback start the spring
    // again or edit on_finished.
    set_enabled(false);
    auto callbacks = on_finished;
    for (auto& cb : callbacks)
      if (cb) cb();
  }
}

}  // namespace engine::ui
