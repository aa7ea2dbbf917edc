#pragma once
// The realm interface over a client realm state: a 16 x 16 test realm
// (4 x 4 regions of 4 cells, every cell open grass, all content unlocked,
// construction costs and times from a small tuning text), the realm
// interface manager and the realm's panel manager with the interface's own
// panels, on the interface root of the framework tests. The realm state
// hears the manager through its services, so selections go the way a tap
// sends them. Panel types without a class of their own (the popups the
// manager opens) are plain panels here.
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "base/TextReader.h"
#include "engine/core/layers.h"
#include "engine/core/prefab.h"
#include "engine/core/resources.h"
#include "engine/ui/controls.h"
#include "engine/ui/label.h"
#include "engine/ui/sprite.h"
#include "realm/client/ClientRealm.h"
#include "realm/client/ClientRealmState.h"
#include "realm/client/settings/ClientRealmSetup.h"
#include "engine/render/material.h"
#include "engine/render/renderer.h"
#include "engine/ui/widget.h"
#include "render/scene/ClientBaseLoad.h"
#include "tests/support/scene_doubles.h"
#include "tests/support/test_realm_state.h"
#include "tests/ui_framework/framework_fixture.h"
#include "ui/framework/GamePanelInfo.h"
#include "ui/framework/TransformHelpers.h"
#include "ui/framework/VistraHelpers.h"
#include "ui/panels/PanelInitialisers.h"
#include "ui/realm/ConstructionOptionsPanel.h"
#include "ui/realm/ConstructionPopupPanel.h"
#include "ui/realm/GrazerOptionsPanel.h"
#include "ui/realm/RealmInterfaceFactory.h"
#include "ui/realm/UIManager.h"

namespace realm_ui_test {

using namespace ZarizadirEzoder;
using T = GamePanelType;
using C = ::GridCellType;
using Strings = std::vector<std::string>;

// Costs: a farm 10 gold, 30 food and 50 wood; a tavern 5 gold; its upgrades
// 1 gold 2 silver (tier 0) and 6 gold 7 silver (tier 1); sheep 5 gold.
// Times (summer): farm 60 s at tier 0; tavern 100 s, 3601 s at tier 1.
inline constexpr const char* kTuning =
    "ConstructionCosts\n1\n1\n3\nFarm 10 0 30 0 50\nTavern 5 0 0 0 0\nPath 0 0 0 1 0\n"
    "1\nTavern 1 2 0 0 0\nTavern 6 7 0 0 0\n1\nSheep 5 0 0 0 0\n"
    "ConstructionTimes\n2 Farm 60 60 60 60 120 120 120 120 180 180 180 180 "
    "Tavern 100 100 100 100 3601 3601 3601 3601 7200 7200 7200 7200 \n"
    "ClientTuningEnd\n";

// The realm state's services with the interface under test.
class InterfaceServices : public realm_client_testing::SceneServices {
 public:
  IRealmInterfaceManager* InterfaceManager() const override { return Ui; }
  IRealmPanelManager* PanelManager() const override { return Panels; }
  // A test's own realm camera in place of the recording one.
  IRealmCamera* RealmCamera() const override { return ViewCamera ? ViewCamera : SceneServices::RealmCamera(); }
  IRealmCamera* ViewCamera = nullptr;
  // As the realm scene's services: the status bar's counters follow the stock.
  void SetTopPanelResource(ResourceType type, int32_t amount) override {
    if (Panels) Panels->SetTopPanelResource(type, amount);
  }
  // The shop the economy panels find; none unless a test gives one.
  IRealmShop* Shop() const override { return RealmShop; }
  IRealmShop* RealmShop = nullptr;
  // As the realm scene's services: the realm state's panel requests (the
  // ordered popups) open panels, when a test asks for that.
  bool TryShowPanel(GamePanelType type) override {
    if (!ForwardPanelRequests || !Panels) return SceneServices::TryShowPanel(type);
    ForwardedPanels.push_back(type);
    return Panels->TryShowPanel(type);
  }
  bool ForwardPanelRequests = false;
  std::vector<GamePanelType> ForwardedPanels;
  UIManager* Ui = nullptr;
  GamePanelManager* Panels = nullptr;
  // The game time since the connection, for panels that count it.
  float TimeSinceConnect() const override { return Now; }
  float Now = 0;
};

struct InterfaceRealm {
  explicit InterfaceRealm(::RealmModeType mode)
      : Regions(4, 4, 4, 4), Grid(16, 16, Regions), State(&Services, mode, Grid) {
    Regions.InitialiseDefaultValues();
    for (int32_t y = 0; y < 16; ++y)
      for (int32_t x = 0; x < 16; ++x) {
        Grid.Cell(x, y)->LockType = VorudizovEdade::GridCellLockingType::Unlocked;
        Grid.Cell(x, y)->CellType = C::Grass;
      }
    for (int32_t y = 0; y < 16; ++y)
      for (int32_t x = 0; x < 16; ++x) Grid.Cell(x, y)->SetNeighbours();
    auto gates = std::make_unique<testing_realm::TestGatedContent>(State);
    gates->UnlockAll();
    Gates = gates.get();
    State.SetGatedContent(VorudizovEdade::MakeRecordPtr<VorudizovEdade::GatedContent>(std::move(gates)));
    StringTextReader reader(kTuning);
    StructureCollectionRanges ranges;
    Services.TuningTables.DeserializeTuningParameters(reader, &ranges);
    State.Season = SeasonType::Summer;
  }
  ~InterfaceRealm() {
    for (auto& structure : Structures) {
      structure->GridCell->Structure = nullptr;
      State.OnStructureDestroyed(*structure);
    }
  }
  VorudizovEdade::GridCell* Cell(int32_t x, int32_t y) const { return Grid.Cell(x, y); }
  realm_client_testing::TestStructure& Build(VorudizovEdade::GridCell* cell, C type) {
    cell->CellType = type;
    Structures.push_back(std::make_unique<realm_client_testing::TestStructure>(&State, cell));
    cell->Structure = Structures.back().get();
    State.OnStructureCreated(*Structures.back());
    return *Structures.back();
  }
  void Stock(int32_t gold, int32_t silver, int32_t food, int32_t stone, int32_t wood) {
    State.AddResources(VorudizovEdade::ConstructionCost(gold, silver, food, stone, wood, 0, 0));
  }

