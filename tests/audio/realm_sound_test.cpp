// The realm sound driver against a recording audio engine, over a 40 x 40
// client grid with a hand-set camera.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "audio/RealmSound.h"
#include "audio/SoundEngine.h"
#include "base/TextReader.h"
#include "engine/audio_api/recording_engine.h"
#include "engine/core/object.h"
#include "engine/core/random.h"
#include "realm/client/ClientRealmState.h"
#include "realm/client/SelectionItem.h"
#include "realm/grid/ClientGridCell.h"
#include "realm/grid/ClientHexGrid.h"
#include "realm/display/ClientStructure.h"
#include "tests/shell/client_fixture.h"
#include "tests/support/scene_doubles.h"
#include "tests/support/test_realm_state.h"

namespace {

using namespace ZarizadirEzoder;
namespace audio = engine::audio;
using engine::Vector3;
using realm_client_testing::SceneServices;
using realm_client_testing::TestStructure;
using Call = audio::RecordingAudioEngine::Call;

// The driver with its protected steps open to the tests; a test may record
// the cells each frame works on instead of applying the rules to them.
class TestRealmSound : public RealmSound {
 public:
  using RealmSound::RealmSound;
  using RealmSound::AdvanceOneShotTimers;
  using RealmSound::ShouldTriggerOneShot;
  using RealmSound::MutableVisibleCells;
  using RealmSound::AddPannedAmount;

  // ProcessingSteps() is read at the moment of the call, so step is the frame of the cycle in
  // which the driver worked on the cell.
  struct Visit {
    int32_t step;
    ClientGridCell* cell;
  };
  // Off by default, so a test that does not touch it gets the driver's own rules.
  bool RecordOnly = false;
  std::vector<Visit> Visits;

 protected:
  // Recording replaces the rules entirely: a recorded cell asks for no loop and adds to no amount.
  // A test that needs something to be sent at the end of a cycle must let at least one cell
  // through with RecordOnly off.
  void ProcessCell(ClientGridCell& cell) override {
    if (RecordOnly) {
      Visits.push_back({ProcessingSteps(), &cell});
      return;
    }
    RealmSound::ProcessCell(cell);
  }
};

// Builds a realm without any scene: a recorder stands in for the audio engine, and services
// supplies the camera. Tests set up cells, season and camera first, then call Make(), run frames
// with Update or RunCycles, and read the result from the recorded calls, the driver's loops or the
// objects under the sound group node.
class RealmSoundTest : public client_test::ClientFixture {
 protected:
  // The base fixture comes first, then the audio side, then the realm from the bottom up: the grid
  // takes the regions, and the state takes the grid. No driver is made here, because its
  // constructor already posts events that depend on the season.
  void SetUp() override {
    ClientFixture::SetUp();
    SoundEngine::Reset();
    // The recorder must be in place before a driver exists, or the banks and events of its
    // creation would be missing from the calls.
    audio::install(&rec);
    // A fixed seed makes the random delays and countdowns the same on every run. It is set before
    // the one-shot tables are reset, so draws made there repeat too.
    engine::Random::init_state(11);
    // The one-shot tables are static and outlive a driver, so without this a test would start with
    // the cooldowns and counters left by the one before.
    RealmSound::ResetOneShotTables();
    regions = std::make_unique<testing_realm::TestRegionGrid>(8, 8, 5, 5);
    grid = std::make_unique<ClientHexGrid>(40, 40, *regions, ClientTerrainSetup{}, nullptr,
                                           std::make_unique<ClientDisplayFactory>());
    state = std::make_unique<ClientRealmState>(&services, ::RealmModeType::Normal, *grid);
    regions->InitialiseDefaultValues();
    for (int32_t y = 0; y < 40; ++y)
      for (int32_t x = 0; x < 40; ++x) grid->GetCell(x, y)->LockType = VorudizovEdade::GridCellLockingType::Unlocked;
    // A second pass, so that every cell is already unlocked by the time neighbours are linked.
    for (int32_t y = 0; y < 40; ++y)
      for (int32_t x = 0; x < 40; ++x) grid->GetCell(x, y)->SetNeighbours();
    cameraObject = &engine::SceneObject::create("Realm Camera");
  }

  // Takes things down against the order of their use. The driver goes first because it was built
  // on the camera object and the state; the structures go while state and grid still exist; then
  // state, grid and regions.
  void TearDown() override {
    driver.reset();
    for (auto& structure : structures) {
      // The cell holds a plain pointer to the structure, so it is cleared before
      // structures.clear() frees the object.
      structure->GridCell->Structure = nullptr;
      state->OnStructureDestroyed(*structure);
    }
    structures.clear();
    state.reset();
    grid.reset();
    regions.reset();
    ClientFixture::TearDown();
    SoundEngine::Reset();
    // Comes last, so that calls made during the teardown still reach the recorder. It must happen
    // before the fixture is destroyed, since rec is a member and the installed pointer would
    // otherwise dangle.
    audio::install(nullptr);
  }

  // The assignment constructs the new driver before it destroys the old one. A test that makes a
  // second driver therefore calls driver.reset() first, which keeps the old driver's last calls
  // from landing after the new one's first.
  TestRealmSound& Make() {
    driver = std::make_unique<TestRealmSound>(*cameraObject, *state);
    return *driver;
  }

  // The result is dereferenced unchecked, so both coordinates must lie between 0 and 39.
  ClientGridCell& Cell(int32_t x, int32_t y) const { return *grid->Cell(x, y); }
  // Changes the type alone; height, water and structure stay as they were.
  ClientGridCell& Typed(int32_t x, int32_t y, ::GridCellType type) const {
    ClientGridCell& cell = Cell(x, y);
    cell.CellType = type;
    return cell;
  }
  // Links both ways, cell to structure and state to structure, and TearDown undoes both. The
  // vector holds unique pointers, so the returned reference stays good when later calls make the
  // vector grow.
  TestStructure& Build(ClientGridCell& cell) {
    structures.push_back(std::make_unique<TestStructure>(state.get(), &cell));
    cell.Structure = structures.back().get();
    state->OnStructureCreated(*structures.back());
    return *structures.back();
  }
  // Reads a cell line: "x y type level water".
  ClientGridCell& Line(const std::string& words) {
    // Splits at white space, so the five words may not be empty or contain blanks.
    std::istringstream in(words);
    std::string x, y, type, level, water;
    in >> x >> y >> type >> level >> water;
    // The stream writes its enumerations as numbers.
    auto number = [](auto value) { return std::to_string(static_cast<int>(value)); };
    // Fills the five words into the longer cell format with neutral values between them. "14 22
    // Sea 0 3" becomes x 14, y 22, the number of Sea, level 0, two zeros, water 3, then I, no
    // mobile, 0, no master, 0. The parsed type is dereferenced unchecked, so its name must be one
    // of the enumeration's.
    StringTextReader reader(x + " " + y + " " + number(*engine::EnumNames<::GridCellType>::parse(type)) + " " +
                            level + " 0 0 " + water + " I " + number(VorudizovEdade::MobileType::None) + " 0 " +
                            number(::MasterType::None) + " 0\n");
    return ClientGridCell::Deserialize(reader, *grid, state.get());
  }
  // The main camera straight above the cell, looking down.
  void LookDownOn(const ClientGridCell& cell) {
    // Straight down means that the look-at point has the cell's own x and z. The height of 300
    // also puts the camera more than 30 units from the origin, which a fresh driver measures from,
    // so its first frame builds the list.
    services.Camera.Position = cell.Position + Vector3(0, 300, 0);
    services.Camera.Forward = {0, -1, 0};
  }
  // Runs frames until the driver has finished n processing cycles.
  void RunCycles(int n) {
    // A cycle is 15 frames of 0.1, so it moves the one-shot timers on by 1.5. Called in the middle
    // of a cycle, it crosses the next cycle start and ends at the same step it began with.
    for (int i = 0; i < n * RealmSound::kProcessingSteps; ++i) driver->Update(0.1f);
  }

