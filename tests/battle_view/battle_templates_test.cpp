// The client's battle settings name a template for every marker, banner and
// effect the battle views instantiate; each loads, carries the nodes and
// components its user looks up, and the real views make their instances of
// them: a banner per unit, the artillery target markers, the scout ring and
// the tutorial's unit marker. A headless picture shows the banners and the
// markers on the battlefield.
#include "hexmarch_source_dir.h"
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "battle/client/ClientBattle.h"
#include "battle/client/UnitIndicator.h"
#include "battle/setup/ClientBattleSetup.h"
#include "battle/setup/VectorHelpers.h"
#include "battle/sim/ArmyModel.h"
#include "battle/sim/BattleSimulation.h"
#include "battle/sim/UnitModel.h"
#include "battle/view/ArmyView.h"
#include "battle/view/UnitView.h"
#include "engine/core/prefab.h"
#include "engine/core/random.h"
#include "engine/core/screen.h"
#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/projector.h"
#include "engine/render/renderer.h"
#include "engine/render/shader.h"
#include "engine/render/texture.h"
#include "engine/testing/golden_picture.h"
#include "engine/testing/render_test_helper.h"
#include "tests/battle/battle_fixture.h"
#include "tests/battle_view/battle_view_fixture.h"

namespace battle_view_test {
namespace {

using namespace ZarizadirEzoder;
using namespace VozazaradAderaz;
using Template = ClientBattleSetup::Template;

const char* const kBannerParts[] = {"BA_banner_pole", "BA_banner_flag", "BA_banner_pennant", "BA_banner_pennant02"};

// Every template field of the settings, by name.
struct Templates {
  template <class T>
  void operator()(std::string_view, T&) {}
  void operator()(std::string_view name, Template& t) { fields.emplace_back(std::string(name), &t); }
  std::vector<std::pair<std::string, Template*>> fields;
};

// The client's battle settings for one test.
struct RealSettings {
  RealSettings() {
    auto asset = engine::Resources::load<engine::Prefab>("Battle/ClientBattleSettings");
    if (asset) ClientBattle::BattleSettings = engine::instantiate(*asset)->get_component<ClientBattleSetup>();
    settings = ClientBattle::BattleSettings.get();
  }
  ~RealSettings() { ClientBattle::BattleSettings = nullptr; }
  ClientBattleSetup* settings = nullptr;
};

// The ground markers: each a projector whose material throws a picture.
bool IsGroundMarker(const std::string& field) {
  static const std::set<std::string> markers = {
      "SelectedUnitIconMoldex", "SelectedUnitRangeEnemyIconMoldex", "HighlightedUnitIconMoldex",
      "TutorialIndicateUnitIconMoldex", "BallistaTargetPositionMoldex", "MangonelTargetPositionMoldex",
      "TrebuchetTargetPositionMoldex", "TargetedPositionInvalidMoldex", "RangeMarkerIconMoldex",
      "RangeMarkerCrossbowIconMoldex", "TargetedUnitValidIconMoldex", "ChargingUnitIconMoldex",
      "ScoutRingFriendlyMoldex", "ScoutRingEnemyMoldex"};
  return markers.contains(field);
}

engine::Color FlagColour(engine::Transform& banner) {
  engine::Transform* flag = banner.find("BA_banner_flag");
  auto* renderer = flag ? flag->scene_object()->get_component<engine::Renderer>() : nullptr;
  if (!renderer) return engine::Color::clear();
  if (renderer->has_instance(0)) return renderer->material()->get_color("_Color");
  auto shared = renderer->shared_material();
  return shared ? shared->get_color("_Color") : engine::Color::clear();
}

bool Same(engine::Color a, engine::Color b) {
  return std::abs(a.r - b.r) < 1e-3f && std::abs(a.g - b.g) < 1e-3f && std::abs(a.b - b.b) < 1e-3f;
}

// The instance of a template under a group (named after the template's root).
engine::SceneObject* InstanceUnder(engine::Transform* group, const std::string& name) {
  if (!group) return nullptr;
  for (int i = 0; i < group->child_count(); ++i) {
    engine::Transform* child = group->get_child(i);
    const std::string n = child->scene_object()->name();
    if (n == name || n == name + "(Clone)") return child->scene_object();
  }
  return nullptr;
}

TEST(BattleTemplates, EveryTemplateOfTheSettingsLoadsWithWhatItsUserLooksUp) {
  ViewWorld w;
  RealSettings real;
  ASSERT_NE(real.settings, nullptr);
  Templates templates;
  real.settings->visit(templates);
  ASSERT_FALSE(templates.fields.empty());
  std::map<std::string, engine::Color> flagColours;
  for (auto& [field, ref] : templates.fields) {
    SCOPED_TRACE(field);
    ASSERT_TRUE(*ref) << "the settings name no template";
    engine::SceneObject* instance = engine::instantiate(**ref);
    ASSERT_NE(instance, nullptr);
    if (IsGroundMarker(field)) {
      auto* projector = instance->find_component_below<engine::Projector>(true);
      ASSERT_NE(projector, nullptr) << "a ground marker throws its picture with a projector";
      ASSERT_TRUE(projector->material);
      ASSERT_NE(projector->material->shader(), nullptr);
      // The plain projector throws its texture in its colour (the charge marker has a shader of its own).
      if (projector->material->shader()->name() == "Engine/Projector") {
        EXPECT_TRUE(projector->material->main_texture()) << "the marker's picture";
        EXPECT_GT(projector->material->get_color("_Color").a, 0) << "a visible colour";
      }
    }
    if (field.starts_with("Banner")) {
      for (const char* part : kBannerParts) {
        engine::Transform* node = instance->transform().find(part);
        ASSERT_NE(node, nullptr) << part;
        auto* renderer = node->scene_object()->get_component<engine::MeshRenderer>();
        ASSERT_NE(renderer, nullptr) << part;
        EXPECT_NE(renderer->mesh(), nullptr) << part;
        EXPECT_TRUE(renderer->shared_material()) << part;
      }
      flagColours[field] = FlagColour(instance->transform());
    }
    engine::destroy_now(instance);
  }
  // Six kinds of banner, each left and right, light and dark: each flag its own colour.
  ASSERT_EQ(flagColours.size(), 24u);
  for (auto a = flagColours.begin(); a != flagColours.end(); ++a)
    for (auto b = std::next(a); b != flagColours.end(); ++b)
      EXPECT_FALSE(Same(a->second, b->second)) << a->first << " and " << b->first << " share a flag colour";
}

// The flag colour of a banner template named by its kind and variant.
engine::Color TemplateFlag(const std::string& kind, const std::string& variant) {
  auto asset = engine::Resources::load<engine::Prefab>("Battle/Banners/Banner" + kind + variant);
  return asset ? FlagColour(asset->root()->transform()) : engine::Color::clear();
}

TEST(BattleTemplates, EveryUnitCarriesTheBannerOfItsKindAndSideWithPennantsForItsPower) {
  for (const bool rotated : {false, true}) {
    SCOPED_TRACE(rotated ? "rotated view" : "unrotated view");
    ViewWorld w;
    RealSettings real;
    auto sim = MakeMission();
    auto view = MakeView(*sim, rotated);
    view->FramestepUpdate(false, 0);
    // Both armies' colours are dark enough for the light banners.
    struct Case {
      UnitType type;
      const char* kind;
    };
    const Case cases[] = {{UnitType::KnightsCavalry, "Cavalry"}, {UnitType::LightCavalry, "Cavalry"},
                          {UnitType::LongbowArchers, "Ranged"}, {UnitType::Crossbowmen, "Ranged"},
                          {UnitType::JavelinThrowers, "Javelin"}};
    std::set<float> seen;
    int banners = 0;
    for (ArmyView* army : {view->LeftArmy(), view->RightArmy()}) {
      const bool leftOnScreen = (army == view->LeftArmy()) != rotated;
      for (auto& unit : army->Units()) {
        SCOPED_TRACE(unit->Model().UniqueID);
        engine::Transform* banner = unit->Banner();
        ASSERT_NE(banner, nullptr) << "every unit has a banner";
        ++banners;
        EXPECT_EQ(banner->scene_object()->name(), "Banner_" + std::to_string(unit->Model().UniqueID));
        for (const char* part : kBannerParts) EXPECT_NE(banner->find(part), nullptr) << part;
        EXPECT_FLOAT_EQ(banner->find("BA_banner_pole")->local_position().y, -0.9f) << "lowered";
        EXPECT_FALSE(banner->find("BA_banner_pennant")->scene_object()->self_active());
        EXPECT_FALSE(banner->find("BA_banner_pennant02")->scene_object()->self_active());
        const engine::Color flag = FlagColour(*banner);
        seen.insert(flag.r * 7 + flag.g * 3 + flag.b);
        for (const Case& c : cases) {
          if (unit->Model().Type != c.type) continue;
          EXPECT_TRUE(Same(flag, TemplateFlag(c.kind, leftOnScreen ? "LeftLight" : "RightLight")))
              << c.kind << " banner on the " << (leftOnScreen ? "left" : "right");
        }
      }
    }
    EXPECT_EQ(banners, static_cast<int>(sim->Battlefield().LeftArmy->Units.size() +
                                        sim->Battlefield().RightArmy->Units.size()));
    EXPECT_GE(seen.size(), 8u) << "kinds and sides differ in colour";

    // A running power raises the pole and shows the power pennant.
    UnitView& unit = *view->LeftArmy()->Units()[0];
    unit.Model().CurrentState.ActivePowerType = PowerType::WarCry;
    ++unit.Model().CurrentState.UsedPowerCount;
    view->FramestepUpdate(false, 0);
    EXPECT_FLOAT_EQ(unit.Banner()->find("BA_banner_pole")->local_position().y, 0) << "raised";
    EXPECT_TRUE(unit.Banner()->find("BA_banner_pennant")->scene_object()->self_active());
  }
}

// The flag's material as the unit view left it (its own copy).
engine::Material* FlagMaterial(engine::Transform& banner) {
  engine::Transform* flag = banner.find("BA_banner_flag");
  auto* renderer = flag ? flag->scene_object()->get_component<engine::Renderer>() : nullptr;
  return renderer && renderer->has_instance(0) ? renderer->material() : nullptr;
}

engine::Material* PennantMaterial(engine::Transform& banner, const char* node) {
  engine::Transform* pennant = banner.find(node);
  auto* renderer = pennant ? pennant->scene_object()->get_component<engine::Renderer>() : nullptr;
  return renderer && renderer->has_instance(0) ? renderer->material() : nullptr;
}

TEST(BattleTemplates, TheFlagWavesInItsArmysColourTornAsTheUnitFallsAndPennantsShowThePowerColour) {
  ViewWorld w;
  RealSettings real;
  ASSERT_NE(real.settings, nullptr);
  auto sim = MakeMission();
  auto view = MakeView(*sim);
  for (int i = 0; i < 3; ++i) Frame(w.world, *sim, *view);
  for (ArmyView* army : {view->LeftArmy(), view->RightArmy()}) {
    const float side = army == view->LeftArmy() ? 1.0f : -1.0f;
    for (auto& unit : army->Units()) {
      SCOPED_TRACE(unit->Model().UniqueID);
      ASSERT_NE(unit->Banner(), nullptr);
      engine::Material* flag = FlagMaterial(*unit->Banner());
      ASSERT_NE(flag, nullptr) << "the unit view colours its own copy of the flag's material";
      ASSERT_NE(flag->shader(), nullptr);
      // The shader declares what the view sets, or the values would not reach the picture.
      for (const char* property : {"_Colour", "_TornIntens", "_TornInvert", "_mTime"})
        EXPECT_TRUE(flag->shader()->has_property(property)) << flag->shader()->name() << " lacks " << property;
      EXPECT_TRUE(Same(flag->get_color("_Colour"), army->Colour)) << "the flag in the army's colour";
      if (unit->Model().AliveFraction() == 1) {
        EXPECT_LT(flag->get_float("_TornIntens"), 0) << "a whole unit's flag is not torn";
      }
      EXPECT_GT(flag->get_float("_mTime"), 0);
      EXPECT_FLOAT_EQ(flag->get_vector("_TornInvert").x, side);
      for (const char* node : {"BA_banner_pennant", "BA_banner_pennant02"}) {
        engine::Material* pennant = PennantMaterial(*unit->Banner(), node);
        ASSERT_NE(pennant, nullptr) << node;
        EXPECT_TRUE(pennant->shader()->has_property("_Colour")) << node;
      }
    }
  }
  // A power in use: the pennant takes its colour, a visible one; a frightened unit's another.
  UnitView& unit = *view->LeftArmy()->Units()[0];
  unit.Model().CurrentState.ActivePowerType = PowerType::WarCry;
  ++unit.Model().CurrentState.UsedPowerCount;
  Frame(w.world, *sim, *view, 0);
  const engine::Color pennant = PennantMaterial(*unit.Banner(), "BA_banner_pennant")->get_color("_Colour");
  EXPECT_TRUE(Same(pennant, real.settings->WarCryColour));
  EXPECT_GT(pennant.a, 0) << "a power colour to see";
  EXPECT_GT(pennant.r + pennant.g + pennant.b, 0.5f) << "a power colour to see";
  // Half the unit fallen: the flag tears.
  auto& alive = unit.Model().AliveSoldiers;
  alive.resize(alive.size() / 2 - 1);
  Frame(w.world, *sim, *view, 0);
  EXPECT_GT(FlagMaterial(*unit.Banner())->get_float("_TornIntens"), 0.3f);
}

// An army of the given units with the scout power.
std::string ScoutArmy() {
  using battle_test::UnitSlot;
  std::vector<UnitSlot> units = {{UnitType::Swordsmen, 0, 0}, {UnitType::LongbowArchers, 1, 0},
                                 {UnitType::Trebuchet, 2, 1}};
  return ai_test::Tiered(battle_test::ArmyText(units, {{PowerType::Scout, 2}}), 2);
}

TEST(BattleTemplates, ArtilleryTargetMarkersScoutRingsAndTheTutorialMarkerAreInstantiated) {
  ViewWorld w;
  RealSettings real;
  ASSERT_NE(real.settings, nullptr);
  MissionOptions o;
  o.right = ScoutArmy();
  o.left = ScoutArmy();
  auto sim = MakeMission(o);
  auto view = MakeView(*sim);
  engine::Transform* group = view->UI3DGroup();
  // Each army has its scout ring, the player's and the enemy's, hidden until the power runs.
  const float scoutSize = static_cast<float>(view->Simulation().RangeSettings.ScoutRadius()) * 16 / 15;
  for (const char* name : {"ScoutRingFriendly", "ScoutRingEnemy"}) {
    SCOPED_TRACE(name);
    engine::SceneObject* ring = InstanceUnder(group, name);
    ASSERT_NE(ring, nullptr);
    EXPECT_FALSE(ring->self_active());
    auto* projector = ring->find_component_below<engine::Projector>(true);
    ASSERT_NE(projector, nullptr);
    EXPECT_FLOAT_EQ(projector->ortho_size, scoutSize);
  }
  // Each trebuchet has its target marker; it shows where the first rock will land.
  engine::SceneObject* marker = InstanceUnder(group, "TrebuchetTargetPosition");
  ASSERT_NE(marker, nullptr);
  EXPECT_FALSE(marker->self_active());
  int frames = 0;
  while (!marker->self_active() && frames++ < 4000 && !Over(*sim)) Frame(w.world, *sim, *view);
  ASSERT_TRUE(marker->self_active()) << "a rock is in the air";
  auto* projector = marker->find_component_below<engine::Projector>(true);
  ASSERT_NE(projector, nullptr);
  const engine::Color c = projector->material->get_color("_Color");
  EXPECT_TRUE(Same(c, real.settings->ArtilleryTargetedPositionColourNormal) ||
              Same(c, real.settings->ArtilleryTargetedPositionColourScout));
  EXPECT_GT(c.a, 0);

  // The tutorial's ground marker under a unit.
  auto& holder = engine::SceneObject::create("UI3DGroup");
  engine::SceneObject* icon =
      UnitIndicator::InitialiseUnitIcon(real.settings->TutorialIndicateUnitIconMoldex.get(), &holder);
  ASSERT_NE(icon, nullptr);
  EXPECT_EQ(icon->transform().parent(), &holder.transform());
  EXPECT_FALSE(icon->self_active());
  EXPECT_NE(icon->find_component_below<engine::Projector>(true), nullptr);
}

// The banners over the enemy's front, the player's trebuchet's target marker
// on the ground there, the scout ring round an enemy unit and the tutorial's
// marker under another: drawn
// headless with the client's battle settings.
TEST(BattleTemplatesPicture, BannersAndGroundMarkers) {
  using engine::testing::RenderTestHelper;
  constexpr int kWidth = 800, kHeight = 450;
  engine::testing::World world;
  RenderTestHelper helper(world, kWidth, kHeight);
  if (!helper.available()) GTEST_SKIP() << "no GL ES 3.0 context";
  engine::Resources::init(HEXMARCH_SOURCE_DIR "/content");
  engine::ProjectSettings::load(HEXMARCH_SOURCE_DIR "/content/settings/project.json");
  engine::Screen::set_size(kWidth, kHeight);
  RealSettings real;
  ASSERT_NE(real.settings, nullptr);
  engine::Camera* camera = BuildBattlefield();
  ASSERT_NE(camera, nullptr);
  engine::Random::init_state(7);
  MissionOptions o;
  o.left = ScoutArmy();
  o.soldiersX = 4;
  o.soldiersY = 2;
  auto sim = MakeMission(o);
  auto view = MakeView(*sim);
  engine::SceneObject* marker = InstanceUnder(view->UI3DGroup(), "TrebuchetTargetPosition");
  ASSERT_NE(marker, nullptr);
  int frames = 0;
  while (!marker->self_active() && frames++ < 4000 && !Over(*sim)) Frame(world, *sim, *view);
  ASSERT_TRUE(marker->self_active());
  // The scout ring drawn round the first enemy unit.
  engine::SceneObject* ring = InstanceUnder(view->UI3DGroup(), "ScoutRingFriendly");
  ASSERT_NE(ring, nullptr);
  const UnitModel& target = *sim->Battlefield().RightArmy->Units[0];
  ring->transform().set_local_position(
      view->LeftArmy()->GetLocalTerrainPosition(VectorHelpers::ToVector3(target.AliveCentrePosition())) +
      ClientBattle::ProjectorOffset);
  ring->set_active(true);
  // The tutorial's marker under the enemy's second unit, placed as the unit indicator places it.
  const UnitModel& pointed = *sim->Battlefield().RightArmy->Units[1];
  engine::SceneObject* tutorial = UnitIndicator::InitialiseUnitIcon(
      real.settings->TutorialIndicateUnitIconMoldex.get(), view->UI3DGroup()->scene_object());
  ASSERT_NE(tutorial, nullptr);
  tutorial->transform().set_local_position(
      view->RightArmy()->GetLocalTerrainPosition(VectorHelpers::ToVector3(pointed.AliveCentrePosition())) +
      ProjectedIconOffset);
  tutorial->set_active(true);
  // The enemy's front: the ring, the rock's landing point, the tutorial's marker and the banners there.
  engine::Bounds box(view->GlobalPosition(VectorHelpers::ToVector3(target.AliveCentrePosition())), {});
  box.grow_to_include(view->GlobalPosition(VectorHelpers::ToVector3(pointed.AliveCentrePosition())));
  engine::Vector3 landing = marker->transform().position();
  landing.y = 0;
  box.grow_to_include(landing);
  box.extents = box.extents + engine::Vector3{6, 0, 6};
  FrameBox(*camera, *view, box);
  const engine::Image image = helper.render();
  RenderTestHelper::save(image, "battle_banners_and_markers");
  engine::testing::expect_matches_kept_picture(
      image, engine::testing::kept_picture("battle_view", "battle_banners_and_markers"), 3);
  // The flags show in their own colours: a light cavalry-blue or archer-purple flag is on screen.
  int flagPixels = 0;
  for (int y = 0; y < image.height; ++y)
    for (int x = 0; x < image.width; ++x) {
      const auto p = image.pixel(x, y);
      flagPixels += p[2] > 150 && p[0] > 110 && p[1] < p[2] - 40;
    }
  EXPECT_GT(flagPixels, 30) << "banner flags are drawn";
}

// The player's front line close up, its army in gold and the enemy's in
// purple: each flag in its army's colour (the gold army's banners are the dark
// ones), the first unit's flag torn with half its soldiers fallen, the second
// carrying the war cry's pennant.
TEST(BattleTemplatesPicture, FlagsInTheirArmysColours) {
  using engine::testing::RenderTestHelper;
  constexpr int kWidth = 800, kHeight = 450;
  engine::testing::World world;
  RenderTestHelper helper(world, kWidth, kHeight);
  if (!helper.available()) GTEST_SKIP() << "no GL ES 3.0 context";
  engine::Resources::init(HEXMARCH_SOURCE_DIR "/content");
  engine::ProjectSettings::load(HEXMARCH_SOURCE_DIR "/content/settings/project.json");
  engine::Screen::set_size(kWidth, kHeight);
  RealSettings real;
  ASSERT_NE(real.settings, nullptr);
  engine::Camera* camera = BuildBattlefield();
  ASSERT_NE(camera, nullptr);
  engine::Random::init_state(7);
  MissionOptions o;
  o.soldiersX = 4;
  o.soldiersY = 2;
  auto sim = MakeMission(o);
  const engine::Color gold{0.95f, 0.55f, 0.05f, 1}, purple{0.55f, 0.1f, 0.75f, 1};
  BattlefieldView view(false, SeasonType::Summer, sim->Battlefield(), SideType::Left, nullptr, nullptr, gold,
                       engine::Color(0.85f, 0.15f, 0.1f, 1), purple, engine::Color(0.15f, 0.25f, 0.9f, 1), nullptr,
                       &ClientBattle::SceneRecord);
  for (int i = 0; i < 3; ++i) Frame(world, *sim, view, 0);
  UnitView& torn = *view.LeftArmy()->Units()[0];
  auto& alive = torn.Model().AliveSoldiers;
  alive.resize(alive.size() / 2 - 1);
  UnitView& crying = *view.LeftArmy()->Units()[1];
  crying.Model().CurrentState.ActivePowerType = PowerType::WarCry;
  ++crying.Model().CurrentState.UsedPowerCount;
  for (int i = 0; i < 3; ++i) Frame(world, *sim, view, 0);
  ASSERT_TRUE(Same(FlagMaterial(*torn.Banner())->get_color("_Colour"), gold));
  ASSERT_GT(FlagMaterial(*torn.Banner())->get_float("_TornIntens"), 0.3f);
  engine::Bounds box(torn.Banner()->position(), {});
  box.grow_to_include(crying.Banner()->position());
  box.extents = box.extents + engine::Vector3{4, 0, 6};
  FrameBox(*camera, view, box);
  const engine::Image image = helper.render();
  RenderTestHelper::save(image, "battle_flags_in_army_colours");
  engine::testing::expect_matches_kept_picture(
      image, engine::testing::kept_picture("battle_view", "battle_flags_in_army_colours"), 3);
  // The gold flags are on screen (the shaded cloth's folds darken it by up to a sixth).
  int goldPixels = 0;
  for (int y = 0; y < image.height; ++y)
    for (int x = 0; x < image.width; ++x) {
      const auto p = image.pixel(x, y);
      goldPixels += p[0] > 170 && p[1] > 85 && p[1] < p[0] * 0.7 && p[2] < 60;
    }
  EXPECT_GT(goldPixels, 200) << "the flags are drawn in their army's colour";
}

}  // namespace
}  // namespace battle_view_test
