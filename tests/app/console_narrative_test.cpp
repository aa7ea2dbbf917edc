// The console lines of a start: one for each step a player meets, none for
// the scenes that only pass between steps, and the realm told apart when
// the client comes back to it.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "app/ConsoleNarrative.h"

namespace app_test {
namespace {

using ZarizadirEzoder::ConsoleNarrative::LineForScene;
using ZarizadirEzoder::ConsoleNarrative::SceneNames;

struct Arrival {
  const char* Scene;
  bool Additive;
};

TEST(ConsoleNarrative, AFirstLaunchToABattleAndBackTellsEachStepOnce) {
  // The scenes a first launch loads, in order, as the executable loads them.
  const std::vector<Arrival> journey = {
      {"Splash", false},       {"LegalServiceCheck", false},
      {"Login", false},        {"Benchmark", true},
      {"Loading", true},       {"Transition", false},
      {"Intro", false},        {"Transition", false},
      {"RealmAndroid", false}, {"Loading", true},
      {"Transition", false},   {"BA_grassland_autumn_LQ", false},
      {"Transition", false},   {"RealmAndroid", false},
  };
  std::vector<std::string> lines;
  bool realmSeen = false;
  for (const Arrival& a : journey) {
    if (std::optional<std::string> line =
            LineForScene(a.Scene, a.Additive, SceneNames{"RealmAndroid", realmSeen}))
      lines.push_back(*line);
    if (std::string(a.Scene) == "RealmAndroid") realmSeen = true;
  }
  ASSERT_EQ(lines.size(), 8u);
  EXPECT_NE(lines[0].find("legal notice"), std::string::npos) << lines[0];
  EXPECT_NE(lines[1].find("legal terms"), std::string::npos) << lines[1];
  EXPECT_NE(lines[2].find("login"), std::string::npos) << lines[2];
  EXPECT_NE(lines[3].find("drawing speed"), std::string::npos) << lines[3];
  EXPECT_NE(lines[4].find("introduction"), std::string::npos) << lines[4];
  EXPECT_NE(lines[5].find("entering the realm"), std::string::npos) << lines[5];
  EXPECT_NE(lines[6].find("battle"), std::string::npos) << lines[6];
  EXPECT_EQ(lines[7], "back in the realm");
}

TEST(ConsoleNarrative, TheRealmIsKnownByTheClientsRealmSceneName) {
  // Another realm scene name: that one is the realm, the usual one is not.
  EXPECT_TRUE(LineForScene("RealmDesktop", false, SceneNames{"RealmDesktop", false}).has_value());
  EXPECT_FALSE(LineForScene("RealmAndroid", false, SceneNames{"RealmDesktop", false}).has_value());
  // Before the client has a realm scene name, no scene is taken for it.
  EXPECT_FALSE(LineForScene("", false, SceneNames{"", false}).has_value());
}

}  // namespace
}  // namespace app_test
