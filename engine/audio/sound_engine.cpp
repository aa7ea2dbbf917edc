/*
 * Turns banks of events, sounds and containers into playing voices, heard through an OpenAL device
 * or only timed when there is none. Loading a bank parses it, gets its media and rebuilds the
 * lookup tables; posting an event finds its bank, runs its actions in order and picks sounds down
 * through containers. update() then moves listener and voices, steps ramps and fades, and finds
 * voices that have run out. Ending is in two steps: a voice is marked ended, and reap() later
 * removes it, counts down its event and queues the callback. Voices point into bank definitions
 * and media own device buffers, so teardown goes voices, banks, device.
 */
#include "engine/audio/sound_engine.h"

#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>

#include "engine/audio/audio_source.h"
#include "engine/audio_api/components.h"
#include "engine/core/log.h"
#include "engine/core/registry.h"
#include "engine/core/time.h"

namespace engine::audio {

namespace fs = std::filesystem;

namespace {

// Streams keep this many buffers of this length queued.
constexpr int kStreamBuffers = 4;
// At 48000 Hz this is 12000 frames a buffer, so four buffers hold one second. update() has to come
// round well within that time, or a streamed source runs dry.
constexpr double kStreamBufferSeconds = 0.25;

// check_info() in the media code lets through only one or two channels, so whatever is not stereo
// here is mono.
ALenum al_format(int channels) { return channels == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16; }

}  // namespace

namespace {
// Every OpenAL device opened counts one up; media buffers made for an
// earlier device are made anew.
uint64_t g_al_generation = 0;
// The device whose context is current (0: none); a buffer is only deleted
// while its own device is.
uint64_t g_live_al_generation = 0;
// The static is built on the first call and, unless stop_instance() empties it earlier, destroyed
// at process exit.
std::unique_ptr<SoundEngine>& running() {
  static std::unique_ptr<SoundEngine> engine;
  return engine;
}
}  // namespace

// A buffer name means something only on the device that made it. Media made under generation 1 and
// freed while generation 2 is live must leave the name alone, since the new device may have given
// the same number to another buffer.
Media::~Media() {
  if (al_buffer != 0 && al_generation == g_live_al_generation && alcGetCurrentContext())
    alDeleteBuffers(1, &al_buffer);
}

// The OpenAL side: the device (a real one, or the loopback renderer) and
// its context.
struct SoundEngine::Al {
  // Counting before use makes the first device generation 1, which keeps 0 free to mean that no
  // device is live. A failed open uses up a number too, which does no harm because numbers are
  // only compared for equality.
  uint64_t generation = ++g_al_generation;
  ALCdevice* device = nullptr;
  ALCcontext* context = nullptr;
  bool loopback = false;
  LPALCRENDERSAMPLESSOFT render = nullptr;

  // Also cleans up after an open that failed half way, so each handle is tested. The live
  // generation is cleared first, so media freed later does not touch this device, and only if it
  // is still this one's, so an old device going away does not disown a newer one.
  ~Al() {
    if (g_live_al_generation == generation) g_live_al_generation = 0;
    if (context) {
      // OpenAL does not destroy a context that is current, and a device is closed only after its
      // context is gone.
      if (alcGetCurrentContext() == context) alcMakeContextCurrent(nullptr);
      alcDestroyContext(context);
    }
    if (device) alcCloseDevice(device);
  }

  static std::unique_ptr<Al> open_device() {
    auto al = std::make_unique<Al>();
    al->device = alcOpenDevice(nullptr);
    if (!al->device) return nullptr;
    al->context = alcCreateContext(al->device, nullptr);
    // On failure the unique_ptr runs ~Al(), which frees whatever was opened so far. The generation
    // becomes live only after the context is current, because buffer deletion relies on both.
    if (!al->context || !alcMakeContextCurrent(al->context)) return nullptr;
    g_live_al_generation = al->generation;
    return al;
  }

