// The order lines of the player's actions: the order type's name, then each
// field preceded by ";". Nothing here changes the realm but the few
// bookkeeping fields named with their orders; the effect of an order comes
// back in the next state stream.
#include "realm/client/ClientRealmOrders.h"

#include "realm/client/ClientRealmState.h"
#include "realm/client/ClientGatedContent.h"
#include "realm/model/GridCell.h"
#include "base/DebugHelpers.h"
#include "base/ParsingHelpers.h"
#include "tuning/CompletedBattleInfo.h"
#include "base/Utf8.h"
#include "shell/LanguageManager.h"

namespace ZarizadirEzoder {

using Order = VorudizovEdade::RealmClientOrderType;

namespace {

// Takes 64 bits so that coordinates, ids, enum values and container sizes all pass through one
// conversion without narrowing at the call.
std::string Int(int64_t value) {
  std::string text;
  ParsingHelpers::AppendInt(text, value);
  return text;
}

// Flags travel as the capitalised words True and False, not as 1 and 0.
std::string Bool(bool value) { return value ? "True" : "False"; }

// The value's name; a value without a name is written as its number.
template <class E>
std::string Name(E value) {
  // An empty name is the sign that the value has no enumerator name. A nameless value 7 is then
  // written as "7", so the field is still filled and the fields after it keep their places.
  std::string_view name = engine::EnumNames<E>::name(value);
  if (name.empty()) return Int(static_cast<int64_t>(value));
  return std::string(name);
}

}  // namespace

// Asks the state on each call instead of keeping a copy, so an order uses the selection of that
// moment. The answer can be null, and the methods here test it before they read X or Y.
GridCell* ClientRealmOrders::SelectedCell() const { return m_state.SelectedCell(); }

// Walks the text one code point at a time and answers the first problem met, so a text with
// several problems reports only the earliest. For "a;b" the first pass reads "a" and moves i to 1,
// and the second finds the semicolon. An empty text never enters the loop and is accepted.
std::optional<ClientNotice> ClientRealmOrders::OrderTextProblem(std::string_view text) {
  // Decoded strictly, so that no overlong or otherwise invalid form of ";"
  // or a line break can slip past as other bytes.
  size_t i = 0;
  while (i < text.size()) {
    const Utf8::CodePoint read = Utf8::Decode(text, i);
    // This has to come before Value and Length are used, because a failed decode gives no code
    // point to judge and no step to advance by.
    if (!read.WellFormed) return ClientNotice::OrderTextNotUtf8;
    const uint32_t cp = read.Value;
    i += read.Length;
    if (cp == ';') return ClientNotice::OrderTextSemicolon;
    // U+0085 (NEL), U+2028 and U+2029 end a line for some readers too.
    if (cp == '\n' || cp == '\r' || cp == 0x85 || cp == 0x2028 || cp == 0x2029)
      return ClientNotice::OrderTextLineBreak;
    // The line break test has to stay above this one: line feed and carriage return lie below 0x20
    // and U+0085 lies between 0x7F and 0x9F, so this range would otherwise claim them and give the
    // less exact notice. A tab (0x09) and DEL (0x7F) are refused here.
    if (cp < 0x20 || (cp >= 0x7F && cp <= 0x9F)) return ClientNotice::OrderTextControlCharacter;
  }
  return std::nullopt;
}

// The gate that methods taking a text call before they build any field. A refused text is logged,
// shown to the player when services exist, and answered with false, upon which the caller returns
// without sending.
bool ClientRealmOrders::CheckOrderText(std::string_view text) const {
  auto problem = OrderTextProblem(text);
  if (!problem) return true;
  // The log entry uses text index 0 whatever language the interface has, and it is written even
  // when there are no services to show a message.
  DebugHelpers::LogWarning("Order not sent: " + std::string(ClientNotices::Text(*problem, 0)));
  // The player reads why in the interface's language (English without one).
  if (ClientRealmServices* services = m_state.Services()) {
    // The language manager may be absent although the services are there; index 0 then picks the
    // text.
    const LanguageManager* texts = services->Texts();
    services->ShowMessage(
        std::string(ClientNotices::Text(*problem, texts ? static_cast<int>(texts->GetLanguage()) : 0)));
  }
  return false;
}

// Joins without escaping or checking anything, so a text field must have passed CheckOrderText
// first. Fields "4" and "7" give the type's name followed by ";4;7". An empty list gives the bare
// name, and an empty field still gets its ";", which keeps the later fields in position.
std::string ClientRealmOrders::OrderLine(Order type, std::span<const std::string> fields) {
  std::string line(engine::EnumNames<Order>::name(type));
  for (const std::string& field : fields) {
    line += ';';
    line += field;
  }
  return line;
}

// Passes an empty field list to the other overload, so orders with and without fields leave
// through the same place.
std::optional<int32_t> ClientRealmOrders::SendOrder(Order type) { return SendOrder(type, {}); }

// The one point where a line is handed to the services. Without services the line isn't even built
// and the answer is empty. The number is of use to direct callers only, since the Issue methods
// drop it.
std::optional<int32_t> ClientRealmOrders::SendOrder(Order type, std::span<const std::string> fields) {
  ClientRealmServices* services = m_state.Services();
  if (!services) return std::nullopt;
  return services->SendClientMessage(OrderLine(type, fields));
}

// ---- no fields ----

void ClientRealmOrders::IssueTutorialAdvanceOrder() { SendOrder(Order::TutorialAdvance); }
// An order of this group is the type's name and nothing else. The methods return void, so a caller
// can't tell a sent order from one dropped for lack of services.
void ClientRealmOrders::IssueTransactionFinishedOrder() { SendOrder(Order::TransactionFinished); }
void ClientRealmOrders::IssueEndOfDecadeAcceptedOrder() { SendOrder(Order::EndOfDecadeAccepted); }
void ClientRealmOrders::IssueKingsPathChoiceOfferedOrder() { SendOrder(Order::KingsPathChoiceOffered); }
void ClientRealmOrders::IssueClientTutorialCompleteOrder() { SendOrder(Order::ClientTutorialComplete); }
void ClientRealmOrders::IssuePurchaseAcknowledgedOrder() { SendOrder(Order::AcknowledgeShopPurchase); }
void ClientRealmOrders::IssueGiftAcknowledgedOrder() { SendOrder(Order::AcknowledgeGift); }
void ClientRealmOrders::IssueUnblockWaterSourcesOrder() { SendOrder(Order::UnblockWaterSources); }
void ClientRealmOrders::IssueVisitOutpostOrder() { SendOrder(Order::VisitOutpost); }
void ClientRealmOrders::IssueMakeShipmentdOrder() { SendOrder(Order::MakeShipment); }
void ClientRealmOrders::IssueHealAllUnits() { SendOrder(Order::HealAllUnits); }
void ClientRealmOrders::IssueHealAssignedUnits() { SendOrder(Order::HealAssignedUnits); }
void ClientRealmOrders::IssueStartNextBattleQuestMission() { SendOrder(Order::StartNextBattleQuestMission); }
void ClientRealmOrders::IssueUpdateFriendsOrder() { SendOrder(Order::UpdateFriendsDetails); }
void ClientRealmOrders::IssueOrderDuelRequestCancel() { SendOrder(Order::DuelRequestCancel); }

// The id arrives as a view and is copied into a string, because the field list holds strings of
// its own.
void ClientRealmOrders::IssueAccountRegisteredOrder(std::string_view accountId) {
  if (!CheckOrderText(accountId)) return;
  SendOrder(Order::AccountRegistered, std::vector<std::string>{std::string(accountId)});
}

// Names the battle by the selected cell, X before Y: a selection at X 4, Y 7 gives ";4;7". With
// nothing selected no order goes out, and the player isn't told.
void ClientRealmOrders::IssueBattleOrder() {
  if (!SelectedCell()) return;
  SendOrder(Order::Battle, std::vector<std::string>{Int(SelectedCell()->X), Int(SelectedCell()->Y)});
}

void ClientRealmOrders::IssueSellCraftedItemOrder() {
  if (!SelectedCell()) return;
  SendOrder(Order::SellCraftedItem, std::vector<std::string>{Int(SelectedCell()->X), Int(SelectedCell()->Y)});
}

void ClientRealmOrders::IssuePickupCraftedUnitOrder() {
  if (!SelectedCell()) return;
  SendOrder(Order::PickupCraftedUnit, std::vector<std::string>{Int(SelectedCell()->X), Int(SelectedCell()->Y)});
}

// Writes the whole assigned army as a count followed by three fields per entry: ID, SlotX, SlotY.
// Unit 12 in slot 1,0 followed by an empty entry gives "2;12;1;0;0;0;0". Without a military config
// the only field is "0", the same line an empty army gives.
void ClientRealmOrders::IssueArmyConfigOrder() {
  std::vector<std::string> fields;
  if (!m_state.MilitaryConfig) {
    fields.push_back("0");
  } else {
    const auto& units = m_state.MilitaryConfig->GetAssignedUnits();
    fields.push_back(Int(static_cast<int64_t>(units.size())));
    for (const auto& unit : units) {
      // An empty entry must still write its three zeros. The count above includes it, so skipping
      // it would leave fewer triples than announced.
      fields.push_back(Int(unit ? unit->ID : 0));
      fields.push_back(Int(unit ? unit->SlotX : 0));
      fields.push_back(Int(unit ? unit->SlotY : 0));
    }
  }
  SendOrder(Order::ArmyConfig, fields);
}

// Built like the army order, but with a single field per entry: the count, then each power's name
// in assigned order.
void ClientRealmOrders::IssuePowerConfigOrder() {
  std::vector<std::string> fields;
  if (!m_state.MilitaryConfig) {
    fields.push_back("0");
  } else {
    const auto& powers = m_state.MilitaryConfig->GetAssignedPowers();
    fields.push_back(Int(static_cast<int64_t>(powers.size())));
    // An empty entry is written as the None power, so the number of names matches the count and
    // each power keeps its position.
    for (const auto& power : powers) fields.push_back(power ? Name(power->Type) : Name(PowerType::None));
  }
  SendOrder(Order::PowerConfig, fields);
}

// Needs battle results in the state and does nothing without them. The results are only read here,
// not cleared. Their ID is a record's text rather than a number, so it goes through the same check
// as typed text.
void ClientRealmOrders::IssueAcknowledgeBattleResult() {
  if (!m_state.BattleResults()) return;
  const std::string& id = m_state.BattleResults()->BattleID;
  if (!CheckOrderText(id)) return;
  SendOrder(Order::AcknowledgeBattleResult, std::vector<std::string>{id});
}

// ---- one text ----

void ClientRealmOrders::IssueQuestRewardsCollectedOrder(const std::string& questKey) {
  if (!CheckOrderText(questKey)) return;
  SendOrder(Order::QuestRewardAccepted, std::vector<std::string>{questKey});
}

void ClientRealmOrders::IssueQuestRewardsOfferedOrder(const std::string& questKey) {
  if (!CheckOrderText(questKey)) return;
  SendOrder(Order::QuestRewardOffered, std::vector<std::string>{questKey});
}

void ClientRealmOrders::IssueApplyAvatarPortraitSettings(const std::string& portrait) {
  if (!CheckOrderText(portrait)) return;
  SendOrder(Order::ApplyPortraitSettings, std::vector<std::string>{portrait});
}

void ClientRealmOrders::IssueApplyAvatarCrestSettings(const std::string& crest) {
  if (!CheckOrderText(crest)) return;
  SendOrder(Order::ApplyCrestSettings, std::vector<std::string>{crest});
}

// The name is sent exactly as given, without trimming or a length limit at this point; only
// characters that can't go into a line are refused.
void ClientRealmOrders::IssuePlayerNameRequest(const std::string& name) {
  if (!CheckOrderText(name)) return;
  SendOrder(Order::RequestName, std::vector<std::string>{name});
}

void ClientRealmOrders::IssueAddFriendOrder(const std::string& playerName) {
  if (!CheckOrderText(playerName)) return;
  SendOrder(Order::AddFriend, std::vector<std::string>{playerName});
}

void ClientRealmOrders::IssueRedeemVoucherCodeOrder(const std::string& voucherCode) {
  if (!CheckOrderText(voucherCode)) return;
  SendOrder(Order::RedeemVoucherCode, std::vector<std::string>{voucherCode});
}

// All or nothing: one refused entry ends the method before anything is sent, so a shortened list
// never goes out. Id "m" with entries "a" and "b" gives ";m;a;b" after the type's name.
void ClientRealmOrders::SendMetrics(const std::string& id, std::span<const std::string> entries) {
  if (!CheckOrderText(id)) return;
  std::string joined;
  for (size_t i = 0; i < entries.size(); ++i) {
    if (!CheckOrderText(entries[i])) return;
    // The separators put in here are meant to split fields, which is why each entry is checked
    // alone before joining. Checking the joined text would refuse any list of two or more entries.
    if (i > 0) joined += ';';
    joined += entries[i];
  }
  SendOrder(Order::SendMetrics, std::vector<std::string>{id, joined});
}

// ---- one number or value ----

void ClientRealmOrders::IssueVikingOutpostBuyInOrder(int32_t buyInIndex) {
  SendOrder(Order::SaveOutpostOptin, std::vector<std::string>{Int(buyInIndex)});
}
void ClientRealmOrders::IssueRemoveFriendOrder(int32_t friendId) {
  SendOrder(Order::RemoveFriend, std::vector<std::string>{Int(friendId)});
}
void ClientRealmOrders::IssueUpgradeRank(int32_t unitId) {
  SendOrder(Order::UpgradeUnitRank, std::vector<std::string>{Int(unitId)});
}
void ClientRealmOrders::IssueResetSkills(int32_t unitId) {
  SendOrder(Order::ResetUnitSkills, std::vector<std::string>{Int(unitId)});
}
void ClientRealmOrders::IssueBuyAdvisorOrder(int32_t durationIndex) {
  SendOrder(Order::BuyAdvisor, std::vector<std::string>{Int(durationIndex)});
}
// The season is written as its number, unlike the masters, powers and units, which go by name.
// Reordering the enum would therefore change what this order says.
void ClientRealmOrders::IssueSetSeasonOrder(SeasonType season) {
  SendOrder(Order::SetSeason, std::vector<std::string>{Int(static_cast<int64_t>(season))});
}
// Missions also go by number, here and in the start order, so their enum values are part of the
// line's format.
void ClientRealmOrders::IssueChangeMission(::MissionType mission) {
  SendOrder(Order::ChangeMission, std::vector<std::string>{Int(static_cast<int64_t>(mission))});
}
void ClientRealmOrders::IssueStartMission(::MissionType mission) {
  SendOrder(Order::StartMission, std::vector<std::string>{Int(static_cast<int64_t>(mission))});
}
void ClientRealmOrders::IssueOrderDuelRequest(int32_t friendId) {
  SendOrder(Order::DuelRequest, std::vector<std::string>{Int(friendId)});
}
// Adds the tribute choice after the selected cell's coordinates, for example ";4;7;True". Without
// a selection nothing is sent.
void ClientRealmOrders::IssueTryOpenRegion(bool payTribute) {
  if (!SelectedCell()) return;
  SendOrder(Order::OpenNextRegion,
            std::vector<std::string>{Int(SelectedCell()->X), Int(SelectedCell()->Y), Bool(payTribute)});
}
void ClientRealmOrders::IssueStartMasterObjectiveOrder(::MasterType master) {
  SendOrder(Order::StartMasterObjective, std::vector<std::string>{Name(master)});
}
// Marks this master as the active one before sending. The mark is set even when there are no
// services to carry the order, and the accepted order takes it away again.
void ClientRealmOrders::IssueCompleteMasterOfferedOrder(::MasterType master) {
  m_state.ActiveCompleteMasterType = master;
  SendOrder(Order::CompleteMasterOffered, std::vector<std::string>{Name(master)});
}
// Closes what the offered order opened: the active mark goes back to None, and the master leaves
// the completed ones, so neither still shows it as waiting. The mark is reset without comparing it
// to the master passed in.
void ClientRealmOrders::IssueCompleteMasterAcceptedOrder(::MasterType master) {
  m_state.ActiveCompleteMasterType = ::MasterType::None;
  m_state.LastCompletedMasters.erase(master);
  SendOrder(Order::CompleteMasterAccepted, std::vector<std::string>{Name(master)});
}
// Marks the content as active until the accepted order below resets the mark.
void ClientRealmOrders::IssueUnlockRewardsOfferedOrder(GatedContentType content) {
  m_state.ActiveUnlockContentType = content;
  SendOrder(Order::UnlockRewardsOffered, std::vector<std::string>{Name(content)});
}
void ClientRealmOrders::IssueUnlockRewardsAcceptedOrder(GatedContentType content) {
  // Count, the value used here for no content, plays the part that None plays for masters.
  m_state.ActiveUnlockContentType = GatedContentType::Count;
  // The record may be absent; only the local removal is then skipped, and the order is still sent.
  if (auto* gated = m_state.ClientGatedContentRecord()) gated->RemoveLastUnlocked(content);
  SendOrder(Order::UnlockRewardsAccepted, std::vector<std::string>{Name(content)});
}
void ClientRealmOrders::IssueOrderDuelRequestConfirm(FriendlyDuelResponseType response) {
  SendOrder(Order::DuelRequestConfirm, std::vector<std::string>{Name(response)});
}

// ---- cells ----

namespace {

// Gives the two leading fields of the cell orders, always X before Y. It dereferences nothing
// itself, so callers must test their pointer before making the reference.
std::vector<std::string> At(const GridCell& cell) { return {Int(cell.X), Int(cell.Y)}; }

}  // namespace

// A null cell means no order, silently. The single-cell orders that follow keep the same rule.
void ClientRealmOrders::IssueUpgradeStructureOrder(const GridCell* cell) {
  if (cell) SendOrder(Order::UpgradeStructure, At(*cell));
}
void ClientRealmOrders::IssueTryTributeInvader(const GridCell* cell) {
  if (cell) SendOrder(Order::TributeInvader, At(*cell));
}
void ClientRealmOrders::IssueChurchPledgeOrder(const GridCell* church) {
  if (church) SendOrder(Order::ChurchPledge, At(*church));
}
void ClientRealmOrders::IssueCancelChurchPledgeOrder(const GridCell* church) {
  if (church) SendOrder(Order::CancelChurchPledge, At(*church));
}
void ClientRealmOrders::IssueClearCraftingItemFromCellRequest(const GridCell* cell) {
  if (cell) SendOrder(Order::ClearCraftingItemFromCell, At(*cell));
}
void ClientRealmOrders::IssueCraftDestroyRequest(const GridCell* cell) {
  // Needs the crafting manager, which an outpost realm has not.
  if (!cell || !m_state.CraftingManager()) return;
  // Changes the local state before the order leaves, and does so whether or not services exist to
  // send it.
  m_state.UnlockCraftingItem(cell);
  SendOrder(Order::CraftingDestroy, At(*cell));
}
// A selection has to exist, but the coordinates sent are those of the cell passed in. The two
// aren't compared, so they may be different cells. The reward order below works the same way.
void ClientRealmOrders::IssueCraftingSeenResultOrder(const GridCell* cell) {
  if (cell && SelectedCell()) SendOrder(Order::CraftingSeenResult, At(*cell));
}
void ClientRealmOrders::IssueCraftingSeenRewardOrder(const GridCell* cell) {
  if (cell && SelectedCell()) SendOrder(Order::CraftingSeenReward, At(*cell));
}
void ClientRealmOrders::IssueEnemyTowerInspectedOrder(const GridCell* towerCell) {
  if (towerCell) SendOrder(Order::EnemyTowerInspected, At(*towerCell));
}

// Writes bare coordinate pairs with no count in front, so the number of cells follows from the
// number of fields. Cells 4,7 and 5,7 with a null between them give ";4;7;5;7".
void ClientRealmOrders::IssuePickupOrder(std::span<const GridCell* const> cells) {
  std::vector<std::string> fields;
  for (const GridCell* cell : cells) {
    // Skipping a null is harmless here because no count was written. If the list is empty or holds
    // only nulls, the order still goes out with no fields.
    if (!cell) continue;
    fields.push_back(Int(cell->X));
    fields.push_back(Int(cell->Y));
  }
  SendOrder(Order::Pickup, fields);
}

void ClientRealmOrders::IssueConstructStartOrder(::GridCellType type, int32_t direction, const GridCell* cell) {
  // A null cell stands for the selected one, unlike in most cell orders, where null means do
  // nothing. Only when both are missing is the order dropped.
  if (!cell) cell = SelectedCell();
  if (!cell) return;
  // The direction comes before the type's name, though the parameters have them the other way
  // round.
  SendOrder(Order::StartConstruction, std::vector<std::string>{Int(cell->X), Int(cell->Y), Int(direction), Name(type)});
}

void ClientRealmOrders::IssueTrainWorkersOrder(const GridCell* castle, int32_t amount) {
  if (castle) SendOrder(Order::TrainWorkers, std::vector<std::string>{Int(castle->X), Int(castle->Y), Int(amount)});
}

void ClientRealmOrders::IssueAssignMasterOrder(const GridCell* cell, ::MasterType master) {
  if (cell) SendOrder(Order::AssignMaster, std::vector<std::string>{Int(cell->X), Int(cell->Y), Name(master)});
}

void ClientRealmOrders::IssueMilitaryPickupOrder(const GridCell* cell, UnitType unit) {
  if (cell) SendOrder(Order::PickupMilitaryUnit, std::vector<std::string>{Int(cell->X), Int(cell->Y), Name(unit)});
}

void ClientRealmOrders::IssueUnlockPowerType(const GridCell* church, PowerType power) {
  if (church) SendOrder(Order::UnlockPowerType, std::vector<std::string>{Int(church->X), Int(church->Y), Name(power)});
}

// The building is given by the grid coordinates the unit itself carries, followed by the unit's
// ID, so no cell has to be passed or selected.
void ClientRealmOrders::IssueDisbandUnitFromBuilding(const ::MilitaryConfig::Unit* unit) {
  if (!unit) return;
  SendOrder(Order::DisbandUnitFromBuilding,
            std::vector<std::string>{Int(unit->GridCellX()), Int(unit->GridCellY()), Int(unit->ID())});
}

// The ID alone is enough here; no coordinates are sent, unlike for disbanding.
void ClientRealmOrders::IssueHealUnit(const ::MilitaryConfig::Unit* unit) {
  if (unit) SendOrder(Order::HealUnit, std::vector<std::string>{Int(unit->ID())});
}

void ClientRealmOrders::IssueUpgradeStat(int32_t unitId, StatType stat) {
  SendOrder(Order::UpgradeUnitStat, std::vector<std::string>{Int(unitId), Name(stat)});
}

void ClientRealmOrders::IssueUpgradeSkill(int32_t unitId, int32_t skillIndex, SkillType skill) {
  SendOrder(Order::UpgradeUnitSkill, std::vector<std::string>{Int(unitId), Int(skillIndex), Name(skill)});
}

void ClientRealmOrders::IssueBuyEquipment(int32_t unitId, int32_t tabIndex, EquipmentItemType item) {
  SendOrder(Order::BuyUnitEquipment, std::vector<std::string>{Int(unitId), Int(tabIndex), Name(item)});
}

// Shares its field layout with the two craft requests below: X, Y, the item type's name, the item
// index. Only the order type tells the three apart, so a change to the layout has to be weighed
// for each.
void ClientRealmOrders::IssueSetCraftingItemToCellRequest(const GridCell* cell, CraftingItemType type, int32_t itemIndex) {
  if (cell)
    SendOrder(Order::SetCraftingItemToCell, std::vector<std::string>{Int(cell->X), Int(cell->Y), Name(type), Int(itemIndex)});
}

void ClientRealmOrders::IssueCraftRequest(const GridCell* cell, CraftingItemType type, int32_t itemIndex) {
  if (cell)
    SendOrder(Order::StartCraftStage, std::vector<std::string>{Int(cell->X), Int(cell->Y), Name(type), Int(itemIndex)});
}

void ClientRealmOrders::IssueMasterCraftRequest(const GridCell* cell, CraftingItemType type, int32_t itemIndex) {
  if (cell)
    SendOrder(Order::StartMasterCraftStage,
              std::vector<std::string>{Int(cell->X), Int(cell->Y), Name(type), Int(itemIndex)});
}

// Source comes before target and both are names, so swapping the arguments would still make a
// well-formed line, but for the opposite exchange.
void ClientRealmOrders::IssueCurrencyExchange(ResourceType source, ResourceType target, int32_t amount) {
  SendOrder(Order::CurrencyExchange, std::vector<std::string>{Name(source), Name(target), Int(amount)});
}

void ClientRealmOrders::IssueStartKingsPathQuest(int32_t objectivesSetIndex, int32_t objectiveIndex) {
  SendOrder(Order::StartKingsPathQuest, std::vector<std::string>{Int(objectivesSetIndex), Int(objectiveIndex)});
}

void ClientRealmOrders::IssuePortraitAttributeUnlock(GenderType gender, PortraitAttributeType attribute, int32_t index) {
  SendOrder(Order::UnlockPortraitAttribute, std::vector<std::string>{Name(gender), Name(attribute), Int(index)});
}

void ClientRealmOrders::IssueCrestAttributeUnlock(CrestAttributeType attribute, int32_t index) {
  SendOrder(Order::UnlockCrestAttribute, std::vector<std::string>{Name(attribute), Int(index)});
}

// The status is a text, so it is checked although it isn't typed by the player; the friend's
// number needs no check.
void ClientRealmOrders::IssueConfirmFriendOrder(int32_t friendId, std::string_view addFriendStatus) {
  if (!CheckOrderText(addFriendStatus)) return;
  SendOrder(Order::ConfirmFriend, std::vector<std::string>{Int(friendId), std::string(addFriendStatus)});
}

// The cell comes from the selection, the units from the caller. The count stands before the ids:
// cell 4,7 with units 11 and 12 gives ";4;7;2;11;12", and an empty list gives ";4;7;0".
void ClientRealmOrders::IssueEquipCraftedItemOrder(std::span<const int32_t> unitIds) {
  if (!SelectedCell()) return;
  std::vector<std::string> fields{Int(SelectedCell()->X), Int(SelectedCell()->Y), Int(static_cast<int64_t>(unitIds.size()))};
  for (int32_t id : unitIds) fields.push_back(Int(id));
  SendOrder(Order::EquipCraftedItem, fields);
}

}  // namespace ZarizadirEzoder
