#pragma once
// The player's stored options, kept in the engine's preferences under the
// keys the client has always used. Every set saves the preferences.
#include <string>
#include <string_view>

#include "engine/core/math.h"
#include "shell/Language.h"

namespace ZarizadirEzoder {

class ClientProfile {
 public:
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
  // "Quality", -1 (none chosen) by default.
  static int QualityIndex();
  static void SetQualityIndex(int index);
  // "FullScreen" and "VSync", stored as 0 or 1, true by default.
  static bool FullScreen();
  static void SetFullScreen(bool fullScreen);
  static bool Vsync();
  static void SetVsync(bool vsync);
  // "LastSession": the session to resume, "" by default.
  static std::string LastSession();
  static void SetLastSession(const std::string& session);
  // The realm camera per realm mode (the mode's number) and signed-in user:
  // its look-at position and normalised zoom. Reading without a stored
  // camera answers the zero position and zoom 1.
  static void SetRealmCameraInfo(int realmMode, std::string_view userName, engine::Vector3 lookAt, float zoom);
  static bool HasRealmCameraInfo(int realmMode, std::string_view userName);
  static void GetRealmCameraInfo(int realmMode, std::string_view userName, engine::Vector3& lookAt, float& zoom);
};

}  // namespace ZarizadirEzoder
