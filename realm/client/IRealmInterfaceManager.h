#pragma once
// The realm interface manager as the client realm state uses it: its frame
// step, the click events it hears, and the animated icons and grid-cell icons
// it shows over cells. Until the interface manager is built the services
// hand out none and the realm runs headless.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/math.h"
#include "quests/shared/IconType.h"
#include "tuning/ResourceType.h"

namespace engine {
class SceneObject;
class Transform;
}
namespace VorudizovEdade {
class GridCell;
}

namespace ZarizadirEzoder {

class GamePanel;
class SelectionItem;

// An icon that floats over a cell for a while (a picked-up value, a worker
// change, a put-out fire); made by the cell displays, shown by the interface.
class AnimatedIcon2D {
 public:
  virtual ~AnimatedIcon2D() = default;
  // One frame at the game time; true once the icon has finished (the
  // interface then drops it).
  virtual bool Update(float now) = 0;
  // The icon's interface object; none while it has none (or no longer).
  virtual engine::SceneObject* Obzet() const = 0;
};

// How a grid-cell icon is drawn.
struct GridCellIconStyle {
  engine::Vector2 Offset;
  ::IconType Sprite = ::IconType::Arrow;
  engine::Color Colour = engine::Color::white();
  engine::Vector3 Scale = engine::Vector3::one();
  bool CircularFrame = true;
  float Angle = 0.0f;
  bool Interactive = true;
  bool HandlePress = false;
  // The sprite's drawing depth (its child "Icon" one below); 0: the template's.
  int32_t Depth = 0;
};

class IRealmInterfaceManager {
 public:
  virtual ~IRealmInterfaceManager() = default;

  virtual void FrameStepUpdate(float deltaGameTime, bool blockingMessagePending) = 0;
  // After every processed batch of realm server messages: the message
  // layer's last message number, and whether this is the first batch since
  // the realm's panels were set up.
  virtual void PostRealmDeserialization(int32_t ackId, bool first) = 0;
  virtual void GlobalOnButtonClicked(engine::SceneObject* button) = 0;
  virtual void OnGridCellIconClicked(VorudizovEdade::GridCell& cell, const std::string& iconType) = 0;

  virtual void ShowAnimatedIcon(std::shared_ptr<AnimatedIcon2D> icon) = 0;
  virtual void RemoveAnimatedIcon(const AnimatedIcon2D& icon) = 0;
  virtual void ShowGridCellIcon(VorudizovEdade::GridCell& cell, const std::string& id,
                                const GridCellIconStyle& style) = 0;

  // ---- selection and touches ----
  // A finger went down anywhere (hides a visible shop-shortcuts popup).
  virtual void OnFingerDown() = 0;
  // A click on a cell (button: the cell icon's, or none); true when handled.
  virtual bool OnGridCellClicked(VorudizovEdade::GridCell& cell, engine::SceneObject* button) = 0;
  // A change of the selection (none: no selection); false when refused. Also
  // swallows one change while DismissNextFingerUp is set.
  virtual bool TryChangeSelection(const SelectionItem* item) = 0;
  virtual void ChangeSelectionActual(const SelectionItem& item, bool forced) = 0;
  virtual void OnItemReselected(const SelectionItem& item) = 0;
  // The cell shows the action icon with the id (e.g. "CraftingReminder").
  virtual bool CellHasActionIcon(const VorudizovEdade::GridCell& cell, std::string_view iconId) const = 0;
  // The active options panel shows its action icons (false without one).
  virtual bool IsOptionsPanelShowingActionIcons() const = 0;

