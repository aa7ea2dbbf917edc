/*
 * Keeps four lists in step, with one place per renderer: the renderer, the material it came with,
 * a glow copy and a burning copy. Build fills them, and the index taken by Source, Fresnel and
 * Fire is the place in those lists. UseFire swaps materials on the renderers itself, while the
 * glow and burn copies can also be fetched singly and assigned by the caller.
 */
#include "battle/view/SoldierMaterials.h"

#include <string>
#include <string_view>

#include "engine/anim/skinned_renderer.h"
#include "engine/render/shader.h"

namespace ZarizadirEzoder {

namespace {

// A copy of the kept material under the kept shader's variant (the kept
// shader where the variant does not exist).
std::shared_ptr<engine::Material> Variant(const engine::Material& kept, std::string_view suffix) {
  // Later changes go to this copy, so the kept material, which other renderers may share, stays as
  // it was.
  auto copy = std::make_shared<engine::Material>(kept);
  if (kept.shader())
    if (auto shader = engine::Shader::find(kept.shader()->name() + std::string(suffix))) copy->set_shader(shader);
  return copy;
}

}  // namespace

void SoldierMaterials::Build(engine::Transform& node, const std::shared_ptr<engine::Texture>& crest,
                             engine::Vector2 burnBrightContrast) {
  Clear();
  for (auto* renderer : node.scene_object()->find_components_below<engine::SkinnedRenderer>(true)) {
    std::shared_ptr<engine::Material> kept = renderer->shared_material();
    m_renderers.emplace_back(renderer);
    m_keep.push_back(kept);
    // Empty places are stored too; skipping them would shift the later indices and pair renderers
    // with the wrong copies.
    if (!kept) {
      m_fresnel.push_back(nullptr);
      m_fire.push_back(nullptr);
      continue;
    }
    const bool shield = crest && kept->has_property("_ShieldDiffuseTex");
    auto fresnel = Variant(*kept, FresnelSuffix);
    fresnel->set_color("_FresnelColor", engine::Color(0, 0, 0, 0));
    if (shield) fresnel->set_texture("_ShieldDiffuseTex", crest);
    m_fresnel.push_back(std::move(fresnel));
    auto fire = Variant(*kept, BurnSuffix);
    fire->set_float("_BurnBright", burnBrightContrast.x);
    fire->set_float("_BurnContrast", burnBrightContrast.y);
    fire->set_float("_BurnAmount", 0);
    if (shield) fire->set_texture("_ShieldDiffuseTex", crest);
    m_fire.push_back(std::move(fire));
  }
}

// The renderers go on wearing whatever they have; the kept materials are not put back here.
void SoldierMaterials::Clear() {
  m_keep.clear();
  m_fresnel.clear();
  m_fire.clear();
  m_renderers.clear();
}

std::shared_ptr<engine::Material> SoldierMaterials::Fire(int i) const {
  return i >= 0 && static_cast<std::size_t>(i) < m_fire.size() ? m_fire[static_cast<std::size_t>(i)] : nullptr;
}

// One index serves the three lists because Build adds to them in the same pass. A renderer that is
// gone or came without a material is passed over.
void SoldierMaterials::UseFire(bool burning) {
  for (std::size_t i = 0; i < m_renderers.size(); ++i) {
    engine::Renderer* renderer = m_renderers[i].get();
    const auto& material = burning ? m_fire[i] : m_keep[i];
    if (renderer && material) renderer->set_shared_material(material);
  }
}

void SoldierMaterials::SetBurnAmount(float amount) {
  for (const auto& material : m_fire)
    if (material) material->set_float("_BurnAmount", amount);
}

std::shared_ptr<engine::Material> SoldierMaterials::Source(int i) const {
  return i >= 0 && static_cast<std::size_t>(i) < m_keep.size() ? m_keep[static_cast<std::size_t>(i)] : nullptr;
}

// The crest is written on the stored copy at each call, so a texture passed after Build replaces
// the earlier one; a null crest leaves it as it is.
std::shared_ptr<engine::Material> SoldierMaterials::Fresnel(int i, const std::shared_ptr<engine::Texture>& crest) const {
  if (i < 0 || static_cast<std::size_t>(i) >= m_fresnel.size()) return nullptr;
  const auto& material = m_fresnel[static_cast<std::size_t>(i)];
  if (material && crest && material->has_property("_ShieldDiffuseTex")) material->set_texture("_ShieldDiffuseTex", crest);
  return material;
}

}  // namespace ZarizadirEzoder
