// The recorded mid-game realm's ground, drawn headless from a fixed camera
// with the shipped autumn terrain materials (high and low quality): every
// section mesh built from the client grid's terrain model. Kept as pictures
// under tests/fixtures/render_terrain/; with HEXMARCH_UPDATE_PICTURES
// set the pictures are written anew:
//
//   HEXMARCH_UPDATE_PICTURES=1 build/ci/render_terrain_tests --gtest_filter='*Picture*'
#include "hexmarch_source_dir.h"
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "base/TextReader.h"
#include "engine/core/prefab.h"
#include "engine/core/random.h"
#include "engine/core/resources.h"
#include "engine/render/camera.h"
#include "engine/render/graphics.h"
#include "engine/render/light.h"
#include "engine/render/mesh.h"
#include "engine/render/renderer.h"
#include "engine/render/shader.h"
#include "engine/render/texture.h"
#include "engine/testing/golden_picture.h"
#include "engine/testing/render_test_helper.h"
#include "engine/testing/world.h"
#include "realm/client/ClientRealm.h"
#include "realm/client/ClientRealmState.h"
#include "realm/client/settings/ClientRenderSetups.h"
#include "realm/grid/ClientGridCell.h"
#include "realm/display/ClientStructure.h"
#include "realm/grid/ClientHexGrid.h"
#include "render/terrain/TerrainMasterGrid.h"
#include "render/terrain/TerrainRendering.h"
#include "tests/support/scene_doubles.h"
#include "tests/support/test_realm_state.h"

