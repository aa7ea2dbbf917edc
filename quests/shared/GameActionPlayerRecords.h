#pragma once
// The game action records of what happens to the player rather than to the
// realm's cells: battles and rank, units, powers and healing, crafting,
// heraldry, quests, missions, masters and content, resources, seasons,
// purchases and the outpost event. (The battle result itself is in
// GameActionRecords.h.) Objects of the realm model a record refers to belong
// to the creator, which outlives the record; none of these records changes
// cells except the daily reward.
#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "quests/shared/GameActionRealmRecords.h"
#include "quests/shared/PVPRank.h"
#include "realm/model/MasterRecords.h"
#include "tuning/AvatarTypes.h"
#include "tuning/CraftingQualityType.h"
#include "tuning/CurrencyType.h"
#include "tuning/EquipmentItemType.h"
#include "tuning/GatedContentType.h"
#include "tuning/MasterType.h"
#include "tuning/MissionType.h"
#include "tuning/PowerType.h"
#include "tuning/SeasonType.h"
#include "tuning/StatType.h"
#include "tuning/UnitType.h"

class BattleStatsTracker;
class MilitaryConfig;

namespace VorudizovEdade {
class ActiveQuestObjective;
class CraftingItem;
}  // namespace VorudizovEdade

// ---- battles and rank ----

class GameActionBattleQuestComplete : public GameActionPlain<false> {
 public:
  explicit GameActionBattleQuestComplete(std::string questNameStringID) : m_quest(std::move(questNameStringID)) {}
  const std::string& QuestNameStringID() const { return m_quest; }

 private:
  std::string m_quest;
};

class GameActionBattleRewardsObtained : public GameActionPlain<false> {
 public:
  // The totals hold, per slot whose type the rewards name, the amount the
  // tracker's table of rewards obtained holds for that type (0 without an
  // entry); a slot of type None stays 0, 0.
  GameActionBattleRewardsObtained(const BattleStatsTracker& statsTracker, const VorudizovEdade::BattleReward& rewards);
  const VorudizovEdade::BattleReward& BattleRewards() const { return m_rewards; }
  const VorudizovEdade::BattleReward& TotalBattleRewards() const { return m_totalObtained; }

 private:
  const VorudizovEdade::BattleReward& m_rewards;
  VorudizovEdade::BattleReward m_totalObtained;
};

class GameActionTutorialBattleWon : public GameActionPlain<false> {
 public:
  GameActionTutorialBattleWon(bool truncated, bool playerWon) : m_truncated(truncated), m_playerWon(playerWon) {}
  std::optional<std::string> MetricsID() const override { return "Tutorial_Battle_Played"; }
  bool Truncated() const { return m_truncated; }
  bool PlayerWon() const { return m_playerWon; }

 private:
  bool m_truncated;
  bool m_playerWon;
};

class GameActionPVPLevelUp : public GameActionPlain<false> {
 public:
  explicit GameActionPVPLevelUp(const PVPRank& newRank) : m_rank(newRank) {}
  std::optional<std::string> MetricsID() const override { return "PVP_Level_Up"; }
  GameActionMetrics MetricsValues() const override {
    return {{"Rank", m_rank.Rank()}, {"Medals", m_rank.MedalIndex()}};
  }

 private:
  const PVPRank& m_rank;
};

class GameActionGainedHonorLevel : public GameActionPlain<false> {
 public:
  GameActionGainedHonorLevel(int32_t oldLevel, int32_t newLevel) : m_newLevel(newLevel), m_oldLevel(oldLevel) {}
  std::optional<std::string> MetricsID() const override { return "Lord_Level_Up"; }
  GameActionMetrics MetricsValues() const override { return {{"Old_Level", m_oldLevel}, {"New_Level", m_newLevel}}; }
  int32_t NewLevel() const { return m_newLevel; }

 private:
  int32_t m_newLevel;
  int32_t m_oldLevel;
};

