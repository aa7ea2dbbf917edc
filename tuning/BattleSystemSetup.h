/*
 * Models the game's tuning data as one large record that owns a tree of smaller records, and
 * declares the lookups that answer rule questions from it. Each record type lists its members once
 * in a CommaFields template, and the order of that list fixes which word of the text belongs to
 * which member. Data therefore flows from the text through the nested CommaFields lists into the
 * arrays and owned pointers, and from there out through the const lookups. The lookups share these
 * tables as their only state, so the record has to be filled before they are called. Rules that
 * need no table are static and work without a record.
 */
#pragma once
// The game tuning record: every number of the battle rules, the army
// progression, the shop, the missions and the realm's economy that the
// servers decide. Sent as one comma record line; read once and then only
// queried.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "tuning/AdvisorEffectType.h"
#include "tuning/ArmourType.h"
#include "tuning/BattleType.h"
#include "tuning/BattlefieldType.h"
#include "tuning/CellActionType.h"
#include "tuning/CommaRecord.h"
#include "tuning/ConstructionCost.h"
#include "tuning/ConsumableType.h"
#include "tuning/ContactWeaponType.h"
#include "tuning/CraftingItemType.h"
#include "tuning/CraftingQualityType.h"
#include "tuning/CrestConfig.h"
#include "tuning/CurrencyType.h"
#include "tuning/DifficultyType.h"
#include "tuning/EquipmentItemType.h"
#include "tuning/EquipmentType.h"
#include "tuning/GatedContentType.h"
#include "tuning/GoldCostType.h"
#include "tuning/GridCellType.h"
#include "tuning/HonorObjectiveType.h"
#include "tuning/MasterEffectType.h"
#include "tuning/MasterObjective.h"
#include "tuning/MasterType.h"
#include "tuning/MeleeType.h"
#include "tuning/PowerType.h"
#include "tuning/RangeWeaponType.h"
#include "tuning/ResourceType.h"
#include "tuning/SeasonType.h"
#include "tuning/ShieldType.h"
#include "tuning/SkillType.h"
#include "tuning/StatType.h"
#include "tuning/UnitType.h"

// A forward declaration is enough because this header only uses the type through references and an
// alias. Code that looks inside a unit needs the full definition.
class MilitaryConfigUnit;

// Enumerations that belong to the record; BattleSystemSetup names them as
// nested types.
#define BATTLE_SYSTEM_SETUP_SOURCE_TYPE_VALUES(V, A) V(Free) V(Consumable) V(Building) V(NPC)
// The name lists pass plain names through V and names with an explicit value through A. In the
// gold reward list None and Count both carry 4, so the two compare equal and cannot be told apart.
ENGINE_ENUM(BattleSystemSetupSourceType, int32_t, BATTLE_SYSTEM_SETUP_SOURCE_TYPE_VALUES)
#define PLAYER_GOLD_REWARD_TYPES_VALUES(V, A) \
  V(StartingGold) V(RegistrationGold) V(CrossPlatformGold) V(RealmResetCompensation) A(None, 4) A(Count, 4)
ENGINE_ENUM(BattleSystemSetupPlayerGoldRewardTypes, int32_t, PLAYER_GOLD_REWARD_TYPES_VALUES)
#define CAN_UPGRADE_MESSAGE_TYPE_VALUES(V, A)                                                                \
  V(Possible) V(InsufficientExperience) V(NeedToUpgradeRank) V(MaxedOut) V(Detached)                         \
  V(NeedToCompleteUpgradesBeforeUpgradingDifferentSKill) V(NeedToReachMinimumStatUpgrades) V(NeedToLevelUpBuilding) \
  V(CantUpgrade) V(AlreadySpentPointsOnAnotherSkill)
ENGINE_ENUM(BattleSystemSetupCanUpgradeMessageType, int32_t, CAN_UPGRADE_MESSAGE_TYPE_VALUES)
#define OUTPOST_SHIPS_COST_TYPE_VALUES(V, A) V(Longship) V(SmallFleet) V(LargeFleet) V(Count)
ENGINE_ENUM(OutpostSetupShipsCostType, int32_t, OUTPOST_SHIPS_COST_TYPE_VALUES)
#define OUTPOST_REWARD_MULTIPLIER_TYPE_VALUES(V, A) V(First) V(Second) V(Third) V(Top10) V(Top35) V(Count)
ENGINE_ENUM(OutpostSetupRewardMultiplierType, int32_t, OUTPOST_REWARD_MULTIPLIER_TYPE_VALUES)

class BattleSystemSetup : public CommaRecord<BattleSystemSetup> {
 public:
  using SourceType = BattleSystemSetupSourceType;
  using PlayerGoldRewardTypes = BattleSystemSetupPlayerGoldRewardTypes;
  using CanUpgradeMessageType = BattleSystemSetupCanUpgradeMessageType;

