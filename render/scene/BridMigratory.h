#pragma once
// One flock of migrating birds: it waits a random time, then crosses the
// realm in a V formation along a straight line through the camera's limit
// box at a random height, drawn as animated sprites of the animal set.
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/render/geometry.h"

namespace ZarizadirEzoder {

class IRealmCreatureSprites;
class RealmCamera;

class BridMigratory {
 public:
  enum class States { Idle = 0, Flying = 1 };
  static constexpr float Length = 2000;
  // World units per second.
  static constexpr float kSpeed = 12.5f;

  // ang in radians; the sprites may be none (nothing drawn).
  BridMigratory(const RealmCamera* camera, float ang, std::string model, IRealmCreatureSprites* sprites);

  // The frame step; true once the flight has finished (and every frame after).
  bool Update();
  void SetIdle();
  void SetFlying();
  void Flying();
  void Create();
  void CreateRandom();
  void CreatePoint(engine::Vector3 p);
  void CreateLine(engine::Vector3 direction);
  static void Limit(const engine::Bounds& box, engine::Vector3 c, engine::Vector3 dir, engine::Vector3& point);

  States State() const { return m_state; }
  float TotalTimeState() const { return m_totalTimeState; }
  const std::vector<engine::Vector3>& Formation() const { return m_formation; }
  engine::Vector3 Start() const { return m_pos; }
  engine::Vector3 Target() const { return m_posTarget; }
  float High() const { return m_high; }
  // The flight line from a given start and end instead of the drawn one.
  void SetLine(engine::Vector3 start, engine::Vector3 end);

 private:
  engine::Bounds Limits() const;

  const RealmCamera* m_camera;
  std::vector<engine::Vector3> m_formation;
  States m_state = States::Idle;
  float m_time = 0;
  float m_totalTimeState = 0;
  engine::Vector3 m_pos, m_posTarget;
  float m_ang = 0;
  float m_angInit = 0;
  engine::Vector3 m_cross;
  std::string m_model;
  float m_high = 0;
  IRealmCreatureSprites* m_sprites;
};

}  // namespace ZarizadirEzoder
