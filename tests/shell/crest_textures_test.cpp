/*
 * Checks that the client draws a crest as a banner, a round shield and a kite shield, and later
 * redraws just the one whose contents were lost. A recording compositor, installed before the
 * first drawing, notes each target's name and shape, and the texture manager's count shows that
 * replaced textures don't pile up.
 */
#include "tests/shell/client_fixture.h"

namespace client_test {
namespace {

using ZarizadirEzoder::Client;
using ZarizadirEzoder::CrestPreviewType;
using ZarizadirEzoder::HeadlessRenderTexture;

TEST_F(ClientFixture, CrestTexturesAreDrawnInThreeShapesAndRedrawnWhenLost) {
  struct RecordingCompositor : ZarizadirEzoder::ICrestCompositor {
    void RenderCrest(ZarizadirEzoder::IRenderTexture& target, const std::vector<int32_t>& attributes,
                     CrestPreviewType shape) override {
      Drawn.emplace_back(target.Name(), shape);
      Attributes = attributes;
    }
    std::vector<std::pair<std::string, CrestPreviewType>> Drawn;
    std::vector<int32_t> Attributes;
  } compositor;
  ZarizadirEzoder::ClientServices::Get().Crests.Use(compositor);
  std::vector<std::pair<std::string, CrestPreviewType>>& drawn = compositor.Drawn;
  std::vector<int32_t>& drawnAttributes = compositor.Attributes;
  Client& client = Client::Instance();
  const std::vector<int32_t> crest{6, 13, 1, 12, 5, 3};
  client.CreateClientCrestTexture(crest);

  EXPECT_EQ(drawn, (std::vector<std::pair<std::string, CrestPreviewType>>{
                       {"ClientCrestBanner", CrestPreviewType::Banner},
                       {"ClientCrestRoundShield", CrestPreviewType::RoundShield},
                       {"ClientCrestKiteShield", CrestPreviewType::KiteShield}}));
  EXPECT_EQ(drawnAttributes, crest);
  EXPECT_EQ(client.CrestTextures().Count(), 3u);
  // The headless type is needed to read the size and mipmap flag and to fake the loss of contents
  // below.
  auto* banner = dynamic_cast<HeadlessRenderTexture*>(client.ClientCrestBannerTexture.get());
  ASSERT_NE(banner, nullptr);
  EXPECT_EQ(banner->Width(), Client::CrestBannerTextureWidth);
  EXPECT_FALSE(banner->Mipmaps());

  // The loading overlay's check finds the lost banner and redraws it next frame.
  drawn.clear();
  banner->LoseContents();
  client.CrestClientCrestCheck();
  // Two calls stand for two frames: the first notices the loss and draws nothing, the second
  // redraws. The single entry shows that the two shields were left alone.
  client.CrestClientCrestCheck();
  ASSERT_EQ(drawn.size(), 1u);
  EXPECT_EQ(drawn[0].second, CrestPreviewType::Banner);
  EXPECT_NE(client.ClientCrestBannerTexture.get(), banner);

  // A new crest replaces all three.
  drawn.clear();
  client.CreateClientCrestTexture({6, 0, 3, 5, -1, 5});
  EXPECT_EQ(drawn.size(), 3u);
  // Still 3, so the previous textures left the manager when the new ones came in.
  EXPECT_EQ(client.CrestTextures().Count(), 3u);
  // A negative attribute is kept as it was given, not raised to 0.
  EXPECT_EQ(client.CrestAttributes()[4], -1);
}

}  // namespace
}  // namespace client_test
