#pragma once
// A small realm (16 x 16 cells, four open regions, sections of 8) with a
// terrain model and the realm renderer's production members, over the
// shipped summer water content at the high quality (high water quality,
// water edges, no reflections unless a test switches them on).
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "base/TextReader.h"
#include "engine/render/shader.h"
#include "realm/client/ClientRealm.h"
#include "realm/client/settings/ClientRealmSetup.h"
#include "realm/grid/ClientGridCell.h"
#include "realm/grid/ClientHexGrid.h"
#include "realm/display/ClientStructure.h"
#include "realm/grid/ClientRegionGrid.h"
#include "render/scene/RealmRendering.h"
#include "render/terrain/RealmTerrainRenderer.h"
#include "render/terrain/TerrainMasterGrid.h"
#include "render/terrain/WaterRendering.h"
#include "render/terrain/WetlandRendering.h"
#include "shell/Client.h"
#include "tests/realm_display/display_fixture.h"
#include "tests/shell/client_fixture.h"

namespace water_test {

using namespace ZarizadirEzoder;
using VorudizovEdade::ClientRegionGrid;

constexpr int32_t kBarren = static_cast<int32_t>(::GridCellType::Barren);
constexpr int32_t kRiverbed = static_cast<int32_t>(::GridCellType::Riverbed);
constexpr int32_t kSea = static_cast<int32_t>(::GridCellType::Sea);

class WaterRealmTest : public client_test::ClientFixture {
 protected:
  void SetUp() override {
    ClientFixture::SetUp();
    engine::Shader::reload();
    Client::Instance().SetQuality(QualityType::Android1High);
    ClientRealm::LoadSeasonRenderSettings(SeasonType::Summer);
  }
  void TearDown() override {
    DropRealm();
    ClientRealm::DestroySeasonRenderSettings();
    ClientFixture::TearDown();
  }

  static PlatformQualitySettings& Quality() { return *Client::PlatformQualitySettings(); }

  void DropRealm() {
    if (Rendering) Rendering->Destroy();
    Rendering.reset();
    Grid.reset();
    State.reset();
    Regions.reset();
  }
  // A new realm with its renderer, every cell dry barren land at the level.
  void MakeRealm(int32_t landLevel = 1) {
    DropRealm();
    Regions = std::make_unique<ClientRegionGrid>(34.0f, 8, 8, 2, 2);
    Regions->DiscoveryOrder = {0, 1, 2, 3};
    Regions->SetCurrentIndex(3);
    Grid = std::make_unique<ClientHexGrid>(16, 16, *Regions, ClientTerrainSetup{},
                                           std::make_unique<TerrainMasterGrid>(),
                                           std::make_unique<ClientDisplayFactory>());
    State = std::make_unique<display_testing::DisplayRealmState>(*Grid);
    Grid->RealmState = State.get();
    if (!Setup) Setup = &engine::SceneObject::create("Realm settings").add_component<ClientRealmSetup>();
    Setup->RenderSectionCellCountX = 8;
    Rendering = std::make_unique<RealmRendering>(nullptr, *Grid, nullptr, Setup, std::make_unique<RealmSceneRenderers>());
    std::string lines;
    for (int32_t y = 0; y < 16; ++y)
      for (int32_t x = 0; x < 16; ++x) lines += Line(x, y, kBarren, landLevel, 0, 0);
    Read(lines);
  }
  // A cell line: type, level, grass, water count, wetted.
  static std::string Line(int32_t x, int32_t y, int32_t type, int32_t level, int32_t grass, int32_t water,
                          bool wetted = false) {
    return "B " + std::to_string(x) + " " + std::to_string(y) + " " + std::to_string(type) + " " +
           std::to_string(level) + " " + std::to_string(grass) + " 0 " + std::to_string(water) +
           (wetted ? " F" : " I") + " 2 0 15 0\n";
  }
  void Read(const std::string& lines) {
    StringTextReader reader(lines + "Q");
    Grid->Deserialize(reader, *State);
  }
  RealmWaterRendering& Water() const { return dynamic_cast<RealmWaterRendering&>(Rendering->WaterRenderer()); }
  RealmWetlandRendering& Wetland() const {
    return dynamic_cast<RealmWetlandRendering&>(Rendering->WetlandRenderer());
  }
  ClientGridCell& Cell(int32_t x, int32_t y) const { return *Grid->Cell(x, y); }
  // The first pool in list order holding the cell, -1 when none.
  int32_t PoolOf(int32_t x, int32_t y) const { return Water().Pools().GetIndexOfWaterpool(Cell(x, y)); }

  std::unique_ptr<ClientRegionGrid> Regions;
  std::unique_ptr<ClientHexGrid> Grid;
  std::unique_ptr<display_testing::DisplayRealmState> State;
  std::unique_ptr<RealmRendering> Rendering;
  ClientRealmSetup* Setup = nullptr;
};

}  // namespace water_test
