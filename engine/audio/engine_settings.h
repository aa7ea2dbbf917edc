#pragma once
// The sound engine's bring-up settings, carried by the engine object
// ("Sound/SoundEngineInstance"): which output, how many voices, and where
// the banks are. Its creation starts the running engine once per process.
#include <string>

#include "engine/core/application_info.h"
#include "engine/core/object.h"
#include "engine/core/registry.h"

namespace engine::audio {

class EngineSettings : public Behaviour {
 public:
  // OpenAL falls back to no device when none opens. A run configured
  // without audio (tests, headless tools) always uses no device.
  AudioBackend output = AudioBackend::OpenAL;
  int max_voices = 48;
  // The folder of the banks and their media/, below the content root.
  std::string media_root = "sound";

  void on_create() override;

  template <class V>
  void visit(V& v) {
    v("output", output);
    v("max_voices", max_voices);
    v("media_root", media_root);
  }
};

}  // namespace engine::audio
