#pragma once
// The cross-promotion component: fetches the metadata document of the
// publisher's other games, keeps its images cached, and offers the launch
// button and the full-screen carousel their ads. What the game decides (may
// the button show, what a store request does) is asked of the handler.
//
// The component is dormant in this client: nothing calls Initialise and
// IsSupported is false, so nothing is fetched or shown. It is complete
// behind its entry point. Its state lives for the whole run; Shutdown ends
// it and forgets everything (tests start each case from nothing).
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "account/promotion/OrvoPromoMetaData.h"
#include "account/promotion/OrvoPromoResources.h"

namespace ZarizadirEzoder {

class OrvoPromoUI_LaunchButton;
class OrvoPromoUI_FullScreenPlacement;

class IOrvoPromoHandler {
 public:
  virtual ~IOrvoPromoHandler() = default;
  virtual bool CanShowLaunchButton() = 0;
  virtual void OnShowLaunchButton(const OrvoPromoAd& ad, int32_t impressionNumber) = 0;
  // True opens the carousel.
  virtual bool OnFullScreenViewRequestedFromLaunchButton(const OrvoPromoAd& ad) = 0;
  virtual void OnShowFullScreenView(const OrvoPromoAd& ad) = 0;
  virtual void OpenStorePage(const OrvoPromoAd& ad) = 0;
  virtual void OnCloseFullScreenView() = 0;
};

class OrvoPromo {
 public:
  struct Configuration {
    std::shared_ptr<IOrvoPromoHandler> AppHandler;
    std::string PersistentDataPath;
    std::string LanguageId;
    OrvoPromoVersion AppVersion;
    std::string RouterPropertyName;
    bool DevelopmentMode = false;
    bool DebugOutput = false;
    // Where the metadata comes from ("host" or "host:port"); with an empty
    // host nothing is fetched.
    std::string LiveServerHost;
    std::string DevelopmentServerHost;
    std::string TitleId;
    // The version text sent with the request; empty sends AppVersion's.
    std::string ApplicationVersionText;
    std::string CountryCode = "GB";
    // Null: the account services' shared HTTPS client.
    std::shared_ptr<engine::net::HttpClient> Http;
  };

  static constexpr int32_t IconPoolSize = 8;
  static constexpr int32_t MainImagePoolSize = 3;

  static void Initialise(Configuration configuration);
  // Ends the component: the auxiliary object, the managers, the metadata.
  static void Shutdown();

  static void ServerSync();
  static void MetaDataDownloadCallback(bool success);
  static void OrvoPDownloadCompleteCallback(bool success);
  static void TryActivateLaunchButton();
  static bool ReadyToTryActivateLaunchButton();
  static void LaunchButtonPlacementActive(OrvoPromoUI_LaunchButton* button);
  static void LaunchButtonPlacementInactive(OrvoPromoUI_LaunchButton* button);
  static void OnShowLaunchButton(const OrvoPromoAd& ad, int32_t impressionNumber);
  static OrvoPromoTextureRef RequestIconTexture(const OrvoPromoTexture& texture);
  static OrvoPromoTextureRef RequestFullScreenTexture(const OrvoPromoTexture& texture);
  static void ReleaseIconTexture(const engine::Texture2D* texture);
  static void ReleaseFullScreenTexture(const engine::Texture2D* texture);
  static void FullScreenViewRequestedFromLaunchButton(int32_t adIndex);
  static void RequestFullScreenView(int32_t firstAdIndex);
  static void RegisterFullScreenView(OrvoPromoUI_FullScreenPlacement* placement);
  static void UnregisterFullScreenView(OrvoPromoUI_FullScreenPlacement* placement);
  static void OnShowFullScreenView(const OrvoPromoAd& ad);
  static void PlayForFreeButtonClicked(const OrvoPromoAd& ad);
  static void CloseFullScreenViewClicked();
  static bool IsSupported() { return false; }
  static void DebugLog(const std::string& message);

  static const Configuration& config();
  static bool Initialised();

  // For the placements and tests.
  static const std::optional<OrvoPromoMetaData>& MetaData();
  static bool SyncInProgress();
  static const std::string& MetadataURL();
  static OrvoPResourceManager* ResourceManager();
  static OrvoPDownloadManager* DownloadManager();

  // "https://" + host + "/info?title=…&version=…&country=…" (values
  // percent-encoded); none without a host.
  static std::optional<std::string> BuildMetadataURL(const Configuration& configuration);
};

}  // namespace ZarizadirEzoder
