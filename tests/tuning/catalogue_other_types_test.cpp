// The battlefield, season, weapon, projectile, armour, mission and gated
// content catalogues, one table each.
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "tuning/ArmourTypeInfo.h"
#include "tuning/ArtifactType.h"
#include "tuning/BattlefieldTypeInfo.h"
#include "tuning/GatedContentTypeInfo.h"
#include "tuning/MissionTypeInfo.h"
#include "tuning/ProjectileTypeInfo.h"
#include "tuning/RangeWeaponTypeInfo.h"
#include "tuning/SeasonTypeInfo.h"

namespace {

// A null pointer becomes an empty optional, so a table row can write nullptr for "no answer" and
// still be compared directly with the function's result. An empty string would remain a present
// value.
std::optional<std::string> Opt(const char* s) { return s ? std::optional<std::string>(s) : std::nullopt; }

// Goes from name to number, so inserting or reordering an enumerator before one of these fails
// here even when code that uses the names still compiles.
TEST(CatalogueEnumerations, WireNumbers) {
  auto num = [](auto e) { return static_cast<int32_t>(e); };
  EXPECT_EQ(num(*engine::EnumNames<ArtifactType>::parse("Veil")), 9);
  EXPECT_EQ(num(*engine::EnumNames<ArtifactType>::parse("IronCrown")), 4);
  EXPECT_EQ(num(*engine::EnumNames<ProjectileType>::parse("MangonelJar")), 6);
  EXPECT_EQ(num(*engine::EnumNames<ProjectileType>::parse("Count")), 7);
  EXPECT_EQ(num(*engine::EnumNames<ProjectileType>::parse("None")), 8);
  EXPECT_EQ(num(*engine::EnumNames<MissionType>::parse("Brutal")), 2);
  EXPECT_EQ(num(*engine::EnumNames<MissionType>::parse("Count")), 3);
  // MissionType parses "Count" as 3 but writes that value back as "None", so the text does not
  // round-trip. ProjectileType differs: its Count (7) and None (8) are separate values.
  EXPECT_EQ(engine::EnumNames<MissionType>::name(MissionType::Count), "None");
}

TEST(BattlefieldTypeInfoCatalogue, SceneWords) {
  const std::vector<std::pair<int32_t, const char*>> rows = {
      {0, "woodland"}, {1, "grassland"}, {2, "village"}, {3, "beach"}, {4, "<none>"}, {5, nullptr}, {-1, nullptr},
  };
  for (const auto& [type, word] : rows) {
    EXPECT_EQ(BattlefieldTypeInfo::SceneName(static_cast<BattlefieldType>(type)), Opt(word)) << type;
    // Rows without a word must not reach the array: -1 cast to std::size_t becomes a huge index,
    // and 5 lies past the last word tested.
    if (word) {
      EXPECT_EQ(BattlefieldTypeInfo::SceneNames[static_cast<std::size_t>(type)], word);
    }
  }
}

TEST(SeasonTypeInfoCatalogue, SeasonWordsAndSeasonOfAText) {
  const std::vector<std::pair<int32_t, const char*>> words = {
      {0, "summer"}, {1, "autumn"}, {2, "winter"}, {3, "spring"}, {4, "none"}, {5, nullptr}, {-2, nullptr},
  };
  for (const auto& [season, word] : words)
    EXPECT_EQ(SeasonTypeInfo::SeasonName(static_cast<SeasonType>(season)), Opt(word)) << season;

  // The match ignores case and position, so "SPRING" and "BA_beach_Autumn_LQ" both hit. In "winter
  // autumn" the answer is Autumn, because its value 1 comes before Winter's 2. Text with no season
  // word gives None.
  const std::vector<std::pair<const char*, SeasonType>> texts = {
      {"BA_beach_Autumn_LQ", SeasonType::Autumn},
      {"BA_grassland_winter", SeasonType::Winter},
      {"SPRING", SeasonType::Spring},
      {"BA_village_summer_LQ", SeasonType::Summer},
      {"lobby", SeasonType::None},
      {"", SeasonType::None},
      // The first season in value order wins, wherever it stands.
      {"spring_then_summer", SeasonType::Summer},
      {"winter autumn", SeasonType::Autumn},
  };
  for (const auto& [text, season] : texts) EXPECT_EQ(SeasonTypeInfo::GetSeason(text), season) << text;
}

TEST(RangeWeaponTypeInfoCatalogue, BowsAndTheirProjectiles) {
  using W = RangeWeaponType;
  using P = ProjectileType;
  // The flaming flag changes the projectile for LongBow and CompositeBow alone. Crossbow counts as
  // a bow yet keeps its bolt, and Javelin has a projectile without being a bow, so neither answer
  // can be derived from the other.
  struct Row {
    W weapon;
    bool bow;
    P plain;
    P flaming;
  };
  const Row rows[] = {
      {W::None, false, P::None, P::None},
      {W::LongBow, true, P::Arrow, P::FlamingArrow},
      {W::CompositeBow, true, P::Arrow, P::FlamingArrow},
      {W::Crossbow, true, P::CrossbowBolt, P::CrossbowBolt},
      {W::Javelin, false, P::Javelin, P::Javelin},
      {W::Jar, false, P::None, P::None},
      {W::Count, false, P::None, P::None},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(testing::Message() << "weapon " << static_cast<int32_t>(r.weapon));
    EXPECT_EQ(RangeWeaponTypeInfo::IsBow(r.weapon), r.bow);
    EXPECT_EQ(RangeWeaponTypeInfo::GetProjectileType(r.weapon, false), r.plain);
    EXPECT_EQ(RangeWeaponTypeInfo::GetProjectileType(r.weapon, true), r.flaming);
  }
}

TEST(ProjectileTypeInfoCatalogue, WeaponsAndArtillery) {
  using W = RangeWeaponType;
  using P = ProjectileType;
  // This mapping does not invert the weapon table: both arrow kinds lead back to LongBow, although
  // CompositeBow shoots them too. Artillery projectiles have no hand weapon and answer None, as do
  // Count and None, so the artillery flag is what separates them.
  const std::vector<std::tuple<P, W, bool>> rows = {
      {P::Arrow, W::LongBow, false},        {P::FlamingArrow, W::LongBow, false},
      {P::Javelin, W::Javelin, false},      {P::CrossbowBolt, W::Crossbow, false},
      {P::BallistaBolt, W::None, true},     {P::TrebuchetRock, W::None, true},
      {P::MangonelJar, W::None, true},      {P::Count, W::None, false},
      {P::None, W::None, false},
  };
  for (const auto& [projectile, weapon, artillery] : rows) {
    SCOPED_TRACE(testing::Message() << "projectile " << static_cast<int32_t>(projectile));
    EXPECT_EQ(ProjectileTypeInfo::GetRangeWeaponType(projectile), weapon);
    EXPECT_EQ(ProjectileTypeInfo::IsArtilleryProjectile(projectile), artillery);
  }
}

TEST(ArmourTypeInfoCatalogue, MetalArmour) {
  // Indexed by the enumeration's number: 4, 5 and 6 are metal. The loop bound 8 must equal the
  // array's length, so a new armour type means changing both.
  const bool metal[] = {false, false, false, false, true, true, true, false};  // None .. Count
  for (int32_t a = 0; a < 8; ++a)
    EXPECT_EQ(ArmourTypeInfo::IsMetalArmour(static_cast<ArmourType>(a)), metal[a]) << a;
}

TEST(MissionTypeInfoCatalogue, DifficultyNumbers) {
  // Missions 0 to 2 give their number plus one, so 2 gives 3. Other values, here 3, 7 and -1, fall
  // back to difficulty 1.
  const std::vector<std::pair<int32_t, int32_t>> rows = {{0, 1}, {1, 2}, {2, 3}, {3, 1}, {7, 1}, {-1, 1}};
  for (const auto& [mission, difficulty] : rows)
    EXPECT_EQ(MissionTypeInfo::GetDifficulty(static_cast<MissionType>(mission)), difficulty) << mission;
}

TEST(GatedContentTypeInfoCatalogue, GroupsOverEveryValue) {
  // Both ends of each range are inclusive: 18 and 22 are renown, 17 and 23 are not. CanBeUnlocked
  // answers true by default, even for -1, and 90 and 91 are the exceptions within the tested span.
  for (int32_t v = -1; v <= 114; ++v) {
    const auto g = static_cast<GatedContentType>(v);
    SCOPED_TRACE(testing::Message() << "gated content " << v);
    EXPECT_EQ(GatedContentTypeInfo::CanBeUnlocked(g), v != 90 && v != 91);
    EXPECT_EQ(GatedContentTypeInfo::IsRenown(g), v >= 18 && v <= 22);
    EXPECT_EQ(GatedContentTypeInfo::IsMaster(g), v >= 93 && v <= 107);
  }
}

}  // namespace
