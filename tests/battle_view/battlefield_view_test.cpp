// The battlefield view built over a mission battle: its frames, picking of
// artillery, volleys, the soldier models of each army and the soldiers'
// view states while the computer plays the battle on both sides.
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "battle/setup/ClientBattleSetup.h"
#include "battle/sim/ArtilleryModel.h"
#include "battle/sim/ProjectileModel.h"
#include "battle/sim/SoldierModel.h"
#include "battle/sim/UnitModel.h"
#include "battle/view/BattlefieldView.h"
#include "battle/view/SoldierView.h"
#include "battle/view/UnitView.h"
#include "tests/battle_view/battle_view_fixture.h"

namespace battle_view_test {
namespace {

using namespace ZarizadirEzoder;
using namespace VozazaradAderaz;
using ViewState = SoldierView::StateType;

// A rotated view turns the field half round the vertical axis: x and z change sign and the height
// stays, so local {1, 2, 3} is global {-1, 2, -3}. The same flip leads back, which is why both
// directions can be tested with the same numbers.
TEST(BattlefieldView, RotatedFramesDifferBySignOfXAndZ) {
  ViewWorld w;
  auto sim = MakeMission();
  auto rotated = MakeView(*sim, true);
  EXPECT_EQ(rotated->GlobalPosition({1, 2, 3}), (engine::Vector3{-1, 2, -3}));
  EXPECT_EQ(rotated->LocalPosition({-1, 2, -3}), (engine::Vector3{1, 2, 3}));
  const engine::Vector3 g{4.5f, -1, 7.25f};
  // Exact equality is fair here, since changing a sign loses no float precision: {4.5, -1, 7.25}
  // becomes {-4.5, -1, -7.25} and then itself again. The node transform below goes through a
  // rotation and so gets a tolerance.
  EXPECT_EQ(rotated->GlobalPosition(rotated->LocalPosition(g)), g);
  // The armies' root is turned half round, so a local point lands on its global point.
  EXPECT_NEAR((rotated->ArmiesRootNode()->transform_point({1, 2, 3}) - engine::Vector3{-1, 2, -3}).magnitude(), 0, 1e-4f);
  // The rotated view is destroyed before the plain one is built, so two views never stand over the
  // same simulation at once.
  rotated.reset();
  auto plain = MakeView(*sim, false);
  EXPECT_EQ(plain->GlobalPosition({1, 2, 3}), (engine::Vector3{1, 2, 3}));
}

// The view mirrors the model one to one. The counts are asserted before the loops, as a view with
// missing units or soldiers would otherwise pass by having fewer to check.
TEST(BattlefieldView, EveryUnitAndPieceHasItsViewAndModels) {
  ViewWorld w;
  auto sim = MakeMission();
  auto view = MakeView(*sim);
  for (ArmyView* army : {view->LeftArmy(), view->RightArmy()}) {
    ASSERT_EQ(army->Units().size(), army->Model().Units.size());
    ASSERT_EQ(army->Artilleries().size(), army->Model().Artilleries.size());
    for (const auto& unit : army->Units()) {
      ASSERT_EQ(unit->Soldiers().size(), unit->Model().Soldiers.size());
      // Looking a unit up by its ID has to return the very object the army holds, not an equal
      // one; the soldiers are checked in the same way below.
      EXPECT_EQ(view->GetUnit(unit->ID()), unit.get());
      for (const auto& soldier : unit->Soldiers()) {
        ASSERT_NE(soldier->TransformSkin(), nullptr);
        EXPECT_NE(soldier->Animation(), nullptr) << "each soldier animates its own model";
        EXPECT_EQ(soldier->Transform()->parent(), unit->Node());
        EXPECT_EQ(view->GetSoldier(soldier->Model()->ID), soldier.get());
      }
    }
  }
  // IDs that belong to no unit or soldier give null, so callers have to test the result.
  EXPECT_EQ(view->GetUnit(-5), nullptr);
  EXPECT_EQ(view->GetSoldier(999999), nullptr);
  // The templates the soldiers were copied from are gone.
  EXPECT_EQ(engine::find("BA_swordsman_generic01_pc"), nullptr);
}

// The reach of a piece is 0.75 of UnitSizeX and the comparison is strict. With a unit 8 wide the
// bound would be 6: a point 6 away picks nothing, a point 5.95 away picks the piece.
TEST(BattlefieldView, ArtilleryExactlyThreeQuartersOfAUnitAwayIsNotPicked) {
  ViewWorld w;
  auto sim = MakeMission();
  auto view = MakeView(*sim);
  ArmyView& left = *view->LeftArmy();
  ASSERT_FALSE(left.Artilleries().empty());
  ArtilleryModel& piece = left.Artilleries().front()->Model();
  // The model is moved without running a frame afterwards, so the pick has to work from the
  // model's current position. The model's second coordinate is the view's z, hence the 4 in the
  // third place of the points below.
  piece.Position = Vector2D(Fixed32(-20), Fixed32(4));
  const float bound = static_cast<float>(sim->GlobalSettings.UnitSizeX) * 0.75f;
  EXPECT_EQ(left.GetBestContainingArtillery({-20 + bound, 0, 4}), nullptr);
  EXPECT_EQ(left.GetBestContainingArtillery({-20, 9, 4 - bound}), nullptr);
  EXPECT_EQ(left.GetBestContainingArtillery({-20 + bound - 0.05f, 0, 4}), left.Artilleries().front().get());
}

// Two rules are tested together: a unit is a candidate only if its box, grown by the margin,
// contains the point, and among the candidates the nearest centre wins.
TEST(BattlefieldView, PickedUnitIsTheNearestContainingOneAndTheFirstOnATie) {
  ViewWorld w;
  auto sim = MakeMission();
  auto view = MakeView(*sim);
  ArmyView& left = *view->LeftArmy();
  UnitView& a = *left.Units()[0];
  UnitView& b = *left.Units()[1];
  // Sets a unit's box on the model to the given x range and to -5..5 in z, the range that the edge
  // checks below rely on.
  auto box = [](UnitView& u, float minX, float maxX) {
    auto& s = u.Model().CurrentState;
    s.BoundingBoxMin = Vector2D(Fixed32(minX), Fixed32(-5));
    s.BoundingBoxMax = Vector2D(Fixed32(maxX), Fixed32(5));
  };
  box(a, -10, 10);
  box(b, -10, 10);
  // The army's other units are moved to x 100..101, out of reach of each tested point even with
  // the margin, so only a and b can be picked.
  for (auto& u : left.Units())
    if (u.get() != &a && u.get() != &b) box(*u, 100, 101);
  // With centres at x -2 and 2, the origin is 2 from both, which is a tie; x 0.5 is 2.5 from a and
  // 1.5 from b. The points with x 0 further down are ties again, so they give a whenever the box
  // test passes.
  a.CentrePosition = {-2, 0, 0};
  b.CentrePosition = {2, 0, 0};
  EXPECT_EQ(left.GetBestAliveContainingUnit({0, 0, 0}, 0), &a) << "equally near: the first in unit order";
  EXPECT_EQ(left.GetBestAliveContainingUnit({0.5f, 0, 0}, 0), &b) << "strictly nearer wins";
  EXPECT_EQ(left.GetBestAliveContainingUnit({0, 0, 5}, 0), &a) << "the box edge counts as inside";
  EXPECT_EQ(left.GetBestAliveContainingUnit({0, 0, 5.5f}, 0), nullptr);
  // The grown edge is inclusive too: 5 + 0.5 = 5.5 is exactly the tested z.
  EXPECT_EQ(left.GetBestAliveContainingUnit({0, 0, 5.5f}, 0.5f), &a) << "the margin grows the box";
}

// The place of a projectile's ID in ActiveProjectileIDs chooses the bow, not the ID itself.
TEST(BattlefieldView, BallistaProjectilesStartFromItsBowsInTurn) {
  ViewWorld w;
  auto sim = MakeMission();
  auto view = MakeView(*sim);
  ArtilleryView& ballista = *view->LeftArmy()->Artilleries().front();
  ASSERT_EQ(ballista.Type(), UnitType::Ballista);
  ASSERT_EQ(ballista.ProjectileTransforms().size(), 3u) << "the generated ballista has three bows";
  // 12 is the third ID in the list and so takes transform 2. 4 is not in the list and falls back
  // to transform 0.
  ballista.Model().CurrentState.ActiveProjectileIDs = {7, 9, 12};
  EXPECT_EQ(ballista.GetProjectileTransform(12), ballista.ProjectileTransforms()[2].get());
  EXPECT_EQ(ballista.GetProjectileTransform(4), ballista.ProjectileTransforms()[0].get());
  ArtilleryView& mangonel = *view->RightArmy()->Artilleries().front();
  ASSERT_EQ(mangonel.ProjectileTransforms().size(), 1u);
  // With a single transform there is nothing to choose, and an ID that was never made active still
  // gets it.
  EXPECT_EQ(mangonel.GetProjectileTransform(12), mangonel.ProjectileTransforms()[0].get());
}

// Projectiles are gathered by volley number, the 3 or 8 passed to their constructors. A volley
// keeps its first projectile, a count, a mean position and the first armour known among its
// targets.
TEST(BattlefieldView, VolleyTakesTheFirstKnownTargetArmourAndTheMeanPosition) {
  ViewWorld w;
  auto sim = MakeMission();
  auto view = MakeView(*sim);
  BattlefieldModel& field = sim->Battlefield();
  const SoldierModel& target = *field.RightArmy->Units.front()->Soldiers.front();
  // The target's armour has to be something other than None, or the change from None to ChainMail
  // checked below would prove nothing.
  ASSERT_EQ(target.Unit->Armour(), ArmourType::ChainMail);
  const Vector2D from(Fixed32(-10), Fixed32(0));
  // a and b fly at a point and have no target soldier, so they bring no armour; c and other are
  // aimed at the soldier.
  ProjectileModel a(field, 1, ProjectileType::Arrow, from, nullptr, Vector2D(Fixed32(5), Fixed32(0)), 3, false, false);
  ProjectileModel b(field, 2, ProjectileType::Arrow, from, nullptr, Vector2D(Fixed32(6), Fixed32(0)), 3, false, false);
  ProjectileModel c(field, 3, ProjectileType::Arrow, from, nullptr, target, nullptr, 3, false, false);
  ProjectileModel other(field, 4, ProjectileType::Javelin, from, nullptr, target, nullptr, 8, false, false);
  view->UpdateVolleys(a, {1, 2, 3});
  view->UpdateVolleys(b, {4, 5, 6});
  // Checked between the calls, because the armour has to be still open after two projectiles
  // without a target and be filled in by the third.
  ASSERT_EQ(view->Volleys().at(3).TargetArmourType, ArmourType::None);
  view->UpdateVolleys(c, {7, 8, 9});
  view->UpdateVolleys(other, {0, 0, 0});
  ASSERT_EQ(view->Volleys().size(), 2u);
  const BattlefieldView::Volley& v = view->Volleys().at(3);
  EXPECT_EQ(v.FirstProjectileModel, &a);
  EXPECT_EQ(v.ProjectileType, ProjectileType::Arrow);
  EXPECT_EQ(v.ProjectileCount, 3);
  EXPECT_EQ(v.TargetArmourType, ArmourType::ChainMail);
  // The mean of {1, 2, 3}, {4, 5, 6} and {7, 8, 9} is {4, 5, 6}. The javelin at the origin belongs
  // to volley 8 and must not pull it down.
  EXPECT_NEAR((v.Position - engine::Vector3{4, 5, 6}).magnitude(), 0, 1e-5f);
  EXPECT_EQ(view->Volleys().at(8).TargetArmourType, ArmourType::ChainMail);
  // The next frame starts the volleys afresh.
  view->FramestepUpdate(false, 0);
  EXPECT_TRUE(view->Volleys().empty());
}

TEST(BattlefieldView, SameClipIsLoadedOnceAndAMissingOneGivesNone) {
  ViewWorld w;
  auto sim = MakeMission();
  auto view = MakeView(*sim);
  int loads = 0;
  // The listener is added before the first request, so that a load made by that request is
  // counted.
  view->OnSoldierAnimationClipLoaded.add([&](engine::AnimationClip*) { ++loads; });
  const BattleAnimInfo* walk = view->SoldierAnimationInfos()[static_cast<std::size_t>(Category::LocomoWalk)];
  ASSERT_NE(walk, nullptr);
  auto first = view->GetSoldierAnimationClip(*walk, Category::LocomoWalk);
  auto second = view->GetSoldierAnimationClip(*walk, Category::LocomoWalk);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first, second);
  // One load for two requests: the first request loads the clip and the second gets the same
  // object without raising the event again.
  EXPECT_EQ(loads, 1);
  EXPECT_EQ(first->wrap_mode, engine::AnimationWrap::loop);

