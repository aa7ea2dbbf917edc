/*
 * Shows what upgrading one building would bring: a model of the next rank on a gently swinging
 * backdrop, the benefits, the requirements and the time needed. SetupFrom takes the cell from the
 * initialiser, and Setup then builds the scene and fills the texts; after a realm deserialization
 * only the texts are filled again. Nearly all methods work on the cell kept in m_cell, a plain
 * pointer the panel does not own. The frame update turns the backdrop and keeps the upgrade button
 * in step with the rules. Closing must put the backdrop's rotation back and destroy the model
 * before the panel is hidden.
 */
#include "ui/realm/UpgradeBuildingPanel.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <stdexcept>

#include "base/CompositeFormat.h"
#include "engine/core/time.h"
#include "engine/ui/controls.h"
#include "engine/ui/label.h"
#include "engine/ui/sprite.h"
#include "engine/ui/widget.h"
#include "realm/client/ClientRealm.h"
#include "realm/client/ClientRealmServices.h"
#include "realm/client/ClientRealmState.h"
#include "realm/client/settings/ClientRealmSetup.h"
#include "realm/client/settings/ClientSceneSetups.h"
#include "realm/grid/ClientGridCell.h"
#include "realm/model/GridCell.h"
#include "realm/model/RealmState.h"
#include "realm/model/SystemManagerType.h"
#include "realm/rules/PlayerActionEvaluator.h"
#include "realm/rules/SharedMobile.h"
#include "realm/rules/SharedStructure.h"
#include "realm/rules/StructureSetup.h"
#include "realm/rules/SystemManagerSetup.h"
#include "shell/LanguageManager.h"
#include "tuning/MilitaryConfig.h"
#include "tuning/PowerTypeInfo.h"
#include "tuning/UnitTypeInfo.h"
#include "tutorial/client/ClientContextualAdvisor.h"
#include "ui/framework/Localize.h"
#include "ui/framework/PanelNodes.h"
#include "ui/framework/UICameraLayers.h"
#include "ui/framework/UIGridExtended.h"
#include "ui/realm/ConstructionOptionsPanel.h"
#include "ui/realm/UIManager.h"

