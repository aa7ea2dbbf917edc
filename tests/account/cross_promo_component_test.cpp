// The cross-promotion component end to end against a loopback metadata
// server: the metadata check, the image cache, the launch button's
// activation, the carousel requests and the game's handler.
#include <gtest/gtest.h>

#include "account/promotion/CrossPromoHandler.h"
#include "account/promotion/OrvoPromoUI.h"
#include "engine/platform/input.h"
#include "engine/services/url_opener.h"
#include "realm/model/HexGrid.h"
#include "realm/model/RegionGrid.h"
#include "tests/account/cross_promo_fixture.h"
#include "tests/support/test_realm_state.h"

namespace account_test {
namespace {

namespace fs = std::filesystem;
using Json = ZarizadirEzoder::OrvoPromoDataParser::Json;
using ZarizadirEzoder::CrossPromoHandler;
using ZarizadirEzoder::OrvoPromo;
using ZarizadirEzoder::OrvoPromoAd;
using ZarizadirEzoder::OrvoPromoTexture;
using ZarizadirEzoder::OrvoPromoUI_FullScreenPlacement;
using ZarizadirEzoder::OrvoPromoUI_FullScreenView;
using ZarizadirEzoder::OrvoPromoUI_LaunchButton;

// Records what the component tells the game; the launch-button answer is
// settable.
class RecordingHandler final : public ZarizadirEzoder::IOrvoPromoHandler {
 public:
  // Answers CanShowLaunchButton; the question itself is not recorded, so the event lists hold
  // announcements and requests alone.
  bool CanShow = true;
  // The answer to a tap on the launch button. With false the carousel stays closed, though the
  // request is still recorded.
  bool OpenCarousel = true;
  // One line per call in the order received, so a comparison of the whole list checks the order of
  // the notifications as well as their content.
  std::vector<std::string> Events;

  bool CanShowLaunchButton() override { return CanShow; }
  // The number is part of the recorded line: 0 when the button first shows an ad, 1 when a tap has
  // moved it on to the next.
  void OnShowLaunchButton(const OrvoPromoAd& ad, int32_t n) override {
    Events.push_back("button " + ad.Name + " " + std::to_string(n));
  }
  bool OnFullScreenViewRequestedFromLaunchButton(const OrvoPromoAd& ad) override {
    Events.push_back("requested " + ad.Name);
    return OpenCarousel;
  }
  void OnShowFullScreenView(const OrvoPromoAd& ad) override { Events.push_back("view " + ad.Name); }
  void OpenStorePage(const OrvoPromoAd& ad) override { Events.push_back("store " + ad.Name); }
  void OnCloseFullScreenView() override { Events.push_back("close"); }
};

// SetUp only prepares replies and starts nothing, so a test can still serve another /info document
// or fill the cache before it calls Initialise.
class CrossPromoComponent : public CrossPromoFixture {
 protected:
  void SetUp() override {
    CrossPromoFixture::SetUp();
    handler_ = std::make_shared<RecordingHandler>();
    Serve("/info", Reply::Text(200, Document({"a", "b", "c"}).dump()));
    for (const char* ad : {"a", "b", "c"}) {
      // The ad's letter seeds the noise: 97 for the icon of "a" and 107 for its main image. The
      // six images thus have different seeds and are not copies of one another.
      ServeBody(std::string("/") + ad + "-icon.png", NoisePng(32, 32, ad[0]));
      ServeBody(std::string("/") + ad + "-main.png", NoisePng(36, 64, ad[0] + 10));
    }
  }

