// The tutorial in a connected realm scene: a new player's realm as the
// server makes it, the realm's own interface, panels and tutorial runner,
// and a player who follows the first ten steps: the camera's pan ends, each
// advisor page is confirmed with the advisor panel's own button and the
// river cell is tapped. The test plays the server's side of the tutorial:
// each "TutorialAdvance" it receives is answered with a state carrying the
// position of the next command the client carries out (the server runs its
// own kinds of command in between).
#include <gtest/gtest.h>

#include <set>

#include "engine/core/layers.h"
#include "engine/core/screen.h"
#include "engine/platform/input.h"
#include "engine/render/camera.h"
#include "engine/render/graphics.h"
#include "engine/render/texture.h"
#include "engine/ui/events.h"
#include "engine/ui/widget.h"
#include "tests/realm_session/realm_session_fixture.h"
#include "ui/framework/TransformHelpers.h"
#include "ui/panels/AdvisorPanels.h"
#include "ui/realm/CelebrationPanel.h"
#include "ui/realm/RealmInterfaceFactory.h"
#include "realm/client/RealmTutorialRunner.h"
#include "tutorial/shared/SharedRealmTutorial.h"
#include "tutorial/shared/TutorialCommandSequence.h"

namespace realm_session_test {
namespace {

using realm_client_testing::RecordingCamera;
using realm_client_testing::RecordingDisplays;
using VorudizovEdade::SharedRealmTutorial;
using VorudizovEdade::TutorialCommandSequence;
using VorudizovEdade::TutorialCommandType;

// The scene's parts: the realm's own interface manager, panel manager and
// tutorial runner, with a recording camera (whose pans the test ends) and
// recording displays (whose finger cell the test sets).
struct TutorialSceneParts : IRealmInterfaceFactory {
  ClientRealmSceneParts CreateSceneParts(RealmSceneContext& context, ClientRealmState& state) override {
    ClientRealmSceneParts parts = Interface.CreateSceneParts(context, state);
    auto camera = std::make_unique<RecordingCamera>();
    auto displays = std::make_unique<RecordingDisplays>();
    Camera = camera.get();
    Displays = displays.get();
    parts.Camera = std::move(camera);
    parts.Displays = std::move(displays);
    return parts;
  }
  RealmInterfaceFactory Interface;
  RecordingCamera* Camera = nullptr;
  RecordingDisplays* Displays = nullptr;
};

bool IsServerCommand(TutorialCommandType type) {
  using T = TutorialCommandType;
  static const std::set<T> server = {T::RestorePoint,        T::SendMetrics,           T::SpawnBanditCamp,
                                     T::PrepBlacksmith,      T::SetDigsiteLocation,    T::DropWaterAfterSeconds,
                                     T::WaitConstructionOf,  T::WaitCollectionOf,      T::HighlightCell,
                                     T::ShowObjectives,      T::ShowLastCompletedObjectives, T::AdvanceHonorLevel,
                                     T::SetPlayerResource,   T::StartKingsPath,        T::StartHonorLevelQuests,
                                     T::AwardAdvisor};
  return server.count(type) != 0;
}

// A celebration in front of the advisor holds the script: which one it is.
std::string DescribeCelebration(GamePanelManager* panels) {
  auto* shown = dynamic_cast<CelebrationPanel*>(panels->ActivePanel());
  if (!shown) return "";
  return ", celebration of " + std::string(engine::EnumNames<CelebrationType>::name(shown->Type())) + " " +
         std::string(engine::EnumNames<GatedContentType>::name(shown->Content())) + " in state " +
         std::to_string(static_cast<int>(shown->AnimState())) + (shown->Shows("Confirm") ? ", confirm shown" : "");
}

TutorialCommandType TypeAt(int index) { return TutorialCommandSequence::Commands()[static_cast<size_t>(index)]->Type(); }

// The next index after `index` that the client carries out.
int NextClientCommand(int index) {
  do ++index;
  while (IsServerCommand(TypeAt(index)));
  return index;
}

// Token '7' for the script index: its section and the command in it.
std::string Position(int index) {
  const std::vector<int32_t> starts = SharedRealmTutorial::GetSectionsStarts();
  int32_t section = 0;
  while (section + 1 < static_cast<int32_t>(starts.size()) && starts[static_cast<size_t>(section) + 1] <= index) ++section;
  const int32_t start = starts[static_cast<size_t>(section)];
  return std::to_string(section) + " " + std::to_string(start) + " " +
         std::to_string(SharedRealmTutorial::GetSectionLength(section)) + " " + std::to_string(index - start);
}

class TutorialSessionTest : public RealmSessionTest {
 protected:
  void SetUp() override {
    RealmSessionTest::SetUp();
    if (engine::Layers::index("Vistra") < 0) engine::Layers::set_name(12, "Vistra");
    if (engine::Layers::index("Vistra2") < 0) engine::Layers::set_name(13, "Vistra2");
    // The screen, and the interface root as the realm scene has it: the
    // toolkit's root, its camera that takes the pointer events, and the two
    // panel roots.
    screen = std::make_unique<engine::RenderTexture>(1280, 720, 24);
    engine::Graphics::set_screen_override(screen.get());
    engine::Screen::set_resolution(1280, 720, false);
    const int layer = engine::Layers::index("Vistra");
    engine::SceneObject& root = engine::SceneObject::create("UIRoot");
    root.layer = layer;
    root.add_component<engine::ui::Root>();
    engine::SceneObject& camera = engine::SceneObject::create("UICamera", &root.transform());
    camera.layer = layer;
    auto& view = camera.add_component<engine::Camera>();
    view.orthographic = true;
    view.ortho_size = 1;
    view.near_clip = -10;
    view.far_clip = 10;
    view.clear_mode = engine::CameraClear::depth_only;
    view.depth = 10;
    view.culling_mask = engine::LayerMask(1u << layer);
    uiCamera = &view;
    camera.add_component<engine::ui::EventCamera>().event_receiver_mask = engine::LayerMask(1u << layer);
    engine::SceneObject::create("ModalPanels", &camera.transform());
    engine::SceneObject::create("NonModalPanels", &camera.transform());
    ClientComponent::UIRoot = &root.transform();
  }
  void TearDown() override {
    RealmSessionTest::TearDown();
    ClientComponent::UIRoot = {};
    engine::Graphics::set_screen_override(nullptr);
  }
  // A finger put down and lifted on a widget's middle, one frame each.
  void TapOn(const engine::ui::Widget& widget) {
    const auto corners = widget.corners_world();
    const engine::Vector3 s = uiCamera->world_to_screen((corners[0] + corners[2]) * 0.5f);
    engine::Input::inject_touch(0, engine::TouchPhase::down, {s.x, s.y});
    world().frame();
    engine::Input::inject_touch(0, engine::TouchPhase::up, {s.x, s.y});
    world().frame();
  }
  std::unique_ptr<engine::RenderTexture> screen;
  engine::Camera* uiCamera = nullptr;
  size_t Advances() const {
    size_t count = 0;
    for (const std::string& order : server_orders()) count += order == "TutorialAdvance";
    return count;
  }
  std::vector<std::string> server_orders() const { return serverPtr->orders(); }
  ScriptedRealmServer* serverPtr = nullptr;
};

TEST_F(TutorialSessionTest, AScriptedPlayerFollowsTheFirstTenStepsAndTheServerHearsEachAdvance) {
  TutorialSceneParts parts;
  RealmSceneServices::Get().Interface.Use(parts);

  // A new player's realm: the server has run the script's first two
  // commands (both its own) and sends the position of the third.
  ScriptedRealmServer::Script script = TutorialStartScript();
  ClientRealm& scene = Start(std::move(script));
  serverPtr = &server();
  ASSERT_TRUE(RunUntil([&] { return scene.ConnectCompletedSent(); }));
  ClientRealmState* state = scene.RealmState();
  ASSERT_NE(state, nullptr);
  ASSERT_NE(parts.Camera, nullptr);
  auto* runner = dynamic_cast<RealmTutorialRunner*>(state->Services()->TutorialRunner());
  ASSERT_NE(runner, nullptr);
  VorudizovEdade::GridCell* river = state->HexGrid()->GetCell(3, 9);
  ASSERT_TRUE(river->IsUnlocked() && river->Region && river->Region->IsOpen);

  auto* panels = dynamic_cast<GamePanelManager*>(state->Services()->PanelManager());
  ASSERT_NE(panels, nullptr);
  size_t advisorPages = 0;

  std::vector<int> followed;
  int index = 2;
  for (int step = 1; step <= 10; ++step) {
    SCOPED_TRACE("step " + std::to_string(step) + ", command " + std::to_string(index));
    followed.push_back(index);
    // The player does what the command waits for, once the runner waits.
    ASSERT_TRUE(RunUntil([&] {
      if (Advances() >= static_cast<size_t>(step)) return true;
      if (!runner->IsWaiting()) return false;
      switch (TypeAt(index)) {
        case TutorialCommandType::PanCameraToCell:
          // The camera reaches the pan's target.
          if (parts.Camera->PanComplete) std::exchange(parts.Camera->PanComplete, {})();
          break;
        case TutorialCommandType::WaitAdvisorDismissed: {
          // A tap on the advisor panel's own confirm button, once the panel
          // shows, through the toolkit.
          auto* advisor = panels->FindCachedPanelAs<AdvisorPanel>(GamePanelType::AdvisorPanel);
          if (!advisor || !advisor->IsVisible()) break;
          engine::Transform* confirm = TransformHelpers::FindIncludingInactive(advisor->Transform(), "Confirm");
          if (!confirm || !confirm->scene_object()->active_in_tree()) break;
          const auto* widget = confirm->scene_object()->get_component<engine::ui::Widget>();
          if (!widget) break;
          // A tap while the panel is still moving in is ignored; the next
          // frame's tap tries again. The tap that confirms is the one after
          // which the advance goes out (the click flag itself is cleared by
          // the realm's own frame step, whichever of the two runs first).
          const size_t before = Advances();
          TapOn(*widget);
          RunFor(50ms);
          if (Advances() > before) ++advisorPages;
          break;
        }
        case TutorialCommandType::WaitCellSelected: {
          // A tap on the cell next to the river is refused; then the river cell.
          parts.Displays->FingerCell = state->HexGrid()->GetCell(3, 8);
          scene.OnFingerDown({640.0f, 360.0f}, 0);
          scene.OnFingerUp({640.0f, 360.0f}, 0, false);
          EXPECT_EQ(state->SelectedCell(), nullptr);
          parts.Displays->FingerCell = river;
          scene.OnFingerDown({640.0f, 360.0f}, 0);
          scene.OnFingerUp({640.0f, 360.0f}, 0, false);
          EXPECT_EQ(state->SelectedCell(), river);
          break;
        }
        default: break;
      }
      return false;
    })) << "command " << engine::EnumNames<TutorialCommandType>::name(TypeAt(index)) << ", active panel "
        << engine::EnumNames<GamePanelType>::name(panels->ActivePanelType()) << DescribeCelebration(panels);
    // One advance per step, no more.
    RunFor(50ms);
    ASSERT_EQ(Advances(), static_cast<size_t>(step));
    index = NextClientCommand(index);
    server().send("ClientRealmState\n7\n" + Position(index) + "\na\n");
  }
  EXPECT_EQ(followed, (std::vector<int>{2, 3, 5, 6, 7, 9, 10, 12, 13, 15}));
  // Each advisor wait among them was met on the advisor panel.
  size_t advisorWaits = 0;
  for (int followedIndex : followed) advisorWaits += TypeAt(followedIndex) == TutorialCommandType::WaitAdvisorDismissed;
  EXPECT_EQ(advisorPages, advisorWaits);
  EXPECT_GE(advisorWaits, 3u);
}

}  // namespace
}  // namespace realm_session_test
