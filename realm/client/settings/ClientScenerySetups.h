/*
 * Declares data components whose fields a visitor reaches by name, with one lookup for bridge
 * pieces. Vegetation and bank contour are each split in two: one component holds the numbers and
 * colours, its Quality partner the model lists, so models can differ by quality while chances and
 * scales stay the same. The two halves hold no link to each other, so a reader has to bring both
 * together. A field keeps its initialiser until a visitor writes to it.
 */
#pragma once
// The season's scenery settings: vegetation placement and its models, the
// bank contour's reeds and boulders, and the bridge pieces. Instantiated per
// season with the other season settings; values come with the assets.
#include <cstdint>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/core/prefab.h"
#include "engine/render/material.h"

namespace ZarizadirEzoder {

// "Realm/Seasons/<season>/ClientVegetationSettings".
class ClientVegetationSetup : public engine::Component {
 public:
  // Fields ending in Percent are on a scale of 0 to 100, not 0 to 1: a chance of 80 is 0.8 as a
  // fraction, and a variation of 5 on a scale factor of 1.2 is 0.06.
  int32_t VegetationPointsPerCell = 5;
  float VegetationPointsRotation = 30;
  float VegetationPointsPositionRandomPercent = 25;
  float OwnCellVegetationBoostPercent = 0;
  float ForestScaleFactor = 1;
  float ForestMaximumScale = 2;
  float ForestTreeChancePercent = 80;
  // Not the other half of the tree chance above: both default to 80, which adds up to more than
  // 100, so they are separate percents and not shares of one total.
  float ForestPineTreeChancePercent = 80;
  bool ForestTreeFlip = true;
  float ForestTreeScaleVariationPercent = 5;
  float ForestMaximumLevelForBushesPercent = 50;
  float ForestBushChancePercent = 50;
  float GrassFeatureChancePercent = 3;
  float GrassFeatureIsBushChancePercent = 20;
  // Indices count from zero, so a start of 10 needs a list of at least 11 models. The rock lists
  // are in ClientVegetationSetupQuality, so check this number whenever one of them is shortened.
  int32_t GrassRockModelStartIndex = 10;
  float BushScaleFactor = 1;
  float BushScaleVariationPercent = 5;
  bool BushFlip = true;
  float RockScaleFactor = 1.2f;
  float RockScaleVariationPercent = 5;
  bool RockFlip = true;
  // Wheat defaults to no size variation and no flip, where trees, bushes and rocks have 5 percent
  // and a flip.
  float WheatScaleFactor = 1;
  float WheatChancePercent = 95;
  float WheatScaleVariationPercent = 0;
  bool WheatFlip = false;
  float StumpScaleFactor = 1;
  float StumpChancePercent = 90;
  float StumpScaleVariationPercent = 5;
  bool StumpFlip = false;
  // The sand set repeats the grass, bush and rock defaults number for number, and so does the
  // barren set below. They are separate fields, so a change to one kind of ground leaves the other
  // two as they were.
  float SandFeatureChancePercent = 3;
  float SandFeatureIsBushChancePercent = 20;
  int32_t SandRockModelStartIndex = 10;
  float SandBushScaleFactor = 1;
  float SandBushScaleVariationPercent = 5;
  bool SandBushFlip = true;
  float SandRockScaleFactor = 1.2f;
  float SandRockScaleVariationPercent = 5;
  bool SandRockFlip = true;
  float BarrenFeatureChancePercent = 3;
  float BarrenFeatureIsBushChancePercent = 20;
  int32_t BarrenRockModelStartIndex = 10;
  float BarrenBushScaleFactor = 1;
  float BarrenBushScaleVariationPercent = 5;
  bool BarrenBushFlip = true;
  float BarrenRockScaleFactor = 1.2f;
  float BarrenRockScaleVariationPercent = 5;
  bool BarrenRockFlip = true;
  // Colours and amounts come in pairs of lists under one name, all empty in a new component. The
  // two vectors are independent, so when a colour is added or removed, its amount must change with
  // it to keep the entries lined up.
  std::vector<engine::Color> DeciduousTreeVertexBlendColours;
  std::vector<float> DeciduousTreeVertexBlendAmounts;
  std::vector<engine::Color> PineTreeVertexBlendColours;
  std::vector<float> PineTreeVertexBlendAmounts;
  std::vector<engine::Color> BushVertexBlendColours;
  std::vector<float> BushVertexBlendAmounts;
  std::vector<engine::Color> RockVertexBlendColours;
  std::vector<float> RockVertexBlendAmounts;
  std::vector<engine::Color> WheatGrow1VertexBlendColours;
  std::vector<float> WheatGrow1VertexBlendAmounts;
  std::vector<engine::Color> WheatGrow2VertexBlendColours;
  std::vector<float> WheatGrow2VertexBlendAmounts;
  std::vector<engine::Color> WheatFullVertexBlendColours;
  std::vector<float> WheatFullVertexBlendAmounts;
  // Dead wheat has blend lists here and a fur colour in ClientVegetationSetupQuality, but no model
  // list of its own there.
  std::vector<engine::Color> WheatDeadVertexBlendColours;
  std::vector<float> WheatDeadVertexBlendAmounts;
  std::vector<engine::Color> PineStumpVertexBlendColours;
  std::vector<float> PineStumpVertexBlendAmounts;
  std::vector<engine::Color> DeciduousStumpVertexBlendColours;
  std::vector<float> DeciduousStumpVertexBlendAmounts;
  std::vector<engine::Color> SandBushVertexBlendColours;
  std::vector<float> SandBushVertexBlendAmounts;
  std::vector<engine::Color> SandRockVertexBlendColours;
  std::vector<float> SandRockVertexBlendAmounts;
  std::vector<engine::Color> BarrenBushVertexBlendColours;
  std::vector<float> BarrenBushVertexBlendAmounts;
  std::vector<engine::Color> BarrenRockVertexBlendColours;
  std::vector<float> BarrenRockVertexBlendAmounts;
  float WaterLillyRadius = 0.4f;
  // Two floats with the smaller first, 5 in x and 10 in y. Code that wants a whole count has to
  // convert them.
  engine::Vector2 WaterLillyAmount{5, 10};
  float WaterLillyReedRadius = 0.5f;
  engine::Vector2 WaterLillyReedAmount{15, 20};

