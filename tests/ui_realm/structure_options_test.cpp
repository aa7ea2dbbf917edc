// The structure options panel over the test realm: a farm's harvest picks
// its field and sends the order for both cells, a dam's filling goes through
// the cost popup, a cell capable of more than eight things shows the first
// eight, breakable ice reads "Break Ice", and the wait for an order's
// acknowledgement ends at or past its number, on a restarted channel and on
// a message the layer gave up.
#include <gtest/gtest.h>

#include "base/TextReader.h"
#include "net/AckSendReceive.h"
#include "realm/client/ClientTuningRecords.h"
#include "realm/rules/StructureStates.h"
#include "shell/UIButtonClick.h"
#include "tests/ui_framework/golden_image.h"
#include "tests/ui_framework/layout_checks.h"
#include "tests/ui_realm/realm_ui_fixture.h"
#include "ui/realm/OutpostPanels.h"
#include "ui/framework/Localize.h"
#include "ui/realm/AcknowledgementWait.h"
#include "ui/realm/StructureOptionsPanel.h"

namespace realm_ui_test {
namespace {

using Cap = VorudizovEdade::StructureCapability;
using PS = ZarizadirEzoder::PanelState;

// A building record whose dam filling takes 77 s and 1 food.
constexpr const char* kDamRecord =
    "1 Dam 10 2 3 Wood None 100 Food 30 5 7 9 Stone 1 4 60 1 11 12 3 50 51 52 53 54 "
    "1 00:30 1 2 3 4 5 6 7 4 5 6 21 22 23 99 1 2 3 4 5 6 31 32 33 41 42 43 10 20 30 "
    "1 1 0 0 0 0 0 0 77 0 0 1 0 0 0 0 0 0 0 2 0 0 0 ";

// A structure with the parts the panel's rules read: a building record
// (its tier), a collector's range, a grown crop.
class PanelStructure final : public VorudizovEdade::SharedStructure {
 public:
  using SharedStructure::SharedStructure;
  int32_t UpgradeSeconds(int32_t) const override { return 0; }
  void InitialiseStates(VorudizovEdade::RealmState*, VorudizovEdade::GridCell*, TextReader&) override {}
  void MakeBuilding(int32_t tier) {
    m_constructableState = std::make_unique<VorudizovEdade::ConstructableState>();
    m_constructableState->Tier = tier;
  }
  void MakeCollector(ResourceType resource, int32_t range) {
    m_collectorState = std::make_unique<VorudizovEdade::CollectorState>();
    m_collectorState->CollectedResource = resource;
    m_collectorState->SetCollectionRangeWord(range);
  }
  void MakeGrownCrop() {
    m_producerState = std::make_unique<VorudizovEdade::ProducerState>();
    m_producerState->Rank = m_producerState->MaxRank = 1;
  }
};

class StructureOptionsTest : public RealmUiTest {
 protected:
  void TearDown() override {
    for (auto& structure : placed) {
      structure->GridCell->Structure = nullptr;
      realm->State.OnStructureDestroyed(*structure);
    }
    placed.clear();
    ClientStructuresSetup::Setups.clear();
    RealmUiTest::TearDown();
  }
  PanelStructure& Place(int32_t x, int32_t y, C type) {
    VorudizovEdade::GridCell* cell = realm->Cell(x, y);
    cell->CellType = type;
    placed.push_back(std::make_unique<PanelStructure>(&realm->State, cell));
    cell->Structure = placed.back().get();
    realm->State.OnStructureCreated(*placed.back());
    return *placed.back();
  }
  StructureOptionsPanel* Panel() {
    return panels->GetPanelAs<StructureOptionsPanel>(T::StructureOptionsPanel);
  }
  void Tap(const SelectedCellOptionsButton* button) {
    ASSERT_NE(button, nullptr);
    button->Obzet()->get_component<UIButtonClick>()->Execute();
  }
  std::vector<Cap> ButtonCapabilities() {
    std::vector<Cap> shown;
    for (const auto& button : Panel()->OptionsButtons())
      if (button.Active()) shown.push_back(static_cast<Cap>(button.Capability));
    return shown;
  }
  std::vector<std::unique_ptr<PanelStructure>> placed;
};

TEST(StructureOrderLine, SixFieldsWithMinusOnesWithoutATarget) {
  testing_realm::TestRegionGrid regions(4, 4, 1, 1);
  testing_realm::TestHexGrid grid(4, 4, regions);
  VorudizovEdade::GridCell farm(12, 7, &grid, nullptr), field(13, 7, &grid, nullptr), dam(4, 9, &grid, nullptr);
  EXPECT_EQ(StructureOptionsPanel::StructureOrderLine(Cap::Harvest, farm, &field), "StructureAction;Harvest;12;7;13;7");
  EXPECT_EQ(StructureOptionsPanel::StructureOrderLine(Cap::FillDam, dam, nullptr), "StructureAction;FillDam;4;9;-1;-1");
  // Only the menus that never get a button are missing from the table.
  const auto& table = StructureOptionsPanel::CapabilityButtonDetails();
  EXPECT_EQ(table.size(), 61u);
  EXPECT_FALSE(table.contains(Cap::UnitCraftMenu));
  EXPECT_EQ(table.at(Cap::FillDam).PopupConfirmLabel, LocalizedStringID::Structure_Build);
  EXPECT_EQ(table.at(Cap::ModifyWalls).ButtonType, SelectionOptionsButtonType::BuildWall);
}

TEST(StructureTargetMode, TrackingLeavesAfterOneOrderOthersAtTheirLimit) {
  struct Case {
    Cap capability;
    int32_t running, limit;
    size_t targets;
    bool popup, leaves;
  };
  const Case cases[] = {
      {Cap::Track, 0, 3, 5, false, true},     // one search at a time
      {Cap::Harvest, 0, 3, 5, false, false},  // room for more
      {Cap::Harvest, 1, 3, 5, false, false},
      {Cap::Harvest, 2, 3, 5, false, true},  // the order just sent reaches the limit
      {Cap::Harvest, 0, 3, 1, false, true},  // nothing left to pick
      {Cap::Harvest, 2, 3, 5, true, false},  // the cost popup keeps the mode
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(engine::EnumNames<Cap>::name(c.capability)) + " " + std::to_string(c.running));
    EXPECT_EQ(StructureOptionsPanel::LeavesTargetMode(c.capability, c.running, c.limit, c.targets, c.popup), c.leaves);
  }
}

TEST_F(StructureOptionsTest, HarvestingAFieldSendsTheOrderForTheFarmAndTheField) {
  PanelStructure& farm = Place(12, 7, C::Farm);
  farm.MakeBuilding(0);
  farm.MakeCollector(ResourceType::Food, 1);
  Place(13, 7, C::Crop).MakeGrownCrop();
  ASSERT_TRUE(Select(12, 7));
  Frames();
  ASSERT_EQ(realmUi->ActiveOptionsPanel(), Panel());

  const SelectedCellOptionsButton* harvest = Panel()->ButtonFor(Cap::Harvest);
  ASSERT_NE(harvest, nullptr);
  ASSERT_TRUE(harvest->Enabled());
  EXPECT_EQ(harvest->Obzet()->name(), "Harvest");
  Tap(harvest);
  EXPECT_EQ(Panel()->PanelState(), PS::Harvest);
  EXPECT_EQ(Panel()->ActiveButtonCount(), 0) << "the buttons make way for the target icons";
  ASSERT_TRUE(Panel()->IsShowingActionIconOnCell(*realm->Cell(13, 7)));
  EXPECT_TRUE(realmUi->CellHasActionIcon(*realm->Cell(13, 7), "Harvesting"));

  // A tap on the farm itself is not a pick.
  EXPECT_FALSE(realmUi->OnGridCellClicked(*realm->Cell(12, 7), nullptr));
  EXPECT_TRUE(Lines().empty());

  EXPECT_TRUE(realmUi->OnGridCellClicked(*realm->Cell(13, 7), nullptr));
  EXPECT_EQ(Lines(), Strings{"StructureAction;Harvest;12;7;13;7"});
  // A farm at its first tier harvests one field at a time.
  EXPECT_EQ(Panel()->PanelState(), PS::Main);
  EXPECT_FALSE(realmUi->CellHasActionIcon(*realm->Cell(13, 7), "Harvesting"));
}

TEST_F(StructureOptionsTest, TheOutpostsMenusOpenTheCargoHoldAndTheCurrentOutpostsLeaderboard) {
  MakeInterface(::RealmModeType::Outpost);
  Place(6, 6, C::VikingOutpost);
  struct Case {
    Cap Capability;
    T Panel;
  };
  for (const Case& c : {Case{Cap::OutpostCargoMenu, T::OutpostCargoPanel},
                        Case{Cap::OutpostLeaderboardMenu, T::OutpostLeaderboardPanel}}) {
    SCOPED_TRACE(std::string(engine::EnumNames<Cap>::name(c.Capability)));
    ASSERT_TRUE(Select(6, 6));
    Frames(8);
    ASSERT_EQ(realmUi->ActiveOptionsPanel(), Panel());
    Tap(Panel()->ButtonFor(c.Capability));
    Frames(8);
    EXPECT_EQ(panels->ActivePanelType(), c.Panel);
    panels->HideCurrentPanel(false);
    Frames(8);
  }
  const auto* board = panels->FindCachedPanelAs<OutpostLeaderboardPanel>(T::OutpostLeaderboardPanel);
  ASSERT_NE(board, nullptr);
  EXPECT_FALSE(board->ShowPreviousOutpost);
  EXPECT_FALSE(board->FromVikingOutpostsPanel);
}

TEST_F(StructureOptionsTest, FillingADamGoesThroughTheCostPopupTitledFillDam) {
  StringTextReader record(kDamRecord);
  ClientStructuresSetup::DeserializeStructureSetups(record);
  realm->Stock(0, 0, 5, 0, 0);
  Place(4, 9, C::Dam).MakeBuilding(0);
  ASSERT_TRUE(Select(4, 9));
  Frames();
  const SelectedCellOptionsButton* fill = Panel()->ButtonFor(Cap::FillDam);
  ASSERT_NE(fill, nullptr);
  ASSERT_TRUE(fill->Enabled());
  Tap(fill);
  EXPECT_TRUE(Lines().empty()) << "nothing goes before the confirmation";
  ASSERT_TRUE(Up(Popup()));
  const auto title = TransformHelpers::FindIncludingInactive(Popup()->Transform(), "Title");
  ASSERT_NE(title, nullptr);
  EXPECT_EQ(title->scene_object()->get_component<engine::ui::Label>()->text,
            Localize(LocalizedStringID::Structure_Action_FillDam));
  EXPECT_EQ(Localize(LocalizedStringID::Structure_Action_FillDam), "Fill Dam");
  EXPECT_EQ(Popup()->ConfirmLabel(), LocalizedStringID::Structure_Build);
  EXPECT_EQ(Localize(Popup()->ConfirmLabel()), "Build");
  EXPECT_EQ(Popup()->ShownSeconds(), 77);
  Popup()->OnConfirmClicked();
  EXPECT_EQ(Lines(), Strings{"StructureAction;FillDam;4;9;-1;-1"});
}

TEST_F(StructureOptionsTest, MoreThanEightCapabilitiesShowTheFirstEightInValueOrder) {
  // Of every capability, the ones that never get a button are left out and
  // the rest come in value order.
  const std::vector<Cap> every = StructureOptionsPanel::ButtonCapabilities([](Cap) { return true; });
  ASSERT_EQ(every.size(), 58u);
  EXPECT_TRUE(std::is_sorted(every.begin(), every.end()));
  for (Cap never : {Cap::UnitCraftMenu, Cap::Upgrade, Cap::BuildWall, Cap::DestroyWall})
    EXPECT_EQ(std::count(every.begin(), every.end(), never), 0);

  PanelStructure& farm = Place(6, 6, C::Farm);
  farm.MakeBuilding(0);
  ASSERT_TRUE(Select(6, 6));
  Frames();
  // The farm's own capabilities, in value order, one button each.
  const std::vector<Cap> own = Panel()->GetButtonCapabilities();
  ASSERT_LE(own.size(), 8u);
  EXPECT_EQ(ButtonCapabilities(), own);
  // Ten capabilities for the row: the first eight get the buttons (each
  // shown only while the cell is capable of it), the ninth and tenth none.
  const std::vector<Cap> ten(every.begin(), every.begin() + 10);
  Panel()->ShowButtons(ten);
  std::vector<int32_t> shown;
  for (const auto& button : Panel()->OptionsButtons()) shown.push_back(button.Capability);
  EXPECT_EQ(shown.size(), 8u);
  EXPECT_TRUE(std::equal(shown.begin(), shown.end(), ten.begin(),
                         [](int32_t value, Cap c) { return value == static_cast<int32_t>(c); }));
}

TEST_F(StructureOptionsTest, BreakableIceReadsBreakIce) {
  VorudizovEdade::GridCell* ice = realm->Cell(3, 3);
  realm->State.Season = SeasonType::Winter;
  realm->Grid.Cell(3, 3)->SetWaterCount(2);
  ASSERT_TRUE(ice->IsBreakableIce());
  ASSERT_TRUE(Select(3, 3));
  Frames();
  ASSERT_EQ(realmUi->ActiveOptionsPanel(), Panel());
  const SelectedCellOptionsButton* clear = Panel()->ButtonFor(Cap::Clear);
  ASSERT_NE(clear, nullptr);
  EXPECT_EQ(ButtonCapabilities(), std::vector<Cap>{Cap::Clear});
  const auto label = TransformHelpers::FindIncludingInactive(&clear->Obzet()->transform(), "Label");
  ASSERT_NE(label, nullptr);
  EXPECT_EQ(label->scene_object()->get_component<engine::ui::Label>()->text, "Break Ice");
}

// ---- the wait for an acknowledgement -----------------------------------------------------------------

struct Layer {
  Layer() : messages(0, 1.0f, [this](int, const std::string& packet) { sent.push_back(packet); }) {}
  int32_t Send() {
    int id = -1;
    messages.SendMessage("order", id);
    return id;
  }
  AckSendReceive messages;
  std::vector<std::string> sent;
};

TEST(AcknowledgementWait, EndsAtOrPastItsNumberOnARestartAndWhenTheMessageIsGivenUp) {
  {  // Without a message layer only the reported numbers count.
    AcknowledgementWait wait;
    wait.Begin(5, nullptr);
    EXPECT_FALSE(wait.ReleasedBy(4, nullptr));
    EXPECT_TRUE(wait.ReleasedBy(5, nullptr));
    EXPECT_TRUE(wait.ReleasedBy(7, nullptr)) << "two acknowledgements in one batch";
    EXPECT_TRUE(AcknowledgementWait::AtOrPast(INT32_MIN, INT32_MAX)) << "the numbers wrap";
  }
  {  // Acknowledged: the layer drops the message.
    Layer layer;
    layer.Send();
    const int32_t id = layer.Send();
    AcknowledgementWait wait;
    wait.Begin(id, &layer.messages);
    EXPECT_FALSE(wait.ReleasedBy(-1, &layer.messages));
    layer.messages.ReceiveMessage("Ack 0");
    EXPECT_FALSE(wait.ReleasedBy(0, &layer.messages));
    layer.messages.ReceiveMessage("Ack 1");
    EXPECT_TRUE(wait.ReleasedBy(1, &layer.messages));
  }
  {  // A reconnect restarts the numbering: the old number cannot come.
    Layer layer;
    for (int i = 0; i < 4; ++i) layer.Send();
    layer.messages.ReceiveMessage("Ack 3");
    AcknowledgementWait before;
    before.Begin(layer.Send(), &layer.messages);  // number 4
    layer.messages.Reset();
    EXPECT_TRUE(before.ReleasedBy(3, &layer.messages));
    // A wait begun after the restart ignores the number kept from before it.
    AcknowledgementWait after;
    after.Begin(layer.Send(), &layer.messages);  // number 0 again
    EXPECT_FALSE(after.ReleasedBy(3, &layer.messages));
    layer.messages.ReceiveMessage("Ack 0");
    EXPECT_TRUE(after.ReleasedBy(0, &layer.messages));
  }
  {  // The server restarts the channel with its "Connect".
    Layer layer;
    AcknowledgementWait wait;
    wait.Begin(layer.Send(), &layer.messages);
    layer.messages.ReceiveMessage("Msg 0\nConnect\nlayout");
    EXPECT_TRUE(wait.ReleasedBy(-1, &layer.messages));
  }
  {  // The layer gives the message up after its last resend.
    Layer layer;
    AcknowledgementWait wait;
    wait.Begin(layer.Send(), &layer.messages);
    for (int i = 0; i < 20 && layer.messages.IsAwaitingAcknowledgement(0); ++i) layer.messages.Update(1.5f);
    ASSERT_FALSE(layer.messages.IsAwaitingAcknowledgement(0));
    EXPECT_TRUE(wait.ReleasedBy(-1, &layer.messages));
  }
}

// A tapped cell lies about the middle of the view; its options, however
// few, stand just under it: the row spans the middle, below it, its top
// within a third of the screen's height, and no option covers the middle.
TEST_F(StructureOptionsTest, TheOptionsStandJustUnderTheMiddleOfTheViewWhereTheTappedCellIs) {
  PanelStructure& farm = Place(8, 5, C::Farm);
  farm.MakeBuilding(0);
  farm.MakeCollector(ResourceType::Food, 1);
  ASSERT_TRUE(Select(8, 5));
  Frames(6, 0.1);
  ASSERT_TRUE(Panel()->IsVisible());
  ASSERT_GT(Panel()->ActiveButtonCount(), 0);
  layout_checks::ScreenRect row{1e9f, 1e9f, -1e9f, -1e9f};
  for (const SelectedCellOptionsButton& button : Panel()->OptionsButtons()) {
    if (!button.Active()) continue;
    const auto r = layout_checks::OnScreen(*button.Obzet()->get_component<engine::ui::Widget>());
    row = {std::min(row.x0, r.x0), std::min(row.y0, r.y0), std::max(row.x1, r.x1), std::max(row.y1, r.y1)};
  }
  const float w = static_cast<float>(engine::Screen::width()), h = static_cast<float>(engine::Screen::height());
  EXPECT_LT(row.x0, w / 2) << layout_checks::Describe(row);
  EXPECT_GT(row.x1, w / 2) << layout_checks::Describe(row);
  EXPECT_GT(row.y0, h / 2 + 20) << layout_checks::Describe(row);
  EXPECT_LT(row.y0, h / 2 + h / 3) << layout_checks::Describe(row);
  EXPECT_LE(row.y1, h) << layout_checks::Describe(row);
}

TEST_F(StructureOptionsTest, PictureOfAFarmsOptions) {
  PanelStructure& farm = Place(8, 5, C::Farm);
  farm.MakeBuilding(0);
  farm.MakeCollector(ResourceType::Food, 1);
  Place(9, 5, C::Crop).MakeGrownCrop();
  ASSERT_TRUE(Select(8, 5));
  Frames(6, 0.1);
  ASSERT_TRUE(Panel()->IsVisible());
  ASSERT_GT(Panel()->ActiveButtonCount(), 2);
  // Every shown option draws a picture the atlas has, not an empty ring.
  for (const SelectedCellOptionsButton& button : Panel()->OptionsButtons()) {
    if (!button.Active()) continue;
    engine::Transform* icon = TransformHelpers::FindIncludingInactive(&button.Obzet()->transform(), "IconSprite");
    ASSERT_NE(icon, nullptr);
    const auto* sprite = icon->scene_object()->get_component<engine::ui::Sprite>();
    ASSERT_NE(sprite, nullptr);
    EXPECT_TRUE(icon->scene_object()->active_in_tree()) << button.Obzet()->name();
    EXPECT_NE(sprite->sprite_data(), nullptr) << button.Obzet()->name() << " '" << sprite->sprite_name << "'";
    if (button.ButtonType() == SelectionOptionsButtonType::Harvest) {
      EXPECT_EQ(sprite->sprite_name, "RE_icon_harvesting");
    }
    // A count badge covers no name.
    engine::Transform* ring = TransformHelpers::FindIncludingInactive(&button.Obzet()->transform(), "CountRing");
    if (ring && ring->scene_object()->active_in_tree()) {
      const auto badge = layout_checks::OnScreen(*ring->scene_object()->get_component<engine::ui::Widget>());
      for (engine::ui::Label* label : layout_checks::ShownLabels(*Panel()->Transform()))
        if (label->scene_object()->name() != "CountLabel") {
          EXPECT_FALSE(layout_checks::Overlap(layout_checks::TextOnScreen(*label), badge, 1)) << layout_checks::Name(*label);
        }
    }
  }
  EXPECT_EQ(layout_checks::SmallLabels(*Panel()->Transform(), 12), Strings{});
  if (!ui().can_render()) GTEST_SKIP() << "no GL ES 3.0 context";
  framework_test::ExpectMatchesKeptPicture(ui().render(), "structure_options_farm");
}

}  // namespace
}  // namespace realm_ui_test
