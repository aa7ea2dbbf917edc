// The consumables panel on its generated template: the balance and price in
// the currency the player can pay with, the messages of a refused purchase,
// buying and cancelling, the time text, and its picture.
#include <gtest/gtest.h>

#include "battle/client/ConsumablesBattlePanel.h"
#include "tuning/BattleSystemSetup.h"
#include "tuning/ConsumableTypeInfo.h"
#include "engine/core/prefab.h"
#include "engine/core/resources.h"
#include "engine/render/shader.h"
#include "engine/ui/controls.h"
#include "engine/ui/label.h"
#include "engine/ui/sprite.h"
#include "engine/ui/test_driver.h"
#include "tests/battle_client/battle_scene_fixture.h"
#include "tests/battle_client/battle_setup_payload.h"
#include "tests/ui_framework/golden_image.h"
#include "ui/framework/TransformHelpers.h"
#include "ui/framework/VistraHelpers.h"

namespace battle_client_test {
namespace {

// Runs the consumables panel on its real prefab and checks what it shows and records. Show gets
// the offer, the player's gold and bracelets, and a simulation from which the gold prices come;
// the tests then call the click handlers directly and read back labels, items and message bars.
// The position in this list is also the item's index in the panel, so the tests pick items by
// number and the order matters.
const std::vector<ConsumableType> kOffer = {ConsumableType::TacticalAdvisor, ConsumableType::FlamingArrows,
                                            ConsumableType::FieldBlacksmith, ConsumableType::SaxonMercenaries};

class ConsumablesPanelTest : public BattleSceneTest {
 protected:
  void SetUp() override {
    BattleSceneTest::SetUp();
    engine::Shader::reload();
    // The driver's frames step the same world as the scene, so the panel and the battle share one
    // clock.
    driver_ = std::make_unique<engine::ui::UiTestDriver>(1280, 720, [this] { world().frame(); });
    auto prefab = engine::Resources::load<engine::Prefab>("Battle/Panels/ConsumablesPanel");
    // A failed assertion here skips the test body but not TearDown, which copes because resetting
    // an empty pointer does nothing.
    ASSERT_NE(prefab, nullptr);
    panelObject = engine::instantiate(*prefab, &driver_->camera_object().transform());
    ASSERT_NE(panelObject, nullptr);
    battle = &Start();
    // A battle of its own with the default options, used for its settings; it is not the scene's
    // battle.
    simulation = SimulationOf({});
    panel = std::make_unique<ConsumablesBattlePanel>(*battle, *panelObject);
  }
  void TearDown() override {
    // The panel works on objects that hang under the driver's camera, so it must go before the
    // driver.
    panel.reset();
    simulation.reset();
    driver_.reset();
    BattleSceneTest::TearDown();
  }

  std::string Text(const char* name) {
    engine::Transform* node = TransformHelpers::FindIncludingInactive(&panelObject->transform(), name);
    auto* label = node ? node->scene_object()->get_component<engine::ui::Label>() : nullptr;
    return label ? label->text : "<none>";
  }
  engine::ui::Button* Buy() {
    engine::Transform* node = TransformHelpers::FindIncludingInactive(&panelObject->transform(), "BuyButton");
    return node->scene_object()->get_component<engine::ui::Button>();
  }
  // Show rebuilds the items, so fetch this again after each Show and do not keep the reference.
  // at() throws for an index beyond the offer.
  engine::SceneObject& Item(size_t i) { return *panel->Items().at(i).Transform.get(); }
  std::string Localized(LocalizedStringID id) {
    return std::string(ClientBattle::LanguageManager().GetLocalizedString(id));
  }

