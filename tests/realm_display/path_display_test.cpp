// Roads and bridges: the road shape of every connection mask, the road
// piece a cell draws, the bridge piece by what lies at its ends, and the
// towers between the bridges of a span.
#include "hexmarch_source_dir.h"
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/resources.h"
#include "engine/render/model.h"
#include "realm/client/settings/ClientReferenceSetups.h"
#include "realm/display/ClientPathDisplays.h"
#include "tests/realm_display/display_fixture.h"

namespace {

using namespace display_testing;
using namespace ZarizadirEzoder;

// Reads the text as base 2 with its leftmost digit as bit 5, so "100001" gives 32 + 1 = 33 and the
// tables below can spell a mask as it is drawn.
uint8_t Bits(const char* text) { return static_cast<uint8_t>(std::stoi(text, nullptr, 2)); }

// Makes one cell record ending in a newline, so records can be joined freely. The closing "Q" is
// not added here: whoever calls Read puts it after the last record.
std::string Line(int x, int y, const std::string& rest) {
  return "B " + std::to_string(x) + " " + std::to_string(y) + " " + rest + "\n";
}

// A road or bridge cell facing `direction` with the connection mask.
std::string PathLine(int x, int y, int type, int level, int direction, int mask) {
  // The direction goes right after the "F" and the mask after "O True". Swapping the two would
  // still give a well-formed line, but for another road.
  return Line(x, y, std::to_string(type) + " " + std::to_string(level) + " 0 0 0 I 2 0 15 0 F " +
                        std::to_string(direction) + " False O True " + std::to_string(mask) + " E");
}

// Cell type numbers as they stand in the text records, kept as plain ints because PathLine prints
// them.
constexpr int kPath = 36, kBridge = 39;

// Checks the shape table twice: picked masks against values written out by hand, then each entry
// by turning its layout back into its mask.
TEST(PathShapesTest, EveryMaskMapsToALayoutAndTurn) {
  const auto& descs = PathEvaluator::PathShapeDescs();
  // Six neighbours give six bits, so masks 0 to 63 must each have an entry.
  EXPECT_EQ(descs.size(), 64u);
  struct Case {
    const char* Mask;
    const char* Layout;
    float Rotation;
  };
  // Each row gives mask, layout and degrees. A negative sixty degrees stands for one left turn of
  // the bits: "011000" turned twice is "110000", then "100001", hence -120 for that mask.
  const Case cases[] = {
      {"000001", "000001", 180},  {"000010", "000001", 120},  {"001000", "000001", 0},
      {"100000", "000001", -120}, {"000011", "011000", -180}, {"100001", "011000", -120},
      {"010010", "001001", -60},  {"010101", "101010", -60},  {"110110", "011011", -60},
      {"111111", "111111", 0},    {"011111", "011111", 0},    {"001110", "001110", 0},
      {"110111", "011111", -240}, {"101101", "011011", -120},
  };
  for (const Case& c : cases) {
    // A value that no row expects, so a lookup that failed to write its output would be noticed.
    float rotation = 99;
    EXPECT_EQ(PathEvaluator::GetPathShapeDesc(Bits(c.Mask), 0, rotation), Bits(c.Layout)) << c.Mask;
    EXPECT_FLOAT_EQ(rotation, c.Rotation) << c.Mask;
  }
  // Every mask reached from its layout by whole turns.
  for (const auto& [mask, desc] : descs) {
    uint8_t turned = desc.ShapeMask;
    // The single-connection layout counts its turns down from 180, the others from 0. Mask
    // "100000" with -120 gives (180 + 120) / 60 = 5 turns, and "110111" with -240 gives 4.
    // Rounding keeps a float just under a whole number from losing a turn.
    const int steps = static_cast<int>(std::lround(desc.ShapeMask == 1 ? (180 - desc.Rotation) / 60 : -desc.Rotation / 60));
    // A left rotation within six bits: bit 5 comes back in as bit 0, and the 63 cuts off what was
    // shifted past the top.
    for (int k = 0; k < steps; ++k) turned = static_cast<uint8_t>(((turned << 1) | (turned >> 5)) & 63);
    EXPECT_EQ(turned, mask) << static_cast<int>(mask);
  }
  float rotation = 0;
  EXPECT_EQ(PathEvaluator::GetPathShapeDesc(0, 2, rotation), 0);
  EXPECT_FLOAT_EQ(rotation, -120) << "no connection: turned by the path direction";
  // The variable still holds -120 from the call before, so the 0 expected below shows that this
  // branch writes it as well.
  EXPECT_EQ(PathEvaluator::GetPathShapeDesc(64, 2, rotation), 0);
  EXPECT_FLOAT_EQ(rotation, 0) << "a mask above 63 is the unturned layout 0";
  EXPECT_EQ(PathEvaluator::MoldexNameFromShape(Bits("000001")), "Paths000001");
  EXPECT_EQ(PathEvaluator::MoldexNameFromShape(0), "Paths000000");
}

// Loads the bridge pieces from the content folder for each test and connects them to the towers of
// the test's own realm.
class PathDisplayTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Loaders and the content root have to be in place before the first load below, which names
    // its prefab relative to that root.
    engine::register_model_loaders();
    engine::Resources::init(HEXMARCH_SOURCE_DIR "/content");
    // Emptied first, so that the six pieces land at indices 0 to 5 in the order of the list.
    bridges.BridgeSections.clear();
    for (const char* piece : {"OnePiece", "Start", "Middle", "StartDisconnected", "MiddleDisconnected",
                              "DoubleDisconnected"})
      bridges.BridgeSections.push_back(engine::Resources::load<engine::Prefab>(std::string("Realm/Paths/RE_bridge_") + piece));
    bridges.BridgeTower = engine::Resources::load<engine::Prefab>("Realm/Paths/RE_bridge_tower");
    bridges.BridgeTowerArch = engine::Resources::load<engine::Prefab>("Realm/Paths/RE_bridge_tower_arch");
    // A fatal failure in SetUp keeps the test body from running, so a missing arch is reported
    // here and not as a wrong tower later.
    ASSERT_NE(bridges.BridgeTowerArch, nullptr);
  }
  // Takes records without the closing "Q". The towers belong to one realm state and get a pointer
  // to the fixture's settings, so call this before any bridge creates its display.
  void Read(const std::string& lines) {
    realm.Read(lines + "Q");
    BridgeTowers::For(realm.State.get()).Settings = &bridges;
  }
  // The cast to a reference throws if the cell holds some other structure, which ends the test at
  // the wrong cell.
  ClientBridgeStructure& Bridge(int x, int y) {
    return dynamic_cast<ClientBridgeStructure&>(*realm.Cell(x, y)->GetClientStructure());
  }

  DisplayRealm realm;
  ClientPathSetupQuality bridges;
};

