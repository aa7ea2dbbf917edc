/*
 * Drives the client quest trackers through the reward cycle: read a section, offer a finished
 * quest, dismiss its popup, send the acceptance order. One recording object serves as both order
 * sink and presenter, so a test can block an offer by setting a field and then read back what was
 * shown and sent. The tracker clears a quest's pending flag when the popup opens, not when the
 * order goes out. Later sections can repeat that flag, so the tests also check that a shown quest
 * isn't offered twice.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "quests/client/ClientRealmQuests.h"
#include "base/TextReader.h"

namespace {

using namespace ZarizadirEzoder;

// Records every order line as the client realm state would send it, and
// answers the interface questions from plain fields.
struct RecordingClient : QuestOrderSink, QuestRewardPresenter {
  std::vector<std::string> Orders;
  std::vector<std::string> Shown;
  bool ActivePanel = false;
  bool CameraControllable = true;
  bool BattleResults = false;
  bool AcceptShow = true;
  // Key of the quest whose popup is up. Nothing clears it on dismissal, so tests reset it by hand.
  std::optional<std::string> Label;

  void IssueQuestRewardsCollectedOrder(const std::string& questKey) override {
    Orders.push_back("QuestRewardAccepted;" + questKey);
  }
  bool HasActivePanel() const override { return ActivePanel; }
  bool IsCameraControllable() const override { return CameraControllable; }
  bool HasBattleResultsToShow() const override { return BattleResults; }
  std::optional<std::string> ActiveRewardsQuestNameLabel() const override { return Label; }
  bool ShowQuestAdvisor(const std::string& questKey, const VorudizovEdade::QuestRewards&) override {
    // A refusal leaves Shown and Label untouched, and the tracker must then keep the reward
    // pending.
    if (!AcceptShow) return false;
    Shown.push_back(questKey);
    // The popup records the quest it shows.
    Label = questKey;
    return true;
  }
};

// Takes the shared base type, so the client trackers are filled through the same reader as their
// bases. The overload below does the same for battle quests.
void Read(VorudizovEdade::SharedRealmQuests& quests, const std::string& text) {
  StringTextReader reader(text);
  quests.Initialise(reader);
}
void Read(VorudizovEdade::SharedBattleQuests& quests, const std::string& text) {
  StringTextReader reader(text);
  quests.Initialise(reader);
}

TEST(ClientRealmQuests, OffersCompleteQuestsOneAtATime) {
  RecordingClient client;
  // The same object is passed as sink and as presenter; no realm is needed for these checks.
  ClientRealmQuests quests(nullptr, client, client);
  // Realm_Level2_Quest1 incomplete with rewards pending (not offered), then
  // two complete quests with rewards pending.
  Read(quests, "Version1 True False 0 3 L2Q1 True False 0 L2Q2 True True 1 L2Q3 True True 3");

  EXPECT_TRUE(quests.TryShowQuestReports());
  EXPECT_EQ(client.Shown, std::vector<std::string>{"Realm_Level2_Quest2"});
  EXPECT_FALSE(quests.ActiveQuests()[1]->RewardsPending());
  // While the first popup is up, the next call finds the panel active.
  client.ActivePanel = true;
  EXPECT_FALSE(quests.TryShowQuestReports());

  // A state message during the celebration repeats the pending flag: the
  // shown quest stays offered, not pending.
  Read(quests, "Version1 True False 0 1 L2Q2 True True 1");
  EXPECT_FALSE(quests.ActiveQuests()[1]->RewardsPending());
  EXPECT_TRUE(quests.ActiveQuests()[2]->RewardsPending());

  client.ActivePanel = false;
  client.Label.reset();
  quests.OnCelebrationPanelDismissed();
  // The first dismissal sends the order and clears the offering, so a second one must not accept
  // the same reward again.
  quests.OnCelebrationPanelDismissed();
  EXPECT_EQ(client.Orders, std::vector<std::string>{"QuestRewardAccepted;Realm_Level2_Quest2"});
  EXPECT_EQ(quests.QuestOffering(), nullptr);

  EXPECT_TRUE(quests.TryShowQuestReports());
  EXPECT_EQ(client.Shown.back(), "Realm_Level2_Quest3");
  // Label still names the quest at this point, unlike in the first round, and the order is sent
  // all the same.
  quests.OnCelebrationPanelDismissed();
  EXPECT_EQ(client.Orders.back(), "QuestRewardAccepted;Realm_Level2_Quest3");
  EXPECT_EQ(client.Orders.size(), 2u);

  client.Label.reset();
  EXPECT_FALSE(quests.TryShowQuestReports());
  quests.OnCelebrationPanelDismissed();
  EXPECT_EQ(client.Orders.size(), 2u);
}

TEST(ClientRealmQuests, NoOfferWhileTheInterfaceIsBusy) {
  struct Case {
    bool activePanel, camera, accept;
  };
  // Each row blocks the offer in one way: a panel is open, the camera can't be controlled, or the
  // presenter refuses the popup.
  const Case cases[] = {{true, true, true}, {false, false, true}, {false, true, false}};
  for (const auto& c : cases) {
    RecordingClient client;
    client.ActivePanel = c.activePanel;
    client.CameraControllable = c.camera;
    client.AcceptShow = c.accept;
    ClientRealmQuests quests(nullptr, client, client);
    EXPECT_FALSE(quests.TryShowQuestReports());  // no list yet
    Read(quests, "Version1 True False 0 2 L2Q2 True True 1 L2Q3 True True 3");
    EXPECT_FALSE(quests.TryShowQuestReports());
    // The third row matters most here: a quest was picked and then refused, and its reward must
    // not be lost.
    EXPECT_TRUE(quests.ActiveQuests()[0]->RewardsPending());
    EXPECT_TRUE(quests.ActiveQuests()[1]->RewardsPending());
    quests.OnCelebrationPanelDismissed();
    EXPECT_TRUE(client.Orders.empty());
  }
}

TEST(ClientRealmQuests, StateValueOrsTheSums) {
  RecordingClient client;
  ClientRealmQuests quests(nullptr, client, client);
  EXPECT_EQ(quests.StateValue(), 0u);
  // Realm_Level2_Quest3 targets 3 and Realm_Level12_Quest3 targets 5.
  Read(quests, "Version1 True False 0 2 L2Q3 False True 3 L12Q3 False False 2");
  // (complete 1, progress 3, target 3) and (0, 2, 5).
  EXPECT_EQ(quests.StateValue(), 0x0002000100080005ull);
}

TEST(ClientBattleQuests, OffersOnlyWithoutPendingBattleResults) {
  RecordingClient client;
  ClientBattleQuests quests(nullptr, client, client);
  EXPECT_EQ(quests.StateValue(), 0u);
  EXPECT_FALSE(quests.TryShowQuestReports());
  Read(quests,
       "True 1 Quest_A Ordered 2 1 Gold 40 True "
       "M1 M1_Name 1 -1 -1 Sheep None 0 True 1 "
       "M2 M2_Name 3 -1 -1 Sheep None 0 True 3");
  // Targets 1 + 3 = 4 go to bit 16 and progress 1 + 3 = 4 to the low bits. The 2 at bit 32 matches
  // the two completed objectives; unlike the realm value, nothing is set from bit 48.
  EXPECT_EQ(quests.StateValue(), (4ull << 16) | (2ull << 32) | 4ull);

  // Each gate is closed alone and reopened, so every refusal has one cause and the final offer
  // shows that a refusal uses nothing up.
  client.BattleResults = true;
  EXPECT_FALSE(quests.TryShowQuestReports());
  client.BattleResults = false;
  client.CameraControllable = false;
  EXPECT_FALSE(quests.TryShowQuestReports());
  client.CameraControllable = true;
  EXPECT_TRUE(quests.TryShowQuestReports());
  EXPECT_EQ(client.Shown, std::vector<std::string>{"Quest_A"});
  EXPECT_FALSE(quests.ActiveBattleQuest->RewardsPending());

  // The same quest arrives again, still pending, while its popup shows.
  Read(quests, "True 1 Quest_A Ordered 1 1 Gold 40 True M1 M1_Name 1 -1 -1 Sheep None 0 True 1");
  EXPECT_FALSE(quests.ActiveBattleQuest->RewardsPending());
  // ActivePanel is false throughout this test, so the open panel is not what stops a second offer.
  EXPECT_FALSE(quests.TryShowQuestReports());

  quests.OnCelebrationPanelDismissed();
  quests.OnCelebrationPanelDismissed();
  EXPECT_EQ(client.Orders, std::vector<std::string>{"QuestRewardAccepted;Quest_A"});
}

}  // namespace