  static constexpr std::string_view TutorialPlayerMissionName = "FTUEPlayerArmy";
  static constexpr std::string_view TutorialEnemyMissionName = "FTUEBanditCamp";
  // The same text as TutorialEnemyMissionName, so a comparison with either constant matches both.
  // Change the two together if they are to stay equal.
  static constexpr std::string_view TutorialBattleID = "FTUEBanditCamp";
  static constexpr int32_t ArmySlotCountX = 3;
  static constexpr int32_t ArmySlotCountY = 3;
  // ArmySlotCountX times ArmySlotCountY, 3 * 3 = 9. It is written as a literal, so it does not
  // follow when one of the two factors changes.
  static constexpr int32_t FullArmySize = 9;
  // Together with the 3 columns of the battle line this gives the 9 columns of the mission tables:
  // 3 + 6 = 9. MissionSetup spells that 9 out itself, so a change here must be repeated there.
  static constexpr int32_t ArmyReserveSlotCountX = 6;
  // Equals the six slots that MissionSetup::Powers starts with, which are also a literal there.
  static constexpr int32_t ArmyMaxPowerCount = 6;
  static constexpr int32_t UnitMaxSkillCount = 3;
  static constexpr int32_t UnitRankCount = 3;
  static constexpr int32_t SkillRankCount = 3;
  static constexpr int32_t PowerRankCount = 3;
  static constexpr int32_t EquipmentTypeCount = 5;
  static constexpr int32_t EquipmentRowCount = 4;
  static constexpr int32_t MiniminStatUpgradesPerRank = 5;
  static constexpr int32_t PlayerMaxPowerCount = 3;
  static constexpr int32_t MinimumSoldierUnitCountForBattle = 5;
  // Equals the starting length of CraftingSetup::StageResources, which repeats the 5 as a literal.
  static constexpr int32_t CraftingStageCount = 5;
  // Equals the starting length of CraftingSetup::Crafts, again repeated there as a literal.
  static constexpr int32_t CraftingTypeCount = 4;
  static constexpr int32_t BuildingTierCount = 3;
  static constexpr std::string_view Comma = ",";

  // ---- nested records of the battle and army sections ----

  struct UnitSetup : CommaRecord<UnitSetup> {
    // One entry of UnitSetup::Skills. Type comes before Rank in the text, and both are needed to
    // make an entry complete.
    struct SkillSetup : CommaRecord<SkillSetup> {
      SkillType Type{};
      int32_t Rank = 0;
      template <class Self, class Io>
      static void CommaFields(Self& s, Io& io) {
        io(s.Type);
        io(s.Rank);
      }
    };

    UnitType Type{};
    int32_t TierIndex = 0;
    ::MeleeType MeleeType{};
    // Width and depth of the soldier block before rank is applied. GetSoldierCount is the place
    // that turns them into the block for a given rank, so read these directly only when the base
    // size is wanted.
    int32_t SoldierCountX = 0;
    int32_t SoldierCountY = 0;
    int32_t Attack = 0;
    int32_t Defence = 0;
    int32_t RangeAttack = 0;
    int32_t Charge = 0;
    int32_t DisciplinePercent = 0;
    ContactWeaponType ContactWeapon{};
    RangeWeaponType RangeWeapon{};
    ShieldType Shield{};
    ArmourType Armour{};
    SourceType Source{};
    bool Unique = false;
    // The unit setup owns its skill entries. The array starts empty, so code that takes a skill
    // index has to check it against the real length and not assume UnitMaxSkillCount entries.
    CommaArray<std::unique_ptr<SkillSetup>> Skills;
    int32_t PurchaseCost = 0;
    int32_t ArtilleryProjectileCount = 0;
    int32_t ArtilleryImpactRadius = 0;
    int32_t ArtilleryDamageRadius = 0;
    int32_t ArtilleryReloadTime = 0;

    // The soldier block at a rank: militia keep their depth, others gain a line per rank.
    void GetSoldierCount(int32_t rank, int32_t& countX, int32_t& countY) const;

    // Self is deduced, so the same list can serve a const record and a mutable one. The calls to
    // io define the position of each field: a new field needs its own line here, and inserting it
    // in the middle moves each later word by one, so text and code must change together.
    template <class Self, class Io>
    static void CommaFields(Self& s, Io& io) {
      io(s.Type);
      io(s.TierIndex);
      io(s.MeleeType);
      io(s.SoldierCountX);
      io(s.SoldierCountY);
      io(s.Attack);
      io(s.Defence);
      io(s.RangeAttack);
      io(s.Charge);
      io(s.DisciplinePercent);
      io(s.ContactWeapon);
      io(s.RangeWeapon);
      io(s.Shield);
      io(s.Armour);
      io(s.Source);
      io(s.Unique);
      io(s.Skills);
      io(s.PurchaseCost);
      io(s.ArtilleryProjectileCount);
      io(s.ArtilleryImpactRadius);
      io(s.ArtilleryDamageRadius);
      io(s.ArtilleryReloadTime);
    }
  };

  struct PowerSetup : CommaRecord<PowerSetup> {
    int32_t Index = 0;
    // Empty until the record is filled, so no rank has a value before that.
    CommaArray<int32_t> RankValues;
    // One duration for the whole power. Unlike RankValues it has no entry per rank, although
    // GetPowerActiveDuration and GetPowerRefreshDuration both take a rank.
    int32_t ActiveDuration = 0;
    int32_t RefreshDuration = 0;
    template <class Self, class Io>
    static void CommaFields(Self& s, Io& io) {
      io(s.Index);
      io(s.RankValues);
      io(s.ActiveDuration);
      io(s.RefreshDuration);
    }
  };

  struct ConsumableSetup : CommaRecord<ConsumableSetup> {
    int32_t Value = 0;
    int32_t Cost = 0;
    template <class Self, class Io>
    static void CommaFields(Self& s, Io& io) {
      io(s.Value);
      io(s.Cost);
    }
  };

  // Pairs one overall maximum with a list of values per rank. Two tables of these exist in the
  // main record, one for charge and one for the other stats, so a limit must be taken from the
  // table that fits the stat.
  struct StatLimitSetup : CommaRecord<StatLimitSetup> {
    int32_t Max = 0;
    CommaArray<int32_t> RankValues;
    template <class Self, class Io>
    static void CommaFields(Self& s, Io& io) {
      io(s.Max);
      io(s.RankValues);
    }
  };

  struct EquipmentSetup : CommaRecord<EquipmentSetup> {
    int32_t Value = 0;
    int32_t Cost = 0;
    template <class Self, class Io>
    static void CommaFields(Self& s, Io& io) {
      io(s.Value);
      io(s.Cost);
    }
  };

