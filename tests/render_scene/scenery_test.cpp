// Realm scenery: batch materials and batchers, the gusting wind, vegetation,
// bank reeds and boulders, water lilies and wheat fields.
#include "hexmarch_source_dir.h"
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/resources.h"
#include "engine/render/mesh.h"
#include "engine/render/model.h"
#include "engine/render/renderer.h"
#include "engine/render/shader.h"
#include "engine/render/texture.h"
#include "realm/client/ClientRealm.h"
#include "render/scene/BankScenery.h"
#include "render/scene/SceneryBatching.h"
#include "render/scene/VegetationScenery.h"
#include "render/scene/WheatFields.h"
#include "render/scene/Wind.h"
#include "shell/Client.h"
#include "tests/render_scene/render_scene_fixture.h"

namespace render_scene_test {
namespace {

// Cell type numbers as RenderRealm::Line takes them. Lines of kDecidForest and kCrop go through
// Structured() before they are read, lines of kBarren and kGrass do not.
constexpr int32_t kBarren = 8, kGrass = 10, kDecidForest = 12, kCrop = 13;

// Batch materials take their names from the texture, not from the material, so both are set apart
// here. An empty texture name leaves the main texture unset, which is the case that ends in the
// name "batch".
std::shared_ptr<engine::Material> SourceMaterial(const std::string& name, const std::string& texture,
                                                 const char* shader = "Engine/Unlit") {
  auto material = std::make_shared<engine::Material>(engine::Shader::find(shader));
  material->set_name(name);
  if (!texture.empty()) {
    auto t = std::make_shared<engine::Texture2D>(2, 2);
    t->set_name(texture);
    material->set_main_texture(t);
  }
  return material;
}

class SceneryTest : public RenderSceneTest {
 protected:
  // The loaders and the content root have to be in place before a test body runs, because
  // VegetationRealm loads its tree, bush and rock prefabs by path.
  void SetUp() override {
    engine::register_model_loaders();
    engine::Resources::init(HEXMARCH_SOURCE_DIR "/content");
  }
};

// ---- batch materials ------------------------------------------------------------------

TEST_F(SceneryTest, BatchMaterialsTakeABlockOfQueuesPerMaterialExceptWheatAndRocks) {
  // 20 x 4 cells in sections of 2: 10 x 2 = 20 sections.
  RenderRealm realm(20, 4, 2, 2, 2);
  RealmRendering& rendering = *realm.Rendering;
  // The queue numbers below are worked out from 20 sections, so a different split stops the test
  // here instead of failing on each number.
  ASSERT_EQ(rendering.Columns() * rendering.Rows(), 20);
  auto first = SourceMaterial("first", "Bark");
  auto second = SourceMaterial("second", "Leaves");
  auto wheat = SourceMaterial("fields", "wheat_fields");
  auto rocks = SourceMaterial("stones", "Stones", "Hexmarch/SceneryRocks");
  auto third = SourceMaterial("third", "Needles");
  // Blocks are handed out in the order of these calls, not in the order the sources were made:
  // "first" takes 3100 to 3119 and "second" 3120 to 3139.
  rendering.GetBatchMaterial(*first);
  rendering.GetBatchMaterial(*second);
  // The third batch material made: queues 3100 + 2 x 20 + i.
  const auto needles = rendering.GetBatchMaterial(*third);
  ASSERT_EQ(needles->Materials.size(), 20u);
  // The first, one middle and the last section: queues 3140, 3147 and 3159, with the names
  // Needles40, Needles47 and Needles59. The number in the name is the queue's distance from 3100.
  for (int32_t i : {0, 7, 19}) {
    EXPECT_EQ(needles->Materials[static_cast<size_t>(i)]->render_queue, 3140 + i);
    EXPECT_EQ(needles->Materials[static_cast<size_t>(i)]->name(), "Needles" + std::to_string(40 + i));
  }
  // Wheat is asked for fourth, yet section 5 gets 3100 + 5 and not 3100 + 3 x 20 + 5 = 3165. It
  // takes no block of its own and overlaps the one "first" has.
  const auto fields = rendering.GetBatchMaterial(*wheat);
  EXPECT_EQ(fields->Materials[5]->render_queue, 3105) << "wheat shares the queues 3100 + i";
  EXPECT_EQ(fields->Materials[5]->name(), "wheat_fields5");
  // The rocks are told apart by their shader here, as nothing else about this source is special.
  // Their copies get no number in the name either, since there is no queue offset to show.
  const auto stones = rendering.GetBatchMaterial(*rocks);
  EXPECT_EQ(stones->Materials[5]->render_queue, -1) << "rocks keep their shader's queue";
  EXPECT_EQ(stones->Materials[5]->name(), "Stones");
  // The same source again is the same batch material.
  EXPECT_EQ(rendering.GetBatchMaterial(*third), needles);
  EXPECT_EQ(needles->color().r, 0.5f);

  rendering.ClearBatchMaterials();
  EXPECT_TRUE(rendering.BatchMaterials().empty());
}

TEST_F(SceneryTest, AStaticSourceOnAnAtlasIsNamedStaticAndSways) {
  RenderRealm realm(4, 4, 1, 1, 2);
  // Two names matter: "_static" in the material's name leads to the suffix "_Static", and "Atlas"
  // in the texture's name goes with the Atlas flag.
  auto source = SourceMaterial("trees_static", "ForestAtlas");
  auto plain = SourceMaterial("plain", "");
  const auto batch = realm.Rendering->GetBatchMaterial(*source);
  EXPECT_EQ(batch->name(), "ForestAtlas_Static");
  EXPECT_TRUE(batch->Atlas);
  // The bias is read from the source's own texture, so making a batch material changes a texture
  // that other materials may share.
  EXPECT_FLOAT_EQ(source->main_texture()->mip_map_bias, -0.5f);
  // The expected sway is chosen by the same screen test as the client's, so the check holds on
  // small and large screens alike.
  const float sway = Client::IsSmallScreen() ? ClientWindSetup().RealmWindLQSmallScreen
                                             : ClientWindSetup().RealmWindLQLargeScreen;
  EXPECT_FLOAT_EQ(batch->get_float("_MoveAmount"), sway);
  // The per-section copies carry the texture's name and their number only.
  EXPECT_EQ(batch->Materials[1]->name(), "ForestAtlas1");
  EXPECT_FLOAT_EQ(batch->Materials[1]->get_float("_MoveAmount"), sway);
  EXPECT_EQ(realm.Rendering->GetBatchMaterial(*plain)->name(), "batch") << "no main texture";
}

// ---- the batcher ----------------------------------------------------------------------

std::shared_ptr<engine::Mesh> Triangle(bool colours) {
  // The corners start at x = 1 rather than 0, so that scaling and mirroring show in each vertex.
  // The three alphas differ, so a test can tell which vertex a colour came from.
  auto mesh = std::make_shared<engine::Mesh>();
  mesh->set_vertices({{1, 0, 0}, {2, 0, 0}, {1, 1, 0}});
  mesh->set_normals({{0, 0, 1}, {0, 0, 1}, {0, 0, 1}});
  mesh->set_uv({{0, 0}, {1, 0}, {0, 1}});
  if (colours) mesh->set_colors({{1, 1, 1, 0.25f}, {1, 1, 1, 0.5f}, {1, 1, 1, 1}});
  mesh->set_triangles({0, 1, 2});
  return mesh;
}

// Valid only after FinishBatching() has made the object, and at() throws for an index beyond the
// finished ones. The reference points into the object's mesh, so don't use it after the batcher is
// cleared.
const engine::Mesh& CombinedMesh(const GeometryBatcher& batcher, size_t index = 0) {
  return *batcher.Obzets().at(index)->get_component<engine::MeshHolder>()->shared_mesh;
}

TEST_F(SceneryTest, BatcherMirrorsFlippedCopiesAndDropsLitOnesWithoutLitScenery) {
  engine::SceneObject& group = engine::SceneObject::create("Group");
  auto material = std::make_shared<MaterialBatch>(engine::Shader::find("Engine/Unlit"));
  material->set_name("Atlas");
  GeometryBatcher batcher(material, &group.transform(), 65000, 0, -1);
  BatchSubmodelInfo unlit;
  unlit.Mesh = Triangle(false);
  unlit.Lighting = BatchSubmodelInfo::LightingType::Unlit;
  // Offset and scale differ from the identity so that each leaves its own trace: the model's scale
  // stretches the offset, while the sub-model's scale stretches the mesh alone.
  unlit.Offset = {1, 0, 0};
  unlit.Scale = {2, 1, 1};
  // A copy that differs in its lighting alone, so the null result below can have no other cause.
  BatchSubmodelInfo lit = unlit;
  lit.Lighting = BatchSubmodelInfo::LightingType::Diffuse;

  // No quality record: its defaults, which have no lit scenery (GrassTab off).
  ASSERT_EQ(Client::PlatformQualitySettings(), nullptr);
  EXPECT_EQ(batcher.AddModel(lit, {10, 0, 0}, engine::Quaternion::identity(), {1, 1, 1}, {1, 1, 1, 1}, false), nullptr);
  EXPECT_EQ(batcher.PendingCount(), 0u) << "lit sub-models are dropped";
  // These two calls differ only in the last argument, the flip, so the vertices of the second copy
  // show what mirroring does.
  batcher.AddModel(unlit, {10, 0, 0}, engine::Quaternion::identity(), {3, 1, 1}, {0.2f, 0.4f, 0.6f, 0.9f}, false);
  batcher.AddModel(unlit, {10, 0, 0}, engine::Quaternion::identity(), {3, 1, 1}, {0.2f, 0.4f, 0.6f, 0.9f}, true);
  EXPECT_EQ(batcher.PendingCount(), 2u);
  batcher.FinishBatching();
  ASSERT_EQ(batcher.Obzets().size(), 1u);
  EXPECT_EQ(batcher.PendingCount(), 0u);
  // Copies are joined in the order they were added: vertices 0 to 2 are the plain copy, 3 to 5 the
  // flipped one.
  const engine::Mesh& mesh = CombinedMesh(batcher);
  const auto v = mesh.vertices();
  ASSERT_EQ(v.size(), 6u);
  // Offset x 1 scaled by 3; the vertex x 1 scaled by 3 x 2.
  EXPECT_FLOAT_EQ(v[0].x, 10 + 3 + 6);
  // Mirrored: the offset's x and the scale's x negated.
  EXPECT_FLOAT_EQ(v[3].x, 10 - 3 - 6);
  EXPECT_FLOAT_EQ(v[4].x, 10 - 3 - 12);
  // Mirroring works on x alone, so the top corner keeps its height of 1.
  EXPECT_FLOAT_EQ(v[5].y, 1);
  // The colour variation's rgb on every vertex; alpha 0 from a mesh without colours.
  const auto c = mesh.colors();
  EXPECT_FLOAT_EQ(c[2].g, 0.4f);
  // The variation passed in had alpha 0.9, and none of it arrives here: alpha is the mesh's
  // business, the tint only brings rgb.
  EXPECT_FLOAT_EQ(c[2].a, 0.0f);
  // The second copy's indices are moved up by the three vertices before it. The flipped copy keeps
  // the order 3, 4, 5.
  EXPECT_EQ(mesh.triangles(0), (std::vector<uint32_t>{0, 1, 2, 3, 4, 5}));
  // A mesh with colours keeps their alpha (the sway weight).
  BatchSubmodelInfo swaying = unlit;
  swaying.Mesh = Triangle(true);
  batcher.AddModel(swaying, {}, engine::Quaternion::identity(), {1, 1, 1}, {1, 1, 1, 1}, false);
  // A second finish adds an object behind the first instead of replacing it, which is why the
  // swaying mesh is looked up at index 1.
  batcher.FinishBatching();
  EXPECT_FLOAT_EQ(CombinedMesh(batcher, 1).colors()[1].a, 0.5f);
  batcher.ClearBatchedModels();
  EXPECT_TRUE(batcher.Obzets().empty());
}

TEST_F(SceneryTest, SectionsKeepOneBatcherPerBatchNameAndRebuildItsObject) {
  // A grid of 4 x 4 cells in sections of 2, so section (0, 0) is one of four.
  RenderRealm realm(4, 4, 1, 1, 2);
  RealmRenderingSection& section = realm.Rendering->GetSection(0, 0);
  BatchModelInfo info;
  BatchSubmodelInfo sub;
  sub.Mesh = Triangle(false);
  sub.Lighting = BatchSubmodelInfo::LightingType::Unlit;
  sub.BatchMaterial = realm.Rendering->GetBatchMaterial(*SourceMaterial("m", "Leaves"));
  // The batch name is the key under which a section looks up its batcher. Sub-models with the same
  // name share a batcher.
  sub.BatchName = sub.BatchMaterial->name();
  // The same sub-model twice: two calls with two sub-models each make the four pending copies
  // counted below, all in one batcher.
  info.Submodels = {sub, sub};
  section.AddModelsToBatch(info, {0, 0, 0}, 30.0f, {1, 1, 1}, {1, 1, 1, 1}, false, 1);
  section.AddModelsToBatch(info, {0, 0, 0}, 0.0f, {1, 1, 1}, {1, 1, 1, 1}, false, 4);
  ASSERT_EQ(section.BatchersByName().size(), 1u);
  GeometryBatcher& batcher = *section.BatchersByName().begin()->second;
  EXPECT_EQ(batcher.Layer, 5) << "layers are OR-ed together";
  EXPECT_EQ(batcher.PendingCount(), 4u);
  // Reflections are gathered in a map of their own, so this call must not add to the ordinary
  // batchers.
  section.AddModelsToReflectionBatch(info, {0, 0, 0}, 0.0f, {1, 1, 1}, {1, 1, 1, 1}, false, 2);
  EXPECT_EQ(section.ReflectionBatchersByName().size(), 1u);
  // The section's rebuild clears the copies and makes one object per batcher.
  section.Update(RealmRenderingSection::UpdateType::Other);
  // The reference taken before the update is still used here: a rebuild empties the batcher but
  // keeps the batcher itself.
  EXPECT_EQ(batcher.PendingCount(), 0u);
}

// ---- wind -----------------------------------------------------------------------------

TEST_F(SceneryTest, WindStartsAGustAtOnceAndFallsStillWithoutMagnitude) {
  // As the bounds below show, the settings are the largest magnitude, the widest heading to either
  // side, and the shortest and longest gust.
  Wind wind({1, 45, 0.5f, 2}, nullptr);
  EXPECT_EQ(wind.GustTimeLeft(), 0.0f);
  // No time is left on a new wind's gust, so the first step has to choose one, and the targets can
  // be checked after a single update.
  wind.Update(0.02f);
  EXPECT_GE(wind.GustLength(), 0.5f);
  EXPECT_LE(wind.GustLength(), 2.0f);
  EXPECT_GE(wind.TargetMagnitude(), 0.0f);
  EXPECT_LE(wind.TargetMagnitude(), 1.0f);
  EXPECT_LE(std::abs(wind.TargetHeading()), 45.0f);
  // 200 steps of 0.02 make 4, twice the longest gust of 2, so at least one further gust has been
  // chosen by the end.
  for (int i = 0; i < 200; ++i) wind.Update(0.02f);
  const auto* published = engine::detail::global_shader_value("_WindForce");
  ASSERT_NE(published, nullptr);

  Wind calm({0, 45, 0.5f, 2}, nullptr);
  for (int i = 0; i < 50; ++i) calm.Update(0.02f);
  // An exact zero is right here, since this wind never had any force to lose. The wind below has
  // had some and is only held to a small tolerance.
  EXPECT_EQ(calm.Force().magnitude(), 0.0f) << "no magnitude, no force";
  // A wind that had force dies down once its largest magnitude is 0.
  wind.Initialize({0, 45, 0.5f, 2}, nullptr);
  for (int i = 0; i < 2000; ++i) wind.Update(0.02f);
  EXPECT_LT(wind.Force().magnitude(), 1e-4f);
  // Both winds publish to the same global. The value read is this wind's because calm was last
  // updated before it.
  EXPECT_LT(std::abs(std::get<engine::Vector4>(*engine::detail::global_shader_value("_WindForce")).x), 1e-4f);
}

TEST_F(SceneryTest, WindSettingsPublishTheShaderParameters) {
  ClientWindSetup settings;
  settings.WindStrength = 10;
  settings.WindVelocity = 0.5f;
  settings.WindMacroScale = 20;
  settings.WindMicroScale = 0.25f;
  // No Update() is called: the constructor alone has to publish the settings.
  Wind wind({1, 45, 0.5f, 3}, &settings);
  EXPECT_FLOAT_EQ(std::get<float>(*engine::detail::global_shader_value("_WindStrength")), 10);
  // The macro scale is published as a thousandth, 20 becoming 0.02, while strength and micro scale
  // go out as they were set.
  EXPECT_FLOAT_EQ(std::get<float>(*engine::detail::global_shader_value("_WindMacroScale")), 0.02f);
  EXPECT_FLOAT_EQ(std::get<float>(*engine::detail::global_shader_value("_WindMicroScale")), 0.25f);
}

// ---- vegetation -----------------------------------------------------------------------

// A realm whose vegetation uses the shipped summer models and test settings.
struct VegetationRealm {
  // The section size equals the grid size, so one section holds the whole realm. Cells are read
  // and their locks updated before Make() builds the vegetation from the grid.
  explicit VegetationRealm(const std::string& lines, int32_t size = 6) : realm(size, size, 1, 1, size) {
    realm.Read(lines);
    realm.Grid->UpdateCellLocks();
    quality.DeciduousTreeModels = {engine::Resources::load<engine::Prefab>("Realm/Scenery/Models/RE_tree_decid_01"),
                                   engine::Resources::load<engine::Prefab>("Realm/Scenery/Models/RE_tree_decid_02")};
    quality.PineTreeModels = {engine::Resources::load<engine::Prefab>("Realm/Scenery/Models/RE_tree_pine_01")};
    quality.BushModelsInDescendingSize = {engine::Resources::load<engine::Prefab>("Realm/Scenery/Models/RE_bush_01")};
    quality.RockModelsInDescendingSize = {engine::Resources::load<engine::Prefab>("Realm/Scenery/Models/RE_rock_01")};
    // Each rock list has a single model, so 0 is the only start index that lies inside it.
    settings.GrassRockModelStartIndex = settings.SandRockModelStartIndex = settings.BarrenRockModelStartIndex = 0;
    // Full chance takes the luck out of the tests that need a grass cell to produce something.
    settings.GrassFeatureChancePercent = 100;
  }
  // Change settings before calling this, as the forest test does. A second call replaces the
  // renderer, and the reference returned earlier is then dead.
  RealmVegetationRendering& Make() {
    vegetation = std::make_unique<RealmVegetationRendering>(*realm.Rendering, *realm.Grid, &settings, &quality);
    return *vegetation;
  }
  // There is no check for a missing cell, so the coordinates must lie inside the grid.
  ClientGridCell& Cell(int32_t x, int32_t y) { return *realm.Grid->Cell(x, y); }

