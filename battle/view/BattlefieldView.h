#pragma once
// The root of the battle's 3-D presentation: it draws the fixed-point
// battle model every frame through the two army views, keeps this frame's
// volleys (read by the battle sound) and the cache of soldier clips, and
// converts between the scene's world frame (global) and the frame of the
// "Armies" node (local). When the local player fights on the right that
// node is turned half round, so the player's army always stands on the same
// side of the screen; local and global then differ by the sign of x and z.
// A model position (x, y) is the local point (x, 0, y).
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "battle/setup/BattleScene.h"
#include "battle/setup/BattlefieldViews.h"
#include "battle/setup/DrawnBattle.h"
#include "battle/sim/BattleAnimSetup.h"
#include "battle/sim/BattleTypes.h"
#include "battle/sim/BattlefieldModel.h"
#include "battle/sim/Fixed32.h"
#include "battle/sim/ProjectileModel.h"
#include "battle/view/ArmyView.h"
#include "engine/anim/clip.h"
#include "engine/core/event.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/render/geometry.h"
#include "engine/render/texture.h"
#include "tuning/ArmourType.h"
#include "tuning/ProjectileType.h"
#include "tuning/SeasonType.h"

namespace ZarizadirEzoder {

class BatchingFake;
class BatchingGrass;
class ClientBattleSetup;
class IDecals;
class PlatformQualitySettings;
class RealmSurfaceReflectionLevels;
class SoldierEffectManager;
class ProjectileView;
class SoldierView;
class Wind;

class BattlefieldView final : public IBattlefield {
 public:
  using Category = VozazaradAderaz::BattleAnimCategoryType;
  using SideType = VozazaradAderaz::SideType;

  using Volley = DrawnVolley;

  // Drawn for the battle scene (which outlives the view), reading its
  // record unless another record is given; without a scene the view draws as
  // for no battle (every banner shown, no local client) and without a record
  // with a record of its own (the settings' defaults).
  BattlefieldView(bool rotated, SeasonType season, VozazaradAderaz::BattlefieldModel& model, SideType playerSide,
                  std::shared_ptr<engine::Texture> crestLeft, std::shared_ptr<engine::Texture> crestRight,
                  engine::Color colourLeft, engine::Color soldierColourLeft, engine::Color colourRight,
                  engine::Color soldierColourRight, IBattleScene* scene = nullptr,
                  BattleSceneRecord* record = nullptr);
  ~BattlefieldView() override;
  BattlefieldView(const BattlefieldView&) = delete;
  BattlefieldView& operator=(const BattlefieldView&) = delete;

  // ---- frames
  engine::Vector3 LocalPosition(engine::Vector3 global) const override;
  engine::Vector3 GlobalPosition(engine::Vector3 local) const override;
  // The position with its height replaced by the ground's (unchanged where
  // no ground is hit).
  engine::Vector3 GetTerrainPosition(bool isLocalPosition, engine::Vector3 position) const override;
  engine::Vector3 GetTerrainPosition(Fixed32 x, Fixed32 y, bool isLocalPosition) const;
  bool RayCast(engine::Vector3 position, engine::Vector3 direction, float distance, engine::Vector3& hit,
               bool isLocalPosition) const override;

  // ---- picking
  bool GetLocalHitPosition(const engine::Ray& ray, engine::Vector3& hitPosition) const;
  // The local hit point, or (9999, 9999, 9999) when the ray hits no ground.
  engine::Vector3 GetHitUnits(const engine::Ray& ray, UnitView*& leftUnit, UnitView*& rightUnit) const;
  void GetHitArtilleries(const engine::Ray& ray, ArtilleryView*& leftArtillery, ArtilleryView*& rightArtillery) const;
  engine::Vector3 HitUnits(const engine::Ray& ray, IUnitView*& leftUnit, IUnitView*& rightUnit) const override;
  void HitArtilleries(const engine::Ray& ray, IArtilleryView*& leftArtillery,
                      IArtilleryView*& rightArtillery) const override;
  // The nearest drawn projectile of that type in the ground plane, closer
  // than √1000; none otherwise.
  ProjectileView* GetProjectileNear(engine::Vector3 localPosition, ProjectileType type) const;
  static ProjectileView* NearestProjectile(const std::vector<ProjectileView*>& candidates,
                                           engine::Vector3 localPosition, ProjectileType type);
  VozazaradAderaz::SoldierModel* GetClosestAliveSoldier(engine::Vector3 hitPosition, int32_t unitID) const;
  UnitView* GetUnit(int32_t unitID) const override;
  SoldierView* GetSoldier(int32_t soldierID) const;
  ArtilleryView* GetArtillery(int32_t unitID) const;

