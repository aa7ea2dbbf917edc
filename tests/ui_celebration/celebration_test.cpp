// The celebration popup: what each request shows, when it initialises,
// the level-up window in front of it, and the orders its confirm sends;
// with the backdrop names of the building scenes and the construction
// menu's unlock animation.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>

#include "engine/core/prefab.h"
#include "engine/core/screen.h"
#include "engine/render/material.h"
#include "engine/render/renderer.h"
#include "engine/ui/controls.h"
#include "engine/ui/label.h"
#include "engine/ui/sprite.h"
#include "quests/shared/PVPRank.h"
#include "quests/shared/PortraitConfig.h"
#include "realm/client/ClientGatedContent.h"
#include "realm/client/ShopTransactionResult.h"
#include "tests/ui_framework/golden_image.h"
#include "tests/ui_realm/realm_ui_fixture.h"
#include "ui/framework/TransformHelpers.h"
#include "render/scene/ClientBaseLoad.h"
#include "tuning/MasterObjective.h"
#include "ui/framework/VistraHelpers.h"
#include "ui/realm/CelebrationPanel.h"
#include "ui/realm/IconTypeInfo.h"
#include "ui/realm/MasterHelpers.h"
#include "ui/realm/UIManager.h"
#include "ui/realm/ConstructionPanelUnlockAnimator.h"
#include "ui/realm/UIBuildingLayout.h"

