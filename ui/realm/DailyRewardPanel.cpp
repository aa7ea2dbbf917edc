/*
 * Fills the day cards from the realm state's reward records and animates them until a button or a
 * timer closes the panel. Setup resets the animation state and calls SetupDay per record, which
 * queues a BannerAnim for an awarded day or a RewardAnim for today's unclaimed one.
 * PanelFrameStepUpdate runs the banners first, then the reward animation and banner pulse once
 * they are down, and swings today's model last. Day indexes count from 0, with -1 for no day,
 * while card names count from 1, so the code shifts by one between them.
 */
#include "ui/realm/DailyRewardPanel.h"

#include <algorithm>
#include <cmath>
#include <set>

#include "engine/core/time.h"
#include "engine/render/material.h"
#include "engine/render/renderer.h"
#include "engine/ui/label.h"
#include "engine/ui/sprite.h"
#include "engine/ui/widget.h"
#include "realm/client/ClientRealm.h"
#include "realm/client/ClientRealmServices.h"
#include "realm/client/ClientRealmState.h"
#include "realm/client/settings/ClientSceneSetups.h"
#include "realm/display/ClientGridCellPickups.h"
#include "realm/model/MasterRecords.h"
#include "shell/Client.h"
#include "shell/ClientDisplaySetup.h"
#include "shell/LocalizedText.h"
#include "ui/framework/Localize.h"
#include "ui/framework/PanelNodes.h"
#include "ui/realm/IconTypeInfo.h"

