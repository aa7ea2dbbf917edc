/*
 * Turns a click on a cell's icon into a finger lifted on that cell: OnClick finds the realm state
 * through the main camera, and TapCell asks the interface manager which cell the icon belongs to.
 */
#include "ui/realm/UICellIconClick.h"

#include "engine/core/registry.h"
#include "engine/render/camera.h"
#include "realm/client/ClientRealm.h"
#include "realm/client/ClientRealmServices.h"
#include "realm/client/ClientRealmState.h"
#include "realm/client/IRealmInterfaceManager.h"

namespace ZarizadirEzoder {

ENGINE_COMPONENT(UICellIconClick, "UICellIconClick", UIButtonClick);

void UICellIconClick::OnClick() {
  // Without a main camera, a realm on it or a state, the click does nothing.
  engine::Camera* camera = engine::Camera::main();
  auto* realm = camera ? camera->scene_object()->get_component<ClientRealm>() : nullptr;
  if (ClientRealmState* state = realm ? realm->RealmState() : nullptr) TapCell(*state);
}

void UICellIconClick::TapCell(ClientRealmState& state) {
  IRealmInterfaceManager* ui = state.Services() ? state.Services()->InterfaceManager() : nullptr;
  if (!ui) return;
  if (VorudizovEdade::GridCell* cell = ui->ActionIconCell(*scene_object())) state.FingerUp(cell, scene_object());
}

}  // namespace ZarizadirEzoder
