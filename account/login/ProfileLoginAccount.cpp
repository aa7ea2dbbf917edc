#include "account/login/ProfileLoginAccount.h"

#include "account/login/Login.h"
#include "account/promotion/CrossPromoHandler.h"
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

// The handler is kept for the run; the cross-promotion component it serves
// is never started in this client, so nothing is shown.
void ProfileLoginAccount::CreateCrossPromoHandler() {
  if (!m_crossPromoHandler) m_crossPromoHandler = std::make_shared<CrossPromoHandler>();
}

}  // namespace ZarizadirEzoder
