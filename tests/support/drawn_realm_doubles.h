#pragma once
// Doubles for tests that draw the realm, or part of it, headless: a realm
// camera that maps world points through the scene's main camera, a small
// client grid of open cells, and realm renderers that build the terrain
// sections without drawing their ground.
#include <cstdint>
#include <memory>
#include <optional>

#include "engine/render/camera.h"
#include "realm/grid/ClientGridCell.h"
#include "realm/display/ClientStructure.h"
#include "realm/grid/ClientHexGrid.h"
#include "render/scene/RealmSectionRenderers.h"
#include "tests/support/scene_doubles.h"
#include "tests/support/test_realm_state.h"

namespace realm_client_testing {

// The realm camera of a drawn test scene: world points through the scene's
// main camera (none without one).
class ViewCamera final : public RecordingCamera {
 public:
  std::optional<engine::Vector3> WorldToScreenPoint(engine::Vector3 world) const override {
    const engine::Camera* camera = engine::Camera::main();
    if (!camera) return std::nullopt;
    return camera->world_to_screen(world);
  }
};

// A client grid of 8 x 8 open cells (one region), with their neighbours
// set, read through `state` when one is given.
struct OpenClientGrid {
  explicit OpenClientGrid(VorudizovEdade::RealmState* state = nullptr)
      : Regions(8, 8, 1, 1),
        Grid(8, 8, Regions, ClientTerrainSetup{}, nullptr, std::make_unique<ClientDisplayFactory>()) {
    Regions.InitialiseDefaultValues();
    Regions.SetCurrentIndex(0);
    for (int32_t y = 0; y < 8; ++y)
      for (int32_t x = 0; x < 8; ++x)
        Grid.Cell(x, y)->LockType = VorudizovEdade::GridCellLockingType::Unlocked;
    for (int32_t y = 0; y < 8; ++y)
      for (int32_t x = 0; x < 8; ++x) Grid.Cell(x, y)->SetNeighbours();
    Grid.RealmState = state;
  }
  testing_realm::TestRegionGrid Regions;
  ClientHexGrid Grid;
};

// No terrain meshes: the realm renderer builds its sections, their ground is
// not drawn.
struct NoTerrain : TerrainSectionRenderer {
  void UpdateTerrainSection(engine::SceneObject&, int32_t, int32_t) override {}
};
struct QuietRenderers : RealmRenderersFactory {
  std::unique_ptr<TerrainSectionRenderer> CreateTerrain(RealmRendering&, int32_t) override {
    return std::make_unique<NoTerrain>();
  }
};

}  // namespace realm_client_testing
