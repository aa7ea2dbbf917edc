// The developer's debug lines and the small animating scene components.
#include <gtest/gtest.h>

#include <vector>

#include "engine/anim/animation.h"
#include "engine/anim/clip.h"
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

// Catches the lines DebugDraw would draw in a list, so shapes can be checked without a renderer.
// DebugDraw's state is static, so it is reset on both sides of a test to keep one test's lines and
// switches out of the next.
class DebugDrawTest : public ::testing::Test {
 protected:
  void SetUp() override {
    DebugDraw::Reset();
    // Set after the reset, which therefore cannot take it away. The function captures this fixture
    // and must not be called once the fixture is gone.
    DebugDraw::SetLineDrawer([this](V start, V end, engine::Vector4 colour) { Lines.push_back({start, end, colour}); });
  }
  void TearDown() override { DebugDraw::Reset(); }
  std::vector<Drawn> Lines;
};

TEST_F(DebugDrawTest, ShapesMakeTheirLinesAndTheFrameListEmptiesAfterDrawing) {
  // The shapes are plain function pointers, which works because the lambdas capture nothing. A box
  // has 12 edges, a circle 45 segments of 8 degrees, and a sphere as many lines as two circles.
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
    // The second draw adds no shape in between, so a line seen now would be left over from the
    // first.
    DebugDraw::Draw();
    EXPECT_TRUE(Lines.empty()) << c.shape << ": drawn once";
  }
  // A ray takes a direction, not an end point: (1, 1, 1) + (0, 2, 0) ends at (1, 3, 1).
  DebugDraw::AddRay(V{1, 1, 1}, V{0, 2, 0}, kRed);
  DebugDraw::Draw();
  EXPECT_EQ(Lines.back().End, (V{1, 3, 1}));

  // The circle closes on itself, flat on the ground.
  Lines.clear();
  DebugDraw::AddCircle(V{5, 1, 5}, 2, kRed);
  DebugDraw::Draw();
  // The first point lies on the positive x side: centre 5 plus radius 2.
  EXPECT_NEAR(Lines.front().Start.x, 7.0f, 1e-5f);
  EXPECT_NEAR(engine::distance(Lines.back().End, Lines.front().Start), 0.0f, 1e-4f);
  for (const Drawn& line : Lines) EXPECT_FLOAT_EQ(line.Start.y, 1.0f);
}

TEST_F(DebugDrawTest, GroupsAndTheMasterSwitchDecideWhatIsCollected) {
  // Group 3 is off until it is enabled, and the group is checked when a line is added. Both calls
  // are dropped for good, so enabling the group later does not bring them back.
  DebugDraw::AddLine(V{}, V{1, 0, 0}, kRed, 3);
  DebugDraw::AddForeverRay(V{}, V{1, 0, 0}, kRed, 3);
  DebugDraw::AddForeverLine(V{}, V{0, 0, 1}, kRed);  // ignores the groups
  DebugDraw::Draw();
  EXPECT_EQ(Lines.size(), 1u);
  DebugDraw::EnableGroup(3, true);
  DebugDraw::AddLine(V{}, V{1, 0, 0}, kRed, 3);
  Lines.clear();
  DebugDraw::Draw();
  // The permanent line is drawn again although it was added before the previous draw.
  EXPECT_EQ(Lines.size(), 2u) << "the group's line and the permanent one";
  DebugDraw::EnableGroup(0, false);
  EXPECT_FALSE(DebugDraw::IsEnabled(0));

  // The master switch stops both adding and drawing, but the permanent line stays in its list.
  DebugDraw::SetEnabled(false);
  DebugDraw::AddLine(V{}, V{1, 0, 0}, kRed, 3);
  DebugDraw::AddForeverLine(V{}, V{0, 0, 1}, kRed);
  Lines.clear();
  DebugDraw::Draw();
  EXPECT_TRUE(Lines.empty());
  EXPECT_TRUE(DebugDraw::FrameLines().empty());
  EXPECT_EQ(DebugDraw::ForeverLines().size(), 2u) << "one permanent line, nothing added while off";
}

// The second argument of Step is the running time, not the time since the last step: 2.5 s at 2 s
// a turn is 1.25 turns, again 270 degrees, whereas adding 0.5 and 2.5 would give 180.
TEST(SceneComponentsTest, TheSearchSpinnerTurnsClockwiseOncePerRotateTime) {
  engine::testing::World world;
  engine::SceneObject& object = engine::SceneObject::create("Spinner");
  auto& spinner = object.add_component<ZarizadirEzoder::SearchRotate>();
  EXPECT_FLOAT_EQ(spinner.RotateTime, 2.0f);
  spinner.Step(true, 0.5f);
  EXPECT_NEAR(object.transform().local_euler_angles().z, 270.0f, 1e-3f) << "a quarter turn clockwise";
  spinner.Step(true, 2.5f);
  EXPECT_NEAR(object.transform().local_euler_angles().z, 270.0f, 1e-3f);
  // A rotate time of 0 gives the angle 0 instead of a division by zero.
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
  // Called by hand because no frame runs here. Move is an offset from the starting position, which
  // is why x stays at 1 to the end.
  mover.on_start();
  mover.Step(1.0f);
  // At half the time the easing is half way: 2 of 4 units and 45 of 90 degrees.
  EXPECT_NEAR(object.transform().local_position().y, 2.0f, 1e-4f);
  EXPECT_NEAR(object.transform().local_euler_angles().y, 45.0f, 1e-3f);
  // The time is now well past 2 s; the move must stop at its end rather than overshoot or start
  // again.
  mover.Step(5.0f);
  EXPECT_NEAR(object.transform().local_position().y, 4.0f, 1e-4f) << "held at the end";
  EXPECT_FLOAT_EQ(object.transform().local_position().x, 1.0f);
}

