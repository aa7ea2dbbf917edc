#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/log.h"
#include "realm/client/RealmSceneServices.h"
#include "shell/ClientServices.h"
#include "shell/RenderTextureInterface.h"

namespace {

using namespace ZarizadirEzoder;

// The warnings logged while it lives.
class LoggedWarnings {
 public:
  // The listener keeps a pointer to this object, so the object must stay where it is until the
  // destructor removes the listener.
  LoggedWarnings() {
    m_token = engine::log::add_listener([this](std::string_view message, std::string_view, engine::log::Level level) {
      if (level == engine::log::Level::Warning) Lines.emplace_back(message);
    });
  }
  ~LoggedWarnings() { engine::log::remove_listener(m_token); }
  std::vector<std::string> Lines;

 private:
  engine::log::ListenerToken m_token = 0;
};

struct CountingCompositor : ICrestCompositor {
  void RenderCrest(IRenderTexture&, const std::vector<int32_t>&, CrestPreviewType) override { ++Crests; }
  int Crests = 0;
};

// Both registries are shared by the whole process and a slot warns only once, so they are reset on
// both sides of a test. Otherwise an earlier use could have spent the warning a test waits for.
class ServiceRegistries : public ::testing::Test {
 protected:
  void SetUp() override {
    ClientServices::Reset();
    RealmSceneServices::Reset();
  }
  void TearDown() override {
    ClientServices::Reset();
    RealmSceneServices::Reset();
  }
  HeadlessRenderTexture texture{4, 4};
};

TEST_F(ServiceRegistries, AnUnfilledSlotSaysSoOnceAndAFilledOneAnswers) {
  LoggedWarnings log;
  ClientServices::Get().Crests->RenderCrest(texture, {1, 2, 3, 4, 5, 6}, CrestPreviewType::Banner);
  ClientServices::Get().Crests->RenderCrest(texture, {1, 2, 3, 4, 5, 6}, CrestPreviewType::KiteShield);
  EXPECT_EQ(log.Lines, (std::vector<std::string>{"No crest compositor installed: crest textures stay blank"}));
  EXPECT_FALSE(ClientServices::Get().Crests.IsInstalled());

  // Filled: the implementation answers, and nothing more is logged.
  CountingCompositor compositor;
  // Use takes a reference and leaves ownership with the test, whereas Install below takes the
  // object over.
  ClientServices::Get().Crests.Use(compositor);
  ClientServices::Get().Crests->RenderCrest(texture, {}, CrestPreviewType::RoundShield);
  EXPECT_EQ(compositor.Crests, 1);
  EXPECT_TRUE(ClientServices::Get().Crests.IsInstalled());
  EXPECT_EQ(log.Lines.size(), 1u);

  // A registry owns what is installed into it; a reset empties every slot
  // and each says so again at its next use.
  auto owned = std::make_unique<CountingCompositor>();
  // Taken before the move, because owned is empty afterwards. It is valid only until the reset
  // below, which destroys the compositor.
  CountingCompositor* installed = owned.get();
  ClientServices::Get().Crests.Install(std::move(owned));
  ClientServices::Get().Crests->RenderCrest(texture, {}, CrestPreviewType::Banner);
  EXPECT_EQ(installed->Crests, 1);
  // Still 1, so installing the second compositor replaced the first rather than adding to it.
  EXPECT_EQ(compositor.Crests, 1);
  ClientServices::Reset();
  ClientServices::Get().Crests->RenderCrest(texture, {}, CrestPreviewType::Banner);
  EXPECT_EQ(log.Lines.size(), 2u);
}

TEST_F(ServiceRegistries, EachUnfilledSlotNamesItsOwnServiceAndWorkingDefaultsSayNothing) {
  LoggedWarnings log;
  EXPECT_EQ(RealmSceneServices::Get().Rendering->CreateCreatureSprites("People", "Shader"), nullptr);
  RealmSceneServices::Get().InstallAttribution->StartInstallAttribution();
  // The second use of the same slot, with another service in between: the list below holds the
  // rendering line once, and its lines follow the order of first use.
  EXPECT_EQ(RealmSceneServices::Get().Rendering->CreateCreatureSprites("Animals", "Shader"), nullptr);
  // The stand-in login client never answers.
  auto login = RealmSceneServices::Get().Account->CreateLoginClient();
  ASSERT_NE(login, nullptr);
  EXPECT_FALSE(login->Update().has_value());
  EXPECT_EQ(log.Lines, (std::vector<std::string>{
                           "No realm renderer installed: the realm is not drawn",
                           "No install attribution installed: the install is not attributed",
                           "No login-server client installed: sessions are not refreshed and legal documents not "
                           "updated"}));

  // The system clock and the transport over the connection pool are
  // complete as they are: nothing is logged for them.
  log.Lines.clear();
  // The lines were cleared just before, so an empty list at the end speaks for these two calls
  // alone.
  EXPECT_GT(RealmSceneServices::Get().Clock->Now(), 1.0e9);
  EXPECT_FALSE(ClientServices::Get().Transport->IsConnected("https://127.0.0.1:1"));
  EXPECT_TRUE(log.Lines.empty());
}

}  // namespace
