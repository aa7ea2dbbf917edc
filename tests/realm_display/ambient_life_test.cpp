// The realm's ambient life: creature sprite numbers and batches, roaming
// paths, road walkers, birds, carts, migrating flocks, the camera
// instructions and the perimeter wall rules.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/object.h"
#include "engine/testing/world.h"
#include "realm/client/ClientRealm.h"
#include "realm/display/BridMigratoryManager.h"
#include "realm/display/CameraInstructor.h"
#include "realm/display/ClientCartsManager.h"
#include "realm/display/ClientCreatureBehaviour.h"
#include "render/scene/ClientCreatureSprites.h"
#include "render/scene/ClientPerimeterWalls.h"
#include "tests/realm_display/display_fixture.h"

namespace {

using namespace display_testing;
using namespace ZarizadirEzoder;

std::string Line(int x, int y, const std::string& rest) {
  return "B " + std::to_string(x) + " " + std::to_string(y) + " " + rest + "\n";
}
// A road cell at a level with the explicit connection mask.
std::string RoadLine(int x, int y, int level, int mask) {
  // The mask is the last number before E. Bit 0 joins the road to the neighbour at x + 1 and bit 3
  // to the one at x - 1, so 0b001001 is a road running straight through.
  return Line(x, y, "36 " + std::to_string(level) + " 0 0 0 I 2 0 15 0 F 0 False O True " + std::to_string(mask) +
                        " E");
}
// A cell of the type; houses get a town building's state, a castle its
// castle state, other types a bare structure when asked for.
std::string TypeLine(int x, int y, ::GridCellType type, int level, bool structure = true) {
  // The flag matters for the other types alone: houses and castles overwrite the tail with their
  // own state whatever was passed.
  std::string tail = structure ? " E" : "";
  if (type == ::GridCellType::Houses) tail = " F 0 False N -1 -1 None True 0 0 0 0 0 E";
  if (type == ::GridCellType::Base) tail = " F 0 False M 1 2 3 4 65541 E";
  return Line(x, y, std::to_string(static_cast<int>(type)) + " " + std::to_string(level) + " 0 0 0 I 2 0 15 0" + tail);
}

ClientCreatureSprites::Model SpriteModel(bool mirror, std::vector<int32_t> frames, float length, int32_t sprites) {
  ClientCreatureSprites::Model model;
  model.Mirror = mirror;
  model.Animations["walk"] = {std::move(frames), 0, length};
  for (int32_t i = 0; i < sprites; ++i)
    model.Sprites.push_back(ClientCreatureSprites::MakeSprite({10, 20}, {0, 0, 0.1f, 0.1f}, {256, 256}));
  return model;
}

TEST(CreatureSpritesTest, TheHeadingPicksTheDirectionSpriteMirroredOrPlain) {
  // Frames start at sprite 6 (b = 6); a = trunc(angle - 60) mod 360.
  const auto mirrored = SpriteModel(true, {6}, 1, 9);
  // A mirrored model stores three sprites per frame and a plain one six, hence 6 + 3 = 9 and 6 + 6
  // = 12 sprites for a frame starting at 6.
  const auto plain = SpriteModel(false, {6}, 1, 12);
  struct Case {
    float Angle;  // gives a = Angle - 60
    int32_t Mirrored, Plain;
  };
  // The sector is a / 60 rounded down, and a plain model answers b + sector + 1, since sprite
  // numbers count from 1. A mirrored model has sprites for sectors 0, 1 and 5; the others reuse
  // one of these, and the minus sign asks for it to be flipped. Angle 30 gives -30, which wraps to
  // 330 and so to sector 5.
  const Case cases[] = {
      {210, -(6 + 2), 6 + 3},  // a = 150, sector 2: mirrors sector 1
      {90, 6 + 1, 6 + 1},      // a = 30, sector 0
      {30, 6 + 3, 6 + 6},      // a = 330, sector 5
      {240, -(6 + 1), 6 + 4},  // a = 180, sector 3: mirrors sector 0
      {300, -(6 + 3), 6 + 5},  // a = 240, sector 4: mirrors sector 5
      {150, 6 + 2, 6 + 2},     // a = 90, sector 1
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ClientCreatureSprites::GetSpriteIndex(mirrored, "walk", c.Angle, 0.3f), c.Mirrored) << c.Angle;
    EXPECT_EQ(ClientCreatureSprites::GetSpriteIndex(plain, "walk", c.Angle, 0.3f), c.Plain) << c.Angle;
  }
  // 0 means no sprite: an empty or unknown animation name answers it, and Add draws nothing for
  // it.
  EXPECT_EQ(ClientCreatureSprites::GetSpriteIndex(plain, "", 90, 0), 0);
  EXPECT_EQ(ClientCreatureSprites::GetSpriteIndex(plain, "run", 90, 0), 0);
}

