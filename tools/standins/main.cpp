// hexmarch-standins: the local stand-in servers on loopback (the login
// server with the account service, the terms service, the realm server
// serving a recorded mid-game realm, and a battle server that plays the
// realm's mission against the computer), for trying the client without the
// real servers. They speak the real wire forms and acknowledge orders; they
// do not run the game's rules.
//
//   hexmarch-standins [--folder DIR] [--refuse-logins CODE] [--mission]
//                     [--duel [--delay MS] [--late-order N] [--server-step-hashes FILE]]
//                     [-- CLIENT [ARGS...] [-- CLIENT2 [ARGS...]]]
//
// With --mission the realm server starts the mission by itself once the
// client is in the realm the first time (as it does for the order
// StartMission).
//
// With --duel two clients play a duel against each other: the client
// command is started twice, each player with its own login server, terms
// service and realm server, which offers it the duel once it is in the
// realm; a duel battle server relays their orders (it runs no battle rules
// of its own). "%p" in the client's arguments stands for the player, 1 or 2
// (after a second "--" comes the second player's own command, so that a
// script can drive one player and a person the other);
// the second player keeps its preferences in DIR/player-2 (XDG_DATA_HOME).
// --delay MS delays every packet of the duel each way by up to MS
// milliseconds; --late-order N holds the N-th order of the duel back until
// both clients have computed well past its step; --server-step-hashes FILE
// writes the duel server's battle model's digest of every step it computed
// (in the form of the client's --step-hashes).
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
#include <fstream>
#include <iostream>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "tests/support/stand_in_servers.h"

extern char** environ;

namespace {

std::atomic<bool> g_stop{false};

void OnSignal(int) { g_stop = true; }

int Usage() {
  std::cerr << "usage: hexmarch-standins [--folder DIR] [--refuse-logins CODE] [--mission]"
               " [--duel [--delay MS] [--late-order N] [--server-step-hashes FILE]] [-- CLIENT [ARGS...] [-- CLIENT2 [ARGS...]]]\n";
  return 2;
}

// The client command of one player: "%p" stands for its number.
std::vector<std::string> ClientOf(std::vector<std::string> command, int player, const std::filesystem::path& deployment) {
  const std::string number = std::to_string(player);
  for (std::string& arg : command) {
    std::string out;
    size_t from = 0;
    for (size_t at = arg.find("%p"); at != std::string::npos; at = arg.find("%p", from)) {
      out.append(arg, from, at - from).append(number);
      from = at + 2;
    }
    arg = out.append(arg, from);
  }
  command.emplace_back("--deployment");
  command.emplace_back(deployment.string());
  return command;
}

// Starts a client; 0 when it could not start.
pid_t Start(std::vector<std::string> command, char** env) {
  std::vector<char*> args;
  for (std::string& a : command) args.push_back(a.data());
  args.push_back(nullptr);
  pid_t pid = 0;
  if (const int err = ::posix_spawnp(&pid, args[0], nullptr, nullptr, args.data(), env); err != 0) {
    std::cerr << "hexmarch-standins: cannot start " << command[0] << ": " << std::strerror(err) << "\n";
    return 0;
  }
  return pid;
}

int Wait(pid_t pid) {
  int status = 0;
  while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  return WIFEXITED(status) ? WEXITSTATUS(status) : 1;
}

void PrintLines(const std::string& what, const std::vector<std::string>& lines);

// What the duel's battle server saw and did.
void DuelBattleReport(test_support::StandInServers& servers) {
  test_support::DuelBattleServer& duel = servers.Duel();
  PrintLines("Lines the duel battle server received from client 0 (the left army):", duel.lines(0));
  PrintLines("Lines the duel battle server received from client 1 (the right army):", duel.lines(1));
  std::cout << "Orders the duel battle server relayed (stamp, left side, order):\n";
  for (const std::string& order : duel.relayed()) std::cout << "  " << order << "\n";
  if (const auto outcome = duel.outcome())
    std::cout << "Duel ended: client " << outcome->first << " won, surrendering client " << outcome->second << "\n";
  else
    std::cout << "Duel did not end\n";
  std::cout << std::flush;
}

// The lines of a client, each cut after its type ("<step>,<type>").
void PrintLines(const std::string& what, const std::vector<std::string>& lines) {
  std::cout << what;
  for (const std::string& line : lines) std::cout << " " << line.substr(0, line.find(',', line.find(',') + 1));
  std::cout << "\n";
}

}  // namespace

