// The duel panel: its looks through a search, the connection pips and the
// countdown, the reveal of the opponent's army card by card, the portraits,
// the search symbol and the crossed swords' flight and glow.
#include <gtest/gtest.h>

#include "shell/ClientComponent.h"
#include "shell/ClientServices.h"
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

// The pairs sit on both sides of each boundary, so a comparison that slips from "above 100" to
// "from 100 on" fails at once. The slowest connection still lights one pip.
TEST(DuelFigures, ConnectionPipsAndColourFollowTheRoundTrip) {
  // Five pips: 40 ms all, 51-100 four, 101-150 three, 151-200 two, then one.
  for (const auto& [ms, lit] : std::vector<std::pair<int32_t, int32_t>>{
           {40, 5}, {51, 4}, {100, 4}, {101, 3}, {150, 3}, {151, 2}, {200, 2}, {201, 1}, {900, 1}})
    EXPECT_EQ(Duel::LitConnectionPips(ms, 5), lit) << ms;
  // With a single pip in all, the deductions for a slow trip must not take the count down to zero.
  EXPECT_EQ(Duel::LitConnectionPips(900, 1), 1);
  // Times in seconds become whole milliseconds by truncation: 150.4 turns into 150 and still has
  // the first colour, while 151 has the second. The colour therefore changes at the same place as
  // the step from three pips to two.
  EXPECT_EQ(Duel::ConnectionColourIndex(static_cast<int32_t>(0.1504f * 1000)), 0);
  EXPECT_EQ(Duel::ConnectionColourIndex(static_cast<int32_t>(0.151f * 1000)), 1);
  EXPECT_EQ(Duel::ConnectionColourIndex(401), 2);
}

// The reveal is a pure function of the unit count and the time since it began, so it can be
// checked here without opening a panel.
TEST(DuelFigures, CardsAreRevealedOneAfterAnotherAndAnEmptyArmyRevealsNothing) {
  // No units: every card stays transparent (no step of zero width).
  for (const auto& card : Duel::RevealCards(0, 0.3f)) {
    // The time per card depends on the number of units, so a count of zero needs its own path. A
    // division by that zero width could put NaN into the offset, which the next check looks for.
    EXPECT_EQ(card.Alpha, 0.0f);
    EXPECT_FALSE(std::isnan(card.Offset));
  }
  // Four units, 0.125 s each: at 0.3 s two are in, the third on its way.
  const auto cards = Duel::RevealCards(4, 0.3f);
  // Two steps end at 0.25 s, so at 0.3 s the third card is 0.05 s into its own 0.125 s and the
  // fourth, due at 0.375 s, has not begun.
  EXPECT_EQ(cards[0].Alpha, 1.0f);
  EXPECT_EQ(cards[1].Alpha, 1.0f);
  EXPECT_GT(cards[2].Alpha, 0.0f);
  EXPECT_LT(cards[2].Alpha, 1.0f);
  // Offset and alpha run on one progress value: a card at alpha 0.4 must still be 240 units away,
  // and it arrives at 0 exactly when it is opaque.
  EXPECT_NEAR(cards[2].Offset, 400.0f * (1.0f - cards[2].Alpha), 1e-3f);
  EXPECT_EQ(cards[3].Alpha, 0.0f);
  // The result also holds cards beyond the unit count, and these stay transparent however much
  // time has passed.
  EXPECT_EQ(cards[4].Alpha, 0.0f);
}

