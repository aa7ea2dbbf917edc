/*
 * Starts the shared sound engine when the component is created, using its voice limit, output and
 * media root.
 */
#include "engine/audio/engine_settings.h"

#include "engine/audio/bank.h"
#include "engine/audio/sound_engine.h"
#include "engine/core/log.h"

namespace engine::audio {

ENGINE_COMPONENT(EngineSettings, "audio::EngineSettings", Behaviour);

void EngineSettings::on_create() {
  // The first instance wins: with an engine already running, these settings are ignored.
  if (SoundEngine::instance()) return;
  if (!is_confined_path(media_root)) {
    log::error("audio::EngineSettings: the media root \"{}\" must be a folder below the content root", media_root);
    return;
  }
  SoundEngine::Config config;
  const AudioBackend configured = ApplicationInfo::config().audio;
  // A Null or Recording backend in the application's configuration overrides this component's own
  // output and gives a Null one.
  config.output = configured == AudioBackend::Null || configured == AudioBackend::Recording ? AudioBackend::Null
                                                                                              : output;
  config.max_voices = max_voices;
  config.media_root = ApplicationInfo::content_root() / media_root;
  SoundEngine::start_instance(config);
}

}  // namespace engine::audio
