// The master placed on a cell and whether one may be placed, the church's
// power and the army unit stationed on the cell.
#include "realm/model/GridCell.h"
#include "realm/model/HexGrid.h"
#include "realm/model/MasterRecords.h"
#include "realm/model/RealmState.h"
#include "realm/model/StructureStateView.h"
#include "tuning/MilitaryConfig.h"

namespace VorudizovEdade {

namespace {

// Works as a loop bound only while the real master types are numbered from 0 without gaps and None
// comes straight after them.
constexpr int32_t kMasterTypeCount = static_cast<int32_t>(::MasterType::None);

const BattleSystemSetup::MasterDetails* DetailsOf(const GridCell& cell, ::MasterType master) {
  const RealmState* state = cell.RealmState();
  return state && master != ::MasterType::None ? state->MasterTypeDetails(master) : nullptr;
}

}  // namespace

::MasterType GridCell::AssignedMasterType() const {
  // The type is qualified because GridCell's own RealmState() method hides the plain name inside
  // member functions.
  const VorudizovEdade::RealmState* state = RealmState();
  if (!state) return ::MasterType::None;
  // Assignment is stored with the master, not the cell, so this is a scan that compares
  // coordinates and skips null entries.
  for (const auto& [type, details] : state->AssignedMasters)
    if (details && details->CellX == X && details->CellY == Y) return details->MasterType;
  return ::MasterType::None;
}

// Goes by cell type alone: ruin, tier, cooldown and a master already in place are not considered
// here.
bool GridCell::CanHaveMasterAssigned() const {
  for (int32_t i = 0; i < kMasterTypeCount; ++i) {
    const auto* details = DetailsOf(*this, static_cast<::MasterType>(i));
    if (details && details->CanOccupyBuilding(CellType)) return true;
  }
  return false;
}

bool GridCell::CanAssignMasterType(::MasterType master) const {
  // None passes before any lookup, so it is accepted even on a cell with no realm state.
  if (master == ::MasterType::None) return true;
  const auto* details = DetailsOf(*this, master);
  // IsIntact() is false without a structure, which is why the Overseer branch below can use the
  // structure pointer unchecked.
  if (!details || !details->CanOccupyBuilding(CellType) || !IsIntact()) return false;
  if (master == ::MasterType::Overseer) {
    const StructureStateView* s = StructureState();
    // With a constructable structure, tier 1 still takes an Overseer and tier 2 does not.
    if (s->HasConstructableState() && s->Tier() >= 2) return false;
  }
  return true;
}

bool GridCell::CanAssignMaster() const {
  const VorudizovEdade::RealmState* state = RealmState();
  if (!state || HasAssignedMaster()) return false;
  for (const auto& [type, details] : state->AssignableMasters) {
    if (!details || details->OnCooldown()) continue;
    // The master must fit this cell and not be standing on another one already.
    if (CanAssignMasterType(details->MasterType) && state->AssignedMasters.count(details->MasterType) == 0) return true;
  }
  return false;
}

bool GridCell::HasAssignedMasterInRange(::MasterType master, int32_t range) const {
  const VorudizovEdade::RealmState* state = RealmState();
  if (!state) return false;
  const GridCell* cell = state->MastersAssignedCell(master);
  // The cell itself counts whatever the range, even a negative one.
  return cell && (cell == this || DistanceTo(*cell) <= range);
}

MasterEffectType GridCell::AssignedMasterEffectType() const {
  const auto* details = DetailsOf(*this, AssignedMasterType());
  return details ? details->EffectType : MasterEffectType::None;
}

float GridCell::AssignedMasterEffectValue() const {
  const auto* details = DetailsOf(*this, AssignedMasterType());
  return details ? static_cast<float>(details->EffectValue) : 0.0f;
}

PowerType GridCell::ActivePower(int32_t& rank) const {
  // Reset first, so each early return leaves the caller with rank 0.
  rank = 0;
  const StructureStateView* s = StructureState();
  if (!IsChurch() || !s) return PowerType::None;
  const PowerType power = s->GetPower();
  const VorudizovEdade::RealmState* state = RealmState();
  if (state && state->MilitaryConfig) rank = state->MilitaryConfig->GetPowerRank(power);
  return power;
}

PowerType GridCell::ActivePower() const {
  int32_t rank = 0;
  return ActivePower(rank);
}

MilitaryConfigUnit* GridCell::ResidentUnit() const {
  const VorudizovEdade::RealmState* state = RealmState();
  if (!state || !state->MilitaryConfig) return nullptr;
  const MilitaryConfigUnit* unit = state->GetUnitInCell(this);
  // The state hands out a const unit; its ID is used to fetch the modifiable one from the config.
  return unit ? state->MilitaryConfig->GetUnit(unit->ID()) : nullptr;
}

}  // namespace VorudizovEdade
