#pragma once
// The client's tuning records of building kinds, herd kinds and world
// systems, read from the realm layout message into class-wide tables that
// the realm rules query through their abstract setup classes.
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include <tsl/ordered_map.h>

#include "realm/model/SystemManagerType.h"
#include "realm/model/MobileType.h"
#include "realm/rules/GrazerActionType.h"
#include "realm/rules/GrazerType.h"
#include "realm/rules/SharedMobile.h"
#include "realm/rules/StructureSetup.h"
#include "realm/rules/SystemManagerSetup.h"
#include "tuning/ConstructionCost.h"
#include "tuning/GridCellType.h"
#include "tuning/ResourceType.h"

class TextReader;

namespace ZarizadirEzoder {

using VorudizovEdade::ConstructionCost;
using VorudizovEdade::DigsiteSetup;
using VorudizovEdade::GrazerActionType;
using VorudizovEdade::GrazerType;
using VorudizovEdade::MobileType;
using VorudizovEdade::SystemManagerType;
using VorudizovEdade::UpgradeDetails;

class ClientStructureSetup final : public VorudizovEdade::StructureSetup {
 public:
  static constexpr int32_t TierCount = 3;
  static constexpr int32_t WaterDistanceCount = 5;

  // Reads the record's word run; a malformed word is a FormatError.
  explicit ClientStructureSetup(TextReader& reader);

  int32_t MaxProductionRank() const override { return m_maxProductionRank; }
  // The last entry stands for every distance beyond the array; a negative
  // distance is std::out_of_range.
  int32_t RankAdvanceSeconds(::GridCellType cellType, int32_t waterDistance) const override;
  int32_t SkilledWorkersRequiredForTier(int32_t /*tier*/) const override { return 0; }
  const UpgradeDetails* NextUpgradeDetails(int32_t /*currentTier*/) const override { return nullptr; }
  // Tiers outside 0..2 are std::out_of_range.
  int32_t TierExtractionValue(int32_t extractorsTier) const override;
  int32_t TierCollectionValue(int32_t collectorsTier, bool rushed) const override;
  int32_t ProspectTimeSeconds() const override { return m_prospectSeconds; }
  const VorudizovEdade::ConstructionCost* GetTributeCost(int32_t costIndex) const override;
  int32_t CattleTradingGoldChance() const override { return m_cattleTradingGoldChance; }
  int32_t MarketExchangeWorkerAgeSeconds() const override { return m_marketExchangeWorkerAgeSeconds; }
  int32_t FillDamSeconds() const override { return m_fillDamSeconds; }
  VorudizovEdade::ConstructionCost FillDamCost() const override { return m_fillDamCost; }
  VorudizovEdade::ConstructionCost PathConnectionCost() const override { return m_connectPathCost; }
  int32_t ClearTimeSeconds() const override { return m_clearTimeSeconds; }
  int32_t TownRange() const override { return m_townRange; }
  int32_t DecaySeconds() const override { return m_decaySeconds; }
  ResourceType ProducedResource() const override { return m_producedResource; }
  int32_t CollectSeconds() const override { return m_collectSeconds; }
  int32_t RushedCollectionSeconds() const override { return m_rushedCollectionSeconds; }
  int32_t CollectionAccelerationCost() const override { return m_collectionAccelerationCost; }
  int32_t CollectionRange() const override { return m_collectionRange; }
  ResourceType CollectedResource() const override { return m_collectedResource; }
  GrazerType CollectedGrazer() const override { return m_collectedGrazer; }
  int32_t SkilledWorkerChance() const override { return m_skilledWorkerChance; }
  ResourceType ExtractableResource() const override { return m_extractableResource; }
  int32_t ExtractionValueMin() const override { return m_extractionValueMin; }
  int32_t ExtractionValueMax() const override { return m_extractionValueMax; }
  int32_t ExtractionSeconds() const override { return m_extractionSeconds; }

  // Kept from the text form although no answer above uses them.
  const std::array<int32_t, TierCount>& TierSkilledWorkersRequired() const { return m_tierSkilledWorkersRequired; }
  const std::vector<UpgradeDetails>& RankUpgradeDetails() const { return m_rankUpgradeDetails; }
  const std::array<int32_t, TierCount>& TierMaxTownSizes() const { return m_tierMaxTownSizes; }
  const std::array<int32_t, TierCount>& TierMaxTownWalls() const { return m_tierMaxTownWalls; }
  const std::vector<DigsiteSetup>& ResourceChanceGroups() const { return m_resourceChanceGroups; }
  int32_t ResourceChanceGroupsCountField() const { return m_resourceChanceGroupsCount; }
  const std::vector<VorudizovEdade::ConstructionCost>& TributeCosts() const { return m_tributeCosts; }

