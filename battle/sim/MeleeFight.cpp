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

// The fights' bounds of a step filed by their centres in a uniform grid of
// square cells, each cell's fights in list order and the cells' lists one
// after another, row by row (a counting sort). A cell is at least as wide as
// the longest reach between two fights (twice the largest radius) plus twice
// the slack: while no fight has moved more than the slack along either axis
// from the centre it was filed by, two fights whose bounds overlap are filed
// in the same or in neighbouring cells. A push that carries a fight beyond
// its slack files every fight again.
//
// The walk goes through the list in order, and each cell keeps the first of
// its fights not yet passed: its fights before that one are never looked at
// again.
class FightGrid {
 public:
  FightGrid(std::vector<int32_t>& starts, std::vector<int32_t>& unpassed, std::vector<int32_t>& filed,
            MeleeFight::Bounds* all, std::size_t count)
      : m_starts(starts), m_unpassed(unpassed), m_filed(filed), m_all(all), m_count(count) {}

  // Sized for the given extent of centres (raw values) and the reach; false
  // when the grid would not pay (the caller walks every pair instead).
  bool Lay(int64_t minX, int64_t minY, int64_t maxX, int64_t maxY, int64_t reach, std::size_t fights) {
    m_slack = reach / kSlackParts;
    m_width = std::max(reach + 2 * m_slack, kNarrowest);
    m_limit = static_cast<int64_t>(fights) * 2 + 8;
    Size(minX, minY, maxX, maxY);
    // Where a fight's neighbourhood holds more than an eighth of the cells
    // (a dense melee, where most fights overlap many others), looking up the
    // neighbours costs more than testing every later fight.
    const int64_t neighbourhood = std::min<int64_t>(m_columns, 3) * std::min<int64_t>(m_rows, 3);
    if (neighbourhood * 8 > m_columns * m_rows) return false;
    File();
    return true;
  }

  // Files every fight again by its present centre, over the present extent,
  // with the fights up to place `passed` passed.
  void Relay(std::size_t passed) {
    int64_t minX = 0, minY = 0, maxX = 0, maxY = 0;
    bool any = false;
    for (std::size_t k = 0; k < m_count; ++k) {
      const MeleeFight::Bounds& b = m_all[k];
      if (b.cell < 0) continue;
      const int64_t x = b.centre.x.RawValue(), y = b.centre.y.RawValue();
      if (!any) {
        minX = maxX = x;
        minY = maxY = y;
        any = true;
      }
      minX = std::min(minX, x);
      maxX = std::max(maxX, x);
      minY = std::min(minY, y);
      maxY = std::max(maxY, y);
    }
    Size(minX, minY, maxX, maxY);
    File();
    for (std::size_t k = 0; k <= passed; ++k) Pass(k);
  }

  // The walk has come to fight k.
  __attribute__((always_inline)) void Pass(std::size_t k) {
    const int32_t cell = m_all[k].cell;
    if (cell >= 0) ++m_unpassed[static_cast<std::size_t>(cell)];
  }

  // After fight k moved: whether it is now beyond its slack.
  __attribute__((always_inline)) bool Strayed(std::size_t k) const {
    const MeleeFight::Bounds& b = m_all[k];
    if (b.cell < 0) return false;
    const int64_t dx = b.centre.x.RawValue() - b.filedX;
    const int64_t dy = b.centre.y.RawValue() - b.filedY;
    return dx > m_slack || dx < -m_slack || dy > m_slack || dy < -m_slack;
  }

  // The fights after place `after` in the list, not yet passed, filed in the
  // cell of fight k or a neighbouring one, written to out (room for every
  // fight); their number. Each cell's fights come in list order, the cells
  // in no particular one.
  __attribute__((always_inline)) std::size_t Near(std::size_t k, std::size_t after, int32_t* out) const {
    const MeleeFight::Bounds& b = m_all[k];
    const int64_t row = b.row;
    const int64_t column = b.cell - row * m_columns;
    const int64_t firstColumn = std::max<int64_t>(column - 1, 0);
    const int64_t lastColumn = std::min(column + 1, m_columns - 1);
    const int32_t* starts = m_starts.data();
    const int32_t* unpassed = m_unpassed.data();
    const int32_t* filed = m_filed.data();
    const auto a = static_cast<int32_t>(after);
    std::size_t n = 0;
    for (int64_t r = std::max<int64_t>(row - 1, 0); r <= std::min(row + 1, m_rows - 1); ++r) {
      for (int64_t c = r * m_columns + firstColumn; c <= r * m_columns + lastColumn; ++c) {
        const int32_t end = starts[c + 1];
        for (int32_t p = unpassed[c]; p < end; ++p) {
          const int32_t f = filed[p];
          out[n] = f;
          n += f > a;
        }
      }
    }
    return n;
  }

 private:
  // The slack: this part of the reach.
  static constexpr int64_t kSlackParts = 8;
  // Cells of at least 1/256 m, and distances of at most 2^31 raw (which
  // holds every place the caller lays out), keep the products in range.
  static constexpr int64_t kNarrowest = 256;
  static constexpr int kScaleBits = 32;
  static constexpr int64_t kFarthest = int64_t{1} << 31;

