// Two clients sharing one data folder: two processes write secrets to the
// secure store and values to the preferences at the same time, round after
// round, each in a fresh folder. Reports the sets that failed, the stores
// set aside, and the keys missing from the folder when both are done.
//
//   hexmarch-store-writers [--rounds=60] [--sets=300] [--folder=<scratch>]
//
// Exits 1 when anything was lost.
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

#include "engine/core/log.h"
#include "engine/core/preferences.h"
#include "engine/services/secure_store.h"

namespace fs = std::filesystem;

namespace {

// One writer: `sets` secrets and as many preferences under its own keys
// (besides the guest's user name both write). Returns the failed secret sets.
int write_round(const fs::path& folder, int writer, int sets) {
  engine::FileSecureStore secure(folder);
  engine::Preferences prefs(folder);
  int failed = 0;
  for (int n = 0; n < sets; ++n) {
    const std::string who = std::string("W").append(std::to_string(writer));
    if (!secure.set(who + "Secret" + std::to_string(n % 10), who + "-" + std::to_string(n))) ++failed;
    if (n == 0 && !secure.set("TRIAL_USERNAME", "guest")) ++failed;
    prefs.set_int(who + "Pref" + std::to_string(n % 10), n);
  }
  return failed;
}

}  // namespace

int main(int argc, char** argv) {
  int rounds = 60, sets = 300;
  fs::path base = fs::temp_directory_path() / ("store-writers-" + std::to_string(::getpid()));
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg.rfind("--rounds=", 0) == 0) rounds = std::atoi(arg.c_str() + 9);
    else if (arg.rfind("--sets=", 0) == 0) sets = std::atoi(arg.c_str() + 7);
    else if (arg.rfind("--folder=", 0) == 0) base = arg.substr(9);
    else {
      std::fprintf(stderr, "usage: %s [--rounds=N] [--sets=N] [--folder=DIR]\n", argv[0]);
      return 2;
    }
  }
  engine::log::set_stderr_enabled(false);
  long failed_sets = 0, total_sets = 0;
  int rounds_set_aside = 0, secrets_lost = 0, prefs_lost = 0;
  for (int round = 0; round < rounds; ++round) {
    const fs::path folder = base / ("round-" + std::to_string(round));
    std::error_code ec;
    fs::remove_all(folder, ec);
    pid_t pids[2];
    for (int w = 0; w < 2; ++w) {
      pids[w] = ::fork();
      if (pids[w] == 0) _exit(std::min(write_round(folder, w, sets), 255));
    }
    for (pid_t pid : pids) {
      int status = 0;
      ::waitpid(pid, &status, 0);
      failed_sets += WIFEXITED(status) ? WEXITSTATUS(status) : sets;
    }
    total_sets += 2L * (sets + 1);
    bool aside = false;
    for (const auto& e : fs::directory_iterator(folder, ec))
      aside = aside || e.path().filename().string().find(".corrupt-") != std::string::npos;
    rounds_set_aside += aside;
    engine::FileSecureStore secure(folder);
    engine::Preferences prefs(folder);
    if (secure.get("TRIAL_USERNAME") != "guest") ++secrets_lost;
    for (int w = 0; w < 2; ++w) {
      const std::string who = std::string("W").append(std::to_string(w));
      for (int k = 0; k < std::min(sets, 10); ++k) {
        if (!secure.get(who + "Secret" + std::to_string(k))) ++secrets_lost;
        if (!prefs.has_key(who + "Pref" + std::to_string(k))) ++prefs_lost;
      }
    }
    fs::remove_all(folder, ec);
  }
  std::error_code ec;
  fs::remove(base, ec);
  std::printf("%d rounds of 2 writers: %ld of %ld secret sets failed, store set aside in %d rounds, "
              "%d secrets and %d preferences missing at the end\n",
              rounds, failed_sets, total_sets, rounds_set_aside, secrets_lost, prefs_lost);
  return failed_sets || rounds_set_aside || secrets_lost || prefs_lost ? 1 : 0;
}
