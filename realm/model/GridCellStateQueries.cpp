// The remaining read-only questions of a cell: the finer type tests, the
// actions and herd work running on it, the land tests for forests and prey,
// and the road and town numbers read from its structure. Every query answers
// false / 0 / null when what it reads is missing.
#include <algorithm>

#include "realm/model/CellAction.h"
#include "realm/model/GridCell.h"
#include "realm/model/GridCellTypeInfo.h"
#include "realm/model/HexDirection.h"
#include "realm/model/HexGrid.h"
#include "realm/model/RealmState.h"
#include "realm/model/StructureStateView.h"

namespace VorudizovEdade {

using T = ::GridCellType;
using A = ::CellActionType;

namespace {

// A cell without a realm state has no actions, so the wrappers below need no null test of their
// own.
bool ActiveOn(const GridCell& cell, A type) {
  const RealmState* state = cell.RealmState();
  return state && state->CellHasActiveAction(&cell, type);
}

// Unlike ActiveOn, this also counts actions that are present but not active.
bool ActiveOrStackedOn(const GridCell& cell, A type) {
  const RealmState* state = cell.RealmState();
  return state && state->CellHasActionActiveOrInactive(&cell, type);
}

// Hands out the action itself, for callers that need its timer, source cell or Rushed flag. Null
// means there is none.
CellAction* CurrentOn(const GridCell& cell, A type) {
  const RealmState* state = cell.RealmState();
  return state ? state->GetCellAction(&cell, type) : nullptr;
}

std::vector<CellAction*> InvolvingCell(const GridCell& cell, A type) {
  const RealmState* state = cell.RealmState();
  return state ? state->GetCellActionsInvolving(&cell, type) : std::vector<CellAction*>{};
}

// Joins the two lists in argument order, all of the first type before any of the second.
std::vector<CellAction*> InvolvingEither(const GridCell& cell, A first, A second) {
  std::vector<CellAction*> actions = InvolvingCell(cell, first);
  std::vector<CellAction*> more = InvolvingCell(cell, second);
  actions.insert(actions.end(), more.begin(), more.end());
  return actions;
}

// Null for a cell without town castle state, which lets the castle counts below fall back to 0
// with one test.
const StructureStateView* TownCastleOf(const GridCell& cell) {
  const StructureStateView* s = cell.StructureState();
  return s && s->HasTownCastleState() ? s : nullptr;
}

}  // namespace

// ---- further type tests ----

bool GridCell::CanTrackPrey() const { return IsAnyType({T::Farm, T::WoodCutter, T::SheepFarm, T::CattleFarm}); }
// The same three types are listed in GridCellTypeInfo::IsTownResidence; a new residence has to be
// added in both places.
bool GridCell::IsTownResidence() const { return IsAnyType({T::Slums, T::Houses, T::Mansions}); }
// Repeats the members of GridCellTypeInfo::IsNaturalResource and IsHuntingAnimal beside the
// deposits, tombs and fish, so a type added to either group does not become extractable until it
// is listed here as well.
bool GridCell::IsExtractableType() const {
  return IsAnyType({T::Tomb, T::StoneDeposit, T::CoalDeposit, T::SilverDeposit, T::GoldDeposit, T::Fish,
                          T::NaturalFood, T::NaturalWood, T::NaturalStone, T::NaturalSilver, T::HuntingBears,
                          T::HuntingBoars, T::HuntingWolves});
}
bool GridCell::IsNaturalResource() const { return GridCellTypeInfo::IsNaturalResource(CellType); }
bool GridCell::IsClear() const { return GridCellTypeInfo::IsClearType(CellType); }
bool GridCell::IsMilitaryBuilding() const { return GridCellTypeInfo::IsMilitaryBuilding(CellType); }
bool GridCell::IsMilitaryTownBuilding() const { return GridCellTypeInfo::IsMilitaryTownBuilding(CellType); }

// Depends on the type alone. nullopt, not an empty list, tells the caller that the type produces
// no units.
std::optional<std::vector<::UnitType>> GridCell::GetProducedUnits(::GridCellType type) {
  using U = ::UnitType;
  switch (type) {
    case T::Barracks:
      return std::vector<U>{U::Swordsmen, U::Spearmen, U::Axemen, U::Macemen};
    case T::ArcheryRange:
      return std::vector<U>{U::LongbowArchers, U::JavelinThrowers, U::Crossbowmen, U::CompositeBowArchers};
    case T::Stables:
      return std::vector<U>{U::LightCavalry, U::MediumCavalry, U::KnightsCavalry};
    case T::KnightsQuarters:
      return std::vector<U>{U::LongswordKnights, U::GreatswordKnights, U::GreataxeKnights};
    case T::Workshop:
      return std::vector<U>{U::Ballista, U::Trebuchet, U::Mangonel};
    case T::VikingBarracks:
      return std::vector<U>{U::VikingHunters, U::VikingSwordsmen, U::VikingArchers, U::VikingAxemen, U::VikingLords};
    default:
      return std::nullopt;
  }
}

// ---- further structure queries ----

bool GridCell::CanPropagate() const {
  const StructureStateView* s = StructureState();
  return s && s->HasPropagatorState() && s->CanPropagate();
}

bool GridCell::Upgradable() const {
  const StructureStateView* s = StructureState();
  return s && s->Upgradable();
}

// Judges by tier and price: the structure must be constructable, at tier 1 or below, and have an
// upgrade cost in the realm state. A cost whose counted resources add up to 0 means there is no
// upgrade. Upgradable() instead passes on the structure's own answer.
bool GridCell::IsUpgradableType() const {
  const StructureStateView* s = StructureState();
  if (!s || !s->HasConstructableState() || s->Tier() > 1) return false;
  const VorudizovEdade::RealmState* state = RealmState();
  const ConstructionCost* cost = state ? state->UpgradeCost(this) : nullptr;
  if (!cost) return false;
  // Silver bracelets do not make a cost.
  const int64_t total = static_cast<int64_t>(cost->Gold) + cost->Silver + cost->Food + cost->Stone + cost->Wood +
                        cost->CraftingMaterial;
  return total != 0;
}

// For an enemy tower the structure's direction value holds the tower index instead of a heading.
// -1 means no structure or another type.
int32_t GridCell::EnemyTowerIndex() const {
  const StructureStateView* s = StructureState();
  return s && IsEnemyTower() ? s->Direction() : -1;
}

// Camps reuse the direction value in the same way, here for the ID of the raider or invader.
int32_t GridCell::RaiderInvaderID() const {
  const StructureStateView* s = StructureState();
  return s && (IsInvaderCamp() || IsRaiderCamp()) ? s->Direction() : -1;
}

// Path types answer None whatever their direction value is. Towers and camps are not filtered out
// here, so for them the result is the index or ID.
int32_t GridCell::StructureOrientation() const {
  const StructureStateView* s = StructureState();
  return s && !IsPathType() ? s->Direction() : HexDirection::None;
}

// A digsite keeps its quarry's cell key in the propagation range value. The bits are read as
// unsigned so that a negative value keeps its pattern, and the cell found is returned only while
// it is still a quarry.
GridCell* GridCell::DigsitesQuarry() const {
  const StructureStateView* s = StructureState();
  if (!IsDigsite() || !s || !s->HasPropagatorState() || !HexGrid) return nullptr;
  const auto word = static_cast<uint32_t>(s->PropagationRange());
  GridCell* quarry = HexGrid->GetCell(CellKeys::FromQuarryBits(word));
  return quarry && quarry->IsQuarry() ? quarry : nullptr;
}

// ---- further actions in progress ----

bool GridCell::IsBeingUpgraded(bool& active) const {
  active = false;
  const VorudizovEdade::RealmState* state = RealmState();
  return state && state->GetCellActionActiveOrInactive(this, A::Upgrading, active) != nullptr;
}

bool GridCell::IsBeingCollected() const { return ActiveOn(*this, A::Collecting); }
// Mass collecting is not an action type of its own: it is a Collecting action with Rushed set.
// Extracting works the same way below.
bool GridCell::IsBeingMassCollected() const {
  const CellAction* action = CurrentOn(*this, A::Collecting);
  return action && action->Rushed;
}
bool GridCell::IsBeingExtracted() const { return ActiveOn(*this, A::Extracting); }
bool GridCell::IsBeingMassExtracted() const {
  const CellAction* action = CurrentOn(*this, A::Extracting);
  return action && action->Rushed;
}
// Fishing is an Extracting action on a fish cell; a rushed one is reported by IsBeingMassExtracted
// instead.
bool GridCell::IsBeingFished() const {
  const CellAction* action = CurrentOn(*this, A::Extracting);
  return action && !action->Rushed && IsFish();
}
bool GridCell::IsBeingDug() const { return ActiveOn(*this, A::Digging); }
bool GridCell::IsCreatingWorker() const { return ActiveOn(*this, A::CreatingWorker); }
bool GridCell::IsBuyingSheep() const { return ActiveOn(*this, A::BuyingSheep); }
bool GridCell::IsBuyingCattle() const { return ActiveOn(*this, A::BuyingCattle); }
bool GridCell::IsBeingBurnt() const { return ActiveOn(*this, A::Burning); }
bool GridCell::IsPropagating() const { return ActiveOn(*this, A::Propagate); }
bool GridCell::IsProducing() const { return ActiveOn(*this, A::Producing); }
// An action without a timer counts as not paused.
bool GridCell::IsPausedProducer() const {
  const CellAction* action = CurrentOn(*this, A::Producing);
  return action && action->Timer() && action->Timer()->PausedTime > 0.0f;
}
bool GridCell::IsCrafting() const { return ActiveOn(*this, A::Crafting); }
bool GridCell::IsPledging() const { return ActiveOn(*this, A::Pledging); }
// Decay and Ruin also count when not active, unlike most queries here, which ask for running
// actions.
bool GridCell::IsBeingDecayed() const { return ActiveOrStackedOn(*this, A::Decay); }
bool GridCell::IsBeingRuined() const { return ActiveOrStackedOn(*this, A::Ruin); }
bool GridCell::IsBeingTracked() const { return ActiveOn(*this, A::Tracking); }
// Asks for Tracking actions that involve this cell, while IsBeingTracked asks for one on the cell.
bool GridCell::IsTracking() const { return !InvolvingCell(*this, A::Tracking).empty(); }
bool GridCell::IsBeingNavigatedTo() const { return ActiveOn(*this, A::Navigating); }
// Covers plain clearing, clearing of grazers and breaking ice, so whenever IsBeingBreakingIce is
// true this is true too.
bool GridCell::IsBeingCleared() const {
  return ActiveOn(*this, A::Clearing) || ActiveOn(*this, A::ClearingGrazers) || ActiveOn(*this, A::BreakingIce);
}
bool GridCell::IsBeingBreakingIce() const { return ActiveOn(*this, A::BreakingIce); }
bool GridCell::IsBeingDoused() const { return ActiveOn(*this, A::Douse); }
bool GridCell::IsDamBeingFilled() const { return ActiveOn(*this, A::FillDam); }
bool GridCell::IsBeingCursed() const { return IsCastle() && ActiveOn(*this, A::BeingCursed); }

// Picks the curse with the smallest share of its time gone. With 45 of 60 seconds left the
// progress is 0.25, with 15 left it is 0.75, so the first wins. On a tie the earlier one in the
// list stays.
CellAction* GridCell::MostRecentCurseAction() const {
  const VorudizovEdade::RealmState* state = RealmState();
  if (!IsCastle() || !state) return nullptr;
  CellAction* best = nullptr;
  float bestProgress = 0.0f;
  for (CellAction* action : state->GetCellActions(this, A::BeingCursed)) {
    // A missing timer, or one with no initial time, counts as progress 0, which also avoids a
    // division by zero.
    const EventTimer* timer = action->Timer();
    const float progress =
        timer && timer->InitialSeconds != 0.0f ? 1.0f - timer->Seconds / timer->InitialSeconds : 0.0f;
    if (!best || progress < bestProgress) {
      best = action;
      bestProgress = progress;
    }
  }
  return best;
}

bool GridCell::HasExclusiveCellAction() const {
  const VorudizovEdade::RealmState* state = RealmState();
  return state && state->GetExclusiveCellAction(this, A::None) != nullptr;
}

bool GridCell::HasNonExclusiveCellActions() const {
  const VorudizovEdade::RealmState* state = RealmState();
  return state && !state->GetNonExclusiveCellActions(this, A::None).empty();
}

bool GridCell::CanTrackHere() const { return IsTreeType() && !ActiveOn(*this, A::None); }

// The cell the collecting action comes from, not the one being collected; null when nothing is
// collecting here.
GridCell* GridCell::CollectorCell() const {
  const CellAction* action = CurrentOn(*this, A::Collecting);
  return action ? action->SourceCell() : nullptr;
}

GridCell* GridCell::ExtractorCell() const {
  const CellAction* action = CurrentOn(*this, A::Extracting);
  return action ? action->SourceCell() : nullptr;
}

// ---- further herd queries ----

bool GridCell::IsBeingSheared() const { return HasGrazers() && ActiveOn(*this, A::Shearing); }
bool GridCell::IsBeingButchered() const { return HasGrazers() && ActiveOn(*this, A::Butchering); }
bool GridCell::IsBeingSkinned() const { return HasGrazers() && ActiveOn(*this, A::Skinning); }
bool GridCell::IsBeingTraded() const { return HasGrazers() && ActiveOn(*this, A::Trading); }
bool GridCell::IsProcessedGrazer() const {
  return IsBeingSheared() || IsBeingButchered() || IsBeingSkinned() || IsBeingTraded();
}

GridCell* GridCell::MobilesPreviousCell() const {
  const MobileStateView* m = MobileState();
  return m ? m->PreviousCell() : nullptr;
}

// Sheep farms are matched with shearing and butchering, cattle farms with trading and skinning.
std::vector<CellAction*> GridCell::ActiveSheepFarmCollections() const {
  return InvolvingEither(*this, A::Shearing, A::Butchering);
}

std::vector<CellAction*> GridCell::ActiveCattleFarmCollections() const {
  return InvolvingEither(*this, A::Trading, A::Skinning);
}

// ---- further land and attack queries ----

bool GridCell::CanStartForest() const {
  return (IsWetted || IsIrrigated()) && !HasGrazers() && !HasWater() && !IsSand() && (IsClear() || IsCropType()) &&
         !HasActivePickups();
}

// Besides the land type, nothing may stand on or claim the cell: both mobile checks must be empty
// and Invader must be 0.
bool GridCell::IsFreeForNaturalResource() const {
  return !HasActivePickups() && !HasWater() && IsAnyType({T::Barren, T::Grass, T::PineForest, T::DecidForest}) &&
         !MobileState() && !Mobile && Invader == 0;
}

// The cell and its listed neighbours must all be unlocked; with no neighbours the test passes.
// begin and end come from two separate calls, which works only because NeighboursList returns a
// reference to one list.
bool GridCell::CanSupportHuntingPrey() const {
  if (!IsUnlocked() || !IsTreeType() || IsFlooded()) return false;
  return std::all_of(NeighboursList().begin(), NeighboursList().end(),
                     [](const GridCell* n) { return n->IsUnlocked(); });
}

ResourceType GridCell::PickupsResourceType() const {
  const VorudizovEdade::RealmState* state = RealmState();
  return state ? state->CollectablePickupsType(this) : ResourceType::None;
}

// The low 32 bits of Invader are the key of the camp's cell: 0x500000012 leads to key 0x12. The
// cell must still be an invader camp, so a marker that outlives its camp does not count as an
// invasion.
bool GridCell::IsBeingInvaded() const {
  if (Invader == 0 || !HexGrid) return false;
  const GridCell* camp = HexGrid->GetCell(static_cast<uint32_t>(Invader & 0xFFFFFFFFu));
  return camp && camp->IsInvaderCamp();
}

// ---- further road and town queries ----

bool GridCell::HasPathConnection(int32_t direction) const {
  const StructureStateView* s = StructureState();
  if (!s || !s->HasPathState() || !IsPathType() || direction < 0 || direction >= 8) return false;
  return (s->ExplicitConnectionMask() >> direction) & 1u;
}

// Turns the cell into a direction and leaves the decision to the overload that takes one.
bool GridCell::HasImplicitConnection(const GridCell* cell) const {
  return cell && HasImplicitConnection(DirectionTo(cell, false));
}

bool GridCell::IsPathConnected() const {
  const StructureStateView* s = StructureState();
  return s && s->HasPathState() && s->PathConnected();
}

bool GridCell::HasConnectedPathNeighbours() const {
  return std::any_of(NeighboursList().begin(), NeighboursList().end(),
                     [](const GridCell* n) { return n->IsConnectedPathType(); });
}

// The connection is read from the neighbour's side, so what counts is whether its path leads here,
// not whether this cell's path leads there.
int32_t GridCell::CountExplicitlyConnectedNeighbouringPaths(bool activePathsOnly) const {
  int32_t count = 0;
  for (const GridCell* n : NeighboursList()) {
    if (!n->HasExplicitConnection(this)) continue;
    if (activePathsOnly && !n->IsConnectedPathType()) continue;
    ++count;
  }
  return count;
}

// Needs one neighbouring path that both leads to this cell and is connected itself. Reading it
// from the neighbour lets enemy towers use the same test as paths.
bool GridCell::IsPathOrEnemyTowerConnectedToCastle() const {
  if (!IsPathType() && !IsEnemyTower()) return false;
  return std::any_of(NeighboursList().begin(), NeighboursList().end(), [this](const GridCell* n) {
    return n->IsPathType() && n->StructureState() && n->HasExplicitConnection(this) && n->IsConnectedPathType();
  });
}

// The count is kept per castle, so another cell first looks up its town's castle and gives 0 if it
// has none.
int32_t GridCell::TownTavernConnectionCount() const {
  const VorudizovEdade::RealmState* state = RealmState();
  if (!state) return 0;
  if (IsCastle()) return state->TownsTavernConnectionCount(this);
  const GridCell* castle = TownCastleCell();
  return castle ? state->TownsTavernConnectionCount(castle) : 0;
}

int32_t GridCell::CastleConnectionCountTotal() const {
  const StructureStateView* s = TownCastleOf(*this);
  return s ? s->ConnectionCountTotal() : 0;
}

int32_t GridCell::CastleConnectionCountForTier() const {
  const StructureStateView* s = TownCastleOf(*this);
  return s ? s->ConnectionCountForTier() : 0;
}

// Only a castle has a limit. The tier is a parameter, so the limit of a tier not yet reached can
// be asked for as well.
int32_t GridCell::GetMaxTownBuildings(int32_t tier) const {
  const VorudizovEdade::RealmState* state = RealmState();
  return IsCastle() && state ? state->MaxCitySize(tier) : 0;
}

// The limit for the current tier minus the buildings standing: 8 allowed and 5 built leaves 3. The
// result is not clamped at 0.
int32_t GridCell::TownBuildingsRemaining() const {
  const StructureStateView* s = TownCastleOf(*this);
  return s ? GetMaxTownBuildings(Tier()) - s->TownBuildingCount() : 0;
}

int32_t GridCell::MaxTownRange() const {
  const VorudizovEdade::RealmState* state = RealmState();
  return IsCastle() && state ? state->MaxCityRange(Tier()) : 0;
}

int32_t GridCell::MaxTownWorkers() const {
  const VorudizovEdade::RealmState* state = RealmState();
  return IsCastle() && state ? state->MaxCityWorkers(Tier()) : 0;
}

}  // namespace VorudizovEdade
