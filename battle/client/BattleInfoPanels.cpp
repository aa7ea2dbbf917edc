/*
 * Fills the battle's panels from widgets that the constructors look up by name and keep as
 * pointers or handles. Most lookups are tested before use, so a layout that lacks a widget shows
 * less instead of failing. Calls from the battle come in through the show methods, which set
 * texts, colours and active states and then make the panel visible through BattlePanel. Clicks go
 * back out by a callback, by the OnAction event or by a call on the victory phase. BattleAdvisor
 * sits one level above: it owns two AdvisorBattlePanel objects, shows one and hides the other, and
 * counts down a delay in Update.
 */
#include "battle/client/BattleInfoPanels.h"

#include <string>
#include <utility>

#include "base/CompositeFormat.h"
#include "battle/client/ClientBattle.h"
#include "battle/client/ClientBattlePhase.h"
#include "battle/client/UnitBattlePanels.h"
#include "engine/core/log.h"
#include "engine/core/resources.h"
#include "engine/render/material.h"
#include "engine/ui/controls.h"
#include "engine/ui/label.h"
#include "engine/ui/sprite.h"
#include "shell/ClientSharedUISetup.h"
#include "shell/ColourHelpers.h"
#include "shell/LanguageManager.h"
#include "tuning/ArmyExperience.h"
#include "tuning/ConsumableTypeInfo.h"
#include "ui/framework/TransformHelpers.h"
#include "ui/framework/UIGridExtended.h"
#include "ui/framework/VistraHelpers.h"

