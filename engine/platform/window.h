#pragma once
// The SDL2 window and its event pump. Headless by default where there is no
// display: with neither DISPLAY nor WAYLAND_DISPLAY set (or with
// SDL_VIDEODRIVER=offscreen) the window opens on SDL's offscreen driver, so
// the client and its tests run on machines with no screen and no GPU.
#include <functional>
#include <string>

struct SDL_Window;

namespace engine::platform {

struct WindowConfig {
  std::string title = "Hexmarch";
  int width = 1280;
  int height = 720;
  bool fullscreen = false;
  bool resizable = true;
  // "window" (a real window where a display exists, else offscreen),
  // "offscreen" or "none" (no window at all; events are still pumped).
  std::string video = "window";
  // Creates a GL ES 3.0 context with the window (24-bit depth, 8-bit stencil);
  // on the offscreen driver this goes through EGL.
  bool gl_context = false;
};

// What the pump reports, for the frame loop to deliver in its first phase.
struct WindowEvents {
  std::function<void(bool focused)> on_focus{};
  std::function<void()> on_quit_requested{};
  std::function<void(int width, int height)> on_resized{};
};

class Window {
 public:
  Window() = default;
  ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  // Initialises SDL's video subsystem and opens the window. False (with the
  // reason in the engine log) when SDL cannot start.
  bool open(const WindowConfig& config);
  void close();
  bool is_open() const { return sdl_initialised_; }

  // Drains SDL's queue; call once per frame at frame start.
  void pump(const WindowEvents& events);

  int width() const { return width_; }
  int height() const { return height_; }
  bool focused() const { return focused_; }
  const std::string& video_driver() const { return driver_; }
  SDL_Window* sdl_window() const { return window_; }
  // Null unless the window was opened with gl_context (and the context could be made).
  void* gl_context() const { return gl_context_; }
  // Shows the frame drawn into the window's back buffer.
  void swap();
  // Waits for the display's vertical blank at each swap, or not. False when
  // the GL driver refuses (the offscreen driver has no display to wait for).
  bool set_vsync(bool on);

  void set_size(int width, int height, bool fullscreen);

 private:
  void refresh_size();

  SDL_Window* window_ = nullptr;
  void* gl_context_ = nullptr;
  bool sdl_initialised_ = false;
  bool focused_ = true;
  int width_ = 0;
  int height_ = 0;
  std::string driver_;
};

}  // namespace engine::platform
