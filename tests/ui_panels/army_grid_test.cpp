// The army setup panel's working army: card numbers and rank stars, which
// slots a unit may take, placing, swapping, removing and closing gaps.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "tuning/BattleSystemSetup.h"
#include "tuning/MilitaryConfig.h"
#include "ui/panels/UIArmyLayout.h"
#include "ui/panels/army/ArmyWorkingGrid.h"

namespace {

using namespace ZarizadirEzoder;
using A = ArmySetupActionType;
using Slots = std::vector<std::tuple<int32_t, int32_t, int32_t>>;  // id, X, Y

TEST(ArmyLayoutTest, CardsMapToLinesAndLanesAndOtherNumbersReadAsTheLastCard) {
  const std::vector<std::tuple<int32_t, int32_t, int32_t>> cases{
      {0, 2, 2}, {1, 2, 1}, {2, 2, 0}, {3, 1, 2}, {4, 1, 1}, {5, 1, 0},
      {6, 0, 2}, {7, 0, 1}, {8, 0, 0}, {9, 0, 0}, {-1, 0, 0}, {100, 0, 0}};
  for (const auto& [i, x, y] : cases) {
    int32_t gx = 7, gy = 7;
    UIArmyLayout::GetCoordinateFromIndex(i, gx, gy);
    EXPECT_EQ(std::make_pair(gx, gy), std::make_pair(x, y)) << "card " << i;
  }
}

TEST(ArmyLayoutTest, RankStarsStopAtThreeAndArtilleryHasNone) {
  const std::string s = "<Star>";
  for (const auto& [rank, stars] : std::vector<std::pair<int32_t, std::string>>{
           {0, s}, {1, s + s}, {2, s + s + s}, {5, s + s + s}, {-1, ""}})
    EXPECT_EQ(UIArmyLayout::GetRankString(UnitType::Swordsmen, rank, s), stars) << rank;
  for (int32_t rank : {0, 2, 5}) EXPECT_EQ(UIArmyLayout::GetRankString(UnitType::Trebuchet, rank, s), "") << rank;
}

// Records what the working army tells its panel.
struct RecordingView : IArmyGridView {
  std::vector<std::string> Events;
  int Applied = 0;
  void OnSlotCleared(int32_t x, int32_t y, bool animate) override {
    Events.push_back("clear " + std::to_string(x) + std::to_string(y) + (animate ? " fade" : ""));
  }
  void OnUnitSet(int32_t id, int32_t x, int32_t y, bool animate) override {
    Events.push_back("set " + std::to_string(id) + " " + std::to_string(x) + std::to_string(y) +
                     (animate ? " flash" : ""));
  }
  void OnUnitSlid(int32_t fromX, int32_t toX, int32_t y, bool animate) override {
    Events.push_back("slide " + std::to_string(fromX) + std::to_string(y) + ">" + std::to_string(toX) +
                     std::to_string(y) + (animate ? " ghost" : ""));
  }
  void OnApplyChanges() override { ++Applied; }
};

class ArmyGridTest : public ::testing::Test {
 protected:
  void SetUp() override { grid.Bind(&config, nullptr, &view); }
  void Own(int32_t id, UnitType type, int32_t tier = 0) {
    auto unit = std::make_unique<MilitaryConfig::Unit>();
    unit->ID(id);
    unit->Type(type);
    unit->TierIndex(tier);
    config.AddUnitToAvailableUnits(std::move(unit));
  }
  void Army(const Slots& slots) {
    grid.Army().clear();
    for (const auto& [id, x, y] : slots) grid.Army().emplace_back(id, x, y);
  }
  Slots Sorted() const {
    Slots slots;
    for (const auto& e : grid.Army()) slots.emplace_back(e.ID, e.SlotX, e.SlotY);
    std::sort(slots.begin(), slots.end());
    return slots;
  }
  bool Available(A action, int32_t id, int32_t x, int32_t y) const {
    return grid.IsSlotAvailableForAction(action, id, x, y);
  }
  std::vector<std::pair<int32_t, int32_t>> AvailableSlots(A action, int32_t id) const {
    std::vector<std::pair<int32_t, int32_t>> slots;
    for (int32_t x = 0; x < 3; ++x)
      for (int32_t y = 0; y < 3; ++y)
        if (Available(action, id, x, y)) slots.emplace_back(x, y);
    return slots;
  }

