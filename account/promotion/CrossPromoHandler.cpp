/*
 * Answers the promotion component from one static realm pointer and writes its notices to the log.
 * The pointer is shared by the handler instances and not owned, so a realm state must deregister
 * before it is destroyed.
 */
#include "account/promotion/CrossPromoHandler.h"

#include "engine/core/log.h"
#include "engine/services/url_opener.h"
#include "realm/model/RealmState.h"

namespace ZarizadirEzoder {

void CrossPromoHandler::RegisterClientRealm(const VorudizovEdade::RealmState* realmState) {
  s_clientRealmState = realmState;
}

void CrossPromoHandler::DeregisterClientRealm(const VorudizovEdade::RealmState* realmState) {
  // If a new realm registers before the old one deregisters, the old one's call no longer matches
  // and the new pointer stays.
  if (!realmState || realmState == s_clientRealmState) s_clientRealmState = nullptr;
}

bool CrossPromoHandler::CanShowLaunchButton() {
  // With no realm registered there is no tutorial to protect, so the button may show.
  return !s_clientRealmState || !s_clientRealmState->TutorialActive();
}

void CrossPromoHandler::OnShowLaunchButton(const OrvoPromoAd& ad, int32_t impressionNumber) {
  engine::log::info("CrossPromoHandler: OnShowLaunchButton: {} ({})", engine::log::escape_controls(ad.Name),
                    impressionNumber);
}

bool CrossPromoHandler::OnFullScreenViewRequestedFromLaunchButton(const OrvoPromoAd&) {
  engine::log::info("CrossPromoHandler: OnFullScreenViewRequestedFromLaunchButton");
  return true;
}

void CrossPromoHandler::OnShowFullScreenView(const OrvoPromoAd& ad) {
  engine::log::info("CrossPromoHandler: OnShowFullScreenView: {}", engine::log::escape_controls(ad.Name));
}

void CrossPromoHandler::OpenStorePage(const OrvoPromoAd& ad) {
  engine::log::info("CrossPromoHandler: OpenStorePage: {}", engine::log::escape_controls(ad.Name));
  // The check belongs here because ParseAdData accepts a store link of whatever scheme, as long as
  // it is not empty.
  if (!OrvoPDownloadManager::IsHttpsAddress(ad.StoreURL)) {
    engine::log::warning("CrossPromoHandler: the store address of {} is not https; not opened",
                         engine::log::escape_controls(ad.Name));
    return;
  }
  engine::open_url(ad.StoreURL);
}

void CrossPromoHandler::OnCloseFullScreenView() { engine::log::info("CrossPromoHandler: OnCloseFullScreenView"); }

}  // namespace ZarizadirEzoder
