/*
 * Pins how battle experience is written as text, how its bonuses are rounded, and how a battle's
 * outcome becomes experience for the units that fought. The first tests work on ArmyExperience
 * alone; the later ones feed BattleStats with a fake army, a MilitaryConfig filled by hand and one
 * shared tuning table. CalculateExperience both returns the breakdown and raises Experience on the
 * config's units, so the tests look at both. Army entries point to config units by ID, and an ID
 * without a unit there is tolerated.
 */
#include "tuning/ArmyExperience.h"

#include <gtest/gtest.h>

#include <climits>
#include <memory>
#include <stdexcept>
#include <utility>
#include <vector>

#include "base/FormatError.h"
#include "tuning/BattleStats.h"
#include "tuning/BattleSystemSetup.h"
#include "tuning/MilitaryConfig.h"

namespace {

using Counts = std::vector<int32_t>;

// The text is a "v" marker, the scalar fields, then both arrays, each led by its length. A null
// pointer is written as "x" and read back as null.
TEST(ArmyExperience, TextForm) {
  ArmyExperience xp;
  EXPECT_EQ(ArmyExperience::Serialize(xp), "v,Easy,False,False,0,False,0,False,8,0,0,0,0,0,0,0,0,8,0,0,0,0,0,0,0,0");
  EXPECT_EQ(ArmyExperience::Serialize(static_cast<const ArmyExperience*>(nullptr)), "x");
  EXPECT_EQ(ArmyExperience::Deserialize("x"), nullptr);

  xp.Difficulty = DifficultyType::Brutal;
  xp.Won = true;
  xp.MilitaryAdvisorBonusPercent = 10;
  xp.InitialFirstBlood = true;
  xp.FirstBloodBonusPercent = 50;
  xp.HasAssociatedMilitaryAdvisor = true;
  xp.ExperienceCounts = Counts{0, 0, 1, 0, 3, 1, 0, 1};
  xp.ExperiencePoints = Counts{0, 0, 40, 0, 30, 20, 0, 10};
  const std::string text = ArmyExperience::Serialize(xp);
  EXPECT_EQ(text, "v,Brutal,True,False,10,True,50,True,8,0,0,1,0,3,1,0,1,8,0,0,40,0,30,20,0,10");
  // Blanks and line ends around the text are ignored when reading.
  auto back = ArmyExperience::Deserialize("  " + text + " \n");
  ASSERT_TRUE(back);
  EXPECT_EQ(ArmyExperience::Serialize(*back), text);
  EXPECT_EQ(back->BaseExperiencePoints(), 100);
}

// An array's length comes from the text, so points of length 2 replace the default eight and the
// base sum is 5 + 6 = 11.
TEST(ArmyExperience, ReadsDifficultyByNumberAndArraysOfAnySize) {
  auto xp = ArmyExperience::Deserialize("v,3,True,False,0,False,0,False,-1,2,5,6");
  ASSERT_TRUE(xp);
  EXPECT_EQ(xp->Difficulty, DifficultyType::Brutal);
  EXPECT_EQ(*xp->ExperienceCounts, Counts(8, 0));  // "-1" keeps the eight zeros
  EXPECT_EQ(*xp->ExperiencePoints, (Counts{5, 6}));
  EXPECT_EQ(xp->BaseExperiencePoints(), 11);
}

// In order: empty text, a marker with no fields, an unknown difficulty name, a number where True
// or False belongs, a length of 9 with only two values, and a missing second array.
TEST(ArmyExperience, MalformedTextIsAFormatError) {
  for (const char* text : {"", "v", "v,Hard,True,False,0,False,0,False,-1,-1", "v,1,1,False,0,False,0,False,-1,-1",
                           "v,1,True,False,0,False,0,False,9,1,2", "v,1,True,False,0,False,0,False,-1"}) {
    EXPECT_THROW(ArmyExperience::Deserialize(text), FormatError) << text;
  }
}

TEST(ArmyExperience, BonusesInSinglePrecision) {
  struct Case {
    Counts points;
    bool advisor;
    int32_t advisorPercent, firstBloodPercent;
    bool won;
    int32_t advisorBonus, firstBloodBonus, total;
  };
  // Bonuses build on each other, each step rounded up to whole points. For 7 points, 15 % gives
  // ceil(8.05) = 9, so the advisor adds 2; first blood at 100 % is then taken from 9, not 7, for a
  // total of 18. A lost battle gets no first blood bonus. At INT32_MAX the total is clamped, so
  // the bonus, being the difference to the base, comes out as 0.
  const Case cases[] = {
      // In double precision 1.1 * 100 would round up to 111.
      {{100}, true, 10, 50, true, 10, 55, 165},
      {{60, 40}, true, 10, 50, false, 10, 0, 110},
      {{100}, false, 10, 50, true, 0, 50, 150},
      {{100}, true, 10, 0, true, 10, 0, 110},
      {{7}, true, 15, 100, true, 2, 9, 18},
      {{}, true, 10, 50, true, 0, 0, 0},
      // Far beyond any battle: saturates instead of overflowing.
      {{INT32_MAX}, true, 100, 0, true, 0, 0, INT32_MAX},
  };
  for (const Case& c : cases) {
    ArmyExperience xp;
    xp.ExperiencePoints = c.points;
    xp.HasAssociatedMilitaryAdvisor = c.advisor;
    // The percentages are set even where the advisor is absent or the battle is lost, so the bonus
    // methods must check those flags themselves.
    xp.MilitaryAdvisorBonusPercent = c.advisorPercent;
    xp.FirstBloodBonusPercent = c.firstBloodPercent;
    xp.Won = c.won;
    SCOPED_TRACE(ArmyExperience::Serialize(xp));
    EXPECT_EQ(xp.AdvisorBonusExperiencePoints(), c.advisorBonus);
    EXPECT_EQ(xp.FirstBloodBonusExperiencePoints(), c.firstBloodBonus);
    EXPECT_EQ(xp.TotalExperiencePoints(), c.total);
  }
}

// A battle army given unit by unit.
struct FakeUnit {
  int32_t configID;
  bool reserve = false;
  bool artillery = false;
  int32_t stGeorge = 0;
  int32_t stAndrew = 0;
};

// Methods take the position in the army, not the config ID; a position outside the list throws
// from at(). Equipment other than the two medals counts as 0.
class FakeArmy : public BattleStatsArmy {
 public:
  explicit FakeArmy(std::vector<FakeUnit> units) : m_units(std::move(units)) {}
  int32_t UnitCount() const override { return static_cast<int32_t>(m_units.size()); }
  int32_t MilitaryConfigID(int32_t i) const override { return m_units.at(i).configID; }
  bool IsReserve(int32_t i) const override { return m_units.at(i).reserve; }
  bool IsArtillery(int32_t i) const override { return m_units.at(i).artillery; }
  int32_t GetEquipmentValue(int32_t i, EquipmentItemType item) const override {
    if (item == EquipmentItemType::StGeorgeMedal) return m_units.at(i).stGeorge;
    if (item == EquipmentItemType::StAndrewMedal) return m_units.at(i).stAndrew;
    return 0;
  }

