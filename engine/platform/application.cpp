/*
 * Brings up the engine's services and the window, and ties them to the frame loop through three
 * hooks: pumping events, rendering, and ending the frame. One static state holds the window, the
 * renderer and the pacing deadline, which the hooks reach through app(). init must come before
 * run, and shutdown detaches the hooks again.
 */
#include "engine/platform/application.h"

#include "engine/core/device.h"
#include "engine/core/frame.h"
#include "engine/core/log.h"
#include "engine/core/preferences.h"
#include "engine/core/project_settings.h"
#include "engine/core/resources.h"
#include "engine/core/screen.h"
#include "engine/core/time.h"

namespace engine {
namespace {

struct AppState {
  platform::Window window;
  std::function<void()> renderer;
  bool drew = false;
  double next_frame_at = -1;  // steady seconds at which the next frame may begin
  bool initialised = false;
};

AppState& app() {
  static AppState s;
  return s;
}

// Sleeps until the frame's deadline, then sets the next one. At 50 fps the period is 0.02 s: with
// a deadline of 1.00 and a clock at 0.99 it sleeps 0.01 s and the next deadline is 1.02.
void pace_frame() {
  auto& s = app();
  int fps = ApplicationInfo::target_frame_rate();
  auto& clock = Time::clock();
  double now = clock.steady_seconds();
  if (fps <= 0) {
    // Uncapped, but the deadline follows the clock, so a rate set later paces from the latest
    // frame.
    s.next_frame_at = now;
    return;
  }
  double period = 1.0 / fps;
  if (s.next_frame_at < 0 || now - s.next_frame_at > period) {
    // First frame, or far behind (a long load): pace from now instead of
    // racing to catch up.
    s.next_frame_at = now + period;
  } else {
    if (s.next_frame_at > now) clock.sleep_seconds(s.next_frame_at - now);
    // Counted from the old deadline, not from now, so an overlong sleep or a slightly late frame
    // is made up by the next one.
    s.next_frame_at += period;
  }
}

void install_hooks() {
  FrameHooks hooks;
  hooks.pump_events = [] {
    auto& w = app().window;
    w.pump({.on_focus = [](bool focused) { FrameLoop::post_focus(focused); },
            .on_quit_requested = [] { FrameLoop::quit(); },
            .on_resized = {}});
    // This poll replaces the empty on_resized callback above; without an SDL window the size held
    // by Screen is left alone.
    if (w.sdl_window()) Screen::set_size(w.width(), w.height());
  };
  hooks.render = [] {
    auto& s = app();
    if (s.renderer && s.window.gl_context()) {
      s.renderer();
      s.drew = true;
    }
  };
  hooks.end_frame = [] {
    // A frame that drew nothing is not swapped, since the back buffer's content is undefined after
    // a swap.
    if (app().drew) {
      app().window.swap();
      app().drew = false;
    }
    if (auto request = Screen::take_pending_resolution()) {
      app().window.set_size(request->width, request->height, request->full_screen);
      Screen::set_full_screen_state(request->full_screen);
    }
    // Comes last, so that the time spent on the swap and on a resolution change counts towards the
    // frame's period.
    pace_frame();
  };
  FrameLoop::set_hooks(std::move(hooks));
}

}  // namespace

bool Application::init(EngineConfig config) {
  auto& s = app();
  // Must come first: the content root and the persistent directory used below are read back from
  // ApplicationInfo.
  ApplicationInfo::configure(config);
  if (config.clock == ClockKind::Manual)
    Time::use_manual_clock();
  else
    Time::set_clock(std::make_shared<SystemClock>());
  Resources::init(ApplicationInfo::content_root());
  ProjectSettings::load(ApplicationInfo::content_root() / "settings" / "project.json");
  Device::load();
  if (const auto& dir = ApplicationInfo::persistent_dir(); !dir.empty()) Preferences::bind_shared(dir);
  install_hooks();
  s.next_frame_at = -1;
  // Set before the window is opened, so shutdown() still does its work after a failed open.
  s.initialised = true;

  if (config.video == VideoBackend::None) return true;
  platform::WindowConfig wc;
  wc.width = config.window_width;
  wc.height = config.window_height;
  wc.fullscreen = config.fullscreen;
  wc.video = config.video == VideoBackend::Offscreen ? "offscreen" : "window";
  wc.gl_context = true;
  if (!s.window.open(wc)) return false;
  Screen::set_size(s.window.width(), s.window.height());
  Screen::set_full_screen_state(config.fullscreen);
  return true;
}

void Application::run() {
  FrameLoop::run();
  shutdown();
}

void Application::run_frames(int n) { FrameLoop::run_frames(n); }

void Application::quit() { FrameLoop::quit(); }

bool Application::is_running() { return FrameLoop::is_running(); }

void Application::shutdown() {
  auto& s = app();
  // run() already shuts down at its end, so a further call returns here.
  if (!s.initialised) return;
  s.window.close();
  FrameLoop::set_hooks({});
  s.initialised = false;
}

platform::Window& Application::window() { return app().window; }

void Application::set_renderer(std::function<void()> render) { app().renderer = std::move(render); }

}  // namespace engine
