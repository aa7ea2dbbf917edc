// Battle order texts and the global battle setup line from outside input.
// An input whose first line starts with "G" is a setup line: it is read, and
// a battle built from a record that reads is stepped. Any other input is a
// list of order lines executed on a tutorial battle, for either side, between
// steps, some of them as late orders replayed through a rollback.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

#include "battle/sim/BattleOrderDescription.h"
#include "battle/sim/BattleSimulation.h"
#include "battle/sim/Vector2D.h"
#include "base/FormatError.h"
#include "tuning/BattleSystemSetup.h"
#include "tuning/MilitaryConfig.h"

namespace {

using namespace VozazaradAderaz;

// Builds one side's army and returns it as serialized text, the form in which MakeBattle hands
// both armies to the simulation. Both sides hold the same four units and powers; they differ only
// in the last value of each unit's assignment.
std::string Army(bool left) {
  MilitaryConfig config;
  const UnitType types[] = {UnitType::Swordsmen, UnitType::LongbowArchers, UnitType::Ballista,
                            UnitType::Spearmen};
  // IDs run from 1 in the order of `types`, so the ballista is unit 3. For i = 2 the assignment is
  // (3, 2, 2) on the left and (3, 2, 0) on the right; for i = 3 the modulo wraps to (4, 0, 0) and
  // (4, 0, 1).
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
  config.AddPowerToAssignedPowers(std::make_unique<MilitaryConfig::PowerConfig>(PowerType::Reinforce, 1));
  config.AddPowerToAssignedPowers(std::make_unique<MilitaryConfig::PowerConfig>(PowerType::Overwhelm, 1));
  return MilitaryConfig::Serialize(config);
}

// Small units (2 x 2 soldiers, archers with longbows, spearmen with Rally),
// powers and skills, so that orders reach units that march, shoot and charge.
std::shared_ptr<const BattleSystemSetup> Tuning() {
  auto t = std::make_shared<BattleSystemSetup>();
  const auto typeCount = static_cast<int32_t>(UnitType::Count);
  t->Units = Array2D<std::unique_ptr<BattleSystemSetup::UnitSetup>>(typeCount, 4);
  // Every type and tier gets a record, so no cell of the table stays null. The type-specific
  // fields must be set before the record is moved into its cell, because `u` is null afterwards.
  for (int32_t type = 0; type < typeCount; ++type)
    for (int32_t tier = 0; tier < 4; ++tier) {
      auto u = std::make_unique<BattleSystemSetup::UnitSetup>();
      u->Type = static_cast<UnitType>(type);
      u->TierIndex = tier;
      u->SoldierCountX = 2;
      u->SoldierCountY = 2;
      u->Charge = 40;
      u->DisciplinePercent = 60;
      u->Armour = ArmourType::SoftLeather;
      u->Shield = ShieldType::Small;
      u->ContactWeapon = ContactWeaponType::Axe;
      if (u->Type == UnitType::LongbowArchers) u->RangeWeapon = RangeWeaponType::LongBow;
      if (u->Type == UnitType::Spearmen) {
        auto skill = std::make_unique<BattleSystemSetup::UnitSetup::SkillSetup>();
        skill->Type = SkillType::Rally;
        skill->Rank = 1;
        // The list has to exist before push_back can reach through it; the other unit types leave
        // Skills as constructed.
        u->Skills = std::vector<std::unique_ptr<BattleSystemSetup::UnitSetup::SkillSetup>>();
        u->Skills->push_back(std::move(skill));
      }
      if (u->Type == UnitType::Ballista) {
        u->ArtilleryProjectileCount = 2;
        u->ArtilleryImpactRadius = 3;
        u->ArtilleryDamageRadius = 2;
        u->ArtilleryReloadTime = 1;
      }
      (*t->Units)(type, tier) = std::move(u);
    }
  t->Powers = std::vector<std::unique_ptr<BattleSystemSetup::PowerSetup>>();
  // The bound includes WarCry itself, and entry p lands at index p.
  for (int32_t p = 0; p <= static_cast<int32_t>(PowerType::WarCry); ++p) {
    auto power = std::make_unique<BattleSystemSetup::PowerSetup>();
    power->RankValues = std::vector<int32_t>{1, 2, 3};
    power->ActiveDuration = 2;
    power->RefreshDuration = 3;
    t->Powers->push_back(std::move(power));
  }
  // The enum's number is used as a row index, hence the + 1: without it the Saviors row would be
  // missing.
  t->SkillValues = Array2D<int32_t>(static_cast<int32_t>(SkillType::Saviors) + 1, 3);
  t->SkillDurations = Array2D<int32_t>(static_cast<int32_t>(SkillType::Saviors) + 1, 3);
  for (int32_t& v : t->SkillValues->Cells) v = 2;
  for (int32_t& v : t->SkillDurations->Cells) v = 3;
  t->UnitActionRechargeTimes = std::vector<int32_t>{1, 1, 1, 1};
  return t;
}

// The armies and tuning are built once per process, on the first call, and shared by later
// battles; the tuning is const, so no run can alter it for the next. The battle itself is new on
// each call, so its state does not carry over between inputs.
std::unique_ptr<BattleSimulation> MakeBattle(const BattleSimulationGlobalSetup& global) {
  static const std::string left = Army(true);
  static const std::string right = Army(false);
  static const std::shared_ptr<const BattleSystemSetup> tuning = Tuning();
  return std::make_unique<BattleSimulation>(false, 5, global, BattleSimulationChargeSetup{},
                                            BattleSimulationRangeSetup{}, BattleSimulationAISetup{}, tuning,
                                            BattleAnimSetup{}, left, right, nullptr, true, 1, "fuzz", false);
}

// Receives everything after the leading "G", later lines included. A FormatError or a null result
// ends the run quietly, while an exception of another type escapes and counts as a failure.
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
  // With <=, an empty input still runs one empty order, and so does the end of a text that closes
  // with a newline. The limit of 64 lines bounds the work for one input.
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
    // An order that reads writes a text that reads as the same order.
    if (const std::optional<BattleOrderDescription> read = BattleOrderDescription::Parse(order)) {
      const std::optional<BattleOrderDescription> again = BattleOrderDescription::Parse(read->Write());
      if (!again || !(*again == *read)) std::abort();
    }
    // The readers the orders use, on the same words.
    try {
      (void)Vector2D::Deserialize(order);
    } catch (const FormatError&) {
    }
    // A separate try block, so that a text Vector2D refuses still reaches Fixed32.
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
  // The empty check comes first because front() on an empty view is undefined; empty input goes to
  // RunOrders.
  if (!text.empty() && text.front() == 'G')
    RunSetup(text.substr(1));
  else
    RunOrders(text);
  return 0;
}
