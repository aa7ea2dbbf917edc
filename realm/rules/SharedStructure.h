#pragma once
// Whatever stands on a cell: a building, field, forest, deposit, path, camp
// or tower, made of optional state components (one per aspect) and a common
// component every structure has. The client's structure displays derive from
// it; the status rules here and the area and collection rules decide what the
// structure can do now.
#include <cstdint>
#include <memory>
#include <vector>

#include <tsl/ordered_map.h>
#include <tsl/ordered_set.h>

#include "realm/rules/ClientHexGridSerializationToken.h"
#include "realm/rules/GrazerActionType.h"
#include "realm/rules/StructureCapability.h"
#include "realm/rules/StructureStates.h"
#include "tuning/GridCellType.h"
#include "tuning/MasterType.h"
#include "tuning/PowerType.h"
#include "tuning/SeasonType.h"

class TextReader;

namespace VorudizovEdade {

class CellAction;
class GridCell;
class RealmState;
class SharedHuntingPrey;

using CellRangeMap = tsl::ordered_map<GridCell*, int32_t>;
using CellSet = tsl::ordered_set<GridCell*>;

class SharedStructure {
 public:
  static constexpr int32_t MaxUpgradeRanks = 3;
  static constexpr int32_t MaxWaterDistanceBonus = 5;
  static constexpr float CellNavigationTime = 4.0f;
  static constexpr int32_t CathedralProgressionIndex = 999;

  SharedStructure(VorudizovEdade::RealmState* realmState, VorudizovEdade::GridCell* gridCell);
  SharedStructure(const SharedStructure&) = delete;
  SharedStructure& operator=(const SharedStructure&) = delete;
  virtual ~SharedStructure();

  // ---- virtual operations, in slot order ----
  virtual bool Upgradable() const { return Active(); }
  virtual bool Active() const;
  virtual bool PropagationLimitedToSameLevel() const { return false; }
  virtual int32_t UpgradeSeconds(int32_t tier) const = 0;
  virtual void InitialiseStates(VorudizovEdade::RealmState* realmState, VorudizovEdade::GridCell* cell,
                                TextReader& reader) = 0;
  virtual float ExtractionTime(SeasonType /*season*/, ::GridCellType /*depositType*/) const { return 0.0f; }
  virtual float ProspectTime(SeasonType /*season*/) const { return 0.0f; }
  virtual void OnRaidersOrInvadersStartedAttacking() {}
  virtual void OnRaidersOrInvadersStoppedAttacking() {}
  virtual void OnMasterUnassigned(::MasterType /*masterType*/) {}
  virtual void OnMasterAssigned(::MasterType /*masterType*/) {}
  virtual bool CanExpandInto(const VorudizovEdade::GridCell* targetCell) const;
  virtual bool CanProduce() const;

  VorudizovEdade::GridCell* GridCell;
  VorudizovEdade::RealmState* RealmState;

  ExtractableState* Extractable() const { return m_extractableState.get(); }
  CollectorState* Collector() const { return m_collectorState.get(); }
  ConstructableState* Constructable() const { return m_constructableState.get(); }
  ProducerState* Producer() const { return m_producerState.get(); }
  PropagatorState* Propagator() const { return m_propagatorState.get(); }
  TownCastleState* TownCastle() const { return m_townCastleState.get(); }
  TownBuildingState* TownBuilding() const { return m_townBuildingState.get(); }
  PathState* Path() const { return m_pathState.get(); }
  CommonState& Common() const { return *m_commonState; }

  // Bits 8-15 of the propagator's word; 0 without a propagator.
  int32_t InitialDigCount() const;
  void SetInitialDigCount(int32_t value);
  bool CanPropagate() const;
  void DeserializeStates(TextReader& reader);
  void SetPower(PowerType power);
  PowerType GetPower() const;
  bool HasPower() const;
  static bool MustDemolishBeforeAction(::GridCellType type);

  // Reads the token-character entries (F .. O) up to and including "E"; a
  // leading "D" is skipped. The common component is read in place; every
  // other entry replaces its component with a fresh one. A character that is
  // no component token is a FormatError.
  void ReadComponentStream(TextReader& reader);
  // The entries in the same form, ending with "E".
  std::string SerializeComponentStream(bool serverSave) const;

  // ---- capability areas and collection rules ----
  std::vector<CellAction*> GetCellActiveCapabilityActions(bool includeRushed) const;
  int32_t AvailableCollectionCount() const;
  bool CanBeginCollecting(bool rushed, GrazerActionType grazerCollectionType) const;
  CellRangeMap GetCapabilityAreaCells(bool collectableOnly, GrazerActionType grazerActionType) const;
  CellRangeMap GetQuarrysCapabilityAreaCells(bool collectableOnly) const;
  CellSet GetTrackingAreaCells(const SharedHuntingPrey& prey) const;
  CellSet CapabilityActionCells(StructureCapability capability) const;
  CellSet FindDigsiteCells() const;
  CellSet FindWallActionCells(StructureCapability capability) const;
  CellRangeMap GetPropagationCellsAndDistances(bool sameLevel) const;
  int32_t TavernProductionGoldChancePercent(int32_t tier, int32_t& connectionCount) const;

 protected:
  // One component entry after its token character: the common component
  // reads in place, any other replaces its component with a fresh one. False
  // (nothing read) when the token names no component.
  bool ReadComponentEntry(ClientHexGridSerializationToken token, TextReader& reader);

  std::unique_ptr<ExtractableState> m_extractableState;
  std::unique_ptr<CollectorState> m_collectorState;
  std::unique_ptr<ConstructableState> m_constructableState;
  std::unique_ptr<ProducerState> m_producerState;
  std::unique_ptr<PropagatorState> m_propagatorState;
  std::unique_ptr<TownCastleState> m_townCastleState;
  std::unique_ptr<TownBuildingState> m_townBuildingState;
  std::unique_ptr<PathState> m_pathState;
  std::unique_ptr<CommonState> m_commonState;

 private:
  bool CanActOnCell(const VorudizovEdade::GridCell& cell, GrazerActionType grazerCollectionType) const;
  CellSet FindCapabilityActionCells(GrazerActionType grazerActionType) const;
  CellSet FindPathActionCells() const;
  CellSet CollectionCells(bool rushed, GrazerActionType grazerActionType) const;
  int32_t NonRushedCapabilityActionCount() const;
};

}  // namespace VorudizovEdade