// ---- army and powers ----

class GameActionUnitRecruitedFrom : public GameActionPlain<false> {
 public:
  explicit GameActionUnitRecruitedFrom(::GridCellType from) : m_from(from) {}
  ::GridCellType From() const { return m_from; }

 private:
  ::GridCellType m_from;
};

class GameActionUnitAssignedFrom : public GameActionPlain<false> {
 public:
  GameActionUnitAssignedFrom(::GridCellType unitOrigin, bool fullArmy) : m_from(unitOrigin), m_isFullArmy(fullArmy) {}
  ::GridCellType From() const { return m_from; }
  bool IsFullArmy() const { return m_isFullArmy; }

 private:
  ::GridCellType m_from;
  bool m_isFullArmy;
};

class GameActionUnitUnassigned : public GameActionPlain<false> {};

class GameActionUnitRankUpgrade : public GameActionPlain<false> {
 public:
  explicit GameActionUnitRankUpgrade(int32_t newRank) : m_newRank(newRank) {}
  int32_t NewRank() const { return m_newRank; }

 private:
  int32_t m_newRank;
};

class GameActionUnitStatUpgrade : public GameActionPlain<false> {
 public:
  explicit GameActionUnitStatUpgrade(::StatType statType) : m_statType(statType) {}
  ::StatType StatType() const { return m_statType; }

 private:
  ::StatType m_statType;
};

class GameActionUnitSkillRankChanged : public GameActionPlain<false> {
 public:
  explicit GameActionUnitSkillRankChanged(int32_t newRank) : m_newRank(newRank) {}
  int32_t SkillRank() const { return m_newRank; }

 private:
  int32_t m_newRank;
};

class GameActionUnitSkillReset : public GameActionPlain<false> {
 public:
  GameActionUnitSkillReset(::UnitType unitType, int32_t cost) : m_unitType(unitType), m_cost(cost) {}
  std::optional<std::string> MetricsID() const override { return "Unit_Skill_Reset"; }
  GameActionMetrics MetricsValues() const override;

 private:
  ::UnitType m_unitType;
  int32_t m_cost;
};

class GameActionUnitTypeBought : public GameActionPlain<false> {
 public:
  GameActionUnitTypeBought(::UnitType type, int32_t goldCost) : m_type(type), m_goldCost(goldCost) {}
  std::optional<std::string> MetricsID() const override { return "Unit_Type_Bought"; }
  GameActionMetrics MetricsValues() const override;
  ::UnitType Type() const { return m_type; }
  int32_t GoldCost() const { return m_goldCost; }

 private:
  ::UnitType m_type;
  int32_t m_goldCost;
};

class GameActionEquipUnit : public GameActionPlain<false> {
 public:
  GameActionEquipUnit(::UnitType unitType, ::EquipmentItemType type, int32_t cost, int32_t unitRank)
      : m_type(type), m_cost(cost), m_currentUnitType(unitType), m_unitRank(unitRank) {}
  std::optional<std::string> MetricsID() const override { return "Unit_Equipment_Purchase"; }
  GameActionMetrics MetricsValues() const override;

 private:
  ::EquipmentItemType m_type;
  int32_t m_cost;
  ::UnitType m_currentUnitType;
  int32_t m_unitRank;
};

class GameActionHealUnit : public GameActionPlain<false> {
 public:
  GameActionHealUnit(::UnitType unitType, int32_t goldCost, int32_t unitRank, std::string guid)
      : m_unitType(unitType), m_goldCost(goldCost), m_guid(std::move(guid)), m_unitRank(unitRank) {}
  std::optional<std::string> MetricsID() const override { return "Heal_Unit"; }
  GameActionMetrics MetricsValues() const override;

 private:
  ::UnitType m_unitType;
  int32_t m_goldCost;
  std::string m_guid;
  int32_t m_unitRank;
};

