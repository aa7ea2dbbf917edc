// What floats over the realm's cells and what moves on them: the progress
// bars and warning icons of structures, the rising worker and pickup
// badges, the herds' sprite animals and the harbours' fishing boats.
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "engine/core/preferences.h"
#include "realm/client/ClientRealm.h"
#include "realm/client/settings/ClientCreaturesSetup.h"
#include "realm/client/settings/ClientTerrainSetup.h"
#include "realm/display/CellAnimatedIcons.h"
#include "realm/display/ClientFishingBoat.h"
#include "realm/display/ClientGrazerMobile.h"
#include "realm/display/ClientStructureDisplays.h"
#include "realm/display/GridCellProgressBar.h"
#include "realm/display/ModelControl.h"
#include "realm/model/CellAction.h"
#include "tests/realm_display/cell_display_fixture.h"

namespace {

using namespace cell_display_testing;
using A = ::CellActionType;

// A structure that counts its completed constructions.
struct CountingStructure : ClientStructure {
  using ClientStructure::ClientStructure;
  // The base version is not called here, so a completion does nothing but raise the count. The
  // tests read that count to prove that an event came exactly once.
  void OnConstructionComplete() override { ++Completed; }
  int Completed = 0;
};

// One exclusive action line: the type on the target from the source, with
// `passed` seconds gone of 100.
std::string ActionLine(A type, const GridCell& target, const GridCell* source, float passed) {
  // The text holds the fraction still to go, not the time gone. With passed = 25 it writes (100 -
  // 25) / 100 = 0.75, followed by the whole length of 100 seconds. A null source is written as -1
  // -1. The order of the fields must stay the one InitialiseExclusiveCellActions reads, and the
  // closing newline lets the lines be joined as they are.
  return std::to_string(static_cast<int>(type)) + " 1 0 " + std::to_string(target.X) + " " + std::to_string(target.Y) +
         " " + std::to_string(source ? source->X : -1) + " " + std::to_string(source ? source->Y : -1) +
         " 0 0 0 0 " + std::to_string((100.0f - passed) / 100.0f) + " 100 0 0 0 \n";
}

// Callers pass the full list of actions that should be running, not just the new ones. A test that
// moves time on or swaps an action calls this again with a fresh list.
void SetExclusiveActions(ClientRealmState& state, const std::vector<std::string>& lines) {
  // The count comes first, because the reader has to know how many lines follow. It is taken from
  // the vector, so the two cannot disagree.
  std::string text = std::to_string(lines.size()) + "\n";
  for (const auto& line : lines) text += line;
  StringTextReader reader(text);
  state.InitialiseExclusiveCellActions(reader, false);
}

TEST(CellProgressBarTest, AnUnchangedWidthChangesTheWidgetsOnce) {
  GridCellProgressBar bar;
  // The second call brings the width the bar already has, so it must leave the widgets alone and
  // the counter stays at 1. The foreground is narrower than the bar itself: 96 for a width of 100.
  bar.SetPixelWidth(100);
  bar.SetPixelWidth(100);
  EXPECT_EQ(bar.WidthChanges(), 1);
  EXPECT_EQ(bar.PixelWidth(), 100);
  EXPECT_EQ(bar.ForegroundWidth(), 96);
}

TEST(CellProgressBarTest, AStructuresBarShowsFourPixelsAtLeastAndTheColourOfItsTimeLeft) {
  CellRealm realm;
  ClientRealmUISetup& ui = realm.Services.UISettings;
  // The width is set before the first bar is made, since the smallest value shown depends on it: 4
  // pixels of 100 are 0.04.
  ui.UIConstructionProgressBarWidth = 100;
  // The four colours differ from one another in at least one of r, g and b, so comparing these
  // three channels is enough to tell which bracket was chosen.
  ui.UIConstructionProgressBarColourUpto1Hour = engine::Color(1, 0, 0, 1);
  ui.UIConstructionProgressBarColourUpto8Hours = engine::Color(0, 1, 0, 1);
  ui.UIConstructionProgressBarColourUpto1Day = engine::Color(0, 0, 1, 1);
  ui.UIConstructionProgressBarColourInfinite = engine::Color(1, 1, 0, 1);
  CountingStructure structure(&realm.State, realm.Cell(1, 1));

  // One hundredth of 100 pixels would be a single pixel, so the value is raised to 4 / 100 = 0.04.
  // The 0.5 set afterwards lies above that floor and is kept as given.
  structure.SetProgressDisplay(0.01f, 60.0f, A::Construct);
  ASSERT_NE(structure.ProgressDisplay(), nullptr);
  EXPECT_FLOAT_EQ(structure.ProgressDisplay()->Value(), 0.04f);
  EXPECT_EQ(structure.ProgressDisplay()->ForegroundWidth(), 96);
  structure.SetProgressDisplay(0.5f, 60.0f, A::Construct);
  EXPECT_FLOAT_EQ(structure.ProgressDisplay()->Value(), 0.5f);

  // Exactly 1, 8 or 24 hours left take the shorter bracket's colour.
  const struct {
    float seconds;
    engine::Color colour;
  } cases[] = {{3600.0f, ui.UIConstructionProgressBarColourUpto1Hour},
               {3601.0f, ui.UIConstructionProgressBarColourUpto8Hours},
               {8 * 3600.0f, ui.UIConstructionProgressBarColourUpto8Hours},
               {24 * 3600.0f, ui.UIConstructionProgressBarColourUpto1Day},
               {24 * 3600.0f + 1.0f, ui.UIConstructionProgressBarColourInfinite}};
  // One structure runs through all the cases, so its bar has to be recoloured when the time left
  // crosses a bracket. From 3600 to 3601 seconds the colour goes from red to green, and a colour
  // kept from the case before would fail.
  for (const auto& c : cases) {
    structure.SetProgressDisplay(0.5f, c.seconds, A::Upgrading);
    EXPECT_EQ(structure.ProgressDisplay()->Colour().r, c.colour.r) << c.seconds;
    EXPECT_EQ(structure.ProgressDisplay()->Colour().g, c.colour.g) << c.seconds;
    EXPECT_EQ(structure.ProgressDisplay()->Colour().b, c.colour.b) << c.seconds;
  }
}

TEST(CellProgressBarTest, AConstructionsBarCompletesOnceWhenItGoes) {
  CellRealm realm;
  realm.Services.UISettings.UIConstructionProgressBarWidth = 100;
  CountingStructure structure(&realm.State, realm.Cell(1, 1));
  // This call decides from the action type whether a bar is due at all, unlike SetProgressDisplay
  // in the test above, which is asked for a bar outright.
  structure.CreateCellActionProgressBar(0.5f, 60.0f, A::Construct);
  ASSERT_NE(structure.ProgressDisplay(), nullptr);
  // Production removes the bar: the construction is complete.
  structure.CreateCellActionProgressBar(0.1f, 60.0f, A::Producing);
  EXPECT_EQ(structure.ProgressDisplay(), nullptr);
  // The bar is already gone, so this second removal must do nothing. If completion were reported
  // per call and not per bar, the count would be 2.
  structure.RemoveProgressDisplay();
  EXPECT_EQ(structure.Completed, 1);
  // Another bar going completes nothing.
  structure.CreateCellActionProgressBar(0.5f, 60.0f, A::Clearing);
  // The structure remembers which action its bar stands for, and the removal goes by that: a
  // Construct bar that goes counts as a completion, a Clearing bar does not.
  EXPECT_EQ(structure.ProgressAction(), A::Clearing);
  structure.RemoveProgressDisplay();
  EXPECT_EQ(structure.Completed, 1);
  // Actions that never show a bar leave none.
  for (A type : {A::RaidingWall, A::ProducingWool, A::WaitingToCallIdle, A::Migrating}) {
    // The Clearing bar was removed before the loop, so a null bar here proves that these types
    // create none. It does not show what they do to a bar that is already there.
    structure.CreateCellActionProgressBar(0.5f, 60.0f, type);
    EXPECT_EQ(structure.ProgressDisplay(), nullptr) << static_cast<int>(type);
  }
}

TEST(CellProgressBarTest, TheBarFollowsTheCellsExclusiveAction) {
  CellRealm realm;
  realm.Services.UISettings.UIConstructionProgressBarWidth = 100;
  CountingStructure structure(&realm.State, realm.Cell(3, 3));
  // The action has no source cell. With 25 of 100 seconds gone the line carries 0.75 as the part
  // left, and the bar shows the rest, 1 - 0.75 = 0.25.
  SetExclusiveActions(realm.State, {ActionLine(A::Construct, *realm.Cell(3, 3), nullptr, 25.0f)});
  structure.UpdateProgressDisplay();
  ASSERT_NE(structure.ProgressDisplay(), nullptr);
  EXPECT_NEAR(structure.ProgressDisplay()->Value(), 0.25f, 1e-4f);
  // The construction done, the building produces: its bar goes.
  SetExclusiveActions(realm.State, {ActionLine(A::Producing, *realm.Cell(3, 3), nullptr, 1.0f)});
  // The bar is brought in line with the state only by this call. It finds Producing on the cell
  // where Construct was, takes the bar away, and that removal is what reports the construction
  // complete, once.
  structure.UpdateProgressDisplay();
  EXPECT_EQ(structure.ProgressDisplay(), nullptr);
  EXPECT_EQ(structure.Completed, 1);
}

TEST(StructureWarningIconTest, ARaidedAndDisabledBuildingShowsOnlyTheRaidedIcon) {
  CellRealm realm;
  // A flooded tomb (disabled) that a camp attacks.
  realm.ReadCells("B 2 2 3 1 0 0 2 x 2 5 15 0 E\n");
  ClientGridCell& cell = *realm.Cell(2, 2);
  ClientStructure* tomb = cell.GetClientStructure();
  ASSERT_NE(tomb, nullptr);
  tomb->UpdateIcons();
  // Both conditions hold at the same time, but the raid ranks above the disabled state. The whole
  // list of ids is compared, so a second icon beside the right one would fail too.
  EXPECT_EQ(realm.Board().Ids(cell), (std::vector<std::string>{"RaidedOrInvadedWarningID"}));
  const GridCellIconStyle& style = realm.Board().Style(cell, "RaidedOrInvadedWarningID");
  EXPECT_EQ(style.Sprite, ::IconType::RaidedOrInvaded);
  EXPECT_FALSE(style.CircularFrame || style.Interactive);
  EXPECT_FLOAT_EQ(style.Offset.y, 32.0f);
  // The board records each request to hide a cell's icons except one, and the second part of the
  // entry is the id that stays visible. Exactly one such request is expected from one update.
  ASSERT_EQ(realm.Board().HiddenExcept.size(), 1u);
  EXPECT_EQ(realm.Board().HiddenExcept[0].second, "RaidedOrInvadedWarningID");

  // The raid over, the disabled warning replaces it.
  cell.Invader = 0;
  // The icons are chosen again after the field has changed. Only the disabled condition is left,
  // and its icon has to take the place of the raided one, not join it.
  tomb->UpdateIcons();
  EXPECT_EQ(realm.Board().Ids(cell), (std::vector<std::string>{"DisabledWarningID"}));
  EXPECT_EQ(tomb->CellIconType(), ::IconType::Exclamation);
}

TEST(CellAnimatedIconTest, AWorkerBadgeShowsTheSignedAmountInItsColour) {
  const struct {
    int32_t amount;
    const char* text;
    bool red;
  } cases[] = {{3, "+3", false}, {1, "+1", false}, {0, "0", false}, {-1, "-1", true}, {-2, "-2", true}};
  // Zero gets no sign and is not red, so red begins at -1. All the label colours have a full red
  // channel, which is why a green channel of 0 is what marks the red ones.
  for (const auto& c : cases) {
    WorkerAdjustmentAnimatedIcon icon(c.amount, false, {}, 0.0f, 0.0f);
    EXPECT_EQ(icon.LabelText(), c.text);
    EXPECT_EQ(icon.LabelColour().g == 0.0f, c.red) << c.amount;
    EXPECT_EQ(icon.LabelColour().r, 1.0f);
  }
  // The second argument picks the skilled worker's sprite and has no part in the amount. A pickup
  // badge, unlike a worker badge, shows its number without a plus sign.
  EXPECT_EQ(WorkerAdjustmentAnimatedIcon(1, true, {}, 0.0f, 0.0f).IconSprite(), "RE_icon_worker_skilled");
  EXPECT_EQ(WorkerAdjustmentAnimatedIcon(1, false, {}, 0.0f, 0.0f).IconSprite(), "RE_icon_worker");
  EXPECT_EQ(PickupResourceValueAnimatedIcon(250, {}, 0.0f).ValueText(), "250");
}

TEST(CellAnimatedIconTest, ARaisedBadgeWaitsForItsDelayThenRisesAndFadesForTwoSeconds) {
  // Made at time 100 with a delay of 0.5, the badge moves from 100.5 to 102.5. Update takes the
  // absolute time, not a step, and returns true once the badge is finished.
  RaiseAndFadeAnimatedIcon icon({5, 10, 5}, 100.0f, 0.5f);
  EXPECT_FALSE(icon.Update(100.4f));
  EXPECT_FALSE(icon.Active());
  EXPECT_FALSE(icon.Update(101.5f));
  EXPECT_TRUE(icon.Active());
  // At 101.5 one of the two seconds is gone, so the progress is 0.5 and q = sin(pi / 4), about
  // 0.707. The height is 10 + 20 * 0.707 = 24.14 and the alpha 1 - 0.354 = 0.646. The fade uses
  // the cube of q, so it lags behind the rise.
  const float q = std::sin(0.5f * 3.14159265f / 2.0f);
  EXPECT_NEAR(icon.WorldPosition().y, 10.0f + 20.0f * q, 1e-3f);
  EXPECT_NEAR(icon.Alpha(), 1.0f - q * q * q, 1e-4f);
  // At 102.5 the two seconds are just up. The badge reports its end in the same call that puts it
  // at its full height, 10 + 20 = 30.
  EXPECT_TRUE(icon.Update(102.5f));
  EXPECT_NEAR(icon.WorldPosition().y, 30.0f, 1e-4f);
}

TEST(CellAnimatedIconTest, TheBucketArcsOneHundredPixelsHighMidLeg) {
  const engine::Vector3 cell(0, 0, 0), water(200, 0, 0);
  // The whole part of the time gives the direction and the fraction the place on the leg. At 10.5
  // the second is even, so the bucket is half way out, at x = 200 * 0.5 = 100 and at the top of
  // its arc. At 11.25 it is a quarter of the way back, at x = 200 * 0.75 = 150.
  const engine::Vector3 out = ExtinguishedStructureAnimatedIcon::ArcPosition(cell, water, 10.5f);
  EXPECT_NEAR(out.x, 100.0f, 1e-3f);
  EXPECT_NEAR(out.y, 100.0f, 1e-3f);
  // Odd seconds bring it back from the water.
  EXPECT_NEAR(ExtinguishedStructureAnimatedIcon::ArcPosition(cell, water, 11.25f).x, 150.0f, 1e-3f);
  // The tilt depends on the leg too: it is 60 as the even second 10 begins and 0 as the odd second
  // 11 begins.
  EXPECT_NEAR(ExtinguishedStructureAnimatedIcon::ArcTilt(10.0f), 60.0f, 1e-4f);
  EXPECT_NEAR(ExtinguishedStructureAnimatedIcon::ArcTilt(11.0f), 0.0f, 1e-4f);
}

TEST(CellAnimatedIconTest, ACollectableIconWigglesThreeSecondsThenRestsTenStaggeredByItsIndex) {
  CellRealm realm;
  // The second icon of its cell starts half a second after the first.
  CollectableResourceAnimatedIcon icon(::ResourceType::Food, *realm.Cell(2, 2), {12, 0}, 1, 100.0f);
  const struct {
    float now;
    float angle;
  } cases[] = {
      {100.4f, 0.0f},                                             // not started
      {100.625f, std::sin(3.14159265f * 0.125f / 3.0f) * 30.0f},   // a quarter swing in: the swing's peak
      {102.0f, 0.0f},                                             // each swing passes through upright
      {103.6f, 0.0f},                                             // resting
      {113.5f, 0.0f},                                             // ten seconds of rest end: a new wiggle starts
      {113.625f, std::sin(3.14159265f * 0.125f / 3.0f) * 30.0f},
  };
  // Index 1 shifts the start to 100 + 0.5 = 100.5, so the wiggle lasts until 103.5 and the rest
  // until 113.5. At 100.625 the swing peaks, but its size is still small, 30 * sin(pi * 0.125 /
  // 3), about 3.9 degrees, since the swings grow towards the middle of the three seconds. At 102.0
  // they are widest, yet the icon is just passing upright.
  for (const auto& c : cases) {
    // Update returns false at all these times, even after a full wiggle and rest: this icon
    // repeats and does not end on its own within the span tested.
    EXPECT_FALSE(icon.Update(c.now));
    EXPECT_NEAR(icon.Angle(), c.angle, 1e-3f) << c.now;
  }
}

TEST(CellAnimatedIconTest, CollectedIconsEaseToTheirTargetInOneSecondAndFinish) {
  CellRealm realm;
  // The bar's position is entered on the board before the icon is made, because the icon already
  // has its target when it is first asked, before any update.
  realm.Board().BarPositions[::ResourceType::Wood] = {200.0f, 300.0f, 0.0f};
  CollectedResourceAnimatedIcon flying(::ResourceType::Wood, {}, &realm.Board(), 50.0f);
  EXPECT_FLOAT_EQ(flying.Target().x, 200.0f);
  EXPECT_FLOAT_EQ(flying.Target().y, 300.0f);
  EXPECT_FALSE(flying.Update(50.5f));
  // q = sin(0.5 * pi / 2)^3 of the way.
  const float q = std::pow(std::sin(0.25f * 3.14159265f), 3.0f);
  // The factor q is 0.707 cubed, about 0.354. Half way through the second the icon has covered
  // only about a third of the way, so it starts slowly.
  EXPECT_NEAR(flying.Position().x, flying.Start().x + (200.0f - flying.Start().x) * q, 1e-3f);
  EXPECT_TRUE(flying.Update(51.0f));
  EXPECT_FLOAT_EQ(flying.Position().y, 300.0f);

  // This icon needs no board: its target lies straight above its start. Only the direction is
  // checked, the same x and a greater y, not how far it rises.
  CollectedStructureAnimatedIcon rising(*realm.Cell(3, 3), ::ResourceType::Stone, 42, 50.0f);
  EXPECT_EQ(rising.ValueText(), "42");
  EXPECT_FLOAT_EQ(rising.Target().x, rising.Start().x);
  EXPECT_GT(rising.Target().y, rising.Start().y);
  EXPECT_FALSE(rising.Update(50.99f));
  // The update comes half a second late. Progress has to stop at its end, or the icon would leave
  // its target, and the next check would fail.
  EXPECT_TRUE(rising.Update(51.5f));
  EXPECT_FLOAT_EQ(rising.Position().y, rising.Target().y);
}

TEST(ModelControlTest, ModelNamesMapTextuallyToTheirSpriteModel) {
  const struct {
    const char* name;
    const char* sprite;
  } cases[] = {{"RE_sheep02_baby(Clone)", "RE_sheep01"},
               {"RE_cow03(Clone)", "RE_cow01"},
               {"RE_deer_baby03", "RE_deer01"},
               {"RE_goat_1203", "RE_goat_1201"},
               {"RE_boar01", "RE_boar01"}};
  // Both "(Clone)" and "_baby" are dropped, and the number's ending becomes 01. Only the ending
  // changes: "RE_goat_1203" keeps its 12 and gives "RE_goat_1201".
  for (const auto& c : cases) EXPECT_EQ(ModelControl::SpriteModelName(c.name), c.sprite) << c.name;

  ModelControl control("RE_sheep02(Clone)");
  EXPECT_EQ(control.ModelName(), "RE_sheep01");
  // Playing an animation sets the current name but no speed, so the speed is still 0 afterwards,
  // and asking for another name answers false.
  control.AnimationPlay("Breathe");
  EXPECT_EQ(control.CurrentAnimation(), "Breathe");
  EXPECT_FALSE(control.AnimationIsPlaying("Walk"));
  EXPECT_EQ(control.Speed(), 0.0f);
}

class HerdTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::SceneObject& holder = engine::SceneObject::create("Creature settings");
    auto& misc = holder.add_component<ClientCreaturesMiscSetup>();
    misc.GrazerSheep = "RE_sheep01";
    misc.GrazerSheepSheared = "RE_sheep_sheared01";
    misc.GrazerCow = "RE_cow01";
    // The factors scale a herd's head count to the animals shown, and fractions are cut off: 7
    // sheep * 0.5 = 3.5 show 3, 7 cattle * 0.34 = 2.38 show 2.
    misc.GrazerSheepMod = 0.5f;
    misc.GrazerCattleMod = 0.34f;
    // The call returns a reference to a setting shared by the whole program, so assigning to it is
    // what makes the herds see these values. It has to be in place before a herd creates its
    // display.
    ClientRealm::ClientCreaturesMiscSettings() = &misc;
  }
  // The setting outlives the test, so it is cleared here. Otherwise the next test would start with
  // the values of this one.
  void TearDown() override { ClientRealm::ClientCreaturesMiscSettings() = nullptr; }
};

