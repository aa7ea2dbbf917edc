// The status bar and the realm menu bar over the realm state: the counters
// with their flashes and caps, the season dial, the unblock-water
// confirmation and its order, the multiplier icons, the outpost layout and
// the menu's highlights.
#include "hexmarch_source_dir.h"
#include <gtest/gtest.h>

#include "engine/platform/input.h"

#include <cmath>
#include <map>
#include <set>

#include "base/CompositeFormat.h"
#include "engine/core/project_settings.h"
#include "engine/core/random.h"
#include "engine/core/screen.h"
#include "engine/render/light.h"
#include "engine/ui/controls.h"
#include "engine/ui/label.h"
#include "engine/ui/sprite.h"
#include "realm/display/ClientStructure.h"
#include "render/scene/RealmCamera.h"
#include "render/terrain/RealmSceneRendering.h"
#include "render/terrain/RealmTerrainRenderer.h"
#include "render/terrain/TerrainMasterGrid.h"
#include "tests/render_scene/render_scene_fixture.h"
#include "tests/ui_framework/golden_image.h"
#include "tests/ui_realm/realm_ui_fixture.h"
#include "ui/framework/Localize.h"
#include "ui/panels/GenericDialogs.h"
#include "ui/realm/RealmMenuPanel.h"
#include "ui/realm/TopPanel.h"

namespace realm_ui_test {
namespace {

using R = ResourceType;

// The interface manager's widget highlights as the bars ask for them.
class RecordingUi : public UIManager {
 public:
  using UIManager::UIManager;
  void HighlightWidget(engine::SceneObject& widget, bool on, float lifetime, float start, float cycle) override {
    EXPECT_EQ(lifetime, -1);
    EXPECT_EQ(start, 0);
    EXPECT_EQ(cycle, 1);
    if (on)
      Highlighted.insert(widget.name());
    else
      Highlighted.erase(widget.name());
  }
  bool IsWidgetHighlighted(const engine::SceneObject& widget) const override {
    return Highlighted.contains(widget.name());
  }
  std::set<std::string> Highlighted;
};

class BarsTest : public RealmUiTest {
 protected:
  void SetUp() override {
    RealmUiTest::SetUp();
    MakeBars(::RealmModeType::Normal);
  }
  void MakeBars(::RealmModeType mode) {
    Drop();
    realm = std::make_unique<InterfaceRealm>(mode);
    auto ui = std::make_unique<RecordingUi>(&realm->State);
    recording = ui.get();
    realmUi = std::move(ui);
    panels = std::make_unique<TestPanels>(realmUi.get(), nullptr, &realm->State);
    realmUi->SetPanelManager(panels.get());
    realm->Services.Ui = realmUi.get();
    realm->Services.Panels = panels.get();
    panels->StandIns.insert(T::SetupsPanelGroupPanel);
  }
  TopPanel* Top() { return panels->GetPanelAs<TopPanel>(T::TopPanel); }
  RealmMenuPanel* Menu() { return panels->GetPanelAs<RealmMenuPanel>(T::RealmMenuPanel); }
  void Read(const std::string& stream) {
    StringTextReader reader(stream);
    realm->State.DeserializeState(reader);
  }
  static bool Shown(const engine::Component* widget) { return widget && widget->scene_object()->active_in_tree(); }
  static bool SelfShown(const engine::Component* widget) { return widget && widget->scene_object()->self_active(); }
  engine::ui::Sprite* Bright(R type) {
    engine::ui::Sprite* icon = Top()->Item(type)->Icon.get();
    engine::Transform* bright = TransformHelpers::FindIncludingInactive(icon->transform(), "Bright");
    return bright->scene_object()->get_component<engine::ui::Sprite>();
  }
  // The flash as drawn: the glow's alpha while it shows (0 when it is off),
  // checked against the icon's scale and overbright.
  float DrawnFlash(R type) {
    engine::ui::Sprite* icon = Top()->Item(type)->Icon.get();
    engine::ui::Sprite* bright = Bright(type);
    const float f = bright->scene_object()->self_active() ? bright->alpha() : 0.0f;
    EXPECT_NEAR(icon->transform()->local_scale().x, 1.0f + 0.1f * f, 1e-4f);
    EXPECT_NEAR(icon->overbright(), f, 1e-4f);
    return f;
  }
  std::string Number(R type) { return Top()->Item(type)->Label->text; }
  engine::Color Colour(R type) { return Top()->Item(type)->Label->color; }
  static void Click(const engine::Component* widget) {
    ASSERT_NE(widget, nullptr);
    widget->scene_object()->get_component<UIButtonClick>()->Execute();
  }