  InterfaceServices Services;
  testing_realm::TestRegionGrid Regions;
  testing_realm::TestHexGrid Grid;
  ClientRealmState State;
  testing_realm::TestGatedContent* Gates = nullptr;
  std::vector<std::unique_ptr<realm_client_testing::TestStructure>> Structures;
};

// A panel without behaviour, standing in for the popups the manager opens;
// it keeps the record it was last set up from.
class StandInPanel : public GamePanel, public IInitialisedPanel {
 public:
  StandInPanel(::ZarizadirEzoder::PanelManager& manager, GamePanelType type) : GamePanel(manager, type) {}
  bool SetupFrom(const GamePanelInitialiser& initialiser) override {
    Last = &initialiser;
    return true;
  }
  template <class I>
  const I* SetUpWith() const {
    return dynamic_cast<const I*>(Last);
  }
  // Valid while the request's initialiser lives: read it right after the request.
  const GamePanelInitialiser* Last = nullptr;
};

class TestPanels : public RealmGamePanelManager {
 public:
  using RealmGamePanelManager::RealmGamePanelManager;
  std::unique_ptr<GamePanel> CreatePanel(GamePanelType type) override {
    if (StandIns.contains(type)) return std::make_unique<StandInPanel>(*this, type);
    return RealmGamePanelManager::CreatePanel(type);
  }
  engine::Transform* LoadPanelMoldex(GamePanelType type) override {
    if (Missing.contains(type)) return nullptr;
    if (!StandIns.contains(type)) return RealmGamePanelManager::LoadPanelMoldex(type);
    engine::SceneObject& copy = engine::SceneObject::create(GamePanel::PanelNodeName(type) + "(Clone)");
    copy.add_component<engine::ui::Panel>();
    copy.layer = engine::Layers::index("Vistra");
    return &copy.transform();
  }
  std::set<T> StandIns{T::CelebrationPanel, T::KingsPathPanel, T::NewRegistrationPanel};
  // Panels this interface lacks: no node, no template.
  std::set<T> Missing;
};

class RealmUiTest : public framework_test::FrameworkTest {
 protected:
  void SetUp() override {
    // The client's window, under the interface root the client makes.
    FrameworkTest::Make(1280, 720);
    UseClientInterfaceRoot();
    Client::Instance();
    SetDeviceMemory(8192, 2048, 10);
    auto settings = engine::Resources::load<engine::Prefab>("Realm/ClientRealmUISettings");
    ASSERT_TRUE(settings);
    settingsObject = engine::instantiate(*settings);
    ClientRealm::RealmUISettings() =
        engine::Handle<ClientRealmUISetup>(settingsObject->get_component<ClientRealmUISetup>());
    MakeInterface();
  }
  void TearDown() override {
    Drop();
    ClientRealm::RealmUISettings() = {};
    FrameworkTest::TearDown();
  }
  void Drop() {
    if (realm) {
      realm->Services.Ui = nullptr;
      realm->Services.Panels = nullptr;
    }
    panels.reset();
    realmUi.reset();
    realm.reset();
    // The panels' nodes go with their manager, as they go with the realm scene.
    for (engine::SceneObject* root : {ModalRoot, NonModalRoot})
      while (root && root->transform().child_count() > 0)
        engine::destroy_now(root->transform().get_child(0)->scene_object());
  }
  void MakeInterface(::RealmModeType mode = ::RealmModeType::Normal) {
    Drop();
    realm = std::make_unique<InterfaceRealm>(mode);
    realmUi = std::make_unique<UIManager>(&realm->State);
    panels = std::make_unique<TestPanels>(realmUi.get(), nullptr, &realm->State);
    realmUi->SetPanelManager(panels.get());
    realm->Services.Ui = realmUi.get();
    realm->Services.Panels = panels.get();
  }
  // Frames of the world, each followed by the interface's frame step.
  void Frames(int count = 1, double seconds = 0.05) {
    for (int i = 0; i < count; ++i) {
      world().frame(seconds);
      realmUi->FrameStepUpdate(static_cast<float>(seconds), false);
    }
  }
  bool Select(int32_t x, int32_t y) {
    return realm->State.TryChangeSelection(SelectionItem::CellSelection(*realm->Cell(x, y)));
  }

