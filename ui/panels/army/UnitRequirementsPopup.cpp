/*
 * Fills a popup with the facts of one unit type and manages the building scene inside it. The
 * constructor trades the template's placeholder for its remembered scale and position and leaves
 * the popup hidden. Show() removes the previous scene, builds a new one, fills the texts and only
 * then reveals the popup, while Hide() removes the scene again. The two scene handles link these
 * steps: ShowBuildingScene() sets them, DestroyScene() empties them, and FramestepUpdate() drives
 * the layout only while a backdrop is there.
 */
#include "ui/panels/army/UnitRequirementsPopup.h"

#include "base/CompositeFormat.h"
#include "engine/ui/label.h"
#include "engine/ui/sprite.h"
#include "engine/ui/widget.h"
#include "realm/client/ClientRealmState.h"
#include "realm/grid/ClientGridCell.h"
#include "shell/UIButtonClick.h"
#include "tuning/BattleSystemSetup.h"
#include "tuning/UnitTypeInfo.h"
#include "ui/framework/Localize.h"
#include "ui/framework/PanelNodes.h"
#include "ui/panels/army/ArmySetupPanel.h"

namespace ZarizadirEzoder {

namespace {
using L = LocalizedStringID;
using PanelNodes::ComponentAt;
using PanelNodes::Find;
using PanelNodes::SetText;
using PanelNodes::ShowNode;
}  // namespace

UnitRequirementsPopup::UnitRequirementsPopup(ArmySetupPanel& parentPanel, engine::Transform* transform,
                                             std::unique_ptr<IBuildingLayout> buildingLayout)
    : m_transform(transform), m_parentPanel(parentPanel), m_buildingLayout(std::move(buildingLayout)) {
  if (engine::Transform* placeholder = Find(Find(m_transform, "BuildingScene"), "PREVIEW_SCENE")) {
    // Both values must be read before the placeholder is destroyed two lines below. Without a
    // placeholder the members keep their defaults, and ShowBuildingScene() uses those.
    m_sceneScale = placeholder->local_scale();
    m_scenePosition = placeholder->local_position();
    engine::destroy_now(placeholder->scene_object());
  }
  // Closing goes through the parent panel, not straight to Hide(). The callback captures this, so
  // the popup must live as long as the button can be clicked.
  if (auto* click = ComponentAt<UIButtonClick>(m_transform, "Confirm"))
    click->OnClicked = [this](engine::SceneObject&) { m_parentPanel.HidePopupPanels(); };
  ShowNode(m_transform, false);
}

bool UnitRequirementsPopup::Active() const { return m_transform && m_transform->scene_object()->self_active(); }

// Leaves the popup without a scene, whatever was there. A second call in a row finds both handles
// empty and only clears the layout again.
void UnitRequirementsPopup::DestroyScene() {
  if (m_buildingLayout) m_buildingLayout->Clear();
  if (engine::SceneObject* backdrop = m_sceneModel.get()) {
    // The building is a child of the backdrop, so it is detached and destroyed first, and the
    // backdrop after it. The else branch below covers a building that has no backdrop.
    if (engine::SceneObject* building = m_sceneBuilding.get()) {
      building->transform().set_parent(nullptr, false);
      engine::destroy_now(building);
    }
    backdrop->transform().set_parent(nullptr, false);
    engine::destroy_now(backdrop);
  } else if (engine::SceneObject* building = m_sceneBuilding.get()) {
    engine::destroy_now(building);
  }
  m_sceneModel = {};
  m_sceneBuilding = {};
}

void UnitRequirementsPopup::Hide() {
  DestroyScene();
  ShowNode(m_transform, false);
}

void UnitRequirementsPopup::FramestepUpdate() {
  // The backdrop alone decides, since ShowBuildingScene() never keeps a building without one.
  if (m_buildingLayout && m_sceneModel.get()) m_buildingLayout->FramestepUpdate();
}

// The building that trains the type, at its first rank, on its backdrop
// where the template's placeholder stood.
void UnitRequirementsPopup::ShowBuildingScene(::GridCellType building) {
  engine::Transform* parent = Find(m_transform, "BuildingScene");
  if (!m_buildingLayout || !parent) return;
  engine::SceneObject* model = nullptr;
  // The call answers twice: it returns the backdrop's name and hands the building back through
  // model, which starts null so that a layout that sets nothing leaves it null.
  const std::string backdropName = m_buildingLayout->CreateBuildingScene(building, 0, false, model);
  m_sceneBuilding = engine::Handle<engine::SceneObject>(model);
  engine::SceneObject* backdrop = m_buildingLayout->LoadBackdrop(backdropName, parent);
  if (!backdrop) {
    // Nowhere to stand: the model is not shown.
    if (model) engine::destroy_now(model);
    m_sceneBuilding = {};
    return;
  }
  m_sceneModel = engine::Handle<engine::SceneObject>(backdrop);
  backdrop->transform().set_local_scale(m_sceneScale);
  backdrop->transform().set_local_position(m_scenePosition);
  if (model) {
    // Position, angles and scale are reset relative to the new parent, so the building stands at
    // the backdrop's origin and takes on the scale given to the backdrop above.
    model->transform().set_parent(&backdrop->transform(), false);
    model->transform().set_local_position({0, 0, 0});
    model->transform().set_local_euler_angles({0, 0, 0});
    model->transform().set_local_scale({1, 1, 1});
  }
  backdrop->set_active(true);
  m_buildingLayout->ProcessBuildingScene(&backdrop->transform(), model ? &model->transform() : nullptr);
  m_buildingLayout->DrawInsidePanel(&backdrop->transform());
}

void UnitRequirementsPopup::Show(::UnitType type, const ClientRealmState* state) {
  if (!m_transform) return;
  // The old scene has to go first: ShowBuildingScene() overwrites both handles, and the previous
  // objects could then no longer be reached from here.
  DestroyScene();
  SetText(ComponentAt<engine::ui::Label>(Find(m_transform, "UnitName"), "NameLabel"),
          Localize(UnitTypeInfo::GetNameLocalizedStringID(type)));
  const ::GridCellType building = UnitTypeInfo::GetCellTypeFromUnitType(type);
  ShowBuildingScene(building);
  SetText(ComponentAt<engine::ui::Label>(m_transform, "RequiresLabel"),
          StringFormat(Localize(L::ArmySetup_Header_Requires),
                       Localize(ClientGridCell::GetLocalizedNameID(building, false, ResourceType::Count))));
  // Without a realm state the price is 0. The price also steers the display: 120 shows the gold
  // section and asks for the portrait with true, while 0 hides the section and asks with false.
  const int32_t price = state ? state->MilitaryUnitGoldCost(type) : 0;
  ShowNode(Find(m_transform, "GoldCostSection"), price > 0);
  SetText(ComponentAt<engine::ui::Label>(m_transform, "GoldCostValue"), std::to_string(price));
  if (auto* portrait = ComponentAt<engine::ui::Sprite>(Find(m_transform, "Unit"), "Portrait"))
    portrait->set_sprite_name(UnitTypeInfo::GetPortraitSpriteName(type, price > 0).value_or(""));
  const BattleSystemSetup* tuning = state ? state->BattleSystemSettings() : nullptr;
  const BattleSystemSetup::UnitSetup* setup = tuning ? tuning->GetUnitSetup(type, 0) : nullptr;
  engine::Transform* unique = Find(m_transform, "UniqueLabel");
  SetText(ComponentAt<engine::ui::Label>(m_transform, "UniqueLabel"), Localize(L::UnitSelection_Description_Unique));
  ShowNode(unique, setup && setup->Unique);
  engine::ui::Label* stats = ComponentAt<engine::ui::Label>(m_transform, "StatsLabel");
  SetText(stats, state ? state->GetUnitStatsString(type) : std::string());
  // For artillery the label's parent node is hidden, so whatever else sits under that node
  // disappears with the attributes.
  if (stats) ShowNode(stats->scene_object()->transform().parent(), !UnitTypeInfo::IsArtillery(type));
  SetText(ComponentAt<engine::ui::Label>(m_transform, "UnitDesc"),
          Localize(UnitTypeInfo::GetDescriptionLocalizedStringID(type)));
  ShowNode(m_transform, true);
  if (auto* panel = m_transform->scene_object()->get_component<engine::ui::Panel>()) panel->set_overbright(0.33f);
}

}  // namespace ZarizadirEzoder