TEST(CreatureSpritesTest, TheFrameSlotCountsOneFrameLessThanTheList) {
  // Angle 90 is sector 0, so the answers are the frame start plus 1: slot 0 gives 0 + 1 and slot 1
  // gives 6 + 1.
  const auto model = SpriteModel(false, {0, 6, 12}, 2, 18);
  // slot = trunc(t / 2 x 2): 0 before a second, 1 after; slot 2 is never reached.
  EXPECT_EQ(ClientCreatureSprites::GetSpriteIndex(model, "walk", 90, 0.9f), 1);
  EXPECT_EQ(ClientCreatureSprites::GetSpriteIndex(model, "walk", 90, 1.9f), 7);
  // Times outside the length of 2 wrap round: 3.1 counts as 1.1 and -0.5 as 1.5, both in slot 1.
  EXPECT_EQ(ClientCreatureSprites::GetSpriteIndex(model, "walk", 90, 3.1f), 7);
  EXPECT_EQ(ClientCreatureSprites::GetSpriteIndex(model, "walk", 90, -0.5f), 7);
  // With one frame the factor is 1 - 1 = 0, so slot 0 holds at 0.99 too: 3 + 1 = 4.
  const auto single = SpriteModel(false, {3}, 1, 9);
  EXPECT_EQ(ClientCreatureSprites::GetSpriteIndex(single, "walk", 90, 0.99f), 4);
}

TEST(CreatureSpritesTest, ALargeCrowdFillsFurtherBatchesAndShadowsOnlyWhereAsked) {
  engine::testing::World world;
  ClientCreatureSprites sprites(nullptr, "Tarvo_Battle/UnlitSpriteColour");
  const auto model = SpriteModel(false, {0}, 1, 6);
  // Ten more than one batch holds, so the second mesh gets 10 x 4 = 40 vertices.
  const size_t crowd = ClientCreatureSprites::kBatchSize + 10;
  for (size_t i = 0; i < crowd; ++i)
    sprites.Add(model, 1, {static_cast<float>(i), 0, 0}, engine::Color::white(), engine::Color::white(), 1, i % 2 == 0);
  // Numbers 0 and beyond the model's sprites draw nothing.
  sprites.Add(model, 0, {}, engine::Color::white(), engine::Color::white(), 1, true);
  sprites.Add(model, 7, {}, engine::Color::white(), engine::Color::white(), 1, true);
  EXPECT_EQ(sprites.QueuedCount(), crowd);
  sprites.Update();
  ASSERT_EQ(sprites.BatchCount(), 2u);
  EXPECT_EQ(sprites.ColourMesh(0)->vertices().size(), 4 * ClientCreatureSprites::kBatchSize);
  EXPECT_EQ(sprites.ColourMesh(1)->vertices().size(), 40u);
  // Entry 1 has no shadow: its shadow quad keeps zero indices.
  const auto shadow = sprites.ShadowMesh(0)->triangles();
  // A quad takes six indices, so entry 1 starts at 6 and entry 2 at 12. Entry 2 has a shadow and
  // its vertices start at 8, which makes its second index 9. The zeroed quad keeps later entries
  // at their fixed places.
  EXPECT_EQ(shadow[6], 0u);
  EXPECT_EQ(shadow[7], 0u);
  EXPECT_EQ(shadow[12 + 1], 9u);
  EXPECT_EQ(sprites.QueuedCount(), 0u);
  // An empty frame empties every batch.
  sprites.Update();
  EXPECT_TRUE(sprites.ColourMesh(0)->vertices().empty());
  EXPECT_TRUE(sprites.ColourMesh(1)->vertices().empty());
}

