// The realm scene's own displays and renderer behind the realm state,
// against the scripted realm server: the state's questions about sea water
// and blacksmith displays are answered by what the scene draws.
#include <memory>

#include "realm/display/RealmDisplayFactory.h"
#include "realm/model/HexGrid.h"
#include "render/terrain/RealmSceneRendering.h"
#include "render/terrain/TerrainMasterGridFactory.h"
#include "tests/realm_session/realm_session_fixture.h"

namespace realm_session_test {
namespace {

class SceneDisplaysSessionTest : public RealmSessionTest {
 protected:
  void SetUp() override {
    RealmSessionTest::SetUp();
    RealmSceneServices& services = RealmSceneServices::Get();
    services.Displays.Use(displayFactory);
    services.Rendering.Use(sceneRendering);
  }
  // The scene's own display factory and renderers, as the client installs them.
  RealmDisplayFactory displayFactory{std::make_unique<TerrainMasterGridFactory>()};
  RealmSceneRendering sceneRendering;
};

// The recorded realm's blacksmith stands on (12, 14).
TEST_F(SceneDisplaysSessionTest, SeaWaterAndTheBlacksmithAreAnsweredByTheDrawnRealm) {
  ClientRealm& realm = Connected();
  ClientRealmState* state = realm.RealmState();
  ASSERT_NE(state, nullptr);
  IRealmDisplays* displays = state->Services()->Displays();
  ASSERT_NE(displays, nullptr);
  VorudizovEdade::HexGrid& grid = *state->HexGrid();
  int32_t seaCells = 0;
  for (int32_t y = 0; y < grid.CellCountY; ++y)
    for (int32_t x = 0; x < grid.CellCountX; ++x) {
      VorudizovEdade::GridCell* cell = grid.GetCell(x, y);
      if (!cell || !cell->Region || !cell->Region->IsOpen) continue;
      if (cell->IsSea()) {
        ++seaCells;
        EXPECT_TRUE(state->IsSeaCell(*cell)) << x << "," << y;
      } else if (cell->CellType == ::GridCellType::Grass) {
        EXPECT_FALSE(state->IsSeaCell(*cell)) << x << "," << y;
      }
    }
  EXPECT_GT(seaCells, 0) << "the recorded realm shows sea";

  VorudizovEdade::GridCell* smith = grid.GetCell(12, 14);
  ASSERT_NE(smith, nullptr);
  ASSERT_TRUE(smith->IsBlacksmith());
  EXPECT_TRUE(displays->IsBlacksmithDisplay(*smith));
  for (int32_t y = 0; y < grid.CellCountY; ++y)
    for (int32_t x = 0; x < grid.CellCountX; ++x) {
      VorudizovEdade::GridCell* cell = grid.GetCell(x, y);
      if (cell && cell != smith) {
        EXPECT_FALSE(displays->IsBlacksmithDisplay(*cell)) << x << "," << y;
      }
    }
}

}  // namespace
}  // namespace realm_session_test
