// The screens before the realm, drawn headless at 1280x720 from their scene
// files: the splash, the login scene's start panel and message box, and the
// loading overlay over the login scene. Each is compared with its kept
// picture (HEXMARCH_UPDATE_PICTURES=1 makes them anew); the checks below
// assert what matters on each.
#include "hexmarch_source_dir.h"
#include <string>

#include "account/login/Login.h"
#include "engine/core/project_settings.h"
#include "engine/core/scene.h"
#include "engine/ui/input_field.h"
#include "engine/testing/render_test_helper.h"
#include "shell/EngineRenderTexture.h"
#include "shell/LoadingPanel.h"
#include "tests/shell/client_fixture.h"
#include "tests/ui_framework/golden_image.h"

namespace app_test {
namespace {

using ZarizadirEzoder::Login;

class BootPictures : public client_test::ClientFixture {
 protected:
  void SetUp() override {
    ClientFixture::SetUp();
    // The scene files name the project's layers.
    engine::ProjectSettings::load(HEXMARCH_SOURCE_DIR "/content/settings/project.json");
    render = std::make_unique<engine::testing::RenderTestHelper>(world(), 1280, 720);
    engine::Screen::set_size(1280, 720);
    // A device that takes the low quality without measuring.
    SetDeviceMemory(768, 232);
    ZarizadirEzoder::ClientServices::Get().Graphics.Install(std::make_unique<ZarizadirEzoder::EngineGraphicsDevice>());
    ZarizadirEzoder::ClientServices::Get().Overlays.Install(std::make_unique<ZarizadirEzoder::ShellOverlays>());
  }
  void TearDown() override {
    render.reset();
    engine::ProjectSettings::reset();
    ClientFixture::TearDown();
  }
  void Load(const char* scene, int frames = 3) {
    engine::Scenes::load(scene);
    world().frames(frames);
  }
  // The share of pixels of the rectangle (from the top left) brighter than the backdrop.
  static double LitShare(const engine::Image& image, int x0, int y0, int x1, int y1) {
    int lit = 0, all = 0;
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x, ++all) {
        const auto p = image.pixel(x, image.height - 1 - y);
        lit += p[0] > 90 || p[1] > 90;
      }
    return all ? static_cast<double>(lit) / all : 0;
  }

