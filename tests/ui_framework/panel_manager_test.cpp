// The panel manager base: panels made on first request from a node of the
// scene or a stored template, placed under their folder, cached once.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/physics/collider.h"
#include "engine/ui/sprite.h"
#include "tests/ui_framework/framework_fixture.h"
#include "ui/framework/TransformHelpers.h"

namespace framework_test {
namespace {

using T = GamePanelType;

class PanelManagerTest : public FrameworkTest {
 protected:
  void SetUp() override {
    FrameworkTest::SetUp();
    // A screen too large to count as small at this density.
    SetDeviceMemory(8192, 2048, 10);
    manager = std::make_unique<TestPanelManager>();
  }
  engine::Transform* Parent(GamePanel* panel) { return panel->Transform()->parent(); }

  std::unique_ptr<TestPanelManager> manager;
};

TEST_F(PanelManagerTest, ANodeAlreadyInTheSceneIsUsedWhereItIs) {
  engine::SceneObject& existing = Node("WarningNode", NonModalRoot);
  GamePanel* panel = manager->GetPanel(T::WarningPanel);
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(panel->Obzet(), &existing);
  EXPECT_EQ(Parent(panel), &NonModalRoot->transform()) << "not moved to the modal root";
  EXPECT_EQ(existing.name(), "WarningNode");
  EXPECT_TRUE(manager->Loads.empty()) << "no template loaded";
  EXPECT_EQ(manager->GetPanel(T::WarningPanel), panel) << "cached";
}

TEST_F(PanelManagerTest, AStoredTemplateIsLoadedRenamedAndPlaced) {
  bool made = false;
  GamePanel* panel = manager->GetPanel(T::SimpleConfirmationPanel, made);
  ASSERT_NE(panel, nullptr);
  EXPECT_TRUE(made);
  EXPECT_EQ(manager->Loads, (std::vector<T>{T::SimpleConfirmationPanel}));
  EXPECT_EQ(panel->Obzet()->name(), "SimpleConfirmationNode") << "without the copy's suffix";
  EXPECT_EQ(Parent(panel), &ModalRoot->transform());
  EXPECT_EQ(panel->Transform()->local_scale(), engine::Vector3::one());
  EXPECT_FALSE(panel->Active());
  // Found through the tree by its name, and made once per manager->
  EXPECT_EQ(TransformHelpers::FindIncludingInactive(ClientComponent::UIRoot.get(), "SimpleConfirmationNode"),
            panel->Transform());
  EXPECT_EQ(manager->GetPanel(T::SimpleConfirmationPanel, made), panel);
  EXPECT_FALSE(made);
  EXPECT_EQ(manager->Loads.size(), 1u);
}

TEST_F(PanelManagerTest, FoldersOfNonModalPanelsGroupMembersAndOverlays) {
  manager->MadeInCode = {T::CellInfoPanel, T::ArmySetupPanel, T::SetupsPanelGroupPanel,
                         T::FriendlyDuelRequestPanel};

  GamePanel* cell = manager->GetPanel(T::CellInfoPanel);
  EXPECT_EQ(Parent(cell), &NonModalRoot->transform());
  EXPECT_EQ(cell->Transform()->local_position(), (engine::Vector3{3, 4, 0}))
      << "the template's own position stays";
  EXPECT_EQ(cell->Transform()->local_scale(), engine::Vector3::one());

  // A member asked for before its group: the group is made first, and the
  // member's node goes under the group's node.
  GamePanel* army = manager->GetPanel(T::ArmySetupPanel);
  ASSERT_NE(army, nullptr);
  GamePanel* group = manager->FindCachedPanel(T::SetupsPanelGroupPanel);
  ASSERT_NE(group, nullptr);
  EXPECT_EQ(manager->Created,
            (std::vector<T>{T::CellInfoPanel, T::SetupsPanelGroupPanel, T::ArmySetupPanel}));
  EXPECT_EQ(Parent(army), group->Transform());
  EXPECT_EQ(Parent(group), &ModalRoot->transform());
  EXPECT_EQ(group->Transform()->local_position(), engine::Vector3()) << "a folder sits at its root's origin";

  // An overlay type's folder is made when missing, under the modal root.
  GamePanel* duel = manager->GetPanel(T::FriendlyDuelRequestPanel);
  engine::Transform* folder = Parent(duel);
  ASSERT_NE(folder, nullptr);
  EXPECT_EQ(folder->scene_object()->name(), "OverlayPanels(Layer Vistra2)");
  EXPECT_EQ(folder->parent(), &ModalRoot->transform());
  EXPECT_EQ(folder->local_scale(), engine::Vector3::one());
  EXPECT_EQ(folder->local_position(), engine::Vector3());
}

TEST_F(PanelManagerTest, AnExistingOverlayFolderIsMovedUnderTheModalRoot) {
  engine::SceneObject& folder = Node("OverlayPanels(Layer Vistra2)", &ui().root());
  folder.transform().set_local_position({7, 8, 0});
  folder.transform().set_local_scale({3, 3, 3});
  manager->MadeInCode = {T::DisconnectPanel};
  GamePanel* panel = manager->GetPanel(T::DisconnectPanel);
  EXPECT_EQ(Parent(panel), &folder.transform());
  EXPECT_EQ(folder.transform().parent(), &ModalRoot->transform());
  EXPECT_EQ(folder.transform().local_position(), engine::Vector3());
  EXPECT_EQ(folder.transform().local_scale(), engine::Vector3::one());
}

TEST_F(PanelManagerTest, TypesWithoutAPanelAreNotCachedAndAskedAgain) {
  // No panel class: nothing, even with its node in the scene.
  Node("RegistrationNode");
  EXPECT_EQ(manager->GetPanel(T::RegistrationPanel), nullptr);
  // No node and no template: nothing, and the next request tries again.
  manager->NoTemplate = {T::KingsPathPanel};
  EXPECT_EQ(manager->GetPanel(T::KingsPathPanel), nullptr);
  EXPECT_EQ(manager->GetPanel(T::KingsPathPanel), nullptr);
  EXPECT_EQ(manager->Loads, (std::vector<T>{T::KingsPathPanel, T::KingsPathPanel}));
  // Not a panel type at all: not even looked for.
  EXPECT_EQ(manager->GetPanel(T::None), nullptr);
  EXPECT_TRUE(manager->Panels().empty());
  EXPECT_TRUE(manager->Created.empty());
}

TEST_F(PanelManagerTest, SmallScreensGetLargerMainButtons) {
  // A 480 x 320 screen at 400 dpi is a small phone screen.
  Client::Instance();
  SetDeviceMemory(8192, 2048, 400);
  ASSERT_TRUE(Client::IsSmallScreen());
  const float factor = Client::DisplaySettings()->SmallScreenSettings.AdditionalMainPanelButtonsColliderScale;

  engine::SceneObject& node = Node("MotdNode");
  engine::SceneObject& hidden = Node("Hidden", &node);
  hidden.set_active(false);
  auto button = [&](const char* name, const char* sprite,
                    engine::SceneObject* parent = nullptr) -> engine::BoxCollider& {
    engine::SceneObject& b = Node(name, parent ? parent : &node);
    b.add_component<engine::ui::Sprite>().sprite_name = sprite;
    auto& box = b.add_component<engine::BoxCollider>();
    box.size = {100, 40, 0};
    return box;
  };
  auto& back = button("Back", "RE_menu_button_back");
  auto& confirm = button("Confirm", "RE_panel_confirm_button");
  auto& other = button("Other", "UI_button");
  auto& cancel = button("Cancel", "RE_panel_cancel_button", &hidden);  // inactive ones too

  manager->GetPanel(T::MotdPanel);
  for (engine::BoxCollider* box : {&back, &confirm, &cancel})
    EXPECT_EQ(box->size, (engine::Vector3{100 * factor, 40 * factor, 0})) << box->scene_object()->name();
  EXPECT_EQ(other.size, (engine::Vector3{100, 40, 0}));
}

}  // namespace
}  // namespace framework_test
