// One battle frame of a mission between two full armies (nine units each,
// with their artillery), the computer playing both sides, drawn headless at
// 1280x720 on the offscreen driver: the simulation's steps for the frame's
// time, the engine's frame (the soldiers' clips applied), the battlefield
// view's frame step and post-update, then the culling, sorting and
// submitting of the frame, finished (glFinish) inside the frame's time so
// that the rasterising is in it too. Read against the 33 ms frame (30 frames
// a second), reported, not gated.
//
// BM_BattleFrameInMelee: the frames of the melee. The battle is played on
// (its view stepped, not drawn) until fights are in progress, then for two
// seconds drawn, then 150 frames are timed; only frames with fights in
// progress count. Per soldier technique (0 every soldier its own skinned
// model, 1 one combined mesh per unit with half-frame animation, 2 sprites)
// and army size (10 x 4 soldiers a unit, 722 in all; 20 x 8, 2,882). The
// median and 90th percentile of the finished frame, and the same of the main
// thread's CPU time (what grows with the soldiers; the rasteriser's threads
// are not in it).
#include "hexmarch_source_dir.h"
#include <benchmark/benchmark.h>

#include <GLES3/gl3.h>
#include <time.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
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

Battle Start(int32_t soldiersX = 10, int32_t soldiersY = 4) {
  battle_view_test::MissionOptions o;
  o.soldiersX = soldiersX;
  o.soldiersY = soldiersY;
  Battle b;
  b.sim = battle_view_test::MakeMission(o);
  b.view = battle_view_test::MakeView(*b.sim);
  return b;
}

// One frame; drawn and finished unless `draw` is off (the view still steps).
void Frame(engine::testing::World& world, Battle& b, bool draw = true) {
  const double step = static_cast<double>(b.sim->GlobalSettings.TimestepMsec) / 1000.0;
  for (b.owed += kFrameSeconds; b.owed >= step; b.owed -= step) b.sim->TimestepUpdateOne(nullptr);
  world.frame(kFrameSeconds);
  b.view->FramestepUpdate(false, 0);
  b.view->FrameStepPostUpdate();
  if (!draw) return;
  engine::Graphics::render_frame();
  glFinish();
}

size_t Fights(const Battle& b) { return b.sim->Battlefield().MeleeFights().size(); }

double Percentile(std::vector<double> values, double p) {
  if (values.empty()) return 0;
  std::sort(values.begin(), values.end());
  const size_t i = std::min(values.size() - 1, static_cast<size_t>(p * static_cast<double>(values.size() - 1) + 0.5));
  return values[i];
}

double ThreadCpuMs() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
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

void BM_BattleFrameInMelee(benchmark::State& state) {
  constexpr int kTimedFrames = 150;
  constexpr int kDrawnBeforeTiming = 60;
  constexpr int kMaxFramesToMelee = 4000;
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

  Battle b = Start(static_cast<int32_t>(state.range(1)), static_cast<int32_t>(state.range(2)));
  const auto soldiers = static_cast<double>(b.sim->Battlefield().Soldiers().size());
  int frame = 0;
  while (Fights(b) == 0 && !battle_view_test::Over(*b.sim) && frame++ < kMaxFramesToMelee) Frame(world, b, false);
  for (int i = 0; i < kDrawnBeforeTiming; ++i) Frame(world, b);
  if (Fights(b) == 0) {
    state.SkipWithError("the battle never came to melee");
    return;
  }
  std::vector<double> wall, cpu;
  double fights = 0, triangles = 0, draws = 0;  // summed over the melee frames
  int timed = 0;
  for (auto _ : state) {
    for (timed = 0; timed < kTimedFrames && !battle_view_test::Over(*b.sim); ++timed) {
      engine::Graphics::reset_stats();
      const double cpu0 = ThreadCpuMs();
      const auto t0 = std::chrono::steady_clock::now();
      Frame(world, b);
      const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
      const double cpuMs = ThreadCpuMs() - cpu0;
      if (Fights(b) == 0) continue;
      wall.push_back(ms);
      cpu.push_back(cpuMs);
      fights += static_cast<double>(Fights(b));
      triangles += static_cast<double>(engine::Graphics::stats().triangles);
      draws += static_cast<double>(engine::Graphics::stats().draw_calls);
    }
    state.SetIterationTime(Percentile(wall, 0.5) / 1000.0);
  }
  if (const char* dir = std::getenv("HEXMARCH_BENCH_CAPTURE"))
    helper.read().write_png(std::filesystem::path(dir) / ("battle_melee_" + std::to_string(state.range(0)) + "_" +
                                                          std::to_string(static_cast<int>(soldiers)) + ".png"));
  state.counters["soldiers"] = soldiers;
  state.counters["frames_timed"] = timed;
  state.counters["melee_frames"] = static_cast<double>(wall.size());
  state.counters["fights_mean"] = wall.empty() ? 0.0 : fights / static_cast<double>(wall.size());
  state.counters["triangles_mean"] = wall.empty() ? 0.0 : triangles / static_cast<double>(wall.size());
  state.counters["draws_mean"] = wall.empty() ? 0.0 : draws / static_cast<double>(wall.size());
  state.counters["median_ms"] = Percentile(wall, 0.5);
  state.counters["p90_ms"] = Percentile(wall, 0.9);
  state.counters["cpu_median_ms"] = Percentile(cpu, 0.5);
  state.counters["cpu_p90_ms"] = Percentile(cpu, 0.9);
  state.counters["frame_budget_ms"] = kFrameBudgetMs;
}
BENCHMARK(BM_BattleFrameInMelee)
    ->ArgsProduct({{0, 1, 2}, {10}, {4}})
    ->Args({1, 20, 8})
    ->Args({2, 20, 8})
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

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
