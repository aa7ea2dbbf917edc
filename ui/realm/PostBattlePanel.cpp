/*
 * Shows the result of a finished battle and plays its gains as a chain of short timed animations.
 * Setup copies the battle, works out the reward, prepares the sections and starts the first stage;
 * each frame step then updates the current animation, and when it reports its end the next
 * applicable stage is built. Building an animation has visible effects, since its constructor
 * switches on nodes and may start a sound. Confirming cuts the chain short. The wounded list and
 * the heal button run beside the stages and follow the realm state.
 */
#include "ui/realm/PostBattlePanel.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string_view>

#include "audio/SoundEngine.h"
#include "base/CompositeFormat.h"
#include "engine/core/log.h"
#include "engine/core/math.h"
#include "engine/core/random.h"
#include "engine/ui/controls.h"
#include "engine/ui/label.h"
#include "engine/ui/sprite.h"
#include "quests/shared/PVPRank.h"
#include "realm/client/ClientRealm.h"
#include "realm/client/ClientRealmState.h"
#include "realm/client/settings/ClientRealmSetup.h"
#include "shell/Client.h"
#include "tuning/BattleSystemSetup.h"
#include "tuning/MilitaryConfig.h"
#include "tuning/UnitTypeInfo.h"
#include "ui/framework/Localize.h"
#include "ui/framework/TransformHelpers.h"
#include "ui/framework/UIGridExtended.h"
#include "ui/framework/VistraHelpers.h"
#include "ui/panels/GamePanelManager.h"
#include "ui/realm/IconTypeInfo.h"

namespace ZarizadirEzoder {

namespace {

using Stage = PostBattlePanel::AnimStage;
using L = LocalizedStringID;

constexpr float kPi = std::numbers::pi_v<float>;
// The colour of a section title whose animation has not started; the animation turns it white.
const engine::Color kGrey{0.5f, 0.5f, 0.5f, 1.0f};

// Inactive nodes must be found too, because sections and their contents stay switched off until
// their stage begins. A null root gives null, so lookups can be nested without checks.
engine::SceneObject* Child(engine::SceneObject* root, std::string_view name) {
  if (!root) return nullptr;
  engine::Transform* found = TransformHelpers::FindIncludingInactive(&root->transform(), name);
  return found ? found->scene_object() : nullptr;
}

// Null for a missing node as well as a missing component, so one test by the caller covers both.
template <class W>
W* WidgetOf(engine::SceneObject* node) {
  return node ? node->get_component<W>() : nullptr;
}

void SetShown(engine::SceneObject* node, bool shown) {
  if (node) VistraHelpers::SetActive(*node, shown);
}

void SetText(engine::SceneObject* node, const std::string& text) {
  if (auto* label = WidgetOf<engine::ui::Label>(node)) label->set_text(text);
}

void SetScale(engine::SceneObject* node, float scale) {
  if (node) node->transform().set_local_scale({scale, scale, scale});
}

void SetDepth(engine::SceneObject* node, int depth) {
  if (auto* widget = WidgetOf<engine::ui::Widget>(node)) widget->set_depth(depth);
}

void Sound(std::string_view event) { SoundEngine::TriggerUISound(event); }

// ---- the stages' animations ---------------------------------------------------------------------------

class WaitAnimation final : public PostBattlePanel::PostBattleAnimation {
 public:
  // Belongs to no section, so it only holds back the stages that follow.
  explicit WaitAnimation(float duration) : PostBattleAnimation(duration, nullptr) {}
  // Returns true once the time is used up, as every stage's Update does; UpdateAnimStage takes
  // that as the signal to move on.
  bool Update(float deltaTime) override {
    m_time -= deltaTime;
    return m_time <= 0;
  }
};

// Counts the experience up from 0. The time grows with the gain up to a cap: at 0.01 seconds a
// point and a cap of 3 seconds, 100 points take 1 second and 500 points take 3, not 5.
class XPCountAnimation final : public PostBattlePanel::PostBattleAnimation {
 public:
  XPCountAnimation(const BattleResultsSettings& s, engine::SceneObject* section, int32_t gain, std::string xpString)
      : PostBattleAnimation(std::min(s.XPUnitCountTime * static_cast<float>(gain), s.XPMaxCountTime), section),
        m_highlightWait(s.LightUpWait),
        m_xpGain(gain),
        m_xpString(std::move(xpString)),
        m_valueLabel(Child(section, "Value")) {
    SetTitleColor(engine::Color::white());
    SetText(m_valueLabel.get(), "0");
    SetShown(m_valueLabel.get(), true);
    Sound("realm_ui_post_battle_animation_xp_start");
  }
  bool Update(float deltaTime) override {
    // Sampled before RunDown, so the frame that uses up the wait still shows the plain "0" and the
    // text first changes in the frame where the count's own time starts to run.
    const bool counting = m_highlightWait <= 0;
    RunDown(deltaTime, m_highlightWait);
    if (counting) {
      // The cast drops the fraction: a gain of 250 at a progress of 0.5 shows 125, at 0.333 it
      // shows 83. The last update has a progress of exactly 1 and so shows the full gain.
      const auto shown = static_cast<int32_t>(static_cast<float>(m_xpGain) * Progress());
      SetText(m_valueLabel.get(), std::to_string(shown) + " " + m_xpString);
    }
    return m_time <= 0;
  }
  // Ends the counting sound started in the constructor; called when the count finishes and when
  // the player confirms in the middle of it.
  void StopSounds() override { Sound("realm_ui_post_battle_animation_xp_stop"); }

