#pragma once
// The client settings record (the resource "ClientSettings"): server
// addresses, the login server's session, drag thresholds and the quality in
// force. The packaged asset carries no secrets: SaltHex and
// SessionCredentials stay empty there, and server addresses are deployment
// settings of the asset.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/resources.h"
#include "shell/QualityType.h"
#include "tuning/BattlefieldType.h"

namespace ZarizadirEzoder {

// The login protocol version.
class Version {
 public:
  static constexpr int CurrentVersion = 122;
};

struct BundleSize {
  std::string Name;
  int32_t Size = 0;
  template <class V>
  void visit(V& v) {
    v("Name", Name);
    v("Size", Size);
  }
};

class ClientSetup : public engine::Component {
 public:
  engine::AssetRef<engine::TextData> TextAssetVersion;
  std::vector<BundleSize> BundlesSize;
  QualityType Quality = QualityType::Default;
  float MinMoveToDragRealm = 0;
  float MinMoveToDragBattle = 0;
  std::string SaltHex;
  // The login server's session; sent with every game-server query. Never log it.
  std::string SessionID;
  std::string SessionCredentials;
  std::string ServiceBoxAddress;
  std::string RealmBoxAddress;
  std::string BattleBoxAddress;
  BattlefieldType Battlefield = BattlefieldType::Forest;
  std::string EncryptedRealmInfo;
  int32_t ServerConnectTimeout = 10;
  engine::AssetRef<engine::TextData> Credits;
  // Deployment settings that make up the login server's host name: a prefix,
  // the login protocol version and the game's domain.
  std::string LoginBoxPrefix;
  std::string LoginBoxDomain;
  // The login server's "host:port" as a whole; when set it takes the place
  // of the address made of prefix, version and domain (a deployment whose
  // login server listens elsewhere, such as the local stand-ins).
  std::string LoginBoxHost;
  // The account service's host (deployment setting), for its web pages.
  std::string AccountServiceAddress;
  // The metrics endpoint's host for device reports; none configured sends none.
  std::string MetricsHost;
  // The publisher's regional web site per language, for the legal pages
  // ("https://host", no trailing "/").
  std::string LegalSiteEnglish;
  std::string LegalSiteFrench;
  std::string LegalSiteGerman;
  std::string LegalSiteSpanish;
  // The web pages the game menu's link buttons open: the publisher's
  // support page and the game's pages on three social networks.
  std::string HelpPageAddress;
  std::string SocialPageAddressA;
  std::string SocialPageAddressB;
  std::string SocialPageAddressC;
  // Where the rate-us invitation sends the player: the game's store page on
  // iOS, its application identifier in the Android store, and its page in
  // the desktop store.
  std::string AppStorePageAddress;
  std::string AndroidApplicationId;
  std::string DesktopStorePageAddress;

  // The login server's address: LoginBoxHost when set, else prefix +
  // protocol version + domain.
  std::string LoginBoxAddress() const;

  template <class V>
  void visit(V& v) {
    v("TextAssetVersion", TextAssetVersion);
    v("BundlesSize", BundlesSize);
    v("Quality", Quality);
    v("MinMoveToDragRealm", MinMoveToDragRealm);
    v("MinMoveToDragBattle", MinMoveToDragBattle);
    v("SaltHex", SaltHex);
    v("SessionID", SessionID);
    v("SessionCredentials", SessionCredentials);
    v("ServiceBoxAddress", ServiceBoxAddress);
    v("RealmBoxAddress", RealmBoxAddress);
    v("BattleBoxAddress", BattleBoxAddress);
    v("Battlefield", Battlefield);
    v("EncryptedRealmInfo", EncryptedRealmInfo);
    v("ServerConnectTimeout", ServerConnectTimeout);
    v("Credits", Credits);
    v("LoginBoxPrefix", LoginBoxPrefix);
    v("LoginBoxDomain", LoginBoxDomain);
    v("LoginBoxHost", LoginBoxHost);
    v("AccountServiceAddress", AccountServiceAddress);
    v("MetricsHost", MetricsHost);
    v("LegalSiteEnglish", LegalSiteEnglish);
    v("LegalSiteFrench", LegalSiteFrench);
    v("LegalSiteGerman", LegalSiteGerman);
    v("LegalSiteSpanish", LegalSiteSpanish);
    v("HelpPageAddress", HelpPageAddress);
    v("SocialPageAddressA", SocialPageAddressA);
    v("SocialPageAddressB", SocialPageAddressB);
    v("SocialPageAddressC", SocialPageAddressC);
    v("AppStorePageAddress", AppStorePageAddress);
    v("AndroidApplicationId", AndroidApplicationId);
    v("DesktopStorePageAddress", DesktopStorePageAddress);
  }
};

}  // namespace ZarizadirEzoder
