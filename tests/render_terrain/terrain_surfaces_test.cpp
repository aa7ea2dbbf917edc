// Ground texture types of cells, the packing of texture data for the two
// terrain shaders (with out-of-range values), the season colour sets and the
// render settings' fog.
#include <gtest/gtest.h>

#include <vector>

#include "engine/render/light.h"
#include "realm/client/settings/ClientRenderSetups.h"
#include "render/terrain/TerrainRendering.h"
#include "tests/support/test_realm_state.h"

namespace {

using namespace ZarizadirEzoder;
using G = ::GridCellType;
using T = TextureType;

TEST(TerrainSurfaces, CellTerrainTypes) {
  struct Case {
    G cell;
    TerrainType terrain;
  };
  const Case cases[] = {
      {G::Sand, TerrainType::Sand},           {G::VikingBarracks, TerrainType::Sand},
      {G::Dam, TerrainType::DirtDark},        {G::Count, TerrainType::Grass},
      {static_cast<G>(-1), TerrainType::Grass}, {G::None, TerrainType::None},
      {G::Sea, TerrainType::DirtLight},       {G::GoldDeposit, TerrainType::Rock},
      {G::Mansions, TerrainType::Cobbles},    {G::HuntingWolves, TerrainType::Grass},
      {G::Tomb, TerrainType::Grass},          {G::VikingOutpost, TerrainType::DirtLight},
  };
  for (const Case& c : cases)
    EXPECT_EQ(TerrainRendering::GetCellTerrainType(c.cell), c.terrain) << static_cast<int>(c.cell);
}

TEST(TerrainSurfaces, CellTextureTypes) {
  struct Case {
    G cell;
    int32_t level;
    bool wet;
    T texture;
  };
  const Case cases[] = {
      {G::Grass, 0, false, T::Grass5},   {G::Grass, 4, false, T::Grass1},  {G::Grass, 5, false, T::Highest},
      {G::Grass, 6, false, T::unused_3}, {G::Grass, -1, false, T::unused_3}, {G::Barren, 2, false, T::Dirt3},
      {G::Barren, 2, true, T::DirtDark}, {G::Barren, 9, true, T::DirtDark}, {G::GoldDeposit, 3, true, T::Dirt3},
      {G::GoldDeposit, 0, false, T::DirtLight}, {G::Dam, 1, false, T::DirtDark}, {G::Base, 2, false, T::Cobbles},
      {G::Sand, 0, true, T::Sand},       {G::None, 1, false, T::unused_3},
  };
  for (const Case& c : cases)
    EXPECT_EQ(TerrainRendering::GetCellTextureType(c.cell, c.level, c.wet), c.texture)
        << static_cast<int>(c.cell) << " level " << c.level;
}

// A packing fixture: a terrain renderer over a small grid with a material
// whose grass sits on slot 3.
struct Packing {
  Packing() : regions(4, 4, 1, 1), hexGrid(4, 4, regions), renderer(hexGrid, grid, 4, nullptr, &Material()) {}

  static void Fill(ClientTerrainMaterialSetup& m) {
    m.IndexGrass1 = 3;
    m.IndexDirt1 = 0;
    m.IndexSand = 1;
    m.IndexHighest = 2;
    m.ColorDirt1 = {0.8f, 0.4f, 0.2f, 1};
    m.ColorGrass1 = {0.2f, 0.8f, 0.4f, 1};
    m.ColorSand = {0.9f, 0.9f, 0.5f, 1};
  }
  static const ClientTerrainMaterialSetup& Material() {
    static ClientTerrainMaterialSetup material;
    static const bool filled = (Fill(material), true);
    (void)filled;
    return material;
  }

  // One vertex fully in channel 0 of the type, with the secondary weight.
  std::pair<engine::Color, engine::Vector4> Pack(float type, float secondary, float subType = 0,
                                                 engine::Color weights = {1, 0, 0, 0}) {
    std::vector<engine::Color> colours{weights};
    std::vector<engine::Vector4> tangents{{1, 1, 1, secondary}};
    std::vector<engine::Vector2> a1{{type, 0}}, a2{{0, 0}}, a3{{0, subType}};
    renderer.SetColorsAndTangents(colours, tangents, a1, a2, a3);
    return {colours[0], tangents[0]};
  }

