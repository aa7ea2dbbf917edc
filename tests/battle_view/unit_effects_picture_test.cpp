// The unit effects drawn headless over a mission: the player's (red) unit
// charging with its arrow icon on the ground just after its charge hit and
// the label naming the charge's strength popping up over it,
// the blue unit it charged burning (charred cloth, flames on the soldiers'
// backs), and the blue unit beside it swarmed by bees (the burst and the
// cloud over it). Drawn with the client's battle settings. The picture is
// kept in tests/fixtures/battle_view (HEXMARCH_UPDATE_PICTURES=1 writes
// it anew).
#include "hexmarch_source_dir.h"
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "battle/client/ClientBattle.h"
#include "battle/setup/ClientBattleSetup.h"
#include "battle/sim/SoldierModel.h"
#include "battle/sim/UnitModel.h"
#include "battle/view/ArmyView.h"
#include "battle/view/SoldierView.h"
#include "battle/view/UnitView.h"
#include "engine/core/layers.h"
#include "engine/core/prefab.h"
#include "engine/core/random.h"
#include "engine/core/screen.h"
#include "engine/physics/collider.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/mesh.h"
#include "engine/render/projector.h"
#include "engine/render/renderer.h"
#include "engine/render/texture.h"
#include "engine/testing/golden_picture.h"
#include "engine/testing/render_test_helper.h"
#include "engine/ui/font.h"
#include "engine/ui/label.h"
#include "engine/ui/sprite.h"
#include "engine/ui/test_driver.h"
#include "shell/ClientComponent.h"
#include "tests/shell/client_fixture.h"
#include "tests/battle_view/battle_view_fixture.h"

