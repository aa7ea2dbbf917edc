// The panel base: node names, the show and hide fades and what they report,
// widgets found by name in a template, cost labels, resource messages and
// reward texts.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/layers.h"
#include "engine/render/camera.h"
#include "engine/ui/controls.h"
#include "engine/ui/label.h"
#include "engine/ui/widget.h"
#include "realm/model/MasterRecords.h"
#include "realm/rules/PlayerActionEvaluator.h"
#include "tests/ui_framework/framework_fixture.h"
#include "ui/framework/Localize.h"
#include "ui/framework/TransformHelpers.h"

namespace framework_test {
namespace {

using State = GamePanel::StateType;

// The name is the enumerator with "Panel" at its end replaced by "Node", so SetupsPanelGroupPanel
// keeps its inner "Panel". Among these rows only GameOptionsPanel depends on the build flag,
// gaining "Mobile" when plainDesktop is false.
TEST(PanelNodeNameTest, NodeNamesByTypeAndBuild) {
  struct Case {
    GamePanelType type;
    bool plainDesktop;
    const char* expected;
  } cases[] = {
      {GamePanelType::CellInfoPanel, false, "CellInfoNode"},
      {GamePanelType::SetupsPanelGroupPanel, false, "SetupsPanelGroupNode"},
      {GamePanelType::GameOptionsPanel, false, "GameOptionsNodeMobile"},
      {GamePanelType::GameOptionsPanel, true, "GameOptionsNode"},
      {GamePanelType::GameMenuPanel, false, "GameMenuNode"},
      {GamePanelType::OutpostCompletePanel, true, "OutpostCompleteNode"},
      // No panel node: neither None nor a value outside the enumeration.
      {GamePanelType::None, false, ""},
      {static_cast<GamePanelType>(99), false, ""},
  };
  // The type's number is printed on failure, which tells the rows of the table apart.
  for (const Case& c : cases)
    EXPECT_EQ(GamePanel::PanelNodeName(c.type, c.plainDesktop), c.expected) << static_cast<int>(c.type);
  // This build is a phone build.
  EXPECT_EQ(GamePanel::PanelNodeName(GamePanelType::GameOptionsPanel), "GameOptionsNodeMobile");
  EXPECT_EQ(GamePanel::PanelNodeName(GamePanelType::CellInfoPanel), "CellInfoNode");
}

// ResourceType::Count marks an unused slot, whose amount is ignored: (Silver, 120, Count, 9) gives
// only "120 <Silver>". The second reward brings its own two leading spaces, and they stay even
// when the first slot is unused, hence "  45 <Gold>".
TEST(PanelRewardTest, BattleRewardTexts) {
  auto reward = [](ResourceType t1, int32_t a1, ResourceType t2, int32_t a2) {
    VorudizovEdade::BattleReward r;
    r.Type1 = t1;
    r.Amount1 = a1;
    r.Type2 = t2;
    r.Amount2 = a2;
    return GamePanel::GetBatleRewardString(r);
  };
  EXPECT_EQ(reward(ResourceType::Silver, 120, ResourceType::Count, 9), "120 <Silver>");
  EXPECT_EQ(reward(ResourceType::Count, 9, ResourceType::Gold, 45), "  45 <Gold>");
  EXPECT_EQ(reward(ResourceType::Silver, 120, ResourceType::Food, 3), "120 <Silver>  3 <Food>");
  EXPECT_EQ(reward(ResourceType::Count, 1, ResourceType::Count, 2), "");
}

class PanelTest : public FrameworkTest {
 protected:
  // A panel node (with the toolkit panel whose alpha the fades move) under
  // the modal root, and its panel.
  TestPanel& MakePanel(GamePanelType type, PanelManager& manager, int layer = -1) {
    // The node has to exist before the panel is made, since the panel looks it up by name on
    // construction and does not find one added later in these tests.
    engine::SceneObject& node = Node(GamePanel::PanelNodeName(type));
    node.add_component<engine::ui::Panel>();
    // A negative layer keeps the one the node was created with. Overlay tests pass a layer index,
    // which is set before the panel is constructed.
    if (layer >= 0) node.layer = layer;
    panels_.push_back(std::make_unique<TestPanel>(manager, type));
    return *panels_.back();
  }
  // This moves the clock but runs no frame, so a fade progresses only when the test calls
  // PanelStateUpdate afterwards. The tests pass 0 to that call, which shows that the elapsed time
  // comes from the clock and not from the argument.
  void Advance(double seconds) { world().clock().advance(seconds); }

