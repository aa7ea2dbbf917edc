// The client realm state as the realm's one voice towards the player: the
// message bar, the broadcasts of the realm server, the advisor, the animated
// icons over cells, the interface events it passes on to the tutorial, the
// advisor and the interface manager, and the player's portrait, crest and
// battle-result confirmations.
#include <algorithm>
#include <cmath>
#include <numbers>

#include "quests/client/ClientRealmQuests.h"
#include "quests/shared/HeroesCategoriesDetails.h"
#include "quests/shared/PVPRank.h"
#include "quests/shared/PortraitConfig.h"
#include "realm/client/ClientRealm.h"
#include "realm/model/AvatarSettings.h"
#include "shell/ClientServices.h"
#include "realm/client/ClientRealmState.h"
#include "realm/client/IRealmCamera.h"
#include "realm/client/IRealmDisplays.h"
#include "realm/client/IRealmInterfaceManager.h"
#include "realm/client/IRealmPanelManager.h"
#include "realm/client/IRealmTutorialRunner.h"
#include "realm/rules/PlayerActionEvaluator.h"
#include "base/CompositeFormat.h"
#include "shell/LocalizationHelpers.h"
#include "shell/LocalizedText.h"
#include "tuning/CompletedBattleInfo.h"
#include "tuning/CrestConfig.h"
#include "tutorial/client/ClientContextualAdvisor.h"
#include "tutorial/client/ClientRealmTutorial.h"