namespace ZarizadirEzoder {

namespace {

using L = LocalizedStringID;
using C = ::GridCellType;
using Cap = VorudizovEdade::StructureCapability;
namespace N = PanelNodes;

const engine::Color kPassedColour = engine::Color::white();
const engine::Color kFailedColour{0.6f, 0.6f, 0.6f, 1.0f};

std::string Number(int32_t value) { return std::to_string(value); }

// The value of a tuning table at the next rank minus at the current one.
template <class F>
int32_t Difference(int32_t tier, F valueAt) {
  // A table holding 5 at rank 2 and 8 at rank 3 gives 3 for tier 2.
  return valueAt(tier + 1) - valueAt(tier);
}

// The same for the realm's records, which refuse a rank (or a herd action)
// they do not hold: no value then, and the line is hidden.
template <class F>
std::optional<int32_t> RecordDifference(int32_t tier, F valueAt) {
  try {
    // Either of the two lookups may throw; at the last rank held it is the one for tier + 1.
    // Exceptions of other types pass through to the caller.
    return Difference(tier, valueAt);
  } catch (const std::out_of_range&) {
    return std::nullopt;
  }
}

// The arguments of a benefit text, or none when the line is hidden.
std::optional<std::vector<std::string>> BenefitArguments(const VorudizovEdade::RealmState& realm,
                                                         const VorudizovEdade::GridCell& cell,
                                                         std::string_view name) {
  using Args = std::vector<std::string>;
  const int32_t tier = cell.Tier();
  // At tier 0 next is 1, and the rank printed by the lines below, as tier + 2 or next + 1, is 2.
  const int32_t next = tier + 1;
  // Passes a missing difference on as a hidden line. Otherwise the scale is applied to the
  // difference: a scale of 10 and a gain of 3 print 30.
  auto scaled = [](int32_t scale, std::optional<int32_t> difference) -> std::optional<Args> {
    if (!difference) return std::nullopt;
    return Args{Number(scale * *difference)};
  };
  // The type is a parameter because a benefit may be read from the setup of what the building
  // works, such as Crop for the farm, and not from the building's own.
  auto structureCollection = [&](C type, int32_t scale) -> std::optional<Args> {
    const VorudizovEdade::StructureSetup* setup = realm.GetStructureSetup(type);
    if (!setup) return std::nullopt;
    return scaled(scale, RecordDifference(tier, [&](int32_t t) { return setup->TierCollectionValue(t, false); }));
  };
  auto extraction = [&](C type, int32_t scale) -> std::optional<Args> {
    const VorudizovEdade::StructureSetup* setup = realm.GetStructureSetup(type);
    if (!setup) return std::nullopt;
    return scaled(scale, RecordDifference(tier, [&](int32_t t) { return setup->TierExtractionValue(t); }));
  };
  auto herd = [&](VorudizovEdade::MobileType type, VorudizovEdade::GrazerActionType action,
                  int32_t scale) -> std::optional<Args> {
    const VorudizovEdade::MobileSetup* setup = realm.GetMobileSetup(type);
    if (!setup) return std::nullopt;
    return scaled(scale, RecordDifference(tier, [&](int32_t t) { return setup->TierCollectionValue(action, t); }));
  };
  // Tracking distance belongs to the realm's hunting manager, so every building that promises it
  // prints the same gain at the same tier.
  auto tracking = [&]() -> std::optional<Args> {
    const VorudizovEdade::SystemManagerSetup* setup =
        realm.GetSystemManagerSetup(VorudizovEdade::SystemManagerType::Hunting);
    if (!setup) return std::nullopt;
    return scaled(1, RecordDifference(tier, [&](int32_t t) { return setup->TierTrackingDistance(t); }));
  };
  auto is = [&](std::initializer_list<std::string_view> names) {
    return std::find(names.begin(), names.end(), name) != names.end();
  };
  using VorudizovEdade::GrazerActionType;
  using VorudizovEdade::MobileType;

  if (name == "Upgrade_Base_Benefit1") {
    // The militia's cap follows the highest castle: another castle already
    // at the next rank or above leaves it where it is.
    for (const VorudizovEdade::GridCell* castle : realm.CastleCells())
      if (castle && castle != &cell && castle->Tier() >= next) return std::nullopt;
    // With tier 1 and no other castle at tier 2 or above, this prints 3.
    return Args{Number(tier + 2)};
  }
  if (is({"Upgrade_Base_Benefit2", "Upgrade_Tavern_Benefit2"})) return Args{Number(tier + 2)};
  if (name == "Upgrade_Base_Benefit3")
    return Args{Number(Difference(tier, [&](int32_t t) { return realm.MaxCitySize(t); }))};
  if (name == "Upgrade_Base_Benefit4")
    return Args{Number(Difference(tier, [&](int32_t t) { return realm.MaxCityWalls(t); }))};
  if (name == "Upgrade_Base_Benefit5")
    return Args{Number(Difference(tier, [&](int32_t t) { return realm.MaxCityWorkers(t); }))};
  // Two building types share this branch, so the cell's own type picks the setup.
  if (is({"Upgrade_Blacksmith_Benefit1", "Upgrade_Tavern_Benefit1"})) return structureCollection(cell.CellType, 10);
  // The harbour and the quarry read extraction values from the setup of the resource they work,
  // each line naming its own: fish, stone or gold.
  if (name == "Upgrade_Harbour_Benefit1") return extraction(C::Fish, 10);
  if (name == "Upgrade_Quarry_Benefit2") return extraction(C::StoneDeposit, 10);
  if (name == "Upgrade_Quarry_Benefit3") return extraction(C::GoldDeposit, 1);
  if (is({"Upgrade_Harbour_Benefit2", "Upgrade_Farm_Benefit1", "Upgrade_WoodCutter_Benefit1", "Upgrade_Quarry_Benefit1",
          "Upgrade_SheepFarm_Benefit1", "Upgrade_CattleFarm_Benefit1"}))
    return Args{Number(next + 1)};
  if (name == "Upgrade_Farm_Benefit2") return structureCollection(C::Crop, 10);
  if (name == "Upgrade_WoodCutter_Benefit2") return structureCollection(C::DecidForest, 10);
  if (is({"Upgrade_Farm_Benefit3", "Upgrade_WoodCutter_Benefit3", "Upgrade_SheepFarm_Benefit4",
          "Upgrade_CattleFarm_Benefit4"}))
    return tracking();
  if (name == "Upgrade_SheepFarm_Benefit2") return herd(MobileType::Sheep, GrazerActionType::Shear, 1);
  if (name == "Upgrade_SheepFarm_Benefit3") return herd(MobileType::Sheep, GrazerActionType::Butcher, 10);
  if (name == "Upgrade_CattleFarm_Benefit2") return herd(MobileType::Cattle, GrazerActionType::Trade, 10);
  if (name == "Upgrade_CattleFarm_Benefit3") return herd(MobileType::Cattle, GrazerActionType::Skin, 1);
  if (is({"Upgrade_Barracks_Benefit1", "Upgrade_ArcheryRange_Benefit1", "Upgrade_Stables_Benefit1",
          "Upgrade_KnightsQuarters_Benefit1", "Upgrade_VikingBarracks_Benefit1"})) {
    // A military building without its unit has nothing to promise.
    const MilitaryConfigUnit* unit = cell.ResidentUnit();
    if (!unit) return std::nullopt;
    // A client realm state supplies its own name for the unit; with another kind of realm state
    // the general localised name is used.
    const auto* client = dynamic_cast<const ::ZarizadirEzoder::ClientRealmState*>(&realm);
    std::string unitName = client ? client->GetUnitNameString(unit->Type())
                                  : Localize(UnitTypeInfo::GetNameLocalizedStringID(unit->Type()));
    return Args{std::move(unitName), Number(tier + 2)};
  }
  if (name == "Upgrade_Church_Benefit1") {
    // Likewise a church without a power.
    int32_t rank = 0;
    // ActivePower gets rank as a variable to fill in, so it has to run before the rank is printed.
    // A rank of 1 is printed as 2.
    const PowerType power = cell.ActivePower(rank);
    if (!cell.HasPower() || power == PowerType::None) return std::nullopt;
    return Args{Localize(PowerTypeInfo::GetNameLocalizedStringID(power)), Number(rank + 1)};
  }
  // A name without a branch above is hidden even if the language files hold a text for it, so a
  // new benefit text needs a branch here as well.
  return std::nullopt;
}

// A missing label counts as zero width and so never widens the grid.
float PrintedWidth(engine::ui::Label* label) { return label ? label->printed_size().x : 0.0f; }

}  // namespace

UpgradeBuildingPanel::UpgradeBuildingPanel(::ZarizadirEzoder::PanelManager& manager)
    : GamePanel(manager, GamePanelType::UpgradeBuildingPanel), m_sceneCreator(*this) {
  engine::Transform* root = Transform();
  // The nodes are looked up once and kept as handles; the methods that use them check for null, so
  // a layout lacking one loses that part of the display only.
  m_buildingDisplay = N::Find(root, "BuildingDisplay");
  m_glow = N::Find(m_buildingDisplay.get(), "RE_celebration_glow");
  m_effectGrid = N::Find(root, "EffectBulletPoints");
  m_requirementGrid = N::Find(root, "RequirementBulletPoints");
  SetTitle(L::Upgrade_Title);
  InitialiseLabel("RequirementsTitle", L::Upgrade_Header_Requirements);
  // The button has two handlers: the first places the order, while the second answers a click on
  // the disabled button by showing what blocks the upgrade.
  m_upgradeButton = InitialiseButton(
      "UpgradeButton", [this](engine::SceneObject&) { OnUpgradeClicked(); },
      [this](engine::SceneObject& button) { OnUpgradeClickedDisabled(button); }, L::Upgrade_Title);
  InitialiseButton("Exit", [this](engine::SceneObject&) { OnExitClicked(); }, nullptr, std::nullopt);
}

UpgradeBuildingPanel::~UpgradeBuildingPanel() = default;

bool UpgradeBuildingPanel::SetupFrom(const GamePanelInitialiser& initialiser) {
  const auto* request = dynamic_cast<const UpgradeBuildingPanelInitialiser*>(&initialiser);
  // An initialiser of another type, or one without a cell, keeps the panel from being shown.
  if (!request || !request->m_cell) return GamePanelInitialiser::DontShow;
  Setup(request->m_cell, false);
  return GamePanelInitialiser::DoShow;
}

std::string UpgradeBuildingPanel::BenefitTextName(::GridCellType type, int32_t index) {
  // The index counts from 0 and the name from 1: a type named Farm with index 0 gives
  // Upgrade_Farm_Benefit1. The result is both the key of the localised text and the name
  // BenefitArguments compares with, so renaming an enum value without changing both hides the
  // line.
  return "Upgrade_" + std::string(engine::EnumNames<::GridCellType>::name(type)) + "_Benefit" +
         std::to_string(index + 1);
}

std::string UpgradeBuildingPanel::BenefitText(const VorudizovEdade::RealmState& realm,
                                              const VorudizovEdade::GridCell& cell, std::string_view textName,
                                              const std::string& templateText) {
  // An empty result is the sign for FillBenefits to hide the row, both for a missing template and
  // for a benefit that does not apply.
  if (templateText.empty()) return {};
  const std::optional<std::vector<std::string>> arguments = BenefitArguments(realm, cell, textName);
  if (!arguments) return {};
  switch (arguments->size()) {
    case 1: return StringFormat(templateText, (*arguments)[0]);
    case 2: return StringFormat(templateText, (*arguments)[0], (*arguments)[1]);
    default: return templateText;
  }
}

std::string UpgradeBuildingPanel::BuildingNameText(const VorudizovEdade::GridCell& cell) {
  ::ResourceType resource = ::ResourceType::None;
  // Only a structure with an extractable part sets a resource; for other cells the name is looked
  // up with None.
  if (cell.Structure && cell.Structure->Extractable()) resource = cell.Structure->Extractable()->ExtractableResource;
  const L name = ClientGridCell::GetLocalizedNameID(cell.CellType, false, resource);
  // The name carries the rank being offered, not the present one: a cell at tier 1 passes 2.
  return Localize(name) + " " + UIManager::GetRankString(cell.Tier() + 1, "<RANK0>");
}

void UpgradeBuildingPanel::Setup(VorudizovEdade::GridCell* cell, bool internal) {
  m_cell = cell;
  if (!cell) return;
  // An internal call keeps the scene already standing, so a refresh does not reload the model or
  // restart it from its first pose.
  if (!internal) BuildScene();
  // A cell without a structure shows a time of zero seconds.
  int32_t seconds = 0;
  if (cell->Structure) seconds = cell->Structure->UpgradeSeconds(cell->Tier());
  InitialiseLocalisedLabel(
      "Time", UIManager::FormatTimePartial(static_cast<float>(seconds), TimeHelpers::TimeFormat::Dynamic) + " <TIME>");
  FillBenefits();
  FillRequirements();
}

void UpgradeBuildingPanel::BuildScene() {
  // The old model goes first: it hangs below a backdrop that is kept for reuse and would otherwise
  // appear again with it. The cell must not be null here, which Setup has checked.
  DestroyScene();
  VorudizovEdade::GridCell* cell = m_cell;
  InitialiseLocalisedLabel("BuildingName", BuildingNameText(*cell));
  // Everything in the display is hidden up front, so a build that stops early leaves no stale
  // picture. The parts needed are shown again at the end.
  engine::Transform* display = m_buildingDisplay.get();
  if (display)
    for (int32_t i = 0; i < display->child_count(); ++i) N::ShowNode(display->get_child(i), false);
  // The next rank's model on the backdrop the layout names, standing where
  // the template's placeholder is; each backdrop is loaded once and kept
  // below the placeholder, hidden while another one shows.
  engine::SceneObject* model = nullptr;
  // The creator returns the backdrop's name and hands the model back through the last argument.
  // The model is stored in m_buildingModel at once, so DestroyScene can remove it on each later
  // path.
  const std::string backdropName = m_sceneCreator.CreateBuildingScene(cell->CellType, cell->Tier() + 1, false, model);
  m_buildingModel = engine::Handle<engine::SceneObject>(model);
  engine::Transform* place = N::Find(display, "Backdrop");
  engine::Transform* scene = place ? N::Find(place, backdropName) : nullptr;
  if (!scene && place)
    if (engine::SceneObject* loaded = m_sceneCreator.LoadBackdrop(backdropName, place)) scene = &loaded->transform();
  m_scene = engine::Handle<engine::Transform>(scene);
  // Without a backdrop the new model has nothing to stand on and is destroyed again. m_scene is
  // already empty by then, so the frame update turns nothing.
  if (!scene) {
    DestroyScene();
    return;
  }
  if (place)
    for (int32_t i = 0; i < place->child_count(); ++i) N::ShowNode(place->get_child(i), place->get_child(i) == scene);
  // Recorded before the frame update starts turning the scene. Each turn is measured from this
  // pose, and Close returns the backdrop to it.
  m_sceneStartRotation = scene->local_euler_angles();
  if (model) {
    // The parent is set first, since the rotation, position and scale that follow are all relative
    // to the backdrop.
    model->transform().set_parent(scene, false);
    model->transform().set_local_euler_angles({0, 0, 0});
  }
  // The struct's default values stand when the realm's UI settings are not available.
  UpgradePanelSettings settings;
  if (const ClientRealmUISetup* ui = ClientRealm::RealmUISettings().get()) settings = ui->UpgradePanelSettings;
  const bool castle = cell->IsCastle();
  engine::Vector3 p = scene->local_position();
  // Only the height depends on the kind of building; x and z stay as the backdrop has them.
  scene->set_local_position({p.x, castle ? settings.CastleSceneY : settings.NonCastleSceneY, p.z});
  if (model) {
    model->transform().set_local_position({0, castle ? settings.CastleY : settings.NonCastleY, 0});
    const float scale = castle ? settings.CastleScale : settings.NonCastleScale;
    model->transform().set_local_scale({scale, scale, scale});
  }
  // Runs after the model has been parented, placed and scaled, so the creator works on the
  // finished arrangement.
  m_sceneCreator.ProcessBuildingScene(scene, model ? &model->transform() : nullptr);
  m_sceneCreator.DrawInsidePanel(scene);
  // Undoes the hiding at the top of this method, which is reached only when a backdrop was found.
  N::ShowNode(m_glow.get(), true);
  N::ShowNode(place, true);
  N::ShowNode(scene, true);
}

// Removes the model but neither the backdrop nor m_scene, which lets Close and a later build use
// the backdrop again. A second call in a row finds an empty handle and destroys nothing more.
void UpgradeBuildingPanel::DestroyScene() {
  m_sceneCreator.Clear();
  if (engine::SceneObject* model = m_buildingModel.get()) {
    // Detached before it is destroyed, so the backdrop no longer counts it among its children.
    model->transform().set_parent(nullptr, false);
    engine::destroy_now(model);
  }
  m_buildingModel = {};
}

// Moves the grid left by half its widest line, so the block of lines is centred as a whole while
// they keep a common left edge. Callers set the rows' visibility and texts first, because both the
// layout and the measured width depend on them.
void UpgradeBuildingPanel::CentreGrid(engine::Transform* grid, float widest) {
  if (!grid) return;
  if (auto* layout = grid->scene_object()->get_component<UIGridExtended>()) layout->Reposition();
  // A line wider than the grid's widget counts only as wide as the widget: 500 in a widget of 400
  // is taken as 400.
  if (auto* widget = grid->scene_object()->get_component<engine::ui::Widget>())
    widest = std::min(widest, static_cast<float>(widget->width()));
  const engine::Vector3 p = grid->local_position();
  // The width is cut to a whole number before halving, which keeps the grid on whole units: 301.7
  // becomes 301, then 150, and x is set to -150.
  grid->set_local_position({static_cast<float>(-(static_cast<int32_t>(widest) / 2)), p.y, p.z});
}

void UpgradeBuildingPanel::FillBenefits() {
  engine::Transform* grid = m_effectGrid.get();
  const VorudizovEdade::RealmState* realm = ClientRealmState();
  if (!grid || !m_cell) return;
  float widest = 0;
  // The rows are the children already in the layout, and child i stands for benefit i + 1.
  // Benefits beyond the last child are not shown.
  for (int32_t i = 0; i < grid->child_count(); ++i) {
    engine::Transform* child = grid->get_child(i);
    auto* label = child->scene_object()->get_component<engine::ui::Label>();
    const std::string name = BenefitTextName(m_cell->CellType, i);
    // Without a realm state every text is empty, so all rows are hidden.
    const std::string text =
        realm ? BenefitText(*realm, *m_cell, name, std::string(LanguageManager().GetLocalizedString(name)))
              : std::string();
    N::ShowNode(child, !text.empty() && label);
    if (text.empty() || !label) continue;
    label->set_localised_text("<BULLET>  " + text);
    // Measured after the text is set, bullet included, since the printed size belongs to the
    // label's current text.
    widest = std::max(widest, PrintedWidth(label));
  }
  CentreGrid(grid, widest);
}

void UpgradeBuildingPanel::FillRequirements() {
  engine::Transform* grid = m_requirementGrid.get();
  if (!grid || !m_cell) return;
  std::vector<VorudizovEdade::EvaluatorConditionResult> shown;
  const VorudizovEdade::PlayerActionEvaluatorResult result =
      VorudizovEdade::PlayerActionEvaluator::EvaluateStructureAction(ClientRealmState(), m_cell, Cap::Upgrade, true);
  // The filter looks at the kind of condition and not at its outcome, so requirements already met
  // are listed beside those still open.
  for (const VorudizovEdade::EvaluatorConditionResult& condition : result.ConditionResults())
    if (VorudizovEdade::PlayerActionEvaluator::UpgradePanelDisplaysRequirement(condition.ErrorID))
      shown.push_back(condition);
  float widest = 0;
  for (int32_t i = 0; i < grid->child_count(); ++i) {
    engine::Transform* child = grid->get_child(i);
    auto* label = child->scene_object()->get_component<engine::ui::Label>();
    // Rows and conditions are paired by index. If the second of three conditions has no text, rows
    // 0 and 2 are shown and row 1 is hidden; rows past the end of the list are hidden too.
    const bool has = i < static_cast<int32_t>(shown.size()) && shown[i].FormattedError &&
                     !shown[i].FormattedError->empty() && label;
    N::ShowNode(child, has);
    if (!has) continue;
    const bool passed = shown[i].Passed;
    // A met requirement gets a tick and white text, an open one a bullet and grey text.
    label->set_localised_text((passed ? "<Tick>  " : "<BULLET>  ") + *shown[i].FormattedError);
    label->set_color(passed ? kPassedColour : kFailedColour);
    widest = std::max(widest, PrintedWidth(label));
  }
  CentreGrid(grid, widest);
}

void UpgradeBuildingPanel::PostRealmDeserialization(int32_t) {
  // A panel still on its way to being shown is refreshed too, as its texts were filled from the
  // earlier state.
  if (!IsVisible() && !IsBeingShown()) return;
  // The panel closes if the cell no longer holds a structure, there being nothing left to upgrade.
  if (m_cell && m_cell->Structure)
    Setup(m_cell, true);
  else
    Close();
}

float UpgradeBuildingPanel::SceneTurnDegrees(float rotationVelocity, float gameTime) {
  // The angle swings to and fro instead of going round, and the velocity sets both its width and
  // its pace. At 0.5 the widest turn is about 28.6 degrees, reached after about 3.14 seconds, and
  // a full swing takes about 12.6 seconds.
  return rotationVelocity * (180.0f / std::numbers::pi_v<float>) * std::sin(rotationVelocity * gameTime);
}

void UpgradeBuildingPanel::PanelFrameStepUpdate(float deltaTime) {
  GamePanel::PanelFrameStepUpdate(deltaTime);
  if (engine::Transform* scene = m_scene.get()) {
    // Used when the celebration settings are not available.
    float velocity = 0.5f;
    if (const ClientCelebrationSetup* celebration = ClientRealm::CelebrationSettings().get())
      velocity = celebration->RotationVel;
    const float degrees = SceneTurnDegrees(velocity, static_cast<float>(engine::Time::time()));
    // Built from the recorded pose each frame and not from the current rotation, so turns do not
    // add up or drift.
    scene->set_local_rotation(engine::Quaternion::euler(m_sceneStartRotation) *
                              engine::Quaternion::euler({0, degrees, 0}));
  }
  m_sceneCreator.FramestepUpdate();
  // Evaluated every frame, so the button follows changes in the realm while the panel is open.
  // Without a cell it is disabled.
  if (engine::ui::Button* button = m_upgradeButton.get())
    button->set_is_enabled(m_cell && VorudizovEdade::PlayerActionEvaluator::EvaluateStructureAction(
                                         ClientRealmState(), m_cell, Cap::Upgrade, false)
                                         .CanPerform);
}

void UpgradeBuildingPanel::OnUpgradeClicked() {
  ::ZarizadirEzoder::ClientRealmState* state = ClientRealmState();
  if (!state || !m_cell) return;
  // Running advice is ended before the order is issued; a missing service or advisor does not hold
  // the order up.
  if (ClientRealmServices* services = state->Services())
    if (ClientContextualAdvisor* advisor = services->ContextualAdvisor()) advisor->TerminateAdvice();
  state->IssueUpgradeStructureOrder(m_cell);
  Close();
}

void UpgradeBuildingPanel::OnUpgradeClickedDisabled(engine::SceneObject& button) {
  if (!m_cell) return;
  // Evaluated afresh at the click, so the reason shown matches the realm at that moment.
  const VorudizovEdade::PlayerActionEvaluatorResult result =
      VorudizovEdade::PlayerActionEvaluator::EvaluateStructureAction(ClientRealmState(), m_cell, Cap::Upgrade, false);
  ShowPlayerActionEvaluatorBlocker(&button, result, false, false);
}

void UpgradeBuildingPanel::OnExitClicked() { Close(); }

void UpgradeBuildingPanel::Close() {
  // The backdrop outlives the panel's scene and may serve the next build, which records its
  // rotation as the starting pose. Left turned, it would start the next swing from a crooked
  // angle.
  if (engine::Transform* scene = m_scene.get()) scene->set_local_euler_angles(m_sceneStartRotation);
  DestroyScene();
  HideCurrentPanel();
}

}  // namespace ZarizadirEzoder
