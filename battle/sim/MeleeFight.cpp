#include "battle/sim/MeleeFight.h"

#include <algorithm>
#include <array>

#include "battle/sim/BattleSimulation.h"
#include "battle/sim/KillChances.h"
#include "battle/sim/SoldierModel.h"
#include "battle/sim/UnitModel.h"
#include "engine/core/format.h"
#include "base/ContainerExtensions.h"

namespace VozazaradAderaz {

namespace {

void HashList(StateHasher& h, const std::vector<int32_t>& list) {
  h.Count(list.size());
  for (int32_t id : list) h.Add(id);
}

void Erase(std::vector<int32_t>& list, int32_t id) {
  auto it = std::find(list.begin(), list.end(), id);
  if (it != list.end()) list.erase(it);
}

const char* BoolText(bool b) { return b ? "True" : "False"; }

// n / (n + m) for two fights' fighter counts: the share of a push the second
// fight takes. Small counts, the usual ones, come from a table made with the
// same division, which saves a 64-bit division at every push.
Fixed32 PushShare(std::size_t n, std::size_t m) {
  constexpr std::size_t kMaxCount = 15;
  static constexpr auto kShares = [] {
    std::array<std::array<Fixed32, kMaxCount + 1>, kMaxCount + 1> t{};
    for (std::size_t a = 0; a <= kMaxCount; ++a)
      for (std::size_t b = 0; b <= kMaxCount; ++b)
        t[a][b] = Fixed32(static_cast<int32_t>(a)) /
                  (Fixed32(static_cast<int32_t>(a)) + Fixed32(static_cast<int32_t>(b)));
    return t;
  }();
  if (n <= kMaxCount && m <= kMaxCount) return kShares[n][m];
  Fixed32 fn(static_cast<int32_t>(n));
  Fixed32 fm(static_cast<int32_t>(m));
  return fn / (fn + fm);
}

}  // namespace

void MeleeFight::ModelState::HashInto(StateHasher& h) const {
  h.Add(ID);
  HashList(h, Fighters);
  HashList(h, LeftFighters);
  HashList(h, RightFighters);
  h.Add(DelayToNextRoll);
  h.Add(PendingKillSide);
  h.Add(SlayThemAllKill);
  h.Add(EnrageKill);
  h.Add(CriticalStrikeKill);
  h.Add(Finished);
  h.Add(PendingAttackIsKill);
  h.Add(PendingAttackIsSlayThemAllKill);
  h.Add(PendingAttackIsEnrageKill);
  h.Add(PendingAttackIsCriticalStrikeKill);
  h.Add(PendingAttackSoldier);
  h.Add(PendingTargetSoldier);
  h.Add(BoundsCentre);
  h.Add(BoundsRadius);
}

MeleeFight::MeleeFight(int32_t id, SoldierModel& fighter1, SoldierModel& fighter2, BattleSimulation& simulation)
    : m_simulation(&simulation) {
  CurrentState.ID = id;
  AddFighter(fighter1);
  AddFighter(fighter2);
}

MeleeFight::MeleeFight(const TimelineInfo& info, BattleSimulation& simulation)
    : CurrentState(info.State), m_simulation(&simulation) {
  FightersChanged();
}

MeleeFight::~MeleeFight() {
  SetUnits(nullptr, nullptr);
}

void MeleeFight::SetTimelineInfo(const TimelineInfo& info) {
  CurrentState = info.State;
  FightersChanged();
}

void MeleeFight::FightersChanged() {
  m_fighters.clear();
  for (int32_t id : CurrentState.Fighters) m_fighters.push_back(&Fighter(id));
  UnitModel* left = nullptr;
  UnitModel* right = nullptr;
  for (SoldierModel* fighter : m_fighters) {
    UnitModel* unit = fighter->Unit;
    if (unit->Side() == SideType::Left) {
      if (!left) left = unit;
    } else if (unit->Side() == SideType::Right) {
      if (!right) right = unit;
    }
    if (left && right) break;
  }
  SetUnits(left, right);
}

void MeleeFight::SetUnits(UnitModel* left, UnitModel* right) {
  if (left == m_leftUnit && right == m_rightUnit) return;
  for (UnitModel* old : {m_leftUnit, m_rightUnit})
    if (old && old != left && old != right) old->RemoveMeleeFight(*this);
  for (UnitModel* now : {left, right})
    if (now && now != m_leftUnit && now != m_rightUnit) now->AddMeleeFight(*this);
  m_leftUnit = left;
  m_rightUnit = right;
}

SoldierModel* MeleeFight::Lookup(int32_t soldierID) const {
  return soldierID == NoSoldier ? nullptr : m_simulation->Battlefield().GetSoldier(soldierID);
}

SoldierModel& MeleeFight::Fighter(int32_t soldierID) const {
  // The fighter lists only ever hold ids of the battlefield's soldiers.
  return *m_simulation->Battlefield().GetSoldier(soldierID);
}

bool MeleeFight::Contains(const std::vector<int32_t>& list, const SoldierModel& soldier) const {
  return std::find(list.begin(), list.end(), soldier.ID) != list.end();
}

void MeleeFight::AddFighter(SoldierModel& newFighter) {
  CurrentState.Fighters.push_back(newFighter.ID);
  FightersChanged();
  UpdateBounds();
  if (newFighter.Unit->Side() == SideType::Left)
    CurrentState.LeftFighters.push_back(newFighter.ID);
  else
    CurrentState.RightFighters.push_back(newFighter.ID);
}

void MeleeFight::RemoveFighter(const SoldierModel& fighterToRemove) {
  Erase(CurrentState.Fighters, fighterToRemove.ID);
  FightersChanged();
  UpdateBounds();
  Erase(CurrentState.LeftFighters, fighterToRemove.ID);
  Erase(CurrentState.RightFighters, fighterToRemove.ID);
}

void MeleeFight::RemoveAllFighters() {
  while (!m_fighters.empty()) {
    SoldierModel& first = *m_fighters.front();
    first.LeaveMeleeFight(*this);
    RemoveFighter(first);
  }
}

SoldierModel* MeleeFight::GetFighter(SideType side) const {
  for (SoldierModel* s : m_fighters)
    if (s->Unit->Side() == side) return s;
  return nullptr;
}

int32_t MeleeFight::GetFighterCount(SideType side) const {
  return static_cast<int32_t>(SideList(side).size());
}

SoldierModel* MeleeFight::GetEnemyFighter(const SoldierModel& forFighter) const {
  const auto& enemies =
      Contains(CurrentState.LeftFighters, forFighter) ? CurrentState.RightFighters : CurrentState.LeftFighters;
  return enemies.empty() ? nullptr : &Fighter(enemies.front());
}

bool MeleeFight::HasFriends(const SoldierModel& fighter) const {
  return (Contains(CurrentState.LeftFighters, fighter) && CurrentState.LeftFighters.size() > 1) ||
         (Contains(CurrentState.RightFighters, fighter) && CurrentState.RightFighters.size() > 1);
}

bool MeleeFight::IsWaitingForSteal() const {
  for (const SoldierModel* fighter : m_fighters) {
    int32_t fight = fighter->CurrentState.MeleeFight;
    if (fight != NoFight && fight != ID()) return true;
  }
  return false;
}

bool MeleeFight::SoldierCanJoinFight(const SoldierModel& soldier) const {
  const SoldierModel* f = GetFighter(soldier.Unit->EnemySide());
  if (!f || HasFriends(*f) || IsWaitingForSteal()) return false;
  return f->HasFreeMeleeFightSlot() || f->HasEnemyInMeleeSlot(soldier);
}

bool MeleeFight::SoldierCanLeaveFight(const SoldierModel& soldier) const {
  return GetFighterCount(soldier.Unit->Side()) >= 2 && soldier.CurrentState.MeleeNewFight == NoFight;
}

bool MeleeFight::IsFacingAnEnemy(const SoldierModel& fighter) const {
  for (int32_t id : SideList(fighter.Unit->EnemySide()))
    if (fighter.IsFacing(Fighter(id))) return true;
  return false;
}

bool MeleeFight::TimestepUpdate(Fixed32 deltaTime) {
  ModelState& s = CurrentState;
  for (std::size_t i = 0; i < m_fighters.size();) {
    SoldierModel& f = *m_fighters[i];
    if (f.IsAlive()) {
      ++i;
      continue;
    }
    RemoveFighter(f);
    f.LeaveMeleeFight(*this);
  }
  if (const SoldierModel* a = PendingAttackSoldier(); a && a->IsDead()) {
    s.PendingAttackSoldier = NoSoldier;
    EndRound();
  }
  if (const SoldierModel* t = PendingTargetSoldier(); t && t->IsDead()) s.PendingTargetSoldier = NoSoldier;

  bool bothSides = !s.LeftFighters.empty() && !s.RightFighters.empty();
  if (bothSides || s.PendingAttackSoldier != NoSoldier) {
    if (IsWaitingForSteal()) return true;
    if (s.DelayToNextRoll <= Fixed32::Zero) {
      if (s.PendingKillSide == SideType::None) RollKillChances();
      s.DelayToNextRoll = m_simulation->GlobalSettings.SoldierMeleeKillChanceRollTime();
    } else {
      s.DelayToNextRoll -= deltaTime;
    }
    if (s.PendingAttackSoldier != NoSoldier) return true;

    bool ends = false;
    for (const SoldierModel* fighter : m_fighters) {
      const SoldierModel& f = *fighter;
      if (f.Unit->CurrentState.TauntingEnemy != UnitModel::NoUnit || f.InSlotChange() || f.Unit->Army->IsFinished()) {
        ends = true;
        break;
      }
    }
    if (!ends) {
      bool removed = false;
      for (std::size_t i = 0; i < m_fighters.size();) {
        SoldierModel& f = *m_fighters[i];
        if (!f.CurrentState.MustMeleeFightFlee) {
          ++i;
          continue;
        }
        RemoveFighter(f);
        f.LeaveMeleeFight(*this);
        removed = true;
      }
      bool changing = std::any_of(m_fighters.begin(), m_fighters.end(), [](const SoldierModel* f) {
        return f->CurrentState.MeleeNewFight != NoFight;
      });
      // A round needs both sides; the walk above may have emptied one.
      if (!removed && !changing && !s.LeftFighters.empty() && !s.RightFighters.empty()) StartRound();
      return true;
    }
  }
  s.Finished = true;
  RemoveAllFighters();
  return false;
}

void MeleeFight::RollKillChances() {
  ModelState& s = CurrentState;
  RandomSequence& random = m_simulation->Random;
  ListExtensions::Shuffle(s.Fighters, random);
  FightersChanged();
  const BattleSystemSetup* tuning = m_simulation->BattleSystemSettings.get();
  for (const SoldierModel* fighter : m_fighters) {
    const SoldierModel& f = *fighter;
    const SoldierModel* e = GetFighter(f.Unit->EnemySide());
    if (!e) continue;
    const UnitModel& unit = *f.Unit;
    Fixed32 boosted = unit.MeleeKillChance(e->Unit);
    Fixed32 base = KillChances::GetMeleeKillChance(tuning, unit, *e->Unit, false, false, false);
    Fixed32 r = random.NextFixed();
    bool slayThemAll = false, enrage = false, criticalStrike = false;
    bool activeSkill = unit.HasActiveActiveSkill();
    if (activeSkill && unit.ActiveSkillType == SkillType::CriticalStrike) {
      if (!(r < boosted)) continue;
      criticalStrike = r >= base;
    } else if (activeSkill && unit.ActiveSkillType == SkillType::Enrage) {
      if (!(r < boosted)) continue;
      enrage = r >= base;
    } else if (unit.ActivePowerType() == PowerType::SlayThemAll) {
      if (!(r < boosted)) continue;
      slayThemAll = r >= base;
    } else if (!random.Roll(boosted)) {
      continue;
    }
    s.PendingKillSide = unit.Side();
    s.SlayThemAllKill = slayThemAll;
    s.EnrageKill = enrage;
    s.CriticalStrikeKill = criticalStrike;
    return;
  }
}

void MeleeFight::StartRound() {
  ModelState& s = CurrentState;
  bool turning = false;
  for (SoldierModel* fighter : m_fighters) {
    SoldierModel& f = *fighter;
    if (f.Unit->IsCavalry() || IsFacingAnEnemy(f)) continue;
    SoldierModel* enemy = GetEnemyFighter(f);
    if (!enemy) continue;  // both sides are present whenever a round starts
    if (!turning) {
      turning = true;
      s.PendingAttackSoldier = f.ID;
      s.PendingTargetSoldier = enemy->ID;
      s.PendingAttackIsKill = false;
    } else {
      f.TurnToFacePosition(enemy->Position(), false);
    }
  }
  if (turning) return;

  if (s.PendingKillSide != SideType::None) {
    const auto& killers = SideList(s.PendingKillSide);
    const auto& victims = SideList(s.PendingKillSide == SideType::Left ? SideType::Right : SideType::Left);
    for (int32_t kid : killers) {
      const SoldierModel& k = Fighter(kid);
      for (int32_t vid : victims) {
        const SoldierModel& v = Fighter(vid);
        if ((k.Unit->IsCavalry() || k.IsFacing(v)) && (v.Unit->IsCavalry() || v.IsFacing(k))) {
          s.PendingAttackSoldier = kid;
          s.PendingTargetSoldier = vid;
          s.PendingAttackIsKill = true;
          s.PendingAttackIsSlayThemAllKill = s.SlayThemAllKill;
          s.PendingAttackIsEnrageKill = s.EnrageKill;
          s.PendingAttackIsCriticalStrikeKill = s.CriticalStrikeKill;
          return;
        }
      }
    }
    return;
  }

  RandomSequence& random = m_simulation->Random;
  int32_t a = random.Next(static_cast<int32_t>(s.LeftFighters.size()));
  int32_t b = random.Next(static_cast<int32_t>(s.RightFighters.size()));
  const SoldierModel& left = Fighter(s.LeftFighters[static_cast<std::size_t>(a)]);
  const SoldierModel& right = Fighter(s.RightFighters[static_cast<std::size_t>(b)]);
  // The right fighter is weighed with its own unit's chance against its own unit.
  Fixed32 wL = Fixed32::OneThousanth + left.Unit->MeleeKillChance(right.Unit);
  Fixed32 wR = Fixed32::OneThousanth + right.Unit->MeleeKillChance(right.Unit);
  if (random.Roll(wL / (wL + wR))) {
    s.PendingAttackSoldier = left.ID;
    s.PendingTargetSoldier = right.ID;
  } else {
    s.PendingAttackSoldier = right.ID;
    s.PendingTargetSoldier = left.ID;
  }
  s.PendingAttackIsKill = false;
}

void MeleeFight::EndRound() {
  ModelState& s = CurrentState;
  if (SoldierModel* a = PendingAttackSoldier()) {
    a->MeleeFightRoundEnded();
    s.PendingAttackSoldier = NoSoldier;
  }
  if (SoldierModel* t = PendingTargetSoldier()) {
    t->MeleeFightRoundEnded();
    s.PendingTargetSoldier = NoSoldier;
  }
  if (s.PendingAttackIsKill) s.PendingKillSide = SideType::None;
}

void MeleeFight::UpdateBounds() {
  ModelState& s = CurrentState;
  if (s.Fighters.size() < 2 || IsWaitingForSteal()) {
    s.BoundsCentre = Vector2D();
    s.BoundsRadius = Fixed32::Zero;
    return;
  }
  Vector2D sum;
  for (const SoldierModel* f : m_fighters) sum = sum + f->Position();
  Vector2D centre = sum / Fixed32(static_cast<int32_t>(s.Fighters.size()));
  Fixed32 largest = Fixed32::Zero;
  for (const SoldierModel* f : m_fighters) {
    Fixed32 d = (f->Position() - centre).MagnitudeSquared();
    if (d > largest) largest = d;
  }
  s.BoundsCentre = centre;
  s.BoundsRadius = Fixed32::ThreeTenth + Fixed32::Sqrt(largest);
}

void MeleeFight::ResolveCollisions(const std::vector<std::unique_ptr<MeleeFight>>& otherFights) {
  // Moves change the bounds' centres only, never a radius.
  if (CurrentState.BoundsRadius == Fixed32::Zero) return;
  for (const auto& other : otherFights) {
    MeleeFight& o = *other;
    if (ID() >= o.ID() || o.CurrentState.BoundsRadius == Fixed32::Zero) continue;
    if (Overlap(CurrentState.BoundsCentre, CurrentState.BoundsRadius, o.CurrentState.BoundsCentre,
                o.CurrentState.BoundsRadius))
      PushApart(o);
  }
}

namespace {

// The fights' bounds of a step in a uniform grid of square cells at least as
// wide as the longest reach between two fights (twice the largest radius):
// two fights whose bounds overlap lie in the same or in neighbouring cells.
// Each cell lists its fights through the bounds' own links.
class FightGrid {
 public:
  FightGrid(std::vector<int32_t>& heads, MeleeFight::Bounds* all) : m_heads(heads), m_all(all) {}

