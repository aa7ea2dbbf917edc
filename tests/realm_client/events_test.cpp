/*
 * Drives the client's realm state through its events and checks what reaches the surrounding
 * services. SceneRealm supplies the state together with recording doubles: messages, panel calls,
 * icons and the command lines sent out pile up in lists under Services, and the tests compare
 * those lists. Read feeds in server text, which starts or ends the tutorial or delivers battle
 * results. The lists keep growing within a test, so later expectations include or step over
 * earlier entries.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "quests/shared/PVPRank.h"
#include "quests/shared/PortraitConfig.h"
#include "realm/client/ClientRealm.h"
#include "tests/support/scene_doubles.h"
#include "tuning/CrestConfig.h"
#include "tutorial/client/ClientRealmTutorial.h"

namespace realm_client_testing {
namespace {

using VorudizovEdade::RealmServerMessageType;
using L = ::LocalizedStringID;

// A stream that starts the tutorial at its first command.
const char* const kTutorialStream = "7\n0 0 10 0\na\n";

// The cast is unchecked: it holds for icons made by the test doubles, and the pointer must not be
// null.
std::string Text(const std::shared_ptr<AnimatedIcon2D>& icon) {
  return static_cast<const TestIcon&>(*icon).What;
}

TEST(EventsTest, MessagesWaitForTheTutorialUnlessTheyAreMeantForIt) {
  SceneRealm realm;
  // An empty text and L::None are dropped without a trace, which is why the list below starts with
  // "plain".
  realm.State.ShowMessage("");
  realm.State.ShowMessage(L::None);
  // The open overlay shows up as the first word of the recorded bar options.
  realm.Services.Panels.Overlay = true;
  // The last argument turns truncation off, so the options end after the 2 seconds; the call by
  // text id uses the defaults and gets 0 seconds with truncation.
  realm.State.ShowMessage("plain", false, 2.0f, false);
  realm.State.ShowMessage(L::Quarry_Message_CantProspect);
  EXPECT_EQ(realm.Services.Messages,
            (std::vector<std::string>{"plain", "There is nothing to prospect here."}));
  EXPECT_EQ(realm.Services.BarOptions,
            (std::vector<std::string>{"overlay,2.000000", "overlay,0.000000,truncate"}));

  realm.Read(kTutorialStream);
  ASSERT_TRUE(realm.State.TutorialActive());
  realm.State.ShowMessage("dropped");
  realm.State.OnProspectingFailed();
  realm.State.ShowMessage("for the tutorial", true);
  EXPECT_EQ(realm.Services.Messages.back(), "for the tutorial");
  // Two messages came before the tutorial and one was marked for it. The plain message and the
  // prospecting failure were neither shown nor queued.
  EXPECT_EQ(realm.Services.Messages.size(), 3u);
}

TEST(EventsTest, BroadcastsNameTextsInAnyCaseAndTheMessageOfTheDayWaitsForNoTutorial) {
  SceneRealm realm;
  // The lower-case name still finds the text of Quarry_Message_CantProspect; a message that names
  // no text, such as "live" below, is shown as it stands.
  realm.State.OnIncomingOperationsMessage("quarry_message_cantprospect",
                                          RealmServerMessageType::LiveOpsMessage);
  realm.State.OnIncomingOperationsMessage("Line one\nLine two", RealmServerMessageType::MotdMessage);
  EXPECT_EQ(realm.Services.LiveOps,
            std::vector<std::string>{"There is nothing to prospect here.|normal,10.000000,truncate"});
  EXPECT_EQ(realm.Services.Panels.Calls, std::vector<std::string>{"Motd:Line one\nLine two"});
  // This stops the test if no accept callback was handed over, because the next line calls it.
  ASSERT_TRUE(realm.Services.Panels.MotdAccept);
  realm.Services.Panels.MotdAccept(nullptr);  // accepting does nothing

  // During the tutorial the message of the day is neither shown nor kept;
  // live operations still are.
  realm.Read(kTutorialStream);
  realm.State.OnIncomingOperationsMessage("motd", RealmServerMessageType::MotdMessage);
  realm.State.OnIncomingOperationsMessage("live", RealmServerMessageType::LiveOpsMessage);
  EXPECT_EQ(realm.Services.Panels.Calls.size(), 1u);
  EXPECT_EQ(realm.Services.LiveOps.back(), "live|normal,10.000000,truncate");
  // A second "a" command finishes the tutorial. The count of 1 afterwards shows that the message
  // of the day was not held back for later.
  realm.Read("a\n");  // the tutorial is over
  EXPECT_EQ(realm.Services.Panels.Calls.size(), 1u);
}

TEST(EventsTest, PickupValuesAreShownWithTheResourcesMultiplier) {
  SceneRealm realm;
  const GridCell& cell = *realm.Grid.Cell(3, 4);
  const struct {
    ResourceType resource;
    int32_t value;
    // A null text means that no icon may appear. Silver, Food, Wood and Honour are shown tenfold,
    // so 5 silver reads 50, while Gold and CraftingMaterial keep their value.
    const char* shown;
  } cases[] = {{ResourceType::Silver, 5, "Pickup:50"}, {ResourceType::Gold, 5, "Pickup:5"},
               {ResourceType::Food, 2, "Pickup:20"},   {ResourceType::Wood, 1, "Pickup:10"},
               {ResourceType::Honour, 3, "Pickup:30"}, {ResourceType::CraftingMaterial, 2, "Pickup:2"},
               {ResourceType::Soldier, 5, nullptr},    {ResourceType::SilverBracelets, 5, nullptr}};
  for (const auto& c : cases) {
    // Clearing lets each row count its own icon; otherwise the size check would see those of
    // earlier rows.
    realm.Services.Interface.Shown.clear();
    realm.State.ShowPickupValue(c.resource, cell, c.value);
    if (!c.shown) {
      EXPECT_TRUE(realm.Services.Interface.Shown.empty()) << static_cast<int>(c.resource);
      continue;
    }
    ASSERT_EQ(realm.Services.Interface.Shown.size(), 1u);
    EXPECT_EQ(Text(realm.Services.Interface.Shown[0]), c.shown);
  }
  // Cell 3, 4 maps to x = 3 and z = 4, and the display starts at height 10.
  EXPECT_EQ(realm.Services.CellDisplays.PickupStart, (engine::Vector3{3.0f, 10.0f, 4.0f}));

  // Without an interface nothing is shown and nothing fails.
  realm.Services.WithInterface = false;
  realm.State.ShowPickupValue(ResourceType::Gold, cell, 1);
}

TEST(EventsTest, PutOutFireIconsShowOncePerCellAndHideOnlyWhereShown) {
  SceneRealm realm;
  GridCell* cell = realm.Grid.Cell(2, 2);
  // Hiding on a cell without icons must not ask the interface to remove anything.
  realm.State.HideExtinguishedStructureIcons(cell);
  EXPECT_TRUE(realm.Services.Interface.Removed.empty());
  realm.State.ShowExtinguishedStructureIcons(cell, realm.Grid.Cell(1, 1), realm.Grid.Cell(5, 5));
  // The first cell is the key. A second call for it adds no icon, even with different neighbouring
  // cells.
  realm.State.ShowExtinguishedStructureIcons(cell, nullptr, realm.Grid.Cell(5, 5));
  ASSERT_EQ(realm.Services.Interface.Shown.size(), 1u);
  EXPECT_EQ(Text(realm.Services.Interface.Shown[0]), "Extinguished:2,2");
  EXPECT_TRUE(realm.State.HasExtinguishedStructureIcons(cell));
  realm.State.HideExtinguishedStructureIcons(cell);
  // The comparison is by address: the very icon that was shown has to be removed, not an equal
  // one.
  EXPECT_EQ(realm.Services.Interface.Removed,
            std::vector<const AnimatedIcon2D*>{realm.Services.Interface.Shown[0].get()});
  EXPECT_FALSE(realm.State.HasExtinguishedStructureIcons(cell));
}

TEST(EventsTest, ArrowsPointFromTheFromCellOnScreen) {
  // d = from - to on the screen; 0 degrees when it points to -x.
  EXPECT_FLOAT_EQ(ClientRealmState::ArrowAngle({0, 0, 0}, {10, 0, 0}), 0.0f);
  EXPECT_FLOAT_EQ(ClientRealmState::ArrowAngle({10, 0, 0}, {0, 0, 0}), 180.0f);
  // Depth decides the sign: a from-cell further away than the to-cell turns
  // the arrow negative.
  EXPECT_FLOAT_EQ(ClientRealmState::ArrowAngle({0, 0, 5}, {5, 0, 0}), -45.0f);
  EXPECT_FLOAT_EQ(ClientRealmState::ArrowAngle({0, 0, 0}, {5, 0, 5}), 45.0f);
  // This is the cross product on the ground plane, a.z * b.x - a.x * b.z = 12 - 6 = 6; the heights
  // 2 and 5 play no part.
  EXPECT_FLOAT_EQ(ClientRealmState::AngleDir2D({1, 2, 3}, {4, 5, 6}), 3.0f * 4.0f - 1.0f * 6.0f);

  SceneRealm realm;
  realm.State.ShowArrowIcon(realm.Grid.Cell(1, 1), realm.Grid.Cell(2, 1), "Path");
  const RecordingInterface& ui = realm.Services.Interface;
  // The icon belongs to the to-cell. Going from 1, 1 to 2, 1 runs along +x, which is the 0 degree
  // case above.
  EXPECT_EQ(ui.IconCell, realm.Grid.Cell(2, 1));
  EXPECT_EQ(ui.IconId, "Path");
  EXPECT_EQ(ui.IconStyle.Sprite, ::IconType::Arrow);
  EXPECT_TRUE(ui.IconStyle.CircularFrame);
  EXPECT_TRUE(ui.IconStyle.Interactive);
  EXPECT_FALSE(ui.IconStyle.HandlePress);
  EXPECT_FLOAT_EQ(ui.IconStyle.Angle, 0.0f);
}

TEST(EventsTest, TheArmysFirstBattleProblemIsTold) {
  SceneRealm realm;
  // No army has been given yet, so the complaint about fewer than 5 units comes first.
  realm.State.ShowCannotGoToBattleMessage();
  GiveArmy(realm.State, 5);
  realm.State.UnitsHealingTimers[3] = std::nullopt;
  // With five units the size check passes, and the disconnected unit 4 is reported. The call adds
  // one message, although unit 3 has a healing timer entry as well.
  realm.State.MilitaryConfig->GetUnit(4)->IsDisconnected(true);
  realm.State.ShowCannotGoToBattleMessage();
  EXPECT_EQ(realm.Services.Messages,
            (std::vector<std::string>{"Your army needs at least 5 units to fight.",
                                      "Some of your units' buildings are disconnected from a Castle."}));
}

TEST(EventsTest, ConfirmedBattleResultsAreAcknowledgedAndOnlyRankedDuelsMoveTheScore) {
  SceneRealm realm;
  // Without results there is nothing to acknowledge, so no line may be sent.
  realm.State.OnUserConfirmedBattleResults();
  EXPECT_TRUE(realm.Services.Lines.empty());

  PVPRank rank;
  rank.Set(3, 1);
  // The rank is sent again ahead of each battle, so every comparison starts from the same score
  // and not from the one the previous duel left.
  const std::string rankStream = "h\n" + PVPRank::Serialize(rank) + "\n";
  realm.Read(rankStream + "8\nduel1 True False False 10 False 1 False False 0 0 0 0 Rider True\na\n");
  ASSERT_NE(realm.State.BattleResults(), nullptr);
  realm.State.OnUserConfirmedBattleResults();
  EXPECT_EQ(realm.Services.Lines, std::vector<std::string>{"AcknowledgeBattleResult;duel1"});
  EXPECT_EQ(realm.State.DuelRank()->ScoreRaw(), rank.ScoreRaw());
  // Confirming also clears the results.
  EXPECT_EQ(realm.State.BattleResults(), nullptr);

  // Apart from the id, this battle differs from duel1 in its last word: with True the score
  // stayed, with False it rises by one.
  realm.Read(rankStream + "8\nduel2 True False False 10 False 1 False False 0 0 0 0 Rider False\na\n");
  realm.State.OnUserConfirmedBattleResults();
  EXPECT_EQ(realm.State.DuelRank()->ScoreRaw(), rank.ScoreRaw() + 1);

  // A battle without an opponent player is no duel.
  realm.Read(rankStream + "8\nm1 True False False 10 False 1 False False 0 0 0 0 __EMPTY__ False\na\n");
  realm.State.OnUserConfirmedBattleResults();
  EXPECT_EQ(realm.State.DuelRank()->ScoreRaw(), rank.ScoreRaw());
  // The acknowledgement is sent for this battle too, even though the score does not move.
  EXPECT_EQ(realm.Services.Lines.back(), "AcknowledgeBattleResult;m1");
}

TEST(EventsTest, ButtonClicksReachTheTutorialAndTheInterface) {
  SceneRealm realm;
  engine::SceneObject* button = nullptr;
  realm.State.GlobalOnButtonClicked(button);
  // The interface hears of the click in any case, the tutorial only once it is running. The button
  // is null throughout, so the forwarding must not depend on a real object.
  EXPECT_TRUE(realm.Services.Tutorial.Calls.empty());  // no tutorial
  EXPECT_EQ(realm.Services.Interface.Calls, std::vector<std::string>{"Button"});
  realm.Read(kTutorialStream);
  realm.State.GlobalOnButtonClicked(button);
  EXPECT_EQ(realm.Services.Tutorial.Calls, std::vector<std::string>{"Button"});
  EXPECT_FALSE(realm.State.TutorialBlocksButton(nullptr));
}

TEST(EventsTest, PortraitAndCrestChoicesAreKeptShownAndSent) {
  SceneRealm realm;
  const PortraitConfig portrait = PortraitConfig::CreateDefaultSetup(false);
  realm.State.SetPortraitSetup(portrait);
  CrestConfig crest = *CrestConfig::Deserialize(CrestConfig::BlackSerializedCrest);
  realm.State.SetCrestSetup(crest);
  // The chosen setups are read through ClientRealm itself, not through this realm's state.
  EXPECT_EQ(PortraitConfig::Serialize(ClientRealm::AvatarPortraitConfig()),
            PortraitConfig::Serialize(portrait));
  EXPECT_EQ(CrestConfig::Serialize(ClientRealm::AvatarCrestConfig()),
            std::string(CrestConfig::BlackSerializedCrest));
  // The two choices together leave a single Avatar call, while each sends its own command line
  // below.
  EXPECT_EQ(realm.Services.Panels.Calls, std::vector<std::string>{"Avatar"});
  EXPECT_EQ(
      realm.Services.Lines,
      (std::vector<std::string>{"ApplyPortraitSettings;" + PortraitConfig::Serialize(portrait),
                                "ApplyCrestSettings;" + std::string(CrestConfig::BlackSerializedCrest)}));
  // These setups outlive the realm of this test, so they are put back to defaults to keep later
  // tests independent of it.
  ClientRealm::AvatarPortraitConfig() = PortraitConfig();
  ClientRealm::AvatarCrestConfig() = CrestConfig();
}

TEST(EventsTest, HeroesAndOutpostUpdatesAreAskedFor) {
  SceneRealm realm;
  // The -1 goes into the command line unchanged.
  realm.State.UpdateHeroes(-1);
  realm.State.UpdateVikingOutpost();
  EXPECT_EQ(realm.Services.Lines,
            (std::vector<std::string>{"UpdateHeroesDetails;-1", "UpdateVikingOutpostDetails"}));
  // Asking does not make the details available; no answer has been read in this test.
  EXPECT_FALSE(realm.State.HeroesDetailsAvailable());
}

}  // namespace
}  // namespace realm_client_testing
