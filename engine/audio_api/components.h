#pragma once
// The two scene components of the sound engine: a sound object, whose
// position the engine tracks, and the listener.
#include <vector>

#include "engine/core/object.h"
#include "engine/core/registry.h"

namespace engine::audio {

// Makes its object a sound object of the current engine: sounds posted on it
// follow it, and stop when it is destroyed.
class SoundObject : public Behaviour {
 public:
  // Pushes the object's world position and forward to the engine at once
  // (the engine also reads them every frame in phase 9).
  void send_position_now();

  void on_create() override;
  void on_destroy() override;

  template <class V>
  void visit(V&) {}
};

// Where the sound is heard from. The last one enabled is the one used.
class Listener : public Behaviour {
 public:
  // The listener in use, or null.
  static Listener* active();

  void on_enable() override;
  void on_disable() override;

  template <class V>
  void visit(V&) {}

 private:
  static std::vector<Handle<Listener>>& enabled_list();
};

}  // namespace engine::audio