  // The key is the member's name exactly as spelled, odd spellings included, so a visitor that
  // finds values by key misses a field whose key is changed on one side only. A new field must be
  // added here too, or no visitor sees it and it keeps its initialiser.
  template <class V>
  void visit(V& v) {
    v("VegetationPointsPerCell", VegetationPointsPerCell);
    v("VegetationPointsRotation", VegetationPointsRotation);
    v("VegetationPointsPositionRandomPercent", VegetationPointsPositionRandomPercent);
    v("OwnCellVegetationBoostPercent", OwnCellVegetationBoostPercent);
    v("ForestScaleFactor", ForestScaleFactor);
    v("ForestMaximumScale", ForestMaximumScale);
    v("ForestTreeChancePercent", ForestTreeChancePercent);
    v("ForestPineTreeChancePercent", ForestPineTreeChancePercent);
    v("ForestTreeFlip", ForestTreeFlip);
    v("ForestTreeScaleVariationPercent", ForestTreeScaleVariationPercent);
    v("ForestMaximumLevelForBushesPercent", ForestMaximumLevelForBushesPercent);
    v("ForestBushChancePercent", ForestBushChancePercent);
    v("GrassFeatureChancePercent", GrassFeatureChancePercent);
    v("GrassFeatureIsBushChancePercent", GrassFeatureIsBushChancePercent);
    v("GrassRockModelStartIndex", GrassRockModelStartIndex);
    v("BushScaleFactor", BushScaleFactor);
    v("BushScaleVariationPercent", BushScaleVariationPercent);
    v("BushFlip", BushFlip);
    v("RockScaleFactor", RockScaleFactor);
    v("RockScaleVariationPercent", RockScaleVariationPercent);
    v("RockFlip", RockFlip);
    v("WheatScaleFactor", WheatScaleFactor);
    v("WheatChancePercent", WheatChancePercent);
    v("WheatScaleVariationPercent", WheatScaleVariationPercent);
    v("WheatFlip", WheatFlip);
    v("StumpScaleFactor", StumpScaleFactor);
    v("StumpChancePercent", StumpChancePercent);
    v("StumpScaleVariationPercent", StumpScaleVariationPercent);
    v("StumpFlip", StumpFlip);
    v("SandFeatureChancePercent", SandFeatureChancePercent);
    v("SandFeatureIsBushChancePercent", SandFeatureIsBushChancePercent);
    v("SandRockModelStartIndex", SandRockModelStartIndex);
    v("SandBushScaleFactor", SandBushScaleFactor);
    v("SandBushScaleVariationPercent", SandBushScaleVariationPercent);
    v("SandBushFlip", SandBushFlip);
    v("SandRockScaleFactor", SandRockScaleFactor);
    v("SandRockScaleVariationPercent", SandRockScaleVariationPercent);
    v("SandRockFlip", SandRockFlip);
    v("BarrenFeatureChancePercent", BarrenFeatureChancePercent);
    v("BarrenFeatureIsBushChancePercent", BarrenFeatureIsBushChancePercent);
    v("BarrenRockModelStartIndex", BarrenRockModelStartIndex);
    v("BarrenBushScaleFactor", BarrenBushScaleFactor);
    v("BarrenBushScaleVariationPercent", BarrenBushScaleVariationPercent);
    v("BarrenBushFlip", BarrenBushFlip);
    v("BarrenRockScaleFactor", BarrenRockScaleFactor);
    v("BarrenRockScaleVariationPercent", BarrenRockScaleVariationPercent);
    v("BarrenRockFlip", BarrenRockFlip);
    v("DeciduousTreeVertexBlendColours", DeciduousTreeVertexBlendColours);
    v("DeciduousTreeVertexBlendAmounts", DeciduousTreeVertexBlendAmounts);
    v("PineTreeVertexBlendColours", PineTreeVertexBlendColours);
    v("PineTreeVertexBlendAmounts", PineTreeVertexBlendAmounts);
    v("BushVertexBlendColours", BushVertexBlendColours);
    v("BushVertexBlendAmounts", BushVertexBlendAmounts);
    v("RockVertexBlendColours", RockVertexBlendColours);
    v("RockVertexBlendAmounts", RockVertexBlendAmounts);
    v("WheatGrow1VertexBlendColours", WheatGrow1VertexBlendColours);
    v("WheatGrow1VertexBlendAmounts", WheatGrow1VertexBlendAmounts);
    v("WheatGrow2VertexBlendColours", WheatGrow2VertexBlendColours);
    v("WheatGrow2VertexBlendAmounts", WheatGrow2VertexBlendAmounts);
    v("WheatFullVertexBlendColours", WheatFullVertexBlendColours);
    v("WheatFullVertexBlendAmounts", WheatFullVertexBlendAmounts);
    v("WheatDeadVertexBlendColours", WheatDeadVertexBlendColours);
    v("WheatDeadVertexBlendAmounts", WheatDeadVertexBlendAmounts);
    v("PineStumpVertexBlendColours", PineStumpVertexBlendColours);
    v("PineStumpVertexBlendAmounts", PineStumpVertexBlendAmounts);
    v("DeciduousStumpVertexBlendColours", DeciduousStumpVertexBlendColours);
    v("DeciduousStumpVertexBlendAmounts", DeciduousStumpVertexBlendAmounts);
    v("SandBushVertexBlendColours", SandBushVertexBlendColours);
    v("SandBushVertexBlendAmounts", SandBushVertexBlendAmounts);
    v("SandRockVertexBlendColours", SandRockVertexBlendColours);
    v("SandRockVertexBlendAmounts", SandRockVertexBlendAmounts);
    v("BarrenBushVertexBlendColours", BarrenBushVertexBlendColours);
    v("BarrenBushVertexBlendAmounts", BarrenBushVertexBlendAmounts);
    v("BarrenRockVertexBlendColours", BarrenRockVertexBlendColours);
    v("BarrenRockVertexBlendAmounts", BarrenRockVertexBlendAmounts);
    v("WaterLillyRadius", WaterLillyRadius);
    v("WaterLillyAmount", WaterLillyAmount);
    v("WaterLillyReedRadius", WaterLillyReedRadius);
    v("WaterLillyReedAmount", WaterLillyReedAmount);
  }
};

// "Realm/Seasons/<season>/ClientVegetationSettings HQ" or " LQ".
class ClientVegetationSetupQuality : public engine::Component {
 public:
  // Every model list starts empty, so code that picks an entry has to allow for there being none.
  std::vector<engine::AssetRef<engine::Prefab>> DeciduousTreeModels;
  std::vector<engine::AssetRef<engine::Prefab>> PineTreeModels;
  // The order of entries is part of the data: by the name the largest comes first, so a higher
  // index means a smaller model. A new model goes in at its size, not at the end, and shifts the
  // indices after it.
  std::vector<engine::AssetRef<engine::Prefab>> BushModelsInDescendingSize;
  std::vector<engine::AssetRef<engine::Prefab>> RockModelsInDescendingSize;
  std::vector<engine::AssetRef<engine::Prefab>> WheatGrow1Models;
  std::vector<engine::AssetRef<engine::Prefab>> WheatGrow2Models;
  std::vector<engine::AssetRef<engine::Prefab>> WheatFullModels;
  std::vector<engine::AssetRef<engine::Prefab>> PineStumpModels;
  std::vector<engine::AssetRef<engine::Prefab>> DeciduousStumpModels;
  std::vector<engine::AssetRef<engine::Prefab>> SandBushModelsInDescendingSize;
  std::vector<engine::AssetRef<engine::Prefab>> SandRockModelsInDescendingSize;
  std::vector<engine::AssetRef<engine::Prefab>> BarrenBushModelsInDescendingSize;
  std::vector<engine::AssetRef<engine::Prefab>> BarrenRockModelsInDescendingSize;
  // Holds prefabs, not sizes or a count, whatever the name suggests.
  std::vector<engine::AssetRef<engine::Prefab>> WaterLilliModelsSize;
  engine::AssetRef<engine::Material> WheatFurMaterial;
  // All six colours start as opaque white, so the wheat stages cannot be told apart by them until
  // values are written.
  engine::Color WheatFurColorFull = engine::Color(1, 1, 1, 1);
  engine::Color WheatFurColorGrowTall = engine::Color(1, 1, 1, 1);
  engine::Color WheatFurColorGrowSmall = engine::Color(1, 1, 1, 1);
  engine::Color WheatFurColorDead = engine::Color(1, 1, 1, 1);
  engine::Color WheatFurColorUp = engine::Color(1, 1, 1, 1);
  engine::Color WheatFurColorDown = engine::Color(1, 1, 1, 1);