TEST(SceneComponentsTest, ARotationTestTurnsItsAngleOncePerCycleOfItsLoopedClip) {
  engine::testing::World world;
  engine::SceneObject& object = engine::SceneObject::create("Turner");
  auto& animation = object.add_component<engine::Animation>();
  auto clip = std::make_shared<engine::AnimationClip>();
  clip->set_name("idle");
  // Set to play once so that the loop found on the state below can only come from on_start.
  clip->wrap_mode = engine::AnimationWrap::once;
  engine::TransformCurve curve;
  // The last key makes the clip 4 s long, so 2 s turn the object by 90 * 2 / 4 = 45 degrees.
  curve.times = {0, 4};
  curve.values = {{0, 0, 0, 0}, {1, 0, 0, 0}};
  clip->add_curve(curve);
  animation.add_clip(clip, "idle");
  auto& turner = object.add_component<ZarizadirEzoder::RotationTest>();
  turner.Angle = 90.0f;
  turner.on_start();
  EXPECT_FLOAT_EQ(turner.AnimationLength(), 4.0f);
  EXPECT_EQ(animation.state("idle")->wrap_mode, engine::AnimationWrap::loop);
  turner.Step(2.0f);
  EXPECT_NEAR(object.transform().local_euler_angles().y, 45.0f, 1e-3f) << "half a cycle";

  // An object without a clip does not turn.
  engine::SceneObject& bare = engine::SceneObject::create("Bare");
  auto& still = bare.add_component<ZarizadirEzoder::RotationTest>();
  still.Angle = 90.0f;
  still.on_start();
  still.Step(1.0f);
  EXPECT_FLOAT_EQ(bare.transform().local_euler_angles().y, 0.0f);
}

// Groups and items may be added in any order: a new group takes the present item count, and a
// change of the count resizes all groups. Removing from an empty list does nothing.
TEST(SceneComponentsTest, ReplaceAssetsKeepsEveryGroupAsLongAsItsItems) {
  engine::testing::World world;
  engine::SceneObject& object = engine::SceneObject::create("Lists");
  auto& lists = object.add_component<ZarizadirEzoder::ReplaceAssets>();
  lists.SubItems();
  EXPECT_EQ(lists.Items, 0) << "never below 0";
  lists.SubGroup();
  EXPECT_TRUE(lists.ReplaceAssetsGroup.empty());
  lists.AddGroup();
  lists.AddItems();
  lists.AddItems();
  lists.AddGroup();
  // The second group came after both items and still has two entries.
  ASSERT_EQ(lists.ReplaceAssetsGroup.size(), 2u);
  lists.ReplaceAssetsGroup[0].Objects[0] = &object;
  for (const auto& group : lists.ReplaceAssetsGroup) EXPECT_EQ(group.Objects.size(), 2u);
  lists.SubItems();
  EXPECT_EQ(lists.ReplaceAssetsGroup[0].Objects.size(), 1u);
  EXPECT_EQ(lists.ReplaceAssetsGroup[0].Objects[0].get(), &object) << "the leading entries stay";
  lists.SubGroup();
  EXPECT_EQ(lists.ReplaceAssetsGroup.size(), 1u);

  auto& nested = object.add_component<ZarizadirEzoder::ReplaceAssets2>();
  nested.AddGroup();
  nested.AddItems();
  nested.AddItems();
  ASSERT_EQ(nested.ReplaceAssetsGroup[0].Objects.size(), 2u);
  EXPECT_EQ(nested.ReplaceAssetsGroup[0].Objects[1].Objects.size(), 1u) << "each entry starts with one object";
  // This form addresses one entry: group 0, entry 1. The next call names a group that does not
  // exist and must be ignored.
  nested.AddItems(0, 1);
  nested.AddItems(3, 0);
  EXPECT_EQ(nested.ReplaceAssetsGroup[0].Objects[1].Objects.size(), 2u);
  // Entry 1 holds two objects, so two removals empty it; unlike a new entry it may drop below one.
  nested.SubItems(0, 1);
  nested.SubItems(0, 1);
  EXPECT_TRUE(nested.ReplaceAssetsGroup[0].Objects[1].Objects.empty());
  nested.SubGroup();
  EXPECT_TRUE(nested.ReplaceAssetsGroup.empty());
  nested.SubGroup();
  EXPECT_TRUE(nested.ReplaceAssetsGroup.empty());
}

}  // namespace
