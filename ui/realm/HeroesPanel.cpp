/*
 * Runs the heroes panel as a small state machine over four sections, one visible at a time. Show
 * requests fresh data and enters the updating section; the frame step polls until the details are
 * available and moves on to the leaders, from which the buttons lead to the two rankings and back.
 * ShowSection is the single place that switches sections, and it builds leader displays and
 * ranking rows on first need. Hide discards both, so the next opening builds them from the details
 * then at hand.
 */
#include "ui/realm/HeroesPanel.h"

#include <cctype>
#include <cmath>

#include "engine/core/time.h"
#include "engine/ui/label.h"
#include "engine/ui/sprite.h"
#include "quests/shared/HeroesCategoriesDetails.h"
#include "realm/client/ClientRealmState.h"
#include "shell/DynamicTexture.h"
#include "shell/LocalizedText.h"
#include "tuning/BattleSystemSetup.h"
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

// Indexed by the numeric value of HeroesSectionType, as is kSectionTitles; both have to keep the
// order of that enumeration.
constexpr std::array<const char*, 4> kSectionNodes{"UpdatingSection", "MainSection", "SaintProtectorSection",
                                                   "GreatestDuelistSection"};
constexpr std::array<L, 4> kSectionTitles{L::Updating_Realm, L::Heroes_Title, L::SaintProtector_Title,
                                          L::GreatestDuelist_Title};

// Does nothing for a missing node or a node without a label, so callers pass the result of Find
// unchecked.
void SetText(engine::Transform* node, const std::string& text) {
  if (auto* label = node ? node->scene_object()->get_component<engine::ui::Label>() : nullptr) label->set_text(text);
}

// Upper case of the ASCII letters; other characters stay as they are.
std::string Upper(std::string text) {
  // In UTF-8 text the bytes of a non-ASCII letter are all 0x80 or above, so none falls in this
  // range and the letter survives intact.
  for (char& c : text)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return text;
}

// Any category other than SaintProtector leads to the duelist section.
HeroesSectionType DetailsSection(HeroType category) {
  return category == HeroType::SaintProtector ? HeroesSectionType::SaintProtector : HeroesSectionType::GreatestDuelist;
}

}  // namespace

// Looks up the nodes, binds labels and buttons, and leaves all sections hidden until ShowSection
// picks one. The section handles are stored first because SectionNode, used for the rest, reads
// them.
HeroesPanel::HeroesPanel(GamePanelManager& manager) : GamePanel(manager, GamePanelType::HeroesPanel), m_manager(manager) {
  m_exitButton = Find(Transform(), "Exit");
  InitialiseButton("Exit", [this](engine::SceneObject&) { HideCurrentPanel(); }, nullptr, std::nullopt);
  InitialiseLabel("Title", L::Heroes_Header_TimeRemaining, Find(Transform(), "TimeLeft"));
  for (size_t s = 0; s < kSectionNodes.size(); ++s) m_sections[s] = Find(Transform(), kSectionNodes[s]);
  engine::Transform* main = SectionNode(HeroesSectionType::Leaders);
  for (HeroType category : {HeroType::SaintProtector, HeroType::GreatestDuelist}) {
    // The leader's node carries the enumeration name of its category, so renaming a HeroType value
    // means renaming the node too.
    engine::Transform* display = Find(main, engine::EnumNames<HeroType>::name(category));
    InitialiseLabel("TitleName",
                    category == HeroType::SaintProtector ? L::Heroes_Header_SaintProtector
                                                         : L::Heroes_Header_GreatestDuelist,
                    display);
    InitialiseButton("DetailsButton", [this, category](engine::SceneObject&) { ShowSection(DetailsSection(category)); },
                     nullptr, Localize(L::Heroes_Action_Details), 0, display);
    engine::Transform* section = SectionNode(DetailsSection(category));
    const size_t c = static_cast<size_t>(category);
    // The "Item" node stays hidden and serves as the pattern that BuildRows copies.
    m_rowTemplates[c] = Find(section, "Item");
    ShowNode(m_rowTemplates[c].get(), false);
    InitialiseLabel("InfoText", L::Leaderboard_Description_Prize, section);
    InitialiseButton("Back", [this](engine::SceneObject&) { ShowSection(HeroesSectionType::Leaders); }, nullptr,
                     std::nullopt, 0, section);
  }
  engine::Transform* saints = SectionNode(HeroesSectionType::SaintProtector);
  InitialiseLabel("YourPledgesTitle", L::Leaderboard_Header_YourPledges, saints);
  InitialiseLabel("MostPledgesTitle", L::Leaderboard_Header_MostPledges, saints);
  const std::array<L, 4> saintHeaders{L::Leaderboard_Header_Position, L::Leaderboard_Header_LordName,
                                      L::Leaderboard_Header_Pledges, L::Leaderboard_Header_Prize};
  // Header nodes are numbered from 1: the first entry goes to "Header1", the fourth to "Header4".
  for (size_t h = 0; h < saintHeaders.size(); ++h) InitialiseLabel("Header" + std::to_string(h + 1), saintHeaders[h], saints);
  engine::Transform* duelists = SectionNode(HeroesSectionType::GreatestDuelist);
  InitialiseLabel("CurrentTitle", L::GreatestDuelist_Header_CurrentPerformance, duelists);
  InitialiseLabel("BestTitle", L::GreatestDuelist_Header_BestPerformance, duelists);
  const std::array<L, 5> duelHeaders{L::Leaderboard_Header_Position, L::Leaderboard_Header_LordName,
                                     L::Leaderboard_Header_Rank, L::Leaderboard_Header_Won, L::Leaderboard_Header_Prize};
  for (size_t h = 0; h < duelHeaders.size(); ++h) InitialiseLabel("Header" + std::to_string(h + 1), duelHeaders[h], duelists);
  for (auto& section : m_sections) ShowNode(section.get(), false);
}

