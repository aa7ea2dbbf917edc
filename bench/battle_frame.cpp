// One battle frame of a mission between two full armies (nine units each,
// with their artillery, 10 x 4 soldiers a unit), the computer playing both
// sides, drawn headless at 1280x720 on the offscreen driver: the simulation's
// steps for the frame's time, the engine's frame (the soldiers' clips
// applied), the battlefield view's frame step and post-update, then the
// culling, sorting and submitting of the frame. Read against the 33 ms frame
// (30 frames a second), reported, not gated. The battle is first played for
// a while so that the armies are marching and fighting; it is rebuilt when it
// has ended. Run once per soldier technique: /0 every soldier its own skinned
// model, /1 one combined mesh per unit with half-frame animation, /2 sprites.
#include "hexmarch_source_dir.h"
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "battle/sim/ArmyModel.h"
#include "battle/sim/BattleSimulation.h"
#include "battle/client/ClientBattle.h"
#include "battle/setup/ClientBattleSetup.h"
#include "battle/view/BatchingGrass.h"
#include "battle/view/BattlefieldView.h"
#include "battle/view/IDecals.h"
#include "engine/core/layers.h"
#include "engine/core/prefab.h"
#include "engine/physics/collider.h"
#include "engine/core/project_settings.h"
#include "engine/core/resources.h"
#include "engine/core/screen.h"
#include "engine/render/camera.h"
#include "engine/render/graphics.h"
#include "engine/render/light.h"
#include "engine/render/mesh.h"
#include "engine/render/renderer.h"
#include "engine/testing/render_test_helper.h"
#include "engine/testing/world.h"
#include "shell/PlatformQualitySettings.h"
#include "tests/battle/ai_fixture.h"
#include "tests/battle_view/battle_view_fixture.h"

