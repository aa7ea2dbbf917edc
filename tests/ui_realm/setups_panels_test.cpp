// The setups group and its tabs as the realm interface opens them: the tab
// strip and its rules, the dimming behind an army popup, the battle powers'
// palette, slots and order, the portrait's and the crest's rows, prices,
// random draws and orders, and the name entry with the server's verdict.
#include <gtest/gtest.h>

#include <algorithm>

#include <map>
#include <string>
#include <vector>

#include "base/CompositeFormat.h"
#include "engine/render/graphics.h"
#include "engine/ui/input_field.h"
#include "realm/model/AvatarSettings.h"
#include "shell/ClientServices.h"
#include "shell/CrestGenerator.h"
#include "shell/EngineRenderTexture.h"
#include "shell/HeraldryDrawing.h"
#include "shell/PortraitGenerator.h"
#include "shell/UIButtonClick.h"
#include "tests/support/service_doubles.h"
#include "tests/ui_framework/golden_image.h"
#include "tests/ui_realm/realm_ui_fixture.h"
#include "tuning/BattleSystemSetup.h"
#include "tuning/GoldCostType.h"
#include "tuning/MilitaryConfig.h"
#include "ui/framework/Localize.h"
#include "ui/panels/army/ArmySetupPanel.h"
#include "ui/panels/army/CrestSetupPanel.h"
#include "ui/panels/army/NameSetupPanel.h"
#include "ui/panels/army/PortraitSetupPanel.h"
#include "ui/panels/army/PowerSetupPanel.h"
#include "ui/panels/army/SetupsPanelGroup.h"
#include "ui/realm/RealmMenuPanel.h"

