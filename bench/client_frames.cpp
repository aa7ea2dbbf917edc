// Finished frames of the real client's realm and battle scenes at 1280x720:
// the client is started in a child process exactly as the executable starts
// it (its services, its registered scenes, its button script) against the
// local stand-in servers, walks from the splash through the consent and the
// login to the realm, and for the battle on into the realm's mission. Once
// the scene has settled, every frame of the loop is timed unpaced, with the
// GL work finished (glFinish) inside the frame's time. The battle is timed in
// its melee: after settling it plays on until fights are in progress, and
// only frames with fights in progress count (their number and the mean of
// the fights are reported); a battle where no fight starts is timed as it
// is, with a fights mean of 0.
//
// Reported, not gated: the median and 90th percentile against the 33 ms of a
// 30-frames-a-second game. The stored quality index is the benchmark's
// argument.
// On a machine shared with other work, compare runs made side by side.
// HEXMARCH_BENCH_CAPTURE=DIR keeps the last timed frame of each run there.
#include <benchmark/benchmark.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "app/Deployment.h"
#include "app/Scenes.h"
#include "battle/client/ClientBattle.h"
#include "battle/sim/BattleSimulation.h"
#include "app/Services.h"
#include "engine/audio/sound_engine.h"
#include "engine/core/application_info.h"
#include "engine/core/frame.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/platform/application.h"
#include <GLES3/gl3.h>
#include "engine/render/graphics.h"
#include "engine/testing/scratch_dir.h"
#include "shell/AutoRunner.h"
#include "shell/BootScenes.h"
#include "shell/Client.h"
#include "tests/support/stand_in_servers.h"

