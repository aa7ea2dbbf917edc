/*
 * Holds images and draw targets and makes their GL objects when gl_texture() or gl_framebuffer()
 * first asks for them. Texture2D keeps RGBA bytes and a dirty flag: loading or setting pixels
 * raises the flag, and the next gl_texture() uploads and lowers it. Each GL name is kept with the
 * context generation it was made in, so names from a lost context are dropped rather than deleted.
 * Render textures also enter a shared list of live targets, and a pool lends out temporary ones.
 * The GL work needs the context to be current on the calling thread.
 */
#include "engine/render/texture.h"

#include <stb/stb_image.h>
#include <stb/stb_image_write.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>
#include <iterator>
#include <map>
#include <tuple>

#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "engine/core/prefab.h"
#include "engine/core/registry.h"
#include "engine/render/gl.h"
#include "engine/render/graphics.h"
#include "engine/render/quality.h"

namespace engine {
namespace {

// GL_EXT_texture_filter_anisotropic.
constexpr GLenum kTextureMaxAnisotropy = 0x84FE;
constexpr GLenum kMaxTextureMaxAnisotropy = 0x84FF;

// Clamps before scaling, so values outside 0 to 1 cannot wrap round in the byte: 1.5 gives 255,
// and 0.5 gives 127.5, rounded to 128.
uint8_t to_byte(float v) { return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }

// Plain pointers that own nothing; the RenderTexture constructor adds to the list and the
// destructor takes away.
std::vector<RenderTexture*>& live_render_textures() {
  static std::vector<RenderTexture*> all;
  return all;
}

// A pooled target. last_used is the frame it was last lent or handed back, from which
// release_unused_temporaries counts.
struct PoolEntry {
  std::unique_ptr<RenderTexture> rt;
  bool in_use = false;
  uint64_t last_used = 0;
};
std::vector<PoolEntry>& pool() {
  static std::vector<PoolEntry> entries;
  return entries;
}

// A 4x4 texture of one colour. It stays readable and is uploaded at its first bind like other
// run-time textures.
AssetRef<Texture2D> solid(const char* name, Color c) {
  auto t = std::make_shared<Texture2D>(4, 4);
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 4; ++x) t->set_pixel(x, y, c);
  t->set_name(name);
  return t;
}

}  // namespace

// Works on whatever is bound to GL_TEXTURE_2D, so the caller binds first. Texture2D calls it as
// part of an upload, so a filter or wrap mode changed later takes effect with the next upload.
// With has_mips false the minifying filter must not be a mipmap one, or GL treats the texture as
// incomplete.
void Texture::apply_sampling(bool has_mips) {
  GLint mag = filter == FilterMode::point ? GL_NEAREST : GL_LINEAR;
  GLint min = mag;
  if (has_mips) {
    if (filter == FilterMode::point) min = GL_NEAREST_MIPMAP_NEAREST;
    else if (filter == FilterMode::bilinear) min = GL_LINEAR_MIPMAP_NEAREST;
    else min = GL_LINEAR_MIPMAP_LINEAR;
  }
  GLint w = wrap == WrapMode::repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, min);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, mag);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, w);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, w);

  // The quality level's texture choices: mip levels left out of mipmapped
  // textures, and anisotropic filtering where the driver offers it.
  const QualitySettings& quality = Quality::current();
  // Clamped to the last level, so a large skip still leaves a small texture its 1x1 level: a 4x4
  // texture has 3 levels, and a skip of 5 becomes 2.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_BASE_LEVEL, has_mips ? std::min(quality.texture_mip_skip, mip_count() - 1) : 0);
  if (const float max_aniso = max_anisotropy(); max_aniso > 1.0f) {
    float level = 1.0f;
    // Level 1 means no anisotropic filtering and is what remains when the setting is neither on
    // nor forced. Forced raises low levels to 9 but keeps a higher aniso_level; the driver's limit
    // is applied last.
    if (quality.anisotropic == AnisotropicFiltering::on) level = static_cast<float>(std::max(1, aniso_level));
    else if (quality.anisotropic == AnisotropicFiltering::forced) level = std::max(static_cast<float>(aniso_level), 9.0f);
    glTexParameterf(GL_TEXTURE_2D, kTextureMaxAnisotropy, std::min(level, max_aniso));
  }
}

