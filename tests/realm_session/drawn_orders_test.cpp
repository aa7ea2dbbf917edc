// The realm interface on the drawn realm: the recorded realm is drawn with
// the real displays, renderer and realm camera, a player's touch at an
// empty grass cell's place on the screen goes through the interface
// toolkit, the camera's ray and the grid's picking, selects the cell and
// opens its construction menu; a building and the popup's confirmation send
// the construction order, and the scripted realm server receives the line.
#include <gtest/gtest.h>

#include "engine/core/layers.h"
#include "engine/platform/input.h"
#include "engine/render/camera.h"
#include "engine/ui/events.h"
#include "engine/core/screen.h"
#include "engine/render/graphics.h"
#include "engine/render/texture.h"
#include "engine/ui/widget.h"
#include "realm/display/RealmDisplayFactory.h"
#include "realm/rules/CellWork.h"
#include "render/terrain/RealmSceneRendering.h"
#include "tests/realm_session/opening_popups.h"
#include "tests/realm_session/realm_session_fixture.h"
#include "tests/support/drawn_realm_doubles.h"
#include "ui/framework/TransformHelpers.h"
#include "ui/realm/ConstructionOptionsPanel.h"
#include "ui/realm/ConstructionPopupPanel.h"
#include "ui/realm/PostBattlePanel.h"
#include "ui/realm/RealmInterfaceFactory.h"
#include "ui/realm/UIManager.h"

namespace realm_session_test {
namespace {

using Page = ConstructionPanelPageType;

class DrawnOrdersTest : public OpeningPopupsTest {
 protected:
  void SetUp() override {
    OpeningPopupsTest::SetUp();
    // The screen the realm camera and the interface draw on.
    screen = std::make_unique<engine::RenderTexture>(1280, 720, 24);
    engine::Graphics::set_screen_override(screen.get());
    engine::Screen::set_resolution(1280, 720, false);
    if (engine::Layers::index("Vistra") < 0) engine::Layers::set_name(12, "Vistra");
    if (engine::Layers::index("Vistra2") < 0) engine::Layers::set_name(13, "Vistra2");
    const int layer = engine::Layers::index("Vistra");
    // The interface root as the realm scene has it: the toolkit's root, its
    // camera that takes the pointer events, and the two panel roots.
    uiRoot = &engine::SceneObject::create("UIRoot");
    uiRoot->layer = layer;
    uiRoot->add_component<engine::ui::Root>();
    engine::SceneObject& camera = engine::SceneObject::create("UICamera", &uiRoot->transform());
    camera.layer = layer;
    auto& view = camera.add_component<engine::Camera>();
    view.orthographic = true;
    view.ortho_size = 1;
    view.near_clip = -10;
    view.far_clip = 10;
    view.clear_mode = engine::CameraClear::depth_only;
    view.depth = 10;
    view.culling_mask = engine::LayerMask(1u << layer);
    camera.add_component<engine::ui::EventCamera>().event_receiver_mask = engine::LayerMask(1u << layer);
    engine::SceneObject::create("ModalPanels", &camera.transform());
    engine::SceneObject::create("NonModalPanels", &camera.transform());
    ClientComponent::UIRoot = &uiRoot->transform();
    RealmSceneServices& services = RealmSceneServices::Get();
    services.Displays.Use(displayFactory);
    services.Rendering.Use(sceneRendering);
    services.Interface.Use(interfaceFactory);
  }
  void TearDown() override {
    OpeningPopupsTest::TearDown();
    ClientComponent::UIRoot = {};
    engine::Graphics::set_screen_override(nullptr);
  }

  // A finger put down and lifted at a screen point, one frame each.
  void Tap(engine::Vector2 at) {
    engine::Input::inject_touch(0, engine::TouchPhase::down, at);
    world().frame();
    engine::Input::inject_touch(0, engine::TouchPhase::up, at);
    world().frame();
  }

