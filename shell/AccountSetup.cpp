/*
 * Hands out the account settings as a fresh copy of the packaged asset, with one process-wide set
 * of override fields laid over it. SetDeploymentFields checks and stores that set, and Packaged
 * applies it on each successful call, so new overrides show from the next call on while copies
 * already handed out keep their values.
 */
#include "shell/AccountSetup.h"

#include "engine/core/log.h"
#include "engine/core/prefab.h"
#include "engine/core/registry.h"
#include "engine/core/resources.h"

namespace ZarizadirEzoder {

ENGINE_COMPONENT(AccountSetup, "AccountSetup", engine::Component);

namespace {

nlohmann::ordered_json& DeploymentFields() {
  static nlohmann::ordered_json fields = nlohmann::ordered_json::object();
  return fields;
}

void ApplyFields(AccountSetup& setup, const nlohmann::ordered_json& fields) {
  engine::ReadContext context;
  context.file = "deployment settings";
  context.allow_refs = false;
  engine::ComponentRegistry::read_fields(setup, fields, context, "/AccountSettings");
}

}  // namespace

void AccountSetup::SetDeploymentFields(const nlohmann::ordered_json& fields) {
  // Refused whole when a field does not read.
  AccountSetup probe;
  ApplyFields(probe, fields);
  // Replaces the earlier set instead of merging with it, so a field given just in an earlier call
  // falls back to its packaged value.
  DeploymentFields() = fields;
}

std::optional<AccountSettings> AccountSetup::Packaged() {
  if (engine::Resources::initialized())
    if (auto prefab = engine::Resources::load<engine::Prefab>(ResourceName))
      if (const AccountSetup* setup = prefab->get_component<AccountSetup>()) {
        AccountSetup copy;
        copy.Settings = setup->Settings;
        if (!DeploymentFields().empty()) ApplyFields(copy, DeploymentFields());
        return copy.Settings;
      }
  static bool reported = false;
  if (!reported) {
    reported = true;
    engine::log::error(
        "The account settings \"{}\" are missing: user names are not stored and no attribution "
        "event is sent",
        ResourceName);
  }
  return std::nullopt;
}

}  // namespace ZarizadirEzoder
