// The battle menus over the realm state and the realm's panel manager: the
// battle type menu the menu bar's battles button opens, the post-battle
// panel the realm opens by itself for a battle's results, with its stages
// and their pacing, and the two friendly duel prompts with their countdowns.
#include <gtest/gtest.h>

#include <array>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "base/CompositeFormat.h"
#include "engine/ui/controls.h"
#include "engine/ui/label.h"
#include "engine/ui/sprite.h"
#include "quests/shared/FriendsDetails.h"
#include "shell/UIButtonClick.h"
#include "tests/ui_framework/golden_image.h"
#include "tests/ui_realm/realm_ui_fixture.h"
#include "tuning/CompletedBattleInfo.h"
#include "tuning/MilitaryConfig.h"
#include "tuning/UnitTypeInfo.h"
#include "ui/framework/Localize.h"
#include "ui/realm/BattleTypePanel.h"
#include "ui/realm/FriendlyDuelPanels.h"
#include "ui/realm/PostBattlePanel.h"
#include "ui/realm/RealmMenuPanel.h"

namespace realm_ui_test {
namespace {

using L = LocalizedStringID;
using Stage = PostBattlePanel::AnimStage;

// The widget highlights as the panels ask for them.
class HighlightsUi : public UIManager {
 public:
  using UIManager::UIManager;
  void HighlightWidget(engine::SceneObject& widget, bool on, float, float, float) override {
    if (on)
      Highlighted.insert(widget.name());
    else
      Highlighted.erase(widget.name());
  }
  bool IsWidgetHighlighted(const engine::SceneObject& widget) const override {
    return Highlighted.contains(widget.name());
  }
  std::set<std::string> Highlighted;
};

class BattleMenusTest : public RealmUiTest {
 protected:
  void SetUp() override {
    RealmUiTest::SetUp();
    Drop();
    realm = std::make_unique<InterfaceRealm>(::RealmModeType::Normal);
    auto ui = std::make_unique<HighlightsUi>(&realm->State);
    highlights = ui.get();
    realmUi = std::move(ui);
    panels = std::make_unique<TestPanels>(realmUi.get(), nullptr, &realm->State);
    realmUi->SetPanelManager(panels.get());
    realm->Services.Ui = realmUi.get();
    realm->Services.Panels = panels.get();
  }
  void Read(const std::string& stream) {
    StringTextReader reader(stream);
    realm->State.DeserializeState(reader);
  }
  static void Click(const engine::Component* widget) {
    ASSERT_NE(widget, nullptr);
    widget->scene_object()->get_component<UIButtonClick>()->Execute();
  }
  engine::SceneObject* Node(GamePanel* panel, const std::string& name) {
    engine::Transform* found = panel ? TransformHelpers::FindIncludingInactive(panel->Transform(), name) : nullptr;
    return found ? found->scene_object() : nullptr;
  }
  std::string Text(GamePanel* panel, const std::string& name) {
    engine::SceneObject* node = Node(panel, name);
    auto* label = node ? node->get_component<engine::ui::Label>() : nullptr;
    return label ? label->text : "<no label " + name + ">";
  }
  bool Active(GamePanel* panel, const std::string& name) {
    engine::SceneObject* node = Node(panel, name);
    return node && node->active_in_tree();
  }
  const Strings& Messages() const { return realm->Services.Messages; }

