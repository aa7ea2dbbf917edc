/*
 * Composes a portrait from a vector of attribute values, indexed by PortraitAttributeType, by
 * stacking texture layers. The text asset PortraitTextureDictionary is read once, on first need,
 * into a table of folders and files plus a hair palette. Layers turns the attribute values into an
 * ordered list of files with the help of that table, and RenderPortrait draws the list into a
 * temporary composite and then through a final material into the target. Tables, materials and the
 * measured texture size are cached in the generator between calls.
 */
#include "shell/PortraitGenerator.h"

#include <algorithm>

#include "base/FormatError.h"
#include "engine/core/log.h"
#include "engine/core/resources.h"
#include "engine/render/graphics.h"
#include "shell/Client.h"
#include "shell/ClientSharedUISetup.h"
#include "shell/EngineRenderTexture.h"

namespace ZarizadirEzoder {

using VorudizovEdade::GenderType;
using VorudizovEdade::PortraitAttributeType;

namespace {

bool EndsWith(std::string_view text, std::string_view suffix) {
  return text.size() >= suffix.size() && text.substr(text.size() - suffix.size()) == suffix;
}

// Yields -1, the value for no choice, when the vector is too short to hold the attribute.
int32_t Value(const std::vector<int32_t>& attributes, PortraitAttributeType type) {
  const auto i = static_cast<size_t>(type);
  return i < attributes.size() ? attributes[i] : -1;
}

}  // namespace

// A settings object held by the generator takes precedence over the client's shared one.
const ClientSharedUISetup* PortraitGenerator::Settings() const {
  return m_settings ? m_settings : Client::Instance().SharedUISettings();
}

PortraitGenerator::Tables& PortraitGenerator::Dictionary() {
  if (m_tables) return *m_tables;
  // The tables exist before anything is loaded, so a missing or unreadable asset is reported once
  // and not tried again on every call.
  m_tables.emplace();
  if (const ClientSharedUISetup* settings = Settings()) {
    // This palette stays in use only if the asset cannot be read; a successful read replaces the
    // tables as a whole.
    m_tables->HairColors = settings->AvatarHairColours;
    m_tables->HairColorPivots = settings->AvatarHairColourPivots;
  }
  const auto text = engine::Resources::load<engine::TextData>("PortraitTextureDictionary");
  if (!text) {
    engine::log::error("portraits: the text asset PortraitTextureDictionary is missing; portraits stay empty");
    return *m_tables;
  }
  try {
    BuildResourcePathDictionary(text->text());
  } catch (const FormatError& error) {
    engine::log::error("portraits: PortraitTextureDictionary does not read: {}", error.what());
  }
  return *m_tables;
}

// Reads the asset strictly in sequence: folders, hair pivots, hair colours, then more folders. The
// order of the calls is the file format, so none of them can be moved.
void PortraitGenerator::BuildResourcePathDictionary(std::string_view text) {
  HeraldryWords words(text);
  // Filled apart from m_tables and moved in at the end, so a FormatError halfway leaves the
  // earlier tables intact.
  Tables read;
  words.ReadFolder(read.ResourceDictionary, 2);
  const int32_t pivots = words.NextCount("the hair pivot count");
  for (int32_t i = 0; i < pivots; ++i) read.HairColorPivots.push_back(words.NextFloat("a hair pivot"));
  const int32_t colours = words.NextCount("the hair colour count");
  for (int32_t i = 0; i < colours; ++i) {
    const float r = words.NextFloat("red"), g = words.NextFloat("green"), b = words.NextFloat("blue");
    // The colours form one flat list in which three in a row belong to one pivot; alpha is fixed
    // at 1.
    read.HairColors.push_back({r, g, b, 1});
  }
  words.ReadFolder(read.ResourceDictionary, 1);
  words.ReadFolder(read.ResourceDictionary, 1);
  const int32_t folders = words.NextCount("the folder count");
  for (int32_t i = 0; i < folders; ++i) words.ReadFolder(read.ResourceDictionary);
  m_tables = std::move(read);
}

// Gender and hair colour have no files of their own: the first has two values, the second one for
// each pivot in the settings, or 0 without settings. Everything else is counted by its files.
int32_t PortraitGenerator::AttributeVariationCount(GenderType gender, PortraitAttributeType attribute) {
  if (attribute == PortraitAttributeType::Gender) return 2;
  if (attribute == PortraitAttributeType::HairColour) {
    const ClientSharedUISetup* settings = Settings();
    return settings ? static_cast<int32_t>(settings->AvatarHairColourPivots.size()) : 0;
  }
  return AttributeVariationFileCount(gender, attribute);
}

int32_t PortraitGenerator::AttributeVariationFileCount(GenderType gender, PortraitAttributeType attribute) {
  const auto files = AttributeVariationFilenames(gender, attribute, false);
  return files ? static_cast<int32_t>(files->size()) : 0;
}

// Gender and hair colour only steer how other attributes are drawn and never form a layer.
bool PortraitGenerator::IsRenderableAttributeType(PortraitAttributeType attribute) {
  return attribute != PortraitAttributeType::Gender && attribute != PortraitAttributeType::HairColour;
}

// An empty name means that there is no folder, as for a woman's facial hair; AttributePath turns
// it into nullopt.
std::string PortraitGenerator::AttributeFolderName(GenderType gender, PortraitAttributeType attribute) {
  switch (attribute) {
    case PortraitAttributeType::Background: return "POR_backgrounds";
    case PortraitAttributeType::Clothes: return "Clothes";
    case PortraitAttributeType::Face: return "Face";
    case PortraitAttributeType::FacialHair: return gender == GenderType::Male ? "Beard" : "";
    case PortraitAttributeType::HairStyle: return "Hair";
    case PortraitAttributeType::Helmet: return "Hat";
    default: return "";
  }
}

// Backgrounds are shared by both genders and skip the gender part; a man's helmets lie in
// BaseFolder followed by POR_Male/Hat/. The closing slash is needed both for the table lookup and
// for putting a file name behind it.
std::string PortraitGenerator::Folder(GenderType gender, std::string_view folderName, bool background) {
  std::string folder(BaseFolder);
  if (!background) folder += gender == GenderType::Male ? "POR_Male/" : "POR_Female/";
  folder += folderName;
  folder += "/";
  return folder;
}

std::optional<std::string> PortraitGenerator::AttributePath(GenderType gender, PortraitAttributeType attribute) {
  const std::string name = AttributeFolderName(gender, attribute);
  if (name.empty()) return std::nullopt;
  return Folder(gender, name, attribute == PortraitAttributeType::Background);
}

// Returns nullopt if the attribute has no folder for this gender, but an empty list if the folder
// is merely not in the table.
std::optional<std::vector<std::string>> PortraitGenerator::AttributeVariationFilenames(
    GenderType gender, PortraitAttributeType attribute, bool fullPaths) {
  const std::optional<std::string> folder = AttributePath(gender, attribute);
  if (!folder) return std::nullopt;
  std::vector<std::string> files;
  const HeraldryFileTable& table = Dictionary().ResourceDictionary;
  const auto entry = table.find(*folder);
  if (entry == table.end()) return files;
  for (const std::string& name : entry->second) {
    // The hair worn under a helmet is picked by Layers and not by index, so it is left out here.
    // Attribute values count the remaining files only.
    if (name.rfind(FemaleHelmetHairFilename, 0) == 0) continue;
    files.push_back(fullPaths ? *folder + name : name);
  }
  return files;
}

// The order runs from back to front: a woman's clothes cover her hair, while a man's hair lies
// over his clothes. Background must stay first, directly before another entry, because Layers
// inserts the base image right after it.
std::vector<PortraitAttributeType> PortraitGenerator::GetGenderAttributeRenderOrder(GenderType gender) {
  using T = PortraitAttributeType;
  if (gender == GenderType::Male) return {T::Background, T::Clothes, T::Face, T::FacialHair, T::HairStyle, T::Helmet};
  return {T::Background, T::Face, T::HairStyle, T::Clothes, T::Helmet};
}

std::optional<std::string> PortraitGenerator::LayerFile(GenderType gender, PortraitAttributeType attribute,
                                                        int32_t index) {
  if (index < 0) return std::nullopt;
  const auto files = AttributeVariationFilenames(gender, attribute, true);
  if (!files || files->empty()) return std::nullopt;
  // An index past the end takes the last file: with four files, 9 gives the file at index 3.
  return (*files)[std::min(static_cast<size_t>(index), files->size() - 1)];
}

// The helmet's file name decides: one ending in no_hair.png or no_hair.tga leaves no hair visible.
// The index is clamped by LayerFile first, so the test concerns the file that is really drawn.
bool PortraitGenerator::HelmetHidesFemaleHair(int32_t helmet) {
  const std::optional<std::string> file = LayerFile(GenderType::Female, PortraitAttributeType::Helmet, helmet);
  return file && (EndsWith(*file, "no_hair.png") || EndsWith(*file, "no_hair.tga"));
}

// The first file of the gender's Base folder; nullopt if the folder is not in the table or is
// empty.
std::optional<std::string> PortraitGenerator::BaseImageFilename(GenderType gender, bool fullPath) {
  const std::string folder = Folder(gender, "Base", false);
  const HeraldryFileTable& table = Dictionary().ResourceDictionary;
  const auto entry = table.find(folder);
  if (entry == table.end() || entry->second.empty()) return std::nullopt;
  return fullPath ? folder + entry->second.front() : entry->second.front();
}

std::vector<PortraitGenerator::Layer> PortraitGenerator::Layers(const std::vector<int32_t>& attributes) {
  const GenderType gender = Value(attributes, PortraitAttributeType::Gender) != 0 ? GenderType::Female : GenderType::Male;
  const int32_t helmet = Value(attributes, PortraitAttributeType::Helmet);
  const bool helmetOn = helmet != -1;
  // A man's helmet always hides his hair; a woman's does so only if its file says so. Otherwise
  // her hair style is replaced by the special helmet hair below.
  const bool hairHidden = helmetOn && (gender == GenderType::Male || HelmetHidesFemaleHair(helmet));
  const int32_t hairColour = Value(attributes, PortraitAttributeType::HairColour);

  std::vector<Layer> layers;
  std::optional<PortraitAttributeType> previous;
  for (PortraitAttributeType type : GetGenderAttributeRenderOrder(gender)) {
    // This runs at the entry after Background, so the base image is added even when no background
    // was chosen. It takes that entry's type, Clothes or Face, merely to select the non-hair
    // material, and has no hair colour.
    if (previous == PortraitAttributeType::Background)
      if (std::optional<std::string> base = BaseImageFilename(gender, true)) layers.push_back({type, *base, {}});
    previous = type;
    const int32_t value = Value(attributes, type);
    // Tested before the helmet case, so a woman without a hair style gets no helmet hair either.
    if (value < 0) continue;
    std::optional<std::string> file;
    if (type == PortraitAttributeType::HairStyle && helmetOn) {
      if (hairHidden) continue;
      file = std::string(FemaleHelmetHairPath);
    } else {
      file = LayerFile(gender, type, value);
    }
    if (!file) continue;
    const bool hair = type == PortraitAttributeType::FacialHair || type == PortraitAttributeType::HairStyle;
    // Only facial hair and hair style carry a colour; for other layers the empty optional makes
    // RenderPortrait skip the palette.
    layers.push_back({type, *file, hair ? std::optional<int32_t>(hairColour) : std::nullopt});
  }
  return layers;
}

// Each attribute gets its own instance, though only two material paths exist. A failed load leaves
// the slot empty, so the next call tries again.
engine::Material* PortraitGenerator::LoadAttributeMaterial(PortraitAttributeType attribute) {
  auto& cached = m_attributeMaterials[attribute];
  if (!cached) {
    const bool hair = attribute == PortraitAttributeType::FacialHair || attribute == PortraitAttributeType::HairStyle;
    cached = InstantiateHeraldryMaterial(hair ? HairMaterialPath : AttributeMaterialPath);
  }
  return cached.get();
}

void PortraitGenerator::RenderPortrait(IRenderTexture& target, const std::vector<int32_t>& attributes) {
  auto* engineTarget = dynamic_cast<EngineRenderTexture*>(&target);
  // Without an engine texture to draw into, or without graphics, the target is left untouched.
  if (!engineTarget || !engineTarget->Texture() || !engine::Graphics::available()) return;
  engine::RenderTexture& output = *engineTarget->Texture();
  const std::vector<Layer> layers = Layers(attributes);
  const Tables& tables = Dictionary();

  // Borrowed from the pool at the size of the target; it must be released at the end, after the
  // last draw that reads it.
  engine::RenderTexture* composite = engine::RenderTexture::acquire_temporary(output.width(), output.height(), 0);
  engine::Graphics::set_render_target(composite);
  // A fresh start: the premultiplied layers build the composite's alpha.
  engine::Graphics::clear(false, true, {0, 0, 0, 0});
  for (const Layer& layer : layers) {
    engine::Material* material = LoadAttributeMaterial(layer.Material);
    if (!material) continue;
    const engine::AssetRef<engine::Texture2D> texture = LoadHeraldryTexture(layer.Path);
    if (!texture) continue;
    if (layer.HairColour) {
      const int32_t c = *layer.HairColour;
      // Colour c needs three palette entries and one pivot: for c = 2 these are colours 6, 7 and 8
      // and pivot 2, so at least nine colours and three pivots must exist.
      if (c >= 0 && static_cast<size_t>(3 * c + 2) < tables.HairColors.size() &&
          static_cast<size_t>(c) < tables.HairColorPivots.size()) {
        material->set_color("_LightColour", tables.HairColors[static_cast<size_t>(3 * c)]);
        material->set_color("_MediumColour", tables.HairColors[static_cast<size_t>(3 * c + 1)]);
        material->set_color("_DarkColour", tables.HairColors[static_cast<size_t>(3 * c + 2)]);
        material->set_float("_MediumPosition", tables.HairColorPivots[static_cast<size_t>(c)]);
      } else {
        engine::log::warning("portraits: hair colour {} is outside the palette", c);
      }
    }
    DrawFullTarget(*material, texture);
  }

  // The target changes only now, since the composite has to be complete before it is read as a
  // texture.
  engine::Graphics::set_render_target(&output);
  if (std::shared_ptr<engine::Material> clear = InstantiateHeraldryMaterial(ClearAlphaMaterialPath)) {
    // The pool owns the composite; the material only borrows it for this draw.
    DrawFullTarget(*clear, std::shared_ptr<engine::Texture>(std::shared_ptr<void>(), composite));
  }
  engine::RenderTexture::release_temporary(composite);
}

engine::Vector2 PortraitGenerator::TargetTextureDimensions() {
  // A size of 0 by 0 marks one not yet measured, so a failed load is tried again on the next call.
  if (m_cachedTargetTextureDimensions.x == 0 && m_cachedTargetTextureDimensions.y == 0) {
    if (std::optional<std::string> base = BaseImageFilename(GenderType::Male, true)) {
      if (engine::AssetRef<engine::Texture2D> texture = LoadHeraldryTexture(*base)) {
        m_cachedTargetTextureDimensions = {static_cast<float>(texture->width()), static_cast<float>(texture->height())};
        // Only the dimensions are needed, so the texture is given back as soon as they are stored.
        engine::Resources::unload(texture);
      }
    }
  }
  return m_cachedTargetTextureDimensions;
}

std::shared_ptr<IRenderTexture> PortraitGenerator::CreateRenderTexture(int width, int height, bool mipmaps) {
  auto texture = std::make_unique<engine::RenderTexture>(width, height, 0);
  texture->mipmaps = mipmaps;
  texture->auto_mips = mipmaps;
  texture->create();
  return std::make_shared<EngineRenderTexture>(std::move(texture));
}

// Uses the size of the male base image for both genders, without mipmaps.
std::shared_ptr<IRenderTexture> PortraitGenerator::CreateRenderTexture() {
  const engine::Vector2 size = TargetTextureDimensions();
  return CreateRenderTexture(static_cast<int>(size.x), static_cast<int>(size.y), false);
}

void PortraitGenerator::Destroy(IRenderTexture* texture) {
  if (texture && texture->IsCreated()) {
    texture->Release();
    texture->Destroy();
  }
  // Runs even for a null texture: the cached materials go too, and the next portrait instantiates
  // them again.
  m_attributeMaterials.clear();
}

}  // namespace ZarizadirEzoder
