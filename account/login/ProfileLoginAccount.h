#pragma once
// The shell's view of the player's account, answered from the stored
// preferences (the application's user name and the stored language) and the
// login scene (its first message and the logout flag).
#include <memory>
#include <string>

#include "shell/ClientServices.h"

namespace ZarizadirEzoder {

class CrossPromoHandler;

class ProfileLoginAccount final : public ILoginAccount {
 public:
  void SetLoginInitialMessage(const std::string& message) override;
  void SetLoggedOutInRealm() override;
  // The remembered account's user name when the login panel is the stored
  // start panel, else the guest's.
  std::string UserName() override;
  Language StoredLanguage() override;
  void CreateCrossPromoHandler() override;
  // The handler made at start; null before.
  const std::shared_ptr<CrossPromoHandler>& CrossPromoHandlerInstance() const { return m_crossPromoHandler; }

 private:
  std::shared_ptr<CrossPromoHandler> m_crossPromoHandler;
};

}  // namespace ZarizadirEzoder
