/*
 * Chooses the display object for a cell type and supplies the values in which some buildings
 * differ from the common structure. Create hands the same cell and realm state to whichever class
 * it picks. The crop and fish displays take their look from the cell once, in their constructors,
 * whereas the quarry, church and market queries work out their answer on each call. Those queries
 * fall back to 0 when the realm state or cell they read is absent.
 */
#include "realm/display/ClientStructureDisplays.h"

#include <cmath>

#include "engine/core/random.h"
#include "realm/grid/ClientGridCell.h"
#include "realm/model/RealmState.h"
#include "realm/rules/CellWork.h"
#include "realm/rules/RealmTuningQueries.h"
#include "realm/rules/StructureSetup.h"

namespace ZarizadirEzoder {

ClientCropStructure::ClientCropStructure(VorudizovEdade::RealmState* realmState, VorudizovEdade::GridCell* cell)
    : ClientStructure(realmState, cell) {
  // The cast cuts off the fraction, so a decay normal of 0.37 gives level 3, and level 10 needs a
  // normal of at least 1.
  if (cell) DisplayDecayLevel = static_cast<int32_t>(VorudizovEdade::CellWork::DecayNormal(*cell) * 10.0f);
}

// Multiplies the deposit's own extraction seconds by the season's modifier: 600 seconds at a
// modifier of 0.5 give 300. A result of 0 can also mean that there is no realm state, no setup or
// no matching deposit, so check for it before dividing by it.
float ClientQuarryStructure::ExtractionTime(SeasonType season, ::GridCellType depositType) const {
  using T = ::GridCellType;
  if (!RealmState) return 0.0f;
  if (depositType != T::StoneDeposit && depositType != T::CoalDeposit && depositType != T::SilverDeposit &&
      depositType != T::GoldDeposit)
    return 0.0f;
  const VorudizovEdade::StructureSetup* setup = RealmState->GetStructureSetup(depositType);
  if (!setup) return 0.0f;
  // The modifier is looked up for the quarry, while the seconds come from the deposit's setup;
  // passing the deposit type to both would ask for a different modifier.
  return RealmState->SeasonalExtractionTimeModifier(season, T::Quarry) * static_cast<float>(setup->ExtractionSeconds());
}

// Prospecting is timed by the construction seconds of a digsite in the given season.
float ClientQuarryStructure::ProspectTime(SeasonType season) const {
  if (!RealmState) return 0.0f;
  return static_cast<float>(VorudizovEdade::RealmTuningQueries::DigsiteConstructionSeconds(*RealmState, season));
}

// Replaces the base class's constant 0, so the model choice follows the pledges: three pledges
// give index 3.
int32_t ClientChurchStructure::ProgressIndex() const {
  return GridCell ? VorudizovEdade::CellWork::PledgeCount(*GridCell) : 0;
}

int32_t ClientMarketStructure::ProductionBonus() const {
  return RealmState ? RealmState->MarketExchangeFullSkilledWorkersBonusPercent(nullptr) : 0;
}

ClientFishStructure::ClientFishStructure(VorudizovEdade::RealmState* realmState, VorudizovEdade::GridCell* cell)
    : ClientStructure(realmState, cell) {
  if (!cell) return;
  // Seeding with the cell's key just before the draw gives the same cell the same rotation
  // whenever its display is rebuilt. Another draw placed between the two lines would change the
  // angle.
  engine::Random::init_state(cell->Key());
  // The upper bound is excluded, so the result is a whole number from 0 to 359.
  Rotation = static_cast<float>(engine::Random::range(0, 360));
}

// The caller owns the result and must expect null. The object is only constructed here; the states
// of the cell line are read separately through InitialiseStates. The types handled here have to
// agree with HasStructureDisplay.
std::unique_ptr<ClientStructure> ClientStructure::Create(ClientGridCell& cell, ::GridCellType type,
                                                         VorudizovEdade::RealmState* realmState) {
  using T = ::GridCellType;
  VorudizovEdade::GridCell* c = &cell;
  VorudizovEdade::RealmState* r = realmState;
  switch (type) {
    case T::Digsite: return std::make_unique<ClientDigsiteStructure>(r, c);
    case T::Tomb: return std::make_unique<ClientTombStructure>(r, c);
    // The four deposits share one class and the type is not passed on, so the object has only the
    // cell and realm state to tell them apart.
    case T::StoneDeposit:
    case T::CoalDeposit:
    case T::SilverDeposit:
    case T::GoldDeposit: return std::make_unique<ClientDepositStructure>(r, c);
    case T::PineForest:
    case T::DecidForest: return std::make_unique<ClientForestStructure>(r, c);
    case T::Crop: return std::make_unique<ClientCropStructure>(r, c);
    case T::Base: return std::make_unique<ClientCastleStructure>(r, c);
    case T::Farm: return std::make_unique<ClientFarmStructure>(r, c);
    case T::WoodCutter: return std::make_unique<ClientWoodCutterStructure>(r, c);
    case T::Quarry: return std::make_unique<ClientQuarryStructure>(r, c);
    case T::Tavern: return std::make_unique<ClientTavernStructure>(r, c);
    case T::Church: return std::make_unique<ClientChurchStructure>(r, c);
    case T::Market: return std::make_unique<ClientMarketStructure>(r, c);
    case T::Blacksmith: return std::make_unique<ClientBlacksmithStructure>(r, c);
    case T::Slums: return std::make_unique<ClientSlumsStructure>(r, c);
    case T::Houses: return std::make_unique<ClientHousesStructure>(r, c);
    case T::Mansions: return std::make_unique<ClientMansionStructure>(r, c);
    case T::SheepFarm: return std::make_unique<ClientSheepFarmStructure>(r, c);
    case T::CattleFarm: return std::make_unique<ClientCattleFarmStructure>(r, c);
    case T::Barracks: return std::make_unique<ClientBarrackStructure>(r, c);
    case T::ArcheryRange: return std::make_unique<ClientArcheryRangeStructure>(r, c);
    case T::Stables: return std::make_unique<ClientStableStructure>(r, c);
    case T::KnightsQuarters: return std::make_unique<ClientKnightsQuarterStructure>(r, c);
    case T::Workshop: return std::make_unique<ClientWorkshopStructure>(r, c);
    case T::Path: return std::make_unique<ClientPathStructure>(r, c);
    case T::Dam: return std::make_unique<ClientDamStructure>(r, c);
    case T::Bridge: return std::make_unique<ClientBridgeStructure>(r, c);
    case T::Harbour: return std::make_unique<ClientHarbourStructure>(r, c);
    case T::Fish: return std::make_unique<ClientFishStructure>(r, c);
    case T::EnemyTowerBase: return std::make_unique<ClientIncompleteEnemyTowerStructure>(r, c);
    case T::EnemyTower: return std::make_unique<ClientEnemyTowerStructure>(r, c);
    case T::BanditCamp: return std::make_unique<ClientBanditCampStructure>(r, c);
    case T::InvaderCamp: return std::make_unique<ClientInvaderCampStructure>(r, c);
    case T::RaiderCamp: return std::make_unique<ClientRaiderCampStructure>(r, c);
    // Raising and lowering share a class as well, but here the flag carries the direction: true
    // for raising.
    case T::Raising: return std::make_unique<ClientRaiseLowerStructure>(r, c, true);
    case T::Lowering: return std::make_unique<ClientRaiseLowerStructure>(r, c, false);
    case T::NaturalFood: return std::make_unique<ClientNaturalFoodStructure>(r, c);
    case T::NaturalWood: return std::make_unique<ClientNaturalWoodStructure>(r, c);
    case T::NaturalStone: return std::make_unique<ClientNaturalStoneStructure>(r, c);
    case T::NaturalSilver: return std::make_unique<ClientNaturalSilverStructure>(r, c);
    case T::HuntingBears: return std::make_unique<ClientHuntingBearsStructure>(r, c);
    case T::HuntingBoars: return std::make_unique<ClientHuntingBoarsStructure>(r, c);
    case T::HuntingWolves: return std::make_unique<ClientHuntingWolvesStructure>(r, c);
    case T::VikingOutpost: return std::make_unique<ClientVikingOutpostStructure>(r, c);
    case T::VikingBarracks: return std::make_unique<ClientVikingBarrackStructure>(r, c);
    // A newly added cell type also ends up here and gets no display until it has a case of its
    // own.
    default: return nullptr;
  }
}

}  // namespace ZarizadirEzoder
