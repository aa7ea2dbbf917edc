#pragma once
// The realm's shop: the state every store shares (from the realm server's
// transaction state section), the texts of prices, and the shop of this
// platform, which has no store. The store-less shop waits three seconds
// after a purchase starts, then asks the realm server to run the
// transaction itself; the server's state section drives it from there.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "realm/client/RealmSceneParts.h"
#include "realm/client/RealmSceneServices.h"
#include "realm/client/ShopTransactionResult.h"
#include "tuning/CurrencyType.h"

namespace ZarizadirEzoder {

class ClientRealmState;

struct ShopItemTypeInfo {
  static bool IsSteamDLCPack(ShopItemType item);
};

struct CurrencyTypeInfo {
  // "GBP", "EUR", "USD", "YEN" exactly; any other text None.
  static CurrencyType GetCurrency(std::string_view text);
};

// The starter-pack flag the state section sets.
class QuilloShop {
 public:
  virtual ~QuilloShop() = default;
  virtual bool HasPurchasedStarterPack() const { return m_starterPackUsed; }

 protected:
  bool m_starterPackUsed = false;
};

class ClientShop : public IRealmShop, public QuilloShop {
 public:
  static constexpr char32_t DollarSign = U'\u0024';
  static constexpr char32_t PoundSign = U'\u00A3';
  static constexpr char32_t EuroSign = U'\u20AC';
  static constexpr char32_t YenSign = U'\u00A5';
  // The realm state the shop sends its orders through (none before the
  // realm has one).
  using RealmStateSource = std::function<ClientRealmState*()>;

  explicit ClientShop(RealmStateSource realmState) : m_realmState(std::move(realmState)) {}

  // The platform's shop: the store-less one.
  static std::unique_ptr<ClientShop> Create(RealmStateSource realmState, const std::string& languageCode);
  // The currency's sign in UTF-8; "$" for None and unknown values.
  static std::string CurrencySymbol(CurrencyType currency);

  CurrencyType Currency() const { return m_currency; }
  ShopState State() const { return m_state; }
  void SetState(ShopState state) { m_state = state; }

  virtual bool Available() const { return m_state != ShopState::Unavailable; }
  virtual bool Ready() const { return m_state == ShopState::Idle; }
  virtual bool Busy() const { return m_state == ShopState::Busy; }
  virtual bool ShowBusyIcon() const { return m_state == ShopState::Waiting; }
  virtual bool Populating() const { return false; }
  virtual ShopState DefaultShopState() const { return ShopState::Idle; }
  virtual void StartTransaction(ShopItemType item, const std::string& itemName) = 0;
  virtual void PopulateAsync() {}
  virtual std::string GetItemCostString(const ClientRealmState& state, ShopItemType item,
                                        const std::string& costFormat) const;

  // ---- IRealmShop
  void Update(float seconds) override {}
  std::string ClientShopInfo() const override { return {}; }
  void OnServerCompletedTransaction(ClientRealmState& state, const ShopTransactionResult* result) override {}
  void FinalizeTransaction() override {}
  void OnPayloadReceived(const std::string& payload) override {}
  void SetCurrency(CurrencyType currency) override {
    if (currency != CurrencyType::None) m_currency = currency;
  }
  void UpdateTransactionState(bool inProgress, bool authorised, bool starterPackUsed) override;

 protected:
  ClientRealmState* RealmState() const { return m_realmState ? m_realmState() : nullptr; }

 private:
  RealmStateSource m_realmState;
  CurrencyType m_currency = CurrencyType::None;
  ShopState m_state = ShopState::Unavailable;
};

class DummyClientShop : public ClientShop {
 public:
  static constexpr float WaitSeconds = 3.0f;

  explicit DummyClientShop(RealmStateSource realmState);
  // No store: the Connect order says so as a realm without a shop does.
  std::string ClientShopInfo() const override { return "None"; }
  void StartTransaction(ShopItemType item, const std::string& itemName) override;
  void Update(float seconds) override;
  // The format with {0} a currency sign and {1} a made-up price; a text
  // naming the item when the tuning record has no package for it.
  std::string GetItemCostString(const ClientRealmState& state, ShopItemType item,
                                const std::string& costFormat) const override;

 private:
  float m_waitTimeRemaining = 0;
  ShopItemType m_waitItem = ShopItemType::None;
};

// The realm scene's shop maker.
class ClientShopFactory final : public IRealmShopFactory {
 public:
  std::unique_ptr<IRealmShop> CreateShop(ClientRealm& realm, const std::string& languageCode) override;
};

}  // namespace ZarizadirEzoder
