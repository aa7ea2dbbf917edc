/*
 * Matches rows to slots in ascending distance, searching only as far as the pairs taken require.
 * Start sorts the slots into a grid and queues one lower bound per row; Next widens a row's search
 * until a found pair leads the queue, and Drop removes that pair and may queue its row again.
 * ClosestFirstPairings drives this loop and turns pairs into claims. Start must come first, and a
 * Drop must follow a pair from Next, or Next gives the same pair again.
 */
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

// One flag per thread, so setting it leaves other threads alone. ClosestFirstPairings does not
// read it; the choice is its caller's.
thread_local bool t_everyPair = false;

// Rounds toward minus infinity, where plain division rounds toward zero: -1 / 100 gives -1 here,
// not 0, so a point just left of the grid does not land in cell 0. b must not be zero.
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
  // The loss is divided rounding up, which keeps the result a lower bound: length 363 gives 363 -
  // 362 = 1, and 65536 gives 65534.
  return length - (kLoss + length - 1) / length;
}

}  // namespace

void SetPairingMakesEveryPair(bool everyPair) {
  t_everyPair = everyPair;
}
bool PairingMakesEveryPair() {
  return t_everyPair;
}

bool ClosestPairs::Start(const std::vector<PairingRow>& rows, const std::vector<PairingSlot>& slots,
                         Vector2D offset, PairingTie tie) {
  m_rows = &rows;
  m_slots = &slots;
  m_offset = offset;
  m_tie = tie;
  m_ready.clear();
  // m_ready is already empty here, so Next returns null at once.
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
  // The span covers rows and shifted slots together, so it limits the difference of any row and
  // slot on each axis.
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
  // The limits also keep Tie's fields apart: 20 bits for each soldier and 12 for each place fill
  // its 64 bits exactly.
  if (maxX - minX >= kSpan || maxY - minY >= kSpan || largestSoldier >= kSoldierLimit ||
      largestPlace >= kPlaceLimit || leastPlace < 0)
    return false;

  // The grid: about one slot a cell, at most kGridSide cells a side.
  const int64_t width = qMaxX - qMinX, height = qMaxY - qMinY;
  const double area = (static_cast<double>(width) + 1.0) * (static_cast<double>(height) + 1.0);
  int64_t side = static_cast<int64_t>(std::sqrt(area / static_cast<double>(slots.size())));
  // The side grows when the slots lie in a thin line: 2 slots 1000000 apart on x and level on y
  // would get side 707, but 1000000 / 255 + 1 = 3922 holds the grid to 255 columns.
  side = std::max({side, width / (kGridSide - 1) + 1, height / (kGridSide - 1) + 1, int64_t{1}});
  m_minX = qMinX;
  m_minY = qMinY;
  m_side = side;
  m_gx = width / side + 1;
  m_gy = height / side + 1;
  auto cellOf = [&](const PairingSlot& s) {
    const Vector2D q = s.point + offset;
    return static_cast<std::size_t>(((q.y.RawValue() - qMinY) / side) * m_gx +
                                    (q.x.RawValue() - qMinX) / side);
  };
  m_cellStart.assign(static_cast<std::size_t>(m_gx * m_gy) + 1, 0);
  // A counting sort: counts go one cell ahead, so the running sum turns them into start positions.
  // Slots in cells 1, 0, 1 of a two-cell grid give starts 0, 1, 3 and the slot order 1, 0, 2.
  for (const PairingSlot& s : slots) ++m_cellStart[cellOf(s) + 1];
  for (std::size_t c = 1; c < m_cellStart.size(); ++c) m_cellStart[c] += m_cellStart[c - 1];
  m_cellSlots.resize(slots.size());
  m_cellNext.assign(m_cellStart.begin(), m_cellStart.end() - 1);
  for (std::size_t k = 0; k < slots.size(); ++k)
    m_cellSlots[m_cellNext[cellOf(slots[k])]++] = static_cast<uint32_t>(k);
  m_slotTaken.assign(slots.size(), 0);
  m_firstDone.assign(static_cast<std::size_t>(largestSoldier) + 1, 0);

  // Grows only, so the rows' heaps keep their storage between searches; entries past rows.size()
  // are stale but never queued.
  if (m_state.size() < rows.size()) m_state.resize(rows.size());
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const PairingRow& r = rows[i];
    Row& row = m_state[i];
    row.heap.clear();
    row.cx = FloorDiv(r.point.x.RawValue() - qMinX, side);
    row.cy = FloorDiv(r.point.y.RawValue() - qMinY, side);
    // The rings nearer than the grid hold nothing.
    const int64_t outside =
        std::max({int64_t{0}, -row.cx, row.cx - (m_gx - 1), -row.cy, row.cy - (m_gy - 1)});
    // Next adds one before searching, so the first ring searched is the row's own cell (ring 0)
    // or, from outside, the first ring that touches the grid.
    row.ring = outside - 1;
    Searched(r, row);
    m_ready.push_back({row.bound, 0, static_cast<uint32_t>(i), true});
  }
  std::make_heap(m_ready.begin(), m_ready.end(), After{});
  return true;
}

// The bound after searching the rings up to row.ring: every slot left lies
// outside that block of cells, so at least the point's distance to the
// block's edge away.
void ClosestPairs::Searched(const PairingRow& r, Row& row) const {
  const int64_t x = r.point.x.RawValue(), y = r.point.y.RawValue();
  const int64_t reach = row.ring;
  row.exhausted =
      row.cx - reach <= 0 && row.cx + reach >= m_gx - 1 && row.cy - reach <= 0 && row.cy + reach >= m_gy - 1;
  // With side 100, the grid starting at 0 and x = 250 (cell 2), ring 0 leaves 50 to either x edge
  // and ring 1 leaves 150. Before ring 0 the gap is negative and LeastMagnitude makes it 0.
  const int64_t gap =
      std::min({x - (m_minX + (row.cx - reach) * m_side), m_minX + (row.cx + reach + 1) * m_side - x,
                y - (m_minY + (row.cy - reach) * m_side), m_minY + (row.cy + reach + 1) * m_side - y});
  row.bound = LeastMagnitude(gap) - r.less.RawValue();
}

