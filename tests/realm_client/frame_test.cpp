#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/preferences.h"
#include "engine/core/time.h"
#include "realm/model/MasterRecords.h"
#include "shell/ClientComponent.h"
#include "tests/support/scene_doubles.h"
#include "tutorial/client/ClientContextualAdvisor.h"
#include "tutorial/shared/ContextualAdvisorEventType.h"
#include "tutorial/client/ContextualAdvisorHost.h"

namespace realm_client_testing {
namespace {

using VorudizovEdade::EventTimer;
using T = ::CellActionType;

// One exclusive action line: type, layer 1, target, no source, the fraction
// left of a 100 s timer, no child.
std::string ActionLine(T type, int x, int y, double fractionLeft) {
  return std::to_string(static_cast<int>(type)) + " 1 0 " + std::to_string(x) + " " + std::to_string(y) +
         " -1 -1 0 0 0 0 " + std::to_string(fractionLeft) + " 100 0 0 0 \n";
}

class FrameTest : public ::testing::Test {
 protected:
  void SetUp() override {
    clock = &engine::Time::use_manual_clock();
    engine::Time::begin_frame();
    ClientComponent::DuelDisplayTimeout = -1.0f;
    // A frame over changed regions clears the selection; only the frame calls are followed here.
    realm.Services.Interface.RecordsSelection = false;
  }
  void TearDown() override {
    engine::Time::set_time_scale(1.0);
    engine::Time::reset();
    ClientComponent::DuelDisplayTimeout = -1.0f;
  }
  // The next frame runs with the time scale.
  void Frame(double seconds, double timeScale = 1.0) {
    engine::Time::set_time_scale(timeScale);
    clock->advance(seconds);
    engine::Time::begin_frame();
    realm.State.FramestepUpdate(static_cast<float>(seconds), static_cast<float>(seconds), 0.0f);
  }
  void Exclusive(const std::string& lines, int count) {
    StringTextReader reader(std::to_string(count) + "\n" + lines);
    realm.State.InitialiseExclusiveCellActions(reader, false);
  }
  void SetQuality(int index) { realm.Services.Quality = index; }
  // Frames of the watchdog until it answers; the number of frames counted.
  int RunWatchdog(float frameSeconds, int maxFrames, bool& answered) {
    answered = false;
    for (int i = 0; i < maxFrames; ++i)
      if (realm.State.UpdateAndroidFrameRate(frameSeconds)) {
        answered = true;
        return i;
      }
    return maxFrames;
  }

