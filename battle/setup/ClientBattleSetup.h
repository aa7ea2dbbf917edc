/*
 * Three settings records for the battle view, its cameras and its wind. Each is a component whose
 * public fields hold fallback values as member initialisers, and whose visit template pairs every
 * field with a text key, so a visitor can fill or read the record without knowing its layout. The
 * battle and wind records add const lookups that turn an enum value or a flag into the matching
 * field, which keeps that choice out of the callers. Some lookups return pointers or references
 * rather than copies, so the record must outlive what its callers keep. A new setting needs a
 * field and a line in visit, and often a case in a lookup.
 */
#pragma once
// The battle client's settings record (the resource
// "Battle/ClientBattleSettings"): the templates, colours, projectile arcs
// and delays, soldier animation timings and icon colours of the battle view
// and the battle interface, and the resend interval and saved-state spacing
// of the battle server's channel. The constructor's values apply to every
// field the asset leaves out. Loaded once per run and only read afterwards.
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/core/prefab.h"
#include "engine/core/resources.h"
#include "tuning/PowerType.h"
#include "tuning/ProjectileType.h"
#include "tuning/SeasonType.h"
#include "tuning/SkillType.h"
#include "tuning/UnitType.h"

namespace ZarizadirEzoder {

class ClientBattleSetup : public engine::Component {
 public:
  using Template = engine::AssetRef<engine::Prefab>;

  // The colour of a power or skill without a colour of its own.
  static constexpr engine::Color MissingColour{1, 0, 1, 1};

  // An integer, so the interval is in whole seconds; 2.5 would need another type here and in the
  // code that reads it.
  int32_t ResendMessageSeconds = 5;
  // Counted in simulation timesteps, not seconds, so the real time between two saved states
  // changes with the length of a timestep.
  int32_t PvpSaveStateTimesteps = 100;
  float SoldierAnimationCrossfadeTime = 0.3f;
  float SoldierRangeSpineRotationSpeed = 30;
  // Speed and time together set how deep a body goes: a steady 0.1 for 5 seconds sinks it by 0.5.
  // Changing one without the other changes the depth too.
  float SoldierDeadNonKeepSinkSpeed = 0.1f;
  float SoldierDeadNonKeepSinkTime = 5;

  // Templates have no initialiser of their own, so one that the asset leaves out stays a
  // default-constructed reference. The numeric fields, by contrast, fall back to a usable number.
  Template BallistaArrowMoldex, TrebuchetRockMoldex, MangonelJarMoldex, CrossbowBoltMoldex, JavelinMoldex,
      ArrowNormalMoldex, ArrowFlamingMoldex;
  // Two variants for each of three projectiles: one for winter and one shared by the other
  // seasons. That is why the impact lookup takes a season as well as a projectile type.
  Template MangonelJarImpactOtherMoldex, MangonelJarImpactWinterMoldex, TrebuchetRockImpactOtherMoldex,
      TrebuchetRockImpactWinterMoldex, BallistaArrowImpactOtherMoldex, BallistaArrowImpactWinterMoldex;
  Template ExplosionDecalMoldex;
  // (min, max) size of the explosion mark of a jar and of a rock.
  engine::Vector2 MangonelJarDecalMinMax{0, 0};
  // Like the jar's range, this starts at (0, 0), so a mark sized from it has no extent until the
  // asset gives both ends. Keep x, the minimum, no larger than y.
  engine::Vector2 TrebuchetRockDecalMinMax{0, 0};
  Template ManOnFireMoldex, HorseOnFireMoldex;
  // Three separate values packed in the order the name gives: bright 0.3, contrast 0.7, time 1. It
  // is neither a position nor a colour.
  engine::Vector3 ManOnFireBrightContrastTime{0.3f, 0.7f, 1};
  Template SwarmProjectile, SwarmExplosion, SwarmLoop;

  // Arc height factors: the arc scales with the factor times the distance
  // flown along the battlefield's x axis.
  float ArrowHeight = 0.6f;
  // With a factor of 0.2, a flight of 50 along x scales the arc by 10; the arrow's 0.6 would give
  // 30 over the same distance. A shot that mostly crosses the field in z therefore stays flat.
  float BallistaArrowHeight = 0.2f;
  float MangonelJarHeight = 0.2f;
  float TrebuchetRockHeight = 0.2f;
  float CrossbowBoltHeight = 0.3f;
  float JavelinHeight = 0.4f;

