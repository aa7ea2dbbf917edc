/*
 * Pins the text form of a completed battle by writing records, comparing the exact words and
 * reading them back. Several tests start from one filled-in record, change a field or two, and
 * send it through SerializeForClient and then DeserializeForClient. The opponent name gets special
 * care because it travels as a bare word, so blanks need a substitute and an empty name needs a
 * marker. Other tests feed hand-written text to the reader, expect FormatError from either side,
 * or ask the plain record the queries that richer records override.
 */
#include "tuning/CompletedBattleInfo.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "base/FormatError.h"

namespace {

// Whatever follows the record stays in the local reader and is dropped with it, so trailing text
// goes unnoticed by callers.
std::unique_ptr<CompletedBattleInfo> Read(const std::string& text) {
  StringTextReader reader(text);
  return CompletedBattleInfo::DeserializeForClient(reader);
}

// The four counts 4, 1, 3 and 2 differ from one another, so two of them swapped in the text would
// show. Surrendered and Friendly keep their defaults, which the tests expect to be False.
CompletedBattleInfo Sample() {
  CompletedBattleInfo info;
  info.BattleID = "b-17 x";
  info.PlayerWon = true;
  info.Truncated = true;
  info.Experience = 250;
  info.RewardBonus = true;
  info.Difficulty = 2;
  info.PlayerUsedConsumable = true;
  info.KilledEnemyUnitCount = 4;
  info.KilledEnemyPictsCount = 1;
  info.PerfectChargeCount = 3;
  info.ArtilleryKillCount = 2;
  info.OpponentName = "Sir Bob Smith";
  return info;
}

TEST(CompletedBattleInfo, WritesAndReadsTheFifteenWords) {
  const CompletedBattleInfo info = Sample();
  const std::string text = info.SerializeForClient();
  // Every word is followed by a blank, the last one too. The False words are, in order,
  // Surrendered, UsedOrders and Friendly; the ID is quoted because it may hold blanks.
  EXPECT_EQ(text, "\"b-17 x\" True False True 250 True 2 False True 4 1 3 2 Sir=Bob=Smith False ");

  // The closing blank keeps "next" apart from Friendly; without it the last word would read
  // "Falsenext".
  auto back = Read(text + "next");
  ASSERT_TRUE(back);
  EXPECT_EQ(back->BattleID, "b-17 x");
  EXPECT_TRUE(back->PlayerWon);
  EXPECT_FALSE(back->Surrendered);
  EXPECT_TRUE(back->Truncated);
  EXPECT_EQ(back->Experience, 250);
  EXPECT_TRUE(back->RewardBonus);
  EXPECT_EQ(back->Difficulty, 2);
  EXPECT_FALSE(back->UsedOrders());
  EXPECT_TRUE(back->BoughtConsumable());
  EXPECT_EQ(back->KilledEnemyUnitCount, 4);
  EXPECT_EQ(back->KilledEnemyPictsCount, 1);
  EXPECT_EQ(back->PerfectChargeCount, 3);
  EXPECT_EQ(back->ArtilleryKillCount, 2);
  EXPECT_EQ(back->OpponentName, "Sir Bob Smith");
  EXPECT_TRUE(back->WasDuelBattle());
  EXPECT_FALSE(back->Friendly);
  EXPECT_EQ(back->SerializeForClient(), text);
}

TEST(CompletedBattleInfo, NoOpponentTravelsAsTheEmptyWord) {
  CompletedBattleInfo info = Sample();
  info.OpponentName.clear();
  info.Friendly = true;
  const std::string text = info.SerializeForClient();
  // The blanks around the marker make this match a whole word, and the True behind it is Friendly,
  // so the marker fills exactly the place of the name.
  EXPECT_NE(text.find(" __EMPTY__ True "), std::string::npos) << text;
  auto back = Read(text);
  ASSERT_TRUE(back);
  EXPECT_EQ(back->OpponentName, "");
  EXPECT_FALSE(back->WasDuelBattle());
  EXPECT_TRUE(back->Friendly);
}

TEST(CompletedBattleInfo, OpponentWordForms) {
  // The encoder turns name into word; readBack is what remains after a full trip. The two ends
  // differ where the encoding loses information.
  struct Case {
    const char* name;
    const char* word;
    const char* readBack;
  };
  const Case cases[] = {
      {"Bob", "Bob", "Bob"},
      {" two  blanks ", "=two==blanks=", " two  blanks "},
      {"", "__EMPTY__", ""},
      // A name holding "=" cannot be told from one holding a blank.
      {"a=b", "a=b", "a b"},
      // Other white space would split the word; it travels as "=" as well.
      {"tab\there", "tab=here", "tab here"},
      {"nb\u00a0sp", "nb=sp", "nb sp"},
      // The name that spells the empty word reads back as no opponent.
      {"__EMPTY__", "__EMPTY__", ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(CompletedBattleInfo::EncodeOpponentName(c.name), c.word) << c.name;
    CompletedBattleInfo info = Sample();
    info.OpponentName = c.name;
    auto back = Read(info.SerializeForClient());
    ASSERT_TRUE(back) << c.name;
    EXPECT_EQ(back->OpponentName, c.readBack) << c.name;
    // Friendly is the word right after the name and is False in the sample. A name that split,
    // such as "tab here", would hand its second half to Friendly.
    EXPECT_FALSE(back->Friendly) << "the opponent name shifted the next field: " << c.name;
  }
}

// Bytes a lax decoder would take for a blank (an overlong form) are no white
// space to the token reader: they travel unchanged and keep the word whole.
TEST(CompletedBattleInfo, OverlongBlankBytesTravelUnchanged) {
  // The literal is in two pieces because a hex escape swallows every hex digit after it, and "b"
  // is one.
  const std::string name = "a\xC0\xA0" "b";
  EXPECT_EQ(CompletedBattleInfo::EncodeOpponentName(name), name);
  CompletedBattleInfo info = Sample();
  info.OpponentName = name;
  auto back = Read(info.SerializeForClient());
  ASSERT_TRUE(back);
  EXPECT_EQ(back->OpponentName, "a\uFFFD\uFFFD" "b");  // as the token reader reads the two bytes
  EXPECT_FALSE(back->Friendly);
}

TEST(CompletedBattleInfo, EmptyBattleIDReadsAsEmptyText) {
  // The empty pair of quotes still counts as a word, so the first False goes to PlayerWon and the
  // True to Surrendered.
  auto back = Read("\"\" False True False 0 False 0 False False 0 0 0 0 __EMPTY__ False ");
  ASSERT_TRUE(back);
  EXPECT_EQ(back->BattleID, "");
  EXPECT_TRUE(back->Surrendered);
}

TEST(CompletedBattleInfo, MalformedWordsAreFormatErrors) {
  // After the empty and shortened texts, each entry spoils a single word: "yes" as a boolean,
  // "ten" and "1.5" as integers, and 99999999999, which does not fit 32 bits.
  const char* texts[] = {
      "",
      "\"id\" True False False 10 False 1 False False 0 0 0 0 __EMPTY__",  // Friendly missing
      "\"id\" True False False 10 False 1 False False 0 0 0 0",           // opponent missing
      "\"id\" yes False False 10 False 1 False False 0 0 0 0 Bob False",
      "\"id\" True False False ten False 1 False False 0 0 0 0 Bob False",
      "\"id\" True False False 10 False 1 False False 0 0 0 99999999999 Bob False",
      "\"id\" True False False 10 False 1.5 False False 0 0 0 0 Bob False",
  };
  for (const char* text : texts) EXPECT_THROW(Read(text), FormatError) << text;
}

TEST(CompletedBattleInfo, WriterRefusesTextTheReaderWouldMisread) {
  CompletedBattleInfo quoteInID = Sample();
  // The ID is written between quotes, so a quote inside it would end the word early.
  quoteInID.BattleID = "a\"b";
  EXPECT_THROW(quoteInID.SerializeForClient(), FormatError);

  CompletedBattleInfo quotedName = Sample();
  // The name is written bare, so a quote at its start would make the reader take it for a quoted
  // word.
  quotedName.OpponentName = "\"Bob";
  EXPECT_THROW(quotedName.SerializeForClient(), FormatError);

  // A quote inside the name is harmless.
  CompletedBattleInfo innerQuote = Sample();
  innerQuote.OpponentName = "Bo\"b";
  auto back = Read(innerQuote.SerializeForClient());
  ASSERT_TRUE(back);
  EXPECT_EQ(back->OpponentName, "Bo\"b");
}

TEST(CompletedBattleInfo, PlainRecordAnswersTheRicherQueriesWithConstants) {
  CompletedBattleInfo info = Sample();
  // The name set here does not come back: the plain record goes on answering with empty text.
  info.NameStringID("Mission_Name");
  EXPECT_EQ(info.NameStringID(), "");
  // The type is Mission although WasMissionBattle is false, so on a plain record the type does not
  // tell whether a mission was fought.
  EXPECT_EQ(info.BattleType(), BattleType::Mission);
  EXPECT_FALSE(info.WasQuestBattle());
  EXPECT_FALSE(info.WasMissionBattle());
  EXPECT_EQ(info.ArtilleryCount(), 0);
  EXPECT_FALSE(info.UsedKnights());
  EXPECT_FALSE(info.UsedCavalry());
  EXPECT_FALSE(info.UsedRangedUnits());
  EXPECT_EQ(CompletedBattleInfo().OpponentName, "");
}

}  // namespace