 private:
  // Seconds the lit title stands before counting starts; RunDown uses this up before it touches
  // m_time.
  float m_highlightWait;
  int32_t m_xpGain;
  std::string m_xpString;
  engine::Handle<engine::SceneObject> m_valueLabel;
};

// Swells the experience value once and lets it settle.
class XPBounceAnimation final : public PostBattlePanel::PostBattleAnimation {
 public:
  XPBounceAnimation(const BattleResultsSettings& s, engine::SceneObject* section)
      : PostBattleAnimation(s.XPBounceTime, section), m_scale(s.XPBounceScale), m_value(Child(section, "Value")) {}
  bool Update(float deltaTime) override {
    m_time -= deltaTime;
    // Half a sine wave: 0 at the start, 1 halfway and back to about 0 at the end, so the label
    // returns to normal size and brightness without a reset. With a bounce scale of 0.5 the size
    // goes 1, 1.5, 1.
    const float a = std::sin(Progress() * kPi);
    if (auto* label = WidgetOf<engine::ui::Label>(m_value.get())) label->set_overbright(a);
    SetScale(m_value.get(), 1 + a * m_scale);
    return m_time <= 0;
  }

 private:
  float m_scale;
  engine::Handle<engine::SceneObject> m_value;
};

// Counts up one of the two rewards, index 0 or 1. The section is shared, so each instance sets up
// both icons and both values, then counts only its own.
class RewardsCountAnimation final : public PostBattlePanel::PostBattleAnimation {
 public:
  // Both rewards count for as long as the first one's amount asks.
  RewardsCountAnimation(const BattleResultsSettings& s, engine::SceneObject* section,
                        const VorudizovEdade::BattleReward& reward, int32_t index)
      : PostBattleAnimation(
            std::min(s.RewardUnitCountTime * static_cast<float>(reward.Amount1), s.RewardMaxCountTime), section),
        m_highlightWait(index == 0 ? s.LightUpWait : 0.0f),
        m_rewardValue(index == 0 ? reward.Amount1 : reward.Amount2),
        m_valueLabel(Child(section, index == 0 ? "Value1" : "Value2")) {
    const bool second = reward.Amount2 > 0;
    SetShown(Child(section, "IconsPanel"), true);
    SetShown(Child(section, "Rewards1"), true);
    SetShown(Child(section, "Rewards2"), second);
    // Only the first count resets this value; when the second one starts, the first reward's final
    // amount must stay on screen.
    if (index == 0) SetText(Child(section, "Value1"), "0");
    // Reset in both cases, so the second value reads 0 while the first is still counting.
    SetText(Child(section, "Value2"), "0");
    engine::SceneObject* icon1 = Child(section, "Icon1");
    SetShown(icon1, true);
    if (auto* image = WidgetOf<engine::ui::Sprite>(Child(icon1, "Image")))
      image->set_sprite_name(IconTypeInfo::GetIconSpriteName(reward.Type1));
    engine::SceneObject* icon2 = Child(section, "Icon2");
    // With a second amount of 0 the icon is hidden and its sprite is left alone.
    SetShown(icon2, second);
    if (second)
      if (auto* image = WidgetOf<engine::ui::Sprite>(Child(icon2, "Image")))
        image->set_sprite_name(IconTypeInfo::GetIconSpriteName(reward.Type2));
    if (m_highlightWait > 0) SetTitleColor(engine::Color::white());
    Sound("realm_ui_post_battle_animation_loot_start");
  }
  bool Update(float deltaTime) override {
    const bool counting = m_highlightWait <= 0;
    RunDown(deltaTime, m_highlightWait);
    // Uses the same one-frame rule as the experience count: the number changes only after the wait
    // was already over when the frame began.
    if (counting)
      SetText(m_valueLabel.get(),
              std::to_string(static_cast<int32_t>(Progress() * static_cast<float>(m_rewardValue))));
    return m_time <= 0;
  }
  void StopSounds() override { Sound("realm_ui_post_battle_animation_loot_stop"); }

