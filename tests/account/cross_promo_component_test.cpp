// The cross-promotion component end to end against a loopback metadata
// server: the metadata check, the image cache, the launch button's
// activation, the carousel requests and the game's handler.
#include <gtest/gtest.h>

#include "account/promotion/CrossPromoHandler.h"
#include "account/promotion/OrvoPromoUI.h"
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
  bool CanShow = true;
  bool OpenCarousel = true;
  std::vector<std::string> Events;

  bool CanShowLaunchButton() override { return CanShow; }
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

class CrossPromoComponent : public CrossPromoFixture {
 protected:
  void SetUp() override {
    CrossPromoFixture::SetUp();
    handler_ = std::make_shared<RecordingHandler>();
    Serve("/info", Reply::Text(200, Document({"a", "b", "c"}).dump()));
    for (const char* ad : {"a", "b", "c"}) {
      ServeBody(std::string("/") + ad + "-icon.png", NoisePng(32, 32, ad[0]));
      ServeBody(std::string("/") + ad + "-main.png", NoisePng(36, 64, ad[0] + 10));
    }
  }

  Json Document(const std::vector<std::string>& ads, int enabled = 1) {
    Json doc;
    doc["router"] = Json{{"1.0", "old"}, {"1.4", "current"}};
    doc["old"] = Json{{"SystemEnabled", 0}, {"Ads", Json::array()}};
    doc["current"] = Json{{"SystemEnabled", enabled}, {"FirstAd", "b"}, {"Ads", ads}};
    doc["PressToPlayString"] = Json{{"default", "PLAY NOW"}};
    for (const std::string& ad : ads)
      doc[ad] = Json{{"enabled", 1},
                     {"storelink", "https://store.example/" + ad},
                     {"iconimage", Json{{"width", 32}, {"height", 32}, {"url", Url("/" + ad + "-icon.png")}}},
                     {"mainimages", Json::array({Json{{"width", 36}, {"height", 64}, {"url", Url("/" + ad + "-main.png")}}})},
                     {"padding", std::string(1200, 'p')}};
    return doc;
  }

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
    root.set_active(true);
    world_.frame();
    return button;
  }

  OrvoPromoUI_FullScreenPlacement& MakePlacement() {
    engine::SceneObject& root = engine::SceneObject::create("FullScreen");
    root.set_active(false);
    engine::SceneObject& viewObject = engine::SceneObject::create("View", &root.transform());
    auto& view = viewObject.add_component<OrvoPromoUI_FullScreenView>();
    auto& placement = root.add_component<OrvoPromoUI_FullScreenPlacement>();
    placement.m_FullScreenView = &view;
    for (auto* slot : {&view.m_ImagePrev, &view.m_Image, &view.m_ImageNext})
      *slot = &engine::SceneObject::create("Page", &viewObject.transform()).add_component<engine::ui::TextureWidget>();
    view.m_pageWidth = 100;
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
  EXPECT_EQ(Requested().size(), 7u);
  ASSERT_TRUE(OrvoPromo::MetaData());
  EXPECT_EQ(OrvoPromo::MetaData()->allAds.size(), 3u);
  EXPECT_EQ(OrvoPromo::MetaData()->PressToPlayString, "PLAY NOW");
  EXPECT_EQ(OrvoPromo::ResourceManager()->LocalFileNames().size(), 7u);

  OrvoPromoUI_LaunchButton& button = MakeLaunchButton();
  EXPECT_FALSE(button.IsShowing());
  OrvoPromo::LaunchButtonPlacementActive(&button);
  EXPECT_TRUE(button.IsShowing());
  EXPECT_EQ(button.CurrentAd(), 1);
  EXPECT_TRUE(button.m_IconImage->main_texture);
  EXPECT_EQ(handler_->Events, (std::vector<std::string>{"button b 0"}));
  // A second Initialise changes nothing and fetches nothing.
  OrvoPromo::Configuration other = Config();
  other.TitleId = "else";
  OrvoPromo::Initialise(other);
  world_.frames(5);
  EXPECT_EQ(OrvoPromo::config().TitleId, "hexmarch");
  EXPECT_EQ(Requested().size(), 7u);
}

TEST_F(CrossPromoComponent, WithEveryImageCachedTheNextActivationEndsTheCheck) {
  // A previous run left the document and the images; the server now fails,
  // so the stored document serves again.
  WriteWhole(Grid() / "settings.json", Document({"a", "b"}).dump());
  for (const char* ad : {"a", "b"}) {
    WriteWhole(Grid() / OrvoPromoTexture::LocalFileNameOf(Url(std::string("/") + ad + "-icon.png")), NoisePng(32, 32, 1));
    WriteWhole(Grid() / OrvoPromoTexture::LocalFileNameOf(Url(std::string("/") + ad + "-main.png")), NoisePng(36, 64, 2));
  }
  Serve("/info", Reply::Text(500, "down"));
  OrvoPromo::Initialise(Config());
  ASSERT_TRUE(PumpUntil([] { return OrvoPromo::MetaData().has_value(); }));
  world_.frames(3);
  EXPECT_EQ(Requested(), (std::vector<std::string>{"/info"}));
  EXPECT_TRUE(OrvoPromo::SyncInProgress());
  EXPECT_TRUE(OrvoPromo::ReadyToTryActivateLaunchButton());

  OrvoPromoUI_LaunchButton& button = MakeLaunchButton();
  OrvoPromo::LaunchButtonPlacementActive(&button);
  EXPECT_FALSE(OrvoPromo::SyncInProgress());
  EXPECT_TRUE(button.IsShowing());
}

