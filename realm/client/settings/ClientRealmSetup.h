/*
 * Holds tunable values with their defaults and lets a visitor walk them by name. Every record has
 * a visit template that hands its fields over together with text keys, and the interface settings
 * pass their nested records on whole so that those can be walked in turn. The selection heights
 * grow from a single macro list that produces the members, the visitor keys and the by-name
 * search, and HexSelectionHeight uses that search to turn a cell type into a height. Nothing here
 * checks ranges, so values reach their users exactly as they were set.
 */
#pragma once
// The realm's own settings components: the realm settings (resend interval,
// camera minimums, render sections, crest flag materials) and the realm
// interface settings (templates, colours, selection heights and the records
// of a few panels). Authored as settings assets and instantiated by the realm
// scene controller once per run.
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/core/prefab.h"
#include "engine/render/material.h"
#include "tuning/GridCellType.h"

namespace ZarizadirEzoder {

// A new setting needs two edits here: a member with an initialiser, which is its value when
// nothing else sets it, and a line in visit, without which visitors cannot see it.
class ClientRealmSetup : public engine::Component {
 public:
  // Whole seconds, so an interval such as 2.5 cannot be expressed without changing the type.
  int32_t ResendMessageSeconds = 4;
  float CameraMinimumDistance = 10;
  float CameraMinimumAngle = 20;
  int32_t RenderSectionCellCountX = 5;
  float BatchedModelsScale = 1;
  int32_t BatchMaxVertexCount = 65000;
  engine::AssetRef<engine::Material> CrestFlagsMaterial;
  engine::AssetRef<engine::Material> CrestFlagsCompositeMaterial;

  // Constant false, so code that asks always takes its non-editing path. It is not a field, and
  // visitors never see it.
  bool EditMode() const { return false; }

  template <class V>
  void visit(V& v) {
    // Members are passed as modifiable references, so this one list can serve a visitor that reads
    // the values as well as one that fills them in. The key is the member's name, letter for
    // letter.
    v("ResendMessageSeconds", ResendMessageSeconds);
    v("CameraMinimumDistance", CameraMinimumDistance);
    v("CameraMinimumAngle", CameraMinimumAngle);
    v("RenderSectionCellCountX", RenderSectionCellCountX);
    v("BatchedModelsScale", BatchedModelsScale);
    v("BatchMaxVertexCount", BatchMaxVertexCount);
    v("CrestFlagsMaterial", CrestFlagsMaterial);
    v("CrestFlagsCompositeMaterial", CrestFlagsCompositeMaterial);
  }
};

// The pacing of the post-battle panel's animation, in seconds and scales.
struct BattleResultsSettings {
  // These defaults stand on their own: a record that nothing fills in still has a complete set of
  // timings and scales.
  float InitialDelay = 1;
  float LightUpWait = 1;
  // The time fields are fractional seconds, so 0.1 is a tenth of a second.
  float XPUnitCountTime = 0.1f;
  float XPMaxCountTime = 1;
  float XPBounceScale = 2;
  float XPBounceTime = 1;
  float RewardUnitCountTime = 0.1f;
  float RewardMaxCountTime = 1;
  float RewardBlingTime = 0.1f;
  // A factor, not a duration: 1.25 is a quarter above normal size.
  float RewardScale = 1.25f;
  float RewardBlingScaleMore = 0.125f;
  float RewardBlingRotate = 45;
  float RewardBlingAlpha = 0.5f;
  float MedalsChangeTime = 1;
  float MedalsExplodeSpeed = 3200;

  template <class V>
  void visit(V& v) {
    // The keys carry no prefix for the record. The owner supplies that level by visiting the whole
    // record under its own key, so the same short key can appear in another record without a
    // clash.
    v("InitialDelay", InitialDelay);
    v("LightUpWait", LightUpWait);
    v("XPUnitCountTime", XPUnitCountTime);
    v("XPMaxCountTime", XPMaxCountTime);
    v("XPBounceScale", XPBounceScale);
    v("XPBounceTime", XPBounceTime);
    v("RewardUnitCountTime", RewardUnitCountTime);
    v("RewardMaxCountTime", RewardMaxCountTime);
    v("RewardBlingTime", RewardBlingTime);
    v("RewardScale", RewardScale);
    v("RewardBlingScaleMore", RewardBlingScaleMore);
    v("RewardBlingRotate", RewardBlingRotate);
    v("RewardBlingAlpha", RewardBlingAlpha);
    v("MedalsChangeTime", MedalsChangeTime);
    v("MedalsExplodeSpeed", MedalsExplodeSpeed);
  }
};

// Scales and heights of the building-upgrade dialog's model scene.
struct UpgradePanelSettings {
  // The fields come in pairs, one for the castle and one for everything else. By default a castle
  // gets scale 0.75 and height 4 where other models keep scale 1 and height 0, so a change to one
  // side usually needs a look at the other.
  float CastleScale = 0.75f;
  float NonCastleScale = 1;
  float CastleY = 4;
  float NonCastleY = 0;
  float CastleSceneY = -25;
  float NonCastleSceneY = -3;

