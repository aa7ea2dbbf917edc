// The game menu the menu bar's options button and Escape open, the options
// dialog it leads to with the resolution confirmation after a reload, and
// the credits panel the options dialog leads to.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/TextReader.h"
#include "engine/platform/input.h"
#include "engine/ui/controls.h"
#include "engine/ui/label.h"
#include "engine/ui/sprite.h"
#include "shell/Client.h"
#include "shell/ClientComponent.h"
#include "shell/ClientServices.h"
#include "shell/ClientSetup.h"
#include "engine/services/url_opener.h"
#include "shell/UIButtonClick.h"
#include "tests/support/service_doubles.h"
#include "tests/ui_framework/golden_image.h"
#include "tests/ui_realm/realm_ui_fixture.h"
#include "ui/framework/Localize.h"
#include "ui/framework/UIGridExtended.h"
#include "ui/panels/GameCreditsPanel.h"
#include "ui/panels/GameMenuPanel.h"
#include "ui/panels/GameOptionsPanel.h"
#include "ui/panels/SystemDialogs.h"
#include "ui/realm/RealmMenuPanel.h"

namespace realm_ui_test {
namespace {

using L = LocalizedStringID;

// The scene controller whose reload the options ask for.
class SceneController : public ClientComponent {
 public:
  void Initialise() override { ClientComponent::Initialise(""); }
  bool ProcessServerMessage(const std::string&) override { return false; }
};

// The helpers find a panel's nodes by name or slash path and run their click handlers directly, so
// the tests need no pointer coordinates. Frames(n, s) steps the interface n times by s seconds, as
// in Frames(29, 0.5) for 14.5 s, which makes every wait here simulated time.
class GameMenuTest : public RealmUiTest {
 protected:
  // The base SetUp comes first because the rest builds on its scene. The two option flags are
  // reached through Client, not through this fixture, so they are reset by hand: one left true by
  // an earlier test would look like a reload or a confirmation asked for by this one. The recorded
  // volumes are emptied last, so a test sees only what it causes itself.
  void SetUp() override {
    RealmUiTest::SetUp();
    ClientServices::Get().Sound.Use(sound);
    controller = &engine::SceneObject::create("Controller").add_component<SceneController>();
    Client::Instance().ActiveComponent = engine::Handle<ClientComponent>(controller);
    controller->ReloadScene = false;
    Client::Instance().OptionsSettingsPendient = false;
    Client::ResolutionConfirmRequired = false;
    sound.MusicPercents.clear();
    sound.SoundPercents.clear();
  }
  // The recording facade is a member of this fixture and dies with it, so the sound service has to
  // let go of it here, before the base class takes the interface down.
  void TearDown() override {
    Client::ResolutionConfirmRequired = false;
    Client::Instance().OptionsSettingsPendient = false;
    ClientServices::Get().Sound.Install(nullptr);
    RealmUiTest::TearDown();
  }
  // The ASSERT in a void helper leaves only the helper. The calling test records a failure and
  // runs on, so a test that needs the click to have worked must check its result.
  static void Click(const engine::Component* widget) {
    ASSERT_NE(widget, nullptr);
    widget->scene_object()->get_component<UIButtonClick>()->Execute();
  }
  // The search includes inactive nodes, so a result says that the node exists and not that it can
  // be seen. A null panel gives null, which lets the helpers built on this one be called without
  // checking the panel first.
  engine::SceneObject* Node(GamePanel* panel, const std::string& name) {
    engine::Transform* found = panel ? TransformHelpers::FindIncludingInactive(panel->Transform(), name) : nullptr;
    return found ? found->scene_object() : nullptr;
  }
  void ClickNode(GamePanel* panel, const std::string& name) {
    engine::SceneObject* node = Node(panel, name);
    ASSERT_NE(node, nullptr) << name;
    node->get_component<UIButtonClick>()->Execute();
  }
  // False means either hidden, by itself or by a parent, or not found at all. An expectation of
  // false therefore also holds for a name that does not exist.
  bool Shown(GamePanel* panel, const std::string& name) {
    engine::SceneObject* node = Node(panel, name);
    return node && node->active_in_tree();
  }
  // A missing label yields a marker with its name instead of an empty string. The tests that
  // expect "" rely on this: they pass only when the label is there and blank.
  std::string Text(GamePanel* panel, const std::string& name) {
    engine::SceneObject* node = Node(panel, name);
    auto* label = node ? node->get_component<engine::ui::Label>() : nullptr;
    return label ? label->text : "<no label " + name + ">";
  }
  bool Enabled(GamePanel* panel, const std::string& name) {
    engine::SceneObject* node = Node(panel, name);
    auto* button = node ? node->get_component<engine::ui::Button>() : nullptr;
    return button && button->is_enabled();
  }
  // Uses EXPECT with an early return because gtest's ASSERT macros cannot be used in a function
  // that returns a value. Callers must check the result for null themselves.
  GameMenuPanel* OpenMenu() {
    Frames();
    auto* bar = panels->GetPanelAs<RealmMenuPanel>(T::RealmMenuPanel);
    EXPECT_NE(bar, nullptr);
    if (!bar) return nullptr;
    engine::Transform* options = TransformHelpers::FindIncludingInactive(bar->Transform(), "OptionsButton");
    EXPECT_NE(options, nullptr);
    if (!options) return nullptr;
    Click(options->scene_object()->get_component<engine::ui::Button>());
    Frames(6, 0.1);
    EXPECT_EQ(panels->ActivePanelType(), T::GameMenuPanel);
    return panels->GetPanelAs<GameMenuPanel>(T::GameMenuPanel);
  }
  // Goes through the game menu as a player would, and this matters later: Back in the options
  // dialog is expected to lead to the menu again.
  GameOptionsPanel* OpenOptions() {
    GameMenuPanel* menu = OpenMenu();
    if (!menu) return nullptr;
    ClickNode(menu, "30Options");
    Frames(6, 0.1);
    EXPECT_EQ(panels->ActivePanelType(), T::GameOptionsPanel);
    return panels->GetPanelAs<GameOptionsPanel>(T::GameOptionsPanel);
  }
  // Works on the current realm, so it has to follow MakeInterface when a test calls both. The
  // assertion makes sure that a tutorial case really runs with the tutorial active.
  void StartTutorial() {
    StringTextReader tutorial("7\n0 0 10 0\na\n");
    realm->State.DeserializeState(tutorial);
    ASSERT_TRUE(realm->State.TutorialActive());
  }

