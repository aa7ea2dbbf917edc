/*
 * Builds the system menu and lays it out again for each showing. The constructor binds the buttons
 * to their handlers and collects those the tutorial hides; Setup then decides which buttons show,
 * and sizes the background to match. SetupFrom is the way in for callers that hold an initialiser.
 * The handlers mostly pass control on to the panel manager, while logging out and quitting first
 * save the realm camera.
 */
#include "ui/panels/GameMenuPanel.h"

#include "engine/core/frame.h"
#include "engine/core/screen.h"
#include "engine/ui/controls.h"
#include "engine/ui/label.h"
#include "engine/ui/sprite.h"
#include "realm/client/ClientRealm.h"
#include "realm/client/ClientRealmState.h"
#include "realm/model/GatedContent.h"
#include "shell/ClientDisplaySetup.h"
#include "shell/Client.h"
#include "ui/framework/TransformHelpers.h"
#include "ui/framework/UIGridExtended.h"
#include "ui/framework/VistraHelpers.h"
#include "ui/panels/GamePanelManager.h"

namespace ZarizadirEzoder {

namespace {

using L = LocalizedStringID;
// Replaces the grid's own cell height on small screens, and so also feeds into the background
// height.
constexpr float kSmallScreenCellHeight = 75;

}  // namespace

GameMenuPanel::GameMenuPanel(::ZarizadirEzoder::PanelManager& manager)
    : GamePanel(manager, GamePanelType::GameMenuPanel) {
  SetTitle(L::GameMenu_Title);
  // The full-screen switch belongs to the web build; its label still
  // follows the screen mode every frame.
  if (engine::ui::Button* fullscreen = InitialiseButton("10WebGLFullscreen", nullptr, nullptr, std::nullopt))
    SetShown(fullscreen, false);
  m_registerButton = InitialiseButton(
      "20Register", [this](engine::SceneObject& b) { OnRegisterClicked(b); }, nullptr, L::GameMenu_Action_Register);
  engine::ui::Button* options = InitialiseButton(
      "30Options", [this](engine::SceneObject& b) { OnOptionsClicked(b); }, nullptr, L::GameMenu_Action_Options);
  engine::ui::Button* help = InitialiseURLButton("50Help", L::GameMenu_Action_Help, GameMenuLinks::Help);
  engine::Transform* root = Transform();
  // Looked up first because the node may be absent; the button is only set up, and its handle only
  // filled, when the node exists.
  if (engine::Transform* rate = root ? TransformHelpers::FindIncludingInactive(root, "60RateUs") : nullptr) {
    InitialiseButton("60RateUs", [this](engine::SceneObject& b) { OnRateClicked(b); }, nullptr,
                     L::GameMenu_Action_RateTheGame);
    m_rateUsButton = rate;
  }
  m_logoutButton = InitialiseButton(
      "70LogOut", [this](engine::SceneObject& b) { OnLogOutClicked(b); }, nullptr, L::GameMenu_Action_LogOut);
  m_exitButton = InitialiseButton(
      "80ExitGame", [this](engine::SceneObject& b) { OnExitGameClicked(b); }, nullptr, L::GameMenu_Action_ExitGame);
  InitialiseURLButton("Facebook", std::nullopt, GameMenuLinks::SocialA);
  InitialiseURLButton("Twitter", std::nullopt, GameMenuLinks::SocialB);
  InitialiseURLButton("Youtube", std::nullopt, GameMenuLinks::SocialC);
  InitialiseButton("Exit", [this](engine::SceneObject& b) { OnExitClicked(b); }, nullptr, std::nullopt);

  // Without this grid, Setup still switches the buttons but leaves out the sizing and the
  // repositioning.
  if (engine::Transform* buttons = root ? TransformHelpers::FindIncludingInactive(root, "Buttons") : nullptr)
    m_grid = buttons->scene_object()->get_component<UIGridExtended>();
  // Log-out and exit are left out on purpose of this list, as the tutorial does not hide them.
  // Buttons that were not found are skipped.
  for (engine::Component* button : std::initializer_list<engine::Component*>{m_registerButton.get(), options, help})
    if (button) m_nonTutorialButtons.emplace_back(button->transform());
  if (m_rateUsButton) m_nonTutorialButtons.push_back(m_rateUsButton);
}

// An initialiser of another type counts as a request without registration. Log-out is shown in
// either case.
bool GameMenuPanel::SetupFrom(const GamePanelInitialiser& initialiser) {
  const auto* request = dynamic_cast<const GameMenuPanelInitialiser*>(&initialiser);
  Setup(request && request->m_canRegister, true);
  return GamePanelInitialiser::DoShow;
}

void GameMenuPanel::SetShown(engine::ui::Button* button, bool shown) {
  if (button) SetShown(button->transform(), shown);
}

void GameMenuPanel::SetShown(engine::Transform* node, bool shown) {
  if (node) VistraHelpers::SetActive(*node->scene_object(), shown);
}

// With a cell height of 75, five buttons and a scale of 1.5, the grid part is 562.5, cut to 562;
// two unscaled cells add 150 and the fixed margin 45, which gives 757.
int GameMenuPanel::BackgroundHeight(float cellHeight, int shownButtons, float gridScale) {
  return static_cast<int>(cellHeight * static_cast<float>(shownButtons) * gridScale) +
         2 * static_cast<int>(cellHeight) + 45;
}

// The order matters: visibility first, then the grid's scale and cell height, then the count of
// shown buttons, and the repositioning last. May be called repeatedly, since every value is set
// outright and none builds on the last showing.
void GameMenuPanel::Setup(bool showRegisterButton, bool showLogoutButton) {
  const ::ZarizadirEzoder::ClientRealmState* state = ClientRealmState();
  // Without a realm state there is no tutorial, and further down no rate-us button either.
  const bool tutorial = state && state->TutorialActive();
  // Settles options and help. Register and rate-us are also in the list, but the lines below set
  // them again by their own conditions, so this loop has to run before them.
  for (const auto& button : m_nonTutorialButtons) SetShown(button.get(), !tutorial);
  SetShown(m_registerButton.get(), showRegisterButton);
  SetShown(m_logoutButton.get(), showLogoutButton);
  // Quitting is not offered on iOS, in the web build or in the Facebook arcade build.
  SetShown(m_exitButton.get(), !(Client::IsIos || Client::IsWebGL || Client::IsFacebookArcade));
  if (m_rateUsButton) {
    const VorudizovEdade::GatedContent* gates = state ? state->GatedContent() : nullptr;
    const bool rate = !Client::IsWebGL && !Client::IsFacebookArcade && gates &&
                      gates->IsUnlocked(GatedContentType::RateUs);
    SetShown(m_rateUsButton.get(), rate);
  }

  UIGridExtended* grid = m_grid.get();
  if (!grid) return;
  if (Client::IsSmallScreen()) {
    const float scale = Client::DisplaySettings()->SmallScreenSettings.AdditionalGameMenuScale;
    // The scale is assigned and not multiplied in, so opening the menu again does not enlarge it
    // further.
    grid->transform()->set_local_scale({scale, scale, scale});
    grid->cellHeight = kSmallScreenCellHeight;
  }
  int shown = 0;
  engine::Transform* node = grid->transform();
  // Counts every active child of the grid, so a new button placed under that node enlarges the
  // background without a change here.
  for (int i = 0; i < node->child_count(); ++i)
    if (node->get_child(i)->scene_object()->self_active()) ++shown;
  if (engine::ui::Sprite* background = GetSprite("GameMenuPanel"))
    background->set_height(BackgroundHeight(grid->cellHeight, shown, grid->transform()->local_scale().x));
  grid->Reposition();
}

void GameMenuPanel::PanelFrameStepUpdate(float deltaTime) {
  GamePanel::PanelFrameStepUpdate(deltaTime);
  if (engine::ui::Label* label = GetLabel("WebGLFullscreenLabel"))
    LocalizeLabel(label, engine::Screen::full_screen() ? L::GameMenu_Action_ExitFullscreen
                                                       : L::GameMenu_Action_EnterFullscreen);
}

void GameMenuPanel::HideWithoutFade() { HideCurrentPanel(); }

void GameMenuPanel::OnOptionsClicked(engine::SceneObject&) { PanelManager().ShowGameOptionsPanel(); }

void GameMenuPanel::OnRateClicked(engine::SceneObject&) {
  auto* manager = dynamic_cast<GamePanelManager*>(&PanelManager());
  // Checked before hiding, so the menu stays up when no rate-us panel could follow.
  if (!manager || !Realm()) return;
  HideWithoutFade();
  manager->TryShowRateUsPanel(true);
}

void GameMenuPanel::OnRegisterClicked(engine::SceneObject&) {
  auto* manager = dynamic_cast<GamePanelManager*>(&PanelManager());
  // As with rate-us, the menu only closes when there is a realm and a manager able to show the
  // next panel.
  if (!manager || !Realm()) return;
  HideWithoutFade();
  manager->TryShowPanel(GamePanelType::NewRegistrationPanel);
}

void GameMenuPanel::OnExitClicked(engine::SceneObject&) { HideWithoutFade(); }

void GameMenuPanel::OnLogOutClicked(engine::SceneObject&) {
  if (::ZarizadirEzoder::ClientRealmState* state = ClientRealmState()) state->SaveRealmCamera();
  // Logout is only a request flag: the panels are hidden here and the log-out itself runs later,
  // outside this handler.
  PanelManager().HideAllPanels();
  // The realm controller shows the loading overlay, then returns to the login scene.
  if (::ZarizadirEzoder::ClientRealm* realm = ClientRealm()) realm->Logout = true;
}

void GameMenuPanel::OnExitGameClicked(engine::SceneObject&) {
  // The camera must be saved before the frame loop is told to quit. In the login scene there is no
  // state and this step is skipped.
  if (::ZarizadirEzoder::ClientRealmState* state = ClientRealmState()) state->SaveRealmCamera();
  PanelManager().HideAllPanels();
  engine::FrameLoop::quit();
}

}  // namespace ZarizadirEzoder
