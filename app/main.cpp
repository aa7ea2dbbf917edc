// hexmarch: the client executable. Opens the window (offscreen where there is
// no display), installs the services of every layer, brings up the
// application singleton (its settings holder with the settings assets, the
// stored quality, language and options), loads the start scene and runs the
// frame loop at the target frame rate until the window closes.
//
//   hexmarch [--frames N]   quit by itself after N frames (smoke runs)
#include <charconv>
#include <cstring>
#include <exception>
#include <string_view>

#include "engine/core/application_info.h"
#include "engine/core/frame.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/platform/application.h"
#include "engine/render/graphics.h"
#include "app/Services.h"
#include "shell/Client.h"

namespace {

// The scene the client starts in until the boot scenes exist.
constexpr const char* kStartScene = "Start";
// The frame rate the game paces to.
constexpr int kTargetFrameRate = 30;

}  // namespace

int main(int argc, char** argv) {
  int max_frames = -1;
  for (int i = 1; i < argc; ++i) {
    std::string_view arg = argv[i];
    if (arg == "--frames" && i + 1 < argc) {
      std::string_view n = argv[++i];
      auto [p, ec] = std::from_chars(n.data(), n.data() + n.size(), max_frames);
      if (ec != std::errc() || p != n.data() + n.size() || max_frames < 0) {
        engine::log::error("--frames needs a non-negative number, not \"{}\"", n);
        return 2;
      }
    } else {
      engine::log::error("unknown argument \"{}\"; usage: hexmarch [--frames N]", arg);
      return 2;
    }
  }

  engine::EngineConfig config;
  config.content_root = HEXMARCH_CONTENT_DIR;
  if (!engine::Application::init(config)) return 1;
  // Draw every frame through the window's GL context. Without one (a machine
  // whose GL cannot start) the client still runs, drawing nothing.
  const bool drawing = engine::Graphics::attach_to_application();
  if (!drawing) engine::log::warning("no GL ES context: the client runs without drawing");
  engine::ApplicationInfo::set_target_frame_rate(kTargetFrameRate);
  ZarizadirEzoder::InstallServices(drawing);
  try {
    ZarizadirEzoder::Client::Instance();
  } catch (const std::exception& e) {
    // A settings asset is missing or unreadable: there is no client to run.
    engine::log::error("The client could not start: {}", e.what());
    engine::Application::shutdown();
    return 1;
  }
  engine::Scenes::load(kStartScene);

  if (max_frames >= 0) {
    engine::Application::run_frames(max_frames);
    engine::Application::quit();
    engine::Application::run_frames(1);  // carries out the quit: on_quit, then every scene destroyed
    ZarizadirEzoder::Client::DestroyInstance();
    engine::Application::shutdown();
  } else {
    engine::Application::run();
    ZarizadirEzoder::Client::DestroyInstance();
  }
  engine::log::info("hexmarch closed cleanly");
  return 0;
}
