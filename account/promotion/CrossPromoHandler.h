#pragma once
// The game's answers to the cross-promotion component: the launch button
// stays hidden while the loaded realm's tutorial runs, a store request opens
// the ad's store page (https only), and the notices go to the log.
#include <cstdint>

#include "account/promotion/OrvoPromo.h"

namespace VorudizovEdade {
class RealmState;
}

namespace ZarizadirEzoder {

class CrossPromoHandler final : public IOrvoPromoHandler {
 public:
  // The loaded realm's state registers itself while it lives.
  static void RegisterClientRealm(const VorudizovEdade::RealmState* realmState);
  // Forgets the given state (or any, given none); a newer registration stays.
  static void DeregisterClientRealm(const VorudizovEdade::RealmState* realmState = nullptr);
  static const VorudizovEdade::RealmState* RegisteredClientRealm() { return s_clientRealmState; }

  bool CanShowLaunchButton() override;
  void OnShowLaunchButton(const OrvoPromoAd& ad, int32_t impressionNumber) override;
  bool OnFullScreenViewRequestedFromLaunchButton(const OrvoPromoAd& ad) override;
  void OnShowFullScreenView(const OrvoPromoAd& ad) override;
  // Opens the ad's store address when it is an https address; anything else
  // from the downloaded document is refused with a log line.
  void OpenStorePage(const OrvoPromoAd& ad) override;
  void OnCloseFullScreenView() override;

 private:
  static inline const VorudizovEdade::RealmState* s_clientRealmState = nullptr;
};

}  // namespace ZarizadirEzoder
