#include "realm/model/PickupsSection.h"

#include <string>

#include "base/FormatError.h"
#include "base/TextReader.h"
#include "base/ParsingHelpers.h"
#include "realm/model/HexGrid.h"
#include "realm/model/StreamWords.h"

namespace VorudizovEdade {

namespace {

constexpr int32_t kTreasureFlag = static_cast<int32_t>(ResourceType::Treasure);

// A resource, possibly with the treasure flag: the flag is the only bit
// allowed beside a resource value.
ResourceType ReadPackageResource(TextReader& reader) {
  const auto type = StreamWords::ReadValue<ResourceType>(reader, 0, kTreasureFlag | static_cast<int32_t>(ResourceType::None),
                                                         "pickup resource");
  const int32_t resource = static_cast<int32_t>(type) & ~kTreasureFlag;
  if (resource > static_cast<int32_t>(ResourceType::None)) throw FormatError("pickup resource: out of range");
  return type;
}

}  // namespace

PickupsSection PickupsSection::Deserialize(TextReader& reader, const HexGrid& grid) {
  PickupsSection section;
  for (int32_t entry = StreamWords::ReadCount(reader, "pickups"); entry > 0; --entry) {
    const int32_t x = ParsingHelpers::ReadInt(reader);
    const int32_t y = ParsingHelpers::ReadInt(reader);
    GridCell* cell = grid.GetCell(x, y);
    if (!cell) continue;  // a place outside the grid carries nothing more
    Entry read{cell, {}};
    for (int32_t package = StreamWords::ReadCount(reader, "pickup packages"); package > 0; --package) {
      const ResourceType type = ReadPackageResource(reader);
      if (type == ResourceType::None) continue;
      // The unit count sizes the pickup's icons.
      const int32_t units = StreamWords::ReadCount(reader, "pickup units");
      const int32_t associatedX = ParsingHelpers::ReadInt(reader);
      const int32_t associatedY = ParsingHelpers::ReadInt(reader);
      const auto origin = StreamWords::ReadValue<::GridCellType>(reader, 0, static_cast<int32_t>(::GridCellType::Count),
                                                                 "pickup origin");
      // A negative x names no cell; column 0 is a cell like any other.
      GridCell* associated = associatedX >= 0 ? grid.GetCell(associatedX, associatedY) : nullptr;
      read.Packages.emplace_back(origin, type, units, associated);
    }
    section.Entries.push_back(std::move(read));
  }
  return section;
}

}  // namespace VorudizovEdade
