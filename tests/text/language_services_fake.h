/*
 * Stands in for the realm, account and sound services behind ClientServices while a test looks up
 * texts. Its constructor clears the global services and registers the object for all three, and
 * its destructor clears them again, so it must outlive the lookups. Only the gender varies; the
 * sound calls do nothing.
 */
#pragma once
// The services a language manager and its lookups ask (the avatar's gender,
// the stored language, the sound facade), as a test sets them.
#include <string>
#include <string_view>

#include "shell/ClientServices.h"

namespace text_tests {

class LanguageServices : public ZarizadirEzoder::IActiveRealm,
                         public ZarizadirEzoder::ILoginAccount,
                         public ZarizadirEzoder::ISoundFacade {
 public:
  LanguageServices() {
    ZarizadirEzoder::ClientServices::Reset();
    auto& services = ZarizadirEzoder::ClientServices::Get();
    services.ActiveRealm.Use(*this);
    services.Account.Use(*this);
    services.Sound.Use(*this);
  }
  ~LanguageServices() override { ZarizadirEzoder::ClientServices::Reset(); }
  // A copy's destructor would clear the services while the original was still in use.
  LanguageServices(const LanguageServices&) = delete;
  LanguageServices& operator=(const LanguageServices&) = delete;

  bool IsAvatarFemale() override { return female; }
  bool IsRealmInWinter() override { return false; }
  ZarizadirEzoder::Language StoredLanguage() override { return ZarizadirEzoder::Language::None; }
  void SetLoginInitialMessage(const std::string&) override {}
  void SetLoggedOutInRealm() override {}
  std::string UserName() override { return {}; }
  void CreateCrossPromoHandler() override {}
  void SetListenerMusicPercent(int) override {}
  void SetListenerSoundPercent(int) override {}
  void InitialiseSound() override {}
  void SetSoundLanguage(std::string_view) override {}
  void LoadGlobalSoundBanks() override {}
  void TriggerUISound(std::string_view) override {}
  void TriggerOneShotSound(std::string_view, engine::Vector3) override {}
  void StopLoopingSounds(engine::SceneObject&) override {}

  // Public and read at each IsAvatarFemale() call, so a test can change it between two lookups.
  bool female = false;
};

}  // namespace text_tests
