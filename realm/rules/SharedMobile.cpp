/*
 * Carries the state of a mobile on the grid, reads and writes it as text, and decides what may be
 * done with it and where it may graze next. The stream comes in tagged parts, one for the common
 * state and one for the grazer state, and the first other tag goes back to the caller. Questions
 * about running work are answered from the actions active on the mobile's cell, so no progress is
 * stored here. The next pasture is drawn from a list that first drops unfit cells and then keeps
 * only the best kind left.
 */
#include "realm/rules/SharedMobile.h"

#include <stdexcept>

#include "realm/model/CellAction.h"
#include "realm/model/GridCell.h"
#include "realm/model/HexGrid.h"
#include "realm/model/RealmState.h"
#include "realm/rules/CellQueries.h"
#include "realm/rules/ClientHexGridSerializationToken.h"
#include "realm/rules/RuleNumbers.h"
#include "base/FormatError.h"
#include "base/ParsingHelpers.h"
#include "base/ZidizadirStreamWriter.h"

namespace VorudizovEdade {

void MobileSetup::Serialize(std::string& out) const {
  ParsingHelpers::WriteInt(out, ActionEntryCount);
  // The loop needs Skin to Clear to be consecutive enum values. ActionEntryCount, written before
  // it, has to equal their number, or the text announces a different count than follows.
  for (int32_t t = static_cast<int32_t>(GrazerActionType::Skin); t <= static_cast<int32_t>(GrazerActionType::Clear); ++t) {
    const auto type = static_cast<GrazerActionType>(t);
    ParsingHelpers::WriteEnum(out, type);
    ParsingHelpers::WriteInt(out, TierCount);
    for (int32_t tier = 0; tier < TierCount; ++tier) {
      ParsingHelpers::WriteInt(out, TierCollectionValue(type, tier));
      // The seconds depend on the action type alone and are repeated for each tier.
      ParsingHelpers::WriteInt(out, GrazerCollectionSeconds(type));
    }
  }
}

void MobileSetup::Serialize(ZidizadirStreamWriter& writer) const {
  std::string out;
  Serialize(out);
  writer.Write(out);
}

void CommonMobileState::SetPreviousCell(GridCell* cell) {
  // Setting the same cell again keeps the earlier move time; only a change of cell counts as a
  // move.
  if (cell == m_previousCell) return;
  m_previousCell = cell;
  LastMoveTimeForClientOnly = cell && m_realmState ? m_realmState->GameTime() : 0.0f;
}

void CommonMobileState::Initialise(RealmState* realmState, TextReader* reader, const CommonMobileSetup* /*setup*/) {
  // Stored before the previous cell is set, because SetPreviousCell takes the game time from it.
  m_realmState = realmState;
  if (!reader) {
    SetPreviousCell(nullptr);
    return;
  }
  const int32_t x = ParsingHelpers::ReadInt(*reader);
  const int32_t y = ParsingHelpers::ReadInt(*reader);
  HexGrid* grid = realmState ? realmState->HexGrid() : nullptr;
  // A negative x stands for no previous cell, which is what the "-1 -1" of Serialize reads back
  // as.
  SetPreviousCell(x >= 0 && grid ? grid->GetCell(x, y) : nullptr);
}

std::string CommonMobileState::Serialize(bool serverSave) const {
  std::string out;
  // A server save leaves the previous cell out but still writes two numbers, since Initialise
  // reads two in either case.
  if (serverSave || !m_previousCell) {
    out = "-1 -1 ";
  } else {
    ParsingHelpers::WriteInt(out, m_previousCell->X);
    ParsingHelpers::WriteInt(out, m_previousCell->Y);
  }
  return out;
}

void GrazerState::Initialise(RealmState* /*realmState*/, TextReader* reader, const GrazerSetup* setup) {
  if (reader) {
    GrazerType = ParsingHelpers::ReadEnum<VorudizovEdade::GrazerType>(*reader);
    GroupSize = ParsingHelpers::ReadInt(*reader);
    MaxGroupSize = ParsingHelpers::ReadInt(*reader);
  }
  // The setup's maximum wins over the one read: a record of 3 out of 5 with a setup maximum of 8
  // ends as 3 out of 8. The initial size applies only when there is no record to read.
  if (setup) {
    if (!reader) GroupSize = setup->InitialGroupSize();
    MaxGroupSize = setup->MaxGroupSize();
  }
}

std::string GrazerState::Serialize(bool /*serverSave*/) const {
  std::string out;
  ParsingHelpers::WriteEnum(out, GrazerType);
  ParsingHelpers::WriteInt(out, GroupSize);
  ParsingHelpers::WriteInt(out, MaxGroupSize);
  return out;
}

}  // namespace VorudizovEdade

using namespace VorudizovEdade;