  void Size(int64_t minX, int64_t minY, int64_t maxX, int64_t maxY) {
    m_minX = minX;
    m_minY = minY;
    // A place's cell comes from a multiplication by the reciprocal of the
    // width, rounded down, which makes the cells a little wider than asked
    // (never narrower) and spares a division for every fight.
    int64_t width = m_width;
    // Enough cells to spread the fights, not so many that counting through them costs more than the pass.
    for (;;) {
      m_scale = (int64_t{1} << kScaleBits) / width;
      m_columns = Scaled(maxX - minX) + 1;
      m_rows = Scaled(maxY - minY) + 1;
      if (m_columns * m_rows <= m_limit) break;
      width *= 2;
    }
  }

  // Counts the fights of each cell, turns the counts into each cell's first
  // place, and files the fights in list order; none is passed yet.
  void File() {
    const auto cells = static_cast<std::size_t>(m_columns * m_rows);
    m_starts.assign(cells + 1, 0);
    m_unpassed.resize(cells);
    m_filed.resize(m_count);
    int32_t* starts = m_starts.data();
    int32_t* next = m_unpassed.data();
    for (std::size_t k = 0; k < m_count; ++k) {
      MeleeFight::Bounds& b = m_all[k];
      if (b.radius == Fixed32::Zero) continue;
      const int64_t x = b.centre.x.RawValue(), y = b.centre.y.RawValue();
      const int64_t row = Scaled(y - m_minY);
      b.row = static_cast<int32_t>(row);
      b.cell = static_cast<int32_t>(row * m_columns + Scaled(x - m_minX));
      b.filedX = static_cast<int32_t>(x);
      b.filedY = static_cast<int32_t>(y);
      ++starts[b.cell + 1];
    }
    for (std::size_t c = 1; c <= cells; ++c) starts[c] += starts[c - 1];
    std::copy(starts, starts + cells, next);
    for (std::size_t k = 0; k < m_count; ++k) {
      const int32_t cell = m_all[k].cell;
      if (cell >= 0) m_filed[static_cast<std::size_t>(next[cell]++)] = static_cast<int32_t>(k);
    }
    std::copy(starts, starts + cells, next);
  }

  // A distance (at least zero) in cell widths, rounded down.
  __attribute__((always_inline)) int64_t Scaled(int64_t distance) const {
    return (std::min(distance, kFarthest) * m_scale) >> kScaleBits;
  }

  std::vector<int32_t>& m_starts;    // each cell's first place in m_filed; one more for the end
  std::vector<int32_t>& m_unpassed;  // each cell's first place not yet passed
  std::vector<int32_t>& m_filed;     // places in the fight list, cell by cell
  MeleeFight::Bounds* m_all;
  std::size_t m_count;
  int64_t m_slack = 0;
  int64_t m_width = kNarrowest;
  int64_t m_limit = 8;
  int64_t m_scale = 1;
  int64_t m_minX = 0;
  int64_t m_minY = 0;
  int64_t m_columns = 1;
  int64_t m_rows = 1;
};

// Puts a few places in ascending order.
__attribute__((always_inline)) inline void SortFew(int32_t* first, int32_t* last) {
  for (int32_t* p = first + 1; p < last; ++p) {
    const int32_t v = *p;
    int32_t* q = p;
    for (; q > first && q[-1] > v; --q) *q = q[-1];
    *q = v;
  }
}

// A push of the grid walk, called: inlined, its state would crowd the
// walk's loops out of registers.
template <class Push>
__attribute__((noinline)) bool PushInGrid(Push& push, std::size_t i, std::size_t j, FightGrid& grid) {
  return push(i, j, &grid);
}

// Every fight of the parity pushing, in list order, the later fights its
// bounds overlap, looked up in the grid; false, with nothing done, where the
// grid would not pay. Kept apart from the rest of the step's collisions: a
// profile that seldom sees a field large enough for the grid would otherwise
// have this walk built for size. push(i, j, grid) pushes fight j from fight i
// and says whether the grid was laid again.
template <class Push>
__attribute__((noinline)) bool WalkGrid(FightGrid& grid, const MeleeFight::Bounds* all, std::size_t count,
                                        int32_t parity, const int64_t (&extent)[4], int64_t reach,
                                        std::size_t withBounds, std::vector<int32_t>& nearby, Push& push) {
  auto overlaps = [all](std::size_t i, std::size_t j) __attribute__((always_inline)) {
    const MeleeFight::Bounds& self = all[i];
    const MeleeFight::Bounds& o = all[j];
    return self.id < o.id && MeleeFight::Overlap(self.centre, self.radius, o.centre, o.radius);
  };
  if (!grid.Lay(extent[0], extent[1], extent[2], extent[3], reach, withBounds)) return false;
  nearby.resize(count);
  int32_t* const near = nearby.data();
  for (std::size_t i = 0; i < count; ++i) {
    grid.Pass(i);
    if (all[i].id % 2 != parity || all[i].radius == Fixed32::Zero) continue;
    std::size_t after = i;
    // Once more from the last push on whenever a push laid the grid again.
    for (bool again = true; again;) {
      again = false;
      const std::size_t n = grid.Near(i, after, near);
      // Most fights push none: the first push is found without putting the neighbours in order.
      std::size_t first = count;
      for (std::size_t k = 0; k < n; ++k) {
        const auto f = static_cast<std::size_t>(near[k]);
        if (f < first && overlaps(i, f)) first = f;
      }
      if (first == count) break;
      if (PushInGrid(push, i, first, grid)) {
        after = first;
        again = true;
        continue;
      }
      // From the first push on, the neighbours after the last one pushed, in list order.
      std::size_t rest = 0;
      for (std::size_t k = 0; k < n; ++k) {
        near[rest] = near[k];
        rest += static_cast<std::size_t>(near[k]) > first;
      }
      SortFew(near, near + rest);
      for (std::size_t k = 0; k < rest; ++k) {
        const auto j = static_cast<std::size_t>(near[k]);
        if (!overlaps(i, j)) continue;
        if (PushInGrid(push, i, j, grid)) {
          after = j;
          again = true;
          break;
        }
      }
    }
  }
  return true;
}

}  // namespace

