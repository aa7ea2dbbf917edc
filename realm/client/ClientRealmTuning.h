#pragma once
// The tuning tables the realm server sends in its tuning message, held by the
// realm scene controller, and the prices and durations the realm state
// answers from them: construction and upgrade costs, construction times,
// demolition factors, speed-up prices and the tier values of producers.
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include <tsl/ordered_map.h>

#include "realm/model/CameraBorders.h"
#include "realm/model/MobileType.h"
#include "realm/rules/GrazerActionType.h"
#include "tuning/BattleSystemSetup.h"
#include "tuning/CellActionType.h"
#include "tuning/ConstructionCost.h"
#include "tuning/GridCellType.h"
#include "tuning/ResourceType.h"
#include "tuning/SeasonType.h"

class TextReader;

namespace ZarizadirEzoder {

using VorudizovEdade::ConstructionCost;
using VorudizovEdade::GrazerActionType;
using VorudizovEdade::MobileType;

struct SpeedupCostPair {
  int32_t Seconds = 0;
  int32_t Cost = 0;
};

// The collection range of each collecting building type by tier.
using StructureCollectionRanges = tsl::ordered_map<::GridCellType, std::vector<int32_t>>;

class ClientRealmTuning {
 public:
  static constexpr int32_t TierCount = 3;
  static constexpr int32_t SeasonCount = 4;
  using TierValues = std::array<int32_t, TierCount>;

  // The body of the tuning message: named sections up to "ClientTuningEnd"
  // (or the end of the text). A malformed section is a FormatError; the
  // sections before it stay read, the failing one changes nothing. The
  // collection ranges go to collectionRanges when it is given.
  void DeserializeTuningParameters(TextReader& reader, StructureCollectionRanges* collectionRanges);

  // The section "CollectionRanges": a line whose first word is the count,
  // then one line per entry: type name, tier count n, n ranges.
  static StructureCollectionRanges DeserializeCollectionRanges(TextReader& reader);

  // ---- prices and durations ----
  const ConstructionCost* GetConstructionCost(::GridCellType type) const;
  const ConstructionCost* GetConstructionCost(MobileType type) const;
  // Tier 0 or 1; null for another tier (nothing to upgrade to) or without the type.
  const ConstructionCost* GetUpgradeCost(::GridCellType type, int32_t tier) const;
  // 0 without the type; tier 0..2 and a season Summer..Spring, else
  // std::out_of_range.
  int32_t GetConstructionSeconds(::GridCellType type, int32_t tier, SeasonType season) const;
  float GetDemolishTimeFactor(bool ruined) const { return ruined ? m_demolishRuinedTimeFactor : m_demolishNormalTimeFactor; }
  // The price of finishing an action that has remainingSeconds left. An empty
  // price table is std::logic_error.
  int32_t GetSpeedupCost(int32_t remainingSeconds, ResourceType& costResource, ::GridCellType cellType,
                         ::CellActionType actionType) const;
  int32_t GetHealingSpeedupCost(int32_t remainingSeconds) const;
  // The price by the interpolation rule over one table; the multiplier is
  // applied everywhere the table has two or more entries.
  static int32_t GetGeneralSpeedCost(const std::vector<SpeedupCostPair>& table, int32_t remainingSeconds,
                                     std::optional<int32_t> multiplier);

  // 1 when rushed. Types and tiers the tables lack are std::out_of_range.
  int32_t TierCollectionValue(::GridCellType producer, int32_t collectorTier, bool rushed) const;
  int32_t TierCollectionValue(MobileType producer, GrazerActionType action, int32_t collectorTier) const;
  int32_t TierExtractionValue(::GridCellType producer, int32_t extractorTier, ResourceType resource) const;
  // 0 without the type.
  int32_t FullSkilledWorkersBonusPercent(::GridCellType type) const;

  const BattleSystemSetup* BattleSystemSettings() const { return m_battleSystemSettings.get(); }
  void SetBattleSystemSettings(std::unique_ptr<BattleSystemSetup> settings) { m_battleSystemSettings = std::move(settings); }
  const std::optional<VorudizovEdade::CameraBorders>& CameraBorders() const { return m_cameraBorders; }
  const std::vector<int32_t>& MarketCountExchangeRates() const { return m_marketCountExchangeRates; }
  const std::vector<int32_t>& MarketCountGoldExchangeRates() const { return m_marketCountGoldExchangeRates; }
  const ConstructionCost& ChurchPledgeCost() const { return m_churchPledgeCost; }
  int32_t FriendlyDuelRequestTimeout() const { return m_friendlyDuelRequestTimeout; }
  const std::vector<SpeedupCostPair>& SpeedupCosts() const { return m_speedupCosts; }
  void SetSpeedupCosts(std::vector<SpeedupCostPair> costs) { m_speedupCosts = std::move(costs); }
  void SetHealingSpeedupCosts(std::vector<SpeedupCostPair> costs) { m_healingSpeedupCosts = std::move(costs); }

 private:
  void DeserializeBattleSystemSettings(TextReader& reader);
  void DeserializeConstructionCosts(TextReader& reader);
  void DeserializeConstructionTimes(TextReader& reader);
  void DeserializeMarketExchangeRates(TextReader& reader);
  void DeserializeSkilledWorkerBonuses(TextReader& reader);
  static std::vector<SpeedupCostPair> DeserializeSpeedupCosts(TextReader& reader);
  void DeserializeChurchPledgeValues(TextReader& reader);
  void DeserializeTierCollectionValues(TextReader& reader);
  void DeserializeExtractableTypesTierValues(TextReader& reader);
  void DeserializeDuelValues(TextReader& reader);

  std::optional<VorudizovEdade::CameraBorders> m_cameraBorders;
  std::unique_ptr<BattleSystemSetup> m_battleSystemSettings;
  float m_demolishNormalTimeFactor = 0.0f;
  float m_demolishRuinedTimeFactor = 0.0f;
  tsl::ordered_map<::GridCellType, ConstructionCost> m_constructionCosts;
  tsl::ordered_map<::GridCellType, std::array<ConstructionCost, 2>> m_upgradeCosts;
  tsl::ordered_map<MobileType, ConstructionCost> m_mobileCosts;
  // [tier][season]
  tsl::ordered_map<::GridCellType, std::array<std::array<int32_t, SeasonCount>, TierCount>> m_constructionTimes;
  std::vector<int32_t> m_marketCountExchangeRates;
  std::vector<int32_t> m_marketCountGoldExchangeRates;
  tsl::ordered_map<::GridCellType, int32_t> m_fullSkilledWorkersBonusPercent;
  std::vector<SpeedupCostPair> m_speedupCosts;
  ConstructionCost m_churchPledgeCost;
  std::vector<SpeedupCostPair> m_healingSpeedupCosts;
  tsl::ordered_map<::GridCellType, TierValues> m_producersCollectableTierValues;
  tsl::ordered_map<MobileType, tsl::ordered_map<GrazerActionType, TierValues>> m_mobileProducersCollectableTierValues;
  tsl::ordered_map<::GridCellType, TierValues> m_producersExtractableTierValues;
  int32_t m_friendlyDuelRequestTimeout = 0;
};

}  // namespace ZarizadirEzoder
