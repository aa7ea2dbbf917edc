/*
 * Turns the downloaded JSON document into the list of ads that can be shown. A router object maps
 * application versions to the name of a root object, that root lists ad keys, and the ads
 * themselves sit at the top level of the document under those keys. Lookups prefer a "-android"
 * twin of a property. Two kinds of trouble are kept apart: an incomplete ad is logged and skipped,
 * while a value of the wrong kind throws FormatError, which ParseMetadata catches to refuse the
 * whole document. The file also parses versions and derives the local file names of images from
 * their addresses.
 */
#include "account/promotion/OrvoPromoMetaData.h"

#include <charconv>
#include <cmath>
#include <limits>

#include "account/promotion/OrvoPromo.h"
#include "base/FormatError.h"
#include "base/Utf8.h"
#include "engine/core/screen.h"

namespace ZarizadirEzoder {

namespace {

using Json = OrvoPromoDataParser::Json;

void Log(const std::string& message) { OrvoPromo::DebugLog(message); }

// The whole text has to be a number: "12" and "-5" pass, while "12a", " 12", "+5" and values
// beyond 32 bits give none.
std::optional<int32_t> ReadDecimal(std::string_view text) {
  int32_t value = 0;
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, value);
  if (ec != std::errc() || ptr != end || text.empty()) return std::nullopt;
  return value;
}

// An integer value: a JSON integer in range, or a decimal text.
int32_t IntegerOf(const Json& value, const std::string& key) {
  if (value.is_number_integer()) {
    // The JSON library stores large positive numbers as unsigned. Read as signed,
    // 18446744073709551615 would turn into -1 and pass the range test, so the two kinds are
    // compared separately.
    if (value.is_number_unsigned()) {
      const uint64_t v = value.get<uint64_t>();
      if (v <= static_cast<uint64_t>(std::numeric_limits<int32_t>::max())) return static_cast<int32_t>(v);
    } else {
      const int64_t v = value.get<int64_t>();
      if (v >= std::numeric_limits<int32_t>::min() && v <= std::numeric_limits<int32_t>::max())
        return static_cast<int32_t>(v);
    }
    throw FormatError("\"" + key + "\" is out of range");
  }
  if (value.is_string()) {
    if (std::optional<int32_t> v = ReadDecimal(value.get_ref<const std::string&>())) return *v;
  }
  // Reached by fractions, booleans and texts that are not decimal: 1.0 and true are refused, "1"
  // is not.
  throw FormatError("\"" + key + "\" is not an integer");
}

}  // namespace

// ---- version ----

std::optional<OrvoPromoVersion> OrvoPromoVersion::Parse(std::string_view text) {
  OrvoPromoVersion version;
  size_t start = 0;
  while (true) {
    const size_t dot = text.find('.', start);
    const std::string_view part = text.substr(start, dot == std::string_view::npos ? std::string_view::npos : dot - start);
    // Nine digits give at most 999999999, which fits 32 bits, so the dereference of ReadDecimal
    // below has a value. The empty test refuses "1..2" and "1.".
    if (part.empty() || part.size() > 9) return std::nullopt;
    for (char c : part)
      if (c < '0' || c > '9') return std::nullopt;
    version.Components.push_back(*ReadDecimal(part));
    if (dot == std::string_view::npos) break;
    start = dot + 1;
  }
  if (version.Components.size() < 2 || version.Components.size() > 4) return std::nullopt;
  return version;
}

// Written from the numbers, so leading zeros are lost: a version parsed from "1.02" comes out as
// "1.2".
std::string OrvoPromoVersion::ToString() const {
  std::string out;
  for (size_t i = 0; i < Components.size(); ++i) {
    if (i) out += '.';
    out += std::to_string(Components[i]);
  }
  return out;
}

// ---- textures ----

OrvoPromoTexture::OrvoPromoTexture(std::string url, float width, float height)
    : URL(std::move(url)), Resolution{width, height}, LocalFileName(LocalFileNameOf(URL)) {}

