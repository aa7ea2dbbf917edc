// A soldier's ranged fire: the volley delay, the outcome fixed at firing,
// deflection, shots straying into a melee, flurry shots and the death
// animation a projectile chooses.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "battle/sim/BattleSimulation.h"
#include "tests/battle/battle_fixture.h"
#include "tests/battle/soldier_fixture.h"
#include "tests/battle/battle_helpers.h"

namespace {

using namespace VozazaradAderaz;
using battle_test::ArmyText;
using battle_test::MakeSimulation;
using battle_test::ManualTime;
using battle_test::SimulationOptions;
using Category = BattleAnimCategoryType;

using battle_test::kUnitStep;

// Longbowmen (unit 1) and swordsmen (unit 2) on the left against one unit
// of the given type on the right. Longbows kill everything that has no
// large shield; a large shield stops them.
struct RangeField {
  ManualTime time;
  std::unique_ptr<BattleSimulation> sim;
  UnitModel* archers = nullptr;
  UnitModel* swords = nullptr;
  UnitModel* target = nullptr;

  // Changes the tuning before the simulation is built from it. The deflection chance matters to
  // cavalry targets and is zero unless a test asks for it.
  explicit RangeField(UnitType targetType, int32_t deflectPercent = 0) {
    auto t = battle_test::BattleTuning();
    // Sets the values on all four tiers, so the tests do not depend on the tier a unit is given.
    for (int32_t tier = 0; tier < 4; ++tier) {
      (*t->Units)(static_cast<int32_t>(UnitType::LongbowArchers), tier)->RangeAttack = 100;
      (*t->Units)(static_cast<int32_t>(UnitType::Swordsmen), tier)->Shield = ShieldType::None;
      (*t->Units)(static_cast<int32_t>(UnitType::Spearmen), tier)->Shield = ShieldType::Large;
    }
    // Starts a new table and enters just the pair of longbow and large shield. Its 100 cancels the
    // longbow's attack of 100, which leaves no chance to kill.
    t->RangeWeaponAtttackShieldMods =
        Array2D<int32_t>(static_cast<int32_t>(RangeWeaponType::Count), static_cast<int32_t>(ShieldType::Count));
    (*t->RangeWeaponAtttackShieldMods)(static_cast<int32_t>(RangeWeaponType::LongBow),
                                       static_cast<int32_t>(ShieldType::Large)) = 100;
    t->CavalryDeflectRangeAttackChancePercent = deflectPercent;
    SimulationOptions o;
    o.tuning = t;
    o.left = ArmyText({{UnitType::LongbowArchers, 0, 1}, {UnitType::Swordsmen, 0, 0}});
    o.right = ArmyText({{targetType, 0, 1}});
    sim = MakeSimulation(o);
    archers = sim->Battlefield().GetUnit(1);
    swords = sim->Battlefield().GetUnit(2);
    target = sim->Battlefield().RightArmy->Units[0].get();
    // The archers' target is held as a unit ID, not as a pointer. It is set here so that a soldier
    // can fire without the unit first choosing an enemy.
    archers->CurrentState.RangeEnemy = target->UniqueID;
  }
  int32_t Draws() const { return sim->Random.NextIndex(); }
  // Needs at least one projectile on the battlefield, so call it after a shot. It returns the one
  // added last.
  const ProjectileModel& LastProjectile() const { return *sim->Battlefield().Projectiles.back(); }
};

// FireVolley just sets the delay. The shot itself comes from the update in which the delay runs
// out, and by then the projectile already knows its victim and whether it will miss.
TEST(SoldierRangeTest, AVolleyShotFiresWhenItsOwnDelayRunsOutAndCarriesItsOutcome) {
  RangeField f(UnitType::Swordsmen);
  SoldierModel& s = *f.archers->Soldiers[0];
  s.FireVolley();
  const Fixed32 delay = s.CurrentState.DelayToRangeFire;
  ASSERT_GT(delay, Fixed32::Zero) << "a zero delay would leave no shot pending";
  EXPECT_LE(delay, f.sim->RangeSettings.GetFireRandomDelay(RangeWeaponType::LongBow));
  EXPECT_TRUE(s.CurrentState.IsVolleyRangeFire);
  int32_t updates = 0;
  // The limit of 30 updates, 1.2 s, keeps the test from hanging if no shot comes.
  while (f.sim->Battlefield().Projectiles.empty() && updates < 30) {
    s.Update(kUnitStep);
    ++updates;
  }
  int32_t expected = 0;
  // Counts the steps by the same subtraction the soldier makes: a delay of 0.1 runs 0.1, 0.06,
  // 0.02 and fires in the third update.
  for (Fixed32 d = delay; d > Fixed32::Zero; d -= kUnitStep) ++expected;
  EXPECT_EQ(updates, expected);
  ASSERT_FALSE(f.sim->Battlefield().Projectiles.empty());
  const ProjectileModel& p = f.LastProjectile();
  EXPECT_EQ(p.CurrentState.Type, ProjectileType::Arrow);
  EXPECT_FALSE(p.CurrentState.Miss) << "certain kill";
  SoldierModel* victim = p.ToSoldier();
  ASSERT_NE(victim, nullptr);
  EXPECT_EQ(victim->Unit, f.target);
  EXPECT_TRUE(victim->CurrentState.IsRangeKillTarget) << "no other archer picks it";
  // The victim also leaves the list of soldiers that ranged fire may pick from, while the arrow is
  // still in the air.
  EXPECT_EQ(std::count(f.target->RangeAliveSoldiers.begin(), f.target->RangeAliveSoldiers.end(), victim), 0);
  EXPECT_EQ(p.FromSoldier(), &s);
  EXPECT_EQ(s.CurrentState.ActionCategory, Category::RangeFireToAim);
  EXPECT_FALSE(s.CurrentState.IsVolleyRangeFire);
  EXPECT_EQ(s.CurrentState.DelayToRangeFire, Fixed32::Zero);
}

// The rider deflects with certainty and stands in a melee, so without Precision the miss could go
// on to the swordsmen it fights. With the skill active the arrow stays with its first target and
// is still a miss.
TEST(SoldierRangeTest, PrecisionAgainstADeflectingRiderMakesNoKillRollAndNeverStrays) {
  RangeField f(UnitType::LightCavalry, 100);
  // Switches the skill on by hand: type, rank, the used mark and time left. The assertion below
  // confirms that together they count as active.
  f.archers->ActiveSkillType = SkillType::Precision;
  f.archers->ActiveSkillRank = 1;
  f.archers->CurrentState.ActiveSkillUsed = true;
  f.archers->CurrentState.ActiveSkillTimeLeft = Fixed32::Five;
  ASSERT_TRUE(f.archers->HasActiveActiveSkill());
  f.target->CurrentState.State = UnitStateType::MeleeFight;
  f.target->SetEnemy(f.swords);
  SoldierModel& s = *f.archers->Soldiers[0];
  int32_t draws = f.Draws();
  s.FireRangeWeapon();
  // A deflection chance of 100 percent takes no draw either; a roll for it would make the count
  // three.
  EXPECT_EQ(f.Draws(), draws + 2) << "the target pick and the action speed only";
  EXPECT_TRUE(f.LastProjectile().CurrentState.Miss);
  EXPECT_EQ(f.LastProjectile().ToSoldier()->Unit, f.target);
}

// A shot that fails against its target gets a second chance at the unit that target is fighting.
// The swordsmen carry no shield, so the second outcome is a certain kill and the projectile is no
// longer a miss.
TEST(SoldierRangeTest, AMissIntoAMeleeMayKillTheUnitItFightsEvenOnTheShootersSide) {
  RangeField f(UnitType::Spearmen);  // large shields: every shot at them misses
  f.target->CurrentState.State = UnitStateType::MeleeFight;
  // Names the unit the stray shot can reach. The swordsmen stand on the archers' own side, and
  // that does not protect them.
  f.target->SetEnemy(f.swords);
  SoldierModel& s = *f.archers->Soldiers[0];
  s.FireRangeWeapon();
  const ProjectileModel& p = f.LastProjectile();
  EXPECT_FALSE(p.CurrentState.Miss);
  ASSERT_NE(p.ToSoldier(), nullptr);
  EXPECT_EQ(p.ToSoldier()->Unit, f.swords) << "the own side's swordsman in the melee";
  EXPECT_TRUE(p.ToSoldier()->CurrentState.IsRangeKillTarget);

  // Without the melee the same shot simply misses its target.
  f.target->CurrentState.State = UnitStateType::Wait;
  // The spearmen still have the swordsmen as their enemy; just their state has changed. The melee
  // state is therefore what lets a shot stray.
  s.FireRangeWeapon();
  EXPECT_TRUE(f.LastProjectile().CurrentState.Miss);
  EXPECT_EQ(f.LastProjectile().ToSoldier()->Unit, f.target);
}

// The shot belonging to the volley is not taken from the flurry count. It starts the chain, and
// the two extra shots then follow, one flurry delay apart, until the count is zero.
TEST(SoldierRangeTest, FlurryChainsItsExtraShotsAfterTheVolleyShot) {
  RangeField f(UnitType::Swordsmen);
  SoldierModel& s = *f.archers->Soldiers[0];
  const Fixed32 flurry = f.sim->RangeSettings.GetFlurrySkillFireDelay(RangeWeaponType::LongBow);
  s.FireVolley();
  s.CurrentState.SkillRemainingFlurryVolleys = 2;
  // Clears the pending volley delay because the shot is fired by a direct call below. The delay
  // seen afterwards can then only be the one the flurry set.
  s.CurrentState.DelayToRangeFire = Fixed32::Zero;
  s.FireRangeWeapon();  // the volley shot: the count stays, the next shot is due
  EXPECT_EQ(s.CurrentState.SkillRemainingFlurryVolleys, 2);
  EXPECT_EQ(s.CurrentState.DelayToRangeFire, flurry);
  int32_t shots = 1;
  for (int32_t i = 0; i < 500; ++i) {
    // Counts shots by the growth of the projectile list. This works because just the soldier is
    // updated here, so the simulation does not fly the arrows or remove them.
    auto before = f.sim->Battlefield().Projectiles.size();
    s.Update(kUnitStep);
    shots += static_cast<int32_t>(f.sim->Battlefield().Projectiles.size() - before);
  }
  EXPECT_EQ(shots, 3) << "the volley shot and two flurry shots";
  EXPECT_EQ(s.CurrentState.SkillRemainingFlurryVolleys, 0);
}

// Fires one projectile of a given kind at a soldier and checks the animation chosen. Arrows, bolts
// and javelins go by direction until the soldier moves, then by movement. A rock throws the body
// away from its side, and the ballista bolt gives the front death even from the right.
TEST(SoldierRangeTest, AProjectileChoosesTheDeathByTypeDirectionAndStance) {
  RangeField f(UnitType::Swordsmen);
  struct Case {
    const char* what;
    ProjectileType type;
    // Picks the archers instead of the swordsmen, which swaps the Defend animations for the Range
    // ones.
    bool archer;  // a soldier of a ranged unit in range mode
    bool moving;
    // In degrees: 0 is from the front, 90 from the right, -90 from the left and 180 from behind.
    Fixed32 from;  // the launch point's direction, relative to the soldier's facing
    Category category;
    bool onFire;
  };
  const Case cases[] = {
      {"arrow from the front", ProjectileType::Arrow, false, false, Fixed32::Zero, Category::DefendDieArrowFront,
       false},
      {"arrow from behind at an archer", ProjectileType::Arrow, true, false, Fixed32(180),
       Category::RangeDieArrowBack, false},
      {"flaming arrow from the left", ProjectileType::FlamingArrow, false, false, Fixed32(-90),
       Category::DefendDieArrowLeft, true},
      {"bolt at a walking soldier", ProjectileType::CrossbowBolt, false, true, Fixed32::Zero,
       Category::LocomoDieArrowMoving, false},
      {"javelin from the right", ProjectileType::Javelin, false, false, Fixed32(90), Category::DefendDieSpearRight,
       false},
      {"javelin at a walking archer", ProjectileType::Javelin, true, true, Fixed32::Zero,
       Category::RangeDieSpearMoving, false},
      {"ballista bolt", ProjectileType::BallistaBolt, false, false, Fixed32(90), Category::DefendDieImpaleFront,
       false},
      {"rock from the left throws to the right", ProjectileType::TrebuchetRock, false, false, Fixed32(-90),
       Category::DefendDieImpactRight, false},
      {"rock from the right at an archer", ProjectileType::TrebuchetRock, true, false, Fixed32(90),
       Category::RangeDieImpactLeft, false},
      {"jar", ProjectileType::MangonelJar, false, false, Fixed32::Zero, Category::DefendDieOnFire, true},
  };
  int32_t index = 0;
  for (const Case& c : cases) {
    UnitModel& unit = c.archer ? *f.archers : *f.swords;
    // Ten cases run over eight indices, yet no soldier dies twice: the ninth case takes archer 0
    // and the tenth swordsman 1, and neither was used before.
    SoldierModel& s = *unit.Soldiers[static_cast<std::size_t>(index++ % 8)];
    s.CurrentState.State = SoldierStateType::Unit;
    s.CurrentState.IsOnFire = false;
    s.CurrentState.MoveSpeed = c.moving ? Fixed32::One : Fixed32::Zero;
    // The launch point lies at 'from' degrees off the facing, 10 m away.
    Vector2D launch = s.Position() + Vector2D(-(s.Rotation() + c.from)) * Fixed32::Ten;
    ProjectileModel p(f.sim->Battlefield(), 1, c.type, launch, nullptr, s, nullptr, 1, false, false);
    // Taken after the projectile is built, so the difference below covers the draws made by the
    // death alone.
    int32_t draws = f.Draws();
    // The second argument is the flight direction, from the launch point towards the soldier,
    // which is the reverse of the side the shot came from.
    s.Die(s.Position(), s.Position() - launch, p);
    EXPECT_EQ(s.State(), SoldierStateType::Dying) << c.what;
    EXPECT_EQ(s.CurrentState.ActionCategory, c.category) << c.what;
    EXPECT_EQ(s.CurrentState.IsOnFire, c.onFire) << c.what;
    // A rock draws its delay and speed, a jar its speed.
    int32_t expected = c.type == ProjectileType::TrebuchetRock ? 2 : c.type == ProjectileType::MangonelJar ? 1 : 0;
    EXPECT_EQ(f.Draws() - draws, expected) << c.what;
    if (c.type == ProjectileType::TrebuchetRock) {
      EXPECT_LE(s.CurrentState.ActionStartDelay, Fixed32::OneTenth);
    }
    if (c.type == ProjectileType::MangonelJar) {
      EXPECT_EQ(s.CurrentState.ActionStartDelay, Fixed32::Zero) << "at the burst itself";
    }
  }
}

}  // namespace