  // Builds a complete metadata document for the given ads. The router leads a version to the name
  // of a section, and that section lists the ads, each described under its own name.
  Json Document(const std::vector<std::string>& ads, int enabled = 1) {
    Json doc;
    // The app reports version 1.5, which has no entry of its own and takes the section of 1.4, the
    // highest one not above it.
    doc["router"] = Json{{"1.0", "old"}, {"1.4", "current"}};
    // Switched off and without ads, so a wrong choice by the router shows at once as a disabled
    // promotion.
    doc["old"] = Json{{"SystemEnabled", 0}, {"Ads", Json::array()}};
    // FirstAd is "b" whatever ads are passed. For a, b, c that is index 1, which is why the launch
    // button starts at 1 and not at 0.
    doc["current"] = Json{{"SystemEnabled", enabled}, {"FirstAd", "b"}, {"Ads", ads}};
    doc["PressToPlayString"] = Json{{"default", "PLAY NOW"}};
    // The padding of 1200 characters lifts even a document with a single ad over the 1024 bytes a
    // stored body must exceed.
    for (const std::string& ad : ads)
      doc[ad] = Json{{"enabled", 1},
                     {"storelink", "https://store.example/" + ad},
                     {"iconimage", Json{{"width", 32}, {"height", 32}, {"url", Url("/" + ad + "-icon.png")}}},
                     {"mainimages", Json::array({Json{{"width", 36}, {"height", 64}, {"url", Url("/" + ad + "-main.png")}}})},
                     {"padding", std::string(1200, 'p')}};
    return doc;
  }

  // Points the component at the loopback server and the fixture's own folder. A test changes
  // single fields of the returned copy before it passes it to Initialise.
  OrvoPromo::Configuration Config() {
    OrvoPromo::Configuration config;
    config.AppHandler = handler_;
    config.PersistentDataPath = Persistent().string();
    config.LanguageId = "en";
    config.AppVersion = *ZarizadirEzoder::OrvoPromoVersion::Parse("1.5");
    config.RouterPropertyName = "router";
    config.DebugOutput = true;
    config.LiveServerHost = server_->address();
    config.TitleId = "hexmarch";
    config.Http = http_;
    return config;
  }

  // Suits a start with an empty cache, where the last download ends the check. With every image
  // cached the check waits for the next activation and this helper would time out. A failed ASSERT
  // leaves just this helper, so the calling test goes on.
  void StartAndFinishCheck() {
    OrvoPromo::Initialise(Config());
    ASSERT_TRUE(PumpUntil([] { return !OrvoPromo::SyncInProgress(); }));
  }

  // A launch button: the object with the behaviour, its content and icon.
  OrvoPromoUI_LaunchButton& MakeLaunchButton() {
    // Wired while inactive, as a template's fields are before it is enabled.
    engine::SceneObject& root = engine::SceneObject::create("LaunchButton");
    root.set_active(false);
    auto& button = root.add_component<OrvoPromoUI_LaunchButton>();
    engine::SceneObject& content = engine::SceneObject::create("Content", &root.transform());
    button.m_Content = &content;
    button.m_IconImage = &content.add_component<engine::ui::TextureWidget>();
    // Activation comes after the wiring, so the behaviour finds its content and icon when it is
    // enabled. The frame that follows lets it start before the test uses it.
    root.set_active(true);
    world_.frame();
    return button;
  }

  OrvoPromoUI_FullScreenPlacement& MakePlacement() {
    engine::SceneObject& root = engine::SceneObject::create("FullScreen");
    // Inactive for the same reason as the launch button: the view's pages, arrows and dots must be
    // set before it is enabled.
    root.set_active(false);
    engine::SceneObject& viewObject = engine::SceneObject::create("View", &root.transform());
    auto& view = viewObject.add_component<OrvoPromoUI_FullScreenView>();
    auto& placement = root.add_component<OrvoPromoUI_FullScreenPlacement>();
    placement.m_FullScreenView = &view;
    // The three pages of the strip in order: the previous ad, the current one and the next. The
    // view's texture fields are checked against this order by the swipe tests.
    for (auto* slot : {&view.m_ImagePrev, &view.m_Image, &view.m_ImageNext})
      *slot = &engine::SceneObject::create("Page", &viewObject.transform()).add_component<engine::ui::TextureWidget>();
    // The strip's scroll range is two pages, 200 pixels here, and runs from 0 to 1 with the
    // current page at 0.5. A drag of 60 pixels is therefore 0.3 and one whole page is 0.5.
    view.m_pageWidth = 100;
    view.m_previousAdButton = &engine::SceneObject::create("Left", &viewObject.transform());
    view.m_nextAdButton = &engine::SceneObject::create("Right", &viewObject.transform());
    view.m_pipHorizontalGroup = &engine::SceneObject::create("Dots", &viewObject.transform()).transform();
    view.m_buttonTextField = &engine::SceneObject::create("Store", &viewObject.transform()).add_component<engine::ui::Label>();
    // The dots are recognised by sprite name, so the two names must match those given to the view
    // below and the one the carousel fixture's Dots compares with.
    auto atlas = std::make_shared<engine::ui::Atlas>();
    atlas->add_sprite({.name = "dot_empty", .width = 16, .height = 16});
    atlas->add_sprite({.name = "dot_full", .width = 16, .height = 16});
    view.m_pipAtlas = atlas;
    view.m_emptyPip = "dot_empty";
    view.m_fullPip = "dot_full";
    root.set_active(true);
    world_.frame();
    return placement;
  }

