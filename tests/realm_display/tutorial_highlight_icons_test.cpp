// The tutorial's ring and arrow over a cell it waits for.
#include <gtest/gtest.h>

#include "realm/display/TutorialHighlightIcons.h"
#include "tests/realm_display/cell_display_fixture.h"

namespace {

using namespace cell_display_testing;
using ZarizadirEzoder::HighlightColorSequence;
using ZarizadirEzoder::TutorialArrowAnimatedIcon;
using ZarizadirEzoder::TutorialHighlightCellIcon;

// Green and black are deliberately not opaque, so a ring that passed their alpha through would
// fail the comparison with 1.
const engine::Color kRed{1, 0, 0, 1}, kBlue{0, 0, 1, 1}, kGreen{0, 1, 0, 0.2f}, kBlack{0, 0, 0, 0.5f};

std::vector<HighlightColorSequence> TwoSeconds() {
  return {HighlightColorSequence{1.0f, kRed, kBlue}, HighlightColorSequence{1.0f, kGreen, kBlack}};
}

void ExpectColour(engine::Color actual, engine::Color expected) {
  EXPECT_NEAR(actual.r, expected.r, 1e-4f);
  EXPECT_NEAR(actual.g, expected.g, 1e-4f);
  EXPECT_NEAR(actual.b, expected.b, 1e-4f);
  EXPECT_NEAR(actual.a, expected.a, 1e-4f);
}

TEST(TutorialHighlightTest, TheRingCyclesThroughItsColourEntriesOpaque) {
  struct Case {
    float now;
    engine::Color colour;
  };
  // The time wraps at the sum of the entries' lengths, here 2 seconds. So 3.5 becomes 1.5, which
  // is 0.5 into the second entry, and 2.25 becomes 0.25 into the first: 0.75 red and 0.25 blue.
  const Case cases[] = {
      {0.5f, {0.5f, 0, 0.5f, 1}},   // halfway through the first entry
      {1.5f, {0, 0.5f, 0, 1}},      // halfway through the second: its blend, alpha forced to 1
      {3.5f, {0, 0.5f, 0, 1}},      // the cycle repeats every two seconds
      {2.25f, {0.75f, 0, 0.25f, 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.now);
    ExpectColour(TutorialHighlightCellIcon::ColorAt(TwoSeconds(), c.now), c.colour);
  }
  // Without entries there is no cycle to wrap the time into; the ring is then white.
  ExpectColour(TutorialHighlightCellIcon::ColorAt({}, 0.7f), engine::Color::white());
}

TEST(TutorialHighlightTest, TheArrowBobsTenToTwentyUnitsAboveTheCellOnceASecond) {
  CellRealm realm;
  ClientGridCell& cell = *realm.Cell(4, 4);
  TutorialArrowAnimatedIcon arrow(cell);
  // The height is 10 plus 10 times the progress, and the progress peaks on the half second and is
  // back at 0 on the whole one.
  const struct {
    float now, progress, height;
  } cases[] = {{0.5f, 1.0f, 20.0f}, {1.0f, 0.0f, 10.0f}, {2.0f, 0.0f, 10.0f}, {7.5f, 1.0f, 20.0f}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.now);
    arrow.Update(c.now);
    EXPECT_NEAR(arrow.Progress(), c.progress, 1e-4f);
    EXPECT_NEAR(arrow.WorldPoint().y - cell.Position.y, c.height, 1e-3f);
    EXPECT_EQ(arrow.WorldPoint().x, cell.Position.x);
    EXPECT_EQ(arrow.WorldPoint().z, cell.Position.z);
  }
}

TEST(TutorialHighlightTest, TheHoldRingPulsesWithTheArrowAndTheSelectRingDoesNot) {
  CellRealm realm;
  ClientGridCell& cell = *realm.Cell(3, 5);
  TutorialHighlightCellIcon hold(cell, true, TwoSeconds());
  TutorialHighlightCellIcon select(cell, false, TwoSeconds());
  for (float now : {1.0f, 1.5f}) {
    SCOPED_TRACE(now);
    hold.Update(now);
    select.Update(now);
    // The arrow's progress is 0 at 1.0 and 1 at 1.5, and the hold ring's width follows it from a
    // quarter to full size. Only x and z pulse; y keeps 0.715.
    const float pulse = now == 1.0f ? 0.25f : 1.0f;
    EXPECT_NEAR(hold.Scale().x, 0.715f * pulse, 1e-4f);
    EXPECT_NEAR(hold.Scale().z, 0.715f * pulse, 1e-4f);
    EXPECT_NEAR(hold.Scale().y, 0.715f, 1e-4f);
    EXPECT_NEAR(select.Scale().x, 0.715f, 1e-4f);
    // Half a unit above the cell, and the arrow in the ring's colour.
    EXPECT_NEAR(select.Position().y, cell.Position.y + 0.5f, 1e-4f);
    ExpectColour(select.Arrow().Color(), select.Color());
  }
  // The type changes after the ring was made, so Update has to take the size from the cell's
  // present type: 1 for a castle cell, 0.715 for the earlier one.
  cell.CellType = ::GridCellType::Base;
  select.Update(1.0f);
  EXPECT_FLOAT_EQ(select.Scale().x, 1.0f);
}

}  // namespace
