/*
 * Keeps one process-wide set of replaceable transport functions, which forward to WebRequest by
 * default.
 */
#include "shell/ClientHooks.h"

#include "net/WebRequest.h"

namespace ZarizadirEzoder {

namespace {

ClientHooks MakeDefaults() {
  ClientHooks hooks;
  hooks.Send = [](const std::string& url, IoCompletedDelegate onError, IoCompletedDelegate onReceive) {
    WebRequest::Send(url, std::move(onError), std::move(onReceive), {});
  };
  hooks.DisconnectAll = [] { WebRequest::DisconnectAll(); };
  return hooks;
}

}  // namespace

ClientHooks& ClientHooks::Get() {
  static ClientHooks hooks = MakeDefaults();
  return hooks;
}

void ClientHooks::Reset() {
  // Assigns into the existing object, so references obtained earlier from Get stay valid and see
  // the defaults.
  Get() = MakeDefaults();
}

}  // namespace ZarizadirEzoder
