// The realm interface in a connected realm scene: a selected cell of the
// recorded realm gets the construction menu from the realm's own interface
// factory, a tap on a building and one on the popup's confirmation send the
// construction order, and the scripted realm server receives the line.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/layers.h"
#include "realm/rules/CellWork.h"
#include "tests/realm_session/opening_popups.h"
#include "tests/realm_session/realm_session_fixture.h"
#include "ui/framework/TransformHelpers.h"
#include "ui/realm/ConstructionOptionsPanel.h"
#include "ui/realm/ConstructionPopupPanel.h"
#include "ui/realm/PostBattlePanel.h"
#include "ui/realm/RealmInterfaceFactory.h"
#include "ui/realm/UIManager.h"

namespace realm_session_test {
namespace {

using Page = ConstructionPanelPageType;

class InterfaceOrdersTest : public OpeningPopupsTest {
 protected:
  void SetUp() override {
    OpeningPopupsTest::SetUp();
    // The interface layers the project settings name.
    if (engine::Layers::index("Vistra") < 0) engine::Layers::set_name(12, "Vistra");
    if (engine::Layers::index("Vistra2") < 0) engine::Layers::set_name(13, "Vistra2");
    // The interface root with its two panel roots, as the realm scene has it.
    uiRoot = &engine::SceneObject::create("UIRoot");
    engine::SceneObject& camera = engine::SceneObject::create("UICamera", &uiRoot->transform());
    engine::SceneObject::create("ModalPanels", &camera.transform());
    engine::SceneObject::create("NonModalPanels", &camera.transform());
    ClientComponent::UIRoot = &uiRoot->transform();
    RealmSceneServices::Get().Interface.Use(factory);
  }
  void TearDown() override {
    OpeningPopupsTest::TearDown();
    ClientComponent::UIRoot = {};
  }
  RealmInterfaceFactory factory;
  engine::SceneObject* uiRoot = nullptr;
};

TEST_F(InterfaceOrdersTest, ASelectedCellsBuildingIsConfirmedAndItsOrderReachesTheServer) {
  ClientRealm& scene = Connected(DefaultScript(false, false));
  ClientRealmState* state = scene.RealmState();
  ASSERT_NE(state, nullptr);
  auto* ui = dynamic_cast<UIManager*>(state->Services() ? state->Services()->InterfaceManager() : nullptr);
  ASSERT_NE(ui, nullptr);

  // The first open cell of the recorded realm on which one of the menu's
  // buildings may go now.
  VorudizovEdade::GridCell* site = nullptr;
  const ButtonAction* chosen = nullptr;
  Page page = Page::None;
  VorudizovEdade::HexGrid& grid = *state->HexGrid();
  for (int32_t y = 0; y < grid.CellCountY && !site; ++y)
    for (int32_t x = 0; x < grid.CellCountX && !site; ++x) {
      VorudizovEdade::GridCell* cell = grid.GetCell(x, y);
      if (!cell || !cell->IsUnlocked() || cell->HasStructure() || !cell->Region || !cell->Region->IsOpen) continue;
      const auto& pages = ConstructionOptionsPanel::PageButtonActions();
      for (size_t p = 0; p < pages.size() && !site; ++p)
        for (const auto& action : pages[p]) {
          const ::GridCellType type = action->CellType();
          if (type == ::GridCellType::Path || type == ::GridCellType::Bridge) continue;
          if (!VorudizovEdade::CellWork::CanConstruct(cell, type, 0)) continue;
          site = cell;
          chosen = action.get();
          page = static_cast<Page>(p);
          break;
        }
    }
  ASSERT_NE(site, nullptr) << "the recorded realm has no cell to build on";

  auto* panelManager = static_cast<GamePanelManager*>(ui->PanelManager());
  // What the first state opened (the duel's result, the celebrations, an
  // advisor's word) is confirmed first, as the player would.
  ConfirmOpeningPopups(*panelManager);
  ExpectEveryOfferAccepted();
  // Among them the recorded realm's newly unlocked market and the priest's
  // fulfilled demand.
  for (const char* order : {"UnlockRewardsAccepted;Market", "CompleteMasterAccepted;Priest"})
    EXPECT_NE(std::find(OpeningOrders.begin(), OpeningOrders.end(), order), OpeningOrders.end())
        << order << " not in " << ::testing::PrintToString(OpeningOrders);
  ASSERT_TRUE(state->TryChangeSelection(SelectionItem::CellSelection(*site)))
      << "active panel " << engine::EnumNames<GamePanelType>::name(panelManager->ActivePanelType()) << " modal "
      << panelManager->HasActiveModalPanel() << " dismiss " << state->DismissNextFingerUp << " region "
      << (site->Region && site->Region->IsOpen);
  RunFor(50ms);
  auto* menu = dynamic_cast<ConstructionOptionsPanel*>(ui->ActiveOptionsPanel());
  ASSERT_NE(menu, nullptr);
  menu->SetPage(page);
  RunFor(50ms);

  const std::string typeName(engine::EnumNames<::GridCellType>::name(chosen->CellType()));
  engine::SceneObject* button = nullptr;
  for (const auto& item : menu->ButtonItems())
    if (item.Node && item.Node->self_active() && item.Node->name() == typeName) button = item.Node.get();
  ASSERT_NE(button, nullptr);
  ASSERT_TRUE(button->get_component<engine::ui::Button>()->is_enabled());
  button->get_component<UIButtonClick>()->OnClick();

  auto* popup = dynamic_cast<ConstructionPopupPanel*>(
      static_cast<GamePanelManager*>(ui->PanelManager())->FindCachedPanel(GamePanelType::ConstructionPopupPanel));
  ASSERT_NE(popup, nullptr);
  ASSERT_TRUE(popup->IsVisible());
  RunFor(50ms);
  engine::Transform* confirm = TransformHelpers::FindIncludingInactive(popup->Transform(), "ActionConfirm");
  ASSERT_NE(confirm, nullptr);
  ASSERT_TRUE(confirm->scene_object()->get_component<engine::ui::Button>()->is_enabled());
  confirm->scene_object()->get_component<UIButtonClick>()->OnClick();

  const std::string expected =
      "StartConstruction;" + std::to_string(site->X) + ";" + std::to_string(site->Y) + ";0;" + typeName;
  ASSERT_TRUE(server().wait_for_orders(baseline + 1, 10s));
  EXPECT_EQ(NewOrders(), std::vector<std::string>{expected});
  EXPECT_FALSE(popup->IsVisible());
}

}  // namespace
}  // namespace realm_session_test