  // Opens a device that plays nowhere and hands its mix to render(). Its functions belong to an
  // extension, so they are looked up at run time and either one missing counts as failure.
  static std::unique_ptr<Al> open_loopback(int rate) {
    if (!alcIsExtensionPresent(nullptr, "ALC_SOFT_loopback")) return nullptr;
    auto open = reinterpret_cast<LPALCLOOPBACKOPENDEVICESOFT>(alcGetProcAddress(nullptr, "alcLoopbackOpenDeviceSOFT"));
    auto al = std::make_unique<Al>();
    al->render = reinterpret_cast<LPALCRENDERSAMPLESSOFT>(alcGetProcAddress(nullptr, "alcRenderSamplesSOFT"));
    if (!open || !al->render) return nullptr;
    al->device = open(nullptr);
    if (!al->device) return nullptr;
    al->loopback = true;
    // Pairs of attribute and value, ended by a 0. Stereo float output is what render() relies on
    // when it counts two floats for each frame.
    const ALCint attrs[] = {ALC_FORMAT_CHANNELS_SOFT, ALC_STEREO_SOFT, ALC_FORMAT_TYPE_SOFT, ALC_FLOAT_SOFT,
                            ALC_FREQUENCY, rate, 0};
    al->context = alcCreateContext(al->device, attrs);
    if (!al->context || !alcMakeContextCurrent(al->context)) return nullptr;
    g_live_al_generation = al->generation;
    return al;
  }
};

// One sounding or waiting instance of a sound. It waits out its delay with `started` false, then
// plays, and once `ended` is set it stays in the list only until reap() removes it. Clip voices
// leave `playing`, `event` and `bank` at 0.
struct SoundEngine::Voice {
  uint32_t id = 0;
  PlayingId playing = 0;
  AudioId event = 0;
  BankId bank = 0;
  // Points into the owning bank's definition, or at own_sound for a clip. It is not owned here, so
  // a bank's voices must be gone before the bank is.
  const SoundDef* sound = nullptr;
  std::unique_ptr<SoundDef> own_sound;  // engine audio sources describe their own
  Handle<SceneObject> source_object;    // an engine audio source's object, followed
  // Shared with the bank or clip, so samples and device buffer last at least as long as the voice
  // using them.
  std::shared_ptr<Media> media;
  std::vector<AudioId> path;  // the containers the sound was picked through, then the sound
  ObjectKey object = 0;
  std::string object_name;
  bool follows = false;  // posted on a tracked sound object
  Vector3 position;
  double delay = 0;  // seconds left before it starts
  bool started = false;
  bool ended = false;
  bool stopping = false;
  // A fade of 500 ms has a rate of 2 per second; the rate is kept positive and update() takes the
  // direction from the target.
  float fade = 1, fade_target = 1, fade_rate = 0;  // per second
  double elapsed = 0;
  float gain = 1, distance_gain = 1, pitch = 1, pan = 0;
  // OpenAL
  ALuint source = 0;
  // Set only for streamed media on an open device. Each voice has its own stream, so two voices of
  // one long sound read at separate positions.
  std::unique_ptr<MediaStream> stream;
  std::vector<ALuint> stream_buffers;
  bool stream_done = false;
};

// Packs the slot's generation above its index: generation 2 in slot 5 gives 0x200000005. An object
// that reuses the slot under a new generation gets another key and does not inherit the old one's
// switches or parameters. 0 stands for no object.
SoundEngine::ObjectKey SoundEngine::key_of(const SceneObject* o) {
  if (!o) return 0;
  return (static_cast<uint64_t>(o->slot_generation()) << 32) | o->slot_index();
}

SoundEngine::SoundEngine(Config config) : config_(std::move(config)), random_(config_.seed) {
  config_.max_voices = std::clamp(config_.max_voices, 1, 256);
  // The output stays Null until a device has really opened, so it reports what is in use and not
  // what was asked for.
  output_ = AudioBackend::Null;
  if (config_.output == AudioBackend::OpenAL) {
    // The same variable that silences SDL silences this engine, so a run with SDL's dummy or disk
    // driver does not open a real device.
    const char* driver = std::getenv("SDL_AUDIODRIVER");
    bool dummy = driver && (std::strcmp(driver, "dummy") == 0 || std::strcmp(driver, "disk") == 0);
    if (!dummy) al_ = Al::open_device();
    if (al_) {
      output_ = AudioBackend::OpenAL;
    } else {
      al_.reset();
      log::info("No audio device opened: sounds are timed without being heard");
    }
  } else if (config_.output == AudioBackend::Loopback) {
    al_ = Al::open_loopback(config_.loopback_rate);
    if (al_) {
      output_ = AudioBackend::Loopback;
    } else {
      al_.reset();
      log::warning("The loopback audio device could not be opened: sounds are timed without being heard");
    }
  }
  // With a rolloff factor of 1 this model gives reference distance divided by distance, the same
  // formula apply() uses for distance_gain.
  if (al_) alDistanceModel(AL_INVERSE_DISTANCE_CLAMPED);
}

// The order matters. Voices go first, since their sources hold buffers and their `sound` points
// into banks; then the banks, whose media delete their buffers while the device is still live; the
// device goes last.
SoundEngine::~SoundEngine() {
  if (installed() == this) install(nullptr);
  for (auto& v : voices_) release_voice(*v);
  voices_.clear();
  banks_.clear();
  event_bank_.clear();
  al_.reset();
}

// ---------------------------------------------------------------- inspection

std::vector<SoundEngine::VoiceInfo> SoundEngine::voices() const {
  std::vector<VoiceInfo> out;
  for (const auto& v : voices_) {
    // Voices marked ended but not yet reaped are left out, so a caller sees a stop at once.
    if (v->ended) continue;
    VoiceInfo i;
    i.playing = v->playing;
    i.event = v->event;
    i.sound = v->sound->name;
    i.object = v->object_name;
    i.position = v->position;
    i.spatial = v->sound->spatial;
    i.looping = v->sound->loop;
    i.streamed = v->media && v->media->streamed;
    i.started = v->started;
    i.gain = v->gain;
    i.distance_gain = v->distance_gain;
    i.pitch = v->pitch;
    i.pan = v->pan;
    i.elapsed = v->elapsed;
    out.push_back(std::move(i));
  }
  return out;
}

// Looks from the narrowest scope to the widest: the object's own value, the global value, the
// default in a loaded bank, then 0. During a ramp the stored value is the one reached so far, not
// the target.
float SoundEngine::parameter_value(AudioId parameter, const SceneObject* object) const {
  if (object) {
    auto it = object_params_.find({key_of(object), parameter});
    if (it != object_params_.end()) return it->second.value;
  }
  auto g = global_params_.find(parameter);
  if (g != global_params_.end()) return g->second.value;
  auto d = parameter_defs_.find(parameter);
  return d != parameter_defs_.end() ? d->second->default_value : 0.0f;
}

std::string SoundEngine::state(std::string_view group) const {
  // States are stored as ids, so the text comes from state_names_. A group that was never set
  // gives an empty string.
  auto it = states_.find(id_of(group));
  if (it == states_.end()) return {};
  auto n = state_names_.find(it->second);
  return n != state_names_.end() ? n->second : std::string();
}

bool SoundEngine::is_bank_loaded(std::string_view file) const { return bank_users(file) > 0; }

int SoundEngine::bank_users(std::string_view file) const {
  BankId id = id_of(file);
  for (const auto& b : banks_)
    if (b->id == id) return b->users;
  return 0;
}

void SoundEngine::render(float* out, int frames) {
  if (frames <= 0) return;
  if (!al_ || !al_->loopback) {
    // The buffer is filled with silence when there is no loopback device, so the caller can use it
    // either way. 256 frames take 512 floats.
    std::fill(out, out + static_cast<size_t>(frames) * 2, 0.0f);
    return;
  }
  al_->render(al_->device, out, frames);
}

void SoundEngine::log_unknown(AudioId id, std::string_view name) {
  // The insert fails for an id already seen, which keeps an event posted every frame from flooding
  // the log.
  if (!unknown_logged_.insert(id).second) return;
  if (name.empty())
    log::warning("Sound event {} is in no loaded bank", id);
  else
    log::warning("Sound event \"{}\" is in no loaded bank", name);
}

// --------------------------------------------------------------------- banks

SoundEngine::LoadedBank* SoundEngine::find_bank(BankId id) {
  for (auto& b : banks_)
    if (b->id == id) return b.get();
  return nullptr;
}

// Rebuilds the lookup tables from nothing. They hold raw pointers into the banks, so this must run
// after each change to banks_. Where two banks define the same bus or parameter, try_emplace keeps
// the one loaded first.
void SoundEngine::index_banks() {
  event_bank_.clear();
  buses_.clear();
  parameter_defs_.clear();
  for (auto& b : banks_) {
    for (const auto& [id, ev] : b->def.events) event_bank_.try_emplace(id, b.get());
    for (const auto& bus : b->def.buses) buses_.try_emplace(id_of(bus.name), &bus);
    for (const auto& p : b->def.parameters) parameter_defs_.try_emplace(id_of(p.name), &p);
  }
}

std::shared_ptr<Media> SoundEngine::load_media(const fs::path& file, std::string& error) {
  std::string key = file.lexically_normal().string();
  // The cache holds weak references: media is shared while a bank or voice uses it and freed after
  // the last one lets go. Normalising the path makes "a/../b.ogg" and "b.ogg" one entry. A new or
  // expired entry locks to null and is loaded below.
  if (auto cached = media_cache_[key].lock()) return cached;
  auto info = probe_media(file, error);
  if (!info) return nullptr;
  auto media = std::make_shared<Media>();
  media->file = file;
  media->info = *info;
  // Long sounds keep only their file name and info here; play() opens a stream for each voice. A
  // sound of exactly 5 seconds streams.
  if (info->seconds() >= kStreamFromSeconds) {
    media->streamed = true;
  } else {
    auto decoded = decode_media(file, error);
    if (!decoded) return nullptr;
    // The decoded length replaces the probed one, because a damaged file may yield fewer frames
    // than its header states.
    media->info = decoded->info;
    media->samples = std::move(decoded->samples);
    if (al_) {
      media->al_generation = al_->generation;
      alGenBuffers(1, &media->al_buffer);
      alBufferData(media->al_buffer, al_format(media->info.channels), media->samples.data(),
                   static_cast<ALsizei>(media->samples.size() * sizeof(int16_t)), media->info.sample_rate);
    }
  }
  media_cache_[key] = media;
  return media;
}

// Loads all or nothing: the new bank joins banks_ only after its text, event ids and media have
// passed, so an early return drops it and leaves the engine as it was. Loading a bank again just
// adds a user, and each load needs its own unload.
BankLoad SoundEngine::load_bank(std::string_view file) {
  if (!is_confined_path(file)) {
    log::error("Sound bank \"{}\": a bank is named by a relative path inside the media root", file);
    return {AudioResult::invalid_name, 0};
  }
  BankId id = id_of(file);
  if (LoadedBank* b = find_bank(id)) {
    ++b->users;
    return {AudioResult::success, id};
  }
  fs::path path = config_.media_root / fs::path(std::string(file));
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    log::error("Sound bank \"{}\" is missing", file);
    return {AudioResult::file_not_found, 0};
  }
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  auto bank = std::make_unique<LoadedBank>();
  bank->file = std::string(file);
  bank->id = id;
  bank->users = 1;
  try {
    bank->def = parse_bank(text, bank->file);
  } catch (const ContentError& e) {
    log::error("{}", e.what());
    return {AudioResult::invalid_bank, 0};
  }
  for (const auto& [eid, ev] : bank->def.events) {
    // event_bank_ maps an event to a single bank, so a second definition would be unreachable. The
    // whole bank is refused instead.
    if (event_bank_.count(eid)) {
      log::error("Sound bank \"{}\": event \"{}\" is defined by a bank already loaded", file, ev.name);
      return {AudioResult::invalid_bank, 0};
    }
  }
  fs::path media_dir = config_.media_root / "media";
  // With the language "fr" and a media folder "vo", files come from media/fr/vo below the root.
  // The language is read at load time, so changing it later does not affect banks already loaded.
  if (bank->def.localised) media_dir /= language_;
  if (!bank->def.media.empty()) media_dir /= bank->def.media;
  for (const auto& [sid, sound] : bank->def.sounds) {
    std::string error;
    auto media = load_media(media_dir / sound.file, error);
    if (!media) {
      // The media errors are written as predicates, such as "is missing", to complete this
      // sentence.
      log::error("Sound bank \"{}\": media \"{}\" of sound \"{}\" {}", file, sound.file, sound.name, error);
      return {AudioResult::invalid_bank, 0};
    }
    bank->media[sid] = std::move(media);
  }
  banks_.push_back(std::move(bank));
  index_banks();
  return {AudioResult::success, id};
}

