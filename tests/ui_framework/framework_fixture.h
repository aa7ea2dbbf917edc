#pragma once
// A test world for the interface framework: the client shell of the shell
// tests (repository content, preferences in a scratch folder, the
// application singleton on demand), an interface root "UIRoot" with its
// "UICamera" and the two panel roots below the camera, a panel manager
// whose panels are plain panels of the base class, and a realm side that
// records what the panels ask of the realm.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/render/shader.h"
#include "engine/ui/test_driver.h"
#include "engine/ui/widget.h"
#include "realm/model/RealmState.h"
#include "shell/ClientComponent.h"
#include "tests/shell/client_fixture.h"
#include "tests/support/test_realm_state.h"
#include "tuning/ConstructionCost.h"
#include "ui/framework/InterfaceToolkit.h"
#include "ui/framework/GamePanel.h"
#include "ui/framework/PanelManager.h"
#include "ui/framework/PanelRealm.h"

namespace framework_test {

using namespace ZarizadirEzoder;

// Every protected helper of the panel base, reachable from the tests.
class TestPanel : public GamePanel {
 public:
  using GamePanel::GamePanel;
  using GamePanel::GetLabel;
  using GamePanel::GetSprite;
  using GamePanel::GetTitleLabel;
  using GamePanel::HideConstructionCost;
  using GamePanel::HideCurrentPanel;
  using GamePanel::HighlightUnlock;
  using GamePanel::InitialiseButton;
  using GamePanel::InitialiseCostButton;
  using GamePanel::InitialiseSlider;
  using GamePanel::InitialiseToggle;
  using GamePanel::InitialiseURLButton;
  using GamePanel::InitialiseConstructionCostLabels;
  using GamePanel::InitialiseLabel;
  using GamePanel::NodeAlpha;
  using GamePanel::RemoveUnlockHighlight;
  using GamePanel::SetNodeAlpha;
  using GamePanel::SetTitle;
  using GamePanel::ShowConstructionCost;
  using GamePanel::ShowInsufficientResourcesMessage;
  using GamePanel::ShowPlayerActionEvaluatorBlocker;
  using GamePanel::TutorialEnabled;
};

// Records the panels' reports and requests; answers from its fields.
class RecordingPanelRealm : public IPanelRealm {
 public:
  ::ZarizadirEzoder::ClientRealmState* ClientRealmState() const override { return nullptr; }
  ::ZarizadirEzoder::UIManager* UIManager() const override { return nullptr; }
  ::ZarizadirEzoder::ClientRealm* ClientRealm() const override { return nullptr; }
  VorudizovEdade::RealmState* RealmModel() const override { return Realm; }
  void OnPanelStartShowing(GamePanel& p) override { Note("start showing", p); }
  void OnPanelFinishedShowing(GamePanel& p) override { Note("finished showing", p); }
  void OnPanelStartHiding(GamePanel& p) override { Note("start hiding", p); }
  void OnPanelFinishedHiding(GamePanel& p) override { Note("finished hiding", p); }
  void ShowMessage(const std::string& message, bool showInTutorial, float extraTime, bool truncate) override {
    Messages.push_back(message);
    MessageInTutorial = showInTutorial;
    MessageTruncated = truncate;
    MessageExtraTime = extraTime;
  }
  bool TryShowShopShortcutsPanel(engine::SceneObject*,
                                 const VorudizovEdade::ConstructionCost& shortage) override {
    Shortages.push_back(shortage);
    return OfferShop;
  }
  void HighlightWidget(engine::SceneObject& widget, bool on, float lifetime, float start,
                       float cycle) override {
    Highlights.push_back(widget.name() + (on ? " on" : " off"));
    EXPECT_EQ(lifetime, -1);
    EXPECT_EQ(start, 0);
    EXPECT_EQ(cycle, 1);
  }
  bool TutorialAllowsButton(engine::SceneObject& button) const override { return button.name() != Blocked; }

  void Note(const char* what, GamePanel& p) {
    Reports.push_back(std::string(what) + " " +
                      std::string(engine::EnumNames<GamePanelType>::name(p.PanelType())));
  }

