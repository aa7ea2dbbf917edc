// Realm-wide questions about the army: whether it may go to battle, which
// units the realm's buildings support, healing, rank upgrades and skill
// resets, the units that may be bought, and the battle statistics section.
#include <algorithm>
#include <stdexcept>
#include <string>

#include "realm/model/GatedContent.h"
#include "realm/model/GridCell.h"
#include "realm/model/HexGrid.h"
#include "realm/model/RealmState.h"
#include "base/DebugHelpers.h"
#include "base/TextReader.h"
#include "tuning/MilitaryConfig.h"
#include "tuning/UnitTypeInfo.h"

namespace VorudizovEdade {

namespace {

// Answers questions about the realm's army from the shared military configuration, battle settings
// and hex grid, any of which may be absent; each answer has a fallback for that case. The battle
// check reports the first obstacle it meets, so the order of its tests decides the message. Rank
// upgrades and unit support both compare a unit's rank index with the tier of the building on its
// cell. Battle rewards build on the army rank, mission setup or duel rank. The one method that
// changes the realm replaces the battle statistics tracker.
constexpr int32_t kMinimumSoldierUnits = 5;

}  // namespace

void RealmState::DeserializeBattleStatsTracker(TextReader& reader) {
  // A malformed section leaves the old tracker in place.
  auto tracker = std::make_unique<::BattleStatsTracker>(reader);
  m_battleStatsTracker = std::move(tracker);
}

// ---- readiness ----

LocalizedStringID RealmState::GetArmyCannotGotoBattleProblem() const {
  using L = LocalizedStringID;
  // A missing configuration counts as an empty army. Four assigned soldier units still give this
  // message; five pass.
  if (!MilitaryConfig || MilitaryConfig->GetAssignedSoldierUnitsCount() < kMinimumSoldierUnits)
    return L::ArmySetup_Message_EmptyArmy;
  if (MilitaryConfig->IsArtilleryAssignedOnly()) return L::ArmySetup_Message_ArtilleryOnlyArmy;
  if (MilitaryConfig->IsAnyAssignedUnitDisconnected()) return L::ArmySetup_Message_DisconnectedUnits;
  if (IsArmyWounded()) return L::ArmySetup_Message_WoundedUnits;
  if (IsAnyAssignedUnitUnsupported()) return L::ArmySetup_Message_UnsupportedArmy;
  // Tested last, so a fault in the army's make-up is reported even while a battle is running.
  if (BattleInProgress) return L::Battle_Message_ArmyOccupied;
  return L::None;
}

int32_t RealmState::ArmyRank() const {
  const BattleSystemSetup* settings = BattleSystemSettings();
  // Zero stands for missing data as well as for the fault caught below, so callers cannot tell
  // these cases apart.
  if (!MilitaryConfig || !settings) return 0;
  try {
    return MilitaryConfig->GetArmyRank(*settings);
  } catch (const std::out_of_range& error) {
    // Settings without the stat limits rank no army; the frame goes on.
    DebugHelpers::LogError(std::string("Battle settings fault, the army has no rank: ") + error.what());
    return 0;
  }
}

std::vector<IntVector2> RealmState::LockedArmySlots() const {
  const VorudizovEdade::GatedContent* content = GatedContent();
  // Without gated content the callback answers false for every type, so nothing counts as
  // unlocked. The leading :: picks the class, because inside RealmState the plain name means the
  // member pointer.
  return ::MilitaryConfig::GetLockedArmySlots(
      [content](GatedContentType type) { return content && content->IsUnlocked(type); });
}

bool RealmState::IsUnitSupported(const MilitaryConfigUnit& unit) const {
  if (unit.IsDisconnected()) return false;
  const VorudizovEdade::HexGrid* grid = HexGrid();
  const GridCell* cell = grid ? grid->GetCell(unit.GridCellX(), unit.GridCellY()) : nullptr;
  // A connected unit whose cell is not found counts as supported. Otherwise a tier 2 building
  // supports rank indexes 0 to 2, and a unit with rank index 3 is unsupported.
  return !cell || cell->Tier() >= unit.RankIndex();
}

bool RealmState::IsAnyAssignedUnitUnsupported() const {
  if (!MilitaryConfig) return false;
  for (const auto& assigned : MilitaryConfig->GetAssignedUnits()) {
    // Assigned units the configuration no longer holds are skipped.
    const MilitaryConfigUnit* unit = assigned ? MilitaryConfig->GetUnit(assigned->ID) : nullptr;
    if (unit && !IsUnitSupported(*unit)) return true;
  }
  return false;
}

// Matches by coordinates and returns the first hit, or null. The configuration keeps ownership of
// the unit.
MilitaryConfigUnit* RealmState::GetUnitInCell(const GridCell* cell) const {
  if (!cell || !MilitaryConfig) return nullptr;
  for (const auto& unit : MilitaryConfig->GetAvailableUnits())
    if (unit && unit->GridCellX() == cell->X && unit->GridCellY() == cell->Y) return unit.get();
  return nullptr;
}

// ---- healing ----

bool RealmState::HasGoldToHealAllUnits(const BattleSystemSetup::HealSetup& heal) const {
  return GetResourceAmount(ResourceType::Gold) >= GetHealAllUnitsGoldCost(heal);
}

bool RealmState::HasGoldToHealAssignedUnits(const BattleSystemSetup::HealSetup& heal) const {
  return GetResourceAmount(ResourceType::Gold) >= GetHealAssignedUnitsGoldCost(heal);
}

bool RealmState::HasGoldToHealUnit(const BattleSystemSetup::HealSetup& heal, int32_t unitId) const {
  return GetResourceAmount(ResourceType::Gold) >= GetHealSingleUnitGoldCost(heal, unitId);
}

bool RealmState::CanHealAllUnits(const BattleSystemSetup::HealSetup& heal) const {
  return HasWoundedUnits() && HasGoldToHealAllUnits(heal);
}

bool RealmState::CanHealAssignedUnits(const BattleSystemSetup::HealSetup& heal) const {
  return IsArmyWounded() && HasGoldToHealAssignedUnits(heal);
}

bool RealmState::CanHealUnit(const BattleSystemSetup::HealSetup& heal, int32_t unitId) const {
  // The order matters: the configuration must exist before it is asked for the unit, and the wound
  // check runs only for a unit it holds.
  return MilitaryConfig && MilitaryConfig->GetUnit(unitId) && IsUnitWounded(unitId) &&
         GetResourceAmount(ResourceType::Gold) >= heal.HealCostForSingleUnit;
}

// ---- rank upgrades and skills ----

BattleSystemSetup::CanUpgradeMessageType RealmState::CanUnitUpgradeRank(const MilitaryConfigUnit& unit) const {
  using M = BattleSystemSetup::CanUpgradeMessageType;
  const BattleSystemSetup* settings = BattleSystemSettings();
  // Rank indexes 0 and 1 can still rise; 2 is the top. This comes before the settings check, so a
  // top unit reads as maxed out even without tuning.
  if (unit.RankIndex() > 1) return M::MaxedOut;
  // Without tuning nothing can be upgraded.
  if (!settings) return M::CantUpgrade;
  if (unit.Experience() < settings->GetUpgradeRankExperienceCost(unit.RankIndex())) return M::InsufficientExperience;
  const VorudizovEdade::HexGrid* grid = HexGrid();
  const GridCell* cell = grid ? grid->GetCell(unit.GridCellX(), unit.GridCellY()) : nullptr;
  int32_t buildingTier = 0;
  if (cell) {
    buildingTier = cell->Tier();
  } else if (!unit.IsMilitia()) {
    // Only militia may upgrade without a cell; the tier of the best constructed castle then stands
    // in for their building, or 0 if there is none.
    return M::Detached;
  } else {
    for (const GridCell* castle : m_constructedCastles)
      if (castle) buildingTier = std::max(buildingTier, castle->Tier());
  }
  // Stricter than the support check: a unit with rank index 1 is supported by a tier 1 building
  // but needs tier 2 to go up.
  if (unit.RankIndex() >= buildingTier) return M::NeedToLevelUpBuilding;
  if (BattleSystemSetup::MinimumStatBeforeUpgradingRank(unit) >= 1) return M::NeedToReachMinimumStatUpgrades;
  return M::Possible;
}

CanResetUnitSkillMessageType RealmState::CanResetUnitSkills(const MilitaryConfigUnit& unit) const {
  const BattleSystemSetup* settings = BattleSystemSettings();
  // Missing settings are reported as an unskilled unit, since the active skill cannot be looked up
  // without them.
  if (!settings || unit.GetActiveSkillType(*settings) == SkillType::None) return CanResetUnitSkillMessageType::Unskilled;
  if (GetResourceAmount(ResourceType::Gold) < GetGoldCost(GoldCostType::UnitSkillReset))
    return CanResetUnitSkillMessageType::InsufficientGold;
  return CanResetUnitSkillMessageType::Possible;
}

// ---- units for sale ----

int32_t RealmState::MilitaryUnitGoldCost(UnitType type) const {
  const BattleSystemSetup* settings = BattleSystemSettings();
  const BattleSystemSetup::UnitSetup* setup = settings ? settings->GetUnitSetup(type, 0) : nullptr;
  // A type without a setup costs 0, which IsCraftableMilitaryUnit reads as not for sale.
  return setup ? setup->PurchaseCost : 0;
}

bool RealmState::IsCraftableMilitaryUnit(UnitType type) const {
  return MilitaryUnitGoldCost(type) >= 1 && !UnitTypeInfo::IsVikings(type);
}

// ---- rewards ----

std::optional<BattleReward> RealmState::GetBattleReward(DifficultyType difficulty, bool rewardBonus,
                                                        std::string_view missionName, bool friendlyBattle,
                                                        const BattleSystemSetup& tuning) const {
  if (friendlyBattle) return std::nullopt;
  const int32_t silver = tuning.GetSilverReward(ArmyRank(), difficulty);
  BattleReward reward;
  reward.Type2 = ResourceType::None;
  // An empty mission name is treated like "PVP" and takes the duel branch below.
  if (!missionName.empty() && missionName != "PVP") {
    const BattleSystemSetup::MissionSetup* mission = GetMissionSetup(missionName);
    if (!mission) return std::nullopt;
    switch (mission->ResourceReward) {
      case ResourceType::Gold:
        reward.Type1 = ResourceType::Gold;
        // Integer division drops the remainder: 57 silver becomes 5 gold, and anything from 0 to 9
        // becomes 0, which the bonus below then leaves alone.
        reward.Amount1 = silver / 10;
        break;
      case ResourceType::Silver:
        reward.Type1 = ResourceType::Silver;
        // Doubled in 64 bits so that large values cannot wrap: 1,500,000,000 would give
        // 3,000,000,000 and is held at INT32_MAX.
        reward.Amount1 = static_cast<int32_t>(std::clamp<int64_t>(int64_t{2} * silver, INT32_MIN, INT32_MAX));
        break;
      default:
        reward.Type1 = ResourceType::Silver;
        reward.Amount1 = silver;
        reward.Type2 = mission->ResourceReward;
        reward.Amount2 = silver;
        break;
    }
  } else {
    // A rank without an entry in the duel table pays nothing.
    const int64_t index = static_cast<int64_t>(PlayerDuelRank()) - 1;
    reward.Type1 = ResourceType::Silver;
    if (tuning.PVPSilverRewards && index >= 0 && index < static_cast<int64_t>(tuning.PVPSilverRewards->size()))
      reward.Amount1 = (*tuning.PVPSilverRewards)[static_cast<size_t>(index)];
  }
  // The bonus raises only the first amount; a second resource is paid without it.
  if (rewardBonus && reward.Amount1 > 0) {
    // Adding 0.5 before the cast rounds to the nearest whole number: 16 gives 21.3 and so 21, 14
    // gives 18.7 and so 18.
    const float boosted = static_cast<float>(reward.Amount1) * 1.3f + 0.5f;
    // 2147483520 is the largest float below 2^31. Casting a float of 2^31 or more to int32_t is
    // undefined, so the top of the range is set directly.
    reward.Amount1 = boosted >= 2147483520.0f ? INT32_MAX : static_cast<int32_t>(boosted);
  }
  return reward;
}

}  // namespace VorudizovEdade
