/*
 * Answers questions about a finished request from the error ids gathered in its result, and builds
 * the concrete client behind the abstract interface. The ids keep the order in which AddErrorID
 * added them, so GetFirstError returns the one added first.
 */
#include "account/login/LoginClient.h"

#include <algorithm>

#include "account/login/MorbekLoginClient.h"
#include "shell/Client.h"
#include "shell/LanguageManager.h"

namespace ZarizadirEzoder {

bool LoginClient::LoginCallResult::IsUserDisabled() const {
  return std::find(m_localizedErrorStrings.begin(), m_localizedErrorStrings.end(),
                   LocalizedStringID::Login_Message_Resp_not_active) != m_localizedErrorStrings.end();
}

LocalizedStringID LoginClient::LoginCallResult::GetFirstError() const {
  return m_localizedErrorStrings.empty() ? LocalizedStringID::None : m_localizedErrorStrings.front();
}

std::string LoginClient::LoginCallResult::GetErrorMessage(const LanguageManager& languageManager) const {
  std::string joined;
  for (size_t i = 0; i < m_localizedErrorStrings.size(); ++i) {
    if (i > 0) joined += ", ";
    joined += languageManager.GetLocalizedString(m_localizedErrorStrings[i]);
  }
  return joined;
}

std::shared_ptr<LoginClient> LoginClient::Create() {
  const ClientSetup& setup = *Client::ClientSettings();
  MorbekLoginClient::Settings settings;
  settings.LoginServerAddress = setup.LoginBoxAddress();
  // The scheme and the closing slash are added here, so the setting must hold neither; the login
  // server's address is passed on just as LoginBoxAddress gives it.
  settings.AuthServerAddress = "https://" + setup.AccountServiceAddress + "/";
  return std::make_shared<MorbekLoginClient>(std::move(settings));
}

}  // namespace ZarizadirEzoder
