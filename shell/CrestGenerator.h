#pragma once
// The crest compositor: a player's crest (pattern, two tones, emblem, emblem
// colour and emblem arrangement) drawn in one of three shapes into a render
// texture, and the realm flag drawn from it. Each shape is a layout object
// template (a CrestLayout and its art and materials) listed by the shared
// interface settings; the one instance in use is kept until another shape is
// drawn. The pattern and emblem files come from the text asset
// "CrestTextureDictionary". Main thread only.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/render/material.h"
#include "engine/render/texture.h"
#include "shell/ClientServices.h"
#include "shell/HeraldryDrawing.h"
#include "tuning/AvatarTypes.h"

namespace ZarizadirEzoder {

class ClientSharedUISetup;

// One emblem arrangement: a GridSize x GridSize grid, row by row from the
// top, with a scale (0 or less: no emblem) and an offset per cell.
struct EmblemConfig {
  std::string Name;
  int32_t GridSize = 1;
  std::vector<float> Scales{0.0f};
  std::vector<engine::Vector2> Positions{engine::Vector2{0, 0}};

  // Sets the grid size and sizes both arrays to its square, keeping entries.
  void Resize(int32_t gridSize);

  template <class V>
  void visit(V& v) {
    v("Name", Name);
    v("GridSize", GridSize);
    v("Scales", Scales);
    v("Positions", Positions);
  }
};

// The art, materials and emblem arrangements of one crest shape.
class CrestLayout : public engine::Component {
 public:
  // Working values of the render in progress.
  engine::Color EmblemColour = engine::Color::white();
  engine::Color TwoToneColours[2] = {engine::Color::white(), engine::Color::white()};

  // Margins of the emblem area inside the shape, in pixels of the shape's art.
  int32_t BorderLeft = 0;
  int32_t BorderRight = 0;
  int32_t BorderTop = 0;
  int32_t BorderBottom = 0;
  engine::AssetRef<engine::Material> ClearMaterial;
  engine::AssetRef<engine::Texture2D> BackgroundTexture;
  engine::AssetRef<engine::Material> EmblemMaterial;
  engine::AssetRef<engine::Texture2D> EmblemTexture;
  engine::AssetRef<engine::Material> TwoToneMaterial;
  engine::AssetRef<engine::Texture2D> TwoToneTexture;
  float TwoToneVerticalUVEnd = 1;
  float TwoToneXScale = 1;
  engine::AssetRef<engine::Texture2D> InnerMask;
  engine::AssetRef<engine::Texture2D> TranslucenceTexture;
  engine::AssetRef<engine::Texture2D> LightTexture;
  engine::AssetRef<engine::Material> MaskMixerMaterial;
  engine::AssetRef<engine::Material> MaskRemoverMaterial;
  std::vector<EmblemConfig> EmblemConfigs{EmblemConfig{}};

  // Paints the crest into the target: the mask first, then the clear, tone
  // and emblem passes.
  void CreateComposite(engine::RenderTexture& target, const std::vector<int32_t>& attributes,
                       engine::AssetRef<engine::Texture2D> pattern, engine::AssetRef<engine::Texture2D> emblem,
                       bool usingBackground, const ClientSharedUISetup* settings);
  void CreateMasks(bool usingBackground);
  // The realm flag from a drawn crest, through the material.
  void CreateRealmFlag(engine::Material& material, engine::RenderTexture& flagTexture,
                       const std::vector<int32_t>& attributes, engine::RenderTexture& crestTexture,
                       const ClientSharedUISetup* settings);
  // Frees the mask and the layout's object.
  void Destroy();

  // The "_offset_ST" of every emblem copy of the active arrangement on a
  // width x height mask: (1 / w, 1 / h, x, y) in texture units, y up.
  std::vector<engine::Vector4> EmblemPlacements(int width, int height);

  void SetActiveConfigIndex(int32_t index);
  int32_t ActiveConfigIndex() const { return m_emblemConfig; }
  EmblemConfig* ActiveConfig();
  void AddConfig() { EmblemConfigs.emplace_back(); }
  void RemoveActiveConfig();
  void MoveConfigUp();
  void MoveConfigDown();
  engine::RenderTexture* CombinedMask() const { return m_combinedMask.get(); }

