#pragma once
// What the application knows about itself without a window: its
// configuration, where its content and its persistent data live, the
// system language and the frame-rate target.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/enum_names.h"

namespace engine {

#define ENGINE_SYSTEM_LANGUAGE_VALUES(V, A) V(English) V(French) V(German) V(Spanish) V(Other)
ENGINE_ENUM(SystemLanguage, int, ENGINE_SYSTEM_LANGUAGE_VALUES)

#define ENGINE_VIDEO_BACKEND_VALUES(V, A) V(Window) V(Offscreen) V(None)
ENGINE_ENUM(VideoBackend, int, ENGINE_VIDEO_BACKEND_VALUES)

#define ENGINE_AUDIO_BACKEND_VALUES(V, A) V(OpenAL) V(Loopback) V(Null) V(Recording)
ENGINE_ENUM(AudioBackend, int, ENGINE_AUDIO_BACKEND_VALUES)

#define ENGINE_CLOCK_KIND_VALUES(V, A) V(System) V(Manual)
ENGINE_ENUM(ClockKind, int, ENGINE_CLOCK_KIND_VALUES)

struct EngineConfig {
  // Roots. An empty content root means none (the client configures the one
  // it was installed with); an empty persistent directory means
  // $XDG_DATA_HOME/<organization>/<application>.
  std::filesystem::path content_root;
  std::filesystem::path persistent_dir;
  std::string organization = "Hexmarch";
  std::string application = "Hexmarch";

  // Window, applied when it is created.
  int window_width = 1280;
  int window_height = 720;
  bool fullscreen = false;
  bool vsync = true;
  int msaa_samples = 0;

  // Backends.
  VideoBackend video = VideoBackend::Window;
  AudioBackend audio = AudioBackend::OpenAL;
  ClockKind clock = ClockKind::System;

  // The device profile; empty means <content root>/settings/device-profile.json.
  // ENGINE_DEVICE_PROFILE in the environment overrides both.
  std::filesystem::path device_profile;
};

class ApplicationInfo {
 public:
  // Installs the configuration (the run loop calls this at init). Paths
  // derived from the previous configuration are forgotten.
  static void configure(EngineConfig config);
  static const EngineConfig& config();

  // The directory for preferences and other per-user data: the configured
  // one, else $XDG_DATA_HOME/<org>/<app>, else ~/.local/share/<org>/<app>.
  // Directories it creates get mode 0700. Empty (after logging an error)
  // when no location can be found or created.
  static const std::filesystem::path& persistent_dir();
  static std::filesystem::path content_root();
  static std::filesystem::path device_profile_path();

  // The device profile's language when it names one, else the locale
  // (LC_ALL, LC_MESSAGES, LANG, first one set).
  static SystemLanguage system_language();
  // A language from a locale name ("fr_FR.UTF-8", "de", "C") or a language
  // name ("French"); nullopt for an empty text.
  static std::optional<SystemLanguage> language_from_text(std::string_view text);

  // Frames per second the loop paces to; -1 means unlimited.
  static int target_frame_rate();
  static void set_target_frame_rate(int fps);
};

}  // namespace engine