  // Sized for the given extent of centres (raw values) and reach; false when
  // the grid would not pay (the caller walks every pair instead).
  bool Lay(int64_t minX, int64_t minY, int64_t maxX, int64_t maxY, int64_t reach, std::size_t fights) {
    m_minX = minX;
    m_minY = minY;
    // A place's cell comes from a multiplication by the reciprocal of the
    // width, rounded down, which makes the cells a little wider than asked
    // (never narrower) and spares a division at every look-up.
    int64_t width = std::max(reach, kNarrowest);
    // Enough cells to spread the fights, not so many that clearing them costs more than the pass.
    const auto limit = static_cast<int64_t>(fights) * 2 + 8;
    for (;;) {
      m_scale = (int64_t{1} << kScaleBits) / width;
      m_columns = Scaled(maxX - minX) + 1;
      m_rows = Scaled(maxY - minY) + 1;
      if (m_columns * m_rows <= limit) break;
      width *= 2;
    }
    // Where a fight's neighbourhood holds more than an eighth of the cells
    // (a dense melee, where most fights overlap many others), looking up the
    // neighbours costs more than testing every later fight.
    const int64_t neighbourhood = std::min<int64_t>(m_columns, 3) * std::min<int64_t>(m_rows, 3);
    if (neighbourhood * 8 > m_columns * m_rows) return false;
    m_heads.assign(static_cast<std::size_t>(m_columns * m_rows), -1);
    return true;
  }