AudioResult SoundEngine::unload_bank(BankId id) {
  LoadedBank* b = find_bank(id);
  if (!b) return AudioResult::bank_not_loaded;
  // Only the last user really unloads. After two loads, the first unload leaves the bank and its
  // voices untouched.
  if (--b->users > 0) return AudioResult::success;
  // The bank's voices stop at once; their events end.
  for (auto& v : voices_)
    if (v->bank == id && !v->ended) {
      release_voice(*v);
      v->ended = true;
    }
  // The ended voices must be erased before the bank is, because their `sound` points into its
  // definition. This also queues the end callbacks of their events.
  reap();
  banks_.erase(std::remove_if(banks_.begin(), banks_.end(), [&](const auto& p) { return p->id == id; }), banks_.end());
  index_banks();
  return AudioResult::success;
}

AudioResult SoundEngine::load_bank_by_name(std::string_view file) { return load_bank(file).result; }

AudioResult SoundEngine::release_bank_by_name(std::string_view file) { return unload_bank(id_of(file)); }

void SoundEngine::set_current_language(std::string_view name) {
  // The name becomes one folder in the media path, so a slash is refused even where the path would
  // stay inside the root.
  if (!is_confined_path(name) || name.find('/') != std::string_view::npos) {
    log::error("Sound language \"{}\" is no folder name", name);
    return;
  }
  language_ = std::string(name);
}

// ----------------------------------------------------------------- callbacks

