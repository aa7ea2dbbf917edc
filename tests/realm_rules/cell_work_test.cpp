/*
 * Checks the rules for what a cell's structure can do and what it costs, on small realms built
 * from a dotted picture. A test usually sets a cell's type, reads the structure's components from
 * a short text and enters running actions as lines, then asks CellWork or the structure itself.
 * Prices, resources, masters and other tuning sit in the realm's state, which the rules read at
 * each question, so a test can change them between two checks. The setter tests also watch the
 * cell's dirty flag, which tells a write that must be kept from one that need not be.
 */
#include <gtest/gtest.h>

#include <functional>

#include "realm/rules/CellWork.h"
#include "realm/rules/SystemManagerSetup.h"
#include "base/TextReader.h"
#include "realm/rules/SharedStructure.h"
#include "tests/realm_rules/evaluator_fixture.h"
#include "tests/realm_rules/rules_fixture.h"

namespace {

using namespace VorudizovEdade;
using rules_testing::RulesRealm;

// Nine by nine plain cells. The middle one, (4, 4), has four cells on every side, so its
// neighbours are complete and small ranges do not reach the rim.
constexpr std::string_view kPicture = R"(
  . . . . . . . . .
  . . . . . . . . .
  . . . . . . . . .
  . . . . . . . . .
  . . . . . . . . .
  . . . . . . . . .
  . . . . . . . . .
  . . . . . . . . .
  . . . . . . . . .
)";

TEST(CellWorkTest, WorkerPlacesOfAMarket) {
  struct Case {
    int32_t skilled, ordinary;
    bool canWorker, canSkilled, fullyStaffed;
  };
  // Each kind of worker has places of its own, 2 skilled and 3 ordinary. With 1 and 3 the ordinary
  // places are full while a skilled one is open, and only 2 and 3 together count as fully staffed.
  const Case cases[] = {
      {1, 3, false, true, false},
      {1, 2, true, true, false},
      {2, 3, false, false, true},
      {0, 0, true, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.skilled) + " skilled, " + std::to_string(c.ordinary) + " ordinary");
    RulesRealm realm(kPicture);
    auto* cell = realm.Cell(4, 4);
    cell->CellType = GridCellType::Market;
    // Tier 1 needs two skilled workers.
    realm.Build(4, 4, "I 1 0 0 False N -1 -1 None True 3 0 2 2 0");
    std::vector<std::string> lines;
    // An assigned worker is a running lifetime action on the cell, so the rules count actions and
    // keep no separate number.
    for (int i = 0; i < c.skilled; ++i) lines.push_back(RulesRealm::Line(CellActionType::SkilledWorkerLifetime, cell));
    for (int i = 0; i < c.ordinary; ++i) lines.push_back(RulesRealm::Line(CellActionType::WorkerLifetime, cell));
    if (!lines.empty()) realm.Passive(cell, lines);
    EXPECT_EQ(CellWork::SkilledWorkersRequired(*cell), 2);
    EXPECT_EQ(CellWork::WorkersRequired(*cell), 3);
    EXPECT_TRUE(CellWork::RequiresPopulating(*cell));
    EXPECT_EQ(CellWork::SkilledWorkersAssigned(*cell), c.skilled);
    EXPECT_EQ(CellWork::WorkersAssigned(*cell), c.ordinary);
    EXPECT_EQ(CellWork::CanAssignWorker(*cell), c.canWorker);
    EXPECT_EQ(CellWork::CanAssignSkilledWorker(*cell), c.canSkilled);
    EXPECT_EQ(CellWork::IsFullyStaffed(*cell), c.fullyStaffed);
  }
}