  // Places outside the laid extent (a push moves a fight a little) count to
  // the border cells: clamping keeps neighbours neighbours.
  __attribute__((always_inline)) int64_t Column(Vector2D centre) const {
    const int64_t d = centre.x.RawValue() - m_minX;
    return d < 0 ? 0 : std::min(Scaled(d), m_columns - 1);
  }
  __attribute__((always_inline)) int64_t Row(Vector2D centre) const {
    const int64_t d = centre.y.RawValue() - m_minY;
    return d < 0 ? 0 : std::min(Scaled(d), m_rows - 1);
  }
  __attribute__((always_inline)) int32_t CellOf(Vector2D centre) const { return static_cast<int32_t>(Row(centre) * m_columns + Column(centre)); }

  __attribute__((always_inline)) void Insert(int32_t k) {
    MeleeFight::Bounds& b = m_all[k];
    const int32_t cell = CellOf(b.centre);
    b.cell = cell;
    b.previous = -1;
    b.next = m_heads[static_cast<std::size_t>(cell)];
    if (b.next >= 0) m_all[b.next].previous = k;
    m_heads[static_cast<std::size_t>(cell)] = k;
  }

  // After the fight's centre moved: whether it changed cells.
  __attribute__((always_inline)) bool Follow(int32_t k) {
    MeleeFight::Bounds& b = m_all[k];
    if (b.cell < 0 || CellOf(b.centre) == b.cell) return false;
    if (b.previous >= 0)
      m_all[b.previous].next = b.next;
    else
      m_heads[static_cast<std::size_t>(b.cell)] = b.next;
    if (b.next >= 0) m_all[b.next].previous = b.previous;
    Insert(k);
    return true;
  }

