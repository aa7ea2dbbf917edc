/*
 * Feeds space-separated text to the readers of three kinds of section: decade heroes, the viking
 * outpost, and raider or invader events. A reader takes its words from a shared StringTextReader
 * in a fixed order, so one section must consume exactly its own words for the next to start in the
 * right place. The tests check the parsed values, then write the object out and read it again
 * where a writer exists. Malformed text must end in a FormatError. Objects built from values or
 * from null are checked for their defaults.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "quests/shared/HeroesCategoriesDetails.h"
#include "quests/shared/PlayerProfile.h"
#include "quests/shared/RaiderInvaderEvent.h"
#include "quests/shared/VikingOutpostDetails.h"
#include "realm/model/GridCell.h"
#include "base/FormatError.h"
#include "base/TextReader.h"
#include "tests/support/grid_builder.h"

namespace {

using Ints = std::vector<int32_t>;

// ---- heroes ----

constexpr const char* HeroesText =
    "True SaintProtector 2 Ada_Lovel 2 1 2 1 0 40 3 Bo 0 0 12 19 GreatestDuelist 0 36";

TEST(HeroesTest, ReadsTheSection) {
  // The words are the ended flag, then for each category its type and hero count, and last the
  // hours left. A hero is a name, two lists that each start with their length, an action count and
  // a rank: "2 1 2" is a crest of 1 and 2, "1 0" a portrait of 0, then 40 and 3.
  StringTextReader reader(HeroesText);
  HeroesCategoriesDetails h(reader);
  EXPECT_TRUE(h.DecadeEnded());
  EXPECT_EQ(h.RemainingHoursInDecade(), 36);
  const HeroCategoryDetails* saints = h.GetHeroCategoryDetails(HeroType::SaintProtector);
  ASSERT_EQ(saints->HeroesDetails().size(), 2u);
  const HeroDetails* top = saints->TopHeroDetails();
  EXPECT_EQ(top->Name(), "Ada Lovel");
  EXPECT_EQ(top->CrestAttributes(), (Ints{1, 2}));
  EXPECT_EQ(top->PortraitAttributes(), (Ints{0}));
  EXPECT_EQ(top->ActionCount(), 40);
  EXPECT_EQ(top->PvPRank(), 3);
  EXPECT_TRUE(saints->HeroesDetails()[1].CrestAttributes().empty());
  // A category without heroes still exists and only its top hero is null; the next check shows
  // that Count has no category at all.
  EXPECT_EQ(h.GetHeroCategoryDetails(HeroType::GreatestDuelist)->TopHeroDetails(), nullptr);
  EXPECT_EQ(h.GetHeroCategoryDetails(HeroType::Count), nullptr);

  // The writer's text reads back to the same text.
  const std::string written = h.Serialize();
  StringTextReader again(written);
  // Compares two written texts and not the input, because the writer need not repeat the input's
  // exact spacing.
  EXPECT_EQ(HeroesCategoriesDetails(again).Serialize(), written);
  // A name must stay one word for the reader, so its spaces are written as underscores and turned
  // back on reading.
  EXPECT_NE(written.find("Ada_Lovel "), std::string::npos);
}

TEST(HeroesTest, CategoriesLandUnderTheirOwnType) {
  // Only the duelists have a hero and they come first here, so storing categories by their
  // position in the text would put the hero under the wrong type.
  StringTextReader reader("false GreatestDuelist 1 Duel 0 0 9 1 0 0 5");
  HeroesCategoriesDetails h(reader);
  EXPECT_FALSE(h.DecadeEnded());
  const HeroCategoryDetails* duelists = h.GetHeroCategoryDetails(HeroType::GreatestDuelist);
  EXPECT_EQ(duelists->HeroType(), HeroType::GreatestDuelist);
  ASSERT_NE(duelists->TopHeroDetails(), nullptr);
  EXPECT_EQ(duelists->TopHeroDetails()->Name(), "Duel");
  const HeroCategoryDetails* saints = h.GetHeroCategoryDetails(HeroType::SaintProtector);
  EXPECT_EQ(saints->HeroType(), HeroType::SaintProtector);
  EXPECT_EQ(saints->TopHeroDetails(), nullptr);
  // The writer always puts saint protectors first.
  EXPECT_EQ(h.Serialize().rfind("False SaintProtector 0 GreatestDuelist 1 ", 0), 0u);
}

TEST(HeroesTest, MalformedSections) {
  // The row with 2000000000 heroes has words for just one. Reserving room for the stated count
  // could fail with a memory or length exception, and EXPECT_THROW accepts only FormatError.
  for (const char* bad : {"True SaintProtector -1 GreatestDuelist 0 1", "True Count 0 GreatestDuelist 0 1",
                          "True 7 0 GreatestDuelist 0 1", "True SaintProtector 1 A -2 0 0 GreatestDuelist 0 1",
                          "True SaintProtector 2000000000 A 0 0 1 1", "maybe SaintProtector 0 GreatestDuelist 0 1",
                          "True SaintProtector 0 GreatestDuelist 0"}) {
    StringTextReader reader(bad);
    EXPECT_THROW(HeroesCategoriesDetails h(reader), FormatError) << bad;
  }
}

TEST(HeroesTest, ValueConstructorsAndDefaults) {
  std::vector<std::optional<HeroCategoryDetails>> one;
  one.emplace_back(HeroCategoryDetails(HeroType::SaintProtector, nullptr));
  // Just one category is passed in; the duelists it lacks are filled in as an empty category, so
  // the lookup below does not return null.
  HeroesCategoriesDetails h(&one, 12);
  EXPECT_EQ(h.GetHeroCategoryDetails(HeroType::GreatestDuelist)->HeroType(), HeroType::GreatestDuelist);
  EXPECT_TRUE(h.GetHeroCategoryDetails(HeroType::GreatestDuelist)->HeroesDetails().empty());
  EXPECT_EQ(h.RemainingHoursInDecade(), 12);

  // A null profile gives a complete placeholder hero. The type affects it: the first portrait
  // value is 0 for a duelist and 1 for a saint protector.
  HeroDetails duelist(nullptr, HeroType::GreatestDuelist);
  EXPECT_EQ(duelist.Name(), "Default Generated");
  EXPECT_EQ(duelist.CrestAttributes(), (Ints{6, 13, 1, 12, 5, 3}));
  EXPECT_EQ(duelist.PortraitAttributes().at(0), 0);
  EXPECT_EQ(duelist.PvPRank(), 19);
  EXPECT_EQ(duelist.ActionCount(), 99);
  EXPECT_EQ(HeroDetails(nullptr, HeroType::SaintProtector).PortraitAttributes().at(0), 1);

  std::vector<PlayerProfile> profiles(1);
  profiles[0].Name = "Ulf Ironside";
  // After the v comes the list length and then the values, so "v,2,4,5" yields 4 and 5. The x used
  // for the portrait yields an empty list.
  profiles[0].CrestSettingsSerialized = "v,2,4,5";
  profiles[0].PortraitSettingsSerialized = "x";
  HeroCategoryDetails fromProfiles(&profiles, HeroType::SaintProtector);
  const HeroDetails* top = fromProfiles.TopHeroDetails();
  EXPECT_EQ(top->Name(), "Ulf Ironside");
  EXPECT_EQ(top->CrestAttributes(), (Ints{4, 5}));
  EXPECT_TRUE(top->PortraitAttributes().empty());
  // Read as name, crest "2 4 5", empty portrait "0", then action count 99 and rank 19, the same
  // two numbers the null profile gave.
  EXPECT_EQ(top->Serialize(), "Ulf_Ironside 2 4 5 0 99 19 ");
}

// ---- outpost ----

constexpr int64_t Now = 1'700'000'000;

TEST(OutpostTest, TimingFromTheSecondsLeft) {
  struct Case {
    int32_t secondsLeft, downTime;
    bool ended;
    float remaining, next;
  };
  // The next outpost is due at the end time plus the down time, never below zero: -100 + 7200 =
  // 7100, but -100 + 50 gives 0. Zero seconds left already counts as ended.
  for (const Case& c : {Case{-100, 7200, true, -100.0f, 7100.0f}, Case{-100, 50, true, -100.0f, 0.0f},
                        Case{0, 7200, true, 0.0f, 7200.0f}, Case{1, 10, false, 1.0f, 11.0f},
                        Case{2147483647, 2147483647, false, 2147483647.0f - 0.0f, 4294967294.0f - 1700000000.0f}}) {
    const std::string text = "4 False 2 True True " + std::to_string(c.secondsLeft) + " " +
                             std::to_string(c.downTime) + " x 0";
    StringTextReader reader(text);
    // For the last row Now + 2147483647 is 3847483647, which is cut to 2147483647 and leaves
    // 447483647 seconds. The sum has to be made in 64 bits, before the cut.
    VikingOutpostDetails d(reader, Now);
    // The end is clamped into 32 bits, so a huge value stays in range.
    const int64_t end = std::min<int64_t>(Now + c.secondsLeft, 2147483647);
    EXPECT_EQ(d.HasEnded(Now), c.ended) << text;
    EXPECT_FLOAT_EQ(d.RemainingSeconds(Now), static_cast<float>(end - Now)) << text;
    EXPECT_FLOAT_EQ(d.NextRemainingSeconds(Now), static_cast<float>(std::max<int64_t>(0, end - Now + c.downTime)))
        << text;
    // The last row's remaining column holds the value before the clamp, so that row is checked
    // only against the figures computed above.
    if (c.secondsLeft < 1000) {
      EXPECT_FLOAT_EQ(d.RemainingSeconds(Now), c.remaining);
      EXPECT_FLOAT_EQ(d.NextRemainingSeconds(Now), c.next);
    }
  }
}

TEST(OutpostTest, ReadsFieldsPlayersAndPreviousResults) {
  // The word PreviousResults announces a whole outpost section that stands before the current one,
  // so the text with 9 shipments is the earlier result and the one with 4 is the outpost itself.
  StringTextReader reader(
      "PreviousResults 9 False 1 False False -50 100 x 1 Old_Winner 0 0 30 "
      "4 True 2 True False 600 7200 v,1,2,3,4,5,6,7 2 Erik_Red 1 3 1 1 25 Sven 0 0 3");
  VikingOutpostDetails d(reader, Now);
  EXPECT_EQ(d.ShipmentsMade, 4);
  EXPECT_TRUE(d.IsFirstVisit);
  EXPECT_EQ(d.MapIndex, 2);
  EXPECT_TRUE(d.HasTicket);
  EXPECT_FALSE(d.HasOutpostAvailable());
  EXPECT_EQ(d.ShipmentDesc.Gold, 1);
  EXPECT_EQ(d.ShipmentDesc.SilverBracelet, 7);
  ASSERT_EQ(d.PlayersDetails().size(), 2u);
  EXPECT_EQ(d.TopOutpostDetails()->Name, "Erik Red");
  EXPECT_EQ(d.TopOutpostDetails()->CrestAttributes, (Ints{3}));
  EXPECT_EQ(d.TopOutpostDetails()->ActionCount, 25);
  ASSERT_TRUE(d.PreviousOutpostResults);
  EXPECT_EQ(d.PreviousOutpostResults->ShipmentsMade, 9);
  EXPECT_EQ(d.PreviousOutpostResults->TopOutpostDetails()->Name, "Old Winner");
  EXPECT_FLOAT_EQ(d.PreviousOutpostResults->RemainingSeconds(Now), -50.0f);

  const std::string written = d.Serialize(Now);
  // Finding the text at position 0 tests for a prefix. The shipment read from x is written as
  // seven zeros, and two spaces separate the nested section from the outer one.
  EXPECT_EQ(written.rfind("PreviousResults 9 False 1 False False -50 100 v,0,0,0,0,0,0,0 1 Old_Winner 0 0 30  4 True 2 ", 0), 0u);
  StringTextReader again(written);
  // The text carries seconds left and not an end time, so both passes must use the same Now to
  // give equal text.
  EXPECT_EQ(VikingOutpostDetails(again, Now).Serialize(Now), written);

  StringTextReader plain("3 False 0 False True 10 7200 x 0");
  VikingOutpostDetails p(plain, Now);
  EXPECT_FALSE(p.PreviousOutpostResults);
  EXPECT_EQ(p.TopOutpostDetails(), nullptr);
}

TEST(OutpostTest, PreviousResultsNestedTwiceAreReadButWrittenOnce) {
  // The innermost section comes first: 1 belongs to the oldest result, 2 to the previous one and 3
  // to the current outpost.
  StringTextReader reader(
      "PreviousResults PreviousResults 1 False 0 False False 0 0 x 0 2 False 0 False False 0 0 x 0 "
      "3 False 0 False False 0 0 x 0");
  VikingOutpostDetails d(reader, Now);
  ASSERT_TRUE(d.PreviousOutpostResults && d.PreviousOutpostResults->PreviousOutpostResults);
  EXPECT_EQ(d.PreviousOutpostResults->PreviousOutpostResults->ShipmentsMade, 1);
  const std::string written = d.Serialize(Now);
  // The search starts at index 1 to step over the PreviousResults that opens the text; a second
  // one would mean the inner level was written too.
  EXPECT_EQ(written.find("PreviousResults", 1), std::string::npos);
  StringTextReader again(written);
  VikingOutpostDetails back(again, Now);
  EXPECT_EQ(back.PreviousOutpostResults->ShipmentsMade, 2);
  EXPECT_FALSE(back.PreviousOutpostResults->PreviousOutpostResults);
}

TEST(OutpostTest, MalformedSections) {
  std::string deep;
  // A reader that called itself once for each of these words could run out of stack, while the
  // test demands a FormatError.
  for (int i = 0; i < 100000; ++i) deep += "PreviousResults ";
  for (const std::string& bad : {std::string("3 False 0 False True 10 7200"), std::string("3 maybe 0 False True 10 7200 x 0"),
                                 std::string("3 False 0 False True 10 7200 v,1 0"),
                                 std::string("3 False 0 False True 10 7200 x 2000000000 A 0 0 1"),
                                 std::string("3 False 0 False True 10 7200 x 1 A -1 0"), deep}) {
    StringTextReader reader(bad);
    // The message is cut to 60 characters because the deep text is 1,600,000 characters long.
    EXPECT_THROW(VikingOutpostDetails d(reader, Now), FormatError) << bad.substr(0, 60);
  }
}

TEST(OutpostTest, ValueConstructor) {
  VikingOutpostDetails d(3, nullptr, VorudizovEdade::ConstructionCost(), true, true, 1000, nullptr);
  EXPECT_TRUE(d.PlayersDetails().empty());
  EXPECT_EQ(d.ShipmentsMade, 0);
  EXPECT_FALSE(d.IsFirstVisit);
  // Asked at 1000, the same time the constructor was given, the answer is the full down time of
  // 7200.
  EXPECT_FLOAT_EQ(d.NextRemainingSeconds(1000), 7200.0f);

  VikingOutpostPlayerDetails generated(nullptr);
  EXPECT_EQ(generated.Name, "Default Generated");
  EXPECT_EQ(generated.PortraitAttributes.at(0), 0);
  EXPECT_EQ(generated.ActionCount, 99);
}

// ---- raiders and invaders ----

TEST(RaiderInvaderTest, ReadsEventsInOrder) {
  auto realm = testing_realm::GridBuilder::Blank(6, 6);
  // A section is an event count followed by the events: raider flag, army name, type, x, y and
  // loot percent. CompletesLooting adds a number of pairs and then the resource and amount pairs.
  StringTextReader reader(
      "3 True Red_Wolves StartsRaiding 2 3 10 False Grey CompletesLooting 4 1 25 3 Gold 5 Wood 7 Gold 9 "
      "True Far StartsInvading 99 1 0 "
      "2 False Late 2 0 0 0 True Ignored 9 1 1 0 "
      "0");
  // The three calls share one reader, each starting where the last stopped. The event with type 9
  // must therefore be read to its end even though it is dropped, or the third call would not meet
  // its 0.
  auto first = RaiderInvaderEvent::DeserializeEvents(*realm.State, reader);
  auto second = RaiderInvaderEvent::DeserializeEvents(*realm.State, reader);
  auto third = RaiderInvaderEvent::DeserializeEvents(*realm.State, reader);
  EXPECT_TRUE(third.empty());
  // Two sections of one batch go to the queue in order.
  std::vector<std::unique_ptr<RaiderInvaderEvent>> queue;
  for (auto* list : {&first, &second})
    for (auto& e : *list) queue.push_back(std::move(e));
  ASSERT_EQ(queue.size(), 4u);  // the undefined type 9 is dropped

  EXPECT_EQ(queue[0]->EventType, RaiderInvaderEventType::StartsRaiding);
  EXPECT_TRUE(queue[0]->IsRaider);
  EXPECT_EQ(queue[0]->ArmyName, "Red Wolves");
  EXPECT_EQ(queue[0]->GridCell, realm.Grid->GetCell(2, 3));
  EXPECT_EQ(queue[0]->LootPercent, 10);

  auto* looting = dynamic_cast<RaiderInvaderCompleteLootingEvent*>(queue[1].get());
  ASSERT_NE(looting, nullptr);
  EXPECT_EQ(looting->Loot.Gold, 9);  // named twice: the last amount
  EXPECT_EQ(looting->Loot.Wood, 7);
  // The loot count is 2, not the 3 pairs of the input, since the two Gold entries became one.
  EXPECT_EQ(looting->SerializeState(), "False Grey CompletesLooting 4 1 25 2 Gold 9 Wood 7 ");

  EXPECT_EQ(queue[2]->EventType, RaiderInvaderEventType::StartsInvading);
  // Column 99 does not exist on the 6 by 6 grid. The event is kept all the same, so users of
  // GridCell have to expect null.
  EXPECT_EQ(queue[2]->GridCell, nullptr);  // outside the grid
  // The type was given as the number 2, which is accepted in place of its name and also selects
  // the matching class.
  EXPECT_EQ(queue[3]->EventType, RaiderInvaderEventType::StartsLooting);
  EXPECT_NE(dynamic_cast<RaiderInvaderStartLootingEvent*>(queue[3].get()), nullptr);
  EXPECT_EQ(queue[0]->SerializeState(), "True Red_Wolves StartsRaiding 2 3 10 ");
}

TEST(RaiderInvaderTest, LootEdgesAndErrors) {
  // No realm is passed, and the events with their loot are still read.
  StringTextReader reader("2 True A CompletesLooting 0 0 5 0 True B CompletesLooting 0 0 5 2 Soldier 4 Silver 3");
  auto events = RaiderInvaderEvent::DeserializeEvents(nullptr, reader);
  ASSERT_EQ(events.size(), 2u);
  auto* empty = static_cast<RaiderInvaderCompleteLootingEvent*>(events[0].get());
  EXPECT_TRUE(empty->Loot.IsZero());
  auto* other = static_cast<RaiderInvaderCompleteLootingEvent*>(events[1].get());
  EXPECT_EQ(other->Loot.Silver, 3);  // a soldier is no loot kind
  EXPECT_EQ(other->Loot.Items().size(), 1u);

  // An unknown type word such as Sulks is an error, unlike the undefined number 9, which is
  // skipped. In the same way the unknown resource Gems throws, while Soldier is a known resource
  // that is merely left out of the loot.
  for (const char* bad : {"1 True A Sulks 0 0 5", "1 maybe A StartsRaiding 0 0 5", "1 True A StartsRaiding 0 0",
                          "2000000000 True A StartsRaiding 0 0 1", "1 True A CompletesLooting 0 0 5 1 Gems 4", "x"}) {
    StringTextReader r(bad);
    EXPECT_THROW(RaiderInvaderEvent::DeserializeEvents(nullptr, r), FormatError) << bad;
  }
}

}  // namespace
