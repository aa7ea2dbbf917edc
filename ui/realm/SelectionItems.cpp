/*
 * Turns a selection into display values: Make picks the cell item or the herd item, and each of
 * its answers reads the realm model at call time. Progress is the largest part, where an ordered
 * chain of tests picks the one timed action to show and the first match wins, so moving a test
 * changes what the player sees. The result copies the timer's numbers, so a caller has to ask
 * again to see time pass. Cell progress also leaves the action it found in the shared
 * ProgressAction field, which is cleared at the start of each request.
 */
#include "ui/realm/SelectionItems.h"

#include <algorithm>

#include "base/CompositeFormat.h"
#include "base/TimeHelpers.h"
#include "realm/client/ClientRealm.h"
#include "realm/client/ClientRealmState.h"
#include "realm/client/settings/ClientSceneSetups.h"
#include "realm/grid/ClientGridCell.h"
#include "realm/display/ClientStructure.h"
#include "realm/display/ClientStructureDisplays.h"
#include "realm/model/CellAction.h"
#include "realm/model/EventTimer.h"
#include "realm/model/GridCell.h"
#include "realm/model/HexGrid.h"
#include "realm/rules/CellWork.h"
#include "realm/rules/CraftingRules.h"
#include "realm/rules/RealmTuningQueries.h"
#include "realm/rules/SharedMobile.h"
#include "realm/rules/SharedStructure.h"
#include "realm/rules/StructureStates.h"
#include "ui/framework/Localize.h"
#include "ui/realm/UIManager.h"

