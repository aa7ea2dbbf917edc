#include "battle/view/SoldierMaterials.h"

#include <string>

#include "engine/anim/skinned_renderer.h"
#include "engine/render/shader.h"

namespace ZarizadirEzoder {

void SoldierMaterials::Build(engine::Transform& node, const std::shared_ptr<engine::Texture>& crest) {
  Clear();
  for (auto* renderer : node.scene_object()->find_components_below<engine::SkinnedRenderer>(true)) {
    std::shared_ptr<engine::Material> kept = renderer->shared_material();
    m_keep.push_back(kept);
    if (!kept) {
      m_fresnel.push_back(nullptr);
      continue;
    }
    auto fresnel = std::make_shared<engine::Material>(*kept);
    if (kept->shader())
      if (auto shader = engine::Shader::find(kept->shader()->name() + FresnelSuffix)) fresnel->set_shader(shader);
    fresnel->set_color("_FresnelColor", engine::Color(0, 0, 0, 0));
    if (crest && kept->has_property("_ShieldDiffuseTex")) fresnel->set_texture("_ShieldDiffuseTex", crest);
    m_fresnel.push_back(std::move(fresnel));
  }
}

void SoldierMaterials::Clear() {
  m_keep.clear();
  m_fresnel.clear();
}

std::shared_ptr<engine::Material> SoldierMaterials::Source(int i) const {
  return i >= 0 && static_cast<std::size_t>(i) < m_keep.size() ? m_keep[static_cast<std::size_t>(i)] : nullptr;
}

std::shared_ptr<engine::Material> SoldierMaterials::Fresnel(int i, const std::shared_ptr<engine::Texture>& crest) const {
  if (i < 0 || static_cast<std::size_t>(i) >= m_fresnel.size()) return nullptr;
  const auto& material = m_fresnel[static_cast<std::size_t>(i)];
  if (material && crest && material->has_property("_ShieldDiffuseTex")) material->set_texture("_ShieldDiffuseTex", crest);
  return material;
}

}  // namespace ZarizadirEzoder
