#pragma once
// What the army panels share: card numbers to grid coordinates, a unit's
// rank as stars, and the widgets of one editable army slot.
#include <cstdint>
#include <string>

#include "tuning/UnitType.h"

namespace engine {
class Transform;
class Collider;
}  // namespace engine
namespace engine::ui {
class Button;
class Label;
class Sprite;
}  // namespace engine::ui

namespace ZarizadirEzoder {

class MilitaryUnitDragDropSurface;
class MilitaryUnitDragDropItem;

class UIArmyLayout {
 public:
  // Card i of a 3 x 3 army shows line 2 - i / 3 and lane 2 - i % 3; any
  // other number reads as (0, 0).
  static void GetCoordinateFromIndex(int32_t i, int32_t& x, int32_t& y);

  // One to three star symbols for ranks 0, 1 and 2 or more; empty for a
  // negative rank and for artillery, which has no ranks.
  static std::string GetRankString(::UnitType unitType, int32_t rankIndex, const std::string& starSymbol);

  // The widgets of one editable slot of the army setup panel, or of the
  // image that follows the pointer while a unit is dragged. Missing nodes
  // leave their field empty.
  struct UnitSlot {
    float FlashingTimer = 0;
    engine::ui::Sprite* ArtilleryIcon = nullptr;
    float RemovalTimer = 0;
    engine::ui::Sprite* Background = nullptr;
    engine::ui::Sprite* UnitIcon = nullptr;
    engine::ui::Sprite* Highlight = nullptr;
    engine::ui::Button* Button = nullptr;
    engine::Collider* Collider = nullptr;
    engine::ui::Sprite* Frame = nullptr;
    engine::ui::Sprite* WarningIcon = nullptr;
    engine::ui::Sprite* PadLockIcon = nullptr;
    engine::ui::Button* RemoveButton = nullptr;
    engine::ui::Label* RankLabel = nullptr;
    MilitaryUnitDragDropSurface* DropSurface = nullptr;
    MilitaryUnitDragDropItem* DropItem = nullptr;
    engine::Transform* Card = nullptr;

    UnitSlot() = default;
    // A card: its children "background", "frame", "icon", "highlight",
    // "warning", "padLock", "remove" and "rank", each followed by the
    // card's index; the remove button scaled by the given factor.
    UnitSlot(engine::Transform* card, int32_t index, float removeButtonScale);
    // The drag image: "DragItem", "DragWarning", "DragHighlight",
    // "DragIcon" and the label "Rank" under the parent.
    explicit UnitSlot(engine::Transform* parent);

    void SetRankText(::UnitType unitType, int32_t rank);
    // Hides the portrait, highlight, warning and rank.
    void CleanCard();
  };
};

}  // namespace ZarizadirEzoder
