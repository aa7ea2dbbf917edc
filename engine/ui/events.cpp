/*
 * Turns mouse, touch and key input into events on interface objects. process_input feeds press,
 * move and release for each pointer, and they keep one record per held pointer. The object pressed
 * is fixed in that record, so drag events and the release go to it wherever the pointer is, while
 * hit_test finds what lies under the pointer for hover, drag-over, drop and click. These three
 * functions copy the record into EventCamera's static fields before they send, so handlers can
 * read the position and touch there.
 */
#include "engine/ui/events.h"

#include <algorithm>
#include <map>

#include "engine/core/project_settings.h"
#include "engine/core/time.h"
#include "engine/physics/physics.h"
#include "engine/render/camera.h"
#include "engine/ui/system.h"
#include "engine/ui/widget.h"

namespace engine::ui {

ENGINE_COMPONENT(EventCamera, "ui::EventCamera", engine::Behaviour);

int EventCamera::current_touch_id = -1;
ControlScheme EventCamera::current_scheme = ControlScheme::mouse;
Vector2 EventCamera::last_event_position;
TouchRecord EventCamera::current_touch;
Handle<SceneObject> EventCamera::hovered_object;
Handle<SceneObject> EventCamera::selected_object;
Handle<SceneObject> EventCamera::fall_through;

namespace {

struct DispatchState {
  // Holds only pointers that are down. Mouse buttons 0, 1 and 2 use ids -1, -2 and -3 and fingers
  // use 0 and up, so both fit in one map.
  std::map<int, TouchRecord> pointers;  // by touch id
  std::map<int, std::pair<Handle<SceneObject>, double>> last_clicks;
  bool over_ui = false;
  bool have_mouse = false;
  Vector2 mouse;
};

DispatchState& ds() {
  static DispatchState s;
  return s;
}

const UiThresholds& thresholds() { return ProjectSettings::get().ui; }
float drag_threshold() {
  return EventCamera::current_scheme == ControlScheme::mouse ? thresholds().mouse_drag_threshold_px
                                                             : thresholds().touch_drag_threshold_px;
}
float click_threshold() {
  return EventCamera::current_scheme == ControlScheme::mouse ? thresholds().mouse_click_threshold_px
                                                             : thresholds().touch_click_threshold_px;
}

// The widget that decides whether a hit counts: the object's own, else the
// highest-depth one below it.
Widget* deciding_widget(SceneObject& o) {
  if (auto* w = o.get_component<Widget>()) return w;
  Widget* best = nullptr;
  for (Widget* w : o.find_components_below<Widget>())
    if (!best || w->depth > best->depth) best = w;
  return best;
}

// The first camera with an accepted hit wins, whatever the depths under later cameras. Within one
// camera the highest rank wins, not the nearest collider.
SceneObject* hit_test(Vector2 p) {
  for (EventCamera* ec : EventCamera::all()) {
    Camera* cam = ec->camera();
    Ray ray = cam->screen_ray({p.x, p.y, 0});
    SceneObject* best = nullptr;
    int best_rank = 0;
    for (const RaycastHit& hit : Physics::raycast_all(ray, Physics::infinity, ec->event_receiver_mask.bits)) {
      Collider* c = hit.collider.get();
      if (!c) continue;
      SceneObject* o = c->scene_object();
      Widget* w = deciding_widget(*o);
      // A hidden widget, or a point its panels hide, lets the search go on to other hits.
      if (w && !w->is_visible()) continue;
      if (!Panel::is_visible_through_panels(o->transform(), hit.point)) continue;
      Panel* panel = w ? w->panel() : o->find_component_above<Panel>();
      // Panel depth outweighs widget depth as long as widget depths stay well below 1000: panel 2
      // with widget 5 ranks 2005 and beats panel 1 with widget 900 at 1900.
      int rank = (panel ? panel->depth : 0) * 1000 + (w ? w->depth : 0);
      if (!best || rank > best_rank) {
        best = o;
        best_rank = rank;
      }
    }
    if (best) return best;
  }
  return nullptr;
}

void set_statics(int id, const TouchRecord& rec) {
  EventCamera::current_touch_id = id;
  EventCamera::last_event_position = rec.position;
  EventCamera::current_touch = rec;
}

void press(int id, Vector2 pos) {
  auto& s = ds();
  TouchRecord rec;
  rec.press_position = rec.position = pos;
  rec.down = true;
  SceneObject* hit = hit_test(pos);
  s.over_ui = hit != nullptr;
  rec.over = hit;
  // The fall-through object gets presses that hit nothing. over stays null then, and is_over_ui()
  // reports false.
  rec.pressed = hit ? hit : EventCamera::fall_through.get();
  s.pointers[id] = rec;
  set_statics(id, rec);
  SceneObject* target = rec.pressed.get();
  EventCamera::send(target, [](PointerHandler& h) { h.on_press(true); });
  if (EventCamera::selected_object.get() != target) {
    SceneObject* old = EventCamera::selected_object.get();
    // Stored before either side is told, so inside on_select(false) the selected object is already
    // the new one.
    EventCamera::selected_object = target;
    EventCamera::send(old, [](PointerHandler& h) { h.on_select(false); });
    EventCamera::send(target, [](PointerHandler& h) { h.on_select(true); });
  }
}

void move(int id, Vector2 pos) {
  auto& s = ds();
  auto it = s.pointers.find(id);
  if (it == s.pointers.end()) return;
  TouchRecord& rec = it->second;
  Vector2 delta = pos - rec.position;
  if (delta == Vector2{}) return;
  rec.position = pos;
  rec.delta = delta;
  rec.total_delta += delta;
  set_statics(id, rec);
  // total_delta is the net offset from the press and can shrink again, but click_valid stays off
  // for the rest of the press.
  if (rec.total_delta.magnitude() > click_threshold()) rec.click_valid = false;
  SceneObject* pressed = rec.pressed.get();
  if (!rec.drag_started) {
    // Up to the threshold nothing is sent, and the object under the pointer is not looked up
    // again.
    if (rec.total_delta.magnitude() <= drag_threshold()) return;
    rec.drag_started = true;
    rec.dragged = rec.pressed;
    // Copied again so that on_drag_start handlers see drag_started and dragged set.
    EventCamera::current_touch = rec;
    EventCamera::send(pressed, [](PointerHandler& h) { h.on_drag_start(); });
    // The first on_drag carries the whole offset since the press, so the distance held back by the
    // threshold is not lost. With a threshold of 10, two moves of 6 the same way send nothing,
    // then 12.
    Vector2 first = rec.total_delta;
    EventCamera::send(pressed, [first](PointerHandler& h) { h.on_drag(first); });
  } else {
    EventCamera::send(pressed, [delta](PointerHandler& h) { h.on_drag(delta); });
  }
  SceneObject* hit = hit_test(pos);
  s.over_ui = hit != nullptr;
  if (hit != rec.over.get()) {
    SceneObject* dragged = rec.dragged.get();
    EventCamera::send(rec.over.get(), [dragged](PointerHandler& h) { h.on_drag_out(dragged); });
    EventCamera::send(hit, [dragged](PointerHandler& h) { h.on_drag_over(dragged); });
    rec.over = hit;
  }
  EventCamera::current_touch = rec;
}

void release(int id, Vector2 pos, bool cancelled) {
  auto& s = ds();
  auto it = s.pointers.find(id);
  if (it == s.pointers.end()) return;
  // A last change of position goes through move first, so the drag gets its full distance and the
  // click check counts it.
  if (pos != it->second.position) move(id, pos);
  // Looked up again because handlers called from move may have removed the record, as reset()
  // does.
  it = s.pointers.find(id);
  if (it == s.pointers.end()) return;
  TouchRecord rec = it->second;
  // Erased before any handler runs, so the pointer already counts as up; the copy carries the rest
  // of the release.
  s.pointers.erase(it);
  rec.down = false;
  rec.position = pos;
  set_statics(id, rec);
  SceneObject* pressed = rec.pressed.get();
  EventCamera::send(pressed, [](PointerHandler& h) { h.on_press(false); });
  // Tested before on_drag_end, in which a DragDropItem switches its colliders back on. Later, the
  // dragged item could be found as its own drop target.
  SceneObject* hit = hit_test(pos);
  s.over_ui = hit != nullptr;
  if (rec.drag_started) {
    SceneObject* dragged = rec.dragged.get();
    EventCamera::send(pressed, [](PointerHandler& h) { h.on_drag_end(); });
    EventCamera::send(hit, [dragged](PointerHandler& h) { h.on_drop(dragged); });
  }
  // A click needs the release to hit the object that was pressed, so a press that fell through to
  // an object not under the pointer gives none.
  if (!cancelled && rec.click_valid && hit && hit == pressed) {
    EventCamera::send(hit, [](PointerHandler& h) { h.on_click(); });
    double now = Time::unscaled_time();
    auto& last = s.last_clicks[id];
    if (last.first.get() == hit && now - last.second < thresholds().double_click_seconds) {
      EventCamera::send(hit, [](PointerHandler& h) { h.on_double_click(); });
      // Forgotten after a double click, so a third quick click starts a new pair. With a limit of
      // 0.3 seconds, clicks at 0, 0.2 and 0.4 give one double click, at 0.2.
      last = {Handle<SceneObject>(), -1};
    } else {
      last = {Handle<SceneObject>(hit), now};
    }
  }
}

void hover(Vector2 pos) {
  SceneObject* hit = hit_test(pos);
  ds().over_ui = hit != nullptr;
  SceneObject* old = EventCamera::hovered_object.get();
  if (hit == old) return;
  // Updated before the two events, so handlers of both already see the new hovered object.
  EventCamera::hovered_object = hit;
  EventCamera::send(old, [](PointerHandler& h) { h.on_hover(false); });
  EventCamera::send(hit, [](PointerHandler& h) { h.on_hover(true); });
}

}  // namespace

Camera* EventCamera::camera() const { return scene_object()->get_component<Camera>(); }

bool EventCamera::is_over_ui() { return ds().over_ui; }

SceneObject* EventCamera::raycast(Vector2 screen_point) { return hit_test(screen_point); }

std::vector<EventCamera*> EventCamera::all() {
  std::vector<EventCamera*> out;
  for (EventCamera* ec : find_all<EventCamera>()) {
    Camera* cam = ec->camera();
    // Callers use camera() on the results without a null check, so entries without an active
    // camera must stay out.
    if (ec->is_active_and_enabled() && cam && cam->is_active_and_enabled()) out.push_back(ec);
  }
  // Highest camera depth first; equal depths keep the order find_all gave.
  std::stable_sort(out.begin(), out.end(), [](EventCamera* a, EventCamera* b) {
    return a->camera()->depth > b->camera()->depth;
  });
  return out;
}

void EventCamera::process_input() {
  auto& s = ds();
  // The mouse.
  Vector2 mouse = Input::mouse_position();
  bool moved = !s.have_mouse || mouse != s.mouse;
  bool any_button_event = false;
  for (int b = 0; b < 3; ++b) any_button_event |= Input::mouse_button_down(b) || Input::mouse_button_up(b);
  // An idle mouse skips this block, so it does not take the control scheme back from touch.
  if (moved || any_button_event || Input::mouse_scroll_delta() != 0) {
    s.have_mouse = true;
    s.mouse = mouse;
    current_scheme = ControlScheme::mouse;
    bool held_before = false;
    for (int b = 0; b < 3; ++b) held_before |= s.pointers.count(-(b + 1)) > 0;
    // Hover follows the free mouse, before a press in the same frame.
    if (!held_before && moved) hover(mouse);
    // Presses, then moves, then releases: a button that goes down and up within one frame still
    // gets both events and can click.
    for (int b = 0; b < 3; ++b) {
      int id = -(b + 1);
      if (Input::mouse_button_down(b) && !s.pointers.count(id)) press(id, mouse);
    }
    for (int b = 0; b < 3; ++b) {
      int id = -(b + 1);
      if (s.pointers.count(id)) move(id, mouse);
    }
    for (int b = 0; b < 3; ++b) {
      int id = -(b + 1);
      if (Input::mouse_button_up(b)) release(id, mouse, false);
    }
    if (float wheel = Input::mouse_scroll_delta(); wheel != 0) {
      last_event_position = mouse;
      SceneObject* target = hovered_object.get() ? hovered_object.get() : fall_through.get();
      send(target, [wheel](PointerHandler& h) { h.on_scroll(wheel); });
    }
  }
  // Touches.
  for (int i = 0; i < Input::touch_count(); ++i) {
    Touch t = Input::touch(i);
    // Negative ids belong to the mouse buttons.
    if (t.finger_id < 0) continue;
    current_scheme = ControlScheme::touch;
    switch (t.phase) {
      case TouchPhase::down: press(t.finger_id, t.position); break;
      case TouchPhase::moved: move(t.finger_id, t.position); break;
      case TouchPhase::up: release(t.finger_id, t.position, false); break;
      // Ends the press and any drag just as lifting the finger does, but raises no click.
      case TouchPhase::cancelled: release(t.finger_id, t.position, true); break;
      case TouchPhase::held: break;
    }
  }
  // Keys go to the selected object.
  if (SceneObject* sel = selected_object.get()) {
    for (int k = 1; k < static_cast<int>(Key::Count); ++k)
      if (Input::key_down(static_cast<Key>(k))) {
        Key key = static_cast<Key>(k);
        send(sel, [key](PointerHandler& h) { h.on_key(key); });
      }
  }
}

// Held pointers are dropped without on_press(false) or on_drag_end being sent.
void EventCamera::reset() {
  ds() = DispatchState{};
  current_touch_id = -1;
  current_scheme = ControlScheme::mouse;
  last_event_position = {};
  current_touch = {};
  hovered_object = {};
  selected_object = {};
  fall_through = {};
}

void EventCamera::on_enable() { UiSystem::ensure_frame_hooks(); }

}  // namespace engine::ui
