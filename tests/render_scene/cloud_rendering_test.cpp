// The cloud bank (its slices, cover polygons and ring mesh) and the cloud
// shadows drifting across the realm.
#include <gtest/gtest.h>

#include "hexmarch_source_dir.h"

#include <algorithm>
#include <memory>
#include <vector>
#include <string>

#include "engine/core/registry.h"
#include "engine/core/object.h"
#include "engine/core/prefab.h"
#include "engine/core/resources.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/renderer.h"
#include "engine/render/shader.h"
#include "realm/client/ClientRealm.h"
#include "realm/grid/ClientHexGrid.h"
#include "realm/display/ClientStructure.h"
#include "realm/grid/ClientRegionGrid.h"
#include "render/scene/CloudRendering.h"
#include "shell/Client.h"
#include "shell/ClientComponent.h"
#include "tests/realm_display/display_fixture.h"
#include "tests/shell/client_fixture.h"

namespace render_scene_test {
namespace {

using namespace ZarizadirEzoder;
using VorudizovEdade::ClientRegionGrid;

// Builds a small realm with a cloud renderer on top. Settings come first: SetUp publishes the
// cloud settings through ClientRealm, a test may then change Quality(), and MakeRealm builds the
// regions, the grid and the clouds from them. CloudSlices must be set before MakeRealm, because
// the slices already exist when it returns.
class CloudTest : public client_test::ClientFixture {
 protected:
  void SetUp() override {
    ClientFixture::SetUp();
    Client::Instance().SetQuality(QualityType::Android1High);
    auto& clouds = engine::SceneObject::create("ClientCloudSettings").add_component<ClientCloudSetup>();
    clouds.PositionOffsetY = 20;
    clouds.ExtrusionDistance1 = 40;
    clouds.ExtrusionDistance2 = 120;
    clouds.ExtrusionDistance3 = 260;
    clouds.Material_ = std::make_shared<engine::Material>(nullptr);
    // Without the shader the material keeps its null one; the tests compare shaders with each
    // other and so do not depend on which it is.
    if (auto shader = engine::Shader::find("Engine/UnlitTransparent")) clouds.Material_->set_shader(shader);
    ClientRealm::CloudSettings() = engine::Handle<ClientCloudSetup>(&clouds);
  }
  // The clouds were built on the grid and the grid on the regions, so they are released in the
  // reverse order. A test may have reset Clouds itself, hence the check for null. The shadow
  // settings are cleared here as well, on behalf of CloudShadowTest, which has no TearDown of its
  // own.
  void TearDown() override {
    if (Clouds) Clouds->Destroy();
    Clouds.reset();
    Grid.reset();
    Regions.reset();
    ClientRealm::CloudSettings() = nullptr;
    ClientRealm::ClientCloudShadowSettings() = nullptr;
    ClientFixture::TearDown();
  }
  // Returns the live settings, not a copy, so an assignment through it affects whatever is built
  // afterwards.
  static PlatformQualitySettings& Quality() { return *Client::PlatformQualitySettings(); }

  // regionsX x regionsY regions of 4 x 4 cells, 34 units wide; the open ones
  // by index.
  void MakeRealm(int32_t regionsX, int32_t regionsY, std::initializer_list<int32_t> open, float cellWidth = 34.0f) {
    // The opened regions are the leading part of DiscoveryOrder, up to the current index. The list
    // given goes in first and the remaining regions follow, so that every region appears. For 3 x
    // 3 regions with {4} open the order is 4, 0, 1, 2, 3, 5, 6, 7, 8 and the current index is 0.
    Regions = std::make_unique<ClientRegionGrid>(cellWidth, 4, 4, regionsX, regionsY);
    Regions->DiscoveryOrder.clear();
    for (int32_t index : open) Regions->DiscoveryOrder.push_back(index);
    for (int32_t i = 0; i < Regions->RegionCount; ++i)
      if (std::find(open.begin(), open.end(), i) == open.end()) Regions->DiscoveryOrder.push_back(i);
    // The index is that of the last open region, so one open region gives 0 and nine give 8.
    Regions->SetCurrentIndex(static_cast<int32_t>(open.size()) - 1);
    Grid = std::make_unique<ClientHexGrid>(4 * regionsX, 4 * regionsY, *Regions, ClientTerrainSetup{},
                                           nullptr, std::make_unique<ClientDisplayFactory>());
    Clouds = std::make_unique<RealmCloudRendering>(*Grid, nullptr);
  }

