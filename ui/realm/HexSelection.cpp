/*
 * Ends the selection when its marker drops out of view, provided a realm state can be found.
 */
#include "ui/realm/HexSelection.h"

#include "engine/core/registry.h"
#include "engine/render/camera.h"
#include "realm/client/ClientRealm.h"
#include "realm/client/ClientRealmState.h"
#include "shell/Client.h"

namespace ZarizadirEzoder {

ENGINE_COMPONENT(HexSelection, "HexSelection", engine::Behaviour);

void HexSelection::OnBecameInvisible() {
  ClientRealmState* state = RealmState;
  // The state found here stays in a local variable, so a later call looks it up afresh.
  if (!state)
    if (engine::Camera* camera = engine::Camera::main())
      if (auto* realm = camera->scene_object()->get_component<ClientRealm>()) state = realm->RealmState();
  if (!state || state->TutorialActive() || !Client::IsSmallScreen()) return;
  state->ClearSelection();
}

}  // namespace ZarizadirEzoder
