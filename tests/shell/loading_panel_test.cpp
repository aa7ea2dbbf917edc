// The loading overlay's fades and hide delay, and the message bars' display
// times, queue, click and table texts.
#include <string>

#include "engine/core/layers.h"
#include "engine/render/camera.h"
#include "engine/ui/label.h"
#include "engine/ui/sprite.h"
#include "shell/LoadingPanel.h"
#include "shell/LocalizedText.h"
#include "shell/UIButtonClick.h"
#include "tests/shell/client_fixture.h"

namespace client_test {
namespace {

using ZarizadirEzoder::LoadingPanel;
using ZarizadirEzoder::LoadingPanelIcon;
using ZarizadirEzoder::MessageBar;
using State = LoadingPanel::StateType;

class LoadingPanelTest : public ClientFixture {
 protected:
  void SetUp() override {
    ClientFixture::SetUp();
    LoadingPanel::ResetShownIconType();
    engine::SceneObject& object = engine::SceneObject::create("LoadingCamera");
    camera = &object.add_component<engine::Camera>();
    for (const char* name : {"BannerIcon", "RoundShieldIcon", "KiteShieldIcon", "Shade"}) {
      engine::SceneObject& child = engine::SceneObject::create(name, &object.transform());
      images.push_back(&child.add_component<engine::ui::TextureWidget>());
    }
  }
  void TearDown() override {
    LoadingPanel::ResetShownIconType();
    ClientFixture::TearDown();
  }
  // Steps the overlay as a controller does, with frames of dt seconds, for a while.
  static int StepUntil(LoadingPanel& panel, State state, float dt, int limit = 200) {
    int steps = 0;
    while (panel.State() != state && steps < limit) {
      panel.FramestepUpdate(dt);
      ++steps;
    }
    return steps;
  }

