#pragma once
// Battles with a computer opponent on the right side, for the opponent tests.
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "battle/sim/AIPlayer.h"
#include "battle/sim/ArmyModel.h"
#include "battle/sim/BattleSimulation.h"
#include "tests/battle/battle_fixture.h"
#include "tuning/MilitaryConfig.h"
#include "tuning/UnitTypeInfo.h"

namespace ai_test {

// The configuration text with the computer opponent's tier set.
inline std::string Tiered(const std::string& armyText, int32_t tier) {
  auto config = MilitaryConfig::Deserialize(armyText);
  config->AITier(tier);
  return MilitaryConfig::Serialize(*config);
}

// The battle tuning of the other battle tests, with melee types (cavalry,
// spears, heavy and plain melee) and the melee and ranged modifier tables
// filled with distinct percentages, so that the opponents' scores differ.
inline std::shared_ptr<BattleSystemSetup> AITuning(int32_t soldierCountX = 4, int32_t soldierCountY = 2) {
  auto t = battle_test::BattleTuning(soldierCountX, soldierCountY);
  for (auto& u : t->Units->Cells) {
    if (UnitTypeInfo::IsCavalry(u->Type))
      u->MeleeType = ::MeleeType::Cavalry;
    else if (u->ContactWeapon == ContactWeaponType::Spear)
      u->MeleeType = ::MeleeType::Spear;
    else if (u->Type == UnitType::Axemen || u->Type == UnitType::Macemen)
      u->MeleeType = ::MeleeType::HeavyMelee;
    else
      u->MeleeType = ::MeleeType::Melee;
  }
  const auto meleeTypes = static_cast<int32_t>(::MeleeType::Count);
  t->MeleeDefenceMods = Array2D<int32_t>(meleeTypes, meleeTypes);
  for (int32_t a = 0; a < meleeTypes; ++a)
    for (int32_t d = 0; d < meleeTypes; ++d) (*t->MeleeDefenceMods)(a, d) = 60 + 13 * a + 7 * d;
  const auto weapons = static_cast<int32_t>(RangeWeaponType::Count);
  const auto armours = static_cast<int32_t>(ArmourType::Count);
  const auto shields = static_cast<int32_t>(ShieldType::Count);
  t->RangeWeaponAtttackArmourMods = Array2D<int32_t>(weapons, armours);
  for (int32_t w = 0; w < weapons; ++w)
    for (int32_t a = 0; a < armours; ++a) (*t->RangeWeaponAtttackArmourMods)(w, a) = 5 * a + 3 * w;
  t->RangeWeaponAtttackShieldMods = Array2D<int32_t>(weapons, shields);
  for (int32_t w = 0; w < weapons; ++w)
    for (int32_t sh = 0; sh < shields; ++sh) (*t->RangeWeaponAtttackShieldMods)(w, sh) = 10 * sh + w;
  return t;
}

// The same tuning with fight rounds that can kill, as in the full battle
// tests (kill chances between 20 % and 60 %): melee thins the armies and a
// battle ends with a winner.
inline std::shared_ptr<BattleSystemSetup> KillingTuning(int32_t soldierCountX = 4, int32_t soldierCountY = 2) {
  auto t = AITuning(soldierCountX, soldierCountY);
  t->KillChanceMinPercent = 20;
  t->KillChanceMaxPercent = 60;
  return t;
}

// A battle between two armies (configuration texts) on the killing tuning,
// soldiersX x soldiersY soldiers a unit: a duel between two players, or a
// mission battle with a computer opponent on either side.
inline std::unique_ptr<VozazaradAderaz::BattleSimulation> KillingBattle(int32_t seed, std::string left,
                                                                        std::string right, bool pvp,
                                                                        int32_t soldiersX,
                                                                        int32_t soldiersY) {
  battle_test::SimulationOptions o;
  o.seed = seed;
  o.left = std::move(left);
  o.right = std::move(right);
  o.isPVP = pvp;
  o.tuning = KillingTuning(soldiersX, soldiersY);
  auto sim = battle_test::MakeSimulation(o);
  if (!pvp) sim->CreateAIPlayer(VozazaradAderaz::SideType::Left);
  return sim;
}

// The battle is over: both armies have finished.
inline bool BothArmiesFinished(const VozazaradAderaz::BattleSimulation& sim) {
  const VozazaradAderaz::BattlefieldModel& f = sim.Battlefield();
  return f.LeftArmy->IsFinished() && f.RightArmy->IsFinished();
}

struct AIBattleOptions {
  int32_t tier = 3;
  int32_t seed = 17;
  std::vector<battle_test::UnitSlot> left = {{UnitType::Swordsmen, 0, 0}};
  std::vector<battle_test::UnitSlot> right = {{UnitType::Swordsmen, 0, 0}};
  std::vector<std::pair<PowerType, int32_t>> leftPowers;
  std::vector<std::pair<PowerType, int32_t>> rightPowers;
  std::shared_ptr<const BattleSystemSetup> tuning = AITuning();
};

inline std::unique_ptr<VozazaradAderaz::BattleSimulation> MakeAIBattle(const AIBattleOptions& o) {
  battle_test::SimulationOptions s;
  s.seed = o.seed;
  s.left = battle_test::ArmyText(o.left, o.leftPowers);
  s.right = Tiered(battle_test::ArmyText(o.right, o.rightPowers), o.tier);
  s.tuning = o.tuning;
  return battle_test::MakeSimulation(s);
}

inline VozazaradAderaz::AIPlayer& RightAI(VozazaradAderaz::BattleSimulation& sim) {
  return *sim.GetAIPlayer(VozazaradAderaz::SideType::Right);
}

inline Fixed32 StepTime(const VozazaradAderaz::BattleSimulation& sim) {
  return sim.GlobalSettings.TimestepAsFixed32();
}

// Calls the opponent alone (the battlefield does not move) n times.
inline void ThinkSteps(VozazaradAderaz::BattleSimulation& sim, int32_t n) {
  for (int32_t i = 0; i < n; ++i) RightAI(sim).TimestepUpdate(StepTime(sim));
}

}  // namespace ai_test