 private:
  float m_highlightWait;
  int32_t m_rewardValue;
  engine::Handle<engine::SceneObject> m_valueLabel;
};

// Flashes one reward's icon after its count: a bright sprite behind it fades in and out while
// turning and growing, and the reward's text section swells with it.
class RewardsBlingAnimation final : public PostBattlePanel::PostBattleAnimation {
 public:
  RewardsBlingAnimation(const BattleResultsSettings& s, engine::SceneObject* section, int32_t index)
      : PostBattleAnimation(s.RewardBlingTime, section),
        m_settings(s),
        m_icon(Child(section, index == 0 ? "Icon1" : "Icon2")),
        m_iconBling(Child(m_icon.get(), "Bright")),
        m_rewardsSection(Child(section, index == 0 ? "Rewards1" : "Rewards2")) {
    // Made transparent and turned to its start angle before being shown, so no stale flash from an
    // earlier use appears.
    if (auto* bright = WidgetOf<engine::ui::Widget>(m_iconBling.get())) bright->set_alpha(0);
    // A random start angle makes successive flashes look different.
    m_startAngle = engine::Random::range(0.0f, 360.0f);
    Turn(0);
    SetShown(m_iconBling.get(), true);
    // The flashing icon over the other one.
    engine::SceneObject* other = Child(section, index == 0 ? "Icon2" : "Icon1");
    // The icon and its image go to 3 with the glow just beneath at 2, while the other icon drops
    // to 2 and its glow to 1. Both sides are set every time, because the second flash has to undo
    // the order left by the first.
    SetDepth(m_icon.get(), 3);
    SetDepth(Child(m_icon.get(), "Image"), 3);
    SetDepth(m_iconBling.get(), 2);
    SetDepth(other, 2);
    SetDepth(Child(other, "Image"), 2);
    SetDepth(Child(other, "Bright"), 1);
  }
  bool Update(float deltaTime) override {
    m_time -= deltaTime;
    // The shared half wave drives size, alpha and brightness, so all of them peak together at half
    // time and the glow has faded out by the end.
    const float a = std::sin(Progress() * kPi);
    SetScale(m_rewardsSection.get(), 1 + a * m_settings.RewardScale);
    if (auto* bright = WidgetOf<engine::ui::Widget>(m_iconBling.get())) {
      bright->set_alpha(a * m_settings.RewardBlingAlpha);
      bright->set_overbright(a);
    }
    SetScale(m_iconBling.get(), 1 + a * m_settings.RewardBlingScaleMore);
    // From its random start the flash turns by the whole angle over the flash.
    Turn(Progress() * m_settings.RewardBlingRotate);
    return m_time <= 0;
  }

