/*
 * Checks the realm rules on small hand-drawn boards, with no server or scene. One group writes
 * setup and prey records to text, reads them back and expects malformed records to throw. The
 * other builds a RulesRealm from a picture, changes its cells, buildings or regions directly, and
 * asks a manager for locations, chances or limits. Managers keep a pointer to the realm's state,
 * so changes made after their construction show up in the next call.
 */
#include <gtest/gtest.h>

#include "realm/rules/SharedHuntingPrey.h"
#include "realm/rules/SharedStructure.h"
#include "realm/rules/SystemManagerSetup.h"
#include "realm/rules/SystemManagers.h"
#include "base/FormatError.h"
#include "tests/realm_rules/rules_fixture.h"

namespace {

using namespace VorudizovEdade;
using rules_testing::RulesRealm;

// Eight by eight plain cells. Columns are x and rows y, both from 0, so valid coordinates run from
// 0 to 7.
constexpr std::string_view kPicture = R"(
  . . . . . . . .
  . . . . . . . .
  . . . . . . . .
  . . . . . . . .
  . . . . . . . .
  . . . . . . . .
  . . . . . . . .
  . . . . . . . .
)";

// Fixes the hunting figures at 0 and lets a test replace the inherited per-tier search distances.
class TestPrey : public SharedHuntingPrey {
 public:
  using SharedHuntingPrey::SharedHuntingPrey;
  int32_t HuntingSeconds() const override { return 0; }
  int32_t MaxHuntingValue() const override { return 0; }
  int32_t MinHuntingValue() const override { return 0; }
  void SetDistances(std::vector<int32_t> d) { m_buildingTierSearchDistances = std::move(d); }
};

TEST(SystemManagerSetupTest, BaseRecordRun) {
  std::string out;
  SystemManagerSetup().Serialize(out);
  // Every field is followed by a blank, the last one too. The third field counts the hunting
  // chances, none here.
  EXPECT_EQ(out,
            "0 -1 0 0 0 0 0 PineForest 0 0 0 0 0 DecidForest 0 0 0 0 0 "
            "0 0 0 0 0 0 0 ");
}

TEST(SystemManagerSetupTest, ClientRecordRoundTrips) {
  class Hunting : public SystemManagerSetup {
   public:
    // Only the two non-zero chances are written, so the record's count is 2; a type left out reads
    // back as 0.
    int32_t SpawnChance(GridCellType type) const override {
      return type == GridCellType::HuntingBoars ? 30 : type == GridCellType::HuntingBears ? 20 : 0;
    }
    float GrassRankGrowthSeconds() const override { return 3600.0f; }
    float FlatPropagationChance(GridCellType) const override { return 0.25f; }
  };
  std::string out;
  Hunting().Serialize(out);
  EXPECT_EQ(out.substr(0, 31), "0 -1 2 HuntingBears 20 HuntingB");
  StringTextReader reader(out);
  ClientSystemManagerSetup client(reader);
  EXPECT_EQ(client.SpawnChance(GridCellType::HuntingBoars), 30);
  EXPECT_EQ(client.SpawnChance(GridCellType::HuntingWolves), 0);
  EXPECT_EQ(client.GrassRankGrowthSeconds(), 3600.0f);
  EXPECT_EQ(client.FlatPropagationChance(GridCellType::DecidForest), 0.25f);
  std::string again;
  client.Serialize(again);
  EXPECT_EQ(again, out);

  // Fish is listed twice in the first record, PineForest fills both forest sections in the second,
  // and the third has 2.5 where the base record has a whole 0.
  for (const char* bad : {"0 -1 2 Fish 1 Fish 2 0 0 0 0 PineForest 0 0 0 0 0 DecidForest 0 0 0 0 0 0 0 0 0 0 0 0 ",
                          "0 -1 0 0 0 0 0 PineForest 0 0 0 0 0 PineForest 0 0 0 0 0 0 0 0 0 0 0 0 ",
                          "0 -1 0 0 0 0 0 PineForest 0 0 0 0 0 DecidForest 0 0 0 0 0 0 0 0 0 2.5 0 0 "}) {
    StringTextReader badReader(bad);
    EXPECT_THROW(ClientSystemManagerSetup{badReader}, FormatError) << bad;
  }
}