  struct ShopPackageSetup : CommaRecord<ShopPackageSetup> {
    int32_t GoldAmount = 0;
    // Prices are whole cents, which avoids rounding in floating point: 499 stands for 4.99. The
    // three currencies are stored as separate prices and nothing in this record converts one into
    // another.
    int32_t CostCentsInUsd = 0;
    int32_t CostCentsInGbp = 0;
    int32_t CostCentsInEur = 0;
    // The result is in hundredths of the chosen currency, so divide by 100 only for display.
    int32_t GetCost(CurrencyType currency) const;
    template <class Self, class Io>
    static void CommaFields(Self& s, Io& io) {
      io(s.GoldAmount);
      io(s.CostCentsInUsd);
      io(s.CostCentsInGbp);
      io(s.CostCentsInEur);
    }
  };

  struct ActionCompleteCost : CommaRecord<ActionCompleteCost> {
    GridCellType CellType{};  // None marks a default rule
    CellActionType ActionType{};
    ::ResourceType ResourceType{};
    int32_t Multiplier = 0;
    // Declaring the constructor below removes the implicit default one, so it is asked for again
    // here. Without it an empty rule could not be created first and filled afterwards.
    ActionCompleteCost() = default;
    ActionCompleteCost(GridCellType cellType, CellActionType actionType, ::ResourceType resourceType,
                       int32_t multiplier)
        : CellType(cellType), ActionType(actionType), ResourceType(resourceType), Multiplier(multiplier) {}
    // Both enum members named like their type are written with a leading :: in the declarations,
    // because inside the struct the member name hides the type name.
    template <class Self, class Io>
    static void CommaFields(Self& s, Io& io) {
      io(s.CellType);
      io(s.ActionType);
      io(s.ResourceType);
      io(s.Multiplier);
    }
  };

  // ---- nested records of the mission, reward and realm sections ----

  struct MissionSetup : CommaRecord<MissionSetup> {
    CommaString Name;
    int32_t ArmyRank = 0;
    CommaString NameStringID;
    int32_t AITier = 0;
    BattlefieldType Battlefield{};
    ::ResourceType ResourceReward{};
    // [slot column 0..8 (0..2 the battle line, 3..8 the reserve), slot row 0..2]
    CommaArray2D<UnitType> UnitTypes = Array2D<UnitType>(9, 3);
    // Runs parallel to UnitTypes: the same [column, row] pair gives the type in one table and its
    // tier in the other. For example [4, 1] is the second reserve column, middle row, in both.
    // Resizing or reordering one without the other would pair units with the wrong tiers.
    CommaArray2D<int32_t> UnitTiers = Array2D<int32_t>(9, 3);
    // Six default-valued slots, not an empty list, so the length does not tell how many powers a
    // mission really uses.
    CommaArray<PowerType> Powers = std::vector<PowerType>(6);
    // Null until a crest is supplied, so check it before use. The leading :: reaches the global
    // type, which the member of the same name would otherwise hide.
    std::unique_ptr<::CrestConfig> CrestConfig;
    template <class Self, class Io>
    static void CommaFields(Self& s, Io& io) {
      io(s.Name);
      io(s.ArmyRank);
      io(s.NameStringID);
      io(s.AITier);
      io(s.Battlefield);
      io(s.ResourceReward);
      io(s.UnitTypes);
      io(s.UnitTiers);
      io(s.Powers);
      io(s.CrestConfig);
    }
  };

  struct QuestSetup : CommaRecord<QuestSetup> {
    CommaString Name;
    CommaString NameStringID;
    int32_t CompletionReward = 0;
    // Ten empty names to start with. Entry i belongs with entry i of MissionRepeats, so the two
    // arrays must keep the same length and order.
    CommaArray<CommaString> MissionNames = std::vector<CommaString>(10);
    CommaArray<int32_t> MissionRepeats = std::vector<int32_t>(10);
    template <class Self, class Io>
    static void CommaFields(Self& s, Io& io) {
      io(s.Name);
      io(s.NameStringID);
      io(s.CompletionReward);
      io(s.MissionNames);
      io(s.MissionRepeats);
    }
  };

  struct RewardSetup : CommaRecord<RewardSetup> {
    // The parentheses make 30 zeroes; braces would make a single element with the value 30. The
    // same form is used for the other sized arrays of these records.
    CommaArray<int32_t> Silver = std::vector<int32_t>(30);
    CommaArray<int32_t> SilverModifier = std::vector<int32_t>(5);
    // The starting shape of 30 by 5 repeats the lengths of Silver and SilverModifier. Check all
    // three when one of them is resized.
    CommaArray2D<int32_t> ArmyVsMissionRanks = Array2D<int32_t>(30, 5);
    template <class Self, class Io>
    static void CommaFields(Self& s, Io& io) {
      io(s.Silver);
      io(s.SilverModifier);
      io(s.ArmyVsMissionRanks);
    }
  };

  struct HealSetup : CommaRecord<HealSetup> {
    int32_t UnitWoundedPercentage = 0;
    int32_t HealCostForSingleUnit = 0;
    int32_t MilitiaWaitingMinutes = 0;
    int32_t MilitiaCostValue = 0;
    // Recruited units have three waiting times and, at the same index, three costs in
    // RecruitedUnitCostValue, while militia have a single value of each.
    CommaArray<int32_t> RecruitedUnitWaitingMinutes = std::vector<int32_t>(3);
    CommaArray<int32_t> RecruitedUnitCostValue = std::vector<int32_t>(3);
    // Dividing by 100.0f keeps the fraction: 25 gives 0.25, where integer division would give 0.
    // The value is not clamped, so 150 would give 1.5.
    float UnitWoundedFraction() const { return static_cast<float>(UnitWoundedPercentage) / 100.0f; }
    template <class Self, class Io>
    static void CommaFields(Self& s, Io& io) {
      io(s.UnitWoundedPercentage);
      io(s.HealCostForSingleUnit);
      io(s.MilitiaWaitingMinutes);
      io(s.MilitiaCostValue);
      io(s.RecruitedUnitWaitingMinutes);
      io(s.RecruitedUnitCostValue);
    }
  };

