/*
 * Describes the tuning of one structure kind as a record of overridable getters and gives the
 * state components narrow views onto it. A component asks its view, the view forwards the call to
 * the record it points at, and the record's override, or the neutral default declared here,
 * answers. StructureStateSetups ties this together: the cell type's flag word tells which
 * components a structure has, and its views share one record. The views cache nothing, so the
 * record has to stay alive for as long as they are used.
 */
#pragma once
// The designers' tuning of one kind of structure: a record of virtual getters
// with default answers that a concrete record overrides, its word run in the
// realm's tuning section, the small views each state component reads it
// through, and which components a structure of each cell type has.
#include <cstdint>
#include <memory>
#include <string>

#include "realm/rules/GrazerType.h"
#include "tuning/ConstructionCost.h"
#include "tuning/GridCellType.h"
#include "tuning/ResourceType.h"

// These stay at global scope. Declared inside the namespace they would introduce two new types,
// and the signatures below would no longer match the real classes.
class TextReader;
class ZidizadirStreamWriter;

namespace VorudizovEdade {

// One upgrade step: its build time ("hh:mm") and its cost.
class UpgradeDetails : public ConstructionCost {
 public:
  UpgradeDetails() = default;
  // One word of build time, then the cost's word form.
  explicit UpgradeDetails(TextReader& reader);

  // FormatError for a malformed build time.
  int32_t UpgradeSeconds() const;
  const std::string& BuildTime() const { return m_buildTime; }
  // Stores the text unchecked, so a malformed time shows up when UpgradeSeconds is asked for, not
  // when it is set.
  void SetBuildTime(std::string buildTime) { m_buildTime = std::move(buildTime); }

  // A step passed around as a plain ConstructionCost reference is still written by this override,
  // build time included.
  void Serialize(ZidizadirStreamWriter& writer) const override;
  // The build time and one blank, then the seven amounts.
  void AppendWords(std::string& out) const;

 private:
  std::string m_buildTime = "00:00";
};

// The percent chances of one group of digging results.
class DigsiteSetup {
 public:
  DigsiteSetup() = default;
  // Gold, silver and coal.
  explicit DigsiteSetup(TextReader& reader);
  void AppendWords(std::string& out) const;

  // The chances start at 5, so a default group is not an empty one; for no finds at all, set all
  // three to 0.
  int32_t GoldChancePercent = 5;
  int32_t SilverChancePercent = 5;
  int32_t CoalChancePercent = 5;
};

// Most getters answer "nothing of the kind" by default: 0, null, ResourceType::Count or
// GrazerType::None. A concrete record overrides just what its structure has. Changing a default
// reaches every record that does not override that getter, so treat the defaults that are not
// neutral, such as ClearTimeSeconds and FireDouseSeconds, as live tuning.
class StructureSetup {
 public:
  StructureSetup() = default;
  // Virtual, so that deleting a concrete record through a StructureSetup pointer runs the record's
  // own destructor.
  virtual ~StructureSetup() = default;