int main(int argc, char** argv) {
  std::optional<std::filesystem::path> folder;
  test_support::StandInServers::Options options;
  // A long session of play; the servers stop by themselves after it.
  options.Lifetime = std::chrono::hours(12);
  std::vector<std::string> client;
  std::optional<std::vector<std::string>> secondClient;
  std::optional<std::filesystem::path> serverSteps;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--folder" && i + 1 < argc) {
      folder = argv[++i];
    } else if (arg == "--refuse-logins" && i + 1 < argc) {
      options.RefuseLoginsWith = argv[++i];
    } else if (arg == "--mission") {
      options.MissionAtFirstConnect = true;
    } else if (arg == "--duel") {
      options.Duel = true;
    } else if (arg == "--delay" && i + 1 < argc) {
      options.DuelLongestDelay = std::chrono::milliseconds(std::atoi(argv[++i]));
    } else if (arg == "--late-order" && i + 1 < argc) {
      options.DuelLateOrder = std::atoi(argv[++i]);
    } else if (arg == "--server-step-hashes" && i + 1 < argc) {
      serverSteps = argv[++i];
    } else if (arg == "--") {
      // In a duel a second "--" begins the second player's own command.
      for (++i; i < argc; ++i) {
        if (std::string_view(argv[i]) == "--" && options.Duel && !secondClient) {
          secondClient.emplace();
          continue;
        }
        (secondClient ? *secondClient : client).emplace_back(argv[i]);
      }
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
              << "Deployment settings: " << deployment.string() << "\n";
    std::optional<std::filesystem::path> second;
    if (servers.IsDuel()) {
      second = servers.WriteSecondDeployment(*folder);
      std::cout << "Stand-in duel battle server on " << servers.Duel().address() << "\n"
                << "Second player's deployment settings: " << second->string() << "\n";
    }
    std::cout << std::flush;

    if (client.empty()) {
      ::signal(SIGINT, OnSignal);
      ::signal(SIGTERM, OnSignal);
      std::cout << "Serving until interrupted.\n" << std::flush;
      while (!g_stop) std::this_thread::sleep_for(std::chrono::milliseconds(200));
      return 0;
    }

    if (second) {
      // The second player's preferences apart from the first's.
      const std::filesystem::path data = *folder / "player-2";
      std::filesystem::create_directories(data);
      std::vector<std::string> env;
      for (char** e = environ; *e; ++e)
        if (std::strncmp(*e, "XDG_DATA_HOME=", 14) != 0) env.emplace_back(*e);
      env.push_back("XDG_DATA_HOME=" + data.string());
      std::vector<char*> envp;
      for (std::string& e : env) envp.push_back(e.data());
      envp.push_back(nullptr);
      const pid_t first = Start(ClientOf(client, 1, deployment), environ);
      const pid_t other =
          first ? Start(ClientOf(secondClient && !secondClient->empty() ? *secondClient : client, 2, *second),
                        envp.data())
                : 0;
      const int firstStatus = first ? Wait(first) : 1;
      const int otherStatus = other ? Wait(other) : 1;
      DuelBattleReport(servers);
      if (serverSteps) {
        // The duel server's own battle model, in the clients' time-line form.
        std::ofstream out(*serverSteps, std::ios::binary | std::ios::trunc);
        for (const auto& [step, hash] : servers.Duel().model_steps()) {
          char hex[17];
          std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(hash));
          out << "step " << step << " " << hex << "\n";
        }
      }
      return firstStatus != 0 ? firstStatus : otherStatus;
    }
    const pid_t pid = Start(ClientOf(client, 1, deployment), environ);
    if (!pid) return 1;
    const int status = Wait(pid);
    std::cout << "Orders the realm server acknowledged:";
    for (const std::string& order : servers.Realm().orders()) std::cout << " " << order.substr(0, order.find(';'));
    std::cout << "\n";
    PrintLines("Lines the battle server received:", servers.Battle().lines());
    std::cout << std::flush;
    return status;
  } catch (const std::exception& e) {
    std::cerr << "hexmarch-standins: " << e.what() << "\n";
    return 1;
  }
}
