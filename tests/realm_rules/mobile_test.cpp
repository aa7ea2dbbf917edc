/*
 * Checks the rules for moving and processing herds and the small state record that mobiles share.
 * The pasture tests feed candidate cells at different levels to the selection and look at what
 * remains. The herd tests change group size and running actions and ask again which processing is
 * allowed. The last test covers the mapping between cell actions and grazer actions and the text
 * form of the shared state.
 */
#include <stdexcept>

#include <gtest/gtest.h>

#include "realm/rules/SharedMobile.h"
#include "realm/rules/SharedStructure.h"
#include "tests/realm_rules/rules_fixture.h"

namespace {

using namespace VorudizovEdade;
using rules_testing::RulesRealm;

// Row 4: a pasture (level 2) in the middle with neighbours at levels 1, 2, 3.
constexpr std::string_view kPicture = R"(
  . . . . . . . .
  . . . . . . . .
  . . . . . . . .
  . . . . . . . .
  . . g1 g2 g3 . . .
  . . . . . . . .
  . . . . . . . .
  . . . . . . . .
)";

// Gives the listed cells grass, without which they would not be valid pasture, and returns them in
// the order given. The tests rely on that order when they compare results.
std::vector<GridCell*> Area(RulesRealm& realm, std::initializer_list<std::pair<int, int>> cells) {
  std::vector<GridCell*> area;
  for (auto [x, y] : cells) {
    realm.Cell(x, y)->SetGrassLevel(2);
    area.push_back(realm.Cell(x, y));
  }
  return area;
}

TEST(PastureTest, CattlePreferLowerCellsThenTheirOwnLevel) {
  RulesRealm realm(kPicture);
  GridCell* start = realm.Cell(3, 4);
  auto all = Area(realm, {{2, 4}, {4, 4}, {4, 5}});
  // The start is at level 2, so the three candidates now cover each case: (2, 4) is lower, (4, 4)
  // is higher and (4, 5) is level with it.
  realm.Cell(4, 5)->SetLevel(2);
  EXPECT_EQ(SharedMobile::ValidPastureCells(GrazerType::Cattle, start, all), (std::vector<GridCell*>{realm.Cell(2, 4)}));
  // Sheep prefer the higher cell.
  EXPECT_EQ(SharedMobile::ValidPastureCells(GrazerType::Sheep, start, all), (std::vector<GridCell*>{realm.Cell(4, 4)}));
  // No lower cell: the same level; none of that either: nothing.
  auto noLower = std::vector<GridCell*>{realm.Cell(4, 4), realm.Cell(4, 5)};
  EXPECT_EQ(SharedMobile::ValidPastureCells(GrazerType::Cattle, start, noLower),
            (std::vector<GridCell*>{realm.Cell(4, 5)}));
  // A higher cell alone is no choice for cattle, so the result is empty rather than a fallback.
  EXPECT_TRUE(SharedMobile::ValidPastureCells(GrazerType::Cattle, start, {realm.Cell(4, 4)}).empty());

  // From a farm every valid cell is a choice.
  start->CellType = GridCellType::SheepFarm;
  EXPECT_EQ(SharedMobile::ValidPastureCells(GrazerType::Cattle, start, all), all);
}

TEST(PastureTest, CropsWinAndInvalidCellsDrop) {
  RulesRealm realm(kPicture);
  GridCell* start = realm.Cell(3, 4);
  auto all = Area(realm, {{2, 4}, {4, 4}, {4, 5}});
  // The crop stands on the higher cell, which cattle would otherwise pass over in favour of (2,
  // 4).
  realm.Cell(4, 4)->CellType = GridCellType::Crop;
  EXPECT_EQ(SharedMobile::ValidPastureCells(GrazerType::Cattle, start, all), (std::vector<GridCell*>{realm.Cell(4, 4)}));
  // A crop being cleared is no pasture, nor grass at level 0.
  realm.Exclusive({RulesRealm::Line(CellActionType::Clearing, realm.Cell(4, 4))});
  EXPECT_FALSE(SharedMobile::IsValidPastureCell(GrazerType::Cattle, realm.Cell(4, 4)));
  realm.Cell(2, 4)->SetGrassLevel(0);
  EXPECT_FALSE(SharedMobile::IsValidPastureCell(GrazerType::Cattle, realm.Cell(2, 4)));
  // The clearing rules out (4, 4) and the bare grass rules out (2, 4), which leaves (4, 5) at the
  // start's own level. The callback picks the index among the remaining cells, here 0.
  EXPECT_EQ(SharedMobile::NextPastureCell(GrazerType::Cattle, start, all, [](int32_t) { return 0; }), realm.Cell(4, 5));
}

