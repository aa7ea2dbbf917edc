#include <gtest/gtest.h>

#include <cstdint>

#include "realm/model/CellKeys.h"

namespace {

using VorudizovEdade::CellCoord;
namespace CellKeys = VorudizovEdade::CellKeys;

// The keys travel in the state stream (wall edges, the attacking camp of a
// cell) and seed a cell's looks: their values must never change, and every
// decoder must give back the cells its key was made of.
TEST(CellKeysTest, KeysKeepTheirLayoutsAndDecodeToTheirCells) {
  struct Case {
    CellCoord a, b;
    uint32_t keyA, shortKeyA, edge;
  } cases[] = {
      {{0, 0}, {0, 0}, 0x00000000u, 0x0000u, 0x00000000u},
      {{3, 2}, {2, 3}, 0x00030002u, 0x0203u, 0x03020203u},
      {{2, 3}, {3, 2}, 0x00020003u, 0x0302u, 0x03020203u},
      {{255, 1}, {0, 255}, 0x00FF0001u, 0x01FFu, 0xFF0001FFu},
      {{255, 255}, {254, 255}, 0x00FF00FFu, 0xFFFFu, 0xFFFFFFFEu},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(CellKeys::Key(c.a), c.keyA);
    EXPECT_EQ(CellKeys::ShortKey(c.a), c.shortKeyA);
    EXPECT_EQ(CellKeys::FromKey(c.keyA), c.a);
    EXPECT_EQ(CellKeys::EdgeKey(c.a, c.b), c.edge);
    EXPECT_EQ(CellKeys::EdgeKey(c.b, c.a), c.edge);
    // The cell with the smaller short key comes first.
    const auto [first, second] = CellKeys::FromEdgeKey(c.edge);
    const bool aFirst = CellKeys::ShortKey(c.a) <= CellKeys::ShortKey(c.b);
    EXPECT_EQ(first, aFirst ? c.a : c.b);
    EXPECT_EQ(second, aFirst ? c.b : c.a);
    EXPECT_EQ(CellKeys::FromQuarryBits(CellKeys::QuarryBits(c.a) | 0xFFFFu), c.a);
  }
}

}  // namespace
