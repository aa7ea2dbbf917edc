/*
 * Runs the real tutorial runner inside a realm scene made of test doubles and checks the orders it
 * sends and its calls to the camera, panels and highlights. A test sets a script position, runs a
 * frame so that the command there executes, then plays the player's part and runs further frames.
 * Input or elapsed time ends a wait, and the advance order goes out from a frame update. Setting a
 * position replaces the server here, so after an advance the script stays where it is until the
 * test moves it. The numbers in the tests are indexes into the shared script and change meaning if
 * the script does.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/object.h"
#include "tests/support/scene_doubles.h"
#include "realm/client/RealmTutorialRunner.h"

namespace {

using namespace realm_client_testing;
using ZarizadirEzoder::RealmTutorialRunner;
using Strings = std::vector<std::string>;

// A realm scene whose tutorial is the real runner; positions are given as
// script indexes in one section that spans the whole script.
struct RunnerRealm {
  // The runner is built on the realm's state and then entered in its services, which is how input
  // given to the state reaches it.
  RunnerRealm() : Runner(Realm.State) { Realm.Services.Runner = &Runner; }

  // The server's state with the tutorial at script index `index`.
  void At(int index) { Realm.Read("7\n0 0 393 " + std::to_string(index) + "\na\n"); }
  // One realm frame of the tutorial.
  void Frame(float seconds = 0.1f) { Runner.FrameStepUpdate(seconds); }
  // The order lines sent since the last call.
  Strings NewOrders() {
    // The service keeps every line ever sent, and Seen marks how many were already handed out.
    // Each call therefore uses up what it returns, including a call that only checks for
    // emptiness.
    Strings lines(Realm.Services.Lines.begin() + static_cast<std::ptrdiff_t>(Seen), Realm.Services.Lines.end());
    Seen = Realm.Services.Lines.size();
    return lines;
  }
  // A whole tap, down and up on the same cell. The hold and pickup tests send the finger down
  // alone, since those waits react to it without a release.
  void Tap(int x, int y) {
    GridCell* cell = Realm.Cell(x, y);
    Realm.State.HandleFingerDownOnCell(*cell);
    Realm.State.FingerUp(cell, nullptr);
  }

  // Realm has to stay declared before Runner: members are built in this order, and the runner's
  // constructor takes Realm.State.
  SceneRealm Realm;
  RealmTutorialRunner Runner;
  size_t Seen = 0;
};

const Strings kAdvance{"TutorialAdvance"};

TEST(TutorialRunner, AWaitOfOneSecondAdvancesInTheFirstFrameItHasRunOut) {
  RunnerRealm r;
  r.At(65);  // WaitSpecifiedTime 1
  // This frame runs the command and opens the wait, and its own 0.25 s does not count. Four more
  // frames are needed: three leave 0.25 s, the fourth reaches zero. Quarters are exact in binary,
  // so no rounding shifts the frame.
  r.Frame(0.25f);
  EXPECT_TRUE(r.Runner.IsWaiting());
  EXPECT_TRUE(r.NewOrders().empty());
  for (int frame = 1; frame <= 3; ++frame) {
    r.Frame(0.25f);
    EXPECT_TRUE(r.NewOrders().empty()) << frame;
  }
  r.Frame(0.25f);  // one second after the command ran
  EXPECT_EQ(r.NewOrders(), kAdvance);
  // The position has not moved, yet the advance is not sent a second time.
  r.Frame(0.25f);
  EXPECT_TRUE(r.NewOrders().empty());
}

TEST(TutorialRunner, ASelectWaitTakesOnlyItsCellAndAdvancesTheNextFrame) {
  RunnerRealm r;
  // A pickup on the neighbouring cell lets the tap on 3,8 prove two things: a cell outside the
  // wait is neither selected nor emptied.
  r.Realm.Services.PickupsDisplay.Put(r.Realm.Cell(3, 8), ResourceType::Food);
  r.At(15);  // WaitCellSelected 3,9
  r.Frame();
  EXPECT_TRUE(r.Runner.IsWaitingForWorldSelection());
  EXPECT_EQ(r.Runner.FocusCell(), r.Realm.Cell(3, 9));
  EXPECT_EQ(r.Realm.Services.Panels.Log->Advisors.size(), 1u);
  ASSERT_EQ(r.Realm.Services.Interface.Shown.size(), 1u);
  // The runner files the marker under its cell and holds the same object that the interface was
  // given, which the removal check below compares by address.
  EXPECT_EQ(r.Runner.Highlights().at(r.Realm.Cell(3, 9)), r.Realm.Services.Interface.Shown[0]);

  r.Tap(3, 8);
  EXPECT_EQ(r.Realm.State.SelectedCell(), nullptr);
  EXPECT_TRUE(r.Realm.Services.PickupsDisplay.Taken.empty());
  r.Frame();
  EXPECT_TRUE(r.NewOrders().empty());

  r.Tap(3, 9);
  EXPECT_EQ(r.Realm.State.SelectedCell(), r.Realm.Cell(3, 9));
  // The tap closes the wait at once, but the order is left to the next frame update.
  EXPECT_FALSE(r.Runner.IsWaiting());
  EXPECT_TRUE(r.NewOrders().empty());
  r.Frame();
  EXPECT_EQ(r.NewOrders(), kAdvance);
  // The marker goes with the wait.
  EXPECT_TRUE(r.Runner.Highlights().empty());
  EXPECT_EQ(r.Realm.Services.Interface.Removed,
            std::vector<const AnimatedIcon2D*>{r.Realm.Services.Interface.Shown[0].get()});
}

TEST(TutorialRunner, ASelectWaitForTheSelectedCellAdvancesAtOnceAndKeepsTheMarkersOn) {
  RunnerRealm r;
  // The cell is selected before the command runs, so no later selection could end the wait. The
  // runner has to notice this itself, and it advances in the same frame without showing the
  // advisor.
  r.Realm.State.SetCurrentSelection(SelectionItem::CellSelection(*r.Realm.Cell(3, 9)));
  r.At(15);
  r.Frame();
  EXPECT_EQ(r.NewOrders(), kAdvance);
  EXPECT_TRUE(r.Runner.ShowsHighlightedCell());
  EXPECT_TRUE(r.Realm.Services.Panels.Log->Advisors.empty());
}

TEST(TutorialRunner, FiveFingerDownsOnTheHeldCellCompleteTheHold) {
  RunnerRealm r;
  r.At(144);  // WaitCellHeld 6,8
  r.Frame();
  GridCell* held = r.Realm.Cell(6, 8);
  // Four rounds bring the count to four; the finger downs on 6,9 in between neither add to it nor
  // reset it.
  for (int report = 1; report <= 4; ++report) {
    r.Realm.State.HandleFingerDownOnCell(*r.Realm.Cell(6, 9));  // another cell counts nothing
    r.Realm.State.HandleFingerDownOnCell(*held);
    EXPECT_TRUE(r.Runner.IsWaitingFingerHeld()) << report;
  }
  r.Frame();
  EXPECT_TRUE(r.NewOrders().empty());
  r.Realm.State.HandleFingerDownOnCell(*held);
  EXPECT_FALSE(r.Runner.IsWaitingFingerHeld());
  r.Frame();
  EXPECT_EQ(r.NewOrders(), kAdvance);
}

TEST(TutorialRunner, AHighlightedButtonWithALetterPrefixSatisfiesTheButtonWait) {
  struct Case {
    const char* name;
    bool highlighted;
    bool advances;
  };
  // One letter and an underscore may stand before the name, so A_Fell matches while AB_Fell does
  // not. The rest must match in full, which rules out Felling, and the last row shows that the
  // right name is not enough without the highlight.
  const Case cases[] = {{"A_Fell", true, true},  {"Fell", true, true},    {"AB_Fell", true, false},
                        {"Felling", true, false}, {"A_Fell", false, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.name) + (c.highlighted ? " highlighted" : ""));
    RunnerRealm r;
    r.At(117);  // WaitHighlightedButtonSelected StructureOptionsPanel/Fell
    r.Frame();
    EXPECT_EQ(r.Realm.Services.Interface.Highlights, Strings{"Button StructureOptionsPanel/Fell on"});
    engine::SceneObject& button = engine::SceneObject::create(c.name);
    // The widget has to be in the highlighted set before the click, because the runner judges the
    // button when the click arrives.
    if (c.highlighted) r.Realm.Services.Interface.HighlightedWidgets.insert(&button);
    r.Realm.State.GlobalOnButtonClicked(&button);
    r.Frame();
    EXPECT_EQ(r.NewOrders(), c.advances ? kAdvance : Strings{});
    if (c.advances) {
      EXPECT_EQ(r.Realm.Services.Interface.Highlights.back(), "Button StructureOptionsPanel/Fell off");
    }
    // The button was created outside the fixture, so each case destroys its own.
    engine::destroy_now(&button);
  }
}

TEST(TutorialRunner, AServerCommandSendsNothingAndARepeatedPositionDoesNotRunAgain) {
  RunnerRealm r;
  // The client sends no advance for a command that belongs to the server; two frames show that
  // none follows late either.
  r.At(1);  // SendMetrics
  r.Frame();
  r.Frame();
  EXPECT_TRUE(r.NewOrders().empty());

  r.At(65);
  r.Frame();
  r.Frame(0.5f);
  r.At(65);  // the server repeats the position while the delay runs
  r.Frame(0.25f);
  EXPECT_TRUE(r.NewOrders().empty());
  // 1 - 0.5 - 0.25 = 0.25. Had the repeated position run the command again, the delay would have
  // started over from one second.
  EXPECT_FLOAT_EQ(r.Runner.NextCommandDelay(), 0.25f);
  r.Frame(0.25f);
  EXPECT_EQ(r.NewOrders(), kAdvance);
}

TEST(TutorialRunner, NoCellCanBeSelectedWhileTheCameraPans) {
  RunnerRealm r;
  r.At(3);  // PanCameraToCell 5,7 zoom 1 over 5 s
  r.Frame();
  EXPECT_EQ(r.Realm.Services.Camera.Calls.back(), "Pan (5,0,7) 5 1");
  // Even the cell the camera is heading for is refused during the pan.
  EXPECT_FALSE(r.Runner.IsSelectionAllowed(*r.Realm.Cell(5, 7)));
  r.Tap(5, 7);
  EXPECT_EQ(r.Realm.State.SelectedCell(), nullptr);
  r.Frame();
  EXPECT_TRUE(r.NewOrders().empty());
  ASSERT_TRUE(r.Realm.Services.Camera.PanComplete);
  // The camera double keeps the completion callback and does not call it by itself, so the test
  // ends the pan by hand.
  r.Realm.Services.Camera.PanComplete();
  r.Frame();
  EXPECT_EQ(r.NewOrders(), kAdvance);

  // A pan that cannot start places the camera and goes on at once.
  RunnerRealm refused;
  refused.Realm.Services.Camera.AcceptPans = false;
  refused.At(3);
  refused.Frame();
  // A search for the last occurrence limited to position 0 is a test for the beginning of the
  // text; what follows the coordinates is left open and printed on failure.
  EXPECT_EQ(refused.Realm.Services.Camera.Calls.back().rfind("Set (5,0,7)", 0), 0u)
      << refused.Realm.Services.Camera.Calls.back();
  EXPECT_EQ(refused.NewOrders(), kAdvance);
}

TEST(TutorialRunner, TheAdvisorWaitEndsWithTheConfirmButtonAndTheStoryPanel) {
  RunnerRealm r;
  r.At(6);  // ShowAdvisorStory Realm_Advisor1 (story)
  r.Frame();
  // Showing the story does not wait; the waiting is done by the separate command at index 7.
  EXPECT_EQ(r.NewOrders(), kAdvance);
  ASSERT_EQ(r.Realm.Services.Panels.Log->Advisors.size(), 1u);
  EXPECT_EQ(r.Realm.Services.Panels.Log->Advisors[0].rfind("Story:", 0), 0u);
  r.At(7);  // WaitAdvisorDismissed
  r.Frame();
  EXPECT_EQ(r.Realm.Services.Interface.Highlights.back(), "Button AdvisorPanel/Confirm on");
  engine::SceneObject& confirm = engine::SceneObject::create("Confirm");
  r.Realm.Services.Interface.HighlightedWidgets.insert(&confirm);
  // The click on the highlighted button is only half of the condition. The order is held back
  // until the story panel has also reported that it was dismissed.
  r.Realm.State.GlobalOnButtonClicked(&confirm);
  r.Frame();
  EXPECT_TRUE(r.NewOrders().empty());  // the story panel is still up
  r.Realm.State.OnAdvicePanelDismissed();
  r.Frame();
  EXPECT_EQ(r.NewOrders(), kAdvance);
  engine::destroy_now(&confirm);
}

// Client commands that open no wait: each costs one frame and one advance.
TEST(TutorialRunner, CommandsWithoutAWaitAdvanceAtOnceWithTheirEffect) {
  struct Case {
    int index;
    const char* name;
    // Lambdas without captures convert to these plain function pointers. setUp runs before the
    // position is read, and check runs after the single frame.
    void (*setUp)(RunnerRealm&);
    void (*check)(RunnerRealm&);
  };
  // Indexes 243 and 245 are waits that find nothing to wait for, so they pass like commands
  // without one and must leave no highlight behind.
  const Case cases[] = {
      {23, "ShowAdvisorInstruction without text hides the instruction", [](RunnerRealm&) {},
       [](RunnerRealm& r) { EXPECT_EQ(r.Realm.Services.Panels.HiddenAdvisors, Strings{"Instruction"}); }},
      {9, "ShowAdvisorStory in instruction mode still shows the story advisor", [](RunnerRealm&) {},
       [](RunnerRealm& r) {
         ASSERT_EQ(r.Realm.Services.Panels.Log->Advisors.size(), 1u);
         EXPECT_EQ(r.Realm.Services.Panels.Log->Advisors[0].rfind("Story:", 0), 0u);
       }},
      {243, "the setups tab wait for the open tab",
       [](RunnerRealm& r) { r.Realm.Services.Panels.SetupsTab = SetupsPanelGroupTabType::Army; },
       [](RunnerRealm& r) { EXPECT_TRUE(r.Realm.Services.Interface.Highlights.empty()); }},
      {245, "the swordsmen wait while the army panel is not up", [](RunnerRealm&) {},
       [](RunnerRealm& r) { EXPECT_TRUE(r.Realm.Services.Interface.Highlights.empty()); }},
      {2, "MoveCameraToCell places the camera", [](RunnerRealm&) {},
       [](RunnerRealm& r) { EXPECT_EQ(r.Realm.Services.Camera.Calls.back(), "Set (5,0,1) 1"); }},
      {352, "ShowAvatarPanel opens the portrait tab and remembers it", [](RunnerRealm&) {},
       [](RunnerRealm& r) {
         EXPECT_EQ(r.Realm.Services.Panels.SetupsShown, std::vector{SetupsPanelGroupTabType::Portrait});
         EXPECT_EQ(r.Runner.SetupsPanelGroupStartPanel(), SetupsPanelGroupTabType::Portrait);
       }},
      {388, "HighlightQuestPanel", [](RunnerRealm&) {},
       [](RunnerRealm& r) { EXPECT_EQ(r.Realm.Services.Interface.Highlights, Strings{"QuestPanel on"}); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case gets a new realm, because several checks compare a whole list of recorded calls
    // and would see those of the case before.
    RunnerRealm r;
    c.setUp(r);
    r.At(c.index);
    r.Frame();
    EXPECT_EQ(r.NewOrders(), kAdvance);
    c.check(r);
  }
}

TEST(TutorialRunner, TheSetupsTabWaitHighlightsTheTabWhenAnotherIsOpen) {
  RunnerRealm r;
  // With Crest open the wait for Power is not yet met, so its tab button is lit and no order goes
  // out.
  r.Realm.Services.Panels.SetupsTab = SetupsPanelGroupTabType::Crest;
  r.At(282);  // WaitHighlightedSetupsPanelGroupTabSelected Power
  r.Frame();
  EXPECT_EQ(r.Realm.Services.Interface.Highlights, Strings{"Button SetupsPanelGroupNode/TabPanel/Tab3/Icon on"});
  EXPECT_TRUE(r.NewOrders().empty());
}

TEST(TutorialRunner, TheLastCommandCompletesTheTutorial) {
  RunnerRealm r;
  r.At(392);
  r.Frame();
  // The order of the two lines counts: completion is reported before the advance.
  EXPECT_EQ(r.NewOrders(), (Strings{"ClientTutorialComplete", "TutorialAdvance"}));
  EXPECT_EQ(r.Realm.Services.Panels.HiddenAdvisors,
            (Strings{"None", "Instruction", "Story", "Quest", "Registration"}));
  EXPECT_EQ(r.Realm.Services.Interface.Highlights, Strings{"Button RealmMenuPanel/Battles on"});
}

TEST(TutorialRunner, AnIconWaitTakesItsCellOrItsIconType) {
  RunnerRealm r;
  r.At(119);  // WaitHighlightedIconSelected Felling on 5,9
  r.Frame();
  // The cell's icons, and its pickup highlight kept up while the wait is open.
  EXPECT_EQ(r.Realm.Services.Interface.Highlights, (Strings{"Icons 5,9 Felling on", "Pickup 5,9 on"}));
  EXPECT_TRUE(r.Runner.IsSelectionAllowed(*r.Realm.Cell(5, 9)));
  EXPECT_FALSE(r.Runner.IsSelectionAllowed(*r.Realm.Cell(5, 8)));
  // Path on 5,8 matches neither the cell nor the icon type. Felling on the same cell matches by
  // type alone, and that is enough to end the wait, although 5,8 itself may not be selected.
  r.Realm.State.OnGridCellIconClicked(*r.Realm.Cell(5, 8), "Path");
  r.Frame();
  EXPECT_TRUE(r.NewOrders().empty());
  r.Realm.State.OnGridCellIconClicked(*r.Realm.Cell(5, 8), "Felling");
  r.Frame();
  EXPECT_EQ(r.NewOrders(), kAdvance);
}

TEST(TutorialRunner, APickupWaitEndsWhenThePickupIsTaken) {
  RunnerRealm r;
  GridCell* cell = r.Realm.Cell(4, 5);
  r.Realm.Services.PickupsDisplay.Put(cell, ResourceType::Worker);
  r.At(63);  // WaitHighlightedPickupTaken 4,5
  r.Frame();
  EXPECT_EQ(r.Realm.Services.Interface.Highlights, Strings{"Pickup 4,5 on"});
  EXPECT_EQ(r.Runner.FocusCell(), cell);
  // The finger down alone takes the pickup and switches its highlight off within the call; the
  // advance follows in the next frame.
  r.Realm.State.HandleFingerDownOnCell(*cell);
  EXPECT_EQ(r.Realm.Services.Interface.Highlights.back(), "Pickup 4,5 off");
  r.Frame();
  EXPECT_EQ(r.NewOrders(), kAdvance);
}

TEST(TutorialRunner, ButtonsOfTheDialogsStayUsableAndOthersOnlyWhenHighlighted) {
  RunnerRealm r;
  engine::SceneObject& menu = engine::SceneObject::create("GameMenuNode");
  engine::SceneObject& inMenu = engine::SceneObject::create("Resume");
  // The button is not highlighted and is usable only through its place below GameMenuNode.
  inMenu.transform().set_parent(&menu.transform());
  engine::SceneObject& realmMenu = engine::SceneObject::create("RealmMenuNode");
  engine::SceneObject& options = engine::SceneObject::create("OptionsButton");
  options.transform().set_parent(&realmMenu.transform());
  engine::SceneObject& strayOptions = engine::SceneObject::create("OptionsButton");
  engine::SceneObject& focus = engine::SceneObject::create("AdvisorPanelFocus");
  engine::SceneObject& other = engine::SceneObject::create("Battles");
  EXPECT_TRUE(r.Runner.IsButtonEnabled(inMenu));
  EXPECT_TRUE(r.Runner.IsButtonEnabled(options));
  // It has the same name as the usable button but no RealmMenuNode above it, so the name alone
  // does not count.
  EXPECT_FALSE(r.Runner.IsButtonEnabled(strayOptions));
  EXPECT_TRUE(r.Runner.IsButtonEnabled(focus));
  EXPECT_FALSE(r.Runner.IsButtonEnabled(other));
  r.Realm.Services.Interface.HighlightedWidgets.insert(&other);
  EXPECT_TRUE(r.Runner.IsButtonEnabled(other));
  // The list holds the top objects only; inMenu and options hang below menu and realmMenu.
  for (engine::SceneObject* object : {&menu, &realmMenu, &strayOptions, &focus, &other}) engine::destroy_now(object);
}

TEST(TutorialRunner, TheFirstCameraPositionIsTheFirstPanTargetWithItsZoom) {
  // No position is read and no frame runs, so the answer comes from the script itself. The zoom
  // takes the middle component, where a cell's position has 0.
  RunnerRealm r;
  // Cells stand at (x, 0, y): the script's first pan goes to 5,7 with zoom 1.
  EXPECT_EQ(r.Runner.FirstCameraPosition(), (engine::Vector3{5.0f, 1.0f, 7.0f}));
}

TEST(TutorialRunner, APositionInALaterSectionDropsThePlayerWaits) {
  RunnerRealm r;
  r.At(15);
  r.Frame();
  ASSERT_TRUE(r.Runner.IsWaitingForWorldSelection());
  // Section 1 starts at 4, so offset 1 gives script index 5. At() always stays in section 0, which
  // is why this test writes the line itself to change the section.
  r.Realm.Read("7\n1 4 24 1\na\n");  // a later section, at ClearSelection
  r.Frame();
  EXPECT_FALSE(r.Runner.IsWaiting());
  EXPECT_FALSE(r.Runner.IsSelectionAllowed(*r.Realm.Cell(3, 9)));
  // One advance, for the new command: the command whose wait was dropped
  // is not advanced as well.
  r.Frame();
  r.Frame();
  EXPECT_EQ(r.NewOrders(), kAdvance);
}

}  // namespace
