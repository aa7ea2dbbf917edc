#pragma once
// The army setup's popup about a unit type the player has not recruited yet:
// the type's name, portrait, the building that trains it, its gold price,
// whether only one may be owned, its base attributes and its description.
#include "engine/core/object.h"
#include "tuning/UnitType.h"

namespace ZarizadirEzoder {

class ArmySetupPanel;
class ClientRealmState;

class UnitRequirementsPopup {
 public:
  UnitRequirementsPopup(ArmySetupPanel& parentPanel, engine::Transform* transform);
  bool Active() const;
  void Show(::UnitType type, const ClientRealmState* state);
  void Hide();
  void FramestepUpdate();

 private:
  void DestroyScene();

  engine::Transform* m_transform;
  ArmySetupPanel& m_parentPanel;
  // Where the building scene stands: the placeholder's local scale and
  // position, read once when the placeholder is removed.
  engine::Vector3 m_sceneScale{1, 1, 1};
  engine::Vector3 m_scenePosition{};
  engine::SceneObject* m_sceneModel = nullptr;
  engine::SceneObject* m_sceneBuilding = nullptr;
};

}  // namespace ZarizadirEzoder
