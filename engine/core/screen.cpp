/*
 * Keeps a single record of the screen, which the static queries read and the platform-side setters
 * fill. A resolution request is only parked in a slot here: size, mode and full-screen flag stay
 * as they are until the platform layer takes the request and reports the result through the
 * setters.
 */
#include "engine/core/screen.h"

#include "engine/core/device.h"
#include "engine/core/log.h"

namespace engine {

namespace {

struct ScreenState {
  int width = 0;
  int height = 0;
  std::optional<float> platform_dpi;
  std::optional<ScreenRect> platform_safe_area;
  bool full_screen = false;
  std::vector<Resolution> modes;
  Resolution current;
  std::optional<ResolutionRequest> pending;
};

ScreenState& state() {
  static ScreenState s;
  return s;
}

}  // namespace

int Screen::width() { return state().width; }
int Screen::height() { return state().height; }

float Screen::dpi() {
  if (auto profile_dpi = Device::profile().dpi) return *profile_dpi;
  if (state().platform_dpi) return *state().platform_dpi;
  return 96.0f;
}

ScreenRect Screen::safe_area() {
  if (auto area = Device::profile().safe_area) return *area;
  if (state().platform_safe_area) return *state().platform_safe_area;
  // Built from the size at each call, so it follows set_size(); before the first one it is an
  // empty rectangle.
  return ScreenRect{0, 0, static_cast<float>(state().width), static_cast<float>(state().height)};
}

bool Screen::full_screen() { return state().full_screen; }
Resolution Screen::current_resolution() { return state().current; }
const std::vector<Resolution>& Screen::resolutions() { return state().modes; }

void Screen::set_resolution(int width, int height, bool full_screen) {
  // A rejected request leaves an earlier pending one in place.
  if (width <= 0 || height <= 0) {
    log::warning("Screen: ignored a resolution of {} x {}", width, height);
    return;
  }
  state().pending = ResolutionRequest{width, height, full_screen};
}

void Screen::set_size(int width, int height) {
  state().width = width;
  state().height = height;
}

void Screen::set_platform_dpi(float dpi) {
  // Zero, a negative value or NaN clears the stored value, so dpi() goes back to its fallback.
  if (dpi > 0) state().platform_dpi = dpi;
  else state().platform_dpi.reset();
}

void Screen::set_platform_safe_area(std::optional<ScreenRect> area) { state().platform_safe_area = area; }
void Screen::set_full_screen_state(bool full_screen) { state().full_screen = full_screen; }
void Screen::set_resolutions(std::vector<Resolution> modes) { state().modes = std::move(modes); }
void Screen::set_current_resolution(Resolution mode) { state().current = mode; }
std::optional<ResolutionRequest> Screen::pending_resolution() { return state().pending; }

std::optional<ResolutionRequest> Screen::take_pending_resolution() {
  // Copied out before the slot is cleared, so a second take before the next request gets nothing.
  auto request = state().pending;
  state().pending.reset();
  return request;
}

void Screen::reset() { state() = ScreenState{}; }

}  // namespace engine
