// Start-up of the real client against the local stand-in servers: the time
// from the process start to the first frame of the realm scene, and the peak
// resident memory of that run. Reported, not gated.
//
// The run is a first start of a guest on a device that takes the low
// quality without measuring: splash, consent, login, crest, intro (one
// Continue), realm.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <fstream>
#include <string>
#include <vector>

#include "engine/testing/scratch_dir.h"
#include "tests/support/stand_in_servers.h"

extern char** environ;

namespace {

constexpr const char* kRealmLoaded = "Scene \"RealmAndroid\" loaded";

void BM_StartUpToFirstRealmFrame(benchmark::State& state) {
  for (auto _ : state) {
    engine::testing::ScratchDir scratch("startup_bench");
    test_support::StandInServers servers({});
    const auto deployment = servers.WriteDeployment(scratch / "deployment");
    std::ofstream(scratch / "script.txt") << "PrivacyToggle\nEULAToggle\nAcceptButton\n10StartGameButton\nContinue\n";
    std::ofstream(scratch / "device.json")
        << R"({"format":"engine.device/1","model":"Bench Phone","manufacturer":"Hexmarch","device":"linux",)"
        << R"("system_memory_mb":768,"graphics_memory_mb":232,"dpi":96,"safe_area":null,"language":"English"})";
    std::vector<std::string> args = {HEXMARCH_CLIENT_EXE, "--frames", "900", "--deployment", deployment.string(),
                                     "--script", (scratch / "script.txt").string()};
    std::vector<std::string> env = {"SDL_VIDEODRIVER=offscreen", "SDL_AUDIODRIVER=dummy", "ENGINE_LOG_LEVEL=log",
                                    "XDG_DATA_HOME=" + (scratch / "data").string(),
                                    "ENGINE_DEVICE_PROFILE=" + (scratch / "device.json").string()};
    std::vector<char*> argv, envp;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    for (auto& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);

    int out[2];
    if (::pipe(out) != 0) {
      state.SkipWithError("no pipe");
      return;
    }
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
      state.SkipWithError("cannot start the client");
      return;
    }
    std::string seen;
    double seconds = -1;
    char buffer[4096];
    for (ssize_t n; (n = ::read(out[0], buffer, sizeof buffer)) > 0;) {
      seen.append(buffer, static_cast<size_t>(n));
      if (seconds < 0 && seen.find(kRealmLoaded) != std::string::npos)
        seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    ::close(out[0]);
    int status = 0;
    rusage usage{};
    while (::wait4(pid, &status, 0, &usage) < 0 && errno == EINTR) {
    }
    if (seconds < 0) {
      state.SkipWithError("the client never reached the realm");
      return;
    }
    state.SetIterationTime(seconds);
    state.counters["first_realm_frame_s"] = seconds;
    state.counters["peak_rss_MB"] = static_cast<double>(usage.ru_maxrss) / 1024.0;
  }
}
BENCHMARK(BM_StartUpToFirstRealmFrame)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);

}  // namespace
