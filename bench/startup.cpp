// Start-up of the real client against the local stand-in servers on
// loopback: the time from the process start to the first frame drawn with
// the realm, split into its stages, and the peak resident memory of that run.
// Reported, not gated.
//
// The timed run is a start on a stored session: a first start before it
// (consent, guest start, intro, realm, on a device that takes the low
// quality without measuring; not timed in stages) leaves the consent, the quality, the seen intro and the session
// stored, and the realm server forgets that client's channel as a server
// does when a client goes away. The timed start then runs by itself: splash,
// consent check, login with the stored session, transition, realm.
//
// Each stage is timed between two lines of the client's log, stamped as
// they arrive. A stage's fixed minimum is the display time the game's
// design gives it whatever the machine and the network (the legal notice's
// seconds, the consent message's, the loading overlay's fades, the
// transition's), reported apart as "<stage>_fixed_s"; the
// rest of the stage, "<stage>_s" minus its fixed part, is what start-up
// work and waiting cost. `first_realm_frame_s` is the whole, and
// `first_realm_frame_less_fixed_s` the whole without the fixed minimums.
// The loading overlay over the first realm frame starts to fade a tenth of
// a second after the layout and is gone about a second later: reported
// apart, from the first realm frame, as `overlay_fade_s`.
//
// STARTUP_BENCH_LOG=FILE writes both runs' stamped log lines to FILE;
// STARTUP_BENCH_CLIENT=EXE times another client build (a before and after).
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "engine/testing/scratch_dir.h"
#include "tests/support/stand_in_servers.h"

extern char** environ;

namespace {

// The fixed display times of the game's design on the way (at 10 frames a
// second or more, as here):
// the legal notice's time on the screen (the splash scene's `WaitingTime`);
constexpr double kSplashSeconds = 3.0;
// the "contacting the server" message of a consent check, shown at least
// this long from its request (`m_artificialPolicyCheckDelay`): once in the
// consent scene, once more in the login scene;
constexpr double kConsentMessageSeconds = 0.75;
// the loading overlay's fade, one second each way: the login scene fades it
// out when it starts and back in once the player is logged in, and leaves
// only when it is fully shown (the login's requests and its consent check
// run during the fade-out);
constexpr double kOverlayFadeSeconds = 1.0;
// the transition scene's clamped time before it loads the next scene.
constexpr double kTransitionSeconds = 0.6;

struct StampedLine {
  double seconds = 0;
  std::string text;
};

struct ClientRun {
  bool started = false;
  int status = 0;
  double peak_rss_mb = 0;
  std::vector<StampedLine> lines;

  // The time of the first line at or after `from` that holds `text`.
  std::optional<double> at(const std::string& text, double from = 0) const {
    for (const StampedLine& line : lines)
      if (line.seconds >= from && line.text.find(text) != std::string::npos) return line.seconds;
    return std::nullopt;
  }
};

ClientRun RunClient(const std::vector<std::string>& arguments, const std::vector<std::string>& environment) {
  ClientRun run;
  std::vector<std::string> args = arguments, env = environment;
  std::vector<char*> argv, envp;
  for (auto& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  for (auto& e : env) envp.push_back(e.data());
  envp.push_back(nullptr);
  int out[2];
  if (::pipe(out) != 0) return run;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, out[1], 1);
  posix_spawn_file_actions_adddup2(&actions, out[1], 2);
  posix_spawn_file_actions_addclose(&actions, out[0]);
  const auto start = std::chrono::steady_clock::now();
  pid_t pid = 0;
  const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), envp.data());
  posix_spawn_file_actions_destroy(&actions);
  ::close(out[1]);
  if (spawned != 0) {
    ::close(out[0]);
    return run;
  }
  run.started = true;
  std::string pending;
  char buffer[4096];
  for (ssize_t n; (n = ::read(out[0], buffer, sizeof buffer)) > 0;) {
    const double now = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    pending.append(buffer, static_cast<size_t>(n));
    for (size_t end; (end = pending.find('\n')) != std::string::npos;) {
      run.lines.push_back({now, pending.substr(0, end)});
      pending.erase(0, end + 1);
    }
  }
  if (!pending.empty())
    run.lines.push_back({std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(), pending});
  ::close(out[0]);
  rusage usage{};
  while (::wait4(pid, &run.status, 0, &usage) < 0 && errno == EINTR) {
  }
  run.peak_rss_mb = static_cast<double>(usage.ru_maxrss) / 1024.0;
  return run;
}

void WriteLog(std::ofstream& log, const char* title, const ClientRun& run) {
  log << "---- " << title << "\n";
  char stamp[32];
  for (const StampedLine& line : run.lines) {
    std::snprintf(stamp, sizeof stamp, "%8.3f ", line.seconds);
    log << stamp << line.text << "\n";
  }
}

