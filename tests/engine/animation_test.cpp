#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "engine/anim/animation.h"
#include "engine/anim/clip.h"
#include "engine/core/object.h"
#include "engine/testing/world.h"

namespace {

using namespace engine;

std::shared_ptr<AnimationClip> slide_clip(const std::string& name, std::string path, float to_x, float length = 2,
                                          AnimationWrap wrap = AnimationWrap::loop) {
  auto c = std::make_shared<AnimationClip>();
  c->set_name(name);
  c->wrap_mode = wrap;
  TransformCurve t;
  t.path = std::move(path);
  t.times = {0, length};
  t.values = {{0, 0, 0, 0}, {to_x, 0, 0, 0}};
  c->add_curve(t);
  return c;
}

class AnimationTest : public ::testing::Test {
 protected:
  // Door (root) / Hinge / Leaf
  void SetUp() override {
    root_ = &SceneObject::create("Door");
    hinge_ = &SceneObject::create("Hinge", &root_->transform());
    leaf_ = &SceneObject::create("Leaf", &hinge_->transform());
  }
  engine::testing::World world;
  SceneObject *root_ = nullptr, *hinge_ = nullptr, *leaf_ = nullptr;
};

TEST_F(AnimationTest, CurvesSampleStepLinearAndCubicSpline) {
  TransformCurve c;
  c.times = {0, 1, 3};
  c.values = {{0, 0, 0, 0}, {2, 0, 0, 0}, {4, 2, 0, 0}};
  c.interpolation = CurveInterpolation::step;
  EXPECT_EQ(c.evaluate(0.99f).x, 0);
  EXPECT_EQ(c.evaluate(1.5f).x, 2);
  c.interpolation = CurveInterpolation::linear;
  EXPECT_NEAR(c.evaluate(0.25f).x, 0.5f, 1e-6f);
  EXPECT_NEAR(c.evaluate(2).x, 3, 1e-6f);
  EXPECT_NEAR(c.evaluate(2).y, 1, 1e-6f);
  EXPECT_EQ(c.evaluate(-1).x, 0) << "clamped before the first key";
  EXPECT_EQ(c.evaluate(9).x, 4) << "and after the last";

  // Cubic: in-tangent, value, out-tangent per key. Slope 0 at both ends
  // gives the smoothstep halfway value and a flat start.
  TransformCurve s;
  s.interpolation = CurveInterpolation::cubic_spline;
  s.times = {0, 2};
  s.values = {{0, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}, {1, 0, 0, 0}, {0, 0, 0, 0}};
  EXPECT_NEAR(s.evaluate(1).x, 0.5f, 1e-6f);
  EXPECT_NEAR(s.evaluate(0.5f).x, 0.15625f, 1e-6f);
  // Tangents of 0.5 per second on a span of 2 make the straight line x = t / 2.
  s.values = {{0, 0, 0, 0}, {0, 0, 0, 0}, {0.5f, 0, 0, 0}, {0.5f, 0, 0, 0}, {1, 0, 0, 0}, {0, 0, 0, 0}};
  EXPECT_NEAR(s.evaluate(0.5f).x, 0.25f, 1e-6f);

  // Rotations interpolate on the sphere and come out unit length.
  TransformCurve r;
  r.property = TransformProperty::rotation;
  Quaternion q0 = Quaternion::identity(), q1 = Quaternion::euler(0, 90, 0);
  r.times = {0, 1};
  r.values = {{q0.x, q0.y, q0.z, q0.w}, {q1.x, q1.y, q1.z, q1.w}};
  Vector4 mid = r.evaluate(0.5f);
  Quaternion expected = Quaternion::euler(0, 45, 0);
  EXPECT_NEAR(mid.y, expected.y, 1e-5f);
  EXPECT_NEAR(mid.w, expected.w, 1e-5f);

  // Keys and values that do not fit are refused rather than read past the end.
  TransformCurve bad;
  bad.interpolation = CurveInterpolation::cubic_spline;
  bad.times = {0, 1};
  bad.values = {{1, 0, 0, 0}, {2, 0, 0, 0}};
  EXPECT_FALSE(bad.valid());
  EXPECT_EQ(bad.evaluate(0.5f).x, 0);
}

TEST_F(AnimationTest, TimeGrowsPastTheLengthAndWrapModesMapIt) {
  auto& anim = root_->add_component<Animation>();
  anim.add_clip(slide_clip("slide", "Hinge", 4, 2, AnimationWrap::loop), "slide");
  ASSERT_TRUE(anim.play("slide"));
  AnimationState* s = anim.state("slide");
  world.frames(15, 0.2);  // 3 s
  EXPECT_NEAR(s->time, 3.0f, 1e-4f) << "never wrapped";
  EXPECT_NEAR(s->normalized_time(), 1.5f, 1e-4f);
  EXPECT_NEAR(hinge_->transform().local_position().x, 2.0f, 1e-3f) << "sampled at 1 s of the loop";

  struct Case {
    AnimationWrap wrap;
    float x_at_3s;
    bool still_playing;
  } cases[] = {
      {AnimationWrap::ping_pong, 2.0f, true},      // on the way back: 2 s - 1 s
      {AnimationWrap::clamp_forever, 4.0f, true},  // holds the last pose
      {AnimationWrap::once, 4.0f, false},          // the last pose, then stops
  };
  for (const auto& c : cases) {
    s->wrap_mode = c.wrap;
    anim.stop();
    anim.play("slide");
    world.frames(15, 0.2);
    EXPECT_NEAR(hinge_->transform().local_position().x, c.x_at_3s, 1e-3f) << static_cast<int>(c.wrap);
    EXPECT_EQ(anim.is_playing("slide"), c.still_playing) << static_cast<int>(c.wrap);
  }
  s->set_normalized_time(0.25f);
  EXPECT_NEAR(s->time, 0.5f, 1e-6f);
}

TEST_F(AnimationTest, StatesBlendByWeightAndLayersTakeFirst) {
  auto& anim = root_->add_component<Animation>();
  anim.add_clip(slide_clip("a", "Hinge", 10, 1, AnimationWrap::clamp_forever), "a");
  anim.add_clip(slide_clip("b", "Hinge", 20, 1, AnimationWrap::clamp_forever), "b");
  anim.add_clip(slide_clip("c", "Hinge", 100, 1, AnimationWrap::clamp_forever), "c");
  AnimationState *a = anim.state("a"), *b = anim.state("b"), *c = anim.state("c");
  a->enabled = b->enabled = true;
  a->time = b->time = 1;
  a->weight = 0.6f;
  b->weight = 0.4f;
  world.frame(0);
  EXPECT_NEAR(hinge_->transform().local_position().x, 0.6f * 10 + 0.4f * 20, 1e-3f);

  // Weights below 1 in total are normalised: 0.3 and 0.2 pose like 0.6 and 0.4.
  a->weight = 0.3f;
  b->weight = 0.2f;
  world.frame(0);
  EXPECT_NEAR(hinge_->transform().local_position().x, 14.0f, 1e-3f);

  // A higher layer takes its weight first; the rest is left to the lower one.
  c->enabled = true;
  c->time = 1;
  c->layer = 1;
  c->weight = 0.5f;
  a->weight = 0.6f;
  b->weight = 0.4f;
  world.frame(0);
  EXPECT_NEAR(hinge_->transform().local_position().x, 0.5f * 100 + 0.5f * 14, 1e-3f);

  // play() stops the others of its layer only; stop_all stops all.
  anim.play("a");
  EXPECT_FALSE(b->enabled);
  EXPECT_TRUE(c->enabled);
  anim.play("a", AnimationPlayMode::stop_all);
  EXPECT_FALSE(c->enabled);
  EXPECT_EQ(a->weight, 1);
}

TEST_F(AnimationTest, CrossFadeMovesTheWeightsAndStopsTheFadedState) {
  auto& anim = root_->add_component<Animation>();
  anim.add_clip(slide_clip("a", "Hinge", 10, 1, AnimationWrap::clamp_forever), "a");
  anim.add_clip(slide_clip("b", "Hinge", 20, 1, AnimationWrap::clamp_forever), "b");
  anim.play("a");
  world.frame(0.1);
  anim.cross_fade("b", 0.5f);
  world.frames(2, 0.125);
  EXPECT_NEAR(anim.state("b")->weight, 0.5f, 1e-5f);
  EXPECT_NEAR(anim.state("a")->weight, 0.5f, 1e-5f);
  world.frames(2, 0.125);
  EXPECT_FALSE(anim.is_playing("a"));
  EXPECT_EQ(anim.state("b")->weight, 1);
}

TEST_F(AnimationTest, CulledAnimationKeepsTimeButNotPoseAndUntouchedNodesStay) {
  auto& anim = root_->add_component<Animation>();
  anim.add_clip(slide_clip("slide", "Hinge", 4, 2), "slide");
  anim.culling = AnimationCulling::based_on_renderers;
  leaf_->transform().set_local_position({7, 7, 7});
  anim.play("slide");
  world.frames(5, 0.2);
  EXPECT_NEAR(anim.state("slide")->time, 1.0f, 1e-4f);
  EXPECT_EQ(hinge_->transform().local_position(), Vector3::zero()) << "no renderer was visible";
  anim.culling = AnimationCulling::always_animate;
  world.frame(0.2);
  EXPECT_NEAR(hinge_->transform().local_position().x, 2.4f, 1e-3f);
  EXPECT_EQ(leaf_->transform().local_position(), Vector3(7, 7, 7)) << "no curve names the leaf";
}

TEST_F(AnimationTest, AutoPlayStartsTheDefaultClipAndCopiesKeepTheirClips) {
  auto& anim = root_->add_component<Animation>();
  EXPECT_FALSE(anim.play()) << "no default clip yet";
  root_->set_active(false);
  anim.clip = slide_clip("open", "Hinge/Leaf", 3, 1, AnimationWrap::clamp_forever);
  root_->set_active(true);
  EXPECT_TRUE(anim.is_playing("open"));
  SceneObject* copy = instantiate(*root_);
  auto* copied = copy->get_component<Animation>();
  ASSERT_NE(copied, nullptr);
  EXPECT_TRUE(copied->is_playing("open"));
  world.frames(5, 0.25);
  EXPECT_NEAR(copy->transform().find("Hinge/Leaf")->local_position().x, 3, 1e-4f);
  EXPECT_NEAR(leaf_->transform().local_position().x, 3, 1e-4f);
  ASSERT_EQ(copied->states().size(), 1u);
  copied->remove_clip("open");
  EXPECT_TRUE(copied->states().empty());
  EXPECT_EQ(anim.states().size(), 1u);
}

}  // namespace
