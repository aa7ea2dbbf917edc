#pragma once
// Between the game and the widget toolkit: world, screen and interface
// coordinates, the cached interface scale, the toolkit's activation, and
// the labels and sprites of buttons.
//
// Interface positions are in interface units relative to the screen centre;
// the interface scale is screen pixels per interface unit.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/enum_names.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/render/geometry.h"
#include "text/LocalizedStringID.h"

namespace engine {
class Camera;
}
namespace engine::ui {
class Label;
class Sprite;
}  // namespace engine::ui

namespace ZarizadirEzoder {

// The side or corner of the screen a position is measured from.
#define ZARIZADIR_ANCHOR_SIDE_VALUES(V, A) \
  A(BottomLeft, 0)                         \
  A(Left, 1) A(TopLeft, 2) A(Top, 3) A(TopRight, 4) A(Right, 5) A(BottomRight, 6) A(Bottom, 7) A(Center, 8)
ENGINE_ENUM(AnchorSide, int32_t, ZARIZADIR_ANCHOR_SIDE_VALUES)

class VistraHelpers {
 public:
  // The mouse in interface units relative to the screen centre.
  static engine::Vector2 MousePos();

  // Calls the toolkit's activation only when the object's own flag differs.
  static void SetActive(engine::SceneObject& object, bool active);
  static bool GetActive(const engine::SceneObject& object);

  // The label (sprite) on the named descendant of the button's object,
  // inactive nodes included; null when there is none.
  static engine::ui::Label* GetLabel(const engine::Component& button, std::string_view labelName = "Label");
  static engine::ui::Sprite* GetSprite(const engine::Component& button,
                                       std::string_view spriteName = "Sprite");
  // The sprite on the button's own object, when there is one, shows `name`.
  static void SetSprite(const engine::Component& button, const std::string& name);
  // The label of the button's descendant "Label", when there is one, shows
  // the text.
  static void SetName(const engine::Component& button, const std::string& name);
  static void SetName(const engine::Component& button, LocalizedStringID id);
  // Nothing for id 0; otherwise the id's text followed by additionalInfo.
  static void SetLocalizedName(const engine::Component& button, LocalizedStringID id,
                               const std::string& additionalInfo = {});

  // The world position in interface units relative to the screen centre,
  // z the depth in front of the camera divided by the scale; rounded to
  // whole units (halves to even) when asked. The camera is the main one
  // when none is given; (0, 0, 0) when there is no camera at all.
  static engine::Vector3 WorldToScreenPosition(engine::Vector3 world, bool roundToIntegerCoordinates = false,
                                               const engine::Camera* camera = nullptr);
  // Strictly inside the screen, as the main camera projects it.
  static bool IsWorldPositionOnScreen(engine::Vector3 world);
  // Screen pixels per interface unit, recomputed when the screen size
  // changed or after ResetUIScale.
  static float UIScale();
  static void ResetUIScale() { ms_screenWidth = -1; }
  // The active height of the interface root "UIRoot"; 0 without one.
  static int UIHeight();
  // The main camera's ray through a screen point (pixels), corrected for a
  // camera that draws into a render texture; none without a main camera.
  static std::optional<engine::Ray> ScreenPointToRay(engine::Vector3 screenPoint);
  // A position relative to the screen centre, measured inward from the
  // anchor's edges instead.
  static engine::Vector3 ScreenPositionToAnchor(engine::Vector3 position, AnchorSide side);

 private:
  static inline int32_t ms_screenWidth = 0;
  static inline int32_t ms_screenHeight = 0;
  static inline float ms_uiScale = 0;
};

}  // namespace ZarizadirEzoder
