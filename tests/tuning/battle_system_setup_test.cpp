/*
 * Checks the comma-separated text form of the battle settings, from the fields of the top record
 * down to nested records, arrays and grids. Whole setups are read and written, and equal text
 * before and after shows that nothing was lost; selected fields are then checked singly. In this
 * form "v" opens a record, "x" stands for a missing one and "-1" for a missing array. Other tests
 * give short lines to single nested records, to pin default sizes, enumeration words and refused
 * input.
 */
#include "tuning/BattleSystemSetup.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The kinds of the record's fields in text order: i integer, a array or grid, r nested record.
constexpr std::string_view kFieldKinds = "iiiggggg" "aaaaaa" "i" "aagg" "i" "aa" "i" "aaaaaa" "rarr" "i" "aa" "iiiii"
                                         "aa" "rrr" "aaaaa";

// Every integer field holds its own field number, every array "-1", every record "x".
std::string EmptyLine() {
  // The leading "v" marks the top record as present and is not one of the numbered fields.
  std::string line = "v";
  for (std::size_t i = 0; i < kFieldKinds.size(); ++i) {
    line += ',';
    switch (kFieldKinds[i]) {
      // Field numbers start at 1, hence i + 1. Since no two integer fields hold the same value, a
      // swapped pair would show.
      case 'i': line += std::to_string(i + 1); break;
      case 'r': line += 'x'; break;
      default: line += "-1"; break;
    }
  }
  return line;
}

TEST(BattleSystemSetup, MissingArraysAndRecordsRoundTrip) {
  // Guards the letters above: one too many or too few would shift the numbers behind it.
  ASSERT_EQ(kFieldKinds.size(), 51u);
  const std::string line = EmptyLine();
  auto s = BattleSystemSetup::Deserialize(line);
  ASSERT_TRUE(s);
  EXPECT_EQ(BattleSystemSetup::Serialize(*s), line);

  // The integers landed in their own fields.
  EXPECT_EQ(s->CavalryDeflectRangeAttackChancePercent, 1);
  EXPECT_EQ(s->KillChanceMaxPercent, 3);
  // Eight letters and then six stand before this field, so it is the fifteenth and holds 15.
  EXPECT_EQ(s->MilitaryAdvisorPercent, 15);
  EXPECT_EQ(s->StatExperienceCost, 20);
  EXPECT_EQ(s->FriendPurchasePercentage, 23);
  EXPECT_EQ(s->ExperienceCap, 34);
  EXPECT_EQ(s->PVPExpToHonorRatioPercent, 37);
  EXPECT_EQ(s->Tier3QuestLevelDeltaHonorPercent, 41);
  EXPECT_FALSE(s->Units);
  EXPECT_FALSE(s->ActionCompleteCosts);
  // The two records the constructor makes are null only because the text says "x".
  EXPECT_FALSE(s->RewardTable);
  EXPECT_FALSE(s->HealSettings);
  EXPECT_TRUE(BattleSystemSetup().RewardTable);
  EXPECT_TRUE(BattleSystemSetup().HealSettings);

  // Extra words after the record are ignored; one word short is an error.
  EXPECT_TRUE(BattleSystemSetup::Deserialize(line + ",1,2,3"));
  // Cutting at the last comma removes exactly the last field.
  EXPECT_THROW(BattleSystemSetup::Deserialize(line.substr(0, line.rfind(','))), FormatError);
}