namespace realm_ui_test {
namespace {

using S = CelebrationPanel::State;
using G = GatedContentType;
using E = GiftElementType;

// Fixture for the popup's tests. A test asks panels for a celebration or fills the realm state
// that queues one, runs frames, then reads the popup through Panel() and the orders it sent
// through Sent().
class CelebrationTest : public RealmUiTest {
 protected:
  void SetUp() override {
    RealmUiTest::SetUp();
    // The popup's entry must leave StandIns, because these tests look at the real
    // CelebrationPanel. MakeInterface needs the same erase after it, so tests that call it repeat
    // this line.
    panels->StandIns.erase(T::CelebrationPanel);
  }
  // The popup is looked up anew on each call and no pointer is kept, so the helpers below still
  // reach the right panel after a test has called MakeInterface.
  CelebrationPanel* Panel() { return panels->GetPanelAs<CelebrationPanel>(T::CelebrationPanel); }
  // Builds a gift with one element. An empty giver leaves GifterName unset, which the popup treats
  // as a voucher. Elements is optional and has to be emplaced before anything is pushed; callers
  // may append further elements to the returned gift.
  static Gift MakeGift(const std::string& giver, E type, int32_t value) {
    Gift gift;
    if (!giver.empty()) gift.GifterName = giver;
    gift.Elements.emplace();
    gift.Elements->push_back(std::make_unique<Gift::GiftElement>(type, value));
    return gift;
  }
  // The realm's gated content as the realm scene has it, with the master
  // priest as the first master that an honour level rewards.
  void UseClientGatedContent() {
    auto settings = std::make_unique<BattleSystemSetup>();
    settings->HonorLevelRewards.emplace();
    auto reward = std::make_unique<BattleSystemSetup::HonorLevelReward>();
    // Tavern stands before MasterPriest on purpose: finding the first master means passing over a
    // content that is no master.
    reward->ContentRewards = std::vector<GatedContentType>{G::Tavern, G::MasterPriest};
    settings->HonorLevelRewards->push_back(std::move(reward));
    realm->Services.TuningTables.SetBattleSystemSettings(std::move(settings));
    realm->State.SetGatedContent(VorudizovEdade::MakeRecordPtr<VorudizovEdade::GatedContent>(
        std::make_unique<ClientGatedContent>(realm->State)));
  }
  // Compares by prefix: rfind with position 0 can match at the start of a line and nowhere else.
  // An order can therefore be asked for without its arguments, as in "AcknowledgeGift". It looks
  // at the whole record, so a test that needs fresh evidence clears Lines first.
  bool Sent(const std::string& order) const {
    return std::any_of(Lines().begin(), Lines().end(),
                       [&](const std::string& line) { return line.rfind(order, 0) == 0; });
  }
  // Calls the click handler directly, whether or not the button is visible. That is why tests
  // check ConfirmShown separately where the button matters.
  void Confirm() { Panel()->OnConfirmClicked(); }
  static std::string Text(const char* name) {
    return std::string(Client::Instance().LanguageManager().GetLocalizedString(std::string_view(name)));
  }
  bool ConfirmShown() { return Panel()->Shows("Confirm"); }
  // The realm's structure models of the summer, as the season set-up makes them.
  void UseStructureModels() { ClientRealm::StructureSettings() = std::make_unique<ClientStructuresLoad>(SeasonType::Summer, "HQ"); }
  void TearDown() override {
    // The structure settings are reached through a static of ClientRealm and would outlive the
    // test. They are reset here so that the next test does not start with this one's models.
    ClientRealm::StructureSettings().reset();
    RealmUiTest::TearDown();
  }
  // The prizes standing in the prize area.
  std::vector<std::string> ShownPrizes() {
    // Lists the direct children of the Prizes node that are active themselves, whatever their
    // parents are. A closed popup therefore does not make the list empty: the prize has to be
    // switched off on its own. Without a Prizes node the list is empty.
    std::vector<std::string> shown;
    engine::Transform* prizes = TransformHelpers::FindIncludingInactive(Panel()->Transform(), "Prizes");
    for (int i = 0; prizes && i < prizes->child_count(); ++i)
      if (prizes->get_child(i)->scene_object()->self_active()) shown.push_back(prizes->get_child(i)->scene_object()->name());
    return shown;
  }
  // Gives the transform of a prize as its prefab has it, to compare the shown copy against. The
  // static vector keeps each loaded prefab alive, since the returned reference points into it;
  // when the vector grows, only the shared pointers move, not the prefabs.
  static const engine::Transform& Designed(const std::string& prize) {
    static std::vector<std::shared_ptr<engine::Prefab>> kept;
    kept.push_back(engine::Resources::load<engine::Prefab>("Realm/CelebrationComponents/Prizes/" + prize));
    return kept.back()->root()->transform();
  }
  // Falls back to the clear colour when the node, its renderer or its material is missing, so a
  // lost node shows up as a failed comparison rather than a crash.
  static engine::Color ColourOf(engine::Transform* node, const char* property = "_Color") {
    auto* renderer = node ? node->scene_object()->find_component_below<engine::MeshRenderer>(true) : nullptr;
    return renderer && renderer->material() ? renderer->material()->get_color(property) : engine::Color::clear();
  }
  // Finds hidden nodes too. A result says that the node exists, not that it shows; ask
  // active_in_tree for that.
  engine::Transform* Node(const std::string& name) {
    return TransformHelpers::FindIncludingInactive(Panel()->Transform(), name);
  }
};

// Walks three gifts through the popup's states: Init when shown, LoopInit after one frame, Loop
// after the second, and Init again as soon as it is confirmed.
TEST_F(CelebrationTest, AGiftInitialisesInThePopupsFirstFrameStepAndOnlyAPlayersGiftIsAcknowledged) {
  struct Case {
    const char* Giver;
    CelebrationType Type;
    bool Acknowledged;
  };
  // The giver alone decides the type: the name "RegistrationGift" makes a registration gift, no
  // name makes a voucher, and another name makes a player's gift. The voucher is acknowledged as
  // well as the player's gift; the registration gift sends no such order.
  for (const Case& c : {Case{"A friend", CelebrationType::PlayerGift, true},
                        Case{"RegistrationGift", CelebrationType::RegistrationGift, false},
                        Case{"", CelebrationType::VoucherGift, true}}) {
    SCOPED_TRACE(c.Giver);
    // Without this the first case's AcknowledgeGift line would still be in the record when the
    // second case expects none.
    realm->Services.Lines.clear();
    const Gift gift = MakeGift(c.Giver, E::Gold, 500);
    ASSERT_TRUE(panels->TryShowGiftCelebrationPanel(gift));
    ASSERT_NE(Panel(), nullptr);
    EXPECT_EQ(Panel()->Type(), c.Type);
    EXPECT_EQ(Panel()->AnimState(), S::Init);
    Frames(1);
    EXPECT_EQ(Panel()->AnimState(), S::LoopInit);
    Frames(1);
    EXPECT_EQ(Panel()->AnimState(), S::Loop);
    EXPECT_TRUE(ConfirmShown());
    // A voucher writes its rewards to nodes of its own, so the single amount line is checked for
    // the other two types.
    if (c.Type != CelebrationType::VoucherGift) {
      EXPECT_EQ(Panel()->TextOf("RewardAmount"), "500");
    }
    Confirm();
    EXPECT_EQ(Sent("AcknowledgeGift"), c.Acknowledged);
    EXPECT_EQ(Panel()->AnimState(), S::Init);
    // The same interface serves all three cases, so the confirmed popup gets some frames to settle
    // before the next gift is shown.
    Frames(10);
  }
}

// Covers the timed way out of StainedWait, which exists while the tutorial runs. The clock is
// Services.Now, set by hand, so the two seconds do not depend on how many frames pass.
TEST_F(CelebrationTest, InTheTutorialTheLevelUpGlassShattersByItselfTwoSecondsAfterItAppeared) {
  StringTextReader tutorial("7\n0 0 10 0\na\n");
  realm->State.DeserializeState(tutorial);
  // Guards the set-up: if the state text no longer started the tutorial, the test would stop here
  // instead of failing later on the timing.
  ASSERT_TRUE(realm->State.TutorialActive());
  realm->State.ShowLevelUpPending = true;
  // The clock is set before the popup is shown, so the wait counts from 10 and ends at 12.
  realm->Services.Now = 10;
  ASSERT_TRUE(panels->TryShowCelebrationPanel(CelebrationType::RewardDailyGold));
  EXPECT_TRUE(Panel()->ShowsLevelUp());
  EXPECT_EQ(Panel()->AnimState(), S::StainedWait);
  EXPECT_FALSE(ConfirmShown());
  // 1.9 seconds after the start, and three frames rather than one, to show that frames alone do
  // not break the glass.
  realm->Services.Now = 11.9f;
  Frames(3);
  EXPECT_EQ(Panel()->AnimState(), S::StainedWait);
  realm->Services.Now = 12;
  Frames(1);
  // At exactly 12 the wait is over. The state right after that frame is left open; the next frame
  // has to reach Loop.
  EXPECT_NE(Panel()->AnimState(), S::StainedWait);
  Frames(1);
  EXPECT_EQ(Panel()->AnimState(), S::Loop);
  EXPECT_TRUE(ConfirmShown());
  Confirm();
  // The confirm clears the pending level-up; if the flag stayed set, the glass would stand in
  // front of the next celebration too.
  EXPECT_FALSE(realm->State.ShowLevelUpPending);
}

// The counterpart of the tutorial case: thirty seconds pass and the glass still stands, because
// without the tutorial a touch on the background is the way on.
TEST_F(CelebrationTest, WithoutTheTutorialTheGlassWaitsForATouchAndNothingIsConfirmedByItself) {
  realm->State.ShowLevelUpPending = true;
  ASSERT_TRUE(panels->TryShowCelebrationPanel(CelebrationType::RewardDailyGold));
  realm->Services.Now = 30;
  Frames(5);
  EXPECT_EQ(Panel()->AnimState(), S::StainedWait);
  // The glow behind the prize stays collapsed behind the glass and opens
  // to its designed size in the loop.
  engine::Transform* glow = TransformHelpers::FindIncludingInactive(Panel()->Transform(), "RE_celebration_glow");
  ASSERT_NE(glow, nullptr);
  // Tested against a small bound rather than zero, so the collapsed glow may keep a tiny scale.
  EXPECT_LT(glow->local_scale().x, 0.001f);
  Panel()->OnBackgroundClicked();
  Frames(2);
  EXPECT_EQ(Panel()->AnimState(), S::Loop);
  EXPECT_FLOAT_EQ(glow->local_scale().x, 1.0f);
  // Touches on the background do nothing once the glass is gone.
  Panel()->OnBackgroundClicked();
  EXPECT_EQ(Panel()->AnimState(), S::Loop);
  EXPECT_TRUE(Up(Panel()));
}

// A duel rank, a quest reward or a master's fulfilled demand skips the text
// setup, where the confirm button comes back; behind a level-up window the
// popup would have had no way to close.
TEST_F(CelebrationTest, ACelebrationThatSkipsTheTextSetupStillShowsItsConfirmButtonAfterTheLevelUp) {
  realm->State.ShowLevelUpPending = true;
  ASSERT_TRUE(panels->TryShowCelebrationPanel(CelebrationType::PVP));
  EXPECT_EQ(Panel()->AnimState(), S::StainedWait);
  EXPECT_FALSE(ConfirmShown());
  Panel()->OnBackgroundClicked();
  // No frame runs between the touch and these checks: the click itself has to lead to LoopPVP and
  // bring the confirm button back.
  EXPECT_EQ(Panel()->AnimState(), S::LoopPVP);
  EXPECT_TRUE(ConfirmShown());
  Confirm();
  EXPECT_FALSE(Up(Panel()));
}

// The number starts at the rank above the current one and changes to the new rank when a second
// has passed. Here the score gives rank 19, so 20 is shown first.
TEST_F(CelebrationTest, ADuelScoreOfThreeShowsTheRankJustLeftAndTheNewRankAfterASecond) {
  StringTextReader rank("h\nv,False,3\na\n");
  realm->State.DeserializeState(rank);
  // Rank 19 with medal index 0 is the precondition of this test: the player has just entered the
  // rank, so the number before it, 19 + 1 = 20, is the one left behind.
  ASSERT_NE(realm->State.DuelRank(), nullptr);
  ASSERT_EQ(realm->State.DuelRank()->Rank(), 19);
  ASSERT_EQ(realm->State.DuelRank()->MedalIndex(), 0);
  ASSERT_TRUE(panels->TryShowCelebrationPanel(CelebrationType::PVP));
  EXPECT_EQ(Panel()->AnimState(), S::LoopPVP);
  EXPECT_EQ(Panel()->StainedNumber(), 20);
  // 19 steps of 0.05 make 0.95 seconds, just short of the change; the two steps after it make
  // 1.05. The exact second is skipped so that rounding in the summed steps cannot decide the
  // result.
  Frames(19, 0.05);
  EXPECT_EQ(Panel()->StainedNumber(), 20);
  Frames(2, 0.05);
  EXPECT_EQ(Panel()->StainedNumber(), 19);
}

// G::Masters stands for the masters as a whole, but the orders must carry a single content, the
// first master in the honour rewards. UseClientGatedContent has to run first, since it supplies
// that list.
TEST_F(CelebrationTest, AMastersUnlockOffersAndAcknowledgesTheFirstMasterContent) {
  UseClientGatedContent();
  ASSERT_TRUE(panels->TryShowCelebrationPanel(G::Masters));
  // The offer goes out when the popup is shown, before a frame has run. The content may be written
  // by name or by number, so both spellings are accepted.
  EXPECT_TRUE(Sent("UnlockRewardsOffered;MasterPriest") || Sent("UnlockRewardsOffered;" +
                                                              std::to_string(static_cast<int>(G::MasterPriest))))
      << ::testing::PrintToString(Lines());
  Frames(2);
  Confirm();
  EXPECT_TRUE(Sent("UnlockRewardsAccepted;MasterPriest") || Sent("UnlockRewardsAccepted;" +
                                                               std::to_string(static_cast<int>(G::MasterPriest))))
      << ::testing::PrintToString(Lines());
  EXPECT_FALSE(Sent("UnlockRewardsAccepted;Masters"));
}

// Nothing is shown by hand here. A master in LastCompletedMasters is enough for the interface to
// open the popup from its own frame step, to send the offer then and the acceptance on confirm.
TEST_F(CelebrationTest, AFulfilledMastersDemandFromTheQueueIsOfferedAndAcceptedOnce) {
  realm->State.LastCompletedMasters.insert(::MasterType::Priest);
  Frames(2);
  ASSERT_TRUE(Up(Panel()));
  EXPECT_EQ(Panel()->Type(), CelebrationType::MasterComplete);
  EXPECT_EQ(Panel()->AnimState(), S::Loop);
  EXPECT_TRUE(Sent("CompleteMasterOffered")) << ::testing::PrintToString(Lines());
  EXPECT_TRUE(ConfirmShown());
  Confirm();
  EXPECT_TRUE(Sent("CompleteMasterAccepted"));
  EXPECT_FALSE(Up(Panel()));
  // The record is emptied and more frames run: a demand that stayed in the queue would be accepted
  // a second time here.
  realm->Services.Lines.clear();
  Frames(2);
  EXPECT_FALSE(Sent("CompleteMasterAccepted"));
}

// For these three contents TryShowCelebrationPanel returns false, yet sends exactly one line. A
// caller must not read false as "nothing happened".
TEST_F(CelebrationTest, ContentsThatNeedNoPopupAreAcknowledgedAtOnce) {
  for (G content : {G::KingsPath, G::RateUs, G::Region3Renown}) {
    realm->Services.Lines.clear();
    EXPECT_FALSE(panels->TryShowCelebrationPanel(content));
    EXPECT_EQ(Lines().size(), 1u);
    EXPECT_FALSE(Up(Panel()));
  }
}

// PortraitItemAttributes copies the player's attributes and changes the one the item belongs to.
// It does so for a male player as well, although the item is named for a female portrait.
TEST_F(CelebrationTest, APortraitItemIsThePlayersOwnPortraitWearingIt) {
  for (bool male : {true, false}) {
    const PortraitConfig player = PortraitConfig::CreateDefaultSetup(male);
    const auto shown = CelebrationPanel::PortraitItemAttributes(G::PortraitHatFemale05, player);
    ASSERT_TRUE(shown);
    std::vector<int32_t> expected = *player.AttributeValues;
    // The item number in the content's name counts from one and the attribute from zero, so hat 05
    // becomes 4. The other attributes have to equal the player's own.
    expected[static_cast<std::size_t>(VorudizovEdade::PortraitAttributeType::Helmet)] = 4;
    EXPECT_EQ(*shown, expected);
  }
  // A content that is no portrait item gives an empty result.
  EXPECT_FALSE(CelebrationPanel::PortraitItemAttributes(G::Tavern, PortraitConfig::CreateDefaultSetup(true)));
}

TEST_F(CelebrationTest, RewardLinesOfOutpostPlacesAndVouchers) {
  BattleSystemSetup::OutpostSetup outposts;
  outposts.RewardPercentages = std::vector<int32_t>{50, 35, 20, 10, 5};
  // The prize's place picks the percentage: the second place takes 35, so 1000 * 35 / 100 = 350.
  EXPECT_EQ(CelebrationPanel::OutpostShare(&outposts, E::VikingOutpostPrize2, 1000), 350);
  // The fifth place takes 5 percent of 999, which is 49.95; the share is cut down to 49, not
  // rounded up.
  EXPECT_EQ(CelebrationPanel::OutpostShare(&outposts, E::VikingOutpostPrize5, 999), 49);
  // An element that is no outpost prize has no place in the percentages, and its share is 0.
  EXPECT_EQ(CelebrationPanel::OutpostShare(&outposts, E::Gold, 1000), 0);
  EXPECT_EQ(CelebrationPanel::GetVoucherRewardString(E::Gold, 500), "<BULLET>500<Gold>");
  // An amount of 0 drops the number and keeps the icon, so no "0" is printed.
  EXPECT_EQ(CelebrationPanel::GetVoucherRewardString(E::Gold, 0), "<BULLET><Gold>");
  EXPECT_EQ(CelebrationPanel::GetVoucherRewardString(E::SilverBracelets, 3), "<BULLET>3<Bracelet>");
  // With no amount and no icon to show, the line is reduced to the bullet.
  EXPECT_EQ(CelebrationPanel::GetVoucherRewardString(E::ZEVADuelPrize, 0), "<BULLET>");
  // The wording after the bullet is not fixed by this test; it only has to be there.
  const std::string crest = CelebrationPanel::GetVoucherRewardString(E::DragonCrestEmblem, 0);
  EXPECT_EQ(crest.rfind("<BULLET>", 0), 0u);
  EXPECT_GT(crest.size(), std::string("<BULLET>").size());
}

TEST(BuildingBackdrops, NamesByBuildingTierAndSeason) {
  using C = ::GridCellType;
  struct Case {
    C Type;
    int Tier;
    SeasonType Season;
    const char* Name;
  };
  // Tiers count from zero and the suffix from one: tier 0 has none, tier 1 gives "_tier_2". The
  // harbour ignores the season, so winter adds nothing. The viking barracks and the tavern get
  // "_winter" in winter; autumn and summer share the plain name.
  for (const Case& c : {Case{C::Harbour, 0, SeasonType::Winter, "RE_building_unlock_harbour"},
                        Case{C::Harbour, 1, SeasonType::Summer, "RE_building_unlock_harbour_tier_2"},
                        Case{C::Harbour, 2, SeasonType::Winter, "RE_building_unlock_harbour_tier_3"},
                        Case{C::VikingBarracks, 0, SeasonType::Winter, "RE_building_unlock_viking_winter"},
                        Case{C::VikingBarracks, 0, SeasonType::Autumn, "RE_building_unlock_viking"},
                        Case{C::Tavern, 0, SeasonType::Summer, "RE_building_unlock_cobble"},
                        Case{C::Tavern, 0, SeasonType::Winter, "RE_building_unlock_cobble_winter"}}) {
    EXPECT_EQ(UIBuildingLayout::BackdropName(c.Type, c.Tier, c.Season), c.Name);
  }
}

// The harbour's backdrop already contains the building, so a caller has to cope with a backdrop
// name and no model.
TEST_F(CelebrationTest, AHarbourUnlockShowsItsBackdropWithoutABuildingModel) {
  ASSERT_TRUE(panels->TryShowCelebrationPanel(G::Harbour));
  EXPECT_EQ(Panel()->BackdropName(), "RE_building_unlock_harbour");
  EXPECT_FALSE(Panel()->HasBuildingModel());
  // A marker that is never dereferenced. It starts as something other than null, so the null check
  // below proves that CreateBuildingScene writes its output parameter even when it makes no model.
  engine::SceneObject* model = reinterpret_cast<engine::SceneObject*>(1);
  UIBuildingLayout layout(*Panel());
  EXPECT_EQ(layout.CreateBuildingScene(::GridCellType::Harbour, 2, false, model), "RE_building_unlock_harbour_tier_3");
  EXPECT_EQ(model, nullptr);
}

// The smoke hangs two levels below the root, so the search has to go deeper than the direct
// children. It must take away the smoke alone: the roof that carried it and the door stay.
TEST_F(CelebrationTest, SmokeIsRemovedWhereverItHangsAndNothingBelowItIsVisited) {
  engine::SceneObject& root = engine::SceneObject::create("Building");
  engine::SceneObject& roof = engine::SceneObject::create("Roof", &root.transform());
  engine::SceneObject::create("chimney_smoke", &roof.transform());
  engine::SceneObject::create("Door", &root.transform());
  UIBuildingLayout::RemoveSmoke(&root.transform());
  // Checked right after the call without a frame between, so the removal has to take effect at
  // once.
  EXPECT_EQ(roof.transform().child_count(), 0);
  EXPECT_EQ(root.transform().child_count(), 2);
  // This tree is made without a parent, so the test destroys it itself.
  engine::destroy_now(&root);
}

// A menu page with a new tavern, an open market, a locked stable, a tab
// and a node named after no building.
class UnlockAnimatorTest : public RealmUiTest {
 protected:
  // Makes a menu entry the way the animator expects it: sprite and button on the node, with a
  // child named "Lock". The lock starts hidden, so a visible one later is the animator's doing.
  engine::SceneObject& Button(const std::string& name, bool withLock = true) {
    engine::SceneObject& node = engine::SceneObject::create(name, &page->transform());
    node.add_component<engine::ui::Sprite>();
    node.add_component<engine::ui::Button>();
    if (withLock) {
      engine::SceneObject& lock = engine::SceneObject::create("Lock", &node.transform());
      lock.add_component<engine::ui::Sprite>();
      lock.set_active(false);
    }
    return node;
  }
  void SetUp() override {
    RealmUiTest::SetUp();
    page = &engine::SceneObject::create("Snapshot");
  }
  void TearDown() override {
    // The page is destroyed before the base class takes its own set-up down; its buttons and locks
    // go with it as children.
    engine::destroy_now(page);
    RealmUiTest::TearDown();
  }
  // For entries made with a lock: the result of the search is used unchecked.
  static engine::SceneObject* Lock(engine::SceneObject& button) {
    return button.transform().find("Lock")->scene_object();
  }
  static bool Enabled(engine::SceneObject& button) {
    return button.get_component<engine::ui::Button>()->is_enabled();
  }
  engine::SceneObject* page = nullptr;
};

// Follows one new building through the animation by setting the clock: the padlock first stands
// closed, then grows and fades, then the button glows, and Finish ends it. Entries that are not
// new must look the same throughout.
TEST_F(UnlockAnimatorTest, TheNewBuildingsPadlockBreaksAwayWhileTheOthersStayAsTheyAre) {
  using C = ::GridCellType;
  // The gate is closed before the animator is made, because its constructor already sets the locks
  // and buttons that are checked next.
  realm->Gates->Set(G::Stable, false);
  engine::SceneObject& tavern = Button("Tavern");
  engine::SceneObject& market = Button("Market");
  engine::SceneObject& stable = Button("Stables");
  engine::SceneObject& tab = Button("0CityTab");
  // The tavern's gate is open, but it is in the list of new buildings, so it starts locked and
  // disabled like the closed stable. The market is open and not new, so it starts free. The tab
  // names no building and is left as it was.
  ConstructionPanelUnlockAnimator animator(realm->State, *page, {C::Tavern});
  EXPECT_TRUE(Lock(tavern)->self_active());
  EXPECT_FALSE(Enabled(tavern));
  EXPECT_FALSE(Lock(market)->self_active());
  EXPECT_TRUE(Enabled(market));
  EXPECT_TRUE(Lock(stable)->self_active());
  EXPECT_FALSE(Enabled(stable));
  EXPECT_FALSE(Lock(tab)->self_active());

  // The clock moves in half-second steps with an update at each. At 1.5 the tavern's padlock is at
  // three times its size and half transparent, and its button already works while the lock is
  // still fading.
  for (float now : {0.5f, 1.0f, 1.5f}) {
    realm->Services.Now = now;
    animator.FrameStepUpdate();
  }
  EXPECT_FLOAT_EQ(Lock(tavern)->transform().local_scale().x, 3.0f);
  EXPECT_FLOAT_EQ(Lock(tavern)->get_component<engine::ui::Sprite>()->color.a, 0.5f);
  EXPECT_TRUE(Enabled(tavern));
  EXPECT_FALSE(Enabled(stable));
  EXPECT_TRUE(Lock(stable)->self_active());

  realm->Services.Now = 2.0f;
  animator.FrameStepUpdate();
  realm->Services.Now = 2.5f;
  animator.FrameStepUpdate();
  // The glow follows the padlock: two updates later, at 2.5, it is close to its full strength.
  EXPECT_GT(tavern.get_component<engine::ui::Sprite>()->overbright(), 0.9f);
  // Finish may come in the middle of the glow, so it has to clear the overbright value itself;
  // otherwise the building would stay lit.
  animator.Finish();
  EXPECT_TRUE(animator.IsComplete());
  EXPECT_FLOAT_EQ(tavern.get_component<engine::ui::Sprite>()->overbright(), 0.0f);
  // The page is hidden once the update after Finish has run.
  animator.FrameStepUpdate();
  EXPECT_FALSE(page->self_active());
}

// What the prize area holds for each kind of celebration: the prize model
// by name, the building standing in its backdrop where there is one, and
// nothing of it once the celebration is confirmed (the building model and
// any rendered item are gone; the prize is hidden for the next).
TEST_F(CelebrationTest, ThePrizeAreaHoldsTheKindsPrizeAndNothingOfItAfterTheConfirm) {
  struct Case {
    const char* Name;
    std::function<bool()> Show;
    // A null name means that the expected prize is asked of UIBuildingLayout::BackdropName further
    // down.
    const char* Prize;  // empty: no prize
    bool Building;
  };
  // These helpers return closures rather than showing anything. The table is built once, and each
  // closure reads panels when it is called, so it reaches the interface that the loop has just
  // made for its case.
  auto unlock = [this](G content) { return [this, content] { return panels->TryShowCelebrationPanel(content); }; };
  auto kind = [this](CelebrationType type) { return [this, type] { return panels->TryShowCelebrationPanel(type); }; };
  auto purchase = [this](int32_t item) {
    return [this, item] {
      return panels->TryShowTransactionCelebrationPanel(
          ShopTransactionResult(true, 120, item, ::ZarizadirEzoder::ShopType::GooglePlay, LocalizedStringID::None));
    };
  };
  const Case cases[] = {
      {"tavern", unlock(G::Tavern), "RE_building_unlock_cobble", true},
      {"knights' manor", unlock(G::KnightsManor), nullptr, true},
      {"harbour", unlock(G::Harbour), "RE_building_unlock_harbour", false},
      {"castle", unlock(G::Castle), nullptr, true},
      {"cathedral", unlock(G::Cathedral), nullptr, true},
      {"battle quests", unlock(G::BattleQuests), "RE_celebration_backframe", false},
      {"masters", unlock(G::Masters), "RE_celebration_banner", false},
      {"master overseer", unlock(G::MasterOverseer), "RE_celebration_masterframe", false},
      {"crafting", unlock(G::Crafting), "RE_celebration_crafting", false},
      {"tracking", unlock(G::Tracking), "RE_celebration_bow_and_arrow", false},
      {"gold reward", unlock(G::GoldReward), "RE_celebration_coins_stack", false},
      {"army slot", unlock(G::ArmySlot7), "RE_slot_unlock", false},
      {"crest emblem", unlock(G::AxesCrest04), "RE_celebration_shield", false},
      {"crest colour", unlock(G::CrestColor07), "RE_celebration_shield", false},
      {"portrait item", unlock(G::PortraitHatFemale05), "RE_celebration_backframe", false},
      {"region", unlock(G::RegionUnlock3), "RE_celebration_map", false},
      {"fell all", unlock(G::FellAll), "", false},
      {"daily gold", kind(CelebrationType::RewardDailyGold), "RE_celebration_chest_closed", false},
      {"duel rank", kind(CelebrationType::PVP), "RE_pvp_rank", false},
      {"starter pack", purchase(0), "RE_starter_pack", false},
      {"gold pack 3", purchase(4), "RE_celebration_box", false},
      {"gift", [this] { return panels->TryShowGiftCelebrationPanel(MakeGift("A friend", E::Gold, 50)); },
       "RE_celebration_coins_stack", false},
      {"quest honour", [this] {
         return panels->TryShowPanel(T::CelebrationPanel,
                                       std::make_shared<CelebrationPanelInitialiser>("Quest_Name", std::vector<QuestReward>{
                                                                                                       QuestReward{QuestRewardType::Honor, 5}}));
       }, "RE_celebration_crown", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    // A new interface for each case, so that no prize, model or glass from the case before can
    // satisfy or spoil the checks.
    MakeInterface();
    panels->StandIns.erase(T::CelebrationPanel);
    UseStructureModels();
    ASSERT_TRUE(c.Show());
    Frames(3);
    const std::string name = c.Name;
    // Works out the three null entries: the knights' manor stands on the KnightsQuarters backdrop,
    // the castle on Base, and the cathedral, the one left over, on Church. Summer matches the
    // season in UseStructureModels.
    const std::string prize =
        c.Prize ? c.Prize
        : name == "knights' manor" ? UIBuildingLayout::BackdropName(::GridCellType::KnightsQuarters, 0, SeasonType::Summer)
        : name == "castle"         ? UIBuildingLayout::BackdropName(::GridCellType::Base, 0, SeasonType::Summer)
                                   : UIBuildingLayout::BackdropName(::GridCellType::Church, 0, SeasonType::Summer);
    // "Fell all" opens the popup with an empty prize area, so SceneModel is null and must not be
    // dereferenced.
    if (prize.empty()) {
      EXPECT_TRUE(ShownPrizes().empty());
      EXPECT_EQ(Panel()->SceneModel(), nullptr);
    } else {
      // Comparing the whole list also proves that no second prize is active beside the expected
      // one.
      EXPECT_EQ(ShownPrizes(), std::vector<std::string>{prize});
      ASSERT_NE(Panel()->SceneModel(), nullptr);
      EXPECT_EQ(Panel()->SceneModel()->scene_object()->name(), prize);
    }
    EXPECT_EQ(Panel()->HasBuildingModel(), c.Building);
    // A handle, not a plain pointer, because the model is destroyed by the confirm: the handle
    // then gives null, where a kept pointer would dangle.
    engine::Handle<engine::SceneObject> building(Panel()->BuildingModel());
    if (c.Building) {
      ASSERT_NE(building.get(), nullptr);
      // The building is a child of its backdrop and moves with it, and it has to be on the
      // interface's layer like the rest of the popup.
      EXPECT_EQ(building->transform().parent(), Panel()->SceneModel());
      EXPECT_EQ(building->layer, UIManager::UIBaseLayer());
      // Inactive parts are searched as well, so smoke that was merely hidden would fail too.
      for (auto* node : building->find_components_below<engine::Transform>(true))
        EXPECT_EQ(node->scene_object()->name().find("smoke"), std::string::npos);
      // The cell type behind the cathedral is Church; the model's name shows that the cathedral
      // was really built.
      if (name == "cathedral") {
        EXPECT_NE(building->name().find("cathedral"), std::string::npos) << building->name();
      }
    }
    // A case may still wait behind the level-up glass, and then the touch has to come before the
    // confirm.
    if (Panel()->AnimState() == S::StainedWait) Panel()->OnBackgroundClicked();
    Frames(2);
    Confirm();
    // One frame after the confirm for the model to be gone. The prize itself is only switched off,
    // which is why ShownPrizes looks at active flags.
    Frames(1);
    EXPECT_EQ(building.get(), nullptr);
    EXPECT_EQ(Panel()->ItemTexture(), nullptr);
    EXPECT_TRUE(ShownPrizes().empty());
  }
}

// The viking camp's backdrop holds a boat: its sail is the realm's sail,
// held still, and the barracks stand on the camp's ground.
TEST_F(CelebrationTest, AVikingBarracksUnlockShowsTheCampWithAStillSail) {
  UseStructureModels();
  ASSERT_TRUE(panels->TryShowCelebrationPanel(G::VikingBarracks));
  Frames(2);
  // The plain name without "_winter", since UseStructureModels sets up the summer.
  EXPECT_EQ(ShownPrizes(), std::vector<std::string>{"RE_building_unlock_viking"});
  EXPECT_TRUE(Panel()->HasBuildingModel());
  engine::Transform* sail = TransformHelpers::FindIncludingInactive(Panel()->SceneModel(), "RE_viking_boat_sail");
  ASSERT_NE(sail, nullptr);
  auto* renderer = sail->scene_object()->find_component_below<engine::MeshRenderer>(true);
  ASSERT_NE(renderer, nullptr);
  // An effect scale of 0 is what holds the sail still.
  EXPECT_FLOAT_EQ(renderer->material()->get_float("_EffectScale"), 0.0f);
  Confirm();
}

// An unlocked emblem or colour is shown on the player's own crest, so the crest configuration is
// set before the popup opens. The second half does the same with the portrait.
TEST_F(CelebrationTest, AnItemUnlockShowsThePlayersOwnCrestOrPortraitWearingIt) {
  using A = VorudizovEdade::CrestAttributeType;
  ClientRealm::AvatarCrestConfig() = *CrestConfig::Deserialize("v,6,4,1,2,7,0,1");
  struct Case {
    G Content;
    int32_t Emblem, Colour;
  };
  // The number in the content's name counts from one and the attribute from zero: AxesCrest04
  // gives emblem 3 and WolfhoundCrest38 gives 37. A colour unlock shows no emblem, so Emblem is
  // -1, and CrestColor07 sets both the primary and the secondary colour to 6.
  for (const Case& c : {Case{G::AxesCrest04, 3, 0}, Case{G::WolfhoundCrest38, 37, 0}, Case{G::CrestColor07, -1, 6},
                        Case{G::CrestColor04, -1, 3}}) {
    SCOPED_TRACE(engine::EnumNames<G>::to_string(c.Content));
    ASSERT_TRUE(panels->TryShowCelebrationPanel(c.Content));
    Frames(2);
    const std::vector<int32_t>& shown = Panel()->ItemAttributes();
    // The size is asserted first because the checks below index the vector directly.
    ASSERT_EQ(shown.size(), static_cast<std::size_t>(A::Count));
    // Background, emblem colour and layout must come out the same in all four cases, whatever is
    // unlocked.
    EXPECT_EQ(shown[static_cast<std::size_t>(A::Background)], 4);
    EXPECT_EQ(shown[static_cast<std::size_t>(A::Emblem)], c.Emblem);
    EXPECT_EQ(shown[static_cast<std::size_t>(A::EmblemColour)], 3);
    EXPECT_EQ(shown[static_cast<std::size_t>(A::Layout)], 2);
    EXPECT_EQ(shown[static_cast<std::size_t>(A::PrimaryColour)], c.Colour);
    EXPECT_EQ(shown[static_cast<std::size_t>(A::SecondaryColour)], c.Colour);
    EXPECT_EQ(ShownPrizes(), std::vector<std::string>{"RE_celebration_shield"});
    Confirm();
  }
  ClientRealm::AvatarPortraitConfig() = PortraitConfig::CreateDefaultSetup(true);
  ASSERT_TRUE(panels->TryShowCelebrationPanel(G::PortraitHatFemale05));
  Frames(2);
  EXPECT_EQ(Panel()->ItemAttributes()[static_cast<std::size_t>(VorudizovEdade::PortraitAttributeType::Helmet)], 4);
  // The back frame has two nodes, a texture for a rendered portrait and a sprite for a ready-made
  // picture. One of them must be off, or both would be drawn in the same frame.
  EXPECT_TRUE(Node("backframeTexture")->scene_object()->active_in_tree());
  EXPECT_FALSE(Node("backframeSprite")->scene_object()->active_in_tree());
  Confirm();
}

// The sprite side of the frame: a feature such as duelling names a picture, so the texture node
// stays off. The masters use a frame of their own with the portrait that MasterHelpers names.
TEST_F(CelebrationTest, TheFramesShowTheFeaturesPictureOrTheMastersPortrait) {
  ASSERT_TRUE(panels->TryShowCelebrationPanel(G::Dueling));
  Frames(2);
  EXPECT_EQ(Node("backframeSprite")->scene_object()->get_component<engine::ui::Sprite>()->sprite_name, "RE_backgrounds_pvp");
  EXPECT_TRUE(Node("backframeSprite")->scene_object()->active_in_tree());
  EXPECT_FALSE(Node("backframeTexture")->scene_object()->active_in_tree());
  Confirm();
  for (const auto& [content, master] : {std::pair{G::MasterOverseer, ::MasterType::Overseer},
                                        std::pair{G::MasterPriest, ::MasterType::Priest},
                                        std::pair{G::MasterShepherd, ::MasterType::Shepherd}}) {
    ASSERT_TRUE(panels->TryShowCelebrationPanel(content));
    Frames(2);
    // If a master has no sprite name, the "?" makes the comparison fail instead of reading an
    // empty optional.
    EXPECT_EQ(Node("masterframeSprite")->scene_object()->get_component<engine::ui::Sprite>()->sprite_name,
              MasterHelpers::GetImageSpriteName(master).value_or("?"));
    Confirm();
  }
}

// GetContentImageSpriteNames gives a list, since a content may need more than one picture: Masters
// has the priest and then the overseer, in that order. A content without pictures gives nullopt,
// which is not equal to an empty list.
TEST(CelebrationPictures, EachContentNamesItsPictures) {
  using Names = std::optional<std::vector<std::string>>;
  const auto master = [](::MasterType m) { return MasterHelpers::GetImageSpriteName(m).value_or("?"); };
  const std::pair<G, Names> cases[] = {
      {G::Slums, Names({"RE_building_slums"})},
      {G::VikingBarracks, Names({"RE_building_viking_barracks"})},
      {G::Dueling, Names({"RE_backgrounds_pvp"})},
      {G::RegionUnlock3, Names({IconTypeInfo::GetIconSpriteName(::IconType::RegionPlateWedgeford)})},
      {G::Castle, Names({"RE_building_castle"})},
      {G::AxesCrest04, Names({IconTypeInfo::GetIconSpriteName(::IconType::Gold)})},
      {G::PortraitFaceFemale12, Names({"RE_pvp_portrait"})},
      {G::GoldReward, Names({IconTypeInfo::GetIconSpriteName(::IconType::Gold)})},
      {G::Masters, Names({master(::MasterType::Priest), master(::MasterType::Overseer)})},
      {G::MasterOverseer, Names({master(::MasterType::Overseer)})},
      {G::MasterPriest, Names({master(::MasterType::Priest)})},
      {G::MasterShepherd, Names({master(::MasterType::Shepherd)})},
      {G::KingsPath, Names({IconTypeInfo::GetIconSpriteName(::IconType::Path)})},
      {G::FellAll, std::nullopt},
      {G::Cathedral, std::nullopt},
      {G::Tracking, std::nullopt},
  };
  for (const auto& [content, names] : cases)
    EXPECT_EQ(CelebrationPanel::GetContentImageSpriteNames(content), names) << engine::EnumNames<G>::name(content);
}

// With slot 7 unlocked, slots 6 and 7 have the bright colour (0.5) and 8 and 9 the dark one
// (0.125). Only 7, the newest, has its glow node and its rim effect switched on.
TEST_F(CelebrationTest, AnArmySlotUnlockLightsTheOpenSlotsAndGlowsTheNewest) {
  ASSERT_TRUE(panels->TryShowCelebrationPanel(G::ArmySlot7));
  Frames(2);
  for (int slot = 6; slot <= 9; ++slot) {
    SCOPED_TRACE(slot);
    // The name is put together with a fixed "0", which holds for the single-digit slots tested
    // here.
    const std::string name = "RE_slot_0" + std::to_string(slot);
    const bool open = slot <= 7;
    EXPECT_FLOAT_EQ(ColourOf(Node(name)).r, open ? 0.5f : 0.125f);
    EXPECT_EQ(Node(name + "_glow")->scene_object()->self_active(), slot == 7);
    auto* renderer = Node(name)->scene_object()->find_component_below<engine::MeshRenderer>(true);
    EXPECT_FLOAT_EQ(renderer->material()->get_float("_PowerFresnel"), slot == 7 ? 1.0f : 0.0f);
  }
  Confirm();
}

// The glass window: one spin per pane; after the touch the panes fly
// outwards, and the next level-up shows the window whole again.
TEST_F(CelebrationTest, TheLevelUpGlassFliesApartAndIsWholeAgainForTheNextRise) {
  // The pane positions of the first round are kept and compared in the second, after the panes
  // have flown apart. Equal positions mean that the window was put together again.
  std::vector<engine::Vector3> designed;
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round);
    realm->State.ShowLevelUpPending = true;
    ASSERT_TRUE(panels->TryShowCelebrationPanel(CelebrationType::RewardDailyGold));
    engine::Transform* glass = Panel()->StainedGlass();
    ASSERT_NE(glass, nullptr);
    EXPECT_TRUE(glass->scene_object()->active_in_tree());
    ASSERT_GT(glass->child_count(), 1);
    // Spins and panes are paired by index, so their numbers have to agree.
    ASSERT_EQ(Panel()->StainedVelocities().size(), static_cast<std::size_t>(glass->child_count()));
    for (const engine::Vector3& spin : Panel()->StainedVelocities()) {
      // The spin may go either way, so the size is tested: between 2 and 5 around y and at most 1
      // around x.
      EXPECT_GE(std::abs(spin.y), 2.0f);
      EXPECT_LE(std::abs(spin.y), 5.0f);
      EXPECT_LE(std::abs(spin.x), 1.0f);
    }
    std::vector<engine::Vector3> before;
    for (int i = 0; i < glass->child_count(); ++i) before.push_back(glass->get_child(i)->local_position());
    if (round == 0) designed = before;
    EXPECT_EQ(before, designed);
    // The prize waits behind the glass.
    Frames(1);
    // The prize object exists already but is switched off, so it cannot be seen through the
    // window.
    EXPECT_FALSE(Panel()->SceneModel()->scene_object()->self_active());
    Panel()->OnBackgroundClicked();
    // Ten steps of 0.05 give half a second of flight. By then the prize is on, and each pane is
    // farther from the window's centre than it was.
    Frames(10, 0.05);
    EXPECT_TRUE(Panel()->SceneModel()->scene_object()->self_active());
    EXPECT_GT(Panel()->StainedRadius(), 2.5f);
    for (int i = 0; i < glass->child_count(); ++i)
      EXPECT_GT(glass->get_child(i)->local_position().magnitude(), before[static_cast<std::size_t>(i)].magnitude());
    Confirm();
  }
}

// The prize swings while it is shown, and the same object can serve the next celebration. The
// second round fails if it starts from where the first one's swing stopped.
TEST_F(CelebrationTest, APrizeIsAtItsDesignedLocationInEveryCelebrationWhateverTheSwingLeft) {
  const engine::Transform& designed = Designed("RE_celebration_coins_stack");
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round);
    ASSERT_TRUE(panels->TryShowGiftCelebrationPanel(MakeGift("A friend", E::Gold, 50)));
    Frames(1);
    engine::Transform* prize = Panel()->SceneModel();
    ASSERT_NE(prize, nullptr);
    EXPECT_EQ(prize->local_position(), designed.local_position());
    EXPECT_EQ(prize->local_scale(), designed.local_scale());
    EXPECT_LT(engine::angle(prize->local_rotation(), designed.local_rotation()), 0.01f);
    Frames(30, 0.1);
    // Three seconds of swinging must have turned the prize by more than a degree; otherwise the
    // second round would prove nothing about putting it back.
    EXPECT_GT(engine::angle(prize->local_rotation(), designed.local_rotation()), 1.0f);
    Confirm();
  }
}

