#pragma once
// The realm's panel manager over a client realm state (12 x 12 test grid,
// recording services) and the interface root of the framework tests. Panel
// types without a class of their own become plain panels on nodes made
// here: overlay types on the overlay layer, the rest on the normal one.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/core/layers.h"
#include "engine/render/camera.h"
#include "engine/ui/events.h"
#include "engine/ui/widget.h"
#include "tests/realm_client/realm_client_fixture.h"
#include "tests/ui_framework/framework_fixture.h"
#include "ui/framework/GamePanelInfo.h"
#include "ui/framework/TransformHelpers.h"
#include "ui/panels/GamePanelManager.h"

namespace panels_test {

using namespace ZarizadirEzoder;
using T = GamePanelType;

// A panel that answers its rule from the manager's lists and counts its
// per-frame work.
class PlainPanel : public GamePanel {
 public:
  PlainPanel(::ZarizadirEzoder::PanelManager& manager, GamePanelType type, const std::set<T>& mustClose)
      : GamePanel(manager, type), m_mustClose(mustClose) {}
  bool UserMustClose() const override { return m_mustClose.contains(PanelType()); }
  void PanelFrameStepUpdate(float) override { ++Frames; }
  int Frames = 0;

 private:
  const std::set<T>& m_mustClose;
};

class TestManager : public GamePanelManager {
 public:
  using GamePanelManager::GamePanelManager;
  std::unique_ptr<GamePanel> CreatePanel(GamePanelType type) override {
    // A listed type stands in as a plain panel even when it has a class of
    // its own (the disconnect panel's type serves as an overlay the player
    // must close).
    if (Available.contains(type)) return std::make_unique<PlainPanel>(*this, type, MustClose);
    return GamePanelManager::CreatePanel(type);
  }
  engine::Transform* LoadPanelMoldex(GamePanelType type) override {
    if (!Available.contains(type)) return GamePanelManager::LoadPanelMoldex(type);
    engine::SceneObject& copy = engine::SceneObject::create(GamePanel::PanelNodeName(type) + "(Clone)");
    copy.add_component<engine::ui::Panel>();
    copy.layer = engine::Layers::index(GamePanelInfo::IsOverlayPanelType(type) ? "Vistra2" : "Vistra");
    return &copy.transform();
  }
  PlainPanel* Plain(T type) { return FindCachedPanelAs<PlainPanel>(type); }

  // Types that get a plain panel; those whose panel must be closed by the player.
  std::set<T> Available;
  std::set<T> MustClose;
};

class PanelsTest : public framework_test::FrameworkTest {
 protected:
  void SetUp() override {
    FrameworkTest::SetUp();
    Client::Instance();
    // A tablet-sized screen at this density; SmallScreen() makes a phone.
    SetDeviceMemory(8192, 2048, 10);
    camera = &ui().camera_object();
    render2 = &ui().add_object("Render2Texture", camera);
    Make();
  }
  void TearDown() override {
    manager.reset();
    realm.reset();
    FrameworkTest::TearDown();
  }
  void Make(::RealmModeType mode = ::RealmModeType::Normal) {
    manager.reset();
    realm = std::make_unique<realm_client_testing::ClientRealm>(mode);
    manager = std::make_unique<TestManager>(nullptr, nullptr, &realm->State);
  }
  void SmallScreen() { SetDeviceMemory(8192, 2048, 400); }

  // The layer masks of the interface's camera.
  uint32_t Bit(const char* layer) const { return 1u << engine::Layers::index(layer); }
  uint32_t Visible() const { return camera->get_component<engine::Camera>()->culling_mask.bits; }
  uint32_t Input() const { return camera->get_component<engine::ui::EventCamera>()->event_receiver_mask.bits; }

  bool Up(T type) {
    GamePanel* p = manager->FindCachedPanel(type);
    return p && (p->IsVisible() || p->IsBeingShown());
  }

  std::unique_ptr<realm_client_testing::ClientRealm> realm;
  std::unique_ptr<TestManager> manager;
  engine::SceneObject* camera = nullptr;
  engine::SceneObject* render2 = nullptr;
};

}  // namespace panels_test
