/*
 * Keeps the quality choices as plain public fields that other code reads directly, such as
 * SetMaterialAlphaMode with HighQuality and Alpha2Passes. The enumerations come first, each built
 * from a value list that pairs names with fixed numbers. The visit method then presents the fields
 * one by one under their names, so that a visitor can read or fill the record without knowing its
 * layout. A new setting therefore needs both a field with a default and a line in visit.
 */
#pragma once
// The graphics quality record of one quality type: one authored settings
// asset per type ("Settings/Settings <type name>"), instantiated by the
// client under its settings holder. The member initialisers are the defaults
// of a new record.
#include <cstdint>

#include "engine/core/enum_names.h"
#include "engine/core/math.h"
#include "engine/core/object.h"

namespace ZarizadirEzoder {

// The graphics settings the quality record drives, with the values the
// engine's quality settings use for them.
#define ZARIZADIR_LIGHT_SHADOWS_VALUES(V, A) A(None, 0) A(Hard, 1) A(Soft, 2)
// The numbers are written out because they carry meaning and are not always a plain count:
// SkinWeights uses 1, 2 and 4. Nor do they run in one direction: WaterQualityType and
// ESoldiersQuality rise with quality, while ShadowResolution and EBattlefieldQuality start at 0
// with the best. Comparisons by number must take the direction of the enumeration at hand into
// account.
ENGINE_ENUM(LightShadows, int32_t, ZARIZADIR_LIGHT_SHADOWS_VALUES)
#define ZARIZADIR_SHADOW_PROJECTION_VALUES(V, A) A(CloseFit, 0) A(StableFit, 1)
ENGINE_ENUM(ShadowProjection, int32_t, ZARIZADIR_SHADOW_PROJECTION_VALUES)
#define ZARIZADIR_SKIN_WEIGHTS_VALUES(V, A) A(OneBone, 1) A(TwoBones, 2) A(FourBones, 4)
ENGINE_ENUM(SkinWeights, int32_t, ZARIZADIR_SKIN_WEIGHTS_VALUES)
#define ZARIZADIR_ANISOTROPIC_FILTERING_VALUES(V, A) A(Disable, 0) A(Enable, 1) A(ForceEnable, 2)
ENGINE_ENUM(AnisotropicFiltering, int32_t, ZARIZADIR_ANISOTROPIC_FILTERING_VALUES)

// The record's own enumerations.
#define PQS_WATER_QUALITY_VALUES(V, A) A(Low, 0) A(High, 1)
ENGINE_ENUM(PlatformQualitySettingsWaterQualityType, int32_t, PQS_WATER_QUALITY_VALUES)
#define PQS_SHADOW_RESOLUTION_VALUES(V, A) A(VeryHigh, 0) A(High, 1) A(Medium, 2) A(Low, 3)
ENGINE_ENUM(PlatformQualitySettingsShadowResolution, int32_t, PQS_SHADOW_RESOLUTION_VALUES)
#define PQS_BATTLEFIELD_QUALITY_VALUES(V, A) A(_HQ, 0) A(_MQ, 1) A(_LQ, 2)
ENGINE_ENUM(PlatformQualitySettingsEBattlefieldQuality, int32_t, PQS_BATTLEFIELD_QUALITY_VALUES)
#define PQS_SOLDIERS_QUALITY_VALUES(V, A) A(Low, 0) A(Medium, 1) A(High, 2)
ENGINE_ENUM(PlatformQualitySettingsESoldiersQuality, int32_t, PQS_SOLDIERS_QUALITY_VALUES)
#define PQS_SOLDIERS_TECH_VALUES(V, A) A(None, 0) A(SingleMesh, 1) A(Sprites, 2) A(SingleMeshEffect, 3)
ENGINE_ENUM(PlatformQualitySettingsESoldiersTech, int32_t, PQS_SOLDIERS_TECH_VALUES)

class PlatformQualitySettings : public engine::Component {
 public:
  using WaterQualityType = PlatformQualitySettingsWaterQualityType;
  using ShadowResolution = PlatformQualitySettingsShadowResolution;
  using EBattlefieldQuality = PlatformQualitySettingsEBattlefieldQuality;
  using ESoldiersQuality = PlatformQualitySettingsESoldiersQuality;
  using ESoldiersTech = PlatformQualitySettingsESoldiersTech;