// The models draw over the popup's shade and glow and under its texts.
TEST_F(CelebrationTest, ThePrizeDrawsBetweenTheShadeAndTheTexts) {
  ASSERT_TRUE(panels->TryShowGiftCelebrationPanel(MakeGift("A friend", E::Gold, 50)));
  Frames(3);
  // The panels' draw calls are read only after a render, and the frame after it lets the popup
  // settle the models' queue from them. Both lists are asserted to be filled before their ends are
  // used.
  ui().render();
  Frames(1);
  auto* node = Panel()->Transform()->scene_object()->get_component<engine::ui::Panel>();
  auto* desc = Node("Desc")->scene_object()->get_component<engine::ui::Panel>();
  ASSERT_FALSE(node->draw_calls().empty());
  ASSERT_FALSE(desc->draw_calls().empty());
  auto* renderer = Panel()->SceneModel()->scene_object()->find_component_below<engine::MeshRenderer>(true);
  ASSERT_NE(renderer, nullptr);
  const int queue = renderer->materials().front()->queue();
  // The model's queue must lie strictly between two neighbours: above the last draw call of the
  // popup's own panel, which holds the shade and glow, and below the first one of the text panel.
  EXPECT_EQ(queue, Panel()->ModelQueue());
  EXPECT_GT(queue, node->draw_calls().back().queue);
  EXPECT_LT(queue, desc->draw_calls().front().queue);
  Confirm();
}