  engine::Camera* camera = nullptr;
  std::vector<engine::ui::TextureWidget*> images;
};

TEST_F(LoadingPanelTest, FadesInFromHiddenAndTurnsRoundDuringAFadeOut) {
  camera->set_enabled(false);
  LoadingPanel panel(*camera);
  EXPECT_TRUE(panel.IsHidden());

  panel.Show(LoadingPanelIcon::RoundShield, true);
  EXPECT_EQ(panel.State(), State::Showing);
  EXPECT_FLOAT_EQ(panel.Alpha(), 0);
  EXPECT_TRUE(camera->enabled());
  // Only the icon asked for is shown.
  EXPECT_FALSE(images[0]->scene_object()->self_active());
  EXPECT_TRUE(images[1]->scene_object()->self_active());
  EXPECT_FALSE(images[2]->scene_object()->self_active());
  // A second of 0.1 s frames; a slow frame counts at most 0.2.
  EXPECT_EQ(StepUntil(panel, State::Visible, 0.1f), 10);
  EXPECT_TRUE(panel.IsFullyVisible());

  panel.Hide(0);
  EXPECT_EQ(panel.State(), State::Hiding);
  panel.FramestepUpdate(3.0f);  // one slow frame: 0.2 of the way
  EXPECT_NEAR(panel.Alpha(), 0.8f, 1e-5f);
  panel.FramestepUpdate(0.1f);
  panel.Show(LoadingPanelIcon::Banner, true);
  EXPECT_EQ(panel.State(), State::Showing);
  EXPECT_NEAR(panel.Alpha(), 0.7f, 1e-5f) << "the fade turns round where it is";
  EXPECT_EQ(LoadingPanel::ShownIconType(), LoadingPanelIcon::Banner);
}

TEST_F(LoadingPanelTest, HideWithDelayStaysVisibleThenFadesOutAndSwitchesTheCameraOff) {
  LoadingPanel panel(*camera);
  ASSERT_TRUE(panel.IsFullyVisible()) << "an enabled camera starts visible";
  panel.Hide(0.5f);
  // Frames of 1/8 s: every sum is exact.
  for (int i = 0; i < 3; ++i) panel.FramestepUpdate(0.125f);
  EXPECT_TRUE(panel.IsFullyVisible());
  EXPECT_FLOAT_EQ(panel.Alpha(), 1);
  panel.FramestepUpdate(0.125f);
  EXPECT_EQ(panel.State(), State::Hiding);
  // The frame the delay runs out already fades one step.
  EXPECT_FLOAT_EQ(panel.Alpha(), 0.875f);
  EXPECT_EQ(StepUntil(panel, State::Hidden, 0.125f), 7);
  EXPECT_FALSE(camera->enabled());
  EXPECT_FLOAT_EQ(panel.Alpha(), 0);
}

TEST_F(LoadingPanelTest, EveryImageIsDrawnAtHalfTheOverlaysAlpha) {
  LoadingPanel panel(*camera);
  for (auto* image : images) image->set_color({0.2f, 0.4f, 0.6f, 1});
  panel.SetAlpha(0.6f);
  for (auto* image : images) {
    EXPECT_FLOAT_EQ(image->color.a, 0.3f);
    EXPECT_FLOAT_EQ(image->color.g, 0.4f) << "the colour is kept";
  }
  // Without fade it is fully there at once.
  panel.Show(LoadingPanelIcon::KiteShield, false);
  EXPECT_TRUE(panel.IsFullyVisible());
  for (auto* image : images) EXPECT_FLOAT_EQ(image->color.a, 0.5f);
}

TEST_F(LoadingPanelTest, ACaptionFadesWithTheOverlayAndIsGoneWhenItIsFadedOut) {
  // The intro fades the overlay out over its own panel by writing the alpha;
  // a caption that kept full opacity would stay over the intro's buttons.
  engine::SceneObject& text = engine::SceneObject::create("Caption", &camera->scene_object()->transform());
  auto& caption = text.add_component<engine::ui::Label>();
  LoadingPanel panel(*camera);
  panel.Show(LoadingPanelIcon::Banner, false);
  EXPECT_FLOAT_EQ(caption.alpha(), 1);
  panel.SetAlpha(0.25f);
  EXPECT_FLOAT_EQ(caption.alpha(), 0.25f);
  panel.SetAlpha(0);
  EXPECT_FLOAT_EQ(caption.alpha(), 0);
  // It leaves with the overlay's own fade out and comes back with its fade in.
  panel.SetAlpha(1);
  panel.Hide(0);
  StepUntil(panel, State::Hidden, 0.1f);
  EXPECT_FLOAT_EQ(caption.alpha(), 0);
  panel.Show(LoadingPanelIcon::Banner, true);
  StepUntil(panel, State::Visible, 0.1f);
  EXPECT_FLOAT_EQ(caption.alpha(), 1);
}

class MessageBarTest : public ClientFixture {
 protected:
  void SetUp() override {
    ClientFixture::SetUp();
    engine::Layers::set_name(12, "Vistra");
    engine::Layers::set_name(13, "Vistra2");
    engine::SceneObject& node = engine::SceneObject::create("MessageBarNode");
    engine::SceneObject& panel = engine::SceneObject::create("MessageBarPanel", &node.transform());
    click = &panel.add_component<ZarizadirEzoder::UIButtonClick>();
    engine::SceneObject& text = engine::SceneObject::create("MessageLabel", &node.transform());
    label = &text.add_component<engine::ui::Label>();
    node.set_active(false);
    bar = std::make_unique<MessageBar>(node.transform());
  }
  void TearDown() override {
    bar.reset();
    engine::Layers::reset();
    ClientFixture::TearDown();
  }
  // Seconds of 0.1 s frames until the bar's current text runs out.
  float SecondsShown() {
    int frames = 0;
    const std::string shown = label->text;
    while (label->text == shown && bar->ShowTimeLeft() > 0 && frames < 1000) {
      bar->FramestepUpdate(0.1f);
      ++frames;
    }
    return static_cast<float>(frames) * 0.1f;
  }