namespace {

// Keeps the reports of unit deaths and drops other triggers. Both lists grow together, so an index
// into one fits the other.
class RecordingSender : public BattleTriggerSender {
 public:
  void RecordMetricsTrigger(SideType side, BattleMetricsTriggerType trigger,
                            const tsl::ordered_map<std::string, std::string>& parameters) override {
    if (trigger != BattleMetricsTriggerType::Battle_Unit_Dies) return;
    sides.push_back(side);
    std::string keys;
    // Writes the pairs in the order the map holds them, which is the order they were inserted.
    // Comparing the text thus checks the order of the keys as well as their values. A space
    // follows each pair, so the expected strings end in one.
    for (const auto& [key, value] : parameters) keys += key + "=" + value + " ";
    reports.push_back(keys);
  }
  std::vector<SideType> sides;
  std::vector<std::string> reports;
};

// Checks two causes of death, an arrow and a charge, as whole strings. Renaming, adding or
// reordering a key breaks the test.
TEST(SoldierRangeTest, KillsAreReportedWithTheirKeysInOrder) {
  RangeField f(UnitType::Swordsmen);
  RecordingSender sender;
  // The simulation keeps the address of this local object, so the sender has to exist for as long
  // as reports can be sent.
  f.sim->MetricsTriggerSender = &sender;
  SoldierModel& shooter = *f.archers->Soldiers[0];
  SoldierModel& victim = *f.target->Soldiers[0];
  ProjectileModel arrow(f.sim->Battlefield(), 1, ProjectileType::Arrow, shooter.Position(), nullptr, victim, &shooter,
                        1, false, false);
  // Delivers the hit directly, without flying the arrow, and expects exactly one report from it.
  victim.OnProjectileHit(shooter.Position(), arrow);
  ASSERT_EQ(sender.reports.size(), 1u);
  EXPECT_EQ(sender.sides[0], SideType::Right) << "the victim's side";
  // The battle's ID is read from the simulation because it is not a fixed part of the expected
  // text.
  const std::string id = f.sim->UniqueId;
  EXPECT_EQ(sender.reports[0], "Unique_Battle_Id=" + id +
                                   " Unit_ID=100 Unit_Type=Swordsmen Unit_Rank=0 State=Range_Attack "
                                   "Victim_Controller=AI Killer_ID=1 Killer_Type=LongbowArchers Killer_Rank=0 "
                                   "Killer_Controller=Player ");
  // A charge report has its own layout: it gives the killer as Killer_Unit_ID where the arrow's
  // has Killer_ID, puts State after the killer's fields, and ends with the victim's controller.
  victim.SendKillReport(SoldierModel::KillCause::Charge, f.swords, nullptr);
  EXPECT_EQ(sender.reports[1], "Unique_Battle_Id=" + id +
                                   " Unit_ID=100 Unit_Type=Swordsmen Unit_Rank=0 Killer_Unit_ID=2 "
                                   "Killer_Type=Swordsmen Killer_Rank=0 State=Charge Killer_Controller=Player "
                                   "Victim_Controller=AI ");
}

}  // namespace
