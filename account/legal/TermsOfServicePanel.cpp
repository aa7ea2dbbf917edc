/*
 * Drives two panels that link to the legal documents: one lists them as a row of link buttons, the
 * other asks the player to accept the conditions. Each panel's initialiser calls its Setup before
 * the panel is shown. The first panel also fetches the documents off the frame loop, and its frame
 * update collects the result once it is ready. Both share the title lookup and the link helper,
 * while the PanelManager handles hiding, going back and the player's answer.
 */
#include "account/legal/TermsOfServicePanel.h"

#include <cmath>

#include "account/legal/LegalServiceVinx.h"
#include "engine/core/log.h"
#include "engine/services/url_opener.h"
#include "engine/ui/controls.h"
#include "engine/ui/label.h"
#include "engine/ui/sprite.h"
#include "engine/ui/widget.h"
#include "shell/Client.h"
#include "shell/ClientDisplaySetup.h"
#include "shell/LanguageManager.h"
#include "ui/framework/PanelManager.h"
#include "ui/framework/TransformHelpers.h"
#include "ui/framework/UIGridExtended.h"

namespace ZarizadirEzoder {

namespace {

// Only the opening half of the link markup: whoever uses it must append the closing tags after the
// title.
constexpr const char* kLinkColour = "[0066FF][u]";

// Button nodes are numbered from zero: index 0 gives "0Button".
std::string ButtonName(int index) { return std::to_string(index) + "Button"; }

// Reuses an existing click component, so assigning OnClicked again replaces the old handler and
// does not add a second one.
UIButtonClick& ClickOf(engine::SceneObject& object) {
  if (auto* click = object.get_component<UIButtonClick>()) return *click;
  return object.add_component<UIButtonClick>();
}

// The label of a node: its own, or the first below it.
engine::ui::Label* LabelOf(engine::Transform& node) {
  if (auto* label = node.scene_object()->get_component<engine::ui::Label>()) return label;
  // The search goes depth first: a label deep inside the first child is found before one directly
  // on the second.
  for (int i = 0; i < node.child_count(); ++i)
    if (engine::ui::Label* found = LabelOf(*node.get_child(i))) return found;
  return nullptr;
}

// The address is captured when the link is made and not looked up again on the click. A link
// without an address can still be clicked, but only logs a warning.
void MakeLink(engine::SceneObject& object, std::optional<std::string> address) {
  ClickOf(object).OnClicked = [address = std::move(address)](engine::SceneObject&) {
    if (address) engine::open_url(*address);
    else engine::log::warning("No address is set for this legal page");
  };
}

}  // namespace

// ---- the terms-of-service panel

TermsOfServicePanel::TermsOfServicePanel(::ZarizadirEzoder::PanelManager& panelManager, engine::Transform* node)
    : GamePanel(panelManager, GamePanelType::TermsOfServicePanel, node), m_tncClient(TnCClient::Create()) {
  SetTitle(LocalizedStringID::Options_Action_Legal);
  if (engine::Transform* grid = RequireNode("TopButtons", nullptr)) {
    m_buttonsGrid = grid->scene_object()->get_component<UIGridExtended>();
    if (Client::IsSmallScreen())
      if (ClientDisplaySetup* display = Client::DisplaySettings()) {
        // The same factor goes to all three axes, so the row of buttons keeps its proportions.
        const float scale = display->SmallScreenSettings.AdditionalTOSHeadersScale;
        grid->set_local_scale({scale, scale, scale});
      }
  }
  // The button may be inactive in the layout, so the search includes inactive nodes and the button
  // is switched on here.
  if (engine::Transform* back = TransformHelpers::FindIncludingInactive(Transform(), "Back")) {
    m_exitButton = back;
    back->scene_object()->set_active(true);
    ClickOf(*back->scene_object()).OnClicked = [this](engine::SceneObject&) { OnBackOrExitClicked(); };
  }
}

TermsOfServicePanel::~TermsOfServicePanel() = default;

void TermsOfServicePanel::Show(bool fade) {
  GamePanel::Show(fade);
  // Read once per showing and then kept, so the button's picture and what OnBackOrExitClicked does
  // always agree.
  m_realmInvoked = Realm() != nullptr;
  if (engine::Transform* back = m_exitButton.get())
    if (auto* sprite = back->scene_object()->get_component<engine::ui::Sprite>())
      sprite->set_sprite_name(m_realmInvoked ? "RE_menu_button_back" : "RE_panel_cancel_button");
}

// Used by both panels, so a document has the same title in each. A type without a case of its own
// gets the text for None.
std::string TermsOfServicePanel::GetTitle(TermsOfServiceSelectionType type,
                                          const ::ZarizadirEzoder::LanguageManager& texts) {
  switch (type) {
    case TermsOfServiceSelectionType::TermsOfService:
      return std::string(texts.GetLocalizedString(LocalizedStringID::Registration_Title_TermsOfService));
    case TermsOfServiceSelectionType::EndUserLicenseAgreement:
      return std::string(texts.GetLocalizedString(LocalizedStringID::Options_Action_EULA));
    case TermsOfServiceSelectionType::PrivacyPolicy:
      return std::string(texts.GetLocalizedString(LocalizedStringID::Options_EULA_PrivacyPolicy));
    default: return std::string(texts.GetLocalizedString(LocalizedStringID::None));
  }
}

// Can run again on the same panel: it relabels the buttons, hides those no longer needed and fits
// the row to the new titles.
void TermsOfServicePanel::Setup(const std::vector<TermsOfServiceSelectionType>& types) {
  // A fetch starts only when no documents are held and none is under way. After a failed fetch
  // both are true again, so the next Setup makes another attempt.
  if (m_tosDocumentsToAccept.empty() && !m_fetch.valid()) {
    // The documents are only kept, so the request need not hold the frame.
    std::shared_ptr<TnCClient> client = m_tncClient;
    // The work holds its own reference to the client and uses nothing of the panel, so it does not
    // depend on the panel's lifetime.
    m_fetch = RunOffFrameLoop<Fetched>([client] {
      Fetched fetched;
      // The result is filled in through a reference to a local that is returned right afterwards,
      // so this relies on the client calling back before the call returns.
      client->GetLatestTnCForClient([&fetched](bool success, const std::vector<LegalDocument>& documents) {
        fetched.Success = success;
        fetched.Documents = documents;
      });
      return fetched;
    });
  }
  std::string measure;
  int index = 0;
  for (TermsOfServiceSelectionType type : types) {
    if (index >= MaxButtons) break;
    engine::Transform* button = RequireNode(ButtonName(index), nullptr);
    // Counted before the null check, so a missing node uses up its position and later types keep
    // theirs: the third type always belongs to "2Button". Types beyond MaxButtons are dropped.
    ++index;
    if (!button) continue;
    button->scene_object()->set_active(true);
    const std::string title = GetTitle(type, LanguageManager());
    if (engine::ui::Label* label = LabelOf(*button)) label->set_localised_text(kLinkColour + title + "[/u]");
    MakeLink(*button->scene_object(), GetLegalURL(type));
    // Collects the titles with padding, so that the whole row can be measured as one text. Titles
    // A and B give "   A     B  ".
    measure += "   " + title + "  ";
  }
  if (engine::Transform* first = TransformHelpers::FindIncludingInactive(Transform(), ButtonName(0)))
    if (engine::ui::Label* label = LabelOf(*first))
      if (m_buttonsGrid)
        if (auto* widget = m_buttonsGrid->scene_object()->get_component<engine::ui::Widget>()) {
          // The first button's label is borrowed as a ruler: it takes the joined text, its printed
          // width is read, and its own text is put back. A width of 412.6 makes the grid's widget
          // 413 wide.
          const std::string shown = label->text;
          label->set_text(measure);
          const float width = label->printed_size().x;
          label->set_text(shown);
          widget->set_width(static_cast<int>(std::lround(width)));
        }
  // Continues from the last used index, so buttons left over from an earlier, longer list are
  // hidden. With two types, hiding starts at "2Button".
  for (; index < MaxButtons; ++index)
    if (engine::Transform* button = TransformHelpers::FindIncludingInactive(Transform(), ButtonName(index)))
      button->scene_object()->set_active(false);
  if (m_buttonsGrid) m_buttonsGrid->Reposition();
}

void TermsOfServicePanel::TakeFetchResult() {
  // A wait of zero seconds only asks whether the result is there, so the frame is never held up by
  // a fetch still running.
  if (!m_fetch.valid() || m_fetch.wait_for(std::chrono::seconds(0)) != std::future_status::ready) return;
  Fetched fetched = m_fetch.get();
  // Clearing the future lets a later Setup start a new fetch. On failure the documents held so far
  // stay as they are.
  m_fetch = {};
  if (fetched.Success) m_tosDocumentsToAccept = std::move(fetched.Documents);
}

void TermsOfServicePanel::PanelFrameStepUpdate(float deltaTime) {
  TakeFetchResult();
  if (m_buttonsGrid) m_buttonsGrid->Reposition();
  GamePanel::PanelFrameStepUpdate(deltaTime);
}

// With a realm present when the panel was shown, the button returns to the previous panel;
// otherwise it just closes this one.
void TermsOfServicePanel::OnBackOrExitClicked() {
  if (m_realmInvoked) PanelManager().ShowPreviousPanel();
  else PanelManager().HideCurrentPanel(false);
}

// Setup runs only for a panel of the matching type. For another type the list is ignored, and
// DoShow is returned all the same.
bool TermsOfServicePanelInitialiser::Initialise(GamePanel& panel) {
  if (auto* terms = dynamic_cast<TermsOfServicePanel*>(&panel)) terms->Setup(m_typesList);
  return DoShow;
}

// ---- the accept-conditions panel

AcceptConditionsPanel::AcceptConditionsPanel(::ZarizadirEzoder::PanelManager& panelManager, engine::Transform* node)
    : GamePanel(panelManager, GamePanelType::AcceptConditionsPanel, node) {
  InitialiseLabel("AcceptTermsTitle", LocalizedStringID::MainMenu_ReadAndAccept3);
  const TermsOfServiceSelectionType kinds[] = {TermsOfServiceSelectionType::TermsOfService,
                                               TermsOfServiceSelectionType::EndUserLicenseAgreement,
                                               TermsOfServiceSelectionType::PrivacyPolicy};
  for (int k = 1; k <= 3; ++k) {
    const std::string name = "AcceptTermsLink" + std::to_string(k);
    // The links count from 1 and the array from 0: "AcceptTermsLink2" gets kinds[1], the licence
    // agreement.
    const TermsOfServiceSelectionType type = kinds[k - 1];
    if (engine::ui::Label* label = InitialiseLocalisedLabel(
            name, kLinkColour + TermsOfServicePanel::GetTitle(type, LanguageManager()) + "[/u][-]"))
      MakeLink(*label->scene_object(), GetLegalURL(type));
  }
  InitialiseLabel("AcceptButtonLabel", LocalizedStringID::Structure_Action_Accept);
  m_acceptButton = InitialiseButton(
      "AcceptButton", [this](engine::SceneObject&) { OnAcceptConditionsClicked(); }, nullptr, std::nullopt);
  // Remembers where the layout placed the button and its label, before Setup moves them.
  for (const char* name : {"AcceptButton", "AcceptButtonLabel"})
    if (engine::Transform* node = TransformHelpers::FindIncludingInactive(Transform(), name))
      m_acceptRow.emplace_back(engine::Handle<engine::Transform>(node), node->local_position().x);
  // Leaves the panel (no game exit): the tables' "Close".
  m_exitButton = InitialiseButton("ExitButton", [this](engine::SceneObject&) { OnExitClicked(); }, nullptr,
                                  LocalizedStringID::Button_Label_Close);
}

void AcceptConditionsPanel::Setup(bool canExit, const std::vector<TermsOfServiceSelectionType>&) {
  if (m_exitButton) m_exitButton->scene_object()->set_active(canExit);
  // Alone, the accept button and its label stand in the middle of the row.
  for (auto& [node, x] : m_acceptRow)
    if (engine::Transform* transform = node.get()) {
      engine::Vector3 p = transform->local_position();
      // Uses the remembered position, not the current one, so switching back and forth does not
      // lose it. A node laid out at x = 120 stands at 0 without the exit button and returns to 120
      // with it.
      p.x = canExit ? x : 0.0f;
      transform->set_local_position(p);
    }
}

void AcceptConditionsPanel::PanelFrameStepUpdate(float deltaTime) {
  // Checked every frame, so both buttons stop responding while an options panel is visible and
  // work again once it is gone.
  const bool enabled = !PanelManager().AreOptionsPanelsVisible();
  if (m_acceptButton) m_acceptButton->set_is_enabled(enabled);
  if (m_exitButton) m_exitButton->set_is_enabled(enabled);
  GamePanel::PanelFrameStepUpdate(deltaTime);
}

void AcceptConditionsPanel::OnAcceptConditionsClicked() {
  // Hiding comes first because it acts on whichever panel is current; if the accept handler opened
  // another panel, a later hide could close that one.
  PanelManager().HideCurrentPanel(false);
  PanelManager().OnAcceptTermsAndConditions();
}

void AcceptConditionsPanel::OnExitClicked() {
  // Here the manager is told first, while this panel has not yet been hidden.
  PanelManager().OnExitTermsAndConditions();
  PanelManager().HideCurrentPanel(false);
}

bool AcceptConditionsPanelInitialiser::Initialise(GamePanel& panel) {
  // Passing false hides the exit button and centres the accept button, so a panel opened this way
  // offers only acceptance.
  if (auto* accept = dynamic_cast<AcceptConditionsPanel*>(&panel)) accept->Setup(false, m_agreementOrder);
  return DoShow;
}

}  // namespace ZarizadirEzoder
