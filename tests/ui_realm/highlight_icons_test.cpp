// The realm interface's marks over cells and its building dialogs: the
// outline walls and height levels of highlighted cells, the cell icons with
// their labels, precedence and distance culling, the pulse of highlighted
// widgets, and the worker training, church and demolition dialogs.
#include <gtest/gtest.h>

#include "engine/core/time.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/renderer.h"
#include "engine/ui/label.h"
#include "engine/ui/widget.h"
#include "realm/client/ClientRealm.h"
#include "realm/client/settings/ClientRealmSetup.h"
#include "realm/grid/ClientGridCell.h"
#include "realm/grid/ClientHexGrid.h"
#include "realm/rules/CellWork.h"
#include "realm/rules/StructureStates.h"
#include "tests/ui_realm/realm_ui_fixture.h"
#include "tests/support/drawn_realm_doubles.h"
#include "text/LocalizedStringIDNames.h"
#include "tuning/BattleSystemSetup.h"
#include "tuning/MilitaryConfig.h"
#include "tuning/PowerTypeInfo.h"
#include "ui/framework/Localize.h"
#include "ui/framework/TransformHelpers.h"
#include "ui/realm/BuildingPanels.h"
#include "ui/realm/GridCellIcon.h"
#include "ui/realm/HighlightRenderer.h"
#include "ui/realm/IconTypeInfo.h"