  // Twelve arrays indexed by SeasonType.
  struct SeasonModifiersSetup : CommaRecord<SeasonModifiersSetup> {
    // Four slots, one per season, all 0 until the record is filled. A modifier of 0 in a default
    // record is therefore an unset value and not a tuned one.
    CommaArray<int32_t> WaterSourceUpdateTime = std::vector<int32_t>(4);
    CommaArray<int32_t> WaterEvaporationTime = std::vector<int32_t>(4);
    CommaArray<int32_t> WaterMaxTravelStart = std::vector<int32_t>(4);
    CommaArray<int32_t> WaterMaxTravelEnd = std::vector<int32_t>(4);
    CommaArray<int32_t> CropGrowthTimeModifiers = std::vector<int32_t>(4);
    CommaArray<int32_t> TreeGrowthTimeModifiers = std::vector<int32_t>(4);
    CommaArray<int32_t> GrassGrowthTimeModifiers = std::vector<int32_t>(4);
    CommaArray<int32_t> TavernProductionTimeModifiers = std::vector<int32_t>(4);
    CommaArray<int32_t> BlacksmithProductionTimeModifiers = std::vector<int32_t>(4);
    CommaArray<int32_t> QuarryCollectionTimeModifiers = std::vector<int32_t>(4);
    CommaArray<int32_t> ConstructionTimeModifiers = std::vector<int32_t>(4);
    CommaArray<int32_t> ButcherCattleModifiers = std::vector<int32_t>(4);
    template <class Self, class Io>
    static void CommaFields(Self& s, Io& io) {
      io(s.WaterSourceUpdateTime);
      io(s.WaterEvaporationTime);
      io(s.WaterMaxTravelStart);
      io(s.WaterMaxTravelEnd);
      io(s.CropGrowthTimeModifiers);
      io(s.TreeGrowthTimeModifiers);
      io(s.GrassGrowthTimeModifiers);
      io(s.TavernProductionTimeModifiers);
      io(s.BlacksmithProductionTimeModifiers);
      io(s.QuarryCollectionTimeModifiers);
      io(s.ConstructionTimeModifiers);
      io(s.ButcherCattleModifiers);
    }
  };

  struct HonorObjective : CommaRecord<HonorObjective> {
    HonorObjectiveType ObjectiveType{};
    int32_t BaseHonorValue = 0;
    // Decides how BaseHonorValue is read. With 200 stored, true means a factor of 2 and false
    // means 200 points, so the two must be set together.
    bool HonorValueIsPercentage = false;
    HonorObjective() = default;
    // Sets all three members at once, so an objective built in code cannot be left with a value
    // but no decision on whether it is a percentage.
    HonorObjective(HonorObjectiveType objectiveType, int32_t honorValue, bool isPercentage)
        : ObjectiveType(objectiveType), BaseHonorValue(honorValue), HonorValueIsPercentage(isPercentage) {}
    // BaseHonorValue / 100 when it is a percentage, else BaseHonorValue.
    float GetHonorValue() const;
    template <class Self, class Io>
    static void CommaFields(Self& s, Io& io) {
      io(s.ObjectiveType);
      io(s.BaseHonorValue);
      io(s.HonorValueIsPercentage);
    }
  };

  struct HonorLevelReward : CommaRecord<HonorLevelReward> {
    int32_t Level = 0;
    int32_t RequiredHonor = 0;
    int32_t GoldReward = 0;
    // Starts empty, so a level can carry gold alone. Loop over the entries and do not expect a
    // first one.
    CommaArray<GatedContentType> ContentRewards;
    template <class Self, class Io>
    static void CommaFields(Self& s, Io& io) {
      io(s.Level);
      io(s.RequiredHonor);
      io(s.GoldReward);
      io(s.ContentRewards);
    }
  };

  struct MasterDetails : CommaRecord<MasterDetails> {
    ::MasterType MasterType{};
    MasterEffectType EffectType{};
    int32_t EffectValue = 0;
    CommaArray<GridCellType> LegalBuildings;
    // Owned by these details and null in a default-built record.
    std::unique_ptr<MasterObjective> Objective;
    MasterDetails() = default;
    // Takes ownership of the objective and the building list by moving them in, so the caller has
    // to pass the objective with std::move and holds null afterwards. The objective is the second
    // parameter but the last member: the initialisers follow the order of declaration, which is
    // the order in which members are really set.
    MasterDetails(::MasterType masterType, std::unique_ptr<MasterObjective> objective, MasterEffectType effectType,
                  int32_t effectValue, std::vector<GridCellType> legalBuildings)
        : MasterType(masterType),
          EffectType(effectType),
          EffectValue(effectValue),
          LegalBuildings(std::move(legalBuildings)),
          Objective(std::move(objective)) {}
    // Answers for this one master only, as LegalBuildings is kept per master. It is const and
    // changes nothing, so it does not reserve the building.
    bool CanOccupyBuilding(GridCellType cellType) const;
    template <class Self, class Io>
    static void CommaFields(Self& s, Io& io) {
      io(s.MasterType);
      io(s.EffectType);
      io(s.EffectValue);
      io(s.LegalBuildings);
      io(s.Objective);
    }
  };

  struct OutpostSetup : CommaRecord<OutpostSetup> {
    using ShipsCostType = OutpostSetupShipsCostType;
    using RewardMultiplierType = OutpostSetupRewardMultiplierType;