namespace ZarizadirEzoder {

namespace {

using L = LocalizedStringID;

constexpr std::string_view kDark = "_dark";
constexpr engine::Color kGrey{0.5f, 0.5f, 0.5f, 1};
constexpr engine::Vector4 kCrestRect{0.14f, 0, 0.72f, 0.93f};

std::string Text(LocalizedStringID id) {
  return std::string(ClientBattle::LanguageManager().GetLocalizedString(id));
}

// This helper and the next accept null and do nothing, so callers can pass a lookup result
// straight on.
void SetLabel(engine::ui::Label* label, const std::string& text) {
  if (label) label->set_localised_text(text);
}

void SetActive(engine::SceneObject* object, bool active) {
  if (object) VistraHelpers::SetActive(*object, active);
}

// The search includes inactive objects, since parts of a panel may be hidden when they are looked
// up. A null start gives null, which lets lookups be chained.
engine::SceneObject* Below(engine::SceneObject* start, std::string_view name) {
  if (!start) return nullptr;
  engine::Transform* found = TransformHelpers::FindIncludingInactive(&start->transform(), name);
  return found ? found->scene_object() : nullptr;
}

template <class T>
T* ComponentBelow(engine::SceneObject* start, std::string_view name) {
  // Null both when the object is absent and when it lacks the component.
  engine::SceneObject* found = Below(start, name);
  return found ? found->get_component<T>() : nullptr;
}

// Without a texture the widget keeps its former picture and colour.
void ShowTexture(engine::ui::TextureWidget* widget, std::shared_ptr<engine::Texture> texture) {
  if (!widget || !texture) return;
  widget->set_main_texture(std::move(texture));
  // The template keeps the widget clear until it has a picture.
  widget->set_color(engine::Color::white());
}

}  // namespace

// ---- players info ------------------------------------------------------------------------------

PlayersInfoPanel::PlayersInfoPanel(engine::SceneObject& panelObject,
                                   UIButtonClick::Clicked surrenderButtonClickCallback)
    : BattlePanel(panelObject) {
  m_leftNameLabel = GetLabel("LeftNameLabel");
  m_leftPortraitTexture = GetTexture("LeftPortraitIcon");
  m_leftBackgroundSprite = GetSprite("LeftNameBackground");
  m_leftConsumableIcon = GetSprite("LeftConsumableIcon");
  m_leftConsumable = Find("Flag1");
  m_leftSurrenderButton = engine::Handle<engine::SceneObject>(Find("SurrenderButton"));
  m_leftTransform = Find("Left");
  m_rightNameLabel = GetLabel("RightNameLabel");
  m_rightPortraitTexture = GetTexture("RightPortraitIcon");
  m_rightBackgroundSprite = GetSprite("RightNameBackground");
  m_rightTransform = Find("Right");
  InitialiseButton("SurrenderButton", std::move(surrenderButtonClickCallback), nullptr, std::nullopt, 0);
  // Must follow the lookups of the two sides: both flags have the same name, so MakeFlag searches
  // below one side to get the right one.
  m_leftPVPFlag = MakeFlag(m_leftTransform);
  m_rightPVPFlag = MakeFlag(m_rightTransform);
  const float s = BattlePanelHeightScale();
  panelObject.transform().set_local_scale({s, s, s});
}

// If the side or its flag is absent, the result is an empty flag, on which UpdateRank finds no
// pips and no label to change.
PlayersInfoPanel::PVPFlag PlayersInfoPanel::MakeFlag(engine::SceneObject* side) {
  PVPFlag flag;
  engine::SceneObject* flagObject = Below(side, "Flag0");
  if (!flagObject) return flag;
  flag.Transform = engine::Handle<engine::SceneObject>(flagObject);
  // The grid component sits on the flag's parent, not on the flag itself.
  if (engine::Transform* parent = flagObject->transform().parent())
    flag.Grid = parent->scene_object()->get_component<UIGridExtended>();
  flag.Value = ComponentBelow<engine::ui::Label>(flagObject, "RankLabel");
  // A pip that is not found is still pushed, as null, so that each position in the list keeps
  // matching the medal index.
  for (const char* pip : {"Pip0", "Pip1", "Pip2"}) flag.Pips.push_back(ComponentBelow<engine::ui::Sprite>(flagObject, pip));
  return flag;
}

// Pips up to and including the medal index are lit and the rest are dark: index 1 lights Pip0 and
// Pip1 and darkens Pip2, index -1 darkens all three.
void PlayersInfoPanel::UpdateRank(PVPFlag& flag, int32_t rank, int32_t medalIndex) {
  SetActive(flag.Transform.get(), true);
  for (size_t i = 0; i < flag.Pips.size(); ++i) {
    engine::ui::Sprite* pip = flag.Pips[i];
    if (!pip) continue;
    std::string name = pip->sprite_name;
    const size_t dark = name.find(kDark);
    // The cast keeps the comparison signed; compared as size_t, an index of -1 would become a huge
    // number and light every pip.
    if (medalIndex < static_cast<int32_t>(i)) {
      // The suffix is added only when it is missing, so repeated updates do not pile it up.
      if (dark == std::string::npos) pip->set_sprite_name(name + std::string(kDark));
    } else if (dark != std::string::npos) {
      // Cuts the name at the suffix, which gives back the lit sprite's name.
      pip->set_sprite_name(name.substr(0, dark));
    }
  }
  SetLabel(flag.Value, std::to_string(rank));
}

void PlayersInfoPanel::RepositionLeftFlagGrid() {
  if (m_leftPVPFlag.Grid) m_leftPVPFlag.Grid->Reposition();
}

void PlayersInfoPanel::ShowPvPPortraits(const std::string& leftName, const std::string& rightName,
                                        std::shared_ptr<engine::Texture> leftTexture,
                                        std::shared_ptr<engine::Texture> rightTexture, int32_t leftRank,
                                        int32_t rightRank, int32_t leftMedalIndex, engine::Color leftColour,
                                        engine::Color rightColour, int32_t rightMedalIndex) {
  BattlePanel::Show(true);
  SetActive(m_leftTransform, true);
  SetActive(m_rightTransform, true);
  UpdateRank(m_leftPVPFlag, leftRank, leftMedalIndex);
  UpdateRank(m_rightPVPFlag, rightRank, rightMedalIndex);
  // The object "NameBorder/Rank" carries the rank stars of ShowPvEPortrait, so it is hidden here,
  // where the flags show the ranks.
  if (m_rightTransform)
    if (engine::Transform* rank = m_rightTransform->transform().find("NameBorder/Rank")) SetActive(rank->scene_object(), false);
  RepositionLeftFlagGrid();
  SetLabel(m_leftNameLabel, leftName);
  SetLabel(m_rightNameLabel, rightName);
  // If the material cannot be loaded, the portraits are still shown, with the material their
  // widgets already have.
  auto composite = engine::Resources::load<engine::Material>("Avatar/Materials/CompositeMaterial");
  for (auto [widget, texture] : {std::pair{m_leftPortraitTexture, leftTexture}, std::pair{m_rightPortraitTexture, rightTexture}}) {
    if (!widget || !texture) continue;
    if (composite) widget->set_material(composite);
    ShowTexture(widget, texture);
  }
  // ShowPvEPortrait narrows this rectangle for the crest, so the full texture is set again for a
  // portrait.
  if (m_rightPortraitTexture && rightTexture) m_rightPortraitTexture->uv_rect = {0, 0, 1, 1};
  if (m_leftBackgroundSprite) m_leftBackgroundSprite->set_color(ColourHelpers::ScaleRGB(leftColour, HouseColourScale));
  if (m_rightBackgroundSprite) m_rightBackgroundSprite->set_color(ColourHelpers::ScaleRGB(rightColour, HouseColourScale));
}

void PlayersInfoPanel::ShowPvEPortrait(const std::string& leftName, const std::string& rightName,
                                       engine::Color leftColour, engine::Color rightColour,
                                       std::shared_ptr<engine::Texture> leftTexture,
                                       std::shared_ptr<engine::Texture> rightTexture,
                                       const std::optional<std::string>& rankStarsSpriteName) {
  BattlePanel::Show(true);
  SetActive(m_leftTransform, true);
  SetActive(m_rightTransform, true);
  // The flags belong to ShowPvPPortraits; both are switched off before the left grid is laid out
  // again.
  SetActive(m_leftPVPFlag.Transform.get(), false);
  SetActive(m_rightPVPFlag.Transform.get(), false);
  RepositionLeftFlagGrid();
  if (m_rightTransform)
    if (engine::Transform* rank = m_rightTransform->transform().find("NameBorder/Rank")) {
      SetActive(rank->scene_object(), true);
      if (auto* sprite = rank->scene_object()->get_component<engine::ui::Sprite>())
        sprite->set_sprite_name(rankStarsSpriteName.value_or(""));
    }
  SetLabel(m_leftNameLabel, leftName);
  ShowTexture(m_leftPortraitTexture, leftTexture);
  if (m_leftBackgroundSprite) m_leftBackgroundSprite->set_color(ColourHelpers::ScaleRGB(leftColour, HouseColourScale));
  SetLabel(m_rightNameLabel, rightName);
  if (m_rightBackgroundSprite) m_rightBackgroundSprite->set_color(ColourHelpers::ScaleRGB(rightColour, HouseColourScale));
  if (m_rightPortraitTexture && rightTexture) {
    // The crest on a copy of the banner material, when the game has one.
    if (auto banner = engine::Resources::load<engine::Material>(CrestBannerMaterial)) {
      // The texture goes on a copy so that the loaded material, which other users may share, keeps
      // its own.
      auto copy = std::make_shared<engine::Material>(*banner);
      copy->set_texture("_MainTex", rightTexture);
      m_rightPortraitTexture->set_material(copy);
    } else {
      // Said once: every battle asks again.
      static bool told = false;
      // exchange returns the old value and stores true in one step: the first call gets false and
      // warns, later ones get true. Being static, the flag is shared by all panels.
      if (!std::exchange(told, true))
        engine::log::warning("No crest banner material \"{}\": the opponent's crest shows without it",
                             CrestBannerMaterial);
    }
    // Runs with or without the banner material, so the crest appears either way.
    ShowTexture(m_rightPortraitTexture, rightTexture);
    // Shows only part of the crest texture, unlike the full rectangle that ShowPvPPortraits sets
    // on the same widget.
    m_rightPortraitTexture->uv_rect = kCrestRect;
  }
}

// None hides the consumable's flag and leaves the icon's sprite untouched, as it is out of sight.
void PlayersInfoPanel::ShowConsumable(ConsumableType consumable) {
  SetActive(m_leftConsumable, consumable != ConsumableType::None);
  if (consumable != ConsumableType::None && m_leftConsumableIcon)
    m_leftConsumableIcon->set_sprite_name(ConsumableTypeInfo::ConsumableBattleSmallIconName(consumable).value_or(""));
}

void PlayersInfoPanel::ShowSurrenderButton(bool show) { SetActive(m_leftSurrenderButton.get(), show); }

// Reads the button's own active state, the one that ShowSurrenderButton sets; a missing button
// counts as not visible.
bool PlayersInfoPanel::IsSurrenderButtonVisible() const {
  const engine::SceneObject* button = m_leftSurrenderButton.get();
  return button && button->self_active();
}

// Does nothing when the button is gone or has no FlashingButton component, so it can be called to
// stop a flash that was not started.
void PlayersInfoPanel::FlashSurrenderButton(bool flash) {
  engine::SceneObject* button = m_leftSurrenderButton.get();
  auto* flashing = button ? button->get_component<FlashingButton>() : nullptr;
  if (!flashing) return;
  if (flash)
    flashing->StartFlash(true);
  else
    flashing->StopFlash();
}

// ---- statistics ------------------------------------------------------------------------------------

StatisticsBattlePanel::StatisticsBattlePanel(ClientBattleVictoryPhase* phase, engine::SceneObject& panelObject)
    : BattlePanel(panelObject), m_phase(phase) {
  m_headerTitle = GetLabel("HeaderTitle");
  m_headerBackground = GetSprite("HeaderBackground");
  m_headerHighlight = GetSprite("HeaderHighlight");
  m_centerLabel = GetLabel("CenterLabel");
  m_totalSeparator = Find("Total");
  m_totalLabel = GetLabel("TotalLeftLabel");
  m_totalValue = GetLabel("TotalRightLabel");
  m_contentGrid = GetGrid("ContentGrid");
  // The template row is searched below the grid; without the grid or the row it stays null and
  // AddItem adds nothing.
  if (engine::SceneObject* grid = Find("ContentGrid")) m_contentDefaultItem = Find("ContentItem", &grid->transform());
  InitialiseButton("Confirm", [this](engine::SceneObject&) { OnCloseClicked(); }, nullptr, std::nullopt, 0);
}

void StatisticsBattlePanel::OnCloseClicked() {
  if (m_phase) m_phase->OnStatPanelCloseButtonClicked();
}

bool StatisticsBattlePanel::IsExperienceTypeShowable(ExperienceType type, int32_t count) {
  // Relies on the order of the enum: the four results, 0 to 3, need a positive count, while the
  // types after Defeat pass even with zero.
  return count > 0 || type > ExperienceType::Defeat;
}

LocalizedStringID StatisticsBattlePanel::GetStringFromExperienceType(ExperienceType type, DifficultyType difficulty) {
  switch (type) {
    case ExperienceType::EasyVictory: return L::Experience_Victory_Normal;
    case ExperienceType::MediumVictory: return L::Experience_Victory_Challenging;
    // Two difficulties share this type, so the difficulty decides the text: Insane has its own and
    // any other gives the Brutal one.
    case ExperienceType::HardVictory:
      return difficulty == DifficultyType::Insane ? L::Experience_Victory_Insane : L::Experience_Victory_Brutal;
    case ExperienceType::Defeat: return L::Battle_Defeat;
    case ExperienceType::EnemyUnitKilled: return L::Experience_EnemyUnitsKilled;
    case ExperienceType::NoUnitsLost: return L::Experience_NoUnitsLost;
    case ExperienceType::EnemyFled: return L::Experience_OpponentFled;
    case ExperienceType::HumanOpponent: return L::Experience_HumanOpponent;
  }
  // Reached for values outside the enum, such as index 8 when a record has more than the eight
  // known categories.
  return L::None;
}

// Adds a row by cloning the template under the template's own parent, so that the grid lays it out
// with the others. An unlit row has both texts in grey.
void StatisticsBattlePanel::AddItem(const std::string& left, const std::string& right, bool lit) {
  if (!m_contentDefaultItem) return;
  engine::SceneObject* copy = engine::instantiate(*m_contentDefaultItem, m_contentDefaultItem->transform().parent());
  if (!copy) return;
  // The size is taken before the row is stored, so the names start at "Item 0".
  copy->set_name("Item " + std::to_string(m_contentItems.size()));
  // Show deactivates the template before rows are added, so the copy has to be switched on.
  VistraHelpers::SetActive(*copy, true);
  ContentItem item;
  item.Transform = engine::Handle<engine::SceneObject>(copy);
  item.Left = ComponentBelow<engine::ui::Label>(copy, "LeftLabel");
  item.Right = ComponentBelow<engine::ui::Label>(copy, "RightLabel");
  for (engine::ui::Label* label : {item.Left, item.Right})
    if (label) label->set_color(lit ? engine::Color::white() : kGrey);
  SetLabel(item.Left, left);
  SetLabel(item.Right, right);
  m_contentItems.push_back(item);
}

// Can be called again: the rows of the previous report are destroyed and the list emptied before
// new ones are added. The record then leads either to one centred message or to the rows with
// their total.
void StatisticsBattlePanel::Show(bool localClientWon, const ArmyExperience& experience,
                                 int32_t militaryAdvisorBonusPercent) {
  SetLabel(m_headerTitle, Text(L::Experience_Title));
  // Without the shared settings the header keeps the colours it has.
  if (const ClientSharedUISetup* ui = ClientBattle::UISettings()) {
    if (m_headerHighlight)
      m_headerHighlight->set_color(localClientWon ? ui->WinningPanelColorForeground : ui->LosingPanelColorForeground);
    if (m_headerBackground)
      m_headerBackground->set_color(localClientWon ? ui->WinningPanelColorBackground : ui->LosingPanelColorBackground);
  }
  // The template serves only as a source for copies and must not appear as a row itself.
  if (m_contentDefaultItem) VistraHelpers::SetActive(*m_contentDefaultItem, false);
  // The handle may give null if the row's object is already gone, so each one is tested before it
  // is destroyed.
  for (const ContentItem& item : m_contentItems)
    if (engine::SceneObject* object = item.Transform.get()) engine::destroy(*object);
  m_contentItems.clear();

  const std::string xp = Text(L::ArmySetup_Header_EXP);
  // A surrender or an easy battle gives no points, so a message replaces the total. When both
  // hold, the surrender text is used.
  if (experience.Surrendered || experience.Difficulty == DifficultyType::Easy) {
    SetLabel(m_centerLabel,
             Text(experience.Surrendered ? L::Experience_NoEXP_Surrendered : L::Experience_NoEXP_EasyBattle));
    SetActive(m_totalSeparator, false);
    if (m_totalLabel) SetActive(m_totalLabel->scene_object(), false);
    if (m_totalValue) SetActive(m_totalValue->scene_object(), false);
    if (m_centerLabel) SetActive(m_centerLabel->scene_object(), true);
  } else {
    // Reverses each switch of the other branch, since the same panel may have shown the centred
    // message before.
    SetActive(m_totalSeparator, true);
    if (m_totalLabel) SetActive(m_totalLabel->scene_object(), true);
    if (m_totalValue) SetActive(m_totalValue->scene_object(), true);
    if (m_centerLabel) SetActive(m_centerLabel->scene_object(), false);
    // Both lists must be set on this path, as they are dereferenced directly. They are matched by
    // index, and the index is the ExperienceType.
    const std::vector<int32_t>& counts = *experience.ExperienceCounts;
    const std::vector<int32_t>& points = *experience.ExperiencePoints;
    for (size_t t = 0; t < counts.size(); ++t) {
      const auto type = static_cast<ExperienceType>(t);
      // A points list shorter than the counts gives 0 for the categories it lacks.
      const int32_t value = t < points.size() ? points[t] : 0;
      // Same rule as IsExperienceTypeShowable, applied to the points: a MediumVictory worth 0 is
      // skipped, while NoUnitsLost worth 0 still gets a row, in grey.
      if (!(type > ExperienceType::Defeat || value > 0)) continue;
      std::string left = Text(GetStringFromExperienceType(type, experience.Difficulty));
      // Only killed units carry their count: 7 kills worth 70 points give "7× " before the text on
      // the left and 70 on the right.
      if (IsExperienceTypeCountable(type)) left = std::to_string(counts[t]) + "× " + left;
      AddItem(left, std::to_string(value) + " " + xp, value >= 1);
    }
    // The advisor's row is added even without an advisor; it is then grey, so the player still
    // sees the percentage and the points.
    AddItem(StringFormat(Text(L::Experience_MilitaryAdvisor), std::to_string(militaryAdvisorBonusPercent)),
            engine::format("+{} {}", experience.AdvisorBonusExperiencePoints(), xp),
            experience.HasAssociatedMilitaryAdvisor);
    // The percentage decides whether the row exists and the points whether it is lit, so a bonus
    // that comes to 0 points shows in grey.
    if (experience.FirstBloodBonusPercent > 0) {
      const std::string left = experience.InitialFirstBlood ? StringFormat(Text(L::Experience_First_Blood), std::string("<x3>"))
                                                            : StringFormat(Text(L::Experience_Second_Blood), std::string("<x2>"));
      const int32_t bonus = experience.FirstBloodBonusExperiencePoints();
      AddItem(left, engine::format("+{} {}", bonus, xp), bonus >= 1);
    }
    SetLabel(m_totalLabel, Text(L::Experience_Total));
    SetLabel(m_totalValue, std::to_string(experience.TotalExperiencePoints()) + " " + xp);
  }
  // The layout runs after the last row is added, so that all rows get their place before the panel
  // is shown.
  if (m_contentGrid) m_contentGrid->Reposition();
  BattlePanel::Show(true);
  engine::log::info("Battle experience report shown ({} items)", m_contentItems.size());
}

// ---- outcome -----------------------------------------------------------------------------------------

OutcomeBattlePanel::OutcomeBattlePanel(engine::SceneObject& panelObject) : BattlePanel(panelObject) {
  InitialiseLabel("VictoryTitle", std::optional<std::string>(Text(L::Battle_Victory)));
  InitialiseLabel("DefeatTitle", std::optional<std::string>(Text(L::Battle_Defeat)));
}

void OutcomeBattlePanel::ShowOutcome(bool victory) {
  // The players' panel is not part of this one, so it is looked up from the interface root; if
  // either is missing, the title is shown all the same.
  if (engine::Transform* root = ClientBattle::UIRoot.get())
    if (engine::Transform* players = TransformHelpers::FindIncludingInactive(root, "PlayersInfoPanel"))
      VistraHelpers::SetActive(*players->scene_object(), false);
  SetActive(Find(victory ? "Victory" : "Defeat"), true);
  BattlePanel::Show(true);
  engine::log::info("Battle outcome shown: {}", victory ? "Victory" : "Defeat");
}

// ---- surrender ------------------------------------------------------------------------------------------

SurrenderBattlePanel::SurrenderBattlePanel(engine::SceneObject& panelObject) : BattlePanel(panelObject) {
  InitialiseLabel("Title", std::optional<std::string>(Text(L::Surrender_Title)));
  InitialiseLabel("Message", std::optional<std::string>(Text(L::Surrender_Description)));
  // The handlers only raise OnAction. Acting on the answer is left to whoever listens to the
  // event.
  InitialiseButton("Surrender", [this](engine::SceneObject&) { OnAction(true); }, nullptr,
                   std::optional<std::string>(Text(L::UI_Action_Surrender)), 0);
  // Both buttons give the same answer, false.
  for (const char* cancel : {"Cancel", "Invisible"})
    InitialiseButton(cancel, [this](engine::SceneObject&) { OnAction(false); }, nullptr, std::nullopt, 0);
}

// ---- advisor -----------------------------------------------------------------------------------------------

AdvisorBattlePanel::AdvisorBattlePanel(engine::SceneObject& panelObject, bool flashButton,
                                       UIButtonClick::Clicked buttonClickedCallback)
    : BattlePanel(panelObject), m_flashButton(flashButton) {
  InitialiseButton("Confirm", std::move(buttonClickedCallback), nullptr, std::nullopt, 0);
  // Without the button or its FlashingButton component the handle stays null; messages still show,
  // but nothing is switched or flashed.
  if (engine::SceneObject* confirm = Find("Confirm"))
    m_button = engine::Handle<FlashingButton>(confirm->get_component<FlashingButton>());
  m_messageLabel = GetLabel("Message");
}

void AdvisorBattlePanel::Show(LocalizedStringID messageID, bool showButton) {
  m_messageID = messageID;
  SetLabel(m_messageLabel, Text(messageID));
  // The flash depends on the constructor's choice and not on showButton, and it is started again
  // with each message.
  if (FlashingButton* button = m_button.get()) {
    SetActive(button->scene_object(), showButton);
    if (m_flashButton) button->StartTutorialFlash();
  }
  BattlePanel::Show(true);
}

void AdvisorBattlePanel::Hide() {
  // Undoes the StartTutorialFlash of Show before the panel disappears; a panel built without
  // flashing has nothing to stop.
  if (FlashingButton* button = m_button.get(); button && m_flashButton) button->StopTutorialFlash();
  BattlePanel::Show(false);
}

// The click handler captures this object, and both panels get a copy of it, so the advisor must
// stay at the same address while the panels exist.
BattleAdvisor::BattleAdvisor(std::function<void(bool)> buttonClickedCallback, bool flashButton)
    : m_buttonClickedCallback(std::move(buttonClickedCallback)) {
  engine::Transform* root = ClientBattle::UIRoot.get();
  auto clicked = [this](engine::SceneObject&) { OnPanelButtonClicked(); };
  // The search includes inactive objects, so a panel that is hidden at this moment is found too.
  // One that does not exist leaves its pointer null, which later calls test.
  if (engine::Transform* big = TransformHelpers::FindIncludingInactive(root, "TutorialAdvisorBig"))
    m_panelBig = std::make_unique<AdvisorBattlePanel>(*big->scene_object(), flashButton, clicked);
  // The small panel is built without flashing whatever flashButton says, because it is shown
  // without its button.
  if (engine::Transform* small = TransformHelpers::FindIncludingInactive(root, "TutorialAdvisorSmall"))
    m_panelSmall = std::make_unique<AdvisorBattlePanel>(*small->scene_object(), false, clicked);
}

// Keeps one message at a time: a new call replaces the type, text and delay of one still waiting.
// A delay of zero or less shows it within this call, otherwise Update does so.
void BattleAdvisor::Show(ShowType showType, LocalizedStringID messageID, float delay) {
  m_showType = showType;
  m_showMessageID = messageID;
  m_showDelay = delay;
  if (delay <= 0) ShowImmediately();
}

// Shows the panel of the stored type and hides the other, so the two do not appear together. The
// second argument keeps the button for the big one.
void BattleAdvisor::ShowImmediately() {
  if (m_showType == ShowType::Small) {
    if (m_panelBig) m_panelBig->Hide();
    if (m_panelSmall) m_panelSmall->Show(m_showMessageID, false);
  } else {
    if (m_panelBig) m_panelBig->Show(m_showMessageID, true);
    if (m_panelSmall) m_panelSmall->Hide();
  }
}

void BattleAdvisor::Update(float deltaRealtime) {
  // Once the delay has fallen to zero or below, this test fails and the message is not shown
  // again. A delay of 0.5 with steps of 0.2 goes to 0.3, 0.1 and -0.1, so it appears on the third
  // update.
  if (m_showDelay > 0) {
    m_showDelay -= deltaRealtime;
    if (m_showDelay <= 0) ShowImmediately();
  }
  // Both panels are stepped on each update, whichever of them is showing.
  if (m_panelSmall) m_panelSmall->FramestepUpdate(deltaRealtime);
  if (m_panelBig) m_panelBig->FramestepUpdate(deltaRealtime);
}

void BattleAdvisor::OnPanelButtonClicked() {
  // Both panels share this handler, so the source is worked out from what is visible: false while
  // the big panel shows, true otherwise, also when there is no big panel.
  if (m_buttonClickedCallback) m_buttonClickedCallback(!(m_panelBig && m_panelBig->IsVisible()));
}

void BattleAdvisor::Hide() {
  if (m_panelBig) m_panelBig->Hide();
  if (m_panelSmall) m_panelSmall->Hide();
}

bool BattleAdvisor::IsVisible() const {
  // A message still waiting for its delay does not count as visible by itself; only the panels are
  // asked.
  return (m_panelBig && m_panelBig->IsVisible()) || (m_panelSmall && m_panelSmall->IsVisible());
}

}  // namespace ZarizadirEzoder
