#pragma once
// One projectile of the battle model drawn: an arrow, flaming arrow,
// javelin, crossbow bolt, ballista bolt, trebuchet rock or mangonel jar.
// The model only knows a projectile's source, target, start and end step,
// volley and whether it misses; the view turns that into a flight on an arc,
// lets projectiles that miss (or have no soldier to hit) fly on, fall and
// stick in the ground for a while, and attaches projectiles to soldiers: an
// arrow or bolt stuck in a soldier's chest, or a ballista bolt impaling a
// dying soldier. Positions are in the battlefield's local frame (the frame
// of the "Armies" node).
//
// The battlefield view creates one for each model projectile in flight,
// calls FramestepUpdate while the flight progress lies strictly between 0
// and 1 and FramestepUpdateEnd every frame after that until it answers true.
// The model projectile is removed once it has resolved, so the view keeps a
// copy of the model state it last drew and its end updates read that copy.
#include <cstdint>

#include "battle/sim/ProjectileModel.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "shell/PlatformQualitySettings.h"
#include "tuning/ProjectileType.h"

namespace ZarizadirEzoder {

class BattlefieldView;
class ClientBattleSetup;
class SoldierView;

enum class ProjectileEndType : int32_t { Init = 0, Update = 1, Disappear = 2, Link = 3 };

class ProjectileView {
 public:
  // An instance of the type's template (a bare node when the settings name
  // none) under parentNode. battlefield is none for a soldier's chest
  // projectile, which is only ever linked to its soldier.
  ProjectileView(ProjectileType type, engine::Transform& parentNode, BattlefieldView* battlefield,
                 const ClientBattleSetup& settings);
  ProjectileView(const ProjectileView&) = delete;
  ProjectileView& operator=(const ProjectileView&) = delete;

  // One frame of flight; the local position (for the volley's mean).
  engine::Vector3 FramestepUpdate(const VozazaradAderaz::ProjectileModel& model, float zoom);
  // One frame after the model's flight; true when the view may be destroyed.
  bool FramestepUpdateEnd(float zoom);
  // A projectile stuck in the soldier's chest (not shown on sprite soldiers).
  void LinkSoldier(SoldierView& soldier, ProjectileType type, PlatformQualitySettingsESoldiersTech soldiersTech);
  // The bolt runs through the dying soldier and stays with it.
  void ImpaleSoldier(SoldierView& soldier);
  void Destroy();

  // Type adjustments: the arrow scale by zoom, the offset from the target's
  // feet (endOffset, added to) and the share of the length that stays out of
  // what it sticks in (centreOffset).
  void AdjustProjectileTypes(ProjectileType type, const SoldierView* target, float zoom, engine::Vector3& endOffset,
                             float& centreOffset);
  // The rotation that turns the model's +x axis along the direction.
  static engine::Quaternion FlightRotation(engine::Vector3 direction);
  // The arc: start and end mixed by the progress p, plus the height of the
  // arc (zero at both ends, 0.29289 h at the middle).
  static engine::Vector3 ArcPosition(engine::Vector3 start, engine::Vector3 end, float height, float p);
  static engine::Vector3 ArcDirection(engine::Vector3 start, engine::Vector3 end, float height, float p);
  // Whether a miss lands on the side opposite the projectile's right vector:
  // by the shooter's place, ceil(x / 10) odd.
  static bool MissOnTheLeft(float fromX);

  // ---- read
  engine::Transform* Transform() const { return m_transform.get(); }
  ProjectileType Type() const { return m_type; }
  engine::Vector3 LocalPosition() const;
  ProjectileEndType State() const { return m_stateUpdateEnd; }
  float TimeEnd() const { return m_timeEnd; }
  // Whether the view shows this model projectile (and not an earlier one
  // whose model has gone).
  bool Shows(const VozazaradAderaz::ProjectileModel::ModelState& state) const;

 private:
  int32_t LocalClientID() const;
  SoldierView* TargetSoldier() const;
  void CastShadows();
  float RendererLength() const;

  BattlefieldView* m_battlefield;
  const ClientBattleSetup* m_settings;
  ProjectileType m_type;
  engine::Handle<engine::Transform> m_transform;
  int32_t m_activeParticles = 2;
  engine::Vector3 m_direction;
  engine::Vector3 m_finalPosition;
  float m_timeEnd = 0;
  engine::Vector3 m_scale{1, 1, 1};
  engine::Vector3 m_startPosition;
  bool m_firstStepFromArtillery = false;
  ProjectileEndType m_stateUpdateEnd = ProjectileEndType::Init;
  VozazaradAderaz::ProjectileModel::ModelState m_model;
  bool m_seen = false;
  mutable int32_t m_targetID = VozazaradAderaz::ProjectileModel::None;
  mutable SoldierView* m_target = nullptr;
};

}  // namespace ZarizadirEzoder