  template <class V>
  void visit(V& v) {
    v("CastleScale", CastleScale);
    v("NonCastleScale", NonCastleScale);
    v("CastleY", CastleY);
    v("NonCastleY", NonCastleY);
    v("CastleSceneY", CastleSceneY);
    v("NonCastleSceneY", NonCastleSceneY);
  }
};

// One step of the tutorial's cell highlight colour cycle.
struct HighlightColorSequence {
  // Zero until set, so a step added without a time has no duration of its own.
  float TweenTime = 0;
  engine::Color ColorA;
  engine::Color ColorB;

  template <class V>
  void visit(V& v) {
    // Called once per step when the owner's sequence is walked; the steps themselves carry no
    // index, and their order is that of the vector holding them.
    v("TweenTime", TweenTime);
    v("ColorA", ColorA);
    v("ColorB", ColorB);
  }
};

// Height of the selection marker over a cell, one field per cell kind.
// clang-format off
#define ZARIZADIR_HEX_SELECTOR_HEIGHT_FIELDS(F)                                                               \
  F(Clearing) F(Tomb) F(GoldDeposit) F(SilverDeposit) F(CoalDeposit) F(StoneDeposit) F(Barren) F(Riverbed)     \
  F(Grass) F(PineForest) F(DecidForest) F(Crop) F(Base) F(Farm) F(WoodCutter) F(Digsite) F(Quarry)             \
  F(DecidStumps) F(PineStumps) F(Ruins) F(RuinsDemolition) F(Tavern) F(Church) F(Market) F(Blacksmith)         \
  F(Slums) F(Houses) F(Mansions) F(StoreHouse) F(SheepFarm) F(CattleFarm) F(FishingBoat) F(Barracks)           \
  F(VikingBarracks) F(VikingOutpost) F(ArcheryRange) F(Stables) F(KnightsQuarters) F(Workshop) F(Path) F(Wall) \
  F(Dam) F(Bridge) F(Harbour) F(Fish) F(EnemyTower) F(EnemyTowerBase) F(Raising) F(Lowering) F(LandFill)       \
  F(Count) F(Sand) F(Sea) F(BanditCamp) F(InvaderCamp) F(RaiderCamp) F(NaturalFood) F(NaturalStone)            \
  F(NaturalSilver) F(NaturalWood) F(HuntingBears) F(HuntingBoars) F(HuntingWolves)
// clang-format on

struct HexSelectorHeights {
// Turns each name in the list into a float member that starts at 0, so F(Crop) becomes a member
// Crop. Adding a name to the list is enough to give it a member, a visitor key and a place in
// Find; nothing else has to be edited.
#define ZARIZADIR_HEX_SELECTOR_MEMBER_(name) float name = 0;
  // The helper macro is undefined right after its use, so it does not leak into the files that
  // include this header.
  ZARIZADIR_HEX_SELECTOR_HEIGHT_FIELDS(ZARIZADIR_HEX_SELECTOR_MEMBER_)
#undef ZARIZADIR_HEX_SELECTOR_MEMBER_

  template <class V>
  void visit(V& v) {
// The # operator turns the name into text, so F(Crop) becomes a call with the key "Crop" and the
// member Crop. Key and member therefore cannot drift apart, but renaming an entry renames its key
// too.
#define ZARIZADIR_HEX_SELECTOR_VISIT_(name) v(#name, name);
    // Fields are visited in list order, which is also their order in memory.
    ZARIZADIR_HEX_SELECTOR_HEIGHT_FIELDS(ZARIZADIR_HEX_SELECTOR_VISIT_)
#undef ZARIZADIR_HEX_SELECTOR_VISIT_
  }

  // The field of that name; null when the record has none.
  const float* Find(std::string_view name) const;
};

// Almost pure data: the one operation, HexSelectionHeight, reads the nested heights record. The
// templates and materials are held as asset references, while colours, sizes and times are held by
// value.
class ClientRealmUISetup : public engine::Component {
 public:
  using Template = engine::AssetRef<engine::Prefab>;

