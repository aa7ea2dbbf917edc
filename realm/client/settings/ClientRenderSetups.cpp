// Registration of the realm's render settings components, and their few
// operations.
#include "realm/client/settings/ClientRenderSetups.h"

#include "engine/core/registry.h"

namespace ZarizadirEzoder {

ENGINE_COMPONENT(ClientRenderSetup, "ClientRenderSetup", engine::Component);
ENGINE_COMPONENT(ClientTerrainMaterialSetup, "ClientTerrainMaterialSetup", engine::Component);
ENGINE_COMPONENT(ClientWaterSetup, "ClientWaterSetup", engine::Component);
ENGINE_COMPONENT(ClientWaterSetupQuality, "ClientWaterSetupQuality", engine::Component);
ENGINE_COMPONENT(ClientPerimetersSetup, "ClientPerimetersSetup", engine::Component);
ENGINE_COMPONENT(ClientTownSetup, "ClientTownSetup", engine::Component);
// The base given here is ClientTownSetup, matching the declared inheritance; the class's own visit
// lists no fields.
ENGINE_COMPONENT(ClientTownSetupBurning, "ClientTownSetupBurning", ClientTownSetup);
ENGINE_COMPONENT(ClientTownSetupRuined, "ClientTownSetupRuined", ClientTownSetup);

void ClientRenderSetup::ApplySettings(bool fog) const {
  engine::RenderSettings& settings = engine::RenderSettings::current();
  // Both flags must be true: a season with Fog off stays clear even when the caller asks for fog.
  settings.fog = fog && Fog;
  settings.fog_color = FogColor;
  settings.fog_mode = FogMode;
  settings.fog_density = FogDensity;
  // The distances are written whatever the fog mode or flag, so no value from a previous season
  // lingers.
  settings.fog_start = LinearFogStart;
  settings.fog_end = LinearFogEnd;
  settings.ambient_light = AmbientColor;
  // The same for every season; only AmbientColor varies the ambient light.
  settings.ambient_intensity = 0.5f;
}

std::array<int32_t, 14> ClientTerrainMaterialSetup::Indices() const {
  // Position is the only link to Colors(): entry 6 is Sand in both arrays. Insert or move an entry
  // in both together, or slots and colours will pair wrongly.
  return {IndexDirt1,   IndexDirt2,   IndexDirt3,  IndexDirt4,  IndexDirt5,  IndexDirtDark, IndexSand,
          IndexCobbles, IndexGrass1, IndexGrass2, IndexGrass3, IndexGrass4, IndexGrass5,   IndexHighest};
}

std::array<engine::Color, 14> ClientTerrainMaterialSetup::Colors() const {
  // ColorDeadGrass is left out because it has no slot index to pair with.
  return {ColorDirt1,   ColorDirt2,  ColorDirt3,  ColorDirt4,  ColorDirt5,  ColorDirtDark, ColorSand,
          ColorCobbles, ColorGrass1, ColorGrass2, ColorGrass3, ColorGrass4, ColorGrass5,   ColorHighest};
}

}  // namespace ZarizadirEzoder