constexpr const char* kFirstStartScript = R"(click PrivacyToggle 90s
click EULAToggle
click AcceptButton
wait scene Login 120s
wait overlay hidden 200s
dismiss OKButton 10s
click 10StartGameButton 30s
wait scene Intro 120s
click Continue 120s
wait log "Start-up: loading overlay gone" 180s
)";

constexpr const char* kStoredSessionScript = R"(wait log "Start-up: loading overlay gone" 120s
)";

void BM_StartUpToFirstRealmFrame(benchmark::State& state) {
  for (auto _ : state) {
    engine::testing::ScratchDir scratch("startup_bench");
    test_support::StandInServers servers({});
    const auto deployment = servers.WriteDeployment(scratch / "deployment");
    std::ofstream(scratch / "first.script") << kFirstStartScript;
    std::ofstream(scratch / "stored.script") << kStoredSessionScript;
    std::ofstream(scratch / "device.json")
        << R"({"format":"engine.device/1","model":"Bench Phone","manufacturer":"Hexmarch","device":"linux",)"
        << R"("system_memory_mb":768,"graphics_memory_mb":232,"dpi":96,"safe_area":null,"language":"English"})";
    const std::vector<std::string> env = {"SDL_VIDEODRIVER=offscreen", "SDL_AUDIODRIVER=dummy", "ENGINE_LOG_LEVEL=log",
                                          "XDG_DATA_HOME=" + (scratch / "data").string(),
                                          "ENGINE_DEVICE_PROFILE=" + (scratch / "device.json").string()};
    const char* client = std::getenv("STARTUP_BENCH_CLIENT");
    auto args = [&](const char* script) {
      return std::vector<std::string>{client && *client ? client : HEXMARCH_CLIENT_EXE, "--deployment", deployment.string(), "--script",
                                      (scratch / script).string()};
    };

    const ClientRun first = RunClient(args("first.script"), env);
    // The first client is gone: its channel with the realm server goes too.
    servers.Realm().kill(true);
    const ClientRun stored = first.started && first.status == 0 ? RunClient(args("stored.script"), env) : ClientRun{};
    if (const char* path = std::getenv("STARTUP_BENCH_LOG")) {
      std::ofstream log(path);
      WriteLog(log, "first start", first);
      WriteLog(log, "start on the stored session", stored);
    }
    if (!first.started || first.status != 0) {
      state.SkipWithError("the first start did not reach the realm");
      return;
    }
    if (!stored.started || stored.status != 0) {
      state.SkipWithError("the start on the stored session did not reach the realm");
      return;
    }

    // The stages' ends, in order, each searched after the one before.
    struct Stage {
      const char* name;
      const char* end;
      double fixed;
    };
    const Stage stages[] = {
        {"process_start", "Scene \"Splash\" loaded", 0},
        {"splash", "Scene \"LegalServiceCheck\" loaded", kSplashSeconds},
        {"consent", "Scene \"Login\" loaded", kConsentMessageSeconds},
        // The consent check's message lies inside the fade-out.
        {"login", "Scene \"Transition\" loaded", 2 * kOverlayFadeSeconds},
        // The transition, the realm scene's load and the Connect answered.
        {"connect", "Start-up: realm layout read", kTransitionSeconds},
        {"first_state", "Start-up: first realm state read", 0},
        {"first_frame", "Start-up: first realm frame drawn", 0},
    };
    double previous = 0, fixed = 0;
    for (const Stage& stage : stages) {
      const std::optional<double> end = stored.at(stage.end, previous);
      if (!end) {
        state.SkipWithError((std::string("no log line ") + stage.end).c_str());
        return;
      }
      state.counters[std::string(stage.name) + "_s"] = *end - previous;
      if (stage.fixed > 0) state.counters[std::string(stage.name) + "_fixed_s"] = stage.fixed;
      fixed += stage.fixed;
      previous = *end;
    }
    const std::optional<double> overlayGone = stored.at("Start-up: loading overlay gone", previous);
    state.SetIterationTime(previous);
    state.counters["first_realm_frame_s"] = previous;
    state.counters["fixed_minimums_s"] = fixed;
    state.counters["first_realm_frame_less_fixed_s"] = previous - fixed;
    if (overlayGone) state.counters["overlay_fade_s"] = *overlayGone - previous;
    state.counters["peak_rss_MB"] = stored.peak_rss_mb;
    if (const std::optional<double> firstFrame = first.at("Start-up: first realm frame drawn"))
      state.counters["first_start_with_input_s"] = *firstFrame;
  }
}
BENCHMARK(BM_StartUpToFirstRealmFrame)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);

}  // namespace
