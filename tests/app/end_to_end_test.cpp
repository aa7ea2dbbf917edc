// The real client executable, headless, for a bounded number of frames
// against the local stand-in servers: it walks from the splash through the
// consent and the login scene to the realm, or shows the login scene's error
// when the login server refuses the account; from the realm it plays the
// realm's mission against the computer in a battle scene and comes back to
// the realm. The client is configured for the stand-ins only through the
// deployment settings file they write.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/testing/scratch_dir.h"
#include "tests/support/stand_in_servers.h"

extern char** environ;

namespace app_test {
namespace {

using test_support::StandInServers;

struct ClientRun {
  int ExitCode = -1;
  std::string Log;
};

class EndToEnd : public ::testing::Test {
 protected:
  // Runs the client with the stand-ins' deployment, the input script and a
  // device of 1000 MB (which takes the low quality without measuring), and
  // gives its exit code and everything it logged. The client closes when
  // the script ends (0) or fails (1); `frames` only bounds a run gone wrong.
  ClientRun RunClient(StandInServers& servers, const std::string& script, int frames) {
    const std::filesystem::path folder = scratch.path();
    const std::filesystem::path deployment = servers.WriteDeployment(folder / "deployment");
    const std::filesystem::path scriptFile = folder / "script.txt";
    std::ofstream(scriptFile) << script;
    const std::filesystem::path profile = folder / "device.json";
    std::ofstream(profile) << R"({"format":"engine.device/1","model":"Stand-in Phone","manufacturer":"Hexmarch",)"
                           << R"("device":"linux","system_memory_mb":768,"graphics_memory_mb":232,"dpi":96,)"
                           << R"("safe_area":null,"language":"English"})";
    const std::filesystem::path log = folder / "client.log";

    std::vector<std::string> env = {"SDL_VIDEODRIVER=offscreen", "SDL_AUDIODRIVER=dummy", "ENGINE_LOG_LEVEL=log",
                                    "XDG_DATA_HOME=" + (folder / "data").string(),
                                    "ENGINE_DEVICE_PROFILE=" + profile.string()};
    for (char** e = environ; *e; ++e) {
      const std::string entry = *e;
      if (entry.rfind("PATH=", 0) == 0 || entry.rfind("ASAN_OPTIONS=", 0) == 0 || entry.rfind("UBSAN_OPTIONS=", 0) == 0)
        env.push_back(entry);
    }
    std::vector<std::string> args = {HEXMARCH_CLIENT_EXE, "--frames",   std::to_string(frames), "--deployment",
                                     deployment.string(), "--script", scriptFile.string()};
    std::vector<char*> argv, envp;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    for (auto& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_adddup2(&actions, 1, 2);
    pid_t pid = 0;
    ClientRun run;
    const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) {
      ADD_FAILURE() << "cannot start " << argv[0];
      return run;
    }
    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    run.ExitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    std::ifstream in(log);
    run.Log.assign(std::istreambuf_iterator<char>(in), {});
    return run;
  }

  static bool Has(const std::vector<std::string>& orders, const std::string& type) {
    return Count(orders, type) > 0;
  }
  static size_t Count(const std::vector<std::string>& orders, const std::string& type) {
    size_t n = 0;
    for (const auto& order : orders) n += order.substr(0, order.find(';')) == type;
    return n;
  }
  // Where the text first appears in the log after `from`, npos when not.
  static size_t After(const std::string& log, const std::string& text, size_t from) {
    return from == std::string::npos ? std::string::npos : log.find(text, from);
  }