  // Producers do not see this 0 as it stands: ProducerSetup::MaximumRank lifts it to 1, so a
  // record without ranks still gives a usable maximum.
  virtual int32_t MaxProductionRank() const { return 0; }
  // The answer may differ by cell type and by water distance, so seconds obtained for one cell
  // must not be reused for another.
  virtual int32_t RankAdvanceSeconds(::GridCellType /*cellType*/, int32_t /*waterDistance*/) const { return 0; }
  virtual int32_t SkilledWorkersRequiredForTier(int32_t /*tier*/) const { return 0; }
  // Null when there is no step from this tier.
  virtual const UpgradeDetails* NextUpgradeDetails(int32_t /*currentTier*/) const { return nullptr; }
  virtual int32_t TierExtractionValue(int32_t /*extractorsTier*/) const { return 0; }
  // Ordinary and rushed collection are asked for separately, so an override has to answer for both
  // values of the flag.
  virtual int32_t TierCollectionValue(int32_t /*collectorsTier*/, bool /*rushed*/) const { return 0; }
  virtual int32_t ProspectTimeSeconds() const { return 0; }
  virtual int32_t GetMaxTownSize(int32_t /*tierIndex*/) const { return 0; }
  virtual int32_t GetMaxWallCount(int32_t /*tierIndex*/) const { return 0; }
  // Returned by value, so the caller owns its copy. The default ignores the index and answers a
  // group with 5 percent per resource even though ResourceChanceGroupsCount is 0 by default, so
  // consult the count before asking for a group.
  virtual DigsiteSetup ResourceChanceGroup(int32_t /*groupIndex*/) const { return DigsiteSetup(); }
  // Null past the last tribute.
  virtual const VorudizovEdade::ConstructionCost* GetTributeCost(int32_t /*costIndex*/) const { return nullptr; }
  virtual int32_t MinGoldIntervalSeconds() const { return 0; }
  virtual int32_t FindTombChance() const { return 0; }
  virtual int32_t CurseChance() const { return 0; }
  virtual int32_t TombCurseSeconds() const { return 0; }
  virtual int32_t TombCurseMinDeaths() const { return 0; }
  virtual int32_t TombCurseMaxDeaths() const { return 0; }
  virtual int32_t SkilledWorkerDeathChance() const { return 0; }
  virtual int32_t CattleTradingGoldChance() const { return 0; }
  virtual int32_t GetFullSkilledWorkerBonus() const { return 0; }
  virtual int32_t MarketExchangeWorkerAgeSeconds() const { return 0; }
  virtual int32_t FillDamSeconds() const { return 0; }
  // The return type is spelled with its namespace because the getter ConstructionCost further down
  // takes over the short name inside this class. The empty braces yield a default cost, so unlike
  // GetTributeCost there is no null to test for.
  virtual VorudizovEdade::ConstructionCost FillDamCost() const { return {}; }
  virtual VorudizovEdade::ConstructionCost PathConnectionCost() const { return {}; }
  // The default is -1, not 0, which keeps a record that leaves this alone distinct from one that
  // clears in no time.
  virtual int32_t ClearTimeSeconds() const { return -1; }
  virtual int32_t FirePropagationChance() const { return 0; }
  virtual int32_t FireDurationSeconds() const { return 0; }
  // 18000 seconds is five hours. Two views read this getter, CommonSetup::FireDouseSeconds and
  // TownCastleSetup::BaseDouseSeconds, so an override shifts both.
  virtual int32_t FireDouseSeconds() const { return 18000; }
  virtual int32_t FirePropagationSeconds() const { return 600; }
  virtual int32_t TownRange() const { return 0; }
  virtual int32_t DecaySeconds() const { return 0; }
  // Count is the answer of a record that produces nothing; CollectedResource and
  // ExtractableResource use it the same way. Fresh state components start with ResourceType::None
  // instead, so a check for an absent resource has to consider both.
  virtual ResourceType ProducedResource() const { return ResourceType::Count; }
  virtual int32_t CollectSeconds() const { return 0; }
  virtual int32_t RushedCollectionSeconds() const { return 0; }
  virtual int32_t CollectionAccelerationCost() const { return 0; }
  virtual int32_t CollectionRange() const { return 0; }
  virtual ResourceType CollectedResource() const { return ResourceType::Count; }
  virtual VorudizovEdade::GrazerType CollectedGrazer() const { return GrazerType::None; }
  virtual int32_t PropagationRange() const { return 0; }
  virtual int32_t PropagationSeconds() const { return 0; }
  virtual int32_t DepotDumpFrequency() const { return 0; }
  // Null when building costs nothing.
  virtual const VorudizovEdade::ConstructionCost* ConstructionCost() const { return nullptr; }
  virtual int32_t ConstructionSeconds() const { return 0; }
  virtual int32_t ConstructionAccelerationCost() const { return 0; }
  virtual int32_t DemolishSeconds() const { return 0; }
  virtual int32_t DemolishAccelerationCost() const { return 0; }
  // Walls are allowed unless a record overrides this, the reverse of the other getters, where no
  // override means no feature.
  virtual bool CanHaveTownWalls() const { return true; }
  virtual int32_t WorkersRequired() const { return 0; }
  virtual int32_t WorkerProductionSeconds() const { return 0; }
  virtual int32_t SkilledWorkerChance() const { return 0; }
  virtual int32_t MinWorkerLifetimeSeconds() const { return 0; }
  virtual int32_t MaxWorkerLifetimeSeconds() const { return 0; }
  virtual int32_t ToRuinsSeconds() const { return 0; }
  virtual int32_t AccelerationCost() const { return 0; }
  virtual ResourceType ExtractableResource() const { return ResourceType::Count; }
  // ExtractableState draws the starting amount between this and ExtractionValueMax, both ends
  // included, and keeps it in 16 bits. Both bounds therefore belong in 0 to 65535, with the
  // minimum not above the maximum.
  virtual int32_t ExtractionValueMin() const { return 0; }
  virtual int32_t ExtractionValueMax() const { return 0; }
  virtual int32_t ExtractionSeconds() const { return 0; }
  virtual int32_t ResourceChanceGroupsCount() const { return 0; }

