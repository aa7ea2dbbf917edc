/*
 * Keeps the player's resource stocks: adding up to a limit, paying costs, and writing and reading
 * them as text. Stocks sit in one array indexed by the numeric value of the resource type, so a
 * type is range-checked before it becomes an index. Additions are cut at a limit that depends on
 * the realm mode, whereas setting or reading a stock stores the number as given.
 */
#include "realm/model/RealmState.h"

#include <algorithm>
#include <limits>

#include "realm/model/HexGrid.h"
#include "base/DebugHelpers.h"
#include "base/FormatError.h"
#include "base/ParsingHelpers.h"

namespace VorudizovEdade {

namespace {

// StockIndex does no check of its own, so callers with an arbitrary type must pass this test
// first; with 14 stocks the valid values are 0 to 13.
bool IsStockType(ResourceType type) {
  auto value = static_cast<int32_t>(type);
  return value >= 0 && value < RealmState::PlayerResourceCount;
}

size_t StockIndex(ResourceType type) { return static_cast<size_t>(static_cast<int32_t>(type)); }

// Gold is one of seven entries here, and DeserializeResources counts on seven pairs with it and
// six without, so a change to this list must be matched there.
constexpr std::array<ResourceType, 7> kResourceTextOrder = {
    ResourceType::Food,          ResourceType::Stone,           ResourceType::Silver, ResourceType::Wood,
    ResourceType::CraftingMaterial, ResourceType::SilverBracelets, ResourceType::Gold};

}  // namespace

// Only a pointer to the region grid is kept, so the grid must stay alive for as long as this state
// uses it.
RealmState::RealmState(VorudizovEdade::HexGrid& hexGrid) : m_regionGrid(&hexGrid.RegionGrid) {
  hexGrid.RealmState = this;
}

RealmState::~RealmState() = default;

void RealmState::AddPlayerResource(ResourceType type, int32_t amount) {
  if (amount < 1 || !IsStockType(type)) return;
  int64_t limit = GetResourceLimit(type);
  // Summed in 64 bits so a large amount cannot overflow before the cut. With a limit of 100000, a
  // stock of 99990 plus 20 is stored as 100000 and the type is marked capped. A stock already
  // above the limit is brought down to it by the next addition.
  int64_t sum = static_cast<int64_t>(m_playerResources[StockIndex(type)]) + amount;
  m_playerResources[StockIndex(type)] = static_cast<int32_t>(std::min(limit, std::max<int64_t>(0, sum)));
  if (sum >= limit) m_cappedResources.insert(type);
}

void RealmState::SetPlayerResource(ResourceType type, int32_t value) {
  if (IsStockType(type)) m_playerResources[StockIndex(type)] = value;
}

bool RealmState::TryDeductPlayerGold(int32_t amount) {
  ConstructionCost cost;
  cost.Gold = amount;
  return TryDeductPlayerResources(&cost);
}

bool RealmState::TryDeductPlayerResources(const ConstructionCost* cost) {
  if (!cost) return true;
  if (cost->Gold < 0) {
    std::string message = "PLAYER TRIED TO CHEAT AND SPEND ";
    ParsingHelpers::AppendInt(message, cost->Gold);
    message += " GOLD";
    DebugHelpers::LogFatal(message);
  }
  // The whole cost is checked before anything is subtracted, so a refused payment leaves every
  // stock as it was. Passing also means each amount lies between 0 and its stock, which keeps the
  // subtraction below from going under zero.
  if (!CanAfford(cost)) return false;
  for (int32_t i = 0; i < PlayerResourceCount; ++i)
    m_playerResources[static_cast<size_t>(i)] -= cost->Amount(static_cast<ResourceType>(i));
  return true;
}

int32_t RealmState::GetResourceAmount(ResourceType type) const {
  return IsStockType(type) ? m_playerResources[StockIndex(type)] : 0;
}

int32_t RealmState::ResourceQuantity(ResourceType type) const {
  switch (type) {
    case ResourceType::Silver:
    case ResourceType::Food:
    case ResourceType::Stone:
    case ResourceType::Wood:
    case ResourceType::CraftingMaterial:
    case ResourceType::SilverBracelets:
      return GetResourceAmount(type);
    default:
      return 0;
  }
}

bool RealmState::IsCommonResource(ResourceType type) {
  return type == ResourceType::Silver || type == ResourceType::Food || type == ResourceType::Stone ||
         type == ResourceType::Wood;
}

int32_t RealmState::CommonResourceLimit() const {
  if (RealmMode() == RealmModeType::Outpost) {
    const BattleSystemSetup* settings = BattleSystemSettings();
    if (settings && settings->OutpostSettings) return settings->OutpostSettings->ResourceCap;
  }
  // Also the fallback for an outpost realm whose settings are absent.
  return NormalRealmCommonResourceLimit;
}

int32_t RealmState::GetResourceLimit(ResourceType type) const {
  // Crafting material shares the common limit only in an outpost realm; elsewhere it can grow to
  // the 32-bit maximum, like the other types outside the common four.
  if (IsCommonResource(type) || (type == ResourceType::CraftingMaterial && RealmMode() == RealmModeType::Outpost))
    return CommonResourceLimit();
  return std::numeric_limits<int32_t>::max();
}

void RealmState::AddResources(const ConstructionCost& cost) {
  AddPlayerResource(ResourceType::Gold, cost.Gold);
  AddPlayerResource(ResourceType::Silver, cost.Silver);
  AddPlayerResource(ResourceType::Food, cost.Food);
  AddPlayerResource(ResourceType::Stone, cost.Stone);
  AddPlayerResource(ResourceType::Wood, cost.Wood);
  AddPlayerResource(ResourceType::CraftingMaterial, cost.CraftingMaterial);
  AddPlayerResource(ResourceType::SilverBracelets, cost.SilverBracelet);
}

bool RealmState::CanAfford(const ConstructionCost* cost) const {
  if (!cost) return true;
  for (int32_t i = 0; i < PlayerResourceCount; ++i) {
    int32_t amount = cost->Amount(static_cast<ResourceType>(i));
    // A negative amount is refused for any resource, since subtracting it would raise the stock.
    if (amount < 0 || amount > m_playerResources[static_cast<size_t>(i)]) return false;
  }
  return true;
}

tsl::ordered_map<std::string, int32_t> RealmState::GetPlayerResources() const {
  tsl::ordered_map<std::string, int32_t> resources;
  for (int32_t i = 0; i < PlayerResourceCount; ++i)
    resources[std::string(engine::EnumNames<ResourceType>::name(static_cast<ResourceType>(i)))] =
        m_playerResources[static_cast<size_t>(i)];
  return resources;
}

int32_t RealmState::GoldToCommonResourceExchangeRate() const {
  // A configured cost of 0 or less counts as 1, so the rate stays positive.
  return std::max(1, GetGoldCost(GoldCostType::GoldconvertiontoSC));
}

std::string RealmState::SerializeResource(ResourceType type) const {
  std::string text(engine::EnumNames<ResourceType>::name(type));
  text += ' ';
  ParsingHelpers::WriteInt(text, GetResourceAmount(type));
  return text;
}

std::string RealmState::SerializeResources(bool includeGold) const {
  std::string text;
  for (ResourceType type : kResourceTextOrder)
    if (type != ResourceType::Gold || includeGold) text += SerializeResource(type);
  return text;
}

void RealmState::DeserializeResources(TextReader& reader, bool includeGold) {
  int32_t pairs = includeGold ? 7 : 6;
  // Pairs are collected here first, so a format error thrown halfway leaves the stocks untouched.
  std::vector<std::pair<ResourceType, int32_t>> read;
  for (int32_t i = 0; i < pairs; ++i) {
    std::optional<std::string> word = ParsingHelpers::ReadWord(reader);
    if (!word) throw FormatError("resources: expected a resource, found the end of the text");
    auto type = engine::EnumNames<ResourceType>::parse(*word);
    if (!type || !IsStockType(*type)) throw FormatError("resources: '" + *word + "' is not a resource");
    read.emplace_back(*type, ParsingHelpers::ReadInt(reader));
  }
  // If a type is named twice the later pair wins, and a type that is not named keeps its stock.
  // Neither the limits nor the capped marks are consulted.
  for (auto [type, amount] : read) m_playerResources[StockIndex(type)] = amount;
}

}  // namespace VorudizovEdade