  // ---- per frame
  void FramestepUpdate(bool timeLineJumpOccurred, float zoom);
  void FrameStepPostUpdate();
  // Adds a projectile at its local position to this frame's volleys.
  void UpdateVolleys(const VozazaradAderaz::ProjectileModel& projectile, engine::Vector3 position);

  // ---- clips
  // The cached clip of the animation, loaded from "Battle/AllAnims/<name>" on
  // first request; none (logged once) when the resource is missing.
  engine::AssetRef<engine::AnimationClip> GetSoldierAnimationClip(const VozazaradAderaz::BattleAnimInfo& animInfo,
                                                                 Category category);
  void PreloadAnimations(ArmyView& armyView);
  void TryPreloadAnimations() {}
  static bool IsLoopingAnimation(Category category);
  static bool IsDieAnimation(Category category);

  // The scorch mark of an explosion at the ground point: a mark of that size
  // at a random angle, and the grass within half of it goes.
  void CreateExplosionDecal(engine::Vector3 groundPoint, float scale);
  // Raised by every explosion mark with its ground point and radius, after
  // the battlefield grass has cleared the tufts within it.
  engine::Event<engine::Vector3, float> OnExplosionGrassRemoval;
  // The views of the projectiles drawn now (in flight, flying on, stuck in
  // the ground or impaling a soldier), by model projectile.
  std::size_t ProjectileViewCount() const { return m_projectilesView.size() + m_linkedProjectilesView.size(); }
  ProjectileView* GetProjectileView(const VozazaradAderaz::ProjectileModel& projectile) const;
  IDecals* ExplosionDecals() const { return m_explosionDecals.get(); }

  void SetCrestTexture(std::shared_ptr<engine::Texture> leftTexture, std::shared_ptr<engine::Texture> rightTexture);
  // The water surfaces render their reflections again once (with water
  // reflection on); called at the end of every frame step.
  void ReflectionDirty();
  // The per-level water reflections; none without water reflection or
  // without the scene's "Reflection" surfaces.
  RealmSurfaceReflectionLevels* ReflectionLevels() const { return m_surfaceReflectionLevels.get(); }
  // The background's alpha mode: with high quality, cut-out shaders turn
  // into their two-pass form where the device draws two passes, and back
  // otherwise; every renderer below the object (private material copies).
  void MaterialSetAlphaMode(engine::SceneObject& object) const;
  void MaterialSetAlphaMode(engine::Material& material) const;
  void Destroy();

