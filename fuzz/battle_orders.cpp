// Battle order texts and the global battle setup line from outside input.
// An input whose first line starts with "G" is a setup line: it is read, and
// a battle built from a record that reads is stepped. Any other input is a
// list of order lines executed on a tutorial battle, for either side, between
// steps, some of them as late orders replayed through a rollback.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "battle/sim/BattleSimulation.h"
#include "battle/sim/Vector2D.h"
#include "shell/FormatError.h"
#include "tuning/MilitaryConfig.h"

namespace {

using namespace VozazaradAderaz;

std::string Army(bool left) {
  MilitaryConfig config;
  const UnitType types[] = {UnitType::Swordsmen, UnitType::LongbowArchers, UnitType::Ballista,
                            UnitType::Spearmen};
  for (int32_t i = 0; i < 4; ++i) {
    auto unit = std::make_unique<MilitaryConfigUnit>();
    unit->ID(i + 1);
    unit->Type(types[i]);
    config.AddUnitToAvailableUnits(std::move(unit));
    config.AddUnitToAssignedUnits(
        std::make_unique<MilitaryConfig::ArmyUnitConfig>(i + 1, i % 3, (i + (left ? 0 : 1)) % 3));
  }
  config.AddPowerToAssignedPowers(std::make_unique<MilitaryConfig::PowerConfig>(PowerType::Scout, 1));
  config.AddPowerToAssignedPowers(std::make_unique<MilitaryConfig::PowerConfig>(PowerType::WarCry, 2));
  return MilitaryConfig::Serialize(config);
}

std::unique_ptr<BattleSimulation> MakeBattle(const BattleSimulationGlobalSetup& global) {
  static const std::string left = Army(true);
  static const std::string right = Army(false);
  return std::make_unique<BattleSimulation>(false, 5, global, BattleSimulationChargeSetup{},
                                            BattleSimulationRangeSetup{}, BattleSimulationAISetup{}, nullptr,
                                            BattleAnimSetup{}, left, right, nullptr, true, 1, "fuzz", false);
}

void RunSetup(std::string_view line) {
  std::unique_ptr<BattleSimulationGlobalSetup> setup;
  try {
    setup = BattleSimulationGlobalSetup::Deserialize(line);
  } catch (const FormatError&) {
    return;
  }
  if (!setup) return;
  auto battle = MakeBattle(*setup);
  battle->Update(120, nullptr);
  bool leftWon = false;
  (void)battle->Battlefield().DoWeHaveAWinner(leftWon);
  (void)battle->Battlefield().IsInside(Vector2D::Zero);
}

void RunOrders(std::string_view text) {
  auto battle = MakeBattle(BattleSimulationGlobalSetup{});
  battle->SaveState();
  int32_t line = 0;
  std::size_t start = 0;
  while (start <= text.size() && line < 64) {
    std::size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    std::string_view order = text.substr(start, end - start);
    bool left = (line % 2) == 0;
    if (line % 5 == 4) {
      (void)battle->ProcessPastOrder({left, battle->TimestepIndex() - line, std::string(order)});
    } else {
      battle->ExecuteOrder(order, left, line % 3 == 0);
    }
    battle->Update(battle->TimestepIndex() + 3, nullptr);
    // The readers the orders use, on the same words.
    try {
      (void)Vector2D::Deserialize(order);
    } catch (const FormatError&) {
    }
    try {
      (void)Fixed32::Deserialize(order);
    } catch (const FormatError&) {
    }
    ++line;
    start = end + 1;
  }
  (void)battle->StateHash();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  if (!text.empty() && text.front() == 'G')
    RunSetup(text.substr(1));
  else
    RunOrders(text);
  return 0;
}