TEST(CreatureSpritesTest, MirroredSpritesTakeTheirOwnCornersAndReversedCoordinates) {
  // The rectangle is given in fractions of the texture: 0.125 x 256 and 0.25 x 128 both make 32
  // pixels. The first corner lies the offset of 10 plus half the width, 16, to the left; index 4
  // begins the mirrored corners, which use 10 - 256 instead. Coords[2] is the far corner, 0.25 +
  // 0.125 and 0.5 + 0.25.
  const auto sprite = ClientCreatureSprites::MakeSprite({10, 20}, {0.25f, 0.5f, 0.125f, 0.25f}, {256, 128});
  const float k = ClientCreatureSprites::kPixelSize;
  EXPECT_FLOAT_EQ(sprite.Size.x, 32 * k);
  EXPECT_FLOAT_EQ(sprite.Size.y, 32 * k);
  EXPECT_FLOAT_EQ(sprite.Distances[0].x, -10 * k - 16 * k);
  EXPECT_FLOAT_EQ(sprite.Distances[4].x, (10 - 256) * k - 16 * k);
  EXPECT_FLOAT_EQ(sprite.Coords[2].x, 0.375f);
  EXPECT_FLOAT_EQ(sprite.Coords[2].y, 0.75f);
}

// ---- roaming, walkers and birds ----

TEST(AmbientCreaturesTest, APingPongPathOfThreePointsGoesBackAndForth) {
  engine::testing::World world;
  engine::SceneObject& parent = engine::SceneObject::create("PathA");
  // The walker is handed the points alone and takes the kind of path from this component on their
  // parent, so the points have to be its children.
  parent.add_component<PathBehaviour>().Path = PathBehaviourPathType::PingPong;
  ClientCreatureBehaviourRoaming::Path path;
  for (int i = 0; i < 3; ++i) {
    engine::SceneObject& point = engine::SceneObject::create("pos_" + std::to_string(i), &parent.transform());
    point.transform().set_local_position({static_cast<float>(i) * 4, 0, 0});
    path.emplace_back(&point);
  }
  ClientCreatureBehaviourRoaming walker(nullptr, static_cast<engine::Transform*>(nullptr), "nobody", path);
  std::vector<int32_t> visited{0};
  // SetStateRoaming with the current index stands for having reached that point and picks the next
  // target. The constructor has already chosen 1, so the leading 0 in the list is the start. The
  // direction turns at 2 and again at 0.
  for (int step = 0; step < 5; ++step) {
    visited.push_back(walker.PathIndex());
    walker.SetStateRoaming(path, walker.PathIndex());
  }
  EXPECT_EQ(visited, (std::vector<int32_t>{0, 1, 2, 1, 0, 1}));
  EXPECT_EQ(walker.SubState(), ClientCreatureBehaviourRoaming::SubStateType::Walk);
}

TEST(AmbientCreaturesTest, ARoadWalkerAtADeadEndTurnsBack) {
  DisplayRealm realm;
  realm.FillGrass();
  // (4,4) -- (5,4) -- (6,4), each joined both ways; (6,4) ends there.
  realm.Read(RoadLine(4, 4, 2, 0b000001) + RoadLine(5, 4, 2, 0b001001) + RoadLine(6, 4, 2, 0b001000) + "Q");
  ClientGridCell* end = realm.Cell(6, 4);
  ClientCreatureBehaviourPath walker(nullptr, end, "walker");
  EXPECT_EQ(walker.TargetCell(), realm.Cell(5, 4)) << "the only way out";
  // The test moves the walker by hand and passes the cell it came from. At (5,4) both neighbours
  // are joined and the origin (6,4) is left out, so (4,4) remains. At (4,4) the origin is the sole
  // joint and is taken after all.
  walker.Cell = realm.Cell(5, 4);
  walker.SetStatePath(end);
  EXPECT_EQ(walker.TargetCell(), realm.Cell(4, 4)) << "onwards, not back";
  walker.Cell = realm.Cell(4, 4);
  walker.SetStatePath(realm.Cell(5, 4));
  EXPECT_EQ(walker.TargetCell(), realm.Cell(5, 4)) << "a dead end sends it back";
  // A walker with no joined neighbour has nowhere to go.
  ClientCreatureBehaviourPath lost(nullptr, realm.Cell(1, 1), "walker");
  EXPECT_EQ(lost.TargetCell(), nullptr);
  // The state is given 1000 to last, yet the first update already answers false.
  EXPECT_FLOAT_EQ(lost.TotalTimeState(), 1000);
  EXPECT_FALSE(lost.Update(0));
}

