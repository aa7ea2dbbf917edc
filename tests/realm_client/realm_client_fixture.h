#pragma once
// A client realm state over a test grid (by default 12 x 12: 3 x 3 regions
// of 4 x 4 cells), with services that record what the state hands to the
// scene (tests/support/scene_doubles.h).
#include "hexmarch_source_dir.h"
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "base/TextReader.h"
#include "realm/client/ClientRealmState.h"
#include "realm/display/ClientStructure.h"
#include "realm/grid/ClientHexGrid.h"
#include "tests/support/scene_doubles.h"
#include "tests/support/test_realm_state.h"

namespace realm_client_testing {

using namespace ZarizadirEzoder;

struct ClientRealm {
  explicit ClientRealm(::RealmModeType mode = ::RealmModeType::Normal, int32_t regionCells = 4, int32_t regions = 3)
      : Regions(regionCells, regionCells, regions, regions),
        Grid(regionCells * regions, regionCells * regions, Regions),
        State(&Services, mode, Grid) {}

  ClientRealmState::CellSet Read(const std::string& stream) {
    StringTextReader reader(stream);
    return State.DeserializeState(reader);
  }

  RecordingServices Services;
  testing_realm::TestRegionGrid Regions;
  testing_realm::TestHexGrid Grid;
  ClientRealmState State;
};

// The recorded realm is 40 x 40 cells: 5 x 5 regions of 8 x 8, on the
// client grid, which reads the stream's grid section.
struct RecordedRealm {
  RecordedRealm()
      : Regions(8, 8, 5, 5),
        Grid(40, 40, Regions, ClientTerrainSetup{}, nullptr, std::make_unique<ClientDisplayFactory>()),
        State(&Services, ::RealmModeType::Normal, Grid) {}
  RecordingServices Services;
  testing_realm::TestRegionGrid Regions;
  ClientHexGrid Grid;
  ClientRealmState State;
};

// The recorded stream of a mid-game realm of 40 x 40 cells (5 x 5 regions of
// 8 x 8), tests/fixtures/realm/mid_game_state.txt.
inline std::string ReadMidGameFixture() {
  std::ifstream in(std::string(HEXMARCH_SOURCE_DIR) + "/tests/fixtures/realm/mid_game_state.txt", std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

}  // namespace realm_client_testing
