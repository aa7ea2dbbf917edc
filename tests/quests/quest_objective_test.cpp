/*
 * Exercises quest objectives from creation through their checksum and their space-separated text
 * form. Objectives come from the factory with optional parameters, are inspected through
 * accessors, and are written by Serialize and read back by Initialise through a StringTextReader.
 * The text does not name the objective's type, so an object of the right class has to exist before
 * Initialise fills it. The version given to Serialize and Initialise has to agree, because the
 * battle-counting objective adds a list in version 0 that version 1 leaves out.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "quests/shared/QuestObjective.h"
#include "base/FormatError.h"
#include "base/TextReader.h"
#include "tuning/DifficultyType.h"
#include "tuning/MasterType.h"
#include "tuning/ResourceType.h"

namespace {

using namespace VorudizovEdade;
using T = QuestObjectiveType;

// Leaving out params passes nullopt, which the factory tells apart from an empty QuestParams():
// PayRaiderInvaderTributes gets a target of 1 from the first and 0 from the second. EXPECT_NE does
// not end the test, so a null result still reaches the caller.
std::unique_ptr<QuestObjective> Make(T type, QuestObjectiveParameters params = std::nullopt) {
  auto o = QuestObjective::Create("Label", type, params);
  EXPECT_NE(o, nullptr);
  return o;
}

// The 64-bit sum places X from bit 56, Y from bit 48, the cell type from bit 24 and the target in
// the low bits.
TEST(QuestObjective, CheckSumPacksPositionKindsAndTarget) {
  auto o = Make(T::Construct, QuestParams(GridCellType::Harbour, 3, 7, 1));
  EXPECT_EQ(o->X(), 3);
  EXPECT_EQ(o->Y(), 7);
  EXPECT_EQ(o->MobileType(), MobileType::Sheep);
  EXPECT_EQ(o->CellType(), GridCellType::Harbour);
  EXPECT_EQ(o->TargetCount(), 1);
  // Read by bytes: 03 is X, 07 is Y, 28 is Harbour (40 in decimal) and the final 01 is the target.
  // Sheep adds no bits.
  EXPECT_EQ(o->ParamatersCheckSum(), 0x0307000028000001ull);

  // Position is -1 on both axes and the target is -4, yet the sum is 0: negative values in these
  // fields are left out rather than sign-extended over their neighbours.
  auto negative = Make(T::WinBattle, QuestParams(-4));
  EXPECT_EQ(negative->ParamatersCheckSum(), 0u);

  // For this type X and Y are not a cell. They go from 14 and 0 with a bare count to 3 and 4 here,
  // and the deposit passed in does not show up as the cell type.
  auto collect = Make(T::CollectResources, QuestParams(10, ResourceType::Stone, GridCellType::StoneDeposit));
  EXPECT_EQ(collect->X(), 3);
  EXPECT_EQ(collect->Y(), 4);
  EXPECT_EQ(collect->CellType(), GridCellType::None);
  EXPECT_EQ(collect->ParamatersCheckSum(), 0x030400000000000Aull);

  // Only the target differs: the difference stays below bit 16.
  auto three = Make(T::HaveWalls, QuestParams(3));
  // 3 is binary 011 and 5 is 101, so the XOR is 110, or 6. Reading saved quests depends on this
  // split to tell a changed target from a changed objective.
  auto five = Make(T::HaveWalls, QuestParams(5));
  EXPECT_EQ(three->ParamatersCheckSum() ^ five->ParamatersCheckSum(), 6u);
  // A cell type changes bits at or above 24; a negative cell type spills
  // into everything above it.
  auto harbour = Make(T::HaveBuildings, QuestParams(GridCellType::Harbour, 3));
  auto church = Make(T::HaveBuildings, QuestParams(GridCellType::Church, 3));
  EXPECT_GE(harbour->ParamatersCheckSum() ^ church->ParamatersCheckSum(), 1ull << 24);
  // Minus one shifted left by 24 sets bits 24 to 63, while the target of 3 stays intact below
  // them.
  harbour->SetCellType(static_cast<GridCellType>(-1));
  EXPECT_EQ(harbour->ParamatersCheckSum(), 0xFFFFFFFFFF000003ull);
}

TEST(QuestObjective, FactoryReadsEachKindsParameters) {
  // The fields are shared storage whose meaning depends on the type. A position of -1 means none
  // was given; handy takes whatever has no field of its own, such as a master, difficulty,
  // resource or rank.
  struct Case {
    T type;
    QuestObjectiveParameters params;
    int32_t x, y, count, handy;
    GridCellType cell;
    MobileType mobile;
  };
  const auto N = GridCellType::None;
  const auto S = MobileType::Sheep;
  // Some rows show conversions: UpgradeBuilding turns 2 into X = 1, and the consecutive-battle row
  // packs Normal (1) into the upper 16 bits and Mission (2) into the lower, giving 0x10002.
  // ExpandRealm ignores its 5, and TakePickup without a resource stores 14.
  const Case cases[] = {
      {T::ExpandRealm, QuestParams(5), -1, -1, 0, 0, N, S},
      {T::WinBattle, QuestParams(4), -1, -1, 4, 0, N, S},
      {T::TrainWorkers, QuestParams(), -1, -1, 0, 0, N, S},
      {T::PayRaiderInvaderTributes, std::nullopt, -1, -1, 1, 0, N, S},
      {T::PayRaiderInvaderTributes, QuestParams(), -1, -1, 0, 0, N, S},
      {T::RecruitUnitFrom, QuestParams(GridCellType::Stables), -1, -1, 0, 0, GridCellType::Stables, S},
      {T::FindDeposits, QuestParams(GridCellType::GoldDeposit, 3), -1, -1, 3, 0, GridCellType::GoldDeposit,
       S},
      {T::BeginMasterObjective, QuestParams(MasterType::Hunter), -1, -1, 0, 13, N, S},
      {T::ObtainBattleRewards, QuestParams(ResourceType::Silver, 250), -1, -1, 250, 1, N, S},
      {T::WinMissionsOfDifficultyType, QuestParams(DifficultyType::Brutal), -1, -1, 0, 3, N, S},
      {T::WinConsecutiveBattlesOfDifficultyType, QuestParams(DifficultyType::Normal, 5, BattleType::Mission),
       -1, -1, 5, 0x10002, N, S},
      {T::Construct, QuestParams(GridCellType::Harbour), -1, -1, 0, 0, GridCellType::Harbour, S},
      {T::Construct, QuestParams(GridCellType::Bridge, 3), -1, -1, 3, 0, GridCellType::Bridge, S},
      {T::Construct, QuestParams(GridCellType::Farm, 4, 5), 4, 5, 0, 0, GridCellType::Farm, S},
      {T::MobileConstruction, QuestParams(MobileType::Cattle), -1, -1, 0, 0, N, MobileType::Cattle},
      {T::MobileConstruction, QuestParams(MobileType::Cattle, 2, 6), 2, 6, 0, 0, N, MobileType::Cattle},
      {T::PurchaseGrazers, QuestParams(MobileType::Cattle, 2), -1, -1, 2, 0, N, MobileType::Cattle},
      {T::Clear, QuestParams(8, 9), 8, 9, 0, 0, N, S},
      {T::TakePickup, QuestParams(8, 9), 8, 9, 0, 14, N, S},
      {T::TakePickup, QuestParams(8, 9, ResourceType::Gold), 8, 9, 0, 0, N, S},
      {T::CollectResources, QuestParams(10), 14, 0, 10, 0, N, S},
      {T::CollectResources, std::nullopt, -1, -1, 0, 0, N, S},
      {T::UpgradeBuilding, QuestParams(2, GridCellType::Houses), 1, -1, 0, 0, GridCellType::Houses, S},
      {T::HaveBuildingsOfRank, QuestParams(GridCellType::Farm, 1), -1, -1, 0, 1, GridCellType::Farm, S},
      {T::HaveBuildingsOfRank, QuestParams(GridCellType::Farm, 1, 3), -1, -1, 3, 1, GridCellType::Farm, S},
      {T::HaveTownBuildingsOfRank, QuestParams(1, 10), -1, -1, 10, 1, N, S},
      // The Construct reading runs first and leaves its cell type behind.
      {T::HaveConnectedTowns, QuestParams(2), -1, -1, 2, 0, GridCellType::Digsite, S},
      {T::HaveFullHerds, QuestParams(MobileType::Cattle, 3), -1, -1, 3, 0, GridCellType::Clearing,
       MobileType::Cattle},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(engine::EnumNames<T>::to_string(c.type));
    auto o = Make(c.type, c.params);
    // Make's own check lets the test go on, so this assertion has to stop it before the null
    // pointer is used.
    ASSERT_NE(o, nullptr);
    EXPECT_EQ(o->Type(), c.type);
    EXPECT_EQ(o->Instruction(), "Label");
    EXPECT_EQ(o->X(), c.x);
    EXPECT_EQ(o->Y(), c.y);
    EXPECT_EQ(o->TargetCount(), c.count);
    EXPECT_EQ(o->HandyVar(), c.handy);
    EXPECT_EQ(o->CellType(), c.cell);
    EXPECT_EQ(o->MobileType(), c.mobile);
  }
}

// Each named type must also accept missing parameters, since nullopt is what the loop passes. A
// type that cannot be built yields null, not an exception.
TEST(QuestObjective, FactoryBuildsEveryKindButFillLandfill) {
  for (const auto& entry : engine::EnumNames<T>::entries()) {
    auto o = QuestObjective::Create("L", entry.value, std::nullopt);
    if (entry.value == T::FillLandfill) {
      EXPECT_EQ(o, nullptr);
    } else {
      ASSERT_NE(o, nullptr) << entry.name;
      EXPECT_EQ(o->Type(), entry.value);
    }
  }
  EXPECT_EQ(engine::EnumNames<T>::entries().size(), 91u);
  // Values just outside the 91 named types, above and below, give null even with valid parameters.
  EXPECT_EQ(QuestObjective::Create("L", static_cast<T>(91), QuestParams(1)), nullptr);
  EXPECT_EQ(QuestObjective::Create("L", static_cast<T>(-1), QuestParams(1)), nullptr);
}

// The mission difficulty sits in the upper 16 bits of HandyVar and the battle type in the lower
// 16. The setters do not clear their half first, so a second call merges bits with the earlier
// value.
TEST(QuestObjective, SharedParameterHalvesAreOredIn) {
  auto o = Make(T::WinConsecutiveBattlesOfDifficultyType, QuestParams());
  o->SetMissionDifficulty(2);
  o->SetBattleType(5);
  EXPECT_EQ(o->HandyVar(), 2 * 65536 + 5);
  EXPECT_EQ(o->MissionDifficulty(), 2);
  EXPECT_EQ(o->BattleType(), BattleType::PVP);
  // 2 | 1 is 3, so the upper half becomes 3 rather than 1, and the battle type 5 is untouched.
  o->SetMissionDifficulty(1);
  EXPECT_EQ(o->HandyVar(), 3 * 65536 + 5);
  // -65536 is 0xFFFF0000: the upper half reads back with its sign as -1, and the lower half is 0,
  // which is None.
  o->SetHandyVar(-65536);
  EXPECT_EQ(o->MissionDifficulty(), -1);
  EXPECT_EQ(o->BattleType(), BattleType::None);
}

TEST(QuestObjective, TextFormRoundTrips) {
  // An empty name or label would leave a gap between spaces and shift the later words, so
  // placeholder words are written instead.
  auto fresh = QuestObjective::Create("", T::ExpandRealm, std::nullopt);
  EXPECT_EQ(fresh->Serialize(0), "NoName NoDetails 0 -1 -1 Sheep None 0 ");

  auto o = Make(T::Construct, QuestParams(GridCellType::Harbour, 3, 7, 2));
  o->SetName("Mission_A");
  o->SetHandyVar(0x20005);
  std::string text = o->Serialize(1);
  EXPECT_EQ(text, "Mission_A Label 2 3 7 Sheep Harbour 131077 ");

  // The target object has another type on purpose. Equal text and checksum afterwards show that
  // the type is part of neither.
  auto back = QuestObjective::Create("", T::WinBattle, std::nullopt);
  StringTextReader reader(text);
  back->Initialise(reader, 1);
  EXPECT_EQ(back->Serialize(1), text);
  EXPECT_EQ(back->ParamatersCheckSum(), o->ParamatersCheckSum());

  // The placeholder words are kept as read; enumerations read by number too.
  StringTextReader placeholder("NoName NoDetails 0 -1 -1 1 40 0");
  back->Initialise(placeholder, 0);
  EXPECT_EQ(back->Name(), "NoName");
  EXPECT_EQ(back->MobileType(), MobileType::Cattle);
  EXPECT_EQ(back->CellType(), GridCellType::Harbour);
}

// Each text breaks one word of the eight-word form: name, label, count, X, Y, herd kind, cell
// type, handy value. 99999999999 exceeds the 32-bit maximum of 2147483647.
TEST(QuestObjective, MalformedTextFormIsFormatError) {
  const char* texts[] = {
      "A B x -1 -1 Sheep None 0",            // count not a number
      "A B 1 -1 -1 Goat None 0",             // no such herd kind
      "A B 1 -1 -1 Sheep Castle2 0",         // no such cell type
      "A B 1 -1 -1 Sheep None",              // text ends early
      "A B 99999999999 -1 -1 Sheep None 0",  // out of range
      "",
  };
  for (const char* text : texts) {
    SCOPED_TRACE(text);
    auto o = Make(T::WinBattle);
    StringTextReader reader(text);
    EXPECT_THROW(o->Initialise(reader, 0), FormatError);
  }
}

TEST(QuestObjective, WinNumberOfBattlesCarriesItsListInVersionZero) {
  auto o = Make(T::WinNumberOfBattles, QuestParams(10, BattleType::PVP));
  auto* battles = dynamic_cast<QuestObjectiveWinNumberOfBattles*>(o.get());
  ASSERT_NE(battles, nullptr);
  EXPECT_EQ(battles->BattleTypes(), std::vector<BattleType>{BattleType::PVP});
  EXPECT_EQ(o->TargetCount(), 10);

  // The version 0 tail "1 5" is the list length followed by the battle types by number, with PVP
  // as 5.
  std::string v0 = o->Serialize(0);
  EXPECT_EQ(v0, "NoName Label 10 -1 -1 Sheep None 0 1 5 ");
  EXPECT_EQ(o->Serialize(1), "NoName Label 10 -1 -1 Sheep None 0 ");

  // Starts with two other battle types, so the check after reading shows that the list is
  // replaced, not appended to.
  auto back = Make(T::WinNumberOfBattles, QuestParams(3, BattleType::Raiders, BattleType::Invaders));
  StringTextReader reader(v0);
  back->Initialise(reader, 0);
  EXPECT_EQ(dynamic_cast<QuestObjectiveWinNumberOfBattles&>(*back).BattleTypes(),
            std::vector<BattleType>{BattleType::PVP});

  // Version 1 reads no list: the following words stay in the stream.
  StringTextReader v1("NoName Label 4 -1 -1 Sheep None 0 1 5");
  back->Initialise(v1, 1);
  EXPECT_EQ(back->TargetCount(), 4);
  EXPECT_EQ(dynamic_cast<QuestObjectiveWinNumberOfBattles&>(*back).BattleTypes().size(), 1u);

  // A huge count ends at the end of the text.
  StringTextReader huge("NoName Label 4 -1 -1 Sheep None 0 2000000000 5");
  EXPECT_THROW(back->Initialise(huge, 0), FormatError);

  // Cloning through the base pointer has to keep the derived class and its list; otherwise the
  // trailing "1 5" would be lost from the copy's text.
  auto copy = o->Clone();
  EXPECT_EQ(copy->Serialize(0), v0);
}

// The honor value has no field of its own: the setter writes it as decimal text into the
// instruction and the getter parses it back. Setting any non-numeric instruction afterwards
// therefore makes HonorValue throw.
TEST(QuestObjective, HonorValueViewsTheInstruction) {
  auto o = Make(T::WinBattle);
  o->SetHonorValue(-250);
  EXPECT_EQ(o->Instruction(), "-250");
  EXPECT_EQ(o->HonorValue(), -250);
  o->SetInstruction("Realm_Level2_Quest1");
  EXPECT_THROW(o->HonorValue(), FormatError);
}

}  // namespace