  MilitaryConfig config;
  RecordingView view;
  ArmyWorkingGrid grid;
};

TEST_F(ArmyGridTest, WithEveryLockableSlotLockedOnlyFiveSlotsCanHoldUnits) {
  grid.SetLockedSlots({{1, 1}, {2, 2}, {2, 1}, {2, 0}});
  Own(1, UnitType::Swordsmen);
  Own(2, UnitType::Spearmen);
  Own(3, UnitType::Trebuchet);
  Own(4, UnitType::Axemen);
  Own(5, UnitType::Macemen);
  // A full front line, so every slot behind it has a unit in front.
  Army({{1, 0, 0}, {2, 0, 1}, {4, 0, 2}});
  using Pairs = std::vector<std::pair<int32_t, int32_t>>;
  EXPECT_EQ(AvailableSlots(A::TappingScrollList, 5), (Pairs{{0, 0}, {0, 1}, {0, 2}, {1, 0}, {1, 2}}));
  EXPECT_TRUE(AvailableSlots(A::TappingScrollList, 3).empty()) << "artillery stands only in the locked line 2";
  grid.SetLockedSlots({});
  EXPECT_EQ(AvailableSlots(A::TappingScrollList, 3), (Pairs{{2, 0}, {2, 1}, {2, 2}}));
}

TEST_F(ArmyGridTest, ANonArtilleryUnitReachesTheBackLineOnlyBehindAUnitAndNeverTheMiddleLane) {
  Own(1, UnitType::Swordsmen);
  Own(2, UnitType::Spearmen);
  Own(3, UnitType::Axemen);
  Own(4, UnitType::Ballista);
  Army({{1, 0, 0}, {2, 1, 0}, {3, 0, 2}});
  for (A action : {A::TappingScrollList, A::DraggingScrollList}) {
    Own(9, UnitType::Macemen);
    EXPECT_TRUE(Available(action, 9, 2, 0)) << "behind (1, 0)";
    EXPECT_FALSE(Available(action, 9, 2, 1)) << "artillery only";
    EXPECT_FALSE(Available(action, 9, 2, 2)) << "nothing at (1, 2)";
    EXPECT_TRUE(Available(action, 4, 2, 1));
    EXPECT_FALSE(Available(action, 4, 0, 1)) << "artillery stands in line 2 only";
  }
  EXPECT_FALSE(Available(A::Idle, 9, 0, 1));
  EXPECT_FALSE(Available(A::TappingButtonGrid, 9, 0, 1));
}

TEST_F(ArmyGridTest, RemovingAFrontUnitPullsItsLaneDownExceptArtillery) {
  Own(1, UnitType::Swordsmen);
  Own(2, UnitType::Spearmen);
  Own(3, UnitType::Axemen);
  Own(4, UnitType::Trebuchet);
  Own(5, UnitType::Macemen);
  // Lane 0: three soldiers; lane 2: a soldier with artillery behind a gap-to-be.
  Army({{1, 0, 0}, {2, 1, 0}, {3, 2, 0}, {5, 0, 2}, {4, 2, 2}});
  grid.RemoveUnitfromDropButtons(1, 0, true);
  EXPECT_EQ(Sorted(), (Slots{{2, 0, 0}, {3, 1, 0}, {4, 2, 2}, {5, 0, 2}}));
  EXPECT_EQ(std::count(view.Events.begin(), view.Events.end(), std::string("slide 10>00 ghost")), 1);
  EXPECT_EQ(std::count(view.Events.begin(), view.Events.end(), std::string("slide 20>10 ghost")), 1);
  EXPECT_FALSE(grid.HasSlotInTheAir());

  grid.RemoveUnitfromDropButtons(5, 2, false);
  EXPECT_EQ(Sorted(), (Slots{{2, 0, 0}, {3, 1, 0}, {4, 2, 2}})) << "the artillery keeps its slot";
  EXPECT_EQ(view.Applied, 0) << "removing is no order by itself";
}

TEST_F(ArmyGridTest, PlacingSwappingAndReplacing) {
  Own(1, UnitType::Swordsmen);
  Own(2, UnitType::Spearmen);
  Own(3, UnitType::Axemen);
  Own(4, UnitType::Ballista);
  Own(6, UnitType::Macemen);

  // A list unit on an occupied slot replaces it; the occupant leaves the army.
  Army({{1, 0, 0}, {2, 1, 0}});
  EXPECT_TRUE(grid.TryPlaceOrSwapItemsAtSlot(6, 0, 0, A::TappingScrollList));
  EXPECT_EQ(Sorted(), (Slots{{2, 1, 0}, {6, 0, 0}}));
  EXPECT_EQ(view.Applied, 1);
  EXPECT_NE(std::find(view.Events.begin(), view.Events.end(), "set 6 00 flash"), view.Events.end());

  // Two grid units trade places when the traded army is valid.
  Army({{1, 0, 0}, {2, 1, 0}, {3, 0, 1}});
  grid.SetSlotInTheAir(0, 1);  // a grid tap took unit 3 from (0, 1)
  EXPECT_TRUE(grid.TryPlaceOrSwapItemsAtSlot(3, 0, 0, A::TappingButtonGrid));
  EXPECT_EQ(Sorted(), (Slots{{1, 0, 1}, {2, 1, 0}, {3, 0, 0}}));

  // Dragged from the grid onto an occupied slot where only the move is
  // valid: the artillery at (2, 1) may not trade into the front line, so it
  // leaves the army and the dragged unit takes its place... which no soldier
  // may take either; a soldier dragged onto the artillery comes back.
  Army({{1, 0, 1}, {2, 1, 1}, {4, 2, 1}});
  grid.SetSlotInTheAir(1, 1);
  grid.ClearUnitInGrid(1, 1, false);  // the drag lifted unit 2
  EXPECT_FALSE(grid.TryPlaceOrSwapItemsAtSlot(2, 2, 1, A::DraggingButtonGrid));
  EXPECT_EQ(Sorted(), (Slots{{1, 0, 1}, {2, 1, 1}, {4, 2, 1}}));
}

TEST_F(ArmyGridTest, WhenOnlyTheMoveIsValidTheOccupantLeavesInsteadOfMakingAnInvalidTrade) {
  Own(1, UnitType::Swordsmen);
  Own(2, UnitType::Spearmen);
  Own(3, UnitType::Axemen);
  Own(4, UnitType::Ballista);
  // The ballista is dragged from the artillery-only slot (2, 1) onto the
  // soldier at (2, 0): the ballista may stand there, the soldier may not
  // take (2, 1).
  Army({{1, 0, 0}, {2, 1, 0}, {3, 2, 0}, {4, 2, 1}});
  grid.SetSlotInTheAir(2, 1);
  bool canSwap = true;
  EXPECT_TRUE(grid.CanPlaceOrSwapUnitsAt(4, 2, 0, canSwap));
  EXPECT_FALSE(canSwap);
  grid.ClearUnitInGrid(2, 1, false);  // the drag lifted the ballista
  EXPECT_TRUE(grid.TryPlaceOrSwapItemsAtSlot(4, 2, 0, A::DraggingButtonGrid));
  EXPECT_EQ(Sorted(), (Slots{{1, 0, 0}, {2, 1, 0}, {4, 2, 0}}));
  std::vector<MilitaryConfig::ArmyUnitConfig> sent(grid.Army().begin(), grid.Army().end());
  EXPECT_TRUE(config.IsValidArmyConfig(sent, {})) << "the army handed on is always valid";
  EXPECT_EQ(view.Applied, 1);
}

TEST_F(ArmyGridTest, AUniqueTypeStandsInTheArmyOnlyOnce) {
  BattleSystemSetup settings;
  settings.Units = Array2D<std::unique_ptr<BattleSystemSetup::UnitSetup>>(static_cast<int32_t>(UnitType::Count), 1);
  auto unique = std::make_unique<BattleSystemSetup::UnitSetup>();
  unique->Unique = true;
  (*settings.Units)(static_cast<int32_t>(UnitType::LongswordKnights), 0) = std::move(unique);
  grid.Bind(&config, &settings, &view);
  Own(1, UnitType::LongswordKnights);
  Own(2, UnitType::LongswordKnights);
  Own(3, UnitType::Swordsmen);
  Army({{1, 0, 0}, {3, 0, 1}});
  EXPECT_TRUE(grid.TryPlaceOrSwapItemsAtSlot(2, 0, 2, A::TappingScrollList));
  EXPECT_EQ(Sorted(), (Slots{{2, 0, 2}, {3, 0, 1}}));
}

TEST_F(ArmyGridTest, AnInvalidDropFromTheListAddsNothing) {
  Own(1, UnitType::Swordsmen);
  Own(4, UnitType::Ballista);
  Own(7, UnitType::Macemen);
  Army({{1, 0, 0}, {4, 2, 1}});
  // A list unit has no slot in the air: it cannot be put back anywhere.
  EXPECT_FALSE(grid.TryPlaceOrSwapItemsAtSlot(7, 2, 1, A::DraggingScrollList));
  EXPECT_EQ(Sorted(), (Slots{{1, 0, 0}, {4, 2, 1}}));
  EXPECT_EQ(view.Applied, 0);
}

}  // namespace
