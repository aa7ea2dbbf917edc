/*
 * Declares overrides only and holds no data members, so any state behind the sounds lives outside
 * the object.
 */
#pragma once
// The client shell's sound service, answered by the sound facade.
#include <string_view>

#include "shell/ClientServices.h"

namespace ZarizadirEzoder {

class SoundFacade final : public ISoundFacade {
 public:
  void SetListenerMusicPercent(int percent) override;
  void SetListenerSoundPercent(int percent) override;
  void InitialiseSound() override;
  void SetSoundLanguage(std::string_view name) override;
  void LoadGlobalSoundBanks() override;
  void TriggerUISound(std::string_view event) override;
  void TriggerOneShotSound(std::string_view event, engine::Vector3 position) override;
  // Both scene-object parameters are references, so a caller holding a pointer must rule out null
  // before the call.
  void StopLoopingSounds(engine::SceneObject& root) override;
  void SetUIListener(engine::SceneObject& camera) override;
  void TriggerAdvice(std::string_view name) override;
  void StopAdvice() override;
  void PlayMainMenuMusic() override;
};

}  // namespace ZarizadirEzoder