void SoundEngine::queue_callback(PlayingId playing, Playing& p) {
  // Queues instead of calling, because this runs in the middle of reap() and post_event(), where a
  // callback that posts or stops sounds would change the lists being walked.
  if (!(p.flags & post_end_of_event) || !p.callback) return;
  queued_.push_back({next_sequence_++, std::move(p.callback), CallbackInfo{p.cookie, playing, p.event}});
  // A moved-from function has no specified content; clearing it makes sure the same playing cannot
  // be queued twice.
  p.callback = {};
}

void SoundEngine::process_pending_callbacks() {
  // Callbacks queued while delivering wait for the next call.
  const uint64_t last = next_sequence_ - 1;
  // With sequences 5 and 6 waiting, `last` is 6. If callback 5 causes an end that is queued as 7,
  // the loop stops before it, so callbacks that keep posting events cannot hold it forever.
  while (!queued_.empty() && queued_.front().sequence <= last) {
    // Taken out of the queue before the call, since the callback may itself queue or cancel
    // entries.
    Queued q = std::move(queued_.front());
    queued_.pop_front();
    q.callback(q.info.cookie, CallbackType::end_of_event, q.info);
  }
}

// Covers both callbacks already queued and those of events still playing. The sounds themselves go
// on. Once this returns, the cookie is no longer passed to a callback, unless it is posted again.
void SoundEngine::cancel_event_callbacks(void* cookie) {
  queued_.erase(std::remove_if(queued_.begin(), queued_.end(), [&](const Queued& q) { return q.info.cookie == cookie; }),
                queued_.end());
  for (auto& [id, p] : playing_)
    if (p.cookie == cookie) p.callback = {};
}

// -------------------------------------------------------------------- events

const SoundDef* SoundEngine::resolve(const BankDef& bank, AudioId target, ObjectKey key, std::vector<AudioId>& path,
                                     int depth) {
  // Follows a target down through nested containers until it reaches a sound, adding each id to
  // `path` so a later stop can name any container on the way. The depth limit ends containers that
  // refer to each other in a circle. Null means that nothing plays.
  if (depth > kMaxContainerDepth) return nullptr;
  path.push_back(target);
  if (auto s = bank.sounds.find(target); s != bank.sounds.end()) return &s->second;
  auto c = bank.containers.find(target);
  if (c == bank.containers.end()) return nullptr;
  const ContainerDef& def = c->second;
  std::string child;
  switch (def.type) {
    case ContainerType::random: {
      // The history belongs to the container id, not the object, so all posting objects share it.
      // With three children, avoid_repeat 1 and history {2}, the choice is between 0 and 1;
      // picking 0 makes the history {2, 0}, trimmed to {0}.
      auto& history = random_history_[target];
      std::vector<size_t> allowed;
      for (size_t i = 0; i < def.children.size(); ++i)
        if (std::find(history.begin(), history.end(), i) == history.end()) allowed.push_back(i);
      if (allowed.empty()) return nullptr;
      size_t pick = allowed[static_cast<size_t>(random_.range(0, static_cast<int>(allowed.size())))];
      if (def.avoid_repeat > 0) {
        history.push_back(pick);
        while (static_cast<int>(history.size()) > def.avoid_repeat) history.pop_front();
      }
      child = def.children[pick];
      break;
    }
    case ContainerType::switch_:
    case ContainerType::state: {
      // A switch is looked up for the posting object, a state for the whole engine. A group not
      // set, or a value without a case, falls to the default child.
      std::optional<AudioId> value;
      if (def.type == ContainerType::switch_) {
        if (auto s = switches_.find({key, def.group_id}); s != switches_.end()) value = s->second;
      } else if (auto s = states_.find(def.group_id); s != states_.end()) {
        value = s->second;
      }
      auto it = value ? def.cases.find(*value) : def.cases.end();
      child = it != def.cases.end() ? it->second : def.default_child;
      break;
    }
  }
  if (child.empty()) return nullptr;
  return resolve(bank, id_of(child), key, path, depth + 1);
}

// Marks at most one voice ended, enough for the one voice its callers then add. The caller must
// reap() afterwards to remove it. Voices still waiting out a delay count as live.
void SoundEngine::make_room() {
  int live = 0;
  for (auto& v : voices_)
    if (!v->ended) ++live;
  if (live < config_.max_voices) return;
  // The quietest non-looping voice goes first; loops only when nothing else is left.
  Voice* victim = nullptr;
  // Uses the gains from the last apply(). A voice at gain 0.5 with distance gain 0.2 scores 0.1
  // and goes before one at 0.3; on a tie the earlier voice in the list goes.
  auto loudness = [](const Voice& v) { return v.gain * v.distance_gain; };
  for (int pass = 0; pass < 2 && !victim; ++pass) {
    for (auto& v : voices_) {
      if (v->ended || (pass == 0 && v->sound->loop)) continue;
      if (!victim || loudness(*v) < loudness(*victim)) victim = v.get();
    }
  }
  if (victim) {
    release_voice(*victim);
    victim->ended = true;
  }
}

void SoundEngine::play(const LoadedBank& bank, const ActionDef& action, PlayingId playing, AudioId event,
                       SceneObject* object) {
  ObjectKey key = key_of(object);
  std::vector<AudioId> path;
  // The sound and its media are found before make_room(), so an action that plays nothing does not
  // cost another voice its place.
  const SoundDef* sound = resolve(bank.def, action.target_id, key, path, 0);
  if (!sound) return;
  auto media = bank.media.find(id_of(sound->name));
  if (media == bank.media.end()) return;
  make_room();
  reap();
  auto v = std::make_unique<Voice>();
  v->id = next_voice_++;
  v->playing = playing;
  v->event = event;
  v->bank = bank.id;
  v->sound = sound;
  v->media = media->second;
  v->path = std::move(path);
  v->object = key;
  if (object) {
    v->object_name = object->name();
    auto t = tracked_.find(key);
    // A registered object's voice follows it. Any other object only gives the position at the time
    // of posting, and the voice stays there.
    v->follows = t != tracked_.end();
    v->position = v->follows ? t->second.position : object->transform().position();
  }
  v->delay = action.delay_ms / 1000.0;
  if (action.fade_ms > 0) {
    v->fade = 0;
    v->fade_target = 1;
    // A fade-in of 250 ms has a rate of 4 per second.
    v->fade_rate = 1000.0f / static_cast<float>(action.fade_ms);
  }
  if (al_) {
    open_source(*v, sound->spatial && object);
    if (v->media->streamed) {
      std::string error;
      v->stream = MediaStream::open(v->media->file, error);
      if (!v->stream) {
        log::error("Sound \"{}\": streamed media {}", sound->name, error);
        // The voice is not yet in voices_ nor counted in playing_, so freeing its source and
        // returning is enough.
        release_voice(*v);
        return;
      }
      v->stream_buffers.resize(kStreamBuffers);
      alGenBuffers(kStreamBuffers, v->stream_buffers.data());
    } else {
      alSourcei(v->source, AL_BUFFER, static_cast<ALint>(v->media->al_buffer));
      // Whole buffers loop in OpenAL itself. Streams must not use this flag, since it would repeat
      // the queued buffers; they loop by rewinding the decoder.
      alSourcei(v->source, AL_LOOPING, sound->loop ? AL_TRUE : AL_FALSE);
    }
  }
  // Counted only when nothing can fail any more; reap() takes the count back when the voice goes.
  ++playing_[playing].voices;
  Voice& ref = *v;
  voices_.push_back(std::move(v));
  // Sets gain, pitch and position before the source starts, so the first samples are not heard at
  // default settings. `ref` stays valid because only the owning pointer moved.
  apply(ref);
  if (ref.delay <= 0) start_voice(ref);
}

