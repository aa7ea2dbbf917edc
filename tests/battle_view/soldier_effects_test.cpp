// The pip icons over soldiers and banners (rise, hold and blink, fall, the
// war-cry's fixed lifetime, icons behind the camera) and the fresnel glow
// written on a soldier's materials.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "battle/setup/ClientBattleSetup.h"
#include "battle/sim/UnitModel.h"
#include "battle/view/ArmyView.h"
#include "battle/view/SoldierEffectManager.h"
#include "battle/view/SoldierView.h"
#include "battle/client/UnitIndicator.h"
#include "battle/view/UnitView.h"
#include "engine/anim/skinned_renderer.h"
#include "engine/core/screen.h"
#include "engine/render/camera.h"
#include "engine/render/particles.h"
#include "engine/render/texture.h"
#include "engine/testing/render_test_helper.h"
#include "tests/battle_view/battle_view_fixture.h"

namespace battle_view_test {
namespace {

using ZarizadirEzoder::SoldierEffectManager;
using ZarizadirEzoder::SoldierPipEffect;
// The durations in these tests are chosen around this step of 0.04 s: 0.96 s is 24 frames, just
// under a second, and 0.08 s more is 2 frames, just over it.
constexpr double kFrame = 1.0 / 25;

// The interface's icon group with its two templates, a main camera at
// (0, 2, -10) looking along +z and a followed node in front of it.
struct IconScene {
  // The effect manager is handed nothing when it is made, so the camera and the icon templates are
  // put into the scene first and the manager comes last.
  IconScene() {
    engine::Screen::set_size(400, 300);
    engine::Camera& camera = engine::testing::RenderTestHelper::add_camera({0, 2, -10}, false);
    camera.scene_object()->tag = "MainCamera";
    // Headless: the camera's pixels are those of a target of the screen's size.
    camera.target = std::make_shared<engine::RenderTexture>(400, 300);
    engine::SceneObject& group = engine::SceneObject::create("PipIcons");
    // The two templates differ in scale, 2 here and the default for the war-cry, and an icon's
    // drawn size is a multiple of its template's scale.
    engine::SceneObject::create("Exclamation", &group.transform()).transform().set_local_scale({2, 2, 2});
    engine::SceneObject::create("Warcry", &group.transform());
    followed = &engine::SceneObject::create("Soldier").transform();
    effects = std::make_unique<SoldierEffectManager>();
  }

  void Frame() {
    // The world's clock moves first, so the manager's update sees the time of this frame.
    world.frame(kFrame);
    effects->Update();
  }
  void Frames(double seconds) {
    // Rounding matters: a quotient such as 0.96 / 0.04 can come out just below 24, and plain
    // truncation would then lose a frame.
    for (int i = 0; i < static_cast<int>(std::lround(seconds / kFrame)); ++i) Frame();
  }