  // Zero offsets leave the starting point where it is, so a projectile without a value in the
  // asset needs no special case.
  engine::Vector3 BallistaBoltStartOffset{0, 0, 0}, MangonelJarStartOffset{0, 0, 0},
      TrebuchetRockStartOffset{0, 0, 0}, CrossbowBoltStartOffset{0, 0, 0}, JavelinStartOffset{0, 0, 0},
      ArrowStartOffset{0, 0, 0};
  // Seconds a projectile stays hidden after it was fired.
  float BallistaBoltStartDelay = 0, MangonelJarStartDelay = 0, TrebuchetRockStartDelay = 0,
        CrossbowBoltStartDelay = 0, JavelinStartDelay = 0, ArrowStartDelay = 0;
  // As a scale this keeps the x extent and halves y and z, so it changes the arrow's proportions
  // and not just its size.
  engine::Vector3 ArrowScaleZoom{1, 0.5f, 0.5f};

  Template SelectedUnitIconMoldex, SelectedUnitRangeEnemyIconMoldex, HighlightedUnitIconMoldex,
      TutorialIndicateUnitIconMoldex;
  Template BallistaTargetPositionMoldex, MangonelTargetPositionMoldex, TrebuchetTargetPositionMoldex;
  Template TargetedPositionInvalidMoldex, RangeMarkerIconMoldex, RangeMarkerCrossbowIconMoldex;
  // The two tints start clear, not at MissingColour, so a colour left out of the asset shows as an
  // absent tint and not as a bright magenta one.
  engine::Color ArtilleryTargetedPositionColourNormal = engine::Color::clear();
  engine::Color ArtilleryTargetedPositionColourScout = engine::Color::clear();
  Template TargetedUnitValidIconMoldex, ChargingUnitIconMoldex;
  Template ScoutRingFriendlyMoldex, ScoutRingEnemyMoldex;
  // Opposite defaults, white and black, keep the two sides' icons apart even when the asset sets
  // neither.
  engine::Color IconDefaultColorMy = engine::Color::white();
  engine::Color IconDefaultColorEnemy = engine::Color::black();

  // Banners: kind (Sword, Cavalry, Melee, Pike, Ranged, Javelin), then side
  // and shade (LeftLight, LeftDark, RightLight, RightDark).
  Template BannerSwordLeftLightMoldex, BannerSwordLeftDarkMoldex, BannerSwordRightLightMoldex,
      BannerSwordRightDarkMoldex;
  // Six kinds with four side and shade variants make 24 references, each with its own key in
  // visit. Another kind therefore means four more fields and four more visit lines.
  Template BannerCavalryLeftLightMoldex, BannerCavalryLeftDarkMoldex, BannerCavalryRightLightMoldex,
      BannerCavalryRightDarkMoldex;
  Template BannerMeleeLeftLightMoldex, BannerMeleeLeftDarkMoldex, BannerMeleeRightLightMoldex,
      BannerMeleeRightDarkMoldex;
  Template BannerPikeLeftLightMoldex, BannerPikeLeftDarkMoldex, BannerPikeRightLightMoldex,
      BannerPikeRightDarkMoldex;
  Template BannerRangedLeftLightMoldex, BannerRangedLeftDarkMoldex, BannerRangedRightLightMoldex,
      BannerRangedRightDarkMoldex;
  Template BannerJavelinLeftLightMoldex, BannerJavelinLeftDarkMoldex, BannerJavelinRightLightMoldex,
      BannerJavelinRightDarkMoldex;
  // Degrees about the vertical axis.
  int32_t BannerLeftRotation = 0;
  // Whole degrees, kept apart from the left side's value so that the banners of the two sides can
  // face different ways.
  int32_t BannerRightRotation = 0;
  // On a luminance scale from 0 for black to 1 for white, 0.5 is the midpoint.
  float BannerFlagLuminanceThreshold = 0.5f;
  float BannerTornMinimum = 0.25f;

  // A power or skill that gets its own colour needs a field, a line in visit and a case in the
  // matching lookup. Without the case it is drawn in MissingColour.
  engine::Color WarCryColour = engine::Color::clear(), ShieldWallColour = engine::Color::clear(),
                SlayThemAllColour = engine::Color::clear(), ScoutColour = engine::Color::clear(),
                SwarmColour = engine::Color::clear(), TakeAimColour = engine::Color::clear(),
                ReinforceColour = engine::Color::clear(), LastStandColour = engine::Color::clear(),
                OverwhelmColour = engine::Color::clear();
  engine::Color ArtilleryColour = engine::Color::clear();
  engine::Color FrightenedColour = engine::Color::clear();

