/*
 * Feeds cell lines as text to a client grid and checks what ends up in the cell, its structure and
 * its herd. Text made by Line goes through the fixture's Read into cells of the grid; the
 * fixture's Section records the cells and dirty terrain handed to it, and its State logs
 * structures and mobiles coming and going. Those records build up over a test, so the order of
 * reads matters and some tests clear them between steps. The display factory and name checks need
 * no realm.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "realm/display/ClientStructure.h"
#include "base/FormatError.h"
#include "tests/realm_display/display_fixture.h"

namespace {

using namespace display_testing;

std::string Line(int x, int y, const std::string& rest) {
  return "B " + std::to_string(x) + " " + std::to_string(y) + " " + rest + "\n";
}

TEST(ClientGridCellTest, FirstLineReachesTheSectionAndIdenticalLinesDoNot) {
  DisplayRealm realm;
  const std::string grass = Line(3, 3, "10 2 1 0 0 I 2 0 15 0");
  realm.Read(grass);
  ASSERT_EQ(realm.Section.Changed.size(), 1u);
  // Before its first line a cell has type None and level -1, so even a plain grass line counts as
  // a change.
  EXPECT_EQ(realm.Section.Changed[0].OldType, ::GridCellType::None);
  EXPECT_EQ(realm.Section.Changed[0].OldLevel, -1);
  ClientGridCell& cell = *realm.Cell(3, 3);
  EXPECT_EQ(cell.CellType, ::GridCellType::Grass);
  EXPECT_EQ(cell.Level(), 2);
  EXPECT_EQ(cell.GrassLevel(), 1);
  EXPECT_FLOAT_EQ(cell.Position.y, 20.0f);
  EXPECT_FALSE(cell.IsWetted);

  realm.Read(grass);
  EXPECT_EQ(realm.Section.Changed.size(), 1u);
  // A dirty cell is handed over even when its line changed nothing.
  cell.SetDirty(true);
  realm.Read(grass);
  EXPECT_EQ(realm.Section.Changed.size(), 2u);
  // Every word of the line lands in the cell.
  realm.Read(Line(3, 3, "10 2 1 3 4 F 2 4294967301 3 2"));
  EXPECT_EQ(cell.WaterDistance, 3);
  EXPECT_EQ(cell.WaterCount(), 4);
  EXPECT_TRUE(cell.IsWetted);
  // 4294967301 is 2^32 + 5, so an invader id cut to 32 bits would come out as 5 and fail here.
  EXPECT_EQ(cell.Invader, 4294967301u);
  EXPECT_EQ(cell.AssignedMaster(), static_cast<::MasterType>(3));
  EXPECT_EQ(cell.ResidentUnit(), static_cast<::UnitType>(2));
}

TEST(ClientGridCellTest, StructureStatesAreReadAndKeptAcrossLines) {
  DisplayRealm realm;
  // A stone deposit: common and extractable sections; "D" and unknown
  // characters are skipped.
  realm.Read(Line(2, 2, "4 2 0 0 0 I 2 0 15 0 D F 1 False z G Stone 12 5 E"));
  ClientGridCell& cell = *realm.Cell(2, 2);
  ClientStructure* structure = cell.GetClientStructure();
  ASSERT_NE(structure, nullptr);
  EXPECT_EQ(cell.Structure, structure);
  EXPECT_TRUE(structure->Dirty);
  ASSERT_NE(structure->Extractable(), nullptr);
  EXPECT_EQ(structure->Extractable()->ExtractableResourceValue(), 12);
  // The whole list is compared, so creating the structure must be announced exactly once.
  EXPECT_EQ(realm.State->Events, std::vector<std::string>{"+structure 2,2"});

  // The same type keeps the structure object; a line with only F keeps the
  // extractable component, and H replaces it.
  structure->Dirty = false;
  realm.Read(Line(2, 2, "4 2 0 0 0 I 2 0 15 0 F 3 False E"));
  EXPECT_EQ(cell.GetClientStructure(), structure);
  EXPECT_TRUE(structure->Dirty);
  EXPECT_EQ(structure->Common().Direction(), 3);
  EXPECT_EQ(structure->Extractable()->ExtractableResourceValue(), 12);
  // 1310740 is 20 * 65536 + 20: both 16-bit halves hold the expected 20, and the raw word itself
  // must not come through as the value.
  realm.Read(Line(2, 2, "4 2 0 0 0 I 2 0 15 0 H Stone 1310740 5 E"));
  EXPECT_EQ(structure->Extractable()->ExtractableResourceValue(), 20);

  // Another type destroys it first; grass has no structure.
  realm.Read(Line(2, 2, "10 2 0 0 0 I 2 0 15 0"));
  EXPECT_EQ(cell.GetClientStructure(), nullptr);
  EXPECT_EQ(cell.Structure, nullptr);
  EXPECT_EQ(realm.State->Events.back(), "-structure 2,2");

  // States that run out before "E" are a malformed message.
  EXPECT_THROW(realm.Read(Line(2, 2, "4 2 0 0 0 I 2 0 15 0 F 1 False")), FormatError);
}

TEST(ClientGridCellTest, DisplayFactoryCoversTheBuildingTypes) {
  int withDisplay = 0;
  for (int32_t t = 0; t < static_cast<int32_t>(::GridCellType::Count); ++t)
    withDisplay += HasStructureDisplay(static_cast<::GridCellType>(t)) ? 1 : 0;
  // The total is pinned, so giving another cell type a display, or taking one away, means changing
  // this number too.
  EXPECT_EQ(withDisplay, 48);
  for (auto type : {::GridCellType::Grass, ::GridCellType::Sea, ::GridCellType::TownWall, ::GridCellType::FishingBoat,
                    ::GridCellType::Tree})
    EXPECT_FALSE(HasStructureDisplay(type));
  for (auto type : {::GridCellType::Raising, ::GridCellType::Lowering, ::GridCellType::Base, ::GridCellType::VikingBarracks})
    EXPECT_TRUE(HasStructureDisplay(type));
}

TEST(ClientGridCellTest, HerdsComeAndGoWithTheirLine) {
  DisplayRealm realm;
  ClientGridCell& cell = *realm.Cell(4, 5);
  realm.Read(Line(4, 5, "10 2 3 0 0 I 0 0 15 0 F 4 4 P Sheep 3 5 E"));
  ClientMobile* herd = cell.GetClientMobile();
  ASSERT_NE(herd, nullptr);
  EXPECT_EQ(cell.Mobile, herd);
  EXPECT_EQ(herd->Type, VorudizovEdade::MobileType::Sheep);
  EXPECT_TRUE(herd->Dirty);
  ASSERT_NE(herd->Grazer(), nullptr);
  EXPECT_TRUE(cell.HasSheep());

  // A section that stops at another character leaves Dirty unset.
  herd->Dirty = false;
  // The herd word is still 0, so the same herd object must stay even though its state is cut short
  // by Q.
  realm.Read(Line(4, 5, "10 2 3 0 0 I 0 0 15 0 F -1 0 Q"));
  EXPECT_EQ(cell.GetClientMobile(), herd);
  EXPECT_FALSE(herd->Dirty);

  // Cattle replace the sheep; None removes the herd.
  realm.Read(Line(4, 5, "10 2 3 0 0 I 1 0 15 0 F -1 0 P Cattle 2 4 E"));
  // The herd is fetched from the cell again, because the pointer held above belonged to the sheep
  // that were replaced.
  ASSERT_NE(cell.GetClientMobile(), nullptr);
  EXPECT_EQ(cell.GetClientMobile()->Type, VorudizovEdade::MobileType::Cattle);
  realm.Read(Line(4, 5, "10 2 3 0 0 I 2 0 15 0"));
  EXPECT_EQ(cell.GetClientMobile(), nullptr);
  EXPECT_EQ(cell.Mobile, nullptr);
  // Replacing sheep by cattle shows as a removal followed by an addition, so the old herd must be
  // reported gone before the new one is reported.
  EXPECT_EQ(realm.State->Events,
            (std::vector<std::string>{"+mobile", "-mobile", "+mobile", "-mobile"}));
}

TEST(ClientGridCellTest, LevelWaterAndHarbourChangesQueueTerrainUpkeep) {
  DisplayRealm realm;
  realm.FillGrass();
  // A watery neighbour of (5,5).
  realm.Read(Line(6, 5, "10 2 0 0 3 I 2 0 15 0") + "Q");
  // Drops what filling the grid and adding the water queued, so the checks below see only the
  // level change.
  realm.Section.TerrainDirty.clear();

  realm.Read(Line(5, 5, "10 3 0 0 0 I 2 0 15 0") + "Q");
  // A reference to the section's own list: later reads show up in it, and clearing it resets the
  // section's record.
  auto& dirty = realm.Section.TerrainDirty;
  EXPECT_NE(std::find(dirty.begin(), dirty.end(), realm.Cell(5, 5)), dirty.end());
  // The neighbour's own line did not change; it is queued because the level beside its water did.
  EXPECT_NE(std::find(dirty.begin(), dirty.end(), realm.Cell(6, 5)), dirty.end());
  EXPECT_FALSE(realm.Grid->HasDirtyTerrain());

  // Harbour to grass with level and water unchanged is still queued.
  realm.Read(Line(3, 3, "40 2 0 0 0 I 2 0 15 0 F 0 False E") + "Q");
  dirty.clear();
  realm.Read(Line(3, 3, "10 2 0 0 0 I 2 0 15 0") + "Q");
  EXPECT_NE(std::find(dirty.begin(), dirty.end(), realm.Cell(3, 3)), dirty.end());
  dirty.clear();
  realm.Read(Line(3, 3, "10 2 0 0 0 I 2 0 15 0") + "Q");
  EXPECT_TRUE(dirty.empty());
}

TEST(ClientGridCellTest, RiverDirections) {
  // Water neighbours at the cell's level in the directions given; the
  // river's direction (or -1) and whether it runs straight.
  const struct {
    // Opposite neighbours give a straight river named by the lower direction. Two that lie two
    // steps apart give a bend, numbered (first + 5) mod 6 going round: {0, 2} gives 5, and {0, 4},
    // which runs from 4 round to 0, gives 9 mod 6 = 3. Adjacent, single or three water neighbours
    // give -1.
    std::vector<int32_t> water;
    int32_t direction;
    bool straight;
  } cases[] = {
      {{0, 3}, 0, true}, {{1, 4}, 1, true}, {{0, 2}, 5, false}, {{0, 4}, 3, false},
      {{0, 1}, -1, false}, {{0}, -1, false}, {{0, 2, 4}, -1, false},
  };
  for (const auto& c : cases) {
    // A new realm for each case keeps the water of the previous one from counting as a neighbour.
    DisplayRealm realm;
    realm.FillGrass();
    ClientGridCell& cell = *realm.Cell(5, 5);
    for (int32_t direction : c.water) {
      GridCell* n = cell.Neighbours()[direction];
      realm.Read(Line(n->X, n->Y, "10 2 0 0 2 I 2 0 15 0") + "Q");
    }
    // Starts as true so that the bends and the -1 cases prove the call itself sets it to false.
    bool straight = true;
    EXPECT_EQ(cell.GetRiverDirection(straight), c.direction);
    EXPECT_EQ(straight, c.straight);
  }
}

TEST(ClientGridCellTest, Names) {
  EXPECT_EQ(ClientGridCell::GetLocalizedTerrainHeight(0), ::LocalizedStringID::Very_Low_Terrain_Name);
  EXPECT_EQ(ClientGridCell::GetLocalizedTerrainHeight(5), ::LocalizedStringID::Very_High_Terrain_Name);
  // Heights 0 to 5 have names; one step past either end must give None instead of reading outside
  // the names.
  EXPECT_EQ(ClientGridCell::GetLocalizedTerrainHeight(6), ::LocalizedStringID::None);
  EXPECT_EQ(ClientGridCell::GetLocalizedTerrainHeight(-1), ::LocalizedStringID::None);
  const struct {
    ::GridCellType type;
    bool burnt;
    ::LocalizedStringID id;
  } cases[] = {
      {::GridCellType::PineForest, true, ::LocalizedStringID::Pine_Trees_Burnt_Name},
      {::GridCellType::DecidForest, false, ::LocalizedStringID::Birch_Trees_Name},
      {::GridCellType::Riverbed, false, ::LocalizedStringID::Mud_Name},
      {::GridCellType::Harbour, false, ::LocalizedStringID::Fishing_Boat_Name},
      {::GridCellType::Tree, false, ::LocalizedStringID::None},
      {::GridCellType::Count, false, ::LocalizedStringID::None},
  };
  // Types without a name of their own, and even the Count marker, must give None.
  for (const auto& c : cases)
    EXPECT_EQ(ClientGridCell::GetLocalizedNameID(c.type, c.burnt, ::ResourceType::None), c.id);
}

}  // namespace