  testing_realm::TestRegionGrid regions;
  testing_realm::TestHexGrid hexGrid;
  TerrainMasterGrid grid;
  TerrainRendering renderer;
};

TEST(TerrainSurfaces, HighQualityPacking) {
  Packing p;
  p.renderer.QualityOverride = TerrainQuality{true, false, true};
  const auto [colour, tangent] = p.Pack(8, 1.0f, static_cast<float>(T::Mud), {0.25f, 0.25f, 0.5f, 0});
  EXPECT_FLOAT_EQ(tangent.w, 14.9f);
  EXPECT_FLOAT_EQ(tangent.z, 0);
  EXPECT_EQ(colour, engine::Color(0.25f, 0.25f, 0.5f, 1));
  // Out of range: a sub-type beyond the types reads as the unused type, a
  // negative secondary weight as none.
  EXPECT_FLOAT_EQ(p.Pack(8, -3.0f, 40).second.w, 15.0f);
}

TEST(TerrainSurfaces, LowQualityPackingTintsByTheSeasonColours) {
  Packing p;
  p.renderer.QualityOverride = TerrainQuality{false, false, true};
  const engine::Color dirt = Packing::Material().ColorDirt1, grass = Packing::Material().ColorGrass1;

  auto [colour, tangent] = p.Pack(static_cast<float>(T::Grass1), 0.5f);
  EXPECT_EQ(colour, engine::Color(0, 0, 0, 1));  // slot 3
  EXPECT_NEAR(tangent.x, dirt.r * 0.75f + grass.r * 0.25f, 1e-5f);
  EXPECT_NEAR(tangent.y, dirt.g * 0.75f + grass.g * 0.25f, 1e-5f);
  EXPECT_NEAR(tangent.z, dirt.b * 0.75f + grass.b * 0.25f, 1e-5f);
  EXPECT_FLOAT_EQ(tangent.w, 0.5f);

  // Without the grass quality a nearly full secondary weight keeps the grass colour.
  tangent = p.Pack(static_cast<float>(T::Grass1), 1.0f).second;
  EXPECT_NEAR(tangent.x, grass.r, 1e-6f);
  EXPECT_NEAR(tangent.y, grass.g, 1e-6f);
  // With it, the weight follows the mix all the way to the dirt colour.
  p.renderer.QualityOverride = TerrainQuality{false, true, true};
  tangent = p.Pack(static_cast<float>(T::Grass1), 1.0f).second;
  EXPECT_NEAR(tangent.x, dirt.r, 1e-6f);

  // Another slot never mixes.
  std::tie(colour, tangent) = p.Pack(static_cast<float>(T::Sand), 0.7f);
  EXPECT_EQ(colour, engine::Color(0, 1, 0, 0));
  EXPECT_NEAR(tangent.x, 0.9f, 1e-6f);
}

TEST(TerrainSurfaces, LowQualityPackingSkipsValuesOutsideItsTables) {
  Packing p;
  p.renderer.QualityOverride = TerrainQuality{false, true, true};
  // Mud and the unused type have no slot; a type beyond the table neither.
  for (float type : {14.0f, 15.0f, 99.0f, -2.0f}) {
    const auto [colour, tangent] = p.Pack(type, 0.2f);
    EXPECT_EQ(colour, engine::Color(0, 0, 0, 0)) << type;
    EXPECT_EQ(tangent, engine::Vector4(0, 0, 0, 0.2f)) << type;
  }
  // A secondary weight beyond 1 uses the last colour set.
  const auto tangent = p.Pack(static_cast<float>(T::Grass1), 3.0f).second;
  EXPECT_NEAR(tangent.x, Packing::Material().ColorDirt1.r, 1e-6f);
  // A slot outside 0 .. 3 in the material adds nothing either.
  ClientTerrainMaterialSetup broken;
  Packing::Fill(broken);
  broken.IndexSand = 7;
  TerrainRendering renderer(p.hexGrid, p.grid, 4, nullptr, &broken);
  renderer.QualityOverride = TerrainQuality{false, false, true};
  std::vector<engine::Color> colours{{0.5f, 0.5f, 0, 0}};
  std::vector<engine::Vector4> tangents{{1, 1, 1, 0}};
  std::vector<engine::Vector2> a1{{static_cast<float>(T::Sand), static_cast<float>(T::Grass1)}}, a2{{0, 0}}, a3{{0, 0}};
  renderer.SetColorsAndTangents(colours, tangents, a1, a2, a3);
  EXPECT_EQ(colours[0], engine::Color(0, 0, 0, 0.5f));
  EXPECT_NEAR(tangents[0].y, Packing::Material().ColorGrass1.g * 0.5f, 1e-6f);
}

TEST(TerrainSurfaces, ColourSetsEaseFromTheSeasonColoursToTheirExchange) {
  Packing p;
  const auto& mix = p.renderer.ColorsMix();
  EXPECT_EQ(mix[0], p.renderer.ColorsB());
  EXPECT_EQ(mix[10], p.renderer.ColorsA());
  EXPECT_EQ(p.renderer.ColorsA()[8], Packing::Material().ColorDirt1);
  EXPECT_EQ(p.renderer.ColorsA()[0], Packing::Material().ColorGrass1);
  EXPECT_EQ(p.renderer.ColorsA()[6], Packing::Material().ColorSand);
  // Set 5: weight 1 - 0.5^2 = 0.75 of the exchanged colour.
  EXPECT_NEAR(mix[5][8].r, 0.8f * 0.75f + 0.2f * 0.25f, 1e-6f);
  EXPECT_EQ(mix[5][6], Packing::Material().ColorSand);
  EXPECT_EQ(p.renderer.TerrainIndices()[8], 3);
}

TEST(RenderSettings, FogNeedsBothTheQualityAndTheSeason) {
  const engine::RenderSettings saved = engine::RenderSettings::current();
  ClientRenderSetup setup;
  setup.Fog = true;
  setup.FogDensity = 0.02f;
  setup.ApplySettings(false);
  EXPECT_FALSE(engine::RenderSettings::current().fog);
  EXPECT_FLOAT_EQ(engine::RenderSettings::current().fog_density, 0.02f);
  EXPECT_FLOAT_EQ(engine::RenderSettings::current().ambient_intensity, 0.5f);
  setup.ApplySettings(true);
  EXPECT_TRUE(engine::RenderSettings::current().fog);
  setup.Fog = false;
  setup.ApplySettings(true);
  EXPECT_FALSE(engine::RenderSettings::current().fog);
  EXPECT_EQ(engine::RenderSettings::current().ambient_light, engine::Color(0.9f, 0.9f, 0.9f, 1));
  engine::RenderSettings::current() = saved;
}

}  // namespace
