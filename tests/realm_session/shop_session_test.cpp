// The store-less shop against the scripted realm server: a purchase ends in
// the server's result and the shop state's end of the transaction; a result
// line that does not read is refused without stopping the client or leaving
// the shop busy.
#include <algorithm>

#include "engine/core/frame.h"
#include "realm/client/ClientShop.h"
#include "tests/realm_session/realm_session_fixture.h"

namespace realm_session_test {
namespace {

class ShopSessionTest : public RealmSessionTest {
 protected:
  void SetUp() override {
    RealmSessionTest::SetUp();
    RealmSceneServices::Get().Shop.Use(shops_);
  }
  // The mid-game realm, done with the tutorial and its starter pack not
  // bought yet, whose server sells three packs.
  ClientRealm& ConnectedWithShop() {
    ScriptedRealmServer::Script script = DefaultScript(false, false);
    const std::string spent = "\nm\nUSD False False True\n";
    const size_t at = script.State.find(spent);
    EXPECT_NE(at, std::string::npos);
    if (at != std::string::npos) script.State.replace(at, spent.size(), "\nm\nUSD False False False\n");
    script.ShopGold = {500, 100, 950};
    ClientRealm& realm = Connected(std::move(script));
    shop = dynamic_cast<ClientShop*>(realm.Shop());
    EXPECT_NE(shop, nullptr);
    return realm;
  }
  // Buys an item as the shop panel does: the dummy store's wait, then the order.
  void Buy(ShopItemType item) {
    shop->StartTransaction(item, "pack");
    ASSERT_EQ(shop->State(), ShopState::Waiting);
    shop->Update(DummyClientShop::WaitSeconds + 0.1f);
    ASSERT_EQ(shop->State(), ShopState::Busy);
  }
  // The realm scene's shop now; none once the scene is left.
  ClientShop* LiveShop() {
    ClientRealm* current = realm();
    return current ? dynamic_cast<ClientShop*>(current->Shop()) : nullptr;
  }
  bool Logged(const std::string& text) const {
    return std::any_of(logLines.begin(), logLines.end(),
                       [&](const std::string& line) { return line.find(text) != std::string::npos; });
  }

  ClientShop* shop = nullptr;

 private:
  ClientShopFactory shops_;
};

TEST_F(ShopSessionTest, APurchaseEndsInTheServersResultAndAnIdleShop) {
  ClientRealm& realm = ConnectedWithShop();
  ASSERT_NE(shop, nullptr);
  ASSERT_EQ(shop->State(), ShopState::Idle);
  Buy(ShopItemType::GoldPack1);
  ClientRealmState& state = *realm.RealmState();
  ASSERT_TRUE(RunUntil([&] { return state.LastShopTransactionResult.has_value() && shop->State() == ShopState::Idle; }));
  EXPECT_EQ(NewOrders(), std::vector<std::string>{"StartShopTransaction;2"});
  EXPECT_EQ(ShopTransactionResult::Serialize(&*state.LastShopTransactionResult), "v,950,2,True,GooglePlay,None");
  EXPECT_FALSE(shop->HasPurchasedStarterPack());

  // The starter pack is spent once bought; an item the server does not sell fails.
  state.LastShopTransactionResult.reset();
  Buy(ShopItemType::StarterPack);
  ASSERT_TRUE(RunUntil([&] { return state.LastShopTransactionResult.has_value() && shop->State() == ShopState::Idle; }));
  EXPECT_TRUE(state.LastShopTransactionResult->Succeeded);
  EXPECT_EQ(state.LastShopTransactionResult->Amount, 500);
  EXPECT_TRUE(shop->HasPurchasedStarterPack());
  state.LastShopTransactionResult.reset();
  Buy(ShopItemType::GoldPack4);
  ASSERT_TRUE(RunUntil([&] { return state.LastShopTransactionResult.has_value() && shop->State() == ShopState::Idle; }));
  EXPECT_FALSE(state.LastShopTransactionResult->Succeeded);
  EXPECT_EQ(state.LastShopTransactionResult->Message, LocalizedStringID::Shop_Message_TransactionFailed);
}

TEST_F(ShopSessionTest, AMalformedResultIsRefusedAndTheStateAfterItEndsTheTransaction) {
  ClientRealm& realm = ConnectedWithShop();
  ASSERT_NE(shop, nullptr);
  ASSERT_FALSE(engine::FrameLoop::quit_requested());
  ClientRealmState& state = *realm.RealmState();
  const char* malformed[] = {
      "v,lots,2,True,GooglePlay,None",      // amount
      "v,950,two,True,GooglePlay,None",     // item
      "v,950,2,Maybe,GooglePlay,None",      // succeeded
      "v,950,2,True,NoSuchStore,None",      // store
      "v,950,2,True,GooglePlay,NoSuchText", // failure text
      "v,950,2",                            // too few words
      "",                                   // nothing at all
  };
  for (const char* line : malformed) {
    SCOPED_TRACE(line);
    logLines.clear();
    // The server's transaction under way, then its result and end.
    server().send("ClientRealmState\nm\nNone True True False\na\n");
    ASSERT_TRUE(RunUntil([&] { return !LiveShop() || LiveShop()->State() == ShopState::Busy; }));
    ASSERT_EQ(LiveShop(), shop);
    server().send(std::string("ShopTransactionCompleted\n") + line +
                  "\nClientRealmState\nm\nNone False False False\na\n");
    ASSERT_TRUE(RunUntil([&] { return !LiveShop() || LiveShop()->State() == ShopState::Idle; }))
        << "the shop stays busy";
    EXPECT_FALSE(engine::FrameLoop::quit_requested());
    EXPECT_FALSE(Logged("Frame step of"));
    ASSERT_EQ(LiveShop(), shop) << "the realm scene was left";
    EXPECT_FALSE(state.LastShopTransactionResult.has_value());
    EXPECT_TRUE(Logged("Refused shop transaction result"));
  }
  // The next purchase completes as usual.
  const size_t before = NewOrders().size();
  Buy(ShopItemType::GoldPack1);
  ASSERT_TRUE(RunUntil([&] { return state.LastShopTransactionResult.has_value() && shop->State() == ShopState::Idle; }));
  EXPECT_EQ(NewOrders().size(), before + 1);
  EXPECT_EQ(state.LastShopTransactionResult->Amount, 950);
}

}  // namespace
}  // namespace realm_session_test
