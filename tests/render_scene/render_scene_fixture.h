#pragma once
// A client grid over client regions in a fresh engine world, with a realm
// renderer whose members record what the renderer and its sections ask of
// them.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "hexmarch_source_dir.h"

#include "engine/core/object.h"
#include "engine/core/project_settings.h"
#include "engine/core/resources.h"
#include "engine/core/screen.h"
#include "engine/testing/world.h"
#include "realm/client/ClientRealm.h"
#include "realm/client/settings/ClientRealmSetup.h"
#include "realm/client/settings/ClientSceneSetups.h"
#include "realm/grid/ClientGridCell.h"
#include "realm/grid/ClientHexGrid.h"
#include "realm/display/ClientStructure.h"
#include "realm/grid/ClientRegionGrid.h"
#include "render/scene/RealmRendering.h"
#include "render/scene/RealmSeasonScene.h"
#include "shell/ClientComponent.h"
#include "base/TextReader.h"
#include "tests/realm_display/display_fixture.h"

namespace render_scene_test {

using namespace ZarizadirEzoder;
using VorudizovEdade::ClientRegionGrid;

// What the water renderer was asked, as "add x,y", "remove x,y", "section x,y".
struct WaterLog : WaterRendering {
  void AddWaterToPools(ClientGridCell& cell) override { Calls.push_back("add " + Name(cell)); }
  void RemoveWaterFromPools(ClientGridCell& cell) override { Calls.push_back("remove " + Name(cell)); }
  void UpdateSection(int32_t x, int32_t y) override {
    Calls.push_back("section " + std::to_string(x) + "," + std::to_string(y));
  }
  static std::string Name(const ClientGridCell& cell) { return std::to_string(cell.X) + "," + std::to_string(cell.Y); }
  std::vector<std::string> Calls;
};

// Terrain kinds by cell type (each type its own kind), counting rebuilt sections.
struct TerrainLog : TerrainSectionRenderer {
  void UpdateTerrainSection(engine::SceneObject&, int32_t firstX, int32_t firstY) override {
    Sections.push_back(std::to_string(firstX) + "," + std::to_string(firstY));
  }
  int32_t GetCellTextureType(::GridCellType type, int32_t, bool) const override { return static_cast<int32_t>(type); }
  void Displace(ClientGridCell& cell) override { Displaced.push_back(&cell); }
  std::vector<std::string> Sections;
  std::vector<ClientGridCell*> Displaced;
};

struct LoggingRenderers : RealmRenderersFactory {
  std::unique_ptr<TerrainSectionRenderer> CreateTerrain(RealmRendering&, int32_t) override {
    auto made = std::make_unique<TerrainLog>();
    Terrain = made.get();
    return made;
  }
  std::unique_ptr<WaterRendering> CreateWater(RealmRendering&, engine::SceneObject*) override {
    auto made = std::make_unique<WaterLog>();
    Water = made.get();
    return made;
  }
  TerrainLog* Terrain = nullptr;
  WaterLog* Water = nullptr;
};

// cellsX x cellsY cells in regions of regionX x regionY cells, every region
// open unless told otherwise.
class RenderRealm {
 public:
  // The renderer is made at once unless told to wait for MakeRenderer.
  RenderRealm(int32_t cellsX, int32_t cellsY, int32_t regionX, int32_t regionY, int32_t sectionSetting,
              bool allOpen = true, bool makeRenderer = true) {
    Regions = std::make_unique<ClientRegionGrid>(34.0f, regionX, regionY, cellsX / regionX, cellsY / regionY);
    Regions->DiscoveryOrder.clear();
    for (int32_t i = 0; i < Regions->RegionCount; ++i) Regions->DiscoveryOrder.push_back(i);
    Regions->SetCurrentIndex(allOpen ? Regions->RegionCount - 1 : -1);
    for (auto& region : Regions->Regions) static_cast<ClientRegion*>(region.get())->PrevOpen = region->IsOpen;
    Grid = std::make_unique<ClientHexGrid>(cellsX, cellsY, *Regions, ClientTerrainSetup{}, nullptr,
                                           std::make_unique<ClientDisplayFactory>());
    State = std::make_unique<display_testing::DisplayRealmState>(*Grid);
    Grid->RealmState = State.get();
    Setup = &engine::SceneObject::create("Settings").add_component<ClientRealmSetup>();
    Setup->RenderSectionCellCountX = sectionSetting;
    if (makeRenderer) MakeRenderer();
  }
  void MakeRenderer() {
    auto renderers = std::make_unique<LoggingRenderers>();
    Renderers = renderers.get();
    Rendering = std::make_unique<RealmRendering>(nullptr, *Grid, nullptr, Setup, std::move(renderers));
  }
  ~RenderRealm() {
    if (Rendering) Rendering->Destroy();
    Rendering.reset();
    Grid.reset();
  }

  // One grid section of cell lines.
  void Read(const std::string& lines) {
    StringTextReader reader(lines + "Q");
    Grid->Deserialize(reader, *State);
  }
  // A cell line: type, level, grass, water count.
  static std::string Line(int32_t x, int32_t y, int32_t type, int32_t level, int32_t grass, int32_t water) {
    return "B " + std::to_string(x) + " " + std::to_string(y) + " " + std::to_string(type) + " " +
           std::to_string(level) + " " + std::to_string(grass) + " 0 " + std::to_string(water) + " I 2 0 15 0\n";
  }
  RealmRenderingSection& SectionOf(int32_t x, int32_t y) const {
    return *static_cast<RealmRenderingSection*>(Grid->Cell(x, y)->RenderingSection);
  }

  std::unique_ptr<ClientRegionGrid> Regions;
  std::unique_ptr<ClientHexGrid> Grid;
  std::unique_ptr<display_testing::DisplayRealmState> State;
  ClientRealmSetup* Setup = nullptr;
  LoggingRenderers* Renderers = nullptr;
  std::unique_ptr<RealmRendering> Rendering;
};

// The shipped content and project settings at a screen of that size, the
// realm's cloud settings and the season's scene objects, as the realm scene
// sets them up before its pictures; false when the content does not load.
inline bool LoadRealmSkyContent(int width, int height) {
  engine::Resources::init(HEXMARCH_SOURCE_DIR "/content");
  if (!engine::ProjectSettings::load(HEXMARCH_SOURCE_DIR "/content/settings/project.json")) return false;
  engine::Screen::set_size(width, height);
  ClientRealm::CloudSettings() = engine::Handle<ClientCloudSetup>(
      ClientComponent::CreateSetup<ClientCloudSetup>("Realm/ClientCloudSettings"));
  if (!ClientRealm::CloudSettings()) return false;
  CreateSeasonSceneObjects();
  return true;
}

class RenderSceneTest : public ::testing::Test {
 protected:
  engine::testing::World world_;
};

}  // namespace render_scene_test
