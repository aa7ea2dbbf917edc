// The shell's pointer handling on the widget toolkit: the controller as the
// fall-through object turns unhit touches into finger events, and the
// button behaviour hears the toolkit's clicks.
#include <string>
#include <vector>

#include "engine/physics/collider.h"
#include "engine/render/shader.h"
#include "engine/ui/sprite.h"
#include "engine/ui/test_driver.h"
#include "shell/UIButtonClick.h"
#include "tests/shell/client_fixture.h"

namespace client_test {
namespace {

// Stands in for the controller and writes down each finger event by name. Entry i of events and
// entry i of ids describe the same event, because note() appends to both.
class FingerRecorder : public ZarizadirEzoder::ClientComponent {
 public:
  std::vector<std::string> events;
  std::vector<int> ids;
  void Initialise() override {}
  bool ProcessServerMessage(const std::string&) override { return true; }
  using ClientComponent::ProcessServerMessage;
  void OnFingerDown(engine::Vector2, int id) override { note("down", id); }
  // The drag flag gets its own name, so a test can tell the end of a drag from a plain release.
  void OnFingerUp(engine::Vector2, int id, bool drag) override { note(drag ? "up-drag" : "up", id); }
  void OnFingerDragged(engine::Vector2, int id) override { note("drag", id); }
  void note(const char* e, int id) {
    events.push_back(e);
    ids.push_back(id);
  }
};

class ToolkitPointerTest : public ClientFixture {};

TEST_F(ToolkitPointerTest, FallThroughTouchesBecomeFingerEventsAndButtonsHearClicks) {
  // The driver runs the callback for its frames, which keeps the fixture's world in step with the
  // touches.
  engine::ui::UiTestDriver ui(256, 256, [this] { world().frame(); });
  auto& controller = engine::SceneObject::create("Controller").add_component<FingerRecorder>();
  // Touches that hit no widget go to this object, so the recorder hears exactly what the button
  // did not take.
  engine::ui::EventCamera::fall_through = controller.scene_object();

  auto& button = ui.add_object("Button");
  auto& sprite = button.add_component<engine::ui::Sprite>();
  sprite.set_dimensions(40, 40);
  // The collider has the sprite's 40 by 40 size, so a tap at the sprite's screen point lands on
  // the button.
  button.add_component<engine::BoxCollider>().size = {40, 40, 0};
  auto& click = button.add_component<ZarizadirEzoder::UIButtonClick>();
  int clicks = 0;
  // The callback captures locals by reference, which holds because clicks are made only while this
  // test body runs.
  click.OnClicked = [&](engine::SceneObject& o) {
    ++clicks;
    EXPECT_EQ(&o, &button);
  };
  ui.frame();

  ui.tap(ui.screen_point(sprite), 1);
  EXPECT_EQ(clicks, 1);
  EXPECT_TRUE(controller.events.empty()) << "a touch on a widget does not reach the realm";

  // The path along x = 10 misses the button. The last argument is the finger id, expected
  // unchanged in all four events from down to up-drag.
  ui.drag({10, 10}, {10, 120}, 3, 4);
  EXPECT_EQ(controller.events, (std::vector<std::string>{"down", "drag", "drag", "up-drag"}));
  EXPECT_EQ(controller.ids, (std::vector<int>{4, 4, 4, 4}));

  // The right mouse button is not a finger.
  controller.events.clear();
  ui.click({10, 10}, 1);
  EXPECT_TRUE(controller.events.empty());
}

}  // namespace
}  // namespace client_test
