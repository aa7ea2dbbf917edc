#pragma once
// The GL device: the GL ES 3.0 context the window made, a small state cache,
// per-frame statistics, render targets, pixel read-back and the frame's
// drawing of every camera.
#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/render/geometry.h"

namespace engine {

class Camera;
class Material;
class Mesh;
class RenderTexture;
class Texture;

// RGBA8 pixels, bottom row first.
struct Image {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> rgba;

  // (0, 0) is the bottom left; out of range gives {0, 0, 0, 0}.
  std::array<uint8_t, 4> pixel(int x, int y) const;
  // Written top row first, as image viewers expect. False when it fails.
  bool write_png(const std::filesystem::path& file) const;
};

struct FrameStats {
  int draw_calls = 0;
  int triangles = 0;
  int state_changes = 0;  // program, blend, depth or cull changes
};

class Graphics {
 public:
  // Takes the GL context current on this thread (the window's). False, with
  // the reason logged, when there is none or it is older than GL ES 3.0.
  static bool init();
  // Opens a hidden window of its own on the offscreen driver with a GL ES
  // 3.0 context (tests and tools). Returns at once when already up.
  static bool init_headless();
  static void shutdown();
  static bool available();
  // Changes whenever a context is made; GPU objects of an older context are
  // made again rather than used.
  static uint32_t context_generation();
  static std::string renderer_name();

  // Pixels of a render texture, or of the screen when null.
  static Image read_pixels(RenderTexture* rt = nullptr);

  static RenderTexture* render_target();
  // Binds the target (creating it when needed) and sets the viewport to all
  // of it; null is the screen.
  static void set_render_target(RenderTexture* rt);
  static int screen_width();
  static int screen_height();

  // Releases every render texture, as a lost device would.
  static void simulate_device_loss();

  // Swaps the front face (clockwise by default) for the draws that follow,
  // for renders through a mirror.
  static void set_front_face_inverted(bool inverted);
  static bool front_face_inverted();

  static void clear(bool clear_depth, bool clear_color, Color color);
  // A full-screen quad into `dst` (the screen when null) with "_MainTex" =
  // src, through `material` (a plain copy when null), one pass or all. Inside
  // a camera's image effects, a blit into the camera's own target lands in the
  // camera's viewport.
  static void blit(RenderTexture& src, RenderTexture* dst, Material* material = nullptr, int pass = -1);
  // Draws one sub-mesh now with the current camera's matrices (identity
  // matrices outside a camera), every pass of the material's shader or one.
  static void draw_mesh(Mesh& mesh, const Matrix4x4& matrix, Material& material, int submesh = 0, int pass = -1);

  // Frame phase 10: every enabled camera in depth order, then visibility changes.
  static void render_frame();
  // Takes the application window's context and draws every frame through it.
  static bool attach_to_application();

  static FrameStats& stats();
  static void reset_stats();
  // Frames drawn by render_frame since the context was made.
  static uint64_t frame_count();

  // Test support: cameras without a target draw into `rt` instead of the
  // window, and read_pixels(nullptr) reads it.
  static void set_screen_override(RenderTexture* rt);
  static RenderTexture* screen_override();
};

}  // namespace engine
