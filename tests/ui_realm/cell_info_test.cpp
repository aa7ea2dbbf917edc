// The cell information panel and what it reads: the selection items (a
// castle's highlight, workers' lifetimes, a camp's own progress), the
// progress strip's arrangements, the page swap two frame steps after a new
// selection, the worker slots of a town vendor and their messages, and
// pictures of the panel for three kinds of cell.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "base/TextReader.h"
#include "realm/client/ClientTuningRecords.h"
#include "realm/grid/ClientGridCell.h"
#include "realm/grid/ClientHexGrid.h"
#include "realm/display/ClientStructure.h"
#include "realm/display/ClientStructureDisplays.h"
#include "realm/model/MasterRecords.h"
#include "tuning/BattleSystemSetup.h"
#include "realm/rules/CellWork.h"
#include "realm/rules/StructureStates.h"
#include "shell/ColourHelpers.h"
#include "shell/LanguageManager.h"
#include "tests/ui_framework/golden_image.h"
#include "tests/ui_framework/layout_checks.h"
#include "tests/ui_realm/realm_ui_fixture.h"
#include "ui/framework/Localize.h"
#include "ui/realm/CellInfoPanel.h"
#include "tuning/PowerTypeInfo.h"
#include "ui/realm/SelectionItems.h"

namespace realm_ui_test {
namespace {

using GT = ZarizadirEzoder::GameTimerType;

// A structure with the parts the panel reads.
class InfoStructure final : public VorudizovEdade::SharedStructure {
 public:
  using SharedStructure::SharedStructure;
  int32_t UpgradeSeconds(int32_t) const override { return 0; }
  // Reads nothing from the text. The Make methods below fill the states instead, so a test gives a
  // structure just the parts it needs and the others stay null.
  void InitialiseStates(VorudizovEdade::RealmState*, VorudizovEdade::GridCell*, TextReader&) override {}
  void MakeBuilding(int32_t tier) {
    m_constructableState = std::make_unique<VorudizovEdade::ConstructableState>();
    m_constructableState->Tier = tier;
  }
  // The same number goes into all three entries, so the count of craftsmen required does not
  // depend on which entry the panel picks.
  void MakeTownVendor(int32_t skilledRequired) {
    m_townBuildingState = std::make_unique<VorudizovEdade::TownBuildingState>();
    m_townBuildingState->SkilledWorkersRequired = {skilledRequired, skilledRequired, skilledRequired};
  }
  // Needs MakeTownVendor to have run first, since that creates the state written to here. Calling
  // MakeTownVendor afterwards would replace the state and lose the power.
  void SetPower(::PowerType power) { m_townBuildingState->BuildingPower = power; }
  void MakeCastle(int32_t free, int32_t freeSkilled) {
    m_townCastleState = std::make_unique<VorudizovEdade::TownCastleState>();
    m_townCastleState->WorkerPool = free;
    m_townCastleState->SkilledWorkerPool = freeSkilled;
  }
};

// A market record whose worker counts one exchange every 100 s.
constexpr const char* kMarketRecord =
    "1 Market 10 2 3 Wood None 100 Food 30 5 7 9 Stone 1 4 60 1 100 12 3 50 51 52 53 54 "
    "1 00:30 1 2 3 4 5 6 7 4 5 6 21 22 23 99 1 2 3 4 5 6 31 32 33 41 42 43 10 20 30 "
    "1 1 0 0 0 0 0 0 77 0 0 1 0 0 0 0 0 0 0 2 0 0 0 ";

// The fixture owns the structures while the cells hold plain pointers to them. Place makes the
// link and TearDown undoes it, so tests that use Place need no clearing of their own.
class CellInfoTest : public RealmUiTest {
 protected:
  // The order matters: each cell lets go and the realm state hears of the loss while the structure
  // still exists, and only then are the structures freed. The base teardown comes last because the
  // loop still uses the realm.
  void TearDown() override {
    for (auto& structure : placed) {
      structure->GridCell->Structure = nullptr;
      realm->State.OnStructureDestroyed(*structure);
    }
    placed.clear();
    // The setups are static and would outlive the test, so records loaded by one test are cleared
    // before the next can read them.
    ClientStructuresSetup::Setups.clear();
    RealmUiTest::TearDown();
  }
  // The type is set first and the state is told last, when cell and structure already point at
  // each other. The returned reference stays valid when more structures are placed, because the
  // vector holds pointers and growing it does not move the structures.
  InfoStructure& Place(int32_t x, int32_t y, C type) {
    VorudizovEdade::GridCell* cell = realm->Cell(x, y);
    cell->CellType = type;
    placed.push_back(std::make_unique<InfoStructure>(&realm->State, cell));
    cell->Structure = placed.back().get();
    realm->State.OnStructureCreated(*placed.back());
    return *placed.back();
  }
  // Worker lifetimes of the cell: (kind, seconds left of 1000, worker index).
  struct Lifetime {
    CellActionType Kind;
    float SecondsLeft;
    int32_t Index;
  };
  // Writes the workers in the text form the realm state reads: a 1, their number, then one line
  // each with the cell's coordinates and the worker's index. Time goes in as a fraction of 1000
  // seconds, so 400 seconds left becomes 0.4 beside 1000. Tests that change the staff call it
  // again with the whole staff, not just the change.
  void Lifetimes(VorudizovEdade::GridCell* cell, const std::vector<Lifetime>& lifetimes) {
    std::string text = "1\n" + std::to_string(lifetimes.size()) + "\n";
    for (const Lifetime& l : lifetimes)
      text += std::to_string(static_cast<int>(l.Kind)) + " 1 0 " + std::to_string(cell->X) + " " +
              std::to_string(cell->Y) + " -1 -1 0 " + std::to_string(l.Index) + " " + std::to_string(l.Index) +
              " 0 " + std::to_string(l.SecondsLeft / 1000.0f) + " 1000 0 0 0 \n";
    StringTextReader reader(text);
    realm->State.InitialiseNonExclusiveCellActions(reader, false);
  }
  // Looks the panel up on each call and keeps no pointer, so it also serves the test that builds
  // its interface anew partway through.
  CellInfoPanel* Info() { return panels->GetPanelAs<CellInfoPanel>(T::CellInfoPanel); }
  // Makes a new item on each call, so two calls for one cell give different pointers. A test that
  // compares identity has to hold on to one.
  std::shared_ptr<SelectionItemDetails> Item(int32_t x, int32_t y) {
    return std::make_shared<CellSelection>(*realm->Cell(x, y), &realm->State);
  }
  // Drives the panel alone in steps of 0.05 s, without running the rest of a frame. Twenty steps
  // make one second, which the pulse test relies on.
  void Steps(int count) {
    for (int i = 0; i < count; ++i) Info()->PanelFrameStepUpdate(0.05f);
  }
  std::vector<std::unique_ptr<InfoStructure>> placed;
};

TEST(SelectionItems, AStartedHourCountsAsAWholeOne) {
  // The values sit on both sides of each edge: 1 s and 3600 s count as one hour, 3601 s starts the
  // second, 0 stays 0, and an exact 7200 does not tip over into a third.
  for (auto [seconds, hours] : {std::pair{1.0f, 1}, {3600.0f, 1}, {3601.0f, 2}, {0.0f, 0}, {7200.0f, 2}})
    EXPECT_EQ(SelectionItemWorkerAssignedDetails::WholeHours(seconds), hours) << seconds;
}

TEST_F(CellInfoTest, ProgressWithoutTimeReadsOneSpaceAndAFinishedTimerAFullBar) {
  // No timer at all differs from a finished one: both show a single space for the time, but here
  // the bar is empty, while with 0 of 60 s left it is full.
  const SelectionItemProgressDetails none(nullptr, GT::Clearing, false, nullptr);
  EXPECT_EQ(none.TimeRemainingText, " ");
  EXPECT_EQ(none.TimerNormal(), 0.0f);
  const SelectionItemProgressDetails done(0.0f, 60.0f, false, GT::Clearing, nullptr);
  EXPECT_EQ(done.TimeRemainingText, " ");
  EXPECT_EQ(done.TimerNormal(), 1.0f);
  // The first number is the time left and the second the whole time, and the bar shows the part
  // already done: 1 - 30/60 = 0.5.
  const SelectionItemProgressDetails half(30.0f, 60.0f, false, GT::Clearing, nullptr);
  EXPECT_FLOAT_EQ(half.TimerNormal(), 0.5f);
  EXPECT_EQ(half.TimeRemainingText, "30s");
}

TEST(CellInfoAmounts, TheDeerMasterAddsItsShareOfTheTenfoldCount) {
  // The count is multiplied by ten and the master's percentage of that is added: 5 gives 50, and
  // with 20 percent 50 + 10 = 60. For 3 with 15 percent, 30 + 4.5 loses its half and reads 34.
  EXPECT_EQ(BufferedCellInfoPanel::CollectedAmount(5, std::nullopt), 50);
  EXPECT_EQ(BufferedCellInfoPanel::CollectedAmount(5, 20), 60);
  EXPECT_EQ(BufferedCellInfoPanel::CollectedAmount(3, 15), 34) << "the share is truncated";
}

TEST(SelectionItems, ACastleIsLargerLowerAndCountsItsFreeWorkers) {
  testing_realm::TestRegionGrid regions(4, 4, 3, 3);
  regions.InitialiseDefaultValues();
  ZarizadirEzoder::ClientHexGrid grid(12, 12, regions, ZarizadirEzoder::ClientTerrainSetup{}, nullptr,
                                      std::make_unique<ZarizadirEzoder::ClientDisplayFactory>());
  realm_client_testing::SceneServices services;
  ClientRealmState state(&services, ::RealmModeType::Normal, grid);
  // State and grid refer to each other. The state takes the finished grid in its constructor, so
  // the pointer back can be set only now.
  grid.RealmState = &state;
  ClientGridCell* castle = grid.Cell(4, 4);
  castle->CellType = C::Base;
  castle->Position = engine::Vector3{10, 2, 30};
  InfoStructure structure(&state, castle);
  // The two pools differ, so a panel item that mixed up free workers and free craftsmen would be
  // caught.
  structure.MakeCastle(3, 2);
  castle->Structure = &structure;
  state.OnStructureCreated(structure);
  ClientGridCell* grass = grid.Cell(6, 6);
  grass->CellType = C::Grass;
  grass->Position = engine::Vector3{50, 2, 60};

  const CellSelection castleItem(*castle, &state);
  EXPECT_EQ(castleItem.Scale(), 1.5f);
  EXPECT_EQ(castleItem.Position().x, 10.0f);
  // The castle's item stands 5.4 below its cell, 2 - 5.4 = -3.4, while the grass item further down
  // keeps its cell's height of 2.
  EXPECT_FLOAT_EQ(castleItem.Position().y, 2.0f - 5.4f);
  ASSERT_TRUE(castleItem.WorkForceDetails());
  EXPECT_EQ(castleItem.WorkForceDetails()->FreeWorkers, 3);
  EXPECT_EQ(castleItem.WorkForceDetails()->FreeSkilledWorkers, 2);

  const CellSelection grassItem(*grass, &state);
  EXPECT_EQ(grassItem.Scale(), 1.0f);
  EXPECT_EQ(grassItem.Position().y, 2.0f);
  EXPECT_FALSE(grassItem.WorkForceDetails());
  // The structure is a local, so the cell lets go of it and the state is told before it goes out
  // of scope. This test does not use the fixture that would do so.
  castle->Structure = nullptr;
  state.OnStructureDestroyed(structure);
}

TEST_F(CellInfoTest, ARaiderCampSelectedDirectlyShowsNoProgress) {
  // The camp is set by its type alone, with no structure placed, and its name still has to come
  // out.
  realm->Cell(9, 9)->CellType = C::RaiderCamp;
  EXPECT_FALSE(Item(9, 9)->ProgressDetails());
  EXPECT_EQ(Item(9, 9)->Name(), Localize(ClientGridCell::GetLocalizedNameID(*realm->Cell(9, 9))));
}

TEST_F(CellInfoTest, WorkerLifetimesInWholeHoursByWorkerIndex) {
  VorudizovEdade::GridCell* tavern = realm->Cell(3, 3);
  Place(3, 3, C::Tavern).MakeTownVendor(1);
  // Three plain workers just below, at and just above the edge of an hour. The last number is the
  // index by which the hours are asked for below.
  Lifetimes(tavern, {{CellActionType::WorkerLifetime, 1, 0}, {CellActionType::WorkerLifetime, 3600, 1},
                     {CellActionType::WorkerLifetime, 3601, 2}});
  const SelectionItemWorkerAssignedDetails details(*tavern);
  EXPECT_EQ(details.Workers(), 3);
  EXPECT_EQ(details.WorkerLifetimeHours(0), 1);
  EXPECT_EQ(details.WorkerLifetimeHours(1), 1);
  EXPECT_EQ(details.WorkerLifetimeHours(2), 2);
  EXPECT_EQ(details.WorkerLifetimeHours(5), 0) << "no worker of that index";
}

// The tutorial points at the worker counters of the shown page: they pulse
// with the tutorial's clock until it switches them off.
TEST_F(CellInfoTest, TheTutorialHighlightsTheWorkerCountersOfTheShownPage) {
  ASSERT_NE(Info(), nullptr);
  ASSERT_TRUE(Info()->HasPages());
  // The panel keeps two pages, and the counters are taken from the active one, since that is the
  // page the highlight has to reach.
  engine::Transform* force = Info()->ActivePanel().WorkForceCounters().LocalTransform.get();
  ASSERT_NE(force, nullptr);
  realmUi->HighlightWorkerPanel(true);
  EXPECT_TRUE(realmUi->IsIconHighlighted(*force->scene_object()));
  realmUi->HighlightWorkerPanel(false);
  EXPECT_FALSE(realmUi->IsIconHighlighted(*force->scene_object()));
}

// ---- the progress strip ------------------------------------------------------------------------------------

TEST_F(CellInfoTest, TheStripsArrangementsByTimerType) {
  ASSERT_NE(Info(), nullptr);
  ASSERT_TRUE(Info()->HasPages());
  const CellProgress& strip = Info()->ActivePanel().Progress();
  // The page hands out its strip as const. The cast lets the test call ShowProgress directly with
  // made-up timers, while the checks go on reading through the const reference.
  auto& progress = const_cast<CellProgress&>(strip);
  const ClientRealmUISetup& ui = *ClientRealm::RealmUISettings();

  // A wheat field growing in winter.
  VorudizovEdade::GridCell* crop = realm->Cell(2, 2);
  crop->CellType = C::Crop;
  // Half of the time is left, so the bar has to stand at 0.5 even though a frozen timer shows no
  // time label.
  const SelectionItemProgressDetails frozen(500.0f, 1000.0f, true, GT::CropFrozen, nullptr);
  progress.ShowProgress(&realm->State, crop, crop, nullptr, &frozen);
  EXPECT_TRUE(strip.TimerArrangement());
  EXPECT_TRUE(strip.LeftFrostShown());
  EXPECT_TRUE(strip.RightFrostShown());
  EXPECT_FALSE(strip.TimeLabelShown());
  EXPECT_EQ(strip.ActionText(), "Frozen");
  EXPECT_EQ(strip.LeftSprite(), "WheatSprout");
  EXPECT_EQ(strip.RightSprite(), "Wheat");
  EXPECT_FLOAT_EQ(strip.SliderValue(), 0.5f);
  // The expected colour is asked for with the same 500 seconds and frozen flag and not written
  // out, so a change of the colours in the settings does not break the test.
  const engine::Color frozenColour = ClientRealmState::ProgressBarColor(ui, 500.0f, true);
  EXPECT_EQ(strip.BarColour().r, frozenColour.r);
  EXPECT_EQ(strip.BarColour().b, frozenColour.b);

  // Breaking ice: frost on the right icon only, the time shown.
  VorudizovEdade::GridCell* ice = realm->Cell(3, 2);
  // The same strip is used again without being reset, so each ShowProgress has to undo the one
  // before it: the left frost and the hidden time label of the wheat field must not carry over.
  const SelectionItemProgressDetails breaking(30.0f, 60.0f, false, GT::BreakingIce, nullptr);
  progress.ShowProgress(&realm->State, ice, ice, nullptr, &breaking);
  EXPECT_FALSE(strip.LeftFrostShown());
  EXPECT_TRUE(strip.RightFrostShown());
  EXPECT_TRUE(strip.TimeLabelShown());
  EXPECT_EQ(strip.TimeText(), "30s");
  EXPECT_EQ(strip.ActionText(), "Breaking Ice");

  // A farm planting while its cell is flooded: the sprout alone, "Flooded".
  VorudizovEdade::GridCell* farm = realm->Cell(4, 2);
  Place(4, 2, C::Farm).MakeBuilding(0);
  realm->Grid.Cell(4, 2)->SetWaterCount(1);
  // Checks the setup first, so that a failure in the strip cannot be confused with a cell that
  // never counted as flooded.
  ASSERT_TRUE(farm->IsFlooded());
  const SelectionItemProgressDetails planting(30.0f, 60.0f, false, GT::PlantingCrops, nullptr);
  progress.ShowProgress(&realm->State, farm, farm, nullptr, &planting);
  EXPECT_TRUE(strip.CenterArrangement());
  EXPECT_EQ(strip.CenterSprite(), "WheatSprout");
  EXPECT_EQ(strip.CenterText(), "Flooded");
  EXPECT_FALSE(strip.CenterFrostShown());

  // Rushed harvesting and fishing in winter pick their own left icons.
  const SelectionItemProgressDetails rushed(30.0f, 60.0f, false, GT::CropBeingHarvested, nullptr);
  std::string left, right;
  // Both names are written through the references. The last two arguments are the rush and the
  // winter, as the two left icons show.
  CellProgress::GetProgressIconNames(left, right, GT::CropBeingHarvested, true, false);
  EXPECT_EQ(left, "RushedHarvesting");
  EXPECT_EQ(right, "RE_resource_food");
  CellProgress::GetProgressIconNames(left, right, GT::FishBeingFished, false, true);
  EXPECT_EQ(left, "FishingHut");
  // The strings still hold the names of the fishing call, so the lookup has to overwrite both with
  // empty ones for a type it does not know, not just leave them alone.
  CellProgress::GetProgressIconNames(left, right, GT::Count, false, false);
  EXPECT_EQ(left + right, "") << "a type outside the table shows no icons";
  EXPECT_EQ(CellProgress::GetProgressTypeString(GT::CropBeingHarvested, true),
            Localize(LocalizedStringID::InfoPanel_Farm_Progress_RushHarvesting));

  // A selected castle without a timer shows nothing.
  VorudizovEdade::GridCell* castle = realm->Cell(8, 8);
  Place(8, 8, C::Base).MakeCastle(0, 0);
  ASSERT_TRUE(castle->IsCastle());
  // Until now the strip was showing the flooded farm, so with no details given it has to switch
  // that arrangement off and must not simply return.
  progress.ShowProgress(&realm->State, castle, castle, nullptr, nullptr);
  EXPECT_FALSE(strip.TimerArrangement());
  EXPECT_FALSE(strip.CenterArrangement());
}

// ---- the panel ------------------------------------------------------------------------------------------------

TEST_F(CellInfoTest, ANewSelectionShowsOnTheOtherPageTwoStepsLaterAtTheSizeOnView) {
  ASSERT_NE(Info(), nullptr);
  CellInfoPanel& info = *Info();
  auto a = Item(5, 5);
  info.Setup(a);
  // Brings a first page fully into view, so that there is something to swap away from later.
  Steps(2);
  BufferedCellInfoPanel* pageA = &info.ActivePanel();
  EXPECT_EQ(pageA->PageNode()->local_position().x, info.PanelPosition().x);
  info.Maximize();
  Steps(2);
  ASSERT_TRUE(info.ActivePanel().Maximized());
  // Taken again after maximizing, so that it is the page on view whichever of the two is active by
  // then.
  pageA = &info.ActivePanel();

  auto b = Item(7, 7);
  info.Setup(b);
  // The active page is the new one as soon as Setup returns, although it is still parked and the
  // old page stays in sight for another two steps.
  BufferedCellInfoPanel* pageB = &info.ActivePanel();
  ASSERT_NE(pageA, pageB);
  EXPECT_TRUE(pageB->Maximized()) << "a new selection keeps the size of the page on view";
  Steps(1);
  EXPECT_EQ(pageB->PageNode()->local_position().x, CellInfoPanel::ParkedX) << "laid out while parked";
  Steps(1);
  // Both pages move within the same step: the new one takes the panel's place and the old one goes
  // to ParkedX, so the two never overlap and no gap opens between them.
  EXPECT_EQ(pageB->PageNode()->local_position().x, info.PanelPosition().x);
  EXPECT_EQ(pageA->PageNode()->local_position().x, CellInfoPanel::ParkedX);
  // This compares pointers, so the page has to hold the very item given to Setup and not one made
  // again for the same cell.
  EXPECT_EQ(pageB->SelectionItem(), b);
  EXPECT_GE(pageB->SectionsShown(), 1);
}

// The panel goes off the screen while nothing is selected. When the next
// selection brings it back, the page of the last selection must not show
// while the new page is laid out: for those two steps the panel shows no
// page, then the new one.
TEST_F(CellInfoTest, APanelBackAfterNoSelectionShowsNoPageOfTheLastOne) {
  // Goes through the realm's selection and whole frames instead of Setup and Steps, because the
  // panel's own coming and going is part of what is tested.
  ASSERT_TRUE(Select(5, 5));
  Frames(4, 0.1);
  ASSERT_TRUE(Up(Info()));
  CellInfoPanel& info = *Info();
  BufferedCellInfoPanel* last = &info.ActivePanel();
  ASSERT_EQ(last->PageNode()->local_position().x, info.PanelPosition().x);
  realm->State.ClearSelection();
  Frames(2, 0.1);
  ASSERT_FALSE(Up(Info()));

  ASSERT_TRUE(Select(7, 7));
  // The check is made after each frame and not just at the end, because the old page could flash
  // up in a single one of them. The panel has to be up from the first frame on.
  for (int step = 1; step <= 3; ++step) {
    Frames(1, 0.1);
    ASSERT_TRUE(Up(Info())) << step;
    EXPECT_EQ(last->PageNode()->local_position().x, CellInfoPanel::ParkedX) << "step " << step;
  }
  BufferedCellInfoPanel& shown = info.ActivePanel();
  ASSERT_NE(&shown, last);
  EXPECT_EQ(shown.PageNode()->local_position().x, info.PanelPosition().x);
  ASSERT_TRUE(shown.SelectionItem());
  EXPECT_EQ(shown.SelectionItem()->Cell(), realm->Cell(7, 7));

  // A new selection while the panel is on screen keeps the page on view
  // until the new one is laid out.
  ASSERT_TRUE(Select(9, 9));
  // One frame is too short for the swap, so the page of cell 7, 7 still has to stand in its place.
  Frames(1, 0.1);
  EXPECT_EQ(shown.PageNode()->local_position().x, info.PanelPosition().x) << "not left empty meanwhile";
}

// Newly unlocked content waits for its celebration, and meanwhile the cell
// information stays hidden. In an interface without a celebration panel
// nothing can present the unlock, and a tapped cell shows its information
// at once.
TEST_F(CellInfoTest, PendingUnlocksHideTheInformationOnlyWhereACelebrationCanPresentThem) {
  for (const bool celebration : {false, true}) {
    // The interface is built anew in each round, so the celebration panel taken out in the first
    // round is back for the second.
    MakeInterface();
    if (!celebration) {
      panels->StandIns.erase(T::CelebrationPanel);
      panels->Missing.insert(T::CelebrationPanel);
    }
    StringTextReader reader("y\n1 Missions 1 Missions\na\n");
    realm->State.DeserializeState(reader);
    // Makes sure that the text above really left an unlock pending. Without one, the round without
    // a celebration panel would pass and prove nothing.
    ASSERT_TRUE(realm->State.HasPendingUnlockedContent());
    ASSERT_TRUE(Select(5, 5));
    Frames(4, 0.1);
    EXPECT_EQ(Up(Info()), !celebration) << (celebration ? "with" : "without") << " a celebration panel";
    EXPECT_EQ(panels->WaitingForCelebration(), celebration);
  }
}

TEST_F(CellInfoTest, ABlacksmithsSlotsReadSoldierSkilledEmptyWorkerEither) {
  // A barracks beside the blacksmith garrisons one soldier.
  Place(6, 5, C::Barracks).MakeBuilding(0);
  InfoStructure& smith = Place(5, 5, C::Blacksmith);
  smith.MakeBuilding(0);
  smith.MakeTownVendor(3);
  VorudizovEdade::GridCell* cell = realm->Cell(5, 5);
  Lifetimes(cell, {{CellActionType::SkilledWorkerLifetime, 400, 0}, {CellActionType::WorkerLifetime, 900, 0}});
  // Confirms that the barracks next door supplies its soldier before the slots are read, since the
  // first of the five slots depends on it.
  ASSERT_EQ(VorudizovEdade::CellWork::MilitaryWorkerCount(*cell), 1);
  CellInfoPanel& info = *Info();
  info.Setup(Item(5, 5));
  Steps(2);
  const BufferedCellInfoPanel& page = info.ActivePanel();
  EXPECT_EQ(page.MinimizedInfoType(), MinizedInfoType::WorkerSlots);
  const auto& slots = page.WorkerSlots();
  ASSERT_TRUE(slots.LocalTransform->scene_object()->self_active());
  // The slots in order: the soldier, the one craftsman, an empty place for a craftsman, the plain
  // worker, and an empty place that either kind may fill.
  const Strings expected{BufferedCellInfoPanel::MilitaryWorkerSpriteName, BufferedCellInfoPanel::SkilledSpriteName,
                         BufferedCellInfoPanel::SkilledEmptySpriteName, BufferedCellInfoPanel::WorkerSpriteName,
                         BufferedCellInfoPanel::EitherEmptySpriteName};
  Strings shown;
  std::vector<bool> bars;
  for (size_t k = 0; k < 5; ++k) {
    shown.push_back(slots.Dudes[k]->sprite_name);
    bars.push_back(slots.Slider[k]->scene_object()->self_active());
  }
  EXPECT_EQ(shown, expected);
  // A bar belongs to a worker with a lifetime, so the soldier and the two empty places have none.
  // The craftsman has 400 of 1000 seconds left, which puts his bar at 0.4.
  EXPECT_EQ(bars, (std::vector<bool>{false, true, false, true, false}));
  EXPECT_FLOAT_EQ(slots.Slider[1]->value, 0.4f);
  // The messages count slots from 1 while Dudes and Slider count from 0, so message 2 belongs to
  // Dudes[1]. His 400 s read as 6m 40s and the worker's 900 s as 15m; the empty fifth slot has no
  // message.
  EXPECT_EQ(page.WorkerSlotMessage(1), Localize(LocalizedStringID::Soldier_Message_About));
  EXPECT_EQ(page.WorkerSlotMessage(2), "Craftsman - Time until retirement: 6m 40s");
  EXPECT_EQ(page.WorkerSlotMessage(4), "Peasant - Time until retirement: 15m");
  EXPECT_EQ(page.WorkerSlotMessage(5), std::nullopt);
}

TEST_F(CellInfoTest, AMarketWorkerCountsItsExchangesLeft) {
  StringTextReader record(kMarketRecord);
  // Loads the market's tuning before the market is placed, because the time one exchange takes
  // comes from this record.
  ClientStructuresSetup::DeserializeStructureSetups(record);
  InfoStructure& market = Place(5, 5, C::Market);
  market.MakeBuilding(0);
  market.MakeTownVendor(0);
  Lifetimes(realm->Cell(5, 5), {{CellActionType::WorkerLifetime, 250, 0}});
  CellInfoPanel& info = *Info();
  info.Setup(Item(5, 5));
  Steps(2);
  // With 250 s left and an exchange every 100 s, 2.5 exchanges remain, and the started one counts
  // as whole: 3.
  EXPECT_EQ(info.ActivePanel().WorkerSlotMessage(1), "Market exchanges left: 3");
}

// ---- sections by cell type ------------------------------------------------------------------------------------

// The market record above for other cell types; its tier-0 collection value
// is 31, its tier-0 extraction value 21.
std::string Records(const std::vector<std::string>& types) {
  // Cuts the count and the type name off the front of the market record and keeps the rest. Given
  // only Tavern, the result begins "1 Tavern 10 2 3" and goes on like the market's.
  const std::string fields = std::string(kMarketRecord).substr(std::string("1 Market").size());
  std::string text = std::to_string(types.size());
  for (const std::string& type : types) text += " " + type + fields;
  return text;
}

// Tests of cells that need tuning records. The eight types share the market's numbers, so tavern
// and blacksmith can both be expected to show 310. The inherited TearDown clears the records
// again.
class CellSectionsTest : public CellInfoTest {
 protected:
  void SetUp() override {
    CellInfoTest::SetUp();
    StringTextReader record(Records({"Tavern", "Blacksmith", "Quarry", "StoneDeposit", "CoalDeposit",
                                     "SilverDeposit", "GoldDeposit", "Houses"}));
    ClientStructuresSetup::DeserializeStructureSetups(record);
  }
  // Holds copies of the texts and the colour, not the labels themselves, because the next cell
  // looked at fills the panel's labels anew.
  struct Shown {
    std::string Title, Text;
    engine::Color Colour;
  };
  // The maximized page's sections for the cell, in order.
  std::vector<Shown> Sections(int32_t x, int32_t y) {
    // Sets the panel to the cell, enlarges it and takes the two steps a page needs to be laid out
    // and brought in. Only the sections up to SectionsShown are read, so what a page keeps beyond
    // them from earlier use does not count.
    CellInfoPanel& info = *Info();
    info.Setup(Item(x, y));
    info.Maximize();
    Steps(2);
    std::vector<Shown> shown;
    const BufferedCellInfoPanel& page = info.ActivePanel();
    for (int32_t k = 0; k < page.SectionsShown(); ++k)
      shown.push_back({page.SectionAt(k).TitleLabel->text, page.SectionAt(k).Text->text, page.SectionAt(k).Text->color});
    return shown;
  }
  // The panel colours parts of a text by markup inside the string, so the expected strings are
  // wrapped through the same helper and compared with their markup.
  static std::string Grey(const std::string& text) { return HTMLHelpers::Colour(text, engine::Color{0.5f, 0.5f, 0.5f, 1}); }
  static std::string White(const std::string& text) { return HTMLHelpers::Colour(text, engine::Color::white()); }
};

TEST_F(CellSectionsTest, ATavernShowsItsTakingsItsGreyCraftsmenBonusAndItsNeighbourBonus) {
  Place(6, 5, C::Barracks).MakeBuilding(0);
  InfoStructure& tavern = Place(5, 5, C::Tavern);
  tavern.MakeBuilding(0);
  tavern.MakeTownVendor(1);
  const std::vector<Shown> shown = Sections(5, 5);
  ASSERT_EQ(shown.size(), 5u);
  // The rank mark follows the name: tier 0 already carries one.
  EXPECT_EQ(shown[0].Title, Item(5, 5)->Name() + " <RANK0>");
  EXPECT_EQ(shown[1].Title, "Info");
  // The record's tier-0 collection value of 31 is shown tenfold, as 310.
  EXPECT_EQ(shown[1].Text, "<BULLET> Serving patrons: 310<SilverSmall>");
  EXPECT_EQ(shown[2].Title, "All Craftsmen Bonus");
  EXPECT_EQ(shown[2].Text, "<BULLET> 0% less serving time");
  EXPECT_FLOAT_EQ(shown[2].Colour.r, 0.5f) << "not fully skilled: grey";
  // One military neighbour: the first step is reached. Not fully staffed:
  // no travellers' bonus.
  EXPECT_EQ(shown[3].Title, "Neighbour Bonus");
  // The single barracks reaches the first step, so that line is white and the two steps still
  // ahead are grey.
  EXPECT_EQ(shown[3].Text, "Filled worker slots:\n" + White(" 1 Military buildings = 1<Soldier>") + "\n" +
                               Grey(" 2 Military buildings = 2<Soldier>") + "\n" +
                               Grey(" 3 Military buildings = 3<Soldier>"));
  EXPECT_EQ(shown[4].Title, "Terrain Height");
  EXPECT_EQ(Info()->ActivePanel().SectionAt(3).Text->spacing_y, 10) << "the bonus lines stand apart";
  EXPECT_EQ(Info()->ActivePanel().SectionAt(1).Text->spacing_y, 0);
}

TEST_F(CellSectionsTest, WithNoStepReachedTheBuildingSymbolsTellPresentFromMissing) {
  Place(6, 5, C::Market).MakeBuilding(0);
  Place(5, 5, C::Houses).MakeBuilding(0);
  // Starts at -1, so that the 0 checked below can only have been written by the call: 0 is its way
  // of saying that no step is reached.
  int32_t current = -1;
  const std::string text = BufferedCellInfoPanel::NeighbourBonusText(*realm->Cell(5, 5), current);
  EXPECT_EQ(current, 0) << "a market without a blacksmith reaches no step";
  // Colours nest here: each symbol has its own, and the line around it has another. The market's
  // symbol is white because one stands next door, though its line stays grey because the step also
  // needs a blacksmith.
  const std::string blacksmith = Grey("<Blacksmith>"), market = White("<Market>"), tavern = Grey("<Tavern>");
  EXPECT_EQ(text, "Housing time reduction:\n" + Grey(blacksmith + " = 10%") + "\n" +
                      Grey(blacksmith + "+" + market + " = 25%") + "\n" +
                      Grey(blacksmith + "+" + market + "+" + tavern + " = 50%"));
  // A grass cell has no neighbour bonus at all.
  EXPECT_EQ(BufferedCellInfoPanel::NeighbourBonusText(*realm->Cell(9, 9), current), "");
}

TEST_F(CellSectionsTest, ABlacksmithSmithsTenfoldAndAQuarryMinesCoalAndGoldAsTheyAre) {
  InfoStructure& smith = Place(5, 5, C::Blacksmith);
  smith.MakeBuilding(0);
  smith.MakeTownVendor(1);
  std::vector<Shown> shown = Sections(5, 5);
  ASSERT_GE(shown.size(), 3u);
  EXPECT_EQ(shown[1].Text, "<BULLET> Smithing: 310<SilverSmall>");
  EXPECT_EQ(shown[2].Title, "All Craftsmen Bonus");
  EXPECT_EQ(shown[2].Text, "<BULLET> 0% less smithing time\n<BULLET> 0% less crafting time");

  // Placed well away from the blacksmith, so that neither building is the other's neighbour.
  Place(9, 9, C::Quarry).MakeBuilding(0);
  shown = Sections(9, 9);
  ASSERT_GE(shown.size(), 2u);
  // Splits the section's text at its line breaks. The loop takes off each part that ends in a
  // break and the remainder is added afterwards, so two breaks give three lines.
  const std::vector<std::string> lines = [&] {
    std::vector<std::string> out;
    std::string text = shown[1].Text;
    for (size_t at; (at = text.find('\n')) != std::string::npos; text.erase(0, at + 1)) out.push_back(text.substr(0, at));
    out.push_back(text);
    return out;
  }();
  ASSERT_EQ(lines.size(), 3u);
  // Nothing is being mined, hence the 0. The limit is asked of the same rules the realm uses, so a
  // changed rule does not break the test.
  EXPECT_EQ(lines[1], "<BULLET> Mine limit: 0/" +
                          std::to_string(VorudizovEdade::CellWork::ActiveActionsLimit(*realm->Cell(9, 9))));
  // The tier-0 extraction value is 21: stone and silver are shown tenfold as 210, coal, under the
  // crafting material's symbol, and gold as 21. Only the end of the line is compared, which leaves
  // its wording free.
  EXPECT_TRUE(lines[2].ends_with(": 210<StoneSmall>, 21<CraftingMaterialSmall>, 210<SilverSmall>, 21<GoldSmall>"))
      << lines[2];
}

TEST_F(CellSectionsTest, CampsWarnOfLootingAndSiegeWithTheirShare) {
  VorudizovEdade::GridCell* invaders = realm->Cell(9, 9);
  invaders->CellType = C::InvaderCamp;
  // The share is stored from bit 16 upwards, so 35 is shifted into place and has to come back as
  // the 35% in the text.
  invaders->Invader = uint64_t{35} << 16;
  ClientInvaderCampStructure invaderCamp(&realm->State, invaders);
  invaders->Structure = &invaderCamp;
  std::vector<Shown> shown = Sections(9, 9);
  ASSERT_GE(shown.size(), 2u);
  EXPECT_EQ(shown[1].Title, "Looting");
  EXPECT_EQ(shown[1].Text, "This camp is looting your realm. Defeat it before 35% of your resources are lost.");
  // The camp structures here are locals and are not in the fixture's list, so TearDown would not
  // unlink them. Each cell has to let go of its own before the test ends.
  invaders->Structure = nullptr;

  VorudizovEdade::GridCell* raiders = realm->Cell(3, 9);
  raiders->CellType = C::RaiderCamp;
  raiders->Invader = uint64_t{20} << 16;
  ClientRaiderCampStructure raiderCamp(&realm->State, raiders);
  raiders->Structure = &raiderCamp;
  shown = Sections(3, 9);
  ASSERT_GE(shown.size(), 2u);
  EXPECT_EQ(shown[1].Title, "Under siege") << "only a besieged castle is looted";
  raiders->Structure = nullptr;
}

TEST_F(CellSectionsTest, AChurchesOrderLineCarriesItsRankStars) {
  realm->State.MilitaryConfig = std::make_unique<::MilitaryConfig>();
  auto power = std::make_unique<::MilitaryConfig::PowerConfig>();
  // The rank belongs to the realm's available powers and not to the church. The two are matched by
  // type, so this has to be the same power the church is given below.
  power->Type = ::PowerType::WarCry;
  power->Rank = 2;
  realm->State.MilitaryConfig->GetAvailablePowers().push_back(std::move(power));
  InfoStructure& church = Place(5, 5, C::Church);
  church.MakeBuilding(0);
  church.MakeTownVendor(0);
  church.SetPower(::PowerType::WarCry);
  CellInfoPanel& info = *Info();
  info.Setup(Item(5, 5));
  // The page is not maximized, because the order line being read belongs to the minimized content.
  Steps(2);
  // A rank of 2 is written as two marks after the power's name.
  EXPECT_EQ(info.ActivePanel().MinimizedLineText("09SelectedPower"),
            Localize(PowerTypeInfo::GetNameLocalizedStringID(::PowerType::WarCry)) + " <RANK0><RANK0>");
}

// A farm whose master counts its crops as standing at the water: every
// wheat field in its reach reads a distance of 1, whatever its own.
TEST_F(CellSectionsTest, AFarmMasterPutsTheWheatWithinReachAtTheWater) {
  auto tuning = std::make_unique<BattleSystemSetup>();
  tuning->MasterTypeDetails = std::vector<std::unique_ptr<BattleSystemSetup::MasterDetails>>();
  // Ties the master to his effect and to farms as the cell type he works for. The assignment
  // further down relies on this entry.
  tuning->MasterTypeDetails->push_back(std::make_unique<BattleSystemSetup::MasterDetails>(
      ::MasterType::IrrigationMaster, nullptr, MasterEffectType::FarmsCropConsideredAtWater, 0,
      std::vector<::GridCellType>{C::Farm}));
  realm->Services.TuningTables.SetBattleSystemSettings(std::move(tuning));
  // The reach is 2 for every tier, so the field at 6, 5 lies well within that of the farm at 5, 5.
  realm->State.SetStructureCollectionRanges({{C::Farm, {2, 2, 2}}});
  Place(5, 5, C::Farm).MakeBuilding(0);
  VorudizovEdade::GridCell* wheat = realm->Cell(6, 5);
  wheat->CellType = C::Crop;
  wheat->WaterDistance = 4;
  // Sets the page up afresh on each call, so the second call sees the master assigned in between.
  // It returns the first line of the first section after the title, or an empty string if there is
  // none.
  auto distanceLine = [&] {
    const std::vector<Shown> shown = Sections(6, 5);
    return shown.size() > 1 ? shown[1].Text.substr(0, shown[1].Text.find('\n')) : std::string();
  };
  EXPECT_EQ(distanceLine(), "<BULLET> Distance from Water: 4");
  realm->State.AssignedMasters.emplace(
      ::MasterType::IrrigationMaster,
      VorudizovEdade::MakeRecordPtr(
          std::make_unique<VorudizovEdade::AssignedMasterDetails>(*realm->Cell(5, 5), ::MasterType::IrrigationMaster)));
  // Makes sure the assignment reached the farm's cell, so that a failure in the line below points
  // at the panel.
  ASSERT_EQ(realm->Cell(5, 5)->AssignedMasterEffectType(), MasterEffectType::FarmsCropConsideredAtWater);
  EXPECT_EQ(distanceLine(), "<BULLET> Distance from Water: 1");
  // Takes the master away before TearDown removes the farm he is assigned to.
  realm->State.AssignedMasters.clear();
}

// A worker of the shown building replaced by a new one: its slot pulses for
// a second, and stops at once when the staff changes.
TEST_F(CellSectionsTest, AReplacedWorkersSlotPulsesForASecond) {
  InfoStructure& smith = Place(5, 5, C::Blacksmith);
  smith.MakeBuilding(0);
  smith.MakeTownVendor(1);
  VorudizovEdade::GridCell* cell = realm->Cell(5, 5);
  Lifetimes(cell, {{CellActionType::SkilledWorkerLifetime, 400, 0}, {CellActionType::WorkerLifetime, 100, 0}});
  CellInfoPanel& info = *Info();
  info.Setup(Item(5, 5));
  Steps(2);
  // The first showing has no earlier staff to compare with, so nothing may pulse yet.
  EXPECT_TRUE(info.ActivePanel().PulsingWorkerSlots().empty());
  // The worker (slot 1, after the craftsman) retires and a new one comes.
  Lifetimes(cell, {{CellActionType::SkilledWorkerLifetime, 390, 0}, {CellActionType::WorkerLifetime, 990, 0}});
  // The panel has to be told that the realm changed. The step after it is the one in which the
  // staff is compared and the pulse begins.
  info.RealmChanged();
  Steps(1);
  EXPECT_EQ(info.ActivePanel().PulsingWorkerSlots(), std::vector<int32_t>{1});
  engine::ui::Sprite& dude = *info.ActivePanel().WorkerSlots().Dudes[1];
  // The brightness follows half a sine wave over one second. Ten steps are 0.5 s, where the sine
  // of half pi is 1.
  Steps(10);
  EXPECT_NEAR(dude.overbright(), 1.0f, 0.01f) << "at its brightest halfway";
  // Three more steps make 0.65 s, on the way down at about 0.89. The eight after that reach 1.05
  // s, past the end, so the slot leaves the list and its brightness is back at 0.
  Steps(3);
  EXPECT_NEAR(dude.overbright(), std::sin(0.65f * std::numbers::pi_v<float>), 0.01f);
  Steps(8);
  EXPECT_TRUE(info.ActivePanel().PulsingWorkerSlots().empty());
  EXPECT_EQ(dude.overbright(), 0.0f);

  // A new pulse ends when a worker more arrives.
  Lifetimes(cell, {{CellActionType::SkilledWorkerLifetime, 380, 0}, {CellActionType::WorkerLifetime, 999, 0}});
  // The worker jumps from 990 to 999, which is enough to count as another new one and starts the
  // second pulse.
  info.RealmChanged();
  Steps(1);
  ASSERT_EQ(info.ActivePanel().PulsingWorkerSlots().size(), 1u);
  // Now a third person joins while the pulse has run for just one step, so if it stops it is
  // because of the staff and not because its second is over.
  Lifetimes(cell, {{CellActionType::SkilledWorkerLifetime, 380, 0}, {CellActionType::WorkerLifetime, 999, 0},
                   {CellActionType::WorkerLifetime, 999, 1}});
  info.RealmChanged();
  Steps(1);
  EXPECT_TRUE(info.ActivePanel().PulsingWorkerSlots().empty());
  EXPECT_EQ(dude.overbright(), 0.0f);
}

// ---- pictures -----------------------------------------------------------------------------------------------------

class CellInfoPictureTest : public CellInfoTest {
 protected:
  // Selects the cell as a player would and lets whole frames run, first until the panel is up and
  // then until its size has settled. An assert that fails in here leaves this helper alone, and
  // the calling test goes on.
  void Show(int32_t x, int32_t y, bool maximize) {
    ASSERT_TRUE(Select(x, y));
    Frames(3, 0.1);
    ASSERT_TRUE(Info()->IsVisible() || Info()->IsBeingShown());
    if (maximize) Info()->Maximize();
    Frames(6, 0.1);
  }
  // The shown page's faults of layout: a text outside its background or
  // under the status bar, letters below 12 px.
  Strings LayoutFaults() {
    BufferedCellInfoPanel& page = Info()->ActivePanel();
    engine::Transform* pageNode = page.PageNode();
    engine::Transform* background =
        pageNode->find(page.Maximized() ? "MaximizedBackground" : "MinimizedBackground");
    EXPECT_NE(background, nullptr);
    // The expectation above records the failure but does not stop, so the null has to be caught
    // before it is used. The returned line makes the caller's comparison fail as well.
    if (!background) return {"no background"};
    const auto frame = layout_checks::OnScreen(*background->scene_object()->get_component<engine::ui::Widget>());
    Strings faults = layout_checks::LabelsOutside(*pageNode, frame);
    for (const std::string& fault : layout_checks::SmallLabels(*pageNode, 12)) faults.push_back(fault);
    auto* top = panels->GetPanel(T::TopPanel);
    engine::Transform* bar = top ? top->Transform()->find("TopPanel/Background") : nullptr;
    EXPECT_NE(bar, nullptr);
    // Without a status bar the two overlap checks are left out. The expectation just above has
    // already failed the test by then.
    if (bar) {
      const auto barRect = layout_checks::OnScreen(*bar->scene_object()->get_component<engine::ui::Widget>());
      if (layout_checks::Overlap(frame, barRect)) faults.push_back("the page's background runs under the status bar");
      for (const std::string& fault : layout_checks::LabelsOver(*pageNode, barRect)) faults.push_back(fault);
    }
    return faults;
  }
};

TEST_F(CellInfoPictureTest, PictureOfAGrassCellMaximized) {
  Show(5, 5, true);
  EXPECT_EQ(Info()->ActivePanel().SectionAt(0).TitleLabel->text, Item(5, 5)->Name());
  EXPECT_EQ(LayoutFaults(), Strings{});
  if (!ui().can_render()) GTEST_SKIP() << "no GL ES 3.0 context";
  framework_test::ExpectMatchesKeptPicture(ui().render(), "cell_info_grass");
}

TEST_F(CellInfoPictureTest, PictureOfABlacksmithsWorkerSlots) {
  Place(6, 5, C::Barracks).MakeBuilding(0);
  InfoStructure& smith = Place(5, 5, C::Blacksmith);
  smith.MakeBuilding(0);
  smith.MakeTownVendor(3);
  // The same staff as in the slot test: one craftsman and one worker beside the soldier from the
  // barracks, so filled and empty places are both in the picture.
  Lifetimes(realm->Cell(5, 5), {{CellActionType::SkilledWorkerLifetime, 400, 0}, {CellActionType::WorkerLifetime, 900, 0}});
  Show(5, 5, false);
  EXPECT_EQ(LayoutFaults(), Strings{});
  // The options' names wrap rather than shrink ("Add Craftsman").
  GamePanel* options = panels->GetPanel(T::StructureOptionsPanel);
  ASSERT_TRUE(Up(options));
  EXPECT_EQ(layout_checks::SmallLabels(*options->Transform(), 12), Strings{});
  // "Workers required" keeps clear of the worker slots, their lifetimes and bars.
  engine::Transform* pageNode = Info()->ActivePanel().PageNode();
  engine::Transform* strip = pageNode->find("Progress");
  ASSERT_NE(strip, nullptr);
  engine::Transform* workers = pageNode->find("MinimizedContent/04Workers");
  ASSERT_NE(workers, nullptr);
  bool sawRequired = false;
  for (engine::ui::Label* label : layout_checks::ShownLabels(*strip)) {
    // Remembers that the label was really among those shown. Otherwise a label that had vanished
    // would let the overlap checks pass with nothing to measure.
    sawRequired |= label->text == Localize(LocalizedStringID::Infopanel_RequiresWorkers);
    for (engine::ui::Widget* slot : workers->scene_object()->find_components_below<engine::ui::Widget>(false)) {
      // Hidden widgets take up no room. Labels are left to the next loop, which measures their
      // drawn text, because a label's box can be larger than its letters.
      if (!slot->scene_object()->active_in_tree() || dynamic_cast<engine::ui::Label*>(slot)) continue;
      EXPECT_FALSE(layout_checks::Overlap(layout_checks::TextOnScreen(*label), layout_checks::OnScreen(*slot), 1))
          << layout_checks::Name(*label) << " over " << slot->scene_object()->name();
    }
    for (engine::ui::Label* life : layout_checks::ShownLabels(*workers)) {
      EXPECT_FALSE(layout_checks::Overlap(layout_checks::TextOnScreen(*label), layout_checks::TextOnScreen(*life), 1))
          << layout_checks::Name(*label) << " over " << layout_checks::Name(*life);
    }
  }
  EXPECT_TRUE(sawRequired);
  if (!ui().can_render()) GTEST_SKIP() << "no GL ES 3.0 context";
  framework_test::ExpectMatchesKeptPicture(ui().render(), "cell_info_blacksmith");
}

TEST_F(CellInfoPictureTest, PictureOfATavernWithItsNeighbourBonus) {
  // This fixture does not load the records of the section tests, so the tavern's own is read here,
  // before the tavern is placed.
  StringTextReader record(Records({"Tavern"}));
  ClientStructuresSetup::DeserializeStructureSetups(record);
  Place(6, 5, C::Barracks).MakeBuilding(0);
  InfoStructure& tavern = Place(5, 5, C::Tavern);
  tavern.MakeBuilding(0);
  tavern.MakeTownVendor(1);
  Show(5, 5, true);
  EXPECT_EQ(Info()->ActivePanel().SectionAt(3).TitleLabel->text, "Neighbour Bonus");
  // Five sections are taller than the page: drawn smaller, but readable and
  // under the status bar.
  EXPECT_LT(Info()->ActivePanel().MaximizedContentScale(), 1.0f);
  EXPECT_EQ(LayoutFaults(), Strings{});
  if (!ui().can_render()) GTEST_SKIP() << "no GL ES 3.0 context";
  framework_test::ExpectMatchesKeptPicture(ui().render(), "cell_info_tavern");
}

// A tavern's page in French, minimized and maximized: its texts come from
// the table, so their "_" (before ":" and "%") draws as the narrow no-break
// space, never as a low line.
TEST_F(CellInfoPictureTest, FrenchTextsDrawTheirNoBreakSpaces) {
  // The language is set on the one shared client and not on this test's realm, so it is put back
  // to English at the end for the tests that follow.
  Client::Instance().LanguageManager().SetLanguage(Language::French);
  StringTextReader record(Records({"Tavern"}));
  ClientStructuresSetup::DeserializeStructureSetups(record);
  Place(6, 5, C::Barracks).MakeBuilding(0);
  InfoStructure& tavern = Place(5, 5, C::Tavern);
  tavern.MakeBuilding(0);
  tavern.MakeTownVendor(1);
  // The minimized round has to come first, since it is the one that selects the cell. The second
  // round only enlarges what is already on view.
  for (bool maximized : {false, true}) {
    SCOPED_TRACE(maximized ? "maximized" : "minimized");
    if (maximized)
      Info()->Maximize();
    else
      Show(5, 5, false);
    Frames(6, 0.1);
    // Fetched in each round and not kept from the first, so that it is the page active at that
    // moment.
    engine::Transform* pageNode = Info()->ActivePanel().PageNode();
    ASSERT_NE(pageNode, nullptr);
    EXPECT_EQ(layout_checks::LowLinesDrawn(*pageNode), Strings{});
    // The maximized sections hold texts with a "_" before ":" or "%".
    if (maximized) {
      // Guards the check above: a page without such texts would draw no low line either and pass
      // without having shown anything.
      EXPECT_GE(layout_checks::NoBreakSpacesDrawn(*pageNode), 1);
    }
  }
  Client::Instance().LanguageManager().SetLanguage(Language::English);
}

TEST_F(CellInfoPictureTest, PictureOfAFloodedFarm) {
  Place(5, 5, C::Farm).MakeBuilding(0);
  // A water count of 1 is enough for the cell to count as flooded, as the strip's test asserts for
  // its own farm.
  realm->Grid.Cell(5, 5)->SetWaterCount(1);
  Show(5, 5, true);
  EXPECT_EQ(LayoutFaults(), Strings{});
  if (!ui().can_render()) GTEST_SKIP() << "no GL ES 3.0 context";
  framework_test::ExpectMatchesKeptPicture(ui().render(), "cell_info_farm");
}

}  // namespace
}  // namespace realm_ui_test
