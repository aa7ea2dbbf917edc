#include "account/login/ProfileLoginAccount.h"

#include "engine/core/log.h"
#include "shell/ClientProfile.h"

namespace ZarizadirEzoder {

void ProfileLoginAccount::ReportNoLoginScene() {
  if (m_reportedNoLoginScene) return;
  m_reportedNoLoginScene = true;
  engine::log::warning("No login scene installed: its first message and logout flag are not kept");
}

void ProfileLoginAccount::SetLoginInitialMessage(const std::string&) {
  ReportNoLoginScene();
}

void ProfileLoginAccount::SetLoggedOutInRealm() {
  ReportNoLoginScene();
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
