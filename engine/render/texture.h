#pragma once
// Textures: images from PNG files (with an optional .tex.json sidecar) or
// made at run time, and render textures that cameras draw into. Upload to
// the GPU is lazy (first bind), so textures load without a GL context.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <vector>

#include "engine/core/enum_names.h"
#include "engine/core/math.h"
#include "engine/core/resources.h"

namespace engine {

#define ENGINE_TEXTURE_FORMAT_VALUES(V, A) V(RGBA32) V(RGB24) V(Alpha8)
ENGINE_ENUM(TextureFormat, int, ENGINE_TEXTURE_FORMAT_VALUES)
#define ENGINE_FILTER_MODE_VALUES(V, A) V(point) V(bilinear) V(trilinear)
ENGINE_ENUM(FilterMode, int, ENGINE_FILTER_MODE_VALUES)
#define ENGINE_WRAP_MODE_VALUES(V, A) V(repeat) V(clamp)
ENGINE_ENUM(WrapMode, int, ENGINE_WRAP_MODE_VALUES)
#define ENGINE_RENDER_TEXTURE_FORMAT_VALUES(V, A) V(ARGB32) V(RGB565) V(Depth)
ENGINE_ENUM(RenderTextureFormat, int, ENGINE_RENDER_TEXTURE_FORMAT_VALUES)

class Texture : public Asset {
 public:
  virtual int width() const = 0;
  virtual int height() const = 0;
  FilterMode filter = FilterMode::bilinear;
  WrapMode wrap = WrapMode::repeat;
  int aniso_level = 1;
  float mip_map_bias = 0;

  // The GL texture name, uploading or creating it first; 0 when it cannot be
  // made (no GL context). Renderer use.
  virtual unsigned gl_texture() = 0;

 protected:
  // Filtering, wrapping and the quality level's mip skip and anisotropy for
  // the bound texture.
  void apply_sampling(bool has_mips);
  int mip_count() const;
  // 1 when the driver has no anisotropic filtering.
  static float max_anisotropy();
};

class Texture2D : public Texture {
 public:
  // A texture made at run time: filled with transparent black, readable.
  Texture2D(int width, int height, TextureFormat format = TextureFormat::RGBA32, bool mipmap = false);
  ~Texture2D() override;

  int width() const override { return width_; }
  int height() const override { return height_; }
  TextureFormat format() const { return format_; }
  bool mipmap() const { return mipmap_; }
  // True while the CPU copy of the pixels is kept.
  bool readable() const { return !pixels_.empty() || width_ == 0; }

  // Pixel (0, 0) is the bottom left. Out of range reads give clear black.
  Color get_pixel(int x, int y) const;
  void set_pixel(int x, int y, Color c);
  // Row by row from the bottom; ignored unless the size matches.
  void set_pixels(std::span<const Color> colors);
  // Sends the pixels to the GPU at the next bind.
  void apply(bool update_mips = true);

  // Replaces size and pixels with a PNG or JPEG image; false (size kept)
  // when the bytes are not an image.
  bool load_image(std::span<const uint8_t> bytes);
  std::vector<uint8_t> encode_png() const;

  unsigned gl_texture() override;

  // Stand-ins for unset samplers.
  static AssetRef<Texture2D> white();
  static AssetRef<Texture2D> black();
  static AssetRef<Texture2D> grey();
  static AssetRef<Texture2D> normal();

  // The ".png" loader: the image and its optional "<stem>.tex.json".
  // A PNG or JPEG file with its optional "<resource path>.tex.json" sidecar.
  static std::shared_ptr<Asset> load_file(const ResourceFile& file, std::string_view resource_path);

 private:
  int width_ = 0, height_ = 0;
  TextureFormat format_ = TextureFormat::RGBA32;
  bool mipmap_ = false;
  bool keep_pixels_ = true;
  std::vector<uint8_t> pixels_;  // RGBA8, bottom row first
  unsigned gl_ = 0;
  uint32_t generation_ = 0;
  bool dirty_ = true;
};

class RenderTexture : public Texture {
 public:
  // depth_bits is 0, 16, 24 or 32 (32: 24-bit depth with 8-bit stencil).
  RenderTexture(int width, int height, int depth_bits = 24,
                RenderTextureFormat format = RenderTextureFormat::ARGB32);
  ~RenderTexture() override;

  int width() const override { return width_; }
  int height() const override { return height_; }
  int depth_bits() const { return depth_bits_; }
  RenderTextureFormat format() const { return format_; }
  bool mipmaps = false;
  bool auto_mips = false;

  // Makes the GPU objects; false without a GL context.
  bool create();
  // False after release() or a device loss, until the next create().
  bool is_created() const;
  void release();
  // Contents may be thrown away; they stay in place here.
  void discard() {}

  unsigned gl_texture() override;
  // Creates the target if needed; 0 when that fails.
  unsigned gl_framebuffer();

  static std::vector<RenderTexture*> all();
  // A pool keyed by size, depth and format. Entries unused for 15 frames are
  // freed by release_unused_temporaries (called once per rendered frame).
  static RenderTexture* acquire_temporary(int width, int height, int depth_bits = 0,
                                          RenderTextureFormat format = RenderTextureFormat::ARGB32);
  static void release_temporary(RenderTexture* rt);
  static void release_unused_temporaries(uint64_t frame);

 private:
  int width_, height_, depth_bits_;
  RenderTextureFormat format_;
  unsigned fbo_ = 0, color_ = 0, depth_ = 0;
  uint32_t generation_ = 0;
};

// Registers the texture loaders (".png") with Resources; harmless to repeat.
void register_texture_loaders();

}  // namespace engine
