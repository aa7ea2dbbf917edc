// The player information panel of the home realm: the level bar and its
// flash, the "+N" of honour gains, the duel rank's pips, the outpost flag,
// the one portrait texture and the clicks.
#include <cmath>

#include "realm/model/AvatarSettings.h"
#include "tests/ui_framework/golden_image.h"
#include "tests/ui_realm/outpost_panels_fixture.h"
#include "ui/realm/OutpostPanels.h"
#include "ui/realm/UIManager.h"
#include "ui/realm/UserInfoPanel.h"

namespace realm_ui_test {
namespace {

// Records read before Open set the starting state. Those read afterwards act as changes, and they
// are what set off the bar's run and the "+N".
class UserInfoPanelTest : public OutpostUiTest {
 protected:
  // Two frames run after the request before the panel is looked up. The pointer is returned
  // unchecked, so each test asserts on it before its first use.
  UserInfoPanel* Open() {
    panels->TryShowUserInfoPanel();
    Frames(2);
    return Panel<UserInfoPanel>(T::UserInfoPanel);
  }
  // Level, honour, the honour where the level began and where the next begins.
  static std::string Lord(int32_t level, int32_t honour, int32_t from, int32_t to) {
    // The level is written twice. Lord(3, 90, 0, 100) gives "J\n3 3 90 0 100 0\n", which the bar
    // shows as 3 - 1 + 90 / 100 = 2.9.
    return "J\n" + std::to_string(level) + " " + std::to_string(level) + " " + std::to_string(honour) + " " +
           std::to_string(from) + " " + std::to_string(to) + " 0\n";
  }
  static std::string Rank(int32_t score) { return "h\n" + PVPRank::Serialize(PVPRank(score)) + "\n"; }
  int BarWidth(UserInfoPanel& panel) {
    return Node(panel, "HonorLevel")->scene_object()->get_component<engine::ui::Sprite>()->width();
  }
  // Looks only at direct children of the node and returns the texts in child order. The Label is
  // used without a null check, so it must sit on the same object as the XPGainAnim.
  std::vector<std::string> Gains(UserInfoPanel& panel) {
    std::vector<std::string> texts;
    engine::Transform* parent = Node(panel, "UserInfoPanel");
    for (int i = 0; i < parent->child_count(); ++i)
      if (parent->get_child(i)->scene_object()->get_component<XPGainAnim>())
        texts.push_back(parent->get_child(i)->scene_object()->get_component<engine::ui::Label>()->text);
    return texts;
  }
};

TEST_F(UserInfoPanelTest, ALevelUpMovesTheBarFlashesItFullAndGoesOn) {
  Read(Lord(3, 90, 0, 100));
  UserInfoPanel* panel = Open();
  ASSERT_TRUE(Up(panel));
  // 170 * 3 is taken first, giving 510 / 2 = 255; 3 / 2 on its own would be cut to 1.
  const int full = 170 * 3 / 2;  // the template's width in root units
  EXPECT_EQ(Text(*panel, "Level"), "3");
  EXPECT_NEAR(panel->Bar().Progress(), 2.9f, 1e-4f);
  // 255 * 0.9 is 229.5, and the cast cuts it to 229: the width is truncated, not rounded.
  EXPECT_EQ(BarWidth(*panel), static_cast<int>(full * 0.9f + 1e-3f));
  EXPECT_TRUE(Gains(*panel).empty());

  // 2.9 -> 3.2 at 0.3 levels a second: 3.0 is passed after a third of a second.
  Read(Lord(4, 120, 100, 200));
  // Six frames add 6 * 0.05 * 0.3 = 0.09 and stop at 2.99. A seventh would reach 3.005, so the
  // level text has to change on exactly that frame.
  Frames(6, 0.05);
  EXPECT_NEAR(panel->Bar().Progress(), 2.99f, 1e-3f);
  EXPECT_EQ(Text(*panel, "Level"), "3");
  Frames(1, 0.05);
  EXPECT_EQ(Text(*panel, "Level"), "4");
  EXPECT_NEAR(panel->Bar().Flash(), 1.0f, 1e-4f);
  // One "+30" for the gain.
  EXPECT_EQ(Gains(*panel), (std::vector<std::string>{"+30"}));
  // For a second the bar stands full and flashes.
  const float progress = panel->Bar().Progress();
  Frames(10, 0.05);
  EXPECT_EQ(BarWidth(*panel), full);
  EXPECT_GT(Node(*panel, "HonorLevel")->scene_object()->get_component<engine::ui::Sprite>()->overbright(), 0.5f);
  // With the ten frames before, this makes twenty, or one second. The progress must be the same as
  // when the flash began, so the flash holds the movement up instead of running beside it.
  Frames(10, 0.05);
  EXPECT_FLOAT_EQ(panel->Bar().Progress(), progress);
  EXPECT_FLOAT_EQ(panel->Bar().Flash(), 0.0f);
  // Then it goes on to 3.2 and stops there.
  Frames(20, 0.05);
  // One second is worth 0.3 levels but at most 0.2 were left, so this also shows that the bar does
  // not overshoot.
  EXPECT_NEAR(panel->Bar().Progress(), 3.2f, 1e-4f);
  EXPECT_EQ(Text(*panel, "Level"), "4");
  // 255 * 0.2 is 51, right on a whole number, where a tiny float error could cut it to 50. Working
  // from the bar's own progress carries the same error into the expected width.
  EXPECT_EQ(BarWidth(*panel), static_cast<int>(full * (panel->Bar().Progress() - 3.0f)));
  // The "+N" has gone after its second.
  EXPECT_TRUE(Gains(*panel).empty());
}

// Both records arrive before a frame runs, so the gains of 5 and 7 must merge into one "+12" and
// not appear as two labels.
TEST_F(UserInfoPanelTest, TwoGainsInOneFrameShowOneSum) {
  Read(Lord(2, 10, 0, 100));
  UserInfoPanel* panel = Open();
  ASSERT_TRUE(Up(panel));
  Read(Lord(2, 15, 0, 100));
  Read(Lord(2, 22, 0, 100));
  Frames(1);
  EXPECT_EQ(Gains(*panel), (std::vector<std::string>{"+12"}));
  // One sample on the way in, one at full strength and one on the way out: the label fades at both
  // ends.
  EXPECT_NEAR(XPGainAnim::AlphaAt(0.165f), 0.5f, 1e-3f);
  EXPECT_FLOAT_EQ(XPGainAnim::AlphaAt(0.5f), 1.0f);
  EXPECT_NEAR(XPGainAnim::AlphaAt(0.875f), 0.5f, 1e-3f);
}

TEST_F(UserInfoPanelTest, TheDuelFlagShowsTheRankAndDarkensThePipsAboveTheMedal) {
  struct Case {
    int32_t Score;
    std::array<bool, 3> Dark;
  };
  Read(Rank(0));
  UserInfoPanel* panel = Open();
  ASSERT_TRUE(Up(panel));
  // In these scores each point lights one more pip. The closing return to 30 checks that pips
  // already lit go dark again.
  for (const Case& c : {Case{30, {false, true, true}}, Case{31, {false, false, true}}, Case{32, {false, false, false}},
                        Case{30, {false, true, true}}}) {
    Read(Rank(c.Score));
    Frames();
    EXPECT_TRUE(Shown(*panel, "Flag0"));
    // The expected number comes from PVPRank itself, so this checks that the label agrees with it,
    // not the rank formula.
    EXPECT_EQ(Text(*panel, "Flag0Label"), std::to_string(PVPRank(c.Score).Rank()));
    for (int i = 0; i < 3; ++i) {
      const std::string name =
          Node(*panel, "Pip" + std::to_string(i))->scene_object()->get_component<engine::ui::Sprite>()->sprite_name;
      EXPECT_EQ(name, c.Dark[i] ? "BA_pvp_pip_dark" : "BA_pvp_pip") << c.Score << " pip " << i;
    }
  }
}

TEST_F(UserInfoPanelTest, TheOutpostFlagCountsDownAndGoesAfterTheEndAndOpensTheHub) {
  Read(Record(Event(2, false, true)));
  UserInfoPanel* panel = Open();
  ASSERT_TRUE(Up(panel));
  EXPECT_TRUE(Shown(*panel, "Flag1"));
  // The remaining time is read from the realm state after Open, so the time its frames took is
  // already counted.
  EXPECT_EQ(Text(*panel, "Flag1Label"), UIManager::FormatTimePartial(realm->State.OutpostDetails()->RemainingSeconds(),
                                                                 TimeHelpers::TimeFormat::Dynamic));
  Click(*panel, "Flag1");
  Frames(8);
  auto* hub = Panel<VikingOutpostsPanel>(T::VikingOutpostsPanel);
  ASSERT_TRUE(Up(hub));
  EXPECT_FALSE(hub->ReturnToBattlesPanel);
  // The hub is hidden first, then forty frames of 0.05 s let the event's two seconds run out.
  panels->HideCurrentPanel(false);
  Frames(40, 0.05);
  EXPECT_FALSE(Shown(*panel, "Flag1"));
  // No outpost available: the flag neither shows nor opens anything.
  Read(Record(Event(3600, false, false)));
  Frames();
  EXPECT_FALSE(Shown(*panel, "Flag1"));
  Click(*panel, "Flag1");
  Frames(8);
  // This asks the same hub pointer again, so the test relies on the panel object outliving its
  // hiding.
  EXPECT_FALSE(Up(hub));
}

TEST_F(UserInfoPanelTest, AppliedPortraitsAreDrawnIntoTheOnePortraitTexture) {
  // Must be set before Open, because the first drawing into the texture uses this portrait.
  ClientRealm::AvatarPortraitConfig().AttributeValues = std::vector<int32_t>{0, 1, 2};
  UserInfoPanel* panel = Open();
  ASSERT_NE(panel, nullptr);
  // This reference keeps the first texture alive after the panel replaces it. Without it the raw
  // pointer would dangle when Destroyed is asked below, and a new texture could even reuse its
  // address.
  const std::shared_ptr<IRenderTexture> kept = panel->PortraitTexture();
  auto* texture = dynamic_cast<HeadlessRenderTexture*>(kept.get());
  ASSERT_NE(texture, nullptr);
  EXPECT_EQ(PortraitsInto(texture), (std::vector<std::vector<int32_t>>{{0, 1, 2}}));
  EXPECT_EQ(texture->Width(), 112);
  EXPECT_EQ(texture->Height(), 144);
  EXPECT_EQ(texture->Name(), "UserInfoPanelPortrait");
  PortraitConfig first, second;
  first.AttributeValues = std::vector<int32_t>{1, 4, 5};
  second.AttributeValues = std::vector<int32_t>{0, 6, 7};
  panels->UpdateUserAvatar(first);
  panels->UpdateUserAvatar(second);
  // No frame runs between the two updates, yet both drawings are expected: each update draws at
  // once, into the same texture.
  EXPECT_EQ(PortraitsInto(texture), (std::vector<std::vector<int32_t>>{{0, 1, 2}, {1, 4, 5}, {0, 6, 7}}));
  EXPECT_EQ(panel->PortraitTexture().get(), texture);
  EXPECT_FALSE(texture->Destroyed());
  // A texture the device lost is made anew and drawn with the last portrait.
  texture->LoseContents();
  Frames(2);
  EXPECT_TRUE(texture->Destroyed());
  ASSERT_NE(panel->PortraitTexture().get(), texture);
  // Only the last applied portrait is drawn again, not the whole sequence.
  EXPECT_EQ(PortraitsInto(panel->PortraitTexture().get()), (std::vector<std::vector<int32_t>>{{0, 6, 7}}));
}

TEST_F(UserInfoPanelTest, BeforeAPortraitIsAppliedThePortraitOpensNothing) {
  auto avatar = std::make_unique<VorudizovEdade::AvatarSettings>(nullptr, nullptr);
  avatar->SetInitialPortraitSelection(true);
  realm->State.SetAvatarSettings(VorudizovEdade::MakeRecordPtr(std::move(avatar)));
  UserInfoPanel* panel = Open();
  ASSERT_TRUE(Up(panel));
  Click(*panel, "AvatarBorder");
  Frames(4);
  // Both are checked because a panel could be waiting in the queue without being the active one.
  EXPECT_EQ(panels->ActivePanelType(), T::None);
  EXPECT_TRUE(panels->PendingModalPanels().empty());
}

TEST_F(UserInfoPanelTest, PictureOfThePlayerPanelWithBothFlags) {
  if (!ui().can_render()) GTEST_SKIP() << "no renderer";
  // One Read can take several records joined together. Honour 2450 between 2000 and 3000 puts the
  // bar at 45 percent, and score 31 leaves one pip dark.
  Read(Lord(7, 2450, 2000, 3000) + Rank(31) + Record(Event(5400, true, true)));
  UserInfoPanel* panel = Open();
  ASSERT_TRUE(Up(panel));
  Frames(4);
  framework_test::ExpectMatchesKeptPicture(ui().render(), "user_info_panel");
}

}  // namespace
}  // namespace realm_ui_test
