// The season pages shown through the panel manager: the current season's
// effect lines with their good and bad colours, and the fortune teller's
// cards, price and order.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/CompositeFormat.h"
#include "base/TextReader.h"
#include "shell/ColourHelpers.h"
#include "shell/UIButtonClick.h"
#include "tests/ui_framework/golden_image.h"
#include "tests/ui_realm/realm_ui_fixture.h"
#include "tuning/BattleSystemSetup.h"
#include "tuning/GoldCostType.h"
#include "ui/framework/Localize.h"
#include "ui/realm/SeasonPanels.h"
#include "ui/realm/SeasonsPanelGroup.h"

namespace realm_ui_test {
namespace {

using L = LocalizedStringID;
using S = SeasonType;

// The tuning's card cost and the gold put in stock both come from this constant, so one test
// stands exactly at the price (40) and another one gold below it (39).
constexpr int32_t kCardPrice = 40;

// Fixture for the two season tabs. SetUp installs percentages picked to sit on or beside the
// limits of the descriptions, Open walks to a tab the way a player would, and the static helpers
// read nodes by name.
class SeasonPanelsTest : public RealmUiTest {
 protected:
  void SetUp() override {
    RealmUiTest::SetUp();
    auto tuning = std::make_unique<BattleSystemSetup>();
    // Percent by season (summer, autumn, winter, spring).
    auto modifiers = std::make_unique<BattleSystemSetup::SeasonModifiersSetup>();
    // The column is the season's place in the order above. Summer's 90 is the one growth or work
    // time of that season away from 100, which the summer part of the spring test relies on.
    modifiers->CropGrowthTimeModifiers = std::vector<int32_t>{90, 100, 100, 100};
    modifiers->GrassGrowthTimeModifiers = std::vector<int32_t>{100, 100, 100, 150};
    // Winter's 200 is well inside "much slower", while spring's 149 is the last value before it,
    // since 150 already counts as much.
    modifiers->QuarryCollectionTimeModifiers = std::vector<int32_t>{100, 100, 200, 149};
    // Spring's 51 is the last value that still reads "faster"; at 50, as the tavern has in the
    // next line, it becomes "much faster".
    modifiers->ConstructionTimeModifiers = std::vector<int32_t>{100, 100, 130, 51};
    modifiers->TavernProductionTimeModifiers = std::vector<int32_t>{100, 100, 100, 50};
    // These are amounts and not times, so the judgement turns round: winter's 60 is less and bad,
    // spring's 150 is much more and good.
    modifiers->ButcherCattleModifiers = std::vector<int32_t>{100, 100, 60, 150};
    tuning->SeasonModifiers = std::move(modifiers);
    // The table is indexed by the enum's value, so it needs one entry more than that value for the
    // card's own index to exist. The costs before it stay 0.
    std::vector<int32_t> costs(static_cast<size_t>(GoldCostType::AstrologerCard) + 1, 0);
    costs[static_cast<size_t>(GoldCostType::AstrologerCard)] = kCardPrice;
    tuning->GoldCosts = std::move(costs);
    realm->Services.TuningTables.SetBattleSystemSettings(std::move(tuning));
  }
  // A season page as the player reaches it: the seasons group opens on the
  // effects page; the fortune teller is its second tab.
  template <class P>
  P* Open(T type) {
    // EXPECT rather than ASSERT, because ASSERT cannot be used in a function that returns a value.
    // A failure is recorded and the method goes on, so callers check the returned pointer.
    EXPECT_TRUE(panels->TryShowSeasonsPanelGroupPanel());
    Frames(8, 0.1);
    EXPECT_EQ(panels->ActivePanelType(), T::SeasonsPanelGroupPanel);
    auto* group = panels->GetPanelAs<SeasonsPanelGroup>(T::SeasonsPanelGroupPanel);
    if (!group) return nullptr;
    if (type == T::SetSeasonPanel) {
      // The second tab is reached by handing its icon's object to the group's click handler, then
      // running 0.8 seconds of frames for the change of tab.
      engine::Transform* icon = TransformHelpers::FindIncludingInactive(group->Transform(), "Tab1/Icon");
      EXPECT_NE(icon, nullptr);
      if (icon) group->OnTabClicked(*icon->scene_object());
      Frames(8, 0.1);
    }
    // The cast gives null when the tab's panel is not a P, so a call whose template argument and
    // panel type do not belong together shows up as a null result.
    return dynamic_cast<P*>(group->TabPanel(type == T::SetSeasonPanel ? SeasonsPanelGroup::Tab::SetSeason
                                                                       : SeasonsPanelGroup::Tab::SeasonInfo));
  }
  // Searches inactive nodes too, so that hidden parts such as a card's glow can be found and their
  // state compared.
  static engine::Transform* Node(GamePanel& panel, const std::string& name) {
    return TransformHelpers::FindIncludingInactive(panel.Transform(), name);
  }
  // A missing label gives a marker text with the node's name in it, so the failed comparison says
  // which node was wanted and no null pointer is followed.
  static std::string Text(GamePanel& panel, const std::string& name) {
    engine::Transform* node = Node(panel, name);
    auto* label = node ? node->scene_object()->get_component<engine::ui::Label>() : nullptr;
    return label ? label->text : "<no label " + name + ">";
  }
  // A missing node or button counts as not enabled. Click, by contrast, asserts that the node is
  // there.
  static bool Enabled(GamePanel& panel, const std::string& name) {
    engine::Transform* node = Node(panel, name);
    auto* button = node ? node->scene_object()->get_component<engine::ui::Button>() : nullptr;
    return button && button->is_enabled();
  }
  // Runs the click component directly, whatever state the button is in, which lets a test press
  // Buy while it is off. The ASSERT leaves this helper alone; the calling test carries on.
  static void Click(GamePanel& panel, const std::string& name) {
    engine::Transform* node = Node(panel, name);
    ASSERT_NE(node, nullptr) << name;
    node->scene_object()->get_component<UIButtonClick>()->Execute();
  }
  // Each effect line by index, or "" while hidden.
  static Strings EffectLines(GamePanel& panel) {
    Strings lines;
    // Without the grid the loop does not run and the list comes back empty, which the callers'
    // check for nine lines catches.
    engine::Transform* grid = Node(panel, "BulletPoints");
    for (int32_t i = 0; grid && i < grid->child_count(); ++i) {
      engine::SceneObject* line = grid->get_child(i)->scene_object();
      // Hidden lines keep their place as "", so index i stays the season's effect i + 1 even when
      // lines before it are hidden.
      lines.push_back(line->active_in_tree() ? line->get_component<engine::ui::Label>()->text : "");
    }
    return lines;
  }
  // Builds the expected text the way the page should: the description is coloured first and then
  // put into the localized sentence. Colour 0 of the setup is the good one, colour 1 the bad one.
  static std::string Line(L text, L description, bool good) {
    const ClientRealmUISetup& ui = *ClientRealm::RealmUISettings();
    return "<BULLET>  " + StringFormat(Localize(text), HTMLHelpers::Colour(Localize(description),
                                                                            ui.SeasonPanelGoodBadColours[good ? 0 : 1]));
  }
};

TEST_F(SeasonPanelsTest, DescriptionsAtTheBoundariesOfMuchAndTheTwoMarkers) {
  using P = SeasonInfoPanel;
  struct Case {
    int32_t value;
    bool timeBased;
    L expected;
  };
  // Pairs on both sides of each limit: 150 is much and 149 is not, 50 is much and 51 is not. The
  // same number is given as a time and as an amount because the words differ, as 150 is "much
  // slower" for a time but "much more" for an amount.
  const Case cases[] = {
      {150, true, L::Season_MuchSlower}, {150, false, L::Season_MuchMore}, {149, true, L::Season_Slower},
      {149, false, L::Season_More},      {101, false, L::Season_More},     {99, true, L::Season_Faster},
      {51, true, L::Season_Faster},      {51, false, L::Season_Less},      {50, true, L::Season_MuchFaster},
      {50, false, L::Season_MuchLess},   {P::DecayEffect, true, L::Season_Decay},
      {P::StopGrowingEffect, true, L::Season_StopGrowing},
  };
  for (const Case& c : cases)
    EXPECT_EQ(P::DescriptionFromSeasonalPercentage(c.value, c.timeBased), Localize(c.expected))
        << c.value << (c.timeBased ? " time" : " amount");
  // 100 % means no change and has no description. The winter page relies on this to hide the
  // tavern's line.
  EXPECT_EQ(P::DescriptionFromSeasonalPercentage(100, true), "");
  // Less time is good, more of an amount is good; the markers read as bad.
  EXPECT_TRUE(P::IsGoodValue(50, true));
  // The same 150 % is bad for a time and good for an amount, so the flag matters as much as the
  // number.
  EXPECT_FALSE(P::IsGoodValue(150, true));
  EXPECT_TRUE(P::IsGoodValue(150, false));
  EXPECT_FALSE(P::IsGoodValue(P::DecayEffect, true));
}

TEST_F(SeasonPanelsTest, WinterHidesItsSecondLineAndShowsDecayAndStopGrowingAsBad) {
  realm->State.Season = S::Winter;
  auto* info = Open<SeasonInfoPanel>(T::SeasonInfoPanel);
  ASSERT_NE(info, nullptr);
  EXPECT_EQ(Text(*info, "Header/Title"), Localize(L::Season_Title_Winter));
  EXPECT_EQ(Text(*info, "SeasonTimeTitle"), Localize(L::WinterTime_Message));
  EXPECT_EQ(Node(*info, "SeasonIcon")->scene_object()->get_component<engine::ui::Sprite>()->sprite_name,
            "RE_season_window_winter");
  // Nine lines exist whatever the season shows. Winter uses the hidden ones as "", so the indexes
  // below can be read as effect number minus one.
  const Strings lines = EffectLines(*info);
  ASSERT_EQ(lines.size(), 9u);
  EXPECT_EQ(lines[0], "<BULLET>  " + Localize(L::Season_Winter_Effect1));
  EXPECT_EQ(lines[1], "") << "no effect";
  EXPECT_EQ(lines[2], "") << "the tavern at 100 %";
  EXPECT_EQ(lines[3], Line(L::Season_Winter_Effect4, L::Season_Slower, false));  // construction 130 %
  EXPECT_EQ(lines[4], Line(L::Season_Winter_Effect5, L::Season_Less, false));    // butchering 60 %
  // Winter's crop and grass entries are both 100 in the tuning, which alone would give an empty
  // description, yet this line and the next must show, in the bad colour.
  EXPECT_EQ(lines[5], Line(L::Season_Winter_Effect6, L::Season_Decay, false));
  EXPECT_EQ(lines[6], Line(L::Season_Winter_Effect7, L::Season_StopGrowing, false));
  EXPECT_EQ(lines[7], Line(L::Season_Winter_Effect8, L::Season_MuchSlower, false));  // quarry 200 %
  EXPECT_EQ(lines[8], "");
  // The picture is compared just where a renderer exists; the checks on the texts above run
  // without one.
  if (ui().can_render()) framework_test::ExpectMatchesKeptPicture(ui().render(), "season_info_winter");
}

TEST_F(SeasonPanelsTest, SpringColoursEachChangeAndKeepsItsFirstLineUnformatted) {
  realm->State.Season = S::Spring;
  auto* info = Open<SeasonInfoPanel>(T::SeasonInfoPanel);
  ASSERT_NE(info, nullptr);
  const Strings lines = EffectLines(*info);
  ASSERT_EQ(lines.size(), 9u);
  // The crops grow at their usual pace: the first line still shows, unformatted.
  EXPECT_EQ(lines[0], "<BULLET>  " + Localize(L::Season_Spring_Effect1));
  EXPECT_EQ(lines[1], Line(L::Season_Spring_Effect2, L::Season_MuchSlower, false));  // grass 150 %
  EXPECT_EQ(lines[2], Line(L::Season_Spring_Effect3, L::Season_Slower, false));      // quarry 149 %
  EXPECT_EQ(lines[3], Line(L::Season_Spring_Effect4, L::Season_Faster, true));       // construction 51 %
  EXPECT_EQ(lines[4], Line(L::Season_Spring_Effect5, L::Season_MuchFaster, true));   // tavern 50 %
  // Butchering at 150 % is good because it is an amount, while the grass at the same 150 % is bad
  // because it is a time.
  EXPECT_EQ(lines[5], Line(L::Season_Spring_Effect6, L::Season_MuchMore, true));     // butchering 150 %
  // Summer's crops at 90 %: its first line is a sentence of its own.
  panels->HideCurrentPanel(false);
  // Gives the hidden group 0.4 seconds to go before the season changes and the page is opened
  // again.
  Frames(4, 0.1);
  realm->State.Season = S::Summer;
  info = Open<SeasonInfoPanel>(T::SeasonInfoPanel);
  EXPECT_EQ(EffectLines(*info)[0], "<BULLET>  " + Localize(L::Season_Summer_Effect1));
  // The crops' 90 % is summer's one value away from 100, so "faster" in the third line comes from
  // it, although the first line names no percentage word.
  EXPECT_EQ(EffectLines(*info)[2], Line(L::Season_Summer_Effect3, L::Season_Faster, true));
}

TEST_F(SeasonPanelsTest, TheTimeLeftCountsDownWithTheRealmsSeasonTimer) {
  // The realm's state names the season and its timer: half of 1024 seconds
  // left (numbers a float holds exactly).
  StringTextReader reader("C\nAutumn 0.5 1024 0 0\na\n");
  // The timer comes in through the state's own text form: a remaining share of 0.5 of 1024 seconds
  // is the 512 expected on the label below.
  realm->State.DeserializeState(reader);
  ASSERT_TRUE(realm->State.SeasonTimer().has_value());
  auto* info = Open<SeasonInfoPanel>(T::SeasonInfoPanel);
  ASSERT_NE(info, nullptr);
  EXPECT_EQ(Text(*info, "SeasonTimeTitle"), Localize(L::AutumnTime_Message));
  EXPECT_EQ(Text(*info, "Time"), UIManager::FormatTimePartial(512, TimeHelpers::TimeFormat::Dynamic));
  // The realm's frames run the timer down; the label follows at once.
  for (int i = 0; i < 3; ++i) {
    // Each step takes 64 seconds off the timer, and the frame after it lets the panel rewrite its
    // label. Three steps leave 512 - 3 x 64 = 320 seconds.
    realm->State.FramestepUpdate(64, 64, 0);
    Frames(1, 0.1);
  }
  EXPECT_EQ(Text(*info, "Time"), UIManager::FormatTimePartial(320, TimeHelpers::TimeFormat::Dynamic));
}

TEST_F(SeasonPanelsTest, TheFortuneTellerSellsAChosenCardForItsPrice) {
  auto* teller = Open<SetSeasonPanel>(T::SetSeasonPanel);
  ASSERT_NE(teller, nullptr);
  EXPECT_EQ(Text(*teller, "BuyCost"), std::to_string(kCardPrice) + " <GOLD>");
  EXPECT_EQ(Text(*teller, "SeasonsTitleLabel"), Localize(L::FortuneTeller_Header_ChooseCard));
  // The cards' node names count from 1 in season order, so winter is card 3, while the order sent
  // further down carries winter as 2.
  EXPECT_EQ(Text(*teller, "3Season/SeasonName"), Localize(L::FortuneTeller_Header_Winter));
  // Enough gold but no card: Buy stays off and asks for a card.
  realm->Stock(kCardPrice, 0, 0, 0, 0);
  // The panel needs a frame after the stock changes before the button's state is read; the same
  // holds after a card is picked.
  Frames(1, 0.1);
  EXPECT_FALSE(Enabled(*teller, "BuyButton"));
  // The click handler runs although the button is off and answers with the reason. That it sends
  // no order is shown later, when the purchase is expected to be the single line.
  Click(*teller, "BuyButton");
  ASSERT_FALSE(realm->Services.Messages.empty());
  EXPECT_EQ(realm->Services.Messages.back(), Localize(L::FortuneTeller_Message_ChooseCard));

  Click(*teller, "3Season");
  EXPECT_EQ(teller->SelectedSeason(), S::Winter);
  EXPECT_TRUE(Node(*teller, "3Season/EdgeGlow")->scene_object()->self_active());
  EXPECT_EQ(Text(*teller, "SeasonsTitleLabel"), Localize(L::FortuneTeller_Header_Winter));
  // The current season's card may be bought as well; a new pick moves the glow.
  Click(*teller, "1Season");
  EXPECT_EQ(teller->SelectedSeason(), S::Summer);
  EXPECT_FALSE(Node(*teller, "3Season/EdgeGlow")->scene_object()->self_active());
  EXPECT_TRUE(Node(*teller, "1Season/EdgeGlow")->scene_object()->self_active());
  Frames(1, 0.1);
  EXPECT_TRUE(Enabled(*teller, "BuyButton"));
  if (ui().can_render()) framework_test::ExpectMatchesKeptPicture(ui().render(), "set_season_summer_card");
  // Winter is picked again after summer, so the order must carry the latest pick and not the one
  // the button was first enabled for.
  Click(*teller, "3Season");
  Click(*teller, "BuyButton");
  ASSERT_EQ(Lines().size(), 1u);
  EXPECT_EQ(Lines()[0], "SetSeason;2");
  Frames(4, 0.1);
  EXPECT_NE(panels->ActivePanelType(), T::SetSeasonPanel);
  // Shown again: no card chosen, no glow left on.
  teller = Open<SetSeasonPanel>(T::SetSeasonPanel);
  // The choice belongs to one showing of the page. If it were kept, Buy could be on at once for a
  // card the player picked earlier.
  EXPECT_EQ(teller->SelectedSeason(), S::None);
  EXPECT_FALSE(Node(*teller, "3Season/EdgeGlow")->scene_object()->self_active());
}

TEST_F(SeasonPanelsTest, WithoutTheGoldAChosenCardSendsNothing) {
  auto* teller = Open<SetSeasonPanel>(T::SetSeasonPanel);
  ASSERT_NE(teller, nullptr);
  // One gold short, 39 against 40, with a card chosen, so the gold is the sole thing that can hold
  // the purchase back.
  realm->Stock(kCardPrice - 1, 0, 0, 0, 0);
  Click(*teller, "2Season");
  Frames(1, 0.1);
  EXPECT_FALSE(Enabled(*teller, "BuyButton"));
  Click(*teller, "BuyButton");
  EXPECT_TRUE(Lines().empty());
  // A refused purchase also leaves the page open, unlike a successful one, after which the card
  // page is no longer the active panel.
  EXPECT_EQ(panels->ActivePanelType(), T::SeasonsPanelGroupPanel);
  EXPECT_TRUE(teller->IsVisible());
}

}  // namespace
}  // namespace realm_ui_test
