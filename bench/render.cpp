// Frame costs of the renderer, drawn headless on the offscreen driver:
//  - CPU time per frame to cull, sort and submit 2,000 mesh renderers using
//    50 materials into a 256x256 target, against the 33 ms frame budget (30
//    frames a second); /1 adds a sun whose shadow map they cast into and a
//    depth pre-pass. Besides the frame's time on the driver (the Time column,
//    and its thread's CPU time in cpu_ms), engine_cpu_ms is the engine's own
//    CPU time per frame: the same frames drawn with the GL stand-in of
//    null_gl.h, which takes every state change, upload and draw out;
//  - a 1280x720 frame of 20 particle systems of 200 particles each behind
//    the bloom chain, reported, not gated: the main thread's CPU time to
//    simulate and submit it (submit_cpu_ms), the wall time of that
//    (submit_wall_ms: on llvmpipe it includes waits where the bloom passes
//    read what was just drawn), and the time the GPU still needs after it
//    (gpu_finish_ms, up to glFinish);
//  - 400 animated skinned soldiers (the placeholder soldier walking, each
//    with its own Animation), merged as a battle merges a unit's soldiers:
//    20 units of 20, each one combined mesh with the soldiers' bone indices
//    offset and one skinned renderer holding all their bones; CPU time per
//    frame (animation and drawing at 1280x720) against the 33 ms budget.
#include "hexmarch_source_dir.h"
#include <GLES3/gl3.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <ctime>
#include <memory>
#include <vector>

#include "engine/anim/animation.h"
#include "engine/anim/skinned_renderer.h"
#include "engine/core/frame.h"
#include "engine/core/prefab.h"
#include "engine/core/resources.h"
#include "engine/render/image_effects.h"
#include "engine/render/particles.h"
#include "engine/render/quality.h"
#include "engine/core/object.h"
#include "engine/render/camera.h"
#include "engine/render/graphics.h"
#include "engine/render/light.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/renderer.h"
#include "engine/render/shader.h"
#include "engine/testing/render_test_helper.h"
#include "engine/testing/world.h"
#include "bench/null_gl.h"

