// The panel templates against the panel classes: every node a class looks
// up is in its template with the widget it expects, every template file is
// the template of a panel type that lists its nodes, and a dialog made from
// its template looks as kept and takes touches.
#include "hexmarch_source_dir.h"
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/physics/collider.h"
#include "engine/ui/controls.h"
#include "engine/ui/label.h"
#include "engine/ui/sprite.h"
#include "tests/ui_framework/framework_fixture.h"
#include "tests/ui_framework/golden_image.h"
#include "ui/framework/GamePanelInfo.h"
#include "ui/framework/Localize.h"
#include "ui/framework/PanelTemplateNodes.h"
#include "ui/framework/TransformHelpers.h"

namespace framework_test {
namespace {

// Gives the word used in a problem line, as in "is no button". The switch has no default, and the
// last return serves a value that is none of the enumerators.
const char* KindName(PanelNodeKind kind) {
  switch (kind) {
    case PanelNodeKind::Node:
      return "node";
    case PanelNodeKind::Label:
      return "label";
    case PanelNodeKind::Sprite:
      return "sprite";
    case PanelNodeKind::Texture:
      return "texture";
    case PanelNodeKind::Button:
      return "button";
  }
  return "?";
}

// Tells whether the object carries what the kind asks for. Node asks for nothing beyond being
// there, so a found node of that kind can't fail.
bool HasKind(const engine::SceneObject& o, PanelNodeKind kind) {
  switch (kind) {
    case PanelNodeKind::Node:
      return true;
    case PanelNodeKind::Label:
      return o.get_component<engine::ui::Label>() != nullptr;
    case PanelNodeKind::Sprite:
      return o.get_component<engine::ui::Sprite>() != nullptr;
    case PanelNodeKind::Texture:
      return o.get_component<engine::ui::TextureWidget>() != nullptr;
    case PanelNodeKind::Button:
      // A button needs all three: the collider that touches hit, the button widget and the click
      // component that runs the handler. With any one absent it does not count.
      return o.get_component<engine::BoxCollider>() && o.get_component<engine::ui::Button>() &&
             o.get_component<UIButtonClick>();
  }
  return false;
}

// What is wrong with the stored template of the type, one line a problem:
// instantiated as the manager does, every listed node resolved as the panel
// class resolves it.
std::vector<std::string> TemplateProblems(PanelManager& manager, GamePanelType type) {
  const std::string name = GamePanel::PanelNodeName(type);
  // This is the loading step alone, so each call gives a fresh copy that is neither renamed nor
  // cached. With no copy there is nothing to destroy, and the early return is enough.
  engine::Transform* copy = manager.LoadPanelMoldex(type);
  if (!copy) return {name + ": no template"};
  std::vector<std::string> problems;
  // The copy still has its suffix here; a template whose root has a wrong name would show up
  // before it.
  if (copy->scene_object()->name() != name + "(Clone)")
    problems.push_back(name + ": the root is named \"" + copy->scene_object()->name() + "\"");
  // Paths start at the copy's root and may name a child through a slash, as "Cancel/Label" does. A
  // node gives at most one line: its kind is looked at only once it is found.
  for (const PanelTemplateNode& node : PanelTemplateNodes::Of(type)) {
    engine::Transform* found = TransformHelpers::FindIncludingInactive(copy, node.Path);
    if (!found)
      problems.push_back(name + ": no node \"" + std::string(node.Path) + "\"");
    else if (!HasKind(*found->scene_object(), node.Kind))
      problems.push_back(name + ": \"" + std::string(node.Path) + "\" is no " + KindName(node.Kind));
  }
  // Destroyed at once, not at the end of a frame, so no nodes of this copy remain in the scene
  // when the next type is checked.
  engine::destroy_now(copy->scene_object());
  return problems;
}

class TemplateCheckTest : public FrameworkTest {
 protected:
  void SetUp() override {
    FrameworkTest::SetUp();
    manager = std::make_unique<TestPanelManager>();
  }
  std::unique_ptr<TestPanelManager> manager;
};

TEST_F(TemplateCheckTest, EveryListedNodeIsInItsTemplate) {
  // With an empty list the loop below would pass without checking anything.
  ASSERT_FALSE(PanelTemplateNodes::Types().empty());
  for (GamePanelType type : PanelTemplateNodes::Types())
    for (const std::string& problem : TemplateProblems(*manager, type)) ADD_FAILURE() << problem;
}

TEST_F(TemplateCheckTest, EveryTemplateFileBelongsToAPanelTypeWithANodeList) {
  namespace fs = std::filesystem;
  // Reads the source tree itself, so a file counts even if no panel type would ever load it.
  const fs::path realm = fs::path(HEXMARCH_SOURCE_DIR) / "content/resources/Realm";
  int files = 0;
  for (const char* folder : {"ModalPanels", "NonModalPanels"}) {
    // A missing folder is passed over here; the count at the end fails if too few files were seen.
    if (!fs::is_directory(realm / folder)) continue;
    const bool modal = std::string(folder) == "ModalPanels";
    for (const auto& entry : fs::directory_iterator(realm / folder)) {
      std::string file = entry.path().filename().string();
      const std::string suffix = ".prefab.json";
      // The strict comparison also turns away a file named by the suffix alone, which would leave
      // an empty stem. Any other kind of file in these folders ends the test.
      ASSERT_TRUE(file.size() > suffix.size() && file.ends_with(suffix)) << file;
      // For "WarningNode.prefab.json" the 23 characters less the suffix's 12 leave the 11 of
      // "WarningNode".
      const std::string stem = file.substr(0, file.size() - suffix.size());
      ++files;
      bool known = false;
      // None serves as the upper bound, so the real panel types must have values below it.
      for (int v = 0; v < static_cast<int>(GamePanelType::None); ++v) {
        const auto type = static_cast<GamePanelType>(v);
        // The search goes on after a match, so if two types shared a node name, both would be held
        // to the folder and the node list.
        if (GamePanel::PanelNodeName(type) != stem) continue;
        known = true;
        EXPECT_EQ(GamePanelInfo::IsModal(type), modal) << stem << " is in the wrong folder";
        EXPECT_FALSE(PanelTemplateNodes::Of(type).empty()) << stem << ": its panel lists no nodes to check";
      }
      EXPECT_TRUE(known) << stem << " is the node name of no panel type";
    }
  }
  // Compares files with listed types, and also fails when both folders are absent and the loop saw
  // nothing.
  EXPECT_GE(files, static_cast<int>(PanelTemplateNodes::Types().size()));
}

TEST_F(TemplateCheckTest, TheCheckFindsWhatABrokenTemplateLacks) {
  // A warning template without its text and with a button that cannot be
  // clicked, read from a scratch content tree.
  world().write_content("resources/Realm/ModalPanels/WarningNode.prefab.json", R"({
    "format": "engine.prefab/1",
    "root": { "name": "WarningNode", "children": [
      { "name": "Header", "children": [ { "name": "Title", "components": [ { "type": "ui::Label" } ] } ] },
      { "name": "Accept", "components": [ { "type": "ui::Sprite" }, { "type": "ui::Button" } ],
        "children": [ { "name": "Label", "components": [ { "type": "ui::Label" } ] } ] } ] } })");
  // Header/Title is present and gives no line. Accept has a sprite and a button widget but no
  // collider and no click component, so it is found and fails by kind. Cancel is absent, and its
  // label is listed on its own, so it gives two lines. The lines come in the order of the node
  // list.
  EXPECT_EQ(
      TemplateProblems(*manager, GamePanelType::WarningPanel),
      (std::vector<std::string>{"WarningNode: no node \"Info\"", "WarningNode: \"Accept\" is no button",
                                "WarningNode: no node \"Cancel\"", "WarningNode: no node \"Cancel/Label\""}));
  // No file was written for this type, so the check stops at its first step with a single line.
  EXPECT_EQ(TemplateProblems(*manager, GamePanelType::ReturnToRealmPanel),
            (std::vector<std::string>{"ReturnToRealmNode: no template"}));
}

// ---- the picture -----------------------------------------------------------------------

TEST_F(TemplateCheckTest, PictureOfTheWarningDialogFromItsTemplate) {
  // Goes through the manager's whole request, unlike the checks above, so the panel is placed and
  // cached as in the game.
  auto* panel = manager->GetPanelAs<TestPanel>(GamePanelType::WarningPanel);
  ASSERT_NE(panel, nullptr);
  panel->SetTitle(LocalizedStringID::Warning_Title);
  panel->InitialiseLabel(
      "Info", std::string("The caravan leaves at dawn.\nSend it with 120 <Gold> and 45 <Silver>?"));
  int accepted = 0;
  panel->InitialiseButton(
      "Accept", [&](engine::SceneObject&) { ++accepted; }, {}, LocalizedStringID::Structure_Action_Accept);
  panel->Show(false);
  ui().frame();
  ui().frame();
  EXPECT_EQ(panel->GetTitleLabel()->text, Localize(LocalizedStringID::Warning_Title));

  // The template's buttons take touches on the interface layer.
  engine::SceneObject* accept =
      TransformHelpers::FindIncludingInactive(panel->Transform(), "Accept")->scene_object();
  // The tap is given as a screen position and must find the button through its collider, which a
  // direct call of the click component would not show.
  ui().tap(ui().screen_point(*accept->get_component<engine::ui::Widget>()));
  EXPECT_EQ(accepted, 1);
  // The title and the text lie inside the frame.
  engine::Transform* frame = TransformHelpers::FindIncludingInactive(panel->Transform(), "Frame");
  // Corners 0 and 2 are opposite each other; on screen the first gives the lower bound and the
  // second the upper bound in both directions.
  auto corners = frame->scene_object()->get_component<engine::ui::Widget>()->corners_world();
  for (const char* path : {"Header/Title", "Info", "Cancel"}) {
    engine::Vector2 p = ui().screen_point(*TransformHelpers::FindIncludingInactive(panel->Transform(), path)
                                               ->scene_object()
                                               ->get_component<engine::ui::Widget>());
    engine::Vector2 lo = ui().screen_point(corners[0]), hi = ui().screen_point(corners[2]);
    EXPECT_TRUE(p.x > lo.x && p.x < hi.x && p.y > lo.y && p.y < hi.y) << path;
  }
  // Frames are run between the tap and the picture, so the picture is not taken in the very frame
  // of the tap.
  world().frames(10, 0.1);

  // The skip comes last so that the text, tap and position checks still run on a machine that
  // can't render.
  if (!ui().can_render()) GTEST_SKIP() << "no GL ES 3.0 context";
  ExpectMatchesKeptPicture(ui().render(), "warning_dialog");
}

}  // namespace
}  // namespace framework_test
