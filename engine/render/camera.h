#pragma once
// Cameras: what is drawn, from where, into which target. Every enabled camera
// draws once per frame in depth order (ties by creation); render() draws one
// now, also while it is disabled, and may run inside another camera's drawing.
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/enum_names.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/core/registry.h"
#include "engine/render/existing.h"
#include "engine/render/geometry.h"
#include "engine/render/layer_mask.h"
#include "engine/render/texture.h"

namespace engine {

#define ENGINE_CAMERA_CLEAR_VALUES(V, A) V(skybox) V(solid_color) V(depth_only) V(nothing)
ENGINE_ENUM(CameraClear, int, ENGINE_CAMERA_CLEAR_VALUES)

class Camera : public Behaviour {
 public:
  float depth = 0;
  AssetRef<RenderTexture> target;
  Rect rect{0, 0, 1, 1};  // normalised viewport from the bottom left
  // Without a skybox, skybox clearing clears to the background colour.
  CameraClear clear_mode = CameraClear::skybox;
  Color background_color{0.19f, 0.3f, 0.47f, 1};
  float field_of_view = 60;  // vertical, degrees
  bool orthographic = false;
  float ortho_size = 5;
  float near_clip = 0.3f;
  float far_clip = 1000;
  LayerMask culling_mask = kEverythingMask;
  bool wants_depth_texture = false;
  bool hdr = false;  // accepted and ignored

  template <class V>
  void visit(V& v) {
    v("depth", depth);
    v("target", target);
    v("clear_mode", clear_mode);
    v("background_color", background_color);
    v("field_of_view", field_of_view);
    v("orthographic", orthographic);
    v("ortho_size", ortho_size);
    v("near_clip", near_clip);
    v("far_clip", far_clip);
    v("culling_mask", culling_mask);
    v("wants_depth_texture", wants_depth_texture);
    v("hdr", hdr);
  }

  // The viewport in pixels of the target (the screen when there is none).
  Rect pixel_rect() const;
  float aspect() const;

  Matrix4x4 world_to_camera_matrix() const;
  // Stays in force until reset, whatever the camera's pose does.
  void set_world_to_camera_matrix(const Matrix4x4& m) { view_override_ = m; }
  void reset_world_to_camera_matrix() { view_override_.reset(); }
  Matrix4x4 camera_to_world_matrix() const;
  Matrix4x4 projection_matrix() const;
  void set_projection_matrix(const Matrix4x4& m) { projection_override_ = m; }
  void reset_projection_matrix() { projection_override_.reset(); }

  // Screen: pixels of the target from the bottom left, z = distance along
  // the view axis. Viewport: 0..1 over the camera's rect.
  Vector3 world_to_screen(Vector3 world) const;
  Vector3 world_to_viewport(Vector3 world) const;
  Vector3 viewport_to_world(Vector3 viewport) const;
  Vector3 screen_to_world(Vector3 screen) const;
  Ray viewport_ray(Vector3 viewport) const;
  Ray screen_ray(Vector3 screen) const;

  // Draws now, also while disabled.
  void render();

  // The first enabled camera tagged "MainCamera".
  static Camera* main();
  // Enabled cameras on active objects, in drawing order.
  static std::vector<Camera*> all();
  // The camera being culled or drawn; null otherwise.
  static Camera* current();
  // Every enabled camera, then visibility changes (frame phase 10).
  static void render_all();

 private:
  std::optional<Matrix4x4> view_override_, projection_override_;
  Existing<Camera> existing_{this};
};

}  // namespace engine