  std::shared_ptr<RecordingHandler> handler_;
};

TEST_F(CrossPromoComponent, ACheckFetchesTheDocumentAndTheImagesThenTheButtonShowsTheFirstAd) {
  StartAndFinishCheck();
  ASSERT_TRUE(OrvoPromo::Initialised());
  const auto requests = server_->requests();
  ASSERT_FALSE(requests.empty());
  EXPECT_EQ(requests[0].Target, "/info?title=hexmarch&version=1.5&country=GB");
  // One document, three icons and three main images make 7 requests; the cache holds 7 files for
  // the same reason.
  EXPECT_EQ(Requested().size(), 7u);
  ASSERT_TRUE(OrvoPromo::MetaData());
  EXPECT_EQ(OrvoPromo::MetaData()->allAds.size(), 3u);
  EXPECT_EQ(OrvoPromo::MetaData()->PressToPlayString, "PLAY NOW");
  EXPECT_EQ(OrvoPromo::ResourceManager()->LocalFileNames().size(), 7u);

  OrvoPromoUI_LaunchButton& button = MakeLaunchButton();
  // Being enabled is not enough: the button shows once the component is told that its placement is
  // active.
  EXPECT_FALSE(button.IsShowing());
  OrvoPromo::LaunchButtonPlacementActive(&button);
  EXPECT_TRUE(button.IsShowing());
  // Index 1 is "b", the document's FirstAd.
  EXPECT_EQ(button.CurrentAd(), 1);
  EXPECT_TRUE(button.m_IconImage->main_texture);
  EXPECT_EQ(handler_->Events, (std::vector<std::string>{"button b 0"}));
  // A second Initialise changes nothing and fetches nothing.
  OrvoPromo::Configuration other = Config();
  other.TitleId = "else";
  OrvoPromo::Initialise(other);
  world_.frames(5);
  // The first configuration stays in force for the component's whole run, and the changed title is
  // ignored.
  EXPECT_EQ(OrvoPromo::config().TitleId, "hexmarch");
  EXPECT_EQ(Requested().size(), 7u);
}

TEST_F(CrossPromoComponent, WithEveryImageCachedTheNextActivationEndsTheCheck) {
  // A previous run left the document and the images; the server now fails,
  // so the stored document serves again.
  WriteWhole(Grid() / "settings.json", Document({"a", "b"}).dump());
  for (const char* ad : {"a", "b"}) {
    // The files are named through the same function that an ad's texture uses for its address;
    // under any other name they would count as missing and be fetched.
    WriteWhole(Grid() / OrvoPromoTexture::LocalFileNameOf(Url(std::string("/") + ad + "-icon.png")), NoisePng(32, 32, 1));
    WriteWhole(Grid() / OrvoPromoTexture::LocalFileNameOf(Url(std::string("/") + ad + "-main.png")), NoisePng(36, 64, 2));
  }
  Serve("/info", Reply::Text(500, "down"));
  OrvoPromo::Initialise(Config());
  // Waits for the metadata and not for the end of the check, which does not come by itself here.
  ASSERT_TRUE(PumpUntil([] { return OrvoPromo::MetaData().has_value(); }));
  world_.frames(3);
  EXPECT_EQ(Requested(), (std::vector<std::string>{"/info"}));
  // No download remains whose end could close the check, so it stays open, yet the button may
  // already be activated.
  EXPECT_TRUE(OrvoPromo::SyncInProgress());
  EXPECT_TRUE(OrvoPromo::ReadyToTryActivateLaunchButton());

  OrvoPromoUI_LaunchButton& button = MakeLaunchButton();
  OrvoPromo::LaunchButtonPlacementActive(&button);
  // The activation found every image in place and closed the check before it returned.
  EXPECT_FALSE(OrvoPromo::SyncInProgress());
  EXPECT_TRUE(button.IsShowing());
}

TEST_F(CrossPromoComponent, NoCheckReplacesTheMetadataUnderAVisiblePromotion) {
  StartAndFinishCheck();
  OrvoPromoUI_FullScreenPlacement& placement = MakePlacement();
  OrvoPromo::RequestFullScreenView(0);
  ASSERT_TRUE(placement.IsShowing());
  // The baseline for the count below, because the first check has already made its requests.
  const size_t before = Requested().size();
  Serve("/info", Reply::Text(200, Document({"c"}).dump()));
  // Ignored while the carousel is open: the ads it shows belong to the current metadata, and a new
  // document would pull them away from under it.
  OrvoPromo::ServerSync();
  world_.frames(5);
  EXPECT_FALSE(OrvoPromo::SyncInProgress());
  EXPECT_EQ(Requested().size(), before);
  EXPECT_EQ(OrvoPromo::MetaData()->allAds.size(), 3u);
  // Once it is closed a check runs and takes the new document.
  placement.CloseButtonClicked();
  OrvoPromo::ServerSync();
  // The new document is the sign to wait for. Waiting for SyncInProgress to turn false would not
  // end, as the images of "c" are cached.
  ASSERT_TRUE(PumpUntil([] { return OrvoPromo::MetaData()->allAds.size() == 1; }));
  // Its images are cached already, so the check ends at the next activation.
  EXPECT_TRUE(OrvoPromo::SyncInProgress());
  // No launch button is registered in this test; the attempt still closes the check.
  OrvoPromo::TryActivateLaunchButton();
  EXPECT_FALSE(OrvoPromo::SyncInProgress());
  // The images of the dropped ads left the cache.
  EXPECT_EQ(OrvoPromo::ResourceManager()->LocalFileNames().size(), 3u);
}

TEST_F(CrossPromoComponent, ASwitchedOffPromotionFetchesNoImagesAndShowsNothing) {
  Serve("/info", Reply::Text(200, Document({"a"}, 0).dump()));
  StartAndFinishCheck();
  ASSERT_TRUE(OrvoPromo::MetaData());
  EXPECT_FALSE(OrvoPromo::MetaData()->IsSystemEnabled);
  // The document names two images for "a", but the switch is read before any of them is asked for.
  EXPECT_EQ(Requested(), (std::vector<std::string>{"/info"}));
  EXPECT_EQ(world_.count_logs(engine::log::Level::Log, "OrvoPromo : System is disabled!"), 1u);
  OrvoPromoUI_LaunchButton& button = MakeLaunchButton();
  OrvoPromo::LaunchButtonPlacementActive(&button);
  EXPECT_FALSE(button.IsShowing());
}

TEST_F(CrossPromoComponent, CarouselRequestsOpenAtAnExistingAd) {
  StartAndFinishCheck();
  OrvoPromoUI_FullScreenPlacement& placement = MakePlacement();
  auto* view = placement.m_FullScreenView.get();
  // A request outside the three ads, such as 7, falls back to ad 0, and an existing one is taken
  // as it is. A request of -1 opens at the ad last tapped on the launch button, or at 0 when there
  // is none.
  const struct {
    int32_t launchIndex;
    int32_t requested;
    int32_t shown;
  } cases[] = {{-1, 7, 0}, {-1, 2, 2}, {2, -1, 2}, {-1, -1, 0}};
  for (const auto& c : cases) {
    // Also runs in the first round, when nothing is open yet, so closing a closed placement must
    // do no harm.
    placement.CloseButtonClicked();
    if (c.launchIndex >= 0) {
      OrvoPromo::FullScreenViewRequestedFromLaunchButton(c.launchIndex);
      // The tap has opened the carousel itself. It is closed again so that the following request
      // has to open it by the remembered index.
      placement.CloseButtonClicked();
    } else {
      // Clears the remembered index. Without this the last round would still open at 2, the ad
      // tapped in the round before.
      OrvoPromo::FullScreenViewRequestedFromLaunchButton(-1);
    }
    OrvoPromo::RequestFullScreenView(c.requested);
    ASSERT_TRUE(placement.IsShowing());
    EXPECT_EQ(view->CurrentAdIndex(), c.shown) << c.launchIndex << " " << c.requested;
  }
  // The handler may refuse the carousel.
  placement.CloseButtonClicked();
  handler_->OpenCarousel = false;
  OrvoPromo::FullScreenViewRequestedFromLaunchButton(1);
  // Index 1 exists, so it is the handler's false alone that keeps the carousel closed.
  EXPECT_FALSE(placement.IsShowing());
}

TEST_F(CrossPromoComponent, TheButtonStaysHiddenWhileTheRealmTutorialRuns) {
  testing_realm::TestRegionGrid regions(1, 1, 1, 1);
  testing_realm::TestHexGrid grid(1, 1, regions);
  testing_realm::TestRealmState realm(grid);
  CrossPromoHandler handler;
  // Without a registered realm there is no tutorial to wait for, so the button is allowed.
  EXPECT_TRUE(handler.CanShowLaunchButton());
  // The realm is held as a plain static pointer, so it must be deregistered before this local
  // object ends.
  CrossPromoHandler::RegisterClientRealm(&realm);
  EXPECT_TRUE(handler.CanShowLaunchButton());
  realm.Tutorial = true;
  EXPECT_FALSE(handler.CanShowLaunchButton());

  // Through the component: the game's handler keeps the button hidden.
  OrvoPromo::Configuration config = Config();
  // A second handler object sees the same realm, because the registration belongs to the class and
  // not to one instance.
  config.AppHandler = std::make_shared<CrossPromoHandler>();
  OrvoPromo::Initialise(config);
  ASSERT_TRUE(PumpUntil([] { return !OrvoPromo::SyncInProgress(); }));
  OrvoPromoUI_LaunchButton& button = MakeLaunchButton();
  OrvoPromo::LaunchButtonPlacementActive(&button);
  EXPECT_FALSE(button.IsShowing());
  realm.Tutorial = false;
  // The button stayed registered when it was refused, so a new attempt is enough and its placement
  // need not be announced again.
  OrvoPromo::TryActivateLaunchButton();
  EXPECT_TRUE(button.IsShowing());

  // Another realm state's end does not forget the registered one.
  CrossPromoHandler::DeregisterClientRealm(reinterpret_cast<const VorudizovEdade::RealmState*>(&grid));
  // Deregistering compares addresses and ignores one that is not registered. This keeps a realm
  // that ends late from clearing the one that replaced it.
  EXPECT_EQ(CrossPromoHandler::RegisteredClientRealm(), &realm);
  CrossPromoHandler::DeregisterClientRealm(&realm);
  EXPECT_EQ(CrossPromoHandler::RegisteredClientRealm(), nullptr);
}

TEST_F(CrossPromoComponent, TheStorePageOpensOnlyForHttpsAddresses) {
  std::vector<std::string> opened;
  // The opener is global and this one writes to a local vector, so it has to be taken out again
  // before the test ends.
  engine::set_url_opener([&](const std::string& address) { opened.push_back(address); });
  CrossPromoHandler handler;
  // The scheme is compared without regard to case, and an accepted address is passed on as
  // written, so HTTPS stays in capitals.
  for (const char* url : {"https://store.example/a", "HTTPS://store.example/b", "http://store.example/c",
                          "mailto:x@example.com", "javascript:alert(1)", "file:///etc/passwd", ""}) {
    OrvoPromoAd ad;
    ad.Name = "x";
    ad.StoreURL = url;
    handler.OpenStorePage(ad);
  }
  engine::set_url_opener(nullptr);
  EXPECT_EQ(opened, (std::vector<std::string>{"https://store.example/a", "HTTPS://store.example/b"}));
}

// Adds what the carousel tests share: opening at a given ad, dragging the strip and reading its
// dots and pages.
class CrossPromoCarousel : public CrossPromoComponent {
 protected:
  // The component started with the given ads' document, every image cached.
  OrvoPromoUI_FullScreenView& Open(const std::vector<std::string>& ads, int32_t first) {
    Serve("/info", Reply::Text(200, Document(ads).dump()));
    StartAndFinishCheck();
    // The placement is made before the request, as it is the object that the request shows.
    placement_ = &MakePlacement();
    OrvoPromo::RequestFullScreenView(first);
    return *placement_->m_FullScreenView;
  }
  std::vector<std::string> Dots(const OrvoPromoUI_FullScreenView& view) {
    std::vector<std::string> dots;
    // Whatever is not the full dot is reported as empty, so the list shows the position of the
    // current page.
    for (const auto& pip : view.Pips()) dots.push_back(pip->sprite_name == "dot_full" ? "full" : "empty");
    return dots;
  }
  // Drags by a number of pixels (negative: towards the next page), then
  // lets the strip settle.
  void Drag(OrvoPromoUI_FullScreenView& view, float px) {
    // The whole gesture happens between two frames. Afterwards the strip stands where the finger
    // left it, and the movement to a page begins with the next frame.
    view.on_drag_start();
    view.on_drag({px, 0});
    view.on_drag_end();
  }
  // Ten frames of a thirtieth of a second are about 0.33 s, well over the 0.125 s that a page's
  // step takes.
  void Settle() { world_.frames(10, 1.0 / 30); }
  // Compares by identity: equal pointers mean the very same decoded image, not two images that
  // look alike.
  const engine::Texture* Page(engine::ui::TextureWidget* widget) { return widget->main_texture.get(); }

