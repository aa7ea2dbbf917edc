// The enemy tower: its drawing order and the one-time inspection pan.
#include "engine/render/particles.h"
#include "engine/render/renderer.h"
#include "realm/client/ClientRealmServices.h"
#include "realm/client/ClientRealmState.h"
#include "realm/client/IRealmInterfaceManager.h"
#include "realm/client/IRealmPanelManager.h"
#include "realm/client/SelectionItem.h"
#include "realm/display/ClientGridCell.h"
#include "realm/display/ClientStructureDisplays.h"
#include "realm/rules/StructureStates.h"
#include "shell/Client.h"
#include "tutorial/client/ClientContextualAdvisor.h"
#include "ui/framework/TransformHelpers.h"

namespace ZarizadirEzoder {

namespace {

// Where the camera looks from at the end of the pan, from the tower's cell.
const engine::Vector3 kInspectionOffset{-7, 0, 60};
constexpr float kInspectionSeconds = 2.0f;

}  // namespace

void ClientEnemyTowerStructure::CreateDisplay() {
  ClientStructure::CreateDisplay();
  engine::SceneObject* model = Model();
  if (!model) return;
  const PlatformQualitySettings* quality = Client::PlatformQualitySettings();
  const bool oneSlice = quality && quality->CloudSlices == 1;
  TransformHelpers::Visit(&model->transform(), [oneSlice](engine::Transform& node) {
    engine::SceneObject& object = *node.scene_object();
    auto* renderer = object.get_component<engine::Renderer>();
    if (renderer && (object.name() == "RE_watchtower_flag" || (object.name() == "RE_watchtower" && oneSlice)))
      if (engine::Material* material = renderer->material())
        material->render_queue = object.get_component<engine::ParticleSystem>() ? ParticleFlagQueue : BodyQueue;
    return true;
  });
}

void ClientEnemyTowerStructure::FrameStepUpdate(float deltaTime) {
  ClientRealmState* state = GetClientRealmState();
  ClientGridCell* cell = GetClientGridCell();
  if (state && cell && !Common().EnemyTowerInspected() && cell->IsPathOrEnemyTowerConnectedToCastle() &&
      !state->HasPendingUnlockedContent()) {
    ClientRealmServices* services = state->Services();
    const IRealmPanelManager* panels = services ? services->PanelManager() : nullptr;
    const ClientContextualAdvisor* advisor = services ? services->ContextualAdvisor() : nullptr;
    if (!(panels && panels->HasActiveModalPanel()) && !(advisor && advisor->HasActiveEvent())) {
      const VorudizovEdade::GridCell* towerCell = cell;
      if (state->TryPanCamera(cell->Position + kInspectionOffset, kInspectionSeconds, 0.0f,
                              [this] { OnCameraPanComplete(); })) {
        state->IssueEnemyTowerInspectedOrder(towerCell);
        // Set at once, so the pan happens once whatever the server says.
        Common().SetEnemyTowerInspected(true);
      }
    }
  }
  ClientStructure::FrameStepUpdate(deltaTime);
}

void ClientEnemyTowerStructure::OnCameraPanComplete() {
  ClientRealmState* state = GetClientRealmState();
  if (!state || !GridCell) return;
  state->ForceChangeSelection(SelectionItem::CellSelection(*GridCell));
  if (GridCell->IsIce())
    state->ShowMessage(LocalizedStringID::EnemyTower_Message_Frozen, false, 0.0f, true);
  else if (GridCell->IsFlooded())
    state->ShowMessage(LocalizedStringID::EnemyTower_Message_Flooded, false, 0.0f, true);
}

void ClientEnemyTowerStructure::DestroySelf() {
  if (IRealmInterfaceManager* ui = InterfaceManager(); ui && GridCell) ui->TryRemoveGridCellIcon(*GridCell, "guardTower");
  ClientStructure::DestroySelf();
}

}  // namespace ZarizadirEzoder
