#pragma once
// The contextual advisor's view of the realm scene, answered from the client
// realm state and the scene parts its services reach: the panel manager for
// the advisor panel and the quality offer, the interface manager for the
// widgets it points at, the realm state for the selection and the camera,
// and the application for the options and the scene reload. A part that is
// missing answers as the host's defaults do (nothing shown, nothing found).
#include "tutorial/client/ContextualAdvisorHost.h"

namespace ZarizadirEzoder {

class ClientRealmState;
class IRealmInterfaceManager;
class IRealmPanelManager;

class RealmAdvisorHost final : public ContextualAdvisorHost {
 public:
  explicit RealmAdvisorHost(ClientRealmState& state) : m_state(state) {}

  bool HasModalPanel() const override;
  ::GamePanelType ActivePanelType() const override;
  // The large advisor in story mode: dismissable, without a cancel button.
  bool TryShowContextualAdvisor(const std::string& text) override;
  bool TryShowConfirmLowerQualityPanel() override;
  void HideCurrentPanelWithoutFade() override;
  void ShowConstructionPopup(bool show) override;
  void ShowBattleQuestsPage() override;

  engine::Transform* FindTransformInHierachicalPosition(std::string_view path) const override;
  void HighlightWidget(engine::Transform* item, bool highlight, float lifetime, float startTime,
                       float cycleSeconds) override;

  VorudizovEdade::GridCell* SelectedCell() const override;
  bool TryChangeSelection(VorudizovEdade::GridCell& cell) override;
  VorudizovEdade::GridCell* FindTier3Church() const override;
  // Without the cell displays there is no world position to pan to.
  bool TryPanCamera(VorudizovEdade::GridCell& cell, float seconds, float zoom,
                    std::function<void()> onComplete) override;
  void MoveCamera(VorudizovEdade::GridCell& cell) override;

  OptionsSettings CurrentOptions() const override;
  void SetPendingOptions(const OptionsSettings& options) override;
  // The active scene controller reloads its scene.
  void ReloadScene() override;
  void ResetAndroidFramerateTimer() override;

  std::string LocalizedText(LocalizedStringID id) const override;

 private:
  IRealmPanelManager* Panels() const;
  IRealmInterfaceManager* Interface() const;

  ClientRealmState& m_state;
};

}  // namespace ZarizadirEzoder