// Records each portrait drawn: into which texture, of which size, from
// which attributes.
struct RecordingPortraits : ZarizadirEzoder::IPortraitCompositor {
  // The target is kept as a bare pointer and serves only to tell textures apart. The attributes
  // are a copy, so later changes to a portrait config do not alter what was recorded.
  struct Draw {
    ZarizadirEzoder::IRenderTexture* Target;
    std::pair<int, int> Size;
    std::vector<int32_t> Attributes;
  };
  std::vector<Draw> Draws;
  void RenderPortrait(ZarizadirEzoder::IRenderTexture& target, const std::vector<int32_t>& attributes) override {
    // The size can be read only from the headless texture type. Any other target is recorded as 0
    // by 0, so a search for a real size passes over it.
    auto* headless = dynamic_cast<HeadlessRenderTexture*>(&target);
    Draws.push_back({&target, headless ? std::make_pair(headless->Width(), headless->Height()) : std::make_pair(0, 0),
                     attributes});
  }
  // Picks draws by texture identity, which separates the duel panel's own portrait from those that
  // other panels draw through the same compositor.
  std::vector<Draw> Into(const ZarizadirEzoder::IRenderTexture* target) const {
    std::vector<Draw> found;
    for (const auto& draw : Draws)
      if (draw.Target == target) found.push_back(draw);
    return found;
  }
  // Picks draws by size, for cases where the texture itself may have been replaced. In these tests
  // 112 by 144 is the player's portrait and 140 by 180 the opponent's.
  std::vector<Draw> OfSize(int width, int height) const {
    std::vector<Draw> found;
    for (const auto& draw : Draws)
      if (draw.Size == std::make_pair(width, height)) found.push_back(draw);
    return found;
  }
};

class DuelPanelTest : public RealmUiTest {
 protected:
  // The avatar's portrait config is shared state outside the fixture, so its value is saved here,
  // before a test body can overwrite it.
  void SetUp() override {
    RealmUiTest::SetUp();
    m_savedPortrait = ClientRealm::AvatarPortraitConfig();
  }
  // The display timeout is static and the portrait config is global. Without this reset, a test's
  // countdown or attributes would carry over into the tests that run after it.
  void TearDown() override {
    ClientComponent::DuelDisplayTimeout = 0;
    ClientRealm::AvatarPortraitConfig() = m_savedPortrait;
    RealmUiTest::TearDown();
  }
  // Inactive nodes are searched as well, because the swords and the glow must be found while they
  // are still hidden. A missing node gives null, which the tests assert on.
  template <class W>
  W* WidgetOf(Duel* panel, const std::string& name) {
    engine::Transform* node = TransformHelpers::FindIncludingInactive(panel->Transform(), name);
    return node ? node->scene_object()->get_component<W>() : nullptr;
  }
  // Looks at the widget's own active flag, not at its parents, and counts a null widget as not
  // shown. Transparency plays no part: a widget at alpha 0 is still "shown".
  static bool Shown(engine::Component* widget) { return widget && widget->scene_object()->self_active(); }
  PortraitConfig m_savedPortrait;
  Duel* Open() {
    panels->TryShowDuelBattlePanel(false);
    Frames(2, 0.1);
    return panels->GetPanelAs<Duel>(T::DuelBattlePanel);
  }
  // A missing node yields a marker text instead of a crash, so the failed comparison names the
  // label that was not found.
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
  // The handler is called directly with the button's scene object, as a click would pass it.
  panel->OnSearchClicked(*TransformHelpers::FindIncludingInactive(panel->Transform(), "Search")->scene_object());
  EXPECT_EQ(Lines(), (Strings{"DuelRequest;-1"}));
  EXPECT_TRUE(realm->State.HasActiveOpponentSearch);
  EXPECT_EQ(panel->CurrentLook(), Duel::Look::Searching);
  // Closing leaves the search running; reopening shows it.
  panel->OnCancelClicked(*TransformHelpers::FindIncludingInactive(panel->Transform(), "Cancel")->scene_object());
  Frames(6, 0.1);
  // The pointer is fetched again after reopening, since the test does not rely on the panel object
  // outliving its closing.
  panel = Open();
  EXPECT_EQ(panel->CurrentLook(), Duel::Look::Searching);
  panel->OnSearchClicked(*TransformHelpers::FindIncludingInactive(panel->Transform(), "Search")->scene_object());
  // One button does both jobs: while a search runs, a click on it cancels. The list holds
  // everything sent so far, so it also proves that closing and reopening sent nothing.
  EXPECT_EQ(Lines(), (Strings{"DuelRequest;-1", "DuelRequestCancel"}));
  EXPECT_FALSE(realm->State.HasActiveOpponentSearch);
  EXPECT_EQ(panel->CurrentLook(), Duel::Look::Ready);
}

