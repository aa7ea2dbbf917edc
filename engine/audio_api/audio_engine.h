#pragma once
// The event-based sound engine as the game sees it: banks, events posted on
// scene objects, game parameters, states and switches, end-of-event
// callbacks. The game talks only to IAudioEngine; engine/audio/ holds the
// real engine (OpenAL, loopback and null outputs) and this library a
// recording engine for tests.
//
// Names are case-insensitive: an id is FNV-1a 32 over the ASCII-lower-cased
// name, so "Global_Music_Menu_Start" and "global_music_menu_start" post the
// same event. Main thread only.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "engine/core/enum_names.h"
#include "engine/core/math.h"

namespace engine {
class SceneObject;
}

namespace engine::audio {

using AudioId = uint32_t;    // the id of an event, parameter, state, switch or bank name
using BankId = uint32_t;     // 0: no bank
using PlayingId = uint32_t;  // one post of an event; 0: nothing was posted

// FNV-1a 32 over the ASCII-lower-cased name.
constexpr AudioId id_of(std::string_view name) {
  uint32_t h = 2166136261u;
  for (char c : name) {
    unsigned char b = static_cast<unsigned char>(c);
    if (b >= 'A' && b <= 'Z') b = static_cast<unsigned char>(b - 'A' + 'a');
    h ^= b;
    h *= 16777619u;
  }
  return h;
}

#define ENGINE_AUDIO_RESULT_VALUES(V, A) \
  V(success) V(file_not_found) V(invalid_bank) V(bank_not_loaded) V(invalid_name) V(no_engine)
ENGINE_ENUM(AudioResult, int, ENGINE_AUDIO_RESULT_VALUES)

// Flags of post_event.
enum PostFlags : uint32_t {
  post_none = 0,
  // Deliver the end-of-event callback once every voice the post started has ended.
  post_end_of_event = 1u << 0,
};

#define ENGINE_AUDIO_CALLBACK_TYPE_VALUES(V, A) V(end_of_event)
ENGINE_ENUM(CallbackType, int, ENGINE_AUDIO_CALLBACK_TYPE_VALUES)

struct CallbackInfo {
  void* cookie = nullptr;
  PlayingId playing_id = 0;
  AudioId event_id = 0;
};

// Delivered on the main thread by process_pending_callbacks().
using EndOfEventCallback = std::function<void(void* cookie, CallbackType type, const CallbackInfo& info)>;

struct BankLoad {
  AudioResult result = AudioResult::no_engine;
  BankId bank = 0;
};

class IAudioEngine {
 public:
  virtual ~IAudioEngine() = default;

  // ---- banks
  // Loads "<bank file>" from the media root synchronously. Loading a bank
  // that is loaded already counts one more user and gives the same id.
  virtual BankLoad load_bank(std::string_view file) = 0;
  // Drops one user of the bank; the last one unloads it, stopping its voices.
  virtual AudioResult unload_bank(BankId bank) = 0;
  // The same through the bank's name, with a count of users.
  virtual AudioResult load_bank_by_name(std::string_view file) = 0;
  virtual AudioResult release_bank_by_name(std::string_view file) = 0;

  // ---- callbacks
  // Delivers the queued end-of-event callbacks (phase 9 calls it too).
  virtual void process_pending_callbacks() = 0;
  // Drops the queued and future callbacks of the cookie.
  virtual void cancel_event_callbacks(void* cookie) = 0;

  // ---- language of the localised media ("English(UK)")
  virtual void set_current_language(std::string_view name) = 0;

  // ---- events: null object = a 2-D sound; an object without a SoundObject
  // plays at its position at post time. Unknown names give 0.
  virtual PlayingId post_event(AudioId event, SceneObject* object, uint32_t flags = post_none,
                               EndOfEventCallback callback = {}, void* cookie = nullptr) = 0;
  virtual PlayingId post_event(std::string_view event, SceneObject* object, uint32_t flags = post_none,
                               EndOfEventCallback callback = {}, void* cookie = nullptr) = 0;

  // ---- game parameters, states, switches
  // A null object sets the global value; an object's own value overrides it.
  virtual void set_parameter(AudioId parameter, float value, SceneObject* object = nullptr,
                             int interpolation_ms = 0) = 0;
  virtual void set_parameter(std::string_view parameter, float value, SceneObject* object = nullptr,
                             int interpolation_ms = 0) {
    set_parameter(id_of(parameter), value, object, interpolation_ms);
  }
  virtual void set_state(std::string_view group, std::string_view state) = 0;
  virtual void set_switch(std::string_view group, std::string_view value, SceneObject& object) = 0;

  // ---- scene objects (the SoundObject and Listener components call these)
  virtual void register_object(SceneObject& object) = 0;
  // The object's sounds stop with it.
  virtual void unregister_object(SceneObject& object) = 0;
  virtual void set_object_position(SceneObject& object, Vector3 position, Vector3 forward) = 0;

  // Frame phase 9: listener and sound positions, parameter ramps, voices,
  // then the pending callbacks.
  virtual void update() = 0;
};

// The engine the game talks to: the installed one, else a silent engine that
// accepts every call and says once in the log that there is no sound.
IAudioEngine& current();
// Installs an engine (not owned); null uninstalls it.
void install(IAudioEngine* engine);
IAudioEngine* installed();

}  // namespace engine::audio
