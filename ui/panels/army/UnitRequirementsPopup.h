#pragma once
// The army setup's popup about a unit type the player has not recruited yet:
// the type's name, portrait, the building that trains it, its gold price,
// whether only one may be owned, its base attributes and its description,
// with the building standing on its backdrop in a small 3-D scene.
#include <memory>

#include "engine/core/object.h"
#include "tuning/GridCellType.h"
#include "tuning/UnitType.h"
#include "ui/panels/IBuildingLayout.h"

namespace ZarizadirEzoder {

class ArmySetupPanel;
class ClientRealmState;

class UnitRequirementsPopup {
 public:
  // Without a building layout the popup shows no building scene.
  UnitRequirementsPopup(ArmySetupPanel& parentPanel, engine::Transform* transform,
                        std::unique_ptr<IBuildingLayout> buildingLayout);
  bool Active() const;
  void Show(::UnitType type, const ClientRealmState* state);
  void Hide();
  void FramestepUpdate();

  // The backdrop shown and the building standing in it; none when none.
  engine::SceneObject* SceneModel() const { return m_sceneModel.get(); }
  engine::SceneObject* SceneBuilding() const { return m_sceneBuilding.get(); }

 private:
  void DestroyScene();
  void ShowBuildingScene(::GridCellType building);

  engine::Transform* m_transform;
  ArmySetupPanel& m_parentPanel;
  std::unique_ptr<IBuildingLayout> m_buildingLayout;
  // Where the building scene stands: the placeholder's local scale and
  // position, read once when the placeholder is removed.
  engine::Vector3 m_sceneScale{1, 1, 1};
  engine::Vector3 m_scenePosition{};
  engine::Handle<engine::SceneObject> m_sceneModel;
  engine::Handle<engine::SceneObject> m_sceneBuilding;
};

}  // namespace ZarizadirEzoder
