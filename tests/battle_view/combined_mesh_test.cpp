// The combined-mesh soldier techniques over a mission battle: one skinned
// mesh per unit (two for cavalry) whose vertices stay bound to every
// soldier's own bones, the soldiers' renderers gone or switched off, hidden
// and dead soldiers moved below the ground, the culling box widened once
// the unit moves, and half-frame animation on alternate steps.
#include <gtest/gtest.h>

#include <memory>

#include "battle/sim/SoldierModel.h"
#include "battle/sim/UnitModel.h"
#include "battle/view/BattlefieldView.h"
#include "battle/view/SoldierView.h"
#include "battle/view/UnitCombinedMesh.h"
#include "battle/view/UnitView.h"
#include "engine/anim/animation.h"
#include "engine/anim/skinned_renderer.h"
#include "shell/PlatformQualitySettings.h"
#include "tests/battle_view/battle_view_fixture.h"

namespace battle_view_test {
namespace {

using namespace ZarizadirEzoder;
using namespace VozazaradAderaz;
using Tech = PlatformQualitySettings::ESoldiersTech;

// The views built while it lives draw their soldiers with that technique.
struct Technique {
  // The static pointer only borrows the settings, so this object must be declared before the view
  // is made and must outlive it. Locals are destroyed in reverse order, which gives just that in
  // the tests below.
  explicit Technique(Tech tech, bool halfFrames = false) {
    quality->SoldiersTech = tech;
    quality->BattleAnimationHalfFrames = halfFrames;
    BattlefieldView::ClientlessQuality = quality.get();
  }
  // The pointer is cleared before the member frees the settings. It goes back to null and not to
  // an earlier value, so two of these must not be nested.
  ~Technique() { BattlefieldView::ClientlessQuality = nullptr; }
  std::unique_ptr<PlatformQualitySettings> quality = std::make_unique<PlatformQualitySettings>();
};

// Throws instead of returning null, so callers can use the reference at once and a missing
// renderer fails the test rather than crashing it.
engine::SkinnedRenderer& Skin(engine::SceneObject* object) {
  auto* skin = object ? object->get_component<engine::SkinnedRenderer>() : nullptr;
  if (!skin) throw std::runtime_error("no combined renderer");
  return *skin;
}

TEST(CombinedMesh, EveryUnitIsOneMeshAndCavalryTwoWithTheSoldiersRenderersGone) {
  ViewWorld w;
  Technique t(Tech::SingleMesh);
  auto sim = MakeMission();
  auto view = MakeView(*sim);
  Frame(w.world, *sim, *view, 0);
  int cavalry = 0;
  for (ArmyView* army : {view->LeftArmy(), view->RightArmy()})
    for (const auto& unit : army->Units()) {
      UnitCombinedMesh* combined = unit->CombinedMesh();
      ASSERT_NE(combined, nullptr);
      ASSERT_NE(combined->Mesh(), nullptr);
      EXPECT_EQ(combined->Mesh()->name(), unit->Node()->scene_object()->name() + "SingleMesh");
      engine::SkinnedRenderer& skin = Skin(combined->Mesh());
      // Each soldier of the placeholder models brings 16 bones and its body's vertices.
      EXPECT_EQ(skin.bones.size(), unit->Soldiers().size() * 16);
      // Skinning pairs each bone with the bind pose at the same index, so the two lists must have
      // equal length.
      EXPECT_EQ(skin.shared_mesh->bind_poses_ref().size(), skin.bones.size());
      EXPECT_EQ(skin.shared_mesh->submesh_count(), 2) << "cloth and skin keep their materials";
      if (unit->Model().IsCavalry()) {
        ++cavalry;
        ASSERT_NE(combined->SubMesh(), nullptr);
        // As a child, the second mesh follows when the first one is moved.
        EXPECT_EQ(combined->SubMesh()->transform().parent(), &combined->Mesh()->transform());
        EXPECT_EQ(Skin(combined->SubMesh()).bones.size(), skin.bones.size());
      } else {
        EXPECT_EQ(combined->SubMesh(), nullptr);
      }
      for (const auto& soldier : unit->Soldiers())
        EXPECT_TRUE(soldier->TransformSkin()->scene_object()->find_components_below<engine::SkinnedRenderer>(true).empty())
            << "the merged renderers are destroyed";
    }
  // Makes sure the cavalry branch above really ran; with no cavalry in the mission it would pass
  // unchecked.
  EXPECT_EQ(cavalry, 4);
}

TEST(CombinedMesh, EachSoldiersVerticesFollowThatSoldiersBones) {
  ViewWorld w;
  Technique t(Tech::SingleMesh);
  auto sim = MakeMission();
  auto view = MakeView(*sim);
  for (int i = 0; i < 5; ++i) Frame(w.world, *sim, *view);
  UnitView& unit = *view->LeftArmy()->Units().front();
  engine::SkinnedRenderer& skin = Skin(unit.CombinedMesh()->Mesh());
  const engine::Mesh& mesh = *skin.shared_mesh;
  // Places a vertex with its first bone alone and ignores the weights, which is enough to tell
  // whose skeleton it hangs on. It reads the palette as last computed, so update_palette must run
  // before it is called.
  auto skinned = [&](int v) {
    const engine::BoneWeight& w = mesh.bone_weights_ref()[static_cast<std::size_t>(v)];
    return skin.palette()[static_cast<std::size_t>(w.index[0])].multiply_point3x4(mesh.vertices_ref()[static_cast<std::size_t>(v)]);
  };
  // Assumes that all soldiers bring equally many vertices, laid out in the order of Soldiers():
  // the share of soldier 2 starts at 2 * perSoldier.
  const int perSoldier = mesh.vertex_count() / static_cast<int>(unit.Soldiers().size());
  ASSERT_TRUE(skin.update_palette());
  // Every soldier's share lies on that soldier.
  for (std::size_t s = 0; s < unit.Soldiers().size(); ++s) {
    const engine::Vector3 at = unit.Soldiers()[s]->GlobalPosition();
    const engine::Vector3 p = skinned(static_cast<int>(s) * perSoldier);
    // Height is left out, so only the distance over the ground counts.
    EXPECT_LT((engine::Vector3{p.x, 0, p.z} - engine::Vector3{at.x, 0, at.z}).magnitude(), 1.5f) << "soldier " << s;
  }
  // Moving one soldier moves its share and nothing else.
  const engine::Vector3 second = skinned(perSoldier), third = skinned(2 * perSoldier);
  // Both reference points are taken before the move, as the next palette update overwrites the
  // matrices they came from.
  engine::Transform* moved = unit.Soldiers()[1]->Transform();
  moved->set_position(moved->position() + engine::Vector3{50, 0, 0});
  ASSERT_TRUE(skin.update_palette());
  EXPECT_NEAR(skinned(perSoldier).x - second.x, 50, 1e-3f);
  EXPECT_NEAR((skinned(2 * perSoldier) - third).magnitude(), 0, 1e-4f);
}

TEST(CombinedMesh, HiddenAndDeadSoldiersGoBelowTheGroundAndEffectsKeepTheRenderers) {
  ViewWorld w;
  Technique t(Tech::SingleMeshEffect);
  auto sim = MakeMission();
  SoldierModel& dead = *sim->Battlefield().LeftArmy->Units.front()->Soldiers.front();
  // Set before the view is made, because the check below expects the soldier to be below its unit
  // without a single frame having run.
  dead.CurrentState.State = SoldierModel::StateType::Dead;
  auto view = MakeView(*sim);
  SoldierView& deadView = *view->GetSoldier(dead.ID);
  EXPECT_EQ(deadView.Transform()->local_position(), (engine::Vector3{0, -10, 0})) << "merged below its unit";

  // Relies on the soldiers' IDs following one another without a gap.
  SoldierView& alive = *view->GetSoldier(dead.ID + 1);
  Frame(w.world, *sim, *view, 0);
  // The renderers are only switched off, so an effect can show the soldier again.
  auto renderers = alive.TransformSkin()->scene_object()->find_components_below<engine::SkinnedRenderer>(true);
  ASSERT_EQ(renderers.size(), 1u);
  EXPECT_FALSE(renderers.front()->scene_object()->self_active());
  alive.EnableMesh(true);
  EXPECT_TRUE(renderers.front()->scene_object()->self_active());

  // Hiding lowers the soldier by 100 from wherever it stands, so the height is read first; a dead
  // soldier instead gets the fixed local height of -10.
  const float y = alive.Transform()->local_position().y;
  alive.Disable();
  EXPECT_FLOAT_EQ(alive.Transform()->local_position().y, y - 100);
  EXPECT_FALSE(alive.Shown());
  alive.Enable();
  EXPECT_TRUE(alive.Shown());
}

TEST(CombinedMesh, BoundsWidenOnceTheUnitMovesAndAPinnedMeshStays) {
  ViewWorld w;
  Technique t(Tech::SingleMesh);
  auto sim = MakeMission();
  auto view = MakeView(*sim);
  UnitView& unit = *view->LeftArmy()->Units().front();
  UnitCombinedMesh& combined = *unit.CombinedMesh();
  Frame(w.world, *sim, *view, 0);
  const auto& global = sim->GlobalSettings;
  // The margins are 4 and 2, so a unit of 10 by 5 would get a box of 14 by 4 by 7, and after
  // widening 210 by 4 by 70.
  const engine::Vector3 small{static_cast<float>(global.UnitSizeX) + 4, 4, static_cast<float>(global.UnitSizeY) + 2};
  EXPECT_EQ(Skin(combined.Mesh()).local_bounds.size(), small);
  EXPECT_EQ(combined.Mesh()->transform().position(), unit.AliveCentrePositionGlobal());
  // The limit ends the loop if the unit never leaves its waiting states, and the bounds checks
  // then fail instead of the test hanging. The loop condition also depends on the order of the
  // StateType values, with Wait the last of the resting ones.
  int frames = 0;
  while (unit.Model().CurrentState.State <= UnitModel::StateType::Wait && frames++ < 2000) Frame(w.world, *sim, *view);
  // One more frame, so that the view has certainly run with the unit already in its new state.
  Frame(w.world, *sim, *view);
  EXPECT_FALSE(combined.HasDefaultBounds());
  EXPECT_EQ(Skin(combined.Mesh()).local_bounds.size(), (engine::Vector3{small.x * 15, 4, small.z * 10}));
  EXPECT_EQ(Skin(combined.Mesh()).local_bounds.center, (engine::Vector3{0, 1, 0}));

  // Until now the mesh stood at the centre of the living soldiers; the pinned position has to win
  // over that in the next frame.
  unit.CameraActualizePos({3, 0, 4}, true);
  Frame(w.world, *sim, *view);
  EXPECT_EQ(combined.Mesh()->transform().position(), view->GlobalPosition({3, 0, 4}));
}

TEST(CombinedMesh, HalfFrameUnitsRestTheirSkeletonsOnAlternateSteps) {
  ViewWorld w;
  Technique t(Tech::SingleMesh, true);
  auto sim = MakeMission();
  auto view = MakeView(*sim);
  std::vector<UnitView*> units;
  for (const auto& unit : view->LeftArmy()->Units()) units.push_back(unit.get());
  ASSERT_GE(units.size(), 2u);
  // The index goes into IsOffStep, so consecutive values let neighbouring units rest on different
  // steps.
  EXPECT_EQ(units[1]->CombinedMesh()->UnitIndex(), units[0]->CombinedMesh()->UnitIndex() + 1);
  for (int step = 0; step < 4; ++step) {
    // Read before the frame, since the expected phase belongs to the count with which the step
    // begins.
    const int32_t count = view->StepCount();
    Frame(w.world, *sim, *view, 0);
    for (UnitView* unit : units) {
      // The expectation uses the view's own functions, so this tests that their answer is applied
      // to the skeletons, not the formula itself.
      const bool off = UnitView::IsOffStep(unit->CombinedMesh()->UnitIndex(), count, UnitView::AnimationDivisor(unit->Model()));
      const engine::Animation* animation = unit->Soldiers().front()->Animation();
      ASSERT_NE(animation, nullptr);
      // With SingleMesh the soldiers' own renderers are destroyed, so culling based on renderers
      // finds nothing visible and the skeleton rests; always_animate makes it move regardless.
      EXPECT_EQ(animation->culling, off ? engine::AnimationCulling::based_on_renderers
                                        : engine::AnimationCulling::always_animate)
          << "unit " << unit->CombinedMesh()->UnitIndex() << " step " << count;
    }
  }
}

}  // namespace
}  // namespace battle_view_test
