// Whether a farm may start work on its herd or buy one, and how far a
// building tracks prey.
#include "realm/model/GridCell.h"
#include "realm/model/RealmState.h"
#include "realm/rules/CellWork.h"
#include "realm/rules/SharedMobile.h"
#include "realm/rules/SharedStructure.h"
#include "realm/rules/SystemManagerSetup.h"

namespace VorudizovEdade::CellWork {

namespace {

// The collector test comes first and also covers a missing structure, so the later dereferences
// are reached only when both exist. The herd must match as well: a collector holding sheep fails a
// cattle action.
bool FarmCanStart(const GridCell& cell, GrazerActionType action, GrazerType herd) {
  const SharedStructure* structure = cell.Structure;
  const CollectorState* collector = structure ? structure->Collector() : nullptr;
  return collector && structure->CanBeginCollecting(false, action) && collector->CollectedGrazer == herd;
}

}  // namespace

bool CanSheepFarmStartShearing(const GridCell& cell) { return FarmCanStart(cell, GrazerActionType::Shear, GrazerType::Sheep); }
bool CanSheepFarmStartButchering(const GridCell& cell) {
  return FarmCanStart(cell, GrazerActionType::Butcher, GrazerType::Sheep);
}
bool CanCattleFarmStartSkinning(const GridCell& cell) { return FarmCanStart(cell, GrazerActionType::Skin, GrazerType::Cattle); }
bool CanCattleFarmStartTrading(const GridCell& cell) { return FarmCanStart(cell, GrazerActionType::Trade, GrazerType::Cattle); }
bool CanCattleFarmStartBuyingCattle(const GridCell& cell) { return CanCattleFarmStartTrading(cell); }

// The animal has to fit the kind of farm, and cattle also need a positive available count. The
// farm's structure must then be active, and one neighbouring cell that is valid pasture for the
// herd is enough.
bool CanConstructVia(const GridCell& farm, MobileType type) {
  const RealmState* realm = farm.RealmState();
  if (!realm) return false;
  GrazerType herd = GrazerType::None;
  if (type == MobileType::Sheep && farm.IsSheepFarm()) {
    herd = GrazerType::Sheep;
  } else if (type == MobileType::Cattle && farm.IsCattleFarm() && realm->AvailableCattleCount() > 0) {
    herd = GrazerType::Cattle;
  } else {
    return false;
  }
  if (!farm.Structure || !farm.Structure->Active()) return false;
  for (const GridCell* n : farm.NeighboursList())
    if (::SharedMobile::IsValidPastureCell(herd, n)) return true;
  return false;
}

// Combines the conditions for a purchase: a sheep or cattle farm, valid pasture next to it, no
// exclusive action active on the cell, placement allowed by CanConstructVia, and a price the realm
// can afford. A cell without a realm, or one that is neither farm, answers false.
bool CanBeginBuyingGrazer(const GridCell& cell) {
  const RealmState* realm = cell.RealmState();
  if (!realm) return false;
  GrazerType herd = GrazerType::None;
  // Herd and mobile must change together, since CanConstructVia compares the mobile type with the
  // kind of farm and would refuse a mismatched pair. Sheep is the starting value, so only the
  // cattle branch sets it.
  MobileType mobile = MobileType::Sheep;
  if (cell.IsSheepFarm()) {
    herd = GrazerType::Sheep;
  } else if (cell.IsCattleFarm()) {
    herd = GrazerType::Cattle;
    mobile = MobileType::Cattle;
  } else {
    return false;
  }
  if (::SharedMobile::ValidPastureCells(herd, &cell, cell.NeighboursList()).empty()) return false;
  if (realm->CellHasExclusiveActiveAction(&cell, ::CellActionType::None)) return false;
  if (!CanConstructVia(cell, mobile)) return false;
  if (!realm->CanAfford(realm->GetConstructionCost(mobile))) return false;
  return herd != GrazerType::Cattle || realm->AvailableCattleCount() > 0;
}

// The tier is a parameter, so the distance can be asked for a tier other than the cell's own. The
// result is 0 when the cell has no realm or the realm has no hunting setup.
int32_t GetTierTrackingDistance(const GridCell& cell, int32_t tier) {
  const RealmState* realm = cell.RealmState();
  const SystemManagerSetup* setup = realm ? realm->GetSystemManagerSetup(SystemManagerType::Hunting) : nullptr;
  return setup ? setup->TierTrackingDistance(tier) : 0;
}

int32_t TrackingDistance(const GridCell& cell) { return GetTierTrackingDistance(cell, cell.Tier()); }

}  // namespace VorudizovEdade::CellWork
