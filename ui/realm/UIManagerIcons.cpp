// The realm interface manager's icons over cells: made from the icon
// template under the cell icons' node, kept in a list per cell by id,
// hidden while their cell lies far outside the camera's limits, and
// brought back when the icon that took precedence over them goes.
#include <algorithm>

#include "engine/core/layers.h"
#include "engine/ui/sprite.h"
#include "engine/ui/widget.h"
#include "realm/client/ClientRealm.h"
#include "realm/client/ClientRealmState.h"
#include "realm/client/IRealmCamera.h"
#include "realm/client/settings/ClientRealmSetup.h"
#include "realm/grid/ClientGridCell.h"
#include "realm/grid/ClientHexGrid.h"
#include "realm/display/CellAnimatedIcons.h"
#include "realm/display/ClientStructure.h"
#include "realm/model/HexGrid.h"
#include "realm/rules/NeighbourBonuses.h"
#include "tutorial/client/ClientContextualAdvisor.h"
#include "realm/client/ClientRealmServices.h"
#include "engine/core/time.h"
#include "engine/physics/collider.h"
#include "shell/ClientDisplaySetup.h"
#include "realm/model/GridCell.h"
#include "shell/Client.h"
#include "shell/ClientComponent.h"
#include "shell/UIButtonClick.h"
#include "text/LocalizedStringIDNames.h"
#include "ui/framework/Localize.h"
#include "ui/framework/TransformHelpers.h"
#include "ui/panels/GamePanelManager.h"
#include "ui/realm/GridCellIcon.h"
#include "ui/realm/IconTypeInfo.h"
#include "ui/realm/UIManager.h"

