#pragma once
// One side's army of the battle model: a unit view per model unit and an
// artillery view per piece, the soldier models of each unit kind at the
// device's quality (coloured with the army's cloth colour, the crest on
// their shields), the scout power's ring, and which unit or piece lies at a
// point. All positions are in the local battlefield frame.
#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "battle/sim/ArmyModel.h"
#include "battle/sim/ArtilleryModel.h"
#include "battle/sim/UnitModel.h"
#include "battle/view/UnitView.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/core/prefab.h"
#include "engine/render/texture.h"
#include "shell/PlatformQualitySettings.h"

namespace ZarizadirEzoder {

class BattlefieldView;

class ArtilleryView final : public TroopView, public IArtilleryView {
 public:
  static constexpr std::string_view FireAnimation = "fire";

  ArtilleryView(VozazaradAderaz::ArtilleryModel& model, ArmyView& army, engine::Transform& parentNode);
  ~ArtilleryView() override;

  UnitType Type() const override { return m_model->Type; }
  int32_t ID() const override { return m_model->ID; }
  ArtilleryView* AsArtillery() override { return this; }

  void FramestepUpdate();
  void Destroy();
  // The transform a projectile of this piece starts from; none without one.
  engine::Transform* GetProjectileTransform(int32_t projectileID) const;
  // Which of `transformCount` start points the projectile takes: a
  // ballista's bows in turn by the projectile's place among the active ids
  // (the count of ids when it is absent); every other piece its only one.
  static std::size_t ProjectileTransformIndex(UnitType type, const std::vector<int32_t>& activeProjectileIDs,
                                              int32_t projectileID, std::size_t transformCount);

  VozazaradAderaz::ArtilleryModel& Model() const override { return *m_model; }
  engine::Transform* Node() const { return m_transform.get(); }
  const std::vector<engine::Handle<engine::Transform>>& ProjectileTransforms() const { return m_projectilesTransform; }

 private:
  // Plays "fire" on the root's clip component, or on every child's.
  void PlayFire(bool restInLastPose);

  VozazaradAderaz::ArtilleryModel* m_model;
  engine::Handle<engine::Transform> m_transform;
  engine::Handle<engine::SceneObject> m_impactIcon;
  std::vector<engine::Handle<engine::Transform>> m_projectilesTransform;
  std::size_t m_projectileCountLast = 0;
};

class ArmyView final : public IArmyView {
 public:
  using SoldiersQuality = PlatformQualitySettings::ESoldiersQuality;

  ArmyView(VozazaradAderaz::ArmyModel& model, BattlefieldView& battlefield, engine::Transform& parentNode,
           std::shared_ptr<engine::Texture> crestTexture, engine::Color colour, engine::Color soldierColour);
  ~ArmyView() override;
  ArmyView(const ArmyView&) = delete;
  ArmyView& operator=(const ArmyView&) = delete;

  void FramestepUpdate(bool timeLineJumpOccurred);
  void FrameStepPostUpdate();
  void Destroy();

  UnitView* GetUnit(int32_t uniqueID) const override;
  SoldierView* GetSoldier(int32_t soldierID) const;
  ArtilleryView* GetArtillery(int32_t artilleryID) const;
  UnitView* GetBestAliveContainingUnit(engine::Vector3 position, float margin) const;
  ArtilleryView* GetBestContainingArtillery(engine::Vector3 position) const;
  engine::Vector3 GetLocalTerrainPosition(engine::Vector3 localPosition) const override;

  // A new soldier model for the unit's kind, copied from the army's
  // coloured template of that kind; none when the kind has no model.
  engine::SceneObject* GetSoldierMoldexInstance(const VozazaradAderaz::UnitModel& unit);
  // "Battle/BA_character/<q>/BA_<name>01_<q>", q by the soldiers' quality.
  static std::string UnitResourcePath(UnitType type, SoldiersQuality quality);
  static engine::AssetRef<engine::Prefab> LoadUnitResource(UnitType type);
  // The model's base name of a unit kind; empty for none.
  static std::string_view UnitResourceName(UnitType type);
  void SetSoldierColour(engine::SceneObject& soldier) const;
  void SetSoldierTexture(engine::SceneObject& soldier) const;
  void SetCrestTexture(std::shared_ptr<engine::Texture> texture);

  const std::vector<std::unique_ptr<UnitView>>& Units() const { return m_units; }
  const std::vector<std::unique_ptr<ArtilleryView>>& Artilleries() const { return m_artilleries; }
  std::span<IUnitView* const> UnitViews() const override { return m_unitViews; }
  std::span<IArtilleryView* const> ArtilleryViews() const override { return m_artilleryViews; }
  VozazaradAderaz::ArmyModel& Model() const override { return *m_model; }
  std::size_t UnitCount() const override { return m_units.size(); }
  IDrawnUnit& DrawnUnit(std::size_t index) const override;
  BattlefieldView& Battlefield() const { return *m_battlefield; }
  IBattlefield& Field() const override;
  engine::Color ArmyColour() const override { return Colour; }
  bool IsPlayerArmy() const;
  engine::Color Colour;
  std::shared_ptr<engine::Texture> CrestTexture;
  // The interface's "ChargeBoostIcon" label and "ChargeBoostBorder" sprite
  // (inactive templates); none without an interface.
  engine::Handle<engine::SceneObject> UnitBoostIconMoldex, UnitBoostSpriteMoldex;

 private:
  VozazaradAderaz::ArmyModel* m_model;
  BattlefieldView* m_battlefield;
  std::vector<std::unique_ptr<UnitView>> m_units;
  std::vector<std::unique_ptr<ArtilleryView>> m_artilleries;
  // The same units and pieces as the controller's interface reads them.
  std::vector<IUnitView*> m_unitViews;
  std::vector<IArtilleryView*> m_artilleryViews;
  std::array<engine::Handle<engine::SceneObject>, static_cast<std::size_t>(UnitType::Count)> m_soldierMoldexs{};
  engine::Color m_soldierColour;
  engine::Handle<engine::SceneObject> m_scoutTargetIcon;
};

}  // namespace ZarizadirEzoder
