// The generic dialogs drawn from their templates in French, German and
// Spanish with the longest texts they show: every text fits its label (a
// clamped text loses no line, a shrinking one keeps a readable size), and
// the picture looks as kept.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "engine/ui/label.h"
#include "shell/Client.h"
#include "shell/LanguageManager.h"
#include "tests/ui_framework/framework_fixture.h"
#include "tests/ui_framework/golden_image.h"
#include "ui/framework/TransformHelpers.h"

namespace framework_test {
namespace {

using L = LocalizedStringID;

struct DialogCase {
  Language language;
  GamePanelType type;
  L title;
  const char* message_node;
  L message;
  std::vector<std::pair<const char*, L>> buttons;  // button node, its label's text
};

// The registration warning is the longest text a warning shows; unblocking a
// water source, with its two sentences, the longest plain confirmation; the
// return home carries the longest button label.
std::vector<DialogCase> Cases() {
  std::vector<DialogCase> cases;
  for (Language language : {Language::French, Language::German, Language::Spanish}) {
    cases.push_back({language,
                     GamePanelType::WarningPanel,
                     L::Warning_Title,
                     "Info",
                     L::Skip_Registration_Warning,
                     {{"Accept", L::Structure_Action_Accept}, {"Cancel", L::Structure_Action_Cancel}}});
    cases.push_back({language,
                     GamePanelType::SimpleConfirmationPanel,
                     L::Water_Sources_Blocked_Confirm_Unblock_Title,
                     "Message",
                     L::Water_Sources_Blocked_Confirm_Unblock_Message,
                     {{"Confirm", L::Structure_Action_Unblock}, {"Cancel", L::Structure_Action_Cancel}}});
    cases.push_back({language,
                     GamePanelType::ReturnToRealmPanel,
                     L::Outpost_Title_ReturnToRealm,
                     "Message",
                     L::Outpost_Description_ReturnToRealm,
                     {{"Confirm", L::Continue_Action_Realm}, {"Cancel", L::Structure_Action_Cancel}}});
  }
  return cases;
}

std::string PictureName(const DialogCase& c) {
  const char* language = c.language == Language::French   ? "french"
                         : c.language == Language::German ? "german"
                                                          : "spanish";
  const char* dialog = c.type == GamePanelType::WarningPanel              ? "warning"
                       : c.type == GamePanelType::SimpleConfirmationPanel ? "confirmation"
                                                                          : "return_home";
  return std::string(language) + "_" + dialog + "_dialog";
}

// Test names and failure reports name the case by its picture.
void PrintTo(const DialogCase& c, std::ostream* os) {
  *os << PictureName(c);
}

class LocalisedDialogPicture : public FrameworkTest, public ::testing::WithParamInterface<DialogCase> {
 protected:
  void SetUp() override {
    FrameworkTest::SetUp();
    manager = std::make_unique<TestPanelManager>();
  }
  void TearDown() override {
    manager.reset();
    FrameworkTest::TearDown();
  }
  std::unique_ptr<TestPanelManager> manager;
};

// What is wrong with the way a label shows its text: a clamped text must
// show every line, a shrinking one may shrink to three quarters of its size
// at most (smaller reads as overflowing), and nothing runs past the width.
std::string Overflow(engine::ui::Label& label) {
  label.process_text();
  const engine::Vector2 printed = label.printed_size();
  std::string what;
  if (printed.x > static_cast<float>(label.width()) + 0.5f) what += "wider than its label; ";
  if (label.overflow == engine::ui::Overflow::clamp && printed.y > static_cast<float>(label.height()) + 0.5f)
    what += "lines cut off; ";
  if (label.overflow == engine::ui::Overflow::shrink &&
      label.final_font_size() < 0.75f * static_cast<float>(label.font_size))
    what += "shrunk to " + std::to_string(label.final_font_size()) + " of " +
            std::to_string(label.font_size) + "; ";
  return what;
}

TEST_P(LocalisedDialogPicture, LongestTextsFitAndLookAsKept) {
  const DialogCase& c = GetParam();
  ZarizadirEzoder::Client::Instance().LanguageManager().SetLanguage(c.language);
  const auto& texts = ZarizadirEzoder::Client::Instance().LanguageManager();
  auto* panel = manager->GetPanelAs<TestPanel>(c.type);
  ASSERT_NE(panel, nullptr);

  // The labels show table texts, so their "_" draws as a narrow no-break space.
  std::vector<std::pair<std::string, engine::ui::Label*>> labels;
  auto show = [&](const std::string& path, engine::ui::Label* label, L id) {
    ASSERT_NE(label, nullptr) << path;
    const std::string text(texts.GetLocalizedString(id));
    ASSERT_FALSE(text.empty());
    label->set_localised_text(text);
    labels.emplace_back(path, label);
  };
  show("Header/Title", panel->GetTitleLabel(), c.title);
  show(c.message_node, panel->GetLabel(c.message_node), c.message);
  for (const auto& [node, id] : c.buttons) {
    engine::Transform* button = TransformHelpers::FindIncludingInactive(panel->Transform(), node);
    ASSERT_NE(button, nullptr) << node;
    show(std::string(node) + "/Label", panel->GetLabel("Label", button), id);
  }
  panel->Show(false);
  ui().frame();
  ui().frame();
  for (auto& [path, label] : labels) EXPECT_EQ(Overflow(*label), "") << path << ": " << label->text;
  world().frames(10, 0.1);

  if (!ui().can_render()) GTEST_SKIP() << "no GL ES 3.0 context";
  ExpectMatchesKeptPicture(ui().render(), PictureName(c));
}

INSTANTIATE_TEST_SUITE_P(Dialogs, LocalisedDialogPicture, ::testing::ValuesIn(Cases()),
                         [](const ::testing::TestParamInfo<DialogCase>& info) {
                           return PictureName(info.param);
                         });

}  // namespace
}  // namespace framework_test
