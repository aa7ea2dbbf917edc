#include "battle/sim/ClosestPairing.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace VozazaradAderaz {

namespace {

// Within this span (128 m) on each axis every squared length stays far
// below 2^32 raw, where the square root is the exact floor.
constexpr int64_t kSpan = int64_t{1} << 23;
constexpr int32_t kGridSide = 256;

struct Entry {
  int64_t key;   // the distance, raw
  uint64_t tie;  // the walk's order among equal distances
  uint32_t slot;
};
// For the standard heaps, which keep the greatest first.
bool After(const Entry& a, const Entry& b) { return a.key != b.key ? a.key > b.key : a.tie > b.tie; }

struct Row {
  int64_t cx = 0, cy = 0;  // its cell, which may lie outside the grid
  int64_t ring = 0;        // the rings of cells around it searched so far
  int64_t bound = 0;       // no slot still unsearched has a lesser distance
  bool exhausted = false;
  std::vector<Entry> heap;
};
struct Scratch {
  std::vector<Row> rows;
  std::vector<uint32_t> cellStart, cellNext, cellSlots;
  std::vector<uint8_t> slotTaken, firstTaken;
  std::vector<Entry> ready;  // each row's nearest slot, the entry's slot naming the row
};

int64_t FloorDiv(int64_t a, int64_t b) {
  int64_t q = a / b;
  if (a % b != 0 && (a < 0) != (b < 0)) --q;
  return q;
}

// The least raw Magnitude of a vector at least length long (raw): each
// rounded square loses less than one, so the root of the sum is at least
// floor(sqrt(length^2 - 2^17)), and sqrt(L^2 - c) >= L - c / L.
int64_t LeastMagnitude(int64_t length) {
  constexpr int64_t kLoss = int64_t{2} << 16;
  if (length <= 0 || length * length < kLoss) return 0;
  return length - (kLoss + length - 1) / length;
}

}  // namespace

