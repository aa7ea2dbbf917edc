// The warning and the simple confirmation opened through the manager: their
// texts and buttons, and their handlers running after the panel has gone.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/label.h"
#include "tests/ui_framework/golden_image.h"
#include "tests/ui_framework/layout_checks.h"
#include "tests/ui_panels/panels_fixture.h"
#include "ui/framework/Localize.h"
#include "ui/framework/VistraHelpers.h"
#include "engine/ui/sprite.h"
#include "tuning/UnitTypeInfo.h"
#include "ui/panels/ConfirmationPanels.h"
#include "ui/panels/GenericDialogs.h"

namespace panels_test {
namespace {

// The helpers address a node by panel type and a path below that panel, and read or click it
// directly. Most tests therefore need no frame, no pointer position and no rendering: they open a
// panel through the manager, look at its nodes, click, and look at the active panel type again.
class DialogsTest : public PanelsTest {
 protected:
  // Gives null both for a panel that is not cached and for a path that is not there. Inactive
  // nodes are found, which lets `Shown` tell a hidden button from a visible one.
  engine::SceneObject* Find(T type, const char* path) {
    GamePanel* panel = manager->FindCachedPanel(type);
    if (!panel) return nullptr;
    engine::Transform* node = TransformHelpers::FindIncludingInactive(panel->Transform(), path);
    return node ? node->scene_object() : nullptr;
  }
  // False covers a missing node as well as a hidden one, so a false answer alone does not prove
  // that the path exists. Pair it with a case where the same path is shown.
  bool Shown(T type, const char* path) {
    engine::SceneObject* o = Find(type, path);
    return o && VistraHelpers::GetActive(*o);
  }
  // Unlike `Shown`, this and `Click` expect the node and its component to exist. A label can be
  // read while it is hidden.
  std::string Text(T type, const char* path) { return Find(type, path)->get_component<engine::ui::Label>()->text; }
  void Click(T type, const char* path) { Find(type, path)->get_component<UIButtonClick>()->OnClick(); }
  // Looks on the node itself first and then on its first child, since the picture may sit one
  // level down. "<no sprite>" differs from an empty sprite name on purpose of the comparison: a
  // test that expects "" must not pass because no sprite was found.
  std::string SpriteOf(T type, const char* path) {
    engine::SceneObject* node = Find(type, path);
    auto* sprite = node->get_component<engine::ui::Sprite>();
    if (!sprite && node->transform().child_count() > 0)
      sprite = node->transform().get_child(0)->scene_object()->get_component<engine::ui::Sprite>();
    return sprite ? sprite->sprite_name : "<no sprite>";
  }
};

// Accept stands exactly when it has a handler. Cancel stands when it has one or when there is no
// Accept, so a warning without any handlers still has a button to close it.
TEST_F(DialogsTest, WarningButtonsFollowTheHandlers) {
  const GamePanel::Clicked handler = [](engine::SceneObject&) {};
  struct Case {
    bool accept, cancel, acceptShown, cancelShown;
  };
  for (const Case& c : {Case{false, false, false, true}, Case{true, false, true, false}, Case{true, true, true, true},
                        Case{false, true, false, true}}) {
    // The previous case left its warning up, so it is cleared before the next one is requested.
    manager->HideAllPanels();
    ASSERT_TRUE(manager->TryShowWarningPanel(std::string("Text"), c.accept ? handler : nullptr,
                                             c.cancel ? handler : nullptr));
    EXPECT_EQ(Shown(T::WarningPanel, "Accept"), c.acceptShown) << c.accept << c.cancel;
    EXPECT_EQ(Shown(T::WarningPanel, "Cancel"), c.cancelShown) << c.accept << c.cancel;
  }
}

TEST_F(DialogsTest, WarningTextsTheExtraMessageAndTheFallBackToTheId) {
  // The extra message follows the main text after a blank line. It happens to use the same id as
  // the panel's fixed title, so the same words are expected in two places for two different
  // reasons.
  ASSERT_TRUE(manager->TryShowWarningPanel(std::string("Main text"), {}, {}, LocalizedStringID::Warning_Title));
  EXPECT_EQ(Text(T::WarningPanel, "Info"), "Main text\n\n" + Localize(LocalizedStringID::Warning_Title));
  EXPECT_EQ(Text(T::WarningPanel, "Header/Title"), Localize(LocalizedStringID::Warning_Title));
  EXPECT_EQ(Text(T::WarningPanel, "Accept/Label"), Localize(LocalizedStringID::Structure_Action_Accept));
  manager->HideAllPanels();

  // An empty ready text falls back to the id the initialiser also holds.
  WarningPanelInitialiser empty(std::string(), {}, {}, LocalizedStringID::None);
  // Goes through the general `TryShowPanel` with a hand-made initialiser, because the case needs
  // an empty text and an id in the same object.
  ASSERT_TRUE(manager->TryShowPanel(T::WarningPanel, std::make_shared<WarningPanelInitialiser>(empty)));
  EXPECT_EQ(Text(T::WarningPanel, "Info"), Localize(LocalizedStringID::None));
  manager->HideAllPanels();
  ASSERT_TRUE(manager->TryShowWarningPanel(LocalizedStringID::Structure_Action_Accept, {}, {}));
  EXPECT_EQ(Text(T::WarningPanel, "Info"), Localize(LocalizedStringID::Structure_Action_Accept));
  // The realm session's error panel is this warning.
  manager->HideAllPanels();
  // Opens by id alone, with no handlers, and ends up as the same panel type with the localized
  // text in "Info".
  manager->ShowWarningPanel(LocalizedStringID::Warning_Title);
  EXPECT_EQ(manager->ActivePanelType(), T::WarningPanel);
  EXPECT_EQ(Text(T::WarningPanel, "Info"), Localize(LocalizedStringID::Warning_Title));
}

TEST_F(DialogsTest, AnsweringAWarningHidesItBeforeTheHandlerWhichMayOpenTheNext) {
  std::vector<std::string> seen;
  ASSERT_TRUE(manager->TryShowWarningPanel(
      std::string("First"),
      [&](engine::SceneObject& button) {
        // Records the active panel at the very moment the handler runs. "None" in the result
        // proves that the warning was hidden first; the other order would give "Accept with
        // WarningPanel", and the new warning would be requested while the old one was still
        // active.
        seen.push_back(button.name() + " with " +
                       std::string(engine::EnumNames<GamePanelType>::name(manager->ActivePanelType())));
        EXPECT_TRUE(manager->TryShowWarningPanel(std::string("Second"), {}, {}));
      },
      {}));
  Click(T::WarningPanel, "Accept");
  EXPECT_EQ(seen, (std::vector<std::string>{"Accept with None"}));
  EXPECT_EQ(manager->ActivePanelType(), T::WarningPanel);
  EXPECT_EQ(Text(T::WarningPanel, "Info"), "Second");
  // The first warning showed Accept and the second has no handler for it, so the buttons are set
  // up afresh on each opening and not carried over.
  EXPECT_FALSE(Shown(T::WarningPanel, "Accept"));
  // The second one's cancel, without a handler, just closes it.
  Click(T::WarningPanel, "Cancel");
  EXPECT_EQ(manager->ActivePanelType(), T::None);
}

// Follows a chain of two confirmations. The first Confirm runs its handler with no panel active,
// and that handler opens "Sure?". The second Confirm must then run the new handler once and not
// the first one again, which is why `calls` holds two entries.
TEST_F(DialogsTest, SimpleConfirmationButtonsAndHandlers) {
  std::vector<std::string> calls;
  manager->TryShowSimpleConfirmationPanel("Demolish?", "The farm will be gone.", [&] {
    calls.push_back("confirmed, active " + std::string(engine::EnumNames<GamePanelType>::name(manager->ActivePanelType())));
    // The next confirmation from inside the handler.
    manager->TryShowSimpleConfirmationPanel("Sure?", "Really.", [&] { calls.push_back("second"); }, nullptr);
  }, nullptr);
  EXPECT_EQ(manager->ActivePanelType(), T::SimpleConfirmationPanel);
  EXPECT_EQ(Text(T::SimpleConfirmationPanel, "Header/Title"), "Demolish?");
  EXPECT_EQ(Text(T::SimpleConfirmationPanel, "Message"), "The farm will be gone.");
  EXPECT_TRUE(Shown(T::SimpleConfirmationPanel, "Confirm"));
  EXPECT_FALSE(Shown(T::SimpleConfirmationPanel, "Cancel")) << "no cancel handler, no cancel button";
  Click(T::SimpleConfirmationPanel, "Confirm");
  // The same panel type is active again, so the type alone does not tell the two apart. The
  // message text does.
  EXPECT_EQ(manager->ActivePanelType(), T::SimpleConfirmationPanel);
  EXPECT_EQ(Text(T::SimpleConfirmationPanel, "Message"), "Really.");
  Click(T::SimpleConfirmationPanel, "Confirm");
  EXPECT_EQ(calls, (std::vector<std::string>{"confirmed, active None", "second"}));
  EXPECT_EQ(manager->ActivePanelType(), T::None);

  int cancelled = 0;
  // The mirror case: without a confirm handler the Confirm button is gone, and Cancel closes the
  // panel and runs its handler once. An empty message is accepted.
  manager->TryShowSimpleConfirmationPanel("Leave?", "", nullptr, [&] { ++cancelled; });
  EXPECT_FALSE(Shown(T::SimpleConfirmationPanel, "Confirm"));
  Click(T::SimpleConfirmationPanel, "Cancel");
  EXPECT_EQ(cancelled, 1);
  EXPECT_EQ(manager->ActivePanelType(), T::None);
}

// The second request must change neither the texts nor the handlers. If it replaced the handler
// alone, the player would read "First" and confirm "second". Opening the next confirmation from
// inside a handler works, as the test above shows, because the panel is hidden by then.
TEST_F(DialogsTest, ASecondRequestWhileAConfirmationIsUpLeavesTheFirstAnswerable) {
  std::vector<std::string> calls;
  manager->TryShowSimpleConfirmationPanel("First", "", [&] { calls.push_back("first"); }, nullptr);
  manager->TryShowSimpleConfirmationPanel("Second", "", [&] { calls.push_back("second"); }, nullptr);
  EXPECT_EQ(Text(T::SimpleConfirmationPanel, "Header/Title"), "First") << "the active panel ignores it";
  Click(T::SimpleConfirmationPanel, "Confirm");
  EXPECT_EQ(calls, (std::vector<std::string>{"first"}));
}

// ---- pictures --------------------------------------------------------------------------

TEST_F(DialogsTest, PictureOfAWarningWithAnExtraMessageAndOnlyTheAcceptButton) {
  ASSERT_TRUE(manager->TryShowWarningPanel(std::string("The realm server did not answer."),
                                           [](engine::SceneObject&) {}, {}, LocalizedStringID::Warning_Title));
  // Half a second in five frames, so that position and picture are taken from a panel that has
  // been up for a while and not from its first frame.
  world().frames(5, 0.1);
  // The one button stands in the middle.
  engine::Transform* accept =
      TransformHelpers::FindIncludingInactive(manager->GetPanel(T::WarningPanel)->Transform(), "Accept");
  // An ASSERT, because the next line dereferences the pointer.
  ASSERT_NE(accept, nullptr);
  EXPECT_EQ(accept->local_position().x, 0.0f);
  // Stands after the position check, so that the check still runs where nothing can be rendered.
  // The skip returns from the test and leaves out only the picture.
  if (!ui().can_render()) GTEST_SKIP() << "no GL ES 3.0 context";
  framework_test::ExpectMatchesKeptPicture(ui().render(), "warning_accept_only");
}

TEST_F(DialogsTest, PictureOfASimpleConfirmation) {
  // Both handlers are given, though they do nothing, so that the picture shows both buttons.
  manager->TryShowSimpleConfirmationPanel("Demolish the farm?", "Its workers go back to the castle.", [] {},
                                          [] {});
  world().frames(5, 0.1);
  if (!ui().can_render()) GTEST_SKIP() << "no GL ES 3.0 context";
  framework_test::ExpectMatchesKeptPicture(ui().render(), "simple_confirmation");
}

// ---- the advance confirmation and the return to the realm -------------------------------------

TEST_F(DialogsTest, TheAdvanceConfirmationShowsTheUnitOrTheItemAndLeavesClosingToItsHandlers) {
  std::vector<std::string> heard;
  const GamePanel::Clicked accept = [&](engine::SceneObject&) { heard.push_back("accept"); };
  const GamePanel::Clicked cancel = [&](engine::SceneObject&) { heard.push_back("cancel"); };

  struct Case {
    ::UnitType type;
    // Counted from zero, so the stars are rank + 1 with a limit of three: rank 0 gives one, rank 1
    // gives two, and rank 7 gives three instead of eight. Artillery has none at any rank, which
    // the Ballista at rank 2 covers.
    int32_t rank;
    const char* stars;
  };
  for (const Case& c : {Case{::UnitType::Swordsmen, 0, "<Star>"}, Case{::UnitType::Swordsmen, 1, "<Star><Star>"},
                        Case{::UnitType::Swordsmen, 7, "<Star><Star><Star>"}, Case{::UnitType::Ballista, 2, ""}}) {
    manager->HideAllPanels();
    ASSERT_TRUE(manager->TryShowConfirmDisbandUnitPanel(std::make_shared<ConfirmDisbandUnitPanelInitialiser>(
        "Disband", "Send them home?", "Disband", c.type, c.rank, accept, cancel)));
    EXPECT_TRUE(Shown(T::AdvanceConfirmationPanel, "Unit"));
    EXPECT_FALSE(Shown(T::AdvanceConfirmationPanel, "Equipment"));
    EXPECT_EQ(Text(T::AdvanceConfirmationPanel, "Header/Title"), "Disband");
    EXPECT_EQ(Text(T::AdvanceConfirmationPanel, "Message"), "Send them home?");
    EXPECT_EQ(Text(T::AdvanceConfirmationPanel, "Buttons/Confirm/Label"), "Disband");
    EXPECT_EQ(Text(T::AdvanceConfirmationPanel, "UnitNameLabel"), realm->State.GetUnitNameString(c.type));
    EXPECT_EQ(Text(T::AdvanceConfirmationPanel, "UnitRankLabel"), c.stars) << static_cast<int>(c.type) << c.rank;
    // A type without a portrait is expected to have an empty sprite name, which `SpriteOf` keeps
    // apart from a missing sprite.
    EXPECT_EQ(SpriteOf(T::AdvanceConfirmationPanel, "UnitSprite"),
              UnitTypeInfo::GetPortraitSpriteName(c.type, false).value_or(""));
  }
  // The buttons call the handlers and the panel stays until they close it.
  Click(T::AdvanceConfirmationPanel, "Buttons/Confirm");
  // Cancel can still be clicked after Confirm because the panel has stayed open. Handlers passed
  // to this panel have to close it themselves.
  Click(T::AdvanceConfirmationPanel, "Buttons/Cancel");
  EXPECT_EQ(heard, (std::vector<std::string>{"accept", "cancel"}));
  EXPECT_EQ(manager->ActivePanelType(), T::AdvanceConfirmationPanel);

  // A crafted unit is shown unranked; a consumable on the equipment page with the bracelet.
  manager->HideAllPanels();
  // For a crafted unit the item's number is the unit type itself, so the name label must match the
  // one the realm gives for Axemen.
  ASSERT_TRUE(manager->TryShowConfirmDestroyCraftItemPanel(std::make_shared<ConfirmDestroyCraftingItemPanelInitialiser>(
      "Destroy", "Destroy it?", "Destroy", accept, cancel,
      VorudizovEdade::CraftingItem(CraftingItemType::MilitaryUnit, static_cast<int32_t>(::UnitType::Axemen)))));
  EXPECT_TRUE(Shown(T::AdvanceConfirmationPanel, "Unit"));
  EXPECT_EQ(Text(T::AdvanceConfirmationPanel, "UnitNameLabel"), realm->State.GetUnitNameString(::UnitType::Axemen));
  EXPECT_EQ(Text(T::AdvanceConfirmationPanel, "UnitRankLabel"), "");
  manager->HideAllPanels();
  ASSERT_TRUE(manager->TryShowConfirmDestroyCraftItemPanel(std::make_shared<ConfirmDestroyCraftingItemPanelInitialiser>(
      "Destroy", "Destroy it?", "Destroy", accept, cancel,
      VorudizovEdade::CraftingItem(CraftingItemType::BattleConsumable, 1))));
  // The opening just before this one showed the unit page, so this also checks that the page is
  // switched off again when an item follows.
  EXPECT_FALSE(Shown(T::AdvanceConfirmationPanel, "Unit"));
  EXPECT_TRUE(Shown(T::AdvanceConfirmationPanel, "Equipment"));
  EXPECT_EQ(Text(T::AdvanceConfirmationPanel, "EquipmentLabel"),
            Localize(VorudizovEdade::CraftingItem::GetNameID(CraftingItemType::BattleConsumable, 1)));
  EXPECT_EQ(SpriteOf(T::AdvanceConfirmationPanel, "IconSprite"), "RE_crafting_bracelet");
}

// Opened without an initialiser, so the panel supplies its own texts. The second round opens it
// again after Cancel, which shows that closing leaves it ready for another use.
TEST_F(DialogsTest, TheReturnToRealmPanelAsksAndBothAnswersCloseIt) {
  for (const char* button : {"Cancel", "Confirm"}) {
    ASSERT_TRUE(manager->TryShowPanel(T::ReturnToRealmPanel));
    EXPECT_EQ(Text(T::ReturnToRealmPanel, "Title"), Localize(LocalizedStringID::Outpost_Title_ReturnToRealm));
    EXPECT_EQ(Text(T::ReturnToRealmPanel, "Message"), Localize(LocalizedStringID::Outpost_Description_ReturnToRealm));
    Click(T::ReturnToRealmPanel, button);
    EXPECT_EQ(manager->ActivePanelType(), T::None) << button;
  }
}

TEST_F(DialogsTest, PictureOfTheAdvanceConfirmation) {
  ASSERT_TRUE(manager->TryShowConfirmDisbandUnitPanel(std::make_shared<ConfirmDisbandUnitPanelInitialiser>(
      "Disband unit", "The unit leaves your army for good.", "Disband", ::UnitType::Swordsmen, 1,
      [](engine::SceneObject&) {}, [](engine::SceneObject&) {})));
  world().frames(5, 0.1);
  // The whole dialog, its header too, lies on the screen.
  GamePanel* panel = manager->GetPanel(T::AdvanceConfirmationPanel);
  ASSERT_NE(panel, nullptr);
  // The screen as a rectangle from its origin to its full width and height, in the form that
  // `layout_checks` compares against.
  const layout_checks::ScreenRect screen{0, 0, static_cast<float>(engine::Screen::width()),
                                         static_cast<float>(engine::Screen::height())};
  // The header is measured apart from the frame, so a header reaching past the screen edge fails
  // even when the frame itself fits.
  for (const char* part : {"Frame", "Header"}) {
    engine::Transform* node = TransformHelpers::FindIncludingInactive(panel->Transform(), part);
    ASSERT_NE(node, nullptr) << part;
    const auto rect = layout_checks::OnScreen(*node->scene_object()->get_component<engine::ui::Widget>());
    EXPECT_TRUE(layout_checks::Inside(rect, screen)) << part << " at " << layout_checks::Describe(rect);
  }
  // Compared with an empty list rather than tested for emptiness, so a failure prints which labels
  // lie outside. Like the checks above, it runs before the skip and needs no rendering.
  EXPECT_EQ(layout_checks::LabelsOutside(*panel->Transform(), screen), std::vector<std::string>{});
  if (!ui().can_render()) GTEST_SKIP() << "no GL ES 3.0 context";
  framework_test::ExpectMatchesKeptPicture(ui().render(), "advance_confirmation");
}

}  // namespace
}  // namespace panels_test
