// The realm scene against the scripted realm server with the real realm
// renderer and client regions: the open regions of the recorded realm are
// built, and a state message touching one cell rebuilds only its section.
#include "realm/grid/ClientGridCell.h"
#include "realm/grid/ClientRegionGrid.h"
#include "realm/display/RealmDisplayFactory.h"
#include "render/terrain/RealmSceneRendering.h"
#include "tests/realm_session/realm_session_fixture.h"

namespace realm_session_test {
namespace {

// Records the first cell of every section whose terrain was rebuilt.
struct TerrainSections : TerrainSectionRenderer {
  void UpdateTerrainSection(engine::SceneObject&, int32_t firstX, int32_t firstY) override {
    Sections->push_back(std::to_string(firstX) + "," + std::to_string(firstY));
  }
  std::shared_ptr<std::vector<std::string>> Sections;
};

struct RecordingRenderers : RealmRenderersFactory {
  explicit RecordingRenderers(std::shared_ptr<std::vector<std::string>> sections) : Sections(std::move(sections)) {}
  std::unique_ptr<TerrainSectionRenderer> CreateTerrain(RealmRendering&, int32_t) override {
    auto made = std::make_unique<TerrainSections>();
    made->Sections = Sections;
    return made;
  }
  std::shared_ptr<std::vector<std::string>> Sections;
};

class RenderSessionTest : public RealmSessionTest {
 protected:
  void SetUp() override {
    RealmSessionTest::SetUp();
    RealmSceneServices& services = RealmSceneServices::Get();
    services.Displays.Use(displayFactory);
    services.Rendering.Use(sceneRendering);
  }
  RealmRendering& Rendering(ClientRealm& realm) {
    auto* part = dynamic_cast<RealmRendererPart*>(realm.RealmRenderer());
    EXPECT_NE(part, nullptr);
    return part->Rendering();
  }

  std::shared_ptr<std::vector<std::string>> sections = std::make_shared<std::vector<std::string>>();
  RealmDisplayFactory displayFactory;
  RealmSceneRendering sceneRendering{[this] { return std::make_unique<RecordingRenderers>(sections); }};
};

TEST_F(RenderSessionTest, TheRecordedRealmsOpenRegionsAreBuiltAndOneCellRebuildsOneSection) {
  ClientRealm& realm = Connected();
  RealmRendering& rendering = Rendering(realm);
  auto& regions = dynamic_cast<VorudizovEdade::ClientRegionGrid&>(*realm.RegionGrid());
  EXPECT_FALSE(regions.OpenRegionPolygon.empty());
  // The scene has no main camera of its own: the realm camera made one.
  EXPECT_NE(engine::find("Main Camera"), nullptr);

  // 40 x 40 cells in regions of 8, and the shipped sections of 8: every
  // section lies inside the region that shows or hides it (one that crossed a
  // region border would draw closed land or leave open land undrawn), every
  // section of every open region is built once, those of closed regions wait.
  EXPECT_EQ(rendering.SectionSize(), 8);
  int32_t openSections = 0;
  for (auto& owned : regions.Regions) {
    auto* region = static_cast<ClientRegion*>(owned.get());
    for (RealmRenderingSection* section : region->RenderSections) {
      EXPECT_EQ(section->DirtyTerrain(), !region->IsOpen) << section->X() << "," << section->Y();
      for (const ClientGridCell* cell : section->Cells())
        EXPECT_EQ(regions.GetRegionFromCellCoordinates(cell->X, cell->Y), region)
            << "section " << section->X() << "," << section->Y() << " cell " << cell->X << "," << cell->Y;
      if (region->IsOpen) ++openSections;
    }
  }
  EXPECT_EQ(regions.OpenCount(), 9);
  EXPECT_GT(openSections, 0);
  EXPECT_EQ(rendering.Stats().TerrainSectionUpdates, openSections);
  EXPECT_EQ(static_cast<int32_t>(sections->size()), openSections);

  // Cell (12, 13) and all its neighbours lie in section (1, 1).
  const RealmRendering::Statistics before = rendering.Stats();
  sections->clear();
  server().send("ClientRealmState\nO\nB 12 13 10 2 4 0 0 I 2 0 15 0\nQ\na\n");
  ASSERT_TRUE(RunUntil([&] { return rendering.Stats().Updates > before.Updates; }));
  RunFor(std::chrono::milliseconds(50));
  EXPECT_EQ(*sections, (std::vector<std::string>{"8,8"}));
  EXPECT_EQ(rendering.Stats().TerrainSectionUpdates - before.TerrainSectionUpdates, 1);
  EXPECT_EQ(rendering.Stats().BatchSectionUpdates - before.BatchSectionUpdates, 1);
  EXPECT_EQ(rendering.Stats().WaterSectionUpdates, before.WaterSectionUpdates);
}

}  // namespace
}  // namespace realm_session_test
