// The sections a cell information page shows for each kind of cell: which
// sections appear, in which order, with which texts and numbers, and the
// description under the name.
#include <cmath>

#include "base/CompositeFormat.h"
#include "realm/client/ClientRealmState.h"
#include "realm/display/ClientGridCell.h"
#include "realm/model/GridCell.h"
#include "realm/model/GridCellTypeInfo.h"
#include "realm/rules/CellWork.h"
#include "realm/rules/RealmTuningQueries.h"
#include "realm/rules/SharedHuntingPrey.h"
#include "realm/rules/SharedMobile.h"
#include "realm/rules/SharedStructure.h"
#include "realm/rules/StructureSetup.h"
#include "tuning/BattleSystemSetup.h"
#include "ui/framework/Localize.h"
#include "ui/realm/CellInfoPanel.h"
#include "ui/realm/UIManager.h"

namespace ZarizadirEzoder {

using L = LocalizedStringID;
using T = ::GridCellType;
using Format = TimeHelpers::TimeFormat;

namespace {

std::string Time(float seconds, Format format) { return UIManager::FormatTimePartial(seconds, format); }

}  // namespace

std::string BufferedCellInfoPanel::Bullet(const std::string& text) const { return "<BULLET> " + text; }

bool BufferedCellInfoPanel::ShowWetlandsIcon(const VorudizovEdade::GridCell& cell) {
  return cell.IsWetted && (cell.IsCropType() || cell.IsForestType() || cell.IsStumpsType());
}

bool BufferedCellInfoPanel::ShowIrrigatedIcon(const VorudizovEdade::GridCell& cell) {
  return !cell.HasWater() && cell.IsIrrigated() &&
         (GridCellTypeInfo::IsVegetation(cell.CellType) || cell.CellType == T::Barren ||
          cell.CellType == T::Riverbed);
}

std::string BufferedCellInfoPanel::GetMobilesDescriptionText(VorudizovEdade::MobileType type) {
  if (type == VorudizovEdade::MobileType::Sheep) return Localize(L::AdvInfoPanel_Info_Sheep);
  if (type == VorudizovEdade::MobileType::Cattle) return Localize(L::AdvInfoPanel_Info_Cattle);
  return "";
}

std::string BufferedCellInfoPanel::GetCellDescriptionText(const VorudizovEdade::GridCell& cell) const {
  const ::ZarizadirEzoder::ClientRealmState* realm = m_selectionItem ? m_selectionItem->RealmState() : nullptr;
  const bool winter = realm && realm->Season == SeasonType::Winter;
  if (cell.IsRuined()) return Localize(cell.IsDam() ? L::AdvInfoPanel_Info_BurstDam : L::AdvInfoPanel_Info_Ruins);
  if (cell.IsFish() && !cell.IsHiddenFish() && winter) return Localize(L::AdvInfoPanel_Info_FishingShed);
  if (cell.HasWater() && (cell.IsClear() || cell.IsHiddenFish())) {
    if (cell.IsWaterSource()) return Localize(L::AdvInfoPanel_Info_WaterSource);
    const bool deep = cell.WaterCount() > VorudizovEdade::GridCell::LevelWaterCount;
    if (winter && !cell.IsConnectedToSea()) return Localize(deep ? L::AdvInfoPanel_Info_ThickIce : L::AdvInfoPanel_Info_Ice);
    return Localize(deep ? L::AdvInfoPanel_Info_DeepWater : L::AdvInfoPanel_Info_Water);
  }
  if (cell.CellType == T::Barren || cell.CellType == T::Riverbed) {
    if (cell.IsWetted) return Localize(L::AdvInfoPanel_Info_Wetlands);
    return Localize(cell.IsFertile() ? L::AdvInfoPanel_Info_FertileDirt : L::AdvInfoPanel_Info_Mud);
  }
  if (cell.CellType == T::Grass) return Localize(cell.IsFertile() ? L::AdvInfoPanel_Info_FertileGrass : L::AdvInfoPanel_Info_Grass);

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
    default: return "";
  }
}

int32_t BufferedCellInfoPanel::CollectedAmount(int32_t extractableCount, std::optional<int32_t> masterPercent) {
  const int32_t value = extractableCount * 10;
  if (!masterPercent) return value;
  return value + static_cast<int32_t>(static_cast<int64_t>(*masterPercent) * value / 100);
}