// Hashes the address as UTF-16 units, the even ones into h1 and the odd ones into h2, up to a zero
// unit. LocalFileNameOf builds the cached image's name from the result, so a change here would
// give known addresses new names. For "a", h1 becomes 177573 ^ 97 = 177604, h2 stays 5381, and the
// sum wraps to 372029373.
int32_t OrvoPromoTexture::AddressHash(std::string_view url) {
  std::vector<uint16_t> units;
  units.reserve(url.size());
  for (size_t at = 0; at < url.size();) {
    const Utf8::CodePoint cp = Utf8::Decode(url, at);
    at += cp.Length;
    // Malformed bytes count as the replacement character, so a broken address still gets a hash.
    // The loop relies on Decode giving a length of at least one.
    const char32_t c = cp.WellFormed ? cp.Value : U'\uFFFD';
    if (c > 0xFFFF) {
      // Code points beyond 16 bits become a surrogate pair: U+1F600 leaves 0xF600, which splits
      // into 0xD83D and 0xDE00.
      const char32_t v = c - 0x10000;
      units.push_back(static_cast<uint16_t>(0xD800 + (v >> 10)));
      units.push_back(static_cast<uint16_t>(0xDC00 + (v & 0x3FF)));
    } else {
      units.push_back(static_cast<uint16_t>(c));
    }
  }
  // Unsigned arithmetic makes the wrap-around well defined; the sign appears just in the final
  // cast.
  uint32_t h1 = 5381, h2 = 5381;
  for (size_t i = 0; i < units.size() && units[i] != 0; i += 2) {
    h1 = (h1 * 33u) ^ units[i];
    if (i + 1 >= units.size() || units[i + 1] == 0) break;
    h2 = (h2 * 33u) ^ units[i + 1];
  }
  return static_cast<int32_t>(h1 + h2 * 1566083941u);
}

std::string OrvoPromoTexture::LocalFileNameOf(std::string_view url) {
  // Taken as unsigned so that a negative hash yields no minus sign in the name. At most eight hex
  // digits fit the buffer easily, and they are not padded: 372029373 becomes "162CB7BD".
  const uint32_t hash = static_cast<uint32_t>(AddressHash(url));
  char buffer[16];
  auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, hash, 16);
  std::string out(buffer, end);
  for (char& c : out)
    if (c >= 'a' && c <= 'f') c = static_cast<char>(c - 'a' + 'A');
  return out;
}

// ---- lookups ----

const Json* OrvoPromoDataParser::FindProperty(const Json& object, const std::string& key) {
  // With both "url" and "url-android" present the twin wins, unless it is null. A null under the
  // plain key is still returned, which is why the scalar getters test for null as well. The
  // pointer leads into the document and lasts as long as that is neither changed nor destroyed.
  if (!object.is_object()) return nullptr;
  auto android = object.find(key + "-android");
  if (android != object.end() && !android->is_null()) return &*android;
  auto plain = object.find(key);
  if (plain != object.end()) return &*plain;
  return nullptr;
}

// Flags are integers in this document: 0 is false and other values in range are true, also as text
// such as "1". A JSON true or false makes IntegerOf throw.
bool OrvoPromoDataParser::GetPropertyAsBool(const Json& object, const std::string& key, bool defaultValue) {
  const Json* value = FindProperty(object, key);
  if (!value || value->is_null()) return defaultValue;
  return IntegerOf(*value, key) != 0;
}

int32_t OrvoPromoDataParser::GetPropertyAsInt(const Json& object, const std::string& key, int32_t defaultValue) {
  const Json* value = FindProperty(object, key);
  if (!value || value->is_null()) return defaultValue;
  return IntegerOf(*value, key);
}

