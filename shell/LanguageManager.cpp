/*
 * Looks up interface text by id or name in the current language and falls back to English. The
 * tables sit in an array indexed by the Language value, and the manager holds only spans, so the
 * strings must outlive it. Changing the language stores the value, calls the callback and then
 * sets up the audio again, which needs ClientServices to have its Sound service already.
 */
#include "shell/LanguageManager.h"

#include "shell/LocalizationHelpers.h"
#include "shell/ClientServices.h"
#include "text/LocalizedStringIDNames.h"
#include "text/LocalizedStringsEnglish.h"
#include "text/LocalizedStringsFrench.h"
#include "text/LocalizedStringsGerman.h"
#include "text/LocalizedStringsSpanish.h"

namespace ZarizadirEzoder {

namespace {

// The order must match the Language enumeration, because a table's position is the index used for
// the lookup.
LanguageManager::TextTables BuiltInTables() {
  return {LocalizedStringsEnglish::Strings, LocalizedStringsFrench::Strings, LocalizedStringsGerman::Strings,
          LocalizedStringsSpanish::Strings};
}

}  // namespace

LanguageManager::LanguageManager(Language language, LanguageChangedCallback languageChangedCallback)
    : LanguageManager(language, std::move(languageChangedCallback), BuiltInTables()) {}

LanguageManager::LanguageManager(Language language, LanguageChangedCallback languageChangedCallback,
                                 const TextTables& tables) {
  // Runs before the callback is stored, so construction calls none. It returns early for English,
  // the member's initial value, which is why the audio language is also set at the end.
  SetLanguage(language);
  m_languageChangedCallback = std::move(languageChangedCallback);
  TakeTables(tables);
  SetAudioLanguage();
}

void LanguageManager::TakeTables(const TextTables& tables) {
  for (size_t i = 0; i < tables.size(); ++i) m_languageGameTextStrings[i] = tables[i];
}

std::string_view LanguageManager::GetLocalizedString(LocalizedStringID id) const {
  if (id == LocalizedStringID::None) return {};
  id = LocalizationHelpers::GenderTranslation(id);
  const auto index = static_cast<size_t>(static_cast<int>(id));
  if (static_cast<int>(id) < 0) return {};
  const auto slot = static_cast<size_t>(static_cast<int>(m_language));
  // Language::None is slot 4, which TakeTables leaves empty, so with no language chosen every
  // lookup goes on to the English table.
  if (slot < m_languageGameTextStrings.size()) {
    const auto& table = m_languageGameTextStrings[slot];
    if (index < table.size() && !table[index].empty()) return table[index];
  }
  // The English table covers every id; an id beyond it (a table not filled
  // yet) reads as no text rather than past the end.
  const auto& english = m_languageGameTextStrings[static_cast<size_t>(Language::English)];
  if (index < english.size()) return english[index];
  return {};
}

std::string_view LanguageManager::GetLocalizedString(std::string_view name) const {
  auto id = LocalizedStringIDFromName(name);
  if (!id) return {};
  return GetLocalizedString(*id);
}

void LanguageManager::SetLanguage(Language language) {
  if (language == m_language) return;
  // Stored before the callback runs, so that a callback which fetches texts gets them in the new
  // language.
  m_language = language;
  if (m_languageChangedCallback) m_languageChangedCallback();
  SetAudioLanguage();
}

std::string_view LanguageManager::LanguageCode() const {
  switch (m_language) {
    case Language::French: return "FR";
    case Language::German: return "DE";
    case Language::Spanish: return "SP";
    // None gives "EN" too, in line with the English fallback for texts.
    default: return "EN";
  }
}

void LanguageManager::SetAudioLanguage() {
  ISoundFacade& sound = *ClientServices::Get().Sound;
  sound.InitialiseSound();
  sound.SetSoundLanguage("English(UK)");
  sound.LoadGlobalSoundBanks();
}

// Case counts: "french" gives None.
Language LanguageManager::GetLanguage(std::string_view languageName) {
  if (languageName == "English") return Language::English;
  if (languageName == "French") return Language::French;
  if (languageName == "German") return Language::German;
  if (languageName == "Spanish") return Language::Spanish;
  return Language::None;
}

}  // namespace ZarizadirEzoder
