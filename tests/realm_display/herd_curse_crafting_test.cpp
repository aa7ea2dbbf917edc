// The natural food herd, the tomb's curse and the castle's plague, and the
// blacksmith's crafting reminder.
#include "hexmarch_source_dir.h"
#include <gtest/gtest.h>

#include <cmath>
#include <algorithm>
#include <filesystem>
#include <string>
#include <tuple>
#include <vector>

#include "audio/SoundEngine.h"
#include "audio/SoundFacade.h"
#include "engine/core/prefab.h"
#include "engine/core/resources.h"
#include "engine/render/model.h"
#include "engine/testing/world.h"
#include "realm/client/ClientCraftingManager.h"
#include "realm/client/ClientRealm.h"
#include "realm/display/ClientNaturalFoodDisplay.h"
#include "realm/display/ClientStructureDisplays.h"
#include "realm/display/ModelControl.h"
#include "realm/rules/CraftingRules.h"
#include "tests/realm_display/cell_display_fixture.h"
#include "tests/realm_display/display_fixture.h"

namespace {

namespace fs = std::filesystem;
using T = ::GridCellType;
using A = ::CellActionType;
using VorudizovEdade::GridCell;
using ZarizadirEzoder::ClientGridCell;
using ZarizadirEzoder::ClientNaturalFoodStructure;

const fs::path kContent = fs::path(HEXMARCH_SOURCE_DIR) / "content";

// Writes the type as its number and leaves out the closing Q, so that lines can be joined before
// the caller ends the section.
std::string TypeLine(int x, int y, T type, int level = 1) {
  return "B " + std::to_string(x) + " " + std::to_string(y) + " " + std::to_string(static_cast<int>(type)) + " " +
         std::to_string(level) + " 0 0 0 I 2 0 15 0 E\n";
}

// Exclusive actions, each (type, target, source) with half of 100 s run.
void SetActions(ZarizadirEzoder::ClientRealmState& state,
                const std::vector<std::tuple<A, const GridCell*, const GridCell*>>& actions) {
  // The count comes first, then one line per action. A null source becomes the cell -1 -1. An
  // empty list gives just "0", which the blacksmith test uses to take back the crafting action of
  // an earlier step.
  std::string text = std::to_string(actions.size()) + "\n";
  for (const auto& [type, target, source] : actions)
    text += std::to_string(static_cast<int>(type)) + " 1 0 " + std::to_string(target->X) + " " +
            std::to_string(target->Y) + " " + std::to_string(source ? source->X : -1) + " " +
            std::to_string(source ? source->Y : -1) + " 0 0 0 0 0.5 100 0 0 0 \n";
  StringTextReader reader(text);
  state.InitialiseExclusiveCellActions(reader, false);
}

// Passive actions (cursing, being cursed), one group per action.
void SetPassiveActions(ZarizadirEzoder::ClientRealmState& state,
                       const std::vector<std::tuple<A, const GridCell*, const GridCell*>>& actions) {
  // Here the first number counts groups, and each group starts with its own count, which is 1. Two
  // actions therefore read "2", "1", action, "1", action, each on its own line.
  std::string text = std::to_string(actions.size()) + "\n";
  for (const auto& [type, target, source] : actions)
    text += "1\n" + std::to_string(static_cast<int>(type)) + " 1 0 " + std::to_string(target->X) + " " +
            std::to_string(target->Y) + " " + std::to_string(source ? source->X : -1) + " " +
            std::to_string(source ? source->Y : -1) + " 0 0 0 0 0.5 100 0 0 0 \n";
  StringTextReader reader(text);
  state.InitialiseNonExclusiveCellActions(reader, false);
}

// Counts the one-shot nodes in the scene by their name. Some may be there already, so callers take
// the count first and compare with that.
int SoundsPlayed(const std::string& event) {
  int count = 0;
  const engine::Transform& sounds = ZarizadirEzoder::SoundEngine::SoundGroupNode();
  for (int i = 0; i < sounds.child_count(); ++i)
    if (sounds.get_child(i)->scene_object()->name() == "One Shot Sound(" + event + ")") ++count;
  return count;
}

// ---- the natural food herd ----

class NaturalFoodTest : public ::testing::Test {
 protected:
  void SetUp() override {
    auto& misc = engine::SceneObject::create("Misc").add_component<ZarizadirEzoder::ClientCreaturesMiscSetup>();
    misc.NaturalFood = {"RE_deer01", "RE_deer02", "RE_deer03"};
    ZarizadirEzoder::ClientRealm::ClientCreaturesMiscSettings() = &misc;
    realm.State->Season = SeasonType::Summer;
    realm.Read(TypeLine(4, 4, T::NaturalFood) + "Q");
    // A cast to a reference throws when the cell made some other structure, so a wrong type line
    // stops the set-up instead of leaving a null herd.
    herd = &dynamic_cast<ClientNaturalFoodStructure&>(*realm.Cell(4, 4)->GetClientStructure());
  }
  // The settings component lives in the scene while the pointer to it is static, so it is set back
  // to null before the world goes and takes the component with it.
  void TearDown() override { ZarizadirEzoder::ClientRealm::ClientCreaturesMiscSettings() = nullptr; }

