// The tutorial's marks of a cell it waits for the player to select or hold,
// drawn: the ring from the interface settings' template standing on the
// cell in the world, tinted with the highlight colour sequence, and the
// arrow sprite bobbing over it under the interface's "AnimatedIcons" node.
#include <gtest/gtest.h>

#include "engine/core/screen.h"
#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/renderer.h"
#include "engine/testing/render_test_helper.h"
#include "engine/ui/sprite.h"
#include "realm/client/ClientRealm.h"
#include "realm/client/settings/ClientRealmSetup.h"
#include "realm/grid/ClientGridCell.h"
#include "realm/grid/ClientHexGrid.h"
#include "realm/display/GridCellProgressBar.h"
#include "realm/display/TutorialHighlightIcons.h"
#include "tests/support/drawn_realm_doubles.h"
#include "tests/ui_framework/golden_image.h"
#include "tests/ui_realm/realm_ui_fixture.h"
#include "ui/framework/TransformHelpers.h"

namespace realm_ui_test {
namespace {

using engine::testing::RenderTestHelper;

class TutorialMarksTest : public RealmUiTest {
 protected:
  void SetUp() override {
    RealmUiTest::SetUp();
    realm->Services.ViewCamera = &camera;
  }
  void TearDown() override {
    realm->Services.ViewCamera = nullptr;
    RealmUiTest::TearDown();
  }
  std::shared_ptr<TutorialHighlightCellIcon> Ring(ClientGridCell& cell, bool hold) {
    const ClientRealmUISetup& settings = *ClientRealm::RealmUISettings();
    return std::make_shared<TutorialHighlightCellIcon>(cell, hold, settings.TutorialHighlightColorSequence,
                                                       settings.TutorialHighlightMoldex.get());
  }
  static engine::Material* FirstMaterial(engine::SceneObject& object) {
    engine::Material* found = nullptr;
    TransformHelpers::Visit(&object.transform(), [&](engine::Transform& t) {
      if (auto* renderer = t.scene_object()->get_component<engine::Renderer>()) found = renderer->material();
      return found == nullptr;
    });
    return found;
  }
  // The scene's main camera looking down at the point from the south; the
  // interface draws over it.
  static void AddView(engine::Vector3 at) {
    engine::Camera& view = RenderTestHelper::add_camera({at.x, at.y + 110, at.z - 90}, false);
    view.field_of_view = 40;
    view.near_clip = 1;
    view.far_clip = 2000;
    view.background_color = {0.55f, 0.7f, 0.9f, 1};
    view.transform()->look_at(at);
    view.scene_object()->tag = "MainCamera";
    for (engine::Camera* other : engine::find_all<engine::Camera>())
      if (other != &view) other->clear_mode = engine::CameraClear::depth_only;
  }
  realm_client_testing::ViewCamera camera;
};

// Registered with the interface, the ring stands on its cell in the
// sequence's colour and the arrow hangs under "AnimatedIcons" at the
// arrow's interface point in the same colour; removing the icon takes both
// objects away.
TEST_F(TutorialMarksTest, TheRingStandsOnTheCellAndTheArrowHangsUnderTheAnimatedIcons) {
  realm_client_testing::OpenClientGrid world(&realm->State);
  ClientGridCell& cell = *world.Grid.Cell(3, 3);
  AddView(cell.Position);
  auto icon = Ring(cell, false);
  engine::SceneObject* ring = icon->Obzet();
  engine::SceneObject* arrow = icon->Arrow().Obzet();
  ASSERT_NE(ring, nullptr);
  ASSERT_NE(arrow, nullptr);
  EXPECT_EQ(arrow->transform().parent()->scene_object()->name(), "AnimatedIcons");
  realmUi->ShowAnimatedIcon(icon);
  Frames(3);
  EXPECT_EQ(ring->transform().position(), icon->Position());
  EXPECT_EQ(ring->transform().local_scale(), icon->Scale());
  ASSERT_NE(FirstMaterial(*ring), nullptr);
  EXPECT_EQ(FirstMaterial(*ring)->get_color("_Color"), icon->Color());
  EXPECT_EQ(arrow->transform().local_position(), icon->Arrow().LocalPosition());
  const auto* sprite = arrow->get_component<engine::ui::Sprite>();
  ASSERT_NE(sprite, nullptr);
  EXPECT_NE(sprite->sprite_data(), nullptr) << "the atlas has the arrow's sprite";
  EXPECT_EQ(sprite->color, icon->Color());
  // The arrow stands over the ring on screen.
  const std::optional<engine::Vector3> ringOnScreen = camera.WorldToScreenPoint(icon->Position());
  ASSERT_TRUE(ringOnScreen.has_value());
  EXPECT_GT(icon->Arrow().LocalPosition().y, ringOnScreen->y - engine::Screen::height() * 0.5f);

  const engine::Handle<engine::SceneObject> ringHandle(ring), arrowHandle(arrow);
  realmUi->RemoveAnimatedIcon(*icon);
  EXPECT_EQ(realmUi->AnimatedIconCount(), 0u);
  icon.reset();
  Frames(1);
  EXPECT_EQ(ringHandle.get(), nullptr);
  EXPECT_EQ(arrowHandle.get(), nullptr);
}

// Marks placed in the interface over a cell stand over it on the screen at
// the client's interface scale (not one unit to the pixel): the arrow over a
// cell away from the middle of the view, and a cell's interface point that
// the progress bars and cell icons stand at.
TEST_F(TutorialMarksTest, MarksOverACellStandOverItOnTheScreenAtTheClientsInterfaceScale) {
  realm_client_testing::OpenClientGrid world(&realm->State);
  AddView(world.Grid.Cell(4, 4)->Position);
  for (const auto& [x, y] : {std::pair{1, 2}, std::pair{6, 6}, std::pair{4, 4}}) {
    SCOPED_TRACE(std::to_string(x) + "," + std::to_string(y));
    ClientGridCell& cell = *world.Grid.Cell(x, y);
    const std::optional<engine::Vector3> cellOnScreen = camera.WorldToScreenPoint(cell.Position);
    ASSERT_TRUE(cellOnScreen.has_value());
    auto icon = Ring(cell, false);
    realmUi->ShowAnimatedIcon(icon);
    Frames(2);
    engine::SceneObject* arrow = icon->Arrow().Obzet();
    ASSERT_NE(arrow, nullptr);
    const std::optional<engine::Vector3> pointOnScreen = camera.WorldToScreenPoint(icon->Arrow().WorldPoint());
    ASSERT_TRUE(pointOnScreen.has_value());
    const engine::Vector2 arrowOnScreen = ui().screen_point(arrow->transform().position());
    EXPECT_NEAR(arrowOnScreen.x, pointOnScreen->x, 1.0f);
    EXPECT_NEAR(arrowOnScreen.y, pointOnScreen->y, 1.0f);
    EXPECT_GT(arrowOnScreen.y, cellOnScreen->y);
    realmUi->RemoveAnimatedIcon(*icon);
    icon.reset();

    engine::SceneObject& mark = Node("Mark", NonModalRoot);
    mark.transform().set_local_position(CellInterfacePosition(cell));
    const engine::Vector2 markOnScreen = ui().screen_point(mark.transform().position());
    EXPECT_NEAR(markOnScreen.x, cellOnScreen->x, 1.0f);
    EXPECT_NEAR(markOnScreen.y, cellOnScreen->y, 1.0f);
    engine::destroy_now(&mark);
  }
}

// A cell the tutorial waits for the player to select: the ring on the cell
// and the arrow above it, over a plain ground.
TEST_F(TutorialMarksTest, PictureOfACellToSelect) {
  if (!ui().can_render()) GTEST_SKIP() << "no GL ES 3.0 context";
  realm_client_testing::OpenClientGrid world(&realm->State);
  ClientGridCell& cell = *world.Grid.Cell(4, 4);
  const engine::Vector3 at = cell.Position;
  RenderTestHelper::add_mesh("Ground", engine::Mesh::cube(),
                             RenderTestHelper::material("Engine/Unlit", {0.33f, 0.5f, 0.28f, 1}),
                             {at.x, at.y - 0.5f, at.z}, {600, 1, 600});
  AddView(at);
  auto icon = Ring(cell, false);
  realmUi->ShowAnimatedIcon(icon);
  Frames(2);
  engine::Image image = ui().render();
  RenderTestHelper::save(image, "realm_tutorial_select_cell");
  framework_test::ExpectMatchesKeptPicture(image, "realm_tutorial_select_cell");
  realmUi->RemoveAnimatedIcon(*icon);
}

}  // namespace
}  // namespace realm_ui_test