// Without spatial placement the source is relative to the listener and has no rolloff, so moving
// the listener does not change how it is heard.
void SoundEngine::open_source(Voice& v, bool spatial) {
  alGenSources(1, &v.source);
  alSourcei(v.source, AL_SOURCE_RELATIVE, spatial ? AL_FALSE : AL_TRUE);
  alSourcef(v.source, AL_REFERENCE_DISTANCE, v.sound->min_distance);
  alSourcef(v.source, AL_MAX_DISTANCE, v.sound->max_distance);
  alSourcef(v.source, AL_ROLLOFF_FACTOR, spatial ? 1.0f : 0.0f);
}

void SoundEngine::start_voice(Voice& v) {
  // Set even without a device, because update() times the voice from here on.
  v.started = true;
  if (!al_ || !v.source) return;
  if (v.stream) {
    // Prime the queue; refill() keeps it topped up.
    const int frames = static_cast<int>(v.media->info.sample_rate * kStreamBufferSeconds);
    std::vector<int16_t> chunk(static_cast<size_t>(frames) * v.media->info.channels);
    for (ALuint b : v.stream_buffers) {
      int got = v.stream->read(chunk.data(), frames);
      // At the end of a looping stream the decoder goes back to the start and reads again. A short
      // read just before the end is queued as a shorter buffer.
      if (got == 0 && v.sound->loop && v.stream->rewind()) got = v.stream->read(chunk.data(), frames);
      if (got == 0) {
        v.stream_done = true;
        break;
      }
      alBufferData(b, al_format(v.media->info.channels), chunk.data(),
                   static_cast<ALsizei>(got * v.media->info.channels * sizeof(int16_t)), v.media->info.sample_rate);
      alSourceQueueBuffers(v.source, 1, &b);
    }
  }
  alSourcePlay(v.source);
}

void SoundEngine::refill(Voice& v) {
  if (!v.stream || v.stream_done) return;
  ALint processed = 0;
  alGetSourcei(v.source, AL_BUFFERS_PROCESSED, &processed);
  const int frames = static_cast<int>(v.media->info.sample_rate * kStreamBufferSeconds);
  std::vector<int16_t> chunk(static_cast<size_t>(frames) * v.media->info.channels);
  // Swaps each played buffer for the next chunk. When the stream ends, the buffer just taken stays
  // unqueued, but stream_buffers still lists it, so release_voice() deletes it.
  while (processed-- > 0) {
    ALuint b = 0;
    alSourceUnqueueBuffers(v.source, 1, &b);
    int got = v.stream->read(chunk.data(), frames);
    if (got == 0 && v.sound->loop && v.stream->rewind()) got = v.stream->read(chunk.data(), frames);
    if (got == 0) {
      v.stream_done = true;
      break;
    }
    alBufferData(b, al_format(v.media->info.channels), chunk.data(),
                 static_cast<ALsizei>(got * v.media->info.channels * sizeof(int16_t)), v.media->info.sample_rate);
    alSourceQueueBuffers(v.source, 1, &b);
  }
  // A source that ran dry before the refill stops; restart it.
  ALint state = 0;
  alGetSourcei(v.source, AL_SOURCE_STATE, &state);
  ALint queued = 0;
  alGetSourcei(v.source, AL_BUFFERS_QUEUED, &queued);
  // Not restarted once the stream is done: the buffers left in the queue have been played, and
  // starting the source would play them over again.
  if (state != AL_PLAYING && queued > 0 && !v.stream_done) alSourcePlay(v.source);
}

// May be called more than once, as a source of 0 returns at once. The source is stopped, emptied
// and deleted before its stream buffers, because OpenAL refuses to delete a buffer still attached
// to a source. The buffer of whole media belongs to Media and stays. Callers set `ended`
// themselves.
void SoundEngine::release_voice(Voice& v) {
  if (!al_ || !v.source) return;
  alSourceStop(v.source);
  alSourcei(v.source, AL_BUFFER, 0);
  alDeleteSources(1, &v.source);
  v.source = 0;
  if (!v.stream_buffers.empty()) alDeleteBuffers(static_cast<ALsizei>(v.stream_buffers.size()), v.stream_buffers.data());
  v.stream_buffers.clear();
  v.stream.reset();
}

void SoundEngine::stop_where(const std::function<bool(const Voice&)>& match, int fade_ms) {
  for (auto& v : voices_) {
    if (v->ended || !match(*v)) continue;
    // A voice still in its delay has not been heard, so it ends at once even when a fade was asked
    // for. Voices are only marked here, which keeps this loop valid; callers reap() later.
    if (fade_ms <= 0 || !v->started) {
      release_voice(*v);
      v->ended = true;
    } else {
      v->stopping = true;
      v->fade_target = 0;
      // The rate assumes a full fade. With 400 ms it is 2.5 per second, so a voice already at 0.5
      // is silent after 200 ms.
      v->fade_rate = 1000.0f / static_cast<float>(fade_ms);
    }
  }
}

