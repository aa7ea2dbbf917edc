/*
 * Keeps one process-wide pointer to the installed services and answers with a built-in default
 * object while it is null.
 */
#include "shell/ShellServices.h"

#include "shell/StringHelpers.h"

namespace ZarizadirEzoder {

namespace {

ShellServices& Defaults() {
  static ShellServices defaults;
  return defaults;
}

// Returns the pointer itself by reference, so that Install can assign through the call.
ShellServices*& Installed() {
  static ShellServices* installed = nullptr;
  return installed;
}

}  // namespace

std::string ShellServices::FormatTimePartial(float seconds, TimeHelpers::TimeFormat format) const {
  return StringHelpers::FormatTimePartialUnlocalized(seconds, format);
}

ShellServices& ShellServices::Get() {
  ShellServices* installed = Installed();
  return installed ? *installed : Defaults();
}

void ShellServices::Install(ShellServices* services) { Installed() = services; }

}  // namespace ZarizadirEzoder