  // Set by Open; tests that build their own placement leave it null.
  OrvoPromoUI_FullScreenPlacement* placement_ = nullptr;
};

TEST_F(CrossPromoCarousel, WithOneAdTheControlsAreHiddenAndEveryPageShowsIt) {
  OrvoPromoUI_FullScreenView& view = Open({"a"}, 0);
  ASSERT_TRUE(placement_->IsShowing());
  EXPECT_FALSE(view.m_previousAdButton->self_active());
  EXPECT_FALSE(view.m_nextAdButton->self_active());
  EXPECT_FALSE(view.m_pipHorizontalGroup->scene_object()->self_active());
  EXPECT_FALSE(view.ScrollingEnabled());
  ASSERT_TRUE(Page(view.m_Image.get()));
  EXPECT_EQ(Page(view.m_ImagePrev.get()), Page(view.m_Image.get()));
  EXPECT_EQ(Page(view.m_ImageNext.get()), Page(view.m_Image.get()));
  // One decoded image, referenced by each page.
  const auto& ad = OrvoPromo::MetaData()->allAds[0];
  // Each of the three pages requests the image and holds its own reference, and each has to give
  // its own back.
  EXPECT_EQ(OrvoPromo::ResourceManager()->MainImagePool()->RefCount(ad.FullScreenTexture.LocalFileName), 3);
  // A drag does not move a strip that cannot scroll.
  Drag(view, -80);
  Settle();
  // A drag of 80 pixels would be 0.4 of the strip and enough to turn a page, so it is the
  // scrolling switch that holds the strip at its centre.
  EXPECT_EQ(view.ScrollPosition(), 0.5f);
  EXPECT_EQ(view.m_buttonTextField->text, "PLAY NOW");
}

TEST_F(CrossPromoCarousel, ASwipeTurnsToTheNextAdAndRecentres) {
  OrvoPromoUI_FullScreenView& view = Open({"a", "b", "c"}, 0);
  EXPECT_EQ(Dots(view), (std::vector<std::string>{"full", "empty", "empty"}));
  EXPECT_TRUE(view.ScrollingEnabled());
  // Taken before the swipe, to show that the neighbour's image moves to the middle page and is not
  // decoded again.
  const engine::Texture* next = Page(view.m_ImageNext.get());
  Drag(view, -60);  // 0.3 of the strip
  EXPECT_TRUE(view.Animating());
  Settle();
  EXPECT_EQ(view.CurrentAdIndex(), 1);
  // The page number counts from 1 and the ad index from 0.
  EXPECT_EQ(view.PageNumber(), 2);
  // After the turn the strip jumps back to its centre with the images shifted by one page, so
  // there is again a page on either side.
  EXPECT_EQ(view.ScrollPosition(), 0.5f);
  EXPECT_EQ(Page(view.m_Image.get()), next);
  EXPECT_EQ(Dots(view), (std::vector<std::string>{"empty", "full", "empty"}));
  EXPECT_EQ(handler_->Events.back(), "view b");
  // Backwards from ad 0 wraps to the last.
  Drag(view, 60);
  Settle();
  // The first drag back went from ad 1 to ad 0; this one goes from 0 round to 2.
  Drag(view, 60);
  Settle();
  EXPECT_EQ(view.CurrentAdIndex(), 2);
  // The pool's three main images are exactly the three pages.
  auto* pool = OrvoPromo::ResourceManager()->MainImagePool();
  EXPECT_EQ(pool->Count(), 3u);
  // At ad 2 the pages show ads 1, 2 and 0, one reference each. A count of 2 would mean that a turn
  // did not give back the page that left the strip.
  for (const auto& ad : OrvoPromo::MetaData()->allAds) EXPECT_EQ(pool->RefCount(ad.FullScreenTexture.LocalFileName), 1);
}

TEST_F(CrossPromoCarousel, AShortDragSpringsBackToThePageItLeft) {
  OrvoPromoUI_FullScreenView& view = Open({"a", "b", "c"}, 1);
  // At 200 pixels for the strip, 33 pixels are 0.165 and spring back, while the 60 pixels of the
  // swipe test are 0.3 and turn the page.
  for (float px : {-20.0f, 20.0f, -33.0f}) {
    Drag(view, px);
    // The strip did follow the finger; without this check a drag that was ignored would pass as
    // one that sprang back.
    EXPECT_NE(view.ScrollPosition(), 0.5f);
    Settle();
    EXPECT_EQ(view.ScrollPosition(), 0.5f) << px;
    EXPECT_EQ(view.CurrentAdIndex(), 1) << px;
  }
  // The arrows turn a page each way.
  view.RightButtonClicked();
  // Lets each step finish before the next click, so every click is made from a centred strip.
  Settle();
  EXPECT_EQ(view.CurrentAdIndex(), 2);
  view.LeftButtonClicked();
  Settle();
  view.LeftButtonClicked();
  Settle();
  EXPECT_EQ(view.CurrentAdIndex(), 0);
}

TEST_F(CrossPromoCarousel, TheScrollEasesInAndOut) {
  // The values follow a cubic curve: 4t³ in the first half, so 0.25 gives 4 × 0.015625 = 0.0625,
  // and its mirror image in the second, so 0.75 gives 1 − 0.0625 = 0.9375.
  const struct {
    float t, eased;
  } cases[] = {{0, 0}, {0.25f, 0.0625f}, {0.5f, 0.5f}, {0.75f, 0.9375f}, {1, 1}};
  for (const auto& c : cases) EXPECT_FLOAT_EQ(OrvoPromoUI_FullScreenView::ApplyEasingStyle(c.t), c.eased) << c.t;
  // A page's step takes 0.125 s: half way through the strip is half way.
  OrvoPromoUI_FullScreenView& view = Open({"a", "b", "c"}, 0);
  view.RightButtonClicked();
  // Half of the 0.125 s step. The eased value there is 0.5, and the way from 0.5 to 1 is 0.5 long,
  // so the strip stands at 0.5 + 0.5 × 0.5 = 0.75.
  world_.frame(0.0625);
  EXPECT_NEAR(view.ScrollPosition(), 0.75f, 1e-4);
  world_.frame(0.0625);
  // A short frame beyond the step's full time, so the check does not hang on whether the step ends
  // exactly at its last instant.
  world_.frame(0.01);
  EXPECT_FALSE(view.Animating());
  EXPECT_EQ(view.CurrentAdIndex(), 1);
}

TEST_F(CrossPromoCarousel, ATapOnTheLaunchButtonOpensItsAdAndMovesTheIconOn) {
  Serve("/info", Reply::Text(200, Document({"a", "b", "c"}).dump()));
  StartAndFinishCheck();
  OrvoPromoUI_FullScreenPlacement& placement = MakePlacement();
  OrvoPromoUI_LaunchButton& button = MakeLaunchButton();
  OrvoPromo::LaunchButtonPlacementActive(&button);
  ASSERT_TRUE(button.IsShowing());
  // Noted before the tap, so that the change of icon can be told from the texture itself.
  const engine::Texture* firstIcon = button.m_IconImage->main_texture.get();
  button.LaunchButtonClicked();
  EXPECT_TRUE(placement.IsShowing());
  EXPECT_EQ(placement.m_FullScreenView->CurrentAdIndex(), 1);
  EXPECT_EQ(button.CurrentAd(), 2);
  EXPECT_NE(button.m_IconImage->main_texture.get(), firstIcon);
  // The order matters: the handler is asked first, the carousel opens at the tapped ad, and only
  // then does the button move on to the next one.
  EXPECT_EQ(handler_->Events, (std::vector<std::string>{"button b 0", "requested b", "view b", "button c 1"}));
  button.LaunchButtonClicked();
  // The second tap was on ad 2, the last, so the icon wraps round to 0. The open carousel follows
  // to the tapped ad, as the store event below shows.
  EXPECT_EQ(button.CurrentAd(), 0);
  // The store button asks for the shown ad's page.
  placement.m_FullScreenView->PlayForFreeButtonClicked();
  EXPECT_EQ(handler_->Events.back(), "store c");
  // Disabling the button gives its icon back and unregisters it.
  auto* icons = OrvoPromo::ResourceManager()->IconPool();
  button.scene_object()->set_active(false);
  // The icons passed over by the two taps must be back as well, so every ad is checked and not
  // just the one shown last.
  for (const auto& ad : OrvoPromo::MetaData()->allAds) EXPECT_EQ(icons->RefCount(ad.IconTexture.LocalFileName), 0);
  EXPECT_FALSE(button.m_IconImage->main_texture);
}

TEST_F(CrossPromoCarousel, TheBackKeyClosesTheCarouselAndItsImagesGoBack) {
  OrvoPromoUI_FullScreenView& view = Open({"a", "b"}, 0);
  engine::Input::inject_key(engine::Key::Escape, true);
  world_.frame();
  // The key is down but not yet released; the carousel closes on the release.
  EXPECT_TRUE(placement_->IsShowing());
  engine::Input::inject_key(engine::Key::Escape, false);
  world_.frame();
  EXPECT_FALSE(placement_->IsShowing());
  EXPECT_EQ(handler_->Events.back(), "close");
  EXPECT_FALSE(view.m_Image->main_texture);
  auto* pool = OrvoPromo::ResourceManager()->MainImagePool();
  // Closing gives back the references of all three pages, so the pool is free to drop the images
  // when it needs their places.
  for (const auto& ad : OrvoPromo::MetaData()->allAds) EXPECT_EQ(pool->RefCount(ad.FullScreenTexture.LocalFileName), 0);
  // Without a text of the document's the store button has its own.
  OrvoPromoUI_FullScreenView& again = *placement_->m_FullScreenView;
  // Shown directly on the placement, past the component, because the served document does contain
  // a button text.
  placement_->Show(OrvoPromo::MetaData()->allAds, 0, std::nullopt);
  EXPECT_EQ(again.m_buttonTextField->text, "PLAY FOR FREE");
}

// Runs without the fixture. The component's state is static, so this also relies on earlier tests
// in the same process having shut it down.
TEST(CrossPromoDormant, NothingStartsThePromotion) {
  EXPECT_FALSE(OrvoPromo::IsSupported());
  EXPECT_FALSE(OrvoPromo::Initialised());
  // Without a host no address is built, so nothing could be fetched.
  OrvoPromo::Configuration config;
  // The configuration is still empty here, and a missing host gives no address instead of a
  // malformed one.
  EXPECT_EQ(OrvoPromo::BuildMetadataURL(config), std::nullopt);
  config.LiveServerHost = "promo.example";
  config.DevelopmentServerHost = "dev.example:8443";
  // The title holds an ampersand and a space, which would break the query apart unless encoded as
  // %26 and %20.
  config.TitleId = "a&b c";
  config.AppVersion = *ZarizadirEzoder::OrvoPromoVersion::Parse("2.1.3");
  // The development host is set too, but it is not used until DevelopmentMode is on.
  EXPECT_EQ(OrvoPromo::BuildMetadataURL(config), "https://promo.example/info?title=a%26b%20c&version=2.1.3&country=GB");
  config.DevelopmentMode = true;
  // The version text takes the place of the parsed version in the address and is encoded like the
  // title.
  config.ApplicationVersionText = "2.1.3 beta";
  EXPECT_EQ(OrvoPromo::BuildMetadataURL(config), "https://dev.example:8443/info?title=a%26b%20c&version=2.1.3%20beta&country=GB");
}

}  // namespace
}  // namespace account_test