TEST_F(DuelPanelTest, AFoundOpponentWithoutUnitsCountsDownAndRevealsNoCard) {
  realm_client_testing::GiveArmy(realm->State, 5);
  ::MilitaryConfig empty;
  // The end of the matchmaking opens the panel by itself; no Open() comes first. The opponent has
  // neither name nor portrait, so the name label must fall back to "?".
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
  // Two seconds of frames have passed and the label still follows 4.2, because the frames here do
  // not run the static timeout down. Had they done so, 2.2 would show "3".
  EXPECT_EQ(Text(panel, "CountDown"), "5");
  for (int i = 0; i < 9; ++i) {
    auto* icon = TransformHelpers::FindIncludingInactive(panel->Transform(), "EnemyCard" + std::to_string(i))
                     ->find("icon")->scene_object()->get_component<engine::ui::Sprite>();
    // Two seconds would be ample for a card to appear, so an alpha of 0 on all nine means that
    // none is revealed, not that it is still on its way.
    EXPECT_EQ(icon->alpha(), 0.0f) << i;
  }
  ClientComponent::DuelDisplayTimeout = 0.3f;
  Frames(1, 0.1);
  EXPECT_EQ(Text(panel, "CountDown"), "1");
  if (ui().can_render()) framework_test::ExpectMatchesKeptPicture(ui().render(), "duel_battle_panel");
}

TEST_F(DuelPanelTest, EveryOpponentIsDrawnIntoTheOneKeptTextureAndTheLostPlayerPortraitIsRedrawn) {
  RecordingPortraits portraits;
  // The recorder has to be in place before the panel opens, since the player's portrait is drawn
  // during opening.
  ZarizadirEzoder::ClientServices::Get().Portraits.Use(portraits);
  realm_client_testing::GiveArmy(realm->State, 5);
  ClientRealm::AvatarPortraitConfig().AttributeValues = std::vector<int32_t>{1, 2, 3};
  Duel* panel = Open();
  ASSERT_NE(panel, nullptr);
  // The player's portrait once into the panel's texture (the realm's corner
  // panels draw it into their own), no opponent yet.
  const auto own = portraits.Into(panel->PlayerPortraitTexture());
  ASSERT_EQ(own.size(), 1u);
  EXPECT_EQ(own[0].Size, std::make_pair(112, 144));
  EXPECT_EQ(own[0].Attributes, (std::vector<int32_t>{1, 2, 3}));
  EXPECT_TRUE(portraits.OfSize(140, 180).empty());

  // Two opponents in a row: both portraits go into the same texture.
  ::MilitaryConfig empty;
  PortraitConfig first, second;
  first.AttributeValues = std::vector<int32_t>{0, 4, 5};
  second.AttributeValues = std::vector<int32_t>{1, 6, 7};
  panels->OnMatchmakingEnded(true, false, "Aldra", &first, &empty);
  Frames(1, 0.1);
  panels->OnMatchmakingEnded(true, false, "Bertil", &second, &empty);
  Frames(1, 0.1);
  // The second result arrives while the panel is open and must reuse that panel, otherwise the
  // comparison of textures below would say nothing.
  ASSERT_EQ(panels->GetPanelAs<Duel>(T::DuelBattlePanel), panel);
  const auto opponents = portraits.OfSize(140, 180);
  ASSERT_EQ(opponents.size(), 2u);
  EXPECT_EQ(opponents[0].Attributes, (std::vector<int32_t>{0, 4, 5}));
  EXPECT_EQ(opponents[1].Attributes, (std::vector<int32_t>{1, 6, 7}));
  // A new opponent repaints the kept texture instead of allocating another. It must therefore not
  // be released between two opponents, which the check on Destroyed() covers.
  EXPECT_EQ(opponents[0].Target, opponents[1].Target);
  EXPECT_EQ(opponents[0].Target, panel->OpponentPortraitTexture());
  EXPECT_FALSE(dynamic_cast<HeadlessRenderTexture*>(panel->OpponentPortraitTexture())->Destroyed());
  EXPECT_EQ(Text(panel, "OpponentName"), "Bertil");

  // The device loses the player's portrait: it is drawn again, from the avatar.
  auto* player = dynamic_cast<HeadlessRenderTexture*>(panel->PlayerPortraitTexture());
  ASSERT_NE(player, nullptr);
  player->LoseContents();
  // Draws are counted by size rather than by target here, because the redraw may go into a new
  // texture. The panel is asked for its texture again below for the same reason.
  const size_t before = portraits.OfSize(112, 144).size();
  Frames(3, 0.1);
  const auto players = portraits.OfSize(112, 144);
  ASSERT_GT(players.size(), before);
  EXPECT_EQ(players.back().Attributes, (std::vector<int32_t>{1, 2, 3}));
  ASSERT_NE(panel->PlayerPortraitTexture(), nullptr);
  EXPECT_TRUE(panel->PlayerPortraitTexture()->IsCreated());
  // Only the lost portrait is redrawn; the opponent's count stays at the two draws from before.
  EXPECT_EQ(portraits.OfSize(140, 180).size(), 2u);
}

