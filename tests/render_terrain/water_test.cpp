// The realm's water as the render sections drive it: pools and their
// alignment, the water meshes with their waterfalls, the shore wave strips,
// the wetland surfaces and the shared planar reflections.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/render/camera.h"
#include "engine/render/renderer.h"
#include "engine/testing/render_test_helper.h"
#include "render/terrain/SeaWavesRenderer.h"
#include "render/terrain/SurfaceReflection.h"
#include "tests/render_terrain/water_fixture.h"

namespace water_test {
namespace {

// The index list holds three entries per triangle, so dividing its size by three gives the
// triangle count.
int32_t Triangles(const engine::Mesh& mesh) { return static_cast<int32_t>(mesh.triangles().size() / 3); }

// Copies the pool's cells in their own iteration order, so a test can compare a pool with an
// expected list using a single equality check.
std::vector<ClientGridCell*> CellsOf(const WaterPool& pool) { return {pool.Cells().begin(), pool.Cells().end()}; }

// ---- pools ------------------------------------------------------------------------------------

// Adding cells to pools of their own (the first display of a read realm
// adds them this way).
TEST_F(WaterRealmTest, NeighboursShareAPoolUpToTheToleranceAndAcrossAWallOnlyAsSea) {
  // The first cell has water count 2, so secondWater sets the difference: 3 gives 1, which still
  // joins, and 4 gives 2, which splits. The pools field is the expected pool count after both
  // cells are added.
  struct Case {
    const char* what;
    int32_t secondType;
    int32_t secondWater;
    bool wall;
    size_t pools;
  };
  const Case cases[] = {
      {"level difference of exactly the tolerance", kRiverbed, 3, false, 1},
      {"level difference above the tolerance", kRiverbed, 4, false, 2},
      {"a town wall between two lake cells", kRiverbed, 2, true, 2},
      {"a sea cell added across a town wall", kSea, 2, true, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A new grid for each case, so a town wall from one case cannot separate the cells of the
    // next.
    MakeRealm(1);
    if (c.wall) Grid->AddTownWall(&Cell(4, 4), &Cell(5, 4));
    Read(Line(4, 4, kRiverbed, 0, 0, 2) + Line(5, 4, c.secondType, 0, 0, c.secondWater));
    // A manager separate from the renderer's, so its pools come only from the two AddWater calls
    // below, in that order.
    WaterLevelManager pools;
    pools.AddWater(Cell(4, 4));
    pools.AddWater(Cell(5, 4));
    ASSERT_EQ(pools.Pools().size(), c.pools);
    // In the last case both cells share one pool, which must count as sea although its first cell
    // is a riverbed.
    EXPECT_EQ(pools.IsSea(pools.GetIndexOfWaterpool(Cell(5, 4))), c.secondType == kSea);
    // The aligned level is the pool's highest level.
    pools.AlignWaterLevel();
    // With counts 2 and 3 in one pool the first cell is lifted to 3. In a pool of its own it stays
    // at 2, whatever the second cell holds.
    EXPECT_EQ(Cell(4, 4).GlobalWaterLevelAlign, c.pools == 1 ? std::max(2, c.secondWater) : 2);
  }
}

TEST_F(WaterRealmTest, OnlyWaterCellsAreInPoolsAndTheSeaIsToldApart) {
  MakeRealm(1);
  // No Rendering->Update follows, so the renderer's pools have to answer correctly straight after
  // the read.
  Read(Line(4, 4, kRiverbed, 0, 0, 2) + Line(0, 0, kSea, 0, 0, 3));
  EXPECT_FALSE(Water().IsSeaWater(Cell(4, 4)));
  EXPECT_TRUE(Water().IsSeaWater(Cell(0, 0)));
  EXPECT_FALSE(Water().IsSeaWater(Cell(8, 8))) << "a dry cell is in no pool";
}

TEST_F(WaterRealmTest, DryingTheMiddleOfALineSplitsItsPoolIntoTwoAtTheListEnd) {
  MakeRealm(1);
  // Read on its own first, so this distant pool takes index 0 and the line below gets index 1. The
  // order checks after the split rely on this.
  Read(Line(12, 12, kRiverbed, 0, 0, 2));
  Read(Line(4, 4, kRiverbed, 0, 0, 2) + Line(5, 4, kRiverbed, 0, 0, 2) + Line(6, 4, kRiverbed, 0, 0, 2));
  ASSERT_EQ(Water().Pools().Pools().size(), 2u);
  // A copy of the list entry, not a reference into the list, because the next read changes the
  // list.
  const auto line = Water().Pools().Pools()[1];
  EXPECT_EQ(line->Cells().size(), 3u);

  // Cells 4 and 6 of the row touch only through cell 5, so drying it leaves them unconnected.
  Read(Line(5, 4, kBarren, 0, 0, 0));
  const auto& pools = Water().Pools().Pools();
  ASSERT_EQ(pools.size(), 3u);
  EXPECT_EQ(CellsOf(*pools[0]), std::vector<ClientGridCell*>{&Cell(12, 12)});
  EXPECT_EQ(CellsOf(*pools[1]), std::vector<ClientGridCell*>{&Cell(4, 4)});
  EXPECT_EQ(CellsOf(*pools[2]), std::vector<ClientGridCell*>{&Cell(6, 4)});
  // The old pool object must be gone: neither half may keep using it, which the cell lists alone
  // would not show.
  EXPECT_TRUE(std::none_of(pools.begin(), pools.end(), [&](const auto& p) { return p == line; }));
  EXPECT_EQ(PoolOf(5, 4), -1);
}

TEST_F(WaterRealmTest, RaisingACellsWaterAboveTheToleranceMovesItToAPoolOfItsOwn) {
  MakeRealm(1);
  Read(Line(4, 4, kRiverbed, 0, 0, 2) + Line(5, 4, kRiverbed, 0, 0, 2));
  ASSERT_EQ(Water().Pools().Pools().size(), 1u);
  // The water counts now differ by 3 (5 against 2), so the cell must leave the pool it shared.
  Read(Line(5, 4, kRiverbed, 0, 0, 5));
  EXPECT_EQ(Water().Pools().Pools().size(), 2u);
  EXPECT_NE(PoolOf(4, 4), PoolOf(5, 4));
  // Pool membership is checked right after the read, the aligned levels only after an update.
  Rendering->Update(nullptr);
  EXPECT_EQ(Cell(4, 4).GlobalWaterLevelAlign, 2);
  EXPECT_EQ(Cell(5, 4).GlobalWaterLevelAlign, 5);
}

// ---- water meshes ---------------------------------------------------------------------------------

TEST_F(WaterRealmTest, ALoneWaterCellIsItsHexagonWithSixStitchedRings) {
  MakeRealm(1);
  Read(Line(4, 4, kRiverbed, 0, 0, 3));
  Rendering->Update(nullptr);
  // Sections are 8 cells wide, so cell (4, 4) lies in section (0, 0).
  WaterSection* section = Water().Section(0, 0);
  ASSERT_NE(section, nullptr);
  ASSERT_EQ(section->Meshes().size(), 1u);
  const WaterMesh& mesh = *section->Meshes().begin()->second;
  // 7 rings; 4 triangles of the hexagon, 6 quads and 6 corner triangles.
  EXPECT_EQ(mesh.Mesh()->vertex_count(), 42);
  // Six quads count as 12 triangles, which makes 22 in all.
  EXPECT_EQ(Triangles(*mesh.Mesh()), 4 + 12 + 6);
  EXPECT_FLOAT_EQ(mesh.WaterHeight, Cell(4, 4).WaterHeight() + WaterSection::WaterOffset);
  // The own ring is the hexagon at the deep scale about the centre.
  const auto vertices = mesh.Mesh()->vertices();
  const engine::Vector3 centre = Cell(4, 4).Position;
  // The cast holds because MakeRealm gives the grid a TerrainMasterGrid.
  const auto& master = *static_cast<TerrainMasterGrid*>(Grid->TerrainMasterGrid());
  const engine::Vector3 corner = master.GetPolygonFromCell(Cell(4, 4))[0];
  // Compares offsets from the cell centre: the vertex must lie at the polygon corner's offset
  // multiplied by WaterDeepScale.
  EXPECT_NEAR(vertices[0].x - centre.x, (corner.x - centre.x) * ClientRealm::WaterSettings()->WaterDeepScale,
              1e-3);
  EXPECT_FLOAT_EQ(vertices[0].y, mesh.WaterHeight);
  // Higher dry land all round: bank rings.
  EXPECT_EQ(mesh.Mesh()->colors()[6], ClientRealm::WaterSettingsQuality()->WaterBankColor);
  EXPECT_EQ(mesh.Object()->layer, RealmRendering::WaterLayer());
  EXPECT_EQ(mesh.Material()->queue(), WaterMesh::RenderQueueFrozenWater);
  EXPECT_EQ(mesh.Material()->shader()->name(), "Tarvo/Water/WaterHQReflectionEdge");
}

TEST_F(WaterRealmTest, TheRealmEdgeBlendNeedsAPositiveDistance) {
  struct Case {
    float distance;
    bool tinted;
    bool logged;
  };
  for (const Case c : {Case{60, true, false}, Case{0, false, true}, Case{-5, false, true}}) {
    SCOPED_TRACE(c.distance);
    // Set before the realm is built and updated, so the mesh colours are computed with this
    // distance. TearDown destroys the season settings afterwards.
    ClientRealm::WaterSettings()->WaterSeaColorDistance = c.distance;
    std::vector<std::string> warnings;
    // Collects only messages naming the setting, so unrelated log output cannot satisfy or break
    // the check.
    const auto token = engine::log::add_listener([&](std::string_view message, std::string_view, engine::log::Level) {
      if (message.find("WaterSeaColorDistance") != std::string_view::npos) warnings.emplace_back(message);
    });
    MakeRealm(1);
    // Row 0 puts the cell on the realm's edge, where the blend applies.
    Read(Line(4, 0, kRiverbed, 0, 0, 3));
    Rendering->Update(nullptr);
    // Removed before the next ASSERT, which may leave the test early: the listener refers to the
    // local warnings list and must not outlive it.
    engine::log::remove_listener(token);
    ASSERT_EQ(Water().Section(0, 0)->Meshes().size(), 1u);
    const WaterMesh& mesh = *Water().Section(0, 0)->Meshes().begin()->second;
    const ClientWaterSetupQuality& q = *ClientRealm::WaterSettingsQuality();
    // Expected untinted colour for water count 3. A step of 0.1, for example, gives t = 0.7: 70
    // percent WaterDeepColor and 30 percent WaterDeepColorDeep.
    const float t = 1 - ClientRealm::WaterSettings()->DeepWaterColorStep * 3;
    const engine::Color deep(q.WaterDeepColor.r * t + q.WaterDeepColorDeep.r * (1 - t),
                             q.WaterDeepColor.g * t + q.WaterDeepColorDeep.g * (1 - t),
                             q.WaterDeepColor.b * t + q.WaterDeepColorDeep.b * (1 - t), 1);
    const engine::Color first = mesh.Mesh()->colors()[0];
    // A difference in red or blue counts as a tint; green is not compared.
    EXPECT_EQ(std::abs(first.r - deep.r) > 1e-4f || std::abs(first.b - deep.b) > 1e-4f, c.tinted);
    // Needed beside the check above: a NaN compares as not greater, so it would pass there as
    // untinted.
    EXPECT_TRUE(std::isfinite(first.r));
    EXPECT_EQ(!warnings.empty(), c.logged);
  }
}

TEST_F(WaterRealmTest, OneDropToLowerWaterGetsAStraightPieceAndTwoCorners) {
  MakeRealm(1);
  // Upper water at level 1 with dry land of level 1 around; the lower water
  // of level 0 lies east of it.
  Read(Line(4, 4, kRiverbed, 1, 0, 2) + Line(5, 4, kRiverbed, 0, 0, 2));
  Rendering->Update(nullptr);
  const int32_t upper = PoolOf(4, 4);
  // Stops on -1 before the index is used as the key into the section's meshes.
  ASSERT_GE(upper, 0);
  ASSERT_NE(upper, PoolOf(5, 4));
  const WaterMesh& mesh = *Water().Section(0, 0)->Meshes().at(upper);
  std::vector<std::string> names;
  for (const auto& model : mesh.Waterfalls()) {
    ASSERT_TRUE(model.get());
    names.push_back(model->name());
    EXPECT_EQ(model->tag, "Waterfalls");
    EXPECT_EQ(model->transform().parent(), Rendering->GetSection(0, 0).GroupNode());
  }
  ASSERT_EQ(names.size(), 3u);
  // Finding the text at position 0 is a prefix test, so whatever follows in the name is ignored.
  // The match is case sensitive.
  EXPECT_EQ(std::count_if(names.begin(), names.end(), [](const std::string& n) { return n.find("WaterfallStraight") == 0; }), 1);
  // The land beside the drop is a level above the lower water: outer corners.
  EXPECT_EQ(std::count_if(names.begin(), names.end(), [](const std::string& n) { return n.find("waterfallouter ") == 0; }), 2);
  // The lower pool's mesh places none.
  EXPECT_TRUE(Water().Section(0, 0)->Meshes().at(PoolOf(5, 4))->Waterfalls().empty());
}

// ---- shore waves ----------------------------------------------------------------------------------

TEST_F(WaterRealmTest, ALoneWaterCellInAHollowIsRingedBySevenStripsAndSixJoints) {
  MakeRealm(1);
  Read(Line(4, 4, kRiverbed, 0, 0, 3));
  Rendering->Update(nullptr);
  ASSERT_EQ(Water().Waves().size(), 1u);
  const engine::Mesh& band = *Water().Waves().front()->Mesh();
  // Each strip and each joint is a quad with four vertices of its own, 13 quads in all: 52
  // vertices and 26 triangles.
  EXPECT_EQ(band.vertex_count(), 4 * (7 + 6));
  EXPECT_EQ(Triangles(band), 2 * (7 + 6));
  EXPECT_EQ(band.normals().size(), band.vertices().size());
  // Inner vertices are on the water side, outer on the land.
  EXPECT_EQ(band.colors()[0], engine::Color(0, 0, 0, 0));
  EXPECT_EQ(band.colors()[2], engine::Color(1, 1, 1, 1));

  // In winter a lake gets no strip.
  State->Season = SeasonType::Winter;
  // The season was changed directly on the state, so the flag is raised by hand before the waves
  // are updated.
  Water().Dirty = true;
  Water().UpdateWaves();
  EXPECT_TRUE(Water().Waves().empty());
}

// ---- wetland ------------------------------------------------------------------------------------------

TEST_F(WaterRealmTest, AWetlandCellIsItsRingWithBordersAndGrassLayersAtHighWaterQuality) {
  for (const bool high : {true, false}) {
    SCOPED_TRACE(high ? "high water quality" : "low water quality");
    // Set before the realm is made, so its wetland is built under this quality.
    Quality().WaterQuality = high ? PlatformQualitySettings::WaterQualityType::High
                                  : PlatformQualitySettings::WaterQualityType::Low;
    MakeRealm(1);
    // Barren ground with no water count; only the wetted flag makes it wetland.
    Read(Line(4, 4, kBarren, 1, 0, 0, true));
    Rendering->Update(nullptr);
    WetlandSection* section = Wetland().Section(0, 0);
    ASSERT_NE(section, nullptr);
    ASSERT_EQ(section->Meshes().size(), 1u);
    const WetlandMesh& mesh = *section->Meshes().begin()->second;
    EXPECT_EQ(mesh.Mesh()->vertex_count(), 7 * 6);
    EXPECT_EQ(Triangles(*mesh.Mesh()), 4 + 12 + 6);
    EXPECT_FLOAT_EQ(mesh.Mesh()->vertices()[0].y, Cell(4, 4).Height() + 0.5f);
    int32_t layers = 0;
    for (size_t u = 0; u < WetlandMesh::GrassSlots; ++u) {
      engine::SceneObject* grass = mesh.Grass()[u].get();
      if (!grass) continue;
      ++layers;
      // Together with the count of 8 below, this proves that the filled slots are exactly 0 to 7.
      EXPECT_LT(u, 8u);
      // The layers share the wetland's own mesh and differ in height: slot 0 lies at 0, slot 7 at
      // 0.875.
      EXPECT_EQ(grass->get_component<engine::MeshHolder>()->shared_mesh, mesh.Mesh());
      EXPECT_FLOAT_EQ(grass->transform().local_position().y, 0.125f * static_cast<float>(u));
    }
    EXPECT_EQ(layers, high ? 8 : 0);
  }
}

// ---- reflections ------------------------------------------------------------------------------------------

TEST(SurfaceReflectionLevels, AnIndexOutsideTheLevelsGivesTheFirstLevel) {
  engine::testing::World world;
  RealmSurfaceReflectionLevels levels(nullptr, 5, 64, engine::kEverythingMask);
  // Five levels have indices 0 to 4, so 5 is the first one past the end and falls back to 0, as -1
  // does.
  for (const auto& [index, expected] : std::vector<std::pair<int32_t, int32_t>>{
           {-1, 0}, {0, 0}, {1, 1}, {4, 4}, {5, 0}, {99, 0}}) {
    ASSERT_NE(levels.GetSurfaceByIndex(index), nullptr);
    EXPECT_EQ(levels.GetSurfaceByIndex(index)->Index(), expected) << index;
  }
}

TEST_F(WaterRealmTest, TwoSurfacesOfOneLevelShareOneReflectionRenderPerFrame) {
  engine::testing::RenderTestHelper helper(world(), 64, 64);
  if (!helper.available()) GTEST_SKIP() << "no GL ES 3.0 context";
  RealmSurfaceReflectionLevels levels(nullptr, 5, 64, engine::kEverythingMask);
  auto quad = std::make_shared<engine::Mesh>();
  quad->set_vertices({{-5, 0, -5}, {5, 0, -5}, {5, 0, 5}, {-5, 0, 5}});
  quad->set_uv({{1, 1}, {1, 1}, {1, 1}, {1, 1}});
  quad->set_colors({{0.2f, 0.4f, 0.6f, 1}, {0.2f, 0.4f, 0.6f, 1}, {0.2f, 0.4f, 0.6f, 1}, {0.2f, 0.4f, 0.6f, 1}});
  // Each half of the quad is listed in both windings, so it faces up and down.
  quad->set_triangles({0, 1, 2, 0, 2, 3, 0, 2, 1, 0, 3, 2});
  quad->recalculate_bounds();
  std::vector<engine::Material*> materials;
  // The quads reach 5 to each side, so they span -11 to -1 and 1 to 11 and do not overlap.
  for (const float x : {-6.0f, 6.0f}) {
    auto& surface = engine::SceneObject::create("Surface");
    surface.transform().set_position({x, 0, 0});
    surface.add_component<engine::MeshHolder>().shared_mesh = quad;
    auto material = std::make_shared<engine::Material>(engine::Shader::find("Tarvo/Water/WaterHQReflection"));
    materials.push_back(material.get());
    surface.add_component<engine::MeshRenderer>().set_shared_material(material);
    auto& reflection = surface.add_component<SurfaceReflection>();
    // Both surfaces get the same level object, which is what lets them share one render.
    reflection.Level = levels.GetSurfaceByIndex(2);
  }
  engine::Camera& camera = engine::testing::RenderTestHelper::add_camera({0, 15, -25}, false);
  camera.scene_object()->transform().look_at({0, 0, 0});
  // Starts below 1 so that the change to 1.0 checked after the render is visible.
  camera.near_clip = 0.3f;

  helper.render();
  EXPECT_EQ(levels.GetSurfaceByIndex(2)->RenderCount(), 1);
  EXPECT_EQ(levels.GetSurfaceByIndex(0)->RenderCount(), 0);
  EXPECT_FLOAT_EQ(camera.near_clip, 1.0f);
  ASSERT_NE(levels.GetSurfaceByIndex(2)->ReflectionTexture(), nullptr);
  EXPECT_EQ(materials[0]->get_texture("_ReflectionTex").get(), levels.GetSurfaceByIndex(2)->ReflectionTexture());
  // Each surface projects through its own transform.
  EXPECT_FALSE(materials[0]->get_matrix("_ProjMatrix") == materials[1]->get_matrix("_ProjMatrix"));

  helper.render();
  EXPECT_EQ(levels.GetSurfaceByIndex(2)->RenderCount(), 1) << "not dirty again: no second render";
  // Marks the levels for a new render, so the next frame raises the count from 1 to 2.
  levels.DirtyAll();
  helper.render();
  EXPECT_EQ(levels.GetSurfaceByIndex(2)->RenderCount(), 2);
  levels.Destroy();
}

}  // namespace
}  // namespace water_test