namespace realm_ui_test {
namespace {

using I = ::IconType;

// A castle or church structure with only the parts the dialogs read.
class DialogStructure final : public VorudizovEdade::SharedStructure {
 public:
  using SharedStructure::SharedStructure;
  int32_t UpgradeSeconds(int32_t) const override { return 0; }
  void InitialiseStates(VorudizovEdade::RealmState*, VorudizovEdade::GridCell*, TextReader&) override {}
  // A finished building (a neighbour that counts towards bonuses).
  void MakeBuilt() { m_constructableState = std::make_unique<VorudizovEdade::ConstructableState>(); }
  void MakeCastle(int32_t peasants) {
    m_townCastleState = std::make_unique<VorudizovEdade::TownCastleState>();
    m_townCastleState->WorkerPool = peasants;
  }
};

class HighlightIconsTest : public RealmUiTest {
 protected:
  void TearDown() override {
    for (auto& structure : placed) {
      structure->GridCell->Structure = nullptr;
      realm->State.OnStructureDestroyed(*structure);
    }
    placed.clear();
    for (auto* outline : std::vector<AreaOutlineHighlight*>(Outlines())) HighlightRenderer::RemoveAreaOutlineHighlight(outline);
    RealmUiTest::TearDown();
  }
  static std::vector<AreaOutlineHighlight*> Outlines() {
    std::vector<AreaOutlineHighlight*> all;
    for (const auto& kept : HighlightRenderer::AreaHighlights()) all.push_back(kept.get());
    return all;
  }
  DialogStructure& Place(int32_t x, int32_t y, C type) {
    VorudizovEdade::GridCell* cell = realm->Cell(x, y);
    cell->CellType = type;
    placed.push_back(std::make_unique<DialogStructure>(&realm->State, cell));
    cell->Structure = placed.back().get();
    realm->State.OnStructureCreated(*placed.back());
    return *placed.back();
  }
  engine::SceneObject* IconObject(int32_t x, int32_t y, const std::string& id) {
    GridCellIcon* icon = realmUi->GetCellActionIcon(*realm->Cell(x, y), id);
    return icon ? icon->Obzet() : nullptr;
  }
  static GridCellIconStyle Style(I type) {
    GridCellIconStyle style;
    style.Sprite = type;
    return style;
  }
  std::vector<std::unique_ptr<DialogStructure>> placed;
};

// ---- area outlines and height levels ----------------------------------------------------------------

TEST_F(HighlightIconsTest, OutlineWallsRunAlongTheBorderOfTheSetOnly) {
  realm_client_testing::OpenClientGrid world;
  auto walls = [](const AreaOutlineHighlight* outline) {
    auto* holder = outline->Obzet->get_component<engine::MeshHolder>();
    return holder->shared_mesh->vertex_count() / 4;
  };
  HighlightRenderer::CellDistances single{{world.Grid.Cell(3, 3), 0}};
  AreaOutlineHighlight* first = HighlightRenderer::CreateAreaOutlineHighlight(single);
  EXPECT_EQ(walls(first), 6);
  EXPECT_EQ(first->Obzet->name(), "Highlight_1");
  // Two neighbours share one edge: no wall there, five around each.
  VorudizovEdade::GridCell* a = world.Grid.Cell(3, 3);
  VorudizovEdade::GridCell* b = a->Neighbours()[0];
  ASSERT_NE(b, nullptr);
  AreaOutlineHighlight* pair = HighlightRenderer::CreateAreaOutlineHighlight({{a, 0}, {b, 1}});
  EXPECT_EQ(walls(pair), 10);
  EXPECT_EQ(pair->Obzet->name(), "Highlight_2");
  // A corner cell misses neighbours: still six walls, towards the missing ones too.
  EXPECT_EQ(walls(HighlightRenderer::CreateAreaOutlineHighlight({{world.Grid.Cell(0, 0), 0}})), 6);
  // Each wall is as long as an edge and 4 units tall, over the middle of the
  // edge: the single cell's east wall stands half a cell width east of it.
  const auto& verts = first->Obzet->get_component<engine::MeshHolder>()->shared_mesh->vertices_ref();
  const engine::Vector3 centre = world.Grid.Cell(3, 3)->Position;
  const float w = world.Grid.CellWidth;
  EXPECT_NEAR(verts[0].x - centre.x, w / 2, 1e-3);
  EXPECT_NEAR(verts[1].y - verts[0].y, 4, 1e-4);
  EXPECT_NEAR(engine::distance(verts[0], verts[3]), w / std::sqrt(3.0f), 1e-2);
}

TEST_F(HighlightIconsTest, AreaFillMakesOneHiddenHighlightPerCellAndRemovesThem) {
  const size_t before = HighlightRenderer::CellHighlights().size();
  auto fill = HighlightRenderer::CreateAreaFillHighlight({realm->Cell(1, 1), realm->Cell(2, 1), realm->Cell(3, 1)},
                                                         engine::Color::white());
  EXPECT_EQ(HighlightRenderer::CellHighlights().size(), before + 3);
  HighlightRenderer::RemoveAreaFillHighlight(*fill);
  EXPECT_EQ(HighlightRenderer::CellHighlights().size(), before);
  EXPECT_TRUE(fill->CellHighlights.empty());
}

TEST_F(HighlightIconsTest, LevelsMapToTheirAtlasTilesAndSquaresCoverTheNearbyCells) {
  const std::pair<int, int> tiles[] = {{2, 1}, {2, 0}, {1, 2}, {1, 1}, {1, 0}};
  for (int level = 0; level < 5; ++level) EXPECT_EQ(HeightLevelDisplay::LevelTile(level), tiles[level]) << level;
  // Level 0's digit: column 1 of row 2, u from 2/3 down to 1/3, v from 1 down to 2/3.
  const auto uv = HeightLevelDisplay::LevelUVs(0);
  EXPECT_NEAR(uv[0].x, 2.0f / 3, 1e-5);
  EXPECT_NEAR(uv[0].y, 1.0f, 1e-5);
  EXPECT_NEAR(uv[2].x, 1.0f / 3, 1e-5);
  EXPECT_NEAR(uv[2].y, 2.0f / 3, 1e-5);

  realm_client_testing::OpenClientGrid world;
  HeightLevelDisplay display;
  display.SetEnable(true);
  ClientGridCell& centre = *world.Grid.Cell(4, 4);
  display.Update(centre, nullptr, false);
  // Radius 2 (the settings asset): the cells within 2.25 cell widths.
  size_t near = 0;
  for (int32_t y = 2; y <= 6; ++y)
    for (int32_t x = 2; x <= 6; ++x)
      near += engine::distance(world.Grid.Cell(x, y)->Position, centre.Position) < world.Grid.CellWidth * 2.25f;
  EXPECT_EQ(display.Spots().size(), near);
  EXPECT_EQ(display.Mesh()->vertex_count(), static_cast<int>(4 * near));
  // Raising a cell rebuilds the squares at its new height.
  ClientGridCell& raised = *world.Grid.Cell(4, 5);
  raised.SetLevel(raised.Level() + 1);
  display.Update(centre, nullptr, false);
  bool found = false;
  for (const auto& spot : display.Spots())
    if (spot.m_cell == &raised) {
      found = true;
      EXPECT_FLOAT_EQ(spot.m_heightLast, raised.Position.y + 1);
    }
  EXPECT_TRUE(found);
  // Switched off, the mesh is cleared.
  display.SetEnable(false);
  display.Update(centre, nullptr, false);
  EXPECT_EQ(display.Mesh()->vertex_count(), 0);
}

// A refused lowering marks the higher neighbours with down arrows from the
// settings' template, coloured by each cell's level; a cell above level 4
// gets none; the arrows go back to their pool once their animation has run
// (_Cycles x _Seconds) or when another cell is selected.
TEST_F(HighlightIconsTest, BlockingCellsGetArrowsForTheTimeTheirAnimationLasts) {
  realm_client_testing::OpenClientGrid world;
  ClientGridCell& centre = *world.Grid.Cell(4, 4);
  ClientGridCell& higher = *world.Grid.Cell(5, 4);
  ClientGridCell& highest = *world.Grid.Cell(3, 4);
  higher.SetLevel(2);
  highest.SetLevel(5);
  HeightLevelDisplay display;
  display.SetEnable(true);
  const HeightLevelDisplay::BlockingCells blocking{&higher, &highest};
  display.ShowBlockingCells(&centre);
  display.Update(centre, &blocking, true);
  ASSERT_EQ(display.AssignedArrows().size(), 1u);
  const HeightLevelDisplay::AssignedArrow& arrow = display.AssignedArrows().begin()->second;
  EXPECT_EQ(display.AssignedArrows().begin()->first, &higher);
  EXPECT_TRUE(arrow.Down);
  engine::SceneObject* node = arrow.Obzet.get();
  ASSERT_NE(node, nullptr);
  EXPECT_EQ(node->name(), "HeightArrow_DOWN");
  EXPECT_TRUE(node->self_active());
  EXPECT_EQ(node->transform().position(), higher.Position);
  engine::Renderer* renderer = nullptr;
  TransformHelpers::Visit(&node->transform(), [&](engine::Transform& t) {
    renderer = t.scene_object()->get_component<engine::Renderer>();
    return renderer == nullptr;
  });
  ASSERT_NE(renderer, nullptr);
  engine::Material* material = renderer->material();
  const float lasts = material->get_float("_Cycles") * material->get_float("_Seconds");
  EXPECT_GT(lasts, 0.5f);
  const engine::Color expected = ClientRealm::RealmUISettings()->HeightArrowLevelColors.at(2);
  EXPECT_EQ(material->get_color("_Color"), expected);

  // A second refusal for the same cell changes nothing; the arrow follows
  // its cell until its time is up.
  display.ShowBlockingCells(&centre);
  Frames(static_cast<int>(lasts / 0.1f) - 2, 0.1);
  display.Update(centre, nullptr, true);
  EXPECT_EQ(display.AssignedArrows().size(), 1u);
  EXPECT_EQ(material->get_float("_VantorTime"), static_cast<float>(engine::Time::time()));
  Frames(4, 0.1);
  display.Update(centre, nullptr, true);
  EXPECT_TRUE(display.AssignedArrows().empty());
  EXPECT_EQ(display.FocusCell(), nullptr);
  EXPECT_EQ(display.PooledArrows(true), 1u);
  EXPECT_FALSE(node->self_active());

  // A raising refused from another cell takes an up arrow; selecting away
  // releases it, and the pooled down arrow waits for the next lowering.
  display.ShowBlockingCells(&higher);
  const HeightLevelDisplay::BlockingCells lower{&centre};
  display.Update(higher, &lower, false);
  ASSERT_EQ(display.AssignedArrows().size(), 1u);
  EXPECT_EQ(display.AssignedArrows().begin()->second.Obzet->name(), "HeightArrow_UP");
  display.Update(centre, nullptr, false);
  EXPECT_TRUE(display.AssignedArrows().empty());
  EXPECT_EQ(display.PooledArrows(false), 1u);
  EXPECT_EQ(display.PooledArrows(true), 1u);
}

TEST_F(HighlightIconsTest, TheSelectionHighlightGoesOnceAtSceneEnd) {
  ASSERT_NE(realmUi->SelectionHighlight(), nullptr);
  EXPECT_EQ(HighlightRenderer::CellHighlights().size(), 1u);
  realmUi->DestroySelectionHighlight();
  EXPECT_EQ(realmUi->SelectionHighlight(), nullptr);
  EXPECT_TRUE(HighlightRenderer::CellHighlights().empty());
  // A second scene end finds nothing left to destroy.
  realmUi->DestroySelectionHighlight();
  realmUi->HideSelectionHighlight();
  Frames(1);
}

// ---- icon tables ---------------------------------------------------------------------------------------

TEST(IconTypeInfoTest, SpritesTypesAndPriorities) {
  EXPECT_EQ(IconTypeInfo::GetIconSpriteName(static_cast<I>(164)), "");
  EXPECT_EQ(IconTypeInfo::GetIconSpriteName(I::Prospect), "RE_icon_prospect");
  EXPECT_EQ(IconTypeInfo::GetIconSpriteName(I::ConnectPath), "pathArrow");
  EXPECT_EQ(IconTypeInfo::GetIconSpriteName(I::Tracking7), "RE_icon_hunt_track_count");
  EXPECT_EQ(IconTypeInfo::GetIconType(::ResourceType::FailedCraftedItem), I::CraftedItem);
  EXPECT_EQ(IconTypeInfo::GetIconType(::ResourceType::SkilledWorker), I::WorkerSkilled);
  EXPECT_EQ(IconTypeInfo::GetIconSpriteName(::ResourceType::None), "RE_realm_unlock_acorn");
  EXPECT_EQ(IconTypeInfo::GetIconSpriteName(::QuestRewardType::Honor), "RE_icon_honour");
  EXPECT_EQ(IconTypeInfo::GetIconSpriteName(::QuestRewardType::Wood), "RE_resource_wood");
  EXPECT_EQ(IconTypeInfo::GetResourceEmoticon(::ResourceType::Honour), "<HonourSmall>");
  EXPECT_EQ(IconTypeInfo::GetResourceEmoticon(::ResourceType::Church), "");
  EXPECT_EQ(IconTypeInfo::GridCellIconPriority(I::WallDestroy), 2);
  EXPECT_EQ(IconTypeInfo::GridCellIconPriority(I::RaidedOrInvaded), 1);
  EXPECT_EQ(IconTypeInfo::GridCellIconPriority(I::Exclamation), 0);
}

TEST_F(HighlightIconsTest, CellIconTypesFollowTheCell) {
  VorudizovEdade::GridCell& cell = *realm->Cell(2, 2);
  const std::tuple<C, bool, bool, I> cases[] = {
      {C::Riverbed, true, false, I::Water}, {C::Riverbed, false, true, I::Wetlands}, {C::Barren, false, false, I::Mud},
      {C::RaiderCamp, false, false, I::RaidedOrInvaded}, {C::TownWall, false, false, I::WallBuild},
      {C::VikingOutpost, false, false, I::FishingBoat}, {C::Tree, false, false, I::None}};
  for (const auto& [type, water, wetted, expected] : cases) {
    cell.CellType = type;
    EXPECT_EQ(IconTypeInfo::GetIconType(cell, water, wetted), expected) << engine::EnumNames<C>::name(type);
  }
}

// ---- cell icons ------------------------------------------------------------------------------------------

TEST_F(HighlightIconsTest, TrackingIconsCountOnTheirLabelAndAnIconKeepsItsType) {
  realmUi->ShowGridCellIcon(*realm->Cell(3, 3), "Track", Style(I::Tracking4));
  realmUi->ShowGridCellIcon(*realm->Cell(4, 3), "Track", Style(I::Tracking0));
  realmUi->ShowGridCellIcon(*realm->Cell(5, 3), "Warn", Style(I::Exclamation));
  auto label = [&](int32_t x) {
    engine::Transform* node = IconObject(x, 3, x == 5 ? "Warn" : "Track")->transform().find("Label");
    return std::pair{node->scene_object()->get_component<engine::ui::Label>()->text, node->scene_object()->self_active()};
  };
  EXPECT_EQ(label(3), (std::pair<std::string, bool>{"4 ", true}));
  EXPECT_EQ(label(4), (std::pair<std::string, bool>{"0", true}));
  EXPECT_EQ(label(5), (std::pair<std::string, bool>{"", false}));
  // The icon's picture and drawing order come from its type.
  auto* picture = IconObject(5, 3, "Warn")->transform().find("Icon")->scene_object()->get_component<engine::ui::Sprite>();
  EXPECT_EQ(picture->sprite_name, "RE_icon_exclamation");
  EXPECT_EQ(picture->depth, 3 * 22 + 1);
  // Shown again under the same id with another type: the first type stays.
  realmUi->ShowGridCellIcon(*realm->Cell(5, 3), "Warn", Style(I::Felling));
  EXPECT_EQ(realmUi->GetCellActionIcon(*realm->Cell(5, 3), "Warn")->Type(), I::Exclamation);
  EXPECT_EQ(picture->sprite_name, "RE_icon_exclamation");
}

TEST_F(HighlightIconsTest, RemovingThePriorityIconBringsTheOthersBack) {
  VorudizovEdade::GridCell& cell = *realm->Cell(6, 6);
  realmUi->ShowGridCellIcon(cell, "Pickup0", Style(I::Gold));
  realmUi->ShowGridCellIcon(cell, "Idle", Style(I::Inactive));
  realmUi->ShowGridCellIcon(cell, "Raid", Style(I::RaidedOrInvaded));
  EXPECT_EQ(realmUi->GetPriorityCellIconType(cell), I::RaidedOrInvaded);
  realmUi->HideGridCellIconsExcept(cell, "Raid");
  EXPECT_FALSE(IconObject(6, 6, "Pickup0")->self_active());
  // A priority-0 icon going changes nothing for the others.
  EXPECT_TRUE(realmUi->TryRemoveGridCellIcon(cell, "Idle"));
  EXPECT_FALSE(IconObject(6, 6, "Pickup0")->self_active());
  EXPECT_TRUE(realmUi->TryRemoveGridCellIcon(cell, "Raid"));
  EXPECT_TRUE(IconObject(6, 6, "Pickup0")->self_active());
  EXPECT_FALSE(realmUi->TryRemoveGridCellIcon(cell, "Raid"));
  // Two icons of priority 2: the earlier one counts.
  realmUi->ShowGridCellIcon(cell, "A", Style(I::Arrow));
  realmUi->ShowGridCellIcon(cell, "F", Style(I::Felling));
  EXPECT_EQ(realmUi->GetPriorityCellIconType(cell), I::Arrow);
}

TEST_F(HighlightIconsTest, IconsShowOnlyNearTheCameraLimitsRegionPlatesFurther) {
  realm_client_testing::OpenClientGrid world;
  ClientGridCell& warnCell = *world.Grid.Cell(3, 3);
  ClientGridCell& plateCell = *world.Grid.Cell(5, 5);
  const std::string plateId(engine::EnumNames<I>::name(I::RegionPlateWedgeford));
  realmUi->ShowGridCellIcon(warnCell, "Warn", Style(I::Exclamation));
  realmUi->ShowGridCellIcon(plateCell, plateId, Style(I::RegionPlateWedgeford));
  engine::SceneObject* warn = realmUi->GetCellActionIcon(warnCell, "Warn")->Obzet();
  engine::SceneObject* plate = realmUi->GetCellActionIcon(plateCell, plateId)->Obzet();
  // The limits end `by` units west of the cell's test point (25 west of it).
  auto limitsShort = [&](const ClientGridCell& cell, float by) {
    const engine::Vector3 p = cell.Position - engine::Vector3{25, 0, 0};
    realm->Services.Camera.Limits = engine::Bounds({p.x - by, 0, p.z}, {0, 0, 0});
    Frames(1);
  };
  const std::tuple<ClientGridCell*, engine::SceneObject*, float, bool> cases[] = {
      {&warnCell, warn, 40, true},     {&warnCell, warn, 100, false},  {&plateCell, plate, 100, true},
      {&plateCell, plate, 145, true},  {&plateCell, plate, 160, false}};
  for (const auto& [cell, icon, by, shown] : cases) {
    limitsShort(*cell, by);
    EXPECT_EQ(icon->self_active(), shown) << icon->name() << " " << by;
  }
}

// ---- highlights ------------------------------------------------------------------------------------------

TEST(TutorialBrighteningTest, ThreePulsesThenDark) {
  const std::pair<float, float> samples[] = {{0.2f, 1}, {0.4f, 0}, {0.6f, 1}, {1.2f, 0}, {1.5f, 0}, {1.7f, 0}, {1.9f, 1}};
  for (const auto& [t, level] : samples) EXPECT_NEAR(UIManager::TutorialBrighteningLevel(t), level, 1e-4) << t;
}

TEST_F(HighlightIconsTest, AFlashPulsesTwiceThenDropsAndAnEndlessOneStays) {
  engine::SceneObject& flash = engine::SceneObject::create("Flash", &NonModalRoot->transform());
  auto& widget = flash.add_component<engine::ui::Widget>();
  engine::SceneObject& endless = engine::SceneObject::create("Endless", &NonModalRoot->transform());
  endless.add_component<engine::ui::Widget>();
  Frames(1);
  const float start = static_cast<float>(engine::Time::time());
  realmUi->HighlightWidget(flash, true, 0.8f, start, 0.2f);
  realmUi->HighlightWidget(endless, true, -1, 0, 1);
  EXPECT_TRUE(realmUi->IsWidgetHighlighted(flash));
  float brightest = 0;
  int rises = 0;
  float last = 0;
  bool rising = false;
  for (int i = 0; i < 20; ++i) {
    Frames(1, 0.05);
    const float level = widget.overbright();
    if (level > last + 1e-4f && !rising) ++rises;
    rising = level > last + 1e-4f;
    brightest = std::max(brightest, level);
    last = level;
  }
  EXPECT_EQ(rises, 2);
  EXPECT_GT(brightest, 0.9f);
  EXPECT_FALSE(realmUi->IsWidgetHighlighted(flash));
  EXPECT_EQ(widget.overbright(), 0);
  EXPECT_TRUE(realmUi->IsWidgetHighlightActive(endless));
  realmUi->HighlightWidget(endless, false, -1, 0, 1);
  EXPECT_FALSE(realmUi->IsWidgetHighlighted(endless));
}

TEST_F(HighlightIconsTest, WaitingRequestsSucceedOnceTheirTargetExists) {
  // A widget under an inactive node stays queued.
  engine::SceneObject& parent = engine::SceneObject::create("Later", &NonModalRoot->transform());
  parent.set_active(false);
  engine::SceneObject& child = engine::SceneObject::create("Child", &parent.transform());
  child.add_component<engine::ui::Widget>();
  realmUi->HighlightWidget(child, true, -1, 0, 1);
  Frames(2);
  EXPECT_FALSE(realmUi->IsWidgetHighlightActive(child));
  parent.set_active(true);
  Frames(1);
  EXPECT_TRUE(realmUi->IsWidgetHighlightActive(child));
  // A path that does not resolve yet: false now, highlighted later.
  EXPECT_FALSE(realmUi->TryHighlightButton("Later/Button", true));
  engine::SceneObject& button = engine::SceneObject::create("Button", &parent.transform());
  button.add_component<engine::ui::Widget>();
  Frames(2);
  EXPECT_TRUE(realmUi->IsWidgetHighlightActive(button));
  // Icons of a type that is not there yet are highlighted when it comes.
  VorudizovEdade::GridCell& cell = *realm->Cell(7, 7);
  EXPECT_FALSE(realmUi->TryHighlightCellIconsOfType(&cell, "Felling", true));
  realmUi->ShowGridCellIcon(cell, "F", Style(I::Felling));
  Frames(1);
  EXPECT_TRUE(realmUi->IsIconHighlighted(*IconObject(7, 7, "F")));
  bool wasHighlighted = false;
  realmUi->TryRemoveGridCellIcon(cell, "F", wasHighlighted);
  EXPECT_TRUE(wasHighlighted);
}

// The buttons of an options menu carry a letter prefix that orders them;
// the tutorial's paths name them without it. Under a parent whose name ends
// in "Options" (or at the top level) the plain name comes first, then "A_"
// through "Y_" in letter order, never "Z_"; elsewhere only the plain name.
TEST_F(HighlightIconsTest, ButtonPathsFindLetterPrefixedButtonsOfOptionsMenus) {
  auto make = [](engine::SceneObject& parent, const std::string& name) -> engine::SceneObject& {
    engine::SceneObject& node = engine::SceneObject::create(name, &parent.transform());
    node.add_component<engine::ui::Widget>();
    return node;
  };
  engine::SceneObject& options = engine::SceneObject::create("RealmOptions", &NonModalRoot->transform());
  options.set_active(false);
  engine::SceneObject& plain = engine::SceneObject::create("RealmMenu", &NonModalRoot->transform());
  // Child order is not letter order: the lookup must go by letter.
  make(options, "Z_Fell");
  engine::SceneObject& fell = make(options, "C_Fell");
  make(options, "A_Hunt");
  engine::SceneObject& hunt = make(options, "Hunt");
  make(options, "D_Dig");
  engine::SceneObject& dig = make(options, "B_Dig");
  make(options, "Z_Burn");
  make(plain, "C_Fell");
  engine::SceneObject& top = make(*NonModalRoot, "E_TopLevelOnly");
  struct Case {
    const char* path;
    engine::SceneObject* expected;
  };
  const Case cases[] = {
      {"RealmOptions/Fell", &fell},        // C_ found, Z_ (listed first) never tried
      {"RealmOptions/Hunt", &hunt},        // the plain name before any prefix
      {"RealmOptions/Dig", &dig},          // B_ before D_
      {"RealmOptions/Burn", nullptr},      // only a Z_ button
      {"RealmOptions/C_Fell", &fell},      // the full name still works
      {"RealmMenu/Fell", nullptr},         // not an options menu: no prefixes
      {"TopLevelOnly", &top},              // a one-part path tries the prefixes
      {"Missing/Fell", nullptr},           // a parent that is not there
  };
  for (const Case& c : cases) {
    engine::Transform* found = realmUi->FindTransformInHierachicalPosition(c.path);
    EXPECT_EQ(found ? found->scene_object() : nullptr, c.expected) << c.path;
  }
  // The tutorial's highlight of such a path reaches the prefixed button.
  EXPECT_TRUE(realmUi->TryHighlightButton("RealmOptions/Fell", true));
  options.set_active(true);
  Frames(1);
  EXPECT_TRUE(realmUi->IsWidgetHighlightActive(fell));
}

// The bonus markers go on the neighbours that add to the cell's bonus for
// the building asked about; they stay while those neighbours stay the same,
// go when no bonus applies, and the frame step clears them once nothing is
// selected.
TEST_F(HighlightIconsTest, NeighbourBonusMarkersFollowTheContributingNeighbours) {
  VorudizovEdade::GridCell* site = realm->Cell(5, 5);
  VorudizovEdade::GridCell* smith = site->Neighbours()[0];
  VorudizovEdade::GridCell* market = site->Neighbours()[3];
  Place(smith->X, smith->Y, C::Blacksmith).MakeBuilt();
  Place(market->X, market->Y, C::Market).MakeBuilt();
  const std::string id = UIManager::IconSpriteName(I::NeighbourBonus);

  // Houses here would gain from the smith and the market.
  realmUi->ShowNeighbourBonusIcons(site, C::Houses, true);
  EXPECT_EQ(realmUi->NeighbourBonusIconCells(),
            (std::vector<const VorudizovEdade::GridCell*>{smith, market}));
  ASSERT_NE(realmUi->GridCellIcon(*smith, id), nullptr);
  EXPECT_EQ(realmUi->GridCellIcon(*smith, id)->Sprite, I::NeighbourBonus);
  EXPECT_FALSE(realmUi->GridCellIcon(*smith, id)->Interactive);
  EXPECT_NE(realmUi->GridCellIcon(*market, id), nullptr);
  GridCellIcon* shown = realmUi->GetCellActionIcon(*smith, id);
  realmUi->ShowNeighbourBonusIcons(site, C::Houses, true);
  EXPECT_EQ(realmUi->GetCellActionIcon(*smith, id), shown) << "the same neighbours keep their markers";

  // A type with no bonus rule here, or show off: no markers.
  realmUi->ShowNeighbourBonusIcons(site, C::Farm, true);
  EXPECT_TRUE(realmUi->NeighbourBonusIconCells().empty());
  EXPECT_EQ(realmUi->GridCellIcon(*smith, id), nullptr);
  realmUi->ShowNeighbourBonusIcons(site, C::Houses, true);
  realmUi->ShowNeighbourBonusIcons(site, C::Houses, false);
  EXPECT_EQ(realmUi->GridCellIcon(*market, id), nullptr);

  realmUi->ShowNeighbourBonusIcons(site, C::Houses, true);
  realm->State.ClearSelection();
  Frames(1);
  EXPECT_TRUE(realmUi->NeighbourBonusIconCells().empty());
}

TEST(NeighbourBonusTextTest, BuildingSymbolsAreWhiteWhenPresentGreyOtherwise) {
  const std::string text = UIManager::CreateHighlightedNeighbourBonusText(
      "<Farm> next to <Farm> and <Tavern>, <Gold> <Nonsense>", {::GridCellType::Farm});
  EXPECT_EQ(text, "[FFFFFF]<Farm>[-] next to [FFFFFF]<Farm>[-] and [7F7F7F]<Tavern>[-], <Gold> <Nonsense>");
}

// ---- the building dialogs --------------------------------------------------------------------------------

TEST_F(HighlightIconsTest, TrainingStepsByTenUpToWhatThePeasantsAllowAndSendsThePeasants) {
  Place(5, 5, C::Base).MakeCastle(25);
  ASSERT_TRUE(panels->TryShowPanel(T::TrainWorkersPanel,
                                   std::make_shared<TrainWorkersPanelInitialiser>(realm->Cell(5, 5))));
  auto* train = panels->GetPanelAs<TrainWorkersPanel>(T::TrainWorkersPanel);
  ASSERT_NE(train, nullptr);
  auto label = [&](const char* name) { return train->Transform()->find(std::string("TrainWorkersPanel/") + name)
                                                    ->scene_object()->get_component<engine::ui::Label>()->text; };
  engine::SceneObject& more = *train->Transform()->find("TrainWorkersPanel/MoreButton")->scene_object();
  engine::SceneObject& less = *train->Transform()->find("TrainWorkersPanel/LessButton")->scene_object();
  Frames(1);
  // Less at 0 is disabled and says so.
  EXPECT_FALSE(less.get_component<engine::ui::Button>()->is_enabled());
  train->OnLessClickedDisabled(less);
  EXPECT_EQ(realm->Services.Messages.back(), Localize(LocalizedStringID::TrainPeasants_Message_CantSetLower));
  for (int i = 0; i < 3; ++i) {
    train->OnMoreClicked(more);
    Frames(1);
  }
  EXPECT_EQ(train->TrainCount(), 20);
  EXPECT_FALSE(more.get_component<engine::ui::Button>()->is_enabled());
  EXPECT_EQ(label("InAmountLabel"), "20");
  EXPECT_EQ(label("OutAmountLabel"), "2");
  EXPECT_EQ(label("PeasantCount"), "5");
  train->OnTrainClicked(*train->Transform()->find("TrainWorkersPanel/TrainButton")->scene_object());
  EXPECT_EQ(Lines().back(), "TrainWorkers;5;5;20");
  EXPECT_EQ(train->TrainCount(), 0);
}

TEST_F(HighlightIconsTest, AChurchWhosePowersAreAllUnlockedOffersNoRelic) {
  auto tuning = std::make_unique<BattleSystemSetup>();
  tuning->Powers = std::vector<std::unique_ptr<BattleSystemSetup::PowerSetup>>();
  for (int32_t i = 0; i < static_cast<int32_t>(::PowerType::Count); ++i) {
    auto power = std::make_unique<BattleSystemSetup::PowerSetup>();
    power->Index = i == 0 ? -1 : i - 1;
    tuning->Powers->push_back(std::move(power));
  }
  realm->Services.TuningTables.SetBattleSystemSettings(std::move(tuning));
  realm->State.MilitaryConfig = std::make_unique<::MilitaryConfig>();
  Place(8, 8, C::Church);
  ASSERT_TRUE(panels->TryShowPanel(T::ChurchPanel, std::make_shared<ChurchPanelInitialiser>(realm->Cell(8, 8))));
  auto* church = panels->GetPanelAs<ChurchPanel>(T::ChurchPanel);
  ASSERT_NE(church, nullptr);
  // Nothing unlocked: each column offers the relic of its first power.
  for (int32_t k = 0; k < 3; ++k)
    EXPECT_EQ(church->GetCurrentArtifactForColumn(k),
              PowerTypeInfo::GetArtifactType(static_cast<::PowerType>(3 * k + 1)));
  church->OptionClicked(*church->Transform()->find("1Thumbs/Option2")->scene_object());
  EXPECT_EQ(church->CurrentOptionIndex(), 1);
  church->OnConfirmed(*church->Transform()->find("Confirm")->scene_object());
  EXPECT_EQ(Lines().back(), "UnlockPowerType;8;8;" + std::string(engine::EnumNames<::PowerType>::name(
                                                           static_cast<::PowerType>(4))));
  // All nine unlocked: no option, the info asks to choose.
  for (int32_t i = 1; i <= 9; ++i) {
    auto power = std::make_unique<::MilitaryConfig::PowerConfig>();
    power->Type = static_cast<::PowerType>(i);
    realm->State.MilitaryConfig->GetAvailablePowers().push_back(std::move(power));
  }
  ASSERT_TRUE(panels->TryShowPanel(T::ChurchPanel, std::make_shared<ChurchPanelInitialiser>(realm->Cell(8, 8))));
  for (const char* option : {"1Thumbs/Option1", "1Thumbs/Option2", "1Thumbs/Option3"})
    EXPECT_FALSE(church->Transform()->find(option)->scene_object()->self_active()) << option;
  EXPECT_EQ(church->Transform()->find("1NameLabel")->scene_object()->get_component<engine::ui::Label>()->text,
            Localize(LocalizedStringID::Church_ChooseArtifact));
  EXPECT_FALSE(church->Transform()->find("Confirm")->scene_object()->self_active());
}

TEST_F(HighlightIconsTest, DemolishRefundGreysTheLineThatDoesNotApplyAndCallsBack) {
  Place(4, 4, C::Tavern);
  std::vector<std::string> calls;
  auto show = [&] {
    ASSERT_TRUE(panels->TryShowPanel(
        T::DemolishPanel, std::make_shared<DemolishPanelInitialiser>(
                              realm->Cell(4, 4), [&](engine::SceneObject&) { calls.push_back("accept"); },
                              [&](engine::SceneObject&) { calls.push_back("cancel"); })));
  };
  show();
  auto* demolish = panels->GetPanelAs<DemolishPanel>(T::DemolishPanel);
  ASSERT_NE(demolish, nullptr);
  const std::string refund =
      demolish->Transform()->find("RefundText")->scene_object()->get_component<engine::ui::Label>()->text;
  const size_t lineBreak = refund.find('\n');
  ASSERT_NE(lineBreak, std::string::npos);
  EXPECT_TRUE(refund.starts_with("[FFFFFF]<BULLET> ")) << refund;
  EXPECT_EQ(refund.substr(lineBreak + 1, 8), "[7F7F7F]") << refund;
  demolish->OnCancelClicked(*demolish->Transform()->find("Cancel")->scene_object());
  EXPECT_EQ(calls, Strings{"cancel"});
}

}  // namespace
}  // namespace realm_ui_test

