/*
 * Builds two season pages on GamePanel: one sells a change of season, the other describes what the
 * running season does. On the selling page a card click stores a handle to that card; the label,
 * the glow, the buy check and the order all work from this handle, and showing or hiding the page
 * empties it. The effects page turns a season and a line number into a percentage, words and
 * colours it, and inserts it into a localised sentence. Both fetch the realm state anew when they
 * need it and cope with having none.
 */
#include "ui/realm/SeasonPanels.h"

#include <algorithm>
#include <cctype>

#include "base/CompositeFormat.h"
#include "engine/ui/controls.h"
#include "engine/ui/label.h"
#include "engine/ui/sprite.h"
#include "engine/ui/widget.h"
#include "quests/client/GameActionClient.h"
#include "realm/client/ClientRealm.h"
#include "realm/client/ClientRealmState.h"
#include "realm/client/settings/ClientRealmSetup.h"
#include "realm/model/RealmState.h"
#include "realm/rules/GrazerActionType.h"
#include "realm/rules/RealmTuningQueries.h"
#include "shell/ColourHelpers.h"
#include "shell/LanguageManager.h"
#include "shell/ShellMarkers.h"
#include "tuning/GoldCostType.h"
#include "ui/framework/Localize.h"
#include "ui/framework/PanelNodes.h"
#include "ui/framework/UIGridExtended.h"
#include "ui/realm/UIManager.h"