namespace ZarizadirEzoder {

using VorudizovEdade::RealmClientOrderType;
using VorudizovEdade::RealmServerMessageType;

// ---- the message bar ----

void ClientRealmState::ShowMessage(const std::string& message, bool showInTutorial, float extraTime,
                                   bool truncateNumbers) {
  // With no services there is no bar to write to, so the text is dropped, not queued for later. An
  // empty text is dropped the same way, before any lookup.
  if (message.empty() || !m_services) return;
  // While a tutorial is active only messages that the caller explicitly marks for it get through;
  // the gameplay messages in this file pass false and stay silent then.
  if (TutorialActive() && !showInTutorial) return;
  IRealmPanelManager* panels = PanelManager();
  // The bar is told whether the active panel is an overlay; without a panel manager it counts as
  // no overlay.
  const bool overlay = panels && panels->ActivePanelIsOverlay();
  m_services->ShowMessageBarText(message, overlay, extraTime, truncateNumbers);
}

void ClientRealmState::ShowMessage(LocalizedStringID id, bool showInTutorial, float extraTime,
                                   bool truncateNumbers) {
  // None is the "nothing to report" value, so callers may pass on a lookup result unchecked. The
  // other ids are turned into text and take the string overload, which applies the tutorial and
  // empty-text rules.
  if (id == LocalizedStringID::None) return;
  ShowMessage(Text(id), showInTutorial, extraTime, truncateNumbers);
}

// Picks the text for the label as it applies to the evaluator's cell, then fills in the arguments.
// Each path returns a text, so callers of this implementation always get a value, possibly an
// empty string.
std::optional<std::string> ClientRealmState::FormatPlayerActionError(
    const VorudizovEdade::PlayerActionEvaluator& evaluator, LocalizedStringID label,
    std::span<const std::string> arguments) const {
  const LocalizedStringID id = LocalizationHelpers::SeasonalTranslation(label, evaluator.Cell());
  const std::string text = Text(id);
  // Without arguments the text skips the formatter and is returned exactly as the table holds it.
  if (arguments.empty()) return text;
  std::vector<FormatArg> args(arguments.begin(), arguments.end());
  return StringFormatArgs(text, args);
}

void ClientRealmState::OnProspectingFailed() {
  ShowMessage(LocalizedStringID::Quarry_Message_CantProspect, false, 0.0f, true);
}

void ClientRealmState::ShowCannotGoToBattleMessage() {
  // The model answers the first problem in the order the player is told:
  // empty, artillery only, disconnected, wounded, unsupported, occupied.
  const LocalizedStringID problem = GetArmyCannotGotoBattleProblem();
  // Only the empty-army text is run through the formatter, with 5 as its one argument. The other
  // problems go by id, where None shows nothing at all.
  if (problem == LocalizedStringID::ArmySetup_Message_EmptyArmy) {
    ShowMessage(StringFormat(Text(problem), 5), false, 0.0f, true);
    return;
  }
  ShowMessage(problem, false, 0.0f, true);
}

// Handles a broadcast that is either literal text or the name of a string table entry. The type
// then decides the route: live-ops messages go to the message bar even during a tutorial,
// everything else is offered to the panel manager as a message of the day.
void ClientRealmState::OnIncomingOperationsMessage(const std::string& broadcastMessage,
                                                   RealmServerMessageType type) {
  std::string text = broadcastMessage;
  // Names match in any letter case, but digits are not accepted, so a broadcast such as "12" stays
  // literal text and is not taken for the entry with that number. The name of None also counts as
  // literal text, because fromTable excludes it.
  const std::optional<LocalizedStringID> id = engine::EnumNames<LocalizedStringID>::parse(
      broadcastMessage, {.ignore_case = true, .accept_numbers = false});
  const bool fromTable = id && *id != LocalizedStringID::None;
  if (fromTable) text = Text(*id);
  if (type == RealmServerMessageType::LiveOpsMessage) {
    // The bar shows table texts; the server's own text keeps its "_".
    if (m_services) m_services->ShowLiveOpsMessage(fromTable ? text : KeepLowLines(text), false, 10.0f, true);
    return;
  }
  // The message of the day is neither shown nor kept while a tutorial exists.
  if (m_tutorial) return;
  // The callback captures this object by pointer, so the state has to exist whenever the panel
  // reports the confirmation.
  if (IRealmPanelManager* panels = PanelManager())
    panels->TryShowMotdMessage(
        text, [this](engine::SceneObject* sender) { OnIncomingMotdMessageConfirmed(sender); });
}

// ---- advisor and panels ----

void ClientRealmState::ShowAdvisor(const std::string& message, AdvisorPanelMode mode) {
  if (IRealmPanelManager* panels = PanelManager())
    panels->TryShowTutorialAdvisor(mode, message, false, false);
}

void ClientRealmState::HideAdvisor(AdvisorPanelMode mode) {
  if (IRealmPanelManager* panels = PanelManager()) panels->HideAdvisor(mode);
}

void ClientRealmState::ShowConfirmResolutionPanel() {
  if (IRealmPanelManager* panels = PanelManager()) panels->TryShowConfirmResolutionPanel();
}

void ClientRealmState::ShowMarketExchangePanel() {
  if (IRealmPanelManager* panels = PanelManager()) panels->TryShowMarketExchangePanel(SelectedCell());
}

void ClientRealmState::ShowChurchPledgePanel() {
  if (IRealmPanelManager* panels = PanelManager()) panels->TryShowChurchPledgePanel(SelectedCell());
}

// ---- animated icons over cells ----

namespace {
// Icons start this far above their cell.
constexpr float kIconStartHeight = 10.0f;
}  // namespace

// Tells how many units one picked-up point stands for on the icon. Gold and crafting material are
// shown as they come, the five common resources are scaled by CommonResourceMultiplier, and any
// other resource yields no value, which ShowPickupValue takes as "show no icon". A new resource
// needs a case here before its pickups become visible.
std::optional<int32_t> ClientRealmState::PickupValueMultiplier(ResourceType resource) {
  switch (resource) {
    case ResourceType::Gold:
    case ResourceType::CraftingMaterial:
      return 1;
    case ResourceType::Silver:
    case ResourceType::Food:
    case ResourceType::Stone:
    case ResourceType::Wood:
    case ResourceType::Honour:
      return CommonResourceMultiplier;
    default:
      return std::nullopt;
  }
}

void ClientRealmState::ShowPickupValue(ResourceType resource, const GridCell& cell, int32_t value) {
  const std::optional<int32_t> multiplier = PickupValueMultiplier(resource);
  IRealmDisplays* displays = Displays();
  IRealmInterfaceManager* ui = InterfaceManager();
  // All three are needed: the multiplier for the number, the displays for building the icon, the
  // interface manager for showing it. If one is missing the pickup simply has no icon; nothing
  // else depends on it.
  if (!multiplier || !displays || !ui) return;
  // Wrapping keeps an absurd amount from being undefined; the server never
  // sends one that large.
  const auto shown = static_cast<int32_t>(static_cast<uint32_t>(value) * static_cast<uint32_t>(*multiplier));
  const engine::Vector3 start = displays->CellPosition(cell) + engine::Vector3::up() * kIconStartHeight;
  // The creator may return no icon, in which case nothing is shown. Otherwise ownership moves to
  // the interface manager.
  if (auto icon = displays->CreatePickupValueIcon(shown, start)) ui->ShowAnimatedIcon(std::move(icon));
}

void ClientRealmState::ShowWorkerAdjustment(const GridCell& cell, bool skilled, int32_t value, float delay) {
  IRealmDisplays* displays = Displays();
  IRealmInterfaceManager* ui = InterfaceManager();
  if (!displays || !ui) return;
  const engine::Vector3 start = displays->CellPosition(cell) + engine::Vector3::up() * kIconStartHeight;
  if (auto icon = displays->CreateWorkerAdjustmentIcon(value, skilled, start, delay))
    ui->ShowAnimatedIcon(std::move(icon));
}

// Shows the icons of an extinguished structure once per cell. The map entry is both the guard
// against showing them twice and the record HideExtinguishedStructureIcons needs to take them away
// again.
void ClientRealmState::ShowExtinguishedStructureIcons(GridCell* cell, GridCell* /*castle*/, GridCell* water) {
  if (!cell || m_extinguishedIconLists.count(cell)) return;
  IRealmDisplays* displays = Displays();
  IRealmInterfaceManager* ui = InterfaceManager();
  if (!displays || !ui) return;
  std::vector<std::shared_ptr<AnimatedIcon2D>> icons;
  // The icons are shared between this list and the interface manager, so the list is filled first
  // and copies of the pointers are handed over, unlike the pickup icons, which are moved away.
  if (auto icon = displays->CreateExtinguishedStructureIcon(*cell, water)) icons.push_back(std::move(icon));
  for (const auto& icon : icons) ui->ShowAnimatedIcon(icon);
  // The entry is stored even when no icon could be created. Later calls for the cell then return
  // early until the hide method erases the entry.
  m_extinguishedIconLists.emplace(cell, std::move(icons));
}

// Undoes ShowExtinguishedStructureIcons for one cell; a cell without an entry, null included, is
// ignored. The entry is erased even without an interface manager, so the cell can get icons again
// later.
void ClientRealmState::HideExtinguishedStructureIcons(GridCell* cell) {
  auto found = m_extinguishedIconLists.find(cell);
  if (found == m_extinguishedIconLists.end()) return;
  if (IRealmInterfaceManager* ui = InterfaceManager())
    for (const auto& icon : found->second) ui->RemoveAnimatedIcon(*icon);
  m_extinguishedIconLists.erase(found);
}

// Gives the signed angle in degrees between the line from target to source and the left direction.
// A source at (100, 50) and a target at (300, 50) give d = (-200, 0), which points left, so the
// cosine is 1 and the angle 0. With the two points swapped the cosine is -1 and the angle 180 in
// size.
float ClientRealmState::ArrowAngle(engine::Vector3 fromScreen, engine::Vector3 toScreen) {
  const engine::Vector3 d = fromScreen - toScreen;
  const engine::Vector3 left = engine::Vector3::left();
  const float length = d.magnitude();
  float angle = 0.0f;
  // Two cells on the same screen point have no direction; the check avoids a division by zero and
  // leaves the angle at 0.
  if (length > 0.0f) {
    // Rounding can push the quotient slightly past 1, where acos returns NaN, hence the clamp.
    const float cosine = std::clamp(engine::dot(d, left) / length, -1.0f, 1.0f);
    angle = std::acos(cosine) * (180.0f / std::numbers::pi_v<float>);
  }
  // acos only yields 0 to 180 degrees, so the side has to come from AngleDir2D: a negative result
  // flips the sign.
  return AngleDir2D(d, left) < 0.0f ? -angle : angle;
}

void ClientRealmState::ShowArrowIcon(GridCell* cellFrom, GridCell* cellTo, const std::string& name) {
  IRealmDisplays* displays = Displays();
  IRealmInterfaceManager* ui = InterfaceManager();
  IRealmCamera* camera = m_services ? m_services->RealmCamera() : nullptr;
  if (!cellFrom || !cellTo || !displays || !ui || !camera) return;
  std::optional<engine::Vector3> from = camera->WorldToScreenPoint(displays->CellPosition2D(*cellFrom));
  std::optional<engine::Vector3> to = camera->WorldToScreenPoint(displays->CellPosition2D(*cellTo));
  // A cell that has no screen point leaves no direction to compute, so no arrow is shown.
  if (!from || !to) return;
  // Screen y counts from the top here.
  const float height = camera->ScreenHeight();
  // Both points must be flipped before the angle is taken, or the arrow's vertical direction would
  // be mirrored. On a screen 600 high, y = 150 becomes 450.
  from->y = height - from->y;
  to->y = height - to->y;
  GridCellIconStyle style;
  style.Sprite = ::IconType::Arrow;
  style.Angle = ArrowAngle(*from, *to);
  ui->ShowGridCellIcon(*cellTo, name, style);
}

// ---- interface events ----

void ClientRealmState::GlobalOnButtonClicked(engine::SceneObject* button) {
  if (m_tutorial)
    if (IRealmTutorialRunner* runner = TutorialRunner()) runner->OnButtonClicked(button);
  if (ClientContextualAdvisor* advisor = m_services ? m_services->ContextualAdvisor() : nullptr)
    advisor->OnButtonClicked(button ? &button->transform() : nullptr);
  if (IRealmInterfaceManager* ui = InterfaceManager()) ui->GlobalOnButtonClicked(button);
}

// The interface manager reacts first. The tutorial hears of the click only if its runner is
// waiting for an icon at that point, checked after the interface has handled it.
void ClientRealmState::OnGridCellIconClicked(GridCell& cell, const std::string& iconType) {
  if (IRealmInterfaceManager* ui = InterfaceManager()) ui->OnGridCellIconClicked(cell, iconType);
  if (!m_tutorial) return;
  if (IRealmTutorialRunner* runner = TutorialRunner(); runner && runner->IsWaitingForIcon())
    runner->OnWaitingIconClicked(cell, iconType);
}

// Exactly one side is told. An active tutorial takes the dismissal even if it has no runner; the
// contextual advisor gets it only when no tutorial is active.
void ClientRealmState::OnAdvicePanelDismissed() {
  if (TutorialActive()) {
    if (IRealmTutorialRunner* runner = TutorialRunner()) runner->OnAdvicePanelDismissed();
    return;
  }
  if (ClientContextualAdvisor* advisor = m_services ? m_services->ContextualAdvisor() : nullptr)
    advisor->OnAdvisorDismissed();
}

// Unlike the advice panel, this event is not exclusive: both quest systems are told whether or not
// a tutorial is active.
void ClientRealmState::OnCelebrationPanelDismissed() {
  if (TutorialActive())
    if (IRealmTutorialRunner* runner = TutorialRunner()) runner->OnCelebrationPanelDismissed();
  if (m_realmQuestsSystem) m_realmQuestsSystem->OnCelebrationPanelDismissed();
  if (m_battleQuestsSystem) m_battleQuestsSystem->OnCelebrationPanelDismissed();
}

void ClientRealmState::OnRegistrationPanelClosed() {
  if (m_tutorial)
    if (IRealmTutorialRunner* runner = TutorialRunner()) runner->ClearWaitForAccountPanel();
}

void ClientRealmState::OnAvatarNameAccepted() {
  if (m_tutorial)
    if (IRealmTutorialRunner* runner = TutorialRunner()) runner->ClearWaitForAvatarSetup();
}

void ClientRealmState::HandleGameAction(const ClientGameAction* gameAction) {
  if (ClientContextualAdvisor* advisor = m_services ? m_services->ContextualAdvisor() : nullptr)
    advisor->HandleGameAction(gameAction);
}

// Answers true only when an active tutorial has a runner and that runner reports the button as
// disabled. A null button, no active tutorial or no runner all mean "not blocked".
bool ClientRealmState::TutorialBlocksButton(engine::SceneObject* button) const {
  if (!button || !TutorialActive()) return false;
  IRealmTutorialRunner* runner = TutorialRunner();
  return runner && !runner->IsButtonEnabled(*button);
}

void ClientRealmState::ApplicationQuit() {
  // While a tutorial is enabled, the camera of the moment is not saved on quitting.
  if (m_tutorial && m_tutorial->Enabled()) return;
  SaveRealmCamera();
}

// ---- the player's choices and results ----

void ClientRealmState::OnUserConfirmedBattleResults() {
  // The results are cleared at the end, so a second confirmation stops here and neither
  // acknowledges nor changes the rank again.
  if (!m_lastBattleResults) return;
  IssueAcknowledgeBattleResult();
  // The results of the stream do not carry the battle's type; a battle
  // against an opponent player is a duel.
  const CompletedBattleInfo& results = *m_lastBattleResults;
  const bool duel = results.BattleType() == ::BattleType::PVP || !results.OpponentName.empty();
  if (duel && m_pvpRank) m_pvpRank->Modify(results.PlayerWon, results.Friendly);
  // Must stay last: results is a reference into this optional and dangles after the reset.
  m_lastBattleResults.reset();
}

// Applies the portrait locally first and then sends it to the server, so the panels change without
// waiting for an answer. SetCrestSetup follows the same pattern.
void ClientRealmState::SetPortraitSetup(const PortraitConfig& portrait) {
  ClientRealm::AvatarPortraitConfig() = portrait;
  if (IRealmPanelManager* panels = PanelManager()) panels->UpdateUserAvatar(portrait);
  IssueApplyAvatarPortraitSettings(PortraitConfig::Serialize(portrait));
}

void ClientRealmState::SetCrestSetup(const CrestConfig& crest) {
  ClientRealm::AvatarCrestConfig() = crest;
  if (m_services) m_services->OnCrestChanged();
  IssueApplyAvatarCrestSettings(CrestConfig::Serialize(crest));
}

void ClientRealmState::UpdateHeroes(int32_t decadeDelta) {
  // The cached details are dropped before the request goes out, so that those of the earlier
  // decade are not taken for the answer.
  m_heroesDetails.reset();
  SendOrder(RealmClientOrderType::UpdateHeroesDetails, std::vector<std::string>{std::to_string(decadeDelta)});
}

void ClientRealmState::UpdateVikingOutpost() {
  SendOrder(RealmClientOrderType::UpdateVikingOutpostDetails);
}

int32_t ClientRealmState::TotalUnlockedPortraitAttributesCount(bool onlyCountGatedContentUnlocks) const {
  using VorudizovEdade::GenderType;
  using VorudizovEdade::PortraitAttributeType;
  const VorudizovEdade::AvatarSettings* avatar = AvatarSettings();
  if (!avatar) return 0;
  const auto& portrait = ClientRealm::AvatarPortraitConfig().AttributeValues;
  // The first attribute value holds the gender: 0 is male, anything else female. A portrait
  // without values counts as male. Only variations of this gender are counted.
  const GenderType gender = portrait && !portrait->empty() && portrait->front() != 0 ? GenderType::Female : GenderType::Male;
  IPortraitCompositor& portraits = *ClientServices::Get().Portraits;
  int32_t count = 0;
  for (int32_t type = 0; type < static_cast<int32_t>(PortraitAttributeType::Count); ++type) {
    const auto attribute = static_cast<PortraitAttributeType>(type);
    const int32_t variations = portraits.AttributeVariationCount(gender, attribute);
    for (int32_t index = 0; index < variations; ++index) {
      int32_t cost = 0;
      GatedContentType required = GatedContentType::None;
      // The cost and the required content are outputs of the check. They are reset for each
      // variation so that no value carries over from the one before; the cost plays no part in the
      // count.
      if (avatar->IsPortraitAttributeUnlocked(*this, gender, attribute, index, cost, required) &&
          (!onlyCountGatedContentUnlocks || required != GatedContentType::Count))
        ++count;
    }
  }
  return count;
}

// Counts like its portrait counterpart, but crests have no gender, so each attribute has a single
// list of variations. Without avatar settings the count is 0.
int32_t ClientRealmState::TotalUnlockedCrestAttributesCount(bool onlyCountGatedContentUnlocks) const {
  using VorudizovEdade::CrestAttributeType;
  const VorudizovEdade::AvatarSettings* avatar = AvatarSettings();
  if (!avatar) return 0;
  ICrestCompositor& crests = *ClientServices::Get().Crests;
  int32_t count = 0;
  for (int32_t type = 0; type < static_cast<int32_t>(CrestAttributeType::Count); ++type) {
    const auto attribute = static_cast<CrestAttributeType>(type);
    const int32_t variations = crests.AttributeVariationCount(attribute);
    for (int32_t index = 0; index < variations; ++index) {
      int32_t cost = 0;
      GatedContentType required = GatedContentType::None;
      if (avatar->IsCrestAttributeUnlocked(*this, attribute, index, cost, required) &&
          (!onlyCountGatedContentUnlocks || required != GatedContentType::Count))
        ++count;
    }
  }
  return count;
}

}  // namespace ZarizadirEzoder
