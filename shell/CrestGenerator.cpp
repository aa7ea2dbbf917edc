/*
 * Draws crests and realm flags into render textures from a list of attribute numbers. A crest
 * request finds or instantiates the layout template for its shape, turns the emblem and background
 * numbers into textures through a folder table read on first use, and hands both to the layout.
 * The layout builds a mask from the chosen arrangement, then paints clear, two-tone and emblem
 * passes over the target. One layout is kept between calls and replaced when the shape changes;
 * the flag path relies on the layout left by the crest drawn just before it.
 */
#include "shell/CrestGenerator.h"

#include <algorithm>
#include <utility>

#include "base/FormatError.h"
#include "engine/core/log.h"
#include "engine/core/prefab.h"
#include "engine/core/registry.h"
#include "engine/core/resources.h"
#include "engine/render/graphics.h"
#include "shell/Client.h"
#include "shell/ClientSharedUISetup.h"
#include "shell/EngineRenderTexture.h"

namespace ZarizadirEzoder {

ENGINE_COMPONENT(CrestLayout, "CrestLayout", engine::Component);

using VorudizovEdade::CrestAttributeType;

namespace {

// Attribute lists may be shorter than the enum. A missing entry reads as -1, which leads to no
// texture file, no active arrangement, or white from the palette.
int32_t Value(const std::vector<int32_t>& attributes, CrestAttributeType type) {
  const auto i = static_cast<size_t>(type);
  return i < attributes.size() ? attributes[i] : -1;
}

// The pool's texture lent to a material for one draw.
std::shared_ptr<engine::Texture> Borrowed(engine::Texture* texture) {
  // The aliasing constructor with an empty owner gives a pointer that looks set but owns nothing,
  // so dropping it does not delete the texture. The real owner must outlive the draws that use it.
  return std::shared_ptr<engine::Texture>(std::shared_ptr<void>(), texture);
}

engine::Color Palette(const ClientSharedUISetup* settings, int32_t index) {
  if (!settings || index < 0 || static_cast<size_t>(index) >= settings->CrestColours.size()) {
    engine::log::warning("crests: colour {} is outside the palette", index);
    return engine::Color::white();
  }
  return settings->CrestColours[static_cast<size_t>(index)];
}

}  // namespace

// ---- EmblemConfig -----------------------------------------------------------------------

void EmblemConfig::Resize(int32_t gridSize) {
  GridSize = std::max(gridSize, 0);
  const auto cells = static_cast<size_t>(GridSize) * static_cast<size_t>(GridSize);
  // Cells are kept by running number, not by row and column. Growing from 2 by 2 to 3 by 3 moves
  // cell 3 from row 1, column 1 to row 1, column 0; the five added cells get scale 0 and draw
  // nothing until scaled.
  Scales.resize(cells, 0.0f);
  Positions.resize(cells, engine::Vector2{0, 0});
}

// ---- CrestLayout ------------------------------------------------------------------------

void CrestLayout::SetActiveConfigIndex(int32_t index) {
  // A negative index is stored as it is and means no active arrangement. An index past the end
  // grows the list, so index 4 on a list of 2 leaves 5 entries; pointers taken from ActiveConfig()
  // earlier may dangle afterwards.
  m_emblemConfig = index;
  if (index >= 0 && EmblemConfigs.size() < static_cast<size_t>(index) + 1)
    EmblemConfigs.resize(static_cast<size_t>(index) + 1);
}

EmblemConfig* CrestLayout::ActiveConfig() {
  if (m_emblemConfig < 0 || static_cast<size_t>(m_emblemConfig) >= EmblemConfigs.size()) return nullptr;
  return &EmblemConfigs[static_cast<size_t>(m_emblemConfig)];
}

void CrestLayout::RemoveActiveConfig() {
  // The index stays put, so the following arrangement becomes the active one. After removing the
  // last in the list the index points past the end and ActiveConfig() returns null.
  if (ActiveConfig()) EmblemConfigs.erase(EmblemConfigs.begin() + m_emblemConfig);
}

void CrestLayout::MoveConfigUp() {
  if (!ActiveConfig() || m_emblemConfig == 0) return;
  std::swap(EmblemConfigs[static_cast<size_t>(m_emblemConfig)], EmblemConfigs[static_cast<size_t>(m_emblemConfig - 1)]);
  // The index follows the moved arrangement, so it stays active and repeated calls carry it on to
  // the front.
  --m_emblemConfig;
}

void CrestLayout::MoveConfigDown() {
  if (!ActiveConfig() || static_cast<size_t>(m_emblemConfig) + 1 >= EmblemConfigs.size()) return;
  std::swap(EmblemConfigs[static_cast<size_t>(m_emblemConfig)], EmblemConfigs[static_cast<size_t>(m_emblemConfig + 1)]);
  ++m_emblemConfig;
}

// Gives one vector per drawn cell: first the reciprocals of the emblem's width and height, then
// its left and bottom edges, all in fractions of the shape.
std::vector<engine::Vector4> CrestLayout::EmblemPlacements(int width, int height) {
  std::vector<engine::Vector4> placements;
  EmblemConfig* config = ActiveConfig();
  if (!config || width <= 0 || height <= 0) return placements;
  // The arrays may be shorter than GridSize asks for; resizing to the same size fills them up
  // before the loop indexes them.
  config->Resize(config->GridSize);
  const int32_t g = config->GridSize;
  if (g <= 0) return placements;
  const auto w = static_cast<float>(width), h = static_cast<float>(height);
  // A border below 1 leaves its edge at the shape's own edge (a right or
  // bottom edge at 0 would give cells of negative size).
  const float left = BorderLeft < 1 ? 0.0f : static_cast<float>(BorderLeft) / w;
  const float top = BorderTop < 1 ? 0.0f : static_cast<float>(BorderTop) / h;
  const float right = BorderRight < 1 ? 1.0f : (w - static_cast<float>(BorderRight)) / w;
  const float bottom = BorderBottom < 1 ? 1.0f : (h - static_cast<float>(BorderBottom)) / h;
  const float cw = (right - left) / static_cast<float>(g);
  const float ch = (bottom - top) / static_cast<float>(g);
  for (int32_t i = 0; i < g; ++i)
    for (int32_t j = 0; j < g; ++j) {
      const auto cell = static_cast<size_t>(i * g + j);
      const float s = config->Scales[cell];
      // Besides hiding the cell, this keeps a zero size out of the divisions below.
      if (s <= 0) continue;
      const engine::Vector2 p = config->Positions[cell];
      const float ew = cw * s, eh = ch * s;
      // Take a shape of 100 by 100, borders of 10 left and right and 20 top and bottom, and a grid
      // of 2: cells are 0.4 by 0.3. Row 0, column 1 at scale 0.5 without offset gives an emblem of
      // 0.2 by 0.15, centred by half the spare width, so x is 0.1 + 0.4 + 0.1 = 0.6.
      const float x = left + cw * static_cast<float>(j) + p.x + (cw - ew) / 2;
      // Rows count from the top but the result is measured from the bottom: in the same example 1
      // - (0.2 + 0.075) - 0.15 = 0.575. A positive p.y therefore moves the emblem down.
      const float y = 1 - (top + ch * static_cast<float>(i) + p.y + (ch - eh) / 2) - eh;
      placements.push_back({1 / ew, 1 / eh, x, y});
    }
  return placements;
}

void CrestLayout::CreateMasks(bool usingBackground) {
  // When called from CreateComposite, leaving here keeps m_combinedMask null, since the mask is
  // dropped after each crest; the later passes then get no mask texture.
  if (!ActiveConfig() || EmblemConfigs.empty() || !InnerMask || !BackgroundTexture) return;
  const int width = BackgroundTexture->width(), height = BackgroundTexture->height();
  m_combinedMask = std::make_unique<engine::RenderTexture>(width, height, 32);
  engine::Graphics::set_render_target(m_combinedMask.get());
  engine::Graphics::clear(true, true, {0, 0, 0, 0});

  std::shared_ptr<engine::Material> mixer = MaskMixerMaterial ? std::make_shared<engine::Material>(*MaskMixerMaterial) : nullptr;
  if (mixer) {
    mixer->set_texture("_InnerMask", usingBackground ? InnerMask : nullptr);
    mixer->set_texture("_TwoToneMask", TwoToneTexture);
    mixer->set_float("_VerticalUVEnd", TwoToneVerticalUVEnd);
    mixer->set_float("_XScale", TwoToneXScale);
    DrawFullTarget(*mixer);
  }
  if (EmblemTexture && MaskRemoverMaterial) {
    auto remover = std::make_shared<engine::Material>(*MaskRemoverMaterial);
    for (const engine::Vector4& placement : EmblemPlacements(width, height)) {
      remover->set_vector("_offset_ST", placement);
      DrawFullTarget(*remover, EmblemTexture);
    }
  }
  engine::Graphics::set_render_target(nullptr);
}

void CrestLayout::CreateComposite(engine::RenderTexture& target, const std::vector<int32_t>& attributes,
                                  engine::AssetRef<engine::Texture2D> pattern,
                                  engine::AssetRef<engine::Texture2D> emblem, bool usingBackground,
                                  const ClientSharedUISetup* settings) {
  // These fields must be filled before CreateMasks, which reads both textures and the active
  // arrangement from the layout rather than from parameters.
  EmblemTexture = std::move(emblem);
  TwoToneTexture = std::move(pattern);
  TwoToneColours[0] = Palette(settings, Value(attributes, CrestAttributeType::PrimaryColour));
  TwoToneColours[1] = Palette(settings, Value(attributes, CrestAttributeType::SecondaryColour));
  EmblemColour = Palette(settings, Value(attributes, CrestAttributeType::EmblemColour));
  SetActiveConfigIndex(Value(attributes, CrestAttributeType::Layout));
  CreateMasks(usingBackground);

  // CreateMasks binds its own mask and ends by unbinding it, so the target has to be bound
  // afterwards.
  engine::Graphics::set_render_target(&target);
  if (ClearMaterial) {
    auto clear = std::make_shared<engine::Material>(*ClearMaterial);
    DrawFullTarget(*clear);
  }
  const std::shared_ptr<engine::Texture> mask = Borrowed(m_combinedMask.get());
  auto setTextures = [&](engine::Material& material) {
    material.set_main_texture(usingBackground ? BackgroundTexture : nullptr);
    material.set_texture("_CombinedMaskTex", m_combinedMask ? mask : nullptr);
    material.set_texture("_SoftlightTex", usingBackground ? LightTexture : nullptr);
    material.set_texture("_ScreenTex", usingBackground ? TranslucenceTexture : nullptr);
  };
  if (TwoToneMaterial) {
    auto tone = std::make_shared<engine::Material>(*TwoToneMaterial);
    setTextures(*tone);
    tone->set_color("_ToneColour1", TwoToneColours[0]);
    tone->set_color("_ToneColour2", TwoToneColours[1]);
    DrawFullTarget(*tone);
  }
  if (EmblemMaterial) {
    auto pass = std::make_shared<engine::Material>(*EmblemMaterial);
    setTextures(*pass);
    pass->set_color("_EmblemColor", EmblemColour);
    DrawFullTarget(*pass);
  }
  engine::Graphics::set_render_target(nullptr);
  // The mask lives for one crest. It must outlast the passes above, as they hold just a borrowed
  // pointer to it.
  m_combinedMask.reset();
}

void CrestLayout::CreateRealmFlag(engine::Material& material, engine::RenderTexture& flagTexture,
                                  const std::vector<int32_t>& attributes, engine::RenderTexture& crestTexture,
                                  const ClientSharedUISetup* settings) {
  // The colours are looked up again because RenderFlag may have changed the secondary one since
  // the crest was drawn.
  TwoToneColours[0] = Palette(settings, Value(attributes, CrestAttributeType::PrimaryColour));
  TwoToneColours[1] = Palette(settings, Value(attributes, CrestAttributeType::SecondaryColour));
  engine::Graphics::set_render_target(&flagTexture);
  material.set_color("_ToneColour1", TwoToneColours[0]);
  material.set_color("_ToneColour2", TwoToneColours[1]);
  DrawFullTarget(material, Borrowed(&crestTexture));
  engine::Graphics::set_render_target(nullptr);
}

void CrestLayout::Destroy() {
  if (m_combinedMask) {
    m_combinedMask->release();
    m_combinedMask.reset();
  }
  if (engine::SceneObject* object = scene_object()) engine::destroy_now(object);
}

// ---- CrestGenerator ---------------------------------------------------------------------

const ClientSharedUISetup* CrestGenerator::Settings() const {
  return m_uiSettings ? m_uiSettings : Client::Instance().SharedUISettings();
}

HeraldryFileTable& CrestGenerator::Dictionary() {
  if (m_table) return *m_table;
  // The empty table is stored before reading, so a missing or malformed asset is reported once and
  // later calls get the empty table instead of trying again.
  m_table.emplace();
  const auto text = engine::Resources::load<engine::TextData>("CrestTextureDictionary");
  if (!text) {
    engine::log::error("crests: the text asset CrestTextureDictionary is missing; crests have no pattern or emblem");
    return *m_table;
  }
  try {
    BuildResourcePathDictionary(text->text());
  } catch (const FormatError& error) {
    engine::log::error("crests: CrestTextureDictionary does not read: {}", error.what());
  }
  return *m_table;
}

void CrestGenerator::BuildResourcePathDictionary(std::string_view text) {
  HeraldryWords words(text);
  HeraldryFileTable read;
  // The count says one folder fewer than follow.
  const int32_t folders = words.NextCount("the folder count");
  // A count of 2 reads three folders, and 0 still reads one.
  for (int32_t i = 0; i <= folders; ++i) words.ReadFolder(read);
  // The table is replaced after the whole text has been read. A FormatError part way leaves the
  // former table as it was, which in Dictionary() is the empty one.
  m_table = std::move(read);
}

int32_t CrestGenerator::CrestColourCount() {
  const ClientSharedUISetup* settings = Settings();
  return settings ? static_cast<int32_t>(settings->CrestColours.size()) : 0;
}

engine::Color CrestGenerator::PaletteColour(const std::vector<int32_t>& attributes, CrestAttributeType type) {
  return Palette(Settings(), Value(attributes, type));
}

engine::Color CrestGenerator::PrimaryColour(const std::vector<int32_t>& attributes) {
  return PaletteColour(attributes, CrestAttributeType::PrimaryColour);
}

engine::Color CrestGenerator::SecondaryColour(const std::vector<int32_t>& attributes) {
  return PaletteColour(attributes, CrestAttributeType::SecondaryColour);
}

engine::Color CrestGenerator::PrimarySoldierColour(const std::vector<int32_t>& attributes) {
  const ClientSharedUISetup* settings = Settings();
  const int32_t index = Value(attributes, CrestAttributeType::PrimaryColour);
  if (!settings || index < 0 || static_cast<size_t>(index) >= settings->CrestMenColours.size())
    return engine::Color::white();
  return settings->CrestMenColours[static_cast<size_t>(index)];
}

engine::Vector2 CrestGenerator::RandomIndexColorsBasedOn(int32_t index) {
  const ClientSharedUISetup* settings = Settings();
  if (!settings || index < 0 || static_cast<size_t>(index) >= settings->CrestRandomColours.size()) return {0, 0};
  return settings->CrestRandomColours[static_cast<size_t>(index)];
}

bool CrestGenerator::IsallowedColourCombo(int32_t colour1, int32_t colour2) {
  const ClientSharedUISetup* settings = Settings();
  return settings ? settings->IsallowedColourCombo(colour1, colour2) : colour1 != colour2;
}

int32_t CrestGenerator::AttributeVariationCount(CrestAttributeType attribute) {
  switch (attribute) {
    case CrestAttributeType::Background:
    case CrestAttributeType::Emblem: {
      const auto files = AttributeVariationFilenames(attribute, false, false);
      return files ? static_cast<int32_t>(files->size()) : 0;
    }
    case CrestAttributeType::PrimaryColour:
    case CrestAttributeType::SecondaryColour:
    case CrestAttributeType::EmblemColour: return CrestColourCount();
    case CrestAttributeType::Layout: {
      // The arrangements of the banner's template.
      const ClientSharedUISetup* settings = Settings();
      // Entry 0 stands for all shapes here. The template is asked, not the live layout, whose list
      // may have grown through SetActiveConfigIndex.
      if (!settings || settings->CrestLayouts.empty() || !settings->CrestLayouts[0]) return 0;
      const engine::SceneObject* root = settings->CrestLayouts[0]->root();
      const CrestLayout* layout = root ? root->get_component<CrestLayout>() : nullptr;
      return layout ? static_cast<int32_t>(layout->EmblemConfigs.size()) : 0;
    }
    default: return 0;
  }
}

std::string CrestGenerator::AttributeFolderName(CrestAttributeType attribute) {
  if (attribute == CrestAttributeType::Background) return "Background";
  if (attribute == CrestAttributeType::Emblem) return "Emblem";
  return "";
}

std::optional<std::string> CrestGenerator::AttributePath(CrestAttributeType attribute) {
  const std::string name = AttributeFolderName(attribute);
  if (name.empty()) return std::nullopt;
  return std::string(BaseFolder) + name + "/";
}

std::optional<std::vector<std::string>> CrestGenerator::AttributeVariationFilenames(CrestAttributeType attribute,
                                                                                    bool fullPaths, bool ignoreTable) {
  const std::optional<std::string> folder = AttributePath(attribute);
  // No value means the attribute has no folder, such as a colour; an empty list means it has one
  // but no names are known for it.
  if (!folder) return std::nullopt;
  std::vector<std::string> files;
  if (ignoreTable) return files;
  const HeraldryFileTable& table = Dictionary();
  const auto entry = table.find(*folder);
  if (entry == table.end()) return files;
  for (const std::string& name : entry->second) files.push_back(fullPaths ? *folder + name : name);
  return files;
}

std::optional<std::string> CrestGenerator::LayerFile(CrestAttributeType attribute, int32_t index) {
  if (index < 0) return std::nullopt;
  const auto files = AttributeVariationFilenames(attribute, true, false);
  if (!files || files->empty()) return std::nullopt;
  // An index past the end takes the last file: with 4 files, 9 reads entry 3.
  return (*files)[std::min(static_cast<size_t>(index), files->size() - 1)];
}

engine::AssetRef<engine::Texture2D> CrestGenerator::LoadTexture(CrestAttributeType attribute, int32_t index) {
  const std::optional<std::string> file = LayerFile(attribute, index);
  return file ? LoadHeraldryTexture(*file) : nullptr;
}

void CrestGenerator::DestroyLayout() {
  if (CrestLayout* layout = m_layout.get()) layout->Destroy();
  m_layout = nullptr;
  m_previewType = CrestPreviewType::None;
}

CrestLayout* CrestGenerator::EnsureLayout(CrestPreviewType shape) {
  if (m_layout.get() && m_previewType != shape) DestroyLayout();
  if (m_layout.get()) return m_layout.get();
  const ClientSharedUISetup* settings = Settings();
  const auto index = static_cast<size_t>(shape);
  if (!settings || index >= settings->CrestLayouts.size() || !settings->CrestLayouts[index]) {
    engine::log::warning("crests: no layout template for the {} shape", engine::EnumNames<CrestPreviewType>::to_string(shape));
    return nullptr;
  }
  engine::SceneObject* object = engine::instantiate(*settings->CrestLayouts[index]);
  CrestLayout* layout = object ? object->get_component<CrestLayout>() : nullptr;
  if (!layout) {
    engine::log::warning("crests: the {} layout template has no CrestLayout", engine::EnumNames<CrestPreviewType>::to_string(shape));
    if (object) engine::destroy_now(object);
    return nullptr;
  }
  ++m_layoutsMade;
  // The shape is not recorded here; RenderCrest sets m_previewType after success. A caller that
  // skips this would see the layout rebuilt on its next request.
  m_layout = layout;
  return layout;
}

void CrestGenerator::RenderCrest(CrestPreviewType shape, const std::vector<int32_t>& attributes,
                                 engine::RenderTexture& target, bool usingBackground) {
  CrestLayout* layout = EnsureLayout(shape);
  if (!layout) return;
  m_previewType = shape;
  engine::AssetRef<engine::Texture2D> emblem = LoadTexture(CrestAttributeType::Emblem, Value(attributes, CrestAttributeType::Emblem));
  engine::AssetRef<engine::Texture2D> pattern =
      LoadTexture(CrestAttributeType::Background, Value(attributes, CrestAttributeType::Background));
  // Tested after the loads, so without graphics the layout and textures are still resolved and
  // just the drawing is skipped.
  if (!engine::Graphics::available()) return;
  layout->CreateComposite(target, attributes, std::move(pattern), std::move(emblem), usingBackground, Settings());
}

void CrestGenerator::RenderCrest(IRenderTexture& target, const std::vector<int32_t>& attributes,
                                 CrestPreviewType shape) {
  auto* engineTarget = dynamic_cast<EngineRenderTexture*>(&target);
  if (!engineTarget || !engineTarget->Texture()) return;
  RenderCrest(shape, attributes, *engineTarget->Texture(), true);
}

void CrestGenerator::RenderFlag(const std::vector<int32_t>& attributes, engine::Material& flagsMaterial,
                                engine::Material* compositeMaterial) {
  std::vector<int32_t> copy = attributes;
  // The flag is drawn into the material's own main texture, which must be a render texture; with
  // any other kind nothing happens.
  auto* flag = dynamic_cast<engine::RenderTexture*>(flagsMaterial.main_texture().get());
  if (!flag || !engine::Graphics::available()) return;
  engine::RenderTexture crest(flag->width(), flag->height(), 0);
  // "RT Flag Temp"
  RenderCrest(CrestPreviewType::Banner, copy, crest, false);
  // A plain pattern flies in one colour.
  const auto secondary = static_cast<size_t>(CrestAttributeType::SecondaryColour);
  const auto primary = static_cast<size_t>(CrestAttributeType::PrimaryColour);
  // Done after the crest is drawn, so the crest keeps both colours and just the flag pass changes.
  // With primary 3 and secondary 7, pattern 0 flies 3 and 3. An absent pattern reads as -1 and
  // changes nothing; the size test guards the write.
  if (Value(copy, CrestAttributeType::Background) == 0 && copy.size() > secondary) copy[secondary] = copy[primary];
  // This is the banner layout RenderCrest has just ensured, or null when no template could be
  // used, in which case the flag texture stays untouched.
  if (CrestLayout* layout = m_layout.get(); layout && compositeMaterial) {
    auto material = std::make_shared<engine::Material>(*compositeMaterial);
    layout->CreateRealmFlag(*material, *flag, copy, crest, Settings());
  }
  crest.release();
}

engine::Vector2 CrestGenerator::TargetTextureDimensions() {
  // A size of 0 by 0 marks it as not yet measured, so a failed load is tried again on the next
  // call. Background file 0 sets the size for the whole folder.
  if (m_cachedTargetTextureDimensions.x == 0 && m_cachedTargetTextureDimensions.y == 0) {
    if (engine::AssetRef<engine::Texture2D> texture = LoadTexture(CrestAttributeType::Background, 0)) {
      m_cachedTargetTextureDimensions = {static_cast<float>(texture->width()), static_cast<float>(texture->height())};
      engine::Resources::unload(texture);
    }
  }
  return m_cachedTargetTextureDimensions;
}

std::shared_ptr<IRenderTexture> CrestGenerator::CreateRenderTexture(int width, int height, bool mipmaps) {
  auto texture = std::make_unique<engine::RenderTexture>(width, height, 0);
  texture->mipmaps = mipmaps;
  texture->auto_mips = mipmaps;
  texture->create();
  return std::make_shared<EngineRenderTexture>(std::move(texture));
}

std::shared_ptr<IRenderTexture> CrestGenerator::CreateRenderTexture() {
  const engine::Vector2 size = TargetTextureDimensions();
  return CreateRenderTexture(static_cast<int>(size.x), static_cast<int>(size.y), false);
}

void CrestGenerator::Destroy(IRenderTexture* texture) {
  if (texture && texture->IsCreated()) {
    texture->Release();
    texture->Destroy();
  }
  // Runs even for a null or uncreated texture: the cached layout goes as well, and the next crest
  // instantiates a new one.
  DestroyLayout();
}

}  // namespace ZarizadirEzoder