  // The fights after place `after` in the list that lie in the cell of fight
  // k or a neighbouring one, in no particular order.
  __attribute__((always_inline)) void Near(int32_t k, int32_t after, std::vector<int32_t>& out) const {
    out.clear();
    const int64_t column = Column(m_all[k].centre);
    const int64_t row = Row(m_all[k].centre);
    for (int64_t r = std::max<int64_t>(row - 1, 0); r <= std::min(row + 1, m_rows - 1); ++r)
      for (int64_t c = std::max<int64_t>(column - 1, 0); c <= std::min(column + 1, m_columns - 1); ++c)
        for (int32_t f = m_heads[static_cast<std::size_t>(r * m_columns + c)]; f >= 0; f = m_all[f].next)
          if (f > after) out.push_back(f);
  }

 private:
  std::vector<int32_t>& m_heads;
  // Cells of at least 1/256 m, and distances of at most 2^31 raw (which
  // holds every place the caller lays out), keep the products in range.
  static constexpr int64_t kNarrowest = 256;
  static constexpr int kScaleBits = 32;
  static constexpr int64_t kFarthest = int64_t{1} << 31;
  // A distance (at least zero) in cell widths, rounded down.
  __attribute__((always_inline)) int64_t Scaled(int64_t distance) const { return (std::min(distance, kFarthest) * m_scale) >> kScaleBits; }

