// The closest-first pairing against making every pair, sorting them and
// walking the list: the same pairings in the same order, including the ties
// that points on a coarse lattice make.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <tuple>
#include <vector>

#include "battle/sim/ClosestPairing.h"

namespace {

using namespace VozazaradAderaz;

Fixed32 Raw(int64_t raw) {
  return Fixed32::FromRaw(raw);
}

// Every pair, ordered by distance and then by the walk that made them,
// taken unless its first soldier or its slot is already taken.
std::vector<PairingClaim> EveryPairWalked(const std::vector<PairingRow>& rows,
                                          const std::vector<PairingSlot>& slots, Vector2D offset,
                                          PairingTie tie) {
  struct Pair {
    Fixed32 distance;
    std::tuple<uint32_t, uint32_t, int32_t, int32_t> walk;
    std::size_t row, slot;
  };
  std::vector<Pair> pairs;
  for (std::size_t r = 0; r < rows.size(); ++r)
    for (std::size_t s = 0; s < slots.size(); ++s) {
      const Fixed32 d = (rows[r].point - slots[s].point - offset).Magnitude() - rows[r].less;
      const uint32_t major = tie == PairingTie::FirstThenOwner ? rows[r].first : slots[s].owner;
      const uint32_t minor = tie == PairingTie::FirstThenOwner ? slots[s].owner : rows[r].first;
      pairs.push_back({d, {major, minor, rows[r].firstPlace, slots[s].place}, r, s});
    }
  std::sort(pairs.begin(), pairs.end(), [](const Pair& a, const Pair& b) {
    return a.distance != b.distance ? a.distance < b.distance : a.walk < b.walk;
  });
  std::vector<PairingClaim> claims;
  std::vector<bool> firstTaken(1024), slotTaken(slots.size());
  for (const Pair& p : pairs) {
    if (firstTaken[rows[p.row].first] || slotTaken[p.slot]) continue;
    firstTaken[rows[p.row].first] = true;
    slotTaken[p.slot] = true;
    claims.push_back({rows[p.row].first, rows[p.row].firstPlace, slots[p.slot].owner, slots[p.slot].place});
  }
  return claims;
}

struct Fixture {
  int rowSoldiers, placesPerRow, slotSoldiers, placesPerSlot;
  int64_t lattice;   // raw step of the points; small steps make many equal distances
  int64_t spread;    // in lattice steps
  bool less;         // rows take a fight distance off
  int64_t rowShift;  // rows moved away from the slots, raw
};

TEST(ClosestPairingTest, TakesThePairingsOfEverySortedPair) {
  const Fixture fixtures[] = {
      {40, 1, 40, 1, 65536, 12, false, 0},        // positions on a metre lattice: ties everywhere
      {40, 1, 10, 4, 16384, 40, false, 0},        // riders' places for infantry
      {10, 4, 12, 4, 32768, 20, false, 0},        // place against place
      {30, 1, 80, 1, 6553, 300, true, 0},         // infantry against infantry, less the fight distance
      {20, 1, 60, 1, 1, 4000000, false, 0},       // raw jitter over 120 m: no ties, a sparse grid
      {25, 1, 25, 1, 65536, 4, false, 40 << 16},  // the rows far to one side of every slot
      {5, 1, 200, 1, 65536, 3, false, 0},         // many slots in few cells
  };
  std::mt19937 random(20261228);
  for (const Fixture& f : fixtures) {
    for (int round = 0; round < 6; ++round) {
      auto point = [&](int64_t shift) {
        std::uniform_int_distribution<int64_t> at(-f.spread, f.spread);
        return Vector2D(Raw(at(random) * f.lattice + shift), Raw(at(random) * f.lattice));
      };
      std::vector<PairingRow> rows;
      std::vector<PairingSlot> slots;
      std::uniform_int_distribution<int64_t> less(0, 12 * 65536);
      for (int s = 0; s < f.rowSoldiers; ++s)
        for (int p = 0; p < f.placesPerRow; ++p)
          rows.push_back({point(f.rowShift), f.less ? Raw(less(random) & ~int64_t{0x3FFF}) : Fixed32::Zero,
                          static_cast<uint32_t>(s), f.placesPerRow > 1 ? p : 0});
      for (int s = 0; s < f.slotSoldiers; ++s)
        for (int p = 0; p < f.placesPerSlot; ++p)
          if (f.placesPerSlot == 1 || random() % 4 != 0)  // some places already held
            slots.push_back({point(0), static_cast<uint32_t>(f.rowSoldiers + s), p});
      const Vector2D offset = round % 2 == 0 ? Vector2D() : Vector2D(Raw(3 * 16384), Raw(-65536));
      for (PairingTie tie : {PairingTie::FirstThenOwner, PairingTie::OwnerThenFirst}) {
        std::vector<PairingClaim> claims;
        ASSERT_TRUE(ClosestFirstPairings(rows, slots, offset, tie, claims));
        const std::vector<PairingClaim> expected = EveryPairWalked(rows, slots, offset, tie);
        ASSERT_EQ(claims.size(), expected.size()) << "lattice " << f.lattice << " round " << round;
        for (std::size_t k = 0; k < claims.size(); ++k) {
          SCOPED_TRACE(::testing::Message()
                       << "lattice " << f.lattice << " round " << round << " claim " << k);
          EXPECT_EQ(claims[k].first, expected[k].first);
          EXPECT_EQ(claims[k].firstPlace, expected[k].firstPlace);
          EXPECT_EQ(claims[k].second, expected[k].second);
          EXPECT_EQ(claims[k].secondPlace, expected[k].secondPlace);
        }
      }
    }
  }
}

TEST(ClosestPairingTest, LeavesPointsTooFarApartToTheCaller) {
  // 200 m apart: beyond the span where every root is exact.
  const std::vector<PairingRow> rows = {{Vector2D(Raw(0), Raw(0)), Fixed32::Zero, 0, 0}};
  const std::vector<PairingSlot> slots = {{Vector2D(Raw(200 << 16), Raw(0)), 1, 0}};
  std::vector<PairingClaim> claims;
  EXPECT_FALSE(ClosestFirstPairings(rows, slots, Vector2D(), PairingTie::FirstThenOwner, claims));
  EXPECT_TRUE(claims.empty());
  // Nothing to pair is no failure.
  EXPECT_TRUE(ClosestFirstPairings(rows, {}, Vector2D(), PairingTie::FirstThenOwner, claims));
  EXPECT_TRUE(claims.empty());
}

}  // namespace
