// A soldier's ranged fire and what a projectile or an area impact does to the
// soldier it reaches. Whether a shot kills is decided when it is fired; the
// projectile only carries the outcome.
#include "battle/sim/ArmyModel.h"
#include "battle/sim/ArtilleryModel.h"
#include "battle/sim/BattleSimulation.h"
#include "battle/sim/KillChances.h"
#include "battle/sim/ProjectileModel.h"
#include "battle/sim/SoldierModel.h"
#include "battle/sim/UnitModel.h"
#include "tuning/ProjectileTypeInfo.h"

namespace VozazaradAderaz {

using Category = BattleAnimCategoryType;

// Only sets the waiting time and marks the coming shot as the volley's own. FireRangeWeapon reads
// that mark for its flurry count and then clears it.
void SoldierModel::FireVolley() {
  CurrentState.DelayToRangeFire =
      Simulation->Random.Next(Fixed32::Zero, Simulation->RangeSettings.GetFireRandomDelay(Unit->RangeWeapon()));
  CurrentState.IsVolleyRangeFire = true;
}

// Called at the moment of firing, before the projectile lands. The unit is told here, and
// OnProjectileHit tells it again if the soldier survives after all, so the two notices must stay
// paired.
void SoldierModel::MakeRangeKillTarget() {
  Unit->OnSoldierRangeKillTargeted(*this);
  CurrentState.IsRangeKillTarget = true;
}

// Settles the result in order: deflection by cavalry, the kill roll, then a possible stray hit.
// The order and number of random draws are part of the result, since all come from the
// simulation's one sequence. Without an enemy or a target it returns before changing anything, so
// the delay and the volley mark stay as they were.
void SoldierModel::FireRangeWeapon() {
  ModelState& s = CurrentState;
  BattleSimulation& sim = *Simulation;
  RandomSequence& random = sim.Random;
  const BattleSystemSetup* tuning = sim.BattleSystemSettings.get();
  UnitModel* rangeEnemy = Unit->RangeEnemy();
  if (!rangeEnemy) return;
  SoldierModel* target = rangeEnemy->GetRandomRangeAliveSoldier();
  if (!target) return;
  UnitModel& targetUnit = *target->Unit;

  bool scout = Unit->Army->ScoutPowerActive();
  bool takeAim = Unit->ActivePowerType() == PowerType::TakeAim;
  bool precision = Unit->ActiveSkillType == SkillType::Precision && Unit->HasActiveActiveSkill();

  bool deflected = false;
  if (targetUnit.IsCavalry()) {
    int32_t percent = tuning ? tuning->CavalryDeflectRangeAttackChancePercent : 0;
    // A setting of 25 becomes a chance of 0.25. A deflected shot skips the kill roll and stays a
    // miss, but it can still go astray below.
    deflected = random.Roll(Fixed32(percent) / Fixed32::OneHundred);
  }

  bool miss = true;
  if (!deflected) {
    // The chance without any bonus. It is also needed when a bonus applies, to tell whether the
    // bonus made the difference.
    Fixed32 base = KillChances::GetRangeKillChance(tuning, *Unit, targetUnit, false, false, false);
    if (!precision && !takeAim && !scout) {
      miss = !random.Roll(base);
    } else {
      Fixed32 boosted;
      int32_t indicator;
      // Only one bonus gets the credit, in the order Precision, TakeAim, Scout, but the chance
      // includes the others that are active too.
      if (precision) {
        boosted = KillChances::GetRangeKillChance(tuning, *Unit, targetUnit, scout, takeAim, true);
        indicator = static_cast<int32_t>(SkillType::Precision) + 10;
      } else if (takeAim) {
        boosted = KillChances::GetRangeKillChance(tuning, *Unit, targetUnit, scout, true, false);
        indicator = static_cast<int32_t>(PowerType::TakeAim);
      } else {
        boosted = KillChances::GetRangeKillChance(tuning, *Unit, targetUnit, true, false, false);
        indicator = static_cast<int32_t>(PowerType::Scout);
      }
      // One draw is compared with both chances. With a base of 0.2 and a boosted chance of 0.35, a
      // draw of 0.3 kills only thanks to the bonus and is credited to it, while 0.1 would have
      // killed anyway. Two separate rolls could not tell these cases apart.
      Fixed32 r = random.NextFixed();
      if (r < boosted) {
        miss = false;
        if (r >= base) SetSkillOrPowerUsed(indicator);
      }
    }
  }

  SoldierModel* victim = target;
  // Precision and TakeAim shots never go astray. For the rest, the stray soldier gets its own roll
  // with the chance against its own unit; if that fails, the shot remains a miss aimed at the
  // first target.
  if (miss && !precision && !takeAim && targetUnit.IsMeleeFighting()) {
    // A shot into a melee may strike the unit the target is fighting, even one of the shooter's own side.
    UnitModel* melee = targetUnit.Enemy();
    if (SoldierModel* stray = melee ? melee->GetRandomRangeAliveSoldier() : nullptr) {
      bool kills = random.Roll(
          KillChances::GetRangeKillChance(tuning, *Unit, *stray->Unit, scout, takeAim, precision));
      if (kills) {
        victim = stray;
        stray->MakeRangeKillTarget();
        miss = false;
      }
    }
  } else if (!miss) {
    target->MakeRangeKillTarget();
  }

  Fixed32 speed = RandomisedActionSpeed();
  if (const BattleAnimInfo* action = GetRandomAction(Category::RangeFireToAim))
    PlayAction(*action, Category::RangeFireToAim, speed, Fixed32::Zero, 0, nullptr);

  // The victim and the miss flag are final by now, so the kill mark must already be set on the
  // right soldier.
  sim.Battlefield().CreateProjectile(Unit->RangeProjectileType(), s.Position, nullptr, *victim, this,
                                     Unit->CurrentState.RangeCurrentVolleyID, miss, false);

  // The volley shot itself does not use up a flurry shot. With 2 remaining, the volley shot sets a
  // delay, the next one lowers the count to 1 and sets another, and the last lowers it to 0 and
  // sets none, which makes three shots in all.
  if (s.SkillRemainingFlurryVolleys > 0) {
    Fixed32 delay = sim.RangeSettings.GetFlurrySkillFireDelay(Unit->RangeWeapon());
    if (s.IsVolleyRangeFire) {
      s.DelayToRangeFire = delay;
    } else {
      s.SkillRemainingFlurryVolleys -= 1;
      if (s.SkillRemainingFlurryVolleys > 0) s.DelayToRangeFire = delay;
    }
  }
  // Must come after the flurry block, which reads it. If it stayed set, follow-up shots would
  // count as volley shots and the flurry would never run down.
  s.IsVolleyRangeFire = false;
}

// Invictus or ShieldWall can still save the soldier here, but not from artillery projectiles. If
// both are active, Invictus gets the credit.
void SoldierModel::OnProjectileHit(Vector2D projectileStartPosition, const ProjectileModel& projectile) {
  ProjectileType type = projectile.CurrentState.Type;
  if (!ProjectileTypeInfo::IsArtilleryProjectile(type)) {
    bool invictus = Unit->ActiveSkillType == SkillType::Invictus && Unit->HasActiveActiveSkill();
    if (invictus || Unit->ActivePowerType() == PowerType::ShieldWall) {
      if (invictus)
        SetSkillOrPowerUsed(SkillType::Invictus);
      else
        SetSkillOrPowerUsed(PowerType::ShieldWall);
      // Takes back what MakeRangeKillTarget set when the shot was fired; otherwise the survivor
      // would stay marked as about to die.
      CurrentState.IsRangeKillTarget = false;
      Unit->OnSoldierRangeKillSurvived(*this);
      return;
    }
    CurrentState.ProjectileInChest = type;
  }
  // Passes the soldier's own position as the point of impact, so a delay based on distance comes
  // out as zero for a direct hit.
  Die(CurrentState.Position, CurrentState.Position - projectileStartPosition, projectile);
  ArtilleryModel* artillery = projectile.FromArtillery();
  if (artillery) artillery->Army->CurrentState.ArtilleryKillCount += 1;
  SoldierModel* shooter = projectile.FromSoldier();
  SendKillReport(KillCause::ProjectileHit, shooter ? shooter->Unit : nullptr, artillery);
}

// Applies the tests to one soldier: side, distance, then chance. Only a ballista bolt spares the
// artillery's own side; other types can kill friends and enemies alike.
void SoldierModel::OnAOEProjectileImpact(const ProjectileModel& projectile) {
  ArtilleryModel* artillery = projectile.FromArtillery();
  if (!artillery) return;
  if (projectile.CurrentState.Type == ProjectileType::BallistaBolt && Unit->Side() == artillery->Army->Side) return;
  Vector2D p = projectile.CurrentState.ToPosition;
  Fixed32 radius = artillery->ProjectileKillRadius(projectile.CurrentState.ScoutBonus);
  // Compares squares to avoid a root. A soldier exactly on the edge of the radius is still hit.
  if ((CurrentState.Position - p).MagnitudeSquared() > radius * radius) return;
  Fixed32 chance = KillChances::GetArtilleryKillChance(Simulation->BattleSystemSettings.get(), *artillery, *this);
  // A chance of one or more kills without using a random draw.
  if (chance < Fixed32::One && !Simulation->Random.Roll(chance)) return;
  Die(p, CurrentState.Position - p, projectile);
  artillery->Army->CurrentState.ArtilleryKillCount += 1;
  SendKillReport(KillCause::AreaImpact, nullptr, artillery);
}

// Chooses the death animation, its delay and its speed from the projectile type, the side the blow
// came from, and whether the soldier was moving or in range mode, then hands them to the general
// Die.
void SoldierModel::Die(Vector2D projectilePosition, Vector2D projectileDirection, const ProjectileModel& projectile) {
  // Stepping back along the flight direction gives a point on the side the shot came from. For a
  // soldier at x 10 hit from x 0, the direction is 10 and the point tested is x 0.
  QuadrantType q = GetTargetQuadrant(CurrentState.Position - projectileDirection);
  bool ranged = Unit->HasRangeAttack() && Unit->InRangeMode();
  bool moving = IsMoving();
  auto pick = [ranged](Category r, Category other) { return ranged ? r : other; };
  auto byQuadrant = [&](Category rf, Category of, Category rl, Category ol, Category rb, Category ob, Category rr,
                        Category orr) {
    // Right leaves the switch and is served by the return after it, so each quadrant yields a
    // category.
    switch (q) {
      case QuadrantType::Front:
        return pick(rf, of);
      case QuadrantType::Left:
        return pick(rl, ol);
      case QuadrantType::Back:
        return pick(rb, ob);
      case QuadrantType::Right:
        break;
    }
    return pick(rr, orr);
  };
  Category category = Category::None;
  Fixed32 delay = Fixed32::Zero;
  Fixed32 speed = Fixed32::One;
  RandomSequence& random = Simulation->Random;
  switch (projectile.CurrentState.Type) {
    case ProjectileType::Arrow:
    case ProjectileType::FlamingArrow:
    case ProjectileType::CrossbowBolt:
      category = moving ? pick(Category::RangeDieArrowMoving, Category::LocomoDieArrowMoving)
                        : byQuadrant(Category::RangeDieArrowFront, Category::DefendDieArrowFront,
                                     Category::RangeDieArrowLeft, Category::DefendDieArrowLeft,
                                     Category::RangeDieArrowBack, Category::DefendDieArrowBack,
                                     Category::RangeDieArrowRight, Category::DefendDieArrowRight);
      if (projectile.CurrentState.Type == ProjectileType::FlamingArrow) CurrentState.IsOnFire = true;
      break;
    case ProjectileType::Javelin:
      category = moving ? pick(Category::RangeDieSpearMoving, Category::LocomoDieSpearMovingFront)
                        : byQuadrant(Category::RangeDieSpearFront, Category::DefendDieSpearFront,
                                     Category::RangeDieSpearLeft, Category::DefendDieSpearLeft,
                                     Category::RangeDieSpearBack, Category::DefendDieSpearBack,
                                     Category::RangeDieSpearRight, Category::DefendDieSpearRight);
      break;
    case ProjectileType::BallistaBolt:
      category = pick(Category::RangeDieImpaleFront, Category::DefendDieImpaleFront);
      break;
    case ProjectileType::TrebuchetRock:
      // A blow from the left throws the soldier to the right.
      category = byQuadrant(Category::RangeDieImpactFront, Category::DefendDieImpactFront,
                            Category::RangeDieImpactRight, Category::DefendDieImpactRight,
                            Category::RangeDieImpactBack, Category::DefendDieImpactBack,
                            Category::RangeDieImpactLeft, Category::DefendDieImpactLeft);
      delay = random.Next(Fixed32::Zero, Fixed32::OneTenth);
      speed = Fixed32::One + random.Next(Fixed32::TwoTenth);
      break;
    case ProjectileType::MangonelJar:
      CurrentState.IsOnFire = true;
      category = moving ? pick(Category::RangeDieOnFireMoving, Category::LocomoDieOnFireMoving)
                        : pick(Category::RangeDieOnFire, Category::DefendDieOnFire);
      // Soldiers farther from the impact die later: at a distance of 2 the delay is 0.5, so the
      // deaths spread outward.
      delay = (projectilePosition - CurrentState.Position).Magnitude() / Fixed32::Four;
      speed = Fixed32::One + random.Next(Fixed32::TwoTenth);
      break;
    // Other types keep Category::None with no delay and normal speed, and the soldier is still
    // passed on to Die.
    default:
      break;
  }
  Die(category, delay, speed);
}

}  // namespace VozazaradAderaz
