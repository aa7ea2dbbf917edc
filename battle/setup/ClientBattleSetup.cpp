/*
 * Translates the battle's enum values (season, projectile, unit, power, skill) into the matching
 * fields of the settings components, which are registered with the engine here. The lookups change
 * nothing and keep no state, so they can be called in any order. A value without a case takes the
 * default branch: null where a pointer is returned, a fixed number or zero vector for projectile
 * measures, MissingColour for colours. Returned pointers lead into the component itself, so they
 * must not be kept beyond its lifetime.
 */
#include "battle/setup/ClientBattleSetup.h"

#include "engine/core/registry.h"

namespace ZarizadirEzoder {

ENGINE_COMPONENT(ClientBattleSetup, "ClientBattleSetup", engine::Component);
ENGINE_COMPONENT(ClientBattleCameraSetup, "ClientBattleCameraSetup", engine::Component);
ENGINE_COMPONENT(ClientBattleWindSetup, "ClientBattleWindSetup", engine::Component);

// SeasonType::None gives null, and the scene's record holds None until a camera node names a
// season, so callers must test the result.
const engine::Vector4* ClientBattleWindSetup::Gust(SeasonType season) const {
  switch (season) {
    case SeasonType::Autumn: return &Autumn;
    case SeasonType::Spring: return &Spring;
    case SeasonType::Summer: return &Summer;
    case SeasonType::Winter: return &Winter;
    default: return nullptr;
  }
}

// A non-null result says only that the type has a field, not what that field holds. A new
// projectile type needs a case here and in the height, offset and delay lookups below, or it
// silently gets their defaults.
const ClientBattleSetup::Template* ClientBattleSetup::GetProjectileMoldex(ProjectileType type) const {
  switch (type) {
    case ProjectileType::Arrow: return &ArrowNormalMoldex;
    case ProjectileType::FlamingArrow: return &ArrowFlamingMoldex;
    case ProjectileType::Javelin: return &JavelinMoldex;
    case ProjectileType::CrossbowBolt: return &CrossbowBoltMoldex;
    case ProjectileType::BallistaBolt: return &BallistaArrowMoldex;
    case ProjectileType::TrebuchetRock: return &TrebuchetRockMoldex;
    case ProjectileType::MangonelJar: return &MangonelJarMoldex;
    default: return nullptr;
  }
}

// Only the ballista bolt, mangonel jar and trebuchet rock have an impact template; arrows,
// javelins and crossbow bolts give null. Every season but winter shares one variant: a MangonelJar
// in Winter gives MangonelJarImpactWinterMoldex, while Spring or None gives
// MangonelJarImpactOtherMoldex.
const ClientBattleSetup::Template* ClientBattleSetup::GetAOEProjectileImpactMoldex(ProjectileType type,
                                                                                SeasonType season) const {
  const bool winter = season == SeasonType::Winter;
  switch (type) {
    case ProjectileType::BallistaBolt:
      return winter ? &BallistaArrowImpactWinterMoldex : &BallistaArrowImpactOtherMoldex;
    case ProjectileType::MangonelJar:
      return winter ? &MangonelJarImpactWinterMoldex : &MangonelJarImpactOtherMoldex;
    case ProjectileType::TrebuchetRock:
      return winter ? &TrebuchetRockImpactWinterMoldex : &TrebuchetRockImpactOtherMoldex;
    default: return nullptr;
  }
}

// A flaming arrow has its own template but shares the plain arrow's height, start offset and start
// delay, so tuning those changes both. An unlisted type gets 0.6 here, not zero.
float ClientBattleSetup::GetProjectileHeight(ProjectileType type) const {
  switch (type) {
    case ProjectileType::Arrow:
    case ProjectileType::FlamingArrow: return ArrowHeight;
    case ProjectileType::Javelin: return JavelinHeight;
    case ProjectileType::CrossbowBolt: return CrossbowBoltHeight;
    case ProjectileType::BallistaBolt: return BallistaArrowHeight;
    case ProjectileType::TrebuchetRock: return TrebuchetRockHeight;
    case ProjectileType::MangonelJar: return MangonelJarHeight;
    default: return 0.6f;
  }
}

engine::Vector3 ClientBattleSetup::GetProjectileStartOffset(ProjectileType type) const {
  switch (type) {
    case ProjectileType::Arrow:
    case ProjectileType::FlamingArrow: return ArrowStartOffset;
    case ProjectileType::Javelin: return JavelinStartOffset;
    case ProjectileType::CrossbowBolt: return CrossbowBoltStartOffset;
    case ProjectileType::BallistaBolt: return BallistaBoltStartOffset;
    case ProjectileType::TrebuchetRock: return TrebuchetRockStartOffset;
    case ProjectileType::MangonelJar: return MangonelJarStartOffset;
    default: return {0, 0, 0};
  }
}

float ClientBattleSetup::GetProjectileStartDelay(ProjectileType type) const {
  switch (type) {
    case ProjectileType::Arrow:
    case ProjectileType::FlamingArrow: return ArrowStartDelay;
    case ProjectileType::Javelin: return JavelinStartDelay;
    case ProjectileType::CrossbowBolt: return CrossbowBoltStartDelay;
    case ProjectileType::BallistaBolt: return BallistaBoltStartDelay;
    case ProjectileType::TrebuchetRock: return TrebuchetRockStartDelay;
    case ProjectileType::MangonelJar: return MangonelJarStartDelay;
    default: return 0;
  }
}

// Keyed by the artillery unit, not by its projectile: Ballista here goes with BallistaBolt in the
// lookups above. Any other unit type gives null.
const ClientBattleSetup::Template* ClientBattleSetup::GetTargetPositionMoldex(UnitType type) const {
  switch (type) {
    case UnitType::Ballista: return &BallistaTargetPositionMoldex;
    case UnitType::Mangonel: return &MangonelTargetPositionMoldex;
    case UnitType::Trebuchet: return &TrebuchetTargetPositionMoldex;
    default: return nullptr;
  }
}

engine::Color ClientBattleSetup::GetPowerColour(PowerType power) const {
  switch (power) {
    case PowerType::LastStand: return LastStandColour;
    case PowerType::Overwhelm: return OverwhelmColour;
    case PowerType::Reinforce: return ReinforceColour;
    case PowerType::Scout: return ScoutColour;
    case PowerType::ShieldWall: return ShieldWallColour;
    case PowerType::SlayThemAll: return SlayThemAllColour;
    case PowerType::Swarm: return SwarmColour;
    case PowerType::TakeAim: return TakeAimColour;
    case PowerType::WarCry: return WarCryColour;
    default: return MissingColour;
  }
}

// Skills have no colours of their own but borrow those of the powers, so changing ReinforceColour
// also recolours Rally, RiderBrotherhood and FeatherBrotherhood. Precision, for example, gives the
// same colour as GetPowerColour(PowerType::TakeAim). No skill uses the Scout or Swarm colour.
engine::Color ClientBattleSetup::GetSkillColour(SkillType skill) const {
  switch (skill) {
    case SkillType::Rally:
    case SkillType::RiderBrotherhood:
    case SkillType::FeatherBrotherhood: return ReinforceColour;
    case SkillType::Precision:
    case SkillType::Flurry:
    case SkillType::WildShot: return TakeAimColour;
    case SkillType::Enrage:
    case SkillType::CriticalStrike: return SlayThemAllColour;
    case SkillType::BattleCry: return WarCryColour;
    case SkillType::Invictus: return ShieldWallColour;
    case SkillType::SpearWall: return LastStandColour;
    case SkillType::Saviors: return OverwhelmColour;
    default: return MissingColour;
  }
}

}  // namespace ZarizadirEzoder
