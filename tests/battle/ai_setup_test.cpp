// The computer opponent's tuning record: its comma text, its defaults and the
// seconds and fractions derived from them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle/sim/BattleSimulationAISetup.h"
#include "base/FormatError.h"

namespace {

using VozazaradAderaz::BattleSimulationAISetup;

// The leading v marks a record that is present, against the single x of a null one; the 21 values
// follow in declaration order.
constexpr const char* kDefaultText =
    "v,1000,1000,500,2000,3000,1000,15000,10,30,30,30,30,30,15000,10,50,3000,55,50,90,1000";

TEST(AISetupTest, TheDefaultRecordWritesItsTwentyOneValuesAndReadsBack) {
  BattleSimulationAISetup defaults;
  EXPECT_EQ(BattleSimulationAISetup::Serialize(defaults), kDefaultText);
  auto read = BattleSimulationAISetup::Deserialize(kDefaultText);
  ASSERT_TRUE(read);
  EXPECT_EQ(BattleSimulationAISetup::Serialize(*read), kDefaultText);
  EXPECT_EQ(BattleSimulationAISetup::Deserialize(" x ").get(), nullptr);
  EXPECT_EQ(BattleSimulationAISetup::Serialize(nullptr), "x");
}

// Each value is seven times its position, so a field read from the wrong place shows at once: 49
// is the 7th value, 98 the 14th and 147 the last. Writing the record back covers the fields not
// named here.
TEST(AISetupTest, EveryFieldTravelsInDeclarationOrder) {
  std::string text = "v";
  for (int i = 1; i <= 21; ++i) text.append(",").append(std::to_string(i * 7));
  auto r = BattleSimulationAISetup::Deserialize(text);
  ASSERT_TRUE(r);
  EXPECT_EQ(r->AssignRangeTargetTimeMsec, 7);
  EXPECT_EQ(r->FirstTauntTimeMsec, 49);
  EXPECT_EQ(r->Tier1ChargeChancePercent, 56);
  EXPECT_EQ(r->Tier2SwapCooldownTimeMsec, 98);
  EXPECT_EQ(r->Tier3OverwhelmThreshold, 126);
  EXPECT_EQ(r->Tier3AverageChargePerturbationMsec, 147);
  EXPECT_EQ(BattleSimulationAISetup::Serialize(*r), text);
}

// The index is moved past what was read: the null record takes one word, and the next record takes
// v and 21 values, from 1 to 23, which leaves the following word for the next reader.
TEST(AISetupTest, TheWordArrayReaderStopsAfterTheTwentyFirstValue) {
  std::vector<std::string> words = {"x"};
  std::string text = kDefaultText;
  for (std::size_t start = 0, comma; start <= text.size(); start = comma + 1) {
    comma = text.find(',', start);
    if (comma == std::string::npos) comma = text.size();
    words.push_back(text.substr(start, comma - start));
  }
  words.push_back("next");
  std::size_t index = 0;
  EXPECT_EQ(BattleSimulationAISetup::Deserialize(words, index).get(), nullptr);
  EXPECT_EQ(index, 1u);
  EXPECT_TRUE(BattleSimulationAISetup::Deserialize(words, index));
  EXPECT_EQ(index, 23u);
  EXPECT_EQ(words[index], "next");
}

TEST(AISetupTest, ShortOrMalformedTextIsAFormatError) {
  EXPECT_THROW(BattleSimulationAISetup::Deserialize("v,1000,1000"), FormatError);
  std::string bad = kDefaultText;
  // The first 15000 is the seventh value, so the failure comes from a bad number in a text whose
  // word count is right.
  bad.replace(bad.find("15000"), 5, "15k");
  EXPECT_THROW(BattleSimulationAISetup::Deserialize(bad), FormatError);
}

// Quotients are cut, not rounded: 10 / 100 is 6553.6 raw and becomes 6553, and 1 ms is 65.536 raw
// and becomes 65.
TEST(AISetupTest, DerivedValuesAreTruncatingFixedPointQuotients) {
  BattleSimulationAISetup s;
  EXPECT_EQ(s.Tier1ChargeChance().RawValue(), 6553);  // 10 %
  EXPECT_EQ(s.Tier2SwapChance().RawValue(), (Fixed32(30) / Fixed32::OneHundred).RawValue());
  EXPECT_EQ(s.UsePowerTime().RawValue(), 131072);  // 2 s
  EXPECT_EQ(s.ChargeTime().RawValue(), 32768);
  EXPECT_EQ(s.FirstTauntTime(), Fixed32(15));
  EXPECT_EQ(s.Tier2SwapCooldownTimer(), Fixed32(15));
  s.AssignRangeTargetTimeMsec = 1;
  EXPECT_EQ(s.AssignRangeTargetTime().RawValue(), 65);
}

}  // namespace
