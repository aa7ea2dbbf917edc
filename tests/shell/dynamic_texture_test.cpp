/*
 * Follows a dynamic texture through drawing, loss, redrawing and destruction, alone and in a
 * manager, and checks the viewport that keeps the picture's aspect within limits. The texture
 * calls its callback on construction, and later a frame step only notes a loss or a forced
 * recreation, leaving the drawing to the steps after it. The tests therefore count callback calls
 * after every step.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "shell/CameraBandsAdjust.h"
#include "shell/DynamicTexture.h"
#include "tests/support/service_doubles.h"

namespace {

using ZarizadirEzoder::CameraBandsAdjust;
using ZarizadirEzoder::DynamicTexture;
using ZarizadirEzoder::DynamicTextureManager;
using ZarizadirEzoder::HeadlessRenderTexture;

// A texture source that counts its drawings and keeps what it drew.
struct Source {
  int draws = 0;
  std::vector<std::shared_ptr<HeadlessRenderTexture>> drawn;
  // The callback keeps a pointer to this Source, so a test must declare the Source before the
  // texture or manager that uses it. The list shares ownership of each texture, which lets a test
  // ask Destroyed() after the dynamic texture has let go of it.
  DynamicTexture::CreateTextureDelegate Callback() {
    return [this] {
      ++draws;
      drawn.push_back(std::make_shared<HeadlessRenderTexture>(400, 400));
      return drawn.back();
    };
  }
  // Needs at least one drawing: the list must not be empty.
  HeadlessRenderTexture& Current() { return *drawn.back(); }
};

TEST(DynamicTextureTest, ALostTextureIsRedrawnOnTheFollowingFrameOnly) {
  Source source;
  DynamicTexture texture(source.Callback());
  EXPECT_EQ(source.draws, 1);  // drawn at once
  texture.FramestepUpdate(false);
  EXPECT_EQ(source.draws, 1);

  source.Current().LoseContents();
  texture.FramestepUpdate(false);  // frame n: the loss is seen
  EXPECT_EQ(source.draws, 1);
  texture.FramestepUpdate(false);  // frame n + 1: redrawn
  EXPECT_EQ(source.draws, 2);
  EXPECT_TRUE(source.drawn[0]->Destroyed());
  texture.FramestepUpdate(false);  // frame n + 2: nothing
  EXPECT_EQ(source.draws, 2);
  EXPECT_EQ(texture.RenderTexture(), source.drawn[1]);
}

TEST(DynamicTextureTest, AForcedRecreationRedrawsEveryTextureOnTheNextTwoFrames) {
  Source a, b;
  DynamicTextureManager manager;
  manager.CreateTexture(a.Callback());
  manager.CreateTexture(b.Callback());
  manager.FramestepUpdate(true);
  // Two is one drawing each from CreateTexture. The forced step only schedules work; the next two
  // steps redraw both textures, and the fourth step draws nothing.
  EXPECT_EQ(a.draws + b.draws, 2);
  manager.FramestepUpdate(false);
  EXPECT_EQ(a.draws, 2);
  EXPECT_EQ(b.draws, 2);
  manager.FramestepUpdate(false);
  EXPECT_EQ(a.draws, 3);
  EXPECT_EQ(b.draws, 3);
  manager.FramestepUpdate(false);
  EXPECT_EQ(a.draws, 3);
}

TEST(DynamicTextureTest, ManagerDestroysWhatItHoldsAndWhatItIsGiven) {
  Source a, b, loose;
  DynamicTextureManager manager;
  DynamicTexture* first = manager.CreateTexture(a.Callback());
  manager.CreateTexture(b.Callback());
  manager.DestroyTexture(first);
  EXPECT_EQ(manager.Count(), 1u);
  EXPECT_TRUE(a.drawn[0]->Destroyed());

  DynamicTexture outside(loose.Callback());
  manager.DestroyTexture(&outside);  // not in the list: destroyed all the same
  EXPECT_TRUE(loose.drawn[0]->Destroyed());
  EXPECT_EQ(outside.RenderTexture(), nullptr);
  EXPECT_EQ(manager.Count(), 1u);

  manager.Destroy();
  EXPECT_EQ(manager.Count(), 0u);
  EXPECT_TRUE(b.drawn[0]->Destroyed());
}

TEST(DynamicTextureTest, ACallbackThatGivesNoTextureLeavesItEmptyUntilRecreated) {
  int calls = 0;
  bool give = false;
  DynamicTexture texture([&]() -> std::shared_ptr<ZarizadirEzoder::IRenderTexture> {
    ++calls;
    return give ? std::make_shared<HeadlessRenderTexture>(4, 4) : nullptr;
  });
  // Neither a forced recreation nor later steps call the callback again while there is no texture,
  // so the count stays at the constructor's 1. Recreate below asks at once, without waiting for a
  // step.
  texture.FramestepUpdate(true);
  texture.FramestepUpdate(false);
  texture.FramestepUpdate(false);
  EXPECT_EQ(calls, 1);
  give = true;
  texture.Recreate();
  EXPECT_EQ(calls, 2);
  EXPECT_NE(texture.RenderTexture(), nullptr);
}

TEST(DynamicTextureTest, DestroyClearsTheActiveRenderTargetFirst) {
  std::vector<std::string> order;
  test_support::RecordingGraphicsDevice graphics;
  graphics.OnClear = [&order] { order.push_back("clear"); };
  ZarizadirEzoder::ClientServices::Get().Graphics.Use(graphics);
  {
    DynamicTexture texture([] { return std::make_shared<HeadlessRenderTexture>(2, 2); });
    texture.Destroy();
    order.push_back("destroyed");
    // Adds no second "clear", and neither does the texture's destructor at the end of this block,
    // so the list keeps two entries.
    texture.Destroy();  // nothing left to destroy
  }
  // Takes the local recorder out of the services before it goes out of scope.
  ZarizadirEzoder::ClientServices::Reset();
  EXPECT_EQ(order, (std::vector<std::string>{"clear", "destroyed"}));
}

TEST(CameraBandsAdjustTest, SafeViewportKeepsTheAspectBetweenFourThirdsAndTwo) {
  struct Case {
    float w, h;
    float x, y, width, height;
  };
  // 2400 by 1080 is wider than 2 to 1, so the width shrinks to 2160 of 2400, or 0.9, with 0.05
  // left on each side. The square is narrower than 4 to 3, so its height becomes 768 of 1024, or
  // 0.75, with 0.125 above and below. The other three, including the two exact limits, fill the
  // screen.
  for (const Case& c :
       {Case{2400, 1080, 0.05f, 0, 0.9f, 1}, Case{1024, 1024, 0, 0.125f, 1, 0.75f},
        Case{1920, 1080, 0, 0, 1, 1}, Case{1024, 768, 0, 0, 1, 1}, Case{2160, 1080, 0, 0, 1, 1}}) {
    SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
    const auto v = CameraBandsAdjust::SafeViewport(c.w, c.h);
    EXPECT_NEAR(v.x, c.x, 1e-6f);
    EXPECT_NEAR(v.y, c.y, 1e-6f);
    EXPECT_NEAR(v.width, c.width, 1e-6f);
    EXPECT_NEAR(v.height, c.height, 1e-6f);
  }
  float w = 0, h = 0;
  CameraBandsAdjust::SafeScreenSize(2400, 1080, w, h);
  EXPECT_FLOAT_EQ(w, 2160);
  EXPECT_FLOAT_EQ(h, 1080);
}

}  // namespace
