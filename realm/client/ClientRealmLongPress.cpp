// A long press on a collecting building or a castle collects every pickup in
// its reach at once: the pickups fly to the building and report themselves.
#include "realm/client/ClientRealmLongPress.h"

#include <vector>

#include "realm/client/ClientRealmState.h"
#include "realm/client/IRealmPickups.h"
#include "realm/client/IRealmTutorialRunner.h"
#include "realm/model/GridCell.h"
#include "realm/rules/CellWork.h"

namespace ZarizadirEzoder {

namespace {

// A harbour collects this far, whatever its collection range.
constexpr int32_t HarbourCollectionRange = 5;

// The collector's own resource, then what its kind collects besides.
std::vector<ResourceType> CollectorPickupTypes(const GridCell& collector) {
  using R = ResourceType;
  std::vector<R> types{VorudizovEdade::CellWork::CollectedResource(collector)};
  if (collector.IsSheepFarm() || collector.IsCattleFarm()) {
    types.insert(types.end(), {R::Honour, R::Gold, R::CraftingMaterial});
  } else if (collector.IsQuarry()) {
    types.insert(types.end(), {R::Stone, R::CraftingMaterial, R::Silver, R::Gold});
  } else if (collector.IsWoodCutter() || collector.IsHarbour()) {
    types.push_back(R::Silver);
  }
  return types;
}

bool IsTownPickup(ResourceType type) {
  return type == ResourceType::Gold || type == ResourceType::Silver || type == ResourceType::Worker ||
         type == ResourceType::SkilledWorker;
}

IRealmPickups* PickupsDisplay(const ClientRealmState& state) {
  ClientRealmServices* services = state.Services();
  return services ? services->Pickups() : nullptr;
}

}  // namespace

void ClientRealmLongPress::HandleMagneticPickups() {
  ClientRealmServices* services = m_state.Services();
  if (!services) return;
  float secondsHeld = 0.0f;
  GridCell* cell = services->FingerHeldCell(secondsHeld);
  if (!cell || secondsHeld < 0.5f) return;
  CellHeldCompleted(*cell);
  ClearFingerHeldCell();
}

void ClientRealmLongPress::ClearFingerHeldCell() {
  if (ClientRealmServices* services = m_state.Services()) services->ClearFingerHeldCell();
}

void ClientRealmLongPress::CellHeldCompleted(GridCell& cell) {
  if (!cell.HasActivePickups()) {
    if (cell.IsCollector())
      TakeAllCollectorsPickups(cell);
    else if (cell.IsCastle())
      TakeAllTownPickups(cell);
  }
  ClientRealmServices* services = m_state.Services();
  IRealmTutorialRunner* runner = services && m_state.TutorialActive() ? services->TutorialRunner() : nullptr;
  if (runner) runner->OnCellHeldCompleted(cell);
}

void ClientRealmLongPress::TakeAllCollectorsPickups(GridCell& collector) {
  const std::vector<ResourceType> types = CollectorPickupTypes(collector);
  const int32_t range =
      collector.IsHarbour() ? HarbourCollectionRange : VorudizovEdade::CellWork::CollectionRange(collector);
  if (IRealmPickups* pickups = PickupsDisplay(m_state)) {
    for (const auto& [cell, ring] : collector.GetCellsInRange(range, false)) {
      if (cell->IsTown() || cell->HasInvaderLock()) continue;
      const ResourceType pickup = cell->PickupsResourceType();
      for (ResourceType type : types)
        if (type == pickup) pickups->TryTakePickups(*cell, &collector);
    }
  }
  ClearFingerHeldCell();
}

void ClientRealmLongPress::TakeAllTownPickups(GridCell& castle) {
  if (IRealmPickups* pickups = PickupsDisplay(m_state)) {
    for (const auto& [cell, ring] : castle.GetCellsInRange(castle.CityRange(), false)) {
      if (!cell->HasInvaderLock() && cell->IsNonBaseTown() && cell->HasActivePickups() &&
          IsTownPickup(cell->PickupsResourceType()))
        pickups->TryTakePickups(*cell, &castle);
    }
  }
  ClearFingerHeldCell();
}

}  // namespace ZarizadirEzoder
