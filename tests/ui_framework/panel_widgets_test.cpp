// The panel base's widget set-up: a link button that opens only secure web
// pages and says on screen when nothing opened one, a cost button, a toggle
// and a slider handed to their handlers, and a button's localised name.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/services/url_opener.h"
#include "engine/ui/controls.h"
#include "engine/ui/label.h"
#include "engine/ui/sprite.h"
#include "shell/UIButtonClick.h"
#include "tests/ui_framework/framework_fixture.h"
#include "text/ClientNotices.h"
#include "ui/framework/ButtonHelpers.h"
#include "ui/framework/Localize.h"
#include "ui/framework/TransformHelpers.h"
#include "ui/panels/ConfirmationPanels.h"

namespace framework_test {
namespace {

using L = LocalizedStringID;

// Gives a test one manager tied to a recording realm and one without a realm, since a link button
// reports a failure differently in each case. Members are destroyed in reverse order, so the
// panels go before the managers they were given and the managers before the realm.
class PanelWidgetsTest : public FrameworkTest {
 protected:
  void SetUp() override {
    FrameworkTest::SetUp();
    realmManager = std::make_unique<TestPanelManager>(&realm);
    loginManager = std::make_unique<TestPanelManager>();
  }
  void TearDown() override {
    // A test's opener captures a vector local to that test, so it must not stay installed after
    // the test ends.
    engine::set_url_opener(nullptr);
    // The panels are destroyed here so that none is left when the base fixture's teardown runs.
    panels.clear();
    FrameworkTest::TearDown();
  }
  // The panel's node, with a button "Link" (its label "Label") and the given
  // manager.
  TestPanel& MakePanel(PanelManager& manager, GamePanelType type = GamePanelType::MotdPanel) {
    // The panel's constructor receives only the manager and the type, so the node has to carry the
    // type's own name and is built complete before the panel is made.
    engine::SceneObject& node = Node(GamePanel::PanelNodeName(type));
    node.add_component<engine::ui::Panel>();
    engine::SceneObject& link = Node("Link", &node);
    link.add_component<engine::ui::Sprite>();
    link.add_component<engine::ui::Button>();
    link.add_component<UIButtonClick>();
    Node("Label", &link).add_component<engine::ui::Label>();
    // Held by pointer, so a returned reference stays valid when a later call makes the vector
    // grow; the link test uses two panels at once.
    panels.push_back(std::make_unique<TestPanel>(manager, type));
    return *panels.back();
  }
  static std::string LabelOf(engine::ui::Button* button) {
    // The button must have a node named Label with a label component, as neither result is tested
    // for null.
    engine::Transform* label = TransformHelpers::FindIncludingInactive(button->transform(), "Label");
    return label->scene_object()->get_component<engine::ui::Label>()->text;
  }
  // Runs the click component directly, so no collider, touch or frame is needed.
  static void Click(engine::ui::Button* button) { button->scene_object()->get_component<UIButtonClick>()->Execute(); }
  static std::string Notice(ClientNotice notice) { return std::string(ClientNotices::Text(notice, 0)); }

  RecordingPanelRealm realm;
  std::unique_ptr<TestPanelManager> realmManager, loginManager;
  std::vector<std::unique_ptr<TestPanel>> panels;
};

// The system's search path emptied: no program can open a page.
class NoProgramsOnPath {
 public:
  NoProgramsOnPath() {
    // The value is copied because a later setenv may invalidate the pointer from getenv. The
    // optional stays empty when PATH was not set at all, which differs from a PATH set to an empty
    // text.
    if (const char* path = ::getenv("PATH")) m_saved = path;
    m_folder = std::filesystem::temp_directory_path() / "hexmarch_no_programs";
    // Succeeds without change when an earlier run left the folder there.
    std::filesystem::create_directories(m_folder);
    ::setenv("PATH", m_folder.c_str(), 1);
  }
  // Runs on each way out of the test, a failed ASSERT included, so later tests in the process get
  // the old PATH back. A variable that was unset is removed again, not set to an empty text.
  ~NoProgramsOnPath() {
    if (m_saved)
      ::setenv("PATH", m_saved->c_str(), 1);
    else
      ::unsetenv("PATH");
  }