std::unique_ptr<BattleSystemSetup> FullRecord() {
  auto s = std::make_unique<BattleSystemSetup>();
  s->KillChanceMinPercent = 10;
  // Only one of the two cells is filled below, so a grid with a missing record is covered too.
  s->Units = Array2D<std::unique_ptr<BattleSystemSetup::UnitSetup>>(2, 1);
  auto levies = std::make_unique<BattleSystemSetup::UnitSetup>();
  levies->Type = UnitType::Levies;
  levies->MeleeType = MeleeType::Melee;
  levies->SoldierCountX = 6;
  levies->Source = BattleSystemSetup::SourceType::Building;
  levies->Unique = true;
  // The optional has to hold a vector before push_back can reach it through the arrow.
  levies->Skills.emplace();
  levies->Skills->push_back(std::make_unique<BattleSystemSetup::UnitSetup::SkillSetup>());
  levies->Skills->back()->Type = SkillType::Rally;
  levies->Skills->back()->Rank = 1;
  (*s->Units)(1, 0) = std::move(levies);
  s->MeleeDefenceMods = Array2D<int32_t>(2, 2);
  s->MeleeDefenceMods->Cells = {1, 2, 3, 4};
  s->Equipments.emplace();
  // A missing entry in front of a real one checks that positions in the list are kept.
  s->Equipments->push_back(nullptr);
  s->Equipments->push_back(std::make_unique<BattleSystemSetup::EquipmentSetup>());
  s->Equipments->back()->Value = 3;
  auto mission = std::make_unique<BattleSystemSetup::MissionSetup>();
  // The comma in the name would look like a field separator if it were written as it is.
  mission->Name = "MT, the first";
  mission->Battlefield = BattlefieldType::Beach;
  mission->ResourceReward = ResourceType::None;
  (*mission->UnitTypes)(0, 1) = UnitType::Trebuchet;
  mission->CrestConfig = std::make_unique<CrestConfig>();
  mission->CrestConfig->AttributeValues = std::vector<int32_t>{0, 3, 5, -1, 5, 3};
  s->Missions.emplace();
  s->Missions->push_back(std::move(mission));
  auto master = std::make_unique<BattleSystemSetup::MasterDetails>(
      MasterType::Hunter, std::make_unique<MasterObjective>(), MasterEffectType::HonourGainForFastAnimalTracking, 4,
      std::vector<GridCellType>{GridCellType::Farm, GridCellType::Count});
  master->Objective->ObjectiveType = MasterObjectiveType::TrackdownXbeasts;
  s->MasterTypeDetails.emplace();
  s->MasterTypeDetails->push_back(std::move(master));
  s->OutpostSettings = std::make_unique<BattleSystemSetup::OutpostSetup>();
  s->OutpostSettings->MapSetups.emplace();
  // Sixteen words make up a map: two names, the season and thirteen numbers. OutpostMapFromWords
  // shows where the numbers end up.
  s->OutpostSettings->MapSetups->push_back(std::make_unique<BattleSystemSetup::OutpostSetup::OutpostMapSetup>(
      std::vector<std::string>{"Isle", "OutpostIsle", "Winter", "1", "2", "3", "4", "5", "6", "7", "8", "9", "10",
                               "11", "12", "13"}));
  s->CraftingSettings = std::make_unique<BattleSystemSetup::CraftingSetup>();
  s->SeasonModifiers = std::make_unique<BattleSystemSetup::SeasonModifiersSetup>();
  s->InvadersSettings = std::make_unique<BattleSystemSetup::InvadersSetup>();
  // Covers the three states of a list entry: text, missing and empty. The last two must stay
  // distinct in the text.
  s->InvadersSettings->Regions4Raiders = std::vector<CommaString>{"RaidA", std::nullopt, ""};
  s->ActionCompleteCosts.emplace();
  s->ActionCompleteCosts->push_back(std::make_unique<BattleSystemSetup::ActionCompleteCost>(
      GridCellType::None, CellActionType::Construct, ResourceType::Gold, 3));
  return s;
}

TEST(BattleSystemSetup, FullRecordRoundTrip) {
  auto s = FullRecord();
  const std::string text = BattleSystemSetup::Serialize(*s);
  // Enumerations travel by name.
  EXPECT_NE(text.find(",Levies,0,Melee,6,"), std::string::npos) << text;
  // True is Unique. The skill list follows with its count 1, "v" for the one skill present, and
  // then that skill's Type and Rank.
  EXPECT_NE(text.find(",Building,True,1,v,Rally,1,"), std::string::npos) << text;
  EXPECT_NE(text.find("MT; the first"), std::string::npos);
  // Of the names sharing a value, None is the one written.
  EXPECT_NE(text.find(",Beach,None,9,3,None,Trebuchet,"), std::string::npos) << text;

  auto back = BattleSystemSetup::Deserialize(text);
  ASSERT_TRUE(back);
  // A mistake mirrored in reader and writer would still give equal text; the single field checks
  // below would reveal it.
  EXPECT_EQ(BattleSystemSetup::Serialize(*back), text);
  EXPECT_FALSE((*back->Units)(0, 0));
  EXPECT_EQ((*back->Units)(1, 0)->Type, UnitType::Levies);
  EXPECT_EQ((*back->Units)(1, 0)->MeleeType, MeleeType::Melee);
  EXPECT_FALSE((*back->Equipments)[0]);
  EXPECT_EQ((*back->Equipments)[1]->Value, 3);
  const auto& m = *(*back->Missions)[0];
  EXPECT_EQ(m.Name, "MT, the first");
  // The grid was written as 9,3 and then its cells, with Trebuchet second, so the cells run row by
  // row and cell (0, 1) follows (0, 0).
  EXPECT_EQ((*m.UnitTypes)(0, 1), UnitType::Trebuchet);
  EXPECT_EQ(m.CrestConfig->AttributeValues, (std::vector<int32_t>{0, 3, 5, -1, 5, 3}));
  const auto& master = *(*back->MasterTypeDetails)[0];
  EXPECT_EQ(master.Objective->ObjectiveType, MasterObjectiveType::TrackdownXbeasts);
  EXPECT_TRUE(master.CanOccupyBuilding(GridCellType::Farm));
  EXPECT_FALSE(master.CanOccupyBuilding(GridCellType::Tavern));
  EXPECT_EQ((*back->InvadersSettings->Regions4Raiders)[1], std::nullopt);
  EXPECT_EQ((*back->InvadersSettings->Regions4Raiders)[2], "");
}