  // The initialisers below apply until a visitor or other code assigns the field, so a setting
  // that is never assigned keeps its default.
  WaterQualityType WaterQuality = WaterQualityType::High;
  int32_t WaterReflectionTextureSize = 512;
  bool WaterReflection = false;
  bool WaterEdge = false;
  bool WaterGeometryEdge = true;
  bool DrawUnderWater = true;
  // When this is false, SetMaterialAlphaMode returns at once and materials keep the shader and
  // cut-off they came with.
  bool HighQuality = true;
  bool LowBatch = true;
  // Chooses the direction in which SetMaterialAlphaMode converts: true leads from Cutout to 2Pass,
  // false from 2Pass to Cutout. It has no effect there unless HighQuality is set.
  bool Alpha2Passes = true;
  // Also an input of GrassLowQA: together with GLES being false it makes the answer false whatever
  // GrassTab says.
  bool RealmTerrainHighQuality = true;
  bool RealmBorders = true;
  int32_t RealmTerrainSegments = 6;
  // When true, GrassLowQA depends on GrassTab alone, even with high-quality terrain.
  bool GLES = false;
  // Counts in GrassLowQA only if GLES is set or RealmTerrainHighQuality is off. With GLES true and
  // GrassTab false the result is true; with the defaults of this record it is false.
  bool GrassTab = false;
  bool RealmHighQualityParticles = true;
  bool WheatHighQuality = false;
  // One factor per season; the battle has its own four further down, so a change here leaves
  // battles as they are.
  float RealmAutumnLightIntensity = 1;
  float RealmSpringLightIntensity = 1;
  float RealmSummerLightIntensity = 1;
  float RealmWinterLightIntensity = 1;
  // The realm's shadow group. The battle repeats the same six settings under its own names, and
  // the two groups are independent.
  LightShadows RealmShadows = LightShadows::Soft;
  ShadowProjection RealmShadowsProyection = ShadowProjection::StableFit;
  float RealmShadowDistance = 750;
  int32_t RealmShadowCascades = 0;
  // The first three components rise from 0.061 through 0.097 to 0.177, and the last is 0.
  engine::Vector4 RealmShadowSplit{0.061f, 0.097f, 0.177f, 0};
  ShadowResolution RealmShadowResolution = ShadowResolution::High;
  bool RealmFog = true;
  // The battle's shadow group starts out different from the realm's in two places: the projection
  // is CloseFit instead of StableFit, and the distance is 300 instead of 750.
  LightShadows BattleShadows = LightShadows::Soft;
  ShadowProjection BattleShadowsProyection = ShadowProjection::CloseFit;
  float BattleShadowDistance = 300;
  int32_t BattleShadowCascades = 0;
  engine::Vector4 BattleShadowSplit{0.061f, 0.097f, 0.177f, 0};
  ShadowResolution BattleShadowResolution = ShadowResolution::High;
  float BattleAutumnLightIntensity = 1;
  float BattleSpringLightIntensity = 1;
  float BattleSummerLightIntensity = 1;
  float BattleWinterLightIntensity = 1;
  bool BattleFog = true;
  bool BattleAnimationHalfFrames = false;
  // The enumerator's number equals its bone count, so the default is 1, the lowest of the three.
  SkinWeights BlendWeights = SkinWeights::OneBone;
  int32_t MasterTextureLimit = 0;
  int32_t AntiAliasing = 0;
  AnisotropicFiltering Anisotropic = AnisotropicFiltering::Disable;
  bool CloudShadows = true;
  bool MQBattleHighAssets = false;
  bool MQBattleGrassAssets = false;
  // The default is number 0, the top of this enumeration, whereas the top of SoldiersQuality on
  // the next line is number 2.
  EBattlefieldQuality BattlefieldQuality = EBattlefieldQuality::_HQ;
  ESoldiersQuality SoldiersQuality = ESoldiersQuality::High;
  ESoldiersTech SoldiersTech = ESoldiersTech::None;
  int32_t CloudSlices = 1;
  bool PostProBloom = true;
  bool PostProScreenOverlay = true;
  bool PostProDepthOfField = true;
  bool PostProColorCorrectionCurves = false;
  bool PostProColorCorrectionLut = true;
  bool PostProContrastEnhance = true;
  bool PostProGlobalFog = true;
  engine::Vector2 RealmRenderSize{1, 1};
  engine::Vector2 BattleRenderSize{1, 1};
  engine::Vector2 SemaforeFPS{25, 30};