namespace ZarizadirEzoder {

namespace {

using L = LocalizedStringID;
using S = SeasonType;
using C = ::GridCellType;
namespace N = PanelNodes;

// The enumerator's name becomes part of localisation keys and sprite names, such as
// "Season_Winter_Effect3", so renaming an enumerator breaks those lookups.
std::string SeasonName(S season) { return std::string(engine::EnumNames<S>::name(season)); }

// Guards the places that use a season as an array index; None and any other value are turned away.
bool IsSeason(S season) { return season == S::Summer || season == S::Autumn || season == S::Winter || season == S::Spring; }

void Tint(engine::Transform* node, const engine::Color& colour) {
  if (auto* widget = node ? node->scene_object()->get_component<engine::ui::Widget>() : nullptr)
    widget->set_color(colour);
}

}  // namespace

// The setup's list holds two colours per season, header first and highlight second. A season with
// the value 2 reads entries 4 and 5, so the list needs at least six entries for it. With a shorter
// list, no setup or no real season, the nodes keep the colours they had.
void TintSeasonHeader(engine::Transform* root, S season) {
  const ClientRealmUISetup* ui = ClientRealm::RealmUISettings().get();
  if (!ui || !IsSeason(season)) return;
  const size_t index = 2 * static_cast<size_t>(season);
  const auto& pairs = ui->SeasonPanelHeaderColourPairs;
  if (index + 1 >= pairs.size()) return;
  Tint(N::Find(root, "Header"), pairs[index]);
  Tint(N::Find(root, "Highlight"), pairs[index + 1]);
}

// ---- the fortune teller ---------------------------------------------------------------------

SetSeasonPanel::SetSeasonPanel(::ZarizadirEzoder::PanelManager& manager)
    : GamePanel(manager, GamePanelType::SetSeasonPanel) {
  SetTitle(L::FortuneTeller_Title);
  InitialiseLabel("FortuneTellerTitleLabel", L::FortuneTeller_Header_Name);
  InitialiseLabel("FortuneTellerTextLabel", L::FortuneTeller_Description);
  for (int32_t i = 0; i < CardCount; ++i) {
    // The card nodes are named from one, "1Season" to "4Season", while m_cards counts from zero.
    const std::string name = std::to_string(i + 1) + "Season";
    engine::ui::Button* card = InitialiseButton(
        name, [this](engine::SceneObject& b) { OnCardClicked(b); }, nullptr, std::nullopt);
    // A layout without this card leaves its slot in m_cards empty, and the other cards still work.
    if (!card) continue;
    engine::SceneObject* node = card->scene_object();
    m_cards[static_cast<size_t>(i)] = node;
    // The season comes from the marker component on the card and not from its position, so cards
    // can be reordered in the layout without a change here.
    const auto* marker = node->get_component<ButtonSeason>();
    InitialiseLabel("SeasonName", GetSeasonStringID(marker ? marker->Season : S::None), &node->transform());
    SetButtonGlow(node, false);
  }
  // The second handler answers clicks while the button is disabled, which is how the player learns
  // why buying is not possible.
  m_buyButton = InitialiseButton(
      "BuyButton", [this](engine::SceneObject&) { OnBuyClicked(); },
      [this](engine::SceneObject& b) { OnBuyClickedDisabled(b); }, L::UI_Action_Buy);
  InitialiseButton("Exit", [this](engine::SceneObject&) { OnExitClicked(); }, nullptr, std::nullopt);
}

LocalizedStringID SetSeasonPanel::GetSeasonStringID(S season) {
  switch (season) {
    case S::Summer: return L::FortuneTeller_Header_Summer;
    case S::Autumn: return L::FortuneTeller_Header_Autumn;
    case S::Winter: return L::FortuneTeller_Header_Winter;
    case S::Spring: return L::FortuneTeller_Header_Spring;
    default: return L::None;
  }
}

// Without a realm the price comes out as 0, so a caller must check for the realm itself before
// treating the cost as affordable.
VorudizovEdade::ConstructionCost SetSeasonPanel::SetSeasonCost() const {
  const VorudizovEdade::RealmState* realm = ClientRealmState();
  const int32_t gold = realm ? realm->GetGoldCost(GoldCostType::AstrologerCard) : 0;
  return VorudizovEdade::ConstructionCost(gold, 0, 0, 0, 0, 0, 0);
}

void SetSeasonPanel::SetButtonGlow(engine::SceneObject* button, bool on) {
  if (button) N::ShowNode(N::Find(&button->transform(), "EdgeGlow"), on);
}

// Reads the marker on the selected card at each call; no separate copy of the season exists that
// could disagree with the glowing card.
S SetSeasonPanel::SelectedSeason() const {
  const engine::SceneObject* card = m_selectedSeasonButton.get();
  const auto* marker = card ? card->get_component<ButtonSeason>() : nullptr;
  return marker ? marker->Season : S::None;
}

// Shows the prompt to choose a card until one is selected. It has to be called after each change
// of the selection made while the panel is open.
void SetSeasonPanel::UpdateSeasonLabel() {
  const bool selected = m_selectedSeasonButton.get() != nullptr;
  InitialiseLabel("SeasonsTitleLabel", selected ? GetSeasonStringID(SelectedSeason()) : L::FortuneTeller_Header_ChooseCard);
}

void SetSeasonPanel::Show(bool fade) {
  InitialiseLocalisedLabel("BuyCost", std::to_string(SetSeasonCost().Gold) + " <GOLD>");
  // The glow goes off before the handle is emptied, because the handle is the only record of which
  // card is lit.
  SetButtonGlow(m_selectedSeasonButton.get(), false);
  m_selectedSeasonButton = {};
  UpdateSeasonLabel();
  if (const VorudizovEdade::RealmState* realm = ClientRealmState()) TintSeasonHeader(Transform(), realm->Season);
  GamePanel::Show(fade);
}

void SetSeasonPanel::Hide(bool fade) {
  // A panel that is already hidden has no selection to clean up, so only the base call runs for
  // it.
  if (State() != StateType::Hidden) {
    SetButtonGlow(m_selectedSeasonButton.get(), false);
    m_selectedSeasonButton = {};
  }
  GamePanel::Hide(fade);
}

// SetSeasonCost gives a price of 0 when there is no realm, so the realm is tested first, which
// also protects the CanAfford call.
bool SetSeasonPanel::CanBuy() const {
  const VorudizovEdade::RealmState* realm = ClientRealmState();
  const VorudizovEdade::ConstructionCost cost = SetSeasonCost();
  return realm && m_selectedSeasonButton.get() && realm->CanAfford(&cost);
}

void SetSeasonPanel::PanelFrameStepUpdate(float deltaTime) {
  GamePanel::PanelFrameStepUpdate(deltaTime);
  // Checked every frame, since the realm's gold can change while the panel is open and a card
  // click does not touch the button itself.
  if (engine::ui::Button* buy = m_buyButton.get()) buy->set_is_enabled(CanBuy());
}

void SetSeasonPanel::OnCardClicked(engine::SceneObject& card) {
  // The old glow goes off before the new one goes on. In the reverse order, a second click on the
  // selected card would leave it dark.
  SetButtonGlow(m_selectedSeasonButton.get(), false);
  SetButtonGlow(&card, true);
  m_selectedSeasonButton = &card;
  UpdateSeasonLabel();
}

void SetSeasonPanel::OnBuyClicked() {
  ::ZarizadirEzoder::ClientRealmState* state = ClientRealmState();
  // Tests the conditions again at the click, as the button's enabled state dates from the last
  // frame update.
  if (!state || !CanBuy()) return;
  const ClientGameActionSeasonBought action;
  state->HandleGameAction(&action);
  // The season is read while the selection still exists; Hide empties it, so the panel is closed
  // last.
  state->IssueSetSeasonOrder(SelectedSeason());
  HideCurrentPanel();
}

void SetSeasonPanel::OnBuyClickedDisabled(engine::SceneObject& button) {
  ::ZarizadirEzoder::ClientRealmState* state = ClientRealmState();
  if (!state) return;
  // A missing card is reported before a lack of gold, so a player short of both sees only the
  // request to choose a card.
  if (!m_selectedSeasonButton.get()) {
    state->ShowMessage(L::FortuneTeller_Message_ChooseCard, false, 0.0f, true);
    return;
  }
  const VorudizovEdade::ConstructionCost cost = SetSeasonCost();
  if (!state->CanAfford(&cost)) ShowInsufficientResourcesMessage(&button, cost, false, false);
}

void SetSeasonPanel::OnExitClicked() { HideCurrentPanel(); }

// ---- the season's effects -------------------------------------------------------------------

SeasonInfoPanel::SeasonInfoPanel(::ZarizadirEzoder::PanelManager& manager)
    : GamePanel(manager, GamePanelType::SeasonInfoPanel) {
  // A general title that stands until Show replaces it with the one for the current season.
  SetTitle(L::Season_Header_SeasonEffect);
  InitialiseButton("Exit", [this](engine::SceneObject&) { OnExitClicked(); }, nullptr, std::nullopt);
}

int32_t SeasonInfoPanel::GetSeasonEffectValue(const VorudizovEdade::RealmState& realm, S season, int32_t line,
                                              bool& timeBased) {
  // Set before any return, so the caller gets a defined value even for a line without an effect;
  // only the butcher's case changes it.
  timeBased = true;
  enum class K { None, Production, Quarry, Construction, Butcher, Decay, StopGrowing };
  struct Effect {
    K Kind = K::None;
    C Type = C::None;
  };
  using E = Effect;
  // Rows are indexed by the season's enum value and columns by the line number, which also picks
  // the localised text "_Effect1" to "_Effect9". Moving an entry pairs its value with the wrong
  // sentence. An empty entry yields NoEffect.
  static const std::array<std::array<Effect, MaxDisplayedEffects>, 4> kTable{{
      // Summer
      {E{}, E{K::Production, C::Blacksmith}, E{K::Production, C::Crop}, E{K::Production, C::Tree}, E{K::Quarry},
       E{K::Production, C::Grass}, E{K::Production, C::Tavern}, E{K::Butcher}, E{}},
      // Autumn
      {E{}, E{K::Production, C::Tavern}, E{K::Production, C::Blacksmith}, E{K::Quarry}, E{K::Butcher},
       E{K::Production, C::Crop}, E{K::Construction}, E{K::Production, C::Tree}, E{K::Production, C::Grass}},
      // Winter
      {E{}, E{}, E{K::Production, C::Tavern}, E{K::Construction}, E{K::Butcher}, E{K::Decay}, E{K::StopGrowing},
       E{K::Quarry}, E{}},
      // Spring
      {E{K::Production, C::Crop}, E{K::Production, C::Grass}, E{K::Quarry}, E{K::Construction},
       E{K::Production, C::Tavern}, E{K::Butcher}, E{}, E{}, E{}},
  }};
  if (!IsSeason(season) || line < 0 || line >= MaxDisplayedEffects) return NoEffect;
  const Effect effect = kTable[static_cast<size_t>(season)][static_cast<size_t>(line)];
  // The cast cuts off the fraction: 0.5 becomes 50, and 1.255 becomes 125.
  auto percent = [](float modifier) { return static_cast<int32_t>(modifier * 100.0f); };
  switch (effect.Kind) {
    case K::Production: return percent(realm.SeasonalProductionTimeModifier(effect.Type, realm.Season));
    case K::Quarry: return percent(realm.SeasonalExtractionTimeModifier(season, C::Quarry));
    case K::Construction: return percent(realm.SeasonalConstructionOrUpgradeTimeModifier());
    case K::Butcher:
      timeBased = false;
      return percent(VorudizovEdade::RealmTuningQueries::SeasonalGrazerActionRewardModifier(
          realm, VorudizovEdade::GrazerActionType::Butcher));
    case K::Decay: return DecayEffect;
    case K::StopGrowing: return StopGrowingEffect;
    case K::None: break;
  }
  return NoEffect;
}

// From 150 up and from 50 down the strong wording applies, between them the mild one: a time of
// 125 reads as slower, 50 as much faster. Exactly 100 gives an empty string. The two markers are
// huge numbers and must be tested before the comparison with 100. NoEffect has no case of its own,
// so callers filter it out first.
std::string SeasonInfoPanel::DescriptionFromSeasonalPercentage(int32_t value, bool timeBased) {
  L id = L::None;
  if (value == StopGrowingEffect)
    id = L::Season_StopGrowing;
  else if (value == DecayEffect)
    id = L::Season_Decay;
  else if (value > 100)
    id = value > 149 ? (timeBased ? L::Season_MuchSlower : L::Season_MuchMore)
                     : (timeBased ? L::Season_Slower : L::Season_More);
  else if (value < 100)
    id = value < 51 ? (timeBased ? L::Season_MuchFaster : L::Season_MuchLess)
                    : (timeBased ? L::Season_Faster : L::Season_Less);
  return id == L::None ? std::string() : Localize(id);
}

// Decay and stopped growth count as times with values far above 100, so they come out as bad
// without a special case.
bool SeasonInfoPanel::IsGoodValue(int32_t value, bool timeBased) { return timeBased ? value < 100 : value > 100; }

void SeasonInfoPanel::Show(bool fade) {
  const VorudizovEdade::RealmState* realm = ClientRealmState();
  // Summer stands in when there is no realm, which keeps the title and icon names valid; the
  // effect lines are then left untouched.
  const S season = realm ? realm->Season : S::Summer;
  const std::string name = SeasonName(season);
  SetLocalisedTitle(std::string(LanguageManager().GetLocalizedString("Season_Title_" + name)));
  TintSeasonHeader(Transform(), season);
  InitialiseLabel("SeasonEffectTitle", L::AdvInfoPanel_Header_SeasonEffect);
  std::string lower = name;
  // The parameter is an unsigned char because tolower has undefined behaviour for negative values
  // other than EOF.
  std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
  if (auto* icon = N::ComponentAt<engine::ui::Sprite>(Transform(), "SeasonIcon"))
    icon->set_sprite_name("RE_season_window_" + lower);
  FillEffectLines(season);
  InitialiseLocalisedLabel("SeasonTimeTitle", std::string(LanguageManager().GetLocalizedString(name + "Time_Message")));
  // Fills in the remaining time now, so that the panel does not appear with an old or empty label.
  PanelFrameStepUpdate(0);
  GamePanel::Show(fade);
}

// Writes and colours the lines, hides those with nothing to tell, and then centres the block by
// its widest visible line.
void SeasonInfoPanel::FillEffectLines(S season) {
  const VorudizovEdade::RealmState* realm = ClientRealmState();
  engine::Transform* grid = N::Find(Transform(), "BulletPoints");
  if (!grid || !realm) return;
  const ClientRealmUISetup* ui = ClientRealm::RealmUISettings().get();
  // Entry 0 of the configured colours is the good one and entry 1 the bad one; each has its own
  // fallback, so a list with one entry still supplies the good colour.
  const engine::Color good = ui && !ui->SeasonPanelGoodBadColours.empty() ? ui->SeasonPanelGoodBadColours[0]
                                                                         : engine::Color{0.5f, 0.9f, 0.4f, 1.0f};
  const engine::Color bad = ui && ui->SeasonPanelGoodBadColours.size() > 1 ? ui->SeasonPanelGoodBadColours[1]
                                                                          : engine::Color{0.9f, 0.35f, 0.3f, 1.0f};
  float widest = 0;
  // Bounded by both the table and the grid, so a layout with fewer rows shows just the first
  // effects.
  for (int32_t i = 0; i < std::min<int32_t>(MaxDisplayedEffects, grid->child_count()); ++i) {
    engine::Transform* child = grid->get_child(i);
    auto* label = child->scene_object()->get_component<engine::ui::Label>();
    const std::string textName = "Season_" + SeasonName(season) + "_Effect" + std::to_string(i + 1);
    std::string text(LanguageManager().GetLocalizedString(textName));
    bool timeBased = true;
    const int32_t value = GetSeasonEffectValue(*realm, season, i, timeBased);
    // A modifier of exactly 1 gives 100, meaning the season changes nothing, and is treated like a
    // line without an effect.
    const bool hasValue = value != 100 && value != NoEffect;
    if (hasValue) {
      const std::string description =
          HTMLHelpers::Colour(DescriptionFromSeasonalPercentage(value, timeBased), IsGoodValue(value, timeBased) ? good : bad);
      // The localised sentence carries a placeholder for the phrase; without a value it is left
      // unformatted.
      text = StringFormat(text, description);
    }
    // The first line always shows, as it stands when the season leaves its
    // value alone; a later line only with a change to tell.
    const bool show = label && (i == 0 || (hasValue && !text.empty()));
    N::ShowNode(child, show);
    if (!show) continue;
    label->set_localised_text("<BULLET>  " + text);
    // Measured after the text is set, and for visible lines only, so hidden rows do not widen the
    // block.
    widest = std::max(widest, label->printed_size().x);
  }
  // Runs after the loop, once it is settled which rows are visible.
  if (auto* layout = grid->scene_object()->get_component<UIGridExtended>()) layout->Reposition();
  if (auto* widget = grid->scene_object()->get_component<engine::ui::Widget>())
    widest = std::min(widest, static_cast<float>(widget->width()));
  const engine::Vector3 p = grid->local_position();
  // Moves the grid left by half the text width, in whole units: a widest line of 301 gives an x of
  // -150. The value is absolute, so repeated calls do not add up.
  grid->set_local_position({static_cast<float>(-(static_cast<int32_t>(widest) / 2)), p.y, p.z});
}

void SeasonInfoPanel::PanelFrameStepUpdate(float deltaTime) {
  GamePanel::PanelFrameStepUpdate(deltaTime);
  const ::ZarizadirEzoder::ClientRealmState* state = ClientRealmState();
  if (!state) return;
  // With a duration of 2000 and a progress of 0.25, 1500 remain.
  const float left = state->SeasonDuration() * (1.0f - state->SeasonProgress());
  if (auto* label = GetLabel("Time"))
    label->set_localised_text(UIManager::FormatTimePartial(left, TimeHelpers::TimeFormat::Dynamic));
}

void SeasonInfoPanel::OnExitClicked() { HideCurrentPanel(); }

}  // namespace ZarizadirEzoder
