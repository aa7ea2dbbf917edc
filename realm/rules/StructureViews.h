#pragma once
// The model's read-only views of a structure and a herd, answered from the
// rules' classes, so the cell queries of the model read the components
// without including the rules. The realm state that owns the structures
// keeps one view per structure and hands it out for the structure's cell.
#include "realm/model/StructureStateView.h"

namespace VorudizovEdade {

class SharedStructure;

class SharedStructureView final : public StructureStateView {
 public:
  explicit SharedStructureView(const SharedStructure& structure) : m_structure(&structure) {}

  bool HasTownCastleState() const override;
  bool HasTownBuildingState() const override;
  bool HasConstructableState() const override;
  bool HasProducerState() const override;
  bool HasCollectorState() const override;
  bool HasPropagatorState() const override;
  bool HasExtractableState() const override;
  bool HasPathState() const override;
  bool HasCommonState() const override { return true; }
  int32_t Tier() const override;
  bool IsRuined() const override;
  bool TowerInspected() const override;
  int32_t Direction() const override;
  uint8_t ExplicitConnectionMask() const override;
  bool PathConnected() const override;
  GridCell* TownCastleCell() const override;
  bool CanHaveTownWalls() const override;
  int32_t TownWallCount() const override;
  int32_t TownBuildingCount() const override;
  int32_t WorkerPool() const override;
  int32_t SkilledWorkerPool() const override;
  int32_t ConnectionCountTotal() const override;
  int32_t ConnectionCountForTier() const override;
  int32_t PropagationRange() const override;
  int32_t SkilledAndMilitaryWorkers() const override;
  int32_t RequiredWorkers() const override;
  bool Active() const override;
  bool Upgradable() const override;
  PowerType GetPower() const override;
  bool CanExpandInto(const GridCell& cell) const override;
  bool CapabilityAreaHolds(const GridCell& cell) const override;
  bool CanPropagate() const override;
  int32_t TavernProductionGoldChancePercent(int32_t tier, int32_t& connectionCount) const override;

 private:
  const SharedStructure* m_structure;
};

}  // namespace VorudizovEdade

class SharedMobile;

namespace VorudizovEdade {

class SharedMobileView final : public MobileStateView {
 public:
  explicit SharedMobileView(const ::SharedMobile& mobile) : m_mobile(&mobile) {}
  bool HasGrazerState() const override;
  bool GrazesSheep() const override;
  bool GrazesCattle() const override;
  bool IsBeingProcessed() const override;
  GridCell* PreviousCell() const override;

 private:
  const ::SharedMobile* m_mobile;
};

}  // namespace VorudizovEdade