int32_t BufferedCellInfoPanel::NaturalResourceAmount(const VorudizovEdade::GridCell& cell) const {
  const int32_t count = VorudizovEdade::CellWork::ExtractableCount(cell);
  if (cell.CellType != T::NaturalFood) return CollectedAmount(count, std::nullopt);
  const ::ZarizadirEzoder::ClientRealmState* realm = m_selectionItem ? m_selectionItem->RealmState() : nullptr;
  const BattleSystemSetup* tuning = realm ? realm->BattleSystemSettings() : nullptr;
  std::optional<int32_t> percent;
  if (realm && tuning)
    for (MasterEffectType effect : realm->ActiveGlobalMasterEffects())
      if (effect == MasterEffectType::IncreasedFoodFromDeer)
        percent = tuning->GetMasterDetailsByEffect(effect).EffectValue;
  return CollectedAmount(count, percent);
}

bool BufferedCellInfoPanel::UpdateSections() {
  if (!m_selectionItem) return false;
  m_cell = m_selectionItem->Cell();
  VorudizovEdade::GridCell* described = DescribedCell();
  m_sectionsShown = 0;
  m_sectionShowIndex = 0;
  for (Section& section : m_sections) SetSectionLayout(section, false);
  m_mobile = nullptr;
  if (m_selectionItem->Mobile() || dynamic_cast<const MobileSelection*>(m_selectionItem.get()))
    m_mobile = m_cell ? m_cell->Mobile : nullptr;
  ShowMinimizedInfo(UpdateSectionTimersOnly());
  ShowPowerSection(false, PowerType::None);
  if (described) {
    if (m_mobile) {
      ShowNameSection(false);
    } else if (described->IsRuined()) {
      ShowNameSection(false);
    } else if (described->IsBeingTracked()) {
      ShowNameSection(false);
      ShowTrackingInfo();
    } else {
      UpdateCellTypeSections(*described);
    }
    if (ShowWetlandsIcon(*described))
      ShowSection(Localize(L::AdvInfoPanel_Header_Wetlands), ::IconType::WetlandsSmall,
                  Localize(L::AdvInfoPanel_Info_Wetlands_Benefit));
    if (ShowIrrigatedIcon(*described))
      ShowSection(Localize(L::AdvInfoPanel_Header_Irrigated), ::IconType::Irrigated,
                  Localize(L::AdvInfoPanel_Info_Irrigated_Benefit));
  }
  return true;
}

