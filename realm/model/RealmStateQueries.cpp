// Realm-wide questions about cells, buildings, the economy, masters, the lord
// level and the army, and the readers of the realm's record sections.
#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>

#include "realm/model/AvatarSettings.h"
#include "realm/model/GatedContent.h"
#include "realm/model/GridCell.h"
#include "realm/model/HexDirection.h"
#include "realm/model/HexGrid.h"
#include "realm/model/RealmState.h"
#include "realm/model/RegionGrid.h"
#include "realm/model/StreamWords.h"
#include "realm/model/StructureStateView.h"
#include "base/FormatError.h"
#include "base/ParsingHelpers.h"

namespace VorudizovEdade {

using T = ::GridCellType;

namespace {

// Visits the cells column by column, y running fastest within each x. There is no way to stop
// early, so a search built on it has to ignore the cells after its match itself, as
// GetCellWithPower does.
template <class F>
void ForEachCell(const HexGrid* grid, F f) {
  // Without a grid nothing is visited, so the counts built on this helper come out as 0 instead of
  // failing.
  if (!grid) return;
  // The result of GetCell is dereferenced unchecked, so the loop relies on a cell existing at
  // every position inside CellCountX by CellCountY.
  for (int32_t x = 0; x < grid->CellCountX; ++x)
    for (int32_t y = 0; y < grid->CellCountY; ++y) f(*grid->GetCell(x, y));
}

// A cell without structure state is not staffed. With state, skilled and military workers together
// must reach the requirement, so a structure that requires 0 workers counts as fully staffed.
bool IsFullyStaffed(const GridCell& cell) {
  const StructureStateView* s = cell.StructureState();
  return s && s->SkilledAndMilitaryWorkers() >= s->RequiredWorkers();
}

// Turns a whole-number percentage into a factor, so 150 becomes 1.5. A missing table or a season
// outside it gives 1.0, which leaves the time it multiplies unchanged.
float Percent(const CommaArray<int32_t>& table, SeasonType season) {
  auto index = static_cast<int32_t>(season);
  // The negative test must come before the cast to size_t, which would turn -1 into a huge index.
  if (!table || index < 0 || static_cast<size_t>(index) >= table->size()) return 1.0f;
  return static_cast<float>((*table)[static_cast<size_t>(index)]) / 100.0f;
}

// Pads 0 to 9 with a leading zero, so 7 gives "07" and 12 gives "12". The price names at the end
// of the file depend on this exact form, because they are matched against enum names.
std::string TwoDigits(int32_t value) {
  std::string text;
  if (value >= 0 && value < 10) text += '0';
  ParsingHelpers::AppendInt(text, value);
  return text;
}

}  // namespace

// ---- counts and limits ----

int32_t RealmState::GetCellTypeLimit(::GridCellType type) const {
  // Three types have a base limit of their own: a fixed 3, the city market maximum, and the number
  // of power types.
  int64_t limit = NoLimit;
  if (type == T::KnightsQuarters) limit = 3;
  else if (type == T::Market) limit = MaxCityMarkets();
  else if (type == T::Church) limit = ::MilitaryConfig::PowerTypeCount;
  if (limit == NoLimit) return NoLimit;
  for (const auto& [master, details] : AssignedMasters) {
    const BattleSystemSetup::MasterDetails* info = MasterTypeDetails(master);
    if (!info) continue;
    if ((info->EffectType == MasterEffectType::IncreaseQuarryLimit && type == T::Quarry) ||
        (info->EffectType == MasterEffectType::IncreaseFarmLimit && type == T::Farm) ||
        (info->EffectType == MasterEffectType::IncreaseWoodcutterLimit && type == T::WoodCutter))
      limit += info->EffectValue;
  }
  return static_cast<int32_t>(std::clamp<int64_t>(limit, std::numeric_limits<int32_t>::min(), NoLimit));
}

// Ruined cells are left out whatever includeLocked says; that flag only decides whether cells that
// are still locked count as well.
int32_t RealmState::GetCellTypeCount(::GridCellType type, bool includeLocked) const {
  int32_t count = 0;
  ForEachCell(HexGrid(), [&](const GridCell& cell) {
    if (cell.CellType == type && !cell.IsRuined() && (includeLocked || cell.IsUnlocked())) ++count;
  });
  return count;
}

// Counts unlocked, unruined churches at minimumTier or above, so a church exactly at that tier is
// included.
int32_t RealmState::TotalChurchCount(int32_t minimumTier) const {
  int32_t count = 0;
  ForEachCell(HexGrid(), [&](const GridCell& cell) {
    if (cell.CellType == T::Church && cell.IsUnlocked() && !cell.IsRuined() && cell.Tier() >= minimumTier) ++count;
  });
  return count;
}

// Scans the grid and ignores staffing and activity, so the result can be larger than the size of
// ActiveMarkets, which applies both tests.
int32_t RealmState::MarketCount() const {
  int32_t count = 0;
  ForEachCell(HexGrid(), [&](const GridCell& cell) {
    if (cell.IsMarket() && !cell.IsRuined()) ++count;
  });
  return count;
}

int32_t RealmState::EnemyTowerCount() const {
  int32_t count = 0;
  ForEachCell(HexGrid(), [&](const GridCell& cell) {
    if (cell.IsEnemyTower()) ++count;
  });
  return count;
}

int32_t RealmState::TotalTownWallCount() const {
  // The sum is kept in 64 bits and capped at NoLimit, so adding up many cells cannot overflow the
  // 32-bit result.
  int64_t count = 0;
  ForEachCell(HexGrid(), [&](const GridCell& cell) { count += cell.TotalTownWallsCount(); });
  return static_cast<int32_t>(std::min<int64_t>(count, NoLimit));
}

// Bridges, dams and paths are constructable but not counted as major, and a building still under
// construction is left out until it is finished.
int32_t RealmState::TotalConstructedMajorBuildingCount() const {
  int32_t count = 0;
  ForEachCell(HexGrid(), [&](const GridCell& cell) {
    if (cell.IsUnlocked() && !cell.IsRuined() && cell.CellType != T::Bridge && cell.CellType != T::Dam &&
        cell.CellType != T::Path && cell.IsConstructable() && !cell.IsBeingConstructed())
      ++count;
  });
  return count;
}

// Looks through the set of constructed castles instead of the whole grid. The starting cell is
// skipped, so a castle does not find itself at distance 0, and a castle exactly at the given range
// counts.
bool RealmState::AnyCastleInRange(const GridCell* fromCell, int32_t range) const {
  if (!fromCell) return false;
  for (const GridCell* castle : m_constructedCastles)
    if (castle && castle != fromCell && castle->DistanceTo(*fromCell) <= range) return true;
  return false;
}

// Accepts either the castle itself or any cell belonging to its town. A cell with no town castle
// gives 0, the same answer as a castle with no walls left.
int32_t RealmState::TownCastlesRemainingWallCount(const GridCell* cell) const {
  if (!cell) return 0;
  const GridCell* castle = cell->IsCastle() ? cell : cell->TownCastleCell();
  return castle ? castle->TownWallsRemaining() : 0;
}

// Counts working taverns in the towns connected to this castle, not those in its own town. Its own
// town must still have at least one working tavern, otherwise the result is 0 however many the
// neighbours have.
int32_t RealmState::TownsTavernConnectionCount(const GridCell* castleCell) const {
  if (!castleCell) return 0;
  // The map is keyed by non-const pointers, so the cast is needed for the lookup; the cell is not
  // changed through it.
  auto it = m_castleConnectionLists.find(const_cast<GridCell*>(castleCell));
  if (it == m_castleConnectionLists.end()) return 0;
  // A tavern counts while it is unlocked, not ruined and has a producing or upgrading action, so
  // an upgrade in progress does not break the connection.
  auto townTaverns = [this](const GridCell& castle) {
    int32_t count = 0;
    for (const GridCell* cell : castle.FindCastlesTownBuildingCells(false))
      if (cell->IsTavern() && cell->IsUnlocked() && !cell->IsRuined() &&
          (CellHasActiveAction(cell, ::CellActionType::Producing) ||
           CellHasActiveAction(cell, ::CellActionType::Upgrading)))
        ++count;
    return count;
  };
  if (townTaverns(*castleCell) == 0) return 0;
  int32_t count = 0;
  for (const GridCell* other : it->second) {
    if (!other || other == castleCell) continue;
    count += townTaverns(*other);
    // Stops at the cap, so the remaining towns need not be searched. With a running count of
    // MaxTavernConnections - 1, a town with three taverns still gives exactly
    // MaxTavernConnections.
    if (count >= MaxTavernConnections) return MaxTavernConnections;
  }
  return count;
}

int32_t RealmState::PathExtensionsCount(const GridCell* cell) const {
  if (!cell || !cell->IsPathType()) return 0;
  return static_cast<int32_t>(cell->CalculatePossiblePathConnectionDirections(false).size());
}

// Returns the first match in column order, or null. Asking for PowerType::None finds nothing,
// because structures without a power are excluded before the comparison.
GridCell* RealmState::GetCellWithPower(PowerType power) const {
  GridCell* found = nullptr;
  ForEachCell(HexGrid(), [&](const GridCell& cell) {
    // ForEachCell cannot be left early, so once a cell is found the later ones are passed over;
    // without this the last match would win.
    if (found) return;
    const StructureStateView* s = cell.StructureState();
    if (s && s->GetPower() != PowerType::None && s->GetPower() == power) found = const_cast<GridCell*>(&cell);
  });
  return found;
}

// Takes the direction from each bridge to the other and requires both path directions to be one of
// those two. A bridge may therefore point either way along the shared line; one that points across
// it makes the pair misaligned. Cells that are null or not bridges are not misaligned.
bool RealmState::AreCellsMisalignedBridges(const GridCell* a, const GridCell* b) const {
  if (!a || !b || !a->IsBridge() || !b->IsBridge()) return false;
  int32_t ab = a->DirectionTo(b, false);
  int32_t ba = b->DirectionTo(a, false);
  auto misaligned = [ab, ba](int32_t direction) { return direction != ab && direction != ba; };
  return misaligned(a->PathDirection()) || misaligned(b->PathDirection());
}

// ---- markets, cattle and exchange ----

std::vector<GridCell*> RealmState::ActiveMarkets() const {
  // Filters the constructed market set down to markets that are active, unruined and fully
  // staffed. The exchange functions below fall back on this list when the caller passes no
  // markets.
  std::vector<GridCell*> markets;
  for (GridCell* cell : m_constructedMarkets)
    if (cell && cell->IsMarket() && cell->Active() && !cell->IsRuined() && IsFullyStaffed(*cell))
      markets.push_back(cell);
  return markets;
}

// Each active market allows one head of cattle, less those already bought and those being bought
// now. With 5 active markets, 2 bought and 1 purchase under way, 2 remain.
int32_t RealmState::AvailableCattleCount() const {
  int64_t buying = 0;
  // A purchase may sit anywhere in a cell's chain of child actions, so the whole chain is walked
  // and not just its head.
  for (const auto& [cell, head] : m_exclusiveCellActions)
    for (const CellAction* action = head.get(); action; action = action->ChildAction.get())
      if (action->CellActionType == ::CellActionType::BuyingCattle) ++buying;
  // The difference can drop below zero when markets are lost after cattle were bought; the clamp
  // then reports 0.
  int64_t available = static_cast<int64_t>(m_activeMarkets) - m_cattleBought - buying;
  return static_cast<int32_t>(std::clamp<int64_t>(available, 0, NoLimit));
}

float RealmState::TownVendorFullSkilledWorkersBonus(::GridCellType type) const {
  return static_cast<float>(FullSkilledWorkersBonusPercent(type)) / 100.0f;
}

// The bonus is all or nothing: a vendor one worker short gets 0. A full one gets the percentage of
// its type as a fraction, for example 20 percent as 0.2.
float RealmState::TownVendorFullSkilledWorkersBonus(const GridCell* vendorCell) const {
  if (!vendorCell || !vendorCell->IsTownVendor() || !IsFullyStaffed(*vendorCell)) return 0.0f;
  return TownVendorFullSkilledWorkersBonus(vendorCell->CellType);
}

int32_t RealmState::MarketExchangeFullSkilledWorkersBonusPercent(const std::vector<GridCell*>* markets) const {
  std::vector<GridCell*> active;
  // A null pointer means the currently active markets, while an empty vector means no markets at
  // all; the two are not interchangeable.
  if (!markets) {
    active = ActiveMarkets();
    markets = &active;
  }
  int64_t percent = 0;
  // Staffing is tested again because a list passed in by the caller need not have come from
  // ActiveMarkets. The percentages add up, so two full markets at 5 percent give 10.
  for (const GridCell* cell : *markets)
    if (cell && IsFullyStaffed(*cell)) percent += FullSkilledWorkersBonusPercent(cell->CellType);
  return static_cast<int32_t>(std::clamp<int64_t>(percent, std::numeric_limits<int32_t>::min(), NoLimit));
}

int32_t RealmState::GlobalMarketsSkilledWorkerCount(const std::vector<GridCell*>* markets) const {
  std::vector<GridCell*> active;
  if (!markets) {
    active = ActiveMarkets();
    markets = &active;
  }
  int64_t count = 0;
  for (const GridCell* cell : *markets) {
    // Entries that are null or not markets count for nothing. Unlike the bonus above, partly
    // staffed markets in a passed list still contribute the workers they have.
    const StructureStateView* s = cell && cell->IsMarket() ? cell->StructureState() : nullptr;
    if (s) count += s->SkilledAndMilitaryWorkers();
  }
  return static_cast<int32_t>(std::clamp<int64_t>(count, 0, NoLimit));
}

// Picks a percentage by the number of markets, using a separate table when gold is the source,
// then adds the staffing bonus if asked. Tables are indexed by market count minus one.
int32_t RealmState::MarketCountExchangeRatePercentage(const std::vector<GridCell*>* markets, ResourceType source,
                                                      bool useBonuses) const {
  std::vector<GridCell*> active;
  if (!markets) {
    active = ActiveMarkets();
    markets = &active;
  }
  std::span<const int32_t> rates =
      source == ResourceType::Gold ? MarketCountGoldExchangeRates() : MarketCountExchangeRates();
  // The exchange is offered only with a market; without one there is no rate.
  if (rates.empty() || markets->empty()) return 0;
  // More markets than table entries use the last entry: with 3 rates, 5 markets read index 2. Both
  // sizes must be nonzero here, or the unsigned subtraction would wrap around.
  size_t index = std::min(rates.size() - 1, markets->size() - 1);
  int64_t percent = rates[index];
  // The resolved list is passed on, so the rate and the bonus are based on the same markets and
  // the active list is not built twice.
  if (useBonuses) percent += MarketExchangeFullSkilledWorkersBonusPercent(markets);
  return static_cast<int32_t>(std::clamp<int64_t>(percent, std::numeric_limits<int32_t>::min(), NoLimit));
}

double RealmState::CalculateResourceExchangeRatio(const std::vector<GridCell*>* markets, ResourceType source,
                                                  bool useBonus) const {
  return MarketCountExchangeRatePercentage(markets, source, useBonus) / 100.0;
}

int32_t RealmState::CalculateResourceExchangeAmount(const std::vector<GridCell*>* markets, ResourceType source,
                                                    int32_t amount, bool useBonus) const {
  // amount x (percent / 100) in exact decimal: the integer quotient
  // truncates toward zero as the decimal product does.
  int64_t product = static_cast<int64_t>(amount) * MarketCountExchangeRatePercentage(markets, source, useBonus);
  return static_cast<int32_t>(std::clamp<int64_t>(product / 100, std::numeric_limits<int32_t>::min(), NoLimit));
}

// ---- costs, refunds and upgrades ----

std::string RealmState::CreateCostString(const ConstructionCost& cost) {
  static constexpr std::pair<int32_t ConstructionCost::*, const char*> kParts[] = {
      {&ConstructionCost::Gold, " <Gold> "},   {&ConstructionCost::Silver, " <Silver> "},
      {&ConstructionCost::Food, " <Food> "},   {&ConstructionCost::Stone, " <Stone> "},
      {&ConstructionCost::Wood, " <Wood> "},   {&ConstructionCost::CraftingMaterial, " <Craft> "}};
  std::string text = "    ";
  bool first = true;
  for (const auto& [field, tag] : kParts) {
    int32_t amount = cost.*field;
    if (amount <= 0) continue;
    if (!first) text += "  ";
    first = false;
    ParsingHelpers::AppendInt(text, amount);
    text += tag;
  }
  return text;
}

// Adds the building cost to the costs of the upgrades already made and returns a share of the sum.
// The share is one half, raised by the economic advisor's percentage while an advisor is active:
// 10 percent makes it 0.6.
ConstructionCost RealmState::GetDemolishRefund(const GridCell& cell) const {
  float factor = 0.5f;
  const BattleSystemSetup* settings = BattleSystemSettings();
  if (HasActiveAdvisor() && settings)
    factor += static_cast<float>(settings->GetAdvisorEffectPercent(AdvisorEffectType::Economic)) / 100.0f;
  const ConstructionCost* base = GetConstructionCost(cell.CellType);
  // A type without a construction cost refunds nothing, even if it has upgrade costs.
  if (!base) return ConstructionCost();
  ConstructionCost refund = *base;
  int32_t tier = cell.Tier();
  // An assigned master is tied to its building by coordinates, so the cell is matched on X and Y.
  auto assigned = std::find_if(AssignedMasters.begin(), AssignedMasters.end(), [&cell](const auto& entry) {
    return entry.second && entry.second->CellX == cell.X && entry.second->CellY == cell.Y;
  });
  // A building whose master raises its rank is refunded as one tier lower. At tier 3 with such a
  // master, the upgrades from tiers 0 and 1 are returned; max keeps tier 0 from going negative.
  if (assigned != AssignedMasters.end() &&
      MasterEffectForMasterType(assigned->first) == MasterEffectType::IncreasedBuildingRank)
    tier = std::max(0, tier - 1);
  // GetUpgradeCost is asked with the tier the upgrade starts from, so a tier 2 building collects
  // entries 0 and 1. Tiers without an entry add nothing.
  for (int32_t t = 0; t < tier; ++t)
    if (const ConstructionCost* upgrade = GetUpgradeCost(cell.CellType, t)) {
      refund.Gold += upgrade->Gold;
      refund.Silver += upgrade->Silver;
      refund.Food += upgrade->Food;
      refund.Stone += upgrade->Stone;
      refund.Wood += upgrade->Wood;
      refund.CraftingMaterial += upgrade->CraftingMaterial;
      refund.SilverBracelet += upgrade->SilverBracelet;
    }
  return refund * factor;
}

// Gives the cost of going up from the current tier, or null when there is no cell or no cost for
// that step.
const ConstructionCost* RealmState::UpgradeCost(const GridCell* cell) const {
  return cell ? GetUpgradeCost(cell->CellType, cell->Tier()) : nullptr;
}

// A cost of zero is treated like a missing one: it means there is no further upgrade, not a free
// one.
bool RealmState::HasUpgradeCost(const GridCell* cell) const {
  const ConstructionCost* cost = UpgradeCost(cell);
  return cost && !cost->IsZero();
}

// Checks the rules set by the town, not price or damage. Town buildings must stay below their
// castle's tier, so a tier 2 barracks needs a castle of tier 3 or more; types not listed cannot be
// upgraded.
bool RealmState::UpgradeConditionsMet(const GridCell& cell) {
  switch (cell.CellType) {
    case T::Tavern:
    case T::Church:
    case T::Blacksmith:
    case T::Barracks:
    case T::ArcheryRange:
    case T::Stables:
    case T::KnightsQuarters:
    case T::Workshop:
    case T::Harbour: {
      const GridCell* castle = cell.TownCastleCell();
      return castle && cell.Tier() < castle->Tier();
    }
    case T::Farm:
    case T::WoodCutter:
    case T::Quarry:
    case T::SheepFarm:
    case T::CattleFarm:
    case T::VikingBarracks:
      return true;
    case T::Base: {
      const StructureStateView* s = cell.IsCastle() ? cell.StructureState() : nullptr;
      if (!s) return false;
      int64_t tier = cell.Tier();
      // The requirements grow with the castle's tier: leaving tier 0 takes 10 walls and 2
      // connections, leaving tier 1 takes 20 walls and 3 connections.
      return cell.TotalTownWallsCount() / 10 >= tier + 1 && s->ConnectionCountForTier() >= tier + 2;
    }
    default:
      return false;
  }
}

bool RealmState::CanUpgrade(const GridCell* cell) const {
  // HasUpgradeCost comes first because it rules out the null that UpgradeCost can return, so
  // CanAfford receives a real cost. Damage and running work are not considered here;
  // IsStructureInUpgradableState does that.
  return cell && cell->IsUpgradableType() && HasUpgradeCost(cell) && CanAfford(UpgradeCost(cell));
}

bool RealmState::IsStructureInUpgradableState(const GridCell* cell) const {
  if (!cell || !cell->IsUpgradableType()) return false;
  // IsBeingUpgraded requires this argument; its value is not used here, as the return value alone
  // decides.
  bool upgradeActive = false;
  if (cell->IsFlooded() || cell->IsBurnt() || cell->IsBeingBurnt() || cell->IsRuined() || cell->IsBeingRuined() ||
      cell->IsBeingConstructed() || cell->IsBeingDemolished() || cell->IsBeingUpgraded(upgradeActive) ||
      !UpgradeConditionsMet(*cell))
    return false;
  return HasUpgradeCost(cell) && CanAfford(UpgradeCost(cell));
}

bool RealmState::CanRaiseCell(int32_t x, int32_t y) const {
  // The type needs its namespace because inside the class the plain name HexGrid refers to the
  // member function.
  const VorudizovEdade::HexGrid* grid = HexGrid();
  const GridCell* cell = grid ? grid->GetCell(x, y) : nullptr;
  return cell && cell->CanRaise();
}

// ---- seasonal modifiers ----

float RealmState::SeasonalProductionTimeModifier(::GridCellType type, SeasonType season) const {
  const BattleSystemSetup::SeasonModifiersSetup* setup = SeasonModifiersSetup();
  if (!setup) return 1.0f;
  switch (type) {
    case T::Grass:
      return Percent(setup->GrassGrowthTimeModifiers, season);
    case T::PineForest:
    case T::DecidForest:
    case T::Tree:
      return Percent(setup->TreeGrowthTimeModifiers, season);
    case T::Crop:
      return Percent(setup->CropGrowthTimeModifiers, season);
    case T::Tavern:
      return Percent(setup->TavernProductionTimeModifiers, season);
    case T::Blacksmith:
      return Percent(setup->BlacksmithProductionTimeModifiers, season);
    default:
      return 1.0f;
  }
}

// Extraction varies with the season for quarries alone; other types get 1.0.
float RealmState::SeasonalExtractionTimeModifier(SeasonType season, ::GridCellType type) const {
  const BattleSystemSetup::SeasonModifiersSetup* setup = SeasonModifiersSetup();
  if (!setup || type != T::Quarry) return 1.0f;
  return Percent(setup->QuarryCollectionTimeModifiers, season);
}

float RealmState::SeasonalConstructionOrUpgradeTimeModifier() const {
  const BattleSystemSetup::SeasonModifiersSetup* setup = SeasonModifiersSetup();
  // Uses the realm's current Season, whereas the two modifiers above take the season from the
  // caller.
  return setup ? Percent(setup->ConstructionTimeModifiers, Season) : 1.0f;
}

// ---- state sections ----

namespace {

// Reads a count followed by that many x y pairs and replaces the set with the cells found. The
// tsl::ordered_set keeps stream order and drops duplicates.
void ReadCellSet(TextReader& reader, const HexGrid* grid, tsl::ordered_set<GridCell*>& set, const char* what) {
  int32_t count = StreamWords::ReadCount(reader, what);
  // Cells are gathered here first and the set is cleared after the last read, so a read that
  // throws halfway leaves the old set intact.
  std::vector<GridCell*> cells;
  for (int32_t i = 0; i < count; ++i) {
    int32_t x = ParsingHelpers::ReadInt(reader);
    int32_t y = ParsingHelpers::ReadInt(reader);
    cells.push_back(grid ? grid->GetCell(x, y) : nullptr);
  }
  // Cells outside the grid are kept out of the set: every user of these sets
  // reads the cell.
  set.clear();
  for (GridCell* cell : cells)
    if (cell) set.insert(cell);
}

// Writes x then y, with -1 for both when there is no cell, so the record keeps its two numbers
// either way.
void AppendCellPosition(std::string& out, const GridCell* cell) {
  ParsingHelpers::WriteInt(out, cell ? cell->X : -1);
  ParsingHelpers::AppendInt(out, cell ? cell->Y : -1);
}

}  // namespace

void RealmState::DeserializeConstructedCastles(TextReader& reader) {
  ReadCellSet(reader, HexGrid(), m_constructedCastles, "constructed castles");
}

void RealmState::DeserializeConstructedMarkets(TextReader& reader) {
  ReadCellSet(reader, HexGrid(), m_constructedMarkets, "constructed markets");
}

void RealmState::DeserializeConstructedCattleFarms(TextReader& reader) {
  ReadCellSet(reader, HexGrid(), m_constructedCattleFarms, "constructed cattle farms");
}

void RealmState::DeserializePledging(TextReader& reader) {
  // The three numbers are read in the order SerializePledging writes them, and all of them before
  // any member changes, so a failed read does not leave a new cell beside an old count.
  int32_t x = ParsingHelpers::ReadInt(reader);
  int32_t y = ParsingHelpers::ReadInt(reader);
  int32_t count = ParsingHelpers::ReadInt(reader);
  const VorudizovEdade::HexGrid* grid = HexGrid();
  PledgingChurchCell = grid ? grid->GetCell(x, y) : nullptr;
  PledgeCount = count;
}

std::string RealmState::SerializePledging() const {
  std::string text;
  AppendCellPosition(text, PledgingChurchCell);
  // AppendCellPosition ends without a separator; without this space the count would run into the y
  // coordinate.
  text += ' ';
  ParsingHelpers::AppendInt(text, PledgeCount);
  return text;
}

void RealmState::DeserializePreviousDecadePledging(TextReader& reader) {
  int32_t x = ParsingHelpers::ReadInt(reader);
  int32_t y = ParsingHelpers::ReadInt(reader);
  const VorudizovEdade::HexGrid* grid = HexGrid();
  PreviousDecadePledgingCell = grid ? grid->GetCell(x, y) : nullptr;
}

std::string RealmState::SerializePreviousDecadePledging() const {
  std::string text;
  AppendCellPosition(text, PreviousDecadePledgingCell);
  return text;
}

void RealmState::DeserializeAvatarSettings(TextReader& reader) {
  // The new settings are built completely before the old ones are replaced, so a constructor that
  // throws leaves the old object in place.
  m_avatarSettings = MakeRecordPtr(std::make_unique<VorudizovEdade::AvatarSettings>(this, &reader));
}

std::string RealmState::SerializeAvatarSettings(bool serverSave) const {
  return m_avatarSettings ? m_avatarSettings->Serialize(serverSave) : std::string();
}

void RealmState::DeserializeGatedContent(TextReader& reader) {
  m_gatedContent = MakeRecordPtr(std::make_unique<VorudizovEdade::GatedContent>(reader, *this));
}

void RealmState::DeserializeMissions(TextReader& reader) {
  if (RealmMissions) RealmMissions->Initialise(&reader);
}

void RealmState::DeserializeDailyRewards(TextReader& reader) { DailyRewards = DailyRewardsSection::Deserialize(reader); }

void RealmState::DeserializeAssignableMasters(TextReader& reader) {
  int32_t count = StreamWords::ReadCount(reader, "assignable masters");
  // Entries go into a local map that replaces the member after the last one is read, so an
  // exception in between leaves the current masters unchanged.
  tsl::ordered_map<::MasterType, RecordPtr<AssignableMasterDetails>> masters;
  for (int32_t i = 0; i < count; ++i) {
    auto details = std::make_unique<AssignableMasterDetails>(reader);
    ::MasterType type = details->MasterType;
    // The type was copied out beforehand because details is moved from in this call. If a master
    // appears twice, the later record wins but keeps the position of the first.
    masters.insert_or_assign(type, MakeRecordPtr(std::move(details)));
  }
  AssignableMasters = std::move(masters);
}

// Works like DeserializeAssignableMasters: a local map is filled, a repeated master takes its last
// record, and the member is replaced at the end.
void RealmState::DeserializeAssignedMasters(TextReader& reader) {
  int32_t count = StreamWords::ReadCount(reader, "assigned masters");
  tsl::ordered_map<::MasterType, RecordPtr<AssignedMasterDetails>> masters;
  for (int32_t i = 0; i < count; ++i) {
    auto details = std::make_unique<AssignedMasterDetails>(reader);
    ::MasterType type = details->MasterType;
    masters.insert_or_assign(type, MakeRecordPtr(std::move(details)));
  }
  AssignedMasters = std::move(masters);
}

std::string RealmState::SerializeAssignableMasters(bool serverSave) {
  std::string text;
  ParsingHelpers::WriteInt(text, static_cast<int64_t>(AssignableMasters.size()));
  // An iterator loop is used because tsl::ordered_map hands out it->second as const; it.value()
  // gives the modifiable value.
  for (auto it = AssignableMasters.begin(); it != AssignableMasters.end(); ++it)
    if (it->second) text += it.value()->Serialize(serverSave);
  return text;
}

std::string RealmState::SerializeAssignedMasters() const {
  std::string text;
  ParsingHelpers::WriteInt(text, static_cast<int64_t>(AssignedMasters.size()));
  for (const auto& [type, details] : AssignedMasters)
    if (details) text += details->Serialize();
  return text;
}

// ---- masters ----

GridCell* RealmState::MastersAssignedCell(::MasterType master) const {
  auto it = AssignedMasters.find(master);
  if (it == AssignedMasters.end() || !it->second) return nullptr;
  const VorudizovEdade::HexGrid* grid = HexGrid();
  return grid ? grid->GetCell(it->second->CellX, it->second->CellY) : nullptr;
}

bool RealmState::IsMasterOnCooldown(::MasterType master) const {
  auto it = AssignableMasters.find(master);
  return it != AssignableMasters.end() && it->second && it->second->OnCooldown();
}

// Masters without details map to MasterEffectType::None, so callers can compare the result without
// a null check.
MasterEffectType RealmState::MasterEffectForMasterType(::MasterType master) const {
  if (master == ::MasterType::None) return MasterEffectType::None;
  const BattleSystemSetup::MasterDetails* details = MasterTypeDetails(master);
  return details ? details->EffectType : MasterEffectType::None;
}

// Sorts effects into realm-wide and building-bound ones, and throws std::out_of_range for values
// it does not recognise. Values from unchecked data must be filtered first, as
// ActiveGlobalMasterEffects does.
bool RealmState::IsMasterEffectGlobal(MasterEffectType effect) {
  using E = MasterEffectType;
  switch (effect) {
    case E::IncreasedReinforcePower:
    case E::IncreaseQuarryLimit:
    case E::IncreaseFarmLimit:
    case E::IncreaseWoodcutterLimit:
    case E::SilverChanceWhenFishing:
    case E::IncreasedFoodFromDeer:
      return true;
    default:
      break;
  }
  auto value = static_cast<int32_t>(effect);
  // The switch has already answered for the global effects, so whatever else falls in this range
  // is bound to a building. The test relies on the numeric order of the enum: a new effect past
  // the upper end would throw.
  if (value >= static_cast<int32_t>(E::IncreasedBuildingRank) && value <= static_cast<int32_t>(E::IncreasedGrazerFarmRange))
    return false;  // IncreaseSheepAndCattleFarmLimit included: not global, and never an error.
  std::string message = "IsMasterEffectGlobal ";
  message += engine::EnumNames<E>::to_string(effect);
  message += " not recognised!";
  throw std::out_of_range(message);
}

std::vector<MasterEffectType> RealmState::ActiveGlobalMasterEffects() const {
  std::vector<MasterEffectType> effects;
  for (const auto& [master, details] : AssignedMasters) {
    const BattleSystemSetup::MasterDetails* info = MasterTypeDetails(master);
    if (!info) continue;
    auto value = static_cast<int32_t>(info->EffectType);
    // Effects the table does not know (a newer tuning record) are not global.
    if (value < 1 || value > static_cast<int32_t>(MasterEffectType::IncreasedGrazerFarmRange)) continue;
    // Effects are not merged: two assigned masters with the same global effect put it in the list
    // twice.
    if (IsMasterEffectGlobal(info->EffectType)) effects.push_back(info->EffectType);
  }
  return effects;
}

// Searches the honour levels from the lowest up for the first reward that unlocks a master able to
// occupy this building type. Returns the level counted from 1 and sets master; 0 with
// MasterType::None means none was found.
int32_t RealmState::HonorLevelForStructuresFirstMaster(::GridCellType type, ::MasterType& master) const {
  master = ::MasterType::None;
  const BattleSystemSetup* settings = BattleSystemSettings();
  if (!settings || !settings->HonorLevelRewards) return 0;
  const auto& levels = *settings->HonorLevelRewards;
  for (size_t i = 0; i < levels.size(); ++i) {
    if (!levels[i] || !levels[i]->ContentRewards) continue;
    for (GatedContentType content : *levels[i]->ContentRewards) {
      ::MasterType candidate = GatedContent::ContentToMasterType(content);
      if (candidate == ::MasterType::None) continue;
      const BattleSystemSetup::MasterDetails* details = MasterTypeDetails(candidate);
      if (details && details->CanOccupyBuilding(type)) {
        master = candidate;
        // Table index 0 is level 1, so a match in the third entry returns 3.
        return static_cast<int32_t>(i) + 1;
      }
    }
  }
  return 0;
}

// ---- lord level and regions ----

int32_t RealmState::GetLordLevelFromHonor(int32_t honour) const {
  const BattleSystemSetup* settings = BattleSystemSettings();
  if (!settings || !settings->HonorLevelRewards) return 0;
  const auto& levels = *settings->HonorLevelRewards;
  for (size_t i = 0; i < levels.size(); ++i)
    if (levels[i] && levels[i]->RequiredHonor > honour) return static_cast<int32_t>(i);
  return static_cast<int32_t>(levels.size());
}

void RealmState::SetLordLevel(int32_t value) {
  const BattleSystemSetup* settings = BattleSystemSettings();
  // The empty table has to be excluded here, because the clamp below would otherwise have an upper
  // bound of -1, under its lower bound of 0.
  if (!settings || !settings->HonorLevelRewards || settings->HonorLevelRewards->empty()) return;
  const auto& levels = *settings->HonorLevelRewards;
  // The value serves as a zero-based index into the reward table; values outside it go to the
  // nearest end.
  auto index = static_cast<size_t>(std::clamp<int64_t>(value, 0, static_cast<int64_t>(levels.size()) - 1));
  if (!levels[index]) return;
  m_lordHonor = levels[index]->RequiredHonor;
  // The level is derived from the new honour and not copied from the argument, so it agrees with
  // GetLordLevelFromHonor.
  m_lastLordHonorLevel = GetLordLevelFromHonor(m_lordHonor);
}

float RealmState::GetLordLevelProgress(int32_t honour) const {
  const BattleSystemSetup* settings = BattleSystemSettings();
  if (!settings || !settings->HonorLevelRewards) return 0.0f;
  const auto& levels = *settings->HonorLevelRewards;
  int32_t level = GetLordLevelFromHonor(honour);
  // Past the last level, and below the first (no previous entry), there is
  // no progress to show.
  if (level <= 0 || static_cast<size_t>(level) >= levels.size()) return 0.0f;
  const auto& next = levels[static_cast<size_t>(level)];
  const auto& previous = levels[static_cast<size_t>(level) - 1];
  if (!next || !previous) return 0.0f;
  float span = static_cast<float>(next->RequiredHonor) - static_cast<float>(previous->RequiredHonor);
  if (span == 0.0f) return 0.0f;
  // The fraction of the way between two thresholds: with 100 and 250 around an honour of 175, this
  // is 75 / 150, or 0.5. Entries with equal thresholds were turned away above to avoid dividing by
  // zero.
  return (static_cast<float>(honour) - static_cast<float>(previous->RequiredHonor)) / span;
}

GatedContentType RealmState::RequiredRenownToOpenNextRegion() const {
  int32_t open = m_regionGrid ? m_regionGrid->OpenCount() : 0;
  // Regions can be opened this way while one to five are open. Outside that range, or without a
  // region grid, there is no content to require.
  if (open < 1 || open > 5) return GatedContentType::None;
  // Relies on five consecutive values in GatedContentType: one open region gives 18 and five give
  // 22. Renumbering that enum would break the link.
  return static_cast<GatedContentType>(open + 17);
}

bool RealmState::HasRequiredRenownToOpenNextRegion() const {
  GatedContentType content = RequiredRenownToOpenNextRegion();
  // None means there is no next region to open, so it counts as not fulfilled rather than as
  // nothing required.
  return content != GatedContentType::None && m_gatedContent && m_gatedContent->IsUnlocked(content);
}

// ---- army ----

std::vector<UnitType> RealmState::GetAvailableMilitaryUnitsOfCell(::GridCellType type) {
  using U = UnitType;
  switch (type) {
    case T::Barracks:
      return {U::Swordsmen, U::Macemen, U::Axemen, U::Spearmen};
    case T::ArcheryRange:
      return {U::LongbowArchers, U::CompositeBowArchers, U::Crossbowmen, U::JavelinThrowers};
    case T::Stables:
      return {U::LightCavalry, U::MediumCavalry, U::KnightsCavalry};
    case T::KnightsQuarters:
      return {U::LongswordKnights, U::GreatswordKnights, U::GreataxeKnights};
    case T::Workshop:
      return {U::Ballista, U::Mangonel, U::Trebuchet};
    case T::VikingBarracks:
      return {U::VikingHunters, U::VikingArchers, U::VikingAxemen, U::VikingLords, U::VikingSwordsmen};
    default:
      return {};
  }
}

std::vector<UnitType> RealmState::GetAvailableMilitaryUnitsOfCell(int32_t x, int32_t y) const {
  const VorudizovEdade::HexGrid* grid = HexGrid();
  const GridCell* cell = grid ? grid->GetCell(x, y) : nullptr;
  return cell ? GetAvailableMilitaryUnitsOfCell(cell->CellType) : std::vector<UnitType>{};
}

// Looks at the units assigned to the army, while HasWoundedUnits looks at the available ones.
bool RealmState::IsArmyWounded() const {
  if (!MilitaryConfig) return false;
  for (const auto& assigned : MilitaryConfig->GetAssignedUnits())
    if (assigned && IsUnitWounded(assigned->ID)) return true;
  return false;
}

bool RealmState::HasWoundedUnits() const {
  if (!MilitaryConfig) return false;
  for (const auto& unit : MilitaryConfig->GetAvailableUnits())
    if (unit && IsUnitWounded(unit->ID())) return true;
  return false;
}

// Rounds a summed healing cost to whole gold, with halves going to the even number: 2.5 gives 2,
// 3.5 gives 4 and 2.6 gives 3. A sum between 0 and 1 costs 1, so healing is not rounded down to
// free.
int32_t RealmState::HealGoldFromSum(float sum) {
  if (sum > 0.0f && sum < 1.0f) return 1;
  // NaN is the one value not equal to itself. It has to be caught here because converting it to an
  // integer below would be undefined.
  if (!(sum == sum)) return 0;
  float whole = std::floor(sum);
  float fraction = sum - whole;
  double rounded = whole;
  if (fraction > 0.5f || (fraction == 0.5f && std::fmod(whole, 2.0f) != 0.0f)) rounded += 1.0;
  // Clamping as a double before the cast keeps huge sums within the integer range, where the
  // conversion is defined.
  return static_cast<int32_t>(std::clamp<double>(rounded, std::numeric_limits<int32_t>::min(), NoLimit));
}

namespace {

// Costs are stored in thousandths of a gold piece, so 250 means 0.25. Militia at rank index 0 have
// their own value; other units, including militia of higher rank, use the table by rank, and a
// rank outside it costs 0.
float UnitHealCost(const MilitaryConfigUnit& unit, const BattleSystemSetup::HealSetup& heal) {
  int32_t cost = 0;
  if (unit.IsMilitia() && unit.RankIndex() == 0) {
    cost = heal.MilitiaCostValue;
  } else if (heal.RecruitedUnitCostValue && unit.RankIndex() >= 0 &&
             static_cast<size_t>(unit.RankIndex()) < heal.RecruitedUnitCostValue->size()) {
    cost = (*heal.RecruitedUnitCostValue)[static_cast<size_t>(unit.RankIndex())];
  }
  return static_cast<float>(cost) / 1000.0f;
}

}  // namespace

int32_t RealmState::GetHealAllUnitsGoldCost(const BattleSystemSetup::HealSetup& heal) const {
  if (!MilitaryConfig) return 0;
  float sum = 0.0f;
  for (const auto& unit : MilitaryConfig->GetAvailableUnits())
    if (unit && IsUnitWounded(unit->ID())) sum += UnitHealCost(*unit, heal);
  return HealGoldFromSum(sum);
}

int32_t RealmState::GetHealAssignedUnitsGoldCost(const BattleSystemSetup::HealSetup& heal) const {
  if (!MilitaryConfig) return 0;
  float sum = 0.0f;
  for (const auto& assigned : MilitaryConfig->GetAssignedUnits()) {
    if (!assigned || !IsUnitWounded(assigned->ID)) continue;
    // Assigned units the configuration no longer holds are skipped.
    if (const MilitaryConfigUnit* unit = MilitaryConfig->GetUnit(assigned->ID)) sum += UnitHealCost(*unit, heal);
  }
  return HealGoldFromSum(sum);
}

int32_t RealmState::GetHealSingleUnitGoldCost(const BattleSystemSetup::HealSetup& heal, int32_t unitId) const {
  // A single unit has a flat price that does not depend on its rank, so it need not match that
  // unit's share in the two totals above.
  return IsUnitWounded(unitId) ? heal.HealCostForSingleUnit : 0;
}

// ---- avatar item prices ----

namespace {

// A price of this value is a marker, not an amount: the item is opened by gated content instead of
// being bought.
constexpr int32_t kContentPrice = 77;

// Finds the gold cost whose enum name equals the given text. Returns a price to pay, 0 for an item
// that is free or already opened, and -1 for one whose content is still locked. requiredContent is
// written just for items opened by content.
int32_t PriceOf(const RealmState& state, const std::string& name, bool portrait, GatedContentType& requiredContent) {
  auto cost = engine::EnumNames<GoldCostType>::parse(name, {.accept_numbers = false});
  // A name without a matching cost entry means the item costs nothing.
  if (!cost) return 0;
  int32_t price = state.GetGoldCost(*cost);
  // The marker is tested before the portrait multiplier is applied, since a scaled marker would no
  // longer be recognised and would be charged as a price.
  if (price == kContentPrice) {
    requiredContent = GatedContent::GoldCostToContentType(*cost);
    const GatedContent* content = state.GatedContent();
    if (requiredContent == GatedContentType::None || !content || !content->IsUnlocked(requiredContent)) return -1;
    return 0;
  }
  if (!portrait) return price;
  int64_t scaled = static_cast<int64_t>(price) * RealmState::PortraitUnlockResourceMultiplier;
  return static_cast<int32_t>(std::clamp<int64_t>(scaled, std::numeric_limits<int32_t>::min(), RealmState::NoLimit));
}

}  // namespace

int32_t RealmState::GetCrestAttributeUnlockCost(CrestAttributeType attribute, int32_t index,
                                                GatedContentType& requiredContent) const {
  requiredContent = GatedContentType::None;
  auto value = static_cast<int32_t>(attribute);
  // The attribute must index the six entries below, and index + 1 may be at most 99 to fit the
  // two-digit suffix. Anything else costs 0.
  if (index < 0 || value < 0 || value > 5 || index >= 99) return 0;
  // Ordered by the numeric value of the attribute. Entries 1, 2 and 4 share the colour names, so
  // the same colour index costs the same in all three places. Attribute 0 with index 4 gives
  // "CR_Charge_05".
  static constexpr const char* kParts[] = {"Charge_", "Colour_", "Colour_", "Crest_", "Colour_", "Position_"};
  std::string name = "CR_";
  name += kParts[value];
  name += TwoDigits(index + 1);
  return PriceOf(*this, name, false, requiredContent);
}

int32_t RealmState::GetPortraitAttributeUnlockCost(GenderType gender, PortraitAttributeType attribute, int32_t index,
                                                   GatedContentType& requiredContent) const {
  using P = PortraitAttributeType;
  // Reset first, so the early returns below do not leave a value from an earlier call in the
  // caller's variable.
  requiredContent = GatedContentType::None;
  if (index < 0 || index >= 99) return 0;
  const char* part = nullptr;
  switch (attribute) {
    case P::Gender:
      return 0;
    case P::Background: {
      // Background names carry no gender part, so they are priced here and not through the common
      // name below.
      std::string name = "Portrait_Background_" + TwoDigits(index + 1);
      return PriceOf(*this, name, true, requiredContent);
    }
    case P::Clothes: part = "Clothes_"; break;
    case P::Face: part = "Face_"; break;
    case P::FacialHair: part = "FacialHair_"; break;
    case P::HairStyle: part = "Hair_"; break;
    // Female portraits use a different word for this attribute: index 2 gives
    // "Portrait_Hat_Female_03", while a male one gives "Portrait_Helmet_Male_03".
    case P::Helmet: part = gender == GenderType::Female ? "Hat_" : "Helmet_"; break;
    case P::HairColour: part = "HairColour_"; break;
    default:
      // An unknown attribute is reported as unavailable with -1, unlike an index out of range,
      // which gives 0.
      return -1;
  }
  std::string name = "Portrait_";
  name += part;
  name += gender == GenderType::Male ? "Male" : gender == GenderType::Female ? "Female" : "None";
  name += '_';
  name += TwoDigits(index + 1);
  return PriceOf(*this, name, true, requiredContent);
}

}  // namespace VorudizovEdade
