#pragma once
// The engine's own audio sources, beside the event engine: an AudioClip is
// an Ogg Vorbis asset (resources/<path>.ogg) whose samples are loaded and
// unloaded on request, and an AudioSource plays one clip on its object
// through the running sound engine's output.
#include <cstdint>
#include <memory>
#include <string>

#include "engine/audio/media.h"
#include "engine/core/object.h"
#include "engine/core/registry.h"
#include "engine/core/resources.h"

namespace engine::audio {

struct Media;

class AudioClip : public Asset {
 public:
  // `encoded` is the file's Ogg Vorbis data, read once through the resource
  // folder's confinement; the samples are decoded from it on request.
  AudioClip(std::filesystem::path file, std::string encoded, MediaInfo info);
  ~AudioClip() override;

  // Seconds of media.
  float length() const { return static_cast<float>(info_.seconds()); }
  const MediaInfo& info() const { return info_; }
  // A clip that loads its samples by itself when it is first played; others
  // are loaded by whoever needs them ready.
  bool preload_audio_data = false;

  // Decodes the samples (true when they are loaded afterwards).
  bool load_audio_data();
  void unload_audio_data();
  bool is_loaded() const { return media_ != nullptr; }
  // How many times the samples were decoded.
  int load_count() const { return load_count_; }

  // The decoded media, or null.
  const std::shared_ptr<Media>& media() const { return media_; }

 private:
  std::filesystem::path file_;  // for messages
  std::string encoded_;
  MediaInfo info_;
  std::shared_ptr<Media> media_;
  int load_count_ = 0;
};

class AudioSource : public Behaviour {
 public:
  AssetRef<AudioClip> clip;
  float volume = 1;
  float pitch = 1;
  bool loop = false;
  // 0: heard the same everywhere; 1: placed at the object.
  float spatial_blend = 0;

  // Plays the clip from its start (stopping what this source played).
  void play();
  void stop();
  bool is_playing() const;

  void on_destroy() override;

  template <class V>
  void visit(V& v) {
    v("clip", clip);
    v("volume", volume);
    v("pitch", pitch);
    v("loop", loop);
    v("spatial_blend", spatial_blend);
  }

 private:
  uint32_t voice_ = 0;
};

}  // namespace engine::audio