TEST(AmbientCreaturesTest, AWalkerReachingTheNextCellMovesListsAfterTheStep) {
  engine::testing::World world;
  DisplayRealm realm;
  realm.FillGrass();
  realm.Read(RoadLine(4, 4, 2, 0b000001) + RoadLine(5, 4, 2, 0b001000) + "Q");
  ClientGridCell* from = realm.Cell(4, 4);
  ClientGridCell* to = realm.Cell(5, 4);
  ASSERT_NE(to->GetClientStructure(), nullptr);
  from->Creatures()->AddCreature(*from, std::make_unique<ClientCreatureBehaviourPath>(nullptr, from, "walker"));
  // Step until the walker crosses; at no time is it in both lists.
  for (int frame = 0; frame < 2000 && from->Creatures()->Count() == 1; ++frame) {
    world.frame(0.2);
    from->Creatures()->CreatureUpdate(0);
    // The sum would be 2 if the walker entered the new list before leaving the old one, and 0 if
    // it got lost between them. The move has to wait for the end of the step because
    // CreatureUpdate is still working through the old list.
    EXPECT_EQ(from->Creatures()->Count() + to->Creatures()->Count(), 1u);
  }
  EXPECT_EQ(from->Creatures()->Count(), 0u);
  ASSERT_EQ(to->Creatures()->Count(), 1u);
  EXPECT_EQ(to->Creatures()->List()[0]->Cell, to);
}

TEST(AmbientCreaturesTest, AFlightWithDistanceOneAndNoHeightGetsTheFullRadiusFour) {
  DisplayRealm realm;
  ClientCreatureBehaviourBirdFlap bird(nullptr, realm.Cell(3, 3), "bird");
  // The target radius is the length of the two distances taken together: 3 and 4 give 5. For 0 and
  // 1 it would be 1, which is replaced by 4. The flight starts at a tenth of its target, 0.4.
  bird.SetFlap(0, 1, 5);
  EXPECT_FLOAT_EQ(bird.DistTargetFlap(), 4);
  EXPECT_FLOAT_EQ(bird.DistFlap(), 0.4f);
  bird.SetFlap(3, 4, 5);
  EXPECT_FLOAT_EQ(bird.DistTargetFlap(), 5);
  // The circling pulse stays between half and all of the radius.
  ClientCreatureBehaviourBirdFlapCell circling(nullptr, realm.Cell(3, 3), "bird");
  circling.SetFlap(0, 1, 5);
  for (int i = 0; i < 20; ++i) {
    circling.Update(0);
    EXPECT_GE(circling.Radius(), 2.0f - 1e-4f);
    EXPECT_LE(circling.Radius(), 4.0f + 1e-4f);
  }
}

// ---- carts ----

TEST(CartsTest, WithoutCastlesTheCartTimerNeverAdvances) {
  ClientCartsManager carts;
  // 35 seconds pass in five steps and the time still reads 0, so waiting without castles does not
  // count towards a first cart.
  for (int i = 0; i < 5; ++i) carts.Update(7);
  EXPECT_FLOAT_EQ(carts.Time(), 0);
  EXPECT_TRUE(carts.Carts().empty());
}

TEST(CartsTest, TwoCastlesJoinedByOneRoadAllowOneCart) {
  engine::testing::World world;
  DisplayRealm realm;
  realm.State->CityRanges = std::vector<int32_t>(12, 2);
  realm.FillGrass();
  // Castle (3,4) -- road (4,4) (5,4) (6,4) -- castle (7,4).
  realm.Read(TypeLine(3, 4, ::GridCellType::Base, 2) + RoadLine(4, 4, 2, 0b001001) + RoadLine(5, 4, 2, 0b001001) +
             RoadLine(6, 4, 2, 0b001001) + TypeLine(7, 4, ::GridCellType::Base, 2) + "Q");
  ClientStructure* west = realm.Cell(3, 4)->GetClientStructure();
  ClientStructure* east = realm.Cell(7, 4)->GetClientStructure();
  ASSERT_NE(west, nullptr);
  ASSERT_NE(east, nullptr);
  ClientCartsManager carts;
  // The path includes both castle cells and starts at the castle the cart is made for.
  carts.Create(west);
  ASSERT_EQ(carts.Carts().size(), 1u);
  const CellPath expected{realm.Cell(3, 4), realm.Cell(4, 4), realm.Cell(5, 4), realm.Cell(6, 4), realm.Cell(7, 4)};
  EXPECT_EQ(carts.Carts()[0]->Path(), expected);
  // From the east the same road would be used in the opposite direction. A cart already covers it,
  // so none is added.
  carts.Create(east);
  EXPECT_EQ(carts.Carts().size(), 1u) << "the only road is taken";
}

