/*
 * Finds a sound event by walking one of the settings' records with a small visitor, so the names
 * each record passes in its visit are the lookup keys. The three getters differ only in the record
 * they hand to Lookup.
 */
#include "audio/ClientSoundSettings.h"

namespace ZarizadirEzoder {

ENGINE_COMPONENT(ClientSoundSettings, "ClientSoundSettings", engine::Component);
ENGINE_COMPONENT(SonqAmbientSoundSettings, "SonqAmbientSoundSettings", engine::Component);

namespace {

// Finds the text field of a record by its exact name.
struct FieldByName {
  std::string_view name;
  const std::string* found = nullptr;
  void operator()(const char* field, const std::string& value) {
    if (!found && name == field) found = &value;
  }
};

template <class Record>
std::optional<std::string> Lookup(const Record& record, std::string_view capability) {
  FieldByName finder{capability};
  // The records' visit is not const, so a const record needs the cast; FieldByName only takes the
  // address of a field and changes nothing.
  const_cast<Record&>(record).visit(finder);
  if (!finder.found) return std::nullopt;
  return *finder.found;
}

}  // namespace

std::optional<std::string> ClientSoundSettings::GetStructureActionButtonSound(std::string_view capability) const {
  return Lookup(StructureActionButtonSounds, capability);
}

std::optional<std::string> ClientSoundSettings::GetStructureActionDeferredSound(std::string_view capability) const {
  return Lookup(StructureActionDeferredSounds, capability);
}

std::optional<std::string> ClientSoundSettings::GetGrazerActionButtonSound(std::string_view capability) const {
  return Lookup(GrazerActionButtonSounds, capability);
}

}  // namespace ZarizadirEzoder
