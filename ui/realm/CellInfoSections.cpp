// The sections a cell information page shows for each kind of cell: which
// sections appear, in which order, with which texts and numbers, and the
// description under the name.
#include <cmath>
#include <set>

#include "base/CompositeFormat.h"
#include "realm/client/ClientRealmState.h"
#include "realm/grid/ClientGridCell.h"
#include "realm/display/ClientStructureDisplays.h"
#include "realm/model/GridCell.h"
#include "realm/model/GridCellTypeInfo.h"
#include "realm/rules/CellWork.h"
#include "realm/rules/NeighbourBonuses.h"
#include "realm/rules/RealmTuningQueries.h"
#include "realm/rules/SharedHuntingPrey.h"
#include "realm/rules/SharedMobile.h"
#include "realm/rules/SharedStructure.h"
#include "realm/rules/StructureSetup.h"
#include "shell/Client.h"
#include "shell/ColourHelpers.h"
#include "text/LocalizedStringIDNames.h"
#include "tuning/BattleSystemSetup.h"
#include "ui/framework/Localize.h"
#include "ui/realm/CellInfoPanel.h"
#include "ui/realm/UIManager.h"

namespace ZarizadirEzoder {

using L = LocalizedStringID;
using T = ::GridCellType;
using Format = TimeHelpers::TimeFormat;

namespace {

// Callers pass seconds and choose only how finely the time is cut. In this file whole-second
// tuning values are cast to float first.
std::string Time(float seconds, Format format) { return UIManager::FormatTimePartial(seconds, format); }

// Marks bonuses that are not in force: the skilled worker text until the building is fully
// skilled, and neighbour bonus lines whose value is not the active one.
const engine::Color kGrey{0.5f, 0.5f, 0.5f, 1.0f};

// A text looked up by its name; empty when no text has that name.
std::string LocalizeByName(const std::string& name) {
  // Names put together at run time may match no text, so the lookup yields an optional and a miss
  // turns into an empty string.
  const std::optional<LocalizedStringID> id = LocalizedStringIDFromName(name);
  return id ? Localize(*id) : std::string();
}

}  // namespace

// The marker carries its own trailing space. GetCellDescriptionText writes the same marker by hand
// when it lists units, so a change here has to be made there too.
std::string BufferedCellInfoPanel::Bullet(const std::string& text) const { return "<BULLET> " + text; }

// Covers crops, forests and stumps only. Wetted barren ground and riverbeds get the wetlands text
// as their description instead, from GetCellDescriptionText.
bool BufferedCellInfoPanel::ShowWetlandsIcon(const VorudizovEdade::GridCell& cell) {
  return cell.IsWetted && (cell.IsCropType() || cell.IsForestType() || cell.IsStumpsType());
}

// A cell that holds water does not qualify even if it counts as irrigated. Beyond vegetation, bare
// ground and riverbeds qualify as well.
bool BufferedCellInfoPanel::ShowIrrigatedIcon(const VorudizovEdade::GridCell& cell) {
  return !cell.HasWater() && cell.IsIrrigated() &&
         (GridCellTypeInfo::IsVegetation(cell.CellType) || cell.CellType == T::Barren ||
          cell.CellType == T::Riverbed);
}

// Types other than sheep and cattle give an empty string.
std::string BufferedCellInfoPanel::GetMobilesDescriptionText(VorudizovEdade::MobileType type) {
  if (type == VorudizovEdade::MobileType::Sheep) return Localize(L::AdvInfoPanel_Info_Sheep);
  if (type == VorudizovEdade::MobileType::Cattle) return Localize(L::AdvInfoPanel_Info_Cattle);
  return "";
}

// The tests run from the most specific state to the plain cell type, and the first match wins:
// ruins, winter fishing, open water, bare ground, grass, then the switch. Moving one changes which
// text a cell in two states gets. Without a selection or realm state the season counts as not
// winter, and a type without a text gives an empty string.
std::string BufferedCellInfoPanel::GetCellDescriptionText(const VorudizovEdade::GridCell& cell) const {
  const ::ZarizadirEzoder::ClientRealmState* realm = m_selectionItem ? m_selectionItem->RealmState() : nullptr;
  const bool winter = realm && realm->Season == SeasonType::Winter;
  // Stands first so that a ruined building does not reach the switch and get described as if it
  // still worked. A dam has its own text for this state.
  if (cell.IsRuined()) return Localize(cell.IsDam() ? L::AdvInfoPanel_Info_BurstDam : L::AdvInfoPanel_Info_Ruins);
  // Hidden fish are left out on purpose: they go on to the water test below, which describes the
  // cell as water and does not give the fish away.
  if (cell.IsFish() && !cell.IsHiddenFish() && winter) return Localize(L::AdvInfoPanel_Info_FishingShed);
  // Water with something else on it skips this block and is described by its cell type further
  // down.
  if (cell.HasWater() && (cell.IsClear() || cell.IsHiddenFish())) {
    if (cell.IsWaterSource()) return Localize(L::AdvInfoPanel_Info_WaterSource);
    // The comparison is strict, so a cell holding exactly LevelWaterCount still reads as shallow.
    const bool deep = cell.WaterCount() > VorudizovEdade::GridCell::LevelWaterCount;
    // In winter only water cut off from the sea is described as ice. Water joined to the sea keeps
    // its ordinary text, deep or shallow.
    if (winter && !cell.IsConnectedToSea()) return Localize(deep ? L::AdvInfoPanel_Info_ThickIce : L::AdvInfoPanel_Info_Ice);
    return Localize(deep ? L::AdvInfoPanel_Info_DeepWater : L::AdvInfoPanel_Info_Water);
  }
  // Wetted is asked before fertile, so a cell that is both is described as wetlands.
  if (cell.CellType == T::Barren || cell.CellType == T::Riverbed) {
    if (cell.IsWetted) return Localize(L::AdvInfoPanel_Info_Wetlands);
    return Localize(cell.IsFertile() ? L::AdvInfoPanel_Info_FertileDirt : L::AdvInfoPanel_Info_Mud);
  }
  if (cell.CellType == T::Grass) return Localize(cell.IsFertile() ? L::AdvInfoPanel_Info_FertileGrass : L::AdvInfoPanel_Info_Grass);

  // Joins a heading with one bullet line for each unit. The line break comes before each bullet,
  // so the text has no blank line at its end.
  auto list = [](L heading, std::initializer_list<L> units) {
    std::string text = Localize(heading);
    for (L unit : units) text += "\n<BULLET> " + Localize(unit);
    return text;
  };
  switch (cell.CellType) {
    case T::Barracks:
      return list(L::AdvInfoPanel_Info_Barracks, {L::AdvInfoPanel_Info1_Barracks, L::AdvInfoPanel_Info2_Barracks,
                                                  L::AdvInfoPanel_Info3_Barracks, L::AdvInfoPanel_Info4_Barracks});
    case T::ArcheryRange:
      return list(L::AdvInfoPanel_Info_ArcheryRange,
                  {L::AdvInfoPanel_Info1_ArcheryRange, L::AdvInfoPanel_Info2_ArcheryRange,
                   L::AdvInfoPanel_Info3_ArcheryRange, L::AdvInfoPanel_Info4_ArcheryRange});
    case T::Stables:
      return list(L::AdvInfoPanel_Info_Stable,
                  {L::AdvInfoPanel_Info1_Stable, L::AdvInfoPanel_Info2_Stable, L::AdvInfoPanel_Info3_Stable});
    case T::KnightsQuarters:
      return list(L::AdvInfoPanel_Info_KnightsManor, {L::AdvInfoPanel_Info1_KnightsManor,
                                                      L::AdvInfoPanel_Info2_KnightsManor,
                                                      L::AdvInfoPanel_Info3_KnightsManor});
    case T::Workshop:
      return list(L::AdvInfoPanel_Info_Workshop,
                  {L::AdvInfoPanel_Info1_Workshop, L::AdvInfoPanel_Info2_Workshop, L::AdvInfoPanel_Info3_Workshop});
    case T::VikingBarracks:
      return list(L::AdvInfoPanel_Info_VikingBarracks,
                  {L::AdvInfoPanel_Info1_VikingBarracks, L::AdvInfoPanel_Info2_VikingBarracks,
                   L::AdvInfoPanel_Info3_VikingBarracks, L::AdvInfoPanel_Info4_VikingBarracks,
                   L::AdvInfoPanel_Info5_VikingBarracks});
    case T::Clearing: return Localize(L::InfoPanel_Clear_Progress_Clearing);
    case T::Digsite: return Localize(L::AdvInfoPanel_Info_Digsite);
    case T::Tomb: return Localize(L::AdvInfoPanel_Info_Tomb);
    case T::StoneDeposit: return Localize(L::AdvInfoPanel_Info_StoneDeposit);
    case T::CoalDeposit: return Localize(L::AdvInfoPanel_Info_CoalDeposit);
    case T::SilverDeposit: return Localize(L::AdvInfoPanel_Info_SilverDeposit);
    case T::GoldDeposit: return Localize(L::AdvInfoPanel_Info_GoldDeposit);
    case T::PineForest: return Localize(L::AdvInfoPanel_Info_PineTrees);
    // Single trees share the text of deciduous forest.
    case T::DecidForest:
    case T::Tree: return Localize(L::AdvInfoPanel_Info_OakTrees);
    case T::Crop: return Localize(L::AdvInfoPanel_Info_Wheat);
    case T::Base: return Localize(L::AdvInfoPanel_Info_Castle);
    case T::Farm: return Localize(L::AdvInfoPanel_Info_Farm);
    case T::WoodCutter: return Localize(L::AdvInfoPanel_Info_Woodcutter);
    case T::Quarry: return Localize(L::AdvInfoPanel_Info_Quarry);
    case T::DecidStumps:
    case T::PineStumps: return Localize(L::AdvInfoPanel_Info_TreeStumps);
    case T::Ruins: return Localize(L::AdvInfoPanel_Info_Ruins);
    case T::Tavern: return Localize(L::AdvInfoPanel_Info_Tavern);
    case T::Church: return Localize(L::AdvInfoPanel_Info_Church);
    case T::Market: return Localize(L::AdvInfoPanel_Info_Market);
    case T::Blacksmith: return Localize(L::AdvInfoPanel_Info_Blacksmith);
    case T::Slums: return Localize(L::AdvInfoPanel_Info_Slums);
    case T::Houses: return Localize(L::AdvInfoPanel_Info_Houses);
    case T::Mansions: return Localize(L::AdvInfoPanel_Info_Mansions);
    case T::SheepFarm: return Localize(L::AdvInfoPanel_Info_SheepFarm);
    case T::CattleFarm: return Localize(L::AdvInfoPanel_Info_CattleFarm);
    case T::Path: return Localize(L::AdvInfoPanel_Info_Road);
    case T::Dam: return Localize(L::AdvInfoPanel_Info_Dam);
    case T::Bridge: return Localize(L::AdvInfoPanel_Info_Bridge);
    case T::Harbour: return Localize(L::AdvInfoPanel_Info_Harbour);
    case T::Fish: return Localize(L::AdvInfoPanel_Info_Fish);
    case T::EnemyTowerBase: return Localize(L::AdvInfoPanel_Info_IncompleteWatchtower);
    case T::EnemyTower: return Localize(L::AdvInfoPanel_Info_Watchtower);
    case T::BanditCamp: return Localize(L::AdvInfoPanel_Info_BanditCamp);
    case T::InvaderCamp: return Localize(L::AdvInfoPanel_Info_Invaders);
    case T::RaiderCamp: return Localize(L::AdvInfoPanel_Info_Raiders);
    case T::Raising: return Localize(L::AdvInfoPanel_Info_RaisingTerrain);
    case T::Lowering: return Localize(L::AdvInfoPanel_Info_LoweringTerrain);
    case T::Sand: return Localize(L::AdvInfoPanel_Info_Sand);
    case T::NaturalFood: return Localize(L::AdvInfoPanel_Info_Deer);
    case T::NaturalWood: return Localize(L::AdvInfoPanel_Info_DeadWood);
    case T::NaturalStone: return Localize(L::AdvInfoPanel_Info_Boulders);
    case T::NaturalSilver: return Localize(L::AdvInfoPanel_Info_TravelingMerchant);
    case T::HuntingBears: return Localize(L::AdvInfoPanel_Info_Bears);
    case T::HuntingBoars: return Localize(L::AdvInfoPanel_Info_Boar);
    case T::HuntingWolves: return Localize(L::AdvInfoPanel_Info_Wolves);
    case T::VikingOutpost: return Localize(L::AdvInfoPanel_Info_VikingOutpost);
    // An empty text, not an error, for types that have no description.
    default: return "";
  }
}

// Turns an extractable count into the number shown, at ten per count, plus the percentage if there
// is one. A count of 3 with 25 percent gives 30 + 7 = 37, because the bonus of 7.5 is cut to a
// whole number. Without a percentage the result is simply 30.
int32_t BufferedCellInfoPanel::CollectedAmount(int32_t extractableCount, std::optional<int32_t> masterPercent) {
  const int32_t value = extractableCount * 10;
  if (!masterPercent) return value;
  // The product is taken in 64 bits, so a large amount times the percentage cannot overflow before
  // the division by 100. Dividing last also keeps small percentages from being rounded away.
  return value + static_cast<int32_t>(static_cast<int64_t>(*masterPercent) * value / 100);
}

// Only NaturalFood can be raised by a master effect. The other natural resources leave early with
// the plain amount, before the realm state is needed.
int32_t BufferedCellInfoPanel::NaturalResourceAmount(const VorudizovEdade::GridCell& cell) const {
  const int32_t count = VorudizovEdade::CellWork::ExtractableCount(cell);
  if (cell.CellType != T::NaturalFood) return CollectedAmount(count, std::nullopt);
  const ::ZarizadirEzoder::ClientRealmState* realm = m_selectionItem ? m_selectionItem->RealmState() : nullptr;
  const BattleSystemSetup* tuning = realm ? realm->BattleSystemSettings() : nullptr;
  // Stays empty unless the deer effect is active. The loop assigns rather than adds, so the same
  // effect listed twice still counts once. Without a realm state or battle settings the plain
  // amount is shown.
  std::optional<int32_t> percent;
  if (realm && tuning)
    for (MasterEffectType effect : realm->ActiveGlobalMasterEffects())
      if (effect == MasterEffectType::IncreasedFoodFromDeer)
        percent = tuning->GetMasterDetailsByEffect(effect).EffectValue;
  return CollectedAmount(count, percent);
}

// Rebuilds the whole page from the current selection. It first clears what the last cell left
// behind, then fills in sections in the order they are to appear. The result is false only when
// nothing is selected; a selection without a described cell still returns true, with the sections
// left hidden.
bool BufferedCellInfoPanel::UpdateSections() {
  if (!m_selectionItem) return false;
  m_cell = m_selectionItem->Cell();
  VorudizovEdade::GridCell* described = DescribedCell();
  // Both counters go back to zero and each section is hidden before anything is shown. Otherwise
  // sections of the previously shown cell could stay visible under a cell that has fewer of them.
  m_sectionsShown = 0;
  m_sectionShowIndex = 0;
  for (Section& section : m_sections) SetSectionLayout(section, false);
  // Cleared first, then set only if the selection is about a mobile. A plain cell selection on
  // which a mobile happens to stand therefore still shows the cell.
  m_mobile = nullptr;
  if (m_selectionItem->Mobile() || dynamic_cast<const MobileSelection*>(m_selectionItem.get()))
    m_mobile = m_cell ? m_cell->Mobile : nullptr;
  ShowMinimizedInfo(UpdateSectionTimersOnly());
  // Off by default for each update. Only the church case in UpdateCellTypeSections turns it on
  // again.
  ShowPowerSection(false, PowerType::None);
  if (described) {
    // The order sets what hides what: a selected mobile comes before the ruin, the ruin before
    // tracking, and tracking before the ordinary sections. The first three show no sections
    // specific to the cell type.
    if (m_mobile) {
      ShowNameSection(false);
    } else if (described->IsRuined()) {
      ShowNameSection(false);
    } else if (described->IsBeingTracked()) {
      ShowNameSection(false);
      ShowTrackingInfo();
    } else {
      // The type's own sections go first so that the neighbour bonuses stand below them. The
      // bonuses are also tried when the type's case returned early, as in winter forests.
      UpdateCellTypeSections(*described);
      ShowNeighbourBonuses();
    }
    // These two checks stand outside the branches above, so wetlands and irrigation are also
    // listed for a cell with a selected mobile or one being tracked. They come last and so end up
    // at the bottom.
    if (ShowWetlandsIcon(*described))
      ShowSection(Localize(L::AdvInfoPanel_Header_Wetlands), ::IconType::WetlandsSmall,
                  Localize(L::AdvInfoPanel_Info_Wetlands_Benefit));
    if (ShowIrrigatedIcon(*described))
      ShowSection(Localize(L::AdvInfoPanel_Header_Irrigated), ::IconType::Irrigated,
                  Localize(L::AdvInfoPanel_Info_Irrigated_Benefit));
  }
  return true;
}

// Needs a selection, which UpdateSections has checked before calling. The realm state and the
// setup may both be null; most numbers then fall back to zero, while a few cases leave their
// section out. Nothing follows the switch, so a case ending in return and one ending in break have
// the same effect.
void BufferedCellInfoPanel::UpdateCellTypeSections(VorudizovEdade::GridCell& cell) {
  const ::ZarizadirEzoder::ClientRealmState* realm = m_selectionItem->RealmState();
  const bool winter = realm && realm->Season == SeasonType::Winter;
  const int32_t tier = cell.Tier();
  // This is the setup of the cell's own type. Cases whose numbers belong to another type, such as
  // a farm asking about its crops, go through setupOf instead.
  const VorudizovEdade::StructureSetup* setup = realm ? realm->GetStructureSetup(cell.CellType) : nullptr;
  auto setupOf = [&](T type) { return realm ? realm->GetStructureSetup(type) : nullptr; };
  const std::string info = Localize(L::AdvInfoPanel_Header_Info);
  const std::string skilledHeader = Localize(L::AdvInfoPanel_Header_SkilledWorkerBonus);
  // A craftsmen bonus is white once every place is filled by craftsmen.
  const engine::Color skilledColour = VorudizovEdade::CellWork::IsFullySkilled(cell) ? engine::Color::white() : kGrey;
  // Fills the localised text with the arguments and then adds the marker. The arguments must be in
  // the order the text expects, since nothing here ties a number to its place by name.
  auto bullet = [&](L id, auto... args) { return Bullet(StringFormat(Localize(id), args...)); };
  // Time to grow through all production ranks at a given water distance: the season's modifier
  // times the seconds for one rank times the number of ranks. With a modifier of 1.5, 20 seconds a
  // rank and 4 ranks that is 120 seconds. Without a setup or realm it is zero.
  auto growth = [&](int32_t distance) {
    if (!setup || !realm) return 0.0f;
    return realm->SeasonalProductionTimeModifier(cell.CellType) *
           static_cast<float>(setup->RankAdvanceSeconds(cell.CellType, distance)) *
           static_cast<float>(setup->MaxProductionRank());
  };

  switch (cell.CellType) {
    case T::Tomb:
      ShowNameSection(false);
      // Without a setup the section is left out altogether, rather than shown with zeros. The
      // lowest and highest values are printed as they are, without the factor of ten used for many
      // other amounts.
      if (setup)
        ShowSection(info, bullet(L::AdvInfoPanel_Upgrade1_Tomb, Time(static_cast<float>(setup->ExtractionSeconds()), Format::Dynamic),
                                 setup->ExtractionValueMin(), setup->ExtractionValueMax()));
      return;
    case T::Grass:
      ShowNameSection(false);
      // Regrowth needs the realm's tuning, so without a realm state only the name is shown.
      if (realm)
        ShowSection(info, bullet(L::AdvInfoPanel_WaterBonus_GrowthTime,
                                 Time(static_cast<float>(VorudizovEdade::RealmTuningQueries::TotalGrassRegrowthSeconds(*realm, cell)),
                                      Format::Dynamic)));
      return;
    case T::PineForest:
    case T::DecidForest:
      ShowNameSection(false);
      // In winter the page stops at the name and gives no water distance or growth time.
      if (winter) return;
      ShowSection(Localize(L::AdvInfoPanel_Header_WaterBonus),
                  bullet(L::AdvInfoPanel_WaterBonus_WaterDistance, cell.WaterDistance) + "\n" +
                      bullet(L::AdvInfoPanel_WaterBonus_GrowthTime, Time(growth(cell.WaterDistance), Format::Dynamic)));
      return;
    case T::Crop: {
      ShowNameSection(false);
      if (winter) return;
      // One distance feeds both the printed number and the growth time, so the two lines agree
      // even when a master's effect replaces the real distance.
      const int32_t distance = CropDistance(cell);
      std::string text = bullet(L::AdvInfoPanel_WaterBonus_WaterDistance, distance) + "\n";
      // A decaying crop shows how long decay takes in place of its growth time; the water distance
      // is shown either way.
      if (cell.IsBeingDecayed()) {
        const VorudizovEdade::StructureSetup* crop = setupOf(T::Crop);
        text += bullet(L::AdvInfoPanel_Info_DecayTime,
                       Time(static_cast<float>(crop ? crop->DecaySeconds() : 0), Format::Dynamic));
      } else {
        text += bullet(L::AdvInfoPanel_WaterBonus_GrowthTime, Time(growth(distance), Format::Dynamic));
      }
      ShowSection(info, text);
      return;
    }
    case T::Base:
      ShowNameSection(true);
      // Tiers count from zero here while the texts get tier + 1, so a castle of tier 1 passes 2.
      // MaxCityWalls takes the tier as it is.
      ShowSection(info, bullet(L::AdvInfoPanel_Upgrade2_Castle, cell.TotalTownWallsCount(),
                               realm ? realm->MaxCityWalls(tier) : 0) +
                            "\n" + bullet(L::AdvInfoPanel_Upgrade3_Castle, cell.CastleConnectionCountForTier(), tier + 1) +
                            "\n" + bullet(L::Infopanel_Castle_TotalWorkers, cell.TownWorkerCount(), cell.MaxTownWorkers(),
                                          tier + 1));
      break;
    case T::Farm:
    case T::WoodCutter: {
      ShowNameSection(true);
      const bool farm = cell.CellType == T::Farm;
      // The flag separates ordinary collections from rushed ones. The two are listed on different
      // lines, and only the ordinary count is set against the limit.
      const int32_t running = VorudizovEdade::CellWork::GetActiveCollectionCount(cell, false);
      const int32_t rushed = VorudizovEdade::CellWork::GetActiveCollectionCount(cell, true);
      // Number of cells in the building's area that could still be rushed; zero when there is no
      // structure. The texts below show the rushed count against rushed + collectable, so 2
      // running and 5 still open read as 2 and 7.
      int32_t collectable = 0;
      if (cell.Structure)
        collectable = static_cast<int32_t>(
            cell.Structure->GetCapabilityAreaCells(true, VorudizovEdade::GrazerActionType::None).size());
      const int32_t limit = VorudizovEdade::CellWork::ActiveActionsLimit(cell);
      // Collection value of the given type at this building's tier, times ten for display. A
      // missing setup gives 0.
      auto amount = [&](T type, bool rush) {
        const VorudizovEdade::StructureSetup* s = setupOf(type);
        return s ? s->TierCollectionValue(tier, rush) * 10 : 0;
      };
      // The caller picks the format: ordinary collections use Single and rushed ones use Dynamic.
      auto seconds = [&](T type, bool rush, Format format) {
        const VorudizovEdade::StructureSetup* s = setupOf(type);
        return Time(static_cast<float>(s ? (rush ? s->RushedCollectionSeconds() : s->CollectSeconds()) : 0), format);
      };
      std::string text;
      if (farm) {
        text = bullet(L::AdvInfoPanel_Upgrade1_Farm, running, limit) + "\n" +
               bullet(L::AdvInfoPanel_Upgrade2_Farm, seconds(T::Crop, false, Format::Single), amount(T::Crop, false)) +
               "\n" + bullet(L::AdvInfoPanel_Upgrade3_Farm, rushed, rushed + collectable) + "\n" +
               bullet(L::AdvInfoPanel_Upgrade4_Farm, seconds(T::Crop, true, Format::Dynamic), amount(T::Crop, true));
      } else {
        // Ordinary felling has a line each for deciduous and pine forest, as each type has its own
        // setup. The rushed line takes its time and amount from the deciduous setup alone.
        text = bullet(L::AdvInfoPanel_Upgrade1_Woodcutter, running, limit) + "\n" +
               bullet(L::AdvInfoPanel_Upgrade2_Woodcutter, seconds(T::DecidForest, false, Format::Single),
                      amount(T::DecidForest, false)) +
               "\n" +
               bullet(L::AdvInfoPanel_Upgrade3_Woodcutter, seconds(T::PineForest, false, Format::Single),
                      amount(T::PineForest, false)) +
               "\n" + bullet(L::AdvInfoPanel_Upgrade4_Woodcutter, rushed, rushed + collectable) + "\n" +
               bullet(L::AdvInfoPanel_Upgrade5_Woodcutter, seconds(T::DecidForest, true, Format::Dynamic),
                      amount(T::DecidForest, true));
      }
      ShowSection(info, text);
      ShowTrackingInfo();
      break;
    }
    case T::Harbour: {
      ShowNameSection(true);
      // Time and yield of a catch are stored with the Fish type, not with the harbour; the harbour
      // supplies only its tier and its action counts.
      const VorudizovEdade::StructureSetup* fish = setupOf(T::Fish);
      ShowSection(info,
                  bullet(L::AdvInfoPanel_Upgrade1_Harbour, VorudizovEdade::CellWork::ActiveExtractions(cell).size(),
                         VorudizovEdade::CellWork::ActiveActionsLimit(cell)) +
                      "\n" +
                      bullet(L::AdvInfoPanel_Upgrade2_Harbour,
                             Time(static_cast<float>(fish ? fish->ExtractionSeconds() : 0), Format::Single),
                             (fish ? fish->TierExtractionValue(tier) : 0) * 10));
      break;
    }
    case T::Fish: {
      ShowNameSection(false);
      // Hidden fish and fish without a hut get no numbers, just the name.
      if (cell.IsHiddenFish() || !cell.IsFishingHut()) return;
      // The hut has no tiers of its own here, so the yield is read for tier 0, while the harbour
      // case uses the harbour's tier.
      const VorudizovEdade::StructureSetup* fish = setupOf(T::Fish);
      ShowSection(info, bullet(L::AdvInfoPanel_Upgrade1_Fish,
                               Time(static_cast<float>(fish ? fish->ExtractionSeconds() : 0), Format::Dynamic),
                               (fish ? fish->TierExtractionValue(0) : 0) * 10));
      return;
    }
    case T::EnemyTowerBase:
    case T::EnemyTower:
    case T::VikingOutpost: ShowNameSection(false); return;
    case T::InvaderCamp: {
      ShowNameSection(false);
      // The cast gives null both for a missing structure and for one of another kind, and the
      // percentage then reads 0.
      const auto* camp = dynamic_cast<const ClientInvaderCampStructure*>(cell.Structure);
      ShowSection(Localize(L::InfoPanel_Looting),
                  StringFormat(Localize(L::AdvInfoPanel_Info_Looting), camp ? camp->Percentage() : 0));
      return;
    }
    case T::RaiderCamp: {
      ShowNameSection(false);
      // The castle loses resources to the siege; any other building only stops working.
      const auto* camp = dynamic_cast<const ClientRaiderCampStructure*>(cell.Structure);
      const int32_t percentage = camp ? camp->Percentage() : 0;
      // The cell passed in is the camp, while the selection may be the building it besieges. Which
      // text applies depends on that selected cell, so it is fetched separately.
      const VorudizovEdade::GridCell* selected = m_selectionItem->Cell();
      if (selected && selected->IsCastle())
        ShowSection(Localize(L::InfoPanel_Looting), StringFormat(Localize(L::AdvInfoPanel_Info_Looting), percentage));
      else
        ShowSection(Localize(L::InfoPanel_UnderSiege),
                    StringFormat(Localize(L::AdvInfoPanel_Info_UnderSiege), percentage));
      return;
    }
    case T::NaturalFood:
    case T::NaturalWood:
    case T::NaturalStone:
    case T::NaturalSilver: {
      ShowNameSection(false);
      const L id = cell.CellType == T::NaturalFood    ? L::AdvInfoPanel_Upgrade1_Deer
                   : cell.CellType == T::NaturalWood  ? L::AdvInfoPanel_Upgrade1_DeadWood
                   : cell.CellType == T::NaturalStone ? L::AdvInfoPanel_Upgrade1_Boulders
                                                      : L::AdvInfoPanel_Upgrade1_TravelingMerchant;
      // The amount from NaturalResourceAmount already includes the factor of ten and any deer
      // bonus, so it must not be scaled again here.
      ShowSection(info, bullet(id, Time(static_cast<float>(setup ? setup->ExtractionSeconds() : 0), Format::Single),
                               NaturalResourceAmount(cell)));
      return;
    }
    case T::HuntingBears:
    case T::HuntingBoars:
    case T::HuntingWolves: {
      ShowNameSection(false);
      const VorudizovEdade::SharedHuntingPrey* prey = realm ? realm->HuntingPrey() : nullptr;
      const L id = cell.CellType == T::HuntingBears   ? L::AdvInfoPanel_Upgrade1_Bears
                   : cell.CellType == T::HuntingBoars ? L::AdvInfoPanel_Upgrade1_Boar
                                                      : L::AdvInfoPanel_Upgrade1_Wolves;
      // Only boars are scaled by ten: a minimum value of 3 shows as 30 for boars and as 3 for
      // bears and wolves.
      const int32_t value = prey ? prey->MinHuntingValue() * (cell.CellType == T::HuntingBoars ? 10 : 1) : 0;
      ShowSection(info, bullet(id, Time(static_cast<float>(prey ? prey->HuntingSeconds() : 0), Format::Single), value));
      return;
    }
    case T::Slums:
    case T::Houses:
    case T::Mansions:
      ShowNameSection(false);
      // Slums have their own text, while houses and mansions share one. The chance comes from the
      // setup of the cell's own type, so the shared text can still show different numbers.
      ShowSection(info, StringFormat(Localize(cell.CellType == T::Slums ? L::AdvInfoPanel_Info1_Slums
                                                                        : L::AdvInfoPanel_Info1_Houses),
                                     setup ? setup->SkilledWorkerChance() : 0));
      break;
    case T::Church: {
      ShowNameSection(true);
      // A church without a structure or without a chosen power passes None, which keeps the power
      // section hidden.
      const PowerType power = cell.Structure ? cell.Structure->GetPower() : PowerType::None;
      ShowPowerSection(power != PowerType::None, power);
      break;
    }
    case T::Tavern: {
      ShowNameSection(true);
      ShowSection(info, bullet(L::AdvInfoPanel_Upgrade1_Tavern,
                               VorudizovEdade::CellWork::TierCollectionValue(cell, tier, false) * 10));
      // The bonus is a fraction, so it is multiplied by 100 and cut to a whole percent: 0.25 shows
      // as 25. The text names the bonus of a full skilled staff even when the places are not
      // filled; the colour tells whether it applies.
      const float bonus = realm ? realm->TownVendorFullSkilledWorkersBonus(T::Tavern) : 0.0f;
      ShowSection(skilledHeader, bullet(L::AdvInfoPanel_SkilledBonus_Tavern, static_cast<int32_t>(bonus * 100.0f)),
                  skilledColour);
      if (VorudizovEdade::CellWork::IsFullyStaffed(cell) && cell.Structure) {
        // Filled in by the call below, which returns the gold chance and reports the connected
        // count through this argument. The count may therefore be tested only after the call. With
        // none connected the section is left out.
        int32_t connected = 0;
        const int32_t percent = cell.Structure->TavernProductionGoldChancePercent(tier, connected);
        if (connected >= 1)
          ShowSection(Localize(L::AdvInfoPanel_Header_TravellersBonus),
                      StringFormat(Localize(L::AdvInfoPanel_TravellersBonus_Tavern), connected, percent));
      }
      break;
    }
    case T::Market:
      ShowNameSection(false);
      // The market's bonus comes from a query that already gives a percentage, so it is not
      // multiplied by 100 as the tavern's and blacksmith's are.
      ShowSection(skilledHeader,
                  bullet(L::AdvInfoPanel_SkilledBonus_Market, realm ? realm->FullSkilledWorkersBonusPercent(T::Market) : 0,
                         realm ? realm->GlobalMarketsSkilledWorkerCount(nullptr) : 0),
                  skilledColour);
      break;
    case T::Blacksmith: {
      ShowNameSection(true);
      ShowSection(info, bullet(L::AdvInfoPanel_Upgrade1_Blacksmith,
                               VorudizovEdade::CellWork::TierCollectionValue(cell, tier, false) * 10));
      const float bonus = realm ? realm->TownVendorFullSkilledWorkersBonus(T::Blacksmith) : 0.0f;
      const BattleSystemSetup* tuning = realm ? realm->BattleSystemSettings() : nullptr;
      // Zero when either the battle settings or their crafting part is missing, which makes the
      // second bonus line show 0.
      const int32_t speedup = tuning && tuning->CraftingSettings ? tuning->CraftingSettings->CraftsmanSpeedup : 0;
      const VorudizovEdade::GridCell* selected = m_selectionItem->Cell();
      // Counts the places the building requires, skilled and ordinary, not the workers present.
      // With 2 skilled places, 3 ordinary ones and a speedup of 5, the line shows 5 * 5 = 25.
      const int32_t staff = selected ? VorudizovEdade::CellWork::SkilledWorkersRequired(*selected) +
                                           VorudizovEdade::CellWork::WorkersRequired(*selected)
                                     : 0;
      ShowSection(skilledHeader,
                  bullet(L::AdvInfoPanel_SkilledBonus1_Blacksmith, static_cast<int32_t>(bonus * 100.0f)) + "\n" +
                      bullet(L::AdvInfoPanel_SkilledBonus2_Blacksmith, speedup * staff),
                  skilledColour);
      break;
    }
    case T::SheepFarm:
    case T::CattleFarm: {
      ShowNameSection(true);
      using G = VorudizovEdade::GrazerActionType;
      const bool sheep = cell.CellType == T::SheepFarm;
      const VorudizovEdade::MobileSetup* herd =
          realm ? realm->GetMobileSetup(sheep ? VorudizovEdade::MobileType::Sheep : VorudizovEdade::MobileType::Cattle)
                : nullptr;
      auto seconds = [&](G action) {
        return Time(static_cast<float>(herd ? herd->GrazerCollectionSeconds(action) : 0), Format::Single);
      };
      // The season's share of the herd's collection value, truncated.
      auto reward = [&](G action) {
        if (!herd || !realm) return 0;
        return static_cast<int32_t>(VorudizovEdade::RealmTuningQueries::SeasonalGrazerActionRewardModifier(*realm, action) *
                                    static_cast<float>(herd->TierCollectionValue(action, tier)));
      };
      const int32_t limit = VorudizovEdade::CellWork::ActiveActionsLimit(cell);
      std::string text;
      if (sheep) {
        // Butchering is shown times ten, shearing as it is. The same holds in the cattle text
        // below for trading and skinning.
        text = bullet(L::AdvInfoPanel_Upgrade1_SheepFarm, cell.ActiveSheepFarmCollections().size(), limit) + "\n" +
               bullet(L::AdvInfoPanel_Upgrade2_SheepFarm, seconds(G::Shear), reward(G::Shear)) + "\n" +
               bullet(L::AdvInfoPanel_Upgrade3_SheepFarm, seconds(G::Butcher), reward(G::Butcher) * 10);
      } else {
        // The chance grows evenly with the tier: a base of 5 gives 5 at tier 0 and 15 at tier 2.
        const int32_t goldChance = setup ? setup->CattleTradingGoldChance() * (tier + 1) : 0;
        text = bullet(L::AdvInfoPanel_Upgrade1_CattleFarm, cell.ActiveCattleFarmCollections().size(), limit) + "\n" +
               bullet(L::AdvInfoPanel_Upgrade2_CattleFarm, seconds(G::Trade), reward(G::Trade) * 10, goldChance) +
               "\n" + bullet(L::AdvInfoPanel_Upgrade3_CattleFarm, seconds(G::Skin), reward(G::Skin));
      }
      ShowSection(info, text);
      ShowTrackingInfo();
      break;
    }
    case T::Quarry: {
      ShowNameSection(true);
      // Without a realm state the times are worked out for summer, so that the structure still
      // gets a valid season.
      const SeasonType season = realm ? realm->Season : SeasonType::Summer;
      const VorudizovEdade::SharedStructure* quarry = cell.Structure;
      // Yield of a deposit type at the quarry's tier, unscaled. The factor of ten is applied
      // below, for stone and silver but not for coal and gold.
      auto value = [&](T deposit) {
        const VorudizovEdade::StructureSetup* s = setupOf(deposit);
        return s ? s->TierExtractionValue(tier) : 0;
      };
      // One extraction time, that of stone, stands for all four deposits in the last line. Without
      // a structure both times read as zero.
      ShowSection(info,
                  bullet(L::AdvInfoPanel_Upgrade1_Quarry, Time(quarry ? quarry->ProspectTime(season) : 0.0f, Format::Dynamic)) +
                      "\n" +
                      bullet(L::AdvInfoPanel_Upgrade4_Quarry, VorudizovEdade::CellWork::ActiveExtractions(cell).size(),
                             VorudizovEdade::CellWork::ActiveActionsLimit(cell)) +
                      "\n" +
                      bullet(L::AdvInfoPanel_Upgrade2_Quarry,
                             Time(quarry ? quarry->ExtractionTime(season, T::StoneDeposit) : 0.0f, Format::Dynamic),
                             value(T::StoneDeposit) * 10, value(T::CoalDeposit), value(T::SilverDeposit) * 10,
                             value(T::GoldDeposit)));
      break;
    }
    default:
      // Military buildings pass true to the name section, but the workshop is held back from this
      // and passes false like the remaining types.
      ShowNameSection(cell.IsMilitaryBuilding() && !cell.IsWorkshop());
      break;
  }
}

// Water distance to use for a crop's growth. It is the cell's own distance unless a farm in reach
// has the master effect that puts its crops at the water, in which case it is 1.
int32_t BufferedCellInfoPanel::CropDistance(const VorudizovEdade::GridCell& cell) const {
  const ::ZarizadirEzoder::ClientRealmState* realm = m_selectionItem ? m_selectionItem->RealmState() : nullptr;
  if (!realm) return cell.WaterDistance;
  // A farm whose master counts its crops as standing at the water.
  const int32_t range = realm->StructureCollectionRange(T::Farm, 0);
  // One farm with the effect is enough, so the loop stops at the first. Entries without a cell are
  // skipped.
  for (const auto& [farm, distance] : cell.GetCellTypesInRange(range, T::Farm))
    if (farm && farm->AssignedMasterEffectType() == MasterEffectType::FarmsCropConsideredAtWater) return 1;
  return cell.WaterDistance;
}

// Short form for a building asking about its own type. The longer form takes the type separately,
// so a cell can also be asked about a type it does not have yet.
std::string BufferedCellInfoPanel::NeighbourBonusText(const VorudizovEdade::GridCell& cell, int32_t& currentValue) {
  return NeighbourBonusText(cell, cell.CellType, currentValue);
}

// Builds a heading and one line for each possible bonus value, and hands back the active value
// through currentValue. An empty string means there is nothing to show. The heading switch and the
// line switch go by the same kind, so a new kind of bonus needs a case in both.
std::string BufferedCellInfoPanel::NeighbourBonusText(const VorudizovEdade::GridCell& cell, ::GridCellType type,
                                                      int32_t& currentValue) {
  using B = VorudizovEdade::NeighboursBonusType;
  const VorudizovEdade::NeighbousBonusDetails details(cell, type);
  const std::optional<VorudizovEdade::NeighboursBonus::Values>& values = details.PotentialValues();
  const B kind = details.BonusType();
  // Set before the first return, so the caller gets 0 and not an old value when the cell has no
  // bonus.
  currentValue = 0;
  if (kind == B::None || !values) return "";
  currentValue = details.ActiveValue();
  // Either the cell or the requested type may be the archery range; both lead to the ranged
  // wording in the heading and in the lines.
  const bool ranged = cell.IsArcheryRange() || type == T::ArcheryRange;
  std::string header;
  switch (kind) {
    case B::MilitaryWorkerBonus: header = Localize(L::AdvInfoPanel_Info_NeighbourBonus_CraftsmanBonus_Header); break;
    case B::WorkerCreationBonus: header = Localize(L::AdvInfoPanel_Info_NeighbourBonus_HousingBonus_Header); break;
    case B::UnitAttackBonus:
      header = Localize(ranged ? L::AdvInfoPanel_Info_NeighbourBonus_MilitaryBonusRanged_Header
                               : L::AdvInfoPanel_Info_NeighbourBonus_MilitaryBonus_Header);
      break;
    case B::OrderCooldownBonus: header = Localize(L::AdvInfoPanel_Info_NeighbourBonus_OrderBonus_Header); break;
    case B::FishingBonus: header = Localize(L::AdvInfoPanel_Info_NeighbourBonus_HarbourBonus_Header); break;
    // Kinds without a heading end here, so the line switch below is reached only by the kinds
    // listed above.
    default: return "";
  }
  std::string text = header + "\n";
  for (size_t i = 0; i < values->size(); ++i) {
    const int32_t value = (*values)[i];
    // Positions count from zero but the texts count from one, so the first value is step 1.
    const auto step = static_cast<int32_t>(i) + 1;
    std::string line;
    switch (kind) {
      case B::MilitaryWorkerBonus:
        line = StringFormat(Localize(L::AdvInfoPanel_Info_NeighbourBonus_CraftsmanBonus), step, value);
        break;
      case B::WorkerCreationBonus:
        // The step is part of the text's name: the second value looks up the name ending in
        // HousingBonus2. More values than there are texts would leave the extra lines without
        // wording.
        line = StringFormat(LocalizeByName("AdvInfoPanel_Info_NeighbourBonus_HousingBonus" + std::to_string(step)), value);
        break;
      case B::UnitAttackBonus:
        line = StringFormat(LocalizeByName(std::string(ranged ? "AdvInfoPanel_Info_NeighbourBonus_MilitaryBonusRanged"
                                                              : "AdvInfoPanel_Info_NeighbourBonus_MilitaryBonus") +
                                           std::to_string(step)),
                            value);
        break;
      case B::OrderCooldownBonus:
        // The second number is twice the step, so the third line shows 6.
        line = StringFormat(Localize(L::AdvInfoPanel_Info_NeighbourBonus_OrderBonus), value, 2 * step);
        break;
      default:
        // Only FishingBonus gets here, since the heading switch has already returned for any other
        // kind.
        line = StringFormat(LocalizeByName("AdvInfoPanel_Info_NeighbourBonus_HarbourBonus" + std::to_string(step)), value);
        break;
    }
    if (i > 0) text += "\n";
    // Lines are compared by value, not by position. With values 5, 10 and 15 and an active value
    // of 10, only the middle line is white.
    text += HTMLHelpers::Colour(line, currentValue == value ? engine::Color::white() : kGrey);
  }
  // An active value of zero leaves the building symbols as the useful hint, so they are marked
  // only in this case. The set drops repeated neighbours, and stays empty when no adjacent types
  // are returned.
  if (currentValue == 0) {
    // Nothing met yet: the building symbols say which neighbours stand and which are missing.
    std::set<::GridCellType> present;
    if (const auto adjacent = VorudizovEdade::NeighboursBonus::AdjacentContributorTypes(cell, type))
      present.insert(adjacent->begin(), adjacent->end());
    text = UIManager::CreateHighlightedNeighbourBonusText(text, present);
  }
  return text;
}

// Works on the selected cell in m_cell, not on the described cell that UpdateSections hands to the
// type sections. Its active value is not needed here, as the colours in the text already show it.
void BufferedCellInfoPanel::ShowNeighbourBonuses() {
  if (!m_cell) return;
  int32_t current = 0;
  const std::string text = NeighbourBonusText(*m_cell, current);
  // Checked before a section is asked for, so a cell without a bonus does not use one up.
  if (text.empty()) return;
  if (Section* next = NextSection()) {
    SetSectionLayout(*next, true);
    ShowSection(Localize(L::AdvInfoPanel_Header_NeighbourBonus), text);
  }
}

}  // namespace ZarizadirEzoder