// Counts halvings of the longer side down to 1: 256x64 gives 256, 128, 64 and so on to 1, which is
// 9 levels. An empty texture counts as one level.
int Texture::mip_count() const {
  int levels = 1;
  for (int size = std::max(width(), height()); size > 1; size /= 2) ++levels;
  return levels;
}

// The driver is asked once and the answer kept for the rest of the run, so the first call has to
// come with a context current.
float Texture::max_anisotropy() {
  static const float value = [] {
    const char* extensions = reinterpret_cast<const char*>(glGetString(GL_EXTENSIONS));
    if (!extensions || !std::strstr(extensions, "GL_EXT_texture_filter_anisotropic")) return 1.0f;
    float max = 1.0f;
    glGetFloatv(kMaxTextureMaxAnisotropy, &max);
    return max;
  }();
  return value;
}

// ---- Texture2D -------------------------------------------------------------------

Texture2D::Texture2D(int width, int height, TextureFormat format, bool mipmap)
    : width_(std::max(0, width)), height_(std::max(0, height)), format_(format), mipmap_(mipmap) {
  // The sides are widened to size_t before multiplying, so the byte count is not worked out in
  // int. Negative sizes have become 0 by now and give an empty buffer.
  pixels_.assign(static_cast<size_t>(width_) * static_cast<size_t>(height_) * 4, 0);
}

// Deletes the name just in the context that made it. In a newer context the same number could
// belong to another texture.
Texture2D::~Texture2D() {
  if (gl_ && generation_ == Graphics::context_generation() && Graphics::available()) glDeleteTextures(1, &gl_);
}

// Also gives clear black once the CPU copy has been given up after an upload. Four bytes a pixel:
// in a texture 10 wide, (3, 2) starts at byte (2 * 10 + 3) * 4 = 92.
Color Texture2D::get_pixel(int x, int y) const {
  if (x < 0 || y < 0 || x >= width_ || y >= height_ || pixels_.empty()) return Color::clear();
  const uint8_t* p = &pixels_[(static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x)) * 4];
  return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, p[3] / 255.0f};
}

// Out of range writes are dropped, and so are writes to a texture whose CPU copy is gone; neither
// marks the texture dirty.
void Texture2D::set_pixel(int x, int y, Color c) {
  if (x < 0 || y < 0 || x >= width_ || y >= height_ || pixels_.empty()) return;
  uint8_t* p = &pixels_[(static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x)) * 4];
  p[0] = to_byte(c.r);
  p[1] = to_byte(c.g);
  p[2] = to_byte(c.b);
  p[3] = to_byte(c.a);
  dirty_ = true;
}

// Goes through set_pixel, which clamps each colour and marks the texture dirty.
void Texture2D::set_pixels(std::span<const Color> colors) {
  if (colors.size() != static_cast<size_t>(width_) * static_cast<size_t>(height_)) return;
  for (int y = 0; y < height_; ++y)
    for (int x = 0; x < width_; ++x) set_pixel(x, y, colors[static_cast<size_t>(y * width_ + x)]);
}

// Uploads nothing itself; it raises the flag that gl_texture() looks at.
void Texture2D::apply(bool update_mips) {
  // Mip levels are rebuilt with every upload of a mipmapped texture.
  (void)update_mips;
  dirty_ = true;
}

// Size, format and pixels are touched after decoding has succeeded, so a failed load leaves the
// texture as it was.
bool Texture2D::load_image(std::span<const uint8_t> bytes) {
  // stb_image takes the length as an int, so longer input is refused before the cast.
  if (bytes.empty() || bytes.size() > static_cast<size_t>(INT32_MAX)) return false;
  int w = 0, h = 0, channels = 0;
  // The 4 asks for RGBA output whatever the file holds, while channels receives the file's own
  // count, which just picks the reported format.
  unsigned char* data = stbi_load_from_memory(bytes.data(), static_cast<int>(bytes.size()), &w, &h, &channels, 4);
  if (!data) return false;
  width_ = w;
  height_ = h;
  format_ = channels == 4 ? TextureFormat::RGBA32 : (channels == 1 ? TextureFormat::Alpha8 : TextureFormat::RGB24);
  pixels_.resize(static_cast<size_t>(w) * static_cast<size_t>(h) * 4);
  // Images are stored top row first; v = 0 is the bottom row here.
  const size_t row = static_cast<size_t>(w) * 4;
  // Turns the image upside down row by row: with h = 3, row 0 here comes from row 2 of the image.
  for (int y = 0; y < h; ++y)
    std::copy_n(data + static_cast<size_t>(h - 1 - y) * row, row, pixels_.data() + static_cast<size_t>(y) * row);
  // The decoded buffer belongs to stb_image and goes back to it once the rows are copied.
  stbi_image_free(data);
  dirty_ = true;
  return true;
}

