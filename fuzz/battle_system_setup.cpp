// The game tuning record from arbitrary text: reading ends in a record or
// FormatError, a record read writes back to a stable text, and the lookups
// over a malformed record fail only with the standard index errors.
#include <cstdint>
#include <cstdlib>
#include <stdexcept>
#include <string>
#include <string_view>

#include "tuning/BattleSystemSetup.h"
#include "tuning/MilitaryConfig.h"

namespace {

template <class Fn>
void Guarded(Fn fn) {
  try {
    fn();
  } catch (const std::out_of_range&) {
  } catch (const std::invalid_argument&) {
  } catch (const FormatError&) {
  }
}

void Query(const BattleSystemSetup& s) {
  Guarded([&] {
    ResourceType r;
    s.GetSpeedupCost(r, GridCellType::Farm, CellActionType::Construct);
  });
  Guarded([&] { s.GetMissionDifficulty(0, 3); });
  Guarded([&] { s.GetMissionsWithDifficulty(1, DifficultyType::Normal); });
  Guarded([&] { s.GetSilverReward(0, DifficultyType::Easy); });
  Guarded([&] { s.GetBattleType("Region2Army"); });
  Guarded([&] { s.GetMissionCaseInsentitive("mt_1"); });
  Guarded([&] { s.CalcHonorRewardForRealmQuest("Realm_Level1_Quest2"); });
  Guarded([&] { s.GetEquipmentTabs(UnitType::Levies); });
  Guarded([&] { s.GetStatLimit(UnitType::Levies, 0, 1, StatType::Charge); });
  Guarded([&] { s.GetPowerValue(PowerType::Reinforce, 1, nullptr, UnitType::Levies); });
  Guarded([&] { s.GetPowerType(1); });
  Guarded([&] { s.GetMasterDetailsByType(MasterType::Priest); });
  Guarded([&] {
    MilitaryConfig army;
    army.CreateDefaultSetup();
    army.GetArmyRank(s);
  });
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  std::unique_ptr<BattleSystemSetup> setup;
  try {
    setup = BattleSystemSetup::Deserialize(text);
  } catch (const FormatError&) {
    return 0;
  }
  if (!setup) return 0;
  const std::string written = BattleSystemSetup::Serialize(*setup);
  auto again = BattleSystemSetup::Deserialize(written);
  if (!again || BattleSystemSetup::Serialize(*again) != written) std::abort();
  Query(*setup);
  return 0;
}
