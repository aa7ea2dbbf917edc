#include "account/login/Login.h"

namespace ZarizadirEzoder {

// The legal components are not part of the client yet: the consent stays
// unchecked and the login does not go on.
std::unique_ptr<ILoginConsentCheck> Login::CreateConsentCheck() { return nullptr; }

}  // namespace ZarizadirEzoder
