/*
 * Reads and writes the values the client keeps between runs, sending each through one of three
 * routes. Options and flags go straight to the shared engine preferences, user and lord names are
 * encrypted first, and secrets go to the secure store through GetSecret and SetSecret, which also
 * clear out plain copies left in the preferences. The class holds no state of its own: both stores
 * are process-wide singletons that are looked up on each call, so a read sees what the last setter
 * left there. Per-user entries build their key from a prefix and the encrypted user name.
 */
#include "shell/ClientProfile.h"

#include <optional>

#include "shell/Encryption.h"
#include "engine/core/preferences.h"
#include "engine/services/secure_store.h"

namespace ZarizadirEzoder {

namespace {

engine::Preferences& Prefs() {
  return engine::Preferences::shared();
}

int GetInt(const char* key, int def) {
  return Prefs().get_int(key, def);
}

// Takes a string_view so that keys put together at run time, as for the intro and terms flags,
// work as well as the constants.
void SetInt(std::string_view key, int value) {
  auto& prefs = Prefs();
  prefs.set_int(key, value);
  prefs.save();
}

void SetString(std::string_view key, std::string_view value) {
  auto& prefs = Prefs();
  prefs.set_string(key, value);
  prefs.save();
}

// A secret: the secure store's value; else one an earlier version left in
// the preferences, which moves to the secure store now (the plain copy stays
// until the secure store has it on disk); else "".
std::string GetSecret(const char* key) {
  engine::SecureStore& secure = engine::SecureStore::shared();
  // The secure store wins: once it has a value, a plain copy under the same key is not looked at.
  if (std::optional<std::string> value = secure.get(key)) return *value;
  auto& prefs = Prefs();
  if (!prefs.has_key(key)) return {};
  std::string value = prefs.get_string(key);
  // When the secure store refuses the value, the caller still gets it and the plain copy stays, so
  // the next read tries the move again. An empty plain value is not worth moving and is simply
  // deleted below.
  if (!value.empty() && !secure.set(key, value)) return value;
  prefs.delete_key(key);
  prefs.save();
  return value;
}

// The empty text removes the secret; any plain copy goes either way.
void SetSecret(const char* key, std::string_view value) {
  engine::SecureStore& secure = engine::SecureStore::shared();
  if (value.empty()) {
    secure.remove(key);
  } else {
    secure.set(key, value);
  }
  auto& prefs = Prefs();
  // Checking first avoids a needless save when there is no plain copy, which is the normal case
  // once a secret has moved.
  if (prefs.has_key(key)) {
    prefs.delete_key(key);
    prefs.save();
  }
}

std::string GetEncrypted(const char* key) {
  // An absent key answers the empty text without handing anything to the decryption.
  if (!Prefs().has_key(key)) return {};
  return Encryption::DecryptString(Prefs().get_string(key));
}

// The mode arrives as a plain number and is cast unchecked, so callers must pass the number of a
// real RealmModeType value.
std::string WithIdentifier(const char* prefix, int realmMode, std::string_view userName) {
  return prefix + ClientProfile::RealmAndUserIdentifier(static_cast<RealmModeType>(realmMode), userName);
}

}  // namespace

// ---- options ------------------------------------------------------------------------

Language ClientProfile::Language() {
  // Inside the class the bare name Language means this method, hence the qualified type in the
  // cast; before a "::" the lookup skips functions, so Language::None still finds the enum. The
  // enumerator's number is what is stored, so renumbering the enum would change the meaning of
  // saved choices.
  return static_cast<ZarizadirEzoder::Language>(
      GetInt(PlayerPrefsOptionLanguage, static_cast<int>(Language::None)));
}
void ClientProfile::SetLanguage(ZarizadirEzoder::Language language) {
  SetInt(PlayerPrefsOptionLanguage, static_cast<int>(language));
}
int ClientProfile::MusicVolumePercent() {
  return GetInt(PlayerPrefsOptionMusic, 100);
}
void ClientProfile::SetMusicVolumePercent(int percent) {
  SetInt(PlayerPrefsOptionMusic, percent);
}
int ClientProfile::SoundVolumePercent() {
  return GetInt(PlayerPrefsOptionSound, 100);
}
void ClientProfile::SetSoundVolumePercent(int percent) {
  SetInt(PlayerPrefsOptionSound, percent);
}
int ClientProfile::ResolutionIndex() {
  // The default is -1 because 0 is a usable index and could not be told apart from "nothing
  // stored".
  return GetInt(PlayerPrefsOptionResolution, -1);
}
void ClientProfile::SetResolutionIndex(int index) {
  SetInt(PlayerPrefsOptionResolution, index);
}
int ClientProfile::QualityIndex() {
  return GetInt(PlayerPrefsOptionQuality, -1);
}
void ClientProfile::SetQualityIndex(int index) {
  SetInt(PlayerPrefsOptionQuality, index);
}
bool ClientProfile::FullScreen() {
  // A missing key reads as 1, so the option starts out on; any stored number but 0 counts as true.
  return GetInt(PlayerPrefsOptionFullScreen, 1) != 0;
}
void ClientProfile::SetFullScreen(bool fullScreen) {
  SetInt(PlayerPrefsOptionFullScreen, fullScreen ? 1 : 0);
}
bool ClientProfile::Vsync() {
  return GetInt(PlayerPrefsOptionVsync, 1) != 0;
}
void ClientProfile::SetVsync(bool vsync) {
  SetInt(PlayerPrefsOptionVsync, vsync ? 1 : 0);
}
int ClientProfile::BenchmarkFPS() {
  return GetInt(PlayerPrefsOptionBenchmarkFPS, 0);
}
void ClientProfile::SetBenchmarkFPS(int fps) {
  SetInt(PlayerPrefsOptionBenchmarkFPS, fps);
}
int ClientProfile::RealmQuestFocusIndex() {
  return GetInt(PlayerPrefsRealmQuestFocusIndex, 0);
}
void ClientProfile::SetRealmQuestFocusIndex(int index) {
  SetInt(PlayerPrefsRealmQuestFocusIndex, index);
}

// ---- the guest account ------------------------------------------------------------------

std::string ClientProfile::TrialUserName() {
  return GetSecret(PlayerPrefsTrialUserName);
}
void ClientProfile::SetTrialUserName(std::string_view userName) {
  SetSecret(PlayerPrefsTrialUserName, userName);
}

std::string ClientProfile::TrialUserLordName() {
  return GetEncrypted(PlayerPrefsTrialUserLordName);
}
void ClientProfile::SetTrialUserLordName(std::string_view lordName) {
  // The text is encrypted even when empty, so the key remains and a later read goes through the
  // decryption.
  SetString(PlayerPrefsTrialUserLordName, Encryption::EncryptString(lordName));
}

// The two setters treat the empty text differently: SetSecret removes its key, while SetString
// writes a value like any other.
void ClientProfile::ClearTrialData() {
  SetTrialUserName("");
  SetTrialUserLordName("");
}

// ---- the remembered account -----------------------------------------------------------------

std::string ClientProfile::RegisteredUserName() {
  return GetEncrypted(PlayerPrefsRegisteredUserName);
}
std::string ClientProfile::Password() {
  return GetSecret(PlayerPrefsPassword);
}

bool ClientProfile::RememberMe() {
  return GetInt(PlayerPrefsSaveMe, 0) != 0;
}
// The preferences write every change at once, so this saves too.
void ClientProfile::SetRememberMe(bool remember) {
  Prefs().set_int(PlayerPrefsSaveMe, remember ? 1 : 0);
}

// The flag is only recorded and does not decide whether the password is kept; a caller that does
// not want it stored passes the empty text. The final save covers the user name and the flag
// together.
void ClientProfile::SetLoginData(std::string_view userName, std::string_view password, bool remember) {
  auto& prefs = Prefs();
  prefs.set_string(PlayerPrefsRegisteredUserName, Encryption::EncryptString(userName));
  SetSecret(PlayerPrefsPassword, password);
  prefs.set_int(PlayerPrefsSaveMe, remember ? 1 : 0);
  prefs.save();
}

// The registered user name is left in place, so RegisteredUserName still answers after this call.
void ClientProfile::ClearRememberedUserAccount() {
  SetSecret(PlayerPrefsPassword, "");
  SetInt(PlayerPrefsSaveMe, 0);
}

// ---- the account service's tokens ---------------------------------------------------------------

std::string ClientProfile::AuthUserToken() {
  return GetSecret(PlayerPrefsOndekAuthUserToken);
}
void ClientProfile::SetAuthUserToken(std::string_view token) {
  SetSecret(PlayerPrefsOndekAuthUserToken, token);
}
std::string ClientProfile::AuthRefreshToken() {
  return GetSecret(PlayerPrefsOndekAuthRefreshToken);
}
void ClientProfile::SetAuthRefreshToken(std::string_view token) {
  SetSecret(PlayerPrefsOndekAuthRefreshToken, token);
}
int32_t ClientProfile::AuthRefreshTokenExpiry() {
  return GetInt(PlayerPrefsOndekAuthRefreshTokenExpiry, 0);
}
// Stored apart from the refresh token: setting or removing the token does not touch the expiry, so
// callers have to keep the two in step.
void ClientProfile::SetAuthRefreshTokenExpiry(int32_t unixSeconds) {
  SetInt(PlayerPrefsOndekAuthRefreshTokenExpiry, unixSeconds);
}

// ---- the login scene ----------------------------------------------------------------------------------

bool ClientProfile::StartPanelIsLogin() {
  // Only the exact text "Login" selects the login panel; any other stored text means the start
  // panel.
  return Prefs().get_string(PlayerPrefsLoginStartPanelName) == "Login";
}
void ClientProfile::SetStartPanelIsLogin(bool login) {
  SetString(PlayerPrefsLoginStartPanelName, login ? "Login" : "Start");
}

std::string ClientProfile::LastSession() {
  return GetSecret(PlayerLastSession);
}
void ClientProfile::SetLastSession(std::string_view session) {
  SetSecret(PlayerLastSession, session);
}

void ClientProfile::SetHasSeenIntro(std::string_view userName) {
  // The encrypted name is part of the key, so the flag is found again only because encrypting the
  // same name gives the same text each time. GetHasSeenIntro must build its key in exactly this
  // way.
  SetInt(std::string(PlayerPrefsShownIntro) + Encryption::EncryptString(userName), 1);
}
bool ClientProfile::GetHasSeenIntro(std::string_view userName) {
  return Prefs().get_int(std::string(PlayerPrefsShownIntro) + Encryption::EncryptString(userName), 0) != 0;
}

// ---- the realm camera ----------------------------------------------------------------------------------

std::string ClientProfile::RealmAndUserIdentifier(RealmModeType mode, std::string_view userName) {
  std::string identifier;
  // Normal adds no mode name, so its camera keys are just the prefix and the encrypted user name,
  // "CamX_" + name; another mode gives "CamX_" + mode + name. A mode whose name changes would no
  // longer find its stored cameras.
  if (mode != RealmModeType::Normal) identifier = engine::EnumNames<RealmModeType>::name(mode);
  identifier += Encryption::EncryptString(userName);
  return identifier;
}

void ClientProfile::SetRealmCameraInfo(int realmMode, std::string_view userName, engine::Vector3 lookAt,
                                       float zoom) {
  // The camera is spread over four float keys that share one identifier; a single save follows
  // when all of them are set.
  auto& prefs = Prefs();
  prefs.set_float(WithIdentifier(PlayerPrefsRealmCameraPositionX, realmMode, userName), lookAt.x);
  prefs.set_float(WithIdentifier(PlayerPrefsRealmCameraPositionY, realmMode, userName), lookAt.y);
  prefs.set_float(WithIdentifier(PlayerPrefsRealmCameraPositionZ, realmMode, userName), lookAt.z);
  prefs.set_float(WithIdentifier(PlayerPrefsRealmCameraZoom, realmMode, userName), zoom);
  prefs.save();
}

bool ClientProfile::HasRealmCameraInfo(int realmMode, std::string_view userName) {
  // The X key stands for the whole camera, because SetRealmCameraInfo writes the four keys
  // together.
  return Prefs().has_key(WithIdentifier(PlayerPrefsRealmCameraPositionX, realmMode, userName));
}

// Both outputs are overwritten even when no camera is stored, so a caller with a default of its
// own should ask HasRealmCameraInfo first.
void ClientProfile::GetRealmCameraInfo(int realmMode, std::string_view userName, engine::Vector3& lookAt,
                                       float& zoom) {
  const auto& prefs = Prefs();
  lookAt = {prefs.get_float(WithIdentifier(PlayerPrefsRealmCameraPositionX, realmMode, userName)),
            prefs.get_float(WithIdentifier(PlayerPrefsRealmCameraPositionY, realmMode, userName)),
            prefs.get_float(WithIdentifier(PlayerPrefsRealmCameraPositionZ, realmMode, userName))};
  zoom = prefs.get_float(WithIdentifier(PlayerPrefsRealmCameraZoom, realmMode, userName), 1.0f);
}

// ---- local terms flag
// ---------------------------------------------------------------------------------------

bool ClientProfile::HasAcceptedTerms(std::string_view identifier) {
  // Compares with exactly the 1 that AcceptTerms writes. An identifier "v2" gives the key
  // "TermsAccepted_v2", so accepting one identifier says nothing about another.
  return Prefs().get_int(std::string(PlayerPrefsLocalTermsAccepted) + "_" + std::string(identifier), 0) == 1;
}
void ClientProfile::AcceptTerms(std::string_view identifier) {
  SetInt(std::string(PlayerPrefsLocalTermsAccepted) + "_" + std::string(identifier), 1);
}

void ClientProfile::SaveChanges() {
  Prefs().save();
}

}  // namespace ZarizadirEzoder