  // Reads the recorded names. For events that a loop posts by an id it looked up earlier, use
  // Posted instead.
  std::vector<std::string> Posts() const {
    std::vector<std::string> out;
    for (const Call& c : rec.calls())
      if (c.call == "post_event") out.push_back(c.name);
    return out;
  }
  // Compares ids rather than names, so it also counts posts made with an id alone. It counts from
  // the last clear_calls().
  int Posted(std::string_view event) const {
    int n = 0;
    for (const Call& c : rec.calls())
      if (c.call == "post_event" && c.id == audio::id_of(event)) ++n;
    return n;
  }
  // "name value ms" of every parameter set on the object.
  std::vector<std::string> ParametersOn(const engine::SceneObject* object) const {
    // Matches by object name, so the parameters of two objects with the same name come out mixed.
    // A null object gives an empty list.
    std::vector<std::string> out;
    for (const Call& c : rec.calls())
      if (c.call == "set_parameter" && object && c.object == object->name())
        out.push_back(c.name + " " + realm_client_testing::RecordingCamera::Number(c.values.at(0)) + " " +
                      realm_client_testing::RecordingCamera::Number(c.values.at(1)));
    return out;
  }
  // The calls that post an event or set a state, in order, as "kind name [value]".
  std::vector<std::string> EventsAndStates() const {
    // Keeps events and states in one sequence, which lets a test check that one came before the
    // other.
    std::vector<std::string> out;
    for (const Call& c : rec.calls()) {
      if (c.call == "post_event") out.push_back("post " + c.name);
      if (c.call == "set_state") out.push_back("state " + c.name + " " + c.value);
    }
    return out;
  }
  // Looks for living objects under the sound group node, not for posts: a one-shot is found here
  // as soon as its object is made, even if its event has not been posted yet. The name must match
  // exactly, including upper and lower case.
  std::vector<engine::SceneObject*> OneShots(std::string_view event) const {
    std::vector<engine::SceneObject*> out;
    engine::Transform& node = SoundEngine::SoundGroupNode();
    for (int i = 0; i < node.child_count(); ++i)
      if (node.get_child(i)->scene_object()->name() == "One Shot Sound(" + std::string(event) + ")")
        out.push_back(node.get_child(i)->scene_object());
    return out;
  }

