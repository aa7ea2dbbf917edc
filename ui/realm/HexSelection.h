#pragma once
// On the selected cell's marker: on a small screen, a marker that no camera
// sees any more (the player has dragged the view away) ends the selection,
// except while the tutorial runs.
#include "engine/core/object.h"
#include "engine/render/renderer.h"

namespace ZarizadirEzoder {

class ClientRealmState;

class HexSelection : public engine::Behaviour, public engine::CameraListener {
 public:
  // The realm state whose selection the marker shows; without one, the realm
  // scene controller's on the main camera.
  ClientRealmState* RealmState = nullptr;

  void on_visibility(bool visible) override {
    if (!visible) OnBecameInvisible();
  }
  void OnBecameInvisible();

  template <class V>
  void visit(V&) {}
};

}  // namespace ZarizadirEzoder
