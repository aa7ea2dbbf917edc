/*
 * Turns a single progress number into open and closed regions. DiscoveryOrder maps each progress
 * step to an index into Regions, and SetCurrentIndex rewrites the IsOpen flags from it.
 * InitialiseDefaultValues, TryOpenNextRegion and DeserializeRegionSection change progress through
 * that one method. The regions have to be added before neighbours are linked or progress is set,
 * because GetRegion answers null for an index not yet filled.
 */
#include "realm/model/RegionGrid.h"

#include <stdexcept>
#include <string>

#include "base/FormatError.h"
#include "base/ParsingHelpers.h"

namespace VorudizovEdade {

RegionGrid::RegionGrid(int32_t regionCellCountX, int32_t regionCellCountY, int32_t regionCountX, int32_t regionCountY)
    : RegionCellCountX(regionCellCountX),
      RegionCellCountY(regionCellCountY),
      RegionCountX(regionCountX),
      RegionCountY(regionCountY) {
  // Multiplied in 64 bits so that 65536 by 65536 regions is seen as 4294967296 and refused, where
  // a 32-bit product would overflow before the check.
  int64_t count = static_cast<int64_t>(regionCountX) * regionCountY;
  if (regionCellCountX < 0 || regionCellCountY < 0 || regionCountX < 0 || regionCountY < 0 || count > INT32_MAX)
    throw FormatError("region grid dimensions out of range");
  RegionCount = static_cast<int32_t>(count);
}

void RegionGrid::SetCurrentIndex(int32_t progressIndex) {
  if (progressIndex < -1 || (progressIndex >= 0 && static_cast<size_t>(progressIndex) >= DiscoveryOrder.size()))
    throw std::out_of_range("progress index past the discovery order");
  // A first pass resolves the entries to be opened before a flag is touched, so a throw here
  // leaves the flags and ProgressIndex as they were.
  for (int32_t i = 0; i <= progressIndex; ++i)
    if (!GetRegion(DiscoveryOrder[static_cast<size_t>(i)])) throw std::out_of_range("discovery order names no region");
  // Closing everything first lets progress move backwards too: going from 4 to 2 leaves only
  // entries 0 to 2 of the order open.
  for (auto& region : Regions) region->IsOpen = false;
  ProgressIndex = progressIndex;
  for (int32_t i = 0; i <= progressIndex; ++i) GetRegion(DiscoveryOrder[static_cast<size_t>(i)])->IsOpen = true;
}

void RegionGrid::DetermineNeighbours() {
  for (int32_t y = 0; y < RegionCountY; ++y) {
    for (int32_t x = 0; x < RegionCountX; ++x) {
      Region* region = GetRegion(x + RegionCountX * y);
      if (!region) continue;
      // The edge tests cannot be left to GetRegion: in a grid three regions wide, x = 2, y = 0
      // would give index 3, which is valid but starts the next row.
      region->Neighbours[0] = x < RegionCountX - 1 ? GetRegion(x + 1 + RegionCountX * y) : nullptr;
      region->Neighbours[1] = y < RegionCountY - 1 ? GetRegion(x + RegionCountX * (y + 1)) : nullptr;
      region->Neighbours[2] = x > 0 ? GetRegion(x - 1 + RegionCountX * y) : nullptr;
      region->Neighbours[3] = y > 0 ? GetRegion(x + RegionCountX * (y - 1)) : nullptr;
    }
  }
}

void RegionGrid::InitialiseDefaultValues() {
  DiscoveryOrder.clear();
  for (int32_t i = 0; i < RegionCount; ++i) DiscoveryOrder.push_back(i);
  SetCurrentIndex(RegionCount - 1);
}

Region* RegionGrid::GetRegion(int32_t index) const {
  if (index < 0 || static_cast<size_t>(index) >= Regions.size()) return nullptr;
  return Regions[static_cast<size_t>(index)].get();
}

Region* RegionGrid::GetCurrentRegion() const {
  if (ProgressIndex < 0 || static_cast<size_t>(ProgressIndex) >= DiscoveryOrder.size()) return nullptr;
  return GetRegion(DiscoveryOrder[static_cast<size_t>(ProgressIndex)]);
}

Region* RegionGrid::GetRegionFromCellCoordinates(int32_t x, int32_t y) const {
  if (x < 0 || y < 0 || RegionCellCountX <= 0 || RegionCellCountY <= 0) return nullptr;
  // With regions of 10 by 10 cells, three to a row, cell (25, 12) gives 2 + 3 * 1 = region 5.
  int64_t index = x / RegionCellCountX + static_cast<int64_t>(RegionCountX) * (y / RegionCellCountY);
  // A column beyond the last region would otherwise land in the next row.
  if (x / RegionCellCountX >= RegionCountX || index >= RegionCount) return nullptr;
  return GetRegion(static_cast<int32_t>(index));
}

bool RegionGrid::TryOpenNextRegion(int32_t& regionOpened) {
  regionOpened = ProgressIndex;
  if (ProgressIndex >= RegionCount - 1) return false;
  PreviousProgressIndex = ProgressIndex;
  regionOpened = ProgressIndex + 1;
  SetCurrentIndex(regionOpened);
  return true;
}

bool RegionGrid::DeserializeRegionSection(TextReader& reader) {
  // The section is read into locals, and both progress indices are capped at count - 1, so the
  // SetCurrentIndex call below cannot throw once the order has been replaced. An empty order
  // allows only -1 for both.
  int32_t count = ParsingHelpers::ReadIntInRange(reader, 0, RegionCount, "discovery order length");
  std::vector<int32_t> order;
  for (int32_t i = 0; i < count; ++i)
    order.push_back(
        ParsingHelpers::ReadIntInRange(reader, 0, static_cast<int32_t>(Regions.size()) - 1, "region index"));
  int32_t previous = ParsingHelpers::ReadIntInRange(reader, -1, count - 1, "previous progress index");
  int32_t current = ParsingHelpers::ReadIntInRange(reader, -1, count - 1, "progress index");

  // Taken before SetCurrentIndex overwrites the flags.
  std::vector<bool> wasOpen;
  for (const auto& region : Regions) wasOpen.push_back(region->IsOpen);
  int32_t oldProgress = ProgressIndex;

  DiscoveryOrder = std::move(order);
  PreviousProgressIndex = previous;
  SetCurrentIndex(current);
  HasExpanded = previous != -1 && previous != ProgressIndex;

  bool changed = oldProgress != ProgressIndex;
  // The index alone is not enough: with progress staying at 1, replacing the order 0, 1 by 0, 2
  // closes region 1 and opens region 2.
  for (size_t i = 0; i < Regions.size(); ++i) changed = changed || wasOpen[i] != Regions[i]->IsOpen;
  return changed;
}

}  // namespace VorudizovEdade
