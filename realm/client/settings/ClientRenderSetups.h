#pragma once
// The render settings components of the realm: a season's fog and ambient
// light, a season's terrain material with its low-quality texture slots and
// colours, the water numbers and a water quality's colours, materials and
// templates, and two wall and town model sets kept from an earlier scheme.
// Their values are authored with the game's assets; the member initialisers
// are the defaults of a new component.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/core/prefab.h"
#include "engine/render/light.h"
#include "engine/render/material.h"
#include "engine/render/texture.h"
#include "realm/client/settings/ClientSceneSetups.h"

namespace ZarizadirEzoder {

// Fog and ambient light of one season ("Realm/Seasons/<season>/ClientRenderSettings").
class ClientRenderSetup : public engine::Component {
 public:
  bool Fog = false;
  engine::Color FogColor{0.5f, 0.5f, 0.5f, 1};
  engine::FogMode FogMode = engine::FogMode::exponential_squared;
  float FogDensity = 0.01f;
  float LinearFogStart = 0;
  float LinearFogEnd = 300;
  engine::Color AmbientColor{0.9f, 0.9f, 0.9f, 1};

  // Into the active scene's render settings; fog only when both the caller
  // (the quality's fog flag) and the season want it.
  void ApplySettings(bool fog) const;

  template <class V>
  void visit(V& v) {
    v("Fog", Fog);
    v("FogColor", FogColor);
    v("FogMode", FogMode);
    v("FogDensity", FogDensity);
    v("LinearFogStart", LinearFogStart);
    v("LinearFogEnd", LinearFogEnd);
    v("AmbientColor", AmbientColor);
  }
};

// A season's terrain material ("Realm/Seasons/<season>/ClientTerrainMaterial HQ"
// or " LQ"): the material of every section's ground, the range of the dirt
// cells' mud weight, and per texture type its low-quality slot (0..3) and colour.
class ClientTerrainMaterialSetup : public engine::Component {
 public:
  engine::AssetRef<engine::Material> TerrainMaterial;
  engine::Vector2 MinMaxMudRandom{0, 0.5f};
  int32_t IndexDirt1 = 0;
  engine::Color ColorDirt1{0, 0, 0, 0};
  int32_t IndexDirt2 = 0;
  engine::Color ColorDirt2{0, 0, 0, 0};
  int32_t IndexDirt3 = 0;
  engine::Color ColorDirt3{0, 0, 0, 0};
  int32_t IndexDirt4 = 0;
  engine::Color ColorDirt4{0, 0, 0, 0};
  int32_t IndexDirt5 = 0;
  engine::Color ColorDirt5{0, 0, 0, 0};
  int32_t IndexDirtDark = 0;
  engine::Color ColorDirtDark{0, 0, 0, 0};
  int32_t IndexSand = 0;
  engine::Color ColorSand{0, 0, 0, 0};
  int32_t IndexCobbles = 0;
  engine::Color ColorCobbles{0, 0, 0, 0};
  int32_t IndexGrass1 = 0;
  engine::Color ColorGrass1{0, 0, 0, 0};
  int32_t IndexGrass2 = 0;
  engine::Color ColorGrass2{0, 0, 0, 0};
  int32_t IndexGrass3 = 0;
  engine::Color ColorGrass3{0, 0, 0, 0};
  int32_t IndexGrass4 = 0;
  engine::Color ColorGrass4{0, 0, 0, 0};
  int32_t IndexGrass5 = 0;
  engine::Color ColorGrass5{0, 0, 0, 0};
  int32_t IndexHighest = 0;
  engine::Color ColorHighest{0, 0, 0, 0};
  engine::Color ColorDeadGrass{0, 0, 0, 0};
  engine::AssetRef<engine::Texture2D> BorderTexture;

  // The slots and colours of the texture types Dirt1 .. Highest, in type order.
  std::array<int32_t, 14> Indices() const;
  std::array<engine::Color, 14> Colors() const;

