#pragma once
// Realm and cell questions the structure rules ask that neither the realm
// state nor the cell answers yet: town connectivity, the connected-road check,
// tracking, the neighbour bonus of a town vendor, the farm start checks and
// the structure evaluator's tracking verdict. A realm state that can answer
// them also derives from this interface; the rules find it with Of() and,
// without it, take the answer of the defaults below (nothing connected,
// nothing allowed).
#include <cstdint>
#include <vector>

#include "tuning/MasterType.h"

namespace VorudizovEdade {

class GridCell;
class RealmState;

class RealmRuleQueries {
 public:
  virtual ~RealmRuleQueries() = default;

  // The implementation the realm state carries, else the defaults.
  static const RealmRuleQueries* Of(const RealmState* realmState);

  virtual bool TutorialActive() const { return false; }
  // The master placed on the cell; MasterType::None when there is none.
  virtual ::MasterType AssignedMasterType(const GridCell* /*cell*/) const { return ::MasterType::None; }
  // Tavern connections of the castle's town, at most 5.
  virtual int32_t TownsTavernConnectionCount(const GridCell* /*castleCell*/) const { return 0; }
  virtual bool HasConnectedPathNeighbours(const GridCell* /*cell*/) const { return false; }
  virtual bool CanTrackHere(const GridCell* /*cell*/) const { return false; }
  // The building's tracking radius.
  virtual int32_t TrackingDistance(const GridCell* /*cell*/) const { return 0; }
  // The neighbour bonus of the cell: kind 1 is the town-vendor bonus.
  virtual void NeighboursBonus(const GridCell* /*cell*/, int32_t& kind, int32_t& value) const {
    kind = 0;
    value = 0;
  }
  // The farm start checks of the cell.
  virtual bool CanCattleFarmStartTrading(const GridCell* /*cell*/) const { return false; }
  virtual bool CanCattleFarmStartSkinning(const GridCell* /*cell*/) const { return false; }
  virtual bool CanSheepFarmStartShearing(const GridCell* /*cell*/) const { return false; }
  virtual bool CanSheepFarmStartButchering(const GridCell* /*cell*/) const { return false; }
  virtual bool CanBeginBuyingGrazer(const GridCell* /*cell*/) const { return false; }
  // The structure evaluator's verdict on starting to track from the cell.
  virtual bool CanPerformTrack(const GridCell* /*cell*/) const { return false; }
};

}  // namespace VorudizovEdade