 private:
  std::optional<std::string> m_saved;
  std::filesystem::path m_folder;
};

TEST_F(PanelWidgetsTest, ALinkButtonOpensOnlySecurePagesAndSaysWhenNothingOpenedOne) {
  std::vector<std::string> opened;
  // Takes the place of a real browser: addresses are only written down, in the order they were
  // asked for.
  engine::set_url_opener([&](const std::string& address) { opened.push_back(address); });
  TestPanel& panel = MakePanel(*realmManager);
  engine::ui::Button* button = panel.InitialiseURLButton("Link", L::Structure_Action_Accept, "https://example.org/a");
  ASSERT_NE(button, nullptr);
  EXPECT_EQ(LabelOf(button), Localize(L::Structure_Action_Accept));
  const UIButtonClick* click = button->scene_object()->get_component<UIButtonClick>();
  // A link button acts on the click alone; it gets no handler for the press or for a click while
  // disabled.
  EXPECT_FALSE(click->HandlePress);
  EXPECT_FALSE(click->OnClickedDisabled);
  Click(button);
  EXPECT_EQ(opened, (std::vector<std::string>{"https://example.org/a"}));
  EXPECT_TRUE(realm.Messages.empty());

  // Plain web, mail and other addresses are not opened; the player is told.
  for (const char* address : {"http://example.org/a", "mailto:someone@example.org", "file:///etc/passwd", ""}) {
    // Names the address in a failure message, as the checks below are the same for each round.
    SCOPED_TRACE(address);
    // Emptied each round, so the comparison below demands exactly one notice from this click.
    realm.Messages.clear();
    // The same button is set up again with a new address. The new handler must replace the old
    // one: if the first still ran, its secure page would be opened a second time and the count
    // below would be 2.
    panel.InitialiseURLButton("Link", std::string("Page"), address);
    Click(button);
    // Still the one page opened by the first click above.
    EXPECT_EQ(opened.size(), 1u);
    EXPECT_EQ(realm.Messages, (std::vector<std::string>{Notice(ClientNotice::PageAddressUnknown)}));
    EXPECT_TRUE(realm.MessageInTutorial);
  }

  // Without any program to open pages: in the realm the message bar names
  // the address; outside it, the button itself does.
  engine::set_url_opener(nullptr);
  // Lives to the end of the test, so it covers both the realm's button and the login button below.
  NoProgramsOnPath noPrograms;
  realm.Messages.clear();
  panel.InitialiseURLButton("Link", std::string("Page"), "https://example.org/b");
  Click(button);
  ASSERT_EQ(realm.Messages.size(), 1u);
  EXPECT_NE(realm.Messages[0].find("https://example.org/b"), std::string::npos);
  // Searching backwards from position 0 can match only at the start, so this is a prefix test.
  // Just the first 20 characters of the notice are compared; the address is looked for separately.
  EXPECT_EQ(realm.Messages[0].rfind(Notice(ClientNotice::NoPageOpener).substr(0, 20), 0), 0u);

  // A different type gives this panel's node another name than the first panel's, which is still
  // in the scene.
  TestPanel& login = MakePanel(*loginManager, GamePanelType::GameMenuPanel);
  engine::ui::Button* loginButton = login.InitialiseURLButton("Link", std::string("Page"), "https://example.org/c");
  Click(loginButton);
  EXPECT_NE(LabelOf(loginButton).find("https://example.org/c"), std::string::npos);
}

TEST_F(PanelWidgetsTest, CostToggleAndSliderReachTheirHandlersAndLabels) {
  TestPanel& panel = MakePanel(*realmManager);
  engine::SceneObject& root = *panel.Transform()->scene_object();
  // Shown, so the behaviours below start.
  root.set_active(true);
  // A cost button whose value label sits below it, its name label apart.
  engine::SceneObject& buy = Node("Buy", &root);
  buy.add_component<engine::ui::Sprite>();
  buy.add_component<engine::ui::Button>();
  buy.add_component<UIButtonClick>();
  Node("Cost", &buy).add_component<engine::ui::Label>();
  Node("BuyName", &root).add_component<engine::ui::Label>();
  int bought = 0;
  // The name label is looked up apart from the button, as BuyName hangs under the panel's node,
  // while Cost hangs under Buy.
  UICostButton cost = panel.InitialiseCostButton("Buy", [&](engine::SceneObject&) { ++bought; }, nullptr, "BuyName",
                                                 L::Structure_Build, "Cost");
  ASSERT_NE(cost.Button(), nullptr);
  cost.SetValue("25");
  EXPECT_EQ(TransformHelpers::FindIncludingInactive(&buy.transform(), "Cost")->scene_object()
                ->get_component<engine::ui::Label>()->text, "25");
  EXPECT_EQ(panel.GetLabel("BuyName")->text, Localize(L::Structure_Build));
  Click(cost.Button());
  EXPECT_EQ(bought, 1);

  // A toggle, checked in its template: it starts unchecked and tells its
  // handler of every change.
  Node("MusicLabel", &root).add_component<engine::ui::Label>();
  engine::SceneObject& music = Node("Music", &root);
  music.add_component<engine::ui::Sprite>();
  auto& toggleWidget = music.add_component<engine::ui::Toggle>();
  // Set before the set-up call, so that finding it false afterwards shows the set-up cleared it.
  toggleWidget.value = true;
  music.add_component<UIToggleClick>();
  std::vector<bool> toggled;
  engine::ui::Toggle* toggle =
      panel.InitialiseToggle("MusicLabel", L::Structure_Action_Accept, "Music", [&](bool on) { toggled.push_back(on); });
  // The very component from the node must come back, not a new one.
  ASSERT_EQ(toggle, &toggleWidget);
  EXPECT_FALSE(toggle->value);
  EXPECT_EQ(panel.GetLabel("MusicLabel")->text, Localize(L::Structure_Action_Accept));
  // The frame lets the components start. Whatever the handler was told up to then is dropped, so
  // the list below holds only the change from false to true.
  world().frame();
  toggled.clear();
  toggle->set_value(true);
  EXPECT_EQ(toggled, (std::vector<bool>{true}));

  // A slider with its label below it.
  engine::SceneObject& volume = Node("Volume", &root);
  volume.add_component<engine::ui::Sprite>();
  auto& sliderWidget = volume.add_component<engine::ui::Slider>();
  volume.add_component<UISliderHandle>();
  Node("VolumeLabel", &volume).add_component<engine::ui::Label>();
  std::vector<float> values;
  engine::ui::Slider* slider =
      panel.InitialiseSlider("Volume", [&](float v) { values.push_back(v); }, "VolumeLabel", L::Structure_Build);
  ASSERT_EQ(slider, &sliderWidget);
  EXPECT_EQ(TransformHelpers::FindIncludingInactive(&volume.transform(), "VolumeLabel")->scene_object()
                ->get_component<engine::ui::Label>()->text, Localize(L::Structure_Build));
  world().frame();
  slider->set_value(0.25f);
  // Must stop the test when nothing arrived, because back() on an empty vector is undefined. Only
  // the last value is compared, so a call made at the start does no harm.
  ASSERT_FALSE(values.empty());
  EXPECT_FLOAT_EQ(values.back(), 0.25f);
}

TEST_F(PanelWidgetsTest, ALocalisedButtonNameAndTheConfirmRecordsTexts) {
  TestPanel& panel = MakePanel(*loginManager);
  engine::SceneObject& link = *TransformHelpers::FindIncludingInactive(panel.Transform(), "Link")->scene_object();
  UIButtonClick& click = *link.get_component<UIButtonClick>();
  SetLocalizedButtonName(click, L::Structure_Build);
  EXPECT_EQ(LabelOf(link.get_component<engine::ui::Button>()), Localize(L::Structure_Build));
  // The label still holds the name set just before, so an unchanged text shows that None wrote
  // nothing, not even an empty name.
  SetLocalizedButtonName(click, L::None);
  EXPECT_EQ(LabelOf(link.get_component<engine::ui::Button>()), Localize(L::Structure_Build)) << "None leaves it";

  int clicked = 0;
  // The arguments are title, message, button label, click handler and the handler for a click
  // while disabled. The null given for the last must read back as an empty handler.
  const ConfirmPanelnitialiser confirm(L::Warning_Title, L::Structure_Action_Accept, L::Structure_Build,
                                       [&](engine::SceneObject&) { ++clicked; }, nullptr);
  EXPECT_EQ(confirm.Title(), Localize(L::Warning_Title));
  EXPECT_EQ(confirm.Message(), Localize(L::Structure_Action_Accept));
  EXPECT_EQ(confirm.ButtonLabel(), Localize(L::Structure_Build));
  ASSERT_TRUE(confirm.OnClicked());
  // The handler takes the clicked object; the link node serves as one here, and the lambda ignores
  // it.
  confirm.OnClicked()(link);
  EXPECT_EQ(clicked, 1);
  EXPECT_FALSE(confirm.OnClickedDisabled());
}

}  // namespace
}  // namespace framework_test