// Empty when there are no pixels, which includes a texture that gave up its CPU copy.
std::vector<uint8_t> Texture2D::encode_png() const {
  std::vector<uint8_t> out;
  if (pixels_.empty() || width_ == 0 || height_ == 0) return out;
  const size_t row = static_cast<size_t>(width_) * 4;
  // PNG wants the top row first, so the rows are flipped back into a copy and the stored pixels
  // stay as they are.
  std::vector<uint8_t> flipped(pixels_.size());
  for (int y = 0; y < height_; ++y)
    std::copy_n(pixels_.data() + static_cast<size_t>(y) * row, row,
                flipped.data() + static_cast<size_t>(height_ - 1 - y) * row);
  stbi_write_png_to_func(
      [](void* ctx, void* data, int size) {
        // Appends to the vector passed as ctx, so the result is right even if the data comes in
        // pieces.
        auto* v = static_cast<std::vector<uint8_t>*>(ctx);
        v->insert(v->end(), static_cast<uint8_t*>(data), static_cast<uint8_t*>(data) + size);
      },
      &out, width_, height_, 4, flipped.data(), static_cast<int>(row));
  return out;
}

// Returns the present name when nothing has changed; otherwise it uploads and leaves the texture
// bound. Without a context it gives 0 and keeps the dirty flag, so the upload happens once there
// is one.
unsigned Texture2D::gl_texture() {
  if (!Graphics::available()) return 0;
  if (generation_ != Graphics::context_generation()) {
    gl_ = 0;  // made by a context that is gone
    dirty_ = true;
  }
  if (gl_ && !dirty_) return gl_;
  // The name is kept across uploads, so changed pixels reach those who already hold it.
  if (!gl_) {
    glGenTextures(1, &gl_);
    generation_ = Graphics::context_generation();
  }
  glBindTexture(GL_TEXTURE_2D, gl_);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  if (pixels_.empty()) {
    // With no pixels the null pointer just allocates storage, at least 1x1.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, std::max(1, width_), std::max(1, height_), 0, GL_RGBA,
                 GL_UNSIGNED_BYTE, nullptr);
  } else {
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width_, height_, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels_.data());
  }
  // Comes after level 0 is filled, since the other levels are computed from it, and the mipmap
  // filters set next need them.
  if (mipmap_) glGenerateMipmap(GL_TEXTURE_2D);
  apply_sampling(mipmap_);
  dirty_ = false;
  // A loaded texture that nothing reads gives up its CPU copy once uploaded.
  if (!keep_pixels_) {
    // clear() alone would keep the vector's capacity; shrink_to_fit() asks for the memory back.
    pixels_.clear();
    pixels_.shrink_to_fit();
  }
  return gl_;
}

// Made on the first call and shared from then on, so a change made through one reference shows for
// all users.
AssetRef<Texture2D> Texture2D::white() {
  static auto t = solid("white", Color::white());
  return t;
}
AssetRef<Texture2D> Texture2D::black() {
  static auto t = solid("black", Color::black());
  return t;
}
// Alpha is half as well, unlike a plain opaque grey.
AssetRef<Texture2D> Texture2D::grey() {
  static auto t = solid("grey", Color(0.5f, 0.5f, 0.5f, 0.5f));
  return t;
}
// Stored as bytes 128, 128, 255: in the usual encoding, a normal pointing straight out of the
// surface.
AssetRef<Texture2D> Texture2D::normal() {
  static auto t = solid("normal", Color(0.5f, 0.5f, 1.0f, 1.0f));
  return t;
}

