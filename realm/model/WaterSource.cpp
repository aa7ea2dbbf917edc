/*
 * Reads the water sources from the state stream and writes a single source's state words.
 * Deserialize resolves each coordinate pair to a grid cell, then lets Initialise consume the words
 * that follow. It fills a local section, so a throw hands nothing half-read to the caller.
 */
#include "realm/model/WaterSource.h"

#include <unordered_set>

#include "realm/model/HexGrid.h"
#include "base/FormatError.h"
#include "base/ParsingHelpers.h"

namespace VorudizovEdade {

void WaterSource::Initialise(TextReader* reader) {
  DeactivatingRegionIndex = 0;
  if (!reader) return;
  // The blocked flag before the index is read past.
  std::optional<std::string_view> word = ParsingHelpers::ReadWordView(*reader);
  // Both "True 3" and "3" give index 3: a word that parses as a flag is replaced by the next one.
  if (word && ParsingHelpers::TryParseBool(*word)) word = ParsingHelpers::ReadWordView(*reader);
  DeactivatingRegionIndex = ParsingHelpers::ParseInt32(word);
}

std::string WaterSource::SerializeState() const {
  std::string text = IsBlocked ? "True " : "False ";
  ParsingHelpers::WriteInt(text, DeactivatingRegionIndex);
  return text;
}

WaterSourceSection WaterSourceSection::Deserialize(TextReader& reader, const HexGrid& grid) {
  WaterSourceSection section;
  section.WaterSourcesBlocked = ParsingHelpers::ReadBool(reader);
  int32_t count =
      ParsingHelpers::ReadIntInRange(reader, 0, grid.CellCountX * grid.CellCountY, "water source count");
  std::unordered_set<uint32_t> seen;
  for (int32_t i = 0; i < count; ++i) {
    int32_t x = ParsingHelpers::ReadInt(reader);
    int32_t y = ParsingHelpers::ReadInt(reader);
    GridCell* cell = grid.GetCell(x, y);
    if (!cell) throw FormatError("water source outside the grid");
    // The insert reports false for a key already present, which catches a repeated cell.
    if (!seen.insert(cell->Key()).second) throw FormatError("water source listed twice");
    WaterSource source(cell);
    source.Initialise(&reader);
    section.Sources.push_back(source);
  }
  return section;
}

}  // namespace VorudizovEdade