TEST_F(HerdTest, AHerdShowsItsScaledSizeOnSpotsThatARebuildKeeps) {
  CellRealm realm;
  // Seven sheep (3 shown) on (4, 4), seven cattle (2 shown) on (6, 6).
  realm.ReadCells("B 4 4 10 0 0 0 0 x 0 0 15 0 F -1 -1 P Sheep 7 10 E\n"
                  "B 6 6 10 0 0 0 0 x 1 0 15 0 F -1 -1 P Cattle 7 10 E\n");
  auto* sheep = dynamic_cast<ClientSheepMobile*>(realm.Cell(4, 4)->GetClientMobile());
  auto* cattle = dynamic_cast<ClientCattleMobile*>(realm.Cell(6, 6)->GetClientMobile());
  ASSERT_NE(sheep, nullptr);
  ASSERT_NE(cattle, nullptr);
  sheep->CreateDisplay();
  cattle->CreateDisplay();
  ASSERT_EQ(sheep->Units().size(), 3u);
  EXPECT_EQ(cattle->Units().size(), 2u);
  EXPECT_EQ(sheep->Units()[0]->Model().ModelName(), "RE_sheep01");
  EXPECT_EQ(cattle->Units()[0]->Model().ModelName(), "RE_cow01");
  EXPECT_EQ(sheep->Units()[0]->Model().CurrentAnimation(), "Breathe");

  const float radius = ClientTerrainSetup{}.CellRadius();
  const engine::Vector3 centre = realm.Cell(4, 4)->Position;
  std::vector<engine::Vector3> spots;
  std::set<std::pair<int, int>> distinct;
  for (const auto& unit : sheep->Units()) {
    const engine::Vector3 p = unit->MoveTargetPos();
    // Each axis is bounded on its own, so the spots lie within a square reaching 0.6 of the cell
    // radius from the centre, not within a circle.
    EXPECT_LE(std::abs(p.x - centre.x), 0.6f * radius + 1e-3f);
    EXPECT_LE(std::abs(p.z - centre.z), 0.6f * radius + 1e-3f);
    spots.push_back(p);
    // The positions are cut to hundredths before they are compared. Two spots almost on top of
    // each other could fall together, so a set of three means three spots that are really apart.
    distinct.insert({static_cast<int>(p.x * 100), static_cast<int>(p.z * 100)});
  }
  EXPECT_EQ(distinct.size(), 3u);

  // The animals are destroyed first, so the rebuild cannot simply keep the old ones. The spots are
  // then compared index by index: the order must come back as well, or the herd would appear to
  // jump.
  sheep->DestroyGrazerDisplay();
  sheep->CreateDisplay();
  ASSERT_EQ(sheep->Units().size(), 3u);
  for (size_t i = 0; i < spots.size(); ++i) {
    EXPECT_FLOAT_EQ(sheep->Units()[i]->MoveTargetPos().x, spots[i].x);
    EXPECT_FLOAT_EQ(sheep->Units()[i]->MoveTargetPos().z, spots[i].z);
  }
}