  static std::vector<std::string> Kinds(const ClientNaturalFoodStructure& herd) {
    std::vector<std::string> kinds;
    for (const auto& deer : herd.Herd()) kinds.push_back(deer->Model->ModelName());
    return kinds;
  }

  // Declared before the realm, so it is built first and destroyed last: the realm's displays are
  // gone before the scene they live in.
  engine::testing::World world;
  display_testing::DisplayRealm realm;
  ClientNaturalFoodStructure* herd = nullptr;
};

TEST_F(NaturalFoodTest, TheHerdIsMadeOncePerSeasonWithTheSameKindsPerCell) {
  herd->CreateDisplay();
  ASSERT_EQ(herd->Herd().size(), 6u);
  EXPECT_EQ(herd->Model(), nullptr) << "no building model";
  const auto* first = herd->Herd().front().get();
  // The names are copied out as strings because the rebuild for the next season replaces the
  // animals they were read from.
  const std::vector<std::string> kinds = Kinds(*herd);
  herd->CreateDisplay();
  EXPECT_EQ(herd->Herd().front().get(), first) << "the same season changes nothing";
  realm.State->Season = SeasonType::Winter;
  herd->CreateDisplay();
  EXPECT_NE(herd->Herd().front().get(), first);
  EXPECT_EQ(Kinds(*herd), kinds);
  EXPECT_EQ(herd->LastSeason, SeasonType::Winter);
}

TEST_F(NaturalFoodTest, EachAnimalKeepsToItsOwnSectorOfTheCell) {
  const float radius = ZarizadirEzoder::ClientTerrainSetup{}.CellRadius();
  const engine::Vector3 centre = realm.Cell(4, 4)->Position;
  // Animal 3 of six looks south (180 degrees), animal 0 north.
  struct Case {
    int index;
    engine::Vector3 radial;
  };
  for (const Case& c : {Case{3, {0, 0, -1}}, Case{0, {0, 0, 1}}}) {
    for (int draw = 0; draw < 40; ++draw) {
      const engine::Vector3 goal = herd->GoalPosition(c.index) - centre;
      const float out = engine::dot(goal, c.radial);
      // With a radial of length 1 on the ground, the dot product is the distance outwards and this
      // cross term the distance to the side. For animal 3 they come to -goal.z and |goal.x|.
      const float across = std::fabs(goal.x * c.radial.z - goal.z * c.radial.x);
      EXPECT_GE(out, 0.2f * radius - 1e-3f) << c.index;
      EXPECT_LE(out, 0.7f * radius + 1e-3f) << c.index;
      // At 0.5 radius out an animal may be 0.2 radius to the side. That is about 22 degrees, less
      // than the 30 on either side of its direction that six equal sectors allow, so neighbours do
      // not share ground.
      EXPECT_LE(across, 0.4f * out + 1e-3f) << c.index;
    }
  }
}

TEST_F(NaturalFoodTest, AnAnimalWalksOnlyWhenFacingItsGoalAndAFrameWithoutTimeDoesNothing) {
  herd->CreateDisplay();
  ClientNaturalFoodStructure::Deer& deer = *herd->Herd()[1];
  const engine::Vector3 start = deer.Model->Position;
  deer.IsMoving = true;
  deer.TargetPosition = start + engine::Vector3{0, 0, 12};
  deer.TargetMovingInterval = 10.0f;
  deer.TargetIdleInterval = 3.0f;

  // No time: nothing moves, nothing counts down.
  deer.TargetRotation = deer.Model->Rotation;
  herd->UpdateLocalPosition(deer, 0.0f);
  EXPECT_EQ(deer.Model->Position, start);
  EXPECT_FLOAT_EQ(deer.TargetMovingInterval, 10.0f);
  EXPECT_FLOAT_EQ(deer.TargetIdleInterval, 3.0f);

  struct Case {
    const char* name;
    float awayDegrees;
    bool walks;
  };
  for (const Case& c : {Case{"facing 40 degrees away", 40.0f, false}, Case{"facing within 10 degrees", 10.0f, true}}) {
    // The second case must not start from where the first one left the animal, so position and
    // rotation are reset for each.
    deer.Model->Position = start;
    deer.Model->Rotation = engine::Quaternion::look_rotation({0, 0, 1});
    // The animal looks along +z, where its target lies 12 away; the wanted rotation is what
    // differs between the cases. It must turn in both, but at 40 degrees it must not leave its
    // place yet.
    deer.TargetRotation = engine::Quaternion::euler(0, c.awayDegrees, 0);
    const float before = engine::angle(deer.Model->Rotation, deer.TargetRotation);
    herd->UpdateLocalPosition(deer, 0.1f);
    EXPECT_EQ(deer.Model->Position != start, c.walks) << c.name;
    EXPECT_LT(engine::angle(deer.Model->Rotation, deer.TargetRotation), before) << c.name << ": turns";
    if (c.walks) {
      EXPECT_EQ(deer.Model->CurrentAnimation(), "Walk") << c.name;
    }
  }
}

// ---- the tomb's curse and the castle's plague ----

class CurseTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Loaders must be registered before the effects are loaded. The assertion below stops the
    // set-up when content is missing; the test body is then skipped, while TearDown still runs.
    engine::register_model_loaders();
    engine::Resources::init(kContent);
    auto& particles = engine::SceneObject::create("Particles").add_component<ZarizadirEzoder::ClientParticleSetup>();
    particles.TombParticleEffect = engine::Resources::load<engine::Prefab>("Realm/Effects/RE_tomb_curse");
    particles.PlagueParticleEffect = engine::Resources::load<engine::Prefab>("Realm/Effects/RE_plague");
    ASSERT_TRUE(particles.TombParticleEffect && particles.PlagueParticleEffect);
    ZarizadirEzoder::ClientRealm::ParticleSettings() = &particles;
    // The local reference hides the member of the same name, so the member needs this->.
    this->particles = &particles;
    ZarizadirEzoder::ClientServices::Get().Sound.Use(sound);
    realm.ReadCells(TypeLine(2, 2, T::Tomb) + "B 6 6 14 1 0 0 0 I 2 0 15 0 F 0 False M 1 2 3 4 65541 E\n");
  }
  void TearDown() override {
    ZarizadirEzoder::ClientRealm::ParticleSettings() = nullptr;
    ZarizadirEzoder::ClientServices::Reset();
  }

  ZarizadirEzoder::ClientTombStructure& Tomb() {
    return dynamic_cast<ZarizadirEzoder::ClientTombStructure&>(*realm.Cell(2, 2)->GetClientStructure());
  }
  ZarizadirEzoder::ClientCastleStructure& Castle() {
    return dynamic_cast<ZarizadirEzoder::ClientCastleStructure&>(*realm.Cell(6, 6)->GetClientStructure());
  }
  std::vector<std::string>& DisplayCalls() { return realm.Services.CellDisplays.Calls; }

  engine::testing::World world;
  cell_display_testing::CellRealm realm;
  ZarizadirEzoder::ClientParticleSetup* particles = nullptr;
  // TearDown resets the services before this member is destroyed, so that they do not keep
  // pointing at it.
  ZarizadirEzoder::SoundFacade sound;
};

