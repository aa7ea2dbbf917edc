#pragma once
// Tweens: behaviours that move one value from `from` to `to` over `duration`
// seconds, by default on the unscaled clock so they run while the game is
// paused; and the position spring.
#include <functional>
#include <vector>

#include "engine/core/enum_names.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/core/registry.h"

namespace engine::ui {

#define ENGINE_UI_TWEEN_METHOD_VALUES(V, A) V(linear) V(ease_in) V(ease_out) V(ease_in_out) V(bounce_in) V(bounce_out)
ENGINE_ENUM(TweenMethod, int, ENGINE_UI_TWEEN_METHOD_VALUES)
#define ENGINE_UI_TWEEN_STYLE_VALUES(V, A) V(once) V(loop) V(ping_pong)
ENGINE_ENUM(TweenStyle, int, ENGINE_UI_TWEEN_STYLE_VALUES)

class Tween : public Behaviour {
 public:
  float duration = 1;
  float start_delay = 0;
  TweenMethod method = TweenMethod::linear;
  TweenStyle style = TweenStyle::once;
  bool use_real_time = true;
  std::vector<std::function<void()>> on_finished;

  // Linear progress 0..1 (before the method's curve).
  float factor() const { return factor_; }
  bool playing_forward() const { return forward_; }
  // Enables the tween and runs it towards its end (or its start).
  void play(bool forward = true);
  // Back to the start of the current direction, without sampling.
  void reset_to_beginning();
  // Applies the curve to `factor` and writes the value.
  void sample(float factor, bool finished);
  // The value for a curved factor in 0..1.
  virtual void on_update(float factor, bool finished) = 0;

  // Adds T to the object when it has none, and (re)starts it; a duration of
  // 0 or less samples the end at once and leaves the tween disabled.
  template <class T>
  static T& begin(SceneObject& object, float duration) {
    T* t = object.get_component<T>();
    if (!t) t = &object.add_component<T>();
    t->restart(duration);
    return *t;
  }

  template <class V>
  void visit(V& v) {
    v("duration", duration);
    v("start_delay", start_delay);
    v("method", method);
    v("style", style);
    v("use_real_time", use_real_time);
  }

  void on_enable() override;
  void on_update() override;

  // Starts from the beginning with this duration (the begin functions' core).
  void restart(float duration);
  // Moves time on by dt seconds (called every frame with the chosen clock).
  void advance(float dt);

 protected:
  float factor_ = 0;
  bool forward_ = true;
  float delay_left_ = 0;
  bool started_ = false;
};

class ColorTween : public Tween {
 public:
  Color from = Color::white(), to = Color::white();
  // The widget's colour, else the light's, else the renderer's material colour.
  Color value() const;
  void set_value(Color c);
  void on_update(float f, bool finished) override;
  static ColorTween& begin(SceneObject& object, float duration, Color color);
  template <class V>
  void visit(V& v) {
    v("from", from);
    v("to", to);
  }
};

// The alpha of the object's widget or panel.
class AlphaTween : public Tween {
 public:
  float from = 1, to = 1;
  float value() const;
  void set_value(float a);
  void on_update(float f, bool finished) override;
  static AlphaTween& begin(SceneObject& object, float duration, float alpha);
  template <class V>
  void visit(V& v) {
    v("from", from);
    v("to", to);
  }
};

class PositionTween : public Tween {
 public:
  Vector3 from, to;
  bool world_space = false;
  void on_update(float f, bool finished) override;
  static PositionTween& begin(SceneObject& object, float duration, Vector3 position, bool world_space = false);
  template <class V>
  void visit(V& v) {
    v("from", from);
    v("to", to);
    v("world_space", world_space);
  }
};

class ScaleTween : public Tween {
 public:
  Vector3 from = Vector3::one(), to = Vector3::one();
  void on_update(float f, bool finished) override;
  static ScaleTween& begin(SceneObject& object, float duration, Vector3 scale);
  template <class V>
  void visit(V& v) {
    v("from", from);
    v("to", to);
  }
};

class RotationTween : public Tween {
 public:
  Vector3 from, to;  // Euler angles, degrees
  void on_update(float f, bool finished) override;
  static RotationTween& begin(SceneObject& object, float duration, Vector3 euler);
  template <class V>
  void visit(V& v) {
    v("from", from);
    v("to", to);
  }
};

// The overbright of the object's widget. Unlike the other tweens it is not
// added on demand: begin() gives null on an object that does not carry one.
class OverbrightTween : public Tween {
 public:
  float from = 1, to = 1;
  float value() const;
  void set_value(float o);
  void on_update(float f, bool finished) override;
  static OverbrightTween* begin(SceneObject& object, float duration, float overbright);
  template <class V>
  void visit(V& v) {
    v("from", from);
    v("to", to);
  }
};

// Moves its object towards `target` with a spring (unscaled time); stops
// within 0.001 of it.
class PositionSpring : public Behaviour {
 public:
  Vector3 target;
  float strength = 10;
  bool world_space = false;
  std::vector<std::function<void()>> on_finished;
  static PositionSpring& begin(SceneObject& object, Vector3 position, float strength);
  template <class V>
  void visit(V& v) {
    v("target", target);
    v("strength", strength);
    v("world_space", world_space);
  }
  void on_update() override;
  void step(float dt);
};

// The easing curves of TweenMethod, 0..1 to 0..1.
float tween_curve(TweenMethod method, float f);

}  // namespace engine::ui
