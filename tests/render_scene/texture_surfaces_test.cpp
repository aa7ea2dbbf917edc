// What a changed cell's texture kind puts into the terrain model: the grass
// kinds their secondary amount, the mud kinds a weight drawn from the cell's
// seed within the material's range, the plain kinds no secondary texture.
#include <algorithm>
#include <set>

#include "realm/display/ClientStructure.h"
#include "render/terrain/RealmTerrainRenderer.h"
#include "render/terrain/TerrainMasterGrid.h"
#include "tests/render_scene/render_scene_fixture.h"

namespace render_scene_test {
namespace {

constexpr int32_t kBarren = 8, kGrass = 10, kSand = 49;

// The secondary weights on the six triangles of a cell.
std::set<float> Weights(TerrainMasterGrid& master, int32_t x, int32_t y) {
  std::set<float> weights;
  for (int32_t index : master.GetTriangleIndicesFromCell(x, y))
    for (const engine::Vector4& colour : master.Triangles[static_cast<size_t>(index)].Colors) weights.insert(colour.w);
  return weights;
}

class TextureSurfacesTest : public RenderSceneTest {
 protected:
  TextureSurfacesTest() {
    regions.DiscoveryOrder = {0};
    regions.SetCurrentIndex(0);
    auto owned = std::make_unique<TerrainMasterGrid>();
    master = owned.get();
    grid = std::make_unique<ClientHexGrid>(10, 10, regions, ClientTerrainSetup{}, std::move(owned),
                                           std::make_unique<ClientDisplayFactory>());
    state = std::make_unique<display_testing::DisplayRealmState>(*grid);
    grid->RealmState = state.get();
    rendering = std::make_unique<RealmRendering>(nullptr, *grid, nullptr, nullptr,
                                                 std::make_unique<RealmSceneRenderers>());
  }
  ~TextureSurfacesTest() override {
    rendering->Destroy();
    rendering.reset();
    grid.reset();
  }
  void Read(const std::string& lines) {
    StringTextReader reader(lines + "Q");
    grid->Deserialize(reader, *state);
  }

  ClientRegionGrid regions{34.0f, 10, 10, 1, 1};
  TerrainMasterGrid* master = nullptr;
  std::unique_ptr<ClientHexGrid> grid;
  std::unique_ptr<display_testing::DisplayRealmState> state;
  std::unique_ptr<RealmRendering> rendering;
};

TEST_F(TextureSurfacesTest, EachTextureKindSetsItsSecondaryWeight) {
  // Grass level 5 of 10: half the grass texture's secondary amount.
  Read(RenderRealm::Line(2, 2, kGrass, 1, 5, 0) + RenderRealm::Line(6, 6, kBarren, 1, 0, 0) +
       RenderRealm::Line(4, 7, kSand, 0, 0, 0));
  EXPECT_TRUE(Weights(*master, 2, 2).count(0.5f));

  // Barren ground is a mud kind: its weight lies in the default range
  // [0, 0.5] and is the same every time the cell is textured.
  // (The cell's corners carry the weight; the triangles blend it away.)
  const float weight = *Weights(*master, 6, 6).rbegin();
  EXPECT_GT(weight, 0.0f);
  EXPECT_LE(weight, 0.5f);
  Read(RenderRealm::Line(6, 6, kGrass, 1, 0, 0));
  EXPECT_NE(*Weights(*master, 6, 6).rbegin(), weight);
  Read(RenderRealm::Line(6, 6, kBarren, 1, 0, 0));
  EXPECT_EQ(*Weights(*master, 6, 6).rbegin(), weight);

  // Sand shows no secondary texture.
  EXPECT_EQ(Weights(*master, 4, 7), (std::set<float>{0.0f}));
}

}  // namespace
}  // namespace render_scene_test
