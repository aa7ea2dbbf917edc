// The client realm state's stream reader on whatever the server sends: any
// text may only be read or rejected whole, never crash, and the state must
// stay readable and queryable afterwards. A second realm reads the same
// texts through a byte stream (read once and replayed from a copy, where the
// first reads the message buffer in place) and must end up the same.
#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>

#include "realm/client/ClientRealmServices.h"
#include "realm/client/ClientRealmState.h"
#include "base/TextReader.h"
#include "tests/support/null_realm_scene.h"
#include "tests/support/test_realm_state.h"

namespace {

using namespace ZarizadirEzoder;

class LineReadingServices final : public test_support::NullRealmServices {
 public:
  void ReadSection(VorudizovEdade::ClientRealmStateSerializationToken, TextReader& reader, ClientRealmState&,
                   bool) override {
    reader.ReadLine();
  }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // One realm reads every input in turn, as a client reads stream after
  // stream; a rejected stream must leave it as the accepted ones made it.
  static testing_realm::TestRegionGrid regions(4, 4, 3, 3);
  static testing_realm::TestHexGrid grid(12, 12, regions);
  static LineReadingServices services;
  static ClientRealmState state(&services, ::RealmModeType::Normal, grid);
  static testing_realm::TestRegionGrid streamedRegions(4, 4, 3, 3);
  static testing_realm::TestHexGrid streamedGrid(12, 12, streamedRegions);
  static ClientRealmState streamed(&services, ::RealmModeType::Normal, streamedGrid);
  const std::string text(reinterpret_cast<const char*>(data), size);
  StringTextReader reader(text + "\na\n");
  // A byte stream drops a byte-order mark at its very start, as files and
  // replies may carry one, where a message buffer read in place keeps it: a
  // text that begins with one goes to the byte stream behind one more, so
  // that both read the same characters.
  const bool marked = text.rfind("\xEF\xBB\xBF", 0) == 0;
  std::istringstream bytes((marked ? "\xEF\xBB\xBF" : "") + text + "\na\n");
  StreamTextReader byteReader(bytes);
  for (int i = 0; i < 2; ++i) {
    (void)state.DeserializeState(reader);
    (void)streamed.DeserializeState(byteReader);
    if (state.LastStreamError().has_value() != streamed.LastStreamError().has_value() ||
        state.TreeTimers().size() != streamed.TreeTimers().size() ||
        state.GrassTimers().size() != streamed.GrassTimers().size() ||
        state.NonExclusiveCellActions().size() != streamed.NonExclusiveCellActions().size() ||
        state.ExclusiveCellActions().size() != streamed.ExclusiveCellActions().size() ||
        state.GetResourceAmount(ResourceType::Wood) != streamed.GetResourceAmount(ResourceType::Wood))
      __builtin_trap();
  }
  (void)state.MaxCityRange(3);
  (void)state.StructureCollectionRange(::GridCellType::Farm, 2);
  (void)state.FindTier3Church();
  (void)state.HasPendingQuestRewards();
  (void)state.UnlockedMasters();
  int32_t day = 0;
  (void)state.ShouldShowLoginDailyRewards(day);
  state.IssueArmyConfigOrder();
  state.IssuePowerConfigOrder();
  state.IssueAcknowledgeBattleResult();
  return 0;
}
