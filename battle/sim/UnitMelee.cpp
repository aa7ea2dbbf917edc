// The unit's share of hand-to-hand fighting: pairing its soldiers with the
// enemy's, the melee-line states (fighting, waiting, ranging, taunting,
// taunted), the taunt that pulls an enemy into a fight and the fright that
// makes soldiers flee. The blows themselves are the soldiers' and their
// fights' (SoldierMelee.cpp, MeleeFight.cpp).
#include <algorithm>
#include <array>
#include <climits>
#include <cstdint>
#include <utility>
#include <vector>

#include "battle/sim/ArmyModel.h"
#include "battle/sim/BattleSimulation.h"
#include "battle/sim/ClosestPairing.h"
#include "battle/sim/TuningAccess.h"
#include "battle/sim/UnitModel.h"

namespace VozazaradAderaz {

namespace {

// What each soldier of the two units brings to a pairing, read once a call
// and only when first needed: whether an enemy may fight it (SoldierModel::
// CanMeleeFightEnemy taken apart) and its free melee places with their
// positions. Nothing changes a soldier or a fight until the pairings are
// claimed at the end.
using PairingPlace = SoldierModel::MeleePlace;
struct PairingFacts {
  SoldierModel* soldier = nullptr;
  bool hasFight = false;   // it is in a fight, so it may not start another
  bool open = false;       // not fleeing, and its unit is not taunted
  bool fightRead = false;  // the next five are read
  bool fightless = true;   // no fight in progress under its fight id
  bool canLeave = false;   // its fight lets it leave
  bool joinable = false;   // its fight's first fighter of its side takes a newcomer,
  bool freePlace = false;  // with a free place or
  const SoldierModel* host = nullptr;  // with the newcomer already in one of its places
  bool placesRead = false;
  std::size_t firstPlace = 0;
  std::size_t placeCount = 0;
};
// Whom a soldier accepts as a newcomer: anyone; only an open one (a soldier
// in no fight that is not open itself); only those its fight's host already
// holds in one of its places; nobody.
enum class Accepts : uint8_t { Anyone, OpenOnly, HostsOnly, Nobody };
struct PairingCandidate {
  uint32_t first, second;  // soldiers, by their place in the table
  int32_t firstPlace, secondPlace;
};
struct PairingTaken {
  uint32_t first;
  int32_t place;  // the second soldier's place
  int32_t next;   // the soldier's next entry, -1 for none
};
// Kept between calls so that a step's pairings allocate nothing once the
// lists have grown; every call starts them empty.
struct PairingScratch {
  std::vector<PairingPlace> places;
  std::vector<PairingFacts> facts;
  std::vector<uint32_t> enemiesWithoutFight;
  std::vector<Accepts> accepts;
  std::vector<uint32_t> acceptingEnemies;                 // accept anyone or the open
  std::vector<std::pair<int32_t, uint32_t>> freeByID;     // soldier id, place in the table
  std::vector<std::pair<uint32_t, uint32_t>> hostedPairs;  // own soldier, enemy; by the host's places
  std::vector<uint32_t> hosted;
  std::vector<PairingCandidate> candidates;
  std::vector<Fixed32> distances;
  std::vector<uint32_t> order;
  std::vector<uint64_t> keys, next;
  std::vector<int32_t> placeAsFirst, asSecondHead;
  std::vector<PairingTaken> asSecond;
  std::vector<PairingRow> rows;
  std::vector<PairingSlot> slots;
  std::vector<PairingClaim> claims;
};

// The indices of the distances in ascending order, equal ones in their own
// order: the raw values above the smallest, each packed above its index so
// that no two are equal, sorted by comparison when few or else by a radix
// sort a byte a pass over the distance bits, whose passes read the keys in
// order and branch on nothing they hold (a stable comparison sort for a
// spread of more than 2^32).
void ByDistance(const std::vector<Fixed32>& distances, PairingScratch& scratch) {
  std::vector<uint32_t>& order = scratch.order;
  const std::size_t n = distances.size();
  order.resize(n);
  if (n < 2) {
    if (n == 1) order[0] = 0;
    return;
  }
  int64_t lowest = distances[0].RawValue(), highest = lowest;
  for (Fixed32 d : distances) {
    lowest = std::min(lowest, d.RawValue());
    highest = std::max(highest, d.RawValue());
  }
  const uint64_t spread = static_cast<uint64_t>(highest) - static_cast<uint64_t>(lowest);
  if (spread >> 32 != 0) {
    for (std::size_t i = 0; i < n; ++i) order[i] = static_cast<uint32_t>(i);
    std::stable_sort(order.begin(), order.end(), [&](uint32_t a, uint32_t b) { return distances[a] < distances[b]; });
    return;
  }
  std::vector<uint64_t>& keys = scratch.keys;
  keys.resize(n);
  for (std::size_t i = 0; i < n; ++i)
    keys[i] = ((static_cast<uint64_t>(distances[i].RawValue()) - static_cast<uint64_t>(lowest)) << 32) | i;
  if (n < 64) {
    std::sort(keys.begin(), keys.end());
  } else {
    std::vector<uint64_t>& next = scratch.next;
    next.resize(n);
    // The low 32 bits are the indices, already in order.
    for (int shift = 32; shift < 64 && (spread >> (shift - 32)) != 0; shift += 8) {
      std::array<uint32_t, 257> start{};
      for (uint64_t k : keys) ++start[((k >> shift) & 0xFFu) + 1];
      for (std::size_t b = 1; b < start.size(); ++b) start[b] += start[b - 1];
      for (uint64_t k : keys) next[start[(k >> shift) & 0xFFu]++] = k;
      keys.swap(next);
    }
  }
  for (std::size_t i = 0; i < n; ++i) order[i] = static_cast<uint32_t>(keys[i]);
}

// The soldiers of the table named in the host's first count places, in
// table order, each once; byID holds the candidates sorted by id.
void HostedSoldiers(const SoldierModel& host, int32_t count, const std::vector<std::pair<int32_t, uint32_t>>& byID,
                    std::vector<uint32_t>& out) {
  out.clear();
  const std::vector<int32_t>& slots = host.CurrentState.MeleeFightSlots;
  for (int32_t k = 0; k < count; ++k) {
    const int32_t id = slots[static_cast<std::size_t>(k)];
    if (id == SoldierModel::NoSoldier) continue;
    auto at = std::lower_bound(byID.begin(), byID.end(), std::pair<int32_t, uint32_t>(id, 0));
    if (at != byID.end() && at->first == id) out.push_back(at->second);
  }
  std::sort(out.begin(), out.end());
  out.erase(std::unique(out.begin(), out.end()), out.end());
}

// Soldier k of the table as the rows of a closest-first pairing: each of its
// free places, or its position less a distance.
template <typename PlacesOf>
void AppendRows(PairingFacts& f, std::size_t k, bool places, Fixed32 less, PlacesOf& placesOf,
                std::vector<PairingRow>& rows) {
  const auto first = static_cast<uint32_t>(k);
  if (places)
    placesOf(f, [&](PairingPlace p) { rows.push_back({p.position, Fixed32::Zero, first, p.index}); });
  else
    rows.push_back({f.soldier->Position(), less, first, 0});
}
// Soldier k as slots: each of its free places, or its position.
template <typename PlacesOf>
void AppendSlots(PairingFacts& f, std::size_t k, bool places, PlacesOf& placesOf,
                 std::vector<PairingSlot>& slots) {
  const auto owner = static_cast<uint32_t>(k);
  if (places)
    placesOf(f, [&](PairingPlace p) { slots.push_back({p.position, owner, p.index}); });
  else
    slots.push_back({f.soldier->Position(), owner, 0});
}

// The pairings of two units of which no soldier is in a fight and all are
// open, closest first (ClosestFirstPairings): the rows are the soldiers that
// come first in a pairing, the slots the places they may take. With
// cavalry on one side its places are the slots and the other side's
// soldiers the rows; two cavalry units pair place with place; two infantry
// units position with position, less the first soldier's fight distance.
// False when the points lie too far apart; nothing is claimed then.
template <typename PlacesOf>
bool TakeOpeningPairings(std::vector<PairingFacts>& facts, std::size_t ownCount, bool ownCavalry,
                         bool enemyCavalry, Vector2D offset, PlacesOf& placesOf, PairingScratch& scratch) {
  std::vector<PairingRow>& rows = scratch.rows;
  std::vector<PairingSlot>& slots = scratch.slots;
  rows.clear();
  slots.clear();
  const std::size_t count = facts.size();
  auto asRows = [&](std::size_t from, std::size_t to, bool places) {
    for (std::size_t k = from; k < to; ++k) {
      const Fixed32 less =
          places || ownCavalry || enemyCavalry ? Fixed32::Zero : facts[k].soldier->MeleeFightDistance(false);
      AppendRows(facts[k], k, places, less, placesOf, rows);
    }
  };
  auto asSlots = [&](std::size_t from, std::size_t to, bool places) {
    for (std::size_t k = from; k < to; ++k) AppendSlots(facts[k], k, places, placesOf, slots);
  };
  if (ownCount == 0 || ownCount == count) return true;  // no pairs
  PairingTie tie = PairingTie::FirstThenOwner;
  if (ownCavalry && !enemyCavalry) {
    asRows(ownCount, count, false);
    asSlots(0, ownCount, true);
    tie = PairingTie::OwnerThenFirst;
  } else {
    asRows(0, ownCount, ownCavalry);
    if (rows.empty()) return true;  // no free places
    asSlots(ownCount, count, enemyCavalry);
  }
  std::vector<PairingClaim>& claims = scratch.claims;
  claims.clear();
  if (!ClosestFirstPairings(rows, slots, offset, tie, claims)) return false;
  for (const PairingClaim& c : claims)
    facts[c.first].soldier->ClaimMeleeTarget(c.firstPlace, *facts[c.second].soldier, c.secondPlace);
  return true;
}

}  // namespace

// ---- melee step and pairing ----

void UnitModel::UpdateMelee() {
  UnitModel* enemy = Enemy();
  if (!enemy || enemy->IsDead()) {
    Frightened(false);
    bool wait = (Army->EnemyArmy && Army->EnemyArmy->IsDead()) || CurrentState.SwapUnit != NoUnit;
    ChangeState(wait ? StateType::MeleeWait : StateType::Regroup);
    return;
  }
  if (enemy->IsMeleeFighting()) {
    if (CurrentState.TryFrightenMeleeEnemy) {
      TryToBattleCryEnemy();
      TryToWarCryEnemy();
      CurrentState.TryFrightenMeleeEnemy = false;
    }
    UpdateFightOpportunities();
  }
  CreateReinforcements();
  bool againstEnemy = (static_cast<uint32_t>(m_simulation->TimestepIndex()) & 2u) != 0;
  ResolveCollisons(againstEnemy ? *enemy : *this, Fixed32::One);
}

void UnitModel::UpdateFightOpportunities() {
  UnitModel* enemy = Enemy();
  if (!enemy || UniqueID >= enemy->UniqueID) return;
  Vector2D offset = CurrentState.MeleeOverlayPositions ? AliveCentrePosition() - enemy->AliveCentrePosition() : Vector2D();
  CurrentState.MeleeOverlayPositions = false;
  auto distance = [&](Vector2D first, Vector2D second) { return (first - second - offset).Magnitude(); };

  static thread_local PairingScratch scratch;
  std::vector<PairingPlace>& places = scratch.places;
  places.clear();
  auto placesOf = [&](PairingFacts& f, auto&& each) {
    if (!f.placesRead) {
      f.placesRead = true;
      f.firstPlace = places.size();
      f.soldier->AppendFreeMeleePlaces(places);
      f.placeCount = places.size() - f.firstPlace;
    }
    // By value: reading another soldier's places may move the list.
    for (std::size_t k = f.firstPlace; k < f.firstPlace + f.placeCount; ++k) each(PairingPlace(places[k]));
  };
  // Whom x accepts as a newcomer from the other unit; newcomersEnemySide is
  // the side of x, seen from the newcomer's unit. A newcomer must itself be
  // in no fight.
  auto acceptsOf = [](PairingFacts& x, SideType newcomersEnemySide) {
    if (!x.hasFight) return x.open ? Accepts::Anyone : Accepts::OpenOnly;  // no fight id, so no fight
    if (!x.open) return Accepts::Nobody;
    if (!x.fightRead) {
      x.fightRead = true;
      if (const MeleeFight* fight = x.soldier->CurrentMeleeFight()) {
        x.fightless = false;
        x.canLeave = fight->SoldierCanLeaveFight(*x.soldier);
        const SoldierModel* first = fight->GetFighter(newcomersEnemySide);
        x.joinable = first && !fight->HasFriends(*first) && !fight->IsWaitingForSteal();
        if (x.joinable) {
          x.freePlace = first->HasFreeMeleeFightSlot();
          x.host = first;
        }
      }
    }
    if (x.fightless || x.canLeave || (x.joinable && x.freePlace)) return Accepts::Anyone;
    return x.joinable ? Accepts::HostsOnly : Accepts::Nobody;
  };
  // Only a soldier in no fight may start one: most steps of a melee find
  // none without a target and end here.
  auto free = [](const SoldierModel* x) { return !x->HasMeleeMoveTarget() && !x->HasMeleeFight(); };
  if (std::none_of(AliveSoldiers.begin(), AliveSoldiers.end(), free) &&
      std::none_of(enemy->AliveSoldiers.begin(), enemy->AliveSoldiers.end(), free))
    return;
  // One table of the soldiers that may be paired: this unit's, then the
  // enemy's; and the enemy's that are in no fight, in the same order.
  std::vector<PairingFacts>& facts = scratch.facts;
  facts.clear();
  auto factsOf = [](SoldierModel* x) {
    PairingFacts f;
    f.soldier = x;
    f.hasFight = x->HasMeleeFight();
    f.open = !x->IsFleeing() && !x->Unit->IsTaunted();
    return f;
  };
  bool anyOwnWithoutFight = false;
  for (SoldierModel* s : AliveSoldiers)
    if (!s->HasMeleeMoveTarget()) {
      facts.push_back(factsOf(s));
      anyOwnWithoutFight |= !facts.back().hasFight;
    }
  const std::size_t ownCount = facts.size();
  std::vector<uint32_t>& enemiesWithoutFight = scratch.enemiesWithoutFight;
  enemiesWithoutFight.clear();
  for (SoldierModel* e : enemy->AliveSoldiers)
    if (!e->HasMeleeMoveTarget()) {
      facts.push_back(factsOf(e));
      if (!facts.back().hasFight) enemiesWithoutFight.push_back(static_cast<uint32_t>(facts.size() - 1));
    }

  const bool ownCavalry = IsCavalry();
  const bool enemyCavalry = enemy->IsCavalry();
  // At first contact no soldier of either unit is in a fight and all are
  // open, so any two may pair and the pairings only need each soldier and
  // each place taken once: they are found closest first without making every
  // pair (a quarter of a million of them for two units of 160).
  if (!PairingMakesEveryPair() &&
      std::none_of(facts.begin(), facts.end(), [](const PairingFacts& f) { return f.hasFight || !f.open; }) &&
      TakeOpeningPairings(facts, ownCount, ownCavalry, enemyCavalry, offset, placesOf, scratch))
    return;

  // The candidate pairings in the order of the walk over both units: this
  // unit's soldiers in turn, each with the enemy's in turn.
  std::vector<PairingCandidate>& candidates = scratch.candidates;
  std::vector<Fixed32>& distances = scratch.distances;
  candidates.clear();
  distances.clear();
  auto add = [&](std::size_t first, int32_t firstPlace, std::size_t second, int32_t secondPlace, Fixed32 d) {
    candidates.push_back({static_cast<uint32_t>(first), static_cast<uint32_t>(second), firstPlace, secondPlace});
    distances.push_back(d);
  };
  // The pairings of two soldiers that may fight: the newcomer (the one in no
  // fight, when the other is in one) with each free place of the other.
  auto pair = [&](std::size_t si, std::size_t ei) {
    PairingFacts& fs = facts[si];
    PairingFacts& fe = facts[ei];
    if (fs.hasFight || fe.hasFight) {
      const std::size_t joiner = fs.hasFight ? ei : si;
      const std::size_t host = fs.hasFight ? si : ei;
      if (facts[joiner].soldier->Unit->IsCavalry()) {
        placesOf(facts[joiner], [&](PairingPlace i) {
          placesOf(facts[host], [&](PairingPlace j) { add(joiner, i.index, host, j.index, distance(i.position, j.position)); });
        });
      } else {
        placesOf(facts[host], [&](PairingPlace j) {
          add(joiner, 0, host, j.index, distance(facts[joiner].soldier->Position(), j.position));
        });
      }
    } else if (ownCavalry && enemyCavalry) {
      placesOf(fs, [&](PairingPlace i) {
        placesOf(facts[ei], [&](PairingPlace j) { add(si, i.index, ei, j.index, distance(i.position, j.position)); });
      });
    } else if (ownCavalry || enemyCavalry) {
      const std::size_t c = ownCavalry ? si : ei;
      const std::size_t f = ownCavalry ? ei : si;
      placesOf(facts[c], [&](PairingPlace j) { add(f, 0, c, j.index, distance(facts[f].soldier->Position(), j.position)); });
    } else {
      add(si, 0, ei, 0,
          distance(fs.soldier->Position(), fe.soldier->Position()) - fs.soldier->MeleeFightDistance(enemyCavalry));
    }
  };
  // Soldiers in no fight, sorted by id, to find those a host names in its places.
  auto freeByID = [&](std::size_t from, std::size_t to) -> const std::vector<std::pair<int32_t, uint32_t>>& {
    std::vector<std::pair<int32_t, uint32_t>>& byID = scratch.freeByID;
    byID.clear();
    for (std::size_t k = from; k < to; ++k)
      if (!facts[k].hasFight) byID.emplace_back(facts[k].soldier->ID, static_cast<uint32_t>(k));
    std::sort(byID.begin(), byID.end());
    return byID;
  };

  // What the enemy's soldiers accept of this unit's soldiers in no fight; for
  // those that take only whom their host holds, the pairs (own, enemy) so named.
  std::vector<uint32_t>& acceptingEnemies = scratch.acceptingEnemies;
  std::vector<std::pair<uint32_t, uint32_t>>& hostedPairs = scratch.hostedPairs;
  std::vector<Accepts>& accepts = scratch.accepts;
  acceptingEnemies.clear();
  hostedPairs.clear();
  accepts.assign(facts.size(), Accepts::Nobody);
  if (anyOwnWithoutFight) {
    bool anyHostsOnly = false;
    for (std::size_t ei = ownCount; ei < facts.size(); ++ei) {
      accepts[ei] = acceptsOf(facts[ei], EnemySide());
      if (accepts[ei] == Accepts::Anyone || accepts[ei] == Accepts::OpenOnly)
        acceptingEnemies.push_back(static_cast<uint32_t>(ei));
      anyHostsOnly |= accepts[ei] == Accepts::HostsOnly;
    }
    if (anyHostsOnly) {
      const auto& byID = freeByID(0, ownCount);
      const SoldierModel* newcomer = facts[byID.front().second].soldier;  // any of this unit's
      for (std::size_t ei = ownCount; ei < facts.size(); ++ei) {
        if (accepts[ei] != Accepts::HostsOnly) continue;
        const SoldierModel& host = *facts[ei].host;
        HostedSoldiers(host, host.MeleeFightSlotCount(newcomer), byID, scratch.hosted);
        for (uint32_t si : scratch.hosted) hostedPairs.emplace_back(si, static_cast<uint32_t>(ei));
      }
      std::sort(hostedPairs.begin(), hostedPairs.end());
    }
  }
  // Soldiers in no fight joining fights of the other unit whose hosts take
  // anyone pair with each free place of those hosts: once the melee is under
  // way the most pairs of all. Both ways, this unit's soldiers joining the
  // enemy's fights and the enemy's joining this unit's, they are found
  // closest first and merged with the other pairs as those are taken.
  struct Joining {
    ClosestPairs pairs;
    std::vector<PairingRow> rows;
    std::vector<PairingSlot> slots;
    bool on = false;
  };
  static thread_local std::array<Joining, 2> joinings;
  Joining& toEnemy = joinings[0];
  Joining& toOwn = joinings[1];
  toEnemy.on = toOwn.on = false;
  auto start = [&](Joining& j, PairingTie tie) {
    j.on = !j.rows.empty() && j.pairs.Start(j.rows, j.slots, offset, tie);
  };
  if (facts.size() < ClosestPairs::kSoldierLimit && !PairingMakesEveryPair()) {
    if (anyOwnWithoutFight) {
      toEnemy.rows.clear();
      toEnemy.slots.clear();
      for (uint32_t ei : acceptingEnemies)
        if (facts[ei].hasFight) AppendSlots(facts[ei], ei, true, placesOf, toEnemy.slots);
      if (!toEnemy.slots.empty())
        for (std::size_t si = 0; si < ownCount; ++si)
          if (!facts[si].hasFight)
            AppendRows(facts[si], si, ownCavalry, Fixed32::Zero, placesOf, toEnemy.rows);
      start(toEnemy, PairingTie::FirstThenOwner);
    }
    if (!enemiesWithoutFight.empty()) {
      toOwn.rows.clear();
      toOwn.slots.clear();
      for (std::size_t si = 0; si < ownCount; ++si)
        if (facts[si].hasFight && acceptsOf(facts[si], enemy->EnemySide()) == Accepts::Anyone)
          AppendSlots(facts[si], si, true, placesOf, toOwn.slots);
      if (!toOwn.slots.empty())
        for (uint32_t ei : enemiesWithoutFight)
          AppendRows(facts[ei], ei, enemyCavalry, Fixed32::Zero, placesOf, toOwn.rows);
      start(toOwn, PairingTie::OwnerThenFirst);
    }
  }
  const std::vector<std::pair<int32_t, uint32_t>>* enemyFreeByID = nullptr;
  std::size_t hostedAt = 0;
  for (std::size_t si = 0; si < ownCount; ++si) {
    PairingFacts& fs = facts[si];
    if (fs.hasFight) {
      // A soldier in a fight pairs only with enemies in none, as they accept it.
      if (enemiesWithoutFight.empty()) continue;
      const Accepts a = acceptsOf(fs, enemy->EnemySide());
      if (a == Accepts::Anyone) {
        if (!toOwn.on)
          for (uint32_t ei : enemiesWithoutFight) pair(si, ei);
      } else if (a == Accepts::HostsOnly) {
        if (!enemyFreeByID) enemyFreeByID = &freeByID(ownCount, facts.size());
        HostedSoldiers(*fs.host, fs.host->MeleeFightSlotCount(facts[enemiesWithoutFight.front()].soldier), *enemyFreeByID,
                       scratch.hosted);
        for (uint32_t ei : scratch.hosted) pair(si, ei);
      }
      continue;
    }
    // The enemies that accept anyone or the open, merged in table order with
    // those whose host holds this soldier.
    while (hostedAt < hostedPairs.size() && hostedPairs[hostedAt].first < si) ++hostedAt;
    std::size_t h = hostedAt;
    for (uint32_t ei : acceptingEnemies) {
      for (; h < hostedPairs.size() && hostedPairs[h].first == si && hostedPairs[h].second < ei; ++h)
        pair(si, hostedPairs[h].second);
      if ((accepts[ei] == Accepts::Anyone || fs.open) && !(toEnemy.on && facts[ei].hasFight)) pair(si, ei);
    }
    for (; h < hostedPairs.size() && hostedPairs[h].first == si; ++h) pair(si, hostedPairs[h].second);
  }
  if (candidates.empty() && !toEnemy.on && !toOwn.on) return;

  // The pairings are taken closest first (of equal distances the earlier
  // one), each unless it conflicts with one taken before it: the same
  // pairings, claimed in the same order, as taking the closest one left and
  // striking out those that conflict with it, again and again. A pairing
  // conflicts with a taken one when it has the same first soldier; when its
  // first soldier is the taken one's second and either its second soldier is
  // the taken one's first or its first place is the taken one's second place;
  // or when its second soldier holds the same place as the taken one's first
  // or second soldier did.
  ByDistance(distances, scratch);
  // For each soldier: the place it holds as the first soldier of a taken
  // pairing (at most one), and the taken pairings in which it is the second.
  constexpr int32_t kNotFirst = INT32_MIN;
  std::vector<int32_t>& placeAsFirst = scratch.placeAsFirst;
  std::vector<int32_t>& asSecondHead = scratch.asSecondHead;
  std::vector<PairingTaken>& asSecond = scratch.asSecond;
  placeAsFirst.assign(facts.size(), kNotFirst);
  asSecondHead.assign(facts.size(), -1);
  asSecond.clear();
  auto take = [&](const PairingCandidate& c) __attribute__((always_inline)) {
    if (placeAsFirst[c.first] != kNotFirst) return false;
    if (placeAsFirst[c.second] == c.secondPlace) return false;
    for (int32_t k = asSecondHead[c.first]; k >= 0; k = asSecond[static_cast<std::size_t>(k)].next)
      if (asSecond[static_cast<std::size_t>(k)].first == c.second ||
          asSecond[static_cast<std::size_t>(k)].place == c.firstPlace)
        return false;
    for (int32_t k = asSecondHead[c.second]; k >= 0; k = asSecond[static_cast<std::size_t>(k)].next)
      if (asSecond[static_cast<std::size_t>(k)].place == c.secondPlace) return false;
    placeAsFirst[c.first] = c.firstPlace;
    asSecond.push_back({c.first, c.secondPlace, asSecondHead[c.second]});
    asSecondHead[c.second] = static_cast<int32_t>(asSecond.size() - 1);
    facts[c.first].soldier->ClaimMeleeTarget(c.firstPlace, *facts[c.second].soldier, c.secondPlace);
    return true;
  };
  // The walk made every pair of this unit's soldiers in turn, each with the
  // enemy's in turn, each pair's places in turn: of equal distances the
  // pair earlier in that order goes first.
  auto walkOrder = [](const PairingCandidate& c) {
    return ClosestPairs::Tie(std::min(c.first, c.second), std::max(c.first, c.second), c.firstPlace,
                             c.secondPlace);
  };
  auto before = [](int64_t d, uint64_t tie, const ClosestPairs::Pair& p) {
    return d < p.distance || (d == p.distance && tie < p.tie);
  };
  std::size_t next = 0;
  for (;;) {
    const ClosestPairs::Pair* p = nullptr;
    Joining* from = nullptr;
    for (Joining& j : joinings)
      if (const ClosestPairs::Pair* q = j.on ? j.pairs.Next() : nullptr;
          q && (!p || before(q->distance, q->tie, *p))) {
        p = q;
        from = &j;
      }
    if (next < scratch.order.size()) {
      const uint32_t k = scratch.order[next];
      if (!p || before(distances[k].RawValue(), walkOrder(candidates[k]), *p)) {
        take(candidates[k]);
        ++next;
        continue;
      }
    } else if (!p) {
      break;
    }
    const PairingRow& r = from->rows[p->row];
    const PairingSlot& slot = from->slots[p->slot];
    if (take({r.first, slot.owner, r.firstPlace, slot.place})) from->pairs.SlotTaken(p->slot);
    from->pairs.Drop(placeAsFirst[r.first] != kNotFirst);
  }
}

// ---- melee line ----

void UnitModel::UpdateMeleeWait(Fixed32 deltaTime) {
  if (CurrentState.InSlotChange) {
    UpdateSlotChange(deltaTime);
    return;
  }
  if (X() >= 1) {
    ChangeState(StateType::Wait);
    return;
  }
  if (Army->IsFinished()) return;
  UnitModel* enemy = Enemy();
  if (enemy && !enemy->IsRegrouping()) {
    ChangeState(StateType::MeleeFight);
    return;
  }
  ResolveCollisons(*this, Fixed32::One);
  CreateReinforcements();
  UnitModel* front = GetAliveEnemyUnitInFront();
  if (front) {
    if (front->X() == X() && front->Y() == Y()) {
      if (front->IsMeleeWaiting()) {
        SetEnemy(front);
        front->SetEnemy(this);
        ChangeState(StateType::MeleeFight);
      }
    } else if (front->IsSwarmed() && HasRangeAttack()) {
      TurnToRangedFire();
    }
    return;
  }
  UnitModel* above = nullptr;
  UnitModel* below = nullptr;
  GetVerticalEnemies(above, below);
  UnitModel* taken = above;
  if (above && below)
    taken = below->AliveSoldiers.size() < above->AliveSoldiers.size() ? below : above;
  else if (below)
    taken = below;
  if (taken) {
    taken->SetEnemy(this);
    SetEnemy(taken);
    CurrentState.Y = taken->Y();
    CurrentState.FrontPosition.y = Army->UnitStartPosition(X(), Y()).y;
    ChangeState(StateType::Regroup);
  } else if (HasRangeAttack()) {
    TurnToRangedFire();
  }
}

void UnitModel::TurnToRangedFire() {
  if (UnitModel* future = FutureRangeEnemy()) SetRangeAttackEnemy(future);
  ChangeState(StateType::MeleeRange);
}

void UnitModel::UpdateMeleeRange(Fixed32 deltaTime) {
  if (CurrentState.InSlotChange) {
    UpdateSlotChange(deltaTime);
    return;
  }
  const UnitModel* front = GetAliveEnemyUnitInFront();
  if ((front && !front->IsSwarmed()) || HasVerticalEnemies()) {
    CurrentState.RangeEnemy = NoUnit;
    ChangeState(StateType::MeleeWait);
    return;
  }
  if (CurrentState.RangeEnemy != NoUnit) TimestepUpdateRange(deltaTime);
  CreateReinforcements();
}

void UnitModel::GetVerticalEnemies(UnitModel*& above, UnitModel*& below) const {
  auto search = [&](int32_t direction) -> UnitModel* {
    for (int32_t step = 1; step <= 2; ++step) {
      int32_t lane = Y() + direction * step;
      if (lane < 0 || lane > 2) return nullptr;
      if (Army->GetEnabledAliveFrontUnit(lane)) return nullptr;
      UnitModel* candidate = Army->EnemyArmy ? Army->EnemyArmy->GetEnabledAliveFrontUnit(lane) : nullptr;
      if (!candidate) continue;
      bool inLine = candidate->IsMeleeWaiting() || candidate->IsMeleeRanging();
      return inLine && candidate->CurrentState.StateStartTimeStep >= CurrentState.StateStartTimeStep ? candidate
                                                                                                     : nullptr;
    }
    return nullptr;
  };
  above = search(1);
  below = search(-1);
}

bool UnitModel::HasVerticalEnemies() const {
  UnitModel* above = nullptr;
  UnitModel* below = nullptr;
  GetVerticalEnemies(above, below);
  return above || below;
}

// ---- taunts ----

bool UnitModel::CanTaunt(const UnitModel& target) const {
  if (CurrentState.InSlotChange || HasRangeAttack() || !IsMeleeWaiting() || GetAliveEnemyUnitInFront()) return false;
  if (!target.IsEnabled() || !target.IsAlive() || target.Army == Army || !IsInAdjacentLane(target) ||
      target.CurrentState.InSlotChange || target.IsSwarmed())
    return false;
  if (target.IsWaiting()) return true;
  return target.IsMeleeFighting() && !target.Army->GetAliveUnit(target.X() + 1, target.Y());
}

bool UnitModel::CanTauntAnyone() const {
  if (!Army->EnemyArmy) return false;
  return std::any_of(Army->EnemyArmy->EnabledAliveUnits.begin(), Army->EnemyArmy->EnabledAliveUnits.end(),
                     [&](const UnitModel* u) { return CanTaunt(*u); });
}

void UnitModel::TauntEnemy(UnitModel& enemyUnit) {
  SetEnemy(&enemyUnit);
  CurrentState.TauntedEnemy = enemyUnit.UniqueID;
  ChangeState(StateType::MeleeTaunt);
  enemyUnit.CurrentState.RangeEnemy = NoUnit;
  enemyUnit.CurrentState.TauntingEnemy = UniqueID;
  enemyUnit.ChangeState(StateType::Taunted);
}

void UnitModel::UpdateTaunt() {
  UnitModel* enemy = Enemy();
  if (!enemy) return;
  if (enemy->UniqueID == CurrentState.TauntedEnemy && enemy->IsAlive()) {
    if (enemy->IsMeleeWaiting() || AnySoldiersInMeleeFight()) {
      CurrentState.TauntedEnemy = NoUnit;
      enemy->SetEnemy(this);
      ChangeState(StateType::MeleeFight);
    } else {
      CreateReinforcements();
    }
    return;
  }
  CurrentState.Enemy = NoUnit;
  CurrentState.TauntedEnemy = NoUnit;
  ChangeState(StateType::MeleeWait);
}

void UnitModel::UpdateTaunted() {
  if (UnitModel* taunter = Lookup(CurrentState.TauntingEnemy)) {
    if (AnySoldiersInMeleeFight()) return;
    if (UnitModel* old = Enemy()) old->SetEnemy(nullptr);
    CurrentState.X = 0;
    SetEnemy(taunter);
    CurrentState.TauntingEnemy = NoUnit;
    CurrentState.Y = taunter->Y();
    CurrentState.FrontPosition = taunter->CurrentState.FrontPosition;
    ChangeState(StateType::Regroup);
    return;
  }
  UnitModel* enemy = Enemy();
  if (!enemy || !enemy->IsAlive()) {
    ChangeState(StateType::Regroup);
    return;
  }
  if (AnySoldiersInMeleeFight()) {
    ChangeState(StateType::MeleeFight);
    return;
  }
  CurrentState.X = 0;
  CurrentState.Y = enemy->Y();
  CurrentState.FrontPosition = enemy->CurrentState.FrontPosition;
  CreateReinforcements();
}

// ---- fright ----

void UnitModel::Frightened(bool value) {
  if (CurrentState.Frightened == value) return;
  CurrentState.Frightened = value;
  if (!value) return;
  CurrentState.MeleeDelayToNextFleeCheck = Fixed32::Two;
  EndPower();
}

int32_t UnitModel::GetEquipmentValue(EquipmentItemType itemType) const {
  if (!BattleSystemSetup::IsMedalPaidFor(InstanceSettings, itemType)) return 0;
  return TuningRead(Army->Tuning(), [&](const BattleSystemSetup& t) { return t.GetEquipmentValue(itemType); });
}

bool UnitModel::RollUnshakable() const {
  Fixed32 chance = Fixed32(GetEquipmentValue(EquipmentItemType::StDavidMedal)) / Fixed32::OneHundred;
  return chance > Fixed32::Zero && m_simulation->Random.Roll(chance);
}

void UnitModel::FrightenEnemy() {
  UnitModel* enemy = Enemy();
  if (!enemy) return;
  enemy->Frightened(true);
  enemy->EndActiveSkill();
  enemy->EndPower();
}

void UnitModel::TryToWarCryEnemy() {
  if (CurrentState.ActivePowerType != PowerType::WarCry) return;
  UnitModel* enemy = Enemy();
  if (enemy && !enemy->RollUnshakable()) FrightenEnemy();
}

void UnitModel::TryToBattleCryEnemy() {
  if (ActiveSkillType != SkillType::BattleCry || !IsMeleeFighting() || !HasActiveActiveSkill()) return;
  UnitModel* enemy = Enemy();
  if (enemy && enemy->IsMeleeFighting() && !enemy->RollUnshakable()) FrightenEnemy();
}

Fixed32 UnitModel::FleeChance() const {
  const UnitModel* enemy = Enemy();
  if (!enemy) return Fixed32::Zero;
  auto warCryValue = [&](int32_t rank) {
    if (rank == 0) return 0;
    return TuningRead(Army->Tuning(), [&](const BattleSystemSetup& t) {
      return t.GetPowerValue(PowerType::WarCry, rank, nullptr, UnitType::None);
    });
  };
  Fixed32 w(warCryValue(Army->EnemyArmy ? Army->EnemyArmy->GetPowerRank(PowerType::WarCry) : 0));
  Fixed32 b = enemy->ActiveSkillType == SkillType::BattleCry ? Fixed32(warCryValue(enemy->ActiveSkillRank))
                                                             : Fixed32::Zero;
  return Fixed32::Max(w, b) / Fixed32::OneHundred;
}

}  // namespace VozazaradAderaz