namespace {

using namespace engine;

constexpr double kFrameBudgetMs = 1000.0 / 30.0;

double thread_cpu_ms() {
  timespec ts{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
  return static_cast<double>(ts.tv_sec) * 1e3 + static_cast<double>(ts.tv_nsec) / 1e6;
}

void BM_SubmitMeshRenderers(benchmark::State& state) {
  const int renderer_count = static_cast<int>(state.range(0));
  const int material_count = static_cast<int>(state.range(1));
  const bool shadows = state.range(2) != 0;
  engine::testing::World world;
  engine::testing::RenderTestHelper helper(world, 256, 256);
  if (!helper.available()) {
    state.SkipWithError("no GL ES 3.0 context");
    return;
  }
  auto camera = &engine::testing::RenderTestHelper::add_camera({0, 0, -60}, /*orthographic=*/false);
  camera->far_clip = 500;
  std::vector<std::shared_ptr<Material>> materials;
  const char* shaders[] = {"Engine/Unlit", "Engine/VertexColorLit", "Engine/TexturedLit"};
  for (int i = 0; i < material_count; ++i)
    materials.push_back(engine::testing::RenderTestHelper::material(
        shaders[i % 3], Color(static_cast<float>(i) / material_count, 0.5f, 1.0f - static_cast<float>(i) / material_count, 1)));
  auto mesh = Mesh::cube();
  for (int i = 0; i < renderer_count; ++i) {
    float x = static_cast<float>(i % 50) - 25, y = static_cast<float>((i / 50) % 40) - 20;
    engine::testing::RenderTestHelper::add_mesh("Cube", mesh, materials[static_cast<size_t>(i % material_count)],
                                                {x, y, static_cast<float>(i % 7)}, {0.8f, 0.8f, 0.8f});
  }
  if (shadows) {
    camera->scene_object()->tag = "MainCamera";
    camera->wants_depth_texture = true;
    auto& sun = SceneObject::create("Sun");
    sun.transform().set_euler_angles({50, 30, 0});
    auto& light = sun.add_component<Light>();
    light.shadows = LightShadows::hard;
    // The map reaches over every cube (the camera stands 60 in front of them).
    Quality::current().shadows = ShadowQuality::all;
    Quality::current().shadow_distance = 120;
  }
  helper.render();  // compile programs, upload the mesh and make the targets first
  helper.render();
  double cpu = 0;
  for (auto _ : state) {
    Graphics::reset_stats();
    const double c0 = thread_cpu_ms();
    Graphics::render_frame();
    cpu += thread_cpu_ms() - c0;
  }
  // Wait for the GPU side once, so its backlog is not charged to the next run.
  benchmark::DoNotOptimize(helper.read());
  state.counters["draw_calls"] = Graphics::stats().draw_calls;
  state.counters["cpu_ms"] = cpu / static_cast<double>(state.iterations());
  // The same frames without the driver: the median of 101.
  std::vector<double> engine_ms;
  null_gl::enabled = true;
  null_gl::skipped = 0;
  for (int i = 0; i < 101; ++i) {
    const double c0 = thread_cpu_ms();
    Graphics::render_frame();
    engine_ms.push_back(thread_cpu_ms() - c0);
  }
  null_gl::enabled = false;
  std::nth_element(engine_ms.begin(), engine_ms.begin() + 50, engine_ms.end());
  state.counters["engine_cpu_ms"] = engine_ms[50];
  state.counters["null_gl_calls"] = static_cast<double>(null_gl::skipped) / 101;
  Quality::reset();
  // The Time column is the milliseconds of one frame; this is the budget to
  // read it against.
  state.counters["frame_budget_ms"] = kFrameBudgetMs;
}
BENCHMARK(BM_SubmitMeshRenderers)->Args({2000, 50, 0})->Args({2000, 50, 1})->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_ParticlesWithBloom(benchmark::State& state) {
  const int systems = static_cast<int>(state.range(0)), per_system = static_cast<int>(state.range(1));
  engine::testing::World world;
  engine::testing::RenderTestHelper helper(world, 1280, 720);
  if (!helper.available()) {
    state.SkipWithError("no GL ES 3.0 context");
    return;
  }
  FrameLoop::hooks().render = [] { Graphics::render_frame(); };
  Camera& camera = engine::testing::RenderTestHelper::add_camera({0, 6, -30}, /*orthographic=*/false);
  camera.transform()->look_at(Vector3::zero());
  camera.far_clip = 200;
  auto& bloom = camera.scene_object()->add_component<BloomQuality>();
  bloom.threshold = 0.6f;
  bloom.blur_iterations = 2;
  auto material = engine::testing::RenderTestHelper::material("Engine/Particles/Additive", {1, 1, 1, 1});
  std::vector<ParticleSystem*> all;
  for (int i = 0; i < systems; ++i) {
    auto& o = SceneObject::create("Fire");
    o.transform().set_position({static_cast<float>(i % 5) * 6 - 12, 0, static_cast<float>(i / 5) * 6 - 9});
    o.transform().set_euler_angles({-90, 0, 0});
    auto& p = o.add_component<ParticleSystem>();
    p.auto_play = false;
    p.seed = static_cast<uint32_t>(i + 1);
    p.lifetime = {2, 2};
    p.emission.rate = static_cast<float>(per_system) / 2;
    p.max_count = per_system;
    p.start_speed = {1, 3};
    p.start_size = {0.3f, 0.8f};
    p.start_color = {1, 0.5f, 0.1f, 0.6f};
    p.start_color_2 = {1, 0.9f, 0.3f, 0.6f};
    p.color_over_lifetime = {true, {{0, Color(1, 1, 1, 1)}, {1, Color(1, 1, 1, 0)}}};
    auto& r = o.add_component<ParticleRenderer>();
    r.set_shared_material(material);
    p.advance(3);
    p.play();
    all.push_back(&p);
  }
  world.frame();  // compile programs first
  glFinish();
  auto thread_ms = [] {
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return static_cast<double>(ts.tv_sec) * 1e3 + static_cast<double>(ts.tv_nsec) / 1e6;
  };
  double wall = 0, cpu = 0, gpu = 0;
  for (auto _ : state) {
    const double c0 = thread_ms();
    auto t0 = std::chrono::steady_clock::now();
    world.frame(1.0 / 30);
    auto t1 = std::chrono::steady_clock::now();
    const double c1 = thread_ms();
    glFinish();
    auto t2 = std::chrono::steady_clock::now();
    wall += std::chrono::duration<double, std::milli>(t1 - t0).count();
    cpu += c1 - c0;
    gpu += std::chrono::duration<double, std::milli>(t2 - t1).count();
  }
  int particles = 0;
  for (auto* p : all) particles += p->count();
  const double n = static_cast<double>(state.iterations());
  state.counters["submit_cpu_ms"] = cpu / n;
  state.counters["submit_wall_ms"] = wall / n;
  state.counters["gpu_finish_ms"] = gpu / n;
  state.counters["particles"] = particles;
  state.counters["frame_budget_ms"] = kFrameBudgetMs;
}
BENCHMARK(BM_ParticlesWithBloom)->Args({20, 200})->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_SkinnedSoldiers(benchmark::State& state) {
  const int units = static_cast<int>(state.range(0)), per_unit = static_cast<int>(state.range(1));
  engine::testing::World world;
  engine::testing::RenderTestHelper helper(world, 1280, 720);
  if (!helper.available()) {
    state.SkipWithError("no GL ES 3.0 context");
    return;
  }
  namespace fs = std::filesystem;
  fs::copy(fs::path(HEXMARCH_SOURCE_DIR) / "content" / "resources" / "Placeholder",
           world.content_root() / "resources" / "Placeholder", fs::copy_options::recursive);
  Resources::init(world.content_root());
  auto prefab = Resources::load<Prefab>("Placeholder/Soldier");
  if (!prefab) {
    state.SkipWithError("no placeholder soldier");
    return;
  }
  FrameLoop::hooks().render = [] { Graphics::render_frame(); };
  Camera& camera = engine::testing::RenderTestHelper::add_camera({0, 25, -45}, /*orthographic=*/false);
  camera.transform()->look_at({0, 0, 5});
  camera.far_clip = 200;
  RenderSettings::current().ambient_light = Color(0.6f, 0.6f, 0.6f, 1);
  auto& sun = SceneObject::create("Sun");
  sun.transform().set_euler_angles({50, 30, 0});
  sun.add_component<Light>();

  for (int u = 0; u < units; ++u) {
    // Soldiers in ranks of five, units in a 5 x 4 grid.
    const Vector3 unit_at(static_cast<float>(u % 5) * 8 - 16, 0, static_cast<float>(u / 5) * 8 - 8);
    std::vector<MeshPart> parts;
    std::vector<Handle<Transform>> bones;
    std::shared_ptr<Mesh> body;
    AssetRef<Material> material;
    for (int i = 0; i < per_unit; ++i) {
      SceneObject* soldier = instantiate(*prefab);
      soldier->transform().set_position(unit_at + Vector3(static_cast<float>(i % 5) * 1.2f, 0, static_cast<float>(i / 5) * 1.2f));
      auto* skin = soldier->transform().find("Body")->scene_object()->get_component<SkinnedRenderer>();
      skin->enabled = false;
      body = std::shared_ptr<Mesh>(skin->shared_mesh);
      material = skin->shared_material();
      parts.push_back({body.get(), -1, Matrix4x4::identity(), static_cast<int>(bones.size())});
      bones.insert(bones.end(), skin->bones.begin(), skin->bones.end());
      auto* anim = soldier->get_component<Animation>();
      anim->play("LocomoWalk");
      anim->state("LocomoWalk")->time = static_cast<float>(i) * 0.07f;
    }
    auto& unit = SceneObject::create("Unit");
    auto& r = unit.add_component<SkinnedRenderer>();
    r.shared_mesh = Mesh::combine(parts);
    r.bones = std::move(bones);
    r.skin_when_offscreen = true;
    r.set_shared_material(material);
  }
  world.frame(1.0 / 30);  // compile programs first
  glFinish();
  auto thread_ms = [] {
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return static_cast<double>(ts.tv_sec) * 1e3 + static_cast<double>(ts.tv_nsec) / 1e6;
  };
  double cpu = 0, gpu = 0;
  for (auto _ : state) {
    Graphics::reset_stats();
    const double c0 = thread_ms();
    world.frame(1.0 / 30);
    const double c1 = thread_ms();
    auto t1 = std::chrono::steady_clock::now();
    glFinish();
    auto t2 = std::chrono::steady_clock::now();
    cpu += c1 - c0;
    gpu += std::chrono::duration<double, std::milli>(t2 - t1).count();
  }
  const double n = static_cast<double>(state.iterations());
  state.counters["cpu_ms"] = cpu / n;
  state.counters["gpu_finish_ms"] = gpu / n;
  state.counters["soldiers"] = units * per_unit;
  state.counters["draw_calls"] = Graphics::stats().draw_calls;
  state.counters["frame_budget_ms"] = kFrameBudgetMs;
}
BENCHMARK(BM_SkinnedSoldiers)->Args({20, 20})->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
