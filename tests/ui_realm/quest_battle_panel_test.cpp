// The quest battle panel: the active battle quest's map with its pips in
// their completed, next and locked states, the picked mission's title with
// the objective's progress, and the one order it sends.
#include <gtest/gtest.h>

#include "engine/physics/collider.h"
#include "quests/client/ClientRealmQuests.h"
#include "quests/shared/ActiveQuestObjective.h"
#include "quests/shared/QuestObjectivesSet.h"
#include "realm/client/settings/ClientRealmSetup.h"
#include "shell/UIButtonClick.h"
#include "tests/ui_framework/golden_image.h"
#include "tests/ui_realm/realm_ui_fixture.h"
#include "ui/realm/QuestBattlePanel.h"

namespace realm_ui_test {
namespace {

using namespace VorudizovEdade;

// Puts a battle quest straight into the realm state, opens its panel and checks what the panel
// draws and which order it sends. Quest() fills the tuning tables and then sets the active quest,
// so it has to run before Open(), which shows the panel, lets two frames pass and hands it back.
// The setups, the objectives and the pips share one order: objective j of the list is pip j of the
// map. Both tests read the pips of map 1, the place of "BQ_Forest" among the two quest setups.
class QuestBattlePanelTest : public RealmUiTest {
 protected:
  // Two battle quest setups, the second "BQ_Forest"; the active quest is
  // it, with one objective per mission named, each (complete, counter, target).
  struct Objective {
    // Names both the mission setup and its objective. With "_Title" added it is also the title id,
    // which the label shows as it stands, as in "QM2_Title 1/3".
    std::string Mission;
    bool Complete;
    int32_t Counter, Target;
  };
  void Quest(const std::vector<Objective>& objectives) {
    auto tuning = std::make_unique<BattleSystemSetup>();
    tuning->Missions.emplace();
    for (const Objective& o : objectives) {
      auto m = std::make_unique<BattleSystemSetup::MissionSetup>();
      m->Name = o.Mission;
      m->NameStringID = o.Mission + "_Title";
      (*m->UnitTypes)(1, 1) = UnitType::Levies;
      // The table takes ownership here, so m is empty afterwards and its fields have to be set
      // above.
      tuning->Missions->push_back(std::move(m));
    }
    tuning->Quests.emplace();
    // The order counts: the tests expect map 0 hidden and map 1 shown.
    for (const char* name : {"BQ_Hills", "BQ_Forest"}) {
      auto q = std::make_unique<BattleSystemSetup::QuestSetup>();
      q->Name = name;
      q->NameStringID = name;
      tuning->Quests->push_back(std::move(q));
    }
    realm->Services.TuningTables.SetBattleSystemSettings(std::move(tuning));
    std::vector<std::shared_ptr<QuestObjective>> definitions;
    std::vector<ActiveQuestObjective> progress;
    for (const Objective& o : objectives) {
      std::shared_ptr<QuestObjective> objective = QuestObjective::Create("Win", QuestObjectiveType::WinBattle, std::nullopt);
      // Replaces the name "Win" given at creation, so the objective bears the same name as its
      // mission setup.
      objective->SetName(o.Mission);
      objective->SetTargetCount(o.Target);
      definitions.push_back(objective);
      ActiveQuestObjective active(objective, nullptr, 0);
      active.SetComplete(o.Complete);
      active.SetCounter(o.Counter);
      // Stores a copy, so the flag and the counter are set first; definitions and progress grow in
      // step and entry i of each is the same objective.
      progress.push_back(active);
    }
    auto set = std::make_shared<QuestObjectivesSet>(std::string("BQ_Forest"), QuestObjectivesSetFlowType{},
                                                    definitions, QuestRewards{}, QuestUnlockedContent{}, false);
    realm->State.BattleQuests()->ActiveBattleQuest = std::make_shared<VorudizovEdade::ActiveQuestObjectivesSet>(set, progress);
  }
  QuestBattlePanel* Open() {
    panels->ShowQuestBattlePanel(false);
    Frames(2, 0.1);
    return panels->GetPanelAs<QuestBattlePanel>(T::QuestBattlePanel);
  }
  // A null node counts as not shown, so the result of Node() can be passed in directly.
  static bool Shown(engine::Transform* node) { return node && node->scene_object()->self_active(); }
  engine::Transform* Node(QuestBattlePanel* panel, const std::string& name) {
    // Hidden nodes have to be found too, since the tests check that some of them are inactive.
    return TransformHelpers::FindIncludingInactive(panel->Transform(), name);
  }
};

TEST_F(QuestBattlePanelTest, PipsShowCompletedNextAndLockedMissions) {
  realm->State.MilitaryConfig = std::make_unique<::MilitaryConfig>();
  // QM2 is the first mission not complete, which makes it the next one; QM3 after it is locked.
  Quest({{"QM0", true, 1, 1}, {"QM1", true, 1, 1}, {"QM2", false, 1, 3}, {"QM3", false, 0, 1}});
  QuestBattlePanel* panel = Open();
  ASSERT_NE(panel, nullptr);
  ASSERT_EQ(panel->Maps().size(), 2u);
  EXPECT_FALSE(Shown(panel->Maps()[0].MapTransform));
  ASSERT_TRUE(Shown(panel->Maps()[1].MapTransform));
  const auto& pips = panel->Maps()[1].Pips;
  ASSERT_EQ(pips.size(), 4u);
  // The next mission is picked: its title carries the progress.
  EXPECT_EQ(panel->SelectedIndex(), 2);
  EXPECT_EQ(Node(panel, "BattleTitleLabel")->scene_object()->get_component<engine::ui::Label>()->text, "QM2_Title 1/3");
  const engine::Color completed = ClientRealm::RealmUISettings()->QuestsCompletedBattleColor;
  for (int j : {0, 1}) {
    EXPECT_EQ(pips[j].Icon->sprite_name, "RE_battle_quest_complete") << j;
    EXPECT_EQ(pips[j].Background->color, completed) << j;
    EXPECT_EQ(pips[j].Icon->color, engine::Color::white()) << j;
  }
  EXPECT_EQ(pips[2].Icon->sprite_name, "RE_panel_battle_quest_icon_2");
  EXPECT_EQ(pips[2].Icon->color, engine::Color::white());
  EXPECT_TRUE(Shown(pips[2].Highlight->transform()));
  // After the next one: dimmed, unclickable and without its roads.
  const engine::Color next = pips[2].Background->color;
  // Dimming halves the colour channels and leaves alpha alone: the white icon becomes 0.5, 0.5,
  // 0.5, 1. The next pip's background serves as the undimmed measure.
  EXPECT_NEAR(pips[3].Background->color.r, next.r * 0.5f, 1e-5f);
  EXPECT_NEAR(pips[3].Background->color.a, next.a, 1e-5f);
  EXPECT_EQ(pips[3].Icon->color, (engine::Color{0.5f, 0.5f, 0.5f, 1.0f}));
  EXPECT_FALSE(pips[3].Transform->scene_object()->get_component<engine::Collider>()->enabled);
  ASSERT_FALSE(pips[3].Roads.empty());
  EXPECT_FALSE(Shown(pips[3].Roads.front()));
  EXPECT_TRUE(Shown(pips[2].Roads.front()));
  EXPECT_TRUE(Shown(Node(panel, "BattleButton")));

  // A completed mission shows its information but no battle button.
  pips[0].Transform->scene_object()->get_component<UIButtonClick>()->Execute();
  Frames(1, 0.1);
  EXPECT_EQ(panel->SelectedIndex(), 0);
  // QM0 has a target of 1, and such a mission's title carries no count.
  EXPECT_EQ(Node(panel, "BattleTitleLabel")->scene_object()->get_component<engine::ui::Label>()->text, "QM0_Title");
  EXPECT_FALSE(Shown(Node(panel, "BattleButton")));
  if (ui().can_render()) framework_test::ExpectMatchesKeptPicture(ui().render(), "quest_battle_panel");
}

TEST_F(QuestBattlePanelTest, AThreeMissionQuestHidesTheFourthPipAndTheButtonStartsTheNextMission) {
  Quest({{"QM0", false, 0, 1}, {"QM1", false, 0, 1}, {"QM2", false, 0, 1}});
  QuestBattlePanel* panel = Open();
  const auto& pips = panel->Maps()[1].Pips;
  // The map keeps its four pips for a quest of three missions; the spare one is hidden together
  // with its roads, not left out.
  ASSERT_EQ(pips.size(), 4u);
  for (int j : {0, 1, 2}) EXPECT_TRUE(Shown(pips[j].Transform)) << j;
  EXPECT_FALSE(Shown(pips[3].Transform));
  for (engine::Transform* road : pips[3].Roads) EXPECT_FALSE(Shown(road));
  EXPECT_EQ(QuestBattlePanel::TitleWithProgress("Hold", 0, 1), "Hold");
  // Calls the handler itself with the button's object instead of going through its click
  // component.
  panel->OnBattleClicked(*Node(panel, "BattleButton")->scene_object());
  // Compares the whole list, so a second order or a different one would fail here.
  EXPECT_EQ(Lines(), (Strings{"StartNextBattleQuestMission"}));
  // Gives the panel 0.6 seconds to close before no panel may be active.
  Frames(6, 0.1);
  EXPECT_EQ(panels->ActivePanelType(), T::None);
}

}  // namespace
}  // namespace realm_ui_test
