// The setup records of the realm layout message (herd, building and world
// system records, then the region section), read in the order the layout
// carries them, on any text. A malformed record may only be a FormatError
// that leaves the class-wide tables as they were; whatever was read must
// answer queries.
#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>

#include "fuzz/FuzzPrologue.h"
#include "realm/client/ClientRealm.h"
#include "realm/client/ClientTuningRecords.h"
#include "base/FormatError.h"
#include "base/TextReader.h"

namespace {

using namespace ZarizadirEzoder;

void Query() {
  for (const auto& [type, setup] : ClientStructuresSetup::Setups) {
    (void)ClientStructuresSetup::GetStructureSetup(type);
    (void)setup->MaxProductionRank();
    (void)setup->GetTributeCost(0);
    (void)setup->FillDamCost();
    for (int tier = -1; tier <= 3; ++tier) {
      try {
        (void)setup->RankAdvanceSeconds(type, tier);
        (void)setup->TierExtractionValue(tier);
        (void)setup->TierCollectionValue(tier, tier == 1);
      } catch (const std::out_of_range&) {
      }
    }
  }
  for (const auto& [type, setup] : ClientMobilesSetup::Setups) {
    for (const auto& [action, details] : setup->ActionsDetails().Actions) {
      try {
        (void)setup->GrazerCollectionSeconds(action);
        (void)setup->TierCollectionValue(action, static_cast<int32_t>(details.size()));
      } catch (const std::out_of_range&) {
      }
    }
  }
  for (const auto& [type, setup] : ClientSystemManagersSetup::Setups) {
    std::string out;
    setup->Serialize(out);
    (void)setup->TierTrackingDistance(2);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(fuzz::Prologue(data, size));
  StringTextReader reader(text);
  try {
    ClientMobilesSetup::DeserializeMobileSetups(reader);
    ClientStructuresSetup::DeserializeStructureSetups(reader);
    ClientSystemManagersSetup::DeserializeSystemManagerSetups(reader);
    reader.SkipRestOfLine();
    ClientRealmRegionGrid regions(8, 8, 5, 5);
    regions.InitialiseDefaultValues();
    regions.DeserializeRegionSection(reader);
    (void)regions.GetCurrentRegion();
    (void)regions.GetRegionFromCellCoordinates(39, 39);
  } catch (const FormatError&) {
  }
  Query();
  ClientStructuresSetup::Setups.clear();
  ClientMobilesSetup::Setups.clear();
  ClientSystemManagersSetup::Setups.clear();
  return 0;
}
