#pragma once
#include "engine/core/enum_names.h"

namespace ZarizadirEzoder {

// The player's language; the text tables are kept in this order. None means
// that no language has been chosen yet; Count shares its value.
#define ZARIZADIR_EZODER_LANGUAGE_VALUES(V, A) V(English) V(French) V(German) V(Spanish) V(None) A(Count, None)
ENGINE_ENUM(Language, int, ZARIZADIR_EZODER_LANGUAGE_VALUES)

}  // namespace ZarizadirEzoder