TEST_F(HerdTest, AHerdTooSmallToShowStillShowsItsProgressBar) {
  CellRealm realm;
  realm.Services.UISettings.UIConstructionProgressBarWidth = 100;
  realm.ReadCells("B 4 4 10 0 0 0 0 x 0 0 15 0 F -1 -1 P Sheep 1 10 E\n");
  auto* sheep = dynamic_cast<ClientGrazerMobile*>(realm.Cell(4, 4)->GetClientMobile());
  ASSERT_NE(sheep, nullptr);
  // The action is set before CreateDisplay because the test calls no separate bar update: creating
  // the display must itself bring the bar. One sheep * 0.5 is cut to 0 animals, so an early return
  // for an empty herd would lose it.
  SetExclusiveActions(realm.State, {ActionLine(A::Shearing, *realm.Cell(4, 4), nullptr, 0.0f)});
  sheep->CreateDisplay();
  EXPECT_TRUE(sheep->Units().empty());
  ASSERT_NE(sheep->ProgressDisplay(), nullptr);
  EXPECT_EQ(sheep->ProgressDisplay()->Name(), "Mobile Progress for Shearing");
  // No time has gone, so the value would be 0, but the least of 4 pixels out of 100 lifts it to
  // 0.04, as for a structure's bar.
  EXPECT_FLOAT_EQ(sheep->ProgressDisplay()->Value(), 0.04f);
}

