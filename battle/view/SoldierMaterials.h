#pragma once
// The materials a soldier's skinned renderers switch between: the kept
// ones, and per renderer a copy for the rim-light glow (the kept shader's
// "-Fresnel" variant, glow colour clear). The copies carry the army's crest
// on the shield where the kept material has one.
#include <memory>
#include <vector>

#include "engine/core/object.h"
#include "engine/render/material.h"
#include "engine/render/texture.h"

namespace ZarizadirEzoder {

class SoldierMaterials {
 public:
  // One entry per skinned renderer under the node (inactive ones included),
  // in the order the glow finds them.
  void Build(engine::Transform& node, const std::shared_ptr<engine::Texture>& crest);
  void Clear();

  std::shared_ptr<engine::Material> Source(int i) const;
  // The glow copy, with the crest set again on its shield.
  std::shared_ptr<engine::Material> Fresnel(int i, const std::shared_ptr<engine::Texture>& crest) const;
  std::size_t Count() const { return m_keep.size(); }

  static constexpr const char* FresnelSuffix = "-Fresnel";

 private:
  std::vector<std::shared_ptr<engine::Material>> m_keep, m_fresnel;
};

}  // namespace ZarizadirEzoder
