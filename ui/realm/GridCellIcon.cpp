/*
 * Creates the icons and plates that float over grid cells and keeps them placed above their cell
 * on the screen. The base constructor instantiates the prefab, orders its frame, icon and label by
 * depth and applies scale and angle; the derived constructors then fill in their own parts. Update
 * has to be called again whenever the view or the cell's height changes, since it projects the
 * cell afresh through CellAnchor and hands the point to PlaceAt. The derived plates differ mainly
 * in which cell or point they choose as the anchor. If no object could be created, the handle
 * stays empty and the methods that use it do nothing.
 */
#include "ui/realm/GridCellIcon.h"

#include "engine/core/prefab.h"
#include "engine/ui/label.h"
#include "engine/ui/sprite.h"
#include "realm/grid/ClientGridCell.h"
#include "realm/model/GridCell.h"
#include "realm/grid/ClientHexGrid.h"
#include "engine/physics/collider.h"
#include "shell/UIButtonClick.h"
#include "ui/framework/Localize.h"
#include "ui/framework/TransformHelpers.h"
#include "ui/framework/VistraHelpers.h"
#include "ui/realm/IconTypeInfo.h"

namespace ZarizadirEzoder {

namespace {

// Inactive children are searched too, because parts such as an empty label are switched off and
// must still be found. A null root gives null, so callers can pass an empty handle's object.
engine::SceneObject* Child(engine::SceneObject* root, std::string_view name) {
  if (!root) return nullptr;
  engine::Transform* found = TransformHelpers::FindIncludingInactive(&root->transform(), name);
  return found ? found->scene_object() : nullptr;
}

template <class T>
T* ChildComponent(engine::SceneObject* root, std::string_view name) {
  // Null comes back both for a missing child and for a child without the component, so one test
  // covers both.
  engine::SceneObject* child = Child(root, name);
  return child ? child->get_component<T>() : nullptr;
}

// The icons always framed by the round resource frame.
bool AlwaysCircular(::IconType type) {
  using I = ::IconType;
  return type == I::Food || type == I::Gold || type == I::Stone || type == I::Silver || type == I::Wood;
}

// Icons float in front of the interface's other widgets of their panel.
constexpr float kIconZ = 10.0f;

}  // namespace

// The icon keeps the address of the cell, not a copy, so the cell must outlive the icon.
GridCellIcon::GridCellIcon(ClientRealmState* realmState, engine::Transform* panel, const engine::Prefab* moldex,
                           VorudizovEdade::GridCell& cell, engine::Vector2 offset, std::string id, ::IconType iconType,
                           engine::Color colour, engine::Vector3 scale, bool showFrame, float angle, bool interactive)
    : Offset(offset), m_realmState(realmState), m_cell(&cell), m_type(iconType), m_id(std::move(id)) {
  engine::SceneObject* obzet = moldex ? engine::instantiate(*moldex, panel) : nullptr;
  if (!obzet) return;
  m_obzet = engine::Handle<engine::SceneObject>(obzet);
  obzet->set_name(m_id);
  if (panel) obzet->layer = panel->scene_object()->layer;
  // WaterSourcesBlocked keeps the look of its prefab: colour, depths, sprite and label are left as
  // they are.
  const bool plain = iconType != ::IconType::WaterSourcesBlocked;
  if (plain) {
    // Each type gets three depths of its own, so overlapping icons of different types do not mix
    // their layers. A type with value 4 has its frame at 12, icon at 13 and label at 14, and the
    // next type starts at 15.
    const int32_t depth = 3 * static_cast<int32_t>(iconType);
    if (auto* frame = obzet->get_component<engine::ui::Sprite>()) {
      frame->set_color(colour);
      frame->set_pivot(engine::ui::Pivot::center);
      frame->set_depth(depth);
    }
    if (auto* icon = ChildComponent<engine::ui::Sprite>(obzet, "Icon")) {
      // With None the prefab's own sprite stays.
      if (iconType != ::IconType::None) icon->set_sprite_name(IconTypeInfo::GetIconSpriteName(iconType));
      icon->set_depth(depth + 1);
    }
    // Must be read before SetScale below, which multiplies by it and overwrites the node's scale.
    OriginalScale = obzet->transform().local_scale();
    if (engine::SceneObject* labelObject = Child(obzet, "Label")) {
      const std::string text = LabelText(iconType);
      if (auto* label = labelObject->get_component<engine::ui::Label>()) {
        label->set_depth(depth + 2);
        label->set_text(text);
      }
      labelObject->set_active(!text.empty());
    }
  }
  // For the type that is not plain the prefab's scale was not read, so the given scale is set
  // directly and not multiplied.
  if (plain)
    SetScale(scale);
  else
    obzet->transform().set_local_scale(scale);
  SetAngle(angle);
  obzet->set_active(true);
  ShowCircleFrame(showFrame);
  // The collider takes part only for interactive icons; the plates below pass false.
  if (auto* collider = obzet->get_component<engine::BoxCollider>()) collider->enabled = interactive;
}

GridCellIcon::~GridCellIcon() { Destroy(); }

// Gives the digit for Tracking0 to Tracking9 and an empty text for other types, which hides the
// label. It relies on the ten values following each other: Tracking0 plus 7 gives "7".
std::string GridCellIcon::LabelText(::IconType type) {
  const auto value = static_cast<int32_t>(type);
  const auto first = static_cast<int32_t>(::IconType::Tracking0);
  if (value < first || value > static_cast<int32_t>(::IconType::Tracking9)) return "";
  std::string text = std::to_string(value - first);
  // The narrow four of the label's font stands off centre without a blank after it.
  if (text == "4") text = "4 ";
  return text;
}

// Returns the projected screen point of the cell, raised to the top of its water pool so that the
// icon does not sink into it. A cell without a client side gives the zero vector.
engine::Vector3 GridCellIcon::CellAnchor(const VorudizovEdade::GridCell& cell) {
  const auto* client = ClientGridCell::Of(&cell);
  if (!client) return {};
  engine::Vector3 world = client->Position;
  world.y = client->Height() + client->WaterPoolHeight();
  return VistraHelpers::WorldToScreenPosition(world);
}

// The offset is added after the projection, so it is a shift on the panel and not in the world.
// Anchor (300, 200) with offset (10, -5) gives (310, 195); the anchor's own z is dropped for
// kIconZ.
void GridCellIcon::PlaceAt(engine::Vector3 anchor, bool withOffset) {
  engine::SceneObject* obzet = m_obzet.get();
  if (!obzet) return;
  const engine::Vector2 offset = withOffset ? Offset : engine::Vector2{};
  obzet->transform().set_local_position({anchor.x + offset.x, anchor.y + offset.y, kIconZ});
}

void GridCellIcon::Update() { PlaceAt(CellAnchor(*m_cell), true); }

// Tints the sprites it visits, the frame included, so a colour from SetColour is replaced and has
// to be set again afterwards. Labels keep their colour.
void GridCellIcon::ShowEnabled(bool enabled) {
  engine::SceneObject* obzet = m_obzet.get();
  if (!obzet) return;
  const engine::Color tint = enabled ? engine::Color::white() : engine::Color{0.5f, 0.5f, 0.5f, 1.0f};
  TransformHelpers::Visit(&obzet->transform(), [&](engine::Transform& node) {
    if (auto* sprite = node.scene_object()->get_component<engine::ui::Sprite>()) sprite->set_color(tint);
    return true;
  });
}

void GridCellIcon::ShowCircleFrame(bool circle) {
  auto* frame = m_obzet.get() ? m_obzet->get_component<engine::ui::Sprite>() : nullptr;
  if (!frame) return;
  // The conditional spans both tests, so the five resource types stay round even when circle is
  // false.
  frame->set_sprite_name(AlwaysCircular(m_type) || circle ? "RE_resource_frame" : "RE_resource_frame_diamond");
}

// Colours only the frame on the root; the Icon child is left alone.
void GridCellIcon::SetColour(engine::Color colour) {
  if (auto* frame = m_obzet.get() ? m_obzet->get_component<engine::ui::Sprite>() : nullptr) frame->set_color(colour);
}

// The scale is relative to the prefab's: 2 on an original 0.5 gives 1. Repeated calls do not add
// up, because OriginalScale stays fixed.
void GridCellIcon::SetScale(engine::Vector3 scale) {
  if (engine::SceneObject* obzet = m_obzet.get())
    obzet->transform().set_local_scale(
        {scale.x * OriginalScale.x, scale.y * OriginalScale.y, scale.z * OriginalScale.z});
}

// Only the Icon child turns, so the frame and the label stay upright.
void GridCellIcon::SetAngle(float degrees) {
  if (engine::SceneObject* icon = Child(m_obzet.get(), "Icon"))
    icon->transform().set_local_euler_angles({0, 0, degrees});
}

// Clearing the handle makes a second call harmless, which matters because the destructor calls
// this too.
void GridCellIcon::Destroy() {
  if (engine::SceneObject* obzet = m_obzet.get()) engine::destroy(obzet);
  m_obzet = {};
}

// ---- the region plate ------------------------------------------------------------------------------------

RegionPlateGridCellIcon::RegionPlateGridCellIcon(ClientRealmState* realmState, engine::Transform* panel,
                                                 const engine::Prefab* moldex, VorudizovEdade::GridCell& towerCell,
                                                 std::string id, ::IconType iconType, const std::string& regionName)
    : GridCellIcon(realmState, panel, moldex, towerCell, {}, std::move(id), iconType, engine::Color::white(),
                   engine::Vector3::one(), true, 0.0f, false) {
  engine::SceneObject* obzet = m_obzet.get();
  if (!obzet) return;
  if (engine::SceneObject* labelObject = Child(obzet, "Label")) {
    // The base constructor switches the label off when the icon type has no text of its own, so it
    // has to be switched on again for the region's name.
    labelObject->set_active(true);
    if (auto* label = labelObject->get_component<engine::ui::Label>()) {
      // Lifts the label just above the plate's background, which would otherwise be able to cover
      // the name.
      if (auto* background = ChildComponent<engine::ui::Sprite>(obzet, "Background"))
        label->set_depth(background->depth + 1);
      label->set_localised_text("<BULLET> " + regionName + " <BULLET>");
    }
  }
  obzet->set_active(true);
}

// Tries three placements in turn: beyond a locked neighbour 0, above the tower, and on the tower
// itself. The neighbour lists include hard locked cells, and each list or entry may be null.
void RegionPlateGridCellIcon::Update() {
  VorudizovEdade::GridCell& tower = Cell();
  const VorudizovEdade::GridCellNeighbours* around = tower.NeighboursIncludingHardLocked();
  VorudizovEdade::GridCell* east = around ? (*around)[0] : nullptr;
  if (east && !east->IsUnlocked()) {
    const VorudizovEdade::GridCellNeighbours* next = east->NeighboursIncludingHardLocked();
    // Goes two steps in direction 0 where possible, else one, and from there one step in direction
    // 1 if that cell exists. A missing cell thus shortens the path instead of leaving the plate
    // unplaced.
    VorudizovEdade::GridCell* chosen = next && (*next)[0] ? (*next)[0] : east;
    const VorudizovEdade::GridCellNeighbours* last = chosen->NeighboursIncludingHardLocked();
    if (last && (*last)[1]) chosen = (*last)[1];
    PlaceAt(CellAnchor(*chosen), true);
    return;
  }
  VorudizovEdade::GridCell* n1 = around ? (*around)[1] : nullptr;
  VorudizovEdade::GridCell* n2 = around ? (*around)[2] : nullptr;
  if (n1 && n2) {
    const auto* client = ClientGridCell::Of(&tower);
    // The row four above the tower may lie outside the grid; then, as without a client cell, the
    // midpoint below is used.
    const VorudizovEdade::GridCell* above = client ? client->Grid().GetCell(tower.X, tower.Y + 4) : nullptr;
    if (above) {
      const engine::Vector3 own = CellAnchor(tower);
      // Takes x from the tower and y from the upper cell, so the plate stays straight above the
      // tower on the screen.
      PlaceAt({own.x, CellAnchor(*above).y, 0}, true);
    } else {
      const engine::Vector3 a = CellAnchor(*n1), b = CellAnchor(*n2);
      // Halfway between the two neighbours: anchors (100, 80) and (140, 90) give (120, 85).
      PlaceAt({(a.x + b.x) * 0.5f, (a.y + b.y) * 0.5f, 0}, true);
    }
    return;
  }
  PlaceAt(CellAnchor(tower), true);
}

// ---- the hunting prey's icon ---------------------------------------------------------------------------

HuntingPreyGridCellIcon::HuntingPreyGridCellIcon(ClientRealmState* realmState, engine::Transform* panel,
                                                 const engine::Prefab* moldex, VorudizovEdade::GridCell& preyCell,
                                                 std::string id, ::IconType iconType)
    : GridCellIcon(realmState, panel, moldex, preyCell, PreyOffset, std::move(id), iconType, engine::Color::white(),
                   engine::Vector3::one(), false, 0.0f, false) {
  if (engine::SceneObject* obzet = m_obzet.get()) obzet->set_active(true);
}

// Tells the three prey location types from the other icon types.
bool HuntingPreyGridCellIcon::IsPreyIcon(::IconType type) {
  return type == ::IconType::HuntingBearsLoc || type == ::IconType::HuntingBoarsLoc ||
         type == ::IconType::HuntingWolvesLoc;
}

// ---- the blocked water source's plate -----------------------------------------------------------------

BlockedWaterSourceGridCellIcon::BlockedWaterSourceGridCellIcon(ClientRealmState* realmState, engine::Transform* panel,
                                                               const engine::Prefab* moldex, VorudizovEdade::GridCell& cell,
                                                               std::string id, std::function<void()> onUnblock)
    : GridCellIcon(realmState, panel, moldex, cell, {}, std::move(id), ::IconType::None, engine::Color::white(),
                   engine::Vector3::one(), true, 0.0f, false) {
  // The base was given None and not WaterSourcesBlocked, so its plain set-up has run: the Icon
  // child kept the prefab's sprite and the Label child, having no text, was hidden.
  engine::SceneObject* obzet = m_obzet.get();
  if (!obzet) return;
  if (auto* title = ChildComponent<engine::ui::Label>(obzet, "Title"))
    title->set_localised_text(Localize(LocalizedStringID::WaterSource_Name));
  if (auto* unblock = ChildComponent<engine::ui::Label>(obzet, "UnblockLabel"))
    unblock->set_localised_text(Localize(LocalizedStringID::Structure_Action_Unblock));
  // The callback is moved into the button's handler, which does not capture the icon itself. An
  // empty callback is checked at the click, since calling an empty std::function throws.
  if (auto* button = ChildComponent<UIButtonClick>(obzet, "UnblockButton"))
    button->OnClicked = [onUnblock = std::move(onUnblock)](engine::SceneObject&) {
      if (onUnblock) onUnblock();
    };
  obzet->set_active(true);
}

// Places the plate exactly on the cell's anchor, whatever Offset holds.
void BlockedWaterSourceGridCellIcon::Update() { PlaceAt(CellAnchor(Cell()), false); }

}  // namespace ZarizadirEzoder
