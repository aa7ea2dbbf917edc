#pragma once
// Pointer events: behaviours that implement PointerHandler receive what the
// event cameras dispatch to their object (every enabled one, in component
// order). Presses, drags, releases and wheel turns that hit no widget go to
// the fall-through object with the same statics set.
#include <cstdint>
#include <vector>

#include "engine/core/enum_names.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/core/registry.h"
#include "engine/platform/input.h"
#include "engine/render/layer_mask.h"

namespace engine {
class Camera;
}

namespace engine::ui {

class PointerHandler {
 public:
  virtual ~PointerHandler() = default;
  virtual void on_press(bool down) {}
  virtual void on_click() {}
  virtual void on_double_click() {}
  virtual void on_hover(bool over) {}
  virtual void on_select(bool selected) {}
  virtual void on_drag_start() {}
  // Screen pixels since the last drag event (the first carries the whole
  // movement since the press).
  virtual void on_drag(Vector2 delta_px) {}
  virtual void on_drag_end() {}
  virtual void on_drag_over(SceneObject* dragged) {}
  virtual void on_drag_out(SceneObject* dragged) {}
  virtual void on_drop(SceneObject* dragged) {}
  virtual void on_scroll(float delta) {}
  virtual void on_key(Key key) {}
};

#define ENGINE_UI_CONTROL_SCHEME_VALUES(V, A) V(mouse) V(touch)
ENGINE_ENUM(ControlScheme, int, ENGINE_UI_CONTROL_SCHEME_VALUES)

// One pointer's record, from its press to its release.
struct TouchRecord {
  Vector2 press_position;
  Vector2 position;
  Vector2 delta;
  Vector2 total_delta;
  Handle<SceneObject> pressed;
  Handle<SceneObject> dragged;
  Handle<SceneObject> over;  // under the pointer at the last event
  bool drag_started = false;
  bool click_valid = true;
  bool down = false;
  double last_click_time = -1;
  Handle<SceneObject> last_click;
};

class EventCamera : public Behaviour {
 public:
  // Layers whose colliders take pointer events.
  LayerMask event_receiver_mask = kEverythingMask;

  template <class V>
  void visit(V& v) {
    v("event_receiver_mask", event_receiver_mask);
  }

  Camera* camera() const;

  // ---- valid during a dispatch and until the next one
  // -1 left mouse, -2 right, -3 middle, 0 and up touches.
  static int current_touch_id;
  static ControlScheme current_scheme;
  static Vector2 last_event_position;
  static TouchRecord current_touch;
  static Handle<SceneObject> hovered_object;
  static Handle<SceneObject> selected_object;
  // Receives the events that hit nothing.
  static Handle<SceneObject> fall_through;

  // True when the last pointer event hit a widget.
  static bool is_over_ui();
  // The object a pointer at this screen point would hit (cameras by depth,
  // highest first), or null.
  static SceneObject* raycast(Vector2 screen_point);
  // Every enabled event camera on an active object, highest camera depth first.
  static std::vector<EventCamera*> all();

  // Sends an event to every enabled handler on the object.
  template <class F>
  static void send(SceneObject* object, F&& call) {
    if (!object || object->is_pending_destroy()) return;
    for (Behaviour* b : object->get_components<Behaviour>())
      if (auto* h = dynamic_cast<PointerHandler*>(b); h && b->is_active_and_enabled()) call(*h);
  }

  // Frame phase 3: reads Input and dispatches.
  static void process_input();
  // Forgets every pointer and the statics (tests, scene changes).
  static void reset();

  void on_enable() override;
};

}  // namespace engine::ui
