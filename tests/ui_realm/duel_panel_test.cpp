// The duel panel: its looks through a search, the connection pips and the
// countdown, and the reveal of the opponent's army card by card.
#include <gtest/gtest.h>

#include "shell/ClientComponent.h"
#include "shell/UIButtonClick.h"
#include "tests/support/scene_doubles.h"
#include "tests/ui_framework/golden_image.h"
#include "tests/ui_realm/realm_ui_fixture.h"
#include "tuning/MilitaryConfig.h"
#include "ui/realm/DuelBattlePanel.h"

namespace realm_ui_test {
namespace {

using Duel = DuelBattlePanel;

TEST(DuelFigures, TheCountdownShowsTheSecondsLeftRoundedUpToAtMostFive) {
  for (const auto& [left, shown] : std::vector<std::pair<float, int32_t>>{
           {4.2f, 5}, {0.3f, 1}, {9.0f, 5}, {1.0f, 2}, {0.0f, 1}, {-1.5f, -1}})
    EXPECT_EQ(Duel::CountDownNumber(left), shown) << left;
}

TEST(DuelFigures, ConnectionPipsAndColourFollowTheRoundTrip) {
  // Five pips: 40 ms all, 51-100 four, 101-150 three, 151-200 two, then one.
  for (const auto& [ms, lit] : std::vector<std::pair<int32_t, int32_t>>{
           {40, 5}, {51, 4}, {100, 4}, {101, 3}, {150, 3}, {151, 2}, {200, 2}, {201, 1}, {900, 1}})
    EXPECT_EQ(Duel::LitConnectionPips(ms, 5), lit) << ms;
  EXPECT_EQ(Duel::LitConnectionPips(900, 1), 1);
  EXPECT_EQ(Duel::ConnectionColourIndex(static_cast<int32_t>(0.1504f * 1000)), 0);
  EXPECT_EQ(Duel::ConnectionColourIndex(static_cast<int32_t>(0.151f * 1000)), 1);
  EXPECT_EQ(Duel::ConnectionColourIndex(401), 2);
}

TEST(DuelFigures, CardsAreRevealedOneAfterAnotherAndAnEmptyArmyRevealsNothing) {
  // No units: every card stays transparent (no step of zero width).
  for (const auto& card : Duel::RevealCards(0, 0.3f)) {
    EXPECT_EQ(card.Alpha, 0.0f);
    EXPECT_FALSE(std::isnan(card.Offset));
  }
  // Four units, 0.125 s each: at 0.3 s two are in, the third on its way.
  const auto cards = Duel::RevealCards(4, 0.3f);
  EXPECT_EQ(cards[0].Alpha, 1.0f);
  EXPECT_EQ(cards[1].Alpha, 1.0f);
  EXPECT_GT(cards[2].Alpha, 0.0f);
  EXPECT_LT(cards[2].Alpha, 1.0f);
  EXPECT_NEAR(cards[2].Offset, 400.0f * (1.0f - cards[2].Alpha), 1e-3f);
  EXPECT_EQ(cards[3].Alpha, 0.0f);
  EXPECT_EQ(cards[4].Alpha, 0.0f);
}

class DuelPanelTest : public RealmUiTest {
 protected:
  void TearDown() override {
    ClientComponent::DuelDisplayTimeout = 0;
    RealmUiTest::TearDown();
  }
  Duel* Open() {
    panels->TryShowDuelBattlePanel(false);
    Frames(2, 0.1);
    return panels->GetPanelAs<Duel>(T::DuelBattlePanel);
  }
  std::string Text(Duel* panel, const std::string& name) {
    engine::Transform* node = TransformHelpers::FindIncludingInactive(panel->Transform(), name);
    return node ? node->scene_object()->get_component<engine::ui::Label>()->text : "<no " + name + ">";
  }
};

TEST_F(DuelPanelTest, ASearchIsStartedAbortedAndSurvivesReopening) {
  realm_client_testing::GiveArmy(realm->State, 5);
  Duel* panel = Open();
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(panel->CurrentLook(), Duel::Look::Ready);
  panel->OnSearchClicked(*TransformHelpers::FindIncludingInactive(panel->Transform(), "Search")->scene_object());
  EXPECT_EQ(Lines(), (Strings{"DuelRequest;-1"}));
  EXPECT_TRUE(realm->State.HasActiveOpponentSearch);
  EXPECT_EQ(panel->CurrentLook(), Duel::Look::Searching);
  // Closing leaves the search running; reopening shows it.
  panel->OnCancelClicked(*TransformHelpers::FindIncludingInactive(panel->Transform(), "Cancel")->scene_object());
  Frames(6, 0.1);
  panel = Open();
  EXPECT_EQ(panel->CurrentLook(), Duel::Look::Searching);
  panel->OnSearchClicked(*TransformHelpers::FindIncludingInactive(panel->Transform(), "Search")->scene_object());
  EXPECT_EQ(Lines(), (Strings{"DuelRequest;-1", "DuelRequestCancel"}));
  EXPECT_FALSE(realm->State.HasActiveOpponentSearch);
  EXPECT_EQ(panel->CurrentLook(), Duel::Look::Ready);
}

TEST_F(DuelPanelTest, AFoundOpponentWithoutUnitsCountsDownAndRevealsNoCard) {
  realm_client_testing::GiveArmy(realm->State, 5);
  ::MilitaryConfig empty;
  panels->OnMatchmakingEnded(true, false, "", nullptr, &empty);
  Frames(1, 0.1);
  auto* panel = panels->GetPanelAs<Duel>(T::DuelBattlePanel);
  ASSERT_NE(panel, nullptr);
  ASSERT_EQ(panels->ActivePanelType(), T::DuelBattlePanel);
  EXPECT_EQ(panel->CurrentLook(), Duel::Look::OpponentFound);
  EXPECT_TRUE(panel->HasEntryAnimation());
  EXPECT_EQ(Text(panel, "OpponentName"), "?");
  ClientComponent::DuelDisplayTimeout = 4.2f;
  Frames(20, 0.1);
  EXPECT_EQ(Text(panel, "CountDown"), "5");
  for (int i = 0; i < 9; ++i) {
    auto* icon = TransformHelpers::FindIncludingInactive(panel->Transform(), "EnemyCard" + std::to_string(i))
                     ->find("icon")->scene_object()->get_component<engine::ui::Sprite>();
    EXPECT_EQ(icon->alpha(), 0.0f) << i;
  }
  ClientComponent::DuelDisplayTimeout = 0.3f;
  Frames(1, 0.1);
  EXPECT_EQ(Text(panel, "CountDown"), "1");
  if (ui().can_render()) framework_test::ExpectMatchesKeptPicture(ui().render(), "duel_battle_panel");
}

}  // namespace
}  // namespace realm_ui_test
