/*
 * Recreate drops the old texture before it asks the callback for a new one, and FramestepUpdate
 * puts that redraw off to a later call through a countdown. The manager owns its textures and
 * passes the frame step on to them.
 */
#include "shell/DynamicTexture.h"

#include <algorithm>

#include "shell/ClientServices.h"

namespace ZarizadirEzoder {

DynamicTexture::DynamicTexture(CreateTextureDelegate createTextureCallback)
    : m_createTextureCallback(std::move(createTextureCallback)) {
  Recreate();
}

DynamicTexture::~DynamicTexture() {
  Destroy();
}

void DynamicTexture::Recreate() {
  Destroy();
  m_renderTexture = m_createTextureCallback ? m_createTextureCallback() : nullptr;
}

void DynamicTexture::FramestepUpdate(bool recreate) {
  if (m_creationTimes > 0) {
    --m_creationTimes;
    Recreate();
    return;
  }
  // Not reached while a redraw is pending: with recreate true throughout, call 1 sets 2, calls 2
  // and 3 redraw, call 4 sets 2 again.
  if (m_renderTexture && (!m_renderTexture->IsCreated() || recreate)) m_creationTimes = recreate ? 2 : 1;
}

void DynamicTexture::Destroy() {
  // Makes a repeated call do nothing, as when the destructor follows an explicit Destroy.
  if (!m_renderTexture) return;
  ClientServices::Get().Graphics->ClearRenderTarget();
  m_renderTexture->Release();
  m_renderTexture->Destroy();
  m_renderTexture.reset();
}

DynamicTextureManager::~DynamicTextureManager() {
  Destroy();
}

DynamicTexture* DynamicTextureManager::CreateTexture(DynamicTexture::CreateTextureDelegate createCallback) {
  m_dynamicTextures.push_back(std::make_unique<DynamicTexture>(std::move(createCallback)));
  return m_dynamicTextures.back().get();
}

void DynamicTextureManager::DestroyTexture(DynamicTexture* texture) {
  if (!texture) return;
  auto it = std::find_if(m_dynamicTextures.begin(), m_dynamicTextures.end(),
                         [texture](const std::unique_ptr<DynamicTexture>& t) { return t.get() == texture; });
  if (it != m_dynamicTextures.end()) {
    // Keeps the object alive past the erase; it is deleted when this block ends.
    std::unique_ptr<DynamicTexture> owned = std::move(*it);
    m_dynamicTextures.erase(it);
    owned->Destroy();
  } else {
    texture->Destroy();
  }
}

void DynamicTextureManager::FramestepUpdate(bool recreate) {
  for (auto& t : m_dynamicTextures) t->FramestepUpdate(recreate);
}

void DynamicTextureManager::Destroy() {
  std::vector<std::unique_ptr<DynamicTexture>> textures;
  // Empties the member list before any texture is torn down.
  textures.swap(m_dynamicTextures);
  for (auto& t : textures) t->Destroy();
}

}  // namespace ZarizadirEzoder