 private:
  void Turn(float degrees) {
    if (engine::SceneObject* bright = m_iconBling.get())
      bright->transform().set_local_euler_angles({0, 0, m_startAngle + degrees});
  }
  // Held by reference and read every frame, so the settings object must outlive the animation.
  const BattleResultsSettings& m_settings;
  float m_startAngle = 0;
  // Must stay declared before m_iconBling, whose initialiser looks for "Bright" beneath this node;
  // members are initialised in declaration order.
  engine::Handle<engine::SceneObject> m_icon;
  engine::Handle<engine::SceneObject> m_iconBling;
  engine::Handle<engine::SceneObject> m_rewardsSection;
};

// Fades the duel medals from the old count to the new one. The rank number is not animated: it
// shows the new rank from the start.
class PVPMedalAnimation final : public PostBattlePanel::PostBattleAnimation {
 public:
  PVPMedalAnimation(const BattleResultsSettings& s, engine::SceneObject* section, int32_t oldMedals,
                    int32_t newMedals, int32_t newRank)
      : PostBattleAnimation(s.MedalsChangeTime, section), m_highlightWait(s.LightUpWait) {
    SetShown(Child(section, "Display"), true);
    for (int32_t i = 0; i < 3; ++i) {
      // A count of 2 lights pips 0 and 1. Storing both states lets Update touch only the pips that
      // differ.
      m_oldPipStates[i] = i < oldMedals;
      m_newPipStates[i] = i < newMedals;
      m_pips[i] = engine::Handle<engine::SceneObject>(Child(section, "Pip" + std::to_string(i)));
      if (auto* pip = WidgetOf<engine::ui::Widget>(m_pips[i].get())) pip->set_alpha(m_oldPipStates[i] ? 1.0f : 0.0f);
    }
    engine::SceneObject* value = Child(section, "Value");
    SetShown(value, true);
    SetText(value, std::to_string(newRank));
    SetTitleColor(engine::Color::white());
  }
  bool Update(float deltaTime) override {
    const bool changing = m_highlightWait <= 0;
    RunDown(deltaTime, m_highlightWait);
    if (changing)
      for (int32_t i = 0; i < 3; ++i)
        if (m_oldPipStates[i] != m_newPipStates[i])
          if (auto* pip = WidgetOf<engine::ui::Widget>(m_pips[i].get())) {
            const float from = m_oldPipStates[i] ? 1.0f : 0.0f, to = m_newPipStates[i] ? 1.0f : 0.0f;
            // A straight blend in either direction: going from 1 medal to 2, only pip 1 changes
            // and has alpha 0.5 at half time; going from 3 to 1, pips 1 and 2 fade out together.
            pip->set_alpha(from + (to - from) * Progress());
          }
    return m_time <= 0;
  }

