#pragma once
// Builders for battle tests: army configurations in their text form and a
// simulation on the engine's manual clock.
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "battle/sim/BattleSimulation.h"
#include "engine/core/time.h"
#include "tuning/BattleSystemSetup.h"
#include "tuning/MilitaryConfig.h"

namespace battle_test {

struct UnitSlot {
  UnitType type;
  int32_t x;
  int32_t y;
};

// A configuration whose assigned units are the given ones, in order, and
// whose assigned powers are (type, rank) pairs.
inline std::string ArmyText(const std::vector<UnitSlot>& units,
                            const std::vector<std::pair<PowerType, int32_t>>& powers = {}) {
  MilitaryConfig config;
  int32_t id = 1;
  for (const auto& u : units) {
    auto unit = std::make_unique<MilitaryConfigUnit>();
    unit->ID(id);
    unit->Type(u.type);
    config.AddUnitToAvailableUnits(std::move(unit));
    config.AddUnitToAssignedUnits(std::make_unique<MilitaryConfig::ArmyUnitConfig>(id, u.x, u.y));
    ++id;
  }
  for (const auto& [type, rank] : powers)
    config.AddPowerToAssignedPowers(std::make_unique<MilitaryConfig::PowerConfig>(type, rank));
  return MilitaryConfig::Serialize(config);
}

// A game tuning record for battles: every unit type at tiers 0 to 3 with a
// 4 x 2 block of soldiers (archers carry longbows, crossbowmen crossbows,
// javelin throwers javelins, cavalry spears; spearmen have Rally at rank 1),
// every power with rank values 1, 2, 3, a 10 s active and a 30 s refresh
// duration, every skill with values 2, 3, 4 and durations 6, 7, 8, unit
// action recharges of 1 to 4 s and artillery that reloads in 10 s.
inline std::shared_ptr<BattleSystemSetup> BattleTuning(int32_t soldierCountX = 4, int32_t soldierCountY = 2) {
  auto t = std::make_shared<BattleSystemSetup>();
  const auto typeCount = static_cast<int32_t>(UnitType::Count);
  t->Units = Array2D<std::unique_ptr<BattleSystemSetup::UnitSetup>>(typeCount, 4);
  for (int32_t type = 0; type < typeCount; ++type)
    for (int32_t tier = 0; tier < 4; ++tier) {
      auto u = std::make_unique<BattleSystemSetup::UnitSetup>();
      auto ut = static_cast<UnitType>(type);
      u->Type = ut;
      u->TierIndex = tier;
      u->SoldierCountX = soldierCountX;
      u->SoldierCountY = soldierCountY;
      u->Attack = 10;
      u->Defence = 10;
      u->RangeAttack = 10;
      u->Charge = 50;
      u->DisciplinePercent = 50;
      u->ContactWeapon = ContactWeaponType::ShortSword;
      u->Armour = ArmourType::ChainMail;
      u->Shield = ShieldType::Medium;
      switch (ut) {
        case UnitType::LongbowArchers:
        case UnitType::Hunters:
          u->RangeWeapon = RangeWeaponType::LongBow;
          u->Shield = ShieldType::None;
          break;
        case UnitType::Crossbowmen:
          u->RangeWeapon = RangeWeaponType::Crossbow;
          break;
        case UnitType::JavelinThrowers:
          u->RangeWeapon = RangeWeaponType::Javelin;
          break;
        case UnitType::LightCavalry:
        case UnitType::MediumCavalry:
        case UnitType::KnightsCavalry:
          u->ContactWeapon = ContactWeaponType::Spear;
          break;
        case UnitType::Spearmen: {
          u->ContactWeapon = ContactWeaponType::Spear;
          auto skill = std::make_unique<BattleSystemSetup::UnitSetup::SkillSetup>();
          skill->Type = SkillType::Rally;
          skill->Rank = 1;
          u->Skills = std::vector<std::unique_ptr<BattleSystemSetup::UnitSetup::SkillSetup>>();
          u->Skills->push_back(std::move(skill));
          break;
        }
        case UnitType::Ballista:
        case UnitType::Mangonel:
        case UnitType::Trebuchet:
          u->ArtilleryProjectileCount = 1;
          u->ArtilleryImpactRadius = 4;
          u->ArtilleryDamageRadius = 2;
          u->ArtilleryReloadTime = 10;
          break;
        default:
          break;
      }
      (*t->Units)(type, tier) = std::move(u);
    }
  t->Powers = std::vector<std::unique_ptr<BattleSystemSetup::PowerSetup>>();
  for (int32_t p = 0; p <= static_cast<int32_t>(PowerType::WarCry); ++p) {
    auto power = std::make_unique<BattleSystemSetup::PowerSetup>();
    power->Index = p;
    power->RankValues = std::vector<int32_t>{1, 2, 3};
    power->ActiveDuration = 10;
    power->RefreshDuration = 30;
    t->Powers->push_back(std::move(power));
  }
  const auto skillCount = static_cast<int32_t>(SkillType::Saviors) + 1;
  t->SkillValues = Array2D<int32_t>(skillCount, 3);
  t->SkillDurations = Array2D<int32_t>(skillCount, 3);
  for (int32_t k = 0; k < skillCount; ++k)
    for (int32_t r = 0; r < 3; ++r) {
      (*t->SkillValues)(k, r) = 2 + r;
      (*t->SkillDurations)(k, r) = 6 + r;
    }
  t->UnitActionRechargeTimes = std::vector<int32_t>{1, 2, 3, 4};
  return t;
}

// An animation table in which every category of every group has one
// variation, lengthMs long with its hit moment at syncMs; the clip index
// tells the category.
inline VozazaradAderaz::BattleAnimSetup AnimTable(int32_t lengthMs = 1000, int32_t syncMs = 500) {
  using namespace VozazaradAderaz;
  BattleAnimSetup table;
  for (auto& group : *table.Groups) {
    group = std::make_unique<BattleAnimGroup>();
    for (std::size_t c = 0; c < BattleAnimGroup::PlaceCount; ++c) {
      auto info = std::make_unique<BattleAnimInfo>();
      info->Index = static_cast<int32_t>(c);
      info->LengthInMs = lengthMs;
      info->SyncTimeInMs = syncMs;
      auto category = std::make_unique<BattleAnimCategory>();
      category->Variations.emplace();
      category->Variations->push_back(std::move(info));
      (*group->Categories)[c] = std::move(category);
    }
  }
  return table;
}

struct SimulationOptions {
  int32_t seed = 17;
  VozazaradAderaz::BattleSimulationGlobalSetup global;
  std::string left = ArmyText({{UnitType::Swordsmen, 0, 0}});
  std::string right = ArmyText({{UnitType::Swordsmen, 0, 0}});
  bool isTutorial = false;
  bool isPVP = false;
  std::shared_ptr<const BattleSystemSetup> tuning = BattleTuning();
  VozazaradAderaz::BattleAnimSetup animations = AnimTable();
  VozazaradAderaz::BattleSimulationRangeSetup range = VozazaradAderaz::BattleSimulationRangeSetup::WithDefaultWeapons();
};

inline std::unique_ptr<VozazaradAderaz::BattleSimulation> MakeSimulation(const SimulationOptions& o = {}) {
  return std::make_unique<VozazaradAderaz::BattleSimulation>(
      false, o.seed, o.global, VozazaradAderaz::BattleSimulationChargeSetup{},
      o.range, VozazaradAderaz::BattleSimulationAISetup{}, o.tuning, o.animations, o.left, o.right, nullptr, o.isTutorial, 42, "player", o.isPVP);
}

// Installs the manual clock for the test's life.
class ManualTime {
 public:
  ManualTime() : clock_(&engine::Time::use_manual_clock()) {}
  ~ManualTime() { engine::Time::set_clock(nullptr); }
  void Advance(double seconds) { clock_->advance(seconds); }

 private:
  engine::ManualClock* clock_;
};

}  // namespace battle_test