    // Can be filled in two ways that are not interchangeable: from its own comma record, where the
    // two resource sets are nested records, or from a flat list of words through the constructor
    // below.
    struct OutpostMapSetup : CommaRecord<OutpostMapSetup> {
      CommaString MapName;
      CommaString SceneName;
      SeasonType Season{};
      // Null in a default-built setup. In the flat word list it corresponds to words 4 to 8, after
      // the map name, scene name and season.
      std::unique_ptr<VorudizovEdade::ConstructionCost> StartResources;
      // Also null by default. It corresponds to words 9 to 13 of the flat list, and its five
      // resources differ from those of StartResources: crafting material takes part and gold does
      // not.
      std::unique_ptr<VorudizovEdade::ConstructionCost> ShipmentDesc;
      // Words 14 to 16 of the flat list, which completes the count: 3 + 5 + 5 + 3 = 16. The three
      // slots match the three names before Count in ShipsCostType.
      CommaArray<int32_t> ShipCosts = std::vector<int32_t>(3);
      OutpostMapSetup() = default;
      // From 16 plain words: map name, scene name, season (name or number),
      // start Gold, Silver, Food, Stone, Wood, shipment Silver, Food, Stone,
      // Wood, CraftingMaterial, and the three ship costs. FormatError when a
      // word is missing or malformed.
      explicit OutpostMapSetup(const std::vector<std::string>& words);
      template <class Self, class Io>
      static void CommaFields(Self& s, Io& io) {
        io(s.MapName);
        io(s.SceneName);
        io(s.Season);
        io(s.StartResources);
        io(s.ShipmentDesc);
        io(s.ShipCosts);
      }
    };

    int32_t ResourceCap = 0;
    // Five slots, matching the five names before Count in RewardMultiplierType: First, Second,
    // Third, Top10 and Top35. A new reward band needs a change in both places.
    CommaArray<int32_t> RewardPercentages = std::vector<int32_t>(5);
    CommaArray<std::unique_ptr<OutpostMapSetup>> MapSetups;
    template <class Self, class Io>
    static void CommaFields(Self& s, Io& io) {
      io(s.ResourceCap);
      io(s.RewardPercentages);
      io(s.MapSetups);
    }
  };

  struct InvadersSetup : CommaRecord<InvadersSetup> {
    int32_t RegionTrigger = 0;
    int32_t Frequency = 0;
    int32_t Chances = 0;
    int32_t Invaders = 0;
    CommaArray<int32_t> MaxInvaders;
    int32_t HexRangeIs2Chance = 0;
    // From here on the limits come in pairs, Min directly before Max. All are plain integers, so
    // two swapped lines in CommaFields would still read without an error and silently exchange the
    // limits.
    int32_t LootingtimeMin = 0;
    int32_t LootingtimeMax = 0;
    int32_t LootingratioMin = 0;
    int32_t LootingratioMax = 0;
    int32_t InvadersTributeMin = 0;
    int32_t InvadersTributeMax = 0;
    int32_t AttackTimeMin = 0;
    int32_t AttackTimeMax = 0;
    int32_t RaidersTributeMin = 0;
    int32_t RaidersTributeMax = 0;
    int32_t CastleLootingRatioMin = 0;
    int32_t CastleLootingRatioMax = 0;
    // Names are kept in separate lists for 3, 4, 5 and 6 regions, first for invaders and then for
    // raiders. There is no list for other region counts, so a caller has to decide what happens
    // below 3 and above 6.
    CommaArray<CommaString> Regions3Invaders;
    CommaArray<CommaString> Regions4Invaders;
    CommaArray<CommaString> Regions5Invaders;
    CommaArray<CommaString> Regions6Invaders;
    CommaArray<CommaString> Regions3Raiders;
    CommaArray<CommaString> Regions4Raiders;
    CommaArray<CommaString> Regions5Raiders;
    CommaArray<CommaString> Regions6Raiders;
    template <class Self, class Io>
    static void CommaFields(Self& s, Io& io) {
      io(s.RegionTrigger);
      io(s.Frequency);
      io(s.Chances);
      io(s.Invaders);
      io(s.MaxInvaders);
      io(s.HexRangeIs2Chance);
      io(s.LootingtimeMin);
      io(s.LootingtimeMax);
      io(s.LootingratioMin);
      io(s.LootingratioMax);
      io(s.InvadersTributeMin);
      io(s.InvadersTributeMax);
      io(s.AttackTimeMin);
      io(s.AttackTimeMax);
      io(s.RaidersTributeMin);
      io(s.RaidersTributeMax);
      io(s.CastleLootingRatioMin);
      io(s.CastleLootingRatioMax);
      io(s.Regions3Invaders);
      io(s.Regions4Invaders);
      io(s.Regions5Invaders);
      io(s.Regions6Invaders);
      io(s.Regions3Raiders);
      io(s.Regions4Raiders);
      io(s.Regions5Raiders);
      io(s.Regions6Raiders);
    }
  };

  struct CraftingSetup : CommaRecord<CraftingSetup> {
    struct Craft : CommaRecord<Craft> {
      CraftingItemType Type{};
      int32_t CraftingMaterialCount = 0;
      int32_t GoldCostMulitplier = 0;
      int32_t Quality1 = 0;
      int32_t Quality2 = 0;
      int32_t Quality3 = 0;
      template <class Self, class Io>
      static void CommaFields(Self& s, Io& io) {
        io(s.Type);
        io(s.CraftingMaterialCount);
        io(s.GoldCostMulitplier);
        io(s.Quality1);
        io(s.Quality2);
        io(s.Quality3);
      }
    };
    // Chances and Quality both hold three entries, and Value applies to the whole group. Keep the
    // two arrays at the same length when editing the data.
    struct CraftingChances : CommaRecord<CraftingChances> {
      int32_t Value = 0;
      CommaArray<int32_t> Chances = std::vector<int32_t>(3);
      CommaArray<int32_t> Quality = std::vector<int32_t>(3);
      template <class Self, class Io>
      static void CommaFields(Self& s, Io& io) {
        io(s.Value);
        io(s.Chances);
        io(s.Quality);
      }
    };
    struct ResultBoundaries : CommaRecord<ResultBoundaries> {
      CraftingQualityType ResultType{};
      int32_t Value = 0;
      template <class Self, class Io>
      static void CommaFields(Self& s, Io& io) {
        io(s.ResultType);
        io(s.Value);
      }
    };