TEST(CellWorkTest, CraftingSeconds) {
  // Hours become seconds and each step takes its percentage off: 8 x 3600 = 28800, less 2 x 5 = 10
  // percent, is 25920.
  EXPECT_EQ(CellWork::CraftingSeconds(8, 5, 2), 25920);
  EXPECT_EQ(CellWork::CraftingSeconds(8, 5, 0), 28800);
  // Reductions beyond 100 percent are not stopped at zero: 3 x 50 = 150 percent off 3600 leaves
  // -1800. A caller has to expect a negative time.
  EXPECT_EQ(CellWork::CraftingSeconds(1, 50, 3), -1800);
  // Extreme tuning saturates instead of overflowing.
  EXPECT_EQ(CellWork::CraftingSeconds(INT32_MAX, 0, 0), INT32_MAX);
}

TEST(CellWorkTest, SpeedupPriceOfACastleUnderConstruction) {
  RulesRealm realm(kPicture);
  auto* castle = realm.Cell(4, 4);
  castle->CellType = GridCellType::Base;
  realm.Build(4, 4, "I 0 0 0 False M 0 0 0 0 0");
  auto* farm = realm.Cell(6, 6);
  farm->CellType = GridCellType::Farm;
  realm.Build(6, 6, "I 0 0 0 False J 2 Food None L 1");
  realm.Exclusive({RulesRealm::Line(CellActionType::Construct, castle), RulesRealm::Line(CellActionType::Construct, farm)});
  CellActionType asked = CellActionType::None;
  int32_t askedSeconds = -1;
  int32_t price = 0;
  // The price is captured by reference, so each new value assigned below counts from the next
  // question on. The function also notes what it was asked, which shows that the rule passes on
  // the running action and its seconds.
  realm.State->SpeedupCost = [&](int32_t seconds, ResourceType& resource, GridCellType, CellActionType type) {
    asked = type;
    askedSeconds = seconds;
    resource = ResourceType::Silver;
    return price;
  };
  ResourceType resource = ResourceType::Gold;
  price = 30;
  EXPECT_EQ(CellWork::GetSpeedupCost(*castle, resource), 30);
  EXPECT_EQ(resource, ResourceType::Silver);
  EXPECT_EQ(asked, CellActionType::Construct);
  EXPECT_EQ(askedSeconds, 50);

  // A price of 0 becomes 1 while the tutorial runs.
  price = 0;
  // Checked first without the tutorial, to show that a price of 0 is otherwise passed on
  // unchanged.
  EXPECT_EQ(CellWork::GetSpeedupCost(*castle, resource), 0);
  realm.State->Tutorial = true;
  EXPECT_EQ(CellWork::GetSpeedupCost(*castle, resource), 1);

  // A farm under construction has nothing to finish.
  EXPECT_EQ(CellWork::GetSpeedupCost(*farm, resource), 0);
  EXPECT_EQ(resource, ResourceType::None);
}

