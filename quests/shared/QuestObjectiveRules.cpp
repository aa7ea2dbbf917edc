// The rule of every kind of quest objective: which game action records
// advance it and how, and, for the kinds measured from the realm, the
// measure taken when the objective becomes active and again on the records
// that can change it. A record of a class matches a test for any class it
// derives from (a town building completed is a construction completed).
#include <algorithm>
#include <cstdint>
#include <limits>
#include <string>

#include "quests/shared/ActiveQuestObjective.h"
#include "quests/shared/GameActionPlayerRecords.h"
#include "quests/shared/GameActionRecords.h"
#include "quests/shared/QuestObjective.h"
#include "realm/model/GridCell.h"
#include "realm/model/GridCellTypeInfo.h"
#include "realm/model/HexGrid.h"
#include "realm/model/RealmState.h"
#include "realm/model/RegionGrid.h"
#include "realm/rules/CellQueries.h"
#include "realm/rules/CellWork.h"
#include "realm/rules/RealmTuningQueries.h"
#include "realm/rules/SharedMobile.h"
#include "tuning/BattleSystemSetup.h"
#include "tuning/CompletedBattleInfo.h"
#include "tuning/MilitaryConfig.h"

namespace VorudizovEdade {

namespace {

using T = QuestObjectiveType;
using Cell = ::GridCellType;

// Yields null both for a null action and for a record of another class, so a caller needs just one
// test before reading the record.
template <class Record>
const Record* As(const ::GameAction* action) {
  return dynamic_cast<const Record*>(action);
}

// The sums are made in 64 bits and brought back here, so a counter stops at the edge of its range
// instead of wrapping: 2147483600 + 100 gives 2147483647.
int32_t Saturated(int64_t value) {
  return static_cast<int32_t>(std::clamp<int64_t>(value, std::numeric_limits<int32_t>::min(),
                                                  std::numeric_limits<int32_t>::max()));
}

// The counting steps of the rules.
class Step {
 public:
  // The target is copied once, while the state is held by reference and written straight through.
  // A Step must therefore not outlive the state it was given.
  Step(const QuestObjective& objective, ActiveQuestObjective& state)
      : m_target(objective.TargetCount()), m_state(state) {}

  // Nothing holds this sum to the target. With a target of 5, a counter of 4 and a value of 3, the
  // counter becomes 7.
  void Add(int64_t value) { m_state.SetCounter(Saturated(int64_t{m_state.Counter()} + value)); }
  // The same numbers give 5 here. Like Add, this never completes the objective, so a completion
  // test has to follow it.
  void AddCapped(int64_t value) {
    m_state.SetCounter(Saturated(std::min<int64_t>(m_target, int64_t{m_state.Counter()} + value)));
  }
  // This only ever sets completion and never takes it back. With a target of 0 a counter of 0
  // already passes.
  void CompleteAtTarget() {
    if (m_state.Counter() >= m_target) m_state.SetComplete(true);
  }
  void Complete() { m_state.SetComplete(true); }
  // A measure n of the realm: the counter shows it up to the target.
  void Measure(int32_t n) {
    // The measure replaces the counter, so progress can fall again, while completion stays set.
    // With a target of 5, a measure of 7 shows 5 and completes; a later measure of 3 shows 3 and
    // leaves the objective complete.
    m_state.SetCounter(std::min(m_target, n));
    if (n >= m_target) m_state.SetComplete(true);
  }