  std::unique_ptr<engine::testing::RenderTestHelper> render;
};

TEST_F(BootPictures, Splash) {
  if (!render->available()) GTEST_SKIP() << "no GL ES 3.0 context";
  Load("Splash");
  const engine::Image image = render->render();
  // The title in the upper half, the legal notice along the bottom.
  EXPECT_GT(LitShare(image, 340, 250, 940, 350), 0.05);
  EXPECT_GT(LitShare(image, 100, 610, 1180, 690), 0.01);
  framework_test::ExpectMatchesKeptPicture(image, "boot_splash");
}

TEST_F(BootPictures, LoginStartPanelAndMessageBox) {
  if (!render->available()) GTEST_SKIP() << "no GL ES 3.0 context";
  Load("Login");
  Login* login = engine::find_first<Login>();
  ASSERT_NE(login, nullptr);
  ASSERT_EQ(login->CurrentPanel(), ZarizadirEzoder::LoginPanelType::StartGame);
  world().frames(2);
  const engine::Image start = render->render();
  // The start panel's two buttons below the title.
  EXPECT_GT(LitShare(start, 480, 400, 800, 470), 0.2);
  framework_test::ExpectMatchesKeptPicture(start, "boot_login");

  login->ShowMessageBox("Connection Error", "This account is no longer supported.");
  world().frames(2);
  const engine::Image box = render->render();
  framework_test::ExpectMatchesKeptPicture(box, "boot_login_error");
}

TEST_F(BootPictures, TypedTextInTheAccountLoginStaysInsideItsFields) {
  if (!render->available()) GTEST_SKIP() << "no GL ES 3.0 context";
  Load("Login");
  Login* login = engine::find_first<Login>();
  ASSERT_NE(login, nullptr);
  login->TryShowPanel(ZarizadirEzoder::LoginPanelType::Login);
  engine::SceneObject* panel = engine::find("LoginNode");
  ASSERT_NE(panel, nullptr);
  for (const char* name : {"UserNameInput", "PasswordInput"}) {
    engine::ui::InputField* input = nullptr;
    for (auto* field : panel->find_components_below<engine::ui::InputField>(true))
      if (field->scene_object()->name() == name) input = field;
    ASSERT_NE(input, nullptr) << name;
    input->set_value("a.long.name.for.a.player@mail.example.org");
  }
  world().frames(2);
  const engine::Image image = render->render();
  // The panel is 620 units wide on a 1080-unit-high screen: 413 pixels
  // around the middle. Left of it lies the dark backdrop only; the e-mail
  // and the password's dots lie inside their fields.
  EXPECT_LT(LitShare(image, 200, 330, 430, 400), 0.001) << "text drawn left of the panel";
  EXPECT_GT(LitShare(image, 470, 355, 810, 378), 0.02) << "the e-mail in its field";
  EXPECT_GT(LitShare(image, 470, 418, 810, 440), 0.01) << "the password's dots in their field";
  framework_test::ExpectMatchesKeptPicture(image, "boot_login_account");
}

TEST_F(BootPictures, TheIntroAfterItsFadeInShowsNoLoadingCaption) {
  if (!render->available()) GTEST_SKIP() << "no GL ES 3.0 context";
  // The overlay comes with the login scene and stays for the intro, which
  // shows it at once and fades it out over its own fade in.
  Load("Login");
  ASSERT_NE(ZarizadirEzoder::ClientComponent::LoadingPanel(), nullptr);
  Load("Intro", 120);
  engine::Image image = render->render();
  for (size_t i = 3; i < image.rgba.size(); i += 4) image.rgba[i] = 255;
  // The caption's place below the panel, and the Continue button's row
  // inside the panel beside the button: only backdrop and panel there.
  EXPECT_LT(LitShare(image, 500, 615, 780, 650), 0.001) << "the overlay's caption is still drawn";
  EXPECT_LT(LitShare(image, 290, 530, 540, 565), 0.001);
  // The button itself is there.
  EXPECT_GT(LitShare(image, 560, 535, 720, 560), 0.2);
  framework_test::ExpectMatchesKeptPicture(image, "boot_intro");
}

TEST_F(BootPictures, SlowFramesStillEndTheIntrosOverlayFadeAtNothing) {
  Load("Login");
  ZarizadirEzoder::ILoadingPanel* overlay = ZarizadirEzoder::ClientComponent::LoadingPanel();
  ASSERT_NE(overlay, nullptr);
  engine::Scenes::load("Intro");
  // 0.3 s frames: the fade's last step before its end is at 0.9 of it.
  world().frames(20, 0.3);
  EXPECT_EQ(overlay->Alpha(), 0) << "the overlay's shade and caption stay faintly over the intro";
}

TEST_F(BootPictures, LoadingOverlayOverTheLogin) {
  if (!render->available()) GTEST_SKIP() << "no GL ES 3.0 context";
  Load("Login");
  ZarizadirEzoder::ILoadingPanel* overlay = ZarizadirEzoder::ClientComponent::LoadingPanel();
  ASSERT_NE(overlay, nullptr) << "the overlay comes with the scene \"Loading\"";
  EXPECT_TRUE(overlay->IsHidden()) << "hidden until a scene shows it";
  ZarizadirEzoder::Client::Instance().CreateClientCrestTexture({6, 13, 1, 12, 5, 3});
  overlay->SetTextures();
  overlay->Show(ZarizadirEzoder::LoadingPanelIcon::Banner, false);
  world().frames(2);
  engine::Image image = render->render();
  // The screen shows no alpha: the read-back's coverage would make the
  // picture look lighter than the screen is.
  for (size_t i = 3; i < image.rgba.size(); i += 4) image.rgba[i] = 255;
  EXPECT_TRUE(overlay->IsFullyVisible());
  // The overlay's shade darkens the login's title by half.
  const auto title = image.pixel(640, image.height - 1 - 150);
  EXPECT_LT(title[0], 160);
  framework_test::ExpectMatchesKeptPicture(image, "boot_loading");
}

}  // namespace
}  // namespace app_test
