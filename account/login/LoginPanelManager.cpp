/*
 * Passes the shared panels' requests on to the login scene, which does the showing and hiding. The
 * scene is held by reference, so it must outlive this manager.
 */
#include "account/login/LoginPanelManager.h"

#include "account/login/Login.h"

namespace ZarizadirEzoder {

LoginPanelManager::LoginPanelManager(DynamicTextureManager* dynamicTextureManager, Login& login)
    : PanelManager(dynamicTextureManager), m_login(login) {}

// False closes the current panel without opening the previous one.
void LoginPanelManager::HideAllPanels() { m_login.HideCurrentPanel(false); }

// The argument is ignored: the scene gets true whatever the caller passes, so the previous panel
// opens.
void LoginPanelManager::HideCurrentPanel(bool) { m_login.HideCurrentPanel(true); }

void LoginPanelManager::ShowGameOptionsPanel() { m_login.ShowGameOptionsPanel(); }

bool LoginPanelManager::AreOptionsPanelsVisible() const { return m_login.AreOptionsPanelsVisible(); }

void LoginPanelManager::ShowTermsOfServicePanel(const std::vector<TermsOfServiceSelectionType>& documents) {
  m_login.ShowTermsOfServicePanel(documents);
}

void LoginPanelManager::ShowGameMenuPanel() { m_login.ShowGameMenuPanel(); }

void LoginPanelManager::ShowCreditsPanel() { m_login.ShowCreditsPanel(); }

void LoginPanelManager::OnAcceptTermsAndConditions() {
  PanelManager::OnAcceptTermsAndConditions();
  m_login.OnAcceptTermsAndConditions();
}

}  // namespace ZarizadirEzoder