    // The array starts with four null pointers, not four empty crafts. Its length is already right
    // before anything is filled in, so test the pointer and not the size. CraftingChanceValues and
    // CraftResultBoundaries start the same way with two and three nulls.
    CommaArray<std::unique_ptr<Craft>> Crafts = std::vector<std::unique_ptr<Craft>>(4);
    CommaArray<::ResourceType> StageResources = std::vector<::ResourceType>(5);
    CommaArray<std::unique_ptr<CraftingChances>> CraftingChanceValues =
        std::vector<std::unique_ptr<CraftingChances>>(2);
    CommaArray<std::unique_ptr<ResultBoundaries>> CraftResultBoundaries =
        std::vector<std::unique_ptr<ResultBoundaries>>(3);
    int32_t ProductionTime = 0;
    int32_t CraftsmanSpeedup = 0;
    int32_t Gold = 0;
    template <class Self, class Io>
    static void CommaFields(Self& s, Io& io) {
      io(s.Crafts);
      io(s.StageResources);
      io(s.CraftingChanceValues);
      io(s.CraftResultBoundaries);
      io(s.ProductionTime);
      io(s.CraftsmanSpeedup);
      io(s.Gold);
    }
  };

  struct DailyRewardSetup : CommaRecord<DailyRewardSetup> {
    struct Resource : CommaRecord<Resource> {
      CommaArray<int32_t> Amounts = std::vector<int32_t>(3);
      // The resource is named by text here, not by the ResourceType enum used elsewhere, so a
      // misspelt name is not caught while the word is read as an enum would be.
      CommaString TypeName;
      int32_t Chance = 0;
      template <class Self, class Io>
      static void CommaFields(Self& s, Io& io) {
        io(s.Amounts);
        io(s.TypeName);
        io(s.Chance);
      }
    };
    // The resources belong to this one reward setup, and MinID and MaxID apply to all of them
    // together. The list starts empty.
    CommaArray<std::unique_ptr<Resource>> Resources;
    int32_t MinID = 0;
    int32_t MaxID = 0;
    template <class Self, class Io>
    static void CommaFields(Self& s, Io& io) {
      io(s.Resources);
      io(s.MinID);
      io(s.MaxID);
    }
  };

  // ---- fields, in text order ----
  int32_t CavalryDeflectRangeAttackChancePercent = 0;
  int32_t KillChanceMinPercent = 0;
  int32_t KillChanceMaxPercent = 0;
  // The second index is the tier index, not the rank. Entries are owned pointers, so what
  // GetUnitSetup hands out points into this table.
  CommaArray2D<std::unique_ptr<UnitSetup>> Units;  // [UnitType, tier index]
  CommaArray2D<int32_t> MeleeDefenceMods;
  CommaArray2D<int32_t> ContactWeaponAtttackMods;
  CommaArray2D<int32_t> RangeWeaponAtttackArmourMods;
  CommaArray2D<int32_t> RangeWeaponAtttackShieldMods;
  CommaArray<int32_t> AttackMissChances;
  CommaArray<std::unique_ptr<PowerSetup>> Powers;  // by PowerType
  CommaArray<std::unique_ptr<ConsumableSetup>> Consumables;  // by ConsumableType
  CommaArray<int32_t> GoldCosts;  // by GoldCostType
  CommaArray<int32_t> ExperiencePoints;
  CommaArray<int32_t> UnitActionRechargeTimes;
  int32_t MilitaryAdvisorPercent = 0;
  CommaArray<std::unique_ptr<StatLimitSetup>> NonchargeStatLimits;
  CommaArray<std::unique_ptr<StatLimitSetup>> ChargeStatLimits;
  // Ranks count from 1 while columns count from 0: rank 3 is read from column 2, and rank 0 would
  // fall before the table. SkillDurations is laid out the same way.
  CommaArray2D<int32_t> SkillValues;     // [SkillType, rank - 1]
  CommaArray2D<int32_t> SkillDurations;  // [SkillType, rank - 1]
  // A single price for a stat upgrade, whereas ranks and skills have a price list each.
  int32_t StatExperienceCost = 0;
  CommaArray<int32_t> RankExperienceCost;
  // Indexed by skill points already spent, which can run past the end.
  // GetUpgradeSkillExperienceCost answers -1 in that case, so its result must not be subtracted
  // from experience unchecked.
  CommaArray<int32_t> SkillExperienceCosts;
  int32_t FriendPurchasePercentage = 0;
  CommaArray<std::unique_ptr<ShopPackageSetup>> ShopPackages;
  CommaArray<int32_t> ZEVAGoldRewards;
  CommaArray<std::unique_ptr<EquipmentSetup>> Equipments;  // by EquipmentItemType; may hold nulls
  CommaArray<std::unique_ptr<MissionSetup>> Missions;
  CommaArray<std::unique_ptr<MissionSetup>> SpecialMissions;
  CommaArray<std::unique_ptr<QuestSetup>> Quests;
  // Created with the record, so it can be used before any text is read, though its values are then
  // all zero. HealSettings is treated the same way.
  std::unique_ptr<RewardSetup> RewardTable = std::make_unique<RewardSetup>();
  CommaArray<int32_t> PVPSilverRewards;
  std::unique_ptr<HealSetup> HealSettings = std::make_unique<HealSetup>();
  // Starts null, unlike RewardTable and HealSettings. The same holds for OutpostSettings,
  // InvadersSettings and CraftingSettings, so code that reaches for these members directly must
  // check them first.
  std::unique_ptr<SeasonModifiersSetup> SeasonModifiers;
  int32_t ExperienceCap = 0;
  CommaArray<std::unique_ptr<HonorObjective>> HonorObjectives;
  CommaArray<std::unique_ptr<HonorLevelReward>> HonorLevelRewards;
  int32_t PVPExpToHonorRatioPercent = 0;
  int32_t PVEExpToHonorRatioPercent = 0;
  int32_t Tier1QuestLevelDeltaHonorPercent = 0;
  int32_t Tier2QuestLevelDeltaHonorPercent = 0;
  int32_t Tier3QuestLevelDeltaHonorPercent = 0;
  CommaArray<std::unique_ptr<MasterDetails>> MasterTypeDetails;
  // Valid types are the four before None. None and Count are both 4, one past the last of four
  // entries, so neither may be used as an index.
  CommaArray<int32_t> GoldAwardedToPlayers;  // by PlayerGoldRewardTypes
  std::unique_ptr<OutpostSetup> OutpostSettings;
  std::unique_ptr<InvadersSetup> InvadersSettings;
  std::unique_ptr<CraftingSetup> CraftingSettings;
  CommaArray<std::unique_ptr<DailyRewardSetup>> DailyRewardSettings;
  CommaArray<int32_t> MetricSamplingRates;
  CommaArray<int32_t> AdvisorEffectPercentages;  // by AdvisorEffectType
  CommaArray<int32_t> AdvisorDurations;
  CommaArray<std::unique_ptr<ActionCompleteCost>> ActionCompleteCosts;

