#pragma once
// Development aids that check a texture can be written out and read back:
// the writer stripes its input texture red to blue, saves the result as a
// PNG under the content's resources ("_RenderTextures/TestTexture.png") and
// shows its input; the reader shows the saved texture (nothing when it is
// missing). Both act once, before their first frame.
#include <filesystem>
#include <memory>

#include "engine/core/object.h"
#include "engine/render/texture.h"

namespace ZarizadirEzoder {

class DynamicTextureWrite : public engine::Behaviour {
 public:
  engine::AssetRef<engine::Texture2D> InputTexture;

  void on_start() override;
  // The input blended half and half with diagonal stripes: red, then red
  // a quarter, a half and three quarters of the way to blue, 102 pixels a
  // period. None without a readable input.
  static std::shared_ptr<engine::Texture2D> Striped(const engine::Texture2D& input);
  // Where the striped texture is saved.
  static std::filesystem::path OutputPath();

  template <class V>
  void visit(V& v) {
    v("InputTexture", InputTexture);
  }
};

class DynamicTextureRead : public engine::Behaviour {
 public:
  void on_start() override;
  template <class V>
  void visit(V&) {}
};

}  // namespace ZarizadirEzoder