// The tuning tables have to know the priest's demand before the master is queued, because the
// popup's description is made from it, and the test dereferences the same details.
TEST_F(CelebrationTest, AFulfilledDemandIsDescribedTickedOff) {
  auto settings = std::make_unique<BattleSystemSetup>();
  std::vector<std::unique_ptr<BattleSystemSetup::MasterDetails>> masters;
  masters.push_back(std::make_unique<BattleSystemSetup::MasterDetails>(
      ::MasterType::Priest, std::make_unique<MasterObjective>(MasterObjectiveType::HaveActiveBuildings, 3),
      MasterEffectType::None, 10, std::vector<GridCellType>{}));
  settings->MasterTypeDetails = std::move(masters);
  realm->Services.TuningTables.SetBattleSystemSettings(std::move(settings));
  realm->State.LastCompletedMasters.insert(::MasterType::Priest);
  Frames(2);
  ASSERT_TRUE(Up(Panel()));
  // The expected text comes from the same helper as the popup's, so a new wording does not break
  // the test; the tick in front of it is what is being checked.
  const std::string demand =
      MasterHelpers::GetDemandsDescription(*realm->State.MasterTypeDetails(::MasterType::Priest));
  EXPECT_EQ(Panel()->TextOf("Description"), "<Tick> " + demand);
  EXPECT_EQ(Panel()->TextOf("ContentTitle"), MasterHelpers::GetMasterNameString(::MasterType::Priest));
  Confirm();
}

