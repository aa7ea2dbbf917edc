// The comma record reader on arbitrary text, as several record types. A
// malformed line must end in FormatError; a line that reads must write back
// to a text that reads again to the same text.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "tuning/BattleSystemSetup.h"
#include "tuning/ConstructionCost.h"
#include "tuning/CrestConfig.h"
#include "tuning/MasterObjective.h"
#include "tuning/MilitaryConfig.h"

namespace {

template <class R>
void RoundTrip(std::string_view text) {
  std::unique_ptr<R> first;
  try {
    first = R::Deserialize(text);
  } catch (const FormatError&) {
    return;
  }
  const std::string written = R::Serialize(first.get());
  auto second = R::Deserialize(written);
  if (R::Serialize(second.get()) != written) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  RoundTrip<CrestConfig>(text);
  RoundTrip<MasterObjective>(text);
  RoundTrip<VorudizovEdade::ConstructionCost>(text);
  RoundTrip<MilitaryConfig>(text);
  RoundTrip<BattleSystemSetup::MissionSetup>(text);
  RoundTrip<BattleSystemSetup::UnitSetup>(text);
  RoundTrip<BattleSystemSetup::OutpostSetup>(text);
  RoundTrip<BattleSystemSetup::CraftingSetup>(text);
  return 0;
}