  // False for a record that is not for GLES and has high-quality realm
  // terrain; otherwise the negation of GrassTab.
  bool GrassLowQA() const { return (!GLES && RealmTerrainHighQuality) ? false : !GrassTab; }

  // Calls the visitor with a name and a modifiable reference for every field, in the order of
  // declaration. The visitor must accept bool, int32_t, float, Vector2, Vector4 and each
  // enumeration used above. The names are the field names letter for letter, including spellings
  // such as RealmShadowsProyection; changing a string on one side only would break the match with
  // data stored under the old name. GrassLowQA is computed from other fields and so is not
  // visited.
  template <class V>
  void visit(V& v) {
    v("WaterQuality", WaterQuality);
    v("WaterReflectionTextureSize", WaterReflectionTextureSize);
    v("WaterReflection", WaterReflection);
    v("WaterEdge", WaterEdge);
    v("WaterGeometryEdge", WaterGeometryEdge);
    v("DrawUnderWater", DrawUnderWater);
    v("HighQuality", HighQuality);
    v("LowBatch", LowBatch);
    v("Alpha2Passes", Alpha2Passes);
    v("RealmTerrainHighQuality", RealmTerrainHighQuality);
    v("RealmBorders", RealmBorders);
    v("RealmTerrainSegments", RealmTerrainSegments);
    v("GLES", GLES);
    v("GrassTab", GrassTab);
    v("RealmHighQualityParticles", RealmHighQualityParticles);
    v("WheatHighQuality", WheatHighQuality);
    v("RealmAutumnLightIntensity", RealmAutumnLightIntensity);
    v("RealmSpringLightIntensity", RealmSpringLightIntensity);
    v("RealmSummerLightIntensity", RealmSummerLightIntensity);
    v("RealmWinterLightIntensity", RealmWinterLightIntensity);
    v("RealmShadows", RealmShadows);
    v("RealmShadowsProyection", RealmShadowsProyection);
    v("RealmShadowDistance", RealmShadowDistance);
    v("RealmShadowCascades", RealmShadowCascades);
    v("RealmShadowSplit", RealmShadowSplit);
    v("RealmShadowResolution", RealmShadowResolution);
    v("RealmFog", RealmFog);
    v("BattleShadows", BattleShadows);
    v("BattleShadowsProyection", BattleShadowsProyection);
    v("BattleShadowDistance", BattleShadowDistance);
    v("BattleShadowCascades", BattleShadowCascades);
    v("BattleShadowSplit", BattleShadowSplit);
    v("BattleShadowResolution", BattleShadowResolution);
    v("BattleAutumnLightIntensity", BattleAutumnLightIntensity);
    v("BattleSpringLightIntensity", BattleSpringLightIntensity);
    v("BattleSummerLightIntensity", BattleSummerLightIntensity);
    v("BattleWinterLightIntensity", BattleWinterLightIntensity);
    v("BattleFog", BattleFog);
    v("BattleAnimationHalfFrames", BattleAnimationHalfFrames);
    v("BlendWeights", BlendWeights);
    v("MasterTextureLimit", MasterTextureLimit);
    v("AntiAliasing", AntiAliasing);
    v("Anisotropic", Anisotropic);
    v("CloudShadows", CloudShadows);
    v("MQBattleHighAssets", MQBattleHighAssets);
    v("MQBattleGrassAssets", MQBattleGrassAssets);
    v("BattlefieldQuality", BattlefieldQuality);
    v("SoldiersQuality", SoldiersQuality);
    v("SoldiersTech", SoldiersTech);
    v("CloudSlices", CloudSlices);
    v("PostProBloom", PostProBloom);
    v("PostProScreenOverlay", PostProScreenOverlay);
    v("PostProDepthOfField", PostProDepthOfField);
    v("PostProColorCorrectionCurves", PostProColorCorrectionCurves);
    v("PostProColorCorrectionLut", PostProColorCorrectionLut);
    v("PostProContrastEnhance", PostProContrastEnhance);
    v("PostProGlobalFog", PostProGlobalFog);
    v("RealmRenderSize", RealmRenderSize);
    v("BattleRenderSize", BattleRenderSize);
    v("SemaforeFPS", SemaforeFPS);
  }
};

}  // namespace ZarizadirEzoder
