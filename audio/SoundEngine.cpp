/*
 * Drives the audio engine through static state: handles to the listener, settings, engine object
 * and persistent node, plus two flags that guard against loading the global banks or starting the
 * menu music twice. Initialise creates the settings, and the lookups and battle timings read them
 * through Settings, falling back to an empty or zero result while there are none. Interface sounds
 * are posted directly on the persistent node, whereas a one-shot gets its own child object, whose
 * component posts the event later and removes the object. SoundBankLoader stands apart and keeps
 * its own list of bank ids.
 */
#include "audio/SoundEngine.h"

#include "audio/SoundComponents.h"
#include "engine/audio_api/components.h"
#include "engine/core/log.h"
#include "engine/core/prefab.h"
#include "engine/core/random.h"
#include "engine/core/resources.h"
#include "shell/Client.h"

namespace ZarizadirEzoder {

namespace audio = engine::audio;

engine::Handle<engine::SceneObject> SoundEngine::ms_soundListener;
engine::Handle<engine::SceneObject> SoundEngine::ms_soundGroupNode;
bool SoundEngine::ms_loadedGlobalBanks = false;
engine::Handle<ClientSoundSettings> SoundEngine::ms_soundSettings;
bool SoundEngine::ms_playingMainMenuMusic = false;
engine::Handle<engine::SceneObject> SoundEngine::ms_soundEngineInstance;

namespace {

constexpr const char* kSettingsResource = "Sound/ClientSoundSettings";
constexpr const char* kEngineResource = "Sound/SoundEngineInstance";
constexpr const char* kMenuMusicBank = "MenuMusic.bnk";

engine::SceneObject* InstantiateResource(const char* resource) {
  auto prefab = engine::Resources::load<engine::Prefab>(resource);
  if (!prefab) {
    engine::log::error("The sound resource \"{}\" is missing", resource);
    return nullptr;
  }
  return engine::instantiate(*prefab);
}

}  // namespace

void SoundEngine::Initialise() {
  // The settings handle is the guard, so an attempt that failed to produce settings is repeated on
  // the next call.
  if (ms_soundSettings) return;
  engine::SceneObject* settingsObject = InstantiateResource(kSettingsResource);
  if (!settingsObject) return;
  ClientSoundSettings* settings = settingsObject->get_component<ClientSoundSettings>();
  if (!settings) {
    engine::log::error("The sound resource \"{}\" holds no ClientSoundSettings", kSettingsResource);
    // Removes the instance just made, so a failed attempt leaves no stray object behind and the
    // handle stays empty.
    engine::destroy(settingsObject);
    return;
  }
  // Stored before the client singleton is reached: making it creates a
  // language manager, which calls Initialise again and must find the
  // settings here.
  ms_soundSettings = engine::Handle<ClientSoundSettings>(settings);
  engine::SceneObject* engineObject = InstantiateResource(kEngineResource);
  // The engine object lives as long as the process.
  if (engineObject) engine::keep_across_loads(*engineObject);
  // The engine object is optional here: without its prefab the handle wraps null and the settings
  // remain in use.
  ms_soundEngineInstance = engine::Handle<engine::SceneObject>(engineObject);
  if (engine::Transform* holder = Client::Instance().SetupsGroup())
    settingsObject->transform().set_parent(holder);
}

void SoundEngine::LoadGlobalBanks() {
  if (ms_loadedGlobalBanks) return;
  LoadBank("Global.bnk");
  LoadBank("GlobalLocalised.bnk");
  // Records that both loads were requested, not that they succeeded, since LoadBank drops the
  // result.
  ms_loadedGlobalBanks = true;
}

void SoundEngine::LoadBank(std::string_view file) { (void)audio::current().load_bank(file); }

void SoundEngine::SetCurrentLanguage(std::string_view language) { audio::current().set_current_language(language); }

void SoundEngine::SetListener(engine::SceneObject& camera, CameraType type) {
  // The old listener is destroyed at once, before its replacement is created, so the two never
  // overlap.
  if (engine::SceneObject* old = ms_soundListener.get()) engine::destroy_now(old);
  engine::SceneObject& listener = engine::SceneObject::create("Sound Listener");
  ms_soundListener = engine::Handle<engine::SceneObject>(&listener);
  engine::Transform& t = listener.transform();
  t.set_parent(&camera.transform());
  // Position and rotation are copied after parenting, so the listener starts exactly at the camera
  // and the offset below is measured from there.
  t.set_position(camera.transform().position());
  t.set_rotation(camera.transform().rotation());
  ClientSoundSettings* settings = Settings();
  // Without settings the listener moves 10 units along z for Battle and 200 for Realm. None has no
  // case of its own and falls to the default, which leaves it at the camera.
  switch (type) {
    case CameraType::Battle:
      t.translate({0, 0, settings ? settings->ListenerOffsetBattle : 10.0f});
      break;
    case CameraType::Realm:
      t.translate({0, 0, settings ? settings->ListenerOffsetRealm : 200.0f});
      break;
    default:
      break;
  }
  // Added last, so the component first exists when the object is already in its final place.
  listener.add_component<audio::Listener>();
}

engine::Transform& SoundEngine::SoundGroupNode() {
  // The handle is tested instead of a flag, so a node that no longer exists is replaced on the
  // next use.
  if (engine::SceneObject* node = ms_soundGroupNode.get()) return node->transform();
  engine::SceneObject& node = engine::SceneObject::create("Sounds");
  // The node is shared by sounds from any scene, so it must outlive the one that was loaded when
  // it was first requested.
  engine::keep_across_loads(node);
  ms_soundGroupNode = engine::Handle<engine::SceneObject>(&node);
  return node.transform();
}

engine::Vector3 SoundEngine::SoundListenerPosition() {
  engine::SceneObject* listener = ms_soundListener.get();
  // With no listener this is a default-constructed vector, which a caller cannot tell from a real
  // position of the same value.
  return listener ? listener->transform().position() : engine::Vector3();
}

void SoundEngine::TriggerOneShotSound(audio::AudioId event, engine::Vector3 position) {
  engine::SceneObject& o = engine::SceneObject::create("One Shot Sound", &SoundGroupNode());
  o.transform().set_position(position);
  // Only stores the id. The component posts it from its own on_update, by which time the position
  // above is set.
  o.add_component<SonqOneShotSound>().soundEvent = event;
}

void SoundEngine::TriggerOneShotSound(std::string_view event, engine::Vector3 position) {
  engine::SceneObject& o =
      engine::SceneObject::create("One Shot Sound(" + std::string(event) + ")", &SoundGroupNode());
  o.transform().set_position(position);
  // The name is resolved now because the component holds only a numeric id; the text survives just
  // in the object's name.
  o.add_component<SonqOneShotSound>().soundEvent = audio::id_of(event);
}

void SoundEngine::TriggerUISound(audio::AudioId event) {
  audio::current().post_event(event, SoundGroupNode().scene_object());
}

void SoundEngine::TriggerUISound(std::string_view event) {
  audio::current().post_event(event, SoundGroupNode().scene_object());
}

void SoundEngine::TriggerAdvice(std::string_view name) { TriggerUISound("play_" + std::string(name)); }

void SoundEngine::StopAdvice() { TriggerUISound(std::string_view("global_stop_advice")); }

void SoundEngine::SetListenerMusicPercent(int32_t percent) {
  // Lets a volume be set before anything else has started the sound; once the settings exist the
  // call returns immediately.
  Initialise();
  // The percentage is passed on unscaled and unclamped: 75 becomes 75.0, not 0.75.
  audio::current().set_parameter("global_music_volume", static_cast<float>(percent));
}

void SoundEngine::SetListenerSoundPercent(int32_t percent) {
  Initialise();
  audio::current().set_parameter("global_sfx_volume", static_cast<float>(percent));
}

void SoundEngine::PlayMainMenuMusic() {
  if (ms_playingMainMenuMusic) return;
  ms_playingMainMenuMusic = true;
  // Loaded before the post, so the bank is in place when the start event is handled. The
  // end-of-event callback requested below releases it.
  audio::current().load_bank_by_name(kMenuMusicBank);
  audio::current().post_event(std::string_view("global_music_menu_start"), SoundGroupNode().scene_object(),
                              audio::post_end_of_event, &SoundEngine::UnloadMenuMusicBank, nullptr);
}

void SoundEngine::StopMainMenuMusic() {
  if (!ms_playingMainMenuMusic) return;
  // The bank is not released here. It stays loaded until the start event has really ended and its
  // callback runs, so music still fading out keeps its data.
  audio::current().post_event(std::string_view("global_music_menu_stop"), SoundGroupNode().scene_object());
  ms_playingMainMenuMusic = false;
}

void SoundEngine::UnloadMenuMusicBank(void*, audio::CallbackType, const audio::CallbackInfo&) {
  audio::current().release_bank_by_name(kMenuMusicBank);
}

std::optional<std::string> SoundEngine::GetStructureActionButtonSound(std::string_view capability) {
  ClientSoundSettings* s = Settings();
  // An empty result can mean missing settings as well as whatever the settings themselves report
  // as empty.
  return s ? s->GetStructureActionButtonSound(capability) : std::nullopt;
}

std::optional<std::string> SoundEngine::GetStructureActionDeferredSound(std::string_view capability) {
  ClientSoundSettings* s = Settings();
  return s ? s->GetStructureActionDeferredSound(capability) : std::nullopt;
}

std::optional<std::string> SoundEngine::GetGrazerActionButtonSound(std::string_view capability) {
  ClientSoundSettings* s = Settings();
  return s ? s->GetGrazerActionButtonSound(capability) : std::nullopt;
}

namespace {
// Pointers to members let one function serve every pair of range fields: a minimum of 5 and a
// maximum of 10 give a value from 5 to 10. Without settings the result is 0.
float Between(float ClientSoundSettings::*min, float ClientSoundSettings::*max) {
  ClientSoundSettings* s = SoundEngine::Settings();
  if (!s) return 0;
  return engine::Random::range(s->*min, s->*max);
}
}  // namespace

float SoundEngine::BattleVocalIdleHumanTime() {
  return Between(&ClientSoundSettings::BattleVocalIdleHumanMinTime, &ClientSoundSettings::BattleVocalIdleHumanMaxTime);
}
float SoundEngine::BattleVocalIdleHorseTime() {
  return Between(&ClientSoundSettings::BattleVocalIdleHorseMinTime, &ClientSoundSettings::BattleVocalIdleHorseMaxTime);
}
float SoundEngine::BattleVocalChargeHumanTime() {
  return Between(&ClientSoundSettings::BattleVocalChargeHumanMinTime,
                 &ClientSoundSettings::BattleVocalChargeHumanMaxTime);
}
float SoundEngine::BattleVOFightingTime() {
  return Between(&ClientSoundSettings::BattleVOFightingMinTime, &ClientSoundSettings::BattleVOFightingMaxTime);
}
float SoundEngine::BattleVOTauntingTime() {
  return Between(&ClientSoundSettings::BattleVOTauntingMinTime, &ClientSoundSettings::BattleVOTauntingMaxTime);
}
// Reads one setting with no random draw, so repeated calls agree as long as the setting is
// unchanged.
float SoundEngine::BattleMaxAnimationDistance() {
  ClientSoundSettings* s = Settings();
  return s ? s->MaxAnimationDistance : 0;
}
float SoundEngine::BattleNumberOfAnimationSoldiers() {
  ClientSoundSettings* s = Settings();
  return s ? static_cast<float>(s->NumberOfAnimationSoldiers) : 0;
}

// Callers must test for null each time, because the handle does not keep a pointer valid across
// the life of the settings object.
ClientSoundSettings* SoundEngine::Settings() { return ms_soundSettings.get(); }

// Only forgets: no object is destroyed and no bank is unloaded here, and the next Initialise
// builds new instances.
void SoundEngine::Reset() {
  ms_soundListener = {};
  ms_soundGroupNode = {};
  ms_loadedGlobalBanks = false;
  ms_soundSettings = {};
  ms_playingMainMenuMusic = false;
  ms_soundEngineInstance = {};
}

void SoundBankLoader::AddBank(std::string_view file) {
  audio::IAudioEngine& engine = audio::current();
  // Callbacks can release banks, as UnloadMenuMusicBank does, so waiting ones are run before more
  // data is loaded.
  engine.process_pending_callbacks();
  audio::BankLoad load = engine.load_bank(file);
  if (load.result == audio::AudioResult::success) mBankIDs.push_back(load.bank);
}

void SoundBankLoader::Release() {
  // A bank loaded twice through AddBank is listed twice and so unloaded twice, which keeps loads
  // and unloads equal.
  for (uint32_t id : mBankIDs) audio::current().unload_bank(id);
  // Makes a second Release do nothing and leaves the loader ready for new banks.
  mBankIDs.clear();
}

}  // namespace ZarizadirEzoder
