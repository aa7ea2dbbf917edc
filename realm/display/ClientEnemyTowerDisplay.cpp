// The enemy tower: its drawing order, its region's name plate, its own
// soldier sprites and the one-time inspection pan.
#include "engine/render/particles.h"
#include "engine/render/renderer.h"
#include "realm/client/ClientRealmServices.h"
#include "realm/client/ClientRealmState.h"
#include "realm/client/IRealmInterfaceManager.h"
#include "realm/client/IRealmPanelManager.h"
#include "realm/client/SelectionItem.h"
#include "realm/client/ClientRealm.h"
#include "realm/display/ClientCreatureBehaviour.h"
#include "realm/grid/ClientGridCell.h"
#include "realm/display/ClientStructureDisplays.h"
#include "realm/model/RegionGrid.h"
#include "realm/rules/StructureStates.h"
#include "render/scene/ClientCreatureSprites.h"
#include "render/scene/ModelNodeNames.h"
#include "shell/Client.h"
#include "tutorial/client/ClientContextualAdvisor.h"
#include "ui/framework/TransformHelpers.h"

namespace ZarizadirEzoder {

namespace {

// Where the camera looks from at the end of the pan, from the tower's cell.
const engine::Vector3 kInspectionOffset{-7, 0, 60};
constexpr float kInspectionSeconds = 2.0f;

// The returned pointer is also the key under which the realm's shared people sprites are looked
// up. It is null while the people settings are missing.
const CreatureModels* PeopleModels() {
  const ClientCreaturesSetup* settings = ClientRealm::ClientCreaturePeopleSettings().get();
  return settings ? settings->CreatureModels.get() : nullptr;
}

}  // namespace

ClientEnemyTowerStructure::ClientEnemyTowerStructure(VorudizovEdade::RealmState* realmState,
                                                     VorudizovEdade::GridCell* cell)
    : ClientStructure(realmState, cell) {}

// Covers a tower that is deleted without DestroySelf; after DestroySelf the batch is already gone
// and the call returns at once.
ClientEnemyTowerStructure::~ClientEnemyTowerStructure() { DestroySprites(); }

// The tower keeps ownership, so the pointer is good only until DestroySprites runs.
IRealmCreatureSprites* ClientEnemyTowerStructure::ClientSprites() const { return m_clientSprites.get(); }

void ClientEnemyTowerStructure::DestroySprites() {
  if (!m_clientSprites) return;
  // The cell's creatures go back to the realm's people batch rather than
  // drawing into a batch that is gone.
  if (ClientGridCell* cell = GetClientGridCell())
    if (ClientCellCreatures* creatures = cell->Creatures())
      creatures->CreatureSetClientCreatureSprites(CreatureSpriteSets::Find(PeopleModels()));
  m_clientSprites->Destroy();
  m_clientSprites.reset();
}

void ClientEnemyTowerStructure::UpdateIcons() {
  ClientStructure::UpdateIcons();
  IRealmInterfaceManager* ui = InterfaceManager();
  if (!ui || !GridCell) return;
  if (GridCell->IsCompleteEnemyTower()) {
    // The stored icon name doubles as the "plate is shown" flag: while it is set no second plate
    // is requested, and it is the name needed to remove the plate later.
    if (m_regionNameplateIcon.empty() && RealmState)
      m_regionNameplateIcon = ui->ShowRegionIconPlate(*GridCell, RealmState->RegionGrid().ProgressIndex);
  } else if (!m_regionNameplateIcon.empty()) {
    ui->TryRemoveGridCellIcon(*GridCell, m_regionNameplateIcon);
    m_regionNameplateIcon.clear();
  }
}

// The steps depend on each other: the base class makes the model, the drawing queues are set on
// its nodes, and only then are the creatures remade and given their own sprite batch.
void ClientEnemyTowerStructure::CreateDisplay() {
  ClientStructure::CreateDisplay();
  engine::SceneObject* model = Model();
  if (!model) return;
  const PlatformQualitySettings* quality = Client::PlatformQualitySettings();
  const bool oneSlice = quality && quality->CloudSlices == 1;
  TransformHelpers::Visit(&model->transform(), [oneSlice](engine::Transform& node) {
    engine::SceneObject& object = *node.scene_object();
    auto* renderer = object.get_component<engine::Renderer>();
    // The flag node gets a queue at every quality level, the tower body only with a single cloud
    // slice. A node with a particle system goes to ParticleFlagQueue, any other to BodyQueue.
    if (renderer && (object.name() == ModelNodes::WatchtowerFlag || (object.name() == ModelNodes::Watchtower && oneSlice)))
      if (engine::Material* material = renderer->material())
        material->render_queue = object.get_component<engine::ParticleSystem>() ? ParticleFlagQueue : BodyQueue;
    return true;
  });
  ClientGridCell* cell = GetClientGridCell();
  // A separate soldier batch is made only when the quality settings are known and use no more than
  // one cloud slice. With 3 slices, for example, the method ends here.
  if (!quality || quality->CloudSlices > 1 || !cell || !cell->Creatures()) return;
  // Forced, because the model has just been rebuilt while the cell's creature kind may be
  // unchanged, and an unforced call would then keep the old creatures.
  cell->Creatures()->CreatureInit(*cell, true);
  // Must come before the new batch is assigned below, since it points the creatures back at the
  // shared sprites before the earlier batch is freed.
  DestroySprites();
  const CreatureModels* models = PeopleModels();
  const auto* people = dynamic_cast<const ClientCreatureSprites*>(CreatureSpriteSets::Find(models));
  // With no shared people sprites, or sprites of another class, there is nothing to copy from and
  // no own batch is made.
  if (!people) return;
  m_clientSprites = std::make_unique<ClientCreatureSprites>(*people, models, SpriteQueue);
  cell->Creatures()->CreatureSetClientCreatureSprites(m_clientSprites.get());
}

void ClientEnemyTowerStructure::FrameStepUpdate(float deltaTime) {
  ClientRealmState* state = GetClientRealmState();
  ClientGridCell* cell = GetClientGridCell();
  // The pan waits until the tower is connected to the castle and no unlocked content is pending.
  // An active modal panel or advisor event delays it further; a missing panel manager or advisor
  // does not.
  if (state && cell && !Common().EnemyTowerInspected() && cell->IsPathOrEnemyTowerConnectedToCastle() &&
      !state->HasPendingUnlockedContent()) {
    ClientRealmServices* services = state->Services();
    const IRealmPanelManager* panels = services ? services->PanelManager() : nullptr;
    const ClientContextualAdvisor* advisor = services ? services->ContextualAdvisor() : nullptr;
    if (!(panels && panels->HasActiveModalPanel()) && !(advisor && advisor->HasActiveEvent())) {
      const VorudizovEdade::GridCell* towerCell = cell;
      // A refused pan leaves the inspected flag unset, so the next frame tries again. For a cell
      // at (100, 0, 200) the target is (93, 0, 260).
      if (state->TryPanCamera(cell->Position + kInspectionOffset, kInspectionSeconds, 0.0f,
                              [this] { OnCameraPanComplete(); })) {
        state->IssueEnemyTowerInspectedOrder(towerCell);
        // Set at once, so the pan happens once whatever the server says.
        Common().SetEnemyTowerInspected(true);
      }
    }
  }
  // This frame's soldiers, queued by the cell's creatures.
  if (m_clientSprites) m_clientSprites->Update();
  ClientStructure::FrameStepUpdate(deltaTime);
}

void ClientEnemyTowerStructure::OnCameraPanComplete() {
  ClientRealmState* state = GetClientRealmState();
  // This runs when the pan ends, not when it is requested, so the state and the cell are tested
  // again.
  if (!state || !GridCell) return;
  state->ForceChangeSelection(SelectionItem::CellSelection(*GridCell));
  // Ice is tested first, so a cell that is both frozen and flooded shows only the frozen message.
  if (GridCell->IsIce())
    state->ShowMessage(LocalizedStringID::EnemyTower_Message_Frozen, false, 0.0f, true);
  else if (GridCell->IsFlooded())
    state->ShowMessage(LocalizedStringID::EnemyTower_Message_Flooded, false, 0.0f, true);
}

void ClientEnemyTowerStructure::DestroySelf() {
  if (IRealmInterfaceManager* ui = InterfaceManager(); ui && GridCell) {
    ui->TryRemoveGridCellIcon(*GridCell, "guardTower");
    if (!m_regionNameplateIcon.empty()) ui->TryRemoveGridCellIcon(*GridCell, m_regionNameplateIcon);
  }
  m_regionNameplateIcon.clear();
  // Handing the creatures back needs the structure's cell, so this comes before the base class
  // takes the structure down.
  DestroySprites();
  ClientStructure::DestroySelf();
}

}  // namespace ZarizadirEzoder