TEST_F(PathDisplayTest, ARoadVariantFollowsItsShapeAndKey) {
  realm.FillGrass();
  Read(PathLine(4, 4, kPath, 2, 0, Bits("100001")));
  ClientPathSetup settings;
  // Sections 0 and 3 bear the same name on purpose, with one variant in the first and three in the
  // second, so the result tells which of them was used.
  settings.ConnectedPathSections[0].Name = "Paths011000";
  settings.ConnectedPathSections[0].Moldexs = {engine::Resources::load<engine::Prefab>("Realm/Paths/RE_road_011000")};
  settings.ConnectedPathSections[3].Name = "Paths011000";
  for (const char* layout : {"000001", "011000", "001001"})
    settings.ConnectedPathSections[3].Moldexs.push_back(
        engine::Resources::load<engine::Prefab>(std::string("Realm/Paths/RE_road_") + layout));
  float rotation = 0;
  engine::Prefab* piece = PathEvaluator::CellPathsMoldex(*realm.Cell(4, 4), true, rotation, &settings);
  ASSERT_NE(piece, nullptr);
  EXPECT_FLOAT_EQ(rotation, -120);
  // The last section of the name gives the variants; the cell's key picks the same one every time.
  EXPECT_NE(piece, settings.ConnectedPathSections[0].Moldexs[0].get());
  // Asking again must give the same pointer; a variant drawn at random would make a road change
  // its look between updates.
  EXPECT_EQ(PathEvaluator::CellPathsMoldex(*realm.Cell(4, 4), true, rotation, &settings), piece);
  EXPECT_EQ(PathEvaluator::CellPathsMoldex(*realm.Cell(4, 4), false, rotation, &settings), nullptr)
      << "no disconnected section of that name";
}

