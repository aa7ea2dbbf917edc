// The battlefield's wind: the season named by the battle camera node, the
// season's gusts from the battle's wind settings, and the view stepping it.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <string>
#include <variant>

#include "battle/client/ClientBattle.h"
#include "battle/setup/ClientBattleSetup.h"
#include "battle/view/BattlefieldView.h"
#include "battle/view/BattlefieldWind.h"
#include "engine/core/object.h"
#include "engine/render/material.h"
#include "realm/client/settings/ClientSceneSetups.h"
#include "tests/battle_view/battle_view_fixture.h"
#include "tests/shell/client_fixture.h"

namespace battle_client_test {
namespace {

using namespace ZarizadirEzoder;

// Checks how the battlefield view picks its season from the scene's camera nodes and how it drives
// the wind, reading results from the view and from the global shader values. The nodes have to
// exist before MakeView, because the season is settled by the time the view is returned. After
// that a world frame supplies the time and FramestepUpdate moves the wind on. Season and wind
// settings are static and shared with other tests, so the fixture saves the settings and puts them
// back.
float GlobalFloat(const char* name) {
  const auto* value = engine::detail::global_shader_value(name);
  return value && std::holds_alternative<float>(*value) ? std::get<float>(*value) : -1.0f;
}

// A missing value, or one of another type, comes back as all -1. Zero would not do as the marker,
// because a wind at rest is expected to publish exactly that.
engine::Vector4 WindForce() {
  const auto* value = engine::detail::global_shader_value("_WindForce");
  return value && std::holds_alternative<engine::Vector4>(*value) ? std::get<engine::Vector4>(*value)
                                                                  : engine::Vector4(-1, -1, -1, -1);
}

class BattlefieldWindTest : public client_test::ClientFixture {
 protected:
  void SetUp() override {
    ClientFixture::SetUp();
    ClientBattle::CreateSetup();
    // Starts from None, so a season found later must come from the test or the view and not from
    // an earlier test.
    ClientBattle::Season = SeasonType::None;
    const ClientBattleWindSetup& gusts = *ClientBattle::BattleWindSettings.get();
    // Saved in the order autumn, spring, summer, winter; TearDown relies on the same indexes.
    m_gusts = {gusts.Autumn, gusts.Spring, gusts.Summer, gusts.Winter};
    m_macroScale = ClientBattle::WindSettings.get()->WindMacroScale;
    m_strength = ClientBattle::WindSettings.get()->WindStrength;
  }
  void TearDown() override {
    // The settings live for the run: put back what a test changed.
    ClientBattleWindSetup& gusts = *ClientBattle::BattleWindSettings.get();
    gusts.Autumn = m_gusts[0];
    gusts.Spring = m_gusts[1];
    gusts.Summer = m_gusts[2];
    gusts.Winter = m_gusts[3];
    ClientBattle::WindSettings.get()->WindMacroScale = m_macroScale;
    ClientBattle::WindSettings.get()->WindStrength = m_strength;
    ClientBattle::Season = SeasonType::None;
    // The view was made from the simulation, so it goes first, and both go before the base
    // tear-down.
    View.reset();
    Simulation.reset();
    ClientFixture::TearDown();
  }
  // To make a second view, reset View and then Simulation first: the assignment below frees the
  // old simulation while an old view would still exist.
  BattlefieldView& MakeView() {
    Simulation = battle_view_test::MakeMission();
    View = battle_view_test::MakeView(*Simulation);
    return *View;
  }

  // Declared before View so that the default destruction order also ends the view first.
  std::unique_ptr<VozazaradAderaz::BattleSimulation> Simulation;
  std::unique_ptr<BattlefieldView> View;

