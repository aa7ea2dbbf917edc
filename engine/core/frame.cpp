/*
 * Drives the game one frame at a time, calling world phases, platform hooks and registered systems
 * in a fixed order. Hooks, systems and posted callbacks run inside guarded, which logs an
 * exception and lets the frame go on. A quit is only a flag until the end of run_frame, where
 * carry_out_quit tears down the scenes and marks the loop finished; run_frame then returns false
 * until reset. Other threads hand work over through the locked MainThread queue, while the loop
 * state and the system list have no lock and belong to the thread that runs the frames.
 */
#include "engine/core/frame.h"

#include <deque>
#include <exception>
#include <mutex>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/object_world.h"
#include "engine/core/scene.h"
#include "engine/core/task.h"
#include "engine/core/time.h"

namespace engine {

namespace {
struct LoopState {
  FrameHooks hooks;
  bool running = false;
  bool finished = false;
  bool quit_requested = false;
  std::vector<bool> focus_events;
};

LoopState& loop() {
  static LoopState s;
  return s;
}

struct MainQueue {
  std::mutex mutex;
  std::deque<std::function<void()>> items;
};

MainQueue& main_queue() {
  // Never deleted, so static destruction cannot take the mutex away from a late post.
  static MainQueue* q = new MainQueue;  // worker threads may post during shutdown
  return *q;
}

template <class F>
void guarded(const char* what, F&& f) {
  try {
    f();
  } catch (const std::exception& e) {
    log::exception("Exception in {}: {}", what, e.what());
  } catch (...) {
    log::exception("Exception in {}: unknown exception", what);
  }
}

void call(const std::function<void()>& hook, const char* what) {
  if (hook) guarded(what, hook);
}

struct System {
  FramePhase phase;
  int order;
  std::string key;
  std::function<void()> fn;
};

std::vector<System>& systems() {
  static std::vector<System> list;
  return list;
}

void run_systems(FramePhase phase) {
  // A system may register another; walk a snapshot.
  auto list = systems();
  // add_system keeps the list sorted within a phase, so a plain walk gives rising order.
  for (auto& s : list)
    if (s.phase == phase) guarded(s.key.c_str(), s.fn);
}


void carry_out_quit() {
  // Goes first, while the scenes and their objects still exist to receive it.
  ObjectWorld::deliver_quit();
  auto& w = ObjectWorld::get();
  // Pointers are gathered beforehand so that the walk does not depend on w.scenes staying
  // unchanged while scenes are retired.
  std::vector<Scene*> scenes;
  for (auto& s : w.scenes) scenes.push_back(s.get());
  for (Scene* s : scenes) ObjectWorld::retire_scene(s);
  ObjectWorld::destroy_scene_objects(*w.persistent, false);
  ObjectWorld::ensure_active();
  detail::stop_every_task();
  auto& l = loop();
  l.running = false;
  l.finished = true;
  l.quit_requested = false;
}
}  // namespace

void FrameLoop::set_hooks(FrameHooks hooks) { loop().hooks = std::move(hooks); }
FrameHooks& FrameLoop::hooks() { return loop().hooks; }

bool FrameLoop::run_frame() {
  auto& l = loop();
  if (l.finished) return false;
  l.running = true;

  // 1 begin
  Time::begin_frame();
  call(l.hooks.pump_events, "the platform event pump");
  MainThread::drain();
  // Taken after the event pump and the drain, so focus changes posted by either arrive in this
  // frame. One posted during delivery waits for the next frame. The clear() gives the moved-from
  // vector a known state.
  auto focus = std::move(l.focus_events);
  l.focus_events.clear();
  for (bool f : focus) ObjectWorld::deliver_focus(f);
  // 2 start
  ObjectWorld::run_start_phase();
  // 3 UI input
  call(l.hooks.ui_input, "UI input");
  // 4 update
  ObjectWorld::run_update_phase();
  // 5 tasks
  detail::run_tasks_phase();
  // 6 animation
  call(l.hooks.animation, "animation");
  run_systems(FramePhase::animation);
  // 7 after-update
  ObjectWorld::run_after_update_phase();
  // 8, 9, 10
  call(l.hooks.ui_layout, "UI layout");
  call(l.hooks.audio, "audio");
  call(l.hooks.render, "rendering");
  // 11 end
  ObjectWorld::process_destroys();
  Scenes::process_requests();
  call(l.hooks.end_frame, "the end of the frame");
  // Tested after end_frame, so a quit asked for in any phase, that hook included, still lets the
  // frame finish.
  if (l.quit_requested) carry_out_quit();
  return !l.finished;
}

void FrameLoop::run_frames(int n) {
  for (int i = 0; i < n; ++i)
    if (!run_frame()) return;
}

void FrameLoop::run() {
  while (run_frame()) {
  }
}

void FrameLoop::quit() { loop().quit_requested = true; }
bool FrameLoop::quit_requested() { return loop().quit_requested; }
bool FrameLoop::is_running() { return loop().running; }

void FrameLoop::post_focus(bool focused) { loop().focus_events.push_back(focused); }

void FrameLoop::add_system(FramePhase phase, int order, const char* key, std::function<void()> fn) {
  auto& list = systems();
  for (auto& s : list)
    if (s.key == key) return;
  // Stops at the first system of this phase with a higher order. With orders 10, 20, 20 present,
  // 15 goes before the first 20 and another 20 goes last, so equals run as registered.
  auto at = list.begin();
  while (at != list.end() && (at->phase != phase || at->order <= order)) ++at;
  list.insert(at, System{phase, order, key, std::move(fn)});
}

// Leaves the MainThread queue alone; MainThread::clear() empties that.
void FrameLoop::reset() {
  auto& l = loop();
  l.running = false;
  l.finished = false;
  l.quit_requested = false;
  l.focus_events.clear();
  l.hooks = {};
}

void MainThread::post(std::function<void()> fn) {
  // An empty function would throw when drain called it.
  if (!fn) return;
  auto& q = main_queue();
  std::lock_guard lock(q.mutex);
  q.items.push_back(std::move(fn));
}

void MainThread::drain() {
  auto& q = main_queue();
  // The queue is swapped out under the lock and run without it, so a callback can call post
  // without deadlock and slow work does not block other threads.
  std::deque<std::function<void()>> items;
  {
    std::lock_guard lock(q.mutex);
    items.swap(q.items);
  }
  // Work posted while this runs waits for the next frame.
  for (auto& fn : items) guarded("a main-thread callback", fn);
}

size_t MainThread::pending() {
  auto& q = main_queue();
  std::lock_guard lock(q.mutex);
  return q.items.size();
}

void MainThread::clear() {
  auto& q = main_queue();
  std::lock_guard lock(q.mutex);
  q.items.clear();
}

}  // namespace engine
