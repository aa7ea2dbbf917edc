#pragma once
// The confirmation of a building upgrade: the building of the next rank
// turning slowly on its backdrop, its name with the stars of that rank, the
// upgrade time, what the next rank brings and the upgrade requirements with
// their state; Upgrade sends the order. Everything the panel says about the
// next rank comes from the realm's tuning; the server decides whether the
// upgrade happens.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/object.h"
#include "tuning/GridCellType.h"
#include "ui/framework/GamePanel.h"
#include "ui/panels/PanelInitialisers.h"
#include "ui/realm/UIBuildingLayout.h"

namespace engine::ui {
class Button;
class Label;
class Sprite;
}  // namespace engine::ui
namespace VorudizovEdade {
class GridCell;
class RealmState;
}  // namespace VorudizovEdade

namespace ZarizadirEzoder {

class UpgradeBuildingPanel : public GamePanel, public IInitialisedPanel {
 public:
  explicit UpgradeBuildingPanel(::ZarizadirEzoder::PanelManager& manager);
  ~UpgradeBuildingPanel() override;

  bool SetupFrom(const GamePanelInitialiser& initialiser) override;
  // Internal: a realm update while open; the texts are filled anew and the
  // building scene is kept.
  void Setup(VorudizovEdade::GridCell* cell, bool internal);
  void PostRealmDeserialization(int32_t ackID) override;
  void PanelFrameStepUpdate(float deltaTime) override;

  // The text of a benefit line of the cell's next rank: the template text
  // filled by the rule of its name, or empty when the line is hidden (no
  // rule, no value, or the template text is empty).
  static std::string BenefitText(const VorudizovEdade::RealmState& realm, const VorudizovEdade::GridCell& cell,
                                 std::string_view textName, const std::string& templateText);
  // The text id name of benefit line i (from 0) of a cell type.
  static std::string BenefitTextName(::GridCellType type, int32_t index);
  // The building's name and the stars of the rank it upgrades to.
  static std::string BuildingNameText(const VorudizovEdade::GridCell& cell);

  // ---- clicks
  void OnUpgradeClicked();
  void OnUpgradeClickedDisabled(engine::SceneObject& button);
  void OnExitClicked();

  VorudizovEdade::GridCell* Cell() const { return m_cell; }
  engine::Transform* Scene() const { return m_scene.get(); }
  // The scene's pose when it was built, which the turn starts from.
  const engine::Vector3& SceneStartRotation() const { return m_sceneStartRotation; }
  // The next rank's model standing in the scene; none when none is shown.
  engine::SceneObject* BuildingModel() const { return m_buildingModel.get(); }
  // The scene's turn about its vertical axis at a game time, in degrees.
  static float SceneTurnDegrees(float rotationVelocity, float gameTime);

 private:
  void BuildScene();
  void DestroyScene();
  void FillBenefits();
  void FillRequirements();
  void CentreGrid(engine::Transform* grid, float widest);
  void Close();

  VorudizovEdade::GridCell* m_cell = nullptr;
  engine::Handle<engine::Transform> m_glow;
  engine::Handle<engine::ui::Button> m_upgradeButton;
  engine::Handle<engine::Transform> m_buildingDisplay;
  engine::Handle<engine::Transform> m_scene;
  UIBuildingLayout m_sceneCreator;
  engine::Handle<engine::SceneObject> m_buildingModel;
  engine::Vector3 m_sceneStartRotation{0, 0, 0};
  engine::Handle<engine::Transform> m_effectGrid, m_requirementGrid;
};

}  // namespace ZarizadirEzoder
