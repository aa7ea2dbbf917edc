#pragma once
// The realm scene's rendering as the realm scene controller asks for it: the
// realm renderer over the client grid (made with the first season), and the
// realm camera over the scene's main camera (made with the realm layout).
#include <memory>
#include <string_view>

#include "realm/client/RealmSceneServices.h"
#include "render/scene/RealmRendering.h"

namespace engine {
class Camera;
}

namespace ZarizadirEzoder {

// The realm renderer as the realm scene holds it.
class RealmRendererPart final : public IRealmRenderer {
 public:
  explicit RealmRendererPart(std::unique_ptr<RealmRendering> rendering) : m_rendering(std::move(rendering)) {}
  void FrameStep() override { m_rendering->FrameStep(); }
  void Destroy() override { m_rendering->Destroy(); }
  void Update(const CellSet* changedCells) override { m_rendering->Update(changedCells); }
  void UpdateDirtyBatches() override { m_rendering->UpdateDirtyBatches(); }
  void OnCellLocksUpdated() override { m_rendering->OnCellLocksUpdated(); }
  void RegenerateClouds() override { m_rendering->CloudRenderer().Regenerate(); }
  void ClearSeason() override { m_rendering->ClearSeason(); }
  // A scene without season lights keeps the light it has.
  void ChangeSeason(engine::Light* light) override { m_rendering->ChangeSeason(light ? light : m_rendering->Light()); }
  RealmRendering& Rendering() const { return *m_rendering; }

 private:
  std::unique_ptr<RealmRendering> m_rendering;
};

class RealmSceneRendering : public IRealmRendering {
 public:
  // The members of every renderer made come from the factory the maker
  // gives (the empty members without one).
  using RenderersMaker = std::function<std::unique_ptr<RealmRenderersFactory>()>;
  explicit RealmSceneRendering(RenderersMaker renderers = {}) : m_renderers(std::move(renderers)) {}

  // None (logged) when the realm's grids are not the client's.
  std::unique_ptr<IRealmRenderer> CreateRenderer(RealmSceneContext& context, SeasonType season) override;
  std::unique_ptr<IRealmCreatureSprites> CreateCreatureSprites(std::string_view modelSet,
                                                               std::string_view shader) override;
  // Over the scene's main camera; a realm scene without one gets the
  // realm's own camera object "Main Camera".
  std::unique_ptr<IRealmCamera> CreateCamera(RealmSceneContext& context, ClientRealmState& state) override;

  // The realm camera object a realm scene without a main camera gets: its
  // height and pitch are the view at the farthest zoom.
  static engine::Camera& CreateMainCamera();

 private:
  RenderersMaker m_renderers;
};

}  // namespace ZarizadirEzoder