TEST_F(CrossPromoComponent, NoCheckReplacesTheMetadataUnderAVisiblePromotion) {
  StartAndFinishCheck();
  OrvoPromoUI_FullScreenPlacement& placement = MakePlacement();
  OrvoPromo::RequestFullScreenView(0);
  ASSERT_TRUE(placement.IsShowing());
  const size_t before = Requested().size();
  Serve("/info", Reply::Text(200, Document({"c"}).dump()));
  OrvoPromo::ServerSync();
  world_.frames(5);
  EXPECT_FALSE(OrvoPromo::SyncInProgress());
  EXPECT_EQ(Requested().size(), before);
  EXPECT_EQ(OrvoPromo::MetaData()->allAds.size(), 3u);
  // Once it is closed a check runs and takes the new document.
  placement.CloseButtonClicked();
  OrvoPromo::ServerSync();
  ASSERT_TRUE(PumpUntil([] { return OrvoPromo::MetaData()->allAds.size() == 1; }));
  // Its images are cached already, so the check ends at the next activation.
  EXPECT_TRUE(OrvoPromo::SyncInProgress());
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
  const struct {
    int32_t launchIndex;
    int32_t requested;
    int32_t shown;
  } cases[] = {{-1, 7, 0}, {-1, 2, 2}, {2, -1, 2}, {-1, -1, 0}};
  for (const auto& c : cases) {
    placement.CloseButtonClicked();
    if (c.launchIndex >= 0) {
      OrvoPromo::FullScreenViewRequestedFromLaunchButton(c.launchIndex);
      placement.CloseButtonClicked();
    } else {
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
  EXPECT_FALSE(placement.IsShowing());
}

TEST_F(CrossPromoComponent, TheButtonStaysHiddenWhileTheRealmTutorialRuns) {
  testing_realm::TestRegionGrid regions(1, 1, 1, 1);
  testing_realm::TestHexGrid grid(1, 1, regions);
  testing_realm::TestRealmState realm(grid);
  CrossPromoHandler handler;
  EXPECT_TRUE(handler.CanShowLaunchButton());
  CrossPromoHandler::RegisterClientRealm(&realm);
  EXPECT_TRUE(handler.CanShowLaunchButton());
  realm.Tutorial = true;
  EXPECT_FALSE(handler.CanShowLaunchButton());

  // Through the component: the game's handler keeps the button hidden.
  OrvoPromo::Configuration config = Config();
  config.AppHandler = std::make_shared<CrossPromoHandler>();
  OrvoPromo::Initialise(config);
  ASSERT_TRUE(PumpUntil([] { return !OrvoPromo::SyncInProgress(); }));
  OrvoPromoUI_LaunchButton& button = MakeLaunchButton();
  OrvoPromo::LaunchButtonPlacementActive(&button);
  EXPECT_FALSE(button.IsShowing());
  realm.Tutorial = false;
  OrvoPromo::TryActivateLaunchButton();
  EXPECT_TRUE(button.IsShowing());

  // Another realm state's end does not forget the registered one.
  CrossPromoHandler::DeregisterClientRealm(reinterpret_cast<const VorudizovEdade::RealmState*>(&grid));
  EXPECT_EQ(CrossPromoHandler::RegisteredClientRealm(), &realm);
  CrossPromoHandler::DeregisterClientRealm(&realm);
  EXPECT_EQ(CrossPromoHandler::RegisteredClientRealm(), nullptr);
}

TEST_F(CrossPromoComponent, TheStorePageOpensOnlyForHttpsAddresses) {
  std::vector<std::string> opened;
  engine::set_url_opener([&](const std::string& address) { opened.push_back(address); });
  CrossPromoHandler handler;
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

TEST(CrossPromoDormant, NothingStartsThePromotion) {
  EXPECT_FALSE(OrvoPromo::IsSupported());
  EXPECT_FALSE(OrvoPromo::Initialised());
  // Without a host no address is built, so nothing could be fetched.
  OrvoPromo::Configuration config;
  EXPECT_EQ(OrvoPromo::BuildMetadataURL(config), std::nullopt);
  config.LiveServerHost = "promo.example";
  config.DevelopmentServerHost = "dev.example:8443";
  config.TitleId = "a&b c";
  config.AppVersion = *ZarizadirEzoder::OrvoPromoVersion::Parse("2.1.3");
  EXPECT_EQ(OrvoPromo::BuildMetadataURL(config), "https://promo.example/info?title=a%26b%20c&version=2.1.3&country=GB");
  config.DevelopmentMode = true;
  config.ApplicationVersionText = "2.1.3 beta";
  EXPECT_EQ(OrvoPromo::BuildMetadataURL(config), "https://dev.example:8443/info?title=a%26b%20c&version=2.1.3%20beta&country=GB");
}

}  // namespace
}  // namespace account_test
