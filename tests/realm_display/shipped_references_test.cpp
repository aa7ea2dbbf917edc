// The shipped reference objects work with the code that reads them: a
// straight waterfall gets its splashes (more over a shallower pool, each a
// particle system at the water's height), and a bridge's model finds its
// deck's high point.
#include "hexmarch_source_dir.h"
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/core/prefab.h"
#include "engine/core/resources.h"
#include "engine/render/model.h"
#include "engine/render/particles.h"
#include "engine/testing/world.h"
#include "realm/client/settings/ClientReferenceSetups.h"
#include "render/scene/ReferencePositions.h"
#include "tests/realm_display/display_fixture.h"

namespace {

namespace fs = std::filesystem;
using namespace ZarizadirEzoder;

// Each reference prefab is loaded from the content folder and instantiated, and its settings
// component is handed to the game code under test. The waterfall settings go to SetParticle with a
// bare waterfall object and a cell read from text, and the splashes are counted as the object's
// children. The bridge settings are searched by model name, then by node name inside the reference
// found.
const fs::path kContent = fs::path(HEXMARCH_SOURCE_DIR) / "content";

// A failed load is recorded here but does not stop the test, so callers must assert the result is
// not null. The component belongs to the instantiated scene object, not to the caller.
template <class C>
C* Settings(const char* asset) {
  auto prefab = engine::Resources::load<engine::Prefab>(asset);
  EXPECT_TRUE(prefab) << asset;
  if (!prefab) return nullptr;
  engine::SceneObject* object = engine::instantiate(*prefab);
  return object ? object->get_component<C>() : nullptr;
}

TEST(ShippedReferencesTest, StraightWaterfallsSplashAndBridgesHaveAHighPoint) {
  engine::testing::World world;
  engine::register_model_loaders();
  engine::Resources::init(kContent);

  auto* waterfalls = Settings<ClientWaterfallParticlesSetup>("Realm/ClientWaterfallParticlesSettings");
  ASSERT_NE(waterfalls, nullptr);
  ASSERT_TRUE(waterfalls->WaterfallParticle);
  display_testing::DisplayRealm realm;
  struct Case {
    int water;
    int splashes;
  };
  for (const Case c : {Case{1, 4}, Case{3, 3}, Case{5, 2}}) {
    engine::SceneObject& waterfall = engine::SceneObject::create("WaterfallStraight7", nullptr);
    // The same cell is read again with a new water value, while the waterfall object is new for
    // each case, so earlier splashes are not counted.
    realm.Read("B 2 2 10 2 0 0 " + std::to_string(c.water) + " I 2 0 15 0\n");
    SetParticle(*waterfalls, waterfall, *realm.Cell(2, 2), 12.0f);
    ASSERT_EQ(waterfall.transform().child_count(), c.splashes) << c.water;
    for (int i = 0; i < c.splashes; ++i) {
      const engine::Transform& splash = *waterfall.transform().get_child(i);
      EXPECT_NE(splash.scene_object()->get_component<engine::ParticleSystem>(), nullptr);
      EXPECT_FLOAT_EQ(splash.position().y, 12.0f);
    }
  }

  auto* positions = Settings<ClientPositionSetup>("Realm/ClientPositionSettings");
  ASSERT_NE(positions, nullptr);
  for (const char* bridge : {"RE_bridge_OnePiece", "RE_bridge_MiddleDisconnected"}) {
    // The index is checked before the cast to size_t, where a negative value would become a huge
    // position.
    const int32_t index = positions->GetIndexRef(bridge);
    ASSERT_GE(index, 0) << bridge;
    const engine::SceneObject* reference = positions->PositionRef[static_cast<size_t>(index)].get();
    ASSERT_NE(reference, nullptr);
    const engine::Transform* high = reference->transform().find("RE_ref_pos_high");
    ASSERT_NE(high, nullptr) << bridge;
    EXPECT_GT(high->local_position().y, 0.0f) << "on the deck, above the cell";
  }
}

}  // namespace