void SoundEngine::reap() {
  for (auto it = voices_.begin(); it != voices_.end();) {
    Voice& v = **it;
    if (!v.ended) {
      ++it;
      continue;
    }
    release_voice(v);
    PlayingId playing = v.playing;
    it = voices_.erase(it);
    auto p = playing_.find(playing);
    // The event being posted is spared even at zero voices, since a later action of it may start
    // another; post_event() settles it at the end. Clip voices carry playing 0 and find no entry
    // here.
    if (p != playing_.end() && --p->second.voices <= 0 && playing != posting_) {
      queue_callback(playing, p->second);
      playing_.erase(p);
    }
  }
}

PlayingId SoundEngine::post_event(std::string_view event, SceneObject* object, uint32_t flags,
                                  EndOfEventCallback callback, void* cookie) {
  AudioId id = id_of(event);
  // Checked here as well so the warning can show the name; the overload below knows only the id.
  if (!event_bank_.count(id)) {
    log_unknown(id, event);
    return 0;
  }
  return post_event(id, object, flags, std::move(callback), cookie);
}

PlayingId SoundEngine::post_event(AudioId event, SceneObject* object, uint32_t flags, EndOfEventCallback callback,
                                  void* cookie) {
  auto b = event_bank_.find(event);
  if (b == event_bank_.end()) {
    log_unknown(event, {});
    return 0;
  }
  // The reference holds through all the actions, because none of them loads or unloads a bank and
  // callbacks are only queued.
  LoadedBank& bank = *b->second;
  const EventDef& def = bank.def.events.at(event);
  PlayingId playing = next_playing_++;
  // 0 is what callers get for an event that did not post, so the counter skips it when it wraps.
  if (next_playing_ == 0) next_playing_ = 1;
  Playing& p = playing_[playing];
  p.event = event;
  p.flags = flags;
  p.callback = std::move(callback);
  p.cookie = cookie;
  ObjectKey key = key_of(object);
  posting_ = playing;
  for (const ActionDef& a : def.actions) {
    switch (a.type) {
      case ActionType::play:
        play(bank, a, playing, event, object);
        break;
      case ActionType::stop: {
        AudioId target = a.target_id;
        bool everywhere = a.everywhere;
        stop_where(
            [&](const Voice& v) {
              // An event never stops its own voices here, so one that plays a sound and then stops
              // the same target silences the earlier posts and keeps the new one.
              if (v.playing == playing) return false;
              if (!everywhere && v.object != key) return false;
              // A target of 0 matches any sound. Otherwise the id may be the sound itself or any
              // container it was picked through.
              return target == 0 || std::find(v.path.begin(), v.path.end(), target) != v.path.end();
            },
            a.fade_ms);
        break;
      }
      case ActionType::stop_bus: {
        AudioId bus = a.bus_id;
        // Unlike a stop action, this reaches voices of all objects, those just started by the same
        // event included.
        stop_where([&](const Voice& v) { return v.sound->bus_id == bus; }, a.fade_ms);
        break;
      }
      case ActionType::set_state:
        set_state(a.group, a.state);
        break;
      case ActionType::set_parameter:
        // An event posted without an object sets the global value, even if the action is not
        // marked global.
        set_parameter(a.parameter_id, a.value, a.global ? nullptr : object, a.interpolation_ms);
        break;
    }
  }
  posting_ = 0;
  reap();
  // Looked up again because reap() may have erased the entry, which would leave `p` dangling.
  auto it = playing_.find(playing);
  if (it != playing_.end() && it->second.voices <= 0) {
    // It started nothing: it has ended already.
    queue_callback(playing, it->second);
    playing_.erase(it);
  }
  return playing;
}

// ------------------------------------------------- parameters, states, switches

void SoundEngine::set_parameter(AudioId parameter, float value, SceneObject* object, int interpolation_ms) {
  // A NaN would pass through the clamp and spread into gains and pitches, so values that are not
  // finite are dropped.
  if (!std::isfinite(value)) return;
  auto d = parameter_defs_.find(parameter);
  if (d != parameter_defs_.end()) value = std::clamp(value, d->second->min, d->second->max);
  ParamValue* slot;
  bool fresh;
  if (object) {
    auto [it, inserted] = object_params_.try_emplace({key_of(object), parameter});
    slot = &it->second;
    fresh = inserted;
    // A new per-object value ramps from what the object read before.
    if (inserted) slot->value = parameter_value(parameter, nullptr);
  } else {
    auto [it, inserted] = global_params_.try_emplace(parameter);
    slot = &it->second;
    fresh = inserted;
    // The first global value ramps from the bank's default, which is what readers saw until now.
    if (inserted) slot->value = d != parameter_defs_.end() ? d->second->default_value : 0.0f;
  }
  (void)fresh;
  interpolation_ms = std::clamp(interpolation_ms, 0, kMaxBankMs);
  if (interpolation_ms == 0) {
    // A length of 0 means no ramp is running, so an immediate value also cancels one in progress.
    slot->value = slot->to = value;
    slot->length_ms = 0;
    return;
  }
  // Starting from the value reached so far keeps a ramp that interrupts another from jumping.
  slot->from = slot->value;
  slot->to = value;
  slot->elapsed_ms = 0;
  slot->length_ms = interpolation_ms;
}

void SoundEngine::step_ramp(ParamValue& p, double dt_ms) {
  if (p.length_ms <= 0) return;
  p.elapsed_ms += dt_ms;
  if (p.elapsed_ms >= p.length_ms) {
    p.value = p.to;
    p.length_ms = 0;
    return;
  }
  // From 0 to 10 over 200 ms, the value is 2.5 after 50 ms. The last step above stores the target
  // itself, so rounding cannot leave it slightly off.
  p.value = p.from + (p.to - p.from) * static_cast<float>(p.elapsed_ms / p.length_ms);
}

void SoundEngine::set_state(std::string_view group, std::string_view state) {
  AudioId s = id_of(state);
  // Containers read states when a sound is picked, so a change affects later plays and not voices
  // already sounding. Switches work the same way.
  states_[id_of(group)] = s;
  state_names_[s] = std::string(state);
}