TEST(PreyTest, DetailsAndRecord) {
  // The 2 is the number of cell types that follow it.
  StringTextReader detailsReader("Boars 20 1 5 10 30 2 PineForest DecidForest ");
  PreyDetails boars(detailsReader);
  EXPECT_EQ(boars.Serialize(), "Boars 20 1 5 10 30 2 PineForest DecidForest ");

  RulesRealm realm(kPicture);
  // Cell coordinates of -1 -1 mean no cell, so GridCell stays null.
  StringTextReader none("None False 0 0 -1 -1 ");
  TestPrey empty(none, realm.State.get());
  EXPECT_EQ(empty.PreyType, HuntingPreyType::None);
  EXPECT_EQ(empty.GridCell, nullptr);
  EXPECT_TRUE(empty.GetActiveLocations().empty());
  EXPECT_EQ(empty.SpawnChances(RelativeLevel::Lower).size(), 3u);

  // One tracked cell, (3, 3) with the value 4, comes before the prey's own cell (5, 5).
  StringTextReader some("Wolves True 12 1 3 3 4 5 5 ");
  TestPrey wolves(some, realm.State.get());
  EXPECT_TRUE(wolves.HasTrackedCell(realm.Cell(3, 3)));
  EXPECT_EQ(wolves.GridCell, realm.Cell(5, 5));
  // Column 30 lies off the eight-wide board; the second record tracks (3, 3) twice.
  for (const char* bad : {"Wolves True 12 1 30 3 4 5 5 ", "Wolves True 12 2 3 3 4 3 3 1 5 5 "}) {
    StringTextReader badReader(bad);
    EXPECT_THROW(TestPrey(badReader, realm.State.get()), FormatError) << bad;
  }

  realm.Cell(4, 4)->CellType = GridCellType::Tavern;
  realm.Build(4, 4, "I 2 0 0 False");
  // The tavern takes the third distance, 4. When the list has only two entries the last one, 3, is
  // used instead.
  wolves.SetDistances({2, 3, 4});
  EXPECT_EQ(wolves.BuildingsTrackingRadius(realm.Cell(4, 4)), 4);
  wolves.SetDistances({2, 3});
  EXPECT_EQ(wolves.BuildingsTrackingRadius(realm.Cell(4, 4)), 3);
}

TEST(ForestManagerTest, GrownForestsSpreadByLevelWaterAndStumps) {
  RulesRealm realm(R"(
    . . . . . . . .
    . . . . . . . .
    . . . . . . . .
    . . . . . . . .
    . . . p1 g2 PineStumps1 . .
    . . . . . . . .
    . . . . . . . .
    . . . . . . . .
  )");
  class Forest : public SystemManagerSetup {
   public:
    float UpHillPropagationChance(GridCellType) const override { return 10.0f; }
    float FlatPropagationChance(GridCellType) const override { return 4.0f; }
    float WaterPropagationChanceIncrease(GridCellType) const override { return 5.0f; }
    float PropagationToStumpsChanceMuliplier() const override { return 0.5f; }
  } setup;
  // The state holds the address of the local setup, so the chances below come from these
  // overrides.
  realm.State->SystemManagerSetups[SystemManagerType::Forest] = &setup;
  // Only the two neighbours on row 4 can take a forest.
  for (int32_t x = 0; x < 8; ++x)
    for (int32_t y = 0; y < 8; ++y) realm.Cell(x, y)->WaterDistance = 9;
  auto* grass = realm.Cell(4, 4);
  grass->IsWetted = true;
  grass->WaterDistance = 1;
  auto* forest = realm.Cell(3, 4);
  auto& producer = realm.Build(3, 4, "K 2 4 Wood 0");

  ForestManager manager(realm.State.get());
  // Still short of full rank, the forest counts as an active location and spreads nowhere.
  EXPECT_TRUE(manager.GetPropagationCellChances().Chances().empty());
  EXPECT_TRUE(manager.GetActiveLocations().contains(forest));

  // Reaching rank 4 turns the forest from growing to grown: it leaves the active locations and
  // starts to spread.
  producer.Producer()->Rank = 4.0f;
  EXPECT_FALSE(manager.GetActiveLocations().contains(forest));
  auto chances = manager.GetPropagationCellChances().Chances();
  ASSERT_EQ(chances.size(), 1u);
  EXPECT_EQ(chances[0].To, grass);
  // The grass is on level 2 and the forest on level 1, so the uphill chance applies: 10 plus 5 for
  // nearby water gives 15.
  EXPECT_EQ(chances[0].Chance, 15.0f);
  EXPECT_EQ(chances[0].RelativeLevel(), RelativeLevel::Higher);

  // Stumps on the forest's own level: the flat chance times the multiplier.
  grass->CellType = GridCellType::PineStumps;
  grass->SetLevel(1);
  // Back at distance 9 the water increase drops out, although IsWetted is still true, leaving 4 *
  // 0.5 = 2.
  grass->WaterDistance = 9;
  chances = manager.GetPropagationCellChances().Chances();
  ASSERT_EQ(chances.size(), 1u);
  EXPECT_EQ(chances[0].Chance, 2.0f);
  EXPECT_EQ(manager.GetSpawnLocations().size(), 1u);
}

TEST(NaturalResourceManagerTest, LimitGrowsWithOpenRegions) {
  RulesRealm realm(kPicture);
  NaturalResourceManager manager(realm.State.get());
  // Both checked values fit ProgressIndex + 3: -1 gives 2 and 2 gives 5. The manager reads the
  // index on each call, so one instance serves both.
  realm.Regions->ProgressIndex = -1;
  EXPECT_EQ(manager.CurrentSpawnLimit(), 2);
  realm.Regions->ProgressIndex = 2;
  EXPECT_EQ(manager.CurrentSpawnLimit(), 5);
  EXPECT_EQ(manager.SpawnChances(RelativeLevel::None).size(), 4u);
}

}  // namespace
