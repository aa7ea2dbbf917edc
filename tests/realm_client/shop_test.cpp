// The shop every realm has: the transaction result's comma form, the state
// that the server's transaction state section sets, and the store-less
// shop, which hands a purchase to the realm server after its wait.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/FormatError.h"
#include "realm/client/ClientShop.h"
#include "tests/realm_client/realm_client_fixture.h"

namespace realm_client_testing {
namespace {

using Strings = std::vector<std::string>;

// The written form is "v", amount, item index, success, shop type and message, parted by commas; a
// null result is written as "x". The reader takes more than the writer gives: spaces and a line
// end around the text, booleans in other letter cases, enum numbers (2 for GooglePlay, 0 for
// None), and words past the sixth, which it ignores.
TEST(ShopTransactionResult, TheCommaFormRoundTripsAndReadsNamesOrNumbers) {
  const ShopTransactionResult bought(true, 950, 2, ShopType::GooglePlay, LocalizedStringID::None);
  EXPECT_EQ(ShopTransactionResult::Serialize(&bought), "v,950,2,True,GooglePlay,None");
  EXPECT_EQ(ShopTransactionResult::Serialize(nullptr), "x");
  for (const char* text : {"v,950,2,True,GooglePlay,None", " v,950,2,true,2,0\r\n", "v,950,2,TRUE,GooglePlay,None,extra"}) {
    SCOPED_TRACE(text);
    const auto read = ShopTransactionResult::Deserialize(text);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->Amount, 950);
    EXPECT_EQ(read->ItemIndex, 2);
    EXPECT_TRUE(read->Succeeded);
    EXPECT_EQ(read->ShopType, ShopType::GooglePlay);
    EXPECT_EQ(read->Message, LocalizedStringID::None);
  }
  const ShopTransactionResult failed(false, 0, 4, ShopType::Steam, LocalizedStringID::Shop_Message_TransactionFailed);
  const auto again = ShopTransactionResult::Deserialize(ShopTransactionResult::Serialize(&failed));
  ASSERT_TRUE(again);
  EXPECT_FALSE(again->Succeeded);
  EXPECT_EQ(again->Message, LocalizedStringID::Shop_Message_TransactionFailed);
  // The null form reads back as an empty optional, not as an error, so a caller has to test the
  // result before using it.
  EXPECT_FALSE(ShopTransactionResult::Deserialize("x"));
  EXPECT_FALSE(ShopTransactionResult::Deserialize("  x \n"));
}

// Each text breaks one rule and has to throw, unlike "x". The second has five words where six are
// needed. The last shows that a numeric enum is checked against the known values: 2 reads as a
// shop type, 99 does not.
TEST(ShopTransactionResult, WordsThatDoNotReadAreAFormatError) {
  for (const char* text : {"", "v,950,2,True,GooglePlay", "v,lots,2,True,GooglePlay,None", "v,950,2,Yes,GooglePlay,None",
                           "v,950,2,True,Market,None", "v,950,2,True,GooglePlay,NoSuchText", "v,950,2,True,99,None"}) {
    SCOPED_TRACE(text);
    EXPECT_THROW(ShopTransactionResult::Deserialize(text), FormatError);
  }
}

TEST(ClientShop, TheStateSectionSetsTheStateAndTheStarterPackFlag) {
  DummyClientShop shop({});
  EXPECT_EQ(shop.State(), ShopState::Idle);
  EXPECT_EQ(shop.ClientShopInfo(), "None");
  struct Case {
    bool inProgress, authorised;
    ShopState state;
  };
  for (const Case& c : {Case{true, false, ShopState::Waiting}, Case{true, true, ShopState::Busy},
                        Case{false, true, ShopState::Idle}, Case{false, false, ShopState::Idle}}) {
    // Authorised counts only while a transaction is in progress; without one the state is Idle
    // either way. The third argument is the starter pack flag, here fed from inProgress, so the
    // last two cases also show that it can go back to false.
    shop.UpdateTransactionState(c.inProgress, c.authorised, c.inProgress);
    EXPECT_EQ(shop.State(), c.state) << c.inProgress << c.authorised;
    EXPECT_EQ(shop.HasPurchasedStarterPack(), c.inProgress);
  }
  EXPECT_TRUE(shop.Ready());
  shop.UpdateTransactionState(true, false, false);
  EXPECT_TRUE(shop.ShowBusyIcon());
  EXPECT_FALSE(shop.Ready());
  EXPECT_TRUE(shop.Available());
  // The currency: None leaves it as it was.
  shop.SetCurrency(CurrencyType::USD);
  shop.SetCurrency(CurrencyType::None);
  EXPECT_EQ(shop.Currency(), CurrencyType::USD);
}

// GetCurrency matches the exact upper-case code, so "eur" and the enumerator's name "Yen" both
// give None. None is shown with the dollar sign, so a currency that is not recognised is displayed
// as "$".
TEST(ClientShop, CurrencySignsAndNames) {
  EXPECT_EQ(ClientShop::CurrencySymbol(CurrencyType::None), "$");
  EXPECT_EQ(ClientShop::CurrencySymbol(CurrencyType::USD), "$");
  EXPECT_EQ(ClientShop::CurrencySymbol(CurrencyType::GBP), "\u00A3");
  EXPECT_EQ(ClientShop::CurrencySymbol(CurrencyType::Eur), "\u20AC");
  EXPECT_EQ(ClientShop::CurrencySymbol(CurrencyType::Yen), "\u00A5");
  EXPECT_EQ(CurrencyTypeInfo::GetCurrency("EUR"), CurrencyType::Eur);
  EXPECT_EQ(CurrencyTypeInfo::GetCurrency("GBP"), CurrencyType::GBP);
  EXPECT_EQ(CurrencyTypeInfo::GetCurrency("eur"), CurrencyType::None);
  EXPECT_EQ(CurrencyTypeInfo::GetCurrency("Yen"), CurrencyType::None);
  EXPECT_TRUE(ShopItemTypeInfo::IsSteamDLCPack(ShopItemType::SteamDLCPack1));
  EXPECT_FALSE(ShopItemTypeInfo::IsSteamDLCPack(ShopItemType::GoldPack4));
}

TEST(DummyClientShop, APurchaseGoesToTheServerAfterThreeSecondsOnce) {
  ClientRealm realm;
  // The shop reaches the realm state through this callback, which holds a reference to realm, so
  // realm is declared first and outlives the shop.
  DummyClientShop shop([&realm] { return &realm.State; });
  shop.StartTransaction(ShopItemType::GoldPack1, "Bag of gold");
  EXPECT_EQ(shop.State(), ShopState::Waiting);
  // 29 steps of 0.1 make about 2.9 seconds, just short of the wait, and the 0.2 below goes past it
  // to 3.1. Neither check depends on a float sum hitting 3.0 exactly.
  for (int i = 0; i < 29; ++i) shop.Update(0.1f);
  EXPECT_TRUE(realm.Services.Lines.empty());
  EXPECT_EQ(shop.State(), ShopState::Waiting);
  shop.Update(0.2f);
  EXPECT_EQ(realm.Services.Lines, (Strings{"StartShopTransaction;2"}));
  EXPECT_EQ(shop.State(), ShopState::Busy);
  // Busy: the server's state section moves it on, not the wait.
  shop.Update(5.0f);
  EXPECT_EQ(realm.Services.Lines.size(), 1u);
  shop.UpdateTransactionState(false, false, true);
  EXPECT_EQ(shop.State(), ShopState::Idle);
}

}  // namespace
}  // namespace realm_client_testing
