// The curse of a tomb and the plague of the castle it curses: effects that
// start at a display rebuild and go once their particles have played out.
#include "engine/core/prefab.h"
#include "engine/render/particles.h"
#include "realm/client/ClientRealm.h"
#include "realm/client/ClientRealmServices.h"
#include "realm/client/ClientRealmState.h"
#include "realm/client/IRealmDisplays.h"
#include "realm/grid/ClientGridCell.h"
#include "realm/display/ClientStructureDisplays.h"
#include "realm/model/CellAction.h"
#include "shell/ClientServices.h"

namespace ZarizadirEzoder {

namespace {

// Presents a curse from the tomb's side: when a display rebuild finds the cell cursing and no
// effect alive, it starts the particles, queues a camera move from tomb to castle and plays the
// sounds. The effect handle is the shared state: while it holds an object, further rebuilds add
// nothing. Each frame step checks whether the particles are finished, and DestroySelf drops the
// effect early.
constexpr float kPanSeconds = 0.5f;
constexpr float kLookAtTombSeconds = 2.0f;

}  // namespace

engine::SceneObject* StartCurseEffect(ClientStructure& structure, const engine::AssetRef<engine::Prefab>& moldex) {
  engine::SceneObject* model = structure.Model();
  ClientGridCell* cell = structure.GetClientGridCell();
  if (!moldex || !moldex->root() || !cell) return nullptr;
  // Without a model the effect hangs under the cell's group node instead. The caller must keep the
  // returned object in a handle, as nothing here remembers it.
  engine::SceneObject* effect = engine::instantiate(*moldex, model ? &model->transform() : cell->GroupNode());
  effect->transform().set_position(cell->Position);
  return effect;
}

void EndPlayedOutCurseEffect(engine::Handle<engine::SceneObject>& effect) {
  engine::SceneObject* object = effect.get();
  if (!object) return;
  const auto* particles = object->find_component_below<engine::ParticleSystem>(true);
  // With a duration of 5 the effect survives at 4.9 and is destroyed at 5.
  if (particles && particles->time() < particles->duration) return;
  engine::destroy(object);
  effect = nullptr;
}

void ClientTombStructure::CreateDisplay() {
  // The base display comes first so that the effect can be parented to the model it leaves in
  // place.
  ClientStructure::CreateDisplay();
  ClientGridCell* cell = GetClientGridCell();
  if (!cell || !cell->IsCursing() || m_curseEffect.get()) return;
  const ClientParticleSetup* particles = ClientRealm::ParticleSettings().get();
  m_curseEffect = particles ? StartCurseEffect(*this, particles->TombParticleEffect) : nullptr;
  if (RealmState) {
    const auto cursed = RealmState->GetCellActionsInvolving(cell, ::CellActionType::BeingCursed);
    // Only the first matching action is followed, and its target is the castle. With none found
    // the camera stays put, but the tomb's own sound still plays.
    auto* castle = cursed.empty() ? nullptr : ClientGridCell::Of(cursed.front()->TargetCell());
    if (castle) {
      ClientRealmState* state = GetClientRealmState();
      ClientRealmServices* services = state ? state->Services() : nullptr;
      if (IRealmDisplays* displays = services ? services->Displays() : nullptr) {
        // The instructions are queued in viewing order: 0.5 s to the tomb, 2 s there, 0.5 s to the
        // castle, 3 s in all.
        displays->AddCameraPanInstruction(*cell, kPanSeconds);
        displays->AddCameraWaitInstruction(kLookAtTombSeconds);
        displays->AddCameraPanInstruction(*castle, kPanSeconds);
      }
      ClientServices::Get().Sound->TriggerOneShotSound("realm_ambience_oneshot_castle_curse", castle->Position);
    }
  }
  ClientServices::Get().Sound->TriggerOneShotSound("realm_ambience_oneshot_tomb_negative", cell->Position);
}

void ClientTombStructure::FrameStepUpdate(float deltaTime) {
  ClientStructure::FrameStepUpdate(deltaTime);
  EndPlayedOutCurseEffect(m_curseEffect);
}

// Ends the effect without waiting for its particles; an empty handle is accepted.
void DestroyCurseEffect(engine::Handle<engine::SceneObject>& effect) {
  // Under the model, the effect may already be going with it.
  if (engine::SceneObject* object = effect.get(); object && !object->is_pending_destroy()) engine::destroy(object);
  effect = nullptr;
}

void ClientTombStructure::DestroySelf() {
  ClientStructure::DestroySelf();
  DestroyCurseEffect(m_curseEffect);
}

}  // namespace ZarizadirEzoder
