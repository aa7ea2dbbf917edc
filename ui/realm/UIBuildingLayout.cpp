/*
 * Builds the small scene a panel shows a building in and keeps it drawn correctly.
 * CreateBuildingScene picks a backdrop name and hands back a stripped copy of the building's
 * model, remembering its flag materials; LoadBackdrop and ProcessBuildingScene supply and dress
 * the two parts. DrawInsidePanel switches the finished scene to the prize shader and remembers its
 * node, after which FramestepUpdate keeps the flags' texture and the render queue right. The flag
 * materials are plain pointers into the model's renderers, so Clear has to run before the model is
 * destroyed.
 */
#include "ui/realm/UIBuildingLayout.h"

#include <string_view>
#include <vector>

#include "engine/core/prefab.h"
#include "engine/core/random.h"
#include "engine/render/renderer.h"
#include "engine/render/shader.h"
#include "engine/ui/widget.h"
#include "realm/client/ClientRealm.h"
#include "realm/client/ClientRealmState.h"
#include "realm/client/settings/ClientRealmSetup.h"
#include "realm/client/settings/ClientSceneSetups.h"
#include "render/scene/ClientBaseLoad.h"
#include "render/terrain/TerrainRendering.h"
#include "ui/framework/GamePanel.h"
#include "ui/framework/ObzetHelpers.h"
#include "ui/framework/TransformHelpers.h"
#include "ui/realm/CelebrationPanel.h"
#include "ui/realm/UIManager.h"

