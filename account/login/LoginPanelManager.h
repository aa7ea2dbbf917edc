#pragma once
// The login scene's panel manager: it makes the shared panels (game menu,
// options, credits, terms of service, accept conditions) through the base
// and hands every request of those panels to the login scene, which keeps
// its own panel history. Hiding the current panel always opens the previous one.
#include <vector>

#include "ui/framework/PanelManager.h"

namespace ZarizadirEzoder {

class Login;

class LoginPanelManager : public PanelManager {
 public:
  LoginPanelManager(DynamicTextureManager* dynamicTextureManager, Login& login);

  void HideAllPanels() override;
  void HideCurrentPanel(bool toOpenAnother) override;
  void ShowGameOptionsPanel() override;
  bool AreOptionsPanelsVisible() const override;
  void ShowTermsOfServicePanel(const std::vector<TermsOfServiceSelectionType>& documents) override;
  void ShowGameMenuPanel() override;
  void ShowCreditsPanel() override;
  // The player accepted the login's pending documents.
  void OnAcceptTermsAndConditions() override;
  void OnExitTermsAndConditions() override {}
  void FrameStepUpdate() {}

 private:
  Login& m_login;
};

}  // namespace ZarizadirEzoder
