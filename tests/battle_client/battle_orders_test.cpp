// Orders from touches, the battle cameras and the final staging, on a
// mission's simulation drawn by the real battlefield view: a flat terrain
// collider under a camera that looks straight down, so a screen point picks
// the troop drawn there.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "battle/client/BattleCameraManager.h"
#include "battle/client/BattleOrderInput.h"
#include "battle/setup/ClientBattleSetup.h"
#include "battle/view/BattlefieldView.h"
#include "battle/view/SoldierView.h"
#include "engine/core/layers.h"
#include "engine/core/project_settings.h"
#include "engine/physics/collider.h"
#include "engine/platform/input.h"
#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "engine/render/projector.h"
#include "engine/core/screen.h"
#include "engine/render/texture.h"
#include "engine/ui/sprite.h"
#include "tests/battle_client/battle_scene_fixture.h"
#include "tests/battle_view/battle_view_fixture.h"
#include "shell/Client.h"
#include "shell/PlatformQualitySettings.h"
#include "shell/QualityType.h"

namespace battle_client_test {
namespace {

using VozazaradAderaz::ArmyModel;
using VozazaradAderaz::UnitModel;
using Interaction = ClientBattlePhaseInteractionType;

// A buttons panel whose selected button the test sets; counts deselections.
struct TestPanels : BattleOrderPanels {
  // The order input asks these getters which button is selected. Tests set the fields directly, so
  // no real button row is needed.
  PowerType SelectedButtonPower() const override { return Power; }
  ArtilleryView* SelectedButtonArtillery() const override { return Artillery; }
  void DeselectButtonsPanel() override { ++ButtonsDeselected; }
  bool ClippedOrderAdviceDue() const override { return AdviceDue; }
  // Keeps only the address of the unit. The list is compared with unit views that are still alive.
  void ShowClippedOrderAdvice(IUnitView& target) override { AdvisedAbout.push_back(&target); }
  bool AdviceDue = false;
  std::vector<IUnitView*> AdvisedAbout;
  PowerType Power = PowerType::None;
  ArtilleryView* Artillery = nullptr;
  int ButtonsDeselected = 0;
};

// Fixture for a battle on flat ground under a vertical camera. SetUp makes only the ground and the
// camera; a test calls Begin for the battle, view and input, and creates the camera manager itself
// once the scene objects it should find are in place.
class BattleOrdersTest : public BattleSceneTest {
 protected:
  void SetUp() override {
    BattleSceneTest::SetUp();
    // The project settings are loaded before the terrain layer is looked up by its name.
    engine::ProjectSettings::load(HEXMARCH_SOURCE_DIR "/content/settings/project.json");
    auto& ground = engine::SceneObject::create("Ground");
    ground.layer = engine::Layers::index("Terrain");
    auto& box = ground.add_component<engine::BoxCollider>();
    box.size = {400, 1, 400};
    // The box is 1 high with its centre at -0.5, so its top face lies at height 0, the plane on
    // which the tests place their points. It reaches 200 units from the origin in x and z.
    box.center = {0, -0.5f, 0};
    auto& eye = engine::SceneObject::create("Main Camera");
    // Neither the order input nor the camera manager is handed a camera, so this one is marked as
    // the main camera by its tag.
    eye.tag = "MainCamera";
    Camera = &eye.add_component<engine::Camera>();
    // Headless runs have no screen surface: the camera draws into a target
    // of the screen's size, so screen points and rays agree.
    Camera->target = std::make_shared<engine::RenderTexture>(engine::Screen::width(), engine::Screen::height(), 0);
    eye.transform().set_position({0, 150, 0});
    // A pitch of 90 degrees turns the view straight down from 150 units up, so troops at different
    // places do not hide one another.
    eye.transform().set_euler_angles({90, 0, 0});
  }
  void TearDown() override {
    // The input and the camera manager were both built with a reference to the view and go before
    // it. The tests that run several battles repeat this order by hand.
    Input.reset();
    Cameras.reset();
    View.reset();
    BattleSceneTest::TearDown();
  }

  // A mission between two armies, drawn; the local player fights on the left.
  // stepView: the view draws one frame (its units have then been alive a while).
  TestBattle& Begin(const battle_view_test::MissionOptions& o = {}, bool stepView = true) {
    TestBattle& b = Start();
    // The battle receives the simulation first, since the view below is made from the one the
    // battle then holds.
    b.UseSimulation(battle_view_test::MakeMission(o));
    b.IsPvP = false;
    b.LocalClientID = 0;
    View = battle_view_test::MakeView(*b.Simulation());
    // One drawn frame starts the units' time alive. A defeat needs such units to pick from, which
    // the case built with stepView off uses to get an empty staging.
    if (stepView) View->FramestepUpdate(false, 0);
    Input = std::make_unique<BattleOrderInput>(b, *View);
    // The input gets a pointer to a member of the fixture, which outlives it because TearDown
    // releases the input.
    Input->SetPanels(&Panels);
    return b;
  }

