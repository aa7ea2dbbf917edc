/*
 * Takes the player from the search for an opponent to the start of the duel. SetLook switches
 * texts and buttons between ready, searching and opponent found, and OnMatchmakingEnded fills
 * m_entry, which starts the entry of the enemy's cards. PanelFrameStepUpdate then drives all
 * movement: the cards, the count-down or connection display, the search icon, and the swords
 * followed by the glow. Whether m_entry is set decides what the centre shows, and m_swordsComplete
 * decides whether the swords fly or the glow plays. Setup resets both, so it must run at each
 * opening.
 */
#include "ui/realm/DuelBattlePanel.h"

#include <algorithm>
#include <cmath>

#include "base/TimeHelpers.h"
#include "engine/core/time.h"
#include "engine/render/texture.h"
#include "engine/ui/controls.h"
#include "engine/ui/label.h"
#include "engine/ui/sprite.h"
#include "realm/client/ClientRealm.h"
#include "realm/client/ClientRealmState.h"
#include "realm/client/settings/ClientRealmSetup.h"
#include "shell/ClientComponent.h"
#include "shell/ClientServices.h"
#include "shell/EngineRenderTexture.h"
#include "tuning/MilitaryConfig.h"
#include "ui/framework/Localize.h"
#include "ui/framework/PanelNodes.h"
#include "ui/framework/RenderTextureWidgets.h"
#include "ui/framework/TransformHelpers.h"
#include "ui/panels/GamePanelManager.h"