  // Declared before everything that may make audio calls, so it is destroyed after all of it.
  audio::RecordingAudioEngine rec;
  // The state is given the address of this member, so it has to outlive the state.
  SceneServices services;
  std::unique_ptr<testing_realm::TestRegionGrid> regions;
  std::unique_ptr<ClientHexGrid> grid;
  std::unique_ptr<ClientRealmState> state;
  std::vector<std::unique_ptr<TestStructure>> structures;
  // A plain pointer: the fixture makes the object in SetUp but no member owns it.
  engine::SceneObject* cameraObject = nullptr;
  // Empty until Make() is called.
  std::unique_ptr<TestRealmSound> driver;
};

// ---- the driver's life --------------------------------------------------------------------

TEST_F(RealmSoundTest, CreationAnnouncesTheRealmAndReleaseEndsIt) {
  // Set before Make(), because the constructor sends the season it finds. Winter also means that
  // no rain event is expected in the list below.
  state->Season = SeasonType::Winter;
  Make();
  EXPECT_EQ(EventsAndStates(), (std::vector<std::string>{"post global_join_realm", "state season winter",
                                                          "post realm_music_start", "post realm_element_wind_play"}));
  std::vector<std::string> banks;
  for (const Call& c : rec.calls_of("load_bank")) banks.push_back(c.name);
  EXPECT_EQ(banks, (std::vector<std::string>{"Global.bnk", "GlobalLocalised.bnk", "Realm.bnk", "RealmLocalised.bnk"}));
  // The listener rides on the camera object, 200 units ahead of it.
  ASSERT_EQ(cameraObject->transform().child_count(), 1);
  EXPECT_EQ(cameraObject->transform().get_child(0)->scene_object()->name(), "Sound Listener");

  // Drops the calls of the creation, so that the list below holds the release alone.
  rec.clear_calls();
  driver->Release();
  EXPECT_EQ(Posts(), (std::vector<std::string>{"realm_music_stop", "realm_element_wind_stop", "global_leave_realm"}));
  EXPECT_EQ(rec.bank_users("Realm.bnk"), 0);
  EXPECT_EQ(rec.bank_users("RealmLocalised.bnk"), 0);
  // The release gives back the two realm banks but leaves Global.bnk with its user, as global
  // sounds go on outside a realm.
  EXPECT_EQ(rec.bank_users("Global.bnk"), 1);
  // A second release must post nothing, so the count stays at 1. The driver's destruction in
  // TearDown comes after an explicit release as well.
  driver->Release();
  EXPECT_EQ(Posted("global_leave_realm"), 1);
}

TEST_F(RealmSoundTest, TheSeasonStateAndTheRainFollowTheRealm) {
  // Summer starts without rain, so the change to autumn has to start it.
  state->Season = SeasonType::Summer;
  Make();
  rec.clear_calls();
  state->Season = SeasonType::Autumn;
  driver->Update(0.02f);
  // The order is part of the check: on entering autumn the state is set before the rain starts,
  // and on leaving it, below, the rain stops before the state changes.
  EXPECT_EQ(EventsAndStates(), (std::vector<std::string>{"state season autumn", "post realm_element_rain_play"}));
  rec.clear_calls();
  driver->Update(0.02f);
  // An unchanged season sends nothing. The camera height is still set in this frame, but
  // parameters are not part of this list.
  EXPECT_EQ(EventsAndStates(), std::vector<std::string>{});
  state->Season = SeasonType::Winter;
  driver->Update(0.02f);
  EXPECT_EQ(EventsAndStates(), (std::vector<std::string>{"post realm_element_rain_stop", "state season winter"}));

  // A driver made in autumn starts the rain, and its release stops it.
  driver.reset();
  // Cleared after the old driver is gone, so its closing calls do not count for the new one.
  rec.clear_calls();
  state->Season = SeasonType::Autumn;
  Make();
  EXPECT_EQ(Posted("realm_element_rain_play"), 1);
  driver->Release();
  EXPECT_EQ(Posted("realm_element_rain_stop"), 1);
}

TEST_F(RealmSoundTest, TheCameraHeightIsSetOnTheCameraObjectEveryFrame) {
  Make();
  // A zoom of 0.25 is sent as 25, over 500 ms. The value goes out again on the second frame
  // although it has not changed, unlike the loops' parameters, which are sent on change.
  services.Camera.ZoomValue = 0.25f;
  rec.clear_calls();
  driver->Update(0.02f);
  driver->Update(0.02f);
  EXPECT_EQ(ParametersOn(cameraObject),
            (std::vector<std::string>{"realm_camera_height 25 500", "realm_camera_height 25 500"}));
}

// ---- visible cells and the processing cycle -----------------------------------------------

TEST_F(RealmSoundTest, TheVisibleWindowLiesAroundThePickedCellAndShrinksAtTheEdges) {
  // The window reaches from x - 9 to x + 8 and from y - 10 to y + 4. Around (20, 20) that is
  // columns 11 to 28 and rows 10 to 24, 18 * 15 = 270 cells. At (0, 0) columns 0 to 8 and rows 0
  // to 4 remain, 9 * 5 = 45; at (39, 39) it is columns 30 to 39 and rows 29 to 39.
  struct Case {
    int32_t x, y;
    size_t count;
    int32_t firstX, firstY, lastX, lastY;
  };
  for (const Case& c : {Case{20, 20, 270, 11, 10, 28, 24}, Case{0, 0, 45, 0, 0, 8, 4},
                        Case{39, 39, 10 * 11, 30, 29, 39, 39}}) {
    SCOPED_TRACE(std::to_string(c.x) + "," + std::to_string(c.y));
    LookDownOn(Cell(c.x, c.y));
    // Each case needs a fresh driver: an old one would be in the middle of a cycle and would not
    // look at the camera.
    driver.reset();
    Make();
    driver->Update(0.02f);  // the first frame starts a cycle and builds the list
    const auto& cells = driver->VisibleCells();
    ASSERT_EQ(cells.size(), c.count);
    EXPECT_EQ(cells.front()->X, c.firstX);
    EXPECT_EQ(cells.front()->Y, c.firstY);
    EXPECT_EQ(cells.back()->X, c.lastX);
    EXPECT_EQ(cells.back()->Y, c.lastY);
    // Rows in ascending order, columns ascending within a row.
    EXPECT_TRUE(std::is_sorted(cells.begin(), cells.end(), [](const ClientGridCell* a, const ClientGridCell* b) {
      return a->Y != b->Y ? a->Y < b->Y : a->X < b->X;
    }));
    // The look-at point takes x and z from the ground below the camera, while its y is 0 whatever
    // the height of the cell.
    const Vector3 ground = Cell(c.x, c.y).Position;
    EXPECT_NEAR(driver->LookAtPosition().x, ground.x, 1e-3);
    EXPECT_NEAR(driver->LookAtPosition().z, ground.z, 1e-3);
    EXPECT_EQ(driver->LookAtPosition().y, 0.0f);
  }

  // Looking past the realm: no cells, and the look-at point still moves.
  services.Camera.Position = {-5000, 300, -5000};
  // The view falls one unit for every unit it moves towards negative x. From a height of 300 it
  // meets the ground 300 units on, at x = -5000 - 300 = -5300.
  services.Camera.Forward = engine::normalize(Vector3(-1, -1, 0));
  driver.reset();
  Make();
  driver->Update(0.02f);
  EXPECT_TRUE(driver->VisibleCells().empty());
  EXPECT_NEAR(driver->LookAtPosition().x, -5300, 1e-2);
}

TEST_F(RealmSoundTest, TheListIsRebuiltOnlyAtACycleStartAfterTheCameraMovedThirtyUnits) {
  LookDownOn(Cell(20, 20));
  Make();
  driver->Update(0.02f);
  // The camera stands over column 20, and the window starts nine columns to the left of it.
  ASSERT_EQ(driver->VisibleCells().front()->X, 11);
  const Vector3 start = services.Camera.Position;
  // The width of one column, so that the moves below shift the window by whole cells.
  const float step = Cell(21, 20).Position.x - Cell(20, 20).Position.x;
  ASSERT_GT(step, 0.0f);
  // Within a cycle a long move is not looked at; 29 units is too short at
  // the next start; 30 units rebuilds.
  services.Camera.Position = start + Vector3(step * 5, 0, 0);
  // The first Update was frame 0, so these 14 finish the cycle. The list must still be the old
  // one.
  for (int i = 1; i < RealmSound::kProcessingSteps; ++i) driver->Update(0.02f);
  EXPECT_EQ(driver->VisibleCells().front()->X, 11);
  // Frame 0 of the next cycle sees the move of five columns: the camera is over column 25, and 25
  // - 9 = 16.
  driver->Update(0.02f);
  EXPECT_EQ(driver->VisibleCells().front()->X, 16);
  // The distance is measured from where the camera stood at the last rebuild, not from the
  // previous frame, so this is the point to move away from.
  const Vector3 rebuiltAt = services.Camera.Position;
  services.Camera.Position = rebuiltAt + Vector3(0, 0, 29);
  RunCycles(1);
  EXPECT_EQ(driver->VisibleCells().front()->X, 16);
  EXPECT_EQ(driver->VisibleCells().front()->Y, 10);
  // Three columns back from column 25 is column 22, and the window then starts at 22 - 9 = 13.
  services.Camera.Position = rebuiltAt + Vector3(step * -3, 0, 0);
  RunCycles(1);
  EXPECT_EQ(driver->VisibleCells().front()->X, 13);
}

TEST_F(RealmSoundTest, TwentyCellsAreSpreadOverTheFifteenFramesOfACycle) {
  // The camera stands near the origin: the list is not rebuilt.
  TestRealmSound& sound = Make();
  // On while the list is filled; it is switched off for frame 0 alone and on again for the rest.
  sound.RecordOnly = true;
  // Cell i has x = i, so a visit can be traced back to its place in the list by the cell's X.
  for (int32_t i = 0; i < 20; ++i) sound.MutableVisibleCells().push_back(&Typed(i, 3, ::GridCellType::Grass));
  // A forest cell seen so that the end of the cycle has something to send.
  sound.MutableVisibleCells()[0] = &Typed(0, 0, ::GridCellType::PineForest);
  // A fresh driver measures its first move from the origin. Standing closer than 30 units keeps it
  // from replacing the list filled by hand.
  services.Camera.Position = {Cell(0, 0).Position.x, 10, 0};
  ASSERT_LT(engine::distance(services.Camera.Position, Vector3()), 30.0f);  // no rebuild
  sound.RecordOnly = false;
  sound.Update(0.02f);  // frame 0 applies the rules to cells 0 and 15
  sound.RecordOnly = true;
  for (int frame = 1; frame < RealmSound::kProcessingSteps; ++frame) {
    // Cleared for every frame, so the count below belongs to that frame alone.
    rec.clear_calls();
    sound.Update(0.02f);
    // Only the last frame sends the loops.
    EXPECT_EQ(Posted("realm_building_ambience_forest_play"), frame == 14 ? 1 : 0) << frame;
  }
  // Frame 0 is absent, as its cells went through the real rules and were not recorded.
  std::vector<std::pair<int32_t, int32_t>> visits;  // (frame, cell index)
  for (const auto& v : sound.Visits) visits.emplace_back(v.step, v.cell->X);
  std::vector<std::pair<int32_t, int32_t>> expected;
  // Frame f takes cells f and f + 15. With 20 cells, frames 0 to 4 have two cells (frame 4 has 4
  // and 19) and frames 5 to 14 have one.
  for (int32_t frame = 1; frame < 15; ++frame) {
    expected.emplace_back(frame, frame);
    if (frame + 15 < 20) expected.emplace_back(frame, frame + 15);
  }
  EXPECT_EQ(visits, expected);
  // After 15 frames the step is back at 0, ready for the next cycle.
  EXPECT_EQ(sound.ProcessingSteps(), 0);
}

// ---- the unpositioned loops ---------------------------------------------------------------

TEST_F(RealmSoundTest, ATwoDimensionalLoopSendsOnlyWhatChangedAndStartsAfterItsParameters) {
  // Made directly, without a driver, so the recorder sees the calls of this loop and nothing else.
  RealmSound::Sound2D sea("realm_element_sea_play", "realm_element_sea_stop", "realm_sea_amount",
                          "realm_sea_panning", "");
  // The object exists from the start, but constructing the loop posts no event; playing begins
  // with the first Update that has something to play.
  ASSERT_NE(sea.Object(), nullptr);
  EXPECT_EQ(sea.Object()->name(), "2D Sound: realm_element_sea_play");
  EXPECT_EQ(sea.Object()->transform().parent(), &SoundEngine::SoundGroupNode());
  EXPECT_TRUE(rec.calls_of("post_event").empty());

  // The loop works with ids it looked up once; the test names them back.
  auto sent = [&] {
    // Translates the ids back through the known names; an id outside the list shows up as "?" and
    // fails the comparison.
    std::vector<std::string> out;
    for (const Call& c : rec.calls()) {
      std::string name = "?";
      for (const char* known : {"realm_sea_amount", "realm_sea_panning", "realm_camera_height",
                                "realm_element_sea_play", "realm_element_sea_stop"})
        if (audio::id_of(known) == c.id) name = known;
      if (c.call == "set_parameter")
        out.push_back(name + " " + realm_client_testing::RecordingCamera::Number(c.values[0]) + " " +
                      realm_client_testing::RecordingCamera::Number(c.values[1]));
      if (c.call == "post_event") out.push_back("post " + name);
    }
    return out;
  };
  // Left 3 and right 1 give the amount 3 + 1 = 4 and the panning (1 - 3) / 4 = -0.5. The loop is
  // silent at this point, so the values are set with a time of 0 and are in place before the play
  // event.
  sea.Update(40, 3, 1, 0);
  EXPECT_EQ(sent(), (std::vector<std::string>{"realm_sea_amount 4 0", "realm_sea_panning -0.5 0",
                                              "realm_camera_height 40 0", "post realm_element_sea_play"}));
  rec.clear_calls();
  sea.Update(40, 3, 1, 0);
  EXPECT_TRUE(rec.calls().empty());
  // Now the amount is 5 and the panning (2 - 3) / 5 = -0.2. The loop is already playing, so both
  // glide over 600 ms; the camera height is unchanged and is not sent.
  sea.Update(40, 3, 2, 0);
  EXPECT_EQ(sent(), (std::vector<std::string>{"realm_sea_amount 5 600", "realm_sea_panning -0.2 600"}));
  EXPECT_EQ(Posted("realm_element_sea_play"), 0);
  // No cells: the loop stops, once.
  sea.Update(40, 0, 0, 0);
  // The repeat shows that a stopped loop does not post its stop event again.
  sea.Update(40, 0, 0, 0);
  EXPECT_EQ(Posted("realm_element_sea_stop"), 1);
  EXPECT_FALSE(sea.Playing());

  // A crossfaded loop stops when its share is gone, whatever its amount.
  RealmSound::Sound2D forest("realm_building_ambience_forest_play", "realm_building_ambience_forest_stop",
                             "realm_forest_amount", "realm_forest_panning", "realm_forest_crossfade");
  forest.Update(40, 1, 1, 0.5f);
  ASSERT_TRUE(forest.Playing());
  // The amount is still 1 + 1 = 2; the last argument, the share, fell from 0.5 to 0, and that
  // alone stops the loop.
  forest.Update(40, 1, 1, 0);
  EXPECT_EQ(Posted("realm_building_ambience_forest_stop"), 1);
  EXPECT_FALSE(forest.Playing());
}

TEST_F(RealmSoundTest, TheForestLoopsCrossfadeAsTheCameraObjectTravels) {
  TestRealmSound& sound = Make();
  ClientGridCell& forest = Typed(0, 0, ::GridCellType::DecidForest);
  // This camera decides which cells are visible; the camera object moved below decides the
  // crossfade. The first stays near the origin so that the list keeps its one forest cell, while
  // the second travels.
  services.Camera.Position = {forest.Position.x, 10, 0};
  ASSERT_LT(engine::distance(services.Camera.Position, Vector3()), 30.0f);  // no rebuild
  sound.MutableVisibleCells().push_back(&forest);
  // The objects are remembered because the loops swap places later, and their names are equal.
  const engine::SceneObject* first = sound.ForestSoundFirst().Object();
  const engine::SceneObject* second = sound.ForestSoundSecond().Object();

  // 249 units is just short of the swap. The first loop's share is then almost used up at 0.005,
  // and the second has the other 0.995.
  cameraObject->transform().set_position(sound.ForestPosition() + Vector3(249, 0, 0));
  rec.clear_calls();
  RunCycles(1);
  // Both objects share a name; the calls follow their update order.
  std::vector<float> fades;
  // Filtered by id, since the loops send their parameters by id.
  for (const Call& c : rec.calls())
    if (c.call == "set_parameter" && c.id == audio::id_of("realm_forest_crossfade")) fades.push_back(c.values[0]);
  ASSERT_EQ(fades.size(), 2u);
  EXPECT_NEAR(fades[0], 0.005f, 1e-4);
  EXPECT_NEAR(fades[1], 0.995f, 1e-4);
  EXPECT_TRUE(sound.ForestSoundFirst().Playing());
  EXPECT_TRUE(sound.ForestSoundSecond().Playing());

  // One more unit: the loops swap, the former first stops, and the new
  // second (share 0) stops as well.
  cameraObject->transform().set_position(sound.ForestPosition() + Vector3(250, 0, 0));
  RunCycles(1);
  // The swap exchanges the loops and not their settings: the object that was second, and nearly at
  // full share, goes on playing as the first.
  EXPECT_EQ(sound.ForestSoundFirst().Object(), second);
  EXPECT_EQ(sound.ForestSoundSecond().Object(), first);
  EXPECT_TRUE(sound.ForestSoundFirst().Playing());
  EXPECT_FALSE(sound.ForestSoundSecond().Playing());
  // The swap also moves the reference point to the camera object, so the next crossfade is
  // measured from here.
  EXPECT_LT(engine::distance(sound.ForestPosition(), cameraObject->transform().position()), 1e-3f);
}

// ---- panning and groups ---------------------------------------------------------------------

TEST_F(RealmSoundTest, PannedAmountsWeighSideAndDepth) {
  // Sea cells (level 0 with water) at the camera's x on the look-at line
  // give half to each side; further out the share moves and fades.
  TestRealmSound& sound = Make();
  // No frame is run in this test; AddPannedAmount is called directly, so the look-at point stays
  // where the constructor left it.
  ClientGridCell& cell = Cell(5, 0);
  const Vector3 p = cell.Position;
  struct Case {
    float cameraX, lookAtZ;
    float left, right;
  };
  // The look-at point is (0, 0, 0) until a rebuild: the depth weight
  // comes from the cell's z.
  ASSERT_LT(std::fabs(p.z), 100.0f);
  // The weight falls in a straight line from 1 at the look-at line to 0 at 100 units in z. The
  // assertion above keeps it from going negative.
  const float wd = 1 - std::fabs(p.z) / 100.0f;
  // Sideways the weight reaches 0 at 250 units. With the camera 125 units left of the cell, 1 -
  // 125 / 250 = 0.5 remains, of which the right side gets three quarters, 0.375, and the left one
  // quarter, 0.125. At 250 and 300 units nothing is left.
  for (const Case& c : {Case{p.x, 0, 0.5f * wd, 0.5f * wd}, Case{p.x - 125, 0, 0.125f * wd, 0.375f * wd},
                        Case{p.x + 250, 0, 0, 0}, Case{p.x - 300, 0, 0, 0}}) {
    SCOPED_TRACE(c.cameraX - p.x);
    services.Camera.Position = {c.cameraX, 10, 0};
    // Start at 0, so that the results are the share of this one cell.
    float left = 0, right = 0;
    sound.AddPannedAmount(cell, left, right);
    EXPECT_NEAR(left, c.left, 1e-4);
    EXPECT_NEAR(right, c.right, 1e-4);
  }
}

TEST_F(RealmSoundTest, ConnectedTownsMakeOneGroupWithTheirCellCount) {
  // Five town houses in one row, and a lone one further on.
  for (int32_t x = 10; x < 15; ++x) Build(Typed(x, 20, ::GridCellType::Houses)).MakeTownBuilding();
  // Fifteen columns beyond the end of the row, so it does not touch the first group.
  Build(Typed(30, 20, ::GridCellType::Houses)).MakeTownBuilding();
  TestRealmSound& sound = Make();
  // Two cells of the row are listed, yet one group must come out: cell 10 already belongs to the
  // group found from cell 12. The size is still 5, because the group follows the connected
  // buildings and not the list.
  for (int32_t x : {12, 10, 30}) sound.MutableVisibleCells().push_back(&Cell(x, 20));
  rec.clear_calls();
  RunCycles(1);
  const auto& towns = sound.Sounds(RealmSound::SoundType::Town);
  ASSERT_EQ(towns.size(), 2u);
  EXPECT_EQ(towns[0]->Size(), 5u);
  EXPECT_EQ(towns[0]->Object()->name(), "Town Sound");
  // The loop sits at cell 12, the middle of columns 10 to 14.
  EXPECT_LT(engine::distance(towns[0]->Position(), Cell(12, 20).Position), 1e-3f);
  EXPECT_EQ(towns[1]->Size(), 1u);
  std::vector<std::string> first;
  for (const Call& c : rec.calls())
    if (c.object == "Town Sound" && (c.call == "set_parameter" || c.call == "post_event")) {
      // Both groups' objects are called "Town Sound", so the search ends after two calls, which
      // belong to the first group. The amount has to be set before the play event.
      first.push_back(c.call + " " + c.name + (c.values.empty() ? "" : " " + realm_client_testing::RecordingCamera::Number(c.values[0]) + " " + realm_client_testing::RecordingCamera::Number(c.values[1])));
      if (first.size() == 2) break;
    }
  EXPECT_EQ(first, (std::vector<std::string>{"set_parameter realm_town_amount 5 1000",
                                             "post_event realm_building_ambience_town_play"}));
  // The next cycle keeps both loops and sends nothing new.
  rec.clear_calls();
  RunCycles(1);
  EXPECT_EQ(towns.size(), 2u);
  EXPECT_EQ(Posted("realm_building_ambience_town_play"), 0);
  // The 15 that remain are the camera height, set once in every frame; the town loops add none.
  EXPECT_EQ(rec.calls_of("set_parameter").size(), 0u + static_cast<size_t>(RealmSound::kProcessingSteps));
}

TEST_F(RealmSoundTest, PositionedLoopsAreKeptWhileAskedForAndStoppedOnceNot) {
  ClientGridCell& a = Typed(10, 20, ::GridCellType::Quarry);
  ClientGridCell& b = Typed(11, 20, ::GridCellType::Quarry);
  ASSERT_EQ(a.Position.y, b.Position.y);
  // The quarries are less than 100 units apart and at the same height, yet each must keep a loop
  // of its own.
  const float apart = b.Position.x - a.Position.x;
  ASSERT_GT(apart, 0.0f);
  ASSERT_LT(apart, 100.0f);
  TestRealmSound& sound = Make();
  // Replaces the whole list; it stays as set while the camera does not cause a rebuild.
  sound.MutableVisibleCells() = {&a, &b};
  RunCycles(1);
  const auto& quarries = sound.Sounds(RealmSound::SoundType::Quarry);
  ASSERT_EQ(quarries.size(), 2u);
  // Comparing the objects, not the count alone, shows that loops are carried over from cycle to
  // cycle rather than stopped and made again.
  const engine::SceneObject* kept[] = {quarries[0]->Object(), quarries[1]->Object()};
  EXPECT_EQ(kept[0]->name(), "Quarry Sound");
  EXPECT_EQ(kept[0]->transform().parent(), &SoundEngine::SoundGroupNode());
  RunCycles(2);
  ASSERT_EQ(quarries.size(), 2u);
  EXPECT_EQ(quarries[0]->Object(), kept[0]);
  EXPECT_EQ(quarries[1]->Object(), kept[1]);
  // Three cycles have run, and still there is one play event for each quarry.
  EXPECT_EQ(Posted("realm_building_ambience_quarry_play"), 2);
  // One quarry leaves the list: its loop stops at the end of that cycle.
  sound.MutableVisibleCells() = {&b};
  RunCycles(1);
  ASSERT_EQ(quarries.size(), 1u);
  EXPECT_EQ(Posted("realm_building_ambience_quarry_stop"), 1);
  // The position tells which loop was kept: it must be the one at b.
  EXPECT_LT(engine::distance(quarries[0]->Position(), b.Position), 1e-3f);
  // The release stops the rest.
  sound.Release();
  // One stop came from the cycle above and one from the release. The emptied list shows that the
  // loops are gone as well as stopped.
  EXPECT_EQ(Posted("realm_building_ambience_quarry_stop"), 2);
  EXPECT_TRUE(sound.Sounds(RealmSound::SoundType::Quarry).empty());
}

TEST_F(RealmSoundTest, CellRulesAskForTheLoopsOfTheirKind) {
  // A farm with three crop neighbours, a woodcutter, a harbour, an enemy
  // tower and a viking outpost, each alone in the list.
  ClientGridCell& farm = Typed(20, 20, ::GridCellType::Farm);
  // Turns the first three neighbours into crops and leaves the others alone.
  int32_t crops = 0;
  for (VorudizovEdade::GridCell* n : farm.NeighboursList())
    if (crops < 3) {
      n->CellType = ::GridCellType::Crop;
      ++crops;
    }
  // Two crops, one fewer than the first farm: the windmill still turns, but the crickets are not
  // asked for.
  ClientGridCell& farm2 = Typed(30, 30, ::GridCellType::Farm);
  farm2.NeighboursList()[0]->CellType = ::GridCellType::Crop;
  farm2.NeighboursList()[1]->CellType = ::GridCellType::Crop;
  struct Case {
    ClientGridCell* cell;
    std::vector<RealmSound::SoundType> loops;
  };
  using K = RealmSound::SoundType;
  // The tavern is the empty case: it gets no positioned loop.
  const Case cases[] = {
      {&farm, {K::Windmill, K::FarmCrickets}},
      {&farm2, {K::Windmill}},
      {&Typed(5, 5, ::GridCellType::WoodCutter), {K::WoodCutter}},
      {&Typed(5, 10, ::GridCellType::Harbour), {K::Port}},
      {&Typed(5, 15, ::GridCellType::EnemyTower), {K::FireWatchTower}},
      {&Typed(5, 25, ::GridCellType::VikingOutpost), {K::FireVikingBarracks}},
      {&Typed(5, 30, ::GridCellType::Tavern), {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.cell->ToString());
    // A new driver for each case, so that no loop of the previous cell is found.
    driver.reset();
    TestRealmSound& sound = Make();
    sound.MutableVisibleCells() = {c.cell};
    RunCycles(1);
    std::vector<K> loops;
    // Collects the loops in the order of the enumeration, so the expected lists must be written in
    // that order too.
    for (int32_t k = 0; k < RealmSound::kSoundTypeCount; ++k)
      for (size_t i = 0; i < sound.Sounds(static_cast<K>(k)).size(); ++i) loops.push_back(static_cast<K>(k));
    EXPECT_EQ(loops, c.loops);
  }
}

TEST_F(RealmSoundTest, WaterCellsFeedTheSeaAndLakeBedsAndAskForWavesRiversAndFalls) {
  // Around (20, 20): a sea cell beside sand, a lone pond, a river of three
  // cells in a row, and a pond below a higher one.
  Line("14 22 Sea 0 3");
  // The sand next to the sea cell is what makes it a coast and leads to the wave.
  Typed(15, 22, ::GridCellType::Sand);
  Line("24 20 Grass 1 1");
  // The three cells touch each other but are one river: the counter below must be 1 and not 3.
  for (const char* cell : {"20 17 Grass 1 1", "21 17 Grass 1 1", "22 17 Grass 1 1"}) Line(cell);
  // The two neighbouring ponds differ in water level, 6 here against 11 in the next cell. The fall
  // is expected at the lower cell, (18, 23).
  Line("18 23 Grass 1 1").GlobalWaterLevelAlign = 6;
  Line("19 23 Grass 2 1").GlobalWaterLevelAlign = 11;
  using O = RealmSound::OneShotSound;
  struct Case {
    SeasonType season;
    bool lake;
    size_t waterfalls;
  };
  // Winter silences the lake and the waterfall, while the sea, the waves and the river are asked
  // for as in summer.
  for (const Case& c : {Case{SeasonType::Summer, true, 1}, Case{SeasonType::Winter, false, 0}}) {
    SCOPED_TRACE(std::string(engine::EnumNames<SeasonType>::name(c.season)));
    state->Season = c.season;
    // The list comes from a real rebuild here: the window of columns 11 to 28 and rows 10 to 24
    // takes in every water cell set above.
    LookDownOn(Cell(20, 20));
    driver.reset();
    Make();
    RunCycles(1);
    // The counters hold the asks of the cycle just run.
    EXPECT_EQ(RealmSound::OneShots()[static_cast<size_t>(O::CoastalWave)].counter, 1);
    // Still 1 in the second case although the tables outlive the driver, so asks do not add up
    // from one cycle to the next.
    EXPECT_EQ(RealmSound::OneShots()[static_cast<size_t>(O::River)].counter, 1);
    EXPECT_TRUE(driver->SeaSound().Playing());
    EXPECT_EQ(driver->LakeSound().Playing(), c.lake);
    const auto& falls = driver->Sounds(RealmSound::SoundType::Waterfall);
    ASSERT_EQ(falls.size(), c.waterfalls);
    if (c.waterfalls) {
      EXPECT_LT(engine::distance(falls[0]->Position(), Cell(18, 23).Position), 1e-3f);
    }
  }
}

// ---- the one-shot gate ---------------------------------------------------------------------

TEST_F(RealmSoundTest, AnAskWhileAFamilyCooldownRunsIsCountedAndRefused) {
  using O = RealmSound::OneShotSound;
  using F = RealmSound::OneShotCooldownType;
  // References into the static tables: writing to them sets the gate itself.
  auto& cow = RealmSound::OneShots()[static_cast<size_t>(O::Cow)];
  auto& animal = RealmSound::OneShotCooldowns()[static_cast<size_t>(F::Animal)];
  cow.cooldown = 0;
  // The cow itself is ready, so the refusal below can come from the family alone.
  animal.cooldown = 0.5f;
  // A countdown of 1 means that the next permitted ask plays, so the cooldown is the one thing in
  // the way.
  cow.triggerCountdown = 1;
  animal.triggerCountdown = 1;
  const int32_t counter = cow.counter, familyCounter = animal.counter;
  EXPECT_FALSE(TestRealmSound::ShouldTriggerOneShot(O::Cow));
  EXPECT_EQ(cow.counter, counter + 1);
  EXPECT_EQ(animal.counter, familyCounter + 1);
  // A refused ask is counted but does not use up the countdowns; they still stand at 1 for the ask
  // after the gate opens.
  EXPECT_EQ(cow.triggerCountdown, 1);
  EXPECT_EQ(animal.triggerCountdown, 1);

  // Open gates: it plays, restarting both cooldowns.
  animal.cooldown = 0;
  EXPECT_TRUE(TestRealmSound::ShouldTriggerOneShot(O::Cow));
  EXPECT_GE(cow.cooldown, 2.5f);
  EXPECT_LE(cow.cooldown, 7.5f);
  // The cow's new cooldown is drawn from 2.5 to 7.5, while the family's is always 1 here.
  EXPECT_EQ(animal.cooldown, 1.0f);
  // A sheep, of the same family, waits for the family's cooldown.
  RealmSound::OneShots()[static_cast<size_t>(O::Sheep)].cooldown = 0;
  // The sheep's own cooldown is 0, so it is the 1.0 that the cow just put on the family that holds
  // it back.
  EXPECT_FALSE(TestRealmSound::ShouldTriggerOneShot(O::Sheep));
}

TEST_F(RealmSoundTest, TheTableHoldsEveryOneShotWithAFirstDelayInItsRange) {
  const auto& table = RealmSound::OneShots();
  ASSERT_EQ(table.size(), 25u);
  EXPECT_EQ(table[static_cast<size_t>(RealmSound::OneShotSound::Thunder)].eventName, "realm_element_distant_thunder");
  // The river shares its family with the cow and the sheep, so any of them playing delays the
  // others.
  EXPECT_EQ(table[static_cast<size_t>(RealmSound::OneShotSound::River)].cooldownType,
            RealmSound::OneShotCooldownType::Animal);
  // SetUp has just reset the tables and no time has passed, so each cooldown is still its first
  // draw.
  for (const auto& e : table) {
    SCOPED_TRACE(e.eventName);
    EXPECT_GE(e.cooldown, e.minTime);
    EXPECT_LE(e.cooldown, e.maxTime);
  }
  const auto& families = RealmSound::OneShotCooldowns();
  // With a maximum of 0 this family does not hold back its members.
  EXPECT_EQ(families[static_cast<size_t>(RealmSound::OneShotCooldownType::None)].maxTime, 0.0f);
  EXPECT_EQ(families[static_cast<size_t>(RealmSound::OneShotCooldownType::Forest)].maxTime, 2.0f);
  EXPECT_EQ(families[static_cast<size_t>(RealmSound::OneShotCooldownType::Town)].cooldown, 1.0f);
}

TEST_F(RealmSoundTest, FiveTavernsPlayAtTheLargerCountdownAndNeverAtTheFifthAsk) {
  using O = RealmSound::OneShotSound;
  using F = RealmSound::OneShotCooldownType;
  auto& tavern = RealmSound::OneShots()[static_cast<size_t>(O::Tavern)];
  auto& town = RealmSound::OneShotCooldowns()[static_cast<size_t>(F::Town)];
  std::vector<int> playedAt;
  int plays = 0;
  for (int cycle = 0; cycle < 400; ++cycle) {
    // Stands for one cycle of a driver, with the timers moved on by 1.0 each time.
    TestRealmSound::AdvanceOneShotTimers(1.0f);
    // Read before the asks, because they change the countdowns. Both must run out, so the larger
    // decides: with 2 for the tavern and 4 for the town, the fourth ask plays.
    const int k = std::max(tavern.triggerCountdown, town.triggerCountdown);
    const bool due = tavern.cooldown <= 0 && town.cooldown <= 0;
    int played = 0;
    // Five asks are five taverns in view. Once one plays, its restarted cooldowns refuse the rest
    // of the pass.
    for (int ask = 1; ask <= 5; ++ask)
      if (TestRealmSound::ShouldTriggerOneShot(O::Tavern)) {
        EXPECT_EQ(played, 0) << "one play per cycle";
        played = ask;
      }
    if (played) {
      ++plays;
      // A play is allowed when both cooldowns had run out before the asks began.
      EXPECT_TRUE(due);
      EXPECT_EQ(played, k) << cycle;
      EXPECT_GE(played, 1);
      // The countdowns go up to 4, so the fifth ask comes too late to be the one that plays.
      EXPECT_LE(played, 4);
      playedAt.push_back(played);
    }
  }
  // Guards against a gate that hardly opens, which would let the checks inside the loop pass
  // unused.
  EXPECT_GT(plays, 40);
  // Across many plays the larger of two draws from 1 to 4 takes more than
  // one value.
  std::sort(playedAt.begin(), playedAt.end());
  // Sorting first puts equal values side by side, so unique leaves one of each and the difference
  // is the number of distinct values.
  EXPECT_GT(std::unique(playedAt.begin(), playedAt.end()) - playedAt.begin(), 1);
}

TEST_F(RealmSoundTest, ThunderRollsOnlyInAutumnBeyondTheLookAtPoint) {
  state->Season = SeasonType::Summer;
  services.Camera.LookAt = {100, 0, 900};
  Make();
  // 40 cycles of 15 frames at 0.1 are 60 in all, ample time for the cooldown to run out.
  RunCycles(40);
  EXPECT_TRUE(OneShots("realm_element_distant_thunder").empty());
  // In summer the driver does not even ask for thunder; a refused ask would have raised the
  // counter.
  EXPECT_EQ(RealmSound::OneShots()[static_cast<size_t>(RealmSound::OneShotSound::Thunder)].counter, 0);
  state->Season = SeasonType::Autumn;
  // Due at once: its cooldown has run far below 0.
  driver->Update(0.1f);
  RunCycles(1);
  const auto thunders = OneShots("realm_element_distant_thunder");
  // One and not more, since the first play restarts the cooldown.
  ASSERT_EQ(thunders.size(), 1u);
  // The place is drawn around the look-at point (100, 0, 900): x up to 500 to either side, so -400
  // to 600, and z from 100 to 400 beyond it, so 1000 to 1300.
  const Vector3 at = thunders[0]->transform().position();
  EXPECT_GE(at.z, 1000.0f);
  EXPECT_LE(at.z, 1300.0f);
  EXPECT_GE(at.x, -400.0f);
  EXPECT_LE(at.x, 600.0f);
  EXPECT_EQ(at.y, 0.0f);
}

// ---- selection sounds ------------------------------------------------------------------------

TEST_F(RealmSoundTest, SelectingACellClicksAndPlaysItsSoundAtTheCell) {
  // The first entry of posts is the click; a second one, where present, names the one-shot
  // expected at the cell.
  struct Case {
    ClientGridCell* cell;
    bool structure;
    SeasonType season;
    std::vector<std::string> posts;
  };
  ClientGridCell& quarry = Typed(3, 3, ::GridCellType::Quarry);
  ClientGridCell& harbour = Typed(4, 4, ::GridCellType::Harbour);
  ClientGridCell& houses = Typed(5, 5, ::GridCellType::Houses);
  ClientGridCell& castle = Typed(6, 6, ::GridCellType::Base);
  ClientGridCell& blacksmith = Typed(7, 7, ::GridCellType::Blacksmith);
  ClientGridCell& workshop = Typed(8, 8, ::GridCellType::Workshop);
  ClientGridCell& barracks = Typed(9, 9, ::GridCellType::KnightsQuarters);
  ClientGridCell& grass = Typed(10, 10, ::GridCellType::Grass);
  // These are told apart by their cell type; houses and castle need a mark on the structure as
  // well and are built below. The grass gets no structure and so the plain cell click.
  for (ClientGridCell* c : {&quarry, &harbour, &blacksmith, &workshop, &barracks}) Build(*c);
  Build(houses).MakeTownBuilding();
  Build(castle).MakeCastle();
  // The harbour appears twice because the season matters: in winter it gives the click alone, in
  // spring the port sound too.
  const Case cases[] = {
      {&quarry, true, SeasonType::Summer, {"realm_ui_select_building", "realm_ui_building_selection_quarry"}},
      {&grass, false, SeasonType::Summer, {"realm_ui_select_cell"}},
      {&harbour, true, SeasonType::Winter, {"realm_ui_select_building"}},
      {&harbour, true, SeasonType::Spring, {"realm_ui_select_building", "realm_ui_building_selection_port"}},
      {&houses, true, SeasonType::Summer, {"realm_ui_select_building", "realm_ui_building_selection_city"}},
      {&castle, true, SeasonType::Summer, {"realm_ui_select_building", "realm_ui_building_selection_city"}},
      {&blacksmith, true, SeasonType::Summer, {"realm_ui_select_building", "realm_ui_building_selection_workshop"}},
      {&workshop, true, SeasonType::Summer, {"realm_ui_select_building", "realm_ui_building_selection_workshop"}},
      {&barracks, true, SeasonType::Summer, {"realm_ui_select_building", "realm_ui_building_selection_military"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.cell->ToString() + " " + std::string(engine::EnumNames<SeasonType>::name(c.season)));
    state->Season = c.season;
    driver.reset();
    Make();
    rec.clear_calls();
    // Setting the selection makes no sound by itself; the driver notices it in its next Update.
    state->SetCurrentSelection(SelectionItem::CellSelection(*c.cell));
    driver->Update(0.02f);
    std::vector<std::string> posts = Posts();
    // The one-shot posts on its own object in its first frame; the facade
    // made that object at the cell.
    std::vector<std::string> heard = {posts.begin(), posts.end()};
    // Keeps the names that start with "realm_ui": rfind with position 0 can match at the start
    // alone. Season, wind and other events drop out.
    heard.erase(std::remove_if(heard.begin(), heard.end(), [](const std::string& p) { return p.rfind("realm_ui", 0) != 0; }),
                heard.end());
    ASSERT_FALSE(heard.empty());
    EXPECT_EQ(heard.front(), c.posts.front());
    if (c.posts.size() > 1) {
      const auto shots = OneShots(c.posts[1]);
      ASSERT_EQ(shots.size(), 1u);
      EXPECT_LT(engine::distance(shots[0]->transform().position(), c.cell->Position), 1e-3f);
    }
    // Nothing else is heard at the cell.
    size_t oneShotObjects = 0;
    engine::Transform& node = SoundEngine::SoundGroupNode();
    for (int i = 0; i < node.child_count(); ++i)
      oneShotObjects += node.get_child(i)->scene_object()->name().rfind("One Shot Sound(realm_ui", 0) == 0;
    // The click does not make a one-shot object, hence one fewer than the posts.
    EXPECT_EQ(oneShotObjects, c.posts.size() - 1);
    driver.reset();
    // One-shots hang under the sound group node and not under the driver, so they would survive
    // into the next case and be counted there. Where the click is the sole post, the search finds
    // nothing and the loop does nothing.
    for (engine::SceneObject* shot : OneShots(c.posts.back())) engine::destroy_now(shot);
    // Cleared so that the next case begins without a selection, even when it picks the same cell,
    // as the harbour does.
    state->SetCurrentSelection(std::nullopt);
  }
}

TEST_F(RealmSoundTest, EveryThirtiethReselectionPlaysTheReselectSound) {
  ClientGridCell& market = Typed(3, 3, ::GridCellType::Market);
  ClientGridCell& other = Typed(12, 12, ::GridCellType::Market);
  Build(market);
  Build(other);
  Make();
  // Sets the selection anew even when the cell is the same; that is what the driver counts as a
  // reselection. The Update has to follow each time, or several selections would be seen as one.
  auto select = [&](ClientGridCell& cell) {
    state->SetCurrentSelection(SelectionItem::CellSelection(cell));
    driver->Update(0.02f);
  };
  // Counts the objects made so far; the test removes none, so the numbers below are running
  // totals.
  auto shots = [&](std::string_view event) { return OneShots(event).size(); };
  select(market);
  EXPECT_EQ(Posted("realm_ui_select_building"), 1);
  EXPECT_EQ(shots("realm_ui_Building_selection_market"), 1u);
  // The same selection staying current plays nothing.
  driver->Update(0.02f);
  EXPECT_EQ(Posted("realm_ui_select_building"), 1);
  // Reselecting is silent: there is no new click, and the count alone rises.
  for (int i = 1; i <= 29; ++i) select(market);
  EXPECT_EQ(shots("realm_ui_Building_reselect_market"), 0u);
  EXPECT_EQ(Posted("realm_ui_select_building"), 1);
  EXPECT_EQ(driver->ReselectionCount(), 29);
  // After 29 reselections, a new market plays the reselect sound instead of
  // its selection sound.
  select(other);
  EXPECT_EQ(Posted("realm_ui_select_building"), 2);
  EXPECT_EQ(shots("realm_ui_Building_reselect_market"), 1u);
  // Still the one from the first market, as the reselect sound took the place of the second.
  EXPECT_EQ(shots("realm_ui_Building_selection_market"), 1u);
  // Choosing a different cell sets the count back, so the next reselect sound again needs 30.
  EXPECT_EQ(driver->ReselectionCount(), 0);
  // The 30th reselection of a cell.
  for (int i = 1; i <= 29; ++i) select(other);
  EXPECT_EQ(shots("realm_ui_Building_reselect_market"), 1u);
  select(other);
  EXPECT_EQ(shots("realm_ui_Building_reselect_market"), 2u);
  // Playing the sound does not reset the count; it stays at 30 until a new selection.
  EXPECT_EQ(driver->ReselectionCount(), 30);
  // Deselecting forgets the cell but not the count.
  state->SetCurrentSelection(std::nullopt);
  driver->Update(0.02f);
  // The same cell as before, but after a deselection it counts as newly selected: it clicks again,
  // and the count goes from 30 to 0.
  select(other);
  EXPECT_EQ(Posted("realm_ui_select_building"), 3);
  EXPECT_EQ(driver->ReselectionCount(), 0);
}

}  // namespace
