// The outpost event's panels over the realm interface: the hub and the join
// panel of the home realm, the shipment display, the cargo hold, the
// discovery and the end of the event in the outpost realm, and the
// leaderboard. None of them changes the realm state's record.
#include <cmath>

#include "base/CompositeFormat.h"
#include "engine/ui/sprite.h"
#include "realm/model/AvatarSettings.h"
#include "shell/ClientComponent.h"
#include "tests/ui_framework/golden_image.h"
#include "tests/ui_realm/outpost_panels_fixture.h"
#include "tuning/CrestConfig.h"
#include "ui/realm/OutpostPanels.h"
#include "ui/realm/IconTypeInfo.h"
#include "ui/realm/UIManager.h"

namespace realm_ui_test {
namespace {

using VorudizovEdade::ConstructionCost;

// Expected times go through the interface's own formatter, so these tests pin how many seconds a
// label counts and not how the time is worded.
std::string Dynamic(float seconds) { return UIManager::FormatTimePartial(seconds, TimeHelpers::TimeFormat::Dynamic); }

// Adds two shortcuts to the fixture. A test of the outpost realm first calls MakeInterface with
// the Outpost mode, then Prepare, and only then reads a record; the other tests stay on the
// interface the fixture starts with.
class OutpostPanelsTest : public OutpostUiTest {
 protected:
  // Shows the hub through its initialiser and runs eight frames, so that it can be up when a
  // caller looks at it. A refused show is only recorded as a failure, because the ASSERT macros
  // need a function returning void; the pointer is returned either way.
  VikingOutpostsPanel* OpenHub(bool returnToBattles = false) {
    EXPECT_TRUE(panels->TryShowPanel(T::VikingOutpostsPanel, std::make_shared<VikingOutpostsPanelInitialiser>(returnToBattles)));
    Frames(8);
    return Panel<VikingOutpostsPanel>(T::VikingOutpostsPanel);
  }
  // Reads each row back as position, name and count in one string, for example "4 Me 35", so that
  // a whole board compares in one step. The cast is unchecked: the panel must really be an
  // OutpostLeaderboardPanel, and each row needs all three labels.
  std::vector<std::string> Standings(GamePanel& board) {
    std::vector<std::string> rows;
    for (const auto& row : static_cast<OutpostLeaderboardPanel&>(board).Rows()) {
      engine::Transform* node = row.get();
      auto label = [&](const char* name) {
        engine::Transform* n = TransformHelpers::FindIncludingInactive(node, name);
        return n->scene_object()->get_component<engine::ui::Label>()->text;
      };
      rows.push_back(label("Pos") + " " + label("Name") + " " + label("BundleCount"));
    }
    return rows;
  }
};

// ---- joining ---------------------------------------------------------------------------------------------------

TEST_F(OutpostPanelsTest, TheJoinPanelShowsRewardsCutToWholeGoldAndBuyingWaitsForTheServersTicket) {
  // The first argument of Event is the seconds left, the two flags are the ticket and the open
  // outpost. Here the player has neither.
  Read(Record(Event(3600, false, false)));
  realm->Stock(700, 0, 0, 0, 0);
  panels->TryShowJoinOutpostPanel();
  Frames(8);
  auto* join = Panel<JoinOutpostPanel>(T::JoinOutpostPanel);
  ASSERT_TRUE(Up(join));
  // 250 at 15 % is 37.5: 37 before the Gold icon; each ship's price on its button.
  EXPECT_EQ(Text(*join, "Longship/Rewards/Third/Value"), "37 <Gold2>");
  // 125 is half of the same 250, so nothing has to be cut here.
  EXPECT_EQ(Text(*join, "Longship/Rewards/First/Value"), "125 <Gold2>");
  EXPECT_EQ(Text(*join, "LargeFleet/Rewards/Top35/Value"), "20 <Gold2>");
  EXPECT_EQ(Text(*join, "SmallFleet/BuyButton/Label"), Tr(L::Outpost_Action_Buy) + "\n600 <GOLD>");
  EXPECT_EQ(Text(*join, "Longship/Rewards/First"), Tr(L::Outpost_Position_First));
  // 700 Gold buys the longship and the small fleet, not the large one.
  EXPECT_TRUE(Enabled(*join, "Longship/BuyButton"));
  EXPECT_TRUE(Enabled(*join, "SmallFleet/BuyButton"));
  EXPECT_FALSE(Enabled(*join, "LargeFleet/BuyButton"));

  // Buying sends one order and gives way to the hub. The join button there must stay, because the
  // ticket is read from the record and not assumed from the click.
  Click(*join, "SmallFleet/BuyButton");
  EXPECT_EQ(Count("SaveOutpostOptin;1"), 1) << AllLines();
  // The record is the server's: no ticket until its next state says so.
  EXPECT_FALSE(realm->State.OutpostDetails()->HasTicket);
  Frames(8);
  auto* hub = Panel<VikingOutpostsPanel>(T::VikingOutpostsPanel);
  ASSERT_TRUE(Up(hub));
  EXPECT_TRUE(Shown(*hub, "NextOutpostSection/JoinButton"));
  Read(Record(Event(3600, true, false)));
  Frames();
  EXPECT_FALSE(Shown(*hub, "NextOutpostSection/JoinButton"));

  // With a ticket every buy button is off.
  panels->TryShowJoinOutpostPanel();
  // The join pointer from the first opening is used again: the test relies on the manager showing
  // the same panel object a second time.
  Frames(8);
  // The longship and the small fleet were on sale before the ticket came, so the loop shows that
  // the ticket alone is enough to switch them off.
  for (const char* ship : {"Longship", "SmallFleet", "LargeFleet"})
    EXPECT_FALSE(Enabled(*join, std::string(ship) + "/BuyButton")) << ship;
}

// ---- the hub ---------------------------------------------------------------------------------------------------

TEST_F(OutpostPanelsTest, TheHubWaitsForTheRecordThenSetsItsExitOnce) {
  // Opened before any record was read, so the hub has to ask for the details itself and show its
  // updating section meanwhile. The one request must not be repeated during the eight opening
  // frames.
  auto* hub = OpenHub(true);
  ASSERT_TRUE(Up(hub));
  EXPECT_EQ(Count("UpdateVikingOutpostDetails"), 1) << AllLines();
  EXPECT_TRUE(Shown(*hub, "UpdatingSection"));
  EXPECT_FALSE(Shown(*hub, "MainSection"));
  EXPECT_EQ(Text(*hub, "ObjectiveBase/Text"), "");
  // The first record swaps the updating section for the main one without the panel being opened
  // again.
  Read(Record(Event(3600, true, true)));
  Frames();
  EXPECT_FALSE(Shown(*hub, "UpdatingSection"));
  EXPECT_TRUE(Shown(*hub, "MainSection"));
  // The back picture follows from the true passed to OpenHub, the hub's returnToBattles.
  EXPECT_EQ(Node(*hub, "ExitOrBack")->scene_object()->get_component<engine::ui::Sprite>()->sprite_name,
            "RE_menu_button_back");
  EXPECT_EQ(Text(*hub, "ObjectiveBase/Text"),
            StringFormat(Tr(L::Outpost_Description_MakeShipment_Active), Dynamic(3600)));
  EXPECT_EQ(Text(*hub, "NextOutpostSection/MapFrame/Text"), Tr(L::Outpost_Description_NextOutpostTime));
  // The timer runs to the next outpost, not to the end of this one: the 3600 s left plus the down
  // time that follows.
  EXPECT_EQ(Text(*hub, "Timer"), Dynamic(3600 + VikingOutpostDetails::DefaultDownTimePeriodLength));
  // Ticket and open outpost are both set in this record, which is what the button needs. Other
  // tests here clear one or both and get a message instead of a visit.
  EXPECT_TRUE(Enabled(*hub, "GoToOutpostButton"));
  Click(*hub, "GoToOutpostButton");
  EXPECT_EQ(Count("VisitOutpost"), 1) << AllLines();
}

TEST_F(OutpostPanelsTest, AnEndedEventReadsExpiredAndIsAskedForEverySecond) {
  // Negative seconds stand for an event that is already over, here by five seconds.
  Read(Record(Event(-5, true, true)));
  auto* hub = OpenHub();
  ASSERT_TRUE(Up(hub));
  EXPECT_EQ(Text(*hub, "ObjectiveBase/Text"), Tr(L::Outpost_Description_Outpost_Expired));
  // One ask on showing, one in the first frame after the end, then one a second.
  const int before = Count("UpdateVikingOutpostDetails");
  // Counted against the number taken after opening, so earlier requests do not matter. Twenty
  // frames of 0.1 s are two seconds and bring two requests; the ten after them are one more second
  // and bring the third.
  Frames(20, 0.1);
  EXPECT_EQ(Count("UpdateVikingOutpostDetails") - before, 2) << AllLines();
  Frames(10, 0.1);
  EXPECT_EQ(Count("UpdateVikingOutpostDetails") - before, 3) << AllLines();
  // Without an outpost the objective is the general one.
  Read(Record(Event(3600, true, false)));
  Frames();
  EXPECT_EQ(Text(*hub, "ObjectiveBase/Text"), Tr(L::Outpost_Description_MakeShipment));
}

TEST_F(OutpostPanelsTest, WithoutPreviousResultsTheWinnerBlockIsEmptyWithABlackCrest) {
  // No previous event is handed to this record, so the winner block has nobody to show and falls
  // back to its empty portrait.
  Read(Record(Event(3600, false, false)));
  auto* hub = OpenHub();
  ASSERT_TRUE(Up(hub));
  EXPECT_EQ(Text(*hub, "PreviousWinnerSection/Details/Name"), Tr(L::Portrait_None));
  EXPECT_EQ(Text(*hub, "PreviousWinnerSection/Details/ActionDesc"), "");
  EXPECT_TRUE(Shown(*hub, "PreviousWinnerSection/EmptyPortraitImage"));
  EXPECT_FALSE(Shown(*hub, "PreviousWinnerSection/PortraitImage"));
  // The compositors keep a list of what they were asked to draw, so its size tells how often the
  // block was drawn and its entries tell with what.
  ASSERT_EQ(compositors.Crests.size(), 1u);
  EXPECT_EQ(compositors.Crests[0].Attributes, *CrestConfig::CreateBlackSetup().AttributeValues);
  EXPECT_EQ(compositors.Shapes[0], CrestPreviewType::RoundShield);
  // The corner panels draw the player's own portrait; the hub draws none yet.
  const size_t ownPortraits = compositors.Portraits.size();
  // The block is drawn once while the winner stays the same.
  Frames(5);
  // Still one crest after five more frames: redrawing an unchanged winner every frame would make
  // the list grow.
  EXPECT_EQ(compositors.Crests.size(), 1u);
  EXPECT_FALSE(Enabled(*hub, "PreviousWinnerSection/DetailsButton"));
  // A disabled button still receives the click and answers with the reason. The size check before
  // reading the message matters, since back() on an empty list is undefined.
  Click(*hub, "PreviousWinnerSection/DetailsButton");
  ASSERT_FALSE(Messages().empty());
  EXPECT_EQ(Messages().back(), Tr(L::VikingOutposts_NoPrevious));

  // Previous results bring the winner, the score and both pictures; hiding frees them.
  auto players = Players({{"Ragna", 12}, {"Olaf", 3}});
  // The players stay in a local because the checks below compare the drawn crest and portrait with
  // the first of them, the winner. The previous event is then moved into the new record and cannot
  // be used here afterwards.
  auto previous = std::make_unique<VikingOutpostDetails>(Event(-100, true, false, &players));
  Read(Record(Event(3600, false, false, nullptr, std::move(previous))));
  Frames();
  EXPECT_EQ(Text(*hub, "PreviousWinnerSection/Details/Name"), "Ragna");
  EXPECT_EQ(Text(*hub, "PreviousWinnerSection/Details/ActionDesc"),
            StringFormat(Tr(L::Outpost_Description_Score), std::string("12")));
  EXPECT_TRUE(Shown(*hub, "PreviousWinnerSection/PortraitImage"));
  EXPECT_FALSE(Shown(*hub, "PreviousWinnerSection/EmptyPortraitImage"));
  // Entry 0 is still the black crest from before, so the winner's crest must be entry 1.
  ASSERT_EQ(compositors.Crests.size(), 2u);
  EXPECT_EQ(compositors.Crests[1].Attributes, players[0].CrestAttributes);
  // The corner panels' portraits were counted beforehand, so exactly one more means that the hub
  // drew the winner's and nothing else was redrawn.
  ASSERT_EQ(compositors.Portraits.size(), ownPortraits + 1);
  EXPECT_EQ(compositors.Portraits.back().Attributes, players[0].PortraitAttributes);
  // A raw pointer is taken on purpose of the check that follows: it shows the portrait really had
  // a texture before the panel is hidden, and it holds no ownership that would keep the texture
  // alive.
  auto* portrait = dynamic_cast<HeadlessRenderTexture*>(hub->PortraitTexture()->RenderTexture().get());
  ASSERT_NE(portrait, nullptr);
  EXPECT_TRUE(Enabled(*hub, "PreviousWinnerSection/DetailsButton"));
  panels->HideCurrentPanel(false);
  Frames(8);
  // The portrait pointer was already found to be non-null, so this passes only if the hub has let
  // go of its portrait texture.
  EXPECT_TRUE(portrait == nullptr || hub->PortraitTexture() == nullptr);
  EXPECT_EQ(hub->CrestTexture(), nullptr);
}

TEST_F(OutpostPanelsTest, TheDisabledGoToButtonExplainsAndFlashesTheJoinButton) {
  Read(Record(Event(3600, false, false)));
  auto* hub = OpenHub();
  ASSERT_TRUE(Up(hub));
  EXPECT_FALSE(Enabled(*hub, "GoToOutpostButton"));
  EXPECT_TRUE(Shown(*hub, "NextOutpostSection/JoinButton"));
  Click(*hub, "GoToOutpostButton");
  ASSERT_FALSE(Messages().empty());
  EXPECT_EQ(Messages().back(), Tr(L::VikingOutposts_NotJoined));
  // Looked at right after the click with no frame in between, because the highlight lasts only a
  // short time.
  EXPECT_TRUE(realmUi->IsWidgetHighlighted(*Node(*hub, "NextOutpostSection/JoinButton")->scene_object()));
  // The flash ends after 0.8 s.
  Frames(20, 0.05);
  EXPECT_FALSE(realmUi->IsWidgetHighlighted(*Node(*hub, "NextOutpostSection/JoinButton")->scene_object()));

  // With a ticket and nothing open yet the wait is explained instead.
  Read(Record(Event(3600, true, false)));
  Frames();
  Click(*hub, "GoToOutpostButton");
  // The wait in the message is 10800 s, the 3600 s left of this event with 7200 s on top.
  EXPECT_EQ(Messages().back(), StringFormat(Tr(L::VikingOutposts_InProgress), Dynamic(3600 + 7200)));
}

TEST_F(OutpostPanelsTest, TheHubsLeaderboardsComeBackToTheHub) {
  // The same players go into the previous and the current event, so the two boards would list the
  // same name; the ShowPreviousOutpost flag is what tells them apart below.
  auto players = Players({{"Ragna", 12}});
  auto previous = std::make_unique<VikingOutpostDetails>(Event(-100, true, false, &players));
  Read(Record(Event(3600, true, true, &players, std::move(previous))));
  auto* hub = OpenHub();
  Click(*hub, "PreviousWinnerSection/DetailsButton");
  Frames(8);
  auto* board = Panel<OutpostLeaderboardPanel>(T::OutpostLeaderboardPanel);
  ASSERT_TRUE(Up(board));
  EXPECT_TRUE(board->ShowPreviousOutpost);
  EXPECT_TRUE(board->FromVikingOutpostsPanel);
  EXPECT_EQ(Node(*board, "Exit")->scene_object()->get_component<engine::ui::Sprite>()->sprite_name,
            "RE_menu_button_back");
  // Because the board was opened from the hub, its exit leads back there. Opened without the hub,
  // as in a later test, it simply closes.
  Click(*board, "Exit");
  Frames(8);
  EXPECT_TRUE(Up(hub));
  Click(*hub, "OutpostSection/DetailsButton");
  Frames(8);
  EXPECT_TRUE(Up(board));
  // The same board object is shown again, so the flag left true by the first opening has to be set
  // anew each time.
  EXPECT_FALSE(board->ShowPreviousOutpost);
}

// ---- the shipment display and the cargo hold -----------------------------------------------------------------

TEST_F(OutpostPanelsTest, AShorterRequirementReusesRowsAndHidesTheRest) {
  MakeInterface(::RealmModeType::Outpost);
  Prepare();
  Read(Record(Event(3600, true, true)));
  // The panel is fetched but not shown. The test drives a display of its own over the panel's
  // nodes, starting from a grid that holds a single template row.
  auto* cargo = panels->GetPanelAs<OutpostCargoPanel>(T::OutpostCargoPanel);
  ASSERT_NE(cargo, nullptr);
  engine::Transform* grid = Node(*cargo, "Shipment/Resources/Grid");
  ASSERT_EQ(grid->child_count(), 1);
  UIOutpostShipmentDisplay display(Node(*cargo, "Shipment/Resources"));
  // Three non-zero amounts give three rows beside the template, which stays inactive at index 0.
  // Zero amounts get no row.
  display.Populate(ConstructionCost(0, 5, 6, 7, 0, 0, 0));
  ASSERT_EQ(grid->child_count(), 4);
  EXPECT_FALSE(grid->get_child(0)->scene_object()->self_active());
  // With the template at index 0, the third row is child 3. Its address is kept to prove later
  // that the row was reused and not built again.
  engine::Transform* third = grid->get_child(3);
  display.Populate(ConstructionCost(0, 0, 0, 8, 9, 0, 0));
  ASSERT_EQ(grid->child_count(), 4);
  EXPECT_EQ(grid->get_child(3), third);
  // Only 8 and 9 are needed now, so they take over children 1 and 2. Child 3 is hidden but keeps
  // its old text "7", and the template keeps its "0": spare rows are switched off, not cleared.
  const std::vector<std::pair<bool, std::string>> rows{{false, "0"}, {true, "8"}, {true, "9"}, {false, "7"}};
  for (int i = 0; i < 4; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(grid->get_child(i)->scene_object()->self_active(), rows[i].first);
    EXPECT_EQ(TransformHelpers::FindIncludingInactive(grid->get_child(i), "Amount")
                  ->scene_object()->get_component<engine::ui::Label>()->text,
              rows[i].second);
  }
  // Child 1 showed another resource before, so a reused row must change its icon along with its
  // amount.
  EXPECT_EQ(TransformHelpers::FindIncludingInactive(grid->get_child(1), "Icon")
                ->scene_object()->get_component<engine::ui::Sprite>()->sprite_name,
            IconTypeInfo::GetIconSpriteName(ResourceType::Stone));
  // Destroying the display removes the rows it added and leaves the template, so the grid can be
  // filled afresh.
  display.Destroy();
  EXPECT_EQ(grid->child_count(), 1);
}

TEST_F(OutpostPanelsTest, TheCargoHoldGreysShortResourcesAndShipsOnlyWithEnough) {
  MakeInterface(::RealmModeType::Outpost);
  Prepare();
  Read(Record(Event(3600, true, true)));
  realm->Stock(0, 10, 19, 0, 0);
  ASSERT_TRUE(panels->TryShowOutpostCargoPanel());
  Frames(8);
  auto* cargo = Panel<OutpostCargoPanel>(T::OutpostCargoPanel);
  ASSERT_TRUE(Up(cargo));
  // Looks the label up again on each call through the row of that resource. A resource outside the
  // requirement has no row, and at() then throws.
  const auto amount = [&](ResourceType type) {
    return cargo->ShipmentDisplay().Rows().at(type)->scene_object()->find_component_below<engine::ui::Label>(true);
  };
  // 10 silver of 10 is enough (white); 19 food of 20 is short (grey).
  EXPECT_EQ(amount(ResourceType::Silver)->color, engine::Color::white());
  EXPECT_NE(amount(ResourceType::Food)->color, engine::Color::white());
  EXPECT_FALSE(Enabled(*cargo, "MakeShipmentButton"));
  Click(*cargo, "MakeShipmentButton");
  ASSERT_FALSE(Messages().empty());
  EXPECT_EQ(Messages().back(), Tr(L::CargoPanel_NotEnoughResources));
  // Stock adds to what the realm already holds: one more food turns 19 into the 20 that are
  // needed, and the 10 silver stay.
  realm->Stock(0, 0, 1, 0, 0);
  Frames();
  EXPECT_EQ(amount(ResourceType::Food)->color, engine::Color::white());
  EXPECT_TRUE(Enabled(*cargo, "MakeShipmentButton"));
  Click(*cargo, "MakeShipmentButton");
  EXPECT_EQ(Count("MakeShipment"), 1) << AllLines();
  // While an order is pending the button is off and stays silent.
  realm->Services.Blocking = true;
  // Unlike a shortage, a pending order gives no reason: the click must leave the number of
  // messages unchanged.
  Frames();
  const size_t messages = Messages().size();
  EXPECT_FALSE(Enabled(*cargo, "MakeShipmentButton"));
  Click(*cargo, "MakeShipmentButton");
  EXPECT_EQ(Messages().size(), messages);
}

TEST_F(OutpostPanelsTest, ANewShipmentCountPulsesTheCountToTwiceItsSizeAndBack) {
  MakeInterface(::RealmModeType::Outpost);
  Prepare();
  // The event is kept in a local so that the same one can be sent again with only its count
  // changed; the pulse then has no other cause.
  auto event = Event(3600, true, true);
  event.ShipmentsMade = 3;
  Read(Record(event));
  ASSERT_TRUE(panels->TryShowOutpostCargoPanel());
  Frames(8);
  auto* cargo = Panel<OutpostCargoPanel>(T::OutpostCargoPanel);
  ASSERT_TRUE(Up(cargo));
  engine::Transform* count = Node(*cargo, "ShipmentsMade/Amount");
  EXPECT_EQ(Text(*cargo, "ShipmentsMade/Amount"), "3");
  EXPECT_FLOAT_EQ(count->local_scale().x, 1.0f);
  event.ShipmentsMade = 4;
  Read(Record(event));
  // The pulse is over by the end of the loop, so the largest scale has to be collected frame by
  // frame. Ten frames of 0.05 s cover half a second.
  float largest = 0;
  for (int i = 0; i < 10; ++i) {
    Frames(1, 0.05);
    largest = std::max(largest, count->local_scale().x);
  }
  EXPECT_EQ(Text(*cargo, "ShipmentsMade/Amount"), "4");
  // The peak is checked loosely because it can fall between two frames; the resting scale
  // afterwards must be back at 1 almost exactly.
  EXPECT_NEAR(largest, 2.0f, 0.02f);
  EXPECT_NEAR(count->local_scale().x, 1.0f, 1e-4f);
}

// ---- the ordered popups of the outpost realm -----------------------------------------------------------------

TEST_F(OutpostPanelsTest, AFirstVisitShowsTheDiscoveryOnceAndTheEndShowsTheWinnerUntilConfirmed) {
  MakeInterface(::RealmModeType::Outpost);
  Prepare();
  auto event = Event(3600, true, true);
  event.IsFirstVisit = true;
  // Nothing asks for the discovery panel here; the record with its first-visit flag brings it up
  // by itself.
  Read(Record(event));
  Frames(8);
  auto* discovered = Panel<OutpostDiscoveredPanel>(T::OutpostDiscoveredPanel);
  ASSERT_TRUE(Up(discovered));
  EXPECT_EQ(Text(*discovered, "Header/Title"), StringFormat(Tr(L::Outpost_Title_IslandDiscovered), std::string("Skerry")));
  EXPECT_EQ(Text(*discovered, "TopText"),
            StringFormat(Tr(L::Outpost_Description_IslandDiscovered1), std::string("Skerry")));
  // Three children are the inactive template and one row each for the silver and the food of the
  // fixture's shipment. Closing the panel takes the two rows away again.
  EXPECT_EQ(Node(*discovered, "Shipment/Resources/Grid")->child_count(), 3);
  Click(*discovered, "Confirm");
  Frames(8);
  EXPECT_FALSE(Up(discovered));
  EXPECT_EQ(Node(*discovered, "Shipment/Resources/Grid")->child_count(), 1);
  // The record still says first visit, as a server may repeat it before it has noted the visit.
  // The panel must not come up a second time.
  Read(Record(event));
  Frames(8);
  EXPECT_FALSE(Up(discovered));

  // The end: the winner with crest and portrait; the panel cannot be pushed aside.
  auto players = Players({{"Ragna", 12}});
  Read(Record(Event(-2, true, true, &players)));
  Frames(8);
  auto* complete = Panel<OutpostCompletePanel>(T::OutpostCompletePanel);
  ASSERT_TRUE(Up(complete));
  EXPECT_EQ(Text(*complete, "Text"),
            StringFormat(Tr(L::Outpost_Description_PathfinderComplete), std::string("Skerry"), std::string("Ragna")));
  EXPECT_EQ(Text(*complete, "Details/Name"), "Ragna");
  EXPECT_EQ(Text(*complete, "ActionDesc"), StringFormat(Tr(L::Outpost_Description_Score), std::string("12")));
  // While the result waits for its confirmation, a request for another panel is refused.
  EXPECT_FALSE(panels->TryShowOutpostCargoPanel());
  ASSERT_NE(complete->CrestTexture(), nullptr);
  ASSERT_FALSE(compositors.Crests.empty());
  EXPECT_EQ(compositors.Crests.back().Attributes, players[0].CrestAttributes);
  // Without a home session to go back to, confirming closes the panel and
  // the realm stays; the textures are freed.
  ClientComponent::AlternativeSessions().clear();
  Click(*complete, "Confirm");
  Frames(8);
  EXPECT_FALSE(Up(complete));
  EXPECT_EQ(complete->CrestTexture(), nullptr);
  EXPECT_EQ(complete->PortraitTexture(), nullptr);
}

TEST_F(OutpostPanelsTest, TheOutpostCornerPanelShowsTheTimeLeftAndAsksToGoHome) {
  MakeInterface(::RealmModeType::Outpost);
  Prepare();
  Read(Record(Event(3600, true, true)));
  // The step that follows a realm load is run by hand here, and the corner panel is expected after
  // it. In the outpost realm it takes the place of the usual user panel.
  panels->PostRealmDeserialization(0, true);
  Frames(3);
  auto* corner = Panel<OutpostUserInfoPanel>(T::OutpostUserInfoPanel);
  ASSERT_TRUE(Up(corner));
  EXPECT_FALSE(Up(panels->FindCachedPanel(T::UserInfoPanel)));
  // The time left is read from the record after the frames have run, so the expected text follows
  // the clock instead of assuming 3600 s.
  EXPECT_EQ(Text(*corner, "Flag/Label"), Dynamic(realm->State.OutpostDetails()->RemainingSeconds()));
  Click(*corner, "Flag");
  Frames(8);
  EXPECT_TRUE(Up(panels->FindCachedPanel(T::ReturnToRealmPanel)));
}

// ---- the leaderboard -------------------------------------------------------------------------------------------

TEST_F(OutpostPanelsTest, StandingsTakeTheOwnCountAndSortStablyWithoutTouchingTheRecord) {
  // B and C share a count of 7, which lets the cases tell a stable sort from an unstable one.
  auto players = Players({{"A", 9}, {"B", 7}, {"Me", 5}, {"C", 7}, {"D", 2}});
  auto record = Event(3600, true, true, &players);
  struct Case {
    bool Current;
    const char* Player;
    int32_t Own;
    std::vector<std::string> Shown;
  };
  // The own entry takes the record's count and moves; equal counts keep the
  // server's order; without an own entry, or on the previous outpost, the
  // list is the server's.
  for (const Case& c : {Case{true, "Me", 8, {"A9", "Me8", "B7", "C7", "D2"}},
                        Case{true, "Me", 7, {"A9", "B7", "Me7", "C7", "D2"}},
                        Case{true, "Me", 1, {"A9", "B7", "C7", "D2", "Me1"}},
                        Case{true, "Nobody", 8, {"A9", "B7", "Me5", "C7", "D2"}},
                        Case{false, "Me", 8, {"A9", "B7", "Me5", "C7", "D2"}}}) {
    // The own count travels in the record, apart from the list. With 7, Me rises from 5 into the
    // tie and lands between B and C, the order the server sent; with 8 it passes both, and with 1
    // it drops below D.
    record.ShipmentsMade = c.Own;
    std::vector<std::string> shown;
    for (const auto& entry : OutpostLeaderboardPanel::ShownStandings(record, c.Current, c.Player))
      shown.push_back(entry.Name + std::to_string(entry.ActionCount));
    EXPECT_EQ(shown, c.Shown) << c.Player << " " << c.Own << " " << c.Current;
    // Checked after every case because the record is shared by all of them: a sort in place would
    // also spoil the input of the next case.
    EXPECT_EQ(record.PlayersDetails()[2].Name, "Me");
    EXPECT_EQ(record.PlayersDetails()[2].ActionCount, 5);
  }
}

TEST_F(OutpostPanelsTest, TheBoardListsTheTopTenWithTheOwnCountAndLeavesTheRecordAsSent) {
  // The avatar's name is what marks one entry of the list as the player's own, so it must be set
  // before the board is opened.
  auto avatar = std::make_unique<VorudizovEdade::AvatarSettings>(nullptr, nullptr);
  avatar->Name = "Me";
  realm->State.SetAvatarSettings(VorudizovEdade::MakeRecordPtr(std::move(avatar)));
  std::vector<std::pair<std::string, int32_t>> entries;
  // Counts fall by two from 40 to 14. Entry 12, renamed to Me, has 16 and would stand thirteenth,
  // outside the ten rows shown.
  for (int i = 0; i < 14; ++i) entries.emplace_back("Lord" + std::to_string(i), 40 - 2 * i);
  entries[12].first = "Me";
  auto players = Players(entries);
  auto record = Event(3600, true, true, &players);
  record.ShipmentsMade = 35;
  Read(Record(record));
  ASSERT_TRUE(panels->TryShowOutpostLeaderboardPanel(false, false));
  Frames(8);
  auto* board = Panel<OutpostLeaderboardPanel>(T::OutpostLeaderboardPanel);
  ASSERT_TRUE(Up(board));
  const auto rows = Standings(*board);
  // Fourteen entries are cut to ten, and the cut must come after the own count is put in and
  // sorted; otherwise Me would be missing from the board.
  ASSERT_EQ(rows.size(), 10u);
  for (int i = 0; i < 10; ++i) EXPECT_EQ(rows[i].substr(0, rows[i].find(' ')), std::to_string(i + 1));
  // The player's latest 35 places it fourth, after 40, 38 and 36.
  EXPECT_EQ(rows[2], "3 Lord2 36");
  EXPECT_EQ(rows[3], "4 Me 35");
  // With Me in fourth place the others move down by one, so Lord8 with 24 is last and Lord9 with
  // 22 drops out.
  EXPECT_EQ(rows[9], "10 Lord8 24");
  EXPECT_TRUE(Shown(*board, "ShipmentsMade"));
  EXPECT_EQ(Text(*board, "ShipmentsMade/Amount"), "35");
  EXPECT_EQ(Node(*board, "Exit")->scene_object()->get_component<engine::ui::Sprite>()->sprite_name,
            "RE_panel_cancel_button");
  // The record keeps the server's order and counts.
  const auto& kept = realm->State.OutpostDetails()->PlayersDetails();
  // All fourteen entries are compared, including Me at index 12 with its 16, not only the ten that
  // were shown.
  for (int i = 0; i < 14; ++i) {
    EXPECT_EQ(kept[static_cast<size_t>(i)].Name, entries[static_cast<size_t>(i)].first);
    EXPECT_EQ(kept[static_cast<size_t>(i)].ActionCount, entries[static_cast<size_t>(i)].second);
  }
  // Closing takes the rows away; no hub to go back to.
  Click(*board, "Exit");
  Frames(8);
  EXPECT_TRUE(board->Rows().empty());
  EXPECT_FALSE(Up(panels->FindCachedPanel(T::VikingOutpostsPanel)));
}

TEST_F(OutpostPanelsTest, ThePreviousBoardOfAnEndedEventIsTheCurrentRecordWithoutTheOwnCount) {
  auto current = Players({{"Now1", 4}, {"Now2", 3}});
  auto old = Players({{"Old", 9}});
  auto previous = std::make_unique<VikingOutpostDetails>(Event(-9000, true, false, &old));
  // The event is over and no outpost is open, while an older event hangs below it. The previous
  // board must then show this record's players and not the one named Old.
  Read(Record(Event(-10, true, false, &current, std::move(previous))));
  ASSERT_TRUE(panels->TryShowOutpostLeaderboardPanel(true, false));
  Frames(8);
  auto* board = Panel<OutpostLeaderboardPanel>(T::OutpostLeaderboardPanel);
  ASSERT_TRUE(Up(board));
  EXPECT_EQ(Standings(*board), (std::vector<std::string>{"1 Now1 4", "2 Now2 3"}));
  // The own count belongs to the current board, so its block is hidden on this one.
  EXPECT_FALSE(Shown(*board, "ShipmentsMade"));
}

TEST_F(OutpostPanelsTest, BeforeTheRecordTheBoardWaitsThenBuildsItsRowsInTheFirstFrame) {
  ASSERT_TRUE(panels->TryShowOutpostLeaderboardPanel(false, false));
  Frames(8);
  auto* board = Panel<OutpostLeaderboardPanel>(T::OutpostLeaderboardPanel);
  ASSERT_TRUE(Up(board));
  EXPECT_EQ(Count("UpdateVikingOutpostDetails"), 1) << AllLines();
  EXPECT_TRUE(Shown(*board, "UpdatingSection"));
  EXPECT_FALSE(Shown(*board, "MainSection"));
  EXPECT_TRUE(board->Rows().empty());
  auto players = Players({{"A", 3}, {"B", 2}, {"C", 1}});
  Read(Record(Event(3600, true, true, &players)));
  // One very short frame is enough: the rows must exist at once, even though their slide-in has
  // barely begun.
  Frames(1, 0.01);
  EXPECT_EQ(board->Rows().size(), 3u);
  EXPECT_TRUE(Shown(*board, "MainSection"));
}

// ---- pictures --------------------------------------------------------------------------------------------------

TEST_F(OutpostPanelsTest, PictureOfTheHubWithAPreviousWinner) {
  // The skip leaves the test at once, so nothing below runs on a machine that cannot draw.
  if (!ui().can_render()) GTEST_SKIP() << "no renderer";
  auto players = Players({{"Ragna", 12}});
  auto previous = std::make_unique<VikingOutpostDetails>(Event(-100, true, false, &players));
  Read(Record(Event(5400, false, true, nullptr, std::move(previous))));
  auto* hub = OpenHub();
  ASSERT_TRUE(Up(hub));
  Frames(2);
  framework_test::ExpectMatchesKeptPicture(ui().render(), "outpost_hub");
}

TEST_F(OutpostPanelsTest, PictureOfTheCargoHold) {
  if (!ui().can_render()) GTEST_SKIP() << "no renderer";
  MakeInterface(::RealmModeType::Outpost);
  Prepare();
  auto event = Event(5400, true, true, nullptr, nullptr, ConstructionCost(0, 10, 20, 15, 5, 0, 0));
  event.ShipmentsMade = 6;
  Read(Record(event));
  // Silver and food are covered, 12 of 10 and 20 of 20, while 3 and 9 cannot cover both the 15 and
  // the 5. The picture therefore holds white and grey amounts together.
  realm->Stock(0, 12, 20, 3, 9);
  ASSERT_TRUE(panels->TryShowOutpostCargoPanel());
  Frames(10);
  framework_test::ExpectMatchesKeptPicture(ui().render(), "outpost_cargo");
}

TEST_F(OutpostPanelsTest, PictureOfTheLeaderboard) {
  if (!ui().can_render()) GTEST_SKIP() << "no renderer";
  std::vector<std::pair<std::string, int32_t>> entries;
  for (int i = 0; i < 12; ++i) entries.emplace_back("Lord" + std::to_string(i + 1), 30 - 2 * i);
  auto players = Players(entries);
  auto event = Event(5400, true, true, &players);
  event.ShipmentsMade = 7;
  Read(Record(event));
  ASSERT_TRUE(panels->TryShowOutpostLeaderboardPanel(false, false));
  // More frames than in the other tests, so that the rows have time to slide in before the picture
  // is taken.
  Frames(30);
  framework_test::ExpectMatchesKeptPicture(ui().render(), "outpost_leaderboard");
}

// Checks the slide-in as a plain calculation from the number of rows and the time left, with no
// panel or fixture. An offset of 1 means a row has not started and 0 means it is in place.
TEST(OutpostLeaderboardSlideIn, EachRowSlidesInDuringItsOwnTenthOfASecond) {
  struct Case {
    int32_t Rows;
    float Left;
    std::vector<float> Offsets;
  };
  // The value halfway through a row's own tenth: sin(π/4) is about 0.707, and its fourth power is
  // 0.25.
  const float quarter = std::pow(std::sin(0.5f * 3.14159265f / 2), 4.0f);
  // The time left counts down from 1. With 0.95 left, row 0 is in place, row 1 is halfway and row
  // 2 has not begun; at 0.85 row 2 is halfway. Row 9 of ten has its turn between 0.2 and 0.1, so
  // 0.15 is its middle. No rows give an empty list.
  for (const Case& c : {Case{3, 0.95f, {0, quarter, 1}}, Case{3, 0.85f, {0, 0, quarter}}, Case{3, 0.75f, {0, 0, 0}},
                        Case{10, 0.15f, {0, 0, 0, 0, 0, 0, 0, 0, 0, quarter}}, Case{10, 0.05f, std::vector<float>(10, 0)}, Case{10, 0.0f, std::vector<float>(10, 0)},
                        Case{0, 0.5f, {}}}) {
    const auto offsets = OutpostLeaderboardPanel::SlideInOffsets(c.Rows, c.Left);
    // The sizes must match before the loop, since it indexes both lists by the length of the
    // first.
    ASSERT_EQ(offsets.size(), c.Offsets.size());
    for (size_t i = 0; i < offsets.size(); ++i) EXPECT_NEAR(offsets[i], c.Offsets[i], 1e-3f) << c.Rows << " " << c.Left << " " << i;
  }
}

}  // namespace
}  // namespace realm_ui_test