// All units, or the army's units, healed at once.
class GameActionHealUnits : public GameActionPlain<false> {
 public:
  GameActionHealUnits(const ::MilitaryConfig* militaryConfig, int32_t goldCost)
      : m_military(militaryConfig), m_goldCost(goldCost) {}
  GameActionMetrics MetricsValues() const override;
  const ::MilitaryConfig* Military() const { return m_military; }
  int32_t GoldCost() const { return m_goldCost; }
  // The decimal text of the army configuration's identity.
  std::string GUID() const;

 private:
  const ::MilitaryConfig* m_military;
  int32_t m_goldCost;
};

class GameActionHealAllUnits : public GameActionHealUnits {
 public:
  using GameActionHealUnits::GameActionHealUnits;
  std::optional<std::string> MetricsID() const override { return "Heal_All_Units"; }
};

class GameActionHealAssignedUnits : public GameActionHealUnits {
 public:
  using GameActionHealUnits::GameActionHealUnits;
  std::optional<std::string> MetricsID() const override { return "Heal_Assigned_Units"; }
};

class GameActionUnlockPower : public GameActionPlain<false> {
 public:
  GameActionUnlockPower(::PowerType powerType, int32_t rank) : m_rank(rank), m_powerType(powerType) {}
  std::optional<std::string> MetricsID() const override { return "Order_Unlock"; }
  GameActionMetrics MetricsValues() const override;

 private:
  int32_t m_rank;
  ::PowerType m_powerType;
};

class GameActionAssignPower : public GameActionPlain<false> {
 public:
  explicit GameActionAssignPower(::PowerType powerType) : m_powerType(powerType) {}
  std::optional<std::string> MetricsID() const override { return "Assign_Power"; }
  GameActionMetrics MetricsValues() const override;

 private:
  ::PowerType m_powerType;
};

// ---- crafting ----

class GameActionCraftingStepCompleted : public GameActionPlain<false> {
 public:
  GameActionCraftingStepCompleted(const VorudizovEdade::GridCell* gridCell, const VorudizovEdade::CraftingItem* item,
                                  std::string itemSubType, ::CraftingQualityType quality,
                                  const VorudizovEdade::ConstructionCost* cost)
      : m_quality(quality), m_gridCell(gridCell), m_item(item), m_itemSubType(std::move(itemSubType)), m_cost(cost) {}
  std::optional<std::string> MetricsID() const override { return "Crafting_Step_Completed"; }
  GameActionMetrics MetricsValues() const override;
  ::CraftingQualityType Quality() const { return m_quality; }
  // False without an item.
  bool IsCompleted() const;

 private:
  ::CraftingQualityType m_quality;
  const VorudizovEdade::GridCell* m_gridCell;
  const VorudizovEdade::CraftingItem* m_item;
  std::string m_itemSubType;
  const VorudizovEdade::ConstructionCost* m_cost;
};

class GameActionCraftedItemDestroyed : public GameActionPlain<false> {
 public:
  GameActionCraftedItemDestroyed(const VorudizovEdade::GridCell* gridCell, const VorudizovEdade::CraftingItem* item,
                                 std::string itemSubType, ::CraftingQualityType quality)
      : m_gridCell(gridCell), m_item(item), m_itemSubType(std::move(itemSubType)), m_quality(quality) {}
  std::optional<std::string> MetricsID() const override { return "Crafted_Item_Destroyed"; }
  GameActionMetrics MetricsValues() const override;

 private:
  const VorudizovEdade::GridCell* m_gridCell;
  const VorudizovEdade::CraftingItem* m_item;
  std::string m_itemSubType;
  ::CraftingQualityType m_quality;
};

class GameActionCraftedItemSold : public GameActionPlain<false> {
 public:
  GameActionCraftedItemSold(const VorudizovEdade::GridCell* gridCell, const VorudizovEdade::CraftingItem* item,
                            std::string itemSubType, ::CraftingQualityType quality, int32_t goldReward)
      : m_gridCell(gridCell), m_item(item), m_itemSubType(std::move(itemSubType)), m_quality(quality),
        m_goldReward(goldReward) {}
  std::optional<std::string> MetricsID() const override { return "Crafted_Item_Sold"; }
  GameActionMetrics MetricsValues() const override;