void SoundEngine::set_switch(std::string_view group, std::string_view value, SceneObject& object) {
  switches_[{key_of(&object), id_of(group)}] = id_of(value);
}

// ----------------------------------------------------------------- objects

void SoundEngine::register_object(SceneObject& object) {
  // Registering again refreshes the entry. Voices posted before the object was registered do not
  // start following it.
  Tracked& t = tracked_[key_of(&object)];
  t.object = Handle<SceneObject>(&object);
  t.position = object.transform().position();
  t.forward = object.transform().forward();
}

void SoundEngine::unregister_object(SceneObject& object) {
  ObjectKey key = key_of(&object);
  tracked_.erase(key);
  // The object's sounds stop with it, and what was set on it is forgotten.
  stop_where([&](const Voice& v) { return v.object == key; }, 0);
  reap();
  for (auto it = object_params_.begin(); it != object_params_.end();)
    it = it->first.first == key ? object_params_.erase(it) : std::next(it);
  for (auto it = switches_.begin(); it != switches_.end();)
    it = it->first.first == key ? switches_.erase(it) : std::next(it);
}

void SoundEngine::set_object_position(SceneObject& object, Vector3 position, Vector3 forward) {
  auto it = tracked_.find(key_of(&object));
  if (it == tracked_.end()) return;
  // Moves the object's following voices at once. For a live object the next update() reads the
  // transform again and replaces this position.
  it->second.position = position;
  it->second.forward = forward;
  for (auto& v : voices_)
    if (v->follows && v->object == it->first) v->position = position;
}

// ---------------------------------------------------- engine audio sources

uint32_t SoundEngine::play_clip(AudioSource& source) {
  if (!source.clip || !source.scene_object()) return 0;
  AudioClip& clip = *source.clip;
  // The clip's samples are loaded on first play; 0 tells the caller that no voice was started.
  if (!clip.is_loaded() && !clip.load_audio_data()) return 0;
  const std::shared_ptr<Media>& media = clip.media();
  make_room();
  reap();
  auto v = std::make_unique<Voice>();
  v->id = next_voice_++;
  // The source's settings are copied into a definition of the voice's own, so apply() and update()
  // treat it like a bank sound. Later changes to the source do not reach a voice already playing.
  auto def = std::make_unique<SoundDef>();
  def->name = clip.name();
  def->loop = source.loop;
  // A volume that is not finite becomes silence, and such a pitch becomes normal speed.
  def->volume = std::clamp(std::isfinite(source.volume) ? source.volume : 0.0f, 0.0f, 16.0f);
  def->pitch = std::clamp(std::isfinite(source.pitch) ? source.pitch : 1.0f, 0.125f, 8.0f);
  // There is no partial blend: 0.5 is fully placed in space, 0.49 is plain 2-D.
  def->spatial = source.spatial_blend >= 0.5f;
  v->own_sound = std::move(def);
  v->sound = v->own_sound.get();
  v->media = media;
  SceneObject& object = *source.scene_object();
  v->object = key_of(&object);
  v->object_name = object.name();
  v->source_object = Handle<SceneObject>(&object);
  v->position = object.transform().position();
  if (al_) {
    // A clip's buffer is made on first play, and again after a device change, because the old name
    // belonged to a device that is gone. Playing again on the same device reuses it.
    if (media->al_buffer == 0 || media->al_generation != al_->generation) {
      media->al_generation = al_->generation;
      alGenBuffers(1, &media->al_buffer);
      alBufferData(media->al_buffer, al_format(media->info.channels), media->samples.data(),
                   static_cast<ALsizei>(media->samples.size() * sizeof(int16_t)), media->info.sample_rate);
    }
    open_source(*v, v->sound->spatial);
    alSourcei(v->source, AL_BUFFER, static_cast<ALint>(media->al_buffer));
    alSourcei(v->source, AL_LOOPING, v->sound->loop ? AL_TRUE : AL_FALSE);
  }
  uint32_t id = v->id;
  Voice& ref = *v;
  voices_.push_back(std::move(v));
  apply(ref);
  start_voice(ref);
  return id;
}

void SoundEngine::stop_clip(uint32_t voice) {
  if (voice == 0) return;
  stop_where([&](const Voice& v) { return v.id == voice; }, 0);
  reap();
}

bool SoundEngine::is_clip_playing(uint32_t voice) const {
  if (voice == 0) return false;
  return std::any_of(voices_.begin(), voices_.end(), [&](const auto& v) { return v->id == voice && !v->ended; });
}

// ---------------------------------------------------------- running engine

SoundEngine* SoundEngine::instance() { return running().get(); }

// Only the call that creates the engine uses its config; later calls get the running engine and
// their config is ignored.
SoundEngine& SoundEngine::start_instance(Config config) {
  if (!running()) {
    running() = std::make_unique<SoundEngine>(std::move(config));
    // An engine a test installed first stays the current one.
    if (!installed()) install(running().get());
  }
  return *running();
}

void SoundEngine::stop_instance() { running().reset(); }

// ------------------------------------------------------------------ phase 9

float SoundEngine::bus_gain(AudioId bus) const {
  // Sounds without a bus, or with one that no loaded bank defines, play at full bus gain. A bus
  // curve reads the global value of its parameter, never an object's.
  if (bus == 0) return 1;
  auto it = buses_.find(bus);
  if (it == buses_.end()) return 1;
  const BusDef& def = *it->second;
  float g = def.volume;
  if (def.parameter_id) g *= def.curve.evaluate(parameter_value(def.parameter_id, nullptr));
  return g;
}