 private:
  int32_t m_target;
  ActiveQuestObjective& m_state;
};

// Every cell of the grid, x outer and y inner.
template <class Visit>
void ScanGrid(const RealmState& realm, Visit&& visit) {
  // Without a grid no cell is visited, so the counts built on this scan come out as 0.
  HexGrid* grid = realm.HexGrid();
  if (grid == nullptr) return;
  for (int32_t x = 0; x < grid->CellCountX; ++x) {
    for (int32_t y = 0; y < grid->CellCountY; ++y) {
      if (GridCell* cell = grid->GetCell(x, y)) {
        // A visitor returns true to go on; false ends the whole scan, not just the current column.
        // This is the reverse of ForEachAvailableUnit.
        if (!visit(*cell)) return;
      }
    }
  }
}

// Applies the unlocked test before the caller's own, so a predicate passed in need not repeat it
// and never sees a locked cell.
template <class Counts>
int32_t CountUnlocked(const RealmState& realm, Counts&& counts) {
  int32_t n = 0;
  ScanGrid(realm, [&](const GridCell& cell) {
    if (cell.IsUnlocked() && counts(cell)) ++n;
    return true;
  });
  return n;
}

// The army's available units, each found again by its id.
template <class Visit>
void ForEachAvailableUnit(const RealmState& realm, Visit&& visit) {
  // A realm with no military configuration has no units to visit, so an objective that looks for a
  // unit stays as it was.
  if (!realm.MilitaryConfig) return;
  ::MilitaryConfig& military = *realm.MilitaryConfig;
  for (const auto& unit : military.GetAvailableUnits()) {
    if (!unit) continue;
    const MilitaryConfigUnit* found = military.GetUnit(unit->ID());
    // The visitor returns true when it has found what it wants, which ends the search. An id that
    // finds no unit is passed over.
    if (found != nullptr && visit(*found)) return;
  }
}

// Works on copies and drops just the space character. "Old Mill" equals "OldMill", but not
// "oldmill", and a tab would still count as a difference.
bool SameWithoutSpaces(const std::string& a, const std::string& b) {
  std::string left = a, right = b;
  left.erase(std::remove(left.begin(), left.end(), ' '), left.end());
  right.erase(std::remove(right.begin(), right.end(), ' '), right.end());
  return left == right;
}

// Null for any record that is not a battle result, a null one included. The pointer refers to the
// information the record hands out rather than to a copy, so use it only while the record lives.
const CompletedBattleInfo* BattleOf(const ::GameAction* action) {
  const auto* result = As<GameActionBattleResult>(action);
  return result != nullptr ? &result->BattleInfo() : nullptr;
}

// ---- construction ----

bool HandleConstruct(const QuestObjective& o, const ::GameAction* action, RealmState& realm,
                     ActiveQuestObjective& state) {
  Step step(o, state);
  // A negative X accepts every place, whatever Y holds; otherwise both coordinates must match.
  // This serves clearing and terraforming, while finished buildings have their own test below.
  auto position = [&](int32_t x, int32_t y) { return o.X() < 0 || (x == o.X() && y == o.Y()); };
  if (!state.Complete() && action != nullptr) {
    // The first record class that fits takes the branch, even when the objective then rejects the
    // record; the later classes are not tried for it.
    if (const auto* cleared = As<GameActionClearComplete>(action)) {
      if (o.CellType() == Cell::Clearing && position(cleared->X(), cleared->Y())) {
        step.Add(1);
        step.CompleteAtTarget();
      }
    } else if (const auto* terraformed = As<GameActionRaiseLowerComplete>(action)) {
      // One record class reports both directions of terraforming, so its flag must agree with the
      // cell type wanted: Lowering needs it false and Raising needs it true.
      const bool kind = (o.CellType() == Cell::Lowering && !terraformed->Raised()) ||
                        (o.CellType() == Cell::Raising && terraformed->Raised());
      if (kind && position(terraformed->X(), terraformed->Y())) {
        // Done only for terraforming that matches the kind and the place, and only while the
        // tutorial runs. Since completed objectives skip this whole block, further terraforming
        // adds no more water through this objective.
        if (realm.TutorialActive()) realm.TutorialAddWater();
        step.Add(1);
        step.CompleteAtTarget();
      }
    } else if (const auto* built = As<GameActionConstructionComplete>(action)) {
      // Here X and Y are open independently of each other. X = -1 with Y = 4 takes a matching
      // building at any x as long as its y is 4.
      if (built->CellType() == o.CellType() && (o.X() < 0 || built->X() == o.X()) &&
          (o.Y() < 0 || built->Y() == o.Y())) {
        // A target below 1 asks for no count, so the first matching building completes the
        // objective.
        if (o.TargetCount() < 1) {
          step.Complete();
        } else {
          // A bridge is judged by its own length, which replaces the counter instead of adding to
          // it. With a target of 4, bridges of length 2 and then 3 show 2 and then 3, not 5; one
          // of length 6 shows 4 and completes.
          if (o.CellType() == Cell::Bridge)
            state.SetCounter(std::min(built->Length(), o.TargetCount()));
          else
            step.Add(1);
          step.CompleteAtTarget();
        }
      }
    }
  }
  // Runs on every call, also for a null record or a finished objective. It brings back to the
  // target a counter that Add has taken past it.
  state.SetCounter(std::min(o.TargetCount(), state.Counter()));
  return state.Complete();
}

bool PackageCounts(const QuestObjective& o, const ResourcePackage& package) {
  // For this kind of objective X carries the wanted resource type and, further down, Y carries the
  // cell type the package must come from. Neither is a position.
  const auto wanted = static_cast<::ResourceType>(o.X());
  // Asking for Worker also accepts SkilledWorker packages, but asking for SkilledWorker does not
  // accept plain workers.
  const bool type = wanted == ::ResourceType::Any || package.Type == wanted ||
                    (wanted == ::ResourceType::Worker &&
                     (package.Type == ::ResourceType::Worker || package.Type == ::ResourceType::SkilledWorker));
  const auto origin = static_cast<Cell>(o.Y());
  // An origin of None places no demand on where the package came from.
  return type && (origin == Cell::None || package.CellOriginType == origin);
}

// ---- measures of the realm ----

int32_t BuildingsCount(const QuestObjective& o, const RealmState& realm, const ::GameAction* action) {
  // The cell named by a destruction record is left out of the count, because the grid may still
  // show the building on it when the record is handled. Any other record leaves this null and
  // excludes nothing.
  const GridCell* destroyed = nullptr;
  if (const auto* record = As<GameActionBuildingDestroyed>(action)) destroyed = record->Cell();
  const bool walls = o.CellType() == Cell::TownWall;
  int64_t n = 0;
  ScanGrid(realm, [&](const GridCell& cell) {
    if (&cell == destroyed || !cell.IsUnlocked()) return true;
    // Walls are summed from each unlocked cell's own wall count, so the cell's type, construction
    // and ruin state play no part for them.
    if (walls) {
      n += cell.TownWallCount();
    } else if (cell.CellType == o.CellType() && !cell.IsBeingConstructed() && !cell.IsRuined() &&
               (!cell.IsNonBaseTown() || cell.IsConnectedTown())) {
      // Reached by finished, unruined buildings of the wanted type. A town building other than the
      // base must also be connected; buildings of other kinds need no connection.
      ++n;
    }
    return true;
  });
  // The cells' wall counts are halved and rounded down: cells with 3, 3 and 1 sum to 7 and give 3.
  // The sum is kept in 64 bits until it is saturated.
  if (walls) n /= 2;
  return Saturated(n);
}

int32_t BuildingsOfRankCount(const QuestObjective& o, const RealmState& realm) {
  HexGrid* grid = realm.HexGrid();
  if (grid == nullptr) return 0;
  int32_t n = 0;
  for (int32_t x = 0; x < grid->CellCountX; ++x) {
    for (int32_t y = 0; y < grid->CellCountY; ++y) {
      const GridCell* cell = grid->GetCell(x, y);
      if (cell != nullptr && cell->IsUnlocked() && cell->CellType == o.CellType() && !cell->IsBeingConstructed() &&
          cell->Tier() >= o.TargetRank()) {
        ++n;
        break;
      }
    }
  }
  return n;
}

// Connections are not added up over the castles; the best single castle counts. Castles with 2 and
// 4 give 4, and a realm without castles gives 0.
int32_t GreatestCastleConnections(const RealmState& realm) {
  int32_t m = 0;
  for (const GridCell* castle : realm.CastleCells()) {
    if (castle != nullptr) m = std::max(m, castle->CastleConnectionCountForTier());
  }
  return m;
}

// Only sheep and cattle can match. Any other mobile type makes this false for every cell, so such
// an objective measures 0.
bool IsFullHerd(const QuestObjective& o, const GridCell& cell) {
  const bool kind = o.MobileType() == MobileType::Sheep    ? cell.HasSheep()
                    : o.MobileType() == MobileType::Cattle ? cell.HasCattle()
                                                           : false;
  if (!kind) return false;
  // A cell can pass the kind test and still have no herd state, hence the null check. Full means
  // that the group size equals its maximum exactly.
  const GrazerState* herd = CellQueries::Grazer(cell);
  return herd != nullptr && herd->GroupSize == herd->MaxGroupSize;
}

// Measures the state objectives; the record is the one that triggered the
// measure (none on activation).
bool EvaluateState(const QuestObjective& o, RealmState& realm, ActiveQuestObjective& state,
                   const ::GameAction* action) {
  Step step(o, state);
  switch (o.Type()) {
    case T::UpgradeUnitRank:
      // Once complete, the units need not be searched again. Several cases below lack this test
      // and go on refreshing the counter after completion.
      if (state.Complete()) break;
      ForEachAvailableUnit(realm, [&](const MilitaryConfigUnit& unit) {
        // RankIndex counts from 0 while the target counts from 1, so a target rank of 3 is met by
        // index 2. One such unit is enough, and the counter is not touched.
        if (unit.RankIndex() < o.TargetRank() - 1) return false;
        step.Complete();
        return true;
      });
      break;
    case T::HaveUnitWithSkillRank:
      if (state.Complete()) break;
      ForEachAvailableUnit(realm, [&](const MilitaryConfigUnit& unit) {
        // A single skill at the wanted rank in any of the three slots is enough; ranks are not
        // added across slots or units.
        for (int32_t slot = 0; slot < 3; ++slot) {
          if (unit.GetSkillRank(slot) >= o.TargetRank()) {
            step.Complete();
            return true;
          }
        }
        return false;
      });
      break;
    case T::CompleteMasterDemands:
      if (state.Complete()) break;
      step.Measure(static_cast<int32_t>(realm.AssignableMasters.size()));
      break;
    case T::HaveBuildings: step.Measure(BuildingsCount(o, realm, action)); break;
    case T::HaveActiveBuildings:
      // A cell type of None accepts buildings of every type. Staffing is asked only of cells that
      // require populating, so an active building that needs no workers counts without any.
      step.Measure(CountUnlocked(realm, [&](const GridCell& cell) {
        return (o.CellType() == Cell::None || cell.CellType == o.CellType()) && !cell.IsBeingConstructed() &&
               cell.Active() && (!CellWork::RequiresPopulating(cell) || CellWork::IsFullyStaffed(cell));
      }));
      break;
    case T::HaveBuildingsFullOfCraftsmen:
      // Skilled and ordinary places are compared as one sum, so a surplus of one covers a lack of
      // the other: 3 skilled and 2 military workers fill a vendor that needs 1 skilled and 4
      // ordinary. The sums are widened to 64 bits before the addition.
      step.Measure(CountUnlocked(realm, [&](const GridCell& cell) {
        return cell.IsTownVendor() && !cell.IsBeingConstructed() &&
               int64_t{CellWork::SkilledWorkersAssigned(cell)} + CellWork::MilitaryWorkerCount(cell) >=
                   int64_t{CellWork::SkilledWorkersRequired(cell)} + CellWork::WorkersRequired(cell);
      }));
      break;
    case T::HaveUnitsInArmy:
      // Counts assigned units, unlike the searches above, which look through the available ones.
      // Without a military configuration the measure is 0.
      step.Measure(realm.MilitaryConfig ? static_cast<int32_t>(realm.MilitaryConfig->GetAssignedUnits().size()) : 0);
      break;
    case T::HaveUnitOfRank:
      ForEachAvailableUnit(realm, [&](const MilitaryConfigUnit& unit) {
        // The tier index is compared with the target as it stands, without the shift by one used
        // for UpgradeUnitRank.
        if (unit.TierIndex() < o.TargetRank()) return false;
        step.Complete();
        return true;
      });
      break;
    case T::HaveBridgeOfLength: {
      // Starts at 0, so a realm with no finished bridge on unlocked land measures 0. Lengths are
      // compared, not summed: bridges of 3 and 5 give 5.
      int32_t longest = 0;
      ScanGrid(realm, [&](const GridCell& cell) {
        if (cell.IsUnlocked() && cell.IsBridge() && !cell.IsBeingConstructed())
          longest = std::max(longest, cell.BridgeLength());
        return true;
      });
      step.Measure(longest);
      break;
    }
    case T::HaveBuildingsOfRank: {
      const int32_t n = BuildingsOfRankCount(o, realm);
      state.SetCounter(std::min(o.TargetCount(), n));
      if (n >= 1) step.Complete();
      break;
    }
    case T::HaveResources:
      // This is the stock held at the moment of the measure, so spending lowers the counter again
      // as long as a later record triggers a new measure.
      step.Measure(realm.ResourceQuantity(static_cast<::ResourceType>(o.ResourceType())));
      break;
    case T::HaveTownBuildingsOfRank:
      step.Measure(CountUnlocked(realm, [&](const GridCell& cell) {
        return cell.IsNonBaseTown() && !cell.IsRuined() && !cell.IsBeingConstructed() && cell.IsConnectedTown() &&
               cell.Tier() >= o.TargetRank();
      }));
      break;
    case T::HaveConnectedTowns: step.Measure(GreatestCastleConnections(realm)); break;
    case T::HaveFullHerds:
      step.Measure(CountUnlocked(realm, [&](const GridCell& cell) { return IsFullHerd(o, cell); }));
      break;
    case T::HaveOpenedRegion:
      // A threshold without a counter: the region progress either reaches the wanted index or
      // nothing changes. HaveReachedLevel works the same way.
      if (realm.RegionGrid().ProgressIndex >= o.RegionIndex()) step.Complete();
      break;
    case T::HaveReachedLevel:
      if (realm.LordLevel() >= o.TargetLevel()) step.Complete();
      break;
    case T::HaveCompletedBattleQuests: step.Measure(realm.CompletedBattleQuestsCount()); break;
    case T::HaveCompletedAllMasterDemands: {
      const BattleSystemSetup* settings = realm.BattleSystemSettings();
      const size_t masters = settings && settings->MasterTypeDetails ? settings->MasterTypeDetails->size() : 0;
      // The number to reach comes from the battle settings' list of master types, not from the
      // objective's target count, and the counter is left alone.
      if (realm.AssignableMasters.size() >= masters) step.Complete();
      break;
    }
    case T::HaveReachedPVPRank: {
      // An unknown rank (0) is no rank at all, not the best one.
      const int32_t rank = realm.PlayerDuelRank();
      // A smaller number is the better rank. With a target of 100, rank 40 completes the objective
      // and rank 150 does not.
      if (rank >= 1 && rank <= o.TargetRank()) step.Complete();
      break;
    }
    case T::HaveWalls: step.Measure(realm.TotalTownWallCount()); break;
    case T::HaveBuildingsWithNeighboursBonus:
      step.Measure(RealmTuningQueries::TownBuildingsWithNeighbourBonusesCount(realm));
      break;
    case T::HaveIrrigatedCells:
      step.Measure(CountUnlocked(realm, [&](const GridCell& cell) {
        if (!cell.IsIrrigated()) return false;
        if (cell.CellType == o.CellType()) return true;
        // Tree stands for either kind of forest here, so irrigated PineForest and DecidForest
        // cells both count towards it. Other cell types must match exactly.
        return o.CellType() == Cell::Tree &&
               (cell.CellType == Cell::PineForest || cell.CellType == Cell::DecidForest);
      }));
      break;
    // Kinds that are not measured from the realm leave the state as it is.
    default: break;
  }
  return state.Complete();
}

// True when the record fits at least one of the listed classes. A null action fits none of them.
template <class... Records>
bool IsOneOf(const ::GameAction* action) {
  return (... || (As<Records>(action) != nullptr));
}

// Whether the record makes a state objective measure again.
bool TriggersMeasure(const QuestObjective& o, const ::GameAction* action) {
  // Tested for null once here. The cases that read it may then use the action directly, as
  // HaveWalls does after its short-circuit.
  const bool cellsChanged = action != nullptr && action->CellsChanged();
  switch (o.Type()) {
    case T::UpgradeUnitRank:
    case T::HaveUnitOfRank: return IsOneOf<GameActionUnitRankUpgrade>(action);
    case T::HaveUnitWithSkillRank: return IsOneOf<GameActionUnitSkillRankChanged>(action);
    case T::CompleteMasterDemands:
    case T::HaveCompletedAllMasterDemands: return IsOneOf<GameActionMasterDemandsComplete>(action);
    case T::HaveBuildings:
    case T::HaveActiveBuildings:
    case T::HaveBuildingsFullOfCraftsmen:
    case T::HaveBridgeOfLength:
    case T::HaveBuildingsOfRank:
    case T::HaveBuildingsWithNeighboursBonus: return cellsChanged;
    case T::HaveUnitsInArmy: return IsOneOf<GameActionUnitAssignedFrom, GameActionUnitUnassigned>(action);
    case T::HaveResources: return IsOneOf<GameActionPickupsTaken, GameActionPlayerResourcesChanged>(action);
    case T::HaveTownBuildingsOfRank:
      // Named records are used here instead of the general sign of changed cells, so other changes
      // to cells cause no new count.
      return IsOneOf<GameActionBuildingDestroyed, GameActionBuildingDemolished, GameActionBuildingUpgraded,
                     GameActionConstructionComplete, GameActionBuildingRuined>(action);
    case T::HaveFullHerds: return IsOneOf<GameActionGrazerGroupSizeChanged>(action);
    case T::HaveOpenedRegion: return IsOneOf<GameActionRegionOpened>(action);
    case T::HaveReachedLevel: return IsOneOf<GameActionGainedHonorLevel>(action);
    case T::HaveCompletedBattleQuests: return IsOneOf<GameActionBattleQuestComplete>(action);
    case T::HaveReachedPVPRank: return IsOneOf<GameActionBattleResult, GameActionBattleRewardsObtained>(action);
    case T::HaveWalls: return cellsChanged && action->CellType() == Cell::TownWall;
    case T::HaveIrrigatedCells: return true;  // every call, a missing record too
    // HaveConnectedTowns ends here too, since QuestObjective::HandleGameAction deals with its
    // record before asking for a trigger.
    default: return false;
  }
}

// Keep this list in step with the cases of EvaluateState. A measured kind missing here would be
// sent to HandleEvent, which has no case for it, and would not be measured on activation either.
bool IsStateKind(T type) {
  switch (type) {
    case T::UpgradeUnitRank:
    case T::HaveUnitWithSkillRank:
    case T::CompleteMasterDemands:
    case T::HaveBuildings:
    case T::HaveActiveBuildings:
    case T::HaveBuildingsFullOfCraftsmen:
    case T::HaveUnitsInArmy:
    case T::HaveUnitOfRank:
    case T::HaveBridgeOfLength:
    case T::HaveBuildingsOfRank:
    case T::HaveResources:
    case T::HaveTownBuildingsOfRank:
    case T::HaveConnectedTowns:
    case T::HaveFullHerds:
    case T::HaveOpenedRegion:
    case T::HaveReachedLevel:
    case T::HaveCompletedBattleQuests:
    case T::HaveCompletedAllMasterDemands:
    case T::HaveReachedPVPRank:
    case T::HaveWalls:
    case T::HaveBuildingsWithNeighboursBonus:
    case T::HaveIrrigatedCells: return true;
    default: return false;
  }
}

// The battle objectives judged from a battle result with these conditions.
bool BattleWonWithout(const CompletedBattleInfo& b, bool used) { return b.PlayerWon && !used && b.Difficulty >= 2; }

// The rules of the kinds that count or complete on records; false when the
// kind is not one of them.
bool HandleEvent(const QuestObjective& o, const ::GameAction* action, RealmState& realm, ActiveQuestObjective& state,
                 ActiveQuestObjectivesSet* set) {
  Step step(o, state);
  // Read once, before any step. The cases that do not test it can act again on a finished
  // objective, but completion is only ever set, and those that count do so with a cap.
  const bool guard = state.Complete();
  // Null for any record but a battle result, so each battle case has to test it before reading it.
  const CompletedBattleInfo* battle = BattleOf(action);
  // For kinds whose counter must not show more than the target. The value is how much one record
  // is worth, 1 unless the case passes an amount.
  auto countCapped = [&](bool matches, int64_t value = 1) {
    if (!matches) return;
    step.AddCapped(value);
    step.CompleteAtTarget();
  };
  // The uncapped twin: with a target of 10 and a counter of 8, a value of 5 leaves 13 on the
  // counter and completes the objective.
  auto count = [&](bool matches, int64_t value = 1) {
    if (!matches) return;
    step.Add(value);
    step.CompleteAtTarget();
  };
  // Completes on a single match and leaves the counter untouched, so the kinds that use it ignore
  // the target count.
  auto complete = [&](bool matches) {
    if (matches) step.Complete();
  };
  auto collected = [&](VorudizovEdade::GrazerActionType kind) {
    const auto* record = As<GameActionMobileCollection>(action);
    return record != nullptr && record->CollectionAction() == kind;
  };
  auto rushedBy = [&](std::initializer_list<Cell> collectors) {
    const auto* record = As<GameActionRushCollection>(action);
    return record != nullptr &&
           std::find(collectors.begin(), collectors.end(), record->Collector()) != collectors.end();
  };
  // The record must have brought in at least 1, but its amount goes no further: an extraction of
  // 30 advances the counter by one, like an extraction of 1.
  auto extracted = [&](Cell type) {
    const auto* record = As<GameActionExtraction>(action);
    return record != nullptr && record->ExtractedType() == type && record->Amount() >= 1;
  };

  switch (o.Type()) {
    // -- building, land and regions --
    case T::MobileConstruction:
    // These kinds are recognised, yet no record advances them here.
    case T::WinThroneWar: break;
    case T::ExpandRealm: complete(IsOneOf<GameActionRegionOpened>(action)); break;
    case T::ConnectWatchTower: complete(IsOneOf<GameActionConnectWatchTower>(action)); break;
    case T::StaffBuilding:
      if (guard) break;
      if (const auto* r = As<GameActionBuildingStaffed>(action)) complete(r->CellType() == o.CellType());
      break;
    case T::ConnectTowns:
      if (guard) break;
      if (const auto* r = As<GameActionCastleTierConnectionCountChange>(action)) {
        const int32_t n = r->Castle() != nullptr ? r->Castle()->CastleConnectionCountForTier() : 0;
        // Connections are turned into towns by adding the castle itself: 1 connection means 2
        // towns, while 0 connections stay 0. The counter is replaced each time, so it falls when a
        // link is lost.
        state.SetCounter(n >= 1 ? Saturated(int64_t{n} + 1) : 0);
        step.CompleteAtTarget();
      }
      break;
    case T::UpgradeBuilding:
      if (guard) break;
      if (const auto* r = As<GameActionBuildingUpgraded>(action)) {
        // None accepts any building, and Houses stands for every town building other than the
        // base.
        const bool type = o.CellType() == Cell::None || o.CellType() == r->CellType() ||
                          (o.CellType() == Cell::Houses && GridCellTypeInfo::IsNonBaseTown(r->CellType()));
        // X holds the rank to reach here, not a coordinate. The new rank may exceed it, so an
        // upgrade to 4 satisfies a wanted 3.
        complete(r->NewRank() >= o.X() && type);
      }
      break;
    case T::OpenRegion:
      if (guard) break;
      if (const auto* r = As<GameActionOpenRegion>(action)) complete(r->RegionIndex() == o.RegionIndex());
      break;
    case T::DiscoverAllRegions:
      if (!guard) complete(IsOneOf<GameActionAllRegionsOpen>(action));
      break;
    case T::Clear:
      if (guard) break;
      // Tree and Ruins are group names that accept whatever the record reports as trees or ruins;
      // other types must match exactly.
      if (const auto* r = As<GameActionClearComplete>(action))
        count(r->CellType() == o.CellType() || (o.CellType() == Cell::Tree && r->IsTrees()) ||
              (o.CellType() == Cell::Ruins && r->IsRuins()));
      break;
    case T::DiscoverTomb: complete(IsOneOf<GameActionTombDiscovered>(action)); break;
    case T::FillDam: complete(IsOneOf<GameActionDamFilled>(action)); break;
    case T::FindDeposits:
      if (const auto* r = As<GameActionDepositFound>(action)) countCapped(r->CellType() == o.CellType());
      break;
    case T::PerformProspects:
      if (!guard) countCapped(IsOneOf<GameActionProspectCompleted>(action));
      break;

    // -- gathering, herds, crafting and trade --
    case T::CraftItems:
      if (guard) break;
      // Each crafted item is counted once, at the step that finishes it. Intermediate steps and
      // failed results add nothing.
      if (const auto* r = As<GameActionCraftingStepCompleted>(action))
        countCapped(r->Quality() != ::CraftingQualityType::Failed && r->IsCompleted());
      break;
    case T::TakePickup:
      if (guard) break;
      if (const auto* r = As<GameActionPickupsTaken>(action)) {
        const auto wanted = static_cast<::ResourceType>(o.ResourceType());
        // The pickup must lie on the exact cell given; negative coordinates are no wildcard here.
        // Any drops the demand on the resource but not the one on the place.
        complete(r->X() == o.X() && r->Y() == o.Y() &&
                 (wanted == ::ResourceType::Any || r->ContainsResourceType(wanted)));
      }
      break;
    // Has no completion guard, so later fellings are still handled, but the cap holds the counter
    // at the target.
    case T::FellTrees: countCapped(IsOneOf<GameActionForestChopped>(action) || rushedBy({Cell::WoodCutter})); break;
    case T::MineRocks:
      if (!guard) countCapped(extracted(Cell::StoneDeposit));
      break;
    case T::RushCollection:
      if (!guard) countCapped(rushedBy({o.CellType()}));
      break;
    case T::PerformExchange:
      if (guard) break;
      // The amount must be given in one exchange, since smaller ones are not added up. Exchanges
      // that pay with gold do not count.
      if (const auto* r = As<GameActionCurrencyExchange>(action))
        complete(r->SourceResource() != ::ResourceType::Gold && r->SourceAmount() >= o.ExchangeAmount());
      break;
    case T::PurchaseGrazers:
      if (guard) break;
      if (const auto* r = As<GameActionPurchaseGrazers>(action); r != nullptr && r->MobileType() == o.MobileType()) {
        step.Add(1);
        if (state.Counter() >= o.TargetCount()) {
          // When the last purchase is reached the flow of the surrounding set is put back to None.
          // The set is optional, and without one the objective still completes.
          if (set != nullptr) set->SetFlowType(QuestObjectivesSetFlowType::None);
          step.Complete();
        }
      }
      break;
    case T::ShearSheep:
      if (!guard) count(collected(GrazerActionType::Shear));
      break;
    case T::ButcherSheep:
      if (!guard) count(collected(GrazerActionType::Butcher));
      break;
    case T::TradeCattle:
      if (!guard) countCapped(collected(GrazerActionType::Trade));
      break;
    case T::SkinCattle:
      if (!guard) count(collected(GrazerActionType::Skin));
      break;
    case T::CatchFish:
      if (!guard) countCapped(IsOneOf<GameActionFishFished>(action) || rushedBy({Cell::Fish}));
      break;
    case T::TrawlFish:
      if (guard) break;
      // Adds the amount produced rather than one per record. The second cast cannot be null,
      // because rushedBy has already found the record to be of that class.
      if (rushedBy({Cell::Harbour, Cell::Fish})) count(true, As<GameActionRushCollection>(action)->ResourcesProduced());
      break;
    case T::GatherBoulders:
      if (!guard) countCapped(extracted(Cell::NaturalStone));
      break;
    case T::GatherDeadWood:
      if (!guard) countCapped(extracted(Cell::NaturalWood));
      break;
    case T::HarvestCrops: {
      if (guard) break;
      // A harvest counts by itself, while a rush must come from a farm and have produced at least
      // 1. Either way the step is one, whatever the yield.
      const auto* rushed = As<GameActionRushCollection>(action);
      count(IsOneOf<GameActionCropHarvested>(action) ||
            (rushed != nullptr && rushed->Collector() == Cell::Farm && rushed->ResourcesProduced() >= 1));
      break;
    }
    case T::CollectResources:
      if (guard) break;
      if (const auto* r = As<GameActionPickupsTaken>(action)) {
        if (r->Packages() != nullptr) {
          // Each matching package adds its units under the cap. With a target of 20 and a counter
          // of 12, packages of 5 and 6 give 17 and then 20. The completion test waits until the
          // whole list is read.
          for (const ResourcePackage& package : *r->Packages()) {
            if (PackageCounts(o, package)) step.AddCapped(package.UnitCount);
          }
        }
        step.CompleteAtTarget();
      }
      break;
    case T::PayRaiderInvaderTributes:
      if (!guard) countCapped(IsOneOf<GameActionInvaderTributePaid>(action));
      break;
    case T::TrackHuntingPrey: countCapped(IsOneOf<GameActionHuntingPreyTracked>(action)); break;
    case T::TrackHuntingPreyLimitedAttempts:
      // Completes on one tracking that took no more attempts than the limit. With a limit of 3, a
      // tracking in 3 attempts passes and one in 4 changes nothing.
      if (const auto* r = As<GameActionHuntingPreyTracked>(action)) complete(r->TrackAttempts() <= o.TrackAttemptsLimit());
      break;

    // -- workers, army, powers, masters and the avatar --
    case T::AssignWorker:
      if (guard) break;
      if (const auto* r = As<GameActionAssignWorker>(action)) complete(r->X() == o.X() && r->Y() == o.Y());
      break;
    case T::RecruitUnitFrom:
      if (guard) break;
      if (const auto* r = As<GameActionUnitRecruitedFrom>(action))
        count(o.CellType() == Cell::None || o.CellType() == r->From());
      break;
    case T::AssignUnitFrom:
      if (guard) break;
      if (const auto* r = As<GameActionUnitAssignedFrom>(action))
        count(o.CellType() == Cell::None || o.CellType() == r->From());
      break;
    case T::RecruitWorkers:
    case T::RecruitSkilledWorkers:
      if (guard) break;
      // One record can cover several recruits, so its amount is added. RecruitWorkers takes
      // skilled recruits as well; RecruitSkilledWorkers takes those alone.
      if (const auto* r = As<GameActionRecruitWorker>(action))
        countCapped(o.Type() == T::RecruitWorkers || r->Skilled(), r->Amount());
      break;
    case T::UpgradeUnitStat:
      if (guard) break;
      if (const auto* r = As<GameActionUnitStatUpgrade>(action))
        complete(o.StatType() == static_cast<int32_t>(::StatType::None) ||
                 o.StatType() == static_cast<int32_t>(r->StatType()));
      break;
    case T::ChooseUnitSkill:
      if (guard) break;
      // Rank 1 is the least that shows a chosen skill. OnBecameActive makes the same test on the
      // existing units, for a skill chosen before the objective began.
      if (const auto* r = As<GameActionUnitSkillRankChanged>(action)) complete(r->SkillRank() >= 1);
      break;
    case T::BeginMasterObjective:
      if (guard) break;
      if (const auto* r = As<GameActionMasterObjectiveStarted>(action))
        complete(o.MasterType() == static_cast<int32_t>(::MasterType::None) ||
                 o.MasterType() == static_cast<int32_t>(r->MasterType()));
      break;
    // Both kinds are met by the same record, the assigning of a power.
    case T::Challenge:
    case T::AssignPower:
      if (!guard) complete(IsOneOf<GameActionAssignPower>(action));
      break;
    case T::UnlockPower:
      if (!guard) complete(IsOneOf<GameActionUnlockPower>(action));
      break;
    case T::FillArmy:
      if (guard) break;
      if (const auto* r = As<GameActionUnitAssignedFrom>(action)) complete(r->IsFullArmy());
      break;
    case T::SetupAvatar:
      if (!guard) complete(IsOneOf<GameActionPortraitConfiguration>(action));
      break;
    case T::ReplaceWorker:
      if (!guard) complete(IsOneOf<GameActionReplaceWorker>(action));
      break;
    case T::TrainWorkers:
      if (guard) break;
      if (const auto* r = As<GameActionTrainWorkers>(action)) countCapped(true, r->Amount());
      break;

    // -- battles --
    case T::WinBattle:
      if (guard || battle == nullptr) break;
      // The battle is recognised by its identifier compared with the objective's name, with spaces
      // ignored on both sides. Only wins count.
      countCapped(battle->PlayerWon && SameWithoutSpaces(battle->BattleID, o.Name().value_or(std::string())));
      break;
    case T::PlayMissions:
      if (guard || battle == nullptr) break;
      // Taking part is enough, so a lost mission counts, but a surrendered one does not.
      count(battle->WasMissionBattle() && !battle->Surrendered);
      break;
    case T::WinBattleQuest:
      if (!guard) complete(IsOneOf<GameActionBattleQuestComplete>(action));
      break;
    case T::PlayDuel:
      if (guard || battle == nullptr) break;
      // A duel lost in full counts as played. A surrender rules it out unless the player is still
      // recorded as the winner.
      complete(battle->WasDuelBattle() && !(battle->Surrendered && !battle->PlayerWon));
      break;
    case T::WinMissionsOfDifficultyType:
      if (guard || battle == nullptr) break;
      countCapped(battle->PlayerWon && battle->WasMissionBattle() && battle->Difficulty >= o.DifficultyType());
      break;
    case T::WinConsecutiveBattlesOfDifficultyType: {
      if (guard || battle == nullptr) break;
      // With a battle type set, just that type belongs to the series. With None, every battle
      // except a duel does.
      const bool eligible = o.BattleType() != ::BattleType::None ? battle->BattleType() == o.BattleType()
                                                                 : !battle->WasDuelBattle();
      // Battles outside the series or below the difficulty neither extend nor break it, which is
      // why this test comes before the result is looked at.
      if (!eligible || battle->Difficulty < o.MissionDifficulty()) break;
      // A loss within the series starts it again. With a target of 3, the results win, win, loss,
      // win leave the counter at 1.
      if (battle->PlayerWon)
        countCapped(true);
      else
        state.SetCounter(0);
      break;
    }
    case T::WinBattlesWithoutCavalry:
      if (!guard && battle != nullptr) countCapped(BattleWonWithout(*battle, battle->UsedCavalry()));
      break;
    case T::WinBattlesWithoutKnights:
      if (!guard && battle != nullptr) countCapped(BattleWonWithout(*battle, battle->UsedKnights()));
      break;
    case T::WinBattlesWithoutRanged:
      if (!guard && battle != nullptr) countCapped(BattleWonWithout(*battle, battle->UsedRangedUnits()));
      break;
    case T::WinBattlesWithoutOrders:
      if (!guard && battle != nullptr) countCapped(BattleWonWithout(*battle, battle->PlayerUsedPowers));
      break;
    case T::SlayUnits:
      // Kills add up over battles and count in defeats too, as the result is not asked for. The
      // two kinds near the end, for perfect charges and artillery kills, work the same way.
      if (!guard && battle != nullptr) countCapped(true, battle->KilledEnemyUnitCount);
      break;
    case T::BuyBattleConsumable:
      if (!guard && battle != nullptr) complete(battle->PlayerUsedConsumable);
      break;
    case T::PlayTutorialBattle:
      if (guard) break;
      if (const auto* r = As<GameActionTutorialBattleWon>(action)) complete(!r->Truncated());
      break;
    case T::ObtainBattleRewards:
      if (const auto* r = As<GameActionBattleRewardsObtained>(action)) {
        const BattleReward& rewards = r->BattleRewards();
        const auto wanted = static_cast<::ResourceType>(o.ResourceType());
        if (rewards.Type1 == wanted)
          step.AddCapped(rewards.Amount1);
        else if (rewards.Type2 == wanted)
          step.AddCapped(rewards.Amount2);
        step.CompleteAtTarget();
      }
      break;
    case T::WinBattlesWithArtillery:
      // All the artillery must be present in one won battle of difficulty 2 or more; pieces are
      // not added up across battles.
      if (!guard && battle != nullptr)
        complete(battle->PlayerWon && battle->ArtilleryCount() >= o.ArtilleryCount() && battle->Difficulty >= 2);
      break;
    case T::MakePerfectCharges:
      if (!guard && battle != nullptr) countCapped(true, battle->PerfectChargeCount);
      break;
    case T::KillUnitsWithArtillery:
      if (!guard && battle != nullptr) countCapped(true, battle->ArtilleryKillCount);
      break;
    default: return false;
  }
  return true;
}

}  // namespace

bool QuestObjective::HandleGameAction(const ::GameAction* action, RealmState& realmState,
                                      ActiveQuestObjective& state, ActiveQuestObjectivesSet* activeObjectivesSet) {
  // Construct and HaveConnectedTowns are taken out first because they have rules of their own. The
  // rest divides into measured kinds and kinds that react to records.
  switch (Type()) {
    case T::Construct: return HandleConstruct(*this, action, realmState, state);
    case T::HaveConnectedTowns:
      if (const auto* r = As<GameActionCastleTierConnectionCountChange>(action)) {
        // The record's own castle is read rather than the best one of the realm. With 2
        // connections and a target of 3, the counter goes to 2, then to 3 with the castle itself,
        // and the objective completes.
        const int32_t n = r->Castle() != nullptr ? r->Castle()->CastleConnectionCountForTier() : 0;
        state.SetCounter(std::min(TargetCount(), n));
        if (state.Counter() >= 1) state.SetCounter(Saturated(int64_t{state.Counter()} + 1));
        if (state.Counter() >= TargetCount()) state.SetComplete(true);
      }
      return state.Complete();
    default: break;
  }
  if (IsStateKind(Type())) {
    // The measure receives the record too, since BuildingsCount needs it to leave out a destroyed
    // cell. A null action may pass here, as it does for HaveIrrigatedCells.
    if (TriggersMeasure(*this, action)) EvaluateState(*this, realmState, state, action);
    return state.Complete();
  }
  // Kinds that react to records have nothing to do without one, so a null action just reports the
  // present state.
  if (action != nullptr) HandleEvent(*this, action, realmState, state, activeObjectivesSet);
  return state.Complete();
}

bool QuestObjective::OnBecameActive(RealmState& realmState, ActiveQuestObjective& state) {
  // Normally advanced by a record, yet it can already be satisfied on activation. Without this
  // check a player whose units have skills would have to change one more to complete it.
  if (Type() == T::ChooseUnitSkill) {
    ForEachAvailableUnit(realmState, [&](const MilitaryConfigUnit& unit) {
      for (int32_t slot = 0; slot < 3; ++slot) {
        if (unit.GetSkillRank(slot) >= 1) {
          state.SetComplete(true);
          return true;
        }
      }
      return false;
    });
    return state.Complete();
  }
  // Takes the first measure with no record, so progress made before activation counts at once and
  // the objective may be complete from the start.
  if (IsStateKind(Type())) return EvaluateState(*this, realmState, state, nullptr);
  // The remaining kinds count from activation onwards, so earlier deeds give no credit and the
  // state is left untouched.
  return false;
}

bool QuestObjectiveWinNumberOfBattles::HandleGameAction(const ::GameAction* action, RealmState& /*realmState*/,
                                                        ActiveQuestObjective& state,
                                                        ActiveQuestObjectivesSet* /*activeObjectivesSet*/) {
  const CompletedBattleInfo* battle = BattleOf(action);
  // Other records and a finished objective leave the counter alone; the present completion is
  // still reported.
  if (state.Complete() || battle == nullptr) return state.Complete();
  auto listed = [&](::BattleType type) {
    return std::find(m_battleTypes.begin(), m_battleTypes.end(), type) != m_battleTypes.end();
  };
  // Looks at the objective's own list, not at the battle fought. Listing Invaders or Raiders lifts
  // the difficulty demand for every type on that list.
  const bool raiding = listed(::BattleType::Invaders) || listed(::BattleType::Raiders);
  // An empty list accepts any battle type but then needs difficulty 1 or more. With Raiders
  // listed, a raid won at difficulty 0 counts, while a won battle of an unlisted type does not.
  if (battle->PlayerWon && (raiding || battle->Difficulty >= 1) && (m_battleTypes.empty() || listed(battle->BattleType()))) {
    Step step(*this, state);
    step.AddCapped(1);
    step.CompleteAtTarget();
  }
  return state.Complete();
}

}  // namespace VorudizovEdade
