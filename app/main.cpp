// hexmarch: the client executable. Opens the window (offscreen where there is
// no display), installs the services of every layer, brings up the
// application singleton (its settings holder with the settings assets, the
// stored quality, language and options), registers the scenes built by code,
// loads the splash scene and runs the frame loop at the target frame rate
// until the window closes.
//
//   hexmarch [--frames N] [--deployment FILE] [--script FILE] [--capture DIR] [--step-hashes FILE]
//     --frames N          quit by itself after N frames (smoke and end-to-end runs)
//     --deployment FILE   server addresses and extra trust anchors of a
//                         deployment in place of the packaged ones (app/Deployment.h)
//     --script FILE       plays the file's timed input and checks
//                         (engine/script/script.h); the client closes when
//                         the script ends, with exit code 0, or when a step
//                         fails, with 1 and the failure in the log
//     --capture DIR       where the script's "capture NAME" writes NAME.png
//     --step-hashes FILE  a duel's time line, the battle state's digest of
//                         every computed step (app/StepHashLog.h)
#include <cstring>
#include <exception>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <string_view>

#include "engine/audio/sound_engine.h"
#include "engine/core/application_info.h"
#include "engine/core/frame.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/platform/application.h"
#include "engine/render/gl.h"
#include "engine/render/graphics.h"
#include "engine/render/texture.h"
#include "engine/script/player.h"
#include "engine/script/script.h"
#include "app/ConsoleNarrative.h"
#include "realm/client/ClientRealm.h"
#include "shell/ClientComponent.h"
#include "app/Deployment.h"
#include "app/Scenes.h"
#include "app/ScriptGameState.h"
#include "app/StepHashLog.h"
#include "battle/client/BattleSceneServices.h"
#include "app/Services.h"
#include "shell/BootScenes.h"
#include "shell/Client.h"
#include "base/ParsingHelpers.h"

namespace {

// The first scene: the legal notice, then the consent scene and the login.
constexpr const char* kStartScene = ZarizadirEzoder::Splash::SceneName;
// The frame rate the game paces to.
constexpr int kTargetFrameRate = 30;

// The start-up's last steps in the log, once each: the realm layout read and
// the first realm state read (seen after the frame's updates), the first
// frame drawn with them, and the loading overlay gone from over the realm.
// The start-up benchmark times the client by these lines and the scene
// switches.
class StartupMarks {
 public:
  explicit StartupMarks(bool drawing) : m_drawing(drawing) {}
  bool done() const { return m_overlayGone; }
  void after_updates() {
    if (m_stateRead) return;
    auto* realm = engine::find_first<ZarizadirEzoder::ClientRealm>();
    if (!realm) return;
    if (!m_layoutRead && realm->RealmState()) {
      m_layoutRead = true;
      engine::log::info("Start-up: realm layout read");
    }
    // ConnectCompleted goes out in the first update that holds the layout,
    // the first state and the realm's renderer.
    if (realm->ConnectCompletedSent()) {
      m_stateRead = true;
      engine::log::info("Start-up: first realm state read");
    }
  }
  void after_render() {
    if (!m_stateRead || done()) return;
    if (!m_firstFrame) {
      m_firstFrame = true;
      // Finished, not only handed to GL: the swap would wait for it anyway.
      if (m_drawing) glFinish();
      engine::log::info("Start-up: first realm frame drawn");
    }
    ZarizadirEzoder::ILoadingPanel* overlay = ZarizadirEzoder::ClientComponent::LoadingPanel();
    if (!overlay || overlay->IsHidden()) {
      m_overlayGone = true;
      engine::log::info("Start-up: loading overlay gone");
    }
  }

 private:
  bool m_drawing = false;
  bool m_layoutRead = false;
  bool m_stateRead = false;
  bool m_firstFrame = false;
  bool m_overlayGone = false;
};

}  // namespace

