// The cells' choice of ambient creatures: the creature kind a cell wants,
// the creatures the people's and the animals' cell rules give it in the
// season, roaming figures on the reference paths of its models, birds
// rising from a selected forest, the castle's door soldier and the bridge's
// creatures when its model changes.
#include "hexmarch_source_dir.h"
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/resources.h"
#include "engine/render/model.h"
#include "engine/testing/world.h"
#include "realm/client/ClientRealm.h"
#include "realm/client/settings/ClientReferenceSetups.h"
#include "realm/display/ClientCreatureBehaviour.h"
#include "realm/display/ClientPathDisplays.h"
#include "realm/display/RealmDisplayFactory.h"
#include "render/scene/ReferencePositions.h"
#include "tests/realm_display/display_fixture.h"

namespace {

using namespace display_testing;
using namespace ZarizadirEzoder;
using Kinds = ClientCellCreatures;
using Behaviour = ClientCreaturesSetupBehaviour;

// The caller ends the joined lines with "Q" when passing them to Read, so lines built here can be
// strung together in any number.
std::string Line(int x, int y, const std::string& rest) {
  return "B " + std::to_string(x) + " " + std::to_string(y) + " " + rest + "\n";
}
std::string HouseLine(int x, int y) {
  return Line(x, y, "26 2 0 0 0 I 2 0 15 0 F 0 False N -1 -1 None True 0 0 0 0 0 E");
}
// Still water of the count at level 1, no structure.
std::string WaterLine(int x, int y, int count) {
  // The water count is the fifth field after the coordinates and the level is the second. The
  // tests that flood a cell change that same fifth field.
  return Line(x, y, "8 1 0 0 " + std::to_string(count) + " I 2 0 15 0");
}

// The creature settings the cells read: a people's and an animals' rule
// set over one model set holding "RE_gull" (flapping) and "RE_guard"
// (walking), and the misc settings.
struct CreatureSettings {
  // The two scene objects are declared below, but their initialisers run before this body, so they
  // exist by the time the components are added. The same goes for the null pointers, which are
  // filled in here.
  CreatureSettings() {
    auto& models = holder.add_component<CreatureModels>();
    // Each model gets both a "flap" and a "walk" animation, so the same name can be used in a rule
    // for birds or for walkers.
    for (const char* name : {"RE_gull", "RE_guard", "RE_bird_seagull"}) {
      CreatureModels::Model model;
      model.Name = name;
      model.Animations.push_back({"flap", 0, {0}, 1});
      model.Animations.push_back({"walk", 0, {0}, 1});
      model.Behaviour.AniMove = 2;
      model.Sprites.resize(6);
      models.Models.push_back(model);
    }
    // The maps are built once the list is complete. A model pushed after this call would need
    // another one.
    models.InitMaps();
    Models = &models;
    auto& people = holder.add_component<ClientCreaturesSetup>();
    people.CreatureModels = engine::Handle<CreatureModels>(&models);
    // The animals' set sits on peopleHolder and the people's on holder, so the two components of
    // the same type are on separate objects and can be filled independently.
    auto& animals = peopleHolder.add_component<ClientCreaturesSetup>();
    animals.CreatureModels = engine::Handle<CreatureModels>(&models);
    People = &people;
    Animals = &animals;
    Misc = &holder.add_component<ClientCreaturesMiscSetup>();
    // These three settings are shared by the whole program. The cells read their rules through
    // them, so this struct has to be created before a test asks a cell for creatures.
    ClientRealm::ClientCreaturePeopleSettings() = engine::Handle<ClientCreaturesSetup>(&people);
    ClientRealm::ClientCreatureAnimalsSettings() = engine::Handle<ClientCreaturesSetup>(&animals);
    ClientRealm::ClientCreaturesMiscSettings() = engine::Handle<ClientCreaturesMiscSetup>(Misc);
  }
  ~CreatureSettings() {
    ClientRealm::ClientCreaturePeopleSettings() = nullptr;
    ClientRealm::ClientCreatureAnimalsSettings() = nullptr;
    ClientRealm::ClientCreaturesMiscSettings() = nullptr;
    // This struct never sets the position settings itself. HouseReference sets them and does not
    // clear them, so they are reset here along with the others.
    ClientRealm::PositionSettings() = nullptr;
  }
  // A range with equal ends, such as {2, 2}, takes the chance out of the random count. The seasons
  // are a bit mask: the default 15 has all four bits set, and 1 << 2 = 4 leaves winter alone. The
  // model is the same for every rule.
  static ClientCreaturesSetup::CellCreature Rule(std::vector<::GridCellType> types, Behaviour behaviour,
                                                 engine::Vector2 range, int32_t seasons = 15) {
    ClientCreaturesSetup::CellCreature rule;
    rule.Types = std::move(types);
    rule.Models = {{"RE_gull"}};
    rule.Behaviour = behaviour;
    rule.RandomRange = range;
    rule.MaskSeasons = seasons;
    return rule;
  }