  engine::testing::ScratchDir scratch;
};

TEST_F(EndToEnd, AGuestReachesTheRealmAndItsConnectionCompletes) {
  StandInServers servers({});
  // The consent, the guest start, then the intro's Continue.
  const ClientRun run = RunClient(servers,
                                  "click PrivacyToggle 90s\nclick EULAToggle\nclick AcceptButton\n"
                                  "click 10StartGameButton 30s\nclick Continue\n"
                                  "wait scene RealmAndroid 60s\nwait overlay hidden 60s\nwait 3s\n",
                                  3000);
  EXPECT_EQ(run.ExitCode, 0) << run.Log;
  EXPECT_NE(run.Log.find("Scene \"Splash\" loaded"), std::string::npos) << run.Log;
  EXPECT_NE(run.Log.find("Scene \"Login\" loaded"), std::string::npos) << run.Log;
  EXPECT_NE(run.Log.find("Scene \"RealmAndroid\" loaded"), std::string::npos) << run.Log;
  EXPECT_NE(run.Log.find("hexmarch closed cleanly"), std::string::npos) << run.Log;
  const std::vector<std::string> orders = servers.Realm().orders();
  EXPECT_TRUE(Has(orders, "Connect"));
  EXPECT_TRUE(Has(orders, "ConnectCompleted"));
  // The session id never reaches the log.
  for (const auto& target : servers.Realm().targets()) {
    const size_t at = target.find("session=");
    if (at == std::string::npos) continue;
    const std::string session = target.substr(at + 8, target.find('&', at) - at - 8);
    if (!session.empty()) {
      EXPECT_EQ(run.Log.find(session), std::string::npos);
    }
  }
}

TEST_F(EndToEnd, ARefusedAccountShowsTheLoginScenesErrorAndGoesNoFurther) {
  StandInServers::Options options;
  options.RefuseLoginsWith = "DEPRECATED_ACCOUNT";
  StandInServers servers(options);
  const ClientRun run = RunClient(servers,
                                  "click PrivacyToggle 90s\nclick EULAToggle\nclick AcceptButton\nclick 10StartGameButton\n"
                                  "wait log \"Login message: Connection Error\" 30s\nwait 1s\n",
                                  1500);
  EXPECT_EQ(run.ExitCode, 0) << run.Log;
  EXPECT_NE(run.Log.find("Login message: Connection Error: This account is no longer supported."), std::string::npos)
      << run.Log;
  EXPECT_EQ(run.Log.find("Scene \"RealmAndroid\" loaded"), std::string::npos) << run.Log;
  EXPECT_TRUE(servers.Realm().orders().empty());
}

// The whole battle through the executable: the realm server starts its
// mission, the login server names the battle server, the battle scene plays
// the mission with the computer opponent to its end, shows the outcome and
// the experience report, and the report's confirmation takes the player back
// to the realm, which connects anew and shows the outcome in its
// post-battle panel until the player confirms it.
TEST_F(EndToEnd, AGuestPlaysTheRealmsMissionToItsEndAndComesBackToTheRealm) {
  StandInServers::Options options;
  options.MissionAtFirstConnect = true;
  StandInServers servers(options);
  // The consent, the guest start, the intro's Continue; in the battle the
  // consumables offer is closed, and the experience report confirmed.
  const ClientRun run = RunClient(servers,
                                  "click PrivacyToggle 90s\nclick EULAToggle\nclick AcceptButton\n"
                                  "click 10StartGameButton\nclick Continue\n"
                                  "wait scene BA_grassland_autumn_LQ 90s\n"
                                  "click UIRoot/UICamera/GameUI/NonModal/ConsumablesPanel/CancelButton 30s\n"
                                  "wait log \"Battle experience report shown\" 240s\n"
                                  "click UIRoot/UICamera/GameUI/Modal/StatisticsPanel/Anchor/Confirm\n"
                                  "wait scene RealmAndroid 90s\nwait overlay hidden 60s\n"
                                  "wait log \"Post-battle panel shown\" 60s\n"
                                  "click UIRoot/UICamera/ModalPanels/PostBattleNode/Confirm 30s\nwait 3s\n",
                                  15000);
  EXPECT_EQ(run.ExitCode, 0) << run.Log;
  const size_t realm = After(run.Log, "Scene \"RealmAndroid\" loaded", 0);
  const size_t battle = After(run.Log, "Scene \"BA_grassland_autumn_LQ\" loaded", realm);
  const size_t outcome = After(run.Log, "Battle outcome shown: ", battle);
  const size_t report = After(run.Log, "Battle experience report shown", outcome);
  const size_t back = After(run.Log, "Scene \"RealmAndroid\" loaded", report);
  EXPECT_NE(battle, std::string::npos) << run.Log;
  EXPECT_NE(outcome, std::string::npos) << run.Log;
  EXPECT_NE(report, std::string::npos) << run.Log;
  EXPECT_NE(back, std::string::npos) << run.Log;
  // The realm shows the battle's outcome as the realm server reports it.
  const size_t shown = After(run.Log, "Post-battle panel shown: ", back);
  EXPECT_NE(shown, std::string::npos) << run.Log;
  EXPECT_EQ(run.Log.find("[Exception]"), std::string::npos) << run.Log;
  EXPECT_NE(run.Log.find("hexmarch closed cleanly"), std::string::npos) << run.Log;

  // The battle as the battle server saw it: the realm's information for
  // this battle, the setup done, the choice, and the outcome line.
  const std::vector<std::string> lines = servers.Battle().lines();
  ASSERT_GE(lines.size(), 4u) << run.Log;
  EXPECT_EQ(lines[0], "0,Connect,stand-in-mission-1");
  EXPECT_EQ(lines[1], "0,SetupBattleDone");
  EXPECT_EQ(lines[2], "0,ConsumableChosen,None");
  const std::string& end = lines.back();
  EXPECT_TRUE(end.find(",BattleEnd,Win False ") != std::string::npos ||
              end.find(",BattleEnd,Lose False ") != std::string::npos)
      << end;
  EXPECT_TRUE(end.ends_with(" NoRecording")) << end;

  // Back in the realm, the realm server is connected anew.
  const std::vector<std::string> orders = servers.Realm().orders();
  EXPECT_EQ(Count(orders, "Connect"), 2u);
  EXPECT_EQ(Count(orders, "ConnectCompleted"), 2u);
  // The outcome agrees with the battle's end, and its confirmation
  // acknowledges the result.
  if (shown != std::string::npos) {
    const bool won = end.find(",BattleEnd,Win ") != std::string::npos;
    EXPECT_EQ(run.Log.compare(shown, std::string("Post-battle panel shown: victory").size(),
                              won ? "Post-battle panel shown: victory" : "Post-battle panel shown: defeat"),
              0)
        << run.Log.substr(shown, 80);
  }
  EXPECT_TRUE(Has(orders, "AcknowledgeBattleResult")) << run.Log;
}

}  // namespace
}  // namespace app_test