  std::unique_ptr<engine::RenderTexture> screen;
  RealmDisplayFactory displayFactory;
  RealmSceneRendering sceneRendering{[] { return std::make_unique<realm_client_testing::QuietRenderers>(); }};
  RealmInterfaceFactory interfaceFactory;
  engine::SceneObject* uiRoot = nullptr;
};

TEST_F(DrawnOrdersTest, ATouchOnAGrassCellOpensItsMenuAndTheConfirmedBuildingReachesTheServer) {
  ClientRealm& scene = Connected(DefaultScript(false, false));
  ClientRealmState* state = scene.RealmState();
  ASSERT_NE(state, nullptr);
  auto* ui = dynamic_cast<UIManager*>(state->Services() ? state->Services()->InterfaceManager() : nullptr);
  ASSERT_NE(ui, nullptr);
  IRealmCamera* camera = state->RealmCamera();
  IRealmDisplays* displays = state->Services()->Displays();
  ASSERT_TRUE(camera && displays);

  // The open, empty grass cells of the recorded realm on which one of the
  // menu's buildings may go now.
  struct Site {
    VorudizovEdade::GridCell* Cell;
    const ButtonAction* Action;
    Page MenuPage;
  };
  std::vector<Site> sites;
  VorudizovEdade::HexGrid& grid = *state->HexGrid();
  for (int32_t y = 0; y < grid.CellCountY; ++y)
    for (int32_t x = 0; x < grid.CellCountX; ++x) {
      VorudizovEdade::GridCell* cell = grid.GetCell(x, y);
      if (!cell || cell->CellType != ::GridCellType::Grass || !cell->IsUnlocked() || cell->HasStructure() ||
          !cell->Region || !cell->Region->IsOpen)
        continue;
      const auto& pages = ConstructionOptionsPanel::PageButtonActions();
      bool found = false;
      for (size_t p = 0; p < pages.size() && !found; ++p)
        for (const auto& action : pages[p]) {
          const ::GridCellType type = action->CellType();
          if (type == ::GridCellType::Path || type == ::GridCellType::Bridge) continue;
          if (!VorudizovEdade::CellWork::CanConstruct(cell, type, 0)) continue;
          sites.push_back({cell, action.get(), static_cast<Page>(p)});
          found = true;
          break;
        }
    }
  ASSERT_FALSE(sites.empty()) << "the recorded realm has no grass cell to build on";

  auto* panelManager = static_cast<GamePanelManager*>(ui->PanelManager());
  // What the first state opened (the duel's result, the celebrations, an
  // advisor's word) is confirmed first.
  ConfirmOpeningPopups(*panelManager);
  ExpectEveryOfferAccepted();

  // The camera closes in where it looks; the player touches the grass cell
  // drawn nearest the middle of the screen.
  camera->Set(camera->LookAtPos(), 0.2f);
  // A finger lifted within moments of a zoom belongs to the zoom.
  RunFor(500ms);
  const engine::Vector2 middle{640, 360};
  const Site* chosen = nullptr;
  engine::Vector2 at;
  for (const Site& candidate : sites) {
    const std::optional<engine::Vector3> onScreen = camera->WorldToScreenPoint(displays->CellPosition(*candidate.Cell));
    if (!onScreen || onScreen->z <= 0 || onScreen->x < 0 || onScreen->x > 1280 || onScreen->y < 0 ||
        onScreen->y > 720)
      continue;
    const engine::Vector2 point{onScreen->x, onScreen->y};
    if (!chosen || (point - middle).magnitude() < (at - middle).magnitude()) {
      chosen = &candidate;
      at = point;
    }
  }
  ASSERT_NE(chosen, nullptr) << "no buildable grass cell on the screen";
  VorudizovEdade::GridCell* site = chosen->Cell;
  ASSERT_EQ(displays->GetCell(camera->ScreenPointToRay(at)), site) << "the camera's ray picks the cell";
  EXPECT_EQ(state->SelectedCell(), nullptr);
  Tap(at);
  EXPECT_TRUE(RunUntil([&] { return state->SelectedCell() == site && ui->ActiveOptionsPanel(); }, 3s))
      << "active panel " << engine::EnumNames<GamePanelType>::name(panelManager->ActivePanelType()) << " modal "
      << panelManager->HasActiveModalPanel();
  auto* menu = dynamic_cast<ConstructionOptionsPanel*>(ui->ActiveOptionsPanel());
  ASSERT_NE(menu, nullptr) << "an empty grass cell opens the construction menu";
  menu->SetPage(chosen->MenuPage);
  RunFor(50ms);

  const std::string typeName(engine::EnumNames<::GridCellType>::name(chosen->Action->CellType()));
  engine::SceneObject* button = nullptr;
  for (const auto& item : menu->ButtonItems())
    if (item.Node && item.Node->self_active() && item.Node->name() == typeName) button = item.Node.get();
  ASSERT_NE(button, nullptr);
  ASSERT_TRUE(button->get_component<engine::ui::Button>()->is_enabled());
  button->get_component<UIButtonClick>()->OnClick();

  auto* popup = panelManager->FindCachedPanelAs<ConstructionPopupPanel>(GamePanelType::ConstructionPopupPanel);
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