 private:
  int32_t m_clearTimeSeconds = 0;
  int32_t m_townRange = 0;
  int32_t m_collectionRange = 0;
  ResourceType m_collectedResource = ResourceType::Count;
  GrazerType m_collectedGrazer = GrazerType::None;
  int32_t m_decaySeconds = 0;
  ResourceType m_producedResource = ResourceType::Count;
  int32_t m_collectSeconds = 0;
  int32_t m_rushedCollectionSeconds = 0;
  int32_t m_collectionAccelerationCost = 0;
  int32_t m_maxProductionRank = 0;
  int32_t m_skilledWorkerChance = 0;
  int32_t m_marketExchangeWorkerAgeSeconds = 0;
  ResourceType m_extractableResource = ResourceType::Count;
  int32_t m_extractionValueMin = 0;
  int32_t m_extractionValueMax = 0;
  int32_t m_extractionSeconds = 0;
  int32_t m_resourceChanceGroupsCount = 0;
  int32_t m_prospectSeconds = 0;
  int32_t m_cattleTradingGoldChance = 0;
  std::vector<VorudizovEdade::ConstructionCost> m_tributeCosts;
  std::vector<int32_t> m_rankAdvanceSeconds;
  std::array<int32_t, TierCount> m_tierMaxTownSizes{};
  std::array<int32_t, TierCount> m_tierMaxTownWalls{};
  std::array<int32_t, TierCount> m_tierExtractionValues{};
  std::array<int32_t, TierCount> m_tierSkilledWorkersRequired{};
  std::array<std::array<int32_t, 2>, TierCount> m_tierCollectionValues{};
  std::vector<UpgradeDetails> m_rankUpgradeDetails;
  std::vector<DigsiteSetup> m_resourceChanceGroups;
  int32_t m_fillDamSeconds = 0;
  VorudizovEdade::ConstructionCost m_fillDamCost;
  VorudizovEdade::ConstructionCost m_connectPathCost;
};

class GrazerActionDetails {
 public:
  GrazerActionDetails(int32_t resourceValue, int32_t actionSeconds)
      : ResourceValue(resourceValue), ActionSeconds(actionSeconds) {}
  int32_t ResourceValue = 0;
  int32_t ActionSeconds = 0;
};

class ClientMobileSetup final : public VorudizovEdade::MobileSetup {
 public:
  class GrazerActionsDetails {
   public:
    // Null when the record lacks the action or the tier.
    const GrazerActionDetails* GetActionDetails(GrazerActionType actionType, int32_t tier) const;
    tsl::ordered_map<GrazerActionType, std::vector<GrazerActionDetails>> Actions;
  };

  // A count of actions, then per action its name, a tier count and per tier
  // the value and the seconds.
  explicit ClientMobileSetup(TextReader& reader);

  // An action or tier the record lacks is std::out_of_range.
  int32_t GrazerCollectionSeconds(GrazerActionType collectionType) const override;
  int32_t TierCollectionValue(GrazerActionType collectionType, int32_t collectorTier) const override;

  const GrazerActionsDetails& ActionsDetails() const { return m_actionsDetails; }

 private:
  const GrazerActionDetails& Details(GrazerActionType type, int32_t tier) const;
  GrazerActionsDetails m_actionsDetails;
};

// The class-wide tables of the three kinds of records. Each reader clears its
// table first and fills a fresh one, so a failed read leaves the old table.
class ClientStructuresSetup {
 public:
  static const ClientStructureSetup* GetStructureSetup(::GridCellType type);
  // A count, then per record a cell type name and the record; a type named
  // twice is a FormatError.
  static void DeserializeStructureSetups(TextReader& reader);
  static tsl::ordered_map<::GridCellType, std::unique_ptr<ClientStructureSetup>> Setups;
};

class ClientMobilesSetup {
 public:
  static const ClientMobileSetup* GetMobileSetup(MobileType type);
  static void DeserializeMobileSetups(TextReader& reader);
  static tsl::ordered_map<MobileType, std::unique_ptr<ClientMobileSetup>> Setups;
};

class ClientSystemManagersSetup : public VorudizovEdade::SystemManagerSetup {
 public:
  static const VorudizovEdade::ClientSystemManagerSetup* GetSystemManagerSetup(SystemManagerType type);
  static void DeserializeSystemManagerSetups(TextReader& reader);
  static tsl::ordered_map<SystemManagerType, std::unique_ptr<VorudizovEdade::ClientSystemManagerSetup>> Setups;
};

}  // namespace ZarizadirEzoder