 private:
  float m_highlightWait;
  std::array<bool, 3> m_oldPipStates{};
  std::array<bool, 3> m_newPipStates{};
  std::array<engine::Handle<engine::SceneObject>, 3> m_pips;
};

}  // namespace

// ---- the animation base ---------------------------------------------------------------------------------

float PostBattlePanel::PostBattleAnimation::Progress() const {
  // A stage of no length counts as complete, which also avoids dividing by zero.
  if (m_startTime <= 0) return 1;
  // The last frame usually takes m_time below zero; the clamp keeps the result at 1, so counts end
  // on their exact total. With 0.5 of 2 seconds left the result is 0.75.
  return 1 - std::clamp(m_time / m_startTime, 0.0f, 1.0f);
}

void PostBattlePanel::PostBattleAnimation::SetTitleColor(engine::Color colour) {
  if (auto* title = WidgetOf<engine::ui::Label>(Child(m_section.get(), "Title"))) title->set_color(colour);
}

// Spends the frame on the wait or on the stage's own time, never on both. With 0.01 seconds of
// wait left, a frame of 0.03 ends the wait and the remaining 0.02 is dropped.
void PostBattlePanel::PostBattleAnimation::RunDown(float deltaTime, float& highlightWait) {
  if (highlightWait > 0)
    highlightWait = std::max(0.0f, highlightWait - deltaTime);
  else
    m_time -= deltaTime;
}

// ---- the panel ----------------------------------------------------------------------------------------------

const BattleResultsSettings& PostBattlePanel::Settings() {
  static const BattleResultsSettings defaults;
  if (const ClientRealmUISetup* ui = ClientRealm::RealmUISettings().get()) return ui->BattleResultsSettings;
  return defaults;
}

PostBattlePanel::PostBattlePanel(GamePanelManager& manager)
    : GamePanel(manager, GamePanelType::PostBattlePanel), m_manager(manager) {
  engine::SceneObject* root = Obzet();
  m_titleLabel = GetTitleLabel();
  m_sectionsGrid = Child(root, "Sections");
  m_unitsGrid = Child(root, "UnitsGrid");
  engine::SceneObject* header = Child(root, "Header");
  m_headerBackground = WidgetOf<engine::ui::Sprite>(header);
  m_headerHighlight = WidgetOf<engine::ui::Sprite>(Child(header, "Highlight"));
  m_battleNameLabel = GetLabel("BattleName");
  m_xpSection = Child(root, "XPSection");
  m_rewardsSection = Child(root, "RewardsSection");
  m_pvpSection = Child(root, "PVPSection");
  // The sections start hidden; Setup turns on those the battle needs.
  PrepAnimSection(m_xpSection.get(), L::Experience_Title, false);
  PrepAnimSection(m_rewardsSection.get(), L::Missions_Reward, false);
  PrepAnimSection(m_pvpSection.get(), L::Friends_Header_DuelRank, false);
  m_healButton = InitialiseButton(
      "HealSquareButton", [this](engine::SceneObject& b) { OnHealClicked(b); },
      [this](engine::SceneObject& b) { OnHealClickedWhenDisabled(b); }, std::nullopt);
  m_healButtonLabel = GetLabel("HealAllLabel");
  m_healValue = GetLabel("HealValue");
  m_listHeaderLabel = GetLabel("WoundedHeader");
  InitialiseButton("Confirm", [this](engine::SceneObject& b) { OnConfirmClicked(b); }, nullptr,
                   L::UI_Action_Confirm);
  // The card is copied for each wounded unit; the template itself leaves
  // the grid, keeping its own scale for its copies.
  if (engine::SceneObject* card = Child(m_unitsGrid.get(), "UnitCard")) {
    // Inactive while it serves as a template; each copy is activated once it is filled in. Taking
    // it out of the grid also keeps it alive when ShowWoundedUnitsSection destroys all the grid's
    // children.
    card->set_active(false);
    card->transform().set_parent(nullptr, false);
    m_unitCardTransform = card;
  }
  m_noWoundedMessage = Child(root, "NoWoundedMessage");
  InitialiseLabel("NoWoundedMessage", L::PostBattle_FriendlyDuel_NoWounded);
}

// The card template has no parent any more, so it does not go with the panel's node tree and has
// to be destroyed here.
PostBattlePanel::~PostBattlePanel() {
  if (engine::SceneObject* card = m_unitCardTransform.get()) engine::destroy(card);
}

// Returns false for an initialiser of another type or one without a battle, before anything on the
// panel changes.
bool PostBattlePanel::SetupFrom(const GamePanelInitialiser& initialiser) {
  const auto* setup = dynamic_cast<const PostBattlePanelInitialiser*>(&initialiser);
  // Nothing to show without a battle.
  if (!setup || !setup->m_battle) return false;
  Setup(*setup->m_battle);
  return true;
}

// Puts a section back to its state before animation: hidden when not valid, otherwise a grey title
// over dim placeholders. This makes the panel reusable, because values and icons lit for an
// earlier battle are switched off.
void PostBattlePanel::PrepAnimSection(engine::SceneObject* section, LocalizedStringID title, bool valid) {
  if (!section) return;
  SetShown(section, valid);
  if (valid) {
    engine::SceneObject* titleNode = Child(section, "Title");
    if (auto* label = WidgetOf<engine::ui::Label>(titleNode)) {
      label->set_localised_text(Localize(title));
      label->set_color(kGrey);
    }
    // The dim placeholders and the title stay; the animations switch the rest on.
    engine::Transform& node = section->transform();
    for (int i = 0; i < node.child_count(); ++i) {
      engine::SceneObject* child = node.get_child(i)->scene_object();
      SetShown(child, child == titleNode || child->name().starts_with("Dark"));
    }
  }
  // Laid out again even when the section was hidden, so the grid accounts for the sections that
  // remain.
  if (auto* grid = WidgetOf<UIGridExtended>(m_sectionsGrid.get())) grid->Reposition();
}

// Gives the line under the title: the mission's text, or for a duel a sentence about the opponent.
// Blanks around the ID are ignored, so " PVP " counts as "PVP".
std::string PostBattlePanel::BattleName(const ::ZarizadirEzoder::ClientRealmState* state,
                                        const CompletedBattleInfo& battle) {
  std::string_view id = battle.BattleID;
  while (!id.empty() && std::isspace(static_cast<unsigned char>(id.front()))) id.remove_prefix(1);
  while (!id.empty() && std::isspace(static_cast<unsigned char>(id.back()))) id.remove_suffix(1);
  if (id != "PVP") {
    // A battle that names no mission has no title line.
    const std::optional<std::string> name = state ? state->GetMissionIDFromName(id) : std::nullopt;
    return name && state ? state->TextByName(*name) : std::string();
  }
  const std::string opponent = battle.OpponentName.empty() ? "*Anonymous*" : battle.OpponentName;
  // Who won and whether someone gave up pick one of four sentences; a lost battle with a
  // surrender, for example, uses PostBattle_SurrenderedTo with the opponent's name.
  const L format = battle.PlayerWon ? (battle.Surrendered ? L::PostBattle_RivalSurrendered : L::PostBattle_Defeated)
                                    : (battle.Surrendered ? L::PostBattle_SurrenderedTo : L::PostBattle_DefeatedBy);
  return StringFormat(Localize(format), opponent);
}

// Looks up the reward from difficulty, bonus, battle ID and friendliness, then passes it to the
// other overload. Missing battle settings leave the reward empty, as a defeat does.
void PostBattlePanel::Setup(const CompletedBattleInfo& battle) {
  // Only a won battle pays.
  const ::ZarizadirEzoder::ClientRealmState* state = ClientRealmState();
  std::optional<VorudizovEdade::BattleReward> rewards;
  if (battle.PlayerWon && state && state->BattleSystemSettings())
    rewards = state->GetBattleReward(static_cast<DifficultyType>(battle.Difficulty), battle.RewardBonus,
                                     battle.BattleID, battle.Friendly, *state->BattleSystemSettings());
  Setup(battle, rewards);
}

void PostBattlePanel::Setup(const CompletedBattleInfo& battle, std::optional<VorudizovEdade::BattleReward> rewards) {
  // The panel keeps its own copy, because the stages, the wounded section and the confirm handler
  // read it long after this call returns.
  m_completedBattleInfo = std::make_unique<CompletedBattleInfo>(battle);
  const CompletedBattleInfo& b = *m_completedBattleInfo;
  ::ZarizadirEzoder::ClientRealmState* state = ClientRealmState();
  const ClientSharedUISetup* shared = Client::Instance().SharedUISettings();
  // Dropped again for a lost battle, so a caller of this overload cannot make a defeat pay.
  // StageRuns and MakeAnimation depend on this value, so it is set before the stages start.
  m_rewards = b.PlayerWon ? rewards : std::nullopt;
  engine::Color background = engine::Color::white(), highlight = engine::Color::white();
  if (b.PlayerWon) {
    SetTitle(L::PostBattle_Title_Victory);
    if (shared) background = shared->WinningPanelColorBackground, highlight = shared->WinningPanelColorForeground;
  } else {
    SetTitle(b.Surrendered ? L::PostBattle_Surrendered : L::PostBattle_Title_Defeat);
    if (shared) background = shared->LosingPanelColorBackground, highlight = shared->LosingPanelColorForeground;
  }
  if (engine::ui::Sprite* sprite = m_headerBackground.get()) sprite->set_color(background);
  if (engine::ui::Sprite* sprite = m_headerHighlight.get()) sprite->set_color(highlight);

  PrepAnimSection(m_xpSection.get(), L::Experience_Title, true);
  // A reward of zero hides the whole section, by the same test StageRuns uses for the first
  // reward's stages.
  PrepAnimSection(m_rewardsSection.get(), L::Missions_Reward, m_rewards && m_rewards->Amount1 > 0);
  PrepAnimSection(m_pvpSection.get(), L::Friends_Header_DuelRank, b.WasDuelBattle());

  // An animation left from an earlier battle is dropped before the chain starts again from its
  // first stage.
  m_activeAnimation.reset();
  m_animStage = AnimStage::InitialDelay;
  SetAnimStage(AnimStage::InitialDelay);
  ShowWoundedUnitsSection();

  if (engine::ui::Label* name = m_battleNameLabel.get()) name->set_localised_text(BattleName(state, b));
  InitialiseLabel("HealAllLabel", L::UI_Action_ReinforceAll);
  InitialiseLabel("WoundedHeader", L::PostBattle_WoundedUnits);
  engine::log::info("Post-battle panel shown: {} \"{}\", {} experience", b.PlayerWon ? "victory" : "defeat",
                    b.BattleID, b.Experience);
}

// ---- the stages -------------------------------------------------------------------------------------------

bool PostBattlePanel::StageRuns(AnimStage stage) const {
  const bool first = m_rewards && m_rewards->Amount1 > 0;
  switch (stage) {
    case Stage::RewardsCount1:
    case Stage::RewardsBling1:
      return first;
    case Stage::RewardsCount2:
    case Stage::RewardsBling2:
      return m_rewards && m_rewards->Amount2 > 0;
    case Stage::PVPMedals:
      return m_completedBattleInfo && m_completedBattleInfo->WasDuelBattle();
    default:
      return true;
  }
}

// Builds the animation for a stage that StageRuns has accepted; calling it directly for a reward
// stage without a reward would dereference an empty optional.
std::unique_ptr<PostBattlePanel::PostBattleAnimation> PostBattlePanel::MakeAnimation(AnimStage stage) {
  const BattleResultsSettings& s = Settings();
  switch (stage) {
    case Stage::InitialDelay:
      return std::make_unique<WaitAnimation>(s.InitialDelay);
    case Stage::XPCount:
      return std::make_unique<XPCountAnimation>(s, m_xpSection.get(),
                                                std::max(0, m_completedBattleInfo->Experience),
                                                Localize(L::ArmySetup_Header_EXP));
    case Stage::XPBounce:
      return std::make_unique<XPBounceAnimation>(s, m_xpSection.get());
    case Stage::RewardsCount1:
    case Stage::RewardsCount2:
      return std::make_unique<RewardsCountAnimation>(s, m_rewardsSection.get(), *m_rewards,
                                                     stage == Stage::RewardsCount1 ? 0 : 1);
    case Stage::RewardsBling1:
    case Stage::RewardsBling2:
      return std::make_unique<RewardsBlingAnimation>(s, m_rewardsSection.get(), stage == Stage::RewardsBling1 ? 0 : 1);
    case Stage::PVPMedals: {
      // The rank the result will leave: a friendly duel leaves it as it is.
      const ::ZarizadirEzoder::ClientRealmState* state = ClientRealmState();
      const PVPRank current = state && state->DuelRank() ? PVPRank(*state->DuelRank()) : PVPRank();
      // Worked out on a copy, so the rank in the realm state stays untouched and the old and new
      // medals can be compared.
      PVPRank predicted(current);
      if (!m_completedBattleInfo->Friendly) predicted.Modify(m_completedBattleInfo->PlayerWon, false);
      // The medal index is zero-based, so adding 1 turns it into the number of lit pips: index 1
      // means 2 medals.
      return std::make_unique<PVPMedalAnimation>(s, m_pvpSection.get(), current.MedalIndex() + 1,
                                                 predicted.MedalIndex() + 1, predicted.Rank());
    }
    default:
      return nullptr;
  }
}

// Stepping adds 1 to the enum value, so the order of the stages in the enum is the order of play,
// and None has to follow the last of them to end the loop. A victory with only one reward, for
// instance, goes past both stages of the second. Without a battle the search runs straight to
// None.
void PostBattlePanel::SetAnimStage(AnimStage stage) {
  // Stages whose section is not shown are passed over.
  while (stage != Stage::None && (!m_completedBattleInfo || !StageRuns(stage)))
    stage = static_cast<AnimStage>(static_cast<int>(stage) + 1);
  m_animStage = stage;
  m_activeAnimation = stage == Stage::None ? nullptr : MakeAnimation(stage);
}

void PostBattlePanel::UpdateAnimStage(float deltaTime) {
  if (!m_activeAnimation || !m_activeAnimation->Update(deltaTime)) return;
  // The old sound is stopped before the next animation is built, since that one's constructor may
  // start its own.
  m_activeAnimation->StopSounds();
  SetAnimStage(static_cast<AnimStage>(static_cast<int>(m_animStage) + 1));
}

// ---- the wounded units ------------------------------------------------------------------------------------

void PostBattlePanel::ShowWoundedUnitsSection() {
  engine::SceneObject* grid = m_unitsGrid.get();
  if (!grid) return;
  while (grid->transform().child_count() > 0) engine::destroy_now(grid->transform().get_child(0)->scene_object());
  const ::ZarizadirEzoder::ClientRealmState* state = ClientRealmState();
  engine::SceneObject* card = m_unitCardTransform.get();
  if (state && card && state->MilitaryConfig)
    for (const auto& assigned : state->MilitaryConfig->GetAssignedUnits()) {
      if (!assigned || !state->IsUnitWounded(assigned->ID)) continue;
      const ::MilitaryConfig::Unit* unit = state->MilitaryConfig->GetUnit(assigned->ID);
      if (!unit) continue;
      engine::SceneObject* copy = engine::instantiate(*card, &grid->transform());
      if (!copy) continue;
      std::string stars;
      // The rank index is zero-based and the loop includes it, so index 0 gives one star and index
      // 2 gives three.
      for (int32_t i = 0; i <= unit->RankIndex(); ++i) stars += "<Star>";
      SetText(Child(copy, "Rank"), stars);
      if (auto* image = WidgetOf<engine::ui::Sprite>(Child(copy, "Image")))
        image->set_sprite_name(UnitTypeInfo::GetPortraitSpriteName(unit->Type(), false).value_or(""));
      copy->set_active(true);
    }
  // Depends on the battle being friendly, not on the grid being empty.
  SetShown(m_noWoundedMessage.get(), m_completedBattleInfo && m_completedBattleInfo->Friendly);
  if (auto* layout = grid->get_component<UIGridExtended>()) layout->Reposition();
}

// New realm data may change who is wounded, so the cards are made again; the running animation is
// left alone.
void PostBattlePanel::PostRealmDeserialization(int32_t) { ShowWoundedUnitsSection(); }

// ---- the frame step and the buttons ---------------------------------------------------------------------------

int32_t PostBattlePanel::HealCost() const {
  const ::ZarizadirEzoder::ClientRealmState* state = ClientRealmState();
  const BattleSystemSetup* tuning = state ? state->BattleSystemSettings() : nullptr;
  return tuning && tuning->HealSettings ? state->GetHealAssignedUnitsGoldCost(*tuning->HealSettings) : 0;
}

// Price and button state are read again every frame, because gold and wounds can change while the
// panel is open. The stages advance here too, so they move only while the panel is stepped.
void PostBattlePanel::PanelFrameStepUpdate(float deltaTime) {
  GamePanel::PanelFrameStepUpdate(deltaTime);
  const ::ZarizadirEzoder::ClientRealmState* state = ClientRealmState();
  const BattleSystemSetup* tuning = state ? state->BattleSystemSettings() : nullptr;
  if (engine::ui::Label* value = m_healValue.get()) value->set_text(std::to_string(HealCost()) + " <Gold>");
  if (engine::ui::Button* heal = m_healButton.get())
    heal->set_is_enabled(tuning && tuning->HealSettings && state->CanHealAssignedUnits(*tuning->HealSettings));
  UpdateAnimStage(deltaTime);
}

void PostBattlePanel::OnHealClicked(engine::SceneObject&) {
  if (::ZarizadirEzoder::ClientRealmState* state = ClientRealmState()) state->IssueHealAssignedUnits();
}

// Looks for the reason the button is disabled: no wounded units comes first, then too little gold.
// If neither applies, nothing is shown.
void PostBattlePanel::OnHealClickedWhenDisabled(engine::SceneObject& button) {
  ::ZarizadirEzoder::ClientRealmState* state = ClientRealmState();
  if (!state) return;
  if (!state->HasWoundedAssignedUnits()) {
    state->ShowMessage(L::ArmySetup_Message_NoHealUnits);
    return;
  }
  const int32_t cost = HealCost();
  if (state->GetResourceAmount(ResourceType::Gold) < cost) ShowInsufficientResourcesMessage(&button, cost, true);
}

// May be pressed while a count is still running, so the sound is stopped before the animation that
// knows how to stop it is destroyed. With no animation left, UpdateAnimStage does nothing.
void PostBattlePanel::OnConfirmClicked(engine::SceneObject&) {
  if (m_activeAnimation) m_activeAnimation->StopSounds();
  m_activeAnimation.reset();
  m_animStage = Stage::None;
  HideCurrentPanel();
  ::ZarizadirEzoder::ClientRealmState* state = ClientRealmState();
  if (!state) return;
  state->OnUserConfirmedBattleResults();
  const CompletedBattleInfo* b = m_completedBattleInfo.get();
  // The celebration follows only a won duel whose rank is marked as changed; a lost duel that
  // changed the rank closes without one.
  if (b && b->PlayerWon && b->WasDuelBattle() && state->DuelRank() && state->DuelRank()->Changed)
    m_manager.TryShowCelebrationPanel(CelebrationType::PVP);
}

}  // namespace ZarizadirEzoder
