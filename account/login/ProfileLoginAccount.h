#pragma once
// The shell's view of the player's account, answered from the stored
// preferences: the application's user name and the stored language. The
// login scene's own parts of the service (its first message, the logout
// flag, the cross-promotion handler) wait for the login scene; until then
// they say so once in the log and do nothing.
#include <string>

#include "shell/ClientServices.h"

namespace ZarizadirEzoder {

class ProfileLoginAccount final : public ILoginAccount {
 public:
  void SetLoginInitialMessage(const std::string& message) override;
  void SetLoggedOutInRealm() override;
  // The remembered account's user name when the login panel is the stored
  // start panel, else the guest's.
  std::string UserName() override;
  Language StoredLanguage() override;
  void CreateCrossPromoHandler() override;

 private:
  bool m_reportedNoLoginScene = false;
  void ReportNoLoginScene();
};

}  // namespace ZarizadirEzoder
