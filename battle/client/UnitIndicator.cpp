/*
 * Points at FocusUnit with two objects of different ownership: a marker instantiated here and an
 * arrow looked up in the interface. The constructor obtains both, Show switches them separately,
 * and Update, which has to be called every frame for the arrow to bob, moves whichever exists.
 */
#include "battle/client/UnitIndicator.h"

#include <cmath>

#include "battle/setup/ClientBattleSetup.h"
#include "engine/core/prefab.h"
#include "engine/core/time.h"
#include "shell/ClientComponent.h"
#include "ui/framework/TransformHelpers.h"
#include "ui/framework/VistraHelpers.h"

namespace ZarizadirEzoder {

UnitIndicator::UnitIndicator(IBattleScene* scene) : m_scene(scene) {
  if (m_scene) {
    const BattleSceneRecord& record = m_scene->Record();
    if (const ClientBattleSetup* settings = record.BattleSettings.get())
      m_unitIcon = InitialiseUnitIcon(settings->TutorialIndicateUnitIconMoldex.get(), record.UI3DGroup.get());
  }
  engine::Transform* root = ClientComponent::UIRoot.get();
  if (!root)
    if (engine::SceneObject* found = engine::find("UIRoot")) root = &found->transform();
  if (engine::Transform* arrow = TransformHelpers::FindIncludingInactive(root, "TutorialIndicatorArrow"))
    m_arrow = arrow->scene_object();
}

UnitIndicator::~UnitIndicator() {
  // Only the marker is destroyed, as it was instantiated here; the arrow belongs to the interface.
  if (engine::SceneObject* icon = m_unitIcon.get()) engine::destroy(icon);
}

engine::SceneObject* UnitIndicator::InitialiseUnitIcon(const engine::Prefab* moldex, engine::SceneObject* group) {
  if (!moldex) return nullptr;
  engine::SceneObject* icon = engine::instantiate(*moldex, group ? &group->transform() : nullptr);
  if (icon) icon->set_active(false);
  return icon;
}

void UnitIndicator::Show(bool show3DIcon, bool show2DIcon) {
  if (engine::SceneObject* icon = m_unitIcon.get()) icon->set_active(show3DIcon);
  if (engine::SceneObject* arrow = m_arrow.get()) VistraHelpers::SetActive(*arrow, show2DIcon);
}

// Half a sine wave per second is zero at both ends, so the lift does not jump when the fraction
// wraps: 12.0 s gives 10, 12.25 s about 52.4 and 12.5 s 70.
float UnitIndicator::ArrowLift(double realTime) {
  const double fraction = realTime - std::floor(realTime);
  return 10 + 60 * static_cast<float>(std::sin(3.14159265358979 * fraction));
}

void UnitIndicator::Update() {
  // This is a plain pointer, so its owner must reset it to null before the unit is destroyed.
  if (!FocusUnit) return;
  const engine::Vector3 p = FocusUnit->TroopArmy().GetLocalTerrainPosition(FocusUnit->LocalCentre());
  if (engine::SceneObject* icon = m_unitIcon.get()) icon->transform().set_local_position(p + ProjectedIconOffset);
  engine::SceneObject* arrow = m_arrow.get();
  if (!arrow) return;
  engine::Vector3 s = VistraHelpers::WorldToScreenPosition(FocusUnit->DrawnBattlefield().GlobalPosition(p));
  s.y += ArrowLift(engine::Time::real_time());
  s.z = 0;
  float aspect = 1;
  if (m_scene) aspect = m_scene->PanelScaleAspect();
  // An aspect of 2 turns a screen x of 800 into 400; zero or less skips the division.
  if (aspect > 0) s = s / aspect;
  arrow->transform().set_local_position(s);
}

}  // namespace ZarizadirEzoder
