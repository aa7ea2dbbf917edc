#pragma once
// The realm's rectangle of equal regions, the server-sent order in which they
// open, and the progress through that order. The derived class adds one region
// per position, row by row (index = x + RegionCountX * y), then calls
// DetermineNeighbours.
#include <cstdint>
#include <memory>
#include <vector>

#include "realm/model/Region.h"

class TextReader;

namespace VorudizovEdade {

class RegionGrid {
 public:
  // Negative counts, or more regions than an int holds, are a FormatError.
  RegionGrid(int32_t regionCellCountX, int32_t regionCellCountY, int32_t regionCountX, int32_t regionCountY);
  RegionGrid(const RegionGrid&) = delete;
  RegionGrid& operator=(const RegionGrid&) = delete;
  virtual ~RegionGrid() = default;

  // Closes every region, stores the index, then opens DiscoveryOrder[0..index]
  // (none for -1). An index past the discovery order, or an order entry that
  // names no region, is std::out_of_range.
  virtual void SetCurrentIndex(int32_t progressIndex);

  void AddRegion(std::unique_ptr<Region> region) { Regions.push_back(std::move(region)); }
  void DetermineNeighbours();
  // Discovery order 0 .. RegionCount - 1, everything open.
  void InitialiseDefaultValues();

  int32_t OpenCount() const { return ProgressIndex + 1; }
  bool AreAllRegionsOpen() const { return static_cast<int64_t>(Regions.size()) == static_cast<int64_t>(ProgressIndex) + 1; }
  // Null for an index outside the region list.
  Region* GetRegion(int32_t index) const;
  // The region opened last; null before any has opened.
  Region* GetCurrentRegion() const;
  // Null for negative coordinates or a position beyond the last region.
  Region* GetRegionFromCellCoordinates(int32_t x, int32_t y) const;
  // Out value: the progress index after the call.
  bool TryOpenNextRegion(int32_t& regionOpened);

  // The region section of the state stream: a count, that many region
  // indices (the new discovery order), the previous and the current progress
  // index. Everything is checked before anything changes; a malformed section
  // is a FormatError and leaves the grid as it was. Answers whether a region
  // opened or closed or the progress index moved, so that the caller
  // recomputes the cell locks.
  virtual bool DeserializeRegionSection(TextReader& reader);

  std::vector<std::unique_ptr<Region>> Regions;
  std::vector<int32_t> DiscoveryOrder;
  bool HasExpanded = false;
  int32_t RegionCellCountX = 0;
  int32_t RegionCellCountY = 0;
  int32_t RegionCountX = 0;
  int32_t RegionCountY = 0;
  int32_t RegionCount = 0;
  int32_t ProgressIndex = -1;
  int32_t PreviousProgressIndex = -1;
};

}  // namespace VorudizovEdade
