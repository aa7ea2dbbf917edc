#pragma once
// Input as the game reads it: touches, the mouse, keys and typed text, one
// consistent state per frame. Events (from the platform's event pump or
// injected by tests) queue up and are applied in the begin phase of the next
// frame; each finger and each mouse button changes at most once per frame, so
// a press and its release never collapse into one frame and are both seen.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/enum_names.h"
#include "engine/core/math.h"

namespace engine {

#define ENGINE_TOUCH_PHASE_VALUES(V, A) V(down) V(moved) V(held) V(up) V(cancelled)
ENGINE_ENUM(TouchPhase, int, ENGINE_TOUCH_PHASE_VALUES)

// Parameters named apart from the key names (keys V and A exist).
#define ENGINE_KEY_VALUES(KEY_, ALIAS_) \
  KEY_(None) KEY_(Escape) KEY_(Return) KEY_(KeypadEnter) KEY_(Backspace) KEY_(Tab) KEY_(Delete) KEY_(Space) \
  KEY_(LeftArrow) KEY_(RightArrow) KEY_(UpArrow) KEY_(DownArrow) KEY_(A) KEY_(B) KEY_(C) KEY_(D) \
  KEY_(E) KEY_(F) KEY_(G) KEY_(H) KEY_(I) KEY_(J) KEY_(K) KEY_(L) \
  KEY_(M) KEY_(N) KEY_(O) KEY_(P) KEY_(Q) KEY_(R) KEY_(S) KEY_(T) \
  KEY_(U) KEY_(V) KEY_(W) KEY_(X) KEY_(Y) KEY_(Z) KEY_(Alpha0) KEY_(Alpha1) \
  KEY_(Alpha2) KEY_(Alpha3) KEY_(Alpha4) KEY_(Alpha5) KEY_(Alpha6) KEY_(Alpha7) KEY_(Alpha8) KEY_(Alpha9) \
  KEY_(F1) KEY_(F2) KEY_(F3) KEY_(F4) KEY_(F5) KEY_(F6) KEY_(F7) KEY_(F8) \
  KEY_(F9) KEY_(F10) KEY_(F11) KEY_(F12) KEY_(Count)
ENGINE_ENUM(Key, int, ENGINE_KEY_VALUES)

struct Touch {
  int finger_id = 0;
  Vector2 position;        // screen pixels from the bottom left
  Vector2 delta_position;  // since the previous frame
  TouchPhase phase = TouchPhase::held;
};

class Input {
 public:
  // ---- the state of this frame
  static int touch_count();
  // Out of range gives a default touch.
  static Touch touch(int index);
  static Vector2 mouse_position();
  // 0 left, 1 right, 2 middle; other numbers read false.
  static bool mouse_button(int button);
  static bool mouse_button_down(int button);
  static bool mouse_button_up(int button);
  // Wheel notches turned this frame (positive away from the user).
  static float mouse_scroll_delta();
  static bool key(Key k);
  static bool key_down(Key k);
  static bool key_up(Key k);
  // The UTF-8 text typed this frame.
  static std::string_view text_input();
  static void start_text_input();
  static void stop_text_input();
  static bool text_input_active();

  // ---- events, applied at the next begin_frame
  static void inject_touch(int finger_id, TouchPhase phase, Vector2 position);
  static void inject_mouse_move(Vector2 position);
  static void inject_mouse_button(int button, bool down);
  static void inject_scroll(float notches);
  static void inject_key(Key k, bool down);
  static void inject_text(std::string utf8);

  // Frame phase 1: clears the edge flags and applies the queued events.
  static void begin_frame();
  // Nothing pressed, nothing queued (tests).
  static void reset();
  static size_t pending_events();
};

}  // namespace engine
