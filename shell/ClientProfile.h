#pragma once
// Everything the client keeps between runs that is not server data: the
// player's options, the benchmark result, the remembered account, the guest
// account, the account-service tokens, the login scene's start panel, the
// session of the last run, the intro flag and the realm camera per user, the
// realm quest list's focus.
//
// Three kinds of value are kept three ways:
// - plain values in the engine's preferences, under the keys the client has
//   always used;
// - user names in the preferences too, encrypted (Encryption, deterministic,
//   so that an encrypted user name can be part of a key);
// - secrets in the secure store under the same key names, never in the
//   preferences: the remembered password, the two account-service tokens,
//   the guest's user name (it alone resumes the guest account) and the last
//   session id. A secret that an earlier version left in the preferences is
//   moved to the secure store the first time it is read, and removed from
//   the preferences.
//
// The preferences write every change at once, so every setter saves. Main
// thread only.
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/core/math.h"
#include "realm/model/RealmModeType.h"
#include "shell/Language.h"

namespace ZarizadirEzoder {

class ClientProfile {
 public:
  // ---- the key names
  static constexpr const char* PlayerPrefsTrialUserName = "TRIAL_USERNAME";
  static constexpr const char* PlayerPrefsTrialUserLordName = "TrialUserLordName";
  static constexpr const char* PlayerPrefsRegisteredUserName = "UserName";
  static constexpr const char* PlayerPrefsPassword = "Password";
  static constexpr const char* PlayerPrefsSaveMe = "SavePassword";
  static constexpr const char* PlayerPrefsOndekAuthUserToken = "UserAuth";
  static constexpr const char* PlayerPrefsOndekAuthRefreshToken = "RefreshAuth";
  static constexpr const char* PlayerPrefsOndekAuthRefreshTokenExpiry = "RefreshAuthExpiry";
  static constexpr const char* PlayerPrefsLoginStartPanelName = "StartingPanel";
  static constexpr const char* PlayerPrefsShownIntro = "ShownIntro";
  static constexpr const char* PlayerPrefsRealmCameraPositionX = "CamX_";
  static constexpr const char* PlayerPrefsRealmCameraPositionY = "CamY_";
  static constexpr const char* PlayerPrefsRealmCameraPositionZ = "CamZ_";
  static constexpr const char* PlayerPrefsRealmCameraZoom = "CamZoom_";
  static constexpr const char* PlayerPrefsOptionLanguage = "Language";
  static constexpr const char* PlayerPrefsOptionQuality = "Quality";
  static constexpr const char* PlayerPrefsOptionResolution = "Resolution";
  static constexpr const char* PlayerPrefsOptionMusic = "Music";
  static constexpr const char* PlayerPrefsOptionSound = "Sound";
  static constexpr const char* PlayerPrefsOptionFullScreen = "FullScreen";
  static constexpr const char* PlayerPrefsOptionVsync = "VSync";
  static constexpr const char* PlayerPrefsLocalTermsAccepted = "TermsAccepted";
  static constexpr const char* PlayerPrefsRealmQuestFocusIndex = "RealmQuestFocusIndex";
  static constexpr const char* PlayerPrefsOptionBenchmarkFPS = "BenchmarkFPS";
  static constexpr const char* PlayerLastSession = "LastSession";

  // ---- options
  // "Language"; None (not chosen yet) by default.
  static ZarizadirEzoder::Language Language();
  static void SetLanguage(ZarizadirEzoder::Language language);
  // "Music" and "Sound", 100 by default.
  static int MusicVolumePercent();
  static void SetMusicVolumePercent(int percent);
  static int SoundVolumePercent();
  static void SetSoundVolumePercent(int percent);
  // "Resolution", -1 by default.
  static int ResolutionIndex();
  static void SetResolutionIndex(int index);
  // "Quality", -1 (not benchmarked yet) by default.
  static int QualityIndex();
  static void SetQualityIndex(int index);
  // "FullScreen" and "VSync", stored as 0 or 1, true by default.
  static bool FullScreen();
  static void SetFullScreen(bool fullScreen);
  static bool Vsync();
  static void SetVsync(bool vsync);
  // "BenchmarkFPS", 0 by default.
  static int BenchmarkFPS();
  static void SetBenchmarkFPS(int fps);
  // "RealmQuestFocusIndex", 0 by default.
  static int RealmQuestFocusIndex();
  static void SetRealmQuestFocusIndex(int index);

  // ---- the guest account
  // "TRIAL_USERNAME" (secure store): the guest user name the login server gave.
  static std::string TrialUserName();
  static void SetTrialUserName(std::string_view userName);
  // "TrialUserLordName" (encrypted): the guest's lord name.
  static std::string TrialUserLordName();
  static void SetTrialUserLordName(std::string_view lordName);
  // Forgets the guest: no user name; the lord name is stored as the
  // encryption of the empty text.
  static void ClearTrialData();

  // ---- the remembered account
  // "UserName" (encrypted).
  static std::string RegisteredUserName();
  // "Password" (secure store).
  static std::string Password();
  // "SavePassword", 0 or 1.
  static bool RememberMe();
  static void SetRememberMe(bool remember);
  // Stores the encrypted user name, the password (the empty text removes
  // it) and the remember flag.
  static void SetLoginData(std::string_view userName, std::string_view password, bool remember);
  // Removes the password and clears the remember flag.
  static void ClearRememberedUserAccount();

  // ---- the account service's tokens
  // "UserAuth" and "RefreshAuth" (secure store); the empty text removes them.
  static std::string AuthUserToken();
  static void SetAuthUserToken(std::string_view token);
  static std::string AuthRefreshToken();
  static void SetAuthRefreshToken(std::string_view token);
  // "RefreshAuthExpiry": seconds since 1970-01-01 UTC, 0 by default.
  static int32_t AuthRefreshTokenExpiry();
  static void SetAuthRefreshTokenExpiry(int32_t unixSeconds);

  // ---- the login scene
  // "StartingPanel": "Login" or "Start".
  static bool StartPanelIsLogin();
  static void SetStartPanelIsLogin(bool login);
  // "LastSession" (secure store): the session to resume, "" by default.
  static std::string LastSession();
  static void SetLastSession(std::string_view session);
  // "ShownIntro" + the encrypted user name.
  static void SetHasSeenIntro(std::string_view userName);
  static bool GetHasSeenIntro(std::string_view userName);

  // ---- the realm camera per realm mode and user
  // The empty text for Normal, else the mode's name, followed by the
  // encrypted user name.
  static std::string RealmAndUserIdentifier(RealmModeType mode, std::string_view userName);
  // The mode is the realm mode's number. The look-at position and the
  // normalised zoom; reading without a stored camera answers the zero
  // position and zoom 1.
  static void SetRealmCameraInfo(int realmMode, std::string_view userName, engine::Vector3 lookAt,
                                 float zoom);
  static bool HasRealmCameraInfo(int realmMode, std::string_view userName);
  static void GetRealmCameraInfo(int realmMode, std::string_view userName, engine::Vector3& lookAt,
                                 float& zoom);

  // ---- local terms flag
  // "TermsAccepted_" + the identifier.
  static bool HasAcceptedTerms(std::string_view identifier);
  static void AcceptTerms(std::string_view identifier);

  static void SaveChanges();
};

}  // namespace ZarizadirEzoder