std::optional<std::string> OrvoPromoDataParser::GetPropertyAsString(const Json& object, const std::string& key) {
  const Json* value = FindProperty(object, key);
  if (!value || value->is_null()) return std::nullopt;
  // Numbers and booleans are taken in their JSON spelling, so 5 reads as "5"; an object or array
  // throws. The length limit counts bytes and holds for both forms.
  std::string text;
  if (value->is_string())
    text = value->get<std::string>();
  else if (value->is_primitive())
    text = value->dump();
  else
    throw FormatError("\"" + key + "\" is not a text");
  if (text.size() > MaxTextLength) throw FormatError("\"" + key + "\" is too long");
  return text;
}

// A value of the wrong type is treated as missing here and in GetPropertyAsDic, so the caller
// decides whether to skip or stop; the scalar getters throw instead.
const Json* OrvoPromoDataParser::GetPropertyAsObjList(const Json& object, const std::string& key) {
  const Json* value = FindProperty(object, key);
  return value && value->is_array() ? value : nullptr;
}

const Json* OrvoPromoDataParser::GetPropertyAsDic(const Json& object, const std::string& key) {
  const Json* value = FindProperty(object, key);
  return value && value->is_object() ? value : nullptr;
}

// ---- document ----

OrvoPromoDataParser::Context OrvoPromoDataParser::CurrentContext() {
  // Gathers the configuration and the screen size in one place, so the parsing overload takes its
  // inputs from its arguments. The size is the one at parse time, and it decides which main image
  // is picked.
  Context context;
  const OrvoPromo::Configuration& config = OrvoPromo::config();
  context.RouterPropertyName = config.RouterPropertyName;
  context.LanguageId = config.LanguageId;
  context.AppVersion = config.AppVersion;
  context.ScreenWidth = engine::Screen::width();
  context.ScreenHeight = engine::Screen::height();
  return context;
}

std::optional<OrvoPromoMetaData> OrvoPromoDataParser::ParseMetadata(const std::optional<std::string>& text) {
  return ParseMetadata(text, CurrentContext());
}

std::optional<OrvoPromoMetaData> OrvoPromoDataParser::ParseMetadata(const std::optional<std::string>& text,
                                                                    const Context& context) {
  Json root;
  // With exceptions off, broken text gives a discarded value, which is not an object, so it meets
  // the same test as a missing text.
  if (text) root = Json::parse(*text, nullptr, /*allow_exceptions=*/false);
  if (!text || !root.is_object()) {
    Log("OrvoPromoDataParser : Invalid JSON");
    return std::nullopt;
  }
  try {
    const Json* router = GetPropertyAsDic(root, context.RouterPropertyName);
    if (!router) {
      Log("OrvoPromoDataParser : missing " + context.RouterPropertyName);
      return std::nullopt;
    }
    std::optional<std::string> versionKey = ParseVersionRouter(*router, context);
    if (!versionKey) {
      Log("OrvoPromoDataParser : missing metaRoot specified from " + context.RouterPropertyName);
      return std::nullopt;
    }
    // Two steps lead to the root: for the router entry "1.4": "rootA" the key "1.4" gives the name
    // "rootA", which is then looked up in the document.
    const std::optional<std::string> metaRootKey = GetPropertyAsString(*router, *versionKey);
    const Json* metaRoot = metaRootKey ? GetPropertyAsDic(root, *metaRootKey) : nullptr;
    if (!metaRoot) {
      Log("OrvoPromoDataParser : missing metaRoot: " + *versionKey);
      return std::nullopt;
    }
    OrvoPromoMetaData meta;
    meta.IsSystemEnabled = GetPropertyAsBool(*metaRoot, "SystemEnabled", false);
    meta.launchButtonMeta.FirstAd = GetPropertyAsString(*metaRoot, "FirstAd");
    meta.PressToPlayString = FindPressToPlayString(root, context.LanguageId);

    const Json* ads = GetPropertyAsObjList(*metaRoot, "Ads");
    if (!ads) {
      Log("OrvoPromoDataParser : missing Ads array in metaRoot " + *versionKey);
      return std::nullopt;
    }
    for (const Json& entry : *ads) {
      // A number is accepted as a key, so 7 looks up "7"; null, an object or an array refuses the
      // document.
      if (!entry.is_primitive() || entry.is_null()) throw FormatError("an ad key is not a text");
      const std::string key = entry.is_string() ? entry.get<std::string>() : entry.dump();
      const Json* ad = GetPropertyAsDic(root, key);
      if (!ad) {
        Log("OrvoPromoDataParser : missing ad " + key + " in metaRoot " + *versionKey);
        // Skipped ads leave no gap, so positions in allAds can differ from those in the document,
        // and the list can end up empty while the parse succeeds.
        continue;
      }
      if (std::optional<OrvoPromoAd> parsed = ParseAdData(key, *ad, context))
        meta.allAds.push_back(std::move(*parsed));
    }
    return meta;
  } catch (const FormatError& error) {
    Log(std::string("OrvoPromoDataParser : Invalid document: ") + error.what());
    return std::nullopt;
  }
}

