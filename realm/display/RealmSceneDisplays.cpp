/*
 * Carries the realm's per-frame and event calls to the displays of its cells, structures and
 * mobiles, and runs the birds, carts and camera instructions it owns. The calls arrive with shared
 * types; each is narrowed to its client type, and one that isn't a client object is skipped or
 * answered with a neutral value. The grid and region grid are looked up once in the constructor,
 * while state, camera, renderer and sprite sets are asked from the realm at each use. The sprite
 * sets are shared through static holders, which are filled before creatures need them and emptied
 * in the destructor.
 */
#include "realm/display/RealmSceneDisplays.h"

#include "engine/core/time.h"
#include "realm/client/ClientRealm.h"
#include "realm/client/ClientRealmState.h"
#include "realm/display/CellAnimatedIcons.h"
#include "realm/display/TutorialHighlightIcons.h"
#include "realm/display/ClientCreatureBehaviour.h"
#include "realm/display/ClientStructure.h"
#include "realm/display/ClientStructureDisplays.h"
#include "realm/display/GridCellProgressBar.h"
#include "realm/display/ModelControl.h"
#include "realm/grid/ClientGridCell.h"
#include "realm/grid/ClientHexGrid.h"
#include "realm/grid/ClientRegionGrid.h"
#include "render/scene/RealmCamera.h"