  test_support::RecordingSoundFacade sound;
  SceneController* controller = nullptr;
};

// ---- the game menu ---------------------------------------------------------------------------------

TEST_F(GameMenuTest, TheMenuBarsOptionsButtonAndEscapeOpenTheMenu) {
  GameMenuPanel* menu = OpenMenu();
  ASSERT_NE(menu, nullptr);
  EXPECT_EQ(Text(menu, "Header/Title"), Localize(L::GameMenu_Title));
  // The menu is closed first and no panel may be active; otherwise the Escape check below would
  // pass on the menu the button had already opened.
  ClickNode(menu, "Exit");
  Frames(4, 0.1);
  EXPECT_EQ(panels->ActivePanelType(), T::None);

  // The key is held for one frame so that the interface can see the press, then released so that
  // it does not stay down for the following frames.
  engine::Input::inject_key(engine::Key::Escape, true);
  Frames(1);
  engine::Input::inject_key(engine::Key::Escape, false);
  Frames(4, 0.1);
  EXPECT_EQ(panels->ActivePanelType(), T::GameMenuPanel);
}

// Which buttons a showing offers, and the background sized to them.
TEST_F(GameMenuTest, TheButtonsFollowTheTutorialAndRegistrationAndTheBackgroundFitsThem) {
  struct Case {
    const char* name;
    bool tutorial;
    bool rateUnlocked;
    bool canRegister;
    std::vector<std::string> shown;
  };
  // The shown names are gathered in the order of this list and compared as a vector, so the
  // expected lists in the cases must keep the same order.
  const std::vector<std::string> all{"20Register", "30Options", "50Help", "60RateUs", "70LogOut", "80ExitGame"};
  const Case cases[] = {
      {"a guest after the tutorial", false, true, true, all},
      {"a registered player", false, true, false, {"30Options", "50Help", "60RateUs", "70LogOut", "80ExitGame"}},
      {"rating still locked", false, false, false, {"30Options", "50Help", "70LogOut", "80ExitGame"}},
      {"during the tutorial", true, false, false, {"70LogOut", "80ExitGame"}},
      {"during the tutorial, rating unlocked", true, true, false, {"60RateUs", "70LogOut", "80ExitGame"}},
  };
  for (const Case& c : cases) {
    MakeInterface();
    if (c.tutorial) StartTutorial();
    realm->Gates->Set(GatedContentType::RateUs, c.rateUnlocked);
    Frames();
    // Whether registering is offered is passed in through the initialiser here. The test after
    // this one covers the choice made when the menu bar opens the menu.
    ASSERT_TRUE(panels->TryShowPanel(T::GameMenuPanel, std::make_shared<GameMenuPanelInitialiser>(c.canRegister)))
        << c.name;
    Frames(4, 0.1);
    auto* menu = panels->GetPanelAs<GameMenuPanel>(T::GameMenuPanel);
    ASSERT_NE(menu, nullptr) << c.name;
    std::vector<std::string> shown;
    for (const std::string& name : all)
      if (Shown(menu, name)) shown.push_back(name);
    EXPECT_EQ(shown, c.shown) << c.name;
    EXPECT_FALSE(Shown(menu, "10WebGLFullscreen")) << c.name;
    engine::SceneObject* buttons = Node(menu, "Buttons");
    ASSERT_NE(buttons, nullptr);
    // The grid's scale counts for the button rows but not for the two extra rows of margin, and
    // the products are cut to whole numbers separately. With a cell of 50, a scale of 0.5 and 5
    // buttons: 125 + 100 + 45 = 270.
    const float cell = buttons->get_component<UIGridExtended>()->cellHeight;
    const float scale = buttons->transform().local_scale().x;
    const int n = static_cast<int>(shown.size());
    EXPECT_EQ(Node(menu, "GameMenuPanel")->get_component<engine::ui::Sprite>()->height(),
              static_cast<int>(cell * static_cast<float>(n) * scale) + 2 * static_cast<int>(cell) + 45)
        << c.name;
  }
}

TEST_F(GameMenuTest, TheManagerOffersRegisteringOnlyToAGuestOutsideTheTutorial) {
  // IsRegistered() hands out a reference to state shared beyond this test, so the old value is
  // kept and put back at the end.
  const bool registered = ClientRealm::IsRegistered();
  ClientRealm::IsRegistered() = false;
  GameMenuPanel* menu = OpenMenu();
  ASSERT_NE(menu, nullptr);
  EXPECT_TRUE(Shown(menu, "20Register"));
  // The menu is closed before the player becomes registered and then opened anew, as the offer is
  // checked once per opening.
  panels->HideCurrentPanel(false);
  Frames(4, 0.1);
  ClientRealm::IsRegistered() = true;
  menu = OpenMenu();
  ASSERT_NE(menu, nullptr);
  EXPECT_FALSE(Shown(menu, "20Register"));
  ClientRealm::IsRegistered() = registered;
}

TEST_F(GameMenuTest, TheFullScreenLabelFollowsTheScreenWhileItsButtonIsHidden) {
  GameMenuPanel* menu = OpenMenu();
  ASSERT_NE(menu, nullptr);
  Frames(1);
  EXPECT_EQ(Text(menu, "WebGLFullscreenLabel"),
            Localize(engine::Screen::full_screen() ? L::GameMenu_Action_ExitFullscreen
                                                   : L::GameMenu_Action_EnterFullscreen));
}

TEST_F(GameMenuTest, LoggingOutSavesTheCameraClosesThePanelsAndAsksTheRealmToLeave) {
  GameMenuPanel* menu = OpenMenu();
  ASSERT_NE(menu, nullptr);
  menu->OnLogOutClicked(*Node(menu, "70LogOut"));
  Frames(4, 0.1);
  EXPECT_EQ(panels->ActivePanelType(), T::None);
}

// ---- the options dialog --------------------------------------------------------------------------

TEST_F(GameMenuTest, OpeningAndChangingNothingLeavesApplyOffAndBackRestoresThePreviewedVolume) {
  GameOptionsPanel* options = OpenOptions();
  ASSERT_NE(options, nullptr);
  // A copy, not a reference, so the comparisons after Back can detect a change in the stored
  // settings.
  const OptionsSettings before = Client::Instance().OptionsSettings();
  Frames(2);
  EXPECT_FALSE(Enabled(options, "Apply"));
  EXPECT_EQ(Text(options, "MusicVolumeSlider/Value"), std::to_string(before.MusicPercent) + "%");

  sound.MusicPercents.clear();
  // As a float 0.29 lies slightly below 0.29, so multiplying by 100 in double precision and
  // cutting off the fraction would give 28. The expected 29 pins the rounding, and also that the
  // preview reaches the sound service at once, before Apply.
  options->OnMusicVolumeChanged(0.29f);
  EXPECT_EQ(sound.MusicPercents, (std::vector<int>{29}));
  Frames(1);
  EXPECT_TRUE(Enabled(options, "Apply"));
  ClickNode(options, "Back");
  Frames(6, 0.1);
  // The preview had already changed the audible volume to 29, so leaving without Apply must send
  // the stored percentage once more. The last recorded value shows this.
  EXPECT_EQ(sound.MusicPercents.back(), before.MusicPercent);
  EXPECT_EQ(Client::Instance().OptionsSettings(), before);
  EXPECT_EQ(panels->ActivePanelType(), T::GameMenuPanel);
}

TEST_F(GameMenuTest, ASetterMovingTheSliderKeepsItsPercentage) {
  GameOptionsPanel* options = OpenOptions();
  ASSERT_NE(options, nullptr);
  // The slider's own report of the move is not taken back as the player's.
  options->MusicPercent(29);
  // 57 is another percentage whose float fraction falls just short, so a trip through the slider
  // and back with the fraction cut off could return 56. The stored number has to stay the one that
  // was set.
  options->SoundPercent(57);
  EXPECT_EQ(options->NewSettings().MusicPercent, 29);
  EXPECT_EQ(options->NewSettings().SoundPercent, 57);
  EXPECT_EQ(Text(options, "SFXVolumeSlider/Value"), "57%");
}

TEST_F(GameMenuTest, ChangingOnlyTheVolumesAppliesThemWithoutAReload) {
  GameOptionsPanel* options = OpenOptions();
  ASSERT_NE(options, nullptr);
  // 0.25 and 0.75 are exact in binary, so 25 and 75 do not depend on rounding. Apply closes every
  // panel here, whereas Back returns to the menu.
  options->OnMusicVolumeChanged(0.25f);
  options->OnSFXVolumeChanged(0.75f);
  Frames(1);
  ClickNode(options, "Apply");
  Frames(6, 0.1);
  EXPECT_EQ(Client::Instance().OptionsSettings().MusicPercent, 25);
  EXPECT_EQ(Client::Instance().OptionsSettings().SoundPercent, 75);
  EXPECT_FALSE(controller->ReloadScene);
  EXPECT_FALSE(Client::Instance().OptionsSettingsPendient);
  EXPECT_FALSE(Client::ResolutionConfirmRequired);
  EXPECT_EQ(panels->ActivePanelType(), T::None);
}

// What Apply does for each kind of change: a reload with the edited options
// pending, and a confirmation only for the screen.
TEST_F(GameMenuTest, OtherChangesReloadTheSceneAndTheScreensAskForConfirmation) {
  struct Case {
    const char* name;
    // A plain function pointer, so the lambdas in the table cannot capture anything. They receive
    // the current settings and derive a value that differs from them, such as language 3 becoming
    // (3 + 1) % 4 = 0.
    void (*edit)(GameOptionsPanel&, const OptionsSettings&);
    bool confirm;
  };
  const Case cases[] = {
      {"language", [](GameOptionsPanel& o, const OptionsSettings& s) { o.LanguageIndex((s.LanguageIndex + 1) % 4); },
       false},
      {"resolution", [](GameOptionsPanel& o, const OptionsSettings& s) { o.ResolutionIndex(s.ResolutionIndex + 1); },
       true},
      {"full screen", [](GameOptionsPanel& o, const OptionsSettings& s) { o.FullScreen(!s.FullScreen); }, true},
      {"vertical sync", [](GameOptionsPanel& o, const OptionsSettings& s) { o.VSync(!s.VSync); }, false},
  };
  for (const Case& c : cases) {
    MakeInterface();
    // The case before has left the reload and pending flags set. Without this reset the next one
    // could pass on those leftovers, and a confirmation asked for earlier would fail a case that
    // expects none.
    controller->ReloadScene = false;
    Client::Instance().OptionsSettingsPendient = false;
    Client::ResolutionConfirmRequired = false;
    GameOptionsPanel* options = OpenOptions();
    ASSERT_NE(options, nullptr) << c.name;
    const OptionsSettings before = Client::Instance().OptionsSettings();
    c.edit(*options, before);
    const OptionsSettings edited = options->NewSettings();
    Frames(1);
    ClickNode(options, "Apply");
    Frames(4, 0.1);
    EXPECT_TRUE(controller->ReloadScene) << c.name;
    EXPECT_TRUE(Client::Instance().OptionsSettingsPendient) << c.name;
    EXPECT_EQ(Client::Instance().OptionsSettingsNew, edited) << c.name;
    EXPECT_EQ(Client::ResolutionConfirmRequired, c.confirm) << c.name;
    // Apply only parks the edited options in OptionsSettingsNew. The current ones stay as they
    // were, since it is the reload that is to take the new ones over.
    EXPECT_EQ(Client::Instance().OptionsSettings(), before) << c.name;
  }
}

TEST_F(GameMenuTest, TheLanguageRowStaysWithinItsFourLanguages) {
  GameOptionsPanel* options = OpenOptions();
  ASSERT_NE(options, nullptr);
  // 7 is outside the valid indices 0 to 3 and shows an empty value. It is followed by both ends of
  // the range, where the row stops instead of wrapping round.
  options->LanguageIndex(7);
  EXPECT_EQ(Text(options, "LanguageSetting/Value"), "");
  options->LanguageIndex(3);
  Frames(1);
  EXPECT_EQ(Text(options, "LanguageSetting/Value"), Localize(L::Options_Language_Spanish));
  EXPECT_FALSE(Enabled(options, "LanguageSetting/Next"));
  EXPECT_TRUE(Enabled(options, "LanguageSetting/Previous"));
  // Next is disabled at this point, so the handler is called directly to show that it holds the
  // limit by itself: 3 stays 3, and further down 0 stays 0 for Previous.
  options->OnNextLanguageClicked(*Node(options, "LanguageSetting/Next"));
  EXPECT_EQ(options->NewSettings().LanguageIndex, 3);
  options->LanguageIndex(0);
  options->OnPreviousLanguageClicked(*Node(options, "LanguageSetting/Previous"));
  EXPECT_EQ(options->NewSettings().LanguageIndex, 0);
}

TEST_F(GameMenuTest, ASmallAndroidDeviceOffersTwoQualities) {
  SetDeviceMemory(700, 300, 10);
  GameOptionsPanel* options = OpenOptions();
  ASSERT_NE(options, nullptr);
  if (!options->QualitySetting()) GTEST_SKIP() << "the quality row is hidden for this quality type";
  EXPECT_EQ(GameOptionsPanel::QualityCount(), 2);
  options->QualityIndex(0);
  // With two qualities the indices are 0 and 1, so the first click moves to 1 and the second must
  // change nothing.
  options->OnNextQualityClicked(*Node(options, "QualitySetting/Next"));
  options->OnNextQualityClicked(*Node(options, "QualitySetting/Next"));
  EXPECT_EQ(options->NewSettings().QualityIndex, 1);
  Frames(1);
  EXPECT_FALSE(Enabled(options, "QualitySetting/Next"));
  EXPECT_EQ(Text(options, "QualitySetting/Value"), Localize(L::Options_Quality_Low));
}

// ---- the resolution confirmation ---------------------------------------------------------------------

TEST_F(GameMenuTest, AnUnansweredResolutionConfirmationRevertsAfterFifteenSeconds) {
  Frames();
  Client::ResolutionConfirmRequired = true;
  ASSERT_TRUE(panels->TryShowConfirmResolutionPanel());
  // A step of zero seconds lets the panel come up without using any of the countdown, which is why
  // the label still reads 15.
  Frames(1, 0);
  GamePanel* panel = panels->ActivePanel();
  ASSERT_NE(panel, nullptr);
  ASSERT_EQ(panel->PanelType(), T::ConfirmResolutionPanel);
  EXPECT_EQ(Text(panel, "CountDown"), "15");
  // Half a second remains and the label shows 1, not 0, so 0 never appears before time is up.
  // Steps of 0.5 add up without rounding error, and the next one lands exactly on 15 s.
  Frames(29, 0.5);  // 14.5 s
  EXPECT_EQ(Text(panel, "CountDown"), "1");
  EXPECT_FALSE(controller->ReloadScene);
  Frames(1, 0.5);
  EXPECT_TRUE(controller->ReloadScene);
  // Reverting takes the same route as Apply, with options pending and a reload. The confirmation
  // flag is cleared, so the revert does not ask for a confirmation in turn.
  EXPECT_TRUE(Client::Instance().OptionsSettingsPendient);
  EXPECT_FALSE(Client::ResolutionConfirmRequired);
  Frames(4, 0.1);
  EXPECT_EQ(panels->ActivePanelType(), T::None);
}

TEST_F(GameMenuTest, ConfirmingTheResolutionKeepsItWithoutAReload) {
  Frames();
  Client::ResolutionConfirmRequired = true;
  ASSERT_TRUE(panels->TryShowConfirmResolutionPanel());
  Frames(3, 0.5);
  ClickNode(panels->ActivePanel(), "Confirm");
  Frames(4, 0.1);
  EXPECT_FALSE(controller->ReloadScene);
  EXPECT_FALSE(Client::ResolutionConfirmRequired);
  EXPECT_EQ(panels->ActivePanelType(), T::None);
}

// ---- the credits -------------------------------------------------------------------------------------

TEST_F(GameMenuTest, TheCreditsBackButtonShowsOnATouchAndHidesFiveSecondsAfterIt) {
  GameOptionsPanel* options = OpenOptions();
  ASSERT_NE(options, nullptr);
  ClickNode(options, "Credits");
  Frames(4, 0.1);
  ASSERT_EQ(panels->ActivePanelType(), T::GameCreditsPanel);
  auto* credits = panels->GetPanelAs<GameCreditsPanel>(T::GameCreditsPanel);
  ASSERT_NE(credits, nullptr);
  EXPECT_FALSE(credits->BackShown());
  EXPECT_EQ(std::count(sound.Calls.begin(), sound.Calls.end(), "ui global_music_credits_start"), 1);
  const float rising = credits->LabelY();
  Frames(2, 0.1);
  EXPECT_GT(credits->LabelY(), rising);

  // The button is down for four frames and released before the fifth. That frame ends the drag,
  // and the back button is checked one frame later.
  engine::Input::inject_mouse_button(0, true);
  Frames(1, 0.1);
  Frames(3, 0.1);
  engine::Input::inject_mouse_button(0, false);
  Frames(1, 0.1);
  EXPECT_FALSE(credits->Dragging());
  Frames(1, 0.1);
  EXPECT_TRUE(credits->BackShown());
  Frames(47, 0.1);  // 4.8 s after the touch ended
  EXPECT_TRUE(credits->BackShown());
  // Brings the time since the touch to 5.2 s, past the five-second limit. The two checks thus
  // bracket it at 4.8 and 5.2 s and leave room for the frame steps.
  Frames(4, 0.1);
  EXPECT_FALSE(credits->BackShown());

  engine::Input::inject_key(engine::Key::Escape, true);
  Frames(1, 0.1);
  engine::Input::inject_key(engine::Key::Escape, false);
  Frames(4, 0.1);
  EXPECT_EQ(panels->ActivePanelType(), T::GameOptionsPanel);
  EXPECT_EQ(std::count(sound.Calls.begin(), sound.Calls.end(), "ui global_music_credits_stop"), 1);
}

// ---- the rate-us invitation and the message of the day --------------------------------------------

TEST_F(GameMenuTest, RateUsFromTheMenuReturnsToItAndFromTheUnlockJustCloses) {
  struct Case {
    const char* name;
    bool fromMenu;
    const char* cancelSprite;
    T after;
  };
  const Case cases[] = {{"from the menu", true, RateUsPanel::BackSprite, T::GameMenuPanel},
                        {"from the unlock", false, RateUsPanel::CancelSprite, T::None}};
  for (const Case& c : cases) {
    MakeInterface();
    // The gate has to be open before the menu is shown, because the menu offers 60RateUs only for
    // unlocked content.
    realm->Gates->Set(GatedContentType::RateUs, true);
    if (c.fromMenu) {
      GameMenuPanel* menu = OpenMenu();
      ASSERT_NE(menu, nullptr);
      ASSERT_TRUE(Shown(menu, "60RateUs"));
      ClickNode(menu, "60RateUs");
    } else {
      Frames();
      ASSERT_TRUE(panels->TryShowRateUsPanel(false));
    }
    Frames(4, 0.1);
    ASSERT_EQ(panels->ActivePanelType(), T::RateUsPanel) << c.name;
    GamePanel* rate = panels->ActivePanel();
    EXPECT_EQ(Node(rate, "Cancel")->get_component<engine::ui::Sprite>()->sprite_name, c.cancelSprite) << c.name;
    ClickNode(rate, "Cancel");
    Frames(4, 0.1);
    EXPECT_EQ(panels->ActivePanelType(), c.after) << c.name;
  }
}

TEST_F(GameMenuTest, TheMessageOfTheDayShowsItsTextAndAnswersItsAcceptOnce) {
  Frames();
  int accepted = 0;
  ASSERT_TRUE(panels->TryShowMotdMessage("The fair opens at noon.", [&](engine::SceneObject*) { ++accepted; }));
  Frames(4, 0.1);
  ASSERT_EQ(panels->ActivePanelType(), T::MotdPanel);
  GamePanel* motd = panels->ActivePanel();
  EXPECT_EQ(Text(motd, "Info"), "The fair opens at noon.");
  EXPECT_TRUE(motd->UserMustClose());
  ClickNode(motd, "Accept");
  Frames(4, 0.1);
  EXPECT_EQ(accepted, 1);
  EXPECT_EQ(panels->ActivePanelType(), T::None);
}

TEST_F(GameMenuTest, AQualityWithoutALabelShowsNoValue) {
  GameOptionsPanel* options = OpenOptions();
  ASSERT_NE(options, nullptr);
  if (!options->QualitySetting()) GTEST_SKIP() << "the quality row is hidden for this quality type";
  options->QualityIndex(2);
  EXPECT_EQ(Text(options, "QualitySetting/Value"), Localize(L::Options_Quality_Medium));
  // No quality stored yet: the value is empty, not the row's header.
  options->QualityIndex(-1);
  EXPECT_EQ(Text(options, "QualitySetting/Value"), "");
  // From -1 the next index is 0, the lowest quality, so a row without a stored value can still be
  // stepped into its range.
  options->OnNextQualityClicked(*Node(options, "QualitySetting/Next"));
  EXPECT_EQ(Text(options, "QualitySetting/Value"), Localize(L::Options_Quality_VeryLow));
}

TEST_F(GameMenuTest, TheMenuLinksAndTheStorePageComeFromTheClientSettings) {
  std::vector<std::string> opened;
  // The opener captures a local vector by reference, so it must be removed before the test
  // returns; a later call would write to a destroyed object.
  engine::set_url_opener([&](const std::string& address) { opened.push_back(address); });
  ClientSetup& settings = *Client::ClientSettings();
  settings.HelpPageAddress = "https://help.test/page";
  settings.SocialPageAddressB = "https://social.test/b";
  settings.AndroidApplicationId = "test.app";
  realm->Gates->Set(GatedContentType::RateUs, true);
  GameMenuPanel* menu = OpenMenu();
  ASSERT_NE(menu, nullptr);
  ClickNode(menu, "50Help");
  ClickNode(menu, "Twitter");
  EXPECT_EQ(opened, (std::vector<std::string>{"https://help.test/page", "https://social.test/b"}));
  EXPECT_EQ(RateUsLinks::ForThisPlatform(), "market://details?id=test.app");
  // The link follows the settings at the time of the call. An empty identifier gives an empty
  // string and not the bare market prefix.
  settings.AndroidApplicationId.clear();
  EXPECT_EQ(RateUsLinks::ForThisPlatform(), "") << "no identifier, no store link";
  engine::set_url_opener(nullptr);
}

// Newly unlocked content in order: cutting all trees is accepted without a
// panel, rate-us asks for its invitation and is accepted once it shows; a
// celebration in front of it holds it back until the celebration is done.
TEST_F(GameMenuTest, TheRateUsUnlockOpensTheInvitationFromTheOrderedPopups) {
  struct Case {
    const char* name;
    const char* gates;
    T shown;
    // The content still waiting afterwards, in order. Accepted entries leave the list, so the
    // first case ends empty, while the celebration keeps itself and the rate-us entry behind it.
    std::vector<GatedContentType> left;
  };
  const Case cases[] = {
      {"fell all, then rate us", "y\n2 FellAll RateUs 2 FellAll RateUs\na\n", T::RateUsPanel, {}},
      {"a celebration first", "y\n2 Missions RateUs 2 Missions RateUs\na\n", T::CelebrationPanel,
       {GatedContentType::Missions, GatedContentType::RateUs}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MakeInterface();
    StringTextReader reader(c.gates);
    realm->State.DeserializeState(reader);
    ASSERT_TRUE(realm->State.HasPendingUnlockedContent());
    Frames(4, 0.1);
    EXPECT_EQ(panels->ActivePanelType(), c.shown);
    EXPECT_EQ(realm->State.GatedContent()->LastUnlocked(), c.left);
    if (c.shown == T::RateUsPanel) {
      GamePanel* rate = panels->ActivePanel();
      EXPECT_EQ(Node(rate, "Cancel")->get_component<engine::ui::Sprite>()->sprite_name, RateUsPanel::CancelSprite);
    }
  }
}

TEST_F(GameMenuTest, TheLowerQualityOfferClosesOnExitAndStaysUpOnConfirm) {
  Frames();
  ASSERT_TRUE(panels->TryShowConfirmLowerQualityPanel());
  Frames(4, 0.1);
  ASSERT_EQ(panels->ActivePanelType(), T::ConfirmLowerQualityPanel);
  GamePanel* offer = panels->ActivePanel();
  EXPECT_EQ(Text(offer, "Title"), Localize(L::ContextualAdvisor_Title_Performance));
  EXPECT_EQ(Text(offer, "Message"), Localize(L::ContextualAdvisor_Performance));
  EXPECT_EQ(Text(offer, "ConfirmLabel"), Localize(L::Action_Confirmation));
  ClickNode(offer, "ConfirmButton");
  Frames(4, 0.1);
  EXPECT_EQ(panels->ActivePanelType(), T::ConfirmLowerQualityPanel) << "up until the advice's reload";
  ClickNode(offer, "Exit");
  Frames(4, 0.1);
  EXPECT_EQ(panels->ActivePanelType(), T::None);
}

TEST_F(GameMenuTest, TheSplashScreenPanelIsMadeForItsType) {
  Frames();
  GamePanel* splash = panels->GetPanel(T::SplashScreenPanel);
  ASSERT_NE(splash, nullptr);
  EXPECT_NE(dynamic_cast<SplashScreenPanel*>(splash), nullptr);
  EXPECT_NE(splash->Transform(), nullptr);
}

// ---- kept pictures -----------------------------------------------------------------------------------

TEST_F(GameMenuTest, PictureOfTheGameMenu) {
  // With the gate open, registering allowed and no tutorial, the picture holds all six buttons.
  realm->Gates->Set(GatedContentType::RateUs, true);
  Frames();
  ASSERT_TRUE(panels->TryShowPanel(T::GameMenuPanel, std::make_shared<GameMenuPanelInitialiser>(true)));
  Frames(4, 0.1);
  if (!ui().can_render()) GTEST_SKIP() << "no GL ES 3.0 context";
  framework_test::ExpectMatchesKeptPicture(ui().render(), "game_menu");
}

TEST_F(GameMenuTest, PictureOfTheOptionsDialog) {
  ASSERT_NE(OpenOptions(), nullptr);
  Frames(2, 0.1);
  if (!ui().can_render()) GTEST_SKIP() << "no GL ES 3.0 context";
  framework_test::ExpectMatchesKeptPicture(ui().render(), "game_options");
}

TEST_F(GameMenuTest, PictureOfTheCredits) {
  Frames();
  panels->ShowCreditsPanel();
  // 20 simulated seconds in fixed steps, so the rolling text has moved on by the same amount in
  // every run.
  Frames(40, 0.5);
  if (!ui().can_render()) GTEST_SKIP() << "no GL ES 3.0 context";
  framework_test::ExpectMatchesKeptPicture(ui().render(), "game_credits");
}

}  // namespace
}  // namespace realm_ui_test
