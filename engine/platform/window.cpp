/*
 * Owns SDL's video subsystem, one window and its OpenGL ES context, and turns SDL's event queue
 * into callbacks and Input events. open builds these in order and close takes them down in
 * reverse, also after a failure halfway through. Once open, pump is meant to run each frame: it
 * drains the queue and then measures the window, so the stored pixel size is as fresh as the last
 * pump.
 */
#include "engine/platform/window.h"

#include <SDL2/SDL.h>

#include <dlfcn.h>
#include <link.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/core/log.h"


namespace engine::platform {
namespace {

// Libraries loaded while the GL context is made (the driver and its
// helpers) stay loaded for the rest of the process: drivers keep some
// allocations for the process's lifetime, and unloading them would leave
// those unreachable, and reinitialising a driver after unloading is fragile.
std::vector<std::string> loaded_libraries() {
  std::vector<std::string> out;
  dl_iterate_phdr(
      [](dl_phdr_info* info, size_t, void* data) {
        // The main program is listed with an empty name and is left out; returning 0 below lets
        // the iteration go on.
        if (info->dlpi_name && *info->dlpi_name) static_cast<std::vector<std::string>*>(data)->push_back(info->dlpi_name);
        return 0;
      },
      &out);
  return out;
}

// RTLD_NOLOAD makes dlopen find a library only if it is still loaded, and RTLD_NODELETE then keeps
// it in memory whatever is closed later. The returned handle is not needed for that.
void pin_libraries_loaded_since(const std::vector<std::string>& before) {
  for (const auto& lib : loaded_libraries())
    if (std::find(before.begin(), before.end(), lib) == before.end())
      dlopen(lib.c_str(), RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
}

// A variable that is set but empty counts as no display.
bool has_display() {
  const char* x = std::getenv("DISPLAY");
  const char* wl = std::getenv("WAYLAND_DISPLAY");
  return (x && *x) || (wl && *wl);
}

}  // namespace

Window::~Window() { close(); }

bool Window::open(const WindowConfig& config) {
  // Lets open() be called again: the earlier window, context and subsystem are released first.
  close();
  // An explicit SDL_VIDEODRIVER wins; otherwise choose offscreen when there is
  // nothing to show a window on.
  if (!std::getenv("SDL_VIDEODRIVER") && (config.video == "offscreen" || !has_display()))
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
  // Mouse events that SDL synthesises from touches would double every touch.
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  // The hints above have to be set by now, since SDL picks its video driver during this call.
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    log::error("SDL could not start its video subsystem: {}", SDL_GetError());
    return false;
  }
  // Set at once, so that close() gives the subsystem back if a later step fails.
  sdl_initialised_ = true;
  driver_ = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
  // No window is made, but events can still be pumped. The configured size stays in force because
  // refresh_size() does nothing without a window.
  if (config.video == "none") {
    width_ = config.width;
    height_ = config.height;
    return true;
  }
  // Allows more pixels than window points on dense displays, which is why sizes are read in
  // pixels.
  Uint32 flags = SDL_WINDOW_ALLOW_HIGHDPI;
  if (config.resizable) flags |= SDL_WINDOW_RESIZABLE;
  if (config.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  if (config.gl_context) {
    flags |= SDL_WINDOW_OPENGL;
    // SDL reads these attributes when it creates the window and the context, so they must be set
    // before both.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  }
  // Taken before the window is created, not just before the context, because creating an OpenGL
  // window can already load driver libraries.
  const auto libraries_before = config.gl_context ? loaded_libraries() : std::vector<std::string>{};
  window_ = SDL_CreateWindow(config.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, config.width,
                             config.height, flags);
  if (!window_) {
    log::error("SDL could not open a window on the {} driver: {}", driver_, SDL_GetError());
    close();
    return false;
  }
  if (config.gl_context) {
    gl_context_ = SDL_GL_CreateContext(window_);
    if (!gl_context_) {
      log::error("SDL could not create a GL ES 3.0 context on the {} driver: {}", driver_, SDL_GetError());
      close();
      return false;
    }
    SDL_GL_MakeCurrent(window_, static_cast<SDL_GLContext>(gl_context_));
    // Done while the context exists and its libraries are loaded; after close() some of them might
    // be gone.
    pin_libraries_loaded_since(libraries_before);
  }
  refresh_size();
  log::info("window {}x{} open on the {} video driver", width_, height_, driver_);
  return true;
}

// The context goes before its window, and the window before the subsystem. Each handle is cleared
// once released, so a second call, such as the destructor's, does nothing.
void Window::close() {
  if (gl_context_) {
    SDL_GL_MakeCurrent(window_, nullptr);
    SDL_GL_DeleteContext(static_cast<SDL_GLContext>(gl_context_));
    gl_context_ = nullptr;
  }
  if (window_) {
    SDL_DestroyWindow(window_);
    window_ = nullptr;
  }
  if (sdl_initialised_) {
    // SDL counts the users of each subsystem, so this undoes the SDL_Init of open() without
    // shutting down SDL for others.
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    sdl_initialised_ = false;
  }
}

void Window::swap() {
  if (window_ && gl_context_) SDL_GL_SwapWindow(window_);
}

bool Window::set_vsync(bool on) {
  // The swap interval belongs to the current GL context, so without one there is nothing to set.
  if (!window_ || !gl_context_) return false;
  return SDL_GL_SetSwapInterval(on ? 1 : 0) == 0;
}

void Window::refresh_size() {
  // Keeps the size given by the configuration or by set_size() when there is no window.
  if (!window_) return;
  int w = 0, h = 0;
  SDL_GetWindowSizeInPixels(window_, &w, &h);
  width_ = w;
  height_ = h;
}

// Pointer, key and text events go to Input (input_sdl.cpp).
void feed_input(const SDL_Event& e, SDL_Window* window);

void Window::pump(const WindowEvents& events) {
  // Without a successful open() there is no event queue to poll.
  if (!sdl_initialised_) return;
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    switch (e.type) {
      case SDL_QUIT:
        if (events.on_quit_requested) events.on_quit_requested();
        break;
      case SDL_WINDOWEVENT:
        switch (e.window.event) {
          // Closing the last window makes SDL send SDL_QUIT as well, so one click may request the
          // quit twice; the callback has to bear that.
          case SDL_WINDOWEVENT_CLOSE:
            if (events.on_quit_requested) events.on_quit_requested();
            break;
          case SDL_WINDOWEVENT_FOCUS_GAINED:
            // focused_ filters repeats, so on_focus reports changes only.
            if (!focused_) {
              focused_ = true;
              if (events.on_focus) events.on_focus(true);
            }
            break;
          case SDL_WINDOWEVENT_FOCUS_LOST:
            if (focused_) {
              focused_ = false;
              if (events.on_focus) events.on_focus(false);
            }
            break;
          default:
            break;
        }
        break;
      default:
        // Everything other than quit and window events is offered to Input, which needs the window
        // to convert coordinates.
        feed_input(e, window_);
        break;
    }
  }
  // Screen size is polled, not taken from resize events, so a change shows
  // from the next frame start whatever the driver reports.
  int old_w = width_, old_h = height_;
  refresh_size();
  // Compared once after the queue is empty, so several resizes in one pump lead to a single
  // callback with the final size.
  if ((width_ != old_w || height_ != old_h) && events.on_resized) events.on_resized(width_, height_);
}

void Window::set_size(int width, int height, bool fullscreen) {
  if (!window_) {
    width_ = width;
    height_ = height;
    return;
  }
  // Full screen is left before the size is set, since a windowed size does not take effect on a
  // full-screen window. The desktop mode keeps the display's own resolution, so width and height
  // are unused there. The stored size follows at the next pump().
  SDL_SetWindowFullscreen(window_, fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
  if (!fullscreen) SDL_SetWindowSize(window_, width, height);
}

}  // namespace engine::platform
