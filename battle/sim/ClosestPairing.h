// The melee pairing of two units of which no soldier is yet in a fight,
// closest pair first, without making and sorting every pair.
//
// Each row is a point of a soldier that may take one pairing (its position,
// or one of its free melee places); each slot a point of the other side (a
// position or a free place) that one row may take. A pair's distance is
// (row - slot - offset).Magnitude() - row.less. Pairs are taken in ascending
// distance, equal distances in the order of the walk that made every pair
// (see PairingTie), each unless its row's soldier or its slot is already
// taken: the same pairings, in the same order, as sorting every pair and
// walking the list. Each row finds its slots nearest first in a grid of the
// slots, ring by ring, and a heap keyed by each row's nearest untaken slot
// hands out the pairings.
#pragma once

#include <cstdint>
#include <vector>

#include "battle/sim/Fixed32.h"
#include "battle/sim/Vector2D.h"

namespace VozazaradAderaz {

struct PairingRow {
  Vector2D point;
  Fixed32 less;          // taken off every distance from this row
  uint32_t first;        // the soldier, by its place in the caller's table
  int32_t firstPlace;    // its melee place, 0 for its position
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

// The pairings in the order they are taken, appended to claims. False (and
// nothing appended) when the points lie too far apart for every distance to
// be the exact square root of its squared length, or the table or places
// too large to order by; the caller then makes and sorts every pair.
bool ClosestFirstPairings(const std::vector<PairingRow>& rows, const std::vector<PairingSlot>& slots, Vector2D offset,
                          PairingTie tie, std::vector<PairingClaim>& claims);

}  // namespace VozazaradAderaz
