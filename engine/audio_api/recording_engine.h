#pragma once
// An audio engine that plays nothing and records every call: the frame, the
// call, the name or id, the object's name and the values. Needs no banks:
// every name is accepted. A posted event plays until the test ends it, and
// its end-of-event callback is then queued for process_pending_callbacks().
#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/audio_api/audio_engine.h"
#include "engine/core/object.h"

namespace engine::audio {

class RecordingAudioEngine : public IAudioEngine {
 public:
  struct Call {
    int64_t frame = 0;
    // "load_bank", "unload_bank", "load_bank_by_name", "release_bank_by_name",
    // "process_pending_callbacks", "cancel_event_callbacks", "set_current_language",
    // "post_event", "set_parameter", "set_state", "set_switch", "register_object",
    // "unregister_object", "set_object_position".
    std::string call;
    std::string name;  // a name, or the name last seen with the id ("" when never seen)
    AudioId id = 0;
    std::string object;  // the object's name; "" for none
    std::vector<float> values;
    std::string value;  // a state's or switch's value
  };

  struct Post {
    PlayingId playing = 0;
    AudioId event = 0;
    std::string name;
    Handle<SceneObject> object;
    uint32_t flags = 0;
    EndOfEventCallback callback;
    void* cookie = nullptr;
  };

  // ---- what a test sets
  // Loads of these bank files fail with file_not_found.
  std::set<std::string, std::less<>> failing_banks;

  // ---- what a test reads
  const std::vector<Call>& calls() const { return calls_; }
  std::vector<Call> calls_of(std::string_view call) const;
  // Calls of the kind whose name matches exactly.
  int count(std::string_view call, std::string_view name) const;
  void clear_calls() { calls_.clear(); }
  // The posts that have not ended, in posting order.
  const std::vector<Post>& playing() const { return playing_; }
  bool is_playing(std::string_view event_name) const;
  // Users of a loaded bank file (0 when not loaded).
  int bank_users(std::string_view file) const;
  std::optional<float> parameter(AudioId parameter, const SceneObject* object = nullptr) const;
  std::string state(std::string_view group) const;
  const std::string& language() const { return language_; }
  size_t queued_callbacks() const { return queued_.size(); }

  // Ends one post, or every post of an event name; their callbacks (when
  // asked for) are queued.
  void end_event(PlayingId playing);
  void end_events(std::string_view event_name);

  // ---- IAudioEngine
  BankLoad load_bank(std::string_view file) override;
  AudioResult unload_bank(BankId bank) override;
  AudioResult load_bank_by_name(std::string_view file) override;
  AudioResult release_bank_by_name(std::string_view file) override;
  void process_pending_callbacks() override;
  void cancel_event_callbacks(void* cookie) override;
  void set_current_language(std::string_view name) override;
  PlayingId post_event(AudioId event, SceneObject* object, uint32_t flags = post_none, EndOfEventCallback callback = {},
                       void* cookie = nullptr) override;
  PlayingId post_event(std::string_view event, SceneObject* object, uint32_t flags = post_none,
                       EndOfEventCallback callback = {}, void* cookie = nullptr) override;
  void set_parameter(AudioId parameter, float value, SceneObject* object = nullptr, int interpolation_ms = 0) override;
  void set_parameter(std::string_view parameter, float value, SceneObject* object = nullptr,
                     int interpolation_ms = 0) override;
  void set_state(std::string_view group, std::string_view state) override;
  void set_switch(std::string_view group, std::string_view value, SceneObject& object) override;
  void register_object(SceneObject& object) override;
  void unregister_object(SceneObject& object) override;
  void set_object_position(SceneObject& object, Vector3 position, Vector3 forward) override;
  void update() override;

 private:
  Call& record(std::string call, std::string name, AudioId id, const SceneObject* object);
  std::string name_of(AudioId id) const;
  void remember(std::string_view name);
  void deliver_queued();

  struct Queued {
    EndOfEventCallback callback;
    CallbackInfo info;
  };

  std::vector<Call> calls_;
  std::vector<Post> playing_;
  std::vector<Queued> queued_;
  std::unordered_map<AudioId, std::string> names_;
  std::map<std::string, int, std::less<>> bank_users_;
  std::map<BankId, std::string> bank_files_;
  std::map<std::pair<AudioId, uint64_t>, float> parameters_;  // (parameter, object key): value
  std::map<std::string, std::string, std::less<>> states_;
  std::string language_;
  PlayingId next_playing_ = 1;
};

}  // namespace engine::audio
