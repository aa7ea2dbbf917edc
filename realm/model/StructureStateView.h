#pragma once
// What the cell queries read of the structure and the mobile standing on a
// cell. The structure and mobile classes live in the rules layer above the
// model; they implement these views, and the realm state hands a cell's views
// out (RealmState::StructureView, RealmState::MobileView), so the model reads
// their components without including the rules.
#include <cstdint>

#include "tuning/PowerType.h"

namespace VorudizovEdade {

class GridCell;

class StructureStateView {
 public:
  virtual ~StructureStateView() = default;

  // Which state components the structure carries.
  virtual bool HasTownCastleState() const = 0;
  virtual bool HasTownBuildingState() const = 0;
  virtual bool HasConstructableState() const = 0;
  virtual bool HasProducerState() const = 0;
  virtual bool HasCollectorState() const = 0;
  virtual bool HasPropagatorState() const = 0;
  virtual bool HasExtractableState() const = 0;
  virtual bool HasPathState() const = 0;
  virtual bool HasCommonState() const = 0;

  // Constructable component (0 / false without it).
  virtual int32_t Tier() const = 0;
  virtual bool IsRuined() const = 0;
  // Common component: the burnt / inspected flag and the direction word
  // (path direction, bridge axis, tower index, orientation).
  virtual bool TowerInspected() const = 0;
  virtual int32_t Direction() const = 0;
  // Path component.
  virtual uint8_t ExplicitConnectionMask() const = 0;
  virtual bool PathConnected() const = 0;
  // Town building component.
  virtual GridCell* TownCastleCell() const = 0;
  virtual bool CanHaveTownWalls() const = 0;
  // Town castle component.
  virtual int32_t TownWallCount() const = 0;
  virtual int32_t TownBuildingCount() const = 0;
  virtual int32_t WorkerPool() const = 0;
  virtual int32_t SkilledWorkerPool() const = 0;
  virtual int32_t ConnectionCountTotal() const = 0;
  virtual int32_t ConnectionCountForTier() const = 0;
  // Propagator component.
  virtual int32_t PropagationRange() const = 0;

  // Skilled workers assigned plus military workers, and the workers plus
  // skilled workers the building needs: the fully-staffed test.
  virtual int32_t SkilledAndMilitaryWorkers() const = 0;
  virtual int32_t RequiredWorkers() const = 0;

  virtual bool Active() const = 0;
  virtual bool Upgradable() const = 0;
  virtual PowerType GetPower() const = 0;
  virtual bool CanExpandInto(const GridCell& cell) const = 0;
  // The cell is a key of the structure's capability area (not the grazer
  // area, no grazer action).
  virtual bool CapabilityAreaHolds(const GridCell& cell) const = 0;
  // The structure may spread now (its own rule on top of the component).
  virtual bool CanPropagate() const { return false; }
  // A tavern's gold chance in percent at the tier, with its town's number of
  // connected taverns; 0 and 0 for a structure that is no tavern.
  virtual int32_t TavernProductionGoldChancePercent(int32_t /*tier*/, int32_t& connectionCount) const {
    connectionCount = 0;
    return 0;
  }
};

class MobileStateView {
 public:
  virtual ~MobileStateView() = default;
  virtual bool HasGrazerState() const = 0;
  virtual bool GrazesSheep() const = 0;
  virtual bool GrazesCattle() const = 0;
  virtual bool IsBeingProcessed() const = 0;
  virtual GridCell* PreviousCell() const = 0;
};

}  // namespace VorudizovEdade
