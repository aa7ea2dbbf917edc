#pragma once
// What the shell needs of a render texture: whether the graphics device still
// holds its contents, and releasing and freeing it. The renderer provides the
// real textures; HeadlessRenderTexture stands in where nothing is drawn
// (tests, and runs without a renderer).
#include <memory>
#include <string>

namespace ZarizadirEzoder {

class IRenderTexture {
 public:
  virtual ~IRenderTexture() = default;
  // False once the device has lost the texture's contents (or it was released).
  virtual bool IsCreated() const = 0;
  virtual void Release() = 0;
  // Frees the texture; it must not be drawn again.
  virtual void Destroy() = 0;
  virtual void SetName(std::string name) = 0;
  virtual const std::string& Name() const = 0;
};

class HeadlessRenderTexture final : public IRenderTexture {
 public:
  HeadlessRenderTexture(int width, int height, bool mipmaps = false)
      : m_width(width), m_height(height), m_mipmaps(mipmaps) {}

  bool IsCreated() const override { return m_created; }
  void Release() override { m_created = false; }
  void Destroy() override {
    m_created = false;
    m_destroyed = true;
  }
  void SetName(std::string name) override { m_name = std::move(name); }
  const std::string& Name() const override { return m_name; }

  // The device lost the contents (the application was paused, the context recreated).
  void LoseContents() { m_created = false; }

  int Width() const { return m_width; }
  int Height() const { return m_height; }
  bool Mipmaps() const { return m_mipmaps; }
  bool Destroyed() const { return m_destroyed; }

 private:
  int m_width;
  int m_height;
  bool m_mipmaps;
  bool m_created = true;
  bool m_destroyed = false;
  std::string m_name;
};

}  // namespace ZarizadirEzoder
