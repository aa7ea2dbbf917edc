/*
 * Runs the two countdown panels around a friendly duel. A panel's SetupFrom passes the friend's id
 * and the seconds to Setup, which writes the message; PanelFrameStepUpdate then lowers the count
 * and closes the panel once it falls below 1. The confirmation panel sends its buttons and its
 * timeout through Answer, which issues the order and hides the panel, while the request panel just
 * hides. Setup has to run before the panel is shown, since the count starts at 0 and would run out
 * at the first step.
 */
#include "ui/realm/FriendlyDuelPanels.h"

#include <algorithm>
#include <string>

#include "base/CompositeFormat.h"
#include "engine/ui/controls.h"
#include "engine/ui/label.h"
#include "quests/shared/FriendsDetails.h"
#include "realm/client/ClientRealmState.h"
#include "ui/framework/Localize.h"
#include "ui/framework/TransformHelpers.h"
#include "ui/framework/UIGridExtended.h"

namespace ZarizadirEzoder {

namespace {

using L = LocalizedStringID;

// The friend's name for the panel's message; "Unknown" for a friend the
// record does not list.
std::string FriendName(const ::FriendDetails* details) {
  // A listed friend whose record holds no name gives an empty string, not "Unknown".
  return details ? details->Name.value_or("") : std::string("Unknown");
}

// Seconds left after the frame, never below 0; the label shows them whole.
float CountDown(float secondsLeft, float deltaTime, engine::ui::Label* time) {
  secondsLeft = std::max(0.0f, secondsLeft - deltaTime);
  // The cast drops the fraction, so 9.8 seconds shows as 9. Both panels close below 1, which is
  // the step where the label first reads 0.
  if (time) time->set_text(std::to_string(static_cast<int32_t>(secondsLeft)));
  return secondsLeft;
}

}  // namespace

// ---- the challenged player's confirmation ------------------------------------------------------------

FriendlyDuelConfirmPanel::FriendlyDuelConfirmPanel(::ZarizadirEzoder::PanelManager& manager)
    : GamePanel(manager, GamePanelType::FriendlyDuelConfirmPanel) {
  SetTitle(L::FriendlyDuel_Title);
  InitialiseLabel("TimeTitle", L::FriendlyDuel_TimeLeft);
  InitialiseButton("Decline", [this](engine::SceneObject& b) { OnDeclineButtonClicked(b); }, nullptr,
                   L::FriendlyDuel_Action_Decline);
  InitialiseButton("NotReady", [this](engine::SceneObject& b) { OnNotReadyButtonClicked(b); }, nullptr,
                   L::FriendlyDuel_Action_NotReady);
  // The handle is kept because the step update switches this button on and off as the duel becomes
  // possible or not; a click while it is off explains the reason instead.
  m_acceptButton = InitialiseButton(
      "Accept", [this](engine::SceneObject& b) { OnAcceptButtonClicked(b); },
      [this](engine::SceneObject& b) { OnAcceptButtonClickedDisabled(b); }, L::FriendlyDuel_Action_Accept);
  if (engine::Transform* buttons = TransformHelpers::FindIncludingInactive(Transform(), "Buttons"))
    if (auto* grid = buttons->scene_object()->get_component<UIGridExtended>()) grid->Reposition();
}

// An initialiser of another type gives false, as does a Setup that finds no friends record.
bool FriendlyDuelConfirmPanel::SetupFrom(const GamePanelInitialiser& initialiser) {
  const auto* setup = dynamic_cast<const FriendlyDuelConfirmPanelnitialiser*>(&initialiser);
  return setup && Setup(setup->m_friendID, setup->m_timeoutSeconds);
}

// Null when there is no realm state, no friends record or no such friend in it; callers pass the
// null on to FriendName and the duel check.
const ::FriendDetails* FriendlyDuelConfirmPanel::Friend() const {
  const ::ZarizadirEzoder::ClientRealmState* state = ClientRealmState();
  const ::FriendsDetails* friends = state ? state->Friends() : nullptr;
  return friends ? friends->GetFriend(m_friendID) : nullptr;
}

bool FriendlyDuelConfirmPanel::Setup(int32_t friendId, int32_t timeoutSeconds) {
  const ::ZarizadirEzoder::ClientRealmState* state = ClientRealmState();
  if (!state || !state->Friends()) return false;
  // The id has to be stored before the message is built, because Friend() looks it up through this
  // field.
  m_friendID = friendId;
  m_timeoutSeconds = static_cast<float>(timeoutSeconds);
  InitialiseLocalisedLabel("Message", StringFormat(Localize(L::FriendlyDuel_Description), FriendName(Friend())));
  return true;
}

// The duel check is repeated at each step, so Accept follows changes in the friend's status while
// the count runs. With 1.02 seconds left, a step of 0.05 gives 0.97 and the panel answers None.
void FriendlyDuelConfirmPanel::PanelFrameStepUpdate(float deltaTime) {
  GamePanel::PanelFrameStepUpdate(deltaTime);
  const ::ZarizadirEzoder::ClientRealmState* state = ClientRealmState();
  if (engine::ui::Button* accept = m_acceptButton.get())
    accept->set_is_enabled(state && state->GetFriendlyDuelRequestProblem(Friend()) == L::None);
  m_timeoutSeconds = CountDown(m_timeoutSeconds, deltaTime, GetLabel("Time"));
  // Unanswered: the server hears no answer rather than a timeout.
  if (m_timeoutSeconds < 1) Answer(FriendlyDuelResponseType::None);
}

void FriendlyDuelConfirmPanel::Answer(FriendlyDuelResponseType response) {
  // Once answered the panel is done: a late frame or click sends nothing more.
  if (!IsVisible() && !IsBeingShown()) return;
  // Without a realm state no order goes out, but the panel still hides.
  if (::ZarizadirEzoder::ClientRealmState* state = ClientRealmState()) state->IssueOrderDuelRequestConfirm(response);
  HideCurrentPanel();
}

void FriendlyDuelConfirmPanel::OnAcceptButtonClicked(engine::SceneObject&) { Answer(FriendlyDuelResponseType::Accept); }
void FriendlyDuelConfirmPanel::OnDeclineButtonClicked(engine::SceneObject&) {
  Answer(FriendlyDuelResponseType::Decline);
}
// "Not ready" travels as Postpone, which the server can tell from a Decline.
void FriendlyDuelConfirmPanel::OnNotReadyButtonClicked(engine::SceneObject&) {
  Answer(FriendlyDuelResponseType::Postpone);
}

void FriendlyDuelConfirmPanel::OnAcceptButtonClickedDisabled(engine::SceneObject&) {
  if (::ZarizadirEzoder::ClientRealmState* state = ClientRealmState())
    state->ShowFriendlyDuelRequestProblemMessage(Friend());
}

// ---- the challenger's request ---------------------------------------------------------------------------

FriendlyDuelRequestPanel::FriendlyDuelRequestPanel(::ZarizadirEzoder::PanelManager& manager)
    : GamePanel(manager, GamePanelType::FriendlyDuelRequestPanel) {
  SetTitle(L::FriendlyDuel_Title);
  InitialiseLabel("TimeTitle", L::FriendlyDuel_TimeLeft);
}

// Returns true even for an initialiser of another type, which leaves the count and message as they
// were.
bool FriendlyDuelRequestPanel::SetupFrom(const GamePanelInitialiser& initialiser) {
  if (const auto* setup = dynamic_cast<const FriendlyDuelRequestPanelnitialiser*>(&initialiser))
    Setup(setup->m_friendID, setup->m_timeoutSeconds);
  return true;
}

// The friend's id is not stored: the name is looked up once, here, and the message keeps it.
void FriendlyDuelRequestPanel::Setup(int32_t friendId, int32_t timeoutSeconds) {
  m_timeoutSeconds = static_cast<float>(timeoutSeconds);
  // Without a friends record the friend is as unknown as one it does not list.
  const ::ZarizadirEzoder::ClientRealmState* state = ClientRealmState();
  const ::FriendsDetails* friends = state ? state->Friends() : nullptr;
  InitialiseLocalisedLabel("Message", StringFormat(Localize(L::FriendlyDuel_RequestDescription),
                                                   FriendName(friends ? friends->GetFriend(friendId) : nullptr)));
}

void FriendlyDuelRequestPanel::PanelFrameStepUpdate(float deltaTime) {
  GamePanel::PanelFrameStepUpdate(deltaTime);
  m_timeoutSeconds = CountDown(m_timeoutSeconds, deltaTime, GetLabel("Time"));
  // The count stays at 0 after it runs out, so the visibility test keeps later steps from hiding
  // whatever panel is current by then.
  if (m_timeoutSeconds < 1 && (IsVisible() || IsBeingShown())) HideCurrentPanel();
}

}  // namespace ZarizadirEzoder
