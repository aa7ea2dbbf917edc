#include "tests/support/stand_in_servers.h"

#include <fstream>
#include <stdexcept>

#include <nlohmann/json.hpp>

namespace test_support {

ScriptedRealmServer::Script StandInServers::MidGameRealm(std::chrono::milliseconds lifetime) {
  ScriptedRealmServer::Script script;
  script.Layout = ScriptedRealmServer::fixture("realm/layout_mid_game_realm.txt");
  // Words are written with a blank after each, as the server writes them.
  script.Tuning = "DuelValues\n30 ";
  script.State = ScriptedRealmServer::fixture("realm/mid_game_state.txt");
  script.Lifetime = lifetime;
  return script;
}

StandInServers::StandInServers(Options options) : m_authority("Hexmarch Stand-in Authority") {
  m_realm = std::make_unique<ScriptedRealmServer>(m_authority.loopback(), MidGameRealm(options.Lifetime));
  m_login = std::make_unique<LoginServerStandIn>(m_authority, options.Lifetime);
  m_login->RealmBox = m_realm->address();
  m_login->RefuseWith = options.RefuseLoginsWith;
  m_terms = std::make_unique<TermsServiceStandIn>(m_authority, options.Lifetime);
}

StandInServers::~StandInServers() {
  m_terms.reset();
  m_login.reset();
  m_realm.reset();
}

std::filesystem::path StandInServers::WriteDeployment(const std::filesystem::path& folder) const {
  std::filesystem::create_directories(folder);
  const std::filesystem::path anchor = folder / "ca.pem";
  {
    std::ofstream out(anchor, std::ios::binary | std::ios::trunc);
    out << m_authority.ca_pem();
    if (!out) throw std::runtime_error("cannot write " + anchor.string());
  }
  // The account service's address is the host of its base address.
  std::string account = m_login->AuthServerAddress();
  if (account.starts_with("https://")) account = account.substr(8);
  if (account.ends_with("/")) account.pop_back();
  nlohmann::ordered_json doc = {
      {"format", "hexmarch.deployment/1"},
      {"ClientSettings", {{"LoginBoxHost", m_login->LoginServerAddress()}, {"AccountServiceAddress", account}}},
      {"AccountSettings", {{"TermsServiceAddress", m_terms->BaseAddress()}}},
      {"TrustAnchors", {"ca.pem"}}};
  const std::filesystem::path file = folder / "deployment.json";
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out << doc.dump(2) << "\n";
  if (!out) throw std::runtime_error("cannot write " + file.string());
  return file;
}

}  // namespace test_support