  // Declared from the base upwards: members are destroyed in reverse, so the clouds go before the
  // grid and the regions they refer to.
  std::unique_ptr<ClientRegionGrid> Regions;
  std::unique_ptr<ClientHexGrid> Grid;
  std::unique_ptr<RealmCloudRendering> Clouds;
};

// Gives null for a null object or one without a mesh renderer, so callers can test the result in
// one step. The pointer is borrowed from the renderer.
engine::Material* MaterialOf(engine::SceneObject* object) {
  auto* renderer = object ? object->get_component<engine::MeshRenderer>() : nullptr;
  return renderer ? renderer->shared_material().get() : nullptr;
}

// Finds the second layer of a slice by its name; null means the slice is a single layer. Unlike
// MaterialOf it needs a slice that is not null.
engine::SceneObject* ChildOf(engine::SceneObject* slice) {
  engine::Transform* child = slice->transform().find("CloudChild");
  return child ? child->scene_object() : nullptr;
}

// Runs the same checks for a single slice and for a stack. A single slice keeps the plain shader,
// height and queue of the settings, while stacked slices each get a child and two neighbouring
// queues.
TEST_F(CloudTest, OneSliceKeepsItsShaderAtTheCloudQueueAndSeveralStackInPairsOfQueues) {
  const auto cloudShader = ClientRealm::CloudSettings()->Material_->shader();
  for (const int32_t slices : {1, 3}) {
    SCOPED_TRACE(slices);
    Quality().CloudSlices = slices;
    MakeRealm(2, 2, {0});
    ASSERT_EQ(Clouds->Slices().size(), static_cast<size_t>(slices));
    for (int32_t i = 0; i < slices; ++i) {
      engine::SceneObject* slice = Clouds->Slices()[static_cast<size_t>(i)].get();
      ASSERT_NE(slice, nullptr);
      EXPECT_EQ(slice->name(), "Clouds " + std::to_string(i));
      engine::Material* material = MaterialOf(slice);
      ASSERT_NE(material, nullptr);
      EXPECT_NE(material, ClientRealm::CloudSettings()->Material_.get()) << "each slice has its own copy";
      if (slices == 1) {
        EXPECT_EQ(material->render_queue, RealmCloudRendering::CloudsRenderQueue);
        EXPECT_EQ(material->shader(), cloudShader);
        EXPECT_EQ(ChildOf(slice), nullptr);
        EXPECT_FLOAT_EQ(slice->transform().position().y, 20.0f);
      } else {
        // Three slices take the queues 9500, 9502 and 9504, which leaves the odd number below each
        // one for its child.
        EXPECT_EQ(material->render_queue, 9500 + 2 * i);
        EXPECT_FLOAT_EQ(material->get_float("_AlphaMod"), 0.3f);
        // The heights are 22.4, 23.9 and 25.4: the offset of 20 from the settings, a lift of 2.4
        // for a stack and 1.5 more per slice.
        EXPECT_FLOAT_EQ(slice->transform().position().y, 20.0f + 2.4f + 1.5f * i);
        engine::SceneObject* child = ChildOf(slice);
        ASSERT_NE(child, nullptr);
        ASSERT_NE(MaterialOf(child), nullptr);
        // One queue lower than its slice, so the child is drawn just before it: 9499, 9501 and
        // 9503.
        EXPECT_EQ(MaterialOf(child)->render_queue, 9500 + 2 * i - 1);
        EXPECT_FLOAT_EQ(MaterialOf(child)->get_float("_Plus"), material->get_float("_Plus"));
      }
    }
    // MakeRealm replaces the regions and the grid before the clouds, so the renderer built on the
    // old ones is given up before the next pass.
    Clouds->Destroy();
    Clouds.reset();
  }
}

TEST_F(CloudTest, CoverPolygonsComeOnlyFromOpenRegionsBesideClosedOnes) {
  // All open: no closed neighbour anywhere.
  MakeRealm(3, 3, {0, 1, 2, 3, 4, 5, 6, 7, 8});
  EXPECT_TRUE(Clouds->CoverPolygons().empty());
  Clouds->Destroy();
  // Only the middle region open: its four closed neighbours each add a
  // strip, and the strips merge into one cover around it.
  MakeRealm(3, 3, {4});
  const auto covers = Clouds->CoverPolygons();
  ASSERT_EQ(covers.size(), 1u);
  // The right neighbour's strip reaches 300 units past the open region's
  // right edge, widened by 101 units; the middle of its height is covered,
  // 500 units out is not.
  const float right = 2 * Regions->WorldRegionSizeX;
  // Region 4 is column 1, row 1 of the 3 x 3 grid, so its right edge lies two region widths out
  // and its middle one and a half region heights up.
  const float middleZ = 1.5f * Regions->WorldRegionSizeY;
  EXPECT_TRUE(TerrainUtilities::IsPointInsidePolygon(covers[0], {right + 150, 0, middleZ}));
  // The strip ends at most 300 + 101 = 401 units past the edge, so 500 is clearly outside and 150
  // well inside.
  EXPECT_FALSE(TerrainUtilities::IsPointInsidePolygon(covers[0], {right + 500, 0, middleZ}));
}

// Region 0 of a 3 x 2 realm is open, so the bank has open land on one side and closed regions on
// the others. The marks in the tangents are read back to check that all three rings survive the
// removal of clear vertices.
TEST_F(CloudTest, TheBankIsThreeRingsWithClearVerticesBehindOpenLandRemoved) {
  Quality().CloudSlices = 1;
  MakeRealm(3, 2, {0});
  Clouds->GenerateCloudGeometry();
  engine::Mesh* bank = Clouds->BankMesh();
  ASSERT_NE(bank, nullptr);
  EXPECT_EQ(Clouds->ChildMesh(), nullptr) << "one slice has no child";
  const auto vertices = bank->vertices();
  const auto colours = bank->colors();
  const auto tangents = bank->tangents();
  ASSERT_FALSE(vertices.empty());
  ASSERT_EQ(colours.size(), vertices.size());
  // Every vertex kept belongs to a triangle that shows something, and the
  // ring marks tell the rings apart.
  int rings[3] = {0, 0, 0};
  for (const auto& t : tangents) {
    // A ring is marked by a 1 in one tangent component: z, y or x.
    if (t.z == 1) ++rings[0];
    if (t.y == 1) ++rings[1];
    if (t.x == 1) ++rings[2];
  }
  EXPECT_GT(rings[0], 0);
  EXPECT_GT(rings[1], 0);
  EXPECT_GT(rings[2], 0);
  // A vertex without a mark would make the sum too small and one with two marks too large.
  EXPECT_EQ(static_cast<size_t>(rings[0] + rings[1] + rings[2]), vertices.size());
  EXPECT_EQ(MaterialOf(Clouds->Slices()[0].get()) != nullptr, true);
  // The slice shows the very mesh that BankMesh returns, not a copy of it.
  EXPECT_EQ(Clouds->Slices()[0]->get_component<engine::MeshHolder>()->shared_mesh.get(), bank);
}

TEST_F(CloudTest, AnOutlineNarrowerThanOneStepBuildsNoBank) {
  // One open region of 4 cells 3 units wide: the outline ends below x = 50.
  MakeRealm(2, 1, {0}, 3.0f);
  // An empty outline would leave maxX at -1e9 and pass the width check without testing anything.
  ASSERT_FALSE(Regions->OpenRegionPolygon.empty());
  float maxX = -1e9f;
  for (const auto& p : Regions->OpenRegionPolygon) maxX = std::max(maxX, p.x);
  ASSERT_LT(maxX, 50.0f);
  Clouds->GenerateCloudGeometry();
  // With nothing to build, both the renderer's bank and the slice's mesh stay null instead of
  // becoming an empty mesh.
  EXPECT_EQ(Clouds->BankMesh(), nullptr);
  EXPECT_EQ(Clouds->Slices()[0]->get_component<engine::MeshHolder>()->shared_mesh, nullptr);
}

// ---- cloud shadows ----

class CloudShadowTest : public CloudTest {
 protected:
  // The model is a bare named object parsed from text, so the movement tests need no shipped
  // content. The velocity of 100 units a second points along x only, which makes every fall in x a
  // wrap.
  void SetUp() override {
    CloudTest::SetUp();
    auto& shadows = engine::SceneObject::create("ClientCloudShadowSettings").add_component<ClientCloudShadowSetup>();
    shadows.CloudShadowModels = {engine::Prefab::from_json(
        engine::Json::parse(R"({"format":"engine.prefab/1","root":{"name":"CloudShadowModel"}})"), "shadow.prefab.json")};
    shadows.CloudShadowVelocity = {100, 0, 0};
    ClientRealm::ClientCloudShadowSettings() = engine::Handle<ClientCloudShadowSetup>(&shadows);
  }
};

// Steps the shadows by hand and compares each x with the one before the step. The fixed roll of 0
// makes the run repeatable. Shadows leave at 500 units past the right edge and come back at x =
// -250.
TEST_F(CloudShadowTest, AShadowPastTheRightEdgeStartsAgainOnTheLeftInItsOwnRow) {
  MakeRealm(2, 2, {0});
  RealmCloudShadow shadow(*Regions, nullptr, [] { return 0.0f; });
  ASSERT_EQ(shadow.Clouds().size(), 15u);
  const engine::Vector3 size = shadow.SizeWorld();
  EXPECT_FLOAT_EQ(size.x, 3 * Regions->WorldRegionSizeX);
  // The shadows stand in three rows along z; d is the depth of one row and m_y a shadow's row
  // number.
  const float d = size.z / 3;
  // 10 units a step: long enough for every shadow to pass the edge once.
  int wraps = 0;
  for (int step = 0; step < 200; ++step) {
    std::vector<float> before;
    for (const auto& cloud : shadow.Clouds()) before.push_back(cloud.m_pos.x);
    shadow.FrameSteap(0.1f);
    for (size_t i = 0; i < shadow.Clouds().size(); ++i) {
      const auto& cloud = shadow.Clouds()[i];
      // One step is 10 units, so a shadow can overshoot the limit by no more than that before it
      // wraps.
      ASSERT_LE(cloud.m_pos.x, size.x + 500 + 10.0f);
      // The velocity is positive, so x falls only when a shadow has started again on the left.
      if (cloud.m_pos.x >= before[i]) continue;
      ++wraps;
      // A wrap is right only if the step would have carried the shadow over the limit.
      EXPECT_GT(before[i] + 10, size.x + 500);
      EXPECT_FLOAT_EQ(cloud.m_pos.x, -250.0f);
      // The new z stays between 0.15 and 0.7 of the row's depth: row 1 gives 1.15 d to 1.7 d,
      // which cannot meet row 0's end at 0.7 d.
      EXPECT_GE(cloud.m_pos.z, d * cloud.m_y + d * 0.15f - 0.01f);
      EXPECT_LE(cloud.m_pos.z, d * cloud.m_y + d * 0.7f + 0.01f);
    }
  }
  EXPECT_GE(wraps, 15);
  shadow.Destroy();
  EXPECT_TRUE(shadow.Clouds().empty());
}

// Two separate ways to have no shadows: the quality switch and a row count of 0. No shadow is
// placed in either case, so no source of rolls is given.
TEST_F(CloudShadowTest, NoShadowsWithTheQualityOffOrNoRows) {
  MakeRealm(2, 2, {0});
  Quality().CloudShadows = false;
  RealmCloudShadow off(*Regions, nullptr, {});
  EXPECT_TRUE(off.Clouds().empty());
  // A step over an empty list must simply do nothing.
  off.FrameSteap(1.0f);
  // Switched on again so that the second list is empty because of the row count alone.
  Quality().CloudShadows = true;
  ClientRealm::ClientCloudShadowSettings()->CloudHeight = 0;
  RealmCloudShadow none(*Regions, nullptr, {});
  EXPECT_TRUE(none.Clouds().empty());
}

// Loads each season's shipped settings in turn and builds the shadows from them. A season's
// settings object has to outlive the shadows made from it, so each pass destroys the shadows first
// and the settings after them.
TEST_F(CloudShadowTest, EachSeasonsSettingsDrawTheirRowsOfShippedShadowModelsCastingNoShadowOfTheirOwn) {
  engine::Resources::init(HEXMARCH_SOURCE_DIR "/content");
  MakeRealm(2, 2, {0});
  engine::SceneObject& parent = engine::SceneObject::create("Effects");
  for (const char* season : {"summer", "autumn", "winter", "spring"}) {
    SCOPED_TRACE(season);
    auto* settings = ClientComponent::CreateSetup<ClientCloudShadowSetup>(std::string("Realm/Seasons/") + season +
                                                                           "/ClientCloudShadowSettings");
    ASSERT_NE(settings, nullptr);
    ASSERT_FALSE(settings->CloudShadowModels.empty());
    for (const auto& model : settings->CloudShadowModels) ASSERT_NE(model, nullptr);
    EXPECT_GT(settings->CloudShadowVelocity.x, 0) << "the shadows come round again";
    // The shadows take their settings from this handle, so it is set before they are constructed.
    ClientRealm::ClientCloudShadowSettings() = engine::Handle<ClientCloudShadowSetup>(settings);
    RealmCloudShadow shadow(*Regions, &parent, [] { return 0.0f; });
    ASSERT_EQ(static_cast<int32_t>(shadow.Clouds().size()), settings->CloudWidth * settings->CloudHeight);
    for (const auto& cloud : shadow.Clouds()) {
      engine::SceneObject* object = cloud.m_go.get();
      ASSERT_NE(object, nullptr);
      EXPECT_EQ(object->transform().parent(), &parent.transform());
      EXPECT_FLOAT_EQ(object->transform().local_position().y, RealmCloudShadow::m_height);
      EXPECT_EQ(object->transform().local_scale().y, 0.0f) << "flat on the ground";
      // The scale drawn is 0.9 of the range in the settings; the 0.01 on both sides allows for
      // rounding.
      EXPECT_GE(object->transform().local_scale().x, settings->CloudShadowScaleMin.x * 0.9f - 0.01f);
      EXPECT_LE(object->transform().local_scale().x, settings->CloudShadowScaleMax.x * 0.9f + 0.01f);
      const auto renderers = object->find_components_below<engine::Renderer>(true);
      EXPECT_FALSE(renderers.empty());
      // Drawn as a soft darkening; in the shadow map it would be a hard block.
      for (const engine::Renderer* r : renderers) EXPECT_EQ(r->cast_shadows, engine::ShadowCasting::off);
    }
    shadow.Destroy();
    engine::destroy(*settings->scene_object());
  }
  // The last pass has destroyed the settings this handle names.
  ClientRealm::ClientCloudShadowSettings() = nullptr;
}

}  // namespace
}  // namespace render_scene_test
