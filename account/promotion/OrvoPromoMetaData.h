#pragma once
// The cross-promotion's metadata document and its reader.
//
// One JSON document serves several application versions and both mobile
// platforms: a version router at the root names, per application version,
// the root-level object (the meta root) that switches the promotion on and
// lists the ads; the ads and the store button texts stand at the root so
// meta roots can share them. Every key may be overridden for Android by the
// same key with "-android".
//
// The document comes from a download and is untrusted: a malformed value
// (a number where text is expected, a router key that is no version, a
// fraction where an integer is expected) makes the whole document invalid,
// which gives no metadata.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace ZarizadirEzoder {

// A version of two to four dot-separated non-negative integers. Compared
// component by component; a missing component is lower than 0, so "1.2" is
// lower than "1.2.0".
struct OrvoPromoVersion {
  std::vector<int32_t> Components;

  static std::optional<OrvoPromoVersion> Parse(std::string_view text);
  std::string ToString() const;
  friend auto operator<=>(const OrvoPromoVersion&, const OrvoPromoVersion&) = default;
  friend bool operator==(const OrvoPromoVersion&, const OrvoPromoVersion&) = default;
};

struct OrvoPromoTexture {
  std::string URL;
  float Resolution[2] = {0, 0};  // width, height in pixels
  // The image's file name in the cache: the address's hash, so it is the same
  // in every run and holds nothing but hexadecimal digits.
  std::string LocalFileName;

  OrvoPromoTexture() = default;
  OrvoPromoTexture(std::string url, float width, float height);

  // The 32-bit hash of the address over its UTF-16 code units, two running
  // sums that take alternate units (stopping at a NUL), wrapping at 32 bits.
  static int32_t AddressHash(std::string_view url);
  // The hash in upper-case hexadecimal without leading zeros (a negative one
  // as its eight-digit two's-complement form).
  static std::string LocalFileNameOf(std::string_view url);
};

struct OrvoPromoAd {
  std::string Name;
  OrvoPromoTexture IconTexture;
  OrvoPromoTexture FullScreenTexture;
  std::string StoreURL;
};

struct OrvoPromoIconConfig {
  // The name of the ad the launch button shows first; none when the document
  // has no "FirstAd".
  std::optional<std::string> FirstAd = std::string();
};

struct OrvoPromoMetaData {
  bool IsSystemEnabled = false;
  std::optional<std::string> PressToPlayString;
  OrvoPromoIconConfig launchButtonMeta;
  std::vector<OrvoPromoAd> allAds;
};

class OrvoPromoDataParser {
 public:
  using Json = nlohmann::ordered_json;

  // What the reader needs of its surroundings; by default the component's
  // configuration and the screen's size.
  struct Context {
    std::string RouterPropertyName;
    std::string LanguageId;
    OrvoPromoVersion AppVersion;
    int ScreenWidth = 0;
    int ScreenHeight = 0;
  };
  static Context CurrentContext();

  static std::optional<OrvoPromoMetaData> ParseMetadata(const std::optional<std::string>& text);
  static std::optional<OrvoPromoMetaData> ParseMetadata(const std::optional<std::string>& text,
                                                        const Context& context);

  // The value at key + "-android" when present and not null, else the value
  // at key; null when neither exists.
  static const Json* FindProperty(const Json& object, const std::string& key);
  // The found value read as an integer (a JSON integer or a decimal text),
  // non-zero meaning true. A value of another form throws FormatError.
  static bool GetPropertyAsBool(const Json& object, const std::string& key, bool defaultValue);
  static int32_t GetPropertyAsInt(const Json& object, const std::string& key, int32_t defaultValue);
  // The found value's text: a string as it is, a number or a boolean in its
  // JSON form; none when missing or null. An object or array throws.
  static std::optional<std::string> GetPropertyAsString(const Json& object, const std::string& key);
  static const Json* GetPropertyAsObjList(const Json& object, const std::string& key);
  static const Json* GetPropertyAsDic(const Json& object, const std::string& key);

  // The chosen version key: one equal to the application version, else the
  // highest lower one (the first of equals); none when every key is higher.
  static std::optional<std::string> ParseVersionRouter(const Json& router, const Context& context);
  static std::optional<std::string> FindPressToPlayString(const Json& root, const std::string& languageId);
  static std::optional<OrvoPromoAd> ParseAdData(const std::string& adName, const Json& ad,
                                                const Context& context);
  static std::optional<OrvoPromoTexture> ParseTexture(const Json& image);
  // The image that fits the screen best: its exact size, else the closest
  // height-to-width ratio, then the closest height.
  static std::optional<OrvoPromoTexture> ParseMainImage(const Json& images, const Context& context);

  // A ratio to two decimal places, halves to even.
  static double RoundedRatio(double numerator, double denominator);

  // Longest address or text kept from a document; longer ones make it invalid.
  static constexpr size_t MaxTextLength = 2048;
};

}  // namespace ZarizadirEzoder
