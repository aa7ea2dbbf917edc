// The carousel drawn headless: the current ad's large image fills the
// clipped window, its neighbours wait outside it, and a turn of the page
// brings the next ad in. Images come from the loopback server through the
// component's cache, as in a run.
#include "hexmarch_source_dir.h"
#include <gtest/gtest.h>

#include "account/promotion/OrvoPromoUI.h"
#include "engine/core/resources.h"
#include "engine/physics/collider.h"
#include "engine/ui/controls.h"
#include "engine/render/shader.h"
#include "engine/testing/golden_picture.h"
#include "engine/ui/font.h"
#include "engine/ui/label.h"
#include "engine/ui/test_driver.h"
#include "engine/ui/widget.h"
#include "tests/account/cross_promo_fixture.h"

namespace account_test {
namespace {

using Json = ZarizadirEzoder::OrvoPromoDataParser::Json;
using ZarizadirEzoder::OrvoPromo;
using ZarizadirEzoder::OrvoPromoUI_FullScreenPlacement;
using ZarizadirEzoder::OrvoPromoUI_FullScreenView;

// The layout in Build() is measured from the centre of this canvas, so x runs from -240 to 240 and
// y from -135 to 135. The pixel checks depend on the same size.
constexpr int kWidth = 480, kHeight = 270;

// A flat colour with faint noise in the lowest bits (enough bytes to count
// as content) and a darker band across the middle.
std::string AdImage(engine::Color colour, uint32_t seed) {
  engine::Texture2D texture(160, 90);
  uint32_t state = seed + 7;
  for (int y = 0; y < 90; ++y)
    for (int x = 0; x < 160; ++x) {
      // The unsigned multiplication wraps at 32 bits on purpose. The shift below keeps the top
      // three bits, so the noise adds at most 7 of 255 levels, well within the tolerance of
      // Near().
      state = state * 1664525u + 1013904223u;
      const float noise = static_cast<float>(state >> 29) / 255.0f;
      // Rows 36 to 54 of 90 are darkened. Stretched to the page's height of 160 this is about rows
      // 64 to 98, so the page's centre lies inside the band and a point 50 rows away lies outside
      // it.
      const float band = (y > 35 && y < 55) ? 0.6f : 1.0f;
      texture.set_pixel(x, y, engine::Color(colour.r * band + noise, colour.g * band + noise, colour.b * band + noise, 1));
    }
  const std::vector<uint8_t> png = texture.encode_png();
  return std::string(png.begin(), png.end());
}

// Adds the engine's content and a UI driver to the loopback surroundings. The driver steps the
// same world that PumpUntil() runs, so taps, downloads and the carousel share one sequence of
// frames.
class CrossPromoPicture : public CrossPromoFixture {
 protected:
  void SetUp() override {
    CrossPromoFixture::SetUp();
    engine::Resources::init(std::string(HEXMARCH_SOURCE_DIR) + "/content");
    engine::Shader::reload();
    driver_ = std::make_unique<engine::ui::UiTestDriver>(kWidth, kHeight, [this] { world_.frame(); });
  }
  // Undoes SetUp in reverse: the promotion stops first, then the driver goes with the scene
  // objects that use the atlas and the font, and only then are the resources shut down. The base
  // class calls Shutdown a second time.
  void TearDown() override {
    OrvoPromo::Shutdown();
    driver_.reset();
    engine::Resources::shutdown();
    CrossPromoFixture::TearDown();
  }

  // Needs the server from SetUp, because the image addresses contain its host and port. The order
  // red, green, blue gives the ads the indices 0, 1 and 2.
  void ServeAds() {
    Json doc;
    doc["router"] = Json{{"1.0", "meta"}};
    doc["meta"] = Json{{"SystemEnabled", 1}, {"Ads", {"red", "green", "blue"}}};
    doc["PressToPlayString"] = Json{{"default", "PLAY NOW"}};
    const std::pair<const char*, engine::Color> ads[] = {
        {"red", {0.8f, 0.2f, 0.2f}}, {"green", {0.2f, 0.7f, 0.3f}}, {"blue", {0.2f, 0.35f, 0.85f}}};
    uint32_t seed = 1;
    for (const auto& [name, colour] : ads) {
      const std::string path = std::string("/") + name;
      // The padding only makes the document longer, by 1200 blanks per ad; an ad is valid without
      // it.
      doc[name] = Json{{"enabled", 1},
                       {"storelink", "https://store.example/" + std::string(name)},
                       {"iconimage", Json{{"width", 160}, {"height", 90}, {"url", Url(path + "-icon.png")}}},
                       {"mainimages", Json::array({Json{{"width", 160}, {"height", 90}, {"url", Url(path + ".png")}}})},
                       {"padding", std::string(1200, ' ')}};
      // The seed moves on with each image, so red gets 1 and 2, green 3 and 4, blue 5 and 6. An
      // ad's icon and large image therefore differ in their noise, though not in colour.
      ServeBody(path + ".png", AdImage(colour, seed++));
      ServeBody(path + "-icon.png", AdImage(colour, seed++));
    }
    // The test's configuration names only the host, so this path has to match the one the
    // component asks for by itself.
    Serve("/info", Reply::Text(200, doc.dump()));
  }