TEST_F(DuelPanelTest, TheSearchSymbolFadesInAndTurnsOnlyWhileSearching) {
  realm_client_testing::GiveArmy(realm->State, 5);
  Duel* panel = Open();
  ASSERT_NE(panel, nullptr);
  auto* icon = WidgetOf<engine::ui::Sprite>(panel, "SearchIcon");
  ASSERT_NE(icon, nullptr);
  EXPECT_TRUE(Shown(icon));
  // The symbol is active from the start and hidden by its alpha alone, so this test follows the
  // alpha and not the active flag.
  EXPECT_EQ(icon->alpha(), 0.0f);
  panel->OnSearchClicked(*TransformHelpers::FindIncludingInactive(panel->Transform(), "Search")->scene_object());
  Frames(1, 0.1);
  // The fade gains 4 per second: 0.4 after one frame of 0.1 s, 0.8 after two. After four it would
  // be 1.6 and must be held at 1.
  EXPECT_NEAR(icon->alpha(), 0.4f, 1e-4f);
  const engine::Quaternion turned = icon->transform()->local_rotation();
  Frames(1, 0.1);
  EXPECT_NEAR(icon->alpha(), 0.8f, 1e-4f);
  Frames(2, 0.1);
  EXPECT_EQ(icon->alpha(), 1.0f);
  // A quarter second at half a turn per second: 18 degrees between frames.
  const float angle = engine::angle(turned, icon->transform()->local_rotation());
  // Three frames lie between the two rotations, so 0.3 s at 180 degrees per second makes 54
  // degrees.
  EXPECT_NEAR(angle, 54.0f, 0.5f);
  panel->OnSearchClicked(*TransformHelpers::FindIncludingInactive(panel->Transform(), "Search")->scene_object());
  Frames(5, 0.1);
  EXPECT_EQ(icon->alpha(), 0.0f);
}