TEST(CartsTest, ACartTurnsTheShortWayRound) {
  engine::testing::World world;
  DisplayRealm realm;
  realm.FillGrass();
  // West from (5,4) to (4,4) (heading 270), then north-east to (5,5) (heading 30).
  Cart cart({realm.Cell(5, 4), realm.Cell(4, 4), realm.Cell(5, 5)}, nullptr);
  EXPECT_FLOAT_EQ(cart.TimeCurrent(), 0.7f);
  const float before = cart.Angle();
  cart.NextPath();
  // From 270 to 30 the plain difference is -240. The target is set 120 further on instead, so it
  // may lie above 360: 270 + 120 = 390.
  EXPECT_NEAR(cart.TargetAngle() - before, 120, 1e-3);
  // Three cells make two legs, so one step already leads to the last. Index 0 is therefore no sign
  // that a cart is at its start.
  EXPECT_EQ(cart.PathIndex(), 0) << "the last leg runs with index 0";
}

// ---- migrating birds ----

struct MiscSettings {
  // Puts the settings into a global handle for the length of a scope. The holder comes from its
  // member initialiser, which runs before this body although it is declared below. The tests
  // declare this object after the World, so the handle is cleared before the World goes.
  MiscSettings(engine::Vector2 groups) {
    auto& misc = holder.add_component<ClientCreaturesMiscSetup>();
    misc.MigrationGroupsMinMax = groups;
    misc.MigrationModels = {"RE_bird_migration"};
    misc.MigrationDelayMinMax = {1, 2};
    ClientRealm::ClientCreaturesMiscSettings() = engine::Handle<ClientCreaturesMiscSetup>(&misc);
  }
  ~MiscSettings() { ClientRealm::ClientCreaturesMiscSettings() = nullptr; }
  engine::SceneObject& holder = engine::SceneObject::create("Misc");
};

TEST(MigratingBirdsTest, TheGroupRangeGivesTheNumberOfFlocks) {
  engine::testing::World world;
  {
    // The upper end of the range is left out: {1, 2} has to give exactly one flock and {0, 1}
    // none.
    MiscSettings settings({1, 2});
    BridMigratoryManager birds(nullptr, nullptr, nullptr);
    birds.SetFlying();
    EXPECT_EQ(birds.Birds().size(), 1u);
  }
  {
    MiscSettings settings({0, 1});
    BridMigratoryManager birds(nullptr, nullptr, nullptr);
    birds.SetFlying();
    EXPECT_TRUE(birds.Birds().empty());
    // With no flocks the flight is over at its first step.
    EXPECT_TRUE(birds.IsFlying());
  }
}

TEST(MigratingBirdsTest, AFlockFliesTwelveAndAHalfUnitsASecondInAFormationOfThreeOrMore) {
  engine::testing::World world;
  MiscSettings settings({1, 2});
  BridMigratory flock(nullptr, 0, "RE_bird_migration", nullptr);
  // The line is 250 long, the hypotenuse of 150 and 200, and 250 / 12.5 = 20 seconds.
  flock.SetLine({0, 0, 0}, {150, 0, 200});
  EXPECT_FLOAT_EQ(flock.TotalTimeState(), 20);
  for (int i = 0; i < 20; ++i) {
    flock.Create();
    EXPECT_GE(flock.Formation().size(), 3u);
  }
  // The line slides back onto the box: a flight along z from the centre.
  const engine::Bounds box({0, 0, 0}, {100, 10, 100});
  engine::Vector3 start(0, 0, 2000);
  // The box is given by its full size, so it reaches from -50 to 50 along z. The start at 2000 is
  // pulled back along the direction to the face at 50.
  BridMigratory::Limit(box, {0, 0, 0}, {0, 0, 1}, start);
  EXPECT_NEAR(start.z, 50, 1e-3);
}

// ---- camera instructions ----

struct CountingInstructor : CameraInstructor {
  CountingInstructor() : CameraInstructor(nullptr) {}
  bool TryPan(engine::Vector3, float) override {
    ++Tries;
    // The first try is refused and later ones succeed, so the count tells when a retry happened.
    return Tries > 1;
  }
  int Tries = 0;
};