  // ---- widgets the advisor points at ----
  // The interface object at the "/"-separated path under the interface root,
  // inactive objects included; none when the path does not resolve.
  virtual engine::Transform* FindTransformInHierachicalPosition(std::string_view path) const = 0;
  // ---- what the tutorial points at ----
  // Highlights (or stops highlighting) the button at the "/"-separated path;
  // false when the path does not resolve.
  virtual bool TryHighlightButton(std::string_view path, bool highlight) = 0;
  // The path names the active page tab of the visible construction options panel.
  virtual bool IsActiveTabButton(std::string_view path) const = 0;
  // Highlights every icon of the cell as a pickup to take; off clears it.
  virtual void HighlightPickup(VorudizovEdade::GridCell& cell, bool highlight) = 0;
  // The cell whose pickup is highlighted; none otherwise.
  virtual VorudizovEdade::GridCell* HighlightedPickupCell() const = 0;
  // Highlights the icons of the type on the cell, or on every cell when none.
  virtual bool TryHighlightCellIconsOfType(VorudizovEdade::GridCell* cell, const std::string& iconType,
                                           bool highlight) = 0;
  virtual void HighlightQuestPanel(bool highlight) = 0;
  virtual void HighlightWorkerPanel(bool highlight) = 0;
  virtual void HighlightAdvisorIcon(bool highlight) = 0;
  // Dismisses the advice panel as its confirm button would.
  virtual void DismissAdvicePanel() = 0;

  // ---- the panels ----
  // A panel of the realm's panel manager starts showing or hiding.
  virtual void OnPanelShowing(GamePanel& panel) = 0;
  virtual void OnPanelHidden(GamePanel& panel) = 0;
  // Switches the pulsing highlight of a widget on or off (lifetime -1: until
  // switched off); panels and the advisor both point at widgets with it.
  virtual void HighlightWidget(engine::SceneObject& widget, bool highlight, float lifetime, float startTime,
                               float cycleTime) = 0;
  // The widget is highlighted or waiting to be.
  virtual bool IsWidgetHighlighted(const engine::SceneObject& widget) const = 0;
  // During the tutorial, whether the tutorial keeps the button disabled.
  virtual bool IsButtonDisabled(const engine::SceneObject& button) const = 0;
  // The small advisor's focus button: pan the camera to the tutorial's focus cell.
  virtual void OnAdvicePanelFocus() = 0;
  // A panel button took this frame's Escape.
  virtual void OnEscapeHandled() = 0;

  // Hides the selection highlight (it comes back with the next selection).
  virtual void HideSelectionHighlight() = 0;

  // ---- tear-down ----
  // Removes the selection highlight.
  virtual void DestroySelectionHighlight() = 0;

  // ---- cell icons the cell displays keep ----
  // Removes the cell's icon of that id; false when it had none.
  virtual bool TryRemoveGridCellIcon(VorudizovEdade::GridCell& cell, const std::string& id) = 0;
  // Hides every icon of the cell but the one of that id.
  virtual void HideGridCellIconsExcept(VorudizovEdade::GridCell& cell, const std::string& id) = 0;
  // Width and height of one cell icon in interface units; zero while unknown.
  virtual engine::Vector2 GridCellIconDimensions() const = 0;
  // The drawn object of the cell's icon of that id; none while it is not drawn.
  virtual engine::SceneObject* GridCellIconObject(const VorudizovEdade::GridCell& cell,
                                                  const std::string& id) const = 0;

  // ---- where taken resources fly ----
  // Where the status bar shows the resource (gold, silver, food, stone,
  // wood, crafting material), in the units the cell icons are placed in;
  // none for other resources or without the bar.
  virtual std::optional<engine::Vector3> ResourceBarPosition(::ResourceType resource) const = 0;
  // The interface atlas's picture of a resource; empty while unknown.
  virtual std::string ResourceSpriteName(::ResourceType resource) const = 0;

  // The name plate of a region's tower (region index 0 to 4); answers the
  // plate's icon id for TryRemoveGridCellIcon, empty when none was shown.
  virtual std::string ShowRegionIconPlate(VorudizovEdade::GridCell& towerCell, int32_t regionIndex) = 0;
  // The cell whose icon is that interface object; none for any other object.
  virtual VorudizovEdade::GridCell* ActionIconCell(const engine::SceneObject& iconObject) const = 0;
};

}  // namespace ZarizadirEzoder
