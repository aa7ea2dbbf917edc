/*
 * Supplies the price texts and the transaction states of a shop that has no store behind it.
 * StartTransaction starts a countdown, Update runs it down and then sends the order through the
 * realm state, and UpdateTransactionState lets the server's report overwrite the shop state. The
 * factory ties the shop to its realm through a function that looks up the realm state at each use.
 */
#include "realm/client/ClientShop.h"

#include "base/CompositeFormat.h"
#include "realm/client/ClientRealm.h"
#include "realm/client/ClientRealmState.h"
#include "tuning/BattleSystemSetup.h"

namespace ZarizadirEzoder {

bool ShopItemTypeInfo::IsSteamDLCPack(ShopItemType item) {
  return item == ShopItemType::SteamDLCPack0 || item == ShopItemType::SteamDLCPack1 ||
         item == ShopItemType::SteamDLCPack2;
}

CurrencyType CurrencyTypeInfo::GetCurrency(std::string_view text) {
  if (text == "GBP") return CurrencyType::GBP;
  if (text == "EUR") return CurrencyType::Eur;
  if (text == "USD") return CurrencyType::USD;
  if (text == "YEN") return CurrencyType::Yen;
  // Passing None on to SetCurrency changes nothing there, so an unknown text leaves the shop's
  // earlier currency in force.
  return CurrencyType::None;
}

std::unique_ptr<ClientShop> ClientShop::Create(RealmStateSource realmState, const std::string& /*languageCode*/) {
  return std::make_unique<DummyClientShop>(std::move(realmState));
}

std::string ClientShop::CurrencySymbol(CurrencyType currency) {
  switch (currency) {
    case CurrencyType::GBP: return "\u00A3";
    case CurrencyType::Eur: return "\u20AC";
    case CurrencyType::Yen: return "\u00A5";
    default: return "$";
  }
}

std::string ClientShop::GetItemCostString(const ClientRealmState&, ShopItemType item, const std::string&) const {
  return "No Shop: Item " + std::string(engine::EnumNames<ShopItemType>::name(item));
}

void ClientShop::UpdateTransactionState(bool inProgress, bool authorised, bool starterPackUsed) {
  m_starterPackUsed = starterPackUsed;
  // When nothing is in progress the authorised flag is ignored and the shop returns to its resting
  // state.
  if (!inProgress) m_state = DefaultShopState();
  else m_state = authorised ? ShopState::Busy : ShopState::Waiting;
}

DummyClientShop::DummyClientShop(RealmStateSource realmState) : ClientShop(std::move(realmState)) {
  // The base class starts as Unavailable; Idle is what makes both Available and Ready answer true.
  SetState(ShopState::Idle);
}

void DummyClientShop::StartTransaction(ShopItemType item, const std::string&) {
  // Starting again during the wait restarts the countdown and replaces the item, so only the last
  // one is ordered.
  m_waitTimeRemaining = WaitSeconds;
  m_waitItem = item;
  SetState(ShopState::Waiting);
}

void DummyClientShop::Update(float seconds) {
  if (State() != ShopState::Waiting) return;
  m_waitTimeRemaining -= seconds;
  if (m_waitTimeRemaining > 0) return;
  if (ClientRealmState* state = RealmState()) {
    // The order carries the item's number as decimal text, not its name.
    const std::string item = std::to_string(static_cast<int32_t>(m_waitItem));
    state->SendOrder(VorudizovEdade::RealmClientOrderType::StartShopTransaction, std::span(&item, 1));
  }
  // Leaving Waiting keeps the next Update from sending the order a second time.
  SetState(ShopState::Busy);
}

std::string DummyClientShop::GetItemCostString(const ClientRealmState& state, ShopItemType item,
                                               const std::string& costFormat) const {
  const BattleSystemSetup* setup = state.BattleSystemSettings();
  const int32_t value = static_cast<int32_t>(item);
  // The package list only bounds the item number; the price comes from the number itself. Item 6
  // gives currency value 6 % 4 + 1 = 3 and price 6 * 10 + 5 = 65.
  if (setup && setup->ShopPackages && value >= 0 && static_cast<size_t>(value) < setup->ShopPackages->size())
    return StringFormat(costFormat, CurrencySymbol(static_cast<CurrencyType>(value % 4 + 1)), value * 10 + 5);
  return "Invalid index: " + std::string(engine::EnumNames<ShopItemType>::name(item));
}

std::unique_ptr<IRealmShop> ClientShopFactory::CreateShop(ClientRealm& realm, const std::string& languageCode) {
  // The realm is captured by reference and asked anew each time, so a realm state created later is
  // found, but the realm must outlive the shop.
  return ClientShop::Create([&realm] { return realm.RealmState(); }, languageCode);
}

}  // namespace ZarizadirEzoder
