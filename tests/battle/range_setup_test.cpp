// The ranged attack tuning record: its 37-word line, missing weapon records,
// malformed lines and the getters' conversions.
#include <gtest/gtest.h>

#include <string>

#include "battle/sim/BattleSimulationRangeSetup.h"
#include "base/FormatError.h"

namespace {

using namespace VozazaradAderaz;
using RangeSetup = BattleSimulationRangeSetup;

// The first word says that the record is present. Four weapon blocks follow, in the order longbow,
// composite bow, crossbow, javelin, each a "v" and six numbers, and then eight numbers for
// artillery and scouting: 1 + 4 * 7 + 8 = 37 words.
constexpr const char* kDefaultLine =
    "v,v,50,30,4000,5000,400,2000,v,50,30,4000,5000,400,2000,v,50,30,4000,5000,400,2000,"
    "v,50,30,4000,5000,400,2000,20,10,10,2333,1000,50,100,400";

TEST(RangeSetupTest, DefaultRecordWritesItsLineAndReadsBack) {
  RangeSetup s = RangeSetup::WithDefaultWeapons();
  std::string line = RangeSetup::Serialize(s);
  EXPECT_EQ(line, kDefaultLine);
  int words = 1;
  for (char c : line) words += c == ',';
  EXPECT_EQ(words, 37);
  auto back = RangeSetup::Deserialize(line);
  ASSERT_TRUE(back);
  EXPECT_EQ(RangeSetup::Serialize(*back), line);
  // A missing record is the single word "x", and reading that word gives an empty result instead
  // of an error.
  EXPECT_EQ(RangeSetup::Serialize(nullptr), "x");
  EXPECT_FALSE(RangeSetup::Deserialize("x"));
}

TEST(RangeSetupTest, FieldsReadInOrderAndAMissingWeaponIsOneWord) {
  // The longbow and the crossbow are missing here, and each shrinks from seven words to one, so
  // the later fields only come out right if the reader advances by one word for them. The spaces
  // around the line are accepted but not written back.
  auto s = RangeSetup::Deserialize(" v,x,v,60,35,3000,4500,300,1500,x,v,25,20,4000,6000,500,2500,22,11,9,1,2,60,120,450 ");
  ASSERT_TRUE(s);
  EXPECT_FALSE(s->LongbowSettings);
  EXPECT_FALSE(s->CrossbowSettings);
  ASSERT_TRUE(s->CompositebowSettings);
  EXPECT_EQ(s->CompositebowSettings->Range, 60);
  EXPECT_EQ(s->CompositebowSettings->FlurrySkillFireDelayMsec, 1500);
  ASSERT_TRUE(s->JavelinSettings);
  EXPECT_EQ(s->JavelinSettings->ProjectileSpeed, 20);
  EXPECT_EQ(s->BallistaArrowSpeed, 22);
  EXPECT_EQ(s->MangonelJarSpeed, 11);
  EXPECT_EQ(s->TrebuchetRockSpeed, 9);
  EXPECT_EQ(s->BallistaFireAnimationLengthMsec, 1);
  EXPECT_EQ(s->BallistaFireAnimationBoltTimeMsec, 2);
  EXPECT_EQ(s->ScoutRadiusInCm, 450);
  EXPECT_EQ(s->GetRangeSettings(RangeWeaponType::LongBow), nullptr);
  // Jars have no record of their own, so the result is null, the same as for the longbow missing
  // from this line.
  EXPECT_EQ(s->GetRangeSettings(RangeWeaponType::Jar), nullptr);
  EXPECT_EQ(s->GetRangeSettings(RangeWeaponType::Javelin), s->JavelinSettings.get());
  EXPECT_EQ(RangeSetup::Serialize(*s), "v,x,v,60,35,3000,4500,300,1500,x,v,25,20,4000,6000,500,2500,22,11,9,1,2,60,120,450");
}

TEST(RangeSetupTest, MalformedLinesFail) {
  // Among these are a line cut off inside a weapon block, a letter inside a number, a line with
  // seven of its eight closing numbers, and 2147483648, which is one more than an int32_t holds.
  for (const char* line : {"v,v,50,30,4000", "v,v,50,30,4000,5000,4x0,2000", "v,x,x,x,x,20,10,10,2333,1000,50,100",
                           "v,x,x,x,x,20,10,10,2333,1000,50,100,2147483648", ""}) {
    EXPECT_THROW(RangeSetup::Deserialize(line), FormatError) << line;
  }
}

// Nearly every weapon gets its own value, so a getter that reads the wrong record gives a wrong
// number. The composite bow's 99 appears in no expected result, because arrows take the longbow's
// speed.
TEST(RangeSetupTest, GettersConvertAndPickTheFiringWeapon) {
  RangeSetup s = RangeSetup::WithDefaultWeapons();
  s.LongbowSettings->ProjectileSpeed = 41;
  s.CompositebowSettings->ProjectileSpeed = 99;
  s.CrossbowSettings->ProjectileSpeed = 37;
  s.JavelinSettings->ProjectileSpeed = 23;
  s.JavelinSettings->FireDelayRandomMsec = 250;
  s.CrossbowSettings->FlurrySkillFireDelayMsec = 1500;
  s.CrossbowSettings->Range = 70;
  s.CrossbowSettings->VolleyDelayMinMsec = 3500;
  s.BallistaArrowKillRadiusInCm = 75;
  s.ScoutRadiusInCm = 450;
  struct Case {
    ProjectileType type;
    int32_t speed;
  };
  // Arrows of every bow fly at the longbow's speed.
  for (const Case& c : {Case{ProjectileType::Arrow, 41}, Case{ProjectileType::FlamingArrow, 41},
                        Case{ProjectileType::Javelin, 23}, Case{ProjectileType::CrossbowBolt, 37},
                        Case{ProjectileType::BallistaBolt, 20}, Case{ProjectileType::TrebuchetRock, 10},
                        Case{ProjectileType::MangonelJar, 10}})
    EXPECT_EQ(s.GetProjectileSpeed(c.type), c.speed) << static_cast<int>(c.type);
  // Times are stored in milliseconds and returned in seconds, so 250 becomes 0.25. Radii are
  // stored in centimetres and returned in metres, so 75 becomes 0.75.
  EXPECT_EQ(s.GetFireRandomDelay(RangeWeaponType::Javelin), Fixed32(250) / Fixed32::OneThousand);
  EXPECT_EQ(s.GetFlurrySkillFireDelay(RangeWeaponType::Crossbow), Fixed32(1500) / Fixed32::OneThousand);
  EXPECT_EQ(s.GetWeaponRange(RangeWeaponType::Crossbow), 70);
  EXPECT_EQ(s.VolleyDelayMin(RangeWeaponType::Crossbow), Fixed32(3500) / Fixed32::OneThousand);
  EXPECT_EQ(s.BallistaArrowKillRadius(), Fixed32(75) / Fixed32::OneHundred);
  EXPECT_EQ(s.ScoutRadius(), Fixed32(450) / Fixed32::OneHundred);
  // Only the ballista is expected to have a minimum distance here; the trebuchet's is zero.
  EXPECT_EQ(s.MinProjectileDistance(UnitType::Ballista), Fixed32::One);
  EXPECT_EQ(s.MinProjectileDistance(UnitType::Trebuchet), Fixed32::Zero);
}

// GetRangeSettings returns null for a missing weapon, but the getters for single values fall back
// to the default record: range 50, speed 30, and a random delay of 400 ms. Callers of these
// getters therefore need no null check.
TEST(RangeSetupTest, AWeaponWithoutItsRecordReadsTheDefaultsInsteadOfFailing) {
  auto s = RangeSetup::Deserialize("v,x,x,x,x,20,10,10,2333,1000,50,100,400");
  ASSERT_TRUE(s);
  EXPECT_EQ(s->GetWeaponRange(RangeWeaponType::LongBow), 50);
  EXPECT_EQ(s->GetProjectileSpeed(ProjectileType::Javelin), 30);
  EXPECT_EQ(s->GetFireRandomDelay(RangeWeaponType::Crossbow), Fixed32(400) / Fixed32::OneThousand);
  // Copying must cope with absent weapon records and keep them absent, so that the copy writes the
  // same line.
  RangeSetup copy = *s;
  EXPECT_EQ(RangeSetup::Serialize(copy), RangeSetup::Serialize(*s));
}

}  // namespace