// The common state exists from construction on, which is why ReadComponentStream can fill it
// without a null test; the grazer state is made when its part is read.
SharedMobile::SharedMobile(VorudizovEdade::RealmState* realmState, VorudizovEdade::GridCell* cell, MobileType type)
    : Type(type), GridCell(cell), RealmState(realmState), m_commonState(std::make_unique<CommonMobileState>()) {}

SharedMobile::~SharedMobile() = default;

void SharedMobile::Initialise(TextReader& reader) { InitialiseStates(RealmState, GridCell, reader); }

// The returned token has already been taken from the reader, so the caller must act on the return
// value and cannot read it again. Parts may come in either order, and a repeated one replaces the
// earlier values.
VorudizovEdade::ClientHexGridSerializationToken SharedMobile::ReadComponentStream(TextReader& reader) {
  using Token = ClientHexGridSerializationToken;
  for (;;) {
    const auto token = ParsingHelpers::ReadTokenChar<Token>(reader);
    if (token == Token::Common) {
      m_commonState->Initialise(RealmState, &reader, nullptr);
    } else if (token == Token::Grazer) {
      auto grazer = std::make_unique<GrazerState>();
      grazer->Initialise(RealmState, &reader, nullptr);
      // Moved in only once it is fully read, so an exception while parsing leaves the former
      // grazer state in place.
      m_grazerState = std::move(grazer);
    } else {
      return token;
    }
  }
}

namespace {

// A mobile without a realm state or a cell has no active action.
bool CellActive(const SharedMobile& mobile, ::CellActionType type) {
  return mobile.RealmState && mobile.GridCell && mobile.RealmState->CellHasActiveAction(mobile.GridCell, type);
}

}  // namespace

bool SharedMobile::IsFreezing() const { return CellActive(*this, ::CellActionType::Freezing); }
bool SharedMobile::IsGrazing() const { return CellActive(*this, ::CellActionType::Grazing); }
// Being shorn is not stored: it lasts as long as the cell's wool production is active.
bool SharedMobile::HasBeenSheared() const { return IsGrazer() && CellActive(*this, ::CellActionType::ProducingWool); }
bool SharedMobile::IsBeingCleared() const { return CellActive(*this, ::CellActionType::ClearingGrazers); }

bool SharedMobile::IsBeingProcessed() const {
  if (!m_grazerState) return false;
  // Clearing applies to each grazer type, so it is tested before the switch; the other actions
  // count only for the type they belong to.
  if (CellActive(*this, ::CellActionType::ClearingGrazers)) return true;
  switch (Type) {
    case MobileType::Sheep:
      return CellActive(*this, ::CellActionType::Shearing) || CellActive(*this, ::CellActionType::Butchering);
    case MobileType::Cattle:
      return CellActive(*this, ::CellActionType::Trading) || CellActive(*this, ::CellActionType::Skinning);
    default:
      return false;
  }
}

int32_t SharedMobile::GetSpeedupCost(ResourceType& costResource) const {
  if (!CanSpeedup() || !RealmState) {
    // ResourceType::Count marks that no resource applies, so callers should not use it as a real
    // one.
    costResource = ResourceType::Count;
    return 0;
  }
  const CellAction* head = RealmState->GetExclusiveCellAction(GridCell, ::CellActionType::None);
  // Fractions are dropped, so 12.9 seconds are priced as 12; without an action or a timer the
  // price is asked for 0 seconds.
  const int32_t remaining = head && head->Timer() ? RuleNumbers::TruncateToInt(head->Timer()->Seconds) : 0;
  return RealmState->GetSpeedupCost(remaining, costResource, ::GridCellType::None, ::CellActionType::None);
}

bool SharedMobile::CanBeProcessed(GrazerActionType collectionType) const {
  // The group must be complete before any processing: 4 out of 5 is refused whatever the action.
  if (!m_grazerState || m_grazerState->GroupSize < m_grazerState->MaxGroupSize) return false;
  switch (collectionType) {
    case GrazerActionType::Skin:
    case GrazerActionType::Trade:
      return Type == MobileType::Cattle;
    case GrazerActionType::Shear:
      // Wool must have grown back before the next shearing; butchering below has no such
      // condition.
      return Type == MobileType::Sheep && !HasBeenSheared();
    case GrazerActionType::Butcher:
      return Type == MobileType::Sheep;
    default:
      return false;
  }
}

// IsValidPastureCell compares with its own literal 1, so a new minimum has to be changed in both
// places.
int32_t SharedMobile::MinGrassLevel(GrazerType /*type*/) { return 1; }