TEST_F(CelebrationTest, TheShadeCoversTheWholeScreenWhateverItsShape) {
  struct Size {
    int Width, Height;
  };
  // Wide, very wide, square and upright screens: a shade fitted to the width alone or to the
  // height alone would leave a strip open on one of them.
  for (const Size& size : {Size{1280, 720}, Size{2560, 1080}, Size{1024, 1024}, Size{800, 1280}}) {
    SCOPED_TRACE(std::to_string(size.Width) + "x" + std::to_string(size.Height));
    engine::Screen::set_size(size.Width, size.Height);
    ASSERT_TRUE(panels->TryShowCelebrationPanel(CelebrationType::RewardDailyGold));
    Frames(2);
    // Widget sizes are in interface units, so they are multiplied by the scale to get pixels. With
    // a scale of 0.5, a 1280 pixel screen needs a widget at least 2560 units wide. The scale is
    // read again for each screen size.
    const float scale = VistraHelpers::UIScale();
    for (const char* name : {"Shade", "CelebrationPanel"}) {
      auto* widget = Node(name)->scene_object()->get_component<engine::ui::Widget>();
      EXPECT_GE(static_cast<float>(widget->width()) * scale, static_cast<float>(size.Width)) << name;
      EXPECT_GE(static_cast<float>(widget->height()) * scale, static_cast<float>(size.Height)) << name;
    }
    Confirm();
  }
  // The screen size is shared by the tests, so it goes back to 1280 by 720 before others draw
  // their pictures.
  engine::Screen::set_size(1280, 720);
}

