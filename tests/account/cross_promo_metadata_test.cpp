// Reading the cross-promotion's metadata document: the version router, the
// Android overrides, the ads and their images, and the cache names of the
// image addresses.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "account/promotion/OrvoPromo.h"
#include "account/promotion/OrvoPromoMetaData.h"
#include "engine/core/log.h"
#include "engine/testing/world.h"

namespace account_test {
namespace {

using ZarizadirEzoder::OrvoPromo;
using ZarizadirEzoder::OrvoPromoDataParser;
using ZarizadirEzoder::OrvoPromoTexture;
using ZarizadirEzoder::OrvoPromoVersion;
using Json = OrvoPromoDataParser::Json;

// Gives the version that a literal spells. The text has to be well formed, two to four numeric
// parts such as "1.5", because the result of Parse is dereferenced without a check.
OrvoPromoVersion V(const char* text) { return *OrvoPromoVersion::Parse(text); }

// The defaults fit Document() and Ad(): version 1.5 lies above the single router key "1.0", "fr"
// has its own PressToPlayString, and 1080 x 1920 is the exact size of the ad's main image. A test
// passes only the values it wants to vary.
OrvoPromoDataParser::Context MakeContext(const char* version = "1.5", int width = 1080, int height = 1920) {
  OrvoPromoDataParser::Context context;
  context.RouterPropertyName = "router";
  context.LanguageId = "fr";
  context.AppVersion = V(version);
  context.ScreenWidth = width;
  context.ScreenHeight = height;
  return context;
}

// Width and height go in unchecked, so the tests also use this to make invalid entries, such as a
// width of 0.
Json Image(int width, int height, const std::string& url) {
  return Json{{"width", width}, {"height", height}, {"url", url}};
}

// A complete ad that the parser accepts. Tests copy it and spoil one property at a time, so a new
// mandatory property has to be added here as well, or the cases would fail for the wrong reason.
Json Ad(const std::string& name) {
  return Json{{"enabled", 1},
              {"storelink", "https://store.example/" + name},
              {"iconimage", Image(128, 128, "https://img.example/" + name + "-icon.png")},
              {"mainimages", Json::array({Image(1080, 1920, "https://img.example/" + name + "-main.png")})}};
}

// A document with one meta root "m1" for every version from 1.0 on.
Json Document(const std::vector<std::string>& ads) {
  // A name listed twice stays twice in "Ads" but has one ad object, since the second assignment
  // overwrites the first with the same content. FirstAd is "b" even when no ad "b" is listed; the
  // parser hands it on as it is.
  Json doc;
  doc["router"] = Json{{"1.0", "m1"}};
  doc["m1"] = Json{{"SystemEnabled", 1}, {"FirstAd", "b"}, {"Ads", ads}};
  doc["PressToPlayString"] = Json{{"default", "PLAY"}, {"fr", "JOUER"}};
  for (const std::string& ad : ads) doc[ad] = Ad(ad);
  return doc;
}

// Runs the parser with the component started but without a metadata host, and collects the log
// messages so that a test can tell which check turned an ad down.
class CrossPromoMetadata : public ::testing::Test {
 protected:
  void SetUp() override {
    // The component's state is static, so whatever an earlier test left behind is dropped before a
    // new start.
    OrvoPromo::Shutdown();
    // The parser writes its lines through the component's debug log, which
    // a dormant start (no metadata host) switches on.
    OrvoPromo::Configuration config;
    config.DebugOutput = true;
    config.PersistentDataPath = world_.persistent_dir().string();
    OrvoPromo::Initialise(config);
    // Listening begins after Initialise, so the lines of the start itself are not collected. The
    // message arrives as a view and is copied into a string, because the tests read it later.
    token_ = engine::log::add_listener(
        [this](std::string_view message, std::string_view, engine::log::Level) { lines_.emplace_back(message); });
  }
  void TearDown() override {
    // The listener holds a pointer to this fixture, so it has to go before the fixture and its
    // lines_ are destroyed.
    engine::log::remove_listener(token_);
    OrvoPromo::Shutdown();
  }
  // Compares whole lines, so a message with extra text before or after the expected one does not
  // match.
  bool Logged(const std::string& text) const {
    for (const std::string& line : lines_)
      if (line == text) return true;
    return false;
  }
  engine::testing::World world_;
  std::vector<std::string> lines_;
  engine::log::ListenerToken token_ = 0;
};

TEST(CrossPromoTextureName, TheAddressHashIsStableHexadecimal) {
  // These values are pinned because the hash names the files in the cache: with a different hash,
  // images stored earlier would no longer be found under their addresses.
  const struct {
    const char* url;
    const char* name;
  } cases[] = {{"abc", "418632AA"}, {"", "162A16FE"}};
  for (const auto& c : cases) EXPECT_EQ(OrvoPromoTexture::LocalFileNameOf(c.url), c.name) << c.url;
  // Odd and even lengths, non-ASCII text (one UTF-16 unit and a surrogate
  // pair): the name is always 1 to 8 upper-case hexadecimal digits.
  for (const char* url : {"a", "ab", "https://img.example/x.png", "https://img.example/\xc3\xa9\xf0\x9f\x98\x80"}) {
    const std::string name = OrvoPromoTexture::LocalFileNameOf(url);
    EXPECT_TRUE(!name.empty() && name.size() <= 8) << name;
    EXPECT_EQ(name.find_first_not_of("0123456789ABCDEF"), std::string::npos) << name;
  }
  // Text after a NUL does not count.
  EXPECT_EQ(OrvoPromoTexture::AddressHash(std::string_view("abc\0def", 7)), OrvoPromoTexture::AddressHash("abc"));
  EXPECT_NE(OrvoPromoTexture::AddressHash("abd"), OrvoPromoTexture::AddressHash("abc"));
}

TEST(CrossPromoVersion, ComponentsCompareInOrderAndAMissingOneIsLowest) {
  // A missing part ranks below a written zero, so 1.2 comes before 1.2.0. The parts compare as
  // numbers, not as text: 9 is below 10, and 02 equals 2.
  EXPECT_LT(V("1.2"), V("1.2.0"));
  EXPECT_LT(V("1.9"), V("1.10"));
  EXPECT_LT(V("1.2.3.4"), V("2.0"));
  EXPECT_EQ(V("1.02"), V("1.2"));
  // In turn: too few parts, too many, an empty part, a negative one, letters, no text, a trailing
  // blank, and a number too large for 32 bits.
  for (const char* bad : {"1", "1.2.3.4.5", "1..2", "1.-2", "a.b", "", "1.2 ", "1.99999999999"})
    EXPECT_FALSE(OrvoPromoVersion::Parse(bad)) << bad;
}

TEST_F(CrossPromoMetadata, TheRouterChoosesTheEqualOrTheHighestLowerVersion) {
  // The result is the chosen key, not the meta root it points to. App 1.5 can take "1.0" or "1.4"
  // and gets the higher, "1.4"; app 0.9 lies below all three keys and gets nothing. App 1.4.0 also
  // gets "1.4", which is lower because its third part is missing.
  const Json router = {{"1.0", "a"}, {"1.4", "b"}, {"2.0", "c"}};
  const struct {
    const char* app;
    std::optional<std::string> chosen;
  } cases[] = {{"1.5", "1.4"}, {"2.0", "2.0"}, {"0.9", std::nullopt}, {"1.4.0", "1.4"}, {"3.0", "2.0"}};
  for (const auto& c : cases)
    EXPECT_EQ(OrvoPromoDataParser::ParseVersionRouter(router, MakeContext(c.app)), c.chosen) << c.app;
  // Among equal keys the first wins ("1.4" and "1.04" are one version).
  const Json twins = {{"1.4", "first"}, {"1.04", "second"}};
  // As text "1.04" sorts before "1.4", so this result also depends on the members being read in
  // the order they were written.
  EXPECT_EQ(OrvoPromoDataParser::ParseVersionRouter(twins, MakeContext("1.5")), "1.4");
}

TEST_F(CrossPromoMetadata, AndroidKeysOverrideUnlessNull) {
  Json doc = Document({"a"});
  // The override replaces the whole object rather than merging with it, but it has a "fr" text,
  // which is the one this context asks for.
  doc["PressToPlayString-android"] = Json{{"fr", "JOUER ANDROID"}};
  EXPECT_EQ(OrvoPromoDataParser::ParseMetadata(doc.dump(), MakeContext())->PressToPlayString, "JOUER ANDROID");
  doc["PressToPlayString-android"] = nullptr;
  // A null override counts as absent, and the plain key is read again. It stays null for the
  // checks below, so those test the plain key alone.
  EXPECT_EQ(OrvoPromoDataParser::ParseMetadata(doc.dump(), MakeContext())->PressToPlayString, "JOUER");
  // The language's text, else "default" (even when empty), else none.
  doc["PressToPlayString"] = Json{{"fr", ""}, {"default", ""}};
  EXPECT_EQ(OrvoPromoDataParser::ParseMetadata(doc.dump(), MakeContext())->PressToPlayString, "");
  doc["PressToPlayString"] = Json{{"de", "SPIELEN"}};
  EXPECT_EQ(OrvoPromoDataParser::ParseMetadata(doc.dump(), MakeContext())->PressToPlayString, std::nullopt);
  // An override reaches the ads too.
  doc["a"]["enabled-android"] = 0;
  EXPECT_TRUE(OrvoPromoDataParser::ParseMetadata(doc.dump(), MakeContext())->allAds.empty());
}

TEST_F(CrossPromoMetadata, TheAdsFollowTheListAndInvalidOnesAreLeftOut) {
  // Document() makes an ad object for each listed name. Erasing "gone" leaves a name without an
  // object, and "off" becomes a disabled ad; both drop out while the rest of the document still
  // reads.
  Json doc = Document({"a", "b", "a", "gone", "off"});
  doc.erase("gone");
  doc["off"] = Ad("off");
  doc["off"]["enabled"] = 0;
  const auto meta = OrvoPromoDataParser::ParseMetadata(doc.dump(), MakeContext());
  ASSERT_TRUE(meta);
  EXPECT_TRUE(meta->IsSystemEnabled);
  EXPECT_EQ(meta->launchButtonMeta.FirstAd, "b");
  std::vector<std::string> names;
  for (const auto& ad : meta->allAds) names.push_back(ad.Name);
  // The list's order is kept, and so is the repeated "a": the parser does not merge duplicates.
  EXPECT_EQ(names, (std::vector<std::string>{"a", "b", "a"}));
  const auto& a = meta->allAds[0];
  EXPECT_EQ(a.StoreURL, "https://store.example/a");
  EXPECT_EQ(a.IconTexture.URL, "https://img.example/a-icon.png");
  EXPECT_EQ(a.IconTexture.LocalFileName, OrvoPromoTexture::LocalFileNameOf("https://img.example/a-icon.png"));
  EXPECT_EQ(a.IconTexture.Resolution[0], 128);
  EXPECT_EQ(a.FullScreenTexture.Resolution[1], 1920);
}

TEST_F(CrossPromoMetadata, EachAdCheckStopsAtItsOwnLogLine) {
  // One way to spoil a valid ad, with the log line that names the check expected to stop it.
  struct Case {
    const char* what;
    std::function<void(Json&)> spoil;
    const char* log;
  };
  // For the images the wording tells two failures apart: "missing" when the property has the wrong
  // JSON type, "no ... found" when the type is right but nothing usable is inside, as with an
  // image that has no width.
  const std::vector<Case> cases = {
      {"disabled", [](Json& ad) { ad["enabled"] = 0; }, "OrvoPromoDataParser : ad not enabled: x"},
      {"no enabled", [](Json& ad) { ad.erase("enabled"); }, "OrvoPromoDataParser : ad not enabled: x"},
      {"no store", [](Json& ad) { ad["storelink"] = ""; }, "OrvoPromoDataParser : missing storelink property in ad x"},
      {"icon array", [](Json& ad) { ad["iconimage"] = Json::array(); }, "OrvoPromoDataParser : missing iconimage in ad x"},
      {"icon size", [](Json& ad) { ad["iconimage"].erase("width"); }, "OrvoPromoDataParser : no iconimage found in ad x"},
      {"icon url", [](Json& ad) { ad["iconimage"]["url"] = ""; }, "OrvoPromoDataParser : no iconimage found in ad x"},
      {"mains object", [](Json& ad) { ad["mainimages"] = Json::object(); }, "OrvoPromoDataParser : missing mainimages in ad x"},
      {"mains empty", [](Json& ad) { ad["mainimages"] = Json::array(); }, "OrvoPromoDataParser : no mainimages found in ad x"},
      {"mains invalid", [](Json& ad) { ad["mainimages"] = Json::array({1, Image(0, 5, "u")}); },
       "OrvoPromoDataParser : no mainimages found in ad x"},
  };
  for (const Case& c : cases) {
    Json ad = Ad("x");
    c.spoil(ad);
    // Several cases expect the same text, so the lines of the case before must be cleared or they
    // could satisfy this one.
    lines_.clear();
    EXPECT_FALSE(OrvoPromoDataParser::ParseAdData("x", ad, MakeContext())) << c.what;
    EXPECT_TRUE(Logged(c.log)) << c.what;
  }
  // Numbers may come as numeric text.
  Json ad = Ad("x");
  ad["enabled"] = "1";
  ad["iconimage"]["width"] = "64";
  EXPECT_TRUE(OrvoPromoDataParser::ParseAdData("x", ad, MakeContext()));
}

TEST_F(CrossPromoMetadata, MalformedDocumentsGiveNoMetadata) {
  const Json good = Document({"a"});
  // Each call spoils its own copy of the good document, so the cases do not affect one another.
  auto with = [&](const std::function<void(Json&)>& spoil) {
    Json doc = good;
    spoil(doc);
    return doc.dump();
  };
  // Any of these costs the whole document, not just one ad. An empty storelink merely leaves its
  // ad out, while a storelink of the wrong type or of 5000 characters rejects everything. The
  // first entry stands for having no text at all.
  const std::vector<std::optional<std::string>> texts = {
      std::nullopt,
      "",
      "[1, 2]",
      "{\"router\": ",
      "\"text\"",
      with([](Json& d) { d.erase("router"); }),
      with([](Json& d) { d["router"] = Json{{"2.0", "m1"}}; }),            // every version higher
      with([](Json& d) { d["router"] = Json{{"1.0", "nowhere"}}; }),       // no such meta root
      with([](Json& d) { d["m1"].erase("Ads"); }),
      with([](Json& d) { d["m1"]["Ads"] = "a"; }),
      with([](Json& d) { d["router"] = Json{{"latest", "m1"}}; }),         // a key that is no version
      with([](Json& d) { d["m1"]["SystemEnabled"] = 1.5; }),               // not an integer
      with([](Json& d) { d["m1"]["SystemEnabled"] = "yes"; }),
      with([](Json& d) { d["m1"]["SystemEnabled"] = 1e12; }),
      with([](Json& d) { d["a"]["storelink"] = Json::array({"x"}); }),     // not a text
      with([](Json& d) { d["a"]["storelink"] = std::string(5000, 'x'); }), // too long
      with([](Json& d) { d["m1"]["Ads"] = Json::array({Json::object()}); }),
  };
  for (const auto& text : texts)
    EXPECT_FALSE(OrvoPromoDataParser::ParseMetadata(text, MakeContext())) << text.value_or("(none)");
  // The good one reads, and with SystemEnabled missing the promotion is off.
  EXPECT_TRUE(OrvoPromoDataParser::ParseMetadata(good.dump(), MakeContext()));
  // A missing SystemEnabled is allowed and means off, unlike the wrongly typed values above, which
  // fail the document. The other fields are still read.
  const auto off = OrvoPromoDataParser::ParseMetadata(with([](Json& d) { d["m1"].erase("SystemEnabled"); }), MakeContext());
  ASSERT_TRUE(off);
  EXPECT_FALSE(off->IsSystemEnabled);
  EXPECT_EQ(off->launchButtonMeta.FirstAd, "b");
  const auto noFirst = OrvoPromoDataParser::ParseMetadata(with([](Json& d) { d["m1"].erase("FirstAd"); }), MakeContext());
  EXPECT_EQ(noFirst->launchButtonMeta.FirstAd, std::nullopt);
}

TEST_F(CrossPromoMetadata, TheMainImageFitsTheScreen) {
  // The screen is 1080 x 1920, ratio 1.78. An image of 750 x 1334 also rounds to 1.78 and beats
  // 1536 x 2048 at 1.33, wherever it stands in the list. With equal ratios the height decides:
  // 2208 is 288 away from 1920, 1280 is 640 away, so the 1242 wide image wins.
  const struct {
    const char* what;
    Json images;
    int chosenWidth;
  } cases[] = {
      {"exact size at once", Json::array({Image(1536, 2048, "b"), Image(1080, 1920, "a"), Image(750, 1334, "c")}), 1080},
      {"closest ratio", Json::array({Image(750, 1334, "a"), Image(1536, 2048, "b")}), 750},
      {"closest ratio later", Json::array({Image(1536, 2048, "b"), Image(750, 1334, "a")}), 750},
      {"equal ratio, nearer height", Json::array({Image(720, 1280, "a"), Image(1242, 2208, "b")}), 1242},
      {"equal ratio, first kept on a tie", Json::array({Image(540, 960, "a"), Image(540, 960, "b")}), 540},
      {"invalid skipped", Json::array({"x", Image(0, 10, "z"), Image(1536, 2048, "b")}), 1536},
  };
  for (const auto& c : cases) {
    const auto image = OrvoPromoDataParser::ParseMainImage(c.images, MakeContext("1.0", 1080, 1920));
    ASSERT_TRUE(image) << c.what;
    EXPECT_EQ(image->Resolution[0], c.chosenWidth) << c.what;
  }
  // A list without a single usable image gives no result rather than a default.
  EXPECT_FALSE(OrvoPromoDataParser::ParseMainImage(Json::array({"x"}), MakeContext()));
  // Ratios are rounded to two places, halves to even.
  EXPECT_DOUBLE_EQ(OrvoPromoDataParser::RoundedRatio(1920, 1080), 1.78);
  // 1/8 is exactly 0.125 and goes down to the even 0.12, where rounding halves up would give 0.13.
  // 3/8 is exactly 0.375 and goes up to the even 0.38.
  EXPECT_DOUBLE_EQ(OrvoPromoDataParser::RoundedRatio(1, 8), 0.12);
  EXPECT_DOUBLE_EQ(OrvoPromoDataParser::RoundedRatio(3, 8), 0.38);
}

}  // namespace
}  // namespace account_test