// Actions that have nothing to do with grazers give None. GrazerToCellAction throws on None, so
// test the result before converting it back.
GrazerActionType SharedMobile::CellToGrazerAction(::CellActionType type) {
  switch (type) {
    case ::CellActionType::Shearing:
      return GrazerActionType::Shear;
    case ::CellActionType::Butchering:
      return GrazerActionType::Butcher;
    case ::CellActionType::Trading:
      return GrazerActionType::Trade;
    case ::CellActionType::Skinning:
      return GrazerActionType::Skin;
    case ::CellActionType::ClearingGrazers:
      return GrazerActionType::Clear;
    default:
      return GrazerActionType::None;
  }
}

::CellActionType SharedMobile::GrazerToCellAction(GrazerActionType type) {
  switch (type) {
    case GrazerActionType::Skin:
      return ::CellActionType::Skinning;
    case GrazerActionType::Shear:
      return ::CellActionType::Shearing;
    case GrazerActionType::Trade:
      return ::CellActionType::Trading;
    case GrazerActionType::Butcher:
      return ::CellActionType::Butchering;
    case GrazerActionType::Clear:
      return ::CellActionType::ClearingGrazers;
    default: {
      std::string message = "GrazerActionType to CellActionType unknown: ";
      message += engine::EnumNames<GrazerActionType>::name(type);
      throw std::out_of_range(message);
    }
  }
}

bool SharedMobile::IsValidPastureCell(GrazerType /*type*/, const VorudizovEdade::GridCell* targetCell) {
  if (!targetCell) return false;
  const auto& cell = *targetCell;
  const bool crop = cell.IsCropType();
  // Grass and crops are the only ground allowed, and the cell must be unlocked, dry and free of
  // other grazers.
  if ((!crop && cell.CellType != ::GridCellType::Grass) || CellQueries::HasGrazers(cell) || cell.HasWater() ||
      !cell.IsUnlocked()) {
    return false;
  }
  // A crop needs no grass level, but one that is decaying or being cleared is refused.
  if (crop) return !CellQueries::IsBeingDecayed(cell) && !CellQueries::IsBeingCleared(cell);
  return cell.GrassLevel() >= 1;
}

std::vector<VorudizovEdade::GridCell*> SharedMobile::ValidPastureCells(
    GrazerType type, const VorudizovEdade::GridCell* startCell,
    const std::vector<VorudizovEdade::GridCell*>& areaCells) {
  std::vector<VorudizovEdade::GridCell*> valid;
  for (auto* cell : areaCells) {
    if (IsValidPastureCell(type, cell)) valid.push_back(cell);
  }
  // The checks below need the start cell's level and type, so without one there is no pasture.
  if (!startCell) return {};
  const bool fromFarm =
      startCell->CellType == ::GridCellType::SheepFarm || startCell->CellType == ::GridCellType::CattleFarm;
  const int32_t startLevel = startCell->Level();
  // Cattle prefer lower ground and sheep higher: from level 2, cattle look for level 1 or below
  // and sheep for level 3 or above. Straight from a farm, each valid cell is preferred.
  auto preferred = [&](const VorudizovEdade::GridCell* cell) {
    if (fromFarm) return true;
    if (type == GrazerType::Cattle) return cell->Level() < startLevel;
    if (type == GrazerType::Sheep) return cell->Level() > startLevel;
    return false;
  };
  // The flags are gathered over the whole list first, because the filter has to know the best kind
  // available before it can accept a single cell.
  bool anyCrop = false, anyPreferred = false, anySameLevel = false;
  for (const auto* cell : valid) {
    if (cell->IsCropType() && !CellQueries::IsBeingDecayed(*cell)) anyCrop = true;
    if (preferred(cell)) anyPreferred = true;
    if (cell->Level() == startLevel) anySameLevel = true;
  }
  std::vector<VorudizovEdade::GridCell*> result;
  for (auto* cell : valid) {
    // Crops come first at whatever level, then preferred cells, then cells of the same level, and
    // the kinds are not mixed. Cattle on level 2 with grass on levels 2 and 3 get only the level 2
    // cells; with level 3 alone they get nothing.
    if (anyCrop ? cell->IsCropType()
                : anyPreferred ? preferred(cell)
                               : anySameLevel && cell->Level() == startLevel) {
      result.push_back(cell);
    }
  }
  return result;
}

VorudizovEdade::GridCell* SharedMobile::NextPastureCell(GrazerType type, const VorudizovEdade::GridCell* startCell,
                                                        const std::vector<VorudizovEdade::GridCell*>& areaCells,
                                                        const std::function<int32_t(int32_t)>& random) {
  const auto cells = ValidPastureCells(type, startCell, areaCells);
  if (cells.empty()) return nullptr;
  const int32_t count = static_cast<int32_t>(cells.size());
  // The function is given the count and should return 0 up to count - 1; a result outside that
  // range, or no function at all, selects the first cell.
  int32_t index = random ? random(count) : 0;
  if (index < 0 || index >= count) index = 0;
  return cells[static_cast<size_t>(index)];
}