namespace {

constexpr double kFrameBudgetMs = 1000.0 / 30.0;
constexpr const char* kRealmScene = "RealmAndroid";
// The mission's battlefield, at whichever battlefield quality the stored
// quality gives (the scene name ends in _HQ, _MQ or _LQ).
constexpr const char* kBattleScene = "BA_grassland_autumn_";
// Frames after the scene loads before timing starts (loading overlay gone,
// camera settled, first batches built), then the frames timed.
constexpr int kSettleFrames = 150;
constexpr int kTimedFrames = 300;
// No scene reached within this many frames: the run is given up.
constexpr int kMaxFramesToScene = 20000;
// No fight begun within this many frames after settling: the battle's
// frames are timed without a melee (fights_mean 0).
constexpr int kMaxFramesToMelee = 6000;

// Fights in progress in the client's battle; 0 outside a battle.
size_t FightsInProgress() {
  const ZarizadirEzoder::ClientBattle* battle = ZarizadirEzoder::ClientBattle::Instance();
  const VozazaradAderaz::BattleSimulation* sim = battle ? battle->Simulation() : nullptr;
  return sim ? sim->Battlefield().MeleeFights().size() : 0;
}

struct Timed {
  std::vector<double> times;  // milliseconds, the frames that count
  double fights = 0;           // summed over those frames
};

enum class Target { realm, battle };

// In the child: runs the client to the target scene and gives the times of
// the frames timed there (milliseconds), or none when the scene was never
// reached (for the battle, or its melee).
Timed RunClientFrames(Target target, int qualityIndex) {
  engine::testing::ScratchDir scratch("client_frames_bench");
  test_support::StandInServers::Options options;
  options.MissionAtFirstConnect = target == Target::battle;
  test_support::StandInServers servers(options);
  const auto deploymentFile = servers.WriteDeployment(scratch / "deployment");
  // A stored quality, as a first launch's device benchmark leaves it.
  const auto prefsDir = scratch / "data" / "Hexmarch" / "Hexmarch";
  std::filesystem::create_directories(prefsDir);
  std::ofstream(prefsDir / "preferences.json")
      << R"({"format":"engine.prefs/1","entries":{"Quality":{"int":)" << qualityIndex
      << R"(},"BenchmarkFPS":{"int":30}}})";
  ::setenv("XDG_DATA_HOME", (scratch / "data").c_str(), 1);
  ::setenv("SDL_VIDEODRIVER", "offscreen", 0);
  ::setenv("SDL_AUDIODRIVER", "dummy", 0);

  auto deployment = ZarizadirEzoder::ReadDeploymentSettings(deploymentFile);
  if (!deployment || !ZarizadirEzoder::ApplyDeploymentTrustAndAccount(*deployment)) return {};
  engine::EngineConfig config;
  config.content_root = HEXMARCH_CONTENT_DIR;
  config.window_width = 1280;
  config.window_height = 720;
  if (!engine::Application::init(config)) return {};
  if (!engine::Graphics::attach_to_application()) return {};
  engine::ApplicationInfo::set_target_frame_rate(30);
  ZarizadirEzoder::InstallServices(true);
  ZarizadirEzoder::Client::Instance();
  if (!ZarizadirEzoder::ApplyDeploymentClientSettings(*deployment)) return {};
  ZarizadirEzoder::RegisterScenes();
  const std::string wanted = target == Target::realm ? kRealmScene : kBattleScene;
  bool reached = false;
  engine::Scenes::on_loaded().add([&](engine::Scene& scene, engine::LoadMode) {
    if (target == Target::realm ? scene.name() == wanted : scene.name().starts_with(wanted)) reached = true;
  });
  engine::SceneObject& runner = engine::SceneObject::create("ScriptRunner");
  runner.add_component<ZarizadirEzoder::AutoRunner>().SetCommands(
      "PrivacyToggle\nEULAToggle\nAcceptButton\n10StartGameButton\nContinue\n"
      "UIRoot/UICamera/GameUI/NonModal/ConsumablesPanel/CancelButton\n");
  engine::Scenes::load(ZarizadirEzoder::Splash::SceneName);

  Timed timed;
  int frames = 0;
  while (!reached && frames++ < kMaxFramesToScene) engine::FrameLoop::run_frame();
  if (reached) {
    engine::FrameLoop::run_frames(kSettleFrames);
    // Unpaced from here: each frame's own time, its GL work finished.
    engine::ApplicationInfo::set_target_frame_rate(0);
    const bool battle = target == Target::battle;
    for (int i = 0; battle && FightsInProgress() == 0 && i < kMaxFramesToMelee; ++i) engine::FrameLoop::run_frame();
    // Without a fight by then, the battle's frames are timed as they come
    // (reported with no fights in them).
    const bool melee = battle && FightsInProgress() > 0;
    glFinish();
    for (int i = 0; i < kTimedFrames; ++i) {
      const auto start = std::chrono::steady_clock::now();
      engine::FrameLoop::run_frame();
      glFinish();
      const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
      const size_t fights = FightsInProgress();
      if (melee && fights == 0) continue;
      timed.times.push_back(ms);
      timed.fights += static_cast<double>(fights);
    }
    // The last timed frame kept for the eye when asked for.
    if (const char* dir = std::getenv("HEXMARCH_BENCH_CAPTURE"))
      engine::Graphics::read_pixels(nullptr).write_png(std::filesystem::path(dir) /
                                                       (wanted + "_q" + std::to_string(qualityIndex) + ".png"));
  }
  engine::Application::quit();
  engine::Application::run_frames(1);
  ZarizadirEzoder::Client::DestroyInstance();
  engine::audio::SoundEngine::stop_instance();
  engine::Application::shutdown();
  return timed;
}

// Runs the client in a child process (the client's singletons live once per
// process) and reads back its frame times.
Timed TimeFrames(Target target, int qualityIndex) {
  int pipeFds[2];
  if (::pipe(pipeFds) != 0) return {};
  const pid_t pid = ::fork();
  if (pid < 0) return {};
  if (pid == 0) {
    ::close(pipeFds[0]);
    Timed timed = RunClientFrames(target, qualityIndex);
    // The fights' sum first, then the times.
    timed.times.insert(timed.times.begin(), timed.fights);
    const std::vector<double>& times = timed.times;
    const size_t bytes = times.size() * sizeof(double);
    const char* data = reinterpret_cast<const char*>(times.data());
    for (size_t done = 0; done < bytes;) {
      const ssize_t n = ::write(pipeFds[1], data + done, bytes - done);
      if (n <= 0) break;
      done += static_cast<size_t>(n);
    }
    ::close(pipeFds[1]);
    std::_Exit(0);
  }
  ::close(pipeFds[1]);
  std::string bytes;
  char buffer[4096];
  for (ssize_t n; (n = ::read(pipeFds[0], buffer, sizeof buffer)) > 0;) bytes.append(buffer, static_cast<size_t>(n));
  ::close(pipeFds[0]);
  int status = 0;
  while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  std::vector<double> values(bytes.size() / sizeof(double));
  std::copy_n(bytes.data(), values.size() * sizeof(double), reinterpret_cast<char*>(values.data()));
  Timed timed;
  if (values.empty()) return timed;
  timed.fights = values.front();
  timed.times.assign(values.begin() + 1, values.end());
  return timed;
}

double Percentile(std::vector<double> values, double p) {
  std::sort(values.begin(), values.end());
  const size_t i = std::min(values.size() - 1, static_cast<size_t>(p * static_cast<double>(values.size() - 1) + 0.5));
  return values[i];
}

void Report(benchmark::State& state, Target target) {
  const int quality = static_cast<int>(state.range(0));
  for (auto _ : state) {
    const Timed timed = TimeFrames(target, quality);
    const std::vector<double>& times = timed.times;
    if (times.empty()) {
      state.SkipWithError("the client never reached the scene");
      return;
    }
    const double median = Percentile(times, 0.5);
    state.SetIterationTime(median / 1000.0);
    state.counters["median_ms"] = median;
    state.counters["p90_ms"] = Percentile(times, 0.9);
    state.counters["worst_ms"] = Percentile(times, 1.0);
    state.counters["budget_ms"] = kFrameBudgetMs;
    state.counters["within_budget"] = median <= kFrameBudgetMs ? 1 : 0;
    state.counters["frames"] = static_cast<double>(times.size());
    if (target == Target::battle) state.counters["fights_mean"] = timed.fights / static_cast<double>(times.size());
  }
}

void BM_RealmSceneFrame(benchmark::State& state) { Report(state, Target::realm); }
void BM_BattleSceneFrame(benchmark::State& state) { Report(state, Target::battle); }

// The stored quality index: 4 is the best (very high), 3 high, 2 middle,
// 1 low. What a first launch stores follows the device benchmark, so on one
// machine it depends on how busy the machine is while it measures.
BENCHMARK(BM_RealmSceneFrame)->DenseRange(1, 4)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BattleSceneFrame)->DenseRange(1, 4)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