  MeleeFight::Bounds* m_all;
  int64_t m_scale = 1;
  int64_t m_minX = 0;
  int64_t m_minY = 0;
  int64_t m_columns = 1;
  int64_t m_rows = 1;
};

}  // namespace

void MeleeFight::ResolveCollisionsOfStep(const std::vector<std::unique_ptr<MeleeFight>>& fights, int32_t parity,
                                         std::vector<Bounds>& bounds) {
  // The same walk as each fight of the parity resolving its collisions in
  // turn, over copies of the bounds kept in one array: a push moves the two
  // fights, and sometimes (through a stealing fighter) others, whose copies
  // follow. Each fight pushes, in list order, the later fights its bounds
  // overlap when it comes to them; between two pushes nothing moves, so the
  // next one pushed is the first later fight that overlaps now, and only
  // fights in neighbouring cells of the grid can.
  static thread_local std::vector<MeleeFight*> moved;
  static thread_local std::vector<int32_t> cells;
  static thread_local std::vector<int32_t> nearby;
  const std::size_t count = fights.size();
  bounds.resize(count);
  // Below some forty fights testing every later fight is as fast as the grid.
  constexpr std::size_t kGridFights = 40;
  // Centres and radii this far from the origin keep every product of the
  // overlap test clear of wrapping (with room for the pushes of a step), so
  // that no pair the grid leaves out could test as overlapping.
  constexpr int64_t kGridLimit = int64_t{1} << 29;  // 8,192 m
  int64_t minX = 0, minY = 0, maxX = 0, maxY = 0, largest = 0;
  std::size_t withBounds = 0;
  bool gridSafe = true;
  // Field by field: a whole-record assignment is built on the stack and read
  // back in pieces that straddle its stores, which stalls every copy.
  for (std::size_t k = 0; k < count; ++k) {
    const MeleeFight& f = *fights[k];
    Bounds& b = bounds[k];
    b.centre = f.CurrentState.BoundsCentre;
    b.radius = f.CurrentState.BoundsRadius;
    b.id = f.ID();
    b.cell = -1;
    if (count < kGridFights || b.radius == Fixed32::Zero) continue;
    const int64_t x = b.centre.x.RawValue(), y = b.centre.y.RawValue(), r = b.radius.RawValue();
    if (x < -kGridLimit || x > kGridLimit || y < -kGridLimit || y > kGridLimit || r < -kGridLimit ||
        r > kGridLimit)
      gridSafe = false;
    if (withBounds++ == 0) {
      minX = maxX = x;
      minY = maxY = y;
    }
    minX = std::min(minX, x);
    maxX = std::max(maxX, x);
    minY = std::min(minY, y);
    maxY = std::max(maxY, y);
    largest = std::max(largest, r < 0 ? -r : r);
  }
  Bounds* const all = bounds.data();
  // A push moves the two fights and those of `moved`; their copies (and
  // grid places) follow. Whether one of them changed cells.
  auto push = [&](std::size_t i, std::size_t j, FightGrid* grid) __attribute__((always_inline)) {
    moved.clear();
    fights[i]->PushApart(*fights[j], &moved);
    all[i].centre = fights[i]->CurrentState.BoundsCentre;
    all[j].centre = fights[j]->CurrentState.BoundsCentre;
    bool changedCells = false;
    if (grid) {
      changedCells |= grid->Follow(static_cast<int32_t>(i));
      changedCells |= grid->Follow(static_cast<int32_t>(j));
    }
    for (const MeleeFight* f : moved) {
      // The list is in ascending id order, so is the copy.
      Bounds* at = std::lower_bound(all, all + count, f->ID(), [](const Bounds& b, int32_t id) { return b.id < id; });
      if (at == all + count || at->id != f->ID()) continue;
      at->centre = f->CurrentState.BoundsCentre;
      if (grid) changedCells |= grid->Follow(static_cast<int32_t>(at - all));
    }
    return changedCells;
  };

  FightGrid grid(cells, all);
  if (withBounds < kGridFights || !gridSafe || !grid.Lay(minX, minY, maxX, maxY, 2 * largest, withBounds)) {
    for (std::size_t i = 0; i < count; ++i) {
      if (all[i].id % 2 != parity || all[i].radius == Fixed32::Zero) continue;
      // Only fights of higher ids are pushed, and in the battlefield's list those come later.
      // The fight's own bounds held apart from the array: between two pushes nothing changes them.
      Vector2D centre = all[i].centre;
      const Fixed32 radius = all[i].radius;
      const int32_t id = all[i].id;
      for (std::size_t j = i + 1; j < count; ++j) {
        const Bounds& o = all[j];
        if (id >= o.id || o.radius == Fixed32::Zero || !Overlap(centre, radius, o.centre, o.radius)) continue;
        push(i, j, nullptr);
        centre = all[i].centre;
      }
    }
    return;
  }
  for (std::size_t k = 0; k < count; ++k)
    if (all[k].radius != Fixed32::Zero) grid.Insert(static_cast<int32_t>(k));
  auto overlaps = [all](std::size_t i, std::size_t j) __attribute__((always_inline)) {
    const Bounds& self = all[i];
    const Bounds& o = all[j];
    return self.id < o.id && Overlap(self.centre, self.radius, o.centre, o.radius);
  };
  for (std::size_t i = 0; i < count; ++i) {
    if (all[i].id % 2 != parity || all[i].radius == Fixed32::Zero) continue;
    // Most fights push none: the first push is found without putting the neighbours in order.
    grid.Near(static_cast<int32_t>(i), static_cast<int32_t>(i), nearby);
    std::size_t first = count;
    for (int32_t f : nearby)
      if (static_cast<std::size_t>(f) < first && overlaps(i, static_cast<std::size_t>(f)))
        first = static_cast<std::size_t>(f);
    if (first == count) continue;
    // From the first push on, the neighbours after the last one pushed, in list order.
    std::size_t j = first;
    if (push(i, j, &grid))
      grid.Near(static_cast<int32_t>(i), static_cast<int32_t>(j), nearby);
    else
      nearby.erase(std::remove_if(nearby.begin(), nearby.end(),
                                  [j](int32_t f) { return static_cast<std::size_t>(f) <= j; }),
                   nearby.end());
    std::sort(nearby.begin(), nearby.end());
    for (std::size_t n = 0; n < nearby.size(); ++n) {
      if (!overlaps(i, static_cast<std::size_t>(nearby[n]))) continue;
      j = static_cast<std::size_t>(nearby[n]);
      if (push(i, j, &grid)) {
        // A fight changed cells: the neighbours after this one, found again.
        grid.Near(static_cast<int32_t>(i), static_cast<int32_t>(j), nearby);
        std::sort(nearby.begin(), nearby.end());
        n = static_cast<std::size_t>(-1);
      }
    }
  }
}

bool MeleeFight::PushApart(MeleeFight& o, std::vector<MeleeFight*>* movedOthers) {
  Vector2D push = (Fixed32::Two * Fixed32::OneHundreth) * (CurrentState.BoundsCentre - o.CurrentState.BoundsCentre).Normalized();
  Fixed32 w = PushShare(CurrentState.Fighters.size(), o.CurrentState.Fighters.size());
  const Vector2D mine = (Fixed32::One - w) * push;
  const Vector2D theirs = (-w) * push;
  const bool movedOne = Move(mine.x, mine.y, movedOthers);
  return o.Move(theirs.x, theirs.y, movedOthers) || movedOne;
}

bool MeleeFight::Move(Fixed32 dx, Fixed32 dy, std::vector<MeleeFight*>* movedOthers) {
  const Vector2D offset(dx, dy);
  CurrentState.BoundsCentre = CurrentState.BoundsCentre + offset;
  bool moved = false;
  for (SoldierModel* fighter : m_fighters) {
    SoldierModel& f = *fighter;
    int32_t newFight = f.CurrentState.MeleeNewFight;
    if (newFight != NoFight && newFight != ID()) {
      // A fight made by stealing always has the higher id; following only
      // higher ids keeps the walk finite whatever the state holds.
      MeleeFight* other = m_simulation->Battlefield().GetMeleeFight(newFight);
      if (other && other->ID() > ID()) {
        if (movedOthers) movedOthers->push_back(other);
        other->Move(dx, dy, movedOthers);
        moved = true;
      }
    } else {
      f.CurrentState.Position = f.CurrentState.Position + offset;
    }
  }
  return moved;
}

std::string MeleeFight::ToString() const {
  std::string text = engine::format("fight {} : ", ID());
  for (int32_t id : CurrentState.Fighters) text += engine::format("{} ", id);
  const SoldierModel* a = PendingAttackSoldier();
  const SoldierModel* t = PendingTargetSoldier();
  text += engine::format(" {} {} {}, {}", BoolText(CurrentState.PendingAttackIsKill),
                         BoolText(CurrentState.PendingAttackIsSlayThemAllKill), a ? a->ToString() : "",
                         t ? t->ToString() : "");
  return text;
}

}  // namespace VozazaradAderaz