  template <class V>
  void visit(V& v) {
    v("TerrainMaterial", TerrainMaterial);
    v("MinMaxMudRandom", MinMaxMudRandom);
    v("IndexDirt1", IndexDirt1);
    v("ColorDirt1", ColorDirt1);
    v("IndexDirt2", IndexDirt2);
    v("ColorDirt2", ColorDirt2);
    v("IndexDirt3", IndexDirt3);
    v("ColorDirt3", ColorDirt3);
    v("IndexDirt4", IndexDirt4);
    v("ColorDirt4", ColorDirt4);
    v("IndexDirt5", IndexDirt5);
    v("ColorDirt5", ColorDirt5);
    v("IndexDirtDark", IndexDirtDark);
    v("ColorDirtDark", ColorDirtDark);
    v("IndexSand", IndexSand);
    v("ColorSand", ColorSand);
    v("IndexCobbles", IndexCobbles);
    v("ColorCobbles", ColorCobbles);
    v("IndexGrass1", IndexGrass1);
    v("ColorGrass1", ColorGrass1);
    v("IndexGrass2", IndexGrass2);
    v("ColorGrass2", ColorGrass2);
    v("IndexGrass3", IndexGrass3);
    v("ColorGrass3", ColorGrass3);
    v("IndexGrass4", IndexGrass4);
    v("ColorGrass4", ColorGrass4);
    v("IndexGrass5", IndexGrass5);
    v("ColorGrass5", ColorGrass5);
    v("IndexHighest", IndexHighest);
    v("ColorHighest", ColorHighest);
    v("ColorDeadGrass", ColorDeadGrass);
    v("BorderTexture", BorderTexture);
  }
};

// The numbers of the season's water drawing ("Realm/Seasons/<season>/ClientWaterSettings").
class ClientWaterSetup : public engine::Component {
 public:
  float DeepWaterColorStep = 0.04f;
  // Width of a river channel carved into the terrain.
  float RiverWidth = 6;
  // Spread of the channel's points.
  float RiverRandomness = 0;
  float WaterfallStraightOffsetHeight = 0.2f;
  float WaterfallOuterOffsetHeight = 0.2f;
  float WaterfallInnerOffsetHeight = 0.3f;
  float WaterfallOffset = 2;
  float WaterDeepScale = 0.75f;
  float WaterDeepEdgeScale = 1.25f;
  float WaterShallowEdgeScale = 1.25f;
  float WaterFallScale = 1.25f;
  float WaterFlyingScale = 1.5f;
  float SeaWaterEdgeScale = 1.4f;
  float WaterSeaColorDistance = 0;
  int32_t WaterToleranceBetweenPlanes = 1;

  template <class V>
  void visit(V& v) {
    v("DeepWaterColorStep", DeepWaterColorStep);
    v("RiverWidth", RiverWidth);
    v("RiverRandomness", RiverRandomness);
    v("WaterfallStraightOffsetHeight", WaterfallStraightOffsetHeight);
    v("WaterfallOuterOffsetHeight", WaterfallOuterOffsetHeight);
    v("WaterfallInnerOffsetHeight", WaterfallInnerOffsetHeight);
    v("WaterfallOffset", WaterfallOffset);
    v("WaterDeepScale", WaterDeepScale);
    v("WaterDeepEdgeScale", WaterDeepEdgeScale);
    v("WaterShallowEdgeScale", WaterShallowEdgeScale);
    v("WaterFallScale", WaterFallScale);
    v("WaterFlyingScale", WaterFlyingScale);
    v("SeaWaterEdgeScale", SeaWaterEdgeScale);
    v("WaterSeaColorDistance", WaterSeaColorDistance);
    v("WaterToleranceBetweenPlanes", WaterToleranceBetweenPlanes);
  }
};

// Colours, materials and templates of one water quality
// ("Realm/Seasons/<season>/ClientWaterSettings LQ Batch", " HQ" or " MQ").
class ClientWaterSetupQuality : public engine::Component {
 public:
  engine::Color WaterDeepColor{0, 0, 0, 0};
  engine::Color WaterDeepColorDeep{0, 0, 0, 0};
  engine::Color WaterBankColor{0, 0, 0, 0};
  engine::Color WaterFallColor{0, 0, 0, 0};
  engine::Color WaterShallowColor{0, 0, 0, 0};
  engine::Color SeaWaterShallowColor{0, 0, 0, 0};
  engine::Color WaterSeaColorSummer{0, 0, 0, 0};
  engine::AssetRef<engine::Material> WaterMaterial;
  engine::AssetRef<engine::Material> WaterWavesMaterial;
  engine::AssetRef<engine::Material> MaterialSkyReflection;
  engine::AssetRef<engine::Texture2D> TextureSkyReflection;
  engine::AssetRef<engine::Material> SeaWaterMaterial;
  engine::AssetRef<engine::Material> SeaWavesMaterial;
  engine::Color WetColor{0, 0, 0, 0};
  engine::AssetRef<engine::Material> WetMaterial;
  engine::Color WetGrassColorUp{0, 0, 0, 0};
  engine::Color WetGrassColorDown{0, 0, 0, 0};
  engine::AssetRef<engine::Material> WetGrassMaterial;
  std::vector<ModelTemplate> WaterfallOuterCornerMoldex;
  std::vector<ModelTemplate> WaterfallInnerCornerMoldex;
  std::vector<ModelTemplate> WaterfallStraightMoldex;

