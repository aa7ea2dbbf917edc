/*
 * Appends hook names to one process-wide log and picks out the entries of a single hook.
 */
#include "engine/testing/hook_recorder.h"

namespace engine::testing {

HookLog& hook_log() {
  static HookLog log;
  return log;
}

std::vector<std::string> HookLog::only(std::string_view hook) const {
  std::vector<std::string> out;
  for (auto& e : entries_) {
    // Searched from the right because a label may itself contain dots: "a.b.update" is an entry
    // for "update".
    auto dot = e.rfind('.');
    if (dot != std::string::npos && std::string_view(e).substr(dot + 1) == hook) out.push_back(e);
  }
  return out;
}

void HookRecorder::record(std::string_view hook) {
  const std::string& who = label.empty() && scene_object() ? scene_object()->name() : label;
  hook_log().add(who + "." + std::string(hook));
  if (action) action(*this, hook);
}

}  // namespace engine::testing
