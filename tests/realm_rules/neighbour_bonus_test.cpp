/*
 * Checks the bonus a building draws from its six neighbours: its kind, its value and which
 * neighbours count towards it. Buildings are placed around the centre cell in neighbour order, and
 * the bonus is then asked for by cell and building type. The type is passed separately, so a bonus
 * can also be asked for a building that does not stand there yet. The last test counts the
 * buildings with a bonus over the whole realm.
 */
#include <gtest/gtest.h>

#include "realm/rules/NeighbourBonuses.h"
#include "realm/rules/RealmTuningQueries.h"
#include "tests/realm_rules/evaluator_fixture.h"

namespace {

using namespace VorudizovEdade;
using evaluator_testing::EvaluatorRealm;
using B = NeighboursBonusType;
using T = GridCellType;

// The centre (4, 4) and its six neighbours in neighbour order.
struct BonusRealm : EvaluatorRealm {
  // The list is fetched anew on each call; its order decides which cell a building lands on, so
  // tests can refer to a neighbour by index.
  std::vector<GridCell*> Ring() { return Cell(4, 4)->NeighboursList(); }
  // Buildings around the centre, one per neighbour in order.
  void Around(std::initializer_list<T> types) {
    size_t i = 0;
    for (T type : types) {
      // A seventh building would make at() throw, as the ring has six cells. Neighbours beyond the
      // given types keep what they had.
      GridCell* cell = Ring().at(i++);
      Put(cell->X, cell->Y, type);
    }
  }
};

TEST(NeighbourBonusTest, RulesByBuildingType) {
  struct Case {
    const char* name;
    T centre;
    std::vector<T> around;
    B kind;
    int32_t value;
    size_t contributors;
  };
  // The value need not grow evenly with the contributors. A harbour needs both a market and a
  // tavern: the tavern enables the bonus without counting, so market and tavern give 10 with 1
  // contributor, and two dwellings more give 30 with 3. Three dwellings bring a church 2 with 2
  // contributors, while six bring 10 with 6.
  const Case cases[] = {
      {"harbour, market and tavern", T::Harbour, {T::Market, T::Tavern}, B::FishingBonus, 10, 1},
      {"harbour, dwelling and tavern", T::Harbour, {T::Houses, T::Tavern}, B::None, 0, 0},
      {"harbour, all three", T::Harbour, {T::Slums, T::Market, T::Mansions, T::Tavern}, B::FishingBonus, 30, 3},
      {"market, four military", T::Market, {T::Barracks, T::Stables, T::Church, T::Workshop}, B::MilitaryWorkerBonus,
       3, 3},
      {"houses without blacksmith", T::Houses, {T::Market, T::Tavern}, B::None, 0, 0},
      {"houses with all three", T::Houses, {T::Tavern, T::Blacksmith, T::Market}, B::WorkerCreationBonus, 50, 3},
      {"barracks, castle and tavern", T::Barracks, {T::Base, T::Tavern}, B::UnitAttackBonus, 1, 1},
      {"church, three dwellings", T::Church, {T::Slums, T::Houses, T::Mansions}, B::OrderCooldownBonus, 2, 2},
      {"church, six dwellings", T::Church, {T::Slums, T::Houses, T::Mansions, T::Slums, T::Houses, T::Mansions},
       B::OrderCooldownBonus, 10, 6},
      {"workshop", T::Workshop, {T::Base, T::Church, T::Tavern}, B::None, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    BonusRealm realm;
    realm.Put(4, 4, c.centre);
    size_t i = 0;
    for (T type : c.around) {
      GridCell* cell = realm.Ring().at(i++);
      realm.Put(cell->X, cell->Y, type);
    }
    // Starting from -1 shows that the value is written even without a bonus, where it must become
    // 0.
    int32_t value = -1;
    NeighboursBonus::Contributors contributors;
    EXPECT_EQ(NeighboursBonus::Calculate(*realm.Cell(4, 4), c.centre, value, contributors), c.kind);
    EXPECT_EQ(value, c.value);
    EXPECT_EQ(contributors.size(), c.contributors);
  }
}

TEST(NeighbourBonusTest, HarbourContributorsAndTypesPresent) {
  BonusRealm realm;
  realm.Put(4, 4, T::Harbour);
  realm.Around({T::Tavern, T::Market});
  NeighboursBonus::Contributors contributors;
  int32_t value = 0;
  NeighboursBonus::Calculate(*realm.Cell(4, 4), T::Harbour, value, contributors);
  // The tavern went to index 0 and the market to index 1, and only the market contributes.
  EXPECT_EQ(std::vector<GridCell*>(contributors.begin(), contributors.end()), std::vector<GridCell*>{realm.Ring()[1]});

  // Without a market: no bonus, yet the dwelling and the tavern are listed.
  BonusRealm other;
  other.Put(4, 4, T::Harbour);
  other.Around({T::Tavern, T::Houses});
  EXPECT_EQ(NeighboursBonus::Calculate(*other.Cell(4, 4), T::None), B::None);
  auto types = NeighboursBonus::AdjacentContributorTypes(*other.Cell(4, 4), T::Harbour);
  ASSERT_TRUE(types);
  // The tavern was placed first but is listed last, so the list does not follow the placement.
  EXPECT_EQ(std::vector<T>(types->begin(), types->end()), (std::vector<T>{T::Houses, T::Tavern}));
}

TEST(NeighbourBonusTest, BuildingsThatDoNotCount) {
  BonusRealm realm;
  realm.Around({T::Blacksmith, T::Market});
  // A neighbour under construction or in ruins is not present.
  realm.Running(CellActionType::Construct, realm.Ring()[1]);
  std::optional<NeighboursBonus::Values> values;
  // The centre is still grass here; the details are worked out for mansions as if they stood on
  // it.
  NeighbousBonusDetails mansions(*realm.Cell(4, 4), T::Mansions);
  EXPECT_EQ(mansions.BonusType(), B::WorkerCreationBonus);
  EXPECT_EQ(mansions.ActiveValue(), 10);
  EXPECT_EQ(mansions.PotentialValues(), NeighboursBonus::TownResidenceBonusValues);

  // A market being built has no bonus of its own type; a clear cell none.
  realm.Put(4, 4, T::Market);
  // This replaces the blacksmith at index 0, so the market has a military neighbour and lacks a
  // bonus only because it is being built.
  realm.Around({T::Barracks});
  realm.Running(CellActionType::Construct, realm.Cell(4, 4));
  EXPECT_EQ(NeighboursBonus::PotentialBonuses(*realm.Cell(4, 4), values), B::None);
  // The optional stays empty when there is no bonus, so callers must check it before reading
  // values.
  EXPECT_FALSE(values);
  EXPECT_FALSE(NeighboursBonus::AdjacentContributorTypes(*realm.Cell(4, 4), T::Market));
  EXPECT_EQ(NeighboursBonus::PotentialBonuses(*realm.Cell(2, 2), T::Grass, values), B::None);
}

TEST(NeighbourBonusTest, MarketStaffsSoldiersFromMilitaryNeighbours) {
  BonusRealm realm;
  realm.Put(4, 4, T::Market);
  realm.Around({T::Barracks, T::Stables});
  NeighbousBonusDetails market(*realm.Cell(4, 4), T::Market);
  EXPECT_EQ(market.BonusType(), B::MilitaryWorkerBonus);
  // The barracks and the stables count one each.
  EXPECT_EQ(market.ActiveValue(), 2);
  EXPECT_EQ(market.ContributingNeighbours().size(), 2u);
}

}  // namespace

namespace {

TEST(NeighbourBonusTest, RealmCountsTownBuildingsWithABonus) {
  BonusRealm realm;
  realm.PutCastle(2, 2);
  // A church with three dwellings has a bonus; a lone market has none.
  realm.Put(4, 4, T::Church).TownBuilding = true;
  // The houses are town buildings too, but they have no blacksmith next to them and so no bonus of
  // their own. Only the church is left to count.
  for (GridCell* cell : {realm.Ring()[0], realm.Ring()[1], realm.Ring()[2]})
    realm.Put(cell->X, cell->Y, T::Houses).TownBuilding = true;
  realm.Put(7, 6, T::Market).TownBuilding = true;
  // All 81 cells are unlocked, so the lock state cannot decide which buildings are counted.
  for (int32_t x = 0; x < 9; ++x)
    for (int32_t y = 0; y < 9; ++y) realm.Cell(x, y)->LockType = GridCellLockingType::Unlocked;
  EXPECT_EQ(RealmTuningQueries::TownBuildingsWithNeighbourBonusesCount(*realm.State), 1);
}

}  // namespace