 public:
  // Public because the staging cases reach the armies through a BattleOrdersTest reference. Each
  // test is a derived class, and C++ does not let it use protected members through a reference to
  // the base.
  ArmyModel& Left() const { return *View->Model().LeftArmy; }
  ArmyModel& Right() const { return *View->Model().RightArmy; }
  // The screen point over a local battlefield point.
  engine::Vector2 Screen(engine::Vector3 local) const {
    // Goes from battlefield to world to screen, and drops the depth.
    const engine::Vector3 s = Camera->world_to_screen(View->GlobalPosition(local));
    return {s.x, s.y};
  }
  engine::Vector2 Over(const UnitModel& unit) const {
    // The battlefield is two-dimensional: its y becomes the world's z, and the height is 0. The
    // centre is that of the living soldiers.
    const Vector2D c = unit.AliveCentrePosition();
    return Screen({static_cast<float>(c.x), 0, static_cast<float>(c.y)});
  }
  void Tap(engine::Vector2 at) {
    // Down and up at the same point, so the gesture has no travel that could count as a drag.
    Input->OnFingerDown(at);
    Input->OnFingerUp(at, false);
  }
  // Moves a unit's picking box onto another's.
  static void Overlap(UnitModel& moved, const UnitModel& onto) {
    // Both the box of the living and the full box are replaced, so the two stay in agreement. The
    // soldiers keep their places; only the area that picking tests is moved.
    moved.CurrentState.AliveBoundingBoxMin = moved.CurrentState.BoundingBoxMin = onto.CurrentState.BoundingBoxMin;
    moved.CurrentState.AliveBoundingBoxMax = moved.CurrentState.BoundingBoxMax = onto.CurrentState.BoundingBoxMax;
  }
  // Model and view are matched by UniqueID, which lets a test name a unit by its model and compare
  // the selection with its view.
  UnitView* UnitViewOf(const UnitModel& unit) const { return View->GetUnit(unit.UniqueID); }

 protected:

  engine::Camera* Camera = nullptr;
  TestPanels Panels;
  std::unique_ptr<ZarizadirEzoder::BattlefieldView> View;
  std::unique_ptr<BattleOrderInput> Input;
  std::unique_ptr<BattleCameraManager> Cameras;
};

// ---- selection ----------------------------------------------------------------------------

TEST_F(BattleOrdersTest, TapsOnTwoOverlappingUnitsOfOppositeSidesAlternateFriendlyEnemyFriendly) {
  Begin();
  UnitModel& friendly = *Left().Units[0];
  UnitModel& enemy = *Right().Units[0];
  // The enemy's box is laid onto the friendly one, so a single screen point hits both units.
  Overlap(enemy, friendly);
  const engine::Vector2 at = Over(friendly);
  std::vector<ITroopView*> picked;
  // The same point is tapped three times. The friendly unit wins the first tap, and each further
  // tap moves on to the other side's unit.
  for (int i = 0; i < 3; ++i) {
    Tap(at);
    picked.push_back(Input->SelectedTroop());
  }
  EXPECT_EQ(picked[0], UnitViewOf(friendly));
  EXPECT_EQ(picked[1], UnitViewOf(enemy));
  EXPECT_EQ(picked[2], UnitViewOf(friendly));
  // A tap on open ground clears the selection.
  Tap(Screen({0, 0, 0}));
  EXPECT_EQ(Input->SelectedTroop(), nullptr);
}

// The order markers of the battle settings: selecting a bow unit shows
// the range marker at its range, a crossbow unit the crossbow marker, a
// melee unit neither.
TEST_F(BattleOrdersTest, ASelectedRangedUnitShowsItsRangeMarkerFromTheBattleSettings) {
  Begin();
  // The markers hang under the battle's own group when there is one and otherwise under the
  // view's, so the lookup follows the same choice.
  engine::Transform* group = ClientBattle::UI3DGroup ? &ClientBattle::UI3DGroup->transform() : View->UI3DGroup();
  auto marker = [&](const std::string& name) -> engine::SceneObject* {
    for (int i = 0; i < group->child_count(); ++i) {
      engine::SceneObject* o = group->get_child(i)->scene_object();
      // Accepts the bare template name as well as the one with the "(Clone)" ending.
      if (o->name() == name || o->name() == name + "(Clone)") return o;
    }
    return nullptr;
  };
  engine::SceneObject* bow = marker("RangeMarkerIcon");
  engine::SceneObject* crossbow = marker("RangeMarkerCrossbowIcon");
  ASSERT_NE(bow, nullptr) << "the range marker template is instantiated";
  ASSERT_NE(crossbow, nullptr) << "the crossbow marker template is instantiated";
  auto unitOf = [](ArmyModel& army, UnitType type) -> UnitModel* {
    for (auto& unit : army.Units)
      if (unit->Type == type) return unit.get();
    return nullptr;
  };
  struct Case {
    ArmyModel* army;
    UnitType type;
    bool bowShown, crossbowShown;
  };
  // The cases share both markers, so each also checks that the previous unit's marker has gone.
  // The swordsmen come last and have to hide the crossbow marker.
  const Case cases[] = {{&Left(), UnitType::LongbowArchers, true, false},
                        {&Right(), UnitType::Crossbowmen, false, true},
                        {&Left(), UnitType::Swordsmen, false, false}};
  for (const Case& c : cases) {
    UnitModel* unit = unitOf(*c.army, c.type);
    ASSERT_NE(unit, nullptr);
    SCOPED_TRACE(std::string(engine::EnumNames<UnitType>::name(c.type)));
    Input->SelectTroop(UnitViewOf(*unit));
    // A step of zero time is enough to bring the markers in line with the new selection.
    Input->UpdateSelectionDisplay(0);
    EXPECT_EQ(bow->self_active(), c.bowShown);
    EXPECT_EQ(crossbow->self_active(), c.crossbowShown);
    engine::SceneObject* shown = c.bowShown ? bow : c.crossbowShown ? crossbow : nullptr;
    // A melee unit has no marker, so the checks of picture and position do not apply to it.
    if (!shown) continue;
    auto* projector = shown->find_component_below<engine::Projector>(true);
    ASSERT_NE(projector, nullptr);
    ASSERT_TRUE(projector->material);
    EXPECT_TRUE(projector->material->main_texture()) << "the marker's picture";
    // The marker lies toward the enemy, within the unit's range.
    const Vector2D centre = unit->AliveCentrePosition();
    const engine::Vector3 from = View->GlobalPosition({static_cast<float>(centre.x), 0, static_cast<float>(centre.y)});
    const engine::Vector3 at = shown->transform().position();
    // Multiplying by ForwardX makes the distance positive toward the enemy for either side. For an
    // army facing negative x, a marker 20 units along its way has a difference of -20, and -20
    // times -1 is 20.
    const float along = (at.x - from.x) * static_cast<float>(unit->Army->ForwardX);
    EXPECT_GT(along, 0) << "ahead of the unit";
    // The margin of 0.01 allows for rounding between the fixed-point model and the float
    // positions.
    EXPECT_LE(along, static_cast<float>(unit->RangeRadius()) + 0.01f);
  }
  Input->ClearSelection();
  Input->UpdateSelectionDisplay(0);
  EXPECT_FALSE(bow->self_active());
  EXPECT_FALSE(crossbow->self_active());
}

TEST_F(BattleOrdersTest, AUnitAndAnArtilleryPieceOfTheSameSideUnderTheFingerSelectTheArtillery) {
  Begin();
  ASSERT_FALSE(Left().Artilleries.empty());
  const Vector2D piece = Left().Artilleries[0]->Position;
  UnitModel& unit = *Left().Units[0];
  // Half the side of the new box, which makes it 12 by 12 around the artillery piece. The tap on
  // the piece's position therefore lies inside the unit's box too, and the artillery has to win.
  const Fixed32 half(6);
  unit.CurrentState.AliveBoundingBoxMin = unit.CurrentState.BoundingBoxMin = Vector2D(piece.x - half, piece.y - half);
  unit.CurrentState.AliveBoundingBoxMax = unit.CurrentState.BoundingBoxMax = Vector2D(piece.x + half, piece.y + half);
  Tap(Screen({static_cast<float>(piece.x), 0, static_cast<float>(piece.y)}));
  EXPECT_EQ(Input->SelectedTroop(), View->LeftArmy()->GetArtillery(Left().Artilleries[0]->ID));
}

TEST_F(BattleOrdersTest, TheTutorialLimitLetsOnlyItsTroopBeTapped) {
  Begin();
  UnitModel& a = *Left().Units[0];
  UnitModel& b = *Left().Units[1];
  // With the limit set to b, the tap on a leaves the selection empty and does not fall back to
  // another troop.
  Input->ClickableTroopID = b.UniqueID;
  Tap(Over(a));
  EXPECT_EQ(Input->SelectedTroop(), nullptr);
  Tap(Over(b));
  EXPECT_EQ(Input->SelectedTroop(), UnitViewOf(b));
  // NoTroop does not lift the limit. The tap on a is refused and b stays selected.
  Input->ClickableTroopID = BattleOrderInput::NoTroop;
  Tap(Over(a));
  EXPECT_EQ(Input->SelectedTroop(), UnitViewOf(b));
}

// ---- orders ----------------------------------------------------------------------------------

TEST_F(BattleOrdersTest, AMissionOrderChangesTheSimulationInTheSameFrameAndIsQueuedForTheServer) {
  TestBattle& b = Begin();
  UnitModel* archer = nullptr;
  // Runs through all units without stopping, so the last one with a ranged attack is taken.
  for (auto& unit : Left().Units)
    if (unit->HasRangeAttack()) archer = unit.get();
  ASSERT_NE(archer, nullptr);
  // The interaction below is given no unit; it acts on the troop selected by this tap.
  Tap(Over(*archer));
  // The recording before the order marks where new text can begin, so an older order of the same
  // kind does not count.
  const std::string before = b.Simulation()->GetInputRecording();
  Input->StartInteraction(Interaction::StopRangeAttack);
  const std::string order = "RangeAttack " + std::to_string(archer->UniqueID) + " -1";
  const std::string after = b.Simulation()->GetInputRecording();
  // The search starts one character before the old end. For an empty recording it starts at 0,
  // because subtracting 1 from an unsigned 0 would wrap around to a huge position.
  EXPECT_EQ(after.find(order, before.size() > 0 ? before.size() - 1 : 0) == std::string::npos, false) << after;
  EXPECT_NE(b.WaitingClientMessage().find("Order," + order), std::string::npos);
  // One frame later the one-frame interaction has ended.
  EXPECT_EQ(Input->CurrentInteraction(), Interaction::StopRangeAttack);
  // The interaction is still current right after the order was given. Only this update ends it.
  Input->UpdateCurrentInteraction();
  EXPECT_EQ(Input->CurrentInteraction(), Interaction::None);
}

TEST_F(BattleOrdersTest, ArtilleryTargetsOutsideTheFieldOrBehindTheFrontLineGiveNoOrder) {
  TestBattle& b = Begin();
  ArtilleryView* piece = View->LeftArmy()->Artilleries().front().get();
  // The input learns which piece is to fire from the selected button, not from a tapped troop.
  Panels.Artillery = piece;
  Input->StartInteraction(Interaction::SelectingArtilleryTarget);
  // Copy of the queue before the refused targets. The comparison below shows that neither of them
  // added an order.
  const std::string queued = b.WaitingClientMessage();

  // x = 500 lies far outside the field. This refusal gives a message bar and no marker on the
  // ground.
  Input->FinishSelectingArtilleryTargetInteraction({500, 0, 0});
  ASSERT_FALSE(bars().Shown.empty());
  EXPECT_EQ(bars().Shown.back(),
            "bar: " +
                std::string(ClientBattle::LanguageManager().GetLocalizedString(
                    LocalizedStringID::Battle_Message_ArtilleryTargetOutOfRange)) +
                " +0");
  EXPECT_EQ(Input->AnimEffectIconMoldex(), nullptr);

  const float front = static_cast<float>(Left().CurrentState.FrontLinePositionX);
  const float forward = static_cast<float>(Left().ForwardX);
  // Moves 5 units from the front line back toward the own side. With a front at 10 and a forward
  // direction of 1 the target is x = 5; with -1 it is 15.
  Input->FinishSelectingArtilleryTargetInteraction({front - 5 * forward, 0, 0});
  EXPECT_EQ(b.WaitingClientMessage(), queued) << "no order behind the front line";
  // Compared by address: the input points at the settings' marker for an invalid position and does
  // not hold another one.
  EXPECT_EQ(Input->AnimEffectIconMoldex(), &View->Settings().TargetedPositionInvalidMoldex);
  EXPECT_FLOAT_EQ(Input->TargetingIconShowTimeLeft(), 1);
  // The marker has 1 s to show. This step leaves 0.4 s, and the next one of 0.6 s uses it up. The
  // short step after that makes sure that an update has run with no time left.
  Input->UpdateSelectionDisplay(0.6f);
  EXPECT_NE(Input->AnimEffectIconMoldex(), nullptr) << "still showing after 0.6 s";
  Input->UpdateSelectionDisplay(0.6f);
  Input->UpdateSelectionDisplay(0.01f);
  EXPECT_EQ(Input->AnimEffectIconMoldex(), nullptr) << "gone after 1 s";

  // 20 units beyond the front line is an accepted target, and this time the order carries the
  // piece's id.
  Input->FinishSelectingArtilleryTargetInteraction({front + 20 * forward, 0, 0});
  EXPECT_NE(b.WaitingClientMessage().find("Order,FireArtillery " + std::to_string(piece->ID())), std::string::npos);
}

TEST_F(BattleOrdersTest, APowerTargetChoiceWithoutTargetsCancelsNextFrameExceptScout) {
  Begin();
  // Neither army has these powers, so no unit can receive them.
  struct Case {
    PowerType power;
    Interaction after;
  };
  // For Swarm the choice ends on the next update and the button is deselected once. Scout keeps
  // waiting for a target although no unit is eligible.
  for (const Case& c : {Case{PowerType::Swarm, Interaction::None}, Case{PowerType::Scout, Interaction::SelectingPowerTarget}}) {
    SCOPED_TRACE(std::string(engine::EnumNames<PowerType>::name(c.power)));
    Panels.Power = c.power;
    // The panels are shared by the cases, so the count starts again for each.
    Panels.ButtonsDeselected = 0;
    Input->StartInteraction(Interaction::SelectingPowerTarget);
    Input->UpdateCurrentInteraction();
    EXPECT_EQ(Input->CurrentInteraction(), c.after);
    EXPECT_EQ(Panels.ButtonsDeselected, c.after == Interaction::None ? 1 : 0);
  }
}

TEST_F(BattleOrdersTest, APowerOnAFriendlyUnitWhoseOwnPowerStillRunsAsksForTheClippedOrderAdvice) {
  TestBattle& b = Begin();
  UnitModel& swordsmen = *Left().Units[0];
  UnitModel& axemen = *Left().Units[1];
  swordsmen.CurrentState.ActivePowerType = PowerType::ShieldWall;
  struct Case {
    UnitModel* target;
    bool due;
    bool advised;
  };
  // The advice needs both conditions: it is due, and the target still has a power running. The
  // second case lacks the first condition, and the axemen lack the second.
  for (const Case& c : {Case{&swordsmen, true, true}, Case{&swordsmen, false, false}, Case{&axemen, true, false}}) {
    SCOPED_TRACE(std::string(engine::EnumNames<UnitType>::name(c.target->Type)) + (c.due ? " due" : " not due"));
    Panels.AdviceDue = c.due;
    Panels.AdvisedAbout.clear();
    Panels.Power = PowerType::WarCry;
    // Each case finds War Cry ready and the swordsmen still under their shield wall.
    Left().GetPower(PowerType::WarCry)->CurrentState.RechargeTimeLeft = Fixed32::Zero;
    swordsmen.CurrentState.ActivePowerType = PowerType::ShieldWall;
    const std::size_t ordersBefore = b.WaitingClientMessage().size();
    Input->StartInteraction(Interaction::SelectingPowerTarget);
    Input->UpdateCurrentInteraction();
    // The target is marked by hand after the update, so the tap meets a highlighted unit in each
    // case.
    UnitViewOf(*c.target)->Highlight = true;
    Tap(Over(*c.target));
    EXPECT_EQ(Panels.AdvisedAbout, c.advised ? std::vector<IUnitView*>{UnitViewOf(*c.target)} : std::vector<IUnitView*>{});
    // A longer queue proves that an order went out. The advice comes along with the order and does
    // not replace it.
    EXPECT_GT(b.WaitingClientMessage().size(), ordersBefore) << "the power order is given either way";
  }
}

// ---- cameras ---------------------------------------------------------------------------------

TEST_F(BattleOrdersTest, ZoomIsCappedAndAZoomOutBelowZeroLeavesNothing) {
  TestBattle& b = Begin();
  Cameras = std::make_unique<BattleCameraManager>(b, *View, nullptr);
  // A request for 5 is cut to 1, the normal upper limit.
  Cameras->ZoomScroll(5);
  Cameras->Update(0.02f);
  EXPECT_FLOAT_EQ(Cameras->Zoom, 1);
  // The request is cut at 0, and ZoomDelta is 0 as well, so the surplus is not kept for a later
  // frame.
  Cameras->ZoomScroll(-1000);
  Cameras->Update(0.02f);
  EXPECT_FLOAT_EQ(Cameras->Zoom, 0);
  EXPECT_FLOAT_EQ(Cameras->ZoomDelta(), 0);
  // With sprite soldiers the cap is the settings' sprite zoom.
  Client::ClientSettings()->Quality = QualityType::Android3Low;
  // Sets up the quality settings for the level chosen above; they are needed for the change to
  // sprite soldiers.
  Client::Instance().InitialiseQualitySettings();
  PlatformQualitySettings* quality = Client::PlatformQualitySettings();
  ASSERT_NE(quality, nullptr);
  quality->SoldiersTech = PlatformQualitySettings::ESoldiersTech::Sprites;
  // The same request for 5 now stops at 0.85, the limit for sprite soldiers.
  Cameras->ZoomScroll(5);
  Cameras->Update(0.02f);
  EXPECT_FLOAT_EQ(Cameras->Zoom, Cameras->Settings().SpritesMaxZoom);
  EXPECT_FLOAT_EQ(Cameras->Settings().SpritesMaxZoom, 0.85f);
  // The quality settings belong to the client and not to this test, so the soldier technique is
  // set back.
  quality->SoldiersTech = PlatformQualitySettings::ESoldiersTech::None;
}

TEST_F(BattleOrdersTest, TheFresnelPowerRunsFromItsMaximumAtTheFramingViewToItsMinimumFullyZoomed) {
  TestBattle& b = Begin();
  Cameras = std::make_unique<BattleCameraManager>(b, *View, nullptr);
  const ClientBattleSetup& s = View->Settings();
  ASSERT_FLOAT_EQ(s.FresnelEffectMin, 1);
  ASSERT_FLOAT_EQ(s.FresnelEffectMax, 3);
  auto power = [] {
    const auto* value = engine::detail::global_shader_value("_FresnelPower");
    // -1 stands for a value that was not set, which none of the expected results can match.
    return value ? std::get<float>(*value) : -1.0f;
  };
  // At 0.1 s a frame the zoom-pan camera's zoom reaches the requested one at once.
  for (const auto& [scroll, expected] : {std::pair{0.0f, 3.0f}, {0.5f, 2.0f}, {0.5f, 1.0f}, {-0.25f, 1.5f}}) {
    // The scrolls add up to zooms of 0, 0.5, 1 and 0.75. The power falls evenly from 3 to 1, so it
    // is 3 - 2 x zoom: 3, 2, 1 and, after zooming back out, 1.5.
    Cameras->ZoomScroll(scroll);
    Cameras->Update(0.1f);
    EXPECT_FLOAT_EQ(power(), expected) << "at zoom " << Cameras->Zoom;
  }
}

TEST_F(BattleOrdersTest, TheOffScreenTargetTakesTheMainCameraAndGoesWithTheManager) {
  TestBattle& b = Begin();
  engine::Transform* uiCamera = UIRoot->transform().find("UICamera");
  ASSERT_NE(uiCamera, nullptr);
  auto& shown = engine::SceneObject::create("Render2Texture", uiCamera);
  auto& picture = shown.add_component<engine::ui::TextureWidget>();
  // The picture starts hidden, so the later check proves that creating the target is what shows
  // it. The object is in place before the manager is constructed.
  shown.set_active(false);
  Cameras = std::make_unique<BattleCameraManager>(b, *View, nullptr);
  // Share of the screen that the target covers in each direction; without quality settings it is
  // the full size.
  const engine::Vector2 share = Client::PlatformQualitySettings() ? Client::PlatformQualitySettings()->RealmRenderSize
                                                                  : engine::Vector2{1, 1};

  const std::shared_ptr<engine::RenderTexture> target = Cameras->CreateRenderTexture();
  ASSERT_NE(target, nullptr);
  // The product is cut to whole pixels, not rounded, and the expected size is computed the same
  // way.
  EXPECT_EQ(target->width(), static_cast<int>(share.x * static_cast<float>(engine::Screen::width())));
  EXPECT_EQ(target->height(), static_cast<int>(share.y * static_cast<float>(engine::Screen::height())));
  EXPECT_EQ(target->depth_bits(), 0);
  EXPECT_FALSE(target->mipmaps);
  EXPECT_EQ(Camera->target, target);
  EXPECT_TRUE(shown.self_active());
  EXPECT_EQ(picture.main_texture, target);

  // Once the manager is gone the camera's target is null; the target that SetUp gave the camera
  // does not come back.
  Cameras.reset();
  EXPECT_EQ(Camera->target, nullptr) << "the manager's target is detached when it goes";
}

TEST_F(BattleOrdersTest, APinchGivesNothingOnItsFirstFrameThenTheDistanceChangeTimes0_0015) {
  TestBattle& b = Begin();
  Cameras = std::make_unique<BattleCameraManager>(b, *View, nullptr);
  // The two fingers start 100 pixels apart. That distance is the reference for the change measured
  // later.
  engine::Input::inject_touch(1, engine::TouchPhase::down, {100, 100});
  engine::Input::inject_touch(2, engine::TouchPhase::down, {200, 100});
  engine::Input::begin_frame();
  Cameras->Update(0.02f);
  Cameras->Update(0.02f);
  EXPECT_FLOAT_EQ(Cameras->Zoom, 0) << "the first frame of a pinch gives no input";
  engine::Input::inject_touch(2, engine::TouchPhase::moved, {400, 100});
  engine::Input::begin_frame();
  Cameras->Update(0.02f);
  Cameras->Update(0.02f);
  // The distance grows from 100 to 300 pixels. The change of 200 times 0.0015 gives a zoom of 0.3.
  // The margin covers float rounding.
  EXPECT_NEAR(Cameras->ZoomDelta(), 200 * 0.0015f, 1e-5f);
  EXPECT_NEAR(Cameras->Zoom, 200 * 0.0015f, 1e-5f);
  // The fingers rest: no further input.
  Cameras->Update(0.02f);
  EXPECT_NEAR(Cameras->Zoom, 200 * 0.0015f, 1e-5f);
  // Injected touches live in the engine's shared input and would otherwise reach the next test.
  engine::Input::reset();
}

TEST_F(BattleOrdersTest, AtZoomZeroTheCameraSitsExactlyAtTheFramingView) {
  TestBattle& b = Begin();
  Cameras = std::make_unique<BattleCameraManager>(b, *View, nullptr);
  // A drag moves the pan point, which must not show at zoom 0.
  Cameras->CameraZoomPan().Drag({30, 40}, {10, 10}, 0.1f);
  // Repeated over several frames, so a pan that would creep in slowly is noticed too. The
  // comparisons are exact: at zoom 0 no rest of a blend may remain.
  for (int i = 0; i < 5; ++i) {
    Cameras->Update(0.05f);
    const engine::Vector3 at = Camera->transform()->position();
    const engine::Vector3 framing = Cameras->CameraMain().Position();
    EXPECT_EQ(at.x, framing.x);
    EXPECT_EQ(at.y, framing.y);
    EXPECT_EQ(at.z, framing.z);
    EXPECT_EQ(Camera->field_of_view, Cameras->CameraMain().FOV());
  }
}

TEST_F(BattleOrdersTest, ADragAfterARestMovesNothingUntilTheFingerTravelsTheMinimumDistance) {
  TestBattle& b = Begin();
  Cameras = std::make_unique<BattleCameraManager>(b, *View, nullptr);
  Cameras->MinMoveToDrag = 0.1f;
  BattleCameraZoomPan& pan = Cameras->CameraZoomPan();
  // The threshold is MinMoveToDrag times half the screen height. On a screen 720 pixels high that
  // is 0.1 x 720 x 0.5 = 36 pixels.
  const float travel = 0.1f * static_cast<float>(engine::Screen::height()) * 0.5f;
  // Keeps the short move of travel - 1 clearly above zero, so it is a real movement that gets
  // refused.
  ASSERT_GT(travel, 2);
  // The rest is long: a short move does not start the drag.
  pan.Drag({3, 0}, {travel - 1, 0}, 5.0f);
  EXPECT_EQ(pan.DragDelta(), engine::Vector2(0, 0));
  pan.Drag({3, 0}, {travel - 1, 0}, 5.1f);
  EXPECT_EQ(pan.DragDelta(), engine::Vector2(0, 0));
  // Far enough: that frame still moves nothing, the next ones do.
  pan.Drag({3, 0}, {travel + 1, 0}, 5.2f);
  EXPECT_EQ(pan.DragDelta(), engine::Vector2(0, 0));
  // Now the first argument, the move of 3 in this frame, passes through unchanged. What was moved
  // before the threshold is not made up for.
  pan.Drag({3, 0}, {travel + 4, 0}, 5.3f);
  EXPECT_EQ(pan.DragDelta(), engine::Vector2(3, 0));
}

TEST_F(BattleOrdersTest, PathNodesRunInNameOrderSkipZeroTimeNodesAndCarryTimeOver) {
  TestBattle& b = Begin();
  Cameras = std::make_unique<BattleCameraManager>(b, *View, nullptr);
  auto& group = engine::SceneObject::create("Path");
  struct Node {
    const char* name;
    float time, wait;
  };
  // Created out of order on purpose: the path has to sort by name and may not rely on the order of
  // the children.
  for (const Node& n : {Node{"03_move", 1, 0}, Node{"01_hold", 0, 0.5f}, Node{"04_last", 1, 1}, Node{"02_skip", 0, 0}}) {
    auto& node = engine::SceneObject::create(n.name, &group.transform());
    // The node cameras only describe views, so they are switched off and do not draw.
    node.add_component<engine::Camera>().set_enabled(false);
    auto& info = node.add_component<CameraInfo>();
    info.Time = n.time;
    info.WaitTime = n.wait;
  }
  BattleCameraPath& path = Cameras->CameraPath();
  path.Initialize(&group);
  ASSERT_EQ(path.Nodes().size(), 4u);
  EXPECT_EQ(path.Nodes()[0]->name(), "01_hold");
  EXPECT_EQ(path.Nodes()[3]->name(), "04_last");
  // Node 01 uses 0.5 s of the 0.6 s for its wait. Node 02 has neither time nor wait and is passed
  // in the same step, so node 03 begins with the remaining 0.1 s.
  path.Update(0.6f);
  EXPECT_EQ(path.NodeIndex(), 2) << "01 held its wait, 02 was skipped in the same step";
  EXPECT_NEAR(path.NodeTime(), 0.1f, 1e-5f);
  // 0.1 s plus 0.5 s makes 0.6 s of node 03's move of 1 s, so the index stays at 2.
  path.Update(0.5f);
  EXPECT_FALSE(path.GrassShadows()) << "node 03 is current";
  EXPECT_EQ(path.NodeIndex(), 2) << "the last segment is not left";
}

TEST_F(BattleOrdersTest, TheIntroNodesMoveToWhereTheArmiesStand) {
  TestBattle& b = Begin();
  auto& roots = engine::SceneObject::create("CinematicCameras");
  auto& intro = engine::SceneObject::create("Intro", &roots.transform());
  auto node = [&](const char* name, engine::Vector3 at) {
    auto& n = engine::SceneObject::create(name, &intro.transform());
    n.transform().set_position(at);
    return &n;
  };
  // The enemy nodes start at z = 1000 and -1000, far from the armies, so a node that was not moved
  // cannot meet the expected value by chance.
  engine::SceneObject* enemyStart = node("05_enemy_cam_start", {10, 5, 1000});
  engine::SceneObject* enemyEnd = node("06_enemy_cam_end", {10, 5, -1000});
  engine::SceneObject* playerStart = node("03_player_cam_start", {-40, 8, 0});
  engine::SceneObject* playerEnd = node("04_player_cam_end", {-30, 8, 3});
  // Constructing the manager is what moves the nodes; no update is run before the checks.
  Cameras = std::make_unique<BattleCameraManager>(b, *View, nullptr);
  // Starting from opposite extremes lets the first corner set both limits.
  float enemyMin = 1e9f, enemyMax = -1e9f;
  for (auto& unit : Right().Units) {
    // The unit with this id does not count toward the expected span.
    if (unit->UniqueID == 150) continue;
    for (const Vector2D& corner : {unit->CurrentState.BoundingBoxMin, unit->CurrentState.BoundingBoxMax}) {
      enemyMin = std::min(enemyMin, static_cast<float>(corner.y));
      enemyMax = std::max(enemyMax, static_cast<float>(corner.y));
    }
  }
  // The battlefield's y is the world's z. The enemy camera runs from the largest edge of the enemy
  // units to the smallest.
  EXPECT_FLOAT_EQ(enemyStart->transform().position().z, enemyMax);
  EXPECT_FLOAT_EQ(enemyEnd->transform().position().z, enemyMin);
  // The player pair moves together: their offset is kept.
  const engine::Vector3 gap = playerEnd->transform().position() - playerStart->transform().position();
  // The nodes were created at (-40, 8, 0) and (-30, 8, 3), which makes the offset (10, 0, 3).
  // Moving just one of them would change it.
  EXPECT_NEAR((gap - engine::Vector3{10, 0, 3}).magnitude(), 0, 1e-4f);
  // Guards against the offset being kept merely because neither node moved.
  EXPECT_NE(playerStart->transform().position().x, -40.0f);
  // Without an intro the army request is free play at once.
  engine::destroy(&intro);
  Cameras->SetState(BattleCameraManager::StateType::MyArmy);
  EXPECT_EQ(Cameras->State(), BattleCameraManager::StateType::Main);
}

// ---- victory and defeat staging -------------------------------------------------------------

TEST(BattleVictorySpots, TheFanHas23SpotsAtTheirRingOffsets) {
  const auto spots = BattleCameraManager::VictorySpots({0, 0, 0}, {0, 0, 1});
  ASSERT_EQ(spots.size(), 23u);
  // The rings share a centre 12 units ahead of the marker along its forward direction.
  const engine::Vector3 centre{0, 0, 12};
  EXPECT_NEAR((spots[0] - engine::Vector3{0, 0, 0}).magnitude(), 0, 1e-4f) << "the first spot is the marker";
  struct Case {
    std::size_t index;
    float radius, degrees;
  };
  // The cases stand at the ends of the three rings: indices up to 8 at radius 12, 9 to 16 at 9,
  // and 17 to 22 at 6.75. That makes 9 + 8 + 6 = 23 spots, and each radius is three quarters of
  // the one before.
  for (const Case& c : {Case{1, 12, 7}, Case{2, 12, -7}, Case{7, 12, 28}, Case{8, 12, -28}, Case{9, 9, 5.25f}, Case{16, 9, -36.75f},
                        Case{17, 6.75f, 11.8125f}, Case{22, 6.75f, -43.3125f}}) {
    const float a = c.degrees * 3.14159265f / 180;
    // The angle is measured from the line back to the marker, so 0 degrees at radius 12 is the
    // marker itself. Spot 1 at 7 degrees lies at about x = -1.46 and z = 0.09.
    const engine::Vector3 expected = centre - engine::Vector3{c.radius * std::sin(a), 0, c.radius * std::cos(a)};
    EXPECT_NEAR((spots[c.index] - expected).magnitude(), 0, 1e-3f) << c.index;
  }
}

TEST_F(BattleOrdersTest, AVictoryFanPlacesAtMost23SoldiersOfOneSurvivingUnit) {
  battle_view_test::MissionOptions o;
  // 8 x 4 gives 32 soldiers, more than the 23 places of the fan, so the limit really takes effect.
  o.soldiersX = 8;
  o.soldiersY = 4;
  TestBattle& b = Begin(o);
  auto& roots = engine::SceneObject::create("CinematicCameras");
  auto& victory = engine::SceneObject::create("Victory1", &roots.transform());
  // The group's camera only marks a view and is switched off, so that it does not draw.
  victory.add_component<engine::Camera>().set_enabled(false);
  Cameras = std::make_unique<BattleCameraManager>(b, *View, nullptr);
  Cameras->Finish();
  // Finish is called twice on purpose: a repeated call may not disturb the staging, which the
  // update below carries out.
  Cameras->Finish();
  Cameras->Update(0.02f);
  const auto& staged = Cameras->LastStaging();
  ASSERT_TRUE(staged.Staged);
  EXPECT_TRUE(staged.Victory);
  ASSERT_NE(staged.Unit, nullptr);
  EXPECT_EQ(staged.Group, &victory);
  EXPECT_EQ(Cameras->State(), BattleCameraManager::StateType::Path);
  const UnitView& stagedUnit = *UnitViewOf(staged.Unit->Model());
  ASSERT_GT(stagedUnit.Soldiers().size(), 23u);
  EXPECT_EQ(staged.PlacedSoldiers, 23);
  int shown = 0;
  // Counts the visible soldiers apart from the reported number, so the surplus ones have to be
  // hidden and not merely left unplaced.
  for (auto& soldier : stagedUnit.Soldiers()) shown += soldier->Shown() ? 1 : 0;
  EXPECT_LE(shown, 23);
  // Checks both armies: the staged unit is enabled and every other unit is disabled.
  for (ArmyView* army : {View->LeftArmy(), View->RightArmy()})
    for (auto& unit : army->Units()) EXPECT_EQ(unit->IsEnabled(), unit.get() == staged.Unit);
}

TEST_F(BattleOrdersTest, TheSameSurvivingTypesGiveTheSameStagingOnTwoRuns) {
  std::vector<std::string> runs;
  for (int run = 0; run < 2; ++run) {
    TestBattle& b = Begin();
    // Three victory groups give the staging a real choice, so that equal runs mean something.
    auto& roots = engine::SceneObject::create("CinematicCameras");
    for (int i = 1; i <= 3; ++i)
      engine::SceneObject::create("Victory" + std::to_string(i), &roots.transform());
    Cameras = std::make_unique<BattleCameraManager>(b, *View, nullptr);
    Cameras->Finish();
    Cameras->Update(0.02f);
    const auto& staged = Cameras->LastStaging();
    ASSERT_NE(staged.Unit, nullptr);
    // The record joins the unit's id, the group's name and the position of each soldier that has a
    // model. A difference in any of the choices makes the two texts differ.
    std::string record = std::to_string(staged.Unit->ID()) + " " + staged.Group->name();
    for (ISoldierView* soldier : staged.Unit->SoldierViews())
      if (soldier->Model()) record.append(" ").append(soldier->Model()->Position().Serialize());
    runs.push_back(record);
    // Takes the scene down by hand within the test: input and cameras before the view, then the
    // battle and the camera roots. The second run would otherwise find the first run's groups.
    Input.reset();
    Cameras.reset();
    View.reset();
    b.Destroy();
    engine::destroy(&roots);
  }
  EXPECT_EQ(runs[0], runs[1]);
}

TEST_F(BattleOrdersTest, TheDefeatSceneShows10To19SoldiersByDefault) {
  battle_view_test::MissionOptions o;
  o.soldiersX = 8;
  o.soldiersY = 4;
  TestBattle& b = Begin(o);
  // The local army fought a while and fell.
  for (int i = 0; i < 3; ++i) {
    world().frame();
    View->FramestepUpdate(false, 0);
  }
  // The staging of a defeat picks among units that were alive for a time, so the frames above have
  // to have counted.
  ASSERT_GT(View->LeftArmy()->Units()[0]->TimeAlive(), 0);
  // Both lists are emptied, as the model keeps the enabled living units apart from all living
  // ones. With nobody left the local player has lost.
  Left().AliveUnits.clear();
  Left().EnabledAliveUnits.clear();
  Cameras = std::make_unique<BattleCameraManager>(b, *View, nullptr);
  Cameras->Finish();
  Cameras->Update(0.02f);
  const auto& staged = Cameras->LastStaging();
  ASSERT_NE(staged.Unit, nullptr);
  EXPECT_FALSE(staged.Victory);
  // The number of soldiers varies within a range, so the test checks its limits and not one value.
  EXPECT_GE(staged.PlacedSoldiers, 10);
  EXPECT_LE(staged.PlacedSoldiers, 19);
  EXPECT_TRUE(staged.Centre.has_value());
  // The scene has no cinematic groups, so no camera path is started. The soldiers are staged all
  // the same.
  EXPECT_EQ(Cameras->State(), BattleCameraManager::StateType::Main) << "no defeat group: the camera stays";
}

TEST_F(BattleOrdersTest, StagingWithoutACandidateOrWithoutSoldiersIsEmpty) {
  struct Case {
    const char* name;
    // Changes the models after the view is made and before the manager exists, so the staging
    // meets the changed state.
    std::function<void(BattleOrdersTest&)> prepare;
    bool stepView = true;
  };
  const Case cases[] = {
      {"every survivor in reserve",
       [](BattleOrdersTest& t) {
         // The units are still listed as alive, but reserves are not candidates for the staging.
         for (UnitModel* unit : t.Left().AliveUnits) unit->CurrentState.IsReserve = true;
       }},
      {"a defeat with nobody alive for any time",
       [](BattleOrdersTest& t) {
         t.Left().AliveUnits.clear();
         t.Left().EnabledAliveUnits.clear();
       },
       false},
      {"survivors without a standing soldier",
       [](BattleOrdersTest& t) {
         // The units stay in the list of the living while each of their soldiers is dead, so a
         // unit may be found and still nobody can be placed.
         for (UnitModel* unit : t.Left().AliveUnits)
           for (auto& soldier : unit->Soldiers)
             soldier->CurrentState.State = VozazaradAderaz::SoldierModel::StateType::Dead;
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TestBattle& b = Begin({}, c.stepView);
    auto& roots = engine::SceneObject::create("CinematicCameras");
    engine::SceneObject::create("Victory1", &roots.transform());
    c.prepare(*this);
    Cameras = std::make_unique<BattleCameraManager>(b, *View, nullptr);
    Cameras->Finish();
    Cameras->Update(0.02f);
    const auto& staged = Cameras->LastStaging();
    // Staged is true even when nobody was placed: it says that the staging has run, not that it
    // found anyone. Code that needs a place has to look at Centre, which is empty here.
    EXPECT_TRUE(staged.Staged);
    EXPECT_EQ(staged.PlacedSoldiers, 0);
    EXPECT_FALSE(staged.Centre.has_value());
    // Each case starts a battle of its own, so everything from this one is released before the
    // next Begin.
    Input.reset();
    Cameras.reset();
    View.reset();
    b.Destroy();
    engine::destroy(&roots);
  }
}

}  // namespace
}  // namespace battle_client_test
