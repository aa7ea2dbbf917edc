/*
 * Checks how the password recovery address and the links to the legal pages are built from the
 * client's settings. The tests write hosts and sites straight into the object that ClientSettings
 * returns, then compare what ClientComponent's static calls give back. The language is either
 * passed in or left out, in which case the device profile decides.
 */
#include "tests/shell/client_fixture.h"

namespace client_test {
namespace {

using ZarizadirEzoder::ClientComponent;
using ZarizadirEzoder::Language;
using ZarizadirEzoder::TermsOfServiceSelectionType;

class LegalLinksTest : public ClientFixture {
 protected:
  // The assertion is fatal, so a null settings pointer ends the test before its body writes
  // through it.
  void SetUp() override {
    ClientFixture::SetUp();
    settings = ZarizadirEzoder::Client::ClientSettings();
    ASSERT_NE(settings, nullptr);
  }
  // Reads the whole profile, changes one field and writes it back, so the other device values stay
  // as they were.
  void SetLanguage(const char* language) {
    engine::DeviceProfile profile = engine::Device::profile();
    profile.language = language;
    engine::Device::set_profile(profile);
  }
  ZarizadirEzoder::ClientSetup* settings = nullptr;
};

TEST_F(LegalLinksTest, ShippedSettingsNameNoHostsSoNoLinksAreMade) {
  EXPECT_EQ(ClientComponent::ForgotPasswordURL(), "");
  // A missing page is nullopt, while a missing password link is an empty string.
  EXPECT_EQ(ClientComponent::GetLegalPageURL(TermsOfServiceSelectionType::TermsOfService), std::nullopt);
}

TEST_F(LegalLinksTest, PagesByTypeAndLanguage) {
  settings->AccountServiceAddress = "accounts.example.org";
  settings->LegalSiteEnglish = "https://example.org";
  settings->LegalSiteFrench = "https://fr.example.org";
  settings->LegalSiteGerman = "https://de.example.org";
  settings->LegalSiteSpanish = "https://es.example.org";
  EXPECT_EQ(ClientComponent::ForgotPasswordURL(), "https://accounts.example.org/auth/forgot-password");

  // The Unknown row expects no link although the French site is set, so the type alone can rule a
  // link out.
  const struct {
    TermsOfServiceSelectionType type;
    Language language;
    std::optional<std::string> url;
  } cases[] = {
      {TermsOfServiceSelectionType::TermsOfService, Language::English, "https://example.org/Account-Terms-of-Service"},
      {TermsOfServiceSelectionType::EndUserLicenseAgreement, Language::German, "https://de.example.org/EULA"},
      {TermsOfServiceSelectionType::PrivacyPolicy, Language::Spanish, "https://es.example.org/Privacy"},
      {TermsOfServiceSelectionType::PrivacyPolicy, Language::None, "https://example.org/Privacy"},
      {TermsOfServiceSelectionType::Unknown, Language::French, std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(ClientComponent::GetLegalPageURL(c.type, c.language), c.url);

  // The device's language picks the site; any other language reads English.
  SetLanguage("French");
  EXPECT_EQ(ClientComponent::GetLegalPageURL(TermsOfServiceSelectionType::EndUserLicenseAgreement),
            "https://fr.example.org/EULA");
  SetLanguage("Italian");
  EXPECT_EQ(ClientComponent::GetLegalPageURL(TermsOfServiceSelectionType::EndUserLicenseAgreement),
            "https://example.org/EULA");
}

}  // namespace
}  // namespace client_test
