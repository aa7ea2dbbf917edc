// The realm frame on the recorded mid-game realm (40 x 40 cells, nine of 25
// regions open), drawn headless at 1280x720 on the offscreen driver:
//  - CPU time of one realm frame: the client realm state's frame step (the
//    realm camera's step and the renderer's dirty batches in it), the realm
//    renderer's frame step, then the engine's culling, sorting and submitting
//    of the frame;
//  - CPU time of the rebuild after a state message touching one cell: the
//    message read into the realm state, then the renderer's update;
//  - the engine's and the realm's CPU time of the same frame without the
//    driver (null_gl.h), on the recorded realm and on a realm of 160 x 160
//    cells made of the recorded cells tiled four by four, the camera at the
//    same place: the frame's CPU should not grow with the realm's size.
// Both are read against the 33 ms frame (30 frames a second), reported, not
// gated. The terrain is drawn; the realm renderer's members that have no
// drawing yet add nothing.
#include "hexmarch_source_dir.h"
#include <benchmark/benchmark.h>
#include <time.h>

#include <algorithm>
#include <vector>

#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "engine/core/project_settings.h"
#include "engine/core/resources.h"
#include "engine/core/screen.h"
#include "engine/render/camera.h"
#include "engine/render/graphics.h"
#include "engine/render/model.h"
#include "engine/render/renderer.h"
#include "engine/testing/render_test_helper.h"
#include "engine/testing/world.h"
#include "realm/client/ClientRealm.h"
#include "realm/client/ClientRealmServices.h"
#include "realm/client/ClientRealmState.h"
#include "realm/display/ClientStructure.h"
#include "realm/grid/ClientHexGrid.h"
#include "realm/grid/ClientRegionGrid.h"
#include "render/scene/ClientCreatureSprites.h"
#include "render/scene/RealmCamera.h"
#include "render/scene/RealmRendering.h"
#include "render/terrain/RealmSceneRendering.h"
#include "render/terrain/RealmTerrainRenderer.h"
#include "render/terrain/TerrainMasterGrid.h"
#include "base/TextReader.h"
#include "tests/support/null_realm_scene.h"
#include "bench/null_gl.h"