  // The type is written with its namespace because the member has the same name. Inside this class
  // the plain name means the member, so the qualification has to stay.
  ZarizadirEzoder::BattleResultsSettings BattleResultsSettings;
  Template OptionsButton;
  Template OptionsButtonSmall;
  // Empty by default, like the other lists in this class, so code that indexes one must check its
  // size first.
  std::vector<engine::Color> ConnectionPipColors;
  engine::Color CelebrationPVPCenterColor;
  engine::Color ResourceTextCappedColor;
  engine::Color ResourceTextNormalColor;
  std::vector<engine::Color> HeightArrowLevelColors;
  Template HeightDisplayArrowUp;
  Template HeightDisplayArrowDown;
  Template RegionPlateGridCellIconMoldex;
  Template WaterSourceBlockedGridCellIconMoldex;
  Template GridCellIconMoldex;
  Template WorkerAddedMoldex;
  Template PickupResouceValueMoldex;
  engine::AssetRef<engine::Material> AreaHighlightMaterial;
  engine::AssetRef<engine::Material> HeightLevelsMaterial;
  // The height level numbers start at zero and the panel flag at false, so they carry no useful
  // size or radius until they are filled in.
  float HeightLevelSize = 0;
  int32_t HeightLevelsRadius = 0;
  bool HeightLevelsVisiblePanel = false;
  Template SelectedCellHighlightModel;
  Template BonusCollected;
  Template DebugProductionLabel;
  // An integer width, unlike the float sizes and times elsewhere in this class.
  int32_t UIConstructionProgressBarWidth = 200;
  // The upper bounds of the duration bands exist only in the member names; no threshold is stored
  // here, so changing a band means changing the code that picks the colour.
  engine::Color UIConstructionProgressBarColourUpto1Hour;
  engine::Color UIConstructionProgressBarColourUpto8Hours;
  engine::Color UIConstructionProgressBarColourUpto1Day;
  engine::Color UIConstructionProgressBarColourInfinite;
  engine::Color FrozenProgressBarColour;
  // Held by value, so the pointers returned by Find lead into this component and must not outlive
  // it.
  ZarizadirEzoder::HexSelectorHeights HexSelectorHeights;
  Template TutorialHighlightMoldex;
  // The order of the elements is the order of the steps, and each element brings its own time and
  // its own two colours.
  std::vector<HighlightColorSequence> TutorialHighlightColorSequence;
  std::vector<engine::Color> SeasonPanelHeaderColourPairs;
  std::vector<engine::Color> SeasonPanelGoodBadColours;
  std::vector<engine::Color> BattleDifficultyColor;
  engine::Color ArmySetupPanelListHighlightColor;
  engine::Color ArmySetupPanelListUsedColor;
  engine::Color ArmySetupPanelListUnusedColor;
  engine::Color ArmySetupPanelListUsedFontColor;
  engine::Color ArmySetupPanelDropHighlightColor;
  engine::Color ArmySetupPanelDropUsedColor;
  // The drop animation's frequency and lengths default to zero, so code that divides by one of
  // them must allow for a value that was never set.
  float ArmySetupPanelDropHighlightFrequency = 0;
  float ArmySetupPanelDropHighlightAnimationLength = 0;
  float ArmySetupPanelDropHidingAnimationLength = 0;
  float ArmySetupPanelDropMovingAnimationLength = 0;
  // The only colour in this class with a default of its own, an opaque red; the others start as
  // whatever a default engine::Color is.
  engine::Color ArmySetupPanelInjuredColor{1, 0, 0, 1};
  engine::Color MastersListItemUnfulfilled;
  engine::Color MastersListItemFulfilling;
  engine::Color MastersListItemFulfilledButUnassigned;
  engine::Color MastersListItemAssigned;
  engine::Color MastersListItemSelected;
  engine::Color UnitCustomizationUpgradeAvalableColor;
  engine::Color QuestsCompletedBattleColor;
  engine::Color GlobalButtonDepressColor;
  float GlobalButtonDepressSeconds = 0;
  engine::Color CraftingFailedColor;
  engine::Color CraftingNormalColor;
  engine::Color CraftingGoodColor;
  engine::Color CraftingPerfectColor;
  ZarizadirEzoder::UpgradePanelSettings UpgradePanelSettings;

  // The selection marker height of the field named like the cell type; the
  // Grass height for a type without a field of its own (TownWall, None).
  float HexSelectionHeight(GridCellType type) const;