// An unreadable image gives null. A ContentError in the sidecar is logged and the texture is still
// returned, with its default settings.
std::shared_ptr<Asset> Texture2D::load_file(const ResourceFile& file, std::string_view resource_path) {
  auto t = std::make_shared<Texture2D>(0, 0);
  if (!t->load_image(file.bytes())) {
    log::error("{}: not a PNG or JPEG image", file.path.string());
    return nullptr;
  }
  // Set before the sidecar is read, so that "readable" there can turn it back on.
  t->keep_pixels_ = false;
  const std::string sidecar = std::string(resource_path) + ".tex.json";
  if (std::optional<std::string> text = Resources::read_file(sidecar)) {
    ReadContext ctx;
    ctx.file = (Resources::resources_root() / sidecar).string();
    try {
      Json j = parse_json_text(*text, ctx.file);
      if (!j.is_object()) ctx.fail("", "expected a JSON object");
      if (auto f = j.find("format"); f == j.end() || !f->is_string() || *f != "engine.texture/1")
        ctx.fail("/format", "expected \"engine.texture/1\"");
      // Read into copies first: a sidecar with an error changes nothing.
      bool mipmap = t->mipmap_, readable = t->keep_pixels_;
      int aniso = t->aniso_level;
      FilterMode filter = t->filter;
      WrapMode wrap = t->wrap;
      // Keys not listed here are passed over without an error; "format" was checked above.
      for (auto it = j.begin(); it != j.end(); ++it) {
        const std::string p = json_pointer_append("", it.key());
        if (it.key() == "format") continue;
        if (it.key() == "mipmap") detail::read_value(mipmap, *it, ctx, p);
        else if (it.key() == "readable") detail::read_value(readable, *it, ctx, p);
        else if (it.key() == "aniso") detail::read_value(aniso, *it, ctx, p);
        else if (it.key() == "filter") detail::read_value(filter, *it, ctx, p);
        else if (it.key() == "wrap") detail::read_value(wrap, *it, ctx, p);
      }
      t->mipmap_ = mipmap;
      t->keep_pixels_ = readable;
      t->aniso_level = aniso;
      t->filter = filter;
      t->wrap = wrap;
    } catch (const ContentError& e) {
      log::error("{}", e.what());
    }
  }
  return t;
}

// The extension picks the loader but the bytes decide the decoding, so JPEG data in a .png file
// loads too.
void register_texture_loaders() {
  Resources::register_loader(".png", [](const ResourceFile& file, std::string_view resource_path) {
    return Texture2D::load_file(file, resource_path);
  });
}

// ---- RenderTexture -----------------------------------------------------------------

RenderTexture::RenderTexture(int width, int height, int depth_bits, RenderTextureFormat format)
    : width_(std::max(1, width)), height_(std::max(1, height)), depth_bits_(depth_bits), format_(format) {
  // Replaces the repeat wrapping of Texture. No GL object is made here, so a target can be
  // constructed before there is a context.
  filter = FilterMode::bilinear;
  wrap = WrapMode::clamp;
  live_render_textures().push_back(this);
}

// GL objects go first, while the members that describe them are still valid; then the list forgets
// the pointer.
RenderTexture::~RenderTexture() {
  release();
  auto& all = live_render_textures();
  all.erase(std::remove(all.begin(), all.end(), this), all.end());
}

// A framebuffer from an earlier context counts as not created.
bool RenderTexture::is_created() const { return fbo_ != 0 && generation_ == Graphics::context_generation(); }

