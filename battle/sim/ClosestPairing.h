// Melee pairings closest pair first, without making and sorting every pair.
//
// Each row is a point of a soldier that may take one pairing (its position,
// or one of its free melee places); each slot a point of the other side (a
// position or a free place) that one row may take. A pair's distance is
// (row - slot - offset).Magnitude() - row.less. Pairs are taken in ascending
// distance, equal distances in the order of the walk that made every pair
// (see PairingTie): the same order as sorting every pair.
#pragma once

#include <cstdint>
#include <vector>

#include "battle/sim/Fixed32.h"
#include "battle/sim/Vector2D.h"

namespace VozazaradAderaz {

struct PairingRow {
  Vector2D point;
  Fixed32 less;        // taken off every distance from this row
  uint32_t first;      // the soldier, by its place in the caller's table
  int32_t firstPlace;  // its melee place, 0 for its position
};
struct PairingSlot {
  Vector2D point;
  uint32_t owner;  // the soldier, by its place in the caller's table
  int32_t place;   // its melee place, 0 for its position
};
struct PairingClaim {
  uint32_t first;
  int32_t firstPlace;
  uint32_t second;
  int32_t secondPlace;
};
// Of equal distances, the pair made first: the walk went over (major, minor,
// row place, slot place), where major is the row's soldier and minor the
// slot's, or the other way round.
enum class PairingTie : uint8_t { FirstThenOwner, OwnerThenFirst };

// The pairs of rows and slots, nearest first, found as they are asked for.
// Each row finds its slots nearest first in a grid of the slots, ring by
// ring. A heap holds, for each row, either the nearest pair it has found,
// once no slot it has not searched can be nearer, or else the least
// distance a slot it has not searched can have; the row searches its next
// ring only when that bound comes first, so rows far from the pairs taken
// search little.
class ClosestPairs {
 public:
  struct Pair {
    int64_t distance;  // raw
    uint64_t tie;      // the walk's order among equal distances
    uint32_t row, slot;
  };
  // False when the points lie too far apart for every distance to be the
  // exact square root of its squared length, or the table or places too
  // large to order by. The rows and slots must outlive the search.
  bool Start(const std::vector<PairingRow>& rows, const std::vector<PairingSlot>& slots, Vector2D offset,
             PairingTie tie);
  // The nearest pair left, or null when none is.
  const Pair* Next();
  // Done with the pair Next gave; with firstDone, with every pair left of its
  // row's soldier too.
  void Drop(bool firstDone);
  // No pair found from now on holds the slot.
  void SlotTaken(uint32_t slot) { m_slotTaken[slot] = 1; }
  // Whether the slot was taken.
  bool IsSlotTaken(uint32_t slot) const { return m_slotTaken[slot] != 0; }
  // The walk order of a pair, as Pair::tie holds it.
  static uint64_t Tie(uint32_t major, uint32_t minor, int32_t firstPlace, int32_t place) {
    return uint64_t{major} << 44 | uint64_t{minor} << 24 | static_cast<uint64_t>(firstPlace) << 12 |
           static_cast<uint64_t>(place);
  }
  // The largest soldier index and place a tie can hold.
  static constexpr uint32_t kSoldierLimit = 1u << 20;
  static constexpr int32_t kPlaceLimit = 1 << 12;

 private:
  struct Entry {
    int64_t key;
    uint64_t tie;
    uint32_t slot;       // in the ready heap, the row
    bool bound = false;  // in the ready heap: the row's bound, not a pair found
  };
  struct Row {
    int64_t cx = 0, cy = 0;  // its cell, which may lie outside the grid
    int64_t ring = 0;        // the rings of cells around it searched so far
    int64_t bound = 0;       // no slot still unsearched has a lesser distance
    bool exhausted = false;
    std::vector<Entry> heap;
  };
  // A row's bound comes before a pair found at the same distance: the row
  // may still hold an earlier pair of that distance.
  struct After {
    bool operator()(const Entry& a, const Entry& b) const {
      if (a.key != b.key) return a.key > b.key;
      if (a.bound != b.bound) return b.bound;
      return a.tie > b.tie;
    }
  };
  void Requeue(uint32_t i);
  void Searched(const PairingRow& r, Row& row) const;
  void SearchRing(const PairingRow& r, Row& row);
  void AddCell(const PairingRow& r, Row& row, int64_t cx, int64_t cy);

  const std::vector<PairingRow>* m_rows = nullptr;
  const std::vector<PairingSlot>* m_slots = nullptr;
  Vector2D m_offset;
  PairingTie m_tie = PairingTie::FirstThenOwner;
  int64_t m_minX = 0, m_minY = 0, m_side = 1, m_gx = 1, m_gy = 1;
  std::vector<Row> m_state;
  std::vector<uint32_t> m_cellStart, m_cellNext, m_cellSlots;
  std::vector<uint8_t> m_slotTaken, m_firstDone;
  std::vector<Entry> m_ready;
  Pair m_pair{};
};

// Whether the melee pairing makes and sorts every pair instead of finding
// them closest first, on this thread: for the tests that hold both ways to
// the same pairings.
void SetPairingMakesEveryPair(bool everyPair);
bool PairingMakesEveryPair();

// The pairings in the order they are taken, each unless its row's soldier
// or its slot is already taken, appended to claims. False (and nothing
// appended) when ClosestPairs cannot order them; the caller then makes and
// sorts every pair.
bool ClosestFirstPairings(const std::vector<PairingRow>& rows, const std::vector<PairingSlot>& slots,
                          Vector2D offset, PairingTie tie, std::vector<PairingClaim>& claims);

}  // namespace VozazaradAderaz
