/*
 * Each frame PanelFrameStepUpdate reads the client realm state and pushes it into the widgets:
 * advisor button, flags, then the level bar. BarAnimator holds only numbers and calls back into
 * the panel through ShowBar, SetLevelText and PlayGain, and each PlayGain makes a separate
 * XPGainAnim label that removes itself. The bar must be seeded once with Reset before the first
 * Step, which happens in the constructor or in the first frame that has a lord record;
 * m_barStarted records it. The portrait runs apart from this: its attributes are kept in
 * m_portraitAttributes, and both the texture callback and UpdateAvatar draw from them.
 */
#include "ui/realm/UserInfoPanel.h"

#include <algorithm>
#include <cmath>

#include "engine/core/time.h"
#include "engine/ui/controls.h"
#include "engine/ui/label.h"
#include "engine/ui/sprite.h"
#include "quests/client/ClientLordDetails.h"
#include "quests/shared/PVPRank.h"
#include "quests/shared/VikingOutpostDetails.h"
#include "realm/client/ClientRealm.h"
#include "realm/client/ClientRealmState.h"
#include "realm/model/AvatarSettings.h"
#include "realm/model/GatedContent.h"
#include "shell/ClientServices.h"
#include "ui/framework/PanelNodes.h"
#include "ui/framework/RenderTextureWidgets.h"
#include "ui/framework/UIGridExtended.h"
#include "ui/panels/GamePanelManager.h"
#include "ui/panels/PanelInitialisers.h"
#include "ui/realm/UIManager.h"

