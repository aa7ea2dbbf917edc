#pragma once
// The pickups over the realm's cells: at most one per cell, each holding the
// packages the state stream's pickups section gave it and drawn as a fan of
// cell icons, one per unit. Taking a pickup (a tap, a collector's or a
// castle's long press, the choice of a unit for a soldier) starts a
// one-second take animation; when it ends the pickup is gone and its cell is
// reported to the server, all cells that finished in one frame in one order.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <tsl/ordered_map.h>

#include "realm/client/IRealmInterfaceManager.h"
#include "realm/client/IRealmPickups.h"
#include "realm/model/MasterRecords.h"

class TextReader;

namespace VorudizovEdade {
struct PickupsSection;
}

namespace ZarizadirEzoder {

class ClientRealmState;

// The cell icon of a package's resource ("Treasure" for a treasure package).
::IconType PickupIconType(::ResourceType type);

class ClientGridCellPickup {
 public:
  // Seconds the take animation lasts.
  static constexpr float AnimTime = 1.0f;

  // One icon of the fan: its id and how it is drawn now.
  struct Icon {
    std::string Id;
    GridCellIconStyle Style;
    // The child "Bright" behind the icon: shown while taken, turned about z.
    bool BrightActive = false;
    float BrightAlpha = 1.0f;
    int32_t BrightRotation = 0;
    // The brightening of the icon and its picture while it pulses.
    float Overbright = 0.0f;
  };

  // A pickup that replaces another of its cell keeps that one's take
  // animation going. The icons are shown through the interface manager when
  // there is one.
  ClientGridCellPickup(IRealmInterfaceManager* ui, VorudizovEdade::GridCell& cell,
                       std::vector<VorudizovEdade::ResourcePackage> packages, const ClientGridCellPickup* previous);

  VorudizovEdade::GridCell& GridCell() const { return *m_cell; }
  // In the order read; never empty.
  const std::vector<VorudizovEdade::ResourcePackage>& Packages() const { return m_resourcePackages; }
  bool IsAnimating() const { return m_animTimeStart > 0.0f; }
  // Those of the first package (the type with its treasure flag).
  ::ResourceType ResourceType() const { return m_resourcePackages.front().Type; }
  VorudizovEdade::GridCell* AssociatedCell() const { return m_resourcePackages.front().AssociatedCell; }
  // One icon per unit of every package, one for a treasure package; each
  // package's units are counted once.
  int32_t IconCount() const;
  // The number of packages (not units) of the type.
  int32_t ResourceTypeCount(::ResourceType type) const;
  // Some icon of the pickup is shown in the scene.
  bool HasActiveIcons() const { return m_iconsShown; }
  // The icons of each package, numbered over the whole pickup in package order.
  const std::vector<std::vector<Icon>>& PackageIcons() const { return m_packageIcons; }
  VorudizovEdade::GridCell* TargetCollector() const { return m_targetCollector; }

  // Taken towards the target (none: to the player). A treasure waits for its
  // reward panel when one is shown (RemovePickup starts it then); anything
  // else starts its animation unless it already runs.
  void OnPickedUp(VorudizovEdade::GridCell* target, ClientRealmState& realmState);
  void StartAnimation(float now);
  // One frame of the take animation; true when it has finished. After a
  // quarter of a second the icons fly: resources to their status bar icons,
  // workers to their castle, everything to the collector that gathered the
  // pickup; honour, a bare treasure and (outside an outpost) crafting
  // material fade where they are.
  bool Update(float now, bool outpost);
  // Every icon fully shown or hidden.
  void Show(bool visible);
  // Removes every icon from the interface.
  void Destroy();
  // Removes the icons of this pickup whose ids the newer one does not use.
  void RemoveIconsBeyond(const ClientGridCellPickup& newer) const;

 private:
  void ShowIcon(const Icon& icon);
  // Where the package's icons fly in interface units (none: they stay), and
  // whether the path bows to one side.
  std::optional<engine::Vector3> FlightTarget(const VorudizovEdade::ResourcePackage& package, bool outpost,
                                              bool& bends) const;
  // The halo, the pulse's brightening and the halo's turn on the drawn icon.
  static void ApplyLook(engine::SceneObject& obzet, const Icon& icon);

  IRealmInterfaceManager* m_uiManager;
  VorudizovEdade::GridCell* m_cell;
  VorudizovEdade::GridCell* m_targetCollector = nullptr;
  // Game time when the take animation began; 0 while it has not.
  float m_animTimeStart = 0.0f;
  std::vector<VorudizovEdade::ResourcePackage> m_resourcePackages;
  std::vector<std::vector<Icon>> m_packageIcons;
  bool m_iconsShown = false;
};

class ClientGridCellPickups final : public IRealmPickups {
 public:
  explicit ClientGridCellPickups(ClientRealmState& realmState);
  ~ClientGridCellPickups() override;

  // The state stream's pickups section, read against the realm's grid.
  void Deserialize(TextReader& reader);
  void TakeSection(VorudizovEdade::PickupsSection&& section) override;

  bool Contains(const VorudizovEdade::GridCell& cell, bool includeAnimating) const override;
  ::ResourceType PickupResourceType(const VorudizovEdade::GridCell& cell) const override;
  bool HasActivePickups(const VorudizovEdade::GridCell& cell) const override;
  bool IsPickupAnimating(const VorudizovEdade::GridCell& cell) const;
  // A value other than 0 shows the cell's pickup, 0 hides it.
  void Show(VorudizovEdade::GridCell& cell, int32_t visible) override;
  int32_t TryTakePickups(VorudizovEdade::GridCell& cell, VorudizovEdade::GridCell* targetCollector) override;
  void OnPickedUp(VorudizovEdade::GridCell& cell, UnitType unit) override;
  // The reward panel of the cell's treasure was confirmed: its take
  // animation starts at the next Update.
  void RemovePickup(VorudizovEdade::GridCell& cell) { m_removeCell = &cell; }
  void Update() override;

  // The cell's pickup; none without one.
  const ClientGridCellPickup* Pickup(const VorudizovEdade::GridCell& cell) const;
  // The pickups in the order their cells were first given one.
  const tsl::ordered_map<VorudizovEdade::GridCell*, ClientGridCellPickup>& Pickups() const { return m_pickupCellPairs; }

 private:
  ClientGridCellPickup* FindPickup(const VorudizovEdade::GridCell& cell);
  IRealmInterfaceManager* InterfaceManager() const;
  // The worker limit of the town the finished worker pickup joins.
  void CheckWorkers(const ClientGridCellPickup& pickup);

  VorudizovEdade::GridCell* m_removeCell = nullptr;
  ClientRealmState& m_realmState;
  tsl::ordered_map<VorudizovEdade::GridCell*, ClientGridCellPickup> m_pickupCellPairs;
  tsl::ordered_map<VorudizovEdade::GridCell*, UnitType> m_cellUnitType;
};

}  // namespace ZarizadirEzoder