namespace ZarizadirEzoder {

namespace {

bool Contains(std::string_view text, std::string_view part) { return text.find(part) != std::string_view::npos; }

// The player's crest on the realm's flags.
std::shared_ptr<engine::Texture> CrestFlagsTexture() {
  // Null when the settings or their flags material are absent; a flag left without a texture is
  // tried again by FramestepUpdate.
  const ClientRealmSetup* setup = ClientRealm::RealmSettings().get();
  return setup && setup->CrestFlagsMaterial ? setup->CrestFlagsMaterial->main_texture() : nullptr;
}

constexpr const char* kPrizeShader = "Hexmarch/CelebrationPrize";

// The mesh renderers of the node and below it, inactive ones included.
std::vector<engine::MeshRenderer*> Renderers(engine::Transform* node) {
  // A null node gives an empty list, so callers need no test of their own. The node's own renderer
  // is fetched separately and put first.
  if (!node) return {};
  std::vector<engine::MeshRenderer*> out = node->scene_object()->find_components_below<engine::MeshRenderer>(true);
  if (auto* own = node->scene_object()->get_component<engine::MeshRenderer>()) out.insert(out.begin(), own);
  return out;
}

}  // namespace

// The barracks and the harbour are tested before the terrain because they have backdrops of their
// own whatever the ground. The number in a harbour's name is the tier plus one: tier 0 gives
// "RE_building_unlock_harbour", tier 1 gives "RE_building_unlock_harbour_tier_2".
std::string UIBuildingLayout::BackdropName(::GridCellType cellType, int tier, ::SeasonType season) {
  const std::string winter = season == ::SeasonType::Winter ? "_winter" : "";
  if (cellType == ::GridCellType::VikingBarracks) return "RE_building_unlock_viking" + winter;
  if (cellType == ::GridCellType::Harbour)
    return tier < 1 ? "RE_building_unlock_harbour" : "RE_building_unlock_harbour_tier_" + std::to_string(tier + 1);
  switch (TerrainRendering::GetCellTerrainType(cellType)) {
    case TerrainType::DirtLight:
    case TerrainType::DirtDark:
    case TerrainType::Rock:
      return "RE_building_unlock_dirt" + winter;
    case TerrainType::Cobbles:
      return "RE_building_unlock_cobble" + winter;
    default:
      return "RE_building_unlock_grass" + winter;
  }
}

std::string UIBuildingLayout::CreateBuildingScene(::GridCellType cellType, int tier, bool cathedral,
                                                  engine::SceneObject*& model) {
  const ::ZarizadirEzoder::ClientRealmState* state = m_parentPanel.ClientRealmState();
  // Without a realm state the scene is a summer one.
  const ::SeasonType season = state ? state->Season : ::SeasonType::Summer;
  auto* structures = dynamic_cast<ClientStructuresLoad*>(ClientRealm::StructureSettings().get());
  // The loader seeds the shared generator for a cell's own draws; the
  // interface's picture must not change the draws the realm makes next.
  const engine::RandomGenerator::State draws = engine::Random::state();
  engine::Prefab* moldex = structures && !BackdropHoldsBuilding(cellType)
                               ? structures->GetStructureModel(cathedral ? 999 : 0, 0, cellType, tier, season, false)
                               : nullptr;
  engine::Random::set_state(draws);
  // Both results are reset before the early return below, so a scene without a model leaves
  // neither an old pointer with the caller nor old flag materials here.
  model = nullptr;
  m_flagMaterials.clear();
  const std::string name = BackdropName(cellType, tier, season);
  if (BackdropHoldsBuilding(cellType) || !moldex || !moldex->root()) return name;
  engine::SceneObject* copy = engine::instantiate(*moldex);
  copy->set_name(moldex->root()->name());
  model = copy;
  // The effects go before the renderers are collected; otherwise the list could hold renderers of
  // destroyed nodes.
  RemoveEffectsFromModelDesc(*copy);
  const std::shared_ptr<engine::Texture> crest = CrestFlagsTexture();
  // Passing false leaves out inactive renderers, unlike Renderers above, which includes them.
  std::vector<engine::MeshRenderer*> renderers = copy->find_components_below<engine::MeshRenderer>(false);
  if (auto* own = copy->get_component<engine::MeshRenderer>()) renderers.insert(renderers.begin(), own);
  for (engine::MeshRenderer* renderer : renderers)
    for (engine::Material* material : renderer->materials()) {
      if (!material) continue;
      // Materials are told apart by name: flags by the material's, wind-blown parts by the
      // shader's. The shader test has to come before DrawAsPrize, which replaces the shader and
      // with it the name looked for here.
      if (Contains(material->name(), "flags")) {
        material->set_float("_EffectScale", 0.02f);
        material->set_main_texture(crest);
        m_flagMaterials.push_back(material);
      } else if (material->shader() && Contains(material->shader()->name(), "RealmWind")) {
        material->set_color("_Color", engine::Color::white());
      }
    }
  return name;
}

engine::SceneObject* UIBuildingLayout::LoadBackdrop(const std::string& name, engine::Transform* parent) {
  return CelebrationPanel::LoadAsset("Prizes/", name, parent);
}

void UIBuildingLayout::ProcessBuildingScene(engine::Transform* backdrop, engine::Transform* building) {
  // A missing backdrop, or one without a sail, skips this step; the smoke below is still removed.
  if (engine::Transform* sail = backdrop ? TransformHelpers::FindIncludingInactive(backdrop, "RE_viking_boat_sail") : nullptr) {
    const ClientVikingsBoatsSetup* boats = ClientRealm::VikingsBoatsSettings().get();
    std::vector<engine::MeshRenderer*> renderers = sail->scene_object()->find_components_below<engine::MeshRenderer>(true);
    if (auto* own = sail->scene_object()->get_component<engine::MeshRenderer>()) renderers.insert(renderers.begin(), own);
    for (engine::MeshRenderer* renderer : renderers) {
      // The shared material is set first because material() then yields this renderer's own copy
      // of it; in the other order the stilled copy would be replaced.
      if (boats && boats->MaterialSail) renderer->set_shared_material(boats->MaterialSail);
      // A still sail: the popup's copy, so the realm's boats keep their wind.
      if (engine::Material* material = renderer->material()) material->set_float("_EffectScale", 0);
    }
  }
  if (building) RemoveSmoke(building);
}

void UIBuildingLayout::DrawInsidePanel(engine::Transform* scene) {
  m_scene = engine::Handle<engine::Transform>(scene);
  if (!scene) return;
  ObzetHelpers::SetLayerRecursively(*scene->scene_object(), UIManager::UIBaseLayer());
  DrawAsPrize(scene);
  // Run once at once, so the scene has its panel's queue before it is first drawn and does not
  // wait for the next frame step.
  FramestepUpdate();
}

int UIBuildingLayout::SceneQueue() const {
  engine::Transform* scene = m_scene.get();
  auto* panel = scene ? scene->scene_object()->find_component_above<engine::ui::Panel>() : nullptr;
  return panel && panel->reserved_queues > 0 && panel->first_queue() > 0 ? panel->first_queue() : -1;
}

void UIBuildingLayout::FramestepUpdate() {
  if (!m_flagMaterials.empty()) {
    const std::shared_ptr<engine::Texture> crest = CrestFlagsTexture();
    // Flags that still have a texture are left alone; the crest is looked up once for the whole
    // list.
    for (engine::Material* material : m_flagMaterials)
      if (!material->main_texture()) material->set_main_texture(crest);
  }
  const int queue = SceneQueue();
  if (queue < 0) return;
  // The renderers are gathered anew each time, so nodes added to or removed from the scene are
  // taken into account. A queue is written only where it differs.
  for (engine::MeshRenderer* renderer : Renderers(m_scene.get()))
    for (engine::Material* material : renderer->materials())
      if (material && material->render_queue != queue) material->render_queue = queue;
}

void UIBuildingLayout::DrawAsPrize(engine::Transform* node) {
  // Without the prize shader the models keep their own. Materials that already use it are skipped,
  // so a second call changes nothing.
  const std::shared_ptr<engine::Shader> shader = engine::Shader::find(kPrizeShader);
  if (!shader) return;
  for (engine::MeshRenderer* renderer : Renderers(node))
    for (engine::Material* material : renderer->materials())
      if (material && material->shader() != shader) material->set_shader(shader);
}

void UIBuildingLayout::RemoveSmoke(engine::Transform* node) {
  if (!node) return;
  std::vector<engine::Transform*> children;
  // The children are listed first because destroying one shifts the indices of those after it. The
  // node's own name is not tested, only the names below it.
  for (int i = 0; i < node->child_count(); ++i) children.push_back(node->get_child(i));
  for (engine::Transform* child : children) {
    if (child->scene_object()->name().find("smoke") != std::string::npos)
      engine::destroy_now(child->scene_object());
    else
      RemoveSmoke(child);
  }
}

void UIBuildingLayout::RemoveEffectsFromModelDesc(engine::SceneObject& model) {
  const auto& effects = ClientRealm::ParticleEffectsInfo();
  std::vector<engine::SceneObject*> doomed;
  // Collected first and destroyed afterwards, so the index loop runs over an unchanged list of
  // children. Deeper nodes are not looked at.
  for (int i = 0; i < model.transform().child_count(); ++i) {
    engine::SceneObject* child = model.transform().get_child(i)->scene_object();
    if (effects.find(child->name()) != effects.end()) doomed.push_back(child);
  }
  for (engine::SceneObject* child : doomed) engine::destroy_now(child);
}

}  // namespace ZarizadirEzoder