  // The produced resource when there is one, else the extracted one.
  ResourceType AssociatedResource() const;
  // Consecutive tribute costs from index 0 up to the first null.
  int32_t TributeCostCount() const;
  // The record's word run; the cell type is only passed to RankAdvanceSeconds.
  void Serialize(::GridCellType cellType, std::string& out) const;
  void Serialize(::GridCellType cellType, ZidizadirStreamWriter& writer) const;
};

// ---- the views each state component reads the record through ----

class CommonSetup {
 public:
  // Keeps the address of the record without owning it. The record must outlive the view; a
  // temporary would bind to this parameter and leave the pointer dangling.
  explicit CommonSetup(const StructureSetup& designersSettings) : m_designersSetup(&designersSettings) {}
  int32_t ClearTimeSeconds() const { return m_designersSetup->ClearTimeSeconds(); }
  int32_t FirePropagationChance() const { return m_designersSetup->FirePropagationChance(); }
  // The fire times are converted from int32_t to float. Whole seconds stay exact up to 16777216,
  // far beyond the default of 18000.
  float FireDurationSeconds() const { return static_cast<float>(m_designersSetup->FireDurationSeconds()); }
  float FireDouseSeconds() const { return static_cast<float>(m_designersSetup->FireDouseSeconds()); }
  float FirePropagationSeconds() const { return static_cast<float>(m_designersSetup->FirePropagationSeconds()); }

 private:
  // Being a pointer and not a reference, it keeps the view assignable; a copied view shares the
  // same record.
  const StructureSetup* m_designersSetup;
};

class ExtractableSetup {
 public:
  explicit ExtractableSetup(const StructureSetup& designersSettings) : m_designersSetup(&designersSettings) {}
  ResourceType ExtractableResource() const { return m_designersSetup->ExtractableResource(); }
  int32_t ExtractableResourceValueMin() const { return m_designersSetup->ExtractionValueMin(); }
  int32_t ExtractableResourceValueMax() const { return m_designersSetup->ExtractionValueMax(); }
  int32_t ExtractionSeconds() const { return m_designersSetup->ExtractionSeconds(); }
  // Extraction has no cost getter of its own: it reads CollectionAccelerationCost, as
  // ProducerSetup does, so an override of that getter prices both.
  int32_t ExtractionAccelerationCost() const { return m_designersSetup->CollectionAccelerationCost(); }
  int32_t TierExtractionValue(int32_t extractorsTier) const {
    return m_designersSetup->TierExtractionValue(extractorsTier);
  }