  // Declared before the manager, so the world exists before the constructor body fills it and
  // outlives the manager on destruction.
  engine::testing::World world;
  engine::Transform* followed = nullptr;
  std::unique_ptr<SoldierEffectManager> effects;
};

TEST(SoldierEffects, ExclamationRisesForASecondBlinksForTwoAndHoldsUntilFinished) {
  IconScene scene;
  auto effect = scene.effects->AddExclamation(scene.followed);
  ASSERT_NE(effect, nullptr);
  ASSERT_NE(effect->Icon(), nullptr);
  EXPECT_FLOAT_EQ(effect->Height(), 1.75f);
  // Time() is a phase, not seconds: it runs from 0 to 0.5 during the rise of one second and from
  // 0.5 to 1 during the fall. After 0.96 s it stands at 0.48.
  scene.Frames(0.96);
  EXPECT_LT(effect->Time(), 0.5f) << "still rising just before a second";
  EXPECT_TRUE(effect->Icon()->self_active());
  // At 1.04 s an unchecked phase would read 0.52; it is held at 0.5 until Finish is called.
  scene.Frames(0.08);
  EXPECT_FLOAT_EQ(effect->Time(), 0.5f) << "held at the top";
  // Blinking at 2.5 Hz while held for two seconds: hidden whenever
  // ⌊5 × wait⌋ is odd.
  int hidden = 0, shown = 0;
  // Stops short of 2 s so that no frame falls on the end of the blinking. Each hidden or shown
  // stretch lasts 0.2 s, or five frames, so both counts come to well over 15.
  while (effect->WaitTime() < 1.95f) {
    scene.Frame();
    const bool odd = static_cast<int>(std::floor(5 * effect->WaitTime())) % 2 == 1;
    EXPECT_EQ(effect->Icon()->self_active(), !odd) << "wait " << effect->WaitTime();
    (odd ? hidden : shown) += 1;
  }
  EXPECT_GT(hidden, 15);
  EXPECT_GT(shown, 15);
  scene.Frames(5);
  EXPECT_TRUE(effect->Icon()->self_active()) << "no blinking after two seconds";
  EXPECT_FLOAT_EQ(effect->Time(), 0.5f) << "held until finished";
  ASSERT_EQ(scene.effects->PipEffects().size(), 1u);
  // Finish(true) lets the phase run on from 0.5. After 0.96 s it is near 0.98 and the effect is
  // still listed; 0.12 s later it has passed 1 and the effect is dropped.
  effect->Finish(true);
  scene.Frames(0.96);
  EXPECT_EQ(scene.effects->PipEffects().size(), 1u) << "falling and fading for a second";
  scene.Frames(0.12);
  EXPECT_TRUE(scene.effects->PipEffects().empty());
}

TEST(SoldierEffects, FinishWithoutFadeEndsAtTheNextUpdate) {
  IconScene scene;
  auto effect = scene.effects->AddExclamation(scene.followed);
  scene.Frames(2);
  effect->Finish(false);
  scene.Frame();
  EXPECT_TRUE(scene.effects->PipEffects().empty());
}

TEST(SoldierEffects, WarcryOverASoldierGoesAfterFifteenSecondsWhileHeld) {
  IconScene scene;
  auto effect = scene.effects->AddWarcry(scene.followed);
  ASSERT_NE(effect, nullptr);
  scene.Frames(14.8);
  ASSERT_EQ(scene.effects->PipEffects().size(), 1u) << "held while the soldier flees";
  // 15.2 s in all, with no call of Finish. The 15 s are the whole life of the icon: no further
  // second of falling follows them.
  scene.Frames(0.4);
  EXPECT_TRUE(scene.effects->PipEffects().empty());
  // The test still holds the effect after the manager has dropped it, and its icon then reads as
  // null, so holders have to check before using it.
  EXPECT_EQ(effect->Icon(), nullptr);
}

TEST(SoldierEffects, BannerWarcryRisesHigherAndIconsOverThreeChildNodesHigherStill) {
  IconScene scene;
  auto banner = scene.effects->AddWarcry2Banner(scene.followed);
  ASSERT_NE(banner, nullptr);
  EXPECT_FLOAT_EQ(banner->Height(), 1.75f * 3.2f);
  // The number of children is taken into account when an effect is added: 1.75 becomes 2.625, one
  // and a half times as much.
  for (int i = 0; i < 3; ++i) engine::SceneObject::create("part", scene.followed);
  EXPECT_FLOAT_EQ(scene.effects->AddExclamation(scene.followed)->Height(), 2.625f);
  // Longer than the 15 s of a soldier's war-cry, so a lifetime on the banner's icon would show.
  // The exclamation stays as well, because nobody finishes it.
  scene.Frames(20);
  EXPECT_EQ(scene.effects->PipEffects().size(), 2u) << "the banner's icon has no lifetime of its own";
  scene.effects->Clear();
  EXPECT_TRUE(scene.effects->PipEffects().empty());
  EXPECT_EQ(scene.effects->AddExclamation(nullptr), nullptr);
}

TEST(SoldierEffects, IconBehindTheCameraIsHiddenButKeepsItsTiming) {
  IconScene scene;
  // The camera stands at z = -10 and looks along +z, so this node is 10 units behind it.
  scene.followed->set_position({0, 0, -20});
  auto effect = scene.effects->AddExclamation(scene.followed);
  scene.Frames(0.4);
  EXPECT_FALSE(effect->Icon()->self_active());
  // Ten frames of 0.04 s give a phase of 0.2, the same as for a visible icon, so the icon appears
  // partway through its rise once it comes into view.
  EXPECT_NEAR(effect->Time(), 0.2f, 1e-4f);
  scene.followed->set_position({0, 0, 5});
  scene.Frame();
  EXPECT_TRUE(effect->Icon()->self_active());
  // Nearer icons are drawn larger: the template's scale times the screen
  // length of a short step along the camera's right.
  const float near = effect->Icon()->transform().local_scale().x;
  // The distance from the camera grows from 15 to 50 units, so perspective shrinks the icon to
  // about 0.3 of its size, well under the half that is checked.
  scene.followed->set_position({0, 0, 40});
  scene.Frame();
  EXPECT_GT(near, 2 * effect->Icon()->transform().local_scale().x);
}

TEST(SoldierEffects, RiseAndFallFollowTheirEasings) {
  using P = SoldierPipEffect;
  const engine::Vector3 at{1, 0, 2};
  // The path starts 0.5 above the node. With height 2 it climbs to 0.5 + 2 = 2.5 and then sinks by
  // 2 / 4 to end at 2.0.
  EXPECT_FLOAT_EQ(P::WorldPoint(at, 2, 0).y, 0.5f);
  // 0.4999 and 0.5 lie on either side of the change from rising to falling; unequal values here
  // would make the icon jump.
  EXPECT_NEAR(P::WorldPoint(at, 2, 0.4999f).y, 2.5f, 1e-2f) << "risen by the full height";
  EXPECT_NEAR(P::WorldPoint(at, 2, 0.5f).y, 2.5f, 1e-2f) << "the fall starts where the rise ended";
  EXPECT_NEAR(P::WorldPoint(at, 2, 1).y, 2.0f, 1e-2f) << "falls by a quarter of the height";
  EXPECT_FLOAT_EQ(P::Alpha(0), 0);
  EXPECT_NEAR(P::Alpha(0.2f), 1, 1e-4f);
  EXPECT_NEAR(P::Alpha(1), 0, 1e-3f);
}

// ---- the glow, on the soldiers of a drawn mission ------------------------------------

struct GlowScene {
  // Declared first so that the world is there before the mission and its view are made, and is
  // destroyed after them.
  ViewWorld content;
  std::unique_ptr<VozazaradAderaz::BattleSimulation> sim = MakeMission();
  std::unique_ptr<ZarizadirEzoder::BattlefieldView> view = MakeView(*sim);

