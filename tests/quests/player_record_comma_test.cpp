/*
 * Checks the text forms of a player's records: lord level, heraldry, master objectives, friends,
 * gifts and profile. In the comma forms a leading v marks a record that is there and x stands for
 * a null one, and lists carry their count first. A record or text nested inside another has its
 * commas swapped for semicolons, which is why a text that already holds a semicolon can't be
 * written there. Malformed input must end in FormatError, whatever count it claims. The profile is
 * only written, once as JSON and once as plain lines.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "quests/client/ClientLordDetails.h"
#include "quests/shared/FriendsDetails.h"
#include "quests/shared/Gift.h"
#include "quests/shared/MasterObjectiveDetails.h"
#include "quests/shared/PlayerProfile.h"
#include "quests/shared/PortraitConfig.h"
#include "base/FormatError.h"
#include "base/TextReader.h"
#include "tuning/CrestConfig.h"

namespace {

using Ints = std::vector<int32_t>;

// ---- lord level ----

TEST(ClientLordDetailsTest, LastLevelRule) {
  struct Case {
    const char* text;
    bool hasPrevious;
    int32_t previousLastLevel;
    int32_t level, lastLevel;
  };
  // The previous record's last level wins only if it is positive: 5 replaces the 3 in the text, so
  // level 6 still shows as one step up. With 0 or -2 the 6 from the text stays.
  const Case cases[] = {
      {"5 4 0 0 0 0", false, 0, 5, 4},  // first section: the server's value, level-up pending
      {"6 3 0 0 0 0", true, 5, 6, 5},   // the client's value carries forward
      {"6 6 0 0 0 0", true, 0, 6, 6},   // no client value yet
      {"6 6 0 0 0 0", true, -2, 6, 6},  //
  };
  for (const Case& c : cases) {
    ClientLordDetails previous;
    previous.SetLastLevel(c.previousLastLevel);
    StringTextReader reader(c.text);
    // previous is always built, but a null pointer is passed when the case stands for the first
    // section.
    ClientLordDetails d(reader, c.hasPrevious ? &previous : nullptr);
    EXPECT_EQ(d.Level(), c.level) << c.text;
    EXPECT_EQ(d.LastLevel(), c.lastLevel) << c.text;
  }
}

TEST(ClientLordDetailsTest, ReadsAllWordsAndProgress) {
  // The words are level, last level, honor, honor at the last level, honor for the next level and
  // the gold award. Progress is (150 - 100) / (300 - 100) = 0.25.
  StringTextReader reader("7 7 150 100 300 25");
  ClientLordDetails d(reader, nullptr);
  EXPECT_EQ(d.Honor(), 150);
  EXPECT_EQ(d.LastLevelHonor(), 100);
  EXPECT_EQ(d.NextLevelHonor(), 300);
  EXPECT_EQ(d.LastHonorLevelGoldAward(), 25);
  EXPECT_FLOAT_EQ(d.LevelProgress(), 0.25f);

  struct Case {
    int32_t honor, last, next;
    float progress;
  };
  // A next level of 0 or less, or an empty span, gives 0 instead of a division by zero. Progress
  // isn't capped: (400 - 100) / (300 - 100) is 1.5. The last case spans the full int32 range, so
  // the subtraction must not be done in 32 bits.
  for (const Case& c : {Case{500, 100, 0, 0.0f}, Case{500, 100, -4, 0.0f}, Case{400, 100, 300, 1.5f},
                        Case{100, 100, 100, 0.0f}, Case{2147483647, -2147483647 - 1, 2147483647, 1.0f}}) {
    ClientLordDetails p;
    p.SetHonor(c.honor);
    p.SetLastLevelHonor(c.last);
    p.SetNextLevelHonor(c.next);
    EXPECT_FLOAT_EQ(p.LevelProgress(), c.progress) << c.honor << " " << c.last << " " << c.next;
  }

  // Five words, a word that isn't a number and an empty text must each throw; no default fills a
  // gap.
  for (const char* bad : {"1 2 3 4 5", "1 2 three 4 5 6", ""}) {
    StringTextReader r(bad);
    EXPECT_THROW(ClientLordDetails(r, nullptr), FormatError) << bad;
  }
}

// ---- heraldry ----

TEST(HeraldryTest, CrestAndPortraitForms) {
  // The first number is the count: 6, then the six attributes. A config without an array writes -1
  // in its place.
  EXPECT_EQ(CrestConfig::Serialize(CrestConfig::CreateDefaultSetup()), "v,6,6,13,1,12,5,3");
  EXPECT_EQ(CrestConfig::Serialize(CrestConfig::CreateBlackSetup()), "v,6,0,3,5,-1,5,3");
  // The cast picks the pointer form, where null is written as x.
  EXPECT_EQ(CrestConfig::Serialize(static_cast<const CrestConfig*>(nullptr)), "x");
  EXPECT_EQ(CrestConfig::Serialize(CrestConfig()), "v,-1");
  EXPECT_EQ(PortraitConfig::Serialize(PortraitConfig::CreateDefaultSetup(true)), "v,8,0,1,15,0,-1,10,-1,2");
  EXPECT_EQ(PortraitConfig::CreateDefaultSetup(true).Gender(), 0);
  EXPECT_EQ(PortraitConfig::CreateDefaultSetup(false).Gender(), 1);

  struct Case {
    const char* text;
    bool hasArray;
    Ints values;
  };
  // -1 means no array and 0 an empty one, and the two must stay distinct. Blanks around the text
  // are ignored, and a first word of y is read as a present record too.
  for (const Case& c : {Case{"v,-1", false, {}}, Case{"v,0", true, {}}, Case{"  v,2,4,5 ", true, {4, 5}},
                        Case{"y,3,1,2,3", true, {1, 2, 3}}}) {
    // Runs each text through both classes. The arrays are copied into the loop's list, so they
    // outlive the temporary configs they come from.
    for (auto read : {CrestConfig::Deserialize(c.text)->AttributeValues,
                      PortraitConfig::Deserialize(c.text)->AttributeValues}) {
      ASSERT_EQ(read.has_value(), c.hasArray) << c.text;
      if (c.hasArray) {
        EXPECT_EQ(*read, c.values) << c.text;
      }
    }
  }
  EXPECT_EQ(PortraitConfig::Deserialize("x"), nullptr);
  // The bad texts have too few values, a count or a value that isn't a number, no count at all,
  // and a huge count backed by one value, which must be rejected with FormatError and not by a
  // failed allocation.
  for (const char* bad : {"v,3,1,2", "v,a", "v,1,b", "v", "v,2147483647,1"})
    EXPECT_THROW(CrestConfig::Deserialize(bad), FormatError) << bad;

  // A crest embedded in a longer word array advances the running index.
  std::vector<std::string> words{"v", "2", "1", "2", "x", "7"};
  // The first crest takes four words, v, 2, 1 and 2; the null one takes just the x. The 7 after
  // them stays unread for the next reader.
  std::size_t index = 0;
  auto first = CrestConfig::Deserialize(words, index);
  EXPECT_EQ(index, 4u);
  EXPECT_EQ(*first->AttributeValues, (Ints{1, 2}));
  EXPECT_EQ(CrestConfig::Deserialize(words, index), nullptr);
  EXPECT_EQ(index, 5u);
}

// ---- master objectives ----

TEST(MasterObjectiveTest, IsComplete) {
  struct Case {
    int32_t p1, p2;
    bool complete;
  };
  // With a target of 5 the first progress must reach it. The second is ignored while it is 0 but
  // must reach the target once it is set, so 5 and 3 is incomplete while 5 and 0 is complete.
  for (const Case& c : {Case{5, 0, true}, Case{5, 3, false}, Case{5, 5, true}, Case{4, 5, false}, Case{6, 0, true}}) {
    MasterObjectiveDetails d(MasterType::Surveyor, MasterObjective(MasterObjectiveType::HaveVeryHighAndVeryLowCells, 5));
    d.ProgressCount1 = c.p1;
    d.ProgressCount2 = c.p2;
    EXPECT_EQ(d.IsComplete(), c.complete) << c.p1 << "," << c.p2;
  }
}

TEST(MasterObjectiveTest, StateValueAndSecondary) {
  MasterObjectiveDetails d(MasterType::Hunter, MasterObjective(MasterObjectiveType::TrackdownXbeasts, 3));
  d.ProgressCount1 = 2;
  // Progress 2 sits from bit 40 and the target 3 from bit 8; the other two terms complete the
  // packed value.
  EXPECT_EQ(d.StateValue(), (13ull << 56) + (2ull << 40) + (3ull << 8) + 25ull);
  EXPECT_FALSE(d.HasSecondaryObjective());

  // No objective was given, so the value is 0 even though a type, a count and progress are set.
  MasterObjectiveDetails none;
  none.MasterType = MasterType::Bishop;
  none.ObjectiveCount = 9;
  none.ProgressCount1 = 4;
  EXPECT_EQ(none.StateValue(), 0u);

  MasterObjectiveDetails two(MasterType::Priest, MasterObjective(MasterObjectiveType::HaveVeryHighAndVeryLowCells, 1));
  EXPECT_TRUE(two.HasSecondaryObjective());
  two.ProgressCount2 = -1;  // widened with its sign
  // Widening -1 with its sign sets the upper bits as well, so the 40 bits left after the shift are
  // all ones.
  EXPECT_EQ(two.StateValue() >> 24, 0xFFFFFFFFFFull);
}

TEST(MasterObjectiveTest, CommaForms) {
  EXPECT_EQ(MasterObjective::Serialize(MasterObjective(MasterObjectiveType::DefeatPictUnits, 30)), "v,DefeatPictUnits,30");
  // The objective type is written by name but may also be read as its number.
  auto o = MasterObjective::Deserialize("v,11,30");
  EXPECT_EQ(o->ObjectiveType, MasterObjectiveType::DefeatPictUnits);

  MasterObjectiveDetails d(MasterType::Hunter, MasterObjective(MasterObjectiveType::TrackdownXbeasts, 3));
  d.ProgressCount1 = 2;
  const std::string text = MasterObjectiveDetails::Serialize(d);
  // The order is master type, objective type, target, first progress, second progress.
  EXPECT_EQ(text, "v,Hunter,TrackdownXbeasts,3,2,0");
  auto back = MasterObjectiveDetails::Deserialize(text);
  EXPECT_EQ(back->StateValue(), d.StateValue());
  EXPECT_EQ(MasterObjectiveDetails::Deserialize("x"), nullptr);
  // A longer word that begins with a valid name must not match, the second progress may not be
  // left out, and an unknown objective type is refused.
  for (const char* bad : {"v,Hunterx,TrackdownXbeasts,3,2,0", "v,Hunter,TrackdownXbeasts,3,2", "v,Hunter,Nope,1,1,1"})
    EXPECT_THROW(MasterObjectiveDetails::Deserialize(bad), FormatError) << bad;
}

// ---- friends ----

constexpr const char* FriendLine =
    "v,1,v,17,Keeper,v;8;1;1;14;4;-1;3;-1;2,v;6;6;13;1;12;5;3,1200,v;False;30,InRealm";

TEST(FriendsDetailsTest, ReadsTheSectionLine) {
  // The line holds one friend: id 17, name, portrait, crest, honour, rank and status. The three
  // nested records use semicolons, and reading turns them back into commas, as the rank text below
  // shows.
  auto list = FriendsDetails::Deserialize(FriendLine);
  ASSERT_TRUE(list && list->Friends);
  ASSERT_EQ(list->Friends->size(), 1u);
  const FriendDetails* f = list->GetFriend(17);
  ASSERT_NE(f, nullptr);
  EXPECT_EQ(f->Name, "Keeper");
  EXPECT_EQ(f->Status, FriendStatus::InRealm);
  EXPECT_EQ(f->Honour, 1200);
  EXPECT_EQ(f->PVPRankSerialized, "v,False,30");
  EXPECT_EQ(f->PvPRank(), 10);  // score 30
  // The leading 8 is the count and isn't part of the attributes; the crest's 6 is dropped in the
  // same way.
  EXPECT_EQ(*f->PortraitAttributes(), (Ints{1, 1, 14, 4, -1, 3, -1, 2}));
  EXPECT_EQ(*f->CrestAttributes(), (Ints{6, 13, 1, 12, 5, 3}));
  EXPECT_EQ(FriendsDetails::Serialize(list), FriendLine);
  EXPECT_EQ(list->GetFriendName(17), "Keeper");
  EXPECT_EQ(list->GetFriend(18), nullptr);
  EXPECT_EQ(list->GetFriendName(18), std::nullopt);
}

TEST(FriendsDetailsTest, DerivedValuesWithoutTexts) {
  FriendDetails f;
  // Without a rank text the rank is 20, while a score of 59 gives 1, so lower is better.
  EXPECT_EQ(f.PvPRank(), 20);
  EXPECT_FALSE(f.PortraitAttributes());
  EXPECT_FALSE(f.CrestAttributes());
  f.PVPRankSerialized = "v,False,59";
  EXPECT_EQ(f.PvPRank(), 1);
  // The rank text is parsed when the rank is asked for, so a bad one is noticed only in that call.
  f.PVPRankSerialized = "v,False";
  EXPECT_THROW(f.PvPRank(), FormatError);
}

TEST(FriendsDetailsTest, NamesAndLookups) {
  FriendsDetails list;
  list.Friends.emplace();
  // A null entry keeps its place: it is written as x and counted in the 3.
  list.Friends->push_back(nullptr);
  for (int i = 0; i < 2; ++i) {
    auto f = std::make_unique<FriendDetails>();
    // Both friends get id 4 on purpose; a lookup must return the first one.
    f->ID = 4;
    f->Name = i == 0 ? "Ann, of the Fens" : "second";
    list.Friends->push_back(std::move(f));
  }
  const std::string text = FriendsDetails::Serialize(list);
  // The comma in the name is written as a semicolon so that it doesn't split the field, and
  // reading restores it.
  EXPECT_EQ(text, "v,3,x,v,4,Ann; of the Fens,x,x,0,x,None,v,4,second,x,x,0,x,None");
  auto back = FriendsDetails::Deserialize(text);
  EXPECT_EQ(back->GetFriendName(4), "Ann, of the Fens");  // the first of two with that id
  EXPECT_EQ(back->Friends->at(0), nullptr);

  (*list.Friends)[1]->Name = "semi;colon";
  // EXPECT_THROW would check the type alone; the try block also checks the message.
  try {
    FriendsDetails::Serialize(list);
    FAIL() << "a name holding ';' was written";
  } catch (const FormatError& e) {
    EXPECT_STREQ(e.what(), "Nesting too deep");
  }

  EXPECT_EQ(FriendDetails::Deserialize("v,1,x,x,x,0,x,Offline")->Name, std::nullopt);
  // A count of 0 gives an empty list and -1 no list, and a lookup without a list must still return
  // null.
  auto empty = FriendsDetails::Deserialize("v,0");
  ASSERT_TRUE(empty->Friends);
  EXPECT_TRUE(empty->Friends->empty());
  auto none = FriendsDetails::Deserialize("v,-1");
  EXPECT_FALSE(none->Friends);
  EXPECT_EQ(none->GetFriend(0), nullptr);
  // These are an unknown status, a count above the entries given, a friend cut short and a huge
  // count.
  for (const char* bad : {"v,1,v,17,Keeper,x,x,1200,x,Lost", "v,2,x", "v,1,v,17", "v,999999999,x,x"})
    EXPECT_THROW(FriendsDetails::Deserialize(bad), FormatError) << bad;
}

// ---- gifts ----

TEST(GiftTest, CommaForm) {
  // The fields are the giver's name, a value and the number of elements, with -1 for no list.
  auto empty = Gift::Deserialize("v,x,0,-1");
  ASSERT_TRUE(empty);
  EXPECT_FALSE(empty->GifterName);
  EXPECT_EQ(empty->GifterValue, 0);
  EXPECT_FALSE(empty->Elements);
  EXPECT_EQ(Gift::Serialize(empty), "v,x,0,-1");

  auto gold = Gift::Deserialize("v,Aunt Mab,5,2,v,Gold,500,x");
  ASSERT_TRUE(gold && gold->Elements);
  EXPECT_EQ(gold->GifterName, "Aunt Mab");
  EXPECT_EQ(gold->GifterValue, 5);
  ASSERT_EQ(gold->Elements->size(), 2u);
  EXPECT_EQ((*gold->Elements)[0]->Type, GiftElementType::Gold);
  EXPECT_EQ((*gold->Elements)[0]->Value, 500);
  // The x in the list is kept as a null element, so code that walks the elements has to check each
  // pointer.
  EXPECT_EQ((*gold->Elements)[1], nullptr);
  EXPECT_EQ(Gift::Serialize(gold), "v,Aunt Mab,5,2,v,Gold,500,x");
  EXPECT_EQ(Gift::Deserialize("x"), nullptr);

  // A comma in the name survives the round trip because it is swapped on the way out; a semicolon
  // would come back as a comma, so it is refused.
  Gift comma;
  comma.GifterName = "Lord, the Kind";
  auto back = Gift::Deserialize(Gift::Serialize(comma));
  EXPECT_EQ(back->GifterName, "Lord, the Kind");
  comma.GifterName = "a;b";
  EXPECT_THROW(Gift::Serialize(comma), FormatError);

  for (const char* bad : {"v,x,0,1,v,Diamond,5", "v,x,zero,-1", "v,x,0,3,x"})
    EXPECT_THROW(Gift::Deserialize(bad), FormatError) << bad;
}

// ---- player profile ----

TEST(PlayerProfileTest, JsonFormIsRealJson) {
  PlayerProfile p;
  // Quotes, a backslash, a line break and a tab each need escaping in JSON; the real parser below
  // proves they come back unchanged.
  p.Name = "The \"Bold\" \\ Ulf\n\t";
  p.UserId = 7;
  p.Gold = -3;
  // This value is above the int32 range, so the level must be written as unsigned.
  p.LordLevel = 4000000000u;
  p.IsRegistered = true;
  p.CrestSettingsSerialized = "v,6,6,13,1,12,5,3";
  p.VikingOutpostShipmentsCount = 12;
  const std::string text = p.GetContentInJsonFormat();
  EXPECT_EQ(text.substr(0, 3), "{\r\n");
  EXPECT_EQ(text.back(), '}');
  const auto j = nlohmann::json::parse(text);
  EXPECT_EQ(j.at("Name"), *p.Name);
  EXPECT_EQ(j.at("UserId"), 7);
  EXPECT_EQ(j.at("Gold"), -3);
  EXPECT_EQ(j.at("LordLevel"), 4000000000u);
  EXPECT_EQ(j.at("IsRegistered"), true);
  EXPECT_EQ(j.at("CrestSettingsSerialized"), "v,6,6,13,1,12,5,3");
  // A text that was never set is written as an empty string, not as null.
  EXPECT_EQ(j.at("ArmyConfigSerialized"), "");
  EXPECT_EQ(j.at("VikingOutpostShipmentsCount"), 12);
  // The number of fields is fixed here, so adding one to the profile means updating this check.
  EXPECT_EQ(j.size(), 19u);
  EXPECT_NE(text.find("\t\"UserId\": 7,\r\n\t\"Gold\": -3,\r\n"), std::string::npos);

  // The byte 0xff never occurs in valid UTF-8 and the parser rejects it, so the writer has to
  // replace or escape it.
  p.Name = std::string("bad \xff byte");
  EXPECT_NO_THROW(nlohmann::json::parse(p.GetContentInJsonFormat()));
}

TEST(PlayerProfileTest, LineForm) {
  PlayerProfile p;
  p.UserId = 1;
  p.Gold = 2;
  p.Honor = 3;
  p.MostPledgesMadeEver = 4;
  p.VikingOutpostShipmentsCount = 5;
  p.LordLevel = 6;
  p.Name = "Ulf";
  p.PVPRankSerialized = "v,False,3";
  p.BattleStatsTrackerSerialized = "v,0";
  // The values 1 to 6 are distinct so that the order on the first line can be seen. Each text then
  // has its own line, and the four unset ones stay as empty lines, which keeps the last text in
  // its fixed place.
  EXPECT_EQ(p.GetContentInVantorFileFormat(), "1 2 3 4 5 6\nUlf\nv,False,3\n\n\n\n\nv,0\n");
}

}  // namespace
