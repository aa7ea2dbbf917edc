#pragma once
// Word readers shared by the quest sections: a word that must be there and
// an enumeration word by name or number, each a FormatError when it is not.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/enum_names.h"
#include "base/FormatError.h"
#include "base/ParsingHelpers.h"

class TextReader;

namespace VorudizovEdade::QuestText {

std::string RequiredWord(TextReader& reader, std::string_view what);

template <engine::NamedEnum E>
E ParseEnumWord(std::string_view word) {
  auto value = engine::EnumNames<E>::parse(
      word, {.ignore_case = false, .accept_numbers = true, .allow_undefined = true});
  if (!value) {
    throw FormatError("'" + std::string(word) + "' is not a value of " +
                      std::string(engine::EnumNames<E>::type_name()));
  }
  return *value;
}

}  // namespace VorudizovEdade::QuestText
