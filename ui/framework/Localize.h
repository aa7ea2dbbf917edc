#pragma once
// The text of an interface text identifier in the player's language, as the
// application's language manager gives it.
#include <string>

#include "text/LocalizedStringID.h"

namespace ZarizadirEzoder {

std::string Localize(LocalizedStringID id);

}  // namespace ZarizadirEzoder