  float FresnelEffectIntensity = 1.5f;
  float FresnelEffectTime = 1;
  // The lower end of a range that runs from 1 to 3 by default, with the default intensity of 1.5
  // inside it. Keep it no larger than the maximum below.
  float FresnelEffectMin = 1;
  float FresnelEffectMax = 3;
  float UnitSelectionBoundingBoxGrow = 4;
  // The charge label's colours by charge quality.
  std::vector<engine::Color> ChargingColor;
  engine::Color ArrowColorWinter = engine::Color::black();

  // ---- lookups (none: the template the type has none of)
  const Template* GetProjectileMoldex(ProjectileType type) const;
  // Null is an ordinary answer here, not a failure, so test the pointer before following it.
  const Template* GetAOEProjectileImpactMoldex(ProjectileType type, SeasonType season) const;
  // Returned by value, so unlike the pointer lookups it has no separate way to say that a type has
  // no height: every float is a possible factor.
  float GetProjectileHeight(ProjectileType type) const;
  engine::Vector3 GetProjectileStartOffset(ProjectileType type) const;
  float GetProjectileStartDelay(ProjectileType type) const;
  // The candidates are the ballista, mangonel and trebuchet markers, so callers that pass a unit
  // of another kind must be ready for null.
  const Template* GetTargetPositionMoldex(UnitType type) const;
  engine::Color ArtilleryTargetedPositionColour(bool scoutBonus) const {
    return scoutBonus ? ArtilleryTargetedPositionColourScout : ArtilleryTargetedPositionColourNormal;
  }
  // Gives a reference to one of the two ring fields, so there is no null to test, but it is valid
  // only as long as this record. The flag is relative to the viewer: true for a friendly ring,
  // false for an enemy one.
  const Template& GetScoutTargetMoldex(bool friendly) const {
    return friendly ? ScoutRingFriendlyMoldex : ScoutRingEnemyMoldex;
  }
  // MissingColour for None and for any value without a colour.
  engine::Color GetPowerColour(PowerType power) const;
  engine::Color GetSkillColour(SkillType skill) const;

