#pragma once
// The pickups over the realm's cells: at most one per cell, each holding the
// packages the state stream's pickups section gave it. These are the records
// the pickup icons are drawn from; the fan of icons, taking a pickup and its
// flight to the resource bar come with the icons.
#include <cstdint>
#include <vector>

#include <tsl/ordered_map.h>

#include "realm/client/IRealmPickups.h"
#include "realm/model/MasterRecords.h"

class TextReader;

namespace VorudizovEdade {
struct PickupsSection;
}

namespace ZarizadirEzoder {

class ClientRealmState;

class ClientGridCellPickup {
 public:
  // Seconds the take animation lasts.
  static constexpr float AnimTime = 1.0f;

  // A pickup that replaces another of its cell keeps that one's take
  // animation going.
  ClientGridCellPickup(VorudizovEdade::GridCell& cell, std::vector<VorudizovEdade::ResourcePackage> packages,
                       const ClientGridCellPickup* previous);

  VorudizovEdade::GridCell& GridCell() const { return *m_cell; }
  // In the order read; never empty.
  const std::vector<VorudizovEdade::ResourcePackage>& Packages() const { return m_resourcePackages; }
  bool IsAnimating() const { return m_animTimeStart > 0.0f; }
  // Those of the first package (the type with its treasure flag).
  ::ResourceType ResourceType() const { return m_resourcePackages.front().Type; }
  VorudizovEdade::GridCell* AssociatedCell() const { return m_resourcePackages.front().AssociatedCell; }
  // One icon per unit of every package, one for a treasure package.
  int32_t IconCount() const;
  // The number of packages (not units) of the type.
  int32_t ResourceTypeCount(::ResourceType type) const;
  // Some icon of the pickup is shown in the scene; none are shown before the
  // pickups are drawn.
  bool HasActiveIcons() const { return false; }

 private:
  VorudizovEdade::GridCell* m_cell;
  // Game time when the take animation began; 0 while it has not.
  float m_animTimeStart = 0.0f;
  std::vector<VorudizovEdade::ResourcePackage> m_resourcePackages;
};

class ClientGridCellPickups final : public IRealmPickups {
 public:
  explicit ClientGridCellPickups(ClientRealmState& realmState);

  // The state stream's pickups section, read against the realm's grid.
  void Deserialize(TextReader& reader);
  void TakeSection(VorudizovEdade::PickupsSection&& section) override;

  bool Contains(const VorudizovEdade::GridCell& cell, bool includeAnimating) const override;
  ::ResourceType PickupResourceType(const VorudizovEdade::GridCell& cell) const override;
  bool HasActivePickups(const VorudizovEdade::GridCell& cell) const override;
  bool IsPickupAnimating(const VorudizovEdade::GridCell& cell) const;

  // The cell's pickup; none without one.
  const ClientGridCellPickup* Pickup(const VorudizovEdade::GridCell& cell) const;
  // The pickups in the order their cells were first given one.
  const tsl::ordered_map<VorudizovEdade::GridCell*, ClientGridCellPickup>& Pickups() const { return m_pickupCellPairs; }

 private:
  ClientRealmState& m_realmState;
  tsl::ordered_map<VorudizovEdade::GridCell*, ClientGridCellPickup> m_pickupCellPairs;
};

}  // namespace ZarizadirEzoder
