#pragma once
// The battle server's SetupBattle payload (its 17 lines) built from the
// battle tests' builders: the scripted battle server, the stand-ins and the
// battle scene tests describe their battles with it.
#include <memory>
#include <string>

#include "battle/sim/BattleAnimSetup.h"
#include "battle/sim/BattleSimulationAISetup.h"
#include "battle/sim/BattleSimulationChargeSetup.h"
#include "battle/sim/BattleSimulationGlobalSetup.h"
#include "battle/sim/BattleSimulationRangeSetup.h"
#include "quests/shared/PVPRank.h"
#include "tests/battle/battle_fixture.h"

namespace test_support {

struct SetupOptions {
  bool Tutorial = false;
  int Players = 1;
  int LocalClientID = 0;
  int Gold = 50;
  int Bracelets = 0;
  int Seed = 17;
  std::string LeftName = "Aelfric";
  std::string RightName = "Battle_Enemy_Name";
  std::string LeftCrest = "v,6,6,13,1,12,5,3";
  std::string RightCrest = "v,6,0,3,5,-1,5,20";
  // "x": none.
  std::string LeftPortrait = "x";
  std::string RightPortrait = "x";
  std::string LeftArmy = battle_test::ArmyText({{UnitType::Swordsmen, 1, 0}});
  std::string RightArmy = battle_test::ArmyText({{UnitType::Swordsmen, 1, 0}});
  VozazaradAderaz::BattleSimulationGlobalSetup Global;
  VozazaradAderaz::BattleAnimSetup Animations = battle_test::AnimTable();
  // The battle system record; none: Tuning().
  std::shared_ptr<const BattleSystemSetup> System;
};

// The battle tests' tuning record with a gold price for every consumable
// (20 for the first, 40 for the second and so on) and kill chances of 20 to
// 60 percent: soldiers that fight can die, so a battle comes to an end.
inline std::shared_ptr<BattleSystemSetup> Tuning() {
  auto tuning = battle_test::BattleTuning();
  tuning->KillChanceMinPercent = 20;
  tuning->KillChanceMaxPercent = 60;
  tuning->Consumables.emplace();
  for (int i = 0; i < static_cast<int>(engine::EnumNames<ConsumableType>::entries().size()); ++i) {
    auto consumable = std::make_unique<BattleSystemSetup::ConsumableSetup>();
    consumable->Value = 10;
    consumable->Cost = 20 * (i + 1);
    tuning->Consumables->push_back(std::move(consumable));
  }
  return tuning;
}

inline std::string SetupPayload(const SetupOptions& o) {
  using namespace VozazaradAderaz;
  std::string text = std::string(o.Tutorial ? "True" : "False") + " " + std::to_string(o.Players) + " " +
                     std::to_string(o.LocalClientID) + " " + std::to_string(o.Gold) + " " +
                     std::to_string(o.Bracelets) + " " + std::to_string(o.Seed) + "\n";
  text += BattleSimulationGlobalSetup::Serialize(o.Global) + "\n";
  text += BattleSimulationChargeSetup::Serialize(BattleSimulationChargeSetup{}) + "\n";
  text += BattleSimulationRangeSetup::Serialize(BattleSimulationRangeSetup::WithDefaultWeapons()) + "\n";
  text += BattleSimulationAISetup::Serialize(BattleSimulationAISetup{}) + "\n";
  text += BattleSystemSetup::Serialize(o.System ? *o.System : *Tuning()) + "\n";
  text += BattleAnimSetup::Serialize(o.Animations) + "\n";
  auto side = [&text](const std::string& name, const std::string& crest, const std::string& portrait,
                      const std::string& army) {
    text += name + "\n" + PVPRank::Serialize(PVPRank(40)) + "\n" + crest + "\n" + portrait + "\n" + army + "\n";
  };
  side(o.LeftName, o.LeftCrest, o.LeftPortrait, o.LeftArmy);
  side(o.RightName, o.RightCrest, o.RightPortrait, o.RightArmy);
  return text;
}

}  // namespace test_support