  BattleAnimInfo missing;
  // The index differs from the walk clip's, so the record stands for another animation and not for
  // the one already loaded.
  missing.Index = walk->Index + 1;
  missing.Name = std::string("NoSuchClip");
  EXPECT_EQ(view->GetSoldierAnimationClip(missing, Category::AttackHitMidCentre), nullptr);
  // The second request shows that a failure is remembered as well: it gives null again, but the
  // warning is logged just once and the loaded event is not raised.
  EXPECT_EQ(view->GetSoldierAnimationClip(missing, Category::AttackHitMidCentre), nullptr);
  EXPECT_EQ(w.world.count_logs(engine::log::Level::Warning, "NoSuchClip"), 1u) << "reported once";
  EXPECT_EQ(loads, 1);
}

TEST(SoldierView, SoldierCreatedDeadStartsHiddenInPostDead) {
  ViewWorld w;
  auto sim = MakeMission();
  SoldierModel& dead = *sim->Battlefield().LeftArmy->Units.front()->Soldiers.front();
  // The model is killed before the view is built, so the soldier view has to find its state from
  // the model at creation, without having seen the death.
  dead.CurrentState.State = SoldierModel::StateType::Dead;
  auto view = MakeView(*sim);
  SoldierView& soldier = *view->GetSoldier(dead.ID);
  EXPECT_EQ(soldier.State(), ViewState::PostDead);
  EXPECT_FALSE(soldier.Shown());
  EXPECT_FALSE(soldier.Transform()->scene_object()->active_in_tree());
  // Zero steps per frame holds the simulation still and moves only the view on, so the states set
  // by hand are not changed by the battle.
  Frame(w.world, *sim, *view, 0);
  EXPECT_EQ(soldier.State(), ViewState::PostDead);
  EXPECT_EQ(soldier.Animations().Current(0), nullptr) << "it plays nothing";
  EXPECT_FALSE(soldier.Shown()) << "a long-dead body that sinks stays hidden";
  // Its alive neighbour stands.
  SoldierView& alive = *view->GetSoldier(dead.ID + 1);
  // The next ID is the next soldier of the same unit, who was left alive. He shows that the hiding
  // applies to the one soldier and not to his unit.
  EXPECT_EQ(alive.State(), ViewState::Stand);
  EXPECT_EQ(alive.Animations().CurrentCategory(0), Category::LocomoIdle);
  EXPECT_TRUE(alive.Shown());
}

// The soldier is first brought to PostDead by a frame, then revived in the model; a single frame
// has to lead him all the way back to Stand.
TEST(SoldierView, ResurrectedSoldierReturnsThroughInitAtFullWeight) {
  ViewWorld w;
  auto sim = MakeMission();
  SoldierModel& model = *sim->Battlefield().LeftArmy->Units.front()->Soldiers.front();
  model.CurrentState.State = SoldierModel::StateType::Dead;
  auto view = MakeView(*sim);
  SoldierView& soldier = *view->GetSoldier(model.ID);
  Frame(w.world, *sim, *view, 0);
  ASSERT_EQ(soldier.State(), ViewState::PostDead);
  model.CurrentState.State = SoldierModel::StateType::Unit;
  // The revival is made of two changes, the state and the count, and both are set before the next
  // frame so that the view meets them together.
  ++model.CurrentState.ResurrectedCount;
  Frame(w.world, *sim, *view, 0);
  EXPECT_EQ(soldier.State(), ViewState::Stand);
  ASSERT_NE(soldier.Animations().Current(0), nullptr);
  EXPECT_EQ(soldier.Animations().CurrentCategory(0), Category::LocomoIdle);
  // Just one frame of 1/25 s has run, so a cross-fade still under way would show here as a weight
  // below 1.
  EXPECT_FLOAT_EQ(soldier.Animations().Current(0)->Weight(), 1) << "no cross-fade after a resurrection";
  EXPECT_TRUE(soldier.Shown());
}

// The depth comes from the time since death, not from frames counted by the view, so the test
// moves TimestepOfDeath back instead of playing five seconds.
TEST(SoldierView, SinkingBodySinksForItsTimeAndIsThenHidden) {
  ViewWorld w;
  auto sim = MakeMission();
  auto view = MakeView(*sim);
  Frame(w.world, *sim, *view, 0);
  SoldierModel& body = *sim->Battlefield().LeftArmy->Units.front()->Soldiers.front();
  SoldierView& soldier = *view->GetSoldier(body.ID);
  // Taken while the soldier still stands, as the height from which both bodies below are measured.
  const float ground = soldier.LocalPosition().y;
  body.CurrentState.State = SoldierModel::StateType::Dead;
  body.CurrentState.SinkAtDeath = true;
  const int32_t perSecond = sim->GlobalSettings.TimestepsPerSecond();
  const ClientBattleSetup& settings = view->Settings();
  // The expected depths and the 5 s limit below are written as plain numbers, so the settings they
  // come from are pinned first.
  ASSERT_FLOAT_EQ(settings.SoldierDeadNonKeepSinkTime, 5);
  ASSERT_FLOAT_EQ(settings.SoldierDeadNonKeepSinkSpeed, 0.1f);
  for (float seconds : {0.0f, 1.0f, 2.5f, 4.9f}) {
    // At 0.1 a second, 2.5 s gives a depth of 0.25 and 4.9 s gives 0.49. The cast drops part
    // steps, so a time added here should be a whole number of steps: at 20 steps a second, one
    // lost step would shift the depth by 0.005, beyond the tolerance.
    body.CurrentState.TimestepOfDeath = sim->TimestepIndex() - static_cast<int32_t>(seconds * perSecond);
    Frame(w.world, *sim, *view, 0);
    EXPECT_TRUE(soldier.Shown()) << seconds;
    EXPECT_NEAR(soldier.LocalPosition().y, ground - 0.1f * seconds, 1e-4f) << seconds;
  }
  EXPECT_EQ(soldier.State(), ViewState::PostDead);
  // Exactly five seconds already counts as over, so the limit belongs to the hidden side.
  body.CurrentState.TimestepOfDeath = sim->TimestepIndex() - 5 * perSecond;
  Frame(w.world, *sim, *view, 0);
  EXPECT_FALSE(soldier.Shown()) << "after 5 s the body is hidden";

  // A body that does not sink stays where it fell.
  SoldierModel& kept = *sim->Battlefield().LeftArmy->Units.front()->Soldiers[1];
  SoldierView& keptView = *view->GetSoldier(kept.ID);
  kept.CurrentState.State = SoldierModel::StateType::Dead;
  kept.CurrentState.SinkAtDeath = false;
  // Sixty seconds is twelve times the sink time, so a body treated as sinking would be long hidden
  // by now.
  kept.CurrentState.TimestepOfDeath = sim->TimestepIndex() - 60 * perSecond;
  Frame(w.world, *sim, *view, 0);
  EXPECT_TRUE(keptView.Shown());
  EXPECT_NEAR(keptView.LocalPosition().y, ground, 1e-4f);
}

// Plays one battle to its end and collects each state shown by any soldier, so the states need to
// turn up somewhere in the battle and not in a fixed order or for a given soldier.
TEST(SoldierView, WholeMissionWalksChargesFightsShootsAndDies) {
  ViewWorld w;
  MissionOptions small;
  // Units of 4 by 2 instead of the default 6 by 3 keep the run short, since each frame visits each
  // soldier.
  small.soldiersX = 4;
  small.soldiersY = 2;
  auto sim = MakeMission(small);
  auto view = MakeView(*sim);
  std::set<ViewState> seen;
  std::set<SoldierView::RangeStateType> rangeSeen;
  int32_t frames = 0;
  // The cap makes a battle that never ends fail at the assertion after the loop instead of hanging
  // the test.
  for (; frames < 20000 && !Over(*sim); ++frames) {
    Frame(w.world, *sim, *view);
    for (ArmyView* army : {view->LeftArmy(), view->RightArmy()})
      for (const auto& unit : army->Units())
        for (const auto& soldier : unit->Soldiers()) {
          seen.insert(soldier->State());
          rangeSeen.insert(soldier->RangeState());
          // A soldier's node follows its model on the ground plane.
          if (soldier->Model()->IsAlive() && frames > 0) {
            const Vector2D p = soldier->Model()->Position();
            // The model's plane is x and y, the view's is x and z, so p.y is compared with z.
            // Local positions are used, which leaves the army root's rotation out of it.
            ASSERT_NEAR(soldier->LocalPosition().x, static_cast<float>(p.x), 1e-3f);
            ASSERT_NEAR(soldier->LocalPosition().z, static_cast<float>(p.y), 1e-3f);
          }
        }
  }
  // Asserted before the states are examined, because in an unfinished battle a state not seen
  // would say little.
  ASSERT_TRUE(Over(*sim)) << "the battle ends";
  for (ViewState s : {ViewState::Stand, ViewState::Walk, ViewState::ChargeRun, ViewState::MeleeRun,
                      ViewState::MeleeStand, ViewState::MeleeFightStand, ViewState::Action, ViewState::PostDead})
    EXPECT_TRUE(seen.count(s)) << "view state " << static_cast<int>(s) << " never shown";
  for (auto r : {SoldierView::RangeStateType::Idle, SoldierView::RangeStateType::Aim, SoldierView::RangeStateType::Fire})
    EXPECT_TRUE(rangeSeen.count(r)) << "range state " << static_cast<int>(r) << " never shown";
  int32_t shots = 0;
  for (const auto& unit : view->LeftArmy()->Units())
    for (const auto& soldier : unit->Soldiers()) shots += soldier->ProjectileCounter;
  EXPECT_GT(shots, 0) << "archers count their volleys";
  // Each Frame call steps the view once and building the view counts no step, so the two counters
  // agree.
  EXPECT_EQ(view->StepCount(), frames);
}

}  // namespace
}  // namespace battle_view_test
