/*
 * Checks the one-line text form of BattleSimulationGlobalSetup and the fixed-point values computed
 * from its whole-number fields. The defaults line is the common base: it is compared with a fresh
 * record, read back, and cut or altered to make bad input. A null record is "x" and reads back as
 * null, while a malformed line throws FormatError.
 */
#include "battle/sim/BattleSimulationGlobalSetup.h"

#include <gtest/gtest.h>

#include <string>

#include "base/FormatError.h"

namespace {

using VozazaradAderaz::BattleSimulationGlobalSetup;

// The leading "v" marks a present record, and 46 numbers follow in field order.
const std::string kDefaults =
    "v,20,180,110,50,60,80,3,20,25,8,8,5,5,4,100,160,300,40,40,40,40,40,40,40,120,100,120,150,180,4,180,90,"
    "2000,300,5,"
    "5,3,20,100,180,150,180,45,120,300,3";

TEST(GlobalSetupTest, DefaultsTextFormRoundTrips) {
  BattleSimulationGlobalSetup defaults;
  EXPECT_EQ(BattleSimulationGlobalSetup::Serialize(defaults), kDefaults);
  EXPECT_EQ(BattleSimulationGlobalSetup::Serialize(nullptr), "x");
  auto read = BattleSimulationGlobalSetup::Deserialize("  " + kDefaults + " \n");
  ASSERT_TRUE(read);
  EXPECT_EQ(BattleSimulationGlobalSetup::Serialize(*read), kDefaults);
  EXPECT_EQ(BattleSimulationGlobalSetup::Deserialize("x"), nullptr);
}

TEST(GlobalSetupTest, FieldsAreReadInDeclarationOrder) {
  // Every field a distinct value: any two fields swapped would show.
  std::string line = "v";
  // Word i holds i * 7, so an expected value names its position: 49 is the seventh field, 126 the
  // eighteenth.
  for (int i = 1; i <= 46; ++i) line.append(",").append(std::to_string(i * 7));
  line += ",999,1000";  // words beyond the record are ignored
  auto read = BattleSimulationGlobalSetup::Deserialize(line);
  ASSERT_TRUE(read);
  EXPECT_EQ(read->TimestepMsec, 7);
  EXPECT_EQ(read->ArmyIdleTime, 49);
  EXPECT_EQ(read->SoldierRadiusCm, 18 * 7);
  EXPECT_EQ(read->TiredPowersTimesSlow, 46 * 7);
  EXPECT_EQ(BattleSimulationGlobalSetup::Serialize(*read), line.substr(0, line.find(",999")));
}

TEST(GlobalSetupTest, MalformedLinesProduceNoRecord) {
  std::string shortLine = kDefaults.substr(0, kDefaults.rfind(','));  // 46 words
  for (const std::string& bad : {shortLine, std::string("v"), std::string(""), std::string("v,20,abc")}) {
    EXPECT_THROW(BattleSimulationGlobalSetup::Deserialize(bad), FormatError) << bad;
  }
  std::string badNumber = kDefaults;
  // The last word is the single digit 3, so replacing one character gives "3.5" and leaves the
  // word count right; the fraction alone causes the throw.
  badNumber.replace(badNumber.rfind(',') + 1, 1, "3.5");
  EXPECT_THROW(BattleSimulationGlobalSetup::Deserialize(badNumber), FormatError);
}

TEST(GlobalSetupTest, DerivedValues) {
  struct Case {
    int32_t msec;
    int32_t perSecond;
    int64_t raw;
  } steps[] = {{20, 50, 1310}, {30, 33, 1966}, {0, 0, 0}};
  // Raw values count 1/65536 and drop the remainder: 20 ms is 20 * 65536 / 1000 = 1310.72, kept as
  // 1310. A zero step must yield 0 steps per second instead of dividing by zero.
  for (const auto& c : steps) {
    BattleSimulationGlobalSetup s;
    s.TimestepMsec = c.msec;
    EXPECT_EQ(s.TimestepsPerSecond(), c.perSecond) << c.msec;
    EXPECT_EQ(s.TimestepAsFixed32().RawValue(), c.raw) << c.msec;
    EXPECT_DOUBLE_EQ(s.TimestepAsDouble(), c.msec / 1000.0);
  }
  BattleSimulationGlobalSetup s;
  EXPECT_EQ(s.ArmyMarchSpeed().RawValue(), 52428);
  EXPECT_EQ(s.SoldierRadius().RawValue(), 26214);
  EXPECT_EQ(s.SoldierMeleeKillChanceRollTime(), Fixed32(2));
  EXPECT_EQ(s.SoldierActionShortenTime().RawValue(), 19660);
  EXPECT_EQ(s.SoldierActionSpeedVariation().RawValue(), 3276);
  EXPECT_EQ(s.DeadSoldierKeepChance().RawValue(), 13107);
  // 250 cm becomes 2.5, raw 163840; the other units keep their own default of 1.
  s.CavalryMoveAccelerationCm = 250;
  EXPECT_EQ(s.MoveAcceleration(true).RawValue(), 163840);
  EXPECT_EQ(s.MoveAcceleration(false), Fixed32::One);
}

}  // namespace
