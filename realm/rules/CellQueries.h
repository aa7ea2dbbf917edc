#pragma once
// The cell classification and state questions the structure rules ask,
// answered from the cell's fields, its structure and mobile components and
// the realm's cell actions. A query answers false (or 0, null) when what it
// reads is missing.
#include <cstdint>

#include "tuning/CellActionType.h"

namespace VorudizovEdade {

class GridCell;
class RealmState;
class SharedStructure;
class CollectorState;
class ConstructableState;
class ExtractableState;
class ProducerState;
class PropagatorState;
class TownBuildingState;
class TownCastleState;
class GrazerState;

namespace CellQueries {

RealmState* Realm(const GridCell& cell);
bool HasActive(const GridCell& cell, ::CellActionType type);
bool HasActiveOrStacked(const GridCell& cell, ::CellActionType type);

const ConstructableState* Constructable(const GridCell& cell);
const CollectorState* Collector(const GridCell& cell);
const ProducerState* Producer(const GridCell& cell);
const PropagatorState* Propagator(const GridCell& cell);
const TownBuildingState* TownBuilding(const GridCell& cell);
const TownCastleState* TownCastle(const GridCell& cell);
const ExtractableState* Extractable(const GridCell& cell);
const GrazerState* Grazer(const GridCell& cell);

bool IsRuined(const GridCell& cell);
// No constructable component, or one that is not ruined.
bool IsIntact(const GridCell& cell);
bool IsBurnt(const GridCell& cell);
bool IsFlooded(const GridCell& cell);
bool HasGrazers(const GridCell& cell);
bool HasSheep(const GridCell& cell);
bool HasCattle(const GridCell& cell);
bool IsCastle(const GridCell& cell);
bool IsTownBuilding(const GridCell& cell);
bool IsExtractableType(const GridCell& cell);
bool IsCollectable(const GridCell& cell);
bool CanLower(const GridCell& cell);

bool IsBeingBurnt(const GridCell& cell);
bool IsBeingRuined(const GridCell& cell);
bool IsBeingDecayed(const GridCell& cell);
bool IsBeingCleared(const GridCell& cell);
bool IsBeingTracked(const GridCell& cell);
bool IsBeingCollected(const GridCell& cell);
bool IsBeingExtracted(const GridCell& cell);
bool IsBeingDug(const GridCell& cell);
bool IsBeingRaisedOrLowered(const GridCell& cell);
// Active or stacked.
bool IsBeingUpgraded(const GridCell& cell, bool& active);
bool IsTracking(const GridCell& cell);
bool IsProspecting(const GridCell& cell);


}  // namespace CellQueries
}  // namespace VorudizovEdade
