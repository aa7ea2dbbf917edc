/*
 * Shows the player's friends, with a crest and portrait of the selected one, and sends the orders
 * to add, accept, remove, block or duel them. Refresh picks between an updating section, up while
 * the friends record is fetched, and the main section, which fills the list and selects the lowest
 * name. Selecting a friend redraws the details through a pair of picture buffers and resets the
 * buttons. Replies to friend requests queue up and are shown from the step update when no popup is
 * open. The list, selection and actions all use indexes into the current friends record, so a new
 * record goes through Refresh before they are used again.
 */
#include "ui/realm/FriendsSetupPanel.h"

#include <algorithm>
#include <cmath>

#include "engine/core/time.h"
#include "engine/platform/input.h"
#include "engine/ui/controls.h"
#include "engine/ui/input_field.h"
#include "engine/ui/label.h"
#include "engine/ui/sprite.h"
#include "quests/shared/FriendsDetails.h"
#include "realm/client/ClientRealm.h"
#include "realm/client/ClientRealmState.h"
#include "realm/client/settings/ClientRealmSetup.h"
#include "shell/ClientServices.h"
#include "shell/DynamicTexture.h"
#include "shell/LocalizedText.h"
#include "tuning/CrestConfig.h"
#include "ui/framework/Localize.h"
#include "ui/framework/PanelNodes.h"
#include "ui/framework/UIGridExtended.h"
#include "ui/panels/GamePanelManager.h"
#include "ui/realm/HeraldryTextures.h"

