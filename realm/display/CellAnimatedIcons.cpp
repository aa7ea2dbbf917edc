/*
 * Animates icons over realm cells, deriving their state from an absolute time `now` instead of
 * adding up frame steps, so a slow frame does not distort the motion. The rising icons compute a
 * world position and an alpha, then project them through the main camera; the icons drawn from
 * interface templates place themselves directly in interface units. An Update that returns true
 * has already destroyed its scene object, while the bucket and the wiggling icon return false for
 * as long as they live. Scene objects are optional throughout: without a template or parent node
 * the numbers still advance.
 */
#include "realm/display/CellAnimatedIcons.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/core/enum_names.h"
#include "engine/core/prefab.h"
#include "engine/core/screen.h"
#include "engine/render/camera.h"
#include "engine/ui/label.h"
#include "engine/ui/sprite.h"
#include "engine/ui/widget.h"
#include "realm/client/ClientRealm.h"
#include "realm/client/ClientRealmServices.h"
#include "realm/client/ClientRealmState.h"
#include "realm/client/settings/ClientRealmSetup.h"
#include "realm/grid/ClientGridCell.h"
#include "realm/grid/ClientHexGrid.h"
#include "realm/display/GridCellProgressBar.h"
#include "realm/display/TutorialHighlightIcons.h"
#include "shell/Client.h"
#include "shell/ClientDisplaySetup.h"
#include "ui/framework/TransformHelpers.h"
#include "ui/framework/VistraHelpers.h"

