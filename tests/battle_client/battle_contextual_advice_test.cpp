// The fight's contextual advice on the generated advisor panels: the
// clipped-order advice's three texts over a paused battle, the surrender
// advice's trigger, and the once-per-device preferences.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "battle/client/BattleContextualAdvice.h"
#include "battle/client/BattleInfoPanels.h"
#include "battle/client/UnitBattlePanels.h"
#include "battle/sim/ArmyModel.h"
#include "battle/sim/BattlefieldModel.h"
#include "battle/view/BattlefieldView.h"
#include "engine/core/preferences.h"
#include "engine/core/prefab.h"
#include "engine/core/project_settings.h"
#include "engine/core/resources.h"
#include "engine/ui/label.h"
#include "tests/battle_client/battle_scene_fixture.h"
#include "tests/battle_view/battle_view_fixture.h"
#include "ui/framework/TransformHelpers.h"

namespace battle_client_test {
namespace {

using L = LocalizedStringID;
using Advice = BattleContextualAdvice;

class ContextualAdviceTest : public BattleSceneTest {
 protected:
  void SetUp() override {
    BattleSceneTest::SetUp();
    engine::ProjectSettings::load(HEXMARCH_SOURCE_DIR "/content/settings/project.json");
    Instantiate("PlayersInfoPanel", NonModal);
    Actions = &Instantiate("UnitActionsPanel", NonModal);
    Instantiate("TutorialAdvisorBig", Modal);
    Instantiate("TutorialAdvisorSmall", Modal);
    Battle = &Start();
    Battle->UseSimulation(battle_view_test::MakeMission());
    Battle->IsPvP = false;
    View = battle_view_test::MakeView(*Battle->Simulation());
    ActionsPanel = std::make_unique<UnitActionsBattlePanel>(*Actions, *Battle);
  }
  void TearDown() override {
    if (Battle->Paused()) Battle->Pause(false);
    ActionsPanel.reset();
    View.reset();
    BattleSceneTest::TearDown();
  }
  engine::SceneObject& Instantiate(const char* name, engine::SceneObject* parent) {
    auto prefab = engine::Resources::load<engine::Prefab>(std::string("Battle/Panels/") + name);
    EXPECT_NE(prefab, nullptr) << name;
    engine::SceneObject* made = engine::instantiate(*prefab, &parent->transform());
    made->set_name(name);
    return *made;
  }
  // The big advisor panel's shown message, empty while it is hidden.
  std::string BigMessage() const {
    engine::Transform* big = TransformHelpers::FindIncludingInactive(&Modal->transform(), "TutorialAdvisorBig");
    if (!big || !big->scene_object()->active_in_tree()) return "";
    engine::Transform* label = TransformHelpers::FindIncludingInactive(big, "Message");
    return label ? label->scene_object()->get_component<engine::ui::Label>()->text : "<no label>";
  }
  static std::string Localized(L id) { return std::string(ClientBattle::LanguageManager().GetLocalizedString(id)); }

