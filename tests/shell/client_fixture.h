#pragma once
// A test world for the client shell: fresh objects and a manual clock, the
// repository's own content (so the shipped settings assets are the ones
// loaded), preferences in a temporary directory, a device with plenty of
// memory, a transport that records what would be sent and a login scene that
// keeps its messages.
#include "hexmarch_source_dir.h"
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/device.h"
#include "engine/core/preferences.h"
#include "engine/core/resources.h"
#include "engine/core/screen.h"
#include "engine/testing/world.h"
#include "shell/Client.h"
#include "shell/ClientComponent.h"
#include "shell/ClientServices.h"
#include "base/DebugHelpers.h"
#include "tests/support/service_doubles.h"

namespace client_test {

class ClientFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    world_ = std::make_unique<engine::testing::World>();
    engine::Resources::init(HEXMARCH_SOURCE_DIR "/content");
    engine::Preferences::bind_shared(world_->persistent_dir());
    SetDeviceMemory(8192, 2048);
    engine::Screen::reset();
    engine::Screen::set_size(1280, 720);
    ZarizadirEzoder::ClientServices::Reset();
    auto& services = ZarizadirEzoder::ClientServices::Get();
    services.Transport.Use(transport);
    services.Account.Use(account);
    ZarizadirEzoder::ClientComponent::ResetStatics();
    ZarizadirEzoder::Client::DestroyInstance();
    ZarizadirEzoder::Client::TextureReconnect = nullptr;
    ZarizadirEzoder::TransitionScene::NextSceneName.clear();
  }

  void TearDown() override {
    ZarizadirEzoder::Client::DestroyInstance();
    ZarizadirEzoder::Client::TextureReconnect = nullptr;
    ZarizadirEzoder::ClientComponent::ResetStatics();
    ZarizadirEzoder::ClientServices::Reset();
    world_.reset();
    engine::Device::forget();
    engine::Screen::reset();
    engine::Preferences::bind_shared({});
    // The client hooked the event log into the engine log; later tests start without it.
    DebugHelpers::DetachEngineLog();
    DebugHelpers::SetFrameCount(0);
  }

  static void SetDeviceMemory(int systemMB, int graphicsMB, float dpi = 96) {
    engine::DeviceProfile profile;
    profile.system_memory_mb = systemMB;
    profile.graphics_memory_mb = graphicsMB;
    profile.dpi = dpi;
    profile.language = "English";
    engine::Device::set_profile(profile);
  }

  engine::testing::World& world() { return *world_; }

  test_support::RecordingTransport transport;
  test_support::RecordingLoginAccount account;
  std::vector<std::string>& sent = transport.Sent;
  ZarizadirEzoder::IoCompletedDelegate& lastOnError = transport.LastOnError;
  ZarizadirEzoder::IoCompletedDelegate& lastOnReceive = transport.LastOnReceive;
  int& disconnects = transport.Disconnects;
  std::vector<std::string>& loginMessages = account.LoginMessages;

 private:
  std::unique_ptr<engine::testing::World> world_;
};

}  // namespace client_test
