// The computer opponent's tuning record from arbitrary text: reading ends in
// a record or FormatError, a record read writes back to a text that reads to
// the same record, the word-array reader leaves its index inside the words,
// and every derived time and chance can be taken from whatever was read.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "battle/sim/BattleSimulationAISetup.h"

namespace {

using VozazaradAderaz::BattleSimulationAISetup;

void Derive(const BattleSimulationAISetup& s) {
  const Fixed32 values[] = {s.AssignRangeTargetTime(), s.SwapLaneTime(),           s.ChargeTime(),
                            s.UsePowerTime(),          s.UseArtilleryTime(),       s.TauntTime(),
                            s.FirstTauntTime(),        s.Tier1ChargeChance(),      s.Tier1UsePowerChance(),
                            s.Tier1UseArtilleryChance(), s.Tier2UseArtilleryChance(), s.Tier2UsePowerChance(),
                            s.Tier2SwapChance(),       s.Tier2SwapCooldownTimer()};
  int64_t sum = 0;
  for (Fixed32 v : values) sum ^= v.RawValue();
  if (sum == 0x7FFFFFFFFFFFFFFF) std::abort();  // keeps the reads
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  std::unique_ptr<BattleSimulationAISetup> first;
  try {
    first = BattleSimulationAISetup::Deserialize(text);
  } catch (const FormatError&) {
  }
  if (first) {
    Derive(*first);
    const std::string written = BattleSimulationAISetup::Serialize(first.get());
    auto second = BattleSimulationAISetup::Deserialize(written);
    if (!second || BattleSimulationAISetup::Serialize(second.get()) != written) std::abort();
  }
  const CommaReader split(text);
  const std::vector<std::string>& words = split.Words();
  std::size_t index = 0;
  try {
    while (index < words.size()) {
      const std::size_t before = index;
      auto r = BattleSimulationAISetup::Deserialize(words, index);
      if (index <= before || index > words.size()) std::abort();
      if (r) Derive(*r);
    }
  } catch (const FormatError&) {
  }
  return 0;
}
