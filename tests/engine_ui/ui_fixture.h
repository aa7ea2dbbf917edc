#pragma once
#include "hexmarch_source_dir.h"
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/layers.h"
#include "engine/core/resources.h"
#include "engine/physics/collider.h"
#include "engine/render/shader.h"
#include "engine/testing/world.h"
#include "engine/ui/atlas.h"
#include "engine/ui/controls.h"
#include "engine/ui/events.h"
#include "engine/ui/label.h"
#include "engine/ui/layout.h"
#include "engine/ui/sprite.h"
#include "engine/ui/system.h"
#include "engine/ui/test_driver.h"
#include "engine/ui/tween.h"

namespace ui_test {

using namespace engine;
using namespace engine::ui;

// Records the pointer events that reach its object.
class Recorder : public Behaviour, public PointerHandler {
 public:
  std::vector<std::string> events;
  std::vector<int> touch_ids;  // current_touch_id at each event
  Vector2 drag_total;
  void note(std::string e) {
    events.push_back(std::move(e));
    touch_ids.push_back(EventCamera::current_touch_id);
  }
  void on_press(bool down) override { note(down ? "press" : "release"); }
  void on_click() override { note("click"); }
  void on_double_click() override { note("double"); }
  void on_drag_start() override { note("drag_start"); }
  void on_drag(Vector2 d) override {
    drag_total += d;
    note("drag");
  }
  void on_drag_end() override { note("drag_end"); }
  void on_scroll(float) override { note("scroll"); }
  void on_hover(bool over) override { note(over ? "hover" : "unhover"); }
};

inline bool near_rgb(std::array<uint8_t, 4> p, int r, int g, int b, int tol = 12) {
  return std::abs(p[0] - r) <= tol && std::abs(p[1] - g) <= tol && std::abs(p[2] - b) <= tol;
}

// A fresh world on the repository's content (shaders, atlas, fonts,
// templates) with the interface root and UI camera of the test driver.
class UiTest : public ::testing::Test {
 protected:
  void make(int width, int height) {
    world_ = std::make_unique<engine::testing::World>();
    Resources::init(std::string(HEXMARCH_SOURCE_DIR) + "/content");
    Shader::reload();
    driver_ = std::make_unique<UiTestDriver>(width, height, [this] { world_->frame(); });
  }
  void SetUp() override { make(256, 256); }
  void TearDown() override {
    driver_.reset();
    world_.reset();
  }

  UiTestDriver& ui() { return *driver_; }
  engine::testing::World& world() { return *world_; }
  AssetRef<Atlas> atlas() { return Resources::load<Atlas>("AtlasAndFontMoldexs/UI_Atlas"); }
  AssetRef<Font> font() { return Resources::load<Font>("Fonts/Main"); }

  // A panel object under the root.
  Panel& add_panel(std::string name, int depth = 0, SceneObject* parent = nullptr) {
    auto& o = ui().add_object(name, parent);
    auto& p = o.add_component<Panel>();
    p.depth = depth;
    return p;
  }
  // A sprite of the atlas with a collider of its size: a touchable widget.
  Sprite& add_button(std::string name, Vector3 position, SceneObject& parent, int w = 60, int h = 40,
                     std::string sprite = "UI_white") {
    auto& o = ui().add_object(name, &parent);
    o.transform().set_local_position(position);
    auto& s = o.add_component<Sprite>();
    s.atlas = atlas();
    s.sprite_name = sprite;
    s.set_dimensions(w, h);
    auto& box = o.add_component<BoxCollider>();
    box.size = {static_cast<float>(w), static_cast<float>(h), 0};
    return s;
  }

  std::unique_ptr<engine::testing::World> world_;
  std::unique_ptr<UiTestDriver> driver_;
};

}  // namespace ui_test