// The frames run the popup for 0.8 seconds before the picture is taken. Where rendering is not
// possible the test still checks that the gift opens the popup.
TEST_F(CelebrationTest, PictureOfAGoldGift) {
  const Gift gift = MakeGift("A friend", E::Gold, 500);
  ASSERT_TRUE(panels->TryShowGiftCelebrationPanel(gift));
  Frames(8, 0.1);
  if (ui().can_render()) framework_test::ExpectMatchesKeptPicture(ui().render(), "celebration_gold_gift");
}

TEST_F(CelebrationTest, PictureOfABuildingUnlockBehindTheLevelUp) {
  // The client's gated content supplies the unlock details that the texts are compared with at the
  // end.
  UseClientGatedContent();
  UseStructureModels();
  realm->State.ShowLevelUpPending = true;
  ASSERT_TRUE(panels->TryShowCelebrationPanel(G::Tavern));
  Frames(4, 0.1);
  if (ui().can_render()) framework_test::ExpectMatchesKeptPicture(ui().render(), "celebration_level_up");
  Panel()->OnBackgroundClicked();
  // The glass flies apart; each pane that turns away is gone.
  Frames(30, 0.05);
  // The picture comparison tolerates a title's worth of pixels: the texts
  // are checked by name.
  const GatedContentUnlockDetails details = realm->State.ClientGatedContentRecord()->GetUnlockDetails(G::Tavern);
  // An empty title would also equal an empty label, so the title is first shown to have text.
  ASSERT_FALSE(details.Title.empty());
  EXPECT_EQ(Panel()->TextOf("PanelTitle"), details.Title);
  EXPECT_EQ(Panel()->TextOf("ContentTitle"), details.Header);
  EXPECT_EQ(Panel()->TextOf("Description"), details.Description);
  // The level-up title belongs to the glass and must be empty once the unlock itself is on show.
  EXPECT_EQ(Panel()->TextOf("ContentTitleLevelUp"), "");
  if (ui().can_render()) framework_test::ExpectMatchesKeptPicture(ui().render(), "celebration_tavern_unlock");
}

