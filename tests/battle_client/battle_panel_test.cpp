// The battle panel base and its manager on a real interface: showing and
// fading, the finders and initialisers, registration with the battle scene
// controller, the manager's lookups by type and the aspect rule.
#include <gtest/gtest.h>

#include "battle/client/BattlePanel.h"
#include "engine/core/screen.h"
#include "engine/ui/controls.h"
#include "engine/ui/label.h"
#include "engine/ui/sprite.h"
#include "engine/ui/widget.h"
#include "tests/battle_client/battle_scene_fixture.h"

namespace battle_client_test {
namespace {

// Every protected helper of the base, reachable from the tests.
class TestBattlePanel : public BattlePanel {
 public:
  using BattlePanel::BattlePanel;
  using BattlePanel::GetLabel;
  using BattlePanel::GetSprite;
  using BattlePanel::GetWidget;
  using BattlePanel::InitialiseButton;
  using BattlePanel::InitialiseLabel;
};
// Derives from TestBattlePanel, so a lookup by BattlePanel can match it too, while a lookup by its
// own type can't match a plain TestBattlePanel. The type lookup tests depend on that difference.
class OtherBattlePanel : public TestBattlePanel {
 public:
  using TestBattlePanel::TestBattlePanel;
  // Counts the call, then forwards to the base so that the panel really is hidden. Without
  // forwarding, the visibility checks after hiding would fail.
  void Hide() override {
    ++Hides;
    TestBattlePanel::Hide();
  }
  int Hides = 0;
};

class BattlePanelTest : public BattleSceneTest {
 protected:
  // A hidden panel object with a label and a battle button below it.
  engine::SceneObject& PanelObject(const std::string& name) {
    auto& object = engine::SceneObject::create(name, &GameUI->transform());
    object.add_component<engine::ui::Panel>();
    auto& title = engine::SceneObject::create("Title", &object.transform());
    title.add_component<engine::ui::Label>().set_text("Scene title");
    auto& button = engine::SceneObject::create("OkButton", &object.transform());
    button.add_component<engine::ui::Button>();
    // Sits on the same object as the Button, because the initialiser test fetches it from the
    // button's own scene object.
    button.add_component<BattleButton>();
    // Nested under the button rather than the panel, so finding "Label" from the panel needs a
    // search deeper than its direct children.
    auto& label = engine::SceneObject::create("Label", &button.transform());
    label.add_component<engine::ui::Label>().set_text("Scene label");
    // Panels built on this object start out not visible, which the tests rely on before their
    // first Show.
    object.set_active(false);
    return object;
  }
};

TEST_F(BattlePanelTest, ShowingFadesInAndShowingAgainOrHidingAHiddenPanelChangesNothing) {
  TestBattlePanel panel(PanelObject("P"));
  EXPECT_FALSE(panel.IsVisible());
  EXPECT_EQ(panel.Alpha(), 0);
  panel.Hide();
  EXPECT_FALSE(panel.IsVisible());

  panel.Show(true);
  EXPECT_TRUE(panel.IsVisible());
  // The fade gains 5 alpha per second, so 0.1 s gives 0.5 and a full fade takes 0.2 s.
  panel.FramestepUpdate(0.1f);
  EXPECT_FLOAT_EQ(panel.Alpha(), 0.5f);
  panel.Show(true);
  EXPECT_FLOAT_EQ(panel.Alpha(), 0.5f) << "a shown panel is not faded again";
  panel.FramestepUpdate(0.06f);
  EXPECT_FLOAT_EQ(panel.Alpha(), 0.8f);
  // 0.8 plus 0.06 * 5 would be 1.1, so this step also checks that alpha stops at 1.
  panel.FramestepUpdate(0.06f);
  EXPECT_FLOAT_EQ(panel.Alpha(), 1.0f);

  panel.Hide();
  EXPECT_FALSE(panel.IsVisible());
  panel.Show(true);
  EXPECT_EQ(panel.Alpha(), 0) << "showing a hidden panel restarts the fade";
}

TEST_F(BattlePanelTest, APanelShownAndSteppedWithAOneSecondFrameIsOpaque) {
  BattlePanelManager manager;
  auto& panel = manager.AddPanel(std::make_unique<TestBattlePanel>(PanelObject("P")));
  auto& hidden = manager.AddPanel(std::make_unique<TestBattlePanel>(PanelObject("Q")));
  panel.Show(true);
  // One second is five times the length of the fade, so a single long frame must land exactly on
  // 1. The hidden panel would reach 1 as well if the manager stepped it.
  manager.FramestepUpdate(1.0f);
  EXPECT_EQ(panel.Alpha(), 1.0f);
  EXPECT_EQ(hidden.Alpha(), 0.0f) << "hidden panels are not stepped";
}

TEST_F(BattlePanelTest, ThePanelsOfATypeAreFoundInRegistrationOrderAndHiddenByTypeOrAll) {
  BattlePanelManager manager;
  // The manager takes ownership, and the returned reference has the concrete type, which is what
  // lets the test read Hides below. It must not be used after the manager is gone.
  auto& first = manager.AddPanel(std::make_unique<TestBattlePanel>(PanelObject("A")));
  auto& other = manager.AddPanel(std::make_unique<OtherBattlePanel>(PanelObject("B")));
  // Both panels are BattlePanels, so the one registered first wins. The next lookup has to skip it
  // to reach the derived type.
  EXPECT_EQ(manager.GetPanel<BattlePanel>(), &first);
  EXPECT_EQ(manager.GetPanel<OtherBattlePanel>(), &other);

  manager.ShowPanel<OtherBattlePanel>();
  EXPECT_TRUE(other.IsVisible());
  EXPECT_FALSE(first.IsVisible());
  manager.HidePanel<OtherBattlePanel>();
  EXPECT_FALSE(other.IsVisible());
  EXPECT_EQ(other.Hides, 1) << "the panel's own Hide runs";

  first.Show(true);
  other.Show(true);
  // The argument is the panel to spare; the later call without one hides the remaining panel too.
  manager.HideAllPanels(&first);
  EXPECT_TRUE(first.IsVisible());
  EXPECT_FALSE(other.IsVisible());
  manager.HideAllPanels();
  EXPECT_FALSE(first.IsVisible());
}

TEST_F(BattlePanelTest, TheInterfaceShrinksOnScreensNarrowerThanItsMinimumAspect) {
  struct Case {
    int width, height;
    float scale;
  };
  // The scale is the aspect divided by 1.7, capped at 1. 2000x1000 (2.0) and 1920x1080 (about
  // 1.78) are wide enough and keep 1, while 1500x1000 gives 1.5 / 1.7, about 0.882, and 1024x768
  // gives about 0.784.
  for (const Case c : {Case{2000, 1000, 1.0f}, Case{1920, 1080, 1.0f}, Case{1500, 1000, 1.5f / 1.7f},
                       Case{1024, 768, (1024.0f / 768.0f) / 1.7f}}) {
    SCOPED_TRACE(c.width);
    engine::Screen::set_size(c.width, c.height);
    BattlePanelManager manager;
    EXPECT_NEAR(manager.ScaleAspect(), c.scale, 1e-5f);
    // A step of zero seconds is enough to apply the scale to the interface root, as it doesn't
    // depend on elapsed time.
    manager.FramestepUpdate(0);
    EXPECT_NEAR(GameUI->transform().local_scale().x, c.scale, 1e-5f);
    EXPECT_NEAR(GameUI->transform().local_scale().z, c.scale, 1e-5f);
  }
  EXPECT_NEAR(BattlePanelManager::ScaleAspect(1500, 1000, 1.7f), 0.882f, 0.0005f);
  EXPECT_NEAR(BattlePanelManager::ScaleAspect(1024, 768, 1.7f), 0.784f, 0.0005f);
}

TEST_F(BattlePanelTest, InitialisingAButtonSetsItsIdHandlersAndLabelAndRegistersABattleButton) {
  TestBattle& battle = Start();
  TestBattlePanel panel(PanelObject("P"));
  std::vector<std::string> clicks;
  engine::ui::Button* button = panel.InitialiseButton(
      "OkButton", [&](engine::SceneObject& o) { clicks.push_back("clicked " + o.name()); },
      [&](engine::SceneObject& o) { clicks.push_back("disabled " + o.name()); }, std::string("Go"), 4);
  ASSERT_NE(button, nullptr);
  auto* click = button->scene_object()->get_component<BattleButton>();
  EXPECT_EQ(click->ID, 4);
  EXPECT_EQ(panel.GetLabel("Label")->text, "Go");
  ASSERT_EQ(battle.BattleButtons().size(), 1u);
  EXPECT_EQ(battle.BattleButtons()[0].get(), click);
  // The handlers are called directly, with no input simulated, and each receives the button's
  // object, whose name ends up in the list.
  click->OnClicked(*button->scene_object());
  click->OnClickedDisabled(*button->scene_object());
  EXPECT_EQ(clicks, (std::vector<std::string>{"clicked OkButton", "disabled OkButton"}));

  // Without a label text the scene's label stays; registering twice keeps one entry.
  panel.InitialiseButton("OkButton", {}, {}, std::nullopt, 0);
  // The text is still the one from the first call, so a missing text leaves the label as it is and
  // doesn't bring back "Scene label".
  EXPECT_EQ(panel.GetLabel("Label")->text, "Go");
  EXPECT_EQ(battle.BattleButtons().size(), 1u);
  // The second call adds no entry but still overwrites the ID, from 4 to 0.
  EXPECT_EQ(click->ID, 0);
  EXPECT_EQ(panel.InitialiseButton("Missing", {}, {}, std::nullopt, 1), nullptr);
}

TEST_F(BattlePanelTest, LabelsAreFoundBelowThePanelAndSetOnlyWhenATextIsGiven) {
  TestBattlePanel panel(PanelObject("P"));
  EXPECT_EQ(panel.InitialiseLabel("Title", std::nullopt)->text, "Scene title");
  // A localised string ID is accepted as well as plain text and is resolved through the client's
  // language manager.
  EXPECT_EQ(panel.InitialiseLabel("Title", LocalizedStringID::Battle_Victory)->text,
            Client::Instance().LanguageManager().GetLocalizedString(LocalizedStringID::Battle_Victory));
  EXPECT_EQ(panel.InitialiseLabel("Nowhere", std::string("x")), nullptr);
  EXPECT_NE(panel.GetWidget("Title"), nullptr);
  // The object exists but carries only a label, so the finder returns null for a missing
  // component, not just for an unknown name.
  EXPECT_EQ(panel.GetSprite("Title"), nullptr);
}

}  // namespace
}  // namespace battle_client_test