TEST(CameraInstructionsTest, ARefusedPanIsRetriedAfterItsOwnDuration) {
  DisplayRealm realm;
  CountingInstructor instructor;
  instructor.AddInstructions({{CameraInstructionType::Pan, 0.5f, realm.Cell(2, 2)},
                              {CameraInstructionType::Wait, 2, nullptr},
                              {CameraInstructionType::Pan, 0.5f, realm.Cell(3, 3)}});
  instructor.FrameStepUpdate(0.1f);
  EXPECT_EQ(instructor.Tries, 1);
  for (int i = 0; i < 4; ++i) instructor.FrameStepUpdate(0.1f);
  EXPECT_EQ(instructor.Tries, 1) << "not in the next frames";
  // The refused pan holds for its own 0.5. Four steps make 0.4 since the refusal, and 0.11 more
  // goes clearly past 0.5, where a plain 0.1 would leave the result to rounding. The accepted pan
  // is no longer pending, which leaves the wait and the second pan.
  instructor.FrameStepUpdate(0.11f);
  EXPECT_EQ(instructor.Tries, 2);
  EXPECT_EQ(instructor.PendingCount(), 2u);
  // The wait keeps the instructor busy throughout.
  for (int i = 0; i < 30; ++i) {
    // 30 steps cover 3 seconds, the 0.5 + 2 + 0.5 of what is left, so the instructor is busy up to
    // the last of them. The ten further steps give it room to finish.
    instructor.FrameStepUpdate(0.1f);
    EXPECT_TRUE(instructor.IsProcessingInstructions());
  }
  for (int i = 0; i < 10; ++i) instructor.FrameStepUpdate(0.1f);
  EXPECT_EQ(instructor.Tries, 3);
  EXPECT_FALSE(instructor.IsProcessingInstructions());
}

// ---- perimeter walls ----

TEST(PerimeterRulesTest, TownEdgesGetWallsGatehousesAndSlopes) {
  DisplayRealm realm;
  realm.FillGrass();
  const auto houses = ::GridCellType::Houses;
  realm.Read(TypeLine(4, 4, houses, 2) + TypeLine(5, 4, houses, 2) + RoadLine(3, 4, 2, 0b000001) +
             TypeLine(4, 6, houses, 3) + TypeLine(5, 6, houses, 2) + "Q");
  ClientGridCell* town = realm.Cell(4, 4);
  ASSERT_TRUE(town->IsTown());
  ClientGridCell* country = realm.Cell(4, 3);
  // AddTownWall takes just the two cells; what stands between them is decided by GetPerimeterType:
  // an outer wall towards the country, a gatehouse where a road's mask points at the town, an
  // inner wall between two town cells.
  realm.Grid->AddTownWall(town, country);
  realm.Grid->AddTownWall(town, realm.Cell(3, 4));
  realm.Grid->AddTownWall(town, realm.Cell(5, 4));
  using P = PerimeterType;
  EXPECT_EQ(ClientPerimeterWalls::GetPerimeterType(town, country), P::OuterWall);
  EXPECT_EQ(ClientPerimeterWalls::GetPerimeterType(country, town), P::OuterWall);
  EXPECT_EQ(ClientPerimeterWalls::GetPerimeterType(realm.Cell(3, 4), town), P::GatehouseWall)
      << "the road's connection points at the town";
  EXPECT_EQ(ClientPerimeterWalls::GetPerimeterType(town, realm.Cell(5, 4)), P::InnerWall);
  EXPECT_EQ(ClientPerimeterWalls::GetPerimeterType(realm.Cell(4, 3), realm.Cell(5, 3)), P::None);
  // Two towns at different levels without a wall: a slope wall either way round.
  EXPECT_EQ(ClientPerimeterWalls::GetPerimeterType(realm.Cell(5, 6), realm.Cell(4, 6)), P::SlopeWallGeneric);
  EXPECT_EQ(ClientPerimeterWalls::GetPerimeterType(realm.Cell(4, 6), realm.Cell(5, 6)), P::SlopeWallGeneric);
  // The cells are at levels 3 and 2, and the wall takes the lower one.
  EXPECT_EQ(ClientPerimeterWalls::GetPerimeterLevel(P::SlopeWallGeneric, realm.Cell(4, 6), realm.Cell(5, 6)), 2);
  // A town lower than a country neighbour: none.
  EXPECT_EQ(ClientPerimeterWalls::GetPerimeterType(realm.Cell(5, 6), realm.Cell(6, 6)), P::None);
  realm.Read(TypeLine(6, 6, ::GridCellType::Grass, 3, false) + "Q");
  EXPECT_EQ(ClientPerimeterWalls::GetPerimeterType(realm.Cell(5, 6), realm.Cell(6, 6)), P::None);
}

