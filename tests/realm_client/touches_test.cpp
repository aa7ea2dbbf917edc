/*
 * Drives a realm controller with finger and scroll events and checks which cell is held or
 * selected and which calls reach the camera and interface. The fixture is itself the interface
 * factory: it hands recording doubles to the controller and keeps raw pointers to them, so a test
 * can set their answers and read their call lists. Each test starts from a freshly loaded layout
 * with one selectable cell, sends touches in order, then compares the results. Time moves only
 * when a test advances it, which makes hold durations exact enough to check.
 */
#include "hexmarch_source_dir.h"
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "engine/core/time.h"
#include "engine/ui/events.h"
#include "realm/client/ClientRealm.h"
#include "realm/client/RealmSceneServices.h"
#include "tests/support/scene_doubles.h"
#include "tests/shell/client_fixture.h"
#include "tests/support/service_doubles.h"

namespace realm_client_testing {
namespace {

using Strings = std::vector<std::string>;
using Controller = ZarizadirEzoder::ClientRealm;

// A file that cannot be opened gives an empty string rather than an error here, so the trouble
// first shows in the assertions of SetUp. Binary mode keeps the line endings as recorded.
std::string Layout() {
  std::ifstream in(std::string(HEXMARCH_SOURCE_DIR) + "/tests/fixtures/realm/layout_mid_game_realm.txt",
                   std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// A realm controller with a realm (the recorded 40 x 40 layout) whose scene
// parts are the recording doubles; the screen is 1280 x 720.
class Touches : public client_test::ClientFixture, public IRealmInterfaceFactory {
 protected:
  // The scene parts are the recording doubles, kept at hand.
  ClientRealmSceneParts CreateSceneParts(RealmSceneContext&, ClientRealmState&) override {
    ClientRealmSceneParts parts;
    auto camera = std::make_unique<RecordingCamera>();
    auto ui = std::make_unique<RecordingInterface>();
    auto displays = std::make_unique<RecordingDisplays>();
    auto tutorial = std::make_unique<RecordingTutorialRunner>();
    // The raw pointers must be taken before the moves below, which leave the local unique_ptrs
    // null. They own nothing and are valid only while the receiver of the parts keeps them alive.
    Camera = camera.get();
    Tutorial = tutorial.get();
    Interface = ui.get();
    Displays = displays.get();
    parts.Camera = std::move(camera);
    parts.InterfaceManager = std::move(ui);
    parts.PanelManager = std::make_unique<RecordingPanels>();
    parts.Pickups = std::make_unique<RecordingPickups>();
    parts.Displays = std::move(displays);
    parts.TutorialRunner = std::move(tutorial);
    return parts;
  }

  void SetUp() override {
    ClientFixture::SetUp();
    RealmSceneServices::Reset();
    RealmSceneServices& services = RealmSceneServices::Get();
    // The doubles go in before the controller exists, so that it cannot pick up other services
    // while starting.
    services.Displays.Use(displayFactory);
    services.Clock.Use(clock);
    services.Interface.Use(*this);
    auto& object = engine::SceneObject::create("Realm");
    Realm = &object.add_component<Controller>();
    world().frame();
    Realm->ProcessServerMessage("ClientRealm\n" + Layout() + "\n");
    // A failed assertion ends SetUp and skips the test body, but TearDown still runs.
    ASSERT_NE(Realm->RealmState(), nullptr);
    ASSERT_NE(Camera, nullptr);
    State = Realm->RealmState();
    Cell = Realm->Grid()->GetCell(20, 20);
    // The cell is unlocked and its region opened so that a tap can select it.
    Cell->LockType = VorudizovEdade::GridCellLockingType::Unlocked;
    Cell->Region->IsOpen = true;
    Displays->FingerCell = Cell;
  }
  void TearDown() override {
    // Realm is still null if SetUp stopped early, and a test may have destroyed it already.
    // Destruction comes before the reset because the services in use point at members of this
    // fixture.
    if (Realm && !Realm->Destroyed) Realm->Destroy();
    RealmSceneServices::Reset();
    ClientFixture::TearDown();
  }

  // The game time moves on by frame starts a tenth of a second apart; the
  // scene's components do not run.
  void Advance(double seconds) {
    // The small tolerance absorbs rounding: eight additions of 0.1 give slightly less than 0.8,
    // which would otherwise cause a ninth step. A duration between tenths rounds up, so 0.25
    // advances 0.3.
    for (double t = 0.0; t < seconds - 1e-9; t += 0.1) {
      world().clock().advance(0.1);
      engine::Time::begin_frame();
    }
  }
  float HeldSeconds() const {
    // Starting at -1 makes a call that leaves the value unwritten differ from a hold of 0 seconds.
    float seconds = -1.0f;
    Realm->FingerHeldCell(seconds);
    return seconds;
  }

  test_support::TestDisplayFactory displayFactory;
  test_support::ManualClock clock{1000.0};
  Controller* Realm = nullptr;
  ClientRealmState* State = nullptr;
  GridCell* Cell = nullptr;
  RecordingCamera* Camera = nullptr;
  RecordingInterface* Interface = nullptr;
  RecordingDisplays* Displays = nullptr;
  RecordingTutorialRunner* Tutorial = nullptr;
};

TEST_F(Touches, AFingerDownHoldsTheCellAndStartsADragThere) {
  // Set beforehand so that the later check proves the finger down cleared it.
  State->DismissNextFingerUp = true;
  engine::ui::EventCamera::last_event_position = {640.0f, 360.0f};
  Realm->OnFingerDown({640.0f, 360.0f}, 0);
  EXPECT_EQ(Interface->Calls.front(), "FingerDown");
  EXPECT_EQ(Camera->Calls, (Strings{"ClearZoomUsed", "StartDrag"}));
  EXPECT_FALSE(State->DismissNextFingerUp);
  float seconds = -1.0f;
  EXPECT_EQ(Realm->FingerHeldCell(seconds), Cell);
  EXPECT_EQ(seconds, 0.0f);
  Advance(0.5);
  EXPECT_NEAR(HeldSeconds(), 0.5f, 1e-4f);
  Realm->ClearFingerHeldCell();
  EXPECT_EQ(Realm->FingerHeldCell(seconds), nullptr);
  EXPECT_EQ(seconds, 0.0f);
}

TEST_F(Touches, AFingerDownOffTheScreenStartsNoDragAndHoldsNoCell) {
  // One unit beyond each vertical edge of the 720 high screen.
  for (float y : {-1.0f, 721.0f}) {
    // The recorded calls pile up, so the second pass needs an empty list.
    Camera->Calls.clear();
    Realm->OnFingerDown({640.0f, y}, 0);
    EXPECT_EQ(Camera->Calls, Strings{"ClearZoomUsed"});
    float seconds = -1.0f;
    EXPECT_EQ(Realm->FingerHeldCell(seconds), nullptr);
  }
}

TEST_F(Touches, ATapSelectsAndADragEnds) {
  Realm->OnFingerDown({640.0f, 360.0f}, 0);
  Realm->OnFingerUp({640.0f, 360.0f}, 0, false);
  EXPECT_EQ(State->SelectedCell(), Cell);
  EXPECT_EQ(std::count(Camera->Calls.begin(), Camera->Calls.end(), "EndDrag"), 0);
  float seconds = 0.0f;
  EXPECT_EQ(Realm->FingerHeldCell(seconds), nullptr);

  // Without this the cell chosen by the tap would remain selected and hide whether the drag's
  // finger up selects anything.
  State->ClearSelection();
  Realm->OnFingerDown({640.0f, 360.0f}, 0);
  Realm->OnFingerDragged({4.0f, 0.0f}, 0);
  Realm->OnFingerUp({644.0f, 360.0f}, 0, true);
  EXPECT_EQ(Camera->Calls.back(), "EndDrag");
  EXPECT_EQ(State->SelectedCell(), nullptr);
}

TEST_F(Touches, AFingerLiftedAfterAZoomDoesNothing) {
  Realm->OnFingerDown({640.0f, 360.0f}, 0);
  Camera->ZoomUsedFlag = true;
  Camera->ZoomUsedClears = false;  // the zoom was less than 0.3 s ago
  Realm->OnFingerUp({640.0f, 360.0f}, 0, false);
  EXPECT_EQ(State->SelectedCell(), nullptr);
  float seconds = 0.0f;
  EXPECT_EQ(Realm->FingerHeldCell(seconds), Cell);  // not even the held cell is cleared
}

TEST_F(Touches, AFingerLiftedOffTheScreenOnlyDropsTheHeldCell) {
  Realm->OnFingerDown({640.0f, 360.0f}, 0);
  // 800 lies beyond the height of 720. The last argument reports a drag, yet no EndDrag is
  // expected, so the position outweighs it.
  Realm->OnFingerUp({640.0f, 800.0f}, 0, true);
  EXPECT_NE(Camera->Calls.back(), "EndDrag");
  EXPECT_EQ(State->SelectedCell(), nullptr);
  float seconds = 0.0f;
  EXPECT_EQ(Realm->FingerHeldCell(seconds), nullptr);
}

TEST_F(Touches, ADragAfterAZoomStartsAgainFromTheCellUnderTheFinger) {
  Realm->OnFingerDown({640.0f, 360.0f}, 0);
  Camera->ZoomUsedFlag = true;
  Realm->OnFingerDragged({3.0f, 1.0f}, 0);
  // The first pair comes from the finger down. The zoom flag makes the first drag event repeat
  // that pair before its own movement is passed on.
  EXPECT_EQ(Camera->Calls, (Strings{"ClearZoomUsed", "StartDrag", "ClearZoomUsed", "StartDrag", "Drag 3,1"}));
  Realm->OnFingerDragged({1.0f, 1.0f}, 0);
  EXPECT_EQ(Camera->Calls.back(), "Drag 1,1");
}

TEST_F(Touches, AnActiveTutorialHidesTheHeldCellUnlessItWaitsForIt) {
  Realm->ProcessServerMessage("ClientRealmState\n7\n0 0 10 0\na\n");
  ASSERT_TRUE(State->TutorialActive());
  Tutorial->AllowedCells.insert(Cell);
  Realm->OnFingerDown({640.0f, 360.0f}, 0);
  Advance(0.5);
  float seconds = -1.0f;
  EXPECT_EQ(Realm->FingerHeldCell(seconds), nullptr);
  EXPECT_EQ(seconds, 0.0f);
  // Hiding does not drop the hold: the same press reappears with its full 0.5 seconds once the
  // tutorial waits for it.
  Tutorial->WaitingFingerHeld = true;
  EXPECT_EQ(Realm->FingerHeldCell(seconds), Cell);
  EXPECT_NEAR(seconds, 0.5f, 1e-4f);
}

TEST_F(Touches, TheLongPressTakesTheHeldCellAfterHalfASecondOnce) {
  Realm->OnFingerDown({640.0f, 360.0f}, 0);
  // The two advances bracket the threshold: at 0.4 seconds the cell stays held, and at 0.5 the
  // same call takes it and the reported time returns to 0.
  Advance(0.4);
  State->HandleMagneticPickups();
  float seconds = 0.0f;
  EXPECT_EQ(Realm->FingerHeldCell(seconds), Cell);
  Advance(0.1);
  State->HandleMagneticPickups();
  EXPECT_EQ(Realm->FingerHeldCell(seconds), nullptr);
  EXPECT_EQ(seconds, 0.0f);
}

TEST_F(Touches, AScrollZooms) {
  Realm->OnFingerScroll({0.0f, 0.0f}, 0.5f);
  // Comparing the whole list also shows that a scroll makes no other camera call, such as
  // ClearZoomUsed.
  EXPECT_EQ(Camera->Calls, Strings{"Zoom 0.5"});
}

}  // namespace
}  // namespace realm_client_testing