namespace ZarizadirEzoder {

// Grid and region grid are fixed here, so the realm must have made them before this object.
RealmSceneDisplays::RealmSceneDisplays(ClientRealm& realm)
    : m_realm(realm),
      m_grid(ClientHexGrid::Of(realm.Grid())),
      m_regions(VorudizovEdade::ClientRegionGrid::Of(realm.RegionGrid())),
      m_instructor(std::make_unique<CameraInstructor>(realm.RealmState())),
      m_birds(std::make_unique<BridMigratoryManager>(realm.RealmState(), nullptr, nullptr)),
      m_carts(std::make_unique<ClientCartsManager>()) {
  // The carts are reached through a static pointer, which does not own them; the destructor takes
  // it back.
  ClientCartsManager::SetCurrent(m_carts.get());
  // Must follow the making of the birds and the carts, as it hands the animal set to both.
  ShareSpriteSets();
}

RealmSceneDisplays::~RealmSceneDisplays() {
  ModelControl::SetAnimalSprites(nullptr);
  // The creatures go before the carts they make way for. A realm that has
  // already dropped its grid took the creatures with the cells.
  if (auto* grid = ClientHexGrid::Of(m_realm.Grid()))
    for (int32_t y = 0; y < grid->CellCountY; ++y)
      for (int32_t x = 0; x < grid->CellCountX; ++x)
        if (ClientGridCell* cell = grid->Cell(x, y)) cell->Creatures()->ClearCreatures();
  // Withdrawn only while it still points at this object's carts, so carts registered later by
  // another owner stay current.
  if (ClientCartsManager::Current() == m_carts.get()) ClientCartsManager::SetCurrent(nullptr);
  // Emptied after the creatures are cleared.
  CreatureSpriteSets::Clear();
}

// Called again before birds update, cells choose creatures or a structure is selected, so that a
// set added to or dropped from the realm's map since the last call is taken into account.
void RealmSceneDisplays::ShareSpriteSets() {
  const auto& sprites = m_realm.ClientSpritesMap();
  const auto find = [&](std::string_view name) -> IRealmCreatureSprites* {
    const auto it = sprites.find(std::string(name));
    // A missing name gives null, which is passed on like a set and so replaces an earlier pointer.
    return it == sprites.end() ? nullptr : it->second;
  };
  IRealmCreatureSprites* people = find(kCreaturePeopleModelSet);
  IRealmCreatureSprites* animals = find(kCreatureAnimalsModelSet);
  // The sets are registered under the creature models of their settings; while the settings are
  // not loaded, that registration is left out and a later call makes it.
  if (const ClientCreaturesSetup* settings = ClientRealm::ClientCreaturePeopleSettings().get())
    CreatureSpriteSets::Set(settings->CreatureModels.get(), people);
  if (const ClientCreaturesSetup* settings = ClientRealm::ClientCreatureAnimalsSettings().get())
    CreatureSpriteSets::Set(settings->CreatureModels.get(), animals);
  CreatureSpriteSets::SetAnimals(animals);
  m_birds->SetSprites(animals);
  m_carts->SetSprites(animals);
}

void RealmSceneDisplays::UpdateMigratingBirds() {
  ShareSpriteSets();
  const ClientRealmState* state = m_realm.RealmState();
  // The camera is handed over again at each update; without a realm state the birds get none.
  m_birds->SetCamera(state ? RealmCamera::Of(state->RealmCamera()) : nullptr);
  m_birds->Update();
}

void RealmSceneDisplays::UpdateCarts() {
  // Castles join the carts' rotation when their cells choose their creatures.
  m_carts->Update(static_cast<float>(engine::Time::delta_time()));
}

void RealmSceneDisplays::CameraInstructorFrameStep() {
  m_instructor->FrameStepUpdate(static_cast<float>(engine::Time::delta_time()));
}

bool RealmSceneDisplays::IsProcessingCameraInstructions() const { return m_instructor->IsProcessingInstructions(); }

void RealmSceneDisplays::AddCameraPanInstruction(VorudizovEdade::GridCell& cell, float seconds) {
  // The instruction refers to the cell by address and does not copy it.
  m_instructor->AddInstruction({CameraInstructionType::Pan, seconds, &cell});
}

void RealmSceneDisplays::AddCameraWaitInstruction(float seconds) {
  m_instructor->AddInstruction({CameraInstructionType::Wait, seconds, nullptr});
}

void RealmSceneDisplays::CellFrameStep(VorudizovEdade::GridCell& cell) {
  auto* client = ClientGridCell::Of(&cell);
  // Cells without creatures leave before the camera is looked up, which keeps the step short for
  // them.
  if (!client || client->Creatures()->Count() == 0) return;
  const ClientRealmState* state = m_realm.RealmState();
  const auto* camera = state ? RealmCamera::Of(state->RealmCamera()) : nullptr;
  // The test widens the cell's position by its creatures' radius. Without a camera nothing is
  // skipped and the creatures are updated.
  if (camera && !camera->IsInsideLimits(client->Position, client->Creatures()->Radius())) return;
  // Ice counts only when it is both breakable and being broken; collecting or extracting is enough
  // by itself. The creatures receive this as 1 or 0.
  const bool active = (cell.IsBreakableIce() && cell.IsBeingBreakingIce()) || cell.IsBeingCollected() ||
                      cell.IsBeingExtracted();
  client->Creatures()->CreatureUpdate(active ? 1.0f : 0.0f);
}

void RealmSceneDisplays::ClearCellCreatures(VorudizovEdade::GridCell& cell) {
  if (auto* client = ClientGridCell::Of(&cell)) client->Creatures()->ClearCreatures();
}

void RealmSceneDisplays::InitialiseCellCreatures(VorudizovEdade::GridCell& cell, bool force) {
  // The sets must be in place first, because the creatures chosen below look for them there.
  ShareSpriteSets();
  if (auto* client = ClientGridCell::Of(&cell)) client->Creatures()->CreatureInit(*client, force);
}

void RealmSceneDisplays::OnStructureSelected(VorudizovEdade::GridCell& cell) {
  auto* client = ClientGridCell::Of(&cell);
  if (ClientStructure* structure = client ? client->GetClientStructure() : nullptr) {
    // Selection can bring up birds, so the sprite sets are refreshed before the hook runs.
    ShareSpriteSets();
    structure->OnSelection();
  }
}

engine::Vector3 RealmSceneDisplays::CellPosition(const VorudizovEdade::GridCell& cell) const {
  const auto* client = ClientGridCell::Of(&cell);
  // A cell that is not a client cell answers with a default vector, which the caller can't tell
  // from a real position of that value.
  return client ? client->Position : engine::Vector3();
}

engine::Vector3 RealmSceneDisplays::CellPosition2D(const VorudizovEdade::GridCell& cell) const {
  const auto* client = ClientGridCell::Of(&cell);
  return client ? client->Position2D : engine::Vector3();
}

VorudizovEdade::GridCell* RealmSceneDisplays::GetCell(const engine::Ray& ray) const {
  return m_grid ? m_grid->GetCell(ray) : nullptr;
}

engine::Vector2 RealmSceneDisplays::RegionWorldSize() const {
  return m_regions ? m_regions->RegionWorldSize() : engine::Vector2();
}

// Without a client region grid this is never dirty, and clearing the flags does nothing.
bool RealmSceneDisplays::RegionGridDirty() const { return m_regions && m_regions->Dirty(); }

void RealmSceneDisplays::ClearRegionGridFlags() {
  if (m_regions) m_regions->SetDirty(false);
}

void RealmSceneDisplays::RegenerateClouds() {
  if (IRealmRenderer* renderer = m_realm.RealmRenderer()) renderer->RegenerateClouds();
}

void RealmSceneDisplays::UpdateDirtyBatches() {
  if (IRealmRenderer* renderer = m_realm.RealmRenderer()) renderer->UpdateDirtyBatches();
}

void RealmSceneDisplays::UpdateWaterSources() {
  // Without a realm state the water sources are left as they are.
  if (const ClientRealmState* state = m_realm.RealmState()) m_waterSources.Update(*state);
}

void RealmSceneDisplays::UpdateWaterSourceSeasons() {
  if (const ClientRealmState* state = m_realm.RealmState()) m_waterSources.UpdateSeason(*state);
}

float RealmSceneDisplays::Now() const {
  const ClientRealmState* state = m_realm.RealmState();
  // Game time, used as the start time of the icons made below; 0 without a realm state.
  return state ? state->GameTime() : 0.0f;
}

void RealmSceneDisplays::StructuresFrameStep() {
  const auto& sprites = m_realm.ClientSpritesMap();
  const auto animals = sprites.find(std::string(kCreatureAnimalsModelSet));
  // Set before the structures step, because models they drive take the shared animal set in their
  // own update if they were made without one. It is also refreshed when there is no grid.
  ModelControl::SetAnimalSprites(animals == sprites.end() ? nullptr : animals->second);
  if (!m_grid) return;
  const auto delta = static_cast<float>(engine::Time::delta_time());
  for (int32_t y = 0; y < m_grid->CellCountY; ++y)
    for (int32_t x = 0; x < m_grid->CellCountX; ++x)
      if (ClientGridCell* cell = m_grid->Cell(x, y))
        if (ClientStructure* structure = cell->GetClientStructure()) structure->FrameStepUpdate(delta);
}

void RealmSceneDisplays::MobileFrameStep(::SharedMobile& mobile, float deltaGameTime) {
  // Takes the caller's time step, whereas the structures are stepped with the engine's frame time.
  if (auto* client = dynamic_cast<ClientMobile*>(&mobile)) client->FrameStepUpdate(deltaGameTime);
}

bool RealmSceneDisplays::HasMobileDisplay(const VorudizovEdade::GridCell& cell) const {
  const auto* client = ClientGridCell::Of(&cell);
  return client && client->GetClientMobile();
}

bool RealmSceneDisplays::IsSeaCell(const VorudizovEdade::GridCell& cell) const {
  const auto* client = ClientGridCell::Of(&cell);
  // A cell that no render section is assigned to counts as not being sea.
  return client && client->RenderingSection && client->RenderingSection->IsSeaCell(*client);
}

bool RealmSceneDisplays::IsBlacksmithDisplay(const VorudizovEdade::GridCell& cell) const {
  const auto* client = dynamic_cast<const ClientGridCell*>(&cell);
  return client && dynamic_cast<const ClientBlacksmithStructure*>(client->GetClientStructure());
}

void RealmSceneDisplays::RecreateBurnableStructureDisplays() {
  ClientRealmState* state = m_realm.RealmState();
  if (!state) return;
  // The cast gives null for a structure without a client display and for a null entry, so both are
  // passed over.
  for (VorudizovEdade::SharedStructure* shared : state->BurnableStructures())
    if (auto* structure = dynamic_cast<ClientStructure*>(shared)) structure->CreateDisplay();
}

void RealmSceneDisplays::OnCrossDissolveComplete() {
  ClientRealmState* state = m_realm.RealmState();
  if (!state) return;
  // Goes through the realm state's own list and not the grid, which gives the order of that list.
  for (VorudizovEdade::SharedStructure* shared : state->Structures())
    if (auto* structure = dynamic_cast<ClientStructure*>(shared)) structure->OnPostRealmDeserialize();
}

// Places the bars of all structures first and those of the mobiles in a second walk over the same
// cells.
void RealmSceneDisplays::UpdateProgressBarPositions() {
  if (!m_grid) return;
  for (int32_t y = 0; y < m_grid->CellCountY; ++y)
    for (int32_t x = 0; x < m_grid->CellCountX; ++x)
      if (ClientGridCell* cell = m_grid->Cell(x, y))
        if (ClientStructure* structure = cell->GetClientStructure()) structure->UpdateProgressBarPosition();
  for (int32_t y = 0; y < m_grid->CellCountY; ++y)
    for (int32_t x = 0; x < m_grid->CellCountX; ++x)
      if (ClientGridCell* cell = m_grid->Cell(x, y))
        if (ClientMobile* mobile = cell->GetClientMobile()) mobile->UpdateProgressBarPosition();
}

std::shared_ptr<AnimatedIcon2D> RealmSceneDisplays::CreatePickupValueIcon(int32_t value, engine::Vector3 start) {
  return std::make_shared<PickupResourceValueAnimatedIcon>(value, start, Now());
}

std::shared_ptr<AnimatedIcon2D> RealmSceneDisplays::CreateWorkerAdjustmentIcon(int32_t amount, bool skilled,
                                                                               engine::Vector3 start, float delay) {
  // The delay is passed beside the start time and not added to it, so the icon receives both
  // values.
  return std::make_shared<WorkerAdjustmentAnimatedIcon>(amount, skilled, start, Now(), delay);
}

std::shared_ptr<AnimatedIcon2D> RealmSceneDisplays::CreateExtinguishedStructureIcon(VorudizovEdade::GridCell& cell,
                                                                                    VorudizovEdade::GridCell* water) {
  auto* client = ClientGridCell::Of(&cell);
  // Only the structure's cell has to be a client cell; the water cell is handed on as the cast
  // returns it.
  if (!client) return nullptr;
  return std::make_shared<ExtinguishedStructureAnimatedIcon>(*client, ClientGridCell::Of(water));
}

std::shared_ptr<AnimatedIcon2D> RealmSceneDisplays::CreateTutorialCellHighlight(VorudizovEdade::GridCell& cell,
                                                                                bool holdRequired) {
  auto* client = ClientGridCell::Of(&cell);
  if (!client) return nullptr;
  const ClientRealmUISetup* settings = ClientRealm::RealmUISettings().get();
  // Without the interface settings the highlight is still made, with an empty colour sequence and
  // no moldex.
  return std::make_shared<TutorialHighlightCellIcon>(
      *client, holdRequired, settings ? settings->TutorialHighlightColorSequence : std::vector<HighlightColorSequence>{},
      settings && settings->TutorialHighlightMoldex ? settings->TutorialHighlightMoldex.get() : nullptr);
}

std::unique_ptr<ICellProgressDisplay> RealmSceneDisplays::CreateCellProgressDisplay(int32_t barWidth) {
  auto bar = std::make_unique<GridCellProgressBar>();
  // The width covers the background; the foreground is 4 less, so a width of 40 leaves 36 for the
  // filled part. The caller owns the bar and from here on drives it through the interface.
  bar->SetPixelWidth(barWidth);
  bar->SetActive(true);
  return bar;
}

}  // namespace ZarizadirEzoder
