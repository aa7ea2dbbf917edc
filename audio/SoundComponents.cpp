/*
 * Turns scene and interface activity into audio posts and keeps track of what must be undone
 * afterwards. Widget and popup sounds go through SoundEngine's shared node, while loops and
 * one-shots are posted on their own scene object. A loop remembers that it has started, so its
 * start is matched by one stop; a one-shot hands itself to the audio engine as a callback cookie
 * and stays listed until it is destroyed. Separately, sound objects are registered in a
 * process-wide map by lower-cased name, and a shared count per clip decides when its audio data is
 * loaded and unloaded.
 */
#include "audio/SoundComponents.h"

#include <algorithm>
#include <cctype>
#include <set>

#include "audio/SoundEngine.h"
#include "engine/ui/controls.h"

namespace ZarizadirEzoder {

namespace audio = engine::audio;

ENGINE_COMPONENT(SONQUIButtonSound, "SONQUIButtonSound", engine::Behaviour);
ENGINE_COMPONENT(SonqUIPopupSound, "SonqUIPopupSound", engine::Behaviour);
ENGINE_COMPONENT(SonqLoopingSound, "SonqLoopingSound", engine::Behaviour);
ENGINE_COMPONENT(SonqOneShotSound, "SonqOneShotSound", engine::Behaviour);
ENGINE_COMPONENT(MinimalSoundProperties, "MinimalSoundProperties", engine::Component);
ENGINE_COMPONENT(MinimalSoundEvents, "MinimalSoundEvents", engine::Behaviour);

// ---- button

bool SONQUIButtonSound::CanTriggerSound() const {
  auto* button = get_component<engine::ui::Button>();
  return !button || button->is_enabled();
}

void SONQUIButtonSound::Play(const std::string& name, uint32_t& id) {
  // The id is the caller's cache: 0 means unresolved, so the name is looked up on first use and
  // later edits to it are ignored while the id is nonzero. An empty name leaves the id at 0 and
  // plays nothing.
  if (id == 0) {
    if (name.empty()) return;
    id = audio::id_of(name);
  }
  if (CanTriggerSound()) SoundEngine::TriggerUISound(id);
}

void SONQUIButtonSound::on_click() { Play(soundEventClick, mSoundEventClickID); }

void SONQUIButtonSound::on_hover(bool over) {
  if (over) Play(soundEventMouseOver, mSoundEventMouseOverID);
}

// ---- popup

void SonqUIPopupSound::on_enable() {
  if (mSoundEventID == 0) mSoundEventID = audio::id_of(soundEvent);
  SoundEngine::TriggerUISound(mSoundEventID);
}

// ---- loop

void SonqLoopingSound::on_start() {
  mStartEventID = audio::id_of(startEvent);
  mStopEventID = audio::id_of(stopEvent);
}

void SonqLoopingSound::on_update() {
  engine::SceneObject* o = scene_object();
  // A loop stopped here starts again on a later update that finds the object active, because Stop
  // clears mIsPlaying.
  if (!o || !o->active_in_tree() || !enabled()) {
    Stop();
    return;
  }
  if (!mIsPlaying) {
    audio::current().post_event(mStartEventID, o);
    mIsPlaying = true;
  }
}

void SonqLoopingSound::Stop() {
  // The update, disable and destroy paths can all reach this for the same loop; the flag lets only
  // the first of them post the stop event.
  if (!mIsPlaying) return;
  audio::current().post_event(mStopEventID, scene_object());
  mIsPlaying = false;
}

void SonqLoopingSound::on_disable() { Stop(); }

void SonqLoopingSound::on_destroy() { Stop(); }

// ---- one-shot

namespace {
// The live one-shot components: a callback's cookie is only trusted when it
// is one of them.
std::set<const SonqOneShotSound*>& LiveOneShots() {
  static std::set<const SonqOneShotSound*> live;
  return live;
}
}  // namespace

void SonqOneShotSound::on_create() { LiveOneShots().insert(this); }

void SonqOneShotSound::on_update() {
  if (soundEvent == 0) return;
  audio::current().post_event(soundEvent, scene_object(), audio::post_end_of_event, &SonqOneShotSound::eventCallback,
                              this);
  // Limits the component to one post; with the id still set, every update would start the sound
  // again.
  soundEvent = 0;
}

void SonqOneShotSound::eventCallback(void* cookie, audio::CallbackType, const audio::CallbackInfo&) {
  auto* self = static_cast<SonqOneShotSound*>(cookie);
  // The set is searched by pointer value before self is dereferenced, so the cookie of a component
  // already destroyed is dropped without touching its memory.
  if (!LiveOneShots().count(self) || self->is_pending_destroy()) return;
  if (engine::SceneObject* o = self->scene_object()) engine::destroy(o);
}

void SonqOneShotSound::on_destroy() {
  // Leaves the set before the cancel call, so a callback delivered during it finds no entry and
  // returns.
  LiveOneShots().erase(this);
  audio::current().cancel_event_callbacks(this);
}

// ---- the minimal sound registry

namespace {

std::string Lower(std::string_view s) {
  std::string out(s);
  // The cast to unsigned char is required: std::tolower is undefined for negative values, which
  // bytes above 127 give where char is signed.
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

// The clips of the object's own sources that do not load by themselves,
// unless the object loads them on demand.
std::vector<audio::AudioClip*> ManagedClips(engine::SceneObject* sound) {
  std::vector<audio::AudioClip*> clips;
  if (!sound) return clips;
  if (auto* p = sound->get_component<MinimalSoundProperties>(); p && p->loadOnDemand) return clips;
  for (auto* source : sound->get_components<audio::AudioSource>())
    if (source->clip && !source->clip->preload_audio_data) clips.push_back(source->clip.get());
  return clips;
}

}  // namespace

std::map<std::string, engine::Handle<engine::SceneObject>, std::less<>>& MinimalSoundEvents::eventNames() {
  static std::map<std::string, engine::Handle<engine::SceneObject>, std::less<>> names;
  return names;
}

std::map<audio::AudioClip*, MinimalSoundCounter>& MinimalSoundEvents::clipCounters() {
  static std::map<audio::AudioClip*, MinimalSoundCounter> counters;
  return counters;
}

engine::SceneObject* MinimalSoundEvents::GetSound(std::string_view name) {
  auto& names = eventNames();
  auto it = names.find(Lower(name));
  // Null means either an unknown name or an entry whose handle yields no object.
  return it == names.end() ? nullptr : it->second.get();
}

void MinimalSoundEvents::on_create() {
  for (const MinimalSoundEvent& e : events) {
    // Assignment overwrites, so "Click" and "click" share one entry and the last one registered
    // wins.
    eventNames()[Lower(e.name)] = e.sound;
    for (audio::AudioClip* clip : ManagedClips(e.sound.get())) {
      MinimalSoundCounter& counter = clipCounters()[clip];
      // Tests the count before the increment. With two components listing one clip, 0 to 1 loads
      // it and 1 to 2 does not; on destruction 2 to 1 keeps it and 1 to 0 unloads it.
      if (counter.count++ == 0) clip->load_audio_data();
    }
  }
}

void MinimalSoundEvents::on_destroy() {
  for (const MinimalSoundEvent& e : events) {
    eventNames().erase(Lower(e.name));
    for (audio::AudioClip* clip : ManagedClips(e.sound.get())) {
      auto it = clipCounters().find(clip);
      // The clip list is computed afresh here, so a clip that was never counted is skipped and no
      // count falls below zero.
      if (it == clipCounters().end() || it->second.count <= 0) continue;
      if (it->second.count-- == 1) clip->unload_audio_data();
    }
  }
}

}  // namespace ZarizadirEzoder