  engine::Preferences Preferences{std::filesystem::path{}};
  TestBattle* Battle = nullptr;
  engine::SceneObject* Actions = nullptr;
  std::unique_ptr<UnitActionsBattlePanel> ActionsPanel;
  std::unique_ptr<BattlefieldView> View;
};

TEST_F(ContextualAdviceTest, TheClippedOrderAdvicePausesTheFightForItsThreeTextsOnce) {
  Advice advice(*Battle, Preferences, nullptr, ActionsPanel.get());
  ASSERT_TRUE(advice.ClippedOrderAdviceDue());
  ActionsPanel->Show(true);
  Battle->ShowSurrenderButton(true);
  UnitView& target = *View->LeftArmy()->Units().front();

  advice.ShowClippedOrderAdvice(target);
  EXPECT_TRUE(Battle->Paused());
  EXPECT_TRUE(Battle->Simulation()->Paused());
  EXPECT_FALSE(ActionsPanel->IsVisible());
  EXPECT_FALSE(Battle->IsSurrenderButtonVisible());
  EXPECT_TRUE(advice.IsVisible());
  EXPECT_EQ(BigMessage(), Localized(L::ContextualAdvisor_Clipped1));
  EXPECT_EQ(Preferences.get_string(Advice::ShownAdvisorForClippedOrderKey), "Yes");
  EXPECT_FALSE(advice.ClippedOrderAdviceDue());

  advice.OnContextualAdvisorButtonClicked(false);
  EXPECT_EQ(BigMessage(), Localized(L::ContextualAdvisor_Clipped2));
  advice.OnContextualAdvisorButtonClicked(false);
  EXPECT_EQ(BigMessage(), Localized(L::ContextualAdvisor_Clipped3));
  EXPECT_TRUE(Battle->Paused());
  advice.OnContextualAdvisorButtonClicked(false);
  EXPECT_FALSE(advice.IsVisible());
  EXPECT_FALSE(Battle->Paused());
  EXPECT_TRUE(ActionsPanel->IsVisible());
  EXPECT_TRUE(Battle->IsSurrenderButtonVisible());

  advice.ShowClippedOrderAdvice(target);
  EXPECT_FALSE(advice.IsVisible()) << "shown once per device";
}

TEST_F(ContextualAdviceTest, TheSurrenderAdviceComesWhenTheLastUnitFacesSeveral) {
  VozazaradAderaz::BattlefieldModel& field = Battle->Simulation()->Battlefield();
  struct Case {
    std::size_t local, enemy;
    bool shown;
  };
  for (const Case& c : {Case{2, 3, false}, Case{1, 1, false}, Case{1, 2, true}}) {
    SCOPED_TRACE(std::to_string(c.local) + " against " + std::to_string(c.enemy));
    Advice advice(*Battle, Preferences, nullptr, ActionsPanel.get());
    ASSERT_TRUE(advice.SurrenderAdviceDue());
    VozazaradAderaz::ArmyModel& local = *field.LeftArmy;
    VozazaradAderaz::ArmyModel& enemy = *field.RightArmy;
    const auto localAlive = local.AliveUnits, enemyAlive = enemy.AliveUnits;
    ASSERT_GE(localAlive.size(), c.local);
    ASSERT_GE(enemyAlive.size(), c.enemy);
    local.AliveUnits.resize(c.local);
    enemy.AliveUnits.resize(c.enemy);
    advice.CheckSurrenderAdvice(local, enemy);
    local.AliveUnits = localAlive;
    enemy.AliveUnits = enemyAlive;
    EXPECT_EQ(advice.IsVisible(), c.shown);
    EXPECT_EQ(advice.SurrenderAdviceDue(), !c.shown);
    if (!c.shown) continue;
    EXPECT_EQ(BigMessage(), Localized(L::ContextualAdvisor_Surrender1));
    EXPECT_TRUE(Battle->Paused());
    EXPECT_EQ(Preferences.get_string(Advice::ShownAdvisorForSurrenderKey), "Yes");
    // The end of the fight takes the advice away without bringing the panels back.
    advice.HideContextualAdvisor(false);
    EXPECT_FALSE(advice.IsVisible());
    EXPECT_FALSE(Battle->Paused());
    EXPECT_FALSE(ActionsPanel->IsVisible());
  }
}

TEST_F(ContextualAdviceTest, DuelsAndDevicesThatHaveSeenAnAdviceGetNone) {
  Preferences.set_string(Advice::ShownAdvisorForSurrenderKey, "Yes");
  Advice seen(*Battle, Preferences, nullptr, nullptr);
  EXPECT_TRUE(seen.ClippedOrderAdviceDue());
  EXPECT_FALSE(seen.SurrenderAdviceDue());
  Battle->IsPvP = true;
  Preferences.delete_all();
  Advice duel(*Battle, Preferences, nullptr, nullptr);
  EXPECT_FALSE(duel.ClippedOrderAdviceDue());
  EXPECT_FALSE(duel.SurrenderAdviceDue());
}

}  // namespace
}  // namespace battle_client_test