namespace {

using namespace ZarizadirEzoder;
using engine::testing::RenderTestHelper;

constexpr double kFrameBudgetMs = 1000.0 / 30.0;
constexpr double kFrameSeconds = 1.0 / 30.0;

struct Battle {
  std::unique_ptr<VozazaradAderaz::BattleSimulation> sim;
  std::unique_ptr<BattlefieldView> view;
  double owed = 0;  // seconds of battle time not yet stepped
};

Battle Start() {
  battle_view_test::MissionOptions o;
  o.soldiersX = 10;
  o.soldiersY = 4;
  Battle b;
  b.sim = battle_view_test::MakeMission(o);
  b.view = battle_view_test::MakeView(*b.sim);
  return b;
}

void Frame(engine::testing::World& world, Battle& b) {
  const double step = static_cast<double>(b.sim->GlobalSettings.TimestepMsec) / 1000.0;
  for (b.owed += kFrameSeconds; b.owed >= step; b.owed -= step) b.sim->TimestepUpdateOne(nullptr);
  world.frame(kFrameSeconds);
  b.view->FramestepUpdate(false, 0);
  b.view->FrameStepPostUpdate();
  engine::Graphics::render_frame();
}

// The content, the camera behind the middle of the field, the sun and the
// green ground every case draws on; returns the ground.
engine::SceneObject& SetUpField() {
  engine::Screen::set_size(1280, 720);
  engine::Resources::init(HEXMARCH_SOURCE_DIR "/content");
  engine::ProjectSettings::load(HEXMARCH_SOURCE_DIR "/content/settings/project.json");
  engine::Camera& camera = RenderTestHelper::add_camera({0, 38, -62}, false);
  camera.transform()->set_euler_angles({32, 0, 0});
  camera.far_clip = 400;
  camera.scene_object()->tag = "MainCamera";
  engine::SceneObject& sun = engine::SceneObject::create("Directional light");
  sun.transform().set_euler_angles({50, 30, 0});
  sun.add_component<engine::Light>();
  engine::SceneObject& ground = *RenderTestHelper::add_mesh(
                                     "Ground", engine::Mesh::quad(),
                                     RenderTestHelper::material("Engine/VertexColorLit", {0.3f, 0.5f, 0.22f, 1}),
                                     {0, 0, 0}, {160, 90, 1})
                                     .scene_object();
  ground.transform().set_euler_angles({90, 0, 0});
  return ground;
}

void BM_BattleFrame(benchmark::State& state) {
  PlatformQualitySettings quality;
  quality.SoldiersTech = static_cast<PlatformQualitySettings::ESoldiersTech>(state.range(0));
  quality.BattleAnimationHalfFrames = quality.SoldiersTech == PlatformQualitySettings::ESoldiersTech::SingleMesh;
  BattlefieldView::ClientlessQuality = &quality;
  struct Reset {
    ~Reset() { BattlefieldView::ClientlessQuality = nullptr; }
  } reset;
  engine::testing::World world;
  RenderTestHelper helper(world, 1280, 720);
  if (!helper.available()) {
    state.SkipWithError("no GL ES 3.0 context");
    return;
  }
  SetUpField();

  Battle b = Start();
  // Into the march and the first clashes.
  for (int i = 0; i < 300; ++i) Frame(world, b);
  int64_t soldiers = 0;
  for (const auto* army : {b.sim->Battlefield().LeftArmy.get(), b.sim->Battlefield().RightArmy.get()})
    for (const auto& unit : army->Units) soldiers += static_cast<int64_t>(unit->Soldiers.size());
  for (auto _ : state) {
    if (battle_view_test::Over(*b.sim)) {
      state.PauseTiming();
      b.view.reset();  // before the model it draws
      b = Start();
      state.ResumeTiming();
    }
    Frame(world, b);
  }
  benchmark::DoNotOptimize(helper.read());
  state.counters["frame_budget_ms"] = kFrameBudgetMs;
  state.counters["soldiers"] = static_cast<double>(soldiers);
}
BENCHMARK(BM_BattleFrame)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

void AddGrassField();

// The same frame with the client's battle settings: the projectiles drawn
// with their models (flying, flying on, stuck in the ground), the artillery's
// dust and the explosion marks cut into a ground that takes them; with the
// argument 1 also the battlefield grass (the field of the grass case below),
// so the frame carries everything the battlefield draws. The counters give
// the projectile views and marks present at the end.
void BM_BattleFrameProjectilesAndMarks(benchmark::State& state) {
  const bool grass = state.range(0) == 1;
  engine::testing::World world;
  RenderTestHelper helper(world, 1280, 720);
  if (!helper.available()) {
    state.SkipWithError("no GL ES 3.0 context");
    return;
  }
  engine::SceneObject& ground = SetUpField();
  auto settings = engine::Resources::load<engine::Prefab>("Battle/ClientBattleSettings");
  if (!settings) {
    state.SkipWithError("no battle settings");
    return;
  }
  ClientBattle::BattleSettings = engine::instantiate(*settings)->get_component<ClientBattleSetup>();
  ground.layer = engine::Layers::index("Terrain");
  ground.add_component<engine::MeshCollider>();
  if (grass) AddGrassField();
  auto start = [grass] {
    if (engine::SceneObject* tufts = engine::find_including_inactive("grass")) tufts->set_active(true);
    Battle b = Start();
    if (grass) b.view->Grass()->CreateGrassMesh({0, 2, 0});
    return b;
  };

  Battle b = start();
  for (int i = 0; i < 300; ++i) Frame(world, b);
  for (auto _ : state) {
    if (battle_view_test::Over(*b.sim)) {
      state.PauseTiming();
      b.view.reset();  // before the model it draws
      b = start();
      state.ResumeTiming();
    }
    if (grass) b.view->Grass()->Update();
    Frame(world, b);
  }
  benchmark::DoNotOptimize(helper.read());
  state.counters["frame_budget_ms"] = kFrameBudgetMs;
  state.counters["projectile_views"] = static_cast<double>(b.view->ProjectileViewCount());
  state.counters["marks"] =
      b.view->ExplosionDecals() ? static_cast<double>(b.view->ExplosionDecals()->Projectors().size()) : 0.0;
  b.view.reset();
  ClientBattle::BattleSettings = nullptr;
}
BENCHMARK(BM_BattleFrameProjectilesAndMarks)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// ---- the same frame with the battlefield grass on ------------------------------------------------
// A field of 2,000 two-blade tufts under "grass", handed to the view's batching;
// every frame the batching's update (dirty groups in view are rebuilt), and
// every 30th frame a camera-mode change that dirties every group, so the
// figure carries the rebuilds the camera manager causes.
void AddGrassField() {
  engine::SceneObject& grass = engine::SceneObject::create("grass");
  auto mesh = std::make_shared<engine::Mesh>();
  mesh->set_vertices({{-0.45f, 0, 0}, {-0.3f, 0.55f, 0}, {-0.05f, 0, 0}, {0.05f, 0, 0}, {0.3f, 0.5f, 0}, {0.45f, 0, 0}});
  mesh->set_uv({{0, 0}, {0.5f, 1}, {1, 0}, {0, 0}, {0.5f, 1}, {1, 0}});
  mesh->set_triangles({0, 1, 2, 3, 4, 5});
  auto blade = RenderTestHelper::material("Engine/Unlit", {0.55f, 0.85f, 0.3f, 1});
  for (int j = 0; j < 40; ++j)
    for (int i = 0; i < 50; ++i) {
      engine::SceneObject& t = engine::SceneObject::create("tuft", &grass.transform());
      t.transform().set_position({-49 + 2.0f * static_cast<float>(i) + 0.3f * static_cast<float>(j % 3), 0,
                                  -39 + 2.0f * static_cast<float>(j) + 0.4f * static_cast<float>(i % 2)});
      t.add_component<engine::MeshHolder>().shared_mesh = mesh;
      t.add_component<engine::MeshRenderer>().set_shared_material(blade);
    }
}

void BM_BattleFrameWithGrass(benchmark::State& state) {
  engine::testing::World world;
  RenderTestHelper helper(world, 1280, 720);
  if (!helper.available()) {
    state.SkipWithError("no GL ES 3.0 context");
    return;
  }
  SetUpField();
  AddGrassField();

  // A view built after an ended battle takes the field again: the source
  // tufts are switched back on for it.
  auto start = [] {
    if (engine::SceneObject* grass = engine::find_including_inactive("grass")) grass->set_active(true);
    Battle b = Start();
    b.view->Grass()->CreateGrassMesh({0, 2, 0});
    return b;
  };
  Battle b = start();
  for (int i = 0; i < 300; ++i) {
    Frame(world, b);
    b.view->Grass()->Update();
  }
  int64_t frames = 0;
  for (auto _ : state) {
    if (battle_view_test::Over(*b.sim)) {
      state.PauseTiming();
      b.view.reset();  // before the model it draws
      b = start();
      state.ResumeTiming();
    }
    if (++frames % 30 == 0) b.view->Grass()->CreateGrassMesh({0, 1, 0});
    b.view->Grass()->Update();
    Frame(world, b);
  }
  benchmark::DoNotOptimize(helper.read());
  state.counters["frame_budget_ms"] = kFrameBudgetMs;
  state.counters["tufts"] = 2000;
}
BENCHMARK(BM_BattleFrameWithGrass)->Unit(benchmark::kMillisecond);

}  // namespace
