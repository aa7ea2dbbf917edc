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

struct SimulationOptions {
  int32_t seed = 17;
  VozazaradAderaz::BattleSimulationGlobalSetup global;
  std::string left = ArmyText({{UnitType::Swordsmen, 0, 0}});
  std::string right = ArmyText({{UnitType::Swordsmen, 0, 0}});
  bool isTutorial = false;
  bool isPVP = false;
  std::shared_ptr<const BattleSystemSetup> tuning;
};

inline std::unique_ptr<VozazaradAderaz::BattleSimulation> MakeSimulation(const SimulationOptions& o = {}) {
  return std::make_unique<VozazaradAderaz::BattleSimulation>(
      false, o.seed, o.global, VozazaradAderaz::BattleSimulationChargeSetup{},
      VozazaradAderaz::BattleSimulationRangeSetup{}, VozazaradAderaz::BattleSimulationAISetup{}, o.tuning,
      VozazaradAderaz::BattleAnimSetup{}, o.left, o.right, nullptr, o.isTutorial, 42, "player", o.isPVP);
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
