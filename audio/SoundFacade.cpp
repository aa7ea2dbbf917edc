#include "audio/SoundFacade.h"

#include "audio/SoundEngine.h"

namespace ZarizadirEzoder {

void SoundFacade::SetListenerMusicPercent(int percent) { SoundEngine::SetListenerMusicPercent(percent); }
void SoundFacade::SetListenerSoundPercent(int percent) { SoundEngine::SetListenerSoundPercent(percent); }
void SoundFacade::InitialiseSound() { SoundEngine::Initialise(); }
void SoundFacade::SetSoundLanguage(std::string_view name) { SoundEngine::SetCurrentLanguage(name); }
void SoundFacade::LoadGlobalSoundBanks() { SoundEngine::LoadGlobalBanks(); }
void SoundFacade::TriggerUISound(std::string_view event) { SoundEngine::TriggerUISound(event); }

}  // namespace ZarizadirEzoder
