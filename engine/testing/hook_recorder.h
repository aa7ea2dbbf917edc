#pragma once
// A behaviour that records every lifecycle hook it receives as
// "<label>.<hook>" (the label defaults to the object's name) in one shared log, so tests can compare call orders with
// expected tables. An optional action runs after each record.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/registry.h"

namespace engine::testing {

class HookLog {
 public:
  void add(std::string entry) { entries_.push_back(std::move(entry)); }
  const std::vector<std::string>& entries() const { return entries_; }
  void clear() { entries_.clear(); }
  // The entries for one hook only ("update"), in order.
  std::vector<std::string> only(std::string_view hook) const;

 private:
  std::vector<std::string> entries_;
};

HookLog& hook_log();

class HookRecorder : public Behaviour {
 public:
  std::string label;
  template <class V>
  void visit(V& v) {
    v("label", label);
  }

  // Called after each hook is recorded, with the hook's name ("update").
  // Not copied by instantiate.
  std::function<void(HookRecorder& self, std::string_view hook)> action;

  void on_create() override { record("create"); }
  void on_enable() override { record("enable"); }
  void on_start() override { record("start"); }
  void on_update() override { record("update"); }
  void on_after_update() override { record("after_update"); }
  void on_disable() override { record("disable"); }
  void on_destroy() override { record("destroy"); }
  void on_focus(bool focused) override { record(focused ? "focus_on" : "focus_off"); }
  void on_quit() override { record("quit"); }

 private:
  void record(std::string_view hook);
};

ENGINE_COMPONENT(HookRecorder, "engine::testing::HookRecorder", engine::Behaviour);

}  // namespace engine::testing
