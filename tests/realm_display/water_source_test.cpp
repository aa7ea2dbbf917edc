// The water sources of an outpost realm float as islands at their pools'
// surface; a normal realm draws none. The islands follow the realm state's
// water sources and are made anew from the season's model.
#include "hexmarch_source_dir.h"
#include <gtest/gtest.h>

#include <filesystem>

#include "base/TextReader.h"
#include "engine/core/resources.h"
#include "engine/render/model.h"
#include "realm/client/ClientRealm.h"
#include "realm/display/ClientWaterSource.h"
#include "render/scene/ClientBaseLoad.h"
#include "tests/realm_display/cell_display_fixture.h"

namespace {

using namespace cell_display_testing;

class WaterSourceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::register_model_loaders();
    engine::Resources::init(std::filesystem::path(HEXMARCH_SOURCE_DIR) / "content");
    ClientRealm::StructureSettings() = std::make_unique<ClientStructuresLoad>(SeasonType::Summer, "HQ");
  }
  void TearDown() override { ClientRealm::StructureSettings().reset(); }
  static void ReadSources(ClientRealmState& state, const std::string& words) {
    StringTextReader reader(words + "\n");
    state.DeserializeWaterSources(reader);
  }
};

TEST_F(WaterSourceTest, AnOutpostsSourcesFloatAsIslandsThatFollowTheState) {
  CellRealm realm(::RealmModeType::Outpost);
  // (4, 4) holds water two units deep.
  realm.ReadCells("B 4 4 10 1 0 0 2 x 2 0 15 0\nB 6 2 10 0 0 0 2 x 2 0 15 0\n");
  ReadSources(realm.State, "False 2 4 4 -1 6 2 -1");
  ClientWaterSources sources;
  sources.Update(realm.State);
  ASSERT_EQ(sources.Count(), 2u);
  const ClientWaterSource* source = sources.Find(*realm.Cell(4, 4));
  ASSERT_NE(source, nullptr);
  ASSERT_NE(source->Island(), nullptr);
  const engine::Vector3 at = source->Island()->transform().position();
  EXPECT_FLOAT_EQ(at.x, realm.Cell(4, 4)->Position.x);
  EXPECT_FLOAT_EQ(at.y, realm.Cell(4, 4)->WaterPoolHeight());
  EXPECT_FLOAT_EQ(at.z, realm.Cell(4, 4)->Position.z);

  // A season change makes the island again; a section without the source
  // takes it away.
  const engine::Handle<engine::SceneObject> before(source->Island());
  sources.UpdateSeason(realm.State);
  EXPECT_NE(source->Island(), nullptr);
  EXPECT_NE(source->Island(), before.get());
  ReadSources(realm.State, "False 1 6 2 -1");
  sources.Update(realm.State);
  EXPECT_EQ(sources.Find(*realm.Cell(4, 4)), nullptr);
  EXPECT_NE(sources.Find(*realm.Cell(6, 2)), nullptr);
}

TEST_F(WaterSourceTest, ANormalRealmsSourcesHaveNoIsland) {
  CellRealm realm;
  realm.ReadCells("B 4 4 10 1 0 0 2 x 2 0 15 0\n");
  ReadSources(realm.State, "False 1 4 4 -1");
  ClientWaterSources sources;
  sources.Update(realm.State);
  ASSERT_NE(sources.Find(*realm.Cell(4, 4)), nullptr);
  EXPECT_EQ(sources.Find(*realm.Cell(4, 4))->Island(), nullptr);
  sources.UpdateSeason(realm.State);
  EXPECT_EQ(sources.Find(*realm.Cell(4, 4))->Island(), nullptr);
}

}  // namespace