void MeleeFight::ResolveCollisionsOfStep(const std::vector<std::unique_ptr<MeleeFight>>& fights, int32_t parity,
                                         std::vector<Bounds>& bounds) {
  // The same walk as each fight of the parity resolving its collisions in
  // turn, over copies of the bounds kept in one array: a push moves the two
  // fights, and sometimes (through a stealing fighter) others, whose copies
  // follow. Each fight pushes, in list order, the later fights its bounds
  // overlap when it comes to them; between two pushes nothing moves, so the
  // next one pushed is the first later fight that overlaps now, and only
  // fights filed in neighbouring cells of the grid can.
  static thread_local std::vector<MeleeFight*> moved;
  static thread_local std::vector<int32_t> starts;
  static thread_local std::vector<int32_t> unpassed;
  static thread_local std::vector<int32_t> filed;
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
  // Field by field, and the extent taken from the fight, not from the copy
  // just stored: a whole-record assignment, or a read of a part of a store
  // just made, is built on the stack or read back in pieces that straddle
  // the stores, which stalls every copy.
  for (std::size_t k = 0; k < count; ++k) {
    MeleeFight& f = *fights[k];
    Bounds& b = bounds[k];
    const Vector2D centre = f.CurrentState.BoundsCentre;
    const Fixed32 radius = f.CurrentState.BoundsRadius;
    b.centre = centre;
    b.radius = radius;
    b.id = f.ID();
    b.cell = -1;
    f.m_stepPlace = k;
    if (count < kGridFights || radius == Fixed32::Zero) continue;
    const int64_t x = centre.x.RawValue(), y = centre.y.RawValue(), r = radius.RawValue();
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
  const bool gridSafe = minX >= -kGridLimit && maxX <= kGridLimit && minY >= -kGridLimit && maxY <= kGridLimit &&
                        largest <= kGridLimit;
  Bounds* const all = bounds.data();
  // A push moves the two fights and those of `moved`; their copies follow.
  // With a grid: whether it was laid again, because one of them went beyond
  // its slack (the fights up to place i passed).
  auto push = [&](std::size_t i, std::size_t j, FightGrid* grid) __attribute__((always_inline)) {
    moved.clear();
    MeleeFight& self = *fights[i];
    MeleeFight& other = *fights[j];
    self.PushApart(other, &moved);
    all[i].centre = self.CurrentState.BoundsCentre;
    all[j].centre = other.CurrentState.BoundsCentre;
    bool strayed = false;
    if (grid) strayed = grid->Strayed(i) || grid->Strayed(j);
    for (const MeleeFight* f : moved) {
      const std::size_t at = f->m_stepPlace;
      if (at >= count || fights[at].get() != f) continue;
      all[at].centre = f->CurrentState.BoundsCentre;
      if (grid) strayed = strayed || grid->Strayed(at);
    }
    if (strayed) grid->Relay(i);
    return strayed;
  };

  if (withBounds >= kGridFights && gridSafe) {
    FightGrid grid(starts, unpassed, filed, all, count);
    const int64_t extent[4] = {minX, minY, maxX, maxY};
    if (WalkGrid(grid, all, count, parity, extent, 2 * largest, withBounds, nearby, push)) return;
  }
  const Bounds* const end = all + count;
  for (std::size_t i = 0; i < count; ++i) {
    if (all[i].id % 2 != parity || all[i].radius == Fixed32::Zero) continue;
    // Only fights of higher ids are pushed, and in the battlefield's list those come later.
    // The fight's own bounds held apart from the array: between two pushes nothing changes them.
    Vector2D centre = all[i].centre;
    const Fixed32 radius = all[i].radius;
    const int32_t id = all[i].id;
    // Walked by pointer: an index into the records would be multiplied out at every step.
    for (const Bounds* o = all + i + 1; o != end; ++o) {
      if (id >= o->id || o->radius == Fixed32::Zero || !Overlap(centre, radius, o->centre, o->radius)) continue;
      push(i, static_cast<std::size_t>(o - all), nullptr);
      centre = all[i].centre;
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