std::optional<std::string> OrvoPromoDataParser::ParseVersionRouter(const Json& router, const Context& context) {
  // Picks an exact match, else the highest version below the application's. For version 1.5 and
  // the keys 1.2, 1.4 and 2.0 that is 1.4; with 2.0 alone there is none.
  std::optional<std::string> chosen;
  std::optional<OrvoPromoVersion> chosenVersion;
  for (auto it = router.begin(); it != router.end(); ++it) {
    // A plain key and its "-android" twin name the same version; the value
    // is read through FindProperty below.
    std::string key = it.key();
    // Eight is the length of "-android", so "1.4-android" becomes "1.4".
    if (key.ends_with("-android")) key.resize(key.size() - 8);
    std::optional<OrvoPromoVersion> version = OrvoPromoVersion::Parse(key);
    // A key that is no version refuses the document, unless an exact match has already ended the
    // loop.
    if (!version) throw FormatError("router key \"" + key + "\" is not a version");
    if (*version == context.AppVersion) {
      chosen = key;
      break;
    }
    // The strict comparison lets the first of two equal versions stand, so a twin changes nothing.
    if (*version < context.AppVersion && (!chosenVersion || *version > *chosenVersion)) {
      chosen = key;
      chosenVersion = version;
    }
  }
  if (chosen) {
    const std::optional<std::string> value = GetPropertyAsString(router, *chosen);
    Log("OrvoPromoDataParser.ParseVersionRouter decided on: " + *chosen + " which equates to : " + value.value_or(""));
  } else {
    Log("OrvoPromoDataParser.ParseVersionRouter decided on:  which equates to :  which means it could not find a "
        "suitable version");
  }
  // The key is returned, not its value; ParseMetadata reads the value through the same lookup.
  return chosen;
}

std::optional<std::string> OrvoPromoDataParser::FindPressToPlayString(const Json& root, const std::string& languageId) {
  const Json* strings = GetPropertyAsDic(root, "PressToPlayString");
  if (!strings) {
    Log("OrvoPromoDataParser : missing PressToPlayString localised strings");
    return std::nullopt;
  }
  std::optional<std::string> text = GetPropertyAsString(*strings, languageId);
  // An empty text for the language counts as missing, so the default is used for it too.
  if (text && !text->empty()) return text;
  return GetPropertyAsString(*strings, "default");
}

