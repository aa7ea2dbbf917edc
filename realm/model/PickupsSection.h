#pragma once
// The pickups section of the realm state stream ('G'): packages of resources
// that wait on cells until the player collects them (a harvest, a tomb's
// treasure, a new worker, a soldier, a daily reward). The section names only
// the cells whose pickups changed; an entry with no package left says that
// the cell's pickup is gone.
#include <cstdint>
#include <vector>

#include "realm/model/MasterRecords.h"

class TextReader;

namespace VorudizovEdade {

class GridCell;
class HexGrid;

struct PickupsSection {
  struct Entry {
    GridCell* Cell = nullptr;
    // In the order read; packages of type None are left out.
    std::vector<ResourcePackage> Packages;
  };
  // The cells of the grid named by the section, in the order read. An entry
  // whose cell lies outside the grid carries no further words and is left out.
  std::vector<Entry> Entries;

  // Per entry: x and y; for a cell of the grid the number of packages, then
  // each package: its resource (a name or number, the treasure flag allowed),
  // and unless that is None its unit count, the associated cell's x and y (an
  // x below 0: no associated cell) and the producing cell's type. A malformed
  // or out-of-range word is a FormatError.
  static PickupsSection Deserialize(TextReader& reader, const HexGrid& grid);
};

}  // namespace VorudizovEdade
