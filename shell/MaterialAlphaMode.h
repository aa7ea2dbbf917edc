#pragma once
// The alpha form of a cut-out material as the device affords it.

namespace engine {
class Material;
}  // namespace engine

namespace ZarizadirEzoder {

class PlatformQualitySettings;

// At high quality a cut-out material is drawn in two passes where the device
// takes them (Alpha2Passes) and as a plain cut-out elsewhere; the shaders of
// the two forms are named "<name>Cutout" and "Hidden/<name>2Pass", and a form
// the device lacks leaves the material as it is. The cut-off is 0.5 in both.
void SetMaterialAlphaMode(engine::Material& material, const PlatformQualitySettings& quality);

}  // namespace ZarizadirEzoder
