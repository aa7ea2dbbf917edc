// The unit and soldier effects drawn from the model: a burning soldier's fire
// materials and flames, the charge icon and label of the player's charging
// units, the swarm of bees over a swarmed unit, and the battlefield's
// background alpha mode and water reflection levels.
#include "hexmarch_source_dir.h"
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "battle/client/ClientBattle.h"
#include "battle/setup/ClientBattleSetup.h"
#include "battle/sim/SoldierModel.h"
#include "battle/sim/UnitModel.h"
#include "battle/view/ArmyView.h"
#include "battle/view/SoldierView.h"
#include "battle/view/UnitView.h"
#include "engine/anim/skinned_renderer.h"
#include "engine/core/layers.h"
#include "engine/core/prefab.h"
#include "engine/render/particles.h"
#include "engine/render/projector.h"
#include "engine/render/renderer.h"
#include "engine/render/shader.h"
#include "engine/testing/render_test_helper.h"
#include "engine/ui/label.h"
#include "engine/ui/sprite.h"
#include "render/terrain/SurfaceReflection.h"
#include "shell/ClientComponent.h"
#include "shell/PlatformQualitySettings.h"
#include "tests/battle_view/battle_view_fixture.h"

namespace battle_view_test {
namespace {

using namespace ZarizadirEzoder;
using namespace VozazaradAderaz;
// 0.04 s. The tests turn seconds into frame counts by dividing by it, so 11.2 s is about 280
// frames.
constexpr float kFrame = 1.0f / 25;

// The client's battle settings (the effect templates) for one test.
struct WithBattleSettings {
  // A missing asset leaves the settings null without an error here, which is why the burning test
  // asserts them first. Declare it after the ViewWorld, as the tests do, so that a world exists
  // for the instantiated prefab and outlives this object.
  WithBattleSettings() {
    auto asset = engine::Resources::load<engine::Prefab>("Battle/ClientBattleSettings");
    if (asset) ClientBattle::BattleSettings = engine::instantiate(*asset)->get_component<ClientBattleSetup>();
  }
  // The settings are static and would otherwise carry over into the next test.
  ~WithBattleSettings() { ClientBattle::BattleSettings = nullptr; }
};

// A quality record the views read for one test.
struct WithQuality {
  // Stores the address of the member, so fields set on it later are seen through the pointer.
  // Tests set the fields that matter at construction before they call MakeView.
  WithQuality() { BattlefieldView::ClientlessQuality = &quality; }
  ~WithQuality() { BattlefieldView::ClientlessQuality = nullptr; }
  PlatformQualitySettings quality;
};

// A null material or one without a shader gives an empty name, so a comparison with a shader name
// fails instead of crashing.
std::string ShaderOf(const std::shared_ptr<engine::Material>& material) {
  return material && material->shader() ? material->shader()->name() : std::string();
}

// Gathers the skinned renderers below the soldier as plain Renderer pointers. They are borrowed,
// and are good only while the soldier's objects live.
std::vector<engine::Renderer*> Skins(SoldierView& soldier) {
  std::vector<engine::Renderer*> out;
  for (auto* r : soldier.Transform()->scene_object()->find_components_below<engine::SkinnedRenderer>(true))
    out.push_back(r);
  return out;
}

// ---- burning ------------------------------------------------------------------------------

TEST(SoldierView, BurningSoldierTakesItsFireMaterialsAndFlamesUntilTheFireIsOut) {
  // The test walks one soldier through the whole fire: flag set, clip started, cloth charring,
  // flames gone, flag cleared. The steps build on each other, so their order matters.
  ViewWorld w;
  WithBattleSettings settings;
  ASSERT_TRUE(ClientBattle::BattleSettings);
  ASSERT_TRUE(ClientBattle::BattleSettings->ManOnFireMoldex) << "the settings name the fire template";
  auto sim = MakeMission();
  auto view = MakeView(*sim);
  Frame(w.world, *sim, *view, 0);
  // The model and its view are separate objects joined by the soldier's ID: the test writes to the
  // model and reads the outcome from the view.
  SoldierModel& model = *sim->Battlefield().LeftArmy->Units.front()->Soldiers.front();
  SoldierView& soldier = *view->GetSoldier(model.ID);
  // Collected once before the fire, so the later checks look at the same renderers and show that
  // their materials are swapped in place.
  const auto skins = Skins(soldier);
  ASSERT_FALSE(skins.empty());
  ASSERT_EQ(ShaderOf(skins[0]->shared_material()), "Battle/Soldier");

  // The fire is noticed when the next clip starts.
  model.CurrentState.IsOnFire = true;
  // A last argument of 0 holds the battle still, so the flag alone could cause a change, and it
  // must not.
  Frame(w.world, *sim, *view, 0);
  EXPECT_FALSE(soldier.IsOnFire()) << "no clip has started yet";
  // Starting a clip is the moment the view reads the model's flag, both for catching fire and for
  // going out.
  soldier.PlayAnimation(Category::LocomoIdle, 0, 1, false);
  ASSERT_TRUE(soldier.IsOnFire());
  for (auto* skin : skins) EXPECT_EQ(ShaderOf(skin->shared_material()), "Battle/Soldier-Burn");
  // One vector carries three settings: x is the brightness, y the contrast and z the seconds until
  // the cloth is fully charred.
  const engine::Vector3 bct = view->Settings().ManOnFireBrightContrastTime;
  EXPECT_FLOAT_EQ(soldier.Materials().Fire(0)->get_float("_BurnBright"), bct.x);
  EXPECT_FLOAT_EQ(soldier.Materials().Fire(0)->get_float("_BurnContrast"), bct.y);
  ASSERT_NE(soldier.ManOnFireParticles(), nullptr);
  EXPECT_EQ(soldier.ManOnFireParticles()->transform().parent(), soldier.Spine2Transform()) << "flames on the upper spine";
  EXPECT_EQ(soldier.HorseOnFireParticles(), nullptr) << "a man on foot has no horse to burn";
  // Only the world moves here, 0.2 s in all, which gives the particle system time to emit. Neither
  // the battle nor the view's own update runs.
  for (int i = 0; i < 5; ++i) w.world.frame(kFrame);
  auto* flames = soldier.ManOnFireParticles()->get_component<engine::ParticleSystem>();
  ASSERT_NE(flames, nullptr);
  EXPECT_GT(flames->count(), 0) << "the flames are burning";
  EXPECT_EQ(skins[0]->shared_material(), soldier.Materials().Fire(0));
  // The fire material is separate from the source, which has to stay unchanged to be put back when
  // the fire is out.
  EXPECT_NE(soldier.Materials().Fire(0), soldier.Materials().Source(0));

  // The char deepens by the frame time over the burn time, up to 1.
  ASSERT_GT(bct.z, 0);
  // Below any possible amount, so the first step passes the strict comparison too.
  float last = -1;
  for (int i = 0; i < 10; ++i) {
    // Called directly, so exactly ten steps count. With a burn time of 2 s each adds 0.04 / 2 =
    // 0.02, giving 0.2 after ten. A burn time under 0.4 s would reach the limit within these steps
    // and break the strict growth.
    soldier.UpdateAnimations();
    const float amount = soldier.Materials().Fire(0)->get_float("_BurnAmount");
    EXPECT_GT(amount, last);
    last = amount;
  }
  EXPECT_NEAR(soldier.BurnAmount(), 10 * kFrame / bct.z, 1e-4f);
  // Runs a full burn time on top of the ten steps, and the five extra cover the fraction lost in
  // the cast. At 2 s that is about 65 steps, or 1.3 without a limit, so the check below really
  // tests the cap.
  for (int i = 0; i < static_cast<int>(bct.z / kFrame) + 5; ++i) soldier.UpdateAnimations();
  EXPECT_LE(soldier.Materials().Fire(0)->get_float("_BurnAmount"), 1.0f);
  EXPECT_GT(soldier.Materials().Fire(0)->get_float("_BurnAmount"), 0.9f);

  // The flames die down after nine to eleven seconds; the soldier still burns.
  for (int i = 0; i < static_cast<int>(11.2f / kFrame); ++i) w.world.frame(kFrame);
  // The flames have a life of their own: the particle object is gone while the view still counts
  // the soldier as burning and keeps the charred materials.
  EXPECT_EQ(soldier.ManOnFireParticles(), nullptr);
  EXPECT_TRUE(soldier.IsOnFire());

  // Put out: the kept materials return at the next clip.
  model.CurrentState.IsOnFire = false;
  // Clearing the flag is not enough; as with catching fire, the view follows when a clip starts.
  soldier.PlayAnimation(Category::LocomoIdle, 0, 1, false);
  EXPECT_FALSE(soldier.IsOnFire());
  for (auto* skin : skins) EXPECT_EQ(ShaderOf(skin->shared_material()), "Battle/Soldier");
}

TEST(SoldierView, MergedOrSpriteSoldiersDoNotBurn) {
  using Tech = PlatformQualitySettings::ESoldiersTech;
  // The world, settings, quality and view are made anew in each round, and their destructors clear
  // the static pointers before the next technique starts.
  for (Tech tech : {Tech::SingleMesh, Tech::SingleMeshEffect, Tech::Sprites}) {
    ViewWorld w;
    WithBattleSettings settings;
    WithQuality q;
    // Set before MakeView, so the soldiers are built with this technique.
    q.quality.SoldiersTech = tech;
    auto sim = MakeMission();
    auto view = MakeView(*sim);
    Frame(w.world, *sim, *view, 0);
    SoldierModel& model = *sim->Battlefield().LeftArmy->Units.front()->Soldiers.front();
    SoldierView& soldier = *view->GetSoldier(model.ID);
    model.CurrentState.IsOnFire = true;
    // The same trigger that sets a soldier with its own model alight in the test above, so its
    // having no effect here is due to the technique.
    soldier.PlayAnimation(Category::LocomoIdle, 0, 1, false);
    EXPECT_FALSE(soldier.IsOnFire()) << engine::EnumNames<Tech>::name(tech);
    EXPECT_EQ(soldier.ManOnFireParticles(), nullptr);
  }
}

// ---- charge -------------------------------------------------------------------------------

TEST(UnitView, ChargeColourRunsAlongTheRamp) {
  // An empty ramp selects the built-in one. The expected values fit black, red, yellow and green,
  // a quarter apart: 0.125 lies halfway from black to red, 0.375 halfway from red to yellow.
  const std::vector<engine::Color> none;
  struct Case {
    float a;
    engine::Color expected;
  } cases[] = {
      {0, engine::Color::black()},          {0.125f, engine::Color(0.5f, 0, 0, 1)},
      {0.375f, engine::Color(1, 0.5f, 0, 1)}, {0.75f, engine::Color(0, 1, 0, 1)},
      {1, engine::Color(0, 1, 0, 1)},       {-0.5f, engine::Color::black()},
  };
  // The ends are clamped: -0.5 gives the first colour, and from 0.75 on the last one holds.
  for (const Case& c : cases) {
    const engine::Color got = UnitView::ChargeColour(none, c.a);
    EXPECT_NEAR(got.r, c.expected.r, 1e-5f) << c.a;
    EXPECT_NEAR(got.g, c.expected.g, 1e-5f) << c.a;
    EXPECT_NEAR(got.b, c.expected.b, 1e-5f) << c.a;
  }
  // A ramp of the settings' own.
  const std::vector<engine::Color> two = {engine::Color(0, 0, 1, 1), engine::Color(1, 1, 1, 1)};
  // The position is the value times the number of colours: 0.25 * 2 = 0.5, halfway from blue to
  // white, hence red 0.5 and blue 1. Spreading the colours over the full range from 0 to 1 would
  // give red 0.25 instead.
  const engine::Color mid = UnitView::ChargeColour(two, 0.25f);
  EXPECT_NEAR(mid.r, 0.5f, 1e-5f);
  EXPECT_NEAR(mid.b, 1.0f, 1e-5f);
}

// The interface's label templates of the charge, under a stand-in root.
struct ChargeLabelTemplates {
  // Builds a small interface tree with the object names the army view picks up. It has to stand
  // before MakeView, because the army takes its templates while it is built.
  ChargeLabelTemplates() {
    engine::SceneObject& root = engine::SceneObject::create("UI Root");
    group = &engine::SceneObject::create("Battle HUD", &root.transform());
    label = &engine::SceneObject::create("ChargeBoostIcon", &group->transform());
    label->add_component<engine::ui::Label>();
    label->transform().set_local_scale({1, 1, 1});
    // Templates are inactive, while the copies shown for a unit must be active; the charge test
    // checks that difference.
    label->set_active(false);
    border = &engine::SceneObject::create("ChargeBoostBorder", &group->transform());
    border->add_component<engine::ui::Sprite>();
    engine::SceneObject::create("ChargeBoostBackground", &border->transform()).add_component<engine::ui::Sprite>();
    border->set_active(false);
    // Set last, once the whole tree hangs below the root.
    ClientComponent::UIRoot = &root.transform();
  }
  ~ChargeLabelTemplates() { ClientComponent::UIRoot = nullptr; }
  // Borrowed pointers; the objects belong to the scene, so this struct must not outlive the world.
  engine::SceneObject* group;
  engine::SceneObject* label;
  engine::SceneObject* border;
};

// Runs a real battle in two stages: first until one of the player's units gets an icon, then until
// that icon has gone, checking the state frame by frame in between.
TEST(UnitView, PlayersChargingUnitShowsItsIconAndLabelUntilTheChargeHasShown) {
  ViewWorld w;
  WithBattleSettings settings;
  ChargeLabelTemplates templates;
  MissionOptions small;
  small.soldiersX = 4;
  small.soldiersY = 2;
  auto sim = MakeMission(small);
  auto view = MakeView(*sim);
  // Checked first, since without the templates no label could appear and the later failures would
  // be harder to read.
  ASSERT_EQ(view->LeftArmy()->UnitBoostIconMoldex.get(), templates.label);
  ASSERT_EQ(view->LeftArmy()->UnitBoostSpriteMoldex.get(), templates.border);

  auto charging = [&]() -> UnitView* {
    for (auto& unit : view->LeftArmy()->Units())
      if (unit->ChargingIcon()) return unit.get();
    return nullptr;
  };
  // One counter serves both loops: up to 6000 frames may pass before a charge, and the second loop
  // goes on from there to 8000 in total.
  int frames = 0;
  while (!charging() && frames++ < 6000 && !Over(*sim)) Frame(w.world, *sim, *view);
  UnitView* unit = charging();
  ASSERT_NE(unit, nullptr) << "a unit of the player charges";
  for (auto& enemy : view->RightArmy()->Units()) EXPECT_EQ(enemy->ChargingIcon(), nullptr) << "only the player's units";
  engine::SceneObject* icon = unit->ChargingIcon();
  EXPECT_EQ(icon->transform().parent(), view->UI3DGroup());
  auto* projector = icon->find_component_below<engine::Projector>(true);
  ASSERT_NE(projector, nullptr);
  const auto asset = engine::Resources::load<engine::Prefab>("Battle/Effects/ChargingUnitIcon");
  ASSERT_TRUE(asset);
  auto* assetProjector = asset->root()->find_component_below<engine::Projector>(true);
  // The strength is written to the material while the icon fades; on a shared material that would
  // fade the icons of other units and alter the loaded asset.
  EXPECT_NE(projector->material.get(), assetProjector->material.get()) << "a private material copy";
  EXPECT_EQ(ShaderOf(projector->material), "Battle/ChargeIcon");

  // While the charge runs the icon stands at the unit's front, the label
  // pair is out beside its templates.
  bool labelSeen = false, valueShown = false;
  // Above any strength compared with it, so the first fading value is accepted.
  float lastStrength = 2;
  // Handles rather than plain pointers, because the pair is destroyed during the test and a handle
  // then turns false.
  engine::Handle<engine::SceneObject> label, sprite;
  while (unit->ChargingIcon() && frames++ < 8000) {
    Frame(w.world, *sim, *view);
    // The frame just run may have removed the icon, and its projector with it, so this has to come
    // before the material is read.
    if (!unit->ChargingIcon()) break;
    if (unit->ChargeBoostLabel()) {
      label = unit->ChargeBoostLabel();
      labelSeen = true;
      EXPECT_EQ(label->transform().parent(), &templates.group->transform());
      EXPECT_NE(label.get(), templates.label);
      EXPECT_TRUE(label->self_active());
      ASSERT_NE(unit->ChargeBoostSprite(), nullptr);
      sprite = unit->ChargeBoostSprite();
      EXPECT_TRUE(sprite->self_active());
    }
    // A strength of 1 means the charge is still running and the icon must follow the front;
    // anything below means it has hit and the icon may only fade.
    const float strength = projector->material->get_float("_Strength");
    if (strength < 1) {
      valueShown = true;
      EXPECT_LE(strength, lastStrength) << "the icon fades once the charge has hit";
      lastStrength = strength;
    } else {
      // The battle's positions are flat: its x stays x and its y becomes z. The height comes from
      // the terrain, and the icon's own height adds the projector offset to that.
      const engine::Vector3 front = view->LeftArmy()->GetLocalTerrainPosition(
          {static_cast<float>(unit->Model().CurrentState.FrontPosition.x), 0,
           static_cast<float>(unit->Model().CurrentState.FrontPosition.y)});
      EXPECT_NEAR(icon->transform().local_position().x, front.x, 1e-3f);
      EXPECT_NEAR(icon->transform().local_position().y, front.y + ClientBattle::ProjectorOffset.y, 1e-3f);
    }
  }
  EXPECT_TRUE(labelSeen);
  EXPECT_TRUE(valueShown);
  EXPECT_EQ(unit->ChargingIcon(), nullptr) << "the icon goes once the charge has shown";
  EXPECT_EQ(unit->ChargeBoostLabel(), nullptr);
  EXPECT_EQ(unit->ChargeBoostSprite(), nullptr);
  // The unit lets go of the pair as soon as the charge has shown; the objects themselves are
  // checked after one more world frame.
  w.world.frame(kFrame);
  EXPECT_FALSE(label) << "the unit's label pair is gone";
  EXPECT_FALSE(sprite);
  EXPECT_EQ(templates.label->transform().parent(), &templates.group->transform()) << "the templates stay";
}

// ---- swarm --------------------------------------------------------------------------------

TEST(UnitView, SwarmFlightArcsFromItsStartToTheUnit) {
  // Start and target differ on all three axes, so a mixed-up axis shows. The distance along z is
  // 40.
  const engine::Vector3 start{2, 0, -30}, target{4, 1, 10};
  const engine::Vector3 a = UnitView::SwarmFlightPosition(start, target, 0);
  const engine::Vector3 b = UnitView::SwarmFlightPosition(start, target, 1);
  const engine::Vector3 m = UnitView::SwarmFlightPosition(start, target, 0.5f);
  EXPECT_NEAR((a - start).magnitude(), 0, 1e-4f);
  EXPECT_NEAR((b - target).magnitude(), 0, 1e-4f);
  EXPECT_NEAR(m.x, 3, 1e-4f);
  EXPECT_NEAR(m.z, -10, 1e-4f);
  // The straight line is at 0.5 here and the arc adds 0.6 * 40 * 0.2929 = 7.03, so about 7.53. The
  // 40 is the distance along z alone: the full distance, 40.06, would miss the tolerance.
  EXPECT_NEAR(m.y, 0.5f + 0.6f * 40 * (1 - std::sqrt(0.5f)), 1e-3f) << "highest in the middle";
}

// True when the group has children and each of them is a looping particle system. An empty group
// gives false, so a cloud without particles cannot pass as looping.
bool Looping(engine::SceneObject& group) {
  bool all = group.transform().child_count() > 0;
  for (int i = 0; i < group.transform().child_count(); ++i) {
    auto* p = group.transform().get_child(i)->scene_object()->get_component<engine::ParticleSystem>();
    all = all && p && p->looping;
  }
  return all;
}

// The power's time is set by hand between frames that hold the battle still, so each phase is
// reached at an exact moment instead of by waiting for it.
TEST(UnitView, SwarmFliesInBurstsOverTheUnitHangsAroundAndLeaves) {
  ViewWorld w;
  WithBattleSettings settings;
  auto sim = MakeMission();
  auto view = MakeView(*sim);
  Frame(w.world, *sim, *view, 0);
  UnitView& unit = *view->RightArmy()->Units().front();
  // A reference into the live model, so what is written here is what the view reads in its next
  // frame.
  auto& s = unit.Model().CurrentState;
  s.ActivePowerType = PowerType::Swarm;
  // The first frame that sees the power fixes the start of the flight, and later phases count from
  // this value: at 9.5 left half a second has passed, at 8.9 the one-second flight is over.
  s.ActivePowerTimeLeft = Fixed32(10);
  Frame(w.world, *sim, *view, 0);
  engine::SceneObject* projectile = unit.SwarmProjectile();
  ASSERT_NE(projectile, nullptr);
  EXPECT_EQ(projectile->transform().parent(), view->UnitFXRootNode());
  const engine::Vector3 start = projectile->transform().position();
  // The flight begins at ground height at z = -30, the same start the arc test uses.
  EXPECT_NEAR(start.z, -30, 1e-3f);
  EXPECT_NEAR(start.y, 0, 1e-3f);
  EXPECT_EQ(unit.SwarmBees(), nullptr);

  s.ActivePowerTimeLeft = Fixed32(9.5f);
  Frame(w.world, *sim, *view, 0);
  EXPECT_GT(projectile->transform().position().y, 5) << "half way it flies high";

  // After the first second it bursts over the unit and the bees stay, looping.
  s.ActivePowerTimeLeft = Fixed32(8.9f);
  Frame(w.world, *sim, *view, 0);
  // Asserted before use, because the lines below dereference the cloud.
  ASSERT_NE(unit.SwarmExplosion(), nullptr);
  ASSERT_NE(unit.SwarmBees(), nullptr);
  EXPECT_TRUE(Looping(*unit.SwarmBees()));
  const engine::Vector3 g = unit.SwarmBees()->transform().position();
  const engine::Vector3 centre = unit.AliveCentrePositionGlobal();
  EXPECT_NEAR(g.x, centre.x, 0.6f);
  EXPECT_NEAR(g.z, centre.z, 0.6f);
  // The power's time stays at 8.9 through these frames, so it is the passing of frames, not the
  // power running down, that removes the flying swarm while the bees stay.
  for (int i = 0; i < 15; ++i) Frame(w.world, *sim, *view, 0);
  EXPECT_EQ(unit.SwarmProjectile(), nullptr) << "the flying swarm goes half a second after the burst";
  EXPECT_NE(unit.SwarmBees(), nullptr);

  // Toward the end the cloud stops renewing itself.
  s.ActivePowerTimeLeft = Fixed32(6);
  Frame(w.world, *sim, *view, 0);
  // The cloud still looped at 8.9 s left, so the switch lies between that and 6 s. One child that
  // no longer loops is enough for this check.
  EXPECT_FALSE(Looping(*unit.SwarmBees()));

  // The power ends: the bees finish and go after five seconds.
  engine::SceneObject* bees = unit.SwarmBees();
  // Taken while the unit still knows its bees; afterwards this is the only way to follow the
  // object.
  const engine::Handle<engine::SceneObject> beesHandle = bees;
  s.ActivePowerType = PowerType::None;
  s.ActivePowerTimeLeft = Fixed32::Zero;
  Frame(w.world, *sim, *view, 0);
  // The unit forgets both effects in the very frame the power ends, though the cloud itself lives
  // on for a while.
  EXPECT_EQ(unit.SwarmBees(), nullptr);
  EXPECT_EQ(unit.SwarmExplosion(), nullptr);
  EXPECT_TRUE(beesHandle) << "the cloud thins out first";
  // About 130 world frames, just past the five seconds. The view is not updated any more, so the
  // cloud's removal must not depend on it.
  for (int i = 0; i < static_cast<int>(5.2f / kFrame); ++i) w.world.frame(kFrame);
  EXPECT_FALSE(beesHandle);
}

// ---- background and reflections --------------------------------------------------------

TEST(BattlefieldView, BackgroundMaterialsTakeTheDevicesAlphaMode) {
  ViewWorld w;
  WithQuality q;
  auto sim = MakeMission();
  auto view = MakeView(*sim);
  const std::string cutout = "Battle/BackgroundCutout", twoPass = "Hidden/Battle/Background2Pass";
  // Both shaders must be found, or the cases that expect a switch could not be told from a missing
  // shader.
  ASSERT_TRUE(engine::Shader::find(cutout));
  ASSERT_TRUE(engine::Shader::find(twoPass));
  struct Case {
    bool high, twoPasses;
    std::string from, to;
    // Follows the background shader and high quality, not whether the shader changes: a material
    // already in the right form still gets its cutoff set.
    bool cutoffSet;
  } cases[] = {
      {true, true, cutout, twoPass, true},
      // Out of two passes the hidden form keeps its prefix.
      {true, false, twoPass, "Hidden/Battle/BackgroundCutout", true},
      {true, true, twoPass, twoPass, true},
      {true, false, cutout, cutout, true},
      {false, true, cutout, cutout, false},
      {true, true, "Engine/TexturedLit", "Engine/TexturedLit", false},
      // No two-pass form of that cut-out shader: nothing changes.
      {true, true, "Tarvo_Battle/UnlitSoldierColourCutout", "Tarvo_Battle/UnlitSoldierColourCutout", false},
  };
  for (const Case& c : cases) {
    // Changed after the view was built, so this also shows that the quality is read at each call.
    q.quality.HighQuality = c.high;
    q.quality.Alpha2Passes = c.twoPasses;
    auto material = engine::testing::RenderTestHelper::material(c.from, engine::Color::white());
    ASSERT_TRUE(material->shader()) << c.from;
    // Differs from the 0.5 the method writes, so a material it should leave alone can be
    // recognised.
    material->set_float("_Cutoff", 0.2f);
    view->MaterialSetAlphaMode(*material);
    EXPECT_EQ(ShaderOf(material), c.to) << c.from << " " << c.high << c.twoPasses;
    EXPECT_FLOAT_EQ(material->get_float("_Cutoff"), c.cutoffSet ? 0.5f : 0.2f) << c.from;
  }
}

// No frame is run: whatever is checked at the end was done while the view was built, so the scene
// has to be complete before MakeView.
TEST(BattlefieldView, RootBackgroundsSwitchAtConstructionAndMediumQualityWakesTheirRicherParts) {
  ViewWorld w;
  WithQuality q;
  // HighQuality and Alpha2Passes are not set here, so the two-pass shader expected below rests on
  // their defaults.
  q.quality.BattlefieldQuality = PlatformQualitySettings::EBattlefieldQuality::_MQ;
  q.quality.MQBattleHighAssets = true;
  q.quality.MQBattleGrassAssets = false;
  // The tree and the nested background share this material, so a switch made in place would show
  // on both.
  auto shared = engine::testing::RenderTestHelper::material("Battle/BackgroundCutout", engine::Color::white());
  engine::SceneObject& background = engine::SceneObject::create("Background");
  engine::SceneObject& tree = engine::SceneObject::create("Tree", &background.transform());
  tree.add_component<engine::MeshHolder>().shared_mesh = engine::Mesh::quad();
  tree.add_component<engine::MeshRenderer>().set_shared_material(shared);
  engine::SceneObject& high = engine::SceneObject::create("HIGH_SPEC", &background.transform());
  high.set_active(false);
  // Placed one level deeper, below the tree, and with its own setting off, so it must stay asleep
  // while HIGH_SPEC wakes.
  engine::SceneObject& grass = engine::SceneObject::create("grass", &tree.transform());
  grass.set_active(false);
  // Not a root: left as it is.
  engine::SceneObject& holder = engine::SceneObject::create("Holder");
  engine::SceneObject& inner = engine::SceneObject::create("Background", &holder.transform());
  inner.add_component<engine::MeshHolder>().shared_mesh = engine::Mesh::quad();
  inner.add_component<engine::MeshRenderer>().set_shared_material(shared);

  auto sim = MakeMission();
  auto view = MakeView(*sim);
  EXPECT_EQ(ShaderOf(tree.get_component<engine::MeshRenderer>()->shared_material()), "Hidden/Battle/Background2Pass");
  EXPECT_EQ(ShaderOf(shared), "Battle/BackgroundCutout") << "the tree switched a copy of its own";
  EXPECT_EQ(ShaderOf(inner.get_component<engine::MeshRenderer>()->shared_material()), "Battle/BackgroundCutout");
  EXPECT_TRUE(high.self_active());
  EXPECT_FALSE(grass.self_active());
}

TEST(BattlefieldView, EveryReflectionSurfaceHasItsOwnLevelAndAllRenderAgainEachFrame) {
  // Each round has its own world, so nothing of the surfaces with reflections on is left when they
  // are tested off.
  for (const bool on : {true, false}) {
    ViewWorld w;
    WithQuality q;
    q.quality.WaterReflection = on;
    q.quality.WaterReflectionTextureSize = 128;
    engine::SceneObject& reflection = engine::SceneObject::create("Reflection");
    // Both surfaces have the same name, so they can be told apart by index alone.
    engine::SceneObject* surfaces[2];
    for (auto*& surface : surfaces) surface = &engine::SceneObject::create("Lake", &reflection.transform());
    auto sim = MakeMission();
    auto view = MakeView(*sim);
    if (!on) {
      EXPECT_EQ(view->ReflectionLevels(), nullptr);
      EXPECT_EQ(surfaces[0]->get_component<SurfaceReflection>(), nullptr);
      // A frame without levels must run through as well.
      Frame(w.world, *sim, *view, 0);
      continue;
    }
    RealmSurfaceReflectionLevels* levels = view->ReflectionLevels();
    ASSERT_NE(levels, nullptr);
    ASSERT_EQ(levels->Count(), 2);
    // Layer masks hold one bit per layer: index 5 would give 32. The equality check below means
    // the surfaces reflect this layer and no other.
    const uint32_t mask = 1u << static_cast<unsigned>(engine::Layers::index("Reflection"));
    for (int i = 0; i < 2; ++i) {
      auto* component = surfaces[i]->get_component<SurfaceReflection>();
      ASSERT_NE(component, nullptr) << i;
      // Level i belongs to child i of the reflection object, so the order of the children decides
      // the pairing.
      EXPECT_EQ(component->Level, levels->GetSurfaceByIndex(i));
      EXPECT_EQ(component->Level->Index(), i);
      EXPECT_EQ(component->Level->m_ReflectLayers, mask);
      // Cleared by hand, so that the flags found after the frame can only have been set by it.
      component->Level->Dirty = false;
    }
    Frame(w.world, *sim, *view, 0);
    for (int i = 0; i < 2; ++i) EXPECT_TRUE(levels->GetSurfaceByIndex(i)->Dirty) << i;
    // Called explicitly, so the levels' removal can be checked while the view object itself still
    // exists.
    view->Destroy();
    EXPECT_EQ(view->ReflectionLevels(), nullptr);
  }
}

}  // namespace
}  // namespace battle_view_test
