/*
 * Replays recorded realm text through the client state's stream reader, then checks the state, the
 * grid and the recorded services it leaves behind. Two tests add an "OK" line after the recording
 * and read it back afterwards, so a section that takes one line too many or too few is noticed
 * even when no stream error is set. The expected numbers belong to the recorded texts and have to
 * change along with them. The last test runs a Python script, so it needs python3 on the path and
 * the source tree in place.
 */
#include "hexmarch_source_dir.h"
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>

#include "realm/client/ClientRealmTuning.h"
#include "realm/model/GatedContent.h"
#include "realm/rules/SharedHuntingPrey.h"
#include "tests/realm_client/realm_client_fixture.h"
#include "tuning/MilitaryConfig.h"

namespace realm_client_testing {
namespace {

TEST(RecordedStream, AMidGameRealmReadsWhole) {
  const std::string stream = ReadMidGameFixture();
  // Stops here on an empty recording; otherwise the reader would hold nothing but the closing "OK"
  // and the failures below would hide the cause.
  ASSERT_FALSE(stream.empty());
  RecordedRealm realm;
  StringTextReader reader(stream + "OK\n");
  realm.State.DeserializeState(reader);
  // The error is dereferenced only when the assertion fails, because gtest evaluates the streamed
  // text on failure alone; on success the optional is empty.
  ASSERT_EQ(realm.State.LastStreamError(), std::nullopt) << *realm.State.LastStreamError();
  EXPECT_EQ(reader.ReadLine(), "OK");

  const ClientRealmState& s = realm.State;
  EXPECT_EQ(s.Season, SeasonType::Autumn);
  EXPECT_EQ(s.GetResourceAmount(ResourceType::Food), 3520);
  EXPECT_EQ(s.MaxCityRange(9), 8);
  EXPECT_EQ(s.TreeTimers().size(), 420u);
  EXPECT_EQ(s.GrassTimers().size(), 260u);
  EXPECT_EQ(s.NonExclusiveCellActions().size(), 40u);
  EXPECT_EQ(s.ExclusiveCellActions().size(), 30u);
  EXPECT_EQ(s.CastleConnections().size(), 2u);
  EXPECT_EQ(s.AssignableMasters.size(), 2u);
  EXPECT_EQ(s.AssignedMasters.size(), 2u);
  EXPECT_TRUE(s.GatedContent()->IsUnlocked(GatedContentType::Dueling));
  EXPECT_TRUE(s.FriendsDetailsAvailable());
  EXPECT_NE(s.LordDetails(), nullptr);
  EXPECT_NE(s.DuelRank(), nullptr);
  EXPECT_NE(s.BattleResults(), nullptr);
  EXPECT_EQ(s.RaiderInvaderEvents().size(), 2u);
  // An ASSERT, since the next line indexes the first spawn.
  ASSERT_EQ(s.HuntingPreySpawns().size(), 1u);
  EXPECT_EQ(s.HuntingPreySpawns()[0]->HuntingSeconds(), 120) << "the whole record is read";
  EXPECT_NE(s.RealmTutorial(), nullptr);
  EXPECT_TRUE(s.AdvisorTimer().has_value());
  EXPECT_EQ(s.MostPledgesMadeEver, 11);
  ASSERT_EQ(realm.Services.Messages.size(), 1u);  // the capped food
  // A prefix test: rfind with position 0 can match only at the very start, so the message must
  // begin with the tag.
  EXPECT_EQ(realm.Services.Messages[0].rfind("<Food> ", 0), 0u);
  EXPECT_EQ(realm.Grid.GetCell(12, 14)->CellType, ::GridCellType::Blacksmith);
  ASSERT_NE(s.MilitaryConfig, nullptr);
  EXPECT_EQ(s.MilitaryConfig->GetAvailableUnits().size(), 2u);
  EXPECT_NE(s.OutpostDetails(), nullptr);
  // The sections of the scene's subsystems went to the scene's readers.
  EXPECT_EQ(realm.Services.ForeignSections, "GLg");
}

// The stand-ins' town realm: its layout, tuning and state read whole, the
// town's buildings, roads and fields stand on their cells, the tutorial is
// done and the camera's region is the town's.
TEST(RecordedStream, TheTownRealmReadsWholeWithItsTownStanding) {
  // Binary mode keeps the line ends as recorded. A file that cannot be opened comes back as an
  // empty string.
  const auto read = [](const char* name) {
    std::ifstream in(std::string(HEXMARCH_SOURCE_DIR) + "/tests/fixtures/realm/" + name, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  };
  RecordedRealm realm;
  StringTextReader reader(read("town_realm_state.txt") + "OK\n");
  realm.State.DeserializeState(reader);
  ASSERT_EQ(realm.State.LastStreamError(), std::nullopt) << *realm.State.LastStreamError();
  EXPECT_EQ(reader.ReadLine(), "OK");
  // A cell type that never occurs reads as 0 through operator[], so the checks below fail cleanly
  // for a missing building instead of throwing.
  std::map<::GridCellType, int> counts;
  for (int32_t y = 0; y < realm.Grid.CellCountY; ++y)
    for (int32_t x = 0; x < realm.Grid.CellCountX; ++x) ++counts[realm.Grid.GetCell(x, y)->CellType];
  EXPECT_EQ(counts[::GridCellType::Base], 1);
  EXPECT_GE(counts[::GridCellType::Houses], 8);
  EXPECT_GE(counts[::GridCellType::Path], 20);
  // The two kinds of forest are summed, so their mix may change as long as 40 cells remain.
  EXPECT_GE(counts[::GridCellType::PineForest] + counts[::GridCellType::DecidForest], 40);
  for (auto type : {::GridCellType::Farm, ::GridCellType::Crop, ::GridCellType::SheepFarm, ::GridCellType::Tavern,
                    ::GridCellType::Market, ::GridCellType::Church, ::GridCellType::Blacksmith,
                    ::GridCellType::WoodCutter, ::GridCellType::Quarry, ::GridCellType::Bridge})
    EXPECT_GT(counts[type], 0) << engine::EnumNames<::GridCellType>::name(type);
  EXPECT_EQ(realm.State.RealmTutorial(), nullptr) << "the tutorial is done";
  EXPECT_EQ(realm.State.CastleConnections().size(), 1u);
  EXPECT_GT(realm.Grid.TownWallKeys.size(), 10u);

  // The layout's tables price what the menus offer.
  ZarizadirEzoder::ClientRealmTuning tuning;
  // The newline before the end marker keeps it on a line of its own even if the recording does not
  // end with one.
  StringTextReader tuningReader(read("town_realm_tuning.txt") + "\nClientTuningEnd\n");
  tuning.DeserializeTuningParameters(tuningReader, nullptr);
  ASSERT_NE(tuning.GetConstructionCost(::GridCellType::Houses), nullptr);
  EXPECT_GT(tuning.GetConstructionCost(::GridCellType::Houses)->Wood, 0);
}

TEST(RecordedStream, TheCommittedFixtureIsTheGeneratorsOutput) {
  const std::string command =
      "python3 " + std::string(HEXMARCH_SOURCE_DIR) + "/tools/gen_realm_state_fixture.py --check";
  // Only exit status 0 passes, so a script that cannot be started fails the test just like a
  // mismatch.
  EXPECT_EQ(std::system(command.c_str()), 0);
}

}  // namespace
}  // namespace realm_client_testing
