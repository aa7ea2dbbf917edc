/*
 * Registers the loader that turns .ogg resources into clips and lets a source play its clip
 * through the running sound engine. The loader probes the file and rejects unreadable or overlong
 * media; the clip keeps the encoded bytes, so its samples can be decoded, dropped and decoded
 * again. A source holds just a voice number, and without an engine instance play and stop only
 * reset it to 0.
 */
#include "engine/audio/audio_source.h"

#include "engine/audio/sound_engine.h"
#include "engine/core/log.h"

namespace engine::audio {

ENGINE_COMPONENT(AudioSource, "audio::AudioSource", Behaviour);

namespace {

// resources/<path>.ogg loads as a clip; only the headers are read until the
// samples are asked for.
[[maybe_unused]] const bool registered_loader = [] {
  Resources::register_loader(".ogg", [](const ResourceFile& file, std::string_view path) -> std::shared_ptr<Asset> {
    std::string error;
    auto info = probe_media_memory(file.bytes().data(), file.bytes().size(), error);
    if (!info) {
      log::error("Audio clip \"{}\" {}", path, error);
      return nullptr;
    }
    if (info->seconds() > kMaxDecodeSeconds) {
      log::error("Audio clip \"{}\" is too long to be decoded whole", path);
      return nullptr;
    }
    return std::make_shared<AudioClip>(file.path, file.contents, *info);
  });
  return true;
}();

}  // namespace

AudioClip::AudioClip(std::filesystem::path file, std::string encoded, MediaInfo info)
    : file_(std::move(file)), encoded_(std::move(encoded)), info_(info) {}

AudioClip::~AudioClip() = default;

// Returns early when samples are present, so load_count_ rises only on a real decode. A failed
// decode leaves media_ null, and a later call tries again.
bool AudioClip::load_audio_data() {
  if (media_) return true;
  std::string error;
  auto decoded = decode_media_memory(reinterpret_cast<const uint8_t*>(encoded_.data()), encoded_.size(), error);
  if (!decoded) {
    log::error("Audio clip \"{}\" {}", name(), error);
    return false;
  }
  auto media = std::make_shared<Media>();
  media->file = file_;
  media->info = decoded->info;
  media->samples = std::move(decoded->samples);
  media_ = std::move(media);
  ++load_count_;
  return true;
}

// Drops the clip's own reference only: anyone who copied the pointer from media() keeps the
// samples alive.
void AudioClip::unload_audio_data() { media_.reset(); }

void AudioSource::play() {
  // voice_ holds one number, so the old voice must be stopped before it is overwritten.
  stop();
  if (SoundEngine* engine = SoundEngine::instance()) voice_ = engine->play_clip(*this);
}

void AudioSource::stop() {
  if (SoundEngine* engine = SoundEngine::instance()) engine->stop_clip(voice_);
  voice_ = 0;
}

bool AudioSource::is_playing() const {
  SoundEngine* engine = SoundEngine::instance();
  return engine && engine->is_clip_playing(voice_);
}

void AudioSource::on_destroy() { stop(); }

}  // namespace engine::audio
