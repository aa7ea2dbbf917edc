// The splash counts at most a tenth of a second a frame and shows its motto
// and notice in the system's language.
#include <string>

#include "engine/core/device.h"
#include "engine/core/scene.h"
#include "engine/ui/label.h"
#include "engine/ui/widget.h"
#include "shell/BootScenes.h"
#include "shell/ClientProfile.h"
#include "shell/LanguageManager.h"
#include "shell/UIButtonClick.h"
#include "tests/shell/client_fixture.h"

namespace client_test {
namespace {

using ZarizadirEzoder::Client;
using ZarizadirEzoder::ClientProfile;
using ZarizadirEzoder::Intro;
using ZarizadirEzoder::Splash;

// Fixture for the splash tests. It removes the scene registered under the splash's follow-up name
// before the base fixture takes the world down, even when a test stops early.
class BootScenes : public ClientFixture {
 protected:
  void TearDown() override {
    engine::Scenes::unregister_scene(Splash::NextSceneName);
    ClientFixture::TearDown();
  }
};

TEST_F(BootScenes, TheSplashCountsAtMostATenthOfASecondAFrame) {
  engine::Scenes::register_scene(Splash::NextSceneName, [](engine::Scene&) {});
  struct Case {
    double frameSeconds;
    int frames;
  };
  // Both cases add up to the same 3 s: a 0.5 s frame counts as 0.1 s, so 30 frames are needed,
  // while a 0.05 s frame counts in full and takes 60.
  for (const Case& c : {Case{0.5, 30}, Case{0.05, 60}}) {
    engine::SceneObject::create("Splash").add_component<Splash>();
    int frames = 0;
    // The limit of 500 ends the loop if the scene never changes; the frame count is then far off
    // and the check below fails.
    while (engine::Scenes::active().name() != Splash::NextSceneName && frames < 500) {
      world().frame(c.frameSeconds);
      ++frames;
    }
    EXPECT_NEAR(frames, c.frames, 2) << c.frameSeconds << " s frames";
    // The next case has to start outside the follow-up scene, or its loop would end at once with
    // zero frames.
    engine::Scenes::load("Empty");
    engine::Scenes::register_scene("Empty", [](engine::Scene&) {});
    world().frame();
  }
  engine::Scenes::unregister_scene("Empty");
}

TEST_F(BootScenes, TheSplashShowsTheMottoAndTheNoticeInTheSystemsLanguage) {
  const engine::DeviceProfile saved = engine::Device::profile();
  struct Case {
    const char* locale;
    ZarizadirEzoder::Language language;
  };
  using ZarizadirEzoder::Language;
  // The locales carry a region and an encoding, so the language has to be worked out from a string
  // such as fr_FR.UTF-8.
  for (const Case& c : {Case{"fr_FR.UTF-8", Language::French}, Case{"de_DE.UTF-8", Language::German},
                        Case{"es_ES.UTF-8", Language::Spanish}, Case{"en_GB.UTF-8", Language::English}}) {
    SCOPED_TRACE(c.locale);
    engine::DeviceProfile profile = saved;
    profile.language = c.locale;
    engine::Device::set_profile(profile);
    // Nothing hands the labels to the splash; it has to find them itself, so they exist before it
    // is added and its first frame runs.
    engine::SceneObject& motto = engine::SceneObject::create("Motto");
    auto& mottoLabel = motto.add_component<engine::ui::Label>();
    engine::SceneObject& notice = engine::SceneObject::create("LegalNoticeLabel");
    auto& noticeLabel = notice.add_component<engine::ui::Label>();
    engine::SceneObject& splash = engine::SceneObject::create("Splash");
    splash.add_component<Splash>();
    world().frame();
    const ZarizadirEzoder::LanguageManager texts(c.language, nullptr);
    EXPECT_EQ(mottoLabel.text, texts.GetLocalizedString(LocalizedStringID::Title_Motto));
    EXPECT_EQ(noticeLabel.text, texts.GetLocalizedString(LocalizedStringID::Legal_Splash_Info));
    EXPECT_TRUE(mottoLabel.localised && noticeLabel.localised);
    // The expected texts come from the same LanguageManager lookup, so a fallback to English on
    // both sides would pass the comparisons above. This check catches that for the motto.
    if (c.language != Language::English) {
      EXPECT_NE(mottoLabel.text, "Realms of the hex march");
    }
    // Removed at once so that the next case finds only its own objects under these names.
    for (engine::SceneObject* object : {&motto, &notice, &splash}) engine::destroy_now(object);
  }
  engine::Device::set_profile(saved);
}

}  // namespace
}  // namespace client_test
