// Crops, farms, deposits and workshops: the small state-driven details they
// add to the base building display.
#include <cmath>
#include <cstdio>
#include <string>

#include "engine/core/prefab.h"
#include "engine/core/random.h"
#include "realm/client/ClientRealm.h"
#include "realm/grid/ClientGridCell.h"
#include "realm/grid/ClientGridHooks.h"
#include "realm/display/ClientStructureDisplays.h"
#include "realm/model/RealmState.h"
#include "realm/rules/CellWork.h"
#include "realm/rules/StructureStates.h"
#include "render/scene/ModelNodeNames.h"
#include "tuning/MilitaryConfig.h"
#include "ui/framework/TransformHelpers.h"

namespace ZarizadirEzoder {

namespace {

// Cuts decay into tenths, so 0.37 gives 3. Callers compare these steps rather than the raw value,
// which changes far more often.
int32_t DecayLevel(const VorudizovEdade::GridCell& cell) {
  return static_cast<int32_t>(VorudizovEdade::CellWork::DecayNormal(cell) * 10.0f);
}

bool EndsWith(const std::string& text, const std::string& end) {
  // The size test has to come first: the sizes are unsigned, and subtracting a longer ending from
  // a shorter text would wrap to a huge offset.
  return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

void RebuildBatches(VorudizovEdade::GridCell* cell) {
  auto* clientCell = ClientGridCell::Of(cell);
  if (clientCell && clientCell->RenderingSection) clientCell->RenderingSection->SetBatchesDirty(clientCell);
}

}  // namespace

// ---- crops ----

void ClientCropStructure::DestroyScarecrow() {
  if (engine::SceneObject* scarecrow = m_scarecrow.get()) engine::destroy(scarecrow);
  m_scarecrow = nullptr;
}

void ClientCropStructure::CreateDisplay() {
  ClientStructure::CreateDisplay();
  // Done before any of the early returns, so a rebuild that ends without a scarecrow does not
  // leave the previous one standing.
  DestroyScarecrow();
  ClientGridCell* cell = GetClientGridCell();
  const ClientCreaturesMiscSetup* misc = ClientRealm::ClientCreaturesMiscSettings().get();
  if (!cell || !misc) return;
  // The base display has just seeded the shared generator with the cell's
  // key, so the scarecrow stands at the same place after every rebuild.
  if (engine::Random::range(0, 100) >= misc->ScarecrowPercentage) return;
  // The order and number of these draws decide the result for a given seed. Adding, removing or
  // swapping one would move or change the scarecrows of existing fields.
  const float x = engine::Random::range(-10.0f, 10.0f);
  const float z = engine::Random::range(-10.0f, 10.0f);
  const int count = static_cast<int>(misc->Scarecrow.size());
  const int pick = engine::Random::range(0, count);
  const float yaw = static_cast<float>(engine::Random::range(0, 360));
  // An empty list is tested first, which keeps pick from indexing into it.
  if (count == 0 || !misc->Scarecrow[static_cast<size_t>(pick)]) return;
  // Created without a parent and placed in world coordinates, so it does not go away with the
  // crop's model; DestroyScarecrow has to remove it.
  engine::SceneObject* copy = engine::instantiate(*misc->Scarecrow[static_cast<size_t>(pick)]);
  copy->transform().set_position(cell->Position + engine::Vector3{x, 0, z});
  copy->transform().set_euler_angles({0, yaw, 0});
  m_scarecrow = copy;
}

void ClientCropStructure::DestroySelf() {
  ClientStructure::DestroySelf();
  DestroyScarecrow();
}

void ClientCropStructure::UpdateProgressDisplay() {
  ClientStructure::UpdateProgressDisplay();
  if (!GridCell) return;
  const int32_t level = DecayLevel(*GridCell);
  // Batches are rebuilt only when the tenth changes: decay going from 0.41 to 0.49 stays at level
  // 4 and costs nothing, while reaching 0.5 rebuilds.
  if (level == DisplayDecayLevel) return;
  RebuildBatches(GridCell);
  DisplayDecayLevel = level;
}

// ---- farms ----

void ClientFarmStructure::OnConstructionComplete() {
  // Resets the shown decay of the crops in the farm's area to 0. If a crop's real level is not 0,
  // its next UpdateProgressDisplay sees a difference and rebuilds again.
  for (const auto& [cell, distance] : GetCapabilityAreaCells(false, VorudizovEdade::GrazerActionType::None)) {
    if (!cell || !cell->IsCropType()) continue;
    auto* clientCell = ClientGridCell::Of(cell);
    if (auto* crop = clientCell ? dynamic_cast<ClientCropStructure*>(clientCell->GetClientStructure()) : nullptr)
      crop->DisplayDecayLevel = 0;
    // Outside the test for a crop display, so a crop cell that has none still gets its batches
    // refreshed.
    RebuildBatches(cell);
  }
}

// ---- deposits ----

int32_t ClientDepositStructure::PileLevel() const {
  const VorudizovEdade::ExtractableState* extractable = Extractable();
  if (!extractable) return 0;
  const int32_t full = extractable->MaxExtractableResourceValue();
  // A deposit without a full amount shows the empty level rather than
  // dividing by zero.
  if (full <= 0) return 0;
  // The cast avoids integer division, which would give 0 for anything short of full. With 30 left
  // of 80 the share is 0.375 and the level 3; a full deposit gives 10.
  const double share = static_cast<double>(extractable->ExtractableResourceValue()) / full;
  return static_cast<int32_t>(std::floor(share * 10.0));
}

void ClientDepositStructure::CreateDisplay() {
  ClientStructure::CreateDisplay();
  engine::SceneObject* model = Model();
  if (!model) return;
  const int32_t level = PileLevel();
  const engine::Transform& root = model->transform();
  // Piece i shows while the level is at least i. Level 0 still shows the node ending in "01",
  // level 3 shows "01" to "04", and levels 9 and 10 both show all ten.
  for (int32_t i = 0; i < 10; ++i) {
    char suffix[12];  // room for any number, so none is cut to a wrong suffix
    std::snprintf(suffix, sizeof suffix, "%02d", i + 1);
    for (int c = 0; c < root.child_count(); ++c) {
      engine::SceneObject* child = root.get_child(c)->scene_object();
      // Only direct children of the model are compared, and the first one with the matching ending
      // is taken.
      if (!EndsWith(child->name(), suffix)) continue;
      child->set_active(level >= i);
      break;
    }
  }
}

// ---- workshops ----

void ClientWorkshopStructure::CreateDisplay() {
  ClientStructure::CreateDisplay();
  engine::SceneObject* model = Model();
  if (!model) return;
  const MilitaryConfigUnit* unit = RealmState ? RealmState->GetUnitInCell(GridCell) : nullptr;
  for (const ModelNodes::WorkshopEngineNode& node : ModelNodes::WorkshopEngines) {
    // The search must include inactive nodes, because an earlier pass may have switched off the
    // very engine that is now wanted. Without a unit in the cell, all engines found are switched
    // off.
    engine::Transform* found = TransformHelpers::FindIncludingInactive(&model->transform(), node.name);
    if (found) found->scene_object()->set_active(unit && unit->Type() == node.type);
  }
}

}  // namespace ZarizadirEzoder