TEST(BattleSystemSetup, EnumerationsReadByNameOrNumber) {
  auto a = BattleSystemSetup::UnitSetup::Deserialize(
      "v,Levies,0,Melee,0,0,0,0,0,0,0,None,None,None,None,Free,False,-1,0,0,0,0,0");
  // The same record by number: 1 is both Levies and Melee, 0 is both None and Free. The lower-case
  // "false" is accepted as well, although enumeration names must match in case.
  auto b = BattleSystemSetup::UnitSetup::Deserialize("v,1,0,1,0,0,0,0,0,0,0,0,0,0,0,0,false,-1,0,0,0,0,0");
  ASSERT_TRUE(a && b);
  EXPECT_EQ(a->Type, b->Type);
  EXPECT_EQ(a->MeleeType, b->MeleeType);
  // Both are written by name again, so the two texts are equal however the words were spelled on
  // the way in.
  EXPECT_EQ(BattleSystemSetup::UnitSetup::Serialize(*a), BattleSystemSetup::UnitSetup::Serialize(*b));
  // Names are case-sensitive.
  EXPECT_THROW(BattleSystemSetup::UnitSetup::Deserialize(
                   "v,levies,0,Melee,0,0,0,0,0,0,0,None,None,None,None,Free,False,-1,0,0,0,0,0"),
               FormatError);
}

TEST(BattleSystemSetup, PresizedArraysSurviveMissingCounts) {
  // The three "-1" words do not remove the arrays here: they keep the size they had before
  // reading, filled with defaults. The closing "x" does leave the crest null.
  auto m = BattleSystemSetup::MissionSetup::Deserialize("v,M,1,MT_M,0,Forest,14,-1,-1,-1,x");
  ASSERT_TRUE(m);
  // The word 14 reads as None, one of several names sharing that value.
  EXPECT_EQ(m->ResourceReward, ResourceType::None);
  ASSERT_TRUE(m->UnitTypes && m->UnitTiers && m->Powers);
  EXPECT_EQ(m->UnitTypes->Rows, 9);
  EXPECT_EQ(m->UnitTypes->Cols, 3);
  // 9 rows of 3 columns make 27 cells.
  EXPECT_EQ(m->UnitTypes->Cells, std::vector<UnitType>(27, UnitType::None));
  EXPECT_EQ(m->UnitTiers->Cells, std::vector<int32_t>(27, 0));
  EXPECT_EQ(m->Powers, std::vector<PowerType>(6, PowerType::None));
  EXPECT_FALSE(m->CrestConfig);

  // The 2 is the count of the mission names after it. The final "-1" leaves the repeats at ten
  // zeros instead of shrinking them to the two names.
  auto q = BattleSystemSetup::QuestSetup::Deserialize("v,Q,QS,50,2,A,B,-1");
  ASSERT_TRUE(q);
  EXPECT_EQ(q->MissionNames, (std::vector<CommaString>{"A", "B"}));
  EXPECT_EQ(q->MissionRepeats, std::vector<int32_t>(10, 0));

  auto r = BattleSystemSetup::RewardSetup::Deserialize("v,-1,-1,-1");
  ASSERT_TRUE(r);
  EXPECT_EQ(r->Silver->size(), 30u);
  EXPECT_EQ(r->SilverModifier->size(), 5u);
  EXPECT_EQ(r->ArmyVsMissionRanks->Rows, 30);
  EXPECT_EQ(r->ArmyVsMissionRanks->Cols, 5);
}

TEST(BattleSystemSetup, OutpostMapFromWords) {
  BattleSystemSetup::OutpostSetup::OutpostMapSetup map(std::vector<std::string>{
      "Isle", "Scene", "2", "1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "11", "12", "13"});
  // The season may come as a number too: the third word, 2, is Winter.
  EXPECT_EQ(map.Season, SeasonType::Winter);
  // The first five numbers fill the start resources from the front, leaving the last two at 0.
  EXPECT_EQ(VorudizovEdade::ConstructionCost::Serialize(map.StartResources.get()), "v,1,2,3,4,5,0,0");
  // The next five, 6 to 10, start one place later, so the first and last values stay 0. The
  // remaining 11 to 13 are the ship costs.
  EXPECT_EQ(VorudizovEdade::ConstructionCost::Serialize(map.ShipmentDesc.get()), "v,0,6,7,8,9,10,0");
  EXPECT_EQ(map.ShipCosts, (std::vector<int32_t>{11, 12, 13}));
  // Too few words raise FormatError.
  EXPECT_THROW(BattleSystemSetup::OutpostSetup::OutpostMapSetup(std::vector<std::string>{"Isle"}), FormatError);
}

TEST(BattleSystemSetup, StringEncodingRejectsSemicolons) {
  // Commas become semicolons and turn back on reading, so a semicolon already in the text would
  // come back as a comma. That is why the writer refuses it below.
  EXPECT_EQ(BattleSystemSetup::EncodeString(std::string("a,b")), "a;b");
  EXPECT_EQ(BattleSystemSetup::DecodeString("a;b"), "a,b");
  auto s = FullRecord();
  (*s->Missions)[0]->NameStringID = "MT;1";
  try {
    BattleSystemSetup::Serialize(*s);
    // Without this line the test would pass quietly when nothing is thrown.
    FAIL() << "a string holding ';' was written";
  } catch (const FormatError& e) {
    EXPECT_STREQ(e.what(), "Nesting too deep");
  }
}

}  // namespace
