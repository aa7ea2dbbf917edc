#include "shell/ClientProfile.h"

#include "engine/core/preferences.h"

namespace ZarizadirEzoder {

namespace {

int GetInt(const char* key, int def) {
  return engine::Preferences::shared().get_int(key, def);
}

void SetInt(const char* key, int value) {
  auto& prefs = engine::Preferences::shared();
  prefs.set_int(key, value);
  prefs.save();
}

}  // namespace

Language ClientProfile::Language() {
  return static_cast<ZarizadirEzoder::Language>(GetInt("Language", static_cast<int>(Language::None)));
}
void ClientProfile::SetLanguage(ZarizadirEzoder::Language language) {
  SetInt("Language", static_cast<int>(language));
}

int ClientProfile::MusicVolumePercent() {
  return GetInt("Music", 100);
}
void ClientProfile::SetMusicVolumePercent(int percent) {
  SetInt("Music", percent);
}
int ClientProfile::SoundVolumePercent() {
  return GetInt("Sound", 100);
}
void ClientProfile::SetSoundVolumePercent(int percent) {
  SetInt("Sound", percent);
}
int ClientProfile::ResolutionIndex() {
  return GetInt("Resolution", -1);
}
void ClientProfile::SetResolutionIndex(int index) {
  SetInt("Resolution", index);
}
int ClientProfile::QualityIndex() {
  return GetInt("Quality", -1);
}
void ClientProfile::SetQualityIndex(int index) {
  SetInt("Quality", index);
}
bool ClientProfile::FullScreen() {
  return GetInt("FullScreen", 1) != 0;
}
void ClientProfile::SetFullScreen(bool fullScreen) {
  SetInt("FullScreen", fullScreen ? 1 : 0);
}
bool ClientProfile::Vsync() {
  return GetInt("VSync", 1) != 0;
}
void ClientProfile::SetVsync(bool vsync) {
  SetInt("VSync", vsync ? 1 : 0);
}

}  // namespace ZarizadirEzoder
