#pragma once
// The legal documents the terms-of-service panel can show; the shell builds
// their page addresses.
#include "engine/core/enum_names.h"

namespace ZarizadirEzoder {

// clang-format off
#define ZARIZADIR_EZODER_TERMS_OF_SERVICE_SELECTION_TYPE_VALUES(V, A) \
  V(TermsOfService) V(EndUserLicenseAgreement) V(PrivacyPolicy) V(Unknown) A(Count, Unknown)
// clang-format on
ENGINE_ENUM(TermsOfServiceSelectionType, int, ZARIZADIR_EZODER_TERMS_OF_SERVICE_SELECTION_TYPE_VALUES)

}  // namespace ZarizadirEzoder
