#pragma once
// The running application: configuration, content, device and project
// settings, stored preferences, the window and the frame loop, brought up in
// that order and driven at the target frame rate until a quit.
#include <functional>

#include "engine/core/application_info.h"
#include "engine/platform/window.h"

namespace engine {

class Application {
 public:
  // Brings every service up. False (with the reason logged) when the window
  // cannot be opened; the headless services are up either way.
  static bool init(EngineConfig config);
  // Runs frames until quit() has been carried out, then shuts down.
  static void run();
  // Runs up to n frames (tests and smoke runs).
  static void run_frames(int n);
  // Ends the loop after the current frame; on_quit is sent first.
  static void quit();
  // True while the frame loop runs: the game's "application is playing".
  static bool is_running();
  // Closes the window and forgets the services (after run() returns, or in tests).
  static void shutdown();

  static platform::Window& window();
  // The drawing of each frame (frame phase 10); the window's buffers are
  // swapped at the end of every frame that drew. Kept across shutdown and init.
  static void set_renderer(std::function<void()> render);
};

}  // namespace engine
