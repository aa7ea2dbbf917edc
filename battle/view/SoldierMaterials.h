#pragma once
// The materials a soldier's skinned renderers switch between: the kept
// ones, and per renderer a copy for the rim-light glow (the kept shader's
// "-Fresnel" variant, glow colour clear) and one for burning (the "-Burn"
// variant with the settings' brightness and contrast). The copies carry the
// army's crest on the shield where the kept material has one.
#include <memory>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/math.h"
#include "engine/render/material.h"
#include "engine/render/renderer.h"
#include "engine/render/texture.h"

namespace ZarizadirEzoder {

class SoldierMaterials {
 public:
  // One entry per skinned renderer under the node (inactive ones included),
  // in the order the glow finds them.
  // burnBrightContrast: the fire's brightness and contrast.
  void Build(engine::Transform& node, const std::shared_ptr<engine::Texture>& crest,
             engine::Vector2 burnBrightContrast = {0.3f, 0.7f});
  void Clear();

  std::shared_ptr<engine::Material> Source(int i) const;
  // The glow copy, with the crest set again on its shield.
  std::shared_ptr<engine::Material> Fresnel(int i, const std::shared_ptr<engine::Texture>& crest) const;
  std::shared_ptr<engine::Material> Fire(int i) const;
  std::size_t Count() const { return m_keep.size(); }

  // Every renderer takes its fire copy, or its kept material again.
  void UseFire(bool burning);
  // "_BurnAmount" on every fire copy.
  void SetBurnAmount(float amount);

  static constexpr const char* FresnelSuffix = "-Fresnel";
  static constexpr const char* BurnSuffix = "-Burn";

 private:
  std::vector<std::shared_ptr<engine::Material>> m_keep, m_fresnel, m_fire;
  std::vector<engine::Handle<engine::Renderer>> m_renderers;
};

}  // namespace ZarizadirEzoder
