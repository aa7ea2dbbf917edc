/*
 * Fills a panel strip that shows what a grid cell, or an animal on it, is doing, either as a timed
 * change (left icon, arrow with slider, right icon) or as one centre icon with a label. Find() has
 * to run first, because it resolves the widget handles that the other methods write to and read
 * from. ShowProgress() is the entry point: with timer details it fills the timed arrangement from
 * two lookup tables, one for sprite names and one for texts, and without them it hands over to
 * ShowWithoutTimer(). The widgets are reused from call to call, so both paths set section
 * visibility explicitly. The small readers at the end report the state back from the widgets, not
 * from stored copies.
 */
#include "ui/realm/CellProgressStrip.h"

#include <algorithm>
#include <cctype>

#include "realm/client/ClientRealm.h"
#include "realm/client/ClientRealmState.h"
#include "realm/client/settings/ClientRealmSetup.h"
#include "realm/grid/ClientGridCell.h"
#include "realm/model/GridCell.h"
#include "realm/rules/CellWork.h"
#include "realm/rules/SharedMobile.h"
#include "text/LocalizedStringID.h"
#include "ui/framework/Localize.h"
#include "ui/framework/TransformHelpers.h"
#include "ui/framework/VistraHelpers.h"
#include "ui/realm/SelectionItems.h"