int main(int argc, char** argv) {
  int max_frames = -1;
  std::optional<std::string> deployment_file;
  std::optional<std::string> script_file;
  std::optional<std::filesystem::path> capture_dir;
  std::optional<std::filesystem::path> step_hashes_file;
  for (int i = 1; i < argc; ++i) {
    std::string_view arg = argv[i];
    if (arg == "--deployment" && i + 1 < argc) {
      deployment_file = argv[++i];
    } else if (arg == "--script" && i + 1 < argc) {
      script_file = argv[++i];
    } else if (arg == "--capture" && i + 1 < argc) {
      capture_dir = argv[++i];
    } else if (arg == "--step-hashes" && i + 1 < argc) {
      step_hashes_file = argv[++i];
    } else if (arg == "--frames" && i + 1 < argc) {
      std::string_view n = argv[++i];
      const std::optional<int> frames = ParsingHelpers::TryParseNumber<int>(n, 0);
      if (!frames) {
        engine::log::error("--frames needs a non-negative number, not \"{}\"", n);
        return 2;
      }
      max_frames = *frames;
    } else {
      engine::log::error("unknown argument \"{}\"; usage: hexmarch [--frames N] [--deployment FILE] [--script FILE] [--capture DIR] "
                         "[--step-hashes FILE]",
                         arg);
      return 2;
    }
  }

  std::optional<ZarizadirEzoder::DeploymentSettings> deployment;
  if (deployment_file) {
    deployment = ZarizadirEzoder::ReadDeploymentSettings(*deployment_file);
    if (!deployment) return 2;
    // Before the first connection is set up.
    if (!ZarizadirEzoder::ApplyDeploymentTrustAndAccount(*deployment)) return 2;
  }
  std::optional<engine::script::ParseResult> script;
  if (script_file) {
    std::ifstream in(*script_file, std::ios::binary);
    if (!in) {
      engine::log::error("--script: cannot read \"{}\"", *script_file);
      return 2;
    }
    script = engine::script::parse(std::string(std::istreambuf_iterator<char>(in), {}));
    if (!script->ok()) {
      engine::log::error("--script \"{}\": {}", *script_file, script->error);
      return 2;
    }
  }
  if (capture_dir) {
    std::error_code ec;
    std::filesystem::create_directories(*capture_dir, ec);
    if (ec || !std::filesystem::is_directory(*capture_dir)) {
      engine::log::error("--capture: cannot make the folder \"{}\"", capture_dir->string());
      return 2;
    }
  }

  std::unique_ptr<ZarizadirEzoder::StepHashLog> step_hashes;
  if (step_hashes_file) {
    step_hashes = std::make_unique<ZarizadirEzoder::StepHashLog>();
    if (!step_hashes->Open(*step_hashes_file)) {
      engine::log::error("--step-hashes: cannot write \"{}\"", step_hashes_file->string());
      return 2;
    }
  }

  ZarizadirEzoder::ConsoleNarrative::Say("starting");
  // The list of live render textures is made before any render texture
  // (the pool's included), so it is destroyed after them at exit.
  (void)engine::RenderTexture::all();
  engine::EngineConfig config;
  const std::optional<std::filesystem::path> content = ZarizadirEzoder::InstalledContentRoot(
      ZarizadirEzoder::RunningExecutable());
  if (!content) {
    engine::log::error("The client's content folder is missing beside the executable");
    return 1;
  }
  config.content_root = *content;
  if (!engine::Application::init(config)) return 1;
  // Draw every frame through the window's GL context. Without one (a machine
  // whose GL cannot start) the client still runs, drawing nothing.
  const bool drawing = engine::Graphics::attach_to_application();
  if (!drawing) engine::log::warning("no GL ES context: the client runs without drawing");
  engine::ApplicationInfo::set_target_frame_rate(kTargetFrameRate);
  ZarizadirEzoder::InstallServices(drawing);
  if (step_hashes) ZarizadirEzoder::BattleSceneServices::Get().Steps.Install(std::move(step_hashes));
  try {
    ZarizadirEzoder::Client::Instance();
  } catch (const std::exception& e) {
    // A settings asset is missing or unreadable: there is no client to run.
    engine::log::error("The client could not start: {}", e.what());
    engine::Application::shutdown();
    return 1;
  }
  if (deployment && !ZarizadirEzoder::ApplyDeploymentClientSettings(*deployment)) {
    ZarizadirEzoder::Client::DestroyInstance();
    engine::Application::shutdown();
    return 2;
  }
  ZarizadirEzoder::RegisterScenes();
  ZarizadirEzoder::ConsoleNarrative::Start(drawing);
  // Every scene switch in the log: where a run went is readable afterwards.
  engine::Scenes::on_loaded().add([](engine::Scene& scene, engine::LoadMode mode) {
    engine::log::info("Scene \"{}\" loaded{}", scene.name(), mode == engine::LoadMode::additive ? " beside" : "");
  });
  // The script's player steps once every frame, after the frame was drawn,
  // and ends the run when the script ends or fails.
  ZarizadirEzoder::ScriptGameState scriptGame;
  std::unique_ptr<engine::script::Player> player;
  if (script) {
    engine::script::Player::Options options;
    options.capture_dir = capture_dir;
    options.locate = ZarizadirEzoder::ScriptGameState::Locate;
    player = std::make_unique<engine::script::Player>(std::move(script->commands), &scriptGame, std::move(options));
    if (std::string error = player->validate(); !error.empty()) {
      engine::log::error("--script \"{}\": {}", *script_file, error);
      ZarizadirEzoder::Client::DestroyInstance();
      engine::Application::shutdown();
      return 2;
    }
    engine::FrameHooks& hooks = engine::FrameLoop::hooks();
    hooks.render = [render = std::move(hooks.render), p = player.get()] {
      if (render) render();
      if (p->finished() || p->failed()) return;
      p->on_frame_drawn();
      if (p->failed()) {
        engine::log::error("Script failed: {}", p->failure());
        engine::Application::quit();
      } else if (p->finished()) {
        engine::log::info("Script finished");
        engine::Application::quit();
      }
    };
  }
  StartupMarks startupMarks(drawing);
  {
    engine::FrameHooks& hooks = engine::FrameLoop::hooks();
    hooks.audio = [audio = std::move(hooks.audio), marks = &startupMarks] {
      marks->after_updates();
      if (audio) audio();
    };
    hooks.render = [render = std::move(hooks.render), marks = &startupMarks] {
      if (render) render();
      marks->after_render();
    };
  }
  engine::Scenes::load(kStartScene);

  if (max_frames >= 0) {
    engine::Application::run_frames(max_frames);
    engine::Application::quit();
    engine::Application::run_frames(1);  // carries out the quit: on_quit, then every scene destroyed
    ZarizadirEzoder::Client::DestroyInstance();
    engine::audio::SoundEngine::stop_instance();
    engine::Application::shutdown();
  } else {
    // The client's objects go before the window and its GL context, as
    // after a bounded run.
    engine::FrameLoop::run();
    ZarizadirEzoder::Client::DestroyInstance();
    engine::audio::SoundEngine::stop_instance();
    engine::Application::shutdown();
  }
  engine::log::info("hexmarch closed cleanly");
  ZarizadirEzoder::ConsoleNarrative::Say("closed");
  if (player && !player->finished()) {
    // Closed before the script's end (the frame bound, or the window).
    if (!player->failed())
      engine::log::error("Script failed: the client closed at line {} of the script, before its end",
                         player->current_line());
    return 1;
  }
  return 0;
}