  // The full-screen placement: a clipped window over the strip of three
  // pages, arrows at the sides, dots and the store button below, the close
  // button at the top right.
  // A toolkit button with a collider of the widget's size on the object.
  static void MakeTappable(engine::SceneObject& o, int w, int h) {
    o.add_component<engine::BoxCollider>().size = {static_cast<float>(w), static_cast<float>(h), 0};
    o.add_component<engine::ui::Button>();
  }

  OrvoPromoUI_FullScreenPlacement& Build() {
    using namespace engine::ui;
    auto atlas = engine::Resources::load<Atlas>("AtlasAndFontMoldexs/UI_Atlas");
    auto font = engine::Resources::load<Font>("Fonts/Main");
    engine::SceneObject& root = driver_->add_object("CrossPromoFullScreen");
    // The root stays inactive while the parts are made and wired, so the placement and the view do
    // not come to life with half of their fields set.
    root.set_active(false);
    auto& placement = root.add_component<OrvoPromoUI_FullScreenPlacement>();
    engine::SceneObject& viewObject = driver_->add_object("View", &root);
    auto& window = viewObject.add_component<Panel>();
    window.depth = 5;
    auto& backdrop = driver_->add_object("Backdrop", &viewObject).add_component<Sprite>();
    backdrop.set_atlas(atlas);
    backdrop.set_sprite_name("UI_white");
    backdrop.set_dimensions(kWidth, kHeight);
    backdrop.set_color({0.07f, 0.09f, 0.13f, 1});

    engine::SceneObject& clip = driver_->add_object("Window", &viewObject);
    auto& clipPanel = clip.add_component<Panel>();
    clipPanel.depth = 6;
    clipPanel.clipping = Clipping::soft_clip;
    // Centre and size: the window covers x from -200 to 200 and y from -50 to 120. With a softness
    // of 0 its edges are sharp, so pixels close to them have a definite colour.
    clipPanel.clip_region = {0, 35, 400, 170};
    clipPanel.clip_softness = {0, 0};
    engine::SceneObject& strip = driver_->add_object("Strip", &clip);
    auto& stripWidget = strip.add_component<Widget>();
    auto& view = viewObject.add_component<OrvoPromoUI_FullScreenView>();
    // Must equal the spacing of the pages below. The pages are 384 wide, which leaves a gap of 16
    // between neighbours.
    view.m_pageWidth = 400;
    view.m_scrolledContent = &stripWidget;
    engine::ui::TextureWidget* pages[3];
    for (int i = 0; i < 3; ++i) {
      engine::SceneObject& page = driver_->add_object("Page" + std::to_string(i + 1), &strip);
      page.transform().set_local_position({400.0f * static_cast<float>(i), 35, 0});
      pages[i] = &page.add_component<TextureWidget>();
      pages[i]->set_dimensions(384, 160);
    }
    // The current ad's page is the middle one at x = 400, so it is centred in the window when the
    // strip stands at -400.
    view.m_ImagePrev = pages[0];
    view.m_Image = pages[1];
    view.m_ImageNext = pages[2];

    // A tappable sprite under the view.
    auto button = [&](const char* name, engine::Vector3 at, const char* sprite, int w, int h,
                      Flip flip = Flip::nothing) -> engine::SceneObject& {
      engine::SceneObject& o = driver_->add_object(name, &viewObject);
      o.transform().set_local_position(at);
      auto& s = o.add_component<Sprite>();
      s.set_atlas(atlas);
      s.set_sprite_name(sprite);
      s.set_dimensions(w, h);
      s.flip = flip;
      s.set_depth(3);
      MakeTappable(o, w, h);
      return o;
    };
    view.m_previousAdButton = &button("Previous", {-220, 35, 0}, "RE_menu_button_back", 32, 48);
    // The back arrow mirrored. At 220 with a width of 32 it covers 204 to 236, between the
    // window's edge at 200 and the canvas edge at 240.
    view.m_nextAdButton = &button("Next", {220, 35, 0}, "RE_menu_button_back", 32, 48, Flip::horizontally);

    engine::SceneObject& dots = driver_->add_object("Dots", &viewObject);
    dots.transform().set_local_position({0, -74, 0});
    // No dots are made here: the view gets their parent, the atlas and the names of the empty and
    // the full sprite.
    view.m_pipHorizontalGroup = &dots.transform();
    view.m_pipAtlas = atlas;
    view.m_emptyPip = "UI_slot";
    view.m_fullPip = "UI_white";

    engine::SceneObject& store = button("Store", {0, -118, 0}, "UI_button", 180, 30);
    view.m_playButton = &store;
    auto& label = driver_->add_object("Label", &store).add_component<Label>();
    label.set_font(font);
    label.set_font_size(18);
    label.set_dimensions(170, 26);
    label.set_depth(4);
    view.m_buttonTextField = &label;

    engine::SceneObject& close = button("Close", {215, 112, 0}, "RE_panel_cancel_button", 36, 36);
    placement.m_closeButton = &close;

    placement.m_FullScreenView = &view;
    // Everything is wired now, so the tree can be switched on. One frame runs before the caller
    // gets the placement.
    root.set_active(true);
    world_.frame();
    return placement;
  }