void ClosestPairs::AddCell(const PairingRow& r, Row& row, int64_t cx, int64_t cy) {
  const std::size_t c = static_cast<std::size_t>(cy * m_gx + cx);
  const std::vector<PairingSlot>& slots = *m_slots;
  for (uint32_t k = m_cellStart[c]; k < m_cellStart[c + 1]; ++k) {
    const uint32_t s = m_cellSlots[k];
    if (m_slotTaken[s]) continue;  // would be struck out when reached
    const PairingSlot& slot = slots[s];
    const Fixed32 d = (r.point - slot.point - m_offset).Magnitude() - r.less;
    const bool firstMajor = m_tie == PairingTie::FirstThenOwner;
    row.heap.push_back(
        {d.RawValue(),
         Tie(firstMajor ? r.first : slot.owner, firstMajor ? slot.owner : r.first, r.firstPlace, slot.place),
         s});
    std::push_heap(row.heap.begin(), row.heap.end(), After{});
  }
}

void ClosestPairs::SearchRing(const PairingRow& r, Row& row) {
  const int64_t ring = row.ring;
  const int64_t x0 = row.cx - ring, x1 = row.cx + ring, y0 = row.cy - ring, y1 = row.cy + ring;
  for (int64_t cy = std::max<int64_t>(y0, 0); cy <= std::min(y1, m_gy - 1); ++cy) {
    // The top and bottom lines are walked whole, the lines between only at their two ends, so no
    // cell is added twice. Ring 0 is a single line of one cell.
    if (cy == y0 || cy == y1) {
      for (int64_t cx = std::max<int64_t>(x0, 0); cx <= std::min(x1, m_gx - 1); ++cx) AddCell(r, row, cx, cy);
    } else {
      // Checking one side is enough: the ring is at least the row's distance from the grid, so x0
      // never passes the last column and x1 never falls below 0.
      if (x0 >= 0) AddCell(r, row, x0, cy);
      if (x1 < m_gx) AddCell(r, row, x1, cy);
    }
  }
}

// Queues the row's nearest pair found, when no slot it has not searched can
// be nearer, or else its bound; nothing when it has nothing left.
void ClosestPairs::Requeue(uint32_t i) {
  const Row& row = m_state[i];
  // The comparison is strict because an unsearched slot at exactly the bound could have an earlier
  // tie.
  if (!row.heap.empty() && (row.exhausted || row.heap.front().key < row.bound))
    m_ready.push_back({row.heap.front().key, row.heap.front().tie, i, false});
  else if (!row.exhausted)
    m_ready.push_back({row.bound, 0, i, true});
  else
    return;
  std::push_heap(m_ready.begin(), m_ready.end(), After{});
}

const ClosestPairs::Pair* ClosestPairs::Next() {
  while (!m_ready.empty()) {
    const Entry top = m_ready.front();
    const uint32_t i = top.slot;
    // Rows of a finished soldier are discarded here when they surface, as Drop does not look for
    // them.
    if (m_firstDone[(*m_rows)[i].first] || top.bound) {
      std::pop_heap(m_ready.begin(), m_ready.end(), After{});
      m_ready.pop_back();
      if (top.bound && !m_firstDone[(*m_rows)[i].first]) {
        const PairingRow& r = (*m_rows)[i];
        Row& row = m_state[i];
        ++row.ring;
        SearchRing(r, row);
        // Must run before Requeue, which reads the bound and exhausted flag set here.
        Searched(r, row);
        Requeue(i);
      }
      continue;
    }
    // The entry stays at the front of m_ready until Drop pops it. The row's heap has not changed
    // since Requeue, so its front is this same pair.
    m_pair = {top.key, top.tie, i, m_state[i].heap.front().slot};
    return &m_pair;
  }
  return nullptr;
}

void ClosestPairs::Drop(bool firstDone) {
  std::pop_heap(m_ready.begin(), m_ready.end(), After{});
  const uint32_t i = m_ready.back().slot;
  m_ready.pop_back();
  if (firstDone) {
    // The row is not queued again; its remaining pairs are abandoned with it.
    m_firstDone[(*m_rows)[i].first] = 1;
    return;
  }
  Row& row = m_state[i];
  std::pop_heap(row.heap.begin(), row.heap.end(), After{});
  row.heap.pop_back();
  Requeue(i);
}

bool ClosestFirstPairings(const std::vector<PairingRow>& rows, const std::vector<PairingSlot>& slots,
                          Vector2D offset, PairingTie tie, std::vector<PairingClaim>& claims) {
  // Kept per thread so its buffers are reused. Its pointers to rows and slots are replaced by the
  // next Start.
  static thread_local ClosestPairs pairs;
  if (!pairs.Start(rows, slots, offset, tie)) return false;
  while (const ClosestPairs::Pair* p = pairs.Next()) {
    const PairingRow& r = rows[p->row];
    const uint32_t s = p->slot;
    // A slot can be taken after another row has already put it in its heap, so it is checked again
    // here. That row then drops only this pair and goes on to its next.
    const bool take = !pairs.IsSlotTaken(s);
    if (take) {
      pairs.SlotTaken(s);
      claims.push_back({r.first, r.firstPlace, slots[s].owner, slots[s].place});
    }
    pairs.Drop(take);
  }
  return true;
}

}  // namespace VozazaradAderaz
