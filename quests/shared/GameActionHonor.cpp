/*
 * Turns a game action into an amount of honour. CalcHonorRewardForGameAction first handles battle
 * results and tracked prey, which have rules of their own and return without consulting the
 * objectives. Any other action is offered to each configured objective through HandleGameAction,
 * and the amounts are added, so one action can pay several objectives. An objective whose record
 * class or condition does not match contributes 0.
 */
#include "quests/shared/GameActionHonor.h"

#include <stdexcept>
#include <typeinfo>

#include "quests/shared/GameActionRecords.h"
#include "realm/model/GridCellTypeInfo.h"
#include "realm/model/MasterRecords.h"
#include "realm/model/RealmState.h"
#include "tuning/ArmyExperience.h"
#include "tuning/CompletedBattleInfo.h"

namespace HonorRewards {

namespace {

using T = HonorObjectiveType;

// Null unless the record's class is exactly Record; a class derived from it does not match, as it
// would with dynamic_cast. The null test must come first because typeid on a dereferenced null
// pointer throws.
template <class Record>
const Record* Exactly(const GameAction* action) {
  return action != nullptr && typeid(*action) == typeid(Record) ? static_cast<const Record*>(action) : nullptr;
}

// Honour per collected unit, rounded up.
int32_t PerUnit(const BattleSystemSetup::HonorObjective& objective, int64_t units) {
  // Rounding applies to the whole product, not to each unit: a value of 0.5 for 3 units is 1.5 and
  // earns 2, not 3.
  return ArmyExperience::CeilToInt32(objective.GetHonorValue() * static_cast<float>(units));
}

// The index counts from zero, so the objective for region 2 passes 1.
int32_t RegionHonour(const BattleSystemSetup::HonorObjective& objective, const GameAction* action, int32_t regionIndex) {
  const auto* opened = Exactly<GameActionOpenRegion>(action);
  return opened != nullptr && opened->RegionIndex() == regionIndex ? objective.BaseHonorValue : 0;
}

// Ranks count from zero as well: reaching tier 2 means a new rank of 1.
int32_t UpgradeHonour(const BattleSystemSetup::HonorObjective& objective, const GameAction* action, int32_t rank) {
  const auto* upgraded = Exactly<GameActionBuildingUpgraded>(action);
  return upgraded != nullptr && upgraded->NewRank() == rank ? objective.BaseHonorValue : 0;
}

// Lists the exclusions, so a newly added cell type earns honour unless it is named here or is a
// clear type.
bool EarnsConstructionHonour(::GridCellType type) {
  if (GridCellTypeInfo::IsClearType(type)) return false;
  switch (type) {
    case ::GridCellType::Path:
    case ::GridCellType::Tree:
    case ::GridCellType::Raising:
    case ::GridCellType::Lowering:
    case ::GridCellType::TownWall:
    case ::GridCellType::Dam: return false;
    default: return true;
  }
}

}  // namespace

int32_t HandleGameAction(const BattleSystemSetup::HonorObjective& objective, const GameAction* action) {
  const T type = objective.ObjectiveType;
  // Checked before the action is looked at, so a bad objective type throws even for an action that
  // would earn nothing.
  if (static_cast<int32_t>(type) < 1 || static_cast<int32_t>(type) > 16)
    throw std::out_of_range("ObjectiveType: " + engine::EnumNames<T>::to_string(type));
  const auto* pickups = Exactly<GameActionPickupsTaken>(action);
  switch (type) {
    case T::ConstructBuilding: {
      const auto* built = Exactly<GameActionConstructionComplete>(action);
      return built != nullptr && EarnsConstructionHonour(built->CellType()) ? objective.BaseHonorValue : 0;
    }
    case T::CollectResource:
      if (pickups == nullptr) return 0;
      // The first count is widened to int64_t, which makes the whole sum 64-bit; four int32_t
      // counts cannot overflow it. Packages flagged Treasure are not in these counts.
      return PerUnit(objective, int64_t{pickups->ResourceCount(ResourceType::Food)} +
                                    pickups->ResourceCount(ResourceType::Stone) +
                                    pickups->ResourceCount(ResourceType::Wood) +
                                    pickups->ResourceCount(ResourceType::Silver));
    case T::CollectPeasant: return pickups ? PerUnit(objective, pickups->ResourceCount(ResourceType::Worker)) : 0;
    case T::CollectCraftsman:
      return pickups ? PerUnit(objective, pickups->ResourceCount(ResourceType::SkilledWorker)) : 0;
    case T::CollectGold: return pickups ? PerUnit(objective, pickups->ResourceCount(ResourceType::Gold)) : 0;
    case T::OpenRegion2: return RegionHonour(objective, action, 1);
    case T::OpenRegion3: return RegionHonour(objective, action, 2);
    case T::OpenRegion4: return RegionHonour(objective, action, 3);
    case T::OpenRegion5: return RegionHonour(objective, action, 4);
    // The conquer objectives answer to the same open-region record as the ones above, so opening
    // index 1 pays an OpenRegion2 and a ConquerRegion2 objective alike.
    case T::ConquerRegion2: return RegionHonour(objective, action, 1);
    case T::ConquerRegion3: return RegionHonour(objective, action, 2);
    case T::ConquerRegion4: return RegionHonour(objective, action, 3);
    case T::ConquerRegion5: return RegionHonour(objective, action, 4);
    case T::ConquerRegion6: return RegionHonour(objective, action, 5);
    case T::UpgradeBuildingToTier2: return UpgradeHonour(objective, action, 1);
    case T::UpgradeBuildingToTier3: return UpgradeHonour(objective, action, 2);
    default: return 0;
  }
}

int32_t CalcHonorRewardForGameAction(const BattleSystemSetup& setup, const VorudizovEdade::RealmState& realmState,
                                     const GameAction* gameAction) {
  if (const auto* battle = Exactly<GameActionBattleResult>(gameAction)) {
    const CompletedBattleInfo& info = battle->BattleInfo();
    const int32_t percent = info.WasDuelBattle() ? setup.PVPExpToHonorRatioPercent : setup.PVEExpToHonorRatioPercent;
    // With 25 percent and 130 experience this is 0.25 * 130 = 32.5, rounded up to 33.
    return ArmyExperience::CeilToInt32(static_cast<float>(percent) / 100.0f * static_cast<float>(info.Experience));
  }
  if (const auto* tracked = Exactly<GameActionHuntingPreyTracked>(gameAction)) {
    for (const auto& [master, assigned] : realmState.AssignedMasters) {
      // Looked up for every assigned master until one matches, whatever its effect, so a master
      // without a details entry can throw here.
      const BattleSystemSetup::MasterDetails& details = setup.GetMasterDetailsByType(master);
      // The effect value is the highest number of attempts that still pays: with 3, a prey tracked
      // in 3 attempts earns 100 and one in 4 earns nothing. The first match returns, so several
      // such masters do not add up.
      if (details.EffectType == MasterEffectType::HonourGainForFastAnimalTracking &&
          details.EffectValue >= tracked->TrackAttempts())
        return 100;
    }
    return 0;
  }
  uint32_t sum = 0;  // wraps like the server's sum instead of overflowing
  // Without an objectives array the action earns 0.
  if (setup.HonorObjectives) {
    for (const auto& objective : *setup.HonorObjectives) {
      // A null entry of the record's array earns nothing.
      if (objective) sum += static_cast<uint32_t>(HandleGameAction(*objective, gameAction));
    }
  }
  return static_cast<int32_t>(sum);
}

}  // namespace HonorRewards