 private:
  const VorudizovEdade::GridCell* m_gridCell;
  const VorudizovEdade::CraftingItem* m_item;
  std::string m_itemSubType;
  ::CraftingQualityType m_quality;
  int32_t m_goldReward;
};

// ---- heraldry and name ----

template <class Attribute>
class GameActionAttributeUnlock : public GameActionPlain<false> {
 public:
  GameActionAttributeUnlock(Attribute attribute, int32_t index, int32_t cost)
      : m_index(index), m_cost(cost), m_attribute(attribute) {}
  GameActionMetrics MetricsValues() const override {
    return {{"Attribute", GameActionEnumValue::Of(m_attribute)},
            {"Index", m_index},
            {"Amount", m_cost},
            {"Resource", GameActionEnumValue::Of(ResourceType::Gold)}};
  }

 private:
  int32_t m_index;
  int32_t m_cost;
  Attribute m_attribute;
};

class GameActionCrestAttributeUnlock : public GameActionAttributeUnlock<VorudizovEdade::CrestAttributeType> {
 public:
  using GameActionAttributeUnlock::GameActionAttributeUnlock;
  std::optional<std::string> MetricsID() const override { return "Crest_Attribute_Unlock"; }
};

class GameActionPortraitAttributeUnlock : public GameActionAttributeUnlock<VorudizovEdade::PortraitAttributeType> {
 public:
  using GameActionAttributeUnlock::GameActionAttributeUnlock;
  std::optional<std::string> MetricsID() const override { return "Portrait_Attribute_Unlock"; }
};

// A crest or portrait applied: one value per attribute type, indexed by the
// type. The array must hold a value for every type; the record reports
// only those it holds.
template <class Attribute>
class GameActionAttributesConfiguration : public GameActionPlain<false> {
 public:
  GameActionAttributesConfiguration(std::vector<int32_t> attributes, int32_t cost, bool wasIllegal)
      : m_wasIllegal(wasIllegal), m_attributes(std::move(attributes)), m_cost(cost) {}
  GameActionMetrics MetricsValues() const override {
    GameActionMetrics values{{"Amount", m_cost},
                             {"Resource", GameActionEnumValue::Of(ResourceType::Gold)},
                             {"Was Illegal", static_cast<int32_t>(m_wasIllegal ? 1 : 0)}};
    const size_t count = std::min(m_attributes.size(), static_cast<size_t>(Attribute::Count));
    for (size_t i = 0; i < count; ++i)
      values.insert_or_assign(engine::EnumNames<Attribute>::to_string(static_cast<Attribute>(i)), m_attributes[i]);
    return values;
  }
  const std::vector<int32_t>& Attributes() const { return m_attributes; }

 private:
  bool m_wasIllegal;
  std::vector<int32_t> m_attributes;
  int32_t m_cost;
};

class GameActionCrestConfiguration : public GameActionAttributesConfiguration<VorudizovEdade::CrestAttributeType> {
 public:
  using GameActionAttributesConfiguration::GameActionAttributesConfiguration;
  std::optional<std::string> MetricsID() const override { return "Crest_Apply"; }
};

class GameActionPortraitConfiguration
    : public GameActionAttributesConfiguration<VorudizovEdade::PortraitAttributeType> {
 public:
  using GameActionAttributesConfiguration::GameActionAttributesConfiguration;
  std::optional<std::string> MetricsID() const override { return "Portrait_Apply"; }
};

class GameActionNameSelected : public GameActionPlain<false> {};

// ---- quests, missions, masters and content ----

