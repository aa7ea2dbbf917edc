/*
 * Takes a word that must be present; at the end of the text, what describes it in the error.
 */
#include "quests/shared/QuestTextHelpers.h"

#include "base/TextReader.h"

namespace VorudizovEdade::QuestText {

std::string RequiredWord(TextReader& reader, std::string_view what) {
  auto word = ParsingHelpers::ReadWord(reader);
  if (!word) throw FormatError("end of text where " + std::string(what) + " was expected");
  return *word;
}

}  // namespace VorudizovEdade::QuestText