  std::unique_ptr<engine::ui::UiTestDriver> driver_;
};

// Each colour channel may differ by up to the tolerance, inclusive; alpha is ignored.
bool Near(std::array<uint8_t, 4> p, int r, int g, int b, int tolerance = 30) {
  return std::abs(p[0] - r) <= tolerance && std::abs(p[1] - g) <= tolerance && std::abs(p[2] - b) <= tolerance;
}

TEST_F(CrossPromoPicture, TheCurrentAdFillsTheWindowAndTheNextOneTurnsIn) {
  // The replies must be in place before Initialise, as the component fetches the document and the
  // images from this server.
  ServeAds();
  OrvoPromo::Configuration config;
  config.PersistentDataPath = Persistent().string();
  config.AppVersion = *ZarizadirEzoder::OrvoPromoVersion::Parse("1.0");
  config.RouterPropertyName = "router";
  config.LiveServerHost = server_->address();
  config.Http = http_;
  OrvoPromo::Initialise(config);
  // The metadata is tested first, so the download manager is asked only once there is a document.
  // Waiting for both means the images are in the cache before the carousel is built.
  ASSERT_TRUE(PumpUntil([] { return OrvoPromo::MetaData() && !OrvoPromo::DownloadManager()->HasPendingDownloads(); }));
  OrvoPromoUI_FullScreenPlacement& placement = Build();
  OrvoPromo::RequestFullScreenView(0);
  world_.frames(2);
  ASSERT_TRUE(placement.IsShowing());
  // Without a context the test ends here as skipped, so the taps further down are not tried
  // either.
  if (!driver_->can_render()) GTEST_SKIP() << "no GL ES 3.0 context";


  // The centre shows the red ad's band, beside the window the backdrop; the
  // first of three dots is full.
  engine::Image first = driver_->render();
  // The window's centre lies 35 above the middle of the canvas, and pixel rows count upwards here
  // as the layout does.
  const int cx = kWidth / 2, cy = kHeight / 2 + 35;
  // The band darkens red 0.8 to 0.48, which is 122 of 255, and 0.2 to 0.12, which is 31. Fifty
  // rows higher the plain colour shows: 204, 51, 51.
  EXPECT_TRUE(Near(first.pixel(cx, cy), 122, 31, 31)) << int(first.pixel(cx, cy)[0]);
  EXPECT_TRUE(Near(first.pixel(cx, cy + 50), 204, 51, 51));
  EXPECT_TRUE(Near(first.pixel(12, 12), 18, 23, 33, 8));
  // The next ad's page waits outside the window.
  EXPECT_TRUE(Near(first.pixel(cx + 205, cy + 50), 18, 23, 33, 8));
  engine::testing::expect_matches_kept_picture(first, engine::testing::kept_picture("ui", "cross_promo_carousel"));

  // A tap on the next arrow turns to the green ad.
  auto* next = placement.m_FullScreenView->m_nextAdButton->get_component<engine::ui::Sprite>();
  driver_->tap(driver_->screen_point(*next));
  // The page needs some frames to turn before the index and the picture are checked.
  world_.frames(8);
  EXPECT_EQ(placement.m_FullScreenView->CurrentAdIndex(), 1);
  engine::Image second = driver_->render();
  EXPECT_TRUE(Near(second.pixel(cx, cy + 50), 51, 178, 76));
  engine::testing::expect_matches_kept_picture(second,
                                               engine::testing::kept_picture("ui", "cross_promo_carousel_next"));
  // A tap on the close button hides the carousel.
  auto* close = placement.m_closeButton->get_component<engine::ui::Sprite>();
  driver_->tap(driver_->screen_point(*close));
  EXPECT_FALSE(placement.IsShowing());
}

}  // namespace
}  // namespace account_test