namespace ZarizadirEzoder {

using GT = ::ZarizadirEzoder::GameTimerType;
using I = ::IconType;
using L = LocalizedStringID;
using T = ::GridCellType;
using A = ::CellActionType;

// The sprite is looked up by the enumerator's own name, so renaming an IconType value also changes
// which sprite is requested. None maps to an empty name instead of a sprite called "None".
std::string ProgressIconSpriteName(I icon) {
  if (icon == I::None) return "";
  return std::string(engine::EnumNames<I>::name(icon));
}

// Resource sprites follow a different naming scheme from the icons: a fixed prefix plus the
// lower-cased enumerator name. ResourceType::Wood, for example, becomes "RE_resource_wood",
// whereas I::Wood goes through ProgressIconSpriteName() and stays "Wood".
std::string ProgressResourceSpriteName(ResourceType resource) {
  std::string name(engine::EnumNames<ResourceType>::name(resource));
  // The lambda takes unsigned char because std::tolower has undefined behaviour for negative
  // values, which a plain char can hold.
  std::transform(name.begin(), name.end(), name.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return "RE_resource_" + name;
}

namespace {

// Looks a child up by name and wraps its component of type W. Inactive objects have to be
// included, since the strip hides its own sections and a lookup limited to active ones could miss
// them. A child that isn't found gives an empty handle, which the setters below treat as nothing
// to do.
template <class W>
engine::Handle<W> Widget(engine::Transform& root, std::string_view path) {
  engine::Transform* found = TransformHelpers::FindIncludingInactive(&root, path);
  return engine::Handle<W>(found ? found->scene_object()->template get_component<W>() : nullptr);
}

// Same lookup as Widget(), but it keeps the transform itself, so that a whole section can be shown
// or hidden and then searched for its own children.
engine::Handle<engine::Transform> Node(engine::Transform& root, std::string_view name) {
  return engine::Handle<engine::Transform>(TransformHelpers::FindIncludingInactive(&root, name));
}

// Handles are resolved with get() at the moment of use, and an empty one makes the call do
// nothing. A layout that lacks a section therefore still works, without that section. This
// non-template overload is the one chosen for transform handles.
void SetShown(const engine::Handle<engine::Transform>& node, bool shown) {
  if (engine::Transform* t = node.get()) VistraHelpers::SetActive(*t->scene_object(), shown);
}

// Switches the widget's scene object and not just the component, so whatever else sits on or under
// that object goes with it.
template <class W>
void SetShown(const engine::Handle<W>& widget, bool shown) {
  if (W* w = widget.get()) VistraHelpers::SetActive(*w->scene_object(), shown);
}

// Asks the widget's own object for its active flag and looks at no parent. A label can thus report
// true while the section around it is hidden. An empty handle counts as not shown.
template <class W>
bool Shown(const engine::Handle<W>& widget) {
  const W* w = widget.get();
  return w && w->scene_object()->self_active();
}

void SetSprite(const engine::Handle<engine::ui::Sprite>& sprite, const std::string& name) {
  if (engine::ui::Sprite* s = sprite.get()) s->set_sprite_name(name);
}

// Every text of the strip comes from the tables (times with their units too).
void SetText(const engine::Handle<engine::ui::Label>& label, const std::string& text) {
  if (engine::ui::Label* l = label.get()) l->set_localised_text(text);
}

}  // namespace

// Resolves the four sections first and then looks for the widgets inside their own section, so
// equal child names elsewhere in the panel can't be picked up by mistake. If a section is missing,
// its block is skipped and the widget handles belonging to it are left as they were.
void CellProgress::Find(engine::Transform& root) {
  LeftTransform = Node(root, "0Left");
  RightTransform = Node(root, "1Right");
  CenterTransform = Node(root, "2Center");
  ArrowTransform = Node(root, "3Arrow");
  if (engine::Transform* left = LeftTransform.get()) {
    IconLeft = Widget<engine::ui::Sprite>(*left, "IconLeft");
    IconFilterLeft = Widget<engine::ui::Sprite>(*left, "FilterLeft");
  }
  if (engine::Transform* right = RightTransform.get()) {
    IconRight = Widget<engine::ui::Sprite>(*right, "IconRight");
    IconFilterRight = Widget<engine::ui::Sprite>(*right, "FilterRight");
  }
  // The centre section carries its own icon, frost filter and label, because it replaces the other
  // three sections instead of adding to them.
  if (engine::Transform* center = CenterTransform.get()) {
    IconCenter = Widget<engine::ui::Sprite>(*center, "Icon");
    IconFilterCenter = Widget<engine::ui::Sprite>(*center, "Filter");
    CenterLabel = Widget<engine::ui::Label>(*center, "Label");
  }
  if (engine::Transform* arrow = ArrowTransform.get()) {
    TimeRemaining = Widget<engine::ui::Label>(*arrow, "TimeRemaining");
    ActionLabel = Widget<engine::ui::Label>(*arrow, "ProgressLabel");
    SliderSprite = Widget<engine::ui::Sprite>(*arrow, "Background");
    // The slider may sit on the arrow object itself or somewhere below it. The object itself is
    // tried first and the search below is the fallback. If both fail, the handle stays empty and
    // slider updates are skipped.
    Slider = engine::Handle<engine::ui::Slider>(arrow->scene_object()->get_component<engine::ui::Slider>());
    if (!Slider.get())
      if (engine::ui::Slider* found = arrow->scene_object()->find_component_below<engine::ui::Slider>(true))
        Slider = engine::Handle<engine::ui::Slider>(found);
  }
}

// Maps a timer type to a pair of sprite names, typically the state or tool before the change on
// the left and the outcome on the right. The rushed flag matters just for TreesBeingFelled and
// CropBeingHarvested, and winter just for FishBeingFished and ReadyToFish; the other cases ignore
// both.
void CellProgress::GetProgressIconNames(std::string& left, std::string& right, GT type, bool rushed, bool winter) {
  // Cleared before the switch, so a type without a case returns two empty names and not what the
  // caller's strings held before.
  left.clear();
  right.clear();
  switch (type) {
    case GT::BuyingSheep: left = ProgressIconSpriteName(I::Silver); right = ProgressIconSpriteName(I::Sheep); return;
    case GT::BuyingCattle: left = ProgressIconSpriteName(I::Silver); right = ProgressIconSpriteName(I::Cattle); return;
    case GT::Constructing: left = ProgressIconSpriteName(I::BuildingScaffolding); right = ProgressIconSpriteName(I::Building); return;
    case GT::Demolishing: left = ProgressIconSpriteName(I::Building); right = ProgressIconSpriteName(I::Mud); return;
    case GT::Upgrading: left = ProgressIconSpriteName(I::BuildingScaffolding); right = ProgressIconSpriteName(I::Building); return;
    case GT::Disrupted: left = ProgressIconSpriteName(I::Exclamation); right = ProgressIconSpriteName(I::Exclamation); return;
    case GT::Clearing: left = ProgressIconSpriteName(I::Clear); right = ProgressIconSpriteName(I::Mud); return;
    case GT::BreakingIce: left = ProgressIconSpriteName(I::Ice); right = ProgressIconSpriteName(I::Mud); return;
    case GT::Ruining: left = ProgressIconSpriteName(I::Building); right = ProgressIconSpriteName(I::BuildingRuin); return;
    case GT::Burning: left = ProgressIconSpriteName(I::Exclamation); right = ProgressIconSpriteName(I::BuildingRuin); return;
    case GT::BeingExtinguished: left = ProgressIconSpriteName(I::Exclamation); right = ProgressIconSpriteName(I::Building); return;
    case GT::PlantingCrops: left = ProgressIconSpriteName(I::Mud); right = ProgressIconSpriteName(I::WheatSprout); return;
    case GT::PlantingTrees: left = ProgressIconSpriteName(I::Mud); right = ProgressIconSpriteName(I::TreeSprout); return;
    case GT::BreedingSheep: left = ProgressIconSpriteName(I::Sheep); right = ProgressIconSpriteName(I::SheepMax); return;
    case GT::BreedingCattle: left = ProgressIconSpriteName(I::Cattle); right = ProgressIconSpriteName(I::CattleMax); return;
    case GT::DirtToGrass: left = ProgressIconSpriteName(I::Mud); right = ProgressIconSpriteName(I::WheatSprout); return;
    // The frozen variants use the same pair as their thawing counterparts: DirtFrozen matches
    // DirtToGrass, CropFrozen matches CropGrowing, and so on. The difference is made in
    // ShowProgress(), which lays the frost filters over the icons, so a change to one pair should
    // be made to its twin as well.
    case GT::DirtFrozen: left = ProgressIconSpriteName(I::Mud); right = ProgressIconSpriteName(I::WheatSprout); return;
    case GT::StumpsToGrass: left = ProgressIconSpriteName(I::TreeStump); right = ProgressIconSpriteName(I::Mud); return;
    case GT::StumpsFrozen: left = ProgressIconSpriteName(I::TreeStump); right = ProgressIconSpriteName(I::Mud); return;
    case GT::GrassGrowing: left = ProgressIconSpriteName(I::WheatSprout); right = ProgressIconSpriteName(I::Grass); return;
    case GT::GrassFrozen: left = ProgressIconSpriteName(I::WheatSprout); right = ProgressIconSpriteName(I::Grass); return;
    case GT::OakGrowing: left = ProgressIconSpriteName(I::TreeSprout); right = ProgressIconSpriteName(I::OakTree); return;
    case GT::OakFrozen: left = ProgressIconSpriteName(I::TreeSprout); right = ProgressIconSpriteName(I::OakTree); return;
    case GT::PineGrowing: left = ProgressIconSpriteName(I::TreeSprout); right = ProgressIconSpriteName(I::PineTree); return;
    case GT::PineFrozen: left = ProgressIconSpriteName(I::TreeSprout); right = ProgressIconSpriteName(I::PineTree); return;
    case GT::CropGrowing: left = ProgressIconSpriteName(I::WheatSprout); right = ProgressIconSpriteName(I::Wheat); return;
    case GT::CropFrozen: left = ProgressIconSpriteName(I::WheatSprout); right = ProgressIconSpriteName(I::Wheat); return;
    case GT::CropDecaying: left = ProgressIconSpriteName(I::Wheat); right = ProgressIconSpriteName(I::WheatDecayed); return;
    case GT::SlumProducingWorker: left = ProgressIconSpriteName(I::Slums); right = ProgressIconSpriteName(I::WorkerSlashSkilled); return;
    case GT::HouseProducingWorker: left = ProgressIconSpriteName(I::Houses); right = ProgressIconSpriteName(I::WorkerSlashSkilled); return;
    case GT::MansionProducingWorker: left = ProgressIconSpriteName(I::Mansions); right = ProgressIconSpriteName(I::WorkerSlashSkilled); return;
    // The right side here uses the resource naming scheme, giving "RE_resource_silver", while
    // ExtractingSilver below uses the icon named "Silver". The two are separate sprites, so the
    // helpers can't be swapped freely.
    case GT::Smithing: left = ProgressIconSpriteName(I::Smithing); right = ProgressResourceSpriteName(ResourceType::Silver); return;
    case GT::Taverning: left = ProgressIconSpriteName(I::Tavern); right = ProgressIconSpriteName(I::QuestionMark); return;
    case GT::Looting: left = ProgressIconSpriteName(I::Looting); right = ProgressIconSpriteName(I::QuestionMark); return;
    case GT::Raiding: left = ProgressIconSpriteName(I::UnderSiege); right = ProgressIconSpriteName(I::BuildingRuin); return;
    case GT::Lowering: left = ProgressIconSpriteName(I::Mining); right = ProgressIconSpriteName(I::TerrainLower); return;
    case GT::Raising: left = ProgressIconSpriteName(I::Mining); right = ProgressIconSpriteName(I::TerrainRaise); return;
    case GT::Digging: left = ProgressIconSpriteName(I::Mining); right = ProgressIconSpriteName(I::TerrainLower); return;
    case GT::Prospecting: left = ProgressIconSpriteName(I::Excavating); right = ProgressIconSpriteName(I::Digsite); return;
    case GT::ExtractingStone: left = ProgressIconSpriteName(I::Mining); right = ProgressIconSpriteName(I::Stone); return;
    case GT::ExtractingSilver: left = ProgressIconSpriteName(I::Mining); right = ProgressIconSpriteName(I::Silver); return;
    case GT::ExtractingCraftingMaterial: left = ProgressIconSpriteName(I::Mining); right = ProgressIconSpriteName(I::CraftingMaterial); return;
    case GT::ExtractingGold: left = ProgressIconSpriteName(I::Mining); right = ProgressIconSpriteName(I::Gold); return;
    case GT::ExploringTomb: left = ProgressIconSpriteName(I::Mining); right = ProgressIconSpriteName(I::QuestionMark); return;
    case GT::TreesBeingFelled: left = rushed ? ProgressIconSpriteName(I::RushedFelling) : ProgressIconSpriteName(I::Felling); right = ProgressResourceSpriteName(ResourceType::Wood); return;
    case GT::CattleBeingSkinned: left = ProgressIconSpriteName(I::Skinning); right = ProgressResourceSpriteName(ResourceType::CraftingMaterial); return;
    case GT::SheepBeingSheared: left = ProgressIconSpriteName(I::Shearing); right = ProgressResourceSpriteName(ResourceType::CraftingMaterial); return;
    case GT::CattleBeingTraded: left = ProgressIconSpriteName(I::Trading); right = ProgressIconSpriteName(I::QuestionMark); return;
    case GT::SheepBeingButchered: left = ProgressIconSpriteName(I::Butchering); right = ProgressResourceSpriteName(ResourceType::Food); return;
    case GT::FarmSowing: left = ProgressIconSpriteName(I::Mud); right = ProgressIconSpriteName(I::WheatSprout); return;
    case GT::FarmHarvesting: left = ProgressIconSpriteName(I::Harvesting); right = ProgressIconSpriteName(I::Food); return;
    case GT::CattleFarmSkinning: left = ProgressIconSpriteName(I::Skinning); right = ProgressIconSpriteName(I::CraftingMaterial); return;
    case GT::CattleFarmButchering: left = ProgressIconSpriteName(I::Butchering); right = ProgressIconSpriteName(I::Food); return;
    case GT::CattleFarmTrading: left = ProgressIconSpriteName(I::Trading); right = ProgressIconSpriteName(I::Honour); return;
    case GT::SheepFarmShearing: left = ProgressIconSpriteName(I::Shearing); right = ProgressIconSpriteName(I::CraftingMaterial); return;
    case GT::SheepFarmButchering: left = ProgressIconSpriteName(I::Butchering); right = ProgressIconSpriteName(I::Food); return;
    case GT::WoodcutterFelling: left = ProgressIconSpriteName(I::Felling); right = ProgressIconSpriteName(I::Wood); return;
    case GT::QuarryMining: left = ProgressIconSpriteName(I::Mining); right = ProgressIconSpriteName(I::Silver); return;
    case GT::ChurchPledging: left = ProgressIconSpriteName(I::ChurchPickup); right = ProgressIconSpriteName(I::Pledge); return;
    case GT::CropBeingHarvested: left = rushed ? ProgressIconSpriteName(I::RushedHarvesting) : ProgressIconSpriteName(I::Harvesting); right = ProgressResourceSpriteName(ResourceType::Food); return;
    case GT::FishBeingFished: left = winter ? ProgressIconSpriteName(I::FishingHut) : ProgressIconSpriteName(I::Fishing); right = ProgressIconSpriteName(I::Food); return;
    // None on both sides yields two empty sprite names. The type still has a text in
    // GetProgressTypeString(), so the action label is what identifies it.
    case GT::FishBeingTrawled: left = ProgressIconSpriteName(I::None); right = ProgressIconSpriteName(I::None); return;
    case GT::FullyGrownGrass: left = ProgressIconSpriteName(I::Grass); right = ProgressIconSpriteName(I::Grass); return;
    case GT::FullyGrownOak: left = ProgressIconSpriteName(I::OakTree); right = ProgressIconSpriteName(I::OakTree); return;
    case GT::FullyGrownPine: left = ProgressIconSpriteName(I::PineTree); right = ProgressIconSpriteName(I::PineTree); return;
    case GT::ReadyToHarvest: left = ProgressIconSpriteName(I::Wheat); right = ProgressIconSpriteName(I::Wheat); return;
    case GT::ReadyToFish: left = winter ? ProgressIconSpriteName(I::FishingHut) : ProgressIconSpriteName(I::Fishing); right = ProgressIconSpriteName(I::None); return;
    case GT::ReadyToStockSheep: left = ProgressIconSpriteName(I::SheepMax); right = ProgressIconSpriteName(I::SheepMax); return;
    case GT::ReadyToStockCattle: left = ProgressIconSpriteName(I::CattleMax); right = ProgressIconSpriteName(I::CattleMax); return;
    case GT::CattleGrazing: left = ProgressIconSpriteName(I::Cattle); right = ProgressIconSpriteName(I::CattleMax); return;
    case GT::SheepGrazing: left = ProgressIconSpriteName(I::Sheep); right = ProgressIconSpriteName(I::SheepMax); return;
    case GT::ClearingCattle: left = ProgressIconSpriteName(I::Cattle); right = ProgressIconSpriteName(I::Cross); return;
    case GT::ClearingSheep: left = ProgressIconSpriteName(I::Sheep); right = ProgressIconSpriteName(I::Cross); return;
    // Both sides show the same icon; ShowProgress() tells them apart by putting the frost filter
    // on the right one for this type.
    case GT::SheepFreezing: left = ProgressIconSpriteName(I::SheepSheard); right = ProgressIconSpriteName(I::SheepSheard); return;
    case GT::SheepProducingWool: left = ProgressIconSpriteName(I::SheepSheard); right = ProgressIconSpriteName(I::Sheep); return;
    case GT::ExtractingNaturalFood: left = ProgressIconSpriteName(I::NaturalFood); right = ProgressIconSpriteName(I::Food); return;
    case GT::ExtractingNaturalSilver: left = ProgressIconSpriteName(I::NaturalSilver); right = ProgressIconSpriteName(I::Silver); return;
    case GT::ExtractingNaturalStone: left = ProgressIconSpriteName(I::NaturalStone); right = ProgressIconSpriteName(I::Stone); return;
    case GT::ExtractingNaturalWood: left = ProgressIconSpriteName(I::NaturalWood); right = ProgressIconSpriteName(I::Wood); return;
    case GT::Tracking: left = ProgressIconSpriteName(I::Tracking); right = ProgressIconSpriteName(I::QuestionMark); return;
    case GT::HuntingBears: left = ProgressIconSpriteName(I::HuntingBears); right = ProgressIconSpriteName(I::CraftingMaterial); return;
    case GT::HuntingBoars: left = ProgressIconSpriteName(I::HuntingBoars); right = ProgressIconSpriteName(I::Honour); return;
    case GT::HuntingWolves: left = ProgressIconSpriteName(I::HuntingWolves); right = ProgressIconSpriteName(I::Gold); return;
    case GT::FillingDam: left = ProgressIconSpriteName(I::Dam); right = ProgressIconSpriteName(I::TerrainRaise); return;
    case GT::CraftingItem: left = ProgressIconSpriteName(I::Smithing); right = ProgressIconSpriteName(I::CraftedItem); return;
    default: return;
  }
}

// Gives the localised action label for a timer type. This table is separate from the icon table,
// so a new timer type needs a case in both to get icons and a text. The rushed flag changes the
// result for CropBeingHarvested alone.
std::string CellProgress::GetProgressTypeString(GT type, bool rushed) {
  switch (type) {
    case GT::BuyingSheep: return Localize(L::Infopanel_SheepFarm_Progress_BuyingSheep);
    case GT::BuyingCattle: return Localize(L::Infopanel_CattleFarm_Progress_BuyingCattle);
    case GT::Constructing: return Localize(L::InfoPanel_Construct_Progress_Constructing);
    case GT::Demolishing: return Localize(L::InfoPanel_Demolish_Progress_Demolishing);
    case GT::Upgrading: return Localize(L::InfoPanel_Upgrading);
    case GT::Disrupted: return Localize(L::Infopanel_Disconnected);
    case GT::Clearing: return Localize(L::InfoPanel_Clear_Progress_Clearing);
    case GT::BreakingIce: return Localize(L::InfoPanel_Clear_Progress_BreakingIce);
    case GT::Ruining: return Localize(L::InfoPanel_TurnToRuin);
    case GT::Burning: return Localize(L::Infopanel_Progress_Burning);
    case GT::BeingExtinguished: return Localize(L::Structure_Action_Extinguish);
    case GT::PlantingCrops: return Localize(L::Infopanel_Sowing);
    case GT::PlantingTrees: return Localize(L::InfoPanel_PlantingTrees);
    case GT::BreedingSheep: return Localize(L::Infopanel_BreedingSheep);
    case GT::BreedingCattle: return Localize(L::Infopanel_BreedingCattle);
    case GT::DirtToGrass: return Localize(L::InfoPanel_TurnToGrass);
    // The six types listed in IsFrozenProgressType() share this one text, so the label names the
    // standstill and the icons still tell what is being held up.
    case GT::DirtFrozen: return Localize(L::Infopanel_Frozen);
    case GT::StumpsToGrass: return Localize(L::Infopanel_TurningToMud);
    case GT::StumpsFrozen: return Localize(L::Infopanel_Frozen);
    case GT::GrassGrowing: return Localize(L::InfoPanel_CropsTrees_Progress_Growing);
    case GT::GrassFrozen: return Localize(L::Infopanel_Frozen);
    case GT::OakGrowing: return Localize(L::InfoPanel_CropsTrees_Progress_Growing);
    case GT::OakFrozen: return Localize(L::Infopanel_Frozen);
    case GT::PineGrowing: return Localize(L::InfoPanel_CropsTrees_Progress_Growing);
    case GT::PineFrozen: return Localize(L::Infopanel_Frozen);
    case GT::CropGrowing: return Localize(L::InfoPanel_CropsTrees_Progress_Growing);
    case GT::CropFrozen: return Localize(L::Infopanel_Frozen);
    case GT::CropDecaying: return Localize(L::InfoPanel_Decaying);
    case GT::SlumProducingWorker: return Localize(L::Infopanel_HousingWorkers);
    case GT::HouseProducingWorker: return Localize(L::Infopanel_HousingWorkers);
    case GT::MansionProducingWorker: return Localize(L::Infopanel_HousingWorkers);
    case GT::Smithing: return Localize(L::InfoPanel_Blacksmith_Progress_Smithing);
    case GT::Taverning: return Localize(L::InfoPanel_ServingPatrons);
    case GT::Looting: return Localize(L::InfoPanel_Looting);
    case GT::Raiding: return Localize(L::InfoPanel_UnderSiege);
    case GT::Lowering: return Localize(L::InfoPanel_Lower_Progress_LoweringTerrain);
    case GT::Raising: return Localize(L::InfoPanel_Raise_Progress_RaisingTerrain);
    case GT::Digging: return Localize(L::Infopanel_Digging);
    case GT::Prospecting: return Localize(L::Infopanel_Prospecting);
    case GT::ExtractingStone: return Localize(L::InfoPanel_Quarry_Progress_Mining);
    case GT::ExtractingSilver: return Localize(L::InfoPanel_Quarry_Progress_Mining);
    case GT::ExtractingCraftingMaterial: return Localize(L::InfoPanel_Quarry_Progress_Mining);
    case GT::ExtractingGold: return Localize(L::InfoPanel_Quarry_Progress_Mining);
    case GT::ExploringTomb: return Localize(L::InfoPanel_Exploring);
    case GT::TreesBeingFelled: return Localize(L::InfoPanel_Woodcutter_Progress_RushChopping);
    case GT::CattleBeingSkinned: return Localize(L::Infopanel_CattleFarm_Progress_Skinning);
    case GT::SheepBeingSheared: return Localize(L::Infopanel_SheepFarm_Progress_Shearing);
    case GT::CattleBeingTraded: return Localize(L::Infopanel_CattleFarm_Progress_Trading);
    case GT::SheepBeingButchered: return Localize(L::Infopanel_SheepFarm_Progress_Butchering);
    case GT::FarmSowing: return Localize(L::Infopanel_Sowing);
    case GT::FarmHarvesting: return Localize(L::InfoPanel_Farm_Progress_Harvesting);
    case GT::CattleFarmSkinning: return Localize(L::Infopanel_CattleFarm_Progress_Skinning);
    case GT::CattleFarmButchering: return Localize(L::Infopanel_SheepFarm_Progress_Butchering);
    case GT::CattleFarmTrading: return Localize(L::Infopanel_CattleFarm_Progress_Trading);
    case GT::SheepFarmShearing: return Localize(L::Infopanel_SheepFarm_Progress_Shearing);
    case GT::SheepFarmButchering: return Localize(L::Infopanel_SheepFarm_Progress_Butchering);
    case GT::QuarryMining: return Localize(L::InfoPanel_Quarry_Progress_Mining);
    case GT::ChurchPledging: return Localize(L::InfoPanel_Pledging);
    case GT::CropBeingHarvested: return Localize(rushed ? L::InfoPanel_Farm_Progress_RushHarvesting : L::InfoPanel_Farm_Progress_Harvesting);
    case GT::FishBeingFished: return Localize(L::Infopanel_Fishing);
    case GT::FishBeingTrawled: return Localize(L::Infopanel_Trawling);
    case GT::FullyGrownOak: return Localize(L::InfoPanel_Ready_Trees);
    case GT::FullyGrownPine: return Localize(L::InfoPanel_Ready_Trees);
    case GT::ReadyToHarvest: return Localize(L::InfoPanel_FullyGrown);
    case GT::ReadyToStockSheep: return Localize(L::InfoPanel_Ready_Sheep);
    case GT::ReadyToStockCattle: return Localize(L::InfoPanel_Ready_Cattle);
    case GT::CattleGrazing: return Localize(L::Infopanel_SheepCattle_Grazing);
    case GT::SheepGrazing: return Localize(L::Infopanel_SheepCattle_Grazing);
    case GT::ClearingCattle: return Localize(L::InfoPanel_Clear_Progress_Clearing);
    case GT::ClearingSheep: return Localize(L::InfoPanel_Clear_Progress_Clearing);
    case GT::SheepFreezing: return Localize(L::Infopanel_Sheep_Freezing);
    case GT::SheepProducingWool: return Localize(L::Infopanel_SheepFarm_Progress_Growing);
    case GT::ExtractingNaturalFood: return Localize(L::Infopanel_Hunting);
    case GT::ExtractingNaturalSilver: return Localize(L::Infopanel_Collecting);
    case GT::ExtractingNaturalStone: return Localize(L::Infopanel_Gathering);
    case GT::ExtractingNaturalWood: return Localize(L::Infopanel_Gathering);
    case GT::Tracking: return Localize(L::InfoPanel_Progress_Tracking);
    case GT::HuntingBears: return Localize(L::InfoPanel_Progress_Hunting);
    case GT::HuntingBoars: return Localize(L::InfoPanel_Progress_Hunting);
    case GT::HuntingWolves: return Localize(L::InfoPanel_Progress_Hunting);
    case GT::FillingDam: return Localize(L::InfoPanel_Progress_FillingDam);
    case GT::CraftingItem: return Localize(L::InfoPanel_Crafting);
    // An empty label is a valid result: FullyGrownGrass, for instance, has icons but no text here.
    default: return "";
  }
}

// Label for a mobile that has no timer. Sheep and cattle are described as grazing; other mobiles
// get an empty text. The overload below does the same job for a cell, and the argument's enum type
// picks between them.
std::string CellProgress::GetCellDefaultString(VorudizovEdade::MobileType type) {
  if (type == VorudizovEdade::MobileType::Sheep || type == VorudizovEdade::MobileType::Cattle)
    return Localize(L::Infopanel_SheepCattle_Grazing);
  return "";
}

// The last resort of ShowWithoutTimer() once no special condition applies. Forest and crop cells
// without a timer are described as ready or fully grown; other cell types get an empty label.
std::string CellProgress::GetCellDefaultString(T type) {
  if (type == T::PineForest || type == T::DecidForest) return Localize(L::InfoPanel_Ready_Trees);
  if (type == T::Crop) return Localize(L::InfoPanel_FullyGrown);
  return "";
}

// Mobiles other than sheep and cattle give None, which ProgressIconSpriteName() turns into an
// empty sprite name.
I CellProgress::GetCenterIcon(VorudizovEdade::MobileType type) {
  if (type == VorudizovEdade::MobileType::Sheep) return I::Sheep;
  if (type == VorudizovEdade::MobileType::Cattle) return I::Cattle;
  return I::None;
}

// Decides whether the timer type by itself means that progress stands still. ShowProgress() uses
// the answer to hide the remaining time, add frost to both icons and choose the bar colour, so a
// new frozen type has to be listed here as well as in the two tables. SheepFreezing isn't in the
// list: its timer keeps its time display.
bool CellProgress::IsFrozenProgressType(GT type) {
  switch (type) {
    case GT::DirtFrozen:
    case GT::StumpsFrozen:
    case GT::GrassFrozen:
    case GT::OakFrozen:
    case GT::PineFrozen:
    case GT::CropFrozen: return true;
    default: return false;
  }
}

// The two cells have different jobs. The selected one decides about frost and the flooded planting
// case, while the described one supplies the action text; either may be null. Without details
// there is no timer to draw, so the described cell and the mobile go to ShowWithoutTimer().
void CellProgress::ShowProgress(ClientRealmState* realm, VorudizovEdade::GridCell* selected,
                                VorudizovEdade::GridCell* described, const ::SharedMobile* mobile,
                                const SelectionItemProgressDetails* details) {
  if (!details) {
    ShowWithoutTimer(realm, described, mobile);
    return;
  }
  // A null realm counts as not winter, so the remaining code can use the flag without checking the
  // realm again.
  const bool winter = realm && realm->Season == SeasonType::Winter;
  const GT type = details->GameTimerType;
  bool frozen = IsFrozenProgressType(type);
  // A frozen structure also freezes the display, unless it is being cleared, ruined or demolished
  // or has an invader lock, in which case the timer is shown as running. The block can only turn
  // frost on: a CropFrozen timer stays frozen whatever the selected cell says.
  if (selected && selected->IsFrozenStructure() && !selected->IsBeingCleared() && !selected->IsBeingRuined() &&
      !selected->IsBeingDemolished() && !selected->HasInvaderLock())
    frozen = true;
  std::string left, right;
  GetProgressIconNames(left, right, type, details->IsRushed(), winter);

  // Planting on a flooded cell has no meaningful countdown, so the centre arrangement replaces the
  // timer. It borrows the right-hand icon, which is why the names are fetched above: PlantingCrops
  // shows WheatSprout and PlantingTrees shows TreeSprout, both with the flooding text.
  if (selected && selected->IsFlooded() && (type == GT::PlantingCrops || type == GT::PlantingTrees)) {
    SetShown(LeftTransform, false);
    SetShown(RightTransform, false);
    SetShown(ArrowTransform, false);
    SetShown(CenterTransform, true);
    SetShown(IconFilterCenter, false);
    SetSprite(IconCenter, right);
    SetText(CenterLabel, Localize(L::Infopanel_Progress_Flooding));
    return;
  }

  // Visibility is set again for the sections and their widgets, since an earlier call may have
  // left the centre arrangement on screen or the time label hidden.
  SetShown(LeftTransform, true);
  SetShown(RightTransform, true);
  SetShown(ArrowTransform, true);
  SetShown(CenterTransform, false);
  SetShown(IconLeft, true);
  SetShown(IconRight, true);
  SetShown(TimeRemaining, !frozen);
  SetShown(ActionLabel, true);
  SetShown(IconFilterLeft, frozen);
  // Breaking ice and freezing sheep put frost on the right icon even when the display isn't
  // frozen. With BreakingIce and frozen false, the left icon stays clear, the right one gets the
  // filter, and the remaining time is still visible.
  SetShown(IconFilterRight, frozen || type == GT::BreakingIce || type == GT::SheepFreezing);
  SetSprite(IconLeft, left);
  SetSprite(IconRight, right);
  SetText(TimeRemaining, details->TimeRemainingText);
  if (engine::ui::Slider* slider = Slider.get()) slider->set_value(details->TimerNormal());
  // The colour needs both the bar sprite and the UI settings; if either is missing, the bar keeps
  // its present colour. The colour depends on the seconds left and on frost, so it has to be
  // computed after frozen has its final value.
  if (engine::ui::Sprite* bar = SliderSprite.get())
    if (const ClientRealmUISetup* settings = ClientRealm::RealmUISettings().get())
      bar->set_color(ClientRealmState::ProgressBarColor(*settings, details->SecondsRemaining(), frozen));

  // Picks the action label. A condition of the described cell that explains why work is held up or
  // overridden takes precedence over the plain name of the timer type. The first matching branch
  // wins, so the order of the tests is their priority.
  std::string text;
  VorudizovEdade::GridCell* cell = described;
  if (cell) {
    // Filled in by the lookup below as an output argument. It is read only together with
    // upgrading, because it has no meaning when no upgrade action was found.
    bool upgradeActive = false;
    const bool upgrading =
        realm && realm->GetCellActionActiveOrInactive(cell, A::Upgrading, upgradeActive) != nullptr;
    // Clearing and demolishing are the player-visible work in progress, so they suppress the ruin,
    // frost, flood and staffing texts. A flooded structure being demolished thus falls through to
    // the text of its timer type.
    const bool busy = cell->IsBeingCleared() || cell->IsBeingDemolished();
    // Ruin comes first, so a structure that is both turning to ruin and short of workers reports
    // the ruin. The frost branch after it also needs a selected cell without an invader lock; with
    // selected null it is passed over even if the described structure is frozen.
    if (cell->HasStructure() && cell->IsBeingRuined() && !busy) {
      text = Localize(L::InfoPanel_TurnToRuin);
    } else if (cell->IsFrozenStructure() && !cell->IsBeingRuined() && !busy && selected &&
               !selected->HasInvaderLock()) {
      text = Localize(L::Infopanel_Frozen);
    } else if (cell->HasStructure() && cell->IsFlooded() && !cell->IsRuined() && !busy && !winter) {
      // This text is withheld in winter, when the chain moves on to the staffing test.
      text = Localize(L::Infopanel_Progress_Flooding);
    } else if (cell->HasStructure() && VorudizovEdade::CellWork::RequiresPopulating(*cell) && !upgrading &&
               !VorudizovEdade::CellWork::IsFullyStaffed(*cell) && !cell->IsBeingConstructed() &&
               !cell->IsBeingRuined() && !busy && !cell->IsRuined()) {
      // Reached for a structure that needs workers and lacks some, provided it isn't being
      // upgraded or constructed and isn't a ruin or turning into one. In those states the timer's
      // own text is more telling than the missing staff.
      text = Localize(L::Infopanel_RequiresWorkers);
    } else if (cell->IsHarbour() && upgrading && upgradeActive && !cell->HasWater()) {
      // With a timer, a harbour without water is called dried up just while an active upgrade is
      // running. ShowWithoutTimer() applies the same text without asking about upgrades.
      text = Localize(L::Infopanel_DriedUp);
    } else {
      text = GetProgressTypeString(type, details->IsRushed());
    }
  } else {
    text = GetProgressTypeString(type, details->IsRushed());
  }
  SetText(ActionLabel, text);
}

// Draws the centre arrangement for something that has no timer. A mobile takes precedence over the
// cell beneath it; after that the cell gives the icon, the frost filter and the label, in that
// order, because the label depends on the frost result.
void CellProgress::ShowWithoutTimer(ClientRealmState* realm, VorudizovEdade::GridCell* cell,
                                    const ::SharedMobile* mobile) {
  SetShown(LeftTransform, false);
  SetShown(RightTransform, false);
  SetShown(ArrowTransform, false);
  SetShown(CenterTransform, true);
  SetShown(ActionLabel, true);
  SetShown(TimeRemaining, false);
  // Resets the hidden slider, so SliderValue() doesn't go on reporting the progress of the
  // previous timer.
  if (engine::ui::Slider* slider = Slider.get()) slider->set_value(0.0f);
  const bool winter = realm && realm->Season == SeasonType::Winter;

  // The cell matters here just for the migration check. Its own condition, such as frost or
  // flooding, isn't shown while a mobile is described, and the filter is switched off explicitly
  // because an earlier cell may have turned it on.
  if (mobile) {
    SetShown(IconFilterCenter, false);
    SetSprite(IconCenter, ProgressIconSpriteName(GetCenterIcon(mobile->Type)));
    const bool migrating = realm && cell && realm->GetCellAction(cell, A::Migrating) != nullptr;
    SetText(CenterLabel, migrating ? Localize(L::InfoPanel_Migrating) : GetCellDefaultString(mobile->Type));
    return;
  }
  // The code from here on dereferences the cell, so the null case has to end first, with an empty
  // label.
  if (!cell) {
    SetText(CenterLabel, "");
    return;
  }
  // A castle has nothing to show. The other three sections were hidden at the top, so hiding the
  // centre leaves the strip blank, and TimerArrangement() and CenterArrangement() are both false
  // afterwards.
  if (cell->IsCastle()) {
    SetShown(CenterTransform, false);
    return;
  }

  // The centre icon.
  std::string icon;
  // Tested ahead of the structure branches so that an outpost gets this icon whatever those would
  // pick: its type name isn't used for the lookup and a ruined state doesn't change it.
  if (cell->CellType == T::VikingOutpost) {
    icon = ProgressIconSpriteName(I::VikingBarracks);
  } else if (cell->HasStructure() && cell->IsRuined()) {
    // A ruined dam gets its own burst icon in place of the general ruin. The ruined test has to
    // precede the plain structure branch, which would show the intact building.
    icon = ProgressIconSpriteName(cell->IsDam() ? I::DamBurst : I::BuildingRuin);
  } else if (cell->HasStructure()) {
    icon = CellIconSpriteName(*cell);
  } else if (cell->HasWater()) {
    // A water source keeps its own icon in any season. Other water shows ice in winter unless it
    // is connected to the sea, which stays Water.
    if (cell->IsWaterSource())
      icon = ProgressIconSpriteName(I::WaterSource);
    else
      icon = ProgressIconSpriteName(winter && !cell->IsConnectedToSea() ? I::Ice : I::Water);
  } else {
    // A cell that doesn't count as having water can still be connected to the sea, and is then
    // drawn as water. Land cells take the icon of their type.
    icon = cell->IsConnectedToSea() ? ProgressIconSpriteName(I::Water) : CellIconSpriteName(*cell);
  }
  SetSprite(IconCenter, icon);

  // Frozen structures count in any season. In winter the natural cell kinds listed below are
  // added, and a harbour just as long as it holds water. A Grass cell in winter therefore gets the
  // filter and the frozen text, and in other seasons neither from this rule.
  bool frozen = cell->IsFrozenStructure();
  if (!frozen && winter)
    frozen = (cell->IsHarbour() && cell->HasWater()) || cell->IsCropType() || cell->CellType == T::Grass ||
             cell->IsTreeType() || cell->IsWaterSource() || cell->IsStumpsType();
  SetShown(IconFilterCenter, frozen);

  // As in ShowProgress(), the first matching condition supplies the label, but the order differs:
  // here frost ranks above ruin.
  std::string text;
  const bool structure = cell->HasStructure();
  // Frost is tested first so that the label agrees with the filter set just above. A ruin gets an
  // empty text on purpose of order: the branch stops it from reaching the flood, drought and
  // staffing tests further down. Staffing is tested before idleness, so an understaffed structure
  // asks for workers instead of being called idle. The type's default text comes last, which means
  // a ready forest or crop is reported when none of the conditions holds.
  if (frozen)
    text = Localize(L::Infopanel_Frozen);
  else if (structure && cell->IsRuined())
    text = "";
  else if (structure && cell->IsBeingRuined())
    text = Localize(L::InfoPanel_TurnToRuin);
  else if (structure && cell->IsFlooded() && !cell->IsRuined() && !winter)
    text = Localize(L::Infopanel_Progress_Flooding);
  else if (cell->IsHarbour() && !cell->HasWater())
    text = Localize(L::Infopanel_DriedUp);
  else if (structure && VorudizovEdade::CellWork::RequiresPopulating(*cell) &&
           !VorudizovEdade::CellWork::IsFullyStaffed(*cell) && !cell->IsBeingRuined())
    text = Localize(L::Infopanel_RequiresWorkers);
  else if (VorudizovEdade::CellWork::ShowIdle(*cell))
    text = Localize(L::InfoPanel_Idle);
  else if (cell->IsCattleFarm() && !cell->HasConnectedPathNeighbours())
    text = Localize(L::Infopanel_Disconnected);
  else
    text = GetCellDefaultString(cell->CellType);
  SetText(CenterLabel, text);
}

// Goes from the cell type to an icon by way of the shared enumerator name, so no table has to be
// kept.
std::string CellProgress::CellIconSpriteName(const VorudizovEdade::GridCell& cell) {
  // The cell's own icon: the icon of its type's name where one exists.
  const auto icon = engine::EnumNames<I>::parse(engine::EnumNames<T>::name(cell.CellType));
  return icon ? ProgressIconSpriteName(*icon) : "";
}

// ---- what the strip shows ---------------------------------------------------------------------------------

bool CellProgress::TimerArrangement() const { return Shown(ArrowTransform) && !Shown(CenterTransform); }
// Being exclusive, this and TimerArrangement() can't both be true. Both are false when the centre
// and arrow sections are hidden together, as for a castle.
bool CellProgress::CenterArrangement() const { return Shown(CenterTransform) && !Shown(ArrowTransform); }
// Reports the filter's own flag. ShowWithoutTimer() doesn't touch the left and right filters, so
// these two answers describe the current display just when TimerArrangement() is true.
bool CellProgress::LeftFrostShown() const { return Shown(IconFilterLeft); }
bool CellProgress::RightFrostShown() const { return Shown(IconFilterRight); }
bool CellProgress::CenterFrostShown() const { return Shown(IconFilterCenter); }
bool CellProgress::TimeLabelShown() const { return Shown(TimeRemaining); }
// ShowWithoutTimer() leaves this flag on although it hides the surrounding arrow section, so true
// doesn't by itself mean that the label can be seen.
bool CellProgress::ActionLabelShown() const { return Shown(ActionLabel); }
// The text and sprite readers return an empty string for a missing widget, so callers can't tell
// that case from a widget whose name or text is empty.
std::string CellProgress::LeftSprite() const { return IconLeft.get() ? IconLeft->sprite_name : ""; }
std::string CellProgress::RightSprite() const { return IconRight.get() ? IconRight->sprite_name : ""; }
std::string CellProgress::CenterSprite() const { return IconCenter.get() ? IconCenter->sprite_name : ""; }
std::string CellProgress::ActionText() const { return ActionLabel.get() ? ActionLabel->text : ""; }
std::string CellProgress::CenterText() const { return CenterLabel.get() ? CenterLabel->text : ""; }
std::string CellProgress::TimeText() const { return TimeRemaining.get() ? TimeRemaining->text : ""; }
// A missing slider reads as 0, the same value that ShowWithoutTimer() sets.
float CellProgress::SliderValue() const { return Slider.get() ? Slider->value : 0.0f; }
// Without a bar sprite the result is a default-constructed colour.
engine::Color CellProgress::BarColour() const { return SliderSprite.get() ? SliderSprite->color : engine::Color{}; }

}  // namespace ZarizadirEzoder
