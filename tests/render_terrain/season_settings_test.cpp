// The season's render settings as the realm scene loads them from the
// shipped content: the terrain material by terrain quality (a grass-shader
// copy when the quality asks for grass terrain), the water settings by water
// quality, the fog, and the replacement at the next season.
#include <gtest/gtest.h>

#include "engine/render/material.h"
#include "engine/render/shader.h"
#include "realm/client/ClientRealm.h"
#include "shell/Client.h"
#include "tests/shell/client_fixture.h"

namespace {

using namespace ZarizadirEzoder;

class SeasonRenderSettings : public client_test::ClientFixture {
 protected:
  void SetUp() override {
    ClientFixture::SetUp();
    engine::Shader::reload();
  }
  void TearDown() override {
    ClientRealm::DestroySeasonRenderSettings();
    ClientFixture::TearDown();
  }
};

TEST_F(SeasonRenderSettings, LoadedByQualityAndReplacedAtTheNextSeason) {
  // High: high-quality terrain with grass, high water quality with edges but
  // no reflections.
  Client::Instance().SetQuality(QualityType::Android1High);
  ClientRealm::LoadSeasonRenderSettings(SeasonType::Autumn);
  ClientTerrainMaterialSetup* terrain = ClientRealm::TerrainMaterialSettings().get();
  ASSERT_NE(terrain, nullptr);
  ASSERT_TRUE(terrain->TerrainMaterial);
  ASSERT_TRUE(terrain->TerrainMaterial->shader());
  EXPECT_EQ(terrain->TerrainMaterial->shader()->name(), "Tarvo/TerrainMultiTexGrass");
  // The copy leaves the shipped material alone.
  auto shipped = engine::Resources::load<engine::Material>("Realm/Materials/Terrain/Autumn/TerrainHQ");
  ASSERT_TRUE(shipped);
  EXPECT_EQ(shipped->shader()->name(), "Tarvo/TerrainMultiTex");
  EXPECT_EQ(terrain->IndexGrass1, 3);
  ASSERT_NE(ClientRealm::WaterSettings().get(), nullptr);
  EXPECT_FLOAT_EQ(ClientRealm::WaterSettings()->RiverWidth, 6);
  ASSERT_NE(ClientRealm::WaterSettingsQuality().get(), nullptr);
  EXPECT_NE(ClientRealm::WaterSettingsQuality()->scene_object()->name().find("ClientWaterSettings MQ"),
            std::string::npos);
  ASSERT_NE(ClientRealm::RealmRenderSettings().get(), nullptr);
  EXPECT_TRUE(ClientRealm::RealmRenderSettings()->Fog);
  engine::SceneObject* autumnObject = terrain->scene_object();

  // Very low: low-quality terrain, low water quality; the autumn objects go.
  Client::Instance().SetQuality(QualityType::Android4VeryLow);
  ClientRealm::LoadSeasonRenderSettings(SeasonType::Winter);
  EXPECT_TRUE(autumnObject->is_pending_destroy());
  terrain = ClientRealm::TerrainMaterialSettings().get();
  ASSERT_NE(terrain, nullptr);
  EXPECT_EQ(terrain->TerrainMaterial->shader()->name(), "Tarvo/TerrainMultiTexLQ");
  EXPECT_NE(terrain->scene_object()->name().find("ClientTerrainMaterial LQ"), std::string::npos);
  EXPECT_NE(ClientRealm::WaterSettingsQuality()->scene_object()->name().find("ClientWaterSettings LQ Batch"),
            std::string::npos);
}

}  // namespace
