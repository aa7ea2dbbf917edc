/*
 * Builds the client's realm state and answers the realm model and the interface from it, drawing
 * on three sources: the state's own records, the tuning reached through the services, and the
 * parts of the scene. Services, tuning, camera, pickups and panels can each be absent, so most
 * queries fall back to null, 0, false or an empty value. Structure and mobile events keep raw
 * lists and owned views in step, and the views are what the cell queries return. Snapshots of
 * counts and flags are compared in pairs, and the differences go into badge sets that stay filled
 * until a panel or page is cleared. Pickup and camera requests pass to the scene's parts, and an
 * outpost runs without quests, missions or crafting.
 */
#include "realm/client/ClientRealmState.h"

#include <algorithm>
#include <cmath>

#include "quests/client/ClientLordDetails.h"
#include "quests/client/ClientRealmMissions.h"
#include "quests/client/ClientRealmQuests.h"
#include "quests/shared/FriendsDetails.h"
#include "quests/shared/HeroesCategoriesDetails.h"
#include "quests/shared/MasterObjectiveDetails.h"
#include "quests/shared/PVPRank.h"
#include "quests/shared/RaiderInvaderEvent.h"
#include "quests/shared/VikingOutpostDetails.h"
#include "realm/client/ClientCraftingManager.h"
#include "realm/client/ClientGatedContent.h"
#include "realm/client/IRealmCamera.h"
#include "realm/client/IRealmDisplays.h"
#include "realm/client/IRealmPanelManager.h"
#include "realm/client/IRealmPickups.h"
#include "realm/client/IRealmTutorialRunner.h"
#include "realm/client/ClientTuningRecords.h"
#include "realm/model/AvatarSettings.h"
#include "realm/model/GatedContent.h"
#include "realm/model/HexGrid.h"
#include "realm/model/PickupsSection.h"
#include "realm/model/Region.h"
#include "realm/model/RegionGrid.h"
#include "realm/rules/CraftingRules.h"
#include "realm/rules/SharedHuntingPrey.h"
#include "realm/rules/SharedMobile.h"
#include "realm/rules/SharedStructure.h"
#include "tuning/CompletedBattleInfo.h"
#include "shell/Client.h"
#include "shell/ClientComponent.h"
#include "shell/ClientProfile.h"
#include "shell/ClientServices.h"
#include "shell/LanguageManager.h"
#include "text/LocalizedStringIDNames.h"
#include "text/LocalizedStringsEnglish.h"
#include "tutorial/client/ClientContextualAdvisor.h"
#include "tutorial/client/ClientRealmTutorial.h"

namespace ZarizadirEzoder {

using VorudizovEdade::MakeRecordPtr;

// The caller owns the tutorial, which is handed a raw pointer to the state, so the state has to
// outlive it.
std::unique_ptr<ClientRealmTutorial> ClientRealmServices::StateTutorial(ClientRealmState& state) {
  return std::make_unique<ClientRealmTutorial>(&state);
}

// Reads the one section named by the token. Each case has to consume its section even when the
// result is not wanted, because whatever follows comes from the same reader. With validateOnly
// set, the advisor and the pickups display are left untouched.
void ClientRealmServices::ReadStateSection(VorudizovEdade::ClientRealmStateSerializationToken token,
                                           TextReader& reader, ClientRealmState& state, bool validateOnly,
                                           ClientContextualAdvisor* advisor, IRealmPickups* pickups) {
  using Token = VorudizovEdade::ClientRealmStateSerializationToken;
  switch (token) {
    case Token::ContextualAdvisorEvents:
      // The advisor is withheld while validating, so the section can be parsed without events
      // reaching the live object.
      ClientContextualAdvisor::DeserializeSection(reader, validateOnly ? nullptr : advisor, validateOnly);
      return;
    case Token::Pickups: {
      // Without pickups in the scene the section is read, checked and dropped.
      VorudizovEdade::PickupsSection section = VorudizovEdade::PickupsSection::Deserialize(reader, *state.HexGrid());
      // The parsed section is handed over only outside validation. By then the reader has already
      // passed it, so both kinds of pass stop at the same place in the stream.
      if (pickups && !validateOnly) pickups->TakeSection(std::move(section));
      return;
    }
    case Token::CraftingDetails:
      if (VorudizovEdade::CraftingManager* crafting = state.CraftingManager()) {
        crafting->DeserializeCraftingManager(&state, reader);
      } else {
        // An outpost has no crafting; the section is read all the same so
        // that the stream stays in step.
        ClientCraftingManager(&state).DeserializeCraftingManager(&state, reader);
      }
      return;
    default:
      // A token without a case cannot be skipped, since the length of its section is unknown here.
      // Throwing stops the read before later data is taken for something else.
      throw FormatError(std::string("no reader for the realm state section '") + static_cast<char>(token) + "'");
  }
}

namespace {

// A prey spawn without a display: its hunt values come from the hunting
// system's tuning of its kind.
class HeadlessPrey final : public VorudizovEdade::SharedHuntingPrey {
 public:
  // The order of initialisation is the order of reading: the base class takes its fields from the
  // reader first, then ReadRecordTail takes what follows. The hunting seconds come from the record
  // itself, while the maximum and minimum values are looked up in the tuning.
  HeadlessPrey(TextReader& reader, VorudizovEdade::RealmState* realmState)
      : SharedHuntingPrey(reader, realmState),
        m_realmState(realmState),
        m_huntingSeconds(ReadRecordTail(reader).HuntingSeconds) {}
  int32_t HuntingSeconds() const override { return m_huntingSeconds; }
  int32_t MaxHuntingValue() const override { return Details() ? Details()->MaxHuntValue : 0; }
  int32_t MinHuntingValue() const override { return Details() ? Details()->MinHuntValue : 0; }

