#pragma once
// Shows interface texts in labels. A text from the tables is marked localised,
// so that the label draws its "_" as the narrow no-break space of the
// language's typography; the arguments formatted into it are shown as written:
// a player's "_" stays a low line and a "[" in a name starts no markup. The
// labels of interface texts keep markup on (the label's default), which the
// escapes rely on.
#include <string>
#include <string_view>

#include "base/CompositeFormat.h"
#include "engine/ui/label.h"
#include "shell/LanguageManager.h"

namespace ZarizadirEzoder {

// A table text formatted with arguments that show as written.
template <class... Args>
std::string FormatLocalizedText(std::string_view tableText, const Args&... args) {
  return StringFormat(tableText, engine::ui::escape_markup(ToText(args))...);
}

// Puts the text of an id in the current language, formatted with the
// arguments, in a label.
template <class... Args>
void SetLocalizedText(engine::ui::Label& label, const LanguageManager& texts, LocalizedStringID id,
                      const Args&... args) {
  label.set_localised_text(FormatLocalizedText(texts.GetLocalizedString(id), args...));
}

// A text that comes from no table, for a label that shows table texts: its
// "_" stays a low line and its markup keeps working.
inline std::string KeepLowLines(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (char c : text) {
    if (c == '_')
      out += "[_]";
    else
      out += c;
  }
  return out;
}

// Puts a text that comes from no table, such as a player's name, in a label.
inline void SetPlainText(engine::ui::Label& label, std::string_view text) {
  label.set_text(engine::ui::escape_markup(text));
}

}  // namespace ZarizadirEzoder