namespace realm_ui_test {
namespace {

using L = LocalizedStringID;
using Tab = ::SetupsPanelGroupTabType;
using P = ::PowerType;
using PA = VorudizovEdade::PortraitAttributeType;
using CA = VorudizovEdade::CrestAttributeType;
using G = VorudizovEdade::GenderType;

// A portrait compositor with fixed choice counts that keeps what it drew.
class CountingPortraits : public IPortraitCompositor {
 public:
  // The target is ignored and the attribute list kept, so the last entry of Drawn is what the
  // panel most recently asked for. Tests compare its entries by attribute index.
  void RenderPortrait(IRenderTexture&, const std::vector<int32_t>& attributes) override { Drawn.push_back(attributes); }
  // The counts decide which rows the portrait tab can offer. A woman has 0 kinds of facial hair,
  // which leaves her without that row and with the value -1, and 5 helmets give the indexes 0 to
  // 4.
  int32_t AttributeVariationCount(G gender, PA attribute) override {
    switch (attribute) {
      case PA::Gender: return 2;
      case PA::FacialHair: return gender == G::Male ? 3 : 0;
      case PA::Helmet: return 5;
      default: return 4;
    }
  }
  std::vector<std::vector<int32_t>> Drawn;
};

// A crest compositor with 16 colours, 6 emblems, 6 patterns and 6 layouts.
class CountingCrests : public ICrestCompositor {
 public:
  // Keeps the shape next to the attributes, since the same crest is drawn again when just its
  // preview shape changes.
  void RenderCrest(IRenderTexture&, const std::vector<int32_t>& attributes, CrestPreviewType shape) override {
    Drawn.emplace_back(shape, attributes);
  }
  int32_t AttributeVariationCount(CA attribute) override {
    // The three colour attributes share 16 choices, matching the 16 suggested pairs the random
    // crest test fills in, while the others have 6.
    return attribute == CA::PrimaryColour || attribute == CA::SecondaryColour || attribute == CA::EmblemColour ? 16 : 6;
  }
  std::vector<std::pair<CrestPreviewType, std::vector<int32_t>>> Drawn;
};

// Compositors that paint the whole target opaque, noting beforehand whether
// any pixel of it was already covered.
bool AnyPixelCovered(IRenderTexture& target) {
  // A target that is not an engine texture, or has none behind it yet, counts as uncovered. Real
  // pixels are therefore needed for a true answer.
  auto* texture = dynamic_cast<EngineRenderTexture*>(&target);
  if (!texture || !texture->Texture()) return false;
  const engine::Image image = engine::Graphics::read_pixels(texture->Texture());
  // The pixels lie as four bytes each, red, green, blue and alpha, so starting at 3 and stepping
  // by 4 visits the alpha bytes alone. One that is not 0 means something was drawn or left there.
  for (size_t i = 3; i < image.rgba.size(); i += 4)
    if (image.rgba[i] != 0) return true;
  return false;
}
void PaintOpaque(IRenderTexture& target) {
  auto* texture = dynamic_cast<EngineRenderTexture*>(&target);
  if (!texture || !texture->Texture()) return;
  // The current target is remembered and put back after the clear; otherwise whatever is drawn
  // next would land in the composed picture.
  engine::RenderTexture* previous = engine::Graphics::render_target();
  engine::Graphics::set_render_target(texture->Texture());
  // The alpha of 1 is what counts: it makes every pixel covered, so a texture that is drawn into
  // again without being cleared is noticed by AnyPixelCovered.
  engine::Graphics::clear(false, true, {0.8f, 0.1f, 0.1f, 1});
  engine::Graphics::set_render_target(previous);
}
class PaintingPortraits : public CountingPortraits {
 public:
  void RenderPortrait(IRenderTexture& target, const std::vector<int32_t>& attributes) override {
    // The look at the pixels must come before the painting, which covers the whole target and
    // would make the answer true for a real texture. The base class then records the attributes as
    // usual.
    CoveredBefore.push_back(AnyPixelCovered(target));
    PaintOpaque(target);
    CountingPortraits::RenderPortrait(target, attributes);
  }
  std::vector<bool> CoveredBefore;
};
class PaintingCrests : public CountingCrests {
 public:
  // Works like the portrait version. Because each draw leaves the texture opaque, the next entry
  // of CoveredBefore tells whether the panel cleared it in between.
  void RenderCrest(IRenderTexture& target, const std::vector<int32_t>& attributes, CrestPreviewType shape) override {
    CoveredBefore.push_back(AnyPixelCovered(target));
    PaintOpaque(target);
    CountingCrests::RenderCrest(target, attributes, shape);
  }
  std::vector<bool> CoveredBefore;
};

// Fixture for the setups group. It swaps sound, portraits and crests for recording doubles,
// installs a small tuning, and gives the player three owned powers and an avatar whose first
// portrait and crest are already chosen.
class SetupsPanelsTest : public RealmUiTest {
 protected:
  void SetUp() override {
    RealmUiTest::SetUp();
    ClientServices::Get().Sound.Use(sound);
    ClientServices::Get().Portraits.Use(portraits);
    ClientServices::Get().Crests.Use(crests);
    auto settings = std::make_unique<BattleSystemSetup>();
    // Power type k + 1 has tuning index k; its rank values are 10, 20, 30.
    settings->Powers = std::vector<std::unique_ptr<BattleSystemSetup::PowerSetup>>(static_cast<size_t>(P::Count));
    // Entry 0 of the table stays null, because power types start one above their tuning index: the
    // power with index 0 is stored at entry 1.
    for (int32_t k = 0; k < 9; ++k) {
      auto power = std::make_unique<BattleSystemSetup::PowerSetup>();
      power->Index = k;
      // The values differ by rank so that a text shows which one was used; an owned rank of 2 has
      // to read the second value, 20.
      power->RankValues = std::vector<int32_t>{10, 20, 30};
      power->ActiveDuration = 5;
      power->RefreshDuration = 40;
      (*settings->Powers)[static_cast<size_t>(k + 1)] = std::move(power);
    }
    // Everything is free to begin with. A test that needs a price sets that single entry through
    // Price.
    settings->GoldCosts = std::vector<int32_t>(static_cast<size_t>(GoldCostType::Count), 0);
    // Every unit type's setup at three tiers (the army tab's popups read them).
    settings->Units = Array2D<std::unique_ptr<BattleSystemSetup::UnitSetup>>(static_cast<int32_t>(UnitType::Count), 3);
    for (int32_t t = 0; t < static_cast<int32_t>(UnitType::Count); ++t)
      for (int32_t tier = 0; tier < 3; ++tier)
        (*settings->Units)(t, tier) = std::make_unique<BattleSystemSetup::UnitSetup>();
    // Taken before the move, which leaves the unique pointer empty. The tuning tables own the
    // object from then on, and this pointer is how Price still reaches it.
    tuning = settings.get();
    realm->Services.TuningTables.SetBattleSystemSettings(std::move(settings));
    // Must exist before the calls of Own below, since Config dereferences it.
    realm->State.MilitaryConfig = std::make_unique<::MilitaryConfig>();
    // The one power owned at rank 2, so that the star count and the rank text can be told apart
    // from those of rank 1.
    Own(P::LastStand, 2);
    Own(P::Scout, 1);
    Own(P::WarCry, 1);
    GiveAvatar();
  }
  // Puts a fresh avatar into the state, with both first-choice flags off so that the tabs act as
  // for an established player. Tests that start the tutorial call it again afterwards and then set
  // the flags they need on the new avatar.
  void GiveAvatar() {
    auto avatar = std::make_unique<VorudizovEdade::AvatarSettings>(nullptr, nullptr);
    avatarSettings = avatar.get();
    avatarSettings->SetInitialPortraitSelection(false);
    avatarSettings->SetInitialCrestSelection(false);
    avatarSettings->Name = "Aldric";
    realm->State.SetAvatarSettings(VorudizovEdade::MakeRecordPtr(std::move(avatar)));
  }
  // Switches the tutorial on through the state's text form and checks that it took, because the
  // tests using it depend on rules that differ in the tutorial.
  void StartTutorial() {
    StringTextReader tutorial("7\n0 0 10 0\na\n");
    realm->State.DeserializeState(tutorial);
    ASSERT_TRUE(realm->State.TutorialActive());
  }
  void Own(P power, int32_t rank) {
    Config().AddPowerToAvailablePowers(std::make_unique<::MilitaryConfig::PowerConfig>(power, rank));
  }
  // Looks the cost up by its enum name and not by number, so a misspelt name fails with that name
  // in the message and no wrong entry is changed.
  void Price(const std::string& cost, int32_t gold) {
    auto type = engine::EnumNames<GoldCostType>::parse(cost, {.accept_numbers = false});
    ASSERT_TRUE(type) << cost;
    (*tuning->GoldCosts)[static_cast<size_t>(*type)] = gold;
  }
  ::MilitaryConfig& Config() { return *realm->State.MilitaryConfig; }
  VorudizovEdade::AvatarSettings& Avatar() { return *realm->State.AvatarSettings(); }
  SetupsPanelGroup* Group() { return panels->GetPanelAs<SetupsPanelGroup>(T::SetupsPanelGroupPanel); }
  // Shows the group on a tab and runs 0.6 seconds of frames for it to settle. The show call must
  // succeed, and it returns false for the tab already on view, so this is not the way to ask for
  // the current tab again.
  void Open(Tab tab, VorudizovEdade::GridCell* cell = nullptr) {
    ASSERT_TRUE(panels->TryShowSetupsPanelGroupPanel(tab, cell));
    Frames(6, 0.1);
    ASSERT_EQ(panels->ActivePanelType(), T::SetupsPanelGroupPanel);
  }
  // The name may be a path such as "2RightPanel/Grid/Item1", which is needed because the palette
  // and the slots use the same item names.
  static engine::Transform* Node(GamePanel& panel, const std::string& name) {
    return TransformHelpers::FindIncludingInactive(panel.Transform(), name);
  }
  // Asks whether the node is active together with its parents, so a node that is switched on below
  // a hidden parent counts as not shown.
  static bool Shown(GamePanel& panel, const std::string& name) {
    engine::Transform* node = Node(panel, name);
    return node && node->scene_object()->active_in_tree();
  }
  static std::string Text(GamePanel& panel, const std::string& name) {
    engine::Transform* node = Node(panel, name);
    auto* label = node ? node->scene_object()->get_component<engine::ui::Label>() : nullptr;
    return label ? label->text : "<no label " + name + ">";
  }
  static bool Enabled(GamePanel& panel, const std::string& name) {
    engine::Transform* node = Node(panel, name);
    auto* button = node ? node->scene_object()->get_component<engine::ui::Button>() : nullptr;
    return button && button->is_enabled();
  }
  // Two ways to press a button. With disabled set it takes the path of a click on a disabled
  // button, which explains the refusal; otherwise it runs the action itself, even on a button that
  // is off.
  static void Click(GamePanel& panel, const std::string& name, bool disabled = false) {
    engine::Transform* node = Node(panel, name);
    ASSERT_NE(node, nullptr) << name;
    auto* click = node->scene_object()->get_component<UIButtonClick>();
    ASSERT_NE(click, nullptr) << name;
    if (disabled) click->OnClickedDisabled(*node->scene_object());
    else click->Execute();
  }
  Strings Sounds() const { return sound.Calls; }
  const Strings& Messages() const { return realm->Services.Messages; }