  // Walks the top level of the text. An io call on a nested record or an array covers the whole
  // group, so a change inside one of the nested lists also changes this record's format. The
  // fields are declared in the same order, which makes a missing line easy to spot.
  template <class Self, class Io>
  static void CommaFields(Self& s, Io& io) {
    io(s.CavalryDeflectRangeAttackChancePercent);
    io(s.KillChanceMinPercent);
    io(s.KillChanceMaxPercent);
    io(s.Units);
    io(s.MeleeDefenceMods);
    io(s.ContactWeaponAtttackMods);
    io(s.RangeWeaponAtttackArmourMods);
    io(s.RangeWeaponAtttackShieldMods);
    io(s.AttackMissChances);
    io(s.Powers);
    io(s.Consumables);
    io(s.GoldCosts);
    io(s.ExperiencePoints);
    io(s.UnitActionRechargeTimes);
    io(s.MilitaryAdvisorPercent);
    io(s.NonchargeStatLimits);
    io(s.ChargeStatLimits);
    io(s.SkillValues);
    io(s.SkillDurations);
    io(s.StatExperienceCost);
    io(s.RankExperienceCost);
    io(s.SkillExperienceCosts);
    io(s.FriendPurchasePercentage);
    io(s.ShopPackages);
    io(s.ZEVAGoldRewards);
    io(s.Equipments);
    io(s.Missions);
    io(s.SpecialMissions);
    io(s.Quests);
    io(s.RewardTable);
    io(s.PVPSilverRewards);
    io(s.HealSettings);
    io(s.SeasonModifiers);
    io(s.ExperienceCap);
    io(s.HonorObjectives);
    io(s.HonorLevelRewards);
    io(s.PVPExpToHonorRatioPercent);
    io(s.PVEExpToHonorRatioPercent);
    io(s.Tier1QuestLevelDeltaHonorPercent);
    io(s.Tier2QuestLevelDeltaHonorPercent);
    io(s.Tier3QuestLevelDeltaHonorPercent);
    io(s.MasterTypeDetails);
    io(s.GoldAwardedToPlayers);
    io(s.OutpostSettings);
    io(s.InvadersSettings);
    io(s.CraftingSettings);
    io(s.DailyRewardSettings);
    io(s.MetricSamplingRates);
    io(s.AdvisorEffectPercentages);
    io(s.AdvisorDurations);
    io(s.ActionCompleteCosts);
  }

  // The only string conversions of the comma records.
  static std::string EncodeString(const CommaString& value) { return ::EncodeString(value); }
  // The leading :: is essential in both conversions. Without it the name would find this static
  // member first and the function would call itself without end.
  static CommaString DecodeString(std::string_view word) { return ::DecodeString(word); }

  // ---- lookups ----
  // Index lookups throw std::out_of_range for an index outside the table or a
  // missing table; the few lookups documented below answer a neutral value.
  using Unit = MilitaryConfigUnit;

  // The pointer belongs to the Units table. Do not delete it, and do not keep it beyond the life
  // of the record or across a refill of the table.
  const UnitSetup* GetUnitSetup(UnitType unitType, int32_t unitTier) const;
  // Takes no tier, unlike GetUnitSetup, and returns the block through the two reference
  // parameters.
  void GetUnitSoldierCount(UnitType unitType, int32_t rank, int32_t& countX, int32_t& countY) const;
  int32_t GetUnitActionRechargeTime(int32_t unitAction) const;
  int32_t GetFinalAttackValue(const Unit& unit) const;
  int32_t GetFinalDefenceValue(const Unit& unit) const;
  int32_t GetFinalChargeValue(const Unit& unit) const;
  int32_t GetFinalRangeAttackValue(const Unit& unit) const;
  int32_t GetStatLimit(UnitType unitType, int32_t unitTier, int32_t unitRank, StatType statType) const;
  int32_t GetUpgradeLimit(UnitType unitType, int32_t unitTier, int32_t unitRank) const;
  int32_t GetUpgradeRankExperienceCost(int32_t unitRankIndex) const;
  // -1 for a stat type other than Attack..Charge.
  int32_t GetUpgradeStatExperienceCost(const Unit& unit, StatType type) const;
  // -1 when the skill points spent are beyond the price table.
  int32_t GetUpgradeSkillExperienceCost(const Unit& unit) const;
  // Static, so it cannot read the tables: a change to the tuning text does not affect this
  // minimum.
  static int32_t MinimumStatBeforeUpgradingRank(const Unit& unit);
  // The result is a code and not a yes or no. Compare it with Possible; the other values let the
  // caller show why the upgrade is refused. The call takes a const unit and so does not perform
  // the upgrade.
  CanUpgradeMessageType CanUnitUpgradeStat(const Unit& unit, StatType statType) const;
  CanUpgradeMessageType CanUnitUpgradeSkill(const Unit& unit, int32_t skillIndex) const;

