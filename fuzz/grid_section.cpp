// The client grid reads the grid section of every realm state message: locks,
// cell lines with their structure and herd states, and town walls. Any text
// may only end in a FormatError; whatever was read stays consistent enough to
// read the next section and to be picked.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "realm/grid/ClientGridCell.h"
#include "realm/grid/ClientHexGrid.h"
#include "realm/display/ClientStructure.h"
#include "base/FormatError.h"
#include "base/TextReader.h"
#include "tests/support/test_realm_state.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  testing_realm::TestRegionGrid regions(8, 8, 1, 1);
  regions.InitialiseDefaultValues();
  ZarizadirEzoder::ClientHexGrid grid(8, 8, regions, ZarizadirEzoder::ClientTerrainSetup{}, nullptr,
                                      std::make_unique<ZarizadirEzoder::ClientDisplayFactory>());
  testing_realm::TestRealmState state(grid);
  grid.RealmState = &state;
  const std::string text(reinterpret_cast<const char*>(data), size);
  for (int round = 0; round < 2; ++round) {
    StringTextReader reader(text);
    try {
      (void)grid.Deserialize(reader, state);
    } catch (const FormatError&) {
    }
  }
  for (int32_t x = 0; x < grid.CellCountX; ++x)
    for (int32_t y = 0; y < grid.CellCountY; ++y) {
      ZarizadirEzoder::ClientGridCell* cell = grid.Cell(x, y);
      bool straight = false;
      (void)cell->GetRiverDirection(straight);
      (void)grid.GetCell(cell->Position);
      (void)cell->WaterPoolHeight();
    }
  return 0;
}