  template <class V>
  void visit(V& v) {
    v("BorderLeft", BorderLeft);
    v("BorderRight", BorderRight);
    v("BorderTop", BorderTop);
    v("BorderBottom", BorderBottom);
    v("ClearMaterial", ClearMaterial);
    v("BackgroundTexture", BackgroundTexture);
    v("EmblemMaterial", EmblemMaterial);
    v("TwoToneMaterial", TwoToneMaterial);
    v("TwoToneVerticalUVEnd", TwoToneVerticalUVEnd);
    v("TwoToneXScale", TwoToneXScale);
    v("InnerMask", InnerMask);
    v("TranslucenceTexture", TranslucenceTexture);
    v("LightTexture", LightTexture);
    v("MaskMixerMaterial", MaskMixerMaterial);
    v("MaskRemoverMaterial", MaskRemoverMaterial);
    v("EmblemConfigs", EmblemConfigs);
  }

 private:
  std::unique_ptr<engine::RenderTexture> m_combinedMask;
  int32_t m_emblemConfig = 0;
};

class CrestGenerator final : public ICrestCompositor {
 public:
  using CrestAttributeType = VorudizovEdade::CrestAttributeType;

  static constexpr std::string_view BaseFolder = "Assets/Resources/Crest/";

  // ---- ICrestCompositor
  void RenderCrest(IRenderTexture& target, const std::vector<int32_t>& attributes, CrestPreviewType shape) override;
  void RenderFlag(const std::vector<int32_t>& attributes, engine::Material& flagsMaterial,
                  engine::Material* compositeMaterial) override;
  int32_t AttributeVariationCount(CrestAttributeType attribute) override;
  engine::Color PrimaryColour(const std::vector<int32_t>& attributes) override;
  engine::Color SecondaryColour(const std::vector<int32_t>& attributes) override;

  // Draws into an engine render texture; `usingBackground` false leaves the
  // shape's art out (the flag).
  void RenderCrest(CrestPreviewType shape, const std::vector<int32_t>& attributes, engine::RenderTexture& target,
                   bool usingBackground);

  // The table of files from the text (every earlier entry is dropped); a
  // malformed text is a FormatError and leaves the table as it was.
  void BuildResourcePathDictionary(std::string_view text);
  void UseSettings(const ClientSharedUISetup* settings) { m_uiSettings = settings; }

  int32_t CrestColourCount();
  engine::Color PrimarySoldierColour(const std::vector<int32_t>& attributes);
  engine::Vector2 RandomIndexColorsBasedOn(int32_t index);
  bool IsallowedColourCombo(int32_t colour1, int32_t colour2);
  std::optional<std::vector<std::string>> AttributeVariationFilenames(CrestAttributeType attribute, bool fullPaths,
                                                                      bool ignoreTable);
  static std::string AttributeFolderName(CrestAttributeType attribute);
  static std::optional<std::string> AttributePath(CrestAttributeType attribute);
  // The project path of the attribute's file at the index, clamped to the
  // last file; none for a negative index or no files.
  std::optional<std::string> LayerFile(CrestAttributeType attribute, int32_t index);
  engine::AssetRef<engine::Texture2D> LoadTexture(CrestAttributeType attribute, int32_t index);
  engine::Vector2 TargetTextureDimensions();
  std::shared_ptr<IRenderTexture> CreateRenderTexture(int width, int height, bool mipmaps);
  std::shared_ptr<IRenderTexture> CreateRenderTexture();
  // Destroys the texture if given and alive, and the cached layout instance.
  void Destroy(IRenderTexture* texture);

  // The layout instance in use, and the number made so far.
  CrestLayout* Layout() const { return m_layout.get(); }
  CrestPreviewType LayoutShape() const { return m_previewType; }
  int LayoutsMade() const { return m_layoutsMade; }

 private:
  HeraldryFileTable& Dictionary();
  const ClientSharedUISetup* Settings() const;
  engine::Color PaletteColour(const std::vector<int32_t>& attributes, CrestAttributeType type);
  CrestLayout* EnsureLayout(CrestPreviewType shape);
  void DestroyLayout();

  std::optional<HeraldryFileTable> m_table;
  const ClientSharedUISetup* m_uiSettings = nullptr;
  engine::Handle<CrestLayout> m_layout;
  CrestPreviewType m_previewType = CrestPreviewType::None;
  int m_layoutsMade = 0;
  engine::Vector2 m_cachedTargetTextureDimensions{0, 0};
};

}  // namespace ZarizadirEzoder