  // The order of the members matters: the vegetation is handed references and pointers to the
  // three above it, and as the last member it is destroyed first.
  RenderRealm realm;
  ClientVegetationSetup settings;
  ClientVegetationSetupQuality quality;
  std::unique_ptr<RealmVegetationRendering> vegetation;
};

// A cell line of a type that carries a structure: its (empty) states and their end.
std::string Structured(std::string line) {
  // The mark goes in front of the line's last character, its terminator, so the line must not be
  // empty: for an empty one the position wraps round and insert() throws.
  line.insert(line.size() - 1, " E");
  return line;
}

// Fills the square row by row with cells of one type, all on level 1 and without water. Set
// structures for the types that carry one.
std::string Field(int32_t size, int32_t type, int32_t grass, bool structures = false) {
  std::string lines;
  for (int32_t y = 0; y < size; ++y)
    for (int32_t x = 0; x < size; ++x) {
      const std::string line = RenderRealm::Line(x, y, type, 1, grass, 0);
      lines += structures ? Structured(line) : line;
    }
  return lines;
}

// Every combined vertex of the section's batchers, in order.
std::vector<engine::Vector3> BatchedVertices(const RealmRenderingSection& section) {
  // Only finished objects are read. Copies that are still pending add nothing, so FinishBatching()
  // has to come first.
  std::vector<engine::Vector3> all;
  for (const auto& [name, batcher] : section.BatchersByName())
    for (const auto& object : batcher->Obzets())
      for (const auto& v : object->get_component<engine::MeshHolder>()->shared_mesh->vertices()) all.push_back(v);
  return all;
}

TEST_F(SceneryTest, VegetationPointsCoverTheGridAndACellRefilledLooksTheSame) {
  // Grass level 8 is above the limit of six under which grass counts as barren, so the cells
  // really grow grass features.
  VegetationRealm v(Field(6, kGrass, 8));
  RealmVegetationRendering& vegetation = v.Make();
  const auto* points = vegetation.VegetationPoints(v.Cell(2, 2));
  ASSERT_NE(points, nullptr);
  ASSERT_FALSE(points->empty());
  // The points of a cell are sorted by falling z; equal values may stand next to each other.
  for (size_t i = 1; i < points->size(); ++i) EXPECT_GE((*points)[i - 1].Position.z, (*points)[i].Position.z);
  for (const auto& point : *points) {
    EXPECT_EQ(point.Influences.front().Cell, &v.Cell(2, 2)) << "the owning cell first";
    EXPECT_LE(point.Influences.size(), 4u);
  }
  // The lattice comes from a fixed seed: laid again it is the same.
  const auto before = *points;
  vegetation.CreatePointsGrid(*v.realm.Grid);
  ASSERT_EQ(vegetation.VegetationPoints(v.Cell(2, 2))->size(), before.size());
  EXPECT_EQ(vegetation.VegetationPoints(v.Cell(2, 2))->front().Position, before.front().Position);

  RealmRenderingSection& section = *static_cast<RealmRenderingSection*>(v.Cell(2, 2).RenderingSection);
  // One complete refill of the cell. Old copies are cleared first, or the second result would hold
  // both fills, and the random numbers start anew from the cell's own seed, which is what makes
  // the two results comparable.
  auto fill = [&] {
    for (const auto& [name, batcher] : section.BatchersByName()) batcher->ClearBatchedModels();
    CellRandom random(static_cast<uint32_t>(v.Cell(2, 2).RandomSeed()));
    vegetation.Update(section, v.Cell(2, 2), random);
    for (const auto& [name, batcher] : section.BatchersByName()) batcher->FinishBatching();
    return BatchedVertices(section);
  };
  const auto first = fill();
  ASSERT_FALSE(first.empty()) << "grass features with a chance of 100 percent";
  // Compared exactly, vertex by vertex: the same seed must lead to the same choices in the same
  // order.
  EXPECT_EQ(fill(), first);
}

TEST_F(SceneryTest, GrassBelowLevelSixCountsAsBarren) {
  // Grass levels 5 and 6 lie on the two sides of the limit. The barren and the crop cell complete
  // the kinds.
  VegetationRealm v(RenderRealm::Line(0, 0, kGrass, 1, 5, 0) + RenderRealm::Line(1, 0, kGrass, 1, 6, 0) +
                    RenderRealm::Line(2, 0, kBarren, 1, 0, 0) + Structured(RenderRealm::Line(3, 0, kCrop, 1, 0, 0)));
  RealmVegetationRendering& vegetation = v.Make();
  struct Case {
    int32_t X;
    VegetationType Kind;
    float Amount;
  };
  for (const Case& c : {Case{0, VegetationType::Barren, 0.5f}, Case{1, VegetationType::Grass, 0.5f},
                        Case{2, VegetationType::Barren, 0.5f}, Case{3, VegetationType::Wheat, 0.0f}}) {
    // KindOf() takes the amount by reference. Starting from 0.5 shows whether it was left alone,
    // as for barren and grass, or overwritten, as for wheat.
    float amount = 0.5f;
    // The first cell gives the kind, the second is the one being covered. Here that is the grass
    // cell (1, 0), so the crop's amount falls to 0.
    EXPECT_EQ(vegetation.KindOf(v.Cell(c.X, 0), v.Cell(1, 0), amount), c.Kind) << c.X;
    EXPECT_FLOAT_EQ(amount, c.Amount) << "a crop counts only on a crop cell";
  }
  float amount = 0.5f;
  // The same crop cell in both places: now the wheat counts in full, and 0.5 is raised to 1.
  EXPECT_EQ(vegetation.KindOf(v.Cell(3, 0), v.Cell(3, 0), amount), VegetationType::Wheat);
  EXPECT_FLOAT_EQ(amount, 1.0f);
}

TEST_F(SceneryTest, AForestWithoutTreeChoicesGetsThreeForcedTrees) {
  VegetationRealm v(Field(6, kDecidForest, 0, true));
  // Points that choose a tree never win the tree's chance, bushes never theirs.
  v.settings.ForestTreeChancePercent = 0;
  v.settings.ForestBushChancePercent = 0;
  RealmVegetationRendering& vegetation = v.Make();
  ClientGridCell& cell = v.Cell(2, 2);
  CellRandom random(static_cast<uint32_t>(cell.RandomSeed()));
  vegetation.Update(*static_cast<RealmRenderingSection*>(cell.RenderingSection), cell, random);
  ASSERT_EQ(cell.PositionTrees.size(), 3u);
  const auto* points = vegetation.VegetationPoints(cell);
  for (const auto& tree : cell.PositionTrees) {
    bool onAPoint = false;
    // x and z are compared exactly because a forced tree takes them from a point. The height is
    // not compared.
    for (const auto& point : *points) onAPoint |= point.Position.x == tree.x && point.Position.z == tree.z;
    EXPECT_TRUE(onAPoint) << "forced trees stand on the cell's points";
  }
}

TEST_F(SceneryTest, ColourVariationsConsumeTwoDrawsEvenWithoutTints) {
  // Twins with the same seed: a goes through the function while b makes the two draws by hand. If
  // their next numbers agree, the function used exactly two, so an empty tint list does not shift
  // the choices that follow.
  CellRandom a(5), b(5);
  EXPECT_EQ(RealmVegetationRendering::GetColourVariationFromWhite(a, {}, {}), engine::Color(1, 1, 1, 1));
  b.Next();
  b.NextDouble();
  EXPECT_EQ(a.Next(), b.Next());
  CellRandom c(9);
  // The single tint is black, so any mix with white is a grey: red and green agree whatever share
  // was drawn.
  const engine::Color tint =
      RealmVegetationRendering::GetColourVariationFromWhite(c, {engine::Color(0, 0, 0, 1)}, {1.0f});
  EXPECT_LE(tint.r, 1.0f);
  EXPECT_EQ(tint.r, tint.g);
}

// ---- bank contour and lilies ----------------------------------------------------------

TEST_F(SceneryTest, BankDrawsSplitIntoReedsBouldersAndNothing) {
  ClientBankContourSetup settings;
  settings.ReedPercentage = 30;
  settings.BlankPercentage = 20;
  using M = RealmBankContourRenderer::BankModel;
  const std::pair<int32_t, M> cases[] = {{0, M::Reed},     {29, M::Reed},  {30, M::Boulder},
                                         {79, M::Boulder}, {80, M::None},  {99, M::None}};
  for (const auto& [draw, model] : cases) EXPECT_EQ(RealmBankContourRenderer::ChooseModel(draw, settings), model) << draw;
}

// A pool in the middle of a 7 x 7 grid: (3, 3) and the water neighbours
// named, dry level-2 grass elsewhere.
std::string Pond(std::initializer_list<std::pair<int32_t, int32_t>> water) {
  std::string lines;
  for (int32_t y = 0; y < 7; ++y)
    for (int32_t x = 0; x < 7; ++x) {
      // The middle cell is wet even when the list is empty. Water lies on level 1 and the land on
      // level 2, so each wet cell next to land has a bank.
      bool wet = x == 3 && y == 3;
      for (auto [wx, wy] : water) wet |= wx == x && wy == y;
      lines += RenderRealm::Line(x, y, wet ? kBarren : kGrass, wet ? 1 : 2, 8, wet ? 3 : 0);
    }
  return lines;
}

TEST_F(SceneryTest, BankContourPlacesTheSameModelsOnEveryRebuild) {
  RenderRealm realm(7, 7, 1, 1, 7);
  realm.Read(Pond({}));
  realm.Grid->UpdateCellLocks();
  ClientBankContourSetup settings;
  settings.ReedPercentage = 50;
  settings.BlankPercentage = 10;
  // Four points on each of the six sides give the upper bound of 24 used below.
  settings.EdgeSubdivisions = 4;
  RealmBankContourRenderer banks(*realm.Rendering, nullptr, &settings);
  ClientGridCell& pond = *realm.Grid->Cell(3, 3);
  banks.Update(pond);
  // The placements cover the latest update alone. The equal sizes below and the empty list after
  // the dry cell depend on nothing being carried over.
  const auto first = banks.TakePlacements();
  // Six dry sides of four points each, some of them left blank.
  EXPECT_GT(first.size(), 12u);
  EXPECT_LE(first.size(), 24u);
  banks.Update(pond);
  const auto second = banks.TakePlacements();
  // Checked before the loop, which reads both lists by the same index.
  ASSERT_EQ(second.size(), first.size());
  for (size_t i = 0; i < first.size(); ++i) {
    EXPECT_EQ(second[i].Position, first[i].Position);
    EXPECT_EQ(second[i].Reed, first[i].Reed);
  }
  // A dry cell gets no contour.
  banks.Update(*realm.Grid->Cell(1, 1));
  EXPECT_TRUE(banks.TakePlacements().empty());
}

TEST_F(SceneryTest, LiliesNeedOneShoreArcAndNoWinter) {
  struct Case {
    const char* Name;
    std::string Lines;
    SeasonType Season;
    bool Lilies;
  };
  // Neighbours of (3, 3) on an odd row: E (4,3), NE (3,4), NW (2,4), W (2,3), SW (2,2), SE (3,2).
  const Case cases[] = {
      {"a pond of one cell", Pond({}), SeasonType::Summer, true},
      {"open towards the east", Pond({{4, 3}, {3, 4}}), SeasonType::Summer, true},
      {"in winter", Pond({}), SeasonType::Winter, false},
      {"two shore arcs", Pond({{4, 3}, {2, 3}}), SeasonType::Summer, false},
      {"two dry neighbours", Pond({{4, 3}, {3, 4}, {2, 4}, {2, 3}}), SeasonType::Summer, false},
  };
  // With E and NE wet, the four dry neighbours form one arc and lilies grow. With E and W wet, the
  // shore falls into two arcs. With only SW and SE dry, the arc is single but too short.
  for (const Case& c : cases) {
    RenderRealm realm(7, 7, 1, 1, 7);
    // Set before the lilies are worked out. The winter case has the same pond as the first, so the
    // season alone makes the difference.
    realm.State->Season = c.Season;
    realm.Read(c.Lines);
    realm.Grid->UpdateCellLocks();
    RealmWaterLiliesRenderer lilies(*realm.Rendering);
    engine::Vector3 centre;
    // The decision and the placing are checked separately: Update() must put lilies down in
    // exactly the cases where LilyCentre() finds a centre.
    EXPECT_EQ(lilies.LilyCentre(*realm.Grid->Cell(3, 3), centre), c.Lilies) << c.Name;
    lilies.Update(*realm.Grid->Cell(3, 3));
    EXPECT_EQ(lilies.LiliesPlaced() > 0, c.Lilies) << c.Name;
  }
}

// ---- wheat ----------------------------------------------------------------------------

TEST_F(SceneryTest, WheatShellsDrawInQueuesUpFrom3010) {
  RenderRealm realm(4, 4, 1, 1, 4);
  realm.Read(Structured(RenderRealm::Line(1, 1, kCrop, 1, 0, 0)) + Structured(RenderRealm::Line(2, 1, kCrop, 1, 0, 0)) +
             Structured(RenderRealm::Line(1, 2, kCrop, 2, 0, 0)));
  ClientVegetationSetupQuality quality;
  quality.WheatFurMaterial = std::make_shared<engine::Material>(engine::Shader::find("Hexmarch/WheatFur"));
  WheatSection section(0, 0, nullptr, realm.Rendering->GetSection(0, 0).GroupNode());
  section.Settings = &quality;
  section.RimAlpha = 0.25f;
  // Two neighbouring fields on level 1 and one on level 2, which must not end up in the same mesh.
  for (auto [x, y] : {std::pair{1, 1}, {2, 1}, {1, 2}}) section.AddCell(*realm.Grid->Cell(x, y));
  // Material, rim alpha and cells all have to be set by now, since this forced update builds the
  // meshes from them.
  section.Update(true);
  ASSERT_EQ(section.Meshes().size(), 2u) << "one mesh per level";
  const WheatMesh& level1 = *section.Meshes().at(1);
  // Each shell has a material of its own, because queue and offset both rise with k: shell 3 draws
  // in queue 3013 with an offset of 0.6.
  for (int32_t k = 0; k < WheatMesh::GrassSlides; ++k) {
    engine::SceneObject* shell = level1.Shell(k);
    ASSERT_NE(shell, nullptr);
    // Section column, section row and level; the shells of one mesh share the name.
    EXPECT_EQ(shell->name(), "Grass 0, 0, 1");
    EXPECT_EQ(shell->get_component<engine::MeshRenderer>()->shared_material()->render_queue, 3010 + k);
    EXPECT_FLOAT_EQ(shell->get_component<engine::MeshRenderer>()->shared_material()->get_float("_Offset"), 0.2f * k);
  }
  // Two joined fields and the rims towards their other neighbours: the two
  // fans, the blocks of every neighbour, the faded rim alpha on the outside.
  const auto colours = level1.Mesh()->colors();
  EXPECT_GT(colours.size(), 12u);
  EXPECT_FLOAT_EQ(colours[0].a, 1.0f);
  bool faded = false;
  // The comparison can be exact, as 0.25 has an exact float value and the rim takes it unchanged.
  for (const auto& c : colours) faded |= c.a == 0.25f;
  EXPECT_TRUE(faded);
  // Unchanged decay: no rebuild unless forced.
  engine::SceneObject* shell = level1.Shell(0);
  section.Update(false);
  // The same object, not merely an equal one, shows that nothing was built anew.
  EXPECT_EQ(section.Meshes().at(1)->Shell(0), shell);
  section.DestroyMesh();
  EXPECT_TRUE(section.Meshes().empty());
}

}  // namespace
}  // namespace render_scene_test
