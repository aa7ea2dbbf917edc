#pragma once
// The frame loop: one fixed order of phases per frame.
//
//   1 begin         time advances; the platform pumps its events; the
//                   MainThread queue drains; focus changes deliver on_focus
//   2 start         on_start for behaviours waiting to start, in enable order
//   3 UI input      (platform hook)
//   4 update        on_update
//   5 tasks         frame tasks resume, in start order
//   6 animation     (hook)
//   7 after-update  on_after_update
//   8 UI layout     (hook)
//   9 audio         (hook)
//  10 render        (hook)
//  11 end           due destroys; scene load and unload requests; then the
//                   platform's end-of-frame work (resolution changes, swap,
//                   pacing)
//
// Lists are snapshotted at the start of each phase: a behaviour added or
// enabled during a phase is first driven in the next frame, after its on_start.
#include <cstddef>
#include <functional>

namespace engine {

// Phases in which engine systems (animation, particles) run after the hook.
enum class FramePhase { animation };

struct FrameHooks {
  std::function<void()> pump_events;  // phase 1, after time advanced
  std::function<void()> ui_input;     // phase 3
  std::function<void()> animation;    // phase 6
  std::function<void()> ui_layout;    // phase 8
  std::function<void()> audio;        // phase 9
  std::function<void()> render;       // phase 10
  std::function<void()> end_frame;    // phase 11, after destroys and scene loads
};

class FrameLoop {
 public:
  static void set_hooks(FrameHooks hooks);
  static FrameHooks& hooks();

  // Runs one frame; false once the loop has quit.
  static bool run_frame();
  // Runs up to n frames (fewer if the loop quits).
  static void run_frames(int n);
  // Runs frames until quit() has been carried out.
  static void run();

  // Ends the loop after the current frame: on_quit goes to every enabled
  // behaviour first, then every scene (the persistent one too) is destroyed.
  static void quit();
  static bool quit_requested();
  // True from the first frame until a quit has been carried out.
  static bool is_running();

  // Focus changes reported by the platform, delivered as on_focus in the
  // begin phase.
  static void post_focus(bool focused);

  // An engine system driven every frame in `phase`, after that phase's hook,
  // in rising `order`. Registered once per key (a second registration under
  // the same key is ignored); registrations outlive set_hooks and reset, so
  // engine libraries register theirs at start-up.
  static void add_system(FramePhase phase, int order, const char* key, std::function<void()> fn);

  // Back to the state before the first frame (tests).
  static void reset();
};

// Work handed to the main thread from any thread; run at the start of the
// next frame, in the order posted.
class MainThread {
 public:
  static void post(std::function<void()> fn);
  static void drain();
  static size_t pending();
  static void clear();
};

}  // namespace engine
