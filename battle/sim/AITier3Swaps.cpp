// Tier 3's position swaps: a view of the slot grid rates each own slot by the
// threat of the enemy's front unit in its row; the two most threatened units
// that may move try every move open to them, and the move that lowers the
// summed threat of the two slots most is made.
#include <optional>

#include "battle/sim/AITier3Player.h"
#include "battle/sim/ArmyModel.h"
#include "battle/sim/TuningAccess.h"
#include "battle/sim/UnitModel.h"

namespace VozazaradAderaz {

namespace {

// An empty slot still yields a record: Type None and a zero fraction, but with its coordinates
// set, so the slot can serve as the destination of a move.
Tier3AiBattlefieldView::ArmyUnit Record(const UnitModel* unit, int32_t x, int32_t y) {
  Tier3AiBattlefieldView::ArmyUnit r;
  r.X = x;
  r.Y = y;
  if (unit) {
    r.Type = unit->MeleeType();
    r.AliveFraction = unit->AliveFraction();
    r.HasRangeAttack = ai_facts::HasRangedWeapon(*unit);
  }
  return r;
}

bool InGrid(int32_t x, int32_t y) {
  return x >= 0 && x < 3 && y >= 0 && y < 3;
}

}  // namespace

// Records are copies taken once, so later changes in the model do not reach the view. For the
// enemy only slot 0 of each row is read; a unit further back does not count as that row's front.
Tier3AiBattlefieldView::Tier3AiBattlefieldView(ArmyModel& ownArmy, ArmyModel& enemyArmy, BattleSimulation& simulation)
    : m_ownArmyInSimulation(&ownArmy), m_simulation(&simulation) {
  for (int32_t y = 0; y < 3; ++y) {
    const UnitModel* front = enemyArmy.GetAliveUnit(0, y);
    m_enemyArmy[y] = Record(front && !front->IsDead() ? front : nullptr, 0, y);
    for (int32_t x = 0; x < 3; ++x) m_ownArmy[x][y] = Record(ownArmy.GetAliveUnit(x, y), x, y);
  }
}

// Rates one slot as table value times strengths, halved or quartered with depth. With a table
// value of 40, an own ranged unit at half strength, a full enemy and x = 1, the result is 40 * 2 *
// 0.5 * 1 / 2 = 20.
Fixed32 Tier3AiBattlefieldView::EvaluateUnitInCurrentSetup(int32_t x, int32_t y) const {
  if (!InGrid(x, y)) return Fixed32::Zero;
  const ArmyUnit& o = m_ownArmy[x][y];
  const ArmyUnit& f = m_enemyArmy[y];
  Fixed32 v;
  if (o.Type != ::MeleeType::None || f.Type != ::MeleeType::None) {
    // When one side is empty, the other side's type fills in for it, so the table is still read
    // with two real types.
    const ::MeleeType column = o.Type != ::MeleeType::None ? o.Type : f.Type;
    const ::MeleeType row = f.Type != ::MeleeType::None ? f.Type : column;
    const BattleSystemSetup* tuning = m_simulation->BattleSystemSettings.get();
    v = Fixed32(tuning ? TuningTableValue(tuning->MeleeDefenceMods, row, column) : 0);
    if (o.HasRangeAttack) v = v * Fixed32::Two;
  }
  // A zero fraction, as in the record of an empty slot, counts as one; otherwise it would wipe out
  // the rating of the occupied side.
  v = v * (o.AliveFraction > Fixed32::Zero ? o.AliveFraction : Fixed32::One);
  v = v * (f.AliveFraction > Fixed32::Zero ? f.AliveFraction : Fixed32::One);
  if (x == 1) v = v / Fixed32::Two;
  if (x == 2) v = v / Fixed32::Four;
  return v;
}

// Only the array places are exchanged. The X and Y inside the records keep their old values, so
// the view must be swapped back before records are read by coordinates.
void Tier3AiBattlefieldView::Swap(int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
  if (!InGrid(x1, y1) || !InGrid(x2, y2)) return;
  std::swap(m_ownArmy[x1][y1], m_ownArmy[x2][y2]);
}

// Whether a move is legal is asked of the live unit, while the returned records come from the
// view.
std::vector<Tier3AiBattlefieldView::ArmyUnit> Tier3AiBattlefieldView::GetPossibleSwaps(const ArmyUnit& record) const {
  std::vector<ArmyUnit> swaps;
  const UnitModel* unit = m_ownArmyInSimulation->GetUnit(record.X, record.Y);
  if (!unit) return swaps;
  for (int32_t y2 = 0; y2 < 3; ++y2)
    for (int32_t x2 = 0; x2 < 3; ++x2) {
      if (x2 == record.X && y2 == record.Y) continue;
      if (unit->CanChangeSlotTo(x2, y2, false)) swaps.push_back(m_ownArmy[x2][y2]);
    }
  return swaps;
}

void Tier3AiBattlefieldView::AddPossibleSwapTargets(Tier3AiPossibleTargetList<std::optional<Tier3AiSwapResult>>& results) {
  Tier3AiPossibleTargetList<ArmyUnit> threatened(*m_simulation);
  for (int32_t y = 0; y < 3; ++y)
    for (int32_t x = 0; x < 3; ++x) {
      const Fixed32 value = EvaluateUnitInCurrentSetup(x, y);
      const UnitModel* unit = m_ownArmyInSimulation->GetUnit(x, y);
      if (unit && unit->CanChangeSlot() && m_ownArmy[x][y].Type != ::MeleeType::None && !unit->IsInMelee())
        threatened.Add(value, m_ownArmy[x][y]);
    }
  // Both kept units are tried, so no random choice is made until the final list.
  for (const ArmyUnit& entry : threatened.GetAllEntries())
    for (const ArmyUnit& s : GetPossibleSwaps(entry)) {
      const Fixed32 before = EvaluateUnitInCurrentSetup(entry.X, entry.Y) + EvaluateUnitInCurrentSetup(s.X, s.Y);
      Swap(entry.X, entry.Y, s.X, s.Y);
      const Fixed32 after = EvaluateUnitInCurrentSetup(entry.X, entry.Y) + EvaluateUnitInCurrentSetup(s.X, s.Y);
      // The second swap restores the layout, so the next candidate is measured from the same
      // start.
      Swap(entry.X, entry.Y, s.X, s.Y);
      // Only a strict gain counts: 30 before and 20 after scores 10, while 30 and 30 is dropped.
      if (after < before) results.Add(before - after, Tier3AiSwapResult{entry.X, entry.Y, s.X, s.Y});
    }
}

void Tier3AIPlayer::UpdateSwapPositions(Fixed32 deltaTime) {
  if (!PausedAttempt(UnitActionType::Move, m_swapTimer, deltaTime)) return;
  Tier3AiBattlefieldView view(m_army, EnemyArmy(), m_simulation);
  Tier3AiPossibleTargetList<std::optional<Tier3AiSwapResult>> results(m_simulation);
  view.AddPossibleSwapTargets(results);
  // With no candidate both scores are zero, so the coin toss is still made and gives an empty
  // result.
  const std::optional<Tier3AiSwapResult> r = results.GetTarget();
  if (!r) return;
  if (UnitModel* unit = m_army.GetUnit(r->X, r->Y))
    unit->ChangeSlot(r->SwapX, r->SwapY, nullptr);
  else if (UnitModel* other = m_army.GetUnit(r->SwapX, r->SwapY))
    other->ChangeSlot(r->X, r->Y, nullptr);
  else
    return;
  UseUnitAction(UnitActionType::Move);
}

}  // namespace VozazaradAderaz
