/*
 * Switches a material between its Cutout and 2Pass shaders by rewriting the end of the shader's
 * name and looking the result up; a material already in the wanted form only gets its cut-off set.
 */
#include "shell/MaterialAlphaMode.h"

#include <memory>
#include <string>
#include <string_view>

#include "engine/render/material.h"
#include "engine/render/shader.h"
#include "shell/PlatformQualitySettings.h"

namespace ZarizadirEzoder {

void SetMaterialAlphaMode(engine::Material& material, const PlatformQualitySettings& quality) {
  if (!quality.HighQuality || !material.shader()) return;
  const std::string name = material.shader()->name();
  const auto endsWith = [&name](std::string_view suffix) {
    return name.size() >= suffix.size() && name.compare(name.size() - suffix.size(), suffix.size(), suffix) == 0;
  };
  // Call this only after endsWith has matched the same suffix, as the size subtraction would wrap
  // on a shorter name.
  const auto stem = [&name](std::string_view suffix) { return name.substr(0, name.size() - suffix.size()); };
  std::string wanted;
  if (quality.Alpha2Passes) {
    // Stone/WallCutout becomes Hidden/Stone/Wall2Pass.
    if (endsWith("Cutout")) wanted = "Hidden/" + stem("Cutout") + "2Pass";
    else if (endsWith("2Pass")) material.set_float("_Cutoff", 0.5f);
  } else {
    if (endsWith("2Pass")) wanted = stem("2Pass") + "Cutout";
    else if (endsWith("Cutout")) material.set_float("_Cutoff", 0.5f);
  }
  if (wanted.empty()) return;
  // When the lookup fails, shader and cut-off both stay unchanged.
  if (std::shared_ptr<engine::Shader> shader = engine::Shader::find(wanted)) {
    material.set_shader(std::move(shader));
    material.set_float("_Cutoff", 0.5f);
  }
}

}  // namespace ZarizadirEzoder