 private:
  std::array<engine::Vector4, 4> m_gusts;
  float m_macroScale = 0, m_strength = 0;
};

TEST_F(BattlefieldWindTest, TheCameraNodeNamesTheSeasonByTheFirstWordInAutumnSpringSummerWinterOrder) {
  struct Case {
    const char* name;
    SeasonType season;
  };
  // Words are matched anywhere in the name and by exact case: "winterspring" counts although the
  // words run together, while "Summer" with a capital gives no season.
  const Case cases[] = {
      {"BA_Camera_winter", SeasonType::Winter},
      {"BA_Camera_spring", SeasonType::Spring},
      // Both words: autumn is tested before summer, spring before winter.
      {"BA_Camera_summer_autumn", SeasonType::Autumn},
      {"BA_Camera_winterspring", SeasonType::Spring},
      {"BA_Camera", SeasonType::None},
      {"BA_Camera_Summer", SeasonType::None},
  };
  for (const Case& c : cases) EXPECT_EQ(BattleCameraSeason(c.name), c.season) << c.name;
}

TEST_F(BattlefieldWindTest, TheShippedAssetGivesTheFourSeasonsTheirDefaultGusts) {
  const ClientBattleWindSetup* gusts = ClientBattle::BattleWindSettings.get();
  ASSERT_NE(gusts, nullptr);
  // The last two numbers bound the length of a gust in seconds, so autumn gusts last from 0.5 to 2
  // s. The next test makes the two equal to fix the length.
  EXPECT_EQ(gusts->Autumn, engine::Vector4(1, 45, 0.5f, 2));
  EXPECT_EQ(gusts->Spring, engine::Vector4(0.7f, 35, 0.5f, 3));
  EXPECT_EQ(gusts->Summer, engine::Vector4(0.5f, 25, 0.5f, 2));
  EXPECT_EQ(gusts->Winter, engine::Vector4(1.5f, 45, 0.5f, 3));
  EXPECT_EQ(gusts->Gust(SeasonType::Winter), &gusts->Winter);
  // Null stands for "no gusts" and has to be checked before use.
  EXPECT_EQ(gusts->Gust(SeasonType::None), nullptr);
}

TEST_F(BattlefieldWindTest, TheViewTakesTheCameraSeasonsGustsAndStepsTheWindEveryFrame) {
  // A winter gust of a fixed 7 s with no change of heading tells the set
  // used from the others.
  ClientBattle::BattleWindSettings.get()->Winter = {1.5f, 0, 7, 7};
  ClientBattle::WindSettings.get()->WindMacroScale = 2;
  ClientBattle::WindSettings.get()->WindStrength = 10;
  // An ordinary object comes first, so the season cannot simply be taken from the first object in
  // the scene. The summer camera below must lose to the winter one created before it.
  engine::SceneObject::create("Ground");
  engine::SceneObject::create("BA_Camera_winter");
  engine::SceneObject::create("BA_Camera_summer");

  BattlefieldView& view = MakeView();
  EXPECT_EQ(ClientBattle::Season, SeasonType::Winter) << "the first camera node decides";
  // The macro scale is published as a thousandth of the setting, 2 becoming 0.002, while the
  // strength of 10 goes out unchanged.
  EXPECT_FLOAT_EQ(GlobalFloat("_WindMacroScale"), 0.002f);
  EXPECT_FLOAT_EQ(GlobalFloat("_WindStrength"), 10);
  EXPECT_FLOAT_EQ(view.BattleWind().GustLength(), 0) << "no gust before the first step";

  world().frame(0.02);  // the wind steps with the frame's time
  // The time argument is 0, so the wind can only have moved on by the world's frame time.
  view.FramestepUpdate(false, 0);
  EXPECT_FLOAT_EQ(view.BattleWind().GustLength(), 7) << "the first step starts a winter gust";
  EXPECT_FLOAT_EQ(view.BattleWind().TargetHeading(), 0);
  // Just an upper bound is checked, since the strength may vary below the 1.5 set above.
  EXPECT_LE(view.BattleWind().TargetMagnitude(), 1.5f);
  const float left = view.BattleWind().GustTimeLeft();
  view.FramestepUpdate(false, 0);
  // The gust lasts 7 s and hardly any time has passed, so no new gust can begin here and push the
  // time left back up.
  EXPECT_LE(view.BattleWind().GustTimeLeft(), left) << "each frame step runs the wind";
  const engine::Vector3 force = view.BattleWind().Force();
  EXPECT_EQ(WindForce(), engine::Vector4(force.x, force.y, force.z, 0));
}

TEST_F(BattlefieldWindTest, WithoutASeasonOnTheFirstCameraNodeTheWindStaysAtRest) {
  struct Case {
    const char* first;
    const char* second;
  };
  // Three ways to have no season: no node at all, a first camera node without a season word, where
  // the autumn on the second is not consulted, and a name that lacks the "BA_Camera" part.
  const Case cases[] = {{nullptr, nullptr}, {"BA_Camera_rig", "BA_Camera_autumn"}, {"Camera_autumn", nullptr}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.first ? c.first : "no camera node");
    engine::SceneObject* first = c.first ? &engine::SceneObject::create(c.first) : nullptr;
    engine::SceneObject* second = c.second ? &engine::SceneObject::create(c.second) : nullptr;
    // Set to Spring and not None, so that a view which reset the season would be noticed. It also
    // shows that the wind ignores this value: spring has gusts in the settings, yet the force
    // stays zero.
    ClientBattle::Season = SeasonType::Spring;
    BattlefieldView& view = MakeView();
    EXPECT_EQ(ClientBattle::Season, SeasonType::Spring) << "the season is left as it was";
    // A wind with a season starts its gust on the first step, so five steps are ample to reveal
    // one.
    for (int i = 0; i < 5; ++i) {
      world().frame(0.02);
      view.FramestepUpdate(false, 0);
    }
    EXPECT_EQ(view.BattleWind().Force(), engine::Vector3(0, 0, 0));
    EXPECT_EQ(WindForce(), engine::Vector4(0, 0, 0, 0));
    // The view goes before its simulation, and then the nodes are destroyed at once, so the next
    // case does not find this one's cameras.
    View.reset();
    Simulation.reset();
    if (first) engine::destroy_now(*first);
    if (second) engine::destroy_now(*second);
  }
}

}  // namespace
}  // namespace battle_client_test
