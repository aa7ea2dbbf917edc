// The stored player preferences: defaults, the three ways values are kept,
// the move of old plain secrets into the secure store, and the keys built
// from user names.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "shell/ClientProfile.h"
#include "tests/account/account_fixture.h"

namespace account_test {
namespace {

using ZarizadirEzoder::ClientProfile;
using ZarizadirEzoder::Encryption;
using ZarizadirEzoder::Language;

class ClientProfileTest : public AccountFixture {
 protected:
  std::string PreferenceFile() {
    std::ifstream in(PersistentDir() / "preferences.json", std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
};

TEST_F(ClientProfileTest, AFreshInstallReadsTheDefaults) {
  EXPECT_EQ(ClientProfile::Language(), Language::None);
  EXPECT_EQ(ClientProfile::MusicVolumePercent(), 100);
  EXPECT_EQ(ClientProfile::SoundVolumePercent(), 100);
  EXPECT_EQ(ClientProfile::ResolutionIndex(), -1);
  EXPECT_EQ(ClientProfile::QualityIndex(), -1);
  EXPECT_TRUE(ClientProfile::FullScreen());
  EXPECT_TRUE(ClientProfile::Vsync());
  EXPECT_FALSE(ClientProfile::RememberMe());
  EXPECT_FALSE(ClientProfile::StartPanelIsLogin());
  EXPECT_EQ(ClientProfile::BenchmarkFPS(), 0);
  EXPECT_EQ(ClientProfile::RealmQuestFocusIndex(), 0);
  EXPECT_EQ(ClientProfile::AuthRefreshTokenExpiry(), 0);
  for (const std::string& text :
       {ClientProfile::TrialUserName(), ClientProfile::TrialUserLordName(),
        ClientProfile::RegisteredUserName(), ClientProfile::Password(), ClientProfile::AuthUserToken(),
        ClientProfile::AuthRefreshToken(), ClientProfile::LastSession()})
    EXPECT_EQ(text, "");
  engine::Vector3 lookAt{5, 5, 5};
  float zoom = 0;
  ClientProfile::GetRealmCameraInfo(0, "player", lookAt, zoom);
  EXPECT_EQ(lookAt, engine::Vector3(0, 0, 0));
  EXPECT_EQ(zoom, 1.0f);
  EXPECT_FALSE(ClientProfile::HasRealmCameraInfo(0, "player"));
  EXPECT_FALSE(ClientProfile::GetHasSeenIntro("player"));
  EXPECT_FALSE(ClientProfile::HasAcceptedTerms("device"));
}

TEST_F(ClientProfileTest, PlainValuesAreStoredUnderTheirKeysAndSurviveARestart) {
  ClientProfile::SetLanguage(Language::French);
  ClientProfile::SetMusicVolumePercent(40);
  ClientProfile::SetSoundVolumePercent(60);
  ClientProfile::SetResolutionIndex(3);
  ClientProfile::SetQualityIndex(2);
  ClientProfile::SetFullScreen(false);
  ClientProfile::SetVsync(false);
  ClientProfile::SetBenchmarkFPS(30);
  ClientProfile::SetRealmQuestFocusIndex(4);
  ClientProfile::SetAuthRefreshTokenExpiry(1700003600);
  ClientProfile::SetStartPanelIsLogin(true);
  ClientProfile::AcceptTerms("device-1");
  ClientProfile::SetRememberMe(true);
  Restart();
  EXPECT_EQ(Prefs().get_int("Language"), static_cast<int>(Language::French));
  EXPECT_EQ(Prefs().get_int("Music"), 40);
  EXPECT_EQ(Prefs().get_int("Sound"), 60);
  EXPECT_EQ(Prefs().get_int("Resolution"), 3);
  EXPECT_EQ(Prefs().get_int("Quality"), 2);
  EXPECT_EQ(Prefs().get_int("FullScreen", 1), 0);
  EXPECT_EQ(Prefs().get_int("VSync", 1), 0);
  EXPECT_EQ(Prefs().get_int("BenchmarkFPS"), 30);
  EXPECT_EQ(Prefs().get_int("RealmQuestFocusIndex"), 4);
  EXPECT_EQ(Prefs().get_int("RefreshAuthExpiry"), 1700003600);
  EXPECT_EQ(Prefs().get_string("StartingPanel"), "Login");
  EXPECT_EQ(Prefs().get_int("TermsAccepted_device-1"), 1);
  EXPECT_EQ(Prefs().get_int("SavePassword"), 1);
  EXPECT_TRUE(ClientProfile::StartPanelIsLogin());
  EXPECT_TRUE(ClientProfile::HasAcceptedTerms("device-1"));
  EXPECT_FALSE(ClientProfile::HasAcceptedTerms("device-2"));
  ClientProfile::SetStartPanelIsLogin(false);
  EXPECT_EQ(Prefs().get_string("StartingPanel"), "Start");
}

TEST_F(ClientProfileTest, UserNamesAreStoredEncryptedAndABrokenOneReadsEmpty) {
  ClientProfile::SetLoginData("player@example.org", "", false);
  ClientProfile::SetTrialUserLordName("Lord Zo\xC3\xAB");
  EXPECT_EQ(Prefs().get_string("UserName"), Encryption::EncryptString("player@example.org"));
  EXPECT_EQ(PreferenceFile().find("player@example.org"), std::string::npos);
  EXPECT_EQ(ClientProfile::RegisteredUserName(), "player@example.org");
  EXPECT_EQ(ClientProfile::TrialUserLordName(), "Lord Zo\xC3\xAB");

  Prefs().set_string("UserName", "not encrypted text");
  EXPECT_EQ(ClientProfile::RegisteredUserName(), "");

  ClientProfile::SetTrialUserName("guest-17");
  ClientProfile::ClearTrialData();
  EXPECT_EQ(ClientProfile::TrialUserName(), "");
  EXPECT_EQ(ClientProfile::TrialUserLordName(), "");
  // The lord name is the encryption of the empty text, not nothing.
  EXPECT_EQ(Prefs().get_string("TrialUserLordName"), Encryption::EncryptString(""));
}

TEST_F(ClientProfileTest, SecretsLiveInTheSecureStoreOnlyAndSurviveARestart) {
  ClientProfile::SetLoginData("player@example.org", "pa|ss|word", true);
  ClientProfile::SetAuthUserToken("access.token.1");
  ClientProfile::SetAuthRefreshToken("refresh.token.1");
  ClientProfile::SetTrialUserName("guest-17");
  ClientProfile::SetLastSession("session-99");
  Restart();
  const std::string file = PreferenceFile();
  for (const char* key : {"Password", "UserAuth", "RefreshAuth", "TRIAL_USERNAME", "LastSession"}) {
    SCOPED_TRACE(key);
    EXPECT_FALSE(Prefs().has_key(key));
    EXPECT_TRUE(Secure().get(key));
  }
  for (const char* secret : {"pa|ss|word", "access.token.1", "refresh.token.1", "guest-17", "session-99"})
    EXPECT_EQ(file.find(secret), std::string::npos) << secret;
  EXPECT_EQ(ClientProfile::Password(), "pa|ss|word");
  EXPECT_TRUE(ClientProfile::RememberMe());
  EXPECT_EQ(ClientProfile::AuthUserToken(), "access.token.1");
  EXPECT_EQ(ClientProfile::AuthRefreshToken(), "refresh.token.1");
  EXPECT_EQ(ClientProfile::TrialUserName(), "guest-17");
  EXPECT_EQ(ClientProfile::LastSession(), "session-99");

  // The empty text removes a secret.
  ClientProfile::SetLastSession("");
  ClientProfile::ClearRememberedUserAccount();
  EXPECT_FALSE(Secure().get("LastSession"));
  EXPECT_FALSE(Secure().get("Password"));
  EXPECT_FALSE(ClientProfile::RememberMe());
  EXPECT_EQ(ClientProfile::RegisteredUserName(), "player@example.org");
}

TEST_F(ClientProfileTest, ASecretLeftInThePlainStoreMovesToTheSecureStoreOnFirstRead) {
  const std::pair<const char*, std::string (*)()> secrets[] = {
      {"Password", &ClientProfile::Password},
      {"UserAuth", &ClientProfile::AuthUserToken},
      {"RefreshAuth", &ClientProfile::AuthRefreshToken},
      {"TRIAL_USERNAME", &ClientProfile::TrialUserName},
      {"LastSession", &ClientProfile::LastSession},
  };
  for (const auto& [key, read] : secrets) Prefs().set_string(key, std::string("old-") + key);
  Restart();
  for (const auto& [key, read] : secrets) {
    SCOPED_TRACE(key);
    EXPECT_EQ(read(), std::string("old-") + key);
    EXPECT_FALSE(Prefs().has_key(key));
    EXPECT_EQ(Secure().get(key), std::string("old-") + key);
  }
  Restart();
  EXPECT_EQ(PreferenceFile().find("old-"), std::string::npos);
  for (const auto& [key, read] : secrets) EXPECT_EQ(read(), std::string("old-") + key);
  // A write replaces both copies' places: the secure store's value wins,
  // a plain value written meanwhile by an old version is dropped.
  Prefs().set_string("Password", "stale");
  ClientProfile::SetLoginData("p", "fresh", true);
  EXPECT_FALSE(Prefs().has_key("Password"));
  EXPECT_EQ(ClientProfile::Password(), "fresh");
}

// A store whose writes never reach the disk (a full or read-only folder).
class RefusingSecureStore final : public engine::SecureStore {
 public:
  std::optional<std::string> get(std::string_view) const override { return std::nullopt; }
  bool set(std::string_view, std::string_view) override { return false; }
  bool remove(std::string_view) override { return false; }
};

TEST_F(ClientProfileTest, APlainSecretStaysWhenTheSecureStoreCannotTakeIt) {
  Prefs().set_string("Password", "old-secret");
  Restart();
  engine::SecureStore::bind_shared(std::make_unique<RefusingSecureStore>());
  EXPECT_EQ(ClientProfile::Password(), "old-secret");
  EXPECT_EQ(Prefs().get_string("Password"), "old-secret");
  // Once the secure store works again, the move completes.
  Restart();
  EXPECT_EQ(ClientProfile::Password(), "old-secret");
  EXPECT_FALSE(Prefs().has_key("Password"));
  EXPECT_EQ(Secure().get("Password"), "old-secret");
}

TEST_F(ClientProfileTest, RealmCamerasAreKeptPerModeAndUser) {
  ClientProfile::SetRealmCameraInfo(0, "player", {1, 2, 3}, 0.5f);
  ClientProfile::SetRealmCameraInfo(1, "player", {4, 5, 6}, 0.25f);
  const std::string user = Encryption::EncryptString("player");
  EXPECT_EQ(ClientProfile::RealmAndUserIdentifier(RealmModeType::Normal, "player"), user);
  EXPECT_EQ(ClientProfile::RealmAndUserIdentifier(RealmModeType::Outpost, "player"), "Outpost" + user);
  EXPECT_EQ(Prefs().get_float("CamX_" + user), 1.0f);
  EXPECT_EQ(Prefs().get_float("CamZoom_" + user), 0.5f);
  EXPECT_EQ(Prefs().get_float("CamX_Outpost" + user), 4.0f);
  EXPECT_EQ(Prefs().get_float("CamZ_Outpost" + user), 6.0f);

  engine::Vector3 lookAt;
  float zoom = 0;
  ClientProfile::GetRealmCameraInfo(1, "player", lookAt, zoom);
  EXPECT_EQ(lookAt, engine::Vector3(4, 5, 6));
  EXPECT_EQ(zoom, 0.25f);
  EXPECT_TRUE(ClientProfile::HasRealmCameraInfo(0, "player"));
  EXPECT_FALSE(ClientProfile::HasRealmCameraInfo(0, "someone"));

  ClientProfile::SetHasSeenIntro("player");
  EXPECT_EQ(Prefs().get_int("ShownIntro" + user), 1);
  EXPECT_TRUE(ClientProfile::GetHasSeenIntro("player"));
  EXPECT_FALSE(ClientProfile::GetHasSeenIntro("someone"));
}

}  // namespace
}  // namespace account_test