TEST(HerdTest, ProcessingNeedsAFullHerd) {
  RulesRealm realm(kPicture);
  // The herd has 3 of 4 animals, so each kind of processing is refused until the group size
  // reaches 4.
  auto& sheep = realm.Herd(3, 3, MobileType::Sheep, GrazerType::Sheep, 3, 4);
  for (auto action : {GrazerActionType::Shear, GrazerActionType::Butcher, GrazerActionType::Trade, GrazerActionType::Skin})
    EXPECT_FALSE(sheep.CanBeProcessed(action));
  sheep.Grazer()->GroupSize = 4;
  EXPECT_TRUE(sheep.CanBeProcessed(GrazerActionType::Shear));
  EXPECT_TRUE(sheep.CanBeProcessed(GrazerActionType::Butcher));
  // Being full is not enough: sheep can be shorn and butchered, while trading and skinning are for
  // cattle.
  EXPECT_FALSE(sheep.CanBeProcessed(GrazerActionType::Trade));
  // Wool growing back marks the herd as sheared, and that closes shearing although the herd is
  // still full.
  realm.Passive(realm.Cell(3, 3), {RulesRealm::Line(CellActionType::ProducingWool, realm.Cell(3, 3))});
  EXPECT_TRUE(sheep.HasBeenSheared());
  EXPECT_FALSE(sheep.CanBeProcessed(GrazerActionType::Shear));

  auto& cattle = realm.Herd(5, 5, MobileType::Cattle, GrazerType::Cattle, 2, 2);
  EXPECT_TRUE(cattle.CanBeProcessed(GrazerActionType::Skin));
  EXPECT_TRUE(cattle.CanBeProcessed(GrazerActionType::Trade));
  EXPECT_FALSE(cattle.CanBeProcessed(GrazerActionType::Shear));
  EXPECT_FALSE(cattle.CanBeProcessed(GrazerActionType::Butcher));

  // Grazing is an exclusive action as well, but it must not count as processing.
  realm.Exclusive({RulesRealm::Line(CellActionType::Grazing, realm.Cell(5, 5))});
  EXPECT_TRUE(cattle.IsGrazing());
  EXPECT_FALSE(cattle.IsBeingProcessed());
}

TEST(HerdTest, ActionMappingAndCommonComponent) {
  // Grazing has no grazer action and maps to None, so the mapping back cannot cover None and
  // throws for it below.
  EXPECT_EQ(SharedMobile::CellToGrazerAction(CellActionType::Grazing), GrazerActionType::None);
  EXPECT_EQ(SharedMobile::CellToGrazerAction(CellActionType::Shearing), GrazerActionType::Shear);
  for (auto a : {GrazerActionType::Skin, GrazerActionType::Shear, GrazerActionType::Trade, GrazerActionType::Butcher,
                 GrazerActionType::Clear}) {
    // Going to the cell action and back must return the same value, so no two of these actions may
    // share a cell action.
    EXPECT_EQ(SharedMobile::CellToGrazerAction(SharedMobile::GrazerToCellAction(a)), a);
  }
  try {
    SharedMobile::GrazerToCellAction(GrazerActionType::None);
    ADD_FAILURE() << "no error";
  } catch (const std::out_of_range& e) {
    EXPECT_STREQ(e.what(), "GrazerActionType to CellActionType unknown: None");
  }

  RulesRealm realm(kPicture);
  realm.State->Time = 12.5f;
  CommonMobileState common;
  // The text holds x and y, each followed by a space, and must come back in the same form from
  // Serialize.
  StringTextReader reader("4 7 ");
  common.Initialise(realm.State.get(), &reader, nullptr);
  EXPECT_EQ(common.PreviousCell(), realm.Cell(4, 7));
  // Reading the state stamps the move time with the realm's current time.
  EXPECT_EQ(common.LastMoveTimeForClientOnly, 12.5f);
  EXPECT_EQ(common.Serialize(false), "4 7 ");
  // With the flag set the previous cell is withheld and written as -1 -1, though the object still
  // holds it.
  EXPECT_EQ(common.Serialize(true), "-1 -1 ");
  common.SetPreviousCell(nullptr);
  // Clearing the previous cell also resets the move time, even though the realm's clock still
  // shows 12.5.
  EXPECT_EQ(common.LastMoveTimeForClientOnly, 0.0f);
}

}  // namespace
