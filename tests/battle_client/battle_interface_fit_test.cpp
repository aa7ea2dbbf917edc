// The battle interface's fit to the screen's safe area: the anchor offsets
// of the "GameUI" frame under an interface root, as the battle scene builds
// it (left and right edges on the screen's left edge, bottom and top on its
// top edge).
#include <gtest/gtest.h>

#include <cmath>
#include <optional>

#include "battle/client/BattleCameraManager.h"
#include "engine/core/object.h"
#include "engine/core/screen.h"
#include "engine/render/camera.h"
#include "engine/ui/widget.h"
#include "tests/shell/client_fixture.h"

namespace battle_client_test {
namespace {

using namespace ZarizadirEzoder;

class BattleInterfaceFitTest : public client_test::ClientFixture {
 protected:
  void SetUp() override {
    ClientFixture::SetUp();
    engine::Screen::set_size(1280, 720);
    auto& root = engine::SceneObject::create("UIRoot");
    Root = &root.add_component<engine::ui::Root>();
    auto& camera = engine::SceneObject::create("UICamera", &root.transform());
    auto& view = camera.add_component<engine::Camera>();
    view.orthographic = true;
    view.ortho_size = 1;
    GameUI = &engine::SceneObject::create("GameUI", &camera.transform());
    Frame = &GameUI->add_component<engine::ui::Widget>();
    Frame->right_anchor.relative = 0;
    Frame->bottom_anchor.relative = 1;
    Frame->top_anchor.relative = 1;
    Frame->anchor_refresh = engine::ui::AnchorRefresh::on_enable;
    Root->update_scale();
  }
  void TearDown() override {
    engine::Screen::set_platform_safe_area(std::nullopt);
    ClientFixture::TearDown();
  }
  // The frame's edges in interface units around the screen's centre.
  struct Edges {
    float left, right, bottom, top;
  };
  Edges FrameEdges() const {
    const engine::Vector3 p = GameUI->transform().local_position();
    const float w = static_cast<float>(Frame->width()), h = static_cast<float>(Frame->height());
    return {p.x - w / 2, p.x + w / 2, p.y - h / 2, p.y + h / 2};
  }

  engine::ui::Root* Root = nullptr;
  engine::SceneObject* GameUI = nullptr;
  engine::ui::Widget* Frame = nullptr;
};

TEST_F(BattleInterfaceFitTest, TheWholeScreenAsSafeAreaLeavesTheInterfaceCoveringTheScreen) {
  BattleCameraManager::FitInterfaceToSafeArea();
  const float j = engine::ui::Root::pixel_size_adjustment_of(*GameUI);
  EXPECT_FLOAT_EQ(Frame->left_anchor.absolute, 0);
  EXPECT_FLOAT_EQ(Frame->right_anchor.absolute, std::trunc(j * 1280));
  EXPECT_FLOAT_EQ(Frame->bottom_anchor.absolute, -std::trunc(j * 720));
  EXPECT_FLOAT_EQ(Frame->top_anchor.absolute, 0);
  const Edges e = FrameEdges();
  const float halfWidth = j * 640, halfHeight = j * 360;
  EXPECT_NEAR(e.left, -halfWidth, 1);
  EXPECT_NEAR(e.right, halfWidth, 1);
  EXPECT_NEAR(e.bottom, -halfHeight, 1);
  EXPECT_NEAR(e.top, halfHeight, 1);
}

TEST_F(BattleInterfaceFitTest, AnInsetSafeAreaMovesTheEdgesInAndAScaledFrameKeepsItsCentre) {
  // A notch of 60 pixels at the left, 20 at the right, 30 at the bottom.
  engine::Screen::set_platform_safe_area(engine::ScreenRect{60, 30, 1200, 690});
  const float j = engine::ui::Root::pixel_size_adjustment_of(*GameUI);
  BattleCameraManager::FitInterfaceToSafeArea();
  const float left = std::trunc(j * 60), right = std::trunc(j * 1260), bottom = -std::trunc(j * 690);
  EXPECT_FLOAT_EQ(Frame->left_anchor.absolute, left);
  EXPECT_FLOAT_EQ(Frame->right_anchor.absolute, right);
  EXPECT_FLOAT_EQ(Frame->bottom_anchor.absolute, bottom);
  EXPECT_FLOAT_EQ(Frame->top_anchor.absolute, 0);
  const Edges e = FrameEdges();
  EXPECT_NEAR(e.left, -j * 640 + left, 1);
  EXPECT_NEAR(e.right, -j * 640 + right, 1);
  EXPECT_NEAR(e.top, j * 360, 1) << "the top edge stays on the screen's top";
  EXPECT_NEAR(e.bottom, j * 360 + bottom, 1);

  // At half scale the offsets widen by half of what the scale takes away.
  GameUI->transform().set_local_scale({0.5f, 0.5f, 1});
  BattleCameraManager::FitInterfaceToSafeArea();
  const float d = std::trunc((right - 0.5f * right) * 0.5f);
  const float ey = std::trunc((bottom - 0.5f * bottom) * -0.5f);
  EXPECT_FLOAT_EQ(Frame->left_anchor.absolute, left - d);
  EXPECT_FLOAT_EQ(Frame->right_anchor.absolute, right + d);
  EXPECT_FLOAT_EQ(Frame->bottom_anchor.absolute, bottom - ey);
  EXPECT_FLOAT_EQ(Frame->top_anchor.absolute, ey);
}

TEST_F(BattleInterfaceFitTest, WithoutAGameUIFrameNothingIsFitted) {
  engine::destroy_now(*Frame);
  BattleCameraManager::FitInterfaceToSafeArea();
  EXPECT_EQ(GameUI->transform().local_position(), engine::Vector3(0, 0, 0));
}

}  // namespace
}  // namespace battle_client_test
