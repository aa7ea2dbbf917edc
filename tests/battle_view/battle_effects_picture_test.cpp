// The battlefield with grass and soldier glows, drawn headless: a field of
// camera-facing grass tufts batched by the battlefield view, the armies
// advancing through it, the left army's front unit glowing in its power's
// colour, and a crater an explosion has cleared of grass. The picture is kept
// in tests/fixtures/battle_view (HEXMARCH_UPDATE_PICTURES=1 writes it
// anew).
#include "hexmarch_source_dir.h"
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "battle/view/BatchingGrass.h"
#include "battle/view/SoldierEffectManager.h"
#include "battle/view/SoldierView.h"
#include "battle/view/UnitView.h"
#include "engine/core/random.h"
#include "engine/core/screen.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/mesh.h"
#include "engine/render/renderer.h"
#include "engine/render/texture.h"
#include "engine/testing/golden_picture.h"
#include "engine/testing/render_test_helper.h"
#include "tests/battle_view/battle_view_fixture.h"

namespace battle_view_test {
namespace {

using engine::testing::RenderTestHelper;
constexpr int kWidth = 800, kHeight = 450;

void CheckKept(const engine::Image& image, const std::string& name) {
  RenderTestHelper::save(image, name);
  engine::testing::expect_matches_kept_picture(image, engine::testing::kept_picture("battle_view", name),
                                               3);
}

// A tuft: two blades side by side, 0.5 high, standing on its origin.
std::shared_ptr<engine::Mesh> TuftMesh() {
  auto mesh = std::make_shared<engine::Mesh>();
  mesh->set_vertices({{-0.45f, 0, 0}, {-0.3f, 0.55f, 0}, {-0.05f, 0, 0}, {0.05f, 0, 0}, {0.3f, 0.5f, 0}, {0.45f, 0, 0}});
  mesh->set_uv({{0, 0}, {0.5f, 1}, {1, 0}, {0, 0}, {0.5f, 1}, {1, 0}});
  mesh->set_triangles({0, 1, 2, 3, 4, 5});
  return mesh;
}

// Pixels of the tufts' light green, brighter than the lit ground.
int GrassPixels(const engine::Image& image, int x0, int y0, int x1, int y1) {
  int n = 0;
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x) {
      const auto p = image.pixel(x, y);
      n += p[1] > 185 && p[1] > p[0] + 40 && p[1] > p[2] + 60;
    }
  return n;
}

// Strongly glowing pixels: bright and yellow (the glow colour), far
// brighter than any lit cloth.
int GlowPixels(const engine::Image& image) {
  int n = 0;
  for (int y = 0; y < image.height; ++y)
    for (int x = 0; x < image.width; ++x) {
      const auto p = image.pixel(x, y);
      n += p[0] > 200 && p[1] > 170 && p[2] < 140;
    }
  return n;
}

TEST(BattlePicture, GrassFieldWithGlowingSoldiersAndACrater) {
  engine::testing::World world;
  RenderTestHelper helper(world, kWidth, kHeight);
  if (!helper.available()) GTEST_SKIP() << "no GL ES 3.0 context";
  engine::Resources::init(HEXMARCH_SOURCE_DIR "/content");
  engine::ProjectSettings::load(HEXMARCH_SOURCE_DIR "/content/settings/project.json");
  engine::Screen::set_size(kWidth, kHeight);
  engine::Camera* main = BuildBattlefield();
  ASSERT_NE(main, nullptr);
  engine::Camera& camera = *main;

  // The scene's tufts, in a jittered grid over the middle of the field.
  engine::Random::init_state(11);
  engine::SceneObject& grass = engine::SceneObject::create("grass");
  auto blade = RenderTestHelper::material("Engine/Unlit", {0.55f, 0.85f, 0.3f, 1});
  auto tuft = TuftMesh();
  int tufts = 0;
  for (float z = -24; z <= 24; z += 1.6f)
    for (float x = -40; x <= 40; x += 1.6f) {
      engine::SceneObject& t = engine::SceneObject::create("tuft", &grass.transform());
      t.transform().set_position({x + engine::Random::range(-0.6f, 0.6f), 0, z + engine::Random::range(-0.6f, 0.6f)});
      t.add_component<engine::MeshHolder>().shared_mesh = tuft;
      t.add_component<engine::MeshRenderer>().set_shared_material(blade);
      ++tufts;
    }

  engine::Random::init_state(7);
  auto sim = MakeMission();
  auto view = MakeView(*sim);
  ASSERT_FALSE(grass.self_active()) << "the view hands the tufts to the batching";
  ZarizadirEzoder::BatchingGrass& batching = *view->Grass();
  std::size_t assigned = 0;
  for (const auto& group : batching.Groups()) assigned += group->GrassCount();
  EXPECT_EQ(assigned, static_cast<std::size_t>(tufts));
  batching.CreateGrassMesh({0, 2, 0});
  batching.Update();

  // A crater in front of the middle, left bare by an explosion of radius 4.
  batching.RemoveGrassInRadius({0, 0, -12}, 4);

  for (int i = 0; i < 40; ++i) Frame(world, *sim, *view);
  // The left army's first unit uses a power: its soldiers glow.
  ZarizadirEzoder::UnitView& glowing = *view->LeftArmy()->Units()[0];
  for (auto& soldier : glowing.Soldiers())
    view->SoldierEffects()->AddFresnel(soldier->Transform(), *soldier, engine::Color(1, 0.8f, 0.1f, 1));
  for (int i = 0; i < 3; ++i) Frame(world, *sim, *view);
  FrameArmies(camera, *view);
  batching.Update();
  const engine::Image image = helper.render();
  CheckKept(image, "battle_grass_glow");

  // Grass around the crater, none inside it: the crater's centre (0, 0, −12)
  // projects to about the middle of the lower half.
  const engine::Vector3 centre = camera.world_to_screen({0, 0, -12});
  const int cx = static_cast<int>(centre.x), cy = static_cast<int>(centre.y);  // rows from the bottom
  EXPECT_GT(GrassPixels(image, 0, cy - 10, cx - 70, cy + 10), 100) << "grass left of the crater";
  const int bare = GrassPixels(image, cx - 10, cy - 3, cx + 10, cy + 3);
  // The tufts' thin blades cover a small share of the ground they stand on.
  const int beside = GrassPixels(image, cx + 40, cy - 3, cx + 80, cy + 3);
  EXPECT_GT(beside, 10);
  EXPECT_LT(bare * 8, beside) << "the crater is bare";
  EXPECT_GT(GlowPixels(image), 10) << "the glowing unit shows its power's colour";
}

}  // namespace
}  // namespace battle_view_test