  template <class V>
  void visit(V& v) {
    v("DeciduousTreeModels", DeciduousTreeModels);
    v("PineTreeModels", PineTreeModels);
    v("BushModelsInDescendingSize", BushModelsInDescendingSize);
    v("RockModelsInDescendingSize", RockModelsInDescendingSize);
    v("WheatGrow1Models", WheatGrow1Models);
    v("WheatGrow2Models", WheatGrow2Models);
    v("WheatFullModels", WheatFullModels);
    v("PineStumpModels", PineStumpModels);
    v("DeciduousStumpModels", DeciduousStumpModels);
    v("SandBushModelsInDescendingSize", SandBushModelsInDescendingSize);
    v("SandRockModelsInDescendingSize", SandRockModelsInDescendingSize);
    v("BarrenBushModelsInDescendingSize", BarrenBushModelsInDescendingSize);
    v("BarrenRockModelsInDescendingSize", BarrenRockModelsInDescendingSize);
    v("WaterLilliModelsSize", WaterLilliModelsSize);
    v("WheatFurMaterial", WheatFurMaterial);
    v("WheatFurColorFull", WheatFurColorFull);
    v("WheatFurColorGrowTall", WheatFurColorGrowTall);
    v("WheatFurColorGrowSmall", WheatFurColorGrowSmall);
    v("WheatFurColorDead", WheatFurColorDead);
    v("WheatFurColorUp", WheatFurColorUp);
    v("WheatFurColorDown", WheatFurColorDown);
  }
};

// "Realm/Seasons/<season>/ClientBankContourSettings".
class ClientBankContourSetup : public engine::Component {
 public:
  // Unlike most of the vegetation numbers, those here start at zero, so a component with no
  // authored values has zero scale for reeds and rocks alike.
  float BlankPercentage = 0;
  float ReedPercentage = 0;
  float MaximumReedRandomDisplacement = 0;
  float MaximumBoulderRandomDisplacement = 0;
  float ReedsOffsetFromWater = 0;
  float BoulderOffsetFromWater = 0;
  // Zero until written, so code that divides an edge by it must rule out zero first.
  int32_t EdgeSubdivisions = 0;
  float NoiseScale = 0;
  // Reeds have separate ranges for X and Y, so the two axes can be scaled apart, while rocks have
  // a single range. Nothing here keeps a minimum below its maximum; the authored values have to.
  float MinReedScaleX = 0;
  float MaxReedScaleX = 0;
  float MinReedScaleY = 0;
  float MaxReedScaleY = 0;
  float ReedOffsetY = 0;
  float MinRockScale = 0;
  float MaxRockScale = 0;
  // Both colours of each A and B pair start white, so a blend between them is white at any point
  // until one is changed.
  engine::Color RockColorA = engine::Color(1, 1, 1, 1);
  engine::Color RockColorB = engine::Color(1, 1, 1, 1);
  engine::Color ReedsColorA = engine::Color(1, 1, 1, 1);
  engine::Color ReedsColorB = engine::Color(1, 1, 1, 1);