TEST(CellWorkTest, TavernGoldChance) {
  // Castle A's producing tavern is connected to castle B, whose town holds six
  // producing taverns: the connections stop at five.
  RulesRealm realm(R"(
    . . . . . . . . . . . .
    . . . . . . . . . . . .
    . . . . . . . . . . . .
    . . . . . . . . . . . .
    . . . . . . . . . . . .
    . . . . . . . . . . . .
    . . . . . . . . . . . .
    . . . . . . . . . . . .
  )");
  // A town reaches one cell from its castle. The tavern at (4, 4) therefore belongs to the castle
  // at (3, 4), the six around (8, 4) to the other one, and the two towns do not overlap.
  realm.State->CityRanges = {1, 1, 1};
  auto* castle = realm.Cell(3, 4);
  castle->CellType = GridCellType::Base;
  realm.Build(3, 4, "I 0 0 0 False M 0 0 0 0 0");
  auto* other = realm.Cell(8, 4);
  other->CellType = GridCellType::Base;
  realm.Build(8, 4, "I 0 0 0 False M 0 0 0 0 0");
  auto* tavern = realm.Cell(4, 4);
  tavern->CellType = GridCellType::Tavern;
  auto& s = realm.Build(4, 4, "I 2 0 0 False N 3 4 None True 3 0 0 0 0");
  std::vector<std::string> producing = {RulesRealm::Line(CellActionType::Producing, tavern)};
  // All six neighbours become producing taverns, one more than the limit, so that the limit itself
  // is tested.
  for (GridCell* n : other->NeighboursList()) {
    n->CellType = GridCellType::Tavern;
    realm.Build(n->X, n->Y, "I 0 0 0 False N 8 4 None True 3 0 0 0 0");
    producing.push_back(RulesRealm::Line(CellActionType::Producing, n));
  }
  realm.Exclusive(producing);
  // The link is entered only from the tavern's own castle to the other, which is the direction the
  // rule follows.
  realm.State->CastleConnectionLists()[castle] = {other};
  int32_t connections = 0;
  EXPECT_EQ(s.TavernProductionGoldChancePercent(2, connections), 15);
  EXPECT_EQ(connections, 5);

  BattleSystemSetup::MasterDetails brewer;
  brewer.EffectType = MasterEffectType::IncreaseTavernGoldChance;
  brewer.EffectValue = 50;
  realm.State->MasterDetails[MasterType::MasterBrewer] = &brewer;
  realm.State->PlaceMaster(*tavern, MasterType::MasterBrewer);
  // The master's 50 percent raises the chance itself instead of being added to it: 15 x 1.5 =
  // 22.5, and the fraction is dropped.
  EXPECT_EQ(s.TavernProductionGoldChancePercent(2, connections), 22);

  // Not a tavern: nothing, and no connections.
  auto& plain = realm.Build(6, 6, "I 0 0 0 False");
  // The count is an output. It still holds 5 from the calls above and has to be set to 0 even when
  // the answer is nothing.
  EXPECT_EQ(plain.TavernProductionGoldChancePercent(2, connections), 0);
  EXPECT_EQ(connections, 0);
}

TEST(CellWorkTest, CollectionRangeIdleAndMasters) {
  RulesRealm realm(kPicture);
  auto* farm = realm.Cell(4, 4);
  farm->CellType = GridCellType::SheepFarm;
  // One number carries two things: the top bit is the idle flag and the low bits are the range,
  // here 3. The cast is needed because the text holds it as a signed number.
  realm.Build(4, 4, "I 0 0 0 False J " + std::to_string(static_cast<int32_t>(0x80000003u)) + " Food Sheep");
  EXPECT_EQ(CellWork::CollectionRange(*farm), 3);
  EXPECT_TRUE(CellWork::ShowIdle(*farm));
  EXPECT_EQ(farm->AssignedMasterType(), MasterType::None);
  EXPECT_EQ(farm->AssignedMasterEffectType(), MasterEffectType::None);

  BattleSystemSetup::MasterDetails shepherd;
  shepherd.EffectType = MasterEffectType::IncreasedGrazerFarmRange;
  shepherd.EffectValue = 1;
  realm.State->MasterDetails[MasterType::Shepherd] = &shepherd;
  realm.State->PlaceMaster(*farm, MasterType::Shepherd);
  // The master's value is added to the range from the stream, 3 + 1, without touching the stored
  // number.
  EXPECT_EQ(CellWork::CollectionRange(*farm), 4);
  EXPECT_EQ(CellWork::ActiveActionsLimit(*farm), 1);
}

