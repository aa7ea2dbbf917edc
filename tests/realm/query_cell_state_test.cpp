/*
 * Asks a grid cell what is going on in and around it and checks the answers: which actions run,
 * how its structure's words are read, what its land allows and how its roads connect. For actions,
 * Line and Chain write text records, and Exclusive and Passive put the counts in front and hand
 * them to the realm state's own initialisers, so the queries see parsed actions. Structures,
 * pickups, locks and tuning values are set directly on the test realm instead. Some tests walk a
 * table with a new realm for each row; the others change one realm step by step, so the order of
 * their lines matters.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "realm/model/CellAction.h"
#include "realm/model/GridCell.h"
#include "realm/model/HexDirection.h"
#include "realm/model/HexGrid.h"
#include "realm/model/MasterRecords.h"
#include "base/TextReader.h"
#include "tests/support/grid_builder.h"

namespace {

using namespace VorudizovEdade;
using testing_realm::GridBuilder;
using testing_realm::TestGridCell;
using testing_realm::TestRealm;
using testing_realm::TestStructure;
using T = ::GridCellType;
using A = ::CellActionType;

// One action line of the numbers form on (x, y), with an optional source, a
// rushed flag and the seconds left of a 100 s timer.
std::string Line(A type, const GridCell* target, const GridCell* source = nullptr, bool rushed = false,
                 int left = 50) {
  // The time left goes out as a fraction followed by the 100 s total: left = 80 is written as
  // 0.800000 and 100, and comes back as 80 seconds on the timer. Dividing by 100.0 rather than 100
  // keeps the fraction from being cut to 0. A null source is written as -1 -1.
  return std::to_string(static_cast<int>(type)) + " 1 0 " + std::to_string(target->X) + " " +
         std::to_string(target->Y) + " " + std::to_string(source ? source->X : -1) + " " +
         std::to_string(source ? source->Y : -1) + (rushed ? " 1" : " 0") + " 0 0 0 " + std::to_string(left / 100.0) +
         " 100 0 0 0 \n";
}

// A chain of the head and one waiting child.
std::string Chain(A head, A child, const GridCell* target) {
  // A line ends in "0 0 0 ", with a space before the newline, so erasing from size() - 3 drops the
  // last 0, that space and the newline. The child's type number then stands where the final 0 was,
  // and the child's own final 0 ends the chain. Changing the tail of Line breaks this cut.
  std::string chain = Line(head, target);
  chain.erase(chain.size() - 3);
  return chain + Line(child, target);
}

// The leading count is of chains, not of actions: a head with its waiting child is one string in
// the vector and counts once.
void Exclusive(TestRealm& realm, const std::vector<std::string>& chains) {
  std::string text = std::to_string(chains.size()) + "\n";
  for (const auto& chain : chains) text += chain;
  StringTextReader reader(text);
  realm.State->InitialiseExclusiveCellActions(reader, false);
}

// This form has one more number, a fixed 1, ahead of the line count. Each caller puts all of its
// lines on a single cell.
void Passive(TestRealm& realm, const std::vector<std::string>& lines) {
  std::string text = "1\n" + std::to_string(lines.size()) + "\n";
  for (const auto& line : lines) text += line;
  StringTextReader reader(text);
  realm.State->InitialiseNonExclusiveCellActions(reader, false);
}

// Each row sets the cell's type, runs a setup and asks one yes-or-no question. Many rows come in
// pairs that differ in one thing, such as the rushed flag, the cell type or a missing castle, to
// show what the answer hangs on.
TEST(CellStateQueryTest, ActionsInProgress) {
  using Query = std::function<bool(const GridCell&)>;
  // std::function can hold a pointer to a const member function without arguments, so a row names
  // its query as &GridCell::IsProducing and needs no lambda. The setup receives the realm, the
  // cell under test and a second cell to use as a source or target.
  struct Case {
    std::string name;
    T type;
    std::function<void(TestRealm&, GridCell*, GridCell*)> setup;
    Query query;
    bool expected;
  };
  // The inner lambda captures type and rushed by value because it outlives this call. It names the
  // second cell as the source of the action and the cell under test as the target.
  auto exclusive = [](A type, bool rushed = false) {
    return [type, rushed](TestRealm& r, GridCell* c, GridCell* source) {
      Exclusive(r, {Line(type, c, source, rushed)});
    };
  };
  // The head is the running action on the cell and the child waits behind it, which separates
  // queries that look at the head alone from those that search the whole chain.
  auto stacked = [](A head, A child) {
    return [head, child](TestRealm& r, GridCell* c, GridCell*) { Exclusive(r, {Chain(head, child, c)}); };
  };
  // The castle is what makes the curse count: the row "cursed without a castle" loads the same
  // passive action and expects false.
  auto withCastle = [](A type) {
    return [type](TestRealm& r, GridCell* c, GridCell*) {
      r.State->AddStructure(c).TownCastle = true;
      Passive(r, {Line(type, c)});
    };
  };
  // The herd has to stand on the cell: "shearing without a herd" loads the same action with no
  // mobile and expects false.
  auto withHerd = [](A type) {
    return [type](TestRealm& r, GridCell* c, GridCell*) {
      r.State->AddMobile(c);
      Exclusive(r, {Line(type, c)});
    };
  };
  // Rushing has a different effect by query: a rushed Extracting on Fish is no longer fishing, and
  // on a Tomb it is mass extraction but not IsBeingRushed, which wants a rushed Collecting.
  // Position matters too: Producing behind an upgrade does not count, while Decay and Ruin are
  // found even when they wait. IsTracking belongs to the source cell, so an action aimed at the
  // second cell counts for this one only when this one is named as its source.
  const Case cases[] = {
      {"collected", T::Crop, exclusive(A::Collecting), &GridCell::IsBeingCollected, true},
      {"collected, not rushed", T::Crop, exclusive(A::Collecting), &GridCell::IsBeingRushed, false},
      {"mass collected", T::Crop, exclusive(A::Collecting, true), &GridCell::IsBeingMassCollected, true},
      {"rushed is mass collected", T::Crop, exclusive(A::Collecting, true), &GridCell::IsBeingRushed, true},
      {"rushed extraction is not rushed collection", T::Tomb, exclusive(A::Extracting, true),
       &GridCell::IsBeingRushed, false},
      {"mass extracted", T::Tomb, exclusive(A::Extracting, true), &GridCell::IsBeingMassExtracted, true},
      {"fished", T::Fish, exclusive(A::Extracting), &GridCell::IsBeingFished, true},
      {"rushed fish is not fished", T::Fish, exclusive(A::Extracting, true), &GridCell::IsBeingFished, false},
      {"extraction elsewhere is no fishing", T::Tomb, exclusive(A::Extracting), &GridCell::IsBeingFished, false},
      {"hunted bears", T::HuntingBears, exclusive(A::Extracting), &GridCell::IsBeingHunted, true},
      {"extracted tomb is not hunted", T::Tomb, exclusive(A::Extracting), &GridCell::IsBeingHunted, false},
      {"producing", T::Tavern, exclusive(A::Producing), &GridCell::IsProducing, true},
      {"producing behind an upgrade", T::Tavern, stacked(A::Upgrading, A::Producing), &GridCell::IsProducing, false},
      {"decay waiting behind an upgrade", T::Crop, stacked(A::Upgrading, A::Decay), &GridCell::IsBeingDecayed, true},
      {"ruin waiting behind an upgrade", T::Farm, stacked(A::Upgrading, A::Ruin), &GridCell::IsBeingRuined, true},
      {"cleared grazers", T::Grass, exclusive(A::ClearingGrazers), &GridCell::IsBeingCleared, true},
      {"breaking ice", T::Grass, exclusive(A::BreakingIce), &GridCell::IsBeingCleared, true},
      {"breaking ice itself", T::Grass, exclusive(A::BreakingIce), &GridCell::IsBeingBreakingIce, true},
      {"dam filled", T::Dam, exclusive(A::FillDam), &GridCell::IsFillingDam, true},
      {"other cell filled", T::Grass, exclusive(A::FillDam), &GridCell::IsFillingDam, false},
      {"buying sheep", T::SheepFarm, exclusive(A::BuyingSheep), &GridCell::IsBuyingGrazer, true},
      {"buying cattle", T::CattleFarm, exclusive(A::BuyingCattle), &GridCell::IsBuyingGrazer, true},
      {"cursed castle", T::Base, withCastle(A::BeingCursed), &GridCell::IsBeingCursed, true},
      {"cursed without a castle", T::Base,
       [](TestRealm& r, GridCell* c, GridCell*) { Passive(r, {Line(A::BeingCursed, c)}); }, &GridCell::IsBeingCursed,
       false},
      {"sheared herd", T::Grass, withHerd(A::Shearing), &GridCell::IsProcessedGrazer, true},
      {"shearing without a herd", T::Grass, exclusive(A::Shearing), &GridCell::IsBeingSheared, false},
      {"traded herd", T::Grass, withHerd(A::Trading), &GridCell::IsBeingTraded, true},
      {"tracking source", T::Farm,
       [](TestRealm& r, GridCell*, GridCell* source) { Exclusive(r, {Line(A::Tracking, source, nullptr)}); },
       &GridCell::IsTracking, false},
      {"tracking from here", T::Farm,
       [](TestRealm& r, GridCell* c, GridCell* source) { Exclusive(r, {Line(A::Tracking, source, c)}); },
       &GridCell::IsTracking, true},
      {"forest to track", T::PineForest, [](TestRealm&, GridCell*, GridCell*) {}, &GridCell::CanTrackHere, true},
      {"busy forest", T::PineForest, exclusive(A::Clearing), &GridCell::CanTrackHere, false},
      {"exclusive head", T::Farm, exclusive(A::Construct), &GridCell::HasExclusiveCellAction, true},
      {"passive only", T::Farm,
       [](TestRealm& r, GridCell* c, GridCell*) { Passive(r, {Line(A::WorkerLifetime, c)}); },
       &GridCell::HasNonExclusiveCellActions, true},
      {"no passive", T::Farm, exclusive(A::Construct), &GridCell::HasNonExclusiveCellActions, false},
  };
  // A new realm for each row keeps actions, herds and structures of one row out of the next.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TestRealm realm = GridBuilder::Blank(8, 8);
    GridCell* cell = realm.Cell(3, 3);
    cell->CellType = c.type;
    c.setup(realm, cell, realm.Cell(5, 5));
    EXPECT_EQ(c.query(*cell), c.expected);
  }
}

// Covers queries that return a cell, an action or an extra flag, where picking the wrong action of
// several would still give a plausible answer.
TEST(CellStateQueryTest, WorkersAndCursesReadTheRightAction) {
  TestRealm realm = GridBuilder::Blank(8, 8);
  GridCell* crop = realm.Cell(3, 3);
  GridCell* farm = realm.Cell(4, 3);
  GridCell* castle = realm.Cell(5, 5);
  realm.State->AddStructure(castle).TownCastle = true;
  // The crop is the target and the farm the source, so the crop reports the farm as its collector.
  // It has no extractor, because the action is Collecting and not Extracting.
  Exclusive(realm, {Line(A::Collecting, crop, farm)});
  EXPECT_EQ(crop->CollectorCell(), farm);
  EXPECT_EQ(crop->ExtractorCell(), nullptr);

  // Two curses: the one with less progress began last; a tie keeps the first.
  Passive(realm, {Line(A::BeingCursed, castle, nullptr, false, 30), Line(A::BeingCursed, castle, nullptr, false, 80),
                  Line(A::BeingCursed, castle, nullptr, false, 80)});
  // With 30, 80 and 80 of 100 seconds left, the progress made is 70, 20 and 20. The second and
  // third curses tie for the least, and the earlier of them, index 1, must be returned.
  const CellAction* latest = castle->MostRecentCurseAction();
  ASSERT_NE(latest, nullptr);
  EXPECT_FLOAT_EQ(latest->Timer()->Seconds, 80.0f);
  EXPECT_EQ(latest, realm.State->GetCellActions(castle, A::BeingCursed)[1]);
  EXPECT_EQ(crop->MostRecentCurseAction(), nullptr);

  // A producer just loaded is not paused; giving its timer a PausedTime of 5 is enough to make it
  // so, with no change to the action itself.
  Exclusive(realm, {Line(A::Producing, crop)});
  EXPECT_FALSE(crop->IsPausedProducer());
  realm.State->GetCellAction(crop, A::Producing)->Timer()->PausedTime = 5.0f;
  EXPECT_TRUE(crop->IsPausedProducer());

  // The flag starts as true so that the check proves the call writes false even when there is no
  // upgrade at all.
  bool active = true;
  EXPECT_FALSE(farm->IsBeingUpgraded(active));
  EXPECT_FALSE(active);
  // The upgrade waits behind the construction, so the cell is being upgraded but the upgrade is
  // not the active action: the result is true and the flag false.
  Exclusive(realm, {Chain(A::Construct, A::Upgrading, farm)});
  EXPECT_TRUE(farm->IsBeingUpgraded(active));
  EXPECT_FALSE(active);
}

TEST(CellStateQueryTest, StructureWordsAndTypeTests) {
  TestRealm realm = GridBuilder::Blank(8, 8);
  GridCell* cell = realm.Cell(3, 3);
  auto& s = realm.State->AddStructure(cell);
  // One stored value, 4, serves every row, and the cell's type decides how it is read: as a tower
  // index, as a camp id or only as an orientation.
  s.DirectionValue = 4;
  struct Case {
    T type;
    int32_t towerIndex, campId, orientation;
  };
  // A reading that does not fit the type gives -1, so a Farm has neither index nor camp id. Path
  // and Bridge report HexDirection::None as orientation although the structure still holds 4.
  const Case cases[] = {
      {T::EnemyTower, 4, -1, 4},     {T::EnemyTowerBase, 4, -1, 4}, {T::InvaderCamp, -1, 4, 4},
      {T::RaiderCamp, -1, 4, 4},     {T::Path, -1, -1, HexDirection::None},
      {T::Bridge, -1, -1, HexDirection::None}, {T::Farm, -1, -1, 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.type));
    cell->CellType = c.type;
    EXPECT_EQ(cell->EnemyTowerIndex(), c.towerIndex);
    EXPECT_EQ(cell->RaiderInvaderID(), c.campId);
    EXPECT_EQ(cell->StructureOrientation(), c.orientation);
  }
  // Without a structure there is no direction to read, so even a Farm answers None.
  GridCell* bare = realm.Cell(5, 5);
  bare->CellType = T::Farm;
  EXPECT_EQ(bare->StructureOrientation(), HexDirection::None);

  // A type that produces nothing gives an empty optional, not an empty vector. The Workshop
  // comparison also fixes the order of the units, while the barracks row fixes only how many there
  // are.
  EXPECT_FALSE(GridCell::GetProducedUnits(T::Church).has_value());
  EXPECT_EQ(GridCell::GetProducedUnits(T::Workshop),
            (std::vector<UnitType>{UnitType::Ballista, UnitType::Trebuchet, UnitType::Mangonel}));
  EXPECT_EQ(GridCell::GetProducedUnits(T::VikingBarracks)->size(), 5u);

  // The cell has no structure in these loops, so the answers come from the cell type alone.
  for (T type : {T::Farm, T::WoodCutter, T::SheepFarm, T::CattleFarm}) {
    bare->CellType = type;
    EXPECT_TRUE(bare->CanTrackPrey());
  }
  bare->CellType = T::Quarry;
  EXPECT_FALSE(bare->CanTrackPrey());
  for (T type : {T::Tomb, T::GoldDeposit, T::Fish, T::NaturalSilver, T::HuntingWolves}) {
    bare->CellType = type;
    EXPECT_TRUE(bare->IsExtractableType());
  }
  bare->CellType = T::Farm;
  EXPECT_FALSE(bare->IsExtractableType());
}

// A digsite finds its quarry by coordinates packed into its structure, and both ends must have the
// right type for an answer other than null.
TEST(CellStateQueryTest, DigsitePointsAtItsQuarry) {
  TestRealm realm = GridBuilder::Blank(8, 8);
  GridCell* digsite = realm.Cell(3, 3);
  digsite->CellType = T::Digsite;
  auto& s = realm.State->AddStructure(digsite);
  s.Propagator = true;
  // The top byte holds x and the next one y, so this word is 0x05040002 and names cell (5, 4). The
  // shifts are done unsigned, so a large x cannot overflow a signed int before the cast.
  s.Propagation = static_cast<int32_t>((5u << 24) | (4u << 16) | 2u);
  EXPECT_EQ(digsite->DigsitesQuarry(), nullptr);  // (5, 4) is no quarry yet
  realm.Cell(5, 4)->CellType = T::Quarry;
  EXPECT_EQ(digsite->DigsitesQuarry(), realm.Cell(5, 4));
  // The packed word still names a real quarry here; the answer turns null only because the asking
  // cell is no longer a Digsite.
  digsite->CellType = T::Farm;
  EXPECT_EQ(digsite->DigsitesQuarry(), nullptr);
}

// Three conditions are tested apart from each other: the tier, the presence of a cost entry and
// what that entry contains.
TEST(CellStateQueryTest, UpgradableTypeNeedsALowTierAndARealCost) {
  struct Case {
    int32_t tier;
    ConstructionCost cost;
    bool hasCost;
    bool upgradable;
  };
  // A cost made up only of silver bracelets is present in the table yet does not make the farm
  // upgradable, whereas five wood does.
  ConstructionCost bracelets;
  bracelets.SilverBracelet = 3;
  ConstructionCost wood;
  wood.Wood = 5;
  const Case cases[] = {
      {0, wood, true, true}, {1, wood, true, true}, {2, wood, true, false},
      {0, bracelets, true, false}, {0, wood, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.tier);
    TestRealm realm = GridBuilder::Blank(8, 8);
    GridCell* farm = realm.Cell(3, 3);
    farm->CellType = T::Farm;
    auto& s = realm.State->AddStructure(farm);
    s.Constructable = true;
    s.TierValue = c.tier;
    // The key is the type with its present tier, not the tier to be reached. Tier 2 gets an entry
    // as well, so that row fails because of its tier and not for want of a cost.
    if (c.hasCost) realm.State->UpgradeCosts[{T::Farm, c.tier}] = c.cost;
    EXPECT_EQ(farm->IsUpgradableType(), c.upgradable);
  }
}

// All steps work on the same cell, so each one undoes the previous obstacle before adding its own;
// leaving out a reset would make a later false mean nothing.
TEST(CellStateQueryTest, LandForForestsPreyAndNaturalResources) {
  TestRealm realm = GridBuilder::Blank(9, 9);
  GridCell* cell = realm.Cell(4, 4);
  cell->CellType = T::Grass;
  cell->IsWetted = true;
  EXPECT_TRUE(cell->CanStartForest());
  EXPECT_TRUE(cell->IsFreeForNaturalResource());
  // The cell is still wetted, so it is the sand itself that refuses the forest.
  cell->CellType = T::Sand;
  EXPECT_FALSE(cell->CanStartForest());
  // The two questions part here: a crop may give way to a forest, but it is not free ground for a
  // natural resource.
  cell->CellType = T::Crop;
  EXPECT_TRUE(cell->CanStartForest());
  EXPECT_FALSE(cell->IsFreeForNaturalResource());
  cell->CellType = T::Grass;
  // Back on grass, which passed both checks above, the pickup alone turns both answers to false.
  realm.State->Pickups[cell] = ResourceType::Wood;
  EXPECT_FALSE(cell->CanStartForest());
  EXPECT_FALSE(cell->IsFreeForNaturalResource());
  EXPECT_EQ(cell->PickupsResourceType(), ResourceType::Wood);
  realm.State->Pickups.clear();
  cell->Invader = 7;
  EXPECT_FALSE(cell->IsFreeForNaturalResource());
  cell->Invader = 0;

  cell->CellType = T::DecidForest;
  EXPECT_TRUE(cell->CanSupportHuntingPrey());
  // The static_cast is unchecked and holds only as long as GridBuilder creates its cells as
  // TestGridCell.
  static_cast<TestGridCell*>(cell)->SetWaterCount(1);
  EXPECT_FALSE(cell->CanSupportHuntingPrey());  // flooded
  static_cast<TestGridCell*>(cell)->SetWaterCount(0);
  // A neighbour that is soft-locked stops the prey.
  realm.Grid->ManualCellLocks[realm.Cell(5, 4)] = GridCellLockingType::SoftLocked;
  // The entry in ManualCellLocks is made first, so that UpdateLock can take it into account. The
  // water is back at 0 by now, which leaves the neighbour's lock as the only obstacle.
  realm.Cell(5, 4)->UpdateLock();
  EXPECT_FALSE(cell->CanSupportHuntingPrey());
}

// Any nonzero Invader, as here, already reads as raided or invaded; telling an invasion apart
// takes a look at the camp's cell, so the answer follows that cell's type as it changes.
TEST(CellStateQueryTest, InvasionNeedsTheAttackingCampsCell) {
  TestRealm realm = GridBuilder::Blank(9, 9);
  GridCell* cell = realm.Cell(4, 4);
  GridCell* camp = realm.Cell(6, 5);
  // The low bits carry the key of the camp's cell, through which the camp is found again. The 1
  // must be 64 bits wide, since shifting an int by 40 is undefined.
  cell->Invader = (uint64_t{1} << 40) | camp->Key();
  EXPECT_TRUE(cell->IsBeingRaidedOrInvaded());
  EXPECT_FALSE(cell->IsBeingInvaded());
  camp->CellType = T::InvaderCamp;
  EXPECT_TRUE(cell->IsBeingInvaded());
  camp->CellType = T::RaiderCamp;
  EXPECT_FALSE(cell->IsBeingInvaded());
}

// A neighbouring road counts only if its own mask has the bit pointing back at the asking cell,
// and being linked to a castle is a separate flag.
TEST(CellStateQueryTest, RoadsConnectedTowardsTheCell) {
  TestRealm realm = GridBuilder::Blank(9, 9);
  GridCell* tower = realm.Cell(4, 4);
  tower->CellType = T::EnemyTower;
  // Bit n of the mask stands for the direction with number n, so 1u << HexDirection::W is a road
  // with a single arm to the west.
  auto road = [&](GridCell* cell, uint8_t mask, bool connected) {
    cell->CellType = T::Path;
    auto& s = realm.State->AddStructure(cell);
    s.Path = true;
    s.ConnectionMask = mask;
    s.Connected = connected;
  };
  GridCell* east = tower->Neighbours()[HexDirection::E];
  GridCell* west = tower->Neighbours()[HexDirection::W];
  // East points west, at the tower, but is not connected; west points away.
  road(east, 1u << HexDirection::W, false);
  // Only the east road points at the tower, which gives 1 without the castle condition. With it
  // the result is 0: east is not connected, and west, though connected, does not point here.
  road(west, 1u << HexDirection::W, true);
  EXPECT_EQ(tower->CountExplicitlyConnectedNeighbouringPaths(false), 1);
  EXPECT_EQ(tower->CountExplicitlyConnectedNeighbouringPaths(true), 0);
  EXPECT_FALSE(tower->IsPathOrEnemyTowerConnectedToCastle());
  // This is a weaker question: it is true already, although neither neighbour both points at the
  // tower and is connected.
  EXPECT_TRUE(tower->HasConnectedPathNeighbours());
  realm.State->TestStructures[east]->Connected = true;
  EXPECT_TRUE(tower->IsPathOrEnemyTowerConnectedToCastle());
  EXPECT_EQ(tower->CountExplicitlyConnectedNeighbouringPaths(true), 1);
  // The roads are unchanged, so the false comes from the type: a farm is neither a path nor an
  // enemy tower.
  tower->CellType = T::Farm;
  EXPECT_FALSE(tower->IsPathOrEnemyTowerConnectedToCastle());

  EXPECT_TRUE(west->HasPathConnection(HexDirection::W));
  EXPECT_FALSE(west->HasPathConnection(HexDirection::E));
  // A direction of -1 is answered with false; used as a shift count it would be undefined.
  EXPECT_FALSE(west->HasPathConnection(-1));
  EXPECT_TRUE(west->IsActivePathType());
  // Null and a cell that is no road both count 0. For a road, the count must equal the number of
  // directions on offer.
  EXPECT_EQ(realm.State->PathExtensionsCount(nullptr), 0);
  EXPECT_EQ(realm.State->PathExtensionsCount(tower), 0);
  EXPECT_EQ(realm.State->PathExtensionsCount(west),
            static_cast<int32_t>(west->CalculatePossiblePathConnectionDirections(false).size()));
}

// TierValue indexes the tuning lists from 0, so tier 1 takes the second entry of each: 6
// buildings, range 3 and 10 workers. With 2 buildings standing, 6 - 2 = 4 remain.
TEST(CellStateQueryTest, CastleNumbersComeFromTheTuningOfItsTier) {
  TestRealm realm = GridBuilder::Blank(9, 9);
  realm.State->CitySizes = {4, 6, 8};
  realm.State->CityRanges = {2, 3, 4};
  realm.State->CityWorkers = {5, 10, 15};
  GridCell* castle = realm.Cell(4, 4);
  castle->CellType = T::Base;
  auto& s = realm.State->AddStructure(castle);
  s.TownCastle = true;
  s.Constructable = true;
  s.TierValue = 1;
  s.Buildings = 2;
  s.ConnectionsTotal = 7;
  s.ConnectionsForTier = 3;
  EXPECT_EQ(castle->MaxTownBuildings(), 6);
  EXPECT_EQ(castle->TownBuildingsRemaining(), 4);
  EXPECT_EQ(castle->CityRange(), 3);
  EXPECT_EQ(castle->MaxTownWorkers(), 10);
  EXPECT_EQ(castle->CastleConnectionCountTotal(), 7);
  EXPECT_EQ(castle->CastleConnectionCountForTier(), 3);

  // A town building is not a castle, so the castle figures are 0 for it even though the tuning
  // lists are filled.
  GridCell* house = realm.Cell(5, 4);
  house->CellType = T::Houses;
  realm.State->AddStructure(house).TownBuilding = true;
  EXPECT_EQ(house->MaxTownBuildings(), 0);
  EXPECT_EQ(house->CityRange(), 0);
  EXPECT_EQ(house->CastleConnectionCountTotal(), 0);
  EXPECT_EQ(house->TownTavernConnectionCount(), 0);  // not connected to a castle
}

// Every neighbour is a farm, and the first three are each spoilt in a different way: one ruined,
// one under construction and one with no structure. The search must pass over them and return the
// fourth, the first in neighbour order that is intact.
TEST(CellStateQueryTest, FindConstructedSkipsBusyAndRuinedNeighbours) {
  TestRealm realm = GridBuilder::Blank(9, 9);
  GridCell* cell = realm.Cell(4, 4);
  std::vector<GridCell*> farms;
  for (GridCell* n : cell->NeighboursList()) {
    n->CellType = T::Farm;
    realm.State->AddStructure(n).Constructable = true;
    farms.push_back(n);
  }
  realm.State->TestStructures[farms[0]]->Ruined = true;
  Exclusive(realm, {Line(A::Construct, farms[1])});
  // The cell type stays Farm, so this shows that a matching type without a structure is not
  // enough.
  realm.State->TestStructures.erase(farms[2]);
  EXPECT_EQ(cell->Neighbours().FindConstructed(T::Farm), farms[3]);
  EXPECT_EQ(cell->Neighbours().FindConstructed(T::Quarry), nullptr);
}

}  // namespace

namespace {

// Only intact town buildings and castles lead a road back to a castle, and
// never a harbour.
TEST(CellStateQueryTest, TownsThatCanPathToACastle) {
  // When structure is false the cell gets none at all, which differs from the farm row, where a
  // structure exists but is neither castle nor town building.
  struct Case {
    const char* name;
    T type;
    bool castle, building, ruined, structure;
    bool expected;
  };
  const Case cases[] = {
      {"castle", T::Base, true, false, false, true, true},
      {"house", T::Houses, false, true, false, true, true},
      {"ruined house", T::Houses, false, true, true, true, false},
      {"harbour", T::Harbour, false, true, false, true, false},
      {"farm", T::Farm, false, false, false, true, false},
      {"grass", T::Grass, false, false, false, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TestRealm realm = GridBuilder::Blank(5, 5);
    GridCell* cell = realm.Cell(2, 2);
    cell->CellType = c.type;
    if (c.structure) {
      auto& s = realm.State->AddStructure(cell);
      s.TownCastle = c.castle;
      s.TownBuilding = c.building;
      s.Constructable = true;
      s.Ruined = c.ruined;
    }
    EXPECT_EQ(cell->IsTownThatCanPathToCastle(), c.expected);
  }
}

// A tavern answers its structure's chance at the cell's tier; any other cell
// answers 0 with no connections, whatever its structure would say.
TEST(CellStateQueryTest, TavernGoldChanceComesFromTheTavernAtItsTier) {
  // Tavern and market get identical structures on separate cells, so only the cell type can
  // explain a different answer.
  TestRealm realm = GridBuilder::Blank(5, 5);
  for (T type : {T::Tavern, T::Market}) {
    GridCell* cell = realm.Cell(type == T::Tavern ? 1 : 3, 1);
    cell->CellType = type;
    auto& s = realm.State->AddStructure(cell);
    s.TownBuilding = true;
    s.Constructable = true;
    s.TierValue = 2;
    s.TavernChancePerTier = 4;
    s.TavernConnections = 3;
    // Starting from -1 shows that the call writes the count itself, also when the answer is 0.
    int32_t connections = -1;
    const int32_t chance = cell->TavernProductionTimeGoldChancePercent(connections);
    EXPECT_EQ(chance, type == T::Tavern ? 12 : 0);
    EXPECT_EQ(connections, type == T::Tavern ? 3 : 0);
  }
  int32_t connections = -1;
  EXPECT_EQ(realm.Cell(4, 4)->TavernProductionTimeGoldChancePercent(connections), 0);
  EXPECT_EQ(connections, 0);
}

}  // namespace
