#pragma once
// Render textures drawn by a callback and redrawn by the same callback when
// the graphics device has lost their contents, and the manager that owns a
// list of them and checks them every frame. Main thread only.
#include <functional>
#include <memory>
#include <vector>

#include "shell/RenderTextureInterface.h"

namespace ZarizadirEzoder {

class DynamicTexture {
 public:
  // Creates, draws and returns a render texture (or none).
  using CreateTextureDelegate = std::function<std::shared_ptr<IRenderTexture>()>;

  // Keeps the callback and draws the texture at once.
  explicit DynamicTexture(CreateTextureDelegate createTextureCallback);
  ~DynamicTexture();
  DynamicTexture(const DynamicTexture&) = delete;
  DynamicTexture& operator=(const DynamicTexture&) = delete;

  // Destroys the texture, then takes what the callback returns.
  void Recreate();
  // A texture found lost is redrawn on the next call; a forced recreation
  // (recreate true) redraws it on each of the next two calls.
  void FramestepUpdate(bool recreate);
  // Clears the active render target, releases and frees the texture.
  void Destroy();

  const std::shared_ptr<IRenderTexture>& RenderTexture() const { return m_renderTexture; }

 private:
  CreateTextureDelegate m_createTextureCallback;
  std::shared_ptr<IRenderTexture> m_renderTexture;
  int m_creationTimes = 0;
};

class DynamicTextureManager {
 public:
  DynamicTextureManager() = default;
  ~DynamicTextureManager();
  DynamicTextureManager(const DynamicTextureManager&) = delete;
  DynamicTextureManager& operator=(const DynamicTextureManager&) = delete;

  // A new dynamic texture (drawn at once), kept at the end of the list.
  DynamicTexture* CreateTexture(DynamicTexture::CreateTextureDelegate createCallback);
  // Removes the texture from the list and destroys it; a texture the
  // manager does not hold is destroyed all the same.
  void DestroyTexture(DynamicTexture* texture);
  void FramestepUpdate(bool recreate);
  // Destroys every texture and empties the list.
  void Destroy();

  size_t Count() const { return m_dynamicTextures.size(); }

 private:
  std::vector<std::unique_ptr<DynamicTexture>> m_dynamicTextures;
};

}  // namespace ZarizadirEzoder
