#pragma once
// The legal panels. TermsOfServicePanel lists the legal documents as link
// buttons to the publisher's legal pages (opened from the options in the
// realm and in the login scene); AcceptConditionsPanel is a "read and
// accept" dialog with three links and accept and exit buttons. Both are
// overlay panels that only the player closes.
#include <future>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "account/legal/TnCClient.h"
#include "engine/core/object.h"
#include "shell/TermsOfServiceSelectionType.h"
#include "ui/framework/GamePanel.h"
#include "ui/framework/GamePanelInitialiser.h"

namespace ZarizadirEzoder {

class LanguageManager;
class UIGridExtended;

class TermsOfServicePanel : public GamePanel {
 public:
  using TermsOfServiceSelectionType = ::ZarizadirEzoder::TermsOfServiceSelectionType;
  static constexpr int MaxButtons = 5;

  explicit TermsOfServicePanel(::ZarizadirEzoder::PanelManager& panelManager, engine::Transform* node = nullptr);
  ~TermsOfServicePanel() override;

  // One link button per kind, in order (five at most); the first time the
  // panel holds no documents it also fetches the current ones (kept, not
  // shown), off the frame loop.
  void Setup(const std::vector<TermsOfServiceSelectionType>& types);
  void Show(bool fade) override;
  void PanelFrameStepUpdate(float deltaTime) override;
  bool UserMustClose() const override { return true; }
  void OnBackOrExitClicked();

  static std::string GetTitle(TermsOfServiceSelectionType type, const ::ZarizadirEzoder::LanguageManager& texts);

  bool RealmInvoked() const { return m_realmInvoked; }
  const std::vector<LegalDocument>& DocumentsToAccept() const { return m_tosDocumentsToAccept; }
  // True while the fetch of the current documents is out.
  bool Fetching() const { return m_fetch.valid(); }

 private:
  struct Fetched {
    bool Success = false;
    std::vector<LegalDocument> Documents;
  };
  void TakeFetchResult();

  UIGridExtended* m_buttonsGrid = nullptr;
  engine::Handle<engine::Transform> m_exitButton;
  std::shared_ptr<TnCClient> m_tncClient;
  bool m_realmInvoked = false;
  std::vector<LegalDocument> m_tosDocumentsToAccept;
  std::shared_future<Fetched> m_fetch;
};

class TermsOfServicePanelInitialiser : public GamePanelInitialiser {
 public:
  explicit TermsOfServicePanelInitialiser(std::vector<TermsOfServiceSelectionType> types)
      : m_typesList(std::move(types)) {}
  bool Initialise(GamePanel& panel) override;

  std::vector<TermsOfServiceSelectionType> m_typesList;
};

class AcceptConditionsPanel : public GamePanel {
 public:
  explicit AcceptConditionsPanel(::ZarizadirEzoder::PanelManager& panelManager, engine::Transform* node = nullptr);

  // The exit button is there only when the panel may be left.
  void Setup(bool canExit, const std::vector<TermsOfServiceSelectionType>& agreementOrder);
  void PanelFrameStepUpdate(float deltaTime) override;
  bool UserMustClose() const override { return true; }
  void OnAcceptConditionsClicked();
  void OnExitClicked();

 private:
  engine::ui::Button* m_acceptButton = nullptr;
  engine::ui::Button* m_exitButton = nullptr;
  // The accept button and its label with their places beside the exit.
  std::vector<std::pair<engine::Handle<engine::Transform>, float>> m_acceptRow;
};

class AcceptConditionsPanelInitialiser : public GamePanelInitialiser {
 public:
  explicit AcceptConditionsPanelInitialiser(std::vector<TermsOfServiceSelectionType> order)
      : m_agreementOrder(std::move(order)) {}
  bool Initialise(GamePanel& panel) override;

  std::vector<TermsOfServiceSelectionType> m_agreementOrder;
};

}  // namespace ZarizadirEzoder
