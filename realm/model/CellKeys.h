#pragma once
// A cell's position on the realm grid and the integer keys made from it.
// Every packing of coordinates into a key is written here once; the keys
// travel in the state stream (town-wall edges, the attacking camp of a cell),
// seed a cell's looks and key the maps of cells, so their bit layouts never
// change.
#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <utility>

namespace VorudizovEdade {

struct CellCoord {
  int32_t X = 0;
  int32_t Y = 0;
  friend constexpr bool operator==(CellCoord, CellCoord) = default;
};

namespace CellKeys {

// The cell key: y in the low 16 bits, x in the high 16 bits.
constexpr uint32_t Key(CellCoord cell) { return static_cast<uint32_t>(cell.Y) | (static_cast<uint32_t>(cell.X) << 16); }
constexpr CellCoord FromKey(uint32_t key) {
  return {static_cast<int32_t>(key >> 16), static_cast<int32_t>(key & 0xFFFFu)};
}
// Cell keys of a row differ only in their low bits; spread over a hash
// table's buckets they need mixing.
struct KeyHash {
  size_t operator()(uint32_t key) const { return static_cast<size_t>((uint64_t{key} * 0x9E3779B97F4A7C15ull) >> 32); }
};

// Cells, and the structures and herds on them, are allocated one by one at
// regular strides, so their addresses share their low bits; a hash table
// keyed by their addresses needs the bits mixed, or its entries crowd into a
// few buckets.
struct PointerHash {
  size_t operator()(const void* pointer) const {
    return static_cast<size_t>((reinterpret_cast<uintptr_t>(pointer) >> 4) * 0x9E3779B97F4A7C15ull >> 32);
  }
};

// The short key of a cell whose coordinates are below 256: x in bits 0-7, y
// from bit 8. The edge and joint keys are made of short keys.
constexpr uint32_t ShortKey(CellCoord cell) {
  return static_cast<uint32_t>(cell.X) | (static_cast<uint32_t>(cell.Y) << 8);
}

// The key of the edge between two cells, the same for either order: the
// smaller short key in bits 0-15, the larger in bits 16-31.
constexpr uint32_t EdgeKey(CellCoord a, CellCoord b) {
  const uint32_t first = ShortKey(a) & 0xFFFFu;
  const uint32_t second = ShortKey(b) & 0xFFFFu;
  return std::min(first, second) | (std::max(first, second) << 16);
}
// The two cells of an edge key, the one with the smaller short key first:
// (bits 0-7, bits 8-15) and (bits 16-23, bits 24-31).
constexpr std::pair<CellCoord, CellCoord> FromEdgeKey(uint32_t key) {
  return {{static_cast<int32_t>(key & 0xFFu), static_cast<int32_t>((key >> 8) & 0xFFu)},
          {static_cast<int32_t>((key >> 16) & 0xFFu), static_cast<int32_t>((key >> 24) & 0xFFu)}};
}

// The key of a joint of three cells, the same for any order: their short
// keys sorted ascending in bits 0-15, 16-31 and 32-47.
constexpr uint64_t JointKey(CellCoord a, CellCoord b, CellCoord c) {
  std::array<uint64_t, 3> keys{ShortKey(a), ShortKey(b), ShortKey(c)};
  std::sort(keys.begin(), keys.end());
  return (keys[0] & 0xFFFFu) | ((keys[1] & 0xFFFFu) << 16) | ((keys[2] & 0xFFFFu) << 32);
}

// A digsite keeps the position of its quarry in the high half of a 32-bit
// word whose low half holds something else: x in bits 24-31, y in bits
// 16-23. The low 16 bits of the result are 0.
constexpr uint32_t QuarryBits(CellCoord quarry) {
  return (static_cast<uint32_t>(quarry.X) << 24) | ((static_cast<uint32_t>(quarry.Y) & 0xFFu) << 16);
}
constexpr CellCoord FromQuarryBits(uint32_t word) {
  return {static_cast<int32_t>(word >> 24), static_cast<int32_t>((word >> 16) & 0xFFu)};
}

}  // namespace CellKeys

}  // namespace VorudizovEdade
