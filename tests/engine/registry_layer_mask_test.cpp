/*
 * Checks how a layer mask passes between JSON and its bits: a list of names or a plain number is
 * read, names are written back, and an unknown name raises an error that tells its place. The
 * fixture names layers 4 and 12 before each test, and the expected bits follow from that. The last
 * test takes the same route through a component field inside a prefab.
 */
#include <gtest/gtest.h>

#include "engine/core/layers.h"
#include "engine/core/prefab.h"
#include "engine/core/registry.h"

namespace {

struct MaskHolder : engine::Component {
  engine::LayerMask mask = 0;
  template <class V>
  void visit(V& v) {
    v("mask", mask);
  }
};
ENGINE_COMPONENT(MaskHolder, "test::MaskHolder", engine::Component);

class LayerMaskField : public ::testing::Test {
 protected:
  // Layer names are shared static state, so they are reset on both sides of a test to keep it
  // independent of the others.
  void SetUp() override {
    engine::Layers::reset();
    engine::Layers::set_name(4, "Water");
    engine::Layers::set_name(12, "Vistra");
  }
  void TearDown() override { engine::Layers::reset(); }
};

TEST_F(LayerMaskField, ReadsNamesOrANumberAndWritesNames) {
  engine::ReadContext ctx;
  ctx.file = "mask.prefab.json";
  using engine::Json;
  // "Default" was not named in SetUp, yet it reads as bit 0, so a reset table still holds it.
  EXPECT_EQ(engine::detail::read_layer_mask(Json::parse(R"(["Default","Vistra"])"), ctx, "/m").bits,
            (1u << 0) | (1u << 12));
  EXPECT_EQ(engine::detail::read_layer_mask(Json::parse("16"), ctx, "/m").bits, 16u);
  EXPECT_EQ(engine::detail::write_layer_mask(engine::LayerMask((1u << 4) | (1u << 12))),
            Json::parse(R"(["Water","Vistra"])"));
  // A bit without a name can only be written as the number.
  EXPECT_EQ(engine::detail::write_layer_mask(engine::LayerMask(1u << 7)), Json(128u));
}

TEST_F(LayerMaskField, AnUnknownLayerNameIsAnErrorNamingTheElement) {
  engine::ReadContext ctx;
  ctx.file = "mask.prefab.json";
  try {
    engine::detail::read_layer_mask(engine::Json::parse(R"(["Water","Lava"])"), ctx, "/fields/mask");
    FAIL() << "an unknown layer must be refused";
  } catch (const engine::ContentError& e) {
    EXPECT_EQ(e.file(), "mask.prefab.json");
    // The reader adds the element's index to the pointer it was given: "Lava" is element 1.
    EXPECT_EQ(e.pointer(), "/fields/mask/1");
  }
}

TEST_F(LayerMaskField, AComponentFieldLoadsFromAPrefab) {
  auto prefab = engine::Prefab::from_json(engine::Json::parse(R"({"format":"engine.prefab/1",
      "root":{"name":"Cam","components":[{"type":"test::MaskHolder","fields":{"mask":["Water"]}}]}})"),
                                          "cam.prefab.json");
  ASSERT_TRUE(prefab);
  ASSERT_NE(prefab->get_component<MaskHolder>(), nullptr);
  EXPECT_EQ(prefab->get_component<MaskHolder>()->mask.bits, 1u << 4);
}

}  // namespace