// A lake over rows 1 to 3 with a harbour at (1, 2) and fish at (5, 2) and
// (3, 1).
class HarbourTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The boats' memory lives in the shared preferences. Each test starts with an empty store,
    // since a trip remembered from another test would change which boat takes which cell.
    engine::Preferences::bind_shared({});
    std::string lines;
    for (int y = 1; y <= 3; ++y)
      for (int x = 0; x <= 8; ++x) {
        const int type = (x == 1 && y == 2) ? 40 : ((x == 5 && y == 2) || (x == 3 && y == 1)) ? 41 : 10;
        lines += "B " + std::to_string(x) + " " + std::to_string(y) + " " + std::to_string(type) +
                 " 0 0 0 2 x 2 0 15 0" + (type == 10 ? "\n" : " E\n");
      }
    realm.ReadCells(lines);
    harbour = dynamic_cast<ClientHarbourStructure*>(realm.Cell(1, 2)->GetClientStructure());
    // A failed assertion in SetUp keeps the test's body from running, so the tests may use the
    // harbour without checking it again.
    ASSERT_NE(harbour, nullptr);
    harbour->CreateDisplay();
  }
  std::string Key(int boat) const {
    // The key joins the harbour cell's key with the boat's number, so the number alone need not be
    // unique across harbours.
    return ClientHarbourStructure::BoatPreferenceKey(realm.Cell(1, 2)->Key(), boat);
  }

  CellRealm realm;
  ClientHarbourStructure* harbour = nullptr;
};

