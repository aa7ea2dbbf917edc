/*
 * Exercises the component streams that structures are read from and written to: a letter names a
 * component, its words follow, and E ends the stream. Most tests let the fixture's Build append
 * the E and read the text into a structure, then compare the components' accessors with values
 * worked out from packed words. Others write the stream back, read a second stream over the first,
 * feed in malformed text or ask the model view for the same facts.
 */
#include <gtest/gtest.h>

#include "realm/rules/SharedStructure.h"
#include "realm/rules/StructureViews.h"
#include "base/FormatError.h"
#include "tests/realm_rules/rules_fixture.h"

namespace {

using namespace VorudizovEdade;
using rules_testing::RulesRealm;

// An eight by eight grid, so the castle at 5 5 used below lies inside it and the one at 40 2 lies
// outside.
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

TEST(StructureComponentsTest, FreshStructureHasOnlyTheCommonComponent) {
  RulesRealm realm(kPicture);
  // With no stream given, Build skips reading altogether, so these are the values a structure is
  // constructed with; 999 is the direction before one is read.
  auto& s = realm.Build(3, 3);
  EXPECT_EQ(s.Common().Direction(), 999);
  EXPECT_FALSE(s.Common().EnemyTowerInspected());
  EXPECT_EQ(s.Extractable(), nullptr);
  EXPECT_EQ(s.Collector(), nullptr);
  EXPECT_EQ(s.Constructable(), nullptr);
  EXPECT_EQ(s.Producer(), nullptr);
  EXPECT_EQ(s.Propagator(), nullptr);
  EXPECT_EQ(s.TownCastle(), nullptr);
  EXPECT_EQ(s.TownBuilding(), nullptr);
  EXPECT_EQ(s.Path(), nullptr);
}

TEST(StructureComponentsTest, PackedWordsOfCollectorAndConstructable) {
  RulesRealm realm(kPicture);
  // Bit 31 plus a range of 3: the word is negative as a signed number.
  const int32_t rangeWord = static_cast<int32_t>(0x80000000u | 3u);
  // The word goes into the stream as a negative decimal, so the reader has to accept the sign and
  // still recover the range from the low bits.
  auto& collector = realm.Build(3, 3, "D J " + std::to_string(rangeWord) + " Wood None");
  ASSERT_NE(collector.Collector(), nullptr);
  EXPECT_EQ(collector.Collector()->CollectionRange(), 3);
  EXPECT_TRUE(collector.Collector()->ShowIdle());
  EXPECT_EQ(collector.Collector()->CollectedResource, ResourceType::Wood);
  EXPECT_EQ(collector.Collector()->CollectedGrazer, GrazerType::None);
  // Clearing the flag must drop bit 31 and leave the range alone, which turns the word into a
  // plain 3.
  collector.Collector()->SetShowIdle(false);
  EXPECT_EQ(collector.Collector()->CollectionRangeWord(), 3);

  struct Case {
    std::string words;
    int32_t tier, pledges;
    bool ruined;
  };
  // The first word holds the tier in its low 16 bits and a signed pledge count in the high 16.
  // 131073 is 2 * 65536 + 1, so tier 1 with 2 pledges; -65536 has a zero low half and a high half
  // of -1.
  for (const Case& c : {Case{"131073 40 20 False", 1, 2, false}, Case{"-65536 0 0 True", 0, -1, true}}) {
    SCOPED_TRACE(c.words);
    // Both cases build on the same cell. The fixture keeps the earlier structure alive in its
    // list, so references already taken stay valid.
    auto& s = realm.Build(4, 4, "I " + c.words);
    ASSERT_NE(s.Constructable(), nullptr);
    EXPECT_EQ(s.Constructable()->Tier, c.tier);
    EXPECT_EQ(s.Constructable()->PledgeCount, c.pledges);
    EXPECT_EQ(s.Constructable()->IsRuined, c.ruined);
    // The writer gives back the words it was read from.
    EXPECT_EQ(s.Constructable()->Serialize(false), c.words + " ");
  }
}

TEST(StructureComponentsTest, ReadsEveryComponentAndWritesItBack) {
  RulesRealm realm(kPicture);
  // The components stand in letter order because the text must come back unchanged from the
  // writer. Packed words: 1310740 is 20 * 65536 + 20, a value and a maximum of 20; 258 is 1 * 256
  // + 2, a dig count of 1; 65541 is 65536 + 5, a total of 5 connections and 1 for the tier.
  const std::string stream =
      "F 2 True H Stone 1310740 5 I 65537 40 20 False J 3 Wood None K 1.5 3 Food 7 L 258 "
      "M 1 2 3 4 65541 N 5 5 ShieldWall True 2 0 1 1 15 O True 5 ";
  auto& s = realm.Build(3, 3, stream);
  EXPECT_EQ(s.Common().Direction(), 2);
  EXPECT_EQ(s.Extractable()->ExtractableResourceValue(), 20);
  EXPECT_EQ(s.Extractable()->MaxExtractableResourceValue(), 20);
  EXPECT_EQ(s.Producer()->Rank, 1.5f);
  EXPECT_EQ(s.InitialDigCount(), 1);
  EXPECT_EQ(s.TownCastle()->ConnectionCountTotal(), 5);
  EXPECT_EQ(s.TownCastle()->ConnectionCountForTier(), 1);
  EXPECT_EQ(s.TownBuilding()->TownCastleCell, realm.Cell(5, 5));
  EXPECT_EQ(s.GetPower(), PowerType::ShieldWall);
  EXPECT_TRUE(s.HasPower());
  EXPECT_TRUE(s.Path()->Connected);
  EXPECT_EQ(s.Path()->ExplicitConnectionMask, 5);
  EXPECT_EQ(s.SerializeComponentStream(false), stream + "E ");
}

TEST(StructureComponentsTest, EdgeReadings) {
  RulesRealm realm(kPicture);
  // The word 12 has an empty high half, so the value is 12 and the maximum reads as 0.
  auto& partial = realm.Build(3, 3, "G Stone 12 5");
  EXPECT_EQ(partial.Extractable()->ExtractableResourceValue(), 12);
  EXPECT_EQ(partial.Extractable()->MaxExtractableResourceValue(), 0);

  // Coordinates of -1 -1 mean that the building has no castle.
  auto& building = realm.Build(4, 4, "N -1 -1 None True 2 0 1 1 15");
  const auto* b = building.TownBuilding();
  EXPECT_EQ(b->TownCastleCell, nullptr);
  EXPECT_EQ(b->BuildingPower, PowerType::None);
  EXPECT_TRUE(b->CanHaveTownWalls);
  EXPECT_EQ(b->WorkersRequired, 2);
  EXPECT_EQ(b->SkilledWorkersRequired, (std::array<int32_t, 3>{0, 1, 1}));
  EXPECT_EQ(b->BaseAccelerationCost, 15);

  // Castle coordinates outside the grid give no castle.
  EXPECT_EQ(realm.Build(5, 5, "N 40 2 None False 0 0 0 0 0").TownBuilding()->TownCastleCell, nullptr);
}

TEST(StructureComponentsTest, InitialDigCountKeepsTheQuarryBits) {
  RulesRealm realm(kPicture);
  // Four bytes packed into one word, with the dig count in bits 8 to 15.
  const int32_t word = (4 << 24) | (6 << 16) | (7 << 8) | 2;
  auto& digsite = realm.Build(3, 3, "L " + std::to_string(word));
  // 300 does not fit in a byte, so only its low eight bits are kept: 300 - 256 = 44. The other
  // three bytes must come through unchanged.
  digsite.SetInitialDigCount(300);
  EXPECT_EQ(digsite.InitialDigCount(), 44);
  EXPECT_EQ(digsite.Propagator()->PropagationRange, (4 << 24) | (6 << 16) | (44 << 8) | 2);
}

TEST(StructureComponentsTest, ReadingAgainReplacesNamedComponentsOnly) {
  RulesRealm realm(kPicture);
  auto& s = realm.Build(3, 3, "F 1 False I 1 0 0 False J 2 Wood None");
  StringTextReader again("F 4 False I 2 0 0 False E ");
  s.DeserializeStates(again);
  EXPECT_EQ(s.Common().Direction(), 4);
  EXPECT_EQ(s.Constructable()->Tier, 2);
  ASSERT_NE(s.Collector(), nullptr);
  EXPECT_EQ(s.Collector()->CollectionRange(), 2);
}

TEST(StructureComponentsTest, MalformedStreamsAreFormatErrors) {
  RulesRealm realm(kPicture);
  // In turn: a word that is no boolean, an unknown resource, a negative packed value, a mask too
  // large for eight bits, a stream that stops inside a component, an unknown letter and a
  // direction that is not a number.
  for (const char* text : {"I 1 0 0 Maybe E ", "J 3 Timber None E ", "H Stone -1 5 E ", "O True 300 E ",
                           "K 1.5 3 Food", "Z 1 E ", "F x True E "}) {
    SCOPED_TRACE(text);
    // Made directly rather than through Build, which would append an E of its own and so complete
    // the ending of the stream that is cut short.
    rules_testing::TestStructure s(realm.State.get(), realm.Cell(3, 3));
    StringTextReader reader(text);
    EXPECT_THROW(s.DeserializeStates(reader), FormatError);
  }
}

TEST(StructureComponentsTest, ModelViewAnswersFromTheComponents) {
  RulesRealm realm(kPicture);
  auto& s = realm.Build(3, 3, "F 4 True I 2 0 0 True M 1 2 3 4 65541 O True 5");
  SharedStructureView view(s);
  EXPECT_TRUE(view.HasConstructableState());
  EXPECT_TRUE(view.HasTownCastleState());
  EXPECT_FALSE(view.HasTownBuildingState());
  EXPECT_EQ(view.Tier(), 2);
  EXPECT_TRUE(view.IsRuined());
  EXPECT_TRUE(view.TowerInspected());
  EXPECT_EQ(view.Direction(), 4);
  EXPECT_EQ(view.WorkerPool(), 3);
  EXPECT_EQ(view.ConnectionCountForTier(), 1);
  EXPECT_EQ(view.ExplicitConnectionMask(), 5);
  EXPECT_EQ(view.TownCastleCell(), nullptr);
  EXPECT_FALSE(view.Active());

  // Herd feeds the mobile a stream with -1 -1 for a cell, and the view reports no previous cell.
  auto& herd = realm.Herd(4, 4, MobileType::Cattle, GrazerType::Cattle, 1, 2);
  SharedMobileView mobileView(herd);
  EXPECT_TRUE(mobileView.GrazesCattle());
  EXPECT_FALSE(mobileView.GrazesSheep());
  EXPECT_EQ(mobileView.PreviousCell(), nullptr);
}

}  // namespace
