#pragma once
// Small scene components that let content make sound without code of its
// own: a widget's click and hover sounds, a popup's sound, a loop that plays
// while its object is active, a one-shot that removes its object when its
// event ends, and the registry of sound objects that play through the
// engine's own audio sources.
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/audio_api/audio_engine.h"
#include "engine/core/object.h"
#include "engine/core/registry.h"
#include "engine/ui/events.h"

namespace ZarizadirEzoder {

// Click and hover sounds of an interface widget, played on the sound group node.
class SONQUIButtonSound : public engine::Behaviour, public engine::ui::PointerHandler {
 public:
  std::string soundEventClick;
  std::string soundEventMouseOver;
  uint32_t mSoundEventClickID = 0;
  uint32_t mSoundEventMouseOverID = 0;

  // True without a toolkit button on the object, else whether it is enabled.
  bool CanTriggerSound() const;

  void on_click() override;
  void on_hover(bool over) override;

  template <class V>
  void visit(V& v) {
    v("soundEventClick", soundEventClick);
    v("soundEventMouseOver", soundEventMouseOver);
  }

 private:
  void Play(const std::string& name, uint32_t& id);
};

// Sounds every time the popup is shown (the component enabled).
class SonqUIPopupSound : public engine::Behaviour {
 public:
  std::string soundEvent;
  uint32_t mSoundEventID = 0;

  void on_enable() override;

  template <class V>
  void visit(V& v) {
    v("soundEvent", soundEvent);
  }
};

// Keeps a loop playing on its object while the object is active.
class SonqLoopingSound : public engine::Behaviour {
 public:
  std::string startEvent;
  std::string stopEvent;
  uint32_t mStartEventID = 0;
  uint32_t mStopEventID = 0;
  bool mIsPlaying = false;

  // Posts the stop event when the loop plays.
  void Stop();

  void on_start() override;
  void on_update() override;
  void on_disable() override;
  void on_destroy() override;

  template <class V>
  void visit(V& v) {
    v("startEvent", startEvent);
    v("stopEvent", stopEvent);
  }
};

// Posts one event on its object in its next frame and destroys the object
// when the event ends.
class SonqOneShotSound : public engine::Behaviour {
 public:
  uint32_t soundEvent = 0;  // 0: nothing left to post

  static void eventCallback(void* cookie, engine::audio::CallbackType type, const engine::audio::CallbackInfo& info);

  void on_create() override;
  void on_update() override;
  void on_destroy() override;

  template <class V>
  void visit(V& v) {
    v("soundEvent", soundEvent);
  }
};

// On a sound object: its clips are loaded when played, not ahead.
class MinimalSoundProperties : public engine::Component {
 public:
  bool loadOnDemand = false;

  template <class V>
  void visit(V& v) {
    v("loadOnDemand", loadOnDemand);
  }
};

struct MinimalSoundEvent {
  std::string name;
  engine::Handle<engine::SceneObject> sound;

  template <class V>
  void visit(V& v) {
    v("name", name);
    v("sound", sound);
  }
};

struct MinimalSoundCounter {
  int32_t count = 0;
};

// Registers sound objects by event name and keeps their clips loaded while
// it lives.
class MinimalSoundEvents : public engine::Behaviour {
 public:
  std::vector<MinimalSoundEvent> events;

  // The object registered under the name (letter case aside), or null.
  static engine::SceneObject* GetSound(std::string_view name);
  static std::map<std::string, engine::Handle<engine::SceneObject>, std::less<>>& eventNames();
  static std::map<engine::audio::AudioClip*, MinimalSoundCounter>& clipCounters();

  void on_create() override;
  void on_destroy() override;

  template <class V>
  void visit(V& v) {
    v("events", events);
  }
};

}  // namespace ZarizadirEzoder
