// SDL events into Input: pointer positions in drawable pixels from the
// bottom left, touch fingers numbered from 0 (lowest free), mouse events that
// SDL makes from touches left out.
#include <SDL.h>

#include <map>

#include "engine/platform/input.h"

namespace engine::platform {

namespace {

// The three range tests rely on letters, digits and F1 to F12 being consecutive in both SDL's
// keycodes and Key: SDLK_c is SDLK_a + 2 and so gives Key::C. Reordering the Key list would break
// this mapping.
Key key_of(SDL_Keycode k) {
  if (k >= SDLK_a && k <= SDLK_z) return static_cast<Key>(static_cast<int>(Key::A) + (k - SDLK_a));
  if (k >= SDLK_0 && k <= SDLK_9) return static_cast<Key>(static_cast<int>(Key::Alpha0) + (k - SDLK_0));
  if (k >= SDLK_F1 && k <= SDLK_F12) return static_cast<Key>(static_cast<int>(Key::F1) + (k - SDLK_F1));
  switch (k) {
    case SDLK_ESCAPE:
    // The Android back button arrives as this keycode and acts as Escape.
    case SDLK_AC_BACK: return Key::Escape;
    case SDLK_RETURN: return Key::Return;
    case SDLK_KP_ENTER: return Key::KeypadEnter;
    case SDLK_BACKSPACE: return Key::Backspace;
    case SDLK_TAB: return Key::Tab;
    case SDLK_DELETE: return Key::Delete;
    case SDLK_SPACE: return Key::Space;
    case SDLK_LEFT: return Key::LeftArrow;
    case SDLK_RIGHT: return Key::RightArrow;
    case SDLK_UP: return Key::UpArrow;
    case SDLK_DOWN: return Key::DownArrow;
    // feed_input() drops keys that map to None.
    default: return Key::None;
  }
}

// Holds the fingers now down: an entry is added at finger down and erased at finger up.
std::map<SDL_FingerID, int>& finger_numbers() {
  static std::map<SDL_FingerID, int> numbers;
  return numbers;
}

// The finger's small number; a new finger takes the lowest free one.
int finger_number(SDL_FingerID id, bool allocate) {
  auto& numbers = finger_numbers();
  if (auto it = numbers.find(id); it != numbers.end()) return it->second;
  // A motion or up from a finger whose down was not seen gets no number, and the caller ignores
  // it.
  if (!allocate) return -1;
  // Tries 0, 1, 2 and so on until no finger holds the number: with 0 and 2 taken, the new finger
  // gets 1.
  int n = 0;
  for (;; ++n) {
    bool taken = false;
    for (auto& entry : numbers) taken |= entry.second == n;
    if (!taken) break;
  }
  numbers[id] = n;
  return n;
}

}  // namespace

// Feeds one SDL event to Input. `window` converts window points to drawable
// pixels; a null window leaves coordinates as they come.
void feed_input(const SDL_Event& e, SDL_Window* window) {
  int ww = 1, wh = 1, pw = 1, ph = 1;
  if (window) {
    SDL_GetWindowSize(window, &ww, &wh);
    SDL_GetWindowSizeInPixels(window, &pw, &ph);
  }
  // Pixels per window point, above 1 on a high-density display: 800 points over 1600 pixels gives
  // 2. The test avoids a division by zero for a window without width.
  float sx = ww > 0 ? static_cast<float>(pw) / static_cast<float>(ww) : 1.0f;
  float sy = wh > 0 ? static_cast<float>(ph) / static_cast<float>(wh) : 1.0f;
  // SDL counts y down from the top, so it is scaled and then taken from the pixel height: in a
  // window 600 pixels high at scale 1, y 150 becomes 450.
  auto point = [&](int x, int y) { return Vector2{static_cast<float>(x) * sx, static_cast<float>(ph) - static_cast<float>(y) * sy}; };
  switch (e.type) {
    case SDL_MOUSEMOTION:
      if (e.motion.which == SDL_TOUCH_MOUSEID) break;
      Input::inject_mouse_move(point(e.motion.x, e.motion.y));
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      if (e.button.which == SDL_TOUCH_MOUSEID) break;
      int b = e.button.button == SDL_BUTTON_LEFT ? 0 : e.button.button == SDL_BUTTON_RIGHT ? 1 : e.button.button == SDL_BUTTON_MIDDLE ? 2 : -1;
      if (b < 0) break;
      // The move is queued ahead of the button, so the press is not applied with an older pointer
      // position.
      Input::inject_mouse_move(point(e.button.x, e.button.y));
      Input::inject_mouse_button(b, e.type == SDL_MOUSEBUTTONDOWN);
      break;
    }
    case SDL_MOUSEWHEEL:
      if (e.wheel.which == SDL_TOUCH_MOUSEID) break;
      // With flipped (natural) scrolling SDL reports the opposite sign; negating it gives both
      // settings the same meaning.
      Input::inject_scroll(e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -e.wheel.preciseY : e.wheel.preciseY);
      break;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      int n = finger_number(e.tfinger.fingerId, e.type == SDL_FINGERDOWN);
      if (n < 0) break;
      // Finger coordinates are fractions of the window from 0 to 1, so they scale by the pixel
      // size directly: y 0.25 in 800 pixels gives 600 from the bottom.
      Vector2 p{e.tfinger.x * static_cast<float>(pw), (1.0f - e.tfinger.y) * static_cast<float>(ph)};
      TouchPhase phase = e.type == SDL_FINGERDOWN ? TouchPhase::down : e.type == SDL_FINGERUP ? TouchPhase::up : TouchPhase::moved;
      Input::inject_touch(n, phase, p);
      // Frees the number for the next finger once the up is queued. If that finger lands at once,
      // begin_frame() holds its down back until the frame after the up.
      if (e.type == SDL_FINGERUP) finger_numbers().erase(e.tfinger.fingerId);
      break;
    }
    case SDL_KEYDOWN:
    case SDL_KEYUP:
      // Auto-repeat is skipped: a held key counts as one press.
      if (e.key.repeat) break;
      if (Key k = key_of(e.key.keysym.sym); k != Key::None) Input::inject_key(k, e.type == SDL_KEYDOWN);
      break;
    case SDL_TEXTINPUT:
      // Typed text is discarded unless text input has been started.
      if (Input::text_input_active()) Input::inject_text(e.text.text);
      break;
    default:
      break;
  }
}

}  // namespace engine::platform