  ConstructionOptionsPanel* Construction() {
    return panels->GetPanelAs<ConstructionOptionsPanel>(T::ConstructionOptionsPanel);
  }
  ConstructionPopupPanel* Popup() {
    return panels->GetPanelAs<ConstructionPopupPanel>(T::ConstructionPopupPanel);
  }
  GrazerOptionsPanel* Herd() { return panels->GetPanelAs<GrazerOptionsPanel>(T::GrazerOptionsPanel); }
  // The construction menu's button node of that name on the current page.
  engine::SceneObject* MenuButton(const std::string& name) {
    for (const auto& item : Construction()->ButtonItems())
      if (engine::SceneObject* node = item.Node.get(); node && node->name() == name && node->self_active()) return node;
    return nullptr;
  }
  static bool Up(const GamePanel* panel) { return panel && (panel->IsVisible() || panel->IsBeingShown()); }
  const Strings& Lines() const { return realm->Services.Lines; }

  std::unique_ptr<InterfaceRealm> realm;
  std::unique_ptr<UIManager> realmUi;
  std::unique_ptr<TestPanels> panels;
  engine::SceneObject* settingsObject = nullptr;
};


// The realm's structure models, as the realm scene loads them, while a test
// shows buildings in the interface.
class StructureModels {
 public:
  explicit StructureModels(SeasonType season = SeasonType::Summer) {
    ClientRealm::StructureSettings() = std::make_unique<ClientStructuresLoad>(season, "HQ");
  }
  ~StructureModels() { ClientRealm::StructureSettings().reset(); }
  ClientStructuresLoad& Loader() { return *dynamic_cast<ClientStructuresLoad*>(ClientRealm::StructureSettings().get()); }
};

// Every renderer of a scene shown inside a panel draws in the first queue of
// the panel above it, the queue that panel keeps free for models: after the
// panel `below` (the one the scene stands on), before the scene panel's own
// widgets.
inline ::testing::AssertionResult DrawsInsideItsPanel(engine::SceneObject& scene, const engine::ui::Panel& below) {
  auto* panel = scene.find_component_above<engine::ui::Panel>();
  if (!panel || panel == &below || panel->reserved_queues < 1)
    return ::testing::AssertionFailure() << "no panel keeps a queue for the scene";
  const int queue = panel->first_queue();
  if (below.draw_calls().empty()) return ::testing::AssertionFailure() << "the panel below drew nothing";
  if (queue <= below.draw_calls().back().queue)
    return ::testing::AssertionFailure() << "the scene's queue " << queue << " is not after the panel below, which ends at "
                                         << below.draw_calls().back().queue;
  if (!panel->draw_calls().empty() && queue >= panel->draw_calls().front().queue)
    return ::testing::AssertionFailure() << "the scene's queue is not before its panel's widgets";
  int renderers = 0;
  std::vector<engine::MeshRenderer*> all = scene.find_components_below<engine::MeshRenderer>(true);
  if (auto* own = scene.get_component<engine::MeshRenderer>()) all.push_back(own);
  for (engine::MeshRenderer* r : all) {
    ++renderers;
    for (engine::Material* m : r->materials())
      if (m && m->queue() != queue)
        return ::testing::AssertionFailure() << r->scene_object()->name() << " draws in " << m->queue()
                                             << ", the scene's queue is " << queue;
  }
  if (renderers == 0) return ::testing::AssertionFailure() << "nothing to draw";
  return ::testing::AssertionSuccess();
}

}  // namespace realm_ui_test