  std::vector<EquipmentType> GetEquipmentTabs(UnitType unitType) const;
  std::vector<EquipmentItemType> GetEquipmentRows(UnitType unitType, int32_t tab) const;
  EquipmentItemType GetEquipmentItemType(UnitType unitType, int32_t tab, int32_t row) const;
  // This overload goes from an equipment type and tier straight to the item and needs no tables,
  // whereas the one above starts from what a unit type shows at a tab and row.
  static EquipmentItemType GetEquipmentItemType(EquipmentType equipmentType, int32_t tierIndex);
  static EquipmentType GetEquipmentTypeFromItem(EquipmentItemType item);
  static bool IsEquipmentASameTypeAsB(EquipmentItemType a, EquipmentItemType b);
  static bool IsEquipmentABetterThanB(EquipmentItemType a, EquipmentItemType b);
  int32_t GetTabWithEquipmentItemType(UnitType unitType, EquipmentType equipmentType) const;
  // Returns a list because one equipment type may sit on more than one tab; the singular form
  // above has room for only one answer.
  std::vector<int32_t> GetTabsWithEquipmentItemType(UnitType unitType, EquipmentType equipmentType) const;
  int32_t GetEquipmentCost(EquipmentItemType itemType) const;
  int32_t GetEquipmentValue(EquipmentItemType itemType) const;
  int32_t GetEquipmentAttackBuff(const Unit& unit) const;
  int32_t GetEquipmentDefenceBuff(const Unit& unit) const;
  int32_t GetEquipmentRangeAttackBuff(const Unit& unit) const;
  static bool IsMedalInUse(const Unit& unit, EquipmentItemType medalType);
  // The only method here that takes a unit it can modify. It is static and returns nothing, so it
  // neither reads a price from the tables nor reports one.
  static void BuyMedal(Unit& unit, EquipmentItemType equipment);
  static bool IsMedalPaidFor(const Unit& unit, EquipmentItemType equipment);

  PowerType GetPowerType(int32_t powerIndex) const;
  // masterEffects may be null (no master effects).
  int32_t GetPowerValue(PowerType powerType, int32_t powerRank, const std::vector<MasterEffectType>* masterEffects,
                        UnitType unitType) const;
  int32_t GetPowerActiveDuration(PowerType powerType, int32_t powerRank) const;
  int32_t GetPowerRefreshDuration(PowerType type, int32_t rank) const;
  int32_t GetSkillValue(SkillType skilltype, int32_t skillRank) const;
  int32_t GetActiveSkillDuration(SkillType skillType, int32_t skillRank) const;
  int32_t GetSkillIndex(UnitType unitType, int32_t unitTier, SkillType skillType) const;
  int32_t GetSkillRank(UnitType unitType, int32_t unitTier, int32_t skillIndex) const;

  int32_t GetGoldCost(GoldCostType costType) const;
  int32_t GetConsumableCost(ConsumableType consumableType) const;
  // A fixed price of 1 for each consumable. The argument is ignored and no table is read, so new
  // tuning data cannot change it.
  int32_t GetConsumableBraceletCost(ConsumableType consumableType) const { return 1; }
  int32_t ZEVAPositionGoldReward(int32_t position) const;
  int32_t GetAdvisorEffectPercent(AdvisorEffectType effectType) const;
  // The resource is passed by non-const reference, so the call can overwrite the caller's
  // variable. Pass a copy if the original value is still needed.
  int32_t GetSpeedupCost(::ResourceType& resource, GridCellType cellType, CellActionType actionType) const;

  const MissionSetup* GetMission(std::string_view missionName) const;
  const MissionSetup* GetMission(int32_t index) const;
  const MissionSetup* GetMissionCaseInsentitive(std::string_view missionName) const;
  std::string GetMissionNameStringID(std::string_view missionName) const;
  bool IsPlayableMission(std::string_view missionName) const;
  bool IsQuestMission(std::string_view missionName) const;
  // Static, so the caller supplies the setup itself, usually InvadersSettings.get(), which is null
  // until that section has been filled. The same goes for IsRaiderBattle.
  static bool IsInvaderBattle(std::string_view missionName, const InvadersSetup* invadersSetup);
  static bool IsRaiderBattle(std::string_view missionName, const InvadersSetup* invadersSetup);
  DifficultyType GetMissionDifficulty(int32_t armyRank, int32_t missionRank) const;
  std::vector<int32_t> GetMissionsWithDifficulty(int32_t armyRank, DifficultyType difficulty) const;
  BattleType GetBattleType(std::string_view battleID) const;

  int32_t GetSilverReward(int32_t yourArmyRank, DifficultyType difficulty) const;
  // The difficulty is a plain integer here, not a DifficultyType as in GetSilverReward, so the
  // compiler will not catch some other number passed by mistake.
  static bool CanApplyFirstBloodToBattle(BattleType battleType, int32_t difficulty, bool friendly);

  // Honour of a realm quest label such as "Realm_Level2_Quest1". Throws
  // std::invalid_argument for a label too short after "Realm_Level" or whose
  // last character is no digit, std::out_of_range for a level beyond the table.
  int32_t CalcHonorRewardForRealmQuest(std::string_view questNameLabel) const;

  // std::out_of_range with the documented message when no entry matches.
  const MasterDetails& GetMasterDetailsByType(::MasterType masterType) const;
  // Both master lookups return a reference into MasterTypeDetails, so there is no null to test: a
  // failed search shows up as an exception. The reference lasts only as long as the table entry it
  // refers to.
  const MasterDetails& GetMasterDetailsByEffect(MasterEffectType effectType) const;
};