  HighlightsUi* highlights = nullptr;
};

// ---- the battle type menu ---------------------------------------------------------------------------

class BattleTypeMenuTest : public BattleMenusTest {
 protected:
  BattleTypePanel* OpenMenu() {
    Frames();
    auto* bar = panels->GetPanelAs<RealmMenuPanel>(T::RealmMenuPanel);
    EXPECT_NE(bar, nullptr);
    if (!bar) return nullptr;
    Click(bar->BattlesButton());
    Frames(6, 0.1);
    EXPECT_EQ(panels->ActivePanelType(), T::BattleTypePanel);
    return panels->GetPanelAs<BattleTypePanel>(T::BattleTypePanel);
  }
  void Lock(GatedContentType content) { realm->Gates->Set(content, false); }
};

// Locked battle types carry their padlock and, tapped, say what unlocks
// them; battle quests unlocked with none active leave the button off
// without a padlock and tell that all are done.
TEST_F(BattleTypeMenuTest, LockedAndUnplayableButtonsSayWhy) {
  struct Case {
    const char* name;
    std::vector<GatedContentType> locked;
    int index;
    bool enabled;
    bool padlock;
    std::string message;  // empty: the button is enabled
  };
  const Case cases[] = {
      {"quests unlocked, none active", {}, 1, false, false, Localize(L::BattleQuests_Message_AllComplete)},
      {"quests locked", {GatedContentType::BattleQuests}, 1, false, true, "Unlock BattleQuests"},
      {"missions locked", {GatedContentType::Missions}, 0, false, true, "Unlock Missions"},
      {"duels locked", {GatedContentType::Dueling}, 2, false, true, "Unlock Dueling"},
      {"outposts locked", {GatedContentType::VikingOutpost}, 3, false, true, "Unlock VikingOutpost"},
      {"missions unlocked", {}, 0, true, false, ""},
      {"duels unlocked", {}, 2, true, false, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MakeInterface();
    for (GatedContentType content : c.locked) Lock(content);
    BattleTypePanel* menu = OpenMenu();
    ASSERT_NE(menu, nullptr);
    const BattleTypePanel::Button& button = menu->ButtonAt(c.index);
    ASSERT_NE(button.UIButton.get(), nullptr);
    ASSERT_NE(button.PadLock.get(), nullptr);
    EXPECT_EQ(button.UIButton->is_enabled(), c.enabled);
    EXPECT_EQ(button.PadLock->self_active(), c.padlock);
    realm->Services.Messages.clear();
    if (!c.enabled) {
      Click(button.UIButton.get());
      EXPECT_EQ(Messages(), Strings{c.message});
      EXPECT_EQ(panels->ActivePanelType(), T::BattleTypePanel);
    }
  }
}

TEST_F(BattleTypeMenuTest, ShowsItsTitleAndLabelsAndItsExitClosesItAtOnce) {
  BattleTypePanel* menu = OpenMenu();
  ASSERT_NE(menu, nullptr);
  EXPECT_EQ(Text(menu, "Title"), Localize(L::Encounter_Title));
  const std::pair<int, L> labels[] = {{0, L::Encounter_Mission}, {1, L::Unlock_Header_BattleQuests},
                                      {2, L::Encounter_Raid},    {3, L::Outpost_Title_Short}};
  for (const auto& [index, id] : labels)
    EXPECT_EQ(Text(menu, "BattleType" + std::to_string(index) + "/Label"), Localize(id)) << index;
  engine::SceneObject* exit = Node(menu, "Footer/Exit");
  ASSERT_NE(exit, nullptr);
  exit->get_component<UIButtonClick>()->Execute();
  // No fade: the menu is gone before the next frame.
  EXPECT_EQ(panels->ActivePanelType(), T::None);
  EXPECT_FALSE(Up(menu));
}

// A realm update that unlocks duels marks the duel panel as new: its
// button pulses until the duel panel is asked for from the menu.
TEST_F(BattleTypeMenuTest, ANewlyUnlockedBattleTypePulsesUntilOpened) {
  Read("y\n1 Missions 0\na\n");
  Frames();
  Read("y\n2 Missions Dueling 0\na\n");
  ASSERT_TRUE(realm->State.HasPanelChanged(T::DuelBattlePanel));
  panels->StandIns.insert(T::DuelBattlePanel);
  BattleTypePanel* menu = OpenMenu();
  ASSERT_NE(menu, nullptr);
  EXPECT_TRUE(highlights->Highlighted.contains("BattleType2"));
  EXPECT_FALSE(highlights->Highlighted.contains("BattleType0"));
  EXPECT_FALSE(highlights->Highlighted.contains("BattleType1"));

  Click(menu->ButtonAt(2).UIButton.get());
  EXPECT_FALSE(realm->State.HasPanelChanged(T::DuelBattlePanel));
  // The duel panel is asked for once the menu has gone.
  EXPECT_FALSE(Up(menu));
  EXPECT_EQ(panels->ActivePanelType(), T::DuelBattlePanel);
  panels->HideCurrentPanel(false);
  Frames(4, 0.1);
  ASSERT_TRUE(panels->TryShowBattleTypePanel());
  Frames(4, 0.1);
  EXPECT_FALSE(highlights->Highlighted.contains("BattleType2"));
}

// The missions and quest battle buttons ask for their launch panels with the
// way back to this menu; the outposts button asks once the menu has gone.
TEST_F(BattleTypeMenuTest, TheButtonsAskForTheirBattlePanels) {
  panels->StandIns.insert({T::MissionsBattlePanel, T::QuestBattlePanel, T::VikingOutpostsPanel});
  BattleTypePanel* menu = OpenMenu();
  ASSERT_NE(menu, nullptr);
  Click(menu->ButtonAt(0).UIButton.get());
  EXPECT_EQ(panels->ActivePanelType(), T::MissionsBattlePanel);
  auto* missions = panels->GetPanelAs<StandInPanel>(T::MissionsBattlePanel);
  ASSERT_NE(missions, nullptr);
  const auto* setup = missions->SetUpWith<MissionsBattlePanelInitialiser>();
  ASSERT_NE(setup, nullptr);
  EXPECT_TRUE(setup->m_returnToBattleGrounds);
  panels->HideCurrentPanel(false);
  Frames(4, 0.1);

  menu = OpenMenu();
  ASSERT_NE(menu, nullptr);
  Click(menu->ButtonAt(3).UIButton.get());
  EXPECT_EQ(panels->ActivePanelType(), T::VikingOutpostsPanel);
  EXPECT_FALSE(Up(menu));
}

// ---- the post-battle panel -----------------------------------------------------------------------------

CompletedBattleInfo Battle(bool won, int32_t experience) {
  CompletedBattleInfo b;
  b.BattleID = "UnknownMission";
  b.PlayerWon = won;
  b.Experience = experience;
  return b;
}

VorudizovEdade::BattleReward Reward(int32_t first, int32_t second) {
  VorudizovEdade::BattleReward r;
  r.Type1 = ResourceType::Silver;
  r.Amount1 = first;
  r.Type2 = second > 0 ? ResourceType::Food : ResourceType::None;
  r.Amount2 = second;
  return r;
}

class PostBattleTest : public BattleMenusTest {
 protected:
  static constexpr double Step = 0.01;
  PostBattlePanel* Show(const CompletedBattleInfo& battle,
                        std::optional<std::optional<VorudizovEdade::BattleReward>> rewards = std::nullopt) {
    Frames();
    EXPECT_TRUE(panels->TryShowPostBattlePanel(&battle));
    auto* panel = panels->GetPanelAs<PostBattlePanel>(T::PostBattlePanel);
    if (panel && rewards) panel->Setup(battle, *rewards);
    return panel;
  }
  // Frames of `Step` until the stage changes; the seconds it took (-1 when
  // it did not change within `most` seconds).
  double TimeInStage(PostBattlePanel& panel, double most = 5) {
    const Stage from = panel.CurrentStage();
    double t = 0;
    while (t < most) {
      Frames(1, Step);
      t += Step;
      if (panel.CurrentStage() != from) return t;
    }
    return -1;
  }
  // Steps until the panel reaches the stage; false when it never does.
  bool RunTo(PostBattlePanel& panel, Stage stage) {
    for (int i = 0; i < 2000 && panel.CurrentStage() != stage; ++i) Frames(1, Step);
    return panel.CurrentStage() == stage;
  }
};

// The experience counts for 0.1 s a point after the section's 1 s light-up,
// at most 1 s; nothing gained finishes at once and leaves "0".
TEST_F(PostBattleTest, TheExperienceCountIsPacedByThePointsGained) {
  const struct {
    int32_t experience;
    double seconds;
    const char* shown;
  } cases[] = {{7, 1.7, "7"}, {40, 2.0, "40"}, {0, Step, "0"}, {-5, Step, "0"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.experience);
    MakeInterface();
    PostBattlePanel* panel = Show(Battle(true, c.experience));
    ASSERT_NE(panel, nullptr);
    ASSERT_TRUE(RunTo(*panel, Stage::XPCount));
    EXPECT_TRUE(Active(panel, "XPSection/Value"));
    EXPECT_EQ(Text(panel, "XPSection/Value"), "0");
    EXPECT_NEAR(TimeInStage(*panel), c.seconds, 0.025);
    EXPECT_EQ(panel->CurrentStage(), Stage::XPBounce);
    const std::string value = Text(panel, "XPSection/Value");
    EXPECT_EQ(value.substr(0, value.find(' ')), c.shown) << value;
  }
}

// Both rewards count for as long as the first one's amount asks: a second
// reward of 30 after a first of 5 counts in 0.5 s, with no light-up.
TEST_F(PostBattleTest, RewardsCountForTheFirstRewardsAmount) {
  PostBattlePanel* panel = Show(Battle(true, 3), Reward(5, 30));
  ASSERT_NE(panel, nullptr);
  ASSERT_TRUE(RunTo(*panel, Stage::RewardsCount1));
  EXPECT_TRUE(Active(panel, "Rewards1"));
  EXPECT_TRUE(Active(panel, "Rewards2"));
  EXPECT_TRUE(Active(panel, "Icon2"));
  EXPECT_NEAR(TimeInStage(*panel), 1.5, 0.025);
  EXPECT_EQ(Text(panel, "Value1"), "5");
  ASSERT_TRUE(RunTo(*panel, Stage::RewardsCount2));
  EXPECT_EQ(Text(panel, "Value2"), "0");
  EXPECT_NEAR(TimeInStage(*panel), 0.5, 0.025);
  EXPECT_EQ(Text(panel, "Value2"), "30");
  EXPECT_EQ(panel->CurrentStage(), Stage::RewardsBling2);
  // Not a duel: after the second flash nothing more runs.
  EXPECT_TRUE(RunTo(*panel, Stage::None));
}

// The stages a battle's result runs through, in order.
TEST_F(PostBattleTest, StagesWithoutTheirSectionArePassedOver) {
  auto stagesOf = [&](const CompletedBattleInfo& battle, std::optional<VorudizovEdade::BattleReward> rewards) {
    MakeInterface();
    PostBattlePanel* panel = Show(battle, rewards);
    std::vector<Stage> seen;
    if (!panel) return seen;
    seen.push_back(panel->CurrentStage());
    for (int i = 0; i < 3000 && panel->CurrentStage() != Stage::None; ++i) {
      Frames(1, Step);
      if (panel->CurrentStage() != seen.back()) seen.push_back(panel->CurrentStage());
    }
    return seen;
  };
  CompletedBattleInfo duel = Battle(true, 2);
  duel.BattleID = "PVP";
  duel.OpponentName = "Mara";
  using S = Stage;
  // A lost battle has no rewards, whatever was worked out.
  EXPECT_EQ(stagesOf(Battle(false, 2), Reward(5, 0)),
            (std::vector<S>{S::InitialDelay, S::XPCount, S::XPBounce, S::None}));
  EXPECT_EQ(stagesOf(Battle(true, 2), Reward(5, 0)),
            (std::vector<S>{S::InitialDelay, S::XPCount, S::XPBounce, S::RewardsCount1, S::RewardsBling1, S::None}));
  EXPECT_EQ(stagesOf(duel, std::nullopt), (std::vector<S>{S::InitialDelay, S::XPCount, S::XPBounce, S::PVPMedals, S::None}));
}

// The header and the battle's line name the outcome; a lost battle shows no
// rewards section and a one-reward battle no second row.
TEST_F(PostBattleTest, TheHeaderAndTheSectionsFollowTheOutcome) {
  struct Case {
    const char* name;
    bool won, surrendered;
    const char* opponent;
    L title;
    std::string battleLine;
  };
  const Case cases[] = {
      {"won mission", true, false, "", L::PostBattle_Title_Victory, ""},
      {"lost mission", false, false, "", L::PostBattle_Title_Defeat, ""},
      {"surrendered", false, true, "", L::PostBattle_Surrendered, ""},
      {"won duel", true, false, "Mara", L::PostBattle_Title_Victory,
       StringFormat(Localize(L::PostBattle_Defeated), "Mara")},
      {"rival surrendered", true, true, "Mara", L::PostBattle_Title_Victory,
       StringFormat(Localize(L::PostBattle_RivalSurrendered), "Mara")},
      {"lost duel", false, false, "Mara", L::PostBattle_Title_Defeat,
       StringFormat(Localize(L::PostBattle_DefeatedBy), "Mara")},
      {"surrendered duel", false, true, "", L::PostBattle_Surrendered,
       StringFormat(Localize(L::PostBattle_SurrenderedTo), "*Anonymous*")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MakeInterface();
    CompletedBattleInfo b = Battle(c.won, 4);
    b.Surrendered = c.surrendered;
    if (std::string(c.opponent).size() || c.battleLine.size()) b.BattleID = " PVP ";
    b.OpponentName = c.opponent;
    PostBattlePanel* panel = Show(b, Reward(12, 0));
    ASSERT_NE(panel, nullptr);
    Frames(3, 0.1);
    EXPECT_EQ(Text(panel, "Header/Title"), Localize(c.title));
    EXPECT_EQ(Text(panel, "BattleName"), c.battleLine);
    EXPECT_TRUE(Active(panel, "XPSection"));
    EXPECT_EQ(Active(panel, "RewardsSection"), c.won);
    EXPECT_FALSE(Active(panel, "Rewards2"));
    EXPECT_EQ(Active(panel, "PVPSection"), b.WasDuelBattle());
    EXPECT_EQ(Text(panel, "HealAllLabel"), Localize(L::UI_Action_ReinforceAll));
    EXPECT_EQ(Text(panel, "WoundedHeader"), Localize(L::PostBattle_WoundedUnits));
  }
}

// The wounded army units in their assignment order, each with its rank's
// stars and its portrait; a realm update that heals them empties the list.
// Without wounded units the heal button tells that there is none to heal.
TEST_F(PostBattleTest, TheWoundedArmyUnitsAreListedUntilHealed) {
  ClientRealmState& state = realm->State;
  state.MilitaryConfig = std::make_unique<::MilitaryConfig>();
  const std::pair<int32_t, int32_t> units[] = {{10, 0}, {11, 2}, {12, 1}};
  for (const auto& [id, rank] : units) {
    auto unit = std::make_unique<::MilitaryConfig::Unit>();
    unit->ID(id);
    unit->Type(UnitType::Swordsmen);
    unit->RankIndex(rank);
    state.MilitaryConfig->AddUnitToAvailableUnits(std::move(unit));
  }
  for (int32_t id : {12, 10, 11})
    state.MilitaryConfig->AddUnitToAssignedUnits(std::make_unique<::MilitaryConfig::ArmyUnitConfig>(id, 0, 0));
  state.UnitsHealingTimers[12] = std::nullopt;
  state.UnitsHealingTimers[11] = std::nullopt;
  PostBattlePanel* panel = Show(Battle(false, 1), std::optional<VorudizovEdade::BattleReward>());
  ASSERT_NE(panel, nullptr);
  Frames(2, 0.1);
  auto cards = [&] {
    Strings shown;
    engine::Transform* grid = Node(panel, "UnitsGrid") ? &Node(panel, "UnitsGrid")->transform() : nullptr;
    for (int i = 0; grid && i < grid->child_count(); ++i) {
      engine::SceneObject* card = grid->get_child(i)->scene_object();
      if (!card->active_in_tree()) continue;
      auto* image = TransformHelpers::FindIncludingInactive(&card->transform(), "Image")
                        ->scene_object()->get_component<engine::ui::Sprite>();
      shown.push_back(TransformHelpers::FindIncludingInactive(&card->transform(), "Rank")
                          ->scene_object()->get_component<engine::ui::Label>()->text +
                      " " + image->sprite_name);
    }
    return shown;
  };
  const std::string portrait = UnitTypeInfo::GetPortraitSpriteName(UnitType::Swordsmen, false).value_or("?");
  EXPECT_EQ(cards(), (Strings{"<Star><Star> " + portrait, "<Star><Star><Star> " + portrait}));
  EXPECT_FALSE(Active(panel, "NoWoundedMessage"));
  if (ui().can_render()) framework_test::ExpectMatchesKeptPicture(ui().render(), "post_battle_wounded_units");

  state.UnitsHealingTimers.clear();
  panel->PostRealmDeserialization(0);
  EXPECT_EQ(cards(), Strings{});
  realm->Services.Messages.clear();
  Frames();
  Click(Node(panel, "HealSquareButton")->get_component<engine::ui::Button>());
  EXPECT_EQ(Messages(), Strings{Localize(L::ArmySetup_Message_NoHealUnits)});
}

// The duel section predicts the rank the result leaves: a friendly duel
// leaves medals and rank; confirming a won ranked duel that moved the rank
// opens the duel celebration, one at the top of the ranks does not.
TEST_F(PostBattleTest, DuelsShowTheirMedalsAndAWonRankOpensTheCelebration) {
  panels->StandIns.insert(T::CelebrationPanel);
  struct Case {
    const char* name;
    int32_t score;
    bool friendly;
    std::array<float, 3> pips;  // alphas once the change has run
    int32_t rank;
    bool celebration;
  };
  // Score 31: rank 10, medal index 1 (two pips). A win: 32, three pips.
  const Case cases[] = {{"ranked win", 31, false, {1, 1, 1}, 10, true},
                        {"friendly win", 31, true, {1, 1, 0}, 10, false},
                        {"win at the top", 59, false, {1, 1, 1}, 1, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MakeInterface();
    panels->StandIns.insert(T::CelebrationPanel);
    Read("h\nv,False," + std::to_string(c.score) + "\na\n");
    CompletedBattleInfo b = Battle(true, 0);
    b.BattleID = "PVP";
    b.OpponentName = "Mara";
    b.Friendly = c.friendly;
    Read("8\n" + b.SerializeForClient() + "\na\n");
    ASSERT_NE(realm->State.BattleResults(), nullptr);
    // The realm opens the panel by itself.
    Frames(2, 0.1);
    ASSERT_EQ(panels->ActivePanelType(), T::PostBattlePanel);
    auto* panel = panels->GetPanelAs<PostBattlePanel>(T::PostBattlePanel);
    EXPECT_EQ(Active(panel, "NoWoundedMessage"), c.friendly);
    ASSERT_TRUE(RunTo(*panel, Stage::None));
    EXPECT_EQ(Text(panel, "PVPSection/Value"), std::to_string(c.rank));
    for (int i = 0; i < 3; ++i) {
      auto* pip = Node(panel, "Pip" + std::to_string(i))->get_component<engine::ui::Sprite>();
      EXPECT_FLOAT_EQ(pip->alpha(), c.pips[static_cast<size_t>(i)]) << i;
    }
    realm->Services.Lines.clear();
    Click(Node(panel, "Confirm")->get_component<engine::ui::Button>());
    EXPECT_EQ(realm->Services.Lines, Strings{"AcknowledgeBattleResult;PVP"});
    EXPECT_EQ(realm->State.BattleResults(), nullptr);
    EXPECT_EQ(panels->ActivePanelType(), c.celebration ? T::CelebrationPanel : T::None);
  }
}

// The player may confirm before the count has run: the remaining stages
// never run, and the panel does not come back.
TEST_F(PostBattleTest, ConfirmingEarlyEndsTheStagesAndTheResult) {
  CompletedBattleInfo b = Battle(true, 30);
  Read("8\n" + b.SerializeForClient() + "\na\n");
  Frames(2, 0.1);
  auto* panel = panels->GetPanelAs<PostBattlePanel>(T::PostBattlePanel);
  ASSERT_NE(panel, nullptr);
  ASSERT_TRUE(RunTo(*panel, Stage::XPCount));
  Click(Node(panel, "Confirm")->get_component<engine::ui::Button>());
  EXPECT_EQ(panel->CurrentStage(), Stage::None);
  EXPECT_FALSE(Up(panel));
  Frames(10, 0.1);
  EXPECT_EQ(panels->ActivePanelType(), T::None);
  EXPECT_EQ(Text(panel, "XPSection/Value"), "0");
}

// A realm state message drops the realm's results; the panel keeps its own.
TEST_F(PostBattleTest, TheShownResultOutlivesTheRealmsCopy) {
  CompletedBattleInfo b = Battle(true, 5);
  b.OpponentName = "Mara";
  b.BattleID = "PVP";
  Read("8\n" + b.SerializeForClient() + "\na\n");
  Frames(2, 0.1);
  auto* panel = panels->GetPanelAs<PostBattlePanel>(T::PostBattlePanel);
  ASSERT_NE(panel, nullptr);
  Read("a\n");
  EXPECT_EQ(realm->State.BattleResults(), nullptr);
  ASSERT_TRUE(RunTo(*panel, Stage::None));
  ASSERT_NE(panel->Battle(), nullptr);
  EXPECT_EQ(panel->Battle()->OpponentName, "Mara");
}

// ---- the friendly duel prompts ---------------------------------------------------------------------------

class FriendlyDuelTest : public BattleMenusTest {
 protected:
  void Friends() {
    ::FriendsDetails friends;
    friends.Friends.emplace();
    auto entry = std::make_unique<::FriendDetails>();
    entry->ID = 7;
    entry->Name = "Rider";
    friends.Friends->push_back(std::move(entry));
    Read("o\n" + ::FriendsDetails::Serialize(friends) + "\na\n");
    realm->Services.Lines.clear();
  }
  // The server's message of a friend's challenge, as the realm state hears it.
  FriendlyDuelConfirmPanel* Confirm(int32_t friendId, int32_t seconds) {
    realm->State.OnIncomingFriendlyDuelRequest(friendId, seconds);
    return panels->ActivePanelType() == T::FriendlyDuelConfirmPanel
               ? panels->GetPanelAs<FriendlyDuelConfirmPanel>(T::FriendlyDuelConfirmPanel)
               : nullptr;
  }
};

// The count is truncated: 30 s shows "29" after the first frame; the panel
// answers None (not a timeout) and closes in the frame the seconds left drop
// below 1, exactly once.
TEST_F(FriendlyDuelTest, TheConfirmationCountsDownAndAnswersNoneAtTheEnd) {
  Friends();
  Frames();
  FriendlyDuelConfirmPanel* panel = Confirm(7, 30);
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(Text(panel, "Message"), StringFormat(Localize(L::FriendlyDuel_Description), "Rider"));
  Frames(1, 0.25);
  EXPECT_EQ(Text(panel, "Time"), "29");
  int frames = 1;
  while (Up(panel) && frames < 200) {
    Frames(1, 0.25);
    ++frames;
    if (Up(panel)) {
      EXPECT_TRUE(realm->Services.Lines.empty()) << frames;
    }
  }
  // 29 s of frames leave 1 s; the next one drops below it.
  EXPECT_EQ(frames, 117);
  EXPECT_EQ(realm->Services.Lines, Strings{"DuelRequestConfirm;None"});
  Frames(4, 0.25);
  EXPECT_EQ(realm->Services.Lines, Strings{"DuelRequestConfirm;None"});
}

TEST_F(FriendlyDuelTest, EachButtonSendsItsAnswerAndCloses) {
  const std::pair<const char*, const char*> cases[] = {
      {"Decline", "DuelRequestConfirm;Decline"}, {"NotReady", "DuelRequestConfirm;Postpone"}};
  Friends();
  for (const auto& [button, line] : cases) {
    SCOPED_TRACE(button);
    Frames();
    FriendlyDuelConfirmPanel* panel = Confirm(7, 30);
    ASSERT_NE(panel, nullptr);
    Frames();
    realm->Services.Lines.clear();
    Click(Node(panel, button)->get_component<engine::ui::Button>());
    EXPECT_EQ(realm->Services.Lines, Strings{line});
    EXPECT_EQ(panels->ActivePanelType(), T::None);
    Frames(3);
    EXPECT_EQ(realm->Services.Lines, Strings{line});
  }
}

// While the friend cannot be dueled (duels still locked) Accept is off and
// tapping it tells why; the other answers still work.
TEST_F(FriendlyDuelTest, AcceptIsOffWhileTheDuelCannotBeFought) {
  Friends();
  realm->Gates->Set(GatedContentType::Dueling, false);
  Frames();
  FriendlyDuelConfirmPanel* panel = Confirm(7, 30);
  ASSERT_NE(panel, nullptr);
  Frames();
  ASSERT_NE(panel->AcceptButton(), nullptr);
  EXPECT_FALSE(panel->AcceptButton()->is_enabled());
  // The realm's own account of why (here its empty army comes first).
  realm->State.ShowFriendlyDuelRequestProblemMessage(realm->State.Friends()->GetFriend(7));
  const Strings why = Messages();
  ASSERT_EQ(why.size(), 1u);
  realm->Services.Messages.clear();
  Click(panel->AcceptButton());
  EXPECT_EQ(Messages(), why);
  EXPECT_TRUE(realm->Services.Lines.empty());
  EXPECT_EQ(panels->ActivePanelType(), T::FriendlyDuelConfirmPanel);
  Click(Node(panel, "Decline")->get_component<engine::ui::Button>());
  EXPECT_EQ(realm->Services.Lines, Strings{"DuelRequestConfirm;Decline"});
}

TEST_F(FriendlyDuelTest, UnknownFriendsShortTimeoutsAndNoFriendsRecord) {
  // Without a friends record the confirmation does not open.
  Frames();
  EXPECT_EQ(Confirm(7, 30), nullptr);
  EXPECT_EQ(panels->ActivePanelType(), T::None);

  Friends();
  FriendlyDuelConfirmPanel* panel = Confirm(99, 30);
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(Text(panel, "Message"), StringFormat(Localize(L::FriendlyDuel_Description), "Unknown"));
  panels->HideCurrentPanel(false);
  Frames();

  // Under a second: the first frame step answers and closes.
  panel = Confirm(7, 0);
  ASSERT_NE(panel, nullptr);
  Frames(1, 0.01);
  EXPECT_EQ(realm->Services.Lines, Strings{"DuelRequestConfirm;None"});
  EXPECT_EQ(panels->ActivePanelType(), T::None);
}

// The challenger's panel counts down too and closes without an order.
TEST_F(FriendlyDuelTest, TheRequestCountsDownAndClosesSilently) {
  Friends();
  Frames();
  panels->TryShowFriendlyDuelRequest(7, 3);
  ASSERT_EQ(panels->ActivePanelType(), T::FriendlyDuelRequestPanel);
  auto* panel = panels->GetPanelAs<FriendlyDuelRequestPanel>(T::FriendlyDuelRequestPanel);
  EXPECT_EQ(Text(panel, "Message"), StringFormat(Localize(L::FriendlyDuel_RequestDescription), "Rider"));
  EXPECT_EQ(Text(panel, "Title"), Localize(L::FriendlyDuel_Title));
  Frames(1, 0.5);
  EXPECT_EQ(Text(panel, "Time"), "2");
  Frames(3, 0.5);
  EXPECT_TRUE(Up(panel));
  Frames(1, 0.5);
  EXPECT_EQ(panels->ActivePanelType(), T::None);
  EXPECT_TRUE(realm->Services.Lines.empty());
}

// ---- kept pictures ----------------------------------------------------------------------------------------

// The menu with outposts locked (their padlock on) and no battle quest to
// fight; a won mission's result once every count has run, with two rewards;
// a friend's duel challenge with Accept off (the army is too small).
TEST_F(BattleTypeMenuTest, PictureOfTheBattleTypeMenu) {
  Lock(GatedContentType::VikingOutpost);
  BattleTypePanel* menu = OpenMenu();
  ASSERT_NE(menu, nullptr);
  Frames(4, 0.1);
  if (!ui().can_render()) GTEST_SKIP() << "no GL ES 3.0 context";
  framework_test::ExpectMatchesKeptPicture(ui().render(), "battle_type_menu");
}

TEST_F(PostBattleTest, PictureOfAWonMissionsResult) {
  CompletedBattleInfo b = Battle(true, 85);
  PostBattlePanel* panel = Show(b, Reward(120, 40));
  ASSERT_NE(panel, nullptr);
  ASSERT_TRUE(RunTo(*panel, Stage::None));
  Frames(2, 0.1);
  EXPECT_EQ(Text(panel, "Value1"), "120");
  EXPECT_EQ(Text(panel, "Value2"), "40");
  if (!ui().can_render()) GTEST_SKIP() << "no GL ES 3.0 context";
  framework_test::ExpectMatchesKeptPicture(ui().render(), "post_battle_victory");
}

// A lost friendly duel: the medals stay, and no unit is wounded.
TEST_F(PostBattleTest, PictureOfALostFriendlyDuel) {
  Read("h\nv,False,31\na\n");
  CompletedBattleInfo b = Battle(false, 12);
  b.BattleID = "PVP";
  b.OpponentName = "Mara";
  b.Friendly = true;
  PostBattlePanel* panel = Show(b, std::optional<VorudizovEdade::BattleReward>());
  ASSERT_NE(panel, nullptr);
  ASSERT_TRUE(RunTo(*panel, Stage::None));
  Frames(2, 0.1);
  if (!ui().can_render()) GTEST_SKIP() << "no GL ES 3.0 context";
  framework_test::ExpectMatchesKeptPicture(ui().render(), "post_battle_friendly_duel");
}

TEST_F(FriendlyDuelTest, PictureOfTheDuelConfirmation) {
  Friends();
  Frames();
  FriendlyDuelConfirmPanel* panel = Confirm(7, 30);
  ASSERT_NE(panel, nullptr);
  Frames(4, 0.1);
  if (!ui().can_render()) GTEST_SKIP() << "no GL ES 3.0 context";
  framework_test::ExpectMatchesKeptPicture(ui().render(), "friendly_duel_confirmation");
}

}  // namespace
}  // namespace realm_ui_test