// Does nothing when the target exists. The framebuffer binding is put back before returning; the
// texture binding is not.
bool RenderTexture::create() {
  if (is_created()) return true;
  if (!Graphics::available()) return false;
  // Names left from a lost context are forgotten, not deleted, as they mean nothing in this one.
  fbo_ = color_ = depth_ = 0;
  generation_ = Graphics::context_generation();
  GLint previous = 0;
  glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
  glGenFramebuffers(1, &fbo_);
  glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
  // Depth format: the depth goes into a texture so that shaders can sample it, and there is no
  // colour attachment. In the other formats depth_ names a renderbuffer, which release() must
  // delete with a different call.
  if (format_ == RenderTextureFormat::Depth) {
    glGenTextures(1, &depth_);
    glBindTexture(GL_TEXTURE_2D, depth_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, width_, height_, 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT,
                 nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, depth_, 0);
  } else {
    glGenTextures(1, &color_);
    glBindTexture(GL_TEXTURE_2D, color_);
    if (format_ == RenderTextureFormat::RGB565)
      glTexImage2D(GL_TEXTURE_2D, 0, GL_RGB565, width_, height_, 0, GL_RGB, GL_UNSIGNED_SHORT_5_6_5, nullptr);
    else
      glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width_, height_, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    apply_sampling(false);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, color_, 0);
    if (depth_bits_ > 0) {
      glGenRenderbuffers(1, &depth_);
      glBindRenderbuffer(GL_RENDERBUFFER, depth_);
      // 32 gives 24-bit depth with stencil, 24 to 31 give 24-bit depth, and lower positive values
      // give 16. The attachment point below has to agree with this choice.
      GLenum fmt = depth_bits_ >= 32 ? GL_DEPTH24_STENCIL8 : (depth_bits_ >= 24 ? GL_DEPTH_COMPONENT24 : GL_DEPTH_COMPONENT16);
      glRenderbufferStorage(GL_RENDERBUFFER, fmt, width_, height_);
      glFramebufferRenderbuffer(GL_FRAMEBUFFER, depth_bits_ >= 32 ? GL_DEPTH_STENCIL_ATTACHMENT : GL_DEPTH_ATTACHMENT,
                                GL_RENDERBUFFER, depth_);
    }
  }
  // Asked while the new framebuffer is still bound, since the check looks at the bound one.
  GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
  glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous));
  if (status != GL_FRAMEBUFFER_COMPLETE) {
    log::error("render texture {} ({}x{}) is incomplete: 0x{}", name(), width_, height_, static_cast<unsigned>(status));
    // Frees the partly built objects and zeroes the names, so the next use tries again.
    release();
    return false;
  }
  return true;
}

// May be called repeatedly; the names end up zero whether or not GL could be called.
void RenderTexture::release() {
  if (fbo_ && generation_ == Graphics::context_generation() && Graphics::available()) {
    // Stops drawing into this target before its framebuffer is deleted.
    if (Graphics::render_target() == this) Graphics::set_render_target(nullptr);
    glDeleteFramebuffers(1, &fbo_);
    if (color_) glDeleteTextures(1, &color_);
    if (depth_) {
      if (format_ == RenderTextureFormat::Depth) glDeleteTextures(1, &depth_);
      else glDeleteRenderbuffers(1, &depth_);
    }
  }
  fbo_ = color_ = depth_ = 0;
}

unsigned RenderTexture::gl_texture() {
  if (!create()) return 0;
  return format_ == RenderTextureFormat::Depth ? depth_ : color_;
}

unsigned RenderTexture::gl_framebuffer() {
  if (!create()) return 0;
  return fbo_;
}

// A copy of the list, so a caller can create or destroy targets while going through it.
std::vector<RenderTexture*> RenderTexture::all() { return live_render_textures(); }

// Lends the first free match or adds a new entry. The pool stays the owner: the caller hands the
// pointer back with release_temporary and must not delete it. A reused target still holds what was
// last drawn in it.
RenderTexture* RenderTexture::acquire_temporary(int width, int height, int depth_bits, RenderTextureFormat format) {
  for (auto& e : pool())
    if (!e.in_use && e.rt->width() == width && e.rt->height() == height && e.rt->depth_bits() == depth_bits &&
        e.rt->format() == format) {
      e.in_use = true;
      e.last_used = Graphics::frame_count();
      return e.rt.get();
    }
  // Entries hold their target by unique_ptr, so pointers already lent stay valid when the vector
  // grows.
  pool().push_back({std::make_unique<RenderTexture>(width, height, depth_bits, format), true, Graphics::frame_count()});
  pool().back().rt->set_name("temporary");
  return pool().back().rt.get();
}

// A pointer that is not in the pool, null included, matches no entry and is ignored.
void RenderTexture::release_temporary(RenderTexture* rt) {
  for (auto& e : pool())
    if (e.rt.get() == rt) {
      e.in_use = false;
      e.last_used = Graphics::frame_count();
    }
}

// Entries on loan are kept however old they are. One last used in frame 100 survives frame 115 and
// goes in frame 116.
void RenderTexture::release_unused_temporaries(uint64_t frame) {
  auto& p = pool();
  p.erase(std::remove_if(p.begin(), p.end(), [frame](const PoolEntry& e) { return !e.in_use && frame > e.last_used + 15; }),
          p.end());
}

}  // namespace engine
