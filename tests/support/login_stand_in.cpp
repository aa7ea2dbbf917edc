#include "tests/support/login_stand_in.h"

namespace test_support {

using ZarizadirEzoder::LoginOperationType;
using ZarizadirEzoder::LoginResult;

std::optional<LoginResult> LoginStandIn::Update() {
  std::optional<LoginResult> out = std::move(m_result);
  m_result.reset();
  return out;
}

void LoginStandIn::Finish(LoginOperationType operation, std::string text) {
  LoginResult result;
  result.LastOperation = operation;
  if (FailNextWith) {
    result.Result = 1;
    result.ErrorTexts = std::move(*FailNextWith);
    result.FirstError = FailureId;
    FailNextWith.reset();
  } else {
    result.ReturnValue = std::move(text);
  }
  m_result = std::move(result);
}

void LoginStandIn::RefreshSession(const std::string& sessionId) {
  RefreshRequests.push_back(sessionId);
  std::string text = "REALM_BOX=" + (RealmBoxAddress ? RealmBoxAddress() : std::string()) + "\n";
  text += "SESSION=" + RefreshedSession + "\n";
  text += "REALMID=" + RealmId + "\n";
  if (!Guid.empty()) text += "GUID=" + Guid + "\n";
  text += "Outpost_SESSION=" + RefreshedSession + "-outpost";
  Finish(LoginOperationType::RefreshSession, std::move(text));
}

void LoginStandIn::GetBattleServerAddress(const std::string& sessionId) {
  BattleServerRequests.push_back(sessionId);
  Finish(LoginOperationType::None, "BATTLE_BOX=" + BattleBoxAddress);
}

}  // namespace test_support