// ---- the picture -------------------------------------------------------------------------------------------

#include "engine/render/camera.h"
#include "engine/testing/render_test_helper.h"
#include "tests/ui_framework/golden_image.h"

namespace realm_ui_test {
namespace {

using engine::testing::RenderTestHelper;

// A selected cell among cells of levels 0 to 4: the selection marker over
// it, the digits of the levels around it, the outline walls of the
// selection and its east neighbour, and icons over three cells.
TEST_F(HighlightIconsTest, PictureOfASelectedCellWithItsMarks) {
  if (!ui().can_render()) GTEST_SKIP() << "no GL ES 3.0 context";
  realm_client_testing::OpenClientGrid world;
  for (int32_t y = 0; y < 8; ++y)
    for (int32_t x = 0; x < 8; ++x) world.Grid.Cell(x, y)->SetLevel((x + 2 * y) % 5);
  ClientGridCell& selected = *world.Grid.Cell(4, 4);
  const engine::Vector3 at = selected.Position;
  RenderTestHelper::add_mesh("Ground", engine::Mesh::cube(),
                             RenderTestHelper::material("Engine/Unlit", {0.33f, 0.5f, 0.28f, 1}),
                             {at.x, world.Grid.Cell(0, 0)->Position.y - 2, at.z}, {600, 1, 600});
  engine::Camera& camera = RenderTestHelper::add_camera({at.x, at.y + 150, at.z - 120}, false);
  camera.field_of_view = 40;
  camera.near_clip = 1;
  camera.far_clip = 2000;
  camera.background_color = {0.55f, 0.7f, 0.9f, 1};
  camera.transform()->look_at(at);
  camera.scene_object()->tag = "MainCamera";
  // The interface draws over the realm view instead of clearing it.
  for (engine::Camera* other : engine::find_all<engine::Camera>())
    if (other != &camera) other->clear_mode = engine::CameraClear::depth_only;

  // The marker: the settings' highlight model, a gold hexagon on the cell
  // with a diamond floating over it.
  CellHighlight& highlight = *HighlightRenderer::CreateCellHighlight();
  ASSERT_NE(highlight.Diamond(), nullptr);
  engine::SceneObject& diamond = *highlight.Diamond();
  highlight.Show(SelectionItem::CellSelection(selected));
  highlight.EnableInfoHeightLevels(true);
  highlight.FrameStepUpdate(nullptr, false);
  EXPECT_FLOAT_EQ(
      diamond.transform().position().y,
      selected.Position.y + ClientRealm::RealmUISettings()->HexSelectionHeight(selected.CellType));
  ASSERT_GT(highlight.HeightLevels()->Spots().size(), 10u);
  HighlightRenderer::CreateAreaOutlineHighlight({{&selected, 0}, {selected.Neighbours()[0], 1}});

  realmUi->ShowGridCellIcon(*world.Grid.Cell(2, 4), "Warn", Style(I::Exclamation));
  GridCellIconStyle track = Style(I::Tracking4);
  track.CircularFrame = false;
  realmUi->ShowGridCellIcon(*world.Grid.Cell(6, 5), "Track", track);
  realmUi->ShowGridCellIcon(*world.Grid.Cell(5, 2), "Work", Style(I::Felling));
  Frames(2);
  engine::Image image = ui().render();
  RenderTestHelper::save(image, "realm_selected_cell_marks");
  // The marker's diamond stands above the middle of the picture, in gold
  // (the picture's rows count from the bottom).
  const engine::Vector3 marker = VistraHelpers::WorldToScreenPosition(diamond.transform().position());
  const float pixelsPerUnit = VistraHelpers::UIScale();
  const auto px = image.pixel(image.width / 2 + static_cast<int>(marker.x * pixelsPerUnit),
                              image.height / 2 + static_cast<int>(marker.y * pixelsPerUnit));
  EXPECT_GT(px[0], 180);
  EXPECT_LT(px[2], 140);
  framework_test::ExpectMatchesKeptPicture(image, "realm_selected_cell_marks");
}

}  // namespace
}  // namespace realm_ui_test