TEST(CellWorkTest, CollectionCountsAndCanBeginCollecting) {
  RulesRealm realm(kPicture);
  auto* farm = realm.Cell(4, 4);
  farm->CellType = GridCellType::Farm;
  auto& s = realm.Build(4, 4, "I 1 0 0 False J 1 Food None L 1");
  std::vector<GridCell*> crops;
  for (GridCell* n : farm->NeighboursList()) {
    n->CellType = GridCellType::Crop;
    n->IsWetted = true;
    realm.Build(n->X, n->Y, "K 3 3 Food 0");
    crops.push_back(n);
  }
  // Nothing is being collected yet, so this is the farm's full number of places, two, although
  // more crops than that stand ready.
  EXPECT_EQ(s.AvailableCollectionCount(), 2);
  EXPECT_TRUE(s.CanBeginCollecting(false, GrazerActionType::None));
  EXPECT_EQ(s.CapabilityActionCells(StructureCapability::Harvest).size(), crops.size());

  // The line with the extra true is a rushed collection. It appears among the active actions but
  // takes no place, so one of the two places is still free.
  realm.Exclusive({RulesRealm::Line(CellActionType::Collecting, crops[0], farm, true),
                   RulesRealm::Line(CellActionType::Collecting, crops[1], farm)});
  EXPECT_EQ(s.AvailableCollectionCount(), 1);
  EXPECT_EQ(s.GetCellActiveCapabilityActions(true).size(), 2u);
  EXPECT_EQ(CellWork::GetActiveCollectionCount(*farm, true), 1);

  // Exclusive adds to the actions already entered. With crops 1 and 2 both in ordinary collection
  // the two places are used up.
  realm.Exclusive({RulesRealm::Line(CellActionType::Collecting, crops[2], farm)});
  EXPECT_EQ(s.AvailableCollectionCount(), 0);
  EXPECT_FALSE(s.CanBeginCollecting(false, GrazerActionType::None));
  // The limit binds only the ordinary way. Asked for a rushed collection the farm still agrees,
  // and the cells offered below follow the same split.
  EXPECT_TRUE(s.CanBeginCollecting(true, GrazerActionType::None));
  EXPECT_TRUE(s.CapabilityActionCells(StructureCapability::Harvest).empty());
  EXPECT_FALSE(s.CapabilityActionCells(StructureCapability::RushedHarvest).empty());
  EXPECT_FALSE(CellWork::IsIdle(*farm));
}

TEST(CellWorkTest, PropagationNeedsAPropagator) {
  RulesRealm realm(kPicture);
  realm.Cell(4, 4)->CellType = GridCellType::Houses;
  auto& s = realm.Build(4, 4, "I 0 0 0 False");
  // Houses carry no propagator component, and the questions that need one answer with an empty
  // result instead of failing.
  EXPECT_TRUE(s.GetPropagationCellsAndDistances(false).empty());
  EXPECT_TRUE(s.CapabilityActionCells(StructureCapability::Track).empty());
}

}  // namespace

namespace {

TEST(CapabilityAreaTest, WallCellsFollowTheTownWalls) {
  RulesRealm realm(kPicture);
  auto* castle = realm.Cell(4, 4);
  castle->CellType = GridCellType::Base;
  auto& s = realm.Build(4, 4, "I 0 0 0 False M 0 0 0 0 0");
  // Neighbour 0 lies to the east and 3 opposite it. A wall stands between two cells, so it is
  // entered with both.
  GridCell* east = (*castle->NeighboursIncludingHardLocked())[0];
  GridCell* west = (*castle->NeighboursIncludingHardLocked())[3];
  realm.Grid->AddTownWall(castle, east);
  // A wall is named by the cell beyond it, so the castle's eastern neighbour is the answer for
  // tearing down and for changing alike.
  EXPECT_EQ(s.FindWallActionCells(StructureCapability::DestroyWall), (CellSet{east}));
  EXPECT_EQ(s.FindWallActionCells(StructureCapability::ModifyWalls), (CellSet{east}));
  EXPECT_TRUE(s.FindWallActionCells(StructureCapability::BuildWall).empty());
  (void)west;
}

TEST(CapabilityAreaTest, DigsitesStayOffTheRimAndLowerNeighbours) {
  RulesRealm realm(kPicture);
  auto* quarry = realm.Cell(4, 4);
  quarry->CellType = GridCellType::Quarry;
  auto& s = realm.Build(4, 4, "I 0 0 0 False J 2 Stone None K 0 1 Stone 0");
  const CellSet cells = s.FindDigsiteCells();
  EXPECT_FALSE(cells.empty());
  for (GridCell* cell : cells) {
    EXPECT_TRUE(cell->IsUnlocked());
    // The cell and all its neighbours must have six neighbours, which keeps a digsite two cells
    // from the rim. On this map that leaves rows and columns 2 to 6: a cell in column 1 touches
    // column 0, whose cells have fewer.
    EXPECT_EQ(cell->NeighboursListIncludingHardLocked().size(), 6u);
    for (GridCell* n : cell->NeighboursListIncludingHardLocked()) {
      EXPECT_EQ(n->NeighboursListIncludingHardLocked().size(), 6u) << cell->ToString();
    }
  }
  // Water, an invader lock or a running action takes a candidate out.
  GridCell* east = quarry->Neighbours()[0];
  // Without this the checks below would also pass for a cell that was never a candidate.
  ASSERT_TRUE(cells.contains(east));
  realm.Cell(east->X, east->Y)->SetWaterCount(1);
  EXPECT_FALSE(s.FindDigsiteCells().contains(east));
  // Each hindrance is taken back before the next is tried, so every refusal has exactly one cause.
  realm.Cell(east->X, east->Y)->SetWaterCount(0);
  east->Invader = 1;
  EXPECT_FALSE(s.FindDigsiteCells().contains(east));
  east->Invader = 0;
  realm.Exclusive({RulesRealm::Line(CellActionType::Digging, east)});
  EXPECT_FALSE(s.FindDigsiteCells().contains(east));
}

}  // namespace