namespace ZarizadirEzoder {

namespace {

using L = LocalizedStringID;
using PanelNodes::ComponentAt;
using PanelNodes::Find;
using PanelNodes::ShowNode;
constexpr float kPi = 3.14159265358979f;

// A missing portrait or one without values gives an empty list, which is passed on to the portrait
// renderer as it is.
std::vector<int32_t> AttributesOf(const PortraitConfig* portrait) {
  if (!portrait || !portrait->AttributeValues) return {};
  return std::vector<int32_t>(portrait->AttributeValues->begin(), portrait->AttributeValues->end());
}

}  // namespace

DuelBattlePanel::DuelBattlePanel(GamePanelManager& manager)
    : GamePanel(manager, GamePanelType::DuelBattlePanel), m_manager(manager) {
  SetTitle(L::Raid_Title);
  InitialiseLabel("PlayerArmyTitle", L::Duel_Battle_Panel_Your_Army);
  InitialiseLabel("OpposingArmyTitle", L::Duel_Battle_Panel_Enemy_Army);
  InitialiseLabel("Connection", L::Connection_Status_CheckingConnection);
  // The second handler takes clicks while the button is disabled, so the player can be told why no
  // battle is possible.
  m_searchButton = InitialiseButton(
      "Search", [this](engine::SceneObject& b) { OnSearchClicked(b); },
      [this](engine::SceneObject& b) { OnSearchClickedDisabled(b); }, std::nullopt);
  InitialiseButton("Cancel", [this](engine::SceneObject& b) { OnCancelClicked(b); }, nullptr, std::nullopt);
  m_unitStands = UIArmyLayout::BindStands(Transform(), "PlayerCard");
  m_enemyStands = UIArmyLayout::BindStands(Transform(), "EnemyCard");
  for (size_t i = 0; i < m_enemyStands.size(); ++i)
    if (engine::ui::Sprite* icon = m_enemyStands[i].UnitIcon) {
      icon->set_alpha(0.0f);
      // The designed places are noted before anything moves the icons, because StepEntryAnimation
      // sets each position as an offset from them. Reading them later would let the offsets add
      // up.
      m_enemyIconPositions[i] = icon->transform()->local_position();
    }
  m_countDown = GetLabel("CountDown");
  // The ghost that swells and fades behind each new number: a copy of the label.
  if (m_countDown) {
    // As a child of the label the ghost follows its position, and its own scale counts relative to
    // the label. The depth one lower keeps it behind the number.
    engine::SceneObject& ghost = engine::SceneObject::create("CountDownGhost", m_countDown->transform());
    ghost.layer = m_countDown->scene_object()->layer;
    auto& label = ghost.add_component<engine::ui::Label>();
    label.set_font(m_countDown->font);
    label.font_size = m_countDown->font_size;
    label.set_dimensions(m_countDown->width(), m_countDown->height());
    label.set_depth(m_countDown->depth - 1);
    m_countDownGhost = &label;
    ShowNode(m_countDownGhost, false);
  }
  m_searchIcon = ComponentAt<engine::ui::Sprite>(Transform(), "SearchIcon");
  if (m_searchIcon) {
    ShowNode(m_searchIcon, true);
    // The icon stays active and is hidden by its alpha alone, which UpdateSearchIcon raises and
    // lowers.
    m_searchIcon->set_alpha(0.0f);
  }
  m_shield = ComponentAt<engine::ui::Sprite>(Transform(), "Shield");
  m_leftSword = ComponentAt<engine::ui::Sprite>(Transform(), "LeftSword");
  m_rightSword = ComponentAt<engine::ui::Sprite>(Transform(), "RightSword");
  // The designed places are where the swords' flight ends, so they are read before StepSwords
  // moves them.
  if (m_leftSword) m_leftSwordPos = m_leftSword->transform()->local_position();
  if (m_rightSword) m_rightSwordPos = m_rightSword->transform()->local_position();
  ShowNode(m_leftSword, false);
  ShowNode(m_rightSword, false);
  // The glow turns one way while a fainter, smaller copy of it turns the other.
  m_glow = ComponentAt<engine::ui::TextureWidget>(Transform(), "Glow");
  if (m_glow) {
    engine::SceneObject& copy = engine::SceneObject::create("GlowCopy", m_glow->transform());
    copy.layer = m_glow->scene_object()->layer;
    auto& widget = copy.add_component<engine::ui::TextureWidget>();
    widget.set_main_texture(m_glow->main_texture);
    widget.set_material(m_glow->material);
    widget.set_dimensions(m_glow->width(), m_glow->height());
    widget.set_depth(m_glow->depth + 1);
    m_glowCopy = &widget;
    ShowNode(m_glow, false);
  }
  if (engine::ui::TextureWidget* opponent = ComponentAt<engine::ui::TextureWidget>(Transform(), "OpponentPortrait"))
    m_defaultOpponentTexture = opponent->main_texture;
  // One texture for every opponent's portrait, kept until the panel goes.
  m_opponentPortrait = ClientServices::Get().Graphics->CreateRenderTexture(OpponentPortraitWidth, OpponentPortraitHeight);
  if (m_opponentPortrait) m_opponentPortrait->SetName("DuelOpponentPortrait");
}

// The player's portrait belongs to m_portraitTextures and goes with it. The opponent's texture was
// created directly from the graphics service, so it has to be released and destroyed here.
DuelBattlePanel::~DuelBattlePanel() {
  m_portraitTextures.Destroy();
  if (m_opponentPortrait) {
    m_opponentPortrait->Release();
    m_opponentPortrait->Destroy();
  }
}

// Called back by m_portraitTextures whenever the portrait has to be drawn, and creates a new
// texture each time. An avatar without attribute values is drawn from an empty list.
std::shared_ptr<IRenderTexture> DuelBattlePanel::DrawPlayerPortrait() {
  ClientServices& services = ClientServices::Get();
  std::shared_ptr<IRenderTexture> texture =
      services.Graphics->CreateRenderTexture(PlayerPortraitWidth, PlayerPortraitHeight);
  if (!texture) return nullptr;
  texture->SetName("DuelPlayerPortrait");
  const auto& attributes = ClientRealm::AvatarPortraitConfig().AttributeValues;
  services.Portraits->RenderPortrait(
      *texture, attributes ? std::vector<int32_t>(attributes->begin(), attributes->end()) : std::vector<int32_t>{});
  RenderTextureWidgets::Show(ComponentAt<engine::ui::TextureWidget>(Transform(), "PlayerPortrait"), texture);
  return texture;
}

// An initialiser of another type is accepted too and counts as not returning to the battlegrounds.
bool DuelBattlePanel::SetupFrom(const GamePanelInitialiser& initialiser) {
  const auto* own = dynamic_cast<const DuelBattlePanelInitialiser*>(&initialiser);
  Setup(own && own->m_returnToBattleGrounds);
  return true;
}

void DuelBattlePanel::Setup(bool returnToBattlegrounds) {
  m_returnToBattlegrounds = returnToBattlegrounds;
  // Without an entry the centre shows the connection again and StepEntryAnimation does nothing.
  m_entry.reset();
  m_swordsEnterDelay = SwordsEnterDelay;
  m_swordsComplete = false;
  for (auto& stand : m_enemyStands) ShowNode(stand.UnitIcon, false);
  const ::ZarizadirEzoder::ClientRealmState* state = ClientRealmState();
  // A pending duel goes before a running search: the look is then opponent found, and the
  // "Opponent" node is left as it is.
  if (ClientRealmState::HasPendingDuel()) {
    SetLook(Look::OpponentFound);
  } else {
    SetLook(state && state->HasActiveOpponentSearch ? Look::Searching : Look::Ready);
    ShowNode(Find(Transform(), "Opponent"), false);
  }
  // The player's portrait is drawn afresh at each opening (and again when
  // the graphics device loses it); the opponent's shows its designed picture.
  if (m_playerPortrait)
    m_playerPortrait->Recreate();
  else
    m_playerPortrait = m_portraitTextures.CreateTexture([this] { return DrawPlayerPortrait(); });
  if (engine::ui::TextureWidget* opponent = ComponentAt<engine::ui::TextureWidget>(Transform(), "OpponentPortrait"))
    opponent->set_main_texture(m_defaultOpponentTexture);
}

// Sets texts and visibility only; the search flag in the client state is the callers' business.
// With an opponent found both buttons disappear, so the search label chosen by default is not
// seen. The opponent's name is emptied only for the ready look, so it stays through the other two.
void DuelBattlePanel::SetLook(Look look) {
  m_look = look;
  L message = L::Raid_ReadyToSearch, label = L::Raid_SearchButton_Search;
  if (look == Look::Searching) {
    message = L::Raid_Searching;
    label = L::Raid_SearchButton_Abort;
  } else if (look == Look::OpponentFound) {
    message = L::Raid_Searching_Success;
  }
  InitialiseLabel("TopMessage", message);
  if (m_searchButton) {
    InitialiseLabel("Label", label, m_searchButton->transform());
    ShowNode(m_searchButton, look != Look::OpponentFound);
  }
  ShowNode(Find(Transform(), "Cancel"), look != Look::OpponentFound);
  if (look == Look::Ready)
    if (engine::ui::Label* name = GetLabel("OpponentName")) name->set_text("");
}

// Rounds down and adds one, so a number stands for the whole second it opens: 3.2 seconds give 4
// and 0.5 gives 1. More than five seconds, such as 7.9, stay at 5. Exactly 0 still gives 1, and
// only a negative time gives 0 or less, which hides the number.
int32_t DuelBattlePanel::CountDownNumber(float secondsLeft) {
  return std::min(5, static_cast<int32_t>(std::floor(secondsLeft)) + 1);
}

// Up to 50 ms all pips are lit; from 51 ms one goes out, and another for every further 50 ms. With
// five pips, 100 ms lights 4, 120 ms lights 5 - 1 - 69 / 50 = 3, and 400 ms would fall below zero
// and is held at 1. A row of one pip or none is returned unchanged.
int32_t DuelBattlePanel::LitConnectionPips(int32_t ms, int32_t pips) {
  if (pips < 2 || ms < 51) return pips;
  return std::max(1, pips - 1 - (ms - 51) / 50);
}

// The limits belong to the better colour: 150 ms still gives 0 and 400 ms still gives 1.
int32_t DuelBattlePanel::ConnectionColourIndex(int32_t ms) { return ms <= 150 ? 0 : ms <= 400 ? 1 : 2; }

std::array<DuelBattlePanel::CardReveal, 9> DuelBattlePanel::RevealCards(int32_t units, float elapsed) {
  std::array<CardReveal, 9> cards{};
  // An army without units reveals nothing (and has no step to divide by).
  if (units <= 0) return cards;
  const float step = AnimTime / static_cast<float>(units);
  const int32_t k = static_cast<int32_t>(elapsed / step);
  // The array holds nine cards, so larger armies are cut off here. The step is still divided by
  // the full number, so those nine are done before AnimTime ends.
  for (int32_t i = 0; i < std::min(units, 9); ++i) {
    if (i < k) {
      cards[i] = {1.0f, 0.0f};
    } else if (i == k) {
      const float s = std::sin(std::fmod(elapsed, step) / step * kPi / 2);
      cards[i] = {s, 400.0f * (1.0f - s)};
    }
  }
  return cards;
}

void DuelBattlePanel::OnMatchmakingEnded(bool found, const std::string& opponentName, const PortraitConfig* portrait,
                                         const MilitaryConfig* army) {
  // Cleared for success and failure alike, so the icons stop showing a search in the next frame.
  if (::ZarizadirEzoder::ClientRealmState* state = ClientRealmState()) state->HasActiveOpponentSearch = false;
  if (!found) {
    SetLook(Look::Ready);
    if (::ZarizadirEzoder::ClientRealmState* state = ClientRealmState())
      state->ShowMessage(Localize(L::Raid_Searching_Failed), false, 0.0f, true);
    return;
  }
  OpponentEntryAnimation entry;
  if (army) {
    UIArmyLayout::UpdateArmyStands(ClientRealmState(), Transform(), m_enemyStands, *army);
    // Adds one for each icon that is active after the update. StepEntryAnimation skips inactive
    // icons by the same test, so the count and the cards it hands out agree. Without an army Units
    // stays as the entry began.
    for (const auto& stand : m_enemyStands) entry.Units += stand.UnitIcon && stand.UnitIcon->scene_object()->self_active();
  }
  // The cards must be invisible before the first step, or they would be seen at full strength
  // during the front delay.
  for (auto& stand : m_enemyStands)
    if (stand.UnitIcon) stand.UnitIcon->set_alpha(0.0f);
  m_entry = entry;
  m_swordsAnimTime = SwordsEnterTime;
  SetLook(Look::OpponentFound);
  if (m_opponentPortrait) {
    // Each opponent is drawn over the one before in the same texture, which is then put on the
    // widget in place of the designed picture that Setup restored.
    ClientServices::Get().Portraits->RenderPortrait(*m_opponentPortrait, AttributesOf(portrait));
    RenderTextureWidgets::Show(ComponentAt<engine::ui::TextureWidget>(Transform(), "OpponentPortrait"),
                               m_opponentPortrait);
  }
  if (engine::ui::Label* name = GetLabel("OpponentName")) name->set_text(opponentName.empty() ? "?" : opponentName);
  ShowNode(Find(Transform(), "Opponent"), true);
  if (GamePanel* menu = m_manager.FindCachedPanel(GamePanelType::RealmMenuPanel); menu && menu->IsVisible())
    menu->Hide(false);
}

// Shows the cards for the time reached so far and only then moves the time on, so the first
// picture is that of elapsed time 0. The entry stays set after its time has run out, which keeps
// the count-down in the centre until the next Setup.
void DuelBattlePanel::StepEntryAnimation(float deltaTime) {
  if (!m_entry) return;
  if (m_entry->FrontDelay <= 0) {
    const auto cards = RevealCards(m_entry->Units, AnimTime - m_entry->AnimTime);
    int32_t shown = 0;
    for (size_t i = 0; i < m_enemyStands.size(); ++i) {
      engine::ui::Sprite* icon = m_enemyStands[i].UnitIcon;
      if (!icon || !icon->scene_object()->self_active()) continue;
      // Counts visible icons and not stands, so an empty stand in between leaves no pause in the
      // sequence.
      const CardReveal reveal = shown < 9 ? cards[static_cast<size_t>(shown)] : CardReveal{};
      ++shown;
      icon->set_alpha(reveal.Alpha);
      engine::Vector3 at = m_enemyIconPositions[i];
      at.x += reveal.Offset;
      icon->transform()->set_local_position(at);
    }
  }
  float dt = deltaTime;
  if (m_entry->FrontDelay > 0) {
    // What a frame has left after the delay goes to the animation: with 0.1 s of delay and a frame
    // of 0.25 s, 0.15 s is taken from AnimTime. A long frame thus loses no time.
    const float used = std::min(dt, m_entry->FrontDelay);
    m_entry->FrontDelay -= used;
    dt -= used;
  }
  if (dt > 0) m_entry->AnimTime = std::max(0.0f, m_entry->AnimTime - dt);
}

void DuelBattlePanel::UpdateCentreSection(float deltaTime) {
  const int32_t c = CountDownNumber(ClientComponent::DuelDisplayTimeout);
  ShowNode(m_countDown, c > 0 && m_entry.has_value());
  ShowNode(Find(Transform(), "Connection"), !m_entry.has_value());
  if (m_entry) {
    const std::string text = std::to_string(c);
    // The ghost starts again only when the number changes; doing so every frame would hold it at
    // its first size.
    if (m_countDown && m_countDown->text != text) {
      m_countDown->set_text(text);
      if (m_countDownGhost) m_countDownGhost->set_text(text);
      m_countDownGhostTime = CountDownGhostTime;
    }
    m_countDownGhostTime = std::max(0.0f, m_countDownGhostTime - deltaTime);
    if (m_countDownGhost) {
      ShowNode(m_countDownGhost, m_countDownGhostTime > 0);
      // t runs from 0 to 1 over the ghost's life. It grows evenly to 1 + CountDownGhostMaxScale,
      // while the sine lets it fade quickly at first: halfway its alpha is already about 0.29.
      const float t = 1.0f - m_countDownGhostTime / CountDownGhostTime;
      const float scale = 1.0f + CountDownGhostMaxScale * t;
      m_countDownGhost->transform()->set_local_scale({scale, scale, 1.0f});
      m_countDownGhost->set_alpha(1.0f - std::sin(t * kPi / 2));
    }
    // During the count-down the connection is hidden, so its pips are not updated and no ping is
    // sent from here.
    return;
  }
  ::ZarizadirEzoder::ClientRealm* realm = ClientRealm();
  // The average comes in seconds. Without a realm it counts as 0 ms, which lights all pips.
  const int32_t ms = realm ? static_cast<int32_t>(realm->AveragePingTime() * 1000.0f) : 0;
  const auto& settings = ClientRealm::RealmUISettings();
  engine::Color colour = engine::Color::white();
  // ConnectionColourIndex can return 2, so three colours are required; with fewer the pips stay
  // white.
  if (settings && settings->ConnectionPipColors.size() >= 3)
    colour = settings->ConnectionPipColors[static_cast<size_t>(ConnectionColourIndex(ms))];
  if (engine::Transform* connection = Find(Transform(), "Connection"); connection && connection->child_count() > 0) {
    // The pips are the children of the first child of "Connection", so the order in the layout
    // matters. Unlit ones stay visible as faint white.
    engine::Transform* holder = connection->get_child(0);
    const int32_t n = holder->child_count();
    const int32_t lit = LitConnectionPips(ms, n);
    for (int32_t i = 0; i < n; ++i)
      if (auto* pip = holder->get_child(i)->scene_object()->get_component<engine::ui::Sprite>())
        pip->set_color(i < lit ? colour : engine::Color{1, 1, 1, 0.25f});
  }
  if (realm && static_cast<double>(TimeHelpers::GetUnixTime()) - realm->LastPingSendTime >= PingUpdateTime)
    realm->SendServerPing();
}

void DuelBattlePanel::PanelFrameStepUpdate(float deltaTime) {
  GamePanel::PanelFrameStepUpdate(deltaTime);
  const ::ZarizadirEzoder::ClientRealmState* state = ClientRealmState();
  const bool searching = state && state->HasActiveOpponentSearch;
  if (m_searchButton) {
    // A pending duel blocks a new search. A running search does not disable the button, since the
    // same button aborts it.
    m_searchButton->set_is_enabled(state && state->ArmyCanGoToBattle() && !ClientRealmState::HasPendingDuel());
    if (engine::Transform* icon = Find(m_searchButton->transform(), "Icon"))
      if (auto* sprite = icon->scene_object()->get_component<engine::ui::Sprite>())
        sprite->set_sprite_name(searching ? "RE_icon_cross" : "RE_icon_prospect");
  }
  if (state && state->MilitaryConfig) UIArmyLayout::UpdateArmyStands(state, Transform(), m_unitStands, *state->MilitaryConfig);
  m_portraitTextures.FramestepUpdate(false);
  UpdateSearchIcon(deltaTime, searching);
  UpdateGlow(deltaTime);
  StepEntryAnimation(deltaTime);
  UpdateCentreSection(deltaTime);
}

// At scale 1 a full turn takes SearchIconRotationTime, and a smaller icon turns more slowly in
// proportion. The alpha moves evenly and is clamped, so a search broken off halfway through fading
// in fades out from where it was.
void DuelBattlePanel::UpdateSearchIcon(float deltaTime, bool searching) {
  if (!m_searchIcon) return;
  engine::Transform* icon = m_searchIcon->transform();
  icon->rotate({0, 0, -360.0f * icon->local_scale().x * deltaTime / SearchIconRotationTime});
  const float step = deltaTime / SearchFadeTime;
  const float alpha = m_searchIcon->alpha() + (searching ? step : -step);
  m_searchIcon->set_alpha(std::clamp(alpha, 0.0f, 1.0f));
}

void DuelBattlePanel::UpdateGlow(float deltaTime) {
  ShowNode(m_glow, m_swordsComplete);
  ShowNode(m_glowCopy, m_swordsComplete);
  // While the swords are on their way nothing glows. The frame in which they land only sets the
  // flag, and the glow begins with the next.
  if (!m_swordsComplete) {
    m_swordsComplete = StepSwords(deltaTime);
    return;
  }
  // a runs from 0 to 1 and b swells from 0 to 1 at the middle and back to about 0. Once the time
  // is used up a stays 1, so the brightness is back to normal and the glow rests near its normal
  // size. The time is reduced at the end so that the first frame shows a = 0.
  const float a = 1.0f - m_centerGlowTime / CenterGlowTime;
  const float b = std::sin(a * kPi);
  for (engine::ui::Sprite* sprite : {m_shield, m_leftSword, m_rightSword})
    if (sprite) sprite->set_overbright(b);
  if (m_glow) {
    const float scale = 1.0f + CenterHaloMaxScale * b;
    m_glow->transform()->set_local_scale({scale, scale, 1.0f});
    m_glow->transform()->set_local_euler_angles({0, 0, CenterHaloRotation * a});
    m_glow->set_color({0.75f, 0.75f, 0.75f, 0.75f});
    m_glow->set_overbright(b);
  }
  if (m_glowCopy) {
    m_glowCopy->transform()->set_local_scale({0.66f, 0.66f, 1.0f});
    m_glowCopy->transform()->set_local_euler_angles({0, 0, -CenterHaloRotation * a});
    m_glowCopy->set_color({0.25f, 0.25f, 0.25f, 0.25f});
    m_glowCopy->set_overbright(b);
  }
  m_centerGlowTime = std::max(0.0f, m_centerGlowTime - deltaTime);
}

// The panel's own widget counts only with a height above zero, otherwise that of "Frame". With
// neither the result is 0, and the swords then start from the centre.
float DuelBattlePanel::PanelHeight() const {
  if (auto* own = Transform()->scene_object()->get_component<engine::ui::Widget>(); own && own->height() > 0)
    return static_cast<float>(own->height());
  if (auto* frame = ComponentAt<engine::ui::Widget>(Transform(), "Frame")) return static_cast<float>(frame->height());
  return 0.0f;
}

// Moves the swords and returns true once they have arrived. The delay runs only while a duel is
// pending, and until it is over both swords stay hidden and the flight time is untouched.
bool DuelBattlePanel::StepSwords(float deltaTime) {
  const bool pending = ClientRealmState::HasPendingDuel();
  if (pending) m_swordsEnterDelay = std::max(0.0f, m_swordsEnterDelay - deltaTime);
  const bool shown = pending && m_swordsEnterDelay <= 0;
  ShowNode(m_leftSword, shown);
  ShowNode(m_rightSword, shown);
  if (!shown) return false;
  // The flight runs on the engine's frame time, the rest of the panel on real time.
  m_swordsAnimTime = std::max(0.0f, m_swordsAnimTime - static_cast<float>(engine::Time::delta_time()));
  // The eighth power holds the swords back and then lets them strike: halfway through the time p
  // is 0.004, at nine tenths 0.43. Since alpha is four times p, they are fully visible from p =
  // 0.25, at about 84 percent of the time.
  const float p = std::pow(1.0f - m_swordsAnimTime / SwordsEnterTime, 8.0f);
  const float h = PanelHeight();
  const auto fly = [p](engine::ui::Sprite* sword, engine::Vector3 from, engine::Vector3 to) {
    if (!sword) return;
    sword->transform()->set_local_position(from + (to - from) * p);
    sword->set_alpha(std::min(1.0f, 4.0f * p));
  };
  fly(m_leftSword, {-h / 2, h / 2, m_leftSwordPos.z}, m_leftSwordPos);
  fly(m_rightSword, {h / 2, h / 2, m_rightSwordPos.z}, m_rightSwordPos);
  // Refilled in every frame of the flight, so UpdateGlow finds the full time when it begins.
  m_centerGlowTime = CenterGlowTime;
  return p >= 1.0f;
}

// One button starts and aborts the search, depending on the flag in the client state. Aborting
// clears the flag here without waiting for an answer, so another click starts a new search.
// Without a client state the click does nothing.
void DuelBattlePanel::OnSearchClicked(engine::SceneObject&) {
  ::ZarizadirEzoder::ClientRealmState* state = ClientRealmState();
  if (!state) return;
  if (state->HasActiveOpponentSearch) {
    state->HasActiveOpponentSearch = false;
    state->IssueOrderDuelRequestCancel();
    SetLook(Look::Ready);
    return;
  }
  state->StartMatchmaking(-1);
  SetLook(Look::Searching);
}

void DuelBattlePanel::OnSearchClickedDisabled(engine::SceneObject&) {
  if (::ZarizadirEzoder::ClientRealmState* state = ClientRealmState()) state->ShowCannotGoToBattleMessage();
}

void DuelBattlePanel::OnCancelClicked(engine::SceneObject&) {
  // The search goes on in the background; its end reopens this panel.
  HideCurrentPanel();
  // The panel was opened from the battlegrounds, so closing it leads back to the choice of battle
  // type.
  if (m_returnToBattlegrounds) m_manager.TryShowBattleTypePanel();
}

}  // namespace ZarizadirEzoder