std::optional<OrvoPromoAd> OrvoPromoDataParser::ParseAdData(const std::string& adName, const Json& ad,
                                                            const Context& context) {
  // An ad without the property is off. The checks from here on return none, which drops this ad
  // and leaves the others.
  if (!GetPropertyAsBool(ad, "enabled", false)) {
    Log("OrvoPromoDataParser : ad not enabled: " + adName);
    return std::nullopt;
  }
  const std::optional<std::string> storeLink = GetPropertyAsString(ad, "storelink");
  if (!storeLink || storeLink->empty()) {
    Log("OrvoPromoDataParser : missing storelink property in ad " + adName);
    return std::nullopt;
  }
  const Json* iconImage = GetPropertyAsDic(ad, "iconimage");
  if (!iconImage) {
    Log("OrvoPromoDataParser : missing iconimage in ad " + adName);
    return std::nullopt;
  }
  std::optional<OrvoPromoTexture> icon = ParseTexture(*iconImage);
  if (!icon) {
    Log("OrvoPromoDataParser : no iconimage found in ad " + adName);
    return std::nullopt;
  }
  const Json* mainImages = GetPropertyAsObjList(ad, "mainimages");
  if (!mainImages) {
    Log("OrvoPromoDataParser : missing mainimages in ad " + adName);
    return std::nullopt;
  }
  std::optional<OrvoPromoTexture> main = mainImages->empty() ? std::nullopt : ParseMainImage(*mainImages, context);
  if (!main) {
    Log("OrvoPromoDataParser : no mainimages found in ad " + adName);
    return std::nullopt;
  }
  OrvoPromoAd parsed;
  parsed.Name = adName;
  parsed.IconTexture = std::move(*icon);
  parsed.FullScreenTexture = std::move(*main);
  parsed.StoreURL = *storeLink;
  return parsed;
}

std::optional<OrvoPromoTexture> OrvoPromoDataParser::ParseTexture(const Json& image) {
  const int32_t width = GetPropertyAsInt(image, "width", 0);
  const int32_t height = GetPropertyAsInt(image, "height", 0);
  // A missing size reads as 0 and is refused, because ParseMainImage needs both values to compare
  // shapes.
  if (width == 0 || height == 0) {
    Log("OrvoPromoDataParser : ad is missing width and height information");
    return std::nullopt;
  }
  const std::optional<std::string> url = GetPropertyAsString(image, "url");
  if (!url || url->empty()) {
    Log("OrvoPromoDataParser : ad is missing url");
    return std::nullopt;
  }
  return OrvoPromoTexture(*url, static_cast<float>(width), static_cast<float>(height));
}

double OrvoPromoDataParser::RoundedRatio(double numerator, double denominator) {
  // Two decimals make nearly equal shapes compare as equal: 1920 / 1080 gives 1.78. A zero
  // denominator, such as a screen without width, gives 0 instead of a division by zero.
  if (denominator == 0) return 0;
  // nearbyint rounds halves to even in the default rounding mode.
  return std::nearbyint(numerator / denominator * 100.0) / 100.0;
}

std::optional<OrvoPromoTexture> OrvoPromoDataParser::ParseMainImage(const Json& images, const Context& context) {
  const double screenRatio = RoundedRatio(context.ScreenHeight, context.ScreenWidth);
  std::optional<OrvoPromoTexture> best;
  double bestRatio = 0;
  for (const Json& element : images) {
    if (!element.is_object()) continue;
    std::optional<OrvoPromoTexture> image = ParseTexture(element);
    if (!image) continue;
    const float width = image->Resolution[0], height = image->Resolution[1];
    // An image of exactly the screen's size ends the search, whatever was best so far.
    if (width == static_cast<float>(context.ScreenWidth) && height == static_cast<float>(context.ScreenHeight))
      return image;
    const double ratio = RoundedRatio(height, width);
    if (!best) {
      best = std::move(image);
      bestRatio = ratio;
      continue;
    }
    // For a 1080 x 2400 screen the ratio is 2.22. An image of 1080 x 1920 (1.78) comes first and
    // is kept, then 1440 x 3200 (2.22) replaces it by ratio. Next, 900 x 2000 has the same ratio,
    // but its height is 400 off instead of 800, so it wins.
    const double distance = std::abs(ratio - screenRatio);
    const double bestDistance = std::abs(bestRatio - screenRatio);
    const bool closerRatio = distance < bestDistance;
    const bool closerHeight = ratio == bestRatio && std::abs(height - context.ScreenHeight) <
                                                        std::abs(best->Resolution[1] - context.ScreenHeight);
    // Both tests are strict, so on a full tie the image listed earlier stays.
    if (closerRatio || closerHeight) {
      best = std::move(image);
      bestRatio = ratio;
    }
  }
  return best;
}

}  // namespace ZarizadirEzoder
