// The developer's debug lines and the small animating scene components.
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/object.h"
#include "engine/testing/world.h"
#include "render/scene/DebugDraw.h"

namespace {

using ZarizadirEzoder::DebugDraw;
using V = engine::Vector3;
const engine::Vector4 kRed{1, 0, 0, 1};

struct Drawn {
  V Start, End;
  engine::Vector4 Colour;
};

class DebugDrawTest : public ::testing::Test {
 protected:
  void SetUp() override {
    DebugDraw::Reset();
    DebugDraw::SetLineDrawer([this](V start, V end, engine::Vector4 colour) { Lines.push_back({start, end, colour}); });
  }
  void TearDown() override { DebugDraw::Reset(); }
  std::vector<Drawn> Lines;
};

TEST_F(DebugDrawTest, ShapesMakeTheirLinesAndTheFrameListEmptiesAfterDrawing) {
  struct Case {
    const char* shape;
    void (*add)();
    size_t lines;
  };
  const Case cases[] = {
      {"line", [] { DebugDraw::AddLine(V{}, V{1, 0, 0}, kRed); }, 1},
      {"ray", [] { DebugDraw::AddRay(V{1, 1, 1}, V{0, 2, 0}, kRed); }, 1},
      {"box", [] { DebugDraw::AddBox(V{}, V{1, 1, 1}, kRed); }, 12},
      {"circle", [] { DebugDraw::AddCircle(V{}, 2, kRed); }, 45},
      {"sphere", [] { DebugDraw::AddSphere(V{}, 2, kRed); }, 90},
  };
  for (const Case& c : cases) {
    Lines.clear();
    c.add();
    DebugDraw::Draw();
    EXPECT_EQ(Lines.size(), c.lines) << c.shape;
    Lines.clear();
    DebugDraw::Draw();
    EXPECT_TRUE(Lines.empty()) << c.shape << ": drawn once";
  }
  DebugDraw::AddRay(V{1, 1, 1}, V{0, 2, 0}, kRed);
  DebugDraw::Draw();
  EXPECT_EQ(Lines.back().End, (V{1, 3, 1}));

  // The circle closes on itself, flat on the ground.
  Lines.clear();
  DebugDraw::AddCircle(V{5, 1, 5}, 2, kRed);
  DebugDraw::Draw();
  EXPECT_NEAR(Lines.front().Start.x, 7.0f, 1e-5f);
  EXPECT_NEAR(engine::distance(Lines.back().End, Lines.front().Start), 0.0f, 1e-4f);
  for (const Drawn& line : Lines) EXPECT_FLOAT_EQ(line.Start.y, 1.0f);
}

TEST_F(DebugDrawTest, GroupsAndTheMasterSwitchDecideWhatIsCollected) {
  DebugDraw::AddLine(V{}, V{1, 0, 0}, kRed, 3);
  DebugDraw::AddForeverRay(V{}, V{1, 0, 0}, kRed, 3);
  DebugDraw::AddForeverLine(V{}, V{0, 0, 1}, kRed);  // ignores the groups
  DebugDraw::Draw();
  EXPECT_EQ(Lines.size(), 1u);
  DebugDraw::EnableGroup(3, true);
  DebugDraw::AddLine(V{}, V{1, 0, 0}, kRed, 3);
  Lines.clear();
  DebugDraw::Draw();
  EXPECT_EQ(Lines.size(), 2u) << "the group's line and the permanent one";
  DebugDraw::EnableGroup(0, false);
  EXPECT_FALSE(DebugDraw::IsEnabled(0));

  DebugDraw::SetEnabled(false);
  DebugDraw::AddLine(V{}, V{1, 0, 0}, kRed, 3);
  DebugDraw::AddForeverLine(V{}, V{0, 0, 1}, kRed);
  Lines.clear();
  DebugDraw::Draw();
  EXPECT_TRUE(Lines.empty());
  EXPECT_TRUE(DebugDraw::FrameLines().empty());
  EXPECT_EQ(DebugDraw::ForeverLines().size(), 2u) << "one permanent line, nothing added while off";
}

TEST(SceneComponentsTest, TheSearchSpinnerTurnsClockwiseOncePerRotateTime) {
  engine::testing::World world;
  engine::SceneObject& object = engine::SceneObject::create("Spinner");
  auto& spinner = object.add_component<ZarizadirEzoder::SearchRotate>();
  EXPECT_FLOAT_EQ(spinner.RotateTime, 2.0f);
  spinner.Step(true, 0.5f);
  EXPECT_NEAR(object.transform().local_euler_angles().z, 270.0f, 1e-3f) << "a quarter turn clockwise";
  spinner.Step(true, 2.5f);
  EXPECT_NEAR(object.transform().local_euler_angles().z, 270.0f, 1e-3f);
  spinner.RotateTime = 0;
  EXPECT_FLOAT_EQ(spinner.Angle(0.5f), 0.0f);
}

TEST(SceneComponentsTest, AnAnimationTransformEasesOnceToItsOffsetAndStops) {
  engine::testing::World world;
  engine::SceneObject& object = engine::SceneObject::create("Mover");
  object.transform().set_local_position({1, 0, 0});
  auto& mover = object.add_component<ZarizadirEzoder::AnimationTransform>();
  mover.Time = 2.0f;
  mover.Move = {0, 4, 0};
  mover.Angle = {0, 90, 0};
  mover.on_start();
  mover.Step(1.0f);
  EXPECT_NEAR(object.transform().local_position().y, 2.0f, 1e-4f);
  EXPECT_NEAR(object.transform().local_euler_angles().y, 45.0f, 1e-3f);
  mover.Step(5.0f);
  EXPECT_NEAR(object.transform().local_position().y, 4.0f, 1e-4f) << "held at the end";
  EXPECT_FLOAT_EQ(object.transform().local_position().x, 1.0f);
}

}  // namespace
