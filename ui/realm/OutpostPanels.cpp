/*
 * Runs the client's panels for the outpost event, from the hub and the ticket purchase to the
 * cargo hold, the leaderboard and the closing notice. They read one shared VikingOutpostDetails
 * record from ClientRealmState, which may be absent, so each reader checks for null before using
 * it. Clicks do not edit that record: they send orders to the realm state or open another panel,
 * and the hub, cargo hold and corner panel pick up a changed record in their frame step. Shipment
 * requirements go through UIOutpostShipmentDisplay, whose made rows must be destroyed when a panel
 * hides. Crests and portraits are drawn into render textures kept in each panel's m_textures and
 * released with it.
 */
#include "ui/realm/OutpostPanels.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>

#include "base/CompositeFormat.h"
#include "engine/core/time.h"
#include "engine/ui/controls.h"
#include "engine/ui/label.h"
#include "engine/ui/sprite.h"
#include "realm/client/ClientRealm.h"
#include "realm/client/ClientRealmState.h"
#include "realm/model/AvatarSettings.h"
#include "shell/ClientServices.h"
#include "tuning/BattleSystemSetup.h"
#include "tuning/CrestConfig.h"
#include "ui/framework/Localize.h"
#include "ui/framework/PanelNodes.h"
#include "ui/framework/RenderTextureWidgets.h"
#include "ui/framework/UIGridExtended.h"
#include "ui/panels/GamePanelManager.h"
#include "ui/realm/IconTypeInfo.h"
#include "ui/realm/UIManager.h"

