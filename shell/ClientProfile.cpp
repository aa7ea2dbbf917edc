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

std::string ClientProfile::LastSession() {
  return engine::Preferences::shared().get_string("LastSession");
}
void ClientProfile::SetLastSession(const std::string& session) {
  auto& prefs = engine::Preferences::shared();
  prefs.set_string("LastSession", session);
  prefs.save();
}

namespace {

// "RealmCamera<mode>_<user>" followed by "X", "Y", "Z" or "Zoom".
std::string RealmCameraKey(int realmMode, std::string_view userName, std::string_view field) {
  std::string key = "RealmCamera" + std::to_string(realmMode) + "_";
  key.append(userName);
  key += "_";
  key.append(field);
  return key;
}

}  // namespace

void ClientProfile::SetRealmCameraInfo(int realmMode, std::string_view userName, engine::Vector3 lookAt, float zoom) {
  auto& prefs = engine::Preferences::shared();
  prefs.set_float(RealmCameraKey(realmMode, userName, "X"), lookAt.x);
  prefs.set_float(RealmCameraKey(realmMode, userName, "Y"), lookAt.y);
  prefs.set_float(RealmCameraKey(realmMode, userName, "Z"), lookAt.z);
  prefs.set_float(RealmCameraKey(realmMode, userName, "Zoom"), zoom);
  prefs.save();
}
bool ClientProfile::HasRealmCameraInfo(int realmMode, std::string_view userName) {
  return engine::Preferences::shared().has_key(RealmCameraKey(realmMode, userName, "Zoom"));
}
void ClientProfile::GetRealmCameraInfo(int realmMode, std::string_view userName, engine::Vector3& lookAt, float& zoom) {
  const auto& prefs = engine::Preferences::shared();
  lookAt = {prefs.get_float(RealmCameraKey(realmMode, userName, "X")),
            prefs.get_float(RealmCameraKey(realmMode, userName, "Y")),
            prefs.get_float(RealmCameraKey(realmMode, userName, "Z"))};
  zoom = prefs.get_float(RealmCameraKey(realmMode, userName, "Zoom"), 1.0f);
}

}  // namespace ZarizadirEzoder
