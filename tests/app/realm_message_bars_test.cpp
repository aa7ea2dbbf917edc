// The realm scene's two message bars: the scene the executable registers
// holds their nodes, and on them the realm controller's own services show a
// refused order's reason on the message bar and a live-operations broadcast
// from the server on the live-operations bar.
#include <gtest/gtest.h>

#include "app/Scenes.h"
#include "engine/core/project_settings.h"
#include "engine/ui/label.h"
#include "engine/ui/widget.h"
#include "hexmarch_source_dir.h"
#include "shell/LoadingPanel.h"
#include "tests/realm_session/realm_session_fixture.h"
#include "ui/framework/Localize.h"
#include "ui/framework/TransformHelpers.h"

namespace app_test {
namespace {

using namespace ZarizadirEzoder;

engine::ui::Label* BarLabel(engine::Transform* root, const char* bar) {
  engine::Transform* node = TransformHelpers::FindIncludingInactive(root, std::string(bar) + "/MessageLabel");
  return node ? node->scene_object()->get_component<engine::ui::Label>() : nullptr;
}

bool BarShown(engine::Transform* root, const char* bar) {
  engine::Transform* node = TransformHelpers::FindIncludingInactive(root, bar);
  return node && node->scene_object()->self_active();
}

class RealmMessageBars : public realm_session_test::RealmSessionTest {
 protected:
  void SetUp() override {
    RealmSessionTest::SetUp();
    ClientServices::Get().Overlays.Use(overlays);
  }
  // The realm scene's interface root with the bars the scene gives it.
  engine::Transform& InterfaceRoot() {
    engine::SceneObject& root = engine::SceneObject::create("UIRoot");
    root.add_component<engine::ui::Root>();
    CreateMessageBarNode(root.transform(), "MessageBarNode", 470);
    CreateMessageBarNode(root.transform(), "LiveOpsMessageBarNode", 400);
    return root.transform();
  }
  ShellOverlays overlays;
};

TEST_F(RealmMessageBars, TheRegisteredRealmSceneHoldsBothBarsHiddenUnderItsInterfaceRoot) {
  engine::ProjectSettings::load(HEXMARCH_SOURCE_DIR "/content/settings/project.json");
  const std::string name = Client::Instance().RealmSceneName();
  // The executable's realm scene in place of the session tests' own.
  engine::Scenes::unregister_scene(name);
  RegisterScenes();
  engine::Scenes::load(name);
  world().frame();
  engine::SceneObject* root = engine::find("UIRoot");
  ASSERT_NE(root, nullptr);
  for (const char* bar : {"MessageBarNode", "LiveOpsMessageBarNode"}) {
    SCOPED_TRACE(bar);
    engine::Transform* node = TransformHelpers::FindIncludingInactive(&root->transform(), bar);
    ASSERT_NE(node, nullptr);
    EXPECT_EQ(node->parent(), &root->transform());
    EXPECT_FALSE(node->scene_object()->self_active());
    EXPECT_NE(BarLabel(&root->transform(), bar), nullptr);
  }
  // The realm controller made its bars on them.
  ClientRealm* controller = engine::find_first<ClientRealm>();
  ASSERT_NE(controller, nullptr);
  EXPECT_NE(controller->MessageBar, nullptr);
  EXPECT_NE(controller->LiveOpsMessageBar, nullptr);
  controller->Destroy();
  engine::ProjectSettings::reset();
}

TEST_F(RealmMessageBars, ARefusedOrdersReasonAndALiveOpsBroadcastShowInTheirBars) {
  engine::Transform& root = InterfaceRoot();
  ClientRealm& realm = Connected(DefaultScript(false, false));
  ASSERT_NE(realm.MessageBar, nullptr);
  ASSERT_NE(realm.LiveOpsMessageBar, nullptr);
  engine::ui::Label* message = BarLabel(&root, "MessageBarNode");
  engine::ui::Label* liveOps = BarLabel(&root, "LiveOpsMessageBarNode");
  ASSERT_NE(message, nullptr);
  ASSERT_NE(liveOps, nullptr);
  realm.MessageBar->Hide();
  realm.LiveOpsMessageBar->Hide();

  // A voucher code that would break the order line is not sent; the
  // player reads why on the message bar.
  realm.RealmState()->IssueRedeemVoucherCodeOrder("AB;12");
  EXPECT_TRUE(BarShown(&root, "MessageBarNode"));
  EXPECT_EQ(message->text, "The text may not hold a \";\".");
  EXPECT_FALSE(BarShown(&root, "LiveOpsMessageBarNode"));

  // The server's broadcast goes to the other bar and leaves this one as it is.
  server().send("LiveOpsMessage\nThe market opens at noon\n");
  ASSERT_TRUE(RunUntil([&] { return liveOps->text == "The market opens at noon"; }));
  EXPECT_TRUE(BarShown(&root, "LiveOpsMessageBarNode"));
  EXPECT_EQ(message->text, "The text may not hold a \";\".");
  // Shown 10 s longer than its length alone asks.
  EXPECT_GT(static_cast<MessageBar&>(*realm.LiveOpsMessageBar).ShowTimeLeft(), 10.0f);
  for (const std::string& order : NewOrders()) EXPECT_EQ(order.rfind("RedeemVoucherCode", 0), std::string::npos) << order;

  // The bars show table texts, where "_" is a no-break space: a broadcast of
  // the server's own words keeps its low line, one naming a text shows it.
  server().send("LiveOpsMessage\nDouble_XP weekend\n");
  ASSERT_TRUE(RunUntil([&] { return liveOps->text == "Double[_]XP weekend"; })) << liveOps->text;
  EXPECT_TRUE(liveOps->localised);
  server().send("LiveOpsMessage\nunable_to_load_realm\n");
  const std::string named = Localize(LocalizedStringID::UNABLE_TO_LOAD_REALM);
  ASSERT_TRUE(RunUntil([&] { return liveOps->text == named; })) << liveOps->text;
}

}  // namespace
}  // namespace app_test
