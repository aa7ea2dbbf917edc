/*
 * Keeps one process-wide pointer to the engine in use and routes the game's calls to it. current()
 * reads that pointer on each call and falls back to a silent engine when it is null, so callers
 * need no null check. A static initialiser registers a frame system that calls update() on
 * whatever current() returns at that moment, so an engine installed later is picked up without
 * registering again.
 */
#include "engine/audio_api/audio_engine.h"

#include "engine/core/frame.h"
#include "engine/core/log.h"

namespace engine::audio {

namespace {

// Accepts every call and plays nothing; says so once.
class SilentEngine final : public IAudioEngine {
 public:
  BankLoad load_bank(std::string_view) override {
    note();
    return {AudioResult::no_engine, 0};
  }
  AudioResult unload_bank(BankId) override { return AudioResult::no_engine; }
  AudioResult load_bank_by_name(std::string_view) override {
    note();
    return AudioResult::no_engine;
  }
  AudioResult release_bank_by_name(std::string_view) override { return AudioResult::no_engine; }
  void process_pending_callbacks() override {}
  void cancel_event_callbacks(void*) override {}
  void set_current_language(std::string_view) override {}
  // The callback is dropped along with the post, so no end-of-event call follows; the returned 0
  // is the caller's only sign of that.
  PlayingId post_event(AudioId, SceneObject*, uint32_t, EndOfEventCallback, void*) override {
    note();
    return 0;
  }
  PlayingId post_event(std::string_view, SceneObject*, uint32_t, EndOfEventCallback, void*) override {
    note();
    return 0;
  }
  void set_parameter(AudioId, float, SceneObject*, int) override {}
  void set_state(std::string_view, std::string_view) override {}
  void set_switch(std::string_view, std::string_view, SceneObject&) override {}
  void register_object(SceneObject&) override {}
  void unregister_object(SceneObject&) override {}
  void set_object_position(SceneObject&, Vector3, Vector3) override {}
  void update() override {}

  // Never reset, so the warning appears once per process even if engines come and go.
  bool noted = false;

 private:
  void note() {
    if (noted) return;
    noted = true;
    log::warning("No sound engine started: nothing is heard");
  }
};

SilentEngine& silent() {
  static SilentEngine engine;
  return engine;
}

// A function-local static is initialised on first use, so static initialisers in other source
// files can call install() in any order.
IAudioEngine*& slot() {
  static IAudioEngine* engine = nullptr;
  return engine;
}

// Frame phase 9 drives whichever engine is installed.
[[maybe_unused]] const bool registered_phase =
    (FrameLoop::add_system(FramePhase::audio, 0, "audio", [] { current().update(); }), true);

}  // namespace

IAudioEngine& current() {
  IAudioEngine* e = slot();
  return e ? *e : silent();
}

// Replaces the previous pointer without deleting it. An engine must be uninstalled before it is
// destroyed, or the next frame's update() would use a dangling pointer.
void install(IAudioEngine* engine) { slot() = engine; }

IAudioEngine* installed() { return slot(); }

}  // namespace engine::audio
