/*
 * Answers the model's questions about one structure or one herd by forwarding them to the rules
 * object behind the view's pointer. A structure carries optional components, so a component query
 * fetches its component afresh and reports a missing one as false, zero or null. The Has...State
 * methods let a caller tell a missing component from one whose value really is zero. The views
 * hold a bare pointer and no copy of the data, so an answer reflects the object at the time of the
 * call, and the object must outlive its view.
 */
#include "realm/rules/StructureViews.h"

#include <algorithm>

#include "realm/rules/CellWork.h"
#include "realm/rules/SharedMobile.h"
#include "realm/rules/SharedStructure.h"

namespace VorudizovEdade {

bool SharedStructureView::HasTownCastleState() const { return m_structure->TownCastle() != nullptr; }
bool SharedStructureView::HasTownBuildingState() const { return m_structure->TownBuilding() != nullptr; }
bool SharedStructureView::HasConstructableState() const { return m_structure->Constructable() != nullptr; }
bool SharedStructureView::HasProducerState() const { return m_structure->Producer() != nullptr; }
bool SharedStructureView::HasCollectorState() const { return m_structure->Collector() != nullptr; }
bool SharedStructureView::HasPropagatorState() const { return m_structure->Propagator() != nullptr; }
bool SharedStructureView::HasExtractableState() const { return m_structure->Extractable() != nullptr; }
bool SharedStructureView::HasPathState() const { return m_structure->Path() != nullptr; }

// Without constructable state the tier reads as 0, just as a stored tier of 0 would;
// HasConstructableState tells the two apart.
int32_t SharedStructureView::Tier() const {
  const auto* c = m_structure->Constructable();
  return c ? c->Tier : 0;
}
bool SharedStructureView::IsRuined() const {
  const auto* c = m_structure->Constructable();
  return c && c->IsRuined;
}
// Common state is used without a null check, in line with HasCommonState, which is fixed to true.
bool SharedStructureView::TowerInspected() const { return m_structure->Common().EnemyTowerInspected(); }
int32_t SharedStructureView::Direction() const { return m_structure->Common().Direction(); }
uint8_t SharedStructureView::ExplicitConnectionMask() const {
  const auto* p = m_structure->Path();
  return p ? p->ExplicitConnectionMask : 0;
}
bool SharedStructureView::PathConnected() const {
  const auto* p = m_structure->Path();
  return p && p->Connected;
}
// This reads the town building component, while the wall, building, worker pool and connection
// figures below read the castle component. A structure with only building state gives its castle's
// cell here but 0 for those figures.
GridCell* SharedStructureView::TownCastleCell() const {
  const auto* b = m_structure->TownBuilding();
  return b ? b->TownCastleCell : nullptr;
}
bool SharedStructureView::CanHaveTownWalls() const {
  const auto* b = m_structure->TownBuilding();
  return b && b->CanHaveTownWalls;
}
int32_t SharedStructureView::TownWallCount() const {
  const auto* c = m_structure->TownCastle();
  return c ? c->TownWallCount : 0;
}
int32_t SharedStructureView::TownBuildingCount() const {
  const auto* c = m_structure->TownCastle();
  return c ? c->TownBuildingCount : 0;
}
int32_t SharedStructureView::WorkerPool() const {
  const auto* c = m_structure->TownCastle();
  return c ? c->WorkerPool : 0;
}
int32_t SharedStructureView::SkilledWorkerPool() const {
  const auto* c = m_structure->TownCastle();
  return c ? c->SkilledWorkerPool : 0;
}
int32_t SharedStructureView::ConnectionCountTotal() const {
  const auto* c = m_structure->TownCastle();
  return c ? c->ConnectionCountTotal() : 0;
}
int32_t SharedStructureView::ConnectionCountForTier() const {
  const auto* c = m_structure->TownCastle();
  return c ? c->ConnectionCountForTier() : 0;
}
int32_t SharedStructureView::PropagationRange() const {
  const auto* p = m_structure->Propagator();
  return p ? p->PropagationRange : 0;
}

// Zero when the structure stands on no cell.
int32_t SharedStructureView::SkilledAndMilitaryWorkers() const {
  if (!m_structure->GridCell) return 0;
  // The first count is widened so that the addition runs in 64 bits. Two counts of 2147483647 and
  // 1 add up to 2147483648, which the clamp brings back to 2147483647 instead of overflowing.
  const int64_t sum = static_cast<int64_t>(CellWork::SkilledWorkersAssigned(*m_structure->GridCell)) +
                      CellWork::MilitaryWorkerCount(*m_structure->GridCell);
  return static_cast<int32_t>(std::clamp<int64_t>(sum, INT32_MIN, INT32_MAX));
}

int32_t SharedStructureView::RequiredWorkers() const {
  if (!m_structure->GridCell) return 0;
  return CellWork::WorkersRequired(*m_structure->GridCell) + CellWork::SkilledWorkersRequired(*m_structure->GridCell);
}

bool SharedStructureView::Active() const { return m_structure->Active(); }
bool SharedStructureView::Upgradable() const { return m_structure->Upgradable(); }
PowerType SharedStructureView::GetPower() const { return m_structure->GetPower(); }
bool SharedStructureView::CanExpandInto(const GridCell& cell) const { return m_structure->CanExpandInto(&cell); }

// The first argument asks for the whole area, not just the cells that can be acted on now. The
// cast is there because the area is keyed by non-const pointers; the cell is only looked up, not
// changed.
bool SharedStructureView::CapabilityAreaHolds(const GridCell& cell) const {
  return m_structure->GetCapabilityAreaCells(false, GrazerActionType::None).contains(const_cast<GridCell*>(&cell));
}

bool SharedStructureView::CanPropagate() const { return m_structure->CanPropagate(); }

// The count is handed on by reference, so a value the structure stores in it reaches the caller.
int32_t SharedStructureView::TavernProductionGoldChancePercent(int32_t tier, int32_t& connectionCount) const {
  return m_structure->TavernProductionGoldChancePercent(tier, connectionCount);
}

// A herd without grazer state answers false to both questions below, so a false from GrazesSheep
// does not imply cattle.
bool SharedMobileView::HasGrazerState() const { return m_mobile->Grazer() != nullptr; }
bool SharedMobileView::GrazesSheep() const {
  const auto* g = m_mobile->Grazer();
  return g && g->GrazerType == GrazerType::Sheep;
}
bool SharedMobileView::GrazesCattle() const {
  const auto* g = m_mobile->Grazer();
  return g && g->GrazerType == GrazerType::Cattle;
}
bool SharedMobileView::IsBeingProcessed() const { return m_mobile->IsBeingProcessed(); }
GridCell* SharedMobileView::PreviousCell() const { return m_mobile->Common().PreviousCell(); }

}  // namespace VorudizovEdade