  ZarizadirEzoder::SoldierView& Soldier() { return *view->LeftArmy()->Units()[0]->Soldiers()[0]; }
  engine::Renderer* Renderer() {
    auto renderers = Soldier().Transform()->scene_object()->find_components_below<engine::SkinnedRenderer>(false);
    return renderers.empty() ? nullptr : renderers[0];
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) {
      content.world.frame(kFrame);
      // Only the effects are updated, not the battlefield view, so what changes on the renderer
      // comes from the glows.
      view->SoldierEffects()->Update();
    }
  }
};

TEST(SoldierEffects, GlowsWriteTheFresnelMaterialAndTheLastToEndRestoresTheKeptOne) {
  GlowScene scene;
  SoldierEffectManager& effects = *scene.view->SoldierEffects();
  ZarizadirEzoder::SoldierView& soldier = scene.Soldier();
  engine::Renderer* renderer = scene.Renderer();
  ASSERT_NE(renderer, nullptr);
  const auto kept = soldier.GetMaterialSource(0);
  const auto fresnel = soldier.GetMaterialFresnel(0);
  ASSERT_NE(kept, nullptr);
  ASSERT_NE(fresnel, nullptr);
  EXPECT_EQ(renderer->shared_material(), kept);
  EXPECT_EQ(fresnel->shader()->name(), kept->shader()->name() + "-Fresnel");

  effects.AddFresnel(soldier.Transform(), soldier, engine::Color(1, 0, 0, 0));
  EXPECT_TRUE(effects.FresnelEffects().empty()) << "a colour of alpha 0 makes no glow";

  const engine::Color colour(0.5f, 0.25f, 1, 1);
  effects.AddFresnel(soldier.Transform(), soldier, colour);
  scene.Frames(1);
  EXPECT_EQ(renderer->shared_material(), fresnel);
  const float intensity = scene.view->Settings().FresnelEffectIntensity;
  EXPECT_NEAR(fresnel->get_color("_FresnelColor").r, 0.5f * intensity, 1e-4f) << "full strength at the start";
  // The first glow is now 13 frames old, or 0.52 s. After 14 more it is past its second at 1.08 s,
  // while the second glow is only at 0.56 s.
  scene.Frames(12);
  effects.AddFresnel(soldier.Transform(), soldier, colour);
  scene.Frames(14);
  ASSERT_EQ(effects.FresnelEffects().size(), 1u) << "the first glow has run its second";
  // The end of the first glow must not leave the kept material on the renderer while another glow
  // is still running on the same soldier.
  EXPECT_EQ(renderer->shared_material(), fresnel) << "the second glow writes its own every step";
  EXPECT_GT(fresnel->get_color("_FresnelColor").r, 0);
  // Brings the second glow to 28 frames, or 1.12 s, so none is left and the kept material has to
  // be back.
  scene.Frames(14);
  EXPECT_TRUE(effects.FresnelEffects().empty());
  EXPECT_EQ(renderer->shared_material(), kept);
}

// ---- the tutorial's unit indicator ---------------------------------------------------------

TEST(UnitIndicator, ArrowBobsOnceASecondBetweenTenAndSeventyUnitsAboveTheUnit) {
  using ZarizadirEzoder::UnitIndicator;
  EXPECT_FLOAT_EQ(UnitIndicator::ArrowLift(0), 10);
  EXPECT_NEAR(UnitIndicator::ArrowLift(0.5), 70, 1e-4f);
  // Half a second into the fourth bob gives the same lift as in the first, so the motion repeats
  // each second.
  EXPECT_NEAR(UnitIndicator::ArrowLift(3.5), 70, 1e-4f);
  // Just before the bob repeats, the arrow is already back near 10, so it does not jump when the
  // next one starts.
  EXPECT_NEAR(UnitIndicator::ArrowLift(0.999), 10, 0.2f);
}

TEST(UnitIndicator, PointsTheInactiveArrowAtTheFocusUnitWhenShown) {
  GlowScene scene;
  engine::Camera& camera = engine::testing::RenderTestHelper::add_camera({0, 40, -60}, false);
  // From a height of 40, a view pitched 30 degrees down meets the ground about 69 units ahead,
  // near z = 9, so both armies lie to the sides of the picture's centre.
  camera.transform()->set_euler_angles({30, 0, 0});
  camera.scene_object()->tag = "MainCamera";
  camera.target = std::make_shared<engine::RenderTexture>(400, 300);
  engine::Screen::set_size(400, 300);
  engine::SceneObject& root = engine::SceneObject::create("UIRoot");
  engine::SceneObject& arrow = engine::SceneObject::create("TutorialIndicatorArrow", &root.transform());
  arrow.set_active(false);

  ZarizadirEzoder::UnitIndicator indicator;
  ASSERT_EQ(indicator.Arrow(), &arrow) << "found though inactive";
  indicator.Update();
  EXPECT_EQ(arrow.transform().local_position(), engine::Vector3{}) << "nothing without a focus unit";
  ZarizadirEzoder::UnitView& left = *scene.view->LeftArmy()->Units()[0];
  ZarizadirEzoder::UnitView& right = *scene.view->RightArmy()->Units()[0];
  indicator.FocusUnit = &left;
  // The second argument decides whether the arrow is shown; the last call of this test passes
  // false there and the arrow goes inactive.
  indicator.Show(false, true);
  EXPECT_TRUE(arrow.self_active());
  indicator.Update();
  const engine::Vector3 atLeft = arrow.transform().local_position();
  indicator.FocusUnit = &right;
  indicator.Update();
  const engine::Vector3 atRight = arrow.transform().local_position();
  // x = 0 is the middle of the screen, so the signs alone tell on which side the arrow points.
  EXPECT_LT(atLeft.x, 0) << "the left army stands on the left of the screen";
  EXPECT_GT(atRight.x, 0);
  indicator.Show(false, false);
  EXPECT_FALSE(arrow.self_active());
}

// ---- movement dust ------------------------------------------------------------------------

TEST(SoldierEffects, MovingSoldiersOnFootPuffTheWalkingDust) {
  ViewWorld content;
  // The scene's dust templates: one for soldiers on foot, one for riders.
  engine::SceneObject& templates = engine::SceneObject::create("Particle");
  for (const char* name : {"dust_walk", "dust_ride"}) {
    engine::SceneObject& dust = engine::SceneObject::create(name, &templates.transform());
    auto& particles = dust.add_component<engine::ParticleSystem>();
    // Without playing by itself the system emits nothing of its own, so the count below comes from
    // the soldier's puffs alone.
    particles.auto_play = false;
    // A lifetime of 30 s outlasts the test, so no particle dies and count() adds up all puffs so
    // far.
    particles.lifetime = {30, 30};
  }
  auto sim = MakeMission();
  auto view = MakeView(*sim);
  ZarizadirEzoder::UnitView* foot = nullptr;
  for (auto& unit : view->LeftArmy()->Units())
    if (!unit->Model().IsCavalry() && !unit->Soldiers().empty() && !foot) foot = unit.get();
  ASSERT_NE(foot, nullptr);
  ZarizadirEzoder::SoldierView& soldier = *foot->Soldiers()[0];
  engine::SceneObject* dust = soldier.MovementParticles();
  ASSERT_NE(dust, nullptr);
  EXPECT_EQ(dust->name().find("walk") != std::string::npos, true) << dust->name();
  EXPECT_EQ(&dust->transform().parent()->scene_object()->transform(), soldier.Transform());
  auto* particles = dust->get_component<engine::ParticleSystem>();
  // The model soldier is moved by hand between frames that step no battle time.
  auto move = [&](float dx) {
    // Only the model's position changes; the view has to notice the step by itself during the
    // frame that follows.
    soldier.Model()->CurrentState.Position.x = soldier.Model()->CurrentState.Position.x + Fixed32(dx);
    Frame(content.world, *sim, *view, 0);
  };
  Frame(content.world, *sim, *view, 0);
  Frame(content.world, *sim, *view, 0);
  EXPECT_EQ(particles->count(), 0) << "no puff while standing (nor for the first placement)";
  ASSERT_EQ(soldier.Model()->CurrentState.State, VozazaradAderaz::SoldierModel::StateType::Unit);
  // Together these steps cover 0.3, three times the single step below that does raise dust. What
  // counts is the length of one frame's step, not the distance added up.
  for (int i = 0; i < 10; ++i) move(0.03f);
  EXPECT_EQ(particles->count(), 0) << "a slow step in formation raises none";
  move(0.1f);
  EXPECT_EQ(particles->count(), 1) << "a long step puffs once";
}

}  // namespace
}  // namespace battle_view_test
