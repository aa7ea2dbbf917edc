/*
 * Holds the choices as plain percentages, indices and flags that can be copied and compared as a
 * whole.
 */
#pragma once
// The player's options as one value: volumes, language, quality, resolution,
// full-screen and vertical-sync choices.
namespace ZarizadirEzoder {

struct OptionsSettings {
  int MusicPercent = 0;
  int SoundPercent = 0;
  int LanguageIndex = 0;
  int QualityIndex = 0;
  int ResolutionIndex = 0;
  bool FullScreen = false;
  bool VSync = false;

  OptionsSettings() = default;
  // The parameter order differs from the field order: the three indices come before the two
  // volumes. All five are ints, so swapped arguments still compile.
  OptionsSettings(int languageIndex, int qualityIndex, int resolutionIndex, int musicPercent,
                  int soundPercent, bool fullScreen, bool vSync)
      : MusicPercent(musicPercent),
        SoundPercent(soundPercent),
        LanguageIndex(languageIndex),
        QualityIndex(qualityIndex),
        ResolutionIndex(resolutionIndex),
        FullScreen(fullScreen),
        VSync(vSync) {}

  // Compares all seven fields; a field added later joins the comparison by itself.
  friend bool operator==(const OptionsSettings&, const OptionsSettings&) = default;
};

}  // namespace ZarizadirEzoder
