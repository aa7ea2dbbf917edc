/*
 * Runs two overlays, the loading panel and the message bar, and the factory that makes them. The
 * panel is a small state machine: Show and Hide pick a state, and FramestepUpdate moves the
 * opacity towards it and switches the camera off once it is fully faded. The bar shows one message
 * for a time that depends on its length, then takes the next from its queue or hides itself. Both
 * depend on FramestepUpdate being called with the elapsed seconds, and both reach scene objects
 * through handles that are tested before use.
 */
#include "shell/LoadingPanel.h"

#include <algorithm>

#include "engine/core/layers.h"
#include "engine/core/screen.h"
#include "engine/render/camera.h"
#include "engine/ui/label.h"
#include "engine/ui/sprite.h"
#include "engine/ui/widget.h"
#include "shell/Client.h"
#include "shell/EngineRenderTexture.h"
#include "shell/NodeSearch.h"
#include "shell/UIButtonClick.h"

namespace ZarizadirEzoder {

namespace {

// Builds for the web show the progress indicator; this build never does.
constexpr bool kIsWebBuild = Client::IsWebGL;
// Caps what one frame can add, so a long frame during loading does not skip the fade: a frame of 2
// seconds moves the opacity by 0.2, and a full fade takes at least five frames.
constexpr float kMaxFadeStep = 0.2f;
// The interface layers a message bar moves between.
constexpr const char* kBaseLayerName = "Vistra";
constexpr const char* kOverlayLayerName = "Vistra2";

// A missing node or component gives an empty handle instead of an error, so a renamed node simply
// leaves that widget without updates.
template <class W>
engine::Handle<W> WidgetBelow(engine::SceneObject& root, std::string_view name) {
  engine::Transform* node = FindBelow(&root.transform(), name);
  W* widget = node ? node->scene_object()->get_component<W>() : nullptr;
  return widget ? engine::Handle<W>(widget) : engine::Handle<W>();
}

// The layer belongs to each object, so the children have to be moved along with their parent.
void SetLayerRecursively(engine::Transform& node, int layer) {
  node.scene_object()->layer = layer;
  for (int i = 0; i < node.child_count(); ++i) SetLayerRecursively(*node.get_child(i), layer);
}

}  // namespace

// ---- LoadingPanel ---------------------------------------------------------------------

LoadingPanel::LoadingPanel(engine::Camera& camera) : m_camera(&camera) {
  engine::SceneObject& object = *camera.scene_object();
  // The climb ends at the object without a parent, so the root of the hierarchy is what gets kept
  // across loads, not just the camera's own object.
  engine::SceneObject* root = &object;
  while (root->transform().parent()) root = root->transform().parent()->scene_object();
  engine::keep_across_loads(*root);
  m_bannertexture = WidgetBelow<engine::ui::TextureWidget>(object, "BannerIcon");
  m_roundShieldtexture = WidgetBelow<engine::ui::TextureWidget>(object, "RoundShieldIcon");
  m_kiteShieldtexture = WidgetBelow<engine::ui::TextureWidget>(object, "KiteShieldIcon");
  if (object.transform().child_count() > 0)
    if (auto* first = object.transform().get_child(0)->scene_object())
      if (auto* image = first->find_component_below<engine::ui::Sprite>(true))
        m_progressIndicator = engine::Handle<engine::ui::Sprite>(image);
  SetTextures();
  ShowIconOnly(ms_showIconType);
  // The starting state follows the camera, so a panel whose camera is already on counts as visible
  // without a call to Show.
  m_state = camera.enabled() ? StateType::Visible : StateType::Hidden;
  if (camera.enabled()) StartSound();
  UpdateProgressIndicator();
}

void LoadingPanel::StartSound() {
  ISoundFacade& sound = *ClientServices::Get().Sound;
  sound.InitialiseSound();
  sound.LoadGlobalSoundBanks();
  if (engine::Camera* camera = m_camera.get()) sound.SetUIListener(*camera->scene_object());
}

void LoadingPanel::ShowIconOnly(IconType iconType) {
  const std::pair<engine::Handle<engine::ui::TextureWidget>*, IconType> icons[] = {
      {&m_bannertexture, IconType::Banner},
      {&m_roundShieldtexture, IconType::RoundShield},
      {&m_kiteShieldtexture, IconType::KiteShield}};
  for (const auto& [icon, type] : icons)
    if (engine::ui::TextureWidget* widget = icon->get()) widget->scene_object()->set_active(type == iconType);
}

// With fade, a hidden panel starts from 0, one that is fading out at 0.4 climbs again from 0.4,
// and a visible one only changes its icon. Without fade it is fully opaque at once.
void LoadingPanel::Show(IconType iconType, bool fade) {
  ms_showIconType = iconType;
  ShowIconOnly(iconType);
  if (fade) {
    if (m_state != StateType::Visible) {
      // A fade-out in progress turns round from where it is.
      if (m_state == StateType::Hidden) SetAlpha(0);
      m_state = StateType::Showing;
    }
  } else {
    SetAlpha(1);
    m_state = StateType::Visible;
  }
  // Switched on after the opacity is set, so that the first frame drawn does not show the old one.
  if (engine::Camera* camera = m_camera.get()) camera->set_enabled(true);
  StartSound();
}

// A positive delay is only stored, and FramestepUpdate counts it down; zero or less starts the
// fade at once. A later call replaces the delay, and a hidden panel stays hidden.
void LoadingPanel::Hide(float delay) {
  m_hideDelay = delay;
  if (delay <= 0 && m_state != StateType::Hidden) m_state = StateType::Hiding;
}

void LoadingPanel::FramestepUpdate(float deltaTime) {
  if (Client::HasInstance()) {
    // The check comes before SetTextures, so the textures the client holds after it reach the
    // widgets in the same frame.
    Client::Instance().CrestClientCrestCheck();
    SetTextures();
  }
  UpdateProgressIndicator();
  const float step = std::min(kMaxFadeStep, deltaTime);
  // The delay is counted in capped steps as well. After Hide(0.5), frames of one second leave 0.3,
  // 0.1 and then -0.1, so the third frame starts the fade and already takes its first step below.
  if (m_hideDelay > 0) {
    m_hideDelay -= step;
    if (m_hideDelay <= 0 && m_state != StateType::Hidden) m_state = StateType::Hiding;
  }
  if (m_state == StateType::Hiding) {
    SetAlpha(std::max(0.0f, m_alpha - step));
    if (m_alpha <= 0) {
      if (engine::Camera* camera = m_camera.get()) camera->set_enabled(false);
      m_state = StateType::Hidden;
    }
  } else if (m_state == StateType::Showing) {
    SetAlpha(std::min(1.0f, m_alpha + step));
    if (m_alpha >= 1) m_state = StateType::Visible;
  }
}

void LoadingPanel::SetAlpha(float value) {
  if (value == m_alpha) return;
  // Images and captions are gathered once, at the first real change of opacity; widgets added
  // below the camera later are not faded.
  if (!m_texturesCollected) {
    m_texturesCollected = true;
    if (engine::Camera* camera = m_camera.get()) {
      for (auto* image : camera->scene_object()->find_components_below<engine::ui::TextureWidget>(true))
        uiTextures.emplace_back(image);
      for (auto* caption : camera->scene_object()->find_components_below<engine::ui::Label>(true))
        m_captions.emplace_back(caption);
    }
  }
  // Every image is drawn at half the overlay's opacity.
  for (auto& handle : uiTextures)
    if (engine::ui::TextureWidget* image = handle.get()) {
      // Works on a copy of the colour, so the image's tint is kept and only its alpha changes.
      engine::Color colour = image->color;
      colour.a = value * 0.5f;
      image->set_color(colour);
    }
  // A caption fades with the overlay: while the overlay fades out over a
  // scene, its text must not stay drawn over that scene's buttons.
  for (auto& handle : m_captions)
    if (engine::ui::Label* caption = handle.get()) caption->set_alpha(value);
  // Must be stored before the indicator is updated, which reads m_alpha.
  m_alpha = value;
  UpdateProgressIndicator();
}

void LoadingPanel::UpdateProgressIndicator() {
  if (engine::ui::Sprite* indicator = m_progressIndicator.get())
    indicator->set_enabled(kIsWebBuild && m_alpha > 0.75f);
}

void LoadingPanel::SetTextures() {
  if (!Client::HasInstance()) return;
  Client& client = Client::Instance();
  BannerIcon(client.ClientCrestBannerTexture);
  RoundShieldIcon(client.ClientCrestRoundShieldTexture);
  KiteShieldIcon(client.ClientCrestKiteShieldTexture);
}

// Called every frame through SetTextures, so it returns early when the widget already shows this
// texture. A render texture without an engine texture leaves the widget's current picture in
// place.
void LoadingPanel::SetIcon(engine::Handle<engine::ui::TextureWidget>& icon,
                           const std::shared_ptr<IRenderTexture>& texture) {
  engine::ui::TextureWidget* widget = icon.get();
  if (!widget || !texture) return;
  engine::AssetRef<engine::Texture> engineTexture = WidgetTextureOf(texture);
  if (!engineTexture || widget->main_texture.get() == engineTexture.get()) return;
  widget->set_main_texture(std::move(engineTexture));
}

// ---- MessageBar -----------------------------------------------------------------------

MessageBar::MessageBar(engine::Transform& node) : m_node(node.scene_object()) {
  engine::SceneObject& object = *node.scene_object();
  m_messageLabel = WidgetBelow<engine::ui::Label>(object, "MessageLabel");
  if (engine::Transform* panel = FindBelow(&node, "MessageBarPanel")) {
    if (auto* button = panel->scene_object()->get_component<UIButtonClick>()) {
      engine::Handle<engine::SceneObject> bar(&object);
      // The handler holds a handle to the bar, not a pointer, so a click after the bar is gone
      // does nothing.
      button->OnClicked = [bar](engine::SceneObject&) {
        if (engine::SceneObject* o = bar.get()) o->set_active(false);
      };
    }
    if (Client::IsSmallScreen()) {
      // The scale stays 1 unless the realm's interface settings are loaded and display settings
      // exist.
      float scale = 1;
      if (ClientServices::Get().ActiveRealm->RealmUISettingsLoaded())
        if (const ClientDisplaySetup* display = Client::DisplaySettings())
          scale = display->SmallScreenSettings.MessageBarScale;
      panel->set_local_scale({scale, scale, scale});
    }
  }
  if (engine::ui::Label* label = m_messageLabel.get()) {
    const float adjustment = engine::ui::Root::pixel_size_adjustment_of(object);
    // Nine tenths of the screen in interface units: at an adjustment of 0.5, a screen 1920 wide
    // gives 864.
    const float width = adjustment * static_cast<float>(engine::Screen::width()) * 0.9f;
    label->set_width(std::max(2, static_cast<int>(width)));
  }
}

// Replaces the message on show at once and leaves the queue alone. A layer name the engine does
// not know gives a negative index, and the bar then keeps its layer.
void MessageBar::ShowMessage(const std::string& message, bool overlay, float extraTime, bool /*truncateNumbers*/) {
  engine::SceneObject* node = m_node.get();
  if (!node) return;
  const int layer = engine::Layers::index(overlay ? kOverlayLayerName : kBaseLayerName);
  if (layer >= 0) SetLayerRecursively(node->transform(), layer);
  SetMessage(message, extraTime);
  node->set_active(true);
}

void MessageBar::SetMessage(const std::string& message, float extraTime) {
  // The bar's texts come from the tables; a name or server text in one is
  // escaped where it is formatted in.
  if (engine::ui::Label* label = m_messageLabel.get()) label->set_localised_text(message);
  // Characters, not bytes: a text of accented letters stays as long as its plain twin.
  size_t characters = 0;
  // UTF-8 continuation bytes have the form 10xxxxxx and are skipped, so "é", stored as C3 A9,
  // counts once.
  for (unsigned char c : message) characters += (c & 0xC0) != 0x80;
  // At 0.05 seconds a character, texts up to 40 characters get the minimum of 2 seconds and 100
  // characters get 5; extraTime is added on top.
  m_showTimeLeft = std::max(2.0f, static_cast<float>(characters) * 0.05f) + extraTime;
}

void MessageBar::QueueMessage(const std::string& message) {
  if (IsVisible())
    m_queuedMessages.push_back(message);
  else
    ShowMessage(message, false, 0, true);
}

void MessageBar::FramestepUpdate(float deltaTime) {
  if (m_showTimeLeft <= 0) return;
  m_showTimeLeft -= deltaTime;
  if (m_showTimeLeft > 0) return;
  // The next message replaces the old text in place, so the bar does not blink between the two and
  // stays on its current layer.
  if (!m_queuedMessages.empty()) {
    std::string next = std::move(m_queuedMessages.front());
    m_queuedMessages.pop_front();
    SetMessage(next, 0);
  } else {
    Hide();
  }
}

void MessageBar::Hide() {
  if (engine::SceneObject* node = m_node.get()) node->set_active(false);
}

engine::ui::Label* MessageBar::Label() const { return m_messageLabel.get(); }

// Reads the bar's own active flag, the one that ShowMessage and Hide set.
bool MessageBar::IsVisible() const {
  const engine::SceneObject* node = m_node.get();
  return node && node->self_active();
}

// ---- the service ------------------------------------------------------------------------

std::shared_ptr<ILoadingPanel> ShellOverlays::CreateLoadingPanel(engine::SceneObject& loadingCamera) {
  auto* camera = loadingCamera.get_component<engine::Camera>();
  if (!camera) return nullptr;
  return std::make_shared<LoadingPanel>(*camera);
}

std::shared_ptr<IMessageBar> ShellOverlays::CreateMessageBar(engine::Transform& node) {
  return std::make_shared<MessageBar>(node);
}

}  // namespace ZarizadirEzoder