void BufferedCellInfoPanel::UpdateCellTypeSections(VorudizovEdade::GridCell& cell) {
  const ::ZarizadirEzoder::ClientRealmState* realm = m_selectionItem->RealmState();
  const bool winter = realm && realm->Season == SeasonType::Winter;
  const int32_t tier = cell.Tier();
  const VorudizovEdade::StructureSetup* setup = realm ? realm->GetStructureSetup(cell.CellType) : nullptr;
  auto setupOf = [&](T type) { return realm ? realm->GetStructureSetup(type) : nullptr; };
  const std::string info = Localize(L::AdvInfoPanel_Header_Info);
  auto bullet = [&](L id, auto... args) { return Bullet(StringFormat(Localize(id), args...)); };
  auto growth = [&](int32_t distance) {
    if (!setup || !realm) return 0.0f;
    return realm->SeasonalProductionTimeModifier(cell.CellType) *
           static_cast<float>(setup->RankAdvanceSeconds(cell.CellType, distance)) *
           static_cast<float>(setup->MaxProductionRank());
  };

  switch (cell.CellType) {
    case T::Tomb:
      ShowNameSection(false);
      if (setup)
        ShowSection(info, bullet(L::AdvInfoPanel_Upgrade1_Tomb, Time(static_cast<float>(setup->ExtractionSeconds()), Format::Dynamic),
                                 setup->ExtractionValueMin(), setup->ExtractionValueMax()));
      return;
    case T::Grass:
      ShowNameSection(false);
      if (realm)
        ShowSection(info, bullet(L::AdvInfoPanel_WaterBonus_GrowthTime,
                                 Time(static_cast<float>(VorudizovEdade::RealmTuningQueries::TotalGrassRegrowthSeconds(*realm, cell)),
                                      Format::Dynamic)));
      return;
    case T::PineForest:
    case T::DecidForest:
      ShowNameSection(false);
      if (winter) return;
      ShowSection(Localize(L::AdvInfoPanel_Header_WaterBonus),
                  bullet(L::AdvInfoPanel_WaterBonus_WaterDistance, cell.WaterDistance) + "\n" +
                      bullet(L::AdvInfoPanel_WaterBonus_GrowthTime, Time(growth(cell.WaterDistance), Format::Dynamic)));
      return;
    case T::Crop: {
      ShowNameSection(false);
      if (winter) return;
      const int32_t distance = cell.WaterDistance;
      std::string text = bullet(L::AdvInfoPanel_WaterBonus_WaterDistance, distance) + "\n";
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
      const int32_t running = VorudizovEdade::CellWork::GetActiveCollectionCount(cell, false);
      const int32_t rushed = VorudizovEdade::CellWork::GetActiveCollectionCount(cell, true);
      int32_t collectable = 0;
      if (cell.Structure)
        collectable = static_cast<int32_t>(
            cell.Structure->GetCapabilityAreaCells(true, VorudizovEdade::GrazerActionType::None).size());
      const int32_t limit = VorudizovEdade::CellWork::ActiveActionsLimit(cell);
      auto amount = [&](T type, bool rush) {
        const VorudizovEdade::StructureSetup* s = setupOf(type);
        return s ? s->TierCollectionValue(tier, rush) * 10 : 0;
      };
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
      if (cell.IsHiddenFish() || !cell.IsFishingHut()) return;
      const VorudizovEdade::StructureSetup* fish = setupOf(T::Fish);
      ShowSection(info, bullet(L::AdvInfoPanel_Upgrade1_Fish,
                               Time(static_cast<float>(fish ? fish->ExtractionSeconds() : 0), Format::Dynamic),
                               (fish ? fish->TierExtractionValue(0) : 0) * 10));
      return;
    }
    case T::EnemyTowerBase:
    case T::EnemyTower:
    case T::VikingOutpost: ShowNameSection(false); return;
    case T::InvaderCamp:
    case T::RaiderCamp:
      // The looting and siege warnings name the share the camp would take,
      // which the camp displays do not give yet: the name alone shows.
      ShowNameSection(false);
      return;
    case T::NaturalFood:
    case T::NaturalWood:
    case T::NaturalStone:
    case T::NaturalSilver: {
      ShowNameSection(false);
      const L id = cell.CellType == T::NaturalFood    ? L::AdvInfoPanel_Upgrade1_Deer
                   : cell.CellType == T::NaturalWood  ? L::AdvInfoPanel_Upgrade1_DeadWood
                   : cell.CellType == T::NaturalStone ? L::AdvInfoPanel_Upgrade1_Boulders
                                                      : L::AdvInfoPanel_Upgrade1_TravelingMerchant;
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
      const int32_t value = prey ? prey->MinHuntingValue() * (cell.CellType == T::HuntingBoars ? 10 : 1) : 0;
      ShowSection(info, bullet(id, Time(static_cast<float>(prey ? prey->HuntingSeconds() : 0), Format::Single), value));
      return;
    }
    case T::Slums:
    case T::Houses:
    case T::Mansions:
      ShowNameSection(false);
      ShowSection(info, StringFormat(Localize(cell.CellType == T::Slums ? L::AdvInfoPanel_Info1_Slums
                                                                        : L::AdvInfoPanel_Info1_Houses),
                                     setup ? setup->SkilledWorkerChance() : 0));
      break;
    case T::Church: {
      ShowNameSection(true);
      const PowerType power = cell.Structure ? cell.Structure->GetPower() : PowerType::None;
      ShowPowerSection(power != PowerType::None, power);
      break;
    }
    case T::Tavern:
    case T::Blacksmith:
    case T::SheepFarm:
    case T::CattleFarm:
    case T::Quarry:
      ShowNameSection(true);
      if (cell.CellType == T::SheepFarm || cell.CellType == T::CattleFarm) ShowTrackingInfo();
      break;
    default:
      ShowNameSection(cell.IsMilitaryBuilding() && !cell.IsWorkshop());
      break;
  }
}

}  // namespace ZarizadirEzoder
