// The soldier's side of hand-to-hand fighting: the ring of melee places
// around it in which enemies stand, claiming and releasing a target, walking
// to it, waiting between engagements, entering, joining, stealing and leaving
// fights, and playing the round its fight has chosen: the attack, the paired
// defence and, in a killing round, the death.
#include <algorithm>
#include <array>
#include <cstdlib>

#include "battle/sim/ArmyModel.h"
#include "battle/sim/BattleSimulation.h"
#include "battle/sim/MeleeFight.h"
#include "battle/sim/SoldierModel.h"
#include "battle/sim/TuningAccess.h"
#include "battle/sim/UnitModel.h"

namespace VozazaradAderaz {

using C = BattleAnimCategoryType;

namespace {

constexpr std::array<C, 4> kGeneralInfVsInfKill = {C::AttackKillHighLeft, C::AttackKillHighRight, C::AttackKillMid,
                                                   C::AttackKillHighCentre};
constexpr std::array<C, 2> kSpearInfVsInfKill = {C::AttackKillMid, C::AttackKillHighCentre};
constexpr std::array<C, 2> kInfVsCavKill = {C::AttackCavalryKillMid, C::AttackCavalryKillHigh};
// PickMeleeCategory reads this list and the cavalry one below, and swaps a repeated blow for the
// entry mirrored about the middle. An even length keeps the mirrored entry different from the
// drawn one.
constexpr std::array<C, 6> kInfVsInfHit = {C::AttackHitMidLeft,  C::AttackHitMidRight,  C::AttackHitMidCentre,
                                           C::AttackHitHighLeft, C::AttackHitHighRight, C::AttackHitHighCentre};
constexpr std::array<C, 2> kInfVsCavHit = {C::AttackCavalryHitMid, C::AttackCavalryHitHigh};

// Whole degrees of a rotation: converted to single precision and truncated.
int32_t WholeDegrees(Fixed32 angle) { return static_cast<int32_t>(static_cast<float>(angle)); }

}  // namespace

// These spans own nothing; they view the constant arrays above, which last as long as the program.
const std::span<const C> SoldierModel::ms_meleeGeneralInfVsInfKillCategories = kGeneralInfVsInfKill;
const std::span<const C> SoldierModel::ms_meleeSpearInfVsInfKillCategories = kSpearInfVsInfKill;
const std::span<const C> SoldierModel::ms_meleeInfVsCavKillCategories = kInfVsCavKill;
const std::span<const C> SoldierModel::ms_meleeInfVsInfHitCategories = kInfVsInfHit;
const std::span<const C> SoldierModel::ms_meleeInfVsCavHitCategories = kInfVsCavHit;

// ---- fights named in the state ----

MeleeFight* SoldierModel::CurrentMeleeFight() const {
  // The state stores an ID and not a pointer, so the fight is looked up afresh on each call.
  // Callers test for null and treat it as having no fight.
  return Simulation->Battlefield().GetMeleeFight(CurrentState.MeleeFight);
}

// The fight this soldier is due to move into while it still stands in its current one;
// LeaveMeleeFight makes the move.
MeleeFight* SoldierModel::NewMeleeFight() const {
  return Simulation->Battlefield().GetMeleeFight(CurrentState.MeleeNewFight);
}

// ---- slot ring ----

namespace {

// A null unit counts as not cavalry, so a missing enemy unit gives the ring its infantry layout.
bool IsCavalry(const UnitModel* unit) { return unit && unit->IsCavalry(); }

// The places of a soldier's ring in use against an enemy unit that is, or is
// not, cavalry.
int32_t SlotCount(const SoldierModel& soldier, bool enemyCavalry) {
  const BattleSimulationGlobalSetup& g = soldier.Simulation->GlobalSettings;
  int32_t count;
  // A rider's ring has fixed sizes, while the foot soldier's sizes come from the tuning record and
  // therefore need the clamp below.
  if (soldier.Unit->IsCavalry())
    count = enemyCavalry ? UnitModel::CavalryVsCavalrySlotCount : UnitModel::CavalryVsInfantrySlotCount;
  else
    count = enemyCavalry ? g.SoldierMeleeMaxEnemyCountVsCavalry : g.SoldierMeleeMaxEnemyCountVsInfantry;
  // The ring is as long as the largest count; a negative count from the
  // tuning record uses no places.
  return std::clamp(count, 0, static_cast<int32_t>(soldier.CurrentState.MeleeFightSlots.size()));
}

// An infantry soldier's ring: place i of count at an equal share of the turn.
constexpr Fixed32 InfantrySlotAngle(int32_t slotIndex, int32_t count) {
  // The full turn in degrees is shared out evenly, so place 1 of 4 lies at about 90 and place 3 at
  // about 270.
  return ((Fixed32::Rad2Deg * Fixed32::TwoPI) * Fixed32(slotIndex)) / Fixed32(count);
}
// The same for the rings of up to 16 places, worked out once.
constexpr int32_t kTabledSlotCount = 16;
// The row is the count itself, so row 0 stays unused and there is one row more than the largest
// count. Entries at or beyond a row's count stay zero. The same function fills the table and
// serves the fallback, which keeps both paths to identical values.
constexpr auto kInfantrySlotAngles = [] {
  std::array<std::array<Fixed32, kTabledSlotCount>, kTabledSlotCount + 1> angles{};
  for (int32_t count = 1; count <= kTabledSlotCount; ++count)
    for (int32_t i = 0; i < count; ++i)
      angles[static_cast<std::size_t>(count)][static_cast<std::size_t>(i)] = InfantrySlotAngle(i, count);
  return angles;
}();

// A place's angle in the ring, against the unit's enemy unit that is, or is
// not, cavalry.
Fixed32 SlotAngleLocal(const SoldierModel& soldier, int32_t slotIndex, bool enemyCavalry) {
  if (!soldier.Unit->IsCavalry()) {
    const int32_t count = SlotCount(soldier, enemyCavalry);
    // The table answers only for places that exist in a ring of tabled size; larger rings take the
    // formula.
    if (count >= 1 && count <= kTabledSlotCount && slotIndex >= 0 && slotIndex < count)
      return kInfantrySlotAngles[static_cast<std::size_t>(count)][static_cast<std::size_t>(slotIndex)];
    return InfantrySlotAngle(slotIndex, count);
  }
  // Two riders fight side by side, so the two places lie at right angles to the facing, place 0 on
  // the negative side and place 1 on the positive.
  if (enemyCavalry) return slotIndex == 0 ? -Fixed32::Ninety : Fixed32::Ninety;
  const BattleSimulationGlobalSetup& g = soldier.Simulation->GlobalSettings;
  // Against infantry the four places mirror each other about the facing: 0 and 3 use one tuned
  // angle, 1 and 2 the other, with the sign giving the side.
  switch (slotIndex) {
    case 0: return -Fixed32(g.CavalryMeleeSlot2Angle);
    case 1: return -Fixed32(g.CavalryMeleeSlot1Angle);
    case 2: return Fixed32(g.CavalryMeleeSlot1Angle);
    case 3: return Fixed32(g.CavalryMeleeSlot2Angle);
    default: return Fixed32::Zero;
  }
}

// A place's offset from the soldier, given whom the ring is against and the
// fight distance that goes with it.
Vector2D SlotOffset(const SoldierModel& soldier, int32_t slotIndex, bool enemyCavalry, Fixed32 distance) {
  // Place angles and ring rotation count the opposite way to the angle of a vector, hence both
  // minus signs. With the ring turned by 30, a place at 90 points along -120.
  Fixed32 a =
      -SlotAngleLocal(soldier, slotIndex, enemyCavalry) - soldier.CurrentState.MeleeFightSlotsRotation;
  return distance * Vector2D(a);
}

}  // namespace

// The size depends on whether the opponent is mounted. With a null soldier the unit's current
// enemy decides, so both routes agree as long as the soldier belongs to that enemy unit.
int32_t SoldierModel::MeleeFightSlotCount(const SoldierModel* enemySoldier) const {
  return SlotCount(*this, IsCavalry(enemySoldier ? enemySoldier->Unit : Unit->Enemy()));
}

Fixed32 SoldierModel::GetMeleeSlotAngleLocal(int32_t slotIndex) const {
  return SlotAngleLocal(*this, slotIndex, IsCavalry(Unit->Enemy()));
}

// The cavalry distance applies when both sides are mounted; a mixed pair uses the soldier
// distance.
Fixed32 SoldierModel::MeleeFightDistance(bool enemyIsCavalry) const {
  const BattleSimulationGlobalSetup& g = Simulation->GlobalSettings;
  return enemyIsCavalry && Unit->IsCavalry() ? g.CavalryMeleeFightDistance() : g.SoldierMeleeFightDistance();
}

Vector2D SoldierModel::GetMeleeSlotOffset(int32_t slotIndex) const {
  const bool enemyCavalry = IsCavalry(Unit->Enemy());
  return SlotOffset(*this, slotIndex, enemyCavalry, MeleeFightDistance(enemyCavalry));
}

Vector2D SoldierModel::GetMeleeSlotPosition(int32_t slotIndex) const {
  return CurrentState.Position + GetMeleeSlotOffset(slotIndex);
}

// Adds to the list without clearing it, so one list can gather the free places of several
// soldiers. Count and distance are the same for the whole ring and are worked out once before the
// loop.
void SoldierModel::AppendFreeMeleePlaces(std::vector<MeleePlace>& out) const {
  const bool enemyCavalry = IsCavalry(Unit->Enemy());
  const int32_t count = SlotCount(*this, enemyCavalry);
  const Fixed32 distance = MeleeFightDistance(enemyCavalry);
  for (int32_t i = 0; i < count; ++i)
    if (MeleeSlotIsEmpty(i))
      out.push_back({i, CurrentState.Position + SlotOffset(*this, i, enemyCavalry, distance)});
}

// An enemy without a place gives a zero offset, which makes the matching position this soldier's
// own.
Vector2D SoldierModel::GetMeleeSlotOffset(const SoldierModel& enemy) const {
  int32_t i = GetMeleeSlotIndex(enemy);
  return i < 0 ? Vector2D() : GetMeleeSlotOffset(i);
}

Vector2D SoldierModel::GetMeleeSlotPosition(const SoldierModel& enemy) const {
  return CurrentState.Position + GetMeleeSlotOffset(enemy);
}

// For infantry the point lies on the straight line towards the other soldier, whatever place it
// holds in the ring. With a fight distance of 2 and the other soldier 10 away, the point is 2 from
// this one and 8 from the other.
Vector2D SoldierModel::GetPositionAtFightDistance(const SoldierModel& forSoldier) const {
  if (Unit->IsCavalry()) return GetMeleeSlotPosition(forSoldier);
  return CurrentState.Position + Simulation->GlobalSettings.SoldierMeleeFightDistance() *
                                     (forSoldier.CurrentState.Position - CurrentState.Position).Normalized();
}

// The index is not checked here: it must lie within the stored ring, as the loops over the slot
// count ensure.
bool SoldierModel::MeleeSlotIsEmpty(int32_t slotIndex) const {
  return CurrentState.MeleeFightSlots[static_cast<std::size_t>(slotIndex)] == NoSoldier;
}

SoldierModel* SoldierModel::MeleeSlotEnemy(int32_t slotIndex) const {
  return LookupSoldier(CurrentState.MeleeFightSlots[static_cast<std::size_t>(slotIndex)]);
}

void SoldierModel::SetSlot(const SoldierModel& enemy, int32_t slotIndex) {
  // The pairing only names places of the ring.
  if (slotIndex < 0 || slotIndex >= static_cast<int32_t>(CurrentState.MeleeFightSlots.size())) return;
  // The place is written without looking at its present holder, and a displaced enemy's own ring
  // is not touched.
  CurrentState.MeleeFightSlots[static_cast<std::size_t>(slotIndex)] = enemy.ID;
}

// Clears one direction of a pairing. Callers that part two soldiers must clear the other ring as
// well, or it keeps naming a soldier that no longer holds it. An enemy without a place is ignored.
void SoldierModel::ClearSlot(const SoldierModel& enemy) {
  int32_t i = GetMeleeSlotIndex(enemy);
  if (i >= 0) CurrentState.MeleeFightSlots[static_cast<std::size_t>(i)] = NoSoldier;
}

bool SoldierModel::HasFreeMeleeFightSlot() const {
  int32_t count = MeleeFightSlotCount(nullptr);
  for (int32_t i = 0; i < count; ++i)
    if (MeleeSlotIsEmpty(i)) return true;
  return false;
}

bool SoldierModel::HasEnemyInMeleeSlot(const SoldierModel& enemy) const { return GetMeleeSlotIndex(enemy) >= 0; }

// Searches the places in use against this enemy's kind of unit and gives -1 when it holds none,
// which callers must test before indexing.
int32_t SoldierModel::GetMeleeSlotIndex(const SoldierModel& enemy) const {
  int32_t count = MeleeFightSlotCount(&enemy);
  for (int32_t i = 0; i < count; ++i)
    if (CurrentState.MeleeFightSlots[static_cast<std::size_t>(i)] == enemy.ID) return i;
  return -1;
}

int32_t SoldierModel::GetFirstFilledMeleeSlotIndex() const {
  int32_t count = MeleeFightSlotCount(nullptr);
  for (int32_t i = 0; i < count; ++i)
    if (!MeleeSlotIsEmpty(i)) return i;
  return -1;
}

// Compares squared distances, which keep the same order without a root. Filled places count too,
// so the caller must check whether the answer is free. Equal distances keep the lower index, and 0
// is returned when no place beats the starting limit of 9999, a distance of just under 100.
int32_t SoldierModel::GetClosestMeleeSlotIndex(const SoldierModel& enemy) const {
  int32_t best = 0;
  Fixed32 bestDistance(9999);
  int32_t count = MeleeFightSlotCount(&enemy);
  for (int32_t i = 0; i < count; ++i) {
    Fixed32 d = (GetMeleeSlotPosition(i) - enemy.CurrentState.Position).MagnitudeSquared();
    if (d < bestDistance) {
      bestDistance = d;
      best = i;
    }
  }
  return best;
}

// Moves each enemy to the place nearest to it if that place is empty; otherwise it stays put. An
// enemy moved from place 0 to 2 is met again at 2, finds itself already closest and stays. The
// enemy's own ring stores this soldier's ID, not an index, so it needs no change.
void SoldierModel::UpdateBestMeleeFightSlots() {
  int32_t count = MeleeFightSlotCount(nullptr);
  auto& slots = CurrentState.MeleeFightSlots;
  for (int32_t i = 0; i < count; ++i) {
    SoldierModel* enemy = MeleeSlotEnemy(i);
    if (!enemy) continue;
    int32_t c = GetClosestMeleeSlotIndex(*enemy);
    if (c != i && c < static_cast<int32_t>(slots.size()) && MeleeSlotIsEmpty(c)) {
      slots[static_cast<std::size_t>(c)] = enemy->ID;
      slots[static_cast<std::size_t>(i)] = NoSoldier;
    }
  }
}

void SoldierModel::ClearAllMeleeFightSlots() {
  int32_t count = MeleeFightSlotCount(nullptr);
  for (int32_t i = 0; i < count; ++i) {
    SoldierModel* enemy = MeleeSlotEnemy(i);
    if (!enemy) continue;
    // Both rings are cleared together so that neither soldier goes on holding a place for the
    // other. Walking targets are left as they are.
    enemy->ClearSlot(*this);
    CurrentState.MeleeFightSlots[static_cast<std::size_t>(i)] = NoSoldier;
  }
}

// Parts this soldier from each enemy in its ring that does not share its fight. The current fight
// must already be set, because it decides who stays.
void SoldierModel::ClearAllOldMeleeFightSlots() {
  int32_t count = MeleeFightSlotCount(nullptr);
  for (int32_t i = 0; i < count; ++i) {
    SoldierModel* enemy = MeleeSlotEnemy(i);
    if (!enemy) continue;
    // Without the NoFight test, two soldiers who both have no fight would match and keep their
    // places.
    if (CurrentState.MeleeFight != NoFight && enemy->CurrentState.MeleeFight == CurrentState.MeleeFight) continue;
    // An enemy walking here loses its target, and its own move update then slows it down and sends
    // it back to waiting.
    if (enemy->CurrentState.MeleeMoveTarget == ID) enemy->CurrentState.MeleeMoveTarget = NoSoldier;
    enemy->ClearSlot(*this);
    CurrentState.MeleeFightSlots[static_cast<std::size_t>(i)] = NoSoldier;
  }
}

// ---- targets ----

void SoldierModel::ClaimMeleeTarget(int32_t mySlotIndex, SoldierModel& enemy, int32_t enemySlotIndex) {
  // Each ring records the other soldier first, so that the walker has a place to head for in the
  // target's ring.
  SetSlot(enemy, mySlotIndex);
  enemy.SetSlot(*this, enemySlotIndex);
  CurrentState.MeleeMoveTarget = enemy.ID;
  // An idle enemy comes to meet its claimer. One that is already fighting or walking to somebody
  // keeps its own business.
  if (enemy.CurrentState.MeleeFight == NoFight && enemy.CurrentState.MeleeMoveTarget == NoSoldier)
    enemy.CurrentState.MeleeMoveTarget = ID;
}

// Undoes a claim. The target's own walk is cancelled when it leads back to this soldier, but not
// when it leads to someone else. With clearSlot false the two rings keep their places.
void SoldierModel::ReleaseMeleeTarget(bool clearSlot) {
  SoldierModel* target = LookupSoldier(CurrentState.MeleeMoveTarget);
  if (!target) return;
  if (clearSlot) {
    ClearSlot(*target);
    target->ClearSlot(*this);
  }
  if (target->CurrentState.MeleeMoveTarget == ID) target->CurrentState.MeleeMoveTarget = NoSoldier;
  CurrentState.MeleeMoveTarget = NoSoldier;
}

// Counts the enemies in this ring that are walking to this soldier and finds the closest. With
// none, the result is null, the count 0 and the distance 9999. Holding a place is not enough: the
// enemy must be in the moving state with this soldier as its target.
SoldierModel* SoldierModel::GetNearestTargeter(Fixed32& minDistance, int32_t& targeterCount) const {
  SoldierModel* nearest = nullptr;
  minDistance = Fixed32(9999);
  targeterCount = 0;
  int32_t count = MeleeFightSlotCount(nullptr);
  for (int32_t i = 0; i < count; ++i) {
    SoldierModel* enemy = MeleeSlotEnemy(i);
    if (!enemy || enemy->State() != StateType::MeleeMove || enemy->CurrentState.MeleeMoveTarget != ID) continue;
    ++targeterCount;
    Fixed32 d = (enemy->CurrentState.Position - CurrentState.Position).Magnitude();
    if (d < minDistance) {
      minDistance = d;
      nearest = enemy;
    }
  }
  return nearest;
}

// A soldier already in a fight may not start another. An enemy without a fight can be engaged at
// once; one in a fight needs either room there for this soldier or leave to be drawn out of it,
// the two cases StartMeleeFightWithEnemy handles.
bool SoldierModel::CanMeleeFightEnemy(const SoldierModel& enemyToFight) const {
  if (enemyToFight.IsFleeing() || enemyToFight.Unit->IsTaunted() || CurrentState.MeleeFight != NoFight)
    return false;
  const MeleeFight* fight = enemyToFight.CurrentMeleeFight();
  if (!fight) return true;
  return fight->SoldierCanJoinFight(*this) || fight->SoldierCanLeaveFight(enemyToFight);
}

// ---- fights ----

void SoldierModel::StartMeleeFightWithEnemy(SoldierModel& enemy) {
  MeleeFight* enemyFight = enemy.CurrentMeleeFight();
  // An enemy alone on its side is joined where it stands, so one against one becomes two against
  // one. An enemy with a comrade beside it is drawn into a new fight instead.
  if (enemyFight && enemyFight->GetFighterCount(enemy.Unit->Side()) == 1) {
    enemyFight->AddFighter(*this);
    CurrentState.MeleeFight = enemyFight->ID();
    return;
  }
  // The new fight pairs the two at once, but an enemy still engaged elsewhere notes it as its next
  // fight and changes over when it leaves the old one.
  MeleeFight& created = Simulation->Battlefield().CreateMeleeFight(*this, enemy);
  if (enemyFight) {
    enemy.CurrentState.MeleeNewFight = created.ID();
  } else {
    // The ID is set before the state change because entry into the fight state receives no target
    // here and finds its opponent through the fight.
    enemy.CurrentState.MeleeFight = created.ID();
    enemy.ChangeState(StateType::MeleeFight);
  }
  CurrentState.MeleeFight = created.ID();
}

// Sets the new fight before clearing the ring, since ClearAllOldMeleeFightSlots compares each
// enemy's fight with the one stored here. Given NoFight, it empties the ring of every enemy found.
void SoldierModel::SwitchMeleeFight(int32_t fightID) {
  CurrentState.SkillOrPowerUsed = 0;
  CurrentState.MeleeFight = fightID;
  CurrentState.MeleeNewFight = NoFight;
  ClearAllOldMeleeFightSlots();
}

void SoldierModel::LeaveMeleeFight(MeleeFight& fight) {
  // A fight other than the current one can only be a planned move, so that plan is dropped and the
  // current fight goes on.
  if (fight.ID() != CurrentState.MeleeFight) {
    CurrentState.MeleeNewFight = NoFight;
    return;
  }
  // A fight that has been removed from the battlefield has ended.
  MeleeFight* newFight = NewMeleeFight();
  // Flight outranks a planned move, so the soldier is also taken out of the fight that was waiting
  // for it.
  if (CurrentState.MustMeleeFightFlee) {
    if (newFight) newFight->RemoveFighter(*this);
    SwitchMeleeFight(NoFight);
  } else if (CurrentState.MeleeNewFight == NoFight) {
    SwitchMeleeFight(NoFight);
  } else if (!newFight || newFight->Finished() || Unit->IsTaunted()) {
    // The planned fight is over, gone, or barred by the taunt. If it still exists it must forget
    // this soldier, which will not arrive.
    if (newFight) newFight->RemoveFighter(*this);
    SwitchMeleeFight(NoFight);
  } else {
    // The move succeeds: a soldier in fight 4 with 7 as its next now has 7 as current and no next.
    // The pointer was fetched earlier because this call clears the planned ID.
    SwitchMeleeFight(newFight->ID());
    newFight->OnSoldierStealSuccess();
  }
  // A soldier that moved to another fight stays in the fight state, and a dead one is not sent
  // back to waiting or fleeing.
  if (IsAlive() && CurrentState.MeleeFight == NoFight)
    ChangeState(CurrentState.MustMeleeFightFlee ? StateType::MeleeFlee : StateType::MeleeWait);
}

// Clearing the attacker flag lets UpdateStateMeleeFight begin a new blow when this soldier is next
// chosen to attack.
void SoldierModel::MeleeFightRoundEnded() {
  CurrentState.SkillOrPowerUsed = 0;
  CurrentState.MeleeFightIsAttacker = false;
}

Fixed32 SoldierModel::GetAttackMissChance(const BattleSystemSetup* tuning, ArmourType enemyArmour) {
  // The percentage of the tuning table for that armour; an armour outside
  // the table (or no table) never misses.
  if (!tuning || !tuning->AttackMissChances) return Fixed32::Zero;
  const std::vector<int32_t>& table = *tuning->AttackMissChances;
  auto index = static_cast<std::size_t>(static_cast<int32_t>(enemyArmour));
  if (static_cast<int32_t>(enemyArmour) < 0 || index >= table.size()) return Fixed32::Zero;
  // An entry of 25 becomes 0.25. Entries of 0 and 100 become exactly Zero and One, which the roll
  // settles without taking a draw.
  return Fixed32(table[index]) / Fixed32::OneHundred;
}

bool SoldierModel::RollAttackMiss(ArmourType enemyArmour) {
  return Simulation->Random.Roll(GetAttackMissChance(Unit->Army->Tuning(), enemyArmour));
}

// ---- state entry and update ----

void SoldierModel::UpdateStateMeleeWait(Fixed32 deltaTime) {
  // The ring turns with the soldier, so its places stay fixed relative to the facing while it
  // waits.
  CurrentState.MeleeFightSlotsRotation = CurrentState.Rotation;
  if (CurrentState.InSlotChange) {
    UpdateSlotChange(deltaTime);
  } else {
    if (Unit->IsWaiting()) {
      ChangeState(StateType::Unit);
      return;
    }
    if (Unit->IsMeleeRanging()) {
      ChangeState(StateType::MeleeRange);
      return;
    }
    // While the unit waits or taunts, a soldier stays here even if it has a target; the walk
    // begins once the unit is released.
    if (Unit->IsMeleeWaiting() || Unit->IsMeleeTaunting()) return;
  }
  if (CurrentState.MeleeMoveTarget == NoSoldier)
    ResolveColllisions();
  else
    ChangeState(StateType::MeleeMove);
}

void SoldierModel::StartStateMeleeMove() {
  CurrentState.TargetMoveSpeed = Simulation->GlobalSettings.SoldierRunSpeed();
  CurrentState.MeleeMoveTurning = false;
  CurrentState.MeleeFightSlotsRotation = CurrentState.Rotation;
  CurrentState.TargetRadius = Fixed32::Zero;
  if (const SoldierModel* target = LookupSoldier(CurrentState.MeleeMoveTarget))
    CurrentState.MeleeMoveGoalPosition = target->CurrentState.Position;
}

// Walks the soldier to its target and hands over to the fight on arrival. The checks run in order:
// a playing action, the unit's orders, a lost target, riders closing in, facing, arrival, and last
// an ordinary step. Each earlier case returns, so the later ones can rely on a living target that
// may be fought.
void SoldierModel::UpdateStateMeleeMove(Fixed32 deltaTime) {
  ModelState& s = CurrentState;
  s.MeleeFightSlotsRotation = s.Rotation;
  if (ExecutingAction()) return;
  const bool cavalry = Unit->IsCavalry();
  // Reached on the first update after a turn on the spot has played out. The ring has turned with
  // the rider, so its enemies may now be closer to other places.
  if (s.MeleeMoveTurning) {
    if (cavalry) UpdateBestMeleeFightSlots();
    s.MeleeMoveTurning = false;
  }
  if (Unit->IsRegrouping() || s.InSlotChange) {
    ReleaseMeleeTarget(true);
    ChangeState(StateType::MeleeWait);
    return;
  }
  // Unlike regrouping above, this keeps the target and both places, so the walk resumes from the
  // waiting state.
  if (Unit->IsMeleeWaiting()) {
    ChangeState(StateType::MeleeWait);
    return;
  }
  SoldierModel* target = LookupSoldier(s.MeleeMoveTarget);
  if (!target || !target->IsAlive() || !CanMeleeFightEnemy(*target)) {
    s.TargetMoveSpeed = Fixed32::Zero;
    // The soldier coasts to a near standstill before giving up the target, so it does not stop
    // dead at running speed. The target is checked again on each update meanwhile.
    if (s.MoveSpeed > Fixed32::OneTenth) {
      MovePosition(deltaTime * s.MoveSpeed);
      return;
    }
    ReleaseMeleeTarget(true);
    ChangeState(StateType::MeleeWait);
    return;
  }
  // A foot soldier that is itself walking is met on the straight line between the two; otherwise
  // the goal is the place held in the target's ring.
  Vector2D goal = target->State() == StateType::MeleeMove && !target->Unit->IsCavalry()
                      ? target->GetPositionAtFightDistance(*this)
                      : target->GetMeleeSlotPosition(*this);
  Fixed32 step = deltaTime * s.MoveSpeed;

  if (cavalry) {
    Fixed32 nearestDistance;
    int32_t targeterCount = 0;
    const SoldierModel* nearest = GetNearestTargeter(nearestDistance, targeterCount);
    // A rider stops for an enemy nearer than 4 when several approach or when the nearest is on
    // foot. For a single pair of riders the lower ID stops: of 12 and 20 closing on each other, 12
    // halts and 20 rides up, so they do not both wait or both advance.
    if (nearest && nearestDistance < Fixed32::Four &&
        (targeterCount > 1 || !nearest->Unit->IsCavalry() || ID < nearest->ID)) {
      s.TargetMoveSpeed = Fixed32::Zero;
      s.DeltaRotation = Fixed32::Zero;
      MovePosition(step);
      return;
    }
  }

  Fixed32 distance = (goal - s.Position).Magnitude();
  // A goal outside the front needs a turn on the spot, which starts once the speed has fallen to a
  // tenth. Within half a unit the facing is ignored, so that the last short step does not set off
  // another turn.
  if (distance > Fixed32::Half && GetTargetQuadrant(goal) != QuadrantType::Front) {
    s.TargetMoveSpeed = Fixed32::Zero;
    if (s.MoveSpeed <= Fixed32::OneTenth) {
      TurnToFacePosition(goal, false);
      s.MeleeMoveTurning = true;
    } else {
      MovePosition(step);
    }
    return;
  }
  if (distance < Fixed32::OneTenth) {
    if (cavalry && target->Unit->IsCavalry()) {
      int32_t i = GetMeleeSlotIndex(*target);
      int32_t c = GetClosestMeleeSlotIndex(*target);
      // A target that holds no place in this ring has nothing to exchange.
      if (i >= 0 && i != c) std::swap(s.MeleeFightSlots[static_cast<std::size_t>(c)], s.MeleeFightSlots[static_cast<std::size_t>(i)]);
      // Riders must stand side-on before they fight. With the target ahead at angle 20, the left
      // turn is -90 + 20 = -70, which leaves it at 90 on the right. The return holds back the
      // fight; once the turn has played, the arrival test runs again.
      QuadrantType q = GetTargetQuadrant(*target);
      if (q == QuadrantType::Front || q == QuadrantType::Back) {
        s.DeltaRotation = Fixed32::Zero;
        Fixed32 a = GetTargetQuadrantAngle(*target);
        if (a > Fixed32::Zero)
          PlayActionCategory(C::LocomoMeleeTurnLeft90, WholeDegrees(-Fixed32::Ninety + a));
        else
          PlayActionCategory(C::LocomoMeleeTurnRight90, WholeDegrees(Fixed32::Ninety + a));
        return;
      }
    }
    if (cavalry) {
      UpdateBestMeleeFightSlots();
      int32_t first = GetFirstFilledMeleeSlotIndex();
      // A rider whose ring has emptied meanwhile keeps its facing.
      if (const SoldierModel* enemy = first >= 0 ? MeleeSlotEnemy(first) : nullptr) {
        // Rotating the direction to the enemy by its place's angle gives the facing at which that
        // enemy lies exactly at its place.
        Vector2D look =
            s.Position + (enemy->CurrentState.Position - s.Position).Rotate(GetMeleeSlotAngleLocal(first));
        TurnToFacePosition(look, true);
        // The turn has yet to play, so the part still to come is added and the ring is laid out
        // for the final facing.
        s.MeleeFightSlotsRotation = s.Rotation + s.DeltaRotation + s.ActionRotationRemaining;
      }
    }
    // A target that was walking here loses its goal, since the two have met. Its places in the
    // rings stay, because the fight uses them.
    if (target->CurrentState.MeleeMoveTarget == ID) target->CurrentState.MeleeMoveTarget = NoSoldier;
    s.MeleeMoveTarget = NoSoldier;
    ChangeState(StateType::MeleeFight, target);
    s.MeleeMoveGoalPosition = goal;
    return;
  }
  SetTargetDirection(goal - s.Position);
  // Speed falls with distance: at half a unit the limit is 6 x 0.5 + 0.1 = 3.1. The added tenth
  // keeps a crawl going so that the soldier still arrives.
  s.TargetMoveSpeed =
      Fixed32::Min(Simulation->GlobalSettings.SoldierRunSpeed(), Fixed32::Six * distance + Fixed32::OneTenth);
  MovePosition(step);
  s.MeleeMoveGoalPosition = goal;
}

void SoldierModel::StartStateMeleeFight(SoldierModel* target, StateType oldState) {
  // Turns an arriving foot soldier's ring so that place 0, at angle 0, points at its enemy. An
  // enemy straight along positive y has an angle of 90, which gives a rotation of -90.
  if (oldState == StateType::MeleeMove && !Unit->IsCavalry()) {
    const SoldierModel* enemy = target;
    if (!enemy)
      if (const MeleeFight* fight = CurrentMeleeFight()) enemy = fight->GetEnemyFighter(*this);
    if (enemy) {
      Vector2D d = enemy->CurrentState.Position - CurrentState.Position;
      CurrentState.MeleeFightSlotsRotation = (-Fixed32::Atan2(d.y, d.x)) * Fixed32::Rad2Deg;
    }
  }
  // A target is passed by the soldier that opens the engagement. One drawn in by an enemy has its
  // fight set already and must not create a second.
  if (target) StartMeleeFightWithEnemy(*target);
  CurrentState.MeleeMoveTarget = NoSoldier;
  CurrentState.TargetMoveSpeed = Fixed32::Zero;
  CurrentState.MoveSpeed = Fixed32::Zero;
  CurrentState.TargetRadius = Fixed32::Zero;
}

// Plays this soldier's part of the round its fight has chosen. The attacker does the work for
// both: it picks the blow and the defence, starts both actions and ends the round when its own
// action runs out. The defender just stays in place.
void SoldierModel::UpdateStateMeleeFight() {
  MeleeFight* fight = CurrentMeleeFight();
  if (!fight) {
    // Only a fight puts a soldier in this state; without one it waits.
    ChangeState(StateType::MeleeWait);
    return;
  }
  bool attacker = fight->CurrentState.PendingAttackSoldier == ID;
  bool target = fight->CurrentState.PendingTargetSoldier == ID;
  if (!attacker && !target) {
    // Leaving is possible while the soldier has no part in the pending round, so a planned move or
    // flight waits until its exchange is over.
    if (CurrentState.MeleeNewFight != NoFight || CurrentState.MustMeleeFightFlee) {
      fight->RemoveFighter(*this);
      LeaveMeleeFight(*fight);
    }
    return;
  }
  if (CurrentState.MeleeFightIsAttacker) {
    // The flag shows that the blow has begun, so this branch keeps it from starting again on every
    // update.
    if (CurrentState.ActionTimeLeft <= Fixed32::Zero) fight->EndRound();
    return;
  }
  if (!attacker) return;

  CurrentState.MeleeFightIsAttacker = true;
  SoldierModel* defender = fight->PendingTargetSoldier();
  if (!defender) {
    // The target died before the blow began: the round is over.
    fight->EndRound();
    return;
  }
  int32_t rotation = 0;
  bool kill = fight->CurrentState.PendingAttackIsKill;
  const UnitModel& du = *defender->Unit;
  bool isProtected = false;
  // At most one protection is marked as used, the first that matches. LastStand holds while the
  // living soldiers do not exceed its value: with a value of 10, ten are protected and eleven are
  // not. An active LastStand over that limit ends the search too.
  if (du.ActivePowerType() == PowerType::LastStand) {
    int32_t value = du.Army->GetPowerValue(PowerType::LastStand, UnitType::None);
    if (!(value < static_cast<int32_t>(du.AliveSoldiers.size()))) {
      defender->SetSkillOrPowerUsed(PowerType::LastStand);
      isProtected = true;
    }
  } else if (du.ActivePowerType() == PowerType::ShieldWall) {
    defender->SetSkillOrPowerUsed(PowerType::ShieldWall);
    isProtected = true;
  } else if (du.HasActiveActiveSkill() && du.ActiveSkillType == SkillType::Invictus) {
    defender->SetSkillOrPowerUsed(SkillType::Invictus);
    isProtected = true;
  } else if (du.HasActiveActiveSkill() && du.ActiveSkillType == SkillType::SpearWall) {
    defender->SetSkillOrPowerUsed(SkillType::SpearWall);
    isProtected = true;
  }
  // A protected defender turns the killing blow into an ordinary attack, so the death and the
  // report below are skipped.
  if (isProtected) kill = false;

  C category;
  if (kill) {
    category = GetMeleeKillCategory(*defender);
    const UnitModel& au = *Unit;
    // The fight marks which skill or power earned the kill, but it is credited only if still
    // active when the blow falls. The first match wins.
    if (fight->CurrentState.PendingAttackIsCriticalStrikeKill && au.CurrentState.ActiveSkillTimeLeft > Fixed32::Zero)
      SetSkillOrPowerUsed(SkillType::CriticalStrike);
    else if (fight->CurrentState.PendingAttackIsEnrageKill && au.CurrentState.ActiveSkillTimeLeft > Fixed32::Zero)
      SetSkillOrPowerUsed(SkillType::Enrage);
    else if (fight->CurrentState.PendingAttackIsSlayThemAllKill && au.ActivePowerType() == PowerType::SlayThemAll)
      SetSkillOrPowerUsed(PowerType::SlayThemAll);
  } else {
    category = GetMeleeAttackCategory(*defender, rotation);
  }

  // Foot soldiers turn to face each other as the blow plays, while riders hold their facing
  // because their actions are chosen by side.
  if (!Unit->IsCavalry()) CurrentState.DeltaRotation = GetTargetQuadrantAngle(*defender);
  if (!du.IsCavalry()) defender->CurrentState.DeltaRotation = defender->GetTargetQuadrantAngle(*this);
  // Both actions share one speed, which keeps the blow and its defence in step.
  Fixed32 speed = RandomisedActionSpeed();
  C defence = defender->GetMeleeDefendCategory(category, *this);
  if (defence == C::None) {
    if (const BattleAnimInfo* action = GetRandomAction(category))
      PlayAction(*action, category, speed, Fixed32::Zero, rotation, nullptr);
  } else {
    PlayActionCategoryPair(category, rotation, defence, *defender, speed);
  }
  if (kill) {
    // The defence paired with a killing blow has already started the death action, so no further
    // category is given here.
    defender->Die(C::None);
    defender->SendKillReport(KillCause::Melee, Unit, nullptr);
  }
}

// ---- blows and defences ----

void SoldierModel::PlayActionCategoryPair(C attackCategory, int32_t attackRotation, C defendCategory,
                                          SoldierModel& defender, Fixed32 speed) {
  const BattleAnimInfo* attack = GetRandomAction(attackCategory);
  const BattleAnimInfo* defend = defender.GetRandomAction(defendCategory);
  // A missing variation plays nothing on its side; the other side plays alone.
  if (!attack || !defend) {
    if (attack) PlayAction(*attack, attackCategory, speed, Fixed32::Zero, attackRotation, nullptr);
    if (defend) defender.PlayAction(*defend, defendCategory, speed, Fixed32::Zero, 0, nullptr);
    return;
  }
  // The action with the later sync time starts freely and is handed to the other as its reference.
  // With an attack at 0.8 and a defence at 0.5, the defender gets the attack to line up with. On a
  // tie the attack leads.
  if (attack->SyncTime() >= defend->SyncTime()) {
    PlayAction(*attack, attackCategory, speed, Fixed32::Zero, attackRotation, nullptr);
    defender.PlayAction(*defend, defendCategory, speed, Fixed32::Zero, 0, attack);
  } else {
    defender.PlayAction(*defend, defendCategory, speed, Fixed32::Zero, 0, nullptr);
    PlayAction(*attack, attackCategory, speed, Fixed32::Zero, attackRotation, defend);
  }
}

// Avoids repeating the blow this soldier last played. In a list of six, a repeated entry 1 is
// replaced by entry 4. The mirror replaces a second draw, so each pick reads the sequence once.
// The list must not be empty.
C SoldierModel::PickMeleeCategory(std::span<const C> list) {
  auto n = static_cast<int32_t>(list.size());
  int32_t i = Simulation->Random.Next(n);
  C picked = list[static_cast<std::size_t>(i)];
  return picked == CurrentState.ActionCategory ? list[static_cast<std::size_t>(n - 1 - i)] : picked;
}

C SoldierModel::GetMeleeAttackCategory(const SoldierModel& defender, int32_t& actionRotation) {
  actionRotation = 0;
  const bool cavalry = Unit->IsCavalry();
  const bool defenderCavalry = defender.Unit->IsCavalry();
  if (cavalry && defenderCavalry) {
    // Riders strike only to the side. A defender in front or behind yields a turn instead, for
    // which GetMeleeDefendCategory has no answer, so the attacker plays it alone.
    switch (GetTargetQuadrant(defender)) {
      case QuadrantType::Front: {
        int32_t d = WholeDegrees(Fixed32::DeltaAngle(CurrentState.Rotation, defender.CurrentState.Rotation));
        // Riders may end up facing the same way or opposite ways, whichever needs less turning. A
        // difference of -170 becomes 180 - 170 = 10.
        if (std::abs(d) > 90) d = WholeDegrees(Fixed32::ClampRotation(Fixed32(180 + d)));
        actionRotation = d;
        return d > 0 ? C::LocomoMeleeTurnRight90 : C::LocomoMeleeTurnLeft90;
      }
      case QuadrantType::Left:
        return Simulation->Random.Roll(Fixed32::Half) ? C::CavalryAttackCavalryHitMidLeft
                                                      : C::CavalryAttackCavalryHitHighLeft;
      case QuadrantType::Right:
        return Simulation->Random.Roll(Fixed32::Half) ? C::CavalryAttackCavalryHitMidRight
                                                      : C::CavalryAttackCavalryHitHighRight;
      case QuadrantType::Back:
        actionRotation = -180;
        return C::LocomoTurn180;
    }
    return C::None;
  }
  if (cavalry) {
    // The miss is rolled before the side is known, so the four sides consume chance alike.
    bool miss = RollAttackMiss(defender.Unit->Armour());
    switch (GetTargetCavalryQuadrant(defender.CurrentState.Position)) {
      case CavalryQuadrantType::LeftFront:
        return miss ? C::CavalryAttackInfantryMissLeftFront : C::CavalryAttackInfantryHitLeftFront;
      case CavalryQuadrantType::RightFront:
        return miss ? C::CavalryAttackInfantryMissRightFront : C::CavalryAttackInfantryHitRightFront;
      case CavalryQuadrantType::LeftRear:
        return miss ? C::CavalryAttackInfantryMissLeftRear : C::CavalryAttackInfantryHitLeftRear;
      case CavalryQuadrantType::RightRear:
        return miss ? C::CavalryAttackInfantryMissRightRear : C::CavalryAttackInfantryHitRightRear;
    }
    return C::None;
  }
  // Blows that turn the soldier to the side or rear cannot miss and take no roll here; the turn is
  // reported through actionRotation.
  switch (GetTargetQuadrant(defender)) {
    case QuadrantType::Left:
      actionRotation = -90;
      return C::AttackHitHighCentreLeft90;
    case QuadrantType::Back:
      actionRotation = Unit->MeleeFightTurn180Direction() * -180;
      return C::AttackHitHighCentre180;
    case QuadrantType::Right:
      actionRotation = 90;
      return C::AttackHitHighCentreRight90;
    case QuadrantType::Front:
      // The order decides how many draws are used: a rider takes just the pick, an infantryman
      // looking away is hit without any, and one facing the attacker is first given a chance to be
      // missed.
      if (defenderCavalry) return PickMeleeCategory(ms_meleeInfVsCavHitCategories);
      if (!defender.IsFacing(*this)) return C::AttackHitHighCentre;
      if (RollAttackMiss(defender.Unit->Armour())) return C::AttackMiss;
      return PickMeleeCategory(ms_meleeInfVsInfHitCategories);
  }
  return C::None;
}

C SoldierModel::GetMeleeKillCategory(const SoldierModel& victim) {
  const bool victimCavalry = victim.Unit->IsCavalry();
  if (Unit->IsCavalry()) {
    // Any quadrant but the left, front and back included, gives the right-hand kill.
    if (victimCavalry)
      return GetTargetQuadrant(victim) == QuadrantType::Left ? C::CavalryAttackCavalryKillLeft
                                                             : C::CavalryAttackCavalryKillRight;
    switch (GetTargetCavalryQuadrant(victim.CurrentState.Position)) {
      case CavalryQuadrantType::LeftFront: return C::CavalryAttackInfantryKillLeftFront;
      case CavalryQuadrantType::RightFront: return C::CavalryAttackInfantryKillRightFront;
      case CavalryQuadrantType::LeftRear: return C::CavalryAttackInfantryKillLeftRear;
      case CavalryQuadrantType::RightRear: return C::CavalryAttackInfantryKillRightRear;
    }
    return C::None;
  }
  std::span<const C> list = ms_meleeGeneralInfVsInfKillCategories;
  if (Unit->ContactWeapon() == ContactWeaponType::Spear) list = ms_meleeSpearInfVsInfKillCategories;
  // Comes after the spear test so that a mounted victim overrides the weapon's list.
  if (victimCavalry) list = ms_meleeInfVsCavKillCategories;
  return list[static_cast<std::size_t>(Simulation->Random.Next(static_cast<int32_t>(list.size())))];
}

// Chooses the defender's answer to a given blow. The side is where the attacker stands as seen
// from the defender, because for riders the attacker's left says nothing about which side the
// defender is struck on.
C SoldierModel::GetMeleeDefendCategory(C category, const SoldierModel& attacker) const {
  CavalryQuadrantType side = GetTargetCavalryQuadrant(attacker.CurrentState.Position);
  bool left = side == CavalryQuadrantType::LeftFront || side == CavalryQuadrantType::LeftRear;
  auto bySide = [left](C l, C r) { return left ? l : r; };
  switch (category) {
    case C::AttackHitMidLeft: return C::DefendBlockMidLeft;
    case C::AttackHitMidRight: return C::DefendBlockMidRight;
    case C::AttackHitMidCentre: return C::DefendBlockMidCentre;
    case C::AttackHitHighLeft: return C::DefendBlockHighLeft;
    case C::AttackHitHighRight: return C::DefendBlockHighRight;
    case C::AttackKillMid: return C::DefendDieMid;
    case C::AttackKillHighLeft: return C::DefendDieHighLeft;
    case C::AttackKillHighRight: return C::DefendDieHighRight;
    case C::AttackKillHighCentre:
    case C::CavalryAttackInfantryKillLeftFront:
    case C::CavalryAttackInfantryKillRightFront:
    case C::CavalryAttackInfantryKillLeftRear:
    case C::CavalryAttackInfantryKillRightRear:
      return C::DefendDieHighCentre;
    case C::AttackMiss:
    case C::CavalryAttackInfantryMissLeftFront:
    case C::CavalryAttackInfantryMissRightFront:
    case C::CavalryAttackInfantryMissLeftRear:
    case C::CavalryAttackInfantryMissRightRear:
      return C::DefendDodge;
    case C::CavalryAttackCavalryHitMidLeft:
    case C::CavalryAttackCavalryHitMidRight:
      return bySide(C::CavalryDefendCavalryBlockMidLeft, C::CavalryDefendCavalryBlockMidRight);
    case C::CavalryAttackCavalryHitHighLeft:
    case C::CavalryAttackCavalryHitHighRight:
      return bySide(C::CavalryDefendCavalryBlockHighLeft, C::CavalryDefendCavalryBlockHighRight);
    case C::CavalryAttackCavalryKillLeft:
    case C::CavalryAttackCavalryKillRight:
      return bySide(C::CavalryDefendCavalryDieLeft, C::CavalryDefendCavalryDieRight);
    case C::AttackCavalryKillMid:
    case C::AttackCavalryKillHigh:
      return bySide(C::CavalryDefendInfantryDieLeft, C::CavalryDefendInfantryDieRight);
    // These blows leave the defence to the defender's own facing, so a soldier struck from the
    // side or rear gets a block that includes the turn.
    case C::AttackHitHighCentreRight90:
    case C::AttackHitHighCentreLeft90:
    case C::AttackHitHighCentre180:
    case C::AttackHitHighCentre:
    case C::CavalryAttackInfantryHitLeftFront:
    case C::CavalryAttackInfantryHitRightFront:
    case C::CavalryAttackInfantryHitLeftRear:
    case C::CavalryAttackInfantryHitRightRear:
    case C::AttackCavalryHitMid:
    case C::AttackCavalryHitHigh:
      return GetHitHighCentreDefenseCategory(attacker);
    // Turns and other categories without an answer end here; the attacker's action is then played
    // without a partner.
    default:
      return C::None;
  }
}

C SoldierModel::GetHitHighCentreDefenseCategory(const SoldierModel& attacker) const {
  // A rider blocks to the left or right without turning, and front and rear on the same side share
  // one block.
  if (Unit->IsCavalry()) {
    CavalryQuadrantType side = GetTargetCavalryQuadrant(attacker.CurrentState.Position);
    bool left = side == CavalryQuadrantType::LeftFront || side == CavalryQuadrantType::LeftRear;
    return left ? C::CavalryDefendInfantryBlockMidLeft : C::CavalryDefendInfantryBlockMidRight;
  }
  switch (GetTargetQuadrant(attacker)) {
    case QuadrantType::Front: return C::DefendBlockHighCentre;
    case QuadrantType::Left: return C::DefendBlockHighCentreLeft90;
    case QuadrantType::Back: return C::DefendBlockHighCentre180;
    case QuadrantType::Right: return C::DefendBlockHighCentreRight90;
  }
  return C::None;
}

}  // namespace VozazaradAderaz