 private:
  const StructureSetup* m_designersSetup;
};

class CollectorSetup {
 public:
  explicit CollectorSetup(const StructureSetup& designersSettings) : m_designersSetup(&designersSettings) {}
  // CollectorState stores this answer as its whole range word, where the low 16 bits are the range
  // and bit 31 is the idle flag, so a tuned range belongs in 0 to 65535.
  int32_t CollectionRange() const { return m_designersSetup->CollectionRange(); }
  VorudizovEdade::GrazerType CollectedGrazer() const { return m_designersSetup->CollectedGrazer(); }
  ResourceType CollectedResourceType() const { return m_designersSetup->CollectedResource(); }

 private:
  const StructureSetup* m_designersSetup;
};

class ConstructableSetup {
 public:
  explicit ConstructableSetup(const StructureSetup& designersSettings) : m_designersSetup(&designersSettings) {}
  int32_t ConstructionTime() const { return m_designersSetup->ConstructionSeconds(); }
  int32_t ConstructionAccelerationCost() const { return m_designersSetup->ConstructionAccelerationCost(); }
  int32_t DemolishAccelerationCost() const { return m_designersSetup->DemolishAccelerationCost(); }
  // The method shares its name with its return type, hence the qualified spelling. The argument is
  // the tier being left, not the one being reached. The record's null for "no further step" is
  // passed through, so test it before use.
  const VorudizovEdade::UpgradeDetails* UpgradeDetails(int32_t currentTier) const {
    return m_designersSetup->NextUpgradeDetails(currentTier);
  }

 private:
  const StructureSetup* m_designersSetup;
};

class ProducerSetup {
 public:
  explicit ProducerSetup(const StructureSetup& designersSettings) : m_designersSetup(&designersSettings) {}
  ResourceType ProducedResource() const { return m_designersSetup->ProducedResource(); }
  int32_t DecaySeconds() const { return m_designersSetup->DecaySeconds(); }
  int32_t CollectionAccelerationCost() const { return m_designersSetup->CollectionAccelerationCost(); }
  int32_t RushedCollectionSeconds() const { return m_designersSetup->RushedCollectionSeconds(); }
  int32_t CollectSingleSeconds() const { return m_designersSetup->CollectSeconds(); }
  int32_t TierCollectionValue(int32_t collectorsTier, bool rushed) const {
    return m_designersSetup->TierCollectionValue(collectorsTier, rushed);
  }
  // Never below 1.
  int32_t MaximumRank() const;
  int32_t RankAdvanceSeconds(::GridCellType cellType, int32_t distanceToWater) const {
    return m_designersSetup->RankAdvanceSeconds(cellType, distanceToWater);
  }

 private:
  const StructureSetup* m_designersSetup;
};

// Unlike the other views, this one can be pointed at another record after construction and hands
// out the record itself, for callers that need more than the three getters.
class PropagatorSetup {
 public:
  explicit PropagatorSetup(const StructureSetup& designersSettings) : m_rawDesignersSettings(&designersSettings) {}
  const StructureSetup& RawDesignersSettings() const { return *m_rawDesignersSettings; }
  // Repoints this view alone. Sibling views in the same StructureStateSetups go on reading the
  // record they were built over. The new record has to outlive the view as well.
  void SetRawDesignersSettings(const StructureSetup& settings) { m_rawDesignersSettings = &settings; }
  int32_t PropagationRange() const { return m_rawDesignersSettings->PropagationRange(); }
  int32_t PropagationSeconds() const { return m_rawDesignersSettings->PropagationSeconds(); }
  int32_t DepotDumpFrequency() const { return m_rawDesignersSettings->DepotDumpFrequency(); }

 private:
  const StructureSetup* m_rawDesignersSettings;
};

class TownCastleSetup {
 public:
  explicit TownCastleSetup(const StructureSetup& designersSettings) : m_designersSetup(&designersSettings) {}
  int32_t BaseDouseSeconds() const { return m_designersSetup->FireDouseSeconds(); }
  int32_t TownRange() const { return m_designersSetup->TownRange(); }
  int32_t GetMaxTownSize(int32_t tier) const { return m_designersSetup->GetMaxTownSize(tier); }
  int32_t GetMaxWallCount(int32_t tier) const { return m_designersSetup->GetMaxWallCount(tier); }