  // ---- read
  VozazaradAderaz::BattlefieldModel& Model() const override { return *m_model; }
  VozazaradAderaz::BattleSimulation& Simulation() const override { return *m_model->Simulation; }
  ArmyView* LeftArmy() const override { return m_leftArmy.get(); }
  ArmyView* RightArmy() const override { return m_rightArmy.get(); }
  SideType PlayerSide() const override { return m_playerSide; }
  bool Rotated() const override { return m_rotated; }
  SeasonType Season() const { return m_season; }
  // The battlefield's gusting wind, stepped first in every frame step.
  const Wind& BattleWind() const { return *m_wind; }
  int32_t StepCount() const { return m_stepCount; }
  const std::map<int32_t, Volley>& Volleys() const override { return m_volleys; }
  const std::vector<const VozazaradAderaz::BattleAnimInfo*>& SoldierAnimationInfos() const {
    return m_soldierAnimationInfos;
  }
  engine::Transform* ArmiesRootNode() const { return m_armiesRootNode.get(); }
  // The scene's "Particle" object holding the soldiers' dust templates, as it
  // was when the view was made (null when the scene has none): every soldier
  // view copies from it, and one search of the whole scene per soldier grew
  // with the square of the armies.
  engine::SceneObject* MovementParticleTemplates() const { return m_movementParticleTemplates.get(); }
  engine::Transform* UnitFXRootNode() const override { return m_unitFXRootNode.get(); }
  engine::Transform* ProjectilesRootNode() const override { return m_projectilesRootNode.get(); }
  // The batched battlefield grass ("grass") and camera-path grass ("fake");
  // always present, empty when the scene has none.
  ZarizadirEzoder::BatchingGrass* Grass() const { return m_batchingGrass.get(); }
  ZarizadirEzoder::BatchingFake* FakeGrass() const { return m_batchingFake.get(); }
  void CreateGrassMesh(engine::Vector3 extraUp) override;
  void CreateFakeGrassMesh(const engine::Camera& camera, engine::Vector3 extraUp) override;
  void UpdateGrass() override;
  void EnableGrassShadows(bool on) override;
  // The pip icons and glows over soldiers and banners; none once destroyed.
  SoldierEffectManager* SoldierEffects() const { return m_soldierEffectManager.get(); }
  void ClearSoldierEffects() override;
  void DisableSoldierEffectIcons() override;
  // The battle scene the view draws for; none for a view drawn without one.
  IBattleScene* Scene() const override { return m_scene; }
  // The battle's settings, season and projected-icons group the view reads.
  BattleSceneRecord& SceneRecord() const { return *m_record; }
  // The battle settings and the quality record the view reads: the battle
  // scene's, or defaults where a scene has none.
  const ClientBattleSetup& Settings() const override;
  const PlatformQualitySettings& Quality() const override;
  // The quality record of views built without a client (a bare simulation's
  // views in tools and benches); a default record when none is set.
  static inline const PlatformQualitySettings* ClientlessQuality = nullptr;
  // The parent of projected ground icons: the battle scene's, else the armies' root.
  engine::Transform* UI3DGroup() const override;

  engine::Event<engine::AnimationClip*> OnSoldierAnimationClipLoaded;

  // ---- the drawn battle
  IDrawnArmy* DrawnArmy(SideType side) const override;
  engine::Event<engine::AnimationClip*>& SoldierClipLoaded() override { return OnSoldierAnimationClipLoaded; }

 private:
  void SetUpLight();
  void SetUpBackground();
  void SetUpReflections();
  void SetUpGrass();
  void OnAOEProjectileImpact(VozazaradAderaz::ArtilleryModel* artillery, Vector2D impactPosition);

  VozazaradAderaz::BattlefieldModel* m_model;
  IBattleScene* m_scene;
  // The scene's record, or m_ownRecord.
  BattleSceneRecord* m_record;
  std::unique_ptr<BattleSceneRecord> m_ownRecord;
  bool m_rotated;
  SeasonType m_season;
  SideType m_playerSide;
  int32_t m_stepCount = 0;
  std::map<int32_t, Volley> m_volleys;
  std::vector<const VozazaradAderaz::BattleAnimInfo*> m_soldierAnimationInfos;
  std::vector<engine::AssetRef<engine::AnimationClip>> m_battleAnimationClips;
  std::vector<bool> m_missingClipReported;
  std::map<const VozazaradAderaz::ProjectileModel*, std::unique_ptr<ProjectileView>> m_projectilesView;
  // Bolts impaling a soldier whose model entry was taken by a later
  // projectile: they stay with their soldier until the scene ends.
  std::vector<std::unique_ptr<ProjectileView>> m_linkedProjectilesView;
  std::vector<const VozazaradAderaz::ProjectileModel*> m_projectilesInFlight;
  std::unique_ptr<IDecals> m_explosionDecals;
  engine::Handle<engine::Transform> m_armiesRootNode, m_unitFXRootNode, m_projectilesRootNode;
  engine::Handle<engine::SceneObject> m_movementParticleTemplates;
  std::unique_ptr<ArmyView> m_leftArmy, m_rightArmy;
  std::optional<int> m_impactToken;
  std::unique_ptr<ZarizadirEzoder::BatchingGrass> m_batchingGrass;
  std::unique_ptr<ZarizadirEzoder::BatchingFake> m_batchingFake;
  std::unique_ptr<SoldierEffectManager> m_soldierEffectManager;
  // Used where the battle scene has no settings of its own (views built
  // from a bare simulation).
  std::unique_ptr<ClientBattleSetup> m_defaultSettings;
  std::unique_ptr<PlatformQualitySettings> m_defaultQuality;
  std::unique_ptr<Wind> m_wind;
  std::unique_ptr<RealmSurfaceReflectionLevels> m_surfaceReflectionLevels;
};

}  // namespace ZarizadirEzoder