HeroesPanel::~HeroesPanel() {
  DestroyDisplay(HeroType::SaintProtector);
  DestroyDisplay(HeroType::GreatestDuelist);
}

// Returns null for a section value beyond the four nodes or for a node that no longer exists.
engine::Transform* HeroesPanel::SectionNode(HeroesSectionType section) const {
  const auto s = static_cast<size_t>(section);
  return s < m_sections.size() ? m_sections[s].get() : nullptr;
}

// Null while there is no realm state or no details yet; callers have to check.
const HeroCategoryDetails* HeroesPanel::Category(HeroType category) const {
  const ::ZarizadirEzoder::ClientRealmState* state = ClientRealmState();
  const ::HeroesCategoriesDetails* details = state ? state->HeroesDetails() : nullptr;
  return details ? details->GetHeroCategoryDetails(category) : nullptr;
}

// Splits hours into days and hours from 24 upwards: 23 stays "23 hours", 24 becomes 1 day and 0
// hours, 53 becomes 2 days and 5 hours. The short form leaves the second value at 0.
HeroesPanel::TimeLeft HeroesPanel::TimeLeftText(int32_t hours) {
  if (hours < 24) return {L::Heroes_TimeRemaining_Only_Hours, hours, 0};
  return {L::Heroes_TimeRemaining_With_Days, hours / 24, hours % 24};
}

void HeroesPanel::Show(bool fade) {
  GamePanel::Show(fade);
  // Every opening asks again and waits, even with details at hand.
  if (::ZarizadirEzoder::ClientRealmState* state = ClientRealmState()) state->UpdateHeroes(0);
  // Making Updating the current section is what starts the polling in PanelFrameStepUpdate.
  ShowSection(HeroesSectionType::Updating);
}

void HeroesPanel::Hide(bool fade) {
  // A panel already hidden has nothing to tear down, so repeated calls stop here.
  if (State() == StateType::Hidden) return;
  GamePanel::Hide(fade);
  DestroyDisplay(HeroType::SaintProtector);
  DestroyDisplay(HeroType::GreatestDuelist);
  DestroyRows();
}

// Hides the old section before showing the new one; in this order, a call for the current section
// ends with it visible. The exit button appears with the leaders alone, while the rankings are
// left by their "Back" button.
void HeroesPanel::ShowSection(HeroesSectionType section) {
  ShowNode(SectionNode(m_currentSection), false);
  m_currentSection = section;
  const auto s = static_cast<size_t>(section);
  if (s < kSectionTitles.size()) SetTitle(kSectionTitles[s]);
  ShowNode(m_exitButton.get(), section == HeroesSectionType::Leaders);
  switch (section) {
    case HeroesSectionType::Leaders: ShowLeaders(); break;
    case HeroesSectionType::SaintProtector:
    case HeroesSectionType::GreatestDuelist: {
      const HeroType category =
          section == HeroesSectionType::SaintProtector ? HeroType::SaintProtector : HeroType::GreatestDuelist;
      const ::ZarizadirEzoder::ClientRealmState* state = ClientRealmState();
      engine::Transform* node = SectionNode(section);
      // True when no rows exist on entry, as on the first visit after an opening. A ranking
      // without heroes stays empty and is tried again on each visit.
      const bool built = m_rows[static_cast<size_t>(category)].empty();
      if (built) BuildRows(category);
      // The pledge counts are written on each visit, unlike the duel results below, which are
      // written just when the rows were missing on entry.
      if (category == HeroType::SaintProtector && state) {
        SetText(Find(node, "YourPledges"), std::to_string(state->PledgeCount));
        SetText(Find(node, "MostPledges"), std::to_string(state->MostPledgesMadeEver));
      }
      if (category == HeroType::GreatestDuelist && built && state)
        if (const ::BattleStatsTracker* stats = state->BattleStatsTracker()) {
          const std::string format = Localize(L::Heroes_Header_DuelsWon);
          SetText(Find(node, "CurrentBest"),
                  FormatLocalizedText(format, stats->CurrentBestHeroesScore(), stats->CurrentBestHeroesRank()));
          SetText(Find(node, "AllTimeBest"),
                  FormatLocalizedText(format, stats->AllTimeBestHeroesScore(), stats->AllTimeBestHeroesRank()));
        }
      ShowNode(node, true);
      break;
    }
    default: ShowNode(SectionNode(section), true); break;
  }
}

