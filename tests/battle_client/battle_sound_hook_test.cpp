// The battle scene's sound hook: the controller makes the sound driver right
// after the view, steps it every frame with the real frame time, tells it
// every pause and resume, and releases it after the view has gone.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "tests/battle_client/battle_scene_fixture.h"
#include "tests/battle_client/battle_setup_payload.h"

namespace battle_client_test {
namespace {

// Replaces the scene's view and sound factories with ones that make logging stubs, then checks the
// order in which the battle controller creates, steps, pauses and releases them. Factories, view
// and sound share one log, so calls on different objects land in a single ordered list. The shared
// ownership also lets the view log its own destruction and keeps the list readable after both
// stubs are gone. A SetupBattle message is what sets the creation off.
struct HookLog {
  std::vector<std::string> Calls;
  engine::SceneObject* Camera = nullptr;
};

class LoggedView : public IBattlefieldView {
 public:
  explicit LoggedView(std::shared_ptr<HookLog> log) : m_log(std::move(log)) {}
  // There is no release call on this stub, so its end is recorded by the destructor. The log is
  // still held at this point, because members are destroyed after the destructor body.
  ~LoggedView() override { m_log->Calls.push_back("view gone"); }
  void FrameStep(bool, float) override {}
  void AfterSimulationStep() override {}
  void PreloadAnimations() override { m_log->Calls.push_back("view preloads"); }
  void SetCrestTexture(std::shared_ptr<IRenderTexture>, std::shared_ptr<IRenderTexture>) override {}
  IBattlefield* View() override { return nullptr; }
  IDrawnBattlefield* Drawn() override { return nullptr; }

 private:
  std::shared_ptr<HookLog> m_log;
};

class LoggedSound : public IBattleSound {
 public:
  explicit LoggedSound(std::shared_ptr<HookLog> log) : m_log(std::move(log)) {}
  void FramestepUpdate(float dt) override {
    // Steps in a row are folded into one entry, so the expected list does not depend on the number
    // of frames. back() needs a non-empty list, which holds because CreateSound logs "sound made"
    // before the sound exists.
    if (m_log->Calls.back() != "step") m_log->Calls.push_back("step");
    Steps.push_back(dt);
  }
  void BattleEnded(bool victory) override { m_log->Calls.push_back(victory ? "won" : "lost"); }
  void SetPauseState(bool paused) override { m_log->Calls.push_back(paused ? "paused" : "resumed"); }
  void Release() override { m_log->Calls.push_back("release"); }
  void OnSelectPower() override {}
  void OnApplyPower(PowerType) override {}
  void OnSelectArtillery(UnitType) override {}
  void OnApplyFireArtillery(UnitType) override {}
  void OnApplyCharge(IDrawnUnit&) override {}
  void OnApplyRangedAttackOrder(IDrawnUnit&) override {}
  void OnApplyTauntOrder(IDrawnUnit&) override {}
  void OnApplySlotChange(IDrawnUnit&) override {}
  void OnSelectUnit(IDrawnTroop*) override {}
  std::vector<float> Steps;

 private:
  std::shared_ptr<HookLog> m_log;
};

// One object serves as both factories, which lets it hold the log that the two stubs share.
struct LoggedFactories : IBattlefieldViewFactory, IBattleSoundFactory {
  std::unique_ptr<IBattlefieldView> CreateView(IBattleScene&, VozazaradAderaz::BattleSimulation&,
                                               const BattleViewSetup&) override {
    Log->Calls.push_back("view made");
    return std::make_unique<LoggedView>(Log);
  }
  std::unique_ptr<IBattleSound> CreateSound(engine::SceneObject& camera, IBattlefieldView&) override {
    Log->Calls.push_back("sound made");
    Log->Camera = &camera;
    auto sound = std::make_unique<LoggedSound>(Log);
    // Ownership goes to the caller and this pointer only watches. It must not be read once the
    // controller has let the sound go, so the test looks at Steps before Destroy.
    Sound = sound.get();
    return sound;
  }
  std::shared_ptr<HookLog> Log = std::make_shared<HookLog>();
  LoggedSound* Sound = nullptr;
};

class BattleSoundHookTest : public BattleSceneTest {
 protected:
  void SetUp() override {
    BattleSceneTest::SetUp();
    // The factories have to be in place before the battle is set up, since that is when they are
    // asked for a view and a sound.
    BattleSceneServices::Get().View.Use(factories);
    BattleSceneServices::Get().Sound.Use(factories);
  }
  LoggedFactories factories;
};

TEST_F(BattleSoundHookTest, TheDriverIsMadeAfterTheViewSteppedWhilePausedAndReleasedAfterTheView) {
  TestBattle& b = Start();
  b.ProcessServerMessage("SetupBattle\n" + SetupPayload(SetupOptions{}));
  ASSERT_NE(factories.Sound, nullptr);
  EXPECT_EQ(factories.Log->Camera, b.scene_object()) << "heard from the controller's own object";
  // One frame before the pause and one during it give at least two steps; the last frame time is
  // therefore the one from the pause.
  world().frame();
  b.Pause(true);
  world().frame();
  b.Pause(false);
  ASSERT_GE(factories.Sound->Steps.size(), 2u);
  EXPECT_GT(factories.Sound->Steps.back(), 0.0f) << "real time, also while paused";
  b.Destroy();
  // The "step" between "paused" and "resumed" proves the sound runs on during a pause. None
  // follows "resumed" because no frame is run after it, and "view gone" before "release" fixes the
  // order of the tear-down.
  EXPECT_EQ(factories.Log->Calls, (std::vector<std::string>{"view made", "sound made", "view preloads", "step",
                                                            "paused", "step", "resumed", "view gone", "release"}));
}

}  // namespace
}  // namespace battle_client_test
