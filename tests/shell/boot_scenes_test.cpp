// The splash counts at most a tenth of a second a frame.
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

}  // namespace
}  // namespace client_test