  ZarizadirEzoder::UIButtonClick* click = nullptr;
  engine::ui::Label* label = nullptr;
  std::unique_ptr<MessageBar> bar;
};

TEST_F(MessageBarTest, ATextStaysForATimeThatGrowsWithItsLength) {
  struct Case {
    size_t characters;
    float extra;
    float seconds;
  };
  for (const Case& c : {Case{100, 0, 5}, Case{10, 0, 2}, Case{100, 3, 8}, Case{10, 3, 5}}) {
    bar->ShowMessage(std::string(c.characters, 'x'), false, c.extra, true);
    EXPECT_TRUE(bar->IsVisible());
    EXPECT_NEAR(SecondsShown(), c.seconds, 0.11f) << c.characters << " characters, extra " << c.extra;
    EXPECT_FALSE(bar->IsVisible());
  }
  // Characters, not bytes: an accented text lasts as long as its plain twin.
  bar->ShowMessage(std::string(50, 'e'), false, 0, true);
  const float plain = SecondsShown();
  std::string accented;
  for (int i = 0; i < 50; ++i) accented += "\u00e9";
  bar->ShowMessage(accented, false, 0, true);
  EXPECT_FLOAT_EQ(SecondsShown(), plain);
}

TEST_F(MessageBarTest, AQueuedTextFollowsWithItsOwnTimeAndNoExtraTime) {
  bar->ShowMessage("first text", false, 3, true);
  bar->QueueMessage(std::string(100, 'q'));
  EXPECT_EQ(label->text, "first text");
  EXPECT_EQ(bar->QueuedCount(), 1u);
  EXPECT_NEAR(SecondsShown(), 5, 0.11f);
  EXPECT_EQ(label->text, std::string(100, 'q'));
  EXPECT_TRUE(bar->IsVisible());
  EXPECT_NEAR(SecondsShown(), 5, 0.11f);
  EXPECT_FALSE(bar->IsVisible());
}

TEST_F(MessageBarTest, AClickHidesTheBarWhoseTimeRunsOnWhileHidden) {
  bar->ShowMessage("short", true, 0, true);
  EXPECT_EQ(label->scene_object()->layer, engine::Layers::index("Vistra2")) << "moved to the overlay layer";
  bar->QueueMessage("queued while shown");
  click->Execute();
  EXPECT_FALSE(bar->IsVisible());
  // The time runs out while hidden: the queued text is taken, still hidden.
  for (int i = 0; i < 21; ++i) bar->FramestepUpdate(0.1f);
  EXPECT_EQ(label->text, "queued while shown");
  EXPECT_FALSE(bar->IsVisible());
  // A text queued now shows at once, on the base layer.
  bar->QueueMessage("at once");
  EXPECT_TRUE(bar->IsVisible());
  EXPECT_EQ(label->text, "at once");
  EXPECT_EQ(label->scene_object()->layer, engine::Layers::index("Vistra"));
}

// The code points the bar's label draws for its text.
std::u32string Drawn(const engine::ui::Label& label) {
  std::u32string out;
  for (const engine::ui::TextItem& item :
       engine::ui::parse_text(label.text, nullptr, label.supports_markup, false, label.localised))
    if (item.kind == engine::ui::TextItem::Kind::glyph) out += static_cast<char32_t>(item.codepoint);
  return out;
}

// The bar's texts come from the tables, where a French "_" is the narrow
// no-break space; a server's or player's text formatted in keeps its "_",
// shown or queued alike.
TEST_F(MessageBarTest, ATableTextsLowLineDrawsAsItsNoBreakSpaceAnEscapedOneStays) {
  struct Case {
    std::string text;
    std::u32string drawn;
  };
  const Case cases[] = {
      {"Le printemps est arriv\u00e9_!", U"Le printemps est arriv\u00e9\u202F!"},
      {ZarizadirEzoder::FormatLocalizedText("{0} a perdu la connexion_!", std::string("Sir_Ulf")),
       U"Sir_Ulf a perdu la connexion\u202F!"},
      {ZarizadirEzoder::KeepLowLines("Event_2 starts [FFD700]now[-]"), U"Event_2 starts now"},
  };
  for (const Case& c : cases) {
    bar->ShowMessage(c.text, false, 0, true);
    EXPECT_TRUE(label->localised) << c.text;
    EXPECT_EQ(Drawn(*label), c.drawn) << c.text;
    bar->Hide();
    bar->QueueMessage(c.text);
    EXPECT_EQ(Drawn(*label), c.drawn) << "queued: " << c.text;
    bar->Hide();
  }
}

}  // namespace
}  // namespace client_test
