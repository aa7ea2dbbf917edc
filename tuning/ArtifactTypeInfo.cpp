/*
 * Maps a relic to its sprite, texts and battle power. The three text and sprite lookups share one
 * table through Find, whose null result becomes their empty answer. The power is not in that
 * table: it is found by asking PowerTypeInfo about one power after another.
 */
#include "tuning/ArtifactTypeInfo.h"

#include <array>
#include <cstddef>

#include "tuning/PowerTypeInfo.h"

namespace {

using L = LocalizedStringID;

struct ArtifactEntry {
  const char* Sprite;
  L Name;
  L Flavour;
};

// By relic, Blood to Veil.
constexpr std::array<ArtifactEntry, 9> kArtifacts = {{
    {"RE_artifact_holy_blood", L::Church_Header_Artifact_Blood, L::Church_Info_Artifact_Blood},
    {"RE_artifact_challice", L::Church_Header_Artifact_Chalice, L::Church_Info_Artifact_Chalice},
    {"RE_artifact_fragment_cross", L::Church_Header_Artifact_Cross, L::Church_Info_Artifact_Cross},
    {"RE_artifact_iron_crown", L::Church_Header_Artifact_IronCrown, L::Church_Info_Artifact_IronCrown},
    {"RE_artifact_lance", L::Church_Header_Artifact_Lance, L::Church_Info_Artifact_Lance},
    {"RE_artifact_holy_nail", L::Church_Header_Artifact_Nail, L::Church_Info_Artifact_Nail},
    {"RE_artifact_robe", L::Church_Header_Artifact_Robe, L::Church_Info_Artifact_Robe},
    {"RE_artifact_crown_thorns", L::Church_Header_Artifact_ThornCrown, L::Church_Info_Artifact_ThornCrown},
    {"RE_artifact_veil", L::Church_Header_Artifact_Veil, L::Church_Info_Artifact_Veil},
}};

// The table has no row for None, so relic value 1 sits at index 0 and value 9 at index 8. Both
// ends are checked before the subtraction is used as an index.
const ArtifactEntry* Find(ArtifactType artifact) {
  const auto value = static_cast<int32_t>(artifact);
  if (value < 1 || value > static_cast<int32_t>(kArtifacts.size())) return nullptr;
  return &kArtifacts[static_cast<std::size_t>(value - 1)];
}

}  // namespace

std::optional<std::string> ArtifactTypeInfo::GetArtifactSpriteName(ArtifactType artifact) {
  const ArtifactEntry* e = Find(artifact);
  if (!e) return std::nullopt;
  return std::string(e->Sprite);
}

LocalizedStringID ArtifactTypeInfo::GetArtifactNameStringID(ArtifactType artifact) {
  const ArtifactEntry* e = Find(artifact);
  return e ? e->Name : L::None;
}

LocalizedStringID ArtifactTypeInfo::GetArtifactFlavourStringID(ArtifactType artifact) {
  const ArtifactEntry* e = Find(artifact);
  return e ? e->Flavour : L::None;
}

PowerType ArtifactTypeInfo::GetPowerType(ArtifactType artifact) {
  // Leaves before the search, which would otherwise return a power whose relic reads as None.
  if (artifact == ArtifactType::None) return PowerType::None;
  // Only power values 0 to 9 are tried; a relic power numbered above 9 is not found until this
  // bound is raised.
  for (int32_t value = 0; value <= 9; ++value) {
    const auto power = static_cast<PowerType>(value);
    if (PowerTypeInfo::GetArtifactType(power) == artifact) return power;
  }
  return PowerType::None;
}