// Works out gain, pitch and pan anew from the definition each time, so repeated calls do not add
// up. Volume and pitch curves multiply, pan curves add. Volume 0.8 with a curve at 0.5, a bus at
// 0.5 and a full fade gives 0.2.
void SoundEngine::apply(Voice& v) {
  const SoundDef& s = *v.sound;
  float volume = s.volume, pitch = s.pitch, pan = s.pan;
  for (const auto& c : s.curves) {
    // The posting object's own value, else the global one.
    auto o = v.object ? object_params_.find({v.object, c.parameter_id}) : object_params_.end();
    float x = o != object_params_.end() ? o->second.value : parameter_value(c.parameter_id, nullptr);
    float y = c.curve.evaluate(x);
    switch (c.property) {
      case CurveProperty::volume:
        volume *= y;
        break;
      case CurveProperty::pitch:
        pitch *= y;
        break;
      case CurveProperty::pan:
        pan += y;
        break;
    }
  }
  v.gain = std::max(0.0f, volume * bus_gain(s.bus_id) * v.fade);
  v.pitch = std::clamp(pitch, 0.125f, 8.0f);
  // Limited to one because the 2-D position below takes a square root of 1 - pan². A pan of 0.6 is
  // placed at (0.6, 0, -0.8), at distance 1.
  v.pan = std::clamp(pan, -1.0f, 1.0f);
  const bool spatial = s.spatial && v.object != 0;
  if (spatial) {
    // With a minimum of 1 and a maximum of 50, a distance of 4 gives 0.25, and anything nearer
    // than 1 gives 1.
    float d = std::clamp(distance(v.position, listener_position_), s.min_distance, s.max_distance);
    v.distance_gain = s.min_distance / d;
  } else {
    v.distance_gain = 1;
  }
  if (al_ && v.source) {
    // distance_gain is left out on purpose: OpenAL attenuates by position itself, and sending it
    // too would apply the distance twice. It serves voices() and make_room().
    alSourcef(v.source, AL_GAIN, v.gain);
    alSourcef(v.source, AL_PITCH, v.pitch);
    if (spatial) {
      // OpenAL is right-handed with -z ahead, so z changes sign here just as it does for the
      // listener in update().
      alSource3f(v.source, AL_POSITION, v.position.x, v.position.y, -v.position.z);
    } else {
      // 2-D: a listener-relative source on the unit circle in front.
      alSource3f(v.source, AL_POSITION, v.pan, 0, -std::sqrt(std::max(0.0f, 1 - v.pan * v.pan)));
    }
  }
}

void SoundEngine::update() {
  // Unscaled time keeps sounds, fades and ramps running when game time is slowed or paused.
  const double dt = std::max(0.0, Time::unscaled_delta_time());
  const double dt_ms = dt * 1000;

  // Listener and tracked objects.
  if (Listener* l = Listener::active(); l && l->scene_object()) {
    // Without an active listener this is skipped and the last known pose stays in force.
    Transform& t = l->scene_object()->transform();
    listener_position_ = t.position();
    listener_forward_ = t.forward();
    listener_up_ = t.up();
  }
  if (al_) {
    alListener3f(AL_POSITION, listener_position_.x, listener_position_.y, -listener_position_.z);
    const ALfloat orientation[6] = {listener_forward_.x, listener_forward_.y, -listener_forward_.z,
                                    listener_up_.x,      listener_up_.y,      -listener_up_.z};
    alListenerfv(AL_ORIENTATION, orientation);
  }
  for (auto& [key, t] : tracked_) {
    SceneObject* o = t.object.get();
    if (!o) continue;
    t.position = o->transform().position();
    t.forward = o->transform().forward();
  }
  for (auto& v : voices_) {
    // If the object is gone, the handle gives null and the voice keeps its last position.
    if (SceneObject* o = v->source_object.get()) v->position = o->transform().position();
  }
  for (auto& v : voices_)
    if (v->follows) {
      auto t = tracked_.find(v->object);
      if (t != tracked_.end()) v->position = t->second.position;
    }
  // Objects destroyed without unregistering (a reset world) silence their sounds.
  for (auto it = tracked_.begin(); it != tracked_.end();) {
    if (it->second.object) {
      ++it;
      continue;
    }
    // Copied first, because the entry it comes from is erased on the next line.
    ObjectKey key = it->first;
    it = tracked_.erase(it);
    stop_where([&](const Voice& v) { return v.object == key; }, 0);
  }

  // Parameter ramps.
  for (auto& [id, p] : global_params_) step_ramp(p, dt_ms);
  // Ramps move before the voices, so apply() below already uses this update's values.
  for (auto& [id, p] : object_params_) step_ramp(p, dt_ms);

  // Voices: delays, fades, time, the end of one-shots.
  for (auto& vp : voices_) {
    Voice& v = *vp;
    if (v.ended) continue;
    if (!v.started) {
      v.delay -= dt;
      // A delay of 100 ms with updates of 40 ms leaves 60, then 20, then -20, so the voice starts
      // in the third update.
      if (v.delay > 0) continue;
      start_voice(v);
      apply(v);
      continue;
    }
    if (v.fade != v.fade_target) {
      float step = v.fade_rate * static_cast<float>(dt);
      // The min and max stop the fade exactly on its target: 0.9 with a step of 0.2 gives 1, and
      // the test above then ends the fade.
      v.fade = v.fade < v.fade_target ? std::min(v.fade_target, v.fade + step) : std::max(v.fade_target, v.fade - step);
    }
    if (v.stopping && v.fade <= 0) {
      release_voice(v);
      v.ended = true;
      continue;
    }
    // Counts time within the media, not on the clock: one second at pitch 2 adds two seconds.
    v.elapsed += dt * v.pitch;
    if (al_ && v.source) {
      refill(v);
      ALint state = 0;
      alGetSourcei(v.source, AL_SOURCE_STATE, &state);
      ALint queued = 0;
      alGetSourcei(v.source, AL_BUFFERS_QUEUED, &queued);
      // A stopped stream that still has data has only starved, and refill() restarts it. It is
      // over when the decoder has nothing more and the source has played its queue.
      bool dry = v.stream ? (v.stream_done && state == AL_STOPPED) : state == AL_STOPPED;
      if (dry) {
        v.ended = true;
        continue;
      }
    } else if (!v.sound->loop && v.elapsed >= v.media->info.seconds()) {
      // Without a source, the end comes from the media's length: three seconds at pitch 2 end
      // after 1.5. Loops go on until something stops them.
      v.ended = true;
      continue;
    }
    apply(v);
  }
  // Reaping first means that events ending in this update are reported in it. Callbacks come last,
  // when no loop over the voices is running, so they may post or stop sounds.
  reap();
  process_pending_callbacks();
}

}  // namespace engine::audio