namespace ZarizadirEzoder {

namespace {

using L = LocalizedStringID;
using PanelNodes::ComponentAt;
using PanelNodes::Find;
using PanelNodes::ShowNode;

// A missing node or label is skipped, so a layout without it still works; SetColour and Reposition
// do the same.
void SetText(engine::Transform* node, const std::string& text) {
  if (auto* label = node ? node->scene_object()->get_component<engine::ui::Label>() : nullptr) label->set_text(text);
}

void SetColour(engine::Transform* node, engine::Color colour) {
  if (auto* label = node ? node->scene_object()->get_component<engine::ui::Label>() : nullptr) label->set_color(colour);
}

void Reposition(engine::Transform* grid) {
  if (auto* layout = grid ? grid->scene_object()->get_component<UIGridExtended>() : nullptr) layout->Reposition();
}

bool Up(engine::Transform* node) { return node && node->scene_object()->self_active(); }

// Turns an absent list into an empty one, so the caller need not test for it.
std::vector<int32_t> Values(const CommaArray<int32_t>& values) {
  return values ? *values : std::vector<int32_t>{};
}

// How a status looks in the list. With neither flag set the text stays white; FillList applies
// grey after yellow.
struct StatusLook {
  LocalizedStringID Text;
  bool Yellow = false;
  bool Grey = false;
};

// RequestSource is a friend who is asking this player: UpdateButtons offers accept and block for
// it, and the yellow makes it stand out. A status not named here gets no text.
StatusLook LookOf(FriendStatus status) {
  switch (status) {
    case FriendStatus::RequestSource: return {L::FriendsList_FriendRequest, true, false};
    case FriendStatus::RequestTarget: return {L::FriendsList_Pending};
    case FriendStatus::Offline: return {L::FriendsList_Offline, false, true};
    case FriendStatus::InRealm: return {L::FriendsList_Online};
    case FriendStatus::InBattle: return {L::FriendsList_InBattle};
    case FriendStatus::InOutpost: return {L::FriendsList_InOutpost};
    default: return {L::None};
  }
}

// What a reply to an add request leads to: a message, unless the text is None, and with AskAgain a
// new fetch of the friends record.
struct AnswerLook {
  LocalizedStringID Text;
  bool AskAgain;
};

// Both successes show no message but fetch the record again, as the list may have changed.
// Failures such as a name not found leave the list as it is, so they just show their message.
AnswerLook AnswerOf(AddFriendStatus status) {
  using S = AddFriendStatus;
  switch (status) {
    case S::FailedNotFound: return {L::Friends_Message_NotFound, false};
    case S::FailedItsYou: return {L::Friends_Message_FriendSelf, false};
    case S::FailedInFriendsList: return {L::Friends_Message_AlreadyFriend, false};
    case S::FailedYouMaxedOut: return {L::Friends_Message_YouMaxFriends, false};
    case S::FailedFriendMaxedOut: return {L::Friends_Message_MaxFriends, true};
    case S::FailedBlocked: return {L::Friends_Message_Blocked, true};
    case S::FailedDeclined: return {L::Friends_Message_Declined, true};
    case S::FailedDifferentWorld: return {L::Friends_Message_WrongCluster, false};
    case S::SuccessPending:
    case S::SuccessCompleted: return {L::None, true};
    default: return {L::None, false};
  }
}

}  // namespace

// Finds the nodes, wires the buttons and makes the list items once; the sections start hidden
// until Show picks one.
FriendsSetupPanel::FriendsSetupPanel(GamePanelManager& manager)
    : GamePanel(manager, GamePanelType::FriendsSetupPanel), m_manager(manager) {
  engine::Transform* root = Transform();
  m_updatingSection = Find(root, "UpdatingSection");
  m_waitingIcon = Find(m_updatingSection.get(), "WaitingIcon");
  m_mainSection = Find(root, "MainSection");
  m_nameEntryPopup = Find(root, "FriendsNameSetupNode");
  m_modalPopup = Find(root, "ConfirmCancelNode");
  // HideCurrentPanel comes first, then the main section is closed if it is the current one. Should
  // Hide have closed it already, the second pass finds no textures left to destroy.
  InitialiseButton("Exit", [this](engine::SceneObject&) {
    HideCurrentPanel();
    if (m_currentSection == FriendsSectionType::Main) CloseMainSection();
  }, nullptr, std::nullopt);

  // The add-friend popup.
  if (engine::Transform* popup = m_nameEntryPopup.get()) {
    InitialiseLabel("Title", L::AddFriend_Title_AddFriend, Find(popup, "Header"));
    InitialiseLabel("Message", L::AddFriend_Description, popup);
    InitialiseLabel("BackgroundMessage", L::AddFriend_EnterName, popup);
    m_nameEntry = ComponentAt<engine::ui::InputField>(popup, "NamePlate");
    InitialiseButton("Back", [this](engine::SceneObject&) { ShowNamePopup(false); }, nullptr, std::nullopt, 0, popup);
    // The second handler answers a click while the button is disabled, which is the case while the
    // typed name is too short.
    m_nameConfirm = InitialiseButton(
        "Confirm", [this](engine::SceneObject&) { OnAddConfirmed(); },
        [this](engine::SceneObject&) { Message(Localize(L::AddFriend_EnterName)); }, std::nullopt, 0, popup);
    // Hidden directly rather than through ShowNamePopup, so that PopupsChanged does not call on
    // the manager from within the constructor.
    ShowNode(popup, false);
  }
  // The confirmation popup.
  if (engine::Transform* popup = m_modalPopup.get()) {
    InitialiseButton("Back", [this](engine::SceneObject&) { OnModalAnswer(ModalResponse::Cancel); }, nullptr,
                     std::nullopt, 0, popup);
    InitialiseButton("Confirm", [this](engine::SceneObject&) { OnModalAnswer(ModalResponse::Accept); }, nullptr,
                     std::nullopt, 0, popup);
    ShowNode(popup, false);
  }

  // The list and the selection's actions.
  engine::Transform* main = m_mainSection.get();
  m_itemGrid = Find(main, "Grid");
  if (auto* layout = m_itemGrid ? m_itemGrid->scene_object()->get_component<UIGridExtended>() : nullptr) {
    layout->sorted = true;
    // Orders items by their name labels, compared by character value: "Anna" comes before "Bert",
    // but "Zoe" comes before "anna". ShowMainSection finds the first friend with the same
    // comparison, so the two must stay alike for the selection to start on the top item.
    layout->CustomSort = [](engine::Transform* a, engine::Transform* b) {
      auto text = [](engine::Transform* item) {
        auto* label = ComponentAt<engine::ui::Label>(item, "Name");
        return label ? label->text : std::string();
      };
      const std::string x = text(a), y = text(b);
      return x < y ? -1 : y < x ? 1 : 0;
    };
  }
  // The template is item "0"; the others are its copies.
  if (engine::Transform* item = Find(m_itemGrid.get(), "Item")) {
    item->scene_object()->set_name("0");
    m_items[0].Node = item;
    // Starts at 1 because the template itself serves as item 0; the copies are made before any
    // click handler is attached.
    for (int32_t i = 1; i < ListSize; ++i) {
      engine::SceneObject* copy = engine::instantiate(*item->scene_object(), m_itemGrid.get());
      copy->set_name(std::to_string(i));
      m_items[static_cast<size_t>(i)].Node = &copy->transform();
    }
    // Item i stands for friend i in the record. Sorting moves the nodes on screen but not in
    // m_items, so the captured index stays right.
    for (int32_t i = 0; i < ListSize; ++i)
      if (auto* click = m_items[static_cast<size_t>(i)].Node->scene_object()->get_component<UIButtonClick>())
        click->OnClicked = [this, i](engine::SceneObject&) { SelectFriend(i); };
  }
  m_buttonGrid = Find(Find(main, "LeftSection"), "Buttons");
  InitialiseLabel("Title", L::Friends_Header_FriendsList, Find(main, "LeftSection"));
  m_addButton = InitialiseButton(
      "AddButton", [this](engine::SceneObject&) { OnAddClicked(); },
      [this](engine::SceneObject&) { Message(Localize(L::Friends_Message_YouMaxFriends)); },
      Localize(L::Friends_Action_AddFriend), 0, main);
  m_acceptButton = InitialiseButton("AcceptButton", [this](engine::SceneObject&) { OnAcceptClicked(); }, nullptr,
                                    Localize(L::FriendRequest_Action_Accept), 0, main);
  m_removeButton = InitialiseButton(
      "RemoveButton", [this](engine::SceneObject&) { OnRemoveClicked(); },
      [this](engine::SceneObject&) { Message(Localize(L::FriendsList_NoFriends)); },
      Localize(L::Friends_Action_RemoveFriend), 0, main);
  m_blockButton = InitialiseButton("BlockButton", [this](engine::SceneObject&) { OnBlockClicked(); }, nullptr,
                                   Localize(L::FriendRequest_Action_Block), 0, main);
  // A click while the duel button is off tells the player why the selected friend cannot be
  // challenged.
  m_duelButton = InitialiseButton(
      "DuelButton", [this](engine::SceneObject&) { OnDuelClicked(); },
      [this](engine::SceneObject&) {
        if (::ZarizadirEzoder::ClientRealmState* state = ClientRealmState())
          state->ShowFriendlyDuelRequestProblemMessage(SelectedFriend());
      },
      Localize(L::Friends_Action_ProposeDuel), 0, main);
  m_duelLock = Find(m_duelButton ? m_duelButton->transform() : nullptr, "Lock");
  for (size_t b = 0; b < 2; ++b) {
    m_crestImages[b] = ComponentAt<engine::ui::TextureWidget>(main, "CrestImage" + std::to_string(b + 1));
    m_portraitImages[b] = ComponentAt<engine::ui::TextureWidget>(main, "PortraitImage" + std::to_string(b + 1));
  }
  // The layout's own pictures are kept before anything is drawn over them; they later stand in for
  // a friend without a crest or portrait.
  if (m_crestImages[0]) m_emptyCrestTexture = m_crestImages[0]->main_texture;
  if (m_portraitImages[0]) m_emptyPortraitTexture = m_portraitImages[0]->main_texture;
  ShowNode(m_updatingSection.get(), false);
  ShowNode(main, false);
}

// Gives the textures back to their manager. The FriendsChangedEvent callback may outlive the
// panel, but it finds its weak pointer expired.
FriendsSetupPanel::~FriendsSetupPanel() {
  for (ListItem& item : m_items) DestroyTexture(item.Crest);
  for (DisplayBuffer& buffer : m_buffers) {
    DestroyTexture(buffer.Crest);
    DestroyTexture(buffer.Portrait);
  }
}

DynamicTextureManager& FriendsSetupPanel::Textures() const { return HeraldryTextures::Manager(*this); }

// Takes the pointer by reference and clears it, so a repeated call does nothing and no field keeps
// a destroyed texture.
void FriendsSetupPanel::DestroyTexture(DynamicTexture*& texture) {
  if (texture) Textures().DestroyTexture(texture);
  texture = nullptr;
}

const ::FriendsDetails* FriendsSetupPanel::Friends() const {
  const ::ZarizadirEzoder::ClientRealmState* state = ClientRealmState();
  return state ? state->Friends() : nullptr;
}

// Null for no selection, for a missing record and for an index past its end. The pointer belongs
// to the current record, so fetch it afresh rather than keep it over a change of record.
const ::FriendDetails* FriendsSetupPanel::SelectedFriend() const {
  const ::FriendsDetails* friends = Friends();
  if (!friends || !friends->Friends || m_selectedIndex < 0 ||
      m_selectedIndex >= static_cast<int32_t>(friends->Friends->size()))
    return nullptr;
  return (*friends->Friends)[static_cast<size_t>(m_selectedIndex)].get();
}

// Counts the list items that hold a crest texture at the moment.
size_t FriendsSetupPanel::ListCrestTextureCount() const {
  return static_cast<size_t>(std::count_if(m_items.begin(), m_items.end(), [](const ListItem& i) { return i.Crest; }));
}

// Joins the values into a string that tells one crest from another. The zero before a single digit
// keeps neighbours apart: {1, 23} gives "0123" and {12, 3} gives "1203", where plain digits would
// give "123" for both.
std::string FriendsSetupPanel::CreateAttributesKey(const std::vector<int32_t>& values) {
  std::string key;
  for (int32_t value : values) {
    const std::string digits = std::to_string(value);
    if (digits.size() < 2) key += '0';
    key += digits;
  }
  return key;
}

void FriendsSetupPanel::Message(const std::string& text) {
  if (::ZarizadirEzoder::ClientRealmState* state = ClientRealmState()) state->ShowMessage(text, false, 0.0f, true);
}

// ---- showing ----------------------------------------------------------------------------------------

void FriendsSetupPanel::Show(bool fade) {
  // Runs before the base Show, so the right section is in place when the panel appears; as the
  // panel is not visible yet, popups left from last time are closed.
  Refresh();
  // One subscription for the panel's life, heard only while the panel is shown.
  if (::ZarizadirEzoder::ClientRealmState* state = ClientRealmState(); state && !m_alive) {
    m_alive = std::make_shared<bool>(true);
    // The weak pointer is tested first: once the panel is gone it has expired, and m_subscribed, a
    // member of the panel, is not read.
    state->FriendsChangedEvent.push_back([this, alive = std::weak_ptr<bool>(m_alive)] {
      if (!alive.expired() && m_subscribed) Refresh();
    });
  }
  m_subscribed = true;
  GamePanel::Show(fade);
}

void FriendsSetupPanel::Hide(bool fade) {
  // A panel that is already hidden has nothing to close, so a repeated Hide stops here.
  if (State() == StateType::Hidden) return;
  GamePanel::Hide(fade);
  CloseMainSection();
  m_subscribed = false;
}

// Runs on Show and on each change of the friends record heard while shown. Without a usable record
// it orders one and shows the updating section; the step update then moves on when the record
// arrives.
void FriendsSetupPanel::Refresh() {
  if (!IsVisible() || m_currentSection == FriendsSectionType::Updating) ClosePopups();
  ::ZarizadirEzoder::ClientRealmState* state = ClientRealmState();
  if (state && state->FriendsDetailsAvailable()) {
    ShowSection(FriendsSectionType::Main);
  } else {
    if (state) state->IssueUpdateFriendsOrder();
    ShowSection(FriendsSectionType::Updating);
  }
}

void FriendsSetupPanel::ShowSection(FriendsSectionType section) {
  // The current section is hidden even if the same one follows. Going from Main to Main thus
  // closes popups, refills the list and puts the selection back on the lowest name.
  if (m_currentSection == FriendsSectionType::Main)
    HideMainSection();
  else
    ShowNode(m_updatingSection.get(), false);
  m_currentSection = section;
  if (section == FriendsSectionType::Main) {
    ShowMainSection();
    SetTitle(L::Friends_Title);
  } else {
    ShowNode(m_updatingSection.get(), true);
    SetTitle(L::Updating_Realm);
  }
}

void FriendsSetupPanel::PanelFrameStepUpdate(float deltaTime) {
  GamePanel::PanelFrameStepUpdate(deltaTime);
  if (m_currentSection == FriendsSectionType::Updating) {
    if (engine::Transform* icon = m_waitingIcon.get()) {
      // The icon makes one turn in four seconds, with the angle falling: at 5 seconds the
      // remainder is 1, so it stands at 360 - 90 = 270 degrees.
      const float turn = std::fmod(static_cast<float>(engine::Time::real_time()), 4.0f);
      engine::Vector3 angles = icon->local_euler_angles();
      angles.z = 360.0f - turn * 90.0f;
      icon->set_local_euler_angles(angles);
    }
    // Polls for the record as well, so the switch does not depend on the change event alone.
    if (const ::ZarizadirEzoder::ClientRealmState* state = ClientRealmState(); state && state->FriendsDetailsAvailable())
      ShowSection(FriendsSectionType::Main);
  } else {
    UpdateMainSection();
  }
  // While the name popup is up, its hint text shows just for an empty field, and Confirm follows
  // the length of what is typed.
  if (Up(m_nameEntryPopup.get())) {
    const std::string typed = m_nameEntry ? m_nameEntry->value() : std::string();
    ShowNode(Find(m_nameEntryPopup.get(), "BackgroundMessage"), typed.empty());
    const bool longEnough = static_cast<int32_t>(typed.size()) >= MinNameLength;
    if (engine::ui::Button* confirm = m_nameConfirm.get()) confirm->set_is_enabled(longEnough);
    // Enter does what the Confirm button does, under the same length rule.
    if (longEnough && (engine::Input::key_up(engine::Key::Return) || engine::Input::key_up(engine::Key::KeypadEnter)))
      OnAddConfirmed();
  }
}

// ---- the main section -------------------------------------------------------------------------------

void FriendsSetupPanel::ShowMainSection() {
  ShowNode(m_mainSection.get(), true);
  m_mainShown = true;
  // Cleared before the fill because the old index may point at another friend in a new record, and
  // so that SelectFriend sees a change and fills the list with the selected tint.
  m_selectedIndex = -1;
  FillList();
  // The first item in display order: the lowest name.
  int32_t first = -1;
  const ::FriendsDetails* friends = Friends();
  if (friends && friends->Friends) {
    std::string lowest;
    for (size_t i = 0; i < friends->Friends->size() && i < static_cast<size_t>(ListSize); ++i) {
      const ::FriendDetails* entry = (*friends->Friends)[i].get();
      const std::string name = entry && entry->Name ? *entry->Name : std::string();
      // The strict comparison keeps the earlier of two equal names, and a missing name counts as
      // empty and so comes first. For "Cora", "Abel", "Bea" the result is index 1.
      if (first < 0 || name < lowest) {
        first = static_cast<int32_t>(i);
        lowest = name;
      }
    }
  }
  SelectFriend(first);
  if (first < 0) {
    MakeDisplay();
    UpdateButtons();
  }
}

// Leaves the textures in place, so a return to the main section can reuse a crest whose key still
// matches; CloseMainSection is the one that frees them.
void FriendsSetupPanel::HideMainSection() {
  ClosePopups();
  ShowNode(m_mainSection.get(), false);
}

// The widgets let go of their pictures before the textures are destroyed, so none is left showing
// a texture that is gone. Clearing the key goes with the texture it described.
void FriendsSetupPanel::CloseMainSection() {
  ShowNode(m_mainSection.get(), false);
  DestroyDisplay();
  for (ListItem& item : m_items) {
    if (auto* crest = ComponentAt<engine::ui::TextureWidget>(item.Node.get(), "Crest")) crest->set_main_texture(nullptr);
    ShowNode(item.Node.get(), false);
    DestroyTexture(item.Crest);
    item.CrestKey.clear();
  }
  m_mainShown = false;
}

// Brings the list items in line with the record: item i shows friend i, and items beyond the
// record's end are hidden. Names are written before the final Reposition, as the sort reads them
// from the labels.
void FriendsSetupPanel::FillList() {
  const ::FriendsDetails* friends = Friends();
  const size_t count = friends && friends->Friends ? friends->Friends->size() : 0;
  const engine::Color yellow{1, 0.92f, 0.016f, 1}, grey{0.5f, 0.5f, 0.5f, 1};
  for (int32_t i = 0; i < ListSize; ++i) {
    ListItem& item = m_items[static_cast<size_t>(i)];
    engine::Transform* node = item.Node.get();
    const ::FriendDetails* entry =
        static_cast<size_t>(i) < count ? (*friends->Friends)[static_cast<size_t>(i)].get() : nullptr;
    ShowNode(node, entry != nullptr);
    if (!entry) continue;
    const StatusLook look = LookOf(entry->Status);
    engine::Color colour = engine::Color::white();
    if (look.Yellow) colour = yellow;
    // An offline friend is drawn lighter when selected, which is why a change of selection has to
    // fill the list again.
    if (look.Grey) colour = i == m_selectedIndex ? engine::Color{0.85f, 0.85f, 0.85f, 0.85f} : grey;
    SetText(Find(node, "Name"), entry->Name.value_or(std::string()));
    SetText(Find(node, "Status"), Localize(look.Text));
    SetColour(Find(node, "Name"), colour);
    SetColour(Find(node, "Status"), colour);
    // One texture per list place, drawn again only for other heraldry.
    auto* crest = ComponentAt<engine::ui::TextureWidget>(node, "Crest");
    const CommaArray<int32_t> attributes = entry->CrestAttributes();
    // With no crest of their own the friend gets the layout's picture, and the old texture goes,
    // so the place holds nothing for a previous friend.
    if (!attributes) {
      DestroyTexture(item.Crest);
      item.CrestKey.clear();
      if (crest) crest->set_main_texture(m_emptyCrestTexture);
      continue;
    }
    const std::string key = CreateAttributesKey(*attributes);
    // The same heraldry in the same place keeps its texture; the widget is just pointed at it
    // again if the texture has been rendered.
    if (item.Crest && item.CrestKey == key) {
      if (crest && item.Crest->RenderTexture())
        HeraldryTextures::Show(crest, item.Crest->RenderTexture());
      continue;
    }
    DestroyTexture(item.Crest);
    item.CrestKey = key;
    engine::Handle<engine::ui::TextureWidget> widget(crest);
    // The lambda holds a handle and its own copy of the values, so the drawing does not reach back
    // into the friends record, which may be replaced.
    item.Crest = Textures().CreateTexture([widget, values = *attributes] {
      return HeraldryTextures::DrawCrest(widget.get(), values, CrestPreviewType::Banner, "FriendListCrest");
    });
  }
  Reposition(m_itemGrid.get());
}

// Marks the selected item's background and resets the others. Without the settings or a selection
// the backgrounds keep the colours they had.
void FriendsSetupPanel::UpdateSelectionColours() {
  const ClientRealmUISetup* settings = ClientRealm::RealmUISettings().get();
  if (!settings || m_selectedIndex < 0) return;
  for (int32_t i = 0; i < ListSize; ++i)
    if (auto* background = ComponentAt<engine::ui::Widget>(m_items[static_cast<size_t>(i)].Node.get(), "Background"))
      background->set_color(i == m_selectedIndex ? settings->MastersListItemSelected
                                                  : settings->MastersListItemUnfulfilled);
}

// An index outside the record becomes -1, no selection: 5 in a list of three friends selects
// nobody. The details and buttons are renewed even if the index stays the same.
void FriendsSetupPanel::SelectFriend(int32_t index) {
  const ::FriendsDetails* friends = Friends();
  const int32_t count = friends && friends->Friends ? static_cast<int32_t>(friends->Friends->size()) : 0;
  if (index < 0 || index >= count) index = -1;
  const bool changed = index != m_selectedIndex;
  m_selectedIndex = index;
  if (changed) FillList();
  if (SelectedFriend()) UpdateSelectionColours();
  MakeDisplay();
  UpdateButtons();
}

// Writes the selected friend's details and starts drawing the pictures into the hidden one of two
// buffers, so the old pictures stay up until AdvanceDisplay swaps them. With nobody selected the
// numbers read "-".
void FriendsSetupPanel::MakeDisplay() {
  engine::Transform* main = m_mainSection.get();
  const ::FriendDetails* selected = SelectedFriend();
  InitialiseLabel("Title", L::Friends_Header_FriendsList, Find(main, "LeftSection"));
  SetText(Find(Find(main, "RightSection"), "Name"),
          selected ? selected->Name.value_or(std::string()) : Localize(L::Friends_Header_NoFriend));
  InitialiseLabel("HonorTitle", L::Friends_Header_HonourLevel, main);
  InitialiseLabel("DuelRankTitle", L::Friends_Header_DuelRank, main);
  const ::ZarizadirEzoder::ClientRealmState* state = ClientRealmState();
  SetText(Find(main, "Honor"),
          selected && state ? std::to_string(state->GetLordLevelFromHonor(selected->Honour)) : std::string("-"));
  SetText(Find(main, "DuelRank"), selected ? std::to_string(selected->PvPRank()) : std::string("-"));

  // The new pictures go into the other buffer, raised over the old one a frame later.
  m_bufferIndex = 1 - m_bufferIndex;
  // Notes the frame of the change. 0 means that no swap is waiting, so a frame count of 0 is
  // stored as 1.
  m_bufferSwitchTick = std::max<int64_t>(1, engine::Time::frame_count());
  DisplayBuffer& buffer = m_buffers[static_cast<size_t>(m_bufferIndex)];
  // This buffer still holds the pictures from two selections ago, which have to go before their
  // pointers are overwritten.
  DestroyTexture(buffer.Crest);
  DestroyTexture(buffer.Portrait);
  engine::Handle<engine::ui::TextureWidget> crest = m_crestImages[static_cast<size_t>(m_bufferIndex)];
  engine::Handle<engine::ui::TextureWidget> portrait = m_portraitImages[static_cast<size_t>(m_bufferIndex)];
  // Without the friend's own crest the black one stands in.
  std::vector<int32_t> crestValues = Values(CrestConfig::CreateBlackSetup().AttributeValues);
  if (selected)
    if (CommaArray<int32_t> own = selected->CrestAttributes()) crestValues = *own;
  const CommaArray<int32_t> portraitValues = selected ? selected->PortraitAttributes() : CommaArray<int32_t>{};
  buffer.Crest = Textures().CreateTexture([crest, crestValues] {
    ShowNode(crest.get(), true);
    return HeraldryTextures::DrawCrest(crest.get(), crestValues, CrestPreviewType::RoundShield, "FriendCrest");
  });
  // Returning null without portrait values means there is nothing to render; the widget shows the
  // layout's picture instead.
  buffer.Portrait = Textures().CreateTexture([this, portrait, portraitValues]() -> std::shared_ptr<IRenderTexture> {
    ShowNode(portrait.get(), true);
    if (!portraitValues) {
      if (engine::ui::TextureWidget* widget = portrait.get()) widget->set_main_texture(m_emptyPortraitTexture);
      return nullptr;
    }
    return HeraldryTextures::DrawPortrait(portrait.get(), *portraitValues, "FriendPortrait");
  });
}

// Raises the new pictures once a later frame has come: a change noted in frame 100 is skipped in
// frame 100 and swapped in frame 101.
void FriendsSetupPanel::AdvanceDisplay() {
  if (m_bufferSwitchTick == 0 || engine::Time::frame_count() <= m_bufferSwitchTick) return;
  const size_t now = static_cast<size_t>(m_bufferIndex), old = 1 - now;
  for (auto* images : {&m_crestImages, &m_portraitImages}) {
    engine::ui::TextureWidget* fresh = (*images)[now].get();
    engine::ui::TextureWidget* stale = (*images)[old].get();
    if (!fresh || !stale) continue;
    // The two depths are reused rather than counted up: with 3 and 5 the new image takes 5 and the
    // old one 3, however often the selection changes.
    const int high = std::max(fresh->depth, stale->depth), low = std::min(fresh->depth, stale->depth);
    fresh->set_depth(high);
    stale->set_depth(low);
  }
  m_bufferSwitchTick = 0;
}

// Empties and hides both buffers' widgets before destroying the textures, and cancels a swap that
// is still waiting.
void FriendsSetupPanel::DestroyDisplay() {
  for (auto* images : {&m_crestImages, &m_portraitImages})
    for (auto& image : *images)
      if (engine::ui::TextureWidget* widget = image.get()) {
        widget->set_main_texture(nullptr);
        ShowNode(widget, false);
      }
  for (DisplayBuffer& buffer : m_buffers) {
    DestroyTexture(buffer.Crest);
    DestroyTexture(buffer.Portrait);
  }
  m_bufferSwitchTick = 0;
}

void FriendsSetupPanel::UpdateButtons() {
  const ::FriendsDetails* friends = Friends();
  const size_t count = friends && friends->Friends ? friends->Friends->size() : 0;
  const ::FriendDetails* selected = SelectedFriend();
  // For an incoming request the same button declines that would otherwise remove a friend;
  // OnRemoveClicked makes the same distinction and has to stay in step with the label.
  const bool request = selected && selected->Status == FriendStatus::RequestSource;
  // The list has ListSize items, so adding stops when the record holds that many friends.
  if (engine::ui::Button* add = m_addButton.get()) add->set_is_enabled(count < static_cast<size_t>(ListSize));
  ShowNode(m_acceptButton.get(), request);
  ShowNode(m_blockButton.get(), request);
  if (engine::ui::Button* remove = m_removeButton.get()) {
    remove->set_is_enabled(selected != nullptr);
    SetButtonlabel(remove, request ? L::FriendRequest_Action_Decline : L::Friends_Action_RemoveFriend);
  }
  const ::ZarizadirEzoder::ClientRealmState* state = ClientRealmState();
  // Without a realm state there is no problem to report, so the button's own test also asks for
  // the state. The lock shows just for a missing honour level; other problems disable the button
  // without it.
  const LocalizedStringID problem = state ? state->GetFriendlyDuelRequestProblem(selected) : L::None;
  if (engine::ui::Button* duel = m_duelButton.get()) duel->set_is_enabled(state && problem == L::None);
  ShowNode(m_duelLock.get(), problem == L::Unlock_Requirement_Honour);
  // Laid out last, since Accept and Block have just been shown or hidden.
  Reposition(m_buttonGrid.get());
}

// Shows at most one waiting reply a step, and none while a popup is open. Replies also wait while
// the updating section is up, as this is not called then.
void FriendsSetupPanel::UpdateMainSection() {
  if (!IsShowingPopup() && !m_friendRequestResults.empty()) {
    const auto first = m_friendRequestResults.begin();
    // Copied out first, because erasing the entry ends the life of what the iterator refers to.
    const std::string name = first->first;
    const AddFriendStatus status = first->second;
    m_friendRequestResults.erase(first);
    ShowAnswer(name, status);
  }
  AdvanceDisplay();
}

// ---- answers and actions ----------------------------------------------------------------------------

void FriendsSetupPanel::SetupForFriendResponse(const std::string& playerName, AddFriendStatus status) {
  if (status == AddFriendStatus::None) return;
  // The first reply for a name stays until it is shown; a second one for the same name in the
  // meantime is dropped.
  if (!m_friendRequestResults.contains(playerName)) m_friendRequestResults.emplace(playerName, status);
}

void FriendsSetupPanel::ShowAnswer(const std::string& playerName, AddFriendStatus status) {
  const AnswerLook look = AnswerOf(status);
  if (look.Text != L::None) Message(FormatLocalizedText(Localize(look.Text), playerName));
  if (look.AskAgain)
    if (::ZarizadirEzoder::ClientRealmState* state = ClientRealmState()) state->IssueUpdateFriendsOrder();
}

void FriendsSetupPanel::OnAddClicked() { ShowNamePopup(true); }

void FriendsSetupPanel::OnAddConfirmed() {
  const std::string name = m_nameEntry ? m_nameEntry->value() : std::string();
  // Checked here too, so that a short name is not sent whichever way the call came. The popup then
  // stays open.
  if (static_cast<int32_t>(name.size()) < MinNameLength) return;
  // The order refuses a name that would break its line, and tells the player.
  if (::ZarizadirEzoder::ClientRealmState* state = ClientRealmState()) state->IssueAddFriendOrder(name);
  ShowNamePopup(false);
}

// Accepting sends the status SuccessCompleted by its name; declining and blocking use the same
// order with FailedDeclined and FailedBlocked.
void FriendsSetupPanel::OnAcceptClicked() {
  const ::FriendDetails* selected = SelectedFriend();
  if (!selected) return;
  if (::ZarizadirEzoder::ClientRealmState* state = ClientRealmState())
    state->IssueConfirmFriendOrder(selected->ID, engine::EnumNames<AddFriendStatus>::name(AddFriendStatus::SuccessCompleted));
}

void FriendsSetupPanel::OnRemoveClicked() {
  const ::FriendDetails* selected = SelectedFriend();
  if (!selected) return;
  ::ZarizadirEzoder::ClientRealmState* state = ClientRealmState();
  // A request is declined at once, without a question; removing an existing friend asks first.
  if (selected->Status == FriendStatus::RequestSource) {
    if (state)
      state->IssueConfirmFriendOrder(selected->ID, engine::EnumNames<AddFriendStatus>::name(AddFriendStatus::FailedDeclined));
    return;
  }
  ShowModalPopup(L::RemoveFriend_Title, L::Friends_Action_Remove,
                 FormatLocalizedText(Localize(L::RemoveFriend_Confirm), selected->Name.value_or(std::string())),
                 [this](ModalResponse response) {
                   // The friend is looked up again when the player answers, since the record may
                   // have changed while the popup was open and the earlier pointer may no longer
                   // hold.
                   const ::FriendDetails* still = SelectedFriend();
                   if (response == ModalResponse::Accept && still)
                     if (::ZarizadirEzoder::ClientRealmState* s = ClientRealmState()) s->IssueRemoveFriendOrder(still->ID);
                   HideModalPopup();
                 });
}

void FriendsSetupPanel::OnBlockClicked() {
  const ::FriendDetails* selected = SelectedFriend();
  if (!selected) return;
  ShowModalPopup(L::BlockFriend_Title, L::FriendRequest_Action_Block,
                 FormatLocalizedText(Localize(L::BlockFriend_Confirm), selected->Name.value_or(std::string())),
                 [this](ModalResponse response) {
                   // As with removal, the id comes from the selection at the time of the answer;
                   // Cancel just closes the popup.
                   const ::FriendDetails* still = SelectedFriend();
                   if (response == ModalResponse::Accept && still)
                     if (::ZarizadirEzoder::ClientRealmState* s = ClientRealmState())
                       s->IssueConfirmFriendOrder(still->ID,
                                                  engine::EnumNames<AddFriendStatus>::name(AddFriendStatus::FailedBlocked));
                   HideModalPopup();
                 });
}

void FriendsSetupPanel::OnDuelClicked() {
  const ::FriendDetails* selected = SelectedFriend();
  if (!selected) return;
  // Goes straight to matchmaking: the button is enabled only when UpdateButtons found no problem
  // with this friend.
  if (::ZarizadirEzoder::ClientRealmState* state = ClientRealmState()) state->StartMatchmaking(selected->ID);
}

void FriendsSetupPanel::OnModalAnswer(ModalResponse response) {
  // Calls a copy, because the answer itself runs HideModalPopup, which clears m_modalAnswer;
  // without the copy the function would be destroyed while it runs.
  if (std::function<void(ModalResponse)> answer = m_modalAnswer) answer(response);
}

// ---- popups -----------------------------------------------------------------------------------------

bool FriendsSetupPanel::IsShowingPopup() const {
  return Up(m_nameEntryPopup.get()) || Up(m_modalPopup.get());
}

void FriendsSetupPanel::ShowNamePopup(bool show) {
  // Emptied both on opening and on closing, so a name typed earlier does not come back.
  if (engine::ui::InputField* entry = m_nameEntry.get()) entry->set_value("");
  ShowNode(m_nameEntryPopup.get(), show);
  PopupsChanged();
}

// The answer is called with Accept or Cancel and has to close the popup itself through
// HideModalPopup. If the layout has no popup nothing is stored and the question is not asked.
void FriendsSetupPanel::ShowModalPopup(LocalizedStringID title, LocalizedStringID confirm, const std::string& message,
                                       std::function<void(ModalResponse)> answer) {
  engine::Transform* popup = m_modalPopup.get();
  if (!popup) return;
  m_modalAnswer = std::move(answer);
  SetText(Find(popup, "Title"), Localize(title));
  SetText(Find(popup, "Message"), message);
  engine::Transform* confirmButton = Find(popup, "Confirm");
  const std::string confirmText = Localize(confirm);
  SetText(Find(confirmButton, "Label"), confirmText);
  // An empty text hides the button, so the grid below is laid out after this.
  ShowNode(confirmButton, !confirmText.empty());
  ShowNode(popup, true);
  Reposition(Find(popup, "Buttons"));
  PopupsChanged();
}

void FriendsSetupPanel::HideModalPopup() {
  ShowNode(m_modalPopup.get(), false);
  m_modalAnswer = nullptr;
  PopupsChanged();
}

// A question still open is dropped without its answer being called, so closing it this way neither
// accepts nor cancels. Popups that are down are left alone, which spares a needless PopupsChanged.
void FriendsSetupPanel::ClosePopups() {
  if (Up(m_nameEntryPopup.get())) ShowNamePopup(false);
  if (Up(m_modalPopup.get())) HideModalPopup();
}

// Has to run after a popup's node was switched, as it reads the nodes' state. The tabs, the panel
// body and the frame give way while either popup is up and return when both are down.
void FriendsSetupPanel::PopupsChanged() {
  const bool popup = IsShowingPopup();
  m_manager.ShowRecordsPanelGroupTabs(!popup);
  ShowNode(Find(Transform(), "FriendsSetupPanel"), !popup);
  ShowNode(Find(Transform(), "FrameBackground"), !popup);
}

}  // namespace ZarizadirEzoder
