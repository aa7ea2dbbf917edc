#include "account/login/ProfileLoginAccount.h"

#include "account/login/Login.h"
#include "shell/ClientProfile.h"

namespace ZarizadirEzoder {

void ProfileLoginAccount::SetLoginInitialMessage(const std::string& message) {
  Login::InitialMessageToShow = message;
}

void ProfileLoginAccount::SetLoggedOutInRealm() {
  Login::LoggedOutInRealm = true;
}

std::string ProfileLoginAccount::UserName() {
  return ClientProfile::StartPanelIsLogin() ? ClientProfile::RegisteredUserName()
                                            : ClientProfile::TrialUserName();
}

Language ProfileLoginAccount::StoredLanguage() {
  return ClientProfile::Language();
}

// The cross-promotion handler is not part of the client yet; the client
// shows no cross-promotion either way.
void ProfileLoginAccount::CreateCrossPromoHandler() {}

}  // namespace ZarizadirEzoder
