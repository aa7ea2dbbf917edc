/*
 * Opens real SDL windows on the offscreen driver and checks how pump turns queued SDL events into
 * WindowEvents callbacks. Events are pushed or caused first, and their effects are checked after
 * the next pump.
 */
#include "engine/platform/window.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

namespace {

using engine::platform::Window;
using engine::platform::WindowConfig;
using engine::platform::WindowEvents;

void push_window_event(Window& w, Uint8 kind) {
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  e.window.event = kind;
  // The id ties the event to this window, as SDL would do for a real one.
  e.window.windowID = SDL_GetWindowID(w.sdl_window());
  SDL_PushEvent(&e);
}

TEST(Window, OpensOffscreenAndReportsItsSize) {
  Window w;
  ASSERT_TRUE(w.open({.width = 320, .height = 200, .video = "offscreen"}));
  EXPECT_EQ(w.video_driver(), "offscreen");
  EXPECT_EQ(w.width(), 320);
  EXPECT_EQ(w.height(), 200);
}

TEST(Window, PumpDeliversQuitCloseAndFocusChangesOnce) {
  Window w;
  ASSERT_TRUE(w.open({.width = 64, .height = 64, .video = "offscreen"}));
  int quits = 0;
  std::vector<bool> focus;
  WindowEvents events{.on_focus = [&](bool f) { focus.push_back(f); },
                      .on_quit_requested = [&] { ++quits; }};
  push_window_event(w, SDL_WINDOWEVENT_FOCUS_LOST);
  push_window_event(w, SDL_WINDOWEVENT_FOCUS_LOST);  // a repeat is not a change
  push_window_event(w, SDL_WINDOWEVENT_FOCUS_GAINED);
  push_window_event(w, SDL_WINDOWEVENT_CLOSE);
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  SDL_PushEvent(&quit);
  w.pump(events);
  // The first loss is reported, so a newly opened window counts as focused.
  EXPECT_EQ(focus, (std::vector<bool>{false, true}));
  // The window's close event and SDL_QUIT each make one request.
  EXPECT_EQ(quits, 2);
  // The queue is empty by now, so a second pump must not repeat anything.
  w.pump(events);
  EXPECT_EQ(quits, 2);
}

TEST(Window, ResizeShowsAtTheNextPump) {
  Window w;
  ASSERT_TRUE(w.open({.width = 100, .height = 80, .video = "offscreen"}));
  std::pair<int, int> resized{0, 0};
  WindowEvents events{.on_resized = [&](int x, int y) { resized = {x, y}; }};
  w.set_size(120, 90, false);
  w.pump(events);
  EXPECT_EQ(w.width(), 120);
  EXPECT_EQ(w.height(), 90);
  EXPECT_EQ(resized, (std::pair<int, int>{120, 90}));
}

}  // namespace