namespace {

using namespace ZarizadirEzoder;
namespace fs = std::filesystem;

// The kept pictures have this size, and the row limits for Holes() are taken from it.
constexpr int kWidth = 320;
constexpr int kHeight = 240;
// Pure magenta, which Holes() looks for: a pixel of this colour is one that no ground was drawn
// on.
const engine::Color kBackground{1, 0, 1, 1};

// Reads the bytes unchanged. A file that can't be opened gives an empty string without an error
// here, so it shows up only when the text is read as a realm.
std::string ReadFixture(const std::string& name) {
  std::ifstream in(std::string(HEXMARCH_SOURCE_DIR) + "/tests/fixtures/realm/" + name, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

void ExpectMatchesKeptPicture(const engine::Image& image, const std::string& name) {
  engine::testing::expect_matches_kept_picture(image, engine::testing::kept_picture("render_terrain", name));
}

// The recorded realm (40 x 40 cells in 5 x 5 regions of 8) on a client grid
// that owns a terrain model.
struct RecordedTerrain {
  // Members are initialised in the order they are declared below, not in this list's order. Grid
  // needs Regions, and State needs both Services and Grid, so that order must stay.
  RecordedTerrain()
      : Regions(8, 8, 5, 5),
        Grid(40, 40, Regions, ClientTerrainSetup{}, MakeModel(), std::make_unique<ClientDisplayFactory>()),
        State(&Services, ::RealmModeType::Normal, Grid) {}

  // Static because it runs while Grid is being initialised, before the object is complete.
  static std::unique_ptr<ITerrainMasterGrid> MakeModel() {
    TerrainGridSettings settings;
    settings.RiverRandomness = 0.6f;
    return std::make_unique<TerrainMasterGrid>(settings);
  }
  // The cast is sound only because MakeModel() puts a TerrainMasterGrid into the grid.
  TerrainMasterGrid& Model() { return *static_cast<TerrainMasterGrid*>(Grid.TerrainMasterGrid()); }

  // What the render sections do with a read cell: its level and its ground
  // texture (dirt with a seeded mud weight, grass over the dirt of its level).
  void DisplaceAndTexture() {
    TerrainMasterGrid& model = Model();
    for (int32_t y = 0; y < 40; ++y)
      for (int32_t x = 0; x < 40; ++x) {
        const ClientGridCell& cell = *Grid.Cell(x, y);
        const int32_t level = cell.Level();
        const bool wet = cell.IsWetLand();
        model.Displace(x, y, DisplacementType::Power, level);
        const TextureType type = TerrainRendering::GetCellTextureType(cell.CellType, level, wet);
        // What barren ground of the same level and wetness would show; grass and the highest
        // ground get it as their second texture.
        const TextureType under = TerrainRendering::GetCellTextureType(::GridCellType::Barren, level, wet);
        const int32_t t = static_cast<int32_t>(type);
        // Relies on the order of the enum: Dirt5 and everything before it take the mud branch, so
        // a kind added in front of it would too.
        if (t <= static_cast<int32_t>(TextureType::Dirt5)) {
          model.SetTexture(x, y, type, TextureType::Mud);
          // A new generator for each cell, seeded by the cell, so its weight does not depend on
          // the order in which cells are visited. A draw of 0.6 gives a weight of 0.3.
          engine::RandomGenerator random(static_cast<uint32_t>(cell.RandomSeed()));
          model.SetSecondaryTexture(x, y, 0.5f * random.value());
        } else if (type >= TextureType::Grass1 && type <= TextureType::Grass5) {
          model.SetTexture(x, y, type, under);
          // All or nothing: the dirt below shows in full on cell types whose terrain is DirtLight
          // and not at all on the others.
          model.SetSecondaryTexture(x, y, TerrainRendering::GetCellTerrainType(cell.CellType) == TerrainType::DirtLight
                                              ? 1.0f
                                              : 0.0f);
        } else if (type == TextureType::Highest) {
          model.SetTexture(x, y, type, under);
          model.SetSecondaryTexture(x, y, 0);
        } else {
          // The remaining kinds show no second texture, so the weight is cleared instead of set.
          model.CleanSecondaryTexture(x, y);
          model.SetTexture(x, y, type, TextureType::Mud);
        }
      }
    // A second pass, so that no buffer is filled while later cells still lack their level or
    // texture.
    for (int32_t y = 0; y < 40; ++y)
      for (int32_t x = 0; x < 40; ++x) model.UpdateBuffers(x, y);
  }

  realm_client_testing::RecordingServices Services;
  testing_realm::TestRegionGrid Regions;
  ClientHexGrid Grid;
  ClientRealmState State;
};

// Each test gets a fresh fixture and so a fresh realm. SetUp() prepares world, renderer and
// content, Draw() turns the recorded realm into an image, and the tests check that for holes and,
// in two cases, against a kept picture.
class RealmTerrainPicture : public ::testing::Test {
 protected:
  void SetUp() override {
    world_ = std::make_unique<engine::testing::World>();
    helper_ = std::make_unique<engine::testing::RenderTestHelper>(*world_, kWidth, kHeight);
    // The skip leaves SetUp() at once, so no content is copied and the test body does not run.
    // TearDown() still does.
    if (!helper_->available()) GTEST_SKIP() << "no GL ES 3.0 context";
    // The shipped terrain content: settings, materials and textures.
    const fs::path from = fs::path(HEXMARCH_SOURCE_DIR) / "content/resources/Realm";
    const fs::path to = world_->content_root() / "resources/Realm";
    // Only these folders reach the world's own content root. An asset that refers to something
    // outside them needs its folder added here.
    for (const char* folder : {"Seasons", "Materials/Terrain", "Textures/Terrain"}) {
      fs::create_directories(to / folder);
      fs::copy(from / folder, to / folder, fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    }
    engine::Resources::init(world_->content_root());
    // The render settings are global, so they go back to their defaults before the ambient light
    // is set; otherwise values left by an earlier test would colour the picture.
    engine::RenderSettings::current() = engine::RenderSettings{};
    engine::RenderSettings::current().ambient_light = {0.55f, 0.55f, 0.55f, 1};
  }
  void TearDown() override {
    // The helper was built on the world, so it has to go first.
    helper_.reset();
    world_.reset();
  }

  // Reads the recorded realm, builds every section of 8 x 8 cells and draws
  // them with the material of the season's settings asset.
  engine::Image Draw(const std::string& materialAsset, bool highQuality, std::string_view shader = {}) {
    StringTextReader reader(ReadFixture("mid_game_state.txt"));
    realm_.State.DeserializeState(reader);
    // Draw() returns a value, so the ASSERT macros, which need a void function, can't be used. A
    // failed check lets the code run on, which is why the pointers below are guarded against null.
    EXPECT_EQ(realm_.State.LastStreamError(), std::nullopt);
    realm_.DisplaceAndTexture();

    auto settings = engine::Resources::load<engine::Prefab>(materialAsset);
    EXPECT_TRUE(settings);
    const ClientTerrainMaterialSetup* material = settings ? settings->get_component<ClientTerrainMaterialSetup>() : nullptr;
    EXPECT_TRUE(material && material->TerrainMaterial);

    auto& lightObject = engine::SceneObject::create("Light");
    lightObject.transform().set_rotation(engine::Quaternion::euler(45, 35, 0));
    auto& light = lightObject.add_component<engine::Light>();
    light.intensity = 0.8f;

    std::shared_ptr<engine::Material> drawn = material ? material->TerrainMaterial : nullptr;
    if (drawn && !shader.empty()) {
      // The shader is changed on a copy, so the material held by the loaded settings stays as it
      // is.
      drawn = std::make_shared<engine::Material>(*drawn);
      drawn->set_shader(engine::Shader::find(shader));
      EXPECT_TRUE(drawn->shader());
    }

    TerrainRendering terrain(realm_.Grid, realm_.Model(), 8, &light, material);
    // Fixes the quality for this drawing, so the picture does not depend on the machine. The
    // material asset passed in has to suit highQuality.
    terrain.QualityOverride = TerrainQuality{highQuality, false, true};
    for (int32_t sy = 0; sy < 5; ++sy)
      for (int32_t sx = 0; sx < 5; ++sx) {
        auto& object = engine::SceneObject::create("Terrain " + std::to_string(sx) + ", " + std::to_string(sy));
        auto& renderer = object.add_component<engine::MeshRenderer>();
        // Takes the section's first cell: section 4 starts at cell 32 and covers 32 to 39, the
        // last of the 40.
        terrain.UpdateTerrainSection(object, 8 * sx, 8 * sy);
        renderer.set_shared_material(drawn);
      }

    auto& cameraObject = engine::SceneObject::create("Camera");
    // Position, angles and lens belong to the kept pictures. Changing any of them means writing
    // the pictures anew and checking again which rows the ground fills.
    cameraObject.transform().set_position({560, 430, 180});
    cameraObject.transform().set_rotation(engine::Quaternion::euler(45, -10, 0));
    auto& camera = cameraObject.add_component<engine::Camera>();
    camera.field_of_view = 50;
    camera.near_clip = 10;
    camera.far_clip = 4000;
    camera.clear_mode = engine::CameraClear::solid_color;
    camera.background_color = kBackground;
    return helper_->render();
  }

  // Background-coloured pixels inside the rectangle (rows counted from the
  // bottom), which the ground covers.
  static int Holes(const engine::Image& image, int x0, int y0, int x1, int y1) {
    // Counts over a half-open rectangle, x1 and y1 excluded. The limits of 240 and 15 leave some
    // room around pure magenta for rounding.
    int holes = 0;
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x) {
        const auto p = image.pixel(x, y);
        holes += p[0] > 240 && p[1] < 15 && p[2] > 240;
      }
    return holes;
  }

  std::unique_ptr<engine::testing::World> world_;
  std::unique_ptr<engine::testing::RenderTestHelper> helper_;
  RecordedTerrain realm_;
};

TEST_F(RealmTerrainPicture, HighQualityMidGameRealm) {
  const engine::Image image = Draw("Realm/Seasons/autumn/ClientTerrainMaterial HQ", true);
  // Saved before the checks, so the image is there to look at when one of them fails.
  engine::testing::RenderTestHelper::save(image, "realm_terrain_hq");
  // The ground covers the lower two thirds of the view without a gap.
  EXPECT_EQ(Holes(image, 0, 0, kWidth, kHeight * 2 / 3), 0);
  ExpectMatchesKeptPicture(image, "realm_terrain_hq");
}

TEST_F(RealmTerrainPicture, LowQualityMidGameRealm) {
  // The LQ asset and the false flag go together: one picks the material, the other the way the
  // section meshes are built.
  const engine::Image image = Draw("Realm/Seasons/autumn/ClientTerrainMaterial LQ", false);
  engine::testing::RenderTestHelper::save(image, "realm_terrain_lq");
  EXPECT_EQ(Holes(image, 0, 0, kWidth, kHeight * 2 / 3), 0);
  ExpectMatchesKeptPicture(image, "realm_terrain_lq");
}

// The grass variant of the high-quality shader (the quality's grass terrain)
// draws the same ground, its grass broken up by finer detail.
TEST_F(RealmTerrainPicture, GrassShaderDrawsTheSameGround) {
  // Starts from the same HQ asset and swaps the shader alone. The result is checked for holes but
  // has no kept picture to match.
  const engine::Image image =
      Draw("Realm/Seasons/autumn/ClientTerrainMaterial HQ", true, ClientRealm::GrassTerrainShader);
  engine::testing::RenderTestHelper::save(image, "realm_terrain_grass");
  EXPECT_EQ(Holes(image, 0, 0, kWidth, kHeight * 2 / 3), 0);
}

}  // namespace
