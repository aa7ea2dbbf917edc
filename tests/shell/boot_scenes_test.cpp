// The splash counts at most a tenth of a second a frame; the intro's
// Continue marks the intro as seen at every press and fades to the realm
// once.
#include "engine/core/scene.h"
#include "engine/ui/label.h"
#include "engine/ui/widget.h"
#include "shell/BootScenes.h"
#include "shell/ClientProfile.h"
#include "shell/UIButtonClick.h"
#include "tests/shell/client_fixture.h"

namespace client_test {
namespace {

using ZarizadirEzoder::Client;
using ZarizadirEzoder::ClientProfile;
using ZarizadirEzoder::Intro;
using ZarizadirEzoder::Splash;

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
  for (const Case& c : {Case{0.5, 30}, Case{0.05, 60}}) {
    engine::SceneObject::create("Splash").add_component<Splash>();
    int frames = 0;
    while (engine::Scenes::active().name() != Splash::NextSceneName && frames < 500) {
      world().frame(c.frameSeconds);
      ++frames;
    }
    EXPECT_NEAR(frames, c.frames, 2) << c.frameSeconds << " s frames";
    engine::Scenes::load("Empty");
    engine::Scenes::register_scene("Empty", [](engine::Scene&) {});
    world().frame();
  }
  engine::Scenes::unregister_scene("Empty");
}

TEST_F(BootScenes, ContinueMarksTheIntroSeenAtEveryPressAndFadesToTheRealmOnce) {
  engine::SceneObject& root = engine::SceneObject::create("UIRoot");
  engine::SceneObject& panel = engine::SceneObject::create("Splash", &root.transform());
  panel.add_component<engine::ui::Panel>();
  for (const char* name : {"Label1", "Label2", "Label3"})
    engine::SceneObject::create(name, &panel.transform()).add_component<engine::ui::Label>();
  engine::SceneObject& continueButton = engine::SceneObject::create("Continue", &panel.transform());
  auto& click = continueButton.add_component<ZarizadirEzoder::UIButtonClick>();
  Intro& intro = engine::SceneObject::create("Intro").add_component<Intro>();
  intro.ParagraphFadeDetails = {{0.2f, 0.3f}, {0.2f, 0.3f}, {0.2f, 0.3f}};
  world().frames(3);
  auto* first = panel.transform().get_child(0)->scene_object()->get_component<engine::ui::Label>();
  EXPECT_FALSE(first->text.empty()) << "the paragraphs show their texts";
  EXPECT_FLOAT_EQ(first->alpha(), 0) << "and fade in later";

  const std::string user = Client::Instance().UserName();
  EXPECT_FALSE(ClientProfile::GetHasSeenIntro(user));
  click.Execute();
  EXPECT_TRUE(ClientProfile::GetHasSeenIntro(user));
  EXPECT_TRUE(intro.IsFadingOut());
  click.Execute();  // marks it again; nothing else changes
  world().frames(10);
  EXPECT_FALSE(intro.IsLoading()) << "the fade back takes a second";
  world().frames(40);
  EXPECT_TRUE(intro.IsLoading());
  EXPECT_EQ(ZarizadirEzoder::TransitionScene::NextSceneName, Client::Instance().RealmSceneName());
}

}  // namespace
}  // namespace client_test
