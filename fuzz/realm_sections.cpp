// The realm model's readers of state-stream sections take whatever the server
// sends. The first byte picks the reader, the rest is its text; a malformed
// text may only end in a FormatError, and whatever was read must stay
// queryable and writable.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "fuzz/FuzzPrologue.h"
#include "realm/model/CameraBorders.h"
#include "realm/model/CellAction.h"
#include "realm/model/EventTimer.h"
#include "realm/model/WaterSource.h"
#include "base/FormatError.h"
#include "base/ParsingHelpers.h"
#include "base/TextReader.h"
#include "tests/support/grid_builder.h"

namespace {

using namespace VorudizovEdade;

void Exercise(testing_realm::TestRealm& realm) {
  RealmState& state = *realm.State;
  for (int round = 0; round < 2; ++round) {
    (void)state.SerializeClientExclusiveCellActions(round == 0);
    (void)state.SerializeClientNonExclusiveCellActions(round == 1);
  }
  (void)state.SerializeUnitsHealingTimers(false);
  (void)state.SerializeResources(true);
  for (const auto& [cell, head] : state.ExclusiveCellActions()) {
    (void)head->Serialize(true);
    (void)head->SerializeWithoutTimer();
    (void)state.GetCellActionsInvolving(cell, ::CellActionType::None);
    ::CellActionType type;
    float remaining;
    (void)state.CellActionProgress(cell, type, remaining);
  }
  for (const auto& [cell, list] : state.NonExclusiveCellActions()) {
    (void)state.CellHasActiveAction(cell, ::CellActionType::None);
    for (const auto& action : list) (void)action->Serialize(false);
  }
}

// The low four bits of the selector byte pick the reader (so the digits
// '0'..'9' name them); bit 0x40 asks for the server's names form.
void Read(uint8_t selector, const std::string& text, testing_realm::TestRealm& realm) {
  StringTextReader reader(text);
  RealmState& state = *realm.State;
  const bool serverData = (selector & 0x40) != 0;
  switch ((selector & 0x0F) % 10) {
    case 0:
      realm.Grid->DeserializeManualCellLocks(reader);
      break;
    case 1:
      if (realm.Regions->DeserializeRegionSection(reader)) realm.Grid->UpdateCellLocks();
      break;
    case 2:
      (void)WaterSourceSection::Deserialize(reader, *realm.Grid);
      break;
    case 3:
      if (auto timer = EventTimer::Initialise(&reader)) (void)EventTimer::Serialize(&*timer, false);
      break;
    case 4: {
      auto type = ParsingHelpers::ReadToken<::CellActionType>(reader, serverData);
      CellAction action(&state, type, reader, serverData);
      (void)action.Serialize(!serverData);
      break;
    }
    case 5:
      state.InitialiseNonExclusiveCellActions(reader, serverData);
      break;
    case 6:
      state.InitialiseExclusiveCellActions(reader, serverData);
      break;
    case 7:
      state.InitialiseUnitsHealingTimers(reader);
      break;
    case 8:
      state.DeserializeResources(reader, true);
      break;
    case 9:
      (void)CameraBorders::Deserialize(reader).Serialize();
      break;
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::Prologue(data, size);
  if (size == 0) return 0;
  // One grid for all inputs (building it costs far more than a read); every
  // input starts from the same state: a fresh realm state, no manual locks,
  // every region open.
  static testing_realm::TestRealm realm = [] {
    testing_realm::GridOptions options;
    options.RegionCellCountX = 4;
    options.RegionCellCountY = 3;
    return testing_realm::GridBuilder::Blank(8, 6, options);
  }();
  realm.State = std::make_unique<testing_realm::TestRealmState>(*realm.Grid);
  const std::string text(reinterpret_cast<const char*>(data) + 1, size - 1);
  try {
    Read(data[0], text, realm);
  } catch (const FormatError&) {
  }
  Exercise(realm);
  const uint8_t reader = (data[0] & 0x0F) % 10;
  if (reader == 0 || reader == 1) {
    realm.Grid->ManualCellLocks.clear();
    realm.Regions->InitialiseDefaultValues();
    realm.Grid->UpdateCellLocks();
  }
  return 0;
}