namespace battle_view_test {
namespace {

using engine::testing::RenderTestHelper;
using namespace ZarizadirEzoder;
using namespace VozazaradAderaz;
constexpr int kWidth = 400, kHeight = 225;

void CheckKept(const engine::Image& image, const std::string& name) {
  RenderTestHelper::save(image, name);
  engine::testing::expect_matches_kept_picture(image, engine::testing::kept_picture("battle_view", name),
                                               3);
}

// Orange: flames and glowing embers (unlike the red cloth, green well above blue).
int FirePixels(const engine::Image& image) {
  int n = 0;
  for (int y = 0; y < image.height; ++y)
    for (int x = 0; x < image.width; ++x) {
      const auto p = image.pixel(x, y);
      n += p[0] > 150 && p[0] > p[1] + 40 && p[1] > p[2] + 30 && p[2] < 100;
    }
  return n;
}

// Dark specks over the green field: bees.
int BeePixels(const engine::Image& image) {
  int n = 0;
  for (int y = 0; y < image.height; ++y)
    for (int x = 0; x < image.width; ++x) {
      const auto p = image.pixel(x, y);
      n += p[0] < 60 && p[1] < 60 && p[2] < 40;
    }
  return n;
}

// The client's texts name the charge; the interface draws over the field.
class UnitEffectsPicture : public client_test::ClientFixture {};

TEST_F(UnitEffectsPicture, BurningChargedAndSwarmedUnits) {
  engine::testing::World& world = this->world();
  engine::ProjectSettings::load(HEXMARCH_SOURCE_DIR "/content/settings/project.json");
  engine::Screen::set_size(kWidth, kHeight);
  engine::ui::UiTestDriver ui(kWidth, kHeight, [&] { world.frame(1.0 / 25); });
  if (!ui.can_render()) GTEST_SKIP() << "no GL ES 3.0 context";
  Client::Instance();
  BattlefieldView::ClientlessQuality = nullptr;
  // The charge label's templates in the interface.
  ClientComponent::UIRoot = &ui.root().transform();
  engine::SceneObject& hud = ui.add_object("Battle HUD");
  engine::SceneObject& labelTemplate = ui.add_object("ChargeBoostIcon", &hud);
  auto& label = labelTemplate.add_component<engine::ui::Label>();
  label.font = engine::Resources::load<engine::ui::Font>("Fonts/MainBold");
  label.font_size = 18;
  label.effect = engine::ui::Effect::outline;
  labelTemplate.set_active(false);
  engine::SceneObject& border = ui.add_object("ChargeBoostBorder", &hud);
  border.add_component<engine::ui::Sprite>();
  border.set_active(false);
  auto settingsAsset = engine::Resources::load<engine::Prefab>("Battle/ClientBattleSettings");
  ASSERT_TRUE(settingsAsset);
  ClientBattle::BattleSettings = engine::instantiate(*settingsAsset)->get_component<ClientBattleSetup>();

  engine::Camera* main = BuildBattlefield();
  ASSERT_NE(main, nullptr);
  engine::Camera& camera = *main;

  engine::Random::init_state(7);
  MissionOptions small;
  small.soldiersX = 4;
  small.soldiersY = 2;
  auto sim = MakeMission(small);
  auto view = MakeView(*sim);
  // Just after a charge of the player's has hit.
  auto hit = [&]() -> UnitView* {
    for (auto& unit : view->LeftArmy()->Units()) {
      engine::SceneObject* icon = unit->ChargingIcon();
      auto* projector = icon ? icon->find_component_below<engine::Projector>(true) : nullptr;
      if (projector && projector->material && projector->material->get_float("_Strength") < 0.97f &&
          sim->Battlefield().GetUnit(unit->Model().CurrentState.Enemy))
        return unit.get();
    }
    return nullptr;
  };
  int32_t frames = 0;
  while (!hit() && !Over(*sim) && frames++ < 8000) Frame(world, *sim, *view);
  UnitView* charger = hit();
  ASSERT_NE(charger, nullptr) << "a charge of the player's hits";

  // The charged unit burns, the blue unit nearest to it is swarmed; the
  // battle holds still meanwhile.
  UnitView* burning = view->GetUnit(charger->Model().CurrentState.Enemy);
  ASSERT_NE(burning, nullptr);
  UnitView* swarmed = nullptr;
  float best = 1e9f;
  for (auto& unit : view->RightArmy()->Units()) {
    if (unit.get() == burning || !unit->Model().IsAlive()) continue;
    const float d = (unit->CentrePosition - burning->CentrePosition).magnitude();
    if (d < best) best = d, swarmed = unit.get();
  }
  ASSERT_NE(swarmed, nullptr);
  ClientBattle::BattleSettings->ManOnFireBrightContrastTime.z = 0.3f;
  for (auto& soldier : burning->Soldiers())
    if (soldier->Model() && soldier->Model()->IsAlive()) {
      soldier->Model()->CurrentState.IsOnFire = true;
      soldier->PlayAnimation(Category::LocomoMeleeIdle, 0, 1, false);
    }
  auto& swarm = swarmed->Model().CurrentState;
  swarm.ActivePowerType = PowerType::Swarm;
  swarm.ActivePowerTimeLeft = Fixed32(12);
  Frame(world, *sim, *view, 0);
  swarm.ActivePowerTimeLeft = Fixed32(10.9f);
  for (int i = 0; i < 8; ++i) Frame(world, *sim, *view, 0);
  ASSERT_NE(swarmed->SwarmBees(), nullptr);
  ASSERT_NE(charger->ChargingIcon(), nullptr) << "the icon still shows";

  // The battle's framing of the charger, the charged and the swarmed unit.
  engine::Bounds close(charger->CentrePosition, {});
  close.grow_to_include(burning->CentrePosition);
  close.grow_to_include(swarmed->CentrePosition);
  close.extents = close.extents + engine::Vector3{3, 0, 3};
  FrameBox(camera, *view, close);
  // The label follows the new view.
  Frame(world, *sim, *view, 0);
  for (engine::Camera* other : engine::find_all<engine::Camera>())
    if (other != &camera) other->clear_mode = engine::CameraClear::depth_only;
  ASSERT_NE(charger->ChargeBoostLabel(), nullptr);
  auto* shown = charger->ChargeBoostLabel()->get_component<engine::ui::Label>();
  EXPECT_FALSE(shown->text.empty()) << "the label names the charge";
  const engine::Image image = ui.render();
  CheckKept(image, "battle_burning_charge_swarm");
  EXPECT_GT(FirePixels(image), 40) << "the burning unit glows";
  EXPECT_GT(BeePixels(image), 20) << "the bees are over the swarmed unit";
  // The charge icon shows on the ground: drawn without it, fewer pixels are light.
  charger->ChargingIcon()->set_active(false);
  const engine::Image noIcon = ui.render();
  int lighter = 0;
  for (int y = 0; y < image.height; ++y)
    for (int x = 0; x < image.width; ++x) lighter += image.pixel(x, y)[1] > noIcon.pixel(x, y)[1] + 30;
  EXPECT_GT(lighter, 20) << "the arrow shows on the ground";
  ClientBattle::BattleSettings = nullptr;
  ClientComponent::UIRoot = nullptr;
}

}  // namespace
}  // namespace battle_view_test
