/*
 * Opens an address outside the game, after checking its scheme, through either an installed hook
 * or the desktop's xdg-open. The hook lives in a function-local static guarded by opener_lock, and
 * the scheme check comes first for both routes.
 */
#include "engine/services/url_opener.h"

#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <cctype>
#include <mutex>
#include <thread>

#include "engine/core/log.h"

extern char** environ;

namespace engine {

namespace {

std::mutex& opener_lock() {
  static std::mutex lock;
  return lock;
}
std::function<void(const std::string&)>& opener() {
  static std::function<void(const std::string&)> f;
  return f;
}

bool allowed_scheme(std::string_view address) {
  const size_t colon = address.find(':');
  if (colon == std::string_view::npos) return false;
  std::string scheme(address.substr(0, colon));
  std::transform(scheme.begin(), scheme.end(), scheme.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return scheme == "http" || scheme == "https" || scheme == "mailto";
}

bool system_open(const std::string& address) {
  std::string program = "xdg-open";
  // The program is started without a shell, so the address arrives as one argument whatever
  // characters it holds.
  char* argv[] = {program.data(), const_cast<char*>(address.c_str()), nullptr};
  pid_t pid = 0;
  if (posix_spawnp(&pid, "xdg-open", nullptr, nullptr, argv, environ) != 0) {
    log::warning("The browser could not be started");
    return false;
  }
  // Reaped off the frame loop, so the opener leaves no zombie behind.
  std::thread([pid] {
    int status = 0;
    waitpid(pid, &status, 0);
  }).detach();
  // True means the process was started, not that a page was shown.
  return true;
}

}  // namespace

bool open_url(std::string_view address) {
  if (!allowed_scheme(address)) {
    log::warning("Not opened: only http, https and mailto addresses open in the browser");
    return false;
  }
  std::function<void(const std::string&)> hook;
  {
    std::lock_guard guard(opener_lock());
    // Copied so that the hook runs with the lock released; a hook calling set_url_opener would
    // otherwise deadlock.
    hook = opener();
  }
  if (hook) {
    hook(std::string(address));
    return true;
  }
  return system_open(std::string(address));
}

void set_url_opener(std::function<void(const std::string& address)> replacement) {
  std::lock_guard guard(opener_lock());
  opener() = std::move(replacement);
}

}  // namespace engine
