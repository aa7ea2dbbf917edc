#pragma once
// What the game knows about the screen. The platform layer fills it in at
// frame start (drawable size, display modes); a resolution change asked for
// during a frame waits as a pending request that the platform layer applies
// at the end of the frame.
#include <optional>
#include <vector>

namespace engine {

// A rectangle in screen pixels, origin at the bottom left.
struct ScreenRect {
  float x = 0;
  float y = 0;
  float width = 0;
  float height = 0;
  bool operator==(const ScreenRect&) const = default;
};

struct Resolution {
  int width = 0;
  int height = 0;
  int refresh_rate = 0;
  bool operator==(const Resolution&) const = default;
};

struct ResolutionRequest {
  int width = 0;
  int height = 0;
  bool full_screen = false;
  bool operator==(const ResolutionRequest&) const = default;
};

class Screen {
 public:
  static int width();
  static int height();
  // The device profile's DPI when it gives one, else the platform's, else 96.
  static float dpi();
  // The device profile's safe area when it gives one, else the platform's,
  // else the whole screen.
  static ScreenRect safe_area();
  static bool full_screen();
  static Resolution current_resolution();
  static const std::vector<Resolution>& resolutions();

  // Asks for a new resolution; it takes effect at the end of the frame.
  // A later request in the same frame replaces an earlier one.
  static void set_resolution(int width, int height, bool full_screen);

  // ---- for the platform layer ----
  static void set_size(int width, int height);
  static void set_platform_dpi(float dpi);
  static void set_platform_safe_area(std::optional<ScreenRect> area);
  static void set_full_screen_state(bool full_screen);
  static void set_resolutions(std::vector<Resolution> modes);
  static void set_current_resolution(Resolution mode);
  static std::optional<ResolutionRequest> pending_resolution();
  // Removes and returns the pending request (end of frame).
  static std::optional<ResolutionRequest> take_pending_resolution();
  // Back to an unknown 0 x 0 screen with nothing pending.
  static void reset();
};

}  // namespace engine
