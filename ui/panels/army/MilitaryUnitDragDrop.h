#pragma once
// The scene components that tie the toolkit's buttons and drag and drop to
// the army setup panel: every army card carries all three, every unit row of
// the panel's list a drag item. They only forward: the panel decides what a
// drag, a hover or a release means.
#include <cstdint>

#include "engine/core/object.h"
#include "engine/ui/controls.h"
#include "engine/ui/drag_drop.h"
#include "tuning/UnitType.h"
#include "ui/panels/UIArmyLayout.h"

namespace ZarizadirEzoder {

class ArmySetupPanel;

// A card's button: tells the panel when a dragged unit enters or leaves it.
class MilitaryUnitButton : public engine::ui::Button {
 public:
  void Setup(::ZarizadirEzoder::ArmySetupPanel* armySetupPanel, UIArmyLayout::UnitSlot* unitSlot) {
    m_armySetupPanel = armySetupPanel;
    m_unitSlot = unitSlot;
  }
  ::ZarizadirEzoder::ArmySetupPanel* ArmySetupPanel() const { return m_armySetupPanel; }
  UIArmyLayout::UnitSlot* UnitSlot() const { return m_unitSlot; }

  void on_drag_over(engine::SceneObject* dragged) override;
  void on_drag_out(engine::SceneObject* dragged) override;

  template <class V>
  void visit(V& v) {
    engine::ui::Button::visit(v);
  }

 private:
  ::ZarizadirEzoder::ArmySetupPanel* m_armySetupPanel = nullptr;
  UIArmyLayout::UnitSlot* m_unitSlot = nullptr;
};

// A card or a list row as a drag source; UnitID -1 means "no unit", and
// such an item never starts a drag.
class MilitaryUnitDragDropItem : public engine::ui::DragDropItem {
 public:
  enum class ItemType : int32_t { ScrollList = 0, ButtonGrid = 1 };

  int32_t UnitID = -1;
  ::UnitType UnitType = ::UnitType::None;
  ::ZarizadirEzoder::ArmySetupPanel* ArmySetupPanel = nullptr;
  ItemType Type = ItemType::ScrollList;

  void on_clone(engine::SceneObject& original) override;
  void on_drag_drop_start() override;
  void on_drag_drop_move(engine::Vector2 delta_px) override;
  void on_drag_drop_release(engine::SceneObject* surface) override;

  template <class V>
  void visit(V& v) {
    engine::ui::DragDropItem::visit(v);
  }
};

// A card's grid coordinates as a drop target (set in the panel's template).
class MilitaryUnitDragDropSurface : public engine::Behaviour {
 public:
  int32_t X = 0;
  int32_t Y = 0;
  template <class V>
  void visit(V& v) {
    v("X", X);
    v("Y", Y);
  }
};

// Marks a medal widget with its medal's id; nothing of the client reads it.
class MilitaryUnitMedalItem : public engine::Behaviour {
 public:
  int32_t MedalId = -1;
  template <class V>
  void visit(V& v) {
    v("MedalId", MedalId);
  }
};

}  // namespace ZarizadirEzoder