// While updating, turns the waiting icon and polls for the details. In the other sections it lays
// out grids that gained rows.
void HeroesPanel::PanelFrameStepUpdate(float deltaTime) {
  GamePanel::PanelFrameStepUpdate(deltaTime);
  if (m_currentSection == HeroesSectionType::Updating) {
    if (engine::Transform* icon = Find(SectionNode(HeroesSectionType::Updating), "WaitingIcon")) {
      engine::Vector3 angles = icon->local_euler_angles();
      // One full turn every 4 seconds, with a falling angle: 1 second gives 270 degrees, 3.5
      // seconds give 45, and 5 seconds give 270 again.
      angles.z = 360.0f - 90.0f * std::fmod(static_cast<float>(engine::Time::real_time()), 4.0f);
      icon->set_local_euler_angles(angles);
    }
    if (const ::ZarizadirEzoder::ClientRealmState* state = ClientRealmState(); state && state->HeroesDetailsAvailable())
      ShowSection(HeroesSectionType::Leaders);
    return;
  }
  for (HeroType category : {HeroType::SaintProtector, HeroType::GreatestDuelist}) {
    const size_t c = static_cast<size_t>(category);
    // BuildRows sets the flag for each row it adds, but the grid is repositioned once, here, for
    // all of them.
    if (!m_listDirty[c]) continue;
    m_listDirty[c] = false;
    if (auto* grid = ComponentAt<UIGridExtended>(SectionNode(DetailsSection(category)), "Grid")) grid->Reposition();
  }
}

// ---- the leaders ------------------------------------------------------------------------------------

void HeroesPanel::ShowLeaders() {
  engine::Transform* main = SectionNode(HeroesSectionType::Leaders);
  ShowNode(main, true);
  for (HeroType category : {HeroType::SaintProtector, HeroType::GreatestDuelist})
    if (!m_displays[static_cast<size_t>(category)].Built) BuildDisplay(category);
  const ::ZarizadirEzoder::ClientRealmState* state = ClientRealmState();
  const ::HeroesCategoriesDetails* details = state ? state->HeroesDetails() : nullptr;
  // Without details the time reads as 0 hours, in the form without days.
  const TimeLeft left = TimeLeftText(details ? details->RemainingHoursInDecade() : 0);
  SetText(Find(main, "Time"), FormatLocalizedText(Localize(left.Id), left.First, left.Second));
  ShowNode(Find(main, "TimeLeft"), true);
}

void HeroesPanel::BuildDisplay(HeroType category) {
  LeaderDisplay& display = m_displays[static_cast<size_t>(category)];
  // Set before the check for a leader, so an empty category counts as built and is not retried
  // until DestroyDisplay resets it.
  display.Built = true;
  engine::Transform* node = Find(SectionNode(HeroesSectionType::Leaders), engine::EnumNames<HeroType>::name(category));
  const HeroCategoryDetails* details = Category(category);
  const HeroDetails* top = details ? details->TopHeroDetails() : nullptr;
  // A category without heroes shows its title and no leader.
  ShowNode(Find(node, "Details"), top != nullptr);
  ShowNode(Find(node, "DetailsButton"), top != nullptr);
  ShowNode(Find(node, "PortraitImage"), top != nullptr);
  ShowNode(Find(node, "CrestImage"), top != nullptr);
  if (!top) return;
  display.PlayerName = Upper(top->Name());
  SetText(Find(node, "Details/Name"), display.PlayerName);
  SetText(Find(node, "Details/ActionDesc"),
          category == HeroType::SaintProtector
              ? FormatLocalizedText(Localize(L::Heroes_Header_PledgesMade), top->ActionCount())
              : FormatLocalizedText(Localize(L::Heroes_Header_DuelsWon), top->ActionCount(), top->PvPRank()));
  DynamicTextureManager& textures = HeraldryTextures::Manager(*this);
  // The creators below can run again later, so they hold a handle instead of a raw pointer: once
  // the widget is gone, the handle yields null and the draw returns no texture.
  engine::Handle<engine::ui::TextureWidget> crest(ComponentAt<engine::ui::TextureWidget>(node, "CrestImage"));
  engine::Handle<engine::ui::TextureWidget> portrait(ComponentAt<engine::ui::TextureWidget>(node, "PortraitImage"));
  // The attributes are copied into the closure, so drawing again does not depend on the hero
  // details still existing.
  display.Crest = textures.CreateTexture([crest, values = top->CrestAttributes()] {
    return HeraldryTextures::DrawCrest(crest.get(), values, CrestPreviewType::RoundShield, "HeroCrest");
  });
  display.Portrait = textures.CreateTexture([portrait, values = top->PortraitAttributes()] {
    return HeraldryTextures::DrawPortrait(portrait.get(), values, "HeroPortrait");
  });
}

