#pragma once
// The portrait compositor: a lord's portrait drawn from layered textures
// into a render texture. Eight attribute values (gender, background,
// clothes, face, facial hair, hair style, helmet, hair colour) pick one file
// per layer from the text asset "PortraitTextureDictionary"; the layers are
// drawn in a fixed order per gender, hair and beard tinted with the hair
// colour, and helmets hide the hair (a man's always, a woman's as the helmet
// file's name says). Main thread only.
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.h"
#include "engine/render/material.h"
#include "shell/ClientServices.h"
#include "shell/HeraldryDrawing.h"
#include "tuning/AvatarTypes.h"

namespace ZarizadirEzoder {

class ClientSharedUISetup;

class PortraitGenerator final : public IPortraitCompositor {
 public:
  using GenderType = VorudizovEdade::GenderType;
  using PortraitAttributeType = VorudizovEdade::PortraitAttributeType;

  static constexpr std::string_view BaseFolder = "Assets/Resources/Avatar/";
  static constexpr std::string_view FemaleHelmetHairFilename = "POR_FEM_HAIR_FOR_HELMET";
  static constexpr std::string_view FemaleHelmetHairPath =
      "Assets/Resources/Avatar/POR_Female/Hair/POR_FEM_HAIR_FOR_HELMET";
  static constexpr std::string_view AttributeMaterialPath = "Avatar/Materials/AttributeMaterial";
  static constexpr std::string_view HairMaterialPath = "Avatar/Materials/HairMaterial";
  static constexpr std::string_view ClearAlphaMaterialPath = "Avatar/Materials/ClearAlpha";

  // One draw of a portrait: the file, the attribute whose material draws it
  // and, for hair and beards, the hair colour index.
  struct Layer {
    PortraitAttributeType Material = PortraitAttributeType::Count;
    std::string Path;
    std::optional<int32_t> HairColour;
    bool operator==(const Layer&) const = default;
  };

  // ---- IPortraitCompositor
  void RenderPortrait(IRenderTexture& target, const std::vector<int32_t>& attributes) override;
  int32_t AttributeVariationCount(GenderType gender, PortraitAttributeType attribute) override;

  // Fills the file table and the hair palette from the text (every earlier
  // entry is dropped); a malformed text is a FormatError and leaves the
  // table as it was.
  void BuildResourcePathDictionary(std::string_view text);
  // The shared interface settings whose pivots count the hair colours; by
  // default the application's.
  void UseSettings(const ClientSharedUISetup* settings) { m_settings = settings; }

  // The draws of a portrait, in order; the base image comes right after the
  // background. Attribute values past the end of the array count as -1.
  std::vector<Layer> Layers(const std::vector<int32_t>& attributes);

  int32_t AttributeVariationFileCount(GenderType gender, PortraitAttributeType attribute);
  static bool IsRenderableAttributeType(PortraitAttributeType attribute);
  // None for an attribute without a folder; an empty list for a folder the
  // table lacks; never the female helmet hair.
  std::optional<std::vector<std::string>> AttributeVariationFilenames(GenderType gender,
                                                                      PortraitAttributeType attribute,
                                                                      bool fullPaths);
  static std::string AttributeFolderName(GenderType gender, PortraitAttributeType attribute);
  static std::optional<std::string> AttributePath(GenderType gender, PortraitAttributeType attribute);
  static std::vector<PortraitAttributeType> GetGenderAttributeRenderOrder(GenderType gender);
  bool HelmetHidesFemaleHair(int32_t helmet);
  std::optional<std::string> BaseImageFilename(GenderType gender, bool fullPath);
  // The project path of the attribute's file at the index, clamped to the
  // last file; none for a negative index or no files.
  std::optional<std::string> LayerFile(GenderType gender, PortraitAttributeType attribute, int32_t index);
  // Size of the male base image, measured once.
  engine::Vector2 TargetTextureDimensions();
  std::shared_ptr<IRenderTexture> CreateRenderTexture(int width, int height, bool mipmaps);
  std::shared_ptr<IRenderTexture> CreateRenderTexture();
  // Destroys the texture if given and alive, and drops the attribute
  // materials (made again by the next render).
  void Destroy(IRenderTexture* texture);

  const std::vector<engine::Color>& HairColors() { return Dictionary().HairColors; }
  const std::vector<float>& HairColorPivots() { return Dictionary().HairColorPivots; }
  size_t CachedMaterialCount() const { return m_attributeMaterials.size(); }

 private:
  struct Tables {
    HeraldryFileTable ResourceDictionary;
    std::vector<engine::Color> HairColors;
    std::vector<float> HairColorPivots;
  };
  Tables& Dictionary();
  const ClientSharedUISetup* Settings() const;
  engine::Material* LoadAttributeMaterial(PortraitAttributeType attribute);
  static std::string Folder(GenderType gender, std::string_view folderName, bool background);

  std::optional<Tables> m_tables;
  const ClientSharedUISetup* m_settings = nullptr;
  std::map<PortraitAttributeType, std::shared_ptr<engine::Material>> m_attributeMaterials;
  engine::Vector2 m_cachedTargetTextureDimensions{0, 0};
};

}  // namespace ZarizadirEzoder
