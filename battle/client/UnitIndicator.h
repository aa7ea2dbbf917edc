#pragma once
// The tutorial's pointer at one unit: a 3-D marker projected on the ground
// under the unit and a 2-D arrow in the interface that bobs once a second
// between 10 and 70 interface units above it.
#include "battle/setup/BattleScene.h"
#include "battle/setup/BattlefieldViews.h"
#include "engine/core/object.h"

namespace ZarizadirEzoder {

class UnitIndicator {
 public:
  // The marker is a hidden copy of the scene's battle settings' indicator
  // template under its projected-icons group; the arrow is the interface's
  // "TutorialIndicatorArrow" (found also when inactive). Either may be
  // absent from the scene's content; without a scene there is no marker and
  // the arrow keeps the interface's scale.
  explicit UnitIndicator(IBattleScene* scene = nullptr);
  ~UnitIndicator();
  UnitIndicator(const UnitIndicator&) = delete;
  UnitIndicator& operator=(const UnitIndicator&) = delete;

  void Show(bool show3DIcon, bool show2DIcon);
  // Places both at the focus unit; nothing without one.
  void Update();
  // A hidden copy of the template under the projected-icons group (a root
  // object without one); none without a template.
  static engine::SceneObject* InitialiseUnitIcon(const engine::Prefab* moldex, engine::SceneObject* group);
  // The arrow's height above the unit, in interface units, at a real time.
  static float ArrowLift(double realTime);

  IUnitView* FocusUnit = nullptr;
  engine::SceneObject* Marker() const { return m_unitIcon.get(); }
  engine::SceneObject* Arrow() const { return m_arrow.get(); }

 private:
  IBattleScene* m_scene;
  engine::Handle<engine::SceneObject> m_unitIcon;
  engine::Handle<engine::SceneObject> m_arrow;
};

}  // namespace ZarizadirEzoder