 private:
  // Looked up anew at each call, so nothing from the tuning is stored in the spawn. It gives null
  // when the hunting system has no setup, and the two hunt values then answer 0.
  const VorudizovEdade::PreyDetails* Details() const {
    const auto* setup = m_realmState->GetSystemManagerSetup(VorudizovEdade::SystemManagerType::Hunting);
    return setup ? setup->GetPreyDetails(PreyType) : nullptr;
  }
  VorudizovEdade::RealmState* m_realmState;
  int32_t m_huntingSeconds;
};

}  // namespace

// The spawn keeps a raw pointer to the state for its later tuning lookups, so it must not outlive
// the state.
std::unique_ptr<VorudizovEdade::SharedHuntingPrey> ClientRealmServices::HeadlessHuntingPrey(
    TextReader& reader, ClientRealmState& state) {
  return std::make_unique<HeadlessPrey>(reader, &state);
}

// With values {5, 8, 12}, tier 1 gives 8, and tier 7 is cut to index 2 and gives 12. The negative
// check has to come before the cast: -1 as size_t is a huge number, which the cut would turn into
// the last entry instead of 0.
int32_t ClientRealmState::CityTuningValues::AtTier(const std::vector<int32_t>& values, int32_t tier) {
  if (values.empty() || tier < 0) return 0;
  return values[std::min(static_cast<size_t>(tier), values.size() - 1)];
}

// The services pointer is stored as given and may be null. The grid is referenced, not owned, so
// it has to outlive the state.
ClientRealmState::ClientRealmState(ClientRealmServices* services, RealmModeType realmMode,
                                   VorudizovEdade::HexGrid& hexGrid)
    : RealmState(hexGrid), m_services(services), m_realmMode(realmMode), m_hexGrid(&hexGrid) {
  ActiveUnlockContentType = GatedContentType::Count;
  SetGatedContent(MakeRecordPtr<VorudizovEdade::GatedContent>(std::make_unique<ClientGatedContent>(*this)));
  m_battleStatsTracker = std::make_unique<::BattleStatsTracker>();
  SetAvatarSettings(MakeRecordPtr(std::make_unique<VorudizovEdade::AvatarSettings>(this, nullptr)));
  // An outpost gets none of these objects. Their accessors then return null, which is why the
  // mission, quest count and crafting methods below test the pointer before using it.
  if (m_realmMode != RealmModeType::Outpost) {
    m_realmQuestsSystem = std::make_unique<ClientRealmQuests>(this, *this, *this);
    m_battleQuestsSystem = std::make_unique<ClientBattleQuests>(this, *this, *this);
    RealmMissions = std::make_unique<ClientRealmMissions>(this);
    std::unique_ptr<VorudizovEdade::CraftingManager> crafting = std::make_unique<ClientCraftingManager>(this);
    SetCraftingManager(MakeRecordPtr(std::move(crafting)));
  }
  Season = SeasonType::None;
}

// Defined here and not in the header because the header only forward-declares several classes held
// by unique_ptr, and destroying those needs their complete types.
ClientRealmState::~ClientRealmState() = default;

// The one way to the tuning for the cost, time and market queries below. Null means no services,
// or services that return no tuning, and every caller has to handle it.
const ClientRealmTuning* ClientRealmState::Tuning() const { return m_services ? m_services->Tuning() : nullptr; }

// A dynamic_cast of a null pointer gives null, so an outpost, which has no crafting manager, needs
// no check of its own.
ClientCraftingManager* ClientRealmState::ClientCraftingManagerRecord() const {
  return dynamic_cast<ClientCraftingManager*>(CraftingManager());
}

void ClientRealmState::UnlockCraftingItem(const GridCell* cell) {
  if (ClientCraftingManager* crafting = ClientCraftingManagerRecord()) crafting->UnlockCraftingItem(cell);
}

// The queue owns its events, so this destroys the first one, and pointers or references to it are
// dead afterwards. An empty queue is left alone.
void ClientRealmState::RemoveFirstRaiderInvaderEvent() {
  if (!m_raiderInvaderEvents.empty()) m_raiderInvaderEvents.erase(m_raiderInvaderEvents.begin());
}

// The cast is unchecked. It holds because the constructor stores a ClientRealmMissions here, so
// anything else assigned to RealmMissions must be of that class too. Null in an outpost.
ClientRealmMissions* ClientRealmState::Missions() const { return static_cast<ClientRealmMissions*>(RealmMissions.get()); }

GridCell* ClientRealmState::CellAt(int32_t x, int32_t y) const { return m_hexGrid->GetCell(x, y); }

// ---- overrides ----

void ClientRealmState::AddPlayerResource(ResourceType type, int32_t amount) {
  // The base class changes the amount first, because the panel text is then filled from
  // GetResourceAmount and would otherwise show the old value.
  RealmState::AddPlayerResource(type, amount);
  SetTopPanelResourcesText();
}

void ClientRealmState::SetPlayerResource(ResourceType type, int32_t value) {
  // As in AddPlayerResource, the value has to be stored before the panel reads it back.
  RealmState::SetPlayerResource(type, value);
  SetTopPanelResourcesText();
}

int32_t ClientRealmState::CompletedBattleQuestsCount() const {
  return m_battleQuestsSystem ? m_battleQuestsSystem->CompletedQuestCount() : 0;
}

float ClientRealmState::GameTime() const { return m_services ? m_services->TimeSinceConnect() : 0.0f; }

const BattleSystemSetup* ClientRealmState::BattleSystemSettings() const {
  const ClientRealmTuning* tuning = Tuning();
  return tuning ? tuning->BattleSystemSettings() : nullptr;
}

// Answers the first spawn only, though the list may hold several. CellHasHuntingPrey looks through
// all of them.
VorudizovEdade::SharedHuntingPrey* ClientRealmState::HuntingPrey() const {
  return m_huntingPreySpawns.empty() ? nullptr : m_huntingPreySpawns.front().get();
}

bool ClientRealmState::UnlockContent() const { return m_services && m_services->UnlockContent(); }

// The span is a view of the table inside the battle settings and owns nothing, so it must not be
// kept beyond the life of those settings. It is empty without settings or without a quest table.
std::span<const std::unique_ptr<BattleSystemSetup::QuestSetup>> ClientRealmState::BattleQuestsSetup() const {
  const BattleSystemSetup* settings = BattleSystemSettings();
  if (!settings || !settings->Quests) return {};
  return *settings->Quests;
}

const BattleSystemSetup::SeasonModifiersSetup* ClientRealmState::SeasonModifiersSetup() const {
  const BattleSystemSetup* settings = BattleSystemSettings();
  return settings ? settings->SeasonModifiers.get() : nullptr;
}

// This lookup and the two after it go straight to their setup tables and not through Tuning(), so
// they do not test the services.
const VorudizovEdade::SystemManagerSetup* ClientRealmState::GetSystemManagerSetup(
    VorudizovEdade::SystemManagerType type) const {
  return ClientSystemManagersSetup::GetSystemManagerSetup(type);
}

const VorudizovEdade::StructureSetup* ClientRealmState::GetStructureSetup(::GridCellType type) const {
  return ClientStructuresSetup::GetStructureSetup(type);
}

const VorudizovEdade::MobileSetup* ClientRealmState::GetMobileSetup(VorudizovEdade::MobileType type) const {
  return ClientMobilesSetup::GetMobileSetup(type);
}

const BattleSystemSetup::MissionSetup* ClientRealmState::GetMissionSetup(std::string_view name) const {
  ClientRealmMissions* missions = Missions();
  return missions ? missions->GetMission(name) : nullptr;
}

// A pickup can be collected while its icons are up in the scene.
bool ClientRealmState::CellHasCollectablePickups(const GridCell* cell) const {
  const IRealmPickups* pickups = m_services ? m_services->Pickups() : nullptr;
  return cell && pickups && pickups->HasActivePickups(*cell);
}

ResourceType ClientRealmState::CollectablePickupsType(const GridCell* cell) const {
  const IRealmPickups* pickups = m_services ? m_services->Pickups() : nullptr;
  return cell && pickups ? pickups->PickupResourceType(*cell) : ResourceType::None;
}

bool ClientRealmState::IsWaterSource(const GridCell* cell) const {
  // The map is keyed by non-const cell pointers, hence the cast. The lookup compares the address
  // only and does not modify the cell.
  return cell && m_waterSources.count(const_cast<GridCell*>(cell)) != 0;
}

// A cell that is no water source at all answers false as well, so false alone does not mean a
// permanent source. Ask IsWaterSource to tell the two apart.
bool ClientRealmState::IsTemporaryWaterSource(const GridCell* cell) const {
  if (!cell) return false;
  auto it = m_waterSources.find(const_cast<GridCell*>(cell));
  return it != m_waterSources.end() && it->second.IsTemporary();
}

int32_t ClientRealmState::GetSpeedupCost(int32_t remainingSeconds, ResourceType& costResource, ::GridCellType cellType,
                                         ::CellActionType actionType) const {
  // Set before the lookup so that the caller has a defined resource even without tuning, when the
  // cost is 0.
  costResource = ResourceType::Silver;
  const ClientRealmTuning* tuning = Tuning();
  return tuning ? tuning->GetSpeedupCost(remainingSeconds, costResource, cellType, actionType) : 0;
}

int32_t ClientRealmState::GetHealingSpeedupCost(int32_t remainingSeconds) const {
  const ClientRealmTuning* tuning = Tuning();
  return tuning ? tuning->GetHealingSpeedupCost(remainingSeconds) : 0;
}

const ConstructionCost* ClientRealmState::GetConstructionCost(::GridCellType type) const {
  const ClientRealmTuning* tuning = Tuning();
  return tuning ? tuning->GetConstructionCost(type) : nullptr;
}

const ConstructionCost* ClientRealmState::GetConstructionCost(VorudizovEdade::MobileType type) const {
  const ClientRealmTuning* tuning = Tuning();
  return tuning ? tuning->GetConstructionCost(type) : nullptr;
}

const ConstructionCost* ClientRealmState::GetUpgradeCost(::GridCellType type, int32_t tier) const {
  const ClientRealmTuning* tuning = Tuning();
  return tuning ? tuning->GetUpgradeCost(type, tier) : nullptr;
}

int32_t ClientRealmState::GetConstructionSeconds(::GridCellType type, int32_t tier) const {
  const ClientRealmTuning* tuning = Tuning();
  // The current Season goes into the lookup, so a time obtained before a season change should be
  // asked for again and not reused.
  return tuning ? tuning->GetConstructionSeconds(type, tier, Season) : 0;
}

float ClientRealmState::GetDemolishTimeFactor(bool ruined) const {
  const ClientRealmTuning* tuning = Tuning();
  return tuning ? tuning->GetDemolishTimeFactor(ruined) : 0.0f;
}

int32_t ClientRealmState::FullSkilledWorkersBonusPercent(::GridCellType type) const {
  const ClientRealmTuning* tuning = Tuning();
  return tuning ? tuning->FullSkilledWorkersBonusPercent(type) : 0;
}

int32_t ClientRealmState::GetGoldCost(GoldCostType type) const {
  const BattleSystemSetup* settings = BattleSystemSettings();
  return settings ? settings->GetGoldCost(type) : 0;
}

const BattleSystemSetup::MasterDetails* ClientRealmState::MasterTypeDetails(::MasterType type) const {
  const BattleSystemSetup* settings = BattleSystemSettings();
  return settings ? &settings->GetMasterDetailsByType(type) : nullptr;
}

bool ClientRealmState::CellHasHuntingPrey(const GridCell* cell) const {
  // A null cell has to be turned away first: the test below compares pointers, and a spawn without
  // a cell would otherwise match null.
  if (!cell) return false;
  return std::any_of(m_huntingPreySpawns.begin(), m_huntingPreySpawns.end(),
                     [cell](const auto& prey) { return prey->GridCell == cell; });
}

std::span<const int32_t> ClientRealmState::MarketCountExchangeRates() const {
  const ClientRealmTuning* tuning = Tuning();
  if (!tuning) return {};
  return tuning->MarketCountExchangeRates();
}

std::span<const int32_t> ClientRealmState::MarketCountGoldExchangeRates() const {
  const ClientRealmTuning* tuning = Tuning();
  if (!tuning) return {};
  return tuning->MarketCountGoldExchangeRates();
}

void ClientRealmState::OnCellActionsChanged(GridCell* cell) {
  // The cell's displays are rebuilt at the end of the next stream.
  if (cell) cell->SetDirty(true);
}

// The view belongs to m_structureViews. The pointer is good until the structure is destroyed or
// announced again, since both drop the old view, so callers should ask again and not store it.
const VorudizovEdade::StructureStateView* ClientRealmState::StructureView(const GridCell& cell) const {
  if (!cell.Structure) return nullptr;
  auto it = m_structureViews.find(cell.Structure);
  return it == m_structureViews.end() ? nullptr : it->second.get();
}

const VorudizovEdade::MobileStateView* ClientRealmState::MobileView(const GridCell& cell) const {
  if (!cell.Mobile) return nullptr;
  auto it = m_mobileViews.find(cell.Mobile);
  return it == m_mobileViews.end() ? nullptr : it->second.get();
}

// ---- displays ----

void ClientRealmState::OnStructureCreated(VorudizovEdade::SharedStructure& structure) {
  m_structures.push_back(&structure);
  m_structureViews.insert_or_assign(&structure, std::make_unique<VorudizovEdade::SharedStructureView>(structure));
  GridCell* cell = structure.GridCell;
  // A structure without a cell is still listed and has a view, but it enters none of the sets of
  // cells below.
  if (!cell) return;
  if (cell->CellType == ::GridCellType::CattleFarm) m_constructedCattleFarms.insert(cell);
  if (cell->CellType == ::GridCellType::Market) m_constructedMarkets.insert(cell);
  if (cell->CellType == ::GridCellType::Base) m_constructedCastles.insert(cell);
}

// Undoes OnStructureCreated. The structure must still be alive, because its cell is read after the
// list and the view are cleared.
void ClientRealmState::OnStructureDestroyed(VorudizovEdade::SharedStructure& structure) {
  std::erase(m_structures, &structure);
  m_structureViews.erase(&structure);
  GridCell* cell = structure.GridCell;
  if (!cell) return;
  // The cell is erased from all three sets without a look at its type, so the removal still works
  // if the type has changed since the structure was made. Erasing a cell that is not in a set does
  // nothing.
  m_constructedCastles.erase(cell);
  m_constructedMarkets.erase(cell);
  m_constructedCattleFarms.erase(cell);
}

// Pairs with OnMobileDestroyed in the same way as the structure events: the list holds raw
// pointers, and the view is owned by the map.
void ClientRealmState::OnMobileCreated(::SharedMobile& mobile) {
  m_mobiles.push_back(&mobile);
  m_mobileViews.insert_or_assign(&mobile, std::make_unique<VorudizovEdade::SharedMobileView>(mobile));
}

void ClientRealmState::OnMobileDestroyed(::SharedMobile& mobile) {
  std::erase(m_mobiles, &mobile);
  m_mobileViews.erase(&mobile);
}

// ---- lifecycle ----

void ClientRealmState::PostRealmDeserialization(int32_t ackId, bool first) {
  if (m_services) m_services->PostRealmDeserialization(ackId, first);
  // Only the first state of a normal realm asks for the friends, so later streams do not repeat
  // the order.
  if (first && m_realmMode == RealmModeType::Normal) IssueUpdateFriendsOrder();
  // Done last, so that the services' callback above still finds the flag as the stream left it.
  if (MilitaryConfig) MilitaryConfig->Dirty(false);
}

void ClientRealmState::ReturnToVevuvav() {
  const auto& sessions = ClientComponent::AlternativeSessions();
  const auto home = sessions.find(ClientComponent::PreferredAlternativeSession);
  if (home == sessions.end()) return;
  // The session is copied out of the map entry, so the steps below do not depend on that entry
  // once the connections are dropped.
  const std::string session = home->second;
  ClientServices::Get().Transport->DisconnectAll();
  ClientProfile::SetLastSession(session);
  Client::ClientSettings()->SessionID = session;
  // The reload comes after both places hold the home session, because the reloaded scene is meant
  // to start on it.
  if (m_services) m_services->SetReloadRealm();
}

void ClientRealmState::SetTopPanelResourcesText() {
  if (!m_services) return;
  for (int32_t i = 0; i < PlayerResourceCount; ++i) {
    const auto type = static_cast<ResourceType>(i);
    // Relies on the order of the enum: every resource numbered up to and including Wood is shown
    // in any realm, and CraftingMaterial is added in an outpost. A resource inserted before Wood
    // would appear in the panel without further change.
    const bool shown = i <= static_cast<int32_t>(ResourceType::Wood) ||
                       (type == ResourceType::CraftingMaterial && m_realmMode == RealmModeType::Outpost);
    if (shown) m_services->SetTopPanelResource(type, GetResourceAmount(type));
  }
}

bool ClientRealmState::ShowQuestAdvisor(const std::string& questKey, const VorudizovEdade::QuestRewards& rewards) {
  IRealmPanelManager* panels = PanelManager();
  // Absent rewards are passed on as an empty list. Without a panel manager nothing is shown and
  // the answer is false.
  return panels && panels->TryShowQuestAdvisor(questKey, rewards ? *rewards : std::vector<QuestReward>{});
}

ClientGatedContent* ClientRealmState::ClientGatedContentRecord() const {
  return dynamic_cast<ClientGatedContent*>(GatedContent());
}

// The language manager has precedence, and the built-in English table is used only without one. An
// id outside that table, including a negative one, which the cast makes huge, gives the empty
// text.
std::string ClientRealmState::Text(LocalizedStringID id) const {
  if (const LanguageManager* texts = m_services ? m_services->Texts() : nullptr)
    return std::string(texts->GetLocalizedString(id));
  const auto index = static_cast<size_t>(id);
  const auto& table = LocalizedStringsEnglish::Strings;
  return index < table.size() ? std::string(table[index]) : std::string();
}

// With a language manager the name is resolved there. Without one it is turned into an id first,
// and Text then takes the English entry. A name that matches no id gives the empty text.
std::string ClientRealmState::TextByName(std::string_view name) const {
  if (name.empty()) return {};
  if (const LanguageManager* texts = m_services ? m_services->Texts() : nullptr)
    return std::string(texts->GetLocalizedString(name));
  auto id = LocalizedStringIDFromName(name);
  return id ? Text(*id) : std::string();
}

std::string ClientRealmState::MasterName(::MasterType master) const {
  return m_services ? m_services->MasterName(master) : std::string();
}

std::string ClientRealmState::MasterFlavourText(::MasterType master) const {
  return m_services ? m_services->MasterFlavourText(master) : std::string();
}

// ---- badges ----

bool ClientRealmState::HasPanelChanged(GamePanelType type) const {
  return m_changedSetupsGroupPanels.count(type) || m_changedRecordsGroupPanels.count(type) ||
         m_changedBattlePanels.count(type);
}

// The caller names only the panel and not its group, so the panel is removed from all three sets.
// Otherwise HasPanelChanged could go on answering true.
void ClientRealmState::ClearPanelChanges(GamePanelType type) {
  m_changedSetupsGroupPanels.erase(type);
  m_changedRecordsGroupPanels.erase(type);
  m_changedBattlePanels.erase(type);
}

// Copies the counts at the moment of construction. Without a military configuration the powers and
// units stay at 0, which the comparison later treats as "nothing known yet" and not as a real
// count.
ClientRealmState::SetupsPanelsGroupStateData::SetupsPanelsGroupStateData(const ClientRealmState& owner)
    : PanelsStateData(owner) {
  UnlockedMastersCount = static_cast<int32_t>(owner.UnlockedMasters().size());
  AssignableMasterCount = static_cast<int32_t>(owner.AssignableMasters.size());
  if (owner.MilitaryConfig) {
    AvailablePowersCount = static_cast<int32_t>(owner.MilitaryConfig->GetAvailablePowers().size());
    AvailableUnitsCount = static_cast<int32_t>(owner.MilitaryConfig->GetAvailableUnits().size());
  }
  UnlockedCrestAttributeCount = owner.TotalUnlockedCrestAttributesCount(true);
  UnlockedPortraitAttributeCount = owner.TotalUnlockedPortraitAttributesCount(true);
  if (const auto* content = owner.GatedContent()) {
    // Only these four slots are counted, so the value runs from 0 to 4.
    for (auto slot : {GatedContentType::ArmySlot6, GatedContentType::ArmySlot7, GatedContentType::ArmySlot8,
                      GatedContentType::ArmySlot9})
      if (content->IsUnlocked(slot)) ++AvailableArmySlotCount;
  }
}

// Called on the earlier snapshot. The cast is unchecked, so the argument must be a snapshot of the
// same class. Panels are only added to the set: a count that falls does not take a badge away.
void ClientRealmState::SetupsPanelsGroupStateData::IdentifyChangedPanels(const PanelsStateData& laterData) const {
  const auto& later = static_cast<const SetupsPanelsGroupStateData&>(laterData);
  auto& changed = Owner().m_changedSetupsGroupPanels;
  // Growth from 0 does not count, so the first filling of a record marks no panel: 0 to 5 is
  // ignored, 5 to 6 marks, and 6 to 4 does not.
  auto grew = [](int32_t before, int32_t after) { return before > 0 && before < after; };
  // Army slots use a plain comparison, unlike the units beside them, because 0 is a real starting
  // count for them and the first extra slot, 0 to 1, has to mark the panel.
  if (AvailableArmySlotCount < later.AvailableArmySlotCount || grew(AvailableUnitsCount, later.AvailableUnitsCount))
    changed.insert(GamePanelType::ArmySetupPanel);
  if (grew(UnlockedCrestAttributeCount, later.UnlockedCrestAttributeCount)) changed.insert(GamePanelType::CrestSetupPanel);
  if (grew(UnlockedPortraitAttributeCount, later.UnlockedPortraitAttributeCount))
    changed.insert(GamePanelType::PortraitSetupPanel);
  if (grew(AvailablePowersCount, later.AvailablePowersCount)) changed.insert(GamePanelType::PowerSetupPanel);
  // Masters are compared plainly too, so going from none to one already marks the panel.
  if (UnlockedMastersCount < later.UnlockedMastersCount || AssignableMasterCount < later.AssignableMasterCount)
    changed.insert(GamePanelType::MastersSetupPanel);
}

ClientRealmState::RecordsPanelGroupStateData::RecordsPanelGroupStateData(const ClientRealmState& owner)
    : PanelsStateData(owner) {
  const ::FriendsDetails* friends = owner.Friends();
  // Without a friends record both flags stay false, the same as a record with no open requests.
  if (!friends || !friends->Friends) return;
  for (const auto& details : *friends->Friends) {
    if (!details) continue;
    if (details->Status == FriendStatus::RequestSource) HasPendingInvites = true;
    if (details->Status == FriendStatus::RequestTarget) WaitingInviteResponse = true;
  }
}

// The flags say whether there is any request, not how many. A second invitation while one is
// pending marks nothing, and an answer is noticed only when the last awaited request is gone,
// whatever its outcome was.
void ClientRealmState::RecordsPanelGroupStateData::IdentifyChangedPanels(const PanelsStateData& laterData) const {
  const auto& later = static_cast<const RecordsPanelGroupStateData&>(laterData);
  ClientRealmState& owner = Owner();
  const bool showingFriends = owner.m_services && owner.m_services->IsRecordsGroupShowingFriends();
  const bool invitation = !HasPendingInvites && later.HasPendingInvites;
  const bool answer = WaitingInviteResponse && !later.WaitingInviteResponse;
  // Nothing is marked while the friends are already on view, and the change is not kept to be
  // marked later.
  if (!showingFriends && (invitation || answer)) owner.m_changedRecordsGroupPanels.insert(GamePanelType::FriendsSetupPanel);
}

ClientRealmState::BattlePanelsStateData::BattlePanelsStateData(const ClientRealmState& owner) : PanelsStateData(owner) {
  if (const auto* content = owner.GatedContent()) {
    DuelingAvailable = content->IsUnlocked(GatedContentType::Dueling);
    MissionsAvailable = content->IsUnlocked(GatedContentType::Missions);
    BattleQuestsAvailable = content->IsUnlocked(GatedContentType::BattleQuests);
    VikingOutpostsAvailable = content->IsUnlocked(GatedContentType::VikingOutpost);
  }
}

// Marks a panel only when its content goes from locked to unlocked. Without gated content the
// earlier snapshot holds false throughout, so content found unlocked in the later one counts as
// new.
void ClientRealmState::BattlePanelsStateData::IdentifyChangedPanels(const PanelsStateData& laterData) const {
  const auto& later = static_cast<const BattlePanelsStateData&>(laterData);
  auto& changed = Owner().m_changedBattlePanels;
  if (!DuelingAvailable && later.DuelingAvailable) changed.insert(GamePanelType::DuelBattlePanel);
  if (!MissionsAvailable && later.MissionsAvailable) changed.insert(GamePanelType::MissionsBattlePanel);
  if (!BattleQuestsAvailable && later.BattleQuestsAvailable) changed.insert(GamePanelType::QuestBattlePanel);
  if (!VikingOutpostsAvailable && later.VikingOutpostsAvailable) changed.insert(GamePanelType::VikingOutpostsPanel);
}

// A missing system leaves its value at 0. In an outpost both quest values therefore stay 0 in
// every snapshot, and the realm and battle pages are never marked.
ClientRealmState::QuestInfoPanelStateData::QuestInfoPanelStateData(const ClientRealmState& owner)
    : PanelsStateData(owner) {
  if (owner.m_realmQuestsSystem) RealmQuestsState = owner.m_realmQuestsSystem->StateValue();
  if (owner.m_battleQuestsSystem) BattleQuestsState = owner.m_battleQuestsSystem->StateValue();
  if (owner.m_activeMasterObjective) MasterObjectiveState = owner.m_activeMasterObjective->StateValue();
}

// Any difference marks the page, not only growth, because these values stand for a state and are
// not counts. An objective that appears or ends is noticed too, as long as its own value is not 0.
void ClientRealmState::QuestInfoPanelStateData::IdentifyChangedPanels(const PanelsStateData& laterData) const {
  const auto& later = static_cast<const QuestInfoPanelStateData&>(laterData);
  auto& changed = Owner().m_changedQuestPages;
  if (RealmQuestsState != later.RealmQuestsState) changed.insert(QuestPageType::Realm);
  if (BattleQuestsState != later.BattleQuestsState) changed.insert(QuestPageType::Battle);
  if (MasterObjectiveState != later.MasterObjectiveState) changed.insert(QuestPageType::Master);
}

// ---- the scene's parts ----

IRealmCamera* ClientRealmState::Camera() const { return m_services ? m_services->RealmCamera() : nullptr; }
IRealmPickups* ClientRealmState::PickupsDisplay() const { return m_services ? m_services->Pickups() : nullptr; }

namespace {

// A list of the types that may be taken without a further choice. Any type not named here, None
// included, is refused, so a new resource stays out until it is added.
bool IsPlainResourcePickup(ResourceType type) {
  switch (type) {
    case ResourceType::Gold:
    case ResourceType::Silver:
    case ResourceType::Food:
    case ResourceType::Stone:
    case ResourceType::Wood:
    case ResourceType::Worker:
    case ResourceType::SkilledWorker:
    case ResourceType::CraftingMaterial: return true;
    default: return false;
  }
}

}  // namespace

// ---- pickups ----

bool ClientRealmState::TakePickupsToPlayer(GridCell& cell) {
  IRealmPickups* pickups = PickupsDisplay();
  if (!pickups) return false;
  // The type is read before the pickups are taken, while they are still on the cell. It is needed
  // afterwards to show the amount with the right resource.
  const ResourceType type = pickups->PickupResourceType(cell);
  if (type == ResourceType::None) return false;
  const int32_t taken = pickups->TryTakePickups(cell, nullptr);
  if (taken < 1) return false;
  ShowPickupValue(type, cell, taken);
  return true;
}

bool ClientRealmState::TryTakePickups(GridCell& cell) {
  // A cell locked by an invader keeps its pickups. The test is made here and not in
  // TakePickupsToPlayer, so new callers should come through this method.
  if (cell.HasInvaderLock()) return false;
  return TakePickupsToPlayer(cell);
}

bool ClientRealmState::TryTakeResourcePickups(GridCell& cell) {
  // The type tested here comes from the cell's own record, while TakePickupsToPlayer asks the
  // display. Both must know of the pickup before anything is taken.
  return IsPlainResourcePickup(cell.PickupsResourceType()) && TryTakePickups(cell);
}

void ClientRealmState::ShowPickup(GridCell& cell, int32_t value) {
  IRealmPickups* pickups = PickupsDisplay();
  if (pickups && pickups->Contains(cell, false)) pickups->Show(cell, value);
}

void ClientRealmState::TryShowPostCraftingPanel(GridCell& cell) {
  const VorudizovEdade::CraftingManager* crafting = CraftingManager();
  const VorudizovEdade::CraftingItem* item = crafting ? crafting->GetCraftingItem(&cell) : nullptr;
  IRealmPanelManager* panels = PanelManager();
  if (!item || !panels) return;
  // The order of the tests matters. A quality of 0 is a failed craft and shows the failure panel
  // whether or not the result was seen. An unseen success opens the item menu, and only a seen one
  // reaches the result panel for its type. Seen medals of quality 2, for instance, open the
  // equipment result. Other types show nothing. Past the check above, crafting cannot be null,
  // because the item came from it.
  if (static_cast<int32_t>(crafting->GetCraftingQuality(*item)) == 0) {
    panels->TryShowCraftingFailedPanel(cell);
  } else if (!item->HasSeenResult) {
    panels->TryShowCraftingItemMenuPanel(cell, false, CraftingItemType::None, 0, nullptr);
  } else if (item->Type == CraftingItemType::Troopsequipments || item->Type == CraftingItemType::Medals) {
    panels->TryShowEquipmentCraftingResultPanel(cell);
  } else if (item->Type == CraftingItemType::MilitaryUnit || item->Type == CraftingItemType::BattleConsumable) {
    panels->TryShowCraftingResultPanel(cell);
  }
}

void ClientRealmState::OnPickedUp(GridCell& cell, UnitType unit) {
  if (IRealmPickups* pickups = PickupsDisplay()) pickups->OnPickedUp(cell, unit);
}

// ---- camera requests ----

bool ClientRealmState::TryPanCamera(engine::Vector3 target, float seconds, float zoom,
                                    IRealmCamera::PanCompleteCallback onComplete) {
  IRealmCamera* camera = Camera();
  // Without a camera the callback is dropped without being called, so a caller waiting for it has
  // to look at the answer.
  return camera && camera->TryBeginPan(target, seconds, zoom, std::move(onComplete), false);
}

void ClientRealmState::MoveCamera(engine::Vector3 target) {
  // The zoom is set to 1 along with the position, so the player's own zoom is not kept.
  if (IRealmCamera* camera = Camera()) camera->Set(target, 1.0f);
}

void ClientRealmState::LockCameraInput(bool locked) {
  if (IRealmCamera* camera = Camera()) camera->SetIsInputLocked(locked);
}

void ClientRealmState::SetInitialCamera() {
  IRealmCamera* camera = Camera();
  if (!camera) return;
  const int mode = static_cast<int>(m_realmMode);
  // The services are used without a test because Camera() gets the camera from them, so having one
  // proves they exist.
  const std::string userName = m_services->UserName();
  const bool stored = ClientProfile::HasRealmCameraInfo(mode, userName);
  // True only for a tutorial at its very beginning. A player who returns to a later section gets
  // the stored camera instead.
  const bool tutorialStart = m_tutorial && m_tutorial->Enabled() && m_tutorial->Section().StartIndex == 0;
  const bool newOutpost = m_realmMode == RealmModeType::Outpost && m_isNewlyCreatedOutpost;

  VorudizovEdade::RegionGrid& regions = RegionGrid();
  camera->SetBoundaries(regions);
  // The limits are recomputed before the camera is placed below. The pan into the new area is
  // asked for only when no explicit position is going to follow, since the two would compete.
  const engine::Vector3 centre = UpdateCameraBoundariesAndPosition(regions, !(stored || newOutpost || tutorialStart));

  if (!newOutpost) {
    // The tutorial's beginning goes before the stored position. Without a runner neither is
    // applied, and the camera stays where the limits left it.
    if (tutorialStart) {
      if (const IRealmTutorialRunner* runner = TutorialRunner()) {
        const engine::Vector3 first = runner->FirstCameraPosition();
        // The y component of the tutorial's position carries the zoom and not a height: {10, 0.5,
        // 20} looks at {10, 0, 20} with zoom 0.5.
        camera->Set({first.x, 0.0f, first.z}, first.y);
      }
    } else if (stored) {
      engine::Vector3 lookAt;
      float zoom = 1.0f;
      ClientProfile::GetRealmCameraInfo(mode, userName, lookAt, zoom);
      camera->Set(lookAt, zoom);
    }
  } else {
    // A new outpost starts on the first outpost cell the grid lists. If there is no such cell, or
    // no displays to place it, the camera is not moved.
    const std::vector<GridCell*> outposts = m_hexGrid->GetAllCellsOfType(::GridCellType::VikingOutpost);
    const IRealmDisplays* displays = Displays();
    if (!outposts.empty() && displays) camera->Set(displays->CellPosition2D(*outposts.front()), 1.0f);
  }

  // Comes after the placing above, so the pan starts from that position. The flag is cleared
  // whether or not the camera accepts the pan, so one expansion leads to a single request here.
  if (regions.HasExpanded) {
    TryPanCamera(centre, 2.0f, 1.0f, {});
    regions.HasExpanded = false;
  }
}

void ClientRealmState::SaveRealmCamera() {
  const IRealmCamera* camera = Camera();
  if (!camera) return;
  // Stored under the same realm mode and user name that SetInitialCamera looks up. The two keys
  // have to be changed together, or the stored camera is no longer found.
  ClientProfile::SetRealmCameraInfo(static_cast<int>(m_realmMode), m_services->UserName(), camera->LookAtPos(),
                                    camera->NormalisedZoom());
}

// Without a current region it returns zero early and the camera's limits stay as they were.
// Without displays the region size is zero, so the centre comes out at the origin. The centre is
// returned even when there is no camera to update.
engine::Vector3 ClientRealmState::UpdateCameraBoundariesAndPosition(const VorudizovEdade::RegionGrid& regionGrid,
                                                                    bool panIntoNewArea) {
  if (!regionGrid.GetCurrentRegion()) return engine::Vector3::zero();
  const IRealmDisplays* displays = Displays();
  const engine::Vector3 centre =
      LastOpenedRegionCenter(regionGrid, displays ? displays->RegionWorldSize() : engine::Vector2::zero());
  if (IRealmCamera* camera = Camera()) camera->UpdateCameraBoundariesWhenRegionGridChanged(regionGrid, centre, panIntoNewArea);
  return centre;
}

engine::Vector3 ClientRealmState::LastOpenedRegionCenter(const VorudizovEdade::RegionGrid& regionGrid,
                                                         engine::Vector2 regionWorldSize) {
  const VorudizovEdade::Region* region = regionGrid.GetCurrentRegion();
  if (!region) return engine::Vector3::zero();
  // The half added to each index moves from the region's corner to its middle, and the grid's Y
  // becomes the world's z. Region (2, 1) with a size of 100 by 80 gives x = 100 * 2.5 = 250 and z
  // = 80 * 1.5 = 120.
  return {regionWorldSize.x * (static_cast<float>(region->X) + 0.5f), 0.0f,
          regionWorldSize.y * (static_cast<float>(region->Y) + 0.5f)};
}

void ClientRealmState::OnCameraMoved() {
  if (IRealmDisplays* displays = Displays()) displays->UpdateProgressBarPositions();
}

}  // namespace ZarizadirEzoder
