/*
 * Gives each render test its own world, a 64x64 render helper and default render settings, or
 * skips it when there is no GL context. Derived fixtures call this SetUp first, then check
 * IsSkipped().
 */
#pragma once
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "engine/core/layers.h"
#include "engine/render/camera.h"
#include "engine/render/graphics.h"
#include "engine/render/light.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/renderer.h"
#include "engine/testing/render_test_helper.h"
#include "engine/testing/world.h"

namespace render_test {

using namespace engine;
using engine::testing::RenderTestHelper;

// Alpha is not compared. The tolerance is inclusive: at 3, a channel of 125 matches 128 and 124
// does not.
inline bool near_colour(std::array<uint8_t, 4> p, int r, int g, int b, int tolerance = 3) {
  return std::abs(p[0] - r) <= tolerance && std::abs(p[1] - g) <= tolerance && std::abs(p[2] - b) <= tolerance;
}

class RenderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    world_ = std::make_unique<engine::testing::World>();
    helper_ = std::make_unique<RenderTestHelper>(*world_, 64, 64);
    if (!helper_->available()) GTEST_SKIP() << "no GL ES 3.0 context";
    RenderSettings::current() = RenderSettings{};
  }
  void TearDown() override {
    // The helper was built on *world_, so it goes before the world.
    helper_.reset();
    world_.reset();
  }
  engine::testing::World& world() { return *world_; }
  RenderTestHelper& helper() { return *helper_; }

  std::unique_ptr<engine::testing::World> world_;
  std::unique_ptr<RenderTestHelper> helper_;
};

}  // namespace render_test