TEST_F(PathDisplayTest, ABridgesPieceDependsOnWhatLiesAtItsEnds) {
  struct Case {
    const char* Name;
    std::string Ends;
    BridgePieceType Piece;
  };
  // Neighbours of (4, 4) along direction 0: E (5, 4) and W (3, 4).
  const Case cases[] = {
      {"land at level 2 on both ends", "", BridgePieceType::OnePiece},
      {"water on both sides", Line(5, 4, "8 1 0 0 3 I 2 0 15 0") + Line(3, 4, "8 1 0 0 3 I 2 0 15 0"),
       BridgePieceType::DoubleDisconnected},
      {"land on one end only", Line(5, 4, "8 1 0 0 3 I 2 0 15 0"), BridgePieceType::StartDisconnected},
  };
  for (const Case& c : cases) {
    // A realm of its own for each case, so that water from one case does not remain as an end in
    // the next.
    DisplayRealm fresh;
    fresh.FillGrass();
    fresh.Read(c.Ends + PathLine(4, 4, kBridge, 1, 0, 0) + "Q");
    // The piece is worked out from the cells alone, so no display or bridge settings are needed
    // here.
    EXPECT_EQ(ClientBridgeStructure::DetermineBridgePieceType(*fresh.Cell(4, 4), 0), c.Piece) << c.Name;
  }
}

TEST_F(PathDisplayTest, ASpanOfFiveBridgesIsDressedArchTowerTowerArch) {
  realm.FillGrass();
  std::string lines;
  // All five bridges are read before any display is made, so each finds its neighbours in place.
  for (int x = 3; x <= 7; ++x) lines += PathLine(x, 4, kBridge, 1, 0, 0);
  Read(lines);
  for (int x = 3; x <= 7; ++x) Bridge(x, 4).CreateDisplay();
  const BridgeTowers& towers = BridgeTowers::For(realm.State.get());
  std::vector<std::string> dressed;
  // Five bridges have four gaps, from 3-4 to 6-7, and each gap must hold one tower.
  for (int x = 3; x < 7; ++x) {
    engine::SceneObject* tower = towers.Tower(*realm.Cell(x, 4), *realm.Cell(x + 1, 4));
    ASSERT_NE(tower, nullptr) << x;
    EXPECT_EQ(tower, towers.Tower(*realm.Cell(x + 1, 4), *realm.Cell(x, 4))) << "stored under both pairs";
    dressed.push_back(tower->name().find("arch") != std::string::npos ? "arch" : "tower");
  }
  EXPECT_EQ(dressed, (std::vector<std::string>{"arch", "tower", "tower", "arch"}));
  EXPECT_EQ(Bridge(3, 4).CurrentPiece(), BridgePieceType::Start);
  EXPECT_EQ(Bridge(5, 4).CurrentPiece(), BridgePieceType::Middle);
  EXPECT_EQ(Bridge(7, 4).CurrentPiece(), BridgePieceType::Start);
  // The same piece and direction again keep the model.
  engine::SceneObject* model = Bridge(5, 4).Model();
  // Nothing around the bridge has changed, so the model must be kept; the pointer comparison would
  // catch a rebuild.
  Bridge(5, 4).OnPostRealmDeserialize();
  EXPECT_EQ(Bridge(5, 4).Model(), model);
  // A bridge's towers go with its display.
  Bridge(5, 4).DestroySelf();
  EXPECT_EQ(towers.Tower(*realm.Cell(4, 4), *realm.Cell(5, 4)), nullptr);
  EXPECT_EQ(towers.Tower(*realm.Cell(5, 4), *realm.Cell(6, 4)), nullptr);
  // Only gaps 4-5 and 5-6 touch the bridge that went. The tower between 3 and 4 has both its
  // bridges and stays.
  EXPECT_NE(towers.Tower(*realm.Cell(3, 4), *realm.Cell(4, 4)), nullptr);
}

}  // namespace
