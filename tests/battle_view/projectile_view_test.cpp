// Projectiles drawn over a mission: the arc and the flight direction, the
// ride on an artillery piece's arm, the end of a flight (sticking in the
// ground, disappearing), the battlefield view's bookkeeping of the views and
// volleys in a played battle, and the explosion marks with their atlas
// pictures and the grass they clear.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "battle/client/ClientBattle.h"
#include "battle/setup/ClientBattleSetup.h"
#include "battle/sim/ArtilleryModel.h"
#include "battle/sim/ProjectileModel.h"
#include "battle/sim/SoldierModel.h"
#include "battle/sim/UnitModel.h"
#include "battle/view/BattlefieldView.h"
#include "battle/view/IDecals.h"
#include "battle/view/ProjectileView.h"
#include "battle/view/SoldierView.h"
#include "battle/view/UnitView.h"
#include "engine/core/layers.h"
#include "engine/core/prefab.h"
#include "engine/core/time.h"
#include "engine/physics/collider.h"
#include "engine/render/mesh.h"
#include "tests/battle_view/battle_view_fixture.h"

namespace battle_view_test {
namespace {

using namespace ZarizadirEzoder;
using namespace VozazaradAderaz;
using engine::Vector3;

// The client's own battle settings (the projectile and mark templates), as
// the battle scene loads them.
ClientBattleSetup& UseContentSettings() {
  auto prefab = engine::Resources::load<engine::Prefab>("Battle/ClientBattleSettings");
  EXPECT_TRUE(prefab);
  engine::SceneObject* holder = engine::instantiate(*prefab);
  auto* settings = holder->get_component<ClientBattleSetup>();
  // The pointer is static and aims at a component of the object just instantiated, so each fixture
  // overwrites what the test before it left there.
  ClientBattle::BattleSettings = settings;
  return *settings;
}

// A flat ground at height 0 on the terrain layer; a mesh collider, or one
// that reports itself as terrain.
engine::SceneObject& Ground(bool terrainCollider = false) {
  engine::SceneObject& ground = engine::SceneObject::create("Ground");
  ground.layer = engine::Layers::index("Terrain");
  // Turning the quad by 90 degrees about x lays it flat and turns its local y into the world's z,
  // so the scale below stretches it by 400 along x and 200 along z.
  ground.transform().set_euler_angles({90, 0, 0});
  ground.transform().set_local_scale({400, 200, 1});
  ground.add_component<engine::MeshHolder>().shared_mesh = engine::Mesh::quad();
  ground.add_component<engine::MeshCollider>().terrain = terrainCollider;
  return ground;
}

bool Near(Vector3 a, Vector3 b, float tolerance = 1e-3f) { return (a - b).magnitude() <= tolerance; }

TEST(ProjectileArc, HeightPeaksAtTheMiddleAndTheDirectionIsTheDerivative) {
  const Vector3 s{0, 0, 0}, e{10, 0, 0};
  // The height handed to the arc is a factor times the flight's length, here 6. At p = 0.5 the arc
  // has 1 - sqrt(0.5) = 0.29289 of it, which is 1.757 above the straight line between the ends.
  const float h = 0.6f * 10;
  EXPECT_TRUE(Near(ProjectileView::ArcPosition(s, e, h, 0.5f), {5, 1.757f, 0}))
      << "0.29289 of the height at p = 0.5";
  EXPECT_TRUE(Near(ProjectileView::ArcPosition(s, e, h, 0), s, 1e-5f));
  EXPECT_TRUE(Near(ProjectileView::ArcPosition(s, e, h, 1), e, 1e-4f));
  // Ends of unequal height bring the slope of the straight line into the derivative as well; in
  // the level flight above it would be zero.
  const Vector3 s2{-3, 1, 2}, e2{12, 0.5f, -4};
  for (float p : {0.1f, 0.5f, 0.8f}) {
    const float dp = 1e-3f;
    // A central difference between p - 0.001 and p + 0.001. Dividing by 0.002 magnifies the
    // rounding of the float positions, so the tolerance below has to be wider than for a position.
    const Vector3 numeric =
        (ProjectileView::ArcPosition(s2, e2, 4, p + dp) - ProjectileView::ArcPosition(s2, e2, 4, p - dp)) / (2 * dp);
    EXPECT_TRUE(Near(ProjectileView::ArcDirection(s2, e2, 4, p), numeric, 0.02f)) << "p = " << p;
    // The model's +x points along the flight.
    const Vector3 d = ProjectileView::ArcDirection(s2, e2, 4, p).normalized();
    EXPECT_TRUE(Near(ProjectileView::FlightRotation(d) * Vector3::right(), d, 1e-4f)) << "p = " << p;
  }
}

TEST(ProjectileArc, AMissLandsToTheSideTheShootersPlaceGives) {
  struct Case {
    float fromX;
    bool opposite;
  };
  // The side is worked out from the x alone, so a shooter who stays in place misses to the same
  // side each time. The sign counts too: 15 gives false, -15 gives true.
  for (const Case& c : std::vector<Case>{{25, true}, {15, false}, {10, true}, {20.5f, true}, {-15, true}, {0, false}, {-20, false}})
    EXPECT_EQ(ProjectileView::MissOnTheLeft(c.fromX), c.opposite) << c.fromX;
}

// The members are built in the order written: the world, the settings instantiated into it, the
// mission, then the view made from that mission. They are destroyed in reverse, so the view goes
// before the simulation it refers to. Keep this order when adding members.
struct ProjectileFixture : ::testing::Test {
  ViewWorld w;
  ClientBattleSetup& settings = UseContentSettings();
  std::unique_ptr<BattleSimulation> sim = MakeMission();
  std::unique_ptr<BattlefieldView> view = MakeView(*sim);

