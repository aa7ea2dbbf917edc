// The account and legal web pages the login and options panels open.
#include "engine/core/application_info.h"
#include "shell/Client.h"
#include "shell/ClientComponent.h"

namespace ZarizadirEzoder {

// Gives an empty text when the client settings are not there or name no account service, so
// callers must check for it before opening the page.
std::string ClientComponent::ForgotPasswordURL() {
  const ClientSetup* settings = Client::ClientSettings();
  if (!settings || settings->AccountServiceAddress.empty()) return {};
  // The scheme and the path are added here, so the configured address has to be a bare host
  // without a trailing slash.
  return "https://" + settings->AccountServiceAddress + "/auth/forgot-password";
}

std::optional<std::string> ClientComponent::GetLegalPageURL(TermsOfServiceSelectionType type) {
  Language language = Language::English;
  switch (engine::ApplicationInfo::system_language()) {
    case engine::SystemLanguage::French: language = Language::French; break;
    case engine::SystemLanguage::German: language = Language::German; break;
    case engine::SystemLanguage::Spanish: language = Language::Spanish; break;
    // A system language without its own legal site falls back to English.
    default: break;
  }
  return GetLegalPageURL(type, language);
}

// Answers nullopt for an unlisted page type, absent settings or an empty site address; an empty
// French site, for instance, is not replaced by the English one.
std::optional<std::string> ClientComponent::GetLegalPageURL(TermsOfServiceSelectionType type, Language language) {
  const char* page = nullptr;
  switch (type) {
    case TermsOfServiceSelectionType::TermsOfService: page = "/Account-Terms-of-Service"; break;
    case TermsOfServiceSelectionType::EndUserLicenseAgreement: page = "/EULA"; break;
    case TermsOfServiceSelectionType::PrivacyPolicy: page = "/Privacy"; break;
    default: return std::nullopt;
  }
  const ClientSetup* settings = Client::ClientSettings();
  if (!settings) return std::nullopt;
  // Starting from English means that a language without a case below, such as None, still gets a
  // site.
  const std::string* site = &settings->LegalSiteEnglish;
  switch (language) {
    case Language::French: site = &settings->LegalSiteFrench; break;
    case Language::German: site = &settings->LegalSiteGerman; break;
    case Language::Spanish: site = &settings->LegalSiteSpanish; break;
    default: break;
  }
  if (site->empty()) return std::nullopt;
  return *site + page;
}

}  // namespace ZarizadirEzoder
