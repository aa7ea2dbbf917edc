#include "realm/display/ClientGridCellPickups.h"

#include <algorithm>
#include <utility>

#include "realm/client/ClientRealmState.h"
#include "realm/model/HexGrid.h"
#include "realm/model/PickupsSection.h"

namespace ZarizadirEzoder {

namespace {
constexpr int32_t kTreasureFlag = static_cast<int32_t>(ResourceType::Treasure);
}

ClientGridCellPickup::ClientGridCellPickup(VorudizovEdade::GridCell& cell,
                                           std::vector<VorudizovEdade::ResourcePackage> packages,
                                           const ClientGridCellPickup* previous)
    : m_cell(&cell), m_resourcePackages(std::move(packages)) {
  if (previous) m_animTimeStart = previous->m_animTimeStart;
}

int32_t ClientGridCellPickup::IconCount() const {
  int64_t icons = 0;
  for (const auto& package : m_resourcePackages)
    icons += (static_cast<int32_t>(package.Type) & kTreasureFlag) ? 1 : package.UnitCount;
  return static_cast<int32_t>(std::min<int64_t>(icons, INT32_MAX));
}

int32_t ClientGridCellPickup::ResourceTypeCount(::ResourceType type) const {
  int32_t count = 0;
  for (const auto& package : m_resourcePackages)
    if (package.Type == type) ++count;
  return count;
}

ClientGridCellPickups::ClientGridCellPickups(ClientRealmState& realmState) : m_realmState(realmState) {}

void ClientGridCellPickups::Deserialize(TextReader& reader) {
  TakeSection(VorudizovEdade::PickupsSection::Deserialize(reader, *m_realmState.HexGrid()));
}

void ClientGridCellPickups::TakeSection(VorudizovEdade::PickupsSection&& section) {
  // Each new pickup follows the one its cell had before the section.
  const tsl::ordered_map<VorudizovEdade::GridCell*, ClientGridCellPickup> previous = m_pickupCellPairs;
  for (auto& entry : section.Entries) {
    if (entry.Packages.empty()) {
      m_pickupCellPairs.erase(entry.Cell);
      continue;
    }
    const auto before = previous.find(entry.Cell);
    ClientGridCellPickup pickup(*entry.Cell, std::move(entry.Packages), before == previous.end() ? nullptr : &before->second);
    m_pickupCellPairs.insert_or_assign(entry.Cell, std::move(pickup));
  }
}

const ClientGridCellPickup* ClientGridCellPickups::Pickup(const VorudizovEdade::GridCell& cell) const {
  const auto it = m_pickupCellPairs.find(const_cast<VorudizovEdade::GridCell*>(&cell));
  return it == m_pickupCellPairs.end() ? nullptr : &it->second;
}

bool ClientGridCellPickups::Contains(const VorudizovEdade::GridCell& cell, bool includeAnimating) const {
  const ClientGridCellPickup* pickup = Pickup(cell);
  return pickup && (includeAnimating || pickup->HasActiveIcons());
}

::ResourceType ClientGridCellPickups::PickupResourceType(const VorudizovEdade::GridCell& cell) const {
  const ClientGridCellPickup* pickup = Pickup(cell);
  return pickup ? pickup->ResourceType() : ::ResourceType::None;
}

bool ClientGridCellPickups::HasActivePickups(const VorudizovEdade::GridCell& cell) const {
  const ClientGridCellPickup* pickup = Pickup(cell);
  return pickup && pickup->HasActiveIcons();
}

bool ClientGridCellPickups::IsPickupAnimating(const VorudizovEdade::GridCell& cell) const {
  const ClientGridCellPickup* pickup = Pickup(cell);
  return pickup && pickup->IsAnimating();
}

}  // namespace ZarizadirEzoder
