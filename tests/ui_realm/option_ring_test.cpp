// The ring-shaped option button: its ring, picture and name follow the
// button's colour as it tweens between states, the ring is enabled with the
// button, and a tap on the ring is a tap on the button.
#include <gtest/gtest.h>

#include "engine/ui/controls.h"
#include "engine/ui/label.h"
#include "engine/ui/sprite.h"
#include "shell/UIButtonClick.h"
#include "tests/ui_realm/realm_ui_fixture.h"
#include "ui/realm/SelectedCellOptionsButtonBehaviour.h"

namespace realm_ui_test {
namespace {

class OptionRingTest : public RealmUiTest {
 protected:
  void SetUp() override {
    RealmUiTest::SetUp();
    // Button (sprite, button, click, ring behaviour) > Ring (sprite, button,
    // click) > Sprite; Button > Label.
    node = &engine::SceneObject::create("A_Fell");
    node->transform().set_parent(ClientComponent::UIRoot.get(), false);
    own = &node->add_component<engine::ui::Sprite>();
    button = &node->add_component<engine::ui::Button>();
    button->disabled_color = {0.5f, 0.5f, 0.5f, 1};
    button->duration = 0.2f;
    click = &node->add_component<UIButtonClick>();
    engine::SceneObject& ringNode = engine::SceneObject::create("Ring");
    ringNode.transform().set_parent(&node->transform(), false);
    ring = &ringNode.add_component<engine::ui::Sprite>();
    ringButton = &ringNode.add_component<engine::ui::Button>();
    ringClick = &ringNode.add_component<UIButtonClick>();
    engine::SceneObject& iconNode = engine::SceneObject::create("Sprite");
    iconNode.transform().set_parent(&ringNode.transform(), false);
    icon = &iconNode.add_component<engine::ui::Sprite>();
    engine::SceneObject& labelNode = engine::SceneObject::create("Label");
    labelNode.transform().set_parent(&node->transform(), false);
    label = &labelNode.add_component<engine::ui::Label>();
    node->add_component<SelectedCellOptionsButtonBehaviour>();
    click->OnClicked = [this](engine::SceneObject&) { ++clicks; };
    click->OnClickedDisabled = [this](engine::SceneObject&) { ++disabledClicks; };
  }
  void TearDown() override {
    engine::destroy_now(node);
    RealmUiTest::TearDown();
  }
  void ExpectPartsIn(engine::Color colour) {
    for (const engine::ui::Widget* part : {static_cast<const engine::ui::Widget*>(ring),
                                           static_cast<const engine::ui::Widget*>(icon),
                                           static_cast<const engine::ui::Widget*>(label)}) {
      EXPECT_NEAR(part->color.r, colour.r, 1e-4f) << part->scene_object()->name();
      EXPECT_NEAR(part->color.g, colour.g, 1e-4f) << part->scene_object()->name();
      EXPECT_NEAR(part->color.b, colour.b, 1e-4f) << part->scene_object()->name();
    }
  }

  engine::SceneObject* node = nullptr;
  engine::ui::Sprite* own = nullptr;
  engine::ui::Button* button = nullptr;
  UIButtonClick* click = nullptr;
  engine::ui::Sprite* ring = nullptr;
  engine::ui::Button* ringButton = nullptr;
  UIButtonClick* ringClick = nullptr;
  engine::ui::Sprite* icon = nullptr;
  engine::ui::Label* label = nullptr;
  int clicks = 0, disabledClicks = 0;
};

TEST_F(OptionRingTest, TheRingFollowsTheButtonsColourAndEnabledStateAndPassesItsTapsOn) {
  label->set_color({0.1f, 0.2f, 0.3f, 1});
  Frames();
  ExpectPartsIn(own->color);
  EXPECT_TRUE(ringButton->is_enabled());

  // Disabled, the button tweens to grey over 0.2 s: halfway the parts stand
  // where the button's colour is, and at the end they are grey too.
  button->set_is_enabled(false);
  Frames(1, 0.1);
  EXPECT_FALSE(ringButton->is_enabled());
  ExpectPartsIn(own->color);
  Frames(4, 0.1);
  EXPECT_NEAR(own->color.r, 0.5f, 1e-3f);
  ExpectPartsIn(own->color);

  // A tap on the ring is the button's tap: the disabled one now, the
  // enabled one once the button is enabled again.
  ringClick->Execute();
  EXPECT_EQ(disabledClicks, 1);
  EXPECT_EQ(clicks, 0);
  button->set_is_enabled(true);
  Frames(4, 0.1);
  EXPECT_TRUE(ringButton->is_enabled());
  ringClick->Execute();
  EXPECT_EQ(clicks, 1);
  ExpectPartsIn(own->color);
}

}  // namespace
}  // namespace realm_ui_test