  // Passes each field by mutable reference, so a loading visitor can write straight into it. The
  // visitor must accept int32_t, float, Vector2, Vector3, Color, Template and a vector of Color.
  // The text is the key, independent of the member's name: a member can be renamed freely, but
  // changing its key cuts the link with assets that use the old one. A field without a line here
  // keeps its initialiser.
  template <class V>
  void visit(V& v) {
    v("ResendMessageSeconds", ResendMessageSeconds);
    v("PvpSaveStateTimesteps", PvpSaveStateTimesteps);
    v("SoldierAnimationCrossfadeTime", SoldierAnimationCrossfadeTime);
    v("SoldierRangeSpineRotationSpeed", SoldierRangeSpineRotationSpeed);
    v("SoldierDeadNonKeepSinkSpeed", SoldierDeadNonKeepSinkSpeed);
    v("SoldierDeadNonKeepSinkTime", SoldierDeadNonKeepSinkTime);
    v("BallistaArrowMoldex", BallistaArrowMoldex);
    v("TrebuchetRockMoldex", TrebuchetRockMoldex);
    v("MangonelJarMoldex", MangonelJarMoldex);
    v("CrossbowBoltMoldex", CrossbowBoltMoldex);
    v("JavelinMoldex", JavelinMoldex);
    v("ArrowNormalMoldex", ArrowNormalMoldex);
    v("ArrowFlamingMoldex", ArrowFlamingMoldex);
    v("MangonelJarImpactOtherMoldex", MangonelJarImpactOtherMoldex);
    v("MangonelJarImpactWinterMoldex", MangonelJarImpactWinterMoldex);
    v("TrebuchetRockImpactOtherMoldex", TrebuchetRockImpactOtherMoldex);
    v("TrebuchetRockImpactWinterMoldex", TrebuchetRockImpactWinterMoldex);
    v("BallistaArrowImpactOtherMoldex", BallistaArrowImpactOtherMoldex);
    v("BallistaArrowImpactWinterMoldex", BallistaArrowImpactWinterMoldex);
    v("ExplosionDecalMoldex", ExplosionDecalMoldex);
    v("MangonelJarDecalMinMax", MangonelJarDecalMinMax);
    v("TrebuchetRockDecalMinMax", TrebuchetRockDecalMinMax);
    v("ManOnFireMoldex", ManOnFireMoldex);
    v("HorseOnFireMoldex", HorseOnFireMoldex);
    v("ManOnFireBrightContrastTime", ManOnFireBrightContrastTime);
    v("SwarmProjectile", SwarmProjectile);
    v("SwarmExplosion", SwarmExplosion);
    v("SwarmLoop", SwarmLoop);
    v("ArrowHeight", ArrowHeight);
    v("BallistaArrowHeight", BallistaArrowHeight);
    v("MangonelJarHeight", MangonelJarHeight);
    v("TrebuchetRockHeight", TrebuchetRockHeight);
    v("CrossbowBoltHeight", CrossbowBoltHeight);
    v("JavelinHeight", JavelinHeight);
    // The keys from here on say BallistaBolt, while those of the template, the impacts and the arc
    // height say BallistaArrow. Match the spelling of the group when adding or looking up a key.
    v("BallistaBoltStartOffset", BallistaBoltStartOffset);
    v("MangonelJarStartOffset", MangonelJarStartOffset);
    v("TrebuchetRockStartOffset", TrebuchetRockStartOffset);
    v("CrossbowBoltStartOffset", CrossbowBoltStartOffset);
    v("JavelinStartOffset", JavelinStartOffset);
    v("ArrowStartOffset", ArrowStartOffset);
    v("BallistaBoltStartDelay", BallistaBoltStartDelay);
    v("MangonelJarStartDelay", MangonelJarStartDelay);
    v("TrebuchetRockStartDelay", TrebuchetRockStartDelay);
    v("CrossbowBoltStartDelay", CrossbowBoltStartDelay);
    v("JavelinStartDelay", JavelinStartDelay);
    v("ArrowStartDelay", ArrowStartDelay);
    v("ArrowScaleZoom", ArrowScaleZoom);
    v("SelectedUnitIconMoldex", SelectedUnitIconMoldex);
    v("SelectedUnitRangeEnemyIconMoldex", SelectedUnitRangeEnemyIconMoldex);
    v("HighlightedUnitIconMoldex", HighlightedUnitIconMoldex);
    v("TutorialIndicateUnitIconMoldex", TutorialIndicateUnitIconMoldex);
    v("BallistaTargetPositionMoldex", BallistaTargetPositionMoldex);
    v("MangonelTargetPositionMoldex", MangonelTargetPositionMoldex);
    v("TrebuchetTargetPositionMoldex", TrebuchetTargetPositionMoldex);
    v("TargetedPositionInvalidMoldex", TargetedPositionInvalidMoldex);
    v("RangeMarkerIconMoldex", RangeMarkerIconMoldex);
    v("RangeMarkerCrossbowIconMoldex", RangeMarkerCrossbowIconMoldex);
    v("ArtilleryTargetedPositionColourNormal", ArtilleryTargetedPositionColourNormal);
    v("ArtilleryTargetedPositionColourScout", ArtilleryTargetedPositionColourScout);
    v("TargetedUnitValidIconMoldex", TargetedUnitValidIconMoldex);
    v("ChargingUnitIconMoldex", ChargingUnitIconMoldex);
    v("ScoutRingFriendlyMoldex", ScoutRingFriendlyMoldex);
    v("ScoutRingEnemyMoldex", ScoutRingEnemyMoldex);
    v("IconDefaultColorMy", IconDefaultColorMy);
    v("IconDefaultColorEnemy", IconDefaultColorEnemy);
    // The banner keys follow one pattern of kind, side and shade. A left and right mix-up between
    // key and member would compile without complaint, so check both halves of a line when editing.
    v("BannerSwordLeftLightMoldex", BannerSwordLeftLightMoldex);
    v("BannerSwordLeftDarkMoldex", BannerSwordLeftDarkMoldex);
    v("BannerSwordRightLightMoldex", BannerSwordRightLightMoldex);
    v("BannerSwordRightDarkMoldex", BannerSwordRightDarkMoldex);
    v("BannerCavalryLeftLightMoldex", BannerCavalryLeftLightMoldex);
    v("BannerCavalryLeftDarkMoldex", BannerCavalryLeftDarkMoldex);
    v("BannerCavalryRightLightMoldex", BannerCavalryRightLightMoldex);
    v("BannerCavalryRightDarkMoldex", BannerCavalryRightDarkMoldex);
    v("BannerMeleeLeftLightMoldex", BannerMeleeLeftLightMoldex);
    v("BannerMeleeLeftDarkMoldex", BannerMeleeLeftDarkMoldex);
    v("BannerMeleeRightLightMoldex", BannerMeleeRightLightMoldex);
    v("BannerMeleeRightDarkMoldex", BannerMeleeRightDarkMoldex);
    v("BannerPikeLeftLightMoldex", BannerPikeLeftLightMoldex);
    v("BannerPikeLeftDarkMoldex", BannerPikeLeftDarkMoldex);
    v("BannerPikeRightLightMoldex", BannerPikeRightLightMoldex);
    v("BannerPikeRightDarkMoldex", BannerPikeRightDarkMoldex);
    v("BannerRangedLeftLightMoldex", BannerRangedLeftLightMoldex);
    v("BannerRangedLeftDarkMoldex", BannerRangedLeftDarkMoldex);
    v("BannerRangedRightLightMoldex", BannerRangedRightLightMoldex);
    v("BannerRangedRightDarkMoldex", BannerRangedRightDarkMoldex);
    v("BannerJavelinLeftLightMoldex", BannerJavelinLeftLightMoldex);
    v("BannerJavelinLeftDarkMoldex", BannerJavelinLeftDarkMoldex);
    v("BannerJavelinRightLightMoldex", BannerJavelinRightLightMoldex);
    v("BannerJavelinRightDarkMoldex", BannerJavelinRightDarkMoldex);
    v("BannerLeftRotation", BannerLeftRotation);
    v("BannerRightRotation", BannerRightRotation);
    v("BannerFlagLuminanceThreshold", BannerFlagLuminanceThreshold);
    v("BannerTornMinimum", BannerTornMinimum);
    v("WarCryColour", WarCryColour);
    v("ShieldWallColour", ShieldWallColour);
    v("SlayThemAllColour", SlayThemAllColour);
    v("ScoutColour", ScoutColour);
    v("SwarmColour", SwarmColour);
    v("TakeAimColour", TakeAimColour);
    v("ReinforceColour", ReinforceColour);
    v("LastStandColour", LastStandColour);
    v("OverwhelmColour", OverwhelmColour);
    v("ArtilleryColour", ArtilleryColour);
    v("FrightenedColour", FrightenedColour);
    v("FresnelEffectIntensity", FresnelEffectIntensity);
    v("FresnelEffectTime", FresnelEffectTime);
    v("FresnelEffectMin", FresnelEffectMin);
    v("FresnelEffectMax", FresnelEffectMax);
    v("UnitSelectionBoundingBoxGrow", UnitSelectionBoundingBoxGrow);
    // The only container in the record. It starts empty, so code that indexes it by charge quality
    // must check its size when the asset supplies no colours.
    v("ChargingColor", ChargingColor);
    v("ArrowColorWinter", ArrowColorWinter);
  }
};

// The battle cameras' settings record (the resource
// "Battle/ClientBattleCameraSettings"): speeds, borders and framing of the
// main, zoom and victory cameras and the defeat shot. The constructor's
// values apply to every field the asset leaves out.
class ClientBattleCameraSetup : public engine::Component {
 public:
  float MainCameraSpeed = 0.3f;
  float MainCameraBorder = 0.3f;
  // Both reaches are stored as positive amounts, the negative side included: 23, not -23. Separate
  // fields allow a field of view that is not centred.
  float MainCameraWidthNeg = 23;
  float MainCameraWidthPos = 23;
  float ZoomCameraPanDamp = 3;
  float ZoomPanCameraSpeed = 0.05f;
  // The two extras are zero by default and so add nothing; they are adjustments on top of the
  // normal limits.
  float ZoomPanExtraBorder = 0;
  float ZoomPanExtraHeight = 0;
  float ZoomPanFlagsDisappear = 30;
  float ZoomCameraSpeed = 0.1f;
  float ZoomCameraDistance = 12;
  float ZoomCameraAngle = 10;
  // The sign matters: it chooses the direction of the turn, and the default is negative.
  float ZoomCameraTurn = -10;
  // Tune this together with the distance. At the default distance of 12, a field of 60 degrees
  // spans 2 * 12 * tan(30), about 13.9 units.
  float ZoomCameraFOV = 60;
  float ZoomCameraOffsetZ = 0;
  float VictoryCameraSpeed = 0.1f;
  // The start is farther away than the end, so the camera closes in from 8 to 4. Swapping the
  // values would make it draw back.
  float VictoryCameraDistanceStart = 8;
  float VictoryCameraDistanceEnd = 4;
  float VictoryCameraHeight = 0.5f;
  float VictoryCameraLookAt = 2.15f;
  // Half the zoom camera's field, for a tighter shot: it spans about 4.3 units at the starting
  // distance of 8 and about 2.1 at the final distance of 4.
  float VictoryCameraFOV = 30;
  // Integers, because these count soldiers, while the distance pair below is in floats. In both
  // pairs the minimum must stay no larger than the maximum.
  int32_t DefeatSoldiersMin = 10;
  int32_t DefeatSoldiersMax = 20;
  float DefeatDistanceMin = 2;
  float DefeatDistanceMax = 5;
  float SpritesMaxZoom = 0.85f;

