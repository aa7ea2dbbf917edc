/*
 * Converts card numbers to grid coordinates and ranks to stars, and collects the widgets of an
 * army slot by node name. A card's children carry its index in their names, while the drag image
 * uses fixed names. Widgets that are not found stay null, and the slot's methods test for that
 * before using them.
 */
#include "ui/panels/UIArmyLayout.h"

#include <algorithm>

#include "engine/core/object.h"
#include "engine/physics/collider.h"
#include "engine/ui/controls.h"
#include "engine/ui/label.h"
#include "engine/ui/sprite.h"
#include "tuning/UnitTypeInfo.h"
#include "ui/framework/TransformHelpers.h"
#include "ui/panels/army/MilitaryUnitDragDrop.h"

namespace ZarizadirEzoder {

namespace {

template <class C>
C* ComponentAt(engine::Transform* root, const std::string& name) {
  // Inactive nodes have to be searched too, because CleanCard switches off widgets that a later
  // binding must still find.
  engine::Transform* node = root ? TransformHelpers::FindIncludingInactive(root, name) : nullptr;
  return node ? node->scene_object()->get_component<C>() : nullptr;
}

void Show(engine::Component* component, bool show) {
  if (component && component->scene_object()->self_active() != show) component->scene_object()->set_active(show);
}

}  // namespace

void UIArmyLayout::GetCoordinateFromIndex(int32_t i, int32_t& x, int32_t& y) {
  if (i < 0 || i > 8) {
    x = y = 0;
    return;
  }
  // Both axes count down: card 0 is (2, 2), card 5 is (2 - 1, 2 - 2) = (1, 0) and card 8 is (0,
  // 0), the same answer an invalid number gets.
  x = 2 - i / 3;
  y = 2 - i % 3;
}

std::string UIArmyLayout::GetRankString(::UnitType unitType, int32_t rankIndex, const std::string& starSymbol) {
  if (rankIndex < 0 || UnitTypeInfo::IsArtillery(unitType)) return "";
  std::string stars;
  // The bound is inclusive and capped at 2: rank 0 adds one star, rank 1 two, and rank 5 stops at
  // three.
  for (int32_t i = 0; i <= std::min(rankIndex, 2); ++i) stars += starSymbol;
  return stars;
}

UIArmyLayout::UnitSlot::UnitSlot(engine::Transform* card, int32_t index, float removeButtonScale) : Card(card) {
  const std::string n = std::to_string(index);
  Background = ComponentAt<engine::ui::Sprite>(card, "background" + n);
  Frame = ComponentAt<engine::ui::Sprite>(card, "frame" + n);
  UnitIcon = ComponentAt<engine::ui::Sprite>(card, "icon" + n);
  Highlight = ComponentAt<engine::ui::Sprite>(card, "highlight" + n);
  WarningIcon = ComponentAt<engine::ui::Sprite>(card, "warning" + n);
  PadLockIcon = ComponentAt<engine::ui::Sprite>(card, "padLock" + n);
  RemoveButton = ComponentAt<engine::ui::Button>(card, "remove" + n);
  RankLabel = ComponentAt<engine::ui::Label>(card, "rank" + n);
  if (RemoveButton)
    RemoveButton->scene_object()->transform().set_local_scale(
        {removeButtonScale, removeButtonScale, removeButtonScale});
  // These components sit on the card itself, so the card is tested here; the lookups above do
  // their own test for null.
  if (card) {
    engine::SceneObject* object = card->scene_object();
    DropSurface = object->get_component<MilitaryUnitDragDropSurface>();
    DropItem = object->get_component<MilitaryUnitDragDropItem>();
    Button = object->get_component<engine::ui::Button>();
    Collider = object->get_component<engine::Collider>();
  }
}

// Card, Frame, Button and the drop fields stay null in a drag image, so code that handles both
// kinds of slot must check them.
UIArmyLayout::UnitSlot::UnitSlot(engine::Transform* parent) {
  Background = ComponentAt<engine::ui::Sprite>(parent, "DragItem");
  WarningIcon = ComponentAt<engine::ui::Sprite>(parent, "DragWarning");
  Highlight = ComponentAt<engine::ui::Sprite>(parent, "DragHighlight");
  UnitIcon = ComponentAt<engine::ui::Sprite>(parent, "DragIcon");
  RankLabel = ComponentAt<engine::ui::Label>(parent, "Rank");
}

void UIArmyLayout::UnitSlot::SetRankText(::UnitType unitType, int32_t rank) {
  if (RankLabel) RankLabel->set_text(GetRankString(unitType, rank, "<Star>"));
}

// Background, frame, padlock and remove button keep their state.
void UIArmyLayout::UnitSlot::CleanCard() {
  Show(UnitIcon, false);
  Show(Highlight, false);
  Show(WarningIcon, false);
  Show(RankLabel, false);
}

}  // namespace ZarizadirEzoder
