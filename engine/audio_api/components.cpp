/*
 * Connects scene objects to the current audio engine and decides which listener is heard. A sound
 * object is registered before its first position is sent, and unregistered on destruction. Enabled
 * listeners share one static list in enabling order, whose last live entry is active.
 */
#include "engine/audio_api/components.h"

#include <algorithm>

#include "engine/audio_api/audio_engine.h"

namespace engine::audio {

ENGINE_COMPONENT(SoundObject, "audio::SoundObject", Behaviour);
ENGINE_COMPONENT(Listener, "audio::Listener", Behaviour);

void SoundObject::send_position_now() {
  SceneObject* o = scene_object();
  if (!o) return;
  current().set_object_position(*o, o->transform().position(), o->transform().forward());
}

void SoundObject::on_create() {
  current().register_object(*scene_object());
  send_position_now();
}

void SoundObject::on_destroy() { current().unregister_object(*scene_object()); }

std::vector<Handle<Listener>>& Listener::enabled_list() {
  static std::vector<Handle<Listener>> list;
  return list;
}

Listener* Listener::active() {
  auto& list = enabled_list();
  // Listeners destroyed without being disabled (a reset world) read as null.
  while (!list.empty() && !list.back()) list.pop_back();
  return list.empty() ? nullptr : list.back().get();
}

void Listener::on_enable() {
  auto& list = enabled_list();
  Handle<Listener> self(this);
  // Removing the handle first keeps it unique: with A, B enabled, enabling A again gives B, A, so
  // A becomes active.
  list.erase(std::remove(list.begin(), list.end(), self), list.end());
  list.push_back(self);
}

void Listener::on_disable() {
  auto& list = enabled_list();
  Handle<Listener> self(this);
  list.erase(std::remove(list.begin(), list.end(), self), list.end());
}

}  // namespace engine::audio