 private:
  const StructureSetup* m_designersSetup;
};

class TownBuildingSetup {
 public:
  explicit TownBuildingSetup(const StructureSetup& designersSettings) : m_designersSetup(&designersSettings) {}
  bool CanHaveTownWalls() const { return m_designersSetup->CanHaveTownWalls(); }
  int32_t ToRuinsSeconds() const { return m_designersSetup->ToRuinsSeconds(); }
  int32_t WorkersRequired() const { return m_designersSetup->WorkersRequired(); }
  int32_t WorkerProductionSeconds() const { return m_designersSetup->WorkerProductionSeconds(); }
  int32_t SkilledWorkerChance() const { return m_designersSetup->SkilledWorkerChance(); }
  int32_t AccelerationCost() const { return m_designersSetup->AccelerationCost(); }
  int32_t MinWorkerLifetimeSeconds() const { return m_designersSetup->MinWorkerLifetimeSeconds(); }
  int32_t MaxWorkerLifetimeSeconds() const { return m_designersSetup->MaxWorkerLifetimeSeconds(); }
  // TownBuildingState asks for tiers 0, 1 and 2 and stores the three answers, so a record has to
  // accept each of them.
  int32_t SkilledWorkersRequiredForTier(int32_t tier) const {
    return m_designersSetup->SkilledWorkersRequiredForTier(tier);
  }

 private:
  const StructureSetup* m_designersSetup;
};

// The views for one cell type; a view is absent when structures of that
// type lack the component. Every view refers to the one record it was built
// over, so it sees later changes of that record.
class StructureStateSetups {
 public:
  // Each value is a separate bit, so a set of components fits in one int. Common, Constructable
  // and TownBuilding together give 1 + 8 + 128 = 137. A new component needs the next free power of
  // two, 256.
  enum class StateTypes : int32_t {
    Common = 1,
    Extractable = 2,
    Collector = 4,
    Constructable = 8,
    Propagator = 16,
    Producer = 32,
    TownCastle = 64,
    TownBuilding = 128,
  };

  // The setup is not copied: the views point into the caller's record, which has to outlive this
  // object.
  StructureStateSetups(::GridCellType cellType, const StructureSetup& setup);

  // The component flags of structures of the type (1 outside the table).
  static int32_t StateFlags(::GridCellType cellType);
  // Tests one bit of the type's word. With flags 137, Constructable gives 137 & 8 = 8 and is
  // present, while Producer gives 137 & 32 = 0 and is not. A type outside the table has the Common
  // bit alone.
  static bool HasState(::GridCellType cellType, StateTypes state) {
    return (StateFlags(cellType) & static_cast<int32_t>(state)) != 0;
  }

  // The members are named like their types, so the types need the namespace in front. An absent
  // view is a null pointer: test it before dereferencing, or pass get() to the matching
  // Initialise, which accepts a null setup. Owning the views through unique_ptr makes this object
  // movable but not copyable.
  std::unique_ptr<VorudizovEdade::CommonSetup> CommonSetup;
  std::unique_ptr<VorudizovEdade::ExtractableSetup> ExtractableSetup;
  std::unique_ptr<VorudizovEdade::CollectorSetup> CollectorSetup;
  std::unique_ptr<VorudizovEdade::ConstructableSetup> ConstructableSetup;
  std::unique_ptr<VorudizovEdade::PropagatorSetup> PropagatorSetup;
  std::unique_ptr<VorudizovEdade::ProducerSetup> ProducerSetup;
  std::unique_ptr<VorudizovEdade::TownCastleSetup> TownCastleSetup;
  std::unique_ptr<VorudizovEdade::TownBuildingSetup> TownBuildingSetup;
};

}  // namespace VorudizovEdade