// Releases the crest and portrait and resets the display, which clears Built and lets ShowLeaders
// build it anew. A display that was never built passes through unchanged.
void HeroesPanel::DestroyDisplay(HeroType category) {
  LeaderDisplay& display = m_displays[static_cast<size_t>(category)];
  engine::Transform* node = Find(SectionNode(HeroesSectionType::Leaders), engine::EnumNames<HeroType>::name(category));
  for (auto [texture, widgetName] : {std::pair{&display.Crest, "CrestImage"}, std::pair{&display.Portrait, "PortraitImage"}}) {
    if (!*texture) continue;
    // The widget lets go of the picture before the manager destroys the texture, so it is not left
    // showing a destroyed one.
    if (auto* widget = ComponentAt<engine::ui::TextureWidget>(node, widgetName)) widget->set_main_texture(nullptr);
    HeraldryTextures::Manager(*this).DestroyTexture(*texture);
    *texture = nullptr;
  }
  display = LeaderDisplay{};
}

// ---- the rankings -----------------------------------------------------------------------------------

void HeroesPanel::BuildRows(HeroType category) {
  const size_t c = static_cast<size_t>(category);
  engine::Transform* row = m_rowTemplates[c].get();
  engine::Transform* grid = Find(SectionNode(DetailsSection(category)), "Grid");
  const HeroCategoryDetails* details = Category(category);
  // Leaves the row list empty when something is missing, so the next visit to the section tries
  // again.
  if (!row || !grid || !details) return;
  const std::vector<HeroDetails>& heroes = details->HeroesDetails();
  for (size_t i = 0; i < heroes.size(); ++i) {
    engine::SceneObject* copy = engine::instantiate(*row->scene_object(), grid);
    // Starting at 100 keeps the numbers at three digits for the first 900 rows, so order by name
    // equals order by rank: "Row109" sorts before "Row110", whereas "Row9" would sort after
    // "Row10".
    copy->set_name("Row" + std::to_string(i + 100));
    m_rows[c].push_back(&copy->transform());
    m_listDirty[c] = true;
    FillRow(category, &copy->transform(), static_cast<int32_t>(i), heroes[i]);
  }
}

// The index counts from 0: the first hero shows position 1, while the reward is looked up with
// index 0. Names keep their own case here, unlike on the leader display.
void HeroesPanel::FillRow(HeroType category, engine::Transform* row, int32_t index, const HeroDetails& hero) {
  SetText(Find(row, "Pos"), std::to_string(index + 1));
  SetText(Find(row, "Name"), hero.Name());
  if (category == HeroType::SaintProtector) {
    SetText(Find(row, "Pledges"), std::to_string(hero.ActionCount()));
  } else {
    SetText(Find(row, "Won"), std::to_string(hero.ActionCount()));
    SetText(Find(row, "Rank"), std::to_string(hero.PvPRank()));
  }
  const ::ZarizadirEzoder::ClientRealmState* state = ClientRealmState();
  const BattleSystemSetup* setup = state ? state->BattleSystemSettings() : nullptr;
  // Without battle settings the prize reads as 0.
  SetText(Find(row, "Prize"), std::to_string(setup ? setup->ZEVAPositionGoldReward(index) : 0) + " <Gold>");
  // The copy comes from a hidden template, so it has to be shown explicitly, here after its texts
  // are set.
  ShowNode(row, true);
}

void HeroesPanel::DestroyRows() {
  for (auto& rows : m_rows) {
    for (auto& row : rows)
      if (engine::Transform* node = row.get()) engine::destroy_now(node->scene_object());
    // An empty list is the signal for ShowSection to build the rows again.
    rows.clear();
  }
}

}  // namespace ZarizadirEzoder