TEST_F(HarbourTest, ABoatSettingOffIsRememberedUntilTheHarbourGoes) {
  ASSERT_EQ(harbour->FishingBoats().size(), 3u);
  // With 2 seconds gone the boat has left the dock but not arrived. One action needs one boat: the
  // first takes it and the second stays docked. What is stored for the trip is the key of the
  // target cell, as text.
  SetExclusiveActions(realm.State, {ActionLine(A::Extracting, *realm.Cell(5, 2), realm.Cell(1, 2), 2.0f)});
  harbour->AssignBoatActions();
  ClientFishingBoat& boat = *harbour->FishingBoats()[0];
  EXPECT_EQ(boat.CurrentState(), ClientFishingBoat::State::Navigating);
  EXPECT_EQ(engine::Preferences::shared().get_string(Key(0)), std::to_string(realm.Cell(5, 2)->Key()));
  EXPECT_EQ(harbour->FishingBoats()[1]->CurrentState(), ClientFishingBoat::State::Docked);

  harbour->DestroySelf();
  EXPECT_FALSE(engine::Preferences::shared().has_key(Key(0)));
}

TEST_F(HarbourTest, RememberedBoatsKeepTheirSpotsAndTheThirdDocks) {
  // Boat 1 was last sent to (3, 1); (5, 2) is the other running action.
  engine::Preferences::shared().set_string(Key(1), std::to_string(realm.Cell(3, 1)->Key()));
  // A boat remembering a cell with no action forgets it.
  engine::Preferences::shared().set_string(Key(2), std::to_string(realm.Cell(7, 3)->Key()));
  SetExclusiveActions(realm.State, {ActionLine(A::Extracting, *realm.Cell(5, 2), realm.Cell(1, 2), 0.5f),
                                    ActionLine(A::Extracting, *realm.Cell(3, 1), realm.Cell(1, 2), 50.0f)});
  harbour->AssignBoatActions();
  const auto& boats = harbour->FishingBoats();
  // Boat 1 takes (3, 1) back because its stored key matches a running action, which leaves (5, 2)
  // to boat 0. At 0.5 seconds that boat is still undocking, while the other, 50 seconds in, has
  // long arrived. Both actions are then taken, so boat 2 has nothing to do.
  EXPECT_EQ(boats[1]->CirclingCell(), realm.Cell(3, 1));
  EXPECT_EQ(boats[1]->CurrentState(), ClientFishingBoat::State::Circling);
  EXPECT_EQ(boats[0]->CirclingCell(), realm.Cell(5, 2));
  EXPECT_EQ(boats[0]->CurrentState(), ClientFishingBoat::State::Undocking);
  EXPECT_EQ(boats[2]->CurrentState(), ClientFishingBoat::State::Docked);
  EXPECT_FALSE(engine::Preferences::shared().has_key(Key(2)));
  // Arrived long ago: circling, and the remembered value stays as it was.
  EXPECT_EQ(engine::Preferences::shared().get_string(Key(1)), std::to_string(realm.Cell(3, 1)->Key()));
}

