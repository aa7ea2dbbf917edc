/*
 * Runs the promotion component as static calls over one shared state. Initialise builds the runner
 * object and the two managers and starts a sync; the sync fetches the metadata, parses it, has the
 * ad images checked and then offers the ads to the launch button. A click on that button goes
 * through the handler to the full-screen placement. The placements register themselves, and may do
 * so before or after the metadata arrives, so both paths end in TryActivateLaunchButton. One flag
 * marks a sync under way, and each path that gives up on a document has to clear it, or ServerSync
 * would refuse to start again.
 */
#include "account/promotion/OrvoPromo.h"

#include "account/login/LoginRequests.h"
#include "account/promotion/OrvoPromoUI.h"
#include "engine/core/log.h"

namespace ZarizadirEzoder {

namespace {

// The runner of the download tasks, on the hidden auxiliary object.
class OrvoPromoRunner final : public engine::Behaviour {};

// The managers are owned here, while scene objects are held through handles because the scene
// decides how long they live. The resource manager is declared before the download manager whose
// raw pointer it is given, so the memberwise assignment in Shutdown drops the user before the
// used.
struct OrvoPromoState {
  OrvoPromo::Configuration config;
  engine::Handle<engine::SceneObject> m_auxObject;
  engine::Handle<engine::Behaviour> m_auxBehaviour;
  std::unique_ptr<OrvoPResourceManager> m_resourceManager;
  std::unique_ptr<OrvoPDownloadManager> m_downloadManager;
  engine::Handle<OrvoPromoUI_LaunchButton> m_launchButton;
  // A negative value means no click yet; RequestFullScreenView falls back to this index.
  int32_t m_adOnLaunchButtonWhenClicked = -1;
  engine::Handle<OrvoPromoUI_FullScreenPlacement> m_fullScreenPlacement;
  std::string m_metadataURL;
  std::optional<OrvoPromoMetaData> m_metaData;
  bool m_syncInProgress = false;
  bool initialised = false;
};

// Built at the first call, so it does not depend on the order in which other statics are
// initialised.
OrvoPromoState& State() {
  static OrvoPromoState state;
  return state;
}

bool LaunchButtonShowing() {
  OrvoPromoUI_LaunchButton* button = State().m_launchButton.get();
  return button && button->IsShowing();
}

bool FullScreenShowing() {
  OrvoPromoUI_FullScreenPlacement* placement = State().m_fullScreenPlacement.get();
  return placement && placement->IsShowing();
}

// Null when the configuration carries no handler, so callers test it.
IOrvoPromoHandler* Handler() { return State().config.AppHandler.get(); }

const char* TrueFalse(bool value) { return value ? "True" : "False"; }

}  // namespace

std::optional<std::string> OrvoPromo::BuildMetadataURL(const Configuration& configuration) {
  const std::string& host = configuration.DevelopmentMode ? configuration.DevelopmentServerHost
                                                          : configuration.LiveServerHost;
  if (host.empty()) return std::nullopt;
  // A configured text goes out as it stands; without one, components 1, 2 and 0 are sent as
  // "1.2.0".
  const std::string version = configuration.ApplicationVersionText.empty() ? configuration.AppVersion.ToString()
                                                                           : configuration.ApplicationVersionText;
  // Both servers are reached over https: the download manager fetches
  // nothing else.
  return "https://" + host + "/info?title=" + LoginRequests::PercentEncodeSegment(configuration.TitleId) +
         "&version=" + LoginRequests::PercentEncodeSegment(version) + "&country=" + LoginRequests::PercentEncodeSegment(configuration.CountryCode);
}

void OrvoPromo::Initialise(Configuration configuration) {
  OrvoPromoState& s = State();
  // The live auxiliary object marks a started component. A second call returns here and its
  // configuration is dropped; Shutdown has to come first for a new one to take effect.
  if (s.m_auxObject) return;
  s.config = std::move(configuration);
  s.m_metadataURL = BuildMetadataURL(s.config).value_or("");

  engine::SceneObject& aux = engine::SceneObject::create("OrvoPromo");
  aux.flags = engine::ObjectFlags::hidden_transient;
  // The runner carries the download tasks, which must go on when the scene changes.
  engine::keep_across_loads(aux);
  s.m_auxObject = &aux;
  s.m_auxBehaviour = &aux.add_component<OrvoPromoRunner>();

  // The order matters: the download manager takes the runner, the resource manager takes the
  // download manager, and ServerSync returns early without a resource manager.
  s.m_downloadManager = std::make_unique<OrvoPDownloadManager>(s.config.PersistentDataPath, s.config.Http);
  s.m_downloadManager->Initialise(s.m_auxBehaviour.get());
  s.m_resourceManager = std::make_unique<OrvoPResourceManager>(s.config.PersistentDataPath);
  s.m_resourceManager->Initialise(s.m_downloadManager.get(), IconPoolSize, MainImagePoolSize);

  ServerSync();
  s.initialised = true;
}

void OrvoPromo::Shutdown() {
  OrvoPromoState& s = State();
  // The object is destroyed before the state is reset, because the reset drops the handle that
  // leads to it.
  if (engine::SceneObject* aux = s.m_auxObject.get()) engine::destroy_now(aux);
  s = OrvoPromoState{};
}

void OrvoPromo::ServerSync() {
  OrvoPromoState& s = State();
  // A new document would replace the ad list while a shown button or carousel still works with
  // indexes into the old one.
  if (LaunchButtonShowing() || FullScreenShowing()) return;
  if (s.m_syncInProgress || !s.m_resourceManager) return;
  // Raised before the request, so that a callback which runs at once can lower it for good.
  s.m_syncInProgress = true;
  s.m_resourceManager->DownloadMetaData(s.m_metadataURL, [](bool success) { MetaDataDownloadCallback(success); });
}

void OrvoPromo::MetaDataDownloadCallback(bool success) {
  OrvoPromoState& s = State();
  DebugLog(std::string("OrvoPromo : MetaDataDownloadCallback: ") + TrueFalse(success));
  // Asked again because a placement may have begun to show while the download ran; the new
  // document is then left unread. The success value is just logged: what RequestMetaData returns
  // decides whether the sync goes on.
  const bool buttonShowing = LaunchButtonShowing();
  const bool viewShowing = FullScreenShowing();
  if (buttonShowing) DebugLog("OrvoPromo : Launch button became active during metadata download");
  if (viewShowing) DebugLog("OrvoPromo : Full screen view became active during metadata download");
  if (buttonShowing || viewShowing) {
    s.m_syncInProgress = false;
    return;
  }
  std::optional<std::string> text = s.m_resourceManager ? s.m_resourceManager->RequestMetaData() : std::nullopt;
  if (!text || text->empty()) {
    DebugLog("OrvoPromo : Metadata is null or empty");
    s.m_syncInProgress = false;
    return;
  }
  // A document that fails to parse also clears the metadata of an earlier sync, so the launch
  // button has nothing to offer until a later sync succeeds.
  s.m_metaData = OrvoPromoDataParser::ParseMetadata(text);
  if (!s.m_metaData) {
    s.m_syncInProgress = false;
    return;
  }
  if (s.m_metaData->IsSystemEnabled) {
    // The check ends once the image downloads it starts have reported.
    s.m_resourceManager->VerifyAdResources(s.m_metaData->allAds);
  } else {
    DebugLog("OrvoPromo : System is disabled!");
    s.m_syncInProgress = false;
  }
}

void OrvoPromo::OrvoPDownloadCompleteCallback(bool success) {
  OrvoPromoState& s = State();
  DebugLog(std::string("OrvoPromo : OrvoPDownloadCompleteCallback success: ") + TrueFalse(success));
  // With several images under way, a report that finds others pending leaves the sync open; the
  // one that finds none closes it and tries the button.
  if (s.m_downloadManager && s.m_downloadManager->HasPendingDownloads()) return;
  s.m_syncInProgress = false;
  TryActivateLaunchButton();
}

void OrvoPromo::TryActivateLaunchButton() {
  OrvoPromoState& s = State();
  if (!s.m_metaData || !s.m_metaData->IsSystemEnabled) return;
  // If the flag is still up but nothing is pending, the sync is closed here instead of waiting for
  // a report.
  if (s.m_syncInProgress) {
    if (s.m_downloadManager && s.m_downloadManager->HasPendingDownloads()) return;
    s.m_syncInProgress = false;
  }
  OrvoPromoUI_LaunchButton* button = s.m_launchButton.get();
  if (!button || button->IsShowing()) return;
  // A missing handler counts as consent here, unlike in FullScreenViewRequestedFromLaunchButton,
  // where it keeps the carousel shut.
  if (IOrvoPromoHandler* handler = Handler(); handler && !handler->CanShowLaunchButton()) return;
  button->TryActivateLaunchButton(s.m_metaData->launchButtonMeta, s.m_metaData->allAds);
}

// Covers the metadata and the downloads alone. True does not promise a button:
// TryActivateLaunchButton also asks for an enabled system, a registered button that is not
// showing, and the handler's consent.
bool OrvoPromo::ReadyToTryActivateLaunchButton() {
  OrvoPromoState& s = State();
  const bool pending = s.m_downloadManager && s.m_downloadManager->HasPendingDownloads();
  return s.m_metaData.has_value() && (!s.m_syncInProgress || !pending);
}

void OrvoPromo::LaunchButtonPlacementActive(OrvoPromoUI_LaunchButton* button) {
  State().m_launchButton = button;
  TryActivateLaunchButton();
}

void OrvoPromo::LaunchButtonPlacementInactive(OrvoPromoUI_LaunchButton* button) {
  OrvoPromoState& s = State();
  // A late call from an older button must not remove the newer one that has taken its place; null
  // removes whichever is registered.
  if (!button || s.m_launchButton.get() == button) s.m_launchButton = nullptr;
}

void OrvoPromo::OnShowLaunchButton(const OrvoPromoAd& ad, int32_t impressionNumber) {
  if (IOrvoPromoHandler* handler = Handler()) handler->OnShowLaunchButton(ad, impressionNumber);
}

OrvoPromoTextureRef OrvoPromo::RequestIconTexture(const OrvoPromoTexture& texture) {
  OrvoPResourceManager* resources = State().m_resourceManager.get();
  // Before Initialise and after Shutdown there is no manager, and callers get a null texture.
  return resources ? resources->RequestIconTexture(texture) : nullptr;
}

OrvoPromoTextureRef OrvoPromo::RequestFullScreenTexture(const OrvoPromoTexture& texture) {
  OrvoPResourceManager* resources = State().m_resourceManager.get();
  return resources ? resources->RequestFullScreenTexture(texture) : nullptr;
}

void OrvoPromo::ReleaseIconTexture(const engine::Texture2D* texture) {
  if (OrvoPResourceManager* resources = State().m_resourceManager.get()) resources->ReleaseIconTexture(texture);
}

void OrvoPromo::ReleaseFullScreenTexture(const engine::Texture2D* texture) {
  if (OrvoPResourceManager* resources = State().m_resourceManager.get()) resources->ReleaseFullScreenTexture(texture);
}

void OrvoPromo::FullScreenViewRequestedFromLaunchButton(int32_t adIndex) {
  OrvoPromoState& s = State();
  // Stored before the range check and the handler's answer, so a later request with a negative
  // index can start at this ad even if the handler declined now.
  s.m_adOnLaunchButtonWhenClicked = adIndex;
  if (!s.m_metaData || adIndex < 0 || adIndex >= static_cast<int32_t>(s.m_metaData->allAds.size())) return;
  IOrvoPromoHandler* handler = Handler();
  if (handler && handler->OnFullScreenViewRequestedFromLaunchButton(s.m_metaData->allAds[adIndex]))
    RequestFullScreenView(adIndex);
}

void OrvoPromo::RequestFullScreenView(int32_t firstAdIndex) {
  OrvoPromoState& s = State();
  if (!s.m_metaData || s.m_metaData->allAds.empty()) return;
  // With three ads and a remembered click on 2, an index of -1 opens at 2 and an index of 5 opens
  // at 0. Without a click, -1 stays negative and also becomes 0.
  int32_t index = firstAdIndex < 0 ? s.m_adOnLaunchButtonWhenClicked : firstAdIndex;
  if (index < 0 || index >= static_cast<int32_t>(s.m_metaData->allAds.size())) index = 0;
  if (OrvoPromoUI_FullScreenPlacement* placement = s.m_fullScreenPlacement.get())
    placement->Show(s.m_metaData->allAds, index, s.m_metaData->PressToPlayString);
}

void OrvoPromo::RegisterFullScreenView(OrvoPromoUI_FullScreenPlacement* placement) {
  State().m_fullScreenPlacement = placement;
}

void OrvoPromo::UnregisterFullScreenView(OrvoPromoUI_FullScreenPlacement* placement) {
  OrvoPromoState& s = State();
  if (!placement || s.m_fullScreenPlacement.get() == placement) s.m_fullScreenPlacement = nullptr;
}

void OrvoPromo::OnShowFullScreenView(const OrvoPromoAd& ad) {
  if (IOrvoPromoHandler* handler = Handler()) handler->OnShowFullScreenView(ad);
}

void OrvoPromo::PlayForFreeButtonClicked(const OrvoPromoAd& ad) {
  if (IOrvoPromoHandler* handler = Handler()) handler->OpenStorePage(ad);
}

void OrvoPromo::CloseFullScreenViewClicked() {
  if (IOrvoPromoHandler* handler = Handler()) handler->OnCloseFullScreenView();
}

// Quiet unless the configuration asks for output, and so quiet again after Shutdown has reset the
// configuration.
void OrvoPromo::DebugLog(const std::string& message) {
  // The lines carry names and texts of a downloaded document.
  if (State().config.DebugOutput) engine::log::info("{}", engine::log::escape_controls(message));
}

const OrvoPromo::Configuration& OrvoPromo::config() { return State().config; }
bool OrvoPromo::Initialised() { return State().initialised; }
const std::optional<OrvoPromoMetaData>& OrvoPromo::MetaData() { return State().m_metaData; }
bool OrvoPromo::SyncInProgress() { return State().m_syncInProgress; }
const std::string& OrvoPromo::MetadataURL() { return State().m_metadataURL; }
// The manager pointers are borrowed: they end with Shutdown and must not be kept beyond it.
OrvoPResourceManager* OrvoPromo::ResourceManager() { return State().m_resourceManager.get(); }
OrvoPDownloadManager* OrvoPromo::DownloadManager() { return State().m_downloadManager.get(); }

}  // namespace ZarizadirEzoder
