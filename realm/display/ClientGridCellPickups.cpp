/*
 * Shows the resources lying on grid cells as fans of icons and takes them from arrival to the
 * order that collects them. TakeSection builds one pickup per cell from the realm data.
 * TryTakePickups, or OnPickedUp with a unit, starts that pickup's clock, at once or after a reward
 * panel. Update then moves the icons each frame, and when the animation ends it drops the pickup
 * and issues the order. The start time is the shared state: zero means the pickup is not
 * animating, and a rebuilt pickup inherits it.
 */
#include "realm/display/ClientGridCellPickups.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <utility>

#include "engine/core/enum_names.h"
#include "engine/core/random.h"
#include "realm/client/ClientRealmServices.h"
#include "realm/client/ClientRealmState.h"
#include "realm/client/IRealmPanelManager.h"
#include "realm/grid/ClientGridCell.h"
#include "realm/model/HexGrid.h"
#include "realm/model/PickupsSection.h"
#include "realm/rules/CellWork.h"
#include "shell/ClientServices.h"
#include "shell/Easing.h"
#include "engine/ui/system.h"
#include "engine/ui/widget.h"
#include "ui/framework/TransformHelpers.h"
#include "ui/framework/VistraHelpers.h"

namespace ZarizadirEzoder {

namespace {

constexpr int32_t kTreasureFlag = static_cast<int32_t>(ResourceType::Treasure);

// Treasure is a flag that can be combined with the resource inside, so it is tested by bit;
// comparing the whole value would miss a flagged type.
bool IsTreasure(::ResourceType type) { return (static_cast<int32_t>(type) & kTreasureFlag) != 0; }

::ResourceType WithoutTreasureFlag(::ResourceType type) {
  return static_cast<::ResourceType>(static_cast<int32_t>(type) & ~kTreasureFlag);
}

// A treasure shows a single icon whatever its amount, and a negative count shows none. The layout
// and IconCount both rely on this number and have to agree.
int32_t PackageIconCount(const VorudizovEdade::ResourcePackage& package) {
  return IsTreasure(package.Type) ? 1 : std::max(package.UnitCount, 0);
}

}  // namespace

::IconType PickupIconType(::ResourceType type) {
  // This test comes first because a type with the treasure flag added would match none of the
  // plain cases below.
  if (IsTreasure(type)) return ::IconType::Treasure;
  switch (type) {
    case ::ResourceType::Gold: return ::IconType::Gold;
    case ::ResourceType::Silver: return ::IconType::Silver;
    case ::ResourceType::Food: return ::IconType::Food;
    case ::ResourceType::Stone: return ::IconType::Stone;
    case ::ResourceType::Wood: return ::IconType::Wood;
    case ::ResourceType::Worker: return ::IconType::Worker;
    case ::ResourceType::SkilledWorker: return ::IconType::WorkerSkilled;
    case ::ResourceType::Soldier: return ::IconType::Soldier;
    case ::ResourceType::Church: return ::IconType::ChurchPickup;
    case ::ResourceType::Honour: return ::IconType::Honour;
    case ::ResourceType::CraftingMaterial: return ::IconType::CraftingMaterial;
    case ::ResourceType::SilverBracelets: return ::IconType::SilverBracelet;
    case ::ResourceType::CraftedItem: return ::IconType::CraftedItem;
    case ::ResourceType::FailedCraftedItem: return ::IconType::FailedCraftedItem;
    default: return ::IconType::None;
  }
}

// ---- one cell's pickup ----

ClientGridCellPickup::ClientGridCellPickup(IRealmInterfaceManager* ui, VorudizovEdade::GridCell& cell,
                                           std::vector<VorudizovEdade::ResourcePackage> packages,
                                           const ClientGridCellPickup* previous)
    : m_uiManager(ui), m_cell(&cell), m_resourcePackages(std::move(packages)) {
  // Data arriving in the middle of an animation replaces the pickup; keeping the start time lets
  // the icons carry on from where they were instead of becoming takeable again.
  if (previous) m_animTimeStart = previous->m_animTimeStart;
  // The fan: evenly spaced, at most half an icon apart, on a downward arc
  // whose middle hangs lowest.
  const int32_t count = IconCount();
  const engine::Vector2 size = ui ? ui->GridCellIconDimensions() : engine::Vector2();
  // With icons 40 wide, two or three icons stand 20 apart and six stand 10 apart, so a larger fan
  // gets denser while its centres span less than 60.
  const float spacing = count > 0 ? std::min(size.x * 0.5f, size.x * 1.5f / static_cast<float>(count)) : 0.0f;
  // Centres the fan on the cell: six icons spaced 10 apart start at -25 and end at 25.
  const float x0 = spacing * static_cast<float>(count - 1) * -0.5f;
  // Counts across all packages of the cell. The ids built from it are positional, which is what
  // lets a newer pickup take over the icons of an older one.
  int32_t number = 0;
  m_packageIcons.reserve(m_resourcePackages.size());
  for (const auto& package : m_resourcePackages) {
    // A package without icons still gets an empty list, so that both vectors share their index;
    // OnPickedUp and Update look up icons by package number.
    std::vector<Icon>& icons = m_packageIcons.emplace_back();
    const int32_t own = PackageIconCount(package);
    icons.reserve(static_cast<size_t>(own));
    for (int32_t i = 0; i < own; ++i, ++number) {
      // Three icons get the angles 0, 90 and 180 degrees, so the middle one is lowered by half an
      // icon height and the outer ones stay level. A lone icon would divide by zero and takes
      // angle 0.
      const float angle =
          count < 2 ? 0.0f : std::numbers::pi_v<float> * static_cast<float>(number) / static_cast<float>(count - 1);
      Icon icon;
      icon.Id = "Pickup" + std::to_string(number);
      icon.Style.Sprite = PickupIconType(package.Type);
      icon.Style.CircularFrame = true;
      icon.Style.Interactive = true;
      icon.Style.HandlePress = true;
      icon.Style.Offset = {x0 + spacing * static_cast<float>(number), size.y * std::sin(angle) * -0.5f};
      icon.Style.Colour = engine::Color::white();
      icon.Style.Scale = engine::Vector3::one();
      icon.Style.Angle = 0.0f;
      icon.Style.Depth = 100 + 2 * number + 1;
      icons.push_back(std::move(icon));
    }
  }
  // The layout is computed even without an interface; the icons are then held but not shown.
  if (!m_uiManager) return;
  for (const auto& icons : m_packageIcons)
    for (const Icon& icon : icons) ShowIcon(icon);
  m_iconsShown = count > 0;
}

int32_t ClientGridCellPickup::IconCount() const {
  // Summed in 64 bits and then capped, so large unit counts cannot wrap to a negative number of
  // icons.
  int64_t icons = 0;
  for (const auto& package : m_resourcePackages) icons += PackageIconCount(package);
  return static_cast<int32_t>(std::min<int64_t>(icons, INT32_MAX));
}

int32_t ClientGridCellPickup::ResourceTypeCount(::ResourceType type) const {
  int32_t count = 0;
  for (const auto& package : m_resourcePackages)
    if (package.Type == type) ++count;
  return count;
}

void ClientGridCellPickup::ShowIcon(const Icon& icon) {
  if (m_uiManager) m_uiManager->ShowGridCellIcon(*m_cell, icon.Id, icon.Style);
}

// Begins the taking of this pickup. The collector is stored first, since FlightTarget reads it in
// every later frame of the animation; null lets each package type choose its own destination.
void ClientGridCellPickup::OnPickedUp(VorudizovEdade::GridCell* target, ClientRealmState& realmState) {
  m_targetCollector = target;
  const auto treasure = std::find_if(m_resourcePackages.begin(), m_resourcePackages.end(),
                                     [](const auto& package) { return IsTreasure(package.Type); });
  if (treasure != m_resourcePackages.end()) {
    for (size_t p = 0; p < m_resourcePackages.size(); ++p) {
      // Only the first icon of each visible package is prepared here, with its glow still at zero
      // alpha. The empty check guards front() against packages that show nothing.
      if (!m_resourcePackages[p].Visible() || m_packageIcons[p].empty()) continue;
      Icon& first = m_packageIcons[p].front();
      first.BrightAlpha = 0.0f;
      first.BrightRotation = engine::Random::range(0, 360);
      first.BrightActive = true;
    }
    // The reward panel starts the animation when it is confirmed; without a
    // panel to wait for, the treasure is taken at once rather than kept
    // untakeable on its cell.
    IRealmPanelManager* panels = realmState.Services() ? realmState.Services()->PanelManager() : nullptr;
    int32_t day = 0;
    bool waiting = false;
    // The login reward goes before the celebration reward, so at most one panel is asked for. The
    // celebration panel gets the resource name without the treasure flag, as the combined value is
    // not a plain resource.
    if (panels) {
      if (realmState.ShouldShowLoginDailyRewards(day))
        waiting = panels->TryShowDailyRewardPanel(*m_cell, day);
      else
        waiting = panels->TryShowCelebrationDailyRewardPanel(std::string(engine::EnumNames<::ResourceType>::name(WithoutTreasureFlag(treasure->Type))),
                                                             treasure->UnitCount, *m_cell);
    }
    // The clock has not been started here, so the icons stay on the cell while the panel is open.
    if (waiting) return;
  }
  // A running animation keeps its start time; starting again would throw the icons back to their
  // cell.
  if (IsAnimating()) return;
  StartAnimation(realmState.GameTime());
  for (size_t p = 0; p < m_resourcePackages.size(); ++p) {
    const auto& package = m_resourcePackages[p];
    // Update stops at the first soldier package as well, so neither it nor the packages behind it
    // need a glow.
    if (package.Type == ::ResourceType::Soldier) break;
    if (!package.Visible()) continue;
    for (Icon& icon : m_packageIcons[p]) {
      icon.BrightRotation = engine::Random::range(0, 360);
      icon.BrightActive = true;
    }
  }
  ClientServices::Get().Sound->TriggerUISound("realm_ui_pickup_generic");
}

void ClientGridCellPickup::StartAnimation(float now) {
  // A start at time 0 would read as "not animating".
  m_animTimeStart = std::max(now, 1e-6f);
}

namespace {

// The interface point over a cell's centre, as the cell icons stand there.
engine::Vector3 CellAnchor(const VorudizovEdade::GridCell& cell) {
  const auto* client = ClientGridCell::Of(&cell);
  if (!client) return {};
  engine::Vector3 world = client->Position;
  // The pool height is added so that the point lies on the water surface of a flooded cell and not
  // on its bed.
  world.y = client->Height() + client->WaterPoolHeight();
  engine::Vector3 at = VistraHelpers::WorldToScreenPosition(world);
  at.z = 0.0f;
  return at;
}

engine::ui::RectBase* Rect(engine::SceneObject& obzet) { return obzet.get_component<engine::ui::RectBase>(); }

// Inactive children have to be found too, because ApplyLook uses this to reach a glow that is
// switched off and turn it on.
engine::SceneObject* Child(engine::SceneObject& obzet, std::string_view name) {
  engine::Transform* child = TransformHelpers::FindIncludingInactive(&obzet.transform(), name);
  return child ? child->scene_object() : nullptr;
}

}  // namespace

// Says where a package's icons fly, with no value meaning that they stay over their cell. A chosen
// collector overrides the package type and is reached in a straight line; flights to the resource
// bar are bent.
std::optional<engine::Vector3> ClientGridCellPickup::FlightTarget(const VorudizovEdade::ResourcePackage& package,
                                                                  bool outpost, bool& bends) const {
  bends = m_targetCollector == nullptr;
  if (m_targetCollector) return CellAnchor(*m_targetCollector);
  using R = ::ResourceType;
  switch (package.Type) {
    case R::Gold:
    case R::Silver:
    case R::Food:
    case R::Stone:
    case R::Wood:
      return m_uiManager ? m_uiManager->ResourceBarPosition(package.Type) : std::nullopt;
    case R::CraftingMaterial:
      // Outside outposts crafting material has no destination; Update fades it out on the spot
      // under the same condition.
      if (!outpost) return std::nullopt;
      return m_uiManager ? m_uiManager->ResourceBarPosition(package.Type) : std::nullopt;
    case R::Worker:
    case R::SkilledWorker: {
      // Workers walk to their castle without a bend: the associated castle,
      // else the nearest castle whose town the cell belongs to, else they
      // stay over their own cell.
      bends = false;
      VorudizovEdade::GridCell* castle = package.AssociatedCell;
      if (!castle || !castle->IsCastle()) {
        // The nearest castle need not own this cell, so it counts only if the cell is among its
        // town's building cells.
        castle = m_cell->FindClosestCellType(::GridCellType::Base, nullptr, false, false);
        if (castle) {
          const auto town = castle->FindCastlesTownBuildingCells(false);
          if (std::find(town.begin(), town.end(), m_cell) == town.end()) castle = nullptr;
        }
      }
      return CellAnchor(castle ? *castle : *m_cell);
    }
    default: return std::nullopt;
  }
}

// Advances the animation by one frame and returns true exactly once, in the frame that completes
// it. The start time is cleared at that moment, so a further call reports false.
bool ClientGridCellPickup::Update(float now, bool outpost) {
  if (!IsAnimating()) return false;
  // Clamped so that a clock slightly before the start reads as 0 and a long frame past the end
  // still finishes at exactly 1.
  float t = std::clamp((now - m_animTimeStart) / AnimTime, 0.0f, 1.0f);
  const float a = 2.0f * t;
  // The pulse rises and falls during the first half: t of 0.125 gives 0.5, 0.25 gives 1 and 0.5
  // gives 0. Past the half it turns negative, hence the lower bounds below.
  const float pulse = a < 0.5f ? 2.0f * a : 1.0f - 2.0f * (a - 0.5f);
  // Stretches the last three quarters to a range of 0 to about 1, so the flight begins at the peak
  // of the pulse and overlaps its fall.
  const float flight = (t - 0.25f) * 1.333f;
  for (size_t p = 0; p < m_resourcePackages.size(); ++p) {
    const auto& package = m_resourcePackages[p];
    // A soldier goes to the unit the player chose: nothing flies.
    if (package.Type == ::ResourceType::Soldier) {
      // Finishes the whole pickup in its first update, so the order for the chosen unit is not
      // held back by an animation.
      t = 1.0f;
      break;
    }
    if (!package.Visible()) continue;
    for (Icon& icon : m_packageIcons[p]) {
      // Reset every frame, so that the icon returns to its plain size and brightness once the
      // pulse is over.
      icon.Style.Scale = engine::Vector3::one();
      icon.Overbright = 0.0f;
      if (a <= 1.0f) {
        // At the peak of the pulse the icon is one and a half times its size.
        icon.Style.Scale = engine::Vector3::one() * (Easing::CubicOut(std::max(pulse, 0.0f), 0, 1, 1) * 0.5f + 1.0f);
        icon.BrightAlpha = std::max(pulse, 0.0f);
        icon.Overbright = std::max(pulse, 0.0f);
      }
      float b = 0.0f;
      std::optional<engine::Vector3> target;
      bool bends = false;
      if (t > 0.25f) {
        // The fourth power makes a slow departure and a fast arrival: halfway through the flight
        // the icon has covered only about 6 percent of the way.
        b = Easing::QuartIn(std::clamp(flight, 0.0f, 1.0f), 0, 1, 1);
        const float c = 1.0f - b;
        const ::ResourceType type = package.Type;
        const bool fades = type == ::ResourceType::Honour || type == ::ResourceType::Treasure ||
                           (type == ::ResourceType::CraftingMaterial && !outpost);
        if (fades) icon.Style.Colour.a = c;
        target = FlightTarget(package, outpost, bends);
      }
      // Has to come before the object is moved: it puts the icon back over its cell, and without
      // that each frame's shift would be added to the last one.
      ShowIcon(icon);
      engine::SceneObject* obzet = m_uiManager ? m_uiManager->GridCellIconObject(*m_cell, icon.Id) : nullptr;
      if (!obzet) continue;
      ApplyLook(*obzet, icon);
      if (!target) continue;
      // The interface placed the icon over its cell this frame; it is drawn
      // the eased share of the way to its target, on a bow to one side.
      const engine::Vector3 position = obzet->transform().local_position();
      // Keeps the icon's own z, so that the flight does not change its depth.
      engine::Vector3 goal{target->x, target->y, position.z};
      // The goal is shifted at right angles to the route by a share that shrinks as the icon
      // advances. For a distance of 100 the sideways offset is 12.5 at b = 0.5 and zero at both
      // ends, so the bow still meets the target.
      if (bends) {
        const engine::Vector3 d = goal - position;
        goal = goal + engine::Vector3{d.y, -d.x, 0.0f} * 0.5f * (1.0f - b);
      }
      obzet->transform().set_local_position(position + (goal - position) * b);
    }
  }
  if (t < 1.0f) return false;
  m_animTimeStart = 0.0f;
  return true;
}

void ClientGridCellPickup::ApplyLook(engine::SceneObject& obzet, const Icon& icon) {
  if (engine::SceneObject* bright = Child(obzet, "Bright")) {
    // Compared first so that the active state is switched only when it changes and not in every
    // frame.
    if (bright->self_active() != icon.BrightActive) engine::ui::set_active(*bright, icon.BrightActive);
    bright->transform().set_local_rotation(engine::Quaternion::euler(0.0f, 0.0f, static_cast<float>(icon.BrightRotation)));
    if (engine::ui::RectBase* rect = Rect(*bright)) rect->set_alpha(icon.BrightAlpha);
  }
  if (engine::ui::RectBase* rect = Rect(obzet)) rect->set_overbright(icon.Overbright);
  if (engine::SceneObject* inner = Child(obzet, "Icon"))
    if (engine::ui::RectBase* rect = Rect(*inner)) rect->set_overbright(icon.Overbright);
}

// Hides by alpha alone. The icons stay registered with the interface and keep their ids, so
// showing them again needs no rebuild.
void ClientGridCellPickup::Show(bool visible) {
  for (auto& icons : m_packageIcons)
    for (Icon& icon : icons) {
      icon.Style.Colour.a = visible ? 1.0f : 0.0f;
      ShowIcon(icon);
    }
}

// Takes the icons off the interface by their ids and then forgets them. The packages are kept, so
// the two vectors no longer match and the pickup must not be updated or taken afterwards; both
// callers discard it right away.
void ClientGridCellPickup::Destroy() {
  if (m_uiManager)
    for (const auto& icons : m_packageIcons)
      for (const Icon& icon : icons) m_uiManager->TryRemoveGridCellIcon(*m_cell, icon.Id);
  m_packageIcons.clear();
  m_iconsShown = false;
}

// If the old pickup had five icons and the newer one has three, Pickup3 and Pickup4 are removed.
// The counter runs through the packages in the order in which the constructor gave out the ids.
void ClientGridCellPickup::RemoveIconsBeyond(const ClientGridCellPickup& newer) const {
  if (!m_uiManager) return;
  const int32_t kept = newer.IconCount();
  int32_t number = 0;
  for (const auto& icons : m_packageIcons)
    for (const Icon& icon : icons)
      if (number++ >= kept) m_uiManager->TryRemoveGridCellIcon(*m_cell, icon.Id);
}

// ---- the pickups of the realm ----

ClientGridCellPickups::ClientGridCellPickups(ClientRealmState& realmState) : m_realmState(realmState) {}

ClientGridCellPickups::~ClientGridCellPickups() = default;

IRealmInterfaceManager* ClientGridCellPickups::InterfaceManager() const {
  return m_realmState.Services() ? m_realmState.Services()->InterfaceManager() : nullptr;
}

void ClientGridCellPickups::Deserialize(TextReader& reader) {
  TakeSection(VorudizovEdade::PickupsSection::Deserialize(reader, *m_realmState.HexGrid()));
}

// Applies a batch of changes: an entry with packages replaces the cell's pickup, an empty one
// removes it, and cells that are not in the section keep what they have.
void ClientGridCellPickups::TakeSection(VorudizovEdade::PickupsSection&& section) {
  IRealmInterfaceManager* ui = InterfaceManager();
  for (auto& entry : section.Entries) {
    auto before = m_pickupCellPairs.find(entry.Cell);
    if (entry.Packages.empty()) {
      if (before != m_pickupCellPairs.end()) {
        // The icon ids live in the entry, so the icons have to be removed before it is erased.
        before.value().Destroy();
        m_pickupCellPairs.erase(before);
      }
      continue;
    }
    for (const auto& package : entry.Packages)
      if (package.CellOriginType == ::GridCellType::Tomb) {
        const auto* client = ClientGridCell::Of(entry.Cell);
        ClientServices::Get().Sound->TriggerOneShotSound("realm_ambience_oneshot_tomb_positive",
                                         client ? client->Position : engine::Vector3());
      }
    // The new pickup reuses the icons of the same ids; those the old one had
    // beyond the new count would stay over the cell with nothing to take.
    const ClientGridCellPickup* previous = before == m_pickupCellPairs.end() ? nullptr : &before->second;
    ClientGridCellPickup pickup(ui, *entry.Cell, std::move(entry.Packages), previous);
    // Has to happen before the assignment below, which overwrites the object that previous points
    // to.
    if (previous) previous->RemoveIconsBeyond(pickup);
    m_pickupCellPairs.insert_or_assign(entry.Cell, std::move(pickup));
  }
}

// The map is keyed by non-const pointers, so the cast serves the lookup only and the cell is not
// changed. The result points into the map and should not be kept across insertions or removals.
ClientGridCellPickup* ClientGridCellPickups::FindPickup(const VorudizovEdade::GridCell& cell) {
  auto it = m_pickupCellPairs.find(const_cast<VorudizovEdade::GridCell*>(&cell));
  return it == m_pickupCellPairs.end() ? nullptr : &it.value();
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

void ClientGridCellPickups::Show(VorudizovEdade::GridCell& cell, int32_t visible) {
  if (ClientGridCellPickup* pickup = FindPickup(cell)) pickup->Show(visible != 0);
}

// Returns the number of icons taken, or 0 if there is no pickup, it is already animating or the
// target does not fit. The count is also returned when a reward panel still has to be confirmed.
int32_t ClientGridCellPickups::TryTakePickups(VorudizovEdade::GridCell& cell, VorudizovEdade::GridCell* target) {
  ClientGridCellPickup* pickup = FindPickup(cell);
  if (!pickup || pickup->IsAnimating()) return 0;
  if (target) {
    // A target is accepted if it is the castle of the town this cell belongs to, or if it is the
    // pickup's associated cell. Without a target no such check applies.
    const bool townOfCastle = target->IsCastle() && cell.IsNonBaseTown() && cell.TownCastleCell() == target;
    if (!townOfCastle && pickup->AssociatedCell() != target) return 0;
  }
  pickup->OnPickedUp(target, m_realmState);
  return pickup->IconCount();
}

// The unit is remembered per cell until the animation ends, when Update turns it into a military
// order. A later choice for the same cell replaces the earlier one.
void ClientGridCellPickups::OnPickedUp(VorudizovEdade::GridCell& cell, UnitType unit) {
  ClientGridCellPickup* pickup = FindPickup(cell);
  if (pickup && !pickup->IsAnimating()) pickup->StartAnimation(m_realmState.GameTime());
  m_cellUnitType.insert_or_assign(&cell, unit);
}

// Only warns the player; the order for the cell goes out whatever the outcome.
void ClientGridCellPickups::CheckWorkers(const ClientGridCellPickup& pickup) {
  int32_t workers = pickup.ResourceTypeCount(::ResourceType::Worker) +
                    pickup.ResourceTypeCount(::ResourceType::SkilledWorker);
  if (workers <= 0) return;
  VorudizovEdade::GridCell& cell = pickup.GridCell();
  VorudizovEdade::GridCell* castle = pickup.AssociatedCell();
  // The castle is sought in steps: the associated one, then that of the cell's town, then the
  // nearest one, provided the cell lies within its town range.
  if (!castle || !castle->IsCastle()) castle = cell.TownCastleCell();
  if (!castle) {
    castle = cell.FindClosestCellType(::GridCellType::Base, nullptr, false, false);
    if (castle && castle->DistanceTo(cell) > castle->MaxTownRange()) castle = nullptr;
  }
  if (!castle) {
    m_realmState.ShowMessage(LocalizedStringID::Worker_Message_DisconnectedCollection);
    return;
  }
  const int64_t total = static_cast<int64_t>(workers) + VorudizovEdade::CellWork::WorkersAssigned(*castle) +
                        VorudizovEdade::CellWork::SkilledWorkersAssigned(*castle);
  // Filling the town exactly is allowed: with a limit of 10 and 8 assigned, a total of 10 passes
  // and 11 brings the message.
  if (total > castle->MaxTownWorkers())
    m_realmState.ShowMessage(castle->Tier() <= 1 ? LocalizedStringID::Worker_Message_CastleLImit
                                                 : LocalizedStringID::Worker_Message_Rank3CastleLImit);
}

void ClientGridCellPickups::Update() {
  const float now = m_realmState.GameTime();
  // A cell noted for removal is started before the loop below, so its first animation step falls
  // in this same frame.
  if (m_removeCell) {
    if (ClientGridCellPickup* pickup = FindPickup(*m_removeCell)) pickup->StartAnimation(now);
    m_removeCell = nullptr;
  }
  const bool outpost = m_realmState.RealmMode() == ::RealmModeType::Outpost;
  // Finished cells are collected first, because erasing entries during the loop would upset its
  // iterator.
  std::vector<VorudizovEdade::GridCell*> finished;
  for (auto it = m_pickupCellPairs.begin(); it != m_pickupCellPairs.end(); ++it)
    if (it.value().Update(now, outpost)) finished.push_back(it->first);

  std::vector<const VorudizovEdade::GridCell*> ordered;
  for (VorudizovEdade::GridCell* cell : finished) {
    auto it = m_pickupCellPairs.find(cell);
    if (it == m_pickupCellPairs.end()) continue;
    // Moved out and erased before an order is issued, so the cell no longer counts as holding a
    // pickup while the order is handled. The moved copy still serves CheckWorkers and the removal
    // of the icons.
    ClientGridCellPickup pickup = std::move(it.value());
    m_pickupCellPairs.erase(it);
    if (const auto unit = m_cellUnitType.find(cell); unit != m_cellUnitType.end()) {
      const UnitType chosen = unit->second;
      // Forgotten once used, so that a later pickup on this cell does not inherit the unit.
      m_cellUnitType.erase(unit);
      m_realmState.IssueMilitaryPickupOrder(cell, chosen);
    } else {
      ordered.push_back(cell);
      CheckWorkers(pickup);
    }
    pickup.Destroy();
  }
  // All ordinary pickups that finish in the same frame go out in one order, while those with a
  // chosen unit were sent one by one above.
  if (!ordered.empty()) m_realmState.IssuePickupOrder(ordered);
}

}  // namespace ZarizadirEzoder