TEST_F(DuelPanelTest, TheSwordsFlyInLateInTheCountdownMeetAndTheCentreGlows) {
  realm_client_testing::GiveArmy(realm->State, 5);
  ::MilitaryConfig empty;
  PortraitConfig rival;
  panels->OnMatchmakingEnded(true, false, "Rival", &rival, &empty);
  Frames(1, 0.1);
  auto* panel = panels->GetPanelAs<Duel>(T::DuelBattlePanel);
  ASSERT_NE(panel, nullptr);
  auto* left = WidgetOf<engine::ui::Sprite>(panel, "LeftSword");
  auto* right = WidgetOf<engine::ui::Sprite>(panel, "RightSword");
  auto* glow = WidgetOf<engine::ui::TextureWidget>(panel, "Glow");
  auto* copy = WidgetOf<engine::ui::TextureWidget>(panel, "GlowCopy");
  auto* shield = WidgetOf<engine::ui::Sprite>(panel, "Shield");
  ASSERT_TRUE(left && right && glow && copy && shield);
  // The resting places must be read before the flight starts. Taken later, they would be positions
  // on the way, and the landing could not be checked against them.
  const engine::Vector3 leftHome = left->transform()->local_position();
  const engine::Vector3 rightHome = right->transform()->local_position();

  // The duel's countdown runs from a fresh setup.
  ClientComponent::DuelDisplayTimeout = 5.0f;
  panel->Setup(false);
  Frames(30, 0.1);
  // Three seconds after the setup the swords must still be hidden, as their delay has not yet run
  // out.
  EXPECT_FALSE(Shown(left));
  EXPECT_FALSE(Shown(right));
  // 3.5 s into the duel's countdown the swords appear far out and come in fast at the end.
  Frames(7, 0.1);
  // The clock now stands at 3.7 s, 0.2 s into the flight. Each sword is still more than 100 units
  // outside its place and less than half opaque.
  ASSERT_TRUE(Shown(left));
  ASSERT_TRUE(Shown(right));
  EXPECT_FALSE(panel->SwordsComplete());
  EXPECT_LT(left->transform()->local_position().x, leftHome.x - 100.0f);
  EXPECT_GT(right->transform()->local_position().x, rightHome.x + 100.0f);
  EXPECT_LT(left->alpha(), 0.5f);
  EXPECT_FALSE(Shown(glow));
  Frames(7, 0.1);
  // At 4.4 s the flight is over. Both swords must rest where they began, with no remainder from
  // the interpolation.
  ASSERT_TRUE(panel->SwordsComplete());
  EXPECT_NEAR(left->transform()->local_position().x, leftHome.x, 1e-3f);
  EXPECT_NEAR(left->transform()->local_position().y, leftHome.y, 1e-3f);
  EXPECT_NEAR(right->transform()->local_position().x, rightHome.x, 1e-3f);
  EXPECT_EQ(left->alpha(), 1.0f);
  // The glow swells while both halos turn apart, then settles back.
  Frames(3, 0.1);
  EXPECT_TRUE(Shown(glow));
  EXPECT_GT(glow->transform()->local_scale().x, 4.0f);
  EXPECT_GT(shield->overbright(), 0.5f);
  EXPECT_NEAR(copy->transform()->local_scale().x, 0.66f, 1e-4f);
  const float turn = glow->transform()->local_euler_angles().z;
  const float back = copy->transform()->local_euler_angles().z;
  EXPECT_GT(turn, 0.0f);
  EXPECT_LT(turn, 20.0f);
  // The halos turn by equal and opposite angles, but Euler angles are read as 0 to 360: a turn of
  // 12 reads back as 348 on the copy. Their sum wraps to 0, and rounding may leave it just below
  // 360, so both ends are accepted.
  const float opposite = std::fmod(back + turn + 720.0f, 360.0f);
  EXPECT_TRUE(opposite < 0.1f || opposite > 359.9f) << turn << " " << back;
  EXPECT_NEAR(glow->color.a, 0.75f, 1e-4f);
  EXPECT_NEAR(copy->color.a, 0.25f, 1e-4f);
  if (ui().can_render()) framework_test::ExpectMatchesKeptPicture(ui().render(), "duel_battle_panel_swords");
  // One more second lets the glow run out completely, so scale and brightness are checked at rest.
  Frames(10, 0.1);
  EXPECT_NEAR(glow->transform()->local_scale().x, 1.0f, 1e-3f);
  EXPECT_NEAR(shield->overbright(), 0.0f, 1e-3f);

  // The next opening starts the delay again.
  panel->Setup(false);
  Frames(1, 0.1);
  // Setup must clear the finished state of the last flight, or a panel opened again would count
  // its swords as already crossed.
  EXPECT_FALSE(panel->SwordsComplete());
}

}  // namespace
}  // namespace realm_ui_test
