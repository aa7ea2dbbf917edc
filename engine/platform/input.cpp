/*
 * Turns a queue of input events into one steady state per frame. The inject functions append to
 * the queue; begin_frame resets what lasted a single frame, then applies events in order until one
 * has to wait, and the read functions report the result. All of it lives in one static state
 * without locking, so injecting, reading and begin_frame belong on the same thread.
 */
#include "engine/platform/input.h"

#include <algorithm>
#include <array>
#include <deque>
#include <set>

namespace engine {
namespace {

// One struct serves all kinds, and which fields count depends on the kind: scroll reads amount
// alone, while a touch reads id, phase and position.
struct Event {
  enum class Kind { touch, mouse_move, mouse_button, scroll, key, text } kind;
  int id = 0;  // finger, button or key
  bool down = false;
  TouchPhase phase = TouchPhase::held;
  Vector2 position{};
  float amount = 0;
  std::string text{};
};

// buttons and keys hold what is down now and carry over between frames; the _down and _up arrays
// mark changes made in the current frame.
struct InputState {
  std::deque<Event> pending;
  std::vector<Touch> touches;
  Vector2 mouse;
  std::array<bool, 3> buttons{}, buttons_down{}, buttons_up{};
  float scroll = 0;
  std::array<bool, static_cast<size_t>(Key::Count)> keys{}, keys_down{}, keys_up{};
  std::string text;
  bool text_active = false;
};

InputState& state() {
  static InputState s;
  return s;
}

bool valid_button(int b) { return b >= 0 && b < 3; }
// Shuts out None, the first value, and Count, which sizes the key arrays.
bool valid_key(Key k) { return static_cast<int>(k) > 0 && k < Key::Count; }

// The pointer leads into the touches vector, so adding or erasing a touch may invalidate it.
Touch* find_touch(int finger) {
  for (auto& t : state().touches)
    if (t.finger_id == finger) return &t;
  return nullptr;
}

}  // namespace

int Input::touch_count() { return static_cast<int>(state().touches.size()); }

Touch Input::touch(int index) {
  auto& t = state().touches;
  if (index < 0 || index >= static_cast<int>(t.size())) return {};
  return t[static_cast<size_t>(index)];
}

Vector2 Input::mouse_position() { return state().mouse; }
bool Input::mouse_button(int b) { return valid_button(b) && state().buttons[static_cast<size_t>(b)]; }
bool Input::mouse_button_down(int b) { return valid_button(b) && state().buttons_down[static_cast<size_t>(b)]; }
bool Input::mouse_button_up(int b) { return valid_button(b) && state().buttons_up[static_cast<size_t>(b)]; }
float Input::mouse_scroll_delta() { return state().scroll; }
bool Input::key(Key k) { return valid_key(k) && state().keys[static_cast<size_t>(k)]; }
bool Input::key_down(Key k) { return valid_key(k) && state().keys_down[static_cast<size_t>(k)]; }
bool Input::key_up(Key k) { return valid_key(k) && state().keys_up[static_cast<size_t>(k)]; }
// The view points into the state's own string: copy the text to keep it past the next
// begin_frame() or reset().
std::string_view Input::text_input() { return state().text; }
void Input::start_text_input() { state().text_active = true; }
void Input::stop_text_input() { state().text_active = false; }
bool Input::text_input_active() { return state().text_active; }

void Input::inject_touch(int finger_id, TouchPhase phase, Vector2 position) {
  Event e{Event::Kind::touch};
  e.id = finger_id;
  e.phase = phase;
  e.position = position;
  state().pending.push_back(std::move(e));
}

void Input::inject_mouse_move(Vector2 position) {
  Event e{Event::Kind::mouse_move};
  e.position = position;
  state().pending.push_back(std::move(e));
}

void Input::inject_mouse_button(int button, bool down) {
  // Rejected before queueing, because begin_frame() indexes the button arrays with this id
  // unchecked.
  if (!valid_button(button)) return;
  Event e{Event::Kind::mouse_button};
  e.id = button;
  e.down = down;
  state().pending.push_back(std::move(e));
}

void Input::inject_scroll(float notches) {
  Event e{Event::Kind::scroll};
  e.amount = notches;
  state().pending.push_back(std::move(e));
}

void Input::inject_key(Key k, bool down) {
  // As with buttons, the id later indexes the key arrays without another check.
  if (!valid_key(k)) return;
  Event e{Event::Kind::key};
  e.id = static_cast<int>(k);
  e.down = down;
  state().pending.push_back(std::move(e));
}

void Input::inject_text(std::string utf8) {
  Event e{Event::Kind::text};
  e.text = std::move(utf8);
  state().pending.push_back(std::move(e));
}

void Input::begin_frame() {
  auto& s = state();
  // Touches that ended last frame are gone; the others are held until moved.
  std::erase_if(s.touches, [](const Touch& t) { return t.phase == TouchPhase::up || t.phase == TouchPhase::cancelled; });
  // Runs before any event is applied, so a phase other than held, seen further down, was set in
  // this frame.
  for (auto& t : s.touches) {
    t.phase = TouchPhase::held;
    t.delta_position = {};
  }
  s.buttons_down.fill(false);
  s.buttons_up.fill(false);
  s.keys_down.fill(false);
  s.keys_up.fill(false);
  s.scroll = 0;
  s.text.clear();

  // One change per finger, button and key in a frame: the first event that
  // would change one a second time waits, with everything after it, for the
  // next frame, so the order of events is kept.
  std::set<int> fingers_changed, buttons_changed, keys_changed;
  // An event is removed after it has been handled; one that sets stop stays at the front and is
  // the first to be tried next frame.
  while (!s.pending.empty()) {
    Event& e = s.pending.front();
    bool stop = false;
    switch (e.kind) {
      case Event::Kind::touch: {
        Touch* t = find_touch(e.id);
        if (e.phase == TouchPhase::moved || e.phase == TouchPhase::held) {
          // This break leaves the switch with stop still false, so the event is dropped rather
          // than kept waiting.
          if (!t) break;  // a move of a finger that is not down
          // A move waits if the finger went down, up or was cancelled in this frame, so that phase
          // can be read for a whole frame. After an earlier move it is merged instead.
          if (t->phase == TouchPhase::down || (fingers_changed.count(e.id) && t->phase != TouchPhase::moved)) {
            stop = true;
            break;
          }
          // Moves add up: from x 10 to 13 and then 18 in one frame gives a delta of 8 and a single
          // moved phase.
          t->delta_position += e.position - t->position;
          t->position = e.position;
          t->phase = TouchPhase::moved;
          fingers_changed.insert(e.id);
          break;
        }
        // A down or up waits after any change of the same finger, a move included. Down, move and
        // up queued together therefore take three frames.
        if (fingers_changed.count(e.id)) {
          stop = true;
          break;
        }
        if (e.phase == TouchPhase::down) {
          if (t) {
            // A second down without an up: the old touch is cancelled first.
            t->phase = TouchPhase::cancelled;
            // The down stays queued. The next frame first erases the cancelled touch, then this
            // event starts a new one under the same finger id.
            stop = true;
            fingers_changed.insert(e.id);
            break;
          }
          s.touches.push_back({e.id, e.position, {}, TouchPhase::down});
        } else if (t) {
          t->delta_position += e.position - t->position;
          t->position = e.position;
          t->phase = e.phase;
        } else {
          break;  // an up for a finger that is not down
        }
        fingers_changed.insert(e.id);
        break;
      }
      // Moves have no limit per frame: the last one applied gives the position, and moves behind a
      // waiting event wait with it.
      case Event::Kind::mouse_move:
        s.mouse = e.position;
        break;
      case Event::Kind::mouse_button: {
        auto b = static_cast<size_t>(e.id);
        // A repeat of the present state is dropped without an edge and does not use up the
        // button's one change for this frame.
        if (s.buttons[b] == e.down) break;
        // insert() reports false if the button has already changed. Press, release and press
        // queued together show up over three frames.
        if (!buttons_changed.insert(e.id).second) {
          stop = true;
          break;
        }
        s.buttons[b] = e.down;
        (e.down ? s.buttons_down : s.buttons_up)[b] = true;
        break;
      }
      case Event::Kind::scroll:
        s.scroll += e.amount;
        break;
      case Event::Kind::key: {
        auto k = static_cast<size_t>(e.id);
        // Same rule as for buttons: a press of a key already down makes no second key_down.
        if (s.keys[k] == e.down) break;
        if (!keys_changed.insert(e.id).second) {
          stop = true;
          break;
        }
        s.keys[k] = e.down;
        (e.down ? s.keys_down : s.keys_up)[k] = true;
        break;
      }
      case Event::Kind::text:
        s.text += e.text;
        break;
    }
    if (stop) break;
    s.pending.pop_front();
  }
}

// Replaces the whole state, so text input is switched off too and the mouse position returns to
// its default.
void Input::reset() { state() = InputState{}; }

size_t Input::pending_events() { return state().pending.size(); }

}  // namespace engine
