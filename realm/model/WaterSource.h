#pragma once
// A cell from which water spreads. A deactivating region index of 0 or more
// marks a temporary source tied to that region, -1 a permanent one.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

class TextReader;

namespace VorudizovEdade {

class GridCell;
class HexGrid;

class WaterSource {
 public:
  explicit WaterSource(VorudizovEdade::GridCell* cell) : GridCell(cell) {}

  // Only written out; the client goes by the realm-wide blocked flag.
  bool IsBlocked = false;
  VorudizovEdade::GridCell* GridCell = nullptr;
  int32_t DeactivatingRegionIndex = 0;

  bool IsTemporary() const { return DeactivatingRegionIndex >= 0; }

  // The source's state words: an optional "True"/"False" (skipped; the blocked
  // flag is not taken over) and the deactivating region index. A null reader
  // only resets the index to 0.
  void Initialise(TextReader* reader);
  // "True"/"False", a space, the index, a space.
  std::string SerializeState() const;
};

// The water-source section of the state stream: the realm-wide blocked flag,
// a count, then per source its x, y and state words. Every source cell must
// lie in the grid and appear once; a malformed section is a FormatError.
struct WaterSourceSection {
  bool WaterSourcesBlocked = false;
  std::vector<WaterSource> Sources;

  static WaterSourceSection Deserialize(TextReader& reader, const HexGrid& grid);
};

}  // namespace VorudizovEdade