namespace ZarizadirEzoder {

namespace {

using L = LocalizedStringID;
using PanelNodes::ComponentAt;
using PanelNodes::Find;
using PanelNodes::ShowNode;
constexpr float kPi = 3.14159265358979f;

void SetText(engine::Transform* node, const std::string& text) {
  // A null node or one without a Label is passed over, so callers can hand in a lookup result
  // untested.
  if (auto* label = node ? node->scene_object()->get_component<engine::ui::Label>() : nullptr) label->set_text(text);
}

engine::ui::RectBase* Rect(engine::Transform* node) {
  return node ? node->scene_object()->get_component<engine::ui::RectBase>() : nullptr;
}

void SetAlpha(engine::Transform* node, float alpha) {
  if (engine::ui::RectBase* rect = Rect(node)) rect->set_alpha(alpha);
}

// The reward list fades through the alpha of each of its pictures and texts.
void SetListAlpha(engine::Transform* node, float alpha) {
  if (!node) return;
  // Widgets are set one by one, so whatever alpha they had before is overwritten rather than
  // scaled.
  for (engine::ui::Widget* widget : node->scene_object()->find_components_below<engine::ui::Widget>(true))
    widget->set_alpha(alpha);
}

// Every "_Ambient" material of the mesh renderers below the node.
void SetAmbientBelow(engine::Transform* node, engine::Color colour) {
  if (!node) return;
  std::vector<engine::MeshRenderer*> renderers = node->scene_object()->find_components_below<engine::MeshRenderer>(true);
  // The node's own renderer is added by hand to those found below it. Setting the same colour
  // twice would do no harm.
  if (auto* own = node->scene_object()->get_component<engine::MeshRenderer>()) renderers.push_back(own);
  for (engine::MeshRenderer* renderer : renderers)
    for (engine::Material* material : renderer->materials())
      if (material && material->has_property("_Ambient")) material->set_color("_Ambient", colour);
}

engine::Color Blend(float t) {
  // Maps 0..1 onto 0.5..1 in all four channels, alpha included: t = 0 gives 0.5, t = 0.5 gives
  // 0.75 and t = 1 gives 1.
  const float low = 0.5f, value = low + (1.0f - low) * t;
  return {value, value, value, value};
}

const std::vector<VorudizovEdade::DailyRewards>* Records(const ::ZarizadirEzoder::ClientRealmState* state) {
  // The vector belongs to the realm state, so the pointer is fetched afresh where it is needed and
  // not stored in the panel.
  return state ? &state->DailyRewards.Days : nullptr;
}

}  // namespace

// Indexed by day from 0 and parallel to DayRewardTexts, so an edit to one table usually needs the
// same position changed in the other.
const std::array<LocalizedStringID, DailyRewardPanel::DayCount> DailyRewardPanel::DayRewardTitles{
    L::DailyReward_Header_Resources, L::DailyReward_Header_Honour,          L::DailyReward_Header_Gold,
    L::DailyReward_Header_Resources, L::DailyReward_Header_SilverBracelets, L::DailyReward_Header_Gold};
const std::array<LocalizedStringID, DailyRewardPanel::DayCount> DailyRewardPanel::DayRewardTexts{
    L::DailyReward_RewardResources_Day1, L::DailyReward_RewardHonour,          L::DailyReward_RewardGold,
    L::DailyReward_RewardResources,      L::DailyReward_RewardSilverBracelets, L::DailyReward_RewardGold};

LocalizedStringID DailyRewardPanel::DayTitle(int32_t dayIndex) {
  if (dayIndex < 0) return L::None;
  // An index past the table repeats the last entry, so a long run of days still gets a title; a
  // negative one has already returned None.
  return DayRewardTitles[static_cast<size_t>(std::min(dayIndex, DayCount - 1))];
}

LocalizedStringID DailyRewardPanel::DayText(int32_t dayIndex) {
  if (dayIndex < 0) return L::None;
  return DayRewardTexts[static_cast<size_t>(std::min(dayIndex, DayCount - 1))];
}

DailyRewardPanel::DailyRewardPanel(::ZarizadirEzoder::PanelManager& manager)
    : GamePanel(manager, GamePanelType::DailyRewardPanel) {
  InitialiseLabel("Title", L::DailyReward_Title);
  // Claim and Confirm run the same handler. Setup shows one of them at a time, depending on
  // whether the day's reward was already awarded.
  InitialiseButton("Claim", [this](engine::SceneObject&) { OnClaim(true); }, nullptr,
                   Localize(L::DailyReward_Action_Claim));
  InitialiseButton("Confirm", [this](engine::SceneObject&) { OnClaim(true); }, nullptr, std::nullopt);
  for (int32_t n = 1; n <= DayCount; ++n)
    if (auto* click = ComponentAt<UIButtonClick>(Day(n), "ResizeableContainer"))
      click->OnClicked = [this](engine::SceneObject& area) { OnDayClicked(area); };
  // The models' resting rotations, taken once from the template.
  for (int32_t n = 1; n <= DayCount; ++n) {
    engine::Transform* section = Find(Day(n), "3DSection");
    // A missing section still pushes a zero vector, which keeps entry n - 1 matched to card n in
    // RotateModels.
    m_initial3DSectionRotations.push_back(section ? section->local_euler_angles() : engine::Vector3{});
  }
  // With no cell and day -1, no card counts as today's, which gives the panel a neutral state
  // before a real initialiser arrives.
  Setup(nullptr, -1);
}

engine::Transform* DailyRewardPanel::Day(int32_t number) const {
  return Find(Transform(), "Day" + std::to_string(number));
}

bool DailyRewardPanel::SetupFrom(const GamePanelInitialiser& initialiser) {
  const auto* own = dynamic_cast<const DailyRewardPanelInitialiser*>(&initialiser);
  // An initialiser of another type falls back to no cell and no day instead of failing, and the
  // method still returns true.
  Setup(own ? own->m_cell : nullptr, own ? own->m_day : -1);
  return true;
}

void DailyRewardPanel::Setup(VorudizovEdade::GridCell* castleCell, int32_t dayIndex) {
  m_castleCell = castleCell;
  m_dayIndex = dayIndex;
  // Setup can run again on the same panel, so leftovers go first. SetupDay appends to
  // m_bannerAnims, and without the clear an earlier opening's banners would run alongside the new
  // ones.
  m_rewardAnim.reset();
  m_bannerAnims.clear();
  m_bannerPulseFadeTime = 0;
  m_previousBannersAllDown = false;
  m_pulsingBanner = nullptr;
  const ::ZarizadirEzoder::ClientRealmState* state = ClientRealmState();
  const auto* records = Records(state);
  const int32_t count = records ? static_cast<int32_t>(records->size()) : 0;
  for (int32_t i = 0; i < count; ++i) SetupDay(i);

  // The count is 0 when there are no records, so the range test also protects the dereference of
  // records.
  const bool claimed = dayIndex >= 0 && dayIndex < count && (*records)[static_cast<size_t>(dayIndex)].Awarded;
  ShowNode(Find(Transform(), "Confirm"), claimed);
  ShowNode(Find(Transform(), "Claim"), !claimed);
  engine::Transform* rewardTitle = Find(Transform(), "RewardTitle");
  SetText(Find(rewardTitle, "Title"), dayIndex < 0 ? std::string() : Localize(DayTitle(dayIndex)));
  InitialiseLabel("TopText", L::DailyReward_Description_ComeBack);
  std::string text;
  // The number passed is the real day even where the text is clamped: index 9 uses the table's
  // last text but is formatted with 10.
  if (dayIndex >= 0) text = claimed ? Localize(L::DailyReward_RewardClaimed)
                                    : FormatLocalizedText(Localize(DayText(dayIndex)), dayIndex + 1);
  SetText(Find(rewardTitle, "Text"), text);
  for (int32_t n = 1; n <= DayCount; ++n)
    SetText(Find(Find(Day(n), "TitleSection"), "Name"), FormatLocalizedText(Localize(L::DailyReward_Header_Day), n));
  // Starting from 0 makes the sine in RotateModels start from 0, so the model leaves from its
  // resting angle without a jump.
  m_rotationTime = 0;
  m_forceCloseSeconds = ForceCloseSeconds;
  if (Client::IsSmallScreen())
    if (const ClientDisplaySetup* display = Client::DisplaySettings(); display && Transform()) {
      // The scale is set outright, not multiplied into the current one, so opening the panel again
      // doesn't shrink or enlarge it further.
      const float scale = display->SmallScreenSettings.DailyRewardPanelScale;
      Transform()->set_local_scale({scale, scale, scale});
    }
}

void DailyRewardPanel::SetupDay(int32_t index) {
  engine::Transform* card = Day(index + 1);
  const auto* records = Records(ClientRealmState());
  ShowNode(Find(card, "Awarded"), true);
  // A null card ends the method here, which covers records that outnumber the cards in the
  // template.
  if (!records || index >= static_cast<int32_t>(records->size()) || !card) {
    ShowNode(card, false);
    return;
  }
  const VorudizovEdade::DailyRewards& record = (*records)[static_cast<size_t>(index)];
  const bool awarded = record.Awarded;
  const bool today = index == m_dayIndex;
  engine::Transform* banner = Find(card, "Banner");
  // Set for today's card whether or not it is awarded, so the banner pulses in both cases.
  if (today) m_pulsingBanner = banner;
  ShowNode(Find(card, "OverlayPanel"), !awarded);
  SetAmbientBelow(Find(card, "3DSection"), awarded ? engine::Color{0.5f, 0.5f, 0.5f, 0.5f} : engine::Color{0, 0, 0, 0});
  engine::Transform* ribbon = Find(card, "Bottombanner");
  ShowNode(ribbon, today && !awarded);
  SetText(Find(ribbon, "Name"), Localize(L::DailyReward_TodaysReward));
  engine::Transform* claimedLabel = Find(Find(card, "Awarded"), "Claimed");
  // The Awarded node itself stays shown for every filled card; this label inside it is what marks
  // a claimed day.
  ShowNode(claimedLabel, awarded);
  SetText(claimedLabel, Localize(L::DailyReward_Claimed));
  if (banner) {
    engine::Vector3 position = banner->local_position();
    // Back to the raised position where BannerAnim begins, since an earlier showing may have left
    // the banner down. The overbright is cleared because BannerPulse may have left it lit.
    position.y = static_cast<float>(BannerUpPos);
    banner->set_local_position(position);
    if (engine::ui::RectBase* rect = Rect(banner)) rect->set_overbright(0);
  }
  ShowNode(Find(card, "RE_celebration_glow"), today && !awarded);
  engine::Transform* rewards = Find(card, "Rewards");
  if (awarded) {
    BannerAnim anim;
    // Staggers the banners: index 0 waits two BannerDelay, index 1 three, index 2 four, so awarded
    // days in a row start one delay apart.
    anim.Delay = static_cast<float>(index + 2) * BannerDelay;
    anim.Banner = banner;
    anim.Rewards = rewards;
    m_bannerAnims.push_back(anim);
  } else if (today) {
    RewardAnim anim;
    anim.m_lock = Find(card, "Lock");
    anim.m_overlay = Find(card, "OverlayPanel");
    anim.m_rewards = rewards;
    anim.m_3DSection = Find(card, "3DSection");
    // Several renderers can share a parent. The set keeps a parent from being listed twice, as
    // SetAmbientBelow already reaches everything under it.
    std::set<engine::Transform*> parents;
    if (engine::Transform* models = anim.m_3DSection.get())
      for (engine::MeshRenderer* renderer : models->scene_object()->find_components_below<engine::MeshRenderer>(true))
        if (engine::Transform* parent = renderer->transform()->parent(); parent && parents.insert(parent).second)
          anim.m_renderParents.emplace_back(parent);
    m_rewardAnim = anim;
  }
  // A finished BannerAnim leaves the list at alpha 0, so it has to be made visible again before a
  // new run.
  SetListAlpha(rewards, 1.0f);
  ShowNode(rewards, true);
  const std::vector<VorudizovEdade::DailyReward>& items = record.Items();
  if (rewards)
    for (int32_t k = 0; k < rewards->child_count(); ++k) {
      engine::Transform* child = rewards->get_child(k);
      const bool shown = k < static_cast<int32_t>(items.size());
      ShowNode(child, shown);
      // Besides hiding spare children, this guards the code below: with an empty item list, size()
      // - 1 would wrap around.
      if (!shown) continue;
      const VorudizovEdade::DailyReward& item = items[static_cast<size_t>(k)];
      if (auto* icon = ComponentAt<engine::ui::Sprite>(child, "Icon"))
        icon->set_sprite_name(IconTypeInfo::GetIconSpriteName(item.Resource));
      SetText(Find(child, "Value"), std::to_string(item.Amount));
      // The shown rewards side by side about the middle of the card (a single one centred).
      const float x = (static_cast<float>(k) - static_cast<float>(items.size() - 1) / 2.0f) * RewardSpacing;
      // Two rewards land at -0.5 and +0.5 spacings, three at -1, 0 and +1. Height and depth stay
      // as the template has them.
      child->set_local_position({x, child->local_position().y, child->local_position().z});
    }
}

// ---- the frame --------------------------------------------------------------------------------------

void DailyRewardPanel::PanelFrameStepUpdate(float deltaTime) {
  GamePanel::PanelFrameStepUpdate(deltaTime);
  for (int32_t n = 1; n <= DayCount; ++n) {
    engine::Transform* awarded = Find(Day(n), "Awarded");
    SetAlpha(awarded, 0.0f);
    SetAlpha(awarded, 1.0f);
  }
  bool allDown = true;
  // Update stands on the left of && so that it runs for every banner; the other way round, one
  // unfinished banner would stop those after it from moving.
  for (BannerAnim& anim : m_bannerAnims) allDown = anim.Update(deltaTime) && allDown;
  // With no awarded days the list is empty and allDown stays true, so the reward animation starts
  // at once.
  if (allDown && m_rewardAnim) m_rewardAnim->Update(deltaTime);
  BannerPulse(allDown, deltaTime);
  m_forceCloseSeconds -= deltaTime;
  if (m_forceCloseSeconds <= 0) {
    // Running out of time closes the panel without claiming, and the return skips the model
    // rotation for that frame.
    OnClaim(false);
    return;
  }
  RotateModels(deltaTime);
}

bool DailyRewardPanel::BannerAnim::Update(float deltaTime) {
  if (Delay > 0) {
    // Saved to work out the unused part of the frame: a delay of 0.01 s in a 0.03 s frame leaves
    // 0.02 s for the movement.
    const float before = Delay;
    Delay -= deltaTime;
    if (Delay >= 0) return false;
    // The part of the frame after the delay ran out moves the banner.
    Delay = 0;
    deltaTime -= before;
  }
  Time = std::max(0.0f, Time - deltaTime);
  // Time counts down, so t rises from 0 at BannerTime to exactly 1 once Time is clamped at 0,
  // which lets the final comparison succeed.
  const float t = 1.0f - Time / BannerTime;
  if (engine::Transform* banner = Banner.get()) {
    engine::Vector3 position = banner->local_position();
    // A quarter sine moves fast and then settles: halfway through the time, the banner has covered
    // about 71% of the distance.
    position.y = static_cast<float>(BannerUpPos) +
                 static_cast<float>(BannerDownPos - BannerUpPos) * std::sin(t * kPi / 2.0f);
    banner->set_local_position(position);
  }
  // The reward list fades out linearly as the banner comes down over the same card.
  SetListAlpha(Rewards.get(), 1.0f - t);
  return t >= 1.0f;
}

void DailyRewardPanel::RewardAnim::SetAmbient(float blend) const {
  for (const auto& parent : m_renderParents) SetAmbientBelow(parent.get(), Blend(blend));
}

// Runs four stages in turn: a wait, the lock growing and fading, a second wait, and a last glow of
// the models. Each stage has its own countdown, and an unfinished one returns before the next can
// start.
void DailyRewardPanel::RewardAnim::Update(float deltaTime) {
  if (m_delay > 0) {
    m_delay -= deltaTime;
    return;
  }
  if (m_lockTime > 0) {
    m_lockTime = std::max(0.0f, m_lockTime - deltaTime);
    // The lock stage treats m_lockTime as the seconds left of one second. a climbs from 0 to 1,
    // while b rises to 1 and falls back. At 0.5 s left, a is about 0.71, so the lock and overlay
    // are at alpha 0.5 while b is at its peak.
    const float a = std::sin((1.0f - m_lockTime) * kPi / 2.0f);
    const float b = std::sin((1.0f - m_lockTime) * kPi);
    if (engine::Transform* lock = m_lock.get()) {
      const float scale = 1.0f + (LockScale - 1.0f) * a;
      lock->set_local_scale({scale, scale, scale});
      if (auto* sprite = lock->scene_object()->get_component<engine::ui::Sprite>())
        sprite->set_color({1, 1, 1, 1.0f - a * a});
    }
    SetAlpha(m_overlay.get(), 1.0f - a * a);
    if (engine::Transform* rewards = m_rewards.get())
      for (auto* sprite : rewards->scene_object()->find_components_below<engine::ui::Sprite>(true))
        sprite->set_overbright(b);
    // b is back near 0 when the stage ends, so the models settle at the 0.5 grey that Blend gives
    // for 0.
    SetAmbient(b);
    return;
  }
  if (m_overBigDelay > 0) {
    const float before = m_overBigDelay;
    m_overBigDelay -= deltaTime;
    if (m_overBigDelay > 0) return;
    // The glow's countdown is loaded as the wait expires, and the rest of the frame is carried
    // into it. Setting the wait to 0 keeps this block from running again.
    m_overBigTime = OverBigTime;
    m_overBigDelay = 0;
    deltaTime -= before;
  }
  m_overBigTime = std::max(0.0f, m_overBigTime - deltaTime);
  // One rise and fall over OverBigTime. Afterwards the clamped countdown keeps giving a value near
  // 0, so later calls hold the models at the same grey.
  SetAmbient(std::sin((1.0f - m_overBigTime / OverBigTime) * kPi));
}

void DailyRewardPanel::BannerPulse(bool allDown, float deltaTime) {
  if (!allDown) {
    // Clearing the flag makes the pulse fade in afresh the next time the banners are down.
    m_previousBannersAllDown = false;
    return;
  }
  // Runs just on the frame when the banners are first found down; reloading it on later frames
  // would hold the pulse at its starting strength.
  if (!m_previousBannersAllDown) m_bannerPulseFadeTime = BannerPulseFadeTime;
  m_previousBannersAllDown = true;
  engine::Transform* banner = m_pulsingBanner.get();
  if (!banner) return;
  const float amplitude = std::sin((1.0f - m_bannerPulseFadeTime) * kPi / 2.0f);
  const float cycle = static_cast<float>(engine::Time::real_time()) / BannerPulseTime;
  // Keeps the fractional part of the cycle: 3.25 becomes 0.25. sin(f * pi) then gives one smooth
  // hump per BannerPulseTime, dark at both ends and brightest at 0.5.
  const float f = cycle - std::floor(cycle);
  if (engine::ui::RectBase* rect = Rect(banner)) rect->set_overbright(amplitude * std::sin(f * kPi) * BannerPulseStrength);
  m_bannerPulseFadeTime = std::max(0.0f, m_bannerPulseFadeTime - deltaTime);
}

void DailyRewardPanel::RotateModels(float deltaTime) {
  const ClientCelebrationSetup* celebration = ClientRealm::CelebrationSettings().get();
  // Used twice below, for the width of the swing and for its pace. At the fallback of 0.5 the
  // model turns about 28.6 degrees to either side, and a full swing takes about 12.6 seconds.
  const float velocity = celebration ? celebration->RotationVel : 0.5f;
  for (int32_t n = 1; n <= DayCount && n <= static_cast<int32_t>(m_initial3DSectionRotations.size()); ++n) {
    engine::Transform* section = Find(Day(n), "3DSection");
    if (!section) continue;
    // Begins from the stored resting angles, not the current ones, so rounding and earlier swings
    // never add up. Cards other than today's are put back at rest.
    engine::Vector3 angles = m_initial3DSectionRotations[static_cast<size_t>(n - 1)];
    if (n - 1 == m_dayIndex) angles.y += std::sin(m_rotationTime) * 57.29578f * velocity;
    section->set_local_euler_angles(angles);
  }
  m_rotationTime += velocity * deltaTime;
}

// ---- clicks -----------------------------------------------------------------------------------------

void DailyRewardPanel::OnDayClicked(engine::SceneObject& clickArea) {
  // The handler sits on a container inside the card, so the day number has to be read from the
  // parent's name.
  engine::Transform* card = clickArea.transform().parent();
  const std::string name = card ? card->scene_object()->name() : std::string();
  // Just the character after "Day" is read as the number, so card numbers have to stay within
  // 1..9.
  if (name.size() < 4 || name.compare(0, 3, "Day") != 0 || name[3] < '1' || name[3] > '9') return;
  const int32_t n = name[3] - '0';
  const auto* records = Records(ClientRealmState());
  // A card without a record of its own says nothing.
  if (!records || n - 1 >= static_cast<int32_t>(records->size())) return;
  // Awarded days, today and earlier days stay silent; the messages are for rewards still to come.
  if ((*records)[static_cast<size_t>(n - 1)].Awarded || n - 1 <= m_dayIndex) return;
  ::ZarizadirEzoder::ClientRealmState* state = ClientRealmState();
  if (!state) return;
  // n counts from 1 and m_dayIndex from 0, hence the 2. With m_dayIndex 1, today is card 2: card 3
  // gets the tomorrow message, and card 5 the other one, formatted with 5.
  if (n == m_dayIndex + 2)
    state->ShowMessage(Localize(L::DailyReward_Message_ReturnTomorrow), false, 0.0f, true);
  else
    state->ShowMessage(FormatLocalizedText(Localize(L::DailyReward_Message_ReturnMultiple), n), false, 0.0f, true);
}

void DailyRewardPanel::OnClaim(bool fromButton) {
  // Hiding comes first, so the panel closes even when there is no castle cell or no pickup
  // service.
  HideCurrentPanel();
  // The timer passes false and stops here, leaving the pickup on the castle cell.
  if (!fromButton || !m_castleCell) return;
  ::ZarizadirEzoder::ClientRealmState* state = ClientRealmState();
  ClientRealmServices* services = state ? state->Services() : nullptr;
  // RemovePickup is reached through the concrete ClientGridCellPickups; another implementation or
  // a missing service makes the cast null, and the click then just closes the panel.
  if (auto* pickups = services ? dynamic_cast<ClientGridCellPickups*>(services->Pickups()) : nullptr)
    pickups->RemovePickup(*m_castleCell);
}

}  // namespace ZarizadirEzoder