class GameActionQuestAvailable : public GameActionPlain<false> {
 public:
  // objectives may be null.
  GameActionQuestAvailable(std::string quest, const std::vector<VorudizovEdade::ActiveQuestObjective>* objectives)
      : m_quest(std::move(quest)), m_objectives(objectives) {}
  std::optional<std::string> MetricsID() const override { return "Quest_Available"; }
  GameActionMetrics MetricsValues() const override;

 private:
  std::string m_quest;
  const std::vector<VorudizovEdade::ActiveQuestObjective>* m_objectives;
};

class GameActionMissionChanged : public GameActionPlain<false> {
 public:
  GameActionMissionChanged(::MissionType missionType, std::string name, std::string id)
      : m_changedMissionType(missionType), m_missionName(std::move(name)), m_missionID(std::move(id)) {}
  std::optional<std::string> MetricsID() const override { return "Mission_Changed"; }
  GameActionMetrics MetricsValues() const override;

 private:
  ::MissionType m_changedMissionType;
  std::string m_missionName;
  std::string m_missionID;
};

class GameActionMasterObjectiveStarted : public GameActionPlain<false> {
 public:
  explicit GameActionMasterObjectiveStarted(::MasterType masterType) : m_masterType(masterType) {}
  std::optional<std::string> MetricsID() const override { return "Master_Objective_Started"; }
  GameActionMetrics MetricsValues() const override {
    return {{"Master_Type", GameActionEnumValue::Of(m_masterType)}};
  }
  ::MasterType MasterType() const { return m_masterType; }

 private:
  ::MasterType m_masterType;
};

class GameActionMasterDemandsComplete : public GameActionPlain<false> {
 public:
  explicit GameActionMasterDemandsComplete(::MasterType masterType) : MasterType(masterType) {}
  std::optional<std::string> MetricsID() const override { return "Master_Demands_complete"; }
  GameActionMetrics MetricsValues() const override { return {{"Master_Type", GameActionEnumValue::Of(MasterType)}}; }

  const ::MasterType MasterType;
};

class GameActionUnlockGatedContent : public GameActionPlain<false> {
 public:
  explicit GameActionUnlockGatedContent(::GatedContentType type) : m_contentType(type) {}
  std::optional<std::string> MetricsID() const override { return "Unlock_Content"; }
  GameActionMetrics MetricsValues() const override {
    return {{"Unlocked_Content_Type", GameActionEnumValue::Of(m_contentType)}};
  }
  ::GatedContentType GatedContentType() const { return m_contentType; }

 private:
  ::GatedContentType m_contentType;
};

// ---- resources ----

class GameActionCurrencyExchange : public GameActionPlain<false> {
 public:
  GameActionCurrencyExchange(::ResourceType resourceSource, int32_t sourceAmount, ::ResourceType resourceTarget,
                             int32_t targetAmount)
      : m_sourceResource(resourceSource), m_sourceAmount(sourceAmount), m_resourceTarget(resourceTarget),
        m_targetAmount(targetAmount) {}
  std::optional<std::string> MetricsID() const override { return "Currency_Exchange"; }
  GameActionMetrics MetricsValues() const override;
  ::ResourceType SourceResource() const { return m_sourceResource; }
  int32_t SourceAmount() const { return m_sourceAmount; }

 private:
  ::ResourceType m_sourceResource;
  int32_t m_sourceAmount;
  ::ResourceType m_resourceTarget;
  int32_t m_targetAmount;
};

class GameActionDailyRewardPickedUp : public GameActionPlain<true> {
 public:
  GameActionDailyRewardPickedUp(int32_t day, ::ResourceType type, int32_t amount)
      : m_resourceType(type), m_amount(amount), m_currentDay(day) {}
  std::optional<std::string> MetricsID() const override { return "Daily_Reward_Picked_Up"; }
  GameActionMetrics MetricsValues() const override;

 private:
  ::ResourceType m_resourceType;
  int32_t m_amount;
  int32_t m_currentDay;
};