// The prizes of other kinds, each in the prize area over the shade: a crest
// on the shield, the duel rank's plate and medals, the army slots and the
// harbour's own backdrop.
TEST_F(CelebrationTest, PicturesOfThePrizes) {
  struct Case {
    const char* Name;
    std::function<bool()> Show;
  };
  const Case cases[] = {
      {"crest_item", [this] { return panels->TryShowCelebrationPanel(G::AxesCrest04); }},
      {"duel_rank", [this] {
         // The rank is read when the case runs, not when the table is built, so it lands in the
         // realm state that is current after MakeInterface.
         StringTextReader rank("h\nv,False,6\na\n");
         realm->State.DeserializeState(rank);
         return panels->TryShowCelebrationPanel(CelebrationType::PVP);
       }},
      {"army_slots", [this] { return panels->TryShowCelebrationPanel(G::ArmySlot8); }},
      {"harbour", [this] { return panels->TryShowCelebrationPanel(G::Harbour); }},
      {"chest", [this] { return panels->TryShowCelebrationPanel(CelebrationType::RewardDailyGold); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    MakeInterface();
    panels->StandIns.erase(T::CelebrationPanel);
    // Done again for each case, after the interface has been made anew.
    UseClientGatedContent();
    UseStructureModels();
    ASSERT_TRUE(c.Show());
    Frames(8, 0.1);
    ASSERT_NE(Panel()->SceneModel(), nullptr);
    if (ui().can_render()) framework_test::ExpectMatchesKeptPicture(ui().render(), std::string("celebration_prize_") + c.Name);
    Confirm();
  }
}

// What the realm queues for a celebration: the registration and
// cross-platform gold, the realm reset's compensation, a received gift, a
// purchase's result and unlocked content. Each opens the popup with its own
// texts and leaves the queue once shown.
TEST_F(CelebrationTest, EveryQueuedCelebrationOpensThePopupWithItsTexts) {
  struct Case {
    const char* Name;
    CelebrationType Type;
    const char* Title;   // a text name; empty: the unlock details' title
    const char* Amount;  // the reward line, empty when none is checked
  };
  const Case cases[] = {
      {"registration", CelebrationType::RegistrationGift, "Login_Message_GoldReward_Title", "250"},
      {"cross_platform", CelebrationType::CrossPlatformGift, "", "300"},
      {"realm_reset", CelebrationType::RealmResetCompensationGift, "GoldRefund_Title", "400"},
      {"player_gift", CelebrationType::PlayerGift, "GoldGift_Title", "500"},
      {"voucher", CelebrationType::VoucherGift, "Unlock_Title_CodeRedeemed", ""},
      {"purchase", CelebrationType::GoldPurchased, "Shop_Title_TransactionComplete", "950"},
      {"unlock_after_fell_all", CelebrationType::Gated, "", ""},
      {"first_master", CelebrationType::Gated, "", ""}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    MakeInterface();
    panels->StandIns.erase(T::CelebrationPanel);
    auto settings = std::make_unique<BattleSystemSetup>();
    // Four different amounts, so that a wrong entry would show: registration takes the second,
    // 250, and the cross-platform reward the third, 300.
    settings->GoldAwardedToPlayers = std::vector<int32_t>{100, 250, 300, 0};
    settings->HonorLevelRewards.emplace();
    auto reward = std::make_unique<BattleSystemSetup::HonorLevelReward>();
    reward->ContentRewards = std::vector<GatedContentType>{G::Tavern, G::MasterPriest};
    settings->HonorLevelRewards->push_back(std::move(reward));
    realm->Services.TuningTables.SetBattleSystemSettings(std::move(settings));
    const std::string name = c.Name;
    // Each case fills just one source of the queue, so the popup that opens can only have come
    // from it.
    if (name == "registration") realm->State.ShowRegistrationGoldReward = true;
    if (name == "cross_platform") realm->State.ShowCrossPlatformGoldReward = true;
    if (name == "realm_reset") realm->State.RealmResetCompensationGoldReward = 400;
    if (name == "player_gift") realm->State.LastGiftResult = std::make_shared<Gift>(MakeGift("A friend", E::Gold, 500));
    if (name == "voucher") {
      auto gift = std::make_shared<Gift>(MakeGift("", E::Gold, 500));
      // A second element makes this a list of rewards, so the table gives no single amount for the
      // voucher.
      gift->Elements->push_back(std::make_unique<Gift::GiftElement>(E::Silver, 20));
      realm->State.LastGiftResult = gift;
    }
    if (name == "purchase")
      realm->State.LastShopTransactionResult =
          ShopTransactionResult(true, 950, 2, ::ZarizadirEzoder::ShopType::GooglePlay, LocalizedStringID::None);
    // G::Count means that no unlocked content is expected, and the checks on content are then
    // skipped.
    G shown = G::Count;
    if (name == "unlock_after_fell_all") {
      // Two contents wait, with FellAll in front. The queue accepts it without stopping at a popup
      // and goes on to the tavern, although FellAll does open a popup when it is asked for
      // directly.
      StringTextReader reader("y\n2 FellAll Tavern 2 FellAll Tavern\na\n");
      realm->State.DeserializeState(reader);
      shown = G::Tavern;
    }
    if (name == "first_master") {
      // The queue holds MasterPriest, but as the first master in the honour rewards it is
      // celebrated as Masters.
      StringTextReader reader("y\n1 MasterPriest 1 MasterPriest\na\n");
      realm->State.DeserializeState(reader);
      shown = G::Masters;
    }
    // Emptied after the state is read, so that Sent sees only what serving the queue sends.
    realm->Services.Lines.clear();
    Frames(4, 0.1);
    ASSERT_TRUE(Up(Panel()));
    EXPECT_EQ(Panel()->Type(), c.Type);
    EXPECT_EQ(Panel()->AnimState(), S::Loop);
    // The title has three sources: the named text, the details of the unlocked content or, for the
    // cross-platform gift, the popup's own title. In that last case the check comes down to the
    // title not being empty.
    const std::string title =
        *c.Title ? Text(c.Title)
        : shown != G::Count
            ? realm->State.ClientGatedContentRecord()->GetUnlockDetails(shown).Title
            : Panel()->TextOf("PanelTitle");
    EXPECT_FALSE(title.empty());
    EXPECT_EQ(Panel()->TextOf("PanelTitle"), title);
    EXPECT_FALSE(Panel()->TextOf("ContentTitle").empty());
    if (*c.Amount) {
      EXPECT_EQ(Panel()->TextOf("RewardAmount"), c.Amount);
    }
    if (shown != G::Count) {
      EXPECT_EQ(Panel()->Content(), shown);
    }
    if (name == "unlock_after_fell_all") {
      EXPECT_TRUE(Sent("UnlockRewardsAccepted;FellAll") ||
                  Sent("UnlockRewardsAccepted;" + std::to_string(static_cast<int>(G::FellAll))))
          << ::testing::PrintToString(Lines());
    }
    if (ui().can_render())
      framework_test::ExpectMatchesKeptPicture(ui().render(), std::string("celebration_queued_") + c.Name);
    Confirm();
    // The shop's order has to be sent for the purchase and for none of the other cases.
    EXPECT_EQ(Sent("AcknowledgeShopPurchase"), name == "purchase");
    Frames(4, 0.1);
    // Served once: nothing comes back.
    EXPECT_FALSE(realm->State.LastShopTransactionResult);
    EXPECT_FALSE(Up(Panel()));
    EXPECT_FALSE(realm->State.ShowRegistrationGoldReward);
    EXPECT_FALSE(realm->State.ShowCrossPlatformGoldReward);
    EXPECT_EQ(realm->State.RealmResetCompensationGoldReward, 0);
    EXPECT_EQ(realm->State.LastGiftResult, nullptr);
    EXPECT_FALSE(realm->State.HasPendingUnlockedContent());
  }
}

// The panel is reused: a celebration that follows another shows nothing of
// the first. Each first celebration writes or shows the named nodes; once it
// is confirmed, the realm's next unlock opens, and none of those nodes is
// left showing or holding the first one's text.
TEST_F(CelebrationTest, TheNextCelebrationShowsNothingOfTheOneBefore) {
  struct Case {
    const char* Name;
    // These are names below the popup. A wrong name would not slip through, since each one has to
    // be found before it is checked.
    std::vector<const char*> Nodes;  // what the first one wrote or showed
  };
  const Case cases[] = {
      {"duel rank", {"StainedNumber", "DescriptionPVP", "ContentTitleLevelUp", "ContentTitleBackgroundLevelUp"}},
      {"voucher", {"VoucherRewards", "Value"}},
      {"quest reward", {"Reward", "RewardAmount"}},
      {"starter pack", {"StarterPackRewards", "GoldAmount", "SilverAmount"}},
      {"level-up", {"StainedNumber", "ContentTitleLevelUp"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    MakeInterface();
    panels->StandIns.erase(T::CelebrationPanel);
    UseClientGatedContent();
    const std::string name = c.Name;
    if (name == "duel rank") {
      StringTextReader rank("h\nv,False,6\na\n");
      realm->State.DeserializeState(rank);
      ASSERT_TRUE(panels->TryShowCelebrationPanel(CelebrationType::PVP));
    } else if (name == "voucher") {
      Gift gift = MakeGift("", E::Gold, 500);
      gift.Elements->push_back(std::make_unique<Gift::GiftElement>(E::Silver, 20));
      gift.Elements->push_back(std::make_unique<Gift::GiftElement>(E::Wood, 30));
      ASSERT_TRUE(panels->TryShowGiftCelebrationPanel(gift));
    } else if (name == "quest reward") {
      // The last gift is cleared first, so that the quest's reward is the only thing there is to
      // show.
      realm->State.LastGiftResult = nullptr;
      CelebrationPanelInitialiser quest("Quest_Name", std::vector<QuestReward>{QuestReward{}});
      ASSERT_TRUE(panels->TryShowPanel(T::CelebrationPanel, std::make_shared<CelebrationPanelInitialiser>(quest)));
    } else if (name == "starter pack") {
      ASSERT_TRUE(panels->TryShowTransactionCelebrationPanel(
          ShopTransactionResult(true, 120, 0, ::ZarizadirEzoder::ShopType::GooglePlay, LocalizedStringID::None)));
    } else {
      realm->State.ShowLevelUpPending = true;
      ASSERT_TRUE(panels->TryShowCelebrationPanel(CelebrationType::RewardDailyGold));
    }
    Frames(4, 0.1);
    ASSERT_TRUE(Up(Panel()));
    // The level-up case is still behind its glass here, and the touch has to come before the
    // confirm.
    if (Panel()->AnimState() == S::StainedWait) Panel()->OnBackgroundClicked();
    Frames(2, 0.1);
    Confirm();
    Frames(2, 0.1);
    // The first celebration must be down before the unlock is queued; otherwise the checks below
    // could be looking at the wrong one.
    ASSERT_FALSE(Up(Panel()));

    // The second celebration comes from the queue rather than from a direct call, so the panel is
    // reused the way the realm does it.
    StringTextReader unlock("y\n1 Market 1 Market\na\n");
    realm->State.DeserializeState(unlock);
    Frames(4, 0.1);
    ASSERT_TRUE(Up(Panel()));
    ASSERT_EQ(Panel()->Content(), G::Market);
    // -1 stands for no number; the duel rank and the level-up had set one.
    EXPECT_EQ(Panel()->StainedNumber(), -1);
    for (const char* node : c.Nodes) {
      SCOPED_TRACE(node);
      // A name can occur more than once below the popup, so every node that carries it is checked,
      // hidden ones included.
      const std::vector<engine::Transform*> found = TransformHelpers::FindAllIncludingInactive(Panel()->Transform(), node);
      ASSERT_FALSE(found.empty());
      // A label may stay, empty; anything else is hidden.
      for (engine::Transform* t : found) {
        auto* label = t->scene_object()->get_component<engine::ui::Label>();
        if (label) {
          EXPECT_EQ(label->text, "");
        } else {
          EXPECT_FALSE(t->scene_object()->active_in_tree());
        }
      }
    }
    // The unlock's own look: its title on the normal background.
    EXPECT_EQ(Panel()->TextOf("PanelTitle"),
              realm->State.ClientGatedContentRecord()->GetUnlockDetails(G::Market).Title);
    EXPECT_TRUE(Panel()->Shows("ContentTitleBackground"));
    Confirm();
  }
}

// The tutorial's honour step names the confirm button by its path below the
// interface root and waits for a touch on it highlighted.
TEST_F(CelebrationTest, TheTutorialsPathFindsAndHighlightsTheConfirmButton) {
  ASSERT_TRUE(panels->TryShowCelebrationPanel(CelebrationType::RewardDailyGold));
  Frames(2);
  engine::Transform* confirm = TransformHelpers::FindIncludingInactive(Panel()->Transform(), "Confirm");
  ASSERT_NE(confirm, nullptr);
  // The path is part of the tutorial's data: renaming or moving Base or Confirm in the popup would
  // leave the tutorial without its button. The next check makes sure that the path led to the same
  // object as the search by name.
  ASSERT_TRUE(realmUi->TryHighlightButton("CelebrationPanel/Base/Confirm", true));
  EXPECT_TRUE(realmUi->IsWidgetHighlighted(*confirm->scene_object()));
  Confirm();
}

// The resource is given as the text "Honour", which has to select the honour type, its header and
// its icon; the amount goes to the reward line.
TEST_F(CelebrationTest, ADailyHonourRewardShowsTheHonourLineAndHeader) {
  GridCell* cell = realm->Cell(5, 5);
  ASSERT_NE(cell, nullptr);
  ASSERT_TRUE(panels->TryShowCelebrationDailyRewardPanel("Honour", 30, *cell));
  Frames(2);
  EXPECT_EQ(Panel()->Type(), CelebrationType::RewardDailyHonour);
  EXPECT_EQ(Panel()->TextOf("ContentTitle"), Text("DailyTribute_Header_HonourTribute"));
  EXPECT_EQ(Panel()->TextOf("RewardAmount"), "30");
  engine::Transform* icon = TransformHelpers::FindIncludingInactive(Panel()->Transform(), "SpriteResource");
  ASSERT_NE(icon, nullptr);
  EXPECT_EQ(icon->scene_object()->get_component<engine::ui::Sprite>()->sprite_name, "RE_resource_honour");
  Confirm();
  EXPECT_FALSE(Up(Panel()));
}

// Two things hold a queued gift back: a running tutorial and another panel on screen. In both the
// gift has to stay in LastGiftResult, since clearing it without showing it would lose it to the
// player.
TEST_F(CelebrationTest, AQueuedGiftWaitsForTheTutorialAndForAModalPanelToClose) {
  realm->State.LastGiftResult = std::make_shared<Gift>(MakeGift("A friend", E::Gold, 500));
  StringTextReader tutorial("7\n0 0 10 0\na\n");
  realm->State.DeserializeState(tutorial);
  ASSERT_TRUE(realm->State.TutorialActive());
  Frames(3);
  EXPECT_FALSE(Up(Panel()));
  EXPECT_NE(realm->State.LastGiftResult, nullptr);

  // A new interface for the second half, in which the open panel is what the gift waits for.
  MakeInterface();
  panels->StandIns.erase(T::CelebrationPanel);
  realm->State.LastGiftResult = std::make_shared<Gift>(MakeGift("A friend", E::Gold, 500));
  ASSERT_TRUE(panels->TryShowPanel(T::KingsPathPanel));
  Frames(3);
  EXPECT_FALSE(Up(Panel()));
  EXPECT_NE(realm->State.LastGiftResult, nullptr);
  // Once the panel is closed nothing else is needed: the next frames open the popup and empty the
  // queue.
  panels->HideCurrentPanel(false);
  Frames(3);
  EXPECT_TRUE(Up(Panel()));
  EXPECT_EQ(realm->State.LastGiftResult, nullptr);
}

}  // namespace
}  // namespace realm_ui_test
