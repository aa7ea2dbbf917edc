#pragma once
// A battlefield view over a battle simulation stepped by the test: the
// client's content (the generated soldier models and clips), an animation
// table whose clips are those files, and missions played by the computer on
// both sides.
#include "hexmarch_source_dir.h"
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "battle/client/BattleCameras.h"
#include "battle/client/ClientBattle.h"
#include "battle/setup/ClientBattleSetup.h"
#include "battle/sim/ArmyModel.h"
#include "battle/sim/BattleSimulation.h"
#include "battle/view/BattlefieldScenery.h"
#include "battle/view/BattlefieldView.h"
#include "engine/render/camera.h"
#include "engine/core/project_settings.h"
#include "engine/core/resources.h"
#include "engine/testing/world.h"
#include "tests/battle/ai_fixture.h"
#include "tests/battle/battle_fixture.h"

namespace battle_view_test {

using Category = VozazaradAderaz::BattleAnimCategoryType;

// The generated clip file an animation category plays.
inline std::string ClipName(Category c) {
  switch (c) {
    case Category::LocomoIdle: return "LocomoIdle";
    case Category::LocomoSwap: return "LocomoSwap";
    case Category::LocomoWalk: return "LocomoWalk";
    case Category::LocomoRun: return "LocomoRun";
    case Category::LocomoSprint: return "LocomoSprint";
    case Category::LocomoMeleeIdle: return "LocomoMeleeIdle";
    case Category::LocomoMeleeRun: return "LocomoMeleeRun";
    case Category::LocomoMeleeFightIdle: return "LocomoMeleeFightIdle";
    case Category::LocomoFleeRun: return "LocomoFleeRun";
    case Category::LocomoPanicStart: return "LocomoPanicStart";
    case Category::LocomoPanic: return "LocomoPanic";
    case Category::LocomoPanicEnd: return "LocomoPanicEnd";
    case Category::RangeIdleToAim: return "RangeIdleToAim";
    case Category::RangeAim: return "RangeAim";
    case Category::RangeAimToIdle: return "RangeAimToIdle";
    case Category::RangeFireToAim: return "RangeFireToAim";
    case Category::RangeToMeleeWeapon: return "RangeToMeleeWeapon";
    case Category::MeleeToRangeWeapon: return "MeleeToRangeWeapon";
    default: break;
  }
  if (ZarizadirEzoder::BattlefieldView::IsDieAnimation(c))
    return c == Category::ChargeDie || c == Category::ChargeDieStationary ? "ChargeDie" : "DefendDieMid";
  const std::string name(engine::EnumNames<Category>::name(c));
  if (name.find("Defend") != std::string::npos) return "DefendBlockMidCentre";
  return "AttackHitMidCentre";
}

// Categories the soldiers only play when their group has them.
inline bool Optional(Category c) {
  return c == Category::LocomoAggro || c == Category::LocomoMeleeAggro || c == Category::LocomoMeleeRunToStand ||
         c == Category::LocomoMeleeFightAggro;
}

// Every category of every group with one variation named after its clip
// file; the index tells the category.
inline VozazaradAderaz::BattleAnimSetup AnimTable() {
  using namespace VozazaradAderaz;
  BattleAnimSetup table;
  for (auto& group : *table.Groups) {
    group = std::make_unique<BattleAnimGroup>();
    for (std::size_t c = 0; c < BattleAnimGroup::PlaceCount; ++c) {
      const auto category = static_cast<Category>(c);
      if (category == Category::None || Optional(category)) continue;
      auto info = std::make_unique<BattleAnimInfo>();
      info->Index = static_cast<int32_t>(c);
      info->Name = ClipName(category);
      info->LengthInMs = 800;
      info->SyncTimeInMs = 400;
      auto entry = std::make_unique<BattleAnimCategory>();
      entry->Variations.emplace();
      entry->Variations->push_back(std::move(info));
      (*group->Categories)[c] = std::move(entry);
    }
  }
  return table;
}

// Two full armies of nine units (two pieces of artillery among them) with
// three powers each, as the whole-battle tests of the model use.
inline std::string FullArmy(int32_t tier, bool ranged) {
  using battle_test::UnitSlot;
  std::vector<UnitSlot> units = {
      {UnitType::Swordsmen, 0, 0},
      {ranged ? UnitType::Spearmen : UnitType::Axemen, 0, 1},
      {UnitType::KnightsCavalry, 0, 2},
      {UnitType::LongbowArchers, 1, 0},
      {ranged ? UnitType::Crossbowmen : UnitType::JavelinThrowers, 1, 1},
      {UnitType::LightCavalry, 1, 2},
      {ranged ? UnitType::Mangonel : UnitType::Ballista, 2, 1},
      {UnitType::Macemen, 3, 0},
      {UnitType::Levies, 3, 2},
  };
  std::vector<std::pair<PowerType, int32_t>> powers = {
      {PowerType::WarCry, 2}, {PowerType::Overwhelm, 2}, {ranged ? PowerType::TakeAim : PowerType::ShieldWall, 2}};
  return ai_test::Tiered(battle_test::ArmyText(units, powers), tier);
}

struct MissionOptions {
  int32_t seed = 4242;
  std::string left = FullArmy(2, false);
  std::string right = FullArmy(3, true);
  int32_t soldiersX = 6;
  int32_t soldiersY = 3;
};

// A mission whose two armies the computer plays.
inline std::unique_ptr<VozazaradAderaz::BattleSimulation> MakeMission(const MissionOptions& o = {}) {
  battle_test::SimulationOptions s;
  s.seed = o.seed;
  s.left = o.left;
  s.right = o.right;
  s.tuning = ai_test::KillingTuning(o.soldiersX, o.soldiersY);
  s.animations = AnimTable();
  auto sim = battle_test::MakeSimulation(s);
  sim->CreateAIPlayer(VozazaradAderaz::SideType::Left);
  return sim;
}

inline bool Over(const VozazaradAderaz::BattleSimulation& sim) {
  return ai_test::BothArmiesFinished(sim);
}

// The engine world with the client's content.
struct ViewWorld {
  ViewWorld() {
    engine::Resources::init(HEXMARCH_SOURCE_DIR "/content");
    engine::ProjectSettings::load(HEXMARCH_SOURCE_DIR "/content/settings/project.json");
  }
  engine::testing::World world;
};

// A view over the simulation reading the battle's settings record, drawn
// for the active battle scene when there is one.
inline std::unique_ptr<ZarizadirEzoder::BattlefieldView> MakeView(VozazaradAderaz::BattleSimulation& sim,
                                                                 bool rotated = false) {
  using VozazaradAderaz::SideType;
  using ZarizadirEzoder::ClientBattle;
  ClientBattle* battle = ClientBattle::Instance();
  return std::make_unique<ZarizadirEzoder::BattlefieldView>(
      rotated, SeasonType::Summer, sim.Battlefield(), rotated ? SideType::Right : SideType::Left, nullptr, nullptr,
      engine::Color(0.8f, 0.1f, 0.1f, 1), engine::Color(0.85f, 0.15f, 0.1f, 1), engine::Color(0.1f, 0.2f, 0.8f, 1),
      engine::Color(0.15f, 0.25f, 0.9f, 1), battle ? &battle->Scene() : nullptr, &ClientBattle::SceneRecord);
}

// The battlefield the game builds for a battle scene (a summer grassland
// unless named): ground, sky, sun and the main camera at its starting pose.
inline engine::Camera* BuildBattlefield(const char* sceneName = "BA_grassland_summer_HQ") {
  if (!ZarizadirEzoder::BattlefieldScenery::Build(sceneName)) return nullptr;
  return engine::Camera::main();
}

// The battle's framing of a box: the main camera keeps its pitch and moves
// until the box's ground corners fill the view. Each step of the framing
// moves the camera part of the way, as the battle does frame by frame; the
// steps of a few seconds of battle settle it.
inline void FrameBox(engine::Camera& camera, const ZarizadirEzoder::BattlefieldView& view, const engine::Bounds& box) {
  static const ZarizadirEzoder::ClientBattleCameraSetup settings;
  for (int step = 0; step < 300; ++step)
    ZarizadirEzoder::BattleCameraMain::Fit(camera, view, box, settings.MainCameraBorder);
}

// The battle's framing of both armies at the fight's start.
inline void FrameArmies(engine::Camera& camera, const ZarizadirEzoder::BattlefieldView& view) {
  static const ZarizadirEzoder::ClientBattleCameraSetup settings;
  FrameBox(camera, view, ZarizadirEzoder::BattleCameraMain::StartBounds(view, settings));
}

// One frame: simulation steps for the frame's time, the engine's frame
// (clips applied), the view's step and its post-update.
inline void Frame(engine::testing::World& world, VozazaradAderaz::BattleSimulation& sim,
                  ZarizadirEzoder::BattlefieldView& view, int32_t stepsPerFrame = 2) {
  for (int32_t i = 0; i < stepsPerFrame && !Over(sim); ++i) sim.TimestepUpdateOne(nullptr);
  world.frame(1.0 / 25);
  view.FramestepUpdate(false, 0);
  view.FrameStepPostUpdate();
}

}  // namespace battle_view_test