class GameActionInitialResources : public GameActionPlain<false> {
 public:
  GameActionInitialResources(int32_t goldAmount, int32_t silver, int32_t stone, int32_t wood, int32_t food,
                             bool calledOnTutorialFinished)
      : m_golAmount(goldAmount), m_silver(silver), m_stone(stone), m_wood(wood), m_food(food),
        m_calledOnTutorialFinished(calledOnTutorialFinished) {}
  std::optional<std::string> MetricsID() const override { return "Initial_Resources_On_Realm_Load"; }
  GameActionMetrics MetricsValues() const override;

 private:
  int32_t m_golAmount;
  int32_t m_silver;
  int32_t m_stone;
  int32_t m_wood;
  int32_t m_food;
  bool m_calledOnTutorialFinished;
};

class GameActionPlayerResourcesChanged : public GameActionPlain<false> {};

// ---- seasons, purchases and the outpost event ----

class GameActionPlayerSetSeason : public GameActionPlain<false> {
 public:
  GameActionPlayerSetSeason(::SeasonType oldSeason, ::SeasonType newSeason, int32_t goldCost)
      : m_oldSeason(oldSeason), m_newSeason(newSeason), m_goldCost(goldCost) {}
  std::optional<std::string> MetricsID() const override { return "Player_Set_Season"; }
  GameActionMetrics MetricsValues() const override;

 private:
  ::SeasonType m_oldSeason;
  ::SeasonType m_newSeason;
  int32_t m_goldCost;
};

class GameActionCourtAdvisorBought : public GameActionPlain<false> {
 public:
  GameActionCourtAdvisorBought(int32_t duration, int32_t goldCost) : m_duration(duration), m_goldCost(goldCost) {}
  std::optional<std::string> MetricsID() const override { return "Court_Advisor_Bought"; }
  GameActionMetrics MetricsValues() const override;
  int32_t Duration() const { return m_duration; }
  int32_t GoldCost() const { return m_goldCost; }

 private:
  int32_t m_duration;
  int32_t m_goldCost;
};

class GameActionSuccessfulPayment : public GameActionPlain<false> {
 public:
  GameActionSuccessfulPayment(int32_t itemIndex, int32_t goldAmount, int32_t honorLevel, int32_t pvpRank,
                              ::CurrencyType currency, int32_t price)
      : m_currency(currency), m_itemIndex(itemIndex), m_goldAmount(goldAmount), m_honorLevel(honorLevel),
        m_pvpRank(pvpRank), m_price(price) {}
  std::optional<std::string> MetricsID() const override { return "Successful_Payment"; }
  GameActionMetrics MetricsValues() const override;

 private:
  ::CurrencyType m_currency;
  int32_t m_itemIndex;
  int32_t m_goldAmount;
  int32_t m_honorLevel;
  int32_t m_pvpRank;
  int32_t m_price;
};

class GameActionOutpostTicketBought : public GameActionPlain<false> {
 public:
  GameActionOutpostTicketBought(std::string islandName, int32_t index, int32_t cost)
      : m_islandName(std::move(islandName)), m_index(index), m_cost(cost) {}
  std::optional<std::string> MetricsID() const override { return "Outpost_Ticket_Bought"; }
  GameActionMetrics MetricsValues() const override;

 private:
  std::string m_islandName;
  int32_t m_index;
  int32_t m_cost;
};

class GameActionOutpostShipmentMade : public GameActionPlain<false> {
 public:
  GameActionOutpostShipmentMade(std::string islandName, int32_t weekIndex)
      : m_islandName(std::move(islandName)), m_weekIndex(weekIndex) {}
  std::optional<std::string> MetricsID() const override { return "Outpost_Shipment_Made"; }
  GameActionMetrics MetricsValues() const override {
    return {{"Island", m_islandName}, {"Week", m_weekIndex}};
  }

 private:
  std::string m_islandName;
  int32_t m_weekIndex;
};
