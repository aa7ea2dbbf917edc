/*
 * Scrolls the credits text upwards over a rendered crest, with dragging, flinging and a timed Back
 * button. The constructor binds the widgets and works out the start position; Show asks the
 * texture manager for a crest texture and Hide gives it back. Between the two, the frame step
 * turns pointer input into a speed, moves the label by it and starts the music. OnBackClicked,
 * reached from the button or the Escape key, resets the scroll state so that the next showing
 * starts afresh.
 */
#include "ui/panels/GameCreditsPanel.h"

#include <algorithm>

#include "engine/core/resources.h"
#include "engine/platform/input.h"
#include "engine/ui/controls.h"
#include "engine/ui/label.h"
#include "engine/ui/sprite.h"
#include "shell/Client.h"
#include "shell/ClientServices.h"
#include "shell/DynamicTexture.h"
#include "shell/EngineRenderTexture.h"
#include "ui/framework/PanelManager.h"
#include "ui/framework/RenderTextureWidgets.h"
#include "ui/framework/TransformHelpers.h"
#include "ui/framework/VistraHelpers.h"
#include "ui/panels/GamePanelManager.h"

namespace ZarizadirEzoder {

namespace {

constexpr int kCrestSize = 300;
// The crest the credits show: its six attribute values.
const std::vector<int32_t> kCrestAttributes{0, 13, 6, 25, 0, 2};

}  // namespace

GameCreditsPanel::GameCreditsPanel(::ZarizadirEzoder::PanelManager& manager, DynamicTextureManager* textureManager)
    : GamePanel(manager, GamePanelType::GameCreditsPanel), m_textureManager(textureManager) {
  engine::ui::Button* back =
      InitialiseButton("Back", [this](engine::SceneObject& b) { OnBackClicked(&b); }, nullptr, std::nullopt);
  m_textureLabel = GetTexture("Texture");
  engine::ui::Label* credits = GetLabel("Label");
  if (credits) {
    m_transformCredits = credits->transform();
    if (ClientSetup* setup = Client::ClientSettings(); setup && setup->Credits)
      credits->set_text(std::string(setup->Credits->text()));
    // The text starts just below the visible area.
    const engine::Vector3 at = credits->transform()->local_position();
    const float height = static_cast<float>(credits->height() + VistraHelpers::UIHeight());
    // Half the sum of text and screen height, downwards: a label 2000 high on a UI 1000 high
    // starts at y = -1500. The frame step uses the same value with its sign turned as the upper
    // limit.
    m_startPosition = {at.x, height * -0.5f, at.z};
    MoveLabelTo(m_startPosition);
  }
  if (back) {
    m_transformBack = back->transform();
    // Hidden until the first touch sets m_timeBack above zero.
    VistraHelpers::SetActive(*back->scene_object(), false);
  }
}

float GameCreditsPanel::LabelY() const {
  engine::Transform* label = m_transformCredits.get();
  return label ? label->local_position().y : 0;
}

bool GameCreditsPanel::BackShown() const {
  engine::Transform* back = m_transformBack.get();
  return back && back->scene_object()->self_active();
}

void GameCreditsPanel::MoveLabelTo(engine::Vector3 position) {
  if (engine::Transform* label = m_transformCredits.get()) label->set_local_position(position);
}

void GameCreditsPanel::Show(bool fade) {
  // A repeated call must not reset the Back timer of a panel that is already up.
  if (IsVisible()) return;
  m_timeBack = 0;
  // The callback captures this, so the texture must not outlive the panel's use of it; Hide
  // destroys it.
  if (m_textureManager && !m_crestDynamicTexture)
    m_crestDynamicTexture = m_textureManager->CreateTexture([this] { return CreateCrestTexture(); });
  GamePanel::Show(fade);
}

void GameCreditsPanel::Hide(bool fade) {
  if (!IsVisible()) return;
  GamePanel::Hide(fade);
  // The widget lets go of the picture before the texture behind it is destroyed.
  if (engine::ui::TextureWidget* widget = m_textureLabel.get()) widget->set_main_texture(nullptr);
  if (m_textureManager && m_crestDynamicTexture) m_textureManager->DestroyTexture(m_crestDynamicTexture);
  m_crestDynamicTexture = nullptr;
  m_crestTexture.reset();
}

// Factory handed to the texture manager in Show. It renders the crest, puts it on the widget and
// keeps a share in m_crestTexture until Hide. Returns null, with the widget untouched, when no
// render texture could be made.
std::shared_ptr<IRenderTexture> GameCreditsPanel::CreateCrestTexture() {
  ClientServices& services = ClientServices::Get();
  std::shared_ptr<IRenderTexture> texture = services.Graphics->CreateRenderTexture(kCrestSize, kCrestSize);
  if (!texture) return nullptr;
  texture->SetName("CreditsCrest");
  services.Crests->RenderCrest(*texture, kCrestAttributes, CrestPreviewType::KiteShield);
  RenderTextureWidgets::Show(m_textureLabel.get(), texture);
  m_crestTexture = texture;
  return texture;
}

// A finger on the screen takes precedence over the mouse, and only the first touch counts.
float GameCreditsPanel::PointerY() const {
  if (engine::Input::touch_count() > 0) return engine::Input::touch(0).position.y;
  return engine::Input::mouse_position().y;
}

void GameCreditsPanel::PanelFrameStepUpdate(float deltaTime) {
  GamePanel::PanelFrameStepUpdate(deltaTime);
  const float dt = deltaTime;
  m_timeBack -= dt;
  const float t = m_timeBack;
  float a = 0;
  if (engine::Transform* back = m_transformBack.get()) {
    engine::SceneObject& object = *back->scene_object();
    if (t > 0) {
      a = std::max(1.0f, (TimeBackAutoOff - t) * 2);
      if (!object.self_active()) VistraHelpers::SetActive(object, true);
      if (auto* sprite = object.get_component<engine::ui::Sprite>()) sprite->set_color({1, 1, 1, std::min(a, 1.0f)});
    } else {
      a = std::min(0.0f, (t + 1) * 2);
      if (object.self_active()) VistraHelpers::SetActive(object, false);
    }
  }

  // Eases the speed towards the resting speed m_vel2, so a fling dies down into the normal scroll.
  // At 450 with a resting speed of 50, a step of 0.1 s takes off 40 and leaves 410.
  m_vel += (m_vel2 - m_vel) * dt;
  float v = m_vel;
  if (m_touch) {
    // Renewed on every step of the drag, so the countdown runs from the release and not from the
    // press.
    m_timeBack = TimeBackAutoOff;
    const float y = PointerY();
    v = (y - m_touchStart) * 25;
    // The last four drag speeds are kept in a ring, each divided by its step time; a step of zero
    // length stores 0 to avoid dividing by zero.
    m_velsAverage[static_cast<size_t>(m_velsAverageIndex)] = dt > 0 ? v / dt : 0;
    m_touchStart = y;
    m_velsAverageIndex = (m_velsAverageIndex + 1) % static_cast<int>(m_velsAverage.size());
    // The drag ends once neither a touch nor the left mouse button is held.
    if (engine::Input::touch_count() == 0 && !engine::Input::mouse_button(0)) {
      float sum = 0;
      for (float& sample : m_velsAverage) {
        sum += sample * dt;
        sample = 0;
      }
      // Divides by the full ring size even after a shorter drag: two samples worth 200 each and
      // two empty ones give a fling of 100.
      m_vel = sum / static_cast<float>(m_velsAverage.size());
      m_touch = false;
    }
  } else if (engine::Input::touch_count() > 0 || engine::Input::mouse_button_down(0)) {
    m_timeBack = TimeBackAutoOff - a / 2;
    m_touch = true;
    // Only the reference point is taken on the press; the text follows the pointer from the next
    // step on.
    m_touchStart = PointerY();
  }

  if (engine::Transform* label = m_transformCredits.get()) {
    engine::Vector3 at = label->local_position();
    at.y += v * dt;
    // Leaving the range at either end, by scrolling or by dragging, puts the text back at the
    // start. The speed drops to 0 and then eases up again.
    if (at.y < m_startPosition.y || at.y > -m_startPosition.y) {
      at = m_startPosition;
      m_vel = 0;
    }
    label->set_local_position(at);
  }

  // The flag limits this to one start event until OnBackClicked sends the stop event and clears
  // it.
  if (!m_playingMusic) {
    ClientServices::Get().Sound->TriggerUISound(MusicStartEvent);
    m_playingMusic = true;
  }
  if (engine::Input::key_down(engine::Key::Escape)) {
    // Taken here: the realm's own Escape (the game menu) stays out of it.
    if (auto* manager = dynamic_cast<GamePanelManager*>(&PanelManager())) manager->OnEscapeHandled();
    OnBackClicked(nullptr);
  }
}

// The argument is not used, which lets the Escape path pass null.
void GameCreditsPanel::OnBackClicked(engine::SceneObject*) {
  MoveLabelTo(m_startPosition);
  HideCurrentPanel();
  PanelManager().ShowGameOptionsPanel();
  m_touch = false;
  m_vel = m_vel2;
  m_velsAverageIndex = 0;
  m_velsAverage.fill(0);
  if (m_playingMusic) {
    ClientServices::Get().Sound->TriggerUISound(MusicStopEvent);
    m_playingMusic = false;
  }
}

}  // namespace ZarizadirEzoder