  // Works as in the battle record, but the visitor meets only two types here: int32_t for the two
  // soldier counts and float for the rest.
  template <class V>
  void visit(V& v) {
    v("MainCameraSpeed", MainCameraSpeed);
    v("MainCameraBorder", MainCameraBorder);
    v("MainCameraWidthNeg", MainCameraWidthNeg);
    v("MainCameraWidthPos", MainCameraWidthPos);
    v("ZoomCameraPanDamp", ZoomCameraPanDamp);
    v("ZoomPanCameraSpeed", ZoomPanCameraSpeed);
    v("ZoomPanExtraBorder", ZoomPanExtraBorder);
    v("ZoomPanExtraHeight", ZoomPanExtraHeight);
    v("ZoomPanFlagsDisappear", ZoomPanFlagsDisappear);
    v("ZoomCameraSpeed", ZoomCameraSpeed);
    v("ZoomCameraDistance", ZoomCameraDistance);
    v("ZoomCameraAngle", ZoomCameraAngle);
    v("ZoomCameraTurn", ZoomCameraTurn);
    v("ZoomCameraFOV", ZoomCameraFOV);
    v("ZoomCameraOffsetZ", ZoomCameraOffsetZ);
    v("VictoryCameraSpeed", VictoryCameraSpeed);
    v("VictoryCameraDistanceStart", VictoryCameraDistanceStart);
    v("VictoryCameraDistanceEnd", VictoryCameraDistanceEnd);
    v("VictoryCameraHeight", VictoryCameraHeight);
    v("VictoryCameraLookAt", VictoryCameraLookAt);
    v("VictoryCameraFOV", VictoryCameraFOV);
    v("DefeatSoldiersMin", DefeatSoldiersMin);
    v("DefeatSoldiersMax", DefeatSoldiersMax);
    v("DefeatDistanceMin", DefeatDistanceMin);
    v("DefeatDistanceMax", DefeatDistanceMax);
    v("SpritesMaxZoom", SpritesMaxZoom);
  }
};

// The battlefield wind's gusts by season (the resource
// "Battle/ClientBattleWindSettings"): x the largest gust magnitude, y the
// largest change of heading per gust in degrees, z the shortest and w the
// longest gust in seconds. The constructor's values apply to every field
// the asset leaves out.
class ClientBattleWindSetup : public engine::Component {
 public:
  // By default an autumn gust has a magnitude of at most 1, turns the heading by at most 45
  // degrees and lasts from 0.5 to 2 seconds. In each season z must not exceed w, as they are the
  // two ends of a duration range.
  engine::Vector4 Autumn{1, 45, 0.5f, 2};
  engine::Vector4 Spring{0.7f, 35, 0.5f, 3};
  engine::Vector4 Summer{0.5f, 25, 0.5f, 2};
  // The strongest default gusts: up to 1.5, three times summer's 0.5.
  engine::Vector4 Winter{1.5f, 45, 0.5f, 3};

  // The season's gusts; none for a season outside the four.
  const engine::Vector4* Gust(SeasonType season) const;

  // Each season goes to the visitor as one Vector4 under one key, so the order of its four numbers
  // is part of the asset format.
  template <class V>
  void visit(V& v) {
    v("Autumn", Autumn);
    v("Spring", Spring);
    v("Summer", Summer);
    v("Winter", Winter);
  }
};

}  // namespace ZarizadirEzoder