namespace ZarizadirEzoder {

using GT = ::ZarizadirEzoder::GameTimerType;
using A = ::CellActionType;
using T = ::GridCellType;
using L = LocalizedStringID;

// ---- progress details ---------------------------------------------------------------------------------

SelectionItemProgressDetails::SelectionItemProgressDetails(const VorudizovEdade::EventTimer* timer, GT type,
                                                           bool rushed, const VorudizovEdade::CellAction* action)
    : CellAction(action), GameTimerType(type), m_isRushed(rushed) {
  // Without a timer both times keep their defaults of -1, which TimerNormal reads as an empty bar
  // and SetText as nothing left to show.
  if (timer) {
    m_totalSeconds = timer->InitialSeconds;
    m_secondsRemaining = timer->Seconds;
    m_isPaused = timer->IsPaused();
  }
  SetText();
}

// Takes times the caller has already worked out, such as rank-based growth. The rushed flag is not
// a parameter and keeps its default, so details built this way report not rushed.
SelectionItemProgressDetails::SelectionItemProgressDetails(float seconds, float totalSeconds, bool paused, GT type,
                                                           const VorudizovEdade::CellAction* action)
    : CellAction(action),
      GameTimerType(type),
      m_secondsRemaining(seconds),
      m_totalSeconds(totalSeconds),
      m_isPaused(paused) {
  SetText();
}

// Runs once, from each constructor, so the text belongs to the moment of construction. The -1 of a
// missing timer takes the same branch as a finished one.
void SelectionItemProgressDetails::SetText() {
  TimeRemainingText =
      m_secondsRemaining > 0 ? UIManager::FormatTimePartial(m_secondsRemaining, TimeHelpers::TimeFormat::Dynamic) : " ";
}

float SelectionItemProgressDetails::TimerNormal() const {
  // Without a timer (total -1) the bar stays empty; a finished one is full.
  if (m_totalSeconds < 0) return 0.0f;
  // Tested before the division below, which a zero total would turn into 0 / 0 for a finished
  // timer.
  if (m_totalSeconds == 0) return 1.0f;
  // With 30 of 120 seconds left this gives 1 - 0.25 = 0.75. The clamp returns 0 when more time
  // remains than the total and 1 when the remaining time has dropped below zero.
  return std::clamp(1.0f - m_secondsRemaining / m_totalSeconds, 0.0f, 1.0f);
}

// ---- worker records -------------------------------------------------------------------------------------

SelectionItemWorkerRequirementDetails::SelectionItemWorkerRequirementDetails(VorudizovEdade::GridCell& townCell,
                                                                             ClientRealmState*)
    : m_townCell(&townCell) {
  const auto* client = ClientGridCell::Of(&townCell);
  // The cast gives null for a structure that is not a town vendor, and the bonus then counts as 0.
  // In that case BonusText stays unset instead of holding an empty string.
  const auto* vendor = client ? dynamic_cast<const ClientTownVendorStructure*>(client->GetClientStructure()) : nullptr;
  const int32_t bonus = vendor ? vendor->ProductionBonus() : 0;
  if (bonus < 1) return;
  // A cell that is neither a market nor a blacksmith gets the tavern text, so a new kind of vendor
  // needs its own case here.
  const L text = townCell.CellType == T::Market       ? L::Infopanel_Bonus_Market
                 : townCell.CellType == T::Blacksmith ? L::Infopanel_Bonus_Blacksmith
                                                      : L::Infopanel_Bonus_Tavern;
  BonusText = StringFormat(Localize(text), bonus);
}

int32_t SelectionItemWorkerRequirementDetails::RequiredWorkers() const {
  return VorudizovEdade::CellWork::WorkersRequired(*m_townCell);
}
int32_t SelectionItemWorkerRequirementDetails::RequiredSkilledWorkers() const {
  return VorudizovEdade::CellWork::SkilledWorkersRequired(*m_townCell);
}
int32_t SelectionItemWorkerRequirementDetails::ActiveWorkers() const {
  return VorudizovEdade::CellWork::WorkersAssigned(*m_townCell);
}
int32_t SelectionItemWorkerRequirementDetails::ActiveSkilledWorkers() const {
  return VorudizovEdade::CellWork::SkilledWorkersAssigned(*m_townCell);
}
int32_t SelectionItemWorkerRequirementDetails::ActiveMilitaryWorkers() const {
  return VorudizovEdade::CellWork::MilitaryWorkerCount(*m_townCell);
}

namespace {

// Here index is a position in the list, unlike in WorkerLifetimeHours, which matches the worker's
// own index. An index outside the list, a missing timer or a zero length gives 0; 900 of 3600
// seconds left gives 0.25.
float RemainingShare(const std::vector<VorudizovEdade::CellAction*>& lifetimes, int32_t index) {
  if (index < 0 || index >= static_cast<int32_t>(lifetimes.size())) return 0.0f;
  const VorudizovEdade::EventTimer* timer = lifetimes[static_cast<size_t>(index)]->Timer();
  return timer && timer->InitialSeconds > 0 ? timer->Seconds / timer->InitialSeconds : 0.0f;
}

}  // namespace

float SelectionItemWorkerRequirementDetails::WorkerTimeRemainingNormalized(int32_t workerIndex) const {
  return RemainingShare(VorudizovEdade::CellWork::WorkerLifetimes(*m_townCell), workerIndex);
}
float SelectionItemWorkerRequirementDetails::SkilledWorkerTimeRemainingNormalized(int32_t workerIndex) const {
  return RemainingShare(VorudizovEdade::CellWork::SkilledWorkerLifetimes(*m_townCell), workerIndex);
}

int32_t SelectionItemWorkerAssignedDetails::Workers() const {
  return VorudizovEdade::CellWork::WorkersAssigned(*m_townCell);
}
int32_t SelectionItemWorkerAssignedDetails::SkilledWorkers() const {
  return VorudizovEdade::CellWork::SkilledWorkersAssigned(*m_townCell);
}

// Rounds up through integer division, as the cast is done before dividing. 0 seconds gives 3599 /
// 3600 = 0, 1 second gives 3600 / 3600 = 1, 3600 seconds still gives 1 and 3601 gives 7200 / 3600
// = 2.
int32_t SelectionItemWorkerAssignedDetails::WholeHours(float seconds) {
  return static_cast<int32_t>(seconds + 3600.0f - 1.0f) / 3600;
}

// Searches for the lifetime that carries this worker index, as its place in the list may differ. A
// lifetime without a timer gives 0 hours, the same answer as no match.
int32_t SelectionItemWorkerAssignedDetails::WorkerLifetimeHours(int32_t workerIndex) const {
  for (const VorudizovEdade::CellAction* lifetime : VorudizovEdade::CellWork::WorkerLifetimes(*m_townCell))
    if (lifetime->WorkerIndex() == workerIndex) {
      const VorudizovEdade::EventTimer* timer = lifetime->Timer();
      return WholeHours(timer ? timer->Seconds : 0.0f);
    }
  return 0;
}

// ---- the items ------------------------------------------------------------------------------------------

std::unique_ptr<SelectionItemDetails> SelectionItemDetails::Make(const std::optional<SelectionItem>& item,
                                                                 ClientRealmState* realmState) {
  // The items keep the address of the cell and use it without a null test, so a selection without
  // a cell must stop here.
  if (!item || !item->Cell()) return nullptr;
  if (item->IsMobileSelection()) return std::make_unique<MobileSelection>(*item->Cell(), realmState);
  return std::make_unique<CellSelection>(*item->Cell(), realmState);
}

ClientGridCell* SelectionItemDetails::ClientCell() const { return ClientGridCell::Of(Cell()); }
// -1 stands for no cell in both coordinates.
int32_t SelectionItemDetails::X() const { return Cell() ? Cell()->X : -1; }
int32_t SelectionItemDetails::Y() const { return Cell() ? Cell()->Y : -1; }

float CellSelection::Scale() const { return m_cell->IsCastle() ? CastleScale : 1.0f; }

// Falls back to the origin when the cell has no client counterpart; a castle is still lowered by
// CastleDrop from there.
engine::Vector3 CellSelection::Position() const {
  const ClientGridCell* client = ClientCell();
  engine::Vector3 position = client ? client->Position : engine::Vector3{};
  if (m_cell->IsCastle()) position.y -= CastleDrop;
  return position;
}

// Picks the first special state that fits and otherwise the cell's ordinary name. The order
// decides between states that hold together, for example a water source keeps its own name in
// winter, when other water may read as ice.
std::string CellSelection::Name() const {
  const VorudizovEdade::GridCell& cell = *m_cell;
  const bool winter = m_realmState && m_realmState->Season == SeasonType::Winter;
  const bool deep = cell.WaterCount() > VorudizovEdade::GridCell::LevelWaterCount;
  L id = L::None;
  // Only open water and hidden fish are named as water. Other cells with water, such as visible
  // fish, go on to the tests below, where winter turns fish into the fishing shed.
  if (cell.HasWater() && (cell.IsClear() || cell.IsHiddenFish())) {
    if (cell.IsWaterSource())
      id = L::Water_Source_Name;
    else if (winter && !cell.IsConnectedToSea())
      id = deep ? L::ThickIce_Name : L::Ice_Name;
    else
      id = deep ? L::DeepWater_Name : L::Water_Name;
  } else if (cell.IsFish() && winter) {
    id = L::FishingShed_Name;
  } else if (cell.IsNonBaseTown() && cell.Structure && cell.Structure->TownBuilding() && cell.IsRuined()) {
    id = L::Ruins_Name;
  } else if (cell.CellType == T::EnemyTowerBase) {
    id = L::IncompleteWatchtower_Name;
  } else if (cell.IsDam() && cell.IsRuined()) {
    id = L::BurstDam_Name;
  } else if ((cell.CellType == T::Barren || cell.CellType == T::Riverbed) && cell.IsWetted) {
    // Wetted is tested before irrigated, so a barren or riverbed cell that is both reads as
    // wetlands and not as fertile dirt.
    id = L::Wetlands_Name;
  } else if ((cell.CellType == T::Barren || cell.CellType == T::Riverbed) && cell.IsIrrigated()) {
    id = L::FertileDirt_Name;
  } else if (cell.CellType == T::Grass && cell.IsIrrigated()) {
    id = L::FertileGrass_Name;
  } else {
    id = ClientGridCell::GetLocalizedNameID(cell);
  }
  return Localize(id);
}

// No value means the cell is not a castle. A castle without castle state still gets details, with
// both counts at 0.
std::optional<SelectionItemWorkForceDetails> CellSelection::WorkForceDetails() const {
  if (!m_cell->IsCastle()) return std::nullopt;
  const VorudizovEdade::TownCastleState* castle = m_cell->Structure ? m_cell->Structure->TownCastle() : nullptr;
  SelectionItemWorkForceDetails details;
  if (castle) {
    details.FreeWorkers = castle->WorkerPool;
    details.FreeSkilledWorkers = castle->SkilledWorkerPool;
  }
  return details;
}

std::optional<SelectionItemWorkerRequirementDetails> CellSelection::WorkerRequirementDetails() const {
  if (!m_cell->IsTownVendor() || m_cell->IsRuined()) return std::nullopt;
  return SelectionItemWorkerRequirementDetails(*m_cell, m_realmState);
}

// Builds the details from the running action of one type and records that action in
// ProgressAction. If there is none, the field is left alone, which means null because
// ProgressDetails clears it first. The rushed flag is passed on only where the caller asks for it;
// an action without a timer still gives details, with an empty bar.
std::optional<SelectionItemProgressDetails> CellSelection::FromAction(VorudizovEdade::GridCell& cell, A type, GT timerType,
                                                                      bool rushedAsAction) const {
  const VorudizovEdade::CellAction* action = m_realmState ? m_realmState->GetCellAction(&cell, type) : nullptr;
  if (!action) return std::nullopt;
  ProgressAction = action;
  return SelectionItemProgressDetails(action->Timer(), timerType, rushedAsAction && action->Rushed, action);
}

namespace {

GT ExtractingNaturalType(T type) {
  switch (type) {
    case T::NaturalFood: return GT::ExtractingNaturalFood;
    case T::NaturalWood: return GT::ExtractingNaturalWood;
    case T::NaturalStone: return GT::ExtractingNaturalStone;
    case T::NaturalSilver: return GT::ExtractingNaturalSilver;
    case T::HuntingBears: return GT::HuntingBears;
    case T::HuntingBoars: return GT::HuntingBoars;
    case T::HuntingWolves: return GT::HuntingWolves;
    default: return GT::None;
  }
}

// Tombs are tested before the resource, so they read as exploring whatever they hold. Gold, food,
// wood and crafting material have one label each, while silver and stone differ between natural
// and other cells. A cell with none of these reads as digging.
GT ExtractingResourceType(const VorudizovEdade::GridCell& cell) {
  if (cell.IsTomb()) return GT::ExploringTomb;
  const bool natural = cell.IsNaturalResource();
  switch (VorudizovEdade::CellWork::ExtractableResource(cell)) {
    case ResourceType::Gold: return GT::ExtractingGold;
    case ResourceType::Silver: return natural ? GT::ExtractingNaturalSilver : GT::ExtractingSilver;
    case ResourceType::Food: return GT::ExtractingNaturalFood;
    case ResourceType::Stone: return natural ? GT::ExtractingNaturalStone : GT::ExtractingStone;
    case ResourceType::Wood: return GT::ExtractingNaturalWood;
    case ResourceType::CraftingMaterial: return GT::ExtractingCraftingMaterial;
    default: return GT::Digging;
  }
}

// Returns true for an inactive upgrade as well; active tells the two apart. It is reset first so
// that it is false, not stale, when there is no realm.
bool HasUpgradingAction(const VorudizovEdade::RealmState* realm, const VorudizovEdade::GridCell& cell, bool& active) {
  active = false;
  return realm && realm->GetCellActionActiveOrInactive(&cell, A::Upgrading, active) != nullptr;
}

}  // namespace

// Chooses the cell to look at, then walks the possible activities in order of precedence. Most
// branches return at once, even when the action is not found; those that test for the action first
// let the search go on.
std::optional<SelectionItemProgressDetails> CellSelection::ProgressDetails() const {
  // Clears the result of an earlier request, since several paths below return without setting the
  // field.
  ProgressAction = nullptr;
  ClientRealmState* realm = m_realmState;
  if (!realm) return std::nullopt;
  VorudizovEdade::GridCell* selected = m_cell;
  VorudizovEdade::GridCell* looked = selected;
  // A locked cell shows the progress of the camp stored in its Invader index. If that camp can't
  // be found, the selected cell itself is examined.
  if (selected->HasInvaderLock()) {
    VorudizovEdade::HexGrid* grid = realm->HexGrid();
    VorudizovEdade::GridCell* camp = grid ? grid->GetCell(static_cast<uint32_t>(selected->Invader)) : nullptr;
    looked = camp ? camp : selected;
  } else {
    bool upgradeActive = false;
    const bool upgrading = HasUpgradingAction(realm, *selected, upgradeActive);
    // Ruining, demolishing, clearing and upgrading outrank the two reasons below for showing no
    // progress: waiting pickups, and being the active crafting cell while not crafting. An
    // inactive upgrade counts here too.
    if (!selected->IsBeingRuined() && !selected->IsBeingDemolished() && !selected->IsBeingCleared() && !upgrading) {
      if (selected->HasActivePickups()) return std::nullopt;
      const VorudizovEdade::CraftingManager* crafting = realm->CraftingManager();
      if (crafting && crafting->ActiveCraftingCell() == selected && !selected->IsCrafting()) return std::nullopt;
    }
  }
  VorudizovEdade::GridCell& cell = *looked;
  const bool winter = realm->Season == SeasonType::Winter;

  if (cell.IsBuyingSheep() || cell.IsBuyingCattle()) {
    const bool sheep = cell.IsBuyingSheep();
    const VorudizovEdade::CellAction* action = realm->GetCellAction(&cell, sheep ? A::BuyingSheep : A::BuyingCattle);
    if (!action) return std::nullopt;
    ProgressAction = action;
    const VorudizovEdade::EventTimer* timer = action->Timer();
    // Passes -1 for both times when the action has no timer, the same values the timer constructor
    // would leave.
    return SelectionItemProgressDetails(timer ? timer->Seconds : -1.0f, timer ? timer->InitialSeconds : -1.0f,
                                        timer && timer->IsPaused(), sheep ? GT::BuyingSheep : GT::BuyingCattle, action);
  }
  if (cell.CellType == T::InvaderCamp) return FromAction(cell, A::Looting, GT::Looting, false);
  if (cell.CellType == T::RaiderCamp) {
    // A raider camp shows nothing when selected itself. It is examined further only when reached
    // through a locked cell, where a castle reads as looted and other cells as raided. An invader
    // camp, just above, has no such limit.
    if (&cell == selected) return std::nullopt;
    return selected->IsCastle() ? FromAction(cell, A::Looting, GT::Looting, false)
                                : FromAction(cell, A::Raiding, GT::Raiding, false);
  }
  if (cell.IsBeingTracked()) return FromAction(cell, A::Tracking, GT::Tracking, false);
  if (cell.CellType == T::Raising || cell.CellType == T::Lowering)
    return FromAction(cell, A::Construct, cell.CellType == T::Raising ? GT::Raising : GT::Lowering, false);
  // Has to come before the general extracting test further down, whose labels come from the
  // resource and include none for hunting.
  if ((cell.IsNaturalResource() || cell.IsHuntingPreyType()) && cell.IsBeingExtracted())
    return FromAction(cell, A::Extracting, ExtractingNaturalType(cell.CellType), true);
  if (cell.IsBeingConstructed()) return FromAction(cell, A::Construct, GT::Constructing, false);
  bool upgradeActive = false;
  // Only an active upgrade is shown. An inactive one has merely passed the early exits above and
  // continues to the later tests.
  if (HasUpgradingAction(realm, cell, upgradeActive) && upgradeActive)
    return FromAction(cell, A::Upgrading, GT::Upgrading, false);
  if (cell.IsBeingDemolished()) return FromAction(cell, A::Demolish, GT::Demolishing, false);
  // The label depends on the kind of dwelling. Another cell type that creates workers still shows
  // its time, with the label None.
  if (cell.IsCreatingWorker()) {
    const GT type = cell.CellType == T::Slums    ? GT::SlumProducingWorker
                    : cell.CellType == T::Houses ? GT::HouseProducingWorker
                    : cell.CellType == T::Mansions ? GT::MansionProducingWorker
                                                   : GT::None;
    return FromAction(cell, A::CreatingWorker, type, false);
  }
  if (cell.IsBeingCleared()) {
    // Breaking ice is looked up first because it shares the cleared state with ordinary clearing;
    // only the action tells them apart.
    if (realm->GetCellAction(&cell, A::BreakingIce)) return FromAction(cell, A::BreakingIce, GT::BreakingIce, false);
    return FromAction(cell, A::Clearing, GT::Clearing, false);
  }
  if (cell.IsBeingRuined()) return FromAction(cell, A::Ruin, GT::Ruining, false);
  if (cell.IsBeingDoused()) return FromAction(cell, A::Douse, GT::BeingExtinguished, false);
  if (cell.IsBeingBurnt()) return FromAction(cell, A::Burning, GT::Burning, false);
  if (cell.IsBeingDecayed()) return FromAction(cell, A::Decay, GT::CropDecaying, false);
  if (cell.CellType == T::Church && realm->GetCellAction(&cell, A::Pledging))
    return FromAction(cell, A::Pledging, GT::ChurchPledging, false);
  if (cell.IsCropType()) {
    // Needs the action as well as the flag. If the action is missing, the growth test below is
    // passed over too, as it requires a crop that is not being collected.
    if (cell.IsBeingCollected() && realm->GetCellAction(&cell, A::Collecting))
      return FromAction(cell, A::Collecting, GT::CropBeingHarvested, true);
    const int32_t rank = VorudizovEdade::CellWork::ProductionRank(cell);
    const int32_t maxRank = VorudizovEdade::CellWork::MaxProductionRank(cell);
    // A crop at its highest rank has no growth left to show. When there is no timer or the helper
    // reports failure, the search goes on below.
    if (!cell.IsBeingCollected() && cell.IsProducing() && rank < maxRank) {
      const VorudizovEdade::CellAction* action = realm->GetCellAction(&cell, A::Producing);
      const VorudizovEdade::EventTimer* timer = action ? action->Timer() : nullptr;
      float total = 0, remaining = 0;
      if (timer && TimeHelpers::CalculateRankBasedTimeDetails(rank, maxRank, timer->Seconds, timer->InitialSeconds,
                                                              total, remaining)) {
        // This branch builds its details without FromAction, so it has to record the action
        // itself.
        ProgressAction = action;
        const bool paused = timer->IsPaused();
        return SelectionItemProgressDetails(remaining, total, paused, paused ? GT::CropFrozen : GT::CropGrowing, action);
      }
    }
  }
  if (cell.IsBeingFished()) return FromAction(cell, A::Extracting, GT::FishBeingFished, true);
  if (cell.IsBeingDug()) return FromAction(cell, A::Digging, ExtractingResourceType(cell), true);
  if (cell.IsBeingExtracted()) return FromAction(cell, A::Extracting, ExtractingResourceType(cell), true);
  if (cell.IsTreeType()) {
    if (cell.IsBeingCollected() && realm->GetCellAction(&cell, A::Collecting))
      return FromAction(cell, A::Collecting, GT::TreesBeingFelled, true);
    // Tree growth runs on a realm timer and not on a cell action, so the details carry a null
    // action and ProgressAction stays null.
    if (const VorudizovEdade::EventTimer* timer = realm->GetTreeTimer(&cell)) {
      float total = 0, remaining = 0;
      if (TimeHelpers::CalculateRankBasedTimeDetails(VorudizovEdade::CellWork::ProductionRank(cell),
                                                     VorudizovEdade::CellWork::MaxProductionRank(cell), timer->Seconds,
                                                     timer->InitialSeconds, total, remaining)) {
        const bool paused = timer->IsPaused();
        const bool oak = cell.CellType == T::DecidForest;
        // Only DecidForest uses the oak labels; other tree types read as pine. A paused timer
        // means frozen.
        const GT type = oak ? (paused ? GT::OakFrozen : GT::OakGrowing) : (paused ? GT::PineFrozen : GT::PineGrowing);
        return SelectionItemProgressDetails(remaining, total, paused, type, nullptr);
      }
    }
  }
  if (cell.IsBlacksmith()) {
    // Crafting outranks production. A blacksmith doing neither goes on to the tests below.
    if (cell.IsCrafting()) return FromAction(cell, A::Crafting, GT::CraftingItem, false);
    if (cell.IsProducing()) return FromAction(cell, A::Producing, GT::Smithing, false);
  } else if (cell.CellType == T::Tavern && cell.IsProducing()) {
    return FromAction(cell, A::Producing, GT::Taverning, false);
  }
  // These farms leave before the planting branch and before the regrowth timer at the end.
  if (cell.IsCattleFarm() || cell.IsSheepFarm()) return std::nullopt;
  if (cell.IsFarm() || cell.IsWoodCutter()) {
    const bool farm = cell.IsFarm();
    // Planting shows nothing in winter, without a structure or when no cell is in reach to spread
    // to. The flag tells the structure whether to look for cells for crops or for trees.
    if (winter || !cell.Structure || cell.Structure->GetPropagationCellsAndDistances(farm).empty()) return std::nullopt;
    return FromAction(cell, A::Propagate, farm ? GT::PlantingCrops : GT::PlantingTrees, false);
  }
  if (cell.IsDamBeingFilled()) return FromAction(cell, A::FillDam, GT::FillingDam, false);

  // Reached only when no activity matched: what remains is ground growing back. No regrowth timer
  // means no progress at all.
  const VorudizovEdade::EventTimer* grass = realm->GrassRankRegrowthTimer(&cell);
  if (!grass) return std::nullopt;
  const bool paused = grass->IsPaused();
  // The total comes from the tuned growth time for this cell, not from the timer's initial seconds
  // as in the dirt case at the end.
  if (cell.IsStumpsType())
    return SelectionItemProgressDetails(grass->Seconds, VorudizovEdade::RealmTuningQueries::GrassRankGrowthTime(*realm, cell, 1), paused,
                                        paused ? GT::StumpsFrozen : GT::StumpsToGrass, nullptr);
  if (cell.CellType == T::Grass) {
    const ClientGrassSetup* settings = ClientRealm::GrassSettings().get();
    // Without loaded settings the level count comes from a default-constructed setup, so the
    // calculation below still has a value.
    const int32_t levels = settings ? settings->NumGrassLevels : ClientGrassSetup{}.NumGrassLevels;
    float total = 0, remaining = 0;
    // Used even once every level has grown (both values 0).
    TimeHelpers::CalculateRankBasedTimeDetails(cell.GrassLevel() - 1, levels - 1, grass->Seconds,
                                               VorudizovEdade::RealmTuningQueries::GrassRankGrowthTime(*realm, cell, 1), total, remaining);
    return SelectionItemProgressDetails(remaining, total, paused, paused ? GT::GrassFrozen : GT::GrassGrowing, nullptr);
  }
  // Other ground with a regrowth timer reads as dirt turning to grass, with the total taken from
  // the timer itself.
  return SelectionItemProgressDetails(grass, paused ? GT::DirtFrozen : GT::DirtToGrass, false, nullptr);
}

// ---- the herd ---------------------------------------------------------------------------------------------

ClientMobile* MobileSelection::Mobile() const {
  const ClientGridCell* client = ClientCell();
  return client ? client->GetClientMobile() : nullptr;
}

engine::Vector3 MobileSelection::Position() const {
  if (const ClientGridCell* client = ClientCell()) return client->Position;
  return {};
}

// Needs both the grazer flag and a herd on the cell. The fallback text is a plain string and does
// not pass through Localize.
std::string MobileSelection::Name() const {
  const ::SharedMobile* herd = m_cell->Mobile;
  if (m_cell->HasGrazers() && herd) {
    if (herd->Type == VorudizovEdade::MobileType::Sheep) return Localize(L::Sheep_Name);
    if (herd->Type == VorudizovEdade::MobileType::Cattle) return Localize(L::Cattle_Name);
  }
  return "Unrecognised Mobile";
}

// Shows the herd's current activity in the order processing, freezing, regrowing wool, grazing.
// The action is handed out only inside the details; unlike a cell selection, this does not write
// ProgressAction.
std::optional<SelectionItemProgressDetails> MobileSelection::ProgressDetails() const {
  ClientRealmState* realm = m_realmState;
  const ::SharedMobile* herd = m_cell->Mobile;
  if (!realm || !herd) return std::nullopt;
  const bool sheep = herd->Type == VorudizovEdade::MobileType::Sheep;
  const bool cattle = herd->Type == VorudizovEdade::MobileType::Cattle;
  auto fromAction = [&](const VorudizovEdade::CellAction* action, GT type) -> std::optional<SelectionItemProgressDetails> {
    if (!action) return std::nullopt;
    return SelectionItemProgressDetails(action->Timer(), type, action->Rushed, action);
  };
  if (herd->IsBeingProcessed()) {
    const VorudizovEdade::CellAction* head = realm->GetExclusiveCellAction(m_cell, A::None);
    if (!head) return std::nullopt;
    using G = VorudizovEdade::GrazerActionType;
    // The label follows from the cell action translated to a grazer action, together with the kind
    // of herd. A pair that doesn't fit, such as skinning on sheep, keeps None, yet its time is
    // still shown.
    const G action = ::SharedMobile::CellToGrazerAction(head->CellActionType);
    GT type = GT::None;
    if (cattle)
      type = action == G::Skin ? GT::CattleBeingSkinned : action == G::Trade ? GT::CattleBeingTraded
                                                        : action == G::Clear ? GT::ClearingCattle : GT::None;
    else if (sheep)
      type = action == G::Shear ? GT::SheepBeingSheared : action == G::Butcher ? GT::SheepBeingButchered
                                                        : action == G::Clear ? GT::ClearingSheep : GT::None;
    return fromAction(head, type);
  }
  if (herd->IsFreezing()) return fromAction(realm->GetCellAction(m_cell, A::Freezing), GT::SheepFreezing);
  // Sheared sheep return here even when the wool action is missing, so they don't show grazing
  // until the wool is back.
  if (sheep && herd->HasBeenSheared())
    return fromAction(realm->GetCellAction(m_cell, A::ProducingWool), GT::SheepProducingWool);
  const VorudizovEdade::GrazerState* grazer = herd->Grazer();
  // Grazing is shown only while the herd can still grow; a group at its maximum size gives no
  // progress.
  if (herd->IsGrazing() && grazer && grazer->GroupSize < grazer->MaxGroupSize) {
    const VorudizovEdade::CellAction* action = realm->GetCellAction(m_cell, A::Grazing);
    const VorudizovEdade::EventTimer* timer = action ? action->Timer() : nullptr;
    if (!timer) return std::nullopt;
    float total = 0, remaining = 0;
    // Sizes are shifted by one so that a single animal is rank 0: a group of 3 with a maximum of 5
    // is passed as rank 2 of 4. On failure nothing is shown, whereas the grass case above uses the
    // values regardless.
    if (!TimeHelpers::CalculateRankBasedTimeDetails(grazer->GroupSize - 1, grazer->MaxGroupSize - 1, timer->Seconds,
                                                    timer->InitialSeconds, total, remaining))
      return std::nullopt;
    return SelectionItemProgressDetails(remaining, total, timer->IsPaused(),
                                        sheep ? GT::SheepGrazing : cattle ? GT::CattleGrazing : GT::None, action);
  }
  return std::nullopt;
}

}  // namespace ZarizadirEzoder