namespace ZarizadirEzoder {

namespace {
constexpr float kPi = std::numbers::pi_v<float>;
// The bucket's arc rises this many pixels above the straight line.
constexpr float kBucketArcHeight = 100.0f;
constexpr float kBucketMaxTilt = 60.0f;
}  // namespace

// Start and target are fixed here, so a later change of the cell does not bend the rise. With now
// = 10 and delay = 0.5 the icon stays hidden until 10.5 and finishes at 12.5.
RaiseAndFadeAnimatedIcon::RaiseAndFadeAnimatedIcon(engine::Vector3 start, float now, float delay)
    : m_startTime(now + delay),
      m_startPos(start),
      m_targetPos(start + engine::Vector3(0.0f, RiseHeight, 0.0f)),
      m_position(start) {}

// An icon may be dropped before its rise ends, and its object has to go with it. After a finished
// rise Update has already emptied the handle, so nothing is destroyed twice.
RaiseAndFadeAnimatedIcon::~RaiseAndFadeAnimatedIcon() {
  if (engine::SceneObject* obzet = m_obzet.get()) engine::destroy(obzet);
}

// For the constructors of derived icons. If the template, the parent node or the copy is missing,
// m_obzet stays empty and Update works on the numbers alone.
void RaiseAndFadeAnimatedIcon::MakeObject(const engine::Prefab* moldex) {
  engine::Transform* parent = AnimatedIconsRoot();
  if (!moldex || !parent) return;
  engine::SceneObject* obzet = engine::instantiate(*moldex, parent);
  if (!obzet) return;
  obzet->layer = parent->scene_object()->layer;
  // The scale is set from the template root rather than left to the copying; a template without a
  // root counts as scale 1.
  engine::Vector3 scale = moldex->root() ? moldex->root()->transform().local_scale() : engine::Vector3::one();
  if (Client::IsSmallScreen())
    if (const ClientDisplaySetup* display = Client::DisplaySettings())
      scale = scale * display->SmallScreenSettings.CellIconScale;
  obzet->transform().set_local_scale(scale);
  // Update switches the object on at the start time, so a delayed icon does not flash up
  // beforehand.
  obzet->set_active(false);
  m_obzet = engine::Handle<engine::SceneObject>(obzet);
}

// Passes through three phases: hidden before the start time, rising and fading for AnimationTime,
// then finished. Calls after the end return true at once and touch nothing.
bool RaiseAndFadeAnimatedIcon::Update(float now) {
  if (m_finished) return true;
  m_active = now >= m_startTime;
  engine::SceneObject* obzet = m_obzet.get();
  if (obzet && obzet->self_active() != m_active) obzet->set_active(m_active);
  if (!m_active) return false;
  // A quarter sine makes the rise quick at first and slow at the end, while the cube holds the
  // fade back. Halfway, after 1 of 2 seconds, q is about 0.71: the icon has risen about 14 of its
  // 20 units and alpha is still about 0.65.
  const float q = std::sin(std::clamp((now - m_startTime) / AnimationTime, 0.0f, 1.0f) * kPi * 0.5f);
  m_position = m_startPos + (m_targetPos - m_startPos) * q;
  m_alpha = 1.0f - q * q * q;
  if (obzet) {
    // On the screen from its centre, in front of the other animated icons' panel.
    if (const engine::Camera* camera = engine::Camera::main()) {
      // Subtracting half the screen moves the origin to the centre: on a screen 1920 wide, x = 960
      // becomes 0 and x = 1200 becomes 240.
      const engine::Vector3 screen = camera->world_to_screen(m_position);
      obzet->transform().set_local_position(
          {screen.x - engine::Screen::width() * 0.5f, screen.y - engine::Screen::height() * 0.5f, -1.0f});
    }
    // Alpha is set on the object's own widget and on its direct children; widgets nested deeper
    // are not reached by this loop.
    if (auto* widget = obzet->get_component<engine::ui::RectBase>()) widget->set_alpha(m_alpha);
    for (int i = 0; i < obzet->transform().child_count(); ++i)
      if (auto* child = obzet->transform().get_child(i)->scene_object()->get_component<engine::ui::RectBase>())
        child->set_alpha(m_alpha);
  }
  // Progress is clamped to 1, where the sine is 1 too, so a frame that comes late still ends
  // exactly at the target instead of swinging back down.
  if (q >= 1.0f) {
    m_finished = true;
    m_active = false;
    if (obzet) engine::destroy(obzet);
    m_obzet = {};
  }
  return m_finished;
}

WorkerAdjustmentAnimatedIcon::WorkerAdjustmentAnimatedIcon(int32_t amount, bool skilled, engine::Vector3 start,
                                                           float now, float delay)
    : RaiseAndFadeAnimatedIcon(start, now, delay),
      m_iconSprite(skilled ? "RE_icon_worker_skilled" : "RE_icon_worker"),
      m_labelText(std::string(amount >= 1 ? "+" : "").append(std::to_string(amount))),
      m_labelColour(amount < 0 ? engine::Color(1, 0, 0, 1) : engine::Color::white()) {
  // The sprite name, text and colour above are stored whether or not an object can be made. From
  // here on they are only copied to the children, and a missing child or component is skipped.
  const ClientRealmUISetup* settings = ClientRealm::RealmUISettings().get();
  MakeObject(settings && settings->WorkerAddedMoldex ? settings->WorkerAddedMoldex.get() : nullptr);
  engine::SceneObject* obzet = m_obzet.get();
  if (!obzet) return;
  // The copy is still inactive at this point, hence the search that includes inactive nodes.
  if (engine::Transform* icon = TransformHelpers::FindIncludingInactive(&obzet->transform(), "Icon"))
    if (auto* sprite = icon->scene_object()->get_component<engine::ui::Sprite>()) sprite->set_sprite_name(m_iconSprite);
  if (engine::Transform* label = TransformHelpers::FindIncludingInactive(&obzet->transform(), "Label"))
    if (auto* text = label->scene_object()->get_component<engine::ui::Label>()) {
      text->set_text(m_labelText);
      text->set_color(m_labelColour);
    }
}

PickupResourceValueAnimatedIcon::PickupResourceValueAnimatedIcon(int32_t value, engine::Vector3 start, float now)
    : RaiseAndFadeAnimatedIcon(start, now, 0.0f), m_valueText(std::to_string(value)) {}

// Both cells are kept as plain pointers, so they must outlive the icon. The water may be null, but
// the cell may not.
ExtinguishedStructureAnimatedIcon::ExtinguishedStructureAnimatedIcon(ClientGridCell& cell, ClientGridCell* water)
    : m_cell(&cell), m_water(water) {}

// At now = 2.25 the bucket is a quarter of the way to the water and about 71 pixels above the
// line; at 3.5 it is halfway back, at the full 100. The z of both ends is overwritten, so only x
// and y follow the cells.
engine::Vector3 ExtinguishedStructureAnimatedIcon::ArcPosition(engine::Vector3 cell, engine::Vector3 water, float now) {
  // Even seconds carry the bucket from the cell to the water, odd ones back.
  const bool back = static_cast<int32_t>(std::fmod(now, 2.0f)) == 1;
  const float f = std::fmod(now, 1.0f);
  const engine::Vector3 from = back ? water : cell;
  const engine::Vector3 to = back ? cell : water;
  engine::Vector3 position = from + (to - from) * f;
  position.y += std::sin(kPi * f) * kBucketArcHeight;
  position.z = -1.0f;
  return position;
}

// The tilt falls from 60 degrees at the cell to 0 at the water and grows again on the way back, so
// it does not jump where the legs meet. At now = 0.5 it is 45 degrees, at 1.5 it is 15.
float ExtinguishedStructureAnimatedIcon::ArcTilt(float now) {
  const bool back = static_cast<int32_t>(std::fmod(now, 2.0f)) == 1;
  const float f = std::fmod(now, 1.0f);
  return back ? f * f * kBucketMaxTilt : (1.0f - f * f) * kBucketMaxTilt;
}

// Both ends are read again on each call, so the arc follows the camera. Without water both ends
// are the cell, and the bucket bobs straight up and down above it.
bool ExtinguishedStructureAnimatedIcon::Update(float now) {
  const engine::Vector3 cell = CellInterfacePosition(*m_cell);
  const engine::Vector3 water = m_water ? CellInterfacePosition(*m_water) : cell;
  m_position = ArcPosition(cell, water, now);
  m_tilt = ArcTilt(now);
  return false;
}

// ---- icons drawn from the interface's templates ----

namespace {

// Drawn in front of the cell icons.
constexpr float kAnimatedIconZ = -1.0f;

// Takes a pointer to a member so that one null check serves every template field. A null result
// leads to an icon without an object.
const engine::Prefab* UITemplate(engine::AssetRef<engine::Prefab> ClientRealmUISetup::*field) {
  const ClientRealmUISetup* settings = ClientRealm::RealmUISettings().get();
  return settings && (settings->*field) ? (settings->*field).get() : nullptr;
}

// May return null at any link of the chain; ResourcePicture then falls back to the resource's enum
// name.
const IRealmInterfaceManager* InterfaceOf(const ClientGridCell& cell) {
  const auto* state = cell.Grid().ClientState();
  return state && state->Services() ? state->Services()->InterfaceManager() : nullptr;
}

// The interface's picture of the resource, its name where the interface has none.
std::string ResourcePicture(::ResourceType resource, const IRealmInterfaceManager* ui) {
  std::string name = ui ? ui->ResourceSpriteName(resource) : std::string();
  return name.empty() ? std::string(engine::EnumNames<::ResourceType>::name(resource)) : name;
}

// Eased progress from 0 to 1, clamped at both ends. The cube delays the start: halfway through,
// the sine is about 0.71 and the result about 0.35.
float Eased(float start, float now, float length) {
  const float q = std::sin(std::clamp((now - start) / length, 0.0f, 1.0f) * kPi * 0.5f);
  return q * q * q;
}

}  // namespace

// The cell's own y is replaced by ground plus pooled water, so the icon stands above the surface
// of a flooded cell.
engine::Vector2 CellIconPosition(const ClientGridCell& cell) {
  engine::Vector3 world = cell.Position;
  world.y = cell.Height() + cell.WaterPoolHeight();
  const engine::Vector3 at = VistraHelpers::WorldToScreenPosition(world);
  return {at.x, at.y};
}

// Unlike the rising icons, the copy is shown at once, and the derived class gives it its place.
// When any step fails the handle stays empty, and the helpers below skip the object.
DrawnAnimatedIcon::DrawnAnimatedIcon(const engine::Prefab* moldex) {
  engine::Transform* parent = moldex ? AnimatedIconsRoot() : nullptr;
  if (!parent) return;
  engine::SceneObject* copy = engine::instantiate(*moldex, parent);
  if (!copy) return;
  engine::Vector3 scale = moldex->root() ? moldex->root()->transform().local_scale() : engine::Vector3::one();
  if (Client::IsSmallScreen())
    if (const ClientDisplaySetup* display = Client::DisplaySettings())
      scale = scale * display->SmallScreenSettings.CellIconScale;
  copy->transform().set_local_scale(scale);
  copy->set_active(true);
  m_obzet = engine::Handle<engine::SceneObject>(copy);
}

DrawnAnimatedIcon::~DrawnAnimatedIcon() { DestroyObject(); }

// Emptying the handle lets an Update that has finished and the destructor both call this; the
// second call finds nothing to destroy.
void DrawnAnimatedIcon::DestroyObject() {
  if (engine::SceneObject* object = m_obzet.get()) engine::destroy(object);
  m_obzet = {};
}

// The position is recorded even without an object, so Position() stays usable.
void DrawnAnimatedIcon::Place(engine::Vector2 position) {
  m_position = position;
  if (engine::SceneObject* object = m_obzet.get())
    object->transform().set_local_position({position.x, position.y, kAnimatedIconZ});
}

void DrawnAnimatedIcon::SetPicture(const std::string& spriteName) {
  engine::SceneObject* object = m_obzet.get();
  if (!object) return;
  engine::Transform* icon = TransformHelpers::FindIncludingInactive(&object->transform(), "Icon");
  engine::SceneObject* holder = icon ? icon->scene_object() : object;
  if (auto* sprite = holder->get_component<engine::ui::Sprite>()) sprite->set_sprite_name(spriteName);
}

void DrawnAnimatedIcon::SetValueText(const std::string& text) {
  engine::SceneObject* object = m_obzet.get();
  engine::Transform* value = object ? TransformHelpers::FindIncludingInactive(&object->transform(), "Value") : nullptr;
  if (auto* label = value ? value->scene_object()->get_component<engine::ui::Label>() : nullptr) label->set_text(text);
}

CollectableResourceAnimatedIcon::CollectableResourceAnimatedIcon(::ResourceType resource, ClientGridCell& cell,
                                                                 engine::Vector2 /*offset*/, int32_t iconIndex,
                                                                 float now)
    : DrawnAnimatedIcon(UITemplate(&ClientRealmUISetup::GridCellIconMoldex)),
      m_nextWiggleTime(now + WiggleDelay * static_cast<float>(iconIndex)),
      m_cell(&cell) {
  SetPicture(ResourcePicture(resource, InterfaceOf(cell)));
  // Shrinks the scale set by the base constructor, so the small screen's factor is kept.
  if (engine::SceneObject* object = Obzet())
    object->transform().set_local_scale(object->transform().local_scale() * 0.8f);
}

// Outside the wiggle, and so before a staggered start too, the angle is 0. At d = 0.125 the swing
// is at its peak but the envelope is only about 0.13, which gives about 3.9 degrees; near the
// middle of the wiggle the peaks come close to 30.
float CollectableResourceAnimatedIcon::WiggleAngle(float start, float now) {
  const float d = now - start;
  if (d < 0.0f || d >= WiggleTime) return 0.0f;
  // Two swings a second under an envelope over the whole wiggle.
  return std::sin(kPi * d / WiggleTime) * WiggleRotation * std::sin(2.0f * std::fmod(d, WigglePeriod) * 2.0f * kPi);
}

bool CollectableResourceAnimatedIcon::Update(float now) {
  Place(CellIconPosition(*m_cell));
  // A new wiggle starts 13 seconds after the last one began: 3 of motion and 10 of rest. Each icon
  // restarts from its own start time, which keeps the stagger within a cell.
  if (now - m_nextWiggleTime - WiggleTime >= WiggleRest) m_nextWiggleTime = now;
  m_angle = WiggleAngle(m_nextWiggleTime, now);
  if (engine::SceneObject* object = Obzet())
    object->transform().set_local_rotation(engine::Quaternion::euler(0.0f, 0.0f, m_angle));
  return false;
}

CollectedResourceAnimatedIcon::CollectedResourceAnimatedIcon(::ResourceType resource, engine::Vector3 startWorld,
                                                             const IRealmInterfaceManager* ui, float now)
    : DrawnAnimatedIcon(UITemplate(&ClientRealmUISetup::GridCellIconMoldex)), m_startTime(now) {
  const engine::Vector3 start = VistraHelpers::WorldToScreenPosition(startWorld);
  m_startPos = {start.x, start.y};
  // The target is read once, so a status bar that moves during the flight is not followed.
  const std::optional<engine::Vector3> bar = ui ? ui->ResourceBarPosition(resource) : std::nullopt;
  m_targetPos = bar ? engine::Vector2{bar->x, bar->y} : engine::Vector2{};
  SetPicture(ResourcePicture(resource, ui));
  Place(m_startPos);
}

// The icon is placed at the target on its last step before the object goes, so Position() ends at
// Target().
bool CollectedResourceAnimatedIcon::Update(float now) {
  const float q = Eased(m_startTime, now, AnimationTime);
  Place(m_startPos + (m_targetPos - m_startPos) * q);
  if (q < 1.0f) return false;
  DestroyObject();
  return true;
}

CollectedStructureAnimatedIcon::CollectedStructureAnimatedIcon(ClientGridCell& cell, ::ResourceType resource,
                                                               int32_t value, float now)
    : DrawnAnimatedIcon(UITemplate(&ClientRealmUISetup::BonusCollected)),
      m_startTime(now),
      m_startPos(CellIconPosition(cell)),
      m_valueText(std::to_string(value)) {
  // Converts 100 screen pixels to interface units: at a UI scale of 2 the icon rises 50 units. A
  // scale of zero or less counts as 1 to keep the division valid.
  const float scale = VistraHelpers::UIScale();
  m_targetPos = m_startPos + engine::Vector2{0.0f, 100.0f / (scale > 0.0f ? scale : 1.0f)};
  // The picture goes on the template's root sprite; SetPicture would prefer a child named "Icon".
  if (engine::SceneObject* object = Obzet())
    if (auto* sprite = object->get_component<engine::ui::Sprite>())
      sprite->set_sprite_name(ResourcePicture(resource, InterfaceOf(cell)));
  SetValueText(m_valueText);
  Place(m_startPos);
}

bool CollectedStructureAnimatedIcon::Update(float now) {
  const float q = Eased(m_startTime, now, AnimationTime);
  Place(m_startPos + (m_targetPos - m_startPos) * q);
  if (q < 1.0f) return false;
  DestroyObject();
  return true;
}

}  // namespace ZarizadirEzoder