  VorudizovEdade::RealmState* Realm = nullptr;
  bool OfferShop = false;
  std::string Blocked;
  std::vector<std::string> Reports, Messages, Highlights;
  std::vector<VorudizovEdade::ConstructionCost> Shortages;
  bool MessageInTutorial = false, MessageTruncated = false;
  float MessageExtraTime = -1;
};

// A manager whose every type is a plain panel (none for the types listed in
// NoClass), with the realm side when one is given.
class TestPanelManager : public PanelManager {
 public:
  explicit TestPanelManager(IPanelRealm* realm = nullptr) : PanelManager(nullptr), m_realm(realm) {}
  void HideAllPanels() override {}
  void HideCurrentPanel(bool toOpenAnother) override { HideRequests.push_back(toOpenAnother); }
  void ShowGameOptionsPanel() override {}
  bool AreOptionsPanelsVisible() const override { return false; }
  void ShowTermsOfServicePanel(const std::vector<TermsOfServiceSelectionType>&) override {}
  void ShowGameMenuPanel() override {}
  void ShowCreditsPanel() override {}
  IPanelRealm* PanelRealm() override { return m_realm; }
  std::unique_ptr<GamePanel> CreatePanel(GamePanelType type) override {
    for (GamePanelType t : NoClass)
      if (t == type) return nullptr;
    Created.push_back(type);
    return std::make_unique<TestPanel>(*this, type);
  }
  // Types listed in MadeInCode get a node made here, named as a copy of a
  // template is, instead of a stored template.
  engine::Transform* LoadPanelMoldex(GamePanelType type) override {
    Loads.push_back(type);
    for (GamePanelType t : MadeInCode)
      if (t == type) {
        engine::SceneObject& copy = engine::SceneObject::create(GamePanel::PanelNodeName(type) + "(Clone)");
        copy.add_component<engine::ui::Panel>();
        copy.transform().set_local_position({3, 4, 0});
        copy.transform().set_local_scale({2, 2, 2});
        return &copy.transform();
      }
    for (GamePanelType t : NoTemplate)
      if (t == type) return nullptr;
    return PanelManager::LoadPanelMoldex(type);
  }

  std::vector<GamePanelType> NoClass{GamePanelType::RegistrationPanel};
  std::vector<GamePanelType> MadeInCode;
  // Types treated as having no stored template, whatever the content holds.
  std::vector<GamePanelType> NoTemplate;
  std::vector<GamePanelType> Created, Loads;
  std::vector<bool> HideRequests;

 private:
  IPanelRealm* m_realm;
};

class FrameworkTest : public client_test::ClientFixture {
 protected:
  void SetUp() override { Make(480, 320); }
  void Make(int width, int height) {
    client_test::ClientFixture::SetUp();
    engine::Shader::reload();
    driver_ = std::make_unique<engine::ui::UiTestDriver>(width, height, [this] { world().frame(); });
    ModalRoot = &driver_->add_object("ModalPanels", &driver_->camera_object());
    NonModalRoot = &driver_->add_object("NonModalPanels", &driver_->camera_object());
    ClientComponent::UIRoot = &driver_->root().transform();
  }
  // The interface root as the running client has it: the client's own
  // toolkit installed and the root's heights fixed the way every controller
  // fixes them (ClientComponent::UIReferenceHeight units, not one unit per
  // pixel), then the cached interface scale read afresh.
  void UseClientInterfaceRoot() {
    ClientServices::Get().Toolkit.Install(std::make_unique<InterfaceToolkit>());
    ClientComponent::FixInterfaceRoot(driver_->root().transform());
    ClientServices::Get().Toolkit->ResetUIScale();
  }
  void TearDown() override {
    ClientComponent::UIRoot = {};
    driver_.reset();
    client_test::ClientFixture::TearDown();
  }

  engine::ui::UiTestDriver& ui() { return *driver_; }
  // A node under a parent (the modal root by default) on the interface layer.
  engine::SceneObject& Node(const std::string& name, engine::SceneObject* parent = nullptr) {
    return driver_->add_object(name, parent ? parent : ModalRoot);
  }

  engine::SceneObject* ModalRoot = nullptr;
  engine::SceneObject* NonModalRoot = nullptr;

 private:
  std::unique_ptr<engine::ui::UiTestDriver> driver_;
};

// A small realm whose stock tests set.
struct StockedRealm {
  testing_realm::TestRegionGrid regions{2, 2, 1, 1};
  testing_realm::TestHexGrid grid{2, 2, regions};
  testing_realm::TestRealmState state{grid};
  void Stock(int32_t gold, int32_t silver, int32_t food, int32_t stone, int32_t wood) {
    state.AddResources(VorudizovEdade::ConstructionCost(gold, silver, food, stone, wood, 0, 0));
  }
};

}  // namespace framework_test
