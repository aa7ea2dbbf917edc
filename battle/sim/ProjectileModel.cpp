/*
 * Computes at launch the step on which a projectile lands, then applies its effect when the
 * simulation reaches that step. The constructors store the shooter and target as ids and the end
 * step as a number, and later calls look the ids up again through the battlefield. Update is
 * called with the current step and reports when the projectile is done, while Destroy ends one
 * without any impact. The battlefield is held by plain pointer, so it must outlive the projectile,
 * and its Simulation must be set before one is launched.
 */
#include "battle/sim/ProjectileModel.h"

#include "battle/sim/ArtilleryModel.h"
#include "battle/sim/BattleSimulation.h"
#include "battle/sim/BattlefieldModel.h"
#include "battle/sim/FloatIntHelper.h"
#include "battle/sim/SoldierModel.h"

namespace VozazaradAderaz {

namespace {

// Adds through unsigned so that overflow wraps around; signed overflow would be undefined
// behaviour.
int32_t WrapAdd(int32_t a, int32_t b) {
  return static_cast<int32_t>(static_cast<uint32_t>(a) + static_cast<uint32_t>(b));
}

}  // namespace

ProjectileModel::ProjectileModel(BattlefieldModel& battlefield, int32_t id, ProjectileType type,
                                 Vector2D fromPosition, const ArtilleryModel* fromArtillery, Vector2D toPosition,
                                 int32_t volleyID, bool miss, bool scoutBonus)
    : ProjectileModel(battlefield, id, type, fromPosition, fromArtillery, toPosition, nullptr, nullptr, volleyID,
                      miss, scoutBonus) {}

ProjectileModel::ProjectileModel(BattlefieldModel& battlefield, int32_t id, ProjectileType type,
                                 Vector2D fromPosition, const ArtilleryModel* fromArtillery,
                                 const SoldierModel& toSoldier, const SoldierModel* fromSoldier, int32_t volleyID,
                                 bool miss, bool scoutBonus)
    : ProjectileModel(battlefield, id, type, fromPosition, fromArtillery, toSoldier.Position(), &toSoldier,
                      fromSoldier, volleyID, miss, scoutBonus) {}

// The other two launching constructors end up here. A null artillery or soldier is stored as None,
// which the lookups below turn back into null.
ProjectileModel::ProjectileModel(BattlefieldModel& battlefield, int32_t id, ProjectileType type,
                                 Vector2D fromPosition, const ArtilleryModel* fromArtillery, Vector2D toPosition,
                                 const SoldierModel* toSoldier, const SoldierModel* fromSoldier, int32_t volleyID,
                                 bool miss, bool scoutBonus)
    : m_battlefield(&battlefield) {
  ModelState& s = CurrentState;
  s.ID = id;
  s.Type = type;
  s.Miss = miss;
  s.ScoutBonus = scoutBonus;
  s.FromPosition = fromPosition;
  s.FromArtillery = fromArtillery ? fromArtillery->ID : None;
  s.FromSoldier = fromSoldier ? fromSoldier->ID : None;
  s.ToSoldier = toSoldier ? toSoldier->ID : None;
  s.ToPosition = toPosition;
  s.VolleyID = volleyID;
  const BattleSimulation& sim = *battlefield.Simulation;
  s.StartTimestep = sim.TimestepIndex();
  // Fixed once from the launch settings; a restored projectile keeps its saved end step instead of
  // computing it again.
  s.EndTimestep = ComputeEndTimestep(s.StartTimestep, type, fromPosition, toPosition,
                                     sim.RangeSettings.GetProjectileSpeed(type), sim.GlobalSettings.TimestepMsec);
}

int32_t ProjectileModel::ComputeEndTimestep(int32_t currentStep, ProjectileType type, Vector2D fromPosition,
                                            Vector2D toPosition, int32_t projectileSpeed, int32_t timestepMsec) {
  Fixed32 d = (toPosition - fromPosition).Magnitude();
  Fixed32 t = d / Fixed32(projectileSpeed);
  // Whole steps only: 30 ms gives 33. A zero step length gives 0, so the flight takes no steps.
  int32_t stepsPerSecond = timestepMsec == 0 ? 0 : 1000 / timestepMsec;
  // Rounded up to a whole step: distance 10 at speed 3 with 50 ms steps is about 66.7 steps, so
  // 67.
  int32_t end = WrapAdd(currentStep, Fixed32::CeilToInt(t * Fixed32(stepsPerSecond)));
  // Bolts land later by an amount that depends on the launch point and the end step. From (30, 20)
  // with end 467, 600 % 467 is 133, and 133 / 100 adds 1 step. An end of 0 skips the modulo, which
  // would divide by zero.
  if (type == ProjectileType::BallistaBolt) {
    Fixed32 product = Fixed32::Abs(fromPosition.x) * Fixed32::Abs(fromPosition.y);
    int64_t k = FloatIntHelper::TruncateToInt32(static_cast<float>(product));
    // In 64 bits, so that the one overflowing case (-2^31 modulo -1) cannot trap.
    int64_t remainder = end == 0 ? k : k % end;
    end = WrapAdd(end, static_cast<int32_t>(remainder / 100));
  }
  return end;
}

ArtilleryModel* ProjectileModel::FromArtillery() const {
  return IsFromArtillery() ? m_battlefield->GetArtillery(CurrentState.FromArtillery) : nullptr;
}

SoldierModel* ProjectileModel::FromSoldier() const {
  return CurrentState.FromSoldier == None ? nullptr : m_battlefield->GetSoldier(CurrentState.FromSoldier);
}

SoldierModel* ProjectileModel::ToSoldier() const {
  return CurrentState.ToSoldier == None ? nullptr : m_battlefield->GetSoldier(CurrentState.ToSoldier);
}

// A step past the end resolves the projectile too, so a skipped step does not leave it flying.
bool ProjectileModel::Update(int32_t timestepIndex) {
  if (timestepIndex < CurrentState.EndTimestep) return true;
  ArtilleryModel* artillery = FromArtillery();
  if (!CurrentState.Miss) {
    SoldierModel* target = ToSoldier();
    // The target may have died or gone during the flight; the area impact below happens
    // regardless.
    if (target && target->IsAlive()) target->OnProjectileHit(CurrentState.FromPosition, *this);
    if (artillery) m_battlefield->AOEProjectileImpact(*this);
  }
  // Misses are reported as well, and only after the impact has been applied.
  if (artillery) artillery->OnProjectileDestroy(CurrentState.ID);
  return false;
}

Fixed32 ProjectileModel::Progress(Fixed32 startDelay) const {
  const BattleSimulation& sim = *m_battlefield->Simulation;
  int32_t stepsPerSecond = sim.GlobalSettings.TimestepsPerSecond();
  int32_t start = WrapAdd(CurrentState.StartTimestep, Fixed32::RoundToInt(startDelay * Fixed32(stepsPerSecond)));
  // Subtracted in 64 bits so that it cannot overflow. A delay that uses up the whole flight counts
  // as complete, which also avoids dividing by zero.
  int64_t length = static_cast<int64_t>(CurrentState.EndTimestep) - start;
  if (length <= 0) return Fixed32::One;
  // With steps 100 to 140, 20 steps per second and a delay of 0.5, the start becomes 110, so step
  // 125 gives 15 / 30 = 0.5. Before step 110 the result is negative.
  return Fixed32(sim.TimestepIndex() - start) / Fixed32(static_cast<int32_t>(length));
}

// Gives the artillery the same notice as Update does, but hits nobody.
void ProjectileModel::Destroy() {
  if (ArtilleryModel* artillery = FromArtillery()) artillery->OnProjectileDestroy(CurrentState.ID);
}

}  // namespace VozazaradAderaz