  template <class V>
  void visit(V& v) {
    v("WaterDeepColor", WaterDeepColor);
    v("WaterDeepColorDeep", WaterDeepColorDeep);
    v("WaterBankColor", WaterBankColor);
    v("WaterFallColor", WaterFallColor);
    v("WaterShallowColor", WaterShallowColor);
    v("SeaWaterShallowColor", SeaWaterShallowColor);
    v("WaterSeaColorSummer", WaterSeaColorSummer);
    v("WaterMaterial", WaterMaterial);
    v("WaterWavesMaterial", WaterWavesMaterial);
    v("MaterialSkyReflection", MaterialSkyReflection);
    v("TextureSkyReflection", TextureSkyReflection);
    v("SeaWaterMaterial", SeaWaterMaterial);
    v("SeaWavesMaterial", SeaWavesMaterial);
    v("WetColor", WetColor);
    v("WetMaterial", WetMaterial);
    v("WetGrassColorUp", WetGrassColorUp);
    v("WetGrassColorDown", WetGrassColorDown);
    v("WetGrassMaterial", WetGrassMaterial);
    v("WaterfallOuterCornerMoldex", WaterfallOuterCornerMoldex);
    v("WaterfallInnerCornerMoldex", WaterfallInnerCornerMoldex);
    v("WaterfallStraightMoldex", WaterfallStraightMoldex);
  }
};

// Wall model templates of an earlier perimeter scheme; the realm does not load it.
class ClientPerimetersSetup : public engine::Component {
 public:
  std::vector<ModelTemplate> SlopeVariationsE;
  ModelTemplate SlopeJoinTier1NW;
  ModelTemplate SlopeJoinTier1NWInverted;
  std::string ___ = "-------------------";
  std::vector<ModelTemplate> InnerWallVariationsE;
  ModelTemplate InnerWallJoinTier1NW;
  std::string ______ = "-------------------";
  std::vector<ModelTemplate> OuterWallVariationsE;
  ModelTemplate OuterWallJoinTier1NW;
  std::string _________ = "-------------------";
  std::vector<ModelTemplate> GatehouseWallVariations;
  ModelTemplate BridgeWallElevation;
  std::string __________ = "-------------------";
  std::vector<ModelTemplate> BarricadeVariationsE;
  std::vector<ModelTemplate> BarricadeJoins;

  template <class V>
  void visit(V& v) {
    v("SlopeVariationsE", SlopeVariationsE);
    v("SlopeJoinTier1NW", SlopeJoinTier1NW);
    v("SlopeJoinTier1NWInverted", SlopeJoinTier1NWInverted);
    v("___", ___);
    v("InnerWallVariationsE", InnerWallVariationsE);
    v("InnerWallJoinTier1NW", InnerWallJoinTier1NW);
    v("______", ______);
    v("OuterWallVariationsE", OuterWallVariationsE);
    v("OuterWallJoinTier1NW", OuterWallJoinTier1NW);
    v("_________", _________);
    v("GatehouseWallVariations", GatehouseWallVariations);
    v("BridgeWallElevation", BridgeWallElevation);
    v("__________", __________);
    v("BarricadeVariationsE", BarricadeVariationsE);
    v("BarricadeJoins", BarricadeJoins);
  }
};

// Town filler model templates of an earlier scheme; the realm does not load it.
class ClientTownSetup : public engine::Component {
 public:
  ModelTemplate SlumsSlumsNWSE;
  ModelTemplate SlumsSlumsWE;
  ModelTemplate SlumsSlumsSWNE;
  ModelTemplate SlumsHousesNWSE;
  ModelTemplate SlumsHousesWE;
  ModelTemplate SlumsHousesSWNE;
  ModelTemplate HousesHousesNWSE;
  ModelTemplate HousesHousesWE;
  ModelTemplate HousesHousesSWNE;
  ModelTemplate HousesMansionsNWSE;
  ModelTemplate HousesMansionsWE;
  ModelTemplate HousesMansionsSWNE;
  ModelTemplate MansionsMansionsNWSE;
  ModelTemplate MansionsMansionsWE;
  ModelTemplate MansionsMansionsSWNE;
  engine::AssetRef<engine::Texture2D> RuinsTexture;

  template <class V>
  void visit(V& v) {
    v("SlumsSlumsNWSE", SlumsSlumsNWSE);
    v("SlumsSlumsWE", SlumsSlumsWE);
    v("SlumsSlumsSWNE", SlumsSlumsSWNE);
    v("SlumsHousesNWSE", SlumsHousesNWSE);
    v("SlumsHousesWE", SlumsHousesWE);
    v("SlumsHousesSWNE", SlumsHousesSWNE);
    v("HousesHousesNWSE", HousesHousesNWSE);
    v("HousesHousesWE", HousesHousesWE);
    v("HousesHousesSWNE", HousesHousesSWNE);
    v("HousesMansionsNWSE", HousesMansionsNWSE);
    v("HousesMansionsWE", HousesMansionsWE);
    v("HousesMansionsSWNE", HousesMansionsSWNE);
    v("MansionsMansionsNWSE", MansionsMansionsNWSE);
    v("MansionsMansionsWE", MansionsMansionsWE);
    v("MansionsMansionsSWNE", MansionsMansionsSWNE);
    v("RuinsTexture", RuinsTexture);
  }
};

// The burning and the ruined town sets add nothing to the fields of the set.
class ClientTownSetupBurning : public ClientTownSetup {
 public:
  template <class V>
  void visit(V&) {}
};
class ClientTownSetupRuined : public ClientTownSetup {
 public:
  template <class V>
  void visit(V&) {}
};

}  // namespace ZarizadirEzoder