  template <class V>
  void visit(V& v) {
    v("BlankPercentage", BlankPercentage);
    v("ReedPercentage", ReedPercentage);
    v("MaximumReedRandomDisplacement", MaximumReedRandomDisplacement);
    v("MaximumBoulderRandomDisplacement", MaximumBoulderRandomDisplacement);
    v("ReedsOffsetFromWater", ReedsOffsetFromWater);
    v("BoulderOffsetFromWater", BoulderOffsetFromWater);
    v("EdgeSubdivisions", EdgeSubdivisions);
    v("NoiseScale", NoiseScale);
    v("MinReedScaleX", MinReedScaleX);
    v("MaxReedScaleX", MaxReedScaleX);
    v("MinReedScaleY", MinReedScaleY);
    v("MaxReedScaleY", MaxReedScaleY);
    v("ReedOffsetY", ReedOffsetY);
    v("MinRockScale", MinRockScale);
    v("MaxRockScale", MaxRockScale);
    v("RockColorA", RockColorA);
    v("RockColorB", RockColorB);
    v("ReedsColorA", ReedsColorA);
    v("ReedsColorB", ReedsColorB);
  }
};

// "Realm/Seasons/<season>/ClientBankContourSettings HQ" or " LQ".
class ClientBankContourSetupQuality : public engine::Component {
 public:
  // The displacements, offsets and scales that go with these models are in ClientBankContourSetup,
  // which has no variant per quality.
  std::vector<engine::AssetRef<engine::Prefab>> ReedModels;
  std::vector<engine::AssetRef<engine::Prefab>> BoulderModels;

