/*
 * Builds quest objectives from a kind and a list of integers, turns them into words and back, and
 * packs their numbers into a checksum. Create picks the class, has the list spread over the shared
 * fields and sets the kind last. The same field means different things for different kinds (X can
 * be a column, a resource type or a rank), so code must know the kind before it uses one. The kind
 * is not among the serialized words, so Initialise needs an object that was already created with
 * the right one.
 */
#include "quests/shared/QuestObjective.h"

#include <algorithm>

#include "realm/model/GridCell.h"
#include "realm/model/HexGrid.h"
#include "realm/model/RealmState.h"
#include "base/FormatError.h"
#include "base/ParsingHelpers.h"
#include "base/TextReader.h"
#include "tuning/ResourceType.h"

namespace VorudizovEdade {

namespace {

using P = std::vector<int32_t>;
using T = QuestObjectiveType;

std::string ReadRequiredWord(TextReader& reader, std::string_view what) {
  auto word = ParsingHelpers::ReadWord(reader);
  if (!word) throw FormatError("end of text where the objective's " + std::string(what) + " was expected");
  return *word;
}

// The Construct reading: the cell type, then either a count, or a position,
// or a position and a count.
void ReadConstruct(QuestObjective& o, const P& p) {
  if (p.empty()) return;
  o.SetCellType(static_cast<GridCellType>(p[0]));
  o.SetX(-1);
  o.SetY(-1);
  // {cell, 4} sets a target of 4 and no position; {cell, 7, 9} sets position (7, 9) and leaves the
  // target alone; {cell, 7, 9, 2} sets both.
  if (p.size() == 2) {
    o.SetTargetCount(p[1]);
  } else if (p.size() >= 3) {
    o.SetX(p[1]);
    o.SetY(p[2]);
    if (p.size() >= 4) o.SetTargetCount(p[3]);
  }
}

// Copies the parameters of one kind into the shared fields. Items a kind
// marks optional are read only when present; the lists the system builds
// always hold the items a kind needs, and a shorter list from elsewhere
// leaves the missing fields at their starting values.
void ReadParameters(QuestObjective& o, T type, const QuestObjectiveParameters& parameters) {
  if (!parameters) {
    // Only a missing list gives this target of 1; an empty one goes on to the switch and leaves
    // the target as it was.
    if (type == T::PayRaiderInvaderTributes) o.SetTargetCount(1);
    return;
  }
  const P& p = *parameters;
  auto has = [&](size_t i) { return p.size() > i; };
  switch (type) {
    case T::ExpandRealm:
    case T::ConnectWatchTower:
    case T::ChooseUnitSkill:
    case T::Challenge:
    case T::DiscoverAllRegions:
    case T::UnlockPower:
    case T::AssignPower:
    case T::WinThroneWar:
    case T::WinBattleQuest:
    case T::PlayDuel:
    case T::FillArmy:
    case T::BuyBattleConsumable:
    case T::SetupAvatar:
    case T::PlayTutorialBattle:
    case T::ReplaceWorker:
    case T::DiscoverTomb:
    case T::FillDam:
    case T::HaveCompletedAllMasterDemands:
    case T::FillLandfill:
      return;

    case T::WinBattle:
    case T::CraftItems:
    case T::FellTrees:
    case T::MineRocks:
    case T::RecruitWorkers:
    case T::RecruitSkilledWorkers:
    case T::ShearSheep:
    case T::ButcherSheep:
    case T::TradeCattle:
    case T::SkinCattle:
    case T::CatchFish:
    case T::TrawlFish:
    case T::GatherBoulders:
    case T::GatherDeadWood:
    case T::ConnectTowns:
    case T::HarvestCrops:
    case T::PlayMissions:
    case T::WinBattlesWithoutCavalry:
    case T::WinBattlesWithoutKnights:
    case T::WinBattlesWithoutRanged:
    case T::WinBattlesWithoutOrders:
    case T::SlayUnits:
    case T::TrainWorkers:
    case T::TrackHuntingPrey:
    case T::CompleteMasterDemands:
    case T::HaveBuildingsFullOfCraftsmen:
    case T::HaveUnitsInArmy:
    case T::HaveBridgeOfLength:
    case T::HaveCompletedBattleQuests:
    case T::HaveWalls:
    case T::PerformProspects:
    case T::HaveBuildingsWithNeighboursBonus:
    case T::MakePerfectCharges:
    case T::KillUnitsWithArtillery:
    case T::PayRaiderInvaderTributes:
      if (has(0)) o.SetTargetCount(p[0]);
      return;

    case T::RecruitUnitFrom:
    case T::AssignUnitFrom:
    case T::StaffBuilding:
      if (has(0)) o.SetCellType(static_cast<GridCellType>(p[0]));
      return;

    case T::RushCollection:
    case T::HaveBuildings:
    case T::HaveActiveBuildings:
    case T::FindDeposits:
    case T::HaveIrrigatedCells:
      if (has(0)) o.SetCellType(static_cast<GridCellType>(p[0]));
      if (has(1)) o.SetTargetCount(p[1]);
      return;

    case T::UpgradeUnitRank:
    case T::UpgradeUnitStat:
    case T::BeginMasterObjective:
    case T::OpenRegion:
    case T::PerformExchange:
    case T::TrackHuntingPreyLimitedAttempts:
    case T::HaveUnitWithSkillRank:
    case T::WinBattlesWithArtillery:
    case T::HaveUnitOfRank:
    case T::HaveOpenedRegion:
    case T::HaveReachedLevel:
    case T::HaveReachedPVPRank:
      if (has(0)) o.SetHandyVar(p[0]);
      return;

    case T::ObtainBattleRewards:
    case T::HaveResources:
    case T::WinMissionsOfDifficultyType:
      if (has(0)) o.SetHandyVar(p[0]);
      if (has(1)) o.SetTargetCount(p[1]);
      return;

    case T::WinConsecutiveBattlesOfDifficultyType:
      // Both halves are ORed into HandyVar, which works because a new objective starts at 0.
      // Difficulty 2 with battle type 3 gives (2 << 16) | 3 = 131075. The type must fit the lower
      // 16 bits, or it would spill into the difficulty.
      if (has(0)) o.SetMissionDifficulty(p[0]);
      if (has(1)) o.SetTargetCount(p[1]);
      if (has(2)) o.SetBattleType(p[2]);
      return;

    case T::WinNumberOfBattles:
      return;  // read by its own constructor

    case T::Construct:
      ReadConstruct(o, p);
      return;

    case T::MobileConstruction:
      if (has(0)) o.SetMobileType(static_cast<MobileType>(p[0]));
      if (has(1)) o.SetX(p[1]);
      if (has(2)) o.SetY(p[2]);
      return;

    case T::PurchaseGrazers:
      if (has(0)) o.SetMobileType(static_cast<MobileType>(p[0]));
      if (has(1)) o.SetTargetCount(p[1]);
      return;

    case T::AssignWorker:
    case T::Clear:
      if (has(0)) o.SetX(p[0]);
      if (has(1)) o.SetY(p[1]);
      return;

    case T::TakePickup:
      if (has(0)) o.SetX(p[0]);
      if (has(1)) o.SetY(p[1]);
      // A list without a third item stands for any resource.
      o.SetHandyVar(has(2) ? p[2] : static_cast<int32_t>(::ResourceType::Any));
      return;

    case T::CollectResources:
      if (has(0)) o.SetTargetCount(p[0]);
      // X and Y hold a resource type and a cell type here, not a position. Both are set even when
      // the item is absent, or the starting -1 would remain in place of a type.
      o.SetX(has(1) ? p[1] : static_cast<int32_t>(::ResourceType::Any));
      o.SetY(has(2) ? p[2] : static_cast<int32_t>(GridCellType::None));
      return;

    // X holds a rank here, not a column: a target rank of 3 is stored as 2.
    case T::UpgradeBuilding:
      // The target rank less one, wrapping rather than overflowing.
      if (has(0)) o.SetX(static_cast<int32_t>(static_cast<uint32_t>(p[0]) - 1u));
      if (has(1)) o.SetCellType(static_cast<GridCellType>(p[1]));
      return;

    case T::HaveBuildingsOfRank:
      if (has(0)) o.SetCellType(static_cast<GridCellType>(p[0]));
      if (has(1)) o.SetHandyVar(p[1]);
      o.SetTargetCount(has(2) ? p[2] : 0);
      return;

    case T::HaveTownBuildingsOfRank:
      if (has(0)) o.SetHandyVar(p[0]);
      o.SetTargetCount(has(1) ? p[1] : 0);
      return;

    case T::HaveConnectedTowns:
      // This call also stores the first item as the cell type, so {3} leaves 3 in both CellType
      // and TargetCount. The checksum includes CellType, so dropping the call can change it.
      ReadConstruct(o, p);
      if (has(0)) o.SetTargetCount(p[0]);
      return;

    case T::HaveFullHerds:
      // The first item lands in CellType as well as MobileType. The target comes from the second
      // item even when a third makes ReadConstruct take the two as a position.
      ReadConstruct(o, p);
      if (has(0)) o.SetMobileType(static_cast<MobileType>(p[0]));
      if (has(1)) o.SetTargetCount(p[1]);
      return;
  }
}

}  // namespace

std::unique_ptr<QuestObjective> QuestObjective::Create(const std::string& instructionLabel,
                                                       QuestObjectiveType type,
                                                       const QuestObjectiveParameters& parameters) {
  // Checked before anything is built, so callers must expect null for these kinds.
  if (type == T::FillLandfill || !engine::EnumNames<QuestObjectiveType>::is_defined(type)) return nullptr;
  std::unique_ptr<QuestObjective> objective;
  if (type == T::WinNumberOfBattles) {
    objective = std::make_unique<QuestObjectiveWinNumberOfBattles>(instructionLabel, parameters);
  } else {
    objective = std::make_unique<QuestObjectiveBasic>(instructionLabel);
    ReadParameters(*objective, type, parameters);
  }
  // Neither constructor sets the kind; without this the objective would report WinBattle, the
  // starting value.
  objective->SetType(type);
  return objective;
}

// Gives a QuestObjectiveBasic with the shared fields only, so a class with fields of its own has
// to override this, as the one with battle types does.
std::unique_ptr<QuestObjective> QuestObjective::Clone() const {
  auto copy = std::make_unique<QuestObjectiveBasic>(m_instruction);
  static_cast<QuestObjective&>(*copy) = *this;
  return copy;
}

std::string QuestObjective::Serialize(int32_t /*version*/) const {
  std::string out;
  // An empty word would vanish between the blanks and shift every field after it, so a placeholder
  // is written. Initialise keeps it as read: a missing name comes back as "NoName".
  ParsingHelpers::WriteWord(
      out, m_name && !m_name->empty() ? std::string_view(*m_name) : std::string_view("NoName"));
  ParsingHelpers::WriteWord(
      out, m_instruction.empty() ? std::string_view("NoDetails") : std::string_view(m_instruction));
  ParsingHelpers::WriteInt(out, m_targetCount);
  ParsingHelpers::WriteInt(out, m_x);
  ParsingHelpers::WriteInt(out, m_y);
  ParsingHelpers::WriteWord(out, engine::EnumNames<VorudizovEdade::MobileType>::to_string(m_mobileType));
  ParsingHelpers::WriteWord(out, engine::EnumNames<::GridCellType>::to_string(m_cellType));
  ParsingHelpers::WriteInt(out, m_handyVar);
  return out;
}

void QuestObjective::Initialise(TextReader& reader, int32_t /*version*/) {
  // The order must match Serialize. Fields are assigned as they are read, so a FormatError midway
  // leaves the earlier ones already replaced.
  m_name = ReadRequiredWord(reader, "name");
  m_instruction = ReadRequiredWord(reader, "instruction");
  m_targetCount = ParsingHelpers::ReadInt(reader);
  m_x = ParsingHelpers::ReadInt(reader);
  m_y = ParsingHelpers::ReadInt(reader);
  m_mobileType = ParsingHelpers::ReadToken<VorudizovEdade::MobileType>(reader, true);
  m_cellType = ParsingHelpers::ReadToken<::GridCellType>(reader, true);
  m_handyVar = ParsingHelpers::ReadInt(reader);
}

uint64_t QuestObjective::ParamatersCheckSum() const {
  // Negative values count as 0; the -1 of an unset position would otherwise set every bit from its
  // shift upwards.
  uint64_t x = static_cast<uint64_t>(std::max<int32_t>(0, m_x));
  uint64_t y = static_cast<uint64_t>(std::max<int32_t>(0, m_y));
  uint64_t count = static_cast<uint64_t>(std::max<int32_t>(0, m_targetCount));
  uint64_t mobile = static_cast<uint64_t>(static_cast<uint32_t>(m_mobileType));
  uint64_t cell = static_cast<uint64_t>(static_cast<int64_t>(static_cast<int32_t>(m_cellType)));
  // X 2, Y 3 and target 5, with both types numbered 0, give 0x0203000000000005. Nothing is masked,
  // so large values run into their neighbours: a Y of 256 sets the same bit as an X of 1.
  return (x << 56) | (y << 48) | (mobile << 32) | (cell << 24) | count;
}

GridCell* QuestObjective::ActionCell(const RealmState& realmState) const {
  // Catches the -1 of an unset position. The answer has meaning only for kinds that keep a
  // position in X and Y.
  if (m_x < 1) return nullptr;
  auto* grid = realmState.HexGrid();
  if (!grid || !grid->IsValidCell(m_x, m_y)) return nullptr;
  return grid->GetCell(m_x, m_y);
}

int32_t QuestObjective::HonorValue() const {
  return ParsingHelpers::ParseInt32(m_instruction);
}

void QuestObjective::SetHonorValue(int32_t value) {
  // The number takes the place of the instruction label, so an objective holds one or the other.
  m_instruction.clear();
  ParsingHelpers::AppendInt(m_instruction, value);
}

QuestObjectiveWinNumberOfBattles::QuestObjectiveWinNumberOfBattles(std::string instructionLabel,
                                                                   const QuestObjectiveParameters& parameters)
    : QuestObjective(std::move(instructionLabel)) {
  if (!parameters || parameters->empty()) return;
  // {5, 1, 2} asks for 5 battles of the types numbered 1 or 2; the return above leaves a target of
  // 0 and an empty list.
  SetTargetCount((*parameters)[0]);
  for (size_t i = 1; i < parameters->size(); ++i)
    m_battleTypes.push_back(static_cast<::BattleType>((*parameters)[i]));
}

std::string QuestObjectiveWinNumberOfBattles::Serialize(int32_t version) const {
  std::string out = QuestObjective::Serialize(version);
  // Initialise makes the same version test; if the two disagreed, whatever is read next would
  // start at the wrong word.
  if (version != 0) return out;
  ParsingHelpers::WriteInt(out, static_cast<int64_t>(m_battleTypes.size()));
  for (auto type : m_battleTypes) ParsingHelpers::WriteInt(out, static_cast<int32_t>(type));
  return out;
}

void QuestObjectiveWinNumberOfBattles::Initialise(TextReader& reader, int32_t version) {
  QuestObjective::Initialise(reader, version);
  if (version != 0) return;
  int32_t count = ParsingHelpers::ReadInt(reader);
  // Read one word at a time: a huge count from the stream ends at the end of
  // the text instead of reserving memory up front.
  std::vector<::BattleType> types;
  // A negative count reads nothing and gives an empty list, which stands for any battle type.
  for (int32_t i = 0; i < count; ++i) types.push_back(ParsingHelpers::ReadToken<::BattleType>(reader, true));
  // Replaced only after the whole list is read, so a malformed word leaves the old types in place.
  m_battleTypes = std::move(types);
}

}  // namespace VorudizovEdade