  std::unique_ptr<engine::ui::UiTestDriver> driver_;
  engine::SceneObject* panelObject = nullptr;
  TestBattle* battle = nullptr;
  std::unique_ptr<VozazaradAderaz::BattleSimulation> simulation;
  std::unique_ptr<ConsumablesBattlePanel> panel;
};

TEST_F(ConsumablesPanelTest, ShowBuildsOneItemPerOfferWithItsPricesAndNothingSelected) {
  panel->Show(kOffer, 50, 0, simulation.get());
  EXPECT_TRUE(panel->IsVisible());
  ASSERT_EQ(panel->Items().size(), 4u);
  for (size_t i = 0; i < kOffer.size(); ++i) {
    const auto& item = panel->Items()[i];
    EXPECT_EQ(item.Transform->name(), "Consumable " + std::to_string(i));
    EXPECT_EQ(item.Type, kOffer[i]);
    EXPECT_EQ(item.Cost, simulation->BattleSystemSettings->GetConsumableCost(kOffer[i]));
    // One bracelet buys any of the four items, whatever its gold price.
    EXPECT_EQ(item.BraceletCost, 1);
    EXPECT_EQ(item.Icon->sprite_name, *ConsumableTypeInfo::ConsumableBattleIconName(kOffer[i]));
    EXPECT_FALSE(VistraHelpers::GetActive(*item.Highlight->scene_object()));
  }
  EXPECT_EQ(Text("ConsumableTitle"), Localized(LocalizedStringID::Battle_ConsumablesPanel_Title));
  EXPECT_EQ(Text("ConsumableDescription"), Localized(LocalizedStringID::Battle_Consumable_MakeSelection));
  // Nothing can be bought until an item is selected, however much gold there is.
  EXPECT_FALSE(Buy()->is_enabled());

  // A second Show rebuilds the items rather than adding to them.
  panel->Show(kOffer, 50, 0, simulation.get());
  EXPECT_EQ(panel->Items().size(), 4u);
}

TEST_F(ConsumablesPanelTest, PricesAreInBraceletsWhenTheyAreEnoughElseInGold) {
  struct Case {
    const char* name;
    int gold, bracelets;
    // Replaces the cost from the settings, so the cases do not depend on the tuning data.
    int itemCost;  // the gold price set on the selected item
    std::string balance, startPrice, price;
    bool canBuy;
    LocalizedStringID refusal;
  };
  // With 50 gold a price of 100 is refused, with 150 it is accepted. With 3 bracelets and no gold
  // the same item costs 1 bracelet, and the balance shows 3. The currency is already settled
  // before a selection, as the starting price of 0 shows.
  const std::vector<Case> cases = {
      {"gold too little", 50, 0, 100, "50", "0 <Gold>", "100 <Gold>", false,
       LocalizedStringID::Cost_Message_InsufficientFunds},
      {"gold enough", 150, 0, 100, "150", "0 <Gold>", "100 <Gold>", true, LocalizedStringID::None},
      {"bracelets", 0, 3, 100, "3", "0 <Bracelet>", "1 <Bracelet>", true, LocalizedStringID::None},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    panel->Show(kOffer, c.gold, c.bracelets, simulation.get());
    EXPECT_EQ(Text("GoldLabel"), c.balance);
    EXPECT_EQ(Text("BuyValue"), c.startPrice);
    // Items() gives read-only access, hence the cast. The change has to come after Show, which
    // rebuilds the items, and before the click, which puts the price on display.
    const_cast<ConsumablesBattlePanel::ConsumableItem&>(panel->Items()[1]).Cost = c.itemCost;
    panel->OnConsumableButtonClicked(Item(1));
    ASSERT_NE(panel->Selected(), nullptr);
    EXPECT_EQ(panel->Selected()->Type, ConsumableType::FlamingArrows);
    EXPECT_TRUE(VistraHelpers::GetActive(*panel->Items()[1].Highlight->scene_object()));
    EXPECT_FALSE(VistraHelpers::GetActive(*panel->Items()[0].Highlight->scene_object()));
    // The items not chosen are dimmed to half grey, while the chosen one keeps its full colour.
    EXPECT_EQ(panel->Items()[0].Icon->color, engine::Color(0.5f, 0.5f, 0.5f, 1));
    EXPECT_EQ(panel->Items()[1].Icon->color, engine::Color::white());
    EXPECT_EQ(Text("BuyValue"), c.price);
    EXPECT_EQ(Text("ConsumableTitle"), ConsumablesBattlePanel::GetConsumableName(ConsumableType::FlamingArrows));
    EXPECT_EQ(Buy()->is_enabled(), c.canBuy);
    if (!c.canBuy) {
      // Messages pile up across the cases, so the count is taken first to prove that this click
      // added exactly one.
      const size_t before = bars().Shown.size();
      panel->OnBuyButtonClickedWhenDisabled();
      ASSERT_EQ(bars().Shown.size(), before + 1);
      EXPECT_EQ(bars().Shown.back(), "bar: " + Localized(c.refusal) + " +0");
    }
  }
}

TEST_F(ConsumablesPanelTest, BuyingRecordsTheChoiceCancellingClearsItAndBuyingNothingAsksForASelection) {
  panel->Show(kOffer, 500, 0, simulation.get());
  const size_t before = bars().Shown.size();
  // With 500 gold the missing selection is the reason for the refusal, so the message asks for one
  // and does not mention funds.
  panel->OnBuyButtonClickedWhenDisabled();
  ASSERT_EQ(bars().Shown.size(), before + 1);
  EXPECT_EQ(bars().Shown.back(), "bar: " + Localized(LocalizedStringID::Battle_Message_SelectConsumable) + " +0");
  panel->OnBuyButtonClicked();
  EXPECT_TRUE(panel->IsVisible()) << "buying with no selection does nothing";

  panel->OnConsumableButtonClicked(Item(2));
  panel->OnBuyButtonClicked();
  EXPECT_FALSE(panel->IsVisible());
  EXPECT_EQ(panel->ChosenConsumable(), ConsumableType::FieldBlacksmith);

  panel->Show(kOffer, 500, 0, simulation.get());
  panel->OnConsumableButtonClicked(Item(0));
  panel->OnCancelButtonClicked();
  EXPECT_FALSE(panel->IsVisible());
  // Neither the item just selected nor the FieldBlacksmith bought in the earlier showing may
  // remain as the choice.
  EXPECT_EQ(panel->ChosenConsumable(), ConsumableType::None);
}

TEST_F(ConsumablesPanelTest, TheTimeIsShownInWholeSecondsWithHalvesToEven) {
  const std::string format = Localized(LocalizedStringID::Infopanel_Seconds);
  // 10.5 is the telling case: rounding halves up would give 11, to even gives 10. The values 0.4
  // and 19.6 show that other fractions go to the nearest second and are not cut off.
  for (const auto& [seconds, shown] : std::vector<std::pair<float, std::string>>{
           {9.5f, "10"}, {10.5f, "10"}, {11.5f, "12"}, {0.4f, "0"}, {19.6f, "20"}}) {
    panel->Time(seconds);
    std::string expected = format;
    // Fills the placeholder of the localized text by hand, so the check follows the language in
    // use. The text must contain "{0}", otherwise replace throws.
    expected.replace(expected.find("{0}"), 3, shown);
    EXPECT_EQ(Text("TimerValue"), expected) << seconds;
  }
  panel->Time(9.5f);
  // A literal as well, so that a wrong localized format cannot satisfy both sides of the
  // comparison above.
  EXPECT_EQ(Text("TimerValue"), "10s");
}

TEST_F(ConsumablesPanelTest, PictureOfTheConsumablesPanel) {
  panel->Show(kOffer, 0, 3, simulation.get());
  panel->Time(17.2f);
  panel->OnConsumableButtonClicked(Item(1));
  // Gives the panel 0.6 s to settle before the picture. World and panel are stepped by the same
  // amount, because the test calls the panel's own update itself.
  for (int i = 0; i < 6; ++i) {
    world().frame(0.1);
    panel->FramestepUpdate(0.1f);
  }
  // Checked after the steps above, so a machine without a graphics context still runs the panel
  // code and skips just the comparison.
  if (!driver_->can_render()) GTEST_SKIP() << "no GL ES 3.0 context";
  framework_test::ExpectMatchesKeptPicture(driver_->render(), "battle_consumables");
}

}  // namespace
}  // namespace battle_client_test