TEST(PerimeterRulesTest, CornerJointsFollowTheLevelsAndStayOffCastles) {
  DisplayRealm realm;
  realm.FillGrass();
  const auto houses = ::GridCellType::Houses;
  // (4,4), (5,4) and their common neighbour (5,5) (north-east of (4,4)).
  auto corner = [&](int la, int lb, int lc) {
    // With equal levels the first two cells are both houses above a lower third, which makes an
    // inside angle. With 3, 2, 2 a single raised house juts out and makes an outside angle. The
    // three cells are read anew in each call, so the cases do not build on each other.
    realm.Read(TypeLine(4, 4, houses, la) + TypeLine(5, 4, la == lb ? houses : ::GridCellType::Grass, lb, la == lb) +
               TypeLine(5, 5, ::GridCellType::Grass, lc, false) + "Q");
    return ClientPerimeterWalls::ResolveJointType(realm.Cell(4, 4), realm.Cell(5, 4), realm.Cell(5, 5));
  };
  EXPECT_EQ(corner(3, 3, 2), PerimeterJointType::SlopeInsideAngle);
  EXPECT_EQ(corner(3, 2, 2), PerimeterJointType::SlopeOutsideAngle);
  // A town-wall corner touching a castle has no joint.
  realm.Read(TypeLine(4, 4, houses, 2) + TypeLine(5, 4, ::GridCellType::Base, 2) +
             TypeLine(5, 5, ::GridCellType::Grass, 2, false) + "Q");
  realm.Grid->AddTownWall(realm.Cell(4, 4), realm.Cell(5, 5));
  // Taken as a pair, the two cells do ask for an outer joint, so the None that follows comes from
  // the castle as the third cell and not from a lack of wall.
  ASSERT_EQ(ClientPerimeterWalls::GetJointType(realm.Cell(4, 4), realm.Cell(5, 5)), PerimeterJointType::TownWallOuter);
  EXPECT_EQ(ClientPerimeterWalls::ResolveJointType(realm.Cell(4, 4), realm.Cell(5, 4), realm.Cell(5, 5)),
            PerimeterJointType::None);
}

TEST(PerimeterRulesTest, BarricadesStandBetweenInvadedAndFreeCells) {
  DisplayRealm realm;
  realm.FillGrass();
  realm.Read(TypeLine(2, 2, ::GridCellType::InvaderCamp, 2) + "Q");
  ClientGridCell* camp = realm.Cell(2, 2);
  ClientGridCell* invaded = realm.Cell(5, 5);
  invaded->Invader = camp->Key();
  ASSERT_TRUE(invaded->IsBeingInvaded());
  using P = PerimeterType;
  EXPECT_EQ(ClientPerimeterWalls::GetPerimeterType(invaded, realm.Cell(6, 5)), P::BarricadeWall);
  EXPECT_EQ(ClientPerimeterWalls::GetJointType(realm.Cell(6, 5), invaded), PerimeterJointType::BarricadeFlag);
  realm.Cell(3, 2)->Invader = camp->Key();
  EXPECT_EQ(ClientPerimeterWalls::GetPerimeterType(camp, realm.Cell(3, 2)), P::None) << "the camp itself";
  // From here on (6,5) is invaded as well, so the barricade checks against it have to come before
  // this line.
  realm.Cell(6, 5)->Invader = camp->Key();
  EXPECT_EQ(ClientPerimeterWalls::GetPerimeterType(invaded, realm.Cell(6, 5)), P::None) << "both invaded";
  // The fifth number, 2 instead of grass's 0, makes these cells water. (7,5) alone gets an
  // invader, so one side is invaded and the other free, a pair that has a barricade on land.
  realm.Read(Line(7, 5, "10 2 0 0 2 I 2 0 15 0") + Line(8, 5, "10 2 0 0 2 I 2 0 15 0") + "Q");
  realm.Cell(7, 5)->Invader = camp->Key();
  EXPECT_EQ(ClientPerimeterWalls::GetPerimeterType(realm.Cell(7, 5), realm.Cell(8, 5)), P::None) << "both water";
}

}  // namespace