namespace {

using namespace ZarizadirEzoder;

constexpr double kFrameBudgetMs = 1000.0 / 30.0;

std::string Fixture(const char* name) {
  std::ifstream in(std::string(HEXMARCH_SOURCE_DIR) + "/tests/fixtures/realm/" + name, std::ios::binary);
  std::stringstream buffer;
  buffer << in.rdbuf();
  return buffer.str();
}

double thread_cpu_ms() {
  timespec ts{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
  return static_cast<double>(ts.tv_sec) * 1e3 + static_cast<double>(ts.tv_nsec) / 1e6;
}

// The recorded state with its cell lines repeated `tiles` x `tiles` times,
// each copy moved by the recorded realm's size (40 cells); the other
// sections as recorded but the pickups'.
std::string TiledState(int tiles) {
  const std::string state = Fixture("mid_game_state.txt");
  if (tiles == 1) return state;
  std::istringstream in(state);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  std::string out;
  size_t i = 0;
  while (i < lines.size() && lines[i].rfind("B ", 0) != 0) out += lines[i++] + "\n";
  const size_t first = i;
  while (i < lines.size() && lines[i].rfind("B ", 0) == 0) ++i;
  for (int ty = 0; ty < tiles; ++ty)
    for (int tx = 0; tx < tiles; ++tx)
      for (size_t k = first; k < i; ++k) {
        std::istringstream cell(lines[k].substr(2));
        int x = 0, y = 0;
        cell >> x >> y;
        std::string rest;
        std::getline(cell, rest);
        out += "B " + std::to_string(x + tx * 40) + " " + std::to_string(y + ty * 40) + rest + "\n";
      }
  // The pickups section counts its cells by the recorded realm's size: left out.
  for (; i < lines.size(); ++i) {
    if (lines[i] == "G") {
      ++i;
      continue;
    }
    out += lines[i] + "\n";
  }
  return out;
}

// The recorded realm with its renderer and camera, as the realm scene builds
// them, its services answering the realm camera; `tiles` > 1 repeats its
// cells (and regions) that many times each way.
struct Realm : test_support::NullRealmServices {
  explicit Realm(int tiles = 1)
      : Regions(34.0f, 8, 8, 5 * tiles, 5 * tiles),
        Grid(40 * tiles, 40 * tiles, Regions, ClientTerrainSetup{}, std::make_unique<TerrainMasterGrid>(),
             std::make_unique<ClientDisplayFactory>()),
        State(this, ::RealmModeType::Normal, Grid) {
    // The state's region section opens the regions.
    const std::string state = TiledState(tiles);
    TextViewReader first(state);
    State.DeserializeState(first);
    Rendering = std::make_unique<RealmRendering>(nullptr, Grid, nullptr, nullptr, std::make_unique<RealmSceneRenderers>());
    Rendering->DisplayCellsAlreadyRead();
    Rendering->Update(nullptr);
    // The settings assets' defaults: the bench loads no client settings.
    Camera = std::make_unique<ZarizadirEzoder::RealmCamera>(&State, RealmSceneRendering::CreateMainCamera(), nullptr,
                                                            nullptr, &Regions, ZarizadirEzoder::RealmCamera::Settings{});
    Camera->CellWidth = Grid.CellWidth;
    Camera->SetBoundaries(Regions);
    Camera->Set({Regions.WorldRegionSizeX, 0.0f, Regions.WorldRegionSizeY}, 0.6f);
  }
  IRealmCamera* RealmCamera() const override { return Camera.get(); }

  VorudizovEdade::ClientRegionGrid Regions;
  ClientHexGrid Grid;
  ClientRealmState State;
  std::unique_ptr<RealmRendering> Rendering;
  std::unique_ptr<ZarizadirEzoder::RealmCamera> Camera;
};

// A 1280x720 headless screen with the content and the autumn render
// settings a realm frame draws with; false (the benchmark skipped) without GL.
bool LoadRealmContent(benchmark::State& state, const engine::testing::RenderTestHelper& helper) {
  if (!helper.available()) {
    state.SkipWithError("no GL ES 3.0 context");
    return false;
  }
  engine::Screen::set_size(1280, 720);
  // The scenery's models are glTF files.
  engine::register_model_loaders();
  engine::Resources::init(HEXMARCH_SOURCE_DIR "/content");
  engine::ProjectSettings::load(HEXMARCH_SOURCE_DIR "/content/settings/project.json");
  ClientRealm::LoadSeasonRenderSettings(SeasonType::Autumn);
  return true;
}

void BM_RealmFrame(benchmark::State& state) {
  engine::testing::World world;
  engine::testing::RenderTestHelper helper(world, 1280, 720);
  if (!LoadRealmContent(state, helper)) return;
  Realm realm;
  engine::Graphics::render_frame();
  for (auto _ : state) {
    realm.State.FramestepUpdate(1.0f / 30.0f, 1.0f / 30.0f, 0.0f);
    realm.Rendering->FrameStep();
    engine::Graphics::render_frame();
  }
  benchmark::DoNotOptimize(helper.read());
  state.counters["frame_budget_ms"] = kFrameBudgetMs;
  // The combined scenery meshes drawn every frame.
  double batches = 0;
  for (int32_t y = 0; y < realm.Rendering->Rows(); ++y)
    for (int32_t x = 0; x < realm.Rendering->Columns(); ++x)
      for (const auto& [name, batcher] : realm.Rendering->GetSection(x, y).BatchersByName())
        batches += static_cast<double>(batcher->Obzets().size());
  state.counters["scenery_batches"] = batches;
}
BENCHMARK(BM_RealmFrame)->Unit(benchmark::kMillisecond);

// The same frame with 2,000 creatures queued and drawn as sprites of one set.
void BM_RealmFrameWithCreatureSprites(benchmark::State& state) {
  engine::testing::World world;
  engine::testing::RenderTestHelper helper(world, 1280, 720);
  if (!LoadRealmContent(state, helper)) return;
  Realm realm;
  ClientCreatureSprites sprites(nullptr, "Tarvo_Battle/UnlitSpriteColour");
  ClientCreatureSprites::Model model;
  model.Mirror = true;
  model.Animations["walk"] = {{0, 3, 6, 9}, 0, 1.0f};
  for (int i = 0; i < 12; ++i)
    model.Sprites.push_back(ClientCreatureSprites::MakeSprite({8, 16}, {0, 0, 0.0625f, 0.0625f}, {512, 512}));
  constexpr int kCreatures = 2000;
  engine::Graphics::render_frame();
  float time = 0;
  for (auto _ : state) {
    time += 1.0f / 30.0f;
    realm.State.FramestepUpdate(1.0f / 30.0f, 1.0f / 30.0f, 0.0f);
    realm.Rendering->FrameStep();
    for (int i = 0; i < kCreatures; ++i) {
      const float heading = static_cast<float>(i * 37 % 360);
      const engine::Vector3 position(static_cast<float>(i % 50) * 8, 20, static_cast<float>(i / 50) * 8);
      sprites.Add(model, ClientCreatureSprites::GetSpriteIndex(model, "walk", heading, time + i * 0.01f), position,
                  engine::Color::white(), engine::Color::white(), 1, true);
    }
    sprites.Update();
    engine::Graphics::render_frame();
  }
  benchmark::DoNotOptimize(helper.read());
  state.counters["frame_budget_ms"] = kFrameBudgetMs;
  state.counters["creature_sprites"] = kCreatures;
}
BENCHMARK(BM_RealmFrameWithCreatureSprites)->Unit(benchmark::kMillisecond);

// The realm frame's CPU without the driver, at 40 x 40 and 160 x 160 cells
// (the argument), the same view: the median of the timed frames, after a
// few frames drawn for real (every buffer, target and program made).
void BM_RealmFrameCpu(benchmark::State& state) {
  engine::testing::World world;
  engine::testing::RenderTestHelper helper(world, 1280, 720);
  if (!LoadRealmContent(state, helper)) return;
  Realm realm(static_cast<int>(state.range(0)) / 40);
  auto frame = [&] {
    realm.State.FramestepUpdate(1.0f / 30.0f, 1.0f / 30.0f, 0.0f);
    realm.Rendering->FrameStep();
    engine::Graphics::render_frame();
  };
  for (int i = 0; i < 3; ++i) frame();
  benchmark::DoNotOptimize(helper.read());
  std::vector<double> cpu;
  null_gl::enabled = true;
  for (auto _ : state) {
    const double c0 = thread_cpu_ms();
    frame();
    cpu.push_back(thread_cpu_ms() - c0);
  }
  null_gl::enabled = false;
  std::nth_element(cpu.begin(), cpu.begin() + static_cast<std::ptrdiff_t>(cpu.size() / 2), cpu.end());
  state.counters["cpu_ms"] = cpu[cpu.size() / 2];
  state.counters["renderers"] = static_cast<double>(engine::Existing<engine::Renderer>::count());
  state.counters["frame_budget_ms"] = kFrameBudgetMs;
}
BENCHMARK(BM_RealmFrameCpu)->Arg(40)->Arg(160)->Unit(benchmark::kMillisecond);

void BM_OneCellRebuild(benchmark::State& state) {
  engine::testing::World world;
  Realm realm;
  // Two lines that alternate the grass of one cell, so every message changes it.
  const std::string messages[2] = {"O\nB 12 13 10 2 4 0 0 I 2 0 15 0\nQ\na\n", "O\nB 12 13 10 2 1 0 0 I 2 0 15 0\nQ\na\n"};
  int i = 0;
  const int64_t sectionsBefore = realm.Rendering->Stats().TerrainSectionUpdates;
  for (auto _ : state) {
    TextViewReader reader(messages[i++ % 2]);
    const ClientRealmState::CellSet changed = realm.State.DeserializeState(reader);
    realm.Rendering->Update(&changed);
  }
  state.counters["frame_budget_ms"] = kFrameBudgetMs;
  state.counters["terrain_sections_per_message"] =
      static_cast<double>(realm.Rendering->Stats().TerrainSectionUpdates - sectionsBefore) /
      static_cast<double>(state.iterations());
}
BENCHMARK(BM_OneCellRebuild)->Unit(benchmark::kMillisecond);

}  // namespace
