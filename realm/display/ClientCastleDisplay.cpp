// The castle's gatehouse and its worker change icons.
#include "realm/client/ClientRealm.h"
#include "realm/client/ClientRealmServices.h"
#include "realm/client/ClientRealmState.h"
#include "realm/client/IRealmDisplays.h"
#include "realm/display/ClientStructureDisplays.h"
#include "realm/model/HexDirection.h"
#include "realm/rules/StructureStates.h"
#include "render/scene/ModelNodeNames.h"
#include "ui/framework/TransformHelpers.h"

namespace ZarizadirEzoder {

int32_t ClientCastleStructure::AvailableWorkers() const { return TownCastle() ? TownCastle()->WorkerPool : 0; }
int32_t ClientCastleStructure::AvailableSkilledWorkers() const {
  return TownCastle() ? TownCastle()->SkilledWorkerPool : 0;
}

void ClientCastleStructure::CreateDisplay() {
  ClientStructure::CreateDisplay();
  // A new model has its gates in their default state; -1 matches neither height, so SetGatehouse
  // cannot skip the work.
  LastGatehouseHeight = -1;
  SetGatehouse();
  // The plague while the castle is being cursed.
  if (GridCell && GridCell->IsBeingCursed() && !m_curseEffect.get()) {
    const ClientParticleSetup* particles = ClientRealm::ParticleSettings().get();
    m_curseEffect = particles ? StartCurseEffect(*this, particles->PlagueParticleEffect) : nullptr;
  }
  // Only the first display sets the baseline. A rebuilt display keeps the old counts, so a change
  // not yet shown still appears.
  if (LastWorkerCount < 0) {
    LastWorkerCount = AvailableWorkers();
    LastSkilledWorkerCount = AvailableSkilledWorkers();
  }
}

void ClientCastleStructure::SetGatehouse() {
  engine::SceneObject* model = Model();
  if (!GridCell || !model) return;
  const VorudizovEdade::GridCell* front = GridCell->Neighbours()[VorudizovEdade::HexDirection::SW];
  // The high gate is used when the south-western neighbour lies above the castle; a missing
  // neighbour counts as not higher.
  const int32_t high = front && front->Level() > GridCell->Level() ? 1 : 0;
  if (high == LastGatehouseHeight) return;
  const engine::Transform& root = model->transform();
  for (int i = 0; i < root.child_count(); ++i) {
    engine::SceneObject* child = root.get_child(i)->scene_object();
    if (child->name() == ModelNodes::KeepGateHigh) child->set_active(high == 1);
    if (child->name() == ModelNodes::KeepGateMid) child->set_active(high == 0);
  }
  LastGatehouseHeight = high;
}

void ClientCastleStructure::FrameStepUpdate(float deltaTime) {
  ClientStructure::FrameStepUpdate(deltaTime);
  ClientRealmState* state = GetClientRealmState();
  if (!state || !GridCell || LastWorkerCount < 0) return;
  // Changes made during a camera sequence wait for its end and then show as
  // one change.
  if (const IRealmDisplays* displays = state->Services() ? state->Services()->Displays() : nullptr;
      displays && displays->IsProcessingCameraInstructions())
    return;
  const bool cursed = GridCell->IsBeingCursed();
  int32_t workers = AvailableWorkers() - LastWorkerCount;
  int32_t skilled = AvailableSkilledWorkers() - LastSkilledWorkerCount;
  // Losses are shown only under a curse, yet the baseline below still follows them. A pool going
  // from 5 to 3 shows nothing, and a later return to 5 shows +2.
  if (workers < 0 && !cursed) workers = 0;
  if (skilled < 0 && !cursed) skilled = 0;
  if (workers != 0) state->ShowWorkerAdjustment(*GridCell, false, workers, workers < 0 ? 1.0f : 0.0f);
  if (skilled != 0)
    state->ShowWorkerAdjustment(*GridCell, true, skilled, (workers != 0 ? 1.0f : 0.0f) + (skilled < 0 ? 1.0f : 0.0f));
  // Reached only when no camera sequence is running; the early return above leaves the old
  // baseline, which is how several changes add up to one.
  LastWorkerCount = AvailableWorkers();
  LastSkilledWorkerCount = AvailableSkilledWorkers();
  EndPlayedOutCurseEffect(m_curseEffect);
}

void ClientCastleStructure::DestroySelf() {
  ClientStructure::DestroySelf();
  DestroyCurseEffect(m_curseEffect);
}

}  // namespace ZarizadirEzoder
