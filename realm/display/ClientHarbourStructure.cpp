// The harbour display and its fishing boats: which running fishing action
// each boat serves, and the stored preference that keeps a boat on its fish
// cell across restarts and display rebuilds.
#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/preferences.h"
#include "realm/display/ClientCreatureBehaviour.h"
#include "realm/display/ClientFishingBoat.h"
#include "realm/grid/ClientGridCell.h"
#include "realm/display/ClientStructureDisplays.h"
#include "render/scene/ModelNodeNames.h"
#include "realm/model/CellAction.h"
#include "realm/model/HexDirection.h"
#include "realm/model/HexGrid.h"
#include "realm/model/RealmState.h"
#include "ui/framework/TransformHelpers.h"

namespace ZarizadirEzoder {

namespace {

// The harbour stands this far above its cell while it is being built.
constexpr float kHarbourRaise = 0.33f;

// A scene object named "Mobiles" wins over the cell's group node; with neither the scene object
// nor a cell the result is null.
engine::Transform* MobilesNode(ClientGridCell* cell) {
  if (engine::SceneObject* mobiles = engine::find("Mobiles")) return &mobiles->transform();
  return cell ? cell->GroupNode() : nullptr;
}

// Yields an empty path when the action lacks either end, so callers test for empty alone and need
// no null checks of their own.
std::vector<VorudizovEdade::GridCell*> WaterPath(const VorudizovEdade::CellAction& action) {
  VorudizovEdade::GridCell* fish = action.TargetCell();
  VorudizovEdade::GridCell* harbour = action.SourceCell();
  if (!fish || !harbour) return {};
  // From the harbour out to the fish cell, over water of one level.
  return fish->GeneratePathFrom(harbour, true, true);
}

}  // namespace

ClientHarbourStructure::ClientHarbourStructure(VorudizovEdade::RealmState* realmState, VorudizovEdade::GridCell* cell)
    : ClientStructure(realmState, cell) {}

// Defined here, where ClientFishingBoat is a complete type, as the unique_ptr members need that to
// delete the boats. Unlike DestroySelf, it leaves the stored preferences in place.
ClientHarbourStructure::~ClientHarbourStructure() = default;

// Harbour key 4660 and boat 2 give "4660, 2". Reading, writing and deleting all build the key
// here; a changed format would no longer find entries already stored.
std::string ClientHarbourStructure::BoatPreferenceKey(uint32_t harbourKey, int32_t boatIndex) {
  return std::to_string(harbourKey) + ", " + std::to_string(boatIndex);
}

// Drops the boats but not their preferences, so that a rebuilt display can put each boat back on
// its fish cell.
void ClientHarbourStructure::DestroyBoats() { m_fishingBoats.clear(); }

// Old boats go first, even for a ruined harbour, which then has none. Otherwise the full
// MaxFishingBoats are made whatever the tier, so the boat list is either empty or complete.
void ClientHarbourStructure::CreateDisplay() {
  ClientStructure::CreateDisplay();
  DestroyBoats();
  ClientGridCell* cell = GetClientGridCell();
  if (!GridCell || GridCell->IsRuined()) return;
  for (int32_t index = 0; index < MaxFishingBoats; ++index)
    m_fishingBoats.push_back(std::make_unique<ClientFishingBoat>(*this, index, MobilesNode(cell)));
  // Cleared before the model check, so that no pointer into a former model stays behind when there
  // is no new one.
  m_parkingTransforms = {};
  engine::SceneObject* model = Model();
  if (!model || !cell) return;
  const engine::Vector3 euler = model->transform().rotation().euler_angles();
  // The model's zero yaw lies 90 degrees off the direction's angle: a direction of 90 degrees
  // gives yaw 0. The pitch and roll are kept.
  const float yaw = static_cast<float>(VorudizovEdade::HexDirection::ToVantorDegrees(Common().Direction())) - 90.0f;
  model->transform().set_rotation(engine::Quaternion::euler(euler.x, yaw, euler.z));
  if (engine::Transform* banner = model->transform().find(ModelNodes::MastersBanner))
    banner->set_rotation(engine::Quaternion::identity());
  // A starting height only: FrameStepUpdate sets the height again on each step while the cell is
  // not ruined.
  model->transform().set_position(cell->Position + engine::Vector3(0.0f, kHarbourRaise, 0.0f));
  for (int32_t index = 0; index < MaxFishingBoats; ++index)
    m_parkingTransforms[static_cast<size_t>(index)] = TransformHelpers::FindIncludingInactiveRecurse(
        &model->transform(), ModelNodes::HarbourBoatPosition(index), 0);
}

void ClientHarbourStructure::FrameStepUpdate(float deltaTime) {
  ClientStructure::FrameStepUpdate(deltaTime);
  // Tier 0 shows one boat, tier 1 two; without a cell none is shown.
  const int32_t shown = GridCell ? GridCell->Tier() + 1 : 0;
  for (auto& boat : m_fishingBoats) boat->FrameStepUpdate(shown);
  ClientGridCell* cell = GetClientGridCell();
  engine::SceneObject* model = Model();
  if (!model || !cell || cell->IsRuined()) return;
  // Read anew on each step, so the harbour follows a changing water level: a pool height of 0.5
  // puts the model at 1.5. A cell without water uses its plain height.
  const float height = cell->HasWater() ? cell->WaterPoolHeight() + 1.0f : cell->Height();
  model->transform().set_position({cell->Position.x, height, cell->Position.z});
}

void ClientHarbourStructure::OnPostRealmDeserialize() {
  ClientStructure::OnPostRealmDeserialize();
  if (GridCell && !GridCell->IsRuined()) AssignBoatActions();
}

// Works in two passes: boats with a valid stored fish cell claim their actions first, then the
// rest take what is left in order. With actions on fish A and B and boat 1 stored on B, boat 1
// keeps B and boat 0 gets A. A single pass could hand B to boat 0.
void ClientHarbourStructure::AssignBoatActions() {
  // The check for no boats also guards the indexing by k below, which relies on a full list.
  if (!GridCell || !RealmState || m_fishingBoats.empty()) return;
  std::vector<const VorudizovEdade::CellAction*> running;
  for (const VorudizovEdade::CellAction* action :
       RealmState->GetCellActionsInvolving(GridCell, ::CellActionType::Extracting))
    if (action && action->SourceCell() == GridCell && action->TargetCell()) running.push_back(action);

  engine::Preferences& preferences = engine::Preferences::shared();
  const auto harbourKey = static_cast<uint32_t>(GridCell->Key());
  std::array<const VorudizovEdade::CellAction*, MaxFishingBoats> kept{};
  for (int32_t k = 0; k < MaxFishingBoats; ++k) {
    const std::string key = BoatPreferenceKey(harbourKey, k);
    const std::string stored = preferences.get_string(key);
    if (stored.empty()) continue;
    const VorudizovEdade::GridCell* fish = nullptr;
    try {
      const unsigned long long value = std::stoull(stored);
      // The range check comes before the narrowing cast: 4294967297 would otherwise turn into 1
      // and name a different cell. Text that is no number, or too large for the type, makes stoull
      // throw and ends in the catch.
      if (value <= UINT32_MAX && GridCell->HexGrid) fish = GridCell->HexGrid->GetCell(static_cast<uint32_t>(value));
    } catch (const std::exception&) {
      fish = nullptr;  // a value that names no cell matches no action
    }
    const auto match = std::find_if(running.begin(), running.end(), [&](const auto* action) {
      return fish && action->TargetCell() == fish;
    });
    // The entry is stale once its action is gone or no water route leads there. It is deleted and
    // the boat joins the second pass.
    if (match == running.end() || WaterPath(**match).empty()) {
      preferences.delete_key(key);
      continue;
    }
    kept[static_cast<size_t>(k)] = *match;
    // Taken out of the list so that the second pass cannot give the same action to another boat.
    running.erase(match);
  }
  for (int32_t k = 0; k < MaxFishingBoats; ++k)
    if (const VorudizovEdade::CellAction* action = kept[static_cast<size_t>(k)]) GoBoatGo(k, *action, WaterPath(*action));
  for (int32_t k = 0; k < MaxFishingBoats; ++k) {
    if (kept[static_cast<size_t>(k)]) continue;
    if (running.empty()) {
      m_fishingBoats[static_cast<size_t>(k)]->SetDocked();
      continue;
    }
    const VorudizovEdade::CellAction* action = running.front();
    running.erase(running.begin());
    std::vector<VorudizovEdade::GridCell*> path = WaterPath(*action);
    if (!path.empty()) GoBoatGo(k, *action, std::move(path));
  }
}

// The action's elapsed time decides where the boat is: a path of 5 cells means sailing until 5
// times SecondsPerPathCell have passed, and circling at the fish from then on. Without a timer the
// elapsed time counts as 0.
void ClientHarbourStructure::GoBoatGo(int32_t boatIndex, const VorudizovEdade::CellAction& action,
                                      std::vector<VorudizovEdade::GridCell*> path) {
  if (boatIndex < 0 || boatIndex >= static_cast<int32_t>(m_fishingBoats.size()) || !action.TargetCell() || !GridCell)
    return;
  ClientFishingBoat& boat = *m_fishingBoats[static_cast<size_t>(boatIndex)];
  const VorudizovEdade::EventTimer* timer = action.Timer();
  const float passed = timer ? timer->SecondsPassed() : 0.0f;
  if (passed < ClientFishingBoat::SecondsPerPathCell * static_cast<float>(path.size())) {
    boat.SetNavigating(std::move(path));
    engine::Preferences::shared().set_string(BoatPreferenceKey(static_cast<uint32_t>(GridCell->Key()), boatIndex),
                                             std::to_string(static_cast<uint32_t>(action.TargetCell()->Key())));
  } else {
    boat.SetCircling(*action.TargetCell());
  }
}

// The one place that forgets all boats' fish cells together, since the structure itself goes and
// not just its display.
void ClientHarbourStructure::DestroySelf() {
  ClientStructure::DestroySelf();
  DestroyBoats();
  if (!GridCell) return;
  engine::Preferences& preferences = engine::Preferences::shared();
  for (int32_t k = 0; k < MaxFishingBoats; ++k) {
    const std::string key = BoatPreferenceKey(static_cast<uint32_t>(GridCell->Key()), k);
    if (preferences.has_key(key)) preferences.delete_key(key);
  }
}

// ---- the fish school ----

void ClientFishStructure::CreateDisplay() {
  ClientStructure::CreateDisplay();
  // The height is left to the next FrameStepUpdate, and only when there is a model to move.
  if (Model()) m_pendientOffset = true;
}

void ClientFishStructure::FrameStepUpdate(float deltaTime) {
  ClientStructure::FrameStepUpdate(deltaTime);
  engine::SceneObject* model = Model();
  if (!model) return;
  // In winter the school stands still at its last angle; without a realm state it keeps turning.
  if (!RealmState || RealmState->Season != SeasonType::Winter) {
    // Wrapped to stay below 360: 359.5 plus a step of 1 gives 0.5.
    Rotation = std::fmod(Rotation + deltaTime, 360.0f);
    const engine::Vector3 euler = model->transform().rotation().euler_angles();
    model->transform().set_rotation(engine::Quaternion::euler(euler.x, Rotation, euler.z));
  }
  if (m_pendientOffset) {
    if (ClientGridCell* cell = GetClientGridCell()) {
      engine::Vector3 position = model->transform().position();
      position.y = cell->WaterPoolHeight() + 1.0f;
      model->transform().set_position(position);
      // The school's creatures (the gulls over it) take the school's new place.
      cell->Creatures()->CreatureInit(*cell, true);
    }
    m_pendientOffset = false;
  }
}

}  // namespace ZarizadirEzoder
