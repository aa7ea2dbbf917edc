#pragma once
// The sound engine: banks of sounds, containers and events, played through
// one of three outputs.
//   OpenAL    OpenAL Soft on the default device
//   Loopback  OpenAL Soft's loopback device, rendering PCM into memory (tests)
//   Null      no device: voices are kept and timed in software, and can be
//             inspected
// Main thread only. One engine may use OpenAL (or the loopback device) at a
// time; any number may use the Null output.
#include <cstdint>
#include <deque>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/audio/bank.h"
#include "engine/audio/media.h"
#include "engine/audio_api/audio_engine.h"
#include "engine/core/application_info.h"
#include "engine/core/object.h"
#include "engine/core/random.h"

namespace engine::audio {

class AudioSource;

// Media as an engine holds it: decoded samples for short sounds, only the
// file for streamed ones, and the OpenAL buffer when an OpenAL output plays it.
struct Media {
  std::filesystem::path file;
  MediaInfo info;
  bool streamed = false;
  std::vector<int16_t> samples;
  uint32_t al_buffer = 0;
  uint64_t al_generation = 0;  // the OpenAL device the buffer belongs to
  ~Media();
};

class SoundEngine final : public IAudioEngine {
 public:
  struct Config {
    AudioBackend output = AudioBackend::Null;
    int max_voices = 48;
    // Holds the bank descriptions (<root>/<Bank>.bnk) and media/.
    std::filesystem::path media_root;
    int loopback_rate = 44100;
    uint32_t seed = 0;
  };

  // One voice as the engine sees it (every output).
  struct VoiceInfo {
    PlayingId playing = 0;
    AudioId event = 0;
    std::string sound;   // the sound's name
    std::string object;  // the posting object's name; "" for a 2-D post
    Vector3 position;
    bool spatial = false;
    bool looping = false;
    bool streamed = false;
    bool started = false;  // false while a delay runs
    float gain = 0;        // volume, bus, curves and fades: everything but distance
    float distance_gain = 1;
    float pitch = 1;
    float pan = 0;
    double elapsed = 0;  // seconds of media played
  };

  explicit SoundEngine(Config config);
  ~SoundEngine() override;
  SoundEngine(const SoundEngine&) = delete;
  SoundEngine& operator=(const SoundEngine&) = delete;

  // The output in use: OpenAL falls back to Null when no device opens, and
  // when SDL_AUDIODRIVER asks for the dummy driver (headless runs).
  AudioBackend output() const { return output_; }
  const Config& config() const { return config_; }

  // ---- the running engine, started once by audio::EngineSettings, and
  // installed as the current engine unless another is installed already
  static SoundEngine* instance();
  static SoundEngine& start_instance(Config config);
  static void stop_instance();

  // ---- engine audio sources: a voice id, 0 when nothing plays
  uint32_t play_clip(AudioSource& source);
  void stop_clip(uint32_t voice);
  bool is_clip_playing(uint32_t voice) const;

  // ---- inspection
  std::vector<VoiceInfo> voices() const;
  // The value a sound on the object reads: the object's own, else the
  // global one, else the parameter's default.
  float parameter_value(AudioId parameter, const SceneObject* object = nullptr) const;
  // The state's name as last set ("" when never set).
  std::string state(std::string_view group) const;
  bool is_bank_loaded(std::string_view file) const;
  int bank_users(std::string_view file) const;
  size_t queued_callbacks() const { return queued_.size(); }
  const std::string& language() const { return language_; }
  Vector3 listener_position() const { return listener_position_; }

  // Loopback: renders interleaved stereo float frames.
  void render(float* out, int frames);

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
  using IAudioEngine::set_parameter;
  void set_parameter(AudioId parameter, float value, SceneObject* object = nullptr, int interpolation_ms = 0) override;
  void set_state(std::string_view group, std::string_view state) override;
  void set_switch(std::string_view group, std::string_view value, SceneObject& object) override;
  void register_object(SceneObject& object) override;
  void unregister_object(SceneObject& object) override;
  void set_object_position(SceneObject& object, Vector3 position, Vector3 forward) override;
  void update() override;

 private:
  struct Al;
  struct Voice;
  struct LoadedBank {
    std::string file;
    BankId id = 0;
    int users = 0;
    BankDef def;
    std::unordered_map<AudioId, std::shared_ptr<Media>> media;  // by sound id
  };
  struct Playing {
    AudioId event = 0;
    uint32_t flags = 0;
    EndOfEventCallback callback;
    void* cookie = nullptr;
    int voices = 0;
  };
  struct Tracked {
    Handle<SceneObject> object;
    Vector3 position, forward;
  };
  struct ParamValue {
    float value = 0, from = 0, to = 0;
    double elapsed_ms = 0, length_ms = 0;
  };
  struct Queued {
    uint64_t sequence = 0;
    EndOfEventCallback callback;
    CallbackInfo info;
  };

  using ObjectKey = uint64_t;
  static ObjectKey key_of(const SceneObject* o);

  LoadedBank* find_bank(BankId id);
  void index_banks();
  std::shared_ptr<Media> load_media(const std::filesystem::path& file, std::string& error);
  const SoundDef* resolve(const BankDef& bank, AudioId target, ObjectKey key, std::vector<AudioId>& path, int depth);
  void play(const LoadedBank& bank, const ActionDef& action, PlayingId playing, AudioId event, SceneObject* object);
  void stop_where(const std::function<bool(const Voice&)>& match, int fade_ms);
  void make_room();
  void open_source(Voice& v, bool spatial);
  void apply(Voice& v);
  void start_voice(Voice& v);
  void refill(Voice& v);
  void release_voice(Voice& v);
  void reap();
  void queue_callback(PlayingId playing, Playing& p);
  float bus_gain(AudioId bus) const;
  void step_ramp(ParamValue& p, double dt_ms);
  void log_unknown(AudioId id, std::string_view name);

  Config config_;
  AudioBackend output_ = AudioBackend::Null;
  std::unique_ptr<Al> al_;
  std::string language_ = "English(UK)";
  RandomGenerator random_;

  std::vector<std::unique_ptr<LoadedBank>> banks_;
  std::unordered_map<AudioId, LoadedBank*> event_bank_;
  std::unordered_map<AudioId, const BusDef*> buses_;
  std::unordered_map<AudioId, const ParameterDef*> parameter_defs_;
  std::map<std::string, std::weak_ptr<Media>> media_cache_;

  std::vector<std::unique_ptr<Voice>> voices_;
  uint32_t next_voice_ = 1;
  std::unordered_map<PlayingId, Playing> playing_;
  PlayingId next_playing_ = 1;
  PlayingId posting_ = 0;  // the post whose actions run: its end is decided when they are done
  std::deque<Queued> queued_;
  uint64_t next_sequence_ = 1;

  std::unordered_map<ObjectKey, Tracked> tracked_;
  std::unordered_map<AudioId, ParamValue> global_params_;
  std::map<std::pair<ObjectKey, AudioId>, ParamValue> object_params_;
  std::unordered_map<AudioId, AudioId> states_;
  std::unordered_map<AudioId, std::string> state_names_;
  std::map<std::pair<ObjectKey, AudioId>, AudioId> switches_;
  std::unordered_map<AudioId, std::deque<size_t>> random_history_;
  std::unordered_set<AudioId> unknown_logged_;

  Vector3 listener_position_;
  Vector3 listener_forward_{0, 0, 1};
  Vector3 listener_up_{0, 1, 0};
};

}  // namespace engine::audio
