// The realm scene's touches, routed to the client realm state: a finger
// going down picks the held cell and starts a drag there, a drag moves the
// camera, a finger lifted without a drag is a tap on the cell under it, and
// a scroll zooms. The held cell and the game time it was pressed at feed the
// long press.
#include "engine/core/screen.h"
#include "engine/core/time.h"
#include "realm/client/ClientRealm.h"
#include "realm/client/ClientRealmState.h"
#include "realm/client/IRealmCamera.h"
#include "realm/client/IRealmDisplays.h"
#include "realm/client/IRealmInterfaceManager.h"
#include "realm/client/IRealmTutorialRunner.h"

namespace ZarizadirEzoder {

namespace {

bool IsOnScreen(engine::Vector2 position) {
  return position.y >= 0.0f && position.y <= static_cast<float>(engine::Screen::height());
}

}  // namespace

IRealmCamera* ClientRealm::Camera() const { return m_services ? m_services->RealmCamera() : nullptr; }

void ClientRealm::OnFingerDown(engine::Vector2 position, int /*touchID*/) {
  IRealmCamera* camera = Camera();
  if (!m_clientRealmState || !camera) return;
  if (IRealmInterfaceManager* ui = m_services->InterfaceManager()) ui->OnFingerDown();
  camera->ClearZoomUsed();
  m_fingerHeldTime = engine::Time::time();
  m_clientRealmState->DismissNextFingerUp = false;
  if (IsOnScreen(position)) StartDrag();
}

void ClientRealm::StartDrag() {
  m_fingerHeldCell = m_clientRealmState->GetFingerCell();
  if (!m_fingerHeldCell) return;
  const IRealmDisplays* displays = m_services->Displays();
  m_clientRealmState->StartDrag(displays ? displays->CellPosition(*m_fingerHeldCell) : engine::Vector3::zero());
  m_clientRealmState->HandleFingerDownOnCell(*m_fingerHeldCell);
}

void ClientRealm::OnFingerDragged(engine::Vector2 delta, int /*touchID*/) {
  if (!m_clientRealmState) return;
  if (IRealmCamera* camera = Camera(); camera && camera->ZoomUsed()) {
    camera->ClearZoomUsed();
    StartDrag();
  }
  m_clientRealmState->FingerDrag(delta);
}

void ClientRealm::OnFingerUp(engine::Vector2 position, int /*touchID*/, bool drag) {
  const IRealmCamera* camera = Camera();
  if (!m_clientRealmState || !camera || camera->ZoomUsed()) return;
  m_fingerHeldCell = nullptr;
  if (!IsOnScreen(position)) return;
  if (drag)
    m_clientRealmState->EndDrag();
  else
    m_clientRealmState->FingerUp(m_clientRealmState->GetFingerCell(), nullptr);
}

void ClientRealm::OnFingerScroll(engine::Vector2 /*position*/, float delta) {
  if (m_clientRealmState) m_clientRealmState->Zoom(delta);
}

VorudizovEdade::GridCell* ClientRealm::FingerHeldCell(float& secondsHeld) const {
  secondsHeld = m_fingerHeldCell ? static_cast<float>(engine::Time::time() - m_fingerHeldTime) : 0.0f;
  const IRealmTutorialRunner* runner = m_services ? m_services->TutorialRunner() : nullptr;
  if (m_clientRealmState && m_clientRealmState->TutorialActive() && !(runner && runner->IsWaitingFingerHeld())) {
    secondsHeld = 0.0f;
    return nullptr;
  }
  return m_fingerHeldCell;
}

void ClientRealm::ClearFingerHeldCell() {
  m_fingerHeldCell = nullptr;
  m_fingerHeldTime = 0.0;
}

}  // namespace ZarizadirEzoder
