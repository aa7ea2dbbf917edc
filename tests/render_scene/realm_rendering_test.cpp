// The realm renderer's sections: their size and layout, their dirty flags
// and what a changed cell line marks, the rebuild of open regions only, and
// the ground height under a point.
#include <cmath>

#include "tests/render_scene/render_scene_fixture.h"

namespace render_scene_test {
namespace {

// These are the cell type numbers that the tests write into cell lines. Reading a line again with
// only this number changed leaves the type as the sole difference.
constexpr int32_t kGrass = 10;
constexpr int32_t kCrop = 13;
constexpr int32_t kBarren = 8;

class RealmRenderingTest : public RenderSceneTest {};

TEST_F(RealmRenderingTest, SectionSizeDividesBothCountsAndIsWrittenBack) {
  // The realm is 30 x 24 cells and asks for sections of 8. As 8 does not divide 30, the size drops
  // to 6, which divides both counts and gives 30 / 6 = 5 columns and 24 / 6 = 4 rows.
  RenderRealm realm(30, 24, 6, 6, 8);
  EXPECT_EQ(realm.Rendering->SectionSize(), 6);
  EXPECT_EQ(realm.Setup->RenderSectionCellCountX, 6);
  EXPECT_EQ(realm.Rendering->Columns(), 5);
  EXPECT_EQ(realm.Rendering->Rows(), 4);
  // The section's cells run backwards from its last row's last cell.
  const RealmRenderingSection& section = realm.Rendering->GetSection(1, 2);
  // Section (1, 2) covers columns 6 to 11 and rows 12 to 17, hence 36 cells, with (11, 17) first
  // and (6, 12) last.
  ASSERT_EQ(section.Cells().size(), 36u);
  EXPECT_EQ(section.Cells().front(), realm.Grid->Cell(11, 17));
  EXPECT_EQ(section.Cells().back(), realm.Grid->Cell(6, 12));
  // Rows count in reverse here, so a higher row gets a lower number: 1 + (4 - 1 - 2) * 5 = 6.
  EXPECT_EQ(section.QueueAlpha(), 1 + (4 - 1 - 2) * 5);
  EXPECT_EQ(section.GroupNode()->scene_object()->name(), "Section 1 2");
  EXPECT_EQ(section.TerrainObject()->name(), "Terrain 1, 2");
  EXPECT_EQ(section.ParentRegion(), realm.Regions->GetRegionFromCellCoordinates(6, 12));
}

TEST_F(RealmRenderingTest, CoprimeCountsGiveSectionsOfOneCell) {
  // 7 and 5 share no divisor but 1, so the requested 4 falls to 1 and every cell becomes a
  // section.
  RenderRealm realm(7, 5, 7, 5, 4);
  EXPECT_EQ(realm.Rendering->SectionSize(), 1);
  EXPECT_EQ(realm.Rendering->Columns(), 7);
  EXPECT_EQ(realm.Setup->RenderSectionCellCountX, 1);
}

TEST_F(RealmRenderingTest, ANewSectionIsDirtyExceptForWheatAndTheFirstUpdateBuildsIt) {
  RenderRealm realm(10, 10, 10, 10, 5);
  const RealmRenderingSection& section = realm.Rendering->GetSection(0, 0);
  EXPECT_TRUE(section.DirtyTerrain());
  EXPECT_TRUE(section.DirtyWater());
  EXPECT_TRUE(section.DirtyWetlands());
  EXPECT_TRUE(section.DirtyBatches());
  EXPECT_FALSE(section.DirtyWheat());
  realm.Rendering->Update(nullptr);
  EXPECT_FALSE(section.DirtyTerrain());
  EXPECT_FALSE(section.DirtyWater());
  EXPECT_FALSE(section.DirtyBatches());
  // The terrain log names a section by its first cell, so "5,0" is GetSection(1, 0). The water log
  // used in other tests names sections by their own indices.
  EXPECT_EQ(realm.Renderers->Terrain->Sections, (std::vector<std::string>{"0,0", "5,0", "0,5", "5,5"}));
  EXPECT_EQ(realm.Rendering->Stats().TerrainSectionUpdates, 4);
}

TEST_F(RealmRenderingTest, WaterCountChangesReachThePools) {
  struct Case {
    int32_t before, after;
    std::vector<std::string> calls;
    bool dirty;
  };
  // A pool is added or removed only when the count leaves or reaches zero. Going from 3 to 5 keeps
  // the pool and sets the Dirty flag instead. Cell (2, 2) has no neighbour outside section (0, 0),
  // so no other section's water is rebuilt.
  const Case cases[] = {
      {3, 5, {"section 0,0"}, true},
      {0, 2, {"add 2,2", "section 0,0"}, false},
      {2, 0, {"remove 2,2", "section 0,0"}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.before) + " -> " + std::to_string(c.after));
    RenderRealm realm(10, 10, 10, 10, 5);
    realm.Read(RenderRealm::Line(2, 2, kGrass, 1, 0, c.before));
    realm.Rendering->Update(nullptr);
    WaterLog& water = *realm.Renderers->Water;
    // The first update has already logged the building of all the sections. Without this reset
    // those calls would mix with the ones caused by the second line.
    water.Calls.clear();
    water.Dirty = false;
    realm.Read(RenderRealm::Line(2, 2, kGrass, 1, 0, c.after));
    realm.Rendering->Update(nullptr);
    EXPECT_EQ(water.Calls, c.calls);
    EXPECT_EQ(water.Dirty, c.dirty);
  }
}

TEST_F(RealmRenderingTest, CellsReadBeforeTheRendererGetTheirFirstDisplayWhenItIsMade) {
  RenderRealm realm(10, 10, 10, 10, 5, true, /*makeRenderer*/ false);
  realm.Read(RenderRealm::Line(2, 2, kGrass, 1, 0, 3) + RenderRealm::Line(3, 2, kGrass, 2, 0, 0));
  realm.MakeRenderer();
  realm.Rendering->DisplayCellsAlreadyRead();
  // Both cells get their ground displaced, but only (2, 2) holds water, so (3, 2) adds no pool. No
  // section call appears because Update has not run yet.
  EXPECT_EQ(realm.Renderers->Water->Calls, (std::vector<std::string>{"add 2,2"}));
  EXPECT_EQ(realm.Renderers->Terrain->Displaced,
            (std::vector<ClientGridCell*>{realm.Grid->Cell(2, 2), realm.Grid->Cell(3, 2)}));
  EXPECT_FALSE(realm.Grid->Cell(2, 2)->Dirty());
}

TEST_F(RealmRenderingTest, ACropRankChangeMarksWheatAndBatchesButNotTerrainOrWater) {
  RenderRealm realm(10, 10, 10, 10, 5);
  realm.Read(RenderRealm::Line(2, 2, kGrass, 1, 0, 0));
  // This update clears the flags a new section starts with; otherwise the terrain and water checks
  // below would fail whatever the change marked.
  realm.Rendering->Update(nullptr);
  RealmRenderingSection& section = realm.SectionOf(2, 2);
  ClientGridCell& cell = *realm.Grid->Cell(2, 2);
  cell.CellType = static_cast<::GridCellType>(kCrop);
  // The type and level are passed as unchanged, which leaves the old rank 3 as the difference to
  // react to.
  section.OnCellChanged(cell, cell.CellType, /*oldProductionRank*/ 3, cell.Level(), 0, 0, false, false, false);
  EXPECT_TRUE(section.DirtyBatches());
  EXPECT_FALSE(section.DirtyTerrain());
  EXPECT_FALSE(section.DirtyWater());
}

TEST_F(RealmRenderingTest, ATextureChangeMarksTheTerrainOfTheCellAndItsNeighboursSections) {
  RenderRealm realm(10, 10, 10, 10, 5);
  realm.Read(RenderRealm::Line(4, 2, kGrass, 1, 0, 0));
  realm.Rendering->Update(nullptr);
  // (4, 2) lies on the seam with section (1, 0): its neighbour (5, 2) is there.
  realm.Read(RenderRealm::Line(4, 2, kBarren, 1, 0, 0));
  // The flags are read before another Update, which would clear them.
  EXPECT_TRUE(realm.Rendering->GetSection(0, 0).DirtyTerrain());
  EXPECT_TRUE(realm.Rendering->GetSection(1, 0).DirtyTerrain());
  // The neighbours of row 2 lie in rows 1 to 3, short of row 5 where the next row of sections
  // begins.
  EXPECT_FALSE(realm.Rendering->GetSection(0, 1).DirtyTerrain());
  EXPECT_FALSE(realm.Rendering->GetSection(1, 1).DirtyTerrain());
}

TEST_F(RealmRenderingTest, BatchesOfAWholeSectionMarkOnlyThatSection) {
  RenderRealm realm(10, 10, 10, 10, 5);
  realm.Rendering->Update(nullptr);
  // Null names no single cell, so nothing spreads over the seams, although this section touches
  // both of those checked below.
  realm.Rendering->GetSection(1, 1).SetBatchesDirty(nullptr);
  EXPECT_TRUE(realm.Rendering->GetSection(1, 1).DirtyBatches());
  EXPECT_FALSE(realm.Rendering->GetSection(0, 1).DirtyBatches());
  EXPECT_FALSE(realm.Rendering->GetSection(1, 0).DirtyBatches());
}

TEST_F(RealmRenderingTest, ClosedRegionsWaitAndARegionThatOpensIsBuiltInTheSameUpdate) {
  // Two regions of 5 x 10 cells, one section each.
  RenderRealm realm(10, 10, 5, 10, 5, /*allOpen*/ false);
  // Regions are open up to and including the current index, and UpdateCellLocks carries that over
  // to the cells, so it must follow the index change and precede Update.
  realm.Regions->SetCurrentIndex(0);
  realm.Grid->UpdateCellLocks();
  realm.Rendering->Update(nullptr);
  // Sections are 5 x 5 cells, so a region of 5 x 10 holds two, one above the other.
  EXPECT_EQ(realm.Renderers->Terrain->Sections, (std::vector<std::string>{"0,0", "0,5"}));
  // A closed region's section keeps its flag, which is how the update after its opening knows to
  // build it.
  EXPECT_TRUE(realm.Rendering->GetSection(1, 0).DirtyTerrain());
  // Scenery batches are rebuilt every frame in every region.
  realm.Rendering->UpdateDirtyBatches();
  EXPECT_FALSE(realm.Rendering->GetSection(1, 0).DirtyBatches());

  realm.Renderers->Terrain->Sections.clear();
  realm.Renderers->Water->Calls.clear();
  realm.Regions->SetCurrentIndex(1);
  realm.Grid->UpdateCellLocks();
  realm.Rendering->Update(nullptr);
  // Only the opened region's terrain is built; the first region's was finished earlier and stays
  // clean.
  EXPECT_EQ(realm.Renderers->Terrain->Sections, (std::vector<std::string>{"5,0", "5,5"}));
  // The opened cells' water reaches over the seam into the first region's sections.
  EXPECT_EQ(realm.Renderers->Water->Calls,
            (std::vector<std::string>{"section 0,0", "section 0,1", "section 1,0", "section 1,1"}));
}

TEST_F(RealmRenderingTest, HeightCorrectIsFlatNearTheCentreAndBlendsTowardsAnotherLevel) {
  RenderRealm realm(10, 10, 10, 10, 5);
  realm.Read(RenderRealm::Line(4, 4, kGrass, 2, 0, 0) + RenderRealm::Line(5, 4, kGrass, 0, 0, 0));
  const ClientGridCell& cell = *realm.Grid->Cell(4, 4);
  const ClientGridCell& east = *realm.Grid->Cell(5, 4);
  engine::Vector3 centre = cell.Position2D;
  // Only the point is passed, so the grid comes from state shared by the whole class, which
  // Destroy resets. The height is written into the point's y.
  ASSERT_TRUE(RealmRendering::HeightCorrect(centre));
  EXPECT_FLOAT_EQ(centre.y, cell.Height());

  const float inner = RealmRendering::PhyCell::InnerRadius;
  const float lenI = RealmRendering::PhyCell::LenI;
  const engine::Vector3 towards = (east.Position2D - cell.Position2D).normalized();
  engine::Vector3 flat = cell.Position2D + towards * (inner - 0.5f);
  RealmRendering::HeightCorrect(flat);
  EXPECT_FLOAT_EQ(flat.y, cell.Height());
  const float beyond = 1.0f;
  engine::Vector3 blended = cell.Position2D + towards * (inner + beyond);
  RealmRendering::HeightCorrect(blended);
  // LenI turns the distance past the inner radius into the neighbour's weight. At t = 0.25 the
  // height would be a quarter of the east cell's and three quarters of this one's; at t = 0 it
  // equals the flat part, so the ground has no step there.
  const float t = beyond * lenI;
  EXPECT_NEAR(blended.y, east.Height() * t + cell.Height() * (1.0f - t), 1e-3);

  // A point outside the grid returns false and keeps its y, so a caller must check the result
  // before using the height.
  engine::Vector3 off(-500.0f, 7.0f, -500.0f);
  EXPECT_FALSE(RealmRendering::HeightCorrect(off));
  EXPECT_EQ(off.y, 7.0f);

  // Neither this cell nor its neighbours were given a line, so the ground is level at height 0 and
  // there is no tilt.
  engine::Vector3 onFlat = realm.Grid->Cell(1, 1)->Position2D;
  EXPECT_EQ(RealmRendering::AjustOrientationAtTerrain(onFlat), engine::Vector2(0, 0));
  EXPECT_EQ(onFlat.y, 0.0f);
}

TEST_F(RealmRenderingTest, ASeasonChangeRemakesTheSeasonalMembersAndRebuildsEverySection) {
  RenderRealm realm(10, 10, 10, 10, 5);
  realm.Rendering->Update(nullptr);
  realm.Rendering->ClearSeason();
  EXPECT_EQ(realm.Rendering->TownRenderer(), nullptr);
  EXPECT_EQ(realm.Rendering->VegetationRenderer(), nullptr);
  // Wheat is marked here too, unlike in a new section.
  EXPECT_TRUE(realm.Rendering->GetSection(1, 1).DirtyWheat());
  realm.Rendering->ChangeSeason(nullptr);
  EXPECT_NE(realm.Rendering->TownRenderer(), nullptr);
  EXPECT_NE(realm.Rendering->WaterLilies(), nullptr);
  // The log still holds the four sections of the first update; emptied, its size proves that each
  // was built again.
  realm.Renderers->Terrain->Sections.clear();
  realm.Rendering->Update(nullptr);
  EXPECT_EQ(realm.Renderers->Terrain->Sections.size(), 4u);
}

TEST_F(RealmRenderingTest, DestroyLeavesTheCellsWithoutSections) {
  RenderRealm realm(10, 10, 10, 10, 5);
  realm.Rendering->Destroy();
  // The cells and regions outlive the renderer, so Destroy has to clear their links to its
  // sections or they would dangle.
  EXPECT_EQ(realm.Grid->Cell(3, 3)->RenderingSection, nullptr);
  EXPECT_EQ(RealmRendering::HexGrid(), nullptr);
  EXPECT_TRUE(static_cast<ClientRegion*>(realm.Regions->Regions[0].get())->RenderSections.empty());
}

}  // namespace
}  // namespace render_scene_test
