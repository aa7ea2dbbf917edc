#pragma once
// The local stand-ins of every server the client meets before and in the
// realm, on loopback: the login server with the account service, the terms
// service, and the realm server serving the recorded mid-game realm. Their certificates come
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
  const TestCertificateAuthority& Authority() const { return m_authority; }

  // The realm the realm server serves: the recorded mid-game realm.
  static ScriptedRealmServer::Script MidGameRealm(std::chrono::milliseconds lifetime);

 private:
  TestCertificateAuthority m_authority;
  std::unique_ptr<ScriptedRealmServer> m_realm;
  std::unique_ptr<LoginServerStandIn> m_login;
  std::unique_ptr<TermsServiceStandIn> m_terms;
};

}  // namespace test_support