  // The three doubles are members, so each test starts with empty records and may read them after
  // any call it makes.
  test_support::RecordingSoundFacade sound;
  CountingPortraits portraits;
  CountingCrests crests;
  // Not owned here: the realm's tuning tables hold the object.
  BattleSystemSetup* tuning = nullptr;
  VorudizovEdade::AvatarSettings* avatarSettings = nullptr;
};

// ---- the group ------------------------------------------------------------------------------------------

TEST_F(SetupsPanelsTest, TabNamesFollowTheStripOrder) {
  const std::vector<std::pair<Tab, std::string>> cases{{Tab::Army, "Tab0"},     {Tab::Power, "Tab1"},
                                                       {Tab::Portrait, "Tab2"}, {Tab::Crest, "Tab3"},
                                                       {Tab::Masters, "Tab4"},  {Tab::None, ""},
                                                       {Tab::Count, ""}};
  for (const auto& [tab, name] : cases) {
    EXPECT_EQ(SetupsPanelGroup::TabName(tab), name);
    // None and Count share the empty name, so there is no single tab to map it back to and the
    // reverse check is left out for them.
    if (!name.empty()) {
      EXPECT_EQ(SetupsPanelGroup::TabOfNodeName(name), tab);
    }
  }
}

TEST_F(SetupsPanelsTest, TheMenuBarButtonOpensTheGroupOnTheArmyTabAndTabsSwitchPanels) {
  auto* menu = panels->GetPanelAs<RealmMenuPanel>(T::RealmMenuPanel);
  ASSERT_NE(menu, nullptr);
  // Goes through the real button of the menu bar and not through Open, so the wiring of the button
  // and its choice of the army tab are covered as well.
  Click(*menu, "SetupsButton");
  Frames(6, 0.1);
  ASSERT_EQ(panels->ActivePanelType(), T::SetupsPanelGroupPanel);
  SetupsPanelGroup* group = Group();
  ASSERT_NE(group, nullptr);
  EXPECT_EQ(panels->CurrentSetupsPanelGroupTab(), Tab::Army);
  EXPECT_EQ(group->HeaderTitle(), Localize(L::ArmySetup_Title));
  auto* army = panels->GetPanelAs<ArmySetupPanel>(T::ArmySetupPanel);
  ASSERT_TRUE(army && army->IsVisible());
  // The army tab's panel hangs below the group's node.
  EXPECT_TRUE(TransformHelpers::HasParent(army->Transform(), group->Transform()));
  // The masters' tab is in the strip (padlocked until the masters unlock).
  EXPECT_TRUE(Shown(*group, "Tab4"));
  EXPECT_TRUE(Shown(*group, "Tab1"));

  Click(*group, "Tab1/Icon");
  // After one short frame the group already names the new tab and its title. The panels themselves
  // change over more slowly, so their visibility is checked after another 0.4 seconds.
  Frames(1, 0.05);
  auto* powers = panels->GetPanelAs<PowerSetupPanel>(T::PowerSetupPanel);
  ASSERT_NE(powers, nullptr);
  EXPECT_EQ(group->CurrentTab(), Tab::Power);
  EXPECT_EQ(group->HeaderTitle(), Localize(L::OrderSetup_Title));
  Frames(4, 0.1);
  EXPECT_TRUE(powers->IsVisible());
  EXPECT_FALSE(army->IsVisible()) << "the previous tab goes once the new one is up";
  // Clicking the current tab again, or asking for it, changes nothing.
  Click(*group, "Tab1/Icon");
  EXPECT_EQ(group->CurrentTab(), Tab::Power);
  // False means that nothing was opened. The group is up and already on this tab, so there is no
  // work to do.
  EXPECT_FALSE(panels->TryShowSetupsPanelGroupPanel(Tab::Power, nullptr));
}

TEST_F(SetupsPanelsTest, PortraitTabIsHiddenInTheTutorialUntilAPortraitIsAppliedAndCrestTabShowsItsLock) {
  StartTutorial();
  GiveAvatar();
  // The flag says the first portrait is still to be chosen. Together with the running tutorial it
  // takes the portrait's tab out of the strip.
  Avatar().SetInitialPortraitSelection(true);
  // A closed gate treats the crest differently from the portrait: its tab stays in the strip, with
  // a lock shown and the icon disabled.
  realm->Gates->Set(GatedContentType::CrestSetup, false);
  Open(Tab::Army);
  SetupsPanelGroup* group = Group();
  EXPECT_FALSE(Shown(*group, "Tab2"));
  EXPECT_TRUE(Shown(*group, "Tab3"));
  EXPECT_TRUE(Shown(*group, "Tab3/Lock"));
  EXPECT_FALSE(Enabled(*group, "Tab3/Icon"));

  Avatar().SetInitialPortraitSelection(false);
  // The strip follows the flag while the group is open; two frames are enough and the group need
  // not be opened again.
  Frames(2, 0.1);
  EXPECT_TRUE(Shown(*group, "Tab2"));
}

TEST_F(SetupsPanelsTest, TheGroupDimsWhileTheArmyTabHasAPopupOpen) {
  Open(Tab::Army);
  SetupsPanelGroup* group = Group();
  auto* army = panels->GetPanelAs<ArmySetupPanel>(T::ArmySetupPanel);
  // The dimming is read from the brightness offset of the group's own rectangle, where 0 is normal
  // and negative values are darker.
  auto* rect = group->Transform()->scene_object()->get_component<engine::ui::RectBase>();
  ASSERT_NE(rect, nullptr);
  EXPECT_FLOAT_EQ(rect->overbright(), 0.0f);
  ::MilitaryConfig::Unit unit;
  unit.ID(3);
  unit.Type(UnitType::Swordsmen);
  army->ShowDetachedUnitPopup(unit);
  ASSERT_TRUE(army->PopupActive());
  Frames(1, 0.05);
  // One frame of 0.05 seconds at 3.3 per second moves the value by 0.165, which shows that the
  // change is a fade and not a jump.
  EXPECT_NEAR(rect->overbright(), -0.165f, 1e-4f) << "3.3 per second";
  Frames(2, 0.05);
  // After 0.15 seconds in all the fade may have covered up to 0.495, enough to arrive at
  // PopupOverbright, where it has to stop.
  EXPECT_FLOAT_EQ(rect->overbright(), SetupsPanelGroup::PopupOverbright);
  army->HidePopupPanels();
  // The way back is a fade too, so the same three frames are given before 0 is expected.
  Frames(3, 0.05);
  EXPECT_FLOAT_EQ(rect->overbright(), 0.0f);
}

// A changed mark of a tab's panel lights the tab's icon while the group is
// up; a mark on a tab that is not in the strip is dropped unseen.
TEST_F(SetupsPanelsTest, ATabWhosePanelHoldsSomethingNewIsHighlightedUntilItLeavesTheStrip) {
  // The first state sets the starting point with one unlocked master. Without it the second state
  // would have nothing to differ from, and the check below shows that the starting point lights
  // nothing.
  StringTextReader one("y\n1 MasterPriest 0\na\n");
  realm->State.DeserializeState(one);
  Open(Tab::Army);
  SetupsPanelGroup* group = Group();
  engine::SceneObject* masters = Node(*group, "Tab4/Icon")->scene_object();
  engine::SceneObject* crest = Node(*group, "Tab3/Icon")->scene_object();
  EXPECT_FALSE(realmUi->IsWidgetHighlighted(*masters));
  // A second master unlocks: the masters' tab has something new.
  StringTextReader two("y\n2 MasterPriest MasterOverseer 0\na\n");
  realm->State.DeserializeState(two);
  // Checked on the state before the icon is looked at, to tell a mark that was not made from one
  // the group did not show.
  ASSERT_TRUE(realm->State.HasPanelChanged(T::MastersSetupPanel));
  Frames(2, 0.1);
  EXPECT_TRUE(realmUi->IsWidgetHighlighted(*masters));
  // The light belongs to the tab whose panel changed; its neighbours in the strip stay as they
  // were.
  EXPECT_FALSE(realmUi->IsWidgetHighlighted(*crest));
  // The strip goes (as for a first crest): the mark is cleared, the light goes out.
  group->ShowTabs(false);
  Frames(2, 0.1);
  // With the tab out of the strip the mark is consumed as well as the light put out, so it does
  // not come back as something new later.
  EXPECT_FALSE(realm->State.HasPanelChanged(T::MastersSetupPanel));
  EXPECT_FALSE(realmUi->IsWidgetHighlighted(*masters));
}

// ---- the battle powers ---------------------------------------------------------------------------------

TEST_F(SetupsPanelsTest, ThePaletteListsEveryTuningPowerInGridOrderAndLocksThoseNotOwned) {
  // The grid is filled by columns, each from the bottom up. With three items to a row, tuning
  // index k sits at item 3 x (2 - k % 3) + k / 3: index 2 gives 0, index 0 gives 6, index 8 gives
  // 2, and the scout's index 3 gives 7.
  EXPECT_EQ(PowerSetupPanel::PaletteItemName(2), "Item0");
  EXPECT_EQ(PowerSetupPanel::PaletteItemName(0), "Item6");
  EXPECT_EQ(PowerSetupPanel::PaletteItemName(8), "Item2");
  Open(Tab::Power);
  auto* powers = panels->GetPanelAs<PowerSetupPanel>(T::PowerSetupPanel);
  ASSERT_NE(powers, nullptr);
  // Power index 2 (Reinforce) sits first in the grid; it is not owned.
  engine::Transform* first = Node(*powers, "1LeftPanel/Grid/Item0");
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->scene_object()->get_component<PowerDragDropItem>()->Type, P::Reinforce);
  EXPECT_TRUE(Shown(*powers, "1LeftPanel/Grid/Item0/Lock"));
  // Last stand (index 0) is owned.
  EXPECT_FALSE(Shown(*powers, "1LeftPanel/Grid/Item6/Lock"));
  EXPECT_EQ(Text(*powers, "InfoSection/Info/InfoTitleLabel"), Localize(L::OrderSetup_SelectOrder));
  // With nothing selected there is no rank to describe, so the section is hidden and the title
  // asks for a selection instead.
  EXPECT_FALSE(Shown(*powers, "RankSection"));
  // A power not owned only explains itself.
  Click(*powers, "1LeftPanel/Grid/Item0");
  // The left selection is what a click on a slot would place, so it must stay None for a locked
  // power. The right selection just says which power the text is about.
  EXPECT_EQ(powers->LeftSelection(), P::None);
  EXPECT_EQ(powers->RightSelection(), P::Reinforce);
  EXPECT_EQ(Messages().back(), Localize(L::OrderSetup_Message_BuildChurch));
  EXPECT_EQ(Sounds().back(), "ui realm_ui_power_locked");
}

TEST_F(SetupsPanelsTest, APaletteClickAndASlotClickPlaceAPowerAndRemovingItSendsNone) {
  Open(Tab::Power);
  auto* powers = panels->GetPanelAs<PowerSetupPanel>(T::PowerSetupPanel);
  Click(*powers, "1LeftPanel/Grid/Item6");  // last stand
  EXPECT_EQ(Sounds().back(), "ui realm_ui_power_laststand");
  Frames(1, 0.05);
  // Rank 2 owned: two stars, the second rank line.
  EXPECT_EQ(Text(*powers, "InfoSection/Info/InfoTitleLabel"),
            GamePanelManager::GetPowerName(P::LastStand) + " <RANK0><RANK0>");
  EXPECT_TRUE(Shown(*powers, "RankSection"));
  // The number comes from the tuning by rank: rank 2 reads the second of 10, 20, 30.
  EXPECT_EQ(Text(*powers, "RankDescriptionLabel1"),
            StringFormat(Localize(L::OrderSetup_LastStand_Rank2), 20));
  // Placing takes two clicks, the palette to choose and the slot to receive. Slot items count from
  // 0, so Item1 is the middle slot.
  Click(*powers, "2RightPanel/Grid/Item1");
  EXPECT_EQ(powers->SlotPower(1), P::LastStand);
  ASSERT_FALSE(Lines().empty());
  ASSERT_FALSE(Lines().empty());
  // The order carries the whole layout: the number of slots, then the power of each from left to
  // right, with None for an empty one.
  EXPECT_EQ(Lines().back(), "PowerConfig;3;None;LastStand;None");
  // The same power placed in another slot leaves the first one.
  Click(*powers, "1LeftPanel/Grid/Item6");
  Click(*powers, "2RightPanel/Grid/Item2");
  // A power may sit in one slot at a time, so placing it again empties slot 1 in the same order
  // and no separate removal is sent.
  EXPECT_EQ(Lines().back(), "PowerConfig;3;None;None;LastStand");
  Click(*powers, "1LeftPanel/Grid/Item7");  // scout, tuning index 3
  Click(*powers, "2RightPanel/Grid/Item0");
  EXPECT_EQ(Lines().back(), "PowerConfig;3;Scout;None;LastStand");

  Click(*powers, "2RightPanel/Grid/Item0/Remove");
  // Removing sends the complete layout again. The other slots must come through unchanged, here
  // last stand in slot 2.
  EXPECT_EQ(Lines().back(), "PowerConfig;3;None;None;LastStand");
  EXPECT_EQ(Sounds().back(), "ui realm_ui_power_clear");
  const auto& assigned = Config().GetAssignedPowers();
  // The player's own configuration follows the order. An emptied slot stays in the list as an
  // entry of type None, so the position in the list goes on matching the slot.
  ASSERT_EQ(assigned.size(), 3u);
  EXPECT_EQ(assigned[2]->Type, P::LastStand);
  EXPECT_EQ(assigned[2]->Rank, 2);
  EXPECT_EQ(assigned[0]->Type, P::None);
}

TEST_F(SetupsPanelsTest, DropsOntoSlotsSwapMoveOrChangeNothing) {
  // The list is filled with one entry per slot, including None for the third, because an entry's
  // position is its slot.
  Config().AddPowerToAssignedPowers(std::make_unique<::MilitaryConfig::PowerConfig>(P::LastStand, 2));
  Config().AddPowerToAssignedPowers(std::make_unique<::MilitaryConfig::PowerConfig>(P::Scout, 1));
  Config().AddPowerToAssignedPowers(std::make_unique<::MilitaryConfig::PowerConfig>(P::None, 0));
  Open(Tab::Power);
  auto* powers = panels->GetPanelAs<PowerSetupPanel>(T::PowerSetupPanel);
  auto item = [&](const std::string& path) {
    return Node(*powers, path)->scene_object()->get_component<PowerDragDropItem>();
  };
  struct Case {
    const char* what;
    const char* from;
    const char* onto;
    std::vector<P> slots;
  };
  // The cases build on one another, each starting from the slots the one before left. From last
  // stand, scout, none the swap gives scout, last stand, none; the move then gives none, last
  // stand, scout; and the palette's scout dropped on slot 0 brings back scout, last stand, none,
  // which the remaining three must not change.
  const Case cases[] = {
      {"a slot onto a filled slot swaps", "2RightPanel/Grid/Item0", "2RightPanel/Grid/Item1",
       {P::Scout, P::LastStand, P::None}},
      {"a slot onto an empty slot moves", "2RightPanel/Grid/Item0", "2RightPanel/Grid/Item2",
       {P::None, P::LastStand, P::Scout}},
      {"a palette power already placed moves", "1LeftPanel/Grid/Item7", "2RightPanel/Grid/Item0",
       {P::Scout, P::LastStand, P::None}},
      {"onto the palette nothing changes", "2RightPanel/Grid/Item0", "1LeftPanel/Grid/Item6",
       {P::Scout, P::LastStand, P::None}},
      {"onto its own slot nothing changes", "2RightPanel/Grid/Item1", "2RightPanel/Grid/Item1",
       {P::Scout, P::LastStand, P::None}},
      {"a power not owned is not placed", "1LeftPanel/Grid/Item0", "2RightPanel/Grid/Item2",
       {P::Scout, P::LastStand, P::None}},
  };
  for (const Case& c : cases) {
    PowerDragDropItem* from = item(c.from);
    // The type is read from the dragged item at this moment, since earlier cases have changed what
    // the slots hold.
    powers->OnLeftItemDragRelease(from->Type, *from, *item(c.onto));
    EXPECT_EQ((std::vector<P>{powers->SlotPower(0), powers->SlotPower(1), powers->SlotPower(2)}), c.slots) << c.what;
  }
}

// What a dragged power looks like: drawn above everything, its slot
// pulsing while the power hovers over it, the slot it lands in flashing.
TEST_F(SetupsPanelsTest, ADraggedPowerIsDrawnOnTopPulsesOverASlotAndFlashesWhereItLands) {
  Open(Tab::Power);
  auto* powers = panels->GetPanelAs<PowerSetupPanel>(T::PowerSetupPanel);
  ASSERT_NE(powers, nullptr);
  const ClientRealmUISetup* settings = ClientRealm::RealmUISettings().get();
  ASSERT_NE(settings, nullptr);
  const float frequency = settings->ArmySetupPanelDropHighlightFrequency;
  const float length = settings->ArmySetupPanelDropHighlightAnimationLength;
  // The landing flash is looked at 0.1 seconds after the drop, so it must last clearly longer than
  // that to be seen half way.
  ASSERT_GT(length, 0.2f);
  auto widget = [&](const std::string& path) {
    engine::Transform* node = Node(*powers, path);
    return node ? node->scene_object()->get_component<engine::ui::Widget>() : nullptr;
  };
  const std::string palette = "1LeftPanel/Grid/Item6";  // last stand, owned
  const std::string slot = "2RightPanel/Grid/Item1";
  PowerDragDropItem* dragged = Node(*powers, palette)->scene_object()->get_component<PowerDragDropItem>();
  PowerDragDropItem* target = Node(*powers, slot)->scene_object()->get_component<PowerDragDropItem>();
  ASSERT_TRUE(dragged && target);

  powers->OnLeftItemDragStart(*dragged);
  EXPECT_EQ(powers->LeftSelection(), P::LastStand);
  EXPECT_EQ(Sounds().back(), "ui realm_ui_power_drag");
  // While dragged, the parts keep an order among themselves: icon, highlight, then the item
  // itself. The item's panel gets 999 below, which lifts it over the other panels.
  const std::vector<std::pair<std::string, int>> depths{
      {palette + "/Icon", 512}, {palette + "/Highlight", 513}, {palette, 514}};
  for (const auto& [path, depth] : depths) {
    ASSERT_NE(widget(path), nullptr) << path;
    EXPECT_EQ(widget(path)->depth, depth) << path;
  }
  auto* itemPanel = dragged->scene_object()->get_component<engine::ui::Panel>();
  ASSERT_NE(itemPanel, nullptr);
  EXPECT_EQ(itemPanel->depth, 999);
  EXPECT_FALSE(Shown(*powers, palette + "/Highlight"));

  // Over the slot: its highlight and icon pulse with |sin(t x frequency)|.
  powers->OnHoverSlot(1, true);
  // Two frames of 0.1 seconds show that the pulse runs on the time gathered since the hover began:
  // the expected value uses 0.2 and not the length of the last frame.
  Frames(1, 0.1);
  Frames(1, 0.1);
  // The absolute value keeps the offset from going below 0, so the slot brightens and returns to
  // normal but does not darken.
  const float pulse = std::fabs(std::sin(0.2f * frequency));
  EXPECT_NEAR(widget(slot + "/Highlight")->overbright(), pulse, 1e-4f);
  EXPECT_NEAR(widget(slot + "/Icon")->overbright(), pulse, 1e-4f);
  // Leaving it stops the pulse at 0.
  powers->OnHoverSlot(1, false);
  Frames(1, 0.1);
  // The pulse ends at 0 and not at the brightness it had when the power moved away.
  EXPECT_FLOAT_EQ(widget(slot + "/Highlight")->overbright(), 0.0f);

  // Landing: the item goes back to its depth, the slot's icon flashes out.
  powers->OnLeftItemDragRelease(P::LastStand, *dragged, *target);
  auto* own = powers->Transform()->scene_object()->get_component<engine::ui::Panel>();
  // Back at rest the item lies one above the depth of the panel it belongs to, with 0 taken as
  // that depth if the panel has none of its own.
  EXPECT_EQ(itemPanel->depth, (own ? own->depth : 0) + 1);
  EXPECT_EQ(powers->SlotPower(1), P::LastStand);
  Frames(1, 0.1);
  // The flash starts at 1 and falls evenly over its length. If the length were 0.5 seconds, 0.1
  // seconds would leave 0.8.
  EXPECT_NEAR(widget(slot + "/Icon")->overbright(), 1 - 0.1f / length, 1e-4f);
  // The division is cut down to a whole number of frames, so two more are added to be sure the
  // flash has run out.
  Frames(static_cast<int>(length / 0.1f) + 2, 0.1);
  EXPECT_FLOAT_EQ(widget(slot + "/Icon")->overbright(), 0.0f);
}

// ---- the portrait ---------------------------------------------------------------------------------------

// The panel's node coming back (the group reopened, the device's textures
// lost meanwhile) rebuilds the tab from the player's portrait: unconfirmed
// choices go, and the portrait is drawn again into a new texture.
TEST_F(SetupsPanelsTest, APortraitPanelEnabledAgainIsBuiltAnewFromThePlayersPortrait) {
  // The applied portrait is set before the tab opens, because the rows take their starting choices
  // from it.
  ClientRealm::AvatarPortraitConfig() = PortraitConfig::CreateDefaultSetup(true);
  const int32_t face = (*ClientRealm::AvatarPortraitConfig().AttributeValues)[static_cast<size_t>(PA::Face)];
  Open(Tab::Portrait);
  auto* portrait = panels->GetPanelAs<PortraitSetupPanel>(T::PortraitSetupPanel);
  ASSERT_NE(portrait, nullptr);
  Click(*portrait, "Modifiers/Face/Next");
  Frames(1, 0.05);
  // The choice has to differ from the stored one first, or finding the stored face again later
  // would prove nothing.
  ASSERT_NE(portrait->Modifier(PA::Face)->Index(), face);
  // Emptied here so that the draws found below can only stem from the node going away and coming
  // back.
  portraits.Drawn.clear();

  engine::SceneObject& node = *portrait->Transform()->scene_object();
  node.set_active(false);
  EXPECT_TRUE(portraits.Drawn.empty()) << "nothing is drawn while the panel is away";
  node.set_active(true);
  EXPECT_EQ(portrait->Modifier(PA::Face)->Index(), face);
  ASSERT_FALSE(portraits.Drawn.empty());
  // The new picture must show the stored face too; resetting the row without drawing again would
  // leave the preview out of step with it.
  EXPECT_EQ(portraits.Drawn.back()[static_cast<size_t>(PA::Face)], face);
  EXPECT_EQ(Group()->CurrentTab(), Tab::Portrait);
}

// The composed pictures start from a transparent texture: the portrait's
// when it is made, the crest's at every redraw (a smaller shape must not
// keep the corners of a larger one). Each is shown through its own display
// material.
TEST_F(SetupsPanelsTest, PortraitAndCrestTexturesAreClearedToTransparentAndShownThroughTheirMaterials) {
  // Returns an empty reference if the node or its image is missing. The portrait's is asserted and
  // the crest's is compared with a loaded material, so a missing image fails there.
  auto material = [](GamePanel& panel) {
    engine::Transform* node = Node(panel, "CompositeImage");
    auto* image = node ? node->scene_object()->get_component<engine::ui::TextureWidget>() : nullptr;
    return image ? image->material : engine::AssetRef<engine::Material>();
  };
  PaintingPortraits paintedPortraits;
  PaintingCrests paintedCrests;
  // Replaces the fixture's plain doubles before a tab is opened, so that the very first draw
  // already notes the state of its texture.
  ClientServices::Get().Portraits.Use(paintedPortraits);
  ClientServices::Get().Crests.Use(paintedCrests);
  ClientRealm::AvatarPortraitConfig() = PortraitConfig::CreateDefaultSetup(true);
  ClientRealm::AvatarCrestConfig() = CrestConfig::CreateDefaultSetup();

  Open(Tab::Portrait);
  auto* portrait = panels->GetPanelAs<PortraitSetupPanel>(T::PortraitSetupPanel);
  ASSERT_NE(portrait, nullptr);
  const auto portraitMaterial = material(*portrait);
  ASSERT_TRUE(portraitMaterial);
  EXPECT_EQ(portraitMaterial->shader()->name(), "Engine/UI/Widget");
  // The portrait must not draw through the shared asset itself, since changes made for this panel
  // would then reach other users of that material. The crest below is expected to use its shared
  // material directly.
  EXPECT_NE(portraitMaterial, engine::Resources::load<engine::Material>("Avatar/Materials/CompositeMaterial"))
      << "the portrait draws through a copy of its own";

  Open(Tab::Crest);
  auto* crest = panels->GetPanelAs<CrestSetupPanel>(T::CrestSetupPanel);
  ASSERT_NE(crest, nullptr);
  EXPECT_EQ(material(*crest), engine::Resources::load<engine::Material>("Crest/Materials/CR_CompositeMaterial"));
  Click(*crest, "KiteShield");
  Frames(1, 0.05);
  Click(*crest, "RoundShield");
  Frames(1, 0.05);

  // Skipped this late on purpose: the material checks above need no renderer, while the pixel
  // checks below do.
  if (!ui().can_render()) GTEST_SKIP() << "no renderer to read the textures back";
  ASSERT_FALSE(paintedPortraits.CoveredBefore.empty());
  EXPECT_FALSE(paintedPortraits.CoveredBefore.front()) << "a new portrait texture starts transparent";
  // At least three draws are expected: the one on opening and one for each of the two shape
  // buttons.
  ASSERT_GE(paintedCrests.CoveredBefore.size(), 3u);
  for (size_t i = 0; i < paintedCrests.CoveredBefore.size(); ++i)
    EXPECT_FALSE(paintedCrests.CoveredBefore[i]) << "crest redraw " << i;
}


// The name is looked up as text and price key, so its form matters: the index is written from 1
// with two digits, so index 4 becomes 05. Backgrounds carry no gender, and a woman's helmet is
// called a hat.
TEST_F(SetupsPanelsTest, PortraitChoiceNamesFollowGenderAndPart) {
  const struct {
    G gender;
    PA attribute;
    int32_t index;
    const char* name;
  } cases[] = {{G::Male, PA::Face, 0, "Portrait_Face_Male_01"},      {G::Male, PA::Gender, 0, "Portrait_Sex_Male_01"},
               {G::Female, PA::Gender, 1, "Portrait_Sex_Female_02"}, {G::Male, PA::Background, 4, "Portrait_Background_05"},
               {G::Female, PA::Helmet, 2, "Portrait_Hat_Female_03"}, {G::Male, PA::Helmet, 2, "Portrait_Helmet_Male_03"}};
  for (const auto& c : cases) EXPECT_EQ(PortraitSetupPanel::ChoiceIdentifier(c.gender, c.attribute, c.index), c.name);
}

TEST_F(SetupsPanelsTest, ABoughtHelmetSendsItsUnlockAndALockedChoiceBlocksConfirm) {
  Price("Portrait_Helmet_Male_04", 10);
  // The gold price of 10 is charged as 200 silver, so a stock of 150 falls short by 50. The next
  // call of Stock adds exactly that, as amounts are added to what is there.
  realm->Stock(0, 150, 0, 0, 0);
  ClientRealm::AvatarPortraitConfig() = PortraitConfig::CreateDefaultSetup(true);
  Open(Tab::Portrait);
  auto* portrait = panels->GetPanelAs<PortraitSetupPanel>(T::PortraitSetupPanel);
  ASSERT_NE(portrait, nullptr);
  EXPECT_FALSE(Shown(*portrait, "Modifiers/Gender")) << "the gender is chosen once";
  HeraldryChoiceRow* helmet = portrait->Modifier(PA::Helmet);
  ASSERT_NE(helmet, nullptr);
  // A lowest index of -1 lets the player go without a helmet, one step below the first real
  // choice.
  EXPECT_EQ(helmet->Lowest(), -1);
  while (helmet->Index() != 3) Click(*portrait, "Modifiers/Helmet/Next");
  Frames(1, 0.05);
  EXPECT_TRUE(Shown(*portrait, "Modifiers/Helmet/Buy"));
  EXPECT_EQ(Text(*portrait, "Modifiers/Helmet/Buy/Gold/Label"), "200 <Silver>");
  EXPECT_FALSE(Enabled(*portrait, "Modifiers/Helmet/Buy")) << "150 silver do not pay 200";
  EXPECT_FALSE(Enabled(*portrait, "Confirm"));
  realm->Services.Messages.clear();
  // Takes the disabled path, whose job is to tell the player why. Messages are cleared first so
  // that the whole list can be compared with the one expected text.
  Click(*portrait, "Confirm", true);
  EXPECT_EQ(Messages(), Strings{Localize(L::Portrait_Message_Locked)});
  realm->Stock(0, 50, 0, 0, 0);
  Frames(1, 0.05);
  EXPECT_TRUE(Enabled(*portrait, "Modifiers/Helmet/Buy"));
  Click(*portrait, "Modifiers/Helmet/Buy");
  ASSERT_FALSE(Lines().empty());
  // The order names gender, part and index, and the index is the one counted from 0: 3 here for
  // the helmet whose price key ends in 04.
  EXPECT_EQ(Lines().back(), "UnlockPortraitAttribute;Male;Helmet;3");
  // The drawn portrait carries the helmet choice.
  ASSERT_FALSE(portraits.Drawn.empty());
  EXPECT_EQ(portraits.Drawn.back()[static_cast<size_t>(PA::Helmet)], 3);
}

TEST_F(SetupsPanelsTest, AFirstPortraitInTheTutorialIsKeptForTheNameAndTheNameEntryRulesApply) {
  StartTutorial();
  GiveAvatar();
  Avatar().SetInitialPortraitSelection(true);
  // These settings are shared by the class and outlive a test, so they are emptied before the
  // check that Confirm fills them.
  PortraitSetupPanel::LastAppliedSettings().reset();
  ClientRealm::AvatarPortraitConfig() = PortraitConfig::CreateDefaultSetup(false);
  ASSERT_TRUE(panels->TryShowSetupsPanelGroupPanel(Tab::Portrait, nullptr));
  Frames(6, 0.1);
  auto* portrait = panels->GetPanelAs<PortraitSetupPanel>(T::PortraitSetupPanel);
  ASSERT_TRUE(portrait && portrait->IsInitialSetup());
  EXPECT_EQ(portrait->Gender(), G::Female);
  EXPECT_FALSE(Shown(*portrait, "Modifiers/Helmet")) << "no helmet row during the tutorial";
  EXPECT_FALSE(Shown(*portrait, "Discard"));
  EXPECT_FALSE(Shown(*portrait, "Modifiers/FacialHair")) << "a woman has no beard row";
  EXPECT_FALSE(Shown(*Group(), "Tab0")) << "the first portrait hides the tabs";
  // Counted before Confirm so that the later checks can tell that neither the portrait nor a
  // refused name has sent a line.
  const size_t linesBefore = Lines().size();
  Click(*portrait, "Confirm");
  Frames(6, 0.1);
  ASSERT_TRUE(PortraitSetupPanel::LastAppliedSettings());
  // The woman's facial hair has no choices, and -1 is stored for it instead of an index into an
  // empty list.
  EXPECT_EQ((*PortraitSetupPanel::LastAppliedSettings()->AttributeValues)[static_cast<size_t>(PA::FacialHair)], -1);
  EXPECT_EQ(Lines().size(), linesBefore) << "the tutorial's portrait waits for the name";
  ASSERT_EQ(panels->ActivePanelType(), T::NameSetupPanel);
  auto* name = panels->GetPanelAs<NameSetupPanel>(T::NameSetupPanel);
  ASSERT_NE(name, nullptr);

  struct Entry {
    const char* text;
    bool sendable;
  };
  // The limits of a name are tried from both sides: two letters are too few, three are enough, and
  // twenty, the most the field takes, still pass. The accented name shows that letters beyond
  // plain ASCII are accepted.
  for (const Entry& e : {Entry{"Al", false}, Entry{"Ald", true}, Entry{"Élodie", true}, Entry{"", false},
                         Entry{"AbcdefghijAbcdefghij", true}}) {
    name->Input()->set_value(e.text);
    Frames(1, 0.05);
    EXPECT_EQ(Enabled(*name, "Confirm"), e.sendable) << e.text;
  }
  EXPECT_EQ(name->Input()->char_limit, 20);
  name->Input()->set_value("Al");
  Frames(1, 0.05);
  realm->Services.Messages.clear();
  Click(*name, "Confirm", true);
  EXPECT_EQ(Messages(), Strings{Localize(L::NameEntry_Message_NameTooShort)});
  // This press runs the action although the button is off, so the panel's own length check has to
  // refuse the name; the disabled button alone would not be enough.
  Click(*name, "Confirm");
  EXPECT_EQ(Lines().size(), linesBefore) << "two characters are not sent";

  // A name that would split the order line is refused with the reason, and nothing waits.
  name->Input()->set_value("Ald;ric");
  Frames(1, 0.05);
  realm->Services.Messages.clear();
  Click(*name, "Confirm");
  // The semicolon separates the fields of an order, so such a name must be stopped before it is
  // sent. As nothing was sent, the panel must not start waiting for a verdict either.
  EXPECT_EQ(Lines().size(), linesBefore);
  EXPECT_FALSE(name->NameSubmitted());
  EXPECT_EQ(Messages().size(), 1u);

  // Refused by the server, then accepted.
  name->Input()->set_value("Aldric");
  name->OnNameEntered();
  ASSERT_FALSE(Lines().empty());
  EXPECT_EQ(Lines().back(), "RequestName;Aldric");
  EXPECT_TRUE(name->NameSubmitted());
  Frames(1, 0.05);
  // While the verdict is awaited both buttons are off, so the name cannot be sent twice and the
  // player cannot leave with a request still open.
  EXPECT_FALSE(Enabled(*name, "Confirm"));
  EXPECT_FALSE(Enabled(*name, "Back"));
  // Writing the state on the avatar stands for the server's answer. The panel sees it in its next
  // frame, shows the reason and turns both buttons on again.
  Avatar().NameState = VorudizovEdade::NameState::Blacklisted;
  realm->Services.Messages.clear();
  Frames(1, 0.05);
  EXPECT_EQ(Messages(), Strings{Localize(L::PLAYERNAME_IS_NOTPERMITTED)});
  EXPECT_TRUE(Enabled(*name, "Confirm"));
  EXPECT_TRUE(Enabled(*name, "Back"));
  // The name must be sent again after the refusal, since a valid verdict counts as the answer to
  // an open request.
  name->OnConfirmClicked();
  Avatar().NameState = VorudizovEdade::NameState::Valid;
  Frames(1, 0.05);
  // The portrait kept since the first Confirm goes out now, after the name is accepted. Searching
  // backwards from position 0 finds the prefix just at the start of the line.
  EXPECT_EQ(Lines().back().rfind("ApplyPortraitSettings;", 0), 0u) << Lines().back();
}

// ---- the crest ------------------------------------------------------------------------------------------

TEST_F(SetupsPanelsTest, RandomCrestsMatchTheirColoursAndNeverRepeatAColourIndex) {
  // Primary colour 3 suggests the pair (7, 12); the others suggest (0, 0).
  ClientSharedUISetup* shared = Client::Instance().SharedUISettings();
  ASSERT_NE(shared, nullptr);
  // The suggested colours belong to settings shared by the whole client, so they are kept here and
  // put back at the end for the tests that follow.
  const std::vector<engine::Vector2> kept = shared->CrestRandomColours;
  // The pair (0, 0) cannot be taken as it stands, because the emblem's colour would equal the
  // secondary one. The panel has to move away from it, which is what the checks on unequal indexes
  // exercise.
  shared->CrestRandomColours.assign(16, engine::Vector2{0, 0});
  shared->CrestRandomColours[3] = {7, 12};
  ClientRealm::AvatarCrestConfig() = CrestConfig::CreateDefaultSetup();
  Open(Tab::Crest);
  auto* crest = panels->GetPanelAs<CrestSetupPanel>(T::CrestSetupPanel);
  ASSERT_NE(crest, nullptr);
  EXPECT_EQ(Group()->HeaderTitle(), Localize(L::CR_Title));
  EXPECT_EQ(crest->Modifier(CA::Emblem)->Lowest(), -1);
  EXPECT_EQ(crest->Modifier(CA::Layout)->Lowest(), 0);
  bool sawPrimaryThree = false;
  // With 16 primary colours drawn equally often, the chance that 3 is missing from 200 rounds is
  // (15/16)^200, about 1 in 400,000.
  for (int round = 0; round < 200; ++round) {
    crest->OnRandomClicked();
    const std::vector<int32_t> s = crest->Selection();
    const int32_t primary = s[1], secondary = s[2], emblem = s[3], emblemColour = s[4], layout = s[5];
    EXPECT_NE(secondary, primary);
    EXPECT_NE(emblemColour, primary);
    EXPECT_NE(emblemColour, secondary);
    // The rule goes by index alone: emblem and layout have their own lists of choices, yet their
    // numbers must differ from both crest colours as well.
    for (int32_t colour : {primary, secondary}) {
      EXPECT_NE(emblem, colour);
      EXPECT_NE(layout, colour);
    }
    if (primary == 3) {
      sawPrimaryThree = true;
      // 7 and 12 differ from 3 and from each other, so here the suggestion breaks no rule and must
      // be used unchanged.
      EXPECT_EQ(secondary, 7);
      EXPECT_EQ(emblemColour, 12);
    }
  }
  EXPECT_TRUE(sawPrimaryThree);
  shared->CrestRandomColours = kept;
}

TEST_F(SetupsPanelsTest, ThePreviewShapeRedrawsAndResizesAndConfirmAlwaysSends) {
  ClientRealm::AvatarCrestConfig() = CrestConfig::CreateDefaultSetup();
  Open(Tab::Crest);
  auto* crest = panels->GetPanelAs<CrestSetupPanel>(T::CrestSetupPanel);
  EXPECT_EQ(CrestSetupPanel::CompositeImageSize(400), 270);
  // Discard offers itself only for a changed selection, and takes the change back.
  EXPECT_FALSE(Enabled(*crest, "Discard"));
  // Taken right after opening, so it is the stored crest that Discard has to bring back.
  const std::vector<int32_t> saved = crest->Selection();
  Click(*crest, "Modifiers/Layout/Next");
  Frames(1, 0.05);
  EXPECT_NE(crest->Selection(), saved);
  EXPECT_TRUE(Enabled(*crest, "Discard"));
  Click(*crest, "Discard");
  Frames(1, 0.05);
  EXPECT_EQ(crest->Selection(), saved);
  EXPECT_FALSE(Enabled(*crest, "Discard"));
  // The count is compared with its value at this point because the opening and the clicks above
  // have already caused redraws.
  const int32_t before = crest->RedrawCount();
  Click(*crest, "KiteShield");
  Frames(1, 0.05);
  EXPECT_EQ(crest->RedrawCount(), before + 1);
  ASSERT_FALSE(crests.Drawn.empty());
  EXPECT_EQ(crests.Drawn.back().first, CrestPreviewType::KiteShield);
  Frames(1, 0.05);
  // A frame without a change must not compose the crest again; the redraw follows the change and
  // not the frame.
  EXPECT_EQ(crest->RedrawCount(), before + 1) << "no change, no redraw";
  const size_t lines = Lines().size();
  Click(*crest, "Confirm");
  // The selection is back at the saved crest, and yet both lines are sent: the acceptance of the
  // unlocked reward first, then the crest itself.
  ASSERT_EQ(Lines().size(), lines + 2);
  EXPECT_EQ(Lines()[lines], "UnlockRewardsAccepted;CrestSetup");
  EXPECT_EQ(Lines()[lines + 1], "ApplyCrestSettings;" + CrestConfig::Serialize(CrestConfig::CreateDefaultSetup()));
}

TEST_F(SetupsPanelsTest, AFirstCrestIsOfferedAndTheGroupMustBeClosedThroughItsButtons) {
  // The flag is set before the tab opens, since the offer is sent and the tabs are hidden as part
  // of opening.
  Avatar().SetInitialCrestSelection(true);
  ClientRealm::AvatarCrestConfig() = CrestConfig::CreateDefaultSetup();
  Open(Tab::Crest);
  auto* crest = panels->GetPanelAs<CrestSetupPanel>(T::CrestSetupPanel);
  EXPECT_TRUE(crest->IsInitialSetup());
  EXPECT_NE(std::find(Lines().begin(), Lines().end(), "UnlockRewardsOffered;CrestSetup"), Lines().end());
  // A first crest has to be settled through the panel's buttons, so the ways around them are taken
  // away: the tabs go, and Discard is absent because there is no earlier crest to return to.
  EXPECT_TRUE(Group()->UserMustClose());
  EXPECT_FALSE(Shown(*crest, "Discard"));
  EXPECT_FALSE(Shown(*Group(), "Tab0"));
}

// ---- pictures -------------------------------------------------------------------------------------------

// Each tab as the group shows it, the portrait and crest drawn by the real
// compositors from the shipped layers.
TEST_F(SetupsPanelsTest, PictureOfEveryTab) {
  if (!ui().can_render()) GTEST_SKIP() << "no renderer";
  PortraitGenerator realPortraits;
  CrestGenerator realCrests;
  // The generators get the shared settings before the panels can ask them to draw. They take the
  // place of the doubles, as the kept pictures show real portraits and crests.
  realPortraits.UseSettings(Client::Instance().SharedUISettings());
  realCrests.UseSettings(Client::Instance().SharedUISettings());
  ClientServices::Get().Portraits.Use(realPortraits);
  ClientServices::Get().Crests.Use(realCrests);
  Config().AddPowerToAssignedPowers(std::make_unique<::MilitaryConfig::PowerConfig>(P::LastStand, 2));
  // The middle slot is left empty so that the picture shows filled and empty slots side by side.
  Config().AddPowerToAssignedPowers(std::make_unique<::MilitaryConfig::PowerConfig>(P::None, 0));
  Config().AddPowerToAssignedPowers(std::make_unique<::MilitaryConfig::PowerConfig>(P::WarCry, 1));
  ClientRealm::AvatarPortraitConfig() = PortraitConfig::CreateDefaultSetup(true);
  ClientRealm::AvatarCrestConfig() = CrestConfig::CreateDefaultSetup();
  for (const auto& [tab, name] : std::vector<std::pair<Tab, std::string>>{
           {Tab::Army, "setups_army"}, {Tab::Power, "setups_powers"}, {Tab::Portrait, "setups_portrait"},
           {Tab::Crest, "setups_crest"}}) {
    Open(tab);
    if (tab == Tab::Power) {
      // Chooses last stand, so the picture includes its description and rank lines and not just
      // the request to select a power.
      Click(*panels->GetPanelAs<PowerSetupPanel>(T::PowerSetupPanel), "1LeftPanel/Grid/Item6");
      Frames(1, 0.05);
    }
    framework_test::ExpectMatchesKeptPicture(ui().render(), name);
    panels->HideCurrentPanel(false);
    // The group must be gone before the next round, because Open starts it afresh for each tab.
    Frames(6, 0.1);
  }
  // The name entry after a first portrait.
  PortraitSetupPanel::LastAppliedSettings() = PortraitConfig::CreateDefaultSetup(true);
  // The name panel is reached directly here. The settings assigned just above take the place of
  // the portrait a player would have confirmed before it.
  ASSERT_TRUE(panels->TryShowNameSetupPanel());
  Frames(6, 0.1);
  panels->GetPanelAs<NameSetupPanel>(T::NameSetupPanel)->Input()->set_value("Aldric");
  Frames(1, 0.05);
  framework_test::ExpectMatchesKeptPicture(ui().render(), "setups_name");
  panels->HideCurrentPanel(false);
  Frames(4, 0.1);
  // Leaves no kept portrait behind, since the settings outlive this test.
  PortraitSetupPanel::LastAppliedSettings().reset();
}

}  // namespace
}  // namespace realm_ui_test