  template <class V>
  void visit(V& v) {
    // Passed as one value under one key; its fields are reached through the record's own visit,
    // one level down.
    v("BattleResultsSettings", BattleResultsSettings);
    v("OptionsButton", OptionsButton);
    v("OptionsButtonSmall", OptionsButtonSmall);
    v("ConnectionPipColors", ConnectionPipColors);
    v("CelebrationPVPCenterColor", CelebrationPVPCenterColor);
    v("ResourceTextCappedColor", ResourceTextCappedColor);
    v("ResourceTextNormalColor", ResourceTextNormalColor);
    v("HeightArrowLevelColors", HeightArrowLevelColors);
    v("HeightDisplayArrowUp", HeightDisplayArrowUp);
    v("HeightDisplayArrowDown", HeightDisplayArrowDown);
    v("RegionPlateGridCellIconMoldex", RegionPlateGridCellIconMoldex);
    v("WaterSourceBlockedGridCellIconMoldex", WaterSourceBlockedGridCellIconMoldex);
    v("GridCellIconMoldex", GridCellIconMoldex);
    v("WorkerAddedMoldex", WorkerAddedMoldex);
    // Key and member share this exact spelling. Changing the key alone would make it a different
    // name to any visitor that matches values by key.
    v("PickupResouceValueMoldex", PickupResouceValueMoldex);
    v("AreaHighlightMaterial", AreaHighlightMaterial);
    v("HeightLevelsMaterial", HeightLevelsMaterial);
    v("HeightLevelSize", HeightLevelSize);
    v("HeightLevelsRadius", HeightLevelsRadius);
    v("HeightLevelsVisiblePanel", HeightLevelsVisiblePanel);
    v("SelectedCellHighlightModel", SelectedCellHighlightModel);
    v("BonusCollected", BonusCollected);
    v("DebugProductionLabel", DebugProductionLabel);
    v("UIConstructionProgressBarWidth", UIConstructionProgressBarWidth);
    v("UIConstructionProgressBarColourUpto1Hour", UIConstructionProgressBarColourUpto1Hour);
    v("UIConstructionProgressBarColourUpto8Hours", UIConstructionProgressBarColourUpto8Hours);
    v("UIConstructionProgressBarColourUpto1Day", UIConstructionProgressBarColourUpto1Day);
    v("UIConstructionProgressBarColourInfinite", UIConstructionProgressBarColourInfinite);
    v("FrozenProgressBarColour", FrozenProgressBarColour);
    // The individual heights sit below this key under the names from the macro list, so a height
    // for a new cell kind needs no further line here.
    v("HexSelectorHeights", HexSelectorHeights);
    v("TutorialHighlightMoldex", TutorialHighlightMoldex);
    // A list of records: the vector goes over whole, and each step describes itself through
    // HighlightColorSequence's visit.
    v("TutorialHighlightColorSequence", TutorialHighlightColorSequence);
    v("SeasonPanelHeaderColourPairs", SeasonPanelHeaderColourPairs);
    v("SeasonPanelGoodBadColours", SeasonPanelGoodBadColours);
    v("BattleDifficultyColor", BattleDifficultyColor);
    v("ArmySetupPanelListHighlightColor", ArmySetupPanelListHighlightColor);
    v("ArmySetupPanelListUsedColor", ArmySetupPanelListUsedColor);
    v("ArmySetupPanelListUnusedColor", ArmySetupPanelListUnusedColor);
    v("ArmySetupPanelListUsedFontColor", ArmySetupPanelListUsedFontColor);
    v("ArmySetupPanelDropHighlightColor", ArmySetupPanelDropHighlightColor);
    v("ArmySetupPanelDropUsedColor", ArmySetupPanelDropUsedColor);
    v("ArmySetupPanelDropHighlightFrequency", ArmySetupPanelDropHighlightFrequency);
    v("ArmySetupPanelDropHighlightAnimationLength", ArmySetupPanelDropHighlightAnimationLength);
    v("ArmySetupPanelDropHidingAnimationLength", ArmySetupPanelDropHidingAnimationLength);
    v("ArmySetupPanelDropMovingAnimationLength", ArmySetupPanelDropMovingAnimationLength);
    v("ArmySetupPanelInjuredColor", ArmySetupPanelInjuredColor);
    v("MastersListItemUnfulfilled", MastersListItemUnfulfilled);
    v("MastersListItemFulfilling", MastersListItemFulfilling);
    v("MastersListItemFulfilledButUnassigned", MastersListItemFulfilledButUnassigned);
    v("MastersListItemAssigned", MastersListItemAssigned);
    v("MastersListItemSelected", MastersListItemSelected);
    v("UnitCustomizationUpgradeAvalableColor", UnitCustomizationUpgradeAvalableColor);
    v("QuestsCompletedBattleColor", QuestsCompletedBattleColor);
    v("GlobalButtonDepressColor", GlobalButtonDepressColor);
    v("GlobalButtonDepressSeconds", GlobalButtonDepressSeconds);
    v("CraftingFailedColor", CraftingFailedColor);
    v("CraftingNormalColor", CraftingNormalColor);
    v("CraftingGoodColor", CraftingGoodColor);
    v("CraftingPerfectColor", CraftingPerfectColor);
    // The last nested record; like the others, it can gain a field without a change to this
    // function.
    v("UpgradePanelSettings", UpgradePanelSettings);
  }
};

}  // namespace ZarizadirEzoder