  static std::string LabelText(GamePanel& panel, const std::string& node) {
    engine::Transform* found = TransformHelpers::FindIncludingInactive(panel.Transform(), node);
    const auto* label = found ? found->scene_object()->get_component<engine::ui::Label>() : nullptr;
    return label ? label->text : "<no label " + node + ">";
  }

  RecordingUi* recording = nullptr;
};

TEST(TopPanelFlash, FallsFromFullToZeroInHalfASecondThenHolds) {
  const std::pair<float, float> table[] = {{0.0f, 1.0f}, {0.1f, 0.691f}, {0.25f, 0.293f}, {0.4f, 0.049f},
                                           {0.5f, 0.0f}, {0.75f, 0.0f},  {1.0f, 0.0f}};
  for (auto [t, f] : table) EXPECT_NEAR(TopPanel::FlashIntensity(t), f, 5e-4f) << t;
}

TEST_F(BarsTest, BothBarsShowOverTheRealmAndTheCountersFollowTheStock) {
  // Amounts the realm holds before the bar exists are its first: no flash.
  realm->Services.Panels = nullptr;
  realm->Stock(120, 40, 30, 20, 10);
  realm->Services.Panels = panels.get();
  Frames();
  ASSERT_NE(Top(), nullptr);
  ASSERT_NE(Menu(), nullptr);
  EXPECT_TRUE(Top()->IsVisible() || Top()->IsBeingShown());
  EXPECT_TRUE(Menu()->IsVisible() || Menu()->IsBeingShown());
  EXPECT_EQ(Number(R::Gold), "120");
  EXPECT_EQ(Number(R::Wood), "10");
  for (R type : {R::Gold, R::Silver, R::Food, R::Stone, R::Wood}) EXPECT_EQ(DrawnFlash(type), 0.0f);
  // A normal realm has no crafting-material counter; its amounts go nowhere.
  EXPECT_EQ(Top()->Item(R::CraftingMaterial), nullptr);
  Top()->SetResourceAmount(R::CraftingMaterial, 5);
  EXPECT_EQ(Top()->Item(R::CraftingMaterial), nullptr);

  // A rise flashes: 0.691 after 0.1 s, nothing from 0.5 s, over after 1 s.
  realm->Stock(0, 0, 50, 0, 0);
  EXPECT_EQ(Number(R::Food), "80");
  Frames(1, 0.1);
  EXPECT_NEAR(DrawnFlash(R::Food), 0.691f, 2e-3f);
  EXPECT_EQ(DrawnFlash(R::Stone), 0.0f);
  Frames(4, 0.1);
  EXPECT_EQ(DrawnFlash(R::Food), 0.0f);
  EXPECT_GT(Top()->Item(R::Food)->HighlightTime, 0.0f);
  Frames(6, 0.1);
  EXPECT_EQ(Top()->Item(R::Food)->HighlightTime, 0.0f);

  // A fall does not flash; a second rise within a flash restarts it.
  realm->State.SetPlayerResource(R::Food, 50);
  EXPECT_EQ(Number(R::Food), "50");
  Frames(1, 0.1);
  EXPECT_EQ(DrawnFlash(R::Food), 0.0f);
  realm->Stock(0, 0, 10, 0, 0);
  Frames(3, 0.1);
  realm->Stock(0, 0, 10, 0, 0);
  Frames(1, 0.1);
  EXPECT_NEAR(DrawnFlash(R::Food), 0.691f, 2e-3f);
}

TEST_F(BarsTest, SilverAtItsLimitIsCappedGoldNeverIs) {
  const ClientRealmUISetup& setup = *ClientRealm::RealmUISettings();
  ASSERT_NE(setup.ResourceTextCappedColor, setup.ResourceTextNormalColor);
  Frames();
  const int32_t limit = realm->State.GetResourceLimit(R::Silver);
  // Silver rising to exactly its limit is capped at once and does not flash.
  realm->Stock(limit + 500, limit, 0, 0, 0);
  Frames(1, 0.1);
  EXPECT_EQ(Colour(R::Silver), setup.ResourceTextCappedColor);
  EXPECT_EQ(DrawnFlash(R::Silver), 0.0f);
  EXPECT_EQ(Colour(R::Gold), setup.ResourceTextNormalColor);
  EXPECT_NEAR(DrawnFlash(R::Gold), 0.691f, 2e-3f);
  EXPECT_EQ(Colour(R::Food), setup.ResourceTextNormalColor);

  // Below the limit 0.2 s into the rise, the rest of its flash shows.
  realm->State.SetPlayerResource(R::Silver, limit - 1);
  Frames(1, 0.1);
  EXPECT_EQ(Colour(R::Silver), setup.ResourceTextNormalColor);
  EXPECT_NEAR(DrawnFlash(R::Silver), 1.0f - std::sin(0.2f * 3.14159265f), 2e-3f);
}

TEST_F(BarsTest, ACounterIconTellsHowToGetMoreOrThatTheReserveIsFull) {
  Frames();
  const int32_t limit = realm->State.GetResourceLimit(R::Silver);
  realm->Stock(7, limit, 3, 0, 0);
  for (R type : {R::Gold, R::Silver, R::Food}) Click(Top()->Item(type)->Icon.get());
  const Strings expected{StringFormat(Localize(LocalizedStringID::Gold_Message_HowToAcquire), 7),
                         StringFormat(Localize(LocalizedStringID::SC_Cap_Warning), limit),
                         StringFormat(Localize(LocalizedStringID::Food_Message_HowToAcquire), 3)};
  EXPECT_EQ(realm->Services.Messages, expected);
}

TEST_F(BarsTest, TheDialTurnsAQuarterPerSeason) {
  Frames();
  struct Case {
    const char* season;
    const char* secondsLeftFraction;
    float degrees;
  };
  // Winter ends at -45 degrees, where spring begins (315).
  const Case cases[] = {{"Summer", "1", 225}, {"Summer", "0.5", 180}, {"Autumn", "1", 135},
                        {"Winter", "1", 45},  {"Winter", "0", -45},   {"Spring", "1", 315},
                        {"Spring", "0", 225}, {"None", "0", -90}};
  for (const Case& c : cases) {
    Read(std::string("C\n") + c.season + " " + c.secondsLeftFraction + " 100 0 0\na\n");
    Frames();
    const engine::Vector3 right = Top()->SeasonsWheel()->transform_vector({1, 0, 0});
    const float length = std::hypot(right.x, right.y);
    EXPECT_NEAR(right.x / length, std::cos(c.degrees * 3.14159265f / 180), 1e-3f) << c.season << " " << c.secondsLeftFraction;
    EXPECT_NEAR(right.y / length, std::sin(c.degrees * 3.14159265f / 180), 1e-3f) << c.season << " " << c.secondsLeftFraction;
  }
}

TEST_F(BarsTest, BlockedWaterOffersTheButtonWhoseConfirmationSendsTheOrder) {
  Frames();
  EXPECT_FALSE(Top()->IsShowingUnblockWater());
  realm->State.WaterSourcesBlocked = true;
  Frames();
  // The advice opens, and with it the highlighted button.
  EXPECT_EQ(panels->ActivePanelType(), T::AdvisorPanel);
  EXPECT_TRUE(Top()->IsShowingUnblockWater());
  EXPECT_TRUE(recording->Highlighted.contains("UnblockWaterButton"));

  // The button closes the advice before the confirmation opens.
  Click(Top()->UnblockWaterButton());
  ASSERT_EQ(panels->ActivePanelType(), T::SimpleConfirmationPanel);
  auto* confirmation = dynamic_cast<SimpleConfirmationPanel*>(panels->ActivePanel());
  ASSERT_NE(confirmation, nullptr);
  engine::Transform* title = TransformHelpers::FindIncludingInactive(confirmation->Transform(), "Title");
  EXPECT_EQ(title->scene_object()->get_component<engine::ui::Label>()->text,
            Localize(LocalizedStringID::Water_Sources_Blocked_Confirm_Unblock_Title));
  confirmation->OnCancelClicked(*confirmation->Obzet());
  Frames();
  EXPECT_TRUE(Lines().empty());

  // Confirming sends the order each time; the button stays until the realm
  // reports the sources free.
  for (int i = 0; i < 2; ++i) {
    Click(Top()->UnblockWaterButton());
    ASSERT_EQ(panels->ActivePanelType(), T::SimpleConfirmationPanel);
    dynamic_cast<SimpleConfirmationPanel*>(panels->ActivePanel())->OnConfirmClicked(*confirmation->Obzet());
    Frames();
  }
  EXPECT_EQ(Lines(), (Strings{"UnblockWaterSources", "UnblockWaterSources"}));
  EXPECT_TRUE(Top()->IsShowingUnblockWater());
  realm->State.WaterSourcesBlocked = false;
  Frames();
  EXPECT_FALSE(Top()->IsShowingUnblockWater());
}

TEST_F(BarsTest, ExactlyOneMultiplierIconForTwoOrThreeNoneOtherwise) {
  Frames();
  const std::map<int32_t, std::pair<bool, bool>> table{
      {1, {false, false}}, {2, {true, false}}, {3, {false, true}}, {4, {false, false}}, {0, {false, false}}};
  for (const auto& [multiplier, shown] : table) {
    realm->State.BattleXPMultiplier = multiplier;
    Frames();
    EXPECT_EQ(SelfShown(Menu()->BattleXPx2Icon()), shown.first) << multiplier;
    EXPECT_EQ(SelfShown(Menu()->BattleXPx3Icon()), shown.second) << multiplier;
  }
}

TEST_F(BarsTest, TheBattlesButtonNeedsMissionsOrDuels) {
  Frames();
  EXPECT_TRUE(SelfShown(Menu()->BattlesButton()));
  realm->Gates->Set(GatedContentType::Missions, false);
  Frames();
  EXPECT_TRUE(SelfShown(Menu()->BattlesButton()));
  realm->Gates->Set(GatedContentType::Dueling, false);
  Frames();
  EXPECT_FALSE(SelfShown(Menu()->BattlesButton()));
  realm->Gates->Set(GatedContentType::Missions, true);
  Frames();
  EXPECT_TRUE(SelfShown(Menu()->BattlesButton()));
}

TEST_F(BarsTest, AnOutpostHasOnlyBackToRealmAndOptionsAndCountsCraftingMaterial) {
  MakeBars(::RealmModeType::Outpost);
  realm->State.BattleXPMultiplier = 2;
  Frames();
  RealmMenuPanel* menu = Menu();
  ASSERT_NE(menu, nullptr);
  for (const engine::Component* hidden : {static_cast<const engine::Component*>(menu->BattlesButton()),
                                          static_cast<const engine::Component*>(menu->SetupsButton()),
                                          static_cast<const engine::Component*>(menu->RecordsButton()),
                                          static_cast<const engine::Component*>(menu->FinancesButton()),
                                          static_cast<const engine::Component*>(menu->BattleXPx2Icon()),
                                          static_cast<const engine::Component*>(menu->BattleXPx3Icon())})
    EXPECT_FALSE(SelfShown(hidden)) << (hidden ? hidden->scene_object()->name() : "missing");
  EXPECT_TRUE(Shown(menu->BackToRealmButton()));
  engine::Transform* options = TransformHelpers::FindIncludingInactive(menu->Transform(), "OptionsButton");
  EXPECT_TRUE(options->scene_object()->active_in_tree());
  // The cross-promotion moves to the records button's column.
  engine::Transform* crossPromote = TransformHelpers::FindIncludingInactive(menu->Transform(), "CrossPromoteButtonNode");
  EXPECT_EQ(crossPromote->local_position().x, menu->RecordsButton()->transform()->local_position().x);

  // The crafting material has its counter, refreshed with the others, and a cap.
  ASSERT_NE(Top()->Item(R::CraftingMaterial), nullptr);
  realm->State.AddPlayerResource(R::CraftingMaterial, 9);
  EXPECT_EQ(Number(R::CraftingMaterial), "9");
  realm->State.AddPlayerResource(R::CraftingMaterial, realm->State.GetResourceLimit(R::CraftingMaterial));
  Frames();
  EXPECT_EQ(Colour(R::CraftingMaterial), ClientRealm::RealmUISettings()->ResourceTextCappedColor);
}

TEST_F(BarsTest, ButtonsPulseWhileTheirPanelsHoldSomethingNewAndAreNotOpen) {
  Read("y\n1 ArmySlot6 0\na\n");
  Frames();
  EXPECT_TRUE(recording->Highlighted.empty());
  // More army slots and newly unlocked battles mark their panels.
  Read("y\n4 ArmySlot6 ArmySlot7 Dueling Missions 0\na\n");
  Frames();
  EXPECT_EQ(recording->Highlighted, (std::set<std::string>{"SetupsButton", "BattlesButton"}));

  // A click takes the button's pulse off, whether its panel opens or not.
  Click(Menu()->BattlesButton());
  EXPECT_EQ(recording->Highlighted, (std::set<std::string>{"SetupsButton"}));
  // The battle type menu it opened is closed.
  ASSERT_EQ(panels->ActivePanelType(), T::BattleTypePanel);
  panels->HideCurrentPanel(false);
  Frames();

  // While the setups group is open its button does not pulse, though its
  // panels are still new; it pulses again once the group closes.
  ASSERT_TRUE(panels->TryShowPanel(T::SetupsPanelGroupPanel));
  Frames(8, 0.1);
  EXPECT_TRUE(realm->State.HaveSetupsGroupPanelsChanged());
  EXPECT_FALSE(recording->Highlighted.contains("SetupsButton"));
  panels->HideCurrentPanel(false);
  Frames(8, 0.1);
  EXPECT_TRUE(recording->Highlighted.contains("SetupsButton"));
}

// Every menu button and the season dial open their panels: the records
// button the records group on its heroes tab, the setups button the setups
// group, the season dial the seasons group on its information tab, the
// finances button the finances group on its shop tab and the options
// button the game menu.
TEST_F(BarsTest, TheMenuButtonsAndTheSeasonDialOpenTheirPanels) {
  Frames();
  engine::Transform* optionsNode = TransformHelpers::FindIncludingInactive(Menu()->Transform(), "OptionsButton");
  ASSERT_NE(optionsNode, nullptr);
  Click(Menu()->RecordsButton());
  Frames(4, 0.1);
  ASSERT_EQ(panels->ActivePanelType(), T::RecordsPanelGroupPanel);
  EXPECT_EQ(panels->GetPanelAs<IRecordsPanelGroup>(T::RecordsPanelGroupPanel)->CurrentTab(),
            RecordsPanelGroupTabType::Heroes);
  panels->HideCurrentPanel(false);
  Frames(4, 0.1);
  // The setups button has its panel: the setups group on its army tab.
  Click(Menu()->SetupsButton());
  Frames(4, 0.1);
  EXPECT_EQ(panels->ActivePanelType(), T::SetupsPanelGroupPanel);
  panels->HideCurrentPanel(false);
  Frames(4, 0.1);
  Click(Top()->SeasonsWheel()->parent()->scene_object()->get_component<UIButtonClick>());
  Frames(4, 0.1);
  EXPECT_EQ(panels->ActivePanelType(), T::SeasonsPanelGroupPanel);
  panels->HideCurrentPanel(false);
  Frames(4, 0.1);
  // The finances button has its group, opened on the shop.
  Click(Menu()->FinancesButton());
  Frames(4, 0.1);
  ASSERT_EQ(panels->ActivePanelType(), T::FinancesPanelGroupPanel);
  EXPECT_EQ(panels->CurrentFinancePanelGroupTab(), FinancesPanelGroupTabType::Shop);
  panels->HideCurrentPanel(false);
  Frames(4, 0.1);
  // The options button has its panel: the game menu.
  Click(optionsNode->scene_object()->get_component<engine::ui::Button>());
  Frames(4, 0.1);
  EXPECT_EQ(panels->ActivePanelType(), T::GameMenuPanel);
}

// Escape on the realm lets a selection go; with none it opens the game
// menu.
TEST_F(BarsTest, EscapeLetsTheSelectionGoThenAsksForTheGameMenu) {
  Frames();
  ASSERT_TRUE(Select(5, 5));
  Frames(2);
  ASSERT_NE(realm->State.SelectedCell(), nullptr);
  auto escape = [&] {
    engine::Input::inject_key(engine::Key::Escape, true);
    Frames(1);
    engine::Input::inject_key(engine::Key::Escape, false);
    Frames(3, 0.1);
  };
  escape();
  EXPECT_EQ(realm->State.SelectedCell(), nullptr);
  EXPECT_EQ(panels->ActivePanelType(), T::None);
  escape();
  ASSERT_EQ(panels->ActivePanelType(), T::GameMenuPanel);
  panels->HideCurrentPanel(false);
  Frames(4, 0.1);
  EXPECT_EQ(panels->ActivePanelType(), T::None);
}

// The realm's ground drawn by the realm renderer, both bars over it: a
// normal realm in late summer with a battle bonus of 2, silver at its limit
// and the unblock-water button up. Kept picture:
// tests/fixtures/ui/realm_status_and_menu_bars.png.
TEST_F(BarsTest, PictureOfTheRealmWithBothBars) {
  if (!ui().can_render()) GTEST_SKIP() << "no GL ES 3.0 context";
  ASSERT_TRUE(engine::ProjectSettings::load(HEXMARCH_SOURCE_DIR "/content/settings/project.json"));
  ClientRealm::LoadSeasonRenderSettings(SeasonType::Summer);

  // 16 x 16 cells of grass and sand around a low hill, all regions open.
  VorudizovEdade::ClientRegionGrid regions(34.0f, 8, 8, 2, 2);
  regions.DiscoveryOrder = {0, 1, 2, 3};
  regions.SetCurrentIndex(3);
  ClientHexGrid grid(16, 16, regions, ClientTerrainSetup{}, std::make_unique<TerrainMasterGrid>(),
                     std::make_unique<ClientDisplayFactory>());
  display_testing::DisplayRealmState ground(grid);
  grid.RealmState = &ground;
  engine::SceneObject& sun = engine::SceneObject::create("Sun");
  sun.transform().set_local_euler_angles({50.0f, 30.0f, 0.0f});
  engine::Light& light = sun.add_component<engine::Light>();
  // The cloud shadows are placed by the shared generator: the same draws every run.
  engine::Random::init_state(48);
  RealmRendering rendering(&light, grid, nullptr, nullptr, std::make_unique<RealmSceneRenderers>());
  std::string lines;
  for (int32_t y = 0; y < 16; ++y)
    for (int32_t x = 0; x < 16; ++x) {
      const int32_t hill = std::max(0, 3 - static_cast<int32_t>(std::hypot(x - 6.0, y - 8.0) / 1.5));
      const int32_t type = hill > 0 ? 8 : (x + 2 * y) % 9 == 0 ? 49 : 10;
      lines += render_scene_test::RenderRealm::Line(x, y, type, hill, (x * 3 + y) % 5, 0);
    }
  StringTextReader reader(lines + "Q");
  grid.Deserialize(reader, ground);
  grid.UpdateCellLocks();
  rendering.Update(nullptr);
  engine::Camera& main = RealmSceneRendering::CreateMainCamera();
  main.background_color = engine::Color(0.1f, 0.1f, 0.2f, 1.0f);
  RealmCamera camera(nullptr, main, nullptr, nullptr, &regions, {});
  camera.CellWidth = grid.CellWidth;
  camera.SetBoundaries(regions);
  camera.Set({regions.WorldRegionSizeX, 0.0f, regions.WorldRegionSizeY}, 0.6f);

  const int32_t limit = realm->State.GetResourceLimit(R::Silver);
  realm->Stock(1250, limit, 840, 310, 95);
  realm->State.BattleXPMultiplier = 2;
  Read("C\nSummer 0.25 100 0 0\na\n");
  // The blocked water's two advice pages, read and closed, leave the button.
  realm->State.WaterSourcesBlocked = true;
  Frames(3, 0.1);
  for (int page = 0; page < 2; ++page) {
    ASSERT_EQ(panels->ActivePanelType(), T::AdvisorPanel);
    panels->HideCurrentPanel(false);
  }
  Frames(8, 0.1);
  ASSERT_TRUE(Top()->IsShowingUnblockWater());
  ASSERT_TRUE(Top()->IsVisible());
  ASSERT_TRUE(Menu()->IsVisible());

  // The interface draws over the realm's picture.
  ui().camera().clear_mode = engine::CameraClear::depth_only;
  const engine::Image image = ui().render();
  // The bar's frame at the top middle, the realm's ground in the middle,
  // the options button on the right: none is the clear colour.
  auto isClear = [&](int x, int y) {
    const auto p = image.pixel(x, y);
    return std::abs(p[0] - 25) < 6 && std::abs(p[1] - 25) < 6 && std::abs(p[2] - 51) < 6;
  };
  EXPECT_FALSE(isClear(image.width / 2, image.height / 2)) << "the realm is drawn";
  // Kept at half size: the ground's texture makes the full picture large.
  engine::Image half;
  half.width = image.width / 2;
  half.height = image.height / 2;
  half.rgba.resize(static_cast<size_t>(half.width) * half.height * 4);
  for (int y = 0; y < half.height; ++y)
    for (int x = 0; x < half.width; ++x)
      for (int c = 0; c < 4; ++c) {
        int sum = 0;
        for (int dy = 0; dy < 2; ++dy)
          for (int dx = 0; dx < 2; ++dx) sum += image.rgba[((2 * y + dy) * image.width + 2 * x + dx) * 4 + c];
        half.rgba[(y * half.width + x) * 4 + c] = static_cast<uint8_t>((sum + 2) / 4);
      }
  framework_test::ExpectMatchesKeptPicture(half, "realm_status_and_menu_bars");
  rendering.Destroy();
}

}  // namespace
}  // namespace realm_ui_test
