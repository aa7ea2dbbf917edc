#pragma once
// Stand-ins of the login server and the account service.
//
// LoginStandIn is an in-process login-server client for realm session tests:
// it answers RefreshSession with the key lines of a refreshed session pointing
// at a realm server the test names, and GetBattleServerAddress with a
// "BATTLE_BOX=" line. Each answer is handed out once by the next Update, as
// the real client does; a call can be made to fail instead. Main thread only;
// one stand-in can serve every realm scene of a test (the scene's client is
// shared).
//
// LoginServerStandIn is the login server and the account service themselves,
// on loopback HTTPS, for the real login client: guest accounts, sessions and
// their refresh, server addresses, account login and activation mails,
// registration and linking, with the replies and error replies of the real
// services. A test can queue replies that take the place of the next answers
// (error bodies, broken XML, a closed connection, silence).
#include <chrono>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "engine/services/tls_stream.h"
#include "realm/client/RealmSceneParts.h"
#include "tests/support/https_stand_in_server.h"
#include "tests/support/test_ca.h"

namespace test_support {

class LoginStandIn : public ZarizadirEzoder::IRealmLoginClient {
 public:
  // The realm server address the refreshed session names ("host:port").
  std::function<std::string()> RealmBoxAddress;
  std::string RefreshedSession = "refreshed-session";
  std::string RealmId = "1";
  // Left out of the reply when empty.
  std::string Guid;
  std::string BattleBoxAddress = "127.0.0.1:9";
  // The next call fails with these texts (cleared by the failure).
  std::optional<std::vector<std::string>> FailNextWith;
  ::LocalizedStringID FailureId = ::LocalizedStringID::None;

  // The session ids the calls were made with, in order.
  std::vector<std::string> RefreshRequests;
  std::vector<std::string> BattleServerRequests;

  std::optional<ZarizadirEzoder::LoginResult> Update() override;
  void RefreshSession(const std::string& sessionId) override;
  void GetBattleServerAddress(const std::string& sessionId) override;

 private:
  void Finish(ZarizadirEzoder::LoginOperationType operation, std::string text);
  std::optional<ZarizadirEzoder::LoginResult> m_result;
};

class LoginServerStandIn {
 public:
  struct Account {
    std::string Email;
    std::string Password;
    std::string Guid;
    std::string RealmId;
    // An account not activated yet is refused with the code not_active.
    bool Active = true;
  };

  // A server on a fresh certificate of the authority for 127.0.0.1; it stops
  // by itself after the lifetime.
  explicit LoginServerStandIn(const TestCertificateAuthority& authority,
                              std::chrono::milliseconds lifetime = std::chrono::milliseconds(60000));
  ~LoginServerStandIn();

  // The login server's address ("127.0.0.1:<port>") and the account
  // service's base address ("https://127.0.0.1:<port>/"); one server is both.
  std::string LoginServerAddress() const;
  std::string AuthServerAddress() const;
  // A client trust that knows the authority (and nothing else).
  std::shared_ptr<const engine::net::TlsContext> ClientTrust() const;

  // ---- what the server knows (any thread)
  std::string ServiceBox = "service.stand-in:7100";
  std::string RealmBox = "realm.stand-in:7200";
  std::string BattleBox = "battle.stand-in:7300";
  // How the sessions it issues begin (two login servers serving one battle
  // server issue different sessions).
  std::string SessionPrefix = "session-";
  // The alternative sessions every session comes with: tag -> suffix of
  // the session (the tag "MAIN" names the main session).
  std::vector<std::string> AlternativeTags = {"MAIN", "Outpost"};
  // Refresh replies leave out GUID when false.
  bool RefreshSendsGuid = true;
  // When set, every login-server request is refused with this error code.
  std::optional<std::string> RefuseWith;
  int AccessExpiresIn = 3600;
  int RefreshExpiresIn = 86400;

  void AddAccount(Account account);
  // A known guest; gives its realm id.
  std::string AddGuest(const std::string& userName);
  // A live session of the realm (and account id); gives its id.
  std::string IssueSession(const std::string& realmId, const std::string& guid = "");
  // Makes a given session id live (a session the client kept from before).
  void AddSession(const std::string& session, const std::string& realmId, const std::string& guid = "");
  // A valid access token of the account.
  std::string IssueAccessToken(const std::string& email);
  bool IsLiveSession(const std::string& session) const;
  // The realm a registered or logged-in account was linked with, "" when none.
  std::string LinkedRealm(const std::string& email) const;
  // Activation mails sent, by address.
  std::vector<std::string> ActivationMails() const;

  // The next requests get these replies instead of the service's answers.
  void QueueReply(StandInReply reply);
  std::vector<StandInRequest> Requests() const;
  // The decoded path segments of a request target below its service
  // ("/vellmoor_login/continue_trial/122/a%2Fb" -> continue_trial, 122, a/b).
  static std::vector<std::string> PathSegments(const std::string& target);
  static std::vector<std::string> RawPathSegments(const std::string& target);
  // The guest session the last token login named after "&session=".
  std::string LastMergedSession() const;

 private:
  struct Session {
    std::string RealmId;
    std::string Guid;
  };

  StandInReply Handle(const StandInRequest& request);
  StandInReply LoginServer(const StandInRequest& request, const std::vector<std::string>& path);
  StandInReply AccountService(const StandInRequest& request, const std::vector<std::string>& path);
  // A session reply: the keys' elements, then the alternative sessions.
  std::string SessionResponse(const std::vector<std::pair<std::string, std::string>>& elements,
                              const std::string& session) const;
  std::string NewSessionLocked(const std::string& realmId, const std::string& guid);

  TestCertificateAuthority m_authority;
  mutable std::mutex m_lock;
  std::deque<StandInReply> m_queued;
  std::map<std::string, Account> m_accounts;    // by e-mail, lower case
  std::map<std::string, std::string> m_guests;  // user name -> realm id
  std::map<std::string, Session> m_sessions;    // live sessions
  std::map<std::string, std::string> m_tokens;  // access token -> e-mail
  std::map<std::string, std::string> m_links;   // e-mail -> realm id
  std::vector<std::string> m_mails;
  std::string m_lastMergedSession;
  int m_counter = 0;
  std::unique_ptr<HttpsStandInServer> m_server;
};

}  // namespace test_support
