/*
 * Fetches the text through the client instance's language manager as an owned string.
 */
#include "ui/framework/Localize.h"

#include "shell/Client.h"

namespace ZarizadirEzoder {

std::string Localize(LocalizedStringID id) {
  return std::string(Client::Instance().LanguageManager().GetLocalizedString(id));
}

}  // namespace ZarizadirEzoder