TEST_F(CurseTest, ATombThatStartsCursingPansFromTombToCastleAndPlaysBothSounds) {
  const int tombSounds = SoundsPlayed("realm_ambience_oneshot_tomb_negative");
  const int castleSounds = SoundsPlayed("realm_ambience_oneshot_castle_curse");
  // The two actions mirror each other: the tomb's has the castle as its source, the castle's has
  // the tomb. That source is what tells the tomb where the camera has to go.
  SetPassiveActions(realm.State, {{A::Cursing, realm.Cell(2, 2), realm.Cell(6, 6)},
                                  {A::BeingCursed, realm.Cell(6, 6), realm.Cell(2, 2)}});
  // Drops what reading the cells and actions may have recorded, so that the comparison below sees
  // the camera calls of CreateDisplay alone.
  DisplayCalls().clear();
  Tomb().CreateDisplay();
  ASSERT_NE(Tomb().CurseEffect(), nullptr);
  EXPECT_EQ(Tomb().CurseEffect()->transform().position(), realm.Cell(2, 2)->Position);
  EXPECT_EQ(DisplayCalls(), (std::vector<std::string>{"Pan 2,2 0.500000", "Wait 2.000000", "Pan 6,6 0.500000"}));
  EXPECT_EQ(SoundsPlayed("realm_ambience_oneshot_tomb_negative"), tombSounds + 1);
  EXPECT_EQ(SoundsPlayed("realm_ambience_oneshot_castle_curse"), castleSounds + 1);
  // A running effect is not started again by the next rebuild.
  Tomb().CreateDisplay();
  EXPECT_EQ(SoundsPlayed("realm_ambience_oneshot_tomb_negative"), tombSounds + 1);
  EXPECT_EQ(DisplayCalls().size(), 3u);

  // The cursed castle shows the plague at its cell.
  Castle().CreateDisplay();
  ASSERT_NE(Castle().CurseEffect(), nullptr);
  EXPECT_EQ(Castle().CurseEffect()->transform().position(), realm.Cell(6, 6)->Position);
}

