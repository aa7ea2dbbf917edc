/*
 * Checks the three ways of finding a mission: by difficulty slot, by index and by name. They share
 * one rule: whatever can't be found gives a null pointer. The fixture installs the mission lists
 * in the realm's settings, and ReadSlots then sets the slots from text. Results point into those
 * lists, so some checks compare addresses instead of names.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "quests/client/ClientRealmMissions.h"
#include "base/TextReader.h"
#include "tests/support/grid_builder.h"

namespace {

using namespace ZarizadirEzoder;

std::unique_ptr<BattleSystemSetup::MissionSetup> Mission(std::string name) {
  auto mission = std::make_unique<BattleSystemSetup::MissionSetup>();
  mission->Name = std::move(name);
  return mission;
}

// Builds the list by pushing, since unique_ptr elements can't be copied out of a braced list.
std::vector<std::unique_ptr<BattleSystemSetup::MissionSetup>> Missions(std::vector<std::string> names) {
  std::vector<std::unique_ptr<BattleSystemSetup::MissionSetup>> list;
  for (auto& name : names) list.push_back(Mission(std::move(name)));
  return list;
}

class ClientMissions : public ::testing::Test {
 protected:
  void SetUp() override {
    realm = testing_realm::GridBuilder::Blank(4, 4);
    realm.State->Settings = std::make_unique<BattleSystemSetup>();
    // River stands in both lists so that the search order can be tested; Winter Siege is special
    // only.
    realm.State->Settings->Missions = Missions({"Hill Fort", "River", "Marsh"});
    realm.State->Settings->SpecialMissions = Missions({"Winter Siege", "River"});
  }
  // Three slot indices, three empty timers, the active mission type.
  void ReadSlots(ClientRealmMissions& missions, const std::string& indices) {
    StringTextReader reader(indices + " 0 0 0 0 0 0 0 0 0 0 0 0 0 ");
    missions.Initialise(&reader);
  }
  // Turns a null mission and an unset name into the same text, so a failed lookup shows up as a
  // mismatch instead of a null dereference.
  static std::string NameOf(const BattleSystemSetup::MissionSetup* mission) {
    return mission && mission->Name ? *mission->Name : std::string("<none>");
  }
  testing_realm::TestRealm realm;
};

TEST_F(ClientMissions, SlotsPointIntoTheMissions) {
  ClientRealmMissions missions(realm.State.get());
  // A fresh record has every slot at the first mission.
  EXPECT_EQ(NameOf(missions.GetMission(MissionType::Brutal)), "Hill Fort");

  // Negative and past-the-end slot indices from the state text give none.
  ReadSlots(missions, "2 -1 3");
  EXPECT_EQ(NameOf(missions.GetMission(MissionType::Normal)), "Marsh");
  EXPECT_EQ(missions.GetMission(MissionType::Challenging), nullptr);
  EXPECT_EQ(missions.GetMission(MissionType::Brutal), nullptr);

  // Challenging goes from none back to a mission, so an earlier bad index must not stick.
  ReadSlots(missions, "1 0 -7");
  EXPECT_EQ(NameOf(missions.GetMission(MissionType::Normal)), "River");
  EXPECT_EQ(NameOf(missions.GetMission(MissionType::Challenging)), "Hill Fort");
  EXPECT_EQ(missions.GetMission(MissionType::Brutal), nullptr);
}

TEST_F(ClientMissions, ByIndexAndCount) {
  ClientRealmMissions missions(realm.State.get());
  EXPECT_EQ(missions.GetMissionCount(), 3);
  struct Case {
    int32_t index;
    const char* name;
  };
  // Covers both valid ends, 0 and 2, and the first index outside on each side.
  for (const Case& c : std::vector<Case>{{0, "Hill Fort"}, {2, "Marsh"}, {-1, "<none>"}, {3, "<none>"}}) {
    SCOPED_TRACE(c.index);
    EXPECT_EQ(NameOf(missions.GetMission(c.index)), c.name);
  }
}

TEST_F(ClientMissions, ByNameSearchesMissionsThenSpecialMissions) {
  ClientRealmMissions missions(realm.State.get());
  const auto& settings = *realm.State->Settings;
  // A name in both lists is the one in the missions.
  EXPECT_EQ(missions.GetMission(std::string_view("River")), (*settings.Missions)[1].get());
  EXPECT_EQ(missions.GetMission(std::string_view("Winter Siege")), (*settings.SpecialMissions)[0].get());
  // The match is case-sensitive, and an empty name finds nothing.
  EXPECT_EQ(missions.GetMission(std::string_view("river")), nullptr);
  EXPECT_EQ(missions.GetMission(std::string_view("")), nullptr);
}

TEST_F(ClientMissions, MissingSettingsOrListsGiveNone) {
  // Absence is tested layer by layer: no lists, then no settings, then no realm. A fresh record
  // has its slots at index 0, which must not be read from an absent list.
  realm.State->Settings->Missions.reset();
  realm.State->Settings->SpecialMissions.reset();
  ClientRealmMissions missions(realm.State.get());
  EXPECT_EQ(missions.GetMissionCount(), 0);
  EXPECT_EQ(missions.GetMission(MissionType::Normal), nullptr);
  EXPECT_EQ(missions.GetMission(std::string_view("River")), nullptr);

  // The same object is used after its settings are gone, so it has to check for them on each call.
  realm.State->Settings.reset();
  EXPECT_EQ(missions.GetMissionCount(), 0);
  EXPECT_EQ(missions.GetMission(0), nullptr);
  EXPECT_EQ(missions.GetMission(std::string_view("River")), nullptr);

  ClientRealmMissions detached(nullptr);
  EXPECT_EQ(detached.GetMissionCount(), 0);
  EXPECT_EQ(detached.GetMission(MissionType::Normal), nullptr);
}

}  // namespace
