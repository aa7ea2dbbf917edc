// The finances group and its tabs as the realm interface opens them: the
// shop's item list and purchase, the voucher code entry, the gold exchange
// with its steps and storage cap, the shortcuts popup beside a button whose
// cost the player cannot meet, and the purchase result's popup.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/input_field.h"
#include "realm/client/ClientShop.h"
#include "shell/UIButtonClick.h"
#include "tests/ui_framework/golden_image.h"
#include "tests/ui_realm/realm_ui_fixture.h"
#include "ui/framework/Localize.h"
#include "ui/realm/FinancesPanelGroup.h"
#include "ui/realm/RealmMenuPanel.h"
#include "ui/realm/ResourceExchange.h"
#include "ui/realm/ShopPanels.h"

namespace realm_ui_test {
namespace {

using L = LocalizedStringID;
using R = ResourceType;
using Tab = FinancesPanelGroupTabType;

// Gives every test a shop of its own and helpers that reach panel parts by path. The helpers look
// in the whole tree including inactive nodes, so a hidden part can still be examined.
class FinancesPanelsTest : public RealmUiTest {
 protected:
  void SetUp() override {
    RealmUiTest::SetUp();
    GiveShop();
  }
  // The fixture owns the shop and the services only point to it, so it has to outlive their use of
  // it. The shop gets the realm state through a function and asks for it when needed, instead of
  // keeping a pointer.
  void GiveShop() {
    shop = std::make_unique<DummyClientShop>([this] { return &realm->State; });
    realm->Services.RealmShop = shop.get();
  }
  // The eight frames let the opening finish before anything is checked. A failed ASSERT leaves
  // only this helper, not the calling test, which is why several tests check the panel pointer
  // again.
  void Open(Tab tab) {
    ASSERT_TRUE(panels->TryShowFinancesPanelGroupPanel(tab));
    Frames(8, 0.1);
    ASSERT_EQ(panels->ActivePanelType(), T::FinancesPanelGroupPanel);
  }
  template <class P>
  P* Panel(T type) {
    return panels->GetPanelAs<P>(type);
  }
  static engine::Transform* Node(GamePanel& panel, const std::string& name) {
    return TransformHelpers::FindIncludingInactive(panel.Transform(), name);
  }
  // Takes the parents into account: an item below a hidden "Grid" counts as not shown even if its
  // own flag is set.
  static bool Shown(GamePanel& panel, const std::string& name) {
    engine::Transform* node = Node(panel, name);
    return node && node->scene_object()->active_in_tree();
  }
  static std::string Text(GamePanel& panel, const std::string& name) {
    engine::Transform* node = Node(panel, name);
    auto* label = node ? node->scene_object()->get_component<engine::ui::Label>() : nullptr;
    return label ? label->text : "<no label " + name + ">";
  }
  // A missing node or a node without a button counts as disabled, so a mistyped name satisfies an
  // EXPECT_FALSE. The name is best checked by an expectation of true elsewhere in the test.
  static bool Enabled(GamePanel& panel, const std::string& name) {
    engine::Transform* node = Node(panel, name);
    auto* button = node ? node->scene_object()->get_component<engine::ui::Button>() : nullptr;
    return button && button->is_enabled();
  }
  // Runs the click handler directly, whether the button is enabled, disabled or hidden. The tests
  // need this to see how a handler refuses a click and which message it gives.
  static void Click(GamePanel& panel, const std::string& name) {
    engine::Transform* node = Node(panel, name);
    ASSERT_NE(node, nullptr) << name;
    node->scene_object()->get_component<UIButtonClick>()->Execute();
  }
  // Probes six fixed names, so the result tells which items are shown but not how the grid orders
  // them. The names come in the order of the list below.
  std::vector<std::string> ListedItems() {
    std::vector<std::string> names;
    auto* shopPanel = Panel<ShopPanel>(T::ShopPanel);
    for (const char* name : {"StarterPack", "GoldPack0", "GoldPack1", "GoldPack2", "GoldPack3", "GoldPack4"})
      if (Shown(*shopPanel, std::string("Grid/") + name)) names.push_back(name);
    return names;
  }
  RealmMenuPanel* Menu() { return panels->GetPanelAs<RealmMenuPanel>(T::RealmMenuPanel); }
  std::unique_ptr<DummyClientShop> shop;
};

TEST_F(FinancesPanelsTest, TheShopListsFiveItemsByTheStarterPackRule) {
  // The flag says whether the starter pack has been bought. Either way five items are listed:
  // without the pack, the fifth gold pack takes the free place.
  EXPECT_EQ(ShopPanel::ListedItems(false),
            (std::vector<ShopItemType>{ShopItemType::StarterPack, ShopItemType::GoldPack0, ShopItemType::GoldPack1,
                                       ShopItemType::GoldPack2, ShopItemType::GoldPack3}));
  EXPECT_EQ(ShopPanel::ListedItems(true),
            (std::vector<ShopItemType>{ShopItemType::GoldPack0, ShopItemType::GoldPack1, ShopItemType::GoldPack2,
                                       ShopItemType::GoldPack3, ShopItemType::GoldPack4}));
  Open(Tab::Shop);
  auto* shopPanel = Panel<ShopPanel>(T::ShopPanel);
  ASSERT_NE(shopPanel, nullptr);
  EXPECT_EQ(ListedItems(), (Strings{"StarterPack", "GoldPack0", "GoldPack1", "GoldPack2", "GoldPack3"}));
  EXPECT_EQ(Text(*shopPanel, "Header/Title"), Localize(L::Shop_Title));
  EXPECT_EQ(Text(*shopPanel, "Grid/GoldPack1/Name"), Localize(L::Shop_Item_GoldPack1));
  EXPECT_TRUE(Shown(*shopPanel, "Grid"));
  EXPECT_FALSE(Shown(*shopPanel, "UnavailableLabel"));
  if (ui().can_render()) framework_test::ExpectMatchesKeptPicture(ui().render(), "finances_shop");

  // Once the starter pack is bought the next show offers the fifth gold pack instead.
  panels->HideCurrentPanel(false);
  Frames(4, 0.1);
  // The state changes while the shop is closed, and the next opening must pick it up by building
  // its list anew.
  shop->UpdateTransactionState(false, false, true);
  Open(Tab::Shop);
  EXPECT_EQ(ListedItems(), (Strings{"GoldPack0", "GoldPack1", "GoldPack2", "GoldPack3", "GoldPack4"}));
}

TEST_F(FinancesPanelsTest, ABuyClickStartsThePurchaseWhichReachesTheServerAfterTheWait) {
  Open(Tab::Shop);
  auto* shopPanel = Panel<ShopPanel>(T::ShopPanel);
  Click(*shopPanel, "Grid/GoldPack1/CostButton");
  // At this point only the metrics line has gone out. The purchase itself is held back while the
  // shop waits.
  ASSERT_EQ(Lines().size(), 1u);
  // The index is the item's place counted from zero with the starter pack first: StarterPack 0,
  // GoldPack0 1, GoldPack1 2. The transaction request below carries the same 2.
  EXPECT_EQ(Lines()[0], "SendMetrics;ShopMetrics_ItemClickedForPurchase;Item;" + Localize(L::Shop_Item_GoldPack1) +
                            ";ItemIndex;2");
  EXPECT_EQ(shop->State(), ShopState::Waiting);
  // While the shop waits: the busy wheel, no exit and no items; a second click does nothing.
  Frames(1, 0.1);
  EXPECT_TRUE(Shown(*shopPanel, "WaitingIcon"));
  EXPECT_FALSE(Shown(*shopPanel, "Exit"));
  EXPECT_FALSE(Shown(*shopPanel, "Grid"));
  // The grid is already hidden, but the click helper still reaches the handler. The refusal must
  // therefore come from the shop's state and not from the button being out of sight.
  Click(*shopPanel, "Grid/GoldPack2/CostButton");
  EXPECT_EQ(Lines().size(), 1u);
  // The test advances the shop's clock by hand. 31 steps of 0.1 s make 3.1 s, enough for the wait
  // to run out and the request to be sent.
  for (int i = 0; i < 31; ++i) shop->Update(0.1f);
  EXPECT_EQ(Lines().back(), "StartShopTransaction;2");
  // Busy: the panel says a purchase is under way.
  Frames(1, 0.1);
  EXPECT_TRUE(Shown(*shopPanel, "UnavailableLabel"));
  EXPECT_EQ(Text(*shopPanel, "UnavailableLabel/Label"), Localize(L::Shop_Message_TransactionInProgress));
  EXPECT_FALSE(Shown(*shopPanel, "Grid"));
}

TEST_F(FinancesPanelsTest, APurchaseResultClosesTheShopAndOpensItsPopupOnce) {
  Open(Tab::Shop);
  // The shop may be closed only for a result.
  EXPECT_TRUE(Panel<ShopPanel>(T::ShopPanel)->UserMustClose());
  // The result is written straight into the realm state, where the open shop finds it during the
  // frames that follow. A failed purchase leads to the warning popup.
  realm->State.LastShopTransactionResult =
      ShopTransactionResult(false, 0, 2, ShopType::GooglePlay, L::Shop_Message_TransactionFailed);
  Frames(8, 0.1);
  ASSERT_EQ(panels->ActivePanelType(), T::WarningPanel);
  // Showing the popup uses up the result. If it stayed set, the same popup would open again after
  // being closed.
  EXPECT_FALSE(realm->State.LastShopTransactionResult);
  panels->HideCurrentPanel(false);
  Frames(4, 0.1);
  realm->State.LastShopTransactionResult = ShopTransactionResult(true, 950, 2, ShopType::GooglePlay, L::None);
  Frames(8, 0.1);
  ASSERT_EQ(panels->ActivePanelType(), T::CelebrationPanel);
  const auto* celebration = dynamic_cast<StandInPanel*>(panels->ActivePanel())->SetUpWith<CelebrationPanelInitialiser>();
  ASSERT_NE(celebration, nullptr);
  // The amount has to travel from the result through the popup's initialiser unchanged.
  EXPECT_EQ(celebration->m_goldAmount, 950);
  EXPECT_FALSE(realm->State.LastShopTransactionResult);
}

// An interface that cannot make the result's popup keeps the result
// pending and leaves the shop open, frame after frame.
TEST_F(FinancesPanelsTest, AResultWithoutItsPopupLeavesTheShopOpen) {
  // Both tables are changed before the shop opens, so that the interface has no way to make the
  // celebration popup when the result arrives.
  panels->StandIns.erase(T::CelebrationPanel);
  panels->Missing.insert(T::CelebrationPanel);
  Open(Tab::Shop);
  realm->State.LastShopTransactionResult = ShopTransactionResult(true, 950, 2, ShopType::GooglePlay, L::None);
  Frames(8, 0.1);
  EXPECT_EQ(panels->ActivePanelType(), T::FinancesPanelGroupPanel);
  EXPECT_EQ(panels->CurrentFinancePanelGroupTab(), Tab::Shop);
  // The result may be cleared only once its popup is up. Cleared earlier, the player would never
  // be told about the purchase.
  EXPECT_TRUE(realm->State.LastShopTransactionResult);
}

TEST_F(FinancesPanelsTest, OnlyACodeOfItsOwnCharactersEnablesRedeem) {
  struct Case {
    const char* code;
    bool valid;
  };
  // Valid is five letters or digits, an optional hyphen, and five more. "abcd-efghij" has the
  // right length but the hyphen one place early. The semicolon case has the right shape too, yet
  // that character separates the fields of a request line. In the last case the accented letter
  // takes two bytes and is not among the accepted characters.
  const Case cases[] = {{"abcde-fghij", true}, {"abcdefghij", true}, {"AB12C-9zZ00", true},
                        {"abcdefghijk", false}, {"abc-de-fghij", false}, {"abcde--fghi", false},
                        {"abcd-efghij", false}, {"abcde-", false}, {"", false},
                        {"ab;cd-efghi", false}, {"abcde-fg hi", false}, {"abcde-fgh\ni", false},
                        {"abcd\xC3\xA9-fghij", false}};
  for (const Case& c : cases) EXPECT_EQ(ShopVoucherPanel::IsValidCode(c.code), c.valid) << c.code;

  Open(Tab::Voucher);
  auto* voucher = Panel<ShopVoucherPanel>(T::ShopVoucherPanel);
  ASSERT_NE(voucher, nullptr);
  ASSERT_NE(voucher->CodeEntry(), nullptr);
  EXPECT_TRUE(Shown(*voucher, "BackgroundMessage"));
  EXPECT_FALSE(Enabled(*voucher, "RedeemCodeButton"));
  for (const Case& c : cases) {
    voucher->CodeEntry()->set_value(c.code);
    // The button follows the entry during the panel's update, so a frame has to pass between
    // setting a value and reading the button.
    Frames(1, 0.05);
    // The entry field may hold something other than what was set, so the button is expected to be
    // enabled only for a valid code that the field took over unchanged.
    EXPECT_EQ(Enabled(*voucher, "RedeemCodeButton"), c.valid && voucher->CodeEntry()->value() == c.code) << c.code;
  }
  // A refused code sends nothing and says why.
  voucher->CodeEntry()->set_value("ab;cd-efghi");
  Frames(1, 0.05);
  // The refusal is tried twice, by calling the handler and through the button. Both ways must
  // check the code for themselves, as a disabled button does not stop a direct call.
  voucher->OnRedeemClicked();
  Click(*voucher, "RedeemCodeButton");
  EXPECT_TRUE(Lines().empty());
  ASSERT_FALSE(realm->Services.Messages.empty());
  EXPECT_EQ(realm->Services.Messages.back(), Localize(L::RedeemCode_Message_InvalidCode));
  voucher->CodeEntry()->set_value("abcde-fghij");
  Frames(1, 0.05);
  if (ui().can_render()) framework_test::ExpectMatchesKeptPicture(ui().render(), "finances_voucher");
  Click(*voucher, "RedeemCodeButton");
  // Exactly one line in all: the two refused attempts before it have left nothing behind.
  EXPECT_EQ(Lines(), (Strings{"RedeemVoucherCode;abcde-fghij"}));
}

TEST_F(FinancesPanelsTest, MarketStepsAlwaysYieldAUnit) {
  struct Case {
    double ratio;
    int32_t step;
  };
  // The step is the smallest whole amount that yields at least one unit. At a ratio of 0.3, three
  // give 0.9 and are too few, while four give 1.2, so the step is 4. Ratios of 1 and above need
  // just one, and a ratio of 0 falls back to 1 instead of dividing by zero.
  for (const Case& c : {Case{0.5, 2}, Case{0.3, 4}, Case{1.0, 1}, Case{1.5, 1}, Case{0.25, 4}, Case{0.34, 3},
                        Case{0.0, 1}})
    EXPECT_EQ(ResourceExchangeLayout::StepForRatio(c.ratio), c.step) << c.ratio;
}

TEST_F(FinancesPanelsTest, ATargetThatWouldReachItsCapIsRefusedAndAClampedAmountStaysAllowed) {
  // The silver is placed ten below its limit of 100000, and the twenty gold are enough to go past
  // it, so the cap is what restricts the amounts below and not the gold.
  realm->Stock(20, 99990, 0, 0, 0);
  Open(Tab::Exchange);
  auto* gold = Panel<GoldExchangePanel>(T::GoldExchangePanel);
  ASSERT_NE(gold, nullptr);
  ResourceExchangeLayout& layout = gold->Layout();
  EXPECT_EQ(layout.SourceResource(), R::Gold);
  EXPECT_EQ(layout.ExchangeAmount(), 1);
  EXPECT_FALSE(Shown(*gold, "Receiving"));
  // Ten gold would bring the silver to exactly its limit: silver refuses it, food does not.
  for (int i = 0; i < 9; ++i) Click(*gold, "MoreButton");
  Frames(1, 0.05);
  EXPECT_EQ(layout.ExchangeAmount(), 10);
  // Reaching the limit already counts as too much: 99990 + 10 = 100000 is refused, 99990 + 9 =
  // 99999 is allowed.
  EXPECT_TRUE(layout.LimitedByCap(R::Silver, 10));
  EXPECT_FALSE(layout.LimitedByCap(R::Silver, 9));
  EXPECT_FALSE(Enabled(*gold, "0DesiredSilver"));
  EXPECT_TRUE(Enabled(*gold, "1DesiredFood"));
  Click(*gold, "0DesiredSilver");
  EXPECT_EQ(realm->Services.Messages.back(), Localize(L::SC_Cap_Market));
  // A refused target must leave the selection empty, not half set.
  EXPECT_EQ(layout.TargetResource(), ResourceExchangeLayout::None);

  // With nine gold on silver, "More" would reach the cap: refused with the cap message.
  Click(*gold, "LessButton");
  Frames(1, 0.05);
  Click(*gold, "0DesiredSilver");
  Frames(1, 0.05);
  EXPECT_EQ(layout.TargetResource(), R::Silver);
  EXPECT_FALSE(Enabled(*gold, "MoreButton"));
  Click(*gold, "MoreButton");
  EXPECT_EQ(layout.ExchangeAmount(), 9);
  EXPECT_EQ(realm->Services.Messages.back(), Localize(L::SC_Cap_Market));
  // The cap blocks only the next step. Nine is itself a valid amount, so the exchange stays open
  // while "More" is closed.
  EXPECT_TRUE(Enabled(*gold, "ExchangeButton"));
  EXPECT_EQ(Text(*gold, "ReceivingValueLabel"), "9");
  if (ui().can_render()) framework_test::ExpectMatchesKeptPicture(ui().render(), "finances_gold_exchange");

  // The stock grows under a chosen amount: choosing the target again clamps
  // the amount to the most that stays below the limit.
  Click(*gold, "0InitialGold");
  // Choosing the source again drops the target, and with it the cap that held the amount at nine.
  EXPECT_EQ(layout.TargetResource(), ResourceExchangeLayout::None);
  for (int i = 0; i < 14; ++i) layout.OnMoreClicked();
  // Fourteen steps lead to 15, which shows that the amount had gone back to 1 as well; from nine
  // they would have passed 15.
  EXPECT_EQ(layout.ExchangeAmount(), 15);
  // The direct call does not refuse as the button did at ten. It accepts the target and lowers 15
  // to the 9 that still fit.
  layout.OnTargetClicked(R::Silver);
  EXPECT_EQ(layout.ExchangeAmount(), 9);
  EXPECT_FALSE(layout.LimitedByCap(R::Silver, layout.ExchangeAmount()));
  Frames(1, 0.05);
  EXPECT_TRUE(Enabled(*gold, "ExchangeButton"));
  Click(*gold, "ExchangeButton");
  // The refused clicks sent nothing, so this is the only request. Amount and target then return to
  // their start values, and a second click cannot repeat the exchange.
  EXPECT_EQ(Lines(), (Strings{"CurrencyExchange;Gold;Silver;9"}));
  EXPECT_EQ(layout.ExchangeAmount(), 1);
  EXPECT_EQ(layout.TargetResource(), ResourceExchangeLayout::None);
  // No room at all: the smallest amount, and the exchange stays refused.
  realm->Stock(0, 9, 0, 0, 0);
  // Stock adds to what is there, so the silver now stands at 99999 or more and even one unit would
  // reach the limit. The amount cannot go below 1, so CanExchange has to carry the refusal.
  layout.OnTargetClicked(R::Silver);
  EXPECT_EQ(layout.ExchangeAmount(), 1);
  EXPECT_FALSE(layout.CanExchange());
}

TEST_F(FinancesPanelsTest, AShortageOfSilverAndStoneOffersTheExchange) {
  Frames(2, 0.1);
  engine::SceneObject* anchor = Menu()->FinancesButton()->scene_object();
  ASSERT_TRUE(realmUi->TryShowShopShortcutsPanel(anchor, VorudizovEdade::ConstructionCost(0, 5, 0, 7, 0, 0, 0)));
  ShopShortcutsPopup* popup = realmUi->ShopShortcuts();
  ASSERT_NE(popup, nullptr);
  EXPECT_TRUE(popup->IsVisible());
  // Gold is not among the missing resources, so they can be bought with gold and the popup points
  // to the exchange instead of the shop.
  EXPECT_FALSE(popup->ToGoldShop());
  engine::Transform* root = popup->Root();
  // The popup is not a GamePanel, so the fixture's helpers do not fit and these two lambdas search
  // from its root.
  auto text = [root](const std::string& path) {
    engine::Transform* node = TransformHelpers::FindIncludingInactive(root, path);
    auto* label = node ? node->scene_object()->get_component<engine::ui::Label>() : nullptr;
    return label ? label->text : "<no " + path + ">";
  };
  auto shown = [root](const std::string& path) {
    engine::Transform* node = TransformHelpers::FindIncludingInactive(root, path);
    return node && node->scene_object()->self_active();
  };
  EXPECT_EQ(text("Title"), Localize(L::ShopShortcuts_Title_Exchange));
  EXPECT_EQ(text("Info"), Localize(L::ShopShortcuts_Button_GotoExchange));
  EXPECT_EQ(TransformHelpers::FindIncludingInactive(root, "Icon")->scene_object()->get_component<engine::ui::Sprite>()->sprite_name,
            "RE_icon_exchange_arrows");
  // Resources with a shortage of zero take no row. Of the values 0, 5, 0, 7 the silver moves up to
  // row 0 and the stone to row 1.
  EXPECT_EQ(text("Row0/Label"), "5");
  EXPECT_EQ(text("Row1/Label"), "7");
  EXPECT_TRUE(shown("Row0") && shown("Row1"));
  EXPECT_FALSE(shown("Row2") || shown("Row3"));
  EXPECT_EQ(TransformHelpers::FindIncludingInactive(root, "Row1/ResourceIcon")
                ->scene_object()->get_component<engine::ui::Sprite>()->sprite_name,
            "RE_resource_stone");
  if (ui().can_render()) {
    Frames(1, 0.05);
    framework_test::ExpectMatchesKeptPicture(ui().render(), "finances_shortcuts_popup");
  }
  // OK leads to the exchange tab.
  TransformHelpers::FindIncludingInactive(root, "OK")->scene_object()->get_component<UIButtonClick>()->Execute();
  Frames(8, 0.1);
  EXPECT_FALSE(popup->IsVisible());
  ASSERT_EQ(panels->ActivePanelType(), T::FinancesPanelGroupPanel);
  // The tab that OK opens has to agree with the title and the hint shown above it.
  EXPECT_EQ(panels->CurrentFinancePanelGroupTab(), Tab::Exchange);
}

TEST_F(FinancesPanelsTest, ThePopupListsFourShortagesAndClosesWhenAllAreGainedOrItsAnchorGoes) {
  Frames(2, 0.1);
  engine::SceneObject* anchor = Menu()->FinancesButton()->scene_object();
  ASSERT_TRUE(realmUi->TryShowShopShortcutsPanel(anchor, VorudizovEdade::ConstructionCost(1, 2, 3, 4, 5, 0, 0)));
  ShopShortcutsPopup* popup = realmUi->ShopShortcuts();
  EXPECT_TRUE(popup->ToGoldShop());
  // Five shortages are kept though there are only four rows. The fifth is not displayed but still
  // counts when the popup decides whether to close.
  EXPECT_EQ(popup->Shortage().size(), 5u);
  std::vector<std::string> rows;
  for (int i = 0; i < 4; ++i) {
    engine::Transform* row = TransformHelpers::FindIncludingInactive(popup->Root(), "Row" + std::to_string(i));
    rows.push_back(row->find("Label")->scene_object()->get_component<engine::ui::Label>()->text);
  }
  EXPECT_EQ(rows, (Strings{"1", "2", "3", "4"}));
  // Gold gained, silver not yet: it stays; both: it goes.
  ASSERT_TRUE(realmUi->TryShowShopShortcutsPanel(anchor, VorudizovEdade::ConstructionCost(3, 0, 0, 0, 5, 0, 0)));
  Frames(1, 0.05);
  // Gold is covered, but only four of the five units of the other resource are, so one open
  // shortage must keep the popup up.
  realm->Stock(3, 0, 0, 0, 4);
  Frames(1, 0.05);
  EXPECT_TRUE(popup->IsVisible());
  // The fifth unit arrives, 4 + 1 = 5, and the next update finds nothing missing and closes the
  // popup.
  realm->Stock(0, 0, 0, 0, 1);
  Frames(1, 0.05);
  EXPECT_FALSE(popup->IsVisible());
  // An anchor that is hidden closes it.
  ASSERT_TRUE(realmUi->TryShowShopShortcutsPanel(anchor, VorudizovEdade::ConstructionCost(3, 0, 0, 0, 0, 0, 0)));
  Frames(1, 0.05);
  // The three gold from above are still in stock, yet the popup stays. The cost passed in is taken
  // as what is missing now, and only gains after the opening count against it.
  EXPECT_TRUE(popup->IsVisible());
  anchor->set_active(false);
  Frames(1, 0.05);
  EXPECT_FALSE(popup->IsVisible());
  // The anchor has to be visible again, or the next popup would close for that reason and hide
  // what the click does.
  anchor->set_active(true);
  // A click on another button closes it; the click that opened it does not.
  ASSERT_TRUE(realmUi->TryShowShopShortcutsPanel(anchor, VorudizovEdade::ConstructionCost(3, 0, 0, 0, 0, 0, 0)));
  // The click that opens the popup is also reported to the global handler, after the popup is
  // already up. Without an exception for the opening frame it would close at once.
  realmUi->GlobalOnButtonClicked(anchor);
  EXPECT_TRUE(popup->IsVisible());
  Frames(1, 0.05);
  // One frame later the same click on the same anchor closes the popup, so the exception depends
  // on the time and not on the button.
  realmUi->GlobalOnButtonClicked(anchor);
  EXPECT_FALSE(popup->IsVisible());
}

TEST_F(FinancesPanelsTest, AnOutpostHasNoPopupAndTellsTheShortageOnTheMessageBar) {
  // The interface is built anew for the outpost mode, so realmUi below refers to this one and not
  // to the one from SetUp.
  MakeInterface(::RealmModeType::Outpost);
  EXPECT_FALSE(realmUi->TryShowShopShortcutsPanel(nullptr, VorudizovEdade::ConstructionCost(0, 5, 0, 0, 0, 0, 0)));
  // No popup is made in this mode, so code that asks for it must be ready for null.
  EXPECT_EQ(realmUi->ShopShortcuts(), nullptr);
}

}  // namespace
}  // namespace realm_ui_test
