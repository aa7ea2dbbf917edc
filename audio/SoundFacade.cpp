/*
 * Offers a narrow set of sound calls and passes nearly all of them straight to SoundEngine,
 * storing nothing itself. Stopping loops is the exception, as it works on the components below a
 * given object.
 */
#include "audio/SoundFacade.h"

#include "audio/SoundComponents.h"
#include "audio/SoundEngine.h"

namespace ZarizadirEzoder {

void SoundFacade::SetListenerMusicPercent(int percent) { SoundEngine::SetListenerMusicPercent(percent); }
void SoundFacade::SetListenerSoundPercent(int percent) { SoundEngine::SetListenerSoundPercent(percent); }
void SoundFacade::InitialiseSound() { SoundEngine::Initialise(); }
void SoundFacade::SetSoundLanguage(std::string_view name) { SoundEngine::SetCurrentLanguage(name); }
void SoundFacade::LoadGlobalSoundBanks() { SoundEngine::LoadGlobalBanks(); }
void SoundFacade::TriggerUISound(std::string_view event) { SoundEngine::TriggerUISound(event); }
void SoundFacade::TriggerOneShotSound(std::string_view event, engine::Vector3 position) {
  SoundEngine::TriggerOneShotSound(event, position);
}
void SoundFacade::StopLoopingSounds(engine::SceneObject& root) {
  // Destroying the component is enough to silence it: its on_destroy calls Stop, which posts the
  // stop event if the loop is playing.
  for (auto* sound : root.find_components_below<SonqLoopingSound>(true)) engine::destroy(sound);
}
void SoundFacade::SetUIListener(engine::SceneObject& camera) {
  // None applies no offset, so the listener sits exactly at the camera.
  SoundEngine::SetListener(camera, SoundEngine::CameraType::None);
}
void SoundFacade::TriggerAdvice(std::string_view name) { SoundEngine::TriggerAdvice(name); }
void SoundFacade::StopAdvice() { SoundEngine::StopAdvice(); }
void SoundFacade::PlayMainMenuMusic() { SoundEngine::PlayMainMenuMusic(); }

}  // namespace ZarizadirEzoder
