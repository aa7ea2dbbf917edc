// The cross-promotion's metadata document and image check on arbitrary
// bytes, as a download may bring them: reading never throws or crashes, and
// every ad read has a store address and cache names of plain
// hexadecimal digits.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "account/promotion/OrvoPromoMetaData.h"
#include "account/promotion/OrvoPromoResources.h"
#include "fuzz/FuzzPrologue.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(fuzz::Prologue(data, size));
  using ZarizadirEzoder::OrvoPromoDataParser;
  const OrvoPromoDataParser::Context context{.RouterPropertyName = "router",
                                             .LanguageId = "en",
                                             .AppVersion = *ZarizadirEzoder::OrvoPromoVersion::Parse("1.5"),
                                             .ScreenWidth = 1080,
                                             .ScreenHeight = 1920};
  const auto meta = OrvoPromoDataParser::ParseMetadata(text, context);
  if (meta) {
    for (const auto& ad : meta->allAds) {
      for (const auto* texture : {&ad.IconTexture, &ad.FullScreenTexture}) {
        if (!ZarizadirEzoder::OrvoPDownloadManager::IsPlainFileName(texture->LocalFileName)) std::abort();
        if (texture->URL.size() > OrvoPromoDataParser::MaxTextLength) std::abort();
      }
      if (ad.StoreURL.empty()) std::abort();
    }
  }
  (void)ZarizadirEzoder::OrvoPResourceManager::IsAcceptableImage(text);
  return 0;
}