namespace ZarizadirEzoder {

namespace {

// Null when there are no settings; callers check for it before they read a template.
const ClientRealmUISetup* UISettings() { return ClientRealm::RealmUISettings().get(); }

// Relies on the plate types having consecutive values in the enumeration, as does
// ShowRegionIconPlate, which computes the type from a region index.
bool IsRegionPlate(::IconType type) {
  const auto value = static_cast<int32_t>(type);
  return value >= static_cast<int32_t>(::IconType::RegionPlateGrasswell) &&
         value <= static_cast<int32_t>(::IconType::RegionPlateAvamore);
}

// The work icons greyed while an order awaits the server's answer.
bool GreyedWhileWaiting(::IconType type) {
  using I = ::IconType;
  switch (type) {
    case I::Butchering:
    case I::Felling:
    case I::Harvesting:
    case I::Trading:
    case I::Mining:
    case I::Shearing:
    case I::Skinning:
    case I::AddTree:
    case I::TerrainLower:
    case I::TerrainRaise: return true;
    default: return false;
  }
}

}  // namespace

// The result serves both as sprite name and as the id under which ShowCellActionIcon lists an
// icon, so SetCellActionIconEnabled has to build its id the same way.
std::string UIManager::IconSpriteName(::IconType type) {
  switch (type) {
    case ::IconType::ConnectPath: return "pathArrow";
    case ::IconType::ConnectBridge: return "bridgeArrow";
    default: return std::string(engine::EnumNames<::IconType>::name(type));
  }
}

engine::Transform* UIManager::GridCellIconsPanel() {
  // The node is kept by handle, so if it has been destroyed the handle gives null and the node is
  // searched for, or made, again.
  if (engine::Transform* panel = m_gridCellIconsPanel.get()) return panel;
  engine::Transform* root = ClientComponent::UIRoot.get();
  if (!root) return nullptr;
  engine::Transform* camera = root->find("UICamera");
  engine::Transform* parent = camera ? camera : root;
  // Looking for an existing node first keeps a second "GridCellIcons" from being made beside it.
  engine::Transform* panel = parent->find("GridCellIcons");
  if (!panel) {
    // Below the realm's panels: the cell icons belong to the view.
    engine::SceneObject& made = engine::SceneObject::create("GridCellIcons", parent);
    made.layer = UIBaseLayer();
    made.add_component<engine::ui::Panel>().depth = -10;
    panel = &made.transform();
  }
  m_gridCellIconsPanel = engine::Handle<engine::Transform>(panel);
  return panel;
}

// Builds the scene object for an entry that is already in the cell's list and whose Style is
// already set. If the template or the panel is missing, the entry stays without an Icon, which is
// why the other methods test Icon before using it.
void UIManager::MakeIconObject(VorudizovEdade::GridCell& cell, const std::string& id, ShownIcon& shown) {
  const ClientRealmUISetup* settings = UISettings();
  const engine::Prefab* moldex = settings && settings->GridCellIconMoldex ? settings->GridCellIconMoldex.get() : nullptr;
  engine::Transform* panel = GridCellIconsPanel();
  if (!moldex || !panel) return;
  GridCellIconStyle& style = shown.Style;
  // The adjusted offset and frame are written back into the stored style, because ShowGridCellIcon
  // applies that style again right after this call.
  if (HuntingPreyGridCellIcon::IsPreyIcon(style.Sprite)) {
    // A prey's icon stands a little higher, in the diamond frame.
    style.Offset = HuntingPreyGridCellIcon::PreyOffset;
    style.CircularFrame = false;
    shown.Icon = std::make_unique<HuntingPreyGridCellIcon>(m_clientRealmState, panel, moldex, cell, id, style.Sprite);
  } else {
    shown.Icon = std::make_unique<::ZarizadirEzoder::GridCellIcon>(
        m_clientRealmState, panel, moldex, cell, style.Offset, id, style.Sprite, style.Colour, style.Scale,
        style.CircularFrame, style.Angle, style.Interactive);
  }
  engine::SceneObject* obzet = shown.Icon->Obzet();
  if (!obzet) return;
  // A depth of 0 keeps the template's own depths. Otherwise the frame goes one below the symbol: a
  // depth of 10 puts the frame at 9 and the icon at 10.
  if (style.Depth != 0) {
    if (auto* frame = obzet->get_component<engine::ui::Sprite>()) frame->set_depth(style.Depth - 1);
    if (engine::Transform* icon = obzet->transform().find("Icon"))
      if (auto* sprite = icon->scene_object()->get_component<engine::ui::Sprite>()) sprite->set_depth(style.Depth);
  }
  if (auto* button = obzet->get_component<UIButtonClick>()) {
    button->set_enabled(style.Interactive);
    button->HandlePress = style.HandlePress;
    VorudizovEdade::GridCell* at = &cell;
    // The handler keeps the cell and id and looks the icon up when clicked, rather than holding a
    // pointer to the icon, so it finds nothing once the entry is gone. It does hold this manager
    // and the cell by pointer, so both must outlive the button.
    button->OnClicked = [this, at, id](engine::SceneObject&) {
      const ::ZarizadirEzoder::GridCellIcon* icon = GetCellActionIcon(*at, id);
      if (!icon || !m_clientRealmState) return;
      // During the tutorial only the highlighted icons answer.
      if (TutorialActive() && !(icon->Obzet() && IsIconHighlighted(*icon->Obzet()))) return;
      m_clientRealmState->OnGridCellIconClicked(*at, std::string(engine::EnumNames<::IconType>::name(icon->Type())));
    };
  }
}

// Passes the stored style to the live icon. Sprite and Depth are not among the values applied:
// they take effect only when MakeIconObject builds the icon.
void UIManager::ApplyIconStyle(ShownIcon& shown) {
  ::ZarizadirEzoder::GridCellIcon* icon = shown.Icon.get();
  if (!icon) return;
  const GridCellIconStyle& style = shown.Style;
  icon->Offset = style.Offset;
  icon->SetColour(style.Colour);
  icon->SetScale(style.Scale);
  icon->SetAngle(style.Angle);
  icon->ShowCircleFrame(style.CircularFrame);
  if (engine::SceneObject* obzet = icon->Obzet()) {
    if (auto* button = obzet->get_component<UIButtonClick>()) {
      button->set_enabled(style.Interactive);
      button->HandlePress = style.HandlePress;
    }
    // The collider follows Interactive along with the button, so an icon that is only for show
    // does not take pointer hits meant for what lies behind it.
    if (auto* collider = obzet->get_component<engine::BoxCollider>()) collider->enabled = style.Interactive;
  }
}

// Creates the icon for this id over the cell or, if the id is already listed, restyles the one
// that is there. The id is unique per cell, not across cells.
void UIManager::ShowGridCellIcon(VorudizovEdade::GridCell& cell, const std::string& id,
                                 const GridCellIconStyle& requested) {
  GridCellIconStyle style = requested;
  if (Client::IsSmallScreen())
    if (const ClientDisplaySetup* display = Client::DisplaySettings())
      style.Scale = style.Scale * display->SmallScreenSettings.CellIconScale;
  IconList& list = m_gridCellIconLists[&cell];
  auto it = list.find(id);
  if (it != list.end()) {
    // The icon keeps its type and sprite (and a prey's icon its place and frame).
    style.Sprite = it.value().Style.Sprite;
    if (HuntingPreyGridCellIcon::IsPreyIcon(style.Sprite)) {
      style.Offset = HuntingPreyGridCellIcon::PreyOffset;
      style.CircularFrame = false;
    }
    it.value().Style = style;
    ApplyIconStyle(it.value());
    return;
  }
  // The entry gets its style before the object is built, since MakeIconObject reads the style and
  // may change it. ApplyIconStyle then works with the final values.
  ShownIcon& shown = list[id];
  shown.Style = style;
  MakeIconObject(cell, id, shown);
  ApplyIconStyle(shown);
}

void UIManager::ShowCellActionIcon(VorudizovEdade::GridCell& cell, ::IconType type) {
  GridCellIconStyle style;
  style.Sprite = type;
  ShowGridCellIcon(cell, IconSpriteName(type), style);
}

// Returns the id of the plate, whether it was just made or already there, and an empty string when
// the index is outside 0 to 4 or the plate cannot be made.
std::string UIManager::ShowRegionIconPlate(VorudizovEdade::GridCell& towerCell, int32_t regionIndex) {
  if (regionIndex < 0 || regionIndex > 4) return "";
  IconList& list = m_gridCellIconLists[&towerCell];
  // Index 0 becomes type value 1 and index 4 becomes 5, so the range check above is what keeps the
  // cast within the plate types.
  const auto type = static_cast<::IconType>(regionIndex + 1);
  const std::string id(engine::EnumNames<::IconType>::name(type));
  if (auto it = list.find(id); it != list.end()) return id;
  const ClientRealmUISetup* settings = UISettings();
  engine::Transform* panel = GridCellIconsPanel();
  if (!settings || !settings->RegionPlateGridCellIconMoldex || !panel) {
    // Taking the list by index has created it if it was absent. An empty one is removed again so
    // that a failed call leaves no list without icons behind.
    if (list.empty()) m_gridCellIconLists.erase(&towerCell);
    return "";
  }
  // The text names are numbered one further than the types: index 0 is type value 1 but uses
  // "Region2_Name". An unknown name gives a plate with empty text.
  const auto name = LocalizedStringIDFromName("Region" + std::to_string(regionIndex + 2) + "_Name");
  ShownIcon& shown = list[id];
  shown.Style.Sprite = type;
  shown.Style.Interactive = false;
  shown.Icon = std::make_unique<RegionPlateGridCellIcon>(m_clientRealmState, panel,
                                                         settings->RegionPlateGridCellIconMoldex.get(), towerCell, id,
                                                         type, name ? Localize(*name) : std::string());
  return id;
}

// Asks for confirmation first; the order goes out only from the first callback, and the second
// does nothing. The callback holds the state pointer instead of this manager, so it does not
// depend on the manager still being there.
void UIManager::OnWaterSourceBlockedIconClicked() {
  if (!m_gamePanelManager) return;
  ::ZarizadirEzoder::ClientRealmState* state = m_clientRealmState;
  m_gamePanelManager->TryShowSimpleConfirmationPanel(
      Localize(LocalizedStringID::Water_Sources_Blocked_Confirm_Unblock_Title),
      Localize(LocalizedStringID::Water_Sources_Blocked_Confirm_Unblock_Message),
      [state] {
        if (state) state->IssueUnblockWaterSourcesOrder();
      },
      [] {});
}

void UIManager::SetCellActionIconEnabled(VorudizovEdade::GridCell& cell, ::IconType type, bool enabled) {
  auto it = m_gridCellIconLists.find(&cell);
  if (it == m_gridCellIconLists.end()) return;
  auto icon = it.value().find(IconSpriteName(type));
  if (icon == it.value().end()) return;
  // Only the colour changes; whether the icon answers clicks is left alone. The colour is also
  // stored in the style, so GridCellIcon reports what is shown.
  icon.value().Style.Colour = enabled ? engine::Color::white() : DisabledIconColour();
  if (icon.value().Icon) icon.value().Icon->SetColour(icon.value().Style.Colour);
}

bool UIManager::TryRemoveGridCellIcon(VorudizovEdade::GridCell& cell, const std::string& id) {
  bool wasHighlighted = false;
  return TryRemoveGridCellIcon(cell, id, wasHighlighted);
}

// Returns false when the cell has no icon of that id. wasHighlighted is reset first, so it is
// meaningful on every return path and lets a caller highlight a replacement icon.
bool UIManager::TryRemoveGridCellIcon(VorudizovEdade::GridCell& cell, const std::string& id, bool& wasHighlighted) {
  wasHighlighted = false;
  auto it = m_gridCellIconLists.find(&cell);
  if (it == m_gridCellIconLists.end()) return false;
  auto icon = it.value().find(id);
  if (icon == it.value().end()) return false;
  if (engine::SceneObject* obzet = icon.value().Icon ? icon.value().Icon->Obzet() : nullptr;
      obzet && IsIconHighlighted(*obzet)) {
    // This must happen while the icon's object still exists, so that its brightness can be reset.
    // It clears all sprite highlights, including those over other cells.
    HighlightPickup(&cell, false);
    wasHighlighted = true;
  }
  const ::IconType removedType = icon.value().Style.Sprite;
  // Worked out before the entry is erased; afterwards the removed icon would no longer count and
  // the comparison below could not tell that it had been the leading one.
  const ::IconType priority = GetPriorityCellIconType(cell);
  if (icon.value().Icon) icon.value().Icon->Destroy();
  it.value().erase(icon);
  // The leading icon may have hidden the others through HideGridCellIconsExcept, so they are made
  // active again when it goes. Removing a lesser icon leaves them as they are.
  if (priority == removedType && priority != ::IconType::None)
    for (auto& [otherId, other] : it.value())
      if (other.Icon && other.Icon->Obzet()) other.Icon->Obzet()->set_active(true);
  // Empty lists are not kept, so the per-frame pass does not have to visit cells that no longer
  // have icons.
  if (it.value().empty()) m_gridCellIconLists.erase(it);
  return true;
}

::IconType UIManager::GetPriorityCellIconType(const VorudizovEdade::GridCell& cell) const {
  auto it = m_gridCellIconLists.find(&cell);
  if (it == m_gridCellIconLists.end()) return ::IconType::None;
  ::IconType best = ::IconType::None;
  int32_t bestPriority = 0;
  // Only a strictly higher priority replaces the best so far, so a tie goes to the icon listed
  // first: with priorities 3, 5 and 5 the second one wins. Types with priority 0 or less never
  // win, and if there is nothing else the result is None.
  for (const auto& [id, shown] : it.value()) {
    const int32_t priority = IconTypeInfo::GridCellIconPriority(shown.Style.Sprite);
    if (priority > bestPriority) {
      bestPriority = priority;
      best = shown.Style.Sprite;
    }
  }
  return best;
}

// The other icons stay in the list and are only made inactive. The id does not have to be listed:
// an unknown one hides every icon over the cell.
void UIManager::HideGridCellIconsExcept(VorudizovEdade::GridCell& cell, const std::string& id) {
  auto it = m_gridCellIconLists.find(&cell);
  if (it == m_gridCellIconLists.end()) return;
  for (auto& [otherId, shown] : it.value())
    if (otherId != id && shown.Icon && shown.Icon->Obzet()) shown.Icon->Obzet()->set_active(false);
}

// Measured on the template, so neither an icon's own scale nor the small-screen factor is
// included. Without a template or its sprite the size is zero.
engine::Vector2 UIManager::GridCellIconDimensions() const {
  const ClientRealmUISetup* settings = UISettings();
  if (!settings || !settings->GridCellIconMoldex) return {};
  const auto* sprite = settings->GridCellIconMoldex->get_component<engine::ui::Sprite>();
  if (!sprite) return {};
  return {static_cast<float>(sprite->width()), static_cast<float>(sprite->height())};
}

engine::SceneObject* UIManager::GridCellIconObject(const VorudizovEdade::GridCell& cell, const std::string& id) const {
  const ::ZarizadirEzoder::GridCellIcon* icon = GetCellActionIcon(cell, id);
  // An empty id gives null here, although GetCellActionIcon takes it to mean the cell's first
  // icon.
  return icon && !id.empty() ? icon->Obzet() : nullptr;
}

// Gives the place of a resource's symbol in the top panel, in the local space of the cell icons'
// node, so that something placed under that node can be aimed at it. Resources not listed here
// have no position.
std::optional<engine::Vector3> UIManager::ResourceBarPosition(::ResourceType resource) const {
  const char* name = nullptr;
  switch (resource) {
    case ::ResourceType::Gold: name = "GoldIcon"; break;
    case ::ResourceType::Silver: name = "SilverIcon"; break;
    case ::ResourceType::Food: name = "FoodIcon"; break;
    case ::ResourceType::Stone: name = "StoneIcon"; break;
    case ::ResourceType::Wood: name = "WoodIcon"; break;
    case ::ResourceType::CraftingMaterial: name = "CraftingMaterialIcon"; break;
    default: return std::nullopt;
  }
  engine::Transform* root = ClientComponent::UIRoot.get();
  engine::Transform* top = root ? TransformHelpers::FindIncludingInactiveRecurse(root, "TopPanel", 0) : nullptr;
  engine::Transform* icon = top ? TransformHelpers::FindIncludingInactiveRecurse(top, name, 0) : nullptr;
  // The const is cast away because the node is created on first use, even when this is the first
  // method to need it.
  engine::Transform* panel = const_cast<UIManager*>(this)->GridCellIconsPanel();
  if (!icon || !panel) return std::nullopt;
  engine::Vector3 at = panel->inverse_transform_point(icon->position());
  // Flattened so that a difference in depth between the two panels does not carry over.
  at.z = 0.0f;
  return at;
}

std::string UIManager::ResourceSpriteName(::ResourceType resource) const {
  return IconTypeInfo::GetIconSpriteName(resource);
}

::ZarizadirEzoder::GridCellIcon* UIManager::GetCellActionIcon(const VorudizovEdade::GridCell& cell,
                                                              std::string_view id) const {
  auto it = m_gridCellIconLists.find(&cell);
  if (it == m_gridCellIconLists.end() || it.value().empty()) return nullptr;
  // An empty id stands for whichever icon comes first in the list. The result can be null even for
  // a listed icon, if its object could not be built.
  if (id.empty()) return it.value().begin()->second.Icon.get();
  auto icon = it.value().find(std::string(id));
  return icon == it.value().end() ? nullptr : icon->second.Icon.get();
}

// Tests the list entries, not the objects, so an entry whose icon could not be built also counts.
// An empty id asks whether the cell has any icon.
bool UIManager::CellHasActionIcon(const VorudizovEdade::GridCell& cell, std::string_view iconId) const {
  auto it = m_gridCellIconLists.find(&cell);
  if (it == m_gridCellIconLists.end() || it.value().empty()) return false;
  return iconId.empty() || it.value().contains(std::string(iconId));
}

// The pointer leads into the cell's list, so it must not be kept across calls that add or remove
// icons.
const GridCellIconStyle* UIManager::GridCellIcon(const VorudizovEdade::GridCell& cell, std::string_view id) const {
  auto it = m_gridCellIconLists.find(&cell);
  if (it == m_gridCellIconLists.end()) return nullptr;
  auto icon = it.value().find(std::string(id));
  return icon == it.value().end() ? nullptr : &icon->second.Style;
}

// The ids are copies, so a caller can remove icons while going through them.
std::vector<std::string> UIManager::GridCellIconIds(const VorudizovEdade::GridCell& cell) const {
  std::vector<std::string> ids;
  if (auto it = m_gridCellIconLists.find(&cell); it != m_gridCellIconLists.end())
    for (const auto& [id, shown] : it.value()) ids.push_back(id);
  return ids;
}

// The reverse lookup from object to cell. There is no index for it, so every icon of every cell
// may be compared; null means the object is not a cell icon.
VorudizovEdade::GridCell* UIManager::ActionIconCell(const engine::SceneObject& iconObject) const {
  for (const auto& [cell, list] : m_gridCellIconLists)
    for (const auto& [id, shown] : list)
      if (shown.Icon && shown.Icon->Obzet() == &iconObject) return const_cast<VorudizovEdade::GridCell*>(cell);
  return nullptr;
}

// Returns the first cell whose list holds the id, without looking at the highlight state. When
// several cells carry that id, the order of the map decides.
VorudizovEdade::GridCell* UIManager::HighlightedIconCell(std::string_view iconId) const {
  if (iconId.empty()) return nullptr;
  for (const auto& [cell, list] : m_gridCellIconLists)
    if (list.contains(std::string(iconId))) return const_cast<VorudizovEdade::GridCell*>(cell);
  return nullptr;
}

void UIManager::ShowAnimatedIcon(std::shared_ptr<AnimatedIcon2D> icon) {
  if (!icon) return;
  // The list shares ownership, which keeps the icon alive until its Update reports the end or
  // RemoveAnimatedIcon drops it.
  m_animatedIcons.push_back(icon);
  // Newer worker changes draw over older ones.
  if (!dynamic_cast<const WorkerAdjustmentAnimatedIcon*>(icon.get())) return;
  engine::SceneObject* obzet = icon->Obzet();
  if (!obzet) return;
  const auto n = static_cast<int32_t>(m_animatedIcons.size());
  // Each worker icon gets its own pair of depths from its place in the list, ring above symbol: as
  // the third entry it uses 6 and 7, as the fourth 8 and 9.
  for (const auto& [child, depth] : {std::pair{"Icon", 2 * n}, std::pair{"Ring", 2 * n + 1}})
    if (engine::Transform* node = obzet->transform().find(child))
      if (auto* widget = node->scene_object()->get_component<engine::ui::Widget>()) widget->set_depth(depth);
}

void UIManager::RemoveAnimatedIcon(const AnimatedIcon2D& icon) {
  // Matched by address, so the argument must be the very object that was shown; any other leaves
  // the list unchanged.
  std::erase_if(m_animatedIcons, [&](const auto& kept) { return kept.get() == &icon; });
}

void UIManager::UpdateCellIcons() {
  const float now = static_cast<float>(engine::Time::time());
  for (size_t i = 0; i < m_animatedIcons.size();) {
    // A true result from Update means the icon is finished. Erasing moves the next one into this
    // index, so the index advances only when nothing was removed.
    if (m_animatedIcons[i]->Update(now))
      m_animatedIcons.erase(m_animatedIcons.begin() + static_cast<std::ptrdiff_t>(i));
    else
      ++i;
  }
  const IRealmCamera* camera = m_clientRealmState ? m_clientRealmState->RealmCamera() : nullptr;
  const bool waiting = m_gamePanelManager && m_gamePanelManager->HasBlockingPendingOrder();
  for (auto& [cell, list] : m_gridCellIconLists) {
    if (list.empty()) continue;
    // The first icon decides the margin for the whole cell: region plates and the blocked-water
    // icon stay up to 150 units outside the limits, the rest only 50.
    const ::IconType first = list.begin()->second.Style.Sprite;
    const float radius = IsRegionPlate(first) || first == ::IconType::WaterSourcesBlocked ? 150.0f : 50.0f;
    // Icons count as visible when there is no camera or no client cell to test with, so missing
    // data does not hide them.
    bool visible = true;
    if (const auto* client = ClientGridCell::Of(cell); client && camera)
      visible = camera->IsInsideLimits(client->Position - engine::Vector3{25, 0, 0}, radius);
    for (auto& [id, shown] : list) {
      ::ZarizadirEzoder::GridCellIcon* icon = shown.Icon.get();
      engine::SceneObject* obzet = icon ? icon->Obzet() : nullptr;
      if (!obzet) continue;
      if (obzet->self_active() != visible) obzet->set_active(visible);
      // Icons out of view skip their update; they catch up in the pass that shows them again.
      if (!visible) continue;
      // Set on every pass, so the work icons regain their normal look as soon as the blocking
      // order has been answered.
      if (GreyedWhileWaiting(icon->Type())) icon->ShowEnabled(!waiting);
      icon->Update();
    }
  }
  UpdateStructureIcons();
}

// Visits every cell of the grid on each call, so the cost grows with the map and not with the
// number of structures.
void UIManager::UpdateStructureIcons() {
  const ClientHexGrid* grid = m_clientRealmState ? ClientHexGrid::Of(m_clientRealmState->HexGrid()) : nullptr;
  if (!grid) return;
  for (int32_t y = 0; y < grid->CellCountY; ++y)
    for (int32_t x = 0; x < grid->CellCountX; ++x)
      if (const ClientGridCell* cell = grid->Cell(x, y))
        if (ClientStructure* structure = cell->GetClientStructure()) structure->UpdateIcons();
}

// A click on an icon counts as a click on its cell; which icon it was makes no difference here.
void UIManager::OnGridCellIconClicked(VorudizovEdade::GridCell& cell, const std::string&) {
  OnGridCellClicked(cell, nullptr);
}

void UIManager::ShowNeighbourBonusIcons(VorudizovEdade::GridCell* cell, ::GridCellType changeType, bool show) {
  const ClientRealmServices* services = m_clientRealmState ? m_clientRealmState->Services() : nullptr;
  const ClientContextualAdvisor* advisor = services ? services->ContextualAdvisor() : nullptr;
  // Until the advisor has explained neighbour bonuses the icons are held back, and any that are
  // showing are cleared. With no advisor nothing has to be explained first.
  const bool adviceGiven = !advisor || advisor->HasShownNeighbourBonusAdvice();
  if (show && cell && adviceGiven) {
    // None stands for no planned change: the bonus is worked out for the type the cell has now.
    if (changeType == ::GridCellType::None) changeType = cell->CellType;
    const VorudizovEdade::NeighbousBonusDetails details(*cell, changeType);
    if (details.BonusType() != VorudizovEdade::NeighboursBonusType::None) {
      const auto& contributors = details.ContributingNeighbours();
      // Equal size plus every contributor already marked means the same set, so the icons are left
      // in place instead of being destroyed and rebuilt on each call.
      bool same = contributors.size() == m_neighbourBonusIcons.size();
      for (VorudizovEdade::GridCell* neighbour : contributors) same = same && m_neighbourBonusIcons.contains(neighbour);
      if (same) return;
      ClearNeighbourBonusIcons();
      for (VorudizovEdade::GridCell* neighbour : contributors) {
        GridCellIconStyle style;
        style.Sprite = ::IconType::NeighbourBonus;
        style.Interactive = false;
        style.CircularFrame = false;
        ShowGridCellIcon(*neighbour, IconSpriteName(::IconType::NeighbourBonus), style);
        // The set remembers which cells carry a bonus icon. ClearNeighbourBonusIcons depends on
        // it, so the two must change together.
        m_neighbourBonusIcons.insert(neighbour);
      }
      return;
    }
  }
  // Reached when the icons are not wanted, there is no cell, the advice is still due or the type
  // has no bonus; in each case the old icons go.
  ClearNeighbourBonusIcons();
}

void UIManager::ClearNeighbourBonusIcons() {
  const std::string id = IconSpriteName(::IconType::NeighbourBonus);
  // A cell whose bonus icon has already been removed some other way just returns false here. The
  // set itself is emptied only after the loop.
  for (VorudizovEdade::GridCell* cell : m_neighbourBonusIcons) TryRemoveGridCellIcon(*cell, id);
  m_neighbourBonusIcons.clear();
}

std::vector<const VorudizovEdade::GridCell*> UIManager::NeighbourBonusIconCells() const {
  return {m_neighbourBonusIcons.begin(), m_neighbourBonusIcons.end()};
}

}  // namespace ZarizadirEzoder
