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

#include "tests/support/duel_battle_server.h"
#include "tests/support/login_stand_in.h"
#include "tests/support/scripted_battle_server.h"
#include "tests/support/scripted_realm_server.h"
#include "tests/support/terms_stand_in.h"
#include "tests/support/test_ca.h"
#include "tuning/BattleSystemSetup.h"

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
    // Two players: a second login server, terms service and realm server
    // serve the second client, each realm server offers its client a duel
    // once it is in the realm, and a duel battle server hosts it.
    bool Duel = false;
    // The duel battle server's network: delays, reversed windows, a late order.
    std::chrono::milliseconds DuelShortestDelay{0};
    std::chrono::milliseconds DuelLongestDelay{0};
    int DuelLateOrder = 0;
  };

  explicit StandInServers(Options options);
  ~StandInServers();
  StandInServers(const StandInServers&) = delete;
  StandInServers& operator=(const StandInServers&) = delete;

  // Writes the authority's certificate ("ca.pem") and the deployment
  // settings ("deployment.json") into the folder; gives the settings file.
  std::filesystem::path WriteDeployment(const std::filesystem::path& folder) const;
  // The same for a duel's second player ("deployment-2.json"): its own
  // login server, terms service and realm server.
  std::filesystem::path WriteSecondDeployment(const std::filesystem::path& folder) const;
  bool IsDuel() const { return m_duel != nullptr; }

  LoginServerStandIn& Login() { return *m_login; }
  TermsServiceStandIn& Terms() { return *m_terms; }
  ScriptedRealmServer& Realm() { return *m_realm; }
  ScriptedBattleServer& Battle() { return *m_battle; }
  const TestCertificateAuthority& Authority() const { return m_authority; }
  // The duel's battle server (none without Options::Duel).
  DuelBattleServer& Duel() { return *m_duel; }
  ScriptedRealmServer& SecondRealm() { return *m_secondRealm; }
  // The duel the duel battle server hosts: archers and swordsmen on each side.
  static DuelBattleServer::Script DuelBattle(const Options& options);

  // The realm the realm server serves: a walled town around its castle with
  // roads out to its farms, woods and quarry, the tutorial done
  // (tools/gen_realm_state_fixture.py writes its layout, tuning and state).
  static ScriptedRealmServer::Script TownRealm(std::chrono::milliseconds lifetime);
  // The battle settings the town realm's tuning carries: prices, stat
  // limits, masters, rewards and the missions its mission slots name.
  static std::shared_ptr<BattleSystemSetup> TownBattleSettings();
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
  std::unique_ptr<DuelBattleServer> m_duel;
  std::unique_ptr<ScriptedRealmServer> m_secondRealm;
  std::unique_ptr<LoginServerStandIn> m_secondLogin;
  std::unique_ptr<TermsServiceStandIn> m_secondTerms;
  std::filesystem::path Write(const std::filesystem::path& folder, const std::string& name,
                              const LoginServerStandIn& login, const TermsServiceStandIn& terms) const;
};

}  // namespace test_support
