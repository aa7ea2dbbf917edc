// Which ground texture a cell shows, the season's low-quality colour sets,
// the light direction of the terrain shader, and the packing of the corner
// triangles' texture data into vertex colours and tangents.
#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "engine/render/light.h"
#include "engine/render/shader.h"
#include "realm/client/ClientRealm.h"
#include "realm/client/settings/ClientRenderSetups.h"
#include "render/terrain/TerrainRendering.h"
#include "shell/Client.h"

namespace ZarizadirEzoder {

namespace {

// Sums all four components without clamping, so accumulated colours may leave 0 .. 1.
engine::Color Add(engine::Color a, engine::Color b) { return {a.r + b.r, a.g + b.g, a.b + b.b, a.a + b.a}; }
engine::Color Scale(engine::Color a, float s) { return {a.r * s, a.g * s, a.b * s, a.a * s}; }

// A texture type carried as a float; outside 0 .. 15 it reads as unused_3.
int32_t TypeOf(float value) {
  // Written as a negated comparison so that NaN fails it too; converting NaN or a value beyond
  // int32_t would be undefined. 7.9 reads as type 7, -0.5 and 16 as unused_3.
  if (!(value >= 0) || value >= static_cast<float>(TerrainRendering::TextureTypeCount))
    return static_cast<int32_t>(TextureType::unused_3);
  return static_cast<int32_t>(value);
}

}  // namespace

TerrainQuality TerrainQuality::FromPlatform() {
  TerrainQuality quality;
  // Without a platform record the member defaults stand: high quality on, grass tab off,
  // underwater ground drawn.
  if (const PlatformQualitySettings* platform = Client::PlatformQualitySettings()) {
    // Either flag can force low quality: GLES wins even where RealmTerrainHighQuality is set.
    quality.HighQuality = !platform->GLES && platform->RealmTerrainHighQuality;
    quality.GrassTab = platform->GrassTab;
    quality.DrawUnderWater = platform->DrawUnderWater;
  }
  return quality;
}

// ---- cell textures ----------------------------------------------------------------------

TerrainType TerrainRendering::GetCellTerrainType(::GridCellType cellType) {
  using G = ::GridCellType;
  // A cell type that is not listed ends up as Grass without any error, so a new type needs its own
  // case to look different.
  switch (cellType) {
    case G::None:
      return TerrainType::None;
    case G::Clearing:
    case G::Barren:
    case G::Riverbed:
    case G::Crop:
    case G::DecidStumps:
    case G::PineStumps:
    case G::Ruins:
    case G::Slums:
    case G::Stables:
    case G::Workshop:
    case G::Harbour:
    case G::Fish:
    case G::RaiderCamp:
    case G::Raising:
    case G::Lowering:
    case G::Sea:
    case G::VikingOutpost:
      return TerrainType::DirtLight;
    case G::Dam:
      return TerrainType::DirtDark;
    case G::Digsite:
    case G::StoneDeposit:
    case G::CoalDeposit:
    case G::SilverDeposit:
    case G::GoldDeposit:
      return TerrainType::Rock;
    case G::Base:
    case G::Tavern:
    case G::Market:
    case G::Blacksmith:
    case G::Houses:
    case G::Mansions:
      return TerrainType::Cobbles;
    case G::Sand:
    case G::VikingBarracks:
      return TerrainType::Sand;
    default:
      // The grass cells, and every value outside the types.
      return TerrainType::Grass;
  }
}

// Reduces the cell type to a terrain type first, then lets the level pick the shade for grass and
// light dirt. Both tables run from the lowest level up: level 0 gives Grass5, level 4 Grass1 and
// level 5 Highest.
TextureType TerrainRendering::GetCellTextureType(::GridCellType cellType, int32_t cellLevel, bool wetLand) {
  static constexpr std::array<TextureType, 6> kGrass{TextureType::Grass5, TextureType::Grass4, TextureType::Grass3,
                                                     TextureType::Grass2, TextureType::Grass1, TextureType::Highest};
  static constexpr std::array<TextureType, 6> kDirt{TextureType::Dirt5, TextureType::Dirt4, TextureType::Dirt3,
                                                    TextureType::Dirt2, TextureType::Dirt1, TextureType::Highest};
  // Guards both table lookups; a level outside 0 .. 5 shows unused_3 for grass and dry light dirt,
  // while the other terrains ignore the level.
  const bool levelKnown = cellLevel >= 0 && cellLevel < 6;
  switch (GetCellTerrainType(cellType)) {
    case TerrainType::Grass:
      return levelKnown ? kGrass[static_cast<size_t>(cellLevel)] : TextureType::unused_3;
    case TerrainType::DirtLight:
      // Tested before the level, so wet light dirt is DirtDark even at an unknown level.
      if (wetLand) return TextureType::DirtDark;
      return levelKnown ? kDirt[static_cast<size_t>(cellLevel)] : TextureType::unused_3;
    case TerrainType::DirtDark:
      return TextureType::DirtDark;
    case TerrainType::Rock:
      return TextureType::Dirt3;
    case TerrainType::Cobbles:
      return TextureType::Cobbles;
    case TerrainType::Sand:
      return TextureType::Sand;
    default:
      return TextureType::unused_3;
  }
}

// ---- season colours and light --------------------------------------------------------------

void TerrainRendering::SetLight(engine::Light* light) { m_light = engine::Handle<engine::Light>(light); }

// Pushes the direction to the shader at once, while SetLight stores the light and nothing more;
// after a change of light this has to run again. Without a light, forward is straight down and the
// shader receives the upward vector with w = 0.
void TerrainRendering::SetGlobalShaderVariables() {
  engine::Vector3 forward = engine::Vector3::down();
  if (engine::Light* light = m_light.get()) forward = light->transform()->forward();
  engine::Shader::set_global_vector("_LightDirection", engine::Vector4(-forward.x, -forward.y, -forward.z, 0));
}

void TerrainRendering::SetColorLow(const ClientTerrainMaterialSetup* material) {
  // Settings are looked for in this order: the argument, the realm's loaded settings, then a
  // default-constructed setup.
  if (!material) material = ClientRealm::TerrainMaterialSettings().get();
  // Declared at function scope because `material` may point to it until the colours have been
  // copied.
  const ClientTerrainMaterialSetup defaults;
  if (!material) material = &defaults;
  m_terrainColorsB = material->Colors();
  m_terrainColorsA = m_terrainColorsB;
  // Set A is set B with entries 0 .. 4 and 8 .. 12 exchanged; entries 5, 6, 7 and 13 are the same
  // in both.
  for (size_t i = 0; i < 5; ++i) {
    m_terrainColorsA[i] = m_terrainColorsB[i + 8];
    m_terrainColorsA[i + 8] = m_terrainColorsB[i];
  }
  for (size_t set = 0; set < ColorMixCount; ++set) {
    // The share of A rises quadratically, fast at first: set 1 has f = 0.9 and w = 0.19, set 5 has
    // f = 0.5 and w = 0.75, set 10 has f = 0 and w = 1.
    const float f = 1.0f - static_cast<float>(set) / 10.0f;
    const float w = 1.0f - f * f;
    ColorSet& mix = m_terrainColorsMix[set];
    mix = m_terrainColorsB;
    // Just the exchanged entries need blending; the others keep the value copied from B.
    for (size_t e : {0, 1, 2, 3, 4, 8, 9, 10, 11, 12})
      mix[e] = Add(Scale(m_terrainColorsA[e], w), Scale(m_terrainColorsB[e], 1.0f - w));
  }
  // Set 0 is exactly the B colours and set 10 exactly the A colours.
  m_terrainColorsMix[0] = m_terrainColorsB;
  m_terrainColorsMix[ColorMixCount - 1] = m_terrainColorsA;
}

void TerrainRendering::ChangeSeason(const ClientTerrainMaterialSetup* material) {
  SetGlobalShaderVariables();
  SetColorLow(material);
}

// ---- packing ------------------------------------------------------------------------------

void TerrainRendering::SetColorsAndTangents(std::vector<engine::Color>& colours, std::vector<engine::Vector4>& tangents,
                                            const std::vector<engine::Vector2>& atlasCoordinates1,
                                            const std::vector<engine::Vector2>& atlasCoordinates2,
                                            const std::vector<engine::Vector2>& atlasCoordinates3) {
  // The third atlas list sets the count. The other lists may be longer, and their extra entries
  // stay untouched; a shorter one throws before anything is written. Since input and output share
  // the lists, run this once per freshly gathered mesh: a second pass would take packed values for
  // weights.
  const size_t count = atlasCoordinates3.size();
  if (colours.size() < count || tangents.size() < count || atlasCoordinates1.size() < count ||
      atlasCoordinates2.size() < count)
    throw std::invalid_argument("terrain vertex lists of different lengths");
  const TerrainQuality quality = Quality();
  if (quality.HighQuality) {
    for (size_t i = 0; i < count; ++i) {
      // The secondary weight travels as the fraction of tangent w, with a type number as the whole
      // part. The cap of 0.9 keeps it from spilling into the next type: type 7 with weight 1
      // becomes 7.9, not 8.
      const float secondary = std::clamp(tangents[i].w, 0.0f, 0.9f);
      // Must come before the next line, which overwrites tangent z with channel 1's sub-type.
      colours[i].a = tangents[i].z;
      tangents[i].z = static_cast<float>(TypeOf(atlasCoordinates3[i].x));
      tangents[i].w = secondary + static_cast<float>(TypeOf(atlasCoordinates3[i].y));
    }
    return;
  }
  for (size_t i = 0; i < count; ++i) {
    const float weights[3] = {colours[i].r, colours[i].g, colours[i].b};
    // The primary types of channels 0, 1 and 2; low quality does not use the sub-types.
    const float types[3] = {atlasCoordinates1[i].x, atlasCoordinates1[i].y, atlasCoordinates2[i].x};
    const float secondary = tangents[i].w;
    engine::Color colour(0, 0, 0, 0);
    engine::Color tint(0, 0, 0, 0);
    for (int c = 0; c < 3; ++c) {
      // Also skips NaN weights.
      if (!(weights[c] > 0)) continue;
      const int32_t type = TypeOf(types[c]);
      // Types 14 and 15 have no entry in the slot table, so the bound is tested before indexing.
      const int32_t slot = type < SlotTextureTypeCount ? m_terrainIndices[static_cast<size_t>(type)] : -1;
      if (slot < 0 || slot > 3) {
        // A type without a slot (mud, the unused type) or a slot outside the
        // four textures: the channel adds nothing.
        continue;
      }
      // Slot 3 alone takes the season mixes. With the grass tab off, a secondary weight above 0.95
      // falls back to the plain B colours.
      const bool mixed = slot == 3 && (quality.GrassTab || secondary <= 0.95f);
      // The secondary weight selects the mix in steps of a tenth, rounded down: 0.75 gives 7.5 and
      // thus set 7, which is 91 percent A. The clamp keeps weights outside 0 .. 1 within the
      // eleven sets.
      const int32_t setIndex = std::clamp(static_cast<int32_t>(secondary * 10.0f), 0, ColorMixCount - 1);
      m_terrainColors = mixed ? m_terrainColorsMix[static_cast<size_t>(setIndex)] : m_terrainColorsB;
      // Two weighted sums run side by side, the tint by type and the colour by slot. With weights
      // 0.5, 0.25, 0.25 on slots 0, 0, 3 the colour is 0.75 of entry 0 plus 0.25 of entry 3.
      tint = Add(tint, Scale(m_terrainColors[static_cast<size_t>(type)], weights[c]));
      colour = Add(colour, Scale(m_textureSetLQ[static_cast<size_t>(slot)], weights[c]));
    }
    // Written after the channel loop, since the weights came from the same entry. A vertex whose
    // channels were all skipped ends with zero colour and zero tint.
    colours[i] = colour;
    tangents[i] = engine::Vector4(tint.r, tint.g, tint.b, secondary);
  }
}

}  // namespace ZarizadirEzoder