bool ClosestFirstPairings(const std::vector<PairingRow>& rows, const std::vector<PairingSlot>& slots, Vector2D offset,
                          PairingTie tie, std::vector<PairingClaim>& claims) {
  if (rows.empty() || slots.empty()) return true;
  // The slots where a row's distance is measured to: point + offset.
  int64_t qMinX = std::numeric_limits<int64_t>::max(), qMinY = qMinX;
  int64_t qMaxX = std::numeric_limits<int64_t>::min(), qMaxY = qMaxX;
  uint32_t largestSoldier = 0;
  int32_t largestPlace = 0, leastPlace = 0;
  for (const PairingSlot& s : slots) {
    const Vector2D q = s.point + offset;
    qMinX = std::min(qMinX, q.x.RawValue());
    qMaxX = std::max(qMaxX, q.x.RawValue());
    qMinY = std::min(qMinY, q.y.RawValue());
    qMaxY = std::max(qMaxY, q.y.RawValue());
    largestSoldier = std::max(largestSoldier, s.owner);
    largestPlace = std::max(largestPlace, s.place);
    leastPlace = std::min(leastPlace, s.place);
  }
  int64_t minX = qMinX, maxX = qMaxX, minY = qMinY, maxY = qMaxY;
  for (const PairingRow& r : rows) {
    minX = std::min(minX, r.point.x.RawValue());
    maxX = std::max(maxX, r.point.x.RawValue());
    minY = std::min(minY, r.point.y.RawValue());
    maxY = std::max(maxY, r.point.y.RawValue());
    largestSoldier = std::max(largestSoldier, r.first);
    largestPlace = std::max(largestPlace, r.firstPlace);
    leastPlace = std::min(leastPlace, r.firstPlace);
  }
  if (maxX - minX >= kSpan || maxY - minY >= kSpan || largestSoldier >= (1u << 20) || largestPlace >= (1 << 12) ||
      leastPlace < 0)
    return false;

  static thread_local Scratch scratch;
  // The grid: about two slots a cell, at most kGridSide cells a side.
  const int64_t width = qMaxX - qMinX, height = qMaxY - qMinY;
  const double area = (static_cast<double>(width) + 1.0) * (static_cast<double>(height) + 1.0);
  int64_t side = static_cast<int64_t>(std::sqrt(2.0 * area / static_cast<double>(slots.size())));
  side = std::max({side, width / (kGridSide - 1) + 1, height / (kGridSide - 1) + 1, int64_t{1}});
  const int64_t gx = width / side + 1, gy = height / side + 1;
  auto cellOf = [&](const Vector2D& q) {
    return static_cast<std::size_t>(((q.y.RawValue() - qMinY) / side) * gx + (q.x.RawValue() - qMinX) / side);
  };
  std::vector<uint32_t>& cellStart = scratch.cellStart;
  std::vector<uint32_t>& cellSlots = scratch.cellSlots;
  cellStart.assign(static_cast<std::size_t>(gx * gy) + 1, 0);
  for (const PairingSlot& s : slots) ++cellStart[cellOf(s.point + offset) + 1];
  for (std::size_t c = 1; c < cellStart.size(); ++c) cellStart[c] += cellStart[c - 1];
  cellSlots.resize(slots.size());
  std::vector<uint32_t>& next = scratch.cellNext;
  next.assign(cellStart.begin(), cellStart.end() - 1);
  for (std::size_t k = 0; k < slots.size(); ++k) cellSlots[next[cellOf(slots[k].point + offset)]++] = static_cast<uint32_t>(k);

  auto tieOf = [&](const PairingRow& r, const PairingSlot& s) {
    const uint64_t major = tie == PairingTie::FirstThenOwner ? r.first : s.owner;
    const uint64_t minor = tie == PairingTie::FirstThenOwner ? s.owner : r.first;
    return major << 44 | minor << 24 | static_cast<uint64_t>(r.firstPlace) << 12 | static_cast<uint64_t>(s.place);
  };
  std::vector<uint8_t>& slotTaken = scratch.slotTaken;
  slotTaken.assign(slots.size(), 0);
  // The bound after searching the rings up to row.ring: every slot left lies
  // outside that block of cells, so at least the point's distance to the
  // block's edge away.
  auto searched = [&](const PairingRow& r, Row& row) {
    const int64_t x = r.point.x.RawValue(), y = r.point.y.RawValue();
    const int64_t reach = row.ring;
    row.exhausted = row.cx - reach <= 0 && row.cx + reach >= gx - 1 && row.cy - reach <= 0 && row.cy + reach >= gy - 1;
    const int64_t gap = std::min({x - (qMinX + (row.cx - reach) * side), qMinX + (row.cx + reach + 1) * side - x,
                                  y - (qMinY + (row.cy - reach) * side), qMinY + (row.cy + reach + 1) * side - y});
    row.bound = LeastMagnitude(gap) - r.less.RawValue();
  };
  auto addCell = [&](const PairingRow& r, Row& row, int64_t cx, int64_t cy) {
    const std::size_t c = static_cast<std::size_t>(cy * gx + cx);
    for (uint32_t k = cellStart[c]; k < cellStart[c + 1]; ++k) {
      const uint32_t s = cellSlots[k];
      if (slotTaken[s]) continue;  // would be struck out when reached
      const PairingSlot& slot = slots[s];
      const Fixed32 d = (r.point - slot.point - offset).Magnitude() - r.less;
      row.heap.push_back({d.RawValue(), tieOf(r, slot), s});
      std::push_heap(row.heap.begin(), row.heap.end(), After);
    }
  };
  auto searchRing = [&](const PairingRow& r, Row& row) {
    const int64_t ring = row.ring;
    const int64_t x0 = row.cx - ring, x1 = row.cx + ring, y0 = row.cy - ring, y1 = row.cy + ring;
    for (int64_t cy = std::max<int64_t>(y0, 0); cy <= std::min(y1, gy - 1); ++cy) {
      if (cy == y0 || cy == y1) {
        for (int64_t cx = std::max<int64_t>(x0, 0); cx <= std::min(x1, gx - 1); ++cx) addCell(r, row, cx, cy);
      } else {
        if (x0 >= 0) addCell(r, row, x0, cy);
        if (x1 < gx) addCell(r, row, x1, cy);
      }
    }
  };
  // Whether the row has a nearest untaken-when-found slot whose distance no
  // unsearched slot can undercut; searches further rings until it has.
  auto settle = [&](const PairingRow& r, Row& row) {
    for (;;) {
      if (!row.heap.empty() && (row.exhausted || row.heap.front().key < row.bound)) return true;
      if (row.exhausted) return false;
      ++row.ring;
      searchRing(r, row);
      searched(r, row);
    }
  };

  std::vector<Row>& state = scratch.rows;
  if (state.size() < rows.size()) state.resize(rows.size());
  std::vector<Entry>& ready = scratch.ready;
  ready.clear();
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const PairingRow& r = rows[i];
    Row& row = state[i];
    row.heap.clear();
    row.cx = FloorDiv(r.point.x.RawValue() - qMinX, side);
    row.cy = FloorDiv(r.point.y.RawValue() - qMinY, side);
    // The rings nearer than the grid hold nothing.
    const int64_t outside = std::max({int64_t{0}, -row.cx, row.cx - (gx - 1), -row.cy, row.cy - (gy - 1)});
    row.ring = outside - 1;
    searched(r, row);
    if (settle(r, row)) ready.push_back({row.heap.front().key, row.heap.front().tie, static_cast<uint32_t>(i)});
  }
  std::make_heap(ready.begin(), ready.end(), After);
  std::vector<uint8_t>& firstTaken = scratch.firstTaken;
  firstTaken.assign(static_cast<std::size_t>(largestSoldier) + 1, 0);
  while (!ready.empty()) {
    std::pop_heap(ready.begin(), ready.end(), After);
    const uint32_t i = ready.back().slot;
    ready.pop_back();
    const PairingRow& r = rows[i];
    if (firstTaken[r.first]) continue;  // every later pair of this soldier is struck out
    Row& row = state[i];
    std::pop_heap(row.heap.begin(), row.heap.end(), After);
    const uint32_t s = row.heap.back().slot;
    row.heap.pop_back();
    if (!slotTaken[s]) {
      slotTaken[s] = 1;
      firstTaken[r.first] = 1;
      claims.push_back({r.first, r.firstPlace, slots[s].owner, slots[s].place});
      continue;
    }
    if (settle(r, row)) {
      ready.push_back({row.heap.front().key, row.heap.front().tie, i});
      std::push_heap(ready.begin(), ready.end(), After);
    }
  }
  return true;
}

}  // namespace VozazaradAderaz
