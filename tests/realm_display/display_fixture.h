/*
 * Builds a small realm that tests feed with text and then inspect. DisplayRealm hands the text to
 * its grid, which updates the cells; displays that come and go are reported to DisplayRealmState,
 * which logs them and keeps a view per cell, while cell changes go to one shared RecordingSection.
 * Regions, grid and state are built in that order because each needs the one before it, and the
 * grid is pointed back at the state afterwards. Teardown drops the grid first, while state and
 * section still exist.
 */
#pragma once
// A client grid over a test realm state that keeps views of the displays the
// cells create, and a render section that records what it is told.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "realm/grid/ClientGridCell.h"
#include "realm/grid/ClientHexGrid.h"
#include "realm/display/ClientStructure.h"
#include "realm/model/GridSectionReader.h"
#include "realm/rules/StructureViews.h"
#include "base/TextReader.h"
#include "tests/support/test_realm_state.h"

namespace display_testing {

using namespace ZarizadirEzoder;
using VorudizovEdade::GridCell;

class DisplayRealmState : public testing_realm::TestRealmState, public VorudizovEdade::GridDisplayEvents {
 public:
  using TestRealmState::TestRealmState;

  void OnStructureCreated(VorudizovEdade::SharedStructure& structure) override {
    Events.push_back("+structure " + std::to_string(structure.GridCell->X) + "," + std::to_string(structure.GridCell->Y));
    // Views are keyed by the cell's address, so a second structure on a cell replaces the view of
    // the first.
    m_structureViews[structure.GridCell] = std::make_unique<VorudizovEdade::SharedStructureView>(structure);
  }
  void OnStructureDestroyed(VorudizovEdade::SharedStructure& structure) override {
    Events.push_back("-structure " + std::to_string(structure.GridCell->X) + "," + std::to_string(structure.GridCell->Y));
    m_structureViews.erase(structure.GridCell);
  }
  void OnMobileCreated(::SharedMobile& mobile) override {
    // Unlike the structure events, this text has no coordinates; a test can tell from Events that
    // a mobile came, but not where.
    Events.push_back("+mobile");
    m_mobileViews[mobile.GridCell] = std::make_unique<VorudizovEdade::SharedMobileView>(mobile);
  }
  void OnMobileDestroyed(::SharedMobile& mobile) override {
    Events.push_back("-mobile");
    m_mobileViews.erase(mobile.GridCell);
  }
  // The map keeps ownership: the pointer is good until the cell's structure is destroyed or
  // another is created there. A cell without a view gives null.
  const VorudizovEdade::StructureStateView* StructureView(const GridCell& cell) const override {
    auto it = m_structureViews.find(&cell);
    return it == m_structureViews.end() ? nullptr : it->second.get();
  }
  const VorudizovEdade::MobileStateView* MobileView(const GridCell& cell) const override {
    auto it = m_mobileViews.find(&cell);
    return it == m_mobileViews.end() ? nullptr : it->second.get();
  }

  std::vector<std::string> Events;

 private:
  std::map<const GridCell*, std::unique_ptr<VorudizovEdade::SharedStructureView>> m_structureViews;
  std::map<const GridCell*, std::unique_ptr<VorudizovEdade::SharedMobileView>> m_mobileViews;
};

struct RecordingSection : IClientRenderSection {
  void OnCellChanged(ClientGridCell& cell, ::GridCellType oldType, int32_t, int32_t oldLevel, int32_t, int32_t, bool,
                     bool, bool structureChanged) override {
    Changed.push_back({&cell, oldType, oldLevel, structureChanged});
    // Nothing is drawn here, so the section clears the cell's dirty flag itself as soon as the
    // change is recorded.
    cell.SetDirty(false);
  }
  void SetTerrainDirty(ClientGridCell& cell, bool) override { TerrainDirty.push_back(&cell); }
  // Counts calls, not walls: one wall added between two cells is expected to leave 2.
  void SetBatchesDirty(ClientGridCell*) override { ++BatchesDirty; }

  struct Change {
    ClientGridCell* Cell;
    ::GridCellType OldType;
    int32_t OldLevel;
    bool StructureChanged;
  };
  std::vector<Change> Changed;
  std::vector<ClientGridCell*> TerrainDirty;
  int BatchesDirty = 0;
};

// A 10 x 10 realm in one open region, every cell drawn by one section.
struct DisplayRealm {
  explicit DisplayRealm(const ClientTerrainSetup& terrain = {}) {
    Regions = std::make_unique<testing_realm::TestRegionGrid>(10, 10, 1, 1);
    Regions->InitialiseDefaultValues();
    Regions->SetCurrentIndex(0);
    Grid = std::make_unique<ClientHexGrid>(10, 10, *Regions, terrain, nullptr,
                                           std::make_unique<ClientDisplayFactory>());
    State = std::make_unique<DisplayRealmState>(*Grid);
    Grid->RealmState = State.get();
    for (int32_t x = 0; x < 10; ++x)
      for (int32_t y = 0; y < 10; ++y) Grid->Cell(x, y)->RenderingSection = &Section;
  }
  ~DisplayRealm() {
    // The cells own their displays; drop the grid before the realm state the
    // displays were told about.
    Grid.reset();
  }

  VorudizovEdade::GridSectionReader::CellSet Read(const std::string& text) {
    StringTextReader reader(text);
    return Grid->Deserialize(reader, *State);
  }
  ClientGridCell* Cell(int32_t x, int32_t y) const { return Grid->Cell(x, y); }
  // Every cell grass at level 2, then the section's records cleared.
  void FillGrass() {
    std::string all;
    for (int32_t x = 0; x < 10; ++x)
      for (int32_t y = 0; y < 10; ++y)
        all += "B " + std::to_string(x) + " " + std::to_string(y) + " 10 2 0 0 0 I 2 0 15 0\n";
    Read(all + "Q");
    Section = RecordingSection();
  }

  // Every cell holds this member's address, which is why FillGrass assigns a fresh value to it
  // instead of replacing the object. The declared destructor and the unique_ptr members keep the
  // realm from being copied or moved.
  RecordingSection Section;
  std::unique_ptr<testing_realm::TestRegionGrid> Regions;
  std::unique_ptr<ClientHexGrid> Grid;
  std::unique_ptr<DisplayRealmState> State;
};

}  // namespace display_testing