 private:
  std::vector<FakeUnit> m_units;
};

BattleSystemSetup Tuning() {
  BattleSystemSetup s;
  // One value per experience category, all different, so that points booked under a wrong category
  // change the result.
  s.ExperiencePoints = Counts{10, 20, 30, 5, 2, 7, 11, 13};
  s.AdvisorEffectPercentages = Counts{10, 0, 0};
  s.ExperienceCap = 1000;
  s.StatExperienceCost = 15;
  s.MasterTypeDetails.emplace();
  s.MasterTypeDetails->push_back(std::make_unique<BattleSystemSetup::MasterDetails>(
      MasterType::Shepherd, nullptr, MasterEffectType::IncreaseUnitXPFromBattles, 20, std::vector<GridCellType>{}));
  return s;
}

// The config takes ownership of the unit; tests reach it afterwards through GetUnit with the same
// ID.
void AddUnit(MilitaryConfig& config, int32_t id, UnitType type, int32_t experience,
             MasterEffectType master = MasterEffectType::None) {
  auto unit = std::make_unique<MilitaryConfig::Unit>();
  unit->ID(id);
  unit->Type(type);
  unit->Experience(experience);
  unit->MasterEffectType(master);
  config.AddUnitToAvailableUnits(std::move(unit));
}

TEST(BattleStats, ExperienceCountsByCategory) {
  struct Case {
    const char* what;
    bool won, surrendered, opponentSurrendered;
    DifficultyType difficulty;
    int32_t ownDead, enemyDead;
    bool duel;
    Counts counts;
  };
  using D = DifficultyType;
  // Slots 0 to 2 are wins by difficulty, with Brutal and Insane sharing slot 2. Slot 3 is the lost
  // battle, 4 counts enemy dead, 5 marks no own losses, and 6 and 7 are set by the duel whose
  // opponent gave up. Surrendering, or playing on Easy, earns nothing even with kills.
  const Case cases[] = {
      {"lost normal, no own losses", false, false, false, D::Normal, 0, 3, false, {0, 0, 0, 1, 3, 1, 0, 0}},
      {"won challenging", true, false, false, D::Challenging, 2, 4, false, {0, 1, 0, 0, 4, 0, 0, 0}},
      {"won brutal duel, opponent gave up", true, false, true, D::Brutal, 1, 5, true, {0, 0, 1, 0, 5, 0, 1, 1}},
      {"won insane", true, false, false, D::Insane, 0, 0, false, {0, 0, 1, 0, 0, 1, 0, 0}},
      {"surrendered", false, true, false, D::Brutal, 3, 2, false, {0, 0, 0, 0, 0, 0, 0, 0}},
      {"easy", true, false, false, D::Easy, 0, 9, false, {0, 0, 0, 0, 0, 0, 0, 0}},
  };
  const BattleSystemSetup tuning = Tuning();
  for (const Case& c : cases) {
    MilitaryConfig config;
    FakeArmy army({});
    ArmyExperience xp = BattleStats::CalculateExperience(c.won, c.surrendered, c.opponentSurrendered, c.difficulty,
                                                         config, army, c.ownDead, c.enemyDead, c.duel, false, false,
                                                         1, false, tuning);
    EXPECT_EQ(*xp.ExperienceCounts, c.counts) << c.what;
    Counts points;
    // Points are count times table value: the brutal duel gives 30 + 5 * 2 + 11 + 13 = 64.
    for (std::size_t i = 0; i < c.counts.size(); ++i) points.push_back(c.counts[i] * (*tuning.ExperiencePoints)[i]);
    EXPECT_EQ(*xp.ExperiencePoints, points) << c.what;
    EXPECT_EQ(xp.Won, c.won) << c.what;
    EXPECT_EQ(xp.Surrendered, c.surrendered) << c.what;
    EXPECT_EQ(xp.Difficulty, c.difficulty) << c.what;
    EXPECT_EQ(xp.FirstBloodBonusPercent, 0) << c.what;
    // The percentage is recorded although no advisor is associated here.
    EXPECT_EQ(xp.MilitaryAdvisorBonusPercent, 10) << c.what;
  }
}

TEST(BattleStats, ExperienceRaisesFieldedUnitsUpToTheCap) {
  const BattleSystemSetup tuning = Tuning();
  MilitaryConfig config;
  AddUnit(config, 1, UnitType::Swordsmen, 0);
  AddUnit(config, 2, UnitType::Axemen, 5);
  AddUnit(config, 3, UnitType::Macemen, 100, MasterEffectType::IncreaseUnitXPFromBattles);
  AddUnit(config, 5, UnitType::Spearmen, 990);
  // Unit 4 is not in the config and must be skipped without stopping unit 5 from being paid.
  FakeArmy army({{1}, {2, true}, {3, false, false, 50}, {4}, {5}});

  // Won normal, two kills, no losses: base 10 + 4 + 7 = 21; the advisor's 10 %
  // gives ceil(23.1) - 21 = 3; first blood doubles: ceil(2 * 24) - 24 = 24.
  ArmyExperience xp = BattleStats::CalculateExperience(true, false, false, DifficultyType::Normal, config, army, 0, 2,
                                                       false, false, true, 2, true, tuning);
  EXPECT_EQ(xp.BaseExperiencePoints(), 21);
  EXPECT_EQ(xp.AdvisorBonusExperiencePoints(), 3);
  EXPECT_EQ(xp.FirstBloodBonusPercent, 100);
  EXPECT_TRUE(xp.InitialFirstBlood);
  EXPECT_EQ(xp.TotalExperiencePoints(), 48);

  EXPECT_EQ(config.GetUnit(1)->Experience(), 48);
  EXPECT_EQ(config.GetUnit(2)->Experience(), 5);  // in reserve
  // The medal adds half, the master a fifth on top: ceil(1.2 * 72) = 87.
  EXPECT_EQ(config.GetUnit(3)->Experience(), 187);
  // 990 + 48 would be 1038; the cap cuts it to 1000.
  EXPECT_EQ(config.GetUnit(5)->Experience(), 1000);
}

// The upgrade cost replaces the 20 points a challenging win normally pays. The search passes over
// the unknown ID 9 and the Levies and stops at unit 2; taking unit 3, with no upgrades, would give
// only 15.
TEST(BattleStats, WonTutorialPaysTheFirstSwordsmenAttackUpgrade) {
  const BattleSystemSetup tuning = Tuning();
  MilitaryConfig config;
  AddUnit(config, 1, UnitType::Levies, 0);
  AddUnit(config, 2, UnitType::Swordsmen, 0);
  AddUnit(config, 3, UnitType::Swordsmen, 0);
  config.GetUnit(2)->AttackBuffUpgrade(2);
  FakeArmy army({{9}, {1}, {2}, {3}});
  ArmyExperience xp = BattleStats::CalculateExperience(true, false, false, DifficultyType::Challenging, config, army,
                                                       1, 0, false, true, false, 1, false, tuning);
  // 15 per upgrade, three upgrades for the unit with two bought.
  EXPECT_EQ(*xp.ExperiencePoints, (Counts{0, 45, 0, 0, 0, 0, 0, 0}));
  // The points go to the other fielded units too, not just to the Swordsmen that set the amount.
  EXPECT_EQ(config.GetUnit(1)->Experience(), 45);
}

// The win itself uses slot 0, which exists, but the battle without losses also needs slot 5, past
// the end of this short table. That must throw, not read beyond it.
TEST(BattleStats, MissingExperienceTableIsReported) {
  BattleSystemSetup tuning = Tuning();
  tuning.ExperiencePoints = Counts{1, 2, 3};
  MilitaryConfig config;
  FakeArmy army({});
  EXPECT_THROW(BattleStats::CalculateExperience(true, false, false, DifficultyType::Normal, config, army, 0, 0, false,
                                                false, false, 1, false, tuning),
               std::out_of_range);
}

// Only units 1 and 3 count: reserves are included, while artillery and IDs the config doesn't know
// are left out. The sum is exact in binary, so plain equality holds.
TEST(BattleStats, RewardBonusChanceInFixedPoint) {
  MilitaryConfig config;
  AddUnit(config, 1, UnitType::Swordsmen, 0);
  AddUnit(config, 2, UnitType::Ballista, 0);
  AddUnit(config, 3, UnitType::Axemen, 0);
  FakeArmy army({{1, false, false, 0, 25}, {2, false, true, 0, 50}, {3, true, false, 0, 33}, {8, false, false, 0, 40}});
  // 33 / 100 truncates to 21626 / 65536.
  EXPECT_EQ(BattleStats::RewardBonusChance(army, config), 0.25 + 21626.0 / 65536.0);
}

// The camp's own rank 7 leads to Brutal. An unknown mission name is no error: it falls back to
// rank 5 - 2 = 3, which gives Normal.
TEST(BattleStats, MissionDifficultyFromTheMissionRankOrTwoBelowTheArmy) {
  BattleSystemSetup tuning;
  tuning.RewardTable->ArmyVsMissionRanks = Array2D<int32_t>(30, 5);
  const int32_t row[5] = {2, 4, 0, 6, 8};
  // Both calls pass army rank 5, so only that row is filled.
  for (int32_t c = 0; c < 5; ++c) (*tuning.RewardTable->ArmyVsMissionRanks)(5, c) = row[c];
  tuning.Missions.emplace();
  auto camp = std::make_unique<BattleSystemSetup::MissionSetup>();
  camp->Name = "Camp";
  camp->ArmyRank = 7;
  tuning.Missions->push_back(std::move(camp));

  EXPECT_EQ(BattleStats::PvEBattleDifficulty(5, "Camp", tuning), DifficultyType::Brutal);
  EXPECT_EQ(BattleStats::PvEBattleDifficulty(5, "Nowhere", tuning), DifficultyType::Normal);
}

}  // namespace
