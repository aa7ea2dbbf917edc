#pragma once
// The sound facade: the one door through which the client reaches the audio
// engine for everything not tied to one scene object. It brings the sound
// settings and the engine object into being, loads the global banks, sets
// the voice language, puts the listener on the current scene's camera, owns
// the persistent "Sounds" node that interface, narration and one-shot sounds
// are posted on, sets the music and effects volumes, plays the menu music,
// answers the capability sound-name lookups and draws the battle's random
// timings. Static; main thread only.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "audio/ClientSoundSettings.h"
#include "engine/audio_api/audio_engine.h"
#include "engine/core/enum_names.h"
#include "engine/core/math.h"
#include "engine/core/object.h"

namespace ZarizadirEzoder {

#define SOUND_ENGINE_CAMERA_TYPE_VALUES(V, A) V(Battle) V(Realm) V(None)
ENGINE_ENUM(SoundCameraType, int32_t, SOUND_ENGINE_CAMERA_TYPE_VALUES)

class SoundEngine {
 public:
  using CameraType = SoundCameraType;

  SoundEngine() = delete;

  // Once per process, while the settings object lives: instantiates
  // "Sound/ClientSoundSettings" (kept under the client's settings holder)
  // and "Sound/SoundEngineInstance".
  static void Initialise();
  // Once per process: "Global.bnk", then "GlobalLocalised.bnk".
  static void LoadGlobalBanks();
  // Loads one bank synchronously; the result is dropped.
  static void LoadBank(std::string_view file);
  static void SetCurrentLanguage(std::string_view language);

  // Replaces the listener: a "Sound Listener" child of the camera, moved
  // forward by the settings' offset for the battle and realm cameras.
  static void SetListener(engine::SceneObject& camera, CameraType type);
  // The persistent "Sounds" node, made on first use.
  static engine::Transform& SoundGroupNode();
  static engine::Vector3 SoundListenerPosition();

  // A positioned one-shot: a "One Shot Sound(<event>)" object under "Sounds"
  // that lives until its event ends.
  static void TriggerOneShotSound(engine::audio::AudioId event, engine::Vector3 position);
  static void TriggerOneShotSound(std::string_view event, engine::Vector3 position);
  static void TriggerUISound(engine::audio::AudioId event);
  static void TriggerUISound(std::string_view event);
  // Narration: "play_" + name; StopAdvice posts "global_stop_advice".
  static void TriggerAdvice(std::string_view name);
  static void StopAdvice();

  static void SetListenerMusicPercent(int32_t percent);
  static void SetListenerSoundPercent(int32_t percent);

  static void PlayMainMenuMusic();
  static void StopMainMenuMusic();
  // End-of-event callback of the menu music: releases "MenuMusic.bnk".
  static void UnloadMenuMusicBank(void* cookie, engine::audio::CallbackType type,
                                  const engine::audio::CallbackInfo& info);

  static std::optional<std::string> GetStructureActionButtonSound(std::string_view capability);
  static std::optional<std::string> GetStructureActionDeferredSound(std::string_view capability);
  static std::optional<std::string> GetGrazerActionButtonSound(std::string_view capability);

  // Seconds drawn anew on every read, both ends of the settings' range included.
  static float BattleVocalIdleHumanTime();
  static float BattleVocalIdleHorseTime();
  static float BattleVocalChargeHumanTime();
  static float BattleVOFightingTime();
  static float BattleVOTauntingTime();
  static float BattleMaxAnimationDistance();
  static float BattleNumberOfAnimationSoldiers();

  // The settings, or null before Initialise.
  static ClientSoundSettings* Settings();
  // Forgets every piece of process state, as at start (the test harness
  // brings the sound up anew per test).
  static void Reset();

 private:
  static engine::Handle<engine::SceneObject> ms_soundListener;
  static engine::Handle<engine::SceneObject> ms_soundGroupNode;
  static bool ms_loadedGlobalBanks;
  static engine::Handle<ClientSoundSettings> ms_soundSettings;
  static bool ms_playingMainMenuMusic;
  static engine::Handle<engine::SceneObject> ms_soundEngineInstance;
};

// Loads a scene sound driver's banks and unloads exactly those again.
class SoundBankLoader {
 public:
  // Processes the pending callbacks, then loads the bank; a bank that loads
  // is recorded.
  void AddBank(std::string_view file);
  // Unloads the recorded banks in load order and forgets them.
  void Release();
  const std::vector<uint32_t>& BankIDs() const { return mBankIDs; }

 private:
  std::vector<uint32_t> mBankIDs;
};

}  // namespace ZarizadirEzoder
