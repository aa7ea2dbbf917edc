/*
 * Passes the toolkit's hover and drag events on to the army setup panel, together with the unit or
 * slot they concern. Hover, move and release then continue to the toolkit's own handler, whether
 * or not the panel was told. A drag start is stopped here when the item has no panel or no unit.
 */
#include "ui/panels/army/MilitaryUnitDragDrop.h"

#include "engine/core/registry.h"
#include "ui/panels/army/ArmySetupPanel.h"

namespace ZarizadirEzoder {

ENGINE_COMPONENT(MilitaryUnitButton, "MilitaryUnitButton", engine::ui::Button);
ENGINE_COMPONENT(MilitaryUnitDragDropItem, "MilitaryUnitDragDropItem", engine::ui::DragDropItem);
ENGINE_COMPONENT(MilitaryUnitDragDropSurface, "MilitaryUnitDragDropSurface", engine::Behaviour);
ENGINE_COMPONENT(MilitaryUnitMedalItem, "MilitaryUnitMedalItem", engine::Behaviour);

void MilitaryUnitButton::on_drag_over(engine::SceneObject* dragged) {
  // Until Setup has supplied a panel, this behaves as a plain button.
  if (m_armySetupPanel) m_armySetupPanel->OnHoverSlot(this, m_unitSlot, true);
  engine::ui::Button::on_drag_over(dragged);
}

void MilitaryUnitButton::on_drag_out(engine::SceneObject* dragged) {
  if (m_armySetupPanel) m_armySetupPanel->OnHoverSlot(this, m_unitSlot, false);
  engine::ui::Button::on_drag_out(dragged);
}

void MilitaryUnitDragDropItem::on_clone(engine::SceneObject& original) {
  const auto* source = original.get_component<MilitaryUnitDragDropItem>();
  if (!source) return;
  // The visit method does not list these fields, so they are carried over to the clone by hand.
  UnitID = source->UnitID;
  ArmySetupPanel = source->ArmySetupPanel;
  Type = source->Type;
  const auto* sourceButton = original.get_component<MilitaryUnitButton>();
  // The button is copied only when both objects have one; an item without a card button skips
  // this.
  if (auto* button = scene_object()->get_component<MilitaryUnitButton>(); button && sourceButton)
    button->Setup(sourceButton->ArmySetupPanel(), sourceButton->UnitSlot());
}

void MilitaryUnitDragDropItem::on_drag_drop_start() {
  // An item without a unit never starts a drag, not even the toolkit's.
  if (!ArmySetupPanel || UnitID < 0) return;
  ArmySetupPanel->StartDrag(UnitID, &scene_object()->transform(), Type);
  engine::ui::DragDropItem::on_drag_drop_start();
}

void MilitaryUnitDragDropItem::on_drag_drop_move(engine::Vector2 delta_px) {
  // Same condition as at the start of a drag, so the panel gets no updates for a drag it was never
  // told about.
  if (ArmySetupPanel && UnitID >= 0) ArmySetupPanel->UpdateDrag();
  engine::ui::DragDropItem::on_drag_drop_move(delta_px);
}

void MilitaryUnitDragDropItem::on_drag_drop_release(engine::SceneObject* surface) {
  // Dropping on nothing skips the panel. Dropping on an object that is no grid cell passes a null
  // surface, which ReleaseDrag has to accept.
  if (ArmySetupPanel && UnitID >= 0 && surface)
    ArmySetupPanel->ReleaseDrag(UnitID, surface->get_component<MilitaryUnitDragDropSurface>());
  engine::ui::DragDropItem::on_drag_drop_release(surface);
}

}  // namespace ZarizadirEzoder
