// The realm model's readers of the record sections take whatever the server
// sends. The first byte is the section's token character ('u', 'v', 'w',
// 'A', 'x', 'y', '0', 'P', 'r', 's', 'z'), the rest its text; a malformed text may
// only end in a FormatError, and whatever was read must stay queryable and
// writable.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "fuzz/FuzzPrologue.h"
#include "realm/model/AvatarSettings.h"
#include "realm/model/GatedContent.h"
#include "realm/model/GridCell.h"
#include "realm/model/MasterRecords.h"
#include "base/FormatError.h"
#include "base/TextReader.h"
#include "tests/support/grid_builder.h"

namespace {

using namespace VorudizovEdade;

// Feeds the text to the one reader that the token character names. A FormatError passes through to
// the caller, and whatever the reader had stored by then stays in the state for Exercise.
void Read(uint8_t selector, const std::string& text, testing_realm::TestRealm& realm) {
  StringTextReader reader(text);
  RealmState& state = *realm.State;
  switch (selector) {
    case 'u':
      state.DeserializeConstructedCastles(reader);
      break;
    case 'v':
      state.DeserializeConstructedMarkets(reader);
      break;
    case 'w':
      state.DeserializeConstructedCattleFarms(reader);
      break;
    case 'A':
      state.DeserializePledging(reader);
      break;
    case 'x':
      state.DeserializeAvatarSettings(reader);
      break;
    case 'y':
      state.DeserializeGatedContent(reader);
      break;
    case '0':
      state.DeserializeMissions(reader);
      break;
    case 'P':
      state.DeserializeDailyRewards(reader);
      break;
    case 'r':
      state.DeserializeAssignableMasters(reader);
      break;
    case 's':
      state.DeserializeAssignedMasters(reader);
      break;
    case 'z':
      state.DeserializeBattleStatsTracker(reader);
      break;
    // Any other first byte reads nothing, so Exercise then runs on the state as it was built.
    default:
      break;
  }
}

// Runs after accepted and rejected texts alike, so these calls must cope with a half-filled state.
// Nothing is caught here: an exception from a query or a writer ends the run as a failure.
void Exercise(testing_realm::TestRealm& realm) {
  RealmState& state = *realm.State;
  (void)state.SerializePledging();
  (void)state.SerializeAvatarSettings(false);
  (void)state.SerializeAssignableMasters(false);
  (void)state.SerializeAssignedMasters();
  (void)state.DailyRewards.Serialize();
  if (state.RealmMissions) (void)state.RealmMissions->Serialize(false);
  (void)state.ActiveMarkets();
  (void)state.AvailableCattleCount();
  (void)state.ActiveGlobalMasterEffects();
  (void)state.RequiredRenownToOpenNextRegion();
  (void)state.HasRequiredRenownToOpenNextRegion();
  for (GridCell* castle : state.CastleCells()) (void)state.TownsTavernConnectionCount(castle);
  if (const auto* tracker = state.BattleStatsTracker()) (void)tracker->Serialize();
  for (int32_t x = 0; x < realm.Grid->CellCountX; ++x)
    for (int32_t y = 0; y < realm.Grid->CellCountY; ++y) {
      GridCell* cell = realm.Grid->GetCell(x, y);
      (void)cell->AssignedMasterType();
      (void)cell->CanAssignMaster();
      (void)cell->HasAssignedMasterInRange(::MasterType::Overseer, 2);
    }
  // The lookup may give null for a recorded master, so the cell is tested before use.
  for (auto it = state.AssignedMasters.begin(); it != state.AssignedMasters.end(); ++it)
    if (GridCell* cell = state.MastersAssignedCell(it->first)) (void)cell->IsIrrigated();
  if (const GatedContent* content = state.GatedContent()) {
    (void)content->UnlockedMastersCount();
    for (int32_t i = 0; i < GatedContent::ContentCount; ++i) (void)content->IsUnlocked(static_cast<GatedContentType>(i));
  }
  if (AvatarSettings* avatar = state.AvatarSettings()) {
    // Both unlock checks take these two variables; what they hold afterwards is not looked at.
    int32_t cost = 0;
    GatedContentType required = GatedContentType::None;
    (void)avatar->IsCrestAttributeUnlocked(state, CrestAttributeType::Emblem, 3, cost, required);
    (void)avatar->IsPortraitAttributeUnlocked(state, GenderType::Female, PortraitAttributeType::Helmet, 0, cost,
                                              required);
    (void)avatar->UnlockedPortraitAttributeCount();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::Prologue(data, size);
  // An empty input has no selector byte, and size - 1 below would wrap round to a huge length.
  if (size == 0) return 0;
  static testing_realm::TestRealm realm = testing_realm::GridBuilder::Blank(8, 6);
  // The grid is built once and kept, while each input gets a new state over it, so that records
  // held in the state do not carry over to the next input.
  realm.State = std::make_unique<testing_realm::TestRealmState>(*realm.Grid);
  // Belongs to the state just replaced, so it is set again for each input, and before Read, which
  // may fill it.
  realm.State->RealmMissions = std::make_unique<SharedRealmMissions>();
  const std::string text(reinterpret_cast<const char*>(data) + 1, size - 1);
  try {
    // The input "u12" hands "12" to the castles reader. Only a FormatError counts as a proper
    // refusal; any other exception leaves the harness uncaught.
    Read(data[0], text, realm);
  } catch (const FormatError&) {
  }
  Exercise(realm);
  return 0;
}
