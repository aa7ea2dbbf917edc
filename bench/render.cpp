// CPU time per frame to cull, sort and submit 2,000 mesh renderers using 50
// materials, against the 33 ms frame budget (30 frames a second). Drawn
// headless on the offscreen driver into a 256x256 target.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "engine/core/object.h"
#include "engine/render/camera.h"
#include "engine/render/graphics.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/renderer.h"
#include "engine/render/shader.h"
#include "engine/testing/render_test_helper.h"
#include "engine/testing/world.h"

namespace {

using namespace engine;

constexpr double kFrameBudgetMs = 1000.0 / 30.0;

void BM_SubmitMeshRenderers(benchmark::State& state) {
  const int renderer_count = static_cast<int>(state.range(0));
  const int material_count = static_cast<int>(state.range(1));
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
  helper.render();  // compile programs and upload the mesh first
  for (auto _ : state) {
    Graphics::reset_stats();
    Graphics::render_frame();
  }
  // Wait for the GPU side once, so its backlog is not charged to the next run.
  benchmark::DoNotOptimize(helper.read());
  state.counters["draw_calls"] = Graphics::stats().draw_calls;
  // The Time column is the milliseconds of one frame; this is the budget to
  // read it against.
  state.counters["frame_budget_ms"] = kFrameBudgetMs;
}
BENCHMARK(BM_SubmitMeshRenderers)->Args({2000, 50})->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
