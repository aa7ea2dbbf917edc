// The raiders and invaders notice as the realm interface opens it: the first
// event of the realm state's queue, one notice at a time, not during the
// tutorial; its texts for an attack and for a finished looting; and the
// notice that closes by itself when its camp is gone.
#include <gtest/gtest.h>

#include "base/CompositeFormat.h"
#include "shell/UIButtonClick.h"
#include "tests/ui_framework/golden_image.h"
#include "tests/ui_realm/realm_ui_fixture.h"
#include "ui/framework/Localize.h"
#include "ui/realm/RaidersInvadersPanel.h"

namespace realm_ui_test {
namespace {

using L = LocalizedStringID;

class RaidersNoticeTest : public RealmUiTest {
 protected:
  void Read(const std::string& events) {
    StringTextReader reader("j\n" + events + "\na\n");
    realm->State.DeserializeState(reader);
  }
  RaidersInvadersPanel* Notice() { return panels->GetPanelAs<RaidersInvadersPanel>(T::RaidersInvadersPanel); }
  std::string Text(const std::string& path) {
    engine::Transform* node = Notice()->Transform()->find(path);
    return node ? node->scene_object()->get_component<engine::ui::Label>()->text : "<no " + path + ">";
  }
  bool Shown(const std::string& path) {
    engine::Transform* node = Notice()->Transform()->find(path);
    return node && node->scene_object()->self_active();
  }
};

TEST_F(RaidersNoticeTest, EventsShowOneAtATimeAndLeaveTheQueue) {
  realm->Cell(2, 3)->CellType = C::RaiderCamp;
  Read("2 True Infopanel_BanditCamp StartsRaiding 2 3 10 False Grey CompletesLooting 4 1 25 2 Silver 5 Wood 7");
  ASSERT_EQ(realm->State.RaiderInvaderEvents().size(), 2u);
  Frames(2, 0.1);
  ASSERT_EQ(panels->ActivePanelType(), T::RaidersInvadersPanel);
  ASSERT_EQ(realm->State.RaiderInvaderEvents().size(), 1u);
  // An attack: the army's name, the share it loots, and the locate button.
  EXPECT_EQ(Text("Header/Title"), Localize(L::RaidersAttack_Title));
  EXPECT_EQ(Text("Info/Header/Label"), Localize(L::Infopanel_BanditCamp));
  EXPECT_EQ(Text("Info/Text"), StringFormat(Localize(L::RaidersAttack_Description), 10));
  EXPECT_TRUE(Shown("BottomSection/LocateButton"));
  EXPECT_FALSE(Shown("BottomSection/Grid"));
  // The second waits while the first is up.
  Frames(4, 0.1);
  EXPECT_EQ(realm->State.RaiderInvaderEvents().size(), 1u);

  Notice()->Transform()->find("Confirm")->scene_object()->get_component<UIButtonClick>()->Execute();
  Frames(8, 0.1);
  ASSERT_EQ(panels->ActivePanelType(), T::RaidersInvadersPanel);
  EXPECT_TRUE(realm->State.RaiderInvaderEvents().empty());
  // A finished looting by invaders: what they took, every other row 0.
  EXPECT_EQ(Text("Header/Title"), Localize(L::LandLooted_Title));
  EXPECT_EQ(Text("Info/Header/Label"), Localize(L::InvaderLoot_Header));
  EXPECT_EQ(Text("Info/Text"), Localize(L::InvadersLoot_Description));
  EXPECT_FALSE(Shown("BottomSection/LocateButton"));
  EXPECT_TRUE(Shown("BottomSection/Grid"));
  for (const auto& [row, amount] : std::vector<std::pair<std::string, std::string>>{
           {"Gold", "0"}, {"Silver", "5"}, {"Food", "0"}, {"Stone", "0"}, {"Wood", "7"}})
    EXPECT_EQ(Text("BottomSection/Grid/" + row + "/Label"), amount) << row;
  ASSERT_TRUE(Notice()->ShownEvent());
  EXPECT_EQ(Notice()->ShownEvent()->Loot.Amount(ResourceType::Wood), 7);
}

TEST_F(RaidersNoticeTest, TheTutorialHoldsTheNoticesBack) {
  StringTextReader tutorial("7\n0 0 10 0\nj\n1 False Grey StartsInvading 4 1 25\na\n");
  realm->State.DeserializeState(tutorial);
  ASSERT_TRUE(realm->State.TutorialActive());
  Frames(3, 0.1);
  EXPECT_NE(panels->ActivePanelType(), T::RaidersInvadersPanel);
  EXPECT_EQ(realm->State.RaiderInvaderEvents().size(), 1u);
}

TEST_F(RaidersNoticeTest, AStartedLootingReadsAsAnAttackAndClosesWhenItsCampIsGone) {
  realm->Cell(4, 1)->CellType = C::InvaderCamp;
  Read("1 False Infopanel_BanditCamp StartsLooting 4 1 25");
  Frames(2, 0.1);
  ASSERT_EQ(panels->ActivePanelType(), T::RaidersInvadersPanel);
  EXPECT_EQ(Text("Header/Title"), Localize(L::InvadersAttack_Title));
  EXPECT_EQ(Text("Info/Text"), StringFormat(Localize(L::InvadersAttack_Description), 25));
  EXPECT_TRUE(Shown("BottomSection/LocateButton"));
  if (ui().can_render()) {
    Frames(6, 0.1);
    framework_test::ExpectMatchesKeptPicture(ui().render(), "raiders_invaders_notice");
  }
  // Still a camp: the notice stays through a realm update.
  Read("0");
  panels->PostRealmDeserialization(1, false);
  Frames(1, 0.1);
  EXPECT_EQ(panels->ActivePanelType(), T::RaidersInvadersPanel);
  // The camp was beaten: the next update closes the notice.
  realm->Cell(4, 1)->CellType = C::Grass;
  panels->PostRealmDeserialization(2, false);
  Frames(6, 0.1);
  EXPECT_NE(panels->ActivePanelType(), T::RaidersInvadersPanel);
}

}  // namespace
}  // namespace realm_ui_test