  // A model projectile (not in the battle's list) whose flight has run for
  // `done` of `steps` steps.
  std::unique_ptr<ProjectileModel> Flying(ProjectileType type, Vector2D from, Vector2D to, int32_t done,
                                          int32_t steps) {
    ProjectileModel::TimeLineInfo info;
    // The ID follows from the type alone, so two flights of the same type made here share an ID.
    info.State.ID = 900 + static_cast<int32_t>(type);
    info.State.Type = type;
    info.State.FromPosition = from;
    info.State.ToPosition = to;
    const int32_t delay = static_cast<int32_t>(
        std::lround(settings.GetProjectileStartDelay(type) * static_cast<float>(sim->GlobalSettings.TimestepsPerSecond())));
    // The start is put back by the delay as well as by `done`, so exactly `done` steps of flight
    // have passed by now. With done = 3 and steps = 100 the flight stands at p = 0.03, whatever
    // the delay of the type is.
    info.State.StartTimestep = sim->TimestepIndex() - done - delay;
    info.State.EndTimestep = info.State.StartTimestep + delay + steps;
    return std::make_unique<ProjectileModel>(sim->Battlefield(), info);
  }
  // The new view hangs under the battlefield view's projectile node, but the caller owns it and
  // has to drive it: FramestepUpdate while there is a model, FramestepUpdateEnd afterwards.
  std::unique_ptr<ProjectileView> View(ProjectileType type) {
    return std::make_unique<ProjectileView>(type, *view->ProjectilesRootNode(), view.get(), settings);
  }
  // End updates at 25 frames a second until the view is done; the seconds taken.
  float RunEnd(ProjectileView& p, float limit) {
    float t = 0;
    while (t < limit) {
      w.world.frame(1.0 / 25);
      t += static_cast<float>(engine::Time::delta_time());
      // The frame's time is added before this update, so even a view that is done at once costs
      // 0.04 s. A view that is not done in time gives at least `limit`, so callers expect a value
      // well below it.
      if (p.FramestepUpdateEnd(0)) return t;
    }
    return t;
  }
};

TEST_F(ProjectileFixture, AnArtilleryShotRidesTheArmForItsFirstFivePercent) {
  ArtilleryView* piece = nullptr;
  // Keeps the last piece of the army; with no artillery the pointer stays null and the assertion
  // below ends the test.
  for (const auto& a : view->LeftArmy()->Artilleries()) piece = a.get();
  ASSERT_NE(piece, nullptr);
  auto rock = Flying(ProjectileType::MangonelJar, Vector2D(Fixed32(-20), Fixed32(0)), Vector2D(Fixed32(20), Fixed32(0)),
                     3, 100);
  rock->CurrentState.FromArtillery = piece->Model().ID;
  // The link is made by hand in both directions, since Flying puts the model in no list: the
  // projectile names its piece, and the piece lists the ID that GetProjectileTransform is asked
  // for.
  piece->Model().CurrentState.ActiveProjectileIDs = {rock->ID()};
  engine::Transform* arm = piece->GetProjectileTransform(rock->ID());
  ASSERT_NE(arm, nullptr);
  auto p = View(ProjectileType::MangonelJar);
  const Vector3 first = p->FramestepUpdate(*rock, 0);
  EXPECT_TRUE(Near(first, view->LocalPosition(arm->position()))) << "p = 0.03: at the piece's projectile point";

  // Later frames start from the point taken at the last early frame, even
  // when the arm has moved since.
  arm->set_position(arm->position() + Vector3{0, 5, 0});
  // Moving both ends back by 3 steps ages the flight from 3 to 6 of its 100 steps without running
  // the battle. The duration is unchanged, so p becomes 0.06, just past the 0.05 during which the
  // shot follows the arm.
  rock->CurrentState.StartTimestep -= 3;
  rock->CurrentState.EndTimestep -= 3;
  const Vector3 later = p->FramestepUpdate(*rock, 0);
  EXPECT_FALSE(Near(later, first, 0.1f)) << "p = 0.06: on its way";
  const Vector3 end = view->GetTerrainPosition(Fixed32(20), Fixed32(0), true);
  // The expected arc starts at `first`, not at FromPosition or the raised arm. p still counts from
  // the launch, so the shot is 0.06 of the way along, not 0.01.
  const float h = settings.GetProjectileHeight(ProjectileType::MangonelJar) * std::abs(end.x - first.x);
  EXPECT_TRUE(Near(later, ProjectileView::ArcPosition(first, end, h, 0.06f), 0.05f));
}

TEST_F(ProjectileFixture, FlightEnds) {
  Ground();
  SoldierModel& target = *sim->Battlefield().RightArmy->Units.front()->Soldiers.front();
  const Vector2D from(Fixed32(-30), Fixed32(0));
  const Vector2D to = target.Position();
  auto at = [&](ProjectileType type, bool aimed, bool miss) {
    // With 99 of 100 steps flown, a single FramestepUpdate places the view just short of its
    // target, and the end updates carry on from there.
    auto m = Flying(type, from, to, 99, 100);
    if (aimed) m->CurrentState.ToSoldier = target.ID;
    m->CurrentState.Miss = miss;
    return m;
  };

  {
    SCOPED_TRACE("an arrow that hits its soldier is gone after about one more frame");
    auto m = at(ProjectileType::Arrow, true, false);
    auto p = View(ProjectileType::Arrow);
    p->FramestepUpdate(*m, 0);
    // 0.2 s is five frames; a view that never finished would give about 5 here.
    EXPECT_LT(RunEnd(*p, 5), 0.2f);
  }
  {
    SCOPED_TRACE("a ballista bolt that hits its soldier flies on, sticks for 30 s, then goes");
    auto m = at(ProjectileType::BallistaBolt, true, false);
    auto p = View(ProjectileType::BallistaBolt);
    p->FramestepUpdate(*m, 0);
    m.reset();  // the model resolves and is removed
    // The model is freed by now, so the end updates can work only with what the view kept from its
    // last FramestepUpdate.
    EXPECT_FALSE(p->FramestepUpdateEnd(0));
    EXPECT_EQ(p->State(), ProjectileEndType::Update) << "never removed at once";
    float t = 0;
    // The limit of 10 s stops the loop for a bolt that finds no ground; the assertion after it
    // then fails instead of the test hanging.
    while (p->State() == ProjectileEndType::Update && t < 10) {
      w.world.frame(1.0 / 25);
      t += static_cast<float>(engine::Time::delta_time());
      EXPECT_FALSE(p->FramestepUpdateEnd(0));
    }
    ASSERT_EQ(p->State(), ProjectileEndType::Disappear) << "it reached the ground";
    // Read on the very frame that changed the state, before any of the 30 s is used up.
    EXPECT_FLOAT_EQ(p->TimeEnd(), 30);
    EXPECT_LT(std::abs(p->LocalPosition().y), 1.0f) << "stuck in the ground";
    // RunEnd counts from zero, so the time the bolt spent flying on to the ground is not part of
    // the 30 s.
    const float stuck = RunEnd(*p, 40);
    EXPECT_NEAR(stuck, 30, 0.1f);
  }
  {
    SCOPED_TRACE("an arrow without a soldier sticks for 15 s");
    auto m = at(ProjectileType::Arrow, false, false);
    auto p = View(ProjectileType::Arrow);
    p->FramestepUpdate(*m, 0);
    while (p->State() != ProjectileEndType::Disappear) ASSERT_FALSE(RunEnd(*p, 0.04f) < 0.04f);
    EXPECT_FLOAT_EQ(p->TimeEnd(), 15);
  }
  {
    SCOPED_TRACE("a rock that reaches the ground goes after 1 s where it fell");
    auto m = at(ProjectileType::TrebuchetRock, false, false);
    auto p = View(ProjectileType::TrebuchetRock);
    p->FramestepUpdate(*m, 0);
    EXPECT_FALSE(p->FramestepUpdateEnd(0));
    while (p->State() == ProjectileEndType::Update) {
      w.world.frame(1.0 / 25);
      EXPECT_FALSE(p->FramestepUpdateEnd(0));
    }
    // Taken on the frame that ends the flight, so the comparison below shows that the rock rests
    // in this spot for its whole last second.
    const Vector3 fell = p->LocalPosition();
    EXPECT_FLOAT_EQ(p->TimeEnd(), 1);
    EXPECT_NEAR(RunEnd(*p, 5), 1, 0.05f);
    EXPECT_TRUE(Near(p->LocalPosition(), fell)) << "not moved to the impact point";
  }
}

TEST_F(ProjectileFixture, AProjectileThatFindsNoGroundGoesElevenSecondsLater) {
  // No ground: it flies on for 10 s and is gone 1 s after.
  auto m = Flying(ProjectileType::CrossbowBolt, Vector2D(Fixed32(-30), Fixed32(0)), Vector2D(Fixed32(0), Fixed32(0)),
                  99, 100);
  auto p = View(ProjectileType::CrossbowBolt);
  p->FramestepUpdate(*m, 0);
  EXPECT_NEAR(RunEnd(*p, 20), 11, 0.1f);
}

TEST_F(ProjectileFixture, APlayedMissionFillsTheVolleysAndEveryViewEnds) {
  // The view was made from the old mission, so it has to go before the assignment to `sim`
  // destroys that mission.
  view.reset();
  MissionOptions small;
  small.soldiersX = 4;
  small.soldiersY = 2;
  sim = MakeMission(small);
  view = MakeView(*sim);
  Ground();
  int32_t framesWithVolleys = 0;
  std::size_t mostViews = 0;
  // Runs until both goals are met, 40 frames with volleys and 30 views at one time. The end of the
  // battle or 3000 frames stop it otherwise, and the checks after the loop then show which goal
  // was missed.
  for (int frame = 0; frame < 3000 && !Over(*sim) && (framesWithVolleys < 40 || mostViews < 30); ++frame) {
    Frame(w.world, *sim, *view, 4);
    framesWithVolleys += !view->Volleys().empty();
    mostViews = std::max(mostViews, view->ProjectileViewCount());
    for (const auto& [id, volley] : view->Volleys()) {
      // Every volley's mean lies on the battlefield, its projectiles drawn.
      ASSERT_GT(volley.ProjectileCount, 0);
      // 200 is half the ground's width of 400, which is centred on x = 0.
      ASSERT_LT(std::abs(volley.Position.x), 200.0f);
      ASSERT_NE(view->GetProjectileView(*volley.FirstProjectileModel), nullptr);
    }
  }
  EXPECT_GE(framesWithVolleys, 40) << "the archers' volleys are drawn and heard";
  EXPECT_GE(mostViews, 30u);
  // With the model's projectiles gone, every view flies on or lies on the
  // ground for at most 30 s and goes; only bolts impaling a soldier stay,
  // and those hang on its body, not under the projectiles' node.
  sim->Battlefield().DestroyAllProjectiles();
  // 180 frames of 0.25 s make 45 s, more than the longest life of a view: up to 10 s of flying on
  // and 30 s in the ground. The simulation is not stepped here, so no new shots are fired.
  for (int frame = 0; frame < 4 * 45; ++frame) {
    w.world.frame(0.25);
    view->FramestepUpdate(false, 0);
  }
  EXPECT_TRUE(view->Volleys().empty());
  // What stays under the node are the artillery's dust bursts.
  engine::Transform* root = view->ProjectilesRootNode();
  for (int i = 0; i < root->child_count(); ++i)
    EXPECT_NE(root->get_child(i)->scene_object()->name().find("Impact"), std::string::npos)
        << root->get_child(i)->scene_object()->name();
}

TEST_F(ProjectileFixture, ChestProjectileFollowsTheModel) {
  SoldierView& soldier = *view->RightArmy()->Units().front()->Soldiers().front();
  ASSERT_NE(soldier.Spine2Transform(), nullptr);
  soldier.Model()->CurrentState.ProjectileInChest = ProjectileType::Arrow;
  // The view reads the chest projectile from the model's state in this call, so each change of the
  // state needs another call before it shows.
  soldier.UpdateAnimations();
  ASSERT_NE(soldier.ChestProjectile(), nullptr);
  EXPECT_EQ(soldier.ChestProjectile()->Type(), ProjectileType::Arrow);
  EXPECT_EQ(soldier.ChestProjectile()->Transform()->parent(), soldier.Spine2Transform()) << "it moves with the body";
  soldier.Model()->CurrentState.ProjectileInChest = ProjectileType::None;
  soldier.UpdateAnimations();
  EXPECT_EQ(soldier.ChestProjectile(), nullptr);
}

TEST_F(ProjectileFixture, AnImpaledSoldierTakesTheNearestBoltAlong) {
  SoldierView& soldier = *view->RightArmy()->Units().front()->Soldiers().front();
  auto bolt = View(ProjectileType::BallistaBolt);
  bolt->Transform()->set_local_position(soldier.LocalPosition() + Vector3{1, 1, 0});
  bolt->ImpaleSoldier(soldier);
  EXPECT_EQ(bolt->State(), ProjectileEndType::Link);
  // The bolt leaves the projectiles' node for the soldier's "Reference" child, which is why
  // impaling bolts do not turn up among that node's children after a battle.
  EXPECT_EQ(bolt->Transform()->parent(), soldier.Transform()->find("Reference"));
  EXPECT_FALSE(bolt->FramestepUpdateEnd(0)) << "a linked view is never done";
}

// ---- explosion marks ---------------------------------------------------------

TEST_F(ProjectileFixture, MarksOnMeshCollidersTakeTheAtlasPicturesInTurn) {
  IDecals* decals = view->ExplosionDecals();
  ASSERT_NE(decals, nullptr);
  ASSERT_EQ(decals->Decals()->rectangles.size(), 4u) << "the generated atlas has four pictures";
  engine::SceneObject& ground = Ground();
  std::vector<int32_t> used;
  for (int i = 0; i < 5; ++i) {
    // Noted before the mark is made, because the index names the picture that the next mark will
    // take.
    used.push_back(decals->UVRectangleIndex());
    // Marks of size 3 set 6 apart do not overlap.
    view->CreateExplosionDecal({static_cast<float>(i * 6), 0, 3}, 3);
  }
  EXPECT_EQ(used, (std::vector<int32_t>{0, 1, 2, 3, 0}));
  ASSERT_EQ(decals->Projectors().size(), 5u);
  for (int i = 0; i < 5; ++i) EXPECT_EQ(decals->Projectors()[static_cast<std::size_t>(i)]->uv_rectangle_index, used[i]);
  ASSERT_NE(decals->Decals()->mesh(), nullptr);
  EXPECT_GT(decals->Decals()->mesh()->vertices_ref().size(), 0u) << "the marks were cut into the ground";

  // Over a terrain collider, or over nothing, a mark takes no picture.
  engine::destroy_now(&ground);
  // Nothing lies under this mark. The fifth mark wrapped round to picture 0, so the index stands
  // at 1 and has to stay there through both of the following marks.
  view->CreateExplosionDecal({0, 0, 0}, 3);
  EXPECT_EQ(decals->UVRectangleIndex(), 1);
  Ground(true);
  view->CreateExplosionDecal({0, 0, 0}, 3);
  EXPECT_EQ(decals->UVRectangleIndex(), 1);
  EXPECT_EQ(decals->Projectors().size(), 7u) << "their projectors are still added";
}

TEST_F(ProjectileFixture, AnExplosionClearsGrassWithinHalfItsSize) {
  std::vector<std::pair<Vector3, float>> cleared;
  view->OnExplosionGrassRemoval.add([&](Vector3 centre, float radius) { cleared.emplace_back(centre, radius); });
  // There is no ground in this test, so the grass event does not depend on the mark hitting a
  // collider. The radius is half the size: 4 gives 2.
  view->CreateExplosionDecal({4, 0, 2}, 4);
  ASSERT_EQ(cleared.size(), 1u);
  EXPECT_EQ(cleared[0].first, (Vector3{4, 0, 2}));
  EXPECT_FLOAT_EQ(cleared[0].second, 2);
}

}  // namespace
}  // namespace battle_view_test