namespace ZarizadirEzoder {

namespace {

using L = LocalizedStringID;
using PanelNodes::ComponentAt;
using PanelNodes::Find;
using PanelNodes::SetText;
using PanelNodes::ShowNode;
using VorudizovEdade::RealmClientOrderType;
constexpr float kPi = 3.14159265358979f;
constexpr const char* kBackSprite = "RE_menu_button_back";
constexpr const char* kCancelSprite = "RE_panel_cancel_button";
const engine::Color kShortColour{0.5f, 0.5f, 0.5f, 1};

std::string Dynamic(float seconds) { return UIManager::FormatTimePartial(seconds, TimeHelpers::TimeFormat::Dynamic); }

std::string Formatted(L id, const std::string& argument) {
  return ::StringFormat(Localize(id), argument);
}

// Null when there is no state, no tuning or no outpost section in it, so callers need only one
// check.
const BattleSystemSetup::OutpostSetup* OutpostTuning(const ClientRealmState* state) {
  const BattleSystemSetup* tuning = state ? state->BattleSystemSettings() : nullptr;
  return tuning ? tuning->OutpostSettings.get() : nullptr;
}

// The negative test comes before the cast to size_t, which would otherwise turn -1 into a huge
// index. The result can also be null when the slot for the map is empty.
const BattleSystemSetup::OutpostSetup::OutpostMapSetup* MapSetup(const ClientRealmState* state, int32_t mapIndex) {
  const BattleSystemSetup::OutpostSetup* outposts = OutpostTuning(state);
  if (!outposts || !outposts->MapSetups || mapIndex < 0) return nullptr;
  const auto& maps = *outposts->MapSetups;
  return static_cast<size_t>(mapIndex) < maps.size() ? maps[static_cast<size_t>(mapIndex)].get() : nullptr;
}

// An unknown map and a map without a name both give an empty string, which the callers then format
// into their texts.
std::string MapName(const ClientRealmState* state, int32_t mapIndex) {
  const auto* map = MapSetup(state, mapIndex);
  return map ? map->MapName.value_or(std::string()) : std::string();
}

// Touches the button only when its state really changes, so the frame steps can call this every
// frame without setting the same state again and again.
void SetEnabled(engine::ui::Button* button, bool enabled) {
  if (button && button->is_enabled() != enabled) button->set_enabled(enabled);
}

// Picks the back arrow when leaving leads to another panel and the cancel cross when it just
// closes. A missing sprite node is skipped.
void SetExitSprite(engine::Transform* root, std::string_view node, bool back) {
  if (auto* sprite = ComponentAt<engine::ui::Sprite>(root, node)) sprite->set_sprite_name(back ? kBackSprite : kCancelSprite);
}

// The waiting icon turns once in four seconds of real time.
void TurnWaitingIcon(engine::Transform* root) {
  engine::Transform* icon = Find(root, "WaitingIcon");
  if (!icon) return;
  // The remainder runs from 0 up to 4 and is scaled to degrees: at 5 seconds it is 1, which gives
  // 90 degrees, and at 8 seconds it is 0 again, so the turn has no visible jump.
  const float turns = std::fmod(static_cast<float>(engine::Time::real_time()), 4.0f);
  icon->set_local_euler_angles({0, 0, turns * 90.0f});
}

// A render texture of the widget's size drawn by `draw`, shown on the widget.
std::shared_ptr<IRenderTexture> DrawOnto(engine::ui::TextureWidget* widget, const char* name,
                                         const std::function<void(IRenderTexture&)>& draw) {
  // The texture takes its size from the widget, so without a widget there is nothing to make.
  // Drawing comes before Show, so the widget gets a finished picture, and a null result tells the
  // caller that no texture exists.
  if (!widget) return nullptr;
  std::shared_ptr<IRenderTexture> texture =
      ClientServices::Get().Graphics->CreateRenderTexture(widget->width(), widget->height());
  if (!texture) return nullptr;
  texture->SetName(name);
  draw(*texture);
  RenderTextureWidgets::Show(widget, texture);
  return texture;
}

void RenderCrest(IRenderTexture& target, const std::vector<int32_t>& attributes) {
  ClientServices::Get().Crests->RenderCrest(target, attributes, CrestPreviewType::RoundShield);
}

// Returns a copy of the values because the config they come from is a local that ends with this
// call. A config without values gives an empty list.
std::vector<int32_t> BlackCrest() {
  const CrestConfig black = CrestConfig::CreateBlackSetup();
  return black.AttributeValues ? *black.AttributeValues : std::vector<int32_t>();
}

// The name is the key by which ShownStandings finds the player's own entry. Without an avatar it
// is empty.
std::string PlayerName(const ClientRealmState* state) {
  const VorudizovEdade::AvatarSettings* avatar = state ? state->AvatarSettings() : nullptr;
  return avatar ? avatar->Name : std::string();
}

}  // namespace

// ---- the shipment display ------------------------------------------------------------------------------------

UIOutpostShipmentDisplay::UIOutpostShipmentDisplay(engine::Transform* root) : m_rootTransform(root) {
  // The display works on the first grid found below the root. With a null root or no grid m_grid
  // stays null, and Populate then returns an empty map.
  if (UIGridExtended* grid = root ? root->scene_object()->find_component_below<UIGridExtended>(true) : nullptr)
    m_grid = grid->transform();
  if (m_grid && m_grid->child_count() > 0) {
    // Child 0 of the grid is reserved as the hidden template that new rows are copied from.
    // Populate relies on this and starts its rows at child 1.
    m_gridItemTemplate = engine::Handle<engine::Transform>(m_grid->get_child(0));
    ShowNode(m_gridItemTemplate.get(), false);
  }
}

UIOutpostShipmentDisplay::UIOutpostShipmentDisplay(engine::Transform* root, const VorudizovEdade::ConstructionCost& cost)
    : UIOutpostShipmentDisplay(root) {
  Populate(cost);
}

// Shows one row per resource of the cost, reusing the grid's existing children before copying the
// template. That makes it cheap enough for the cargo hold to call every frame. The returned map is
// the member itself, so the next Populate or Destroy empties it under anyone still holding the
// reference.
const std::map<ResourceType, engine::Handle<engine::Transform>>& UIOutpostShipmentDisplay::Populate(
    const VorudizovEdade::ConstructionCost& cost) {
  engine::Transform* templ = m_gridItemTemplate.get();
  m_createdItems.clear();
  if (!m_grid || !templ) return m_createdItems;
  const auto pairs = cost.Items();
  for (size_t k = 0; k < pairs.size(); ++k) {
    const auto [resource, amount] = pairs[k];
    // Row k sits at child k + 1 because child 0 is the template. A null child means the grid has
    // run out of rows and one must be made.
    engine::Transform* row = m_grid->get_child(static_cast<int>(k) + 1);
    if (!row) {
      engine::SceneObject* copy = engine::instantiate(*templ->scene_object(), m_grid);
      if (!copy) break;
      row = &copy->transform();
      // Only rows made here are recorded, so Destroy leaves alone the children that the panel's
      // layout brought with it.
      m_madeRows.emplace_back(row);
    }
    m_createdItems[resource] = engine::Handle<engine::Transform>(row);
    if (auto* icon = ComponentAt<engine::ui::Sprite>(row, "Icon"))
      icon->set_sprite_name(IconTypeInfo::GetIconSpriteName(resource));
    SetText(ComponentAt<engine::ui::Label>(row, "Amount"), std::to_string(amount));
    ShowNode(row, true);
  }
  // Hides rows left over from a longer cost. With two resources and five children, children 1 and
  // 2 stay visible and 3 and 4 are hidden; the template at 0 is not touched.
  for (int i = std::max(1, static_cast<int>(pairs.size()) + 1); i < m_grid->child_count(); ++i)
    ShowNode(m_grid->get_child(i), false);
  // Has to follow the showing and hiding above, so that the grid is laid out with the final set of
  // rows.
  if (auto* grid = m_grid->scene_object()->get_component<UIGridExtended>()) grid->Reposition();
  return m_createdItems;
}

// Removes the rows this display made and keeps the template, so a later Populate can build them
// again. The handles are checked first because a row may already have gone together with its
// parent.
void UIOutpostShipmentDisplay::Destroy() {
  for (auto& row : m_madeRows)
    if (engine::Transform* node = row.get(); node && node != m_gridItemTemplate.get())
      engine::destroy_now(node->scene_object());
  m_madeRows.clear();
  m_createdItems.clear();
}

// The product is taken in 64 bits because it can outgrow 32 before the division: 35 % of 100000000
// is 3500000000 on the way, yet the result 35000000 fits.
int32_t OutpostReward(int32_t percentage, int32_t shipCost) {
  // In whole numbers: 250 at 15 % is 37 (37.5 cut).
  return static_cast<int32_t>(static_cast<int64_t>(percentage) * shipCost / 100);
}

// ---- the hub -------------------------------------------------------------------------------------------------

VikingOutpostsPanel::VikingOutpostsPanel(GamePanelManager& manager)
    : GamePanel(manager, GamePanelType::VikingOutpostsPanel), m_manager(manager) {
  SetTitle(L::Outpost_Title);
  engine::Transform* root = Transform();
  InitialiseLabel("ObjectiveBase/Title", L::Kings_Path_Header_Objective);
  InitialiseLabel("OutpostSection/TitleBase/Title", L::Outpost_Header_CurrentOutpost);
  InitialiseLabel("NextOutpostSection/TitleBase/Title", L::Outpost_Header_NextOutpost);
  InitialiseLabel("NextOutpostSection/JoinButton/Label", L::Outpost_Action_Join);
  InitialiseLabel("PreviousWinnerSection/TitleBase/Title", L::Outpost_Header_Pathfinder);
  InitialiseLabel("GoToOutpostButton/Label", L::Outpost_Action_GoToOutpost);
  m_currentDetailsButton = InitialiseButton(
      "OutpostSection/DetailsButton", [this](engine::SceneObject& b) { OnCurrentDetailsClicked(b); },
      [this](engine::SceneObject& b) { OnNotAvailableClicked(b); }, std::nullopt);
  InitialiseLabel("OutpostSection/DetailsButton/Label", L::Heroes_Action_Details);
  m_previousDetailsButton = InitialiseButton(
      "PreviousWinnerSection/DetailsButton", [this](engine::SceneObject& b) { OnPreviousDetailsClicked(b); },
      [this](engine::SceneObject& b) { OnPreviousDetailsDisabledClicked(b); }, std::nullopt);
  InitialiseLabel("PreviousWinnerSection/DetailsButton/Label", L::Heroes_Action_Details);
  InitialiseButton("JoinButton", [this](engine::SceneObject& b) { OnJoinClicked(b); }, nullptr, std::nullopt);
  // The button is looked for inside its section first and then directly under the root. The node,
  // not the button component, is kept because it is shown, hidden and highlighted as a whole.
  m_joinButton = Find(root, "NextOutpostSection/JoinButton");
  if (!m_joinButton) m_joinButton = Find(root, "JoinButton");
  m_goToOutpostButton = InitialiseButton(
      "GoToOutpostButton", [this](engine::SceneObject& b) { OnGoToOutpostClicked(b); },
      [this](engine::SceneObject& b) { OnNotAvailableClicked(b); }, std::nullopt);
  InitialiseButton("ExitOrBack", [this](engine::SceneObject& b) { OnExitClicked(b); }, nullptr, std::nullopt);
}

// Textures still held when the panel is destroyed without a Hide before it are released here.
VikingOutpostsPanel::~VikingOutpostsPanel() { m_textures.Destroy(); }

bool VikingOutpostsPanel::SetupFrom(const GamePanelInitialiser& initialiser) {
  // An initialiser of another type leaves the flag as it was, and the setup still counts as
  // successful.
  if (const auto* own = dynamic_cast<const VikingOutpostsPanelInitialiser*>(&initialiser))
    ReturnToBattlesPanel = own->m_returnToBattlesPanel;
  return true;
}

void VikingOutpostsPanel::Show(bool fade) {
  GamePanel::Show(fade);
  // Forgets what the last showing had drawn. The exit sprite is set again when the record is next
  // seen, the previous winner is redrawn even if the name is the same, and the poll timer starts
  // out as due.
  m_recordSeen = false;
  m_previousWinnerName.reset();
  m_nextOutpostPollSeconds = 0;
  // Asks for a fresh record on each showing. Until one arrives, the frame step works with whatever
  // record the state already holds, or shows the waiting section.
  if (::ZarizadirEzoder::ClientRealmState* state = ClientRealmState())
    state->SendOrder(RealmClientOrderType::UpdateVikingOutpostDetails);
}

// The winner's pictures live only while the panel is shown. Show resets m_previousWinnerName,
// which is what makes UpdatePreviousWinner draw them again.
void VikingOutpostsPanel::Hide(bool fade) {
  GamePanel::Hide(fade);
  ReleasePreviousWinnerTextures();
}

void VikingOutpostsPanel::ReleasePreviousWinnerTextures() {
  // The widgets let go of the textures before these are destroyed, so neither is left showing a
  // texture that no longer exists.
  RenderTextureWidgets::Clear(GetTexture("PreviousWinnerSection/PortraitImage"));
  RenderTextureWidgets::Clear(GetTexture("PreviousWinnerSection/CrestImage"));
  m_textures.DestroyTexture(m_portraitTexture);
  m_textures.DestroyTexture(m_crestTexture);
  m_portraitTexture = nullptr;
  // The pointers are cleared because UpdatePreviousWinner passes them to DestroyTexture again on
  // the next showing.
  m_crestTexture = nullptr;
}

// Redraws the hub from the current record each frame. Exactly one of the main and updating
// sections is visible, depending on whether a record exists, and the labels and buttons are
// updated in both cases so that old values do not linger.
void VikingOutpostsPanel::PanelFrameStepUpdate(float deltaTime) {
  GamePanel::PanelFrameStepUpdate(deltaTime);
  ::ZarizadirEzoder::ClientRealmState* state = ClientRealmState();
  const ::VikingOutpostDetails* details = state ? state->OutpostDetails() : nullptr;
  engine::Transform* root = Transform();
  ShowNode(Find(root, "MainSection"), details != nullptr);
  ShowNode(Find(root, "UpdatingSection"), details == nullptr);
  if (!details) TurnWaitingIcon(root);
  // Set only on the first frame that has a record after a Show, not on every frame. The sprite
  // depends on ReturnToBattlesPanel, which decides where the exit button leads.
  if (details && !m_recordSeen) SetExitSprite(root, "ExitOrBack", ReturnToBattlesPanel);
  m_recordSeen = details != nullptr;

  UpdateLabels(details);
  UpdateButtons(details);
  if (details) UpdatePreviousWinner(*details);
  m_textures.FramestepUpdate(false);

  // Once the outpost has ended, the panel keeps asking for the next one. The timer starts at 0, so
  // the first such frame sends an order and the following ones wait NextOutpostPollInterval
  // seconds each. A non-null record implies a non-null state here.
  if (details && details->HasEnded()) {
    m_nextOutpostPollSeconds -= deltaTime;
    if (m_nextOutpostPollSeconds <= 0) {
      m_nextOutpostPollSeconds = NextOutpostPollInterval;
      state->SendOrder(RealmClientOrderType::UpdateVikingOutpostDetails);
    }
  }
}

// Builds all three texts from scratch and writes them even when they are empty, so a missing
// record clears the labels. The timer gets text only when the player holds a ticket and the next
// outpost has time left to wait; otherwise the message stands alone.
void VikingOutpostsPanel::UpdateLabels(const ::VikingOutpostDetails* details) {
  std::string objective, message, timer;
  if (details) {
    const float remaining = details->RemainingSeconds();
    // Availability is tested before the time left, so an outpost the player cannot visit gives the
    // general instruction and not the expired text.
    if (!details->HasOutpostAvailable())
      objective = Localize(L::Outpost_Description_MakeShipment);
    else if (remaining > 0)
      objective = Formatted(L::Outpost_Description_MakeShipment_Active, Dynamic(remaining));
    else
      objective = Localize(L::Outpost_Description_Outpost_Expired);
    if (details->HasTicket) {
      const float next = details->NextRemainingSeconds();
      if (next > 0) {
        message = Localize(L::Outpost_Description_NextOutpostTime);
        timer = Dynamic(next);
      } else {
        message = Localize(L::Outpost_Description_NextOutpostSoon);
      }
    } else {
      message = Localize(L::Outpost_Description_BuyTicket);
    }
  }
  SetText(GetLabel("ObjectiveBase/Text"), objective);
  SetText(GetLabel("NextOutpostSection/MapFrame/Text"), message);
  SetText(GetLabel("Timer"), timer);
}

// Without a record the join button is hidden and the rest are disabled. A ticket hides the join
// button, and OnNotAvailableClicked reads that visibility to choose its message.
void VikingOutpostsPanel::UpdateButtons(const ::VikingOutpostDetails* details) {
  ShowNode(m_joinButton, details && !details->HasTicket);
  SetEnabled(m_goToOutpostButton, details && details->HasOutpostAvailable());
  SetEnabled(m_currentDetailsButton, details != nullptr);
  SetEnabled(m_previousDetailsButton, details && details->PreviousOutpostResults);
}

void VikingOutpostsPanel::UpdatePreviousWinner(const ::VikingOutpostDetails& details) {
  // Two levels can be missing: there may be no previous outpost at all, or one whose standings
  // have no top player. The texts and pictures below treat these cases separately.
  const ::VikingOutpostDetails* previous = details.PreviousOutpostResults.get();
  const VikingOutpostPlayerDetails* top = previous ? previous->TopOutpostDetails() : nullptr;
  const std::string name = top ? top->Name : std::string();
  // The name serves as the key for redrawing, which keeps the costly pictures from being made each
  // frame. The member is optional so that an empty name that was already drawn differs from
  // nothing drawn since the last Show.
  if (m_previousWinnerName && *m_previousWinnerName == name) return;
  engine::Transform* section = Find(Transform(), "PreviousWinnerSection");
  SetText(GetLabel("Details/Name", section), previous ? name : Localize(L::Portrait_None));
  SetText(GetLabel("Details/ActionDesc", section),
          top ? Formatted(L::Outpost_Description_Score, std::to_string(top->ActionCount)) : std::string());
  ShowNode(Find(section, "PortraitImage"), previous != nullptr);
  ShowNode(Find(section, "EmptyPortraitImage"), previous == nullptr);

  m_textures.DestroyTexture(m_crestTexture);
  // A winner gives its own crest, a previous outpost without a winner gives an empty attribute
  // list, and no previous outpost at all gives the black crest.
  const std::vector<int32_t> crest = top ? top->CrestAttributes : previous ? std::vector<int32_t>() : BlackCrest();
  engine::ui::TextureWidget* crestImage = GetTexture("CrestImage", section);
  // The callback holds its own copies of the widget pointer and the attributes, so it does not
  // depend on this method's locals when it runs.
  m_crestTexture = m_textures.CreateTexture([crestImage, crest] {
    return DrawOnto(crestImage, "OutpostPreviousWinnerCrest", [&](IRenderTexture& t) { RenderCrest(t, crest); });
  });
  m_textures.DestroyTexture(m_portraitTexture);
  // Cleared before the test below, because without a previous outpost no new portrait is made and
  // the old pointer would remain.
  m_portraitTexture = nullptr;
  if (previous) {
    const std::vector<int32_t> portrait = top ? top->PortraitAttributes : std::vector<int32_t>();
    engine::ui::TextureWidget* portraitImage = GetTexture("PortraitImage", section);
    m_portraitTexture = m_textures.CreateTexture([portraitImage, portrait] {
      return DrawOnto(portraitImage, "OutpostPreviousWinnerPortrait",
                      [&](IRenderTexture& t) { ClientServices::Get().Portraits->RenderPortrait(t, portrait); });
    });
  }
  // Stored last, once everything for this name has been set up; from then on the early return
  // above skips the work.
  m_previousWinnerName = name;
}

void VikingOutpostsPanel::OnJoinClicked(engine::SceneObject&) {
  Hide(false);
  m_manager.TryShowJoinOutpostPanel();
}

void VikingOutpostsPanel::OnGoToOutpostClicked(engine::SceneObject&) {
  Hide(false);
  if (::ZarizadirEzoder::ClientRealmState* state = ClientRealmState()) state->IssueVisitOutpostOrder();
}

// Shared by the disabled go-to and details buttons. If the join button is visible, the player
// lacks a ticket, so it is pointed out and highlighted. Otherwise the message gives the time to
// the next outpost, and without a record nothing is said.
void VikingOutpostsPanel::OnNotAvailableClicked(engine::SceneObject&) {
  const ::ZarizadirEzoder::ClientRealmState* state = ClientRealmState();
  const ::VikingOutpostDetails* details = state ? state->OutpostDetails() : nullptr;
  if (m_joinButton && m_joinButton->scene_object()->active_in_tree()) {
    m_manager.ShowMessage(Localize(L::VikingOutposts_NotJoined), false, 0, false);
    m_manager.HighlightWidget(*m_joinButton->scene_object(), true, FlashJoinTime,
                              static_cast<float>(engine::Time::real_time()), FlashJoinCycleTime);
  } else if (details) {
    m_manager.ShowMessage(Formatted(L::VikingOutposts_InProgress, Dynamic(details->NextRemainingSeconds())), false, 0,
                          false);
  }
}

void VikingOutpostsPanel::OnCurrentDetailsClicked(engine::SceneObject&) {
  HideCurrentPanel();
  m_manager.TryShowOutpostLeaderboardPanel(false, true);
}

// Differs from the current details only in the first argument, which asks the leaderboard for the
// previous outpost.
void VikingOutpostsPanel::OnPreviousDetailsClicked(engine::SceneObject&) {
  HideCurrentPanel();
  m_manager.TryShowOutpostLeaderboardPanel(true, true);
}

void VikingOutpostsPanel::OnPreviousDetailsDisabledClicked(engine::SceneObject&) {
  m_manager.ShowMessage(Localize(L::VikingOutposts_NoPrevious), false, 0, false);
}

// The battle type panel opens only when the initialiser asked for a return to it; otherwise the
// hub simply closes.
void VikingOutpostsPanel::OnExitClicked(engine::SceneObject&) {
  HideCurrentPanel();
  if (ReturnToBattlesPanel) m_manager.TryShowBattleTypePanel();
}

// ---- joining -------------------------------------------------------------------------------------------------

namespace {

// The index into these arrays is the ship type. It also indexes the map's ShipCosts and goes to
// the server in the buy order, so the entries cannot be reordered on their own.
constexpr std::array<const char*, JoinOutpostPanel::ShipTypes> kShipSections{"Longship", "SmallFleet", "LargeFleet"};
constexpr std::array<L, JoinOutpostPanel::ShipTypes> kShipTitles{L::Outpost_Header_Longship, L::Outpost_Header_SmallFleet,
                                                                 L::Outpost_Header_LargeFleet};
// The index of a placing is also its index in the tuning's RewardPercentages, so the nodes, the
// titles and that list must keep the same order.
constexpr std::array<const char*, JoinOutpostPanel::Placings> kPlacings{"First", "Second", "Third", "Top10", "Top35"};
constexpr std::array<L, JoinOutpostPanel::Placings> kPlacingTitles{
    L::Outpost_Position_First, L::Outpost_Position_Second, L::Outpost_Position_Third, L::Outpost_Position_Top10,
    L::Outpost_Position_Top35};

}  // namespace

JoinOutpostPanel::JoinOutpostPanel(GamePanelManager& manager)
    : GamePanel(manager, GamePanelType::JoinOutpostPanel), m_manager(manager) {
  SetTitle(L::Outpost_Header_NextOutpost);
  for (int32_t i = 0; i < ShipTypes; ++i) {
    engine::Transform* section = Find(Transform(), kShipSections[i]);
    InitialiseLabel("TitleBase/Title", kShipTitles[i], section);
    InitialiseLabel("RewardsBase/Title", L::Outpost_Header_Rewards, section);
    for (int32_t m = 0; m < Placings; ++m)
      InitialiseLabel(std::string("Rewards/") + kPlacings[m], kPlacingTitles[m], section);
    // Pushed in ship type order, so that m_buyButtons[i] belongs to type i. The callbacks capture
    // i by value, because the loop variable is gone by the time of a click.
    m_buyButtons.push_back(InitialiseButton(
        "BuyButton", [this, i](engine::SceneObject&) { OnBuyClicked(i); },
        [this, i](engine::SceneObject& b) { OnBuyDisabledClicked(b, i); }, std::nullopt, 0, section));
  }
  InitialiseButton("Back", [this](engine::SceneObject& b) { OnBackClicked(b); }, nullptr, std::nullopt);
}

// The price depends on the map of the current record. It is 0 when the record, its map tuning or
// the entry is missing, and a negative type also gives 0, since the cast makes it larger than any
// list.
int32_t JoinOutpostPanel::ShipCost(int32_t shipType) const {
  const ::ZarizadirEzoder::ClientRealmState* state = ClientRealmState();
  const ::VikingOutpostDetails* details = state ? state->OutpostDetails() : nullptr;
  const auto* map = details ? MapSetup(state, details->MapIndex) : nullptr;
  if (!map || !map->ShipCosts || static_cast<size_t>(shipType) >= map->ShipCosts->size()) return 0;
  return (*map->ShipCosts)[static_cast<size_t>(shipType)];
}

void JoinOutpostPanel::Show(bool fade) {
  GamePanel::Show(fade);
  Setup();
}

// Writes the prices and rewards once per showing; the frame step afterwards only switches the
// buttons.
void JoinOutpostPanel::Setup() {
  const BattleSystemSetup::OutpostSetup* outposts = OutpostTuning(ClientRealmState());
  for (int32_t i = 0; i < ShipTypes; ++i) {
    engine::Transform* section = Find(Transform(), kShipSections[i]);
    const int32_t cost = ShipCost(i);
    for (int32_t m = 0; m < Placings; ++m) {
      engine::Transform* placing = Find(section, std::string("Rewards/") + kPlacings[m]);
      // The amount label is the first child of the placing's node, while the node itself carries
      // the title.
      engine::Transform* value = placing ? placing->get_child(0) : nullptr;
      // A missing percentage counts as 0. With a price of 200 and a percentage of 50, the label
      // would read 100 gold.
      const int32_t percentage = outposts && outposts->RewardPercentages &&
                                         static_cast<size_t>(m) < outposts->RewardPercentages->size()
                                     ? (*outposts->RewardPercentages)[static_cast<size_t>(m)]
                                     : 0;
      if (value)
        SetText(value->scene_object()->get_component<engine::ui::Label>(),
                std::to_string(OutpostReward(percentage, cost)) + " <Gold2>");
    }
    SetText(GetLabel("BuyButton/Label", section),
            Localize(L::Outpost_Action_Buy) + "\n" + std::to_string(cost) + " <GOLD>");
  }
}

void JoinOutpostPanel::PanelFrameStepUpdate(float deltaTime) {
  GamePanel::PanelFrameStepUpdate(deltaTime);
  const ::ZarizadirEzoder::ClientRealmState* state = ClientRealmState();
  const ::VikingOutpostDetails* details = state ? state->OutpostDetails() : nullptr;
  for (int32_t i = 0; i < ShipTypes; ++i) {
    bool enabled = false;
    // A player who already has a ticket cannot buy another, so all the buttons stay off until a
    // record without one arrives. No record also leaves them off.
    if (details && !details->HasTicket) {
      // The price fills the first amount of the cost and the other six are zero, so CanAfford
      // tests this one resource. The state is known to be non-null because the record came from
      // it.
      const VorudizovEdade::ConstructionCost gold(ShipCost(i), 0, 0, 0, 0, 0, 0);
      enabled = state->CanAfford(&gold);
    }
    SetEnabled(m_buyButtons[static_cast<size_t>(i)], enabled);
  }
}

void JoinOutpostPanel::OnBuyClicked(int32_t shipType) {
  // The ticket shows once the server's next record carries it.
  if (::ZarizadirEzoder::ClientRealmState* state = ClientRealmState()) state->IssueVikingOutpostBuyInOrder(shipType);
  Hide(false);
  m_manager.TryShowPanel(GamePanelType::VikingOutpostsPanel);
}

void JoinOutpostPanel::OnBuyDisabledClicked(engine::SceneObject& button, int32_t shipType) {
  ShowInsufficientResourcesMessage(&button, ShipCost(shipType), false);
}

void JoinOutpostPanel::OnBackClicked(engine::SceneObject&) {
  Hide(false);
  m_manager.TryShowPanel(GamePanelType::VikingOutpostsPanel);
}

// ---- the cargo hold ------------------------------------------------------------------------------------------

OutpostCargoPanel::OutpostCargoPanel(GamePanelManager& manager)
    : GamePanel(manager, GamePanelType::OutpostCargoPanel),
      m_manager(manager),
      m_shipmentDisplay(Find(Transform(), "Shipment/Resources")) {
  SetTitle(L::Outpost_Title_CargoHold);
  InitialiseLabel("Message", L::AdvInfoPanel_Description_VikingOutpost);
  InitialiseLabel("Shipment/Title", L::Outpost_Header_ShipmentRequirement);
  InitialiseLabel("ShipmentsMade/Title", L::Outpost_Header_ShipmentsMade);
  m_shipmentsLabel = GetLabel("ShipmentsMade/Amount");
  m_makeShipmentButton = InitialiseButton(
      "MakeShipmentButton", [this](engine::SceneObject& b) { OnMakeShipmentClicked(b); },
      [this](engine::SceneObject& b) { OnMakeShipmentDisabledClicked(b); }, std::nullopt);
  InitialiseLabel("MakeShipmentButton/Label", L::Outpost_Action_MakeShipment);
  InitialiseButton("Exit", [this](engine::SceneObject&) { Hide(false); }, nullptr, std::nullopt);
  const ::ZarizadirEzoder::ClientRealmState* state = ClientRealmState();
  // Takes over the count that already exists, so that opening the panel does not play the
  // animation for shipments made earlier. Only a later change of the count starts it.
  if (const ::VikingOutpostDetails* details = state ? state->OutpostDetails() : nullptr)
    m_lastShipmentsMade = details->ShipmentsMade;
}

// The rows are destroyed on hiding and made again by RefreshRows in the frame step.
void OutpostCargoPanel::Hide(bool fade) {
  GamePanel::Hide(fade);
  m_shipmentDisplay.Destroy();
}

// Fills the rows, colours each by the player's stock and reports whether the whole shipment is
// covered. Both come from the same comparison, so the button can't disagree with the colours.
bool OutpostCargoPanel::RefreshRows(const ::VikingOutpostDetails& details) {
  const auto& rows = m_shipmentDisplay.Populate(details.ShipmentDesc);
  const ::ZarizadirEzoder::ClientRealmState* state = ClientRealmState();
  // Without a state the stock is empty, and every resource then counts as 0 held.
  const auto stock = state ? state->GetPlayerResources() : decltype(state->GetPlayerResources()){};
  bool enough = true;
  for (const auto& [resource, row] : rows) {
    engine::Transform* node = row.get();
    if (!node) continue;
    const int32_t required = details.ShipmentDesc.Amount(resource);
    const auto held = stock.find(std::string(engine::EnumNames<ResourceType>::name(resource)));
    const bool short_ = (held == stock.end() ? 0 : held->second) < required;
    // Collected without leaving the loop early, because the remaining rows still need their text
    // and colour. If 100 of a resource are required, 100 held is enough and 99 is not.
    enough = enough && !short_;
    if (auto labels = node->scene_object()->find_components_below<engine::ui::Label>(true); !labels.empty()) {
      labels.front()->set_text(std::to_string(required));
      // White is set explicitly, since the rows are reused and one that was short earlier must
      // lose its grey.
      labels.front()->set_color(short_ ? kShortColour : engine::Color::white());
    }
  }
  return enough;
}

void OutpostCargoPanel::PanelFrameStepUpdate(float deltaTime) {
  GamePanel::PanelFrameStepUpdate(deltaTime);
  const ::ZarizadirEzoder::ClientRealmState* state = ClientRealmState();
  const ::VikingOutpostDetails* details = state ? state->OutpostDetails() : nullptr;
  bool enabled = false;
  // While a blocking order is pending, the rows are left as they are and the button is off, so a
  // second shipment cannot be ordered before the first is settled.
  if (!m_manager.HasBlockingPendingOrder() && details) enabled = RefreshRows(*details);
  SetEnabled(m_makeShipmentButton, enabled);
  SetText(m_shipmentsLabel, std::to_string(details ? details->ShipmentsMade : 0));
  if (!details) return;
  // Any difference counts, not just an increase. Storing the new count right away makes one change
  // start the animation once, and a change during a running animation restarts it.
  if (details->ShipmentsMade != m_lastShipmentsMade) {
    m_lastShipmentsMade = details->ShipmentsMade;
    m_shipmentsAnimStart = ShipmentsAnimTime;
  }
  if (m_shipmentsAnimStart > 0 && m_shipmentsLabel) {
    // Counts down the seconds left and stops at exactly 0, so the last step always lands on the
    // resting size.
    m_shipmentsAnimStart = std::max(0.0f, m_shipmentsAnimStart - deltaTime);
    // Makes one pulse over the last half second: with 0.5 left the sine is 0, with 0.25 left it is
    // 1 and the label is twice its size, and at 0 it is back to practically 0, which restores
    // scale 1 and normal brightness.
    const float c = std::sin((1 - 2 * m_shipmentsAnimStart) * kPi);
    m_shipmentsLabel->transform()->set_local_scale({1 + c, 1 + c, 1});
    m_shipmentsLabel->set_overbright(c);
  }
}

// Only issues the order. The count and its animation follow when the record in the state shows a
// different number.
void OutpostCargoPanel::OnMakeShipmentClicked(engine::SceneObject&) {
  if (::ZarizadirEzoder::ClientRealmState* state = ClientRealmState()) state->IssueMakeShipmentdOrder();
}

void OutpostCargoPanel::OnMakeShipmentDisabledClicked(engine::SceneObject&) {
  // The button is also off while an order is pending. The message about resources would be wrong
  // then, so the click is ignored.
  if (m_manager.HasBlockingPendingOrder()) return;
  m_manager.ShowMessage(Localize(L::CargoPanel_NotEnoughResources), false, 0, false);
}

// ---- the discovery -------------------------------------------------------------------------------------------

OutpostDiscoveredPanel::OutpostDiscoveredPanel(GamePanelManager& manager)
    : GamePanel(manager, GamePanelType::OutpostDiscoveredPanel),
      m_shipmentDisplay(Find(Transform(), "Shipment/Resources")) {
  InitialiseLabel("BottomText", L::Outpost_Description_IslandDiscovered2);
  InitialiseButton("Confirm", [this](engine::SceneObject&) { Hide(false); }, nullptr, std::nullopt);
}

// Without a record the texts and the shipment rows are left untouched. The map name is formatted
// into the title and the first text, so it is looked up here and not in the constructor.
void OutpostDiscoveredPanel::Show(bool fade) {
  GamePanel::Show(fade);
  const ::ZarizadirEzoder::ClientRealmState* state = ClientRealmState();
  const ::VikingOutpostDetails* details = state ? state->OutpostDetails() : nullptr;
  if (!details) return;
  const std::string map = MapName(state, details->MapIndex);
  SetLocalisedTitle(Formatted(L::Outpost_Title_IslandDiscovered, map));
  InitialiseLocalisedLabel("TopText", Formatted(L::Outpost_Description_IslandDiscovered1, map));
  InitialiseLabel("Shipment/Title", L::Outpost_Header_ShipmentRequirement);
  m_shipmentDisplay.Populate(details->ShipmentDesc);
}

void OutpostDiscoveredPanel::Hide(bool fade) {
  GamePanel::Hide(fade);
  m_shipmentDisplay.Destroy();
}

// ---- the end of the event ------------------------------------------------------------------------------------

OutpostCompletePanel::OutpostCompletePanel(GamePanelManager& manager)
    : GamePanel(manager, GamePanelType::OutpostCompletePanel) {
  SetTitle(L::Outpost_Title_Complete);
  InitialiseLabel("TitleBase/Title", L::Outpost_Place_1st);
  InitialiseButton(
      "Confirm",
      [this](engine::SceneObject&) {
        // The panel is hidden first, then the realm state is told to leave the outpost.
        Hide(false);
        if (::ZarizadirEzoder::ClientRealmState* state = ClientRealmState()) state->ReturnToVevuvav();
      },
      nullptr, std::nullopt);
}

OutpostCompletePanel::~OutpostCompletePanel() { m_textures.Destroy(); }

void OutpostCompletePanel::Show(bool fade) {
  GamePanel::Show(fade);
  const ::ZarizadirEzoder::ClientRealmState* state = ClientRealmState();
  const ::VikingOutpostDetails* details = state ? state->OutpostDetails() : nullptr;
  const VikingOutpostPlayerDetails* top = details ? details->TopOutpostDetails() : nullptr;
  // Without a top player the name comes from a default entry, so the text and the name label below
  // both show the same placeholder.
  const std::string holder = top ? top->Name : VikingOutpostPlayerDetails(nullptr).Name;
  const std::string map = MapName(state, details ? details->MapIndex : 0);
  InitialiseLocalisedLabel(
      "Text", ::StringFormat(Localize(L::Outpost_Description_PathfinderComplete), map, holder));
  if (details) {
    // Releases the pictures of an earlier showing first, so that showing the panel twice in a row
    // does not pile up textures.
    ReleaseTextures();
    const std::vector<int32_t> crest = top ? top->CrestAttributes : std::vector<int32_t>();
    const std::vector<int32_t> portrait = top ? top->PortraitAttributes : std::vector<int32_t>();
    engine::ui::TextureWidget* crestImage = GetTexture("CrestImage");
    engine::ui::TextureWidget* portraitImage = GetTexture("PortraitImage");
    // Without a top player the textures are still made and shown, but nothing is drawn on them.
    // The flag is captured in place of the pointer, so the callbacks do not refer into the record,
    // which may be replaced.
    const bool drawn = top != nullptr;
    m_crestTexture = m_textures.CreateTexture([crestImage, crest, drawn] {
      return DrawOnto(crestImage, "OutpostCompleteCrest", [&](IRenderTexture& t) {
        if (drawn) RenderCrest(t, crest);
      });
    });
    m_portraitTexture = m_textures.CreateTexture([portraitImage, portrait, drawn] {
      return DrawOnto(portraitImage, "OutpostCompletePortrait", [&](IRenderTexture& t) {
        if (drawn) ClientServices::Get().Portraits->RenderPortrait(t, portrait);
      });
    });
  }
  InitialiseLocalisedLabel("Details/Name", holder);
  InitialiseLocalisedLabel("ActionDesc",
                           Formatted(L::Outpost_Description_Score, std::to_string(top ? top->ActionCount : 0)));
}

void OutpostCompletePanel::Hide(bool fade) {
  GamePanel::Hide(fade);
  ReleaseTextures();
}

// Clears the widgets before destroying the set they draw from. The whole set can go at once here
// because it holds just these two pictures.
void OutpostCompletePanel::ReleaseTextures() {
  RenderTextureWidgets::Clear(GetTexture("CrestImage"));
  RenderTextureWidgets::Clear(GetTexture("PortraitImage"));
  m_textures.Destroy();
  m_crestTexture = nullptr;
  m_portraitTexture = nullptr;
}

// ---- the corner panel of the outpost realm -------------------------------------------------------------------

OutpostUserInfoPanel::OutpostUserInfoPanel(GamePanelManager& manager)
    : GamePanel(manager, GamePanelType::OutpostUserInfoPanel), m_manager(manager) {
  // The avatar border and the flag share this action: both open the panel that asks about
  // returning.
  const auto askReturn = [this](engine::SceneObject&) { m_manager.TryShowPanel(GamePanelType::ReturnToRealmPanel); };
  InitialiseButton("AvatarBorder", askReturn, nullptr, std::nullopt);
  InitialiseButton("Flag", askReturn, nullptr, std::nullopt);
  m_flagLabel = GetLabel("Flag/Label");
  // The callback reaches the panel through this, so the texture set must not outlive it; the
  // destructor destroys the set.
  m_portraitTexture = m_textures.CreateTexture([this] { return DrawPortrait(); });
}

OutpostUserInfoPanel::~OutpostUserInfoPanel() { m_textures.Destroy(); }

// Uses a fixed size instead of the widget's, which is why it does not go through DrawOnto. The
// attributes come from the client's own avatar, and missing ones become an empty list.
std::shared_ptr<IRenderTexture> OutpostUserInfoPanel::DrawPortrait() {
  std::shared_ptr<IRenderTexture> texture =
      ClientServices::Get().Graphics->CreateRenderTexture(PortraitWidth, PortraitHeight);
  if (!texture) return nullptr;
  texture->SetName("OutpostUserInfoPanelPortrait");
  const auto& attributes = ClientRealm::AvatarPortraitConfig().AttributeValues;
  ClientServices::Get().Portraits->RenderPortrait(
      *texture, attributes ? std::vector<int32_t>(attributes->begin(), attributes->end()) : std::vector<int32_t>());
  RenderTextureWidgets::Show(GetTexture("PortraitTexture"), texture);
  return texture;
}

void OutpostUserInfoPanel::PanelFrameStepUpdate(float deltaTime) {
  GamePanel::PanelFrameStepUpdate(deltaTime);
  m_textures.FramestepUpdate(false);
  const ::ZarizadirEzoder::ClientRealmState* state = ClientRealmState();
  // Without a record the flag keeps the last time it showed.
  if (const ::VikingOutpostDetails* details = state ? state->OutpostDetails() : nullptr)
    SetText(m_flagLabel, Dynamic(details->RemainingSeconds()));
}

// ---- the leaderboard -----------------------------------------------------------------------------------------

OutpostLeaderboardPanel::OutpostLeaderboardPanel(GamePanelManager& manager)
    : GamePanel(manager, GamePanelType::OutpostLeaderboardPanel),
      m_manager(manager),
      m_shipmentDisplay(Find(Transform(), "Shipment/Resources")) {
  SetTitle(L::Outpost_Title_Leaderboard);
  InitialiseLabel("Shipment/Title", L::Outpost_Header_ShipmentRequirement);
  InitialiseLabel("ShipmentsMade/Title", L::Outpost_Header_ShipmentsMade);
  InitialiseLabel("Header1", L::Outpost_Header_Position);
  InitialiseLabel("Header2", L::Outpost_Header_LordName);
  InitialiseLabel("Header3", L::Outpost_Header_Shipments);
  m_playerList = Find(Transform(), "MainSection/Grid");
  if (engine::Transform* item = Find(m_playerList, "Item")) {
    // The template stays in the list as a hidden item, and SetupList copies it for each row.
    m_playerListItemTemplate = engine::Handle<engine::Transform>(item);
    ShowNode(item, false);
  }
  InitialiseButton("Exit", [this](engine::SceneObject& b) { OnExitClicked(b); }, nullptr, std::nullopt);
}

// The two flags choose which outpost is listed and where the exit leads. An initialiser of another
// type leaves both unchanged.
bool OutpostLeaderboardPanel::SetupFrom(const GamePanelInitialiser& initialiser) {
  if (const auto* own = dynamic_cast<const OutpostLeaderboardPanelInitialiser*>(&initialiser)) {
    ShowPreviousOutpost = own->m_previousOutpost;
    FromVikingOutpostsPanel = own->m_fromOutpostsPanel;
  }
  return true;
}

void OutpostLeaderboardPanel::Show(bool fade) {
  GamePanel::Show(fade);
  // Makes the next frame step that has a record build the list.
  m_listSetUp = false;
  if (::ZarizadirEzoder::ClientRealmState* state = ClientRealmState())
    state->SendOrder(RealmClientOrderType::UpdateVikingOutpostDetails);
}

void OutpostLeaderboardPanel::Hide(bool fade) {
  GamePanel::Hide(fade);
  m_shipmentDisplay.Destroy();
  // SetupList only adds rows, so the old ones have to be removed here before another showing
  // builds its own.
  DestroyRows();
  m_listSetUp = false;
}

void OutpostLeaderboardPanel::DestroyRows() {
  for (auto& row : m_playerListItems)
    if (engine::Transform* node = row.get()) engine::destroy_now(node->scene_object());
  m_playerListItems.clear();
}

// Gives the standings in display order. For the current outpost the player's own count is updated
// and the list sorted again. With A 12, B 10 and the player 8 in the record, and 11 shipments
// actually made, the result is A 12, player 11, B 10. A finished outpost, or a player not in the
// list, keeps the record's order.
std::vector<VikingOutpostPlayerDetails> OutpostLeaderboardPanel::ShownStandings(const ::VikingOutpostDetails& record,
                                                                                bool currentOutpost,
                                                                                const std::string& playerName) {
  // Works on a copy, so the update and the sort do not change the shared record.
  std::vector<VikingOutpostPlayerDetails> entries = record.PlayersDetails();
  if (!currentOutpost) return entries;
  const auto own = std::find_if(entries.begin(), entries.end(),
                                [&](const VikingOutpostPlayerDetails& entry) { return entry.Name == playerName; });
  if (own == entries.end()) return entries;
  // The player's own count is newer than the standings the server sent.
  own->ActionCount = record.ShipmentsMade;
  std::stable_sort(entries.begin(), entries.end(),
                   [](const VikingOutpostPlayerDetails& a, const VikingOutpostPlayerDetails& b) {
                     // Strictly greater, as the sort requires. Together with the stable sort,
                     // equal counts keep the order they had in the record.
                     return a.ActionCount > b.ActionCount;
                   });
  return entries;
}

void OutpostLeaderboardPanel::SetupList() {
  // Set before anything else, so the list is built once per showing and not in each frame.
  m_listSetUp = true;
  const ::ZarizadirEzoder::ClientRealmState* state = ClientRealmState();
  const ::VikingOutpostDetails* record = state ? state->OutpostDetails() : nullptr;
  const ::VikingOutpostDetails* shown = record;
  // If the current record has itself ended, it already is the previous outpost and is shown
  // directly. Only while an outpost is still running are the previous results taken from inside
  // it; they may be null, and then no rows are made.
  if (record && ShowPreviousOutpost && !record->HasEnded()) shown = record->PreviousOutpostResults.get();
  if (shown) {
    m_shipmentDisplay.Populate(shown->ShipmentDesc);
    const std::vector<VikingOutpostPlayerDetails> entries =
        ShownStandings(*shown, !ShowPreviousOutpost, PlayerName(state));
    engine::Transform* templ = m_playerListItemTemplate.get();
    // The cut comes after the sorting, so a player whose newer count lifts them into the top
    // MaxListItems still appears.
    const size_t count = std::min(entries.size(), static_cast<size_t>(MaxListItems));
    for (size_t i = 0; templ && m_playerList && i < count; ++i) {
      engine::SceneObject* copy = engine::instantiate(*templ->scene_object(), m_playerList);
      if (!copy) break;
      engine::Transform* row = &copy->transform();
      // Positions are simply the row numbers from 1, so players with equal counts get different
      // ones.
      SetText(ComponentAt<engine::ui::Label>(row, "Pos"), std::to_string(i + 1));
      SetText(ComponentAt<engine::ui::Label>(row, "Name"), entries[i].Name);
      SetText(ComponentAt<engine::ui::Label>(row, "BundleCount"), std::to_string(entries[i].ActionCount));
      ShowNode(row, true);
      m_playerListItems.emplace_back(row);
      // The layout is put off to the frame step, which then runs it once for all the new rows.
      m_playerListDirty = true;
    }
    // The player's own shipment count is only meaningful for the current outpost, so the section
    // is hidden for the previous one.
    ShowNode(Find(Transform(), "ShipmentsMade"), !ShowPreviousOutpost);
    SetText(GetLabel("ShipmentsMade/Amount"), std::to_string(shown->ShipmentsMade));
  }
  SetExitSprite(Transform(), "Exit", FromVikingOutpostsPanel);
  // Starts the slide-in, which StepSlideIn counts down from here.
  m_scrollInTime = ScrollInTime;
}

void OutpostLeaderboardPanel::PanelFrameStepUpdate(float deltaTime) {
  GamePanel::PanelFrameStepUpdate(deltaTime);
  const ::ZarizadirEzoder::ClientRealmState* state = ClientRealmState();
  const bool record = state && state->OutpostDetails();
  ShowNode(Find(Transform(), "MainSection"), record);
  ShowNode(Find(Transform(), "UpdatingSection"), !record);
  if (!record)
    TurnWaitingIcon(Transform());
  else if (!m_listSetUp)
    SetupList();
  // Must run before StepSlideIn: the grid places the rows, and the slide then replaces only their
  // x.
  if (m_playerListDirty && m_playerList) {
    m_playerListDirty = false;
    if (auto* grid = m_playerList->scene_object()->get_component<UIGridExtended>()) grid->Reposition();
  }
  StepSlideIn(deltaTime);
}

// Gives each row's offset as a share of its width, 0 at rest and 1 fully out. Rows come in from
// the top, one per TimePerItem. With 2.5 slots left, the first MaxListItems - 2 rows are at rest,
// the next is moving and the remaining ones still wait outside.
std::vector<float> OutpostLeaderboardPanel::SlideInOffsets(int32_t rows, float secondsLeft) {
  std::vector<float> offsets(static_cast<size_t>(std::max(0, rows)), 1.0f);
  // Counted from MaxListItems and not from the actual rows, so a short list finishes early. The
  // clamp keeps the count within the list, also when more time is left than the slots cover.
  const int32_t atRest =
      std::clamp(MaxListItems - static_cast<int32_t>(secondsLeft / TimePerItem), 0, std::max(0, rows));
  for (int32_t i = 0; i < atRest; ++i) offsets[static_cast<size_t>(i)] = 0;
  if (atRest < rows) {
    // The share of the current slot goes from 1 to 0, and the fourth power of the sine makes the
    // row start fast and settle gently: halfway through, the offset is already 0.25. It reaches 0
    // just as the next row takes over.
    const float s = std::sin((std::fmod(secondsLeft, TimePerItem) / TimePerItem) * kPi / 2);
    offsets[static_cast<size_t>(atRest)] = s * s * s * s;
  }
  return offsets;
}

void OutpostLeaderboardPanel::StepSlideIn(float deltaTime) {
  if (m_playerListItems.empty() || m_scrollInTime <= 0) return;
  // Stops at exactly 0, and the offsets are still applied in that step, so the rows end at rest
  // before the early return above takes effect.
  m_scrollInTime = std::max(0.0f, m_scrollInTime - deltaTime);
  const std::vector<float> offsets = SlideInOffsets(static_cast<int32_t>(m_playerListItems.size()), m_scrollInTime);
  for (size_t i = 0; i < m_playerListItems.size(); ++i) {
    engine::Transform* row = m_playerListItems[i].get();
    if (!row) continue;
    const auto* widget = row->scene_object()->get_component<engine::ui::Widget>();
    // The offset is scaled by the row's own width. A row without a widget counts as 0 wide and so
    // stands at its resting place from the start.
    const float width = widget ? static_cast<float>(widget->width()) : 0.0f;
    // Only x is replaced, which keeps the height that the grid gave the row.
    engine::Vector3 position = row->local_position();
    position.x = width * offsets[i];
    row->set_local_position(position);
  }
}

// Returns to the hub only if the leaderboard was opened from there, in line with the exit sprite
// that SetupList chose.
void OutpostLeaderboardPanel::OnExitClicked(engine::SceneObject&) {
  Hide(false);
  if (FromVikingOutpostsPanel) m_manager.TryShowPanel(GamePanelType::VikingOutpostsPanel);
}

}  // namespace ZarizadirEzoder
