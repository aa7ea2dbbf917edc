#pragma once
// The local stand-ins of every server the client meets, on loopback: the
// login server with the account service, the terms service, the realm
// server serving the recorded mid-game realm, and a battle server that plays
// the realm's mission against the computer (the login server names it as
// the battle server; the realm server starts the mission when asked with
// StartMission, or unasked on the first connection when told to). Their certificates come
// from a test authority made for the run; the deployment file written for
// them names their addresses and that authority, so a client started with it
// reaches them, and only a client started with it trusts them.
//
// The stand-ins speak the real wire forms and acknowledge orders; they do
// not run the game's rules. The end-to-end tests and the stand-ins program
// of `make run` use this one class.
#include <chrono>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "tests/support/login_stand_in.h"
#include "tests/support/scripted_battle_server.h"
#include "tests/support/scripted_realm_server.h"
#include "tests/support/terms_stand_in.h"
#include "tests/support/test_ca.h"

namespace test_support {

class StandInServers {
 public:
  struct Options {
    // How long the servers listen before they stop by themselves.
    std::chrono::milliseconds Lifetime = std::chrono::minutes(5);
    // Every login-server request is refused with this error code.
    std::optional<std::string> RefuseLoginsWith;
    // The realm server starts the mission once, unasked, when the client's
    // first ConnectCompleted arrives.
    bool MissionAtFirstConnect = false;
  };

  explicit StandInServers(Options options);
  ~StandInServers();
  StandInServers(const StandInServers&) = delete;
  StandInServers& operator=(const StandInServers&) = delete;

  // Writes the authority's certificate ("ca.pem") and the deployment
  // settings ("deployment.json") into the folder; gives the settings file.
  std::filesystem::path WriteDeployment(const std::filesystem::path& folder) const;

  LoginServerStandIn& Login() { return *m_login; }
  TermsServiceStandIn& Terms() { return *m_terms; }
  ScriptedRealmServer& Realm() { return *m_realm; }
  ScriptedBattleServer& Battle() { return *m_battle; }
  const TestCertificateAuthority& Authority() const { return m_authority; }

  // The realm the realm server serves: a walled town around its castle with
  // roads out to its farms, woods and quarry, the tutorial done
  // (tools/gen_realm_state_fixture.py writes its layout, tuning and state).
  static ScriptedRealmServer::Script TownRealm(std::chrono::milliseconds lifetime);
  // The mission the battle server plays: the player's swordsmen and macemen
  // with a war cry against the computer's levies.
  static ScriptedBattleServer::Script Mission(std::chrono::milliseconds lifetime);
  // The mission's name in StartPvEBattle.
  static constexpr const char* MissionName = "StandInMission";

 private:
  TestCertificateAuthority m_authority;
  std::unique_ptr<ScriptedBattleServer> m_battle;
  std::unique_ptr<ScriptedRealmServer> m_realm;
  std::unique_ptr<LoginServerStandIn> m_login;
  std::unique_ptr<TermsServiceStandIn> m_terms;
};

}  // namespace test_support
