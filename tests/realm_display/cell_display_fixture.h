#pragma once
// A client realm state over a 10 x 10 client grid (one open region) with the
// scene doubles as its services, a hand-set game time, the real pickups, and
// an interface manager that keeps the icons shown over each cell by id.
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <tsl/ordered_map.h>

#include "base/TextReader.h"
#include "engine/core/object.h"
#include "engine/ui/sprite.h"
#include "realm/client/ClientRealmState.h"
#include "realm/grid/ClientGridCell.h"
#include "realm/display/ClientGridCellPickups.h"
#include "realm/display/ClientStructure.h"
#include "realm/grid/ClientHexGrid.h"
#include "tests/support/scene_doubles.h"
#include "tests/support/test_realm_state.h"

namespace cell_display_testing {

using namespace ZarizadirEzoder;
using VorudizovEdade::GridCell;

// The icons over each cell by id, in the order shown, as an interface
// manager keeps them.
class IconBoard : public realm_client_testing::RecordingInterface {
 public:
  void ShowGridCellIcon(GridCell& cell, const std::string& id, const GridCellIconStyle& style) override {
    Icons[&cell].insert_or_assign(id, style);
  }
  bool TryRemoveGridCellIcon(GridCell& cell, const std::string& id) override {
    auto it = Icons.find(&cell);
    if (it == Icons.end() || !it->second.count(id)) return false;
    it->second.erase(id);
    return true;
  }
  void HideGridCellIconsExcept(GridCell& cell, const std::string& id) override {
    HiddenExcept.push_back({&cell, id});
  }
  engine::Vector2 GridCellIconDimensions() const override { return Dimensions; }
  std::string ShowRegionIconPlate(GridCell& cell, int32_t regionIndex) override {
    Plates.push_back(regionIndex);
    const std::string id = "RegionPlate" + std::to_string(regionIndex);
    Icons[&cell].insert_or_assign(id, GridCellIconStyle{});
    return id;
  }
  // With DrawIcons, each icon is an object as the interface draws it (a
  // frame with the children "Bright" and "Icon"), placed over the origin.
  engine::SceneObject* GridCellIconObject(const GridCell& cell, const std::string& id) const override {
    if (!DrawIcons) return nullptr;
    auto it = Icons.find(&cell);
    if (it == Icons.end() || !it->second.count(id)) return nullptr;
    auto& made = Objects[{&cell, id}];
    if (!made) {
      engine::SceneObject& frame = engine::SceneObject::create("GridCellIcon");
      frame.add_component<engine::ui::Sprite>();
      engine::SceneObject& bright = engine::SceneObject::create("Bright", &frame.transform());
      bright.add_component<engine::ui::Sprite>();
      bright.set_active(false);
      engine::SceneObject::create("Icon", &frame.transform()).add_component<engine::ui::Sprite>();
      made = &frame;
    }
    return made;
  }
  std::optional<engine::Vector3> ResourceBarPosition(::ResourceType resource) const override {
    auto it = BarPositions.find(resource);
    if (it == BarPositions.end()) return std::nullopt;
    return it->second;
  }

  ~IconBoard() override {
    for (auto& [key, made] : Objects) engine::destroy(made);
  }

  bool DrawIcons = false;
  mutable std::map<std::pair<const GridCell*, std::string>, engine::SceneObject*> Objects;
  std::map<::ResourceType, engine::Vector3> BarPositions;

  std::vector<std::string> Ids(const GridCell& cell) const {
    std::vector<std::string> ids;
    auto it = Icons.find(&cell);
    if (it != Icons.end())
      for (const auto& [id, style] : it->second) ids.push_back(id);
    return ids;
  }
  const GridCellIconStyle& Style(const GridCell& cell, const std::string& id) const {
    return Icons.at(&cell).at(id);
  }

  engine::Vector2 Dimensions{60.0f, 40.0f};
  std::map<const GridCell*, tsl::ordered_map<std::string, GridCellIconStyle>> Icons;
  std::vector<std::pair<const GridCell*, std::string>> HiddenExcept;
  // The region indices of the name plates shown.
  std::vector<int32_t> Plates;
};

class CellServices : public realm_client_testing::SceneServices {
 public:
  float TimeSinceConnect() const override { return Now; }
  IRealmInterfaceManager* InterfaceManager() const override { return &Board; }
  IRealmPickups* Pickups() const override { return RealPickups; }

  float Now = 100.0f;
  mutable IconBoard Board;
  IRealmPickups* RealPickups = nullptr;
};

struct CellRealm {
  explicit CellRealm(::RealmModeType mode = ::RealmModeType::Normal)
      : Regions(10, 10, 1, 1),
        Grid(10, 10, Regions, ClientTerrainSetup{}, nullptr, std::make_unique<ClientDisplayFactory>()),
        State(&Services, mode, Grid),
        Pickups(State) {
    Regions.InitialiseDefaultValues();
    Regions.SetCurrentIndex(0);
    Grid.RealmState = &State;
    for (int32_t y = 0; y < 10; ++y)
      for (int32_t x = 0; x < 10; ++x) Grid.Cell(x, y)->LockType = VorudizovEdade::GridCellLockingType::Unlocked;
    for (int32_t y = 0; y < 10; ++y)
      for (int32_t x = 0; x < 10; ++x) Grid.Cell(x, y)->SetNeighbours();
    Services.RealPickups = &Pickups;
  }
  ~CellRealm() {
    Services.RealPickups = nullptr;
    Grid.RealmState = nullptr;
  }

  // Cell lines ("B x y ..."), read by the client grid.
  void ReadCells(const std::string& lines) {
    StringTextReader reader(lines);
    Grid.Deserialize(reader, State);
  }
  // The pickups section's words.
  void ReadPickups(const std::string& words) {
    StringTextReader reader(words + "\n");
    Pickups.Deserialize(reader);
  }
  ClientGridCell* Cell(int32_t x, int32_t y) const { return Grid.Cell(x, y); }
  IconBoard& Board() { return Services.Board; }

  CellServices Services;
  testing_realm::TestRegionGrid Regions;
  ClientHexGrid Grid;
  ClientRealmState State;
  ClientGridCellPickups Pickups;
};

}  // namespace cell_display_testing