namespace {

TEST(CellWorkSetterTest, WritesMarkOnlyWhatTheServerKeeps) {
  struct Case {
    std::string name;
    GridCellType type;
    std::string stream;
    std::function<void(GridCell&)> write;
    std::function<bool(const GridCell&)> written;
    // Whether the write should leave the cell marked as dirty.
    bool dirty;
  };
  const auto constructable = [](const GridCell& c) { return c.Structure->Constructable(); };
  // Each row writes through one setter and states both the value and the mark. For roads,
  // direction 3 sets bit 3, so the mask becomes 8, while direction 9 is no side of a cell and is
  // dropped without a mark. Taking away a connection that is not there still marks the cell. A
  // setter whose component is missing, or which does not fit the cell's type, changes nothing and
  // leaves the mark alone.
  const Case cases[] = {
      {"tier", GridCellType::Farm, "I 0 0 0 False", [](GridCell& c) { CellWork::SetTier(c, 2); },
       [&](const GridCell& c) { return constructable(c)->Tier == 2; }, true},
      {"ruined flag", GridCellType::Farm, "I 0 0 0 False", [](GridCell& c) { CellWork::SetIsRuined(c, true); },
       [&](const GridCell& c) { return constructable(c)->IsRuined; }, false},
      {"pledges of a church", GridCellType::Church, "I 0 0 0 False",
       [](GridCell& c) { CellWork::SetPledgeCount(c, 4); },
       [&](const GridCell& c) { return constructable(c)->PledgeCount == 4; }, true},
      {"pledges elsewhere", GridCellType::Farm, "I 0 0 0 False", [](GridCell& c) { CellWork::SetPledgeCount(c, 4); },
       [&](const GridCell& c) { return constructable(c)->PledgeCount == 0; }, false},
      {"idle flag changes", GridCellType::Farm, "J 3 Food None", [](GridCell& c) { CellWork::SetShowIdle(c, true); },
       [](const GridCell& c) { return CellWork::ShowIdle(c) && CellWork::CollectionRange(c) == 3; }, true},
      {"idle flag unchanged", GridCellType::Farm, "J 3 Food None",
       [](GridCell& c) { CellWork::SetShowIdle(c, false); }, [](const GridCell& c) { return !CellWork::ShowIdle(c); },
       false},
      {"amount left", GridCellType::Tomb, "H Gold " + std::to_string((9u << 16) | 9u) + " 0",
       [](GridCell& c) { CellWork::SetExtractableCount(c, 4); },
       [](const GridCell& c) {
         // The amount left and the maximum share one number as two halves of 16 bits, both 9 at
         // first. Writing the amount must leave the other half alone, so the maximum is still 9
         // beside an amount of 4.
         return CellWork::ExtractableCount(c) == 4 && CellWork::MaxExtractableResourceValue(c) == 9;
       },
       true},
      {"road connection", GridCellType::Path, "O True 0", [](GridCell& c) { CellWork::AddPathConnection(c, 3); },
       [](const GridCell& c) { return c.Structure->Path()->ExplicitConnectionMask == 8 && c.Structure->Common().Direction() == 3; },
       true},
      {"removing from a bare road", GridCellType::Path, "O True 0",
       [](GridCell& c) { CellWork::RemovePathConnection(c, 3); },
       [](const GridCell& c) { return c.Structure->Path()->ExplicitConnectionMask == 0; }, true},
      {"bad direction", GridCellType::Path, "O True 0", [](GridCell& c) { CellWork::AddPathConnection(c, 9); },
       [](const GridCell& c) { return c.Structure->Path()->ExplicitConnectionMask == 0; }, false},
      {"road state flag", GridCellType::Path, "O True 0", [](GridCell& c) { CellWork::SetIsActivePathType(c, false); },
       [](const GridCell& c) { return !c.Structure->Path()->Connected; }, false},
      {"castle connections", GridCellType::Base, "M 0 0 0 0 0",
       [](GridCell& c) { CellWork::SetCastleConnectionCountForTier(c, 6); },
       [](const GridCell& c) { return c.Structure->TownCastle()->ConnectionCountForTier() == 6; }, true},
      {"no component, no write", GridCellType::Farm, "", [](GridCell& c) { CellWork::SetTier(c, 2); },
       [](const GridCell& c) { return c.Structure->Constructable() == nullptr; }, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new realm for each row, since a mark left by one write would hide a missing one in the
    // next.
    RulesRealm realm(kPicture);
    auto* cell = realm.Cell(4, 4);
    cell->CellType = c.type;
    realm.Build(4, 4, c.stream);
    c.write(*cell);
    EXPECT_TRUE(c.written(*cell));
    // The rows that expect no mark also rely on Build leaving the cell unmarked.
    EXPECT_EQ(cell->Dirty(), c.dirty);
  }
}

TEST(CellWorkSetterTest, DigsiteKeepsItsRangeAndPointsAtTheQuarry) {
  RulesRealm realm(kPicture);
  auto* digsite = realm.Cell(4, 4);
  digsite->CellType = GridCellType::Digsite;
  realm.Build(4, 4, "L 3");
  auto* quarry = realm.Cell(6, 5);
  quarry->CellType = GridCellType::Quarry;
  CellWork::SetDigsitesQuarry(*digsite, *quarry);
  // The quarry's place is packed above the range: column 6 in the top byte, row 5 in the next, and
  // the range 3 from the stream in the low 16 bits, which the write has to keep.
  EXPECT_EQ(static_cast<uint32_t>(digsite->Structure->Propagator()->PropagationRange), (6u << 24) | (5u << 16) | 3u);
  EXPECT_EQ(digsite->DigsitesQuarry(), quarry);
  EXPECT_FALSE(digsite->Dirty());
}

// Records the two master hooks in the order they are called, with a plus or minus before the
// master's number.
class MasterRecordingStructure : public rules_testing::TestStructure {
 public:
  using TestStructure::TestStructure;
  void OnMasterAssigned(MasterType master) override { Calls.push_back(std::string("+").append(std::to_string(static_cast<int>(master)))); }
  void OnMasterUnassigned(MasterType master) override {
    Calls.push_back(std::string("-").append(std::to_string(static_cast<int>(master))));
  }
  std::vector<std::string> Calls;
};

TEST(CellWorkSetterTest, PlacingAndRemovingAMaster) {
  RulesRealm realm(kPicture);
  BattleSystemSetup::MasterDetails overseer;
  overseer.EffectType = MasterEffectType::IncreasedBuildingRank;
  overseer.LegalBuildings = std::vector<GridCellType>{GridCellType::Farm};
  realm.State->MasterDetails[MasterType::Overseer] = &overseer;
  auto* farm = realm.Cell(4, 4);
  farm->CellType = GridCellType::Farm;
  // Made by hand because realm.Build would not give the recording kind. It belongs to this test,
  // and the cell only points at it.
  MasterRecordingStructure structure(realm.State.get(), farm);
  StringTextReader reader("I 0 0 0 False E ");
  structure.DeserializeStates(reader);
  farm->Structure = &structure;

  CellWork::SetAssignedMasterType(*farm, MasterType::Shepherd);  // no tuning: may not stand here
  EXPECT_FALSE(farm->Dirty());
  CellWork::SetAssignedMasterType(*farm, MasterType::Overseer);
  EXPECT_TRUE(farm->Dirty());
  EXPECT_EQ(farm->AssignedMasterType(), MasterType::Overseer);
  // Cleared so that the next check sees only what the repeated assignment does.
  farm->SetDirty(false);
  CellWork::SetAssignedMasterType(*farm, MasterType::Overseer);  // already here
  EXPECT_FALSE(farm->Dirty());

  // The same master cannot be placed on a second farm while it stands here.
  auto* other = realm.Cell(6, 6);
  other->CellType = GridCellType::Farm;
  realm.Build(6, 6, "I 0 0 0 False");
  // A refused placement reports nothing. The master simply stays where it was, as the next two
  // lines show.
  CellWork::SetAssignedMasterType(*other, MasterType::Overseer);
  EXPECT_EQ(other->AssignedMasterType(), MasterType::None);
  EXPECT_EQ(realm.State->MastersAssignedCell(MasterType::Overseer), farm);

  // Assigning None is how a master is removed. It marks the cell and also drops the entry in the
  // state's list of assigned masters.
  CellWork::SetAssignedMasterType(*farm, MasterType::None);
  EXPECT_TRUE(farm->Dirty());
  EXPECT_EQ(farm->AssignedMasterType(), MasterType::None);
  EXPECT_TRUE(realm.State->AssignedMasters.empty());
  const int overseerValue = static_cast<int>(MasterType::Overseer);
  // One call for each real change: the illegal and the repeated assignment reached neither hook.
  EXPECT_EQ(structure.Calls, (std::vector<std::string>{std::string("+").append(std::to_string(overseerValue)),
                                                        std::string("-").append(std::to_string(overseerValue))}));
  // The structure was declared after the realm and is destroyed before it, so the cell must let go
  // of it first.
  farm->Structure = nullptr;
}

TEST(CellWorkHerdTest, BuyingAHerdNeedsPastureRoadCattleAndMoney) {
  struct Case {
    std::string name;
    GridCellType farm;
    bool pasture, road, busy, affordable;
    int32_t markets;
    bool canBuy;
  };
  // Every refused row differs from an accepted one in a single point, so each tests one condition.
  // Sheep need neither road nor market; cattle need both.
  const Case cases[] = {
      {"sheep", GridCellType::SheepFarm, true, false, false, true, 0, true},
      {"sheep without pasture", GridCellType::SheepFarm, false, false, false, true, 0, false},
      {"sheep while busy", GridCellType::SheepFarm, true, false, true, true, 0, false},
      {"sheep too dear", GridCellType::SheepFarm, true, false, false, false, 0, false},
      {"cattle", GridCellType::CattleFarm, true, true, false, true, 1, true},
      {"cattle without markets", GridCellType::CattleFarm, true, true, false, true, 0, false},
      {"cattle without a road", GridCellType::CattleFarm, true, false, false, true, 1, false},
      {"no farm", GridCellType::Farm, true, true, false, true, 1, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RulesRealm realm(kPicture);
    auto* farm = realm.Cell(4, 4);
    farm->CellType = c.farm;
    realm.Build(4, 4, "I 0 0 0 False J 2 Food None");
    for (GridCell* n : farm->NeighboursList()) {
      n->CellType = GridCellType::Grass;
      // Every neighbour gets grass, at level 2 for pasture or level 0 for none.
      n->SetGrassLevel(c.pasture ? 2 : 0);
    }
    // Done after the loop, which would otherwise turn the road back into grass. It covers only the
    // eastern cell, so the pasture on the other sides stays.
    if (c.road) {
      GridCell* east = farm->Neighbours()[0];
      east->CellType = GridCellType::Path;
      realm.Build(east->X, east->Y, "O True 0");
    }
    if (c.busy) realm.Exclusive({RulesRealm::Line(CellActionType::Upgrading, farm)});
    realm.State->SetMarketCounters(c.markets, 0);
    const MobileType mobile = c.farm == GridCellType::CattleFarm ? MobileType::Cattle : MobileType::Sheep;
    ConstructionCost price;
    price.Silver = 10;
    realm.State->MobileCosts[mobile] = price;
    // The price is 10, so 10 in hand is just enough and 9 is one short.
    realm.State->SetPlayerResource(ResourceType::Silver, c.affordable ? 10 : 9);
    EXPECT_EQ(CellWork::CanBeginBuyingGrazer(*farm), c.canBuy);
  }
}

TEST(CellWorkHerdTest, TrackingDistanceComesFromTheHuntingSetup) {
  RulesRealm realm(kPicture);
  auto* farm = realm.Cell(4, 4);
  farm->CellType = GridCellType::Farm;
  // The number is 2 x 65536 + 1, and the tier is its low half. The distance of 10 + 1 below
  // confirms it.
  realm.Build(4, 4, "I 131073 0 0 False");  // tier 1
  // With no hunting setup registered the distance is 0, not an error.
  EXPECT_EQ(CellWork::TrackingDistance(*farm), 0);  // no hunting setup
  struct HuntingSetup : SystemManagerSetup {
    int32_t TierTrackingDistance(int32_t tier) const override { return 10 + tier; }
  } hunting;
  realm.State->SystemManagerSetups[SystemManagerType::Hunting] = &hunting;
  EXPECT_EQ(CellWork::TrackingDistance(*farm), 11);
  // This asks about a given tier and takes no notice of the cell's own: 10 + 3.
  EXPECT_EQ(CellWork::GetTierTrackingDistance(*farm, 3), 13);
}

}  // namespace

namespace {

TEST(CellWorkConstructionTest, ChangeByPlayerAndConstructWithThePrice) {
  evaluator_testing::EvaluatorRealm realm;
  // Two joined road cells, so the plain cell at (3, 4) has a road beside it to continue.
  for (int32_t x : {4, 5}) realm.Put(x, 4, GridCellType::Path).Path = true;
  GridCell* road = realm.Cell(4, 4);
  GridCell* beside = realm.Cell(3, 4);
  // A road may be extended on itself; any other type already there may not be
  // built again.
  EXPECT_TRUE(CellWork::CanChangeToByPlayer(*road, GridCellType::Path, 1));
  EXPECT_TRUE(CellWork::CanChangeToByPlayer(*beside, GridCellType::Path, 1));
  realm.Put(6, 6, GridCellType::Farm);
  EXPECT_FALSE(CellWork::CanChangeToByPlayer(*realm.Cell(6, 6), GridCellType::Farm, 0));

  ConstructionCost wood;
  wood.Wood = 5;
  realm.State->ConstructionCosts[GridCellType::Path] = wood;
  // One wood short of the price is refused, and the exact price is accepted further down. The
  // place is the same both times, so only the money decides.
  realm.State->SetPlayerResource(ResourceType::Wood, 4);
  EXPECT_FALSE(CellWork::CanConstruct(beside, GridCellType::Path, 1));
  realm.State->SetPlayerResource(ResourceType::Wood, 5);
  EXPECT_TRUE(CellWork::CanConstruct(beside, GridCellType::Path, 1));
  // A missing cell is answered with false, so callers need not check for one before asking.
  EXPECT_FALSE(CellWork::CanConstruct(nullptr, GridCellType::Path, 1));
}

}  // namespace
