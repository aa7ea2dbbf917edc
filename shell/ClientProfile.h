#pragma once
// The player's stored options, kept in the engine's preferences under the
// keys the client has always used. Every set saves the preferences.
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
};

}  // namespace ZarizadirEzoder
