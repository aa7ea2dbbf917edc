/*
 * Keeps the cells in one flat vector, with the cells of one x side by side, and both access
 * operators find them through Index.
 */
#pragma once
// A fixed two-dimensional array indexed [x, y], for formation grids.
#include <cstdint>
#include <vector>

namespace VozazaradAderaz {

template <class T>
class BattleGrid {
 public:
  BattleGrid() = default;
  // A negative count becomes 0, giving an empty grid.
  BattleGrid(int32_t countX, int32_t countY)
      : m_countX(countX < 0 ? 0 : countX),
        m_countY(countY < 0 ? 0 : countY),
        m_items(static_cast<std::size_t>(m_countX) * static_cast<std::size_t>(m_countY)) {}
  int32_t CountX() const { return m_countX; }
  int32_t CountY() const { return m_countY; }
  int32_t Size() const { return m_countX * m_countY; }
  T& operator()(int32_t x, int32_t y) { return m_items[Index(x, y)]; }
  const T& operator()(int32_t x, int32_t y) const { return m_items[Index(x, y)]; }

 private:
  // With CountY 3, cell (2, 1) is at 2 * 3 + 1 = 7. Coordinates are not checked, so callers must
  // stay within the counts.
  std::size_t Index(int32_t x, int32_t y) const {
    return static_cast<std::size_t>(x) * static_cast<std::size_t>(m_countY) + static_cast<std::size_t>(y);
  }
  // Both counts must stay declared before m_items, whose initialiser reads them.
  int32_t m_countX = 0;
  int32_t m_countY = 0;
  std::vector<T> m_items;
};

}  // namespace VozazaradAderaz
