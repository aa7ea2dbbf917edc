#pragma once
// What the battlefield view reads of the battle scene that draws it. The
// battle scene hands itself to the view's factory (see BattleViewHook.h):
// its record of the battle's settings, season and projected-icons group,
// and its answers to what changes while the battle runs (the local client,
// the banners, the panels' scale).
#include <cstdint>

#include "battle/setup/ClientBattleSetup.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "tuning/SeasonType.h"

namespace ZarizadirEzoder {

class ClientWindSetup;

// Added to the position of every icon projected on the ground.
inline constexpr engine::Vector3 ProjectedIconOffset{0, 40, 0};

// The battle's settings and shared nodes. The settings are loaded once per
// run and only read afterwards; none while not loaded (the view then draws
// with the records' defaults).
struct BattleSceneRecord {
  // The season the scene's camera node names, written by the battlefield
  // wind when the view is made; None until a camera node names one.
  SeasonType Season = SeasonType::None;
  engine::Handle<ClientBattleSetup> BattleSettings;
  engine::Handle<ClientBattleWindSetup> BattleWindSettings;
  engine::Handle<ClientWindSetup> WindSettings;
  engine::Handle<ClientBattleCameraSetup> CameraSettings;
  // The parent of every projected interface icon ("UI3D").
  engine::Handle<engine::SceneObject> UI3DGroup;
};

class IBattleScene {
 public:
  virtual ~IBattleScene() = default;
  virtual BattleSceneRecord& Record() = 0;
  // The local player's client id (0: the player commands the left army);
  // -1 until the battle server has given one.
  virtual int32_t LocalClientID() const = 0;
  // Whether the units' banners show: the battle shows them and the cameras
  // do not hide them.
  virtual bool BannersShown() const = 0;
  // The alpha of the banners' war-cry effect as the cameras fade the flags;
  // 1 without cameras.
  virtual float BannerAlpha() const = 0;
  // The battle interface's scale aspect (screen to interface units).
  virtual float PanelScaleAspect() const = 0;
};

}  // namespace ZarizadirEzoder