namespace ZarizadirEzoder {

namespace {

using PanelNodes::ComponentAt;
using PanelNodes::Find;
using PanelNodes::SetText;
using PanelNodes::ShowNode;
constexpr float kPi = 3.14159265358979f;
// Suffix that tells an unlit medal pip's sprite name from the lit one; UpdateRankDisplay adds and
// strips it.
constexpr std::string_view kDark = "_dark";

bool DuelingUnlocked(const ClientRealmState* state) {
  const VorudizovEdade::GatedContent* gates = state ? state->GatedContent() : nullptr;
  return gates && gates->IsUnlocked(GatedContentType::Dueling);
}

// An available outpost whose time has run down to 0 counts as not running, so its flag is hidden.
bool OutpostRunning(const ClientRealmState* state) {
  const ::VikingOutpostDetails* details = state ? state->OutpostDetails() : nullptr;
  return details && details->HasOutpostAvailable() && details->RemainingSeconds() > 0;
}

}  // namespace

// ---- the "+N" label ---------------------------------------------------------------------------------------

float XPGainAnim::AlphaAt(float t) {
  // Three pieces that meet without a jump: a rise until 0.33, full until 0.75, then a fall with
  // slope 4, as the last quarter must drop from 1 to 0. At 0.9 the alpha is 0.4.
  t = std::clamp(t, 0.0f, 1.0f);
  if (t < 0.33f) return t / 0.33f;
  if (t < 0.75f) return 1.0f;
  return (1.0f - t) * 4.0f;
}

void XPGainAnim::Play(int32_t amount) {
  if (auto* label = scene_object()->get_component<engine::ui::Label>()) {
    // Invisible until the first on_update, which sets the alpha from the elapsed time.
    label->set_alpha(0);
    label->set_text(std::string("+").append(std::to_string(amount)));
  }
  // A start of 0 or less reads as not playing.
  m_startTime = std::max(static_cast<float>(engine::Time::time()), 1e-6f);
  // The template is kept inactive, so the copy is switched on here, once its text, alpha and start
  // time are set.
  scene_object()->set_active(true);
}

void XPGainAnim::on_update() {
  if (m_startTime <= 0) return;
  // Duration is 1 second, so the elapsed seconds also serve as the 0 to 1 position AlphaAt expects
  // and as the growth in scale. Another duration would need a division here.
  const float t = std::clamp(static_cast<float>(engine::Time::time()) - m_startTime, 0.0f, Duration);
  if (auto* label = scene_object()->get_component<engine::ui::Label>()) label->set_alpha(AlphaAt(t));
  transform()->set_local_scale({1 + t, 1 + t, 1 + t});
  if (t >= Duration) {
    m_startTime = 0;
    engine::destroy(scene_object());
  }
}

// ---- the level bar ----------------------------------------------------------------------------------------

void UserInfoPanel::BarAnimator::Reset(float levelValue, int32_t honour) {
  // With start, progress and target equal, the next Step sees no distance to cover, and storing
  // the honour keeps the lord's existing total from appearing as a gain.
  m_startProgress = m_progress = m_targetProgress = levelValue;
  m_lastHonorValue = honour;
  m_levelOverbright = 0;
}

void UserInfoPanel::BarAnimator::Step(float target, int32_t honour, float deltaTime) {
  // Checked before the flash branch returns, so gains still pop up while the bar stands still.
  // Gains that arrive between two steps merge: 120 to 150 shows one "+30".
  if (honour - m_lastHonorValue >= 1) {
    m_userInfoPanel.PlayGain(honour - m_lastHonorValue);
    m_lastHonorValue = honour;
  }
  // The flash counts down from LevelFlashTime to 0 and the sine turns that into a glow that swells
  // and fades. Progress is untouched meanwhile, so the movement resumes from the same point.
  if (m_levelOverbright > 0) {
    m_levelOverbright = std::max(0.0f, m_levelOverbright - deltaTime);
    const float flash = std::sin(m_levelOverbright * kPi);
    m_userInfoPanel.ShowBar(1.0f, flash, flash);
    return;
  }
  // A new target restarts the movement from the current position, not from the old start, so the
  // bar doesn't jump back.
  if (target != m_targetProgress) {
    m_startProgress = m_progress;
    m_targetProgress = target;
  }
  const float before = m_progress;
  // The step is a share of the whole distance, so any climb takes about one second. From 3.8 to
  // 4.4 with frames of 0.25 s it adds 0.15 each time: 3.95, then 4.1. The min stops it from
  // overshooting the target.
  m_progress = std::min(m_targetProgress, m_progress + (m_targetProgress - m_startProgress) * deltaTime);
  // Whole numbers are level borders. Going from 3.95 to 4.1 changes the floor to 4, so the text
  // becomes level 5 and the flash starts with the next Step.
  if (std::floor(m_progress) != std::floor(before)) {
    m_userInfoPanel.SetLevelText(static_cast<int32_t>(std::floor(m_progress)) + 1);
    m_levelOverbright = LevelFlashTime;
  }
  const float span = m_targetProgress - m_startProgress;
  // The glow peaks halfway through the movement and is 0 at both ends; the span test avoids
  // dividing by zero when the bar rests.
  const float overbright = span > 0 ? std::sin((m_progress - m_startProgress) * kPi / span) : 0.0f;
  m_userInfoPanel.ShowBar(m_progress - std::floor(m_progress), overbright, 0.0f);
  // On arrival the span becomes 0, which keeps the glow off until the target changes.
  if (m_progress >= m_targetProgress) m_startProgress = m_targetProgress;
}

// ---- the panel --------------------------------------------------------------------------------------------

UserInfoPanel::UserInfoPanel(GamePanelManager& manager)
    : GamePanel(manager, GamePanelType::UserInfoPanel), m_manager(manager), m_barAnimation(*this) {
  engine::Transform* root = Transform();
  m_levelLabel = GetLabel("Level");
  m_levelProgress = ComponentAt<engine::ui::Sprite>(root, "HonorLevel");
  // Read before ShowBar ever resizes the sprite, because this full width is the base for every
  // later fraction.
  if (m_levelProgress) m_progressBarWidth = m_levelProgress->width();
  m_crown = ComponentAt<engine::ui::Sprite>(root, "Crown");
  m_edgeGlow = ComponentAt<engine::ui::Sprite>(root, "EdgeGlow");
  m_advisorButton = Find(root, "Icon");
  m_flagGrid = Find(root, "FlagGrid");
  m_flag0Transform = Find(root, "Flag0");
  m_flag1Transform = Find(root, "Flag1");
  m_flag0Label = GetLabel("Flag0Label");
  m_flag1Label = GetLabel("Flag1Label");
  for (size_t i = 0; i < m_rankPipTransforms.size(); ++i)
    m_rankPipTransforms[i] = ComponentAt<engine::ui::Sprite>(root, "Pip" + std::to_string(i));
  // Both flags stay hidden until a frame update finds their feature unlocked or running.
  ShowNode(m_flag0Transform, false);
  ShowNode(m_flag1Transform, false);

  InitialiseButton("AvatarBorder", [this](engine::SceneObject& b) { OnPortraitClicked(b); }, nullptr, std::nullopt);
  InitialiseButton("Advisors", [this](engine::SceneObject& b) { OnAdvisorClicked(b); }, nullptr, std::nullopt);
  InitialiseButton("Icon", [this](engine::SceneObject& b) { OnAdvisorClicked(b); }, nullptr, std::nullopt);
  InitialiseButton("Flag0", [this](engine::SceneObject& b) { OnDuelFlagClicked(b); }, nullptr, std::nullopt);
  InitialiseButton("Flag1", [this](engine::SceneObject& b) { OnOutpostFlagClicked(b); }, nullptr, std::nullopt);

  // The "+N" template leaves its place; copies go under "UserInfoPanel".
  if (engine::Transform* gained = Find(root, "GainedXP")) {
    // Once detached, the template no longer belongs to the panel's node tree, so the destructor
    // has to destroy it.
    gained->set_parent(nullptr, false);
    gained->scene_object()->set_active(false);
    m_gainedXPTemplate = engine::Handle<engine::SceneObject>(gained->scene_object());
  }

  const ::ZarizadirEzoder::ClientRealmState* state = ClientRealmState();
  // Without a lord record yet, the bar is left unstarted and PanelFrameStepUpdate seeds it later.
  if (state && state->LordDetails()) {
    SetLevelText(state->LordDetails()->Level());
    m_barAnimation.Reset(LevelValue(state), state->LordHonor());
    m_barStarted = true;
  }
  const auto& attributes = ClientRealm::AvatarPortraitConfig().AttributeValues;
  // Filled before the texture is created, since the draw callback reads these attributes whenever
  // it runs.
  if (attributes) m_portraitAttributes.assign(attributes->begin(), attributes->end());
  m_portraitRenderedTexture = m_textures.CreateTexture([this] { return DrawPortrait(); });
}

UserInfoPanel::~UserInfoPanel() {
  m_textures.Destroy();
  if (engine::SceneObject* gained = m_gainedXPTemplate.get()) engine::destroy_now(gained);
}

const std::shared_ptr<IRenderTexture>& UserInfoPanel::PortraitTexture() const {
  // The function returns a reference, so the empty case needs an object that outlives the call.
  static const std::shared_ptr<IRenderTexture> none;
  return m_portraitRenderedTexture ? m_portraitRenderedTexture->RenderTexture() : none;
}

float UserInfoPanel::LevelValue(const ::ZarizadirEzoder::ClientRealmState* state) {
  const ::ClientLordDetails* lord = state ? state->LordDetails() : nullptr;
  // Level 7 with a quarter of the level done gives 6.25; without a lord record the value is 0.
  return lord ? static_cast<float>(lord->Level() - 1) + lord->LevelProgress() : 0.0f;
}

// Draw callback of the dynamic texture: it makes a new render texture, draws the stored attributes
// and hands it to the widget. It returns null when the graphics service gives no texture.
std::shared_ptr<IRenderTexture> UserInfoPanel::DrawPortrait() {
  std::shared_ptr<IRenderTexture> texture =
      ClientServices::Get().Graphics->CreateRenderTexture(PortraitWidth, PortraitHeight);
  if (!texture) return nullptr;
  texture->SetName("UserInfoPanelPortrait");
  ClientServices::Get().Portraits->RenderPortrait(*texture, m_portraitAttributes);
  RenderTextureWidgets::Show(GetTexture("PortraitTexture"), texture);
  return texture;
}

void UserInfoPanel::UpdateAvatar(const PortraitConfig& portrait) {
  // Stored before any drawing, because both paths below take the portrait from this member. A
  // config without attributes clears the previous ones.
  m_portraitAttributes = portrait.AttributeValues ? *portrait.AttributeValues : std::vector<int32_t>();
  m_hasPortrait = true;
  // The panel's one texture is drawn again; only a lost one is made anew.
  const std::shared_ptr<IRenderTexture>& texture = PortraitTexture();
  if (!texture || !texture->IsCreated()) {
    m_portraitRenderedTexture->Recreate();
    return;
  }
  ClientServices::Get().Portraits->RenderPortrait(*texture, m_portraitAttributes);
  RenderTextureWidgets::Show(GetTexture("PortraitTexture"), texture);
}

void UserInfoPanel::SetLevelText(int32_t level) { SetText(m_levelLabel, std::to_string(level)); }

void UserInfoPanel::ShowBar(float fraction, float barOverbright, float crownAndEdge) {
  if (m_levelProgress) {
    // Always scaled from the full width, never from the current one: 200 wide at 0.25 gives 50. A
    // result of 1 or less hides the sprite and leaves its width alone.
    const int width = static_cast<int>(static_cast<float>(m_progressBarWidth) * fraction);
    ShowNode(m_levelProgress, width > 1);
    if (width > 1) m_levelProgress->set_width(width);
    m_levelProgress->set_overbright(barOverbright);
  }
  if (m_crown) m_crown->set_overbright(crownAndEdge);
  if (m_edgeGlow) {
    m_edgeGlow->set_overbright(crownAndEdge);
    m_edgeGlow->set_alpha(crownAndEdge);
    // Step passes 0 here outside a level flash, so the edge glow appears only while one plays.
    ShowNode(m_edgeGlow, crownAndEdge != 0);
  }
}

void UserInfoPanel::PlayGain(int32_t amount) {
  engine::SceneObject* templ = m_gainedXPTemplate.get();
  engine::Transform* parent = Find(Transform(), "UserInfoPanel");
  if (!templ || !parent) return;
  engine::SceneObject* copy = engine::instantiate(*templ, parent);
  if (!copy) return;
  // The copy hangs under a different parent than the template did, so the template's local
  // position is set on it explicitly.
  copy->transform().set_local_position(templ->transform().local_position());
  auto* anim = copy->get_component<XPGainAnim>();
  if (!anim) anim = &copy->add_component<XPGainAnim>();
  anim->Play(amount);
}

void UserInfoPanel::UpdateRankDisplay() {
  const ::ZarizadirEzoder::ClientRealmState* state = ClientRealmState();
  const ::PVPRank* rank = state ? state->DuelRank() : nullptr;
  if (!rank) return;
  ShowNode(m_flag0Transform, true);
  for (size_t i = 0; i < m_rankPipTransforms.size(); ++i) {
    engine::ui::Sprite* pip = m_rankPipTransforms[i];
    if (!pip) continue;
    std::string name = pip->sprite_name;
    const bool dark = name.ends_with(kDark);
    // Pips up to and including the medal index are lit: index 1 lights pips 0 and 1 and darkens
    // pip 2, and a negative index darkens all three.
    const bool wantDark = rank->MedalIndex() < static_cast<int32_t>(i);
    if (dark && !wantDark) name.resize(name.size() - kDark.size());
    if (!dark && wantDark) name += kDark;
    if (name != pip->sprite_name) pip->set_sprite_name(name);
  }
  SetText(m_flag0Label, std::to_string(rank->Rank()));
}

void UserInfoPanel::PanelFrameStepUpdate(float deltaTime) {
  GamePanel::PanelFrameStepUpdate(deltaTime);
  // Runs before the state check, so the textures are serviced even while there is no realm state.
  m_textures.FramestepUpdate(false);
  const ::ZarizadirEzoder::ClientRealmState* state = ClientRealmState();
  if (!state) return;

  bool advisor = state->HasActiveAdvisor();
  // The button also appears without an active advisor while the UI manager is highlighting it.
  if (::ZarizadirEzoder::UIManager* ui = UIManager(); ui && m_advisorButton)
    advisor = advisor || ui->IsWidgetHighlighted(*m_advisorButton->scene_object()) ||
              ui->IsIconHighlighted(*m_advisorButton->scene_object());
  ShowNode(m_advisorButton, advisor);

  const bool dueling = DuelingUnlocked(state);
  if (state->DuelRank() && dueling) UpdateRankDisplay();

  const bool outpost = OutpostRunning(state);
  ShowNode(m_flag1Transform, outpost);
  if (outpost)
    SetText(m_flag1Label, UIManager::FormatTimePartial(state->OutpostDetails()->RemainingSeconds(),
                                                       TimeHelpers::TimeFormat::Dynamic));
  // Has the last word on the duel flag, since UpdateRankDisplay also shows it; an unlocked duel
  // without a rank still shows the flag.
  ShowNode(m_flag0Transform, dueling);

  if (state->LordDetails()) {
    // The bar starts where the first lord record puts it, without moving there.
    if (!m_barStarted) {
      SetLevelText(state->LordDetails()->Level());
      m_barAnimation.Reset(LevelValue(state), state->LordHonor());
      m_barStarted = true;
    }
    m_barAnimation.Step(LevelValue(state), state->LordHonor(), deltaTime);
  }
  // Comes after both flags were shown or hidden, so the grid is laid out with this frame's
  // visibility.
  if (auto* grid = m_flagGrid ? m_flagGrid->scene_object()->get_component<UIGridExtended>() : nullptr)
    grid->Reposition();
}

// ---- clicks -----------------------------------------------------------------------------------------------

void UserInfoPanel::OnPortraitClicked(engine::SceneObject&) {
  const ::ZarizadirEzoder::ClientRealmState* state = ClientRealmState();
  if (!state || state->TutorialActive()) return;
  const VorudizovEdade::AvatarSettings* avatar = state->AvatarSettings();
  // The portrait tab stays closed while the initial portrait selection is still pending.
  if (!avatar || avatar->InitialPortraitSelection()) return;
  m_manager.TryShowSetupsPanelGroupPanel(::SetupsPanelGroupTabType::Portrait);
}

void UserInfoPanel::OnAdvisorClicked(engine::SceneObject& button) {
  const ::ZarizadirEzoder::ClientRealmState* state = ClientRealmState();
  if (state && !state->TutorialActive()) m_manager.TryShowCourtAdvisorsPanel();
  engine::Transform* parent = button.transform().parent();
  // Two buttons share this handler, so the path is built from the one clicked: "Icon" under a node
  // "Bar" gives "Bar/Icon", or just "Icon" without a parent. The highlight call is made even when
  // the tutorial keeps the advisors panel closed.
  const std::string path = (parent ? parent->scene_object()->name() + "/" : std::string()) + button.name();
  if (::ZarizadirEzoder::UIManager* ui = UIManager()) ui->TryHighlightButton(path, false);
}

void UserInfoPanel::OnDuelFlagClicked(engine::SceneObject&) {
  const ::ZarizadirEzoder::ClientRealmState* state = ClientRealmState();
  if (state && !state->TutorialActive()) m_manager.TryShowDuelBattlePanel(false);
}

void UserInfoPanel::OnOutpostFlagClicked(engine::SceneObject&) {
  const ::ZarizadirEzoder::ClientRealmState* state = ClientRealmState();
  const ::VikingOutpostDetails* details = state ? state->OutpostDetails() : nullptr;
  // The flag reflects the last frame update, so availability is checked again at the click.
  if (!details || !details->HasOutpostAvailable()) return;
  m_manager.TryShowPanel(GamePanelType::VikingOutpostsPanel, std::make_shared<VikingOutpostsPanelInitialiser>(false));
}

}  // namespace ZarizadirEzoder