TEST_F(CurseTest, ACurseWithoutACastleOnlySoundsAtTheTombAndAnEffectWithoutParticlesGoesNextFrame) {
  const int castleSounds = SoundsPlayed("realm_ambience_oneshot_castle_curse");
  const int tombSounds = SoundsPlayed("realm_ambience_oneshot_tomb_negative");
  // An effect template with no particle system.
  particles->TombParticleEffect = engine::Resources::load<engine::Prefab>("Realm/MasterBanner/RE_master_banner");
  // With no source there is no castle to pan to or to sound at, but the tomb's own sound must
  // still come.
  SetPassiveActions(realm.State, {{A::Cursing, realm.Cell(2, 2), nullptr}});
  DisplayCalls().clear();
  Tomb().CreateDisplay();
  EXPECT_TRUE(DisplayCalls().empty()) << "no camera sequence";
  EXPECT_EQ(SoundsPlayed("realm_ambience_oneshot_castle_curse"), castleSounds);
  EXPECT_EQ(SoundsPlayed("realm_ambience_oneshot_tomb_negative"), tombSounds + 1);
  ASSERT_NE(Tomb().CurseEffect(), nullptr);
  // The effect still exists right after CreateDisplay; it is the first frame step that finds
  // nothing running and drops it.
  Tomb().FrameStepUpdate(0.02f);
  EXPECT_EQ(Tomb().CurseEffect(), nullptr);
}

// ---- the blacksmith ----

// A blacksmith whose production is set by the test.
class TestSmith final : public ZarizadirEzoder::ClientBlacksmithStructure {
 public:
  using ClientBlacksmithStructure::ClientBlacksmithStructure;
  bool CanProduce() const override { return Producing; }
  bool Producing = true;
};

TEST(BlacksmithReminderTest, AnItemWaitingBetweenStagesShowsTheReminderUntilItsNextStageCrafts) {
  engine::testing::World world;
  cell_display_testing::CellRealm realm;
  GridCell& cell = *realm.Cell(5, 5);
  // Made directly, not by reading a cell line, so the cell does not own it. It is declared after
  // the realm and so is destroyed before it.
  TestSmith smith(&realm.State, &cell);
  auto* crafting = realm.State.ClientCraftingManagerRecord();
  ASSERT_NE(crafting, nullptr);
  auto shown = [&] {
    const auto ids = realm.Board().Ids(cell);
    return std::find(ids.begin(), ids.end(), "CraftingReminder") != ids.end();
  };
  VorudizovEdade::CraftingItem item(CraftingItemType::Medals, 0);
  struct Step {
    const char* name;
    int32_t stage;
    bool crafting;
    bool producing;
    bool reminder;
  };
  // State carries over from row to row, so the order matters. The reminder needs a registered item
  // between stages, no crafting action and a producing building: stage 2 waiting shows it, and it
  // goes as soon as one of these fails.
  const Step steps[] = {
      {"no item yet", -1, false, true, false},
      {"stage 2 done, waiting", 2, false, true, true},
      {"the building stops producing", 2, false, false, false},
      {"producing again", 2, false, true, true},
      {"the next stage crafts", 3, true, true, false},
      {"finished", 5, false, true, false},
  };
  for (const Step& step : steps) {
    if (step.stage >= 0) {
      item.CurrentStageIndex = step.stage;
      crafting->RegisterCraftingItemInGame(&cell, item);
    }
    if (step.crafting)
      SetActions(realm.State, {{A::Crafting, &cell, nullptr}});
    else
      SetActions(realm.State, {});
    // Both the actions and this flag must be set before the frame step, which is where the
    // reminder is brought up to date.
    smith.Producing = step.producing;
    smith.FrameStepUpdate(0.02f);
    EXPECT_EQ(shown(), step.reminder) << step.name;
    EXPECT_EQ(smith.ReminderShown(), step.reminder) << step.name;
  }
  // The last row has hidden the reminder, and no icon of another kind may be left on the cell
  // either.
  EXPECT_EQ(realm.Board().Icons[&cell].size(), 0u);
}

}  // namespace
