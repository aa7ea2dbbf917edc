#pragma once
// The shapes a crest is drawn in.
#include "engine/core/enum_names.h"

namespace ZarizadirEzoder {

#define ZARIZADIR_EZODER_CREST_PREVIEW_TYPE_VALUES(V, A) V(Banner) V(KiteShield) V(RoundShield) V(None)
ENGINE_ENUM(CrestPreviewType, int, ZARIZADIR_EZODER_CREST_PREVIEW_TYPE_VALUES)

}  // namespace ZarizadirEzoder
