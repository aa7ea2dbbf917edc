#pragma once
// Where the battle's drawing plugs into the battle scene. The scene makes its
// battlefield view through the factory in the battle scene's services once
// the battle setup has built the simulation, handing the view itself (its
// settings record and answers, see BattleScene.h), and the phases call the
// view every frame:
// `FrameStep` at the view's place in the frame (the fight steps the
// simulation right after it), then `AfterSimulationStep` once the frame's
// steps are computed. Without an installed factory the battle runs undrawn.
#include <memory>

#include "battle/setup/BattleScene.h"
#include "battle/setup/BattlefieldViews.h"
#include "battle/setup/DrawnBattle.h"
#include "battle/sim/BattleTypes.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "tuning/PowerType.h"
#include "tuning/SeasonType.h"
#include "tuning/UnitType.h"

namespace VozazaradAderaz {
class BattlefieldModel;
class BattleSimulation;
}  // namespace VozazaradAderaz

namespace ZarizadirEzoder {

class IRenderTexture;

// What the battle setup settles for the view.
struct BattleViewSetup {
  // The local player commands the right army: the armies' root turns 180 degrees.
  bool Rotated = false;
  // Never None: a battle without a season is drawn in summer.
  SeasonType Season = SeasonType::Summer;
  VozazaradAderaz::SideType PlayerSide = VozazaradAderaz::SideType::Left;
  // Null while a side has no crest texture.
  std::shared_ptr<IRenderTexture> LeftCrest;
  std::shared_ptr<IRenderTexture> RightCrest;
  engine::Color LeftArmyColour = engine::Color(1, 0, 0);
  engine::Color LeftSoldierColour = engine::Color(1, 0, 0);
  engine::Color RightArmyColour = engine::Color(0, 0, 1);
  engine::Color RightSoldierColour = engine::Color(0, 0, 1);
};

class IBattlefieldView {
 public:
  virtual ~IBattlefieldView() = default;
  // The frame's drawing step; timeLineJumpOccurred after a rollback since the
  // last call (the armies snap to the new state), zoom the camera's zoom.
  virtual void FrameStep(bool timeLineJumpOccurred, float zoom) = 0;
  // Called after the frame's simulation steps (also when none was due).
  virtual void AfterSimulationStep() = 0;
  virtual void PreloadAnimations() = 0;
  // New crest textures (a lost texture was drawn again).
  virtual void SetCrestTexture(std::shared_ptr<IRenderTexture> left, std::shared_ptr<IRenderTexture> right) = 0;
  // The drawn battlefield that touches pick, the cameras frame and the
  // battle panels show; none for a view that draws no battlefield.
  virtual IBattlefield* View() = 0;
  // The same battlefield as the battle sound hears it; none with View().
  virtual IDrawnBattlefield* Drawn() = 0;
};

class IBattlefieldViewFactory {
 public:
  virtual ~IBattlefieldViewFactory() = default;
  // The view of the battle the simulation computes, drawn for the scene
  // (which outlives it); may be null.
  virtual std::unique_ptr<IBattlefieldView> CreateView(IBattleScene& scene,
                                                       VozazaradAderaz::BattleSimulation& simulation,
                                                       const BattleViewSetup& setup) = 0;
};

// ---- the battle's sound ----------------------------------------------------------------
// The scene makes its sound driver through the factory in its services
// right after the view, steps it every frame (real time, also while paused),
// tells it every pause and resume and the outcome, and releases it when the
// scene ends. The battle phase calls the order and selection operations
// right after each of the local player's orders and selection changes.
class IBattleSound {
 public:
  virtual ~IBattleSound() = default;
  virtual void FramestepUpdate(float deltaRealtime) = 0;
  // Only the first call has an effect.
  virtual void BattleEnded(bool victory) = 0;
  virtual void SetPauseState(bool paused) = 0;
  virtual void Release() = 0;

  virtual void OnSelectPower() = 0;
  virtual void OnApplyPower(PowerType power) = 0;
  virtual void OnSelectArtillery(UnitType type) = 0;
  virtual void OnApplyFireArtillery(UnitType type) = 0;
  virtual void OnApplyCharge(IDrawnUnit& unit) = 0;
  virtual void OnApplyRangedAttackOrder(IDrawnUnit& unit) = 0;
  virtual void OnApplyTauntOrder(IDrawnUnit& unit) = 0;
  virtual void OnApplySlotChange(IDrawnUnit& unit) = 0;
  // The selected troop changed; none: nothing is selected any more.
  virtual void OnSelectUnit(IDrawnTroop* troop) = 0;
};

class IBattleSoundFactory {
 public:
  virtual ~IBattleSoundFactory() = default;
  // The driver of the battle the view draws, heard from `camera`; may be null.
  virtual std::unique_ptr<IBattleSound> CreateSound(engine::SceneObject& camera, IBattlefieldView& view) = 0;
};

}  // namespace ZarizadirEzoder
