/*
 * Builds the bar of resource counters with the season dial and the unblock-water button, and keeps
 * them current. The constructor makes an entry in m_items for each counter and only then loads the
 * starting amounts, because an amount for a type without an entry is dropped. SetResourceAmount
 * stores the number and notes when a rise happened; the frame step reads both to colour the label
 * and play the flash on the icon. Clicks on the icons read the realm state directly and answer
 * with a message, while the dial and the water button go through the panel manager.
 */
#include "ui/realm/TopPanel.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>

#include "base/CompositeFormat.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/physics/collider.h"
#include "engine/ui/controls.h"
#include "engine/ui/input_field.h"
#include "engine/ui/label.h"
#include "engine/ui/sprite.h"
#include "realm/client/ClientRealm.h"
#include "realm/client/ClientRealmState.h"
#include "realm/client/settings/ClientRealmSetup.h"
#include "ui/framework/Localize.h"
#include "ui/framework/TransformHelpers.h"
#include "ui/framework/VistraHelpers.h"
#include "ui/panels/GamePanelManager.h"

namespace ZarizadirEzoder {

namespace {

using L = LocalizedStringID;

// The enumerator's name doubles as the prefix of the layout nodes, such as "GoldLabel" and
// "GoldIcon", so renaming an enumerator breaks the lookup of its nodes.
std::string TypeName(ResourceType type) { return std::string(engine::EnumNames<ResourceType>::name(type)); }

// The counters every realm shows, in the order they are made.
constexpr ResourceType kCounters[] = {ResourceType::Gold, ResourceType::Silver, ResourceType::Food,
                                      ResourceType::Stone, ResourceType::Wood};

// The icon a counter's click names, with its texts below and at the limit.
struct ResourceClick {
  // Compared with the clicked object's name, so it must equal the node name CreateResourceItem
  // registers, the type name followed by "Icon".
  const char* IconName;
  ResourceType Type;
  LocalizedStringID BelowLimit;
  // False leaves the limit out of the choice, so gold gives the BelowLimit text at any amount.
  bool TestsLimit;
};
constexpr ResourceClick kClicks[] = {
    {"GoldIcon", ResourceType::Gold, L::Gold_Message_HowToAcquire, false},
    {"SilverIcon", ResourceType::Silver, L::Silver_Message_HowToAcquire, true},
    {"FoodIcon", ResourceType::Food, L::Food_Message_HowToAcquire, true},
    {"StoneIcon", ResourceType::Stone, L::Stone_Message_HowToAcquire, true},
    {"WoodIcon", ResourceType::Wood, L::Wood_Message_HowToAcquire, true},
    {"CraftingMaterialIcon", ResourceType::CraftingMaterial, L::CraftingMaterial_Message_HowToAcquire, true},
};

float Now() { return static_cast<float>(engine::Time::real_time()); }

// Looked up on each call, with white as the fallback while there are no realm UI settings.
engine::Color NormalColour() {
  const ClientRealmUISetup* setup = ClientRealm::RealmUISettings().get();
  return setup ? setup->ResourceTextNormalColor : engine::Color::white();
}

engine::Color CappedColour() {
  const ClientRealmUISetup* setup = ClientRealm::RealmUISettings().get();
  return setup ? setup->ResourceTextCappedColor : engine::Color(1.0f, 0.35f, 0.25f, 1.0f);
}

// The search includes inactive nodes because Rest switches the glow off; a search of active nodes
// only would not find it again for the next flash.
engine::ui::Sprite* BrightSprite(engine::ui::Sprite& icon) {
  engine::Transform* bright = TransformHelpers::FindIncludingInactive(icon.transform(), "Bright");
  return bright ? bright->scene_object()->get_component<engine::ui::Sprite>() : nullptr;
}

// The icon at rest: no glow, its own size, no overbright.
void Rest(engine::ui::Sprite& icon) {
  if (engine::ui::Sprite* bright = BrightSprite(icon)) VistraHelpers::SetActive(*bright->scene_object(), false);
  icon.transform()->set_local_scale(engine::Vector3::one());
  icon.set_overbright(0.0f);
}

// Every cancel of the bar's confirmations.
void DoNothing() {}

}  // namespace

TopPanel::TopPanel(GamePanelManager& manager) : GamePanel(manager, GamePanelType::TopPanel), m_manager(manager) {
  for (ResourceType type : kCounters) CreateResourceItem(type);

  // The layout's debug aids go.
  if (engine::Transform* debug = TransformHelpers::FindIncludingInactive(Transform(), "Debug"))
    engine::destroy_now(debug->scene_object());

  // The realm mode picks the background, and whether crafting material counts.
  const ::ZarizadirEzoder::ClientRealmState* state = ClientRealmState();
  // Without a realm state this is false, so the bar gets the ordinary background and no crafting
  // material counter.
  const bool outpost = state && state->RealmMode() == RealmModeType::Outpost;
  auto activate = [this](const char* name, bool active) {
    if (engine::Transform* node = TransformHelpers::FindIncludingInactive(Transform(), name))
      VistraHelpers::SetActive(*node->scene_object(), active);
  };
  activate("Background", !outpost);
  activate("OutpostBackground", outpost);
  activate("CraftingMaterialIcon", outpost);
  activate("CraftingMaterialLabel", outpost);
  if (outpost) CreateResourceItem(ResourceType::CraftingMaterial);

  // The dial turns its own background; the whole dial takes the click.
  if (engine::Transform* wheel = RequireNode("SeasonsWheel", nullptr)) {
    // Searched below the wheel, since the bar has a "Background" node of its own that must not
    // turn with the season.
    m_seasonsWheel = RequireNode("Background", wheel);
    InitialiseButton(
        "SeasonsWheel", [this](engine::SceneObject& o) { OnSeasonButtonClicked(o); }, {}, std::nullopt);
  }

  m_unblockWaterButton = InitialiseButton(
      "UnblockWaterButton", [this](engine::SceneObject& o) { OnUnblockWaterClicked(o); }, {}, std::nullopt);
  // The scene object is kept apart from the button so that ShowUnblockWater can switch the whole
  // node on and off.
  if (engine::Transform* node = TransformHelpers::FindIncludingInactive(Transform(), "UnblockWaterButton"))
    m_unblockWaterObject = node->scene_object();
  ShowUnblockWater(false);

  // Must follow the creation of all counters, crafting material included. This first amount also
  // sets PostInitialFlag, which lets later rises flash.
  SetInitialResourceValues();
}

// An entry is stored even when the label or icon is missing from the layout; the users of the
// entry test each pointer before drawing.
void TopPanel::CreateResourceItem(ResourceType type) {
  const std::string name = TypeName(type);
  ResourceItem item;
  if (engine::ui::Label* label = GetLabel(name + "Label")) {
    // The layout's debug aids on the number go: it only shows.
    engine::SceneObject* node = label->scene_object();
    if (auto* input = node->get_component<engine::ui::InputField>()) engine::destroy_now(input);
    if (auto* box = node->get_component<engine::BoxCollider>()) engine::destroy_now(box);
    item.Label = label;
  }
  if (engine::ui::Sprite* icon = GetSprite(name + "Icon")) {
    InitialiseButton(
        name + "Icon", [this](engine::SceneObject& o) { OnResourceClicked(o); }, {}, std::nullopt);
    item.Icon = icon;
  }
  m_items.insert_or_assign(type, item);
}

void TopPanel::SetInitialResourceValues() {
  const ::ZarizadirEzoder::ClientRealmState* state = ClientRealmState();
  if (!state) return;
  const bool outpost = state->RealmMode() == RealmModeType::Outpost;
  for (int32_t i = 0; i <= static_cast<int32_t>(ResourceType::FailedCraftedItem); ++i) {
    const auto type = static_cast<ResourceType>(i);
    // Takes every type up to Wood in enum order, plus crafting material in an outpost. Types in
    // that range that have no counter are ignored by SetResourceAmount.
    if (i <= static_cast<int32_t>(ResourceType::Wood) || (type == ResourceType::CraftingMaterial && outpost))
      SetResourceAmount(type, state->GetResourceAmount(type));
  }
}

void TopPanel::SetResourceAmount(ResourceType type, int32_t amount) {
  auto it = m_items.find(type);
  if (it == m_items.end()) return;
  ResourceItem& item = it.value();
  engine::ui::Label* label = item.Label.get();
  // Worked out before the text and Amount are overwritten, as it needs the old values. An empty
  // label does not count as rising.
  const bool rising = label && !label->text.empty() && item.Amount < amount;
  if (label) {
    label->set_text(std::to_string(amount));
    // Holds only until the next frame step, which sets the normal or capped colour.
    label->set_color(engine::Color::white());
  }
  // The first amount never flashes. After a start at 100, a change to 120 starts a flash, while a
  // repeat of 120 or a drop to 90 leaves HighlightTime as it was.
  if (item.PostInitialFlag && rising) item.HighlightTime = Now();
  item.PostInitialFlag = true;
  item.Amount = amount;
}

void TopPanel::ShowUnblockWater(bool show) {
  if (engine::SceneObject* button = m_unblockWaterObject.get()) VistraHelpers::SetActive(*button, show);
}

bool TopPanel::IsShowingUnblockWater() const {
  const engine::SceneObject* button = m_unblockWaterObject.get();
  return button && button->self_active();
}

engine::SceneObject* TopPanel::UnblockWaterButtonObject() const { return m_unblockWaterObject.get(); }

// Null when no counter was made for the type, as with crafting material outside an outpost.
const TopPanel::ResourceItem* TopPanel::Item(ResourceType type) const {
  auto it = m_items.find(type);
  return it == m_items.end() ? nullptr : &it->second;
}

// Each season starts 90 degrees below the one before it, modulo 360, so the end of one season's
// turn meets the start of the next.
float TopPanel::SeasonRotation(SeasonType season) {
  switch (season) {
    case SeasonType::Summer: return 225.0f;
    case SeasonType::Autumn: return 135.0f;
    case SeasonType::Winter: return 45.0f;
    case SeasonType::Spring: return 315.0f;
    default: return 0.0f;
  }
}

// Starts at full strength and falls as the sine rises: t = 0 gives 1, t = 0.25 about 0.29 and t =
// 0.5 gives 0. Past HighlightAttackTime the result is 0.
float TopPanel::FlashIntensity(float t) {
  if (t > HighlightAttackTime) return 0.0f;
  return 1.0f - std::sin(std::numbers::pi_v<float> * t);
}

// ---- the frame step -----------------------------------------------------------------------

bool TopPanel::IsCapped(ResourceType type, int32_t amount) const {
  const ::ZarizadirEzoder::ClientRealmState* state = ClientRealmState();
  if (!state) return false;
  // Gold is neither common nor crafting material: its limit is no cap.
  const bool cappable = VorudizovEdade::RealmState::IsCommonResource(type) || type == ResourceType::CraftingMaterial;
  // Reaching the limit exactly already counts as capped.
  return cappable && amount >= state->GetResourceLimit(type);
}

void TopPanel::PanelFrameStepUpdate(float deltaTime) {
  GamePanel::PanelFrameStepUpdate(deltaTime);
  const float now = Now();
  for (auto it = m_items.begin(); it != m_items.end(); ++it) {
    ResourceItem& item = it.value();
    const bool capped = IsCapped(it->first, item.Amount);
    // Set every frame, so a changed limit recolours the number even when no new amount arrives.
    if (engine::ui::Label* label = item.Label.get()) label->set_color(capped ? CappedColour() : NormalColour());
    engine::ui::Sprite* icon = item.Icon.get();
    if (!icon) continue;
    // A flash that began while capped is kept: should the counter fall
    // below the limit within it, its remainder shows.
    if (capped || item.HighlightTime <= 0.0f) {
      // Also undoes a flash in progress when the counter becomes capped, so no icon stays enlarged
      // or bright.
      Rest(*icon);
      continue;
    }
    const float t = std::min(1.0f, now - item.HighlightTime);
    const float f = FlashIntensity(t);
    // At most a tenth larger: intensity 1 gives scale 1.1, intensity 0 gives the normal size.
    const float scale = 1.0f + 0.1f * f;
    icon->transform()->set_local_scale({scale, scale, scale});
    if (engine::ui::Sprite* bright = BrightSprite(*icon)) {
      VistraHelpers::SetActive(*bright->scene_object(), true);
      bright->set_alpha(f);
    }
    icon->set_overbright(f);
    // Zero means no flash is running. The next frame step then takes the Rest branch, which
    // switches the glow node off.
    if (t >= HighlightAttackTime + HighlightHoldTime) item.HighlightTime = 0.0f;
  }
  UpdateSeasonWheel();
}

void TopPanel::UpdateSeasonWheel() {
  engine::Transform* wheel = m_seasonsWheel.get();
  const ::ZarizadirEzoder::ClientRealmState* state = ClientRealmState();
  if (!wheel || !state) return;
  // Summer starts at 225; halfway through, the angle is 225 - 45 = 180, and at its end 135, where
  // autumn begins.
  const float start = SeasonRotation(state->Season);
  // From the season's angle to 90 degrees less over the season.
  const float angle = start - 90.0f * state->SeasonProgress();
  wheel->set_euler_angles({0.0f, 0.0f, angle});
}

// ---- clicks -----------------------------------------------------------------------------------

void TopPanel::OnResourceClicked(engine::SceneObject& icon) {
  ::ZarizadirEzoder::ClientRealmState* state = ClientRealmState();
  if (!state) return;
  const ResourceClick* click = nullptr;
  for (const ResourceClick& candidate : kClicks)
    if (icon.name() == candidate.IconName) click = &candidate;
  if (!click) {
    // No counter of that name: an empty text, which the message bar ignores.
    state->ShowMessage(StringFormat(Localize(L::None), 0), false, 0.0f, false);
    return;
  }
  const int32_t amount = state->GetResourceAmount(click->Type);
  // The amount comes from the realm state, not from the counter's stored Amount, and is also
  // passed to the chosen text as its format argument.
  const bool atLimit = click->TestsLimit && amount >= state->GetResourceLimit(click->Type);
  state->ShowMessage(StringFormat(Localize(atLimit ? L::SC_Cap_Warning : click->BelowLimit), amount), false, 0.0f,
                     false);
}

void TopPanel::OnSeasonButtonClicked(engine::SceneObject&) {
  m_manager.TryShowSeasonsPanelGroupPanel();
}

void TopPanel::OnUnblockWaterClicked(engine::SceneObject&) {
  const std::string title = Localize(L::Water_Sources_Blocked_Confirm_Unblock_Title);
  const std::string message = Localize(L::Water_Sources_Blocked_Confirm_Unblock_Message);
  // An open advisor panel is hidden before the confirmation is requested; other panel types are
  // left alone.
  if (m_manager.ActivePanelType() == GamePanelType::AdvisorPanel) HideCurrentPanel();
  // The button stays: the interface manager hides it once the realm reports
  // the sources unblocked.
  m_manager.TryShowSimpleConfirmationPanel(
      title, message,
      [this] {
        // The state is fetched again on confirmation, because the realm may have changed while the
        // popup was open; with no state, no order is sent. The callback captures this panel, which
        // must still exist at that point.
        if (::ZarizadirEzoder::ClientRealmState* state = ClientRealmState()) state->IssueUnblockWaterSourcesOrder();
      },
      DoNothing);
}

}  // namespace ZarizadirEzoder
