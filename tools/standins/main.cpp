// hexmarch-standins: the local stand-in servers on loopback (the login
// server with the account service, the terms service, the realm server
// serving a recorded mid-game realm, and a battle server that plays the
// realm's mission against the computer), for trying the client without the
// real servers. They speak the real wire forms and acknowledge orders; they
// do not run the game's rules.
//
//   hexmarch-standins [--folder DIR] [--refuse-logins CODE] [--mission] [-- CLIENT [ARGS...]]
//
// With --mission the realm server starts the mission by itself once the
// client is in the realm the first time (as it does for the order
// StartMission).
//
// Writes DIR/deployment.json (the stand-ins' addresses) and DIR/ca.pem (the
// authority their certificates chain to). With a client command, starts it
// with "--deployment DIR/deployment.json" added, stops the servers when it
// exits and exits with its status; without one, serves until interrupted.
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/stand_in_servers.h"

extern char** environ;

namespace {

std::atomic<bool> g_stop{false};

void OnSignal(int) { g_stop = true; }

int Usage() {
  std::cerr << "usage: hexmarch-standins [--folder DIR] [--refuse-logins CODE] [--mission] [-- CLIENT [ARGS...]]\n";
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  std::optional<std::filesystem::path> folder;
  test_support::StandInServers::Options options;
  // A long session of play; the servers stop by themselves after it.
  options.Lifetime = std::chrono::hours(12);
  std::vector<std::string> client;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--folder" && i + 1 < argc) {
      folder = argv[++i];
    } else if (arg == "--refuse-logins" && i + 1 < argc) {
      options.RefuseLoginsWith = argv[++i];
    } else if (arg == "--mission") {
      options.MissionAtFirstConnect = true;
    } else if (arg == "--") {
      for (++i; i < argc; ++i) client.emplace_back(argv[i]);
    } else {
      return Usage();
    }
  }
  if (!folder) {
    char pattern[] = "/tmp/hexmarch-standins-XXXXXX";
    if (!::mkdtemp(pattern)) {
      std::perror("hexmarch-standins: mkdtemp");
      return 1;
    }
    folder = pattern;
  }

  try {
    test_support::StandInServers servers(options);
    const std::filesystem::path deployment = servers.WriteDeployment(*folder);
    std::cout << "Stand-in login server and account service on " << servers.Login().LoginServerAddress() << "\n"
              << "Stand-in terms service on " << servers.Terms().BaseAddress() << "\n"
              << "Stand-in realm server on " << servers.Realm().address() << "\n"
              << "Stand-in battle server on " << servers.Battle().address() << "\n"
              << "Deployment settings: " << deployment.string() << "\n"
              << std::flush;

    if (client.empty()) {
      ::signal(SIGINT, OnSignal);
      ::signal(SIGTERM, OnSignal);
      std::cout << "Serving until interrupted.\n" << std::flush;
      while (!g_stop) std::this_thread::sleep_for(std::chrono::milliseconds(200));
      return 0;
    }

    client.emplace_back("--deployment");
    client.emplace_back(deployment.string());
    std::vector<char*> args;
    for (std::string& a : client) args.push_back(a.data());
    args.push_back(nullptr);
    pid_t pid = 0;
    if (const int err = ::posix_spawnp(&pid, args[0], nullptr, nullptr, args.data(), environ); err != 0) {
      std::cerr << "hexmarch-standins: cannot start " << client[0] << ": " << std::strerror(err) << "\n";
      return 1;
    }
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    std::cout << "Orders the realm server acknowledged:";
    for (const std::string& order : servers.Realm().orders()) std::cout << " " << order.substr(0, order.find(';'));
    std::cout << "\nLines the battle server received:";
    for (const std::string& line : servers.Battle().lines()) std::cout << " " << line.substr(0, line.find(',', line.find(',') + 1));
    std::cout << "\n" << std::flush;
    if (WIFEXITED(status)) return WEXITSTATUS(status);
    return 1;
  } catch (const std::exception& e) {
    std::cerr << "hexmarch-standins: " << e.what() << "\n";
    return 1;
  }
}
