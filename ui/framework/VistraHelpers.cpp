/*
 * Converts between screen pixels, world positions and interface units, and reaches the labels and
 * sprites under a button's object. The world and anchor conversions work with half the screen size
 * and divide pixels by UIScale, while the mouse uses the root's own pixel adjustment. UIScale
 * keeps its last result in statics keyed on the screen size, so the conversions share one cached
 * scale. A missing camera, root or widget gives a fallback such as null, zero, a scale of 1 or no
 * ray.
 */
#include "ui/framework/VistraHelpers.h"

#include <cmath>

#include "engine/core/screen.h"
#include "engine/platform/input.h"
#include "engine/render/camera.h"
#include "engine/render/texture.h"
#include "engine/ui/label.h"
#include "engine/ui/sprite.h"
#include "engine/ui/system.h"
#include "engine/ui/widget.h"
#include "ui/framework/Localize.h"
#include "ui/framework/TransformHelpers.h"

namespace ZarizadirEzoder {

namespace {

// Searches by name on each call and keeps nothing, so no pointer outlives a replaced root. Callers
// must handle null.
engine::ui::Root* UIRootComponent() {
  engine::SceneObject* root = engine::find("UIRoot");
  return root ? root->get_component<engine::ui::Root>() : nullptr;
}

// The component is looked for on the named node itself; a node that exists but carries no W gives
// null too.
template <class W>
W* WidgetBelow(const engine::Component& button, std::string_view name) {
  engine::Transform* node = TransformHelpers::FindIncludingInactive(button.transform(), name);
  return node ? node->scene_object()->get_component<W>() : nullptr;
}

}  // namespace

engine::Vector2 VistraHelpers::MousePos() {
  const float width = static_cast<float>(engine::Screen::width());
  const float height = static_cast<float>(engine::Screen::height());
  engine::ui::Root* root = UIRootComponent();
  // Without a root the factor 1 leaves plain pixels: on a 1920 x 1080 screen the mouse at (0, 0)
  // gives (-960, -540).
  const float adjustment = root ? root->pixel_size_adjustment(engine::Screen::height()) : 1.0f;
  engine::Vector2 mouse = engine::Input::mouse_position();
  return {(mouse.x - width / 2) * adjustment, (mouse.y - height / 2) * adjustment};
}

void VistraHelpers::SetActive(engine::SceneObject& object, bool active) {
  if (object.self_active() != active) engine::ui::set_active(object, active);
}

bool VistraHelpers::GetActive(const engine::SceneObject& object) {
  return engine::ui::get_active(object);
}

engine::ui::Label* VistraHelpers::GetLabel(const engine::Component& button, std::string_view labelName) {
  return WidgetBelow<engine::ui::Label>(button, labelName);
}

engine::ui::Sprite* VistraHelpers::GetSprite(const engine::Component& button, std::string_view spriteName) {
  return WidgetBelow<engine::ui::Sprite>(button, spriteName);
}

void VistraHelpers::SetSprite(const engine::Component& button, const std::string& name) {
  if (auto* sprite = button.get_component<engine::ui::Sprite>()) sprite->set_sprite_name(name);
}

void VistraHelpers::SetName(const engine::Component& button, const std::string& name) {
  if (engine::ui::Label* label = GetLabel(button, "Label")) label->set_text(name);
}

// Unlike SetLocalizedName, this passes id 0 on to Localize.
void VistraHelpers::SetName(const engine::Component& button, LocalizedStringID id) {
  if (engine::ui::Label* label = GetLabel(button, "Label")) label->set_localised_text(Localize(id));
}

void VistraHelpers::SetLocalizedName(const engine::Component& button, LocalizedStringID id,
                                     const std::string& additionalInfo) {
  // Returning here leaves the label with the text it already shows.
  if (static_cast<int>(id) == 0) return;
  if (engine::ui::Label* label = GetLabel(button, "Label"))
    label->set_localised_text(Localize(id) + additionalInfo);
}

engine::Vector3 VistraHelpers::WorldToScreenPosition(engine::Vector3 world, bool roundToIntegerCoordinates,
                                                     const engine::Camera* camera) {
  if (!camera) camera = engine::Camera::main();
  if (!camera) return {};
  const float width = static_cast<float>(engine::Screen::width());
  const float height = static_cast<float>(engine::Screen::height());
  engine::Vector3 p = camera->world_to_screen(world);
  // A camera with a render texture projects into the texture's pixels, so the point is stretched
  // to the screen before the centre is subtracted. With a 960 wide target on a 1920 wide screen, x
  // 480 becomes 960. The size checks keep the division from meeting zero.
  if (const auto& target = camera->target; target && target->width() > 0 && target->height() > 0) {
    p.x *= width / static_cast<float>(target->width());
    p.y *= height / static_cast<float>(target->height());
  }
  const float scale = UIScale();
  // At 1920 x 1080 and a scale of 2, the pixel (1440, 540) becomes (240, 0).
  p = {(p.x - width / 2) / scale, (p.y - height / 2) / scale, p.z / scale};
  if (roundToIntegerCoordinates) p = {std::nearbyint(p.x), std::nearbyint(p.y), std::nearbyint(p.z)};
  return p;
}

bool VistraHelpers::IsWorldPositionOnScreen(engine::Vector3 world) {
  // Left unrounded, because the bounds below are strict: with an edge at 480, a point at 479.7 is
  // inside, but rounded to 480 it would fail.
  const engine::Vector3 p = WorldToScreenPosition(world, false, nullptr);
  const float scale = UIScale();
  const float w = static_cast<float>(engine::Screen::width()) / scale;
  const float h = static_cast<float>(engine::Screen::height()) / scale;
  return -w / 2 < p.x && p.x < w / 2 && -h / 2 < p.y && p.y < h / 2;
}

// The cache is checked against width and height only. A change to the root's active height or to
// its camera's viewport at the same screen size goes unnoticed until ResetUIScale stores a width
// of -1, which no screen has.
float VistraHelpers::UIScale() {
  const int width = engine::Screen::width();
  const int height = engine::Screen::height();
  if (width == ms_screenWidth && height == ms_screenHeight) return ms_uiScale;
  ms_screenWidth = width;
  ms_screenHeight = height;
  float viewportHeight = 1;
  float activeHeight = static_cast<float>(height);
  if (engine::ui::Root* root = UIRootComponent()) {
    activeHeight = static_cast<float>(root->active_height());
    // The camera is looked for on the root's first child alone; without one there the viewport
    // counts as full height. A 1080 pixel screen with an active height of 720 gives 1.5, and a
    // viewport height of 0.5 halves that to 0.75.
    if (engine::Transform* first = root->transform()->get_child(0))
      if (auto* camera = first->scene_object()->get_component<engine::Camera>())
        viewportHeight = camera->rect.height;
  }
  // Without a usable root the interface is drawn one unit to the pixel.
  ms_uiScale =
      activeHeight > 0 && height > 0 ? viewportHeight * static_cast<float>(height) / activeHeight : 1.0f;
  return ms_uiScale;
}

int VistraHelpers::UIHeight() {
  engine::ui::Root* root = UIRootComponent();
  return root ? root->active_height() : 0;
}

std::optional<engine::Ray> VistraHelpers::ScreenPointToRay(engine::Vector3 screenPoint) {
  engine::Camera* camera = engine::Camera::main();
  if (!camera) return std::nullopt;
  // Reverses the stretch in WorldToScreenPosition: on a 1920 wide screen with a 960 wide target, x
  // 960 becomes 480. Only the screen size divides here, so only it is checked against zero.
  if (const auto& target = camera->target) {
    const int width = engine::Screen::width(), height = engine::Screen::height();
    if (width > 0 && height > 0) {
      screenPoint.x *= static_cast<float>(target->width()) / static_cast<float>(width);
      screenPoint.y *= static_cast<float>(target->height()) / static_cast<float>(height);
    }
  }
  return camera->screen_ray(screenPoint);
}

// w and h are half the screen in interface units. Left and bottom anchors add the half extent;
// right and top ones negate the coordinate first, so values grow inward from every edge. With w
// 480 and h 270, (400, 200) becomes (80, 70) from TopRight and (880, 470) from BottomLeft.
engine::Vector3 VistraHelpers::ScreenPositionToAnchor(engine::Vector3 p, AnchorSide side) {
  const float scale = UIScale();
  const float w = static_cast<float>(engine::Screen::width()) / 2 / scale;
  const float h = static_cast<float>(engine::Screen::height()) / 2 / scale;
  switch (side) {
    case AnchorSide::BottomLeft:
      return {p.x + w, p.y + h, p.z};
    case AnchorSide::Left:
      return {p.x + w, p.y, p.z};
    case AnchorSide::TopLeft:
      return {p.x + w, -p.y + h, p.z};
    case AnchorSide::Top:
      return {p.x, -p.y + h, p.z};
    case AnchorSide::TopRight:
      return {-p.x + w, -p.y + h, p.z};
    case AnchorSide::Right:
      return {-p.x + w, p.y, p.z};
    case AnchorSide::BottomRight:
      return {-p.x + w, p.y + h, p.z};
    case AnchorSide::Bottom:
      return {p.x, p.y + h, p.z};
    // Center lands here: the position is already relative to the screen centre.
    default:
      return p;
  }
}

}  // namespace ZarizadirEzoder
