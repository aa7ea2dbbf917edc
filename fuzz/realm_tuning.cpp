// The realm server's tuning message and its section readers on any text: a
// malformed section may only be a FormatError, and whatever was read must
// stay queryable. One tuning object reads input after input, as the client
// reads message after message.
#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>

#include "fuzz/FuzzPrologue.h"
#include "realm/client/ClientRealmTuning.h"
#include "base/FormatError.h"
#include "base/TextReader.h"

namespace {

using namespace ZarizadirEzoder;

void Query(const ClientRealmTuning& tuning) {
  for (auto type : {::GridCellType::Farm, ::GridCellType::Tavern, ::GridCellType::Quarry, ::GridCellType::Market}) {
    (void)tuning.GetConstructionCost(type);
    (void)tuning.FullSkilledWorkersBonusPercent(type);
    for (int tier = 0; tier < 3; ++tier) {
      try {
        (void)tuning.GetUpgradeCost(type, tier);
        (void)tuning.GetConstructionSeconds(type, tier, SeasonType::Winter);
        (void)tuning.TierCollectionValue(type, tier, tier == 1);
        (void)tuning.TierExtractionValue(type, tier, ResourceType::Gold);
      } catch (const std::out_of_range&) {
      }
    }
  }
  (void)tuning.GetConstructionCost(VorudizovEdade::MobileType::Sheep);
  try {
    (void)tuning.TierCollectionValue(VorudizovEdade::MobileType::Sheep, GrazerActionType::Shear, 1);
  } catch (const std::out_of_range&) {
  }
  ResourceType resource = ResourceType::Gold;
  try {
    (void)tuning.GetSpeedupCost(1830, resource, ::GridCellType::Farm, ::CellActionType::None);
    (void)tuning.GetHealingSpeedupCost(5000);
  } catch (const std::logic_error&) {
  }
  (void)tuning.CameraBorders();
  (void)tuning.MarketCountExchangeRates();
  (void)tuning.ChurchPledgeCost();
  (void)tuning.FriendlyDuelRequestTimeout();
  (void)tuning.GetDemolishTimeFactor(true);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(fuzz::Prologue(data, size));
  static ClientRealmTuning tuning;
  StructureCollectionRanges ranges;
  StringTextReader reader(text);
  try {
    tuning.DeserializeTuningParameters(reader, &ranges);
  } catch (const FormatError&) {
  }
  Query(tuning);
  StringTextReader alone(text);
  try {
    (void)ClientRealmTuning::DeserializeCollectionRanges(alone);
  } catch (const FormatError&) {
  }
  return 0;
}
