// The ranged attack tuning line on arbitrary text: a malformed line must end
// in FormatError; a line that reads must write a line that reads back to the
// same record, and the getters must answer for every weapon and projectile.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

#include "battle/sim/BattleSimulationRangeSetup.h"
#include "base/FormatError.h"

namespace {

using VozazaradAderaz::BattleSimulationRangeSetup;

void Check(bool ok) {
  if (!ok) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  std::unique_ptr<BattleSimulationRangeSetup> first;
  try {
    first = BattleSimulationRangeSetup::Deserialize(text);
  } catch (const FormatError&) {
    return 0;
  }
  const std::string written = BattleSimulationRangeSetup::Serialize(first);
  auto second = BattleSimulationRangeSetup::Deserialize(written);
  Check(BattleSimulationRangeSetup::Serialize(second) == written);
  Check(!first == !second);
  if (!second) return 0;
  BattleSimulationRangeSetup copy = *second;
  Check(BattleSimulationRangeSetup::Serialize(copy) == written);
  for (int32_t w = 0; w <= static_cast<int32_t>(RangeWeaponType::Count); ++w) {
    auto weapon = static_cast<RangeWeaponType>(w);
    (void)copy.GetFireRandomDelay(weapon);
    (void)copy.GetFlurrySkillFireDelay(weapon);
    (void)copy.GetWeaponRange(weapon);
    (void)copy.VolleyDelayMin(weapon);
    (void)copy.VolleyDelayMax(weapon);
  }
  for (int32_t p = 0; p <= static_cast<int32_t>(ProjectileType::None); ++p)
    (void)copy.GetProjectileSpeed(static_cast<ProjectileType>(p));
  (void)copy.BallistaArrowKillRadius();
  (void)copy.ScoutRadius();
  return 0;
}
