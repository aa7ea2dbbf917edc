#pragma once
// The migrating birds of the realm: idle pauses of a few seconds alternate
// with flights in which several flocks cross the realm in one heading.
#include <memory>
#include <vector>

#include "render/scene/BridMigratory.h"

namespace ZarizadirEzoder {

class ClientRealmState;
class IRealmCreatureSprites;

class BridMigratoryManager {
 public:
  enum class States { Idle = 0, Flying = 1 };

  // The camera gives the flocks their limit box; the sprites may be none.
  BridMigratoryManager(ClientRealmState* clientRealm, const RealmCamera* camera, IRealmCreatureSprites* sprites);

  // Once per frame, first in the realm state's frame step.
  void Update();
  void SetIdle();
  void SetFlying();
  // Steps every flock once; true when every flock has finished (or there is none).
  bool IsFlying();

  States State() const { return m_state; }
  float TotalTimeState() const { return m_totalTimeState; }
  const std::vector<std::unique_ptr<BridMigratory>>& Birds() const { return m_birds; }
  void SetCamera(const RealmCamera* camera) { m_camera = camera; }
  void SetSprites(IRealmCreatureSprites* sprites) { m_sprites = sprites; }

 private:
  const RealmCamera* m_camera;
  States m_state = States::Idle;
  float m_time = 0;
  float m_totalTimeState = 0;
  std::vector<std::unique_ptr<BridMigratory>> m_birds;
  ClientRealmState* m_clientRealm;
  IRealmCreatureSprites* m_sprites;
};

}  // namespace ZarizadirEzoder