TEST_F(HarbourTest, AFiveCellTripSailsTwentySecondsThenCirclesEveryThirtyTwo) {
  // One second is left of the twenty that the trip takes, so the boat is still under way. The path
  // counts both ends: x = 1 to 5 along row 2 makes five cells.
  SetExclusiveActions(realm.State, {ActionLine(A::Extracting, *realm.Cell(5, 2), realm.Cell(1, 2), 19.0f)});
  harbour->AssignBoatActions();
  ClientFishingBoat& boat = *harbour->FishingBoats()[0];
  ASSERT_EQ(boat.PathCells().size(), 5u);
  EXPECT_EQ(boat.PathCells().front(), realm.Cell(1, 2));
  EXPECT_EQ(boat.PathCells().back(), realm.Cell(5, 2));
  EXPECT_EQ(boat.CurrentState(), ClientFishingBoat::State::Navigating);
  // The polyline ends where circling starts, so the boat does not jump.
  EXPECT_NEAR((boat.GetNavigationPosition(1.0f) - boat.CirclingPosition(*realm.Cell(5, 2), 20.0f)).magnitude(), 0.0f,
              1e-3f);

  VorudizovEdade::CellAction* action = realm.State.GetCellAction(realm.Cell(5, 2), A::Extracting);
  ASSERT_NE(action, nullptr);
  // The timer holds the seconds left, so 80 means 20 gone. The state follows at once without
  // another assignment, because it is worked out from the running action when asked. Exactly 20
  // seconds already counts as circling.
  action->Timer()->Seconds = 100.0f - 20.0f;
  EXPECT_EQ(boat.CurrentState(), ClientFishingBoat::State::Circling);

  const float radius = ClientTerrainSetup{}.CellRadius();
  const engine::Vector3 centre = realm.Cell(5, 2)->Position;
  // Only x and z enter the distance, so the circle of 0.75 radius is measured on the ground. The
  // second check compares all three coordinates, so after 32 seconds the height has to be the same
  // again too.
  for (float s : {20.0f, 28.0f, 41.0f}) {
    const engine::Vector3 p = boat.CirclingPosition(*realm.Cell(5, 2), s);
    EXPECT_NEAR(std::hypot(p.x - centre.x, p.z - centre.z), 0.75f * radius, 1e-3f);
    const engine::Vector3 later = boat.CirclingPosition(*realm.Cell(5, 2), s + 32.0f);
    EXPECT_NEAR((later - p).magnitude(), 0.0f, 1e-2f);
  }
}

TEST_F(HarbourTest, ATripThatArrivedWritesNothingAndCircles) {
  // The boat gets its action when 50 seconds have already passed, so it never sets off in front of
  // the player. It goes straight to circling, and with no departure there is nothing to remember.
  SetExclusiveActions(realm.State, {ActionLine(A::Extracting, *realm.Cell(3, 1), realm.Cell(1, 2), 50.0f)});
  harbour->AssignBoatActions();
  ClientFishingBoat& boat = *harbour->FishingBoats()[0];
  EXPECT_EQ(boat.CurrentState(), ClientFishingBoat::State::Circling);
  EXPECT_FALSE(engine::Preferences::shared().has_key(Key(0)));
}

}  // namespace