  engine::ManualClock* clock = nullptr;
  SceneRealm realm;
};

TEST_F(FrameTest, EveryKindOfTimerCountsDownAndPausedTimersHold) {
  ClientRealmState& s = realm.State;
  realm.State.Season() = EventTimer(100.0f);
  realm.State.Advisor() = EventTimer(100.0f);
  s.UnitsHealingTimers[4] = EventTimer(100.0f);
  s.UnitsHealingTimers[5] = std::nullopt;  // a wounded unit without a timer
  EventTimer paused(100.0f);
  paused.PausedTime = 30.0f;
  s.UnitsHealingTimers[6] = paused;
  EventTimer cooldown(100.0f);
  s.AssignableMasters.emplace(
      ::MasterType::Shepherd,
      VorudizovEdade::MakeRecordPtr(
          std::make_unique<VorudizovEdade::AssignableMasterDetails>(::MasterType::Shepherd, cooldown)));
  Exclusive(ActionLine(T::Construct, 3, 4, 0.5), 1);

  s.UpdateTimers(10.0f, 0.0f);
  EXPECT_FLOAT_EQ(s.SeasonTimer()->Seconds, 90.0f);
  EXPECT_FLOAT_EQ(s.AdvisorTimer()->Seconds, 90.0f);
  EXPECT_FLOAT_EQ(s.UnitsHealingTimers[4]->Seconds, 90.0f);
  EXPECT_FALSE(s.UnitsHealingTimers[5].has_value());
  EXPECT_FLOAT_EQ(s.UnitsHealingTimers[6]->Seconds, 100.0f);
  EXPECT_FLOAT_EQ(s.AssignableMasters.at(::MasterType::Shepherd)->EventTimer->Seconds, 90.0f);
  EXPECT_FLOAT_EQ(s.GetExclusiveCellAction(realm.Grid.Cell(3, 4), T::Construct)->Timer()->Seconds, 40.0f);

  // Time the server already added for this message is not counted twice.
  s.UnitsHealingTimers[4]->ServerTimeAdvanceTotal = 3.0f;
  s.UpdateTimers(10.0f, 3.0f);
  EXPECT_FLOAT_EQ(s.UnitsHealingTimers[4]->Seconds, 83.0f);
  EXPECT_FLOAT_EQ(s.SeasonTimer()->Seconds, 80.0f);
}

TEST_F(FrameTest, AFrameVisitsTheSceneInOrder) {
  realm.Services.CellDisplays.Dirty = true;
  Frame(0.25);
  const std::vector<std::string> expected = {"Birds",      "Carts",  "Instructor",
                                             "Structures", "Clouds", "Batches"};
  EXPECT_EQ(realm.Services.CellDisplays.Calls, expected);
  EXPECT_EQ(realm.Services.CellDisplays.CellSteps, 144);
  EXPECT_FALSE(realm.Services.CellDisplays.Dirty);
  EXPECT_EQ(realm.Services.Camera.Updates, 1);
  EXPECT_EQ(realm.Services.Interface.Calls, std::vector<std::string>{"Frame:0.250000"});

  // An outpost also updates its water sources; a blocking order reaches the
  // interface.
  SceneRealm outpost(::RealmModeType::Outpost);
  outpost.Services.Blocking = true;
  outpost.State.FramestepUpdate(0.5f, 0.5f, 0.0f);
  EXPECT_EQ(outpost.Services.CellDisplays.Calls[2], "Water");
  EXPECT_EQ(outpost.Services.Interface.Calls, std::vector<std::string>{"Frame:0.500000,blocking"});
}

TEST_F(FrameTest, WithTimeStoppedOnlyTheInterfaceAndTheDuelCountdownRun) {
  realm.State.UnitsHealingTimers[4] = EventTimer(100.0f);
  Exclusive(ActionLine(T::Clearing, 2, 2, 0.5), 1);
  ClientRealmState::StartDuelTimer(0.5f);
  Frame(1.0, 0.0);
  EXPECT_FLOAT_EQ(realm.State.UnitsHealingTimers[4]->Seconds, 100.0f);
  EXPECT_EQ(realm.Services.CellDisplays.CellSteps, 0);
  EXPECT_EQ(realm.Services.CellDisplays.LiveBars, 0);
  EXPECT_EQ(realm.Services.Camera.Updates, 0);
  EXPECT_EQ(realm.Services.Interface.Calls.size(), 1u);
  EXPECT_EQ(realm.Services.DuelLoads, 1);
}

TEST_F(FrameTest, ProgressBarsFollowTheClearingAndIceBreakingActions) {
  ClientRealmUISetup& ui = realm.Services.UISettings;
  ui.UIConstructionProgressBarWidth = 200;
  ui.UIConstructionProgressBarColourUpto1Hour = engine::Color(0, 1, 0);
  // Just begun: the bar still shows its 4-pixel minimum.
  Exclusive(ActionLine(T::Clearing, 2, 2, 1.0) + ActionLine(T::BreakingIce, 5, 5, 0.25) +
                ActionLine(T::Construct, 7, 7, 0.5),
            3);
  realm.State.ShowCellsActionProgress();
  RecordingDisplays& d = realm.Services.CellDisplays;
  ASSERT_EQ(d.LiveBars, 2);
  EXPECT_EQ(d.BarWidths, (std::vector<int32_t>{200, 200}));
  EXPECT_EQ(d.LastBar->Cell, realm.Grid.Cell(5, 5));
  EXPECT_FLOAT_EQ(d.LastBar->Value, 0.75f);
  EXPECT_EQ(d.LastBar->Colour, ui.UIConstructionProgressBarColourUpto1Hour);
  const auto* clearing = realm.State.GetExclusiveCellAction(realm.Grid.Cell(2, 2), T::Clearing);
  EXPECT_FLOAT_EQ(ClientRealmState::CellProgressValue(*clearing, 200), 0.02f);

  // A second pass keeps the bars; a finished action loses its bar.
  realm.State.ShowCellsActionProgress();
  EXPECT_EQ(d.BarWidths.size(), 2u);
  Exclusive("None 5 5\n", 1);
  realm.State.ShowCellsActionProgress();
  EXPECT_EQ(d.LiveBars, 1);
  EXPECT_EQ(realm.State.CellProgressDisplayCount(), 1u);
}

TEST(ProgressBarColour, ByHoursRemainingAndFrozen) {
  ClientRealmUISetup ui;
  ui.UIConstructionProgressBarColourUpto1Hour = engine::Color(1, 0, 0);
  ui.UIConstructionProgressBarColourUpto8Hours = engine::Color(0, 1, 0);
  ui.UIConstructionProgressBarColourUpto1Day = engine::Color(0, 0, 1);
  ui.UIConstructionProgressBarColourInfinite = engine::Color(1, 1, 0);
  ui.FrozenProgressBarColour = engine::Color(0, 1, 1);
  const struct {
    float seconds;
    bool frozen;
    engine::Color colour;
  } cases[] = {{3600, false, ui.UIConstructionProgressBarColourUpto1Hour},
               {3601, false, ui.UIConstructionProgressBarColourUpto8Hours},
               {8 * 3600, false, ui.UIConstructionProgressBarColourUpto8Hours},
               {24 * 3600, false, ui.UIConstructionProgressBarColourUpto1Day},
               {24 * 3600 + 1, false, ui.UIConstructionProgressBarColourInfinite},
               {10, true, ui.FrozenProgressBarColour}};
  for (const auto& c : cases)
    EXPECT_EQ(ClientRealmState::ProgressBarColor(ui, c.seconds, c.frozen), c.colour) << c.seconds;
}

TEST_F(FrameTest, AFoundDuelLoadsItsBattleOnceThreeSecondsOfRealTimeHavePassed) {
  ClientRealmState::StartDuelTimer(3.0f);
  EXPECT_TRUE(ClientRealmState::HasPendingDuel());
  for (int i = 0; i < 2; ++i) realm.State.CheckDuelTimerAndStartBattleIfNecessary(1.0f);
  EXPECT_EQ(realm.Services.DuelLoads, 0);
  realm.State.CheckDuelTimerAndStartBattleIfNecessary(1.0f);
  EXPECT_EQ(realm.Services.DuelLoads, 1);
  EXPECT_FLOAT_EQ(ClientComponent::DuelDisplayTimeout, -1.0f);
  EXPECT_FALSE(ClientRealmState::HasPendingDuel());
  realm.State.CheckDuelTimerAndStartBattleIfNecessary(1.0f);
  EXPECT_EQ(realm.Services.DuelLoads, 1);
}

TEST_F(FrameTest, TheWatchdogSuggestsLowerQualityOnlyForASlowWindowAboveTheLowestQuality) {
  SetQuality(1);
  bool answered = false;
  // 10 frames per second: the first call opens the window, the 300th
  // counted frame closes it.
  EXPECT_EQ(RunWatchdog(0.1f, 400, answered), 300);
  EXPECT_TRUE(answered);
  // The window is closed: the next call opens a new one.
  EXPECT_FALSE(realm.State.UpdateAndroidFrameRate(0.1f));

  SetQuality(0);
  realm.State.ResetAndroidFramerateTimer();
  RunWatchdog(0.1f, 400, answered);
  EXPECT_FALSE(answered);

  // 25 frames per second with hitches of 0.6 s: the hitches are left out.
  SetQuality(1);
  realm.State.ResetAndroidFramerateTimer();
  realm.State.UpdateAndroidFrameRate(0.04f);
  bool suggested = false;
  for (int i = 0; i < 800 && !suggested; ++i)
    suggested = realm.State.UpdateAndroidFrameRate(i % 20 == 0 ? 0.6f : 0.04f);
  EXPECT_FALSE(suggested);

  // The lower-quality confirmation on screen keeps restarting the window.
  realm.Services.Panels.Active = GamePanelType::ConfirmLowerQualityPanel;
  RunWatchdog(0.1f, 400, answered);
  EXPECT_FALSE(answered);
}

TEST_F(FrameTest, TheAdvisorHearsOfASlowWindowOnlyOnceTheSceneHasSettled) {
  SetQuality(1);
  ContextualAdvisorHost host;
  engine::Preferences prefs{std::filesystem::path()};
  ClientContextualAdvisor advisor(realm.State, host, prefs);
  realm.Services.Advisor = &advisor;
  engine::Time::mark_scene_loaded();
  // Frames count from ten seconds after the load: at 39 s the 30-second
  // window of 10 frames per second is still open.
  for (int i = 0; i < 390; ++i) Frame(0.1);
  EXPECT_NE(advisor.ActiveEventType(), ContextualAdvisorEventType::LowerQuality);
  // The window closes at 40.1 s (the advisor then moves on by itself).
  int frames = 0;
  while (frames < 20 && advisor.ActiveEventType() != ContextualAdvisorEventType::LowerQuality) {
    Frame(0.1);
    ++frames;
  }
  EXPECT_EQ(advisor.ActiveEventType(), ContextualAdvisorEventType::LowerQuality);
  EXPECT_EQ(frames, 11);
}

}  // namespace
}  // namespace realm_client_testing