  void SetUp() override {
    FrameworkTest::SetUp();
    // Made once the interface exists: managers find their roots when made.
    realmManager = std::make_unique<TestPanelManager>(&realm);
    loginManager = std::make_unique<TestPanelManager>();
  }

  // Members are destroyed in reverse order, so the panels go first, then the managers they were
  // made with, and last the realm side that realmManager points to. Keep this declaration order.
  RecordingPanelRealm realm;
  // loginManager gets no realm side, so its panels have nobody to report to.
  std::unique_ptr<TestPanelManager> realmManager, loginManager;

 private:
  std::vector<std::unique_ptr<TestPanel>> panels_;
};

TEST_F(PanelTest, ThePanelFindsItsNodeAndStartsHidden) {
  TestPanel& panel = MakePanel(GamePanelType::MotdPanel, *realmManager);
  ASSERT_NE(panel.Transform(), nullptr);
  EXPECT_EQ(panel.Obzet()->name(), "MotdNode");
  EXPECT_FALSE(panel.Active()) << "deactivated";
  EXPECT_EQ(panel.NodeAlpha(), 0);
  EXPECT_EQ(panel.State(), State::Hidden);
  EXPECT_EQ(panel.Realm(), &realm);

  // A panel whose node is nowhere has none and shows nothing.
  TestPanel lost(*realmManager, GamePanelType::KingsPathPanel);
  // Realm() is null here although realmManager does have a realm side: a panel without a node does
  // not reach it. Show must also return without touching the missing node.
  EXPECT_EQ(lost.Transform(), nullptr);
  EXPECT_EQ(lost.Realm(), nullptr);
  lost.Show(false);
  EXPECT_EQ(lost.Obzet(), nullptr);
}

TEST_F(PanelTest, FadesRunOnRealTimeAndReportToTheRealmManager) {
  TestPanel& panel = MakePanel(GamePanelType::MotdPanel, *realmManager);
  panel.Show(true);
  EXPECT_TRUE(panel.Active());
  EXPECT_EQ(panel.State(), State::Showing);
  // A full fade takes 0.25 s, so half of that gives alpha 0.5 and the second 0.125 s completes it.
  Advance(0.125);
  EXPECT_TRUE(panel.PanelStateUpdate(0));
  EXPECT_NEAR(panel.NodeAlpha(), 0.5f, 1e-4f);
  Advance(0.125);
  panel.PanelStateUpdate(0);
  EXPECT_EQ(panel.State(), State::Visible);
  EXPECT_EQ(panel.NodeAlpha(), 1);
  // The exact report list below proves that this call neither restarts the fade nor sends a second
  // "start showing".
  panel.Show(true);  // ignored while visible
  EXPECT_EQ(realm.Reports,
            (std::vector<std::string>{"start showing MotdPanel", "finished showing MotdPanel"}));

  // Hiding from alpha 0.5: the ramp restarts at 1 and lasts 0.5 x 0.25 s.
  panel.SetNodeAlpha(0.5f);
  panel.Hide(true);
  EXPECT_EQ(panel.State(), State::Hiding);
  panel.PanelStateUpdate(0);
  EXPECT_EQ(panel.NodeAlpha(), 1);
  Advance(0.1);
  EXPECT_TRUE(panel.PanelStateUpdate(0));
  // 0.1 s of a 0.125 s fade has passed: 1 - 0.1 / 0.125 = 0.2. The remaining 0.025 s brings the
  // alpha to 0, where PanelStateUpdate turns from true to false.
  EXPECT_NEAR(panel.NodeAlpha(), 0.2f, 1e-4f);
  Advance(0.025);
  EXPECT_FALSE(panel.PanelStateUpdate(0)) << "hidden after 0.125 s";
  EXPECT_EQ(panel.State(), State::Hidden);
  EXPECT_FALSE(panel.Active());
  EXPECT_EQ(realmManager->PreviousPanelType(), GamePanelType::MotdPanel)
      << "a modal panel that hides is remembered";
  EXPECT_EQ(realm.Reports.back(), "finished hiding MotdPanel");

  // Hiding a hidden panel with a fade changes nothing.
  realm.Reports.clear();
  panel.Hide(true);
  EXPECT_EQ(panel.State(), State::Hidden);
  EXPECT_TRUE(realm.Reports.empty());
}

TEST_F(PanelTest, ImmediateHidesAndFadesOfNoLength) {
  TestPanel& panel = MakePanel(GamePanelType::MotdPanel, *realmManager);
  panel.Show(true);
  // An immediate hide ends inside the call, with no PanelStateUpdate needed. It cuts the running
  // fade short, so "finished showing" is never reported, yet both hiding reports are still sent in
  // order.
  panel.Hide(false);  // while showing
  EXPECT_EQ(panel.State(), State::Hidden);
  EXPECT_FALSE(panel.Active());
  EXPECT_EQ(panel.NodeAlpha(), 0);
  EXPECT_EQ(realm.Reports, (std::vector<std::string>{"start showing MotdPanel", "start hiding MotdPanel",
                                                     "finished hiding MotdPanel"}));

  // Showing a panel already at alpha 1 takes no time: done at the next update.
  panel.SetNodeAlpha(1);
  panel.Show(true);
  // Even a fade of no length leaves Show in the Showing state; only the next PanelStateUpdate
  // makes the panel Visible. Code that needs a visible panel at once has to use Show(false).
  EXPECT_EQ(panel.State(), State::Showing);
  panel.PanelStateUpdate(0);
  EXPECT_EQ(panel.State(), State::Visible);
}

TEST_F(PanelTest, OtherManagersPanelsReportNothingAndOverlaysRestoreTheNormalLayer) {
  const int normal = engine::Layers::index("Vistra"), overlay = engine::Layers::index("Vistra2");
  TestPanel& panel = MakePanel(GamePanelType::GameMenuPanel, *loginManager, overlay);
  EXPECT_EQ(panel.Realm(), nullptr);
  EXPECT_TRUE(panel.IsOverlay());
  // The camera starts out drawing both layers. Hiding the overlay must clear its own bit and keep
  // the normal one: with indices 8 and 9, for instance, the mask would go from 0x300 to 0x100.
  ui().camera().culling_mask = (1u << normal) | (1u << overlay);
  panel.Show(false);
  EXPECT_EQ(panel.State(), State::Visible);
  panel.Hide(false);
  EXPECT_EQ(ui().camera().culling_mask.bits, 1u << normal)
      << "an overlay that hides leaves the normal layer alone";
  // SetupsPanelGroupPanel is what PreviousPanelType returns while no panel has been recorded, so
  // this check and the one at the end both mean "unchanged".
  EXPECT_EQ(loginManager->PreviousPanelType(), GamePanelType::SetupsPanelGroupPanel) << "nothing recorded";
  EXPECT_TRUE(realm.Reports.empty());

  TestPanel& cell = MakePanel(GamePanelType::CellInfoPanel, *realmManager);
  EXPECT_FALSE(cell.IsOverlay());
  // MakePanel puts this node under the modal root as well, so being modal does not follow from the
  // parent node.
  EXPECT_FALSE(cell.IsModal());
  cell.Show(false);
  cell.Hide(false);
  EXPECT_EQ(realmManager->PreviousPanelType(), GamePanelType::SetupsPanelGroupPanel)
      << "only modal panels become the previous panel";
}

// ---- widgets of a template -----------------------------------------------------------

class TemplatePanelTest : public PanelTest {
 protected:
  TestPanel& Warning() {
    // The manager creates this panel and loads its stored template, unlike MakePanel, which builds
    // a bare node. The cast to TestPanel holds because TestPanelManager::CreatePanel makes nothing
    // else.
    auto* panel = realmManager->GetPanelAs<TestPanel>(GamePanelType::WarningPanel);
    EXPECT_NE(panel, nullptr);
    return *panel;
  }
  // The path starts at the panel's node and uses slashes to go down, as in "Accept/Label". The
  // result is dereferenced unchecked, so pass only paths that the template contains.
  engine::SceneObject& Find(TestPanel& panel, const char* path) {
    return *TransformHelpers::FindIncludingInactive(panel.Transform(), path)->scene_object();
  }
};

TEST_F(TemplatePanelTest, LabelsAndButtonsFoundByName) {
  TestPanel& panel = Warning();
  panel.SetTitle(LocalizedStringID::Warning_Title);
  EXPECT_EQ(panel.GetTitleLabel()->text, Localize(LocalizedStringID::Warning_Title));
  EXPECT_EQ(panel.InitialiseLabel("Info", std::string("Read me"))->text, "Read me");
  // Table texts are marked localised (a French "_" draws as a narrow no-break
  // space); a text given as written is not.
  EXPECT_TRUE(panel.GetTitleLabel()->localised);
  EXPECT_FALSE(panel.GetLabel("Info")->localised);
  EXPECT_TRUE(panel.InitialiseLabel("Info", LocalizedStringID::Warning_Title)->localised);

  std::vector<std::string> clicks;
  // The first handler runs for clicks on an enabled button, the second for clicks on a disabled
  // one. The ID 7 is kept on the UIButtonClick component.
  auto* accept = panel.InitialiseButton(
      "Accept", [&](engine::SceneObject& o) { clicks.push_back("click " + o.name()); },
      [&](engine::SceneObject& o) { clicks.push_back("disabled " + o.name()); }, std::string("OK"), 7);
  ASSERT_NE(accept, nullptr);
  auto* click = Find(panel, "Accept").get_component<UIButtonClick>();
  EXPECT_EQ(click->ID, 7);
  EXPECT_EQ(Find(panel, "Accept/Label").get_component<engine::ui::Label>()->text, "OK");
  // OnClick is called directly, without simulated input. It looks at the enabled state at the
  // moment of the click, so the same component reaches the other handler once the button is
  // disabled.
  click->OnClick();
  accept->set_is_enabled(false);
  click->OnClick();
  EXPECT_EQ(clicks, (std::vector<std::string>{"click Accept", "disabled Accept"}));

  // Without a label text the template's label stays.
  panel.InitialiseButton("Cancel", {}, {}, std::nullopt);
  EXPECT_EQ(Find(panel, "Cancel/Label").get_component<engine::ui::Label>()->text, "Cancel");

  // The label-node form writes a label named apart from the button and
  // keeps a disabled-click handler when none is given.
  panel.InitialiseButton(
      "Accept", [&](engine::SceneObject&) { clicks.push_back("again"); }, {}, "Info",
      LocalizedStringID::Warning_Title);
  EXPECT_EQ(Find(panel, "Info").get_component<engine::ui::Label>()->text,
            Localize(LocalizedStringID::Warning_Title));
  EXPECT_TRUE(Find(panel, "Info").get_component<engine::ui::Label>()->localised);
  EXPECT_FALSE(Find(panel, "Accept/Label").get_component<engine::ui::Label>()->localised) << "\"OK\" was given as written";
  // The button is still disabled from above, so this click goes to the handler kept from the first
  // call and "again" is never recorded.
  click->OnClick();
  EXPECT_EQ(clicks.back(), "disabled Accept");

  // A node the template lacks: null, with an error naming panel and node.
  world().clear_logs();
  // The logs were cleared just before, so the counts cover only these lookups. The total still
  // being 1 after GetLabel shows that its null result logged nothing.
  EXPECT_EQ(panel.InitialiseButton("Confirm", {}, {}, std::string("x")), nullptr);
  EXPECT_EQ(world().count_logs(engine::log::Level::Error, "no node \"Confirm\""), 1u);
  EXPECT_EQ(panel.GetLabel("Nowhere"), nullptr);
  EXPECT_EQ(world().count_logs(engine::log::Level::Error), 1u) << "a missing label is no error";
}

TEST_F(TemplatePanelTest, RealmServicesGoThroughTheRealmSide) {
  TestPanel& panel = Warning();
  engine::SceneObject& accept = Find(panel, "Accept");
  engine::SceneObject& cancel = Find(panel, "Cancel");
  panel.HighlightUnlock(&accept, true);
  // Only one widget is highlighted at a time: turning Cancel on first turns Accept off. The two
  // calls that follow produce a single "Cancel off" between them, so removing a highlight that is
  // already gone reports nothing.
  panel.HighlightUnlock(&cancel, true);
  panel.HighlightUnlock(&cancel, false);
  panel.RemoveUnlockHighlight();
  EXPECT_EQ(realm.Highlights,
            (std::vector<std::string>{"Accept on", "Accept off", "Cancel on", "Cancel off"}));

  realm.Blocked = "Cancel";
  EXPECT_TRUE(panel.TutorialEnabled(accept));
  EXPECT_FALSE(panel.TutorialEnabled(cancel));
  panel.HideCurrentPanel();
  // Called without an argument, the helper passes false as toOpenAnother.
  EXPECT_EQ(realmManager->HideRequests, (std::vector<bool>{false}));
}

// ---- costs ---------------------------------------------------------------------------

class CostPanelTest : public PanelTest {
 protected:
  void SetUp() override {
    PanelTest::SetUp();
    realm.Realm = &stocked.state;
    // The realm holds 50 gold and 10 silver and nothing else; the expected colours and shortages
    // below are worked out from these amounts.
    stocked.Stock(50, 10, 0, 0, 0);
  }
  StockedRealm stocked;
};

TEST_F(CostPanelTest, AmountLabelsShowTheCostAgainstTheStock) {
  TestPanel& panel = MakePanel(GamePanelType::UpgradeBuildingPanel, *realmManager);
  engine::SceneObject& node = *panel.Obzet();
  engine::ui::Label* labels[2];
  const char* names[2] = {"Gold", "Silver"};
  for (int i = 0; i < 2; ++i) {
    engine::SceneObject& slot = Node(std::string(names[i]) + "Slot", &node);
    // The slots start switched off, so the labels must be found under inactive parents, and the
    // later check proves that ShowConstructionCost switches the slot on. Only gold and silver have
    // labels here; the other resources have none and must be tolerated.
    slot.set_active(false);
    labels[i] = &Node(std::string(names[i]) + "Amount", &slot).add_component<engine::ui::Label>();
  }
  // This has to run before ShowConstructionCost, because it is the step that finds the amount
  // labels by name.
  panel.InitialiseConstructionCostLabels();
  panel.ShowConstructionCost(VorudizovEdade::ConstructionCost(100, 5, 0, 0, 0, 0, 0));
  EXPECT_EQ(labels[0]->text, "100");
  // A cost above the stock is drawn grey: 100 gold against 50. The 5 silver are covered by the 10
  // in stock, so that label stays white.
  EXPECT_EQ(labels[0]->color, (engine::Color{0.5f, 0.5f, 0.5f, 1})) << "the realm holds only 50 gold";
  EXPECT_EQ(labels[1]->text, "5");
  EXPECT_EQ(labels[1]->color, engine::Color::white());
  EXPECT_TRUE(labels[0]->transform()->parent()->scene_object()->self_active());
  panel.HideConstructionCost();
  EXPECT_FALSE(labels[1]->transform()->parent()->scene_object()->self_active());
}

// Answers every evaluation with nothing; tests fill in the result.
class NoEvaluator : public VorudizovEdade::PlayerActionEvaluator {
 public:
  using PlayerActionEvaluator::PlayerActionEvaluator;
  VorudizovEdade::EvaluationResult Evaluate(std::vector<VorudizovEdade::EvaluatorConditionResult>*) override {
    return {};
  }
};

TEST_F(CostPanelTest, MissingResourcesOfferTheShopOrTellThePlayer) {
  TestPanel& panel = MakePanel(GamePanelType::UpgradeBuildingPanel, *realmManager);
  engine::SceneObject& button = Node("Buy");
  const VorudizovEdade::ConstructionCost cost(100, 5, 0, 0, 0, 0, 0);

  realm.OfferShop = true;
  panel.ShowInsufficientResourcesMessage(&button, cost, true, false);
  ASSERT_EQ(realm.Shortages.size(), 1u);
  // The shortage is cost minus stock for each resource: 100 - 50 = 50 gold and 5 - 10 = -5 silver.
  // A negative amount is a surplus and is passed on without being clamped to 0.
  EXPECT_EQ(realm.Shortages[0].Gold, 50);
  EXPECT_EQ(realm.Shortages[0].Silver, -5);
  EXPECT_TRUE(realm.Messages.empty()) << "the shop popup answers it";

  realm.OfferShop = false;
  panel.ShowInsufficientResourcesMessage(&button, cost, true, false);
  // The message names the full cost of 100 gold and 5 silver, not the 50 gold that are lacking.
  const std::string expected =
      "Insufficient resources. You need: " + VorudizovEdade::RealmState::CreateCostString(cost);
  EXPECT_EQ(realm.Messages, (std::vector<std::string>{expected}));
  EXPECT_TRUE(realm.MessageInTutorial);
  EXPECT_TRUE(realm.MessageTruncated);
  EXPECT_EQ(realm.MessageExtraTime, 0);

  // Forced to the message bar, or short only of what the shop does not sell.
  realm.OfferShop = true;
  panel.ShowInsufficientResourcesMessage(&button, 30, true);
  panel.ShowInsufficientResourcesMessage(&button, VorudizovEdade::ConstructionCost(0, 0, 0, 0, 0, 4, 0),
                                         false, false);
  // The shop would accept an offer now, but the count stays at 2 from the earlier calls, so
  // neither of these two calls asked it. Each adds one message instead, making 3.
  EXPECT_EQ(realm.Shortages.size(), 2u);
  EXPECT_EQ(realm.Messages.size(), 3u);
  EXPECT_FALSE(realm.MessageInTutorial);

  NoEvaluator evaluator(&stocked.state);
  VorudizovEdade::PlayerActionEvaluatorResult result(evaluator, false);
  result.FirstError = "Too close to the sea";
  // With no blocking cost set, the evaluator's first error is shown word for word.
  panel.ShowPlayerActionEvaluatorBlocker(&button, result, false, false);
  EXPECT_EQ(realm.Messages.back(), "Too close to the sea");
  // FirstError is still set, but the blocking cost takes precedence, so the shop is asked a third
  // time.
  result.BlockingCost = cost;
  panel.ShowPlayerActionEvaluatorBlocker(&button, result, false, false);
  EXPECT_EQ(realm.Shortages.size(), 3u) << "a blocking cost goes to the shop first";
}

}  // namespace
}  // namespace framework_test