  engine::SceneObject& holder = engine::SceneObject::create("CreatureSettings");
  engine::SceneObject& peopleHolder = engine::SceneObject::create("AnimalSettings");
  CreatureModels* Models = nullptr;
  ClientCreaturesSetup* People = nullptr;
  ClientCreaturesSetup* Animals = nullptr;
  ClientCreaturesMiscSetup* Misc = nullptr;
};

template <class T>
size_t CountOf(const ClientGridCell& cell) {
  size_t n = 0;
  // The cast also accepts classes derived from T, so the result counts a family of creatures, not
  // one exact class.
  for (const auto& creature : cell.Creatures()->List())
    if (dynamic_cast<const T*>(creature.get())) ++n;
  return n;
}

TEST(CellCreaturesTest, StillWaterGetsBoatsOrDucksByItsWaterNeighbours) {
  engine::testing::World world;
  struct Case {
    const char* Name;
    size_t Watery;       // how many of the neighbours hold water
    int NeighbourCount;  // their water count
    SeasonType Season;
    int32_t Kind;
  };
  const Case cases[] = {
      {"six water neighbours", 6, 3, SeasonType::Summer, Kinds::KindBoats},
      {"four water neighbours", 4, 3, SeasonType::Summer, Kinds::KindDucks},
      {"three water neighbours", 3, 3, SeasonType::Summer, Kinds::KindNone},
      {"five water neighbours", 5, 3, SeasonType::Summer, Kinds::KindNone},
      {"a neighbour's surface far off", 6, 9, SeasonType::Summer, Kinds::KindNone},
      {"winter: ice to break, not boats", 6, 3, SeasonType::Winter, Kinds::KindBreakingIce},
  };
  for (const Case& c : cases) {
    // Each case gets its own realm, so water from the case before cannot count as a neighbour. The
    // season is set before the cells are read.
    DisplayRealm realm;
    realm.FillGrass();
    realm.State->Season = c.Season;
    std::string lines = WaterLine(4, 4, 3);
    const auto& neighbours = realm.Cell(4, 4)->NeighboursList();
    ASSERT_EQ(neighbours.size(), 6u);
    // Only the first of the six neighbours are flooded, the others stay grass. With a count of 3
    // their surface is level with the middle cell, while with 9 it is too far off to make one
    // sheet of water, and then even six of them give no boats.
    for (size_t i = 0; i < c.Watery; ++i) lines += WaterLine(neighbours[i]->X, neighbours[i]->Y, c.NeighbourCount);
    realm.Read(lines + "Q");
    // The kind does not simply grow with the water: four neighbours give ducks, five give nothing
    // and six give boats. In winter the six that would bring boats give ice to break.
    EXPECT_EQ(Kinds::DecideKind(*realm.Cell(4, 4)), c.Kind) << c.Name;
  }
}

TEST(CellCreaturesTest, TheCellRulesOfTheSeasonMakeTheirCreatures) {
  engine::testing::World world;
  CreatureSettings settings;
  DisplayRealm realm;
  realm.FillGrass();
  realm.Read(HouseLine(4, 4) + "Q");
  ClientGridCell& house = *realm.Cell(4, 4);
  // For a cell ruled by the cell rules, the kind is the number of its cell type, which is why it
  // can be compared with the enum. Negative or special kinds would skip the rules this test is
  // about.
  ASSERT_EQ(Kinds::DecideKind(house), static_cast<int32_t>(::GridCellType::Houses));
  struct Case {
    const char* Name;
    std::vector<ClientCreaturesSetup::CellCreature> People, Animals;
    size_t Birds, Walkers;
    // The radius is 60 as soon as a flap rule applies to the cell and the season, even if its
    // range yields no bird. In the other cases, road walkers included, it is 30.
    float Radius;
  };
  const auto H = ::GridCellType::Houses;
  const Case cases[] = {
      {"a flap rule of two", {CreatureSettings::Rule({H}, Behaviour::Flap, {2, 2})}, {}, 2, 0, 60},
      {"a type listed twice acts twice", {CreatureSettings::Rule({H, H}, Behaviour::Flap, {3, 3})}, {}, 6, 0, 60},
      {"both rule sets", {CreatureSettings::Rule({H}, Behaviour::Flap, {1, 1})},
       {CreatureSettings::Rule({H}, Behaviour::Flap, {2, 2})}, 3, 0, 60},
      {"out of season (winter only)", {CreatureSettings::Rule({H}, Behaviour::Flap, {2, 2}, 1 << 2)}, {}, 0, 0, 30},
      {"another cell kind", {CreatureSettings::Rule({::GridCellType::Church}, Behaviour::Flap, {2, 2})}, {}, 0, 0, 30},
      {"an empty range", {CreatureSettings::Rule({H}, Behaviour::Flap, {0, 0})}, {}, 0, 0, 60},
      {"road walkers", {CreatureSettings::Rule({H}, Behaviour::Path, {2, 2})}, {}, 0, 2, 30},
      {"roaming comes from the models, not the rules", {CreatureSettings::Rule({H}, Behaviour::Roaming, {2, 2})}, {},
       0, 0, 30},
  };
  for (const Case& c : cases) {
    settings.People->CellsCreatures = c.People;
    settings.Animals->CellsCreatures = c.Animals;
    // The choice is forced because the cell is a house in all the cases. Without it the kind would
    // be unchanged, and the creatures of the case before would stay.
    house.Creatures()->CreatureInit(house, true);
    EXPECT_EQ(CountOf<ClientCreatureBehaviourBirdFlapCell>(house), c.Birds) << c.Name;
    EXPECT_EQ(CountOf<ClientCreatureBehaviourPath>(house), c.Walkers) << c.Name;
    // The total must equal the birds and walkers together, so a creature of some other class would
    // not go unnoticed.
    EXPECT_EQ(house.Creatures()->Count(), c.Birds + c.Walkers) << c.Name;
    EXPECT_FLOAT_EQ(house.Creatures()->Radius(), c.Radius) << c.Name;
  }
}

TEST(CellCreaturesTest, AnUnchangedKindKeepsItsCreaturesUnlessForcedAndClearingForgetsTheKind) {
  engine::testing::World world;
  CreatureSettings settings;
  settings.People->CellsCreatures = {CreatureSettings::Rule({::GridCellType::Houses}, Behaviour::Flap, {2, 2})};
  DisplayRealm realm;
  realm.FillGrass();
  realm.Read(HouseLine(4, 4) + "Q");
  ClientGridCell& house = *realm.Cell(4, 4);
  house.Creatures()->CreatureInit(house, false);
  ASSERT_EQ(house.Creatures()->Count(), 2u);
  // The frame number serves as a mark. A new creature holds -1, so finding 4242 later means the
  // same object is still there, which the count of 2 alone could not show.
  house.Creatures()->List()[0]->LastStepFrame = 4242;
  house.Creatures()->CreatureInit(house, false);
  EXPECT_EQ(house.Creatures()->List()[0]->LastStepFrame, 4242) << "same kind, not forced: kept";
  house.Creatures()->CreatureInit(house, true);
  ASSERT_EQ(house.Creatures()->Count(), 2u);
  EXPECT_EQ(house.Creatures()->List()[0]->LastStepFrame, -1) << "forced: made anew";
  // A season change clears them; the unforced choice afterwards makes them again.
  house.Creatures()->ClearCreatures();
  EXPECT_EQ(house.Creatures()->Kind(), Kinds::KindNone);
  EXPECT_EQ(house.Creatures()->Count(), 0u);
  // Clearing has set the kind back to none, so this unforced call sees a change from none to
  // houses and makes the creatures again. If the kind were kept, the cell would stay empty.
  house.Creatures()->CreatureInit(house, false);
  EXPECT_EQ(house.Creatures()->Count(), 2u);
  // The cell turning to grass drops them.
  realm.Read(Line(4, 4, "10 2 0 0 0 I 2 0 15 0") + "Q");
  // No force is needed here either: the cell is no longer a house, so the kind differs from the
  // one kept, and the old creatures go without new ones coming.
  house.Creatures()->CreatureInit(house, false);
  EXPECT_EQ(house.Creatures()->Kind(), Kinds::KindNone);
  EXPECT_EQ(house.Creatures()->Count(), 0u);
}

TEST(CellCreaturesTest, AfterAMessageTheChangedCellsDecideTheirCreatures) {
  engine::testing::World world;
  CreatureSettings settings;
  settings.People->CellsCreatures = {CreatureSettings::Rule({::GridCellType::Houses}, Behaviour::Flap, {2, 2})};
  DisplayRealm realm;
  realm.FillGrass();
  // Read returns the cells it touched, and the factory works from that set. Both houses are in it
  // at first.
  auto changed = realm.Read(HouseLine(4, 4) + HouseLine(6, 6) + "Q");
  // (6, 6) was neither changed nor left dirty by this message.
  changed.erase(realm.Cell(6, 6));
  // Taking the cell out of the set is not enough for this test, since a dirty structure could also
  // count as changed. Both marks are removed, so the cell has no reason left to be handled.
  realm.Cell(6, 6)->GetClientStructure()->Dirty = false;
  RealmDisplayFactory factory;
  // The test never calls CreatureInit itself, so the creatures on (4, 4) can only come from this
  // rebuild.
  factory.RebuildDisplays(*realm.Grid, changed);
  EXPECT_EQ(realm.Cell(4, 4)->Creatures()->Count(), 2u);
  EXPECT_EQ(realm.Cell(6, 6)->Creatures()->Count(), 0u) << "not a cell of the message";
}

// A reference object "RE_house_ref" with three paths walked by "RE_guard".
struct HouseReference {
  explicit HouseReference(CreatureSettings& settings) {
    auto& positions = holder.add_component<ClientPositionSetup>();
    // The tree has three levels: the reference object under the holder, the paths under the
    // reference, and the points under each path. The name of the reference is what a model's name
    // is matched against.
    engine::SceneObject& reference = engine::SceneObject::create("RE_house_ref", &holder.transform());
    for (const char* name : {"PathA", "PathB", "PathC"}) {
      engine::SceneObject& path = engine::SceneObject::create(name, &reference.transform());
      auto& behaviour = path.add_component<PathBehaviour>();
      behaviour.CreatureModels = engine::Handle<CreatureModels>(settings.Models);
      behaviour.ModelName = "RE_guard";
      // Each path has two points, at x = 0 and x = 3, so a figure has a stretch to walk and not
      // just a place to stand.
      for (int i = 0; i < 2; ++i) {
        engine::SceneObject& point = engine::SceneObject::create("pos_" + std::to_string(i), &path.transform());
        point.transform().set_local_position({i * 3.0f, 0, 0});
      }
    }
    positions.PositionRef = {engine::Handle<engine::SceneObject>(&reference)};
    // The reference is entered in the list, with its paths and points complete, before this call,
    // so the setup has the whole tree to work from.
    positions.Initialise();
    Reference = &reference;
    ClientRealm::PositionSettings() = engine::Handle<ClientPositionSetup>(&positions);
  }
  engine::SceneObject& holder = engine::SceneObject::create("PositionSettings");
  engine::SceneObject* Reference = nullptr;
};

TEST(CellCreaturesTest, RoamingFiguresWalkTheReferencePathsOfTheModel) {
  engine::testing::World world;
  CreatureSettings settings;
  HouseReference reference(settings);
  DisplayRealm realm;
  realm.FillGrass();
  realm.Read(HouseLine(4, 4) + "Q");
  ClientGridCell& house = *realm.Cell(4, 4);
  // No reference is called "RE_house_02". The one named "RE_house_ref" is found all the same, so
  // the match goes by part of the name, and "RE_tavern_01" below finds none.
  house.Creatures()->AddRoamingCreatures(house, "RE_house_02", Kinds::RoamingDefault);
  EXPECT_EQ(CountOf<ClientCreatureBehaviourRoaming>(house), 3u) << "one figure per path";
  house.Creatures()->ClearCreatures();
  house.Creatures()->AddRoamingCreatures(house, "RE_tavern_01", Kinds::RoamingDefault);
  EXPECT_EQ(house.Creatures()->Count(), 0u) << "no reference for the name";
  // A path count keeps only some paths and may make them activable.
  auto& number = reference.Reference->add_component<PathNumber>();
  // Equal ends fix the number at one, so only one of the three paths gets a figure. The component
  // is read when creatures are added, which is why it can be attached this late.
  number.PathsMin = number.PathsMax = 1;
  number.Activable = true;
  house.Creatures()->AddRoamingCreatures(house, "RE_house_02", Kinds::RoamingDefault);
  EXPECT_EQ(house.Creatures()->Count(), 1u);
  EXPECT_EQ(CountOf<ClientCreatureBehaviourRoamingActivable>(house), 1u);
  house.Creatures()->ClearCreatures();
  // The cell is cleared before this call, so a count of 0 means that nothing was added, not that
  // something was replaced.
  house.Creatures()->AddRoamingCreatures(house, "RE_house_02", Kinds::RoamingCastle);
  EXPECT_EQ(house.Creatures()->Count(), 0u) << "castle and activable together make none";
}

TEST(CellCreaturesTest, ASelectedForestSendsUpItsBirds) {
  engine::testing::World world;
  CreatureSettings settings;
  DisplayRealm realm;
  realm.FillGrass();
  realm.Read(Line(4, 4, "11 2 0 0 0 I 2 0 15 0 E") + HouseLine(6, 6) + "Q");
  ClientGridCell& forest = *realm.Cell(4, 4);
  ASSERT_NE(forest.GetClientStructure(), nullptr);
  // The number of birds is read when the forest is selected, so the test can change it between
  // selections without reading the realm again.
  settings.Misc->TreeBirdsMinMax = {3, 3};
  forest.GetClientStructure()->OnSelection();
  EXPECT_EQ(CountOf<ClientCreatureBehaviourBirdFlapTree>(forest), 3u);
  realm.Cell(6, 6)->GetClientStructure()->OnSelection();
  EXPECT_EQ(realm.Cell(6, 6)->Creatures()->Count(), 0u) << "only forests have birds to send up";
  settings.Misc->TreeBirdsMinMax = {0, 0};
  // The three birds from the first selection are still there and would hide the result. After
  // clearing, a range of {0, 0} must leave the forest empty.
  forest.Creatures()->ClearCreatures();
  forest.GetClientStructure()->OnSelection();
  EXPECT_EQ(forest.Creatures()->Count(), 0u);
  // The birds fly once and are gone.
  settings.Misc->TreeBirdsMinMax = {1, 1};
  settings.Misc->TreeTimeMinMax = {2, 2};
  forest.GetClientStructure()->OnSelection();
  ASSERT_EQ(forest.Creatures()->Count(), 1u);
  // Twelve frames of 0.2 seconds make 2.4 seconds, a little more than the flight of 2. The clock
  // has to move before the creatures are updated, and an update that finds the flight over removes
  // the bird from the list.
  for (int frame = 0; frame < 12; ++frame) {
    world.frame(0.2);
    forest.Creatures()->CreatureUpdate(0);
  }
  EXPECT_EQ(forest.Creatures()->Count(), 0u);
}

TEST(CellCreaturesTest, TheDoorSoldierFadesOutWhenTheSouthWestNeighbourFloods) {
  engine::testing::World world;
  CreatureSettings settings;
  DisplayRealm realm;
  realm.FillGrass();
  realm.Read(HouseLine(4, 4) + "Q");
  ClientGridCell& castle = *realm.Cell(4, 4);
  engine::SceneObject& path = engine::SceneObject::create("PathA");
  ClientCreatureBehaviourRoaming::Path points;
  // The name of the first point is what makes a door soldier. The yard figure below gets the same
  // points without that one, so the two differ in nothing else.
  for (const char* name : {"pos_I_door", "pos_B_yard"}) {
    engine::SceneObject& point = engine::SceneObject::create(name, &path.transform());
    points.emplace_back(&point);
  }
  // The figures are made directly on the cell and are not in its list of creatures. The cell is in
  // fact a house: the behaviour needs a cell with neighbours, not a castle standing on it.
  ClientCreatureBehaviourRoamingCastle door(settings.Models, &castle, "RE_guard", points);
  ClientCreatureBehaviourRoamingCastle yard(settings.Models, &castle, "RE_guard",
                                            {points.begin() + 1, points.end()});
  ASSERT_TRUE(door.SoldierDoor());
  EXPECT_FALSE(yard.SoldierDoor());
  // Ten frames make one second. The figures belong to the test, so it has to update them itself,
  // both in every frame so that their alphas can be compared at the same moment.
  auto run = [&](int frames) {
    for (int i = 0; i < frames; ++i) {
      world.frame(0.1);
      door.Update(0);
      yard.Update(0);
    }
  };
  // Four seconds are enough for a figure to fade in fully. Without this the later check for a
  // faded soldier could pass simply because he had never appeared.
  run(40);
  EXPECT_GT(door.Alpha(), 0.9f);
  // Two water units south-west of the castle leave the door open; three close it.
  const GridCell* southWest = (*castle.NeighboursIncludingHardLocked())[4];
  ASSERT_NE(southWest, nullptr);
  const int sx = southWest->X, sy = southWest->Y;
  realm.Read(Line(sx, sy, "10 2 0 0 2 I 2 0 15 0") + "Q");
  run(10);
  EXPECT_GT(door.Alpha(), 0.9f);
  realm.Read(Line(sx, sy, "10 2 0 0 3 I 2 0 15 0") + "Q");
  // Nothing is rebuilt after the flood: the soldier looks at the neighbour's water while updating
  // and fades out by himself. The yard figure stands on the same cell and must keep its alpha.
  run(40);
  EXPECT_LT(door.Alpha(), 0.05f);
  EXPECT_GT(yard.Alpha(), 0.9f) << "the other figures stay";
}

TEST(CellCreaturesTest, ABridgeKeepsItsCreaturesForTheSameModelAndMakesThemAnewForAnother) {
  engine::testing::World world;
  // The loaders are registered and the content directory is set before the bridge pieces are
  // loaded below, since loading a prefab relies on both.
  engine::register_model_loaders();
  engine::Resources::init(HEXMARCH_SOURCE_DIR "/content");
  CreatureSettings settings;
  settings.People->CellsCreatures = {CreatureSettings::Rule({::GridCellType::Bridge}, Behaviour::Flap, {2, 2})};
  ClientPathSetupQuality bridges;
  // The list is emptied first, so it holds just the six pieces loaded here and none that the
  // settings bring along.
  bridges.BridgeSections.clear();
  for (const char* piece : {"OnePiece", "Start", "Middle", "StartDisconnected", "MiddleDisconnected",
                            "DoubleDisconnected"})
    bridges.BridgeSections.push_back(
        engine::Resources::load<engine::Prefab>(std::string("Realm/Paths/RE_bridge_") + piece));
  DisplayRealm realm;
  realm.FillGrass();
  auto bridgeLine = [](int direction) {
    return Line(4, 4, "39 1 0 0 0 I 2 0 15 0 F " + std::to_string(direction) + " False O True 0 E");
  };
  realm.Read(bridgeLine(0) + "Q");
  // The bridge takes its models from these settings, so they must be in place before
  // CreateDisplay. They belong to this realm's state, and the local object has to outlive their
  // use.
  BridgeTowers::For(realm.State.get()).Settings = &bridges;
  ClientGridCell& cell = *realm.Cell(4, 4);
  // The references to the cell and the bridge are used again after later reads. The test therefore
  // rests on a read updating the same structure as long as the cell remains a bridge.
  auto& bridge = dynamic_cast<ClientBridgeStructure&>(*cell.GetClientStructure());
  bridge.CreateDisplay();
  ASSERT_NE(bridge.Model(), nullptr);
  ASSERT_EQ(cell.Creatures()->Count(), 2u) << "a new model makes the creatures";
  // A mark on the creatures there now (a fresh creature has not stepped).
  for (const auto& creature : cell.Creatures()->List()) creature->LastStepFrame = 4242;
  // Turned: the same piece's model again, so the creatures stay.
  realm.Read(bridgeLine(1) + "Q");
  // Reading changes only the data. This call lets the bridge choose its piece again, and as the
  // model is the same as before, the marked creatures must survive it.
  bridge.OnPostRealmDeserialize();
  ASSERT_EQ(cell.Creatures()->Count(), 2u);
  EXPECT_EQ(cell.Creatures()->List()[0]->LastStepFrame, 4242);
  // Water on both sides: another piece, creatures made anew.
  realm.Read(WaterLine(5, 4, 3) + WaterLine(3, 4, 3) + bridgeLine(0) + "Q");
  // Both neighbours are flooded in the same text as the bridge, so all three cells are up to date
  // when the piece is chosen. The other piece has another model, and the -1 below shows that the
  // creatures are new although their number is still 2.
  bridge.OnPostRealmDeserialize();
  EXPECT_EQ(bridge.CurrentPiece(), BridgePieceType::DoubleDisconnected);
  ASSERT_EQ(cell.Creatures()->Count(), 2u);
  EXPECT_EQ(cell.Creatures()->List()[0]->LastStepFrame, -1);
}

}  // namespace