  template <class V>
  void visit(V& v) {
    v("ReedModels", ReedModels);
    v("BoulderModels", BoulderModels);
  }
};

// The pieces of a bridge; their templates come from the season's path settings.
enum class BridgePieceType : int32_t {
  // Zero, so a value-initialised BridgePieceType is None, for which GetBridgeMoldex gives a null
  // pointer.
  None = 0,
  OnePiece = 1,
  Start = 2,
  Middle = 3,
  // From here on the value is not one more than the slot in BridgeSections: DoubleDisconnected is
  // 4 but uses slot 5, StartDisconnected is 5 and uses slot 3, MiddleDisconnected is 6 and uses
  // slot 4. Go through GetBridgeMoldex instead of subtracting 1.
  DoubleDisconnected = 4,
  StartDisconnected = 5,
  MiddleDisconnected = 6,
};

// The season's bridge pieces at one quality ("Realm/Seasons/<season>/ClientPathSettings HQ").
class ClientPathSetupQuality : public engine::Component {
 public:
  // One slot for each piece other than None. A new piece needs a higher count, a case in
  // GetBridgeMoldex and an entry in the authored list.
  static constexpr size_t BridgeSectionCount = 6;

  // The slot order is OnePiece, Start, Middle, StartDisconnected, MiddleDisconnected,
  // DoubleDisconnected. The vector starts with six default references, so each slot exists before
  // an asset is set, but a visitor can replace it with a list of another length.
  std::vector<engine::AssetRef<engine::Prefab>> BridgeSections = std::vector<engine::AssetRef<engine::Prefab>>(BridgeSectionCount);
  // The towers are fields of their own; no BridgePieceType leads to them.
  engine::AssetRef<engine::Prefab> BridgeTower;
  engine::AssetRef<engine::Prefab> BridgeTowerArch;

  // The template of a piece; none for None, another value or a missing entry.
  engine::Prefab* GetBridgeMoldex(BridgePieceType piece) const;

  // The sections go in as one list under one key, so a piece is known by its position alone:
  // swapping two entries in the asset swaps two bridge pieces with no error.
  template <class V>
  void visit(V& v) {
    v("BridgeSections", BridgeSections);
    v("BridgeTower", BridgeTower);
    v("BridgeTowerArch", BridgeTowerArch);
  }
};

}  // namespace ZarizadirEzoder
