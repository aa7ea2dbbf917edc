#pragma once
// A login-server client for realm session tests: answers RefreshSession with
// the key lines of a refreshed session pointing at a realm server the test
// names, and GetBattleServerAddress with a "BATTLE_BOX=" line. Each answer
// is handed out once by the next Update, as the real client does; a call can
// be made to fail instead. Main thread only; one stand-in can serve every
// realm scene of a test (the scene's client is shared).
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "realm/client/RealmSceneParts.h"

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

}  // namespace test_support
