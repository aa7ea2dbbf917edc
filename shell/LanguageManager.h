#pragma once
// The text lookup: the text of a LocalizedStringID in the current language,
// falling back to English where the current language has no text (missing,
// null or empty), with the female variants of the few texts that have one.
// All managers read the same static text tables. Main thread only.
#include <array>
#include <functional>
#include <span>
#include <string_view>

#include "shell/Language.h"
#include "text/LocalizedStringID.h"

namespace ZarizadirEzoder {

class LanguageManager {
 public:
  using LanguageChangedCallback = std::function<void()>;
  // One table per language with a table, in Language order.
  using TextTables = std::array<std::span<const std::string_view>, 4>;

  // Sets the language (calling no callback), keeps the callback, takes the
  // four text tables and sets the audio language.
  LanguageManager(Language language, LanguageChangedCallback languageChangedCallback);
  // The same over the given tables instead of the built-in ones.
  LanguageManager(Language language, LanguageChangedCallback languageChangedCallback, const TextTables& tables);

  // The empty text for None; otherwise the text of the id (after the gender
  // variant) in the current language, else in English, else empty. The text
  // is the table's own storage.
  std::string_view GetLocalizedString(LocalizedStringID id) const;
  // Blanks stand for "_" and case is ignored; a name that is no id gives "".
  std::string_view GetLocalizedString(std::string_view name) const;

  Language GetLanguage() const { return m_language; }
  // A different value is stored, the callback called and the audio language
  // set again; the current value changes nothing.
  void SetLanguage(Language language);

  // "FR", "DE", "SP" for French, German, Spanish; "EN" otherwise.
  std::string_view LanguageCode() const;

  // Initialises the sound engine, sets its voice language to "English(UK)"
  // whatever the text language (spoken audio exists in one language only)
  // and loads the global banks.
  static void SetAudioLanguage();

  // "English", "French", "German", "Spanish" (exact) to the language; None
  // for anything else.
  static Language GetLanguage(std::string_view languageName);

 private:
  void TakeTables(const TextTables& tables);

  std::array<std::span<const std::string_view>, 6> m_languageGameTextStrings{};
  LanguageChangedCallback m_languageChangedCallback;
  Language m_language = Language::English;
};

}  // namespace ZarizadirEzoder
