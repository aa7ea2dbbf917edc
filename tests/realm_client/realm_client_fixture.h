#pragma once
// A client realm state over a test grid (by default 12 x 12: 3 x 3 regions
// of 4 x 4 cells), with services that record what the state hands to the scene.
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "realm/client/ClientRealmServices.h"
#include "realm/client/ClientRealmState.h"
#include "realm/client/ClientRealmTuning.h"
#include "base/TextReader.h"
#include "tests/support/test_realm_state.h"

namespace realm_client_testing {

using namespace ZarizadirEzoder;

class RecordingServices : public ClientRealmServices {
 public:
  void SendClientMessage(const std::string& line) override { Lines.push_back(line); }
  const ClientRealmTuning* Tuning() const override { return &TuningTables; }
  void ShowMessage(const std::string& text) override { Messages.push_back(text); }
  void SetSeason(SeasonType season) override { SeasonChanges.push_back(season); }
  bool TryShowPanel(GamePanelType type) override {
    Panels.push_back(type);
    return true;
  }
  bool IsRecordsGroupShowingFriends() const override { return ShowingFriends; }
  void ReadSection(VorudizovEdade::ClientRealmStateSerializationToken token, TextReader& reader,
                   ClientRealmState& state, bool validateOnly) override {
    // The displays' sections of the tests are one line each.
    reader.ReadLine();
    if (!validateOnly) ForeignSections.push_back(static_cast<char>(token));
    else if (const GridCell* cell = state.HexGrid()->GetCell(1, 1)) CheckedCellTypes.push_back(cell->CellType);
  }

  ClientRealmTuning TuningTables;
  std::vector<std::string> Lines;
  std::vector<std::string> Messages;
  std::vector<SeasonType> SeasonChanges;
  std::vector<GamePanelType> Panels;
  std::string ForeignSections;
  // The type of cell (1, 1) as each checking reading of a display section saw it.
  std::vector<::GridCellType> CheckedCellTypes;
  bool ShowingFriends = false;
};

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

// The recorded stream of a mid-game realm of 40 x 40 cells (5 x 5 regions of
// 8 x 8), tests/fixtures/realm/mid_game_state.txt.
inline std::string ReadMidGameFixture() {
  std::ifstream in(std::string(HEXMARCH_SOURCE_DIR) + "/tests/fixtures/realm/mid_game_state.txt", std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

}  // namespace realm_client_testing
