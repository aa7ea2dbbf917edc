#include <cmath>

#include "engine/core/layers.h"
#include "engine/render/projector.h"
#include "engine/render/texture.h"
#include "tests/render/render_fixture.h"

namespace render_test {
namespace {

// A ring picture: opaque white between 0.35 and 0.48 of the picture's width
// from its centre, clear elsewhere.
std::shared_ptr<Texture2D> ring_texture() {
  const int n = 64;
  auto t = std::make_shared<Texture2D>(n, n);
  for (int y = 0; y < n; ++y)
    for (int x = 0; x < n; ++x) {
      const float dx = (x + 0.5f) / n - 0.5f, dy = (y + 0.5f) / n - 0.5f;
      const float r = std::sqrt(dx * dx + dy * dy);
      t->set_pixel(x, y, r >= 0.35f && r <= 0.48f ? Color::white() : Color::clear());
    }
  t->wrap = WrapMode::clamp;
  t->filter = FilterMode::point;
  t->apply(false);
  return t;
}

// A grey ground seen from straight above (6 units across 64 pixels) and a
// projector 5 units over it looking down, throwing a green ring 2 units wide.
class Projectors : public RenderTest {
 protected:
  void SetUp() override {
    RenderTest::SetUp();
    if (IsSkipped()) return;
    camera_ = &RenderTestHelper::add_camera({0, 10, 0}, true, 3);
    camera_->transform()->set_euler_angles({90, 0, 0});
    ground_ = &RenderTestHelper::add_mesh("Ground", Mesh::quad(), RenderTestHelper::material("Engine/Unlit", {0.5f, 0.5f, 0.5f, 1}),
                                          {0, 0, 0}, {6, 6, 1});
    ground_->transform()->set_euler_angles({90, 0, 0});
    auto& o = SceneObject::create("SelectionRing");
    o.transform().set_position({0, 5, 0});
    o.transform().set_euler_angles({90, 0, 0});
    projector_ = &o.add_component<Projector>();
    projector_->orthographic = true;
    projector_->ortho_size = 1;
    projector_->near_clip = 0.1f;
    projector_->far_clip = 10;
    auto m = RenderTestHelper::material("Engine/Projector", {0, 1, 0, 1});
    m->set_main_texture(ring_texture());
    projector_->material = m;
  }
  std::array<uint8_t, 4> at(const Image& img, Vector3 world) const {
    Vector3 s = camera_->world_to_screen(world);
    return img.pixel(static_cast<int>(s.x), static_cast<int>(s.y));
  }
  bool green(const Image& img, Vector3 world) const { return near_colour(at(img, world), 0, 255, 0, 4); }
  bool grey(const Image& img, Vector3 world) const { return near_colour(at(img, world), 128, 128, 128, 4); }

  Camera* camera_ = nullptr;
  MeshRenderer* ground_ = nullptr;
  Projector* projector_ = nullptr;
};

TEST_F(Projectors, RingIsThrownOntoTheGroundInsideTheFrustumOnly) {
  Image img = helper().render();
  RenderTestHelper::save(img, "projector_ring");
  // Ring radius 0.35..0.48 of 2 units: 0.7..0.96 units from the centre.
  for (Vector3 p : {Vector3(0.83f, 0, 0), Vector3(-0.83f, 0, 0), Vector3(0, 0, 0.83f), Vector3(0.59f, 0, -0.59f)})
    EXPECT_TRUE(green(img, p)) << p.x << "," << p.z;
  for (Vector3 p : {Vector3(0, 0, 0), Vector3(0.4f, 0, 0), Vector3(1.3f, 0, 0), Vector3(2.5f, 0, 2.5f)})
    EXPECT_TRUE(grey(img, p)) << p.x << "," << p.z;

  // Moved, the ring follows; with the ground's layer ignored, or the ground
  // beyond the far plane, nothing is thrown.
  projector_->transform()->set_position({1.5f, 5, 0});
  img = helper().render();
  EXPECT_TRUE(green(img, {1.5f + 0.83f, 0, 0}));
  EXPECT_TRUE(grey(img, {-0.83f, 0, 0}));

  Layers::set_name(9, "Ground");
  ground_->scene_object()->layer = 9;
  projector_->ignore_layers = layer_mask({"Ground"});
  img = helper().render();
  EXPECT_TRUE(grey(img, {1.5f + 0.83f, 0, 0}));

  projector_->ignore_layers = 0;
  projector_->far_clip = 4;
  img = helper().render();
  EXPECT_TRUE(grey(img, {1.5f + 0.83f, 0, 0}));
}

TEST_F(Projectors, PerspectiveProjectorGrowsItsPictureWithDistance) {
  // At 90 degrees the picture is as wide as twice the distance: from 1 unit
  // up the ring lands 0.7..0.96 units out; from 2 units, twice as far.
  projector_->orthographic = false;
  projector_->field_of_view = 90;
  projector_->transform()->set_position({0, 1, 0});
  Image img = helper().render();
  EXPECT_TRUE(green(img, {0.83f, 0, 0}));
  projector_->transform()->set_position({0, 2, 0});
  img = helper().render();
  RenderTestHelper::save(img, "projector_ring_perspective");
  EXPECT_TRUE(grey(img, {0.83f, 0, 0}));
  EXPECT_TRUE(green(img, {1.66f, 0, 0}));
}

}  // namespace
}  // namespace render_test
